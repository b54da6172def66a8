// The Firebird layer against real database files: types, named parameters,
// RETURNING, transactions, errors, two processes and a server on one file.

#include "TestEnv.h"
#include "TestMain.h"
#include "platform/fb/Fb.h"

#include <QProcess>
#include <QScopeGuard>
#include <QThread>
#include <QtTest>

#include <ctime>
#include <thread>
#include <unistd.h>

// The tests share one database file and run in the order they are declared. Some leave committed
// rows that a later one needs, such as ID 5000, while others roll back to keep the table as it
// was. Each opens its own connections.
class TestFb : public QObject
{
    Q_OBJECT

private:
    // Owns the folder that holds the database and the Firebird root; both servers and scripts are
    // pointed at it, so it has to live as long as the test object.
    std::unique_ptr<kvtest::ProgramFolder> m_folder;
    QString m_db;

    // Runs one statement in a transaction of its own and commits it, so that the next one can
    // build on it: the trigger needs the table and the generator to exist.
    void exec(fb::Connection &c, const QString &sql)
    {
        fb::Transaction t(c);
        fb::Query q(t, sql);
        q.exec();
        t.commit();
    }

private slots:
    void initTestCase()
    {
        // a zone with daylight saving, so that reading dates and times is
        // tried across its switches
        qputenv("TZ", "Europe/Berlin");
        // Changing the environment is not enough for the C library; tzset makes it take over the
        // new zone before the first conversion.
        tzset();
        m_folder = std::make_unique<kvtest::ProgramFolder>(true);
        m_db = m_folder->datalar() + QStringLiteral("LAYER.FDB");
        fb::createDatabase(m_db);
        fb::Connection c;
        c.open({m_db});
        // The column sizes are limits that later tests run into: five characters in AD, two
        // decimals in N and 32 bits in I.
        exec(c, QStringLiteral("CREATE TABLE T (ID BIGINT NOT NULL PRIMARY KEY, AD VARCHAR(5), "
                               "TUTAR DOUBLE PRECISION, N NUMERIC(18,2), D DATE, S TIME, "
                               "TS TIMESTAMP, B BLOB, I INTEGER)"));
        exec(c, QStringLiteral("CREATE GENERATOR GEN_T"));
        // An insert without an ID gets the next generator value, which RETURNING hands back. An ID
        // given by the caller is left alone and does not move the generator.
        exec(c, QStringLiteral("CREATE TRIGGER T_BI FOR T BEFORE INSERT AS BEGIN "
                               "IF (NEW.ID IS NULL) THEN NEW.ID = GEN_ID(GEN_T, 1); END"));
    }

    void namedParameterRewrite_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("rewritten");
        QTest::addColumn<QStringList>("names");
        // The names come out in upper case whatever the statement used, so "ad" is listed as "AD".
        QTest::newRow("plain") << "select * from T where ID=:CID and AD=:ad"
                               << "select * from T where ID=? and AD=?" << QStringList{"CID", "AD"};
        // A colon inside a quoted text or a comment is no parameter; only :p0 is replaced here.
        QTest::newRow("literal") << "select ':x' from T where A=:p0 -- :c\n"
                                 << "select ':x' from T where A=? -- :c\n" << QStringList{"P0"};
        // The question marks are positional, so a name used twice is listed twice and its value
        // has to be supplied at both places.
        QTest::newRow("repeat") << "where A=:a or B=:a" << "where A=? or B=?" << QStringList{"A", "A"};
        // The i becomes a plain I. Turkish upper-casing would give a dotted İ, and the name would
        // not match TARIH1.
        QTest::newRow("turkish name") << "where A=:Tarih1" << "where A=?" << QStringList{"TARIH1"};
    }
    void namedParameterRewrite()
    {
        QFETCH(QString, sql);
        QFETCH(QString, rewritten);
        QFETCH(QStringList, names);
        QStringList order;
        // The rewritten statement is the return value, while the names arrive through the second
        // argument in the order of the question marks.
        QCOMPARE(QString::fromUtf8(fb::rewriteNamedParameters(sql, &order)), rewritten);
        QCOMPARE(order, names);
    }

    void typesRoundTrip()
    {
        fb::Connection c;
        c.open({m_db});
        fb::Transaction t(c);
        fb::Query ins(t, QStringLiteral("INSERT INTO T (AD, TUTAR, N, D, S, TS, B, I) VALUES "
                                        "(:AD, :TUTAR, :N, :D, :S, :TS, :B, :I) RETURNING ID"));
        // 70000 bytes are more than the 65535 that one blob segment can hold, so the value has to
        // be written and read in several pieces.
        const QByteArray blob(70000, 'x');
        // The text has five characters, just what AD holds, though UTF-8 needs ten bytes for them.
        // The difference bound to N comes out slightly below 12.35 in binary, so cutting it off
        // instead of rounding would store 12.34.
        ins.bind("AD", QStringLiteral("İĞŞçö"))
            .bind("TUTAR", 12.35)
            .bind("N", 100.0 - 87.65)
            .bind("D", QDate(2026, 2, 28))
            .bind("S", QTime(13, 45, 10))
            .bind("TS", QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)))
            .bind("B", blob)
            .bind("I", QVariant());
        ins.exec();
        QCOMPARE(ins.rowCount(), 1);
        // The trigger made the ID, so the returned row is the way to find the record again.
        const qlonglong id = ins.value("ID").toLongLong();
        QVERIFY(id > 0);
        // The values are read back in a second transaction, which shows that they were committed
        // and not merely pending.
        t.commit();

        fb::Transaction t2(c);
        fb::Query q(t2, QStringLiteral("SELECT * FROM T WHERE ID = :ID"));
        // The statement says :ID and the call says "id": names are matched without regard to case.
        q.bind("id", id).open();
        QCOMPARE(q.rowCount(), 1);
        QCOMPARE(q.value("AD").toString(), QStringLiteral("İĞŞçö"));
        QCOMPARE(q.value("TUTAR").toDouble(), 12.35);
        QCOMPARE(q.value("N").toDouble(), 12.35); // NUMERIC rounds on the way in
        QCOMPARE(q.value("D").toDate(), QDate(2026, 2, 28));
        QCOMPARE(q.value("S").toTime(), QTime(13, 45, 10));
        QCOMPARE(q.value("TS").toDateTime(), QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
        QCOMPARE(q.value("B").toByteArray(), blob);
        QVERIFY(q.value("I").isNull());
        // An unknown column raises an error, so a misspelt name cannot pass for a NULL.
        QVERIFY_THROWS_EXCEPTION(fb::Error, q.value("NOPE"));
    }

    void datesAndTimesRoundTrip_data()
    {
        QTest::addColumn<QDate>("d");
        QTest::addColumn<QTime>("s");
        QTest::addColumn<bool>("oneInstant"); ///< the wall clock names one instant
        QTest::newRow("the engine's day 0") << QDate(1858, 11, 17) << QTime(0, 0) << true;
        QTest::newRow("first day") << QDate(1, 1, 1) << QTime(0, 0, 0, 1) << true;
        QTest::newRow("last day") << QDate(9999, 12, 31) << QTime(23, 59, 59, 999) << true;
        // Berlin skips from 02:00 to 03:00 on this day, so 03:30 exists once, already in summer
        // time.
        QTest::newRow("after clocks went forward") << QDate(2026, 3, 29) << QTime(3, 30) << true;
        // 02:30 occurs twice on this night, first in summer and then in winter time. The wall
        // clock can be compared but not the instant, hence the false.
        QTest::newRow("the hour clocks go back") << QDate(2026, 10, 25) << QTime(2, 30) << false;
        QTest::newRow("a summer day") << QDate(2026, 7, 1) << QTime(8, 15) << true;
        QTest::newRow("a leap day") << QDate(2024, 2, 29) << QTime(12, 0, 1, 500) << true;
    }
    void datesAndTimesRoundTrip()
    {
        QFETCH(QDate, d);
        QFETCH(QTime, s);
        QFETCH(bool, oneInstant);
        fb::Connection c;
        c.open({m_db});
        fb::Transaction t(c);
        const QDateTime ts(d, s);
        fb::Query ins(t, QStringLiteral("INSERT INTO T (D, S, TS) VALUES (:D, :S, :TS) RETURNING ID"));
        const qlonglong id = ins.bind("D", d).bind("S", s).bind("TS", ts).exec().value("ID").toLongLong();
        // The casts let the engine itself write out what it stored. A mistake made alike when
        // binding and when reading would cancel out in the first two columns, but not in these
        // texts.
        fb::Query q(t, QStringLiteral("SELECT D, S, TS, CAST(D AS VARCHAR(10)) AS DT,"
                                      " CAST(TS AS VARCHAR(24)) AS TST FROM T WHERE ID = :ID"));
        q.bind("ID", id).open();
        QCOMPARE(q.value("D").toDate(), d);
        QCOMPARE(q.value("S").toTime(), s);
        // the wall clock as stored, and the instant a local date-time of Qt's names
        const QDateTime back = q.value("TS").toDateTime();
        QCOMPARE(back.date(), d);
        QCOMPARE(back.time(), s);
        QCOMPARE(fb::localDateTime(d, s).time(), s);
        if (oneInstant) {
            QCOMPARE(back, ts);
            QCOMPARE(fb::localDateTime(d, s), ts);
        }
        // what the engine stored is the date as given
        QCOMPARE(q.value("DT").toString(), d.toString(QStringLiteral("yyyy-MM-dd")));
        // Only the beginning is compared, because the engine's text goes on with fractions of a
        // second.
        QVERIFY(q.value("TST").toString().startsWith(d.toString(QStringLiteral("yyyy-MM-dd ")) + s.toString(QStringLiteral("HH:mm:ss"))));
        t.rollback();
    }

    void oneStatementBoundAgainAndAgain()
    {
        // the description of the values is kept while their types stay the
        // same; nulls, longer texts and other types still store as bound
        fb::Connection c;
        c.open({m_db});
        fb::Transaction t(c);
        // This one statement is executed for all the rows below, so a type or length remembered
        // from one row could spoil the next.
        fb::Query ins(t, QStringLiteral("INSERT INTO T (AD, TUTAR, I, D) VALUES (:AD, :TUTAR, :I, :D) RETURNING ID"));
        struct Satir
        {
            QVariant ad, tutar, i, d;
        };
        const QVector<Satir> satirlar = {
            {QStringLiteral("A"), 1.5, 7, QDate(2026, 1, 2)},
            {QVariant(), QVariant(), QVariant(), QVariant()},
            {QStringLiteral("ĞÜŞİÇ"), 3, QStringLiteral("42"), QDate(2026, 1, 3)},
            {QStringLiteral("B"), 2.25, 8, QDate()},
            {QString(), -4.5, qlonglong(9), QDate(2026, 1, 4)},
        };
        QVector<qlonglong> idler;
        for (const Satir &r : satirlar)
            idler << ins.bind("AD", r.ad).bind("TUTAR", r.tutar).bind("I", r.i).bind("D", r.d).exec().value("ID").toLongLong();
        // a text too long for the column is still refused, and so is a
        // number too large for an INTEGER
        QVERIFY_THROWS_EXCEPTION(fb::Error, ins.bind("AD", QStringLiteral("ABCDEF")).exec());
        // AD is bound again first, since "ABCDEF" would be refused by itself and hide the reason
        // looked for. 1 << 40 is 1099511627776, far above the 2147483647 an INTEGER can hold.
        QVERIFY_THROWS_EXCEPTION(fb::Error, ins.bind("AD", QStringLiteral("C")).bind("I", qlonglong(1) << 40).exec());
        ins.bind("I", 5);

        fb::Query q(t, QStringLiteral("SELECT AD, TUTAR, I, D FROM T WHERE ID = :ID"));
        for (int k = 0; k < satirlar.size(); ++k) {
            // The same select is opened again for each ID, without a close in between.
            q.bind("ID", idler[k]).open();
            const Satir &r = satirlar[k];
            QCOMPARE(q.value("AD").toString(), r.ad.toString());
            // Null is compared separately, because a NULL and an empty text both read as an empty
            // string.
            QCOMPARE(q.value("AD").isNull(), r.ad.isNull());
            QCOMPARE(q.value("TUTAR").isNull(), r.tutar.isNull());
            QCOMPARE(q.value("TUTAR").toDouble(), r.tutar.toDouble());
            QCOMPARE(q.value("I").isNull(), r.i.isNull());
            // The text "42" has to arrive in the INTEGER column as the number 42.
            QCOMPARE(q.value("I").toInt(), r.i.toInt());
            QCOMPARE(q.value("D").isNull(), !r.d.toDate().isValid()); // an invalid date stores NULL
            QCOMPARE(q.value("D").toDate(), r.d.toDate());
        }
        t.rollback();
    }

    void longResultsAsTheyWereFetched()
    {
        // a long result is converted beside the fetch: the rows are those a
        // row-by-row read gives, in order, nulls and every type included
        fb::Connection c;
        c.open({m_db});
        fb::Transaction t(c);
        fb::Query ins(t, QStringLiteral("INSERT INTO T (AD, TUTAR, N, D, S, TS, I) VALUES (:AD, :TUTAR, :N, :D, :S, :TS, :I)"));
        // The null string at index 1 is turned into an empty QVariant in the loop, so every fourth
        // row stores NULL in AD.
        const QStringList adlar = {QStringLiteral("İĞŞ"), QString(), QStringLiteral("a"), QStringLiteral("çöüğı")};
        // The different divisors spread the nulls: row 0 has none in AD but one in TUTAR, S and I,
        // while row 1 has one in AD alone. A value slipping into the neighbouring row or column
        // would therefore show.
        for (int i = 0; i < 6000; ++i) {
            const QString ad = adlar.at(i % adlar.size());
            ins.bind("AD", ad.isNull() ? QVariant() : QVariant(ad))
                .bind("TUTAR", i % 7 ? QVariant(i * 1.25) : QVariant())
                .bind("N", i * 0.01)
                .bind("D", QDate(2026, 1, 1).addDays(i % 400))
                .bind("S", i % 5 ? QVariant(QTime(8, 0).addSecs(i)) : QVariant())
                .bind("TS", QDateTime(QDate(2026, 1, 1), QTime(0, 0)).addSecs(i * 61))
                .bind("I", i % 3 ? QVariant(i) : QVariant())
                .exec();
        }
        // Both reads need the same order to be comparable, and the unique ID gives one without
        // ties.
        const QString sql = QStringLiteral("SELECT ID, AD, TUTAR, N, D, S, TS, I FROM T WHERE D IS NOT NULL ORDER BY ID");
        fb::Query hepsi(t, sql);
        hepsi.open();
        QVector<QVariantList> tek;
        fb::Query satir(t, sql);
        // This path hands over the rows one at a time and serves as the yardstick for the rows
        // that open collected.
        satir.forEach([&](const QVariantList &r, const fb::Columns &) { tek << r; });
        // Rows committed earlier with a date are selected too, typesRoundTrip leaves one, so the
        // count is at least 6000 and not exactly that.
        QVERIFY(tek.size() >= 6000);
        QCOMPARE(hepsi.rows(), tek);
        // what a row is completed with comes along, for every row
        QVector<QVariantList> tamam;
        // The callback appends twice the ID to its row. The loop below compares that with the row
        // at the same position in the other read, which shows that order and completion stay
        // together.
        fb::Query(t, sql).fetchAll(tamam, [](QVariantList &r) { r.append(r.at(0).toLongLong() * 2); });
        QCOMPARE(tamam.size(), tek.size());
        for (int k = 0; k < tamam.size(); ++k)
            QCOMPARE(tamam[k].last().toLongLong(), tek[k].at(0).toLongLong() * 2);
        // The rollback also matters to explicitIdAndGenerator: these rows have taken IDs around
        // 5000, which that test inserts itself.
        t.rollback();
    }

    void refusedTextsStoreNothing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("one too long") << QStringLiteral("ABCDEF");
        // The lira sign is missing from the code page, and the insert has to fail as a whole, not
        // store a replacement character.
        QTest::newRow("not in WIN1254") << QStringLiteral("a₺");
    }
    void refusedTextsStoreNothing()
    {
        QFETCH(QString, text);
        fb::Connection c;
        c.open({m_db});
        fb::Transaction t(c);
        fb::Query n(t, QStringLiteral("SELECT COUNT(*) AS K FROM T"));
        // The count is taken before the failing insert, as rows of earlier tests are already in
        // the table.
        const int before = n.open().value("K").toInt();
        fb::Query ins(t, QStringLiteral("INSERT INTO T (AD) VALUES (:AD)"));
        ins.bind("AD", text);
        bool failed = false;
        // The exception is caught by hand because its message is checked as well.
        try {
            ins.exec();
        } catch (const fb::Error &e) {
            failed = true;
            QVERIFY(!e.message().isEmpty());
        }
        QVERIFY(failed);
        // The retaining form undoes the work but keeps the transaction, so the counting statement
        // can be opened once more in it.
        t.rollbackRetaining();
        QCOMPARE(n.open().value("K").toInt(), before);
    }

    void retainingKeepsTransaction()
    {
        fb::Connection a, b;
        a.open({m_db});
        b.open({m_db});
        fb::Transaction ta(a), tb(b);
        fb::Query qa(ta, QStringLiteral("SELECT COUNT(*) AS K FROM T WHERE AD = 'RET'"));
        // This first read starts the transaction of a before b inserts anything. A snapshot taken
        // here would go on showing 0; the later 1 needs a transaction that sees what others
        // commit.
        QCOMPARE(qa.open().value("K").toInt(), 0);

        // The statement is executed, rolled back and executed again without being prepared anew by
        // the test. Since the first insert is undone, the final count is 1 and not 2.
        fb::Query ib(tb, QStringLiteral("INSERT INTO T (AD) VALUES ('RET')"));
        ib.exec();
        tb.rollbackRetaining();
        QVERIFY(tb.isActive());
        // Neither the insert nor its undoing may be visible to the other connection.
        QCOMPARE(qa.open().value("K").toInt(), 0);
        ib.exec();
        QCOMPARE(ib.rowsAffected(), 1);
        tb.commitRetaining();
        QVERIFY(tb.isActive());
        // the other connection's long-lived transaction sees the commit
        QCOMPARE(qa.open().value("K").toInt(), 1);
        ta.commitRetaining();
        QCOMPARE(qa.open().value("K").toInt(), 1);
    }

    void explicitIdAndGenerator()
    {
        fb::Connection c;
        c.open({m_db});
        fb::Transaction t(c);
        // An explicit ID passes the trigger untouched, so the generator has to be moved by hand
        // afterwards.
        fb::Query(t, QStringLiteral("INSERT INTO T (ID, AD) VALUES (5000, 'X')")).exec();
        fb::Query(t, QStringLiteral("SET GENERATOR GEN_T TO 5000")).exec();
        fb::Query ins(t, QStringLiteral("INSERT INTO T (AD) VALUES ('Y') RETURNING ID"));
        // With the generator at 5000 the trigger takes 5001, the next free ID.
        QCOMPARE(ins.exec().value("ID").toLongLong(), 5001);
        // The commit leaves ID 5000 in the table for uniqueViolationIsRecognised.
        t.commit();
    }

    void uniqueViolationIsRecognised()
    {
        fb::Connection c;
        c.open({m_db});
        fb::Transaction t(c);
        try {
            // Relies on the row with ID 5000 from the test before; run alone, this insert would
            // succeed.
            fb::Query(t, QStringLiteral("INSERT INTO T (ID) VALUES (5000)")).exec();
            QFAIL("duplicate key accepted");
        } catch (const fb::Error &e) {
            QVERIFY2(e.isUniqueViolation(), qPrintable(e.message()));
            // The two kinds must stay apart: a lock conflict can be tried again, whereas a
            // duplicate key would fail each time.
            QVERIFY(!e.isLockConflict());
        }
    }

    // A row deleted by another transaction while this one waited for it: the
    // engine says "cannot update erased record"; a document retries it like an
    // update conflict and then finds the row gone.
    void aRowErasedWhileWaitedForIsAConflict()
    {
        fb::Connection a, b;
        a.open({m_db});
        b.open({m_db});
        {
            // The row is committed in a scope of its own, so that both transactions below find it.
            fb::Transaction t(a);
            fb::Query(t, QStringLiteral("INSERT INTO T (ID, AD) VALUES (7000, 'x')")).exec();
            t.commit();
        }
        // Deletes the row but stays open, so the update from the other connection has to wait for
        // its outcome.
        fb::Transaction silen(a);
        fb::Query(silen, QStringLiteral("DELETE FROM T WHERE ID = 7000")).exec();
        fb::Transaction bekleyen(b);
        // The timeout belongs to the start of a transaction and is therefore set before it. It has
        // to outlast the 300 ms after which the delete is committed.
        bekleyen.setLockTimeout(20);
        bekleyen.start();
        // The main thread is blocked inside the update by then, so the commit has to come from a
        // second thread. Connection a is not used elsewhere until the join.
        std::thread onay([&] {
            QThread::msleep(300);
            silen.commit();
        });
        // The result is kept in variables and checked after the join. A failing check returns from
        // the function, and destroying a thread that is not joined would end the program.
        QString hata;
        bool cakisma = false;
        try {
            fb::Query(bekleyen, QStringLiteral("UPDATE T SET AD = 'y' WHERE ID = 7000")).exec();
        } catch (const fb::Error &e) {
            hata = e.message();
            cakisma = e.isLockConflict();
        }
        onay.join();
        bekleyen.rollback();
        QVERIFY2(!hata.isEmpty(), "the update of an erased row went through");
        QVERIFY2(cakisma, qPrintable(hata));
    }

    void twoProcessesShareOneFile()
    {
        fb::Connection c;
        c.open({m_db});
        fb::Transaction t(c);
        fb::Query(t, QStringLiteral("INSERT INTO T (AD) VALUES ('PROC')")).exec();
        // Without the commit the other process would not count the row.
        t.commit();
        // isql in a process of its own, on the same root, while we hold the file open
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        // The tool gets the plain path, so it opens the file through its own engine instead of
        // asking a server.
        p.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), m_db});
        p.waitForStarted();
        p.write("SELECT COUNT(*) FROM T WHERE AD = 'PROC'; INSERT INTO T (AD) VALUES ('ISQL'); COMMIT;\n");
        // The end of its input is what makes isql finish.
        p.closeWriteChannel();
        QVERIFY(p.waitForFinished(30000));
        const QString out = QString::fromUtf8(p.readAll());
        // The pattern leaves out the first letter to match both "Error" and "error"; standard
        // error is merged into the output for this.
        QVERIFY2(out.contains(QLatin1String("1")) && !out.contains(QLatin1String("rror")), qPrintable(out));
        fb::Transaction t2(c);
        fb::Query q(t2, QStringLiteral("SELECT COUNT(*) AS K FROM T WHERE AD = 'ISQL'"));
        // The insert made by the other process has to be visible through the connection that was
        // open all the while.
        QCOMPARE(q.open().value("K").toInt(), 1);
    }

    void embeddedAndServerSeeEachOther()
    {
        // The server works on the same Firebird root as the embedded engine. Being declared first,
        // it is destroyed after the connections that use it.
        kvtest::FbServer server(m_folder->firebirdRoot(), QStringLiteral("s3cret"));
        QVERIFY2(server.ok(), qPrintable(server.output()));
        fb::Connection local, remote;
        local.open({m_db});
        fb::ConnectParams rp;
        rp.database = server.remotePath(m_db);
        rp.password = QStringLiteral("s3cret");
        QVERIFY(fb::isRemotePath(rp.database));
        remote.open(rp);
        // Both transactions stay open for the whole exchange, so each side has to see the other's
        // commits from within a running transaction.
        fb::Transaction tl(local), tr(remote);
        fb::Query(tr, QStringLiteral("INSERT INTO T (AD) VALUES ('SRV')")).exec();
        tr.commitRetaining();
        fb::Query ql(tl, QStringLiteral("SELECT COUNT(*) AS K FROM T WHERE AD = 'SRV'"));
        QCOMPARE(ql.open().value("K").toInt(), 1);
        fb::Query(tl, QStringLiteral("INSERT INTO T (AD) VALUES ('EMB')")).exec();
        tl.commitRetaining();
        fb::Query qr(tr, QStringLiteral("SELECT COUNT(*) AS K FROM T WHERE AD = 'EMB'"));
        QCOMPARE(qr.open().value("K").toInt(), 1);
        // the protocol really is TCP on the remote one
        fb::Query proto(tr, QStringLiteral("SELECT MON$REMOTE_PROTOCOL AS P FROM MON$ATTACHMENTS "
                                           "WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION"));
        QVERIFY(proto.open().value("P").toString().startsWith(QLatin1String("TCP")));

        // Only the password differs, so a refusal cannot come from the path.
        fb::ConnectParams bad = rp;
        bad.password = QStringLiteral("wrong");
        fb::Connection refused;
        QVERIFY_THROWS_EXCEPTION(fb::Error, refused.open(bad));
        tr.commit();
        remote.close();
    }

    void linkDroppedByAServerRestart()
    {
        kvtest::FbServer server(m_folder->firebirdRoot(), QStringLiteral("s3cret"));
        QVERIFY2(server.ok(), qPrintable(server.output()));
        fb::ConnectParams rp;
        rp.database = server.remotePath(m_db);
        rp.password = QStringLiteral("s3cret");
        fb::Connection c;
        // Set before the opening, so it holds for the first link already.
        c.setAutoReconnect(true);
        c.open(rp);
        fb::Transaction t(c);
        // Builds a new query on each call, but in the same transaction object, which has to go on
        // working on the new link after a restart.
        auto count = [&](const char *ad) {
            fb::Query q(t, QStringLiteral("SELECT COUNT(*) AS K FROM T WHERE AD = '%1'").arg(QLatin1String(ad)));
            return q.open().value("K").toInt();
        };
        // Made before the first restart and executed after it, this statement has to be prepared
        // again on the new link by the layer.
        fb::Query insert(t, QStringLiteral("INSERT INTO T (AD) VALUES (:AD)"));
        QCOMPARE(count("RS"), 0);

        // a read after the restart runs on a new link, the same prepared statement too
        server.stop();
        // No write is pending at this point, so nothing is lost with the old link and the next
        // read can go on quietly.
        QVERIFY(server.start());
        QCOMPARE(count("RS"), 0);
        insert.bind(QStringLiteral("AD"), QStringLiteral("RS")).exec();
        t.commit();
        QCOMPARE(count("RS"), 1);
        t.commit();

        // while the server is down the error says the link is gone; when it is
        // back the next use goes on without a restart of the program
        server.stop();
        try {
            count("RS");
            QFAIL("a read of a stopped server succeeded");
        } catch (const fb::Error &e) {
            // The caller has to be able to tell a lost link from a faulty statement.
            QVERIFY2(e.isLinkLost(), qPrintable(e.message()));
        }
        QVERIFY(server.start());
        // The row committed before the stop is still there, and reading it needs no new call of
        // open.
        QCOMPARE(count("RS"), 1);

        // writes lost with the link are never written again on their own: the
        // next write fails, and the document that owns them writes them again whole
        insert.bind(QStringLiteral("AD"), QStringLiteral("YARIM")).exec();
        // The insert of YARIM is not committed, so it goes down with the server.
        server.stop();
        QVERIFY(server.start());
        QVERIFY_THROWS_EXCEPTION(fb::Error, insert.bind(QStringLiteral("AD"), QStringLiteral("SONRA")).exec());
        // Either outcome is accepted; the call is there to let the transaction object start
        // afresh.
        try {
            t.rollback(); // of a transaction the server has dropped already
        } catch (const fb::Error &) {
        }
        // The sum covers both rows: the one lost with the link and the one whose insert was
        // refused.
        QCOMPARE(count("YARIM") + count("SONRA"), 0);
        t.commit();

        // without auto-reconnect a dropped link stays dropped
        fb::Connection d;
        d.open(rp);
        fb::Transaction u(d);
        // The read makes sure that link and transaction are in use before the server goes away.
        fb::Query(u, QStringLiteral("SELECT 1 FROM RDB$DATABASE")).open();
        server.stop();
        QVERIFY(server.start());
        QVERIFY_THROWS_EXCEPTION(fb::Error, fb::Query(u, QStringLiteral("SELECT 1 FROM RDB$DATABASE")).open());
        c.close();
    }

    void serverServesOnlyItsData()
    {
        // a copy of the database outside DATALAR, the way another company's
        // file or any file of the machine would lie there
        const QString outside = m_folder->path() + QStringLiteral("DISARI.FDB");
        // QFile::copy does not overwrite, so a file left from an earlier run would make it fail.
        QFile::remove(outside);
        QVERIFY(QFile::copy(m_db, outside));
        kvtest::FbServer server(m_folder->firebirdRoot(), QStringLiteral("s3cret"));
        QVERIFY2(server.ok(), qPrintable(server.output()));
        // True only if the opening fails and the message contains the expected words. A successful
        // opening and an error of another kind both count as false, so a wrong password or path
        // cannot pass for the refusal.
        auto refused = [&](const QString &database, const char *why) {
            fb::ConnectParams p;
            p.database = database;
            p.password = QStringLiteral("s3cret");
            try {
                fb::Connection c;
                c.open(p);
            } catch (const fb::Error &e) {
                return e.message().contains(QLatin1String(why));
            }
            return false;
        };
        QVERIFY(refused(server.remotePath(outside), "not allowed"));
        QVERIFY(refused(outside, "not allowed")); // the programs' engine holds to the same rule
        // This file lies in the root itself and is refused with a different message than the
        // databases outside the folder.
        QVERIFY(refused(server.remotePath(m_folder->firebirdRoot() + QStringLiteral("/security3.fdb")),
                        "remote access"));
        const QString created = m_folder->path() + QStringLiteral("YENI.FDB");
        QVERIFY_THROWS_EXCEPTION(fb::Error, fb::createDatabase(server.remotePath(created), QStringLiteral("SYSDBA"),
                                                               QStringLiteral("s3cret")));
        // The refusal has to come before anything is written to the disk.
        QVERIFY(!QFile::exists(created));
        // what is inside DATALAR is served
        fb::ConnectParams in;
        in.database = server.remotePath(m_db);
        in.password = QStringLiteral("s3cret");
        fb::Connection c;
        c.open(in);
        c.close();
        // started by root, the server itself does not run as root
        if (::geteuid() == 0) {
            QFile pid(m_folder->firebirdRoot() + QStringLiteral("/fbserver.pid"));
            QVERIFY(pid.open(QIODevice::ReadOnly));
            QFile status(QStringLiteral("/proc/%1/status").arg(QString::fromLatin1(pid.readAll().trimmed())));
            QVERIFY(status.open(QIODevice::ReadOnly));
            // Takes the first number after "Uid:", the real user: a line with 105 four times,
            // separated by tabs, gives "105".
            const QString uid = QString::fromLatin1(status.readAll()).section(QStringLiteral("Uid:"), 1, 1)
                                    .section(QLatin1Char('\n'), 0, 0).simplified().section(QLatin1Char(' '), 0, 0);
            // An empty result fails too, so a status text without that line is not taken for
            // success.
            QVERIFY2(!uid.isEmpty() && uid != QLatin1String("0"), qPrintable(uid));
        }
        QFile::remove(outside);
    }

    void serverSettingsChecked_data()
    {
        QTest::addColumn<QString>("bind");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("mentions");
        // The file would appear if a setting were executed as a command. The test function builds
        // the same path and checks that it does not exist.
        const QString marker = m_folder->path() + QStringLiteral("KOMUT_CALISTI");
        // The backslash and the n stay two characters in the ini file; they are not a line break
        // there.
        QTest::newRow("a command in the address") << "x\\ntouch " + marker + "|e;#" << "" << "IPv4";
        QTest::newRow("a command after the address") << "127.0.0.1; touch " + marker << "" << "IPv4";
        // The shape is right but 400 exceeds the 255 that one part of an address can have.
        QTest::newRow("no address") << "1.2.3.400" << "" << "IPv4";
        QTest::newRow("a command in the port") << "" << "3050|e touch " + marker << "port";
        // Port numbers end at 65535.
        QTest::newRow("no port") << "" << "70000" << "port";
        // This address is well-formed; the start is refused because of the password, so the
        // message has to name that section instead.
        QTest::newRow("the network with the default password") << "0.0.0.0" << "" << "[VeriTabani]";
    }
    void serverSettingsChecked()
    {
        QFETCH(QString, bind);
        QFETCH(QString, port);
        QFETCH(QString, mentions);
        const QString ini = m_folder->path() + QStringLiteral("KV_Ayarlar.ini");
        const QString marker = m_folder->path() + QStringLiteral("KOMUT_CALISTI");
        // Runs on a failed check as well, so the settings do not stay behind for the tests that
        // follow.
        const auto cleanup = qScopeGuard([&] { QFile::remove(ini); QFile::remove(marker); });
        {
            QFile f(ini);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("[Sunucu]\n");
            // An empty column leaves the key out of the file, which is different from writing it
            // with an empty value.
            if (!bind.isEmpty())
                f.write("FbServerBind=" + bind.toUtf8() + "\n");
            if (!port.isEmpty())
                f.write("FbServerPort=" + port.toUtf8() + "\n");
        }
        QFile confFile(m_folder->firebirdRoot() + QStringLiteral("/firebird.conf"));
        QVERIFY(confFile.open(QIODevice::ReadOnly));
        // Kept to compare at the end: a refused start must leave the configuration as it was, byte
        // for byte.
        const QByteArray conf = confFile.readAll();
        confFile.close();
        // Runs the script with the given command and returns its exit code and its merged output.
        auto script = [&](const QString &cmd) {
            QProcess p;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            // A password from the surroundings would change the outcome of the last row. Only the
            // copy for the child is altered, not the environment of this process.
            env.remove(QStringLiteral("KV_DB_PASSWORD"));
            env.remove(QStringLiteral("FIREBIRD_LOCK"));
            p.setProcessEnvironment(env);
            p.setProcessChannelMode(QProcess::MergedChannels);
            p.start(kvtest::sourceDir() + QStringLiteral("/scripts/fbserver"),
                    {cmd, QStringLiteral("--root"), m_folder->firebirdRoot()});
            p.waitForFinished(60000);
            return qMakePair(p.exitCode(), QString::fromUtf8(p.readAll()));
        };
        const auto started = script(QStringLiteral("start"));
        // Stopping comes before the checks, so a server that did start would not be left running
        // when one of them fails.
        script(QStringLiteral("stop"));
        // Exit code 2 is expected for each row; the message then tells which setting was refused.
        QCOMPARE(started.first, 2);
        QVERIFY2(started.second.contains(mentions), qPrintable(started.second));
        QVERIFY(!QFile::exists(marker));
        QVERIFY(confFile.open(QIODevice::ReadOnly));
        QCOMPARE(confFile.readAll(), conf);
    }

    void backupAndRestore()
    {
        const QString fbk = m_folder->path() + QStringLiteral("layer.fbk");
        QStringList lines;
        fb::Services svc(QString(), QStringLiteral("SYSDBA"), QString());
        // The callback collects the progress lines, which have to be passed on and not swallowed.
        svc.backup(m_db, fbk, [&](const QString &l) { lines << l; });
        QVERIFY(QFile::exists(fbk));
        QVERIFY(!lines.isEmpty());
        const QString restored = m_folder->datalar() + QStringLiteral("RESTORED.FDB");
        svc.restore(fbk, restored, true);
        // Original and restored copy are open side by side, so both are counted in the same state.
        fb::Connection a, b;
        a.open({m_db});
        b.open({restored});
        fb::Transaction ta(a), tb(b);
        // The count notices missing rows, and the sum of the IDs notices rows that were exchanged
        // for others.
        const QString sql = QStringLiteral("SELECT COUNT(*) AS K, SUM(ID) AS S FROM T");
        fb::Query qa(ta, sql), qb(tb, sql);
        qa.open();
        qb.open();
        QCOMPARE(qb.value("K"), qa.value("K"));
        QCOMPARE(qb.value("S"), qa.value("S"));
    }
};

KV_TEST_GUILESS_MAIN(TestFb)
#include "tst_fb.moc"
