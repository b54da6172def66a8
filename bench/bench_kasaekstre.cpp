// Times the cash statement of one box with many movements: the rows are made
// in the bench (one transaction), then the statement window is opened on the
// box with its grid filled (statement query, running balance, totals, grid),
// and compared with a raw fetch of the same rows in the same program.
// Run: build/bench/bench_kasaekstre [movements]   (default 100000)

#include "bench/BenchKit.h"
#include "cash/uKasaHarList.h"
#include "data/KodDegerleri.h"
#include "data/uDmDac.h"
#include "data/uDmDacSql.h"
#include "data/uGlobals.h"
#include "platform/AppEnv.h"
#include "platform/Messages.h"
#include "platform/fb/Fb.h"
#include "platform/grid/Grid.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstdio>

using namespace kv;

namespace {

using bench::timeIt;

void report(const char *what, double ms) { bench::report(what, ms, 56); }

/// The best of a few runs (the first run also warms the engine's cache).
template <typename F>
double best(int runs, F &&f)
{
    double m = 1e300;
    for (int i = 0; i < runs; ++i)
        m = std::min(m, timeIt(f));
    return m;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int rc = 0;
    {
        QApplication app(argc, argv);
        const int n = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
        const QString prog = QStringLiteral(KV_PROGRAM_DIR);
        prepareFirebirdEnvironment(prog);

        // databases open in the program's data folder only
        const QString db = prog + QStringLiteral("DATALAR/BENCH_KASAEKSTRE.FDB");
        QFile::remove(db);
        if (!QFile::copy(prog + QStringLiteral("VL_KV_Sablon.FDB"), db)) {
            std::printf("no template in %s\n", qPrintable(prog));
            return 1;
        }
        QFile::setPermissions(db, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        setProgramYolu(prog);

        TfrmDmDac *dm = TfrmDmDac::create();
        fb::ConnectParams p;
        p.database = db;
        dm->baglan(p);
        fb::Transaction &tr = dm->FDTransSORGU;
        AktifKullaniciAdi = QStringLiteral("Admin");
        AktifKullaniciTuru = kullaniciTuru::yonetici();
        DonemBaslama = QDate(2025, 1, 1);
        DonemBitis = QDate(2025, 12, 31);

        fb::Query k(tr, QStringLiteral("INSERT INTO TBLKASAKAYIT (KASAKOD, KASAADI, KAYITDURUM) "
                                       "VALUES ('KS00001', 'MERKEZ', 'Varsayılan') RETURNING ID"));
        const qint64 kasa = k.exec().value(QStringLiteral("ID")).toLongLong();
        fb::Query c(tr, QStringLiteral("INSERT INTO TBLCARIKAYIT (CARIKOD, UNVANSIRKET, KAYITDURUMU) "
                                       "VALUES ('CR0000000000001', 'BENCH TİCARET LTD. ŞTİ.', 'Aktif') RETURNING ID"));
        const qint64 cari = c.exec().value(QStringLiteral("ID")).toLongLong();

        const double tInsert = timeIt([&] {
            fb::Query q(tr, QStringLiteral("INSERT INTO TBLKASAHAR (KASAID, CARIID, DNMID, HRKKOD, MODULID, MODULADI,"
                                           " ISLEMADI, EVRAKNO, TARIH, SAAT, ISLEMAYI, BORC, ALACAK, DOVIZ, ACIKLAMA,"
                                           " ISLEMTIPI, GCKOD, SAVEUSER, SAVEDATE) VALUES (:K, :C, 1, :HK, :MI, :MA,"
                                           " :IA, :EN, :T, :S, :AY, :B, :A, :DV, :AC, :IT, :GC, 'Admin',"
                                           " CURRENT_TIMESTAMP)"));
            const QStringList adlar = {QStringLiteral("MUHASEBE ÜCRETİ"), QStringLiteral("KİRA"),
                                       QStringLiteral("KIRTASİYE"), QString()};
            for (int i = 0; i < n; ++i) {
                // collections, cash in and cash out in turn
                const int tur = i % 3;
                const bool giris = tur != 2;
                const bool tahsilat = tur == 0;
                const double tutar = 100 + (i * 37 % 900) + 0.25 * (i % 4);
                const QDate t = QDate(2025, 1, 1).addDays(i % 365);
                const QString ad = adlar.at(i % adlar.size());
                q.bind(QStringLiteral("K"), kasa)
                    .bind(QStringLiteral("C"), tahsilat ? QVariant(cari) : QVariant())
                    .bind(QStringLiteral("HK"), QStringLiteral("KH%1").arg(i + 1, 13, 10, QLatin1Char('0')))
                    .bind(QStringLiteral("MI"), tahsilat ? QVariant(cari) : QVariant())
                    .bind(QStringLiteral("MA"), tahsilat ? QVariant(modulAdi::cari()) : QVariant())
                    .bind(QStringLiteral("IA"), ad.isEmpty() ? QVariant() : QVariant(ad))
                    .bind(QStringLiteral("EN"), QStringLiteral("E-%1").arg(i % 1000))
                    .bind(QStringLiteral("T"), t)
                    .bind(QStringLiteral("S"), QTime(9 + i % 8, i % 60))
                    .bind(QStringLiteral("AY"), ayAdi(t.month()))
                    .bind(QStringLiteral("B"), giris ? QVariant() : QVariant(tutar))
                    .bind(QStringLiteral("A"), giris ? QVariant(tutar) : QVariant())
                    .bind(QStringLiteral("DV"), i % 10 == 9 ? doviz::dolar() : doviz::tl())
                    .bind(QStringLiteral("AC"), QStringLiteral("Açıklama satırı %1").arg(i + 1))
                    .bind(QStringLiteral("IT"), tahsilat ? kasaTip::KT() : (giris ? kasaTip::KG() : kasaTip::KC()))
                    .bind(QStringLiteral("GC"), giris ? gcKod::G() : gcKod::C())
                    .exec();
            }
            tr.commitRetaining();
        });
        std::printf("box with %d movements (TL: %d)\n", n, n - n / 10);
        report("insert in one transaction", tInsert);
        kutuSecimleriniUygula();
        dm->QryKasaLookup.open();
        msg::Recorder quiet;

        // warm the engine's cache once, as a user's second look would find it
        {
            fb::Query q(tr, dmSorguSql(QStringLiteral("QryKasaEkstre")));
            q.bind(QStringLiteral("KID"), kasa).bind(QStringLiteral("DV"), doviz::tl()).open();
        }

        // the window as "Ekstreyi Aç" opens it: made on the box, shown, grid filled
        TfrmKasaHarList *w = nullptr;
        const double tWindow = best(3, [&] {
            delete w;
            Preset pr;
            pr.values.insert(QStringLiteral("txtKasaBilgisi"), kasa);
            w = new TfrmKasaHarList(pr);
            w->resize(1139, 600);
            w->show();
            QApplication::processEvents();
        });
        report("statement window opened and filled (best of 3)", tWindow);
        const double tRefresh = best(3, [&] {
            w->barYenileClick();
            QApplication::processEvents();
        });
        report("refresh of the open statement (best of 3)", tRefresh);
        std::printf("  rows shown %d, last running balance %s\n", w->cxGrid1->rowCount(),
                    qPrintable(w->cxGrid1->displayText(w->cxGrid1->rowCount() - 1, QStringLiteral("KALAN"))));

        // the same rows fetched raw: the statement's own SQL, no balance, no grid
        const QString sql = dmSorguSql(QStringLiteral("QryKasaEkstre"));
        int rows = 0;
        const double tRaw = best(3, [&] {
            fb::Query q(tr, sql);
            q.bind(QStringLiteral("KID"), kasa).bind(QStringLiteral("DV"), doviz::tl()).open();
            rows = q.rowCount();
        });
        report("raw fetch of the same statement (best of 3)", tRaw);
        std::printf("  raw rows %d\n", rows);
        std::printf("ratio window / raw fetch: %.2f (goal at most 1.30)\n", tWindow / tRaw);
        std::printf("ratio refresh / raw fetch: %.2f\n", tRefresh / tRaw);
        if (rows != w->cxGrid1->rowCount())
            rc = 1;

        w->close();
        delete w;
        TfrmDmDac::destroy();
        QFile::remove(db);
    }
    fb::shutdown();
    return rc;
}
