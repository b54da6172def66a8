// The print detail of the client statements: rebuilt for each client the
// print master moves to, from the settings the print started with rather
// than from the statement window's controls.
//
// The balance after each printed row covers the whole account (rows before
// the range, office-internal names and, in a debts-only print, the credits
// included); the data module sums it in one pass over the account after the
// fetch (a correlated sub-select per row is quadratic: a minute for 5,000).

#include "data/uRaporlar.h"

#include "data/KodDegerleri.h"
#include "data/uDmDac.h"
#include "data/uDmDacSql.h"

namespace kv {

namespace {

SorguSecimi secim(const EkstreBaskiAyari &a)
{
    SorguSecimi s;
    s.yonetici = a.kullaniciTuru.trimmed() == kullaniciTuru::yonetici();
    s.tarihAraligi = a.aralikVar();
    s.sadeceBorclar = a.sadeceBorclar;
    return s;
}

void bagla(DataQuery &q, qint64 cariId, const EkstreBaskiAyari &a)
{
    q.clearBindings();
    q.bind(QStringLiteral("CID"), cariId).bind(QStringLiteral("ID"), cariId).bind(QStringLiteral("DV"), a.doviz);
    if (a.aralikVar())
        q.bind(QStringLiteral("Tarih1"), a.baslama).bind(QStringLiteral("Tarih2"), a.bitis);
}

} // namespace

void ekstreDetayiniKur(const EkstreBaskiAyari &ayar, qint64 cariId)
{
    if (!frmDmDac)
        return;
    const SorguSecimi s = secim(ayar);

    // the detail's balances (after each row, over the whole account) are
    // summed after the fetch; the brought-forward totals are the rows before
    // the range (none without one)
    for (DataQuery *q : {&frmDmDac->QryCariListeDetay, &frmDmDac->QryCariListeDToplam, &frmDmDac->QryCariEkstreAyTop}) {
        q->close();
        q->setSql(dmSorguSql(q->name(), s));
        bagla(*q, cariId, ayar);
        q->open();
    }
}

} // namespace kv
