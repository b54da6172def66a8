/*
 * Turns the bracketed expressions of report texts into trees and computes their values.
 * compileMemo cuts a text into literal and expression parts and hands each expression to
 * parseExpression, whose recursive descent parser pulls one token at a time and returns a Node
 * tree or an error message. Node::eval later walks that tree, asking the Environment for fields,
 * variables, page data and aggregates, and passes results along as Value, which converts loosely
 * between text, numbers and dates. Errors travel as EvalError: parseExpression turns it into a
 * message, while eval lets it reach its caller. A new function needs both an entry in the parser's
 * table and a branch in eval.
 */
#include "platform/report/Expression.h"

#include "platform/Money.h"
#include "platform/Turkce.h"
#include "platform/report/Formats.h"

#include <algorithm>
#include <cmath>

namespace kv::report {

// ---------------------------------------------------------------------------
// Value

Value Value::date(const QDate &d)
{
    // An invalid date stays a default Value, which is Null, so a Value of type Date holds a valid
    // date.
    Value v;
    if (d.isValid()) {
        v.m_type = Date;
        v.m_dt = QDateTime(d, QTime(0, 0));
    }
    return v;
}

Value Value::dateTime(const QDateTime &dt)
{
    Value v;
    if (dt.isValid()) {
        v.m_type = DateTime;
        v.m_dt = dt;
    }
    return v;
}

Value Value::time(const QTime &t)
{
    Value v;
    if (t.isValid()) {
        v.m_type = Time;
        // A clock time is stored on a fixed day, so two times compare by the clock alone and all
        // three temporal types can share m_dt. The day is the same one toNumber counts from.
        v.m_dt = QDateTime(QDate(1899, 12, 30), t);
    }
    return v;
}

Value Value::fromVariant(const QVariant &v)
{
    // Must come before the switch, so that a null database value becomes Null and not 0 or an
    // empty text.
    if (!v.isValid() || v.isNull())
        return Value();
    switch (v.typeId()) {
    case QMetaType::Bool:
        return Value(v.toBool());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        // Integers of every width become double, which is exact for whole numbers up to 2^53
        // (9007199254740992).
        return Value(v.toDouble());
    case QMetaType::QDate:
        return date(v.toDate());
    case QMetaType::QDateTime:
        return dateTime(v.toDateTime());
    case QMetaType::QTime:
        return time(v.toTime());
    case QMetaType::QByteArray: {
        Value b;
        b.m_type = Bytes;
        b.m_bytes = v.toByteArray();
        return b;
    }
    default:
        return Value(v.toString());
    }
}

// Reads the value as a number without ever failing: text that cannot be read and types without a
// numeric meaning give 0. Callers that must tell "nothing" from zero have to test isNull first, as
// FORMATFLOAT does.
double Value::toNumber() const
{
    switch (m_type) {
    case Bool:
    case Number:
        return m_num;
    case String: {
        bool ok = false;
        const QString t = m_str.trimmed();
        // The plain reading with a decimal point goes first, and parseAmount sees only what it
        // rejects. So "12.5" is settled here, while "12,5" fails here and goes on to parseAmount.
        double d = t.toDouble(&ok);
        if (!ok)
            d = kv::parseAmount(t, &ok);
        return ok ? d : 0;
    }
    case Date:
    // Whole days come from the date and the fraction from the clock: 01.01.1900 12:00 is 2.5. Two
    // dates can therefore be subtracted to get the days between them.
    case DateTime:
        // Days since 30.12.1899, as the layouts' date arithmetic expects.
        return QDate(1899, 12, 30).daysTo(m_dt.date()) + m_dt.time().msecsSinceStartOfDay() / 86400000.0;
    default:
        return 0;
    }
}

// Decides conditions such as those of IIF, "and", "or" and "not". Null is false and any date or
// time is true.
bool Value::toBool() const
{
    switch (m_type) {
    case Null:
        return false;
    case String: {
        const QString t = m_str.trimmed().toLower();
        // Text is judged as text, not as a number: only empty, "false" and "0" are false, so
        // "0,00" counts as true.
        return !(t.isEmpty() || t == u"false" || t == u"0");
    }
    case Bytes:
        return !m_bytes.isEmpty();
    case Date:
    case DateTime:
    case Time:
        return true;
    default:
        // Serves Bool and Number alike, since a Bool keeps 1 or 0 in m_num. The test is exact:
        // 0.001 is true here although isZero accepts it as zero.
        return m_num != 0;
    }
}

QString Value::toString() const
{
    switch (m_type) {
    case Null:
    case Bytes:
        return QString();
    case Bool:
        return m_num != 0 ? QStringLiteral("True") : QStringLiteral("False");
    case Number:
        return formatFloat(QString(), m_num);
    case String:
        return m_str;
    case Date:
        return kv::formatDate(m_dt.date());
    case DateTime:
        // A moment at exactly midnight prints as a date alone, because dates without a clock time
        // often arrive as DateTime with 00:00.
        return m_dt.time() == QTime(0, 0) ? kv::formatDate(m_dt.date()) : kv::formatDateTime(m_dt);
    case Time:
        return m_dt.time().toString(QStringLiteral("HH:mm:ss"));
    }
    return QString();
}

// Gives the value as a moment; the result is invalid when there is none, as for Null, Bool, Bytes
// and unreadable text.
QDateTime Value::toDateTime() const
{
    if (isTemporal())
        return m_dt;
    if (m_type == String) {
        const QString t = m_str.trimmed();
        // The date is expected in the first ten characters and the clock time from index 11, so
        // the separator at index 10 is skipped whatever it is. "05.03.2024 14:30" splits into
        // "05.03.2024" and "14:30"; a missing or unreadable time means midnight.
        QDate d = kv::parseDate(t.left(10));
        if (d.isValid()) {
            QTime tm = QTime::fromString(t.mid(11), QStringLiteral("HH:mm:ss"));
            if (!tm.isValid())
                tm = QTime::fromString(t.mid(11), QStringLiteral("HH:mm"));
            return QDateTime(d, tm.isValid() ? tm : QTime(0, 0));
        }
        return QDateTime::fromString(t, Qt::ISODate);
    }
    if (m_type == Number) {
        // Inverse of the day count in toNumber. Rounding down, not towards zero, keeps the
        // fraction from going negative before the base day: -0.25 becomes day -1 plus 0.75, which
        // is 29.12.1899 18:00.
        const qint64 days = qint64(std::floor(m_num));
        const double frac = m_num - days;
        return QDateTime(QDate(1899, 12, 30).addDays(days),
                         QTime::fromMSecsSinceStartOfDay(int(std::lround(frac * 86400000.0)) % 86400000));
    }
    return QDateTime();
}

// Holds for numbers only, so Null and False are not zero here. 0.004 and -0.004 pass, 0.005 does
// not.
bool Value::isZero() const
{
    return m_type == Number && std::abs(m_num) < 0.005;
}

// ---------------------------------------------------------------------------
// Lexer and parser

namespace {

// Numbering starts at 1 because the parse loops use 0 for "no operator here". The values are
// stored in Node::op, which other node kinds use for other enums, so op means nothing without the
// node's kind.
enum Op { OpNeg = 1, OpNot, OpAdd, OpSub, OpMul, OpDiv, OpIntDiv, OpMod, OpConcat,
          OpEq, OpNe, OpLt, OpGt, OpLe, OpGe, OpAnd, OpOr };

// One lexical unit. Quoted is text in double quotes and String is text in single quotes: both
// serve as text literals, but only Quoted, like a plain Ident, can name a field after a dot. pos
// counts from 0 and is used for error messages.
struct Token
{
    enum Type { End, Number, String, Ident, Quoted, Punct };
    Type type = End;
    QString text;
    double number = 0;
    int pos = 0;
};

// How deep an expression may nest (brackets, calls, operators stacked on
// operators). Layouts need a handful of levels; the limit keeps a crafted
// layout from exhausting the stack while it is parsed, evaluated or freed.
constexpr int kMaxDepth = 200;

// Recursive descent with one token of lookahead: every parse function starts with m_tok on its
// first token and leaves it on the first token it does not use. From loosest to tightest the
// levels are or, and, not, comparisons, + - &, * / div mod, and signs. So "a = 1 and b = 2" needs
// no brackets, and "not a = b" negates the comparison. Any error throws EvalError, after which the
// parser is of no further use.
class Parser
{
public:
    // Keeps only a reference, so the text must outlive the parser. Reading the first token can
    // already throw, which is why parseExpression constructs the parser inside its try block.
    explicit Parser(const QString &s) : m_s(s) { next(); }

    std::unique_ptr<Node> parseAll()
    {
        auto n = parseOr();
        // Without this check the parser would stop quietly at the first token it cannot attach,
        // and "1 2" would pass as 1.
        if (m_tok.type != Token::End)
            fail(QStringLiteral("beklenmeyen \"%1\"").arg(m_tok.text));
        return n;
    }

private:
    [[noreturn]] void fail(const QString &m)
    {
        // The position reported is where the current token starts, counted from 1 for the reader.
        throw EvalError{QStringLiteral("%1 (konum %2)").arg(m).arg(m_tok.pos + 1)};
    }

    [[noreturn]] void tooDeep()
    {
        fail(QStringLiteral("ifade çok derin iç içe (en çok %1 düzey)").arg(kMaxDepth));
    }

    // One level of the parser's own recursion (brackets, call arguments,
    // prefix operators).
    struct Level
    {
        explicit Level(Parser &p) : m_p(p)
        {
            // Open levels bound the parser's own stack use, which the tree depth cannot do:
            // "((((1))))" opens four levels yet yields a single leaf. The destructor closes the
            // level on every way out of the scope, exceptions included.
            if (++m_p.m_nesting > kMaxDepth)
                m_p.tooDeep();
        }
        ~Level() { --m_p.m_nesting; }
        Parser &m_p;
    };

    // The depth of the tree a binary operator builds: its operands' plus one.
    void deeper(int &depth, int operand)
    {
        // Operator chains are parsed in a loop and open no Level, but each operator puts the tree
        // so far under a new node. 200 terms joined by "+" reach depth 200 and pass; one more term
        // is refused, since eval and the destructor recurse down that chain.
        depth = std::max(depth, operand) + 1;
        if (depth > kMaxDepth)
            tooDeep();
    }

    // Moves m_tok to the next token. At the end of the text m_tok keeps its default type End, and
    // further calls give End again.
    void next()
    {
        const int n = int(m_s.size());
        while (m_i < n && m_s[m_i].isSpace())
            ++m_i;
        m_tok = Token();
        // Set before anything can fail, so that an error points at the token being read; for an
        // unclosed quote that is the opening quote.
        m_tok.pos = m_i;
        if (m_i >= n)
            return;
        const QChar c = m_s[m_i];
        // A sign is never part of the number: "-5" is parsed as negation of 5. A dot starts a
        // number only when a digit follows, as in ".5"; otherwise it is the separator between
        // dataset and field.
        if (c.isDigit() || (c == u'.' && m_i + 1 < n && m_s[m_i + 1].isDigit())) {
            int j = m_i;
            // Takes the whole run of digits and dots, so "1.2.3" is rejected as one bad number and
            // not split into two tokens.
            while (j < n && (m_s[j].isDigit() || m_s[j] == u'.'))
                ++j;
            bool ok = false;
            m_tok.type = Token::Number;
            m_tok.text = m_s.mid(m_i, j - m_i);
            m_tok.number = m_tok.text.toDouble(&ok);
            if (!ok)
                fail(QStringLiteral("sayı okunamadı: %1").arg(m_tok.text));
            m_i = j;
            return;
        }
        if (c == u'\'' || c == u'"') {
            // Pascal style: a doubled quote inside stands for one.
            QString text;
            int j = m_i + 1;
            for (;;) {
                if (j >= n)
                    fail(QStringLiteral("kapanmayan tırnak"));
                if (m_s[j] == c) {
                    // Only the quote character that opened the text is special: 'it''s' gives
                    // it's, and a double quote inside single quotes is an ordinary character.
                    if (j + 1 < n && m_s[j + 1] == c) {
                        text += c;
                        j += 2;
                        continue;
                    }
                    break;
                }
                text += m_s[j++];
            }
            m_tok.type = c == u'"' ? Token::Quoted : Token::String;
            m_tok.text = text;
            m_i = j + 1;
            return;
        }
        if (c.isLetter() || c == u'_') {
            int j = m_i;
            while (j < n && (m_s[j].isLetterOrNumber() || m_s[j] == u'_'))
                ++j;
            // One "#" may end a name, so PAGE# is a single token. nameNode drops it for the
            // built-in names; a variable keeps it as part of its name.
            if (j < n && m_s[j] == u'#')
                ++j;
            m_tok.type = Token::Ident;
            m_tok.text = m_s.mid(m_i, j - m_i);
            m_i = j;
            return;
        }
        // Pairs are tried before single characters, or "<=" would be read as "<" followed by "=".
        static const char *const two[] = {"<>", "<=", ">=", "!=", "==", "&&", "||"};
        for (const char *t : two)
            if (m_s.mid(m_i, 2) == QLatin1String(t)) {
                m_tok.type = Token::Punct;
                m_tok.text = QLatin1String(t);
                m_i += 2;
                return;
            }
        if (QStringLiteral("+-*/(),<>=&.!").contains(c)) {
            m_tok.type = Token::Punct;
            m_tok.text = c;
            ++m_i;
            return;
        }
        fail(QStringLiteral("beklenmeyen karakter \"%1\"").arg(c));
    }

    bool isPunct(const char *p) const { return m_tok.type == Token::Punct && m_tok.text == QLatin1String(p); }
    // Word operators are lexed as ordinary names and recognised only where an operator may stand.
    // A field called Mod can thus still be reached as ds.Mod, since fieldAfterDot does not ask
    // here.
    bool isWord(const char *w) const
    {
        return m_tok.type == Token::Ident && m_tok.text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    }
    void expect(const char *p)
    {
        if (!isPunct(p))
            fail(QStringLiteral("\"%1\" bekleniyordu").arg(QLatin1String(p)));
        next();
    }

    static std::unique_ptr<Node> binary(int op, std::unique_ptr<Node> a, std::unique_ptr<Node> b)
    {
        auto n = std::make_unique<Node>();
        n->kind = Node::Binary;
        n->op = op;
        n->args.push_back(std::move(a));
        n->args.push_back(std::move(b));
        return n;
    }

    // Shows the pattern of all the binary levels: parse one operand, then fold each further one
    // into the left side, so that a - b - c means (a - b) - c.
    std::unique_ptr<Node> parseOr()
    {
        auto l = parseAnd();
        // The left side's depth has to be saved here, because parsing the right operand overwrites
        // m_depth.
        int d = m_depth;
        while (isWord("or") || isPunct("||")) {
            next();
            auto r = parseAnd();
            deeper(d, m_depth);
            l = binary(OpOr, std::move(l), std::move(r));
        }
        m_depth = d;
        return l;
    }

    std::unique_ptr<Node> parseAnd()
    {
        auto l = parseNot();
        int d = m_depth;
        while (isWord("and") || isPunct("&&")) {
            next();
            auto r = parseNot();
            deeper(d, m_depth);
            l = binary(OpAnd, std::move(l), std::move(r));
        }
        m_depth = d;
        return l;
    }

    std::unique_ptr<Node> parseNot()
    {
        if (isWord("not") || isPunct("!")) {
            Level level(*this);
            next();
            auto n = std::make_unique<Node>();
            n->kind = Node::Unary;
            n->op = OpNot;
            // Recursing into itself allows "not not x", and the operand takes in a whole
            // comparison but stops before "and" and "or".
            n->args.push_back(parseNot());
            int d = 0;
            deeper(d, m_depth);
            m_depth = d;
            return n;
        }
        return parseComparison();
    }

    // Comparisons chain from the left like other operators, and a result counts as 1 or 0 in the
    // next one: "3 > 2 > 1" compares True with 1 and is False.
    std::unique_ptr<Node> parseComparison()
    {
        auto l = parseAdditive();
        int d = m_depth;
        for (;;) {
            int op = 0;
            if (isPunct("=") || isPunct("=="))
                op = OpEq;
            else if (isPunct("<>") || isPunct("!="))
                op = OpNe;
            else if (isPunct("<"))
                op = OpLt;
            else if (isPunct(">"))
                op = OpGt;
            else if (isPunct("<="))
                op = OpLe;
            else if (isPunct(">="))
                op = OpGe;
            if (!op) {
                m_depth = d;
                return l;
            }
            next();
            auto r = parseAdditive();
            deeper(d, m_depth);
            l = binary(op, std::move(l), std::move(r));
        }
    }

    std::unique_ptr<Node> parseAdditive()
    {
        auto l = parseMultiplicative();
        int d = m_depth;
        for (;;) {
            int op = 0;
            if (isPunct("+"))
                op = OpAdd;
            else if (isPunct("-"))
                op = OpSub;
            else if (isPunct("&"))
                op = OpConcat;
            if (!op) {
                m_depth = d;
                return l;
            }
            next();
            auto r = parseMultiplicative();
            deeper(d, m_depth);
            l = binary(op, std::move(l), std::move(r));
        }
    }

    std::unique_ptr<Node> parseMultiplicative()
    {
        auto l = parseUnary();
        int d = m_depth;
        for (;;) {
            int op = 0;
            if (isPunct("*"))
                op = OpMul;
            else if (isPunct("/"))
                op = OpDiv;
            else if (isWord("div"))
                op = OpIntDiv;
            else if (isWord("mod"))
                op = OpMod;
            if (!op) {
                m_depth = d;
                return l;
            }
            next();
            auto r = parseUnary();
            deeper(d, m_depth);
            l = binary(op, std::move(l), std::move(r));
        }
    }

    std::unique_ptr<Node> parseUnary()
    {
        if (isPunct("-")) {
            Level level(*this);
            next();
            auto n = std::make_unique<Node>();
            n->kind = Node::Unary;
            n->op = OpNeg;
            // The sign binds tighter than any binary operator, so -a * b is (-a) * b.
            n->args.push_back(parseUnary());
            int d = 0;
            deeper(d, m_depth);
            m_depth = d;
            return n;
        }
        if (isPunct("+")) {
            // A plus sign adds no node, so the depth stays that of its operand, but a long row of
            // plus signs still recurses and needs a Level.
            Level level(*this);
            next();
            return parseUnary();
        }
        return parsePrimary();
    }

    // Builds the reference for both spellings, ds."F" and the one in angle brackets. The dataset
    // goes into name and the field into field; neither is looked up until evaluation.
    std::unique_ptr<Node> fieldAfterDot(const QString &dataset)
    {
        // current token is the one after '.'
        if (m_tok.type != Token::Quoted && m_tok.type != Token::Ident)
            fail(QStringLiteral("alan adı bekleniyordu"));
        auto n = std::make_unique<Node>();
        n->kind = Node::Field;
        n->name = dataset;
        n->field = m_tok.text;
        next();
        return n;
    }

    std::unique_ptr<Node> parsePrimary()
    {
        m_depth = 1; // a leaf, unless a bracket or a call says otherwise
        if (m_tok.type == Token::Number) {
            auto n = std::make_unique<Node>();
            n->literal = Value(m_tok.number);
            next();
            return n;
        }
        if (m_tok.type == Token::String || m_tok.type == Token::Quoted) {
            auto n = std::make_unique<Node>();
            n->literal = Value(m_tok.text);
            next();
            return n;
        }
        if (isPunct("(")) {
            Level level(*this);
            next();
            auto n = parseOr();
            expect(")");
            return n;
        }
        // "<" opens a reference only where an operand is expected. After a complete operand,
        // parseComparison sees it first and takes it as "less than".
        if (isPunct("<")) {
            // <dataset."FIELD"> or <Name>
            next();
            if (m_tok.type != Token::Ident)
                fail(QStringLiteral("alan adı bekleniyordu"));
            const QString id = m_tok.text;
            next();
            std::unique_ptr<Node> n;
            if (isPunct(".")) {
                next();
                n = fieldAfterDot(id);
            } else {
                n = nameNode(id);
            }
            // The rest of the token is handed on as "=", so the comparison loop reads an equality
            // test. Greater-or-equal after such a reference is written <ds."F">>=0, which lexes as
            // ">" and then ">=".
            if (isPunct(">=")) {
                // "<ds."F">=0": the lexer took ">=" as one token.
                m_tok.text = QStringLiteral("=");
                ++m_tok.pos;
                return n;
            }
            expect(">");
            return n;
        }
        if (m_tok.type == Token::Ident) {
            const QString id = m_tok.text;
            const QString up = id.toUpper();
            if (up == u"TRUE" || up == u"FALSE") {
                next();
                auto n = std::make_unique<Node>();
                n->literal = Value(up == u"TRUE");
                return n;
            }
            if (up == u"NULL") {
                next();
                // A default Node is a Literal holding a Null value, which is exactly what NULL
                // means.
                return std::make_unique<Node>();
            }
            next();
            if (isPunct(".")) {
                next();
                return fieldAfterDot(id);
            }
            if (isPunct("("))
                return parseCall(id);
            return nameNode(id);
        }
        if (m_tok.type == Token::End)
            fail(QStringLiteral("ifade eksik"));
        fail(QStringLiteral("beklenmeyen \"%1\"").arg(m_tok.text));
    }

    // Tells built-in names from user variables, ignoring case. Any unknown name becomes a
    // Variable, so a misspelt one passes the parser and can only be noticed when the expression is
    // evaluated.
    static std::unique_ptr<Node> nameNode(const QString &id)
    {
        auto n = std::make_unique<Node>();
        QString up = id.toUpper();
        if (up.endsWith(u'#'))
            up.chop(1);
        static const struct { const char *name; SystemName sys; } sys[] = {
            {"DATE", SystemName::Date}, {"TIME", SystemName::Time}, {"NOW", SystemName::Now},
            {"PAGE", SystemName::Page}, {"TOTALPAGES", SystemName::TotalPages},
            {"LINE", SystemName::Line}};
        for (const auto &s : sys)
            if (up == QLatin1String(s.name)) {
                n->kind = Node::System;
                n->op = int(s.sys);
                return n;
            }
        n->kind = Node::Variable;
        n->name = id;
        return n;
    }

    // Entered with the "(" as current token. Function names and argument counts are checked here,
    // so eval can index args without testing again, except for optional ones.
    std::unique_ptr<Node> parseCall(const QString &id)
    {
        // QString::toUpper ignores the locale, so "iif" becomes "IIF" on a Turkish system too, and
        // not a word with dotted capitals.
        const QString up = id.toUpper();
        expect("(");
        std::vector<std::unique_ptr<Node>> args;
        int d = 0;
        if (!isPunct(")")) {
            Level level(*this);
            for (;;) {
                args.push_back(parseOr());
                deeper(d, m_depth);
                if (!isPunct(","))
                    break;
                next();
            }
        }
        expect(")");
        // A call without arguments leaves d at 0, yet its node is a leaf and counts as one level.
        m_depth = std::max(d, 1);

        static const struct { const char *name; Aggregate fn; } aggs[] = {
            {"SUM", Aggregate::Sum}, {"COUNT", Aggregate::Count}, {"AVG", Aggregate::Avg},
            {"MIN", Aggregate::Min}, {"MAX", Aggregate::Max}};
        for (const auto &a : aggs) {
            if (up != QLatin1String(a.name))
                continue;
            auto n = std::make_unique<Node>();
            n->kind = Node::Aggregate;
            n->op = int(a.fn);
            const size_t valueArgs = a.fn == Aggregate::Count ? 0 : 1;
            // A last argument beyond the value is taken as the band name if it is a bare name.
            // SUM(<ds."F">, Band1) keeps one argument and names Band1; SUM(x) has nothing to
            // spare, so x is the value. COUNT takes no value, so COUNT(Band1) ends with none.
            if (args.size() == valueArgs + 1 && args.back()->kind == Node::Variable) {
                n->name = args.back()->name;
                args.pop_back();
            }
            if (args.size() != valueArgs)
                fail(QStringLiteral("%1 için bir ifade ve bant adı beklenir").arg(up));
            n->args = std::move(args);
            return n;
        }

        if (up == u"DATE" || up == u"TIME" || up == u"NOW") {
            if (!args.empty())
                fail(QStringLiteral("%1 parametre almaz").arg(up));
            // DATE() and DATE give the same System node.
            return nameNode(up);
        }

        static const struct { const char *name; int min; int max; } fns[] = {
            {"IIF", 3, 3}, {"CASE", 3, 99}, {"COALESCE", 1, 99},
            {"FORMATFLOAT", 2, 2}, {"FORMATDATETIME", 2, 2}, {"TUTARYAZIYLA", 1, 1},
            {"TRIM", 1, 1}, {"UPPERCASE", 1, 1}, {"LOWERCASE", 1, 1}, {"LENGTH", 1, 1},
            {"COPY", 2, 3}, {"POS", 2, 2}, {"ROUND", 1, 2}, {"TRUNC", 1, 2}, {"ABS", 1, 1},
            {"INTTOSTR", 1, 1}, {"FLOATTOSTR", 1, 1}, {"STRTOFLOAT", 1, 1}, {"STRTOINT", 1, 1},
            {"DATETOSTR", 1, 1}, {"ISNULL", 1, 1}, {"MONTHNAME", 1, 1}, {"STR", 1, 1}};
        for (const auto &f : fns) {
            if (up != QLatin1String(f.name))
                continue;
            if (int(args.size()) < f.min || int(args.size()) > f.max)
                fail(QStringLiteral("%1 için parametre sayısı yanlış").arg(up));
            auto n = std::make_unique<Node>();
            n->kind = Node::Call;
            // The upper-case name is stored because eval compares it exactly.
            n->name = up;
            n->args = std::move(args);
            return n;
        }
        fail(QStringLiteral("bilinmeyen işlev %1").arg(id));
    }

    const QString &m_s;
    int m_i = 0;
    Token m_tok;
    int m_nesting = 0; ///< levels of the parser's recursion now open
    int m_depth = 0;   ///< depth of the tree the last parse function returned
};

// Hides rounding noise, so 0.1 + 0.2 equals 0.3. The tolerance is 1e-9 for values up to 1 and
// grows with the larger one: at 1000000 it is 0.001.
bool fuzzyEqual(double a, double b)
{
    return std::abs(a - b) <= 1e-9 * std::max({1.0, std::abs(a), std::abs(b)});
}

// Orders two values as -1, 0 or 1; all comparison operators and CASE rely on it. The types choose
// the method: if either side is temporal both are read as moments, else if either is text both are
// compared as text, else as numbers.
int compareValues(const Value &a, const Value &b)
{
    if (a.isTemporal() || b.isTemporal()) {
        // Next to a date, Null sorts before every date. Elsewhere Null is converted like any
        // value, so it equals 0 and also equals an empty text.
        if (a.isNull() || b.isNull())
            return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
        const QDateTime x = a.toDateTime(), y = b.toDateTime();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (a.type() == Value::String || b.type() == Value::String) {
        // A plain character comparison: case matters, and the text "10" comes before the text "9".
        const int c = a.toString().compare(b.toString());
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    const double x = a.toNumber(), y = b.toNumber();
    if (fuzzyEqual(x, y))
        return 0;
    return x < y ? -1 : 1;
}

} // namespace

// The boundary where parser exceptions end; callers get nullptr instead. error may be null, and it
// is left untouched on success.
std::unique_ptr<Node> parseExpression(const QString &text, QString *error)
{
    try {
        Parser p(text);
        return p.parseAll();
    } catch (const EvalError &e) {
        if (error)
            *error = e.message;
        return nullptr;
    }
}

bool Node::mentionsTotalPages() const
{
    // The kind has to be tested as well, because op is shared: TotalPages is 4, and so are OpSub
    // and Aggregate::Max.
    if (kind == System && op == int(SystemName::TotalPages))
        return true;
    for (const auto &a : args)
        if (a->mentionsTotalPages())
            return true;
    return false;
}

// Computes the node's value by recursing into its operands. It is const, so one tree can be
// evaluated again for each row; only the field cache may change.
Value Node::eval(Environment &env) const
{
    switch (kind) {
    case Literal:
        return literal;
    case Field:
        // The node passes its own cache slot, so the Environment can remember where this one
        // reference was found.
        return env.field(name, field, cache);
    case System:
        return env.systemName(SystemName(op));
    case Variable:
        return env.variable(name);
    case Aggregate:
        // The node itself is handed over and its arguments are not evaluated here, because the
        // value depends on rows gathered by the Environment, not on the current one alone.
        return env.aggregate(*this);
    case Unary: {
        const Value v = args[0]->eval(env);
        if (op == OpNot)
            return Value(!v.toBool());
        return Value(-v.toNumber());
    }
    case Binary: {
        // "and" and "or" are handled before both operands are computed, so the right side is
        // skipped once the left decides. In "x <> 0 and 10 / x > 1" this avoids the division by
        // zero. The result is always a Bool, not one of the operands.
        if (op == OpAnd) {
            if (!args[0]->eval(env).toBool())
                return Value(false);
            return Value(args[1]->eval(env).toBool());
        }
        if (op == OpOr) {
            if (args[0]->eval(env).toBool())
                return Value(true);
            return Value(args[1]->eval(env).toBool());
        }
        const Value a = args[0]->eval(env);
        const Value b = args[1]->eval(env);
        switch (op) {
        case OpAdd:
            // Text wins over every other meaning of "+": "1" + 2 joins to text, and a date plus
            // text joins the printed date.
            if (a.type() == Value::String || b.type() == Value::String)
                return Value(a.toString() + b.toString());
            // The number counts days, so 31.12.2024 + 1 is 01.01.2025. For a Date the clock part
            // of the result is dropped, while a DateTime keeps it: plus 0.5 moves it by twelve
            // hours. Null counts as numeric and leaves the date unchanged.
            if ((a.type() == Value::Date || a.type() == Value::DateTime) && b.isNumeric()) {
                const QDateTime dt = a.toDateTime().addMSecs(qint64(std::llround(b.toNumber() * 86400000.0)));
                return a.type() == Value::Date ? Value::date(dt.date()) : Value::dateTime(dt);
            }
            return Value(a.toNumber() + b.toNumber());
        case OpSub:
            if ((a.type() == Value::Date || a.type() == Value::DateTime) && b.isNumeric()) {
                const QDateTime dt = a.toDateTime().addMSecs(-qint64(std::llround(b.toNumber() * 86400000.0)));
                return a.type() == Value::Date ? Value::date(dt.date()) : Value::dateTime(dt);
            }
            // A date minus a date also ends here, since a date is not numeric: 10.03.2024 -
            // 01.03.2024 gives 9.
            return Value(a.toNumber() - b.toNumber());
        case OpMul:
            return Value(a.toNumber() * b.toNumber());
        case OpDiv:
        case OpIntDiv:
        case OpMod: {
            const double y = b.toNumber();
            // Also reached for a Null or unreadable divisor, since toNumber makes both 0.
            if (y == 0)
                throw EvalError{QStringLiteral("sıfıra bölme")};
            const double x = a.toNumber();
            if (op == OpDiv)
                return Value(x / y);
            // Only the quotient is cut, towards zero: -7 div 2 is -3, and 7.5 div 2.5 is 3.
            if (op == OpIntDiv)
                return Value(std::trunc(x / y));
            // Operands are cut to whole numbers first and the result takes the sign of the left
            // one: 7.9 mod 3 is 1, -7 mod 3 is -1.
            return Value(std::fmod(std::trunc(x), std::trunc(y)));
        }
        case OpConcat:
            return Value(a.toString() + b.toString());
        case OpEq:
            return Value(compareValues(a, b) == 0);
        case OpNe:
            return Value(compareValues(a, b) != 0);
        case OpLt:
            return Value(compareValues(a, b) < 0);
        case OpGt:
            return Value(compareValues(a, b) > 0);
        case OpLe:
            return Value(compareValues(a, b) <= 0);
        case OpGe:
            return Value(compareValues(a, b) >= 0);
        }
        return Value();
    }
    case Call:
        break;
    }

    // Functions; IIF, CASE and COALESCE evaluate only what they return.
    auto arg = [&](size_t i) { return args[i]->eval(env); };
    const QString &f = name;
    if (f == u"IIF")
        return arg(0).toBool() ? arg(1) : arg(2);
    if (f == u"CASE") {
        const Value x = arg(0);
        // Arguments after the first are pairs of match and result, with an optional default last.
        // With four arguments i goes from 1 to 3 and arg(3) is the default; with three, i ends
        // past the last one and the result is an empty text.
        size_t i = 1;
        for (; i + 1 < args.size(); i += 2)
            if (compareValues(x, arg(i)) == 0)
                return arg(i + 1);
        return i < args.size() ? arg(i) : Value(QString());
    }
    if (f == u"COALESCE") {
        for (size_t i = 0; i < args.size(); ++i) {
            Value v = arg(i);
            // An empty text is passed over like Null, but a zero or a text of spaces is returned.
            if (!v.isNull() && !(v.type() == Value::String && v.toString().isEmpty()))
                return v;
        }
        return Value();
    }
    if (f == u"FORMATFLOAT") {
        const Value v = arg(1);
        // Null prints as nothing; without the test it would be formatted as a zero.
        return Value(v.isNull() ? QString() : formatFloat(arg(0).toString(), v.toNumber()));
    }
    if (f == u"FORMATDATETIME")
        return Value(formatDateTime(arg(0).toString(), arg(1).toDateTime()));
    if (f == u"TUTARYAZIYLA")
        return Value(env.amountInWords(arg(0).toNumber()));
    if (f == u"TRIM")
        return Value(arg(0).toString().trimmed());
    if (f == u"UPPERCASE")
        return Value(kv::trUpper(arg(0).toString()));
    if (f == u"LOWERCASE")
        return Value(kv::trLower(arg(0).toString()));
    if (f == u"LENGTH")
        return Value(double(arg(0).toString().size()));
    if (f == u"COPY") {
        const QString s = arg(0).toString();
        // Positions count from 1, and a smaller start is raised to 1. COPY('ABCDEF', 2, 3) gives
        // BCD; without a count the rest of the text is taken.
        const int from = qMax(1, int(arg(1).toNumber()));
        const int count = args.size() > 2 ? int(arg(2).toNumber()) : int(s.size());
        return Value(s.mid(from - 1, qMax(0, count)));
    }
    if (f == u"POS")
        return Value(double(arg(1).toString().indexOf(arg(0).toString()) + 1));
    if (f == u"ROUND")
        return Value(kv::roundTo(arg(0).toNumber(), args.size() > 1 ? int(arg(1).toNumber()) : 0));
    if (f == u"TRUNC")
        return Value(kv::truncTo(arg(0).toNumber(), args.size() > 1 ? int(arg(1).toNumber()) : 0));
    if (f == u"ABS")
        return Value(std::abs(arg(0).toNumber()));
    if (f == u"INTTOSTR")
        return Value(QString::number(qint64(std::trunc(arg(0).toNumber()))));
    if (f == u"FLOATTOSTR" || f == u"STR")
        return Value(arg(0).toString());
    if (f == u"STRTOFLOAT")
        return Value(Value(arg(0).toString()).toNumber());
    if (f == u"STRTOINT")
        return Value(std::trunc(Value(arg(0).toString()).toNumber()));
    if (f == u"DATETOSTR")
        return Value(kv::formatDate(arg(0).toDateTime().date()));
    if (f == u"ISNULL")
        return Value(arg(0).isNull());
    if (f == u"MONTHNAME") {
        const Value v = arg(0);
        // Accepts a date or a month number; anything outside 1 to 12, Null included, gives an
        // empty text.
        const int m = v.isTemporal() ? v.toDateTime().date().month() : int(v.toNumber());
        return Value(m >= 1 && m <= 12 ? kv::trLocale().monthName(m) : QString());
    }
    // The parser lets through only names from its table, so this is reached when a name there has
    // no branch above.
    throw EvalError{QStringLiteral("bilinmeyen işlev %1").arg(f)};
}

// "Toplam: [x] TL" becomes three parts: a literal, an expression and a literal. out must not be
// null; its old parts are dropped first. On false it holds just the parts finished before the
// faulty expression, so it should not be used.
bool compileMemo(const QString &text, Memo *out, QString *error)
{
    out->parts.clear();
    QString literal;
    const int n = int(text.size());
    int i = 0;
    while (i < n) {
        const QChar c = text[i];
        if (c != u'[') {
            literal += c;
            ++i;
            continue;
        }
        // Find the matching "]" outside quotes and nested brackets.
        int depth = 0, j = i;
        QChar quote;
        // Starts on the "[" itself, which raises depth to 1. A bracket within quotes is ignored,
        // so [IIF(a, ']', 'x')] ends at the last one. A doubled quote closes and reopens at once,
        // which leaves the state right.
        for (; j < n; ++j) {
            const QChar d = text[j];
            if (!quote.isNull()) {
                if (d == quote)
                    quote = QChar();
            } else if (d == u'\'' || d == u'"') {
                quote = d;
            } else if (d == u'[') {
                ++depth;
            } else if (d == u']') {
                if (--depth == 0)
                    break;
            }
        }
        // With no matching "]", everything from this "[" to the end is literal, even if further
        // brackets follow.
        if (j >= n) {
            literal += text.mid(i);
            break;
        }
        const QString exprText = text.mid(i + 1, j - i - 1);
        QString err;
        auto node = parseExpression(exprText, &err);
        // One bad expression rejects the whole text. This includes "[]", whose empty content is
        // not an expression.
        if (!node) {
            if (error)
                *error = QStringLiteral("[%1]: %2").arg(exprText, err);
            return false;
        }
        // Pending literal text is stored before the expression so the parts keep the order of the
        // text. Empty literals are not stored, so "[a][b]" gives exactly two parts.
        if (!literal.isEmpty()) {
            out->parts.push_back({literal, nullptr});
            literal.clear();
        }
        out->parts.push_back({QString(), std::move(node)});
        i = j + 1;
    }
    if (!literal.isEmpty())
        out->parts.push_back({literal, nullptr});
    return true;
}

} // namespace kv::report
