#pragma once
// The account movement list ("Hesap Hareket Listesi"): the movements of every
// bank account the user may see, newest first, all of them or those of a date
// range, with each one's client and account. It prints and exports the list;
// it opens and changes nothing.
//
// A tabbed window, one instance (kv::Windows name "TfrmSiraliHesapHarList").
// It shows no rows until "Yenile", a date range, or a writer's refresh.

#include "platform/WindowRegistry.h"

#include <QWidget>

class QAction;
class QMenu;
class QToolBar;

namespace kv {

class DateEdit;
class FunctionKeys;
class Grid;

class TfrmSiraliHesapHarList : public QWidget, public Refreshable
{
    Q_OBJECT
public:
    explicit TfrmSiraliHesapHarList(QWidget *parent = nullptr);

    Grid *cxGrid1; ///< QryHesapHareket
    QToolBar *UstKomut;
    DateEdit *barBasTarih;
    DateEdit *barBitisTarih;
    QMenu *popupGrid;
    QAction *barYenile, *barKayitBul, *barYazdir, *barExcel, *barKapat, *barBaslamaTarih, *barBitisTarihi;

    /// The full list: every date, the grid's filter and sorting cleared and
    /// both date fields emptied.
    void barYenileClick() override;
    /// The list of the two dates' range when both are set; otherwise the
    /// list stays as it is.
    void barBitisTarihChange();
    void barKayitBulClick();
    bool barYazdirClick();
    bool barExcelClick();

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void listeyiAc(bool aralik);
    void baslamaDegisti();
    QString ayarDosyasi() const;

    FunctionKeys *m_keys;
    bool m_ilkGosterim = true;
    int m_toplu = 0;
};

} // namespace kv
