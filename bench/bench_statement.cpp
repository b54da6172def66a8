// Times the client statement of one client with many movements: the rows
// are made in the bench (one transaction), then the statement opens through
// the window's own query path (statement query, running balance, totals,
// grid) and is compared with a plain fetch of the same rows.
// Run: build/bench/bench_statement [movements]   (default 100000)

#include "bench/BenchKit.h"
#include "clients/uCariHarList.h"
#include "data/KodDegerleri.h"
#include "data/uDmDac.h"
#include "data/uDmDacSql.h"
#include "data/uGlobals.h"
#include "platform/AppEnv.h"
#include "platform/grid/Grid.h"
#include "platform/Messages.h"
#include "platform/fb/Fb.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

using namespace kv;

namespace {

using bench::timeIt;

void report(const char *what, double ms) { bench::report(what, ms, 52); }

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

        QTemporaryDir dir;
        QDir(dir.path()).mkpath(QStringLiteral("DATALAR"));
        const QString db = dir.filePath(QStringLiteral("DATALAR/BENCH.FDB"));
        if (!QFile::copy(prog + QStringLiteral("VL_KV_Sablon.FDB"), db)) {
            std::printf("no template in %s\n", qPrintable(prog));
            return 1;
        }
        QFile::setPermissions(db, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        setProgramYolu(dir.path() + QLatin1Char('/'));

        TfrmDmDac *dm = TfrmDmDac::create();
        fb::ConnectParams p;
        p.database = db;
        dm->baglan(p);
        fb::Transaction &tr = dm->FDTransSORGU;
        AktifKullaniciAdi = QStringLiteral("Admin");
        AktifKullaniciTuru = kullaniciTuru::yonetici();
        DonemBaslama = QDate(2025, 1, 1);
        DonemBitis = QDate(2025, 12, 31);

        fb::Query c(tr, QStringLiteral("INSERT INTO TBLCARIKAYIT (CARIKOD, UNVANSIRKET, KAYITDURUMU) "
                                       "VALUES ('CR0000000000001', 'BENCH TİCARET LTD. ŞTİ.', 'Aktif') RETURNING ID"));
        const qint64 cari = c.exec().value(QStringLiteral("ID")).toLongLong();

        const double tInsert = timeIt([&] {
            fb::Query q(tr, QStringLiteral("INSERT INTO TBLCARIHAR (CARIID, DNMID, HRKKOD, ISLEMADI, TARIH, SAAT, "
                                           "ISLEMAYI, BORC, ALACAK, DOVIZ, ACIKLAMA, ISLEMTIPI, GCKOD, VADEDRM, "
                                           "SAVEUSER, SAVEDATE) VALUES (:C, 1, :K, :IA, :T, :S, :AY, :B, :A, :DV, "
                                           ":AC, :IT, :GC, 'D', 'Admin', CURRENT_TIMESTAMP)"));
            const QStringList adlar = {QStringLiteral("MUHASEBE ÜCRETİ"), QStringLiteral("KİRA"),
                                       QStringLiteral("DEFTER TASDİK"), QString()};
            for (int i = 0; i < n; ++i) {
                const bool borc = i % 3 != 2;
                const double tutar = 100 + (i * 37 % 900) + 0.25 * (i % 4);
                const QDate t = QDate(2025, 1, 1).addDays(i % 365);
                const QString ad = adlar.at(i % adlar.size());
                q.bind(QStringLiteral("C"), cari)
                    .bind(QStringLiteral("K"), QStringLiteral("CH%1").arg(i + 1, 13, 10, QLatin1Char('0')))
                    .bind(QStringLiteral("IA"), ad.isEmpty() ? QVariant() : QVariant(ad))
                    .bind(QStringLiteral("T"), t)
                    .bind(QStringLiteral("S"), QTime(9 + i % 8, i % 60))
                    .bind(QStringLiteral("AY"), ayAdi(t.month()))
                    .bind(QStringLiteral("B"), borc ? QVariant(tutar) : QVariant())
                    .bind(QStringLiteral("A"), borc ? QVariant() : QVariant(tutar))
                    .bind(QStringLiteral("DV"), i % 10 == 9 ? doviz::dolar() : doviz::tl())
                    .bind(QStringLiteral("AC"), QStringLiteral("Açıklama satırı %1").arg(i + 1))
                    .bind(QStringLiteral("IT"), borc ? cariTip::BD() : cariTip::KT())
                    .bind(QStringLiteral("GC"), borc ? gcKod::C() : gcKod::G())
                    .exec();
            }
            tr.commitRetaining();
        });
        std::printf("client with %d movements (TL: %d)\n", n, n - n / 10);
        report("insert in one transaction", tInsert);

        dm->QryCariLookup.open();
        msg::Recorder quiet;
        auto *w = new TfrmCariHarList;
        w->resize(1139, 600);
        w->show();
        QApplication::processEvents();

        const double tWindow = timeIt([&] {
            w->cariAc(cari);
            QApplication::processEvents();
        });
        report("statement opens in the window (query, balance, grid)", tWindow);
        const double tRefresh = timeIt([&] {
            w->barYenileClick();
            QApplication::processEvents();
        });
        report("refresh of the open statement", tRefresh);
        std::printf("  rows shown %d, last running balance %s\n", w->cxGrid1->rowCount(),
                    qPrintable(w->cxGrid1->displayText(w->cxGrid1->rowCount() - 1, QStringLiteral("BAKIYE"))));

        const double tQuery = timeIt([&] {
            DataQuery &q = dm->QryCariEkstre;
            q.open();
        });
        report("  of it: statement query with its running balance", tQuery);

        SorguSecimi s;
        const QString sql = dmSorguSql(QStringLiteral("QryCariEkstre"), s);
        int rows = 0;
        const double tRaw = timeIt([&] {
            fb::Query q(tr, sql);
            q.bind(QStringLiteral("CID"), cari).bind(QStringLiteral("DV"), doviz::tl()).open();
            rows = q.rowCount();
        });
        report("raw fb::Query fetch of the same statement", tRaw);
        const double tPlain = timeIt([&] {
            fb::Query q(tr, QStringLiteral("SELECT * FROM TBLCARIHAR WHERE (CARIID = :CID) AND (DOVIZ = :DV) "
                                           "ORDER BY TARIH, ID"));
            q.bind(QStringLiteral("CID"), cari).bind(QStringLiteral("DV"), doviz::tl()).open();
            rows = q.rowCount();
        });
        report("raw fb::Query fetch, plain columns", tPlain);
        std::printf("  raw rows %d\n", rows);

        const double tFind = timeIt([&] {
            w->cxGrid1->setFindText(QStringLiteral("KİRA"));
            QApplication::processEvents();
        });
        report("find panel filter \"KİRA\"", tFind);
        w->cxGrid1->setFindText(QString());

        w->close();
        delete w;
        TfrmDmDac::destroy();
    }
    fb::shutdown();
    return rc;
}
