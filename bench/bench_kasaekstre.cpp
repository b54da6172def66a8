// The cash statement of one box with many movements against the engine's own
// speed, in one process.
//
//   bench_kasaekstre [--rows N] [--rounds N]
//
// The rows (default 100,000, nine in ten in TL) are made in a copy of the
// template in the program's DATALAR (removed at the end). Then, alternately,
// N rounds (default 5):
// - the program: the statement window opened as "Ekstreyi Aç" opens it
//   (through the window registry, on the box) until its grid is filled and
//   painted, with its totals per currency, then closed;
// - raw: the statement's own select (the box's TL rows with the box and
//   client names), straight over the OO API (prepare, cursor, every row into
//   one buffer, no conversion).
// Prints every round, the medians and their ratio.

#include "bench/BenchKit.h"
#include "bench/BenchRaw.h"
#include "cash/uKasaHarList.h"
#include "data/KodDegerleri.h"
#include "data/PencereAdlari.h"
#include "data/uDmDac.h"
#include "data/uDmDacSql.h"
#include "data/uGlobals.h"
#include "platform/AppEnv.h"
#include "platform/Messages.h"
#include "platform/Registrations.h"
#include "platform/WindowRegistry.h"
#include "platform/fb/Fb.h"
#include "platform/grid/Grid.h"

#include <QApplication>
#include <QFile>

#include <cstdio>

using namespace kv;

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    bench::quietQtNotices();
    int rc = 0;
    {
        QApplication app(argc, argv);
        const QStringList args = app.arguments();
        const int n = bench::option(args, "--rows", QStringLiteral("100000")).toInt();
        const int rounds = bench::option(args, "--rounds", QStringLiteral("5")).toInt();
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

        const double tInsert = bench::timeIt([&] {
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
        bench::report("insert in one transaction", tInsert);
        kutuSecimleriniUygula();
        dm->QryKasaLookup.open();
        registerCashWindows();
        msg::Recorder quiet;

        // the window as "Ekstreyi Aç" opens it, until its grid is filled and painted
        auto program = [&] {
            TfrmKasaHarList *w = TfrmKasaHarList::kasaIcinAc(kasa);
            QApplication::processEvents();
            return w ? w->cxGrid1->rowCount() : -1;
        };
        auto closeWindow = [] {
            if (QWidget *w = Windows::instance(pencere::TfrmKasaHarList))
                w->close();
            QApplication::processEvents();
        };
        // raw: the statement's own select, every row into one buffer, no conversion
        const QByteArray rawSql = dmSorguSql(QStringLiteral("QryKasaEkstre"))
                                      .replace(QLatin1String(":KID"), QLatin1String("?"))
                                      .replace(QLatin1String(":DV"), QLatin1String("?"))
                                      .toUtf8();
        int rawRows = 0;
        auto raw = [&] { rawRows = bench::rawFetch(tr, rawSql.constData(), {kasa, doviz::tl()}); };

        // warm the page cache and the statement cache once
        program();
        closeWindow();
        raw();

        int shown = 0;
        bench::sideBySide("cash statement", rounds, 1.30, [&] { shown = program(); }, raw, closeWindow);
        std::printf("  rows shown %d, raw rows %d\n", shown, rawRows);
        if (shown != rawRows)
            rc = 1;

        dm->baglantiyiKapat();
        TfrmDmDac::destroy();
        QFile::remove(db);
    }
    fb::shutdown();
    return rc;
}
