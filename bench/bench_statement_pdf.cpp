// Times the A4 client statement of one client with many movements, through
// the delivered layout, the data module's print detail and the PDF writer.
//   bench_statement_pdf [ROWS]     (default 5000)
#include "data/KodDegerleri.h"
#include "data/uDmDac.h"
#include "data/uDmDacSql.h"
#include "data/uGlobals.h"
#include "data/uOrtak.h"
#include "data/uRaporlar.h"
#include "platform/AppEnv.h"
#include "platform/fb/Fb.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

using namespace kv;

// Seeds a copy of the template with one client and its movements, then builds the statement twice,
// for two date ranges, and prints the times. The exit code is 1 when the template cannot be
// copied, an fb::Error is thrown or a PDF fails, otherwise 0.
int main(int argc, char **argv)
{
    // Qt picks its platform plugin while QApplication is constructed, so the variable has to be
    // set before that. A value already in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // atoi gives 0 for text that is not a number; the seeding loop then adds no movement.
    const int rows = argc > 1 ? std::atoi(argv[1]) : 5000;
    const QString prog = QStringLiteral(KV_PROGRAM_DIR "/");
    prepareFirebirdEnvironment(prog);
    report::setAmountInWords(&TutarYaziyla);

    // Removed with its contents when main returns, which is after fb::shutdown. The database and
    // the PDF both live here, so the template in the program folder stays as delivered.
    QTemporaryDir tmp;
    const QString db = tmp.filePath(QStringLiteral("BENCH.FDB"));
    if (!QFile::copy(prog + QStringLiteral("VL_KV_Sablon.FDB"), db)) {
        std::fprintf(stderr, "no template in %s\n", qPrintable(prog));
        return 1;
    }
    setProgramYolu(prog);
    AktifKullaniciTuru = kullaniciTuru::yonetici();
    int status = 0;
    try {
        TfrmDmDac *dm = TfrmDmDac::create();
        fb::ConnectParams p;
        p.database = db;
        dm->baglan(p);
        fb::Transaction &t = dm->FDTransSORGU;
        fb::Query(t, QStringLiteral("INSERT INTO TBLSIRADRESBIL (SIRKETADI, ADRES, TELEFON) VALUES"
                                    " ('YILMAZ MALİ MÜŞAVİRLİK', 'BAĞDAT CAD. NO:12', '02161234567')"))
            .exec();
        fb::Query cari(t, QStringLiteral("INSERT INTO TBLCARIKAYIT (CARIKOD, DOSYANO, UNVANSIRKET, KAYITDURUMU)"
                                         " VALUES ('CR00001', '1', 'ŞAHİN İNŞAAT', :S) RETURNING ID"));
        cari.bind(QStringLiteral("S"), kayitDurum::aktif());
        const qint64 cariId = cari.exec().value("ID").toLongLong();
        fb::Query har(t, QStringLiteral("INSERT INTO TBLCARIHAR (CARIID, HRKKOD, ISLEMADI, EVRAKNO, TARIH, SAAT,"
                                        " ISLEMAYI, BORC, ALACAK, DOVIZ, ACIKLAMA, ISLEMTIPI, GCKOD)"
                                        " VALUES (:C, :K, :IA, '', :T, '10:00:00', :AY, :B, :A, 'TL', :AC, :IT, :GC)"));
        const QDate start(2025, 1, 1);
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < rows; ++i) {
            // Two debits, then one credit: i = 0 and 1 are debits, i = 2 is a credit. 5000 rows
            // give 3334 debits and 1666 credits.
            const bool debit = i % 3 != 2;
            // Integer arithmetic spreads the rows evenly over 2025 in date order. With 5000 rows,
            // i = 0 falls on 1 January and i = 4999 on day 4999 * 365 / 5000 = 364, which is 31
            // December.
            const QDate d = start.addDays(i * 365 / std::max(rows, 1));
            // The statement is built once and only its values change per row. Row i = 3 becomes
            // CH00004 with 1253 in BORC and an empty value in ALACAK; row i = 2 becomes CH00003
            // with 2400.25 in ALACAK only.
            har.bind(QStringLiteral("C"), cariId)
                .bind(QStringLiteral("K"), QStringLiteral("CH%1").arg(i + 1, 5, 10, QLatin1Char('0')))
                .bind(QStringLiteral("IA"), debit ? QStringLiteral("MUHASEBE ÜCRETİ") : QStringLiteral("TAHSİLAT"))
                .bind(QStringLiteral("T"), d)
                .bind(QStringLiteral("AY"), ayAdi(d.month()))
                .bind(QStringLiteral("B"), debit ? QVariant(1250.0 + i % 7) : QVariant())
                .bind(QStringLiteral("A"), debit ? QVariant() : QVariant(2400.25))
                .bind(QStringLiteral("AC"), QStringLiteral("Hareket %1").arg(i + 1))
                .bind(QStringLiteral("IT"), debit ? cariTip::BD() : cariTip::KT())
                .bind(QStringLiteral("GC"), debit ? gcKod::C() : gcKod::G());
            har.exec();
        }
        // One commit for the whole seed makes the rows visible to other transactions, while the
        // retained context keeps this one usable. The seeding time printed next includes it.
        t.commitRetaining();
        std::printf("seeded %d movements in %.2f s\n", rows, timer.elapsed() / 1000.0);

        // Opened before the timers restart, so these queries count in neither measurement.
        for (DataQuery *q : {&dm->QrySirAdresBil, &dm->QryCariBAB}) {
            q->resetSql();
            q->clearBindings();
            if (q == &dm->QryCariBAB)
                q->bind(QStringLiteral("CID"), cariId);
            q->open();
        }
        SorguSecimi s;
        s.tekCari = true;
        dm->QryCariListeMaster.setSql(dmSorguSql(QStringLiteral("QryCariListeMaster"), s));
        dm->QryCariListeMaster.bind(QStringLiteral("CID"), cariId);
        dm->QryCariListeMaster.open();

        struct Case
        {
            const char *name;
            EkstreBaskiAyari ayar;
        };
        // Both cases share the session's settings and differ in the two dates alone, so their
        // times can be compared. With 5000 rows, the second half-year holds the 2520 movements
        // from i = 2480 on.
        EkstreBaskiAyari all = EkstreBaskiAyari::oturum();
        EkstreBaskiAyari half = all;
        half.baslama = QDate(2025, 7, 1);
        half.bitis = QDate(2025, 12, 31);
        for (const Case &c : {Case{"every date", all}, Case{"second half-year", half}}) {
            timer.restart();
            // Measured alone first. The raporPdf call below is timed as a whole, so the second
            // time is a total to compare with this one, not a remainder to add to it.
            ekstreDetayiniKur(c.ayar, cariId);
            const double detail = timer.elapsed() / 1000.0;
            RaporIstegi istek;
            istek.ekstre = c.ayar;
            istek.metinler.insert(QStringLiteral("MmParaAdi"), QStringLiteral("TL"));
            const QString pdf = tmp.filePath(QStringLiteral("ekstre.pdf"));
            QString hata;
            timer.restart();
            // A failure ends the loop but not the run: the data module and the Firebird client are
            // still shut down below.
            if (!raporPdf(QStringLiteral("rpCariEkstre"), pdf, istek, nullptr, &hata)) {
                std::fprintf(stderr, "%s\n", qPrintable(hata));
                status = 1;
                break;
            }
            const double total = timer.elapsed() / 1000.0;
            // The row count comes from the data module's query and the file size from a path both
            // cases use, so they are read here, before the next case replaces them.
            std::printf("%s: %d detail rows, %d pages, print detail %.2f s, load + detail + layout + PDF %.2f s,"
                        " %lld kB\n",
                        c.name, dm->QryCariListeDetay.count(), rapor(QStringLiteral("rpCariEkstre"))->pageCount(),
                        detail, total, QFileInfo(pdf).size() / 1024);
        }
        TfrmDmDac::destroy();
    } catch (const fb::Error &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        status = 1;
    }
    fb::shutdown();
    return status;
}
