#pragma once
// The pieces of the frame of a tabbed list window (the client, cash and bank
// lists and statements): its command bar and commands named for tests, the
// drop-down command of a menu, the grid's context menu, the keys, and the
// commands that take the focused row's date into a date field.

#include <QDate>
#include <QKeyCombination>
#include <QString>

#include <functional>
#include <initializer_list>

class QAction;
class QMenu;
class QToolBar;
class QToolButton;
class QWidget;

namespace kv {

class FunctionKeys;
class Grid;

namespace liste {
/// A command of the window, named for tests.
QAction *komut(QWidget *pencere, const QString &metin, const char *ad);
/// A command made on the bar, named for tests.
QAction *komutEkle(QToolBar *bar, const QString &metin, const char *ad);
/// The window's command bar "UstKomut": text buttons, not movable.
QToolBar *komutCubugu(QWidget *pencere);
/// A command button of the bar that drops its menu down at once.
QToolButton *menuDugmesi(QWidget *pencere, const QString &metin, const char *ad, QMenu *menu);
/// Adds the commands to the menu in order, a null one standing for a separator.
void menuDoldur(QMenu *menu, std::initializer_list<QAction *> komutlar);
/// Binds the key to the command: it acts while the command is enabled and
/// visible (once, when given, first brings the commands' states up to date).
void tus(FunctionKeys *keys, QKeyCombination key, QAction *a, std::function<void()> once = {});
/// Esc: empties the grid's find box when it has the focus and a text, else
/// closes the window.
void escTusu(FunctionKeys *keys, Grid *grid, QWidget *pencere);
/// The grid's context menu at the pointer.
void baglamMenusu(Grid *grid, QMenu *menu);
/// The command runs koy with the TARIH of the grid's focused row, when that
/// row has a date.
void satirTarihi(QAction *komut, Grid *grid, std::function<void(const QDate &)> koy);
/// The last day of the date's month (an invalid date for an invalid one).
QDate ayinSonGunu(const QDate &d);
} // namespace liste

} // namespace kv
