/*
 * Lists bank account movements in a grid bound to the data module's shared QryHesapHareket, which
 * stays closed until a refresh or a complete date range asks for rows. Every load goes through
 * listeyiAc: barYenileClick asks for all dates, barBitisTarihChange for the range in the two date
 * fields. Choosing a start date first fills in the end date, then loads. m_toplu is raised
 * whenever code sets a date field, so the fields' own handlers react to the user alone. Closing
 * the window saves the layout, detaches the grid and closes the query.
 */
#include "bank/uSiraliHesapHarList.h"

#include "data/ListeSorgusu.h"
#include "data/PencereAdlari.h"
#include "data/uDmDac.h"
#include "data/uDmDacSql.h"
#include "data/uGlobals.h"
#include "data/uRaporlar.h"
#include "data/uSeciciler.h"
#include "platform/Edits.h"
#include "platform/FormKit.h"
#include "platform/ListeParcalari.h"
#include "platform/Messages.h"
#include "platform/grid/Grid.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace kv {

namespace {
const QString kBaslik = QStringLiteral("Hesap Hareket Listesi");
const QString kAmount = QStringLiteral(",0.00 ;-,0.00 ");
const QString kToplam = QStringLiteral("#,#.00");
} // namespace

TfrmSiraliHesapHarList::TfrmSiraliHesapHarList(QWidget *parent) : QWidget(parent)
{
    setObjectName(pencere::TfrmSiraliHesapHarList);
    setWindowTitle(kBaslik);
    TfrmDmDac *dm = TfrmDmDac::create();

    UstKomut = liste::komutCubugu(this);
    // Makes a date field and puts it on the toolbar at once, so the two calls below also fix their
    // order.
    auto tarih = [this](const char *ad, const QString &baslik) {
        DateEdit *d = liste::tarihAlani(this, ad, baslik, 130);
        UstKomut->addWidget(d);
        return d;
    };
    barBasTarih = tarih("barBasTarih", QStringLiteral("Başlama Tarihi"));
    barBitisTarih = tarih("barBitisTarih", QStringLiteral("Bitiş Tarihi"));
    UstKomut->addSeparator();
    // Sets up the shared list commands, among them barYenile, barYazdir, barExcel and barKapat. It
    // has to run before the popup menu and the connections below use those members.
    liste::listeKomutlariniKur(this, UstKomut);
    // The names are close: barBaslamaTarih and barBitisTarihi are menu actions, while barBasTarih
    // and barBitisTarih are the date fields they fill from a grid row.
    barBaslamaTarih = liste::komut(this, QStringLiteral("Başlama Tarihi"), "barBaslamaTarih");
    barBitisTarihi = liste::komut(this, QStringLiteral("Bitiş Tarihi"), "barBitisTarihi");

    cxGrid1 = new Grid(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    // ALACAK is shown as money in and BORC as money out. Columns marked hidden are only hidden by
    // default; a saved layout restored below may show them.
    cxGrid1->setColumns({
        GridColumn::text(QStringLiteral("UNVANSIRKET"), QStringLiteral("Ünvan / Şirket"), 200),
        GridColumn::text(QStringLiteral("IBANNO"), QStringLiteral("Iban No"), 200),
        GridColumn::text(QStringLiteral("ISLEMTIPI"), QStringLiteral("İşlem Tipi"), 110),
        GridColumn::text(QStringLiteral("ISLEMADI"), QStringLiteral("İşlem adı"), 140),
        GridColumn::dateTime(QStringLiteral("ISLEMTARIHSAAT"), QStringLiteral("Tarih /Saat"), 130)
            .withFormat(QStringLiteral("dd.MM.yyyy HH:mm"))
            .centred(),
        GridColumn::text(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), 220),
        GridColumn::amount(QStringLiteral("ALACAK"), QStringLiteral("Giriş"), 95).withSum(kToplam),
        GridColumn::amount(QStringLiteral("BORC"), QStringLiteral("Çıkış"), 95).withSum(kToplam),
        GridColumn::text(QStringLiteral("DOVIZ"), QStringLiteral("Hesap"), 50).centred(),
        GridColumn::date(QStringLiteral("VADESI"), QStringLiteral("Vadesi"), 75).centred(),
        GridColumn::text(QStringLiteral("KULLANICIID"), QStringLiteral("Kullanıcı Adı"), 110)
            .withLookup(&dm->QryKullaniciList, QStringLiteral("KULLANICIADI")),
        GridColumn::text(QStringLiteral("BANKAADI"), QStringLiteral("Banka Adı"), 140).hide(),
        GridColumn::text(QStringLiteral("HRKKOD"), QStringLiteral("Hareket Kodu"), 120).hide(),
        GridColumn::date(QStringLiteral("TARIH"), QStringLiteral("Tarih")).centred().hide(),
        GridColumn::time(QStringLiteral("SAAT"), QStringLiteral("Saat")).centred().hide(),
        GridColumn::text(QStringLiteral("ISLEMAYI"), QStringLiteral("İşlem Ayı"), 70).hide(),
        GridColumn::text(QStringLiteral("GCKOD"), QStringLiteral("G/C"), 50).hide(),
        GridColumn::number(QStringLiteral("KESORAN"), QStringLiteral("% Kesinti Oranı"), kAmount, 70).hide(),
        GridColumn::amount(QStringLiteral("KESTUTAR"), QStringLiteral("Kesinti Tutar"), 90).hide(),
        GridColumn::text(QStringLiteral("EVRAKNO"), QStringLiteral("Evrak No"), 80).hide(),
        GridColumn::text(QStringLiteral("ILGILINOT"), QStringLiteral("İlgili Not"), 150).hide(),
    });
    if (QFileInfo::exists(ayarDosyasi()))
        cxGrid1->restoreLayout(ayarDosyasi());
    // no rows until asked for
    dm->QryHesapHareket.close();
    // The query was closed just above, so the grid starts empty even if rows had been left in the
    // shared query.
    cxGrid1->setModel(&dm->QryHesapHareket);
    cxGrid1->setRowHeight(25);
    liste::hareketGridi(cxGrid1);

    liste::hareketDuzeni(this, UstKomut, nullptr, cxGrid1);

    popupGrid = liste::yeniMenu(this, "popupGrid");
    liste::menuDoldur(popupGrid, {barYenile, nullptr, barYazdir, barExcel, nullptr, barBaslamaTarih, barBitisTarihi,
                                  nullptr, barKapat});
    liste::baglamMenusu(cxGrid1, popupGrid);

    liste::listeKomutlariniBagla(this);
    for (auto [a, alan] : {std::pair{barBaslamaTarih, barBasTarih}, std::pair{barBitisTarihi, barBitisTarih}}) {
        // A structured binding cannot be captured by a lambda before C++20, hence the plain
        // pointer copy.
        DateEdit *d = alan;
        // The row's date goes into the field under the guard, then the range is loaded directly.
        // So a start date taken from a row leaves the end date alone: with 05.03 to 31.03 set, a
        // row of 12.03 gives 12.03 to 31.03, without baslamaDegisti running.
        liste::satirTarihi(a, cxGrid1, [this, d](const QDate &t) {
            ++m_toplu;
            d->setValue(t);
            --m_toplu;
            barBitisTarihChange();
        });
    }
    onDateChosen(barBasTarih, this, [this] {
        if (m_toplu == 0)
            baslamaDegisti();
    });
    // Changes made by code are ignored here; the code that made them loads the list itself where
    // needed.
    onDateChosen(barBitisTarih, this, [this] {
        if (m_toplu == 0)
            barBitisTarihChange();
    });

    m_keys = new FunctionKeys(this);
    liste::listeTuslari(m_keys, this);
    // Esc in a find box holding a text empties it; otherwise it closes the list
    liste::escTusu(m_keys, cxGrid1, this);
    resize(1139, 600);
}

QString TfrmSiraliHesapHarList::ayarDosyasi() const { return GridAyarYolu + QStringLiteral("HesapHarSirali.ini"); }

// The first show prepares the find box but loads nothing. The restored layout may already have the
// panel open, and toggling it then would hide it, so in that case the box is just given the focus.
void TfrmSiraliHesapHarList::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (!m_ilkGosterim)
        return;
    m_ilkGosterim = false;
    // the find box ready for typing
    if (!cxGrid1->isFindPanelVisible())
        cxGrid1->toggleFindPanel();
    else if (QLineEdit *bul = cxGrid1->findEdit())
        bul->setFocus();
}

void TfrmSiraliHesapHarList::closeEvent(QCloseEvent *e)
{
    cxGrid1->saveLayout(ayarDosyasi());
    // The grid lets go of the query before it is closed.
    cxGrid1->setModel(nullptr);
    // The pointer is tested instead of calling create(), so that closing the window late, with the
    // data module already gone, does not ask for a new one.
    if (frmDmDac)
        frmDmDac->QryHesapHareket.close();
    QWidget::closeEvent(e);
}

// aralik says whether the two date fields limit the list. It is needed because barYenileClick
// loads all dates while the fields may still hold a range. Without a connection the rows stay as
// they are.
void TfrmSiraliHesapHarList::listeyiAc(bool aralik)
{
    TfrmDmDac *dm = TfrmDmDac::create();
    if (!dm->bagli())
        return;
    // the users' names of the user column
    if (!dm->QryKullaniciList.isOpen())
        kullaniciListesiniAc();
    hareketListesiniAc(dm->QryHesapHareket, aralik, barBasTarih->value(), barBitisTarih->value(), kBaslik);
}

void TfrmSiraliHesapHarList::barYenileClick()
{
    cxGrid1->clearFilterAndSort();
    listeyiAc(false);
    // Emptying the fields is part of the refresh, not a choice by the user, so their handlers are
    // kept out.
    ++m_toplu;
    barBasTarih->clear();
    barBitisTarih->clear();
    --m_toplu;
}

void TfrmSiraliHesapHarList::baslamaDegisti()
{
    const QDate bas = barBasTarih->value();
    if (bas.isValid()) {
        // Without the guard, setting the end date could load the range from its handler and then a
        // second time from the last line.
        ++m_toplu;
        // to the end of the start date's month
        barBitisTarih->setValue(liste::ayinSonGunu(bas));
        --m_toplu;
    }
    barBitisTarihChange();
}

void TfrmSiraliHesapHarList::barBitisTarihChange()
{
    if (barBasTarih->value().isValid() && barBitisTarih->value().isValid())
        listeyiAc(true);
}

void TfrmSiraliHesapHarList::barKayitBulClick() { cxGrid1->toggleFindPanel(); }

bool TfrmSiraliHesapHarList::barExcelClick() { return cxGrid1->exportWithDialog(this); }

bool TfrmSiraliHesapHarList::barYazdirClick()
{
    RaporIstegi istek;
    // The report takes the same query as the grid, so it covers the range loaded last.
    istek.veriler.insert(QStringLiteral("dbSiraliHesapHar"), &TfrmDmDac::create()->QryHesapHareket);
    return raporOnizle(QStringLiteral("rpSiraliHesapHar"), istek, this);
}

} // namespace kv
