#pragma once
// What the client list and the client statement share: the client
// transaction menu. Both offer the same entry windows for their client, by the
// same command names, in the same order and groups; the statement adds
// "Toplu Alacak". What each command opens, and with which values, stays with
// the window.

class QAction;
class QMenu;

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
};

} // namespace kv
