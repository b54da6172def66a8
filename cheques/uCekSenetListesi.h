#pragma once
// The portfolio list of cheques (TfrmCekListesi, "Çek Listesi") and of
// notes (TfrmSenetListesi, "Senet Listesi"): two tabs, the customers' items
// ("Müşteri") and the office's own ("Şirket"), over the one list query of the
// data module, and the only way into the entry and state-change windows. A
// tabbed window, one instance; those windows refresh it after they write.
//
// Every row command reads its item again and works from that fresh copy;
// the list keeps no item of its own.

#include "cheques/CekSenetTanimi.h"
#include "platform/WindowRegistry.h"

#include <QWidget>

class QAction;
class QLineEdit;
class QMenu;
class QTabWidget;
class QToolBar;

namespace kv {

class DataQuery;
class FunctionKeys;
class Grid;

class CekSenetListesi : public QWidget, public Refreshable
{
    Q_OBJECT
public:
    CekSenetListesi(const CekSenetTanimi &tur, QWidget *parent = nullptr);

    const CekSenetTanimi &tur() const { return m_tur; }

    QTabWidget *pgSayfalar;   ///< pgCekler / pgSenetler
    Grid *grMusteri;          ///< grCeklerMusteri / grSenetlerMusteri
    Grid *grSirket;           ///< grCeklerSirket / grSenetlerSirket
    QToolBar *barMng;         ///< barMngCekler / barMngSenet
    QMenu *popup;             ///< the grids' context menu
    QMenu *popupMusteri;      ///< the customers' state changes (1 to 5)
    QMenu *popupSirket;       ///< the own items' state changes (6, 7)
    QAction *barKayit, *barDuzenle, *barSil, *barYenile, *barKayitBul, *barMusteriIsl, *barSirketIsl,
        *barExcel, *barKapat;
    QAction *barCariyeCik, *barIadeAl, *barKasaTahsil, *barBankaTahsil, *barCarideTahsil, *barKasadanOdeme,
        *barHesaptanOdeme;
    /// Hidden: the number of the last state-change command ("1" to "7").
    QLineEdit *EditCaption;

    /// The active tab's grid cleared of its filter and sorting, its rows read again.
    void barYenileClick() override;
    /// A new entry of the active tab's kind.
    void barKayitClick();
    /// The focused item in the entry window, for editing or deleting, while
    /// it is still in its entry state; otherwise a warning.
    void barDuzenleClick();
    void barSilClick();
    /// Shows the active tab's find panel (focused) when hidden, hides it when shown.
    void barKayitBulClick();
    /// XLSX export of the active tab; false when cancelled or not written.
    bool barExcelClick();
    /// The state-change window for the focused item and the operation in EditCaption.
    void CekYukle();

    /// The own items' tab is active.
    bool sirketSekmesi() const;
    Grid *aktifGrid() const;
    /// The focused row's ID, 0 when none.
    qint64 odakId() const;
    /// Enables a state-change menu's items for the focused row.
    void menuyuAyarla(QMenu *menu);

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    QAction *eylem(const QString &metin, const QString &ad);
    QAction *islemEylemi(const QString &metin, const QString &ad, CekIslem islem, QMenu *menu);
    void sekmeDegisti();
    void oku();
    void formAc(int mod);
    DataQuery *sorgu() const;
    QString ayarDosyasi(bool sirket) const;

    const CekSenetTanimi &m_tur;
    FunctionKeys *m_keys;
    bool m_ilkGosterim = true;
};

} // namespace kv
