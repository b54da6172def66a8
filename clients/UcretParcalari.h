#pragma once
// What the fee-billing windows share: the month chosen from a date, their
// in-memory tables, the grid look of those tables, the rows a table hands to
// the batch document, the answer to a save with nothing to write and the
// progress window of a long save.

#include "clients/CariTopluBelgesi.h"
#include "data/uKayit.h"
#include "platform/Notices.h"

#include <QPointer>
#include <QStringList>

class QComboBox;
class QPushButton;
class QWidget;

namespace kv {

class FunctionKeys;
class Grid;
class LookupCombo;
class RowModel;

/// Chooses the month of d in a month combo (an invalid date clears it),
/// through the shared scratch globals TarihYil, TarihAy, TarihGun.
void tarihtenAySec(QComboBox *ay, const QDate &d);

/// An in-memory table of a form with these fields, named for tests.
RowModel *bellekTablosu(const QString &ad, const QStringList &alanlar, QObject *parent);

/// The look the fee tables share: row and header height, no header filters,
/// a focused row that the mouse wheel moves, every edit taken at once.
void tabloGorunumu(Grid *g, int satirYuksekligi);

/// Esc closes the form as its close button does, except while a cell of one
/// of its tables is being edited: then it only leaves that cell as it was, so
/// that a user who cancels an edit keeps the table.
void escHucreyiBirakir(QWidget *form, FunctionKeys *keys, const QList<Grid *> &tablolar);

/// The client a picker holds; 0 when none.
qint64 seciliCari(const LookupCombo *secici);

/// The batch row of table row r of a fee table: TARIH, SAAT, ISLEMAYI,
/// ISLEMADI, ACIKLAMA, DOVIZ, EVRAKNO and VADESI where the table has them,
/// the amount from the field tutarAlani.
CariTopluSatir tablodanSatir(const RowModel *m, int r, qint64 cariId, const QString &tutarAlani);

/// The buttons of a fee table window: "Ekle [F2]", "Kaydet [F3]" (disabled
/// until a row is added), "Temizle [F5]" and "Kapat [F6]", with their hints.
struct TabloDugmeleri
{
    QPushButton *ekle, *kaydet, *temizle, *kapat;
};
TabloDugmeleri tabloDugmeleri(QWidget *form);

/// A fee window's save: the batch written by its document, then the client
/// statement, the balance list and the all-clients movement list refreshed.
Sonuc topluKaydet(KayitIstegi &r, const CariTopluBelgesi &belge);

/// Shows that a save found nothing to write (every amount 0, or no row) and
/// leaves the table as it is.
void yazilacakYok();

/// The progress window of a save, showing the rows written of the rows to
/// write; closed when it goes out of scope.
class KayitIlerlemesi
{
public:
    explicit KayitIlerlemesi(QWidget *owner);
    /// The document's progress callback.
    std::function<void(int, int)> geriBildirim();
    /// Takes the window off the screen (a document written again shows it again).
    void kapat();

private:
    Progress m_progress;
    int m_toplam = -1;
};

} // namespace kv
