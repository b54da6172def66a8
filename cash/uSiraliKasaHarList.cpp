/*
 * Shows cash movements in a date-ranged list. Most of the work is done by KasaHareketListesi,
 * which gets the query, the columns and the captions from the constructor here. The two overrides
 * decide what is loaded: the refresh button reloads without a range and empties the dates, while a
 * date change reloads by range once both dates are set.
 */
#include "cash/uSiraliKasaHarList.h"

#include "cash/KasaListeParcalari.h"
#include "data/PencereAdlari.h"
#include "data/uDmDac.h"
#include "platform/Edits.h"
#include "platform/grid/Grid.h"

namespace kv {

namespace {

// Incoming money is the ALACAK field and outgoing money is BORC, whatever the captions say.
// HRKKOD, EVRAKNO and ILGILINOT are hidden yet lack noSearch(), so a find can match text the user
// does not see.
QVector<GridColumn> kolonlar()
{
    const QString toplam = QStringLiteral("#,#.00");
    const QAbstractItemModel *kullanicilar = &TfrmDmDac::create()->QryKullaniciList;
    // the find panel searches the names, box, code, operation, description,
    // document number and note
    return {
        GridColumn::text(QStringLiteral("UNVANSIRKET"), QStringLiteral("Ünvan / Şirket"), 200),
        GridColumn::text(QStringLiteral("KASAADI"), QStringLiteral("Kasa Adı"), 120),
        GridColumn::text(QStringLiteral("HRKKOD"), QStringLiteral("Hareket Kod"), 120).hide(),
        GridColumn::text(QStringLiteral("ISLEMTIPI"), QStringLiteral("İşlem Tipi"), 110).centred().noSearch(),
        GridColumn::text(QStringLiteral("ISLEMADI"), QStringLiteral("İşlem Adı"), 140),
        GridColumn::date(QStringLiteral("TARIH"), QStringLiteral("Tarih")).hide().noSearch(),
        GridColumn::time(QStringLiteral("SAAT"), QStringLiteral("Saat")).hide().noSearch(),
        GridColumn::dateTime(QStringLiteral("ISLEMTARIHSAAT"), QStringLiteral("Tarih /Saat"), 135)
            .withFormat(QStringLiteral("dd.MM.yyyy HH:mm"))
            .centred()
            .noSearch(),
        GridColumn::text(QStringLiteral("ISLEMAYI"), QStringLiteral("İşlem Ayı"), 70).hide().noSearch(),
        GridColumn::text(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), 215),
        GridColumn::amount(QStringLiteral("ALACAK"), QStringLiteral("Giriş"), 95).withSum(toplam).noSearch(),
        GridColumn::amount(QStringLiteral("BORC"), QStringLiteral("Çıkış"), 95).withSum(toplam).noSearch(),
        GridColumn::text(QStringLiteral("DOVIZ"), QStringLiteral("Hesap"), 50).centred().noSearch(),
        GridColumn::text(QStringLiteral("EVRAKNO"), QStringLiteral("Evrak No"), 80).hide(),
        GridColumn::date(QStringLiteral("VADESI"), QStringLiteral("Vadesi"), 75).hide().noSearch(),
        GridColumn::text(QStringLiteral("GCKOD"), QStringLiteral("G/C"), 50).hide().noSearch(),
        GridColumn::text(QStringLiteral("ILGILINOT"), QStringLiteral("İlgili Not"), 150).hide(),
        GridColumn::text(QStringLiteral("KULLANICIID"), QStringLiteral("Kullanıcı Adı"), 110)
            .withLookup(kullanicilar, QStringLiteral("KULLANICIADI"))
            .noSearch(),
        GridColumn::filler(),
    };
}

} // namespace

// The settings are filled by position and many are plain texts, so two swapped neighbours would
// still compile. kolonlar() runs before the base exists and must not need the window.
TfrmSiraliKasaHarList::TfrmSiraliKasaHarList(QWidget *parent)
    : KasaHareketListesi({pencere::TfrmSiraliKasaHarList, QStringLiteral("Kasa Hareket Listesi"),
                          &TfrmDmDac::create()->QryKasaHareket, kolonlar(), QStringLiteral("KasaHarSirali.ini"),
                          QStringLiteral("rpSiraliKasaHar"), QStringLiteral("dbSiraliKasaHar"),
                          QStringLiteral("Başlama Tarihi"), QStringLiteral("Bitiş Tarihi"), true},
                         parent)
{
}

void TfrmSiraliKasaHarList::barYenileClick()
{
    // every movement the user may see, whatever range was chosen before
    cxGrid1->clearFilterAndSort();
    ac(false);
    // Emptied so that the fields do not show a range the rows no longer follow.
    tarihKoy(txtBaslamaTarihi, QDate());
    tarihKoy(txtBitisTarihi, QDate());
}

void TfrmSiraliKasaHarList::tarihDegisti(bool baslama, bool kullanici)
{
    // Runs before the range test, so that aralikVar() judges the dates as this call leaves them.
    ayinSonunaKadar(baslama, kullanici);
    // with either date empty the rows stay as they are
    if (aralikVar())
        ac(true);
}

} // namespace kv
