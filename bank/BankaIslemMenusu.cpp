/*
 * Turns the object name of a menu command into an opened window. One lookup function maps the name
 * to the window, its size and the preset values it takes; building the menu stamps each action
 * with its name, and the code that enables and opens commands reads it back. The menu must be
 * built first, since the loops that set states and connect signals dereference the action
 * pointers. Nothing is kept between clicks: the preset is filled afresh each time.
 */
#include "bank/BankaIslemMenusu.h"

#include "data/KodDegerleri.h"
#include "data/PencereAdlari.h"
#include "platform/WindowRegistry.h"

#include <QAction>
#include <QDate>
#include <QKeySequence>
#include <QMenu>
#include <QSize>
#include <QTime>

namespace kv {

namespace {

// What each command opens, how large, and what it is given.
struct Islem
{
    QLatin1StringView pencere;
    QSize boyut;
    bool hesap;   ///< takes the opener's account
    bool bugun;   ///< today, now and "TL"
    int secim;    ///< the bulk window's mode (item of txtSecim), -1 none
    // Title in UTF-8, set once the window is open; null keeps the title the window has.
    const char *baslik;
};

// The order matters, because Islem::secim is a position in this list: 1 gives "Hesap Toplu Gelen
// Havale", 2 gives "Hesap Toplu Giden Havale".
const QStringList &topluSecimler()
{
    static const QStringList s = {QStringLiteral("Kasa Toplu Tahsilat"), QStringLiteral("Hesap Toplu Gelen Havale"),
                                  QStringLiteral("Hesap Toplu Giden Havale")};
    return s;
}

// Names are compared one by one. barTopluHesapIslemi has no test of its own and is served by the
// last return, as is any unknown name, so a new command needs its own line here or it opens the
// bulk account window.
Islem islemi(const QString &ad)
{
    const QSize fis(560, 360), havale(560, 450), toplu(1100, 600);
    if (ad == QLatin1String("barHesapAcilisKarti"))
        return {pencere::TfrmBnkHesapAcilis, fis, true, true, -1, nullptr};
    if (ad == QLatin1String("barHesapGiris"))
        return {pencere::TfrmBnkHesapGiris, fis, true, true, -1, nullptr};
    if (ad == QLatin1String("barHesapCikis"))
        return {pencere::TfrmBnkHesapCikis, fis, true, true, -1, nullptr};
    if (ad == QLatin1String("barGelenHavale"))
        return {pencere::TfrmBnkGelenHavale, havale, true, true, -1, nullptr};
    if (ad == QLatin1String("barGidenHavale"))
        return {pencere::TfrmBnkGidenHavale, havale, true, true, -1, nullptr};
    // Both bulk transfers open the same window, told apart by mode 1 or 2 and by the title.
    if (ad == QLatin1String("barTopluGelenHavale"))
        return {pencere::TfrmKasaTopluTahsilat, toplu, false, true, 1, "Toplu Gelen Havale İşlemi"};
    if (ad == QLatin1String("barTopluGidenHavale"))
        return {pencere::TfrmKasaTopluTahsilat, toplu, false, true, 2, "Toplu Giden Havale İşlemi"};
    if (ad == QLatin1String("barHesapVirman"))
        return {pencere::TfrmBnkHesapVirman, havale, false, true, -1, nullptr};
    if (ad == QLatin1String("barHesaptanKasayaVirman"))
        return {pencere::TfrmBankadanKasaya, havale, false, true, -1, nullptr};
    return {pencere::TfrmBnkHesapToplu, QSize(1200, 650), false, false, -1, nullptr};
}

} // namespace

void BankaIslemKomutlari::bankaIslemMenusuKur(QMenu *menu)
{
    auto islem = [menu](const QString &metin, const char *ad) {
        QAction *a = menu->addAction(metin);
        // This name is the key islemi() looks up later; changing it changes which window opens.
        a->setObjectName(QString::fromLatin1(ad));
        return a;
    };
    barHesapAcilisKarti = islem(QStringLiteral("Hesap Açılış Kartı"), "barHesapAcilisKarti");
    menu->addSeparator();
    barHesapGiris = islem(QStringLiteral("Hesap Giriş"), "barHesapGiris");
    barHesapCikis = islem(QStringLiteral("Hesap Çıkış"), "barHesapCikis");
    menu->addSeparator();
    barGelenHavale = islem(QStringLiteral("Gelen Havale"), "barGelenHavale");
    barTopluGelenHavale = islem(QStringLiteral("Toplu Gelen Havale"), "barTopluGelenHavale");
    barGidenHavale = islem(QStringLiteral("Giden Havale"), "barGidenHavale");
    barTopluGidenHavale = islem(QStringLiteral("Toplu Giden Havale"), "barTopluGidenHavale");
    menu->addSeparator();
    barHesapVirman = islem(QStringLiteral("Hesap Virman"), "barHesapVirman");
    barHesaptanKasayaVirman = islem(QStringLiteral("Hesaptan Kasaya Virman"), "barHesaptanKasayaVirman");
    menu->addSeparator();
    barTopluHesapIslemi = islem(QStringLiteral("Toplu Hesap İşlemi"), "barTopluHesapIslemi");
    // Ctrl+E is the window's "Excel"; Ctrl+I is bound by the window to this command
    barGidenHavale->setText(barGidenHavale->text() + QLatin1Char('\t')
                            + QKeySequence(Qt::CTRL | Qt::Key_I).toString(QKeySequence::NativeText));
}

void BankaIslemKomutlari::bankaIslemDurumlari() const
{
    for (QAction *a : {barHesapAcilisKarti, barHesapGiris, barHesapCikis, barGelenHavale, barTopluGelenHavale,
                       barGidenHavale, barTopluGidenHavale, barHesapVirman, barHesaptanKasayaVirman,
                       barTopluHesapIslemi})
        a->setEnabled(Windows::isRegistered(islemi(a->objectName()).pencere));
}

// The account is asked for at the click, not at connect time; an empty hesap passes 0. The
// connections end with context, so whatever hesap captures must live as long. A second call would
// connect again and open two windows a click.
void BankaIslemKomutlari::bankaIslemleriBagla(QObject *context, std::function<qint64()> hesap)
{
    for (QAction *a : {barHesapAcilisKarti, barHesapGiris, barHesapCikis, barGelenHavale, barTopluGelenHavale,
                       barGidenHavale, barTopluGidenHavale, barHesapVirman, barHesaptanKasayaVirman,
                       barTopluHesapIslemi})
        QObject::connect(a, &QAction::triggered, context, [a, hesap] { bankaIslemiAc(a, hesap ? hesap() : 0); });
}

QWidget *BankaIslemKomutlari::bankaIslemiAc(QAction *komut, qint64 hesapId)
{
    if (!komut)
        return nullptr;
    const Islem i = islemi(komut->objectName());
    // Tested here as well, because this function can be called without the menu and its enabled
    // states.
    if (!Windows::isRegistered(i.pencere))
        return nullptr;
    Preset p;
    p.size = i.boyut;
    // The value goes in even when it is 0, so the window gets the key with 0 rather than no key.
    if (i.hesap)
        p.values.insert(QStringLiteral("txtHesapBilgisi"), hesapId);
    if (i.bugun) {
        p.values.insert(QStringLiteral("txtTarih"), QDate::currentDate());
        p.values.insert(QStringLiteral("txtSaat"), QTime::currentTime());
        p.values.insert(QStringLiteral("txtParaAdi"), doviz::tl());
    }
    if (i.secim >= 0) {
        // the bulk collection window in a bank mode: its mode by the item's
        // text, and for outgoing transfers its amount column is a debit
        p.values.insert(QStringLiteral("txtSecim"), topluSecimler().value(i.secim));
        // Traced for barTopluGidenHavale: secim is 2, so the mode text is the third item and this
        // column is set too. barTopluGelenHavale has 1 and leaves the column alone.
        if (i.secim == 2)
            p.values.insert(QStringLiteral("cxGrid2DBTableView1ALACAK"), metin::borc());
    }
    QWidget *w = Windows::open(i.pencere, p);
    if (w && i.baslik)
        w->setWindowTitle(QString::fromUtf8(i.baslik));
    return w;
}

} // namespace kv
