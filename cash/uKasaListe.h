#pragma once
// The cash box list ("Kasa Listesi"): every box the user may see with its
// money in, money out and balance per currency, optionally up to a balance
// date, and the monthly summary of the focused box; the hub from which boxes
// are kept, the box's statement is opened and every cash entry window starts.
//
// A tabbed window, one instance (kv::Windows name "TfrmKasaListe"); writers
// of cash rows refresh it with Windows::refresh("TfrmKasaListe").

#include "cash/KasaListeParcalari.h"
#include "platform/WindowRegistry.h"

#include <QWidget>

#include <memory>

class QAction;
class QMenu;
class QToolBar;
class QToolButton;

namespace kv {

class DataQuery;
class DateEdit;
class FunctionKeys;
class Grid;

class TfrmKasaListe : public QWidget, public Refreshable, public KasaIslemKomutlari
{
    Q_OBJECT
public:
    explicit TfrmKasaListe(QWidget *parent = nullptr);
    ~TfrmKasaListe() override;

    QToolBar *UstKomut;
    QToolButton *barKasaIslem; ///< "Kasa İşlem": the drop-down of entry windows
    QMenu *menuKasaIslem;
    QMenu *popupKasalar;
    QAction *barYeniKasa, *barDuzenle, *barSil, *barYenile, *barKayitBul, *barEkstreyiAc, *barYazdir, *barExcel,
        *barKapat;
    /// "Bakiye Tarihi": the totals of the movements dated up to it.
    DateEdit *txtBakiyeTarihi;
    Grid *grKasalar;    ///< QryKasaListe
    Grid *grAylikDurum; ///< the focused box's months (QryKasaAylikDrm)
    /// The window's own query of the monthly summary.
    std::unique_ptr<DataQuery> QryKasaAylikDrm;

    /// The ID of the focused box, 0 when the list is empty.
    qint64 kasaId() const;

    /// Every box with the totals of all dates (the balance date is not
    /// applied, the field keeps it), the first row current, and its months.
    void barYenileClick() override;
    /// The box card for a new box, or for the focused one to edit or delete.
    void barYeniKasaClick();
    void barDuzenleClick();
    void barSilClick();
    /// The focused box's statement, opened or brought forward.
    void barEkstreyiAcClick();
    void barKayitBulClick();
    bool barYazdirClick();
    bool barExcelClick();
    /// Re-reads the monthly summary of the focused box.
    void aylikDurumYenile();

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void listeyiAc(bool bakiyeTarihi);
    void kasaKartiAc(Preset::Mode mod);
    QString ayarDosyasi() const;

    FunctionKeys *m_keys;
    bool m_ilkGosterim = true;
};

/// The statement of the monthly summary: per month of TARIH (the upper-case
/// month name, months of different years together) and currency, money in,
/// money out and the balance of box :KID, ordered by the month name's text.
QString kasaAylikDurumSql();

} // namespace kv
