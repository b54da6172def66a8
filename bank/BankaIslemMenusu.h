#pragma once
// What the account statement and the account list share: the menu of new
// account movements ("Yeni İşlem" in the statement, "Hesap İşlem" in the
// list). Both offer the same windows by the same command names, in the same
// order and groups, and open each the same way: a new window owned by the main
// window at every click, not modal, preset with the opener's account where the
// window takes one, today's date, the current time and "TL". A command whose
// window is not part of the program (yet) is disabled.

#include "platform/FormKit.h"
#include "platform/ListeParcalari.h"

#include <QAction>
#include <QString>

#include <functional>

class QAction;
class QMenu;
class QObject;
class QWidget;

namespace kv {

struct BankaIslemKomutlari
{
    QAction *barHesapAcilisKarti = nullptr, *barHesapGiris = nullptr, *barHesapCikis = nullptr,
            *barGelenHavale = nullptr, *barTopluGelenHavale = nullptr, *barGidenHavale = nullptr,
            *barTopluGidenHavale = nullptr, *barHesapVirman = nullptr, *barHesaptanKasayaVirman = nullptr,
            *barTopluHesapIslemi = nullptr;

    /// Opens the window of the command for the account (0: none chosen).
    /// Returns the window, nullptr when the command opens nothing.
    static QWidget *bankaIslemiAc(QAction *komut, qint64 hesapId);

protected:
    /// Adds the commands to menu in their groups, each with its object name;
    /// "Giden Havale" shows Ctrl+I, the key the window binds to it.
    void bankaIslemMenusuKur(QMenu *menu);
    /// Enables each command while its window is registered.
    void bankaIslemDurumlari() const;
    /// Connects every command to bankaIslemiAc with the account hesap() gives
    /// when it is triggered.
    void bankaIslemleriBagla(QObject *context, std::function<qint64()> hesap);
    /// The keys of a bank list or statement window w: Ctrl+D edit, Del delete,
    /// F5 refresh, F3 find, F8 print, Ctrl+E export (the incoming transfer has
    /// no key of its own), Ctrl+I the outgoing transfer, Esc close.
    template <class W>
    void listeTuslariBagla(FunctionKeys *keys, W *w)
    {
        liste::duzenlemeTuslari(keys, w);
        liste::listeTuslari(keys, w);
        keys->bind(Qt::CTRL | Qt::Key_I, [this] {
            bankaIslemDurumlari();
            if (barGidenHavale->isEnabled())
                barGidenHavale->trigger();
        });
        keys->bind(Qt::Key_Escape, [w] { w->close(); });
    }
};

} // namespace kv
