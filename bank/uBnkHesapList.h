#pragma once
// The account list ("Hesap Listesi"): the office's bank accounts with their
// money in, money out and balance per currency, optionally as of a balance
// date, and below them the monthly totals of the focused account. Accounts
// are created, edited and deleted through the account card; the focused
// account's statement and every kind of new movement start here.
//
// A tabbed window, one instance (kv::Windows name "TfrmBnkHesapList"); the
// writers of accounts and bank movements refresh it.

#include "bank/BankaIslemMenusu.h"
#include "data/DataQuery.h"
#include "platform/WindowRegistry.h"

#include <QWidget>

#include <memory>

class QAction;
class QMenu;
class QToolBar;
class QToolButton;

namespace kv {

class DateEdit;
class FunctionKeys;
class Grid;

class TfrmBnkHesapList : public QWidget, public Refreshable, public BankaIslemKomutlari
{
    Q_OBJECT
public:
    explicit TfrmBnkHesapList(QWidget *parent = nullptr);
    ~TfrmBnkHesapList() override;

    Grid *grHesaplar;    ///< QryHesapListe
    Grid *grAylikDurum;  ///< the focused account's months (QryHesapAylikDrm)
    /// The window's own query of the monthly totals, on the data module's
    /// query transaction.
    std::unique_ptr<DataQuery> QryHesapAylikDrm;

    QToolBar *UstKomut;
    QToolButton *barHesapIslem; ///< "Hesap İşlem": the menu of new movements
    QMenu *menuHesapIslem;
    QMenu *popupGrid;
    QAction *barYeni, *barDuzenle, *barSil, *barYenile, *barKayitBul, *dxBarLargeButton1, *barYazdir,
        *barExcel, *barKapat;
    /// "Bakiye Tarihi": balances as of that date; empty: all dates.
    DateEdit *barHesapBakiyeTarih;

    /// The refresh: every account the user may see with its totals, all dates
    /// (a balance date in the field stays there, unapplied), and the months
    /// of the focused account.
    void barYenileClick() override;
    /// The balance date changed: the list as of that date, or all dates
    /// when it is empty; the grid's filter and sorting stay.
    void barHesapBakiyeTarihChange();
    /// The account card, new, or on the focused account for edit or delete.
    void barYeniClick();
    void barDuzenleClick();
    void barSilClick();
    /// Opens (or brings forward) the statement on the focused account.
    void dxBarLargeButton1Click();
    void barKayitBulClick();
    bool barYazdirClick();
    bool barExcelClick();

    /// The focused row's account ID, 0 when none.
    qint64 odakHesap() const;
    /// The monthly totals of an account: month name in capitals, money in, money
    /// out, balance and currency, all currencies and years together (:HID).
    static QString aylikDurumSql();

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void listeyiAc(const QDate &bakiyeTarihi);
    void aylikDurumuAc();
    void kartAc(Preset::Mode mod);
    QString ayarDosyasi() const;

    FunctionKeys *m_keys;
    bool m_ilkGosterim = true;
    int m_toplu = 0;
};

} // namespace kv
