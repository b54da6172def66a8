// The prints of the collection and payment vouchers: the stored rows (never
// what is typed but not saved) and, on the collection receipt, the client's
// balance per currency.

#include "cash/uKasaFisFormu.h"

#include "data/uDmDac.h"
#include "platform/LookupCombo.h"
#include "platform/Messages.h"

namespace kv {

void kasaFisiYazdir(TfrmKasaFis *form)
{
    TfrmDmDac *dm = TfrmDmDac::create();
    try {
        dm->QryKasaHarBul.bind(QStringLiteral("KHID"), form->kayitIdSayi());
        dm->QryKasaHarBul.open();
        if (form->tur() == FisTuru::Tahsilat) {
            dm->QryCariTekBakiye.bind(QStringLiteral("CID"), form->txtUnvanSirket->keyValue().toLongLong());
            dm->QryCariTekBakiye.open();
        }
    } catch (const fb::Error &e) {
        msg::show(e.message(), QStringLiteral("Yazdır"), msg::Icon::Error, msg::Buttons::Ok, msg::Answer::Ok, form);
        return;
    }
    // The receipt and the movement print load their layouts through the
    // report helpers, which are not part of this program yet.
    msg::show(QStringLiteral("Fiş yazdırma bu sürümde henüz kullanılamıyor."), QStringLiteral("Yazdır"),
              msg::Icon::Information, msg::Buttons::Ok, msg::Answer::Ok, form);
}

} // namespace kv
