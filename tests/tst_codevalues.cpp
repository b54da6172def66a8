/*
 * Checks the truncation, state words, running balances, month names, code texts and SQL builders
 * of the data layer. The first tests are table-driven: a _data slot fills rows and its partner
 * slot runs once per row against the C++ functions. The next ones compare generated SQL as plain
 * text. The last test runs that SQL on a scratch copy of a template database, where the engine has
 * to give the same words and balances as the C++ side. The tests share no state, so each can run
 * alone.
 */
#include "data/KodDegerleri.h"
#include "platform/AppEnv.h"
#include "platform/fb/Fb.h"

#include "TestEnv.h"
#include "TestMain.h"

#include <QtTest>

#include <cmath>

using namespace kv;
using namespace Qt::StringLiterals;

// Lets a test table carry these types as column values; decodings_data() has a Cozum column.
Q_DECLARE_METATYPE(kv::Cozum)
Q_DECLARE_METATYPE(kv::BakiyeTuru)

class TestCodeValues : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs slots by name: X_data() is called first, then X() once for each row it added.
    // Renaming one of a pair breaks the link.
    void truncation_data();
    void truncation();
    void stateTexts_data();
    void stateTexts();
    void runningBalance_data();
    void runningBalance();
    void monthNames_data();
    void monthNames();
    void decodings_data();
    void decodings();
    void caseSqlListsEveryEntry();
    void filters();
    void balanceSql();
    void sqlOnDatabase();
};

void TestCodeValues::truncation_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("places");
    QTest::addColumn<double>("expected");

    // 100 - 87.65 is stored as slightly less than 12.35, so a bare cut at two places would give
    // 12.34. The expected 12.35 requires truncTo() to absorb binary noise before it cuts.
    QTest::newRow("binary noise below a cent") << 100.0 - 87.65 << 2 << 12.35;
    QTest::newRow("0.004 is no cent") << 0.004 << 2 << 0.0;
    // Rounding would turn 0.009 into 0.01, so this row tells truncation from rounding.
    QTest::newRow("0.009 is no cent either") << 0.009 << 2 << 0.0;
    QTest::newRow("negative toward zero") << -12.349 << 2 << -12.34;
    QTest::newRow("three places") << 1234.5678 << 3 << 1234.567;
    QTest::newRow("sum of tenths") << 0.1 + 0.2 << 2 << 0.3;
    QTest::newRow("large balance") << 123456789.019 << 2 << 123456789.01;
    // Together with the 0.009 row this brackets the tolerance: scaled by 100, 199.99999 must count
    // as 200, while 0.9 must still fall to 0.
    QTest::newRow("noise just under a whole") << 1.9999999 << 2 << 2.0;
    QTest::newRow("whole places") << -7.9 << 0 << -7.0;
}

void TestCodeValues::truncation()
{
    QFETCH(double, value);
    QFETCH(int, places);
    QFETCH(double, expected);
    const double t = truncTo(value, places);
    QCOMPARE(t, expected);
    // QCOMPARE takes -0.0 and 0.0 as equal, so the sign bit needs its own check. The condition
    // fails for negative zero and lets real negative results such as -12.34 pass.
    QVERIFY(!std::signbit(t) || t != 0); // never "-0,00"
}

// An empty expected text means the balance counts as zero and gets no state word. Client and cash
// columns use different words for the same sign: positive is "Borç" for a client and "Artı" for
// cash.
void TestCodeValues::stateTexts_data()
{
    QTest::addColumn<double>("balance");
    QTest::addColumn<QString>("cari");
    QTest::addColumn<QString>("kasa");
    QTest::addColumn<QString>("durumCari"); // the calculated field of the per-currency totals
    QTest::addColumn<QString>("durumKasa");

    QTest::newRow("owes") << 60.0 << u"Borç"_s << u"Artı"_s << u"Borç"_s << u"Artı"_s;
    QTest::newRow("credit") << -12.349 << u"Alacak"_s << u"Eksi"_s << u"Alacak"_s << u"Eksi"_s;
    QTest::newRow("zero") << 0.0 << QString() << QString() << QString() << QString();
    // Corrected: the calculated field once compared at 4 decimals and said
    // "Borç" beside a balance shown as 0,00; the state word now follows the
    // truncated balance everywhere.
    QTest::newRow("below a cent") << 0.004 << QString() << QString() << QString() << QString();
    QTest::newRow("below currency precision") << 0.00004 << QString() << QString() << QString() << QString();
    // The smallest amount that still earns a word: -0.01 must survive truncation to two places and
    // not collapse to zero.
    QTest::newRow("one cent short") << -0.01 << u"Alacak"_s << u"Eksi"_s << u"Alacak"_s << u"Eksi"_s;
    // In binary this difference is about 5.6e-17, not 0. A plain sign test would call a settled
    // account "Borç".
    QTest::newRow("noise of a settled account") << (0.1 + 0.2) - 0.3 << QString() << QString() << QString() << QString();
}

void TestCodeValues::stateTexts()
{
    QFETCH(double, balance);
    QFETCH(QString, cari);
    QFETCH(QString, kasa);
    QFETCH(QString, durumCari);
    QFETCH(QString, durumKasa);
    QCOMPARE(bakiyeDurumCari(balance), cari);
    QCOMPARE(bakiyeDurumKasa(balance), kasa);
    // Bank balances take the cash words, so the cash column serves as the expected value here too.
    QCOMPARE(bakiyeDurum(balance, BakiyeTuru::Banka), kasa);
    QCOMPARE(durumAlani(balance, BakiyeTuru::Cari), durumCari);
    QCOMPARE(durumAlani(balance, BakiyeTuru::Kasa), durumKasa);
}

void TestCodeValues::runningBalance_data()
{
    QTest::addColumn<QVector<double>>("borc");
    QTest::addColumn<QVector<double>>("alacak");
    QTest::addColumn<bool>("kasa");
    QTest::addColumn<QVector<double>>("expected");

    // Each result is the balance before its row. Traced: 0 at the start, 0 + 100 - 0 = 100, then
    // 100 + 0 - 40 = 60. The last row's own 50 is in no result.
    QTest::newRow("client: rows above, not the row itself")
        << QVector<double>{100, 0, 50} << QVector<double>{0, 40, 0} << false
        << QVector<double>{0, 100, 60};
    // The cash flag swaps the sign to credit minus debit: 0, then 100 - 0 = 100, then 100 - 30 =
    // 70.
    QTest::newRow("cash: money in minus money out")
        << QVector<double>{0, 30, 0} << QVector<double>{100, 0, 5} << true
        << QVector<double>{0, 100, 70};
    QTest::newRow("client row in cash direction")
        << QVector<double>{100, 0} << QVector<double>{0, 0} << true
        << QVector<double>{0, -100};
    QTest::newRow("cents survive the sum")
        << QVector<double>{100, 0, 0} << QVector<double>{0, 87.65, 0} << false
        << QVector<double>{0, 100, 12.35};
    // Empty input must give an empty result, not a single opening zero.
    QTest::newRow("no rows") << QVector<double>{} << QVector<double>{} << false << QVector<double>{};
}

void TestCodeValues::runningBalance()
{
    QFETCH(QVector<double>, borc);
    QFETCH(QVector<double>, alacak);
    QFETCH(bool, kasa);
    QFETCH(QVector<double>, expected);
    QCOMPARE(onceKiBakiye(borc, alacak, kasa), expected);
}

// Month 0 stands for "not a month name". Matching ignores case but neither trims blanks nor
// replaces Turkish letters.
void TestCodeValues::monthNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("month");

    QTest::newRow("Ocak") << u"Ocak"_s << 1;
    QTest::newRow("Şubat upper") << u"ŞUBAT"_s << 2;
    QTest::newRow("mayıs lower") << u"mayıs"_s << 5;
    QTest::newRow("MAYIS dotless") << u"MAYIS"_s << 5;
    QTest::newRow("Ağustos") << u"Ağustos"_s << 8;
    QTest::newRow("aralık") << u"aralık"_s << 12;
    QTest::newRow("without Turkish letter") << u"Subat"_s << 0;
    QTest::newRow("all periods") << u"Tümü"_s << 0;
    QTest::newRow("trailing blank") << u"Ocak "_s << 0;
    QTest::newRow("empty") << QString() << 0;
}

void TestCodeValues::monthNames()
{
    QFETCH(QString, name);
    QFETCH(int, month);
    QCOMPARE(ayNumarasi(name), month);
    // Round trip from number to name and back; skipped for 0, which has no name.
    if (month)
        QCOMPARE(ayNumarasi(ayAdi(month)), month);

    QCOMPARE(AyAdlari().size(), 12);
    QCOMPARE(ayAdi(2), u"Şubat"_s);
    QCOMPARE(ayAdi(12), u"Aralık"_s);
    // Numbers just outside 1 to 12 give an empty name.
    QVERIFY(ayAdi(0).isEmpty());
    QVERIFY(ayAdi(13).isEmpty());
}

// The same code can read differently, or not at all, depending on the table chosen by Cozum: CG is
// "Müşteri Çek Giriş" in CariS but "Çek Giriş" in CariM. An empty expected text means that table
// has no entry; the raw code is not handed back instead.
void TestCodeValues::decodings_data()
{
    QTest::addColumn<Cozum>("cozum");
    QTest::addColumn<QString>("kod");
    QTest::addColumn<QString>("metin");

    QTest::newRow("S opening") << Cozum::CariS << cariTip::CA() << u"Cari Açılış"_s;
    QTest::newRow("S cheque in") << Cozum::CariS << cariTip::CG() << u"Müşteri Çek Giriş"_s;
    QTest::newRow("S transfer") << Cozum::CariS << cariTip::CVC() << u"Çıkış Virman"_s;
    QTest::newRow("S unknown") << Cozum::CariS << u"XX"_s << QString();
    QTest::newRow("M cheque in") << Cozum::CariM << cariTip::CG() << u"Çek Giriş"_s;
    QTest::newRow("M note in") << Cozum::CariM << cariTip::SG() << u"Senet Giriş"_s;
    QTest::newRow("P passed-on cheque unlisted") << Cozum::CariP << cariTip::MCC() << QString();
    QTest::newRow("P deposit") << Cozum::CariP << u"EM"_s << u"Emanet Para"_s;
    QTest::newRow("F own cheque unlisted") << Cozum::CariF << cariTip::SCC() << QString();
    QTest::newRow("F foreign code") << Cozum::CariF << u"HFHG"_s << u"HizFat. HspGiriş"_s;
    QTest::newRow("debt list only debit") << Cozum::CariBorc << cariTip::AD() << QString();
    QTest::newRow("K transfer to account") << Cozum::KasaK << kasaTip::HSV() << u"Hesaba Virman"_s;
    QTest::newRow("K collection") << Cozum::KasaK << kasaTip::KT() << u"Tahsilat"_s;
    QTest::newRow("cash finder no HSV") << Cozum::KasaBul << kasaTip::HSV() << QString();
    QTest::newRow("cash finder cheque") << Cozum::KasaBul << u"CG"_s << u"Çek Girişi"_s;
    QTest::newRow("bank payment") << Cozum::Banka << u"HO"_s << u"Hesap Ödeme"_s;
    QTest::newRow("bank box leg unknown") << Cozum::Banka << kasaTip::KVC() << QString();
    QTest::newRow("direction") << Cozum::GcKod << gcKod::C() << u"Çıkış"_s;
    QTest::newRow("due state") << Cozum::VadeDrm << vadeDrm::T() << u"Tamam"_s;
    QTest::newRow("endorsed") << Cozum::AsilCiro << asilCiro::A() << u"Asıl"_s;
    QTest::newRow("cheque passed on") << Cozum::CekDurumu << cekDurum::MCC() << u"Cariye Çıkış"_s;
    QTest::newRow("note state has no cheque code") << Cozum::SenetDurumu << cekDurum::MCC() << QString();
    QTest::newRow("note paid from box") << Cozum::SenetDurumu << cekDurum::KO() << u"Kasadan Ödendi"_s;
    QTest::newRow("codes are case-sensitive") << Cozum::CariS << u"bd"_s << QString();
}

void TestCodeValues::decodings()
{
    QFETCH(Cozum, cozum);
    QFETCH(QString, kod);
    QFETCH(QString, metin);
    QCOMPARE(kodMetni(cozum, kod), metin);
}

void TestCodeValues::caseSqlListsEveryEntry()
{
    // The CASE has no ELSE, so a code outside the table becomes NULL in SQL, the counterpart of
    // the empty text from kodMetni().
    QCOMPARE(caseSql(u"CH.GCKOD"_s, Cozum::GcKod),
             u"CASE CH.GCKOD WHEN 'G' THEN 'Giriş' WHEN 'C' THEN 'Çıkış' END"_s);
    // Every client decoding lists each code once (a second WHEN would be dead).
    for (Cozum c : {Cozum::CariS, Cozum::CariM, Cozum::CariP, Cozum::CariF, Cozum::KasaK,
                    Cozum::KasaBul, Cozum::Banka}) {
        // A fresh set for each table, because one code may appear in several tables and only a
        // repeat within one is wrong.
        QSet<QString> seen;
        for (const KodMetin &km : cozumTablosu(c)) {
            QVERIFY2(!seen.contains(km.kod), qPrintable(km.kod));
            seen.insert(km.kod);
            QVERIFY(!km.metin.isEmpty());
        }
        // One WHEN per table entry shows that caseSql() neither drops nor merges entries.
        QCOMPARE(caseSql(u"X"_s, c).count(u" WHEN "_s), cozumTablosu(c).size());
    }
}

void TestCodeValues::filters()
{
    // The IS NULL branch matters: NULL NOT IN (...) is unknown in SQL, so without it a WHERE would
    // drop unnamed rows.
    QCOMPARE(yoneticiAdlariFiltreSql(u"CH.ISLEMADI"_s),
             u"(CH.ISLEMADI IS NULL OR CH.ISLEMADI NOT IN ('MUHASEBE ÜCRETİ', 'AÇILIŞ ÜCRETİ', "
             "'KAPASİTE RAPORU', 'TİCARET SİCİL', 'DEFTER TASDİK', 'İŞÇİ ÜCRETİ', 'BAĞIŞ GİDERİ', "
             "'EV MASRAF', 'GELİR1', 'GELİR2'))"_s);
    // A shorter list than the one above: "İŞÇİ ÜCRETİ", "BAĞIŞ GİDERİ" and "EV MASRAF" are not
    // hidden here.
    QCOMPARE(IslemToplamlariGizliAdlari(),
             (QStringList{u"MUHASEBE ÜCRETİ"_s, u"AÇILIŞ ÜCRETİ"_s, u"KAPASİTE RAPORU"_s,
                          u"TİCARET SİCİL"_s, u"DEFTER TASDİK"_s, u"GELİR1"_s, u"GELİR2"_s}));
    // A quote inside a name must be doubled, or it would end the SQL literal early.
    QCOMPARE(disindaFiltreSql(u"A"_s, {u"O'NEIL"_s}), u"(A IS NULL OR A NOT IN ('O''NEIL'))"_s);
    QCOMPARE(doviz::adi(0), u"TL"_s);
    QCOMPARE(doviz::adi(2), u"EURO"_s);
    QVERIFY(doviz::adi(-1).isEmpty());
}

void TestCodeValues::balanceSql()
{
    // The cast to six decimals comes before the cut, so a floating value a hair under 12.35
    // becomes 12.350000 first and is not truncated to 12.34.
    QCOMPARE(truncSql(u"SUM(BORC)"_s, 3), u"TRUNC(CAST(SUM(BORC) AS NUMERIC(18,6)), 3)"_s);
    QCOMPARE(bakiyeDurumSql(u"B"_s, BakiyeTuru::Cari),
             u"CASE WHEN B > 0 THEN 'Borç' WHEN B < 0 THEN 'Alacak' END"_s);
    // A '%' in the caller's expression is not taken for a placeholder.
    QCOMPARE(truncSql(u"'%2'"_s, 2), u"TRUNC(CAST('%2' AS NUMERIC(18,6)), 2)"_s);
}

// The builders' SQL as the engine runs it: Turkish texts through the WIN1254
// database, the NULL-safe filter, truncation through NUMERIC and the printed
// statement's balance after each row over the whole account.
void TestCodeValues::sqlOnDatabase()
{
    const QString programDir = qEnvironmentVariable("KV_TEST_PROGRAM_DIR");
    QVERIFY(!programDir.isEmpty());
    kvtest::useTestRoot();
    // Declared before the connection and so destroyed after it, even when a failed check returns
    // early; the directory is removed with its copy of the database.
    QTemporaryDir dir(kvtest::testBase() + u"codes-XXXXXX"_s);
    const QString path = dir.filePath(u"codes.fdb"_s);
    QVERIFY(QFile::copy(QDir(programDir).filePath(u"VL_KV_Sablon.FDB"_s), path));
    // QFile::copy() carries over the source's permissions, so a read-only template would otherwise
    // yield a copy that cannot be written.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);

    fb::Connection conn;
    fb::ConnectParams p;
    p.database = path;
    conn.open(p);
    {
        // The inner block ends the transaction and its queries before conn.close().
        fb::Transaction tr(conn);
        struct Row { qint64 cari; const char *tarih; double borc, alacak; QString doviz, tip; QVariant ad; };
        // Each row has a role: a debit hidden by name, a credit without a name, a second currency,
        // an amount below a cent with an unknown code, and another client whose 1000 must not leak
        // into the results.
        const QList<Row> rows = {
            {1, "2025-02-10", 100, 0, doviz::tl(), cariTip::BD(), u"EV MASRAF"_s},
            {1, "2025-03-10", 0, 87.65, doviz::tl(), cariTip::CG(), QVariant()},
            {1, "2025-03-10", 0, 10, doviz::dolar(), cariTip::KT(), u"TAHSİLAT"_s},
            {1, "2025-03-11", 0.004, 0, doviz::tl(), u"ZZ"_s, u"DİĞER"_s},
            {2, "2025-01-01", 1000, 0, doviz::tl(), cariTip::BD(), u"X"_s},
        };
        for (const Row &r : rows) {
            fb::Query q(tr, u"INSERT INTO TBLCARIHAR (CARIID, TARIH, BORC, ALACAK, DOVIZ, ISLEMTIPI, ISLEMADI)"
                            " VALUES (:C, :T, :B, :A, :D, :I, :N)"_s);
            // An amount of 0 is bound as NULL, so the balance SQL has to cope with rows that lack
            // a debit or a credit.
            q.bind(u"C"_s, r.cari).bind(u"T"_s, QDate::fromString(QLatin1String(r.tarih), Qt::ISODate))
                .bind(u"B"_s, r.borc ? QVariant(r.borc) : QVariant())
                .bind(u"A"_s, r.alacak ? QVariant(r.alacak) : QVariant())
                .bind(u"D"_s, r.doviz).bind(u"I"_s, r.tip).bind(u"N"_s, r.ad).exec();
        }
        tr.commit();

        // One expression feeds both the balance and its state word, so the two cannot disagree.
        // The alias must match the one in FROM.
        const QString after = satirSonrasiBakiyeSql(u"CH"_s);
        fb::Query q(tr, u"SELECT CH.ID, "_s + caseSql(u"CH.ISLEMTIPI"_s, Cozum::CariS) + u" AS TIP, "_s
                            + after + u" AS BAKIYE, "_s + bakiyeDurumSql(after, BakiyeTuru::Cari)
                            + u" AS BADURUM, "_s + ayAdiSql(u"EXTRACT(MONTH FROM CH.TARIH)"_s)
                            + u" AS AY FROM TBLCARIHAR CH WHERE CH.CARIID = 1 AND "_s
                            + yoneticiAdlariFiltreSql(u"CH.ISLEMADI"_s) + u" ORDER BY CH.TARIH, CH.ID"_s);
        q.open();
        QCOMPARE(q.rowCount(), 3); // "EV MASRAF" hidden, the unnamed row kept
        QCOMPARE(q.value(0, u"TIP"_s).toString(), u"Müşteri Çek Giriş"_s);
        QCOMPARE(q.value(0, u"BAKIYE"_s).toDouble(), 12.35); // the hidden debit counts
        QCOMPARE(q.value(0, u"BADURUM"_s).toString(), u"Borç"_s);
        QCOMPARE(q.value(0, u"AY"_s).toString(), u"Mart"_s);
        QCOMPARE(q.value(1, u"TIP"_s).toString(), u"Tahsilat"_s);
        QCOMPARE(q.value(1, u"BAKIYE"_s).toDouble(), -10.0); // its own currency only
        QCOMPARE(q.value(1, u"BADURUM"_s).toString(), u"Alacak"_s);
        QVERIFY(q.value(2, u"TIP"_s).isNull()); // unknown code
        QCOMPARE(q.value(2, u"BAKIYE"_s).toDouble(), 12.35); // 0.004 is no cent

        // Totals per currency without the name filter, so the "EV MASRAF" debit is included.
        // Dollars sort before TL, hence row 0 is the dollar total and row 1 the TL total.
        fb::Query t(tr, u"SELECT DOVIZ, "_s + bakiyeSql(BakiyeTuru::Cari) + u" AS B, "_s
                            + bakiyeSql(BakiyeTuru::Kasa) + u" AS K, "_s + toplamSql(u"ALACAK"_s, 3)
                            + u" AS TA FROM TBLCARIHAR WHERE CARIID = 1 GROUP BY DOVIZ ORDER BY DOVIZ"_s);
        t.open();
        QCOMPARE(t.rowCount(), 2);
        QCOMPARE(t.value(1, u"DOVIZ"_s).toString(), u"TL"_s);
        // Ties the SQL to the C++ rule: 100 - 87.65 + 0.004 = 12.354, which both cut to 12.35.
        QCOMPARE(t.value(1, u"B"_s).toDouble(), truncTo(100 - 87.65 + 0.004, 2));
        QCOMPARE(t.value(1, u"B"_s).toDouble(), 12.35);
        // The cash direction is credit minus debit, so the same rows give the opposite sign.
        QCOMPARE(t.value(1, u"K"_s).toDouble(), -12.35);
        QCOMPARE(t.value(1, u"TA"_s).toDouble(), 87.65);
        QCOMPARE(t.value(0, u"B"_s).toDouble(), -10.0);
    }
    conn.close();
}

// The Q_OBJECT class lives in a .cpp file, so the moc output has to be included below for its
// meta-object code to be compiled.
KV_TEST_GUILESS_MAIN(TestCodeValues)
#include "tst_codevalues.moc"
