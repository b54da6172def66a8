#pragma once
// The client list ("Cari Kayıt Listesi"): the client records in a read-only
// grid and the hub of the client accounts. From it the user keeps client
// cards, opens the statement and every voucher and fee form for the focused
// client, prints and exports the list and, as an administrator, opens the fee
// list.
//
// A tabbed window, one instance (kv::Windows name "TfrmCariListe"). Its rows
// are the data module's QryCariListe, whose current row follows the grid's
// focused row: the main toolbar reads the current client from it. Other
// windows refresh it with Windows::refresh("TfrmCariListe") after they change
// client records.

#include "clients/ListWindowParts.h"
#include "platform/WindowRegistry.h"

#include <QWidget>

class QAction;
class QMenu;
class QToolBar;
class QToolButton;

namespace kv {

class FixedListCombo;
class FunctionKeys;
class Grid;

/// A phone number as "(999) 000-0000" when it holds ten digits, else as stored.
QString telefonMaskesi(const QVariant &v);

class TfrmCariListe : public QWidget, public Refreshable, public CariIslemKomutlari
{
    Q_OBJECT
public:
    explicit TfrmCariListe(QWidget *parent = nullptr);
    ~TfrmCariListe() override;

    Grid *grCariler;
    QToolBar *UstKomut;
    QMenu *popupGrid;
    QToolButton *barCariIslem;
    QMenu *menuCariIslem;
    /// The state selector (hint "Cariler"): "Aktif", "Pasif"; no choice at first.
    FixedListCombo *txtKayitDurumu;
    QAction *barYeniCari, *barDuzenle, *barSil, *barYenile, *barKayitBul, *barKaydiCogalt, *barYazdir, *barExcel,
        *barMhsbUcreti, *barKapat;
    // barAcilisKarti ... barGidenHavale: the client transaction menu (CariIslemKomutlari)

    /// The focused client's ID, 0 when no row is focused.
    qint64 cariId() const;

    /// The refresh command: clears the grid's filters and sorting (the find
    /// text stays), opens the list if it is closed, re-runs its current
    /// selection keeping the focused client where it still exists.
    void barYenileClick() override;

    void barYeniCariClick();
    /// The card of the focused client for editing; nothing when it cannot be read.
    void barDuzenleClick();
    /// The card of the focused client in delete mode (an empty card when none).
    void barSilClick();
    /// The duplicate card of the focused client; nothing when it cannot be read.
    void barKaydiCogaltClick();
    void barKayitBulClick();
    /// The list's print (rpCariListe) in the preview.
    bool barYazdirClick();
    /// XLSX export of the grid; false when cancelled or not written.
    bool barExcelClick();
    /// The fee list, modally (administrators only).
    void barMhsbUcretiClick();
    /// "Aktif" (0) or "Pasif" (1): that state's clients by file number.
    void durumSec(int index);
    /// The statement for the focused client (the grid's double click).
    void ekstreAc();

    /// The grid layout file: GridAyarYolu + "CariListe.ini".
    static QString ayarDosyasi();


private:
    void komutDurumlari();
    void cariyiEsle();

    FunctionKeys *m_keys;
};

} // namespace kv
