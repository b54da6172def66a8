/*
 * Shows the rows of a query handed in by the subclass in a grid, under a toolbar with two date
 * fields. The constructor only builds and connects; the rows are first asked for when the window
 * is shown. A date the user chooses, or takes over from a grid row, ends in the subclass's
 * tarihDegisti, which has ayinSonunaKadar and ac to extend the range and reopen the query. Print
 * reads the same query as the grid, and closing stores the grid layout where the constructor looks
 * for it.
 */
#include "cash/KasaHareketListesi.h"

#include "cash/KasaListeParcalari.h"
#include "data/DataQuery.h"
#include "data/ListeSorgusu.h"
#include "data/uDmDac.h"
#include "data/uSeciciler.h"
#include "data/uDmDacSql.h"
#include "data/uGlobals.h"
#include "data/uRaporlar.h"
#include "platform/Edits.h"
#include "platform/FormKit.h"
#include "platform/grid/Grid.h"
#include "platform/Messages.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace kv {

KasaHareketListesi::KasaHareketListesi(const Tanim &tanim, QWidget *parent) : QWidget(parent), m_tanim(tanim)
{
    setObjectName(tanim.ad);
    setWindowTitle(tanim.baslik);
    TfrmDmDac::create();
    kullaniciListesiniAc();

    UstKomut = liste::komutCubugu(this);
    auto tarih = [this](const char *ad, const QString &ipucu) {
        DateEdit *d = liste::tarihAlani(this, ad, ipucu, 140);
        UstKomut->addWidget(d);
        return d;
    };
    txtBaslamaTarihi = tarih("txtBaslamaTarihi", tanim.baslamaIpucu);
    txtBitisTarihi = tarih("txtBitisTarihi", tanim.bitisIpucu);
    UstKomut->addSeparator();
    liste::listeKomutlariniKur(this, UstKomut);
    barBaslamaTarihi = liste::komut(this, QStringLiteral("Başlama Tarihi"), "barBaslamaTarihi");
    barBitisTarihi = liste::komut(this, QStringLiteral("Bitiş Tarihi"), "barBitisTarihi");

    cxGrid1 = new Grid(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setColumns(tanim.kolonlar);
    cxGrid1->restoreLayout(GridAyarYolu + tanim.ayarDosyasi);
    cxGrid1->setModel(tanim.sorgu);
    cxGrid1->setRowHeight(25);
    cxGrid1->setHeaderHeight(25);
    liste::hareketGridi(cxGrid1);
    cxGrid1->setFindPanelVisible(false);
    cxGrid1->setIncrementalSearchColumn(QStringLiteral("UNVANSIRKET"));

    liste::hareketDuzeni(this, UstKomut, nullptr, cxGrid1);

    popupGrid = liste::yeniMenu(this, "popupGrid");
    liste::menuDoldur(popupGrid, {barYenile, nullptr, barYazdir, barExcel, nullptr, barBaslamaTarihi, barBitisTarihi,
                                  nullptr, barKapat});
    liste::baglamMenusu(cxGrid1, popupGrid);

    liste::listeKomutlariniBagla(this);
    for (auto [a, d] : {std::pair{barBaslamaTarihi, txtBaslamaTarihi}, std::pair{barBitisTarihi, txtBitisTarihi}}) {
        // Copied because C++17 does not let a lambda capture a structured binding.
        DateEdit *alan = d;
        const bool baslama = alan == txtBaslamaTarihi;
        liste::satirTarihi(a, cxGrid1, [this, alan, baslama](const QDate &t) {
            // tarihKoy does not run the user command connected below, so the change is reported by
            // hand, with kullanici false; ayinSonunaKadar then leaves the end date alone.
            tarihKoy(alan, t);
            tarihDegisti(baslama, false);
        });
        kullaniciTarihi(alan, this, [this, baslama] { tarihDegisti(baslama, true); });
    }

    m_keys = new FunctionKeys(this);
    liste::listeTuslari(m_keys, this);
    m_keys->bind(Qt::Key_Escape, [this] { close(); });
    resize(1100, 600);
}

bool KasaHareketListesi::aralikVar() const
{
    return txtBaslamaTarihi->value().isValid() && txtBitisTarihi->value().isValid();
}

void KasaHareketListesi::ayinSonunaKadar(bool baslama, bool kullanici)
{
    // A chosen start of 10.02.2024 puts the end at 29.02.2024, replacing the end that stood there.
    // An emptied start leaves the end as it is.
    if (baslama && kullanici && txtBaslamaTarihi->value().isValid())
        tarihKoy(txtBitisTarihi, liste::ayinSonGunu(txtBaslamaTarihi->value()));
}

void KasaHareketListesi::ac(bool aralik)
{
    // Without a connection this returns silently and the query stays as it was.
    if (!TfrmDmDac::create()->bagli())
        return;
    hareketListesiniAc(*m_tanim.sorgu, aralik, txtBaslamaTarihi->value(), txtBitisTarihi->value(), m_tanim.baslik);
}

void KasaHareketListesi::barKayitBulClick() { cxGrid1->toggleFindPanel(); }

bool KasaHareketListesi::barYazdirClick()
{
    RaporIstegi istek;
    istek.veriler.insert(m_tanim.baglanti, m_tanim.sorgu);
    return raporOnizle(m_tanim.rapor, istek, this);
}

bool KasaHareketListesi::barExcelClick() { return cxGrid1->exportWithDialog(this); }

void KasaHareketListesi::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Show events come again after the window was hidden. The find panel is toggled, not opened,
    // so a second run would close it.
    if (m_ilkGosterim) {
        m_ilkGosterim = false;
        barYenileClick();
        barKayitBulClick();
    }
}

void KasaHareketListesi::closeEvent(QCloseEvent *e)
{
    cxGrid1->saveLayout(GridAyarYolu + m_tanim.ayarDosyasi);
    // The query is not owned by the window; without kapanistaKapat it stays open after the window
    // has gone.
    if (m_tanim.kapanistaKapat)
        m_tanim.sorgu->close();
    QWidget::closeEvent(e);
}

} // namespace kv
