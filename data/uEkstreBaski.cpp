// The print detail of the client statements: rebuilt for each client the
// print master moves to, from the settings the print started with rather
// than from the statement window's controls.

#include "data/uRaporlar.h"

#include "data/KodDegerleri.h"
#include "data/uDmDac.h"

namespace kv {

namespace {

QString lit(const QString &s)
{
    QString q = s;
    q.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + q + QLatin1Char('\'');
}

bool yonetici(const EkstreBaskiAyari &a)
{
    return a.kullaniciTuru.trimmed() == kullaniciTuru::yonetici();
}

QString detaySql(const EkstreBaskiAyari &a)
{
    const QString bakiye = satirSonrasiBakiyeSql(QStringLiteral("CH"), BakiyeTuru::Cari);
    QString sql = QStringLiteral(
                      "SELECT CH.ID, CH.CARIID, CH.HRKKOD, CH.MODULID, CH.MODULADI, CH.ISLEMADI, CH.EVRAKNO,"
                      " CH.TARIH, CH.SAAT, CAST(CH.TARIH || ' ' || CH.SAAT AS TIMESTAMP) AS ISLEMTARIHSAAT,"
                      " CH.ISLEMAYI, CH.BORC, CH.ALACAK, CH.DOVIZ, CH.DOVIZBRFIYAT, CH.VADESI, %1 AS VADEDRM,"
                      " CH.ACIKLAMA, %2 AS ISLEMTIPI, %3 AS GCKOD, CH.ILGILINOT, CH.SAVEUSER, CH.SAVEDATE,"
                      " CH.EDITUSER, CH.EDITDATE, %4 AS BAKIYE, %5 AS BADURUM"
                      " FROM TBLCARIHAR CH WHERE (CH.CARIID = :CID) AND (CH.DOVIZ = :DV)")
                      .arg(caseSql(QStringLiteral("CH.VADEDRM"), Cozum::VadeDrm),
                           caseSql(QStringLiteral("CH.ISLEMTIPI"), Cozum::CariP),
                           caseSql(QStringLiteral("CH.GCKOD"), Cozum::GcKod), bakiye,
                           bakiyeDurumSql(bakiye, BakiyeTuru::Cari));
    if (!yonetici(a))
        sql += QStringLiteral(" AND ") + yoneticiAdlariFiltreSql(QStringLiteral("CH.ISLEMADI"));
    if (a.aralikVar())
        sql += QStringLiteral(" AND (CH.TARIH BETWEEN :Tarih1 AND :Tarih2)");
    if (a.sadeceBorclar)
        sql += QStringLiteral(" AND (CH.ISLEMTIPI IN (%1, %2, %3))")
                   .arg(lit(cariTip::BD()), lit(cariTip::KO()), lit(cariTip::GIH()));
    return sql + QStringLiteral(" ORDER BY CH.TARIH, CH.ID");
}

/// The rows the detail leaves out before its range: with a range, every row
/// dated before its start (a row without a date sorts first, as in the
/// balance); without one the detail lists every date and nothing is carried.
QString devredenKosulu(const EkstreBaskiAyari &a)
{
    return a.aralikVar() ? QStringLiteral("(CH.TARIH IS NULL OR CH.TARIH < :Tarih1)") : QStringLiteral("(1 = 0)");
}

QString dToplamSql(const EkstreBaskiAyari &a)
{
    return QStringLiteral("SELECT CH.CARIID AS ID, CH.DOVIZ, COALESCE(SUM(CH.BORC), 0) AS TOPBORC, %1 AS TOPALACAK,"
                          " %2 AS BAKIYE FROM TBLCARIHAR CH"
                          " WHERE (CH.CARIID = :CID) AND (CH.DOVIZ = :DV) AND %3 GROUP BY CH.CARIID, CH.DOVIZ")
        .arg(toplamSql(QStringLiteral("CH.ALACAK"), 3), bakiyeSql(BakiyeTuru::Cari, QStringLiteral("CH")),
             devredenKosulu(a));
}

QString ayTopSql(const EkstreBaskiAyari &a)
{
    const QString bakiye = bakiyeSql(BakiyeTuru::Cari, QStringLiteral("CH"));
    return QStringLiteral("SELECT CH.DOVIZ, %1 AS TOPBORC, %2 AS TOPALACAK, %3 AS BAKIYE FROM TBLCARIHAR CH"
                          " WHERE (CH.CARIID = :CID) AND (CH.DOVIZ = :DV) AND %4 GROUP BY CH.DOVIZ")
        .arg(toplamSql(QStringLiteral("CH.BORC"), 3), toplamSql(QStringLiteral("CH.ALACAK"), 3), bakiye,
             devredenKosulu(a));
}

void ac(DataQuery &q, const QString &sql, const EkstreBaskiAyari &a, qint64 cariId, bool bitisDe)
{
    q.close();
    q.setSql(sql);
    q.clearBindings();
    q.bind(QStringLiteral("CID"), cariId);
    q.bind(QStringLiteral("DV"), a.doviz);
    if (a.aralikVar()) {
        q.bind(QStringLiteral("Tarih1"), a.baslama);
        if (bitisDe)
            q.bind(QStringLiteral("Tarih2"), a.bitis);
    }
    q.open();
}

} // namespace

void ekstreDetayiniKur(const EkstreBaskiAyari &ayar, qint64 cariId)
{
    if (!frmDmDac)
        return;
    ac(frmDmDac->QryCariListeDetay, detaySql(ayar), ayar, cariId, true);
    ac(frmDmDac->QryCariListeDToplam, dToplamSql(ayar), ayar, cariId, false);
    ac(frmDmDac->QryCariEkstreAyTop, ayTopSql(ayar), ayar, cariId, false);
}

} // namespace kv
