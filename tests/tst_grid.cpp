// The grid layer: display formats, find panel, footer, sorting, layout files,
// XLSX export and reading, row marks, navigator, keys, and the pickers.

#include "platform/DisplayFormat.h"
#include "platform/grid/Grid.h"
#include "platform/LookupCombo.h"
#include "platform/Messages.h"
#include "platform/RowModel.h"
#include "platform/XlsxReader.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QHeaderView>
#include <QLineEdit>
#include <QMainWindow>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QtTest>

#include <zip.h>

using namespace kv;

namespace {

// Posts each character straight to the widget as a press and release, whether or not the widget
// has the focus. The key code is Key_unknown, so the receiver can go by the event's text alone.
// Keys with a meaning of their own, such as Return or Esc, are sent through QTest::keyClick
// instead.
void typeText(QWidget *w, const QString &text)
{
    // keyClicks cannot send ğ ı İ ş: one event per character.
    for (QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// Clients: ID, CARIKOD, UNVANSIRKET, BORC, ALACAK, TARIH
RowModel *clients(QObject *parent)
{
    // The parent owns the model, so callers do not delete it. Many expected figures below rest on
    // these five rows: BORC adds up to 100 + 250.5 + 0 + 1000 - 20 = 1330.5 and ALACAK to 50 +
    // 1234.56 = 1284.56. Changing a value here means working those figures out again.
    auto *m = new RowModel(parent);
    // The names mix İ with I, and Ç and Ş with plain letters, so a search or sort that ignores
    // Turkish letter rules gives another result. Row 4 has no date and row 5 a negative amount,
    // for the empty filter entry and for signed sums.
    m->setRows({"ID", "CARIKOD", "UNVANSIRKET", "BORC", "ALACAK", "TARIH"},
               {
                   {1LL, "CR001", "İSTANBUL GIDA LTD", 100.0, 0.0, QDate(2025, 3, 1)},
                   {2LL, "CR002", "ÇINAR İNŞAAT", 250.5, 50.0, QDate(2025, 1, 15)},
                   {3LL, "CR003", "ISPARTA HALI", 0.0, 0.0, QDate(2024, 12, 31)},
                   {4LL, "CR004", "CAN ŞİRKETİ", 1000.0, 1234.56, QVariant()},
                   {5LL, "CR005", "ŞAHİN OTOMOTİV", -20.0, 0.0, QDate(2025, 6, 30)},
               });
    return m;
}

// CARIKOD starts hidden and ALACAK is kept out of the find, which gives the search tests one
// column of each kind. Positions matter too: tests change this list by index, with UNVANSIRKET at
// 1 and CARIKOD at 0.
QVector<GridColumn> clientColumns()
{
    return {GridColumn::text("CARIKOD", "Cari Kod").hide(),
            GridColumn::text("UNVANSIRKET", "Ünvan / Şirket", 200),
            GridColumn::amount("BORC", "Borç").withSum(),
            GridColumn::amount("ALACAK", "Alacak").withSum().noSearch(),
            GridColumn::date("TARIH", "Tarih").centred(),
            GridColumn::filler()};
}

// Reads the titles by view row, so the result reflects the current filter and sort order and not
// the order of the model.
QStringList shownTitles(const Grid &g)
{
    QStringList out;
    for (int r = 0; r < g.rowCount(); ++r)
        out << g.value(r, "UNVANSIRKET").toString();
    return out;
}

// A minimal workbook written part by part, as another program might.
bool writeZip(const QString &path, const QList<QPair<QString, QByteArray>> &parts, bool stored = false)
{
    int err = 0;
    // ZIP_TRUNCATE drops the content of a file already at this path, so parts of an earlier
    // archive cannot mix with the new ones.
    zip_t *z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!z)
        return false;
    for (const auto &p : parts) {
        // The last argument 0 leaves the buffer with the caller, and libzip reads it when the
        // archive is closed. The byte arrays in parts must therefore stay alive and unchanged
        // until zip_close returns.
        zip_source_t *src = zip_source_buffer(z, p.second.constData(), zip_uint64_t(p.second.size()), 0);
        const zip_int64_t i = zip_file_add(z, p.first.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8);
        if (i < 0) {
            // A source belongs to the archive once zip_file_add succeeds. After a failed add it is
            // still the caller's and has to be freed here, and zip_discard then drops the archive
            // without writing it.
            zip_source_free(src);
            zip_discard(z);
            return false;
        }
        // A stored part keeps its bytes readable in the finished file, which lets a test find a
        // text there and change it without unpacking.
        if (stored)
            zip_set_file_compression(z, zip_uint64_t(i), ZIP_CM_STORE, 0);
    }
    // The file is written at this point, so a full disk or an unwritable path shows up here and
    // not in the adds above.
    return zip_close(z) == 0;
}

// A one-sheet workbook with the given sheet data and, unless empty, shared texts.
bool writeWorkbook(const QString &path, const QByteArray &sheetData, const QByteArray &sharedTexts,
                   bool stored = false)
{
    // The sheet data and shared texts are pasted in as they come, with no escaping or check, so a
    // caller can pass broken XML on purpose. A text ending in an open tag, for instance, meets the
    // closing tag added here and the part is no longer well formed.
    const QByteArray ns = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";
    const QByteArray workbook = "<?xml version=\"1.0\"?><workbook " + ns
        + " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
          "<sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
    const QByteArray rels =
        "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
        "</Relationships>";
    // The package is deliberately bare: it has no root relationships, content types or styles. The
    // tests using it expect the reader to find the workbook, and the shared texts that no
    // relationship names, all the same.
    QList<QPair<QString, QByteArray>> parts{
        {"xl/workbook.xml", workbook},
        {"xl/_rels/workbook.xml.rels", rels},
        {"xl/worksheets/sheet1.xml", "<?xml version=\"1.0\"?><worksheet " + ns + "><sheetData>" + sheetData
                                         + "</sheetData></worksheet>"}};
    // With empty shared texts the part is left out altogether, which is a different case from a
    // part that is present but has no entries.
    if (!sharedTexts.isEmpty())
        parts.append({"xl/sharedStrings.xml", "<?xml version=\"1.0\"?><sst " + ns + ">" + sharedTexts + "</sst>"});
    return writeZip(path, parts, stored);
}

} // namespace

// Qt Test runs the private slots in the order declared here and feeds a slot from the one of the
// same name ending in _data. Tests build their own grid, models and temporary folder, so they do
// not depend on each other's rows. The save file hook is the exception: it is static in Grid, and
// a test that sets it has to reset it.
class TestGrid : public QObject
{
    Q_OBJECT
private slots:
    void numberFormats_data();
    void numberFormats();
    void cellTexts();
    void findFilterAndFooter();
    void findPanelTyping();
    void sorting();
    void headerFilterPopup();
    void columnsHeldInPlace();
    void layoutRoundTrip();
    void exportShownRows();
    void exportFailureMessage();
    void readHandMadeWorkbook();
    void farCellKeptSparse();
    void damagedOrHostileWorkbooks_data();
    void damagedOrHostileWorkbooks();
    void marksSurviveRefreshAndFilter();
    void navigatorAndFocusAcrossRefresh();
    void columnsFitTheFigures();
    void editCellWithTurkishNumber();
    void editLookupCellAndButton();
    void windowKeysPassThrough();
    void lookupTypingTurkish();
    void lookupCommitAndRefresh();
    void fixedListTyping();
    void otherTableModels();
};

// Rows of format, value and expected text. The format has up to three sections split by
// semicolons, for positive, negative and zero values. The comma in the format asks for grouping,
// while the result uses the Turkish signs: a dot between thousands and a comma before the
// decimals.
void TestGrid::numberFormats_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    // Both sections end in a space that belongs to the result, so 1234.5 gives "1.234,50 " and a
    // comparison without that space fails.
    const QString amount = ",0.00 ;-,0.00 ";
    QTest::newRow("amount") << amount << 1234.5 << "1.234,50 ";
    QTest::newRow("amount negative") << amount << -1234567.891 << "-1.234.567,89 ";
    QTest::newRow("amount zero") << amount << 0.0 << "0,00 ";
    // The sign is decided after rounding: -0.004 becomes 0.00 at two decimals, so the text is
    // "0,00 " and not "-0,00 ".
    QTest::newRow("amount rounds to zero") << amount << -0.004 << "0,00 ";
    QTest::newRow("balance") << ",0.00;-,0.00" << -5.0 << "-5,00";
    // Rounding can carry into the whole part: 99.999 at two decimals is 100,00.
    QTest::newRow("lira") << ",0.00 ₺;-,0.00 ₺" << 99.999 << "100,00 ₺";
    QTest::newRow("lira negative") << ",0.00 ₺;-,0.00 ₺" << -1000.0 << "-1.000,00 ₺";
    // A # before the decimal point prints no digit for a zero whole part, so 0 gives ",00". The
    // format "#,#0.00" below forces one digit, and 0.5 gives "0,50".
    QTest::newRow("hash zero") << "#,#.00" << 0.0 << ",00";
    QTest::newRow("hash") << "#,#.00" << 1234567.0 << "1.234.567,00";
    QTest::newRow("hash zero digit") << "#,#0.00" << 0.5 << "0,50";
    // With a single section a negative value uses the same pattern and gets its minus sign added
    // in front.
    QTest::newRow("no negative section") << "0.00" << -3.14159 << "-3,14";
    // The third section is taken for zero, and its quoted text is printed literally in place of a
    // number.
    QTest::newRow("zero section") << "0.00;-0.00;\"yok\"" << 0.0 << "yok";
    // Decimals marked # are dropped when they are not needed: 2.5 gives "2,5" and not "2,50".
    QTest::newRow("optional decimals") << "0.##" << 2.5 << "2,5";
}

void TestGrid::numberFormats()
{
    QFETCH(QString, format);
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(formatNumber(value, format), text);
}

// Checks the text the grid makes of a stored value for different column kinds. The models are
// declared before the grid, so they are destroyed after it and the grid never outlives the rows it
// points to.
void TestGrid::cellTexts()
{
    RowModel m({"ID", "BORC", "KALAN", "TUTAR", "TARIH", "SAAT", "KULLANICIID"});
    m.appendRow({1, 0.0, 0.0, 0.0, QDate(2025, 2, 3), QTime(9, 5), 7});
    // The second row holds the edge cases: 0.001 rounds to zero at two decimals, the date column
    // gets a date with a time, the time is missing, and user 99 does not exist in the lookup.
    m.appendRow({2, 12.5, -3.0, 0.001, QDateTime(QDate(2025, 2, 3), QTime(14, 0)), QVariant(), 99});
    RowModel users({"ID", "KULLANICIADI"});
    // The user's key is a 64-bit integer here while the row above stores a plain int 7. The lookup
    // has to match them by value and not by variant type.
    users.appendRow({7LL, "Admin"});
    Grid g;
    // The last column names a field that the model lacks. Such a column must show empty cells and
    // must not disturb the others.
    g.setColumns({GridColumn::amount("BORC", "Borç"),
                  GridColumn::number("KALAN", "Kalan", ",0.00;-,0.00"),
                  GridColumn::number("TUTAR", "Tutar", ",0.00 ₺;-,0.00 ₺").withBlankZero(),
                  GridColumn::date("TARIH", "Tarih"), GridColumn::time("SAAT", "Saat"),
                  GridColumn::text("KULLANICIID", "Kullanıcı Adı").withLookup(&users, "KULLANICIADI"),
                  GridColumn::text("YOK", "Alan yok")});
    g.setModel(&m);
    // A zero amount is an empty cell; a balance shows its zero.
    QCOMPARE(g.displayText(0, "BORC"), QString());
    QCOMPARE(g.displayText(1, "BORC"), QString("12,50 "));
    QCOMPARE(g.displayText(0, "KALAN"), QString("0,00"));
    QCOMPARE(g.displayText(1, "KALAN"), QString("-3,00"));
    QCOMPARE(g.displayText(0, "TUTAR"), QString());
    // Blank zero goes by the rounded text: 0.001 would be shown as 0,00 ₺, so the cell is left
    // empty just like the exact zero in the row above.
    QCOMPARE(g.displayText(1, "TUTAR"), QString());
    QCOMPARE(g.displayText(0, "TARIH"), QString("03.02.2025"));
    // The date column drops the 14:00 of the stored date and time.
    QCOMPARE(g.displayText(1, "TARIH"), QString("03.02.2025"));
    QCOMPARE(g.displayText(0, "SAAT"), QString("09:05"));
    QCOMPARE(g.displayText(0, "KULLANICIID"), QString("Admin"));
    // A key without a lookup row gives an empty cell and not the bare number 99.
    QCOMPARE(g.displayText(1, "KULLANICIID"), QString());
    QCOMPARE(g.displayText(0, "YOK"), QString());
    // Amount columns line up on the right by themselves; clients of the view's model see this
    // through the alignment role.
    QCOMPARE(g.view()->model()->index(0, 0).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
             Qt::AlignRight | Qt::AlignVCenter);
}

// Follows the find text from plain matching to the footer. The footer covers the rows shown, so
// its sum has to change with every filter that changes the rows.
void TestGrid::findFilterAndFooter()
{
    Grid g;
    RowModel *m = clients(&g);
    g.setColumns(clientColumns());
    g.setModel(m);
    QVERIFY(g.isFooterVisible());
    QCOMPARE(g.summaryValue("BORC").toDouble(), 1330.5);
    // 50 + 1234.56 = 1284.56, written with the column's own format and so with its trailing space.
    QCOMPARE(g.summaryText("ALACAK"), QString("1.284,56 "));

    // "i" finds "İ" and not "I"; the search covers the shown columns only.
    g.setFindText("in");
    QCOMPARE(shownTitles(g), QStringList({"ÇINAR İNŞAAT", "ŞAHİN OTOMOTİV"}));
    g.setFindText("İN");
    QCOMPARE(shownTitles(g), QStringList({"ÇINAR İNŞAAT", "ŞAHİN OTOMOTİV"}));
    g.setFindText("ın");
    QCOMPARE(shownTitles(g), QStringList({"ÇINAR İNŞAAT"}));
    g.setFindText("ş");
    QCOMPARE(shownTitles(g), QStringList({"ÇINAR İNŞAAT", "CAN ŞİRKETİ", "ŞAHİN OTOMOTİV"}));
    // Three rows are left: 250.5 + 1000 - 20 = 1230.5.
    QCOMPARE(g.summaryValue("BORC").toDouble(), 1230.5);
    QCOMPARE(g.summaryText("BORC"), QString("1.230,50 "));
    // The navigator counts the filtered rows, and the focus is on the first of them.
    QCOMPARE(g.navigatorText(), QString("1 / 3"));
    // Every word must occur, in any searched column.
    g.setFindText("şi can");
    QCOMPARE(shownTitles(g), QStringList({"CAN ŞİRKETİ"}));
    // A hidden column is not searched until it is shown.
    g.setFindText("CR003");
    QCOMPARE(g.rowCount(), 0);
    // With no rows left the sum is still written as a zero, although an amount column shows a zero
    // cell as empty.
    QCOMPARE(g.summaryText("BORC"), QString("0,00 "));
    // Showing the column must run the current find again by itself, since the text is not set a
    // second time.
    g.setColumnVisible("CARIKOD", true);
    QCOMPARE(shownTitles(g), QStringList({"ISPARTA HALI"}));
    // Amounts are searched as shown; a column left out of the find is not.
    g.setFindText("1.234,56");
    // The figure stands in ALACAK, which clientColumns marks with noSearch, so no row is found
    // although the cell shows exactly this text.
    QCOMPARE(g.rowCount(), 0);
    g.setFindText("1.000");
    // The match is made on the formatted text: 1000.0 is found as "1.000,00 " with its thousands
    // dot.
    QCOMPARE(shownTitles(g), QStringList({"CAN ŞİRKETİ"}));
    g.setFindText(QString());
    QCOMPARE(g.rowCount(), 5);
    // Other figures of the footer.
    g.setSummary("BORC", Summary::Count);
    // A count is written as a bare whole number and does not take the amount format of the column.
    QCOMPARE(g.summaryText("BORC"), QString("5"));
    g.setSummary("BORC", Summary::Max);
    QCOMPARE(g.summaryValue("BORC").toDouble(), 1000.0);
    g.setSummary("BORC", Summary::Average, "#,#0.00");
    // 1330.5 / 5 = 266.1, written with the format given to the summary and so without the trailing
    // space of the column's format.
    QCOMPARE(g.summaryText("BORC"), QString("266,10"));
}

void TestGrid::findPanelTyping()
{
    Grid g;
    RowModel *m = clients(&g);
    g.setColumns(clientColumns());
    g.setModel(m);
    // The delay leaves time to see the old row count right after typing, and keeps the wait for
    // the new one short.
    g.setFindDelay(80);
    g.show();
    QVERIFY(!g.isFindPanelVisible());
    g.toggleFindPanel();
    QVERIFY(g.isFindPanelVisible());
    QCOMPARE(g.findEdit()->placeholderText(), QString("BUL..."));
    typeText(g.findEdit(), "şi");
    // Typed letters become Turkish capitals; the rows follow after the delay.
    QCOMPARE(g.findEdit()->text(), QString("Şİ"));
    // The five rows are still there because the filter waits for the delay. Were the filter
    // applied on each key, this check would fail.
    QCOMPARE(g.rowCount(), 5);
    QTRY_COMPARE(g.rowCount(), 1);
    // The filter also moves the focus to the one row left, CAN ŞİRKETİ. ŞAHİN has a Ş but no Şİ.
    QCOMPARE(g.currentValue("ID").toLongLong(), 4LL);
    // Esc in the panel clears the text at once.
    QTest::keyClick(g.findEdit(), Qt::Key_Escape);
    QCOMPARE(g.findEdit()->text(), QString());
    QCOMPARE(g.rowCount(), 5);
    // Hiding the panel drops its filter.
    typeText(g.findEdit(), "can");
    // The panel is closed before the delay for "can" has run out. The pending text must not filter
    // the rows afterwards.
    g.toggleFindPanel();
    QVERIFY(!g.isFindPanelVisible());
    QCOMPARE(g.findText(), QString());
    QCOMPARE(g.rowCount(), 5);
}

// Checks the Turkish order of texts, the order of numbers and dates with an empty value among
// them, and switching the sorting off.
void TestGrid::sorting()
{
    RowModel m({"ID", "AD", "TUTAR", "TARIH"});
    const QStringList names = {"ÖZTÜRK", "OSMAN", "çelik", "CEMAL", "İLHAN", "ışık", "ŞEN", "SARI",
                               "ÜNAL", "UMUT", "ağaç", "AHMET", "Gül", "ĞÖK", "Zeki", "10. CADDE"};
    // The remainders scatter the values without randomness, so a failure can be repeated. The
    // amounts lie between -5 and 5 and the dates within 13 days, and both have repeats.
    for (int i = 0; i < names.size(); ++i)
        m.appendRow({i + 1, names[i], double((i * 37) % 11) - 5, QDate(2025, 1, 1).addDays((i * 7) % 13)});
    // The empty amount and date test where missing values go, and ZEKİ is equal to Zeki once case
    // is ignored.
    m.appendRow({99, "ZEKİ", QVariant(), QVariant()});
    Grid g;
    g.setColumns({GridColumn::text("AD", "Ad"), GridColumn::amount("TUTAR", "Tutar"),
                  GridColumn::date("TARIH", "Tarih"), GridColumn::filler()});
    g.setModel(&m);

    g.sortBy("AD");
    QStringList got;
    for (int r = 0; r < g.rowCount(); ++r)
        got << g.value(r, "AD").toString();
    QCOMPARE(got, QStringList({"10. CADDE", "ağaç", "AHMET", "CEMAL", "çelik", "Gül", "ĞÖK", "ışık",
                               "İLHAN", "OSMAN", "ÖZTÜRK", "SARI", "ŞEN", "UMUT", "ÜNAL", "Zeki",
                               "ZEKİ"}));
    g.sortBy("AD", Qt::DescendingOrder);
    // QString::toUpper does not know the Turkish rule, so "Zeki" becomes "ZEKI" while "ZEKİ" keeps
    // its dotted letter. The check therefore passes for "Zeki" alone: the two equal names stay in
    // model order in the descending sort as well.
    QCOMPARE(g.value(0, "AD").toString().toUpper(), QString("ZEKI"));
    QCOMPARE(g.value(2, "AD").toString(), QString("ÜNAL"));

    for (const QString &col : {QString("TUTAR"), QString("TARIH")}) {
        g.sortBy(col);
        QCOMPARE(g.value(0, "ID").toInt(), 99); // empty first
        // Row 0 holds the empty value, so the first pair compared is rows 1 and 2. Equal
        // neighbours are allowed because the values repeat.
        for (int r = 2; r < g.rowCount(); ++r) {
            const QVariant a = g.value(r - 1, col), b = g.value(r, col);
            QVERIFY2(col == "TARIH" ? a.toDate() <= b.toDate() : a.toDouble() <= b.toDouble(),
                     qPrintable(QString("%1 row %2").arg(col).arg(r)));
        }
    }
    // A header click toggles; sorting can be switched off.
    const int ad = g.columnIndex("AD");
    g.sortBy("AD");
    // The signal is emitted directly, which tests the grid's answer to a header click without
    // depending on pixels or a shown window.
    emit g.view()->horizontalHeader()->sectionClicked(ad);
    QCOMPARE(g.sortOrder(), Qt::DescendingOrder);
    g.setSortingEnabled(false);
    // Switching off also forgets the sort column, so the click that follows finds nothing to
    // toggle and the rows return to model order.
    QCOMPARE(g.sortColumn(), QString());
    emit g.view()->horizontalHeader()->sectionClicked(ad);
    QCOMPARE(g.sortColumn(), QString());
    QCOMPARE(g.value(0, "ID").toInt(), 1); // model order
}

// Drags a column's header by the mouse onto another column's place.
static void dragHeader(QHeaderView *h, int fromLogical, int toLogical)
{
    QWidget *vp = h->viewport();
    const int y = h->height() / 2;
    const QPoint from(h->sectionViewportPosition(fromLogical) + 10, y);
    const QPoint to(h->sectionViewportPosition(toLogical) + h->sectionSize(toLogical) - 5, y);
    // The events go to the viewport, where the header view handles its mouse input. The held
    // buttons are passed apart from the button itself because a move counts as a drag only while
    // the left button is down, and a release reports none held.
    auto send = [&](QEvent::Type t, QPoint p, Qt::MouseButtons held) {
        QMouseEvent e(t, p, vp->mapToGlobal(p), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(vp, &e);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    // Ten steps imitate a real drag: the header first has to see the mouse go beyond the drag
    // distance and then follow it. The last step, i = 10, lands exactly on the target.
    for (int i = 1; i <= 10; ++i)
        send(QEvent::MouseMove, from + (to - from) * i / 10, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::NoButton);
}

// A drag moves a column only if both the grid and the column allow it. Both settings bind the user
// and not the program, which the last step of each case confirms with moveColumn.
void TestGrid::columnsHeldInPlace()
{
    // (grid moving on, column movable) -> does a drag move it
    const struct { bool gridMoving; bool columnMovable; bool moves; } cases[] = {
        {true, true, true}, {true, false, false}, {false, true, false}};
    for (const auto &c : cases) {
        Grid g;
        auto cols = clientColumns();
        if (!c.columnMovable)
            cols[1].noMove(); // Ünvan
        g.setColumns(cols);
        g.setModel(clients(&g));
        g.setColumnMoving(c.gridMoving);
        // Without the filter buttons the drag meets nothing in the header but the sections
        // themselves.
        g.setFilterButtonsVisible(false);
        g.resize(800, 400);
        g.show();
        // The section positions used by the drag are reliable only after the window is laid out
        // and shown.
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        auto *h = g.view()->horizontalHeader();
        const int unvan = g.columnIndex("UNVANSIRKET"), tarih = g.columnIndex("TARIH");
        const int before = h->visualIndex(unvan);
        dragHeader(h, unvan, tarih);
        QCOMPARE(h->visualIndex(unvan) != before, c.moves);
        // the code may still place any column (layout files, moveColumn)
        g.moveColumn("UNVANSIRKET", 3);
        QCOMPARE(h->visualIndex(unvan), 3);
    }
}

void TestGrid::headerFilterPopup()
{
    Grid g;
    RowModel *m = clients(&g);
    // Row 1 gets the date of row 0, so the popup has to list 01.03.2025 once for two rows.
    m->setValue(1, "TARIH", QDate(2025, 3, 1)); // two rows share a date
    g.setColumns(clientColumns());
    g.setModel(m);
    g.resize(800, 400);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    auto *header = g.view()->horizontalHeader();
    const int col = g.columnIndex("TARIH");
    // Six pixels from the right edge of the section lies the filter button; a click elsewhere in
    // the section would be a click for sorting.
    const int x = header->sectionViewportPosition(col) + header->sectionSize(col) - 6;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    QTRY_VERIFY(QApplication::activePopupWidget());
    QWidget *popup = QApplication::activePopupWidget();
    auto *list = popup->findChild<QListWidget *>();
    QVERIFY(list);
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    // The first two entries stand for all values and for empty cells. The dates follow as texts,
    // not by time: 31.12.2024 comes last because it starts with 31.
    QCOMPARE(items, QStringList({"(Tümü)", "(Boş)", "01.03.2025", "30.06.2025", "31.12.2024"}));
    // Clearing the first entry clears the others, so the two checked next are the whole choice.
    // With this step left out, the remaining values would still be ticked.
    list->item(0)->setCheckState(Qt::Unchecked); // none
    list->item(2)->setCheckState(Qt::Checked);
    list->item(1)->setCheckState(Qt::Checked);
    // The first button of the box is taken by position, and its caption is checked before the
    // click to be sure it is the accepting one.
    auto *ok = popup->findChild<QDialogButtonBox *>()->buttons().at(0);
    QCOMPARE(ok->text(), QString("Tamam"));
    ok->click();
    // The filter holds cell texts, with an empty string for the empty cells, and returns them
    // sorted whatever the order of ticking.
    QCOMPARE(g.columnFilter("TARIH"), QStringList({"", "01.03.2025"}));
    QCOMPARE(shownTitles(g), QStringList({"İSTANBUL GIDA LTD", "ÇINAR İNŞAAT", "CAN ŞİRKETİ"}));
    QCOMPARE(g.sortColumn(), QString()); // the filter button does not sort
}

// Saves the layout of one grid and restores it in another with a slightly different set of
// columns, as happens when a window gains or loses a column between two runs.
void TestGrid::layoutRoundTrip()
{
    QTemporaryDir dir;
    const QString ini = dir.filePath("KV_iniDosyalar/CariListe.ini");
    {
        // Another section of the file stays as it was.
        QDir().mkpath(dir.filePath("KV_iniDosyalar"));
        QFile f(ini);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The leftover key in the grid's own section must be gone after saving, while the other
        // section must survive. Together they show that saving replaces one section and not the
        // whole file.
        f.write("[Other]\nKey=Value\n\n[GridView]\nOld.Width=5\n");
    }
    Grid a;
    RowModel *m = clients(&a);
    a.setColumns(clientColumns());
    a.setModel(m);
    a.setColumnWidth("UNVANSIRKET", 321);
    a.moveColumn("TARIH", 0);
    a.setColumnVisible("ALACAK", false);
    a.setColumnVisible("CARIKOD", true);
    a.sortBy("BORC", Qt::DescendingOrder);
    // The empty string keeps CAN ŞİRKETİ, which has no date. ISPARTA (31.12.2024) and ŞAHİN
    // (30.06.2025) fall out.
    a.setColumnFilter("TARIH", {"01.03.2025", "15.01.2025", ""});
    a.setFindText("a");
    a.setSummary("BORC", Summary::Max);
    const QStringList order = a.shownColumns();
    QCOMPARE(order, QStringList({"TARIH", "CARIKOD", "UNVANSIRKET", "BORC", "FILLER"}));
    // All five names contain an A, so the date filter alone decides the rows, and BORC descending
    // gives 1000, 250.5, 100.
    QCOMPARE(shownTitles(a), QStringList({"CAN ŞİRKETİ", "ÇINAR İNŞAAT", "İSTANBUL GIDA LTD"}));
    QVERIFY(a.saveLayout(ini));

    // The same window with a column more and one fewer.
    QVector<GridColumn> cols = clientColumns();
    // CARIKOD goes, although the file still has an entry for it, and DOSYANO comes in without one.
    // The restore has to skip the first and keep the declared width 77 of the second.
    cols.removeAt(0);
    cols.insert(1, GridColumn::text("DOSYANO", "Dosya No").withWidth(77));
    Grid b;
    b.setColumns(cols);
    // The sorting, filter and find text have to be kept until setModel brings the rows, because at
    // this point there is nothing to sort or filter.
    QVERIFY(b.restoreLayout(ini)); // before the rows are bound, as the windows do
    b.setModel(m);
    QCOMPARE(b.columnWidth("UNVANSIRKET"), 321);
    QCOMPARE(b.columnWidth("DOSYANO"), 77);
    // TARIH stays first as saved, and the new column takes position 1, its place in the declared
    // list.
    QCOMPARE(b.shownColumns(), QStringList({"TARIH", "DOSYANO", "UNVANSIRKET", "BORC", "FILLER"}));
    QVERIFY(!b.isColumnVisible("ALACAK"));
    QCOMPARE(b.sortColumn(), QString("BORC"));
    QCOMPARE(b.sortOrder(), Qt::DescendingOrder);
    QCOMPARE(b.columnFilter("TARIH"), QStringList({"", "01.03.2025", "15.01.2025"}));
    // The text was set as a small "a" and comes back as the capital, the form the find box works
    // with.
    QCOMPARE(b.findText(), QString("A"));
    QVERIFY(b.isFindPanelVisible());
    QCOMPARE(b.summary("BORC"), Summary::Max);
    QCOMPARE(shownTitles(b), shownTitles(a));

    // The list clears the restored filter and sorting; the find text stays.
    b.clearFilterAndSort();
    QCOMPARE(b.sortColumn(), QString());
    QVERIFY(b.columnFilter("TARIH").isEmpty());
    QCOMPARE(b.findText(), QString("A"));
    // Back to five rows in model order. The find text A is still active but matches every name.
    QCOMPARE(shownTitles(b), QStringList({"İSTANBUL GIDA LTD", "ÇINAR İNŞAAT", "ISPARTA HALI",
                                          "CAN ŞİRKETİ", "ŞAHİN OTOMOTİV"}));

    QFile f(ini);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Carriage returns are removed so that the check on two neighbouring lines holds with either
    // kind of line ending.
    const QString text = QString::fromUtf8(f.readAll()).remove(QLatin1Char('\r'));
    QVERIFY(text.contains("[Other]\nKey=Value"));
    QVERIFY(!text.contains("Old.Width"));
    // A file without a layout changes nothing.
    Grid c;
    c.setColumns(clientColumns());
    QVERIFY(!c.restoreLayout(dir.filePath("missing.ini")));
    QCOMPARE(c.columnWidth("UNVANSIRKET"), 200);
}

// The workbook must hold what the user sees: the shown columns in their shown order and the
// filtered rows in their sorted order, but with real values in place of display texts. The file is
// read back with XlsxReader, so a fault in either class makes this test fail.
void TestGrid::exportShownRows()
{
    QTemporaryDir dir;
    Grid g;
    RowModel *m = clients(&g);
    QVector<GridColumn> cols = clientColumns();
    cols.insert(1, GridColumn::check("SECILI", "Seç").withName("SECILI"));
    cols.append(GridColumn::button("SIL", "Sil", "Sil"));
    g.setColumns(cols);
    // Adds a seventh field while the rows still have six values; the loop after it fills the
    // missing one. The rows are handed over as a separate copy, so the call does not depend on the
    // list it is replacing.
    m->setRows({"ID", "CARIKOD", "UNVANSIRKET", "BORC", "ALACAK", "TARIH", "SECILI"},
               QVector<QVariantList>(m->rows()));
    // Rows 0, 2 and 4 are ticked, that is İSTANBUL, ISPARTA and ŞAHİN. In the sorted export the
    // column therefore reads false, true, true, true.
    for (int r = 0; r < m->count(); ++r)
        m->setValue(r, "SECILI", r % 2 == 0);
    g.setModel(m);
    g.moveColumn("BORC", 0);
    g.setFindText("a");
    g.sortBy("UNVANSIRKET");
    // The four dates leave out the empty one, so CAN ŞİRKETİ is missing from the export although
    // it matches the find text.
    g.setColumnFilter("TARIH", {"01.03.2025", "15.01.2025", "31.12.2024", "30.06.2025"});
    const QString path = dir.filePath("liste.xlsx");
    QString error;
    QVERIFY2(g.exportXlsx(path, &error), qPrintable(error));
    // The export works in a hidden part file beside the target, and none may be left behind after
    // success.
    QVERIFY(!QFile::exists(dir.filePath(".liste.xlsx.part")));

    XlsxReader reader;
    QVERIFY2(reader.open(path), qPrintable(reader.errorString()));
    QCOMPARE(reader.sheetCount(), 1);
    const XlsxSheet rows = reader.readSheet(0);
    QCOMPARE(rows.size(), 1 + g.rowCount());
    // BORC comes first because it was moved there. The hidden CARIKOD, the filler and the button
    // column get no place in the sheet.
    QCOMPARE(rows[0], QVariantList({"Borç", "Seç", "Ünvan / Şirket", "Alacak", "Tarih"}));
    QCOMPARE(g.rowCount(), 4);
    // Numbers, ticks and dates come back as typed values. A zero amount is exported as 0.0
    // although its cell looks empty in the grid.
    const QVariantList expected[] = {
        {250.5, false, "ÇINAR İNŞAAT", 50.0, QDate(2025, 1, 15)},
        {0.0, true, "ISPARTA HALI", 0.0, QDate(2024, 12, 31)},
        {100.0, true, "İSTANBUL GIDA LTD", 0.0, QDate(2025, 3, 1)},
        {-20.0, true, "ŞAHİN OTOMOTİV", 0.0, QDate(2025, 6, 30)},
    };
    for (int r = 0; r < 4; ++r)
        QCOMPARE(rows[r + 1], expected[r]);
    // A workbook cannot be read past its end or from a missing file.
    QVERIFY(reader.readSheet(1).isEmpty());
    QString err;
    QVERIFY(XlsxReader::readFirstSheet(dir.filePath("none.xlsx"), &err).isEmpty());
    QVERIFY(!err.isEmpty());

    // Replacing an existing file; through the save dialog's hook.
    Grid::setSaveFileHook([&](QWidget *, const QString &suffix) {
        return dir.filePath("liste." + suffix);
    });
    g.setFindText("ŞAHİN");
    QVERIFY(g.exportWithDialog());
    // One header row and the single row matching ŞAHİN. Five rows would mean that the older file
    // was still in place.
    QCOMPARE(XlsxReader::readFirstSheet(path).size(), 2);
    // An empty path is how the hook reports a cancelled dialog. The export then returns false, but
    // quietly, since the user chose it.
    Grid::setSaveFileHook([](QWidget *, const QString &) { return QString(); });
    msg::Recorder rec;
    QVERIFY(!g.exportWithDialog()); // cancelled: no message
    QVERIFY(rec.messages.isEmpty());
    // The hook is static and holds a reference to the local folder object, so it must not outlive
    // this test.
    Grid::setSaveFileHook(nullptr);
}

void TestGrid::exportFailureMessage()
{
    QTemporaryDir dir;
    // A folder with the name of the target makes the export fail on any platform, without
    // depending on file permissions.
    QVERIFY(QDir(dir.path()).mkdir("a folder.xlsx"));
    Grid g;
    RowModel *m = clients(&g);
    g.setColumns(clientColumns());
    g.setModel(m);
    Grid::setSaveFileHook([&](QWidget *, const QString &) { return dir.filePath("a folder.xlsx"); });
    msg::Recorder rec;
    QVERIFY(!g.exportWithDialog());
    // Reset before the checks, because a failing QCOMPARE leaves the function at once and would
    // leave the hook pointing to a folder object that is gone.
    Grid::setSaveFileHook(nullptr);
    QCOMPARE(rec.texts(), QStringList({"Hata!Dosya oluşturulamadı."}));
    // The failed export must leave what was there untouched and clean up its own part file.
    QVERIFY(QFileInfo(dir.filePath("a folder.xlsx")).isDir());
    QVERIFY(!QFile::exists(dir.filePath(".a folder.xlsx.part")));
}

// Reads a workbook put together by hand with features that the grid's own export need not use:
// sheets listed in another order than their relationships, rich text, cells without a reference,
// gaps between rows, and user-defined date formats.
void TestGrid::readHandMadeWorkbook()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("cariler.xlsx");
    const QByteArray rootRels =
        "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>";
    // The sheets are tied to their parts by relationship id and not by position: the first, Boş,
    // has rId2 and the second rId1. A reader that went by order would swap them.
    const QByteArray workbook =
        "<?xml version=\"1.0\"?><workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
        "<sheet name=\"Boş\" sheetId=\"1\" r:id=\"rId2\"/><sheet name=\"Cariler\" sheetId=\"2\" r:id=\"rId1\"/>"
        "</sheets></workbook>";
    // One target starts with a slash and counts from the package root, the others are relative to
    // the xl folder. Both forms must lead to the right part.
    const QByteArray wbRels =
        "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" Target=\"/xl/worksheets/data.xml\"/>"
        "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" Target=\"worksheets/empty.xml\"/>"
        "<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" Target=\"sharedStrings.xml\"/>"
        "<Relationship Id=\"rId4\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" Target=\"styles.xml\"/>"
        "</Relationships>";
    // Text 1 is split into two formatted runs that have to be joined to "ayşe yılmaz", and its
    // phonetic rPh part must not be added. Text 2 keeps the spaces around it.
    const QByteArray shared =
        "<?xml version=\"1.0\"?><sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
        "<si><t>Ünvan</t></si><si><r><t>ayşe </t></r><r><rPr><b/></rPr><t>yılmaz</t></r><rPh><t>x</t></rPh></si>"
        "<si><t xml:space=\"preserve\"> Bilanço </t></si></sst>";
    // A cell's s value counts the xf entries of cellXfs only. If the one in cellStyleXfs were
    // counted too, every index would shift by one: s="2" would then mean the dd/mm/yyyy format and
    // turn the 150.5 of E2 into a date.
    const QByteArray styles =
        "<?xml version=\"1.0\"?><styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
        "<numFmts><numFmt numFmtId=\"164\" formatCode=\"dd/mm/yyyy;@\"/><numFmt numFmtId=\"165\" formatCode=\"#,##0.00\\ &quot;₺&quot;\"/>"
        "<numFmt numFmtId=\"166\" formatCode=\"[$-41F]dd\\.mm\\.yyyy\\ hh:mm\"/></numFmts>"
        "<cellStyleXfs><xf numFmtId=\"14\"/></cellStyleXfs>"
        "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"164\"/><xf numFmtId=\"165\"/><xf numFmtId=\"14\"/>"
        "<xf numFmtId=\"166\"/><xf numFmtId=\"20\"/></cellXfs></styleSheet>";
    // Row 4 has cells without r, which take the columns A to F in turn. Rows 3, 5, 6 and 8 are
    // left out. Row 9 has a formatted cell without a value.
    const QByteArray sheet =
        "<?xml version=\"1.0\"?><worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
        "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"E1\" t=\"inlineStr\"><is><t>Borç</t></is></c></row>"
        "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>1</v></c><c r=\"C2\"><v>2125551234</v></c>"
        "<c r=\"E2\" s=\"2\"><v>150.5</v></c><c r=\"F2\" s=\"1\"><v>45658</v></c></row>"
        "<row r=\"4\"><c t=\"s\"><v>2</v></c><c t=\"b\"><v>1</v></c><c t=\"str\"><f>A1</f><v>Ünvan</v></c>"
        "<c s=\"3\"><v>60</v></c><c s=\"4\"><v>45658.75</v></c><c s=\"5\"><v>0.5</v></c></row>"
        "<row r=\"7\"><c r=\"A7\" s=\"2\"/><c r=\"B7\" t=\"e\"><v>#DIV/0!</v></c></row>"
        "<row r=\"9\"><c r=\"A9\" s=\"1\"/></row>"
        "</sheetData></worksheet>";
    const QByteArray empty =
        "<?xml version=\"1.0\"?><worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData/></worksheet>";
    QVERIFY(writeZip(path, {{"_rels/.rels", rootRels}, {"xl/workbook.xml", workbook},
                            {"xl/_rels/workbook.xml.rels", wbRels}, {"xl/sharedStrings.xml", shared},
                            {"xl/styles.xml", styles}, {"xl/worksheets/data.xml", sheet},
                            {"xl/worksheets/empty.xml", empty}}));
    XlsxReader r(path);
    QVERIFY2(r.isOpen(), qPrintable(r.errorString()));
    QCOMPARE(r.sheetNames(), QStringList({"Boş", "Cariler"}));
    QVERIFY(r.readSheet(0).isEmpty());
    const XlsxSheet rows = r.readSheet("Cariler");
    QCOMPARE(rows.size(), 7); // the formatted empty cell of row 9 is no value
    // Rows are filled up to the widest used column, F, so there are six entries even where the
    // sheet names two cells.
    QCOMPARE(rows[0], QVariantList({"Ünvan", {}, {}, {}, "Borç", {}}));
    // Serial day 45658 is 1 January 2025 and becomes a date because of style 1. The phone number
    // has no style and stays a number.
    QCOMPARE(rows[1], QVariantList({"ayşe yılmaz", {}, 2125551234.0, {}, 150.5, QDate(2025, 1, 1)}));
    // A whole number is written out in full, with no exponent and no grouping, so a phone number
    // stays usable as text.
    QCOMPARE(XlsxReader::cellText(rows[1][2]), QString("2125551234"));
    QCOMPARE(XlsxReader::cellText(rows[1][4]), QString("150,5"));
    // Row 3 does not occur in the sheet but keeps its place as six empty values, so later rows
    // hold their numbers.
    QCOMPARE(rows[2], QVariantList(6));
    // Day 60 is the 29 February 1900 that spreadsheets count although it did not exist; here it
    // reads as 28 February. 45658.75 adds three quarters of a day, 18:00, and 0.5 with a time
    // format is 12:00 with no date.
    QCOMPARE(rows[3], QVariantList({" Bilanço ", true, "Ünvan", QDate(1900, 2, 28),
                                    QDateTime(QDate(2025, 1, 1), QTime(18, 0)), QTime(12, 0)}));
    // The text of an error cell is passed on as it stands.
    QCOMPARE(rows[6], QVariantList({{}, "#DIV/0!", {}, {}, {}, {}}));
    // Not a workbook.
    QFile junk(dir.filePath("junk.xlsx"));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write("not a zip");
    junk.close();
    XlsxReader bad;
    QVERIFY(!bad.open(junk.fileName()));
    QVERIFY(!bad.errorString().isEmpty());
}

// Two values sit in opposite corners of the largest sheet, 1048576 rows by 16384 columns. A dense
// table would need about 17 thousand million entries, so storage and reading must depend on the
// cells present and not on the extent.
void TestGrid::farCellKeptSparse()
{
    // One value in the sheet's last cell: read at once, without laying out the
    // sixteen thousand million empty cells before it.
    QTemporaryDir dir;
    const QString path = dir.filePath("uzak.xlsx");
    QVERIFY(writeWorkbook(path, "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>baş</t></is></c></row>"
                                "<row r=\"1048576\"><c r=\"XFD1048576\"><v>7</v></c></row>", {}));
    // Started after the workbook is written, so the limit covers the reading and the checks below
    // but not the making of the file.
    QElapsedTimer t;
    t.start();
    QString err;
    const XlsxSheet rows = XlsxReader::readFirstSheet(path, &err);
    QVERIFY2(err.isEmpty(), qPrintable(err));
    QCOMPARE(rows.rowCount(), 1048576);
    QCOMPARE(rows.columnCount(), 16384);
    // Row numbers count from 0 here, so the sheet's last row is 1048575. Loops over a sheet like
    // this one should go through this list and not through rowCount.
    QCOMPARE(rows.rowsWithValues(), QList<int>({0, 1048575}));
    QCOMPARE(rows.value(0, 0), QVariant("baş"));
    QCOMPARE(rows.value(1048575, 16383), QVariant(7.0));
    QVERIFY(!rows.value(5000, 5).isValid());
    // Asking for a whole row does lay it out in full width, but for that row alone.
    QCOMPARE(rows[0].size(), 16384);
    QVERIFY(t.elapsed() < 5000);
}

// Each row gives a workbook that must be refused, the stage at which that happens, and a piece of
// the expected message. Shared texts are read when the file is opened, so faults in them make the
// opening fail. Faults in a sheet come up when that sheet is read.
void TestGrid::damagedOrHostileWorkbooks_data()
{
    QTest::addColumn<QByteArray>("sheet");
    QTest::addColumn<QByteArray>("shared");
    QTest::addColumn<int>("damage");      // 0 none, 1 a byte of the shared texts changed in the file
    QTest::addColumn<qint64>("partLimit"); // 0: the default
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QString>("mentions");
    const QByteArray two = "<si><t>bir</t></si><si><t>iki</t></si>";
    const QByteArray cellS = "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>1</v></c></row>";
    // The row number does not fit in 32 bits, so it must be caught as out of range and must not
    // wrap round to a small valid row.
    QTest::newRow("a cell past the last row") << QByteArray("<row><c r=\"A99999999999\"><v>1</v></c></row>")
                                              << QByteArray() << 0 << qint64(0) << true << "sınırları dışında";
    QTest::newRow("a row number past the sheet") << QByteArray("<row r=\"2000000\"><c><v>1</v></c></row>")
                                                 << QByteArray() << 0 << qint64(0) << true << "satır numarası";
    // XFD is column 16384, the last one; XFE works out to 24 * 676 + 6 * 26 + 5 = 16385, just one
    // too many.
    QTest::newRow("a column past XFD") << QByteArray("<row r=\"1\"><c r=\"XFE1\"><v>1</v></c></row>")
                                       << QByteArray() << 0 << qint64(0) << true << "sınırları dışında";
    // Forty letters read as a base 26 number overflow a 64-bit integer, so the range has to be
    // checked while the letters are being added up.
    QTest::newRow("column letters without end")
        << QByteArray("<row r=\"1\"><c r=\"" + QByteArray(40, 'Z') + "1\"><v>1</v></c></row>") << QByteArray() << 0
        << qint64(0) << true << "sınırları dışında";
    // The 300000 spaces shrink to very little in the archive, so the limit of 200000 has to be
    // held against the unpacked size. The cells before them are good, and still no partial sheet
    // may be returned.
    QTest::newRow("unpacks past the limit")
        << QByteArray(cellS + "<row r=\"2\"><c r=\"A2\"><v>1</v></c></row>" + QByteArray(300000, ' ')) << two << 0
        << qint64(200000) << true << "büyük";
    QTest::newRow("shared texts past the limit") << cellS << QByteArray(two + QByteArray(300000, ' ')) << 0
                                                 << qint64(200000) << false << "büyük";
    // The text ends inside an element, and the closing sst tag that writeWorkbook adds then does
    // not match.
    QTest::newRow("shared texts cut short") << cellS << QByteArray("<si><t>bir</t></si><si><t>ik") << 0 << qint64(0)
                                            << false << "sharedStrings.xml bozuk";
    // Damage 1 has the test change a byte in the finished file. The XML stays well formed, so the
    // checksum of the zip entry is what gives the change away.
    QTest::newRow("shared texts changed in the file") << cellS << two << 1 << qint64(0) << false << "bozuk";
    // Index 5 with two texts in the table. The message names the cell, B1, so that the user can
    // find it.
    QTest::newRow("a shared text that is not there")
        << QByteArray("<row r=\"1\"><c r=\"B1\" t=\"s\"><v>5</v></c></row>") << two << 0 << qint64(0) << true
        << "B1";
    // The part is missing altogether. The workbook still opens, and the fault appears at the first
    // cell that refers to a shared text.
    QTest::newRow("no shared texts at all") << cellS << QByteArray() << 0 << qint64(0) << true << "A1";
    QTest::newRow("not a number") << QByteArray("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>x</v></c></row>") << two << 0
                                  << qint64(0) << true << "A1";
    QTest::newRow("sheet cut short") << QByteArray("<row r=\"1\"><c r=\"A1\"><v>1") << QByteArray() << 0
                                     << qint64(0) << true << "sheet1.xml";
}

// Builds the workbook of the data row, damages it if asked, and checks that reading fails with a
// message and without any rows.
void TestGrid::damagedOrHostileWorkbooks()
{
    QFETCH(QByteArray, sheet);
    QFETCH(QByteArray, shared);
    QFETCH(int, damage);
    QFETCH(qint64, partLimit);
    QFETCH(bool, opens);
    QFETCH(QString, mentions);
    QTemporaryDir dir;
    const QString path = dir.filePath("kotu.xlsx");
    // For the damage case the parts are stored uncompressed, otherwise the text searched for below
    // would not be found in the file.
    QVERIFY(writeWorkbook(path, sheet, shared, damage != 0));
    if (damage) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QByteArray bytes = f.readAll();
        // Finds the second shared text; the offset 3 used below skips the three characters of its
        // opening tag, so "iki" becomes "Xki" and the length stays the same.
        const int at = int(bytes.indexOf("<t>iki</t>"));
        QVERIFY(at > 0);
        bytes[at + 3] = 'X'; // still good XML, but not what was packed
        f.seek(0);
        f.write(bytes);
    }
    XlsxLimits limits;
    // A limit of 0 in the table means that the reader's own default stays in force.
    if (partLimit)
        limits.maxPartBytes = partLimit;
    XlsxReader r(path, limits);
    QCOMPARE(r.isOpen(), opens);
    if (opens) {
        // An empty result alone could also mean an empty sheet, so callers have to look at
        // errorString to tell the two apart.
        QVERIFY(r.readSheet(0).isEmpty());
        QVERIFY2(!r.errorString().isEmpty(), "no error reported");
    }
    QVERIFY2(r.errorString().contains(mentions), qPrintable(r.errorString()));
}

// Marks belong to the record's key and not to the row number. They have to survive new rows,
// sorting and filtering, and a record that is absent for a while gets its mark back when it
// returns.
void TestGrid::marksSurviveRefreshAndFilter()
{
    Grid g;
    RowModel *m = clients(&g);
    g.setColumns(clientColumns());
    g.setModel(m);
    g.setRowMarking(true);
    QSignalSpy changed(&g, &Grid::checkedChanged);
    g.setRowChecked(1, true); // ID 2
    g.setRowChecked(3, true); // ID 4
    QCOMPARE(changed.count(), 2);
    QCOMPARE(g.checkedKeys(), QVariantList({2LL, 4LL}));

    // A refresh brings the rows in another order, one of them gone for a while.
    QVector<QVariantList> rows = m->rows();
    std::reverse(rows.begin(), rows.end());
    // After the reversal the order is 5, 4, 3, 2, 1, so index 1 is the marked record with ID 4.
    QVariantList four = rows.takeAt(1);
    m->setRows(rows);
    // ID 4 is left out while its row is missing, although its mark is remembered for the next
    // refresh.
    QCOMPARE(g.checkedKeys(), QVariantList({2LL}));
    rows.append(four);
    m->setRows(rows);
    QCOMPARE(g.checkedKeys(), QVariantList({2LL, 4LL}));
    g.sortBy("UNVANSIRKET");
    // CAN ŞİRKETİ (4) sorts before ÇINAR (2). This list follows the rows on screen and leaves out
    // filtered ones, while checkedKeys covers hidden rows as well.
    QCOMPARE(g.checkedKeysShown(), QVariantList({4LL, 2LL}));
    g.setFindText("ÇINAR");
    QCOMPARE(g.checkedKeysShown(), QVariantList({2LL}));
    QCOMPARE(g.checkedKeys().size(), 2);
    QVERIFY(g.isRowChecked(0));
    // Space on the focused row toggles its mark.
    g.setCurrentRow(0);
    // The key goes to the view, and the one row shown is ID 2. After the filter is lifted, ID 4 is
    // the mark that remains.
    QTest::keyClick(g.view(), Qt::Key_Space);
    QVERIFY(!g.isRowChecked(0));
    g.setFindText(QString());
    QCOMPARE(g.checkedKeys(), QVariantList({4LL}));
    // Marking by a test over the rows shown, then clearing.
    g.checkShownRows([&](int row) { return g.value(row, "BORC").toDouble() > 50; });
    // BORC is above 50 for the IDs 1, 2 and 4, with 100, 250.5 and 1000. ID 4 was marked already
    // and counts once.
    QCOMPARE(g.checkedCount(), 3);
    g.uncheckAll();
    QCOMPARE(g.checkedCount(), 0);

    // The row indicator shows the marks: a marked row's box differs from an unmarked one's.
    g.resize(400, 300);
    g.show();
    g.setRowChecked(0, true);
    QHeaderView *ind = g.view()->verticalHeader();
    // Cuts the picture of one row's box out of a grab of the whole vertical header. Comparing two
    // such pictures needs no knowledge of how a mark is drawn.
    auto kutu = [&](int row) {
        const QImage im = ind->grab().toImage();
        return im.copy(QRect(0, ind->sectionViewportPosition(row), ind->width(), ind->sectionSize(row)));
    };
    QVERIFY(kutu(0) != kutu(1));
    g.setRowChecked(0, false);
    // Once the mark is removed the two boxes must be identical, which shows that the difference
    // seen before came from the mark alone.
    QCOMPARE(kutu(0), kutu(1));
}

// The focus follows the record by its key when the rows are replaced, and falls back to the first
// row when the record is gone.
void TestGrid::navigatorAndFocusAcrossRefresh()
{
    Grid g;
    RowModel m({"ID", "UNVANSIRKET"});
    g.setColumns({GridColumn::text("UNVANSIRKET", "Ünvan")});
    g.setModel(&m);
    QCOMPARE(g.navigatorText(), QString("0 / 0"));
    // Without rows the current row is -1 and the navigator shows zeros. The first rows to arrive
    // put the focus on row 0 without a call from outside.
    QCOMPARE(g.currentRow(), -1);
    QVector<QVariantList> rows;
    for (int i = 1; i <= 120; ++i)
        rows.append({qlonglong(i), QString("CARİ %1").arg(i, 3, 10, QLatin1Char('0'))});
    m.setRows(rows);
    QCOMPARE(g.navigatorText(), QString("1 / 120"));
    g.setCurrentRow(2);
    QCOMPARE(g.navigatorText(), QString("3 / 120"));
    QSignalSpy current(&g, &Grid::currentRowChanged);
    // The refreshed rows come back reversed: the focus follows the record.
    std::reverse(rows.begin(), rows.end());
    m.setRows(rows);
    QCOMPARE(g.currentValue("ID").toLongLong(), 3LL);
    // ID 3 was the third of 120, so in the reversed rows it is the 118th, at index 117. That index
    // is removed further down.
    QCOMPARE(g.navigatorText(), QString("118 / 120"));
    QVERIFY(current.count() >= 1);
    // Gone from the rows: the first row takes the focus.
    rows.remove(117);
    m.setRows(rows);
    QCOMPARE(g.currentRow(), 0);
    // The keys are stored as 64-bit integers and asked for as an int. Keys are compared by value,
    // so numbers of different types, and texts in rowById, can name the same record.
    QVERIFY(g.setCurrentByKey("ID", QVariant(50)));
    QCOMPARE(g.currentValue("UNVANSIRKET").toString(), QString("CARİ 050"));
    QVERIFY(!g.setCurrentByKey("ID", 3));
    QCOMPARE(m.rowById("50"), m.rowById(50.0));
}

// Columns with figures or dates must not cut their content off, whatever width was declared, as a
// cut number can be read as a different one. The declared widths here are too small on purpose.
void TestGrid::columnsFitTheFigures()
{
    RowModel m({"ID", "BORC", "ADET", "VADE", "TS"});
    m.appendRow({1, -999999999.99, 7, QDate(2026, 12, 28), QDateTime(QDate(2026, 12, 28), QTime(23, 58))});
    Grid g;
    g.setColumns({GridColumn::amount("BORC", "Borç", 60).withSum(),
                  GridColumn::number("ADET", "Adet", "0", 40),
                  GridColumn::date("VADE", "Vadesi", 40),
                  GridColumn::dateTime("TS", "Tarih /Saat", 50).withFormat("dd.MM.yyyy HH:mm")});
    g.setModel(&m);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    // Measures in bold, which takes more room than the regular font, plus 8 pixels of margin. The
    // text comes from the view's model, so it is the formatted one.
    auto fits = [&](const char *column) {
        QFont bold = g.view()->font();
        bold.setBold(true);
        const QString shown = g.view()->model()->index(0, g.columnIndex(column)).data().toString();
        return g.columnWidth(column) >= QFontMetrics(bold).horizontalAdvance(shown) + 8;
    };
    for (const char *c : {"BORC", "VADE", "TS"})
        QVERIFY2(fits(c), c);
    // The plain count format "0" does not take part in the widening.
    QCOMPARE(g.columnWidth("ADET"), 40); // counts keep their width
    // a larger font, and a narrow width restored from a layout file, widen again
    QFont big = g.font();
    big.setPointSize(big.pointSize() + 4);
    g.setFont(big);
    QVERIFY(fits("BORC"));
    QTemporaryDir dir;
    const QString ini = dir.filePath("dar.ini");
    // The width of 20 is set, saved and restored, so the last check shows that a layout file
    // cannot bring a cut-off amount back.
    g.setColumnWidth("BORC", 20);
    QVERIFY(g.saveLayout(ini));
    QVERIFY(g.restoreLayout(ini));
    QVERIFY(fits("BORC"));
}

// Takes the cell editor through a Turkish number, the step to the next cell with Enter, a refused
// date, a column that takes no focus, and typing right after a click.
void TestGrid::editCellWithTurkishNumber()
{
    RowModel m({"ID", "ISLEMADI", "TUTAR", "VADE"});
    m.appendRow({1, "KDV", 0.0, QVariant()});
    m.appendRow({2, "MUHTASAR", 10.0, QDate(2025, 6, 26)});
    Grid g;
    g.setColumns({GridColumn::text("ISLEMADI", "İşlem Adı").noFocus(),
                  GridColumn::number("TUTAR", "Tutar", ",0.00 ₺;-,0.00 ₺").withBlankZero().allowEdit().withSum(),
                  GridColumn::date("VADE", "Son Ödeme").allowEdit()});
    g.setModel(&m);
    g.setEnterMovesToNextCell(true, false);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    QSignalSpy edited(&g, &Grid::cellEdited);
    g.setCurrentCell(0, "TUTAR");
    g.editCurrentCell();
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(editor);
    // Selecting first makes the typed text replace what the editor was opened with.
    editor->selectAll();
    QTest::keyClicks(editor, "1.234,5");
    QTest::keyClick(editor, Qt::Key_Return);
    // The dot is read as a thousands sign and the comma as the decimal sign. The footer then
    // follows at once: 1234.5 + 10 = 1244.5.
    QCOMPARE(m.value(0, "TUTAR").toDouble(), 1234.5);
    QCOMPARE(edited.count(), 1);
    QCOMPARE(edited.at(0).at(1).toString(), QString("TUTAR"));
    QCOMPARE(g.summaryText("TUTAR"), QString("1.244,50 ₺"));
    // Enter went on to the date and opened it; a bad date keeps the old value.
    QCOMPARE(g.currentColumn(), QString("VADE"));
    // Fetched again, because Enter closed the first editor and opened another one for the date.
    editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(editor);
    QTest::keyClicks(editor, "31.02.2025");
    QTest::keyClick(editor, Qt::Key_Return);
    // 31 February does not exist, so nothing is written to the model and cellEdited is not sent a
    // second time.
    QVERIFY(m.value(0, "VADE").isNull());
    QCOMPARE(edited.count(), 1);
    // Not a focusable column: the move to the left stays on the amount.
    g.setCurrentCell(1, "TUTAR");
    QTest::keyClick(g.view(), Qt::Key_Left);
    // ISLEMADI, to the left, is marked with noFocus, so the key finds no cell to go to.
    QCOMPARE(g.currentColumn(), QString("TUTAR"));

    // A click on a cell of the focused row, then typing at once: every key
    // typed reaches the cell, none waits for a double-click interval.
    QApplication::setActiveWindow(&g);
    QVERIFY(QTest::qWaitForWindowActive(&g));
    QTableView *v = g.view();
    const QRect r = v->visualRect(v->model()->index(1, g.columnIndex("TUTAR")));
    // The first click gives the cell the focus and the second one hits a cell that already has it.
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center());
    // The focus widget is asked for on every key, because the first key can open an editor that
    // takes the focus for the rest. A lost key would show in the value: "1.750" has to arrive
    // whole to be read as 1750.
    for (const char ch : QByteArray("1.750"))
        QTest::keyClick(QApplication::focusWidget(), ch);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(m.value(1, "TUTAR").toDouble(), 1750.0);
}

// Covers editors that choose from a list, and the button column. A lookup column shows a text but
// stores the key.
void TestGrid::editLookupCellAndButton()
{
    RowModel boxes({"ID", "KASAADI"});
    boxes.appendRow({1LL, "MERKEZ KASA"});
    boxes.appendRow({2LL, "ŞUBE KASA"});
    RowModel m({"ID", "KASAID", "ISLEMTIPI"});
    m.appendRow({1, 1LL, "Tahsilat"});
    m.appendRow({2, QVariant(), QVariant()});
    Grid g;
    g.setColumns({GridColumn::text("KASAID", "Kasa Adı").withLookup(&boxes, "KASAADI").allowEdit(),
                  GridColumn::text("ISLEMTIPI", "İşlem Tipi")
                      .withItems({"Tahsilat", "Ödeme", "Kasa Giriş", "Kasa Çıkış"})
                      .allowEdit(),
                  GridColumn::button("SIL", "Sil", "Sil")});
    g.setModel(&m);
    g.show();
    g.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&g));
    QCOMPARE(g.displayText(0, "KASAID"), QString("MERKEZ KASA"));

    g.setCurrentCell(1, "KASAID");
    g.editCurrentCell();
    auto *edit = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(edit);
    typeText(edit, "şu");
    QTest::keyClick(edit, Qt::Key_Return); // picks from the open list
    // The first Return takes the entry into the editor and leaves the model alone. The cell is
    // written by the second one, which stores key 2 and not the text.
    QVERIFY(m.value(1, "KASAID").isNull());
    QTest::keyClick(edit, Qt::Key_Return); // posts the cell
    QCOMPARE(m.value(1, "KASAID").toLongLong(), 2LL);
    QCOMPARE(g.displayText(1, "KASAID"), QString("ŞUBE KASA"));

    g.setCurrentCell(1, "ISLEMTIPI");
    g.editCurrentCell();
    auto *combo = qobject_cast<FixedListCombo *>(QApplication::focusWidget());
    QVERIFY(combo);
    typeText(combo, "ö");
    // A fixed list needs one Return, since typing ö has already selected Ödeme.
    QTest::keyClick(combo, Qt::Key_Return);
    QCOMPARE(m.value(1, "ISLEMTIPI").toString(), QString("Ödeme"));

    QSignalSpy clicked(&g, &Grid::buttonClicked);
    const QRect cell = g.view()->visualRect(g.view()->model()->index(0, g.columnIndex("SIL")));
    QTest::mouseClick(g.view()->viewport(), Qt::LeftButton, {}, cell.center());
    // Waits for the signal, which need not arrive within the click itself. It carries the row and
    // the column name.
    QTRY_COMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).toInt(), 0);
    QCOMPARE(clicked.at(0).at(1).toString(), QString("SIL"));
}

// Decides who gets a key when a text box has the focus: the window's shortcuts must work from
// inside the box, except for keys the box uses for its own editing.
void TestGrid::windowKeysPassThrough()
{
    QMainWindow w;
    auto *g = new Grid(&w);
    RowModel *m = clients(g);
    g->setColumns(clientColumns());
    g->setModel(m);
    w.setCentralWidget(g);
    int excel = 0, find = 0, close = 0, credit = 0;
    // Registers a window shortcut that counts its calls. The counter is captured by pointer, so it
    // has to live as long as the window's actions.
    auto addAction = [&](const QKeySequence &k, int *counter) {
        auto *a = new QAction(&w);
        a->setShortcut(k);
        QObject::connect(a, &QAction::triggered, [counter] { ++*counter; });
        w.addAction(a);
    };
    addAction(QKeySequence(Qt::CTRL | Qt::Key_E), &excel);
    addAction(QKeySequence(Qt::Key_F3), &find);
    addAction(QKeySequence(Qt::Key_Escape), &close);
    addAction(QKeySequence(Qt::CTRL | Qt::Key_A), &credit);
    auto *lc = new LookupCombo(&w);
    lc->setModel(m, "ID", "UNVANSIRKET");
    // The combo needs a place in the window, and the menu area is free because the grid fills the
    // centre.
    w.setMenuWidget(lc);
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    g->toggleFindPanel();
    QLineEdit *fe = g->findEdit();
    // The toggle moves the focus to the find box, and the keys below make sense only after it has
    // arrived.
    QTRY_VERIFY(fe->hasFocus());
    typeText(fe, "can");
    QTest::keyClick(fe, Qt::Key_E, Qt::ControlModifier);
    QTest::keyClick(fe, Qt::Key_F3);
    QCOMPARE(excel, 1);
    QCOMPARE(find, 1);
    // the box's own editing keys stay the box's: Ctrl+A selects its text
    QTest::keyClick(fe, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(credit, 0);
    QCOMPARE(fe->selectedText(), fe->text());
    QVERIFY(!fe->text().isEmpty());
    lc->lineEdit()->setFocus();
    typeText(lc->lineEdit(), "is");
    QTest::keyClick(lc->lineEdit(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(credit, 0);
    QCOMPARE(lc->lineEdit()->selectedText(), lc->lineEdit()->text());
    // Typing has opened the list, which is closed here so that it does not take the Esc meant for
    // the find box.
    lc->hidePopup();
    fe->setFocus();
    // Esc clears the find text first; the next Esc is the window's.
    QTest::keyClick(fe, Qt::Key_Escape);
    QCOMPARE(close, 0);
    QCOMPARE(fe->text(), QString());
    QTest::keyClick(fe, Qt::Key_Escape);
    QCOMPARE(close, 1);
    g->view()->setFocus();
    QTest::keyClick(g->view(), Qt::Key_E, Qt::ControlModifier);
    QTest::keyClick(g->view(), Qt::Key_F3);
    QTest::keyClick(g->view(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(excel, 2);
    QCOMPARE(find, 2);
    // The counter goes up for the first time here: the same shortcut was kept by the two text
    // boxes above, and the view has no text to select.
    QCOMPARE(credit, 1); // outside a text box Ctrl+A is the window's
}

// Types into the lookup as a user would and watches which rows are listed. The row numbers
// compared are those of the model, so 2 is ŞİŞLİ ECZANE and 3 is KIŞLA İNŞAAT.
void TestGrid::lookupTypingTurkish()
{
    RowModel m({"ID", "UNVANSIRKET", "CARIKOD"});
    m.appendRow({10LL, "İSTANBUL GIDA", "CR001"});
    m.appendRow({11LL, "ISPARTA HALI", "CR002"});
    m.appendRow({12LL, "ŞİŞLİ ECZANE", "CR003"});
    m.appendRow({13LL, "KIŞLA İNŞAAT", "CR004"});
    // Ten thousand more rows make the list long enough to matter. Their names and codes match none
    // of the searches below, so they show up only in the full list of 10004.
    for (int i = 0; i < 10000; ++i)
        m.appendRow({qlonglong(1000 + i), QString("CARİ %1").arg(i), QString("X%1").arg(i)});
    QWidget w;
    auto *lc = new LookupCombo(&w);
    lc->setModel(&m, "ID", "UNVANSIRKET");
    lc->setListFields({"UNVANSIRKET", "CARIKOD"});
    lc->setUpperCase(true);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    lc->lineEdit()->setFocus();
    QSignalSpy changed(lc, &LookupCombo::keyValueChanged);

    typeText(lc->lineEdit(), "işl");
    QCOMPARE(lc->text(), QString("İŞL"));
    QCOMPARE(lc->listedRows(), QVector<int>({2}));
    QTest::keyClick(lc->lineEdit(), Qt::Key_Backspace);
    QTest::keyClick(lc->lineEdit(), Qt::Key_Backspace);
    QTest::keyClick(lc->lineEdit(), Qt::Key_Backspace);
    typeText(lc->lineEdit(), "şl");
    QVERIFY(lc->isPopupVisible());
    QCOMPARE(lc->listedRows(), QVector<int>({2, 3}));
    // Typing narrows the list but chooses nothing. The key stays empty until Return takes an
    // entry.
    QVERIFY(!lc->keyValue().isValid());
    typeText(lc->lineEdit(), " ec");
    // The text is now "ŞL EC". Both words have to occur, and KIŞLA İNŞAAT has no EC.
    QCOMPARE(lc->listedRows(), QVector<int>({2}));
    QTest::keyClick(lc->lineEdit(), Qt::Key_Return);
    QVERIFY(!lc->isPopupVisible());
    QCOMPARE(lc->keyValue().toLongLong(), 12LL);
    QCOMPARE(lc->text(), QString("ŞİŞLİ ECZANE"));
    QCOMPARE(lc->value("CARIKOD").toString(), QString("CR003"));
    // One signal for the whole sequence of typing and choosing, so listeners do not see steps in
    // between.
    QCOMPARE(changed.count(), 1);

    // "ı" is not "i": typed lower, it finds the dotless capital.
    lc->lineEdit()->selectAll();
    typeText(lc->lineEdit(), "ısp");
    QCOMPARE(lc->listedRows(), QVector<int>({1}));
    // Down moves in the list, Esc closes it and the choice stays.
    QTest::keyClick(lc->lineEdit(), Qt::Key_Escape);
    QVERIFY(!lc->isPopupVisible());
    QCOMPARE(lc->keyValue().toLongLong(), 12LL);
    QCOMPARE(lc->text(), QString("ŞİŞLİ ECZANE"));
    // The code column is searched too; Down opens the whole list.
    lc->lineEdit()->selectAll();
    typeText(lc->lineEdit(), "cr002");
    QCOMPARE(lc->listedRows(), QVector<int>({1}));
    QTest::keyClick(lc->lineEdit(), Qt::Key_Return);
    QCOMPARE(lc->keyValue().toLongLong(), 11LL);
    QTest::keyClick(lc->lineEdit(), Qt::Key_Down);
    QVERIFY(lc->isPopupVisible());
    QCOMPARE(lc->listedRows().size(), 10004);
    QTest::keyClick(lc->lineEdit(), Qt::Key_Down);
    QTest::keyClick(lc->lineEdit(), Qt::Key_Return);
    // The full list opens on the present choice, row 1, so one more Down goes to row 2, which is
    // ID 12.
    QCOMPARE(lc->keyValue().toLongLong(), 12LL);
}

// Covers what happens to the typed text when the box is left, and to the choice when the model
// gets new rows.
void TestGrid::lookupCommitAndRefresh()
{
    RowModel m({"ID", "KASAADI"});
    m.appendRow({1, "MERKEZ KASA"});
    m.appendRow({2, "ŞUBE KASA"});
    QWidget w;
    auto *lc = new LookupCombo(&w);
    auto *other = new QLineEdit(&w);
    lc->setModel(&m, "ID", "KASAADI");
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QVERIFY(lc->setKeyValue(2LL));
    QCOMPARE(lc->text(), QString("ŞUBE KASA"));
    // A key without a row is refused, and the earlier choice is cleared with it: the box does not
    // stay on ŞUBE KASA.
    QVERIFY(!lc->setKeyValue(99));
    QVERIFY(!lc->keyValue().isValid());
    QCOMPARE(lc->text(), QString());
    // A typed text that names a row is the choice when the box is left.
    lc->lineEdit()->setFocus();
    typeText(lc->lineEdit(), "merkez kasa");
    other->setFocus();
    // Leaving the box compares the text with the rows regardless of case, so small letters find
    // MERKEZ KASA, and the box then shows the row's own spelling.
    QCOMPARE(lc->keyValue().toInt(), 1);
    QCOMPARE(lc->text(), QString("MERKEZ KASA"));
    // A text naming no row brings the choice's text back; an empty one clears.
    lc->lineEdit()->setFocus();
    lc->lineEdit()->selectAll();
    typeText(lc->lineEdit(), "yok");
    other->setFocus();
    QCOMPARE(lc->keyValue().toInt(), 1);
    QCOMPARE(lc->text(), QString("MERKEZ KASA"));
    lc->lineEdit()->setFocus();
    lc->lineEdit()->clear();
    other->setFocus();
    // An empty box is read as "no choice" and not as a text naming no row, which would have
    // brought MERKEZ KASA back.
    QVERIFY(!lc->keyValue().isValid());
    // A refresh keeps the choice while its row exists.
    lc->setKeyValue(2);
    m.setRows({{2, "ŞUBE KASASI"}, {3, "YENİ"}});
    QCOMPARE(lc->keyValue().toInt(), 2);
    // The key is kept and the text is read again from the new row, which now has a longer name.
    QCOMPARE(lc->text(), QString("ŞUBE KASASI"));
    QSignalSpy changed(lc, &LookupCombo::keyValueChanged);
    m.setRows({{3, "YENİ"}});
    QVERIFY(!lc->keyValue().isValid());
    // Losing the row clears the choice and tells listeners once. The spy was created after the
    // first refresh, so it counts this change alone.
    QCOMPARE(changed.count(), 1);
}

// Letters typed in quick succession form one search text, matched against the beginning of the
// entries. After a pause the next letter starts a new search.
void TestGrid::fixedListTyping()
{
    const QStringList months = {"Ocak", "Şubat", "Mart", "Nisan", "Mayıs", "Haziran", "Temmuz",
                                "Ağustos", "Eylül", "Ekim", "Kasım", "Aralık"};
    FixedListCombo c(months);
    c.show();
    QCOMPARE(c.itemIndex(), -1);
    typeText(&c, "ş");
    QCOMPARE(c.itemIndex(), 1);
    // Waits a little longer than the keyboard interval, after which the typed text is forgotten.
    // Without it "ma" would be added to the "ş" before it.
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    typeText(&c, "ma");
    QCOMPARE(c.currentText(), QString("Mart"));
    typeText(&c, "y");
    // "ma" stops at Mart, the first match, and the added y makes "may", which fits Mayıs.
    QCOMPARE(c.currentText(), QString("Mayıs"));
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    typeText(&c, "e");
    QCOMPARE(c.currentText(), QString("Eylül"));
    typeText(&c, "k");
    QCOMPARE(c.currentText(), QString("Ekim"));
    QVERIFY(c.setItemText("ARALIK"));
    QCOMPARE(c.itemIndex(), 11);
    QVERIFY(!c.setItemText("Aralik"));
}

void TestGrid::otherTableModels()
{
    // Models other than RowModel (the data module's queries): fields by header name.
    auto table = [](const QStringList &fields, const QList<QVariantList> &rows) {
        auto *m = new QStandardItemModel(int(rows.size()), int(fields.size()));
        m->setHorizontalHeaderLabels(fields);
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < fields.size(); ++c)
                m->setData(m->index(r, c), rows[r][c], Qt::EditRole);
        return m;
    };
    // Both models are declared before the grid and the combo and so are destroyed after them.
    std::unique_ptr<QStandardItemModel> users(table({"ID", "KULLANICIADI"}, {{1, "Admin"}, {2, "Ayşe"}}));
    std::unique_ptr<QStandardItemModel> boxes(
        table({"id", "KasaAdi", "KULLANICIID", "KALAN"},
              {{10, "MERKEZ", 2, 5.0}, {11, "ŞUBE", 1, 0.0}, {12, "İZMİR", QVariant(), 7.5}}));
    Grid g;
    g.setColumns({GridColumn::text("KASAADI", "Kasa Adı"),
                  GridColumn::text("KULLANICIID", "Kullanıcı Adı").withLookup(users.get(), "KULLANICIADI"),
                  GridColumn::amount("KALAN", "Kalan").withSum()});
    g.setModel(boxes.get());
    QCOMPARE(g.displayText(0, "KULLANICIID"), QString("Ayşe"));
    QCOMPARE(g.displayText(1, "KALAN"), QString());
    QCOMPARE(g.summaryValue("KALAN").toDouble(), 12.5);
    g.setFindText("ayşe");
    QCOMPARE(g.rowCount(), 1);
    // The find works on the looked-up name: "ayşe" is the text of user 2, and the row holding that
    // key is the box with ID 10.
    QCOMPARE(g.currentValue("ID").toInt(), 10);
    // A renamed user shows at once and is found by its new name.
    users->setData(users->index(1, 1), "Fatma", Qt::EditRole);
    QCOMPARE(g.displayText(0, "KULLANICIID"), QString("Fatma"));
    g.setFindText("fatma");
    QCOMPARE(g.rowCount(), 1);

    LookupCombo lc;
    lc.setModel(boxes.get(), "ID", "KASAADI");
    QVERIFY(lc.setKeyValue(12));
    QCOMPARE(lc.text(), QString("İZMİR"));
    QCOMPARE(lc.value("KALAN").toDouble(), 7.5);
    boxes->removeRow(2);
    // Removing the chosen row clears the choice here too, without a full refresh of the model.
    QVERIFY(!lc.keyValue().isValid());
}

// Supplies main with an application object and runs the slots of TestGrid. The include after it is
// needed because a Q_OBJECT class defined in a source file has its generated code compiled in with
// that file.
QTEST_MAIN(TestGrid)
#include "tst_grid.moc"
