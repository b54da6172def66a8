// The client balance list against the engine's own speed, in one process.
//
//   bench_balance [--db FILE.FDB] [--rounds N]
//
// On a database of bench_gendata (default DATALAR/BENCH.FDB of the build's
// program folder: 10,000 clients, 1,000,000 movements), alternately, N
// rounds (default 5):
// - the program: what the list's refresh reads, the data module's
//   QryCariBakiye (the list by file number) and QryCariGenelTop opened
//   through the named queries, rows completed as the grids get them;
// - raw: the same two statements straight over the OO API (prepare, cursor,
//   every row into one buffer, no conversion).
// Prints every round, the medians and their ratio.

#include "bench/BenchKit.h"
#include "bench/BenchRaw.h"
#include "data/KodDegerleri.h"
#include "data/uDmDac.h"
#include "data/uDmDacSql.h"
#include "data/uGlobals.h"
#include "platform/AppEnv.h"
#include "platform/fb/Fb.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <cstdio>

using namespace kv;

namespace {

double median(QVector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString prog = QStringLiteral(KV_PROGRAM_DIR);
    const QString db = bench::option(args, "--db", prog + QStringLiteral("DATALAR/BENCH.FDB"));
    const int rounds = bench::option(args, "--rounds", QStringLiteral("5")).toInt();
    prepareFirebirdEnvironment(prog);
    if (!QFile::exists(db)) {
        std::printf("no database %s: run bench_gendata first\n", qPrintable(db));
        return 1;
    }
    int rc = 0;
    try {
        setProgramYolu(prog);
        TfrmDmDac *dm = TfrmDmDac::create();
        fb::ConnectParams p;
        p.database = db;
        dm->baglan(p);
        fb::Transaction &tr = dm->FDTransSORGU;
        AktifKullaniciAdi = QStringLiteral("Admin");
        AktifKullaniciTuru = kullaniciTuru::yonetici();

        SorguSecimi liste;
        liste.dosyaNoSirasi = true;
        const QString bakiyeSql = dmSorguSql(QStringLiteral("QryCariBakiye"), liste);
        const QString genelSql = dmSorguSql(QStringLiteral("QryCariGenelTop"));
        const QByteArray rawBakiye = fb::rewriteNamedParameters(bakiyeSql, nullptr);
        const QByteArray rawGenel = fb::rewriteNamedParameters(genelSql, nullptr);

        int satir = 0, doviz = 0;
        auto program = [&] {
            dm->QryCariBakiye.setSql(bakiyeSql);
            dm->QryCariBakiye.open();
            dm->QryCariGenelTop.setSql(genelSql);
            dm->QryCariGenelTop.open();
            satir = dm->QryCariBakiye.count();
            doviz = dm->QryCariGenelTop.count();
        };
        int rawSatir = 0;
        auto raw = [&] {
            rawSatir = bench::rawFetch(tr, rawBakiye.constData());
            bench::rawFetch(tr, rawGenel.constData());
        };

        program();
        raw();
        std::printf("balance list: %d rows (clients per currency), totals of %d currencies\n", satir, doviz);
        QVector<double> p1, r1;
        for (int r = 0; r < rounds; ++r) {
            p1 << bench::timeIt(program);
            r1 << bench::timeIt(raw);
            std::printf("  round %d: program %8.1f ms (%d rows)   raw %8.1f ms (%d rows)   ratio %.2f\n", r + 1,
                        p1.last(), satir, r1.last(), rawSatir, p1.last() / r1.last());
            std::fflush(stdout);
        }
        std::printf("balance list: program %.1f ms, raw %.1f ms, ratio %.2f (goal <= 1.20)\n", median(p1),
                    median(r1), median(p1) / median(r1));
        dm->baglantiyiKapat();
        TfrmDmDac::destroy();
    } catch (const fb::Error &e) {
        std::printf("database error: %s\n", qPrintable(e.message()));
        rc = 1;
    } catch (const Firebird::FbException &e) {
        char buf[1024];
        Firebird::fb_get_master_interface()->getUtilInterface()->formatStatus(buf, sizeof buf, e.getStatus());
        std::printf("database error: %s\n", buf);
        rc = 1;
    }
    fb::shutdown();
    return rc;
}
