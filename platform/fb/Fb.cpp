/*
 * Runs SQL against Firebird through its object interface and hands the results back as Qt values.
 * A Query turns named parameters into positional ones, prepares itself on the connection's current
 * attachment, packs bound values into a message and decodes the rows that return; its Transaction
 * starts on first need. Connection and Query share an attachment handle and a generation number,
 * which tell a statement whether the link it was prepared on still exists. After a lost link, work
 * is repeated once if nothing would be lost by it. Backup and restore go through the service
 * manager instead.
 */
#include "platform/fb/Fb.h"

#include <firebird/Interface.h>
#include <ibase.h>

#include <QFile>
#include <QRegularExpression>

#include <cmath>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <cstring>
#include <limits>

using namespace Firebird;

namespace fb {

namespace {

// The function-local static asks the client library for its entry point once, and the language
// makes that first call safe when two threads arrive together.
IMaster *master()
{
    static IMaster *m = fb_get_master_interface();
    return m;
}

IUtil *util() { return master()->getUtilInterface(); }

// A status wrapper per call; turns a failed status into fb::Error.
class Status
{
public:
    // The order of the members matters: m_wrap is built around m_status, so m_status has to be
    // declared, and thereby initialised, first.
    Status() : m_status(master()->getStatus()), m_wrap(m_status) {}
    ~Status() { m_status->dispose(); }
    // Lets a call be written as f(&st, ...) while passing the throwing wrapper. Any engine call
    // given it raises FbException on failure, which is why the code below does not test a status
    // after each call.
    ThrowStatusWrapper *operator&() { return &m_wrap; }

private:
    IStatus *m_status;
    ThrowStatusWrapper m_wrap;
};

// Builds the message from the whole status vector but takes as gdsCode() just its first code. The
// tests on Error compare that one code exactly, so a cause standing further back in the vector
// shows up in the text alone; this is why some of them search the message too.
Error toError(const FbException &e)
{
    const IStatus *st = e.getStatus();
    char buf[2048];
    util()->formatStatus(buf, sizeof(buf), const_cast<IStatus *>(st));
    const intptr_t *errs = st->getErrors();
    long gds = 0;
    // The vector is a sequence of tagged entries; the number in errs[1] is an error code if the
    // tag before it says so. Otherwise gds stays 0.
    if (errs && errs[0] == isc_arg_gds)
        gds = static_cast<long>(errs[1]);
    // the most specific code comes later in the vector for some errors
    int sql = errs ? int(isc_sqlcode(reinterpret_cast<const ISC_STATUS *>(errs))) : 0;
    return Error(QString::fromUtf8(buf).trimmed(), gds, sql);
}

// Runs fn translating Firebird exceptions.
template <typename F>
auto guarded(F &&fn) -> decltype(fn())
{
    // An fb::Error thrown inside fn is no FbException and passes through unchanged. Guarded calls
    // can therefore be nested, as when fetch() calls buildInput(), without an error being
    // translated twice.
    try {
        return fn();
    } catch (const FbException &e) {
        throw toError(e);
    }
}

bool statusHas(const Error &e, std::initializer_list<long> codes)
{
    for (long c : codes)
        if (e.gdsCode() == c)
            return true;
    return false;
}

} // namespace

// ---------------------------------------------------------------- Error

Error::Error(const QString &message, long gdsCode, int sqlCode)
    : std::runtime_error(message.toStdString()), m_message(message), m_gds(gdsCode), m_sql(sqlCode)
{
}

// The codes cover a violation reported first in the vector; the English texts catch one that is
// wrapped in another error, whose own code then comes first.
bool Error::isUniqueViolation() const
{
    return statusHas(*this, {isc_unique_key_violation, isc_no_dup})
        || m_message.contains(QLatin1String("violation of PRIMARY or UNIQUE KEY"))
        || m_message.contains(QLatin1String("attempt to store duplicate value"));
}

// Covers both a conflict found at once and a wait that ran out, so a caller can treat them alike:
// roll back and try the work again.
bool Error::isLockConflict() const
{
    return statusHas(*this, {isc_deadlock, isc_lock_conflict, isc_update_conflict, isc_lock_timeout})
        || m_message.contains(QLatin1String("deadlock"))
        || m_message.contains(QLatin1String("update conflicts with concurrent update"))
        // the row was deleted by the transaction this one waited for
        || m_message.contains(QLatin1String("cannot update erased record"))
        || m_message.contains(QLatin1String("lock time-out"));
}

// Goes by codes alone, without searching the text. The answer decides whether a transaction handle
// is dropped in ending() and whether relinkAfter() may connect again, so a code added here widens
// both.
bool Error::isLinkLost() const
{
    return statusHas(*this, {isc_network_error, isc_net_read_err, isc_net_write_err, isc_net_connect_err,
                             isc_conn_lost, isc_lost_db_connection, isc_att_shutdown, isc_shutdown,
                             isc_bad_db_handle});
}

// Splits at the first colon. "srv:/data/a.fdb" has the head "srv" and is remote;
// "srv/3050:/data/a.fdb" has one slash followed by a port and is remote too; "/data/x:y.fdb" has
// the head "/data/x", which has nothing before its first slash, and is local.
bool isRemotePath(const QString &database)
{
    // "host/port:/path", "host:/path"; a plain absolute path is local.
    const int colon = database.indexOf(QLatin1Char(':'));
    // No colon gives -1, and a colon in first place leaves no host name; both count as local.
    if (colon <= 0)
        return false;
    const QString head = database.left(colon);
    if (head.contains(QLatin1Char('/')) && !QRegularExpression(QStringLiteral("^[^/]+/[0-9a-zA-Z_]+$")).match(head).hasMatch())
        return false;
    return true;
}

// ---------------------------------------------------------------- Connection

Connection::Connection() = default;

Connection::~Connection()
{
    close();
    // Transactions may outlive the connection. Clearing their back pointer keeps ~Transaction from
    // removing itself from a list that no longer exists.
    for (Transaction *t : m_transactions)
        t->detachFromConnection();
}

bool Connection::isOpen() const { return m_att != nullptr; }

// Opens a new attachment after ending the old one. The parameters are stored before the attempt,
// so that reconnect() can use them again even when this attempt fails.
void Connection::open(const ConnectParams &params)
{
    close();
    m_params = params;
    // Counts attempts, not successes. A new attachment can be given the address of a freed one, so
    // comparing pointers is not enough to tell whether a statement belongs to it; the generation
    // settles that.
    ++m_generation;
    guarded([&] {
        Status st;
        IXpbBuilder *dpb = util()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
        dpb->insertTag(&st, isc_dpb_utf8_filename);
        dpb->insertString(&st, isc_dpb_user_name, params.user.toUtf8().constData());
        if (!params.password.isEmpty())
            dpb->insertString(&st, isc_dpb_password, params.password.toUtf8().constData());
        // Text crosses the link as UTF-8 whatever the columns are stored in, which is what the
        // toUtf8() and fromUtf8() calls in Query rely on.
        dpb->insertString(&st, isc_dpb_lc_ctype, "UTF8");
        const bool remote = isRemotePath(params.database);
        // The embedded engine is asked for by name just for a local path; for a remote one
        // params.embedded has no effect.
        if (!remote && params.embedded)
            dpb->insertString(&st, isc_dpb_config, "Providers=Engine12");
        IProvider *prov = master()->getDispatcher();
        try {
            m_att = prov->attachDatabase(&st, params.database.toUtf8().constData(),
                                         dpb->getBufferLength(&st), dpb->getBuffer(&st));
        } catch (...) {
            // The parameter block and the provider are freed on both ways out, since neither
            // belongs to the attachment. They have to live until attachDatabase() returns because
            // it reads the block's buffer.
            dpb->dispose();
            prov->release();
            throw;
        }
        dpb->dispose();
        prov->release();
        return 0;
    });
    // Reached on success alone. Transaction::start() connects again by itself if this is set, so a
    // connection that has not yet worked reports its state instead of trying repeatedly.
    m_everOpened = true;
}

// Works on a copy because open() assigns m_params from its argument, and passing the member itself
// would make source and target the same object. If the attempt fails, the connection stays closed
// and the error reaches the caller.
void Connection::reconnect()
{
    const ConnectParams p = m_params;
    close();
    open(p);
}

// Deletes the database behind the open attachment. Open transactions are rolled back first, since
// they would stand in the way; a failing rollback is swallowed and its handle released.
void Connection::dropDatabase()
{
    if (!m_att)
        throw Error(QStringLiteral("Veri tabanı bağlantısı açık değil."));
    for (Transaction *t : m_transactions)
        if (t->m_tra) {
            try {
                Status st;
                t->m_tra->rollback(&st);
            } catch (...) {
                t->m_tra->release();
            }
            t->m_tra = nullptr;
        }
    guarded([&] {
        Status st;
        m_att->dropDatabase(&st);
        // A successful drop also gives up the attachment interface, so the pointer is just
        // cleared. If the drop throws, this line is skipped and the connection still counts as
        // open.
        m_att = nullptr;
        return 0;
    });
}

// Ends the link without throwing, which lets the destructor and open() call it in any state.
// Transactions go first because the engine refuses to detach while one is active. The Transaction
// objects stay registered and can start again after the next open().
void Connection::close()
{
    for (Transaction *t : m_transactions) {
        if (t->m_tra) {
            try {
                Status st;
                // A rollback that succeeds releases the interface itself; one that throws does
                // not, so the handler has to. The same pairing holds for detach, commit and the
                // closing of a cursor.
                t->m_tra->rollback(&st);
            } catch (...) {
                if (t->m_tra) {
                    t->m_tra->release();
                }
            }
            t->m_tra = nullptr;
        }
    }
    if (m_att) {
        try {
            Status st;
            m_att->detach(&st);
            m_att = nullptr;
        } catch (...) {
            // the link may be gone already; drop the handle
            m_att->release();
            m_att = nullptr;
        }
    }
}

// ---------------------------------------------------------------- Transaction

Transaction::Transaction(Connection &conn) : m_conn(&conn) { conn.m_transactions.append(this); }

Transaction::~Transaction()
{
    // The cached queries are deleted while the transaction and its connection can still be asked
    // for, because freeing a statement looks at both.
    qDeleteAll(m_cache);
    m_cache.clear();
    if (m_tra) {
        try {
            Status st;
            m_tra->rollback(&st);
        } catch (...) {
            m_tra->release();
        }
        m_tra = nullptr;
    }
    if (m_conn)
        m_conn->m_transactions.removeAll(this);
}

void Transaction::detachFromConnection() { m_conn = nullptr; }

// Returns one Query per SQL text, kept until the transaction object is destroyed, so repeated
// calls skip the preparation. The caller must not delete it. Two users of the same text share the
// object: opening it again replaces the rows the first one is still reading.
Query &Transaction::cached(const QString &sql)
{
    // Looking up a new text inserts a null pointer, and q refers to that very entry, so the
    // assignment below fills the cache without a second lookup.
    Query *&q = m_cache[sql];
    if (!q)
        q = new Query(*this, sql);
    // Values from the previous use are dropped, so a parameter the caller forgets raises an error
    // instead of silently taking an old value.
    q->clearBindings();
    return *q;
}

template <typename F>
void Transaction::ending(F &&fn)
{
    // Runs a commit or rollback. On an ordinary failure the handle and m_pendingWrites stay as
    // they are and the caller can still roll back; the error is rethrown in either case.
    try {
        guarded(fn);
    } catch (const Error &e) {
        // a transaction of a dropped link is gone on the server: let go of it
        if (e.isLinkLost() && m_tra) {
            m_tra->release();
            m_tra = nullptr;
            m_pendingWrites = false;
        }
        throw;
    }
}

// Decides whether a failed statement may run again. Writes already made in this transaction rule
// it out, because they vanished with the link and repeating just the last statement would hide
// that. True means the link is new and the caller should repeat its work.
bool Transaction::relinkAfter(const Error &e)
{
    if (!e.isLinkLost() || !m_conn || !m_conn->m_autoReconnect || m_pendingWrites)
        return false;
    // Connecting again closes first, which ends the handle of every transaction registered on the
    // connection. Each starts afresh at its next handle(). If connecting fails, that error
    // replaces the one being handled.
    m_conn->reconnect();
    return true;
}

// Does nothing when a transaction is already active, so callers may call it freely.
void Transaction::start()
{
    if (m_tra)
        return;
    // a link that dropped and could not be made again at once: try once more
    if (!m_conn->m_att && m_conn->m_autoReconnect && m_conn->m_everOpened)
        m_conn->reconnect();
    if (!m_conn->m_att)
        throw Error(QStringLiteral("Veri tabanı bağlantısı açık değil."));
    m_pendingWrites = false;
    guarded([&] {
        Status st;
        IXpbBuilder *tpb = util()->getXpbBuilder(&st, IXpbBuilder::TPB, nullptr, 0);
        // Read committed with record versions: each statement sees what others have committed by
        // then, and reading a row that someone else is changing gives its last committed version
        // instead of waiting.
        tpb->insertTag(&st, isc_tpb_read_committed);
        tpb->insertTag(&st, isc_tpb_rec_version);
        // The wait and its limit are set for writing transactions alone. A limit of 0 or less adds
        // no timeout, which means waiting until the other transaction ends; a positive one is in
        // seconds.
        if (m_readOnly) {
            tpb->insertTag(&st, isc_tpb_read);
        } else {
            tpb->insertTag(&st, isc_tpb_write);
            tpb->insertTag(&st, isc_tpb_wait);
            if (m_lockTimeout > 0)
                tpb->insertInt(&st, isc_tpb_lock_timeout, m_lockTimeout);
        }
        try {
            m_tra = m_conn->m_att->startTransaction(&st, tpb->getBufferLength(&st), tpb->getBuffer(&st));
        } catch (...) {
            tpb->dispose();
            throw;
        }
        tpb->dispose();
        return 0;
    });
}

// The way in for the engine calls that need a transaction: asking for the handle starts one if
// necessary. The pointer is valid until the next commit, rollback or close, so it is fetched anew
// for each call and not kept.
ITransaction *Transaction::handle()
{
    start();
    return m_tra;
}

// Without an active transaction there is nothing to do and no error. After success the next
// statement starts a new transaction.
void Transaction::commit()
{
    if (!m_tra)
        return;
    ending([&] {
        Status st;
        m_tra->commit(&st);
        // Cleared inside the guarded part, after the call: when commit throws, m_tra still holds
        // the transaction.
        m_tra = nullptr;
        return 0;
    });
    m_pendingWrites = false;
}

void Transaction::rollback()
{
    if (!m_tra)
        return;
    ending([&] {
        Status st;
        m_tra->rollback(&st);
        m_tra = nullptr;
        return 0;
    });
    m_pendingWrites = false;
}

// Both retaining ends keep the same transaction open; one that is not started
// yet just starts, so the caller always holds an active transaction after them.
void Transaction::endRetaining(bool commit)
{
    if (!m_tra) {
        start();
        return;
    }
    ending([&] {
        Status st;
        if (commit)
            m_tra->commitRetaining(&st);
        else
            m_tra->rollbackRetaining(&st);
        return 0;
    });
    m_pendingWrites = false;
}

void Transaction::commitRetaining() { endRetaining(true); }

void Transaction::rollbackRetaining() { endRetaining(false); }

// ---------------------------------------------------------------- Columns

int Columns::indexOf(const QString &name) const
{
    // The keys were put in upper case by prepare(), so the lookup ignores case. An unknown name
    // gives -1.
    auto it = index.constFind(name.toUpper());
    return it == index.constEnd() ? -1 : it.value();
}

// ---------------------------------------------------------------- parameters

QByteArray rewriteNamedParameters(const QString &sql, QStringList *order)
{
    // Copies the text and replaces each :name by a question mark, noting the names in order. "A =
    // :id OR B = :id" becomes "A = ? OR B = ?" with the order ID, ID: a repeated name is listed
    // each time, so that position i in the list is parameter i of the statement. Colons inside
    // literals, quoted names and comments are left alone.
    QString out;
    out.reserve(sql.size());
    const int n = sql.size();
    int i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // literal or quoted identifier, doubled quotes escape
            const QChar q = c;
            out += c;
            ++i;
            while (i < n) {
                out += sql[i];
                if (sql[i] == q) {
                    // In 'it''s' the first inner quote is followed by another: both are copied and
                    // the scan stays inside the literal. A single quote ends it. An unclosed
                    // literal runs to the end of the text.
                    if (i + 1 < n && sql[i + 1] == q) {
                        out += sql[i + 1];
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            // Stops before the line break, which the main loop then copies as an ordinary
            // character.
            while (i < n && sql[i] != QLatin1Char('\n'))
                out += sql[i++];
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            const int end = sql.indexOf(QLatin1String("*/"), i + 2);
            const int stop = end < 0 ? n : end + 2;
            out += sql.mid(i, stop - i);
            i = stop;
            continue;
        }
        // A letter or underscore must follow the colon; in "1:5" the colon is copied as it stands.
        if (c == QLatin1Char(':') && i + 1 < n
            && (sql[i + 1].isLetter() || sql[i + 1] == QLatin1Char('_'))) {
            int j = i + 1;
            while (j < n && (sql[j].isLetterOrNumber() || sql[j] == QLatin1Char('_') || sql[j] == QLatin1Char('$')))
                ++j;
            if (order)
                order->append(sql.mid(i + 1, j - i - 1).toUpper());
            out += QLatin1Char('?');
            i = j;
            continue;
        }
        out += c;
        ++i;
    }
    return out.toUtf8();
}

// ---------------------------------------------------------------- Query

Query::Query(Transaction &tr) : m_tr(&tr), m_cols(std::make_shared<Columns>()) {}

Query::Query(Transaction &tr, const QString &sql) : Query(tr) { setSql(sql); }

Query::~Query() { releaseStatement(); }

// Lets go of the statement and all that was derived from it, and swallows errors because the
// destructor calls it. The column names in m_cols and the fetched rows remain, so a result can
// still be read by name after its statement is gone.
void Query::releaseStatement()
{
    try {
        Status st;
        if (m_inMeta) { m_inMeta->release(); m_inMeta = nullptr; }
        if (m_sentMeta) { m_sentMeta->release(); m_sentMeta = nullptr; }
        // What was learned about the parameters belongs to this statement. Emptying it makes
        // buildInput() ask the server again after the next preparation.
        m_sent.clear();
        m_declaredLength.clear();
        m_declaredType.clear();
        if (m_outMeta) { m_outMeta->release(); m_outMeta = nullptr; }
        if (m_stmt) {
            // a statement of a connection that was closed meanwhile is only released
            if (m_stmtAtt && m_stmtAtt == m_tr->connection().attachment()
                && m_stmtGeneration == m_tr->connection().generation())
                m_stmt->free(&st);
            else
                m_stmt->release();
            m_stmt = nullptr;
        }
    } catch (...) {
        if (m_stmt) m_stmt->release();
        m_stmt = nullptr;
    }
    m_stmtAtt = nullptr;
}

// Keeps the prepared statement when the text has not changed. Bound values survive a change of
// text; names the new text does not use are ignored when it runs.
void Query::setSql(const QString &sql)
{
    if (sql == m_sql && m_stmt)
        return;
    releaseStatement();
    m_sql = sql;
    m_paramOrder.clear();
    m_preparedSql = rewriteNamedParameters(sql, &m_paramOrder);
}

void Query::clear()
{
    releaseStatement();
    m_sql.clear();
    m_paramOrder.clear();
    m_preparedSql.clear();
    m_values.clear();
    m_rows.clear();
    m_cur = -1;
}

// Pieces are joined by a line break, so a "--" comment at the end of one does not swallow the
// next. The whole text is scanned again each time, because a literal or comment may reach across
// pieces.
void Query::add(const QString &piece)
{
    QString s = m_sql;
    if (!s.isEmpty())
        s += QLatin1Char('\n');
    s += piece;
    setSql(s);
}

// ":id", "id" and "ID" all name the same parameter, and binding it again replaces the value. A
// name missing from the SQL raises no error.
Query &Query::bind(const QString &name, const QVariant &value)
{
    QString n = name.toUpper();
    if (n.startsWith(QLatin1Char(':')))
        n.remove(0, 1);
    m_values.insert(n, value);
    return *this;
}

void Query::clearBindings() { m_values.clear(); }

// Each name once, in the order of first appearance, unlike m_paramOrder, which repeats names.
QStringList Query::parameterNames() const
{
    QStringList out;
    for (const QString &n : m_paramOrder)
        if (!out.contains(n))
            out << n;
    return out;
}

// Makes sure a statement exists for the present link, and costs nothing when it already does.
// After a reconnect the attachment or generation differs, so the old statement is released and the
// same SQL prepared again; that is what makes a repeated fetch or exec work.
void Query::prepare()
{
    IAttachment *att = m_tr->connection().attachment();
    if (!att && m_tr->connection().autoReconnect()) {
        m_tr->start(); // attaches again when an earlier attempt left the connection closed
        att = m_tr->connection().attachment();
    }
    if (m_stmt && m_stmtAtt == att && m_stmtGeneration == m_tr->connection().generation())
        return;
    releaseStatement();
    if (!att)
        throw Error(QStringLiteral("Veri tabanı bağlantısı açık değil."));
    if (m_preparedSql.trimmed().isEmpty())
        throw Error(QStringLiteral("Boş SQL metni."));
    guarded([&] {
        Status st;
        // The transaction is started here if need be. That cannot replace the attachment held in
        // att, because start() connects again just when there is none.
        m_stmt = att->prepare(&st, m_tr->handle(), 0, m_preparedSql.constData(), SQL_DIALECT_V6,
                              IStatement::PREPARE_PREFETCH_METADATA);
        m_stmtAtt = att;
        m_stmtGeneration = m_tr->connection().generation();
        m_inMeta = m_stmt->getInputMetadata(&st);
        m_outMeta = m_stmt->getOutputMetadata(&st);
        // Separates statements that deliver rows through a cursor from those executed in one step;
        // fetch() and execOnce() choose their way by it.
        m_hasCursor = (m_stmt->getFlags(&st) & IStatement::FLAG_HAS_CURSOR) != 0;
        auto cols = std::make_shared<Columns>();
        const unsigned count = m_outMeta->getCount(&st);
        for (unsigned i = 0; i < count; ++i) {
            QString alias = QString::fromUtf8(m_outMeta->getAlias(&st, i)).trimmed().toUpper();
            if (alias.isEmpty())
                alias = QString::fromUtf8(m_outMeta->getField(&st, i)).trimmed().toUpper();
            cols->names << alias;
            // With "SELECT A.ID, B.ID" both columns are named ID; the name finds column 0, and the
            // second one can be read by its position alone.
            if (!cols->index.contains(alias))
                cols->index.insert(alias, int(i));
        }
        m_outLength = m_outMeta->getMessageLength(&st);
        m_outFields.clear();
        m_outFields.reserve(count);
        for (unsigned i = 0; i < count; ++i) {
            FieldDesc f;
            f.offset = m_outMeta->getOffset(&st, i);
            f.nullOffset = m_outMeta->getNullOffset(&st, i);
            // The lowest bit of a type code says that the field may be null. Removing it lets one
            // case cover both forms: 448 and 449 are both SQL_VARYING. Nulls are read from the
            // flag in each message instead.
            f.type = m_outMeta->getType(&st, i) & ~1u;
            f.length = m_outMeta->getLength(&st, i);
            f.scale = m_outMeta->getScale(&st, i);
            f.subType = m_outMeta->getSubType(&st, i);
            m_outFields.push_back(f);
        }
        m_cols = cols;
        return 0;
    });
}

namespace {

// Puts a UTF-8 text into a VARYING slot of the given byte length.
void putVarying(unsigned char *p, unsigned capacity, const QByteArray &s)
{
    // A VARYING is a two-byte length followed by the text, without a terminator. "AB" takes four
    // bytes, and the rest of the slot stays as buildInput() zeroed it. The length counts bytes,
    // not characters.
    const unsigned len = std::min<unsigned>(capacity, unsigned(s.size()));
    const uint16_t l = uint16_t(len);
    std::memcpy(p, &l, 2);
    std::memcpy(p + 2, s.constData(), len);
}

// The engine's dates count days from 17 November 1858 (Julian day 2400001)
// and its times tenths of a millisecond from midnight.
ISC_DATE encDate(const QDate &d) { return ISC_DATE(d.toJulianDay() - 2400001); }
// 06:30 is 23,400,000 milliseconds and is sent as 234,000,000.
ISC_TIME encTime(const QTime &t) { return ISC_TIME(t.msecsSinceStartOfDay()) * 10; }
// Day 0 is 17 November 1858, and 51544 gives Julian day 2451545, which is 1 January 2000.
QDate dateOf(ISC_DATE d) { return QDate::fromJulianDay(qint64(d) + 2400001); }
// The integer division drops the tenths of a millisecond, which QTime cannot hold.
QTime timeOf(ISC_TIME t) { return QTime::fromMSecsSinceStartOfDay(int(t / 10)); }

} // namespace

namespace {

// How a bound value is described to the server; a null fits any description.
struct Slot
{
    unsigned type = 0; // 0: null
    unsigned length = 0;
    int subType = 0;
};

/// The type a bound value is sent as: 0 for null (a date or time that is
/// none included), SQL_VARYING for a text (anything that is not a number,
/// flag, date, time or byte array).
unsigned sentType(const QVariant &v)
{
    // This catches an empty QVariant. One that holds an invalid date or time need not count as
    // null itself, so those types are checked once more in their own cases.
    if (!v.isValid() || v.isNull())
        return 0;
    switch (v.typeId()) {
    case QMetaType::Bool: return SQL_BOOLEAN;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULong:
    case QMetaType::ULongLong: return SQL_INT64;
    case QMetaType::Double:
    case QMetaType::Float: return SQL_DOUBLE;
    case QMetaType::QDate: return v.toDate().isValid() ? SQL_TYPE_DATE : 0;
    case QMetaType::QTime: return v.toTime().isValid() ? SQL_TYPE_TIME : 0;
    case QMetaType::QDateTime: return v.toDateTime().isValid() ? SQL_TIMESTAMP : 0;
    case QMetaType::QByteArray: return SQL_BLOB;
    default: return SQL_VARYING;
    }
}

// Gives the byte length of the slot for a type. With a declared width of 40, a text of 12 bytes
// gets 40 and one of 55 bytes gets 55; an empty text without a declared width still gets 1.
Slot slotOf(unsigned type, const QByteArray &text, unsigned declaredLength)
{
    Slot s;
    s.type = type;
    switch (type) {
    case 0: break;
    case SQL_BOOLEAN: s.length = 1; break;
    case SQL_SHORT: s.length = 2; break;
    case SQL_LONG: s.length = 4; break;
    case SQL_INT64:
    case SQL_DOUBLE: s.length = 8; break;
    case SQL_TYPE_DATE: s.length = sizeof(ISC_DATE); break;
    case SQL_TYPE_TIME: s.length = sizeof(ISC_TIME); break;
    case SQL_TIMESTAMP: s.length = sizeof(ISC_TIMESTAMP); break;
    case SQL_BLOB: s.length = sizeof(ISC_QUAD); break;
    default:
        // at least the parameter's own width, so that the next text of the
        // column fits the same description; a longer one still reaches the
        // server, which refuses it
        s.length = std::max<unsigned>({1u, declaredLength, unsigned(text.size())});
        break;
    }
    return s;
}

} // namespace

// Packs the bound values into a message and returns its description. Without parameters meta stays
// null, and callers pass null to the engine on that account. Otherwise the caller owns one
// reference to meta and has to release it, also on failure.
void Query::buildInput(std::vector<unsigned char> &buf, IMessageMetadata *&meta)
{
    meta = nullptr;
    if (m_paramOrder.isEmpty())
        return;
    guarded([&] {
        Status st;
        const unsigned count = m_inMeta->getCount(&st);
        if (count != unsigned(m_paramOrder.size()))
            throw Error(QStringLiteral("Parametre sayısı uyuşmuyor: %1").arg(m_sql));
        if (m_declaredLength.size() != count) {
            m_declaredLength.resize(count);
            m_declaredType.resize(count);
            for (unsigned i = 0; i < count; ++i) {
                m_declaredLength[i] = m_inMeta->getLength(&st, i);
                // A parameter with decimals is recorded as 0, so the narrowing further down passes
                // it by: a whole number for it travels as SQL_INT64 with scale 0 and the server
                // does the scaling.
                m_declaredType[i] = m_inMeta->getScale(&st, i) == 0 ? (m_inMeta->getType(&st, i) & ~1u) : 0;
            }
        }
        // Each parameter is described by the type of the value bound to it, so
        // that the server converts it into the column's type (and refuses what
        // does not fit, such as a too long text). The description is kept while
        // the bound types stay the same: a bulk insert builds it once.
        QVector<const QVariant *> values(static_cast<int>(count));
        // The UTF-8 form is kept because it is needed twice: its size decides the slot, and its
        // bytes are copied once the message layout is known.
        QVector<QByteArray> texts(static_cast<int>(count));
        std::vector<Slot> want(count);
        bool same = m_sentMeta != nullptr && m_sent.size() == count;
        for (unsigned i = 0; i < count; ++i) {
            const QString &name = m_paramOrder[int(i)];
            auto it = m_values.constFind(name);
            if (it == m_values.constEnd())
                throw Error(QStringLiteral("Parametre bağlanmadı: %1").arg(name));
            // The pointers lead into m_values, which stays unchanged until the message is filled.
            values[int(i)] = &it.value();
            const QVariant &v = it.value();
            unsigned type = sentType(v);
            if (type == SQL_VARYING)
                texts[int(i)] = v.toString().toUtf8();
            // a whole number for an INTEGER or SMALLINT goes as the server
            // describes it when it fits (no conversion on the way in)
            const unsigned declared = m_declaredType[i];
            // 1200 for a SMALLINT goes as SQL_SHORT; 70000 does not fit, stays SQL_INT64 and is
            // left for the server to refuse.
            if (type == SQL_INT64 && (declared == SQL_LONG || declared == SQL_SHORT)) {
                const qlonglong x = v.toLongLong();
                if (declared == SQL_LONG ? (x >= INT32_MIN && x <= INT32_MAX) : (x >= INT16_MIN && x <= INT16_MAX))
                    type = declared;
            }
            want[i] = slotOf(type, texts[int(i)], m_declaredLength[i]);
            // Text slots may be longer than needed, other types must match exactly. After a
            // 55-byte text has widened a slot of 40, later texts wanting 40 fit into the 55 and
            // the description is kept.
            if (same && want[i].type != 0) {
                const SentSlot &k = m_sent[i];
                if (k.type != want[i].type || (k.type == SQL_VARYING ? k.length < want[i].length
                                                                      : k.length != want[i].length))
                    same = false;
            }
        }
        if (!same) {
            if (m_sentMeta) {
                m_sentMeta->release();
                m_sentMeta = nullptr;
            }
            // The builder starts from the server's own description, so a parameter skipped below
            // keeps a complete, valid entry.
            IMetadataBuilder *b = m_inMeta->getBuilder(&st);
            for (unsigned i = 0; i < count; ++i) {
                const Slot &s = want[i];
                if (s.type == 0)
                    continue; // keep the described type, flag null below
                b->setType(&st, i, s.type);
                b->setLength(&st, i, s.length);
                if (s.type == SQL_INT64 || s.type == SQL_DOUBLE || s.type == SQL_LONG || s.type == SQL_SHORT)
                    b->setScale(&st, i, 0);
                else if (s.type == SQL_BLOB)
                    b->setSubType(&st, i, 0);
                else if (s.type == SQL_VARYING)
                    b->setCharSet(&st, i, 4 /* UTF8 */);
            }
            // Changing types and lengths moves the fields, so the offsets are read back from the
            // finished description and not calculated here.
            m_sentMeta = b->getMetadata(&st);
            b->release();
            m_sent.assign(count, {});
            for (unsigned i = 0; i < count; ++i) {
                SentSlot &k = m_sent[i];
                k.type = m_sentMeta->getType(&st, i) & ~1u;
                k.length = m_sentMeta->getLength(&st, i);
                k.offset = m_sentMeta->getOffset(&st, i);
                k.nullOffset = m_sentMeta->getNullOffset(&st, i);
            }
            m_sentLength = m_sentMeta->getMessageLength(&st);
        }
        // The description stays cached for the next run while the caller releases its copy after
        // this one; the extra reference keeps the two apart.
        m_sentMeta->addRef();
        meta = m_sentMeta;
        // Zeroed for each run, so nothing of the previous values remains in null fields or behind
        // short texts.
        buf.assign(m_sentLength, 0);
        for (unsigned i = 0; i < count; ++i) {
            const QVariant &v = *values[int(i)];
            const SentSlot &k = m_sent[i];
            unsigned char *p = buf.data() + k.offset;
            int16_t *nul = reinterpret_cast<int16_t *>(buf.data() + k.nullOffset);
            if (want[i].type == 0) {
                *nul = -1;
                continue;
            }
            *nul = 0;
            switch (k.type) {
            case SQL_BOOLEAN: *p = v.toBool() ? 1 : 0; break;
            case SQL_INT64: {
                const int64_t x = v.toLongLong();
                std::memcpy(p, &x, 8);
                break;
            }
            case SQL_LONG: {
                // The cast loses nothing: a slot has this type just when the value was found to
                // lie within its range.
                const int32_t x = int32_t(v.toLongLong());
                std::memcpy(p, &x, 4);
                break;
            }
            case SQL_SHORT: {
                const int16_t x = int16_t(v.toLongLong());
                std::memcpy(p, &x, 2);
                break;
            }
            case SQL_DOUBLE: {
                const double x = v.toDouble();
                std::memcpy(p, &x, 8);
                break;
            }
            case SQL_TYPE_DATE: {
                const ISC_DATE d = encDate(v.toDate());
                std::memcpy(p, &d, sizeof d);
                break;
            }
            case SQL_TYPE_TIME: {
                const ISC_TIME t = encTime(v.toTime());
                std::memcpy(p, &t, sizeof t);
                break;
            }
            case SQL_TIMESTAMP: {
                // Takes the clock reading in the value's own time specification and converts
                // nothing: a QDateTime in UTC is stored with its UTC time.
                const QDateTime dt = v.toDateTime();
                ISC_TIMESTAMP ts;
                ts.timestamp_date = encDate(dt.date());
                ts.timestamp_time = encTime(dt.time());
                std::memcpy(p, &ts, sizeof ts);
                break;
            }
            case SQL_BLOB: {
                const QByteArray data = v.toByteArray();
                ISC_QUAD id;
                // The bytes go to the server now, and the message carries just the blob's id. It
                // is created in the same transaction as the statement that will use it.
                IBlob *blob = m_tr->connection().attachment()->createBlob(&st, m_tr->handle(), &id, 0, nullptr);
                qsizetype off = 0;
                while (off < data.size()) {
                    // 70,000 bytes go as segments of 32,768, 32,768 and 4,464. An empty array
                    // writes no segment but still gives a blob, not a null.
                    const unsigned chunk = unsigned(std::min<qsizetype>(32768, data.size() - off));
                    blob->putSegment(&st, chunk, data.constData() + off);
                    off += chunk;
                }
                blob->close(&st);
                std::memcpy(p, &id, sizeof id);
                break;
            }
            case SQL_VARYING:
                putVarying(p, k.length, texts[int(i)]);
                break;
            default:
                // a described type kept for a null can't reach here
                *nul = -1;
                break;
            }
        }
        return 0;
    });
}

// Gives the stored clock reading as a QDateTime. On an ordinary day the result has the
// specification Qt::OffsetFromUTC with the zone's offset, for instance 10800 seconds, in place of
// LocalTime. An invalid date gives an invalid result.
QDateTime localDateTime(const QDate &d, const QTime &t)
{
    if (!d.isValid())
        return QDateTime();
    // The local zone's offset of each day, found once per day; a day on which
    // it changes (a daylight saving switch) is built through the zone.
    constexpr int kChanges = std::numeric_limits<int>::min();
    // One table per thread, because rows are converted on the calling thread and on the worker of
    // fetchAll(); no lock is needed this way.
    thread_local QHash<qint64, int> offsets;
    const qint64 day = d.toJulianDay();
    auto it = offsets.constFind(day);
    if (it == offsets.cend()) {
        if (offsets.size() > 50000)
            offsets.clear();
        // Equal offsets at the first and last moment of the day mean one offset for all of it.
        // With 3600 at the start and 7200 at the end, the day is marked kChanges, a number no
        // offset can have.
        const int a = QDateTime(d, QTime(0, 0)).offsetFromUtc();
        const int b = QDateTime(d, QTime(23, 59, 59, 999)).offsetFromUtc();
        it = offsets.insert(day, a == b ? a : kChanges);
    }
    if (*it == kChanges || !t.isValid())
        return QDateTime(d, t);
    return QDateTime(d, t, Qt::OffsetFromUTC, *it);
}

// Compares the raw bytes with texts already seen in this column and returns the stored QString on
// a match, which saves both the decoding and the memory. m_shared needs an entry for each column
// before the first row is read; fetch() and execOnce() see to that.
QString Query::sharedText(int column, const char *p, unsigned len)
{
    // Codes, names and currencies repeat down a column: their rows share one
    // string. A column whose short texts keep differing (codes) stops trying.
    constexpr unsigned kShort = 40;
    constexpr size_t kEntries = 24;
    SharedTexts &c = m_shared[size_t(column)];
    if (!c.on || len > kShort)
        return QString::fromUtf8(p, int(len));
    auto same = [&](size_t i) {
        const QByteArray &b = c.entries[i].first;
        return unsigned(b.size()) == len && std::memcmp(b.constData(), p, len) == 0;
    };
    // the row before's text first: rows in date order share their month
    if (c.last < c.entries.size() && same(c.last))
        return c.entries[c.last].second;
    for (size_t i = 0; i < c.entries.size(); ++i)
        if (same(i)) {
            c.last = i;
            return c.entries[i].second;
        }
    QString s = QString::fromUtf8(p, int(len));
    // The first 24 different texts are kept and not replaced. In a column of unique codes the next
    // 201 each count as a miss, and the last of them switches the search off.
    if (c.entries.size() < kEntries) {
        c.last = c.entries.size();
        c.entries.emplace_back(QByteArray(p, int(len)), s);
    } else if (++c.misses > 200) {
        c.on = false;
    }
    return s;
}

// Decodes one field of a message. Unscaled SMALLINT and INTEGER come back as int, BIGINT as
// qlonglong and scaled numbers as double. A type without a case here ends the fetch with an Error.
QVariant Query::readValue(const unsigned char *buf, const FieldDesc &fd, int column)
{
    if (*reinterpret_cast<const int16_t *>(buf + fd.nullOffset))
        return QVariant();
    const unsigned char *p = buf + fd.offset;
    const unsigned type = fd.type;
    const int scale = fd.scale;
    // The scale is negative for decimals: 12345 with scale -2 is divided by 10 to the power 2 and
    // gives 123.45.
    auto scaled = [scale](int64_t x) -> QVariant {
        if (scale == 0)
            return QVariant(qlonglong(x));
        return QVariant(double(x) / std::pow(10.0, -scale));
    };
    switch (type) {
    case SQL_VARYING: {
        uint16_t len;
        std::memcpy(&len, p, 2);
        return sharedText(column, reinterpret_cast<const char *>(p + 2), len);
    }
    case SQL_TEXT: {
        const unsigned len = fd.length;
        QString s = QString::fromUtf8(reinterpret_cast<const char *>(p), int(len));
        // CHAR columns come padded with blanks
        int e = s.size();
        // Blanks that were entered at the end cannot be told from the padding and go as well.
        while (e > 0 && s[e - 1] == QLatin1Char(' '))
            --e;
        s.truncate(e);
        return s;
    }
    case SQL_SHORT: {
        int16_t x;
        std::memcpy(&x, p, 2);
        return scale ? scaled(x) : QVariant(int(x));
    }
    case SQL_LONG: {
        int32_t x;
        std::memcpy(&x, p, 4);
        return scale ? scaled(x) : QVariant(int(x));
    }
    case SQL_INT64: {
        int64_t x;
        std::memcpy(&x, p, 8);
        return scaled(x);
    }
    case SQL_FLOAT: {
        float x;
        std::memcpy(&x, p, 4);
        return QVariant(double(x));
    }
    case SQL_DOUBLE:
    case SQL_D_FLOAT: {
        double x;
        std::memcpy(&x, p, 8);
        return QVariant(x);
    }
    case SQL_BOOLEAN: return QVariant(*p != 0);
    case SQL_TYPE_DATE: {
        ISC_DATE d;
        std::memcpy(&d, p, sizeof d);
        return dateOf(d);
    }
    case SQL_TYPE_TIME: {
        ISC_TIME t;
        std::memcpy(&t, p, sizeof t);
        return timeOf(t);
    }
    case SQL_TIMESTAMP: {
        ISC_TIMESTAMP ts;
        std::memcpy(&ts, p, sizeof ts);
        return localDateTime(dateOf(ts.timestamp_date), timeOf(ts.timestamp_time));
    }
    case SQL_BLOB: {
        Status st;
        ISC_QUAD id;
        std::memcpy(&id, p, sizeof id);
        // Unlike the other types, a blob needs a live attachment and transaction to be read, since
        // the message holds just its id.
        IBlob *blob = m_tr->connection().attachment()->openBlob(&st, m_tr->handle(), &id, 0, nullptr);
        QByteArray data;
        char chunk[32768];
        unsigned got = 0;
        for (;;) {
            const int r = blob->getSegment(&st, sizeof chunk, chunk, &got);
            // RESULT_SEGMENT means that the segment is longer than the chunk and continues with
            // the next call; the bytes received count in both cases. Any other result ends the
            // loop, while errors arrive as exceptions.
            if (r == IStatus::RESULT_OK || r == IStatus::RESULT_SEGMENT)
                data.append(chunk, int(got));
            else
                break;
        }
        blob->close(&st);
        // Subtype 1 is text and becomes a QString; other subtypes stay bytes.
        if (fd.subType == 1)
            return QString::fromUtf8(data);
        return data;
    }
    default:
        throw Error(QStringLiteral("Desteklenmeyen alan tipi %1").arg(type));
    }
}

// Turns a message into a row, one value per column in the order of m_outFields. The cases written
// out here have to give the same QVariant types as readValue(), or a column's type would depend on
// the path taken.
void Query::readRow(const unsigned char *buf, QVariantList &row)
{
    const int n = int(m_outFields.size());
    // A new list instead of a cleared one: a caller may still hold the previous row, and that copy
    // stays as it is.
    row = QVariantList();
    // room for a few columns computed after the fetch (running balances, a
    // date and time), so that adding them does not move the row
    row.reserve(n + 4);
    for (int i = 0; i < n; ++i) {
        const FieldDesc &fd = m_outFields[size_t(i)];
        if (*reinterpret_cast<const int16_t *>(buf + fd.nullOffset)) {
            row.emplaceBack();
            continue;
        }
        const unsigned char *p = buf + fd.offset;
        // the common types built in place; the rest as readValue builds them
        switch (fd.type) {
        case SQL_VARYING: {
            uint16_t len;
            std::memcpy(&len, p, 2);
            row.emplaceBack(sharedText(i, reinterpret_cast<const char *>(p + 2), len));
            break;
        }
        case SQL_INT64:
            if (fd.scale == 0) {
                int64_t x;
                std::memcpy(&x, p, 8);
                row.emplaceBack(qlonglong(x));
            } else {
                row.emplaceBack(readValue(buf, fd, i));
            }
            break;
        case SQL_DOUBLE: {
            double x;
            std::memcpy(&x, p, 8);
            row.emplaceBack(x);
            break;
        }
        case SQL_TYPE_DATE: {
            ISC_DATE d;
            std::memcpy(&d, p, sizeof d);
            row.emplaceBack(dateOf(d));
            break;
        }
        case SQL_TYPE_TIME: {
            ISC_TIME t;
            std::memcpy(&t, p, sizeof t);
            row.emplaceBack(timeOf(t));
            break;
        }
        default:
            row.emplaceBack(readValue(buf, fd, i));
            break;
        }
    }
}

// Reads the whole result into memory and stands on its first row, or on -1 when there is none.
Query &Query::open()
{
    m_rows.clear();
    fetchAll(m_rows);
    m_cur = m_rows.isEmpty() ? -1 : 0;
    return *this;
}

namespace {

// Rows fetched and not yet converted, packed one after the other: per field
// its null flag and, when not null, its bytes (a text by its length only).
struct Pack
{
    // A row of INTEGER 7, the text "AB" and a null takes 2+4, 2+2+2 and 2 bytes, 14 in all.
    // Nothing marks where fields or rows begin, so reader and writer have to walk m_outFields in
    // the same way.
    std::vector<unsigned char> bytes;
    int rows = 0;
};

// The hand-over of packed rows from the thread that fetches to the thread
// that converts them.
struct PackQueue
{
    // Guards packs and done. The worker empties the queue before it obeys done, so packs handed
    // over last are still converted.
    std::mutex lock;
    std::condition_variable changed;
    std::deque<Pack> packs;
    bool done = false;
};

} // namespace

// Appends the result to rows in fetch order; one worker and a first-in, first-out queue keep that
// order. When rows go through the queue, complete runs on the worker's thread for them, so it must
// not rely on being called by the caller's own thread.
void Query::fetchAll(QVector<QVariantList> &rows, const std::function<void(QVariantList &)> &complete)
{
    // The first rows are converted as they come. A longer result is then
    // converted on a thread of its own while the engine fetches the next
    // rows, so that turning a large statement into values costs next to
    // nothing beside the fetch. Columns that need the engine to be read
    // (BLOBs) keep everything on the calling thread.
    constexpr int kInline = 2048;
    constexpr int kPackRows = 512;
    bool blob = false;
    for (const FieldDesc &f : m_outFields)
        blob = blob || f.type == SQL_BLOB;

    PackQueue queue;
    std::thread worker;
    std::exception_ptr failure;
    Pack pack;
    int fetched = 0;
    // Has to run on each way out once the worker exists, because destroying a thread that was not
    // joined ends the program. It hands over the last, partly filled pack: of 2,952 queued rows,
    // five packs of 512 go during the fetch and the remaining 392 here.
    const auto finish = [&] {
        if (!worker.joinable())
            return;
        {
            std::lock_guard<std::mutex> g(queue.lock);
            if (pack.rows > 0)
                queue.packs.push_back(std::move(pack));
            // Set under the lock, so the worker cannot check the condition, miss the change and
            // then sleep for good.
            queue.done = true;
        }
        queue.changed.notify_one();
        worker.join();
    };
    try {
        forEachRaw([&](const unsigned char *buf) {
            if (blob || fetched++ < kInline) {
                QVariantList row;
                readRow(buf, row);
                if (complete)
                    complete(row);
                rows.append(std::move(row));
                return;
            }
            if (!worker.joinable()) {
                // the converting thread owns rows, the text cache and complete from here on
                worker = std::thread([&] {
                    try {
                        // Rebuilds the layout of the server's message, so that readRow() serves
                        // both threads. Bytes of an earlier row may remain in a null field; its
                        // flag is checked before they are looked at.
                        std::vector<unsigned char> message(m_outMeta ? m_outLength : 0);
                        for (;;) {
                            Pack p;
                            {
                                std::unique_lock<std::mutex> g(queue.lock);
                                queue.changed.wait(g, [&] { return queue.done || !queue.packs.empty(); });
                                // Waking with an empty queue means that done is set: there is
                                // nothing left to convert.
                                if (queue.packs.empty())
                                    return;
                                p = std::move(queue.packs.front());
                                queue.packs.pop_front();
                            }
                            const unsigned char *q = p.bytes.data();
                            for (int r = 0; r < p.rows; ++r) {
                                for (const FieldDesc &f : m_outFields) {
                                    std::memcpy(message.data() + f.nullOffset, q, 2);
                                    int16_t nul;
                                    std::memcpy(&nul, q, 2);
                                    q += 2;
                                    if (nul)
                                        continue;
                                    unsigned n = f.length;
                                    if (f.type == SQL_VARYING) {
                                        uint16_t len;
                                        std::memcpy(&len, q, 2);
                                        n = 2u + len;
                                    }
                                    std::memcpy(message.data() + f.offset, q, n);
                                    q += n;
                                }
                                QVariantList row;
                                readRow(message.data(), row);
                                if (complete)
                                    complete(row);
                                rows.append(std::move(row));
                            }
                        }
                    } catch (...) {
                        // An exception must not leave a thread. It is kept and thrown again on the
                        // calling thread after the join, which also makes reading it there free of
                        // a race. If the fetch itself fails, that error is the one reported.
                        failure = std::current_exception();
                    }
                });
            }
            // The row is copied because the engine overwrites buf with the next one. The length
            // rule has to match the one used for unpacking.
            for (const FieldDesc &f : m_outFields) {
                const unsigned char *nul = buf + f.nullOffset;
                pack.bytes.insert(pack.bytes.end(), nul, nul + 2);
                if (*reinterpret_cast<const int16_t *>(nul))
                    continue;
                const unsigned char *p = buf + f.offset;
                unsigned n = f.length;
                // A text is packed at its real length: five bytes in a column 200 wide take 7
                // bytes instead of 202.
                if (f.type == SQL_VARYING) {
                    uint16_t len;
                    std::memcpy(&len, p, 2);
                    n = 2u + len;
                }
                pack.bytes.insert(pack.bytes.end(), p, p + n);
            }
            if (++pack.rows == kPackRows) {
                {
                    std::lock_guard<std::mutex> g(queue.lock);
                    queue.packs.push_back(std::move(pack));
                }
                queue.changed.notify_one();
                // Moving a Pack empties its bytes but leaves the number of rows at 512, so a new
                // one is needed for the count to start from 0.
                pack = Pack();
                pack.bytes.reserve(64 * 1024);
            }
        });
    } catch (...) {
        finish();
        throw;
    }
    finish();
    if (failure)
        std::rethrow_exception(failure);
}

void Query::forEach(const std::function<void(const QVariantList &, const Columns &)> &fn)
{
    // m_cols is looked up for each row, after fetch() has prepared the statement, so fn sees the
    // names of the current statement even on its first run.
    forEachRow([&](QVariantList &row) { fn(row, *m_cols); });
}

// Streams the result without keeping it. fn may change the row or move it away, since readRow()
// begins each one with a new list.
void Query::forEachRow(const std::function<void(QVariantList &row)> &fn)
{
    QVariantList row;
    forEachRaw([&](const unsigned char *buf) {
        readRow(buf, row);
        fn(row);
    });
}

void Query::forEachRaw(const std::function<void(const unsigned char *message)> &fn)
{
    bool delivered = false;
    auto each = [&](const unsigned char *message) {
        // Set before fn runs, so an error thrown by fn itself also counts as delivered and does
        // not cause a second run.
        delivered = true;
        fn(message);
    };
    try {
        fetch(each);
    } catch (const Error &e) {
        // rows already handed on cannot be taken back: only a fetch that gave none runs again
        if (delivered || !m_tr->relinkAfter(e))
            throw;
        fetch(each);
    }
}

// Opens a cursor and passes each message to fn. The memory belongs to this call and is reused for
// the next row, so fn has to copy what it wants to keep.
void Query::fetch(const std::function<void(const unsigned char *message)> &fn)
{
    prepare();
    guarded([&] {
        Status st;
        if (!m_hasCursor)
            throw Error(QStringLiteral("Sorgu satır döndürmüyor: %1").arg(m_sql));
        std::vector<unsigned char> in;
        IMessageMetadata *inMeta = nullptr;
        buildInput(in, inMeta);
        IResultSet *rs = nullptr;
        try {
            rs = m_stmt->openCursor(&st, m_tr->handle(), inMeta, inMeta ? in.data() : nullptr, m_outMeta, 0);
            // The cursor is open and the caller's reference has done its work. The pointer is
            // cleared so that the handler below does not release it twice.
            if (inMeta) { inMeta->release(); inMeta = nullptr; }
            std::vector<unsigned char> out(m_outMeta->getMessageLength(&st));
            // Starts the text cache anew for each run, since the columns may have changed with the
            // statement.
            m_shared.assign(m_outFields.size(), SharedTexts());
            while (rs->fetchNext(&st, out.data()) == IStatus::RESULT_OK)
                fn(out.data());
            rs->close(&st);
            rs = nullptr;
        } catch (...) {
            if (inMeta) inMeta->release();
            if (rs) rs->release();
            throw;
        }
        return 0;
    });
}

// Runs the statement, and once more over a new link when relinkAfter() allows it. The second run
// gets a new transaction; what the lost one had not committed is undone by the server, so the
// statement does not take effect twice.
Query &Query::exec()
{
    try {
        execOnce();
    } catch (const Error &e) {
        if (!m_tr->relinkAfter(e))
            throw;
        execOnce();
    }
    return *this;
}

// Clears the earlier result before running, so that after a failure no old rows or count can be
// taken for new ones.
void Query::execOnce()
{
    prepare();
    m_rows.clear();
    m_cur = -1;
    m_affected = 0;
    if (m_hasCursor) {
        // a select run through exec(): fetch it like open()
        open();
        return;
    }
    guarded([&] {
        Status st;
        std::vector<unsigned char> in;
        IMessageMetadata *inMeta = nullptr;
        buildInput(in, inMeta);
        try {
            const unsigned outCount = m_outMeta->getCount(&st);
            // Output without a cursor, as from EXECUTE PROCEDURE, comes as a single message; it
            // becomes the one row of the result and can be read with value().
            if (outCount > 0) {
                std::vector<unsigned char> out(m_outMeta->getMessageLength(&st));
                m_shared.assign(m_outFields.size(), SharedTexts());
                m_stmt->execute(&st, m_tr->handle(), inMeta, inMeta ? in.data() : nullptr, m_outMeta, out.data());
                QVariantList row;
                readRow(out.data(), row);
                m_rows.append(row);
                m_cur = 0;
            } else {
                m_stmt->execute(&st, m_tr->handle(), inMeta, inMeta ? in.data() : nullptr, nullptr, nullptr);
            }
            if (inMeta) { inMeta->release(); inMeta = nullptr; }
            m_affected = qint64(m_stmt->getAffectedRecords(&st));
        } catch (...) {
            if (inMeta) inMeta->release();
            throw;
        }
        return 0;
    });
    // From here until the transaction ends, a lost link is reported instead of being mended
    // silently.
    m_tr->m_pendingWrites = true;
}

void Query::close()
{
    m_rows.clear();
    m_cur = -1;
    releaseStatement();
}

// Hands the rows over without copying and leaves the query empty. The statement stays prepared and
// the column names stay known.
QVector<QVariantList> Query::takeRows()
{
    QVector<QVariantList> r;
    r.swap(m_rows);
    m_cur = -1;
    return r;
}

bool Query::hasField(const QString &field) const { return m_cols->indexOf(field) >= 0; }

// An unknown field is a mistake in the calling code and throws, even when there are no rows. A row
// out of range is ordinary and gives an invalid QVariant.
QVariant Query::value(int row, const QString &field) const
{
    const int c = m_cols->indexOf(field);
    if (c < 0)
        throw Error(QStringLiteral("Alan bulunamadı: %1").arg(field));
    if (row < 0 || row >= m_rows.size())
        return QVariant();
    return m_rows[row].value(c);
}

// With an empty result m_cur is -1, so a known field reads as an invalid QVariant.
QVariant Query::value(const QString &field) const { return value(m_cur, field); }

// ---------------------------------------------------------------- Services

Services::Services(const QString &server, const QString &user, const QString &password)
    : m_server(server), m_user(user), m_password(password)
{
}

// Sends a request to the service manager and blocks until the service has finished, calling onLine
// on this thread for each line of its output.
void Services::run(const QByteArray &request, const std::function<void(const QString &)> &onLine)
{
    guarded([&] {
        Status st;
        IXpbBuilder *spb = util()->getXpbBuilder(&st, IXpbBuilder::SPB_ATTACH, nullptr, 0);
        spb->insertTag(&st, isc_spb_utf8_filename);
        spb->insertString(&st, isc_spb_user_name, m_user.toUtf8().constData());
        if (!m_password.isEmpty())
            spb->insertString(&st, isc_spb_password, m_password.toUtf8().constData());
        if (m_server.isEmpty())
            spb->insertString(&st, isc_spb_config, "Providers=Engine12");
        // An empty server name means the service manager of the embedded engine; otherwise the
        // name takes the form "srv:service_mgr".
        const QByteArray name = m_server.isEmpty() ? QByteArray("service_mgr")
                                                   : (m_server + QStringLiteral(":service_mgr")).toUtf8();
        IProvider *prov = master()->getDispatcher();
        IService *svc = nullptr;
        try {
            svc = prov->attachServiceManager(&st, name.constData(), spb->getBufferLength(&st), spb->getBuffer(&st));
            spb->dispose();
            // Cleared after disposal because the handler below tests it; an error in a later step
            // would otherwise dispose of it twice.
            spb = nullptr;
            svc->start(&st, unsigned(request.size()), reinterpret_cast<const unsigned char *>(request.constData()));
            const unsigned char items[] = {isc_info_svc_line};
            std::vector<unsigned char> resp(32000); // the length travels as 16 bits
            for (;;) {
                svc->query(&st, 0, nullptr, sizeof items, items, unsigned(resp.size()), resp.data());
                const unsigned char *p = resp.data();
                if (*p != isc_info_svc_line)
                    break;
                ++p;
                // The two bytes after the tag are the length, low byte first: 5 and 0 announce
                // five bytes of text.
                const int len = isc_portable_integer(p, 2);
                p += 2;
                if (len == 0)
                    break; // the service has finished
                if (onLine)
                    onLine(QString::fromUtf8(reinterpret_cast<const char *>(p), len));
            }
            svc->detach(&st);
            svc = nullptr;
        } catch (...) {
            if (spb) spb->dispose();
            if (svc) svc->release();
            prov->release();
            throw;
        }
        prov->release();
        return 0;
    });
}

namespace {
// Writes the tag, a two-byte length with the low byte first, and the UTF-8 bytes. A text of 300
// bytes has the length bytes 44 and 1, since 300 is 1 * 256 + 44.
void appendSpbString(QByteArray &b, unsigned char tag, const QString &s)
{
    const QByteArray u = s.toUtf8();
    b.append(char(tag));
    const uint16_t len = uint16_t(u.size());
    b.append(char(len & 0xff));
    b.append(char(len >> 8));
    b.append(u);
}
// Writes the tag and four bytes, lowest first: 4096 becomes 0, 16, 0, 0. The shifts make the
// result independent of the machine's byte order.
void appendSpbInt(QByteArray &b, unsigned char tag, uint32_t v)
{
    b.append(char(tag));
    for (int i = 0; i < 4; ++i)
        b.append(char((v >> (8 * i)) & 0xff));
}
} // namespace

// Both paths are opened by the server process, so they have to be valid on the server's machine
// and not on the caller's. The verbose tag is what makes the service produce lines for onLine.
void Services::backup(const QString &dbPath, const QString &fbkPath,
                      const std::function<void(const QString &)> &onLine)
{
    QByteArray req;
    req.append(char(isc_action_svc_backup));
    appendSpbString(req, isc_spb_dbname, dbPath);
    appendSpbString(req, isc_spb_bkp_file, fbkPath);
    req.append(char(isc_spb_verbose));
    run(req, onLine);
}

// With replace an existing database at dbPath is overwritten; without it the service refuses when
// one is there. The paths are again those of the server.
void Services::restore(const QString &fbkPath, const QString &dbPath, bool replace,
                       const std::function<void(const QString &)> &onLine)
{
    QByteArray req;
    req.append(char(isc_action_svc_restore));
    appendSpbString(req, isc_spb_bkp_file, fbkPath);
    appendSpbString(req, isc_spb_dbname, dbPath);
    appendSpbInt(req, isc_spb_options, replace ? isc_spb_res_replace : isc_spb_res_create);
    req.append(char(isc_spb_verbose));
    run(req, onLine);
}

// Stops the client library for the whole process and not for one connection, so it belongs after
// the last use of Connection, Query and Services.
void shutdown()
{
    fb_shutdown(0, fb_shutrsn_app_stopped);
}

// Creates an empty database and detaches again; using it takes a Connection. A local path goes to
// the embedded engine without a flag to ask for it, unlike in Connection::open().
void createDatabase(const QString &path, const QString &user, const QString &password)
{
    guarded([&] {
        Status st;
        IXpbBuilder *dpb = util()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
        dpb->insertTag(&st, isc_dpb_utf8_filename);
        dpb->insertString(&st, isc_dpb_user_name, user.toUtf8().constData());
        if (!password.isEmpty())
            dpb->insertString(&st, isc_dpb_password, password.toUtf8().constData());
        dpb->insertString(&st, isc_dpb_lc_ctype, "UTF8");
        // The default character set of text columns in the new database. It is independent of the
        // UTF8 set above, which concerns the connection; the server converts between the two.
        dpb->insertString(&st, isc_dpb_set_db_charset, "WIN1254");
        dpb->insertInt(&st, isc_dpb_page_size, 8192);
        if (!isRemotePath(path))
            dpb->insertString(&st, isc_dpb_config, "Providers=Engine12");
        IProvider *prov = master()->getDispatcher();
        IAttachment *att = nullptr;
        try {
            att = prov->createDatabase(&st, path.toUtf8().constData(), dpb->getBufferLength(&st), dpb->getBuffer(&st));
            att->detach(&st);
        } catch (...) {
            dpb->dispose();
            prov->release();
            throw;
        }
        dpb->dispose();
        prov->release();
        return 0;
    });
}

} // namespace fb
