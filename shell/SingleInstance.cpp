#include "shell/SingleInstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace kv {

namespace {
const QByteArray kRaise = QByteArrayLiteral("raise\n");
}

SingleInstance::SingleInstance(const QString &name, const QString &folder, QObject *parent)
    : QObject(parent)
{
    QString dir = folder;
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    QDir().mkpath(dir);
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
