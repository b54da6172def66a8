/*
 * Turns numbers, dates and times into report text by a pattern, with the separators and names of
 * trLocale(). formatFloat splits its pattern into sections, has formatSection print the absolute
 * value, and then chooses section and sign from what was printed. formatDateTime walks its pattern
 * once, run by run of equal letters, and remembers a preceding hour so that "mm" can mean minutes.
 * NaN, infinity and invalid dates give an empty string.
 */
#include "platform/report/Formats.h"

#include "platform/DisplayFormat.h"
#include "platform/Money.h"
#include "platform/Turkce.h"


#include <cmath>

namespace kv::report {

namespace {

bool isPlaceholder(QChar c)
{
    return c == u'0' || c == u'#' || c == u'.' || c == u',';
}

/// Copies literal text, dropping the quotes around quoted parts.
QString literal(const QString &s)
{
    QString out;
    QChar quote;
    for (QChar c : s) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                out += c;
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else {
            out += c;
        }
    }
    return out;
}

/// Formats |value| by one section; the caller adds a sign.
QString formatSection(const QString &section, double value)
{
    // Find the number part: the placeholders outside quotes, first to last.
    int first = -1, last = -1;
    QChar quote;
    for (int i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"') {
            quote = c;
            continue;
        }
        // Once the number has begun, points and commas belong to it. Before that they count only
        // when a digit placeholder follows directly (next branch), so ",0.00" starts at the comma
        // while the point in "No. 0" stays literal.
        if (c == u'0' || c == u'#' || (first >= 0 && isPlaceholder(c))) {
            if (first < 0)
                first = i;
            last = i;
        } else if ((c == u'.' || c == u',') && i + 1 < section.size()
                   && (section[i + 1] == u'0' || section[i + 1] == u'#')) {
            if (first < 0)
                first = i;
            last = i;
        } else if (first >= 0) {
            // The first other character ends the number; whatever follows is suffix. "0 / 100" has
            // the number "0" and the suffix " / 100".
            break;
        }
    }
    // A section without placeholders is plain text and does not show the value, such as a zero
    // section of "-".
    if (first < 0)
        return literal(section);

    const QString prefix = literal(section.left(first));
    const QString suffix = literal(section.mid(last + 1));
    const QString num = section.mid(first, last - first + 1);

    const int point = num.indexOf(u'.');
    const QString intPart = point < 0 ? num : num.left(point);
    const QString fracPart = point < 0 ? QString() : num.mid(point + 1);
    const bool grouping = intPart.contains(u',');
    const int minInt = int(intPart.count(u'0'));
    const int minFrac = int(fracPart.count(u'0'));
    const int maxFrac = int(fracPart.count(u'0') + fracPart.count(u'#'));

    // Half away from zero on the decimal value as printed, not on its binary
    // neighbour (2.675 with two decimals is 2,68): the money rule.
    const double scale = std::pow(10.0, maxFrac);
    // roundTo settles the half cases; std::round then clears the error the multiplication may add,
    // so the digits come out as a whole number: 1234.5 with two decimals gives "123450".
    const double scaled = std::round(std::abs(kv::roundTo(value, maxFrac)) * scale);
    QString digits = QString::number(scaled, 'f', 0);
    // Pad to at least one digit more than the decimals, so the split below is valid: 0.05 gives
    // "5", then "005", split into "0" and "05".
    while (digits.size() <= maxFrac)
        digits.prepend(u'0');
    QString intDigits = digits.left(digits.size() - maxFrac);
    QString fracDigits = digits.right(maxFrac);
    // Only decimals asked for by '#' may go: 2.5 under "0.##" loses its last zero and prints 2,5.
    while (fracDigits.size() > minFrac && fracDigits.endsWith(u'0'))
        fracDigits.chop(1);
    // Leading zeros are removed and then restored up to the count of '0' in the pattern, so 0.5
    // prints 0,50 under "0.00" but ,50 under "#.00".
    qsizetype zeros = 0;
    while (zeros < intDigits.size() && intDigits[zeros] == u'0')
        ++zeros;
    intDigits.remove(0, zeros);
    while (intDigits.size() < minInt)
        intDigits.prepend(u'0');
    if (grouping) {
        const QString sep = trLocale().groupSeparator();
        // Working from the right keeps the remaining positions valid: 1234567 gets separators at 4
        // and then at 1, giving 1.234.567.
        for (int i = int(intDigits.size()) - 3; i > 0; i -= 3)
            intDigits.insert(i, sep);
    }
    QString out = prefix + intDigits;
    // Without decimals left there is no decimal point either: 3 under "0.##" prints 3.
    if (!fracDigits.isEmpty())
        out += trLocale().decimalPoint() + fracDigits;
    return out + suffix;
}

} // namespace

QString formatFloat(const QString &pattern, double value)
{
    if (std::isnan(value) || std::isinf(value))
        return QString();
    // Without a pattern, whole numbers below 1e15 print as plain integers; the rest get up to 15
    // significant digits, without grouping.
    if (pattern.isEmpty()) {
        if (value == std::floor(value) && std::abs(value) < 1e15)
            return QString::number(qint64(value));
        static const QLocale plain = [] {
            QLocale l = trLocale();
            l.setNumberOptions(QLocale::OmitGroupSeparator);
            return l;
        }();
        return plain.toString(value, 'g', 15);
    }
    const QStringList sections = formatSections(pattern);
    // The rounded value decides the section, so -0.001 with two decimals is a zero.
    const QString probe = formatSection(sections[0], value);
    bool zero = true;
    for (QChar c : probe)
        if (c.isDigit() && c != u'0') {
            zero = false;
            break;
        }
    if (zero && sections.size() >= 3)
        return formatSection(sections[2], 0);
    if (value < 0 && !zero) {
        // An empty second section counts as missing, so "0.00;;-" still prints negatives by the
        // first section with a minus.
        if (sections.size() >= 2 && !sections[1].isEmpty())
            return formatSection(sections[1], value);
        // Put the sign before the digits but after a literal prefix, as the
        // section itself would read it: "TL 12,00" -> "TL -12,00".
        const QString s = formatSection(sections[0], value);
        for (int i = 0; i < s.size(); ++i)
            if (s[i].isDigit())
                return s.left(i) + u'-' + s.mid(i);
        return u'-' + s;
    }
    return probe;
}

// One date letter is enough, in either case: "DD.MM" is a date pattern, "#,##0.00" is not.
bool isDatePattern(const QString &pattern)
{
    const QString p = literal(pattern).toLower();
    for (QChar c : p)
        if (c == u'd' || c == u'm' || c == u'y' || c == u'h' || c == u'n' || c == u's')
            return true;
    return false;
}

QString formatDateTime(const QString &pattern, const QDateTime &value)
{
    if (!value.isValid())
        return QString();
    // A time of exactly midnight is taken as no time, so the date stands alone.
    if (pattern.isEmpty())
        return value.time() == QTime(0, 0) ? formatDate(value.date()) : kv::formatDateTime(value);
    const QDate d = value.date();
    const QTime t = value.time();
    const QLocale &loc = trLocale();
    QString out;
    // Set by an hour and kept through separators and quoted text, but cleared by other fields. In
    // "dd.mm.yyyy hh:mm" the first "mm" is the month, the second the minutes; in "hh:mm dd.mm" the
    // last one is the month again, because "dd" cleared the flag.
    bool afterHour = false;
    const int n = int(pattern.size());
    for (int i = 0; i < n;) {
        const QChar c = pattern[i];
        if (c == u'\'' || c == u'"') {
            // An unclosed quote takes the rest of the pattern as literal text.
            const int end = pattern.indexOf(c, i + 1);
            out += pattern.mid(i + 1, end < 0 ? -1 : end - i - 1);
            i = end < 0 ? n : end + 1;
            continue;
        }
        const QChar lc = c.toLower();
        int run = 1;
        while (i + run < n && pattern[i + run].toLower() == lc)
            ++run;
        auto two = [](int v) { return QString::number(v).rightJustified(2, u'0'); };
        switch (lc.unicode()) {
        case 'd':
            if (run == 1)
                out += QString::number(d.day());
            else if (run == 2)
                out += two(d.day());
            else if (run == 3)
                out += loc.dayName(d.dayOfWeek(), QLocale::ShortFormat);
            else
                out += loc.dayName(d.dayOfWeek(), QLocale::LongFormat);
            break;
        case 'm':
            // Only one or two letters can mean minutes; "mmm" and "mmmm" are month names even
            // after an hour.
            if (afterHour && run <= 2) {
                out += run == 1 ? QString::number(t.minute()) : two(t.minute());
                afterHour = false;
            } else if (run == 1) {
                out += QString::number(d.month());
            } else if (run == 2) {
                out += two(d.month());
            } else if (run == 3) {
                out += loc.monthName(d.month(), QLocale::ShortFormat);
            } else {
                out += loc.monthName(d.month(), QLocale::LongFormat);
            }
            break;
        case 'y':
            out += run <= 2 ? two(d.year() % 100) : QString::number(d.year());
            break;
        case 'h':
            out += run == 1 ? QString::number(t.hour()) : two(t.hour());
            afterHour = true;
            // Skips the reset below the switch, which would clear the flag just set.
            i += run;
            continue;
        case 'n':
            out += run == 1 ? QString::number(t.minute()) : two(t.minute());
            break;
        case 's':
            out += run == 1 ? QString::number(t.second()) : two(t.second());
            break;
        case 'z':
            out += run < 3 ? QString::number(t.msec()) : QString::number(t.msec()).rightJustified(3, u'0');
            break;
        case '/':
            out += QString(u'.').repeated(run);
            break;
        default:
            out += QString(c).repeated(run);
            i += run;
            continue; // separators keep "minutes after hours" alive: "hh:mm"
        }
        if (lc != u'h')
            afterHour = false;
        i += run;
    }
    return out;
}

} // namespace kv::report
