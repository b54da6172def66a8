#pragma once
// The WhatsApp sender as the statement windows use it: a login by QR code,
// a check whether the login is active, and files handed over with a caption
// for a chat, which the sender delivers one after the other in the background
// and reports each as delivered or failed with its reason.
//
// The program owns one sender (the main window's component, set with
// setWhatsApp at start-up); the windows reach it through whatsApp(). The
// implementation over a web view lives in platform/whatsapp, linked only into
// the programs and tests that send, so that nothing else links a browser.

#include <QObject>
#include <QString>

#include <stdexcept>

namespace kv {

/// What became of one file handed to the sender.
struct WhatsAppSonucu
{
    int no = 0;        ///< the number SendFile returned
    QString sohbet;    ///< the chat ID as given, e.g. "905321234567@c.us"
    QString dosya;     ///< the file as given (the sender sent its own copy)
    QString aciklama;  ///< the caption
    bool iletildi = false;
    QString neden;     ///< why it was not delivered
};

/// An inactive login met by Auth(true).
class WhatsAppOturumHatasi : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class WhatsAppGonderici : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    /// Whether the login is active. With `hataVer` an inactive login throws
    /// WhatsAppOturumHatasi instead of returning false.
    virtual bool Auth(bool hataVer) = 0;
    /// Opens the service's page in the sender's window (shown when `goster`)
    /// so that the phone can scan the QR code; a kept login needs no scan.
    virtual void FormQrCodeStart(bool goster) = 0;
    /// Whether the sender's window is visible.
    virtual bool FormQrCodeShowing() const = 0;
    virtual void setFormQrCodeShowing(bool goster) = 0;
    /// Hands the file with its caption over for the chat and returns the
    /// send's number at once. The file is copied now, so a later change of it
    /// does not change what is sent. Every send ends in gonderimBitti, also one
    /// refused at once (no such file, an empty file, a chat ID that is no
    /// number), which is reported after this returns.
    virtual int SendFile(const QString &sohbet, const QString &dosya, const QString &aciklama) = 0;
    /// Sends handed over and not yet finished.
    virtual int bekleyenSayisi() const = 0;

signals:
    void gonderimBitti(const kv::WhatsAppSonucu &sonuc);
    void oturumDegisti(bool aktif);
};

/// The program's sender, or nullptr when it has none.
WhatsAppGonderici *whatsApp();
/// Sets the program's sender (nullptr clears it); the caller keeps ownership.
void setWhatsApp(WhatsAppGonderici *gonderici);

/// The chat ID of a normalised mobile number: the number followed by "@c.us".
QString whatsAppSohbetNo(const QString &numara);
/// The number of a chat ID ("905321234567@c.us" -> "905321234567"); empty when
/// the ID is not digits followed by "@c.us".
QString whatsAppNumarasi(const QString &sohbet);

} // namespace kv

Q_DECLARE_METATYPE(kv::WhatsAppSonucu)
