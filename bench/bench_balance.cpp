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

#include "bench/BenchDb.h"
#include "bench/BenchKit.h"
#include "bench/BenchRaw.h"
#include "data/KodDegerleri.h"
#include "data/uDmDac.h"
#include "data/uDmDacSql.h"
#include "data/uGlobals.h"
#include "platform/fb/Fb.h"

#include <QCoreApplication>

#include <cstdio>

using namespace kv;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int rounds = bench::option(args, "--rounds", QStringLiteral("5")).toInt();
    return bench::onBenchDatabase(args, [&](TfrmDmDac &dm) {
        fb::Transaction &tr = dm.FDTransSORGU;

        SorguSecimi liste;
        liste.dosyaNoSirasi = true;
        const QString bakiyeSql = dmSorguSql(QStringLiteral("QryCariBakiye"), liste);
        const QString genelSql = dmSorguSql(QStringLiteral("QryCariGenelTop"));
        const QByteArray rawBakiye = fb::rewriteNamedParameters(bakiyeSql, nullptr);
        const QByteArray rawGenel = fb::rewriteNamedParameters(genelSql, nullptr);

        int satir = 0, doviz = 0;
        auto program = [&] {
            dm.QryCariBakiye.setSql(bakiyeSql);
            dm.QryCariBakiye.open();
            dm.QryCariGenelTop.setSql(genelSql);
            dm.QryCariGenelTop.open();
            satir = dm.QryCariBakiye.count();
            doviz = dm.QryCariGenelTop.count();
        };
        int rawSatir = 0;
        auto raw = [&] {
            rawSatir = bench::rawFetch(tr, rawBakiye.constData());
            bench::rawFetch(tr, rawGenel.constData());
        };

        program();
        raw();
        std::printf("balance list: %d rows (clients per currency), totals of %d currencies\n", satir, doviz);
        bench::sideBySide("balance list", rounds, 1.20, program, raw);
    });
}
