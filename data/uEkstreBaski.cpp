// The print detail of the client statements: rebuilt for each client the
// print master moves to, from the settings the print started with rather
// than from the statement window's controls.
//
// The balance after each printed row covers the whole account (rows before
// the range, office-internal names and, in a debts-only print, the credits
// included). A correlated sub-select per row makes that quadratic in the rows
// of the account (a minute for 5,000 rows), so the balance is summed here in
// one pass over the account, in the TARIH, ID order the detail prints in.

#include "data/uRaporlar.h"

#include "data/KodDegerleri.h"
#include "data/uDmDac.h"
#include "data/uDmDacSql.h"

namespace kv {

namespace {

QString lit(const QString &s)
{
    QString q = s;
    q.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + q + QLatin1Char('\'');
}

SorguSecimi secim(const EkstreBaskiAyari &a)
{
    SorguSecimi s;
    s.yonetici = a.kullaniciTuru.trimmed() == kullaniciTuru::yonetici();
    s.tarihAraligi = a.aralikVar();
    s.sadeceBorclar = a.sadeceBorclar;
    return s;
}

/// The printed rows, in the column order of the print detail; BAKIYE and
/// BADURUM are filled after the fetch.
QString detaySql(const SorguSecimi &s)
{
    QString sql = QStringLiteral(
                      "SELECT CH.ID, CH.CARIID, CH.HRKKOD, CH.MODULID, CH.MODULADI, CH.ISLEMADI, CH.EVRAKNO,"
                      " CH.TARIH, CH.SAAT, CAST(CH.TARIH || ' ' || CH.SAAT AS TIMESTAMP) AS ISLEMTARIHSAAT,"
                      " CH.ISLEMAYI, CH.BORC, CH.ALACAK, CH.DOVIZ, CH.DOVIZBRFIYAT, CH.VADESI, %1 AS VADEDRM,"
                      " CH.ACIKLAMA, %2 AS ISLEMTIPI, %3 AS GCKOD, CH.ILGILINOT, CH.SAVEUSER, CH.SAVEDATE,"
                      " CH.EDITUSER, CH.EDITDATE, CAST(0 AS NUMERIC(18,2)) AS BAKIYE,"
                      " CAST(NULL AS VARCHAR(6)) AS BADURUM"
                      " FROM TBLCARIHAR CH WHERE (CH.CARIID = :CID) AND (CH.DOVIZ = :DV)")
                      .arg(caseSql(QStringLiteral("CH.VADEDRM"), Cozum::VadeDrm),
                           caseSql(QStringLiteral("CH.ISLEMTIPI"), Cozum::CariP),
                           caseSql(QStringLiteral("CH.GCKOD"), Cozum::GcKod));
    if (!s.yonetici)
        sql += QStringLiteral(" AND ") + yoneticiAdlariFiltreSql(QStringLiteral("CH.ISLEMADI"));
    if (s.tarihAraligi)
        sql += QStringLiteral(" AND (CH.TARIH BETWEEN :Tarih1 AND :Tarih2)");
    if (s.sadeceBorclar)
        sql += QStringLiteral(" AND (CH.ISLEMTIPI IN (%1, %2, %3))")
                   .arg(lit(cariTip::BD()), lit(cariTip::KO()), lit(cariTip::GIH()));
    return sql + QStringLiteral(" ORDER BY CH.TARIH, CH.ID");
}

/// The balance after every movement of the account, by movement ID.
QHash<qint64, double> hesapBakiyeleri(qint64 cariId, const QString &doviz)
{
    fb::Query q(frmDmDac->FDTransSORGU,
                QStringLiteral("SELECT ID, BORC, ALACAK FROM TBLCARIHAR WHERE (CARIID = :CID) AND (DOVIZ = :DV)"
                               " ORDER BY TARIH, ID"));
    q.bind(QStringLiteral("CID"), cariId).bind(QStringLiteral("DV"), doviz);
    QHash<qint64, double> out;
    double borc = 0, alacak = 0;
    q.forEach([&](const QVariantList &r, const fb::Columns &) {
        borc += r.at(1).toDouble();
        alacak += r.at(2).toDouble();
        out.insert(r.at(0).toLongLong(), truncTo(borc - alacak, 2));
    });
    return out;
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

    DataQuery &d = frmDmDac->QryCariListeDetay;
    d.close();
    d.setSql(detaySql(s));
    bagla(d, cariId, ayar);
    d.open();
    const QHash<qint64, double> bakiye = hesapBakiyeleri(cariId, ayar.doviz);
    QVector<QVariantList> rows = d.rowData();
    const int id = d.fieldIndex(QStringLiteral("ID"));
    const int b = d.fieldIndex(QStringLiteral("BAKIYE"));
    const int drm = d.fieldIndex(QStringLiteral("BADURUM"));
    for (QVariantList &r : rows) {
        const double v = bakiye.value(r.at(id).toLongLong());
        r[b] = v;
        const QString t = bakiyeDurumCari(v);
        r[drm] = t.isEmpty() ? QVariant() : QVariant(t);
    }
    d.setRows(QStringList(d.fields()), rows);

    // the brought-forward totals: the rows before the range (none without one)
    for (DataQuery *q : {&frmDmDac->QryCariListeDToplam, &frmDmDac->QryCariEkstreAyTop}) {
        q->close();
        q->setSql(dmSorguSql(q->name(), s));
        bagla(*q, cariId, ayar);
        q->open();
    }
}

} // namespace kv
