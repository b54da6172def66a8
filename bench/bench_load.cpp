// Several PCs saving at once through the Firebird server: the load and its
// checks.
//
//   bench_load [--pcs N] [--seconds S] [--clients C]
//
// Starts the server from the project's script on 127.0.0.1 (a private
// Firebird root and a free port), makes a company database from the
// template, then runs N PCs, each a process of its own with its own server
// connection, saving collections, payments, debits and credits through the
// same document functions the vouchers use, with edits and deletes mixed in,
// for S seconds (defaults 8 PCs, 60 s). At the end it checks and prints:
// documents saved per second; duplicate movement codes; client rows without
// their cash row and cash rows without their client row; every client's
// balance per currency recomputed from the rows against what the statement
// queries show. It exits non-zero when a check fails.

#include "bench/BenchKit.h"
#include "cash/uKasaCariFis.h"
#include "clients/ClientVoucher.h"
#include "data/KodDegerleri.h"
#include "data/uDmDac.h"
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
#include <QTcpServer>
#include <QTemporaryDir>

#include <cmath>
#include <unistd.h>
#include <cstdio>

using namespace kv;

namespace {

const QString kSifre = QStringLiteral("load-test");

struct Belge
{
    bool kasa = false; // collection/payment, else debit/credit
    FisTuru tur = FisTuru::Tahsilat;
    bool borc = true;
    qint64 id = 0; // TBLKASAHAR row (kasa) or TBLCARIHAR row
    QString kod;
    qint64 cariId = 0;
    QString doviz;
};

void loginContext(const QString &user)
{
    AktifKullaniciAdi = user;
    AktifKullaniciTuru = kullaniciTuru::yonetici();
    AktifKullaniciID = 1;
    AktifDonemID = 1;
    DonemBaslama = QDate(QDate::currentDate().year(), 1, 1);
    DonemBitis = QDate(QDate::currentDate().year(), 12, 31);
    DonemGunSayisi = int(DonemBaslama.daysTo(DonemBitis));
}

int runChild(const QString &db, int pc, int seconds, int clients)
{
    msg::Recorder quiet; // no box ever opens on a PC without a person
    loginContext(QStringLiteral("PC%1").arg(pc));
    fb::Connection c;
    fb::ConnectParams p;
    p.database = db;
    p.password = kSifre;
    c.open(p);
    fb::Transaction tr(c);

    QRandomGenerator rnd(quint32(1000 + pc));
    const QStringList dv{doviz::tl(), doviz::tl(), doviz::dolar(), doviz::euro()};
    QVector<Belge> mine;
    qint64 saved = 0, edited = 0, deleted = 0, failed = 0;
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < seconds * 1000LL) {
        const int r = rnd.bounded(100);
        const QDate d = DonemBaslama.addDays(rnd.bounded(360));
        const double tutar = double(rnd.bounded(100, 200000)) / 100.0;
        if (r < 70 || mine.isEmpty()) {
            Belge b;
            b.kasa = r % 2 == 0;
            b.cariId = 1 + rnd.bounded(clients);
            b.doviz = dv[rnd.bounded(dv.size())];
            BelgeSonucu s;
            if (b.kasa) {
                KasaCariFisi f;
                f.tur = b.tur = rnd.bounded(2) ? FisTuru::Tahsilat : FisTuru::Odeme;
                f.kasaId = 1 + rnd.bounded(2);
                f.cariId = b.cariId;
                f.tarih = d;
                f.saat = QTime(9, rnd.bounded(60));
                f.islemAyi = ayAdi(d.month());
                f.islemAdi = QStringLiteral("MUHASEBE ÜCRETİ");
                f.tutar = tutar;
                f.doviz = b.doviz;
                KasaCariFisSonucu out;
                s = kasaCariFisiKaydet(tr, f, &out);
                b.id = out.kasaHarId;
                b.kod = out.kasaHarKod;
            } else {
                CariDekontBelgesi f;
                f.borc = b.borc = rnd.bounded(3) != 0;
                f.cariId = b.cariId;
                f.tarih = d;
                f.ay = ayAdi(d.month());
                f.tutar = tutar;
                f.doviz = b.doviz;
                CariDekontSonucu out;
                s = belgeYaz([&](fb::Transaction &x) { out = cariDekontYaz(x, f); }, &tr);
                b.id = out.id;
                b.kod = out.kod;
            }
            if (s.durum == BelgeSonucu::Yazildi) {
                ++saved;
                mine.append(b);
            } else {
                ++failed;
                std::fprintf(stderr, "PC%d save failed: %s\n", pc, qPrintable(s.hata));
            }
        } else if (r < 85) { // edit one of ours: a new amount on both legs
            Belge &b = mine[rnd.bounded(mine.size())];
            BelgeSonucu s;
            if (b.kasa) {
                KasaCariFisi f;
                f.tur = b.tur;
                f.kasaHarId = b.id;
                f.kasaHarKod = b.kod;
                f.kasaId = 1;
                f.cariId = b.cariId;
                f.tarih = d;
                f.islemAyi = ayAdi(d.month());
                f.tutar = tutar;
                f.doviz = b.doviz;
                s = kasaCariFisiKaydet(tr, f);
            } else {
                CariDekontBelgesi f;
                f.borc = b.borc;
                f.id = b.id;
                f.kod = b.kod;
                f.cariId = b.cariId;
                f.tarih = d;
                f.tutar = tutar;
                f.doviz = b.doviz;
                s = belgeYaz([&](fb::Transaction &x) { cariDekontYaz(x, f); }, &tr);
            }
            if (s.durum == BelgeSonucu::Yazildi)
                ++edited;
            else {
                ++failed;
                std::fprintf(stderr, "PC%d edit failed: %s\n", pc, qPrintable(s.hata));
            }
        } else { // delete one of ours
            const int i = rnd.bounded(mine.size());
            const Belge b = mine[i];
            const BelgeSonucu s = belgeYaz([&](fb::Transaction &x) {
                if (b.kasa)
                    kasaCariFisiSil(x, b.id);
                else
                    cariDekontSil(x, b.id);
            }, &tr);
            if (s.durum == BelgeSonucu::Yazildi) {
                ++deleted;
                mine.removeAt(i);
            } else {
                ++failed;
                std::fprintf(stderr, "PC%d delete failed: %s\n", pc, qPrintable(s.hata));
            }
        }
    }
    tr.commit();
    c.close();
    std::printf("RESULT %lld %lld %lld %lld\n", saved, edited, deleted, failed);
    std::fflush(stdout);
    return 0;
}

int freePort()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

qint64 scalar(fb::Transaction &t, const QString &sql)
{
    fb::Query q(t, sql);
    q.open();
    return q.isEmpty() ? 0 : q.rows().first().value(0).toLongLong();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int pcs = bench::option(args, "--pcs", QStringLiteral("8")).toInt();
    const int seconds = bench::option(args, "--seconds", QStringLiteral("60")).toInt();
    const int clients = bench::option(args, "--clients", QStringLiteral("40")).toInt();

    if (args.contains(QStringLiteral("--child"))) {
        prepareFirebirdEnvironment(bench::option(args, "--folder", QString()));
        const int rc = runChild(bench::option(args, "--db", QString()), bench::option(args, "--child", QStringLiteral("0")).toInt(), seconds, clients);
        fb::shutdown();
        return rc;
    }

    // a program folder of its own: template copy, Firebird root, server
    QTemporaryDir tmp;
    const QString folder = tmp.path() + QLatin1Char('/');
    const QString src = QStringLiteral(KV_SOURCE_DIR);
    QDir().mkpath(folder + QStringLiteral("DATALAR"));
    QProcess::execute(src + QStringLiteral("/scripts/fbroot.sh"), {folder + QStringLiteral("firebird")});
    prepareFirebirdEnvironment(folder);
    const QString local = folder + QStringLiteral("DATALAR/LOAD.FDB");
    QFile::copy(QStringLiteral(KV_PROGRAM_DIR) + QStringLiteral("VL_KV_Sablon.FDB"), local);
    QFile::setPermissions(local, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    if (::geteuid() == 0) {
        // started by root the server runs as the system's firebird user
        QFile::setPermissions(tmp.path(), QFile::permissions(tmp.path()) | QFileDevice::ExeOther);
        QProcess::execute(QStringLiteral("chown"), {QStringLiteral("-R"), QStringLiteral("firebird:firebird"),
                                                   folder + QStringLiteral("DATALAR")});
    }
    const int port = freePort();
    QProcess server;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KV_DB_PASSWORD"), kSifre);
    server.setProcessEnvironment(env);
    server.start(src + QStringLiteral("/scripts/fbserver"),
                 {QStringLiteral("start"), QStringLiteral("--root"), folder + QStringLiteral("firebird"),
                  QStringLiteral("--bind"), QStringLiteral("127.0.0.1"), QStringLiteral("--port"), QString::number(port)});
    server.waitForFinished(60000);
    if (server.exitCode() != 0) {
        std::fprintf(stderr, "the server did not start: %s\n", server.readAll().constData());
        return 1;
    }
    auto stopServer = [&] {
        QProcess::execute(src + QStringLiteral("/scripts/fbserver"),
                          {QStringLiteral("stop"), QStringLiteral("--root"), folder + QStringLiteral("firebird")});
    };
    const QString remote = QStringLiteral("127.0.0.1/%1:%2").arg(port).arg(local);

    int failures = 0;
    try {
        // the first-run rows, two cash boxes and the clients
        {
            fb::Connection c;
            fb::ConnectParams p;
            p.database = remote;
            p.password = kSifre;
            c.open(p);
            fb::Transaction t(c);
            const int y = QDate::currentDate().year();
            fb::Query(t, QStringLiteral("INSERT INTO TBLCKBCSSFDNM (BASLAMA, BITIS, ACIKLAMA, DURUM) VALUES ('%1-01-01', '%1-12-31', '1.Dönem', 'Aktif')").arg(y)).exec();
            fb::Query(t, QStringLiteral("INSERT INTO TBLKULLKAYIT (KULLANICIADI, TURU) VALUES ('Admin', 'Yönetici')")).exec();
            fb::Query(t, QStringLiteral("INSERT INTO TBLKASAKAYIT (KASAKOD, KASAADI, KAYITDURUM) VALUES ('KS00001', 'MERKEZ', 'Varsayılan')")).exec();
            fb::Query(t, QStringLiteral("INSERT INTO TBLKASAKAYIT (KASAKOD, KASAADI, KAYITDURUM) VALUES ('KS00002', 'ŞUBE', 'Diğer')")).exec();
            fb::Query ins(t, QStringLiteral("INSERT INTO TBLCARIKAYIT (ID, CARIKOD, UNVANSIRKET, KAYITDURUMU) VALUES (:ID, :K, :U, 'Aktif')"));
            for (int i = 1; i <= clients; ++i)
                ins.bind("ID", i).bind("K", QStringLiteral("CR%1").arg(i, 13, 10, QLatin1Char('0')))
                    .bind("U", QStringLiteral("MÜKELLEF %1").arg(i)).exec();
            t.commit();
        }

        std::printf("%d PCs for %d s against %s\n", pcs, seconds, qPrintable(remote));
        std::fflush(stdout);
        QList<QProcess *> kids;
        QElapsedTimer wall;
        wall.start();
        for (int i = 0; i < pcs; ++i) {
            auto *k = new QProcess;
            k->setProcessChannelMode(QProcess::SeparateChannels);
            k->start(app.applicationFilePath(),
                     {QStringLiteral("--child"), QString::number(i + 1), QStringLiteral("--db"), remote,
                      QStringLiteral("--folder"), folder, QStringLiteral("--seconds"), QString::number(seconds),
                      QStringLiteral("--clients"), QString::number(clients)});
            kids << k;
        }
        qint64 saved = 0, edited = 0, deleted = 0, failed = 0;
        for (QProcess *k : kids) {
            k->waitForFinished(seconds * 1000 + 120000);
            const QString out = QString::fromUtf8(k->readAllStandardOutput());
            const QString err = QString::fromUtf8(k->readAllStandardError());
            if (!err.trimmed().isEmpty())
                std::fprintf(stderr, "%s", qPrintable(err));
            const int at = out.indexOf(QLatin1String("RESULT "));
            if (k->exitCode() != 0 || at < 0) {
                std::fprintf(stderr, "a PC ended abnormally (exit %d)\n", k->exitCode());
                ++failures;
                continue;
            }
            const QStringList f = out.mid(at + 7).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            saved += f.value(0).toLongLong();
            edited += f.value(1).toLongLong();
            deleted += f.value(2).toLongLong();
            failed += f.value(3).trimmed().toLongLong();
        }
        const double secs = wall.elapsed() / 1000.0;
        qDeleteAll(kids);

        // the checks, through the data module as the windows see the data
        loginContext(QStringLiteral("Admin"));
        TfrmDmDac *dm = TfrmDmDac::create();
        fb::ConnectParams p;
        p.database = remote;
        p.password = kSifre;
        dm->baglan(p);
        fb::Transaction &t = dm->FDTransSORGU;
        const qint64 docs = saved + edited + deleted;
        std::printf("documents: %lld saved, %lld edited, %lld deleted, %lld failed; %.1f documents/s\n", saved,
                    edited, deleted, failed, docs / secs);
        qint64 dups = 0;
        for (const char *tab : {"TBLCARIHAR", "TBLKASAHAR"})
            dups += scalar(t, QStringLiteral("SELECT COUNT(*) FROM (SELECT HRKKOD FROM %1 WHERE HRKKOD > '' "
                                             "GROUP BY HRKKOD HAVING COUNT(*) > 1)").arg(QLatin1String(tab)));
        const qint64 uncoded = scalar(t, QStringLiteral("SELECT COUNT(*) FROM TBLCARIHAR WHERE COALESCE(HRKKOD, '') = ''"))
            + scalar(t, QStringLiteral("SELECT COUNT(*) FROM TBLKASAHAR WHERE COALESCE(HRKKOD, '') = ''"));
        const qint64 orphanClient = scalar(t, QStringLiteral(
            "SELECT COUNT(*) FROM TBLCARIHAR C WHERE C.MODULADI = 'Kasa' AND NOT EXISTS "
            "(SELECT 1 FROM TBLKASAHAR K WHERE K.ID = C.MODULID)"));
        const qint64 orphanCash = scalar(t, QStringLiteral(
            "SELECT COUNT(*) FROM TBLKASAHAR K WHERE K.MODULADI = 'Cari' AND NOT EXISTS "
            "(SELECT 1 FROM TBLCARIHAR C WHERE C.MODULADI = 'Kasa' AND C.MODULID = K.ID)"));
        const qint64 legMismatch = scalar(t, QStringLiteral(
            "SELECT COUNT(*) FROM TBLCARIHAR C JOIN TBLKASAHAR K ON K.ID = C.MODULID AND C.MODULADI = 'Kasa' "
            "WHERE COALESCE(C.BORC, 0) <> COALESCE(K.BORC, 0) OR COALESCE(C.ALACAK, 0) <> COALESCE(K.ALACAK, 0) "
            "OR C.CARIID <> K.CARIID OR C.DOVIZ <> K.DOVIZ"));

        // balances: recomputed from the rows, against the statement totals
        // and the statement's own running balance
        QHash<QPair<qint64, QString>, double> recomputed;
        fb::Query all(t, QStringLiteral("SELECT CARIID, DOVIZ, BORC, ALACAK FROM TBLCARIHAR"));
        QHash<QPair<qint64, QString>, QPair<double, double>> sums;
        all.forEach([&](const QVariantList &r, const fb::Columns &) {
            auto &s = sums[{r[0].toLongLong(), r[1].toString()}];
            s.first += r[2].toDouble();
            s.second += r[3].toDouble();
        });
        qint64 balanceDiffs = 0, checked = 0;
        for (auto it = sums.cbegin(); it != sums.cend(); ++it) {
            const double own = truncTo(it.value().first - it.value().second, 2);
            DataQuery &bab = dm->QryCariBAB;
            bab.resetSql();
            bab.clearBindings();
            bab.bind(QStringLiteral("CID"), it.key().first).open();
            const int row = bab.locate(QStringLiteral("DOVIZ"), it.key().second);
            const double shown = row < 0 ? NAN : bab.value(row, QStringLiteral("BAKIYE")).toDouble();
            DataQuery &ek = dm->QryCariEkstre;
            ek.resetSql();
            ek.clearBindings();
            ek.bind(QStringLiteral("CID"), it.key().first).bind(QStringLiteral("DV"), it.key().second).open();
            double running = 0;
            if (ek.count() > 0) {
                const int last = ek.count() - 1;
                running = truncTo(ek.value(last, QStringLiteral("BAKIYE")).toDouble()
                                      + ek.value(last, QStringLiteral("BORC")).toDouble()
                                      - ek.value(last, QStringLiteral("ALACAK")).toDouble(), 2);
            }
            ++checked;
            if (!(std::fabs(own - shown) < 0.005) || std::fabs(own - running) >= 0.005) {
                ++balanceDiffs;
                std::fprintf(stderr, "client %lld %s: rows %.2f, totals %.2f, statement %.2f\n", it.key().first,
                             qPrintable(it.key().second), own, shown, running);
            }
        }
        std::printf("duplicate movement codes: %lld (rows without a code: %lld)\n", dups, uncoded);
        std::printf("client rows without their cash row: %lld; cash rows without their client row: %lld; "
                    "legs that disagree: %lld\n", orphanClient, orphanCash, legMismatch);
        std::printf("balances checked: %lld client/currency pairs, differences: %lld\n", checked, balanceDiffs);
        if (dups || uncoded || orphanClient || orphanCash || legMismatch || balanceDiffs || failed || saved == 0)
            ++failures;
        TfrmDmDac::destroy();
    } catch (const fb::Error &e) {
        std::fprintf(stderr, "database error: %s\n", qPrintable(e.message()));
        ++failures;
    }
    stopServer();
    fb::shutdown();
    std::printf("%s\n", failures ? "FAILED" : "PASSED");
    return failures ? 1 : 0;
}
