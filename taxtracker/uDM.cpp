/*
 * Reads and writes the tax items of one company database over one connection and two transactions.
 * Loads go through okuma and writes through birIslem with the shared statement QryDataIslem; both
 * pass their work to kapaliIslem, which ends the transaction whatever happens. ProgramYolu must be
 * set before baglan, because the database path and the password lookup depend on it. A period is a
 * text such as "2025 Haziran", built alike by donemMetni in C++ and by vergiDonemiIfadesi in SQL,
 * so the two can be compared for equality.
 */
#include "taxtracker/uDM.h"

#include "data/Ayarlar.h"
#include "data/uOrtak.h"

#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace kv::delmira {

QString ProgramYolu;
const QString Tumu = QStringLiteral("Tümü");
TDM *DM = nullptr;

namespace {

// Firebird takes at most 1500 values in one IN list.
constexpr int kInParcasi = 1000;

// "(KOLON in (:P0, ...) or KOLON in (...))" for the values, each bound by
// name on `bagla`; "1 = 0" for no value.
template <class Bagla>
QString idKosulu(const QString &kolon, const QVariantList &idler, const QString &onEk, Bagla &&bagla)
{
    // An empty "in ()" is not valid SQL, and leaving the condition out would select every row, so
    // an empty list becomes a condition that is false for each row.
    if (idler.isEmpty())
        return QStringLiteral("1 = 0");
    QStringList parcalar;
    // 2500 values give three groups, 0 to 999, 1000 to 1999 and 2000 to 2499, joined by "or".
    for (int bas = 0; bas < idler.size(); bas += kInParcasi) {
        QStringList adlar;
        for (int i = bas; i < std::min<int>(idler.size(), bas + kInParcasi); ++i) {
            // The number runs on across the groups, so names never repeat: with the prefix "C" the
            // second group starts at :C1000.
            const QString ad = onEk + QString::number(i);
            adlar << QLatin1Char(':') + ad;
            // The binding happens while the text is still being built, so a caller must clear old
            // bindings before this call, not after it.
            bagla(ad, idler.at(i).toLongLong());
        }
        parcalar << QStringLiteral("%1 in (%2)").arg(kolon, adlar.join(QStringLiteral(", ")));
    }
    // The outer brackets keep the "or" between groups from splitting the "and" conditions that
    // callers put around the result.
    return QLatin1Char('(') + parcalar.join(QStringLiteral(" or ")) + QLatin1Char(')');
}

// Ends inside the where clause, so a caller can append " and ..." before adding its own order.
const QString kCarilerSql = QStringLiteral(
    "select ID, CARIKOD, DOSYANO, UNVANSIRKET, CARITIPI, DEFTERTIPI, KAYITDURUMU, CEPTEL1, AYLIKMUHUCRET "
    "from TBLCARIKAYIT where KAYITDURUMU = 'Aktif'");

} // namespace

const QStringList &AyAdlari()
{
    static const QStringList ad = {
        QStringLiteral("Ocak"),    QStringLiteral("Şubat"),   QStringLiteral("Mart"),    QStringLiteral("Nisan"),
        QStringLiteral("Mayıs"),   QStringLiteral("Haziran"), QStringLiteral("Temmuz"),  QStringLiteral("Ağustos"),
        QStringLiteral("Eylül"),   QStringLiteral("Ekim"),    QStringLiteral("Kasım"),   QStringLiteral("Aralık")};
    return ad;
}

int AyNumarasi(const QString &ad)
{
    // Only ASCII letters fold: "ŞUBAT" is no month, as the stored texts never are.
    const QString a = ad.trimmed();
    for (int i = 0; i < 12; ++i) {
        const QString &m = AyAdlari().at(i);
        // Equal length is needed for the index loop below and also rules out prefixes: "Oca" is
        // not Ocak.
        if (m.size() != a.size())
            continue;
        bool ayni = true;
        for (int k = 0; k < m.size() && ayni; ++k) {
            const QChar x = m.at(k), y = a.at(k);
            // "HAZIRAN" matches Haziran and gives 6, while "HAZİRAN" gives 0, because its dotted İ
            // is not ASCII and differs from i.
            ayni = x == y || (x.unicode() < 128 && y.unicode() < 128 && x.toLower() == y.toLower());
        }
        if (ayni)
            return i + 1;
    }
    return 0;
}

QString donemMetni(int yil, int ay)
{
    // value() gives an empty name for a month outside 1 to 12, where at() would fail on the index.
    return QString::number(yil) + QLatin1Char(' ') + AyAdlari().value(ay - 1);
}

QString vergiDonemiIfadesi(const QString &kolon)
{
    // For a date in June 2025 the expression yields "2025 Haziran", the same text as
    // donemMetni(2025, 6). Both places of %1 receive the column, and a null date yields null,
    // which equals no period.
    QString s = QStringLiteral("CAST(EXTRACT(YEAR FROM %1) || ' ' || CASE EXTRACT(MONTH FROM %1)").arg(kolon);
    for (int i = 0; i < 12; ++i)
        s += QStringLiteral(" WHEN %1 THEN '%2'").arg(i + 1).arg(AyAdlari().at(i));
    // The longest result for a four-digit year, such as "2025 Haziran", has 4 + 1 + 7 = 12
    // characters and fits the 14.
    return s + QStringLiteral(" END AS VARCHAR(14))");
}

QStringList veriTabanlari(const QString &programYolu)
{
    const QString klasor = programYolu + QStringLiteral("DATALAR");
    QStringList bulunan;
    DosyalariBul(bulunan, klasor, QStringLiteral("*.fdb"));
    QStringList adlar;
    for (const QString &ad : std::as_const(bulunan))
        if (!adlar.contains(ad) && QFileInfo(klasor + QLatin1Char('/') + ad).isFile())
            adlar << ad;
    return adlar;
}

// Members are built in the order the header declares them: connection, transactions, then queries.
// Each is handed an object that already exists, so that order must be kept.
TDM::TDM(QObject *parent)
    : QObject(parent), UniTransaction1(UniConnection1), UniTransaction2(UniConnection1),
      QryCariler(QStringLiteral("QryCariler"), UniTransaction1, kCarilerSql + QStringLiteral(" order by ID")),
      QryDelmira(QStringLiteral("QryDelmira"), UniTransaction1),
      QryIslemAdi(QStringLiteral("QryIslemAdi"), UniTransaction1,
                  QStringLiteral("select ID, ISLEMADI, ACIKLAMA, TURU from TBLISLEMADITNM order by ID")),
      QryDataIslem(UniTransaction2)
{
    UniTransaction1.setReadOnly(true);
    DM = this;
}

TDM::~TDM()
{
    baglantiyiKapat();
    // The test leaves the global alone if a later module has already taken it over.
    if (DM == this)
        DM = nullptr;
}

// The former connection is closed before the new one is tried, so a failed open leaves the module
// with no database at all.
void TDM::baglan(const QString &veriTabaniAdi)
{
    baglantiyiKapat();
    fb::ConnectParams p;
    p.database = ProgramYolu + QStringLiteral("DATALAR/") + veriTabaniAdi;
    p.password = Ayarlar::veriTabaniSifresi(ProgramYolu);
    p.embedded = true;
    UniConnection1.open(p);
    carileriAc();
}

void TDM::baglantiyiKapat()
{
    // The queries are closed while their connection is still open; QryDataIslem has another type
    // and follows on its own.
    for (DataQuery *q : {&QryCariler, &QryDelmira, &QryIslemAdi})
        q->close();
    QryDataIslem.close();
    UniConnection1.close();
}

fb::Query &TDM::komut(const QString &sql)
{
    QryDataIslem.setSql(sql);
    // Values bound for the previous statement must not carry over, so callers bind only after
    // calling komut.
    QryDataIslem.clearBindings();
    return QryDataIslem;
}

namespace {

/// Runs f in t (started for it) and ends t: committed after f, rolled back
/// when f throws, the error passed on.
template <class F>
auto kapaliIslem(fb::Transaction &t, F &&f) -> decltype(f())
{
    // An already active transaction is joined and still ended here. Calls must therefore not be
    // nested on one transaction, since the inner commit would end the outer unit of work halfway.
    if (!t.isActive())
        t.start();
    try {
        if constexpr (std::is_void_v<decltype(f())>) {
            f();
            t.commit();
        } else {
            // The result is taken before the commit, so f must return a finished value and not
            // something that still reads from the transaction.
            auto sonuc = f();
            t.commit();
            return sonuc;
        }
    } catch (...) {
        try {
            // The exception can come from f or from the commit itself, so the transaction is
            // rolled back only if it is still active.
            if (t.isActive())
                t.rollback();
        } catch (const std::exception &) {
            // the first error is the one to report
        }
        throw;
    }
}

} // namespace

// This template and okuma are defined in the source file, so only code in this file can use them.
template <class F>
auto TDM::birIslem(F &&is) -> decltype(is())
{
    return kapaliIslem(UniTransaction2, std::forward<F>(is));
}

template <class F>
auto TDM::okuma(F &&oku) -> decltype(oku())
{
    // the rows are in memory once read: nothing needs the transaction after
    return kapaliIslem(UniTransaction1, std::forward<F>(oku));
}

void TDM::carileriAc(const QVariantList &seciliIdler)
{
    QryCariler.clearBindings();
    if (seciliIdler.isEmpty()) {
        QryCariler.resetSql();
    } else {
        // The ids are bound while the condition text is built, which is why clearBindings has to
        // come first.
        const QString kosul = idKosulu(QStringLiteral("ID"), seciliIdler, QStringLiteral("C"),
                                       [this](const QString &ad, qint64 id) { QryCariler.bind(ad, id); });
        QryCariler.setSql(kCarilerSql + QStringLiteral(" and ") + kosul + QStringLiteral(" order by ID"));
    }
    okuma([this] { QryCariler.open(); });
}

// With no client the condition is "1 = 0", so the query opens with no rows instead of with
// everyone's items.
void TDM::kalemleriAc(const QVariantList &cariIdler, const QString &donem)
{
    QryDelmira.clearBindings();
    const QString cari = idKosulu(QStringLiteral("D.CARIID"), cariIdler, QStringLiteral("C"),
                                  [this](const QString &ad, qint64 id) { QryDelmira.bind(ad, id); });
    const QString d = donem.trimmed();
    const bool donemli = !d.isEmpty() && d != Tumu;
    // The left join keeps an item whose operation name is missing, with a null ISLEMADI. Both
    // markers are filled by one arg call, so nothing inside the inserted texts is taken for a
    // marker.
    QString sql = QStringLiteral("select D.ID, D.CARIID, D.ISLEMTARIHI, %1 as VERGIDONEM, D.ISLEMADIID, I.ISLEMADI, "
                                 "D.TUTAR, D.VADE from TBLDELMIRA D left join TBLISLEMADITNM I on I.ID = D.ISLEMADIID "
                                 "where %2")
                      .arg(vergiDonemiIfadesi(QStringLiteral("D.ISLEMTARIHI")), cari);
    if (donemli) {
        sql += QStringLiteral(" and %1 = :DONEM").arg(vergiDonemiIfadesi(QStringLiteral("D.ISLEMTARIHI")));
        QryDelmira.bind(QStringLiteral("DONEM"), d);
    }
    // The ID comes last so that items with the same name and date keep a fixed order.
    QryDelmira.setSql(sql + QStringLiteral(" order by I.ISLEMADI, D.ISLEMTARIHI, D.ID"));
    okuma([this] { QryDelmira.open(); });
}

void TDM::islemAdlariniAc()
{
    okuma([this] { QryIslemAdi.open(); });
}

QStringList TDM::donemListesi(int buYil)
{
    // This year is put in first, so its months are offered even when the table is empty: 1 + 12 =
    // 13 entries. With items from the year before as well there are 25.
    QSet<int> yillar{buYil};
    okuma([&] {
        fb::Query q(UniTransaction1,
                    QStringLiteral("select distinct EXTRACT(YEAR FROM ISLEMTARIHI) as YIL from TBLDELMIRA"));
        q.open();
        for (const QVariantList &r : q.rows())
            yillar.insert(r.value(0).toInt());
    });
    // A QSet has no order, so the years are sorted before the months are written out.
    QList<int> sirali(yillar.begin(), yillar.end());
    std::sort(sirali.begin(), sirali.end());
    QStringList liste{Tumu};
    for (int yil : std::as_const(sirali))
        for (int ay = 1; ay <= 12; ++ay)
            liste << donemMetni(yil, ay);
    return liste;
}

int TDM::aktifCariSayisi()
{
    return okuma([this] {
        // The local query is gone before the commit, because the lambda has returned by then; only
        // the number outlives it.
        fb::Query q(UniTransaction1,
                    QStringLiteral("select count(*) as SAYI from TBLCARIKAYIT where KAYITDURUMU = 'Aktif'"));
        q.open();
        return q.value(QStringLiteral("SAYI")).toInt();
    });
}

int TDM::topluEkle(const QVariantList &cariIdler, bool tumCariler, const QVector<SecilenIslem> &islemler,
                   const QDate &islemTarihi)
{
    // A date of 15 June 2025 gives AY1 = 1 June and AY2 = 1 July; the month is tested as from AY1
    // up to but not including AY2.
    const QDate ayBasi(islemTarihi.year(), islemTarihi.month(), 1);
    return birIslem([&] {
        int eklenen = 0;
        // One statement per name: the database pairs it with every client and
        // leaves out the pairs the month already holds.
        for (const SecilenIslem &is : islemler) {
            // The ids are collected here first, because komut clears the bindings after the
            // condition text has been built; they are bound once the new statement is set.
            QHash<QString, qint64> idler;
            const QString cari = tumCariler ? QStringLiteral("C.KAYITDURUMU = 'Aktif'")
                                            : idKosulu(QStringLiteral("C.ID"), cariIdler, QStringLiteral("C"),
                                                       [&](const QString &ad, qint64 id) { idler.insert(ad, id); });
            // The casts give the parameters a type where the select list offers none. If a name is
            // chosen twice with the same due date, the second statement already sees the first
            // one's rows in the same transaction and adds nothing.
            komut(QStringLiteral(
                "insert into TBLDELMIRA (CARIID, ISLEMTARIHI, ISLEMADIID, VADE) "
                "select C.ID, CAST(:TARIH AS DATE), CAST(:IAID AS INTEGER), CAST(:VADE AS DATE) "
                "from TBLCARIKAYIT C where %1 and not exists (select 1 from TBLDELMIRA D "
                "where D.CARIID = C.ID and D.ISLEMADIID = CAST(:IAID AS INTEGER) "
                "and D.ISLEMTARIHI >= CAST(:AY1 AS DATE) and D.ISLEMTARIHI < CAST(:AY2 AS DATE) "
                "and D.VADE IS NOT DISTINCT FROM CAST(:VADE AS DATE))")
                                    .arg(cari));
            for (auto it = idler.cbegin(); it != idler.cend(); ++it)
                QryDataIslem.bind(it.key(), it.value());
            QryDataIslem.bind(QStringLiteral("TARIH"), islemTarihi)
                .bind(QStringLiteral("IAID"), is.id)
                .bind(QStringLiteral("VADE"), is.vade.isValid() ? QVariant(is.vade) : QVariant())
                .bind(QStringLiteral("AY1"), ayBasi)
                .bind(QStringLiteral("AY2"), ayBasi.addMonths(1));
            QryDataIslem.exec();
            eklenen += int(QryDataIslem.rowsAffected());
        }
        return eklenen;
    });
}

namespace {
const QString kKayitYok = QStringLiteral("Kayıt bulunamadı; başka bir bilgisayarda silinmiş olabilir.");
} // namespace

void TDM::kalemGuncelle(int id, const QVariant &tutar, const QDate &vade)
{
    birIslem([&] {
        komut(QStringLiteral("update TBLDELMIRA set TUTAR = :TUTAR, VADE = :VADE where ID = :ID"));
        // An empty amount is stored as null and stays distinct from an entered 0.
        QryDataIslem.bind(QStringLiteral("TUTAR"), tutar.isNull() ? QVariant() : QVariant(tutar.toDouble()))
            .bind(QStringLiteral("VADE"), vade.isValid() ? QVariant(vade) : QVariant())
            .bind(QStringLiteral("ID"), id);
        QryDataIslem.exec();
        // The ID picks at most one row, so any other count means the item is gone; throwing inside
        // birIslem also rolls the transaction back.
        if (QryDataIslem.rowsAffected() != 1)
            throw fb::Error(kKayitYok);
    });
}

void TDM::kalemSil(int id)
{
    birIslem([&] {
        komut(QStringLiteral("delete from TBLDELMIRA where ID = :ID"));
        QryDataIslem.bind(QStringLiteral("ID"), id);
        QryDataIslem.exec();
        if (QryDataIslem.rowsAffected() != 1)
            throw fb::Error(kKayitYok);
    });
}

// Only the text "Tümü" widens the deletion to all periods. An empty text, which kalemleriAc reads
// as every period, is compared here as a period and matches no item.
int TDM::cariDonemSil(qint64 cariId, const QString &donem)
{
    return birIslem([&] {
        const QString d = donem.trimmed();
        QString sql = QStringLiteral("delete from TBLDELMIRA where CARIID = :CID");
        if (d != Tumu)
            sql += QStringLiteral(" and %1 = :DONEM").arg(vergiDonemiIfadesi(QStringLiteral("ISLEMTARIHI")));
        komut(sql);
        QryDataIslem.bind(QStringLiteral("CID"), cariId);
        // The same test as above, so DONEM is bound only when the statement contains it.
        if (d != Tumu)
            QryDataIslem.bind(QStringLiteral("DONEM"), d);
        QryDataIslem.exec();
        return int(QryDataIslem.rowsAffected());
    });
}

int TDM::tumCarilerDonemSil(int yil, int ay)
{
    return birIslem([&] {
        // December 2025 runs from 2025-12-01 up to but not including 2026-01-01. The year and
        // month must form a real date, which btnSilClick checks before calling.
        const QDate bas(yil, ay, 1);
        komut(
            QStringLiteral("delete from TBLDELMIRA where ISLEMTARIHI >= :T1 and ISLEMTARIHI < :T2"));
        QryDataIslem.bind(QStringLiteral("T1"), bas).bind(QStringLiteral("T2"), bas.addMonths(1));
        QryDataIslem.exec();
        return int(QryDataIslem.rowsAffected());
    });
}

QString TDM::raporDosyasi(const QString &ad)
{
    return ProgramYolu + QStringLiteral("RAPORLAR/") + ad + QStringLiteral(".xml");
}

} // namespace kv::delmira
