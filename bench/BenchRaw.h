#pragma once
// The engine's own speed, for the benches to compare the program's paths
// with: statements run straight over Firebird's OO API on the attachment and
// transaction of a connection of ours, without our query layer. A select is
// prepared, its cursor opened and every row fetched into one buffer with no
// conversion; an insert loop executes one prepared statement with a message
// filled in place.

#include "platform/fb/Fb.h"

#include <firebird/Interface.h>

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>

#include <cstring>
#include <functional>
#include <vector>

namespace bench {

namespace raw {

inline Firebird::IMaster *master()
{
    static Firebird::IMaster *m = Firebird::fb_get_master_interface();
    return m;
}

/// A status wrapper for one call sequence.
class Status
{
public:
    Status() : m_status(master()->getStatus()), m_wrap(m_status) {}
    ~Status() { m_status->dispose(); }
    Firebird::ThrowStatusWrapper *operator&() { return &m_wrap; }

private:
    Firebird::IStatus *m_status;
    Firebird::ThrowStatusWrapper m_wrap;
};

/// Puts one value into a message slot of the statement's own description
/// (integers, doubles, texts, dates and times; null for an invalid value).
inline void put(Firebird::IMessageMetadata *meta, Firebird::ThrowStatusWrapper *st, unsigned i,
                unsigned char *buf, const QVariant &v)
{
    auto *nul = reinterpret_cast<short *>(buf + meta->getNullOffset(st, i));
    unsigned char *p = buf + meta->getOffset(st, i);
    if (!v.isValid() || v.isNull()) {
        *nul = -1;
        return;
    }
    *nul = 0;
    Firebird::IUtil *u = master()->getUtilInterface();
    switch (meta->getType(st, i) & ~1u) {
    case SQL_LONG: {
        const int32_t x = int32_t(v.toLongLong());
        std::memcpy(p, &x, 4);
        break;
    }
    case SQL_INT64: {
        int64_t x = v.toLongLong();
        for (int s = meta->getScale(st, i); s < 0; ++s)
            x *= 10;
        std::memcpy(p, &x, 8);
        break;
    }
    case SQL_DOUBLE: {
        const double x = v.toDouble();
        std::memcpy(p, &x, 8);
        break;
    }
    case SQL_TYPE_DATE: {
        const QDate d = v.toDate();
        const ISC_DATE x = u->encodeDate(unsigned(d.year()), unsigned(d.month()), unsigned(d.day()));
        std::memcpy(p, &x, sizeof x);
        break;
    }
    case SQL_TYPE_TIME: {
        const QTime t = v.toTime();
        const ISC_TIME x = u->encodeTime(unsigned(t.hour()), unsigned(t.minute()), unsigned(t.second()), 0);
        std::memcpy(p, &x, sizeof x);
        break;
    }
    case SQL_TIMESTAMP: {
        const QDateTime dt = v.toDateTime();
        ISC_TIMESTAMP x;
        x.timestamp_date = u->encodeDate(unsigned(dt.date().year()), unsigned(dt.date().month()),
                                         unsigned(dt.date().day()));
        x.timestamp_time = u->encodeTime(unsigned(dt.time().hour()), unsigned(dt.time().minute()),
                                         unsigned(dt.time().second()), 0);
        std::memcpy(p, &x, sizeof x);
        break;
    }
    case SQL_VARYING: {
        const QByteArray s = v.toString().toUtf8();
        const uint16_t n = uint16_t(std::min<qsizetype>(s.size(), meta->getLength(st, i)));
        std::memcpy(p, &n, 2);
        std::memcpy(p + 2, s.constData(), n);
        break;
    }
    case SQL_TEXT: {
        const QByteArray s = v.toString().toUtf8();
        const unsigned len = meta->getLength(st, i);
        std::memset(p, ' ', len);
        std::memcpy(p, s.constData(), std::min<unsigned>(len, unsigned(s.size())));
        break;
    }
    default:
        *nul = -1;
        break;
    }
}

} // namespace raw

namespace raw {

/// A statement prepared over the OO API with its own message descriptions
/// and buffers; freed when it goes.
struct Prepared
{
    Prepared(fb::Transaction &tr, const char *sql) : t(tr.handle())
    {
        Status st;
        stmt = tr.connection().attachment()->prepare(&st, t, 0, sql, SQL_DIALECT_V6,
                                                     Firebird::IStatement::PREPARE_PREFETCH_METADATA);
        in = stmt->getInputMetadata(&st);
        out = stmt->getOutputMetadata(&st);
        inBuf.assign(in->getMessageLength(&st), 0);
        outBuf.assign(out->getMessageLength(&st), 0);
        params = in->getCount(&st);
        returns = out->getCount(&st) > 0;
    }
    ~Prepared()
    {
        Status st;
        in->release();
        out->release();
        stmt->free(&st);
    }
    /// Fills the input message from values in parameter order.
    void bind(const QVariantList &values)
    {
        Status st;
        for (unsigned i = 0; i < params; ++i)
            put(in, &st, i, inBuf.data(), values.value(int(i)));
    }
    Firebird::ITransaction *t;
    Firebird::IStatement *stmt = nullptr;
    Firebird::IMessageMetadata *in = nullptr, *out = nullptr;
    std::vector<unsigned char> inBuf, outBuf;
    unsigned params = 0;
    bool returns = false;
};

} // namespace raw

/// Runs a select with '?' parameters and fetches every row into one buffer;
/// returns the number of rows. Throws FbException on a database error.
inline int rawFetch(fb::Transaction &tr, const char *sql, const QVariantList &params = {})
{
    using namespace Firebird;
    raw::Prepared p(tr, sql);
    p.bind(params);
    raw::Status st;
    IResultSet *rs = p.stmt->openCursor(&st, p.t, p.in, p.inBuf.data(), p.out, 0);
    int rows = 0;
    while (rs->fetchNext(&st, p.outBuf.data()) == IStatus::RESULT_OK)
        ++rows;
    rs->close(&st);
    return rows;
}

/// Prepares an insert with '?' parameters once and executes it `count` times,
/// fill(i, values) giving the values of row i in parameter order.
inline void rawInsertLoop(fb::Transaction &tr, const char *sql, int count,
                          const std::function<void(int, QVariantList &)> &fill)
{
    raw::Prepared p(tr, sql);
    raw::Status st;
    QVariantList values;
    for (int r = 0; r < count; ++r) {
        values.clear();
        fill(r, values);
        p.bind(values);
        p.stmt->execute(&st, p.t, p.in, p.inBuf.data(), p.returns ? p.out : nullptr,
                        p.returns ? p.outBuf.data() : nullptr);
    }
}

} // namespace bench
