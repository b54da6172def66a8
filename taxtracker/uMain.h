#pragma once
// The tax tracker's one window ("Delmira"): the choice of a database file of
// DATALAR and its connection, the active clients, the monthly tax items of the
// focused client with their amounts and due dates edited in the grid, the
// deletes by row, by client and period or by period for all clients, the
// batch that adds operation names to the selected or to all active clients,
// and the three prints.
//
// Every command is a public method, so that tests run it as a click would;
// messages and questions go through kv::msg.

#include <QDate>
#include <QGroupBox>
#include <QVariant>
#include <QWidget>

class QAbstractItemModel;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace kv {
class DateEdit;
class FixedListCombo;
class Grid;
class RowModel;
namespace report {
class Report;
}
} // namespace kv

namespace kv::delmira {

class TDM;

/// The delete options of "Sil".
extern const QString SilmeYok;
extern const QString SilmeSeciliCari;
extern const QString SilmeTumCariler;

class TfrmMain : public QWidget
{
    Q_OBJECT
public:
    /// programYolu: the program folder, with or without a trailing separator.
    explicit TfrmMain(const QString &programYolu, QWidget *parent = nullptr);
    ~TfrmMain() override;

    // ---- top bar
    FixedListCombo *txtDatabaseList;
    QPushButton *btnBaglan;
    QPushButton *btnProgramiKapat;
    /// The work area; hidden until connected.
    QStackedWidget *pcIslemler;

    // ---- clients
    QGroupBox *grpCariler;
    QLineEdit *txtKayitBul;
    Grid *grCariler;
    QPushButton *btnSec;
    QPushButton *btnTemizle;

    // ---- items of the focused client
    QGroupBox *grpHareketler; ///< its caption is the client's title
    Grid *grCariHrkt;
    RowModel *vtDelmira; ///< the copy of the last item query the grid edits
    FixedListCombo *txtDonemi;
    FixedListCombo *txtSilmeSecenegi;
    QPushButton *btnSil;
    QPushButton *cxButton1; ///< "Yazdır"
    QPushButton *cxButton2; ///< "Tüm Carileri Yazdır"
    QPushButton *cxButton3; ///< "Tüm Carileri Yazdır 2"

    // ---- batch
    QPushButton *btnIslemListAc;
    QLabel *lblIslemTarihi;
    DateEdit *txtIslemTarihi;
    QPushButton *btnIslemAdiSec;
    QPushButton *btnIslemTemizle;
    QPushButton *btnCariyeEkle;
    QPushButton *btnTumCarilereEkle;
    QGroupBox *pnlTopluIslem;
    Grid *grIslemAdlari;
    RowModel *vtIslemAdlari; ///< chosen names: ID, ISLEMADI, TARIH (the due date to give)

    TDM *dm() const { return m_dm; }

    /// Refills the database list (each time it gets the focus).
    void txtDatabaseListEnter();
    /// A file was chosen: "Bağlan" on, the batch and the work area off.
    void txtDatabaseListPropertiesEditValueChanged();
    /// Connects to the chosen file; false (after the message) when it failed.
    bool btnBaglanClick();
    void btnSecClick();
    void btnTemizleClick();

    /// Loads the focused client's items with the period filter; false (after
    /// the message) when reading failed.
    bool btnHrktGosterClick();
    /// Checks and writes an edited amount or due date of a shown row.
    void grCariHrktDBTableView1EditValueChanged(int row, const QString &field);
    /// The row's "Sil" button.
    void grCariHrktDBTableView1SilPropertiesButtonClick(int row);
    /// "Sil" by the chosen delete option.
    void btnSilClick();

    void btnIslemListAcClick();
    void btnIslemAdiSecClick();
    void btnIslemTemizleClick();
    /// Called by the picker after it copied its rows into vtIslemAdlari.
    void islemAdlariAlindi();
    void btnCariyeEkleClick();
    void btnTumCarilereEkleClick();

    void cxButton1Click();
    void cxButton2Click();
    void cxButton3Click();

    /// The focused client's ID, 0 when no row is focused.
    qint64 cariId() const;
    /// IDs of the clients marked in the client grid.
    QVariantList seciliCariler() const;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void kur();
    void calismaAlaniniGoster(bool on);
    void donemleriYenile();
    void cariOdakDegisti(int row);
    void islemAdlariniBosalt();
    void topluKomutlar(bool on);
    /// The operation date; invalid after telling the user it is missing.
    QDate islemTarihi();
    /// The message of a batch that added n rows, and what it shows again.
    void eklendi(int n, const QString &baslik);
    /// Enter and the arrows of the item grid: to the next editable cell, open.
    bool hrktTusu(QKeyEvent *e, bool duzenlemede);
    void hrktHucresineGit(int row, int column);
    /// The layout loaded, the preview shown; the message when it cannot be.
    void raporuGoster(report::Report &r, const QString &dosya, const QString &cariVeriAdi, QAbstractItemModel *cariler);
    void carileriGeriYukle();
    /// "Tüm Carileri Yazdır" (a page per client) or, ikiSutun, "Tüm Carileri Yazdır 2".
    void cokluRapor(bool ikiSutun);

    TDM *m_dm;
    QString m_secilenVeriTabani;
    bool m_kapaniyor = false;
    bool m_raporda = false;
};

/// Enter on a focused push button of the window (any created so far) clicks
/// it, as Space does.
void enterIleTiklat(QWidget *pencere);

/// The main window, set while it exists.
extern TfrmMain *frmMain;

} // namespace kv::delmira
