// Several PCs saving at once through the Firebird server, and the check that
// what they saved is what is stored.
//
//   bench_load [--pcs N] [--seconds S] [--clients C] [--shared D]
//
// Starts the server from the project's script on 127.0.0.1 (a private
// Firebird root and a free port), makes a company database from the
// template, posts D shared documents, then runs N PCs, each a process of its
// own with the program's data module on a server connection, for S seconds
// (defaults 8 PCs, 60 s, 40 clients, 12 shared documents). Each PC saves
// collections, payments, debits and credits, incoming and outgoing bank
// transfers with a client, box-to-box, box-to-bank, account-to-account and
// bank-to-box transfers through the document functions the windows use, edits
// and deletes its own, and keeps a record of every
// outcome; the first half of the PCs (at least two) also edit and delete the
// shared documents, each edit holding the row version it loaded, so that one
// changed by another PC meanwhile is refused.
//
// At the end it checks and prints: documents per second; every PC's record
// against the database (each document present with its rows and its last
// saved values, or gone when it was deleted, nothing stored that no PC
// saved; debit and credit per client and currency); the refusals of the
// shared documents, an expected outcome it counts, and that an own document
// was never refused; duplicate movement codes; cash or bank rows and client
// rows that disagree or miss their pair; every transfer with both legs and no
// transfer number shared by two transfers; every balance the client and
// account statement queries and the box and account lists show against the
// rows; and
// that the database's oldest active transaction moved on while the PCs
// worked (fbstat -h). It exits non-zero when a check fails.

#include "bench/BenchKit.h"
#include "cash/KasaVirmanBelgesi.h"
#include "cash/uKasaCariFis.h"
#include "clients/CariDekontBelgesi.h"
#include "data/HareketYazici.h"
#include "data/KodDegerleri.h"
#include "data/uDmDac.h"
#include "data/uDmDacSql.h"
#include "data/uGlobals.h"
#include "data/uKayit.h"
#include "platform/AppEnv.h"
#include "platform/Messages.h"
#include "platform/fb/Fb.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <cmath>
#include <cstdio>
#include <unistd.h>

using namespace kv;

namespace {

const QString kSifre = QStringLiteral("load-test");

// A document as its saver last left it: a collection or payment (a cash row
// and its client row, keyed by the cash row's ID), an incoming or outgoing
// bank transfer (a bank row and its client row, keyed by the bank row's ID;
// kasaId the account), a debit or credit (one client row, keyed by its ID),
// or a transfer (two legs, keyed by its number: cins 'V' box to box, 'H' box
// to bank, 'A' account to account, 'S' bank to box; kasaId the source box or
// account, cariId the target).
struct Belge
{
    bool kasa = false;
    char cins = 0;
    FisTuru tur = FisTuru::Tahsilat;
    bool borc = true;
    qint64 id = 0;
    QString kod;
    qint64 cariId = 0;
    qint64 kasaId = 0;
    QString doviz;
    double tutar = 0;
    qint64 surum = 0;             ///< the version of the saved row (cash row, debit row, a transfer's source leg)
    QVector<qint64> cariSurumleri; ///< the client rows of a cash document
    qint64 surum2 = 0;            ///< a transfer's target leg
    bool ortak = false;

    static bool virmanHarfi(char c) { return c == 'V' || c == 'H' || c == 'A' || c == 'S'; }
    bool virman() const { return virmanHarfi(cins); }
    bool banka() const { return kasa && (tur == FisTuru::GelenHavale || tur == FisTuru::GidenHavale); }
    VirmanTuru virmanTuru() const
    {
        switch (cins) {
        case 'V': return VirmanTuru::KasaKasa;
        case 'H': return VirmanTuru::KasaHesap;
        case 'A': return VirmanTuru::HesapHesap;
        }
        return VirmanTuru::HesapKasa;
    }
    /// Cash rows, bank rows, client rows and the four transfer series draw
    /// their IDs and numbers from series of their own.
    qint64 anahtar() const
    {
        if (virman())
            return (1 + int(virmanTuru())) * 1000000000000LL + id;
        return banka() ? 9000000000000LL + id : kasa ? id : -id;
    }
    QString harf() const
    {
        return virman() ? QString(QLatin1Char(cins)) : banka() ? QStringLiteral("B") : kasa ? QStringLiteral("K") : QStringLiteral("C");
    }
    static QString turHarfi(FisTuru t)
    {
        switch (t) {
        case FisTuru::Tahsilat: return QStringLiteral("T");
        case FisTuru::Odeme: return QStringLiteral("O");
        case FisTuru::GelenHavale: return QStringLiteral("G");
        case FisTuru::GidenHavale: break;
        }
        return QStringLiteral("I");
    }

    QString satir() const
    {
        return QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\t%7\t%8")
            .arg(harf())
            .arg(id)
            .arg(kasa ? turHarfi(tur) : (borc ? QStringLiteral("B") : QStringLiteral("A")))
            .arg(kod)
            .arg(cariId)
            .arg(kasaId)
            .arg(doviz)
            .arg(tutar, 0, 'f', 2);
    }
    static Belge oku(const QStringList &f)
    {
        Belge b;
        b.kasa = f.value(0) == QLatin1String("K") || f.value(0) == QLatin1String("B");
        if (f.value(0).size() == 1 && virmanHarfi(f.value(0).at(0).toLatin1()))
            b.cins = f.value(0).at(0).toLatin1();
        b.id = f.value(1).toLongLong();
        for (FisTuru t : {FisTuru::Tahsilat, FisTuru::Odeme, FisTuru::GelenHavale, FisTuru::GidenHavale})
            if (f.value(2) == turHarfi(t))
                b.tur = t;
        b.borc = f.value(2) == QLatin1String("B");
        b.kod = f.value(3);
        b.cariId = f.value(4).toLongLong();
        b.kasaId = f.value(5).toLongLong();
        b.doviz = f.value(6);
        b.tutar = f.value(7).toDouble();
        return b;
    }
    /// The client row's debit and credit (a transfer has none).
    bool cikan() const { return tur == FisTuru::Odeme || tur == FisTuru::GidenHavale; }
    double cariBorc() const { return virman() ? 0 : kasa ? (cikan() ? tutar : 0) : (borc ? tutar : 0); }
    double cariAlacak() const { return virman() ? 0 : kasa ? (cikan() ? 0 : tutar) : (borc ? 0 : tutar); }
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

// Saves a document (new or an edit with the versions it holds) and takes the
// new ID, code and versions into it after a success.
BelgeSonucu kaydetBelge(Belge &b, const QDate &tarih)
{
    BelgeSonucu s;
    if (b.virman()) {
        Virman v;
        v.numara = b.id;
        v.kaynakId = b.kasaId;
        v.hedefId = b.cariId;
        v.tarih = tarih;
        v.saat = QTime(9, 30);
        v.islemAyi = ayAdi(tarih.month());
        v.tutar = b.tutar;
        v.doviz = b.doviz;
        v.kaynakAciklama = QStringLiteral("yük testi");
        v.hedefAciklama = QStringLiteral("yük testi");
        v.kaynakSurum = b.surum;
        v.hedefSurum = b.surum2;
        VirmanSonucu out;
        s = belgeYaz([&](fb::Transaction &x) { out = virmanYaz(x, b.virmanTuru(), v); });
        if (s.durum == BelgeSonucu::Yazildi) {
            if (!b.id)
                b.kod = out.kaynakKod;
            b.id = out.numara;
            b.surum = out.kaynakSurum;
            b.surum2 = out.hedefSurum;
        }
    } else if (b.kasa) {
        CariFisi f;
        f.tur = b.tur;
        f.harId = b.id;
        f.harKod = b.kod;
        f.yerId = b.kasaId;
        f.cariId = b.cariId;
        f.tarih = tarih;
        f.saat = QTime(9, 30);
        f.islemAyi = ayAdi(tarih.month());
        f.islemAdi = QStringLiteral("MUHASEBE ÜCRETİ");
        f.tutar = b.tutar;
        f.doviz = b.doviz;
        f.harSurum = b.surum;
        f.cariHarSurumleri = b.cariSurumleri;
        CariFisSonucu out;
        s = cariFisiKaydet(belgeIslemi(), f, &out);
        if (s.durum == BelgeSonucu::Yazildi) {
            b.id = out.harId;
            b.kod = out.harKod;
            b.surum = out.harSurum;
            b.cariSurumleri = out.cariHarSurumleri;
        }
    } else {
        CariDekontBelgesi f;
        f.borc = b.borc;
        f.id = b.id;
        f.kod = b.kod;
        f.cariId = b.cariId;
        f.tarih = tarih;
        f.ay = ayAdi(tarih.month());
        f.tutar = b.tutar;
        f.doviz = b.doviz;
        f.surum = b.surum;
        CariDekontSonucu out;
        s = belgeYaz([&](fb::Transaction &x) { out = cariDekontYaz(x, f); });
        if (s.durum == BelgeSonucu::Yazildi) {
            b.id = out.id;
            if (!out.kod.isEmpty())
                b.kod = out.kod;
            b.surum = out.surum;
        }
    }
    return s;
}

// Deletes a document as its window does.
BelgeSonucu silBelge(const Belge &b)
{
    return belgeYaz([&](fb::Transaction &x) {
        if (b.virman())
            virmanSil(x, b.virmanTuru(), b.id);
        else if (b.kasa)
            cariFisiSil(x, b.tur, b.id);
        else
            cariDekontSil(x, b.id);
    });
}

// The versions a window reads when it opens a saved document.
void surumleriOku(Belge &b)
{
    fb::Transaction &tr = belgeIslemi();
    if (b.kasa) {
        b.surum = hareketSurumu(tr, b.banka() ? bankaHareketleri() : kasaHareketleri(), b.id);
        b.cariSurumleri =
            hareketSurumleri(tr, cariHareketleri(), {b.id, b.banka() ? modulAdi::bankaHesap() : modulAdi::kasa()});
    } else {
        b.surum = hareketSurumu(tr, cariHareketleri(), b.id);
    }
}

QString sonucAdi(BelgeSonucu::Durum d)
{
    switch (d) {
    case BelgeSonucu::Yazildi: return QStringLiteral("OK");
    case BelgeSonucu::Degisti: return QStringLiteral("CHANGED");
    case BelgeSonucu::Bulunamadi: return QStringLiteral("GONE");
    case BelgeSonucu::Reddedildi: return QStringLiteral("REFUSED");
    case BelgeSonucu::Hata: break;
    }
    return QStringLiteral("FAIL");
}

// One PC. Its record (journal) has a line per outcome:
//   NEW  <document>            a document it saved
//   EDIT <document> <result> <version>   an edit with its new values
//   DEL  <letter> <id> <result>   a delete
int runChild(const QString &db, const QString &folder, int pc, int seconds, int clients, bool sharing)
{
    msg::Recorder quiet; // no box ever opens on a PC without a person
    loginContext(QStringLiteral("PC%1").arg(pc));
    TfrmDmDac *dm = TfrmDmDac::create();
    fb::ConnectParams p;
    p.database = db;
    p.password = kSifre;
    dm->baglan(p);

    QVector<Belge> ortak;
    {
        QFile f(folder + QStringLiteral("ortak.txt"));
        if (f.open(QIODevice::ReadOnly))
            for (const QByteArray &l : f.readAll().split('\n'))
                if (!l.trimmed().isEmpty())
                    ortak << Belge::oku(QString::fromUtf8(l).split(QLatin1Char('\t')));
    }
    QFile jf(folder + QStringLiteral("pc%1.log").arg(pc));
    if (!jf.open(QIODevice::WriteOnly))
        return 2;
    QTextStream journal(&jf);
    auto yaz = [&](const QString &line) {
        journal << line << '\n';
        journal.flush();
    };

    QRandomGenerator rnd(quint32(1000 + pc));
    const QStringList dv{doviz::tl(), doviz::tl(), doviz::dolar(), doviz::euro()};
    QVector<Belge> mine;
    qint64 saved = 0, edited = 0, deleted = 0, failed = 0, refusedOwn = 0, shared = 0, sharedRefused = 0;
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < seconds * 1000LL) {
        const int r = rnd.bounded(100);
        const QDate d = DonemBaslama.addDays(rnd.bounded(360));
        const double tutar = double(rnd.bounded(100, 200000)) / 100.0;
        if (sharing && !ortak.isEmpty() && r < 30) {
            // a document other PCs work on too: opened (its versions read),
            // looked at for a moment, then changed or deleted
            Belge b = ortak[rnd.bounded(ortak.size())];
            ++shared;
            if (rnd.bounded(100) == 0) {
                const BelgeSonucu s = silBelge(b);
                yaz(QStringLiteral("DEL\t%1\t%2\t%3").arg(b.harf()).arg(b.id).arg(sonucAdi(s.durum)));
                if (s.durum != BelgeSonucu::Yazildi && s.durum != BelgeSonucu::Bulunamadi) {
                    ++failed;
                    std::fprintf(stderr, "PC%d shared delete failed: %s\n", pc, qPrintable(s.hata));
                }
                continue;
            }
            try {
                surumleriOku(b);
            } catch (const fb::Error &e) {
                ++failed;
                std::fprintf(stderr, "PC%d cannot read a version: %s\n", pc, qPrintable(e.message()));
                continue;
            }
            QThread::msleep(20 + rnd.bounded(100));
            b.tutar = tutar;
            b.kasaId = b.kasa ? 1 + rnd.bounded(2) : 0;
            const BelgeSonucu s = kaydetBelge(b, d);
            yaz(QStringLiteral("EDIT\t%1\t%2\t%3").arg(b.satir(), sonucAdi(s.durum)).arg(b.surum));
            if (s.durum == BelgeSonucu::Degisti || s.durum == BelgeSonucu::Bulunamadi) {
                ++sharedRefused;
            } else if (s.durum != BelgeSonucu::Yazildi) {
                ++failed;
                std::fprintf(stderr, "PC%d shared edit failed: %s\n", pc, qPrintable(s.hata));
            }
        } else if (r < 70 || mine.isEmpty()) {
            Belge b;
            const int cins = rnd.bounded(14);
            b.kasa = cins < 4 || cins == 10 || cins == 11;
            b.cariId = 1 + rnd.bounded(clients);
            b.doviz = dv[rnd.bounded(dv.size())];
            b.tutar = tutar;
            if (cins == 8 || cins == 9 || cins >= 12) {
                // a transfer: box to box, box to bank, account to account or bank to box
                b.cins = cins == 8 ? 'V' : cins == 9 ? 'H' : cins == 12 ? 'A' : 'S';
                b.kasaId = 1 + rnd.bounded(2);
                b.cariId = b.cins == 'V' || b.cins == 'A' ? 3 - b.kasaId : 1 + rnd.bounded(2);
            } else if (cins >= 10) {
                // an incoming or outgoing transfer with a client on one of the accounts
                b.tur = cins == 10 ? FisTuru::GelenHavale : FisTuru::GidenHavale;
                b.kasaId = 1 + rnd.bounded(2);
            } else if (b.kasa) {
                b.tur = rnd.bounded(2) ? FisTuru::Tahsilat : FisTuru::Odeme;
                b.kasaId = 1 + rnd.bounded(2);
            } else {
                b.borc = rnd.bounded(3) != 0;
            }
            const BelgeSonucu s = kaydetBelge(b, d);
            if (s.durum == BelgeSonucu::Yazildi) {
                ++saved;
                mine.append(b);
                yaz(QStringLiteral("NEW\t") + b.satir());
            } else {
                ++failed;
                std::fprintf(stderr, "PC%d save failed: %s\n", pc, qPrintable(s.hata));
            }
        } else if (r < 85) { // edit one of ours: a new amount on both legs, with the versions it holds
            Belge &b = mine[rnd.bounded(mine.size())];
            Belge e = b;
            e.tutar = tutar;
            if (e.kasa || e.virman())
                e.kasaId = 1 + rnd.bounded(2);
            if (e.virman())
                e.cariId = e.cins == 'V' || e.cins == 'A' ? 3 - e.kasaId : 1 + rnd.bounded(2);
            const BelgeSonucu s = kaydetBelge(e, d);
            yaz(QStringLiteral("EDIT\t%1\t%2\t%3").arg(e.satir(), sonucAdi(s.durum)).arg(e.surum));
            if (s.durum == BelgeSonucu::Yazildi) {
                ++edited;
                b = e;
            } else {
                // nobody else touches it: any refusal is a fault
                ++failed;
                ++refusedOwn;
                std::fprintf(stderr, "PC%d edit failed (%s): %s\n", pc, qPrintable(sonucAdi(s.durum)),
                             qPrintable(s.hata));
            }
        } else { // delete one of ours
            const int i = rnd.bounded(mine.size());
            const Belge b = mine[i];
            const BelgeSonucu s = silBelge(b);
            yaz(QStringLiteral("DEL\t%1\t%2\t%3").arg(b.harf()).arg(b.id).arg(sonucAdi(s.durum)));
            if (s.durum == BelgeSonucu::Yazildi) {
                ++deleted;
                mine.removeAt(i);
            } else {
                ++failed;
                ++refusedOwn;
                std::fprintf(stderr, "PC%d delete failed: %s\n", pc, qPrintable(s.hata));
            }
        }
        // the list the PC looks at after each document, through the named
        // queries as the windows read
        if (rnd.bounded(4) == 0) {
            DataQuery &bab = dm->QryCariBAB;
            bab.resetSql();
            bab.clearBindings();
            bab.bind(QStringLiteral("CID"), 1 + rnd.bounded(clients)).open();
        }
    }
    TfrmDmDac::destroy();
    std::printf("RESULT %lld %lld %lld %lld %lld %lld %lld\n", saved, edited, deleted, failed, refusedOwn, shared,
                sharedRefused);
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

// "Oldest active" and "Next transaction" of the database header (fbstat -h).
QPair<qint64, qint64> basliktakiIslemler(const QString &db)
{
    QProcess p;
    p.start(QStringLiteral("fbstat"), {QStringLiteral("-h"), db});
    p.waitForFinished(30000);
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    auto sayi = [&](const char *what) {
        const QRegularExpression re(QLatin1String(what) + QStringLiteral("\\s+(\\d+)"));
        return re.match(out).captured(1).toLongLong();
    };
    return {sayi("Oldest active"), sayi("Next transaction")};
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int pcs = bench::option(args, "--pcs", QStringLiteral("8")).toInt();
    const int seconds = bench::option(args, "--seconds", QStringLiteral("60")).toInt();
    const int clients = bench::option(args, "--clients", QStringLiteral("40")).toInt();
    const int sharedDocs = bench::option(args, "--shared", QStringLiteral("12")).toInt();

    if (args.contains(QStringLiteral("--child"))) {
        const QString folder = bench::option(args, "--folder", QString());
        prepareFirebirdEnvironment(folder);
        const int rc = runChild(bench::option(args, "--db", QString()), folder,
                                bench::option(args, "--child", QStringLiteral("0")).toInt(), seconds, clients,
                                args.contains(QStringLiteral("--sharing")));
        fb::shutdown();
        return rc;
    }

    // a program folder of its own: template copy, Firebird root, server
    QTemporaryDir tmp;
    tmp.setAutoRemove(!qEnvironmentVariableIsSet("KV_BENCH_KEEP"));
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
    auto check = [&](bool ok, const QString &what) {
        if (!ok) {
            ++failures;
            std::fprintf(stderr, "CHECK FAILED: %s\n", qPrintable(what));
        }
    };
    try {
        fb::ConnectParams p;
        p.database = remote;
        p.password = kSifre;
        // the first-run rows, two cash boxes and the clients
        {
            fb::Connection c;
            c.open(p);
            fb::Transaction t(c);
            const int y = QDate::currentDate().year();
            fb::Query(t, QStringLiteral("INSERT INTO TBLCKBCSSFDNM (BASLAMA, BITIS, ACIKLAMA, DURUM) VALUES ('%1-01-01', '%1-12-31', '1.Dönem', 'Aktif')").arg(y)).exec();
            fb::Query(t, QStringLiteral("INSERT INTO TBLKULLKAYIT (KULLANICIADI, TURU) VALUES ('Admin', 'Yönetici')")).exec();
            fb::Query(t, QStringLiteral("INSERT INTO TBLKASAKAYIT (KASAKOD, KASAADI, KAYITDURUM) VALUES ('KS00001', 'MERKEZ', 'Varsayılan')")).exec();
            fb::Query(t, QStringLiteral("INSERT INTO TBLKASAKAYIT (KASAKOD, KASAADI, KAYITDURUM) VALUES ('KS00002', 'ŞUBE', 'Diğer')")).exec();
            fb::Query(t, QStringLiteral("INSERT INTO TBLBNKHESAPKAYIT (ID, HSPKOD, BANKAADI, IBANNO, KAYITDURUM) VALUES (1, 'HK000001', 'ZİRAAT', 'TR01', 'Varsayılan')")).exec();
            fb::Query(t, QStringLiteral("INSERT INTO TBLBNKHESAPKAYIT (ID, HSPKOD, BANKAADI, IBANNO, KAYITDURUM) VALUES (2, 'HK000002', 'HALKBANK', 'TR02', 'Diğer')")).exec();
            fb::Query ins(t, QStringLiteral("INSERT INTO TBLCARIKAYIT (ID, CARIKOD, UNVANSIRKET, KAYITDURUMU) VALUES (:ID, :K, :U, 'Aktif')"));
            for (int i = 1; i <= clients; ++i)
                ins.bind("ID", i).bind("K", QStringLiteral("CR%1").arg(i, 13, 10, QLatin1Char('0')))
                    .bind("U", QStringLiteral("MÜKELLEF %1").arg(i)).exec();
            t.commit();
        }

        // the documents several PCs work on, posted before they start
        loginContext(QStringLiteral("Admin"));
        TfrmDmDac *dm = TfrmDmDac::create();
        dm->baglan(p);
        QMap<qint64, Belge> ortak;
        {
            msg::Recorder quiet;
            QFile f(folder + QStringLiteral("ortak.txt"));
            f.open(QIODevice::WriteOnly);
            const QStringList dv{doviz::tl(), doviz::dolar(), doviz::euro()};
            for (int i = 0; i < sharedDocs; ++i) {
                Belge b;
                b.kasa = i % 2 == 0;
                b.tur = i % 4 == 0 ? FisTuru::Tahsilat : FisTuru::Odeme;
                b.borc = i % 3 != 0;
                b.kasaId = b.kasa ? 1 : 0;
                b.cariId = 1 + i % clients;
                b.doviz = dv[i % dv.size()];
                b.tutar = 100 + i;
                b.ortak = true;
                const BelgeSonucu s = kaydetBelge(b, QDate::currentDate());
                check(s.durum == BelgeSonucu::Yazildi, QStringLiteral("a shared document was not saved: ") + s.hata);
                ortak.insert(b.anahtar(), b);
                f.write((b.satir() + QLatin1Char('\n')).toUtf8());
            }
        }
        TfrmDmDac::destroy();

        const int sharing = pcs <= 3 ? pcs : std::max(2, pcs / 2);
        std::printf("%d PCs (%d of them on %d shared documents) for %d s against %s\n", pcs, sharing, sharedDocs,
                    seconds, qPrintable(remote));
        std::fflush(stdout);
        QList<QProcess *> kids;
        QElapsedTimer wall;
        wall.start();
        for (int i = 0; i < pcs; ++i) {
            auto *k = new QProcess;
            k->setProcessChannelMode(QProcess::SeparateChannels);
            QStringList a{QStringLiteral("--child"), QString::number(i + 1), QStringLiteral("--db"), remote,
                          QStringLiteral("--folder"), folder, QStringLiteral("--seconds"), QString::number(seconds),
                          QStringLiteral("--clients"), QString::number(clients)};
            if (i < sharing)
                a << QStringLiteral("--sharing");
            k->start(app.applicationFilePath(), a);
            kids << k;
        }
        // the oldest active transaction, a second in and a second or two before the end
        QThread::msleep(1000);
        const auto atStart = basliktakiIslemler(local);
        while (wall.elapsed() < qint64(seconds - 2) * 1000 && wall.elapsed() < 1000 + qint64(seconds) * 1000)
            QThread::msleep(200);
        const auto nearEnd = basliktakiIslemler(local);

        qint64 saved = 0, edited = 0, deleted = 0, failed = 0, refusedOwn = 0, shared = 0, sharedRefused = 0;
        for (QProcess *k : kids) {
            k->waitForFinished(seconds * 1000 + 120000);
            const QString out = QString::fromUtf8(k->readAllStandardOutput());
            const QString err = QString::fromUtf8(k->readAllStandardError());
            if (!err.trimmed().isEmpty())
                std::fprintf(stderr, "%s", qPrintable(err));
            const int at = out.indexOf(QLatin1String("RESULT "));
            if (k->exitCode() != 0 || at < 0) {
                check(false, QStringLiteral("a PC ended abnormally (exit %1)").arg(k->exitCode()));
                continue;
            }
            const QStringList f = out.mid(at + 7).simplified().split(QLatin1Char(' '));
            saved += f.value(0).toLongLong();
            edited += f.value(1).toLongLong();
            deleted += f.value(2).toLongLong();
            failed += f.value(3).toLongLong();
            refusedOwn += f.value(4).toLongLong();
            shared += f.value(5).toLongLong();
            sharedRefused += f.value(6).toLongLong();
        }
        const double secs = wall.elapsed() / 1000.0;
        qDeleteAll(kids);

        // what the PCs' records say is stored: every document as its last
        // successful save left it, and gone once a delete succeeded
        QMap<qint64, Belge> kasaBelgeleri, bankaBelgeleri, cariBelgeleri, virmanBelgeleri;
        auto harita = [&](const Belge &b) -> QMap<qint64, Belge> & {
            return b.banka() ? bankaBelgeleri : b.kasa ? kasaBelgeleri : cariBelgeleri;
        };
        for (const Belge &b : std::as_const(ortak))
            harita(b).insert(b.id, b);
        QSet<qint64> silinenKasa, silinenBanka, silinenCari;
        QMap<qint64, qint64> sonSurum; // a shared document's winning edit
        qint64 sharedEditsOk = 0, sharedChanged = 0, sharedGone = 0, sharedDeletes = 0;
        for (int i = 1; i <= pcs; ++i) {
            QFile jf(folder + QStringLiteral("pc%1.log").arg(i));
            if (!jf.open(QIODevice::ReadOnly)) {
                check(false, QStringLiteral("PC%1 left no record").arg(i));
                continue;
            }
            for (const QByteArray &raw : jf.readAll().split('\n')) {
                const QStringList f = QString::fromUtf8(raw).split(QLatin1Char('\t'));
                const QString op = f.value(0);
                if (op == QLatin1String("NEW")) {
                    const Belge b = Belge::oku(f.mid(1));
                    if (b.virman())
                        virmanBelgeleri.insert(b.anahtar(), b);
                    else
                        harita(b).insert(b.id, b);
                } else if (op == QLatin1String("EDIT")) {
                    Belge b = Belge::oku(f.mid(1, 8));
                    const QString result = f.value(9);
                    const qint64 surum = f.value(10).toLongLong();
                    const bool ortakBelge = ortak.contains(b.anahtar());
                    if (ortakBelge) {
                        if (result == QLatin1String("OK"))
                            ++sharedEditsOk;
                        else if (result == QLatin1String("CHANGED"))
                            ++sharedChanged;
                        else if (result == QLatin1String("GONE"))
                            ++sharedGone;
                    }
                    if (result != QLatin1String("OK"))
                        continue;
                    // successful edits of one row follow each other, each on the
                    // version the one before left: the newest version is the last
                    if (ortakBelge && sonSurum.value(b.anahtar()) > surum)
                        continue;
                    sonSurum[b.anahtar()] = surum;
                    if (b.virman())
                        virmanBelgeleri.insert(b.anahtar(), b);
                    else
                        harita(b).insert(b.id, b);
                } else if (op == QLatin1String("DEL")) {
                    const bool kasa = f.value(1) == QLatin1String("K");
                    const qint64 id = f.value(2).toLongLong();
                    if (f.value(1) == QLatin1String("B")) {
                        if (f.value(3) == QLatin1String("OK"))
                            silinenBanka.insert(id);
                        continue;
                    }
                    if (f.value(1).size() == 1 && Belge::virmanHarfi(f.value(1).at(0).toLatin1())) {
                        Belge v;
                        v.cins = f.value(1).at(0).toLatin1();
                        v.id = id;
                        if (f.value(3) == QLatin1String("OK"))
                            virmanBelgeleri.remove(v.anahtar());
                        continue;
                    }
                    if (ortak.contains(kasa ? id : -id))
                        ++sharedDeletes;
                    if (f.value(3) == QLatin1String("OK"))
                        (kasa ? silinenKasa : silinenCari).insert(id);
                }
            }
        }
        for (qint64 id : std::as_const(silinenKasa))
            kasaBelgeleri.remove(id);
        for (qint64 id : std::as_const(silinenBanka))
            bankaBelgeleri.remove(id);
        for (qint64 id : std::as_const(silinenCari))
            cariBelgeleri.remove(id);

        // the checks, through the data module as the windows see the data
        loginContext(QStringLiteral("Admin"));
        dm = TfrmDmDac::create();
        dm->baglan(p);
        fb::Transaction &t = dm->FDTransOKUMA;
        const qint64 docs = saved + edited + deleted + shared;
        std::printf("documents: %lld saved, %lld edited, %lld deleted, %lld on shared documents, %lld failed; "
                    "%.1f documents/s\n", saved, edited, deleted, shared, failed, docs / secs);

        // every recorded document against its rows
        QHash<qint64, QVariantList> kasaSatirlari, bankaSatirlari, cariSatirlari;
        QHash<qint64, int> cariBagSayisi, bankaBagSayisi; // client rows per cash row and per bank row
        fb::Query(t, QStringLiteral("SELECT ID, KASAID, CARIID, DOVIZ, BORC, ALACAK, ISLEMTIPI FROM TBLKASAHAR"
                                    " WHERE COALESCE(MODULADI, '') NOT IN ('VİRMAN', 'HESABAVİR', 'KASAYAVİR')"))
            .forEach([&](const QVariantList &r, const fb::Columns &) { kasaSatirlari.insert(r[0].toLongLong(), r); });
        fb::Query(t, QStringLiteral("SELECT ID, HESAPID, CARIID, DOVIZ, BORC, ALACAK, ISLEMTIPI FROM TBLBNKHESAPHAR"
                                    " WHERE COALESCE(MODULADI, '') NOT IN ('VİRMAN', 'HESABAVİR', 'KASAYAVİR')"))
            .forEach([&](const QVariantList &r, const fb::Columns &) { bankaSatirlari.insert(r[0].toLongLong(), r); });
        fb::Query(t, QStringLiteral("SELECT ID, CARIID, DOVIZ, BORC, ALACAK, MODULID, MODULADI FROM TBLCARIHAR"))
            .forEach([&](const QVariantList &r, const fb::Columns &) {
                if (r[6].toString() == modulAdi::kasa())
                    cariBagSayisi[r[5].toLongLong()] += 1;
                else if (r[6].toString() == modulAdi::bankaHesap())
                    bankaBagSayisi[r[5].toLongLong()] += 1;
                cariSatirlari.insert(r[0].toLongLong(), r);
            });
        auto ayni = [](const QVariant &v, double x) { return std::fabs(v.toDouble() - x) < 0.005; };
        qint64 missing = 0, wrong = 0;
        QHash<QPair<qint64, QString>, QPair<double, double>> beklenen;
        for (const QMap<qint64, Belge> *m : {&kasaBelgeleri, &bankaBelgeleri, &cariBelgeleri})
            for (const Belge &b : *m) {
                auto &s = beklenen[{b.cariId, b.doviz}];
                s.first += b.cariBorc();
                s.second += b.cariAlacak();
            }
        // a cash or bank document: its office-side row as saved, with one client row
        auto ofisBelgeleri = [&](const QMap<qint64, Belge> &belgeler, const QHash<qint64, QVariantList> &satirlar,
                                 const QHash<qint64, int> &baglar, const char *ad) {
            qint64 eksik = 0;
            for (const Belge &b : belgeler) {
                const auto k = satirlar.constFind(b.id);
                if (k == satirlar.cend()) {
                    ++eksik;
                    continue;
                }
                const QVariantList &r = *k;
                const bool ok = r[1].toLongLong() == b.kasaId && r[2].toLongLong() == b.cariId && r[3].toString() == b.doviz
                    && ayni(r[4], b.cariBorc()) && ayni(r[5], b.cariAlacak());
                if (!ok || baglar.value(b.id) != 1) {
                    ++wrong;
                    std::fprintf(stderr, "%s document %lld: recorded %s, stored %lld %.2f / %.2f, %d client rows\n", ad,
                                 b.id, qPrintable(b.satir()), r[1].toLongLong(), r[4].toDouble(), r[5].toDouble(),
                                 baglar.value(b.id));
                }
            }
            missing += eksik;
            return qint64(satirlar.size()) - (qint64(belgeler.size()) - eksik); // rows nobody recorded
        };
        const qint64 extraCash = ofisBelgeleri(kasaBelgeleri, kasaSatirlari, cariBagSayisi, "cash");
        const qint64 extraBank = ofisBelgeleri(bankaBelgeleri, bankaSatirlari, bankaBagSayisi, "bank");
        for (const Belge &b : std::as_const(cariBelgeleri)) {
            const auto c = cariSatirlari.constFind(b.id);
            if (c == cariSatirlari.cend()) {
                ++missing;
                continue;
            }
            const QVariantList &r = *c;
            if (r[1].toLongLong() != b.cariId || r[2].toString() != b.doviz || !ayni(r[3], b.cariBorc())
                || !ayni(r[4], b.cariAlacak())) {
                ++wrong;
                std::fprintf(stderr, "client document %lld: recorded %s, stored %.2f / %.2f\n", b.id,
                             qPrintable(b.satir()), r[3].toDouble(), r[4].toDouble());
            }
        }
        const qint64 expectedClientRows = kasaBelgeleri.size() + bankaBelgeleri.size() + cariBelgeleri.size();
        const qint64 extraClient = cariSatirlari.size() - expectedClientRows;
        QHash<QPair<qint64, QString>, QPair<double, double>> stored;
        for (const QVariantList &r : std::as_const(cariSatirlari)) {
            auto &s = stored[{r[1].toLongLong(), r[2].toString()}];
            s.first += r[3].toDouble();
            s.second += r[4].toDouble();
        }
        qint64 amountDiffs = 0;
        QSet<QPair<qint64, QString>> pairs;
        for (auto it = beklenen.cbegin(); it != beklenen.cend(); ++it)
            pairs.insert(it.key());
        for (auto it = stored.cbegin(); it != stored.cend(); ++it)
            pairs.insert(it.key());
        for (const auto &k : std::as_const(pairs)) {
            const auto a = beklenen.value(k), b = stored.value(k);
            if (std::fabs(a.first - b.first) >= 0.005 || std::fabs(a.second - b.second) >= 0.005) {
                ++amountDiffs;
                std::fprintf(stderr, "client %lld %s: recorded %.2f / %.2f, stored %.2f / %.2f\n", k.first,
                             qPrintable(k.second), a.first, a.second, b.first, b.second);
            }
        }
        std::printf("records against the database: %lld cash, %lld bank and %lld client documents expected; "
                    "missing %lld, with other values %lld, cash rows nobody recorded %lld, bank rows %lld, client rows %lld; "
                    "client/currency pairs %lld, amounts that differ %lld\n",
                    qint64(kasaBelgeleri.size()), qint64(bankaBelgeleri.size()), qint64(cariBelgeleri.size()), missing,
                    wrong, extraCash, extraBank, extraClient, qint64(pairs.size()), amountDiffs);
        std::printf("shared documents: %lld edits saved, %lld refused as changed on another PC, %lld found deleted, "
                    "%lld deletes; refusals of own documents: %lld\n",
                    sharedEditsOk, sharedChanged, sharedGone, sharedDeletes, refusedOwn);
        check(!missing && !wrong && !extraCash && !extraBank && !extraClient && !amountDiffs,
              QStringLiteral("the database differs from what the PCs recorded"));
        check(refusedOwn == 0, QStringLiteral("an own document was refused"));

        // transfers: every recorded one with both legs as last saved, none
        // stored that nobody recorded, no number shared by two transfers
        struct Bacak
        {
            qint64 hesap = 0;
            double borc = 0, alacak = 0;
            QString doviz;
            int adet = 0;
        };
        QHash<QString, Bacak> bacaklar; // "<link>|<number>|<type or table>"
        fb::Query(t, QStringLiteral("SELECT MODULADI, MODULID, ISLEMTIPI, KASAID, BORC, ALACAK, DOVIZ FROM TBLKASAHAR "
                                    "WHERE MODULADI IN ('VİRMAN', 'HESABAVİR', 'KASAYAVİR')"))
            .forEach([&](const QVariantList &r, const fb::Columns &) {
                Bacak &b = bacaklar[QStringLiteral("%1|%2|%3").arg(r[0].toString()).arg(r[1].toLongLong()).arg(r[2].toString())];
                b.hesap = r[3].toLongLong();
                b.borc = r[4].toDouble();
                b.alacak = r[5].toDouble();
                b.doviz = r[6].toString();
                ++b.adet;
            });
        // the bank legs: the two of an account-to-account transfer by their types
        fb::Query(t, QStringLiteral("SELECT MODULADI, MODULID, HESAPID, BORC, ALACAK, DOVIZ, "
                                    "CASE WHEN MODULADI = 'VİRMAN' THEN ISLEMTIPI ELSE 'BANKA' END FROM TBLBNKHESAPHAR "
                                    "WHERE MODULADI IN ('VİRMAN', 'HESABAVİR', 'KASAYAVİR')"))
            .forEach([&](const QVariantList &r, const fb::Columns &) {
                Bacak &b = bacaklar[QStringLiteral("%1|%2|%3").arg(r[0].toString()).arg(r[1].toLongLong()).arg(r[6].toString().trimmed())];
                b.hesap = r[2].toLongLong();
                b.borc = r[3].toDouble();
                b.alacak = r[4].toDouble();
                b.doviz = r[5].toString();
                ++b.adet;
            });
        qint64 virmanEksik = 0, virmanFarkli = 0, virmanSayisi[4] = {0, 0, 0, 0};
        for (const Belge &b : std::as_const(virmanBelgeleri)) {
            // the link and the keys of the exit and the entry leg of each kind
            struct Anahtar { QString bag, cikis, giris; };
            const QString banka = QStringLiteral("BANKA");
            const Anahtar a = b.cins == 'V'   ? Anahtar{modulAdi::virman(), kasaTip::KVC(), kasaTip::KVG()}
                              : b.cins == 'H' ? Anahtar{modulAdi::hesabaVir(), kasaTip::HSV(), banka}
                              : b.cins == 'A' ? Anahtar{modulAdi::virman(), bankaTip::HVC(), bankaTip::HVG()}
                                              : Anahtar{modulAdi::kasayaVir(), banka, kasaTip::KSV()};
            ++virmanSayisi[int(b.virmanTuru())];
            const QString cikis = QStringLiteral("%1|%2|%3").arg(a.bag).arg(b.id).arg(a.cikis);
            const QString giris = QStringLiteral("%1|%2|%3").arg(a.bag).arg(b.id).arg(a.giris);
            if (!bacaklar.contains(cikis) || !bacaklar.contains(giris)) {
                ++virmanEksik;
                std::fprintf(stderr, "transfer %s: a leg is missing\n", qPrintable(b.satir()));
                continue;
            }
            const Bacak c = bacaklar.take(cikis), g = bacaklar.take(giris);
            if (c.adet != 1 || g.adet != 1 || c.hesap != b.kasaId || g.hesap != b.cariId || !ayni(c.borc, b.tutar)
                || !ayni(g.alacak, b.tutar) || c.doviz != b.doviz || g.doviz != b.doviz) {
                ++virmanFarkli;
                std::fprintf(stderr, "transfer %s: stored %lld -> %lld, %.2f / %.2f, %d and %d legs\n", qPrintable(b.satir()),
                             c.hesap, g.hesap, c.borc, g.alacak, c.adet, g.adet);
            }
        }
        const qint64 virmanFazla = bacaklar.size(); // legs of no recorded transfer
        const qint64 paylasilanNumara =
            scalar(t, QStringLiteral("SELECT COUNT(*) FROM (SELECT MODULID FROM TBLKASAHAR WHERE MODULADI = 'VİRMAN' "
                                     "GROUP BY MODULID HAVING COUNT(*) <> 2 OR COUNT(DISTINCT ISLEMTIPI) <> 2)"))
            + scalar(t, QStringLiteral("SELECT COUNT(*) FROM (SELECT MODULID FROM TBLKASAHAR WHERE MODULADI = 'HESABAVİR' "
                                       "GROUP BY MODULID HAVING COUNT(*) <> 1)"))
            + scalar(t, QStringLiteral("SELECT COUNT(*) FROM (SELECT MODULID FROM TBLBNKHESAPHAR WHERE MODULADI = 'HESABAVİR' "
                                       "GROUP BY MODULID HAVING COUNT(*) <> 1)"))
            + scalar(t, QStringLiteral("SELECT COUNT(*) FROM (SELECT MODULID FROM TBLBNKHESAPHAR WHERE MODULADI = 'VİRMAN' "
                                       "GROUP BY MODULID HAVING COUNT(*) <> 2 OR COUNT(DISTINCT ISLEMTIPI) <> 2)"))
            + scalar(t, QStringLiteral("SELECT COUNT(*) FROM (SELECT MODULID FROM TBLBNKHESAPHAR WHERE MODULADI = 'KASAYAVİR' "
                                       "GROUP BY MODULID HAVING COUNT(*) <> 1)"))
            + scalar(t, QStringLiteral("SELECT COUNT(*) FROM (SELECT MODULID FROM TBLKASAHAR WHERE MODULADI = 'KASAYAVİR' "
                                       "GROUP BY MODULID HAVING COUNT(*) <> 1)"));
        const qint64 tekBacak =
            scalar(t, QStringLiteral("SELECT COUNT(*) FROM TBLKASAHAR K WHERE K.MODULADI IN ('HESABAVİR', 'KASAYAVİR') AND NOT EXISTS "
                                     "(SELECT 1 FROM TBLBNKHESAPHAR B WHERE B.MODULADI = K.MODULADI AND B.MODULID = K.MODULID)"))
            + scalar(t, QStringLiteral("SELECT COUNT(*) FROM TBLBNKHESAPHAR B WHERE B.MODULADI IN ('HESABAVİR', 'KASAYAVİR') AND NOT EXISTS "
                                       "(SELECT 1 FROM TBLKASAHAR K WHERE K.MODULADI = B.MODULADI AND K.MODULID = B.MODULID)"));
        std::printf("transfers: %lld box to box, %lld box to bank, %lld account to account and %lld bank to box expected; "
                    "missing a leg %lld, with other values %lld, legs nobody recorded %lld; numbers shared or legs not "
                    "paired %lld, one-legged %lld\n",
                    virmanSayisi[0], virmanSayisi[1], virmanSayisi[2], virmanSayisi[3], virmanEksik, virmanFarkli,
                    virmanFazla, paylasilanNumara, tekBacak);
        check(!virmanEksik && !virmanFarkli && !virmanFazla && !paylasilanNumara && !tekBacak,
              QStringLiteral("transfers differ from what the PCs recorded, or a number is shared"));

        // box and account balances: the lists' figures against the rows
        qint64 kutuFarki = 0, kutuSayisi = 0;
        for (const bool kasa : {true, false}) {
            QHash<QPair<qint64, QString>, double> kendi;
            fb::Query(t, QStringLiteral("SELECT %1, DOVIZ, ALACAK, BORC FROM %2")
                             .arg(kasa ? QStringLiteral("KASAID") : QStringLiteral("HESAPID"),
                                  kasa ? QStringLiteral("TBLKASAHAR") : QStringLiteral("TBLBNKHESAPHAR")))
                .forEach([&](const QVariantList &r, const fb::Columns &) {
                    kendi[{r[0].toLongLong(), r[1].toString()}] += r[2].toDouble() - r[3].toDouble();
                });
            DataQuery &liste = kasa ? dm->QryKasaListe : dm->QryHesapListe;
            liste.setSql(dmSorguSql(liste.name(), SorguSecimi::oturum()));
            liste.clearBindings();
            liste.open();
            for (int i = 0; i < liste.count(); ++i) {
                const QPair<qint64, QString> k{liste.value(i, QStringLiteral("ID")).toLongLong(),
                                               liste.value(i, QStringLiteral("DOVIZ")).toString()};
                if (k.second.isEmpty())
                    continue; // a box or account without movements
                ++kutuSayisi;
                const double own = truncTo(kendi.take(k), 2);
                const double shown = liste.value(i, QStringLiteral("KALAN")).toDouble();
                if (std::fabs(own - shown) >= 0.005) {
                    ++kutuFarki;
                    std::fprintf(stderr, "%s %lld %s: rows %.2f, list %.2f\n", kasa ? "box" : "account", k.first,
                                 qPrintable(k.second), own, shown);
                }
            }
            kutuFarki += kendi.size(); // a box or account with movements the list does not show
        }
        std::printf("box and account balances checked: %lld box/account and currency pairs, differences: %lld\n",
                    kutuSayisi, kutuFarki);
        check(kutuFarki == 0 && kutuSayisi > 0, QStringLiteral("a box or account list differs from its rows"));

        qint64 dups = 0;
        for (const char *tab : {"TBLCARIHAR", "TBLKASAHAR", "TBLBNKHESAPHAR"})
            dups += scalar(t, QStringLiteral("SELECT COUNT(*) FROM (SELECT HRKKOD FROM %1 WHERE HRKKOD > '' "
                                             "GROUP BY HRKKOD HAVING COUNT(*) > 1)").arg(QLatin1String(tab)));
        const qint64 uncoded = scalar(t, QStringLiteral("SELECT COUNT(*) FROM TBLCARIHAR WHERE COALESCE(HRKKOD, '') = ''"))
            + scalar(t, QStringLiteral("SELECT COUNT(*) FROM TBLKASAHAR WHERE COALESCE(HRKKOD, '') = ''"))
            + scalar(t, QStringLiteral("SELECT COUNT(*) FROM TBLBNKHESAPHAR WHERE COALESCE(HRKKOD, '') = ''"));
        // the cash and the bank documents with a client alike
        qint64 orphanClient = 0, orphanCash = 0, legMismatch = 0;
        for (const auto &[tablo, bag] : {std::pair{"TBLKASAHAR", "Kasa"}, std::pair{"TBLBNKHESAPHAR", "Banka Hesap"}}) {
            const QString tb = QString::fromLatin1(tablo), bg = QString::fromLatin1(bag);
            orphanClient += scalar(t, QStringLiteral("SELECT COUNT(*) FROM TBLCARIHAR C WHERE C.MODULADI = '%2' AND NOT EXISTS "
                                                     "(SELECT 1 FROM %1 K WHERE K.ID = C.MODULID)").arg(tb, bg));
            orphanCash += scalar(t, QStringLiteral("SELECT COUNT(*) FROM %1 K WHERE K.MODULADI = 'Cari' AND NOT EXISTS "
                                                   "(SELECT 1 FROM TBLCARIHAR C WHERE C.MODULADI = '%2' AND C.MODULID = K.ID)")
                                        .arg(tb, bg));
            legMismatch += scalar(t, QStringLiteral(
                "SELECT COUNT(*) FROM TBLCARIHAR C JOIN %1 K ON K.ID = C.MODULID AND C.MODULADI = '%2' "
                "WHERE COALESCE(C.BORC, 0) <> COALESCE(K.BORC, 0) OR COALESCE(C.ALACAK, 0) <> COALESCE(K.ALACAK, 0) "
                "OR C.CARIID <> K.CARIID OR C.DOVIZ <> K.DOVIZ OR C.ISLEMTIPI <> K.ISLEMTIPI").arg(tb, bg));
        }

        // balances: the statement queries against the stored rows
        qint64 balanceDiffs = 0, checked = 0;
        for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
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
        // accounts: the statement's last balance and its totals against the rows
        qint64 hesapFarki = 0, hesapSayisi = 0;
        {
            QHash<QPair<qint64, QString>, double> kendi;
            fb::Query(t, QStringLiteral("SELECT HESAPID, DOVIZ, ALACAK, BORC FROM TBLBNKHESAPHAR"))
                .forEach([&](const QVariantList &r, const fb::Columns &) {
                    kendi[{r[0].toLongLong(), r[1].toString()}] += r[2].toDouble() - r[3].toDouble();
                });
            for (auto it = kendi.cbegin(); it != kendi.cend(); ++it) {
                const double own = truncTo(it.value(), 2);
                DataQuery &ek = dm->QryHesapEkstre;
                ek.setSql(dmSorguSql(ek.name(), SorguSecimi::oturum()));
                ek.clearBindings();
                ek.bind(QStringLiteral("HID"), it.key().first).bind(QStringLiteral("DV"), it.key().second).open();
                double running = 0;
                if (ek.count() > 0) {
                    const int last = ek.count() - 1;
                    running = truncTo(ek.value(last, QStringLiteral("KALAN")).toDouble()
                                          + ek.value(last, QStringLiteral("ALACAK")).toDouble()
                                          - ek.value(last, QStringLiteral("BORC")).toDouble(), 2);
                }
                DataQuery &bab = dm->QryHesapBAB;
                bab.resetSql();
                bab.clearBindings();
                bab.bind(QStringLiteral("ID"), it.key().first).open();
                const int row = bab.locate(QStringLiteral("DOVIZ"), it.key().second);
                const double shown = row < 0 ? NAN : bab.value(row, QStringLiteral("KALAN")).toDouble();
                ++hesapSayisi;
                if (!(std::fabs(own - shown) < 0.005) || std::fabs(own - running) >= 0.005) {
                    ++hesapFarki;
                    std::fprintf(stderr, "account %lld %s: rows %.2f, totals %.2f, statement %.2f\n", it.key().first,
                                 qPrintable(it.key().second), own, shown, running);
                }
            }
        }
        std::printf("account statements checked: %lld account/currency pairs, differences: %lld\n", hesapSayisi,
                    hesapFarki);
        check(hesapFarki == 0 && hesapSayisi > 0, QStringLiteral("an account statement differs from its rows"));
        std::printf("duplicate movement codes: %lld (rows without a code: %lld)\n", dups, uncoded);
        std::printf("client rows without their cash or bank row: %lld; cash or bank rows without their client row: %lld; "
                    "legs that disagree: %lld\n", orphanClient, orphanCash, legMismatch);
        std::printf("balances checked: %lld client/currency pairs, differences: %lld\n", checked, balanceDiffs);
        std::printf("oldest active transaction: %lld (next %lld) a second in, %lld (next %lld) near the end\n",
                    atStart.first, atStart.second, nearEnd.first, nearEnd.second);
        check(!dups && !uncoded && !orphanClient && !orphanCash && !legMismatch && !balanceDiffs,
              QStringLiteral("codes, legs or balances"));
        check(failed == 0, QStringLiteral("%1 documents failed").arg(failed));
        check(saved > 0, QStringLiteral("nothing was saved"));
        check(seconds < 4 || nearEnd.first > atStart.second,
              QStringLiteral("the oldest active transaction did not move on while the PCs worked"));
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
