#pragma once
// A thin layer over Firebird's OO API: connections, explicit READ COMMITTED
// transactions with (retaining) commit and rollback, statements with named
// parameters, RETURNING, results fetched into rows, and the services API for
// backups. Every database error surfaces as fb::Error; nothing is swallowed.

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace Firebird {
class IAttachment;
class ITransaction;
class IStatement;
class IMessageMetadata;
} // namespace Firebird

namespace fb {

/// A database error with Firebird's own message text.
class Error : public std::runtime_error
{
public:
    Error(const QString &message, long gdsCode = 0, int sqlCode = 0);
    QString message() const { return m_message; }
    /// The first ISC error code of the status vector (isc_* constants), 0 when none.
    long gdsCode() const { return m_gds; }
    int sqlCode() const { return m_sql; }
    /// True for a duplicate key in a unique index.
    bool isUniqueViolation() const;
    /// True for deadlocks, update conflicts (a waited-for row changed or
    /// deleted) and lock timeouts: the work may be retried.
    bool isLockConflict() const;
    /// The link to the database is gone: the server stopped or restarted, the
    /// network dropped, the attachment was shut down.
    bool isLinkLost() const;

private:
    QString m_message;
    long m_gds;
    int m_sql;
};

/// How to reach a database.
struct ConnectParams
{
    /// A local file path, or "host/port:path" / "host:path" for a server.
    QString database;
    QString user = QStringLiteral("SYSDBA");
    QString password;
    /// Local paths go through the embedded engine only (never a loopback
    /// server). Ignored for server paths.
    bool embedded = true;
};

/// True when the path names a server ("host/port:/path" or "host:/path").
bool isRemotePath(const QString &database);

class Transaction;
class Query;

/// One attachment to one database.
class Connection
{
public:
    Connection();
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    /// Opens (closing first when open). Throws fb::Error.
    void open(const ConnectParams &params);
    /// Detaches; open transactions are rolled back. Never throws.
    void close();
    /// Deletes the open database (its file) and closes. Throws fb::Error
    /// (another attachment still using it, for one).
    void dropDatabase();
    bool isOpen() const;
    const ConnectParams &params() const { return m_params; }

    /// With auto-reconnect a connection whose link dropped attaches again by
    /// itself: a statement that finds the link gone is run again on the new
    /// link when its transaction holds no uncommitted writes (those were lost
    /// with the link, and only the whole document can write them again), and a
    /// transaction that starts on a connection left closed by a failed attempt
    /// tries to attach first. When the database cannot be reached the error
    /// says so. Off unless set.
    void setAutoReconnect(bool on) { m_autoReconnect = on; }
    bool autoReconnect() const { return m_autoReconnect; }
    /// Drops the attachment (dead or not) and every transaction on it, and
    /// attaches again with the same parameters. Throws fb::Error.
    void reconnect();

    Firebird::IAttachment *attachment() const { return m_att; }
    /// Changes at every open(), so prepared statements know when to re-prepare.
    quint64 generation() const { return m_generation; }

private:
    friend class Transaction;
    Firebird::IAttachment *m_att = nullptr;
    quint64 m_generation = 0;
    ConnectParams m_params;
    bool m_autoReconnect = false;
    bool m_everOpened = false;
    QVector<Transaction *> m_transactions;
};

/// A READ COMMITTED (record version, wait) read-write transaction, or a
/// read-only one.
/// Not started on construction; start() or any query running on it starts it.
class Transaction
{
public:
    explicit Transaction(Connection &conn);
    ~Transaction(); ///< rolls back when still active
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void start();
    bool isActive() const { return m_tra != nullptr; }
    void commit();
    void rollback();
    /// Commits and keeps the same transaction open (context variables survive).
    void commitRetaining();
    /// Undoes everything since the last commit and keeps the transaction open.
    void rollbackRetaining();

    Connection &connection() const { return *m_conn; }
    Firebird::ITransaction *handle(); ///< starts when not active

    /// Lock wait in seconds before a conflicting write gives up (default 30).
    /// Takes effect at the next start().
    void setLockTimeout(int seconds) { m_lockTimeout = seconds; }
    int lockTimeout() const { return m_lockTimeout; }
    /// A read-only transaction (takes effect at the next start()). Read
    /// committed and read-only, it holds back no garbage collection however
    /// long it stays open.
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool isReadOnly() const { return m_readOnly; }

    /// A statement kept prepared on this transaction for code run again and
    /// again (code draws, bulk inserts); it lives as long as the transaction.
    /// Bindings of the previous use are cleared.
    Query &cached(const QString &sql);

    /// Writes ran since the last commit or rollback.
    bool hasPendingWrites() const { return m_pendingWrites; }

private:
    friend class Connection;
    friend class Query;
    /// After a lost link: attaches again when that is safe for this
    /// transaction (see Connection::setAutoReconnect) and returns true.
    bool relinkAfter(const Error &e);
    /// Runs the end of the transaction; one whose link dropped is let go of.
    template <typename F>
    void ending(F &&fn);
    void detachFromConnection();
    void endRetaining(bool commit);
    Connection *m_conn;
    Firebird::ITransaction *m_tra = nullptr;
    int m_lockTimeout = 30;
    bool m_readOnly = false;
    bool m_pendingWrites = false;
    QHash<QString, Query *> m_cache;
};

/// One result row: values by position, names shared with the query.
struct Columns
{
    QStringList names; ///< upper-case aliases as the server returns them
    QHash<QString, int> index; ///< upper-case name -> position
    int indexOf(const QString &name) const;
};

/// A statement on a transaction. Text may hold named parameters (":CID",
/// ":param0"); values are bound by name, case-insensitively. A select is fetched
/// into memory whole on open(); exec() runs anything else, and a statement
/// with RETURNING fills one row readable like a select's.
///
/// Values: null is an invalid QVariant; int, qlonglong, double, bool, QString,
/// QDate, QTime, QDateTime and QByteArray (BLOB) are sent as such and the
/// server converts them to the column's type (a too long text fails).
/// Results: integers as int/qlonglong, scaled NUMERICs and floats as double,
/// texts as QString (CHAR right-trimmed), DATE/TIME/TIMESTAMP as
/// QDate/QTime/QDateTime, BLOBs as QByteArray, NULL as an invalid QVariant.
class Query
{
public:
    explicit Query(Transaction &tr);
    Query(Transaction &tr, const QString &sql);
    ~Query();
    Query(const Query &) = delete;
    Query &operator=(const Query &) = delete;

    // Statement text, in the manner of SQL.Clear / SQL.Add.
    void setSql(const QString &sql);
    void clear();
    void add(const QString &piece); ///< appends a line
    QString sql() const { return m_sql; }
    Transaction &transaction() const { return *m_tr; }

    /// Binds a parameter by name (without the colon). Throws fb::Error when the
    /// statement has no such parameter (at run time).
    Query &bind(const QString &name, const QVariant &value);
    Query &bindNull(const QString &name) { return bind(name, QVariant()); }
    void clearBindings();
    /// The names of the statement's parameters, upper case, in order of first use.
    QStringList parameterNames() const;

    /// Runs a select and fetches every row.
    Query &open();
    /// Runs a statement. With RETURNING its single row becomes the result.
    Query &exec();
    /// Runs a select calling fn for each row as it is fetched (rows are not kept).
    void forEach(const std::function<void(const QVariantList &row, const Columns &cols)> &fn);
    /// The same, fn owning the row: it may change it or move it away.
    void forEachRow(const std::function<void(QVariantList &row)> &fn);
    /// Runs a select and appends every row to rows, complete(row) called on
    /// each first when given. A long result is converted on a second thread
    /// while the engine fetches: complete must then touch nothing but its
    /// row (and state of its own). open() is fetchAll into the query's rows.
    void fetchAll(QVector<QVariantList> &rows, const std::function<void(QVariantList &row)> &complete = {});
    /// Rows inserted, updated or deleted by the last exec().
    qint64 rowsAffected() const { return m_affected; }
    /// Releases the result rows and the prepared statement.
    void close();

    // Results of the last open()/exec().
    int rowCount() const { return m_rows.size(); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    const Columns &columns() const { return *m_cols; }
    std::shared_ptr<const Columns> sharedColumns() const { return m_cols; }
    const QVector<QVariantList> &rows() const { return m_rows; }
    QVector<QVariantList> takeRows();
    /// Value of a field in a row; throws fb::Error for an unknown field name.
    QVariant value(int row, const QString &field) const;
    /// Value in the current row (the first after open(), see first()/last()/next()).
    QVariant value(const QString &field) const;
    QVariant operator[](const QString &field) const { return value(field); }
    bool hasField(const QString &field) const;

    // A cursor over the fetched rows, for code that reads "the last row".
    void first() { m_cur = 0; }
    void last() { m_cur = m_rows.size() - 1; }
    void next() { ++m_cur; }
    bool eof() const { return m_cur < 0 || m_cur >= m_rows.size(); }
    int recNo() const { return m_cur; }
    void setRecNo(int r) { m_cur = r; }

private:
    void prepare();
    void forEachRaw(const std::function<void(const unsigned char *message)> &fn);
    void fetch(const std::function<void(const unsigned char *message)> &fn);
    void execOnce();
    void buildInput(std::vector<unsigned char> &buf, Firebird::IMessageMetadata *&meta);
    struct FieldDesc
    {
        unsigned offset, nullOffset, type, length;
        int scale, subType;
    };
    QVariant readValue(const unsigned char *buf, const FieldDesc &f, int column);
    QString sharedText(int column, const char *p, unsigned len);
    void readRow(const unsigned char *buf, QVariantList &row);
    void releaseStatement();

    Transaction *m_tr;
    QString m_sql;
    QByteArray m_preparedSql;      // text with '?' in place of the names
    QStringList m_paramOrder;      // name per '?' position, upper case
    QHash<QString, QVariant> m_values;
    Firebird::IStatement *m_stmt = nullptr;
    Firebird::IAttachment *m_stmtAtt = nullptr;
    quint64 m_stmtGeneration = 0;
    std::vector<FieldDesc> m_outFields;
    unsigned m_outLength = 0; ///< bytes of an output message
    struct SharedTexts
    {
        std::vector<std::pair<QByteArray, QString>> entries;
        size_t last = 0; ///< the entry the row before found
        int misses = 0;
        bool on = true;
    };
    std::vector<SharedTexts> m_shared; ///< per column, for one fetch
    Firebird::IMessageMetadata *m_inMeta = nullptr;
    // The description the bound values were last sent with, kept while
    // their types stay the same.
    struct SentSlot
    {
        unsigned type = 0, length = 0, offset = 0, nullOffset = 0;
    };
    Firebird::IMessageMetadata *m_sentMeta = nullptr;
    std::vector<SentSlot> m_sent;
    unsigned m_sentLength = 0;
    std::vector<unsigned> m_declaredLength;
    std::vector<unsigned> m_declaredType; ///< the server's type of each parameter (0 when scaled)
    Firebird::IMessageMetadata *m_outMeta = nullptr;
    bool m_hasCursor = false;
    std::shared_ptr<Columns> m_cols;
    QVector<QVariantList> m_rows;
    int m_cur = -1;
    qint64 m_affected = 0;
};

/// Rewrites ":name" parameters to "?" (outside literals, quoted names and
/// comments) and returns the name of each position, upper case.
QByteArray rewriteNamedParameters(const QString &sql, QStringList *order);

/// The services API: backup and restore with their verbose lines.
class Services
{
public:
    /// server: empty for the embedded engine, else "host/port" or "host".
    Services(const QString &server, const QString &user, const QString &password);
    /// Backs dbPath (a path as the server sees it) up into fbkPath, handing
    /// each verbose line to onLine. Throws fb::Error.
    void backup(const QString &dbPath, const QString &fbkPath,
                const std::function<void(const QString &)> &onLine = {});
    /// Restores fbkPath into a new database dbPath (replacing when replace).
    void restore(const QString &fbkPath, const QString &dbPath, bool replace,
                 const std::function<void(const QString &)> &onLine = {});

private:
    void run(const QByteArray &spb, const std::function<void(const QString &)> &onLine);
    QString m_server, m_user, m_password;
};

/// A local date and time as the database stores it, built without asking
/// the time zone for every value (the zone's offset is found once per day;
/// glibc reads the zone file again on every conversion when TZ is unset).
QDateTime localDateTime(const QDate &date, const QTime &time);

/// Stops the engine's threads; call once at the end of main() after every
/// connection is closed (the engine's own exit-time shutdown can hang).
void shutdown();

/// Creates an empty database file (used by tests and tools; company databases
/// are always copies of the template). Throws fb::Error.
void createDatabase(const QString &path, const QString &user = QStringLiteral("SYSDBA"),
                    const QString &password = QString());

} // namespace fb
