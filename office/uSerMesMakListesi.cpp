/*
 * Builds the receipt list window on the shared OfisListesi base. The base constructor gets a
 * description naming the queries, the receipt form and the settings file. The constructor body
 * then adds three print actions, sets up the grid columns and hands the finished action lists to
 * kur. Printing takes two paths: the whole list goes through raporOnizle with the list query,
 * while a single receipt goes through makbuzYazdir with the focused row's ID.
 */
#include "office/uSerMesMakListesi.h"
#include "data/PencereAdlari.h"

#include "data/uDmDac.h"
#include "data/uRaporlar.h"
#include "office/uSerMesMak.h"
#include "platform/grid/Grid.h"

#include <QAction>

namespace kv {

namespace {
// A free function, because its result is needed in the base class initializer, before the members
// of the derived class exist.
OfisListesi::Tanim tanimBilgisi()
{
    OfisListesi::Tanim t;
    t.ad = pencere::TfrmSerMesMakListesi;
    t.baslik = QStringLiteral("Makbuz Listesi");
    t.sorgu = QStringLiteral("QrySerMesMakbuz");
    t.bulSorgusu = QStringLiteral("QrySerMesMakbuzBul");
    t.bulParametre = QStringLiteral("MID");
    t.form = pencere::TfrmSerMesMak;
    t.ayarDosyasi = QStringLiteral("SerbestMesMak.ini");
    return t;
}

// The sections are positive;negative, and the negative one writes its own minus: 1234.5 shows as
// "1.234,50 ₺" and -5 as "-5,00 ₺".
const QString kTl = QStringLiteral(",0.00 ₺;-,0.00 ₺");
// The percent sign is plain text here and scales nothing: a stored 20 shows as "20,00 %".
const QString kYuzde = QStringLiteral(",0.00 %;-,0.00 %");
} // namespace

TfrmSerMesMakListesi::TfrmSerMesMakListesi(QWidget *parent) : OfisListesi(tanimBilgisi(), parent)
{
    barListeYazdir = eylem(QStringLiteral("Listeyi Yazdır"), "barListeYazdir");
    dxBarLargeButton1 = eylem(QStringLiteral("Kaydı Yaz"), "dxBarLargeButton1");
    dxBarLargeButton2 = eylem(QStringLiteral("Resmi Fiş Yaz"), "dxBarLargeButton2");
    connect(barListeYazdir, &QAction::triggered, this, [this] { barListeYazdirClick(); });
    // The flag picks the layout: false for the plain receipt, true for the official one.
    connect(dxBarLargeButton1, &QAction::triggered, this, [this] { kaydiYaz(false); });
    connect(dxBarLargeButton2, &QAction::triggered, this, [this] { kaydiYaz(true); });
    tus(Qt::Key_F8, barListeYazdir);

    grid->setObjectName(QStringLiteral("grMakbuz"));
    grid->setColumns({
        GridColumn::text(QStringLiteral("MKOD"), QStringLiteral("Makbuz Kodu"), 130).hide(),
        GridColumn::date(QStringLiteral("TARIH"), QStringLiteral("Tarih"), 85).centred(),
        GridColumn::time(QStringLiteral("SAAT"), QStringLiteral("Saat"), 55).hide(),
        GridColumn::text(QStringLiteral("ISLEMAYI"), QStringLiteral("İşlem Ayı"), 80),
        GridColumn::text(QStringLiteral("MAKBUZNO"), QStringLiteral("Makbuz No"), 100),
        GridColumn::number(QStringLiteral("BRUTUCRET"), QStringLiteral("Brüt Ücret"), kTl, 110),
        GridColumn::number(QStringLiteral("KDVORANI"), QStringLiteral("Kdv Oranı"), kYuzde, 80).hide(),
        GridColumn::number(QStringLiteral("KDVTUTAR"), QStringLiteral("Kdv Tutar"), kTl, 100),
        GridColumn::number(QStringLiteral("TOPLAMUCRET"), QStringLiteral("Toplam Ücret"), kTl, 110),
        GridColumn::number(QStringLiteral("STOPAJORANI"), QStringLiteral("Stopaj Oranı"), kYuzde, 90),
        GridColumn::number(QStringLiteral("STOPAJTUTAR"), QStringLiteral("Stopaj Tutar"), kTl, 100),
        GridColumn::number(QStringLiteral("KESINTIYEKUN"), QStringLiteral("Kesinti Yekün"), kTl, 100),
        GridColumn::number(QStringLiteral("NETUCRET"), QStringLiteral("Net Ücret"), kTl, 110),
        GridColumn::text(QStringLiteral("YAZIYLANETUCRET"), QStringLiteral("Yazıyla Ücret"), 250).hide(),
        GridColumn::text(QStringLiteral("ADISOYADI"), QStringLiteral("Adı Soyadı"), 250),
        GridColumn::text(QStringLiteral("ADRES"), QStringLiteral("Adres"), 250).hide(),
        GridColumn::text(QStringLiteral("VERGIDAIRESI"), QStringLiteral("Vergi Dairesi"), 120).hide(),
        GridColumn::text(QStringLiteral("VNOHESNOTC"), QStringLiteral("V. No / T.C. No"), 120).hide(),
        GridColumn::text(QStringLiteral("ILGILINOT"), QStringLiteral("İlgili Not"), 250).hide(),
    });
    grid->setNavigatorVisible(true);
    grid->setRowHeight(25);
    grid->setHeaderHeight(25);
    // The lists take the action pointers by value, so the three actions made above must exist by
    // now. The second list is the first without barKayitBul.
    kur({barYeni, barDuzenle, barSil, nullptr, barYenile, barKayitBul, nullptr, barListeYazdir, dxBarLargeButton1,
         dxBarLargeButton2, barExcel, nullptr, barKapat},
        {barYeni, barDuzenle, barSil, nullptr, barYenile, nullptr, barListeYazdir, dxBarLargeButton1,
         dxBarLargeButton2, barExcel, nullptr, barKapat});
}

bool TfrmSerMesMakListesi::barListeYazdirClick()
{
    RaporIstegi istek;
    // The report gets the address of the data module's own query, not a copy of its rows.
    istek.veriler.insert(QStringLiteral("dbMakbuzListe"), &TfrmDmDac::create()->QrySerMesMakbuz);
    return raporOnizle(QStringLiteral("rpMakbuzListe"), istek, this);
}

// The ID is read at the moment of the click, so moving the focus in the grid changes which receipt
// is printed.
bool TfrmSerMesMakListesi::kaydiYaz(bool resmi) { return makbuzYazdir(odakId(), resmi, this); }

} // namespace kv
