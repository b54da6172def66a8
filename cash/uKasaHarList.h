#pragma once
// The cash statement ("Kasa Ekstre"): one box's movements in one currency,
// in date order, each with the balance of the rows above it, the footer sums
// and the box's totals per currency; the box's working window, from which
// every cash entry starts and the document behind a row is opened again to
// change or delete it.
//
// A tabbed window, one instance (kv::Windows name "TfrmKasaHarList"). Writers
// of cash rows refresh it with Windows::refresh("TfrmKasaHarList"); it keeps
// its box, currency and range between refreshes.
//
// Edit and delete open the window of the row's type (kasaHareketTurleri()),
// modal and owned by the statement, in Preset::Edit or Preset::Delete:
//   - a single-row document (opening card, cash in and out, collection,
//     payment): id = the TBLKASAHAR row's ID; the window loads it;
//   - a transfer (box to box, box to account, account to box): id = the
//     transfer number (the row's MODULID), and the fields by control name,
//     read from both legs (transferAlanlari);
//   - cheque and note rows are refused with their messages; a type whose
//     window is not registered yet says so.

#include "cash/KasaListeParcalari.h"
#include "platform/WindowRegistry.h"
#include "platform/fb/Fb.h"

#include <QVariantMap>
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
struct HareketTuru;

class TfrmKasaHarList : public QWidget, public Refreshable, public KasaIslemKomutlari
{
    Q_OBJECT
public:
    /// preset.values "txtKasaBilgisi": a box to show at once.
    explicit TfrmKasaHarList(const Preset &preset = Preset(), QWidget *parent = nullptr);
    ~TfrmKasaHarList() override;

    /// Opens the statement (or brings the open one forward) on a box and
    /// refreshes it: the cash box list's "Ekstreyi Aç".
    static TfrmKasaHarList *kasaIcinAc(qint64 kasaId);

    QLabel *lblKasaSec;
    LookupCombo *txtKasaBilgisi;
    /// Currency by position: 0 "TL", 1 "DOLAR", 2 "EURO".
    FixedListCombo *txtParaAdi;
    DateEdit *txtAraBasTarih;
    DateEdit *txtAraBitTarih;
    Grid *cxGrid1; ///< the statement (QryKasaEkstre)
    Grid *cxGrid2; ///< the box's totals per currency (QryKasaBAB)

    QToolBar *UstKomut;
    QToolButton *barYeniIslem;
    QMenu *menuYeniIslem;
    QMenu *popupGrid;
    QAction *barDuzenle, *barSil, *barYenile, *barKayitBul, *barYazdir, *barExcel, *barKapat, *barBaslamaTarihi,
        *barBitisTarihi;

    /// The chosen box's ID, 0 when none.
    qint64 kasaId() const;
    /// The statement currency.
    QString doviz() const;
    /// Chooses a box and refreshes.
    void kasaAc(qint64 kasaId);

    /// The statement and the totals of the chosen box, currency and range;
    /// nothing while no box is chosen.
    void barYenileClick() override;
    void barDuzenleClick();
    void barSilClick();
    void barKayitBulClick();
    bool barYazdirClick();
    bool barExcelClick();

    /// The fields a transfer window is opened with, read from the legs of the
    /// transfer `numara` of the given type (Çıkış/Giriş Virman, Hesaba or
    /// Kasaya Virman); empty when no leg is found.
    static QVariantMap transferAlanlari(fb::Transaction &tr, const HareketTuru &tur, qint64 numara);

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void duzenleSil(bool sil);
    void kasaDegisti();
    void baslamaDegisti();
    void bitisDegisti();
    QString ayarDosyasi() const;

    FunctionKeys *m_keys;
    qint64 m_kasaId = 0;
    int m_toplu = 0; ///< >0 while the window sets several fields at once
    bool m_ilkGosterim = true;
    bool m_yuklendi = false;
};

} // namespace kv
