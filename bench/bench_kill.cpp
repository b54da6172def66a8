// A PC switched off in the middle of a bulk save: a process saving one large
// document (R collection vouchers of two rows each, a cash row and its client
// row, in one transaction, through the document runner the save protocol
// uses) is killed with SIGKILL at known points: before its first voucher,
// after voucher k, after the last one before the commit, at a few moments
// into the commit, and after the commit. After each kill the engine's own
// validation (gfix -v -full) must find no error, and the database must hold
// every earlier document whole and this one whole or not at all: not at all
// when the kill came before the commit, whole when it came after.
//
//   bench_kill [--kills N] [--rows R]      (defaults 20 kills, 1,000 vouchers)

#include "bench/BenchKit.h"
#include "cash/uKasaCariFis.h"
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
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <thread>

using namespace kv;

namespace {

// Where a kill lands: after `rows` vouchers, a share (per mille) of the
// commit's own duration into the commit, or after the commit returned.
struct Nokta
{
    enum Tur { Satir, Commit, Sonra };
    Tur tur;
    int rows = 0;
    int permille = 0;
    int delayUs = 0; ///< set from the measured commit
    QString ad(int total) const
    {
        switch (tur) {
        case Satir:
            return rows == 0 ? QStringLiteral("before the first voucher")
                             : rows == total ? QStringLiteral("after the last voucher, before the commit")
                                             : QStringLiteral("after voucher %1").arg(rows);
        case Commit: return QStringLiteral("%1% into the commit (%2 us)").arg(permille / 10.0).arg(delayUs);
        case Sonra: return QStringLiteral("after the commit");
        }
        return QString();
    }
    QStringList args() const
    {
        switch (tur) {
        case Satir: return {QStringLiteral("--after-row"), QString::number(rows)};
        case Commit: return {QStringLiteral("--commit-delay"), QString::number(delayUs)};
        case Sonra: return {QStringLiteral("--after-commit")};
        }
        return {};
    }
};

// The kill points in the order they are used; a run of N kills takes the
// first N, round and round.
QVector<Nokta> noktalar(int rows)
{
    return {{Nokta::Satir, rows / 2},    {Nokta::Commit, 0, 500},  {Nokta::Sonra},
            {Nokta::Satir, 0},           {Nokta::Satir, 1},        {Nokta::Satir, rows},
            {Nokta::Commit, 0, 0},       {Nokta::Commit, 0, 100},  {Nokta::Commit, 0, 250},
            {Nokta::Commit, 0, 750},     {Nokta::Commit, 0, 900},  {Nokta::Satir, rows - 1},
            {Nokta::Commit, 0, 990},     {Nokta::Commit, 0, 1100}, {Nokta::Satir, 2},
            {Nokta::Commit, 0, 1500},    {Nokta::Satir, rows / 4}, {Nokta::Commit, 0, 50},
            {Nokta::Sonra},              {Nokta::Satir, 3 * rows / 4}};
}

int runChild(const QString &db, const QString &doc, int rows, int afterRow, int commitDelayUs, bool afterCommit)
{
    msg::Recorder quiet;
    AktifKullaniciAdi = QStringLiteral("Admin");
    AktifKullaniciTuru = kullaniciTuru::yonetici();
    AktifKullaniciID = 1;
    AktifDonemID = 1;
    fb::Connection c;
    fb::ConnectParams p;
    p.database = db;
    c.open(p);
    fb::Transaction tr(c);
    // The commit follows the document at once: a thread of its own kills the
    // process the given time after the last row, which lands inside the
    // commit or just after it.
    std::atomic<bool> commitNow{false};
    std::thread killer;
    if (commitDelayUs >= 0) {
        killer = std::thread([&] {
            while (!commitNow.load())
                std::this_thread::yield();
            if (commitDelayUs > 0)
                std::this_thread::sleep_for(std::chrono::microseconds(commitDelayUs));
            ::raise(SIGKILL);
        });
    }
    std::printf("START\n");
    std::fflush(stdout);
    QElapsedTimer commitTimer;
    const BelgeSonucu r = belgeYaz([&](fb::Transaction &t) {
        if (afterRow == 0)
            ::raise(SIGKILL);
        for (int i = 0; i < rows; ++i) {
            CariFisi f;
            f.tur = FisTuru::Tahsilat;
            f.yerId = 1;
            f.cariId = 1;
            f.tarih = QDate::currentDate();
            f.islemAyi = ayAdi(f.tarih.month());
            f.tutar = 10 + i;
            f.doviz = doviz::tl();
            f.evrakNo = doc;
            cariFisiYaz(t, f);
            if (i + 1 == afterRow)
                ::raise(SIGKILL);
        }
        commitNow.store(true);
        commitTimer.start();
    }, &tr);
    const qint64 commitUs = commitTimer.isValid() ? commitTimer.nsecsElapsed() / 1000 : 0;
    if (afterCommit && r.durum == BelgeSonucu::Yazildi)
        ::raise(SIGKILL);
    std::printf("%s %lld\n", r.durum == BelgeSonucu::Yazildi ? "DONE" : "FAILED", commitUs);
    std::fflush(stdout);
    if (killer.joinable())
        killer.join();
    c.close();
    return r.durum == BelgeSonucu::Yazildi ? 0 : 1;
}

// What the engine's validation (gfix -v -full) reports: its errors, and its
// warnings apart. A process killed while it wrote leaves pages it had taken
// and not yet used (and index pages of a split it had not linked yet); the
// validation reports them as warnings, lost space rather than damage. Any
// error is damage.
struct Dogrulama
{
    QStringList errors, warnings;
};

Dogrulama validate(const QString &db)
{
    Dogrulama v;
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("gfix"), {QStringLiteral("-v"), QStringLiteral("-full"), QStringLiteral("-user"),
                                     QStringLiteral("SYSDBA"), db});
    if (!p.waitForFinished(300000)) {
        v.errors << QStringLiteral("gfix did not finish");
        return v;
    }
    const QString out = QString::fromUtf8(p.readAll());
    static const QRegularExpression line(QStringLiteral("Number of (.+?)\\s*:\\s*(\\d+)"));
    bool understood = true;
    for (const QString &l : out.split(QLatin1Char('\n'))) {
        const QString t = l.simplified();
        if (t.isEmpty() || t == QLatin1String("Summary of validation errors"))
            continue;
        const auto m = line.match(t);
        if (!m.hasMatch()) {
            understood = false;
            continue;
        }
        const QString what = m.captured(1) + QStringLiteral(": ") + m.captured(2);
        if (m.captured(1).contains(QLatin1String("warning")))
            v.warnings << what;
        else if (m.captured(2).toInt() > 0)
            v.errors << what;
    }
    if (!understood || p.exitCode() != 0)
        v.errors << out.simplified() + QStringLiteral(" (exit %1)").arg(p.exitCode());
    return v;
}

struct Durum
{
    bool ok = false;
    QString report;
    int stored = 0; ///< vouchers of the document just run
};

// Every document whole or absent: per document number as many cash rows as
// client rows, each cash row with its client leg, and R of them or none.
Durum check(const QString &db, int rows, const QString &doc)
{
    Durum d;
    try {
        fb::Connection c;
        fb::ConnectParams p;
        p.database = db;
        c.open(p);
        fb::Transaction t(c);
        t.setReadOnly(true);
        fb::Query q(t, QStringLiteral(
            "SELECT K.EVRAKNO, COUNT(*) AS N, COUNT(C.ID) AS BAGLI FROM TBLKASAHAR K "
            "LEFT JOIN TBLCARIHAR C ON C.MODULADI = 'Kasa' AND C.MODULID = K.ID "
            "AND C.ALACAK = K.ALACAK AND C.EVRAKNO = K.EVRAKNO GROUP BY K.EVRAKNO"));
        q.open();
        d.ok = true;
        QStringList parts;
        for (int r = 0; r < q.rowCount(); ++r) {
            const QString e = q.value(r, QStringLiteral("EVRAKNO")).toString();
            const int n = q.value(r, QStringLiteral("N")).toInt();
            const int bagli = q.value(r, QStringLiteral("BAGLI")).toInt();
            if (n != rows || bagli != rows)
                d.ok = false;
            if (e == doc)
                d.stored = n;
            if (n != rows || bagli != rows)
                parts << QStringLiteral("%1=%2/%3").arg(e).arg(n).arg(bagli);
        }
        fb::Query cari(t, QStringLiteral("SELECT COUNT(*) AS N FROM TBLCARIHAR"));
        fb::Query kasa(t, QStringLiteral("SELECT COUNT(*) AS N FROM TBLKASAHAR"));
        if (cari.open().value(QStringLiteral("N")).toInt() != kasa.open().value(QStringLiteral("N")).toInt()) {
            d.ok = false;
            parts << QStringLiteral("client rows %1, cash rows %2")
                         .arg(cari.value(QStringLiteral("N")).toInt())
                         .arg(kasa.value(QStringLiteral("N")).toInt());
        }
        fb::Query dup(t, QStringLiteral("SELECT COUNT(*) AS N FROM (SELECT HRKKOD FROM TBLCARIHAR "
                                        "GROUP BY HRKKOD HAVING COUNT(*) > 1)"));
        if (dup.open().value(QStringLiteral("N")).toInt() != 0) {
            d.ok = false;
            parts << QStringLiteral("duplicate codes");
        }
        d.report = parts.join(QLatin1Char(' '));
        t.commit();
        c.close();
    } catch (const fb::Error &e) {
        d.ok = false;
        d.report = QStringLiteral("the database did not open: ") + e.message();
    }
    return d;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int kills = bench::option(args, "--kills", QStringLiteral("20")).toInt();
    const int rows = std::max(4, bench::option(args, "--rows", QStringLiteral("1000")).toInt());

    if (args.contains(QStringLiteral("--child"))) {
        prepareFirebirdEnvironment(bench::option(args, "--folder", QString()));
        const int rc = runChild(bench::option(args, "--db", QString()), bench::option(args, "--child", QString()), rows,
                                bench::option(args, "--after-row", QStringLiteral("-1")).toInt(),
                                bench::option(args, "--commit-delay", QStringLiteral("-1")).toInt(),
                                args.contains(QStringLiteral("--after-commit")));
        fb::shutdown();
        return rc;
    }

    QTemporaryDir tmp;
    tmp.setAutoRemove(!qEnvironmentVariableIsSet("KV_BENCH_KEEP"));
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
        fb::Query(t, QStringLiteral("INSERT INTO TBLKASAKAYIT (ID, KASAKOD, KASAADI, KAYITDURUM) VALUES (1, 'KS00001', 'MERKEZ', 'Varsayılan')")).exec();
        t.commit();
    }

    auto run = [&](const QString &doc, const QStringList &extra) {
        auto *k = new QProcess;
        k->start(app.applicationFilePath(), QStringList{QStringLiteral("--child"), doc, QStringLiteral("--db"), db,
                                                        QStringLiteral("--folder"), folder, QStringLiteral("--rows"),
                                                        QString::number(rows)} + extra);
        k->waitForFinished(300000);
        return k;
    };

    // one document saved whole tells how long a save takes
    QElapsedTimer timer;
    timer.start();
    QProcess *tam = run(QStringLiteral("TAM"), {});
    const qint64 duration = timer.elapsed();
    const QString tamCikti = QString::fromUtf8(tam->readAllStandardOutput());
    delete tam;
    const qint64 commitUs = std::max<qint64>(
        1, tamCikti.mid(tamCikti.indexOf(QLatin1String("DONE ")) + 5).section(QLatin1Char('\n'), 0, 0).toLongLong());
    Durum d = check(db, rows, QStringLiteral("TAM"));
    const Dogrulama first = validate(db);
    if (!d.ok || d.stored != rows || !first.errors.isEmpty() || !first.warnings.isEmpty()) {
        std::fprintf(stderr, "the whole save did not store its rows: %s %s\n", qPrintable(d.report),
                     qPrintable((first.errors + first.warnings).join(QStringLiteral(", "))));
        fb::shutdown();
        return 1;
    }
    std::printf("a save of %d vouchers (%d rows) takes %lld ms, its commit %lld us\n", rows, 2 * rows, duration,
                commitUs);

    QVector<Nokta> plan = noktalar(rows);
    for (Nokta &n : plan)
        n.delayUs = int(commitUs * n.permille / 1000);
    int passed = 0, whole = 0, none = 0, warned = 0;
    for (int i = 1; i <= kills; ++i) {
        const Nokta n = plan[(i - 1) % plan.size()];
        const QString doc = QStringLiteral("K%1").arg(i);
        QProcess *k = run(doc, n.args());
        const bool killed = k->exitStatus() == QProcess::CrashExit;
        delete k;
        const Dogrulama v = validate(db);
        if (!v.warnings.isEmpty())
            ++warned;
        d = check(db, rows, doc);
        if (d.stored == rows)
            ++whole;
        else if (d.stored == 0)
            ++none;
        // before the commit nothing of it may stay; after it, all of it
        bool expected = d.stored == 0 || d.stored == rows;
        if (n.tur == Nokta::Satir)
            expected = d.stored == 0;
        else if (n.tur == Nokta::Sonra)
            expected = d.stored == rows;
        const bool ok = killed && d.ok && expected && v.errors.isEmpty();
        const QString validation = !v.errors.isEmpty() ? v.errors.join(QStringLiteral(", "))
                                   : !v.warnings.isEmpty() ? QStringLiteral("no errors (") + v.warnings.join(QStringLiteral(", ")) + QLatin1Char(')')
                                                           : QStringLiteral("clean");
        std::printf("kill %2d %-44s %4d of %d vouchers stored, validation %s -> %s\n", i, qPrintable(n.ad(rows)),
                    d.stored, rows, qPrintable(validation),
                    ok ? "whole or none as expected"
                       : qPrintable(QStringLiteral("BROKEN (") + (killed ? d.report : QStringLiteral("not killed"))
                                    + QLatin1Char(')')));
        std::fflush(stdout);
        if (ok)
            ++passed;
    }
    std::printf("%d of %d kills left the database valid and every document whole or absent "
                "(%d saves complete, %d absent; %d validations warned of pages the killed process had taken and left unused)\n",
                passed, kills, whole, none, warned);
    fb::shutdown();
    return passed == kills ? 0 : 1;
}
