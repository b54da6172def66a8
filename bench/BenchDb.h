#pragma once
// The database of bench_gendata as the benches that compare the program with
// the engine open it: the data module connected as the program connects it,
// an administrator signed in for the current year.

#include "bench/BenchKit.h"
#include "data/KodDegerleri.h"
#include "data/uDmDac.h"
#include "data/uGlobals.h"
#include "platform/AppEnv.h"
#include "platform/fb/Fb.h"

#include <firebird/Interface.h>

#include <QDate>
#include <QFile>

#include <cstdio>
#include <functional>

namespace bench {

/// Runs body on the database named by --db (default DATALAR/BENCH.FDB of the
/// build's program folder) with the data module connected; prints a database
/// error instead of failing silently. Returns the exit code of the bench.
inline int onBenchDatabase(const QStringList &args, const std::function<void(kv::TfrmDmDac &dm)> &body)
{
    const QString prog = QStringLiteral(KV_PROGRAM_DIR);
    const QString db = option(args, "--db", prog + QStringLiteral("DATALAR/BENCH.FDB"));
    kv::prepareFirebirdEnvironment(prog);
    if (!QFile::exists(db)) {
        std::printf("no database %s: run bench_gendata first\n", qPrintable(db));
        return 1;
    }
    int rc = 0;
    try {
        kv::setProgramYolu(prog);
        kv::TfrmDmDac *dm = kv::TfrmDmDac::create();
        fb::ConnectParams p;
        p.database = db;
        dm->baglan(p);
        kv::AktifKullaniciAdi = QStringLiteral("Admin");
        kv::AktifKullaniciTuru = kv::kullaniciTuru::yonetici();
        kv::AktifKullaniciID = 1;
        kv::AktifDonemID = 1;
        kv::DonemBaslama = QDate(QDate::currentDate().year(), 1, 1);
        kv::DonemBitis = kv::DonemBaslama.addYears(1).addDays(-1);
        body(*dm);
        dm->baglantiyiKapat();
        kv::TfrmDmDac::destroy();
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

} // namespace bench
