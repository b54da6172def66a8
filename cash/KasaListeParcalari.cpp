/*
 * One table, kGirisler, drives the menu of cash entry windows: it is walked once to make the
 * actions and again to enable those whose window is registered. A triggered action asks the
 * caller's function for the box of the moment and passes it to kasaIslemiAc, which chooses presets
 * and size by window. The key bindings use the finished actions, so the menu has to be built
 * first. The two date functions work as a pair through a property on the field, which tarihKoy
 * raises while it writes and kullaniciTarihi checks.
 */
#include "cash/KasaListeParcalari.h"

#include "data/KodDegerleri.h"
#include "data/PencereAdlari.h"
#include "platform/Edits.h"
#include "platform/FormKit.h"
#include "platform/WindowRegistry.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QTime>
#include <QToolBar>

namespace kv {

namespace {

// One entry of the menu, or a separator. Position alone ties an entry to its action: the fourth
// entry that is not a separator, "Tahsilat", belongs to the fourth action, barTahsilat, in the
// arrays of both methods below. A new entry has to go into all three at the same place.
struct Giris
{
    const char *metin;
    const char *nesne;
    QLatin1StringView pencere;
    QKeyCombination tus;
};

// In their groups; an empty text marks a separator.
const Giris kGirisler[] = {
    {"Kasa Açılış Kartı", "barKasaAcilisKarti", pencere::TfrmKasaAcilis, {}},
    {nullptr, nullptr, {}, {}},
    {"Kasa Giriş", "barKasaGiris", pencere::TfrmKasaGiris, {}},
    {"Kasa Çıkış", "barKasaCikis", pencere::TfrmKasaCikis, {}},
    {nullptr, nullptr, {}, {}},
    {"Tahsilat", "barTahsilat", pencere::TfrmKasaTahsilat, Qt::CTRL | Qt::Key_T},
    {"Toplu Tahsilat", "barTopluTahsilat", pencere::TfrmKasaTopluTahsilat, {}},
    {"Ödeme", "barOdeme", pencere::TfrmKasaOdeme, Qt::CTRL | Qt::Key_O},
    {nullptr, nullptr, {}, {}},
    {"Kasa Virman", "barKasaVirman", pencere::TfrmKasaVirman, {}},
    {"Kasa / Hesap Virman", "barKasaHesapVirman", pencere::TfrmKasadanBankaya, {}},
    {"Kasa Toplu İşlem", "barKasaTopluIslem", pencere::TfrmKasaTopluIslem, {}},
};

} // namespace

QWidget *kasaIslemiAc(QLatin1StringView pencere, qint64 kasaId)
{
    if (!Windows::isRegistered(pencere))
        return nullptr;
    Preset p;
    // The preset time is cut to the minute: 14:35:50 becomes 14:35.
    const QTime simdi = QTime::currentTime();
    auto gun = [&p, &simdi] {
        p.values.insert(QStringLiteral("txtTarih"), QDate::currentDate());
        p.values.insert(QStringLiteral("txtSaat"), QTime(simdi.hour(), simdi.minute()));
        p.values.insert(QStringLiteral("txtParaAdi"), doviz::tl());
    };
    // The box is preset here and in the next branch only; the other windows ignore kasaId. A
    // registered window that no branch names opens with an empty preset.
    if (pencere == pencere::TfrmKasaAcilis || pencere == pencere::TfrmKasaGiris
        || pencere == pencere::TfrmKasaCikis) {
        gun();
        p.values.insert(QStringLiteral("txtKasaBilgisi"), kasaId);
        p.size = QSize(560, 360);
    } else if (pencere == pencere::TfrmKasaTahsilat || pencere == pencere::TfrmKasaOdeme) {
        gun();
        p.values.insert(QStringLiteral("txtKasaBilgisi"), kasaId);
        p.size = QSize(560, 450);
    } else if (pencere == pencere::TfrmKasaTopluTahsilat) {
        gun();
        p.values.insert(QStringLiteral("Caption"), QStringLiteral("Toplu Tahsilat İşlemi"));
        p.values.insert(QStringLiteral("txtSecim"), 0); // cash collections
        p.size = QSize(1100, 600);
    } else if (pencere == pencere::TfrmKasaVirman || pencere == pencere::TfrmKasadanBankaya) {
        gun();
        p.size = QSize(560, 450);
    } else if (pencere == pencere::TfrmKasaTopluIslem) {
        p.size = QSize(1200, 650);
    }
    return Windows::open(pencere, p);
}

void KasaIslemKomutlari::kasaIslemMenusuKur(QMenu *menu, std::function<qint64()> kasa)
{
    // Addresses of the members, so that the loop can fill them; i counts the actions and skips the
    // separators.
    QAction **yer[] = {&barKasaAcilisKarti, &barKasaGiris, &barKasaCikis, &barTahsilat, &barTopluTahsilat,
                       &barOdeme, &barKasaVirman, &barKasaHesapVirman, &barKasaTopluIslem};
    int i = 0;
    for (const Giris &g : kGirisler) {
        if (!g.metin) {
            menu->addSeparator();
            continue;
        }
        QAction *a = menu->addAction(QString::fromUtf8(g.metin));
        a->setObjectName(QLatin1String(g.nesne));
        if (g.tus != QKeyCombination())
            a->setShortcut(QKeySequence(g.tus));
        // the window's keys run the command; the text only shows them
        a->setShortcutContext(Qt::WidgetShortcut);
        const QLatin1StringView pencere = g.pencere;
        // kasa is called when the command runs, not when the menu is built, so the box follows the
        // opener's current choice. Without a function the box is 0.
        QObject::connect(a, &QAction::triggered, menu, [pencere, kasa] { kasaIslemiAc(pencere, kasa ? kasa() : 0); });
        *yer[i++] = a;
    }
}

void KasaIslemKomutlari::kasaIslemDurumlari() const
{
    const QAction *const komutlar[] = {barKasaAcilisKarti, barKasaGiris, barKasaCikis, barTahsilat, barTopluTahsilat,
                                       barOdeme, barKasaVirman, barKasaHesapVirman, barKasaTopluIslem};
    int i = 0;
    for (const Giris &g : kGirisler) {
        if (!g.metin)
            continue;
        // The actions are null until the menu has been built; i moves on even then, to keep step
        // with the table.
        if (QAction *a = const_cast<QAction *>(komutlar[i++]))
            a->setEnabled(Windows::isRegistered(g.pencere));
    }
}

void KasaIslemKomutlari::kasaIslemTuslari(FunctionKeys *keys)
{
    for (QAction *a : {barTahsilat, barOdeme}) {
        // Reads the first key of each shortcut, so both actions must exist and have one.
        keys->bind(a->shortcut()[0], [this, a] {
            // The state is worked out again at the key press, as it may be out of date since the
            // menu was last refreshed.
            kasaIslemDurumlari();
            if (a->isEnabled())
                a->trigger();
        });
    }
}

void kullaniciTarihi(DateEdit *d, QObject *context, std::function<void()> kullanici)
{
    // a typed date counts once the field is left; a pick from the calendar at once
    QObject::connect(d, &DateEdit::valueChanged, context, [d, kullanici] {
        // kvKodla marks a date being set by tarihKoy. With the focus in the field the change is
        // left to editingFinished below.
        if (!d->property("kvKodla").toBool() && !d->hasFocus()) {
            d->setModified(false);
            kullanici();
        }
    });
    QObject::connect(d, &QLineEdit::editingFinished, context, [d, kullanici] {
        // editingFinished comes on Enter and again on leaving the field; the flag, cleared the
        // first time, lets one edit run the command once.
        if (d->isModified()) {
            d->setModified(false);
            kullanici();
        }
    });
}

void tarihKoy(DateEdit *d, const QDate &tarih)
{
    // The mark must be up before setValue, because valueChanged runs its handlers inside that
    // call. Clearing the modified flag also drops an unfinished edit, so that leaving the field
    // later does not report it.
    d->setProperty("kvKodla", true);
    d->setValue(tarih);
    d->setModified(false);
    d->setProperty("kvKodla", false);
}

} // namespace kv
