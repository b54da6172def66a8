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
#include "data/KodDegerleri.h"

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
    /// Per-currency totals of one account (QryCariBAB, QryKasaBAB,
    /// QryHesapBAB): only the currencies other than :DV.
    bool digerDovizler = false;

    /// The defaults with `yonetici` taken from the signed-in user.
    static SorguSecimi oturum();
};

/// The statement of a named query in the chosen variant; empty for a query
/// whose statement only its window knows. Options that do not apply to the
/// query are ignored.
QString dmSorguSql(const QString &queryName, const SorguSecimi &secim = SorguSecimi());

/// How the rows of a movement query are completed after the fetch. The
/// statements fetch their stored columns only; the values they show are
/// built here, in one pass over the rows.
struct SatirKurali
{
    /// Code columns replaced by their display texts (a code the decoding
    /// does not list becomes empty, as a CASE without ELSE gives NULL).
    QVector<QPair<QString, Cozum>> cozumler;
    /// ISLEMTARIHSAAT from TARIH and SAAT: their date and time, the date
    /// alone (a QDate) when the row has no time, empty without a date.
    bool tarihSaat = true;
    enum class Bakiye {
        Yok,
        /// A window's statement: `once` is the balance of the rows above the
        /// row (0 on the first), `sonra` the balance after it, over the rows
        /// fetched in their TARIH, ID order.
        Yuruyen,
        /// A printed statement: `once` is the balance after the row over the
        /// whole account in its currency (one more read of the account's
        /// amounts), `sonra` its state word.
        HesapSonrasi
    };
    Bakiye bakiye = Bakiye::Yok;
    QString once, sonra;
    /// Client: debit minus credit; box and account: money in minus out.
    BakiyeTuru tur = BakiyeTuru::Cari;

    bool bos() const;
};

/// The rule of a named query: the three statements (QryCariEkstre,
/// QryKasaEkstre, QryHesapEkstre), the print detail (QryCariListeDetay) and
/// the movement lists (ISLEMTARIHSAAT only); an empty rule for the others.
SatirKurali satirKurali(const QString &queryName);

/// Completes rows fetched with a statement of dmSorguSql(): decodes, adds
/// ISLEMTARIHSAAT and the balances. A window that runs such a statement
/// through fb::Query instead of the named query calls this on its rows, e.g.
///     satirlariKur(satirKurali("QryKasaEkstre"), fields, rows, &tr);
/// tr reads the whole account for HesapSonrasi (without it those balances
/// stay 0); toplam, when given, gets the rows' sums. Columns missing from the
/// select list are passed by.
/// The amounts of the rows, added up in their order (BORC and ALACAK, empty as 0).
struct SatirToplami
{
    double borc = 0, alacak = 0;
};
void satirlariKur(const SatirKurali &kural, QStringList &fields, QVector<QVariantList> &rows,
                  fb::Transaction *tr = nullptr, SatirToplami *toplam = nullptr);

/// The refresh of a statement window whose statement holds every row of its
/// currency (an administrator's, without a date range): `ekstre`
/// (QryCariEkstre, QryKasaEkstre, QryHesapEkstre) is opened on the account
/// and `doviz`, and `toplamlar` (QryCariBAB, QryKasaBAB, QryHesapBAB) gets
/// the totals per currency: the same rows and figures the two queries give.
/// A statement of `uzunEkstre` rows or more sums its own currency from the
/// rows just read, and the totals of the other currencies are read apart
/// from them, so that those rows are read once. Both queries keep the
/// statement that gives their rows again, so a later refresh of either reads
/// the same. Throws fb::Error.
void ekstreVeToplamlariOku(DataQuery &ekstre, DataQuery &toplamlar, const QVariant &hesap, const QString &doviz,
                           int uzunEkstre = 1000);

/// What a named query computes after its fetch: satirlariKur() by its rule,
/// and the state word DURUM of the per-currency totals. Empty for every
/// other query. tr is the transaction the query reads through.
DataQuery::PostProcessor dmSonIslem(const QString &queryName, fb::Transaction *tr = nullptr);

/// Points the shared cash box and bank account lookups (QryKasaLookup,
/// QryHesapLookup) at the boxes and accounts the signed-in user may see:
/// every one for "Yönetici", else those assigned to nobody or to
/// AktifKullaniciID. The choice becomes the lookups' own statement, so every
/// later reopening keeps it; a lookup that is open is reopened (fb::Error
/// when that fails). The login and the database switch call it once the user
/// is known. Does nothing without a data module.
void kutuSecimleriniUygula();


} // namespace kv
