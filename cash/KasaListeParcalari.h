#pragma once
// What the cash box list and the cash statement share: the menu of cash
// entry windows ("Kasa İşlem" in the list, "Yeni İşlem" in the statement),
// and the date fields of the cash lists, whose commands tell a date the user
// chose from one the window set itself.

#include "platform/ListeParcalari.h"

#include <QDate>
#include <QLatin1StringView>
#include <QString>

#include <functional>

class QAction;
class QMenu;
class QObject;
class QToolBar;
class QWidget;

namespace kv {

class DateEdit;
class FunctionKeys;

/// The entry windows of the cash menu, as public members of the window that
/// offers them (tests reach them by name). Each opens a new window owned by
/// the main window, modeless, at its size, preset with the box the opener
/// names, today, now and "TL" (the transfers and bulk forms without a box).
struct KasaIslemKomutlari
{
    QAction *barKasaAcilisKarti = nullptr, *barKasaGiris = nullptr, *barKasaCikis = nullptr,
            *barTahsilat = nullptr, *barTopluTahsilat = nullptr, *barOdeme = nullptr,
            *barKasaVirman = nullptr, *barKasaHesapVirman = nullptr, *barKasaTopluIslem = nullptr;

protected:
    /// Adds the commands to menu in their groups ("Kasa Açılış Kartı" |
    /// "Kasa Giriş", "Kasa Çıkış" | "Tahsilat", "Toplu Tahsilat", "Ödeme" |
    /// "Kasa Virman", "Kasa / Hesap Virman", "Kasa Toplu İşlem"); kasa gives
    /// the box of the moment (0: none).
    void kasaIslemMenusuKur(QMenu *menu, std::function<qint64()> kasa);
    /// Enables each command while its entry window is registered; the
    /// windows of later work light up once they are.
    void kasaIslemDurumlari() const;
    /// Binds the keys the menu shows (Ctrl+T collection, Ctrl+O payment).
    void kasaIslemTuslari(FunctionKeys *keys);
};

/// Opens one entry window of the cash menu as the menu does; nullptr when
/// the window is not registered.
QWidget *kasaIslemiAc(QLatin1StringView pencere, qint64 kasaId);

/// A date field of a cash list: kullanici runs when the user chose a date
/// (typed, on leaving the field, or picked from the calendar) or emptied it,
/// never when the window set it through tarihKoy.
void kullaniciTarihi(DateEdit *d, QObject *context, std::function<void()> kullanici);
/// Sets a date as the window, without running the field's user command.
void tarihKoy(DateEdit *d, const QDate &tarih);

} // namespace kv
