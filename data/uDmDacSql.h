#pragma once
// The statements of the data module's named queries, with the variants the
// windows build (user filters, date ranges, balance date, debts only), the
// columns computed after the fetch, and the helpers that point the shared
// lookups and the print detail at their rows.
//
// A window that rebuilds a query's statement asks dmSorguSql() for it instead
// of writing its own text, so the decodings, the office-name filter, the
// truncation rules and the running balance are the same wherever a figure
// shows. Parameters are always bound by name; the names are listed with each
// variant below.

#include "data/DataQuery.h"

#include <QDate>
#include <QString>

namespace kv {

/// Which variant of a statement to build. The defaults give the data module's
/// own statement (an administrator, no range, every row).
struct SorguSecimi
{
    /// false: the filters of a user who is not "Yönetici": the office-internal
    /// operation names are left out of movement lists and statements (rows
    /// without a name stay), and cash boxes and bank accounts are those
    /// assigned to nobody or to :KID (the user's ID).
    bool yonetici = true;
    /// Both range dates are set: movements with TARIH in :Tarih1..:Tarih2
    /// (both ends included). Statements, movement lists, the balance range
    /// list, the print detail and its brought-forward totals.
    bool tarihAraligi = false;
    /// Box and account lists: totals of the movements dated up to :TRH.
    bool bakiyeTarihi = false;
    /// Print detail: only debits, payments and outgoing transfers.
    bool sadeceBorclar = false;
    /// Balance range list: only movements whose ISLEMADI is one of :IA0 ..
    /// :IA<n-1> (0: every name).
    int islemAdiSayisi = 0;
    /// Balance list: ordered by DOSYANO instead of UNVANSIRKET.
    bool dosyaNoSirasi = false;
    /// Print master: the one active client :CID instead of all active ones.
    bool tekCari = false;

    /// The defaults with `yonetici` taken from the signed-in user.
    static SorguSecimi oturum();
};

/// The statement of a named query in the chosen variant; empty for a query
/// whose statement only its window knows. Options that do not apply to the
/// query are ignored.
QString dmSorguSql(const QString &queryName, const SorguSecimi &secim = SorguSecimi());

/// What a named query computes after its fetch: the running balance of the
/// three statements (BAKIYE / KALAN: the balance of the rows above, 0 on the
/// first row; BAKIYEDRM / KALANDRM: the balance after the row) and the state
/// word DURUM of the per-currency totals. Empty for every other query.
DataQuery::PostProcessor dmSonIslem(const QString &queryName);

/// Points the shared cash box and bank account lookups (QryKasaLookup,
/// QryHesapLookup) at the boxes and accounts the signed-in user may see:
/// every one for "Yönetici", else those assigned to nobody or to
/// AktifKullaniciID. The choice becomes the lookups' own statement, so every
/// later reopening keeps it; a lookup that is open is reopened (fb::Error
/// when that fails). The login and the database switch call it once the user
/// is known. Does nothing without a data module.
void kutuSecimleriniUygula();


} // namespace kv
