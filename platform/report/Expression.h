#pragma once
// The expression language of report texts: "[...]" parts of a text, band and
// object visibility, group conditions. Parsed once per preparation, evaluated
// for every printed row against an Environment the engine provides.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

namespace kv::report {

class Value
{
public:
    enum Type { Null, Bool, Number, String, Date, DateTime, Time, Bytes };

    Value() = default;
    explicit Value(bool b) : m_type(Bool), m_num(b ? 1 : 0) {}
    explicit Value(double d) : m_type(Number), m_num(d) {}
    explicit Value(const QString &s) : m_type(String), m_str(s) {}
    static Value date(const QDate &d);
    static Value dateTime(const QDateTime &dt);
    static Value time(const QTime &t);
    static Value fromVariant(const QVariant &v);

    Type type() const { return m_type; }
    bool isNull() const { return m_type == Null; }
    bool isNumeric() const { return m_type == Number || m_type == Bool || m_type == Null; }
    bool isTemporal() const { return m_type == Date || m_type == DateTime || m_type == Time; }

    double toNumber() const; ///< strings are read as numbers ("12,5" or "12.5"), else 0
    bool toBool() const;
    /// The text as printed without a display format (Turkish separators, dd.MM.yyyy).
    QString toString() const;
    QDateTime toDateTime() const;
    QByteArray bytes() const { return m_bytes; }
    /// True for a number that prints as zero with two decimals (hide-zeros).
    bool isZero() const;

private:
    Type m_type = Null;
    double m_num = 0;
    QString m_str;
    QDateTime m_dt;
    QByteArray m_bytes;
};

/// Raised while evaluating: an unknown field or name, a division by zero.
struct EvalError
{
    QString message;
};

enum class SystemName { Date, Time, Now, Page, TotalPages, Line };
enum class Aggregate { Sum, Count, Avg, Min, Max };

/// A cache slot an Environment may use to resolve a field reference once.
struct FieldCache
{
    const void *source = nullptr;
    int column = -1;
    quint64 version = 0;
};

struct Node;

/// What expressions read; the engine implements it.
class Environment
{
public:
    virtual ~Environment() = default;
    virtual Value field(const QString &dataset, const QString &field, FieldCache &cache) = 0;
    virtual Value systemName(SystemName n) = 0;
    /// A user variable; throws EvalError when there is none of that name.
    virtual Value variable(const QString &name) = 0;
    virtual Value aggregate(const Node &node) = 0;
    virtual QString amountInWords(double v) = 0;
};

struct Node
{
    enum Kind { Literal, Field, System, Variable, Unary, Binary, Call, Aggregate };
    Kind kind = Literal;
    Value literal;
    QString name;    ///< Field: dataset; Variable/Call: name; Aggregate: band name (may be empty)
    QString field;   ///< Field: field name
    int op = 0;      ///< Unary/Binary operator, System name, Aggregate function
    int slot = -1;   ///< Aggregate: accumulator index set by the engine
    std::vector<std::unique_ptr<Node>> args;
    mutable FieldCache cache;

    Value eval(Environment &env) const;
    /// Calls f on this node and every node below it.
    template <typename F> void visit(F &&f)
    {
        f(*this);
        for (auto &a : args)
            a->visit(f);
    }
    bool mentionsTotalPages() const;
};

/// Parses one expression; nullptr and a message when it is not one.
std::unique_ptr<Node> parseExpression(const QString &text, QString *error);

/// A text with literal parts and "[expression]" parts.
struct Memo
{
    struct Part
    {
        QString text;               ///< literal, when expr is null
        std::unique_ptr<Node> expr;
    };
    std::vector<Part> parts;

    bool isLiteral() const { return parts.size() <= 1 && (parts.empty() || !parts[0].expr); }
};

/// Splits a text into its parts; a "[" without its "]" is literal text.
bool compileMemo(const QString &text, Memo *out, QString *error);

} // namespace kv::report
