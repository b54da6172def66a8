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
/// The source tree (for scripts/).
QString sourceDir();

/// A temporary program folder: DATALAR/, RAPORLAR/ (the build's layouts),
/// VL_KV_Sablon.FDB and firebird/. By default firebird/ links to the build's
/// root; with privateRoot a root of its own is laid out (needed when the test
/// starts a server from it). The first ProgramFolder of a process points the
/// Firebird client at its root (the client reads it once per process).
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
    int port() const { return m_port; }
    /// "127.0.0.1/<port>:<path>"
    QString remotePath(const QString &localPath) const;
    QString output() const { return m_output; }

private:
    QString m_root;
    int m_port = 0;
    bool m_ok = false;
    QString m_output;
};

/// The text of a PDF (pdftotext), blanks run together; empty when it cannot be read.
QString pdfMetni(const QByteArray &pdf);

/// A TCP port nobody listens on at the moment.
int freePort();

} // namespace kvtest
