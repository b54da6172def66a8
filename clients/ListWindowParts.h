#pragma once
// What the client list, the balance list and the client statement share:
// the client transaction menu. They offer the same entry windows for their
// client, by the same command names, in the same order and groups, with the
// same presets; the statement adds "Toplu Alacak".

#include <QtGlobal>

#include <functional>

class QAction;
class QMenu;
class QWidget;

namespace kv {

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
