#pragma once
// Shared fixtures: a program folder of our own per test (a copy of the
// template, the build's reports, a Firebird root), and a real Firebird server
// for the terminal-PC paths.

#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace kvtest {

/// The build's program folder (with a trailing '/').
QString buildProgramDir();

/// The folder (with a trailing '/') under which this test process keeps its
/// program folders and databases, and beside them, in "firebird", the Firebird
/// root of the process: like the program's own, it opens and creates
/// databases only inside its data folder, which here is this whole folder.
QString testBase();
/// Points the Firebird client at the process's test root (see testBase()),
/// unless a root was chosen already.
void useTestRoot();
/// The source tree (for scripts/).
QString sourceDir();

/// A temporary program folder below testBase(): DATALAR/, RAPORLAR/ (the
/// build's layouts), VL_KV_Sablon.FDB and firebird/. By default firebird/
/// links to the process's test root; with privateRoot a root of its own is
/// laid out, as the build lays out the program's (needed when the test starts
/// a server from it, or checks the root's rules). The first ProgramFolder of a
/// process points the Firebird client at its root (the client reads it once
/// per process); a private root serves only its own DATALAR.
class ProgramFolder
{
public:
    explicit ProgramFolder(bool privateRoot = false);
    ~ProgramFolder();
    /// With a trailing '/'.
    QString path() const { return m_path; }
    QString datalar() const { return m_path + QStringLiteral("DATALAR/"); }
    QString firebirdRoot() const { return m_path + QStringLiteral("firebird"); }
    /// Copies the template into DATALAR under the name and returns its path.
    QString newDatabase(const QString &name = QStringLiteral("TEST.FDB")) const;

private:
    QTemporaryDir m_dir;
    QString m_path;
};

/// A Firebird server started with scripts/fbserver from a root, on
/// 127.0.0.1 and a free port; stopped on destruction.
class FbServer
{
public:
    FbServer(const QString &root, const QString &password = QStringLiteral("masterkey"));
    ~FbServer();
    bool ok() const { return m_ok; }
    /// Stops the server (its clients' links drop) and starts it again on the
    /// same port: a server restarted under running programs.
    void stop();
    bool start();
    int port() const { return m_port; }
    /// "127.0.0.1/<port>:<path>"
    QString remotePath(const QString &localPath) const;
    QString output() const { return m_output; }

private:
    QString m_root;
    QString m_password;
    int m_port = 0;
    bool m_ok = false;
    QString m_output;
};

/// The text of a PDF (pdftotext), blanks run together; empty when it cannot be read.
QString pdfMetni(const QByteArray &pdf);

/// Lets a server started by the script reach the program folder's DATALAR:
/// started by root it runs as the system's firebird user, so the folders
/// leading there are opened to it and DATALAR given to it. Does nothing for
/// another user.
void serverMayUse(const QString &programFolder);

/// A TCP port nobody listens on at the moment.
int freePort();

} // namespace kvtest
