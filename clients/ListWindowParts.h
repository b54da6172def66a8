#pragma once
// What the client list, the balance list and the client statement share:
// the client transaction menu. They offer the same entry windows for their
// client, by the same command names, in the same order and groups, with the
// same presets; the statement adds "Toplu Alacak".

#include "platform/ListeParcalari.h"

#include <QKeyCombination>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>

class QAction;
class QMenu;
class QToolBar;
class QWidget;

namespace kv {

class FunctionKeys;
class Grid;

/// The pieces of a tabbed list window's frame (the others: platform/ListeParcalari.h).
namespace liste {
/// The life of a tabbed list window around its grid, installed once the
/// grid is built (a find text its layout file brought is dropped): the first showing runs ilkGosterim (the refresh, where the
/// window has one) and puts the focus in the grid's find box; a window
/// brought forward as a tab passes the focus on to the find box, or to the
/// rows; closing stores the grid's layout in ayarDosyasi, unbinds the grids
/// and closes the data module's queries named (their statements stay for
/// the next opening).
void cerceveKur(QWidget *pencere, Grid *grid, const QString &ayarDosyasi, std::function<void()> ilkGosterim,
                const QList<Grid *> &digerGridler = {}, const QStringList &sorgular = {});
} // namespace liste

/// The office's fee list, owned by sahip: for administrators only, nothing
/// for other users.
void muhasebeUcretiniAc(QWidget *sahip);

/// Shows the client's statement: opens the statement window (one tab) when it
/// is not open, else brings it forward and switches it to this client; the
/// statement keeps its own currency. Nothing for no client (0).
void cariEkstresiniAc(qint64 cariId);

/// The commands of the client transaction menu, as public members of the
/// window that offers them (tests and toolbar presets reach them by name).
struct CariIslemKomutlari
{
    QAction *barAcilisKarti = nullptr, *barBorcDekont = nullptr, *barAylikBorcGiris = nullptr,
            *barAylikAlacakGiris = nullptr, *barTopluBorcGirisi = nullptr, *barYillikMuhUcret = nullptr,
            *barAylikTaksitliBorc = nullptr, *barAlacakDekont = nullptr, *barTahsilat = nullptr,
            *barOdeme = nullptr, *barGelenHavale = nullptr, *barGidenHavale = nullptr;
    /// Only where the window offers it; null otherwise.
    QAction *barTopluAlacak = nullptr;

protected:
    /// Adds the commands to menu in their groups, each with its object name
    /// and, beside its text, the key the window binds to it (Ctrl+B, Ctrl+A,
    /// Ctrl+T, Ctrl+O, Ctrl+I).
    void cariIslemMenusuKur(QMenu *menu, bool topluAlacak);
    /// Enables each command while its entry window is registered.
    void cariIslemDurumlari() const;
    /// Connects the commands (but "Toplu Alacak") to their entry windows, each
    /// opened for cari() (0: none) with today, now and "TL", at its size; the
    /// one-client monthly entries are owned by `sahip` and close with it,
    /// the others by the main window. A window not registered opens nothing.
    void cariIslemleriBagla(QWidget *sahip, std::function<qint64()> cari);
};

} // namespace kv
