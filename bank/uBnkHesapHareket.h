#pragma once
// The account statement ("Hesap Ekstre"): one bank account's movements in one
// currency, optionally of a date range, each with the balance of the rows above
// it, and below them the account's totals per currency over all its
// movements. The hub of the bank side: new movements start here ("Yeni
// İşlem"), every row opens in the window that wrote it for editing or
// deleting, the statement prints and exports.
//
// A tabbed window, one instance (kv::Windows name "TfrmBnkHesapHareket").
// Writers refresh it with Windows::refresh after they write; an opener sets
// the account with hesapAc().

#include "bank/BankaIslemMenusu.h"
#include "platform/WindowRegistry.h"

#include <QWidget>

class QAction;
class QLabel;
class QMenu;
class QToolBar;
class QToolButton;

namespace kv {

class DateEdit;
class FixedListCombo;
class FunctionKeys;
class Grid;
class LookupCombo;

class TfrmBnkHesapHareket : public QWidget, public Refreshable, public BankaIslemKomutlari
{
    Q_OBJECT
public:
    /// preset.values "txtHesapBilgisi": an account to show at once.
    explicit TfrmBnkHesapHareket(const Preset &preset = Preset(), QWidget *parent = nullptr);
    ~TfrmBnkHesapHareket() override;

    LookupCombo *txtHesapBilgisi;
    /// Currency by position: 0 "TL", 1 "DOLAR", 2 "EURO".
    FixedListCombo *txtParaAdi;
    DateEdit *txtAraBasTarih;
    DateEdit *txtAraBitTarih;
    Grid *cxGrid1; ///< the statement (QryHesapEkstre)
    Grid *cxGrid2; ///< totals per currency (QryHesapBAB)

    QToolBar *UstKomut;
    QToolButton *barYeni; ///< "Yeni İşlem": the menu of new movements
    QMenu *menuYeniIslem;
    QMenu *popupGrid;
    QAction *barDuzenle, *barSil, *barYenile, *barKayitBul, *barYazdir, *barExcel, *barKapat;
    QAction *barBaslamaTarih, *barBitisTarih;

    /// The chosen account's ID, 0 when none.
    qint64 hesapId() const;
    /// The statement currency: "TL", "DOLAR", "EURO" by position.
    QString doviz() const;
    /// Shows an account's statement (the account list's "Ekstreyi Aç").
    void hesapAc(qint64 hesapId);

    /// The refresh: the statement and the totals of the chosen account,
    /// currency and range as the window's fields hold them; nothing but the
    /// grid's filter and sorting while no account is chosen.
    void barYenileClick() override;
    /// The focused row in the window that wrote it, for editing or deleting.
    void barDuzenleClick();
    void barSilClick();
    void barKayitBulClick();
    /// Previews the statement as shown (rpHesapEkstre).
    bool barYazdirClick();
    bool barExcelClick();

    /// Opens the movement of TBLBNKHESAPHAR with this ID in the window that
    /// wrote it (edit or delete mode), owned by `owner` and modal: the
    /// vouchers and the transfers with a client load it by its ID, the
    /// transfers between accounts and boxes get both legs found by their
    /// transfer number. Cheque and note rows are refused with their message,
    /// rows of a window not in the program say so, other types open nothing.
    /// Returns the window's name, empty when nothing was opened.
    static QString hareketiAc(qint64 hareketId, Preset::Mode mod, QWidget *owner);

protected:
    void closeEvent(QCloseEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void hesapDegisti();
    void baslamaDegisti();
    void bitisDegisti();
    void duzenleSil(Preset::Mode mod);
    QString ayarDosyasi() const;

    FunctionKeys *m_keys;
    bool m_ilkGosterim = true;
    int m_toplu = 0; ///< >0 while several header fields are set at once
};

} // namespace kv
