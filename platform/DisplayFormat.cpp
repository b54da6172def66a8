/*
 * Turns numbers into grid text, and grid formats into Excel formats, from one shared parse. A
 * format is split into sections, parseSection reduces a section to a Pattern, and either formatAbs
 * or excelSection renders it, so screen and export follow the same reading. The sign is settled by
 * choosing the section, which is why the rendering step works on absolute values. A separate
 * function at the end gives the plain text of a QVariant.
 */
#include "platform/DisplayFormat.h"

#include "platform/Money.h"

#include "platform/Turkce.h"

#include <QStringList>

#include <cmath>

namespace kv {

// The result has at least one entry, even for an empty format, so callers may take at(0)
// unchecked. A trailing ';' yields an empty last section: "0;" gives "0" and "".
QStringList formatSections(const QString &format)
{
    QStringList out;
    QString cur;
    QChar quote;
    for (QChar c : format) {
        if (!quote.isNull()) {
            cur.append(c);
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
            cur.append(c);
        } else if (c == QLatin1Char(';')) {
            out.append(cur);
            cur.clear();
        } else {
            cur.append(c);
        }
    }
    out.append(cur);
    return out;
}

namespace {

// One parsed section: the literal text around the number and the digit rules between.
struct Pattern
{
    QString prefix;
    QString suffix;
    int intZeros = 0;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool thousands = false;
    bool hasNumber = false;
};

bool isPlace(QChar c)
{
    return c == QLatin1Char('0') || c == QLatin1Char('#');
}

// Walks through three states: text before the number, the number, text after it. Once the number
// has ended, later digit places are plain text. "-,0.00 ₺" gives prefix "-", grouping on, one
// integer zero, two fixed decimals and suffix " ₺".
Pattern parseSection(const QString &sec)
{
    Pattern p;
    enum { Before, Number, After } state = Before;
    bool afterPoint = false;
    QChar quote;
    for (int i = 0; i < sec.size(); ++i) {
        const QChar c = sec[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                (state == Before ? p.prefix : p.suffix).append(c);
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
            if (state == Number)
                state = After;
            continue;
        }
        const bool numberChar = isPlace(c) || c == QLatin1Char(',') || c == QLatin1Char('.');
        if (numberChar && state != After) {
            // ',' or '.' only start the number when a digit place follows somewhere.
            if (state == Before && !isPlace(c)) {
                bool placeFollows = false;
                // Looks past further separators only: in ",0" the comma opens the number, while in
                // ", 0" the space ends the search and the comma stays in the prefix.
                for (int j = i + 1; j < sec.size(); ++j) {
                    if (isPlace(sec[j])) { placeFollows = true; break; }
                    if (sec[j] != QLatin1Char(',') && sec[j] != QLatin1Char('.'))
                        break;
                }
                if (!placeFollows) {
                    p.prefix.append(c);
                    continue;
                }
            }
            state = Number;
            p.hasNumber = true;
            if (c == QLatin1Char('.')) {
                afterPoint = true;
            } else if (c == QLatin1Char(',')) {
                if (!afterPoint)
                    p.thousands = true;
            } else if (afterPoint) {
                ++p.maxDecimals;
                // The last '0' sets how many decimals must show, including any '#' before it:
                // "0.0#" gives at least 1 and at most 2, "0.#0" exactly 2.
                if (c == QLatin1Char('0'))
                    p.minDecimals = p.maxDecimals;
            } else if (c == QLatin1Char('0')) {
                ++p.intZeros;
            }
            continue;
        }
        if (state == Number)
            state = After;
        (state == Before ? p.prefix : p.suffix).append(c);
    }
    return p;
}

// Expects a value that is not negative; the caller has chosen the section and rounded by its
// decimals.
QString formatAbs(double a, const Pattern &p)
{
    if (!p.hasNumber)
        return p.prefix + p.suffix;
    QString digits = QString::number(a, 'f', p.maxDecimals);
    QString intPart = digits;
    QString frac;
    const int dot = digits.indexOf(QLatin1Char('.'));
    if (dot >= 0) {
        intPart = digits.left(dot);
        frac = digits.mid(dot + 1);
    }
    // Drops only the optional decimals: with "0.0#", 2.50 becomes "2,5" but 2.00 keeps "2,0".
    while (frac.size() > p.minDecimals && frac.endsWith(QLatin1Char('0')))
        frac.chop(1);
    // Without an integer zero in the format the leading 0 is left out, so "#.00" shows 0.5 as
    // ",50".
    if (intPart == QLatin1String("0") && p.intZeros == 0)
        intPart.clear();
    while (intPart.size() < p.intZeros)
        intPart.prepend(QLatin1Char('0'));
    if (p.thousands) {
        // Works from the right so that earlier insertions don't shift later positions: "1234567"
        // gets a dot at 4, then at 1, giving "1.234.567".
        for (int i = intPart.size() - 3; i > 0; i -= 3)
            intPart.insert(i, QLatin1Char('.'));
    }
    QString out = p.prefix + intPart;
    if (!frac.isEmpty())
        out += QLatin1Char(',') + frac;
    return out + p.suffix;
}

// Quotes keep Excel from reading letters or signs in the text as format codes. A double quote
// inside would end the literal early, so it is dropped.
QString quoted(const QString &literal)
{
    if (literal.isEmpty())
        return QString();
    QString t = literal;
    t.replace(QLatin1Char('"'), QString());
    return QLatin1Char('"') + t + QLatin1Char('"');
}

QString excelSection(const Pattern &p)
{
    QString num;
    if (p.hasNumber) {
        // With grouping, any number of integer zeros comes out as one: "00,0" also gives "#,##0".
        if (p.thousands)
            num = p.intZeros >= 1 ? QStringLiteral("#,##0") : QStringLiteral("#,###");
        else
            num = p.intZeros >= 1 ? QString(p.intZeros, QLatin1Char('0')) : QStringLiteral("#");
        if (p.maxDecimals > 0)
            num += QLatin1Char('.') + QString(p.minDecimals, QLatin1Char('0'))
                   + QString(p.maxDecimals - p.minDecimals, QLatin1Char('#'));
    }
    return quoted(p.prefix) + num + quoted(p.suffix);
}

} // namespace

QString formatNumber(double v, const QString &format)
{
    if (format.isEmpty())
        return trLocale().toString(v, 'g', 15);
    if (std::isnan(v))
        return QString();
    const QStringList sections = formatSections(format);
    const Pattern positive = parseSection(sections.at(0));
    const double a = std::fabs(v);
    // Zero is judged with the positive section's decimals, before the sign is looked at. An absent
    // or empty third section falls back to the positive one.
    if (roundTo(a, positive.maxDecimals) == 0) {
        if (sections.size() >= 3 && !sections.at(2).isEmpty())
            return formatAbs(0, parseSection(sections.at(2)));
        return formatAbs(0, positive);
    }
    if (v < 0) {
        if (sections.size() >= 2 && !sections.at(1).isEmpty()) {
            const Pattern negative = parseSection(sections.at(1));
            // The negative section may have its own number of decimals, so the value is rounded by
            // those.
            return formatAbs(roundTo(a, negative.maxDecimals), negative);
        }
        return QLatin1Char('-') + formatAbs(roundTo(a, positive.maxDecimals), positive);
    }
    return formatAbs(roundTo(a, positive.maxDecimals), positive);
}

// Both outer signs and literals end up quoted: ",0.00 ₺;-,0.00 ₺" becomes #,##0.00"
// ₺";"-"#,##0.00" ₺".
QString excelNumberFormat(const QString &format, bool blankZero)
{
    if (format.isEmpty())
        return blankZero ? QStringLiteral("General;-General;") : QStringLiteral("General");
    const QStringList sections = formatSections(format);
    const Pattern positive = parseSection(sections.at(0));
    QString pos = excelSection(positive);
    QString neg;
    if (sections.size() >= 2 && !sections.at(1).isEmpty())
        neg = excelSection(parseSection(sections.at(1)));
    else
        neg = QStringLiteral("\"-\"") + pos;
    // Excel shows a negative value through the second section without a sign
    // of its own, so that section carries the minus, as the grid's text does.
    QString out = pos + QLatin1Char(';') + neg;
    if (sections.size() >= 3 && !sections.at(2).isEmpty())
        out += QLatin1Char(';') + excelSection(parseSection(sections.at(2)));
    else if (blankZero)
        out += QLatin1Char(';');
    return out;
}

} // namespace kv

namespace kv {

QString plainText(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return QString();
    switch (v.typeId()) {
    case QMetaType::QDate:
        return formatDate(v.toDate());
    case QMetaType::QTime:
        return formatTime(v.toTime());
    case QMetaType::QDateTime:
        return formatDateTime(v.toDateTime());
    case QMetaType::Double:
    case QMetaType::Float:
        // Fifteen significant digits hide binary noise such as 0.1 + 0.2, and the grouping is
        // removed, so 1234.5 reads "1234,5".
        return trLocale().toString(v.toDouble(), 'g', 15).remove(trLocale().groupSeparator());
    case QMetaType::QString:
        return v.toString();
    default:
        return v.toString();
    }
}

} // namespace kv
