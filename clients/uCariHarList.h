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
enum class EkstreBaskisi;
struct EkstreSecimi;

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

    // Prints and sends of the statement (clients/uCariEkstreYazdir.cpp,
    // clients/uCariEkstreGonder.cpp)
    QToolButton *barYazdir;    ///< "Yazdır": the drop-down of the nine prints
    QMenu *menuYazdir;
    QAction *barWhatsAppBaslat; ///< "Bağlan"
    QToolButton *barWhatsApp;   ///< "WhatsApp": the drop-down of the sends, enabled by "Bağlan"
    QMenu *menuWhatsApp;
    QAction *barTopluEkstreGonder;
    QToolButton *barMailGonder; ///< "Mail Gönder": shown only once an SMTP server is set
    QMenu *menuMail;
    QAction *barMailCariA4;
    /// Each print's command in the "Yazdır" menu, and each send's in "WhatsApp".
    QAction *yazdirKomutu(EkstreBaskisi tur) const { return m_yazdir.value(int(tur)); }
    QAction *whatsAppKomutu(EkstreBaskisi tur) const { return m_whatsApp.value(int(tur)); }

    /// What the prints read from this window: range, currency, month, note.
    EkstreSecimi ekstreSecimi() const;
    /// Builds the print and opens its preview; false when a check refused it
    /// (its message shown) or it could not be built.
    bool yazdir(EkstreBaskisi tur);
    /// The checks of a print or send, each with its message and the focus on
    /// the field: a client chosen (and active, with aktifOlmali), a month chosen.
    bool cariKontrol(bool aktifOlmali);
    bool ayKontrol();
    /// "Bağlan": opens the sender's login window and enables the sends.
    void barWhatsAppBaslatClick();
    /// A single send: writes the client's statement as PDF to Pdf_Export and
    /// hands it to the sender. Returns the send's number, 0 when nothing was
    /// handed over; the result is shown when the sender reports it.
    int whatsAppGonder(EkstreBaskisi tur);
    /// "Toplu Ekstre Gönder": the bulk sender (modal).
    void barTopluEkstreGonderClick();
    /// "Mail Cari Ekstre A4": the A4 statement to the client's e-mail address.
    bool barMailCariA4Click();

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
    /// Adds the print, send and mail commands to the toolbar, the context
    /// menu and the keys (at the end of the constructor).
    void ekstreKomutlariKur();

    void duzenleSil();
    /// Opens pencere preset from the focused debit, with the default box or
    /// account (kutuId) under kutuAnahtari; refuses a row that is no debit.
    void borcuAktar(const QString &pencere, const QString &kutuAnahtari, const QVariant &kutuId);
    QString ayarDosyasi() const;

    FunctionKeys *m_keys;
    QHash<int, QAction *> m_yazdir, m_whatsApp;
    QHash<int, QString> m_gonderimler; ///< single sends handed over: number -> client title
    bool m_gonderimBagli = false;
    qint64 m_cariId = 0;
    mutable QHash<qint64, double> m_gridBakiye;
    mutable bool m_gridBakiyeGecerli = false;
    bool m_yuklendi = false; ///< the rows of a chosen client were read once
    int m_toplu = 0; ///< >0 while several header fields are set at once
    bool m_ilkGosterim = true;
};

} // namespace kv
