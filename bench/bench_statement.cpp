// The client statement against the engine's own speed, in one process.
//
//   bench_statement [--db FILE.FDB] [--rounds N] [--typical N]
//
// On a database of bench_gendata (default DATALAR/BENCH.FDB of the build's
// program folder: 10,000 clients, 1,000,000 movements and the client "BUYUK"
// of 100,000), alternately, N rounds (default 5):
// - the program: the statement window opened as the client list opens it
//   (through the window registry, with the client preset) until its grid is
//   filled, then closed;
// - raw: the rows and columns the window fetches, straight over the OO API
//   (prepare, cursor, every row into one buffer, no conversion).
// Then the same for N typical clients (default 20) of the database. Prints
// every round, the medians and their ratio.

#include "bench/BenchDb.h"
#include "bench/BenchKit.h"
#include "bench/BenchRaw.h"
#include "clients/uCariHarList.h"
#include "data/KodDegerleri.h"
#include "data/uDmDac.h"
#include "data/uGlobals.h"
#include "platform/grid/Grid.h"
#include "platform/Messages.h"
#include "platform/Registrations.h"
#include "platform/WindowRegistry.h"
#include "platform/fb/Fb.h"

#include <QApplication>

#include <algorithm>
#include <cstdio>

using namespace kv;

namespace {

// What the window fetches: the stored columns, in TARIH, ID order.
const char *kRawSql = "SELECT ID, CARIID, HRKKOD, MODULID, MODULADI, ISLEMADI, EVRAKNO, TARIH, SAAT, ISLEMAYI,"
                      " BORC, ALACAK, DOVIZ, VADESI, VADEDRM, ACIKLAMA, ISLEMTIPI, GCKOD, ILGILINOT"
                      " FROM TBLCARIHAR WHERE (CARIID = ?) AND (DOVIZ = ?) ORDER BY TARIH, ID";

/// The window as the client list opens it, filled and painted once; returns
/// the rows it shows.
int programPath(qint64 cari)
{
    TfrmCariHarList *w = nullptr;
    const double a = bench::timeIt([&] { w = TfrmCariHarList::cariIcinAc(cari); });
    const double b = bench::timeIt([&] { QApplication::processEvents(); });
    if (qEnvironmentVariableIsSet("BENCH_PARTS"))
        std::printf("    open %.1f ms, paint %.1f ms\n", a, b);
    return w ? w->cxGrid1->rowCount() : -1;
}

/// Closes the window (not timed: its rows are freed then).
void closeWindow()
{
    if (QWidget *w = Windows::instance(QStringLiteral("TfrmCariHarList")))
        w->close();
    QApplication::processEvents();
}

qint64 scalar(fb::Transaction &t, const QString &sql)
{
    fb::Query q(t, sql);
    q.open();
    return q.isEmpty() ? 0 : q.rows().first().value(0).toLongLong();
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    bench::quietQtNotices();
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int rounds = bench::option(args, "--rounds", QStringLiteral("5")).toInt();
    const int typical = bench::option(args, "--typical", QStringLiteral("20")).toInt();
    return bench::onBenchDatabase(args, [&](TfrmDmDac &dm) {
        fb::Transaction &tr = dm.FDTransSORGU;
        registerClientWindows();
        dm.QryCariLookup.open();
        msg::Recorder quiet;

        const qint64 buyuk = scalar(tr, QStringLiteral("SELECT ID FROM TBLCARIKAYIT WHERE DOSYANO = 'BUYUK'"));
        if (!buyuk)
            throw fb::Error(QStringLiteral("no client BUYUK: run bench_gendata with --big-client"));
        auto raw = [&](qint64 cari) { return bench::rawFetch(tr, kRawSql, {cari, doviz::tl()}); };

        // warm the page cache and the statement cache once
        programPath(buyuk);
        closeWindow();
        raw(buyuk);

        std::printf("client statement, %lld movements in TL\n",
                    scalar(tr, QStringLiteral("SELECT COUNT(*) FROM TBLCARIHAR WHERE CARIID = %1 AND DOVIZ = 'TL'")
                                   .arg(buyuk)));
        int shown = 0;
        bench::sideBySide("statement of 100,000", rounds, 1.30, [&] { shown = programPath(buyuk); },
                          [&] { raw(buyuk); }, closeWindow);
        std::printf("  rows shown %d\n", shown);

        // typical clients: every 500th client by ID
        QVector<qint64> ids;
        {
            fb::Query q(tr, QStringLiteral("SELECT ID FROM TBLCARIKAYIT WHERE DOSYANO <> 'BUYUK' ORDER BY ID"));
            q.open();
            const int step = std::max(1, q.rowCount() / std::max(1, typical));
            for (int i = 0; i < q.rowCount() && ids.size() < typical; i += step)
                ids << q.rows().at(i).value(0).toLongLong();
        }
        QVector<double> prog2, raw2;
        int most = 0;
        for (qint64 id : ids) {
            int shown = 0;
            prog2 << bench::timeIt([&] { shown = programPath(id); });
            closeWindow();
            raw2 << bench::timeIt([&] { raw(id); });
            most = std::max(most, shown);
        }
        std::printf("typical statement (%lld clients, up to %d rows): program %.1f ms (slowest %.1f), "
                    "raw %.1f ms (goal < 50 ms)\n",
                    qlonglong(ids.size()), most, bench::median(prog2),
                    prog2.isEmpty() ? 0.0 : *std::max_element(prog2.begin(), prog2.end()), bench::median(raw2));
    });
}
