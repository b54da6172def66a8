// Times the grid over a million rows: filling, find filtering, sorting,
// footer sums, scrolling, and the lookup picker over ten thousand clients.
// Run: build/bench/bench_grid [rows] [--export]

#include "bench/BenchKit.h"
#include "platform/grid/Grid.h"
#include "platform/LookupCombo.h"
#include "platform/RowModel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QKeyEvent>

#include <cstdio>

using namespace kv;

namespace {

// Each row is laid out in the order of the field names given to setRows: ID, CARIKOD, UNVANSIRKET,
// BORC, TARIH, ISLEMAYI. Changing the order here means changing both setRows lists in main.
QVector<QVariantList> makeRows(int n)
{
    // The bounded(16) and bounded(12) calls below repeat the lengths of these two tables, so
    // adding or removing a word means changing the bound too.
    static const char *const words[] = {"İSTANBUL", "GIDA", "ÇINAR", "İNŞAAT", "ŞAHİN", "OTOMOTİV",
                                        "ÖZTÜRK", "TEKSTİL", "ÜNAL", "KIRTASİYE", "AĞAOĞLU",
                                        "LOJİSTİK", "ISPARTA", "HALI", "YILMAZ", "ECZANE"};
    static const char *const months[] = {"Ocak", "Şubat", "Mart", "Nisan", "Mayıs", "Haziran",
                                         "Temmuz", "Ağustos", "Eylül", "Ekim", "Kasım", "Aralık"};
    // The fixed seed makes runs comparable: the same build draws the same rows each time, and a
    // smaller n gives a prefix of a larger set.
    QRandomGenerator rng(12345);
    QVector<QVariantList> rows;
    rows.reserve(n);
    for (int i = 0; i < n; ++i) {
        const QString title = QString::fromUtf8(words[rng.bounded(16)]) + QLatin1Char(' ')
                              + QString::fromUtf8(words[rng.bounded(16)]) + QLatin1Char(' ')
                              + QString::number(i);
        // For i = 0 this gives ID 1 and code CR0000001. Amounts run from 0.00 to 999.99 and dates
        // from 2020-01-01 to 2025-06-22. The month name is drawn on its own and need not match the
        // date.
        rows.append({qlonglong(i + 1), QStringLiteral("CR%1").arg(i + 1, 7, 10, QLatin1Char('0')),
                     title, double(rng.bounded(100000)) / 100.0,
                     QDate(2020, 1, 1).addDays(rng.bounded(2000)),
                     QString::fromUtf8(months[rng.bounded(12)])});
    }
    return rows;
}

using bench::report;
using bench::timeIt;

} // namespace

int main(int argc, char **argv)
{
    // Must come before QApplication is constructed, which picks its platform plugin then. A
    // platform already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int n = 1000000;
    bool exportToo = false;
    for (int i = 1; i < argc; ++i) {
        // toInt gives 0 for text that is not a number, so unknown arguments, zero and negative
        // counts leave n as it was; of several counts the last one wins.
        if (QByteArray(argv[i]) == "--export")
            exportToo = true;
        else if (QByteArray(argv[i]).toInt() > 0)
            n = QByteArray(argv[i]).toInt();
    }
    std::printf("rows: %d\n", n);

    QVector<QVariantList> rows;
    report("make rows", timeIt([&] { rows = makeRows(n); }));

    RowModel model;
    Grid grid;
    grid.setColumns({GridColumn::text("CARIKOD", "Cari Kod"),
                     GridColumn::text("UNVANSIRKET", "Ünvan / Şirket", 260),
                     GridColumn::amount("BORC", "Borç").withSum().noSearch(),
                     GridColumn::date("TARIH", "Tarih"), GridColumn::text("ISLEMAYI", "İşlem Ayı"),
                     GridColumn::filler()});
    grid.setModel(&model);
    grid.resize(1000, 700);
    grid.show();
    // Handles the events pending from show() now, so their cost does not fall into the first grid
    // timing.
    QApplication::processEvents();

    report("hand rows to the grid (reset)", timeIt([&] {
        // The rows are given up here and not read again in main; the refresh step below takes its
        // rows from the model instead.
        model.setRows({"ID", "CARIKOD", "UNVANSIRKET", "BORC", "TARIH", "ISLEMAYI"}, std::move(rows));
    }));
    report("footer sum of all rows", timeIt([&] { grid.summaryValue("BORC"); }));
    report("find 'şahin' (builds the search keys)", timeIt([&] { grid.setFindText("şahin"); }));
    std::printf("  shown: %d\n", grid.rowCount());
    report("find 'şahin gıda'", timeIt([&] { grid.setFindText("şahin gıda"); }));
    std::printf("  shown: %d\n", grid.rowCount());
    // The two-word find is still in force, so this sum compares with the one over the full set
    // above.
    report("footer sum of the rows shown", timeIt([&] { grid.summaryValue("BORC"); }));
    report("find '123456' (one row)", timeIt([&] { grid.setFindText("123456"); }));
    std::printf("  shown: %d\n", grid.rowCount());
    // The sorts that follow need the full row set back, or they would be timed on the few rows the
    // last find left.
    report("clear the find text", timeIt([&] { grid.setFindText(QString()); }));
    report("sort by title (Turkish order)", timeIt([&] { grid.sortBy("UNVANSIRKET"); }));
    std::printf("  first: %s\n", qPrintable(grid.value(0, "UNVANSIRKET").toString()));
    report("sort by month name (12 texts)", timeIt([&] { grid.sortBy("ISLEMAYI"); }));
    report("sort by amount", timeIt([&] { grid.sortBy("BORC", Qt::DescendingOrder); }));
    report("sort by date", timeIt([&] { grid.sortBy("TARIH"); }));
    report("find 'ecz' on the sorted rows", timeIt([&] { grid.setFindText("ecz"); }));
    std::printf("  shown: %d\n", grid.rowCount());
    // Undoes the find and the date sort outside any timing, so scrolling starts from the
    // unfiltered, unsorted grid.
    grid.setFindText(QString());
    grid.clearSort();

    QScrollBar *bar = grid.view()->verticalScrollBar();
    const int steps = 200;
    const double scroll = timeIt([&] {
        for (int i = 0; i < steps; ++i) {
            // The product is widened first: a maximum of 20,000,000 at step 199 gives
            // 3,980,000,000, more than an int holds.
            bar->setValue(int(qint64(bar->maximum()) * i / steps));
            // repaint() paints at once, while update() would leave the painting to the event loop,
            // outside the measured time.
            grid.view()->viewport()->repaint();
        }
    });
    report("scroll and paint one screen (average)", scroll / steps);
    report("refresh: the same rows again (reset)", timeIt([&] {
        // QVector shares its data on copy, so taking the rows back costs little and the time is
        // mostly the reset.
        QVector<QVariantList> again = model.rows();
        model.setRows(std::move(again));
    }));

    if (exportToo) {
        QTemporaryDir dir;
        QString error;
        bool ok = false;
        report("export to XLSX", timeIt([&] { ok = grid.exportXlsx(dir.filePath("b.xlsx"), &error); }));
        if (!ok)
            std::printf("  export failed: %s\n", qPrintable(error));
    }

    // The client picker over ten thousand clients: one keystroke at a time.
    RowModel clients;
    QVector<QVariantList> crows = makeRows(10000);
    clients.setRows({"ID", "CARIKOD", "UNVANSIRKET", "BORC", "TARIH", "ISLEMAYI"}, crows);
    LookupCombo picker;
    picker.setModel(&clients, "ID", "UNVANSIRKET");
    picker.setListFields({"UNVANSIRKET", "CARIKOD"});
    picker.show();
    const QString typed = QStringLiteral("şahin gı");
    double worst = 0, total = 0;
    // Each character goes to the line edit as its own key press. sendEvent returns after the event
    // is handled, so ms covers the work done in the handler but not work put off to the event
    // loop.
    for (QChar ch : typed) {
        const double ms = timeIt([&] {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(picker.lineEdit(), &press);
        });
        worst = qMax(worst, ms);
        total += ms;
    }
    report("picker: keystroke over 10,000 (average)", total / typed.size());
    report("picker: keystroke over 10,000 (worst)", worst);
    std::printf("  listed: %d\n", int(picker.listedRows().size()));
    return 0;
}
