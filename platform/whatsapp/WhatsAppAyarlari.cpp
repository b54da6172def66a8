/*
 * Loads the sender's settings for the chat page from an INI file in the program folder, starting
 * from built-in defaults. One table ties each file key to a member of WhatsAppAyarlari, and oku
 * walks it in one of two directions: it writes the defaults out when the file does not exist, or
 * lays the keys it finds over them. The result is a plain value, so a later edit of the file takes
 * effect only at the next oku. sohbetUrl builds the URL of one chat from the loaded texts.
 */
#include "platform/whatsapp/WhatsAppAyarlari.h"

#include "platform/IniFile.h"

#include <QDir>

namespace kv {

namespace {

const QString kServis = QStringLiteral("Servis");
const QString kZamanlama = QStringLiteral("Zamanlama");
const QString kSeciciler = QStringLiteral("Seciciler");

// Exactly one of metin and sayi is set in a row; oku tests metin to tell a text setting from a
// number.
struct Anahtar
{
    const QString *bolum;
    const char *ad;
    QString WhatsAppAyarlari::*metin;
    int WhatsAppAyarlari::*sayi;
};

// A new setting needs a member, a row here and a default: texts get theirs in varsayilan, numbers
// from their initializer in the struct. A member without a row is neither written nor read.
const QList<Anahtar> &anahtarlar()
{
    using A = WhatsAppAyarlari;
    static const QList<Anahtar> l = {
        {&kServis, "Adres", &A::adres, nullptr},
        {&kServis, "SohbetAdresi", &A::sohbetAdresi, nullptr},
        {&kServis, "TarayiciKimligi", &A::tarayiciKimligi, nullptr},
        {&kZamanlama, "Gecikme", nullptr, &A::gecikme},
        {&kZamanlama, "BeklemeSuresi", nullptr, &A::beklemeSuresi},
        {&kSeciciler, "GirisYapildi", &A::girisYapildi, nullptr},
        {&kSeciciler, "QrKodu", &A::qrKodu, nullptr},
        {&kSeciciler, "SohbetAcik", &A::sohbetAcik, nullptr},
        {&kSeciciler, "GecersizNumara", &A::gecersizNumara, nullptr},
        {&kSeciciler, "EkleButonu", &A::ekleButonu, nullptr},
        {&kSeciciler, "BelgeSecenegi", &A::belgeSecenegi, nullptr},
        {&kSeciciler, "AciklamaKutusu", &A::aciklamaKutusu, nullptr},
        {&kSeciciler, "GonderButonu", &A::gonderButonu, nullptr},
        {&kSeciciler, "GidenMesaj", &A::gidenMesaj, nullptr},
        {&kSeciciler, "IletildiIsareti", &A::iletildiIsareti, nullptr},
    };
    return l;
}

} // namespace

QString WhatsAppAyarlari::dosyaYolu(const QString &programYolu)
{
    return QDir(programYolu).filePath(QStringLiteral("WhatsApp.ini"));
}

WhatsAppAyarlari WhatsAppAyarlari::varsayilan()
{
    WhatsAppAyarlari a;
    a.adres = QStringLiteral("https://web.whatsapp.com/");
    a.sohbetAdresi = QStringLiteral("{adres}send?phone={numara}");
    a.girisYapildi = QStringLiteral("#pane-side");
    a.qrKodu = QStringLiteral("canvas[aria-label=\"Scan me!\"], div[data-ref] canvas");
    a.sohbetAcik = QStringLiteral("footer div[contenteditable=\"true\"]");
    a.gecersizNumara = QStringLiteral("div[data-animate-modal-popup=\"true\"]");
    a.ekleButonu = QStringLiteral("div[title=\"Attach\"], span[data-icon=\"attach-menu-plus\"], "
                                  "span[data-icon=\"plus\"], span[data-icon=\"clip\"]");
    a.belgeSecenegi = QStringLiteral("li[data-icon=\"document\"], span[data-icon=\"document\"], "
                                     "span[data-icon=\"document-filled\"]");
    a.aciklamaKutusu = QStringLiteral("div[contenteditable=\"true\"][aria-label=\"Add a caption\"], "
                                      "div[contenteditable=\"true\"][aria-placeholder=\"Add a caption\"]");
    a.gonderButonu = QStringLiteral("div[aria-label=\"Send\"], span[data-icon=\"send\"], "
                                    "span[data-icon=\"wds-ic-send-filled\"]");
    a.gidenMesaj = QStringLiteral("div.message-out");
    a.iletildiIsareti = QStringLiteral("span[data-icon=\"msg-check\"], span[data-icon=\"msg-dblcheck\"], "
                                       "span[data-icon=\"msg-dblcheck-ack\"]");
    return a;
}

WhatsAppAyarlari WhatsAppAyarlari::oku(const QString &programYolu)
{
    WhatsAppAyarlari a = varsayilan();
    IniFile ini(dosyaYolu(programYolu));
    const bool yaz = !ini.exists();
    for (const Anahtar &k : anahtarlar()) {
        const QString ad = QString::fromLatin1(k.ad);
        if (yaz) {
            if (k.metin)
                ini.writeString(*k.bolum, ad, a.*(k.metin));
            else
                ini.writeInt(*k.bolum, ad, a.*(k.sayi));
            continue;
        }
        // An existing file is not added to: a key it lacks keeps its default. A key that is
        // present counts even when its text is empty, since empty has a meaning of its own for
        // BelgeSecenegi and TarayiciKimligi.
        if (!ini.hasKey(*k.bolum, ad))
            continue;
        // Numbers below zero are passed over: Gecikme=-5 leaves 1000, while Gecikme=0 is taken and
        // removes the pause.
        if (k.metin)
            a.*(k.metin) = ini.readString(*k.bolum, ad);
        else if (const int v = ini.readInt(*k.bolum, ad, -1); v >= 0)
            a.*(k.sayi) = v;
    }
    if (yaz)
        ini.save();
    return a;
}

// With the default template and the number "123" the result is adres followed directly by
// "send?phone=123", so adres has to end in a slash.
QUrl WhatsAppAyarlari::sohbetUrl(const QString &numara) const
{
    QString u = sohbetAdresi;
    u.replace(QStringLiteral("{adres}"), adres);
    u.replace(QStringLiteral("{numara}"), numara);
    return QUrl(u);
}

} // namespace kv
