#pragma once
// One running copy of the program per user: a lock file that the running copy
// holds (a lock left by a crashed copy is taken over), and a local socket on
// which a later copy asks the running one to bring its window to the front.

#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;

namespace kv {

class SingleInstance : public QObject
{
    Q_OBJECT
public:
    /// name: the lock's and the socket's name ("Tezvan"); folder: where both
    /// live (the user's runtime folder when empty).
    explicit SingleInstance(const QString &name, const QString &folder = QString(),
                            QObject *parent = nullptr);
    ~SingleInstance() override;

    /// Takes the lock; true when this is the only running copy. The first copy
    /// then listens for the raise requests of later ones.
    bool ilkKopya();
    /// A later copy: asks the running copy to show its window. False when it
    /// could not be reached.
    bool oncekiniOneGetir(int timeoutMs = 3000);

    QString kilitDosyasi() const { return m_lockPath; }
    /// The folder the lock and the socket go to when none is given: the
    /// user's runtime folder, else a folder of the user's own in the home
    /// (made 0700); never a folder other users can write to. Empty when
    /// neither can be had: the copy then runs without the guard.
    static QString kullaniciKlasoru();
    QString soketAdi() const { return m_socketName; }

signals:
    /// A later copy asked for the window.
    void oneGetirIstendi();

private:
    void onConnection();

    QString m_lockPath;
    QString m_socketName;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
};

} // namespace kv
