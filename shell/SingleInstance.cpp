#include "shell/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

namespace kv {

namespace {
const QByteArray kRaise = QByteArrayLiteral("raise\n");

// A folder only this user can enter: made when missing, a real folder (not
// a link) owned by this user, closed to the group and to others.
bool kendiKlasoru(const QString &dir)
{
    if (dir.isEmpty())
        return false;
    const QByteArray p = QFile::encodeName(dir);
    struct stat st;
    if (::lstat(p.constData(), &st) != 0) {
        if (::mkdir(p.constData(), 0700) != 0 || ::lstat(p.constData(), &st) != 0)
            return false;
    }
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return false;
    if ((st.st_mode & 077) != 0 && ::chmod(p.constData(), 0700) != 0)
        return false;
    return true;
}
} // namespace

QString SingleInstance::kullaniciKlasoru()
{
    // Qt hands out the runtime folder only when it is this user's own.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (kendiKlasoru(runtime))
        return runtime;
    // Never a folder every user can write to (a lock there lets anyone keep
    // the program from starting): a folder of this user's own in the home.
    QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty())
        cache = QDir::homePath() + QStringLiteral("/.cache");
    QDir().mkpath(cache);
    const QString own = cache + QStringLiteral("/Korvana");
    if (kendiKlasoru(own))
        return own;
    return QString();
}

SingleInstance::SingleInstance(const QString &name, const QString &folder, QObject *parent)
    : QObject(parent)
{
    QString dir = folder;
    if (dir.isEmpty())
        dir = kullaniciKlasoru();
    else
        QDir().mkpath(dir);
    if (dir.isEmpty())
        return;
    m_lockPath = QDir(dir).filePath(name + QStringLiteral(".lock"));
    m_socketName = QDir(dir).filePath(name);
    m_lock = std::make_unique<QLockFile>(m_lockPath);
    // The running copy holds the lock for as long as it runs; only a lock whose
    // process is gone counts as stale.
    m_lock->setStaleLockTime(0);
}

SingleInstance::~SingleInstance()
{
    if (m_server)
        m_server->close();
    if (m_lock && m_lock->isLocked())
        m_lock->unlock();
}

bool SingleInstance::ilkKopya()
{
    if (!m_lock)
        return true; // no folder of this user's own to guard with
    if (!m_lock->tryLock(0))
        return false;
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // Holding the lock, a socket file still there belongs to a copy that died.
    QLocalServer::removeServer(m_socketName);
    if (m_server->listen(m_socketName))
        connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::onConnection);
    return true;
}

bool SingleInstance::oncekiniOneGetir(int timeoutMs)
{
    if (m_socketName.isEmpty())
        return false;
    QLocalSocket s;
    s.connectToServer(m_socketName);
    if (!s.waitForConnected(timeoutMs))
        return false;
    s.write(kRaise);
    const bool ok = s.waitForBytesWritten(timeoutMs);
    s.disconnectFromServer();
    if (s.state() != QLocalSocket::UnconnectedState)
        s.waitForDisconnected(timeoutMs);
    return ok;
}

void SingleInstance::onConnection()
{
    while (QLocalSocket *c = m_server->nextPendingConnection()) {
        // The request may already be buffered, or arrive together with the
        // disconnect: read at each of the three moments.
        auto read = [this, c] {
            while (c->canReadLine()) {
                if (c->readLine() == kRaise)
                    emit oneGetirIstendi();
            }
        };
        connect(c, &QLocalSocket::readyRead, this, read);
        connect(c, &QLocalSocket::disconnected, this, [c, read] {
            read();
            c->deleteLater();
        });
        read();
    }
}

} // namespace kv
