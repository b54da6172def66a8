/*
 * Converts between what the user types or reads and the program's values, by Turkish rules for
 * letters, dates and amounts. The readers strip and split the text, check its shape, and only then
 * convert; they return a record that says ok, empty or refused with a message for the user.
 * parseDate() and parseAmount() wrap those readers for callers that need just a value. Amounts are
 * formatted through roundTo(), so lists and prints agree.
 */
#include "platform/Turkce.h"

#include "platform/Money.h"

#include <QCollator>

#include <cmath>
#include <limits>

namespace kv {

const QLocale &trLocale()
{
    static const QLocale l(QLocale::Turkish, QLocale::Turkey);
    return l;
}

// The two i letters are swapped first, so their result does not depend on how the locale call
// treats them: "ılık iş" becomes "ILIK İŞ".
QString trUpper(const QString &s)
{
    QString out = s;
    out.replace(QChar(u'i'), QChar(u'İ'));
    out.replace(QChar(u'ı'), QChar(u'I'));
    return trLocale().toUpper(out);
}

QString trLower(const QString &s)
{
    QString out = s;
    out.replace(QChar(u'I'), QChar(u'ı'));
    // Left to general case rules, İ can become an i followed by a combining dot, which would
    // lengthen the text and spoil matches.
    out.replace(QChar(u'İ'), QChar(u'i'));
    return trLocale().toLower(out);
}

// Maps both cases of a Turkish letter to one plain capital. Any other character, a plain "A"
// included, gives a null QChar, so the caller must handle that result.
QChar duzHarf(QChar c)
{
    switch (c.unicode()) {
    case u'ı': case u'i': case u'İ': return QLatin1Char('I');
    case u'ü': case u'Ü': return QLatin1Char('U');
    case u'ö': case u'Ö': return QLatin1Char('O');
    case u'ş': case u'Ş': return QLatin1Char('S');
    case u'ğ': case u'Ğ': return QLatin1Char('G');
    case u'ç': case u'Ç': return QLatin1Char('C');
    default: return QChar();
    }
}

int trCompare(const QString &a, const QString &b)
{
    static const QCollator collator(trLocale());
    // Upper-casing both sides makes the order ignore case, and the result is reduced to -1, 0 or
    // 1.
    const int c = collator.compare(trUpper(a), trUpper(b));
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool trContains(const QString &haystack, const QString &needle)
{
    if (needle.isEmpty())
        return true;
    return trUpper(haystack).contains(trUpper(needle));
}

QString formatDate(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QString formatDateTime(const QDateTime &dt)
{
    return dt.isValid() ? dt.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")) : QString();
}

QString formatTime(const QTime &t)
{
    return t.isValid() ? t.toString(QStringLiteral("HH:mm")) : QString();
}

namespace {

// True for an empty string as well; readDate() and readAmount() check for empty parts themselves.
bool allDigits(const QString &s)
{
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

QString dateRefusal(const QString &text)
{
    return QStringLiteral("\"%1\" geçerli bir tarih değil.\nTarihi gün.ay.yıl olarak yazınız (10.04.2026).")
        .arg(text.trimmed());
}

} // namespace

DateReading readDate(const QString &text)
{
    DateReading r;
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        r.ok = r.empty = true;
        return r;
    }
    QString d, m, y;
    // Without dots the length decides: "100426" and "10042026" both read as 10.04.2026, while
    // seven digits are refused because the split would be ambiguous.
    if (allDigits(t)) {
        if (t.size() != 8 && t.size() != 6) {
            r.refusal = dateRefusal(text);
            return r;
        }
        d = t.left(2);
        m = t.mid(2, 2);
        y = t.mid(4);
    } else {
        const QStringList parts = t.split(QLatin1Char('.'));
        if (parts.size() != 3 || !allDigits(parts.join(QString()))) {
            r.refusal = dateRefusal(text);
            return r;
        }
        d = parts.at(0);
        m = parts.at(1);
        y = parts.at(2);
        // Joining the parts hid empty ones from the digit check, so "10..2026" is caught here. Day
        // and month may have one digit: "1.4.26" is accepted.
        if (d.isEmpty() || d.size() > 2 || m.isEmpty() || m.size() > 2 || (y.size() != 2 && y.size() != 4)) {
            r.refusal = dateRefusal(text);
            return r;
        }
    }
    int year = y.toInt();
    // Two digits mean this century: 26 becomes 2026 and 98 becomes 2098.
    if (y.size() == 2)
        year += 2000;
    const QDate date(year, m.toInt(), d.toInt());
    // the fields have always started at 1900; an earlier year is a typing slip
    if (!date.isValid() || year < 1900) {
        r.refusal = dateRefusal(text);
        return r;
    }
    r.ok = true;
    r.date = date;
    return r;
}

// Tries the typed forms first, then "2026-04-10". Empty text counts as read and returns the
// record's untouched date; text that fits neither form gives an invalid date.
QDate parseDate(const QString &s)
{
    const DateReading r = readDate(s);
    if (r.ok)
        return r.date;
    return QDate::fromString(s.trimmed(), QStringLiteral("yyyy-MM-dd"));
}

QString formatAmount(double v, int decimals)
{
    // the money rule: through six decimals, halves away from zero
    v = roundTo(v, decimals);
    if (v == 0)
        v = 0; // no "-0,00"
    return trLocale().toString(v, 'f', decimals);
}

// Leaves the cell blank when the rounded figure is zero, so 0.004 shows nothing while 0.005 shows
// "0,01". The trailing space is part of the result.
QString formatAmountColumn(double v)
{
    if (roundTo(v, 2) == 0)
        return QString();
    return formatAmount(v, 2) + QLatin1Char(' ');
}

namespace {

QString amountRefusal(const QString &text)
{
    return QStringLiteral("\"%1\" tutar olarak okunamadı.\nTutarı 1.234,56 biçiminde yazınız.").arg(text.trimmed());
}

// "1.234.567": a first group of one to three digits (not a lone "0..."), then
// groups of exactly three.
bool thousandsGroups(const QStringList &parts)
{
    if (parts.size() < 2)
        return false;
    const QString &first = parts.first();
    if (first.isEmpty() || first.size() > 3 || first.startsWith(QLatin1Char('0')) || !allDigits(first))
        return false;
    for (qsizetype i = 1; i < parts.size(); ++i)
        if (parts.at(i).size() != 3 || !allDigits(parts.at(i)))
            return false;
    return true;
}

} // namespace

AmountReading readAmount(const QString &text, int decimals, double limit)
{
    AmountReading r;
    QString t;
    t.reserve(text.size());
    // Spaces and the lira sign are dropped wherever they stand, so "1 234,56 ₺" reads like
    // "1234,56".
    for (QChar c : text)
        if (!c.isSpace() && c != QChar(u'₺'))
            t += c;
    if (t.isEmpty()) {
        r.ok = r.empty = true;
        return r;
    }
    const bool negative = t.startsWith(QLatin1Char('-'));
    if (negative)
        t.remove(0, 1);

    QString whole, fraction;
    const qsizetype comma = t.indexOf(QLatin1Char(','));
    // A comma settles the reading: it is the decimal mark, and dots before it must form proper
    // thousands groups. "1.234,5" is 1234.5, but "12.34,5" is refused.
    if (comma >= 0) {
        if (t.indexOf(QLatin1Char(','), comma + 1) >= 0) {
            r.refusal = amountRefusal(text);
            return r;
        }
        whole = t.left(comma);
        fraction = t.mid(comma + 1);
        if (whole.contains(QLatin1Char('.'))) {
            const QStringList groups = whole.split(QLatin1Char('.'));
            if (!thousandsGroups(groups)) {
                r.refusal = amountRefusal(text);
                return r;
            }
            whole = groups.join(QString());
        }
    } else if (t.contains(QLatin1Char('.'))) {
        const QStringList parts = t.split(QLatin1Char('.'));
        // Without a comma, grouping is tried before a decimal point. "1.500" is therefore 1500,
        // while "1.50" is 1.5 and "0.500" is 0.5, because a first group may not start with 0.
        if (thousandsGroups(parts)) {
            whole = parts.join(QString());
        } else if (parts.size() == 2) {
            whole = parts.at(0);
            fraction = parts.at(1);
        } else {
            r.refusal = amountRefusal(text);
            return r;
        }
    } else {
        whole = t;
    }
    // One side may be missing: ",5" is 0.5 and "12," is 12, but a lone comma or minus sign is
    // refused. A second minus sign fails the digit check.
    if ((whole.isEmpty() && fraction.isEmpty()) || !allDigits(whole) || !allDigits(fraction)) {
        r.refusal = amountRefusal(text);
        return r;
    }
    // Surplus zeros carry no value, so with 2 decimals "1,5000" passes as "1,50", whereas "1,505"
    // is refused below rather than silently rounded.
    while (fraction.size() > qMax(decimals, 0) && fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    if (fraction.size() > qMax(decimals, 0)) {
        r.refusal = decimals > 0
            ? QStringLiteral("\"%1\": virgülden sonra en fazla %2 basamak yazılabilir.").arg(text.trimmed()).arg(decimals)
            : QStringLiteral("\"%1\": bu alana küsuratsız bir tutar yazılır.").arg(text.trimmed());
        return r;
    }
    bool good = false;
    const double v = (QString(whole.isEmpty() ? QStringLiteral("0") : whole) + QLatin1Char('.')
                      + (fraction.isEmpty() ? QStringLiteral("0") : fraction))
                         .toDouble(&good);
    if (!good) {
        r.refusal = amountRefusal(text);
        return r;
    }
    // The sign is not applied yet, so the limit bounds the size of negative amounts too.
    if (v > limit) {
        r.refusal = QStringLiteral("Tutar en fazla %1 olabilir.").arg(formatAmount(limit, 2));
        return r;
    }
    r.ok = true;
    // Zero keeps no sign, so "-0" yields plain 0.
    r.value = negative && v != 0 ? -v : v;
    return r;
}

// Accepts up to 15 decimals and sets no upper limit. Empty text counts as failure here, unlike in
// readAmount(); since failure returns 0, ok is what tells it from a typed zero. ok may be null.
double parseAmount(const QString &s, bool *ok)
{
    const AmountReading r = readAmount(s, 15, std::numeric_limits<double>::infinity());
    const bool good = r.ok && !r.empty;
    if (ok) *ok = good;
    return good ? r.value : 0;
}

} // namespace kv
