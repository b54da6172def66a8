// The program's frame: a second running copy, the main window's menu, toolbar
// and tabs, the grid layout reset, the close decision, the database switch,
// the backup on exit, the error log and the interface texts.

#include "SignedIn.h"
#include "TestEnv.h"
#include "TestMain.h"

#include "data/Ayarlar.h"
#include "data/KodDegerleri.h"
#include "data/uDmDac.h"
#include "data/uGlobals.h"
#include "data/uSifre.h"
#include "platform/Edits.h"
#include "platform/Messages.h"
#include "platform/Registrations.h"
#include "platform/WindowRegistry.h"
#include "platform/fb/Fb.h"
#include "shell/InterfaceTexts.h"
#include "shell/Lifetime.h"
#include "shell/NavigationBar.h"
#include "platform/RadioGroup.h"
#include "shell/SingleInstance.h"
#include "shell/uAnaForm.h"
#include "shell/uDataBaglanti.h"
#include "shell/uGiris.h"
#include "shell/uHataLog.h"
#include "shell/uYedekle.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScopeGuard>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <zip.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace kv;

namespace {

// A window standing in for the windows other areas register.
class Pencere : public QWidget
{
public:
    // The preset is copied into the window, so a test can read back what the caller handed over
    // after the factory has returned. With kapanmaz true the window plays one that refuses to
    // close.
    explicit Pencere(const Preset &p, bool kapanmaz = false) : preset(p), m_kapanmaz(kapanmaz) {}
    Preset preset;

protected:
    // A close event arrives already accepted, so doing nothing lets the window close. Ignoring it
    // keeps the window open and makes QWidget::close() return false, which is what the refused
    // database switch is tested with.
    void closeEvent(QCloseEvent *e) override
    {
        if (m_kapanmaz)
            e->ignore();
    }

private:
    bool m_kapanmaz;
};

// The QVERIFY here leaves just this helper when the file can't be opened: the failure is recorded,
// but the calling test runs on. The data reaches the disk when f is destroyed at the end, so the
// caller may read the path right after the call.
void writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// The mask 07777 drops the file type bits and keeps the permissions with the setuid, setgid and
// sticky bits, so a private folder compares as plain 0700. A path that can't be read gives -1,
// which no real mode equals.
int fileMode(const QString &path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

void kaydet(const QString &ad, WindowKind tur, bool kapanmaz = false)
{
    Windows::registerWindow(ad, tur, [kapanmaz, ad](const Preset &p) {
        auto *w = new Pencere(p, kapanmaz);
        w->setObjectName(ad);
        w->setWindowTitle(ad);
        return w;
    });
}

// Sets the database path alone and leaves the other connection parameters at their defaults.
fb::ConnectParams yerel(const QString &path)
{
    fb::ConnectParams p;
    p.database = path;
    return p;
}

// Runs one statement on a connection of its own, apart from the one the program holds in frmDmDac.
// The commit is needed for other connections to see the change. The locals are destroyed in
// reverse order, so the transaction goes before its connection.
void calistir(const QString &db, const QString &sql)
{
    fb::Connection c;
    c.open(yerel(db));
    fb::Transaction t(c);
    fb::Query(t, sql).exec();
    t.commit();
}

// Returns the first column of the first row. Without a row the result is an invalid QVariant,
// which toInt() turns into 0, so a caller can't tell a missing row from a stored 0 by the number
// alone.
QVariant deger(const QString &db, const QString &sql)
{
    fb::Connection c;
    c.open(yerel(db));
    fb::Transaction t(c);
    fb::Query q(t, sql);
    q.open();
    return q.isEmpty() ? QVariant() : q.rows().first().value(0);
}

// Lists the entry names in archive order. A zip that can't be opened gives an empty list, the same
// as an archive without entries, so a test that expects a name fails in both cases.
QStringList zipAdlari(const QString &zipDosyasi)
{
    QStringList out;
    int err = 0;
    zip_t *z = zip_open(QFile::encodeName(zipDosyasi).constData(), ZIP_RDONLY, &err);
    if (!z)
        return out;
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i)
        out << QString::fromUtf8(zip_get_name(z, zip_uint64_t(i), 0));
    zip_close(z);
    return out;
}

// Copies an entry of the zip out to a file.
bool zipCikar(const QString &zipDosyasi, const QString &ad, const QString &hedef)
{
    int err = 0;
    zip_t *z = zip_open(QFile::encodeName(zipDosyasi).constData(), ZIP_RDONLY, &err);
    if (!z)
        return false;
    zip_file_t *f = zip_fopen(z, ad.toUtf8().constData(), 0);
    QFile out(hedef);
    // The order of the two conditions matters: when the entry isn't in the archive, f is null and
    // the target file is not even created.
    bool ok = f && out.open(QIODevice::WriteOnly);
    char buf[65536];
    zip_int64_t got = 0;
    // Copies in blocks of 64 KiB, so a database of any size passes through a fixed buffer. A short
    // write sets ok to false and ends the loop.
    while (ok && (got = zip_fread(f, buf, sizeof buf)) > 0)
        ok = out.write(buf, got) == got;
    // zip_fread gives 0 at the end of the entry and a negative number on an error, and both end
    // the loop. Only 0 counts as a complete copy, so a damaged entry is not taken for a short one.
    ok = ok && got == 0;
    if (f)
        zip_fclose(f);
    zip_close(z);
    return ok;
}

// What the engine's own validation (gfix -v -full) finds wrong; empty when
// nothing. The file must be inside the test root's data folder.
QString dogrulamaHatalari(const QString &db)
{
    QProcess p;
    // Error output is merged into standard output, so a complaint on either channel counts as a
    // finding.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("gfix"), {QStringLiteral("-v"), QStringLiteral("-full"), QStringLiteral("-user"),
                                     QStringLiteral("SYSDBA"), db});
    // The wait also fails when gfix could not be started at all, so a machine without the tool
    // reports a text here instead of passing as a valid database.
    if (!p.waitForFinished(120000))
        return QStringLiteral("gfix did not finish");
    const QString out = QString::fromUtf8(p.readAll()).trimmed();
    // Both signs are required: exit code 0 and no output. Anything else comes back as text with
    // the code added, so output "x" with exit code 0 gives "x (exit 0)" and the comparison with an
    // empty string shows the reason in the test log.
    return p.exitCode() == 0 && out.isEmpty() ? QString() : out + QStringLiteral(" (exit %1)").arg(p.exitCode());
}

} // namespace

// Qt Test runs each private slot as a test, once per row when a slot of the same name ending in
// _data supplies rows, with init() and cleanup() around every run. Much of the state under test is
// global (window registry, modal runner, active user, PC type, the flag that the program is
// ending), so a test that sets such a value has to put it back or rely on sifirla().
class TestShell : public QObject
{
    Q_OBJECT

    void sifirla()
    {
        // The runner goes first: the tests install lambdas that hold references to their own local
        // variables, and those are gone once the test has returned. Dropping it before the windows
        // are closed means nothing that happens while closing can reach them.
        Windows::setModalRunner({});
        Windows::closeAll();
        // Tests compare programSonlaniyor() with false as well as true, so a flag left over from
        // an earlier exit would fail them.
        programSonlanmasiniSifirla();
    }

private slots:
    void init() { sifirla(); }
    void cleanup()
    {
        sifirla();
        // Registrations are dropped after the windows are closed. The menu test depends on this:
        // it expects items to be disabled because their window is not registered, which a
        // registration left by another test would spoil.
        Windows::clearRegistrations();
    }

    // --- single instance -----------------------------------------------------------

    void secondInstance()
    {
        // Works on the real executable, started up to four times as separate processes that share
        // one folder. The first must hold its place, the second must give way to it, the third
        // must take over after a crash, and the fourth must give way to the third.
        const QString exe = kvtest::buildProgramDir() + QStringLiteral("Korvana");
        QVERIFY2(QFile::exists(exe), "build Korvana first");
        QTemporaryDir dir;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KORVANA_TEST_DIR"), dir.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // The lock and the socket are looked for in this temporary folder, so a copy the developer
        // has running outside the test neither disturbs it nor is disturbed.
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.path());
        auto baslat = [&](QProcess &p) {
            p.setProcessEnvironment(env);
            p.start(exe, {});
            // A started process is not yet a ready one. This result says merely that the
            // executable was launched, which is why the callers wait for a further sign before
            // they go on.
            return p.waitForStarted(10000);
        };
        const QString soket = dir.path() + QStringLiteral("/Tezvan");
        const QString mesaj = QStringLiteral("Program zaten çalışıyor!");

        QProcess ilk;
        QVERIFY(baslat(ilk));
        // The socket file shows that the first copy can be reached. Starting the second before
        // that would leave it open which of the two becomes the first.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(soket), 20000);
        QByteArray ilkCikti;

        QProcess ikinci;
        QVERIFY(baslat(ikinci));
        QVERIFY(ikinci.waitForFinished(20000));
        QCOMPARE(ikinci.exitStatus(), QProcess::NormalExit);
        // Giving way is a normal end: the second copy leaves by itself with code 0 after showing
        // its message exactly once.
        QCOMPARE(ikinci.exitCode(), 0);
        const QString cikti = QString::fromUtf8(ikinci.readAllStandardOutput());
        QCOMPARE(cikti.count(mesaj), 1);
        QVERIFY(cikti.contains(QStringLiteral("MESAJ Korvana: ")));
        // Each read empties the pipe, and the text may arrive in pieces, so the output is
        // collected in ilkCikti until the marker is complete. The marker shows that the second
        // copy's request reached the first one, which then keeps running.
        QTRY_VERIFY_WITH_TIMEOUT((ilkCikti += ilk.readAllStandardOutput()).contains("ONE GETIR"), 10000);
        QCOMPARE(ilk.state(), QProcess::Running);

        // A copy that crashed leaves its lock and socket behind; they do not block.
        ilk.kill();
        // kill() ends the process without letting it clean up, which is how a crash is imitated.
        // The next check makes sure that the lock really was left behind, as otherwise the third
        // start would prove nothing.
        QVERIFY(ilk.waitForFinished(10000));
        QVERIFY(QFile::exists(dir.path() + QStringLiteral("/Tezvan.lock")));
        QProcess ucuncu;
        QVERIFY(baslat(ucuncu));
        // Waiting for the socket file would not help here, because the one left by the killed copy
        // may already be there. A fixed pause is used, and then the third copy has to be still
        // running.
        QTest::qWait(1500);
        QCOMPARE(ucuncu.state(), QProcess::Running);
        // The fourth copy proves that the third has fully taken over: it is refused just as the
        // second was, and its request shows up in the third copy's output.
        QProcess dorduncu;
        QVERIFY(baslat(dorduncu));
        QVERIFY(dorduncu.waitForFinished(20000));
        QCOMPARE(dorduncu.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(dorduncu.readAllStandardOutput()).count(mesaj), 1);
        QByteArray ucuncuCikti;
        QTRY_VERIFY_WITH_TIMEOUT((ucuncuCikti += ucuncu.readAllStandardOutput()).contains("ONE GETIR"), 10000);
        // The output collected from its start holds no refusal, so the leftovers did not make the
        // third copy take itself for a second one.
        QVERIFY(!ucuncuCikti.contains("zaten"));
        ucuncu.kill();
        ucuncu.waitForFinished(10000);
    }

    void singleInstanceNeverInASharedFolder()
    {
        // The runtime folder is unusable and the shared temporary folder holds
        // what another user left there: the lock goes to a folder of this
        // user's own, never beside theirs.
        QTemporaryDir shared, home;
        // The value is hexadecimal, not octal: Qt keeps one hex digit each for owner, user, group
        // and other. 0x7777 gives read, write and execute to all of them, which is mode 0777 on
        // disk.
        QVERIFY(QFile::setPermissions(shared.path(), QFileDevice::Permissions(0x7777)));
        const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR"), oldTmp = qgetenv("TMPDIR"),
                         oldHome = qgetenv("HOME"), oldCache = qgetenv("XDG_CACHE_HOME");
        // A failed check returns from the test at once, so the environment is restored by a guard
        // and not by lines at the end. For XDG_CACHE_HOME a null value means it was not set, and
        // it is removed again, since qputenv would leave an empty variable behind.
        const auto restore = qScopeGuard([&] {
            qputenv("XDG_RUNTIME_DIR", oldRuntime);
            qputenv("TMPDIR", oldTmp);
            qputenv("HOME", oldHome);
            if (oldCache.isNull())
                qunsetenv("XDG_CACHE_HOME");
            else
                qputenv("XDG_CACHE_HOME", oldCache);
        });
        // A plain file stands where a folder is expected, so nothing can be created below this
        // runtime path, whatever the permissions are.
        const QString notADir = shared.path() + QStringLiteral("/runtime");
        writeFile(notADir, "x");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(notADir));
        qputenv("TMPDIR", QFile::encodeName(shared.path()));
        qputenv("HOME", QFile::encodeName(home.path()));
        // With this variable unset, the cache folder follows HOME, which points to the temporary
        // home. That makes the expected path below, .cache/Korvana in that home, predictable.
        qunsetenv("XDG_CACHE_HOME");
        // Qt's own fallback, /tmp/runtime-<user>, taken by someone else first
        writeFile(QDir::tempPath() + QStringLiteral("/runtime-") + qEnvironmentVariable("USER", QStringLiteral("root")),
                  "x");
        // The name made from USER may differ from the account that runs the test, so the fallback
        // is blocked under a few more names too.
        for (const char *user : {"root", "nobody", "user"})
            writeFile(shared.path() + QStringLiteral("/runtime-") + QLatin1String(user), "x");
        // A lock of another owner under the very name that is asked for below. Choosing the shared
        // folder would run into it, and the check of the lock's folder would show it.
        writeFile(shared.path() + QStringLiteral("/Tezvan.lock"), "999999\nKorvana\nother\n");

        // a folder of the user's own that was left open to others is closed again
        const QString own = home.path() + QStringLiteral("/.cache/Korvana");
        QVERIFY(QDir().mkpath(own));
        // The folder exists beforehand and is open to everyone, so the later check for 0700 covers
        // narrowing an existing folder and not just creating a new one.
        QVERIFY(QFile::setPermissions(own, QFileDevice::Permissions(0x7777)));
        {
            // The braces end the life of this instance before the folder changes its owner and the
            // same name is asked for again.
            SingleInstance si(QStringLiteral("Tezvan"));
            QCOMPARE(QFileInfo(si.kilitDosyasi()).absolutePath(), own);
            QCOMPARE(fileMode(own), 0700);
            QVERIFY(si.ilkKopya());
        }
        // a folder of that name that belongs to another user is not used
        if (::geteuid() == 0) {
            // Giving a folder to another user needs root, so this part runs only with effective
            // user id 0 and is passed over silently otherwise.
            QVERIFY(::chown(QFile::encodeName(own).constData(), 65534, 65534) == 0);
            // An empty string is the answer for "no usable folder". From it follows the rest: no
            // path for a lock file, and the copy counts as the first.
            QCOMPARE(SingleInstance::kullaniciKlasoru(), QString());
            SingleInstance si(QStringLiteral("Tezvan"));
            QVERIFY(si.kilitDosyasi().isEmpty());
            QVERIFY(si.ilkKopya()); // nothing another user holds can keep it from starting
        }
    }

    // --- main window -----------------------------------------------------------------

    void menuItemsFollowRegistrations()
    {
        QTemporaryDir dir;
        kaydet(QStringLiteral("TfrmCariListe"), WindowKind::Tab);
        TfrmAnaForm ana(dir.path());
        ana.show();
        QCOMPARE(ana.windowTitle(), QStringLiteral("Velmor [Korvana]"));
        // Two entries, one from the menu and one from the toolbar, lead to TfrmCariListe, and
        // registering that window enables both. The two checked next belong to windows not
        // registered yet and stay disabled.
        QVERIFY(ana.eylem(QStringLiteral("niCariKayitListesi"))->isEnabled());
        QVERIFY(ana.eylem(QStringLiteral("bbCariListe"))->isEnabled());
        QVERIFY(!ana.eylem(QStringLiteral("niCariEkstre"))->isEnabled());
        QVERIFY(!ana.eylem(QStringLiteral("bbBorc"))->isEnabled());
        QVERIFY(ana.eylem(QStringLiteral("niGridAyarlariniSil"))->isEnabled()); // the shell's own
        QVERIFY(ana.eylem(QStringLiteral("bbDbDegistir"))->isEnabled());
        // This window is registered after the main window was built. eylemleriGuncelle() goes over
        // the actions again and enables the entry.
        kaydet(QStringLiteral("TfrmCariHarList"), WindowKind::Tab);
        ana.eylemleriGuncelle();
        QVERIFY(ana.eylem(QStringLiteral("niCariEkstre"))->isEnabled());

        // every group and item of the table is on the bar, in its order
        int toplam = 0;
        // The bar is compared with the table anaMenu() itself: same number of groups, same titles
        // at the same index, same number of items in each. An entry added to the table but missing
        // on the bar is found here.
        QCOMPARE(ana.navAnaMenu->groupCount(), int(anaMenu().size()));
        for (int g = 0; g < anaMenu().size(); ++g) {
            QCOMPARE(ana.navAnaMenu->groupButton(g)->text(), anaMenu()[g].metin);
            QCOMPARE(ana.navAnaMenu->itemButtons(g).size(), anaMenu()[g].ogeler.size());
            toplam += ana.navAnaMenu->itemButtons(g).size();
        }
        // The sum over all groups is a fixed number on purpose. The loop compares bar and table
        // with each other, so an item lost from the table would go unnoticed without it. Adding or
        // removing a menu item means changing this number.
        QCOMPARE(toplam, 29);
        QVERIFY(ana.navAnaMenu->isCollapsed());
        ana.navAnaMenu->groupButton(0)->click(); // opens the bar and the group
        QVERIFY(!ana.navAnaMenu->isCollapsed());
        QCOMPARE(ana.navAnaMenu->expandedGroup(), 0);
        ana.navAnaMenu->groupButton(3)->click();
        QCOMPARE(ana.navAnaMenu->expandedGroup(), 3); // one group at a time
        QVERIFY(!ana.navAnaMenu->itemButtons(0).first()->isVisible());
    }

    void listWindowsOpenOnceAsTabs()
    {
        QTemporaryDir dir;
        kaydet(QStringLiteral("TfrmCariListe"), WindowKind::Tab);
        kaydet(QStringLiteral("TfrmCariHarList"), WindowKind::Tab);
        TfrmAnaForm ana(dir.path());
        ana.show();
        // Key presses are sent to the window next, and its shortcuts need a window that is really
        // on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(&ana));
        QTabWidget *tabs = ana.dxTabbedMDIManager1;
        QVERIFY(!tabs->isVisible());
        ana.eylem(QStringLiteral("niCariEkstre"))->trigger();
        // The menu entry has already opened TfrmCariHarList, so the key must find the open window.
        // The count stays at 1 and no second tab appears.
        QTest::keyClick(&ana, Qt::Key_F12); // the toolbar's key for the same window
        QCOMPARE(tabs->count(), 1);
        QVERIFY(tabs->isVisible());
        QTest::keyClick(&ana, Qt::Key_F10);
        QCOMPARE(tabs->count(), 2);
        QCOMPARE(tabs->currentWidget()->objectName(), QStringLiteral("TfrmCariListe"));
        // Asking again for a window whose tab is in the background brings that tab to the front.
        // The count stays 2, and the current tab changes from TfrmCariListe back to
        // TfrmCariHarList.
        ana.eylem(QStringLiteral("niCariEkstre"))->trigger();
        QCOMPARE(tabs->count(), 2);
        QCOMPARE(tabs->currentWidget()->objectName(), QStringLiteral("TfrmCariHarList"));
        QCOMPARE(tabs->tabText(tabs->currentIndex()), QStringLiteral("TfrmCariHarList"));

        // a middle click closes the tab under the mouse
        QTabBar *bar = tabs->tabBar();
        // TfrmCariListe was opened second and so has index 1, while index 0 is active. Clicking at
        // 1 tells apart closing the tab under the mouse from closing the current one.
        QTest::mouseClick(bar, Qt::MiddleButton, {}, bar->tabRect(1).center()); // not the active one
        // The closed window may go away only when the event loop runs again, so the count is
        // polled rather than read once.
        QTRY_COMPARE(tabs->count(), 1);
        QCOMPARE(tabs->widget(0)->objectName(), QStringLiteral("TfrmCariHarList"));
        QVERIFY(!Windows::instance(QStringLiteral("TfrmCariListe")));
        // and the close button of the active tab
        auto *kapat = qobject_cast<QAbstractButton *>(bar->tabButton(0, QTabBar::RightSide));
        // Which side of a tab carries the close button depends on the widget style, so the left
        // side is tried when the right has none.
        if (!kapat)
            kapat = qobject_cast<QAbstractButton *>(bar->tabButton(0, QTabBar::LeftSide));
        QVERIFY(kapat);
        kapat->click();
        QTRY_COMPARE(tabs->count(), 0);
        QVERIFY(!tabs->isVisible());
    }

    // Each row names a toolbar button, the entry window it opens, the size that window gets and
    // the one box preset with a default cash or bank id. An empty kutu means that neither box may
    // be preset; those two windows are also 50 pixels lower.
    void toolbarEntryFormsArePreset_data()
    {
        QTest::addColumn<QString>("dugme");
        QTest::addColumn<QString>("pencere");
        QTest::addColumn<QSize>("boyut");
        QTest::addColumn<QString>("kutu");
        QTest::newRow("Borç") << "bbBorc" << "TfrmCariBorc" << QSize(560, 400) << "";
        QTest::newRow("Alacak") << "bbAlacak" << "TfrmCariAlacak" << QSize(560, 400) << "";
        QTest::newRow("Tahsilat") << "bbTahsilat" << "TfrmKasaTahsilat" << QSize(560, 450) << "txtKasaBilgisi";
        QTest::newRow("Ödeme") << "bbOdeme" << "TfrmKasaOdeme" << QSize(560, 450) << "txtKasaBilgisi";
        QTest::newRow("Gelen Eft") << "bbGelenEft" << "TfrmBnkGelenHavale" << QSize(560, 450) << "txtHesapBilgisi";
        QTest::newRow("Giden Eft") << "bbGidenEft" << "TfrmBnkGidenHavale" << QSize(560, 450) << "txtHesapBilgisi";
    }
    void toolbarEntryFormsArePreset()
    {
        QFETCH(QString, dugme);
        QFETCH(QString, pencere);
        QFETCH(QSize, boyut);
        QFETCH(QString, kutu);
        QTemporaryDir dir;
        kaydet(QStringLiteral("TfrmCariListe"), WindowKind::Tab);
        kaydet(pencere, WindowKind::Entry);
        // Two different values other than 0, so that mixing up cash and bank account, or
        // presetting nothing, can't pass as correct.
        VarsayilanKasaID = 7;
        VarsayilanHesapID = 9;
        TfrmAnaForm ana(dir.path());
        ana.eylem(dugme)->trigger();
        QVERIFY(Windows::instance(QStringLiteral("TfrmCariListe"))); // the client list comes first
        auto *ilk = dynamic_cast<Pencere *>(Windows::instance(pencere));
        QVERIFY(ilk);
        QCOMPARE(ilk->size(), boyut);
        QCOMPARE(ilk->preset.mode, Preset::New);
        QCOMPARE(ilk->preset.value(QStringLiteral("txtUnvanSirket")).toLongLong(), 0); // the list is empty
        QCOMPARE(ilk->preset.value(QStringLiteral("txtTarih")).toDate(), QDate::currentDate());
        // The time is checked for presence alone, since its value moves on between opening the
        // form and reading it. The date has just been compared by value.
        QVERIFY(ilk->preset.values.contains(QStringLiteral("txtSaat")));
        QCOMPARE(ilk->preset.value(QStringLiteral("txtParaAdi")).toString(), QStringLiteral("TL"));
        // Checked in both directions: the box named by the row must be there and the other must
        // not. For bbBorc, where kutu is empty, both comparisons expect false.
        QCOMPARE(ilk->preset.values.contains(QStringLiteral("txtKasaBilgisi")), kutu == QLatin1String("txtKasaBilgisi"));
        QCOMPARE(ilk->preset.values.contains(QStringLiteral("txtHesapBilgisi")), kutu == QLatin1String("txtHesapBilgisi"));
        if (!kutu.isEmpty())
            QCOMPARE(ilk->preset.value(kutu).toLongLong(), kutu == QLatin1String("txtKasaBilgisi") ? 7 : 9);
        ana.eylem(dugme)->trigger(); // a new form at every request; the instance is the latest
        // The first form is still open, so its address can't have been reused, and a different
        // pointer really means a new form. The total is 3: the client list and two entry forms.
        QVERIFY(Windows::instance(pencere) != ilk);
        QCOMPARE(Windows::openWindows().size(), 3);
        // The defaults are global and would carry over into other tests.
        VarsayilanKasaID = VarsayilanHesapID = 0;
    }

    void lockDatesForAdministratorsOnly_data()
    {
        QTest::addColumn<QString>("tur");
        QTest::addColumn<bool>("acilir");
        QTest::newRow("Yönetici") << kullaniciTuru::yonetici() << true;
        QTest::newRow("Kullanıcı") << kullaniciTuru::kullanici() << false;
        QTest::newRow("Misafir") << kullaniciTuru::misafir() << false;
    }
    void lockDatesForAdministratorsOnly()
    {
        QFETCH(QString, tur);
        QFETCH(bool, acilir);
        QTemporaryDir dir;
        kaydet(QStringLiteral("TfrmKesinlestirme"), WindowKind::Modal);
        int acilan = 0;
        // The runner takes the place of showing a modal window, which would otherwise wait for a
        // user. Here it counts how often the lock date window got that far.
        Windows::setModalRunner([&](QWidget *w) {
            if (w->objectName() == QLatin1String("TfrmKesinlestirme"))
                ++acilan;
        });
        AktifKullaniciTuru = tur;
        msg::Recorder rec;
        TfrmAnaForm ana(dir.path());
        ana.show();
        QVERIFY(ana.eylem(QStringLiteral("niKesinlestirme"))->isVisible()); // the refusal is the message
        ana.pencereAc(QStringLiteral("TfrmKesinlestirme"));
        QCOMPARE(acilan, acilir ? 1 : 0);
        // Without a message lastText() is empty, so the administrator's row checks that the window
        // opens silently, and the other rows that exactly this refusal was shown.
        QCOMPARE(rec.lastText(), acilir ? QString() : QStringLiteral("Bu işlem için Kullanıcı Türü YÖNETİCİ Olmalıdır."));
        AktifKullaniciTuru.clear();
    }

    // The three rows cover the three ways out: the user says No, Yes with nothing to delete, and
    // Yes with files. The first row expects no result message, because nothing was attempted.
    void gridLayoutReset_data()
    {
        QTest::addColumn<int>("dosya");
        QTest::addColumn<bool>("evet");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("answered No") << 3 << false << "";
        QTest::newRow("empty folder") << 0 << true << "Silinecek .ini dosyası bulunamadı.";
        QTest::newRow("three files") << 3 << true << "3 adet grid ayar dosyası silindi.";
    }
    void gridLayoutReset()
    {
        QFETCH(int, dosya);
        QFETCH(bool, evet);
        QFETCH(QString, mesaj);
        QTemporaryDir dir;
        TfrmAnaForm ana(dir.path());
        for (int i = 0; i < dosya; ++i) {
            QFile f(GridAyarYolu + QStringLiteral("frmListe%1.ini").arg(i));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        // A file with another extension in the same folder. It has to survive every row, which
        // limits the deletion to *.ini.
        QFile diger(GridAyarYolu + QStringLiteral("notlar.txt"));
        QVERIFY(diger.open(QIODevice::WriteOnly));
        diger.close();
        msg::Recorder rec;
        // The recorder answers the question with this value in place of a user, so it has to be
        // set before the reset is called.
        rec.answers << (evet ? msg::Answer::Yes : msg::Answer::No);
        ana.gridAyarlariniSil();
        QCOMPARE(rec.messages.first().text, QStringLiteral("Grid ayarlarınız varsayılan ayarlarına döndürülsün mü?"));
        QCOMPARE(rec.messages.first().caption, QStringLiteral("Onay"));
        // With Yes there are two messages, the question and the result; with No the question stays
        // alone.
        QCOMPARE(rec.messages.size(), evet ? 2 : 1);
        if (evet)
            QCOMPARE(rec.lastText(), mesaj);
        QCOMPARE(QDir(GridAyarYolu).entryList({QStringLiteral("*.ini")}, QDir::Files).size(), evet ? 0 : dosya);
        QVERIFY(QFile::exists(GridAyarYolu + QStringLiteral("notlar.txt")));
    }

    void statusBarAndSmallWindows()
    {
        QTemporaryDir dir;
        registerShellWindows();
        TfrmAnaForm ana(dir.path());
        // Nobody is signed in yet, so the labels end after the colon. The database switch test
        // sees the same labels with a value behind it.
        QCOMPARE(ana.sbKullanici->text(), QStringLiteral("Kullanici :"));
        QCOMPARE(ana.sbVeriTabani->text(), QStringLiteral("Veri Tabanı :"));
        QCOMPARE(ana.sbDonem->text(), QStringLiteral("Dönem :"));
        QCOMPARE(ana.sbKullanici->width(), 300);
        // The temporary path has no slash at its end, so one is added before it is passed on as
        // the program folder. The address shows up in the status bar after oturumuGoster().
        QVERIFY(Ayarlar::setWebAdresi(dir.path() + QLatin1Char('/'), QStringLiteral("https://www.velmor.example")));
        ana.oturumuGoster();
        QCOMPARE(ana.sbWeb->text(), QStringLiteral("https://www.velmor.example"));

        QString ip, baslik;
        // Title and label text are copied out while the window exists, since it may be gone once
        // the action returns. A window without lblIPNumara leaves ip as it was.
        Windows::setModalRunner([&](QWidget *w) {
            baslik = w->windowTitle();
            if (auto *l = w->findChild<QLabel *>(QStringLiteral("lblIPNumara")))
                ip = l->text();
        });
        ana.eylem(QStringLiteral("niIpNoGoster"))->trigger();
        QCOMPARE(baslik, QStringLiteral("Bilgisayarın IP Numarısı"));
        QCOMPARE(ip, YerelIPAdresi());
        QVERIFY(!ip.startsWith(QLatin1String("127.")));
        ana.eylem(QStringLiteral("niProgramHakkinda"))->trigger();
        QCOMPARE(baslik, QStringLiteral("PROGRAM HAKKINDA"));
        ana.eylem(QStringLiteral("niUyariBilgisi"))->trigger();
        QCOMPARE(baslik, QStringLiteral("DİKKAT !!! Uyarı Bilgisi"));
    }

    // --- closing ---------------------------------------------------------------------

    void closeDecision_data()
    {
        // The enum value travels as int, so the table needs no registration of the enum type with
        // Qt's meta-type system.
        QTest::addColumn<QString>("tip");
        QTest::addColumn<int>("karar");
        QTest::newRow("none stored") << "" << int(TfrmAnaForm::Kapanis::Yedekle);
        // The blanks around the word show that the stored text is trimmed before it is compared.
        // An empty text, in the row above, is treated like the server as well.
        QTest::newRow("ServerPC") << " ServerPC " << int(TfrmAnaForm::Kapanis::Yedekle);
        QTest::newRow("TerminalPC") << "TerminalPC" << int(TfrmAnaForm::Kapanis::Bitir);
        // Upper and lower case count: "serverpc" matches neither known type and falls to the third
        // decision, closing without a backup.
        QTest::newRow("other case") << "serverpc" << int(TfrmAnaForm::Kapanis::Kapat);
    }
    void closeDecision()
    {
        QFETCH(QString, tip);
        QFETCH(int, karar);
        QCOMPARE(int(TfrmAnaForm::kapanisKarari(tip)), karar);
    }

    void closeRunsBackupWindowOnServer_data()
    {
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("dugme"); // what the backup window is answered with
        QTest::addColumn<bool>("yedekPenceresi");
        QTest::addColumn<bool>("kapanir");
        QTest::newRow("server, back to the program") << "ServerPC" << "btnDon" << true << false;
        QTest::newRow("server, close box") << "ServerPC" << "" << true << false;
        QTest::newRow("server, exit without backup") << "ServerPC" << "btnKapat" << true << true;
        QTest::newRow("first run, exit") << "" << "btnKapat" << true << true;
        QTest::newRow("terminal") << "TerminalPC" << "" << false << true;
        QTest::newRow("any other text") << "Başka" << "" << false << true;
    }
    void closeRunsBackupWindowOnServer()
    {
        QFETCH(QString, tip);
        QFETCH(QString, dugme);
        QFETCH(bool, yedekPenceresi);
        QFETCH(bool, kapanir);
        QTemporaryDir dir;
        bool goruldu = false;
        // Plays the user in front of the backup window. Returning without a click stands for the
        // close box, and that has to mean "back to the program" just as btnDon does. A failed
        // check in here leaves the lambda only, so goruldu is compared again outside.
        Windows::setModalRunner([&](QWidget *w) {
            auto *y = qobject_cast<TfrmYedekle *>(w);
            QVERIFY(y);
            goruldu = true;
            QCOMPARE(y->size(), QSize(600, 500));
            if (!dugme.isEmpty())
                y->findChild<QPushButton *>(dugme)->click();
        });
        AktifPcTipi = tip;
        TfrmAnaForm ana(dir.path());
        ana.show();
        // close() returns false when the window refuses. The return value, the flag that the
        // program is ending and the visibility must agree; otherwise the window could vanish with
        // the program still running, or the other way round.
        QCOMPARE(ana.close(), kapanir);
        QCOMPARE(goruldu, yedekPenceresi);
        QCOMPARE(programSonlaniyor(), kapanir);
        QCOMPARE(ana.isVisible(), !kapanir);
        AktifPcTipi.clear();
    }

    // --- database switch ---------------------------------------------------------------

    void databaseSwitch_data()
    {
        QTest::addColumn<QString>("bTuru");   // the type of "Admin" in the other database, empty: not seeded
        QTest::addColumn<QString>("sifre");
        QTest::addColumn<QString>("secim");
        QTest::addColumn<QString>("mesaj");
        // "Admin" has the password pw2 in database B. The other rows change one thing each: the
        // password typed, the user's type, the presence of the user, or the choice of a database.
        QTest::newRow("signed in there") << kullaniciTuru::yonetici() << "pw2" << "B.FDB" << "";
        QTest::newRow("wrong password") << kullaniciTuru::yonetici() << "pw1" << "B.FDB"
                                        << "Kullanıcı Adı veya Şifresi hatalı!";
        QTest::newRow("other type") << kullaniciTuru::kullanici() << "pw2" << "B.FDB"
                                    << "Kullanılan KULLANICI ADI ve TÜRÜ Uyuşmamaktadır.";
        QTest::newRow("not seeded") << "" << "" << "B.FDB" << "Kullanılan KULLANICI ADI ve TÜRÜ Uyuşmamaktadır.";
        // An empty name isn't found in the list, findText() gives -1, and the box is left without
        // a selection.
        QTest::newRow("nothing chosen") << kullaniciTuru::yonetici() << "pw2" << ""
                                        << "VERİ TABANINA LOKAL BAĞLANTI KURULAMADI...";
    }
    void databaseSwitch()
    {
        QFETCH(QString, bTuru);
        QFETCH(QString, sifre);
        QFETCH(QString, secim);
        QFETCH(QString, mesaj);
        kvtest::SignedIn a(QStringLiteral("A.FDB"));
        const QString b = a.folder().newDatabase(QStringLiteral("B.FDB"));
        if (!bTuru.isEmpty()) {
            calistir(b, QStringLiteral("INSERT INTO TBLCKBCSSFDNM (BASLAMA, BITIS, ACIKLAMA, DURUM) "
                                       "VALUES ('2028-01-01', '2028-12-31', '1.Dönem', 'Aktif')"));
            // Another user is entered ahead of "Admin", so that the later check of
            // AktifKullaniciID against the id read from B is not met merely because B has a single
            // user.
            calistir(b, QStringLiteral("INSERT INTO TBLKULLKAYIT (KULLANICIADI, TURU) VALUES ('Zeynep', 'Kullanıcı')"));
            // The table holds the result of sifreOzeti(), not the password itself; %2 is used
            // twice, so both password columns get the same value. The test later types the plain
            // pw2.
            calistir(b, QStringLiteral("INSERT INTO TBLKULLKAYIT (KULLANICIADI, TURU, SIFRE, SIFRETEKRAR) "
                                       "VALUES ('Admin', '%1', '%2', '%2')")
                            .arg(bTuru, sifreOzeti(QStringLiteral("pw2"))));
        }
        // Read from B directly, to be compared with the id the program ends up with. In the row
        // without a seeded user the value is not used.
        const int bId = deger(b, QStringLiteral("SELECT ID FROM TBLKULLKAYIT WHERE KULLANICIADI = 'Admin'")).toInt();
        kaydet(QStringLiteral("TfrmCariBorc"), WindowKind::Entry);
        const int eskiDonem = AktifDonemID;
        TfrmAnaForm ana(a.folder().path());
        ana.oturumuGoster();
        // A QPointer turns null when the window is deleted, which is how the test sees that the
        // program has closed it.
        QPointer<QWidget> fis = Windows::open(QStringLiteral("TfrmCariBorc"));
        QVERIFY(fis);

        msg::Recorder rec;
        ana.dbDegistir();
        QPointer<TfrmDataBaglanti> w = ana.frmDataBaglanti;
        QVERIFY(w);
        // Asking again while the window is open gives back the same one, so two switches can't run
        // side by side.
        ana.dbDegistir(); // one copy at most
        QCOMPARE(ana.frmDataBaglanti.data(), w.data());
        w->txtAnaFormDataBaseler->setCurrentIndex(w->txtAnaFormDataBaseler->findText(secim));
        w->txtAnaFormSifre->setText(sifre);
        const bool ok = w->pcdeBaglan();
        QCOMPARE(ok, mesaj.isEmpty());
        QCOMPARE(rec.lastText(), mesaj);
        // This holds for every row, also for those that fail: the open forms are gone even when
        // the program stays on its old database.
        QTRY_VERIFY(!fis); // the open entry form was closed before the switch
        // Whatever the outcome, the program must not be left without a connection.
        QVERIFY(frmDmDac->bagli());
        if (ok) {
            QTRY_VERIFY(!w);
            QVERIFY(frmDmDac->FDConnection1.params().database.endsWith(QLatin1String("/DATALAR/B.FDB")));
            QCOMPARE(AktifVeriTabani, QStringLiteral("B.FDB"));
            QCOMPARE(AktifKullaniciID, bId);
            QCOMPARE(DonemBaslama, QDate(2028, 1, 1));
            // The number of days is the distance between the two dates and does not count both
            // ends. 2028 is a leap year with 366 days, and from 1 January to 31 December it is
            // 365.
            QCOMPARE(DonemGunSayisi, 365);
            // B was given no default cash, so the id must drop to 0. Keeping the one from A would
            // point to a record of another database.
            QCOMPARE(VarsayilanKasaID, qint64(0));
            QCOMPARE(ana.sbVeriTabani->text(), QStringLiteral("Veri Tabanı :B.FDB"));
            QCOMPARE(ana.sbDonem->text(), QStringLiteral("Dönem :01.01.2028-31.12.2028"));
        } else {
            // back on the database it came from, with the context it had
            QVERIFY(w); // the window stays for another try
            QCOMPARE(frmDmDac->FDConnection1.params().database, a.databasePath());
            QCOMPARE(AktifVeriTabani, QStringLiteral("A.FDB"));
            QCOMPARE(AktifDonemID, eskiDonem);
            QCOMPARE(VarsayilanKasaID, a.kasaId());
            QCOMPARE(frmDmDac->QryTasvel.count(), 1);
            QCOMPARE(ana.sbVeriTabani->text(), QStringLiteral("Veri Tabanı :A.FDB"));
        }
        // After a successful switch the pointer is already null, and deleting null does nothing.
        // After a failed one the window is still there and has to go before the main window and
        // the database folder do.
        delete w.data();
    }

    void companyChangeClosesWindowsAndLogsInAgain_data()
    {
        QTest::addColumn<bool>("cikis");
        QTest::newRow("signed in again") << false;
        QTest::newRow("Çıkış ends the program") << true;
    }
    void companyChangeClosesWindowsAndLogsInAgain()
    {
        QFETCH(bool, cikis);
        kvtest::SignedIn a(QStringLiteral("A.FDB"));
        kaydet(QStringLiteral("TfrmCariBorc"), WindowKind::Entry);
        TfrmAnaForm ana(a.folder().path());
        ana.show();
        QPointer<QWidget> fis = Windows::open(QStringLiteral("TfrmCariBorc"));
        bool gizliydi = false;
        // Goes through the login window as a user would, in the order it needs: choose the
        // database, connect, choose the user, sign in. Each step works on what the one before it
        // has set up.
        Windows::setModalRunner([&](QWidget *w) {
            auto *g = qobject_cast<TfrmGiris *>(w);
            QVERIFY(g);
            QVERIFY(!fis); // closed before the login shows
            // The value starts as false, so the check after the call proves two things: that the
            // login was shown at all, and that the main window was hidden behind it.
            gizliydi = !ana.isVisible();
            if (cikis) {
                g->btnCikis->click();
                return;
            }
            g->txtDataBaseler->setCurrentIndex(g->txtDataBaseler->findText(QStringLiteral("A.FDB")));
            QVERIFY(g->baglan());
            g->txtKullaniciAdi->setCurrentIndex(g->txtKullaniciAdi->findText(QStringLiteral("Admin")));
            g->kullaniciSec();
            QVERIFY(g->girisYap());
        });
        msg::Recorder rec;
        ana.firmaDegistir();
        QVERIFY(gizliydi);
        // Leaving with Çıkış keeps the main window hidden and marks the program as ending; signing
        // in shows it again. No message appears on either way.
        QCOMPARE(ana.isVisible(), !cikis);
        QCOMPARE(programSonlaniyor(), cikis);
        QVERIFY(rec.messages.isEmpty());
    }

    void databaseSwitchRefusedWhileAWindowStaysOpen()
    {
        kvtest::SignedIn a(QStringLiteral("A.FDB"));
        a.folder().newDatabase(QStringLiteral("B.FDB"));
        // The last argument makes this window ignore the request to close.
        kaydet(QStringLiteral("TfrmInatci"), WindowKind::Entry, true);
        QPointer<QWidget> fis = Windows::open(QStringLiteral("TfrmInatci"));
        msg::Recorder rec;
        TfrmDataBaglanti w;
        w.txtAnaFormDataBaseler->setCurrentIndex(w.txtAnaFormDataBaseler->findText(QStringLiteral("B.FDB")));
        QVERIFY(!w.pcdeBaglan());
        QCOMPARE(rec.lastText(), QStringLiteral("Açık pencereler kapatılamadığı için veri tabanı değiştirilemedi."));
        QVERIFY(fis);
        // The refusal comes before the connection is touched: the program is still on A, and the
        // stubborn window is still open.
        QCOMPARE(frmDmDac->FDConnection1.params().database, a.databasePath());
        // The window refuses to close, so closing all windows in the cleanup would not get rid of
        // it. Deleting it directly doesn't ask.
        delete fis.data();
    }

    void databaseSwitchGroupsAndServerFields_data()
    {
        QTest::addColumn<QString>("tip");
        QTest::addColumn<bool>("yerel");
        QTest::addColumn<bool>("sunucu");
        QTest::newRow("server PC") << "ServerPC" << true << false;
        QTest::newRow("terminal PC") << "TerminalPC" << false << true;
        QTest::newRow("none") << "" << true << true;
    }
    void databaseSwitchGroupsAndServerFields()
    {
        QFETCH(QString, tip);
        QFETCH(bool, yerel);
        QFETCH(bool, sunucu);
        kvtest::SignedIn a(QStringLiteral("A.FDB"));
        // The settings are written before the window is built, because the groups and the address
        // are checked straight after its construction. Without a stored type both ways of
        // connecting are open.
        if (!tip.isEmpty()) {
            DataBaseAyar::setPcTipi(ProgramYolu, tip);
            DataBaseAyar::setServerIP(ProgramYolu, QStringLiteral("10.1.1.1"));
        }
        msg::Recorder rec;
        TfrmDataBaglanti w;
        QCOMPARE(w.btnPcdeBaglan->isEnabled(), yerel);
        QCOMPARE(w.txtAnaFormDataBaseler->isEnabled(), yerel);
        QCOMPARE(w.btnServerBaglan->isEnabled(), sunucu);
        QCOMPARE(w.txtAnaFormServerData->isEnabled(), sunucu);
        QCOMPARE(w.txtAnaFormServerIp->text(), tip.isEmpty() ? QString() : QStringLiteral("10.1.1.1"));
        w.txtAnaFormServerIp->setText(QStringLiteral("10.1.1.1"));
        // The address is filled in and the database name is not. One missing field is enough for
        // the refusal, and the message names both.
        w.txtAnaFormServerData->clear();
        QVERIFY(!w.serverBaglan());
        QCOMPARE(rec.lastText(), QStringLiteral("Server IP ve Server Veri Tabanı Adını Yazınız..."));
        QCOMPARE(frmDmDac->FDConnection1.params().database, a.databasePath()); // no attempt made
    }

    // --- backup on exit -----------------------------------------------------------------

    void backupNames_data()
    {
        QTest::addColumn<QString>("db");
        QTest::addColumn<QDate>("tarih");
        QTest::addColumn<QString>("fbk");
        QTest::addColumn<QString>("zip");
        QTest::newRow("new year") << "KVDATA2024.FDB" << QDate(2025, 1, 1) << "/y/KV_Yedek/KVDATA2024_2025.1.1.fbk"
                                  << "/y/KV_Yedek/zipliYedek/2025.1.1.zip";
        QTest::newRow("no leading zeros") << "ABC.FDB" << QDate(2024, 3, 5) << "/y/KV_Yedek/ABC_2024.3.5.fbk"
                                          << "/y/KV_Yedek/zipliYedek/2024.3.5.zip";
        // The name is cut at the first point, so "A.B.FDB" becomes "A" and not "A.B".
        QTest::newRow("up to the first point") << "A.B.FDB" << QDate(2024, 12, 31) << "/y/KV_Yedek/A_2024.12.31.fbk"
                                               << "/y/KV_Yedek/zipliYedek/2024.12.31.zip";
        // Without a point nothing is left of the name, and the file starts with the underscore:
        // "_2024.3.5.fbk".
        QTest::newRow("no point") << "KVDATA" << QDate(2024, 3, 5) << "/y/KV_Yedek/_2024.3.5.fbk"
                                  << "/y/KV_Yedek/zipliYedek/2024.3.5.zip";
    }
    void backupNames()
    {
        QFETCH(QString, db);
        QFETCH(QDate, tarih);
        QFETCH(QString, fbk);
        QFETCH(QString, zip);
        QCOMPARE(yedek::yedekDosyasi(QStringLiteral("/y"), db, tarih), fbk);
        QCOMPARE(yedek::zipDosyasi(QStringLiteral("/y"), tarih), zip);
        // A target that is itself the root must not lead to a double slash. The expected path
        // loses its first two characters, "/y", so "/y/KV_Yedek/..." becomes "/KV_Yedek/...".
        QCOMPARE(yedek::yedekDosyasi(QStringLiteral("/"), db, tarih), fbk.mid(2));
    }

    void backupRestoresAndZips()
    {
        kvtest::SignedIn a(QStringLiteral("KVDATA2024.FDB"));
        for (int i = 1; i <= 3; ++i)
            a.execute(QStringLiteral("INSERT INTO TBLCARIKAYIT (CARIKOD, UNVANSIRKET) VALUES ('CR%1', 'Müşteri %1')").arg(i));
        // A subfolder with a file that is no database, to show that the zip takes in the whole
        // data folder with relative paths.
        QDir().mkpath(a.folder().datalar() + QStringLiteral("ARSIV"));
        QFile eski(a.folder().datalar() + QStringLiteral("ARSIV/not.txt"));
        QVERIFY(eski.open(QIODevice::WriteOnly));
        eski.write("arşiv");
        eski.close();
        // The stored name is what the backup window selects by itself; the check of currentText()
        // below relies on it.
        DataBaseAyar::setVeriTabani(ProgramYolu, QStringLiteral("KVDATA2024.FDB"));
        QTemporaryDir hedef;
        const QDate bugun = QDate::currentDate();
        const QString fbk = yedek::yedekDosyasi(hedef.path(), QStringLiteral("KVDATA2024.FDB"), bugun);
        const QString zip = yedek::zipDosyasi(hedef.path(), bugun);

        for (int tur = 1; tur <= 2; ++tur) { // the second run of the day replaces both files
            // The first round ends with the program marked as ending. Without the reset the check
            // in the second round would pass on the old value.
            programSonlanmasiniSifirla();
            msg::Recorder rec;
            TfrmYedekle y;
            y.show();
            QCOMPARE(y.txtDataBaseler->currentText(), QStringLiteral("KVDATA2024.FDB"));
            QVERIFY(y.RadioGroup1->count() >= 2);
            y.setHedefKlasor(hedef.path());
            QCOMPARE(y.hedefKok(), hedef.path());
            QVERIFY(y.yedekleVeKapat());
            QVERIFY(y.basarili());
            QVERIFY(!frmDmDac->bagli()); // closed before the backup
            QVERIFY(!y.MmYedekle->toPlainText().isEmpty());
            // The order is part of the check: the zip is reported with its path first, then the
            // end of the whole backup.
            QCOMPARE(rec.texts(), QStringList({QStringLiteral("Zip Yedekleme Yapıldı...\n") + zip,
                                               QStringLiteral("Yedekleme İşlemi Tamamlandı")}));
            QVERIFY(programSonlaniyor());
            QVERIFY(QFile::exists(fbk));
            // No temporary file may be left beside the finished backup or the finished zip, as
            // both carry their final names by now.
            QVERIFY(!QFile::exists(fbk + QStringLiteral(".tmp")));
            QVERIFY(!QFile::exists(zip + QStringLiteral(".tmp")));

            const QString geri = a.folder().datalar() + QStringLiteral("GERI%1.FDB").arg(tur);
            fb::Services(QString(), QStringLiteral("SYSDBA"), QString()).restore(fbk, geri, false);
            // Three clients are entered at the start and one more after each round, so round 1
            // finds 2 + 1 = 3 and round 2 finds 4. A second backup that left the morning's file in
            // place would still show 3.
            QCOMPARE(deger(geri, QStringLiteral("SELECT COUNT(*) FROM TBLCARIKAYIT")).toInt(), 2 + tur);
            QCOMPARE(deger(geri, QStringLiteral("SELECT KASAKOD FROM TBLKASAKAYIT")).toString(), QStringLiteral("KS00001"));

            const QStringList adlar = zipAdlari(zip);
            QVERIFY2(adlar.contains(QStringLiteral("KVDATA2024.FDB")), qPrintable(adlar.join(',')));
            QVERIFY(adlar.contains(QStringLiteral("ARSIV/not.txt")));
            // the database in the zip is a database that opens, with the rows it held
            const QString zipten = a.folder().datalar() + QStringLiteral("ZIPTEN%1.FDB").arg(tur);
            QVERIFY(zipCikar(zip, QStringLiteral("KVDATA2024.FDB"), zipten));
            QCOMPARE(deger(zipten, QStringLiteral("SELECT COUNT(*) FROM TBLCARIKAYIT")).toInt(), 2 + tur);
            QVERIFY(!adlar.contains(QStringLiteral("ZIPTEN%1.FDB").arg(tur)));
            for (const QString &n : adlar)
                QVERIFY2(!n.contains(QStringLiteral(".yedek-")), qPrintable(n)); // no working copy left in it
            // Removed so that the zip of the second round doesn't take in this copy from the data
            // folder.
            QFile::remove(zipten);

            a.execute(QStringLiteral("INSERT INTO TBLCARIKAYIT (CARIKOD, UNVANSIRKET) VALUES ('CR9%1', 'Yeni')").arg(tur));
            // The backup closed the program's connection, and the next round has to start with an
            // open one, as in normal use.
            frmDmDac->baglan(yerel(a.databasePath()));
        }
    }

    void backupWhileAnotherProcessSaves()
    {
        // Another process saves two-row documents, each committed, for as long
        // as the backup runs: both backups restore to databases the engine's
        // validation finds whole, holding every document with both its rows.
        kvtest::SignedIn a(QStringLiteral("CANLI.FDB"));
        QString script = QStringLiteral("SET NAMES UTF8;\nCONNECT '%1' USER 'SYSDBA';\n").arg(a.databasePath());
        // Each document is one row in each of two tables with the same number and amount, such as
        // 'B7' with 7 in both, and one commit for the pair. A copy holding just one of the two
        // rows would therefore show a torn transaction. The count is large so that the writer is
        // still busy when the backup ends.
        for (int i = 1; i <= 60000; ++i)
            script += QStringLiteral("INSERT INTO TBLKASAHAR (KASAID, CARIID, EVRAKNO, BORC, ACIKLAMA) VALUES "
                                     "(%1, 1, 'B%2', %2, 'yedek sırasında');\n"
                                     "INSERT INTO TBLCARIHAR (CARIID, EVRAKNO, ALACAK, ACIKLAMA) VALUES "
                                     "(1, 'B%2', %2, 'yedek sırasında');\nCOMMIT;\n")
                          .arg(a.kasaId()).arg(i);
        const QString scriptFile = a.folder().path() + QStringLiteral("yazici.sql");
        writeFile(scriptFile, script.toUtf8());
        QProcess yazici;
        yazici.setProcessChannelMode(QProcess::MergedChannels);
        yazici.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-i"), scriptFile});
        QVERIFY(yazici.waitForStarted());
        // Stops the writer also when a check fails early. The guard is declared after the
        // signed-in database and so runs before that is taken down.
        const auto durdur = qScopeGuard([&] {
            yazici.kill();
            yazici.waitForFinished(10000);
        });
        // The backup starts once the writer is clearly at work. The same 100 is the lower limit in
        // the checks of the copies, since rows saved before the start must be in both.
        QTRY_VERIFY_WITH_TIMEOUT(a.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLCARIHAR")).toInt() > 100, 60000);

        DataBaseAyar::setVeriTabani(ProgramYolu, QStringLiteral("CANLI.FDB"));
        QTemporaryDir hedef;
        msg::Recorder rec;
        TfrmYedekle y;
        y.show();
        y.setHedefKlasor(hedef.path());
        QVERIFY(y.yedekleVeKapat());
        // Counted after the backup, this is the upper limit: a copy can't hold more documents than
        // had been saved by now.
        const int sonra = a.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLCARIHAR")).toInt();
        QCOMPARE(yazici.state(), QProcess::Running); // it saved all along
        yazici.kill();
        yazici.waitForFinished(10000);
        QVERIFY2(y.basarili(), qPrintable(rec.texts().join(QLatin1Char('|'))));

        // Looks at one copy in four steps: the engine finds no damage, the number of documents
        // lies between the two limits, both tables hold the same number, and no row lacks its
        // partner with equal number and amount.
        auto butun = [&](const QString &db) {
            QCOMPARE(dogrulamaHatalari(db), QString());
            const int cari = deger(db, QStringLiteral("SELECT COUNT(*) FROM TBLCARIHAR")).toInt();
            QVERIFY(cari > 100 && cari <= sonra);
            QCOMPARE(deger(db, QStringLiteral("SELECT COUNT(*) FROM TBLKASAHAR")).toInt(), cari);
            QCOMPARE(deger(db, QStringLiteral("SELECT COUNT(*) FROM TBLCARIHAR C WHERE NOT EXISTS (SELECT 1 FROM "
                                              "TBLKASAHAR K WHERE K.EVRAKNO = C.EVRAKNO AND K.BORC = C.ALACAK)")).toInt(),
                     0);
        };
        const QString geri = a.folder().datalar() + QStringLiteral("GERI.FDB");
        fb::Services(QString(), QStringLiteral("SYSDBA"), QString())
            .restore(yedek::yedekDosyasi(hedef.path(), QStringLiteral("CANLI.FDB"), QDate::currentDate()), geri, false);
        butun(geri);
        const QString zipten = a.folder().datalar() + QStringLiteral("ZIPTEN.FDB");
        QVERIFY(zipCikar(yedek::zipDosyasi(hedef.path(), QDate::currentDate()), QStringLiteral("CANLI.FDB"), zipten));
        butun(zipten);
    }

    void backupFailureKeepsTheDaysEarlierFile()
    {
        kvtest::SignedIn a(QStringLiteral("KV.FDB"));
        // listed by its bare name, but the service looks for it directly in DATALAR
        QDir().mkpath(a.folder().datalar() + QStringLiteral("ALT"));
        QVERIFY(QFile::copy(a.folder().path() + QStringLiteral("VL_KV_Sablon.FDB"),
                            a.folder().datalar() + QStringLiteral("ALT/ALTDB.FDB")));
        QTemporaryDir hedef;
        const QString fbk = yedek::yedekDosyasi(hedef.path(), QStringLiteral("ALTDB.FDB"), QDate::currentDate());
        QDir().mkpath(QFileInfo(fbk).path());
        QFile onceki(fbk);
        QVERIFY(onceki.open(QIODevice::WriteOnly));
        // A recognisable content instead of a real backup, so that the last comparison shows
        // whether the file was touched.
        onceki.write("sabahki yedek");
        onceki.close();

        msg::Recorder rec;
        TfrmYedekle y;
        y.txtDataBaseler->setCurrentIndex(y.txtDataBaseler->findText(QStringLiteral("ALTDB.FDB")));
        y.setHedefKlasor(hedef.path());
        // The return value tells that the run was carried through and the program may end, not
        // that the backup worked. That is what basarili() is for, and here the two differ.
        QVERIFY(y.yedekleVeKapat());
        QVERIFY(!y.basarili());
        QCOMPARE(rec.messages.size(), 3);
        QVERIFY(rec.messages[0].text.startsWith(QStringLiteral("Yedekleme İşlemi Sırasında Oluşan Hatalar.\n")));
        QCOMPARE(rec.messages[0].icon, msg::Icon::Error);
        QVERIFY(rec.messages[1].text.startsWith(QStringLiteral("Zip Yedekleme Yapıldı...")));
        QVERIFY(rec.messages[2].text != QStringLiteral("Yedekleme İşlemi Tamamlandı")); // a failure is not a success
        QCOMPARE(rec.messages[2].icon, msg::Icon::Warning);
        QVERIFY(programSonlaniyor());
        QFile f(fbk);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("sabahki yedek"));
        // The failed backup doesn't stop the zip. It still holds the database, under its path
        // relative to the data folder.
        QVERIFY(zipAdlari(yedek::zipDosyasi(hedef.path(), QDate::currentDate())).contains(QStringLiteral("ALT/ALTDB.FDB")));
    }

    void zipThatCannotBeProvenKeepsTheDaysEarlierZip()
    {
        // a file named like a database that is none: no consistent copy of it
        // can be made, so the zip is not written and the morning's one stays
        kvtest::SignedIn a(QStringLiteral("KV.FDB"));
        // Content that is no database under a database's name. The selected database KV.FDB is
        // sound, so the two parts of the backup end differently: the .fbk is written, the zip is
        // not.
        writeFile(a.folder().datalar() + QStringLiteral("BOZUK.FDB"), QByteArray(40000, 'x'));
        QTemporaryDir hedef;
        const QString zip = yedek::zipDosyasi(hedef.path(), QDate::currentDate());
        QDir().mkpath(QFileInfo(zip).path());
        writeFile(zip, "sabahki zip");
        msg::Recorder rec;
        TfrmYedekle y;
        y.txtDataBaseler->setCurrentIndex(y.txtDataBaseler->findText(QStringLiteral("KV.FDB")));
        y.setHedefKlasor(hedef.path());
        QVERIFY(y.yedekleVeKapat());
        QVERIFY(!y.basarili());
        QVERIFY(QFile::exists(yedek::yedekDosyasi(hedef.path(), QStringLiteral("KV.FDB"), QDate::currentDate())));
        const QStringList t = rec.texts();
        // Two messages: the first says that the zip was not completed and names the file at fault,
        // so the user can find it among many.
        QVERIFY2(t.size() == 2 && t[0].startsWith(QStringLiteral("Zip Yedekleme Tamamlanmadı...\n"))
                     && t[0].contains(QStringLiteral("BOZUK.FDB")),
                 qPrintable(t.join(QLatin1Char('|'))));
        QFile f(zip);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("sabahki zip"));
        // Hidden files are listed too, so a working copy whose name starts with a point would be
        // seen. The list is sorted by name, which fixes the order expected here.
        QCOMPARE(QDir(a.folder().datalar()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{QStringLiteral("BOZUK.FDB"), QStringLiteral("KV.FDB")})); // no working copy left
    }

    void backupNeedsADatabase()
    {
        kvtest::SignedIn a(QStringLiteral("KV.FDB"));
        msg::Recorder rec;
        TfrmYedekle y;
        y.txtDataBaseler->setCurrentIndex(-1);
        // Here the return value is false: nothing was begun, so the program stays open and
        // connected, and the button can be used again.
        QVERIFY(!y.yedekleVeKapat());
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("Yedeklemek istediğiniz VERİ TABANINI Seçiniz")});
        QVERIFY(!programSonlaniyor());
        QVERIFY(frmDmDac->bagli());
        QVERIFY(y.btnYedekle->isEnabled());
        // then choosing one backs up
        y.txtDataBaseler->setCurrentIndex(0);
        QTemporaryDir hedef;
        y.setHedefKlasor(hedef.path());
        QVERIFY(y.yedekleVeKapat());
        QVERIFY(y.basarili());
    }

    // --- error log ------------------------------------------------------------------------

    void errorLogName()
    {
        // An empty name brings back the default one, which is built from the path of the
        // executable.
        hatalog::setDosyaAdi(QString());
        const QString ad = hatalog::dosyaAdi();
        QVERIFY2(ad.startsWith(QCoreApplication::applicationFilePath() + QStringLiteral("_err_")), qPrintable(ad));
        QVERIFY(ad.endsWith(QLatin1String(".txt")));
        // Something has to stand between "_err_" and the ending; the check leaves open what it is.
        QVERIFY(!ad.endsWith(QLatin1String("_err_.txt")));
    }

    void errorLogWritesEveryTwentyOneAndAtExit()
    {
        QTemporaryDir dir;
        const QString log = dir.path() + QStringLiteral("/log/Korvana_err_test.txt");
        // The folder log does not exist yet, so writing the file has to create it.
        hatalog::setDosyaAdi(log);
        hatalog::programSonu(); // an exit without errors leaves an empty file
        QVERIFY(QFile::exists(log));
        QCOMPARE(QFileInfo(log).size(), 0);
        {
            QFile f(log);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // An entry of an earlier run. It must outlive the next write and end up below the new
            // entries.
            f.write("19990101000000 eski.Satir error: önceki\n");
        }
        for (int i = 1; i <= 20; ++i)
            hatalog::LogError(QStringLiteral("qorm_GraphicStrings"), QStringLiteral("TIcon_qorm.Create"),
                              QStringLiteral("hata %1\r\nikinci satır").arg(i, 2, 10, QLatin1Char('0')));
        QCOMPARE(hatalog::bekleyenler().size(), 20);
        // The file still has exactly its old size, so twenty errors are held in memory and nothing
        // is written yet.
        QCOMPARE(QFileInfo(log).size(), qint64(QByteArray("19990101000000 eski.Satir error: önceki\n").size()));
        // The twenty-first error triggers the write, and the waiting list is empty afterwards.
        hatalog::LogError(QStringLiteral("qorm_GraphicStrings"), QStringLiteral("TIcon_qorm.Create"), QStringLiteral("hata 21"));
        QVERIFY(hatalog::bekleyenler().isEmpty());
        QFile f(log);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QStringList satirlar = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // 21 new entries and the old one make 22 lines, newest first: "hata 21" on top, "hata 20"
        // next, the one from 1999 last.
        QCOMPARE(satirlar.size(), 22);
        QVERIFY(satirlar.first().endsWith(QStringLiteral("qorm_GraphicStrings.TIcon_qorm.Create error: hata 21")));
        // The line break inside the message is removed without a replacement, so "hata 20" and
        // "ikinci satır" run together. This keeps one entry on one line, which counting and
        // trimming by lines depend on.
        QVERIFY(satirlar[1].endsWith(QStringLiteral("error: hata 20ikinci satır")));
        QCOMPARE(satirlar.last(), QStringLiteral("19990101000000 eski.Satir error: önceki"));
        QVERIFY(QRegularExpression(QStringLiteral("^\\d{14} ")).match(satirlar.first()).hasMatch());
        hatalog::setDosyaAdi(QString());
    }

    void errorLogTrimmedToTheLimit_data()
    {
        QTest::addColumn<int>("satir");
        QTest::addColumn<int>("uzunluk");
        QTest::addColumn<int>("kalan");
        // Each line is 999 characters and a line break, so 1000 bytes. Of 1,500,000 bytes the
        // newest 1000 lines remain, which is 1,000,000 bytes.
        QTest::newRow("over the limit") << 1500 << 999 << 1000;
        // Nine lines of 200,001 bytes are 1,800,009 bytes, more than the limit allowed in the row
        // above. The minimum of nine lines goes before the limit.
        QTest::newRow("never below nine lines") << 12 << 200000 << 9;
        QTest::newRow("under the limit") << 50 << 100 << 50;
    }
    void errorLogTrimmedToTheLimit()
    {
        QFETCH(int, satir);
        QFETCH(int, uzunluk);
        QFETCH(int, kalan);
        QTemporaryDir dir;
        const QString log = dir.path() + QStringLiteral("/err.txt");
        hatalog::setDosyaAdi(log);
        {
            QFile f(log);
            QVERIFY(f.open(QIODevice::WriteOnly));
            for (int i = 0; i < satir; ++i) {
                // The leading number grows with i, from 2000100000000 up to 2000100001499 in the
                // longest case, so the lines are in order of age with the oldest on top. The text
                // is then filled up to the wanted length, which has to be at least the 25
                // characters of the beginning.
                QByteArray l = QByteArray("2000") + QByteArray::number(100000000 + i) + " x.y error: ";
                l += QByteArray(uzunluk - l.size(), 'a');
                f.write(l + '\n');
            }
        }
        // Called directly and without a new error, so the trimming is seen to work on what the
        // file already holds.
        hatalog::SaveErrorLog();
        QFile f(log);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QList<QByteArray> satirlar = f.readAll().split('\n');
        // The file ends with a line break, and split() gives an empty last piece after it, hence
        // one less.
        QCOMPARE(satirlar.size() - 1, kalan);
        // The row with the very long lines is left out, because its nine lines may exceed the
        // limit.
        if (uzunluk < 1000)
            QVERIFY(QFileInfo(log).size() <= hatalog::BoyutSiniri);
        // the newest stay, newest first
        QVERIFY(satirlar.first().startsWith(QByteArray("2000") + QByteArray::number(100000000 + satir - 1)));
        hatalog::setDosyaAdi(QString());
    }

    // --- interface texts ------------------------------------------------------------------

    void interfaceTextsByObjectName()
    {
        QTemporaryDir dir;
        const QString ini = dir.path() + QStringLiteral("/Tumu.ini");
        {
            QFile f(ini);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // btnGiris has a general text in one section and a text bound to its window in the
            // other, and the second is expected to win. lblBaslik is given without a window name,
            // and the window's own name stands for its title.
            f.write("[Default]\nbtnGiris=Login\n[Turkish]\nfrmGiris.btnGiris=GİRİŞ\nlblBaslik=Başlık\nfrmGiris=Giriş Ekranı\n");
        }
        // A missing file is reported by the return value, and a later load still works.
        QVERIFY(!ArayuzMetinleri::yukle(dir.path() + QStringLiteral("/yok.ini")));
        QVERIFY(ArayuzMetinleri::yukle(ini));
        QWidget w;
        w.setObjectName(QStringLiteral("frmGiris"));
        auto *b = new QPushButton(QStringLiteral("Programa Giriş"), &w);
        b->setObjectName(QStringLiteral("btnGiris"));
        auto *l = new QLabel(QStringLiteral("x"), &w);
        l->setObjectName(QStringLiteral("lblBaslik"));
        auto *d = new QPushButton(QStringLiteral("Çıkış"), &w);
        d->setObjectName(QStringLiteral("btnCikis"));
        // The texts are compared after the window has been shown, and the object names have to be
        // set by then, since they are the keys the texts are looked up with.
        w.show();
        QCOMPARE(b->text(), QStringLiteral("GİRİŞ"));
        QCOMPARE(l->text(), QStringLiteral("Başlık"));
        // There is no entry for btnCikis, so it keeps the text it was created with.
        QCOMPARE(d->text(), QStringLiteral("Çıkış"));
        QCOMPARE(w.windowTitle(), QStringLiteral("Giriş Ekranı"));
        // The loaded texts are global; left in place they would change the widgets of other
        // windows with the same names.
        ArayuzMetinleri::temizle();
    }
};

// The class with Q_OBJECT is declared in a source file and not in a header, so the output of moc
// has to be included after it for the slots to be found.
KV_TEST_MAIN(TestShell)
#include "tst_shell.moc"
