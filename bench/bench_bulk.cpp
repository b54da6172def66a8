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

#include "bench/BenchDb.h"
#include "bench/BenchKit.h"
#include "bench/BenchRaw.h"
#include "data/HareketYazici.h"
#include "data/KodDegerleri.h"
#include "data/uDmDac.h"
#include "data/uGlobals.h"
#include "data/uKayit.h"
#include "platform/fb/Fb.h"

#include <QCoreApplication>

#include <cstdio>

using namespace kv;

namespace {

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
    const int n = bench::option(args, "--rows", QStringLiteral("5000")).toInt();
    const int rounds = bench::option(args, "--rounds", QStringLiteral("5")).toInt();
    const bool satirBasina = args.contains(QStringLiteral("--per-row-codes"));
    return bench::onBenchDatabase(args, [&](TfrmDmDac &dm) {
        fb::Transaction &tr = dm.FDTransSORGU;

        QVector<qint64> cariler;
        {
            fb::Query q(tr, QStringLiteral("SELECT FIRST %1 ID FROM TBLCARIKAYIT ORDER BY ID").arg(n));
            q.open();
            for (const QVariantList &r : q.rows())
                cariler << r.value(0).toLongLong();
        }
        if (cariler.isEmpty())
            throw fb::Error(QStringLiteral("no clients in the database"));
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
        bench::sideBySide("bulk save of 5,000 rows", rounds, 1.30, program, raw);
    });
}
