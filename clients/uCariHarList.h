#pragma once
// The client statement ("Cari Ekstre"): one client's movements in one
// currency with the balance of the rows above each row, the client's totals
// per currency and the totals per operation name; the hub from which a
// movement is edited or deleted through the window that wrote it, new
// entries are started for the client, and a debt is collected or zeroed.
//
// A tabbed window, one instance (kv::Windows name "TfrmCariHarList"). Other
// windows refresh it with Windows::refresh("TfrmCariHarList") after they
// write; a window that opens it for a client calls cariAc() on the instance.
// Its header controls keep the names other windows read (txtUnvanSirket,
// txtParaAdi, txtAraBasTarih, txtAraBitTarih, txtEkstreAy, txtCariNot).

#include "clients/ListWindowParts.h"
#include "data/uKayit.h"
#include "platform/WindowRegistry.h"

#include <QHash>
#include <QWidget>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QStackedWidget;
class QToolBar;
class QToolButton;

namespace kv {

class DateEdit;
class FixedListCombo;
class FunctionKeys;
class Grid;
class LookupCombo;

class TfrmCariHarList : public QWidget, public Refreshable, public CariIslemKomutlari
{
    Q_OBJECT
public:
    /// preset.values "txtUnvanSirket": a client to show at once.
    explicit TfrmCariHarList(const Preset &preset = Preset(), QWidget *parent = nullptr);
    ~TfrmCariHarList() override;

    // Header
    QLabel *cxLabel1;
    LookupCombo *txtUnvanSirket;
    /// Currency by position: 0 "TL", 1 "DOLAR", 2 "EURO".
    FixedListCombo *txtParaAdi;
    QToolButton *btnHareketler;
    QToolButton *btnToplamlar;
    /// Month position 0..11, counted from the active period's start month.
    FixedListCombo *txtEkstreAy;
    DateEdit *txtAraBasTarih;
    DateEdit *txtAraBitTarih;

    // Pages and grids
    QStackedWidget *pcSayfalar;
    QWidget *tsHareketler;
    QWidget *tsToplamlar;
    Grid *cxGrid1; ///< the statement (QryCariEkstre)
    Grid *cxGrid2; ///< per-currency totals (QryCariBAB)
    Grid *cxGrid3; ///< totals by operation name (QryCariEkstreT)
    /// A note for the current print or send; never stored.
    QPlainTextEdit *txtCariNot;
    /// "1" only while the delete command runs.
    QLineEdit *EditSil;

    // Commands
    QToolBar *UstKomut;
    QToolButton *barYeniIslem;
    QMenu *menuYeniIslem;
    QMenu *popupGrid;
    QAction *barDuzenle, *barSil, *barYenile, *barKayitBul, *barCariListe, *barExcel, *barKapat;
    // barAcilisKarti ... barGidenHavale: the client transaction menu (CariIslemKomutlari)
    QAction *barBorcuTahsilEt, *barHesabaGelenBorc, *barBorcSifirla, *barBaslamaTarihi, *barBitisTarihi;

    /// The chosen client's ID, 0 when none. A passive client opened from a
    /// list is shown too, though the picker lists active clients only.
    qint64 cariId() const;
    /// The statement currency: "TL", "DOLAR", "EURO" by position.
    QString doviz() const;
    /// Shows a client's statement (the client list's double click).
    void cariAc(qint64 cariId);
    /// Opens the one statement window for a client, as the client and
    /// balance lists do: created with the client preset when it is not open,
    /// else brought to the front and switched to the client. Returns the
    /// window, null when it cannot be opened.
    static TfrmCariHarList *cariIcinAc(qint64 cariId);

    /// The refresh command: the statement and the per-currency totals of the
    /// chosen client, currency and date range (the totals by name are not
    /// re-read). Nothing while no client is chosen.
    void barYenileClick() override;

    void hareketSayfasiGoster();
    void toplamSayfasiGoster();
    /// Month position i (0 "Ocak"): the range of the month i months after the
    /// period's start month; -1 clears the range.
    void ayDegisti(int i);

    /// Edit and delete of the focused row through the window that wrote it.
    void barDuzenleClick();
    void barSilClick();
    /// "Borcu Kasaya Tahsil Et": a collection preset from the focused debit.
    void barBorcuTahsilEtClick();
    /// "Borcu Hesaba Gelen Havale": the same as an incoming transfer.
    void barHesabaGelenBorcClick();
    /// "Borç Sıfırla": the focused debit's amount set to 0, its amount kept
    /// in its description.
    Sonuc barBorcSifirlaClick();
    void barKayitBulClick();
    bool barExcelClick();
    void barCariListeClick();

    /// The "Grid Bakiye" text of a row (the balance after it over the rows as
    /// displayed), by the row's ID.
    QString gridBakiye(const QVariant &id) const;

protected:
    void closeEvent(QCloseEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void cariDegisti();
    void baslamaDegisti();
    void bitisDegisti();
    void toplamlariYukle();
    void gridBakiyeHesapla();
    void menuDurumlari();
    void duzenleSil();
    /// Opens an entry window for the client with today, now and "TL" (and extras).
    void yeniGiris(const QString &pencere, const QVariantMap &ek = {}, bool statementOwns = false,
                   bool modal = false, bool musteri = true);
    /// Opens pencere preset from the focused debit, with the default box or
    /// account (kutuId) under kutuAnahtari; refuses a row that is no debit.
    void borcuAktar(const QString &pencere, const QString &kutuAnahtari, const QVariant &kutuId);
    QString ayarDosyasi() const;

    FunctionKeys *m_keys;
    qint64 m_cariId = 0;
    mutable QHash<qint64, double> m_gridBakiye;
    mutable bool m_gridBakiyeGecerli = false;
    bool m_yuklendi = false; ///< the rows of a chosen client were read once
    int m_toplu = 0; ///< >0 while several header fields are set at once
    bool m_ilkGosterim = true;
};

} // namespace kv
