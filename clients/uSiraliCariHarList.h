#pragma once
// The all-clients movement list ("Cari Hareket Listesi"): every client
// movement in one grid, newest first, optionally within a date range; the
// office's journal of client postings. Users who are not "Yönetici" do not
// see the movements of the office-internal operation names.
//
// A tabbed window, one instance (kv::Windows name "TfrmSiraliCariHarList"),
// over the data module's QryCariHareket. Every form that writes client
// movements refreshes it while it is open; a refresh lists every movement
// again.

#include "platform/WindowRegistry.h"

#include <QDate>
#include <QWidget>

class QAction;
class QMenu;
class QToolBar;

namespace kv {

class DateEdit;
class FunctionKeys;
class Grid;

class TfrmSiraliCariHarList : public QWidget, public Refreshable
{
    Q_OBJECT
public:
    explicit TfrmSiraliCariHarList(QWidget *parent = nullptr);
    ~TfrmSiraliCariHarList() override;

    QToolBar *UstKomut;
    QMenu *popupGrid;
    DateEdit *txtBaslamaTarihi;
    DateEdit *txtBitisTarihi;
    QAction *barYenile, *barKayitBul, *barYazdir, *barExcel, *barKapat;
    /// Context menu: the focused row's date into the start or end date.
    QAction *barBaslamaTarihi, *barBitisTarihi;
    Grid *grHareketler;

    /// The refresh command: clears the grid's filters and sorting (the find
    /// text stays), empties both dates and lists every movement again.
    void barYenileClick() override;
    void barKayitBulClick();
    /// The rows as shown in the print's preview (rpSiraliCariHar).
    bool barYazdirClick();
    /// XLSX export of the grid; false when cancelled or not written.
    bool barExcelClick();

    /// The user set the start date: the end date moves to the end of its
    /// month and the range is listed. Emptying it changes nothing else.
    void baslamaDegisti();
    /// Any change of the end date lists again (a range only with both dates).
    void bitisDegisti();
    /// Builds the statement for the signed-in user and the dates shown, and opens it.
    void listele();

    /// The grid layout file: GridAyarYolu + "CariHarSirali.ini".
    static QString ayarDosyasi();


private:
    FunctionKeys *m_keys;
    int m_sessiz = 0;        ///< >0 while the window sets a date itself
    QDate m_bas, m_bit;      ///< the dates last seen, to tell a real change
};

} // namespace kv
