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
        const QString klasor = kv::executableFolder();
        kv::prepareFirebirdEnvironment(klasor);

        kv::tasvel::TfrmDm dm(klasor);
        kv::tasvel::TfrmTasvel ana(klasor, dm);
        QObject::connect(&ana, &kv::tasvel::TfrmTasvel::cikisIstendi, &app, &QApplication::quit);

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
    fb::shutdown();
    return rc;
}
