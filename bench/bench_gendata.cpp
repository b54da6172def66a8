// Makes a company database from the template holding many clients and
// movements, for measuring the windows on realistic volumes.
//
//   bench_gendata [--clients N] [--movements M] [--big-client B] [--out FILE.FDB]
//
// Defaults: 10,000 clients, 1,000,000 movements, a client of 100,000
// movements on top (DOSYANO "BUYUK"; 0 leaves it out), DATALAR/BENCH.FDB of
// the build's program folder. The database writes without forced writes. Movements are spread over the client, cash and bank
// tables: debits and credits on clients alone, collections and payments as a
// cash row with its client row, incoming and outgoing transfers as a bank row
// with its client row, and cash-in/out rows of the boxes alone.

#include "data/KodDegerleri.h"
#include "data/uOrtak.h"
#include "platform/AppEnv.h"
#include "platform/fb/Fb.h"

#include <firebird/Interface.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>

#include <cstdio>

using namespace kv;

namespace {

// Copies the template and fills the copy over one connection, then attaches once more through the
// OO API to turn forced writes off. Lookup rows go in first, then the clients, whose returned ids
// form the pool the random movements draw from, and last the big client. The code counters live in
// memory and run on from one stage to the next. The random draws come from one generator with a
// fixed seed, so repeated runs with the same arguments in the same year give comparable data.
const char *kUnvanlar[] = {"ANADOLU", "BOĞAZİÇİ", "ÇAĞDAŞ", "DOĞU", "EGE", "GÜNEŞ", "IŞIK", "İSTANBUL",
                           "KARADENİZ", "MARMARA", "ÖZGÜR", "ŞAHİN", "TOROS", "ÜNAL", "YILDIZ"};
const char *kTurler[] = {"LTD. ŞTİ.", "A.Ş.", "TİCARET", "İNŞAAT", "GIDA", "TEKSTİL"};
// fill() draws an index below 8 from this array, so that bound must follow its length. The same
// names go into TBLISLEMADITNM, so a movement's ISLEMADI has its definition row.
const char *kIslemler[] = {"MUHASEBE ÜCRETİ", "KDV BEYANNAMESİ", "MUHTASAR", "SGK BİLDİRGESİ", "DEFTER TASDİK",
                           "GELİR VERGİSİ", "KURUMLAR VERGİSİ", "DANIŞMANLIK"};

// Hands out the codes of one family in order, without asking the database. take() replaces the
// last code by the one that follows it, and the first call starts from an empty string. This holds
// only while no one else writes codes of the family to the file.
struct Counter
{
    QString code;
    QString (*next)(const QString &);
    QString take()
    {
        code = next(code);
        return code;
    }
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int clients = 10000;
    qint64 movements = 1000000;
    int big = 100000;
    QString out;
    const QStringList args = app.arguments();
    // The loop stops one short of the end so that args[++i] exists; an option in last place
    // without a value is passed over. The ++i also keeps a value from being read as an option.
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--clients")) clients = args[++i].toInt();
        else if (args[i] == QLatin1String("--movements")) movements = args[++i].toLongLong();
        else if (args[i] == QLatin1String("--big-client")) big = args[++i].toInt();
        else if (args[i] == QLatin1String("--out")) out = args[++i];
    }
    const QString prog = QStringLiteral(KV_PROGRAM_DIR);
    prepareFirebirdEnvironment(prog);
    if (out.isEmpty())
        out = prog + QStringLiteral("DATALAR/BENCH.FDB");
    // QFile::copy does not overwrite, so an earlier database at this path has to go first.
    QFile::remove(out);
    if (!QFile::copy(prog + QStringLiteral("VL_KV_Sablon.FDB"), out)) {
        std::fprintf(stderr, "cannot copy the template to %s\n", qPrintable(out));
        return 1;
    }
    // The copy inherits the template's permissions; a read-only template would otherwise give a
    // database that cannot be filled.
    QFile::setPermissions(out, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                   | QFileDevice::WriteGroup);

    // The seed is constant so that two runs draw the same sequence. Adding or moving a draw
    // changes all the data after it.
    QRandomGenerator rnd(20261227);
    QElapsedTimer total;
    total.start();
    try {
        fb::Connection c;
        fb::ConnectParams p;
        p.database = out;
        c.open(p);
        fb::Transaction t(c);
        const int year = QDate::currentDate().year();
        const QDate start(year, 1, 1);
        fb::Query(t, QStringLiteral("INSERT INTO TBLCKBCSSFDNM (BASLAMA, BITIS, ACIKLAMA, DURUM) VALUES ('%1-01-01', '%1-12-31', '1.Dönem', 'Aktif')")
                         .arg(year)).exec();
        fb::Query(t, QStringLiteral("INSERT INTO TBLKULLKAYIT (KULLANICIADI, TURU) VALUES ('Admin', 'Yönetici')")).exec();
        // Three boxes, because the movements draw KID from 1 to 3 and count on these rows having
        // those ids. The first arg() fills each %1 and the second the %2: k = 2 gives KS00002,
        // named KASA 2, with the status diger().
        for (int k = 1; k <= 3; ++k)
            fb::Query(t, QStringLiteral("INSERT INTO TBLKASAKAYIT (KASAKOD, KASAADI, ACIKLAMA, KAYITDURUM) VALUES ('KS0000%1', 'KASA %1', 'KASA %1', '%2')")
                             .arg(k).arg(k == 1 ? kayitDurum::varsayilan() : kayitDurum::diger())).exec();
        // Two accounts, to match the HID of 1 or 2 drawn for the transfers.
        for (int h = 1; h <= 2; ++h)
            fb::Query(t, QStringLiteral("INSERT INTO TBLBNKHESAPKAYIT (HSPKOD, BANKAADI, HESAPADI, IBANNO, KAYITDURUM) VALUES ('HK00000%1', 'BANKA %1', 'VADESİZ', 'TR00 0000 %1', '%2')")
                             .arg(h).arg(h == 1 ? kayitDurum::varsayilan() : kayitDurum::diger())).exec();
        for (const char *n : kIslemler)
            fb::Query(t, QStringLiteral("INSERT INTO TBLISLEMADITNM (ISLEMADI, TURU) VALUES ('%1', 'MÜKELLEF')").arg(QString::fromUtf8(n))).exec();
        t.commit();

        // clients
        QElapsedTimer timer;
        timer.start();
        Counter cr{QString(), &SonrakiKodCR};
        fb::Query ins(t, QStringLiteral("INSERT INTO TBLCARIKAYIT (CARIKOD, DOSYANO, BASLAMATARIHI, UNVANSIRKET, CARITIPI, KAYITDURUMU, CEPTEL1, AYLIKMUHUCRET, DOVIZ, SAVEUSER, SAVEDATE) "
                                        "VALUES (:K, :D, :B, :U, 'MÜKELLEF', 'Aktif', :T, :F, 'TL', 'Admin', CURRENT_TIMESTAMP) RETURNING ID"));
        QVector<qint64> ids;
        ids.reserve(clients);
        for (int i = 0; i < clients; ++i) {
            // The two words repeat after 15 * 6 = 90 clients and the number keeps the titles
            // apart. For i = 16 the indexes are 16 % 15 = 1 and (16 / 15) % 6 = 1, which gives
            // "BOĞAZİÇİ A.Ş. 17".
            const QString unvan = QStringLiteral("%1 %2 %3")
                                      .arg(QString::fromUtf8(kUnvanlar[i % 15]), QString::fromUtf8(kTurler[(i / 15) % 6]))
                                      .arg(i + 1);
            // File numbers count up from 1000, and the phone is 0532 with seven digits as long as
            // i stays below 9,000,000. The monthly fee cycles from 500 to 2,400 in steps of 100.
            ins.bind("K", cr.take()).bind("D", QString::number(1000 + i)).bind("B", start).bind("U", unvan)
                .bind("T", QStringLiteral("0532%1").arg(1000000 + i)).bind("F", double(500 + (i % 20) * 100));
            // The key comes back from RETURNING ID and is kept, so the movements need no query to
            // find a client.
            ids.append(ins.exec().value("ID").toLongLong());
            if ((i + 1) % 50000 == 0)
                t.commitRetaining();
        }
        t.commit();
        std::printf("clients: %d in %.2f s (%.0f rows/s)\n", clients, timer.elapsed() / 1000.0,
                    clients * 1000.0 / std::max<qint64>(1, timer.elapsed()));

        // movements
        timer.restart();
        Counter ch{QString(), &SonrakiKodCH}, kh{QString(), &SonrakiKodKH}, hh{QString(), &SonrakiKodHH};
        // Names and values pair up by position, so a column added to one list needs its value at
        // the same place in the other. The three inserts share both lists and put only their own
        // key columns in front.
        const QString cols = QStringLiteral("DNMID, HRKKOD, MODULID, MODULADI, ISLEMADI, EVRAKNO, TARIH, SAAT, ISLEMAYI, BORC, ALACAK, VADEDRM, DOVIZ, ACIKLAMA, ISLEMTIPI, GCKOD, SAVEUSER, SAVEDATE");
        const QString vals = QStringLiteral(":DNM, :K, :MID, :MAD, :IA, '', :T, :S, :AY, :B, :A, 'D', :DV, :AC, :IT, :GC, 'Admin', CURRENT_TIMESTAMP");
        fb::Query cari(t, QStringLiteral("INSERT INTO TBLCARIHAR (CARIID, %1) VALUES (:CID, %2) RETURNING ID").arg(cols, vals));
        fb::Query kasa(t, QStringLiteral("INSERT INTO TBLKASAHAR (KASAID, CARIID, %1) VALUES (:KID, :CID, %2) RETURNING ID").arg(cols, vals));
        fb::Query banka(t, QStringLiteral("INSERT INTO TBLBNKHESAPHAR (HESAPID, CARIID, %1) VALUES (:HID, :CID, %2) RETURNING ID").arg(cols, vals));
        // The repeats are weights: of the six equally likely entries four are tl(), one dolar()
        // and one euro(). The draw below uses bounded(6), so the length has to match.
        const QStringList dv{doviz::tl(), doviz::tl(), doviz::tl(), doviz::tl(), doviz::dolar(), doviz::euro()};
        // Binds what the three inserts have in common; KID or HID is left to the caller. An amount
        // of 0, a cid of 0 and an empty mad become null, so a row has either BORC or ALACAK
        // filled. The operation name and a time between 08:00 and 17:59 are drawn in each call, so
        // the two rows of a pair share date, amount and currency but can differ in these.
        auto fill = [&](fb::Query &q, const QString &code, const QVariant &mid, const QString &mad, qint64 cid,
                        const QDate &d, double borc, double alacak, const QString &doviz, const QString &it, const QString &gc) {
            q.bind("DNM", 1).bind("K", code).bind("MID", mid).bind("MAD", mad.isEmpty() ? QVariant() : QVariant(mad))
                .bind("IA", QString::fromUtf8(kIslemler[rnd.bounded(8)])).bind("T", d)
                .bind("S", QTime(8 + rnd.bounded(10), rnd.bounded(60))).bind("AY", ayAdi(d.month()))
                .bind("B", borc ? QVariant(borc) : QVariant()).bind("A", alacak ? QVariant(alacak) : QVariant())
                .bind("DV", doviz).bind("AC", QStringLiteral("")).bind("IT", it).bind("GC", gc).bind("CID", cid ? QVariant(cid) : QVariant());
        };
        qint64 written = 0;
        qint64 sinceCommit = 0;
        // written counts rows over the three tables, not operations. A pair adds 2, so the total
        // can end one above the goal: with a goal of 10 and 9 written, a transfer brings it to 11.
        while (written < movements) {
            const qint64 cid = ids[rnd.bounded(int(ids.size()))];
            // Offsets 0 to 364 stay within the year, as the period row requires.
            const QDate d = start.addDays(rnd.bounded(365));
            // The upper bound is exclusive, so amounts run from 1.00 to 4999.99.
            const double amount = double(rnd.bounded(100, 500000)) / 100.0;
            const QString doviz = dv[rnd.bounded(6)];
            // Ten equal chances decide the kind: 0-3 debit, 4 credit, 5-6 cash with client, 7-8
            // bank with client, 9 box alone. With the pairs counted twice a round writes 1.4 rows
            // on average.
            const int kind = rnd.bounded(10);
            if (kind < 4) { // debit
                fill(cari, ch.take(), QVariant(), QString(), cid, d, amount, 0, doviz, cariTip::BD(), gcKod::C());
                cari.exec();
                written += 1;
            } else if (kind < 5) { // credit
                fill(cari, ch.take(), QVariant(), QString(), cid, d, 0, amount, doviz, cariTip::AD(), gcKod::G());
                cari.exec();
                written += 1;
            } else if (kind < 7) { // collection or payment: cash row, then its client row
                // The cash row goes first because the client row needs its ID. Each points at the
                // other: the cash row holds the client's id in MODULID under modulAdi::cari(), the
                // client row holds the cash row's ID under modulAdi::kasa(). Both carry the amount
                // on the same side, ALACAK for a collection and BORC for a payment.
                const bool tahsilat = kind == 5;
                fill(kasa, kh.take(), cid, modulAdi::cari(), cid, d, tahsilat ? 0 : amount, tahsilat ? amount : 0, doviz,
                     tahsilat ? kasaTip::KT() : kasaTip::KO(), tahsilat ? gcKod::G() : gcKod::C());
                kasa.bind("KID", 1 + rnd.bounded(3));
                const qint64 kasaRow = kasa.exec().value("ID").toLongLong();
                fill(cari, ch.take(), kasaRow, modulAdi::kasa(), cid, d, tahsilat ? 0 : amount, tahsilat ? amount : 0, doviz,
                     tahsilat ? cariTip::KT() : cariTip::KO(), tahsilat ? gcKod::G() : gcKod::C());
                cari.exec();
                written += 2;
            } else if (kind < 9) { // incoming or outgoing transfer
                // Built like the cash pair, with the bank row's ID passed on to the client row.
                const bool gelen = kind == 7;
                fill(banka, hh.take(), cid, modulAdi::cari(), cid, d, gelen ? 0 : amount, gelen ? amount : 0, doviz,
                     gelen ? bankaTip::GEH() : bankaTip::GIH(), gelen ? gcKod::G() : gcKod::C());
                banka.bind("HID", 1 + rnd.bounded(2));
                const qint64 bankRow = banka.exec().value("ID").toLongLong();
                fill(cari, ch.take(), bankRow, modulAdi::bankaHesap(), cid, d, gelen ? 0 : amount, gelen ? amount : 0, doviz,
                     gelen ? cariTip::GEH() : cariTip::GIH(), gelen ? gcKod::G() : gcKod::C());
                cari.exec();
                written += 2;
            } else { // cash in or out of a box alone
                const bool giris = rnd.bounded(2) == 0;
                // The cid of 0 leaves CARIID null here; the client drawn at the top of the round
                // goes unused.
                fill(kasa, kh.take(), QVariant(), QString(), 0, d, giris ? 0 : amount, giris ? amount : 0, doviz,
                     giris ? kasaTip::KG() : kasaTip::KC(), giris ? gcKod::G() : gcKod::C());
                kasa.bind("KID", 1 + rnd.bounded(3));
                kasa.exec();
                written += 1;
            }
            // Rounds are counted, not rows, and the check stands after both rows of a pair, so a
            // commit never separates them. 50,000 rounds come to about 70,000 rows.
            sinceCommit += 1;
            if (sinceCommit >= 50000) {
                t.commitRetaining();
                sinceCommit = 0;
                std::printf("  %lld movements, %.0f rows/s\n", written, written * 1000.0 / std::max<qint64>(1, timer.elapsed()));
                std::fflush(stdout);
            }
        }
        t.commit();
        std::printf("movements: %lld in %.2f s (%.0f rows/s)\n", written, timer.elapsed() / 1000.0,
                    written * 1000.0 / std::max<qint64>(1, timer.elapsed()));

        // one client with a long account: a tenth in DOLAR, every 50th row
        // without a time, a description of its own on every row
        if (big > 0) {
            // cr goes on from the last client's code. The new id is not added to ids and the
            // random movements are already written, so this account gets exactly the rows of the
            // loop below.
            ins.bind("K", cr.take()).bind("D", QStringLiteral("BUYUK")).bind("B", start)
                .bind("U", QStringLiteral("BÜYÜK HESAP TİCARET A.Ş.")).bind("T", QStringLiteral("05329999999"))
                .bind("F", 1500.0);
            const qint64 cid = ins.exec().value("ID").toLongLong();
            // Type, amount, date and currency follow from i alone. For i = 149: kind is 2, a
            // credit; 149 * 37 % 900 = 113 and 149 % 4 = 1 give 213.25; 149 % 10 = 9 makes it
            // DOLAR, and 149 % 50 = 49 leaves the time null.
            for (int i = 0; i < big; ++i) {
                const int kind = i % 3;
                const double amount = 100 + (i * 37 % 900) + 0.25 * (i % 4);
                const QDate d = start.addDays(i % 365);
                const QString it = kind == 0 ? cariTip::BD() : kind == 1 ? cariTip::KT() : cariTip::AD();
                fill(cari, ch.take(), QVariant(), QString(), cid, d, kind == 0 ? amount : 0, kind == 0 ? 0 : amount,
                     i % 10 == 9 ? doviz::dolar() : doviz::tl(), it, kind == 0 ? gcKod::C() : gcKod::G());
                // These must come after fill(), which binds S and AC itself and would put its own
                // values back. Since 49, 99 and so on also end in 9, the rows without a time are
                // all DOLAR rows.
                cari.bind("S", i % 50 == 49 ? QVariant() : QVariant(QTime(8 + i % 10, i % 60)))
                    .bind("AC", QStringLiteral("Açıklama satırı %1").arg(i + 1));
                cari.exec();
                if ((i + 1) % 50000 == 0)
                    t.commitRetaining();
            }
            t.commit();
            std::printf("client BUYUK: %d movements\n", big);
        }
        c.close();
    } catch (const fb::Error &e) {
        // The partly filled file stays on disk; a later run to the same path removes it before
        // copying.
        std::fprintf(stderr, "database error: %s\n", qPrintable(e.message()));
        fb::shutdown();
        return 1;
    }
    // Writes without waiting for the disk: the benches time the program
    // beside the engine, not the fsyncs of a disk other work shares.
    try {
        using namespace Firebird;
        // Forced writes are a setting in the database header, so attaching once with this
        // parameter is enough for later connections. The wrapper throws on an error, which leads
        // to the warning below; the data is already committed, so the program still ends with 0.
        IMaster *m = fb_get_master_interface();
        ThrowStatusWrapper st(m->getStatus());
        IXpbBuilder *dpb = m->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(&st, isc_dpb_user_name, "SYSDBA");
        // Limits the attachment to the embedded engine, so no server is contacted.
        dpb->insertString(&st, isc_dpb_config, "Providers=Engine12");
        dpb->insertInt(&st, isc_dpb_force_write, 0);
        IProvider *prov = m->getDispatcher();
        IAttachment *att = prov->attachDatabase(&st, out.toUtf8().constData(), dpb->getBufferLength(&st),
                                                dpb->getBuffer(&st));
        // The attachment is detached before its provider is released, and the status goes last
        // because detach still reports through it.
        att->detach(&st);
        prov->release();
        dpb->dispose();
        st.dispose();
    } catch (const Firebird::FbException &) {
        std::fprintf(stderr, "could not turn forced writes off: the benches will time the disk too\n");
    }
    std::printf("database: %s (%.1f s in all)\n", qPrintable(out), total.elapsed() / 1000.0);
    fb::shutdown();
    return 0;
}
