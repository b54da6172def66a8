// Renders the login, new-database, main, database switch, about and backup
// windows offscreen into PNG files (scripts/screenshots.sh runs it), on a
// company database copied from the template into a temporary program folder.
//
//   shell_screenshots <output folder>

#include "data/uDmDac.h"
#include "data/uGlobals.h"
#include "platform/AppEnv.h"
#include "platform/FormKit.h"
#include "platform/Registrations.h"
#include "platform/WindowRegistry.h"
#include "platform/fb/Fb.h"
#include "shell/NavigationBar.h"
#include "shell/Theme.h"
#include "shell/uAnaForm.h"
#include "shell/uDataBaglanti.h"
#include "shell/uGiris.h"
#include "shell/uGirisAyar.h"
#include "shell/uHakkinda.h"
#include "shell/uYedekle.h"
#include "shell/Lifetime.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QToolButton>

#include <cstdio>

namespace {

QString g_out;

// Shows the widget, lets it lay out and paint, and saves its picture as a PNG named ad in g_out. A
// failed write is reported on stderr and the run goes on with the next window.
void kaydet(QWidget *w, const QString &ad)
{
    w->show();
    // Handling one event can post others, such as a new layout or a repaint. Several passes let
    // these settle before the picture is taken.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    const QString yol = g_out + QLatin1Char('/') + ad + QStringLiteral(".png");
    if (!w->grab().save(yol))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(yol));
    else
        std::printf("%s\n", qPrintable(yol));
}

} // namespace

// The inner block makes the windows, the temporary folder and the QApplication end before
// fb::shutdown is called.
int main(int argc, char **argv)
{
    int rc = 0;
    {
        QApplication app(argc, argv);
        kv::tema::uygula(app);
        g_out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
        QDir().mkpath(g_out);

        const QString build = QStringLiteral(KV_PROGRAM_DIR);
        QTemporaryDir tmp;
        const QString prog = tmp.path() + QLatin1Char('/');
        QDir(prog).mkpath(QStringLiteral("DATALAR"));
        // The firebird folder is only linked, while the template is copied twice: once under its
        // own name and once as the company database.
        QFile::link(build + QStringLiteral("firebird"), prog + QStringLiteral("firebird"));
        QFile::copy(build + QStringLiteral("VL_KV_Sablon.FDB"), prog + QStringLiteral("VL_KV_Sablon.FDB"));
        QFile::copy(build + QStringLiteral("VL_KV_Sablon.FDB"), prog + QStringLiteral("DATALAR/KVDATA2026.FDB"));
        // QFile::copy carries the source's permissions over, so a read-only template would give a
        // database that cannot be written.
        QFile::setPermissions(prog + QStringLiteral("DATALAR/KVDATA2026.FDB"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        kv::prepareFirebirdEnvironment(build);
        kv::registerAllWindows();

        kv::TfrmAnaForm ana(prog);
        ana.resize(1280, 760);
        kv::setMainWindow(&ana);

        {   // the new-database window as the empty list opens it
            kv::TfrmGirisAyar a;
            a.resize(600, 437);
            kaydet(&a, QStringLiteral("new_database"));
        }
        {   // the login, connected, with the administrator chosen
            kv::TfrmGiris g;
            // The order follows a user's steps: choose the database, connect, choose the user. The
            // picture is taken before girisYap, so it shows the filled login, and the main
            // window's pictures follow the sign-in.
            g.txtDataBaseler->setCurrentIndex(0);
            g.baglan();
            g.txtKullaniciAdi->setCurrentIndex(0);
            g.kullaniciSec();
            kaydet(&g, QStringLiteral("login"));
            g.girisYap();
        }
        ana.navAnaMenu->setCollapsed(false);
        ana.navAnaMenu->expandGroup(0);
        kaydet(&ana, QStringLiteral("main"));
        ana.navAnaMenu->expandGroup(9);
        kaydet(&ana, QStringLiteral("main_tools"));

        {
            kv::TfrmDataBaglanti d(&ana);
            kaydet(&d, QStringLiteral("database_switch"));
        }
        {
            kv::TfrmHakkinda h;
            kaydet(&h, QStringLiteral("about"));
        }
        {   // the backup window with the service's lines of a real backup
            kv::TfrmYedekle y(&ana);
            y.resize(600, 500);
            y.txtDataBaseler->setCurrentIndex(0);
            y.show();
            // The data module is released before the service works on the same database file.
            kv::TfrmDmDac::destroy();
            try {
                // Each line the service reports goes straight into the window's memo, so the
                // picture shows real output.
                fb::Services(QString(), QStringLiteral("SYSDBA"), QString())
                    .backup(prog + QStringLiteral("DATALAR/KVDATA2026.FDB"), prog + QStringLiteral("x.fbk"),
                            [&y](const QString &l) { y.MmYedekle->appendPlainText(l); });
            } catch (const fb::Error &e) {
                // An error's text lands in the same memo, and the picture is still taken.
                y.MmYedekle->appendPlainText(e.message());
            }
            kaydet(&y, QStringLiteral("backup"));
        }
        // Windows close first, then the data module goes.
        kv::Windows::closeAll();
        kv::TfrmDmDac::destroy();
    }
    fb::shutdown();
    return rc;
}
