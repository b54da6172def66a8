#pragma once
// The frame of the two movement lists of the cash side, the cash movement
// list (TfrmSiraliKasaHarList) and the combined cash and bank list
// (TfrmKasaHspHrkt): a read-only grid over a data module query that the
// window builds for the signed-in user and an optional date range, the two
// date fields, find, print and export. What the date fields do differs
// between the two and is each window's own.

#include "platform/WindowRegistry.h"
#include "platform/grid/GridColumn.h"

#include <QLatin1StringView>
#include <QVector>
#include <QWidget>

class QAction;
class QMenu;
class QToolBar;

namespace kv {

class DataQuery;
class DateEdit;
class FunctionKeys;
class Grid;

class KasaHareketListesi : public QWidget, public Refreshable
{
    Q_OBJECT
public:
    DateEdit *txtBaslamaTarihi;
    DateEdit *txtBitisTarihi;
    Grid *cxGrid1;
    QToolBar *UstKomut;
    QMenu *popupGrid;
    QAction *barYenile, *barKayitBul, *barYazdir, *barExcel, *barKapat, *barBaslamaTarihi, *barBitisTarihi;

    void barKayitBulClick();
    bool barYazdirClick();
    bool barExcelClick();

protected:
    struct Tanim
    {
        QLatin1StringView ad;   ///< the window's name
        QString baslik;         ///< its caption
        DataQuery *sorgu;       ///< the rows
        QVector<GridColumn> kolonlar;
        QString ayarDosyasi;    ///< layout file in the grid-layout folder
        QString rapor;          ///< report component of "Yazdır"
        QString baglanti;       ///< the report's link that reads the rows
        QString baslamaIpucu, bitisIpucu;
        bool kapanistaKapat;    ///< closing also closes the query
    };
    KasaHareketListesi(const Tanim &tanim, QWidget *parent);

    /// Builds the query for the signed-in user (and the range of the two
    /// fields when aralik) and opens it; the grid's filter and sorting stay.
    void ac(bool aralik);
    /// Both date fields hold a date.
    bool aralikVar() const;
    /// A date field changed: by the user (typed or picked) or by a command
    /// of the window (the context menu's "Başlama Tarihi", "Bitiş Tarihi").
    virtual void tarihDegisti(bool baslama, bool kullanici) = 0;
    /// A start date the user chose runs the range to the end of its month.
    void ayinSonunaKadar(bool baslama, bool kullanici);

    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    Tanim m_tanim;
    FunctionKeys *m_keys;
    bool m_ilkGosterim = true;
};

} // namespace kv
