// The statements of the data module's named queries, in one place.
//
// Rules kept by every statement here:
// - code values and their display texts come from KodDegerleri (caseSql and
//   the code functions), never typed again;
// - a balance and a total are truncated through NUMERIC (bakiyeSql,
//   toplamSql, truncSql), so binary noise never loses a cent, and one figure
//   follows one rule in every list that shows it;
// - "not one of the office-internal names" keeps rows without a name;
// - a condition on an outer-joined movement table stands in the ON clause, so
//   a box or account without such movements still shows with 0;
// - running balances are computed after the fetch (dmSonIslem), over the rows
//   in TARIH, ID order: Firebird does not evaluate a select list left to
//   right, so a context variable set and read in one row is not reliable.

#include "data/uDmDacSql.h"

#include "data/KodDegerleri.h"
#include "data/uDmDac.h"
#include "data/uGlobals.h"
#include "platform/Money.h"
#include "platform/SearchText.h"

#include <QHash>

#include <functional>
#include <memory>

namespace kv {

namespace {

using Kurucu = std::function<QString(const SorguSecimi &)>;

// Gives a quoted SQL text. A quote inside is doubled, so KDV'si becomes 'KDV''si'; without this
// the text would end at the inner quote and the rest would be parsed as SQL.
QString lit(const QString &s)
{
    QString q = s;
    q.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + q + QLatin1Char('\'');
}

// Two values A and B give ('A', 'B'), ready to stand after IN. The list must hold at least one
// value: an empty one gives (), which SQL does not accept.
QString liste(const QStringList &values)
{
    QStringList l;
    for (const QString &v : values)
        l << lit(v);
    return QLatin1Char('(') + l.join(QStringLiteral(", ")) + QLatin1Char(')');
}

/// " WHERE a AND b", or nothing.
QString nerede(const QStringList &kosullar)
{
    return kosullar.isEmpty() ? QString()
                              : QStringLiteral(" WHERE ") + kosullar.join(QStringLiteral(" AND "));
}

/// Boxes and accounts a non-administrator may see: assigned to nobody or to :KID.
QString kullaniciKutusu(const QString &a)
{
    // One argument fills both %1 marks. The text contains :KID, so whoever opens a statement
    // holding this condition must bind the user's ID under that name.
    return QStringLiteral("((%1.KULLANICIID IS NULL) OR (%1.KULLANICIID = :KID))").arg(a);
}

QString tarihAraligi(const QString &a)
{
    // Both ends belong to the range: 1 March to 31 March includes movements of both days. A row
    // without a date matches no range.
    return QStringLiteral("(%1.TARIH BETWEEN :Tarih1 AND :Tarih2)").arg(a);
}

/// "a.X, a.Y, expr AS Z, ...": the columns of `cols` from alias `a`, any
/// column of `yerine` given by its expression instead. ISLEMTARIHSAAT is
/// left out: dmSonIslem builds it from TARIH and SAAT after the fetch.
QString kolonlar(const QString &a, const QStringList &cols, const QHash<QString, QString> &yerine = {})
{
    // With cols ID and GCKOD and an expression for GCKOD, alias CH gives CH.ID, CASE ... END AS
    // GCKOD. The replaced column keeps its name, so readers find it under the same name whether it
    // was decoded here or after the fetch.
    QStringList out;
    for (const QString &c : cols) {
        if (yerine.contains(c))
            out << yerine.value(c) + QStringLiteral(" AS ") + c;
        else if (c != QLatin1String("ISLEMTARIHSAAT"))
            out << a + QLatin1Char('.') + c;
    }
    return out.join(QStringLiteral(", "));
}

QString as(const QString &expr, const QString &name) { return expr + QStringLiteral(" AS ") + name; }

/// A decoding put together from entries of the existing ones, by code.
struct Parca
{
    Cozum cozum;
    QStringList kodlar;
};

// The parts are flattened into one CASE, so two parts can use the same decoding with codes of
// another between them. There is no ELSE: a code named in no part comes out as null. CG taken from
// Cozum::KasaBul becomes WHEN 'CG' THEN and that decoding's text.
QString birlesikCaseSql(const QString &column, const QVector<Parca> &parcalar)
{
    QString sql = QStringLiteral("CASE ") + column;
    for (const Parca &p : parcalar)
        for (const QString &k : p.kodlar)
            sql += QStringLiteral(" WHEN ") + lit(k) + QStringLiteral(" THEN ") + lit(kodMetni(p.cozum, k));
    return sql + QStringLiteral(" END");
}

// Stands above the column lists that append it: constants at namespace scope are initialised from
// top to bottom within a file, and a list built earlier would append an empty one.
const QStringList kAudit = {QStringLiteral("SAVEUSER"), QStringLiteral("SAVEDATE"), QStringLiteral("EDITUSER"),
                            QStringLiteral("EDITDATE")};

QStringList ad(std::initializer_list<const char *> names)
{
    QStringList l;
    for (const char *n : names)
        l << QLatin1String(n);
    return l;
}

// Table columns, in their stored order.
const QStringList kCariHar = ad({"ID", "CARIID", "DNMID", "HRKKOD", "MODULID", "MODULADI", "ISLEMADI", "EVRAKNO",
                                 "TARIH", "SAAT", "ISLEMAYI", "BORC", "ALACAK", "VADESI", "VADEDRM", "DOVIZ",
                                 "DOVIZBRFIYAT", "ACIKLAMA", "ISLEMTIPI", "GCKOD", "YILTOPLU", "CARITOPLU",
                                 "ILGILINOT"}) + kAudit;
const QStringList kKasaHar = ad({"ID", "KASAID", "CARIID", "HESAPID", "DNMID", "HRKKOD", "MODULID", "MODULADI",
                                 "ISLEMADI", "EVRAKNO", "TARIH", "SAAT", "ISLEMAYI", "BORC", "ALACAK", "VADESI",
                                 "VADEDRM", "DOVIZ", "DOVIZBRFIYAT", "ACIKLAMA", "ISLEMTIPI", "GCKOD", "YILTOPLU",
                                 "CARITOPLU", "ILGILINOT"}) + kAudit;
const QStringList kHesapHar = ad({"ID", "HESAPID", "CARIID", "DNMID", "HRKKOD", "MODULID", "MODULADI", "ISLEMADI",
                                  "EVRAKNO", "TARIH", "SAAT", "ISLEMAYI", "BORC", "ALACAK", "VADESI", "VADEDRM",
                                  "DOVIZ", "DOVIZBRFIYAT", "ACIKLAMA", "ISLEMTIPI", "GCKOD", "KESORAN", "KESTUTAR",
                                  "YILTOPLU", "CARITOPLU", "ILGILINOT"}) + kAudit;

/// What the client statement fetches: the stored columns its grid shows or
/// its commands read.
const QStringList kCariEkstre = ad({"ID", "CARIID", "HRKKOD", "MODULID", "MODULADI", "ISLEMADI", "EVRAKNO", "TARIH",
                                    "SAAT", "ISLEMAYI", "BORC", "ALACAK", "DOVIZ", "VADESI", "VADEDRM", "ACIKLAMA",
                                    "ISLEMTIPI", "GCKOD", "ILGILINOT"});

QString aktifCari(const QString &a)
{
    return QStringLiteral("(%1.KAYITDURUMU = %2)").arg(a, lit(kayitDurum::aktif()));
}

// Clients --------------------------------------------------------------------

QString cariKayitlari(const QString &order)
{
    return QStringLiteral("SELECT * FROM TBLCARIKAYIT C WHERE ") + aktifCari(QStringLiteral("C"))
           + QStringLiteral(" ORDER BY C.") + order;
}

const QStringList kBakiyeCariKolon = ad({"ID", "CARIKOD", "DOSYANO", "UNVANSIRKET", "CARITIPI", "CALISMADRM",
                                         "GRUBU", "DEFTERTIPI", "CEPTEL1", "ISTELEFON", "AYLIKMUHUCRET",
                                         "KAYITDURUMU"});

/// The movements of each client per currency, summed before the clients are
/// joined: the sort then has a row per client and currency, not per
/// movement. The client is grouped by an expression so that the engine sorts
/// instead of walking the statement index (reading every movement in that
/// order is slower). `kosul`: conditions on CH.
QString cariToplamlari(const QString &secim, const QStringList &kosul)
{
    // The outer statement can use only what this derived table gives out: T.CARIID, T.DOVIZ and
    // the columns named in secim. Conditions in kosul act before the sums, so a date range changes
    // the totals themselves, and a client with no movement in it has no row in T.
    return QStringLiteral("(SELECT CH.CARIID + 0 AS CARIID, CH.DOVIZ, ") + secim
           + QStringLiteral(" FROM TBLCARIHAR CH") + nerede(kosul)
           + QStringLiteral(" GROUP BY CH.CARIID + 0, CH.DOVIZ) T");
}

/// Per active client and currency: totals to 3 places, the balance to 2 and
/// its state; clients without movements are not listed. The range list's
/// date and names limit the sums.
QString cariBakiye(const SorguSecimi &s, bool tekCari)
{
    // The two levels have separate conditions: kosul restricts the movements before they are added
    // up, dis the clients afterwards. For a single client :CID stands in both, so that only that
    // client's movements are summed at all.
    QStringList kosul;
    if (tekCari)
        kosul << QStringLiteral("(CH.CARIID = :CID)");
    if (!tekCari && s.tarihAraligi) {
        kosul << tarihAraligi(QStringLiteral("CH"));
        // The caller binds as many names as islemAdiSayisi says: 3 gives IN (:IA0, :IA1, :IA2).
        // With 0 the condition is left out, which means every name.
        if (s.islemAdiSayisi > 0) {
            QStringList p;
            for (int i = 0; i < s.islemAdiSayisi; ++i)
                p << QStringLiteral(":IA%1").arg(i);
            kosul << QStringLiteral("(CH.ISLEMADI IN (%1))").arg(p.join(QStringLiteral(", ")));
        }
    }
    const QString toplamlar = as(toplamSql(QStringLiteral("CH.BORC"), 3), QStringLiteral("TOPLAMBORC"))
                              + QStringLiteral(", ")
                              + as(toplamSql(QStringLiteral("CH.ALACAK"), 3), QStringLiteral("TOPLAMALACAK"))
                              + QStringLiteral(", ")
                              + as(bakiyeSql(BakiyeTuru::Cari, QStringLiteral("CH")), QStringLiteral("BAKIYE"));
    QStringList cari;
    for (const QString &c : kBakiyeCariKolon)
        cari << QStringLiteral("C.") + c;
    QStringList dis = {aktifCari(QStringLiteral("C"))};
    if (tekCari)
        dis << QStringLiteral("(C.ID = :CID)");
    const bool dosyaNo = tekCari || s.dosyaNoSirasi;
    // The state is worked out from T.BAKIYE, the balance already truncated, so figure and state
    // start from the same value. C.ID in the order keeps the currencies of one client together
    // when two clients share the same UNVANSIRKET or DOSYANO.
    return QStringLiteral("SELECT ") + cari.join(QStringLiteral(", "))
           + QStringLiteral(", T.DOVIZ, T.TOPLAMBORC, T.TOPLAMALACAK, T.BAKIYE, ")
           + as(bakiyeDurumSql(QStringLiteral("T.BAKIYE"), BakiyeTuru::Cari), QStringLiteral("DURUM"))
           + QStringLiteral(" FROM ") + cariToplamlari(toplamlar, kosul)
           + QStringLiteral(" INNER JOIN TBLCARIKAYIT C ON (C.ID = T.CARIID)") + nerede(dis)
           + QStringLiteral(" ORDER BY C.") + (dosyaNo ? QStringLiteral("DOSYANO") : QStringLiteral("UNVANSIRKET"))
           + QStringLiteral(", C.ID, T.DOVIZ");
}

/// Every movement of the active clients per currency: the sums per client
/// and currency, added up per currency.
QString cariGenelTop(const SorguSecimi &)
{
    // bakiyeSql is given the alias T, which is why the derived table names its plain sums BORC and
    // ALACAK. Truncation waits for this outer level: 0.006 from each of two clients makes 0.012
    // and so 0.01, while truncating per client would give 0.
    const QString bakiye = bakiyeSql(BakiyeTuru::Cari, QStringLiteral("T"));
    return QStringLiteral("SELECT T.DOVIZ, ")
           + as(toplamSql(QStringLiteral("T.BORC"), 3), QStringLiteral("TOPLAMBORC")) + QStringLiteral(", ")
           + as(toplamSql(QStringLiteral("T.ALACAK"), 3), QStringLiteral("TOPLAMALACAK")) + QStringLiteral(", ")
           + as(bakiye, QStringLiteral("BAKIYE")) + QStringLiteral(", ")
           + as(bakiyeDurumSql(bakiye, BakiyeTuru::Cari), QStringLiteral("DURUM")) + QStringLiteral(" FROM ")
           + cariToplamlari(QStringLiteral("SUM(CH.BORC) AS BORC, SUM(CH.ALACAK) AS ALACAK"), {})
           + QStringLiteral(" INNER JOIN TBLCARIKAYIT C ON (C.ID = T.CARIID) WHERE ") + aktifCari(QStringLiteral("C"))
           + QStringLiteral(" GROUP BY T.DOVIZ ORDER BY T.DOVIZ");
}

QString cariHareket(const SorguSecimi &s)
{
    QStringList kosul;
    if (!s.yonetici)
        kosul << yoneticiAdlariFiltreSql(QStringLiteral("CH.ISLEMADI"));
    if (s.tarihAraligi)
        kosul << tarihAraligi(QStringLiteral("CH"));
    QStringList cols = kCariHar;
    cols.insert(cols.indexOf(QStringLiteral("SAAT")) + 1, QStringLiteral("ISLEMTARIHSAAT"));
    // Decoded in SQL, unlike the statement's rows, whose codes are decoded after the fetch by
    // satirKurali's rule. The outer join keeps a movement whose client row is not found; CARIKOD
    // and UNVANSIRKET are then null.
    return QStringLiteral("SELECT ")
           + kolonlar(QStringLiteral("CH"), cols,
                      {{QStringLiteral("VADEDRM"), caseSql(QStringLiteral("CH.VADEDRM"), Cozum::VadeDrm)},
                       {QStringLiteral("ISLEMTIPI"), caseSql(QStringLiteral("CH.ISLEMTIPI"), Cozum::CariM)},
                       {QStringLiteral("GCKOD"), caseSql(QStringLiteral("CH.GCKOD"), Cozum::GcKod)}})
           + QStringLiteral(", C.CARIKOD, C.UNVANSIRKET FROM TBLCARIHAR CH"
                            " LEFT OUTER JOIN TBLCARIKAYIT C ON (C.ID = CH.CARIID)")
           + nerede(kosul) + QStringLiteral(" ORDER BY CH.ID DESC, CH.TARIH DESC");
}

/// The rows of a statement: one account (:param) in one currency (:DV), for
/// a user other than "Yönetici" without the office-internal names, within
/// the date range when one is set.
QStringList ekstreKosulu(const QString &a, const QString &anahtar, const QString &param, const SorguSecimi &s)
{
    // With CH, CARIID and CID the first condition reads (CH.CARIID = :CID). The client, cash and
    // bank statements all take their conditions from here, so account, currency, user and range
    // are limited in the same way in each.
    QStringList kosul = {QStringLiteral("(%1.%2 = :%3)").arg(a, anahtar, param),
                         QStringLiteral("(%1.DOVIZ = :DV)").arg(a)};
    // Rows hidden here are missing from the running balance as well, since that is added up over
    // the fetched rows. The same holds for rows outside the range: the first listed row starts
    // from 0.
    if (!s.yonetici)
        kosul << yoneticiAdlariFiltreSql(a + QStringLiteral(".ISLEMADI"));
    if (s.tarihAraligi)
        kosul << tarihAraligi(a);
    return kosul;
}

/// The statements' order: TARIH, then ID.
QString ekstreSirasi(const QString &a) { return QStringLiteral(" ORDER BY %1.TARIH, %1.ID").arg(a); }

/// The statement rows of one client and currency: the stored columns only,
/// in TARIH, ID order; the shown values are built after the fetch.
QString cariEkstre(const SorguSecimi &s)
{
    // There is no decoding and no balance in this text: satirKurali names what is added for
    // QryCariEkstre, and the order by TARIH and ID is what gives the running sum its sequence.
    QStringList kosul = ekstreKosulu(QStringLiteral("CH"), QStringLiteral("CARIID"), QStringLiteral("CID"), s);
    return QStringLiteral("SELECT ") + kolonlar(QStringLiteral("CH"), kCariEkstre)
           + QStringLiteral(" FROM TBLCARIHAR CH") + nerede(kosul) + ekstreSirasi(QStringLiteral("CH"));
}

/// One account's totals per currency (the client's, a box's or an
/// account's). digerDovizler: the currencies other than :DV only, for a
/// statement that sums :DV from its own rows; the plan reads the account's
/// other currencies through the currency index, so that the rows of :DV are
/// not read again, and groups them by an expression, so that the engine sorts
/// the few rows instead of walking an index.
QString hesapToplamlari(const QString &tablo, const QString &anahtar, const QString &param, BakiyeTuru tur,
                        const QString &cikis, const QString &giris, const QString &kalan, const SorguSecimi &s)
{
    // For a box or bank account BORC is what goes out and ALACAK what comes in. The column order
    // of currency, BORC total, ALACAK total and balance matters, because ekstreVeToplamlariOku
    // appends a row of its own by position.
    const QString toplamlar = as(toplamSql(QStringLiteral("H.BORC"), 3), cikis) + QStringLiteral(", ")
                              + as(toplamSql(QStringLiteral("H.ALACAK"), 3), giris) + QStringLiteral(", ")
                              + as(bakiyeSql(tur, QStringLiteral("H")), kalan);
    const QString kosul = QStringLiteral(" FROM %1 H WHERE (H.%2 = :%3)").arg(tablo, anahtar, param);
    if (!s.digerDovizler)
        return QStringLiteral("SELECT H.DOVIZ, ") + toplamlar + kosul + QStringLiteral(" GROUP BY H.DOVIZ");
    // Two open ranges and a null test replace a simple inequality, so each can be looked up in the
    // currency index. With the account condition that makes four lookups, hence four names in the
    // plan. For TBLCARIHAR and CARIID they are IX_TBLCARIHAR_CARIID and three times
    // IX_TBLCARIHAR_DOVIZ; the indexes must exist under these names, or the engine rejects the
    // statement.
    return QStringLiteral("SELECT H.DOVIZ || '' AS DOVIZ, ") + toplamlar + kosul
           + QStringLiteral(" AND (H.DOVIZ < :DV OR H.DOVIZ > :DV OR H.DOVIZ IS NULL) GROUP BY H.DOVIZ || ''"
                            " PLAN SORT (H INDEX (IX_%1_%2, IX_%1_DOVIZ, IX_%1_DOVIZ, IX_%1_DOVIZ))")
                 .arg(tablo, anahtar);
}

QString cariBAB(const SorguSecimi &s)
{
    return hesapToplamlari(QStringLiteral("TBLCARIHAR"), QStringLiteral("CARIID"), QStringLiteral("CID"),
                           BakiyeTuru::Cari, QStringLiteral("TOPBORC"), QStringLiteral("TOPALACAK"),
                           QStringLiteral("BAKIYE"), s);
}

QString cariEkstreT(const SorguSecimi &)
{
    // A missing name and an empty one fall into one group because the grouping uses the COALESCE
    // expression too; grouping by the bare column would list them as two lines. ORDER BY 1 sorts
    // by that first column.
    return QStringLiteral("SELECT COALESCE(CH.ISLEMADI, '') AS ISLEMADI,"
                          " COALESCE(SUM(CH.BORC), 0) AS BORC, COALESCE(SUM(CH.ALACAK), 0) AS ALACAK,"
                          " COALESCE(SUM(CH.BORC), 0) - COALESCE(SUM(CH.ALACAK), 0) AS FARK, CH.DOVIZ"
                          " FROM TBLCARIHAR CH WHERE (CH.CARIID = :CID) AND (CH.DOVIZ = :DV)"
                          " GROUP BY COALESCE(CH.ISLEMADI, ''), CH.DOVIZ ORDER BY 1");
}

QString cariListeMaster(const SorguSecimi &s)
{
    QStringList kosul = {aktifCari(QStringLiteral("C"))};
    if (s.tekCari)
        kosul << QStringLiteral("(C.ID = :CID)");
    return QStringLiteral("SELECT * FROM TBLCARIKAYIT C") + nerede(kosul) + QStringLiteral(" ORDER BY C.DOSYANO");
}

/// The printed rows of one client and currency; the balance after each row
/// over the whole account is added after the fetch.
QString cariListeDetay(const SorguSecimi &s)
{
    const QStringList cols = ad({"ID", "CARIID", "HRKKOD", "MODULID", "MODULADI", "ISLEMADI", "EVRAKNO", "TARIH",
                                 "SAAT", "ISLEMAYI", "BORC", "ALACAK", "DOVIZ", "DOVIZBRFIYAT", "VADESI", "VADEDRM",
                                 "ACIKLAMA", "ISLEMTIPI", "GCKOD", "ILGILINOT"})
                             + kAudit;
    // These conditions choose what is printed, not what the balance counts: BAKIYE comes from
    // hesapSonrasiBakiyeler, which reads the account without a name, range or type filter. With
    // sadeceBorclar a printed balance can therefore move by more than the printed row's amount.
    QStringList kosul = {QStringLiteral("(CH.CARIID = :CID)"), QStringLiteral("(CH.DOVIZ = :DV)")};
    if (!s.yonetici)
        kosul << yoneticiAdlariFiltreSql(QStringLiteral("CH.ISLEMADI"));
    if (s.tarihAraligi)
        kosul << tarihAraligi(QStringLiteral("CH"));
    if (s.sadeceBorclar)
        kosul << QStringLiteral("(CH.ISLEMTIPI IN %1)").arg(liste({cariTip::BD(), cariTip::KO(), cariTip::GIH()}));
    return QStringLiteral("SELECT ") + kolonlar(QStringLiteral("CH"), cols) + QStringLiteral(" FROM TBLCARIHAR CH")
           + nerede(kosul) + QStringLiteral(" ORDER BY CH.TARIH, CH.ID");
}

/// The rows the print detail leaves out before its range. Without a range
/// the detail lists every date and nothing is brought forward. A row without
/// a date counts as the earliest, as in the running balance.
QString devredenKosulu(const SorguSecimi &s)
{
    // With a range from 1 March, a movement of 28 February is brought forward and one of 1 March
    // is not, as the detail's BETWEEN already lists it. Without a range the condition is false for
    // every row and :Tarih1 is not in the text; the grouped totals then return no row at all, not
    // a row of zeros.
    return s.tarihAraligi ? QStringLiteral("(CH.TARIH IS NULL OR CH.TARIH < :Tarih1)") : QStringLiteral("(1 = 0)");
}

QString cariListeDToplam(const SorguSecimi &s)
{
    // Sums every name, also those the detail hides from the user, which agrees with the detail's
    // balance over the whole account.
    return QStringLiteral("SELECT C.ID, CH.DOVIZ, COALESCE(SUM(CH.BORC), 0) AS TOPBORC, ")
           + as(toplamSql(QStringLiteral("CH.ALACAK"), 3), QStringLiteral("TOPALACAK")) + QStringLiteral(", ")
           + as(bakiyeSql(BakiyeTuru::Cari, QStringLiteral("CH")), QStringLiteral("BAKIYE"))
           + QStringLiteral(" FROM TBLCARIKAYIT C INNER JOIN TBLCARIHAR CH ON (CH.CARIID = C.ID)"
                            " WHERE (C.ID = :CID) AND (CH.DOVIZ = :DV) AND ")
           + devredenKosulu(s) + QStringLiteral(" GROUP BY C.ID, CH.DOVIZ");
}

QString cariEkstreAyTop(const SorguSecimi &s)
{
    // Sums the same movements as cariListeDToplam, but the client comes in as :ID and the client
    // table is not joined. DURUM is not selected because dmSonIslem adds it after the fetch.
    return QStringLiteral("SELECT CH.DOVIZ, ")
           + as(toplamSql(QStringLiteral("CH.BORC"), 3), QStringLiteral("TOPBORC")) + QStringLiteral(", ")
           + as(toplamSql(QStringLiteral("CH.ALACAK"), 3), QStringLiteral("TOPALACAK")) + QStringLiteral(", ")
           + as(bakiyeSql(BakiyeTuru::Cari, QStringLiteral("CH")), QStringLiteral("BAKIYE"))
           + QStringLiteral(" FROM TBLCARIHAR CH WHERE (CH.CARIID = :ID) AND (CH.DOVIZ = :DV) AND ")
           + devredenKosulu(s) + QStringLiteral(" GROUP BY CH.DOVIZ");
}

QString cariHarBul(const SorguSecimi &)
{
    return QStringLiteral("SELECT ")
           + kolonlar(QStringLiteral("CH"), kCariHar,
                      {{QStringLiteral("VADEDRM"), caseSql(QStringLiteral("CH.VADEDRM"), Cozum::VadeDrm)},
                       {QStringLiteral("ISLEMTIPI"), caseSql(QStringLiteral("CH.ISLEMTIPI"), Cozum::CariF)}})
           + QStringLiteral(" FROM TBLCARIHAR CH WHERE (CH.ID = :CHID)");
}

QString aylikOzet(bool borcDurumu)
{
    // COALESCE inside SUM makes a group whose amounts are all null come out as 0, which the
    // subtraction needs: null minus a number is null. The shorter form sums BORC alone and leaves
    // such a group null.
    const QString toplam =
        borcDurumu ? QStringLiteral("SUM(COALESCE(ch.BORC, 0)) AS TOPBORC, SUM(COALESCE(ch.ALACAK, 0)) AS TOPALACAK,"
                                    " SUM(COALESCE(ch.BORC, 0)) - SUM(COALESCE(ch.ALACAK, 0)) AS BAKIYE")
                   : QStringLiteral("SUM(ch.BORC) AS TOPBORC");
    return QStringLiteral("SELECT c.UNVANSIRKET, ch.ISLEMAYI, ch.ISLEMADI, ") + toplam
           + QStringLiteral(" FROM TBLCARIHAR ch, TBLCARIKAYIT c WHERE (ch.CARIID = c.ID) AND ")
           + aktifCari(QStringLiteral("c")) + QStringLiteral(" AND (c.CARITIPI = ") + lit(islemAdiTuru::mukellef())
           + QStringLiteral(") AND (ch.ISLEMAYI = :AY) GROUP BY c.UNVANSIRKET, ch.ISLEMADI, ch.ISLEMAYI");
}

QString cariIslemListesi(const SorguSecimi &s)
{
    QStringList kosul;
    if (!s.yonetici)
        kosul << disindaFiltreSql(QStringLiteral("CH.ISLEMADI"), IslemToplamlariGizliAdlari());
    return QStringLiteral("SELECT C.UNVANSIRKET, CH.ISLEMADI, CH.ISLEMAYI, CH.DOVIZ,"
                          " COALESCE(SUM(CH.BORC), 0) AS BORC, COALESCE(SUM(CH.ALACAK), 0) AS ALACAK,"
                          " COALESCE(SUM(CH.BORC), 0) - COALESCE(SUM(CH.ALACAK), 0) AS BAKIYE"
                          " FROM TBLCARIHAR CH INNER JOIN TBLCARIKAYIT C ON (C.ID = CH.CARIID)")
           + nerede(kosul)
           + QStringLiteral(" GROUP BY C.UNVANSIRKET, CH.ISLEMADI, CH.ISLEMAYI, CH.DOVIZ ORDER BY C.UNVANSIRKET");
}

QString yapilanIslemler(const SorguSecimi &)
{
    // The truncated sums are built once and inserted twice, as columns and inside BAKIYE, so the
    // difference is taken from the figures shown: 10.129 and 3.005 give 10.12, 3.00 and 7.12.
    // COALESCE stands just in the difference; a group without any BORC shows a null BORC but still
    // has a balance.
    const QString borc = truncSql(QStringLiteral("SUM(TBLCARIHAR.BORC)"), 2);
    const QString alacak = truncSql(QStringLiteral("SUM(TBLCARIHAR.ALACAK)"), 2);
    return QStringLiteral("SELECT TBLCARIKAYIT.UNVANSIRKET, TBLCARIHAR.ISLEMADI, TBLCARIHAR.ISLEMAYI,"
                          " TBLCARIHAR.DOVIZ, %1 AS BORC, %2 AS ALACAK,"
                          " (COALESCE(%1, 0) - COALESCE(%2, 0)) AS BAKIYE"
                          " FROM TBLCARIHAR, TBLCARIKAYIT"
                          " WHERE (TBLCARIHAR.CARIID = TBLCARIKAYIT.ID) AND (TBLCARIHAR.ISLEMAYI = :ISLAY)"
                          " AND (TBLCARIHAR.ISLEMADI = :ISAD) AND (TBLCARIHAR.DOVIZ = :DV)"
                          " GROUP BY TBLCARIKAYIT.UNVANSIRKET, TBLCARIHAR.ISLEMADI, TBLCARIHAR.ISLEMAYI,"
                          " TBLCARIHAR.DOVIZ ORDER BY TBLCARIKAYIT.UNVANSIRKET")
        .arg(borc, alacak);
}

// Cash boxes and bank accounts -------------------------------------------------

struct Kutu
{
    // kolonlar is written into both the select list and the GROUP BY of kutuListesi, so it may
    // hold plain columns only, no renamed ones. anahtar is the movement table's column that points
    // to the box or account.
    QString tablo, alias, hareket, hAlias, anahtar, kolonlar;
    BakiyeTuru tur;
};

const Kutu &kasa()
{
    static const Kutu k{QStringLiteral("TBLKASAKAYIT"), QStringLiteral("Kasa"), QStringLiteral("TBLKASAHAR"),
                        QStringLiteral("KasaHrkt"), QStringLiteral("KASAID"),
                        QStringLiteral("Kasa.ID, Kasa.KASAKOD, Kasa.KASAADI, Kasa.ACIKLAMA, Kasa.KAYITDURUM,"
                                       " Kasa.KULLANICIID"),
                        BakiyeTuru::Kasa};
    return k;
}

const Kutu &hesap()
{
    static const Kutu k{QStringLiteral("TBLBNKHESAPKAYIT"), QStringLiteral("Hesap"), QStringLiteral("TBLBNKHESAPHAR"),
                        QStringLiteral("HesapHrkt"), QStringLiteral("HESAPID"),
                        QStringLiteral("Hesap.ID, Hesap.HSPKOD, Hesap.BANKAADI, Hesap.SUBEADI, Hesap.SUBEKODU,"
                                       " Hesap.HESAPNO, Hesap.IBANNO, Hesap.SWIFTKODU, Hesap.KAYITDURUM,"
                                       " Hesap.KULLANICIID"),
                        BakiyeTuru::Banka};
    return k;
}

/// Every box (account) per currency of its movements with totals in and out
/// to 3 places, the balance to 2 and its state; one without movements shows
/// once with an empty currency and 0. tekParametre: the one box or account
/// of that ID parameter.
QString kutuListesi(const Kutu &k, const SorguSecimi &s, const QString &tekParametre = QString())
{
    const QString h = k.hAlias;
    const QString kalan = bakiyeSql(k.tur, h);
    QString on = QStringLiteral("(%1.ID = %2.%3)").arg(k.alias, h, k.anahtar);
    // With :TRH at 31 March a box whose first movement is in April still gets its line, with no
    // currency and 0, instead of vanishing. A lookup of one box ignores the date, so :TRH is then
    // not in the text.
    if (s.bakiyeTarihi && tekParametre.isEmpty())
        on += QStringLiteral(" AND (%1.TARIH <= :TRH)").arg(h);
    QStringList kosul;
    // At most one of the two parameters can occur, which matters because QryKasaListeBul uses KID
    // for the box's ID while the list uses :KID for the user's. A single box is found whoever it
    // is assigned to.
    if (!tekParametre.isEmpty())
        kosul << QStringLiteral("(%1.ID = :%2)").arg(k.alias, tekParametre);
    else if (!s.yonetici)
        kosul << kullaniciKutusu(k.alias);
    // KALAN and DURUM are both built from the kalan expression, since a column alias cannot be
    // used in another column of the same select list. Grouping by DOVIZ gives a box with movements
    // in two currencies two lines.
    return QStringLiteral("SELECT ") + k.kolonlar + QStringLiteral(", ") + h + QStringLiteral(".DOVIZ, ")
           + as(toplamSql(h + QStringLiteral(".BORC"), 3), QStringLiteral("TOPLAMCIKIS")) + QStringLiteral(", ")
           + as(toplamSql(h + QStringLiteral(".ALACAK"), 3), QStringLiteral("TOPLAMGIRIS")) + QStringLiteral(", ")
           + as(kalan, QStringLiteral("KALAN")) + QStringLiteral(", ")
           + as(bakiyeDurumSql(kalan, k.tur), QStringLiteral("DURUM"))
           + QStringLiteral(" FROM %1 %2 LEFT OUTER JOIN %3 %4 ON %5").arg(k.tablo, k.alias, k.hareket, h, on)
           + nerede(kosul) + QStringLiteral(" GROUP BY ") + k.kolonlar + QStringLiteral(", ") + h
           + QStringLiteral(".DOVIZ ORDER BY ") + k.alias + QStringLiteral(".ID");
}

QString kutuLookup(const Kutu &k, const QString &order, const SorguSecimi &s)
{
    return QStringLiteral("SELECT * FROM %1 %2").arg(k.tablo, k.alias)
           + (s.yonetici ? QString() : QStringLiteral(" WHERE ") + kullaniciKutusu(k.alias))
           + QStringLiteral(" ORDER BY %1.%2").arg(k.alias, order);
}

QString varsayilanKutu(const Kutu &k)
{
    // Nothing limits the result to one row; varsayilanlariOku takes row 0 and treats an empty
    // result as no default.
    return QStringLiteral("SELECT * FROM %1 %2 WHERE (%2.KAYITDURUM = %3)")
        .arg(k.tablo, k.alias, lit(kayitDurum::varsayilan()));
}

QString kasaEkstre(const SorguSecimi &s)
{
    const QStringList cols = ad({"ID", "KASAID", "CARIID", "HESAPID", "HRKKOD", "MODULID", "MODULADI", "ISLEMADI",
                                 "EVRAKNO", "TARIH", "SAAT", "ISLEMAYI", "BORC", "ALACAK", "DOVIZ", "VADESI",
                                 "VADEDRM", "ACIKLAMA", "ISLEMTIPI", "GCKOD", "ILGILINOT"});
    // :KID is the box here, not the user as in the movement lists: a statement is limited to one
    // box, so no condition on the box's user is added.
    QStringList kosul = ekstreKosulu(QStringLiteral("KASA"), QStringLiteral("KASAID"), QStringLiteral("KID"), s);
    // The joined IDs are renamed KASA_ID and CARI_ID because ID already belongs to the movement.
    // The outer joins keep movements without a client; a row dropped here would be missing from
    // the running balance.
    return QStringLiteral("SELECT ") + kolonlar(QStringLiteral("KASA"), cols)
           + QStringLiteral(", KK.ID AS KASA_ID, KK.KASAKOD, KK.KASAADI, C.ID AS CARI_ID, C.CARIKOD, C.UNVANSIRKET"
                            " FROM TBLKASAHAR KASA LEFT OUTER JOIN TBLKASAKAYIT KK ON (KK.ID = KASA.KASAID)"
                            " LEFT OUTER JOIN TBLCARIKAYIT C ON (C.ID = KASA.CARIID)")
           + nerede(kosul) + ekstreSirasi(QStringLiteral("KASA"));
}

QString kutuBAB(const Kutu &k, const QString &giris, const QString &cikis, const SorguSecimi &s)
{
    // giris comes before cikis in this signature and after it in hesapToplamlari. Money in is
    // ALACAK and money out is BORC, so swapping the two names would label income as expense.
    return hesapToplamlari(k.hareket, k.anahtar, QStringLiteral("ID"), k.tur, cikis, giris, QStringLiteral("KALAN"), s);
}

QString kasaHarBul(const SorguSecimi &)
{
    return QStringLiteral("SELECT ")
           + kolonlar(QStringLiteral("KH"), kKasaHar,
                      {{QStringLiteral("ISLEMTIPI"), caseSql(QStringLiteral("KH.ISLEMTIPI"), Cozum::KasaBul)}})
           + QStringLiteral(", KK.KASAKOD, KK.KASAADI, C.CARIKOD, C.UNVANSIRKET FROM TBLKASAHAR KH"
                            " LEFT OUTER JOIN TBLKASAKAYIT KK ON (KK.ID = KH.KASAID)"
                            " LEFT OUTER JOIN TBLCARIKAYIT C ON (C.ID = KH.CARIID) WHERE (KH.ID = :KHID)");
}

QString kasaHareket(const SorguSecimi &s)
{
    const QStringList cols = ad({"ID", "KASAID", "CARIID", "HESAPID", "HRKKOD", "MODULID", "MODULADI", "ISLEMADI",
                                 "EVRAKNO", "TARIH", "SAAT", "ISLEMTARIHSAAT", "ISLEMAYI", "BORC", "ALACAK", "DOVIZ",
                                 "VADESI", "VADEDRM", "ACIKLAMA", "ISLEMTIPI", "GCKOD", "ILGILINOT"})
                             + kAudit;
    QStringList kosul;
    if (s.tarihAraligi)
        kosul << tarihAraligi(QStringLiteral("kh"));
    // Here :KID is the user. Together with the inner join below, a movement is listed by the
    // rights on its box, not by who entered it.
    if (!s.yonetici)
        kosul << yoneticiAdlariFiltreSql(QStringLiteral("kh.ISLEMADI")) << kullaniciKutusu(QStringLiteral("kk"));
    return QStringLiteral("SELECT ")
           + kolonlar(QStringLiteral("kh"), cols,
                      {{QStringLiteral("ISLEMTIPI"), caseSql(QStringLiteral("kh.ISLEMTIPI"), Cozum::KasaK)},
                       {QStringLiteral("GCKOD"), caseSql(QStringLiteral("kh.GCKOD"), Cozum::GcKod)}})
           + QStringLiteral(", kk.ID AS KASA_ID, kk.KASAKOD, kk.KASAADI, kk.KULLANICIID,"
                            " c.ID AS CARI_ID, c.CARIKOD, c.UNVANSIRKET"
                            " FROM TBLKASAHAR kh INNER JOIN TBLKASAKAYIT kk ON (kh.KASAID = kk.ID)"
                            " LEFT OUTER JOIN TBLCARIKAYIT c ON (kh.CARIID = c.ID)")
           + nerede(kosul) + QStringLiteral(" ORDER BY kh.ID DESC, kh.TARIH DESC");
}

/// Cash and bank movements in one list; the name column holds the box name
/// or the account's IBAN.
QString kasaHesapHrkt(const SorguSecimi &s)
{
    // Each half decodes as the combined list always has: the cash finders'
    // "Çek Girişi" and "Çek İade" among the statement texts.
    const QString kasaTipi = birlesikCaseSql(
        QStringLiteral("KH.ISLEMTIPI"),
        {{Cozum::KasaK, ad({"KA", "KG", "KC", "KO", "KT"})},
         {Cozum::KasaBul, ad({"CG"})},
         {Cozum::KasaK, ad({"CC", "CO"})},
         {Cozum::KasaBul, ad({"CI"})},
         {Cozum::KasaK, ad({"CT", "ST", "SO", "KVG", "KVC", "KSV", "HSV"})}});
    // CI sits in a part of its own because its text comes from Cozum::KasaBul, while the codes
    // around it use the bank texts. A new movement type of the bank table has to be added here
    // too, or it shows without a type in the combined list.
    const QString hesapTipi = birlesikCaseSql(
        QStringLiteral("HH.ISLEMTIPI"),
        {{Cozum::Banka, ad({"HA", "HG", "HC", "GEH", "GIH", "CG", "CC", "CO"})},
         {Cozum::KasaBul, ad({"CI"})},
         {Cozum::Banka, ad({"CT", "ST", "SO", "HVG", "HVC", "KSV", "HSV", "HO"})}});
    // Builds either half. Both come from one template because UNION ALL matches columns by
    // position, so a column added for one table has to exist for the other as well. The date range
    // and :KID occur in both halves under the same names.
    auto yari = [&s](const QString &h, const QString &tablo, const QString &kutu, const QString &kutuTablo,
                     const QString &anahtar, const QString &adKolonu, const QString &tip) {
        QStringList kosul;
        if (s.tarihAraligi)
            kosul << tarihAraligi(h);
        if (!s.yonetici)
            kosul << kullaniciKutusu(kutu) << yoneticiAdlariFiltreSql(h + QStringLiteral(".ISLEMADI"));
        return QStringLiteral("SELECT %1.ID, %1.CARIID, %1.HRKKOD, %1.TARIH, %1.SAAT,"
                              " %2 AS ISLEMTIPI, %1.ISLEMADI, %1.EVRAKNO, %1.ISLEMAYI, %1.BORC, %1.ALACAK,"
                              " %1.DOVIZ, %1.VADESI, %1.VADEDRM, %1.ACIKLAMA, %1.ILGILINOT, C.UNVANSIRKET,"
                              " %3.%4 AS KASAADI, %3.KULLANICIID"
                              " FROM %5 %1 LEFT OUTER JOIN %6 %3 ON (%3.ID = %1.%7)"
                              " LEFT OUTER JOIN TBLCARIKAYIT C ON (C.ID = %1.CARIID)")
                   .arg(h, tip, kutu, adKolonu, tablo, kutuTablo, anahtar)
               + nerede(kosul);
    };
    // ID values come from two tables and can repeat in the result, so an ID alone does not tell
    // which movement a row is. UNION ALL keeps every row, where UNION would drop equal ones.
    return yari(QStringLiteral("KH"), QStringLiteral("TBLKASAHAR"), QStringLiteral("KK"),
                QStringLiteral("TBLKASAKAYIT"), QStringLiteral("KASAID"), QStringLiteral("KASAADI"), kasaTipi)
           + QStringLiteral(" UNION ALL ")
           + yari(QStringLiteral("HH"), QStringLiteral("TBLBNKHESAPHAR"), QStringLiteral("HK"),
                  QStringLiteral("TBLBNKHESAPKAYIT"), QStringLiteral("HESAPID"), QStringLiteral("IBANNO"),
                  hesapTipi);
}

QString hesapEkstre(const SorguSecimi &s)
{
    const QStringList cols = ad({"ID", "HESAPID", "CARIID", "MODULID", "HRKKOD", "MODULADI", "ISLEMADI", "EVRAKNO",
                                 "TARIH", "SAAT", "ISLEMAYI", "BORC", "ALACAK", "DOVIZ", "VADESI", "VADEDRM",
                                 "ACIKLAMA", "ISLEMTIPI", "GCKOD", "KESORAN", "KESTUTAR", "ILGILINOT"});
    QStringList kosul = ekstreKosulu(QStringLiteral("HH"), QStringLiteral("HESAPID"), QStringLiteral("HID"), s);
    return QStringLiteral("SELECT ") + kolonlar(QStringLiteral("HH"), cols)
           + QStringLiteral(", HK.BANKAADI, HK.IBANNO, C.CARIKOD, C.UNVANSIRKET FROM TBLBNKHESAPHAR HH"
                            " LEFT OUTER JOIN TBLBNKHESAPKAYIT HK ON (HK.ID = HH.HESAPID)"
                            " LEFT OUTER JOIN TBLCARIKAYIT C ON (C.ID = HH.CARIID)")
           + nerede(kosul) + ekstreSirasi(QStringLiteral("HH"));
}

QString hesapHarBul(const SorguSecimi &)
{
    return QStringLiteral("SELECT ")
           + kolonlar(QStringLiteral("HH"), kHesapHar,
                      {{QStringLiteral("ISLEMTIPI"), caseSql(QStringLiteral("HH.ISLEMTIPI"), Cozum::Banka)}})
           + QStringLiteral(", HK.BANKAADI, HK.IBANNO, C.CARIKOD, C.UNVANSIRKET FROM TBLBNKHESAPHAR HH"
                            " LEFT OUTER JOIN TBLBNKHESAPKAYIT HK ON (HK.ID = HH.HESAPID)"
                            " LEFT OUTER JOIN TBLCARIKAYIT C ON (C.ID = HH.CARIID) WHERE (HH.ID = :HHID)");
}

QString hesapHareket(const SorguSecimi &s)
{
    const QStringList cols = ad({"ID", "HESAPID", "CARIID", "HRKKOD", "MODULID", "MODULADI", "ISLEMADI", "EVRAKNO",
                                 "TARIH", "SAAT", "ISLEMTARIHSAAT", "ISLEMAYI", "BORC", "ALACAK", "DOVIZ", "VADESI",
                                 "VADEDRM", "ACIKLAMA", "ISLEMTIPI", "GCKOD", "KESORAN", "KESTUTAR", "ILGILINOT"})
                             + kAudit;
    QStringList kosul;
    if (s.tarihAraligi)
        kosul << tarihAraligi(QStringLiteral("HH"));
    if (!s.yonetici)
        kosul << yoneticiAdlariFiltreSql(QStringLiteral("HH.ISLEMADI")) << kullaniciKutusu(QStringLiteral("HK"));
    return QStringLiteral("SELECT ")
           + kolonlar(QStringLiteral("HH"), cols,
                      {{QStringLiteral("ISLEMTIPI"), caseSql(QStringLiteral("HH.ISLEMTIPI"), Cozum::Banka)},
                       {QStringLiteral("GCKOD"), caseSql(QStringLiteral("HH.GCKOD"), Cozum::GcKod)}})
           + QStringLiteral(", HK.BANKAADI, HK.IBANNO, HK.KULLANICIID, C.CARIKOD, C.UNVANSIRKET"
                            " FROM TBLBNKHESAPHAR HH INNER JOIN TBLBNKHESAPKAYIT HK ON (HK.ID = HH.HESAPID)"
                            " LEFT OUTER JOIN TBLCARIKAYIT C ON (C.ID = HH.CARIID)")
           + nerede(kosul) + QStringLiteral(" ORDER BY HH.ID DESC, HH.TARIH DESC");
}

QString virmanBul(const QString &tablo)
{
    // ISLEMTIPI is compared as stored, so :IT takes a code such as KVG and not its display text.
    // The same text serves boxes and bank accounts; only the table name differs.
    return QStringLiteral("SELECT * FROM %1 WHERE (MODULID = :MID) AND (MODULADI = :MADI) AND (ISLEMTIPI = :IT)"
                          " ORDER BY ID")
        .arg(tablo);
}

QString kalanSifirla(const char *degisken)
{
    // Selecting from rdb$database, which has one row, runs the function once. It sets a variable
    // of the transaction that runs the statement; the balances built by SatirKurucu do not read
    // it.
    return QStringLiteral("SELECT rdb$set_context('USER_TRANSACTION', '%1', 0) FROM rdb$database")
        .arg(QLatin1String(degisken));
}

// Cheques and notes -------------------------------------------------------------

/// The portfolio of one kind, or one item: partners' names by outer joins,
/// ASILCIRO and the state decoded.
QString cekSenet(bool cek, const QString &parametre, bool tek)
{
    // t is the prefix of the partner columns, so a cheque gives CEKALINANCARI and CEKVERILENCARI,
    // and a note SENETALINANCARI and SENETVERILENCARI.
    const QString t = cek ? QStringLiteral("CEK") : QStringLiteral("SENET");
    const QString no = cek ? QStringLiteral("CEKNO") : QStringLiteral("SENETNO");
    const QString durum = cek ? QStringLiteral("CEKINDURUMU") : QStringLiteral("SENEDINDRM");
    // TBLCARIKAYIT is joined twice under two aliases, because ALCARIID and VERCARIID can name
    // different clients. All joins are outer, so an item without one of the clients, a box or an
    // account keeps its line with nulls. tek decides whether parametre is compared with ID or with
    // TIPI.
    return QStringLiteral("SELECT X.ID, X.%1, X.ACIKLAMA, X.ASILBORCLU, X.VADETARIHI, ").arg(no)
           + (cek ? QStringLiteral("X.BANKAADI, ") : QString())
           + QStringLiteral("X.TUTAR, X.DOVIZ, X.ALCARIID, AL.UNVANSIRKET AS %1ALINANCARI, X.ALCARITARIH,"
                            " X.ALCARISAAT, X.VERCARIID, VR.UNVANSIRKET AS %1VERILENCARI, X.VERCARITARIH,"
                            " X.VERCARISAAT, X.TAHKASAID, K.KASAADI AS TAHSKASA, X.TAHHESAPID,"
                            " H.BANKAADI AS TAHSBANKA, H.IBANNO AS TAHSIBANNO, ")
                 .arg(t)
           + as(caseSql(QStringLiteral("X.ASILCIRO"), Cozum::AsilCiro), QStringLiteral("ASILCIRO"))
           + QStringLiteral(", ")
           + as(caseSql(QStringLiteral("X.") + durum, cek ? Cozum::CekDurumu : Cozum::SenetDurumu), durum)
           + QStringLiteral(", X.DEVIR, X.TIPI FROM %1 X"
                            " LEFT OUTER JOIN TBLCARIKAYIT AL ON (AL.ID = X.ALCARIID)"
                            " LEFT OUTER JOIN TBLCARIKAYIT VR ON (VR.ID = X.VERCARIID)"
                            " LEFT OUTER JOIN TBLKASAKAYIT K ON (K.ID = X.TAHKASAID)"
                            " LEFT OUTER JOIN TBLBNKHESAPKAYIT H ON (H.ID = X.TAHHESAPID)")
                 .arg(cek ? QStringLiteral("TBLCEKLER") : QStringLiteral("TBLSENETLER"))
           + (tek ? QStringLiteral(" WHERE (X.ID = :%1)").arg(parametre)
                  : QStringLiteral(" WHERE (X.TIPI = :%1) ORDER BY X.ID").arg(parametre));
}

// Keeps a copy of the finished text, so SorguSecimi has no effect on a statement registered this
// way. Anything that must depend on the user or a range needs a function of its own instead.
Kurucu sabit(const QString &sql)
{
    return [sql](const SorguSecimi &) { return sql; };
}

// Filled at the first call and kept for the run. The fixed statements are put together then,
// whereas the others are built again at each call from the selection they get.
const QHash<QString, Kurucu> &statements()
{
    static const QHash<QString, Kurucu> s = [] {
        QHash<QString, Kurucu> h;
        // The name must be spelled as in KV_DM_QUERIES, because each DataQuery asks for its text
        // under its own name and the lookup distinguishes upper and lower case. A name entered
        // twice keeps the later statement.
        auto S = [&h](const char *name, Kurucu k) { h.insert(QLatin1String(name), std::move(k)); };

        // Clients
        S("QryCariListe", sabit(cariKayitlari(QStringLiteral("UNVANSIRKET"))));
        S("QryCariLookup", sabit(cariKayitlari(QStringLiteral("UNVANSIRKET"))));
        S("QryCariLookup2", sabit(cariKayitlari(QStringLiteral("DOSYANO"))));
        S("QryCariKayitBul", sabit(QStringLiteral("SELECT * FROM TBLCARIKAYIT WHERE (ID = :CID)")));
        S("QryCariBul", sabit(QStringLiteral("SELECT * FROM TBLCARIKAYIT WHERE (ID = :CID)")));
        S("QryCariMukellef",
          sabit(QStringLiteral("SELECT * FROM TBLCARIKAYIT C WHERE ") + aktifCari(QStringLiteral("C"))
                + QStringLiteral(" AND (C.CARITIPI = ") + lit(islemAdiTuru::mukellef())
                + QStringLiteral(") ORDER BY C.UNVANSIRKET")));
        S("QryCariBakiye", [](const SorguSecimi &o) { return cariBakiye(o, false); });
        S("QryCariGenelTop", cariGenelTop);
        S("QryCariTekBakiye", [](const SorguSecimi &o) { return cariBakiye(o, true); });
        S("QryCariHareket", cariHareket);
        S("QryCariEkstre", cariEkstre);
        S("QryCariBakiyeSifirla", sabit(kalanSifirla("BAKIYE#")));
        S("QryCariBAB", cariBAB);
        S("QryCariEkstreT", cariEkstreT);
        S("QryCariIslemAdlari",
          sabit(QStringLiteral("SELECT DISTINCT CH.ISLEMADI FROM TBLCARIHAR CH"
                               " WHERE (CH.CARIID = :CID) AND (CH.DOVIZ = :DV) ORDER BY CH.ISLEMADI")));
        S("QryCariListeMaster", cariListeMaster);
        S("QryCariListeDetay", cariListeDetay);
        S("QryCariListeDToplam", cariListeDToplam);
        S("QryCariEkstreAyTop", cariEkstreAyTop);
        S("QryCariHarBul", cariHarBul);
        S("QryAylikPivotTablo", sabit(aylikOzet(false)));
        S("QryAylikBorcDrm", sabit(aylikOzet(true)));
        S("QryCariIslemListesi", cariIslemListesi);
        S("QryYapilanIslemler", yapilanIslemler);

        // Definitions and administration
        S("QryIslemAdiTnm", sabit(QStringLiteral("SELECT * FROM TBLISLEMADITNM ORDER BY ISLEMADI")));
        S("QryIslemAdiLook", sabit(QStringLiteral("SELECT * FROM TBLISLEMADITNM ORDER BY ISLEMADI")));
        S("QryIslemAdiMukellef", sabit(QStringLiteral("SELECT * FROM TBLISLEMADITNM WHERE (TURU = %1)")
                                           .arg(lit(islemAdiTuru::mukellef()))));
        S("QryIslemAdiAciklama", sabit(QStringLiteral("SELECT * FROM TBLISLEMADITNM WHERE (ISLEMADI = :IA)")));
        S("QryCariTipi", sabit(QStringLiteral("SELECT * FROM TBLCARITIPI ORDER BY ID")));
        S("QryCariDefterTipi", sabit(QStringLiteral("SELECT * FROM TBLDEFTERTIPI ORDER BY ID")));
        S("QryCariCalDrm", sabit(QStringLiteral("SELECT * FROM TBLCARICALDRM ORDER BY ID")));
        S("QryParaBirim", sabit(QStringLiteral("SELECT * FROM TBLPARABIRIM ORDER BY ID")));
        S("QryTasvel", sabit(QStringLiteral("SELECT * FROM TBLCKBCSSFDNM WHERE (DURUM = %1) ORDER BY ID")
                                 .arg(lit(kayitDurum::aktif()))));
        S("QryKullaniciList", sabit(QStringLiteral("SELECT * FROM TBLKULLKAYIT ORDER BY ID")));
        S("QryKullaniciList1",
          sabit(QStringLiteral("SELECT ID, KULLANICIADI, TURU, SIFRE FROM TBLKULLKAYIT ORDER BY ID")));
        S("QryKesinlestirme", sabit(QStringLiteral("SELECT Kesin.* FROM TBLKESINLESTIR Kesin")));
        S("QrySirAdresBil", sabit(QStringLiteral("SELECT * FROM TBLSIRADRESBIL")));

        // Cash
        S("QryKasaListe", [](const SorguSecimi &o) { return kutuListesi(kasa(), o); });
        S("QryKasaListeBul",
          [](const SorguSecimi &o) { return kutuListesi(kasa(), o, QStringLiteral("KID")); });
        S("QryKasaLookup", [](const SorguSecimi &o) { return kutuLookup(kasa(), QStringLiteral("KASAADI"), o); });
        S("QryKasaVarSay", sabit(varsayilanKutu(kasa())));
        S("QryKasaEkstre", kasaEkstre);
        S("QryKasaKalanSifirla", sabit(kalanSifirla("KALAN#")));
        // The total columns are named TOPLAMGIRIS and TOPLAMCIKIS for cash but TOPGIRIS and
        // TOPCIKIS for bank, so code that reads both has to look under the right pair.
        S("QryKasaBAB", [](const SorguSecimi &o) {
            return kutuBAB(kasa(), QStringLiteral("TOPLAMGIRIS"), QStringLiteral("TOPLAMCIKIS"), o);
        });
        S("QryKasaHarBul", kasaHarBul);
        S("QryKasaHareket", kasaHareket);
        S("QryKasaHesapHrkt", kasaHesapHrkt);
        S("QryKasaVirmanBul", sabit(virmanBul(QStringLiteral("TBLKASAHAR"))));

        // Bank
        S("QryHesapListe", [](const SorguSecimi &o) { return kutuListesi(hesap(), o); });
        S("QryHesapListeBul",
          [](const SorguSecimi &o) { return kutuListesi(hesap(), o, QStringLiteral("HID")); });
        S("QryHesapLookup", [](const SorguSecimi &o) { return kutuLookup(hesap(), QStringLiteral("BANKAADI"), o); });
        S("QryHesapVarSay", sabit(varsayilanKutu(hesap())));
        S("QryBankalar", sabit(QStringLiteral("SELECT * FROM TBLBANKAKAYIT ORDER BY ID")));
        S("QryHesapEkstre", hesapEkstre);
        S("QryHesapKalanSifirla", sabit(kalanSifirla("KALAN#")));
        S("QryHesapBAB", [](const SorguSecimi &o) {
            return kutuBAB(hesap(), QStringLiteral("TOPGIRIS"), QStringLiteral("TOPCIKIS"), o);
        });
        S("QryHesapHarBul", hesapHarBul);
        S("QryHesapHareket", hesapHareket);
        S("QryHspVirmanBul", sabit(virmanBul(QStringLiteral("TBLBNKHESAPHAR"))));

        // Cheques, notes, office notes, receipts
        S("QryCekler", sabit(cekSenet(true, QStringLiteral("CTIPI"), false)));
        S("QrySenetler", sabit(cekSenet(false, QStringLiteral("STIPI"), false)));
        S("QryCekBul", sabit(cekSenet(true, QStringLiteral("CID"), true)));
        S("QrySenetBul", sabit(cekSenet(false, QStringLiteral("SID"), true)));
        S("QryNotlar", sabit(QStringLiteral("SELECT * FROM TBLNOTTAKIP ORDER BY TARIH DESC")));
        S("QryNotTurTanim", sabit(QStringLiteral("SELECT * FROM TBLNOTTURU ORDER BY ID")));
        S("QryNotBul", sabit(QStringLiteral("SELECT * FROM TBLNOTTAKIP WHERE (ID = :NID)")));
        S("QrySerMesMakbuz", sabit(QStringLiteral("SELECT * FROM TBLSERMESMAK ORDER BY ID")));
        S("QrySerMesMakbuzBul", sabit(QStringLiteral("SELECT * FROM TBLSERMESMAK WHERE (ID = :MID)")));

        // QryCariVirmanBul has no statement of its own: the window that reads
        // client transfer legs sets it.
        return h;
    }();
    return s;
}

// Columns computed after the fetch -----------------------------------------------

int kolon(const QStringList &fields, const char *name)
{
    // Gives -1 when the result has no such column. Callers test for it, because a window may have
    // replaced the statement.
    return int(fields.indexOf(QLatin1String(name)));
}

/// The column's position, appended (empty in every row) when missing.
int kolonEkle(QStringList &fields, QVector<QVariantList> &rows, const char *name)
{
    // Name and cells are added together, so that each row stays as wide as fields. An existing
    // column is returned as it is, and its values can then be overwritten.
    int c = kolon(fields, name);
    if (c < 0) {
        fields << QLatin1String(name);
        c = int(fields.size()) - 1;
        for (QVariantList &r : rows)
            r.append(QVariant());
    }
    return c;
}

// Typed reads of fetched values, for the loops over every row.
const QString *metinOf(const QVariant &v)
{
    // The pointer goes into v itself and is good only while v lives unchanged; it spares a copy of
    // the text for each row.
    return v.typeId() == QMetaType::QString ? static_cast<const QString *>(v.constData()) : nullptr;
}

double sayi(const QVariant &v)
{
    return v.typeId() == QMetaType::Double ? *static_cast<const double *>(v.constData()) : v.toDouble();
}

/// Two fetched values alike; texts the fetch shares compare by their storage.
bool ayni(const QVariant &a, const QVariant &b)
{
    const QString *x = metinOf(a), *y = metinOf(b);
    if (x && y)
        return (x->constData() == y->constData() && x->size() == y->size()) || *x == *y;
    return a == b;
}

/// A decoding as a lookup table, built once: the texts are shared by every row.
const QHash<QString, QString> &cozumHaritasi(Cozum c)
{
    static QHash<int, QHash<QString, QString>> haritalar;
    auto it = haritalar.find(int(c));
    if (it == haritalar.end()) {
        QHash<QString, QString> h;
        for (const KodMetin &km : cozumTablosu(c))
            h.insert(km.kod, km.metin);
        it = haritalar.insert(int(c), h);
    }
    return *it;
}

/// The balance after each movement of one account and currency over the
/// whole account, by movement ID, in the TARIH, ID order the statements use.
QHash<qint64, double> hesapSonrasiBakiyeler(fb::Transaction &tr, BakiyeTuru tur, const QVariant &hesap,
                                            const QVariant &doviz)
{
    const char *tablo = tur == BakiyeTuru::Cari ? "TBLCARIHAR" : tur == BakiyeTuru::Kasa ? "TBLKASAHAR" : "TBLBNKHESAPHAR";
    const char *anahtar = tur == BakiyeTuru::Cari ? "CARIID" : tur == BakiyeTuru::Kasa ? "KASAID" : "HESAPID";
    // There is no user, name or range condition: the balance has to count every movement of the
    // account, including those the printed list leaves out. Equality on DOVIZ means that a null
    // currency finds nothing and gives an empty result.
    fb::Query q(tr, QStringLiteral("SELECT ID, BORC, ALACAK FROM %1 WHERE (%2 = :H) AND (DOVIZ = :DV)"
                                   " ORDER BY TARIH, ID")
                        .arg(QLatin1String(tablo), QLatin1String(anahtar)));
    q.bind(QStringLiteral("H"), hesap).bind(QStringLiteral("DV"), doviz);
    QHash<qint64, double> out;
    double toplam = 0;
    const bool kasa = tur != BakiyeTuru::Cari;
    q.forEach([&](const QVariantList &r, const fb::Columns &) {
        const double b = r.at(1).toDouble(), a = r.at(2).toDouble();
        // The sign follows the kind. A client with BORC 100 and then ALACAK 30 goes 100, 70: what
        // is owed. A box with ALACAK 100 and then BORC 30 also goes 100, 70: what is left.
        toplam += kasa ? a - b : b - a;
        // Only the stored value is truncated, while toplam keeps its full precision. Three
        // movements of 0.004 give 0, 0 and 0.01 this way; truncating toplam itself would leave it
        // at 0 for good.
        out.insert(r.at(0).toLongLong(), truncTo(toplam, 2));
    });
    return out;
}

DataQuery::PostProcessor durum(const char *bakiyeKolonu, BakiyeTuru tur)
{
    // Captures the column name as a pointer, so bakiyeKolonu has to be a literal or otherwise
    // outlive the query it is attached to.
    return [bakiyeKolonu, tur](QStringList &fields, QVector<QVariantList> &rows) {
        const int b = kolon(fields, bakiyeKolonu);
        if (b < 0)
            return;
        const int d = kolonEkle(fields, rows, "DURUM");
        for (QVariantList &r : rows) {
            const QString t = durumAlani(r.at(b).toDouble(), tur);
            r[d] = t.isEmpty() ? QVariant() : QVariant(t);
        }
    };
}

} // namespace

// Asks for the user's rights at each call, so a selection made after another user signed in fits
// that user. The other fields stay at their defaults for the caller to set, as ekstreyiAc does
// with tarihAraligi.
SorguSecimi SorguSecimi::oturum()
{
    SorguSecimi s;
    s.yonetici = yoneticiMi();
    return s;
}

QString dmSorguSql(const QString &queryName, const SorguSecimi &secim)
{
    const auto &all = statements();
    const auto it = all.constFind(queryName);
    // An unregistered name gives an empty text rather than an error; QryCariVirmanBul has none
    // until a window sets it.
    return it == all.constEnd() ? QString() : (*it)(secim);
}

QString dmVarsayilanSql(const QString &queryName) { return dmSorguSql(queryName); }

SatirKurali satirKurali(const QString &queryName)
{
    SatirKurali k;
    const QString n = queryName;
    auto is = [&n](const char *ad) { return n == QLatin1String(ad); };
    if (is("QryCariEkstre")) {
        k.cozumler = {{QStringLiteral("VADEDRM"), Cozum::VadeDrm},
                      {QStringLiteral("ISLEMTIPI"), Cozum::CariS},
                      {QStringLiteral("GCKOD"), Cozum::GcKod}};
        // A running balance fills two number columns: BAKIYE holds the balance before the row and
        // BAKIYEDRM the one after it. BAKIYEDRM is therefore a number here, not a state text.
        k.bakiye = SatirKurali::Bakiye::Yuruyen;
        k.once = QStringLiteral("BAKIYE");
        k.sonra = QStringLiteral("BAKIYEDRM");
    } else if (is("QryKasaEkstre") || is("QryHesapEkstre")) {
        const bool kasa = is("QryKasaEkstre");
        k.cozumler = {{QStringLiteral("ISLEMTIPI"), kasa ? Cozum::KasaK : Cozum::Banka},
                      {QStringLiteral("GCKOD"), Cozum::GcKod}};
        k.bakiye = SatirKurali::Bakiye::Yuruyen;
        k.once = QStringLiteral("KALAN");
        k.sonra = QStringLiteral("KALANDRM");
        k.tur = kasa ? BakiyeTuru::Kasa : BakiyeTuru::Banka;
    } else if (is("QryCariListeDetay")) {
        k.cozumler = {{QStringLiteral("VADEDRM"), Cozum::VadeDrm},
                      {QStringLiteral("ISLEMTIPI"), Cozum::CariP},
                      {QStringLiteral("GCKOD"), Cozum::GcKod}};
        // For the print detail the same two fields mean something else: once names the column for
        // the balance after the row, read over the whole account, and sonra the one for the state
        // text of that balance.
        k.bakiye = SatirKurali::Bakiye::HesapSonrasi;
        k.once = QStringLiteral("BAKIYE");
        k.sonra = QStringLiteral("BADURUM");
    } else if (!(is("QryCariHareket") || is("QryKasaHareket") || is("QryHesapHareket") || is("QryKasaHesapHrkt"))) {
        // The four movement lists keep tarihSaat and nothing else, as SQL decodes their types.
        // Every other name ends with an empty rule, for which bos() is true.
        k.tarihSaat = false;
    }
    return k;
}

// dmSonIslem asks this to tell whether rows have to be walked at all. A new kind of work added to
// the rule must be added here too, or it is never done for a query that has nothing else.
bool SatirKurali::bos() const { return cozumler.isEmpty() && !tarihSaat && bakiye == Bakiye::Yok; }

namespace {

/// The shown values of a statement's rows, built one row after the other,
/// as they are fetched or after.
class SatirKurucu
{
public:
    /// Finds the columns of the rule in fields and adds those it builds.
    SatirKurucu(const SatirKurali &k, QStringList &fields, fb::Transaction *tr) : m_k(k), m_tr(tr)
    {
        // A column the statement did not fetch is passed over, so the rule can also be applied to
        // a window's own shorter statement. Each one found gets a Coz with its position and its
        // table of texts.
        for (const auto &c : k.cozumler) {
            const int i = int(fields.indexOf(c.first));
            if (i >= 0)
                m_coz.append({i, &cozumHaritasi(c.second), QString(), QString()});
        }
        m_tarih = kolon(fields, "TARIH");
        m_saat = kolon(fields, "SAAT");
        m_borc = kolon(fields, "BORC");
        m_alacak = kolon(fields, "ALACAK");
        m_id = kolon(fields, "ID");
        m_tarihSaat = k.tarihSaat && m_tarih >= 0 && !fields.contains(QLatin1String("ISLEMTARIHSAAT"));
        m_bakiye = k.bakiye != SatirKurali::Bakiye::Yok && m_borc >= 0 && m_alacak >= 0;
        // The width as fetched, taken before anything is added. satir() appends in the order used
        // here, so names and values stay aligned: QryCariEkstre fetches 19 columns at 0 to 18,
        // ISLEMTARIHSAAT becomes 19, BAKIYE 20 and BAKIYEDRM 21, and m_genislik is 22.
        m_eski = int(fields.size());
        if (m_tarihSaat)
            fields << QStringLiteral("ISLEMTARIHSAAT");
        if (m_bakiye) {
            // A column of that name in the statement is reused and overwritten, not added a second
            // time.
            m_once = int(fields.indexOf(k.once));
            if (m_once < 0) {
                fields << k.once;
                m_once = int(fields.size()) - 1;
            }
            m_sonra = int(fields.indexOf(k.sonra));
            if (m_sonra < 0) {
                fields << k.sonra;
                m_sonra = int(fields.size()) - 1;
            }
        }
        m_genislik = int(fields.size());
        const char *anahtar = k.tur == BakiyeTuru::Cari ? "CARIID" : k.tur == BakiyeTuru::Kasa ? "KASAID" : "HESAPID";
        m_hesap = kolon(fields, anahtar);
        m_dv = kolon(fields, "DOVIZ");
    }

    void satir(QVariantList &r)
    {
        // A row shorter than the fetched width is filled up first, because the positions found in
        // fields are used below without a test against the row's size.
        while (r.size() < m_eski)
            r.append(QVariant());
        for (Coz &c : m_coz)
            coz(c, r[c.kolon]);
        if (m_tarihSaat) {
            // the date alone when the movement has no time
            const QVariant &t = r.at(m_tarih);
            // Without a SAAT column s merely refers to the date, so that the reference has a
            // target; the test on m_saat below catches this case.
            const QVariant &s = m_saat >= 0 ? r.at(m_saat) : t;
            // No date gives null even when a time exists. With a date but no time the cell holds a
            // QDate, not a QDateTime, so readers have to expect both types.
            if (t.typeId() != QMetaType::QDate)
                r.append(QVariant());
            else if (m_saat < 0 || s.typeId() != QMetaType::QTime)
                r.append(t);
            else
                r.append(fb::localDateTime(*static_cast<const QDate *>(t.constData()),
                                           *static_cast<const QTime *>(s.constData())));
        }
        // Summed before the early return, so toplam() is filled also for a rule without a balance.
        // A missing amount column counts as 0.
        const double b = m_borc >= 0 ? sayi(r.at(m_borc)) : 0.0;
        const double a = m_alacak >= 0 ? sayi(r.at(m_alacak)) : 0.0;
        m_toplam.borc += b;
        m_toplam.alacak += a;
        if (!m_bakiye)
            return;
        double once, sonra;
        QVariant durum;
        // For a client, a row with BORC 100.00 and then one with ALACAK 30.00 give 0.00 and
        // 100.00, then 100.00 and 70.00. Each row depends on the ones before it, so satir() must
        // see every row once and in statement order.
        if (m_k.bakiye == SatirKurali::Bakiye::Yuruyen) {
            // the balance of the rows above, then after the row, by the rule
            // of onceKiBakiye: the running sum truncated to whole kuruş
            once = Money::truncated(m_yuruyen).toDouble();
            m_yuruyen += m_k.tur == BakiyeTuru::Cari ? b - a : a - b;
            sonra = Money::truncated(m_yuruyen).toDouble();
        } else {
            // The account and currency come from the first row and its balances serve all others,
            // so the rows must belong to one account and one currency, as the conditions of
            // cariListeDetay ensure. The flag is set before reading, so an empty result is not
            // read again for each row.
            if (!m_hesapOkundu) {
                m_hesapOkundu = true;
                if (m_tr && m_id >= 0 && m_hesap >= 0 && m_dv >= 0)
                    m_hesapBakiyeleri = hesapSonrasiBakiyeler(*m_tr, m_k.tur, r.at(m_hesap), r.at(m_dv));
            }
            // An ID not in the map gives 0, and so does every row when there was no transaction to
            // read with.
            once = m_hesapBakiyeleri.value(r.at(m_id).toLongLong());
            const QString d = bakiyeDurum(once, m_k.tur);
            durum = d.isEmpty() ? QVariant() : QVariant(d);
        }
        const QVariant ikinci = m_k.bakiye == SatirKurali::Bakiye::Yuruyen ? QVariant(sonra) : durum;
        // The usual case: both columns are new and come last, so two appends do. If the statement
        // brought one of them itself, the row is filled up to m_genislik and both are written by
        // position.
        if (r.size() == m_once && m_sonra == m_once + 1) { // the new last two columns
            r.append(once);
            r.append(ikinci);
        } else {
            while (r.size() < m_genislik)
                r.append(QVariant());
            r[m_once] = once;
            r[m_sonra] = ikinci;
        }
    }

    const SatirToplami &toplam() const { return m_toplam; }

private:
    // a decoded column remembers its last code: codes repeat down a column
    struct Coz
    {
        int kolon;
        const QHash<QString, QString> *harita;
        QString kod, metin;
        // var tells a remembered code from the initial empty one. bulundu is false when the
        // decoding lacks the code, so that a miss is remembered too.
        bool var = false, bulundu = false;
    };

    static void coz(Coz &c, QVariant &v)
    {
        const QString *kod = metinOf(v);
        if (!kod) // a code is a text; null stays null
            return;
        // Equal storage and length prove equal text without comparing characters; the full
        // comparison runs only when they differ. A hit skips trimming and lookup, so a column with
        // one code throughout looks it up once.
        if (!c.var || !((kod->constData() == c.kod.constData() && kod->size() == c.kod.size()) || *kod == c.kod)) {
            QString k = *kod;
            // KA followed by two spaces is looked up as KA. Padding from a fixed-width column
            // would otherwise miss the entry.
            while (k.endsWith(QLatin1Char(' ')))
                k.chop(1); // as the database compares texts
            const auto it = c.harita->constFind(k);
            // The untrimmed code is kept, since the next row arrives untrimmed as well.
            c.kod = *kod;
            c.var = true;
            c.bulundu = it != c.harita->cend();
            c.metin = c.bulundu ? *it : QString();
        }
        // Written into the variant's existing QString, which spares building a new variant;
        // metinOf has already proved the type. An unknown code becomes null, the same result as in
        // birlesikCaseSql.
        if (c.bulundu)
            *static_cast<QString *>(v.data()) = c.metin;
        else
            v = QVariant();
    }

    // Held by reference, so the rule must outlive the builder.
    const SatirKurali &m_k;
    fb::Transaction *m_tr;
    QVector<Coz> m_coz;
    int m_tarih = -1, m_saat = -1, m_borc = -1, m_alacak = -1, m_id = -1, m_hesap = -1, m_dv = -1;
    int m_eski = 0, m_genislik = 0, m_once = -1, m_sonra = -1;
    bool m_tarihSaat = false, m_bakiye = false, m_hesapOkundu = false;
    // Starts at 0 with each builder, so one builder serves one result.
    double m_yuruyen = 0;
    QHash<qint64, double> m_hesapBakiyeleri;
    SatirToplami m_toplam;
};

} // namespace

void satirlariKur(const SatirKurali &k, QStringList &fields, QVector<QVariantList> &rows, fb::Transaction *tr,
                  SatirToplami *toplam)
{
    // Built even when there are no rows, because the constructor adds the new names to fields; an
    // empty result then has the same columns as a full one.
    SatirKurucu kurucu(k, fields, tr);
    for (QVariantList &r : rows)
        kurucu.satir(r);
    if (toplam)
        *toplam = kurucu.toplam();
}

void ekstreVeToplamlariOku(DataQuery &ekstre, DataQuery &toplamlar, const QVariant &hesap, const QString &doviz,
                           int uzunEkstre)
{
    const QString ad = ekstre.name();
    const bool cari = ad == QLatin1String("QryCariEkstre");
    const BakiyeTuru tur = cari ? BakiyeTuru::Cari
                                : ad == QLatin1String("QryKasaEkstre") ? BakiyeTuru::Kasa : BakiyeTuru::Banka;
    const QString param = cari ? QStringLiteral("CID") : tur == BakiyeTuru::Kasa ? QStringLiteral("KID")
                                                                               : QStringLiteral("HID");
    // Totals of a box or account take :ID, as kutuBAB builds them, while their statements use :KID
    // and :HID. A client has :CID in both.
    const QString toplamParam = cari ? QStringLiteral("CID") : QStringLiteral("ID");
    fb::Transaction &tr = frmDmDac->FDTransOKUMA; // where the named queries read
    // No range and no user restriction is set on it. ekstreyiYenile comes here just for an
    // administrator without a range, as otherwise the totals would count fewer rows than the
    // account has.
    const SorguSecimi tek;

    // the statement, its amounts added up on the way
    ekstre.setSql(dmSorguSql(ad, tek));
    ekstre.clearBindings();
    ekstre.bind(param, hesap).bind(QStringLiteral("DV"), doviz);
    // ekstre itself is not opened. It gets text and bindings so that opening it later runs the
    // same statement, while the rows are read now through this cached statement, which is bound
    // separately.
    fb::Query &q = tr.cached(ekstre.sql());
    q.bind(param, hesap).bind(QStringLiteral("DV"), doviz);
    QVector<QVariantList> rows;
    QStringList fields;
    std::unique_ptr<SatirKurucu> kurucu;
    const SatirKurali kural = satirKurali(ad);
    // each row completed as it comes, while it is at hand (the first ones
    // on this thread, so the builder is made here)
    q.fetchAll(rows, [&](QVariantList &r) {
        // Made at the first row, when the column names can be taken from q. fields is complete
        // from then on, and the running sum starts with this row.
        if (!kurucu) {
            fields = q.columns().names;
            kurucu = std::make_unique<SatirKurucu>(kural, fields, &tr);
        }
        kurucu->satir(r);
    });
    if (!kurucu) { // no row: the columns still
        fields = q.columns().names;
        // Created only for what its constructor does to fields; no row goes through it.
        SatirKurucu(kural, fields, &tr);
    }
    const SatirToplami t = kurucu ? kurucu->toplam() : SatirToplami();
    // Decided before setRows gets the rows, as nothing below looks at them again. A statement of
    // exactly uzunEkstre rows already counts as long.
    const bool uzun = rows.size() >= uzunEkstre;
    const bool bos = rows.isEmpty();
    ekstre.setRows(fields, rows);

    // The totals: a short statement leaves them to their own statement; a
    // long one gives its currency's, and the others are read apart from its
    // rows (the currency's rows would be read again by the totals' query).
    toplamlar.setSql(dmSorguSql(toplamlar.name(), tek));
    toplamlar.clearBindings();
    toplamlar.bind(toplamParam, hesap);
    // A short account is read a second time by the plain grouped statement, whose post-processor
    // adds DURUM. The transaction is read committed, so a movement committed between the two reads
    // can appear in the totals only.
    if (!uzun) {
        toplamlar.open();
        return;
    }
    SorguSecimi diger;
    diger.digerDovizler = true;
    // The text now contains :DV besides the account, so both are bound. It returns the currencies
    // other than doviz, plus the movements without a currency.
    fb::Query &d = tr.cached(dmSorguSql(toplamlar.name(), diger));
    d.bind(toplamParam, hesap).bind(QStringLiteral("DV"), doviz).open();
    QStringList tf = d.columns().names;
    QVector<QVariantList> tr2 = d.takeRows();
    if (!bos) {
        // Truncated once from the full sums, not from the two truncated totals. A box with ALACAK
        // 250.50 and BORC 100.25 keeps 150.25; for a client the same amounts give -150.25.
        const double kalan = truncTo(tur == BakiyeTuru::Cari ? t.borc - t.alacak : t.alacak - t.borc, 2);
        // the columns as the totals' statement returns them: currency, out, in, balance
        tr2.append({doviz, truncTo(t.borc, 3), truncTo(t.alacak, 3), kalan});
    }
    // in currency order, as the totals' statement groups them (none first)
    std::stable_sort(tr2.begin(), tr2.end(), [](const QVariantList &x, const QVariantList &y) {
        // Two nulls count as equal, so neither comes before the other, which the sort requires of
        // its comparison.
        if (x.at(0).isNull() || y.at(0).isNull())
            return x.at(0).isNull() && !y.at(0).isNull();
        return turkishSortKey(x.at(0).toString()) < turkishSortKey(y.at(0).toString());
    });
    // These rows do not come from open(), so DURUM is added here, for the appended currency and
    // the fetched ones alike.
    if (const DataQuery::PostProcessor durumu = dmSonIslem(toplamlar.name(), &tr))
        durumu(tf, tr2);
    toplamlar.setRows(tf, tr2);
}

DataQuery::PostProcessor dmSonIslem(const QString &queryName, fb::Transaction *tr)
{
    // The rule is copied into the returned function, as it has to outlive this call; tr is kept as
    // a pointer and must live as long as the query. Each run makes a new builder in satirlariKur,
    // so a running balance starts at 0 at each open.
    const SatirKurali k = satirKurali(queryName);
    if (!k.bos())
        return [k, tr](QStringList &fields, QVector<QVariantList> &rows) { satirlariKur(k, fields, rows, tr); };
    if (queryName == QLatin1String("QryCariBAB") || queryName == QLatin1String("QryCariEkstreAyTop"))
        return durum("BAKIYE", BakiyeTuru::Cari);
    if (queryName == QLatin1String("QryKasaBAB"))
        return durum("KALAN", BakiyeTuru::Kasa);
    if (queryName == QLatin1String("QryHesapBAB"))
        return durum("KALAN", BakiyeTuru::Banka);
    // An empty function means that the rows stay as fetched; ekstreVeToplamlariOku tests for it
    // before calling.
    return {};
}

void kutuSecimleriniUygula()
{
    if (!frmDmDac)
        return;
    // The rights of the user signed in now go into the pickers' text, so this has to run again
    // when another user signs in; otherwise the pickers keep the earlier user's boxes and
    // accounts.
    const SorguSecimi s = SorguSecimi::oturum();
    for (DataQuery *q : {&frmDmDac->QryKasaLookup, &frmDmDac->QryHesapLookup}) {
        const QString sql = dmSorguSql(q->name(), s);
        // Both are set: the current text for the next open, and the default for when the query
        // goes back to it.
        q->setDefaultSql(sql);
        q->setSql(sql);
        // A KID left from an earlier user who was no administrator must go, as an administrator's
        // text has no such parameter.
        q->clearBindings();
        if (!s.yonetici)
            q->bind(QStringLiteral("KID"), AktifKullaniciID);
        if (q->isOpen())
            q->open();
    }
}

} // namespace kv
