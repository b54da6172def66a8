/*
 * Shows the login and, once it is accepted, the main window, whose exit signal ends the event
 * loop. A refused login skips the loop and returns 0.
 */
#include "newperiod/uDm.h"
#include "newperiod/uGiris.h"
#include "newperiod/uTasvel.h"
#include "platform/AppEnv.h"
#include "platform/fb/Fb.h"

#include <QApplication>

int main(int argc, char **argv)
{
    int rc = 0;
    {
        QApplication app(argc, argv);
        app.setApplicationName(QStringLiteral("Tasvel"));
        kv::installQtTurkishTexts();
        const QString klasor = kv::executableFolder();
        kv::prepareFirebirdEnvironment(klasor);

        kv::tasvel::TfrmDm dm(klasor);
        kv::tasvel::TfrmTasvel ana(klasor, dm);
        // exit(), not quit(): quit() asks the windows to close, and this one refuses
        // every close but "ÇIKIŞ".
        QObject::connect(&ana, &kv::tasvel::TfrmTasvel::cikisIstendi, &app, [] { QCoreApplication::exit(0); });

        bool girdi = false;
        {
            kv::tasvel::TfrmGiris giris(klasor);
            girdi = giris.exec() == QDialog::Accepted;
        }
        if (girdi) {
            ana.show();
            rc = app.exec();
        }
    }
    // Runs after the inner block, whose end has destroyed the windows and dm, and dm's destructor
    // closes both connections.
    fb::shutdown();
    return rc;
}
