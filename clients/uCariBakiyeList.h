#pragma once
// The client balance list ("Cari Bakiye Listesi"): one row per active client
// and currency with the debit and credit totals, the balance and its state,
// the grand totals per currency below, and a side panel that limits the sums
// to a date range and to chosen operation names. From the focused row it
// opens the client's statement and every entry window of the client
// transaction menu.
//
// A tabbed window, one instance (kv::Windows name "TfrmCariBakiyeList").
// Its rows are the data module's QryCariBakiye, whose statement the window
// chooses (the list by file number, the range list, the print by title) and
// keeps until it chooses another; the refresh, which every client writer
// calls while the window is open, runs that statement again.

#include "clients/ListWindowParts.h"
#include "platform/WindowRegistry.h"

#include <QDate>
#include <QWidget>

class QAction;
class QListWidget;
class QMenu;
class QPushButton;
class QToolBar;
class QToolButton;

namespace kv {

class DateEdit;
class FunctionKeys;
class Grid;

class TfrmCariBakiyeList : public QWidget, public Refreshable, public CariIslemKomutlari
{
    Q_OBJECT
public:
    explicit TfrmCariBakiyeList(QWidget *parent = nullptr);
    ~TfrmCariBakiyeList() override;

    QToolBar *UstKomut;
    QToolButton *barCariIslem;
    QMenu *menuCariIslem;
    QMenu *popupGrid;
    QAction *barIslemAdlari, *barYenile, *barKayitBul, *barEkstreAc, *barYazdir, *barExcel, *barMuhUcreti,
        *barKapat;
    // barAcilisKarti ... barGidenHavale: the client transaction menu (CariIslemKomutlari)
    Grid *grCariBakiye; ///< QryCariBakiye
    Grid *grGenelTop;   ///< QryCariGenelTop: per currency, never limited by the panel

    // The side panel
    QWidget *pnlIslemAdlari;
    DateEdit *txtBaslamaTarihi;
    DateEdit *txtBitisTarihi;
    /// Every operation name, checkable, by name.
    QListWidget *lstIslemAdlari;
    QPushButton *btnListele;

    /// The focused row's client, 0 when no row is focused.
    qint64 cariId() const;

    /// The refresh command: clears the grid's filters and sorting (the find
    /// text stays) and runs the list's current statement and the totals
    /// again, keeping the focused row where it is still listed.
    void barYenileClick() override;
    /// "İslem Adları": shows the panel on this month with every name
    /// unchecked, or hides it and lists every client again by file number.
    void barIslemAdlariClick();
    /// "Listele": with both dates, the sums of the movements in that range
    /// (and of the checked names, when any); otherwise of all movements.
    void listele();
    /// The statement of the focused client.
    void barEkstreAcClick();
    /// Every active client by title in the print's preview (rpCariBakiyeList).
    bool barYazdirClick();
    /// XLSX export of the grid; false when cancelled or not written.
    bool barExcelClick();
    /// The accounting fee list, modally (administrators only).
    void barMuhUcretiClick();
    void barKayitBulClick();

    /// The checked operation names, in the list's order.
    QStringList seciliAdlar() const;

    /// The grid layout file: GridAyarYolu + "CariBakiyeListe.ini".
    static QString ayarDosyasi();


private:
    void baslamaDegisti();
    void bitisDegisti();
    /// Sets both dates without listing on the way.
    void tarihleriKoy(const QDate &bas, const QDate &bit);
    void adlariDoldur();
    void ac(const QString &sql, const QVariantMap &params);

    FunctionKeys *m_keys;
    int m_sessiz = 0; ///< >0 while the window sets the panel itself
    QDate m_bas, m_bit; ///< the dates last listed, to tell a real change
};

} // namespace kv
