/*
 * Prepares the process before the database and the windows are used: it finds the program folder,
 * sets the Firebird client's environment and character set, and loads Qt's Turkish texts. The
 * steps change state of the whole process, so they belong at startup.
 */
#include "platform/AppEnv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>

namespace kv {

QString executableFolder()
{
    QString dir = QCoreApplication::applicationDirPath();
    // Qt gives an empty path while no application object exists; the working folder stands in
    // then.
    if (dir.isEmpty())
        dir = QDir::currentPath();
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir;
}

void prepareFirebirdEnvironment(const QString &programFolder)
{
    QString root = QDir(programFolder).filePath(QStringLiteral("firebird"));
    root = QFileInfo(root).absoluteFilePath();
    // Unlike the two variables below, this one replaces a value that is already set.
    qputenv("FIREBIRD", QFile::encodeName(root));
    if (qEnvironmentVariableIsEmpty("FIREBIRD_LOCK"))
        qputenv("FIREBIRD_LOCK", QFile::encodeName(root + QStringLiteral("/lock")));
    if (qEnvironmentVariableIsEmpty("FIREBIRD_TMP"))
        qputenv("FIREBIRD_TMP", QFile::encodeName(root + QStringLiteral("/tmp")));

    std::setlocale(LC_CTYPE, "");
    // nl_langinfo reports on the locale chosen just above, so the order matters. The user's own
    // locale stays if it is UTF-8 already.
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0)
        std::setlocale(LC_CTYPE, "C.UTF-8");
}

bool installQtTurkishTexts()
{
    auto *t = new QTranslator(QCoreApplication::instance());
    if (!t->load(QLocale(QLocale::Turkish, QLocale::Turkey), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // A translator that failed to load is not kept for the application's lifetime.
        delete t;
        return false;
    }
    return QCoreApplication::installTranslator(t);
}

} // namespace kv
