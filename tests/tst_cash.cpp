// Cash boxes and the collection and payment vouchers: the two rows of a
// voucher written, changed and removed together, the refusals, and two PCs
// saving at once.

#include "Pencere.h"
#include "SignedIn.h"
#include "TestMain.h"

#include "cash/uKasaCariFis.h"
#include "cash/uKasaKayit.h"
#include "cash/uKasaOdeme.h"
#include "cash/uKasaTahsilat.h"
#include "data/HareketYazici.h"
#include "data/KodDegerleri.h"
#include "data/uDmDac.h"
#include "data/uGlobals.h"
#include "data/uKayit.h"
#include "data/uRaporlar.h"
#include "platform/Edits.h"
#include "platform/LookupCombo.h"
#include "platform/Messages.h"
#include "platform/Registrations.h"
#include "platform/WindowRegistry.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include <functional>
#include <latch>
#include <memory>
#include <thread>

using namespace kv;

namespace {
// Both texts are compared with what the windows show, so they have to match the application's
// wording letter for letter. The locked-range text is searched for in the refusal table and
// compared whole in the stored-date test.
const QString kMisafir = QStringLiteral("Misafir Kullanıcılar SİLME ve DÜZENLEME yapamaz");
const QString kKesin = QStringLiteral("Kesinleştirilen tarih aralığında EKLEME, DÜZENLEME ve SİLME yapılamaz...");
} // namespace

// Each test drives a real voucher or box window against the database held by m_db, then reads the
// tables back with plain SQL. The database, the cash box and the two clients live for the whole
// run, while init() empties the movement tables and restores the box before every test and every
// data row. Tests may therefore count rows from zero and expect the first code of a series. Saves
// report through a returned Sonuc and through messages and notices caught by a msg::Recorder.
class TestCash : public QObject
{
    Q_OBJECT
    std::unique_ptr<kvtest::SignedIn> m_db;
    // These IDs are set once in initTestCase() and stay valid because init() deletes every box and
    // client except these. A test can therefore add boxes or clients of its own without removing
    // them afterwards.
    qint64 m_cari = 0, m_cari2 = 0, m_kasa = 0;

    // Many callers pass a SELECT without a WHERE clause. That works only while the table holds a
    // single row, which init() and one saved voucher guarantee.
    QVariant field(const QString &sql) { return m_db->scalar(sql); }
    int count(const QString &sql) { return field(sql).toInt(); }
    int kasaSatiri() { return count(QStringLiteral("SELECT COUNT(*) FROM TBLKASAHAR")); }
    int cariSatiri() { return count(QStringLiteral("SELECT COUNT(*) FROM TBLCARIHAR")); }

    // The client code is the first ten characters of the title, so "ÇINAR İNŞAAT" gets "ÇINAR
    // İNŞA". The new ID is read back by title, so the title must not already be in the table.
    qint64 yeniCari(const QString &unvan)
    {
        m_db->execute(QStringLiteral("INSERT INTO TBLCARIKAYIT (CARIKOD, UNVANSIRKET, KAYITDURUMU) "
                                     "VALUES ('%1', '%2', 'Aktif')")
                          .arg(unvan.left(10), unvan));
        return field(QStringLiteral("SELECT ID FROM TBLCARIKAYIT WHERE UNVANSIRKET = '%1'").arg(unvan)).toLongLong();
    }

    // The values are keyed by control name. The spaces around the document number and the
    // description are deliberate: the stored rows must hold "E-1" and "peşin". No month is given,
    // so the form has to take it from the date.
    Preset yeniFis(double tutar = 250.5)
    {
        Preset p;
        p.values = {{QStringLiteral("txtKasaBilgisi"), m_kasa},
                    {QStringLiteral("txtUnvanSirket"), m_cari},
                    {QStringLiteral("txtTarih"), QDate::currentDate()},
                    {QStringLiteral("txtSaat"), QTime(10, 15)},
                    {QStringLiteral("txtParaAdi"), doviz::tl()},
                    {QStringLiteral("txtToplamTutar"), tutar},
                    {QStringLiteral("txtEvrakNo"), QStringLiteral(" E-1 ")},
                    {QStringLiteral("txtAciklama"), QStringLiteral("  peşin ")}};
        return p;
    }

    // Anything other than Tahsilat gives a payment window. The result is a bare new object;
    // callers hand it straight to a Pencere, which they use as its holder.
    TfrmKasaFis *fisPenceresi(FisTuru tur, const Preset &p)
    {
        if (tur == FisTuru::Tahsilat)
            return new TfrmKasaTahsilat(p);
        return new TfrmKasaOdeme(p);
    }

    // The box lookup has its SQL and bindings reset before it opens, so that a query altered for
    // an earlier window does not carry over. Rows inserted by SQL after init() need another call
    // here before a window is built that should pick them.
    void lookuplariAc()
    {
        frmDmDac->QryCariLookup.open();
        frmDmDac->QryKasaLookup.resetSql();
        frmDmDac->QryKasaLookup.clearBindings();
        frmDmDac->QryKasaLookup.open();
        frmDmDac->QryIslemAdiLook.open();
    }

private slots:
    // Runs once, before the first init(). The database comes first because the IDs and the
    // statements below all go through m_db. Registering the windows is what lets the toolbar test
    // open them by class name.
    void initTestCase()
    {
        m_db = std::make_unique<kvtest::SignedIn>();
        registerCashWindows();
        // An empty runner replaces the modal loop, so that opening a window comes back to the test
        // instead of waiting for a user.
        Windows::setModalRunner([](QWidget *) {});
        m_kasa = m_db->kasaId();
        m_cari = yeniCari(QStringLiteral("ACME GIDA"));
        m_cari2 = yeniCari(QStringLiteral("ÇINAR İNŞAAT"));
        // The voucher test picks this description by its text. It is inserted before the first
        // init(), so the lookup already contains it when it is opened there.
        m_db->execute(QStringLiteral("INSERT INTO TBLISLEMADITNM (ISLEMADI, TURU) VALUES ('MUHASEBE ÜCRETİ', 'MÜKELLEF')"));
        // a client row with this description cannot be inserted: the second
        // insert of a voucher fails on demand
        m_db->execute(QStringLiteral("CREATE EXCEPTION EX_TST_CARIHAR 'test failure'"));
        // The exception has to exist before a trigger can name it. Only the exact description
        // 'HATA' raises it, so the trigger can stay active for the whole run without touching the
        // other tests.
        m_db->execute(QStringLiteral("CREATE TRIGGER TST_CARIHAR_HATA FOR TBLCARIHAR ACTIVE BEFORE INSERT POSITION 9 AS "
                                     "BEGIN IF (NEW.ACIKLAMA = 'HATA') THEN EXCEPTION EX_TST_CARIHAR; END"));
    }
    // The database goes last, after the runner and the window registrations have been taken back.
    void cleanupTestCase()
    {
        Windows::setModalRunner({});
        Windows::clearRegistrations();
        m_db.reset();
    }
    // Qt Test calls this before every test function and again before every data row, so one row
    // cannot see what the previous one left. The global VarsayilanKasaID is not restored here; a
    // test that moves it has to put it back.
    void init()
    {
        m_db->setUserType(kullaniciTuru::yonetici());
        // Movements are deleted before the boxes and clients they refer to, so no movement is left
        // pointing at a removed record.
        m_db->execute(QStringLiteral("DELETE FROM TBLCARIHAR"));
        m_db->execute(QStringLiteral("DELETE FROM TBLKASAHAR"));
        m_db->execute(QStringLiteral("DELETE FROM TBLKESINLESTIR"));
        m_db->execute(QStringLiteral("DELETE FROM TBLKASAKAYIT WHERE ID <> %1").arg(m_kasa));
        m_db->execute(QStringLiteral("DELETE FROM TBLCARIKAYIT WHERE ID NOT IN (%1, %2)").arg(m_cari).arg(m_cari2));
        // Restarting the series makes exact codes predictable: the first voucher of a test gets
        // KH0000000000001 and CH0000000000001.
        m_db->resetCodeSeries();
        // No WHERE is needed, since only m_kasa is left by now. The box becomes unassigned and the
        // default again, and this has to happen before the lookups are opened so that they read
        // the restored row.
        m_db->execute(QStringLiteral("UPDATE TBLKASAKAYIT SET KULLANICIID = NULL, KAYITDURUM = 'Varsayılan'"));
        lookuplariAc();
    }

    // ---- the voucher's two rows --------------------------------------------------

    void voucherWritesBothRows_data()
    {
        // The enum travels as an int and is cast back in the test. The last two columns name the
        // amount column that must be filled and the opposite one that must stay NULL.
        QTest::addColumn<int>("tur");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("gc");
        QTest::addColumn<QString>("tutarKolonu");
        QTest::addColumn<QString>("bosKolon");
        // Money coming in is marked "G" and credits the client, so the amount goes to ALACAK. A
        // payment is the mirror image: "C" and BORC.
        QTest::newRow("collection") << int(FisTuru::Tahsilat) << "KT" << "G" << "ALACAK" << "BORC";
        QTest::newRow("payment") << int(FisTuru::Odeme) << "KO" << "C" << "BORC" << "ALACAK";
    }
    // Saves one voucher, follows the link from the cash row to the client row and compares the
    // columns they share. It then saves again from the same window to show that the pair is
    // updated and not inserted a second time.
    void voucherWritesBothRows()
    {
        QFETCH(int, tur);
        QFETCH(QString, tip);
        QFETCH(QString, gc);
        QFETCH(QString, tutarKolonu);
        QFETCH(QString, bosKolon);
        msg::Recorder rec;
        // The recorder is declared before the window, so it is destroyed after it and can still
        // take anything the window reports while closing.
        Pencere<TfrmKasaFis> f(fisPenceresi(FisTuru(tur), yeniFis()));
        f->txtIslemAdi->setKeyValue(QStringLiteral("MUHASEBE ÜCRETİ"));
        // The preset held no month, so this one was derived from the date.
        QCOMPARE(f->txtIslemAyi->currentText(), ayAdi(QDate::currentDate().month()));
        QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
        QCOMPARE(rec.notices, QList<msg::Notice>{msg::Notice::Kaydedildi});
        QCOMPARE(kasaSatiri(), 1);
        QCOMPARE(cariSatiri(), 1);

        // The table holds exactly one row at this point, so the ID needs no condition. It must
        // also be the ID the form took over after the save.
        const qint64 kh = field(QStringLiteral("SELECT ID FROM TBLKASAHAR")).toLongLong();
        QCOMPARE(f->kayitIdSayi(), kh);
        QCOMPARE(f->txtKasaHarKod->text(), QStringLiteral("KH0000000000001"));
        QCOMPARE(f->txtcariharkod->text(), QStringLiteral("CH0000000000001"));
        using Okuyucu = std::function<QVariant(const QString &)>;
        // Each call runs a fresh query by the cash row's ID. The reader can therefore be used
        // again after the second save and still looks at the same row.
        Okuyucu k = [&](const QString &col) {
            return field(QStringLiteral("SELECT %1 FROM TBLKASAHAR WHERE ID = %2").arg(col).arg(kh));
        };
        // The client row is found by its link: MODULID holds the cash row's ID and MODULADI says
        // 'Kasa'. The number alone would not do, because rows from other modules may carry the
        // same one.
        Okuyucu c = [&](const QString &col) {
            return field(QStringLiteral("SELECT %1 FROM TBLCARIHAR WHERE MODULID = %2 AND MODULADI = 'Kasa'")
                             .arg(col)
                             .arg(kh));
        };
        QCOMPARE(k("KASAID").toLongLong(), m_kasa);
        QCOMPARE(k("CARIID").toLongLong(), m_cari);
        // The cash row points back the other way, with MODULID holding the client's ID and
        // MODULADI 'Cari'. An edit that changes the client has to move both CARIID and MODULID.
        QCOMPARE(k("MODULID").toLongLong(), m_cari);
        QCOMPARE(k("MODULADI").toString(), QStringLiteral("Cari"));
        QCOMPARE(k("HRKKOD").toString(), QStringLiteral("KH0000000000001"));
        QVERIFY(k("HESAPID").isNull());
        QCOMPARE(c("CARIID").toLongLong(), m_cari);
        QCOMPARE(c("HRKKOD").toString(), QStringLiteral("CH0000000000001"));
        // The same checks run over both rows, so a column written to one leg and forgotten on the
        // other fails here.
        for (const Okuyucu &row : {k, c}) {
            QCOMPARE(row("ISLEMTIPI").toString(), tip);
            QCOMPARE(row("GCKOD").toString(), gc);
            QCOMPARE(row(tutarKolonu).toDouble(), 250.5);
            // The opposite side is NULL and not zero.
            QVERIFY(row(bosKolon).isNull());
            QCOMPARE(row("DNMID").toInt(), AktifDonemID);
            QCOMPARE(row("TARIH").toDate(), QDate::currentDate());
            QCOMPARE(row("SAAT").toTime(), QTime(10, 15));
            QCOMPARE(row("ISLEMAYI").toString(), ayAdi(QDate::currentDate().month()));
            QCOMPARE(row("ISLEMADI").toString(), QStringLiteral("MUHASEBE ÜCRETİ"));
            QCOMPARE(row("EVRAKNO").toString(), QStringLiteral("E-1"));
            QCOMPARE(row("ACIKLAMA").toString(), QStringLiteral("peşin"));
            QCOMPARE(row("DOVIZ").toString(), QStringLiteral("TL"));
            // The due state is "D" even though no due date was given, while the due date itself is
            // NULL.
            QCOMPARE(row("VADEDRM").toString(), QStringLiteral("D"));
            QVERIFY(row("VADESI").isNull());
            QCOMPARE(row("SAVEUSER").toString(), QStringLiteral("Admin"));
            QVERIFY(row("SAVEDATE").toDateTime().isValid());
            // An insert stamps only the saving user. EDITUSER is filled by the first update, which
            // is checked after the second save below.
            QVERIFY(row("EDITUSER").isNull());
        }

        // the next F3 updates the same pair and draws no new code
        f->txtToplamTutar->setValue(300);
        QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
        QCOMPARE(kasaSatiri(), 1);
        QCOMPARE(cariSatiri(), 1);
        // Both readers still search by the ID from the first save, so finding 300 there shows that
        // the existing rows were changed.
        QCOMPARE(k(tutarKolonu).toDouble(), 300.0);
        QCOMPARE(c(tutarKolonu).toDouble(), 300.0);
        QCOMPARE(k("HRKKOD").toString(), QStringLiteral("KH0000000000001"));
        QCOMPARE(c("HRKKOD").toString(), QStringLiteral("CH0000000000001"));
        QCOMPARE(c("EDITUSER").toString(), QStringLiteral("Admin"));
        QCOMPARE(c("SAVEUSER").toString(), QStringLiteral("Admin"));
    }

    // Covers the fields a payment may leave out: time, month and transaction name end up as NULL
    // and the save still succeeds.
    void optionalValuesStoredAsNull()
    {
        msg::Recorder rec;
        Preset p = yeniFis(0);
        // Midnight counts as no time given, so SAAT is expected to be NULL and not 00:00.
        p.values[QStringLiteral("txtSaat")] = QTime(0, 0);
        Pencere<TfrmKasaFis> f(fisPenceresi(FisTuru::Odeme, p));
        f->txtIslemAyi->setItemIndex(-1); // a payment may have no month
        f->txtVadeTarihi->setValue(QDate::currentDate());
        QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
        QVERIFY(field(QStringLiteral("SELECT SAAT FROM TBLKASAHAR")).isNull());
        QVERIFY(field(QStringLiteral("SELECT ISLEMAYI FROM TBLCARIHAR")).isNull());
        QVERIFY(field(QStringLiteral("SELECT ISLEMADI FROM TBLCARIHAR")).isNull());
        QCOMPARE(field(QStringLiteral("SELECT VADESI FROM TBLCARIHAR")).toDate(), QDate::currentDate());
        QCOMPARE(field(QStringLiteral("SELECT BORC FROM TBLKASAHAR")).toDouble(), 0.0);
    }

    // The number selects the case in the switch of the test. The text only has to occur in the
    // message shown, so several rows give just a recognisable part of a longer sentence.
    void refusalsWriteNothing_data()
    {
        QTest::addColumn<int>("durum");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("guest") << 0 << kMisafir;
        QTest::newRow("no box") << 1 << QStringLiteral("KASA Bilgisi Seçilmelidir.");
        QTest::newRow("no client") << 2 << QStringLiteral("CARİ KODU ve ÜNVAN Bilgisi Seçilmelidir.");
        QTest::newRow("no month") << 3 << QStringLiteral("İŞLEM AYI Bilgisi Seçilmelidir.");
        QTest::newRow("due date past") << 4 << QStringLiteral("VADE TARİHİ için ileri bir tarih seçmelisiniz.");
        QTest::newRow("no date") << 5 << QStringLiteral("İŞLEM TARİHİ Bilgisi Seçilmelidir.");
        QTest::newRow("locked date") << 6 << kKesin;
        QTest::newRow("box deleted meanwhile") << 7 << QStringLiteral("Seçilen KASA kaydı bulunamadı");
        QTest::newRow("box of another user") << 8 << QStringLiteral("başka bir kullanıcıya tanımlıdır");
        QTest::newRow("client deleted meanwhile") << 9 << QStringLiteral("Seçilen CARİ KAYIT bulunamadı");
    }
    // Starts from a voucher that could be saved, breaks one condition after the window is open,
    // and expects a refusal that leaves both tables and the form untouched.
    void refusalsWriteNothing()
    {
        QFETCH(int, durum);
        QFETCH(QString, mesaj);
        // The voucher uses a spare box and a throwaway client, because some cases delete or
        // reassign them. init() removes whatever is left before the next row.
        m_db->execute(QStringLiteral("INSERT INTO TBLKASAKAYIT (KASAKOD, KASAADI, KAYITDURUM) VALUES ('KS00009', 'YEDEK', 'Diğer')"));
        const qint64 yedek = field(QStringLiteral("SELECT ID FROM TBLKASAKAYIT WHERE KASAADI = 'YEDEK'")).toLongLong();
        const qint64 gecici = yeniCari(QStringLiteral("GEÇİCİ"));
        // The pickers must know the two new records before the window is built with them as
        // presets.
        lookuplariAc();
        msg::Recorder rec;
        Preset p = yeniFis();
        p.values[QStringLiteral("txtKasaBilgisi")] = yedek;
        p.values[QStringLiteral("txtUnvanSirket")] = gecici;
        Pencere<TfrmKasaFis> f(fisPenceresi(FisTuru::Tahsilat, p));
        // The changes come after the window has loaded its values. In the cases that alter the
        // database or the user type, the controls still look valid, so the save itself has to
        // check the current state.
        switch (durum) {
        case 0: m_db->setUserType(kullaniciTuru::misafir()); break;
        case 1: f->txtKasaBilgisi->clear(); break;
        case 2: f->txtUnvanSirket->clear(); break;
        case 3: f->txtIslemAyi->setItemIndex(-1); break;
        case 4:
            // The modified flag matters: a past due date that was merely loaded is accepted, as
            // editKeepsTheStoredDueDate() shows, and only one set by the user is refused.
            f->txtVadeTarihi->setValue(QDate::currentDate().addDays(-1));
            f->txtVadeTarihi->setModified(true); // as typed
            break;
        case 5:
            // The month is chosen after the date is cleared because clearing the date can empty
            // the month too. The voucher could then be refused for its missing month instead of
            // its missing date.
            f->txtTarih->clear();
            f->txtIslemAyi->setItemIndex(0);
            break;
        case 6:
            // The same date fills both ends, giving a range of one day. Today must count as
            // locked, so the range includes its first and last day.
            m_db->execute(QStringLiteral("INSERT INTO TBLKESINLESTIR (BASLAMATARIH, BITISTARIH, DURUM) VALUES ('%1', '%1', 'Aktif')")
                              .arg(QDate::currentDate().toString(Qt::ISODate)));
            break;
        case 7: m_db->execute(QStringLiteral("DELETE FROM TBLKASAKAYIT WHERE ID = %1").arg(yedek)); break;
        case 8:
            // 999 stands for some user other than the one signed in. The user type has to change
            // as well, since an administrator may post to a box assigned to anybody.
            m_db->execute(QStringLiteral("UPDATE TBLKASAKAYIT SET KULLANICIID = 999 WHERE ID = %1").arg(yedek));
            m_db->setUserType(kullaniciTuru::kullanici());
            break;
        case 9: m_db->execute(QStringLiteral("DELETE FROM TBLCARIKAYIT WHERE ID = %1").arg(gecici)); break;
        }
        // Reddedildi means the voucher was turned down with an explanation. Kaydedilmedi is kept
        // for a save that was tried and failed, which is why that notice must be absent here.
        QCOMPARE(f->btnKaydetClick(), Sonuc::Reddedildi);
        QVERIFY2(rec.lastText().contains(mesaj), qPrintable(rec.lastText()));
        QVERIFY(!rec.notices.contains(msg::Notice::Kaydedildi));
        QVERIFY(!rec.notices.contains(msg::Notice::Kaydedilmedi));
        QCOMPARE(kasaSatiri(), 0);
        QCOMPARE(cariSatiri(), 0);
        // With no ID and no code taken over, the form still counts as a new voucher, and a later
        // save would insert it.
        QVERIFY(f->kayitId().isEmpty());
        QVERIFY(f->txtKasaHarKod->text().isEmpty());
    }

    // The box row a refused voucher locked is free again while its message
    // waits for the user: another PC posts to that box at once.
    void refusedVoucherHoldsNoBoxWhileItsMessageShows()
    {
        // The box belongs to somebody else and the signed-in user is a plain one, so the window's
        // save below is bound to be refused.
        m_db->execute(QStringLiteral("UPDATE TBLKASAKAYIT SET KULLANICIID = 999 WHERE ID = %1").arg(m_kasa));
        m_db->setUserType(kullaniciTuru::kullanici());
        // The other PC's voucher uses the second client, so the final counts can tell by CARIID
        // which of the two was written.
        CariFisi fis;
        fis.yerId = m_kasa;
        fis.cariId = m_cari2;
        fis.tarih = QDate::currentDate();
        fis.islemAyi = ayAdi(fis.tarih.month());
        fis.doviz = doviz::tl();
        fis.tutar = 75;

        // A second connection to the same database plays the other PC. The connection, transaction
        // and voucher are declared before the recorder because its callback uses them by
        // reference.
        fb::Connection diger;
        fb::ConnectParams cp;
        cp.database = m_db->databasePath();
        diger.open(cp);
        fb::Transaction t(diger);
        t.setLockTimeout(3);
        BelgeSonucu digerSonuc;
        // Minus one means that the other PC never got to post. Without this marker, a changed
        // message text would skip the callback's work unnoticed.
        qint64 sure = -1;
        msg::Recorder rec;
        // The callback runs inside btnKaydetClick(), on the same thread, while the message is up.
        // If the refused save still held the box row, it could not let go until this call
        // returned, so the second connection would have to sit out its lock timeout.
        rec.onShow = [&](const msg::Message &m) {
            if (!m.text.contains(QStringLiteral("başka bir kullanıcıya tanımlıdır")))
                return;
            // the other PC is signed in as an administrator and may post here
            m_db->setUserType(kullaniciTuru::yonetici());
            QElapsedTimer saat;
            saat.start();
            // The user type is shared by the whole process, so it is raised only around this call
            // and lowered again before the refused save carries on.
            digerSonuc = cariFisiKaydet(t, fis);
            sure = saat.elapsed();
            m_db->setUserType(kullaniciTuru::kullanici());
        };
        Pencere<TfrmKasaFis> f(fisPenceresi(FisTuru::Tahsilat, yeniFis()));
        QCOMPARE(f->btnKaydetClick(), Sonuc::Reddedildi);
        QVERIFY(sure >= 0);
        QCOMPARE(digerSonuc.durum, BelgeSonucu::Yazildi);
        // One attempt and less than 2000 ms together rule out both a retry and a wait for the
        // lock.
        QCOMPARE(digerSonuc.deneme, 1); // it never waited on a lock
        QVERIFY2(sure < 2000, qPrintable(QString::number(sure)));
        // The count runs through the main connection while the other transaction object still
        // exists, so the save must have committed its rows itself.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TBLKASAHAR WHERE CARIID = %1").arg(m_cari2)), 1);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TBLKASAHAR WHERE CARIID = %1").arg(m_cari)), 0);
    }

    // The same window saves twice: first as administrator to a box assigned to user 999, then as a
    // plain user to a box assigned to that user. The window is not reopened in between, so the
    // assignment has to be read at each save.
    void administratorPostsToAnyBox()
    {
        m_db->execute(QStringLiteral("UPDATE TBLKASAKAYIT SET KULLANICIID = 999"));
        msg::Recorder rec;
        Pencere<TfrmKasaFis> f(fisPenceresi(FisTuru::Tahsilat, yeniFis()));
        QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
        // a user may post to a box assigned to them
        m_db->setUserType(kullaniciTuru::kullanici());
        m_db->execute(QStringLiteral("UPDATE TBLKASAKAYIT SET KULLANICIID = %1").arg(AktifKullaniciID));
        // F2 starts a new voucher, so the next save inserts a second row. Only the amount is
        // entered again; the box and client are still available from the preset.
        f->btnYeniClick();
        f->txtToplamTutar->setValue(5);
        QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
        QCOMPARE(kasaSatiri(), 2);
    }

    // Both inserts must share one transaction. The trigger from initTestCase() rejects the client
    // row, and the cash row written before it has to disappear with it.
    void failedSecondInsertLeavesNeither()
    {
        msg::Recorder rec;
        Pencere<TfrmKasaFis> f(fisPenceresi(FisTuru::Tahsilat, yeniFis()));
        f->txtAciklama->setPlainText(QStringLiteral("HATA"));
        QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedilmedi);
        // A database failure gives the "not saved" notice and no other, unlike a refusal, which
        // gives none.
        QCOMPARE(rec.notices, QList<msg::Notice>{msg::Notice::Kaydedilmedi});
        QCOMPARE(kasaSatiri(), 0);
        QCOMPARE(cariSatiri(), 0);
        // the form took neither the rolled-back ID nor the code
        QVERIFY(f->kayitId().isEmpty());
        QVERIFY(f->txtKasaHarKod->text().isEmpty());
        // so the next save inserts both rows again
        f->txtAciklama->setPlainText(QStringLiteral("tamam"));
        QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
        QCOMPARE(kasaSatiri(), 1);
        QCOMPARE(cariSatiri(), 1);
        // The client row must point at the ID of the second, successful save and not at the one
        // that was rolled back.
        QCOMPARE(field(QStringLiteral("SELECT MODULID FROM TBLCARIHAR")).toLongLong(), f->kayitIdSayi());
    }

    // Saves a collection, reopens it by ID, moves it to another client, amount and date, and
    // expects both rows to follow while their number and codes stay the same.
    void editChangesBothRows()
    {
        msg::Recorder rec;
        qint64 kh = 0;
        {
            // The first window is gone before the second opens, so what the second one shows has
            // been read from the database.
            Pencere<TfrmKasaFis> f(fisPenceresi(FisTuru::Tahsilat, yeniFis()));
            QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
            kh = f->kayitIdSayi();
        }
        const QString chKod = field(QStringLiteral("SELECT HRKKOD FROM TBLCARIHAR")).toString();

        Preset p;
        p.mode = Preset::Edit;
        p.id = kh;
        // The preset holds only the mode and the ID, so the values checked next have to come from
        // the stored voucher.
        Pencere<TfrmKasaFis> f(fisPenceresi(FisTuru::Tahsilat, p));
        QCOMPARE(f->kayitIdSayi(), kh);
        QCOMPARE(f->txtUnvanSirket->keyValue().toLongLong(), m_cari);
        QCOMPARE(f->txtToplamTutar->value(), 250.5);
        QCOMPARE(f->txtKasaHarKod->text(), QStringLiteral("KH0000000000001"));
        QCOMPARE(f->txtEvrakNo->text(), QStringLiteral("E-1"));
        // Edit mode leaves only the save button usable; delete mode, tested further down, swaps
        // save for delete.
        QVERIFY(!f->btnYeni->isEnabled());
        QVERIFY(f->btnKaydet->isEnabled());
        QVERIFY(!f->btnSil->isEnabled());

        // No month is longer than 31 days, so going back 40 days lands in an earlier month
        // whatever day the test runs. From 10 March it gives 29 or 30 January, and ISLEMAYI has to
        // change with it.
        const QDate yeniTarih = QDate::currentDate().addDays(-40);
        f->txtUnvanSirket->setKeyValue(m_cari2);
        f->txtToplamTutar->setValue(99.9);
        f->txtTarih->setValue(yeniTarih);
        QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
        QCOMPARE(kasaSatiri(), 1);
        QCOMPARE(cariSatiri(), 1);
        QCOMPARE(field(QStringLiteral("SELECT CARIID FROM TBLKASAHAR")).toLongLong(), m_cari2);
        QCOMPARE(field(QStringLiteral("SELECT MODULID FROM TBLKASAHAR")).toLongLong(), m_cari2);
        QCOMPARE(field(QStringLiteral("SELECT CARIID FROM TBLCARIHAR")).toLongLong(), m_cari2);
        QCOMPARE(field(QStringLiteral("SELECT ALACAK FROM TBLCARIHAR")).toDouble(), 99.9);
        QCOMPARE(field(QStringLiteral("SELECT TARIH FROM TBLCARIHAR")).toDate(), yeniTarih);
        QCOMPARE(field(QStringLiteral("SELECT ISLEMAYI FROM TBLCARIHAR")).toString(), ayAdi(yeniTarih.month()));
        QCOMPARE(field(QStringLiteral("SELECT HRKKOD FROM TBLCARIHAR")).toString(), chKod);
        QCOMPARE(field(QStringLiteral("SELECT EDITUSER FROM TBLKASAHAR")).toString(), QStringLiteral("Admin"));
    }

    // Two PCs edit the same collection: the one that saves second saved over
    // a version it never saw, so its save is refused with a message and the
    // first PC's change stays; the same window saves again once reopened,
    // and twice in a row on its own. A row changed by hand on either leg
    // counts the same.
    void editOfAVoucherChangedElsewhereIsRefused_data()
    {
        // A row without a statement makes the test save the whole voucher through a second
        // connection. Otherwise the given statement is run as it is.
        QTest::addColumn<QString>("digerDegisiklik"); // what the other PC does meanwhile
        QTest::newRow("the other PC saves the voucher") << QString();
        QTest::newRow("the client row changed alone")
            << QStringLiteral("UPDATE TBLCARIHAR SET ACIKLAMA = 'elle'");
    }
    // A window remembers the version of each leg it loaded, and a save is accepted only if both
    // are still current. The test opens a window, changes the voucher behind it, expects a
    // refusal, and then saves from a freshly opened window.
    void editOfAVoucherChangedElsewhereIsRefused()
    {
        QFETCH(QString, digerDegisiklik);
        msg::Recorder rec;
        qint64 kh = 0;
        {
            Pencere<TfrmKasaFis> f(fisPenceresi(FisTuru::Tahsilat, yeniFis()));
            QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
            kh = f->kayitIdSayi();
            // the window that inserted saves again: its own change is no conflict
            f->txtToplamTutar->setValue(260);
            QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
        }
        Preset p;
        p.mode = Preset::Edit;
        p.id = kh;
        Pencere<TfrmKasaFis> f(fisPenceresi(FisTuru::Tahsilat, p));
        QCOMPARE(f->txtToplamTutar->value(), 260.0);

        if (digerDegisiklik.isEmpty()) {
            fb::Connection diger;
            fb::ConnectParams cp;
            cp.database = m_db->databasePath();
            diger.open(cp);
            fb::Transaction t(diger);
            // The other PC's voucher is copied from the open window, and the versions of both legs
            // are then read anew in its own transaction. It therefore counts as having seen the
            // latest state, and its save goes through.
            CariFisi fis = f->fis();
            fis.harSurum = hareketSurumu(t, kasaHareketleri(), kh);
            fis.cariHarSurumleri = hareketSurumleri(t, cariHareketleri(), {kh, modulAdi::kasa()});
            fis.tutar = 300;
            QCOMPARE(cariFisiKaydet(t, fis).durum, BelgeSonucu::Yazildi);
        } else {
            // Only the client row changes here and the cash row keeps its version, so a check
            // limited to the cash row would miss it.
            m_db->execute(digerDegisiklik);
        }

        rec.clear();
        f->txtToplamTutar->setValue(275);
        QCOMPARE(f->btnKaydetClick(), Sonuc::Reddedildi);
        // Exactly one message and no notice: the conflict is a refusal and not a failed save.
        QCOMPARE(rec.texts(), QStringList{kayitDegistiMetni()});
        QVERIFY(rec.notices.isEmpty());
        // The other PC's save left 300, while the hand-made change touched only the description
        // and left 260. In neither case may the refused 275 appear.
        const double digeri = digerDegisiklik.isEmpty() ? 300 : 260;
        QCOMPARE(field(QStringLiteral("SELECT ALACAK FROM TBLKASAHAR")).toDouble(), digeri);
        QCOMPARE(field(QStringLiteral("SELECT ALACAK FROM TBLCARIHAR")).toDouble(), digeri);

        // Opening the voucher again picks up the current versions, so 275 is accepted. The save of
        // 280 right after it works only because the window takes over the versions its own save
        // produced.
        Pencere<TfrmKasaFis> yeniden(fisPenceresi(FisTuru::Tahsilat, p));
        yeniden->txtToplamTutar->setValue(275);
        QCOMPARE(yeniden->btnKaydetClick(), Sonuc::Kaydedildi);
        yeniden->txtToplamTutar->setValue(280);
        QCOMPARE(yeniden->btnKaydetClick(), Sonuc::Kaydedildi);
        QCOMPARE(field(QStringLiteral("SELECT ALACAK FROM TBLCARIHAR")).toDouble(), 280.0);
    }

    void editKeepsTheStoredDueDate_data()
    {
        QTest::addColumn<int>("tur");
        QTest::newRow("collection") << int(FisTuru::Tahsilat);
        QTest::newRow("payment") << int(FisTuru::Odeme);
    }
    // Follows one voucher through three stages: an edit that changes nothing, an edit after the
    // due date has passed, and an edit that sets a past due date by hand.
    void editKeepsTheStoredDueDate()
    {
        QFETCH(int, tur);
        msg::Recorder rec;
        const QDate vade = QDate::currentDate().addDays(20);
        Preset yeni = yeniFis();
        yeni.values[QStringLiteral("txtVadeTarihi")] = vade;
        // The month is fixed to the first one instead of following the date. Except in January the
        // two differ, so a window that recalculated the month on loading would be caught.
        yeni.values[QStringLiteral("txtIslemAyi")] = ayAdi(1);
        qint64 kh = 0;
        {
            Pencere<TfrmKasaFis> f(fisPenceresi(FisTuru(tur), yeni));
            QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
            kh = f->kayitIdSayi();
        }
        // Reads the due date of both legs at once. The test keeps a single voucher, so no
        // condition is needed.
        auto vadeler = [&] {
            return QPair<QDate, QDate>(field(QStringLiteral("SELECT VADESI FROM TBLKASAHAR")).toDate(),
                                       field(QStringLiteral("SELECT VADESI FROM TBLCARIHAR")).toDate());
        };
        QCOMPARE(vadeler(), qMakePair(vade, vade));

        Preset p;
        p.mode = Preset::Edit;
        p.id = kh;
        {
            Pencere<TfrmKasaFis> f(fisPenceresi(FisTuru(tur), p));
            QCOMPARE(f->txtVadeTarihi->value(), vade);
            QCOMPARE(f->txtIslemAyi->currentText(), ayAdi(1)); // the stored month, after the date
            // Nothing was touched before this save. The due date and the month have to survive it
            // on both rows.
            QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
        }
        QCOMPARE(vadeler(), qMakePair(vade, vade));
        QCOMPARE(field(QStringLiteral("SELECT ISLEMAYI FROM TBLCARIHAR")).toString(), ayAdi(1));

        // a due date that has passed since is kept when left as it is, and
        // refused only when the user sets a past one
        const QDate gecmis = QDate::currentDate().addDays(-5);
        // The past date is written by SQL to both legs, and before the next window opens. Done
        // later, it would count as a change made elsewhere and the save would be refused for that
        // reason.
        for (const char *t : {"TBLKASAHAR", "TBLCARIHAR"})
            m_db->execute(QStringLiteral("UPDATE %1 SET VADESI = '%2'").arg(QLatin1String(t), gecmis.toString(Qt::ISODate)));
        Pencere<TfrmKasaFis> f(fisPenceresi(FisTuru(tur), p));
        f->txtToplamTutar->setValue(300);
        QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
        // Only the amount was edited, so the due date from five days ago passes and is written
        // back unchanged.
        QCOMPARE(vadeler(), qMakePair(gecmis, gecmis));
        f->txtVadeTarihi->setValue(gecmis.addDays(-1));
        f->txtVadeTarihi->setModified(true); // as typed
        rec.clear();
        QCOMPARE(f->btnKaydetClick(), Sonuc::Reddedildi);
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("VADE TARİHİ için ileri bir tarih seçmelisiniz.")});
    }

    void missingLegFailsTheSave_data()
    {
        QTest::addColumn<QString>("silinen");
        QTest::newRow("cash row") << "TBLKASAHAR";
        QTest::newRow("client row") << "TBLCARIHAR";
    }
    // An update must find both rows. If either leg has vanished since the voucher was saved, the
    // whole save has to fail, leaving the other leg as it was.
    void missingLegFailsTheSave()
    {
        QFETCH(QString, silinen);
        msg::Recorder rec;
        Pencere<TfrmKasaFis> f(fisPenceresi(FisTuru::Tahsilat, yeniFis()));
        QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
        // another PC removes one leg
        m_db->execute(QStringLiteral("DELETE FROM %1").arg(silinen));
        // One of these is 0 and the other 1, depending on the deleted leg. Both must be the same
        // after the failed save.
        const int kasa = kasaSatiri(), cari = cariSatiri();
        rec.clear();
        f->txtToplamTutar->setValue(1);
        QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedilmedi);
        QCOMPARE(rec.notices, QList<msg::Notice>{msg::Notice::Kaydedilmedi});
        // nothing written, no orphan re-created
        QCOMPARE(kasaSatiri(), kasa);
        QCOMPARE(cariSatiri(), cari);
        // The amount 1 was entered only for the failed save, so finding it in either table would
        // mean that half a voucher had been written.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TBLKASAHAR WHERE ALACAK = 1")), 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TBLCARIHAR WHERE ALACAK = 1")), 0);
    }

    // Deletes a payment through the window, first declining the question and then accepting it,
    // beside a client row that has the same MODULID but belongs to another module.
    void deleteRemovesBothRows()
    {
        msg::Recorder rec;
        qint64 kh = 0;
        {
            Pencere<TfrmKasaFis> f(fisPenceresi(FisTuru::Odeme, yeniFis()));
            QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
            kh = f->kayitIdSayi();
        }
        // an unrelated client row that only shares the number stays
        m_db->execute(QStringLiteral("INSERT INTO TBLCARIHAR (CARIID, MODULID, MODULADI, BORC) VALUES (%1, %2, 'Banka Hesap', 5)")
                          .arg(m_cari)
                          .arg(kh));
        Preset p;
        p.mode = Preset::Delete;
        p.id = kh;
        Pencere<TfrmKasaFis> f(fisPenceresi(FisTuru::Odeme, p));
        QVERIFY(!f->btnKaydet->isEnabled());
        QVERIFY(f->btnSil->isEnabled());
        rec.clear();
        // Declining gives Vazgecildi and leaves the rows and the window in place, so the same
        // window can try again.
        rec.answers = {msg::Answer::No};
        QCOMPARE(f->btnSilClick(), Sonuc::Vazgecildi);
        QCOMPARE(kasaSatiri(), 1);
        QVERIFY(f.get());
        rec.clear();
        // No answer is set for this attempt, and the recorder then lets the deletion go ahead. A
        // completed deletion also returns Kaydedildi; the Silindi notice is what tells it from a
        // save.
        QCOMPARE(f->btnSilClick(), Sonuc::Kaydedildi);
        QCOMPARE(rec.messages.first().text, QStringLiteral("KAYIT SİLİNECEKTİR. SİLİNSİN Mİ?"));
        QCOMPARE(rec.notices, QList<msg::Notice>{msg::Notice::Silindi});
        QCOMPARE(kasaSatiri(), 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TBLCARIHAR WHERE MODULADI = 'Kasa'")), 0);
        // The remaining row is the 'Banka Hesap' one, so the deletion must match MODULADI as well
        // as MODULID.
        QCOMPARE(cariSatiri(), 1);
        // A window closed with deferred deletion is destroyed only when its event is processed. No
        // event loop is running here, so the event is delivered by hand before the pointer is
        // checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!f.get()); // the window closed
    }

    // The lock has to be checked against the date in the database, not just the one in the form,
    // both for an edit and for a deletion.
    void storedDateLockGuardsEditAndDelete()
    {
        msg::Recorder rec;
        const QDate eski = QDate::currentDate().addDays(-60);
        Preset yeni = yeniFis();
        yeni.values[QStringLiteral("txtTarih")] = eski;
        qint64 kh = 0;
        {
            Pencere<TfrmKasaFis> f(fisPenceresi(FisTuru::Tahsilat, yeni));
            QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
            kh = f->kayitIdSayi();
        }
        // The range is added after the voucher was saved, since it would otherwise block that
        // save. It reaches one day either side of the stored date, 60 days back, so today lies
        // well outside.
        m_db->execute(QStringLiteral("INSERT INTO TBLKESINLESTIR (BASLAMATARIH, BITISTARIH, DURUM) VALUES ('%1', '%2', 'Aktif')")
                          .arg(eski.addDays(-1).toString(Qt::ISODate), eski.addDays(1).toString(Qt::ISODate)));
        Preset p;
        p.mode = Preset::Edit;
        p.id = kh;
        {
            // moving the locked row out of the range is refused too
            Pencere<TfrmKasaFis> f(fisPenceresi(FisTuru::Tahsilat, p));
            // The new date is free, so only a check of the stored date can refuse this save.
            f->txtTarih->setValue(QDate::currentDate());
            f->txtToplamTutar->setValue(1);
            rec.clear();
            QCOMPARE(f->btnKaydetClick(), Sonuc::Reddedildi);
            QCOMPARE(rec.lastText(), kKesin);
            QCOMPARE(field(QStringLiteral("SELECT ALACAK FROM TBLCARIHAR")).toDouble(), 250.5);
            QCOMPARE(field(QStringLiteral("SELECT TARIH FROM TBLKASAHAR")).toDate(), eski);
        }
        p.mode = Preset::Delete;
        Pencere<TfrmKasaFis> f(fisPenceresi(FisTuru::Tahsilat, p));
        rec.clear();
        QCOMPARE(f->btnSilClick(), Sonuc::Reddedildi);
        QCOMPARE(rec.lastText(), kKesin);
        QCOMPARE(kasaSatiri(), 1);
        QCOMPARE(cariSatiri(), 1);
    }

    // Shows when the month follows the date. With EditDonemDegistir in its preset a collection
    // keeps the month it was given, while a payment ignores the same preset entry.
    void collectionKeepsTheDebtMonth()
    {
        Preset p = yeniFis();
        const QDate borcTarihi(QDate::currentDate().year(), 1, 20);
        p.values[QStringLiteral("txtTarih")] = borcTarihi;
        p.values[QStringLiteral("txtIslemAyi")] = QStringLiteral("Ocak");
        p.values[QStringLiteral("EditDonemDegistir")] = QStringLiteral("1");
        Pencere<TfrmKasaFis> f(fisPenceresi(FisTuru::Tahsilat, p));
        QCOMPARE(f->txtIslemAyi->currentText(), QStringLiteral("Ocak"));
        // Without the marker, 3 June would turn the month into June.
        f->txtTarih->setValue(QDate(QDate::currentDate().year(), 6, 3));
        QCOMPARE(f->txtIslemAyi->currentText(), QStringLiteral("Ocak"));
        f->btnYeniClick(); // the marker outlives F2
        f->txtTarih->setValue(QDate(QDate::currentDate().year(), 3, 3));
        QCOMPARE(f->txtIslemAyi->currentText(), QStringLiteral("Ocak"));
        // The marker protects the month only against another date. Once the date is emptied, the
        // month is emptied too.
        f->txtTarih->clear();
        QCOMPARE(f->txtIslemAyi->itemIndex(), -1);

        // a payment has no marker: its month follows the date
        Pencere<TfrmKasaFis> o(fisPenceresi(FisTuru::Odeme, p));
        QVERIFY(!o->EditDonemDegistir);
        o->txtTarih->setValue(QDate(QDate::currentDate().year(), 6, 3));
        QCOMPARE(o->txtIslemAyi->currentText(), QStringLiteral("Haziran"));
    }

    // Opens the vouchers the way the main window does, through Windows::open() with a class name
    // and a preset, and checks that both naming schemes for the preset values reach the controls.
    void toolbarOpensAPresetCollection()
    {
        Preset p;
        p.values = {{QStringLiteral("txtKasaBilgisi"), VarsayilanKasaID},
                    {QStringLiteral("txtUnvanSirket"), m_cari},
                    {QStringLiteral("txtTarih"), QDate::currentDate()},
                    {QStringLiteral("txtSaat"), QTime::currentTime()},
                    {QStringLiteral("txtParaAdi"), doviz::tl()}};
        // This needs the registrations from initTestCase(). The QPointer turns null if the window
        // is destroyed, so the test cannot go on with a dead pointer.
        QPointer<QWidget> w = Windows::open(QStringLiteral("TfrmKasaTahsilat"), p);
        QVERIFY(w);
        auto *f = qobject_cast<TfrmKasaTahsilat *>(Windows::instance(QStringLiteral("TfrmKasaTahsilat")));
        QCOMPARE(f, qobject_cast<TfrmKasaTahsilat *>(w.data()));
        QCOMPARE(f->windowTitle(), QStringLiteral("KASA TAHSİLAT FİŞİ"));
        QCOMPARE(f->size(), QSize(560, 450));
        QCOMPARE(f->txtKasaBilgisi->keyValue().toLongLong(), m_kasa);
        QCOMPARE(f->txtUnvanSirket->keyValue().toLongLong(), m_cari);
        QCOMPARE(f->txtParaAdi->currentText(), QStringLiteral("TL"));
        QCOMPARE(f->txtTarih->value(), QDate::currentDate());
        QVERIFY(!f->btnSil->isEnabled());
        QVERIFY(f->kayitId().isEmpty());
        // a second request opens a second window; the instance is the newest
        QPointer<QWidget> w2 = Windows::open(QStringLiteral("TfrmKasaTahsilat"), p);
        QVERIFY(w2 && w2 != w);
        QCOMPARE(Windows::instance(QStringLiteral("TfrmKasaTahsilat")), w2.data());
        // No Pencere holds these two windows, so the test deletes them itself.
        delete w.data();
        delete w2.data();

        // the main window's toolbar names the values by their columns
        Preset t;
        // The same controls are filled from column names such as KASAID instead of control names.
        // Yesterday and 08:05 are used because a window that ignored them and fell back to the
        // current date and time would not match.
        t.values = {{QStringLiteral("KASAID"), VarsayilanKasaID}, {QStringLiteral("CARIID"), m_cari},
                    {QStringLiteral("TARIH"), QDate::currentDate().addDays(-1)},
                    {QStringLiteral("SAAT"), QTime(8, 5)}, {QStringLiteral("DOVIZ"), doviz::tl()}};
        Pencere<TfrmKasaOdeme> o(qobject_cast<TfrmKasaOdeme *>(Windows::open(QStringLiteral("TfrmKasaOdeme"), t)));
        QVERIFY(o.get());
        QCOMPARE(o->windowTitle(), QStringLiteral("KASA ÖDEME FİŞİ"));
        QCOMPARE(o->txtKasaBilgisi->keyValue().toLongLong(), m_kasa);
        QCOMPARE(o->txtUnvanSirket->keyValue().toLongLong(), m_cari);
        QCOMPARE(o->txtTarih->value(), QDate::currentDate().addDays(-1));
        QCOMPARE(o->txtSaat->time(), QTime(8, 5));
    }

    // Prints one collection several times while the client's other movements change, and checks
    // the amount in words and the balance sentence in the prepared pages.
    void receiptPrintsTheStoredVoucher()
    {
        msg::Recorder rec;
        // Collects the text items from the report's pages each time it is called, so it has to be
        // called again after every print. The separator keeps neighbouring items from running
        // together into a false match.
        auto metinler = [] {
            QStringList t;
            for (const report::PreparedPage &p : rapor(QStringLiteral("rpTahsilatMakbuzu"))->pages())
                for (const report::PageItem &i : p.items)
                    if (i.kind == report::PageItem::Text)
                        t << i.text;
            return t.join(QLatin1Char('|'));
        };
        Pencere<TfrmKasaFis> f(fisPenceresi(FisTuru::Tahsilat, yeniFis(1250.5)));
        // before the save there is no stored voucher to print
        f->btnYazdirClick();
        QVERIFY(!metinler().contains(QStringLiteral("TAHSİLAT MAKBUZU")));
        QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
        // A debt of 2000 against the collected 1250.50 leaves 749.50 on the debit side, which is
        // the balance expected below.
        m_db->execute(QStringLiteral("INSERT INTO TBLCARIHAR (CARIID, BORC, DOVIZ) VALUES (%1, 2000, 'TL')").arg(m_cari));
        f->txtToplamTutar->setValue(9); // typed, not saved: the receipt shows the stored amount
        f->btnYazdirClick();
        const QString t = metinler();
        QVERIFY2(t.contains(QStringLiteral("Yalnız BinİkiYüzElli TL Elli Kr Tahsil Edilmiştir.")), qPrintable(t));
        // the balance as an amount with the side it is on, never a bare minus
        QVERIFY2(t.contains(QStringLiteral("Güncel Bakiyeniz 749,50 TL Borç dir.")), qPrintable(t));
        QVERIFY(t.contains(QStringLiteral("ACME GIDA")));
        // The balance is now 1000 - 1250.50 = -250.50 and has to be printed as 250,50 on the
        // credit side. The condition hits only the row inserted by hand, since the collection has
        // no BORC.
        m_db->execute(QStringLiteral("UPDATE TBLCARIHAR SET BORC = 1000 WHERE BORC = 2000"));
        f->btnYazdirClick();
        QVERIFY2(metinler().contains(QStringLiteral("Güncel Bakiyeniz 250,50 TL Alacak dir.")), qPrintable(metinler()));
        // With debt and collection equal the balance is zero, and the sentence names no side.
        m_db->execute(QStringLiteral("UPDATE TBLCARIHAR SET BORC = 1250.5 WHERE BORC = 1000"));
        f->btnYazdirClick();
        QVERIFY2(metinler().contains(QStringLiteral("Güncel Bakiyeniz 0,00 TL dir.")), qPrintable(metinler()));
        // Printing before the save must not raise a message either, so the list has to be empty
        // for the whole test.
        QVERIFY(rec.messages.isEmpty());
    }

    // ---- two PCs at once -------------------------------------------------------------

    void twoConnectionsDrawDifferentCodes()
    {
        // Both threads save this same voucher, so the rows differ only in what the save itself
        // draws: the IDs and the codes.
        CariFisi fis;
        fis.yerId = m_kasa;
        fis.cariId = m_cari;
        fis.tarih = QDate::currentDate();
        fis.islemAyi = ayAdi(fis.tarih.month());
        fis.doviz = doviz::tl();
        fis.tutar = 10;
        constexpr int kAdet = 6;
        // Each side arrives once its connection is ready, and both are released together. Without
        // it, one could finish its saves while the other was still connecting.
        std::latch basla(2);
        // QStringList is not synchronised, so each thread fills its own list and they are merged
        // after join().
        QStringList hatalar, digerHatalar; // one list per thread
        // The exceptions are caught inside the thread, because one that leaves a std::thread
        // function ends the whole program.
        std::thread diger([&] {
            try {
                fb::Connection c;
                fb::ConnectParams cp;
                cp.database = m_db->databasePath();
                c.open(cp);
                fb::Transaction t(c);
                basla.arrive_and_wait();
                for (int i = 0; i < kAdet; ++i) {
                    const BelgeSonucu r = cariFisiKaydet(t, fis);
                    if (r.durum != BelgeSonucu::Yazildi)
                        digerHatalar << QStringLiteral("other connection: ") + r.hata;
                }
                t.commit();
            } catch (const std::exception &e) {
                digerHatalar << QString::fromUtf8(e.what());
            }
        });
        basla.arrive_and_wait();
        // Caught here as well: an exception that skipped join() would destroy a thread that is
        // still joinable, which also ends the program.
        try {
            for (int i = 0; i < kAdet; ++i) {
                const BelgeSonucu r = cariFisiKaydet(frmDmDac->FDTransSORGU, fis);
                if (r.durum != BelgeSonucu::Yazildi)
                    hatalar << QStringLiteral("this connection: ") + r.hata;
            }
        } catch (const std::exception &e) {
            hatalar << QString::fromUtf8(e.what());
        }
        // Only after this may the other list be read and the rows be counted, as the second thread
        // could still be saving.
        diger.join();
        hatalar << digerHatalar;
        QVERIFY2(hatalar.isEmpty(), qPrintable(hatalar.join(QLatin1Char('\n'))));
        QCOMPARE(kasaSatiri(), 2 * kAdet);
        QCOMPARE(cariSatiri(), 2 * kAdet);
        // As many distinct codes as rows, 12 in each table, means that no code was drawn twice.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(DISTINCT HRKKOD) FROM TBLKASAHAR")), 2 * kAdet);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(DISTINCT HRKKOD) FROM TBLCARIHAR")), 2 * kAdet);
        // every client row points at a cash row of its own
        QCOMPARE(count(QStringLiteral("SELECT COUNT(DISTINCT CH.MODULID) FROM TBLCARIHAR CH "
                                      "JOIN TBLKASAHAR KH ON KH.ID = CH.MODULID AND CH.MODULADI = 'Kasa'")),
                 2 * kAdet);
    }

    // ---- the cash box record -------------------------------------------------------

    void boxRecordDefaultAndCode()
    {
        // At most one box is the default. The test moves that status to a new box, back to the old
        // one, and finally deletes the default, checking the table and the global VarsayilanKasaID
        // along the way.
        msg::Recorder rec;
        Pencere<TfrmKasaKayit> f(new TfrmKasaKayit);
        QVERIFY(!f->btnSil->isEnabled());
        f->txtKasaAdi->setText(QStringLiteral("ŞUBE"));
        f->txtKayitDurumu->setItemText(kayitDurum::varsayilan());
        QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
        const qint64 sube = f->kayitIdSayi();
        QVERIFY(sube > 0);
        // The existing box comes before it in the series, so the first box created here gets
        // number 2.
        QCOMPARE(f->txtKasaKodu->text(), QStringLiteral("KS00002"));
        auto durum = [&](qint64 id) {
            return field(QStringLiteral("SELECT KAYITDURUM FROM TBLKASAKAYIT WHERE ID = %1").arg(id)).toString();
        };
        QCOMPARE(durum(sube), kayitDurum::varsayilan());
        // Saving a new default demotes the previous one, and that row is stamped with the editing
        // user as well.
        QCOMPARE(durum(m_kasa), kayitDurum::diger());
        QCOMPARE(field(QStringLiteral("SELECT EDITUSER FROM TBLKASAKAYIT WHERE ID = %1").arg(m_kasa)).toString(),
                 QStringLiteral("Admin"));
        QVERIFY(field(QStringLiteral("SELECT KULLANICIID FROM TBLKASAKAYIT WHERE ID = %1").arg(sube)).isNull());
        // the pickers know the new box at once
        QVERIFY(frmDmDac->QryKasaLookup.locate(QStringLiteral("ID"), sube) >= 0);
        QCOMPARE(frmDmDac->QryKasaVarSay.value(QStringLiteral("ID")).toLongLong(), sube);
        QCOMPARE(VarsayilanKasaID, sube); // what the next voucher presets

        // F3 again updates; a duplicate name is refused
        f->txtAciklama->setPlainText(QStringLiteral("ikinci"));
        QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TBLKASAKAYIT")), 2);
        f->btnYeniClick();
        // "MERKEZ" is the name of the box that exists from the start, so the new record collides
        // with it.
        f->txtKasaAdi->setText(QStringLiteral("MERKEZ"));
        rec.clear();
        QCOMPARE(f->btnKaydetClick(), Sonuc::Reddedildi);
        QCOMPARE(rec.lastText(), QStringLiteral("KASA ADI kullanılmıştır. farklı bir KASA ADI Yazılmalıdır."));

        // editing the old box back to the default demotes the new one
        Preset p;
        p.mode = Preset::Edit;
        p.id = m_kasa;
        Pencere<TfrmKasaKayit> e(new TfrmKasaKayit(p));
        QCOMPARE(e->txtKasaAdi->text(), QStringLiteral("MERKEZ"));
        e->txtKayitDurumu->setItemText(kayitDurum::varsayilan());
        QCOMPARE(e->btnKaydetClick(), Sonuc::Kaydedildi);
        QCOMPARE(durum(m_kasa), kayitDurum::varsayilan());
        QCOMPARE(durum(sube), kayitDurum::diger());
        QCOMPARE(VarsayilanKasaID, m_kasa);

        // a deleted default leaves no default to preset
        m_db->execute(QStringLiteral("UPDATE TBLKASAKAYIT SET KAYITDURUM = 'Diğer' WHERE ID = %1").arg(m_kasa));
        m_db->execute(QStringLiteral("UPDATE TBLKASAKAYIT SET KAYITDURUM = 'Varsayılan' WHERE ID = %1").arg(sube));
        p.id = sube;
        p.mode = Preset::Delete;
        Pencere<TfrmKasaKayit> d(new TfrmKasaKayit(p));
        QCOMPARE(d->btnSilClick(), Sonuc::Kaydedildi);
        // Zero stands for "no default box".
        QCOMPARE(VarsayilanKasaID, 0);
        // The global outlives this test and init() restores only the table, so it is pointed back
        // at the box that init() makes the default.
        VarsayilanKasaID = m_kasa;
    }

    // A box with movements cannot be deleted, while one without any can, after a question. A
    // successful deletion also has to leave the lookup.
    void boxRecordDeleteRules()
    {
        msg::Recorder rec;
        m_db->execute(QStringLiteral("INSERT INTO TBLKASAKAYIT (KASAKOD, KASAADI, KAYITDURUM) VALUES ('KS00005', 'BOŞ', 'Diğer')"));
        const qint64 bos = field(QStringLiteral("SELECT ID FROM TBLKASAKAYIT WHERE KASAADI = 'BOŞ'")).toLongLong();
        // the default box with an opening movement stays
        m_db->execute(QStringLiteral("INSERT INTO TBLKASAHAR (KASAID, ISLEMTIPI, ALACAK) VALUES (%1, 'KA', 10)").arg(m_kasa));
        Preset p;
        p.mode = Preset::Delete;
        p.id = m_kasa;
        {
            Pencere<TfrmKasaKayit> f(new TfrmKasaKayit(p));
            QCOMPARE(f->btnSilClick(), Sonuc::Reddedildi);
            QCOMPARE(rec.lastText(), QStringLiteral("Hareketi olan KASA KAYDI silinemez"));
        }
        p.id = bos;
        Pencere<TfrmKasaKayit> f(new TfrmKasaKayit(p));
        rec.clear();
        QCOMPARE(f->btnSilClick(), Sonuc::Kaydedildi);
        QCOMPARE(rec.messages.first().text, QStringLiteral("KASA KAYDI Silinecektir.?, Silinsinmi."));
        QCOMPARE(rec.messages.first().caption, QStringLiteral("KASA KAYIT SİLME"));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TBLKASAKAYIT WHERE ID = %1").arg(bos)), 0);
        // locate() gives -1 for an ID it does not find. The lookup was not reopened by the test,
        // so the deletion must have refreshed it.
        QCOMPARE(frmDmDac->QryKasaLookup.locate(QStringLiteral("ID"), bos), -1);
    }

    // When a plain user saves a box, a changed user assignment is ignored and not refused: the
    // save succeeds and the description is written, but KULLANICIID keeps its stored value.
    void boxUserOnlyByAdministrator()
    {
        msg::Recorder rec;
        m_db->execute(QStringLiteral("UPDATE TBLKASAKAYIT SET KULLANICIID = %1").arg(AktifKullaniciID));
        m_db->setUserType(kullaniciTuru::kullanici());
        Preset p;
        p.mode = Preset::Edit;
        p.id = m_kasa;
        Pencere<TfrmKasaKayit> f(new TfrmKasaKayit(p));
        QCOMPARE(f->txtKullanici->keyValue().toLongLong(), qint64(AktifKullaniciID));
        f->txtKullanici->clear(); // as if the picker were changed anyway
        f->txtAciklama->setPlainText(QStringLiteral("kullanıcı"));
        QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
        QCOMPARE(field(QStringLiteral("SELECT KULLANICIID FROM TBLKASAKAYIT WHERE ID = %1").arg(m_kasa)).toInt(),
                 AktifKullaniciID);
        QCOMPARE(field(QStringLiteral("SELECT ACIKLAMA FROM TBLKASAKAYIT WHERE ID = %1").arg(m_kasa)).toString(),
                 QStringLiteral("kullanıcı"));
    }
};

// The class with Q_OBJECT is defined in this .cpp file, so its moc output has to be included after
// the definition for the slots to be found and run.
KV_TEST_MAIN(TestCash)
#include "tst_cash.moc"
