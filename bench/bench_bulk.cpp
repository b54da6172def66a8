// A bulk save against the engine's own speed, in one process.
//
//   bench_bulk [--db FILE.FDB] [--rows N] [--rounds R] [--per-row-codes]
//
// On a database of bench_gendata (default DATALAR/BENCH.FDB of the build's
// program folder), alternately, R rounds (default 5) of one document of N
// client rows (default 5,000), each committed:
// - the program: one document through the save protocol's runner and the
//   movement writer, the codes of its rows drawn in one step (or each by
//   itself with --per-row-codes);
// - raw: the same INSERT prepared once over the OO API and executed N times
//   with a message filled in place, the codes counted on from the last one.
// Prints every round, the medians and their ratio.

#include "bench/BenchKit.h"
#include "bench/BenchRaw.h"
#include "data/HareketYazici.h"
#include "data/KodDegerleri.h"
#include "data/uDmDac.h"
#include "data/uGlobals.h"
#include "data/uKayit.h"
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

struct Satir
{
    qint64 cari;
    QDate tarih;
    double tutar;
};

Satir satir(const QVector<qint64> &cariler, int i)
{
    const QDate ilk(QDate::currentDate().year(), 1, 1);
    return {cariler[i % cariler.size()], ilk.addDays(i % 28), 500.0 + (i % 20) * 50};
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString prog = QStringLiteral(KV_PROGRAM_DIR);
    const QString db = bench::option(args, "--db", prog + QStringLiteral("DATALAR/BENCH.FDB"));
    const int n = bench::option(args, "--rows", QStringLiteral("5000")).toInt();
    const int rounds = bench::option(args, "--rounds", QStringLiteral("5")).toInt();
    const bool satirBasina = args.contains(QStringLiteral("--per-row-codes"));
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
        AktifKullaniciID = 1;
        AktifDonemID = 1;

        QVector<qint64> cariler;
        {
            fb::Query q(tr, QStringLiteral("SELECT FIRST %1 ID FROM TBLCARIKAYIT ORDER BY ID").arg(n));
            q.open();
            for (const QVariantList &r : q.rows())
                cariler << r.value(0).toLongLong();
        }
        if (cariler.isEmpty()) {
            std::printf("no clients in %s\n", qPrintable(db));
            return 1;
        }
        const QString ay = ayAdi(1);
        const QString islemAdi = QStringLiteral("MUHASEBE ÜCRETİ");

        // the program: a bulk debt for n clients as one document
        auto program = [&] {
            const BelgeSonucu s = belgeYaz([&](fb::Transaction &t) {
                HareketYazici y(t);
                if (!satirBasina)
                    y.kodAyir(cariHareketleri(), n);
                for (int i = 0; i < n; ++i) {
                    const Satir v = satir(cariler, i);
                    HareketSatiri h;
                    h.deger(kolon::CARIID, v.cari)
                        .tarih(kolon::TARIH, v.tarih)
                        .saat(QTime(10, 30))
                        .secimli(kolon::ISLEMAYI, ay)
                        .secimli(kolon::ISLEMADI, islemAdi)
                        .tutar(gcKod::C(), v.tutar)
                        .deger(kolon::DOVIZ, doviz::tl())
                        .deger(kolon::ISLEMTIPI, cariTip::BD())
                        .deger(kolon::VADEDRM, vadeDrm::D())
                        .metin(kolon::EVRAKNO, QString())
                        .metin(kolon::ACIKLAMA, QStringLiteral("Aylık muhasebe ücreti"));
                    y.ekle(cariHareketleri(), h);
                }
            }, &tr);
            if (s.durum != BelgeSonucu::Yazildi)
                throw fb::Error(QStringLiteral("the document was not written: ") + s.hata);
        };

        // raw: the same insert, prepared once
        const char *sql = "INSERT INTO TBLCARIHAR (CARIID,DNMID,HRKKOD,EVRAKNO,TARIH,SAAT,ISLEMAYI,ISLEMADI,BORC,"
                          "VADEDRM,DOVIZ,ACIKLAMA,ISLEMTIPI,GCKOD,SAVEUSER,SAVEDATE) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,"
                          "?,?,?) RETURNING ID";
        const QDateTime simdi = QDateTime::currentDateTime();
        auto raw = [&] {
            // the family's codes after the last one, counted here: the next
            // document of the program follows them
            fb::Query son(tr, QStringLiteral("SELECT FIRST 1 HRKKOD FROM TBLCARIHAR WHERE HRKKOD > '' ORDER BY ID DESC"));
            qint64 seri = son.open().isEmpty() ? 0 : son.value(QStringLiteral("HRKKOD")).toString().mid(2).toLongLong();
            bench::rawInsertLoop(tr, sql, n, [&](int i, QVariantList &v) {
                const Satir s = satir(cariler, i);
                v << s.cari << 1 << QStringLiteral("CH%1").arg(++seri, 13, 10, QLatin1Char('0')) << QString()
                  << s.tarih << QTime(10, 30) << ay << islemAdi << s.tutar << vadeDrm::D() << doviz::tl()
                  << QStringLiteral("Aylık muhasebe ücreti") << cariTip::BD() << gcKod::C() << AktifKullaniciAdi
                  << simdi;
            });
            tr.commitRetaining();
        };
        program();
        raw();
        std::printf("bulk save of %d client rows in one document%s\n", n,
                    satirBasina ? " (a code drawn per row)" : "");
        QVector<double> p1, r1;
        for (int r = 0; r < rounds; ++r) {
            p1 << bench::timeIt(program);
            r1 << bench::timeIt(raw);
            std::printf("  round %d: program %8.1f ms   raw %8.1f ms   ratio %.2f\n", r + 1, p1.last(), r1.last(),
                        p1.last() / r1.last());
            std::fflush(stdout);
        }
        std::printf("bulk save of %d: program %.1f ms, raw %.1f ms, ratio %.2f (goal <= 1.30)\n", n, median(p1),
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
