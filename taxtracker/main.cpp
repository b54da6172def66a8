#include <QApplication>
#include <QMainWindow>

#include "platform/AppEnv.h"

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Delmira"));
    kv::prepareFirebirdEnvironment(kv::executableFolder());
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("Delmira"));
    w.resize(1024, 700);
    w.show();
    return app.exec();
}
