#pragma once
// A company database copied from the template, the data module connected to
// it, the first-run rows in place (period, "Admin", the default cash box) and
// the login context filled as after a sign-in of "Admin".

#include "TestEnv.h"
#include "platform/fb/Fb.h"

#include <QString>
#include <memory>

namespace kvtest {

class SignedIn
{
public:
    explicit SignedIn(const QString &dbName = QStringLiteral("TEST.FDB"), bool privateRoot = false);
    ~SignedIn();

    ProgramFolder &folder() { return *m_folder; }
    QString databasePath() const { return m_db; }
    qint64 kasaId() const { return m_kasaId; }

    /// Signs in as another type ("Yönetici", "Kullanıcı", "Misafir").
    void setUserType(const QString &type);

    /// Runs a statement on a connection of its own and returns the first
    /// column of the first row (a quick look at what is stored).
    QVariant scalar(const QString &sql) const;
    /// Runs a statement on a connection of its own (committed).
    void execute(const QString &sql) const;
    /// A connection of its own to the database, open: another PC.
    std::unique_ptr<fb::Connection> otherPc() const;
    /// Puts the code and transfer-number series back to their start, for tests
    /// that empty the movement tables between cases and expect first codes.
    void resetCodeSeries() const;

private:
    std::unique_ptr<ProgramFolder> m_folder;
    QString m_db;
    qint64 m_kasaId = 0;
};

} // namespace kvtest
