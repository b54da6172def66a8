/*
 * Supplies what sets the combined cash and bank movement list apart and leaves the rest to
 * KasaHareketListesi: the column set, the query, the layout file, the report names and the
 * captions are passed to the base constructor. A refresh goes through the base's ac with the
 * answer of aralikVar, while a changed date only adjusts the range.
 */
#include "cash/uKasaHspHrkt.h"

#include "data/PencereAdlari.h"
#include "data/uDmDac.h"
#include "platform/grid/Grid.h"

namespace kv {

namespace {

QVector<GridColumn> kolonlar()
{
    // Shared by the footer sums of BORC and ALACAK, so both totals are shown in the same format.
    const QString toplam = QStringLiteral("#,#.00");
    // The rows hold only the user's ID. The grid looks up KULLANICIADI in this list, which belongs
    // to the shared data module and must stay available as long as the grid uses it.
    const QAbstractItemModel *kullanicilar = &TfrmDmDac::create()->QryKullaniciList;
    // the find panel searches the code, name, client, operation, document
    // number, description and note
    return {
        GridColumn::text(QStringLiteral("HRKKOD"), QStringLiteral("Hareket Kod"), 120).hide(),
        GridColumn::text(QStringLiteral("KASAADI"), QStringLiteral("Kasa Adı / Banka Hesap"), 170),
        GridColumn::text(QStringLiteral("UNVANSIRKET"), QStringLiteral("Ünvan / Şirket"), 200),
        GridColumn::date(QStringLiteral("TARIH"), QStringLiteral("Tarih")).centred().hide().noSearch(),
        GridColumn::time(QStringLiteral("SAAT"), QStringLiteral("Saat")).hide().noSearch(),
        GridColumn::dateTime(QStringLiteral("ISLEMTARIHSAAT"), QStringLiteral("Tarih /Saat"), 135)
            .withFormat(QStringLiteral("dd.MM.yyyy HH:mm"))
            .centred()
            .noSearch(),
        GridColumn::text(QStringLiteral("ISLEMAYI"), QStringLiteral("İşlem Ayı"), 70).centred().noSearch(),
        GridColumn::text(QStringLiteral("ISLEMTIPI"), QStringLiteral("İşlem Tipi"), 110).noSearch(),
        GridColumn::text(QStringLiteral("ISLEMADI"), QStringLiteral("İşlem Adı"), 140),
        GridColumn::text(QStringLiteral("EVRAKNO"), QStringLiteral("Evrak No"), 80).hide(),
        GridColumn::text(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), 215),
        GridColumn::amount(QStringLiteral("BORC"), QStringLiteral("Çıkış"), 95).withSum(toplam).noSearch(),
        GridColumn::amount(QStringLiteral("ALACAK"), QStringLiteral("Giriş"), 95).withSum(toplam).noSearch(),
        GridColumn::text(QStringLiteral("DOVIZ"), QStringLiteral("Hesap"), 50).centred().noSearch(),
        GridColumn::date(QStringLiteral("VADESI"), QStringLiteral("Vadesi"), 75).hide().noSearch(),
        GridColumn::text(QStringLiteral("VADEDRM"), QStringLiteral("Vade Durumu"), 70).hide().noSearch(),
        GridColumn::text(QStringLiteral("ILGILINOT"), QStringLiteral("İlgili Not"), 150).hide(),
        GridColumn::text(QStringLiteral("KULLANICIID"), QStringLiteral("Kullanıcı Adı"), 110)
            .withLookup(kullanicilar, QStringLiteral("KULLANICIADI"))
            .noSearch(),
        GridColumn::filler(),
    };
}

} // namespace

// The key field is set in the body because cxGrid1 exists only after the base constructor has run.
// With ID as the key, a cash row 12 and a bank row 12 could not be told apart.
TfrmKasaHspHrkt::TfrmKasaHspHrkt(QWidget *parent)
    : KasaHareketListesi({pencere::TfrmKasaHspHrkt, QStringLiteral("Kasa - Hesap Hareket"),
                          &TfrmDmDac::create()->QryKasaHesapHrkt, kolonlar(), QStringLiteral("KasaHspHrkt.ini"),
                          QStringLiteral("rpKasaHspHrkt"), QStringLiteral("dbKasaHspHrkt"),
                          QStringLiteral("Başlama Tarihi"), QStringLiteral("Bitiş Tarihi"), false},
                         parent)
{
    // cash and bank rows may share an ID; their codes differ
    cxGrid1->setKeyField(QStringLiteral("HRKKOD"));
}

void TfrmKasaHspHrkt::barYenileClick()
{
    // The old filter and sort are removed first, so that the new rows are all visible. aralikVar
    // then tells ac whether the date range applies.
    cxGrid1->clearFilterAndSort();
    ac(aralikVar());
}

void TfrmKasaHspHrkt::tarihDegisti(bool baslama, bool kullanici)
{
    // Both flags are passed on unchanged, so the base can tell which field changed and whether the
    // user did it. No reload belongs here, since the rows are rebuilt only by barYenileClick.
    ayinSonunaKadar(baslama, kullanici);
}

} // namespace kv
