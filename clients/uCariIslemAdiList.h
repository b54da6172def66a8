#pragma once
// The operation totals per client ("Cari İşlem Listesi"): the client
// movements summed by client title, operation name, month name and currency,
// for every client, active or not. Users who are not "Yönetici" do not see
// the office-internal names the list keeps to the administrator.
//
// A tabbed window, one instance (kv::Windows name "TfrmCariIslemAdiList"),
// over the data module's QryCariIslemListesi; no other window refreshes it.

#include "platform/WindowRegistry.h"

#include <QWidget>

class QAction;
class QMenu;
class QToolBar;

namespace kv {

class FunctionKeys;
class Grid;

class TfrmCariIslemAdiList : public QWidget, public Refreshable
{
    Q_OBJECT
public:
    explicit TfrmCariIslemAdiList(QWidget *parent = nullptr);
    ~TfrmCariIslemAdiList() override;

    QToolBar *UstKomut;
    QMenu *popupGrid;
    QAction *barYenile, *barKayitBul, *barExcel, *barYazdir, *barKapat;
    Grid *grIslemler;

    /// The refresh command: clears the grid's filters and sorting (the find
    /// text stays); the statement is built for the signed-in user when the
    /// query is closed, then run again.
    void barYenileClick() override;
    void barKayitBulClick();
    /// The list as shown in the print's preview (rpCariIslemListesi).
    bool barYazdirClick();
    /// XLSX export of the grid; false when cancelled or not written.
    bool barExcelClick();

    /// The grid layout file: GridAyarYolu + "CariIslemAdiList.ini".
    static QString ayarDosyasi();


private:
    FunctionKeys *m_keys;
};

} // namespace kv
