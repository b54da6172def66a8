// The login and the new company database on real database files: the first
// rows of an empty database, the password check, the settings file, the
// status bar and the terminal connection through a real server.

#include "TestEnv.h"
#include "TestMain.h"

#include "data/Ayarlar.h"
#include "data/KodDegerleri.h"
#include "data/uDmDac.h"
#include "data/uGlobals.h"
#include "data/uKayit.h"
#include "data/uSifre.h"
#include "platform/Edits.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "platform/WindowRegistry.h"
#include "platform/fb/Fb.h"
#include "shell/Lifetime.h"
#include "platform/RadioGroup.h"
#include "shell/Session.h"
#include "shell/uAnaForm.h"
#include "shell/uGiris.h"
#include "shell/uGirisAyar.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include <thread>

using namespace kv;

namespace {
// These texts are compared with what the login shows character by character, so a change of
// wording in the program has to be made here as well. The connection text is matched only against
// the first line of the message.
const QString kYanlisSifre = QStringLiteral("Kullanıcı Adı veya Şifresi hatalı! Tekrar denemek ister misiniz?");
const QString kBaglantiYok = QStringLiteral("VERİ TABANINA LOKAL BAĞLANTI KURULAMADI...");
} // namespace

// Tests the login and new-database windows by filling their fields and calling their methods
// directly. Each test starts from an empty DATALAR folder, no settings file and cleared login
// globals, creates the database files it needs, and runs the window under a msg::Recorder where
// messages matter. Results are then read back through a separate connection, so the checks see
// what was really stored and not what the window believes.
class TestLogin : public QObject
{
    Q_OBJECT
    std::unique_ptr<kvtest::ProgramFolder> m_folder;

    // The name is appended without a separator, so this relies on path() ending in a slash. The
    // same holds for datalar() wherever a file name is added to it.
    QString ayarDosyasi() const { return m_folder->path() + QStringLiteral("DataBaseAyar.ini"); }

    // The path carries no host part, so the connection opens the file locally. The other
    // parameters keep their defaults.
    static fb::ConnectParams yerel(const QString &path)
    {
        fb::ConnectParams p;
        p.database = path;
        return p;
    }
    // Uses a connection and transaction of its own, so it sees committed rows only. It returns the
    // first column of the first row. Without a row it returns an invalid QVariant, which reads as
    // an empty string or 0 in the comparisons.
    QVariant scalar(const QString &db, const QString &sql) const
    {
        fb::Connection c;
        c.open(yerel(db));
        fb::Transaction t(c);
        fb::Query q(t, sql);
        q.open();
        return q.isEmpty() ? QVariant() : q.rows().first().value(0);
    }
    // The commit is needed because the window under test opens its own connection and would not
    // see an uncommitted row.
    void execute(const QString &db, const QString &sql) const
    {
        fb::Connection c;
        c.open(yerel(db));
        fb::Transaction t(c);
        fb::Query(t, sql).exec();
        t.commit();
    }
    // Runs before and after each test, so a test that stops halfway leaves nothing for the next.
    // The order matters: the data module may still hold a database in DATALAR open, so it goes
    // before the folder is removed.
    void temizle()
    {
        TfrmDmDac::destroy();
        // A runner set by a test captures that test's local variables by reference, so it must not
        // outlive the test.
        Windows::setModalRunner({});
        QDir(m_folder->datalar()).removeRecursively();
        QDir().mkpath(m_folder->datalar());
        // The settings file lies beside DATALAR, not in it, so removing the folder does not remove
        // it. Left behind, it would give the next login a stored PC type and database.
        QFile::remove(ayarDosyasi());
        clearLoginContext();
        AktifPcTipi.clear();
        AktifVeriTabani.clear();
        programSonlanmasiniSifirla();
    }
    // A login window on the database `ad`, connected, with `kullanici` chosen.
    void baglanVeSec(TfrmGiris &g, const QString &ad, const QString &kullanici = QStringLiteral("Admin"))
    {
        // A name that is not in the list gives index -1, which clears the selection, and baglan()
        // then fails.
        g.txtDataBaseler->setCurrentIndex(g.txtDataBaseler->findText(ad));
        // A failing QVERIFY returns from this helper only. The calling test goes on and fails
        // again at its own checks.
        QVERIFY(g.baglan());
        const int i = g.txtKullaniciAdi->findText(kullanici);
        QVERIFY2(i >= 0, qPrintable(kullanici));
        g.txtKullaniciAdi->setCurrentIndex(i);
        // The user must be chosen before this call. The password hint and the period globals are
        // checked after it.
        g.kullaniciSec();
    }

private slots:
    void initTestCase()
    {
        // One private Firebird root for the embedded engine and the server alike.
        m_folder = std::make_unique<kvtest::ProgramFolder>(true);
        // The windows are constructed without a path, so the program folder has to be set before
        // the first test creates one.
        setProgramYolu(m_folder->path());
    }
    void init() { temizle(); }
    void cleanup() { temizle(); }
    // QtTest calls this after the last cleanup(), which still needs the folder.
    void cleanupTestCase() { m_folder.reset(); }

    // --- new company database -------------------------------------------------

    void emptyDatalarOpensNewDatabaseWindow()
    {
        msg::Recorder rec;
        TfrmGiris g;
        QCOMPARE(g.txtDataBaseler->count(), 0);
        int acilan = 0;
        // Stands in for the modal loop: the lambda gets the window and plays the user. A failed
        // check inside returns from the lambda only. With a window of another type the counter
        // stays 0, and the check on acilan after the call reports it.
        Windows::setModalRunner([&](QWidget *w) {
            auto *a = qobject_cast<TfrmGirisAyar *>(w);
            QVERIFY(a);
            ++acilan;
            const int yil = QDate::currentDate().year();
            QCOMPARE(a->txtDatabaseAdi->text(), QStringLiteral("KVDATA%1").arg(yil));
            QCOMPARE(a->txtBasTarih->value(), QDate(yil, 1, 1));
            QCOMPARE(a->txtBitTarih->value(), QDate(yil, 12, 31));
            a->txtDatabaseAdi->setText(QStringLiteral("FIRMA2026"));
            // Changing the start date moves the end date to one year later less a day: 15 March
            // 2026 becomes 15 March 2027, then 14 March 2027. The suggested period of 1 January to
            // 31 December follows the same rule.
            a->txtBasTarih->setValue(QDate(2026, 3, 15));
            QCOMPARE(a->txtBitTarih->value(), QDate(2027, 3, 14));
            a->txtKullaniciAdi->setText(QStringLiteral("Müdür"));
            // The trailing blank is deliberate. The two passwords must still count as equal, and
            // the sign-in further down succeeds with the text that has no blank.
            a->txtSifre->setText(QStringLiteral("gizli "));
            a->txtSifreTekrar->setText(QStringLiteral("gizli"));
            QVERIFY(a->olustur());
            QCOMPARE(a->result(), int(QDialog::Accepted));
        });
        g.veriTabaniListesineGirildi();
        QCOMPARE(acilan, 1);
        QCOMPARE(g.txtDataBaseler->currentText(), QStringLiteral("FIRMA2026.FDB"));
        g.veriTabaniListesineGirildi(); // a list that holds a database opens nothing
        QCOMPARE(acilan, 1);

        // The new file holds the period, administrator and password asked for.
        const QString db = m_folder->datalar() + QStringLiteral("FIRMA2026.FDB");
        // The period was entered by hand, so finding it in the table shows that creation stored
        // the fields and not the suggested calendar year.
        QCOMPARE(scalar(db, QStringLiteral("SELECT BASLAMA FROM TBLCKBCSSFDNM")).toDate(), QDate(2026, 3, 15));
        const QString sifre = scalar(db, QStringLiteral("SELECT SIFRE FROM TBLKULLKAYIT WHERE KULLANICIADI = 'Müdür'")).toString();
        QVERIFY(ozetMi(sifre));
        QCOMPARE(scalar(db, QStringLiteral("SELECT TURU FROM TBLKULLKAYIT")).toString(), kullaniciTuru::yonetici());

        // The login then seeds only what is still missing, and the administrator signs in.
        baglanVeSec(g, QStringLiteral("FIRMA2026.FDB"), QStringLiteral("Müdür"));
        // One user means that the login added no "Admin" beside the administrator already stored.
        QCOMPARE(g.txtKullaniciAdi->count(), 1);
        QCOMPARE(scalar(db, QStringLiteral("SELECT COUNT(*) FROM TBLCKBCSSFDNM")).toInt(), 1);
        // The cash box is among the first rows a login adds when its table is empty.
        QCOMPARE(scalar(db, QStringLiteral("SELECT KASAKOD FROM TBLKASAKAYIT")).toString(), QStringLiteral("KS00001"));
        // The hint appears only for users without a password, and this one has one.
        QVERIFY(g.lblSifreKontrol->text().isEmpty());
        g.txtSifre->setText(QStringLiteral("gizli"));
        QVERIFY(g.girisYap());
        QCOMPARE(AktifKullaniciAdi, QStringLiteral("Müdür"));
        // The end date comes from the stored period. A seeded default period would have ended on
        // 31 December.
        QCOMPARE(DonemBitis, QDate(2027, 3, 14));
    }

    // An empty mesaj marks the row that must succeed. sifre2 goes into the repeat field only,
    // while the first password field is left as the window sets it up.
    void newDatabaseChecks_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("kullanici");
        QTest::addColumn<QString>("sifre2");
        QTest::addColumn<bool>("basBos");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<QString>("baslik");
        // Two blanks, so a name that is not empty but holds nothing usable is refused too.
        QTest::newRow("no name") << "  " << "KV KULLANICI" << "" << false
                                 << "YENİ VERİTABANI İÇİN ÖRNEĞE UYGUN DOSYA ADI BELİRTİNİZ." << "VERİTABANI DOSYASI";
        QTest::newRow("no start") << "A1" << "KV KULLANICI" << "" << true
                                  << "Dönem İçin Başlama ve Bitiş Tarihleri Belirtilmelidir." << "Dönem Ekleme";
        QTest::newRow("no user") << "A1" << "" << "" << false << "Bir Kullanıcı Adı Belirtmeniz Gerekmektedir."
                                 << "Kullanıcı Ekleme";
        // The blanks around the name must not get it past the check. The last row has the same
        // word in lower case and is accepted, so the comparison ignores outer blanks but not case.
        QTest::newRow("Administrator") << "A1" << " Administrator " << "" << false << "Kullanıcıya bu ismi veremezsiniz."
                                       << "Geçersiz Bilgi";
        QTest::newRow("passwords differ") << "A1" << "KV KULLANICI" << "x" << false
                                          << "Şifreler Eşleşmediği için Kayıt Yapılamadı. Lütfen Tekrar Şifreleri Giriniz."
                                          << "Yanlış Bilgi Girişi";
        QTest::newRow("administrator passes") << "A1" << "administrator" << "" << false << "" << "";
    }
    void newDatabaseChecks()
    {
        QFETCH(QString, ad);
        QFETCH(QString, kullanici);
        QFETCH(QString, sifre2);
        QFETCH(bool, basBos);
        QFETCH(QString, mesaj);
        QFETCH(QString, baslik);
        msg::Recorder rec;
        TfrmGirisAyar a;
        a.txtDatabaseAdi->setText(ad);
        a.txtKullaniciAdi->setText(kullanici);
        a.txtSifreTekrar->setText(sifre2);
        if (basBos)
            a.txtBasTarih->clear();
        // olustur() both checks the fields and creates the file, so its result, the messages and
        // the file on disk must agree.
        const bool olustu = a.olustur();
        QCOMPARE(olustu, mesaj.isEmpty());
        // A refused request must not leave a file behind. In the "no name" row this also shows
        // that nothing was created under the name the other rows use.
        QCOMPARE(QFile::exists(m_folder->datalar() + QStringLiteral("A1.FDB")), mesaj.isEmpty());
        if (!mesaj.isEmpty()) {
            QCOMPARE(rec.messages.size(), 1);
            QCOMPARE(rec.messages.first().text, mesaj);
            QCOMPARE(rec.messages.first().caption, baslik);
        } else {
            QVERIFY(rec.messages.isEmpty());
        }
    }

    void newDatabaseName_data()
    {
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<QString>("ad");
        QTest::newRow("turkish") << QStringLiteral("şirket 2025") << QStringLiteral("SIRKET2025");
        QTest::newRow("letters") << QStringLiteral("Çağrı Öğüt İnci") << QStringLiteral("CAGRIOGUTINCI");
        // Slash, backslash and colon disappear and the two dots shrink to one, so a typed name
        // cannot lead out of DATALAR.
        QTest::newRow("path") << QStringLiteral("../a/b\\c:d") << QStringLiteral(".ABCD");
    }
    void newDatabaseName()
    {
        QFETCH(QString, yazilan);
        QFETCH(QString, ad);
        QCOMPARE(TfrmGirisAyar::dosyaAdiDuzenle(yazilan), ad);
        // and as typed into the field, one key at a time
        TfrmGirisAyar a;
        a.txtDatabaseAdi->clear();
        // Each character is sent as the text of a key event, since Turkish letters have no simple
        // key code to press. The field must reach the same name as dosyaAdiDuzenle() although it
        // sees the text grow one character at a time.
        for (const QChar c : yazilan)
            QTest::sendKeyEvent(QTest::Click, a.txtDatabaseAdi, Qt::Key_unknown, QString(c), Qt::NoModifier);
        // The expected names are 10, 13 and 5 characters long, so the cut at 16 leaves them as
        // they are.
        QCOMPARE(a.txtDatabaseAdi->text(), ad.left(16));
    }

    void newDatabaseByKeyboard()
    {
        // opened, the name is typed at once over the suggested one; Tab walks the
        // fields a user fills and passes the shown-only path and extension
        TfrmGirisAyar a;
        a.show();
        // QApplication::focusWidget() is null while no window is active, so the focus checks have
        // to wait for this.
        QVERIFY(QTest::qWaitForWindowActive(&a));
        QCOMPARE(QApplication::focusWidget(), a.txtDatabaseAdi);
        // The keys go to whichever widget has the focus, without clearing it first. The name comes
        // out clean only if the suggested one was selected when the window opened.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("OFIS2026"));
        QCOMPARE(a.txtDatabaseAdi->text(), QStringLiteral("OFIS2026"));
        QList<QWidget *> yol;
        // The bound of 12 ends the loop if Tab never reaches the password field. The comparison
        // after the loop then fails instead of the test hanging.
        for (int i = 0; i < 12 && QApplication::focusWidget() != a.txtSifre; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            // Recorded after each Tab, so the list holds the fields the focus landed on, ending
            // with txtSifre. The starting field is not in it.
            yol << QApplication::focusWidget();
        }
        QCOMPARE(QApplication::focusWidget(), a.txtSifre);
        QVERIFY(!yol.contains(a.txtDatabaseYol));
        QVERIFY(!yol.contains(a.txtDatabaseUzanti));
        QVERIFY(yol.contains(a.txtKullaniciAdi));
    }

    void newDatabaseNeverOverwrites()
    {
        const QString db = m_folder->newDatabase(QStringLiteral("ESKI.FDB"));
        execute(db, QStringLiteral("INSERT INTO TBLCARIKAYIT (CARIKOD, UNVANSIRKET) VALUES ('CR1', 'KALMALI')"));
        // Opens the file anew on each call, so it counts the rows of whatever file now lies at
        // that path, also after a replacement.
        auto sayi = [&] { return scalar(db, QStringLiteral("SELECT COUNT(*) FROM TBLCARIKAYIT")).toInt(); };

        {   // declined (the default answer): the file and the window stay
            msg::Recorder rec;
            // The recorder answers with the default button of the message, as a user does who only
            // presses Enter.
            rec.useDefaults = true;
            TfrmGirisAyar a;
            a.txtDatabaseAdi->setText(QStringLiteral("ESKI"));
            QVERIFY(!a.olustur());
            QCOMPARE(rec.messages.size(), 1);
            QCOMPARE(rec.messages.first().defaultAnswer, msg::Answer::No);
            QCOMPARE(a.result(), int(QDialog::Rejected));
            QCOMPARE(sayi(), 1);
        }
        {   // the database the program has open is never replaced, not even asked
            // Puts the database in use by the program itself, which is what olustur() has to
            // notice before it asks anything.
            TfrmDmDac::create()->baglan(yerel(db));
            msg::Recorder rec;
            TfrmGirisAyar a;
            a.txtDatabaseAdi->setText(QStringLiteral("ESKI"));
            QVERIFY(!a.olustur());
            QCOMPARE(rec.messages.size(), 1);
            // With only an OK button there is no answer that would allow the replacement.
            QCOMPARE(rec.messages.first().buttons, msg::Buttons::Ok);
            // The data module has to let go of the file before the last case, which replaces this
            // same database.
            TfrmDmDac::destroy();
            QCOMPARE(sayi(), 1);
        }
        {   // an explicit Yes replaces it with a fresh copy
            msg::Recorder rec;
            rec.answers << msg::Answer::Yes;
            TfrmGirisAyar a;
            a.txtDatabaseAdi->setText(QStringLiteral("ESKI"));
            QVERIFY(a.olustur());
            // The count falls from 1 to 0 because the new file has the table but not the row
            // inserted at the start.
            QCOMPARE(sayi(), 0);
        }
    }

    // --- first connection -------------------------------------------------------

    void firstConnectionSeeds()
    {
        const QString db = m_folder->newDatabase(QStringLiteral("YENI.FDB"));
        msg::Recorder rec;
        TfrmGiris g;
        baglanVeSec(g, QStringLiteral("YENI.FDB"));
        const int yil = QDate::currentDate().year();
        // The columns are joined into one string so that a single comparison covers the row. For
        // 2026 it expects 1.Dönem|Aktif|2026-01-01|2026-12-31.
        QCOMPARE(scalar(db, QStringLiteral("SELECT ACIKLAMA || '|' || DURUM || '|' || BASLAMA || '|' || BITIS "
                                           "FROM TBLCKBCSSFDNM")).toString(),
                 QStringLiteral("1.Dönem|Aktif|%1-01-01|%1-12-31").arg(yil));
        // Joining with NULL makes the whole string NULL in Firebird, so COALESCE turns a missing
        // password into "-". The seeded administrator has no password at all, which is also why
        // the hint is shown.
        QCOMPARE(scalar(db, QStringLiteral("SELECT KULLANICIADI || '|' || TURU || '|' || COALESCE(SIFRE, '-') "
                                           "FROM TBLKULLKAYIT")).toString(),
                 QStringLiteral("Admin|Yönetici|-"));
        QCOMPARE(scalar(db, QStringLiteral("SELECT KASAKOD || '|' || KASAADI || '|' || ACIKLAMA || '|' || KAYITDURUM "
                                           "FROM TBLKASAKAYIT")).toString(),
                 QStringLiteral("KS00001|MERKEZ|MERKEZ|Varsayılan"));
        QCOMPARE(g.lblSifreKontrol->text(), QStringLiteral("Giriş Şifresi Yoktur."));
        // The value is the distance between the first and last day, not the count of days: 1
        // January to 31 December is 364 in a common year and 365 in a leap year.
        QCOMPARE(DonemGunSayisi, QDate::isLeapYear(yil) ? 365 : 364);

        // connecting again seeds nothing twice
        QVERIFY(g.baglan());
        for (const char *t : {"TBLCKBCSSFDNM", "TBLKULLKAYIT", "TBLKASAKAYIT"})
            QCOMPARE(scalar(db, QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(t)).toInt(), 1);

        // The database was connected a second time, so the user is chosen again before the
        // sign-in.
        g.txtKullaniciAdi->setCurrentIndex(0);
        g.kullaniciSec();
        QVERIFY(g.girisYap());
        QCOMPARE(AktifKullaniciTuru, kullaniciTuru::yonetici());
        // The seeded cash box becomes the default one. No account is seeded, so the default
        // account stays 0.
        QVERIFY(VarsayilanKasaID > 0);
        QCOMPARE(VarsayilanHesapID, qint64(0));
        QVERIFY(rec.messages.isEmpty());
    }

    void twoPcsSeedAnEmptyDatabaseAtOnce()
    {
        // Another PC is signing in to the same new database: its "Admin" is
        // stored but not committed when this PC counts the users and seeds.
        const QString db = m_folder->newDatabase(QStringLiteral("IKI.FDB"));
        // This connection plays the other PC. Its transaction stays open with the new row until
        // the thread commits it.
        fb::Connection oc;
        fb::ConnectParams p;
        p.database = db;
        oc.open(p);
        fb::Transaction ot(oc);
        fb::Query(ot, QStringLiteral("INSERT INTO TBLKULLKAYIT (KULLANICIADI, TURU) VALUES ('Admin', 'Yönetici')")).exec();
        // The commit has to come from a second thread because baglan() keeps this one busy. The
        // half second lets the login reach its own seeding while the row is still uncommitted.
        std::thread other([&] {
            QThread::msleep(500);
            try {
                ot.commit();
            } catch (...) {
            }
        });
        msg::Recorder rec;
        TfrmGiris g;
        g.txtDataBaseler->setCurrentIndex(g.txtDataBaseler->findText(QStringLiteral("IKI.FDB")));
        // The result is kept and checked only after the join. A failing QVERIFY returns at once,
        // and destroying a thread that has not been joined would terminate the program.
        const bool ok = g.baglan();
        other.join();
        oc.close();
        QVERIFY(ok);
        // One row means that the second "Admin" was not added, although this login could not see
        // the first when it counted.
        QCOMPARE(scalar(db, QStringLiteral("SELECT COUNT(*) FROM TBLKULLKAYIT")).toInt(), 1);
        QCOMPARE(g.txtKullaniciAdi->count(), 1);
        g.txtKullaniciAdi->setCurrentIndex(0);
        g.kullaniciSec();
        QVERIFY(g.girisYap());
        QCOMPARE(AktifKullaniciAdi, QStringLiteral("Admin"));
    }

    void plainPasswordHashedAtSignIn_data()
    {
        QTest::addColumn<QString>("kayitli");
        QTest::addColumn<QString>("girilen");
        QTest::addColumn<bool>("ozet"); // stored hashed afterwards
        // The entered text has blanks on both sides and still matches, so the comparison uses the
        // trimmed password.
        QTest::newRow("plain, from an earlier database") << "eski123" << " eski123 " << true;
        // An empty stored password is not turned into a hash. The column stays empty after the
        // sign-in.
        QTest::newRow("none") << "" << "" << false;
    }
    void plainPasswordHashedAtSignIn()
    {
        QFETCH(QString, kayitli);
        QFETCH(QString, girilen);
        QFETCH(bool, ozet);
        const QString db = m_folder->newDatabase(QStringLiteral("ESKISIFRE.FDB"));
        // arg() replaces both occurrences of %1, so the password and its repeat column start out
        // equal.
        execute(db, QStringLiteral("INSERT INTO TBLKULLKAYIT (KULLANICIADI, TURU, SIFRE, SIFRETEKRAR) VALUES "
                                   "('Ali', 'Kullanıcı', '%1', '%1')").arg(kayitli));
        msg::Recorder rec;
        TfrmGiris g;
        baglanVeSec(g, QStringLiteral("ESKISIFRE.FDB"), QStringLiteral("Ali"));
        g.txtSifre->setText(girilen);
        QVERIFY(g.girisYap());
        const QString sifre = scalar(db, QStringLiteral("SELECT SIFRE FROM TBLKULLKAYIT WHERE KULLANICIADI = 'Ali'")).toString();
        // Both columns must change together. If only SIFRE were hashed, the repeat column would
        // still hold the plain password.
        QCOMPARE(scalar(db, QStringLiteral("SELECT SIFRETEKRAR FROM TBLKULLKAYIT WHERE KULLANICIADI = 'Ali'")).toString(),
                 sifre);
        QCOMPARE(ozetMi(sifre), ozet);
        if (ozet) {
            // It is not enough that the value looks like a hash: the plain text must be gone from
            // it, and the same password must still verify against it.
            QVERIFY(!sifre.contains(kayitli));
            QVERIFY(sifreDogru(kayitli, sifre));
        } else {
            QCOMPARE(sifre, kayitli);
        }
    }

    void seededTableNotSeededAgain_data()
    {
        QTest::addColumn<QString>("tablo");
        QTest::addColumn<QString>("satir");
        // The only period is 'Pasif'. The table counts as filled because it has a row, whatever
        // the state of that row.
        QTest::newRow("period, none active")
            << "TBLCKBCSSFDNM"
            << "INSERT INTO TBLCKBCSSFDNM (BASLAMA, BITIS, ACIKLAMA, DURUM) VALUES ('2020-01-01', '2020-12-31', 'Eski', 'Pasif')";
        QTest::newRow("user") << "TBLKULLKAYIT"
                              << "INSERT INTO TBLKULLKAYIT (KULLANICIADI, TURU) VALUES ('Ayşe', 'Kullanıcı')";
        QTest::newRow("cash box") << "TBLKASAKAYIT"
                                  << "INSERT INTO TBLKASAKAYIT (KASAKOD, KASAADI, KAYITDURUM) VALUES ('KS00009', 'ŞUBE', 'Aktif')";
    }
    void seededTableNotSeededAgain()
    {
        QFETCH(QString, tablo);
        QFETCH(QString, satir);
        const QString db = m_folder->newDatabase(QStringLiteral("DOLU.FDB"));
        execute(db, satir);
        msg::Recorder rec;
        TfrmGiris g;
        // DOLU.FDB is the only database in the folder, so index 0 is this file.
        g.txtDataBaseler->setCurrentIndex(0);
        QVERIFY(g.baglan());
        // each table on its own: the filled one keeps its row, the others get theirs
        for (const char *t : {"TBLCKBCSSFDNM", "TBLKULLKAYIT", "TBLKASAKAYIT"})
            QCOMPARE(scalar(db, QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(t)).toInt(), 1);
        if (tablo == QLatin1String("TBLCKBCSSFDNM")) {
            // With no active period the login neither adds one nor takes the passive one: the
            // period number stays 0 and the start date invalid.
            g.txtKullaniciAdi->setCurrentIndex(0);
            g.kullaniciSec();
            QCOMPARE(AktifDonemID, 0);
            QVERIFY(!DonemBaslama.isValid());
        }
        if (tablo == QLatin1String("TBLKASAKAYIT"))
            QCOMPARE(VarsayilanKasaID, qint64(0));
    }

    void connectionErrors_data()
    {
        // 0 is the local connection, where the database is picked from the list. 1 is the server
        // connection, with an address and a typed name.
        QTest::addColumn<int>("tur");
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("dosya"); // what DATALAR holds under that name
        QTest::addColumn<QString>("neden");
        QTest::newRow("nothing chosen") << 0 << "" << "" << "";
        QTest::newRow("missing file") << 0 << "YOK.FDB" << "" << "Veri tabanı dosyası bulunamadı.";
        QTest::newRow("no server") << 1 << "YOK.FDB" << "" << "Sunucuya ulaşılamadı";
        QTest::newRow("not a database") << 0 << "METIN.FDB" << "text" << "Dosya geçerli bir veri tabanı değil";
        QTest::newRow("damaged") << 0 << "BOZUK.FDB" << "damaged" << "Veri tabanı dosyası bozuk.";
        QTest::newRow("not a database of ours") << 0 << "BASKA.FDB" << "other" << "Dosya bu programın veri tabanı değil.";
        QTest::newRow("no permission") << 0 << "IZIN.FDB" << "noaccess" << "Veri tabanı dosyasına erişim izni yok.";
    }
    void connectionErrors()
    {
        QFETCH(int, tur);
        QFETCH(QString, ad);
        QFETCH(QString, dosya);
        QFETCH(QString, neden);
        const QString yol = m_folder->datalar() + ad;
        if (dosya == QLatin1String("text")) {
            QFile f(yol);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("bir metin, veri tabanı değil\n");
        } else if (dosya == QLatin1String("damaged") || dosya == QLatin1String("noaccess")) {
            // Both cases start from a real database of the program, so the damage or the missing
            // permission is the only thing wrong with it.
            m_folder->newDatabase(ad);
            if (dosya == QLatin1String("damaged")) {
                // pages lost on the disk (zeros, as a cut copy or a lost write leaves them): the engine
                // reports them. Garbage inside a page that keeps its header is not used here: the embedded
                // engine may read past its buffers on it and take the process down.
                QFile f(yol);
                QVERIFY(f.open(QIODevice::ReadWrite));
                // Blanks the file from byte 24576 up to 491520 at most, in blocks of 8192. The
                // first three blocks stay, so the file still begins like a database. The size
                // check keeps the loop from making a short file longer.
                for (qint64 off = 8192 * 3; off < 8192 * 60 && off < f.size(); off += 8192) {
                    f.seek(off);
                    f.write(QByteArray(8192, '\0'));
                }
            } else {
                QFile::setPermissions(yol, {});
            }
        } else if (dosya == QLatin1String("other")) {
            // A valid Firebird database without the program's tables. The engine opens it without
            // complaint, so the login has to recognise it by its content.
            fb::createDatabase(yol);
        }
        QStringList gunluk;
        // Joins unit, procedure and error text into one line, so one comparison can check both
        // where the error was logged and that it has a text.
        msg::setErrorLogger([&](const QString &birim, const QString &yordam, const QString &hata) {
            gunluk << birim + QLatin1Char('.') + yordam + QLatin1Char(' ') + hata;
        });
        msg::Recorder rec;
        TfrmGiris g;
        g.baglantiTuruDegisti(tur);
        if (tur == 0) {
            if (!ad.isEmpty())
                g.txtDataBaseler->addItem(ad);
            g.txtDataBaseler->setCurrentIndex(ad.isEmpty() ? -1 : 0);
        } else {
            // freePort() supplies the port for an address where no Firebird server has been
            // started. The address and port are separated by a slash, as Firebird writes them.
            g.txtServerIP->setText(QStringLiteral("127.0.0.1/%1").arg(kvtest::freePort()));
            g.txtVeriTabaniAdi->setText(ad);
        }
        QVERIFY(!g.baglan());
        // The logger refers to the local list gunluk and must be taken out before that list goes
        // out of scope.
        msg::setErrorLogger(nullptr);
        QFile::setPermissions(yol, QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(g.txtKullaniciAdi->count(), 0);
        // With nothing chosen no connection is attempted: the message asks for a choice and has no
        // line with a cause.
        if (ad.isEmpty()) {
            QCOMPARE(rec.lastText(), QStringLiteral("DATABASE SEÇİMİ YAPMALISINIZ..."));
            return;
        }
        // the Part's message, the cause on a line beneath it, Firebird's own text in the log
        const QStringList satirlar = rec.lastText().split(QLatin1Char('\n'));
        QCOMPARE(satirlar.size(), 2);
        QCOMPARE(satirlar.first(), kBaglantiYok);
        // Only the beginning is compared, since the cause may be followed by further text.
        QVERIFY2(satirlar.last().startsWith(neden), qPrintable(satirlar.last()));
        QCOMPARE(gunluk.size(), 1);
        // The prefix with its blank is 24 characters long, so a line of more than 30 must also
        // carry some of the error itself.
        QVERIFY2(gunluk.first().startsWith(QLatin1String("uGiris.TfrmGiris.baglan ")) && gunluk.first().size() > 30,
                 qPrintable(gunluk.first()));
    }

    void passwordHint_data()
    {
        QTest::addColumn<QString>("kayitli");
        QTest::addColumn<bool>("ipucu");
        // Here the column is not empty, because it holds the hash of an empty password. The hint
        // must therefore test the stored value against an empty password and not just look for an
        // empty column.
        QTest::newRow("saved without a password") << sifreOzeti(QString()) << true;
        QTest::newRow("empty, from an earlier database") << "" << true;
        QTest::newRow("hashed password") << sifreOzeti(QStringLiteral("gizli")) << false;
        // An unhashed password also counts as a password, so the hint stays away before the first
        // sign-in has converted it.
        QTest::newRow("plain password") << "eski123" << false;
    }
    void passwordHint()
    {
        QFETCH(QString, kayitli);
        QFETCH(bool, ipucu);
        const QString db = m_folder->newDatabase(QStringLiteral("IPUCU.FDB"));
        execute(db, QStringLiteral("INSERT INTO TBLKULLKAYIT (KULLANICIADI, TURU, SIFRE, SIFRETEKRAR) VALUES "
                                   "('Ali', 'Kullanıcı', '%1', '%1')").arg(kayitli));
        TfrmGiris g;
        baglanVeSec(g, QStringLiteral("IPUCU.FDB"), QStringLiteral("Ali"));
        QCOMPARE(g.lblSifreKontrol->text(), ipucu ? QStringLiteral("Giriş Şifresi Yoktur.") : QString());
    }

    void wrongPassword_data()
    {
        QTest::addColumn<bool>("tekrar");
        QTest::newRow("Yes: try again") << true;
        QTest::newRow("No: the program ends") << false;
    }
    void wrongPassword()
    {
        QFETCH(bool, tekrar);
        const QString db = m_folder->newDatabase(QStringLiteral("SIFRE.FDB"));
        execute(db, QStringLiteral("INSERT INTO TBLKULLKAYIT (KULLANICIADI, TURU, SIFRE, SIFRETEKRAR) VALUES "
                                   "('Ali', 'Kullanıcı', '%1', '%1')").arg(sifreOzeti(QStringLiteral("doğru"))));
        msg::Recorder rec;
        // Must be queued before girisYap(), which asks the question while it runs.
        rec.answers << (tekrar ? msg::Answer::Yes : msg::Answer::No);
        TfrmGiris g;
        baglanVeSec(g, QStringLiteral("SIFRE.FDB"), QStringLiteral("Ali"));
        g.txtSifre->setText(QStringLiteral("yanlış"));
        QVERIFY(!g.girisYap());
        QCOMPARE(rec.messages.size(), 1);
        QCOMPARE(rec.messages.first().text, kYanlisSifre);
        QCOMPARE(rec.messages.first().caption, QStringLiteral("UYARI"));
        QCOMPARE(rec.messages.first().buttons, msg::Buttons::YesNo);
        QVERIFY(!g.girisYapildi());
        // A refused password must leave no trace: no active user, and no settings file, since that
        // is written only on a successful sign-in.
        QVERIFY(AktifKullaniciAdi.isEmpty());
        QVERIFY(!QFile::exists(ayarDosyasi()));
        // Answering No asks the program to end, while Yes keeps the window for another try.
        QCOMPARE(programSonlaniyor(), !tekrar);
        if (tekrar) {
            // The window's own focusWidget() works although the window is never shown. The
            // application-wide one would be null here.
            QCOMPARE(g.focusWidget(), g.txtSifre);
            QCOMPARE(g.txtSifre->selectedText(), QStringLiteral("yanlış")); // retyping replaces it
            // The blanks around the right password are ignored against a hashed value as well.
            g.txtSifre->setText(QStringLiteral(" doğru "));
            QVERIFY(g.girisYap());
            QCOMPARE(AktifKullaniciAdi, QStringLiteral("Ali"));
        }
    }

    void noUserChosen()
    {
        m_folder->newDatabase(QStringLiteral("B.FDB"));
        msg::Recorder rec;
        TfrmGiris g;
        g.txtDataBaseler->setCurrentIndex(0);
        QVERIFY(g.baglan());
        // The connection has filled the user list, but nobody is selected yet. The sign-in must
        // stop with a message and lead the user to that field.
        QVERIFY(!g.girisYap());
        QCOMPARE(rec.lastText(), QStringLiteral("KULLANICI SEÇİMİ, Bir kullanıcı seçiniz."));
        QCOMPARE(g.focusWidget(), g.txtKullaniciAdi);
    }

    void settingsAndStatusBarLocal()
    {
        m_folder->newDatabase(QStringLiteral("A.FDB"));
        msg::Recorder rec;
        // The main form exists before the login, and the successful sign-in shows it and fills its
        // status bar.
        TfrmAnaForm ana(m_folder->path());
        QCOMPARE(ana.sbKullanici->text(), QStringLiteral("Kullanici :"));
        {   // first run: no settings file, so no stored PC type and no database name
            TfrmGiris g;
            QCOMPARE(g.baglantiTuru(), 0);
            QCOMPARE(g.txtServerIP->text(), YerelIPAdresi());
            QVERIFY(g.txtServerIP->isReadOnly());
            baglanVeSec(g, QStringLiteral("A.FDB"));
            QVERIFY(g.girisYap());
            QVERIFY(ana.isVisible());
            // The database name is still missing after the first sign-in, although that sign-in
            // writes it to the settings file. It appears with the second login, which reads the
            // file when it is constructed.
            QCOMPARE(ana.sbVeriTabani->text(), QStringLiteral("Veri Tabanı :"));
        }
        IniFile ini(ayarDosyasi());
        QCOMPARE(ini.readString(QStringLiteral("PcTipi"), QStringLiteral("Tip")), QStringLiteral("ServerPC"));
        QCOMPARE(ini.readString(QStringLiteral("DataBase"), QStringLiteral("DataBase")), QStringLiteral("A.FDB"));
        // A local sign-in stores no server address, so the key must be absent and not merely
        // empty.
        QVERIFY(!ini.hasKey(QStringLiteral("ServerIP"), QStringLiteral("IP")));
        {   // the next login finds the stored type and database
            TfrmGiris g;
            // Constructing the login is enough to load the stored type. Nothing has been connected
            // yet.
            QCOMPARE(AktifPcTipi, QStringLiteral("ServerPC"));
            QCOMPARE(g.txtDataBaseler->currentText(), QStringLiteral("A.FDB"));
            baglanVeSec(g, QStringLiteral("A.FDB"));
            QVERIFY(g.girisYap());
        }
        const int yil = QDate::currentDate().year();
        QCOMPARE(ana.sbKullanici->text(), QStringLiteral("Kullanıcı :Admin"));
        QCOMPARE(ana.sbVeriTabani->text(), QStringLiteral("Veri Tabanı :A.FDB"));
        // %1 stands twice and is replaced twice, so for 2026 the text ends in
        // 01.01.2026-31.12.2026.
        QCOMPARE(ana.sbDonem->text(), QStringLiteral("Dönem :01.01.%1-31.12.%1").arg(yil));
        QVERIFY(rec.messages.isEmpty());
    }

    void terminalPcGoesOnAfterServerRestart()
    {
        m_folder->newDatabase(QStringLiteral("UZAK2.FDB"));
        // The server runs on the same private Firebird folder as the embedded engine and with the
        // password the program itself uses, so the login can sign in to it.
        kvtest::FbServer server(m_folder->firebirdRoot(), Ayarlar::veriTabaniSifresi(m_folder->path()));
        QVERIFY2(server.ok(), qPrintable(server.output()));
        IniFile ini(ayarDosyasi());
        // The settings must be saved before the login is constructed, because that is when it
        // reads the type, address and database.
        ini.writeString(QStringLiteral("PcTipi"), QStringLiteral("Tip"), QStringLiteral("TerminalPC"));
        ini.writeString(QStringLiteral("ServerIP"), QStringLiteral("IP"), QStringLiteral("127.0.0.1/%1").arg(server.port()));
        ini.writeString(QStringLiteral("DataBase"), QStringLiteral("DataBase"), QStringLiteral("UZAK2.FDB"));
        QVERIFY(ini.save());
        msg::Recorder rec;
        TfrmAnaForm ana(m_folder->path());
        {
            TfrmGiris g;
            QVERIFY(g.baglan());
            g.txtKullaniciAdi->setCurrentIndex(0);
            g.kullaniciSec();
            QVERIFY(g.girisYap());
        }
        int n = 0;
        // Writes one row per call under a new code: CR-1, CR-2 and so on. A save that is repeated
        // takes the next number, so the checks count rows and do not look at codes.
        auto belge = [&](fb::Transaction &tr) {
            fb::Query(tr, QStringLiteral("INSERT INTO TBLCARIKAYIT (CARIKOD, UNVANSIRKET, KAYITDURUMU) VALUES ('%1', '%1', 'Aktif')")
                              .arg(QStringLiteral("CR-%1").arg(++n)))
                .exec();
        };
        QCOMPARE(belgeYaz(belge).durum, BelgeSonucu::Yazildi);

        // the server restarts under the running program: lists and saves go on
        server.stop();
        QVERIFY(server.start());
        // There is no new login here. The same data module has to find its way back to the
        // restarted server.
        frmDmDac->QryCariLookup.open();
        QCOMPARE(frmDmDac->QryCariLookup.count(), 1);
        QCOMPARE(belgeYaz(belge).durum, BelgeSonucu::Yazildi);

        // a document that meets the dropped link is written again whole
        fb::Query(frmDmDac->FDTransSORGU, QStringLiteral("SELECT 1 FROM RDB$DATABASE")).open();
        // The query just run used the data module's own transaction, so the server goes away under
        // a link that is in use and the next save is the first to notice.
        server.stop();
        QVERIFY(server.start());
        QCOMPARE(belgeYaz(belge).durum, BelgeSonucu::Yazildi);

        // while it is down a save says the link is gone and why, Firebird's own
        // text goes to the error log; once it is back it works
        server.stop();
        QStringList gunluk;
        msg::setErrorLogger([&](const QString &, const QString &, const QString &hata) { gunluk << hata; });
        KayitIstegi istek;
        istek.korumalar = {Koruma::Z};
        istek.yaz = belge;
        // Goes through kaydet() and not belgeYaz(), because this case checks what the user is told
        // when a save fails.
        QCOMPARE(kaydet(istek), Sonuc::Kaydedilmedi);
        msg::setErrorLogger(nullptr);
        QCOMPARE(rec.notices, QList<msg::Notice>{msg::Notice::Kaydedilmedi});
        QCOMPARE(rec.messages.size(), 1);
        QVERIFY2(rec.lastText().startsWith(QStringLiteral("Sunucuya ulaşılamadı")), qPrintable(rec.lastText()));
        QCOMPARE(gunluk.size(), 1);
        // This is Firebird's own English text. The user sees the translated cause, and the log
        // keeps the original.
        QVERIFY2(gunluk.first().contains(QLatin1String("network")), qPrintable(gunluk.first()));
        QVERIFY(server.start());
        QCOMPARE(belgeYaz(belge).durum, BelgeSonucu::Yazildi);
        // The saves that succeeded are the first one, one after each of the two restarts, and one
        // after the server came back for good, which makes four rows.
        frmDmDac->QryCariLookup.open();
        QCOMPARE(frmDmDac->QryCariLookup.count(), 4); // each row once, the failed one not at all
        // The data module must close its connection while the server is still running. The server
        // object ends with this function.
        TfrmDmDac::destroy();
    }

    void terminalModeAgainstServer()
    {
        // The blanks around the address are removed and Firebird's usual port 3050 is filled in.
        // The file is addressed by the full path of the program's own DATALAR folder.
        QCOMPARE(oturum::terminalBaglanti(QStringLiteral(" 10.0.0.5 "), QStringLiteral("X.FDB")).database,
                 QStringLiteral("10.0.0.5/3050:") + m_folder->path() + QStringLiteral("DATALAR/X.FDB"));
        // This form adds no port. The name is cleaned as for a new database, so "../X.FDB" becomes
        // ".X.FDB" and stays inside DATALAR.
        QCOMPARE(oturum::sunucuBaglanti(QStringLiteral("10.0.0.5"), QStringLiteral("../X.FDB")).database,
                 QStringLiteral("10.0.0.5:") + m_folder->path() + QStringLiteral("DATALAR/.X.FDB"));

        const QString db = m_folder->newDatabase(QStringLiteral("UZAK.FDB"));
        kvtest::FbServer server(m_folder->firebirdRoot(), Ayarlar::veriTabaniSifresi(m_folder->path()));
        QVERIFY2(server.ok(), qPrintable(server.output()));
        IniFile ini(ayarDosyasi());
        ini.writeString(QStringLiteral("PcTipi"), QStringLiteral("Tip"), QStringLiteral("TerminalPC"));
        ini.writeString(QStringLiteral("ServerIP"), QStringLiteral("IP"), QStringLiteral("127.0.0.1/%1").arg(server.port()));
        ini.writeString(QStringLiteral("DataBase"), QStringLiteral("DataBase"), QStringLiteral("UZAK.FDB"));
        // A key the program does not know. It has to survive when the login rewrites the file.
        ini.writeString(QStringLiteral("Baska"), QStringLiteral("Anahtar"), QStringLiteral("kalsın"));
        QVERIFY(ini.save());

        msg::Recorder rec;
        TfrmAnaForm ana(m_folder->path());
        {
            TfrmGiris g;
            QCOMPARE(g.baglantiTuru(), 1);
            QVERIFY(!g.txtServerIP->isReadOnly());
            // isVisibleTo() tells whether the field would appear if the window were shown, so the
            // test need not show it. The typed name replaces the list in terminal mode.
            QVERIFY(g.txtVeriTabaniAdi->isVisibleTo(&g));
            QVERIFY(!g.txtDataBaseler->isVisibleTo(&g));
            QCOMPARE(g.txtVeriTabaniAdi->text(), QStringLiteral("UZAK.FDB"));
            QVERIFY(g.baglan());
            // The file also lies on this machine, so a local connection would work just as well.
            // This check proves that the link really goes through the server.
            QVERIFY(fb::isRemotePath(frmDmDac->FDConnection1.params().database));
            g.txtKullaniciAdi->setCurrentIndex(0);
            g.kullaniciSec();
            QVERIFY(g.girisYap());
        }
        QCOMPARE(AktifVeriTabani, QStringLiteral("UZAK.FDB"));
        QCOMPARE(ana.sbVeriTabani->text(), QStringLiteral("Veri Tabanı :UZAK.FDB"));
        // Closes the program's connection before the test reads the file through one of its own.
        TfrmDmDac::destroy();
        // the server wrote the first rows into the file
        fb::ConnectParams rp;
        rp.database = server.remotePath(db);
        rp.password = Ayarlar::veriTabaniSifresi(m_folder->path());
        fb::Connection c;
        c.open(rp);
        fb::Transaction t(c);
        // RDB$DATABASE always has exactly one row, so the three counts come back as one number.
        // One user, one cash box and one period make 3.
        fb::Query q(t, QStringLiteral("SELECT (SELECT COUNT(*) FROM TBLKULLKAYIT) + (SELECT COUNT(*) FROM TBLKASAKAYIT) "
                                      "+ (SELECT COUNT(*) FROM TBLCKBCSSFDNM) AS N FROM RDB$DATABASE"));
        QCOMPARE(q.open().value("N").toInt(), 3);
        t.commit();
        c.close();

        // This object still holds the values from before the sign-in. Without reloading, the
        // checks would compare the test's own input with itself.
        ini.reload();
        QCOMPARE(ini.readString(QStringLiteral("PcTipi"), QStringLiteral("Tip")), QStringLiteral("TerminalPC"));
        QCOMPARE(ini.readString(QStringLiteral("ServerIP"), QStringLiteral("IP")),
                 QStringLiteral("127.0.0.1/%1").arg(server.port()));
        QCOMPARE(ini.readString(QStringLiteral("DataBase"), QStringLiteral("DataBase")), QStringLiteral("UZAK.FDB"));
        QCOMPARE(ini.readString(QStringLiteral("Baska"), QStringLiteral("Anahtar")), QStringLiteral("kalsın"));
        QVERIFY(rec.messages.isEmpty());
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the generated moc code has to be included
// after it. Without that the test slots would not be found and the program would not link.
KV_TEST_MAIN(TestLogin)
#include "tst_login.moc"
