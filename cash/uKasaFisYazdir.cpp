// The prints of the cash vouchers: the stored rows (never what is typed but
// not saved) and, on the collection receipt, the client's balance per
// currency, through the main window's report objects.

#include "cash/uKasaFisFormu.h"
#include "cash/uKasaHarFisFormu.h"

#include "data/uDmDac.h"
#include "data/uRaporlar.h"
#include "platform/LookupCombo.h"
#include "platform/Messages.h"

namespace kv {

// Serves both the payment voucher's print and TfrmKasaHarFis::btnYazdirClick. The row is queried
// again by its ID for each print, so edits not yet saved do not reach the paper; only kasaAdi is
// taken from the window.
void kasaHareketiYazdir(qint64 kasaHarId, const QString &kasaAdi, QWidget *parent)
{
    TfrmDmDac *dm = TfrmDmDac::create();
    try {
        dm->QryKasaHarBul.bind(QStringLiteral("KHID"), kasaHarId);
        dm->QryKasaHarBul.open();
        // This query takes no parameter, so a result that is already open is used as it is. The
        // movement query depends on KHID and is bound and opened each time.
        if (!dm->QrySirAdresBil.isOpen())
            dm->QrySirAdresBil.open();
    } catch (const fb::Error &e) {
        // Leaving here keeps a failed query from opening a report with part of its data.
        msg::show(e.message(), QStringLiteral("Yazdır"), msg::Icon::Error, msg::Buttons::Ok, msg::Answer::Ok, parent);
        return;
    }
    RaporIstegi istek;
    // The request carries the addresses of the data module's queries, not copies of their rows.
    istek.veriler.insert(QStringLiteral("dbKasaKayitYaz"), &dm->QryKasaHarBul);
    istek.veriler.insert(QStringLiteral("dbSirAdresBil"), &dm->QrySirAdresBil);
    istek.metinler.insert(QStringLiteral("KasaBilgisi"), kasaAdi);
    raporOnizle(QStringLiteral("rpKasaHarYaz"), istek, parent);
}

void TfrmKasaFis::yazdir()
{
    const bool tahsilat = tur() == FisTuru::Tahsilat;
    // Only a collection has the receipt with the client's balance. A payment goes through the
    // print shared with the cash-in and cash-out vouchers and opens no balance query.
    if (!tahsilat) {
        kasaHareketiYazdir(kayitIdSayi(), txtKasaBilgisi->text(), this);
        return;
    }
    TfrmDmDac *dm = TfrmDmDac::create();
    try {
        dm->QryKasaHarBul.bind(QStringLiteral("KHID"), kayitIdSayi());
        dm->QryKasaHarBul.open();
        dm->QryCariTekBakiye.bind(QStringLiteral("CID"), txtUnvanSirket->keyValue().toLongLong());
        dm->QryCariTekBakiye.open();
        // the office's record heads the print
        if (!dm->QrySirAdresBil.isOpen())
            dm->QrySirAdresBil.open();
    } catch (const fb::Error &e) {
        msg::show(e.message(), QStringLiteral("Yazdır"), msg::Icon::Error, msg::Buttons::Ok, msg::Answer::Ok, this);
        return;
    }
    RaporIstegi istek;
    istek.veriler.insert(QStringLiteral("dbKasaKayitYaz"), &dm->QryKasaHarBul);
    istek.veriler.insert(QStringLiteral("dbSirAdresBil"), &dm->QrySirAdresBil);
    istek.veriler.insert(QStringLiteral("dbCariTekBakiye"), &dm->QryCariTekBakiye);
    raporOnizle(QStringLiteral("rpTahsilatMakbuzu"), istek, this);
}

} // namespace kv
