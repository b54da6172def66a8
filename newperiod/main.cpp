#include <QApplication>
#include <QMainWindow>

#include "platform/AppEnv.h"

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Tasvel"));
    kv::prepareFirebirdEnvironment(kv::executableFolder());
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("Tasvel"));
    w.resize(1024, 700);
    w.show();
    return app.exec();
}
