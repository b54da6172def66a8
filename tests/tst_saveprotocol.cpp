// The save and delete protocol: guard order and messages, all-or-nothing
// documents, counted updates, lock dates on stored rows, retried collisions.

#include "SignedIn.h"
#include "TestMain.h"

#include "clients/CariDekontBelgesi.h"
#include "data/HareketYazici.h"
#include "data/KodDegerleri.h"
#include "data/uDmDac.h"
#include "data/uGlobals.h"
#include "data/uKayit.h"
#include "data/uKodlar.h"
#include "data/uOrtak.h"
#include "platform/Messages.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QtTest>
#include <thread>

using namespace kv;

namespace {
// The guard texts are compared whole, so even the blank at the end of this one counts.
const QString kDonem = QStringLiteral("DÖNEM HATASI!!!, Kayıt için uygun dönem aralığında değilsiniz. ");
const QString kMisafir = QStringLiteral("Misafir Kullanıcılar SİLME ve DÜZENLEME yapamaz");
const QString kKesin = QStringLiteral("Kesinleştirilen tarih aralığında EKLEME, DÜZENLEME ve SİLME yapılamaz...");
const QString kZorunlu = QStringLiteral("ZORUNLU ALAN");

// Adds a debit of 10 for client 1 and gives back its ID. It does not commit: whether the row stays
// is up to the transaction passed in, which lets the tests use it both as setup and inside a
// document that is to fail.
qint64 insertDebit(fb::Transaction &tr, const QDate &d, const QString &code = QString())
{
    fb::Query q(tr, QStringLiteral("INSERT INTO TBLCARIHAR (CARIID, HRKKOD, TARIH, BORC, ISLEMTIPI, GCKOD) "
                                   "VALUES (1, :K, :T, 10, 'BD', 'C') RETURNING ID"));
    // An empty code is stored as null, not as an empty string, so several rows without a code can
    // stand in the table.
    q.bind("K", code.isEmpty() ? QVariant() : QVariant(code)).bind("T", d);
    return q.exec().value("ID").toLongLong();
}
} // namespace

class TestSaveProtocol : public QObject
{
    Q_OBJECT
    std::unique_ptr<kvtest::SignedIn> m_db;

    // Replaces whatever lock there was, so a test has one lock period at a time. Both dates are
    // given in ISO form, and the state decides whether the lock counts.
    void setLock(const QDate &a, const QDate &b, const QString &state)
    {
        m_db->execute(QStringLiteral("DELETE FROM TBLKESINLESTIR"));
        m_db->execute(QStringLiteral("INSERT INTO TBLKESINLESTIR (BASLAMATARIH, BITISTARIH, DURUM) VALUES ('%1', '%2', '%3')")
                          .arg(a.toString(Qt::ISODate), b.toString(Qt::ISODate), state));
    }

private slots:
    // One signed-in database serves all tests of the class; each test starts from the reset in
    // init(), not from a new database.
    void initTestCase() { m_db = std::make_unique<kvtest::SignedIn>(); }
    void cleanupTestCase() { m_db.reset(); }
    // Runs before each test and each data row. It puts back what tests change for everyone: the
    // user type, the period length, the locks and the client movements. The cash and bank tables
    // are not emptied here, so a test that counts on them being empty must see to it.
    void init()
    {
        m_db->setUserType(kullaniciTuru::yonetici());
        // Derived from the period itself, since guardOrder() overwrites this global with lengths
        // of its own.
        DonemGunSayisi = int(DonemBaslama.daysTo(DonemBitis));
        m_db->execute(QStringLiteral("DELETE FROM TBLKESINLESTIR"));
        m_db->execute(QStringLiteral("DELETE FROM TBLCARIHAR"));
    }

    // command, state -> the first message the user sees (empty: it saves)
    void guardOrder_data()
    {
        // The voucher's guards run in this order: period length, form date within the period,
        // guest, required fields, lock. A row that expects one message usually trips the later
        // guards too, so it proves the order and not just that the guard exists.
        QTest::addColumn<QString>("komut");
        QTest::addColumn<int>("gun");       // DonemGunSayisi
        QTest::addColumn<int>("formGunu");  // the form's date: days after today
        QTest::addColumn<QString>("tur");
        QTest::addColumn<bool>("zorunluTamam");
        QTest::addColumn<bool>("kilitli");
        QTest::addColumn<QString>("ilkMesaj");
        const QString y = QStringLiteral("Yönetici"), m = QStringLiteral("Misafir");
        QTest::newRow("voucher ok") << "TfrmKasaTahsilat.btnKaydetClick" << 300 << 0 << y << true << false << QString();
        // 1500 days is the longest period that passes; the row after it is one day over.
        QTest::newRow("1500 days pass") << "TfrmCariBorc.btnKaydetClick" << 1500 << 0 << y << true << false << QString();
        QTest::newRow("1501 days refused") << "TfrmCariBorc.btnKaydetClick" << 1501 << 0 << m << false << true << kDonem;
        // The length of 300 is fine, so what refuses is the form's date, 400 days ahead, before
        // the guest, the missing field and the lock get their turn.
        QTest::newRow("form date outside") << "TfrmCariBorc.btnKaydetClick" << 300 << 400 << m << false << true << kDonem;
        QTest::newRow("guest before required") << "TfrmCariBorc.btnKaydetClick" << 300 << 0 << m << false << true << kMisafir;
        QTest::newRow("required before lock") << "TfrmCariBorc.btnKaydetClick" << 300 << 0 << y << false << true << kZorunlu;
        QTest::newRow("lock last") << "TfrmCariBorc.btnKaydetClick" << 300 << 0 << y << true << true << kKesin;
        // This form has an order of its own: the user is a guest and the date is locked, and the
        // lock speaks first.
        QTest::newRow("bulk collection: lock before guest") << "TfrmKasaTopluTahsilat.btnKaydetClick" << 300 << 0 << m << false << true << kKesin;
        // A card has no document date. Period length, form date and lock would each refuse a
        // voucher with these values, yet the card saves; the next row shows that the guest guard
        // still holds for it.
        QTest::newRow("card: no period guards") << "TfrmCariKayit.btnKaydetClick" << 1501 << 400 << y << true << true << QString();
        QTest::newRow("card: guest") << "TfrmCariKayit.btnKaydetClick" << 1501 << 400 << m << true << false << kMisafir;
        // The lock around today does not stop this form's request either, so the row saves in
        // spite of both the length and the lock.
        QTest::newRow("yearly fee: no length guard") << "TfrmYillikMuhBorc.btnKaydetClick" << 1501 << 0 << y << true << true << QString();
    }
    void guardOrder()
    {
        QFETCH(QString, komut);
        QFETCH(int, gun);
        QFETCH(int, formGunu);
        QFETCH(QString, tur);
        QFETCH(bool, zorunluTamam);
        QFETCH(bool, kilitli);
        QFETCH(QString, ilkMesaj);

        DonemGunSayisi = gun;
        m_db->setUserType(tur);
        const QDate today = QDate::currentDate();
        // The lock reaches from yesterday to tomorrow, so the record's date, which is today in
        // every row, lies inside it.
        if (kilitli)
            setLock(today.addDays(-1), today.addDays(1), QStringLiteral("Aktif"));
        msg::Recorder rec;
        bool wrote = false;
        KayitIstegi r;
        r.komut = komut;
        // The request carries two dates. The form's date is held against the period and moves with
        // the row; the record's date below it is the one held against the lock.
        r.formTarihi = today.addDays(formGunu);
        r.kayitTarihi = QDateTime(today, QTime(10, 0));
        // The required-field check shows its own warning and returns false; the protocol adds no
        // message to it and stops there.
        r.zorunlu = [&] {
            if (!zorunluTamam)
                msg::warning(kZorunlu, QStringLiteral("Eksik Bilgi"));
            return zorunluTamam;
        };
        // No SQL is needed: the flag alone tells whether the guards let the request through to its
        // document.
        r.yaz = [&](fb::Transaction &) { wrote = true; };
        const Sonuc s = kaydet(r);
        if (ilkMesaj.isEmpty()) {
            // A save that passes shows the saved notice once and no message; a refused one, below,
            // shows one message and no notice.
            QCOMPARE(s, Sonuc::Kaydedildi);
            QVERIFY(wrote);
            QCOMPARE(rec.notices, QList<msg::Notice>{msg::Notice::Kaydedildi});
        } else {
            QCOMPARE(s, Sonuc::Reddedildi);
            QVERIFY(!wrote);
            QVERIFY(!rec.messages.isEmpty());
            QCOMPARE(rec.messages.first().text, ilkMesaj);
            // Exactly one message: the first guard that refuses ends the chain, so the user is not
            // taken through the remaining ones.
            QCOMPARE(rec.messages.size(), 1);
            QVERIFY(rec.notices.isEmpty());
        }
    }

    void lockBoundsInclusive_data()
    {
        // The lock runs from 1 January to 31 March of this year, and both of these days belong to
        // it. A date inside a lock that is not "Aktif" is free.
        QTest::addColumn<QDate>("d");
        QTest::addColumn<QString>("durum");
        QTest::addColumn<bool>("refused");
        const int y = QDate::currentDate().year();
        QTest::newRow("first day") << QDate(y, 1, 1) << "Aktif" << true;
        QTest::newRow("last day") << QDate(y, 3, 31) << "Aktif" << true;
        QTest::newRow("day after") << QDate(y, 4, 1) << "Aktif" << false;
        QTest::newRow("day before") << QDate(y - 1, 12, 31) << "Aktif" << false;
        QTest::newRow("pasif") << QDate(y, 2, 1) << "Pasif" << false;
    }
    void lockBoundsInclusive()
    {
        QFETCH(QDate, d);
        QFETCH(QString, durum);
        QFETCH(bool, refused);
        const int y = QDate::currentDate().year();
        setLock(QDate(y, 1, 1), QDate(y, 3, 31), durum);
        msg::Recorder rec;
        // Kesinlestirme() takes its date from this global, not from a parameter. One minute to
        // midnight shows that the last day is locked to its end: compared as a point in time, it
        // would lie after 31 March 00:00 and pass.
        KontrolTarihi = QDateTime(d, QTime(23, 59));
        // True means the date is free, hence the negation.
        QCOMPARE(Kesinlestirme(), !refused);
    }

    void documentIsAllOrNothing()
    {
        msg::Recorder rec;
        qint64 formId = 0;
        KayitIstegi r;
        r.komut = QStringLiteral("TfrmCariBorc.btnKaydetClick");
        r.formTarihi = QDate::currentDate();
        int runs = 0;
        // The first insert succeeds and the second fails, so there is a good row that only the
        // rollback can take away again.
        r.yaz = [&](fb::Transaction &tr) {
            ++runs;
            insertDebit(tr, QDate::currentDate());
            fb::Query bad(tr, QStringLiteral("INSERT INTO TBLKASAHAR (KASAID, ACIKLAMA) VALUES (1, :A)"));
            bad.bind("A", QString(301, QLatin1Char('x'))); // one past the column
            bad.exec();
        };
        // This follow-up is where a form takes over its new ID. It must not run after a failure,
        // or the form would treat a row that was rolled back as stored and try to update it.
        r.kaydedildi = [&] { formId = 99; };
        QCOMPARE(kaydet(r), Sonuc::Kaydedilmedi);
        QCOMPARE(runs, 1); // a data error is not retried
        QCOMPARE(rec.notices, QList<msg::Notice>{msg::Notice::Kaydedilmedi});
        QCOMPARE(formId, qint64(0));
        // Both tables are checked: the client movement went in without error and must be gone all
        // the same.
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM TBLCARIHAR")).toInt(), 0);
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM TBLKASAHAR")).toInt(), 0);
        QVERIFY(!frmDmDac->FDTransSORGU.isActive()); // rolled back and ended, not kept open

        // the next save of the same form inserts again and succeeds
        r.yaz = [&](fb::Transaction &tr) { formId = -insertDebit(tr, QDate::currentDate()); };
        // The document stores the ID as a negative number and the follow-up turns it positive. A
        // result above zero therefore proves that both ran, and in that order.
        r.kaydedildi = [&] { formId = -formId; };
        QCOMPARE(kaydet(r), Sonuc::Kaydedildi);
        QVERIFY(formId > 0);
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM TBLCARIHAR")).toInt(), 1);
    }

    // A day of saves and list refreshes: the PC's transactions end, so the
    // database's oldest active transaction moves on and old record versions
    // can go; a list opened after a save shows the row just saved.
    void oldestActiveTransactionMovesOn()
    {
        // The field name goes into the SQL text because a column name cannot be bound as a
        // parameter.
        auto header = [&](const char *field) {
            return m_db->scalar(QStringLiteral("SELECT %1 FROM MON$DATABASE").arg(QLatin1String(field))).toLongLong();
        };
        // Transactions numbered below this began before the loop. The oldest active one can pass
        // this number only when none of them still counts as active.
        const qint64 next = header("MON$NEXT_TRANSACTION");
        msg::Recorder rec;
        DataQuery &list = frmDmDac->QryCariHareket;
        // Each round saves through the protocol and then opens the list anew. The count must equal
        // the round, so a list that kept an older view of the table would fail at once.
        for (int i = 1; i <= 20; ++i) {
            KayitIstegi r;
            r.komut = QStringLiteral("TfrmCariBorc.btnKaydetClick");
            r.formTarihi = QDate::currentDate();
            r.yaz = [&](fb::Transaction &tr) { insertDebit(tr, QDate::currentDate()); };
            QCOMPARE(kaydet(r), Sonuc::Kaydedildi);
            list.setSql(QStringLiteral("SELECT COUNT(*) AS N FROM TBLCARIHAR"));
            list.open();
            QCOMPARE(list.value(QStringLiteral("N")).toInt(), i);
        }
        // a form's checks read outside any document; the next quiet moment ends that too
        fb::Query(belgeIslemi(), QStringLiteral("SELECT COUNT(*) FROM TBLCARIHAR")).open();
        // The waiting macro keeps the event loop turning while it polls. That matters here, since
        // the transaction is ended by the application in a quiet moment; a plain sleep would block
        // it.
        QTRY_VERIFY_WITH_TIMEOUT(!frmDmDac->FDTransSORGU.isActive(), 5000);
        QVERIFY(frmDmDac->FDTransOKUMA.isActive()); // the lists' reading stays open
        const qint64 oldest = header("MON$OLDEST_ACTIVE");
        // The reading transaction is open at this point, so the check also shows that it does not
        // hold the oldest active number down.
        QVERIFY2(oldest > next, qPrintable(QStringLiteral("oldest active %1, next at the start %2").arg(oldest).arg(next)));
    }

    // A row another PC holds: the save waits for it no longer than the retry
    // budget (not the engine's 30 s), with the wait cursor, and then fails.
    void lockWaitFitsTheBudget()
    {
        qint64 id = 0;
        {
            fb::Transaction &tr = frmDmDac->FDTransSORGU;
            id = insertDebit(tr, QDate::currentDate());
            // The row must be committed, or the other connection could neither see it nor lock it.
            tr.commit();
        }
        const auto oc = m_db->otherPc();
        fb::Transaction ot(*oc);
        // This change is left uncommitted on purpose: it is what holds the row while the save
        // below tries to update it.
        fb::Query(ot, QStringLiteral("UPDATE TBLCARIHAR SET BORC = 11 WHERE ID = %1").arg(id)).exec();

        // The lock timeout counts in seconds and the budget in milliseconds, hence the factor.
        QCOMPARE(frmDmDac->FDTransSORGU.lockTimeout() * 1000, kTekrarSuresiMs);
        // The shortened budget keeps the test quick and sets it apart from the default, so the
        // time measured below can tell which of the two was in force.
        setTekrarSuresi(3000);
        // A failing QCOMPARE returns from the test at once; the guard makes sure the short budget
        // does not leak into later tests even then.
        const auto budget = qScopeGuard([] { setTekrarSuresi(0); });
        msg::Recorder rec;
        QList<int> cursors, waits;
        KayitIstegi r;
        r.komut = QStringLiteral("TfrmCariBorc.btnKaydetClick");
        r.formTarihi = QDate::currentDate();
        r.duzenleme = true;
        r.yaz = [&](fb::Transaction &tr) {
            // The values are collected and checked later, because a check macro in here would
            // return only from the lambda and the save would carry on. -1 stands for no override
            // cursor.
            cursors << (QGuiApplication::overrideCursor() ? int(QGuiApplication::overrideCursor()->shape()) : -1);
            waits << tr.lockTimeout();
            fb::Query u(tr, QStringLiteral("UPDATE TBLCARIHAR SET BORC = 20 WHERE ID = :ID"));
            u.bind("ID", id);
            // sayili() runs the statement and fails when it touches no row, so an update that hits
            // nothing cannot pass for a save.
            sayili(u);
        };
        QElapsedTimer t;
        t.start();
        QCOMPARE(kaydet(r), Sonuc::Kaydedilmedi);
        const qint64 took = t.elapsed();
        // bounded by the 3 s budget, not the 20 s default (the margin is for a loaded machine)
        QVERIFY2(took >= 1000 && took < 10000, qPrintable(QString::number(took)));
        // Without this the two loops below would pass on empty lists and prove nothing.
        QVERIFY(!cursors.isEmpty());
        for (int c : cursors)
            QCOMPARE(c, int(Qt::WaitCursor));
        for (int w : waits)
            QVERIFY(w >= 1 && w <= 3);
        // The wait cursor must be taken off after a failure as well, or it would stay on for the
        // user.
        QVERIFY(!QGuiApplication::overrideCursor());
        QCOMPARE(rec.notices, QList<msg::Notice>{msg::Notice::Kaydedilmedi});
        // The other PC lets go of the row, and the same request, unchanged, is sent again below.
        ot.rollback();
        oc->close();

        // the row free again, the same save goes through
        rec.clear();
        QCOMPARE(kaydet(r), Sonuc::Kaydedildi);
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT BORC FROM TBLCARIHAR WHERE ID = %1").arg(id)).toDouble(), 20.0);
    }

    // A document that refuses what it finds (a box gone to another user, a
    // name taken meanwhile) carries its message out of the transaction: the
    // message shows after the rollback, never while the document's rows are
    // held, and the form's follow-up (its focus) runs after the message.
    void refusalIsShownAfterTheRollback_data()
    {
        QTest::addColumn<bool>("silme");
        QTest::newRow("save") << false;
        QTest::newRow("delete") << true;
    }
    void refusalIsShownAfterTheRollback()
    {
        QFETCH(bool, silme);
        msg::Recorder rec;
        QStringList olaylar;
        // Runs at the moment a message is shown, so it sees the state the user would wait in. A
        // check that fails here leaves no entry in the list, and the comparison at the end fails
        // too.
        rec.onShow = [&](const msg::Message &m) {
            QVERIFY(!msg::insideDocument());
            // the row the document wrote before it refused is gone already
            fb::Query q(frmDmDac->FDTransSORGU, QStringLiteral("SELECT COUNT(*) AS N FROM TBLCARIHAR"));
            olaylar << m.text + QStringLiteral(" / rows %1").arg(q.open().value("N").toInt());
        };
        // The same document serves the save and the delete. It writes a row before it refuses, so
        // that the rollback has something to undo and the count of 0 means something.
        auto belge = [&](fb::Transaction &tr) {
            QVERIFY(msg::insideDocument());
            insertDebit(tr, QDate::currentDate());
            throw KorumaRed(QStringLiteral("KASA başka bir kullanıcıya tanımlıdır"), QStringLiteral("Eksik Bilgi"),
                            msg::Icon::Warning, [&] { olaylar << QStringLiteral("focus"); });
        };
        Sonuc sonuc;
        if (silme) {
            SilmeIstegi s;
            s.komut = QStringLiteral("TfrmCariBorc.btnSilClick");
            // With the question on, the confirmation would be the first message shown and would
            // get into the recorded order.
            s.onaySor = false;
            s.sil = belge;
            sonuc = sil(s);
        } else {
            KayitIstegi r;
            r.komut = QStringLiteral("TfrmCariBorc.btnKaydetClick");
            r.formTarihi = QDate::currentDate();
            r.yaz = belge;
            sonuc = kaydet(r);
        }
        // A refusal is an outcome of its own, apart from a failed write: its own text explains it,
        // and no failure notice is added.
        QCOMPARE(sonuc, Sonuc::Reddedildi);
        // The row count in the first entry shows the rollback came before the message, and the
        // order of the entries shows the focus came after it.
        QCOMPARE(olaylar, (QStringList{QStringLiteral("KASA başka bir kullanıcıya tanımlıdır / rows 0"),
                                       QStringLiteral("focus")}));
        QCOMPARE(rec.messages.first().caption, QStringLiteral("Eksik Bilgi"));
        QVERIFY(rec.notices.isEmpty());
        QVERIFY(!msg::insideDocument());
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM TBLCARIHAR")).toInt(), 0);
    }

    // The three movement tables through their one description: a new row
    // gets its family's code, the period and the audit pair; an update
    // rewrites only what the document gives; the rows of a document are
    // found by their link and counted; a column a table lacks is refused.
    void movementWriterOnEveryTable_data()
    {
        // The rows carry a number for the table; the test turns it into the description the writer
        // works from.
        QTest::addColumn<int>("tablo");
        QTest::addColumn<QString>("ilkKod");
        QTest::newRow("TBLCARIHAR") << 0 << QStringLiteral("CH0000000000001");
        QTest::newRow("TBLKASAHAR") << 1 << QStringLiteral("KH0000000000001");
        QTest::newRow("TBLBNKHESAPHAR") << 2 << QStringLiteral("HH0000000000001");
    }
    void movementWriterOnEveryTable()
    {
        QFETCH(int, tablo);
        QFETCH(QString, ilkKod);
        const HareketTablosu &t = tablo == 0 ? cariHareketleri() : tablo == 1 ? kasaHareketleri() : bankaHareketleri();
        // Both steps are needed for the first code to be number 1: the next code depends on the
        // stored rows and also on numbers drawn earlier, which outlast a rollback.
        m_db->resetCodeSeries();
        m_db->execute(QStringLiteral("DELETE FROM %1").arg(t.ad));
        // Reads one column of one row back from the database, which is why the writer's changes
        // are committed before each round of checks.
        auto alan = [&](qint64 id, const char *k) {
            return m_db->scalar(QStringLiteral("SELECT %1 FROM %2 WHERE ID = %3").arg(QLatin1String(k), t.ad).arg(id));
        };
        const HareketBagi bag{77, QStringLiteral("Cari")};
        fb::Transaction &tr = frmDmDac->FDTransSORGU;
        HareketYazici y(tr);
        HareketSatiri s;
        // Each call names one column and says how its value is to be treated. The account column
        // differs from table to table and comes from the description. Forty seconds past midnight
        // and a text of two blanks are there to be stored as null, and the blanks around E-7 to be
        // trimmed.
        s.deger(t.hesapKolonu, 5)
            .deger(kolon::MODULID, bag.modulId)
            .deger(kolon::MODULADI, bag.modulAdi)
            .tarih(kolon::TARIH, QDate(2026, 4, 10))
            .saat(QTime(0, 0, 40))
            .secimli(kolon::ISLEMAYI, QStringLiteral("  "))
            .metin(kolon::EVRAKNO, QStringLiteral(" E-7 "))
            .tutar(gcKod::G(), 12.5);
        const auto e = y.ekle(t, s);
        QCOMPARE(e.kod, ilkKod);
        // Commits but keeps the transaction going, so the writer, which was given this
        // transaction, can be used further.
        tr.commitRetaining();
        QCOMPARE(alan(e.id, "HRKKOD").toString(), ilkKod);
        QCOMPARE(alan(e.id, t.hesapKolonu.latin1()).toLongLong(), 5);
        QCOMPARE(alan(e.id, "DNMID").toInt(), AktifDonemID);
        QCOMPARE(alan(e.id, "SAVEUSER").toString(), AktifKullaniciAdi);
        // The direction code decides the column: an amount with G goes to ALACAK and leaves BORC
        // null.
        QCOMPARE(alan(e.id, "ALACAK").toDouble(), 12.5);
        QVERIFY(alan(e.id, "BORC").isNull());
        QCOMPARE(alan(e.id, "GCKOD").toString(), QStringLiteral("G"));
        QVERIFY(alan(e.id, "SAAT").isNull());     // 00:00 is no time
        QVERIFY(alan(e.id, "ISLEMAYI").isNull()); // an empty optional text is no text
        QCOMPARE(alan(e.id, "EVRAKNO").toString(), QStringLiteral("E-7"));

        HareketSatiri degisen;
        degisen.metin(kolon::ACIKLAMA, QStringLiteral("düzeltildi"));
        // Finds the row by its link, 77 and "Cari", not by its ID, and is given one column only.
        y.guncelle(t, bag, degisen);
        tr.commitRetaining();
        QCOMPARE(alan(e.id, "ACIKLAMA").toString(), QStringLiteral("düzeltildi"));
        QCOMPARE(alan(e.id, "EVRAKNO").toString(), QStringLiteral("E-7")); // left as stored
        QCOMPARE(alan(e.id, "HRKKOD").toString(), ilkKod);
        QCOMPARE(alan(e.id, "EDITUSER").toString(), AktifKullaniciAdi);

        // An update that finds nothing must not pass in silence. This holds for both ways to name
        // the target: here a link that no row has, and on the next line an ID past the last one.
        QVERIFY_THROWS_EXCEPTION(KayitBulunamadi, y.guncelle(t, HareketBagi{78, bag.modulAdi}, degisen));
        QVERIFY_THROWS_EXCEPTION(KayitBulunamadi, y.guncelle(t, e.id + 1, degisen));
        // The refused column has to be one the table lacks. KASAID is the cash table's own account
        // column, so that table is tried with another.
        QVERIFY_THROWS_EXCEPTION(std::logic_error,
                                 y.ekle(t, HareketSatiri().deger(tablo == 1 ? kolon::KESORAN : kolon::KASAID, 1)));
        // The date check returns how many rows the link found. Deleting twice gives 1 and then 0
        // without an exception, while the date check asked to insist on rows throws when there are
        // none.
        QCOMPARE(y.tarihKontrol(t, bag, true), 1);
        QCOMPARE(y.sil(t, bag), 1);
        QCOMPARE(y.sil(t, bag), 0);
        QVERIFY_THROWS_EXCEPTION(KayitBulunamadi, y.tarihKontrol(t, bag, true));
        // Takes back the deletion only. The inserted row was committed before and stays in its
        // table after the test.
        tr.rollbackRetaining();
    }

    // The debit voucher's document on two connections: the second edit of
    // the same loaded version is refused as changed elsewhere, also when it
    // waited on the first one's uncommitted change; a deleted row stays "not
    // found"; the version read again saves.
    void editOfARowChangedElsewhereIsRefused()
    {
        fb::Transaction &tr = frmDmDac->FDTransSORGU;
        CariDekontBelgesi b;
        b.cariId = 1;
        b.tarih = QDate::currentDate();
        b.tutar = 10;
        b.doviz = doviz::tl();
        CariDekontSonucu yeni;
        // Saves a new voucher first. The result brings its ID, its code and a version; the version
        // is what later tells whether the row is still the one that was loaded.
        QCOMPARE(belgeYaz([&](fb::Transaction &t) { yeni = cariDekontYaz(t, b); }).durum, BelgeSonucu::Yazildi);
        QVERIFY(yeni.surum != 0);
        b.id = yeni.id;
        b.kod = yeni.kod;
        b.surum = yeni.surum; // as this PC's window holds it

        // A connection of its own is needed, because two PCs are two separate sessions that can
        // wait on each other's rows.
        fb::Connection other;
        fb::ConnectParams p;
        p.database = m_db->databasePath();
        other.open(p);
        fb::Transaction ot(other);
        // Copied before either side changes anything, so both edits start from the same ID and the
        // same version.
        CariDekontBelgesi o = b;
        o.tutar = 20;
        // the other PC holds its change uncommitted while this PC saves
        cariDekontYaz(ot, o);
        // The commit comes 300 ms later, so the save below meets a row that is still held. An
        // exception that left the thread's function would end the whole program, hence the
        // catch-all.
        std::thread t([&] { QThread::msleep(300); try { ot.commit(); } catch (...) {} });
        b.tutar = 30;
        const BelgeSonucu r = belgeYaz([&](fb::Transaction &x) { cariDekontYaz(x, b); });
        // The join stands before the first check: a failing QCOMPARE would return from the test
        // with the thread still joinable, and destroying it then ends the program.
        t.join();
        QCOMPARE(r.durum, BelgeSonucu::Degisti);
        QCOMPARE(r.red.text, kayitDegistiMetni());
        // The other PC's 20 stands; the refused edit did not write its 30 over it.
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT BORC FROM TBLCARIHAR WHERE ID = %1").arg(b.id)).toDouble(), 20.0);

        // Only the version is read again. The same document, with its amount of 30, now passes.
        b.surum = hareketSurumu(tr, cariHareketleri(), b.id);
        QCOMPARE(belgeYaz([&](fb::Transaction &x) { cariDekontYaz(x, b); }).durum, BelgeSonucu::Yazildi);
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT BORC FROM TBLCARIHAR WHERE ID = %1").arg(b.id)).toDouble(), 30.0);

        m_db->execute(QStringLiteral("DELETE FROM TBLCARIHAR WHERE ID = %1").arg(b.id));
        // The version held is out of date as well, but with no row left the answer is "not found"
        // and not "changed elsewhere".
        QCOMPARE(belgeYaz([&](fb::Transaction &x) { cariDekontYaz(x, b); }).durum, BelgeSonucu::Bulunamadi);
    }

    void updateOfVanishedRowFails()
    {
        qint64 id = 0;
        {
            fb::Transaction &tr = frmDmDac->FDTransSORGU;
            id = insertDebit(tr, QDate::currentDate());
            // Committed, so that the delete on the next lines, standing for another PC, finds the
            // row.
            tr.commitRetaining();
        }
        m_db->execute(QStringLiteral("DELETE FROM TBLCARIHAR WHERE ID = %1").arg(id)); // another PC
        msg::Recorder rec;
        KayitIstegi r;
        r.komut = QStringLiteral("TfrmCariBorc.btnKaydetClick");
        r.formTarihi = QDate::currentDate();
        r.duzenleme = true;
        r.yaz = [&](fb::Transaction &tr) {
            fb::Query u(tr, QStringLiteral("UPDATE TBLCARIHAR SET BORC = 20 WHERE ID = :ID"));
            u.bind("ID", id);
            // The update itself raises no database error when the row is gone; it simply touches
            // no row. The count is what turns this into a failure.
            sayili(u);
        };
        QCOMPARE(kaydet(r), Sonuc::Kaydedilmedi);
        QCOMPARE(rec.notices, QList<msg::Notice>{msg::Notice::Kaydedilmedi});

        SilmeIstegi s;
        s.komut = QStringLiteral("TfrmCariBorc.btnSilClick");
        s.sil = [&](fb::Transaction &tr) {
            fb::Query d(tr, QStringLiteral("DELETE FROM TBLCARIHAR WHERE ID = :ID"));
            d.bind("ID", id);
            sayili(d);
        };
        bool closed = false;
        // Stands for the form closing after a delete. It must stay false, or the user would take
        // the record for deleted by this window.
        s.silindi = [&] { closed = true; };
        rec.clear();
        QCOMPARE(sil(s), Sonuc::Kaydedilmedi);
        QVERIFY(!closed);
        // The earlier save left a notice of its own, so the recorder was cleared; the deleted
        // notice must not appear, and a text saying that nothing was deleted takes its place.
        QVERIFY(!rec.notices.contains(msg::Notice::Silindi));
        QVERIFY(rec.lastText().contains(QStringLiteral("Hiçbir kayıt silinmedi")));
    }

    void lockedStoredRowCannotBeMovedOrDeleted()
    {
        const int y = QDate::currentDate().year();
        // 10 February lies inside the lock of January to March that is set after the row has been
        // stored.
        const QDate locked(y, 2, 10);
        qint64 id = 0;
        {
            fb::Transaction &tr = frmDmDac->FDTransSORGU;
            id = insertDebit(tr, locked);
            tr.commitRetaining();
        }
        setLock(QDate(y, 1, 1), QDate(y, 3, 31), QStringLiteral("Aktif"));
        msg::Recorder rec;
        // the form's new date is outside the lock, the stored one is inside
        KayitIstegi r;
        r.komut = QStringLiteral("TfrmCariBorc.btnKaydetClick");
        r.formTarihi = QDate::currentDate();
        // This date is outside the lock, so the guards before the document let the request pass.
        // Only the check inside the document can still refuse it.
        r.kayitTarihi = QDateTime(QDate(y, 6, 1), QTime(9, 0));
        r.duzenleme = true;
        r.yaz = [&](fb::Transaction &tr) {
            fb::Query old(tr, QStringLiteral("SELECT TARIH FROM TBLCARIHAR WHERE ID = :ID"));
            // The stored date is read in the document's own transaction and checked before the
            // update. Checking the new date alone would let a row be moved out of a closed period.
            kilitKontrol(tr, old.bind("ID", id).open().value("TARIH").toDate());
            fb::Query u(tr, QStringLiteral("UPDATE TBLCARIHAR SET TARIH = :T WHERE ID = :ID"));
            u.bind("T", QDate(y, 6, 1)).bind("ID", id);
            sayili(u);
        };
        QCOMPARE(kaydet(r), Sonuc::Reddedildi);
        QCOMPARE(rec.lastText(), kKesin);
        QVERIFY(rec.notices.isEmpty());
        // The row still carries its February date: the refusal came before the update.
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT TARIH FROM TBLCARIHAR WHERE ID = %1").arg(id)).toDate(), locked);

        rec.clear();
        SilmeIstegi s;
        s.komut = QStringLiteral("TfrmCariBorc.btnSilClick");
        // For a delete the stored date goes into the request itself, so the guard before the
        // document refuses and the lambda below is not reached.
        s.kayitTarihi = QDateTime(locked, QTime(9, 0));
        s.sil = [&](fb::Transaction &) { QFAIL("a locked row reached the delete"); };
        QCOMPARE(sil(s), Sonuc::Reddedildi);
        QCOMPARE(rec.lastText(), kKesin);
    }

    void guestCannotDelete()
    {
        m_db->setUserType(QStringLiteral("Misafir"));
        msg::Recorder rec;
        SilmeIstegi s;
        s.komut = QStringLiteral("TfrmCariKayit.btnSilClick");
        // Reaching the delete fails the test outright, so the guest guard has to stop the request
        // before any document starts.
        s.sil = [&](fb::Transaction &) { QFAIL("guest deleted"); };
        QCOMPARE(sil(s), Sonuc::Reddedildi);
        QCOMPARE(rec.lastText(), kMisafir);
    }

    void deleteAskedAndAnsweredNo()
    {
        msg::Recorder rec;
        rec.answers << msg::Answer::No;
        SilmeIstegi s;
        s.komut = QStringLiteral("TfrmCariKayit.btnSilClick");
        s.sil = [&](fb::Transaction &) { QFAIL("deleted after No"); };
        // An answer of No has its own outcome, so a caller can tell a user who changed his mind
        // from a request that was refused.
        QCOMPARE(sil(s), Sonuc::Vazgecildi);
        QCOMPARE(rec.messages.first().text, QStringLiteral("KAYIT SİLİNECEKTİR. SİLİNSİN Mİ?"));
        QCOMPARE(rec.messages.first().caption, QStringLiteral("KAYIT SİLME"));
        QCOMPARE(rec.messages.first().defaultAnswer, msg::Answer::No);
    }

    void collidingCodeIsDrawnAgain()
    {
        // another PC holds code X1 in a transaction it has not committed yet
        fb::Connection other;
        fb::ConnectParams p;
        p.database = m_db->databasePath();
        other.open(p);
        fb::Transaction ot(other);
        // The code is stored but not committed: this PC cannot see it, yet storing the same code
        // has to wait until the other transaction ends.
        insertDebit(ot, QDate::currentDate(), QStringLiteral("X1"));

        msg::Recorder rec;
        int runs = 0;
        KayitIstegi r;
        r.komut = QStringLiteral("TfrmCariBorc.btnKaydetClick");
        r.formTarihi = QDate::currentDate();
        r.yaz = [&](fb::Transaction &tr) {
            ++runs;
            // the code drawn: X1 while the other save is unseen, X2 once it is
            fb::Query last(tr, QStringLiteral("SELECT COUNT(*) AS N FROM TBLCARIHAR WHERE HRKKOD = 'X1'"));
            // On the first run the count is 0, so X1 is chosen and its insert waits. After the
            // other commit that insert collides; the next run has a newer view, counts 1 and takes
            // X2.
            const bool taken = last.open().value("N").toInt() > 0;
            insertDebit(tr, QDate::currentDate(), taken ? QStringLiteral("X2") : QStringLiteral("X1"));
        };
        // the first run waits on the other PC's uncommitted key; that PC commits
        std::thread t([&] { QThread::msleep(300); try { ot.commit(); } catch (...) {} });
        const Sonuc s = kaydet(r);
        // Joined before any check, since a check that fails leaves the function while the thread
        // object still exists.
        t.join();
        QCOMPARE(s, Sonuc::Kaydedildi);
        // At least two runs, not exactly two: how often the document is repeated depends on
        // timing.
        QVERIFY(runs >= 2);
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM TBLCARIHAR WHERE HRKKOD IN ('X1','X2')")).toInt(), 2);
    }

    void codesAreDrawnFromTheLastRowById()
    {
        m_db->resetCodeSeries();
        fb::Transaction &tr = frmDmDac->FDTransSORGU;
        // Draws a code and stores it at once in the same uncommitted transaction, as a document
        // does, so the next draw finds it as the newest row.
        auto drawAndInsert = [&] {
            const QString k = sonrakiKod(tr, KodAilesi::CH);
            insertDebit(tr, QDate::currentDate(), k);
            return k;
        };
        QCOMPARE(drawAndInsert(), QStringLiteral("CH0000000000001"));
        insertDebit(tr, QDate::currentDate(), QStringLiteral("CH0000000000041"));
        insertDebit(tr, QDate::currentDate(), QStringLiteral("CH0000000000009")); // newest, lower code
        // The newest row carries 9, so the draw gives 10, although 41 exists: the last row by ID
        // counts, not the highest code.
        QCOMPARE(drawAndInsert(), QStringLiteral("CH0000000000010"));
        insertDebit(tr, QDate::currentDate()); // a row without a code is passed by
        QCOMPARE(drawAndInsert(), QStringLiteral("CH0000000000011"));
        insertDebit(tr, QDate::currentDate(), QStringLiteral("CH0000000000012"));
        insertDebit(tr, QDate::currentDate(), QStringLiteral("CH0000000000008")); // 09..12 are taken
        // The newest code is 8. The draw goes on from there, finds 9 to 12 in use and stops at 13,
        // the first free one.
        QCOMPARE(drawAndInsert(), QStringLiteral("CH0000000000013"));
        // a number drawn by a document that did not store it is not given again
        QCOMPARE(sonrakiKod(tr, KodAilesi::CH), QStringLiteral("CH0000000000014"));
        QCOMPARE(drawAndInsert(), QStringLiteral("CH0000000000015"));

        QCOMPARE(sonrakiKod(tr, KodAilesi::KS), QStringLiteral("KS00002")); // the seeded KS00001
        fb::Query(tr, QStringLiteral("INSERT INTO TBLKASAKAYIT (KASAKOD, KASAADI) VALUES ('KS99999', 'X')")).exec();
        // The five digits are used up after KS99999, so the nines become zeros behind a new first
        // code, as the rule for a single code has it.
        QCOMPARE(sonrakiKod(tr, KodAilesi::KS), QStringLiteral("KSKS0000100000")); // past the form: the rule

        QCOMPARE(sonrakiVirmanNo(tr, VirmanSerisi::KasaVirman), 1);
        fb::Query v(tr, QStringLiteral("INSERT INTO TBLKASAHAR (KASAID, MODULID, MODULADI, ISLEMTIPI) VALUES (1, 19, :M, 'KVC')"));
        v.bind("M", modulAdi::virman()).exec();
        // The stored row of the cash transfer series has MODULID 19, so the next number is 20;
        // with no row the series starts at 1.
        QCOMPARE(sonrakiVirmanNo(tr, VirmanSerisi::KasaVirman), 20);
        QCOMPARE(sonrakiVirmanNo(tr, VirmanSerisi::KasaHesabaVir), 1); // a series of its own
        QCOMPARE(sonrakiVirmanNo(tr, VirmanSerisi::BankaVirman), 1);
        tr.rollbackRetaining();
    }

    void aBlockOfCodesIsWhatSingleDrawsGive_data()
    {
        QTest::addColumn<bool>("boxes"); ///< KASAKOD of the cash boxes, else HRKKOD of client movements
        QTest::addColumn<QStringList>("stored"); ///< codes of older rows, oldest first
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("expected");
        // The same expected list is used for single draws, for a block and, for movements, for the
        // writer, so the three ways cannot drift apart.
        QTest::newRow("an empty table") << false << QStringList() << 3
                                        << QStringList{"CH0000000000001", "CH0000000000002", "CH0000000000003"};
        // The newest row has 5, so 6 comes first; 7 and 8 are taken, and the block goes on with 9,
        // 10 and 11. A block is therefore not simply a run of neighbouring numbers.
        QTest::newRow("codes taken out of order are passed by")
            << false << QStringList{"CH0000000000007", "CH0000000000008", "CH0000000000005"} << 4
            << QStringList{"CH0000000000006", "CH0000000000009", "CH0000000000010", "CH0000000000011"};
        QTest::newRow("past the last number of the form") // the seeded KS00001 first
            << true << QStringList{"KS99998"} << 3 << QStringList{"KS99999", "KSKS0000100000", "KSKS0000100001"};
    }
    void aBlockOfCodesIsWhatSingleDrawsGive()
    {
        QFETCH(bool, boxes);
        QFETCH(QStringList, stored);
        QFETCH(int, count);
        QFETCH(QStringList, expected);
        fb::Transaction &tr = frmDmDac->FDTransSORGU;
        const KodAilesi aile = boxes ? KodAilesi::KS : KodAilesi::CH;
        auto yaz = [&](const QString &k) {
            // The cast throws away the ID that insertDebit() returns, so that both ways out of the
            // lambda return nothing.
            if (!boxes)
                return void(insertDebit(tr, QDate::currentDate(), k));
            fb::Query q(tr, QStringLiteral("INSERT INTO TBLKASAKAYIT (KASAKOD, KASAADI) VALUES (:K, 'X')"));
            q.bind("K", k).exec();
        };
        // Brings back the same starting point before each way of drawing. The rollback before it
        // removes the rows but not the numbers already drawn; those go only with the reset.
        auto hazirla = [&] {
            m_db->resetCodeSeries();
            for (const QString &k : stored)
                yaz(k);
        };
        // one draw after another, each row inserted before the next draw
        hazirla();
        QStringList tek;
        // Each code is stored before the next is drawn, so each draw sees the row of the one
        // before it.
        for (int i = 0; i < count; ++i) {
            tek << sonrakiKod(tr, aile);
            yaz(tek.last());
        }
        // Rolled back before the comparison, so a mismatch that ends the test leaves no rows of
        // this run behind.
        tr.rollbackRetaining();
        QCOMPARE(tek, expected);

        // the block, drawn before any row
        hazirla();
        QCOMPARE(sonrakiKodlar(tr, aile, count), expected);
        tr.rollbackRetaining();
        // Cash boxes are cards, not movements, so the movement writer has no part in them.
        if (boxes)
            return;
        // and through the movement writer; the draw after it follows its last code
        hazirla();
        HareketYazici y(tr);
        // Sets the codes aside first; the inserts that follow take them in order and must come out
        // with the same list.
        y.kodAyir(cariHareketleri(), count);
        QStringList yazilan;
        for (int i = 0; i < count; ++i)
            yazilan << y.ekle(cariHareketleri(), HareketSatiri().deger(kolon::CARIID, 1).tutar(gcKod::C(), 5)).kod;
        QCOMPARE(yazilan, expected);
        // The block is used up to its last code, so a single draw afterwards must go on right
        // behind it.
        QCOMPARE(sonrakiKod(tr, aile), SonrakiKodCH(expected.last()));
        tr.rollbackRetaining();
    }

    void blocksOfTwoPcsNeverMeet()
    {
        // two PCs draw a block at the same moment, before either stores a row;
        // a block drawn by a document that then failed is not given again
        m_db->resetCodeSeries();
        fb::Connection other;
        fb::ConnectParams p;
        p.database = m_db->databasePath();
        other.open(p);
        fb::Transaction ot(other);
        fb::Transaction &tr = frmDmDac->FDTransSORGU;
        insertDebit(tr, QDate::currentDate(), QStringLiteral("CH0000000000050"));
        // The other PC has to see code 50, or its block would not start from the same row.
        tr.commitRetaining();
        const QStringList a = sonrakiKodlar(tr, KodAilesi::CH, 3);
        // The second PC starts at 54 although the first has neither stored a row nor committed:
        // the drawn numbers are known to it at once, across the open transaction.
        const QStringList b = sonrakiKodlar(ot, KodAilesi::CH, 3);
        QCOMPARE(a, (QStringList{"CH0000000000051", "CH0000000000052", "CH0000000000053"}));
        QCOMPARE(b, (QStringList{"CH0000000000054", "CH0000000000055", "CH0000000000056"}));
        ot.rollback();
        tr.rollbackRetaining();
        // Both documents have been rolled back, yet 51 to 56 are not given out again. The series
        // may have gaps, but no number goes to two documents.
        QCOMPARE(sonrakiKodlar(tr, KodAilesi::CH, 2), (QStringList{"CH0000000000057", "CH0000000000058"}));
        tr.rollbackRetaining();
        // This row was committed, so the rollback above does not remove it.
        m_db->execute(QStringLiteral("DELETE FROM TBLCARIHAR WHERE HRKKOD = 'CH0000000000050'"));
    }
};

// The cursor checks above need a QGuiApplication.
KV_TEST_MAIN(TestSaveProtocol)
#include "tst_saveprotocol.moc"
