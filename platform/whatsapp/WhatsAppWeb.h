#pragma once
// The WhatsApp sender over the service's own web page: a window of its own
// holds a web view that shows the page, and with it the QR code the phone
// scans; the login is kept in a profile folder under the program folder, so
// that the next start needs no scan. Each file is delivered as a person
// would: open the chat of the number, press attach, choose the file, type the
// caption, press send, and wait until the page shows the message as sent.
//
// Sends wait in a queue and run one after the other, one action on the page
// per pace (WhatsApp.ini, [Zamanlama] Gecikme), driven by timers, so the
// program's windows stay usable. Where the page's elements are and where the
// service is: WhatsApp.ini (WhatsAppAyarlari).

#include "platform/WhatsApp.h"
#include "platform/whatsapp/WhatsAppAyarlari.h"

#include <QList>
#include <QPointF>
#include <QPointer>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

class QLabel;
class QTimer;
class QWebEngineProfile;
class QWebEngineView;
class QWidget;

namespace kv {

class WhatsAppSayfasi;

class WhatsAppWeb : public WhatsAppGonderici
{
    Q_OBJECT
public:
    /// Before the application object exists: what the web engine needs of the
    /// process (shared GL contexts; no sandbox when running as root).
    static void programBaslarken();

    /// programYolu: the program folder (WhatsApp.ini, the profile and the
    /// sender's copies in "WhatsApp/").
    explicit WhatsAppWeb(const QString &programYolu, QObject *parent = nullptr);
    ~WhatsAppWeb() override;

    bool Auth(bool hataVer) override;
    void FormQrCodeStart(bool goster) override;
    bool FormQrCodeShowing() const override;
    void setFormQrCodeShowing(bool goster) override;
    int SendFile(const QString &sohbet, const QString &dosya, const QString &aciklama) override;
    int bekleyenSayisi() const override;

    /// The sender's window (created by FormQrCodeStart).
    QWidget *pencere() const;
    QWebEngineView *gorunum() const;
    /// The settings, read from WhatsApp.ini when the window was first made.
    const WhatsAppAyarlari &ayarlar() const { return m_ayar; }

private:
    struct Is
    {
        WhatsAppSonucu sonuc;
        QString kopya;        ///< the sender's own copy of the file
        QString kopyaKlasoru; ///< removed when the send ends
    };
    /// A point of the view for an element: found, or why not.
    struct Konum
    {
        bool bulundu = false;
        QPointF nokta;
        QString hata; ///< a selector the page refused
    };

    void pencereKur();
    void sayfaYukle(const QUrl &url);
    void oturumKontrol();
    void oturumAyarla(bool aktif);
    void durumYaz();

    void siradaki();
    void basla();
    void bitir(bool iletildi, const QString &neden = QString());
    void adimSonra(std::function<void()> adim);

    /// Calls `sonra` with the first visible element of `secici` (or none).
    void bul(const QString &secici, std::function<void(const Konum &)> sonra);
    /// Polls `kosul` (a script returning a non-empty text once met) until it is
    /// met or the wait is over; `sonra` gets the text (empty: time is up) or a
    /// script error.
    void bekle(const QString &kosul, std::function<void(const QString &sonuc, const QString &hata)> sonra,
               int sure = -1);
    /// Waits for the element of `secici` and clicks it.
    void bekleTikla(const QString &anahtar, const QString &secici, std::function<void()> sonra);
    void tikla(const QPointF &nokta);
    void yaz(const QString &metin);
    QString betik(const QString &govde, const QStringList &seciciler) const;
    QWidget *girisHedefi() const;

    // the steps of one send
    void sohbetiAc();
    void sohbetBekle();
    void ekle();
    void belgeSec();
    void aciklamaBekle();
    void gonder();
    void iletildiBekle();

    QString m_programYolu;
    WhatsAppAyarlari m_ayar;
    QWebEngineProfile *m_profil = nullptr;
    WhatsAppSayfasi *m_sayfa = nullptr;
    QPointer<QWidget> m_pencere;
    QWebEngineView *m_gorunum = nullptr;
    QLabel *m_durum = nullptr;
    QTimer *m_oturumZamanlayici = nullptr;

    bool m_oturum = false;
    bool m_yukleniyor = false;
    int m_sonNo = 0;
    QList<Is> m_kuyruk;
    std::optional<Is> m_aktif;
    int m_adim = 0;         ///< counts steps, so that a late callback of an ended send is dropped
    int m_oncekiMesaj = 0;  ///< sent messages in the chat before this send
    bool m_dosyaVerildi = false;
    bool m_bekleniyor = false; ///< the next send waits for its pace
};

} // namespace kv
