// A PC switched off in the middle of a bulk save: a process saving one large
// document (2,000 client rows in one transaction, through the document runner
// the save protocol uses) is killed with SIGKILL at random moments; after each
// kill the database must open and hold either the whole document or none of
// it.
//
//   bench_kill [--kills N] [--rows R]      (defaults 20 kills, 2,000 rows)

#include "bench/BenchKit.h"
#include "clients/ClientVoucher.h"
#include "data/KodDegerleri.h"
#include "data/uGlobals.h"
#include "data/uKayit.h"
#include "platform/AppEnv.h"
#include "platform/Messages.h"
#include "platform/fb/Fb.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <cstdio>

using namespace kv;

namespace {

int runChild(const QString &db, const QString &doc, int rows)
{
    msg::Recorder quiet;
    AktifKullaniciAdi = QStringLiteral("Admin");
    AktifKullaniciTuru = kullaniciTuru::yonetici();
    AktifDonemID = 1;
    fb::Connection c;
    fb::ConnectParams p;
    p.database = db;
    c.open(p);
    fb::Transaction tr(c);
    std::printf("START\n");
    std::fflush(stdout);
    const BelgeSonucu r = belgeYaz([&](fb::Transaction &t) {
        for (int i = 0; i < rows; ++i) {
            CariDekontBelgesi b;
            b.cariId = 1;
            b.tarih = QDate::currentDate();
            b.ay = ayAdi(b.tarih.month());
            b.tutar = 10 + i;
            b.doviz = doviz::tl();
            b.evrakNo = doc;
            cariDekontYaz(t, b);
        }
    }, &tr);
    std::printf("%s\n", r.durum == BelgeSonucu::Yazildi ? "DONE" : "FAILED");
    std::fflush(stdout);
    tr.commit();
    c.close();
    return r.durum == BelgeSonucu::Yazildi ? 0 : 1;
}

// Rows per document number, after a kill: every document must be whole or absent.
bool check(const QString &db, int rows, int docs, QString *report)
{
    try {
        fb::Connection c;
        fb::ConnectParams p;
        p.database = db;
        c.open(p);
        fb::Transaction t(c);
        fb::Query q(t, QStringLiteral("SELECT EVRAKNO, COUNT(*) AS N FROM TBLCARIHAR GROUP BY EVRAKNO"));
        q.open();
        bool ok = true;
        QStringList parts;
        for (int r = 0; r < q.rowCount(); ++r) {
            const int n = q.value(r, QStringLiteral("N")).toInt();
            if (n != rows)
                ok = false;
            parts << QStringLiteral("%1=%2").arg(q.value(r, QStringLiteral("EVRAKNO")).toString()).arg(n);
        }
        fb::Query d(t, QStringLiteral("SELECT COUNT(*) AS N FROM (SELECT HRKKOD FROM TBLCARIHAR GROUP BY HRKKOD HAVING COUNT(*) > 1)"));
        if (d.open().value(QStringLiteral("N")).toInt() != 0)
            ok = false;
        Q_UNUSED(docs);
        *report = parts.join(QLatin1Char(' '));
        t.commit();
        c.close();
        return ok;
    } catch (const fb::Error &e) {
        *report = QStringLiteral("the database did not open: ") + e.message();
        return false;
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int kills = bench::option(args, "--kills", QStringLiteral("20")).toInt();
    const int rows = bench::option(args, "--rows", QStringLiteral("2000")).toInt();

    if (args.contains(QStringLiteral("--child"))) {
        prepareFirebirdEnvironment(bench::option(args, "--folder", QString()));
        const int rc = runChild(bench::option(args, "--db", QString()), bench::option(args, "--child", QString()), rows);
        fb::shutdown();
        return rc;
    }

    QTemporaryDir tmp;
    const QString folder = tmp.path() + QLatin1Char('/');
    QDir().mkpath(folder + QStringLiteral("DATALAR"));
    QProcess::execute(QStringLiteral(KV_SOURCE_DIR) + QStringLiteral("/scripts/fbroot.sh"),
                      {folder + QStringLiteral("firebird")});
    prepareFirebirdEnvironment(folder);
    const QString db = folder + QStringLiteral("DATALAR/KILL.FDB");
    QFile::copy(QStringLiteral(KV_PROGRAM_DIR) + QStringLiteral("VL_KV_Sablon.FDB"), db);
    QFile::setPermissions(db, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    {
        fb::Connection c;
        fb::ConnectParams p;
        p.database = db;
        c.open(p);
        fb::Transaction t(c);
        fb::Query(t, QStringLiteral("INSERT INTO TBLCARIKAYIT (ID, CARIKOD, UNVANSIRKET, KAYITDURUMU) VALUES (1, 'CR0000000000001', 'DENEME', 'Aktif')")).exec();
        t.commit();
    }

    auto start = [&](const QString &doc) {
        auto *k = new QProcess;
        k->start(app.applicationFilePath(), {QStringLiteral("--child"), doc, QStringLiteral("--db"), db,
                                             QStringLiteral("--folder"), folder, QStringLiteral("--rows"),
                                             QString::number(rows)});
        k->waitForStarted();
        while (!k->canReadLine() && k->state() == QProcess::Running)
            k->waitForReadyRead(100);
        k->readLine(); // START
        return k;
    };

    // one document saved whole tells how long a save takes
    QProcess *first = start(QStringLiteral("TAM"));
    QElapsedTimer timer;
    timer.start();
    first->waitForFinished(120000);
    const qint64 duration = std::max<qint64>(50, timer.elapsed());
    delete first;
    QString report;
    if (!check(db, rows, 1, &report)) {
        std::fprintf(stderr, "the whole save did not store its rows: %s\n", qPrintable(report));
        fb::shutdown();
        return 1;
    }
    std::printf("a save of %d rows takes %lld ms\n", rows, duration);

    QRandomGenerator rnd(quint32(QDateTime::currentMSecsSinceEpoch()));
    int passed = 0, whole = 0, none = 0;
    for (int i = 1; i <= kills; ++i) {
        const QString doc = QStringLiteral("K%1").arg(i);
        QProcess *k = start(doc);
        const int at = rnd.bounded(int(duration * 2) + 1); // some land after the commit
        QThread::msleep(at);
        ::kill(pid_t(k->processId()), SIGKILL);
        k->waitForFinished(30000);
        delete k;
        const bool ok = check(db, rows, i + 1, &report);
        fb::Connection c;
        fb::ConnectParams p;
        p.database = db;
        c.open(p);
        fb::Transaction t(c);
        fb::Query n(t, QStringLiteral("SELECT COUNT(*) AS N FROM TBLCARIHAR WHERE EVRAKNO = :E"));
        const int stored = n.bind(QStringLiteral("E"), doc).open().value(QStringLiteral("N")).toInt();
        t.commit();
        c.close();
        if (stored == rows)
            ++whole;
        else if (stored == 0)
            ++none;
        std::printf("kill %2d at %4d ms: %d rows of %d stored -> %s\n", i, at, stored, rows,
                    ok ? "whole or none" : qPrintable(QStringLiteral("BROKEN (") + report + QLatin1Char(')')));
        std::fflush(stdout);
        if (ok)
            ++passed;
    }
    std::printf("%d of %d kills left the database whole (%d saves complete, %d absent)\n", passed, kills, whole,
                none);
    fb::shutdown();
    return passed == kills ? 0 : 1;
}
