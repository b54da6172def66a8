// The report engine: layouts over in-memory models, checked through the pages it
// prepares and through the text of the PDF it writes.

#include "platform/Messages.h"
#include "platform/report/Designer.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Report.h"

#include <QApplication>
#include <QBuffer>
#include <QMouseEvent>
#include <QProcess>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>

using namespace kv::report;

namespace {

/// A table model as our query models look: field names in the header's UserRole.
std::unique_ptr<QStandardItemModel> makeModel(const QStringList &fields, const QList<QVariantList> &rows)
{
    // Qt takes int counts where QList sizes are wider, hence the casts. The caller owns the model,
    // and reports get the bare pointer, so the model has to outlive the report that uses it.
    auto m = std::make_unique<QStandardItemModel>(int(rows.size()), int(fields.size()));
    for (int c = 0; c < fields.size(); ++c) {
        m->setHeaderData(c, Qt::Horizontal, fields[c], Qt::UserRole);
        // The caption differs from the field name on purpose: code that looked fields up by the
        // visible header would find "Caption 0" and fail.
        m->setHeaderData(c, Qt::Horizontal, QStringLiteral("Caption %1").arg(c), Qt::DisplayRole);
    }
    // value(c) gives an invalid QVariant when a row is shorter than the field list, so a short row
    // ends in null cells instead of an out-of-range access.
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < fields.size(); ++c)
            m->setData(m->index(r, c), rows[r].value(c), Qt::EditRole);
    return m;
}

// Wraps bands in a complete layout on A4 unless another page element is given. The report name
// "test" matters: preview() expects it back as the suggested file name "test.pdf".
QByteArray xmlOf(const QString &body, const QString &page = QStringLiteral("<page paper=\"A4\"/>"))
{
    // The two-argument arg() fills both places in one pass, so a "%1" inside the page or body text
    // is not taken for a placeholder.
    return QStringLiteral("<report name=\"test\">%1%2</report>").arg(page, body).toUtf8();
}

/// The PDF's text, one entry per page.
QStringList pdfPages(const QString &path)
{
    // Needs the pdftotext tool on the search path. If it can't start, fails or takes over 30
    // seconds, the result is an empty list, so the callers' page count checks fail instead of
    // passing unnoticed.
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    // pdftotext ends a page with a form feed, so the split leaves one blank entry after the last
    // page: "a\fb\f" gives "a", "b" and "". Just that one entry is dropped, so a blank last page
    // in the document still counts.
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// Texts in the order the engine placed them. Items with empty text are skipped, so a zero hidden
// by hideZeros leaves no entry and the expected lists have no gap for it.
QStringList itemTexts(const PreparedPage &p)
{
    QStringList out;
    for (const PageItem &i : p.items)
        if (i.kind == PageItem::Text && !i.text.isEmpty())
            out << i.text;
    return out;
}

// Stands in for a number-to-words converter. It prints 1234.5 with a decimal point, which can't be
// confused with the engine's own fallback "1.234,50".
QString wordsForTest(double v)
{
    return QStringLiteral("yazıyla %1").arg(v);
}

} // namespace

// Qt Test runs the private slots in the order declared. A slot ending in _data is not a test
// itself: it fills the table whose rows the slot of the same name then runs through, once per row.
class TestReport : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void masterDetail_data();
    void masterDetail();
    void pageBreaks();
    void groups();
    void keepTogether_data();
    void keepTogether();
    void crossTabAndPicture();
    void expressions_data();
    void expressions();
    void brokenLayouts_data();
    void brokenLayouts();
    void preview();
    void designerMovesAndSaves();

private:
    // Shared by the tests that write files and deleted along with the test object. Names are
    // reused between data rows, so a later row overwrites the file of an earlier one.
    QTemporaryDir m_dir;
};

void TestReport::initTestCase()
{
    // A failure here stops the whole run, which spares the later tests from failing on paths that
    // don't exist.
    QVERIFY(m_dir.isValid());
}

void TestReport::masterDetail_data()
{
    // Both rows must give identical pages. They differ in who picks the detail rows: the engine by
    // comparing keys, or the caller by refilling the model.
    QTest::addColumn<bool>("refillByHook");
    QTest::newRow("key fields") << false;
    QTest::newRow("refilled per master row") << true;
}

void TestReport::masterDetail()
{
    QFETCH(bool, refillByHook);
    auto master = makeModel({"ID", "UNVANSIRKET"}, {{1, "ÖRNEK LTD"}, {2, "ÇİFTÇİ AŞ"}});
    // The rows of the two masters alternate, so matching by key has to pick rows 0 and 2 for ID 1.
    // Taking a consecutive block would print the wrong ones.
    const QList<QVariantList> all{{1, "Muhasebe Ücreti", 100.0}, {2, "Beyanname", 40.0},
                                  {1, "Defter Tasdik", 250.5}, {2, "Danışmanlık", 60.0}};
    // With the hook the detail model starts out empty, so whatever detail lines appear must come
    // from the refill.
    auto detail = makeModel({"CARIID", "ISLEMADI", "BORC"}, refillByHook ? QList<QVariantList>() : all);

    // Without masterFields and detailFields the engine has no key to filter by and prints what the
    // detail model holds at that moment.
    const QString relation = refillByHook
        ? QString() : QStringLiteral(" masterFields=\"ID\" detailFields=\"CARIID\"");
    // The angle brackets around the summed field are written as &lt; and &gt; because the
    // expression sits in XML text. The second argument of SUM names the band whose rows are added
    // up, here D.
    const QByteArray xml = xmlOf(QStringLiteral(
        "<dataset name=\"dbCariListeMaster\"/><dataset name=\"dbCariListeDetay\"/>"
        "<band type=\"PageHeader\" name=\"PH\" height=\"10\"><text name=\"T1\" width=\"100\" height=\"6\">CARİ EKSTRE</text></band>"
        "<band type=\"MasterData\" name=\"M\" dataset=\"dbCariListeMaster\" height=\"8\" startNewPage=\"true\">"
        "  <text name=\"Unvan\" width=\"120\" height=\"6\">Ünvan: [dbCariListeMaster.\"UNVANSIRKET\"]</text></band>"
        "<band type=\"DetailData\" name=\"D\" dataset=\"dbCariListeDetay\" master=\"M\"%1 height=\"6\">"
        "  <text name=\"Ad\" width=\"80\" height=\"5\">[Line]. [dbCariListeDetay.\"ISLEMADI\"]</text>"
        "  <text name=\"Borc\" left=\"90\" width=\"40\" height=\"5\" align=\"right\" format=\",0.00\">[dbCariListeDetay.\"BORC\"]</text></band>"
        "<band type=\"DataFooter\" name=\"DF\" for=\"D\" height=\"6\">"
        "  <text name=\"Top\" width=\"130\" height=\"5\">TOPLAM BORÇ [FormatFloat(',0.00', SUM(&lt;dbCariListeDetay.\"BORC\">, D))]</text></band>"
        "<band type=\"PageFooter\" name=\"PF\" height=\"6\"><text name=\"No\" width=\"60\" height=\"5\">Sayfa [Page] / [TotalPages]</text></band>")
                                     .arg(relation));
    Report r;
    QVERIFY2(r.loadFromData(xml).ok, "layout");
    r.setDataset(QStringLiteral("dbCariListeMaster"), master.get());
    r.setDataset(QStringLiteral("dbCariListeDetay"), detail.get());
    QStringList hookCalls;
    if (refillByHook) {
        // Receives the dataset name and the zero-based master row. The lambda holds references to
        // local models and lists, and the report keeps it for the second export below, so those
        // locals must live as long as the report is used.
        r.setMasterRowHook([&](const QString &ds, int row) {
            hookCalls << QStringLiteral("%1:%2").arg(ds).arg(row);
            const qlonglong id = master->data(master->index(row, 0), Qt::EditRole).toLongLong();
            // Removes the rows but keeps the header, and with it the field names in UserRole.
            // clear() would drop those too, and the layout's fields could no longer be found.
            detail->setRowCount(0);
            for (const QVariantList &d : all)
                if (d[0].toLongLong() == id) {
                    // appendRow() takes ownership of the items, so they are created with new and
                    // not deleted here.
                    QList<QStandardItem *> items;
                    for (const QVariant &v : d) {
                        auto *it = new QStandardItem;
                        it->setData(v, Qt::EditRole);
                        items << it;
                    }
                    detail->appendRow(items);
                }
        });
    }
    const QString pdf = m_dir.filePath(QStringLiteral("md.pdf"));
    const Result res = r.exportPdf(pdf);
    QVERIFY2(res.ok, qPrintable(res.message));
    // Exactly one call per master row, in order, although the footer prints the total page count,
    // which is known only once the pages are laid out. Compared before the second export, which
    // would add further calls.
    if (refillByHook)
        QCOMPARE(hookCalls, QStringList({"dbCariListeMaster:0", "dbCariListeMaster:1"}));

    const QStringList pages = pdfPages(pdf);
    // Two masters with startNewPage give two pages, so the first master must not push out an empty
    // page ahead of itself.
    QCOMPARE(pages.size(), 2);
    const QString &p1 = pages[0], &p2 = pages[1];
    QVERIFY(p1.contains(u"CARİ EKSTRE") && p2.contains(u"CARİ EKSTRE"));
    QVERIFY(p1.contains(u"Sayfa 1 / 2") && p2.contains(u"Sayfa 2 / 2"));
    QVERIFY(p1.contains(u"Ünvan: ÖRNEK LTD"));
    // [Line] counts within the current master: the second row for ID 1 is the third in the source
    // list but prints as 2.
    QVERIFY(p1.contains(u"1. Muhasebe Ücreti") && p1.contains(u"2. Defter Tasdik"));
    QVERIFY(p1.contains(u"250,50"));
    // 100 + 250,5 = 350,50 for the first master and 40 + 60 = 100,00 for the second. A sum that
    // didn't restart between masters would show 450,50 on page two.
    QVERIFY(p1.contains(u"TOPLAM BORÇ 350,50"));
    QVERIFY(!p1.contains(u"Beyanname"));
    QVERIFY(p2.contains(u"Ünvan: ÇİFTÇİ AŞ"));
    QVERIFY(p2.contains(u"1. Beyanname") && p2.contains(u"2. Danışmanlık"));
    QVERIFY(p2.contains(u"TOPLAM BORÇ 100,00"));
    QVERIFY(!p2.contains(u"Muhasebe"));

    // The next export reads the models again (a bulk send reuses one report).
    master->setData(master->index(0, 1), QStringLiteral("YENİ ÜNVAN"));
    // No setDataset() or load in between: the report still holds the model pointers and has to lay
    // out the pages afresh instead of writing the ones from the first export.
    QVERIFY(r.exportPdf(pdf).ok);
    QVERIFY(pdfPages(pdf).value(0).contains(u"Ünvan: YENİ ÜNVAN"));
}

void TestReport::pageBreaks()
{
    // Numbers are padded to three digits so the search below is exact. Without padding, "Satır 1"
    // would also be found inside "Satır 10".
    QList<QVariantList> rows;
    for (int i = 1; i <= 150; ++i)
        rows << QVariantList{QStringLiteral("Satır %1").arg(i, 3, 10, QChar(u'0')), double(i)};
    auto model = makeModel({"AD", "TUTAR"}, rows);
    // The page total is needed twice in different ways: as printed text and as an operand in IIF.
    // The second case means the condition must be evaluated with the final total, not just have a
    // number filled in afterwards.
    const QByteArray xml = xmlOf(QStringLiteral(
        "<band type=\"ReportTitle\" name=\"RT\" height=\"10\"><text name=\"Baslik\" width=\"100\" height=\"8\">RAPOR BAŞI</text></band>"
        "<band type=\"PageHeader\" name=\"PH\" height=\"8\"><text name=\"SB\" width=\"100\" height=\"6\">SAYFA BAŞLIĞI</text></band>"
        "<band type=\"DataHeader\" name=\"DH\" for=\"D\" height=\"6\" reprintOnNewPage=\"true\"><text name=\"K\" width=\"60\" height=\"5\">KOLON ADLARI</text></band>"
        "<band type=\"MasterData\" name=\"D\" dataset=\"dbListe\" height=\"6\">"
        "  <text name=\"A\" width=\"60\" height=\"5\">[dbListe.\"AD\"]</text>"
        "  <text name=\"T\" left=\"70\" width=\"40\" height=\"5\" format=\",0.00\">[dbListe.\"TUTAR\"]</text></band>"
        "<band type=\"Summary\" name=\"S\" height=\"8\"><text name=\"GT\" width=\"120\" height=\"6\">GENEL TOPLAM [FormatFloat(',0.00', SUM(dbListe.\"TUTAR\", D))] ([COUNT(D)] satır)</text></band>"
        "<band type=\"PageFooter\" name=\"PF\" height=\"8\">"
        "  <text name=\"Sayfa\" width=\"60\" height=\"6\">Sayfa [Page] / [TotalPages]</text>"
        "  <text name=\"Son\" left=\"70\" width=\"60\" height=\"6\">[IIF(Page = TotalPages, 'SON SAYFA', '')]</text></band>"));
    Report r;
    QVERIFY(r.loadFromData(xml).ok);
    r.setDataset(QStringLiteral("dbListe"), model.get());
    const QString pdf = m_dir.filePath(QStringLiteral("long.pdf"));
    const Result res = r.exportPdf(pdf);
    QVERIFY2(res.ok, qPrintable(res.message));
    const QStringList pages = pdfPages(pdf);
    // 150 rows of 6 mm take 900 mm, more than three A4 sheets of 297 mm, before any headers are
    // counted.
    QVERIFY2(pages.size() >= 3, qPrintable(QString::number(pages.size())));
    // The prepared pages stay available after the export and must match the PDF one for one.
    QCOMPARE(pages.size(), r.pageCount());
    const int n = int(pages.size());
    // Carries on across pages. If row 060 were missing, the loop would stop at 60 and never move
    // again, so the final comparison with 151 catches a gap anywhere.
    int next = 1;
    for (int i = 0; i < n; ++i) {
        const QString &p = pages[i];
        QVERIFY2(p.contains(u"SAYFA BAŞLIĞI"), qPrintable(QString::number(i)));
        QVERIFY(p.contains(u"KOLON ADLARI"));
        QVERIFY(p.contains(QStringLiteral("Sayfa %1 / %2").arg(i + 1).arg(n)));
        QCOMPARE(p.contains(u"RAPOR BAŞI"), i == 0);
        QCOMPARE(p.contains(u"GENEL TOPLAM"), i == n - 1);
        QCOMPARE(p.contains(u"SON SAYFA"), i == n - 1);
        // Every row once, in order, none lost at a break.
        while (next <= 150 && p.contains(QStringLiteral("Satır %1").arg(next, 3, 10, QChar(u'0'))))
            ++next;
    }
    QCOMPARE(next, 151);
    // 150 * 151 / 2 = 11325. The total shows that the sum covers the whole report and is not
    // restarted at page breaks.
    QVERIFY(pages.last().contains(u"GENEL TOPLAM 11.325,00 (150 satır)"));
    // The page header follows the report title on page 1 and leads every other page.
    QVERIFY(pages[0].indexOf(u"RAPOR BAŞI") < pages[0].indexOf(u"SAYFA BAŞLIĞI"));
}

void TestReport::groups()
{
    // Rows with the same DOVIZ stand next to each other, since the group changes when the
    // condition's value changes from one row to the next. The TL group includes a zero to test
    // hideZeros inside a group.
    auto model = makeModel({"DOVIZ", "BORC"}, {{"DOLAR", 5.0}, {"DOLAR", 7.0}, {"TL", 100.0}, {"TL", 0.0}, {"TL", 50.0}});
    const QByteArray xml = xmlOf(QStringLiteral(
        "<band type=\"GroupHeader\" name=\"GH\" for=\"D\" height=\"6\" condition=\"dbX.&quot;DOVIZ&quot;\">"
        "  <text name=\"H\" width=\"60\" height=\"5\">HESAP [dbX.\"DOVIZ\"]</text></band>"
        "<band type=\"MasterData\" name=\"D\" dataset=\"dbX\" height=\"6\">"
        "  <text name=\"B\" width=\"60\" height=\"5\" hideZeros=\"true\" format=\",0.00\">[dbX.\"BORC\"]</text>"
        "  <text name=\"S\" left=\"60\" width=\"60\" height=\"5\">[CASE(dbX.\"DOVIZ\", 'TL', '₺', 'DOLAR', '$', '')]</text></band>"
        "<band type=\"GroupFooter\" name=\"GF\" for=\"GH\" height=\"6\">"
        "  <text name=\"F\" width=\"80\" height=\"5\">[dbX.\"DOVIZ\"] TOPLAM [SUM(dbX.\"BORC\")]</text></band>"));
    Report r;
    QVERIFY(r.loadFromData(xml).ok);
    r.setDataset(QStringLiteral("dbX"), model.get());
    const Result res = r.prepare();
    QVERIFY2(res.ok, qPrintable(res.message));
    // The footer names the group that just ended, although the change is noticed only at the next
    // row: "DOLAR TOPLAM 12" comes before "HESAP TL". TL has three "₺" but two amounts, because
    // the zero is hidden while its neighbour still prints. SUM without a format gives "12", not
    // "12,00".
    QCOMPARE(itemTexts(r.pages()[0]),
             QStringList({"HESAP DOLAR", "5,00", "$", "7,00", "$", "DOLAR TOPLAM 12", "HESAP TL", "100,00", "₺",
                          "₺", "50,00", "₺", "TL TOPLAM 150"}));
}

void TestReport::keepTogether_data()
{
    QTest::addColumn<bool>("keep");
    QTest::newRow("kept together") << true;
    QTest::newRow("free") << false;
}

void TestReport::keepTogether()
{
    // One master of 7 mm plus four details of 6 mm make a block of 31 mm. Thirty such blocks need
    // 930 mm, so page breaks are certain and fall inside a block unless the engine prevents it.
    QFETCH(bool, keep);
    QList<QVariantList> masters, details;
    for (int m = 1; m <= 30; ++m) {
        masters << QVariantList{m};
        for (int d = 1; d <= 4; ++d)
            details << QVariantList{m, QStringLiteral("M%1/D%2").arg(m).arg(d)};
    }
    auto mm = makeModel({"ID"}, masters);
    auto dm = makeModel({"MID", "AD"}, details);
    Report r;
    QVERIFY(r.loadFromData(xmlOf(QStringLiteral(
        "<band type=\"MasterData\" name=\"M\" dataset=\"dbM\" height=\"7\" keepTogether=\"%1\">"
        "<text name=\"T\" width=\"50\" height=\"6\">M[dbM.\"ID\"]</text></band>"
        "<band type=\"DetailData\" name=\"D\" dataset=\"dbD\" master=\"M\" masterFields=\"ID\" detailFields=\"MID\" height=\"6\">"
        "<text name=\"A\" width=\"50\" height=\"5\">[dbD.\"AD\"]</text></band>")
                                         .arg(keep ? "true" : "false"))).ok);
    r.setDataset(QStringLiteral("dbM"), mm.get());
    r.setDataset(QStringLiteral("dbD"), dm.get());
    QVERIFY(r.prepare().ok);
    // Maps a printed text to its page index. The texts are unique ("M3", "M3/D1"), so no entry
    // overwrites another.
    QHash<QString, int> pageOf;
    int seen = 0;
    for (int p = 0; p < r.pageCount(); ++p)
        for (const QString &t : itemTexts(r.pages()[size_t(p)])) {
            pageOf.insert(t, p);
            ++seen;
        }
    // 30 masters with 4 details each give 150 texts. This has to hold before the comparison below,
    // because value() returns 0 for a missing text and would pass it off as being on the first
    // page.
    QCOMPARE(seen, 30 * 5);
    int split = 0;
    for (int m = 1; m <= 30; ++m)
        for (int d = 1; d <= 4; ++d)
            if (pageOf.value(QStringLiteral("M%1/D%2").arg(m).arg(d)) != pageOf.value(QStringLiteral("M%1").arg(m)))
                ++split;
    // Works in both directions: with keep there must be no detail away from its master, and
    // without it there must be at least one. The second case proves that the layout really does
    // reach a break inside a block.
    QCOMPARE(split == 0, keep);
}

void TestReport::crossTabAndPicture()
{
    // Zeynep comes first and twice, so the test shows both that the row headings are sorted and
    // that repeated row and column pairs are added up.
    auto model = makeModel({"UNVANSIRKET", "ISLEMADI", "TOPBORC"},
                           {{"Zeynep", "KDV", 10.0}, {"Ahmet", "KDV", 5.0}, {"Ahmet", "Muhtasar", 2.5},
                            {"Zeynep", "KDV", 1.0}});
    // Twice as wide as high, while the frame below is square, so stretching the picture would show
    // up in its rectangle.
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    logo.save(&buf, "PNG");
    // The cell holds the encoded PNG bytes, as a database blob field would, and the engine has to
    // decode them.
    auto company = makeModel({"AMPLEM"}, {{png}});
    const QByteArray xml = xmlOf(QStringLiteral(
        "<band type=\"ReportTitle\" name=\"RT\" height=\"20\">"
        "  <picture name=\"AMPLEM\" left=\"150\" width=\"30\" height=\"30\" dataset=\"dbSirAdresBil\" field=\"AMPLEM\"/>"
        "  <crosstab name=\"CT\" top=\"2\" width=\"150\" height=\"15\" dataset=\"dbAylik\" rowField=\"UNVANSIRKET\""
        "   columnField=\"ISLEMADI\" cells=\"TOPBORC\" corner=\"ÜNVAN / ŞİRKET\" hideZeros=\"true\"/></band>"));
    Report r;
    QVERIFY(r.loadFromData(xml).ok);
    r.setDataset(QStringLiteral("dbAylik"), model.get());
    r.setDataset(QStringLiteral("dbSirAdresBil"), company.get());
    const Result res = r.prepare();
    QVERIFY2(res.ok, qPrintable(res.message));
    // The picture is declared first in the band, so its item comes first on the page.
    const PageItem &pic = r.pages()[0].items.front();
    QCOMPARE(pic.kind, PageItem::Image);
    QCOMPARE(pic.image.size(), QSize(40, 20));
    // Width 30 at a ratio of 2:1 gives height 15, and the spare (30 - 15) / 2 = 7.5 goes above it.
    // The remaining 10 mm on both axes is the shift from band to page coordinates: 150 + 10 and 0
    // + 10 + 7.5.
    QCOMPARE(pic.rect, QRectF(160, 17.5, 30, 15)); // kept its aspect, centred in its frame
    // Ahmet: 5 + 2,5 = 7,50. Zeynep: 10 + 1 = 11,00, and her empty Muhtasar cell prints nothing,
    // so only her KDV and row total appear. The last row adds the columns: 16,00 and 2,50 make
    // 18,50.
    QCOMPARE(itemTexts(r.pages()[0]),
             QStringList({"ÜNVAN / ŞİRKET", "KDV", "Muhtasar", "TOPLAM",
                          "Ahmet", "5,00", "2,50", "7,50",
                          "Zeynep", "11,00", "11,00",
                          "TOPLAM", "16,00", "2,50", "18,50"}));
}

void TestReport::expressions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<QString>("expected");
    // An empty attribute string, for rows that use the text object's defaults.
    const QString none;
    // Each bracket pair is evaluated separately and the text between them is kept. The slash
    // divides with a fraction, div drops it, and results print with a decimal comma.
    QTest::newRow("precedence") << "[1 + 2 * 3] [(1 + 2) * 3] [10 / 4] [7 div 2] [7 mod 2]" << none << "7 9 2,5 3 1";
    QTest::newRow("concatenation") << "['a' + 'b' + 1]['x' & 2]" << none << "ab1x2";
    QTest::newRow("literal and field") << "Tutar: [dbX.\"BORC\"] [dbX.\"DOVIZ\"]" << none << "Tutar: 1234,5 EURO";
    QTest::newRow("angle field") << "[<dbX.\"BORC\"> * 2]" << none << "2469";
    // The second expression places "=" directly after a field's closing bracket. The parser must
    // end the field there and not read ">=" as one operator.
    QTest::newRow("comparison") << "[<dbX.\"BORC\"> - <dbX.\"ALACAK\"> >= 1234.5] [<dbX.\"BORC\">=1]" << none
                                << "True False";
    // The branch not taken must stay unevaluated, since a division by zero makes prepare() fail.
    QTest::newRow("iif") << "[IIF(<dbX.\"BORC\"> > 1000 and not (dbX.\"DOVIZ\" = 'TL'), 'büyük', 1/0)]" << none << "büyük";
    QTest::newRow("case currency") << "[CASE(<dbX.\"DOVIZ\">, 'TL', '₺', 'DOLAR', '$', 'EURO', '€', '')]" << none << "€";
    // An argument left over after the pairs is the default value.
    QTest::newRow("case default") << "[CASE('YEN', 'TL', '₺', '?')]" << none << "?";
    QTest::newRow("formatfloat") << "[FormatFloat(',0.00', dbX.\"BORC\")]" << none << "1.234,50";
    QTest::newRow("formatfloat suffix") << "[FormatFloat('#,##0.00 ₺', -1234.567)]" << none << "-1.234,57 ₺";
    // 2.675 is stored as slightly less than that, so naive rounding gives 2,67. 0.125 is stored
    // exactly, and rounding halves to even would give 0,12. Both must go up.
    QTest::newRow("formatfloat half up") << "[FormatFloat('0.00', 2.675)] [FormatFloat('0.00', 0.125)]" << none
                                         << "2,68 0,13";
    // Sections are positive; negative; zero. -5 takes the second one, whose own minus sign and
    // trailing space are printed as they stand.
    QTest::newRow("formatfloat sections") << "[FormatFloat(',0.00 ;-,0.00 ', -5)]|[FormatFloat('0.00;(0.00);sıfır', 0)]"
                                          << none << "-5,00 |sıfır";
    QTest::newRow("format attribute") << "[dbX.\"BORC\"]" << "format=\",0.00\"" << "1.234,50";
    // Hiding applies to the single expression, not the whole text: the zero vanishes but the "|"
    // and the other amount stay.
    QTest::newRow("hide zeros") << "[dbX.\"ALACAK\"]|[dbX.\"BORC\"]" << "format=\",0.00\" hideZeros=\"true\""
                                << "|1.234,50";
    // The format attribute may itself be an expression, evaluated for the current row. Here EURO
    // selects the third pattern, and the hidden zero leaves nothing after the bar.
    QTest::newRow("format per row") << "[dbX.\"BORC\"]|[dbX.\"ALACAK\"]"
                                    << "hideZeros=\"true\" format=\"[CASE(dbX.&quot;DOVIZ&quot;, 'TL', '#,##0.00 ₺', 'EURO', '#,##0.00 €', '#,##0.00')]\""
                                    << "1.234,50 €|";
    QTest::newRow("zero shown") << "[dbX.\"ALACAK\"]" << "format=\",0.00\"" << "0,00";
    // A null cell is not zero: even with a number format it prints nothing instead of "0,00".
    QTest::newRow("null prints empty") << "<[dbX.\"BOS\"]>" << "format=\",0.00\"" << "<>";
    QTest::newRow("date default") << "[dbX.\"TARIH\"]" << none << "05.03.2025";
    QTest::newRow("date attribute") << "[dbX.\"TARIH\"]" << "format=\"dd mmmm yyyy\"" << "05 Mart 2025";
    // Minutes are nn, because mm means the month in these patterns.
    QTest::newRow("formatdatetime") << "[FormatDateTime('d.m.yy hh:nn', dbX.\"ZAMAN\")]" << none << "5.3.25 14:07";
    // A number added to a date counts days: 26 days reach 31 March and the other 4 lead to 4
    // April.
    QTest::newRow("date arithmetic") << "[FormatDateTime('dd.mm.yyyy', dbX.\"TARIH\" + 30)]" << none << "04.04.2025";
    // Turkish casing has two letters i: the dotted one becomes İ and the dotless one I.
    QTest::newRow("turkish upper") << "[UpperCase(dbX.\"AD\")]" << none << "İĞNE ISI";
    // String positions start at 1: Copy from 2 for 3 characters gives "orv", and the "v" is found
    // at 4.
    QTest::newRow("string functions") << "[Copy('Korvana', 2, 3)][Length('abc')][Trim('  x ')][Pos('v', 'Korvana')]"
                                      << none << "orv3x4";
    // 100 - 87.65 comes out as 12.34999..., so cutting it off directly would print 12,34.
    // Round(2.5) gives 3, not the even neighbour 2.
    QTest::newRow("trunc through six decimals") << "[Trunc(100 - 87.65, 2)] [Round(2.5)]" << none << "12,35 3";
    QTest::newRow("variable") << "Not: [CariNot]" << none << "Not: ödeme bekleniyor";
    QTest::newRow("layout variable default") << "[IslemAyi] Ayı" << none << "Mart Ayı";
    // With no converter set, the amount is printed as a formatted number.
    QTest::newRow("amount in words fallback") << "[TutarYaziyla(1234.5)]" << none << "1.234,50";
    // The tag's ending is significant: expressions() installs the converter for tags that end in
    // "hook".
    QTest::newRow("amount in words hook") << "[TutarYaziyla(dbX.\"BORC\")]" << none << "yazıyla 1234.5";
    // A bracket inside a quoted string doesn't end the expression, and an opening bracket that is
    // never closed prints as plain text.
    QTest::newRow("quotes and brackets") << "['[x]'] [ok" << none << "[x] [ok";
    // deep, but within what a layout may nest
    QTest::newRow("150 brackets") << "[" + QString(150, u'(') + "2" + QString(150, u')') + " * 3]" << none << "6";
}

void TestReport::expressions()
{
    QFETCH(QString, text);
    QFETCH(QString, attributes);
    QFETCH(QString, expected);
    auto model = makeModel({"BORC", "ALACAK", "DOVIZ", "TARIH", "ZAMAN", "AD", "BOS"},
                           {{1234.5, 0, "EURO", QDate(2025, 3, 5), QDateTime(QDate(2025, 3, 5), QTime(14, 7)),
                             "iğne ısı", QVariant()}});
    // The test texts contain <, > and quotes, which would break the XML. The attributes are
    // inserted unescaped because the table already writes them as valid XML.
    QString escaped = text.toHtmlEscaped();
    const QByteArray xml = xmlOf(QStringLiteral(
        "<variable name=\"IslemAyi\">Mart</variable>"
        "<band type=\"MasterData\" name=\"D\" dataset=\"dbX\" height=\"10\">"
        "<text name=\"T\" width=\"180\" height=\"6\" %1>%2</text></band>").arg(attributes, escaped));
    Report r;
    const Result loaded = r.loadFromData(xml);
    QVERIFY2(loaded.ok, qPrintable(loaded.message));
    r.setDataset(QStringLiteral("dbX"), model.get());
    r.setVariable(QStringLiteral("CariNot"), QStringLiteral("ödeme bekleniyor"));
    // The converter is set through a free function, not on this report, so it holds for whatever
    // is prepared while it is installed.
    if (QByteArray(QTest::currentDataTag()).endsWith("hook"))
        setAmountInWords(&wordsForTest);
    const Result res = r.prepare();
    // Reset before the checks below, because a failed check returns from the function at once and
    // the converter would then carry over into later rows.
    setAmountInWords(nullptr);
    QVERIFY2(res.ok, qPrintable(res.message));
    QCOMPARE(r.pageCount(), 1);
    const auto &items = r.pages()[0].items;
    // One data row with one text object must give exactly one item, even where part of the text is
    // empty.
    QCOMPARE(items.size(), size_t(1));
    QCOMPARE(items[0].text, expected);
}

void TestReport::brokenLayouts_data()
{
    QTest::addColumn<QByteArray>("xml");   // empty: the file is missing
    QTest::addColumn<bool>("loads");       // false: load fails; true: prepare fails
    QTest::addColumn<QString>("mentions");
    QTest::newRow("missing file") << QByteArray() << false << "bulunamadı";
    QTest::newRow("not xml") << QByteArray("\x01\x02 not a layout") << false << "okunamadı";
    QTest::newRow("truncated") << QByteArray("<report><band type=\"MasterData\" name=\"D\">") << false << "okunamadı";
    QTest::newRow("unknown band type") << xmlOf("<band type=\"Sidebar\" name=\"B\"/>") << false << "Sidebar";
    QTest::newRow("bad number") << xmlOf("<band type=\"Summary\" name=\"B\" height=\"abc\"/>") << false << "height";
    QTest::newRow("detail without master")
        << xmlOf("<band type=\"DetailData\" name=\"D\" master=\"Yok\"/>") << false << "D";
    // A band and an object share one set of names, so the clash counts even between different
    // kinds.
    QTest::newRow("duplicate names")
        << xmlOf("<band type=\"Summary\" name=\"B\"><text name=\"B\"/></band>") << false << "B";
    // From here on the layouts are well formed and load. Datasets, fields and expressions are
    // examined only in prepare(), whose message must name the cause or the object that holds it.
    QTest::newRow("unbound dataset")
        << xmlOf("<band type=\"MasterData\" name=\"D\" dataset=\"dbYok\"/>") << true << "dbYok";
    QTest::newRow("unknown field")
        << xmlOf("<band type=\"Summary\" name=\"S\"><text name=\"Alan\">[dbX.\"YOK\"]</text></band>") << true << "YOK";
    QTest::newRow("syntax error")
        << xmlOf("<band type=\"Summary\" name=\"S\"><text name=\"Hatali\">[1 + * 2]</text></band>") << true << "Hatali";
    QTest::newRow("unknown function")
        << xmlOf("<band type=\"Summary\" name=\"S\"><text name=\"F\">[Foo(1)]</text></band>") << true << "Foo";
    // A crafted layout nesting without end is refused, not a crash.
    const auto deep = [](const QString &expr) {
        return xmlOf(QStringLiteral("<band type=\"Summary\" name=\"S\"><text name=\"Derin\">[%1]</text></band>")
                         .arg(expr.toHtmlEscaped()));
    };
    // Together with the 150 brackets that expressions() accepts, this brackets the nesting limit:
    // it must lie somewhere between the two.
    QTest::newRow("10000 brackets") << deep(QString(10000, u'(') + "1" + QString(10000, u')')) << true << "derin";
    QTest::newRow("10000 nots") << deep(QString("not ").repeated(10000) + "1") << true << "derin";
    QTest::newRow("10000 signs") << deep(QString("-+").repeated(10000) + "1") << true << "derin";
    // Nothing is nested in the text here, yet a long chain of terms must be refused with the same
    // message as deep brackets.
    QTest::newRow("10000 terms") << deep("1" + QString(" + 1").repeated(10000)) << true << "derin";
    QTest::newRow("10000 calls") << deep(QString("Abs(").repeated(10000) + "1" + QString(10000, u')')) << true
                                 << "derin";
    // The divisor is computed, so the zero shows only when the expression is evaluated.
    QTest::newRow("division by zero")
        << xmlOf("<band type=\"Summary\" name=\"S\"><text name=\"Bol\">[1 / (2 - 2)]</text></band>") << true << "Bol";
}

void TestReport::brokenLayouts()
{
    QFETCH(QByteArray, xml);
    QFETCH(bool, loads);
    QFETCH(QString, mentions);
    // The data tag gives each row its own file. Removing it first matters for the missing-file
    // row, which writes nothing and relies on the path not existing.
    const QString path = m_dir.filePath(QStringLiteral("broken_%1.xml").arg(QTest::currentDataTag()).replace(u' ', u'_'));
    QFile::remove(path);
    if (!xml.isEmpty()) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(xml);
    }
    // Bound so that the unknown-field row fails on the field and not on an unbound dataset. The
    // binding is made before load() and has to survive it.
    auto model = makeModel({"A"}, {{1}});
    Report r;
    r.setDataset(QStringLiteral("dbX"), model.get());
    const Result l = r.load(path);
    QCOMPARE(l.ok, loads);
    if (!loads) {
        QVERIFY2(l.message.contains(mentions), qPrintable(l.message));
        // A failed load leaves an empty report that still prints a blank page.
        QVERIFY(r.layout().bands.isEmpty());
        // An empty report counts as valid: it has no bands, yet prepare() succeeds and yields one
        // page, and the export writes it.
        QVERIFY(r.prepare().ok);
        QCOMPARE(r.pageCount(), 1);
        QVERIFY(r.exportPdf(m_dir.filePath(QStringLiteral("empty.pdf"))).ok);
        return;
    }
    // Here the layout is fine but its content can't be produced. Unlike after a failed load, no
    // pages remain, and the export must refuse without leaving a file behind.
    const Result p = r.prepare();
    QVERIFY(!p.ok);
    QVERIFY2(p.message.contains(mentions), qPrintable(p.message));
    QCOMPARE(r.pageCount(), 0);
    QVERIFY(!r.exportPdf(m_dir.filePath(QStringLiteral("never.pdf"))).ok);
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("never.pdf"))));
}

void TestReport::preview()
{
    QList<QVariantList> rows;
    for (int i = 1; i <= 120; ++i)
        rows << QVariantList{QStringLiteral("Kayıt %1").arg(i)};
    auto model = makeModel({"AD"}, rows);
    Report r;
    QVERIFY(r.loadFromData(xmlOf(QStringLiteral(
        "<band type=\"MasterData\" name=\"D\" dataset=\"dbX\" height=\"6\">"
        "<text name=\"A\" width=\"60\" height=\"5\">[dbX.\"AD\"]</text></band>"))).ok);
    r.setDataset(QStringLiteral("dbX"), model.get());
    QVERIFY(r.prepare().ok);
    // The layout has a single band of 6 mm and no headers, so the rows per page are the usable
    // height divided by 6, rounded down.
    const int perPage = int(r.layout().page.contentRect().height() / 6);
    QVERIFY(r.pageCount() >= 3);

    PreviewWindow w(&r);
    QCoreApplication::processEvents(); // before it is shown the window has no real width
    w.show();
    w.resize(1200, 900);               // as the window system places it, later
    // Page width in pixels at zoom 1: millimetres times dots per inch over 25.4. At 96 dpi, 210 mm
    // are about 794 pixels, so the bounds below mean a zoom between roughly 1.26 and 1.51.
    const double pageWidthPx = r.pages().front().size.width() * w.logicalDpiX() / 25.4;
    // Retried, because the resize reaches the window through the event loop and the zoom follows
    // some time after resize() returns.
    QTRY_VERIFY2(w.zoom() * pageWidthPx > 1000, qPrintable(QString::number(w.zoom())));
    QTRY_VERIFY(w.zoom() * pageWidthPx < 1200); // the page fits the shown window's width
    QCOMPARE(w.pageCount(), r.pageCount());
    QVERIFY(w.find(QStringLiteral("kayıt 100"))); // case-insensitive, Turkish
    // Pages count from 1. With 46 rows per page, for example, row 100 gives 99 / 46 = 2 in whole
    // numbers, so page 3. Subtracting 1 first keeps the last row of a page on that page.
    QCOMPARE(w.foundPage(), (100 - 1) / perPage + 1);
    QVERIFY(!w.find(QStringLiteral("Kayıt 999")));
    w.setCurrentPage(2);
    QCOMPARE(w.currentPage(), 2);
    const double z = w.zoom();
    w.zoomIn();
    QVERIFY(w.zoom() > z);

    const QString pdf = m_dir.filePath(QStringLiteral("preview.pdf"));
    QString suggested;
    // Replaces the file dialog, which would otherwise wait for a user. The chooser is static, so
    // it applies to any preview window, and it refers to local variables here, which is why it is
    // taken out again after the export.
    PreviewWindow::setPdfFileChooser([&](QWidget *, const QString &s) {
        suggested = s;
        return pdf;
    });
    QVERIFY(w.exportPdf());
    PreviewWindow::setPdfFileChooser(nullptr);
    // The suggestion is the report's name from the XML plus ".pdf".
    QCOMPARE(suggested, QStringLiteral("test.pdf"));
    QCOMPARE(pdfPages(pdf).size(), r.pageCount());
}

void TestReport::designerMovesAndSaves()
{
    const QString path = m_dir.filePath(QStringLiteral("rpTasarim.xml"));
    {
        // The inner scope closes the file, which flushes the content to disk before load() reads
        // it.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(xmlOf(QStringLiteral(
            "<band type=\"ReportTitle\" name=\"RT\" height=\"20\"><text name=\"Baslik\" left=\"10\" top=\"2\" width=\"40\" height=\"6\">BAŞLIK</text></band>"
            "<band type=\"Summary\" name=\"S\" height=\"15\"><text name=\"Alt\" left=\"5\" top=\"1\" width=\"30\" height=\"5\">ALT</text></band>")));
    }
    Report r;
    QVERIFY(r.load(path).ok);
    // Created ahead of the designer so that it covers the whole session. The last check expects it
    // to have collected nothing.
    kv::msg::Recorder rec;
    Designer d(&r);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    DesignCanvas *c = d.canvas();

    // Drag "Baslik" by 20 mm right and 3 mm down with the mouse.
    const QPointF start = c->mmToWidget(0, QPointF(12, 4));
    // Taken from the canvas scale instead of fixed pixels, so the drag covers 20 mm by 3 mm at any
    // zoom or screen resolution. The start, (12, 4), lies inside the object, which spans 10 to 50
    // across and 2 to 8 down.
    const QPointF end = start + QPointF(20, 3) * c->pxPerMm();
    // sendEvent() delivers at once, so the checks after a call already see its effect. The third
    // argument is the set of buttons still down, which is empty on release.
    auto send = [c](QEvent::Type t, const QPointF &p, Qt::MouseButtons held) {
        QMouseEvent e(t, p, c->mapToGlobal(p), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(c, &e);
    };
    send(QEvent::MouseButtonPress, start, Qt::LeftButton);
    QCOMPARE(d.selectedObject(), QStringLiteral("Baslik"));
    // Stops halfway to show that steps don't pile up. Adding the full distance from the press at
    // both moves would give 10 + 10 + 20 = 40 instead of 30.
    send(QEvent::MouseMove, (start + end) / 2, Qt::LeftButton);
    send(QEvent::MouseMove, end, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, end, Qt::NoButton);
    // 10 + 20 = 30 and 2 + 3 = 5, with the size unchanged.
    QCOMPARE(d.layout().object(QStringLiteral("Baslik"))->geometry, QRectF(30, 5, 40, 6));
    QVERIFY(d.isModified());

    // Arrow key: half a millimetre.
    QTest::keyClick(c, Qt::Key_Right);
    // The API route, and an object dropped into another band follows it.
    QVERIFY(d.moveObject(QStringLiteral("Alt"), QPointF(100, 7.5)));
    QVERIFY(d.save());
    QVERIFY(d.saved() && !d.isModified());

    // A second report reads the file, so these checks cover what reached the disk and not what the
    // designer holds in memory.
    Report again;
    QVERIFY(again.load(path).ok);
    // The 0.5 mm comes from the arrow key press, which acted on the object still selected after
    // the drag.
    QCOMPARE(again.layout().object(QStringLiteral("Baslik"))->geometry, QRectF(30.5, 5, 40, 6));
    // moveObject() takes the new position within the band, not a distance: the object goes from
    // (5, 1) to (100, 7.5).
    QCOMPARE(again.layout().object(QStringLiteral("Alt"))->geometry, QRectF(100, 7.5, 30, 5));
    QCOMPARE(again.layout().object(QStringLiteral("Alt"))->text, QStringLiteral("ALT"));
    // The report that opened the designer prints the saved layout at once.
    QCOMPARE(r.layout().object(QStringLiteral("Baslik"))->geometry.x(), 30.5);

    // Dragging "Alt" up into the title band moves it to that band.
    const QPointF a = c->mmToWidget(1, QPointF(101, 8.5));
    // The mouse grabs "Alt" 1 mm right of and below its corner at (100, 7.5). Dropped at (101, 12)
    // in band 0, the same grip puts the corner at (100, 11), measured from the new band's top.
    const QPointF b = c->mmToWidget(0, QPointF(101, 12));
    send(QEvent::MouseButtonPress, a, Qt::LeftButton);
    send(QEvent::MouseMove, b, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, b, Qt::NoButton);
    // Starts at -1, which is no valid index, so a lookup that left it unset could not pass for
    // band 0.
    int band = -1;
    QVERIFY(d.layout().object(QStringLiteral("Alt"), &band));
    QCOMPARE(band, 0);
    QCOMPARE(d.layout().object(QStringLiteral("Alt"))->geometry.topLeft(), QPointF(100, 11));
    QVERIFY(rec.messages.isEmpty());
}

// Supplies main() with the application object that the preview and designer windows need. The
// include after it brings in the generated meta-object code, required because the Q_OBJECT class
// is defined in a source file.
QTEST_MAIN(TestReport)
#include "tst_report.moc"
