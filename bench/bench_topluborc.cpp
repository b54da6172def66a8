// The bulk monthly debt against the engine's own speed, in one process.
//
//   bench_topluborc [--db FILE.FDB] [--rounds R]
//
// On a database of bench_gendata (default DATALAR/BENCH.FDB of the build's
// program folder; `bench_gendata --clients 5000` gives 5,000 active
// taxpayers), alternately, R rounds (default 5) of:
// - the window: "MUHASEBE ÜCRETİ" for every active taxpayer, each with its own
//   fee and currency as the window fills its table for an administrator,
//   written by the window's own document (cariTopluYaz) through the save
//   protocol's runner, one transaction, committed;
// - raw: the same rows through one INSERT prepared once over the OO API and
//   executed row by row with a message filled in place, the codes counted on
//   from the last one, one transaction, committed.
// Prints every round, the medians and their ratios (clock and processor time).

#include "bench/BenchDb.h"
#include "bench/BenchRaw.h"
#include "clients/CariTopluBelgesi.h"
#include "data/KodDegerleri.h"
#include "data/uDmDac.h"
#include "data/uGlobals.h"
#include "data/uKayit.h"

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

        // the window's table: every active taxpayer with its own fee and currency
        const QDate tarih = QDate::currentDate();
        CariTopluBelgesi belge;
        belge.evrakVeVade = true;
        {
            fb::Query q(dm.FDTransOKUMA, dmVarsayilanSql(QStringLiteral("QryCariMukellef")));
            q.open();
            for (int r = 0; r < q.rowCount(); ++r) {
                CariTopluSatir s;
                s.cariId = q.value(r, QStringLiteral("ID")).toLongLong();
                s.tarih = tarih;
                s.saat = QTime(10, 30);
                s.ay = ayAdi(tarih.month());
                s.islemAdi = QStringLiteral("MUHASEBE ÜCRETİ");
                s.tutar = q.value(r, QStringLiteral("AYLIKMUHUCRET")).toDouble();
                s.doviz = q.value(r, QStringLiteral("DOVIZ")).toString().trimmed();
                s.aciklama = QStringLiteral("Aylık muhasebe ücreti");
                if (s.tutar != 0) // what the window writes
                    belge.satirlar << s;
            }
        }
        const int n = int(belge.satirlar.size());
        if (n == 0)
            throw fb::Error(QStringLiteral("no active taxpayer with a fee in the database"));
        int yazilan = 0;
        belge.ilerleme = [&](int y, int) { yazilan = y; }; // as the window's bar is fed

        auto pencere = [&] {
            const BelgeSonucu s = belgeYaz([&](fb::Transaction &t) { cariTopluYaz(t, belge); }, &tr);
            if (s.durum != BelgeSonucu::Yazildi || yazilan != n)
                throw fb::Error(QStringLiteral("the batch was not written: ") + s.hata);
        };

        // raw: the same rows, one insert prepared once, one transaction
        const char *sql = "INSERT INTO TBLCARIHAR (CARIID,DNMID,HRKKOD,EVRAKNO,TARIH,SAAT,ISLEMAYI,ISLEMADI,BORC,"
                          "VADEDRM,DOVIZ,ACIKLAMA,ISLEMTIPI,GCKOD,SAVEUSER,SAVEDATE) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,"
                          "?,?,?) RETURNING ID";
        auto raw = [&] {
            const QDateTime simdi = QDateTime::currentDateTime();
            fb::Query son(tr, QStringLiteral("SELECT FIRST 1 HRKKOD FROM TBLCARIHAR WHERE HRKKOD > '' ORDER BY ID DESC"));
            qint64 seri = son.open().isEmpty() ? 0 : son.value(QStringLiteral("HRKKOD")).toString().mid(2).toLongLong();
            bench::rawInsertLoop(tr, sql, n, [&](int i, QVariantList &v) {
                const CariTopluSatir &s = belge.satirlar[i];
                v << s.cariId << AktifDonemID << QStringLiteral("CH%1").arg(++seri, 13, 10, QLatin1Char('0'))
                  << QString() << s.tarih << s.saat << s.ay << s.islemAdi << s.tutar << vadeDrm::D() << s.doviz
                  << s.aciklama << cariTip::BD() << gcKod::C() << AktifKullaniciAdi << simdi;
            });
            tr.commit();
        };
        pencere();
        raw();
        std::printf("bulk monthly debt of %d active taxpayers in one document\n", n);
        bench::sideBySide("bulk monthly debt", rounds, 1.30, pencere, raw);
    });
}
