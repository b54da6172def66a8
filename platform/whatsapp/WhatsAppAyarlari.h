#pragma once
// Where the sender finds the chat service and the elements of its page: the
// file WhatsApp.ini beside the program. A change of the service's page is a
// change of these settings, not of the program. A missing file is written
// with the defaults on first use, so that the keys are there to be edited; a
// missing key reads as its default.

#include <QString>
#include <QUrl>

namespace kv {

struct WhatsAppAyarlari
{
    // [Servis]
    QString adres;           ///< the service's page
    QString sohbetAdresi;    ///< the chat of a number: "{adres}" and "{numara}" are filled in
    QString tarayiciKimligi; ///< the browser's user agent; empty: the engine's own without its name

    // [Zamanlama], in milliseconds
    int gecikme = 1000;        ///< between two actions on the page
    int beklemeSuresi = 45000; ///< longest wait for an element of the page

    // [Seciciler]: CSS selectors; a comma-separated list matches any of them
    QString girisYapildi;   ///< shown only while logged in (the chat list)
    QString qrKodu;         ///< the QR code of the login
    QString sohbetAcik;     ///< the open chat (its message box)
    QString gecersizNumara; ///< the notice of a number that has no account
    QString ekleButonu;     ///< the attach button
    QString belgeSecenegi;  ///< the document item of the attach menu; empty: the button opens the file chooser itself
    QString aciklamaKutusu; ///< the caption box of the file's preview
    QString gonderButonu;   ///< the send button of the preview
    QString gidenMesaj;     ///< a sent message in the chat
    QString iletildiIsareti; ///< inside a sent message: the service has it

    /// programYolu + "WhatsApp.ini".
    static QString dosyaYolu(const QString &programYolu);
    /// The settings of the program folder (see above).
    static WhatsAppAyarlari oku(const QString &programYolu);
    /// The defaults, for the live service.
    static WhatsAppAyarlari varsayilan();

    QUrl sohbetUrl(const QString &numara) const;
};

} // namespace kv
