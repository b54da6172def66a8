#pragma once
// The pieces of the frame of a tabbed list window (the client, cash and bank
// lists and statements): its command bar and commands named for tests, the
// drop-down command of a menu, the grid's context menu, the keys, and the
// commands that take the focused row's date into a date field.

#include "platform/FormKit.h"
#include "platform/WindowRegistry.h"

#include <QAction>
#include <QDate>
#include <QToolBar>
#include <QWidget>
#include <QKeyCombination>
#include <QString>

#include <cstddef>
#include <functional>
#include <initializer_list>

class QAction;
class QLayout;
class QMenu;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace kv {

class DateEdit;
class FunctionKeys;
class Grid;

namespace liste {
/// A command of the window, named for tests.
QAction *komut(QWidget *pencere, const QString &metin, const char *ad);
/// A command made on the bar, named for tests.
QAction *komutEkle(QToolBar *bar, const QString &metin, const char *ad);
/// The window's command bar "UstKomut": text buttons, not movable.
QToolBar *komutCubugu(QWidget *pencere);
/// A menu of the window (a drop-down or the context menu), named for tests.
QMenu *yeniMenu(QWidget *pencere, const char *ad);
/// A command button of the bar that drops its menu down at once.
QToolButton *menuDugmesi(QWidget *pencere, const QString &metin, const char *ad, QMenu *menu);
/// One item of a bar: a command, a widget (a menu button, a field) or, null,
/// a separator.
struct CubukOgesi
{
    CubukOgesi(QAction *a) : komut(a) {}
    CubukOgesi(QWidget *w) : alan(w) {}
    CubukOgesi(std::nullptr_t) {}
    QAction *komut = nullptr;
    QWidget *alan = nullptr;
};
/// Adds the items to the bar in order.
void cubukDoldur(QToolBar *bar, std::initializer_list<CubukOgesi> ogeler);
/// Adds the commands to the menu in order, a null one standing for a separator.
void menuDoldur(QMenu *menu, std::initializer_list<QAction *> komutlar);
/// Binds the key to the command: it acts while the command is enabled and
/// visible (once, when given, first brings the commands' states up to date).
void tus(FunctionKeys *keys, QKeyCombination key, QAction *a, std::function<void()> once = {});
/// Makes the commands of a list window w on its bar, in their groups:
/// "Yenile", "Kayıt Bul" | "Yazdır", "Excel" | "Kapat".
template <class W>
void listeKomutlariniKur(W *w, QToolBar *bar)
{
    w->barYenile = komutEkle(bar, QStringLiteral("Yenile"), "barYenile");
    w->barKayitBul = komutEkle(bar, QStringLiteral("Kayıt Bul"), "barKayitBul");
    bar->addSeparator();
    w->barYazdir = komutEkle(bar, QStringLiteral("Yazdır"), "barYazdir");
    w->barExcel = komutEkle(bar, QStringLiteral("Excel"), "barExcel");
    bar->addSeparator();
    w->barKapat = komutEkle(bar, QStringLiteral("Kapat"), "barKapat");
}
/// The same for a statement's "Düzenle", "Sil" and the separator after them.
template <class W>
void duzenlemeKomutlariniKur(W *w, QToolBar *bar)
{
    w->barDuzenle = komutEkle(bar, QStringLiteral("Düzenle"), "barDuzenle");
    w->barSil = komutEkle(bar, QStringLiteral("Sil"), "barSil");
    bar->addSeparator();
}
/// Connects the commands of a list window w to its handlers: barYenile,
/// barKayitBul, barYazdir and barExcel to barYenileClick ... barExcelClick,
/// barKapat to closing the window.
template <class W>
void listeKomutlariniBagla(W *w)
{
    QObject::connect(w->barYenile, &QAction::triggered, w, [w] { w->barYenileClick(); });
    QObject::connect(w->barKayitBul, &QAction::triggered, w, [w] { w->barKayitBulClick(); });
    QObject::connect(w->barYazdir, &QAction::triggered, w, [w] { w->barYazdirClick(); });
    QObject::connect(w->barExcel, &QAction::triggered, w, [w] { w->barExcelClick(); });
    QObject::connect(w->barKapat, &QAction::triggered, w, &QWidget::close);
}
/// The same for the focused row's barDuzenle and barSil.
template <class W>
void duzenlemeKomutlariniBagla(W *w)
{
    QObject::connect(w->barDuzenle, &QAction::triggered, w, [w] { w->barDuzenleClick(); });
    QObject::connect(w->barSil, &QAction::triggered, w, [w] { w->barSilClick(); });
}
/// The keys of a list window w: F5 refresh, F3 find, F8 print, Ctrl+E export.
template <class W>
void listeTuslari(FunctionKeys *keys, W *w)
{
    keys->bind(Qt::Key_F5, [w] { w->barYenileClick(); });
    keys->bind(Qt::Key_F3, [w] { w->barKayitBulClick(); });
    keys->bind(Qt::Key_F8, [w] { w->barYazdirClick(); });
    keys->bind(Qt::CTRL | Qt::Key_E, [w] { w->barExcelClick(); });
}
/// The keys of a statement w on its focused row: Ctrl+D edit, Del delete.
template <class W>
void duzenlemeTuslari(FunctionKeys *keys, W *w)
{
    keys->bind(Qt::CTRL | Qt::Key_D, [w] { w->barDuzenleClick(); });
    keys->bind(Qt::Key_Delete, [w] { w->barSilClick(); });
}
/// Drops the button's menu down below it (F2 on "Yeni İşlem").
void menuyuAc(QToolButton *dugme);
/// Esc: empties the grid's find box when it has the focus and a text, else
/// closes the window.
void escTusu(FunctionKeys *keys, Grid *grid, QWidget *pencere);
/// The look of a movement grid: its navigator, its footer sums, and its find
/// box, hinted "BUL...", filtering half a second after the typing stops.
void hareketGridi(Grid *grid);
/// The band of a statement's totals per currency: rows of 25, no filter
/// buttons, 120 high.
void toplamGridi(Grid *grid);
/// An empty date field of the window's bar, named for tests, its hint shown
/// inside it and as its tip.
DateEdit *tarihAlani(QWidget *pencere, const char *ad, const QString &ipucu, int genislik);
/// The layout of a movement window: the bar, the header row (when given) and
/// the rows taking the height left; the caller adds a band below them.
QVBoxLayout *hareketDuzeni(QWidget *pencere, QToolBar *bar, QLayout *ust, QWidget *satirlar);
/// A menu entry that opens the submenu alt ("Yeni İşlem" in a context menu).
void altMenuEkle(QMenu *menu, const QString &metin, QMenu *alt);
/// The grid's context menu at the pointer.
void baglamMenusu(Grid *grid, QMenu *menu);
/// The command runs koy with the TARIH of the grid's focused row, when that
/// row has a date.
void satirTarihi(QAction *komut, Grid *grid, std::function<void(const QDate &)> koy);
/// Opens the one window `ad` on a record (box, account, client): a new
/// window gets the record as its preset value `anahtar` and loads it from
/// there once; an open one is brought forward and switched to it by `ac`.
template <class W>
W *kayitIcinAc(const QString &ad, const QString &anahtar, qint64 id, void (W::*ac)(qint64))
{
    const bool acikti = Windows::instance(ad) != nullptr;
    Preset p;
    p.values.insert(anahtar, id);
    auto *w = qobject_cast<W *>(Windows::open(ad, p));
    if (w && acikti)
        (w->*ac)(id);
    return w;
}
/// The last day of the date's month (an invalid date for an invalid one).
QDate ayinSonGunu(const QDate &d);
} // namespace liste

} // namespace kv
