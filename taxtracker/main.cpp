/*
 * Starts the Qt application, shows the main window maximised and returns the event loop's result
 * as the exit code.
 */
#include "platform/AppEnv.h"
#include "platform/FormKit.h"
#include "platform/fb/Fb.h"
#include "taxtracker/uMain.h"

#include <QApplication>
#include <QStyleFactory>

int main(int argc, char **argv)
{
    int rc = 0;
    {
        QApplication app(argc, argv);
        app.setApplicationName(QStringLiteral("Delmira"));
        kv::installQtTurkishTexts();
        app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        kv::prepareFirebirdEnvironment(kv::executableFolder());
        kv::delmira::TfrmMain w(kv::executableFolder());
        kv::setMainWindow(&w);
        w.showMaximized();
        rc = app.exec();
    }
    // The inner block has by now destroyed the window, with its connection, and the application
    // object.
    fb::shutdown();
    return rc;
}
