// Times the client balance list on a database of bench_gendata (10,000
// clients, 1,000,000 movements by default): the window opened with its grid
// and its totals filled, against the same two aggregate statements run raw
// through our Firebird layer and fetched in the same program.
//
//   bench_cari_bakiye [--db FILE.FDB] [--runs N] [--sql]
//
// --sql prints the two statements (for a look at their plan in isql) and stops.
// Default database: DATALAR/BENCH.FDB of the build's program folder (make it
// with bench_gendata). Each side is run N times (default 3) and its best time
// counts; the first run of the raw statements warms the engine's cache.

#include "bench/BenchKit.h"
#include "clients/uCariBakiyeList.h"
#include "data/KodDegerleri.h"
#include "data/uDmDac.h"
#include "data/uDmDacSql.h"
#include "data/uGlobals.h"
#include "platform/AppEnv.h"
#include "platform/Messages.h"
#include "platform/fb/Fb.h"
#include "platform/grid/Grid.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace kv;

namespace {

template <typename F>
double best(int runs, F &&f)
{
    double m = 1e300;
    for (int i = 0; i < runs; ++i)
        m = std::min(m, bench::timeIt(f));
    return m;
}

void report(const char *what, double ms) { bench::report(what, ms, 52); }

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int rc = 0;
    {
        QApplication app(argc, argv);
        const QStringList args = app.arguments();
        const QString prog = QStringLiteral(KV_PROGRAM_DIR);
        const QString db = bench::option(args, "--db", prog + QStringLiteral("DATALAR/BENCH.FDB"));
        const int runs = std::max(1, bench::option(args, "--runs", QStringLiteral("3")).toInt());
        prepareFirebirdEnvironment(prog);
        if (!QFile::exists(db)) {
            std::printf("no database %s: run bench_gendata first\n", qPrintable(db));
            return 1;
        }
        setProgramYolu(prog);
        // no layout a user left (a find text would filter the grid)
        QTemporaryDir ayarlar;
        GridAyarYolu = ayarlar.path() + QLatin1Char('/');
        TfrmDmDac *dm = TfrmDmDac::create();
        fb::ConnectParams p;
        p.database = db;
        dm->baglan(p);
        AktifKullaniciAdi = QStringLiteral("Admin");
        AktifKullaniciTuru = kullaniciTuru::yonetici();
        msg::Recorder quiet;

        // the statements the window runs when it opens: the list as the data
        // module holds it and the totals per currency
        const QString liste = dmSorguSql(QStringLiteral("QryCariBakiye"));
        const QString toplam = dmSorguSql(QStringLiteral("QryCariGenelTop"));
        if (args.contains(QStringLiteral("--sql"))) {
            std::printf("%s;\n%s;\n", qPrintable(liste), qPrintable(toplam));
            TfrmDmDac::destroy();
            fb::shutdown();
            return 0;
        }
        int hamSatir = 0, hamDoviz = 0;
        auto ham = [&] {
            fb::Query a(dm->FDTransOKUMA, liste);
            a.open();
            fb::Query b(dm->FDTransOKUMA, toplam);
            b.open();
            hamSatir = a.rowCount();
            hamDoviz = b.rowCount();
        };
        ham(); // the engine's cache warm, as a user's second look finds it

        TfrmCariBakiyeList *w = nullptr;
        const double tPencere = best(runs, [&] {
            if (w) {
                w->close();
                delete w;
            }
            w = new TfrmCariBakiyeList;
            w->resize(1400, 800);
            w->show();
            QApplication::processEvents();
        });
        const double tYenile = best(runs, [&] {
            w->barYenileClick();
            QApplication::processEvents();
        });
        const double tHam = best(runs, ham);

        std::printf("balance list: %d rows (client and currency), %d currencies\n", w->grCariBakiye->rowCount(),
                    w->grGenelTop->rowCount());
        report("window opened, grid and totals filled (best)", tPencere);
        report("refresh of the open window (best)", tYenile);
        report("raw: the two statements fetched (best)", tHam);
        std::printf("  raw rows %d, currencies %d\n", hamSatir, hamDoviz);
        std::printf("ratio window / raw: %.2f (goal at most 1.20)\n", tPencere / tHam);
        std::printf("ratio refresh / raw: %.2f\n", tYenile / tHam);
        if (hamSatir != w->grCariBakiye->rowCount() || hamDoviz != w->grGenelTop->rowCount())
            rc = 1;
        w->close();
        delete w;
        dm->baglantiyiKapat();
        TfrmDmDac::destroy();
    }
    fb::shutdown();
    return rc;
}
