// The new-period creator: the staff login, the new database from the template,
// and the carry-over of records and balances from an old period's database
// into a new one, compared row by row and opened in the main program's
// statements and opening cards.

#include "TestEnv.h"
#include "TestMain.h"

#include "bank/uBnkHesapHareket.h"
#include "cash/uKasaHarList.h"
#include "clients/uCariHarList.h"
#include "data/Ayarlar.h"
#include "data/PencereAdlari.h"
#include "data/uDmDac.h"
#include "data/uGirisFormu.h"
#include "data/uGlobals.h"
#include "newperiod/Devir.h"
#include "newperiod/YeniVeriTabani.h"
#include "newperiod/uDm.h"
#include "newperiod/uGiris.h"
#include "newperiod/uTasvel.h"
#include "platform/Edits.h"
#include "platform/LookupCombo.h"
#include "platform/Messages.h"
#include "platform/RadioGroup.h"
#include "platform/Registrations.h"
#include "platform/WindowRegistry.h"
#include "platform/fb/Fb.h"
#include "platform/grid/Grid.h"
#include "shell/Session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QtTest>

#include <functional>

using namespace kv;
using namespace kv::tasvel;

namespace {

// Connection settings with nothing but the file path set; the other fields keep the defaults of
// fb::ConnectParams. The tests and the main program's data module below connect with the same
// settings.
fb::ConnectParams yerel(const QString &path)
{
    fb::ConnectParams p;
    p.database = path;
    return p;
}

// Runs the statements in list order on a connection of its own. Because of the commit after each
// one, a list that breaks off halfway leaves the statements before the break in the file.
void calistir(const QString &path, const QStringList &sqls)
{
    fb::Connection c;
    c.open(yerel(path));
    fb::Transaction t(c);
    for (const QString &sql : sqls) {
        fb::Query q(t, sql);
        q.exec();
        // DDL (constraints, columns) must be committed before rows use it.
        t.commitRetaining();
    }
    // commitRetaining keeps the transaction context open, so this plain commit is what ends it.
    t.commit();
}

// Reads on a fresh connection, so a test sees what other connections have committed and nothing
// they still hold back. The rows are moved out before query, transaction and connection close in
// that order, which leaves the file unused again; the template test counts on that when it asks
// whether a file is open.
QVector<QVariantList> satirlar(const QString &path, const QString &sql)
{
    fb::Connection c;
    c.open(yerel(path));
    fb::Transaction t(c);
    fb::Query q(t, sql);
    q.open();
    return q.takeRows();
}

// First column of the first row. Without a row the result is an invalid QVariant, which toInt()
// turns into 0, so an expected 0 proves something only for queries that always give a row, such as
// count(*).
QVariant tek(const QString &path, const QString &sql)
{
    const auto r = satirlar(path, sql);
    return r.isEmpty() ? QVariant() : r.first().value(0);
}

// Text form for comparing rows. The null test has to come first, since a null number would
// otherwise print as 0.00 and look like a real amount. Doubles get two decimals, so 600 becomes
// "600.00", and dates become "2025-01-01".
QString metin(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return QStringLiteral("-");
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'f', 2);
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(Qt::ISODate);
    return v.toString();
}

// The order is tied to the list of expected values in the first test, which is matched by index
// over ten entries; a generator added here needs its value at the same place there.
const char *const kJeneratorler[] = {"GEN_TBLCARIKAYIT_ID",  "GEN_TBLDEFTERTIPI_ID", "GEN_TBLKASAKAYIT_ID",
                                     "GEN_TBLBNKHESAPKAYIT_ID", "GEN_TBLBANKAKAYIT_ID", "GEN_TBLISLEMADITNM_ID",
                                     "GEN_TBLKULLKAYIT_ID",  "GEN_TBLNOTTAKIP_ID",   "GEN_TBLCEKLER_ID",
                                     "GEN_TBLSENETLER_ID"};

// A step of 0 reads the generator without moving it, and RDB$DATABASE supplies the single row to
// select from. The name goes into the text because an identifier cannot be a query parameter.
qint64 jenerator(const QString &path, const char *g)
{
    return tek(path, QStringLiteral("select gen_id(%1, 0) from RDB$DATABASE").arg(QLatin1String(g))).toLongLong();
}

// The previous period: clients, movements, boxes, accounts, banks, definitions,
// users, notes, and a cheque and a note in every state.
void eskiDonemiKur(const QString &path)
{
    // The rows carry fixed IDs with gaps (clients 5, 9, 12, 14), so a copy that numbered them
    // afresh would show. The client generator stands at 57, well above 14, to tell "taken from the
    // old generator" apart from "highest ID".
    QStringList s;
    s << "INSERT INTO TBLCARIKAYIT (ID, CARIKOD, DOSYANO, BASLAMATARIHI, UNVANSIRKET, CARITIPI, DEFTERTIPI, KAYITDURUMU, "
         "CEPTEL1, EMAIL, AYLIKMUHUCRET, DOVIZ, SAVEUSER, SAVEDATE) VALUES (5, 'CR0000000000005', 'D-5', '2024-02-01', "
         "'ALFA LTD', 'MÜKELLEF', 'BİLANÇO', 'Aktif', '05321234567', 'alfa@ornek.com', 1500.5, 'TL', 'Admin', "
         "'2024-02-01 10:11:12')"
      << "INSERT INTO TBLCARIKAYIT (ID, CARIKOD, UNVANSIRKET, KAYITDURUMU) VALUES (9, 'CR0000000000009', 'BETA', 'Pasif')"
      << "INSERT INTO TBLCARIKAYIT (ID, CARIKOD, UNVANSIRKET, KAYITDURUMU, ISADRES) VALUES (12, 'CR0000000000012', "
         "'GAMA ŞİRKETİ', 'Aktif', 'İstiklal Cad. 1')"
      << "INSERT INTO TBLCARIKAYIT (ID, CARIKOD, UNVANSIRKET, KAYITDURUMU) VALUES (14, 'CR0000000000014', 'DELTA', 'Aktif')"
      << "SET GENERATOR GEN_TBLCARIKAYIT_ID TO 57";
    // Client 5: 600 owed in TL, 50 in credit in DOLAR. Client 9: even per
    // currency, but 100 owed for one operation name and 100 in credit for
    // another. Client 12: 100 - 87.65 (12.35 through NUMERIC, not 12.34), a
    // balance of 0.004 (truncates to 0) and a currency no list knows.
    // Client 14: no movements.
    const char *har[][5] = {
        {"5", "1000", "NULL", "'TL'", "'MUHASEBE ÜCRETİ'"}, {"5", "NULL", "400", "'TL'", "'MUHASEBE ÜCRETİ'"},
        {"5", "NULL", "50", "'DOLAR'", "'KİRA'"},           {"9", "300", "NULL", "'TL'", "'MUHASEBE ÜCRETİ'"},
        {"9", "NULL", "100", "'TL'", "'KİRA'"},             {"9", "NULL", "200", "'TL'", "'MUHASEBE ÜCRETİ'"},
        {"12", "100", "NULL", "'TL'", "'KİRA'"},            {"12", "NULL", "87.65", "'TL'", "'KİRA'"},
        {"12", "0.004", "NULL", "'EURO'", "'KİRA'"},        {"12", "NULL", "20", "'tl'", "NULL"}};
    int n = 0;
    // The array holds ready SQL literals, quotes included, so that NULL can stand in any place.
    // Its columns are client, BORC, ALACAK, currency and operation name; n supplies the codes CH1
    // to CH10.
    for (const auto &h : har)
        s << QStringLiteral("INSERT INTO TBLCARIHAR (CARIID, HRKKOD, BORC, ALACAK, DOVIZ, ISLEMADI, ISLEMTIPI, TARIH) "
                            "VALUES (%1, 'CH%2', %3, %4, %5, %6, 'BD', '2024-03-01')")
                 .arg(h[0], QString::number(++n), h[1], h[2], h[3], h[4]);

    s << "INSERT INTO TBLDEFTERTIPI (ID, DEFTERTIPI, SAVEUSER) VALUES (1, 'BİLANÇO', 'Admin')"
      << "INSERT INTO TBLDEFTERTIPI (ID, DEFTERTIPI) VALUES (2, 'İŞLETME')" << "SET GENERATOR GEN_TBLDEFTERTIPI_ID TO 2";

    // Box 3: 250.50 in, 100.25 out. Box 4: 80 out in TL and 10 in " DOLAR ".
    // Box 6: no movements. The generator lags behind the highest box ID.
    s << "INSERT INTO TBLKASAKAYIT (ID, KASAKOD, KASAADI, KAYITDURUM, KULLANICIID) VALUES (3, 'KS00003', 'MERKEZ', "
         "'Varsayılan', 2)"
      << "INSERT INTO TBLKASAKAYIT (ID, KASAKOD, KASAADI, KAYITDURUM) VALUES (4, 'KS00004', 'ŞUBE', 'Diğer')"
      << "INSERT INTO TBLKASAKAYIT (ID, KASAKOD, KASAADI, KAYITDURUM) VALUES (6, 'KS00006', 'BOŞ', 'Diğer')"
      << "SET GENERATOR GEN_TBLKASAKAYIT_ID TO 4"
      << "INSERT INTO TBLKASAHAR (KASAID, HRKKOD, ALACAK, DOVIZ, ISLEMTIPI) VALUES (3, 'KH1', 250.50, 'TL', 'KG')"
      << "INSERT INTO TBLKASAHAR (KASAID, HRKKOD, BORC, DOVIZ, ISLEMTIPI) VALUES (3, 'KH2', 100.25, 'TL', 'KC')"
      << "INSERT INTO TBLKASAHAR (KASAID, HRKKOD, BORC, DOVIZ, ISLEMTIPI) VALUES (4, 'KH3', 80, 'TL', 'KC')"
      << "INSERT INTO TBLKASAHAR (KASAID, HRKKOD, ALACAK, DOVIZ, ISLEMTIPI) VALUES (4, 'KH4', 10, ' DOLAR ', 'KG')";

    // Account 7: 1000 in and 250.75 out in EURO, 30 out in TL.
    s << "INSERT INTO TBLBNKHESAPKAYIT (ID, HSPKOD, BANKAADI, HESAPADI, IBANNO, KAYITDURUM) VALUES (7, 'HK000007', "
         "'ZİRAAT', 'EURO HESAP', 'TR000000000000000000000007', 'Varsayılan')"
      << "SET GENERATOR GEN_TBLBNKHESAPKAYIT_ID TO 7"
      << "INSERT INTO TBLBNKHESAPHAR (HESAPID, HRKKOD, ALACAK, DOVIZ, ISLEMTIPI) VALUES (7, 'HH1', 1000, 'EURO', 'HG')"
      << "INSERT INTO TBLBNKHESAPHAR (HESAPID, HRKKOD, BORC, DOVIZ, ISLEMTIPI) VALUES (7, 'HH2', 250.75, 'EURO', 'HC')"
      << "INSERT INTO TBLBNKHESAPHAR (HESAPID, HRKKOD, BORC, DOVIZ, ISLEMTIPI) VALUES (7, 'HH3', 30, 'TL', 'HC')";

    // The names have the IDs 1, 2 and 5, while the first test puts 1 and 3 into the new database
    // beforehand: replacing has to overwrite 1 and drop 3. Of the three notes two are 'Aktif',
    // which gives the expected count of 2.
    s << "INSERT INTO TBLBANKAKAYIT (ID, BNKKOD, BANKAADI, SUBEADI, SUBEKODU) VALUES (2, 'BNK00002', 'ZİRAAT', 'MERKEZ', "
         "'0001')"
      << "SET GENERATOR GEN_TBLBANKAKAYIT_ID TO 2"
      << "INSERT INTO TBLISLEMADITNM (ID, ISLEMADI, TURU) VALUES (1, 'MUHASEBE ÜCRETİ', 'MÜKELLEF')"
      << "INSERT INTO TBLISLEMADITNM (ID, ISLEMADI, TURU) VALUES (2, 'KİRA', 'FİRMA')"
      << "INSERT INTO TBLISLEMADITNM (ID, ISLEMADI, TURU) VALUES (5, 'DİĞER GİDER', 'DİĞER')"
      << "SET GENERATOR GEN_TBLISLEMADITNM_ID TO 5"
      << "INSERT INTO TBLKULLKAYIT (ID, KULLANICIADI, SIFRE, TURU) VALUES (1, 'Admin', 'pbkdf2-sha256$1$QUJD$REVG', "
         "'Yönetici')"
      << "INSERT INTO TBLKULLKAYIT (ID, KULLANICIADI, TURU) VALUES (2, 'ayse', 'Kullanıcı')"
      << "SET GENERATOR GEN_TBLKULLKAYIT_ID TO 2"
      << "INSERT INTO TBLNOTTAKIP (ID, NOTBASLIGI, NOTDURUM, NOTSURESI) VALUES (1, 'Beyanname', 'Aktif', '2025-01-20')"
      << "INSERT INTO TBLNOTTAKIP (ID, NOTBASLIGI, NOTDURUM) VALUES (2, 'Eski iş', 'Pasif')"
      << "INSERT INTO TBLNOTTAKIP (ID, NOTBASLIGI, NOTDURUM) VALUES (3, 'Kira', 'Aktif')"
      << "SET GENERATOR GEN_TBLNOTTAKIP_ID TO 3";

    // One item in every state; the first three are still open.
    const char *durumlar[][3] = {{"'P'", "'Müşteri'", "'MSC'"},  {"'MCC'", "'Müşteri'", "'MSC'"},
                                 {"'SCC'", "'Şirket'", "'SSC'"}, {"'KT'", "'Müşteri'", "'KT'"},
                                 {"'HT'", "'Müşteri'", "'HT'"},  {"'CT'", "'Müşteri'", "'CT'"},
                                 {"'KO'", "'Şirket'", "'KO'"},   {"'HO'", "'Şirket'", "'HO'"},
                                 {"'T'", "'Müşteri'", "'T'"},    {"NULL", "'Müşteri'", "NULL"}};
    // Item i gets the ID i + 1, so the open ones are 1 to 3. Amounts run from 1000 for cheques and
    // from 500 for notes, which keeps every row distinct when whole rows are compared.
    for (int i = 0; i < 10; ++i) {
        // The third column has 'MSC' in both of its first two rows. Putting 'P' in for i = 0 gives
        // the notes the three open states P, MSC and SSC, matching the filter the first test uses
        // for TBLSENETLER.
        const QString senetDurumu = i == 0 ? QStringLiteral("'P'") : QString::fromUtf8(durumlar[i][2]);
        // %1 appears twice, as ID and inside the number, so cheque 1 is called 'Ç1'. State and
        // type come with their own quotes and therefore stand bare in the statement, which lets
        // the tenth item have a NULL state.
        s << QStringLiteral("INSERT INTO TBLCEKLER (ID, CEKNO, TUTAR, DOVIZ, ALCARIID, ALCARITARIH, VERCARIID, VADETARIHI, "
                            "BANKAADI, CEKINDURUMU, TIPI) VALUES (%1, 'Ç%1', %2, 'TL', 5, '2024-05-01', 12, '2025-03-15', "
                            "'ZİRAAT', %3, %4)")
                 .arg(QString::number(i + 1), QString::number(1000 + i), QString::fromUtf8(durumlar[i][0]),
                      QString::fromUtf8(durumlar[i][1]))
          << QStringLiteral("INSERT INTO TBLSENETLER (ID, SENETNO, TUTAR, DOVIZ, ALCARIID, VADETARIHI, SENEDINDRM, TIPI) "
                            "VALUES (%1, 'S%1', %2, 'TL', 5, '2025-04-01', %3, %4)")
                 .arg(QString::number(i + 1), QString::number(500 + i), senetDurumu, QString::fromUtf8(durumlar[i][1]));
    }
    s << "SET GENERATOR GEN_TBLCEKLER_ID TO 10" << "SET GENERATOR GEN_TBLSENETLER_ID TO 10";
    calistir(path, s);
}

// Switches off the eleven kinds one by one, as the struct's defaults have them on.
// cariBakiyeIslemAdinaGore is not touched and keeps its default; tests that want it set it
// themselves. Dates and month stay filled in, because the period row is written even when no kind
// is chosen.
DevirSecenekleri hicbiri()
{
    DevirSecenekleri s;
    s.cariKayit = s.cariBakiye = s.defterTipi = s.kasalar = s.bankaHesap = s.bankalar = s.islemAdi =
        s.kullanicilar = s.notlar = s.cek = s.senet = false;
    s.basTarih = QDate(2025, 1, 1);
    s.bitTarih = QDate(2025, 12, 31);
    s.islemAyi = QStringLiteral("Mayıs");
    return s;
}

// Leaves the switches at the defaults of DevirSecenekleri, and the full run in the first test
// depends on those being on. The month is deliberately not that of the start date: box and account
// openings are expected under Mayıs, client openings under Ocak.
DevirSecenekleri hepsi()
{
    DevirSecenekleri s;
    s.basTarih = QDate(2025, 1, 1);
    s.bitTarih = QDate(2025, 12, 31);
    s.islemAyi = QStringLiteral("Mayıs");
    return s;
}

/// A program folder with the old period filled in and an empty new database.
struct IkiDonem
{
    // The folder must stay the first member: the two paths below are initialised from it, and it
    // is destroyed after them. The constructor body runs once both files exist and fills the old
    // one alone.
    kvtest::ProgramFolder pf;
    QString eski = pf.newDatabase(QStringLiteral("ESKI.FDB"));
    QString yeni = pf.newDatabase(QStringLiteral("YENI.FDB"));
    IkiDonem() { eskiDonemiKur(eski); }
};

/// Runs the carry-over between two files on connections of their own.
DevirSonucu devret(const QString &eski, const QString &yeni, const DevirSecenekleri &s)
{
    // The old database gets a transaction that is never committed here, since the carry-over just
    // reads from it; the new one gets its own.
    fb::Connection ce, cy;
    ce.open(yerel(eski));
    cy.open(yerel(yeni));
    fb::Transaction te(ce), ty(cy);
    DevirSonucu r = devirYap(te, ty, s);
    // Committed whatever the result says. A kind that failed has to be undone inside devirYap
    // already, and the kinds that succeeded beside it must survive, which the test of failed kinds
    // checks after this commit.
    ty.commit();
    return r;
}

/// The opening rows of a movement table, one text per row (sorted), and their
/// codes in ID order.
QStringList acilislar(const QString &path, const QString &tablo, const QString &sahip, QStringList *kodlar = nullptr)
{
    // The positions matter below: 0 to 11 make up the compared text, 12 is the movement code, 13
    // and 14 are the time and date of writing, and 15 to 19 have to be empty.
    const auto rows = satirlar(path, QStringLiteral("select %1, DNMID, TARIH, ISLEMAYI, BORC, ALACAK, GCKOD, ISLEMADI, "
                                                    "DOVIZ, ACIKLAMA, ISLEMTIPI, SAVEUSER, HRKKOD, SAAT, SAVEDATE, "
                                                    "MODULID, MODULADI, EVRAKNO, VADESI, VADEDRM from %2 order by ID")
                                         .arg(sahip, tablo));
    QStringList out;
    for (const QVariantList &r : rows) {
        QStringList p;
        for (int i = 0; i < 12; ++i)
            p << metin(r[i]);
        // time and date of writing set; the columns the cards do not write empty
        if (r[13].isNull() || r[14].isNull())
            p << QStringLiteral("ZAMAN YOK");
        // A filled column adds a marker with its index to the row's text, so the comparison fails
        // and shows the cause: index 17, for instance, is EVRAKNO.
        for (int i = 15; i < 20; ++i)
            if (!r[i].isNull())
                p << QStringLiteral("FAZLA KOLON %1").arg(i);
        out << p.join(QLatin1Char('|'));
        // Collected before the sort, hence in ID order. The codes are appended, so a caller that
        // passes the same list again has to clear it first.
        if (kodlar)
            *kodlar << r[12].toString();
    }
    // Sorting makes the comparison independent of the order in which the openings were written. It
    // sorts as text, which is why client 12 comes before client 5 in the expected lists.
    out.sort();
    return out;
}

/// Every column of the rows of a table, by ID.
QVector<QVariantList> tumu(const QString &path, const QString &tablo, const QString &kosul = QString())
{
    // The columns come in the table's own order, and callers address some of them by position, so
    // a column added in the middle of a table shifts those indexes. kosul is plain SQL put after
    // "where"; empty means all rows.
    return satirlar(path, QStringLiteral("select * from %1%2 order by ID")
                              .arg(tablo, kosul.isEmpty() ? QString() : QStringLiteral(" where ") + kosul));
}

/// Types a text key by key (QTest::keyClicks takes ASCII only).
void yaz(QWidget *w, const QString &text)
{
    // The character travels as the text of the key event, with no key code of its own. Letters
    // such as ö thus reach the widget as typed input and pass through its own filtering, which
    // setText might not show.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

} // namespace

// QtTest runs the private slots as test cases in the order declared. The class has no fields: the
// tests build their own folder and databases, so none relies on what an earlier one left behind.
class TestNewPeriod : public QObject
{
    Q_OBJECT

private slots:
    void carryOverCopiesEveryKindAndItsBalances();
    void carryOverRefusesAFilledTarget();
    void failedKindIsRolledBackAndReported();
    void balancesNeedTheirOwnersAndFollowOperationNames();
    void carriedOpeningsShowAndEditInTheMainProgram();
    void newDatabaseFromTheTemplate();
    void staffLogin();
    void mainWindowFromNameToCarryOver();
};

// Carries everything once and checks the result from both sides: the list of kinds that devirYap
// returns, and then the files themselves, table by table, down to the generators and the opening
// rows.
void TestNewPeriod::carryOverCopiesEveryKindAndItsBalances()
{
    const IkiDonem iki;
    const QString &eski = iki.eski, &yeni = iki.yeni;
    // Operation names the new database already holds are replaced by the old ones.
    calistir(yeni, {"INSERT INTO TBLISLEMADITNM (ID, ISLEMADI) VALUES (1, 'ESKİ AD')",
                    "INSERT INTO TBLISLEMADITNM (ID, ISLEMADI) VALUES (3, 'BAŞKA')",
                    "SET GENERATOR GEN_TBLISLEMADITNM_ID TO 9"});

    const DevirSonucu r = devret(eski, yeni, hepsi());
    QVERIFY2(r.basarili(), qPrintable(r.mesaj()));
    QVERIFY(r.mesaj().startsWith("Seçmiş Olduğunuz Seçeneklere Göre Devir İşlemi Başarı İle Tamamlanmıştır."));

    // Each kind with its own result and count.
    const QList<QPair<QString, int>> adetler{
        {devirTuru::donem(), 1},     {devirTuru::cariKayit(), 4},    {devirTuru::cariBakiye(), 4},
        {devirTuru::defterTipi(), 2}, {devirTuru::kasalar(), 3},      {devirTuru::kasaBakiye(), 3},
        {devirTuru::bankaHesap(), 1}, {devirTuru::hesapBakiye(), 2},  {devirTuru::bankalar(), 1},
        {devirTuru::islemAdi(), 3},  {devirTuru::kullanicilar(), 2}, {devirTuru::notlar(), 2},
        {devirTuru::cek(), 3},       {devirTuru::senet(), 3}};
    // Kinds are compared by index, so their order is part of the check. The 4 client balances are
    // two for client 5 and two for client 12; client 9 nets to zero in TL, the 0.004 in EURO
    // truncates to nothing and client 14 has no movements.
    QCOMPARE(r.turler.size(), adetler.size());
    for (int i = 0; i < adetler.size(); ++i) {
        QCOMPARE(r.turler[i].ad, adetler[i].first);
        QCOMPARE(r.turler[i].durum, DevirTurSonucu::Tamam);
        QCOMPARE(r.turler[i].adet, adetler[i].second);
    }

    // The period row reaches a month past the period's end.
    const auto donem = tumu(yeni, "TBLCKBCSSFDNM");
    // Columns of the period row by position: 0 ID, 1 start, 2 end, 3 description, 4 state. The 31
    // December of the options becomes 31 January of the next year.
    QCOMPARE(donem.size(), 1);
    QCOMPARE(donem[0][1].toDate(), QDate(2025, 1, 1));
    QCOMPARE(donem[0][2].toDate(), QDate(2026, 1, 31));
    QCOMPARE(donem[0][3].toString(), QString("1.Dönem"));
    QCOMPARE(donem[0][4].toString(), QString("Aktif"));
    // The client openings below are expected to carry this ID as their DNMID, while the box and
    // account openings are compared with a fixed 1.
    const QString donemID = QString::number(r.yeniDonemID);
    QCOMPARE(donem[0][0].toInt(), r.yeniDonemID);

    // Every carried row with all its columns and its ID; open items marked.
    const QList<QPair<QString, QString>> tablolar{
        {"TBLCARIKAYIT", ""}, {"TBLDEFTERTIPI", ""}, {"TBLKASAKAYIT", ""}, {"TBLBNKHESAPKAYIT", ""},
        {"TBLBANKAKAYIT", ""}, {"TBLISLEMADITNM", ""}, {"TBLKULLKAYIT", ""}, {"TBLNOTTAKIP", "NOTDURUM = 'Aktif'"},
        {"TBLCEKLER", "CEKINDURUMU IN ('P', 'MCC', 'SCC')"}, {"TBLSENETLER", "SENEDINDRM IN ('P', 'MSC', 'SSC')"}};
    // The condition selects what should have been carried from the old table, and the new table is
    // read without one. A row too many therefore fails as surely as a missing one, such as the
    // operation name 3 put in beforehand.
    for (const auto &t : tablolar) {
        QVector<QVariantList> beklenen = tumu(eski, t.first, t.second);
        const bool kalem = t.first == "TBLCEKLER" || t.first == "TBLSENETLER";
        if (kalem) {
            // Position of the mark column, 18 for cheques and 17 for notes. The expected rows get
            // "Devir" there, the one difference allowed between an old row and its copy.
            const int devir = t.first == "TBLCEKLER" ? 18 : 17;
            for (QVariantList &row : beklenen)
                row[devir] = QStringLiteral("Devir");
        }
        QCOMPARE(tumu(yeni, t.first), beklenen);
        // Two empty results would also compare equal, so this makes sure that the old database had
        // rows to carry.
        QVERIFY2(!beklenen.isEmpty(), qPrintable(t.first));
    }
    QCOMPARE(tek(yeni, "select count(*) from TBLCEKLER where ID in (1, 2, 3)").toInt(), 3);

    // Generators continue after the old database's, or after the highest
    // carried ID where the old generator lagged behind it.
    const qint64 beklenenJen[] = {57, 2, 6, 7, 2, 5, 2, 3, 10, 10};
    // Three values carry the check: clients give 57, from the old generator and not the highest ID
    // 14; boxes give 6, the highest ID, as the old generator stood at 4; operation names give 5,
    // although the new database already stood at 9.
    for (int i = 0; i < 10; ++i)
        QCOMPARE(jenerator(yeni, kJeneratorler[i]), beklenenJen[i]);

    // Opening rows, as the opening cards write theirs.
    QStringList kodlar;
    // Client 5 in TL: 1000 - 400 = 600 owed, written to BORC with side C. The 50 in DOLAR is a
    // credit and goes to ALACAK with side G. For client 12, 100 - 87.65 = 12.35, and the unknown
    // currency 'tl' leaves DOVIZ empty but keeps its 20.
    QCOMPARE(acilislar(yeni, "TBLCARIHAR", "CARIID", &kodlar),
             (QStringList{
                 "12|" + donemID + "|2025-01-01|Ocak|-|20.00|G|Toplam Giriş|-|Önceki Yıldan Devreden Bakiye|CA|DEVİR",
                 "12|" + donemID + "|2025-01-01|Ocak|12.35|-|C|Toplam Çıkış|TL|Önceki Yıldan Devreden Bakiye|CA|DEVİR",
                 "5|" + donemID + "|2025-01-01|Ocak|-|50.00|G|Toplam Giriş|DOLAR|Önceki Yıldan Devreden Bakiye|CA|DEVİR",
                 "5|" + donemID + "|2025-01-01|Ocak|600.00|-|C|Toplam Çıkış|TL|Önceki Yıldan Devreden Bakiye|CA|DEVİR"}));
    // Numbering starts at 1 in the new database and does not go on from the old codes CH1 to CH10.
    QCOMPARE(kodlar, (QStringList{"CH0000000000001", "CH0000000000002", "CH0000000000003", "CH0000000000004"}));
    kodlar.clear();
    // Box 3 holds 250.50 - 100.25 = 150.25. Box 4 was paid out of without anything coming in, so
    // its 80 in TL opens on the BORC side, and " DOLAR " arrives without its blanks. Box 6 has no
    // movements and gets no row.
    QCOMPARE(acilislar(yeni, "TBLKASAHAR", "KASAID", &kodlar),
             (QStringList{"3|1|2025-01-01|Mayıs|-|150.25|G|Toplam Giriş|TL|Önceki Yıldan Devreden Tutar|KA|Devir",
                          "4|1|2025-01-01|Mayıs|-|10.00|G|Toplam Giriş|DOLAR|Önceki Yıldan Devreden Tutar|KA|Devir",
                          "4|1|2025-01-01|Mayıs|80.00|-|C|Toplam Çıkış|TL|Önceki Yıldan Devreden Tutar|KA|Devir"}));
    QCOMPARE(kodlar, (QStringList{"KH0000000000001", "KH0000000000002", "KH0000000000003"}));
    kodlar.clear();
    // Account 7 opens with 1000 - 250.75 = 749.25 in EURO on the incoming side and with 30 in TL
    // on the outgoing one: one row per currency.
    QCOMPARE(acilislar(yeni, "TBLBNKHESAPHAR", "HESAPID", &kodlar),
             (QStringList{"7|1|2025-01-01|Mayıs|-|749.25|G|Toplam Giriş|EURO|Önceki Yıldan Devreden Tutar|HA|Devir",
                          "7|1|2025-01-01|Mayıs|30.00|-|C|Toplam Çıkış|TL|Önceki Yıldan Devreden Tutar|HA|Devir"}));
    QCOMPARE(kodlar, (QStringList{"HH0000000000001", "HH0000000000002"}));

    // The old database was only read.
    QCOMPARE(tek(eski, "select count(*) from TBLCARIHAR").toInt(), 10);
    QCOMPARE(tek(eski, "select count(*) from TBLCKBCSSFDNM").toInt(), 0);
}

// A refusal differs from a failed kind: engel holds the reason, the list of kinds stays empty and
// the new database keeps its row counts. It is decided by the tables the chosen kinds would fill.
void TestNewPeriod::carryOverRefusesAFilledTarget()
{
    // One old database serves all the cases, which works because the carry-over leaves it
    // unchanged.
    kvtest::ProgramFolder pf;
    const QString eski = pf.newDatabase(QStringLiteral("ESKI.FDB"));
    eskiDonemiKur(eski);

    struct Durum
    {
        const char *ad;
        bool oncedenDevir;   ///< one full carry-over first
        QStringList hazirlik; ///< rows of the new database
        DevirSecenekleri secim;
        // The complete expected text, compared for equality; mesaj() must return the same text.
        QString engel;
    };
    // bakiyesiz leaves out the client cards but still asks for their balances, so a second run
    // gets past the client table and has to stop at the movements instead.
    DevirSecenekleri yalnizKullanici = hicbiri(), yalnizKasa = hicbiri(), yalnizCek = hicbiri(),
                     bakiyesiz = hepsi(), islemAdiylaBakiye = hicbiri();
    yalnizKullanici.kullanicilar = true;
    yalnizKasa.kasalar = true;
    yalnizCek.cek = true;
    bakiyesiz.cariKayit = false;
    islemAdiylaBakiye.cariBakiyeIslemAdinaGore = true;
    // What the main program writes when it opens an empty database first.
    const QStringList korvanaActi{"INSERT INTO TBLCKBCSSFDNM (BASLAMA, BITIS, ACIKLAMA, DURUM) VALUES ('2025-01-01', "
                                  "'2025-12-31', '1.Dönem', 'Aktif')",
                                  "INSERT INTO TBLKULLKAYIT (KULLANICIADI, TURU) VALUES ('Admin', 'Yönetici')",
                                  "INSERT INTO TBLKASAKAYIT (KASAKOD, KASAADI, KAYITDURUM) VALUES ('KS00001', 'MERKEZ', "
                                  "'Varsayılan')"};
    // The cases also fix which table is named first. After the main program has been in, both a
    // box and a user exist: a full run names the boxes, a run for users alone names the users. The
    // period row that is there as well blocks neither.
    const Durum durumlar[] = {
        {"second run", true, {}, hepsi(), "CARİ KAYIT Tablosu Boş Olmalıdır."},
        {"second run without clients", true, {}, bakiyesiz, "CARİ HAREKET Tablosu Boş Olmalıdır."},
        {"second run of the balances per operation name", true, {}, islemAdiylaBakiye,
         "CARİ HAREKET Tablosu Boş Olmalıdır."},
        {"opened by the main program", false, korvanaActi, hepsi(), "KASA KAYIT Tablosu Boş Olmalıdır."},
        {"opened by the main program, users only", false, korvanaActi, yalnizKullanici,
         "KULLANICI Tablosu Boş Olmalıdır."},
        {"a cash movement without its box", false,
         {"INSERT INTO TBLKASAHAR (KASAID, HRKKOD, ALACAK, DOVIZ, ISLEMTIPI) VALUES (3, 'KH9', 5, 'TL', 'KA')"}, yalnizKasa,
         "KASA HAREKET Tablosu Boş Olmalıdır."},
        {"a cheque", false, {"INSERT INTO TBLCEKLER (CEKNO, CEKINDURUMU) VALUES ('X', 'P')"}, yalnizCek,
         "ÇEK Tablosu Boş Olmalıdır."},
    };
    for (const Durum &d : durumlar) {
        // Every case uses the same file name and counts on getting an empty database back. Rows
        // left from an earlier case would change which table is reported, as with the case that
        // expects KASA HAREKET while TBLKASAKAYIT is empty.
        const QString yeni = pf.newDatabase(QStringLiteral("YENI.FDB"));
        if (d.oncedenDevir)
            QVERIFY(devret(eski, yeni, hepsi()).basarili());
        if (!d.hazirlik.isEmpty())
            calistir(yeni, d.hazirlik);
        // Row counts of five tables, the period table among them, taken before the attempt and
        // again after it.
        QStringList once;
        for (const char *t : {"TBLCKBCSSFDNM", "TBLCARIKAYIT", "TBLCARIHAR", "TBLKASAHAR", "TBLISLEMADITNM"})
            once << tek(yeni, QStringLiteral("select count(*) from ") + t).toString();

        const DevirSonucu r = devret(eski, yeni, d.secim);
        // QVERIFY2 instead of QCOMPARE, so that a failure prints the name of the case.
        QVERIFY2(r.engel == d.engel, d.ad);
        QVERIFY2(r.turler.isEmpty() && !r.basarili() && r.mesaj() == d.engel, d.ad);
        QStringList sonra;
        for (const char *t : {"TBLCKBCSSFDNM", "TBLCARIKAYIT", "TBLCARIHAR", "TBLKASAHAR", "TBLISLEMADITNM"})
            sonra << tek(yeni, QStringLiteral("select count(*) from ") + t).toString();
        QVERIFY2(once == sonra, d.ad); // nothing written
    }

    // Nothing asked for: the period row alone, and no second one.
    const QString yeni = pf.newDatabase(QStringLiteral("BOS.FDB"));
    for (int i = 0; i < 2; ++i) {
        const DevirSonucu r = devret(eski, yeni, hicbiri());
        QVERIFY(r.basarili());
        // The period is the first entry of the result, and its count is the number of rows
        // written: 1 when the row is made, 0 when the second run finds it there.
        QCOMPARE(r.turler.first().adet, i == 0 ? 1 : 0);
        QCOMPARE(tek(yeni, "select count(*) from TBLCKBCSSFDNM").toInt(), 1);
    }
}

// Makes two kinds fail in one run for different reasons, one on a row the table rejects and one on
// the table's structure, and checks that the rest is still carried and committed.
void TestNewPeriod::failedKindIsRolledBackAndReported()
{
    const IkiDonem iki;
    const QString &eski = iki.eski, &yeni = iki.yeni;
    // The third box cannot be written, and the bank table has a column the old
    // one lacks.
    calistir(yeni, {"ALTER TABLE TBLKASAKAYIT ADD CONSTRAINT CK_TEST_KASA CHECK (KASAADI <> 'BOŞ')",
                    "ALTER TABLE TBLBANKAKAYIT ADD FAZLAKOLON INTEGER"});

    const DevirSonucu r = devret(eski, yeni, hepsi());
    QVERIFY(!r.basarili());
    QVERIFY(!r.mesaj().startsWith("Seçmiş Olduğunuz"));

    const DevirTurSonucu *kasa = r.tur(devirTuru::kasalar());
    QCOMPARE(kasa->durum, DevirTurSonucu::Hata);
    // The name of the broken constraint has to reach the message. Boxes 3 and 4 satisfy the
    // constraint, yet the count is 0, because the kind goes through whole or not at all.
    QVERIFY2(kasa->aciklama.contains("CK_TEST_KASA"), qPrintable(kasa->aciklama));
    QCOMPARE(kasa->adet, 0);
    // Opening balances need their boxes, so they are reported as not done, which is a state of its
    // own beside failed and not chosen.
    QCOMPARE(r.tur(devirTuru::kasaBakiye())->durum, DevirTurSonucu::Yapilmadi);
    const DevirTurSonucu *banka = r.tur(devirTuru::bankalar());
    QCOMPARE(banka->durum, DevirTurSonucu::Hata);
    // A column found in the new table alone makes the copy fail with that column's name instead of
    // being left empty without a word.
    QVERIFY2(banka->aciklama.contains("FAZLAKOLON"), qPrintable(banka->aciklama));
    QVERIFY(r.mesaj().contains(kasa->satir()) && r.mesaj().contains(banka->satir()));
    QVERIFY(kasa->satir().contains("AKTARILAMADI"));

    // The failed kinds left nothing behind, their generators included; the
    // others went through.
    QCOMPARE(tek(yeni, "select count(*) from TBLKASAKAYIT").toInt(), 0);
    QCOMPARE(tek(yeni, "select count(*) from TBLKASAHAR").toInt(), 0);
    QCOMPARE(tek(yeni, "select count(*) from TBLBANKAKAYIT").toInt(), 0);
    // Firebird does not take generator values back on a rollback, so undoing the rows would not be
    // enough. A 0 here shows that a failed kind leaves its generator where it was.
    QCOMPARE(jenerator(yeni, "GEN_TBLKASAKAYIT_ID"), 0);
    QCOMPARE(jenerator(yeni, "GEN_TBLBANKAKAYIT_ID"), 0);
    // Accounts live in a table apart from the banks, so the failed bank table does not hold them
    // or their balances back.
    QCOMPARE(r.tur(devirTuru::bankaHesap())->durum, DevirTurSonucu::Tamam);
    QCOMPARE(r.tur(devirTuru::hesapBakiye())->adet, 2);
    QCOMPARE(r.tur(devirTuru::cek())->adet, 3);
    QCOMPARE(tek(yeni, "select count(*) from TBLCARIHAR").toInt(), 4);

    // Mended, the failed kind alone can be carried again.
    calistir(yeni, {"ALTER TABLE TBLKASAKAYIT DROP CONSTRAINT CK_TEST_KASA"});
    // A full run would now be refused, since the client table is filled. The box tables are still
    // empty, so this choice gets through; the box balances have no switch of their own and come
    // along with the boxes.
    DevirSecenekleri yalnizKasa = hicbiri();
    yalnizKasa.kasalar = true;
    const DevirSonucu tekrar = devret(eski, yeni, yalnizKasa);
    QVERIFY2(tekrar.basarili(), qPrintable(tekrar.mesaj()));
    QCOMPARE(tekrar.tur(devirTuru::kasalar())->adet, 3);
    QCOMPARE(tekrar.tur(devirTuru::kasaBakiye())->adet, 3);
    QCOMPARE(jenerator(yeni, "GEN_TBLKASAKAYIT_ID"), 6);
}

// Covers how balances depend on their clients, and the second way of adding them up, by operation
// name as well as by client and currency.
void TestNewPeriod::balancesNeedTheirOwnersAndFollowOperationNames()
{
    const IkiDonem iki;
    const QString &eski = iki.eski, &yeni = iki.yeni;

    // Balances without their clients in the new database are refused as a whole.
    DevirSecenekleri bakiyeler = hicbiri();
    bakiyeler.cariBakiye = true;
    DevirSonucu r = devret(eski, yeni, bakiyeler);
    const DevirTurSonucu *b = r.tur(devirTuru::cariBakiye());
    // The new database is empty, so nothing blocks the run as a whole; it is the kind itself that
    // fails.
    QCOMPARE(b->durum, DevirTurSonucu::Hata);
    // The message lists the clients that would get an opening row. Clients 9 and 14 are missing
    // from it because they have no balance to carry.
    QVERIFY2(b->aciklama.contains("(ID: 5, 12)"), qPrintable(b->aciklama));
    QCOMPARE(tek(yeni, "select count(*) from TBLCARIHAR").toInt(), 0);

    // With the clients carried first, the balances per operation name follow,
    // on the period the database already holds.
    DevirSecenekleri cariler = hicbiri();
    cariler.cariKayit = true;
    QVERIFY(devret(eski, yeni, cariler).basarili());
    DevirSecenekleri islemAdiyla = hicbiri();
    // This switch asks for the balances by itself; cariBakiye stays off.
    islemAdiyla.cariBakiyeIslemAdinaGore = true;
    r = devret(eski, yeni, islemAdiyla);
    QVERIFY2(r.basarili(), qPrintable(r.mesaj()));
    QCOMPARE(r.turler.first().adet, 0); // no second period row
    const QString d = tek(yeni, "select ID from TBLCKBCSSFDNM").toString();
    QCOMPARE(r.yeniDonemID, d.toInt());
    const QString son = QStringLiteral("|Önceki Yıldan Devreden Bakiye|CA|DEVİR");
    // Split by operation name, client 9 now appears: 300 - 200 = 100 owed for MUHASEBE ÜCRETİ and
    // 100 in credit for KİRA, which cancelled out before. ISLEMADI holds the operation's name
    // instead of "Toplam Giriş" or "Toplam Çıkış", and stays empty where the movement had none.
    QCOMPARE(acilislar(yeni, "TBLCARIHAR", "CARIID"),
             (QStringList{"12|" + d + "|2025-01-01|Ocak|-|20.00|G|-|-" + son,
                          "12|" + d + "|2025-01-01|Ocak|12.35|-|C|KİRA|TL" + son,
                          "5|" + d + "|2025-01-01|Ocak|-|50.00|G|KİRA|DOLAR" + son,
                          "5|" + d + "|2025-01-01|Ocak|600.00|-|C|MUHASEBE ÜCRETİ|TL" + son,
                          "9|" + d + "|2025-01-01|Ocak|-|100.00|G|KİRA|TL" + son,
                          "9|" + d + "|2025-01-01|Ocak|100.00|-|C|MUHASEBE ÜCRETİ|TL" + son}));
}

// Opens the carried rows in the main program's own windows, as proof that they are shaped like
// rows it wrote itself. The session lives in global variables and registrations, so the guard
// below has to undo all of it.
void TestNewPeriod::carriedOpeningsShowAndEditInTheMainProgram()
{
    const IkiDonem iki;
    // a period of this year, as the window offers it: saves need today inside it
    DevirSecenekleri secim = hepsi();
    // 1 January of the current year; the end is one year on, less a day, hence 31 December.
    secim.basTarih = QDate(QDate::currentDate().year(), 1, 1);
    secim.bitTarih = secim.basTarih.addYears(1).addDays(-1);
    QVERIFY(devret(iki.eski, iki.yeni, secim).basarili());

    // The main program signed in on the new database as the carried "Admin".
    setProgramYolu(iki.pf.path());
    // The order counts: the data module has to be connected before the period and the lookup
    // queries are read through it, and both come before the first window opens.
    TfrmDmDac *dm = TfrmDmDac::create();
    dm->baglan(yerel(iki.yeni));
    // Stands in for the login window. Name, type and ID are those of user 1 in the old database,
    // who kept the ID 1 when carried.
    AktifKullaniciAdi = QStringLiteral("Admin");
    AktifKullaniciTuru = QStringLiteral("Yönetici");
    AktifKullaniciID = 1;
    AktifVeriTabani = QStringLiteral("YENI.FDB");
    oturum::aktifDonemiOku(*dm);
    oturum::aramaSorgulariniAc(*dm);
    // Shows that the main program takes the carried period row as its active period.
    QCOMPARE(DonemBaslama, secim.basTarih);
    // Statements and cards are found by name below, so they have to be registered first.
    registerClientWindows();
    registerCashWindows();
    registerBankWindows();
    // With a runner that does nothing, opening a card returns at once and leaves it on the screen.
    // A real modal loop would wait for a user and hold up the test.
    Windows::setModalRunner([](QWidget *) {});
    // Runs on every way out, also when a failed QVERIFY returns early, so that later tests do not
    // meet this session.
    const auto sonra = qScopeGuard([] {
        const QList<QWidget *> acik = Windows::openWindows();
        // Deleting one window may take another one with it. The QPointer copies turn null in that
        // case, and deleting a null pointer does nothing. The windows go before the data module
        // they work on.
        for (const QPointer<QWidget> &w : QList<QPointer<QWidget>>(acik.begin(), acik.end()))
            delete w.data();
        Windows::setModalRunner({});
        Windows::clearRegistrations();
        TfrmDmDac::destroy();
        clearLoginContext();
    });

    enum Tur { Cari, Kasa, Hesap };
    struct Durum
    {
        Tur tur;
        qint64 sahip;
        const char *doviz;
        double tutar;
        const char *yon; ///< the card's side as it shows it
        // Signed, while tutar is the plain amount. For clients a debt counts as plus, so 50 in
        // credit gives -50; for boxes and accounts incoming money is plus, so 80 paid out gives
        // -80.
        double bakiye;   ///< the statement's balance of that currency
        const char *durum;
    };
    // Each opening of client 5, boxes 3 and 4 and account 7 gets one turn, so both sides come up
    // for each kind of owner.
    const Durum durumlar[] = {
        {Cari, 5, "TL", 600, "Toplam Borç", 600, "Borç"},
        {Cari, 5, "DOLAR", 50, "Toplam Alacak", -50, "Alacak"},
        {Kasa, 3, "TL", 150.25, "Toplam Giriş", 150.25, "Artı"},
        {Kasa, 4, "TL", 80, "Toplam Çıkış", -80, "Eksi"},
        {Kasa, 4, "DOLAR", 10, "Toplam Giriş", 10, "Artı"},
        {Hesap, 7, "EURO", 749.25, "Toplam Giriş", 749.25, "Artı"},
        {Hesap, 7, "TL", 30, "Toplam Çıkış", -30, "Eksi"},
    };
    for (const Durum &d : durumlar) {
        const QString ad = QStringLiteral("%1 %2 %3").arg(int(d.tur)).arg(d.sahip).arg(QLatin1String(d.doviz));
        const QString doviz = QString::fromLatin1(d.doviz);
        // the statement on the owner and the currency, as its list opens it
        QWidget *ekstre = nullptr;
        // The three statement classes have their own barDuzenleClick. Binding it here lets the
        // rest of the loop treat them alike as plain widgets.
        std::function<void()> duzenle;
        QString kart, tablo, yonKutusu = QStringLiteral("rbCikisGiris"), ay = QStringLiteral("Mayıs");
        switch (d.tur) {
        case Cari: {
            auto *w = TfrmCariHarList::cariIcinAc(d.sahip);
            ekstre = w;
            duzenle = [w] { w->barDuzenleClick(); };
            kart = pencere::TfrmCariAcilis;
            tablo = QStringLiteral("TBLCARIHAR");
            yonKutusu = QStringLiteral("rbBorcAlacak");
            // Client openings are expected under Ocak, the others under the month chosen in the
            // options. The name of the side's radio group differs for clients too.
            ay = QStringLiteral("Ocak");
            break;
        }
        case Kasa: {
            auto *w = TfrmKasaHarList::kasaIcinAc(d.sahip);
            ekstre = w;
            duzenle = [w] { w->barDuzenleClick(); };
            kart = pencere::TfrmKasaAcilis;
            tablo = QStringLiteral("TBLKASAHAR");
            break;
        }
        case Hesap: {
            // The account statement is opened by name and then given its account in a second step,
            // where the client and box statements do both in one call. The check is needed because
            // the cast gives null for a missing or different window.
            auto *w = qobject_cast<TfrmBnkHesapHareket *>(Windows::open(pencere::TfrmBnkHesapHareket));
            QVERIFY2(w, qPrintable(ad));
            w->hesapAc(d.sahip);
            ekstre = w;
            duzenle = [w] { w->barDuzenleClick(); };
            kart = pencere::TfrmBnkHesapAcilis;
            tablo = QStringLiteral("TBLBNKHESAPHAR");
            break;
        }
        }
        QVERIFY2(ekstre, qPrintable(ad));
        // Choosing the currency narrows the statement to it. That is why exactly one row is
        // expected, although client 5, box 4 and account 7 have two openings each.
        QVERIFY2(ekstre->findChild<FixedListCombo *>(QStringLiteral("txtParaAdi"))->setItemText(doviz), qPrintable(ad));
        Grid *hareketler = ekstre->findChild<Grid *>(QStringLiteral("cxGrid1"));
        Grid *toplamlar = ekstre->findChild<Grid *>(QStringLiteral("cxGrid2"));
        QVERIFY2(hareketler->rowCount() == 1, qPrintable(ad));
        // Debt and outgoing money stand in BORC, credit and incoming money in ALACAK; the wording
        // of the side decides which column has to hold the amount.
        const bool borcKolonu = QString::fromUtf8(d.yon) == QStringLiteral("Toplam Borç")
                                || QString::fromUtf8(d.yon) == QStringLiteral("Toplam Çıkış");
        QVERIFY2(hareketler->value(0, borcKolonu ? QStringLiteral("BORC") : QStringLiteral("ALACAK")).toDouble() == d.tutar,
                 qPrintable(ad));
        const QString bakiyeKolonu = d.tur == Cari ? QStringLiteral("BAKIYE") : QStringLiteral("KALAN");
        // Looks for the currency's line from the last row upwards. Without a match t ends at -1,
        // which the check below catches before the row is used.
        int t = toplamlar->rowCount() - 1;
        while (t >= 0 && toplamlar->value(t, QStringLiteral("DOVIZ")).toString() != doviz)
            --t;
        QVERIFY2(t >= 0, qPrintable(ad));
        QCOMPARE(toplamlar->value(t, bakiyeKolonu).toDouble(), d.bakiye);
        QCOMPARE(toplamlar->value(t, QStringLiteral("DURUM")).toString(), QString::fromUtf8(d.durum));

        // the row opens in its opening card for edit, with what it holds
        const qint64 id = hareketler->value(0, QStringLiteral("ID")).toLongLong();
        // Records from here on, so any message that editing or saving brings up is caught in this
        // turn.
        msg::Recorder kayit;
        duzenle();
        QVERIFY2(kayit.messages.isEmpty(), qPrintable(ad + ": " + kayit.lastText()));
        // The card opened by duzenle() is still there because the modal runner did not wait for
        // it; it is fetched by its window name.
        auto *f = qobject_cast<GirisFormu *>(Windows::instance(kart));
        QVERIFY2(f, qPrintable(ad));
        QCOMPARE(f->kayitIdSayi(), id);
        QCOMPARE(f->acilisModu(), Preset::Edit);
        QCOMPARE(f->findChild<AmountEdit *>(QStringLiteral("txtToplamTutar"))->value(), d.tutar);
        QCOMPARE(f->findChild<DateEdit *>(QStringLiteral("txtTarih"))->value(), secim.basTarih);
        QCOMPARE(f->findChild<FixedListCombo *>(QStringLiteral("txtParaAdi"))->currentText(), doviz);
        QCOMPARE(f->findChild<QComboBox *>(QStringLiteral("txtIslemAyi"))->currentText(), ay);
        const RadioGroup *yon = f->findChild<RadioGroup *>(yonKutusu);
        QCOMPARE(yon->itemText(yon->itemIndex()), QString::fromUtf8(d.yon));

        // saved unchanged, the row keeps its amount, side and currency
        const QString oku = QStringLiteral("select BORC, ALACAK, GCKOD, DOVIZ, TARIH, ISLEMAYI from %1 where ID = %2")
                                .arg(tablo)
                                .arg(id);
        // Read from the file before and after the save over a separate connection, so the second
        // reading also proves that the card committed its change.
        const auto once = satirlar(iki.yeni, oku);
        f->findChild<QPushButton *>(QStringLiteral("btnKaydet"))->click();
        QVERIFY2(kayit.messages.isEmpty(), qPrintable(ad + ": " + kayit.lastText()));
        QCOMPARE(kayit.notices, QList<msg::Notice>{msg::Notice::Kaydedildi});
        QCOMPARE(satirlar(iki.yeni, oku), once);
        // Closes the card and its statement, so the next turn finds the card it opened itself and
        // not this one.
        delete f;
        delete ekstre;
    }
}

// Follows a new database from the typed name to the finished file, and then goes through the
// outcomes in which no file may be made or replaced.
void TestNewPeriod::newDatabaseFromTheTemplate()
{
    // Turkish letters turn into plain capitals; digits, '_' and '-' stay; blanks, dots, slashes,
    // colons and other signs drop out. A typed path therefore ends as a simple name: "../../etc/x"
    // gives ETCX and cannot lead out of the folder.
    const QList<QPair<QString, QString>> adlar{{"şirket2025", "SIRKET2025"}, {"Çağ ıİöÜ 1", "CAGIIOU1"},
                                               {"../../etc/x", "ETCX"},     {"a/b\\c:d", "ABCD"},
                                               {"ofis_2025-b", "OFIS_2025-B"}, {"é€\t.FDB", "FDB"}};
    for (const auto &a : adlar)
        QCOMPARE(yeniVeriTabaniAdi(a.first), a.second);

    kvtest::ProgramFolder pf;
    const QString sifre = QStringLiteral("masterkey");
    QStringList sorulan;
    bool cevap = false;
    // Plays the user at the question whether to overwrite. It notes the file it was asked about
    // and returns cevap, which is captured by reference, so changing the variable later changes
    // the answer.
    auto sor = [&](const QString &dosya) {
        sorulan << dosya;
        return cevap;
    };
    QDir(pf.path()).rmdir("DATALAR"); // made when missing

    OlusumSonucu s = yeniVeriTabaniOlustur(pf.path(), "şirket2025", sifre, sor);
    QCOMPARE(s.durum, Olusum::Olustu);
    QCOMPARE(s.dosya, pf.datalar() + "SIRKET2025.FDB");
    QVERIFY(sorulan.isEmpty());
    QCOMPARE(tek(s.dosya, "select count(*) from TBLPARABIRIM").toInt(), 3);
    // Hidden files are listed too, so a temporary file left over from the making would fail here.
    QCOMPARE(QDir(pf.datalar()).entryList(QDir::Files | QDir::Hidden), QStringList{"SIRKET2025.FDB"});

    // An existing file is replaced only on Yes; the default answer keeps it.
    calistir(s.dosya, {"INSERT INTO TBLDEFTERTIPI (DEFTERTIPI) VALUES ('KALSIN')"});
    // The row added just before marks the old file: still there means it was kept, gone means it
    // was replaced. The cancelled result must name the file as well, since the checks that follow
    // read the path from it.
    s = yeniVeriTabaniOlustur(pf.path(), "SIRKET2025", sifre, sor);
    QCOMPARE(s.durum, Olusum::Vazgecildi);
    QCOMPARE(sorulan, QStringList{pf.datalar() + "SIRKET2025.FDB"});
    QCOMPARE(tek(s.dosya, "select count(*) from TBLDEFTERTIPI").toInt(), 1);
    cevap = true;
    QCOMPARE(yeniVeriTabaniOlustur(pf.path(), "SIRKET2025", sifre, sor).durum, Olusum::Olustu);
    QCOMPARE(tek(s.dosya, "select count(*) from TBLDEFTERTIPI").toInt(), 0);

    // Never while a program has it open: not even asked.
    sorulan.clear();
    {
        // The inner block limits how long this connection lives: it closes at the brace, and the
        // same file then counts as not in use.
        fb::Connection acik;
        acik.open(yerel(s.dosya));
        QCOMPARE(veriTabaniKullanimi(yerel(s.dosya)), Kullanim::Acik);
        // The answer would be yes at this point, so the refusal comes from the open file, and the
        // empty list shows that this is looked at before any question.
        QCOMPARE(yeniVeriTabaniOlustur(pf.path(), "SIRKET2025", sifre, sor).durum, Olusum::Acik);
        QVERIFY(sorulan.isEmpty());
    }
    QCOMPARE(veriTabaniKullanimi(yerel(s.dosya)), Kullanim::Kapali);
    // Nor over a file that does not open as a database.
    QFile bozuk(pf.datalar() + "BOZUK.FDB");
    QVERIFY(bozuk.open(QIODevice::WriteOnly));
    bozuk.write("bu bir veri tabanı değil");
    bozuk.close();
    // A file that cannot be opened as a database gets the same result as one in use, so its
    // content stays as it is even with the answer set to yes.
    QCOMPARE(yeniVeriTabaniOlustur(pf.path(), "BOZUK", sifre, sor).durum, Olusum::Acik);

    // Nothing is left of this text once the name is reduced, so no file could be named.
    QCOMPARE(yeniVeriTabaniOlustur(pf.path(), " . / ", sifre, sor).durum, Olusum::AdYok);
    // A template that is no database of ours leaves nothing behind.
    QFile::remove(pf.path() + "VL_KV_Sablon.FDB");
    QCOMPARE(yeniVeriTabaniOlustur(pf.path(), "YOK", sifre, sor).durum, Olusum::Basarisiz);
    // QFile::copy does not overwrite, so it works because the template was removed above. Text now
    // stands in for the template: the file can be copied but not opened, a later failure than a
    // missing one.
    QFile::copy(pf.datalar() + "BOZUK.FDB", pf.path() + "VL_KV_Sablon.FDB");
    s = yeniVeriTabaniOlustur(pf.path(), "YOK", sifre, sor);
    QCOMPARE(s.durum, Olusum::Basarisiz);
    QVERIFY(!s.hata.isEmpty());
    // No YOK.FDB after two failed attempts, so a half-made file is cleared away. The two older
    // files are untouched.
    QCOMPARE(QDir(pf.datalar()).entryList(QDir::Files | QDir::Hidden), (QStringList{"BOZUK.FDB", "SIRKET2025.FDB"}));
}

// Checks the key filter, the rejected attempts, a sign-in typed by hand, and what that leaves in
// the settings file.
void TestNewPeriod::staffLogin()
{
    const QList<QPair<QString, QString>> tuslar{{"Ö", "o"}, {"ö", "o"}, {" ", ""}, {"İ", "i"}, {"ı", "i"},
                                                {"Ş", "s"}, {"ğ", "g"}, {"Ç", "c"}, {"ü", "u"}, {"K", "k"}};
    // The filter works on the text of one key: Turkish letters and capitals become plain lower
    // case, and a blank becomes nothing. "İ" and "ı" both end as "i".
    for (const auto &t : tuslar)
        QCOMPARE(GirisEdit::duzenle(t.first), t.second);

    kvtest::ProgramFolder pf;
    msg::Recorder kayit;
    TfrmGiris g(pf.path());
    g.show();
    struct Deneme
    {
        QString ad, sifre, mesaj;
    };
    // A password of blanks counts as not filled in. A wrong name and a wrong password give the
    // same message, so the window does not tell which of the two was off.
    const Deneme denemeler[] = {{"", "kv", "Giriş İçin Kullanıcı Adını ve Şifresini Yazınız."},
                                {"kv", "   ", "Giriş İçin Kullanıcı Adını ve Şifresini Yazınız."},
                                {"kv", "kx", "Kullanıcı Adı veya Şifre Hatalı."},
                                {"kx", "kv", "Kullanıcı Adı veya Şifre Hatalı."}};
    for (const Deneme &d : denemeler) {
        g.Edit1->setText(d.ad);
        g.Edit2->setText(d.sifre);
        kayit.clear();
        QVERIFY(!g.girisKontrol());
        QCOMPARE(kayit.lastText(), d.mesaj);
        // After a rejected attempt the window stays open for another try.
        QVERIFY(g.isVisible());
    }
    // Typed as a user types: blanks swallowed, the rest lower case.
    g.Edit1->clear();
    g.Edit2->clear();
    QTest::keyClicks(g.Edit1, " K V");
    QTest::keyClicks(g.Edit2, "kv ");
    QCOMPARE(g.Edit1->text(), QString("kv"));
    kayit.clear();
    // Return in the second field is enough to sign in; the dialog then closes as accepted.
    QTest::keyClick(g.Edit2, Qt::Key_Return);
    QVERIFY(kayit.messages.isEmpty());
    QCOMPARE(g.result(), int(QDialog::Accepted));

    // The default credential is kept as salted hashes from the first sign-in on.
    const QString ini = QString::fromUtf8([&] {
        QFile f(Ayarlar::dosyaYolu(pf.path()));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }());
    QVERIFY2(ini.contains("KullaniciAdi=pbkdf2-sha256$") && ini.contains("Sifre=pbkdf2-sha256$"), qPrintable(ini));
    // A salted hash cannot be compared as text, so the stored values are tested through the login
    // check: the right pair passes, and one extra character is refused.
    QVERIFY(Ayarlar::tasvelGirisDogru(pf.path(), "kv", "kv"));
    QVERIFY(!Ayarlar::tasvelGirisDogru(pf.path(), "kv", "kvx"));
}

// The whole path through the window: dates, choosing files, making a new database, carrying over,
// and trying both again on the filled file.
void TestNewPeriod::mainWindowFromNameToCarryOver()
{
    kvtest::ProgramFolder pf;
    const QString eski = pf.newDatabase(QStringLiteral("ESKI2024.FDB"));
    eskiDonemiKur(eski);
    msg::Recorder kayit;
    TfrmDm dm(pf.path());
    TfrmTasvel w(pf.path(), dm);
    w.show();
    QCOMPARE(w.Edit3->text(), pf.path() + "DATALAR/");
    QCOMPARE(w.dtpBasTarih->value(), QDate(QDate::currentDate().year(), 1, 1));
    // The combo counts months from 0 and QDate from 1, hence the -1.
    QCOMPARE(w.txtIslemAyi->currentIndex(), QDate::currentDate().month() - 1);
    w.dtpBasTarih->setValue(QDate(2025, 4, 1));
    // Changing the start moves the end to one year later less a day: 1 April 2025 gives 31 March
    // 2026.
    QCOMPARE(w.dtpBitTarih->value(), QDate(2026, 3, 31));

    // Nothing chosen, then the same file twice.
    w.aktar();
    QCOMPARE(kayit.lastText(), QString("Eski ve Yeni VERİTABANLARINI seçmelisiniz."));
    // The folder holds a single database at this point, so index 0 is the same file in both lists.
    w.cbEskiVeriTabani->setCurrentIndex(0);
    w.cbYeniVeriTabani->setCurrentIndex(0);
    w.aktar();
    QCOMPARE(kayit.lastText(), QString("Eski ve Yeni VERİTABANLARININ isimleri aynı olamaz."));

    // The name as typed; a 17th character does not go in.
    w.Edit4->setFocus();
    yaz(w.Edit4, "yeni dönem 2025xyzw");
    // The blanks drop out, ö becomes O, and "YENIDONEM2025XYZ" fills the 16 places, so the final w
    // is not taken.
    QCOMPARE(w.Edit4->text(), QString("YENIDONEM2025XYZ"));
    w.Edit4->setText("yenidonem2025");
    QVERIFY(w.yeniVeriTabani());
    QCOMPARE(kayit.lastText(), QString("Yeni DataBase Başarıyla Oluşturulmuştur."));
    // The lists now show the old file and the new one. Both choices are cleared (-1 is no
    // selection), so they have to be made again before a carry-over.
    QCOMPARE(w.cbYeniVeriTabani->count(), 2);
    QCOMPARE(w.cbEskiVeriTabani->currentIndex(), -1);
    QCOMPARE(w.cbYeniVeriTabani->currentIndex(), -1);

    w.cbEskiVeriTabani->setCurrentText("ESKI2024.FDB");
    QVERIFY(w.eskiSecildi());
    w.cbYeniVeriTabani->setCurrentText("YENIDONEM2025.FDB");
    QVERIFY(w.yeniSecildi());
    w.ChNotlar->setChecked(false);
    // Setting the start also sets the end to 31 December 2025, and from that comes the 31 January
    // 2026 checked in the period row below.
    w.dtpBasTarih->setValue(QDate(2025, 1, 1));
    const DevirSonucu r = w.aktar();
    QVERIFY2(r.basarili(), qPrintable(r.mesaj()));
    QCOMPARE(kayit.messages.last().caption, QString("Veri Tabanı Devri"));
    // A kind that was switched off still has its line in the final message, with the state "not
    // chosen" and not simply missing.
    QVERIFY(kayit.lastText().contains(r.tur(devirTuru::notlar())->satir()));
    QCOMPARE(r.tur(devirTuru::notlar())->durum, DevirTurSonucu::Secilmedi);
    const QString yeni = pf.datalar() + "YENIDONEM2025.FDB";
    QCOMPARE(tek(yeni, "select BITIS from TBLCKBCSSFDNM").toDate(), QDate(2026, 1, 31));
    QCOMPARE(tek(yeni, "select count(*) from TBLCARIKAYIT").toInt(), 4);

    // A database this window holds open is not replaced.
    w.Edit4->setText("YENIDONEM2025");
    QVERIFY(!w.yeniVeriTabani());
    QCOMPARE(kayit.lastText(), QString("Bu veri tabanı şu anda açık olduğu için üzerine yazılamaz."));
    // The client table is filled by the first run, so a second one from the same window is refused
    // as it is when devirYap is called directly.
    w.aktar();
    QCOMPARE(kayit.lastText(), QString("CARİ KAYIT Tablosu Boş Olmalıdır."));
}

// Supplies the main function for the test class. The moc file has to be included here because a
// class with Q_OBJECT is defined in this source file and not in a header.
KV_TEST_MAIN(TestNewPeriod)
#include "tst_newperiod.moc"
