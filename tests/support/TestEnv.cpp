/*
 * Prepares what a test process needs on disk and around it: one base folder with a Firebird root,
 * program folders below it, and a Firebird server run through the project's scripts. The client's
 * environment is set once per process, by useTestRoot() or by the first ProgramFolder, whichever
 * comes first. Paths are joined by plain concatenation, so the folder functions that promise a
 * trailing slash must keep it.
 */
#include "TestEnv.h"

#include "platform/AppEnv.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryFile>
#include <QtTest>

#include <unistd.h>

namespace kvtest {

namespace {
// Once true, later folders leave the client's environment alone. A private root made after that is
// laid out on disk, but this process's client is not pointed at it.
bool g_envSet = false;

// Without a dataFolder the script is left to its own choice of data folder. A failure is reported
// as a warning and by the return value.
bool layOutRoot(const QString &root, const QString &dataFolder = QString())
{
    QStringList args{root};
    if (!dataFolder.isEmpty())
        args << QStringLiteral("--data") << dataFolder;
    QProcess p;
    p.start(sourceDir() + QStringLiteral("/scripts/fbroot.sh"), args);
    p.waitForFinished(30000);
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        qWarning("fbroot.sh failed: %s", p.readAllStandardError().constData());
        return false;
    }
    return true;
}
} // namespace

QString testBase()
{
    // Made on the first call and shared from then on. The base itself is passed as the data
    // folder, so databases in the program folders below it fall inside what the root allows.
    static QTemporaryDir *base = [] {
        auto *d = new QTemporaryDir(QDir::tempPath() + QStringLiteral("/kvtest-XXXXXX"));
        layOutRoot(d->path() + QStringLiteral("/firebird"), d->path());
        return d;
    }();
    return base->path() + QLatin1Char('/');
}

void useTestRoot()
{
    if (g_envSet)
        return;
    kv::prepareFirebirdEnvironment(testBase());
    g_envSet = true;
}

QString buildProgramDir()
{
    QString d = qEnvironmentVariable("KV_TEST_PROGRAM_DIR", QStringLiteral(KV_PROGRAM_DIR));
    if (!d.endsWith(QLatin1Char('/')))
        d += QLatin1Char('/');
    return d;
}

QString sourceDir() { return QStringLiteral(KV_SOURCE_DIR); }

ProgramFolder::ProgramFolder(bool privateRoot) : m_dir(testBase() + QStringLiteral("pf-XXXXXX"))
{
    m_path = m_dir.path() + QLatin1Char('/');
    QDir d(m_path);
    d.mkpath(QStringLiteral("DATALAR"));
    d.mkpath(QStringLiteral("KV_iniDosyalar"));
    d.mkpath(QStringLiteral("Pdf_Export"));
    const QString build = buildProgramDir();
    // The reports are shared by a link, while the template is a copy, so a test can alter its
    // template without touching the build's.
    QFile::link(build + QStringLiteral("RAPORLAR"), m_path + QStringLiteral("RAPORLAR"));
    QFile::copy(build + QStringLiteral("VL_KV_Sablon.FDB"), m_path + QStringLiteral("VL_KV_Sablon.FDB"));
    // QFile::copy carries the source's permissions over, and a read-only template would give a
    // copy that cannot be written.
    QFile::setPermissions(m_path + QStringLiteral("VL_KV_Sablon.FDB"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (privateRoot)
        layOutRoot(firebirdRoot());
    else
        QFile::link(testBase() + QStringLiteral("firebird"), firebirdRoot());
    if (!g_envSet) {
        if (privateRoot)
            kv::prepareFirebirdEnvironment(m_path);
        else
            kv::prepareFirebirdEnvironment(testBase());
        g_envSet = true;
    }
}

ProgramFolder::~ProgramFolder() = default;

QString ProgramFolder::newDatabase(const QString &name) const
{
    const QString target = datalar() + name;
    // QFile::copy does not overwrite, so an earlier database of the same name has to go first.
    // Asking for a name twice thus gives a fresh copy.
    QFile::remove(target);
    if (!QFile::copy(m_path + QStringLiteral("VL_KV_Sablon.FDB"), target))
        qWarning("cannot copy the template to %s", qPrintable(target));
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                      | QFileDevice::ReadGroup | QFileDevice::WriteGroup);
    return target;
}

QString pdfMetni(const QByteArray &pdf)
{
    QTemporaryFile f;
    if (!f.open())
        return QString();
    f.write(pdf);
    // Another process reads the file by its name, so the bytes must have left Qt's buffer before
    // it starts.
    f.flush();
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {f.fileName(), QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

int freePort()
{
    QTcpServer s;
    // Port 0 lets the system choose. The socket closes when s goes out of scope, which leaves the
    // port free for the server to take.
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

void serverMayUse(const QString &programFolder)
{
    if (::geteuid() != 0)
        return;
    // Started by root, the script runs the server as the system's firebird
    // user: it must reach the folder and own the databases in DATALAR.
    QDir().mkpath(programFolder + QStringLiteral("/DATALAR"));
    // Opens each folder from the program folder up to the base, then stops. For /tmp/kvtest-a/pf-b
    // that is pf-b and kvtest-a, but not /tmp. A folder outside the base is left as it is.
    for (QString d = QDir(programFolder).absolutePath(); d.startsWith(QDir(testBase()).absolutePath());
         d = QFileInfo(d).absolutePath()) {
        QFile::setPermissions(d, QFile::permissions(d) | QFileDevice::ExeOther | QFileDevice::ExeGroup);
        if (d == QDir(testBase()).absolutePath())
            break;
    }
    QProcess::execute(QStringLiteral("chown"), {QStringLiteral("-R"), QStringLiteral("firebird:firebird"),
                                               programFolder + QStringLiteral("/DATALAR")});
}

FbServer::FbServer(const QString &root, const QString &password) : m_root(root), m_password(password)
{
    serverMayUse(QFileInfo(root).absolutePath());
    // Chosen here and not in start(), so that a restart comes back on the port the clients already
    // know.
    m_port = freePort();
    start();
}

bool FbServer::start()
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KV_DB_PASSWORD"), m_password);
    // The server must not inherit a lock folder that was set for this process's own client.
    env.remove(QStringLiteral("FIREBIRD_LOCK"));
    p.setProcessEnvironment(env);
    p.start(sourceDir() + QStringLiteral("/scripts/fbserver"),
            {QStringLiteral("start"), QStringLiteral("--root"), m_root, QStringLiteral("--bind"),
             QStringLiteral("127.0.0.1"), QStringLiteral("--port"), QString::number(m_port)});
    p.waitForFinished(60000);
    m_output = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    m_ok = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    return m_ok;
}

void FbServer::stop()
{
    QProcess p;
    p.start(sourceDir() + QStringLiteral("/scripts/fbserver"),
            {QStringLiteral("stop"), QStringLiteral("--root"), m_root});
    p.waitForFinished(30000);
    m_ok = false;
}

FbServer::~FbServer() { stop(); }

QString FbServer::remotePath(const QString &localPath) const
{
    return QStringLiteral("127.0.0.1/%1:%2").arg(m_port).arg(localPath);
}

} // namespace kvtest
