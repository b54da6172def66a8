// One money rule on every path a figure takes: the money type itself, the
// grid's cells, the report's functions and formats, the amount fields' text,
// the state word, the running balance, and the SQL fragments as the engine
// runs them. Each value is stored as a double; what is shown of it must be
// the same wherever it shows.

#include "SignedIn.h"
#include "TestMain.h"

#include "data/KodDegerleri.h"
#include "data/uDmDac.h"
#include "platform/DisplayFormat.h"
#include "platform/Money.h"
#include "platform/RowModel.h"
#include "platform/Turkce.h"
#include "platform/grid/Grid.h"
#include "platform/report/Report.h"

#include <QtTest>

using namespace kv;

class TestMoney : public QObject
{
    Q_OBJECT
    std::unique_ptr<kvtest::SignedIn> m_db;

private slots:
    void initTestCase() { m_db = std::make_unique<kvtest::SignedIn>(); }
    void cleanupTestCase() { m_db.reset(); }

    void oneRuleOnEveryPath_data()
    {
        QTest::addColumn<QVector<double>>("borc");   // the client's movements: debits
        QTest::addColumn<QVector<double>>("alacak"); // and credits
        QTest::addColumn<QString>("kesik");          // the balance, truncated
        QTest::addColumn<QString>("yuvarlak");       // the amount as shown, rounded
        QTest::addColumn<QString>("durum");          // the state word of the balance
        QTest::newRow("1.005") << QVector<double>{1.005} << QVector<double>{} << "1,00" << "1,01" << "Borç";
        QTest::newRow("0.285") << QVector<double>{0.285} << QVector<double>{} << "0,28" << "0,29" << "Borç";
        QTest::newRow("100 - 87.65") << QVector<double>{100} << QVector<double>{87.65} << "12,35" << "12,35"
                                     << "Borç";
        QTest::newRow("-0.004") << QVector<double>{} << QVector<double>{0.004} << "0,00" << "0,00" << QString();
    }
    void oneRuleOnEveryPath()
    {
        QFETCH(QVector<double>, borc);
        QFETCH(QVector<double>, alacak);
        QFETCH(QString, kesik);
        QFETCH(QString, yuvarlak);
        QFETCH(QString, durum);
        double v = 0;
        for (double b : borc)
            v += b;
        for (double a : alacak)
            v -= a;
        const auto sayi = [](const QString &t) { return parseAmount(t); };

        // the type
        QCOMPARE(Money::truncated(v).text(), kesik);
        QCOMPARE(Money::rounded(v).text(), yuvarlak);
        QCOMPARE(truncTo(v, 2), sayi(kesik));
        QCOMPARE(roundTo(v, 2), sayi(yuvarlak));

        // the amount fields and prints, the grid's cells and footer
        QCOMPARE(formatAmount(v), yuvarlak);
        QCOMPARE(formatNumber(v, QStringLiteral(",0.00;-,0.00")), yuvarlak);
        QCOMPARE(formatAmountColumn(v), sayi(yuvarlak) == 0 ? QString() : yuvarlak + QLatin1Char(' '));
        RowModel m({"ID", "TUTAR"});
        m.appendRow({1, v});
        Grid g;
        g.setColumns({GridColumn::number("TUTAR", "Tutar", ",0.00;-,0.00")});
        g.setModel(&m);
        QCOMPARE(g.displayText(0, "TUTAR"), yuvarlak);

        // the report's format and functions
        report::Report r;
        QVERIFY(r.loadFromData(QStringLiteral(
                    "<report name=\"t\"><page paper=\"A4\"/><band type=\"MasterData\" name=\"D\" dataset=\"dbX\""
                    " height=\"10\"><text name=\"T\" width=\"180\" height=\"6\">"
                    "[FormatFloat(',0.00', dbX.&quot;TUTAR&quot;)]|[FormatFloat(',0.00', Round(dbX.&quot;TUTAR&quot;, 2))]"
                    "|[FormatFloat(',0.00', Trunc(dbX.&quot;TUTAR&quot;, 2))]</text></band></report>")
                                  .toUtf8())
                    .ok);
        r.setDataset(QStringLiteral("dbX"), &m);
        QVERIFY(r.prepare().ok);
        QCOMPARE(r.pages()[0].items[0].text, yuvarlak + u'|' + yuvarlak + u'|' + kesik);

        // the state word and the running balance
        QCOMPARE(bakiyeDurum(v, BakiyeTuru::Cari), durum);
        QCOMPARE(durumAlani(v, BakiyeTuru::Cari), durum);
        QCOMPARE(onceKiBakiye({v, 0}, {0, 0}, false).at(1), sayi(kesik));

        // the SQL fragments, and the client's per-currency totals as the data module reads them
        m_db->execute(QStringLiteral("DELETE FROM TBLCARIHAR"));
        for (double b : borc)
            m_db->execute(QStringLiteral("INSERT INTO TBLCARIHAR (CARIID, DOVIZ, BORC) VALUES (7, 'TL', %1)").arg(b, 0, 'g', 17));
        for (double a : alacak)
            m_db->execute(QStringLiteral("INSERT INTO TBLCARIHAR (CARIID, DOVIZ, ALACAK) VALUES (7, 'TL', %1)").arg(a, 0, 'g', 17));
        const QString kesikSql = truncSql(QStringLiteral("CAST(%1 AS DOUBLE PRECISION)").arg(v, 0, 'g', 17));
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT %1 FROM RDB$DATABASE").arg(kesikSql)).toDouble(), sayi(kesik));
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT %1 FROM RDB$DATABASE")
                                  .arg(bakiyeDurumSql(kesikSql, BakiyeTuru::Cari)))
                     .toString(),
                 durum);
        DataQuery &bab = frmDmDac->QryCariBAB;
        bab.resetSql();
        bab.clearBindings();
        bab.bind(QStringLiteral("CID"), 7);
        bab.open();
        QCOMPARE(bab.rowCount(), 1);
        QCOMPARE(bab.value(0, QStringLiteral("BAKIYE")).toDouble(), sayi(kesik));
        QCOMPARE(bab.value(0, QStringLiteral("DURUM")).toString(), durum);
        bab.close();
    }
};

KV_TEST_MAIN(TestMoney)
#include "tst_money.moc"
