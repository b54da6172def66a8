// The prints of the collection and payment vouchers: the stored rows (never
// what is typed but not saved) and, on the collection receipt, the client's
// balance per currency, through the main window's report objects.

#include "cash/uKasaFisFormu.h"

#include "data/uDmDac.h"
#include "data/uRaporlar.h"
#include "platform/LookupCombo.h"
#include "platform/Messages.h"

namespace kv {

void kasaFisiYazdir(TfrmKasaFis *form)
{
    TfrmDmDac *dm = TfrmDmDac::create();
    const bool tahsilat = form->tur() == FisTuru::Tahsilat;
    try {
        dm->QryKasaHarBul.bind(QStringLiteral("KHID"), form->kayitIdSayi());
        dm->QryKasaHarBul.open();
        if (tahsilat) {
            dm->QryCariTekBakiye.bind(QStringLiteral("CID"), form->txtUnvanSirket->keyValue().toLongLong());
            dm->QryCariTekBakiye.open();
        }
        // the office's record heads the print
        if (!dm->QrySirAdresBil.isOpen())
            dm->QrySirAdresBil.open();
    } catch (const fb::Error &e) {
        msg::show(e.message(), QStringLiteral("Yazdır"), msg::Icon::Error, msg::Buttons::Ok, msg::Answer::Ok, form);
        return;
    }
    RaporIstegi istek;
    istek.veriler.insert(QStringLiteral("dbKasaKayitYaz"), &dm->QryKasaHarBul);
    istek.veriler.insert(QStringLiteral("dbSirAdresBil"), &dm->QrySirAdresBil);
    if (tahsilat) {
        istek.veriler.insert(QStringLiteral("dbCariTekBakiye"), &dm->QryCariTekBakiye);
        raporOnizle(QStringLiteral("rpTahsilatMakbuzu"), istek, form);
        return;
    }
    istek.metinler.insert(QStringLiteral("KasaBilgisi"), form->txtKasaBilgisi->text());
    raporOnizle(QStringLiteral("rpKasaHarYaz"), istek, form);
}

} // namespace kv
