// The administrative windows: users, the office's company record and the
// lock range, driven through their save and delete commands.

#include "SignedIn.h"
#include "TestMain.h"

#include "data/KodDegerleri.h"
#include "data/uDmDac.h"
#include "data/uGlobals.h"
#include "data/uSifre.h"
#include "platform/Edits.h"
#include "platform/Messages.h"
#include "platform/Registrations.h"
#include "platform/WindowRegistry.h"
#include "shell/uKesinlestirme.h"
#include "shell/uKullanicilar.h"
#include "shell/uSirAdresBil.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <thread>

using namespace kv;

namespace {
// The tests compare these texts whole, so a change of wording in the windows, down to the final
// dots, has to be made here too.
const QString kSonYonetici = QStringLiteral("En Az Bir Kullanıcı YÖNETİCİ Olarak Tanımlı Kalmalıdır");
const QString kYetkiKaydet = QStringLiteral("Bu İşlem İçin, Programı YÖNETİCİ Yetkisiyle Açmalısınız.");
const QString kYetkiSil = QStringLiteral("Kullanıcı Türü YÖNETİCİ Olarak Tanımlanmalıdır.");
const QString kMisafir = QStringLiteral("Misafir Kullanıcılar SİLME ve DÜZENLEME yapamaz");
const QString kYetkiKesin = QStringLiteral("Bu işlem için Kullanıcı Türü YÖNETİCİ Olmalıdır.");
const QString kKesin = QStringLiteral("Kesinleştirilen tarih aralığında EKLEME, DÜZENLEME ve SİLME yapılamaz...");

// Fills the form for a new user but does not save, so a test can still change a box first.
// Starting with btnYeniClick() drops the earlier selection; without it the next save would update
// the user last saved. The password goes into both boxes, and by default both stay empty.
void yeniKullanici(TfrmKullanicilar &f, const QString &ad, const QString &tur, const QString &sifre = QString())
{
    f.btnYeniClick();
    f.txtKullaniciAdi->setText(ad);
    f.txtSifre->setText(sifre);
    f.txtSifreTekrar->setText(sifre);
    f.txtKullaniciTuru->setCurrentText(tur);
}
} // namespace

// One database serves the whole run, and init() puts the tables back before each case. The tests
// drive the windows through the same commands as the buttons and then read the tables through
// m_db, on another connection, so a check passes only on what the window has really committed.
class TestAdmin : public QObject
{
    Q_OBJECT
    std::unique_ptr<kvtest::SignedIn> m_db;
    QTemporaryDir m_tmp;

    // Counts for the user table include "Admin", which init() keeps: one added user makes 2.
    int count(const QString &table) { return m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt(); }
    QVariant field(const QString &sql) { return m_db->scalar(sql); }
    // Gives 0 when there is no such user, because scalar() then returns a null value. Tests use >
    // 0 to show that the row exists.
    qint64 userId(const QString &name)
    {
        return field(QStringLiteral("SELECT ID FROM TBLKULLKAYIT WHERE KULLANICIADI = '%1'").arg(name)).toLongLong();
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<kvtest::SignedIn>();
        registerAdminWindows();
        // A runner that does nothing, so a window opened as modal through the registry cannot hold
        // the run up waiting for a user.
        Windows::setModalRunner([](QWidget *) {});
    }
    void cleanupTestCase()
    {
        // Takes the test's runner out again before the database and the data module go.
        Windows::setModalRunner({});
        m_db.reset();
    }
    void init()
    {
        // The user type is a global that the previous case may have changed, so it is set again
        // each time. Other globals, such as AktifKullaniciAdi, are not restored here; a test that
        // changes one has to put it back itself.
        m_db->setUserType(kullaniciTuru::yonetici());
        m_db->execute(QStringLiteral("DELETE FROM TBLKULLKAYIT WHERE KULLANICIADI <> 'Admin'"));
        // The one row left is "Admin". A case may have made it a guest, so its type is restored
        // along with its empty password; otherwise the next case would start without an
        // administrator.
        m_db->execute(QStringLiteral("UPDATE TBLKULLKAYIT SET TURU = 'Yönetici', SIFRE = NULL, SIFRETEKRAR = NULL"));
        m_db->execute(QStringLiteral("DELETE FROM TBLSIRADRESBIL"));
        m_db->execute(QStringLiteral("DELETE FROM TBLKESINLESTIR"));
    }

    // ---- users ---------------------------------------------------------------------

    void userAddedWithHashedPassword()
    {
        msg::Recorder rec;
        TfrmKullanicilar f;
        // The blanks around the name and the password are deliberate. The row is looked up as
        // "ayşe" and the password is verified as "gizli1", which holds only if the save trims
        // both.
        yeniKullanici(f, QStringLiteral("  ayşe "), kullaniciTuru::kullanici(), QStringLiteral(" gizli1 "));
        f.txtTelefon->setText(QStringLiteral("05321234567"));
        QCOMPARE(f.btnKaydetClick(), Sonuc::Kaydedildi);
        QCOMPARE(rec.notices, QList<msg::Notice>{msg::Notice::Kaydedildi});
        const qint64 id = userId(QStringLiteral("ayşe"));
        QVERIFY(id > 0);
        // The form has taken over the new row's ID. That is what makes the next save an update
        // instead of a second insert.
        QCOMPARE(f.kayitIdSayi(), id);
        const QString sifre = field(QStringLiteral("SELECT SIFRE FROM TBLKULLKAYIT WHERE ID = %1").arg(id)).toString();
        // Both columns must hold the same text, so the hash is made once and stored twice. Hashing
        // again with a new salt would give a different text for the same password.
        QCOMPARE(field(QStringLiteral("SELECT SIFRETEKRAR FROM TBLKULLKAYIT WHERE ID = %1").arg(id)).toString(), sifre);
        QVERIFY(ozetMi(sifre));
        QVERIFY(!sifre.contains(QStringLiteral("gizli1")));
        QVERIFY(sifreDogru(QStringLiteral("gizli1"), sifre));
        QVERIFY(!sifreDogru(QStringLiteral("gizli2"), sifre));
        QVERIFY(frmDmDac->QryKullaniciList.locate(QStringLiteral("ID"), id) >= 0); // the list was re-read

        // the next F3 updates the same row; empty boxes keep the password
        f.txtTelefon->setText(QStringLiteral("05329999999"));
        f.txtSifre->clear();
        f.txtSifreTekrar->clear();
        QCOMPARE(f.btnKaydetClick(), Sonuc::Kaydedildi);
        // "Admin" and "ayşe": the second save added no row.
        QCOMPARE(count(QStringLiteral("TBLKULLKAYIT")), 2);
        QCOMPARE(field(QStringLiteral("SELECT TELEFON FROM TBLKULLKAYIT WHERE ID = %1").arg(id)).toString(),
                 QStringLiteral("05329999999"));
        // The stored text is compared, not just checked against the password, so a needless new
        // hash would fail here as well.
        QCOMPARE(field(QStringLiteral("SELECT SIFRE FROM TBLKULLKAYIT WHERE ID = %1").arg(id)).toString(), sifre);
    }

    void legacyPlainPasswordReplacedAtNextSave()
    {
        // Written by SQL, because the form would hash the password and the case needs it stored as
        // plain text.
        m_db->execute(QStringLiteral("INSERT INTO TBLKULLKAYIT (KULLANICIADI, SIFRE, SIFRETEKRAR, TURU) "
                                     "VALUES ('veli', 'eski123', 'eski123', 'Kullanıcı')"));
        msg::Recorder rec;
        TfrmKullanicilar f;
        QVERIFY(f.kullaniciSecId(userId(QStringLiteral("veli"))));
        // The stored password is not shown in the box. The save below therefore gets two empty
        // boxes and must work from the stored plain text, not hash an empty password.
        QVERIFY(f.txtSifre->text().isEmpty());
        f.txtUnvani->setText(QStringLiteral("MALİ MÜŞAVİR"));
        QCOMPARE(f.btnKaydetClick(), Sonuc::Kaydedildi);
        const QString sifre = field(QStringLiteral("SELECT SIFRE FROM TBLKULLKAYIT WHERE KULLANICIADI = 'veli'")).toString();
        QVERIFY(ozetMi(sifre));
        // The user must still get in with the old password after the stored form has changed.
        QVERIFY(sifreDogru(QStringLiteral("eski123"), sifre));
        QCOMPARE(field(QStringLiteral("SELECT SIFRETEKRAR FROM TBLKULLKAYIT WHERE KULLANICIADI = 'veli'")).toString(), sifre);
    }

    void storedRoundCountOutOfReason()
    {
        // a crafted row must neither keep the sign-in busy nor pass as plain text
        const QString salt = QString::fromLatin1(QByteArray(16, 'x').toBase64());
        const QString hash = QString::fromLatin1(QByteArray(32, 'y').toBase64());
        QElapsedTimer t;
        t.start();
        // The largest 32-bit number, which parses but would take very long; a number too big for
        // 32 bits; zero; a negative one; and a word. Each stands in an otherwise well-formed
        // entry, so the round count alone decides.
        for (const char *rounds : {"2147483647", "99999999999", "0", "-5", "yüz"}) {
            const QString stored = QStringLiteral("pbkdf2-sha256$%1$%2$%3").arg(QString::fromUtf8(rounds), salt, hash);
            QVERIFY2(!sifreDogru(QStringLiteral("x"), stored), rounds);
            // Offers the stored text itself as the password. If an entry with a bad round count
            // were treated as an old plain-text password, this comparison would succeed and
            // whoever can read the column could sign in.
            QVERIFY2(!sifreDogru(stored, stored), rounds);
        }
        // Covers the ten checks together, five round counts tried twice. Really running 2147483647
        // rounds would go far beyond the limit.
        QVERIFY(t.elapsed() < 5000);
    }

    void duplicateNameRefused_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<bool>("duzenleme"); // rename another existing user to it
        QTest::newRow("same name") << "ali" << false;
        QTest::newRow("blanks around") << "  ali " << false;
        // In Turkish the capital of i is İ, so "ALİ" is the same name as "ali". A comparison
        // without Turkish case rules can miss this pair.
        QTest::newRow("other case, Turkish") << "ALİ" << false;
        QTest::newRow("renaming another user") << "Ali" << true;
    }
    void duplicateNameRefused()
    {
        QFETCH(QString, ad);
        QFETCH(bool, duzenleme);
        msg::Recorder rec;
        TfrmKullanicilar f;
        yeniKullanici(f, QStringLiteral("ali"), kullaniciTuru::kullanici());
        QCOMPARE(f.btnKaydetClick(), Sonuc::Kaydedildi);
        if (duzenleme) {
            // After this save the form stands on "veli", so typing another name into the box and
            // saving is a rename, not a new user.
            yeniKullanici(f, QStringLiteral("veli"), kullaniciTuru::kullanici());
            QCOMPARE(f.btnKaydetClick(), Sonuc::Kaydedildi);
            f.txtKullaniciAdi->setText(ad);
        } else {
            yeniKullanici(f, ad, kullaniciTuru::misafir());
        }
        // Drops what the preparing saves recorded, so that the count of one below is the refusal
        // alone.
        rec.clear();
        QCOMPARE(f.btnKaydetClick(), Sonuc::Reddedildi);
        QCOMPARE(rec.messages.size(), 1);
        QVERIFY(rec.lastText().contains(QStringLiteral("başka bir kullanıcıya verilmiş")));
        QVERIFY(rec.notices.isEmpty());
        // "Admin", "ali" and "veli" when renaming, "Admin" and "ali" otherwise. The refused save
        // neither added a row nor, by the checks that follow, changed a name.
        QCOMPARE(count(QStringLiteral("TBLKULLKAYIT")), duzenleme ? 3 : 2);
        QCOMPARE(field(QStringLiteral("SELECT COUNT(*) FROM TBLKULLKAYIT WHERE KULLANICIADI = 'ali'")).toInt(), 1);
        if (duzenleme)
            QCOMPARE(field(QStringLiteral("SELECT COUNT(*) FROM TBLKULLKAYIT WHERE KULLANICIADI = 'veli'")).toInt(), 1);

        // the user keeps its own name when saved again
        QVERIFY(f.kullaniciSecId(userId(QStringLiteral("ali"))));
        QCOMPARE(f.btnKaydetClick(), Sonuc::Kaydedildi);
    }

    void sameNameFromTwoPcsAtOnce()
    {
        // another PC is in the middle of saving "ali": its rows are held and its
        // insert is not committed yet when this PC saves the same name
        fb::Connection oc;
        fb::ConnectParams p;
        p.database = m_db->databasePath();
        oc.open(p);
        fb::Transaction ot(oc);
        // Locks each existing user row, as a save in progress on the other PC would. A save here
        // that locks the same rows has to wait for the commit, and after it can see the other
        // "ali". Without the lock it could look too early, find no such name and insert a second
        // one.
        fb::Query(ot, QStringLiteral("select ID from TBLKULLKAYIT with lock")).open();
        fb::Query(ot, QStringLiteral("INSERT INTO TBLKULLKAYIT (KULLANICIADI, TURU) VALUES ('ali', 'Kullanıcı')")).exec();

        msg::Recorder rec;
        TfrmKullanicilar f;
        yeniKullanici(f, QStringLiteral("ali"), kullaniciTuru::kullanici());
        // Commits from another thread, because the save on this thread is expected to be waiting
        // by then. An exception leaving a std::thread ends the whole program, hence the catch.
        // Between here and join() this thread must not touch ot.
        std::thread t([&] { QThread::msleep(300); try { ot.commit(); } catch (...) {} });
        const Sonuc s = f.btnKaydetClick();
        // Joined before the first check: a failing QCOMPARE returns from the function, and
        // destroying a thread that was not joined ends the program.
        t.join();
        QCOMPARE(s, Sonuc::Reddedildi);
        QVERIFY(rec.lastText().contains(QStringLiteral("başka bir kullanıcıya verilmiş")));
        QCOMPARE(field(QStringLiteral("SELECT COUNT(*) FROM TBLKULLKAYIT WHERE KULLANICIADI = 'ali'")).toInt(), 1);
        // The form must not keep an ID from the refused insert, or the next save would be taken
        // for an update of a row that does not exist.
        QVERIFY(f.kayitId().isEmpty());
    }

    void lastAdministratorKept()
    {
        msg::Recorder rec;
        TfrmKullanicilar f;
        const qint64 admin = userId(QStringLiteral("Admin"));

        // the only administrator cannot be demoted
        QVERIFY(f.kullaniciSecId(admin));
        f.txtKullaniciTuru->setCurrentText(kullaniciTuru::kullanici());
        QCOMPARE(f.btnKaydetClick(), Sonuc::Reddedildi);
        // The text is checked as well as the result, since a refusal for lack of rights also
        // returns Reddedildi.
        QCOMPARE(rec.lastText(), kSonYonetici);
        QCOMPARE(field(QStringLiteral("SELECT TURU FROM TBLKULLKAYIT WHERE ID = %1").arg(admin)).toString(),
                 kullaniciTuru::yonetici());

        // with a second administrator Admin may become a guest ...
        yeniKullanici(f, QStringLiteral("mehmet"), kullaniciTuru::yonetici());
        // There are now two administrators, so the rule no longer protects "Admin" and the change
        // below has to go through.
        QCOMPARE(f.btnKaydetClick(), Sonuc::Kaydedildi);
        const qint64 mehmet = userId(QStringLiteral("mehmet"));
        QVERIFY(f.kullaniciSecId(admin));
        f.txtKullaniciTuru->setCurrentText(kullaniciTuru::misafir());
        QCOMPARE(f.btnKaydetClick(), Sonuc::Kaydedildi);

        // ... and the one left can be neither demoted nor deleted
        rec.clear();
        QVERIFY(f.kullaniciSecId(mehmet));
        f.txtKullaniciTuru->setCurrentText(kullaniciTuru::misafir());
        QCOMPARE(f.btnKaydetClick(), Sonuc::Reddedildi);
        QCOMPARE(rec.lastText(), kSonYonetici);
        // Selected afresh, so the delete starts from the stored row and not from the guest type
        // just entered.
        QVERIFY(f.kullaniciSecId(mehmet));
        QCOMPARE(f.btnSilClick(), Sonuc::Reddedildi);
        QCOMPARE(rec.lastText(), kSonYonetici);
        // "mehmet" alone, unchanged after a refused demotion and a refused delete.
        QCOMPARE(field(QStringLiteral("SELECT COUNT(*) FROM TBLKULLKAYIT WHERE TURU = 'Yönetici'")).toInt(), 1);
        QVERIFY(rec.notices.isEmpty());
    }

    void deleteRules()
    {
        msg::Recorder rec;
        TfrmKullanicilar f;
        yeniKullanici(f, QStringLiteral("silinecek"), kullaniciTuru::kullanici());
        QCOMPARE(f.btnKaydetClick(), Sonuc::Kaydedildi);
        yeniKullanici(f, QStringLiteral("ikinci"), kullaniciTuru::yonetici());
        QCOMPARE(f.btnKaydetClick(), Sonuc::Kaydedildi);

        // "Admin" is refused before the selection is checked
        rec.clear();
        f.btnYeniClick();
        f.txtKullaniciAdi->setText(QStringLiteral("Admin"));
        // Nothing is selected here, so the reason given shows the order of the checks: with the
        // selection checked first, the text would be the one seen two steps below.
        QCOMPARE(f.btnSilClick(), Sonuc::Reddedildi);
        QCOMPARE(rec.lastText(), QStringLiteral("Admin Kullanıcı Silinemez.."));
        f.btnYeniClick();
        QCOMPARE(f.btnSilClick(), Sonuc::Reddedildi);
        QCOMPARE(rec.lastText(), QStringLiteral("Öncelikle Kayıt Seçiniz."));

        // the signed-in user, even when the stored name is typed over
        AktifKullaniciAdi = QStringLiteral("ikinci");
        QVERIFY(f.kullaniciSecId(userId(QStringLiteral("ikinci"))));
        // The rule has to go by the selected row, not by the box. Otherwise typing any other name
        // would be enough to delete the user who is signed in.
        f.txtKullaniciAdi->setText(QStringLiteral("baskasi"));
        QCOMPARE(f.btnSilClick(), Sonuc::Reddedildi);
        QCOMPARE(rec.lastText(), QStringLiteral("Oturum Açtığınız Kullanıcıyı Silemezsiniz."));
        // Put back by hand, because init() does not restore this variable and the later cases
        // count on "Admin".
        AktifKullaniciAdi = QStringLiteral("Admin");

        // "No" deletes nothing; "Yes" deletes and empties the form
        QVERIFY(f.kullaniciSecId(userId(QStringLiteral("silinecek"))));
        QVERIFY(f.btnSil->isEnabled());
        // Queues one answer, which the first delete uses up. The second delete finds the queue
        // empty, and the recorder's answer in that case lets it go through.
        rec.answers = {msg::Answer::No};
        QCOMPARE(f.btnSilClick(), Sonuc::Vazgecildi);
        QCOMPARE(rec.lastText(), QStringLiteral("KULLANICI KAYDI SİLİNECEKTİR. SİLİNSİN Mİ?"));
        // "Admin", "silinecek" and "ikinci" are still there.
        QCOMPARE(count(QStringLiteral("TBLKULLKAYIT")), 3);
        QCOMPARE(f.btnSilClick(), Sonuc::Kaydedildi);
        QCOMPARE(count(QStringLiteral("TBLKULLKAYIT")), 2);
        QCOMPARE(rec.notices.last(), msg::Notice::Silindi);
        QVERIFY(f.kayitId().isEmpty());
        QVERIFY(f.txtKullaniciAdi->text().isEmpty());
        // -1 means that no type is chosen.
        QCOMPARE(f.txtKullaniciTuru->currentIndex(), -1);
        QVERIFY(!f.btnSil->isEnabled());
        // The list behind the window is re-read after the delete and no longer holds the removed
        // user.
        QCOMPARE(frmDmDac->QryKullaniciList.count(), 2);
    }

    void onlyAdministratorsWrite_data()
    {
        QTest::addColumn<QString>("tur");
        QTest::newRow("guest") << kullaniciTuru::misafir();
        QTest::newRow("user") << kullaniciTuru::kullanici();
    }
    void onlyAdministratorsWrite()
    {
        QFETCH(QString, tur);
        // Inserted directly, since the user type under test is not allowed to save one through the
        // form.
        m_db->execute(QStringLiteral("INSERT INTO TBLKULLKAYIT (KULLANICIADI, TURU) VALUES ('veli', 'Kullanıcı')"));
        m_db->setUserType(tur);
        msg::Recorder rec;
        TfrmKullanicilar f; // every type may open the window and read the list
        QCOMPARE(frmDmDac->QryKullaniciList.count(), 2);
        yeniKullanici(f, QStringLiteral("yeni"), kullaniciTuru::kullanici());
        QCOMPARE(f.btnKaydetClick(), Sonuc::Reddedildi);
        QCOMPARE(rec.lastText(), kYetkiKaydet);
        QVERIFY(f.kullaniciSecId(userId(QStringLiteral("veli"))));
        QCOMPARE(f.btnSilClick(), Sonuc::Reddedildi);
        QCOMPARE(rec.lastText(), kYetkiSil);
        // "Admin" and "veli": the refused save added nothing and the refused delete removed
        // nothing.
        QCOMPARE(count(QStringLiteral("TBLKULLKAYIT")), 2);
        QVERIFY(rec.notices.isEmpty());
    }

    // ---- company record -----------------------------------------------------------

    void companyInsertThenUpdate()
    {
        msg::Recorder rec;
        {
            // The guest's attempt has a block of its own, so that its window, with the "X" typed
            // into it, is gone before the real one opens on a table that is still empty.
            m_db->setUserType(kullaniciTuru::misafir());
            TfrmSirAdresBil f;
            f.txtSirketAdi->setText(QStringLiteral("X"));
            QCOMPARE(f.btnKaydetClick(), Sonuc::Reddedildi);
            QCOMPARE(rec.lastText(), kMisafir);
            QCOMPARE(count(QStringLiteral("TBLSIRADRESBIL")), 0);
            // An ordinary user is enough from here on: unlike the user list, the company record is
            // not reserved for administrators.
            m_db->setUserType(kullaniciTuru::kullanici());
        }
        TfrmSirAdresBil f;
        QVERIFY(f.kayitId().isEmpty());
        f.show();
        f.txtSirketAdi->setFocus();
        // Typed key by key instead of set, so the text passes through the box's handling of input.
        // The capitals follow Turkish rules: "istanbul" becomes "İSTANBUL", with the dot kept.
        QTest::keyClicks(f.txtSirketAdi, QStringLiteral("istanbul musavirlik"));
        QCOMPARE(f.txtSirketAdi->text(), QStringLiteral("İSTANBUL MUSAVİRLİK"));
        // The e-mail box must leave the case alone, as the stored value shows further down.
        QTest::keyClicks(f.txtEmail, QStringLiteral("Ofis@Example.com"));
        // Set with a blank at either end; the number is stored without them.
        f.txtVergiNo->setText(QStringLiteral(" 1234567890 "));
        QCOMPARE(f.btnKaydetClick(), Sonuc::Kaydedildi);
        QCOMPARE(count(QStringLiteral("TBLSIRADRESBIL")), 1);
        const qint64 id = field(QStringLiteral("SELECT ID FROM TBLSIRADRESBIL")).toLongLong();
        QCOMPARE(f.kayitIdSayi(), id);
        QCOMPARE(field(QStringLiteral("SELECT EMAIL FROM TBLSIRADRESBIL")).toString(), QStringLiteral("Ofis@Example.com"));
        QCOMPARE(field(QStringLiteral("SELECT VERGINO FROM TBLSIRADRESBIL")).toString(), QStringLiteral("1234567890"));
        // Reads the data module's own query, which must have been refreshed by the save. A stale
        // one would put the old company name on the reports.
        QCOMPARE(frmDmDac->QrySirAdresBil.value(QStringLiteral("SIRKETADI")).toString(),
                 QStringLiteral("İSTANBUL MUSAVİRLİK")); // what the reports read

        f.txtAdres->setText(QStringLiteral("KADIKÖY"));
        QCOMPARE(f.btnKaydetClick(), Sonuc::Kaydedildi);
        QCOMPARE(count(QStringLiteral("TBLSIRADRESBIL")), 1);
        // The same ID as before: the row was updated, not deleted and written anew.
        QCOMPARE(field(QStringLiteral("SELECT ID FROM TBLSIRADRESBIL")).toLongLong(), id);
        QCOMPARE(field(QStringLiteral("SELECT ADRES FROM TBLSIRADRESBIL")).toString(), QStringLiteral("KADIKÖY"));

        // a failed save keeps what was typed
        f.txtSirketAdi->setText(QStringLiteral("ŞİRKET ₺")); // no WIN1254 form: the database refuses it
        // Kaydedilmedi stands for a save that was tried and failed, whereas a rule that forbids
        // the save gives Reddedildi. The typed text stays in the box for correction, and the
        // stored row keeps its old name.
        QCOMPARE(f.btnKaydetClick(), Sonuc::Kaydedilmedi);
        QCOMPARE(f.txtSirketAdi->text(), QStringLiteral("ŞİRKET ₺"));
        QCOMPARE(field(QStringLiteral("SELECT SIRKETADI FROM TBLSIRADRESBIL")).toString(), QStringLiteral("İSTANBUL MUSAVİRLİK"));
    }

    void companyRowCreatedMeanwhileIsUpdated()
    {
        msg::Recorder rec;
        TfrmSirAdresBil f; // opened on the empty table
        QVERIFY(f.kayitId().isEmpty());
        // Plays the other PC, which writes the first company row while this window is open. The
        // form still has no ID, so the save must look in the table again; going by the form alone
        // it would insert a second row.
        m_db->execute(QStringLiteral("INSERT INTO TBLSIRADRESBIL (SIRKETADI, TELEFON) VALUES ('DİĞER PC', '111')"));
        f.txtSirketAdi->setText(QStringLiteral("BİZİM OFİS"));
        QCOMPARE(f.btnKaydetClick(), Sonuc::Kaydedildi);
        QCOMPARE(count(QStringLiteral("TBLSIRADRESBIL")), 1);
        QCOMPARE(field(QStringLiteral("SELECT SIRKETADI FROM TBLSIRADRESBIL")).toString(), QStringLiteral("BİZİM OFİS"));
        // The form has taken over the ID of the row it found, so further saves stay on that row.
        QCOMPARE(f.kayitIdSayi(), field(QStringLiteral("SELECT ID FROM TBLSIRADRESBIL")).toLongLong());
        QCOMPARE(f.txtSirketAdi->text(), QStringLiteral("BİZİM OFİS"));
    }

    void companyLogoRoundTrip()
    {
        QImage img(40, 20, QImage::Format_RGB32);
        img.fill(Qt::red);
        const QString png = m_tmp.filePath(QStringLiteral("logo.png"));
        QVERIFY(img.save(png));
        QFile pf(png);
        QVERIFY(pf.open(QIODevice::ReadOnly));
        // The bytes of the file, not the picture, are what the form and the database are compared
        // with below. Encoding the logo again on the way would fail the test even if it looked the
        // same.
        const QByteArray bytes = pf.readAll();
        const QString notAPicture = m_tmp.filePath(QStringLiteral("logo.txt"));
        {
            // In a block of its own, so the file is closed and fully written before the window
            // reads it.
            QFile t(notAPicture);
            QVERIFY(t.open(QIODevice::WriteOnly));
            t.write("not a picture");
        }

        msg::Recorder rec;
        QString chosen = notAPicture;
        // Replaces the file dialog. The variable is captured by reference, so assigning to it
        // later changes what the next click picks. The picker is shared by the windows of the
        // class, not tied to one of them.
        TfrmSirAdresBil::resimSecici() = [&](QWidget *) { return chosen; };
        {
            TfrmSirAdresBil f;
            QCOMPARE(f.imgResim->text(), QStringLiteral("Amplem"));
            f.btnResimEkle->click();
            // The text file is turned down with one message, and the form still holds no picture.
            QVERIFY(f.resim().isEmpty());
            QCOMPARE(rec.messages.size(), 1);
            chosen = png;
            f.btnResimEkle->click();
            QCOMPARE(f.resim(), bytes);
            QVERIFY(!f.imgResim->pixmap().isNull());
            // The picture on show is fitted to the label, while resim() keeps the full original.
            QVERIFY(f.imgResim->pixmap().width() <= f.imgResim->width());
            QCOMPARE(f.btnKaydetClick(), Sonuc::Kaydedildi);
        }
        QCOMPARE(field(QStringLiteral("SELECT AMPLEM FROM TBLSIRADRESBIL")).toByteArray(), bytes);
        {
            TfrmSirAdresBil f; // shows the stored logo
            QCOMPARE(f.resim(), bytes);
            QVERIFY(!f.imgResim->pixmap().isNull());
            // Clears the picture in the form; the stored one stays until the save.
            f.btnResimSil->click();
            QVERIFY(f.resim().isEmpty());
            QCOMPARE(f.btnKaydetClick(), Sonuc::Kaydedildi);
        }
        // Without a logo the column is NULL, not a value of zero length.
        QVERIFY(field(QStringLiteral("SELECT AMPLEM FROM TBLSIRADRESBIL")).isNull());
        // The picker refers to a local variable of this test, so it is taken out before that
        // variable goes.
        TfrmSirAdresBil::resimSecici() = {};
    }

    // ---- lock dates ---------------------------------------------------------------

    void lockRowSavedAndSeenAtOnce()
    {
        msg::Recorder rec;
        const QDate today = QDate::currentDate();
        TfrmKesinlestirme f;
        QVERIFY(f.kayitId().isEmpty());
        // With no row stored, the form proposes 1 January to today. The start cannot be edited, so
        // a test varies the end date alone.
        QCOMPARE(f.txtBaslamaTarih->value(), QDate(today.year(), 1, 1));
        QVERIFY(!f.txtBaslamaTarih->isEnabled());
        QCOMPARE(f.txtBitisTarih->value(), today);
        QCOMPARE(f.txtDurum->currentText(), kayitDurum::aktif());

        // 1 January plus 40 days is 10 February.
        const QDate end = QDate(today.year(), 1, 1).addDays(40);
        f.txtBitisTarih->setValue(end);
        QCOMPARE(f.barKaydetClick(), Sonuc::Kaydedildi);
        QCOMPARE(count(QStringLiteral("TBLKESINLESTIR")), 1);
        QCOMPARE(field(QStringLiteral("SELECT BITISTARIH FROM TBLKESINLESTIR")).toDate(), end);
        QCOMPARE(field(QStringLiteral("SELECT BASLAMATARIH FROM TBLKESINLESTIR")).toDate(), QDate(today.year(), 1, 1));
        // The save also updates the globals the guard works with, so the lock holds at once,
        // without a new sign-in.
        QCOMPARE(KesinBitis, end);
        QCOMPARE(KesinDurum, kayitDurum::aktif());
        // Kesinlestirme() takes its date from this global, so it must be set before the call. True
        // means the work may go on. The end date is part of the lock: 10 February at noon is
        // refused, 11 February at noon passes.
        KontrolTarihi = QDateTime(end, QTime(12, 0));
        QVERIFY(!Kesinlestirme());
        QCOMPARE(rec.lastText(), kKesin);
        KontrolTarihi = QDateTime(end.addDays(1), QTime(12, 0));
        QVERIFY(Kesinlestirme());

        // "Pasif" lifts the lock without closing the window; still one row
        f.txtDurum->setCurrentText(kayitDurum::pasif());
        QCOMPARE(f.barKaydetClick(), Sonuc::Kaydedildi);
        QCOMPARE(count(QStringLiteral("TBLKESINLESTIR")), 1);
        QCOMPARE(KesinDurum, kayitDurum::pasif());
        // The same moment that was refused above now passes, since the range is unchanged but no
        // longer active.
        KontrolTarihi = QDateTime(end, QTime(12, 0));
        QVERIFY(Kesinlestirme());

        // an emptied end date is not saved and the row stays as it was
        rec.clear();
        f.btnBitisTemizle->click();
        QVERIFY(f.txtBitisTarih->isEmpty());
        // Without an end date there is no range to store. The row and the globals both keep the
        // earlier end, so a failed save does not loosen or move the lock.
        QCOMPARE(f.barKaydetClick(), Sonuc::Kaydedilmedi);
        QCOMPARE(rec.notices, QList<msg::Notice>{msg::Notice::Kaydedilmedi});
        QCOMPARE(field(QStringLiteral("SELECT BITISTARIH FROM TBLKESINLESTIR")).toDate(), end);
        QCOMPARE(KesinBitis, end);
    }

    void lockRowCreatedMeanwhileIsUpdated()
    {
        msg::Recorder rec;
        TfrmKesinlestirme f;
        // The window above was opened on an empty table and knows nothing of this row, so the save
        // has to find it and update it.
        m_db->execute(QStringLiteral("INSERT INTO TBLKESINLESTIR (BASLAMATARIH, BITISTARIH, DURUM) "
                                     "VALUES ('2000-01-01', '2000-02-01', 'Pasif')"));
        f.txtDurum->setCurrentText(kayitDurum::aktif());
        QCOMPARE(f.barKaydetClick(), Sonuc::Kaydedildi);
        QCOMPARE(count(QStringLiteral("TBLKESINLESTIR")), 1);
        QCOMPARE(field(QStringLiteral("SELECT DURUM FROM TBLKESINLESTIR")).toString(), kayitDurum::aktif());
        // The form's proposed end date, today, has replaced the other row's 1 February 2000.
        QCOMPARE(KesinBitis, QDate::currentDate());
    }

    void firstLockRowFromTwoPcsAtOnce()
    {
        // Both PCs opened the window before any lock row existed; the other
        // one's row is stored but not committed when this one saves.
        const auto oc = m_db->otherPc();
        // Refers to *oc, so the connection must outlive it; declared after oc, it is also
        // destroyed first.
        fb::Transaction ot(*oc);
        fb::Query(ot, QStringLiteral("INSERT INTO TBLKESINLESTIR (BASLAMATARIH, BITISTARIH, DURUM) "
                                     "VALUES ('2000-01-01', '2000-02-01', 'Pasif')")).exec();
        msg::Recorder rec;
        TfrmKesinlestirme f;
        QVERIFY(f.kayitId().isEmpty());
        f.txtDurum->setCurrentText(kayitDurum::aktif());
        // Holds the commit back for half a second, so that the save below runs into a row it
        // cannot see yet. Exceptions are swallowed because one that left the thread would end the
        // program.
        std::thread other([&] {
            QThread::msleep(500);
            try {
                ot.commit();
            } catch (...) {
            }
        });
        // The outcome differs from two PCs adding the same user name: that is a clash and is
        // refused, while the lock range is one shared row, so the later save wins by updating it.
        const Sonuc s = f.barKaydetClick();
        other.join();
        oc->close();
        QCOMPARE(s, Sonuc::Kaydedildi);
        // one row, holding what this PC saved last, and the guard enforces it
        QCOMPARE(count(QStringLiteral("TBLKESINLESTIR")), 1);
        QCOMPARE(field(QStringLiteral("SELECT DURUM FROM TBLKESINLESTIR")).toString(), kayitDurum::aktif());
        QCOMPARE(field(QStringLiteral("SELECT BITISTARIH FROM TBLKESINLESTIR")).toDate(), QDate::currentDate());
        // Today is the end of the range just saved and belongs to it, so the guard must refuse it.
        KontrolTarihi = QDateTime(QDate::currentDate(), QTime(12, 0));
        QVERIFY(!Kesinlestirme());
    }

    void lockOnlyForAdministrators_data()
    {
        QTest::addColumn<QString>("tur");
        QTest::addColumn<QString>("mesaj");
        // mesaj is the text expected from the save. Opening the window gives kYetkiKesin to both
        // types, but at the save a guest gets the general text for guests.
        QTest::newRow("user") << kullaniciTuru::kullanici() << kYetkiKesin;
        QTest::newRow("guest") << kullaniciTuru::misafir() << kMisafir;
    }
    void lockOnlyForAdministrators()
    {
        QFETCH(QString, tur);
        QFETCH(QString, mesaj);
        m_db->setUserType(tur);
        msg::Recorder rec;
        // The registry returns no window and shows one message, so a caller has to allow for a
        // null result.
        QCOMPARE(Windows::open(QStringLiteral("TfrmKesinlestirme")), nullptr);
        QCOMPARE(rec.texts(), QStringList{kYetkiKesin});
        rec.clear();
        // Created directly, past the check made on opening, to show that the save has a check of
        // its own.
        TfrmKesinlestirme f; // however it was opened, the save holds to the rule
        QCOMPARE(f.barKaydetClick(), Sonuc::Reddedildi);
        QCOMPARE(rec.texts(), QStringList{mesaj});
        QCOMPARE(count(QStringLiteral("TBLKESINLESTIR")), 0);
    }

    // ---- pictures of the windows (KV_SCREENSHOT_DIR) ---------------------------------

    void screenshots()
    {
        // The folder must exist already: saving a picture does not create it, and the QVERIFY
        // around the save would fail.
        const QString dir = qEnvironmentVariable("KV_SCREENSHOT_DIR");
        if (dir.isEmpty())
            QSKIP("KV_SCREENSHOT_DIR not set");
        msg::Recorder rec;
        m_db->execute(QStringLiteral("INSERT INTO TBLKULLKAYIT (ADI, SOYADI, KULLANICIADI, TURU) VALUES ('Ayşe', 'Yılmaz', 'ayse', 'Kullanıcı')"));
        m_db->execute(QStringLiteral("INSERT INTO TBLKULLKAYIT (KULLANICIADI, TURU) VALUES ('stajyer', 'Misafir')"));
        {
            // A block for each window, so that one is closed before the next is opened and drawn.
            TfrmKullanicilar f;
            f.show();
            QVERIFY(f.kullaniciSecId(userId(QStringLiteral("ayse"))));
            QVERIFY(f.grab().save(dir + QStringLiteral("/users.png")));
        }
        {
            QImage img(160, 80, QImage::Format_RGB32);
            img.fill(QColor(30, 80, 160));
            const QString png = m_tmp.filePath(QStringLiteral("shot.png"));
            QVERIFY(img.save(png));
            TfrmSirAdresBil f;
            f.show();
            f.txtSirketAdi->setText(QStringLiteral("YILMAZ MALİ MÜŞAVİRLİK"));
            f.txtAdres->setText(QStringLiteral("BAĞDAT CAD. NO:12 KADIKÖY İSTANBUL"));
            f.txtEmail->setText(QStringLiteral("ofis@ornek.com.tr"));
            f.txtTelefon->setText(QStringLiteral("02161234567"));
            f.txtVergiDaire->setText(QStringLiteral("KADIKÖY"));
            f.txtBankaAdi->setText(QStringLiteral("ÖRNEK BANK"));
            // Loads the file straight into the form, without the picker. Nothing is saved in this
            // block, so the company table stays empty.
            QVERIFY(f.resimYukle(png));
            QVERIFY(f.grab().save(dir + QStringLiteral("/company.png")));
        }
        {
            TfrmKesinlestirme f;
            f.show();
            QVERIFY(f.grab().save(dir + QStringLiteral("/lock.png")));
        }
    }
};

// The variant with QApplication, because the windows are widgets. The class with Q_OBJECT is
// defined in a .cpp, so the moc output has to be included after it.
KV_TEST_MAIN(TestAdmin)
#include "tst_admin.moc"
