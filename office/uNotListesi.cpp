/*
 * Describes the note list to its base class OfisListesi, which receives the names of the queries,
 * the entry form and the settings file. The constructor then defines the grid columns and passes
 * two sets of buttons to kur. The description comes from a free function because the base
 * constructor needs it before this object's own constructor body runs.
 */
#include "office/uNotListesi.h"
#include "data/PencereAdlari.h"

#include "clients/uCariListe.h"
#include "platform/grid/Grid.h"

#include <QAction>

namespace kv {

namespace {
OfisListesi::Tanim tanimBilgisi()
{
    OfisListesi::Tanim t;
    t.ad = pencere::TfrmNotListesi;
    t.baslik = QStringLiteral("Not Listesi");
    t.sorgu = QStringLiteral("QryNotlar");
    // The note window loads its record with this same query and parameter NID, so a rename has to
    // reach both places.
    t.bulSorgusu = QStringLiteral("QryNotBul");
    t.bulParametre = QStringLiteral("NID");
    t.form = pencere::TfrmNotTanim;
    t.ayarDosyasi = QStringLiteral("NotTakip.ini");
    return t;
}
} // namespace

TfrmNotListesi::TfrmNotListesi(QWidget *parent) : OfisListesi(tanimBilgisi(), parent)
{
    // TALEPNOTU and SONUCNOTU start hidden but stay searchable, so a row can match on text that is
    // not on screen.
    grid->setObjectName(QStringLiteral("grNotlar"));
    // the find panel searches the title and the three note texts
    grid->setColumns({
        GridColumn::date(QStringLiteral("TARIH"), QStringLiteral("Tarih"), 85).centred().noSearch(),
        GridColumn::text(QStringLiteral("NOTTURU"), QStringLiteral("Not Türü"), 120).noSearch(),
        GridColumn::text(QStringLiteral("NOTBASLIGI"), QStringLiteral("Not Başlığı"), 260),
        GridColumn::text(QStringLiteral("BASNOTU"), QStringLiteral("Not 1"), 300),
        GridColumn::text(QStringLiteral("TALEPNOTU"), QStringLiteral("Not 2"), 300).hide(),
        GridColumn::text(QStringLiteral("SONUCNOTU"), QStringLiteral("Sonuç Notu"), 300).hide(),
        GridColumn::date(QStringLiteral("NOTSURESI"), QStringLiteral("Süre"), 85).centred().noSearch(),
        GridColumn::text(QStringLiteral("TELEFON1"), QStringLiteral("Telefon 1"), 120)
            .withDisplay(telefonMaskesi)
            .hide()
            .noSearch(),
        GridColumn::text(QStringLiteral("TELEFON2"), QStringLiteral("Telefon 2"), 120).hide().noSearch(),
        GridColumn::text(QStringLiteral("NOTDURUM"), QStringLiteral("Durum"), 80).noSearch(),
        GridColumn::filler().noFocus().noSort().noFilter().noSearch(),
    });
    grid->setIncrementalSearchColumn(QStringLiteral("NOTBASLIGI"));
    // The second set is the first without barKayitBul.
    kur({barYeni, barDuzenle, barSil, nullptr, barYenile, barKayitBul, nullptr, barExcel, nullptr, barKapat},
        {barYeni, barDuzenle, barSil, nullptr, barYenile, nullptr, barExcel, nullptr, barKapat});
}

} // namespace kv
