#include "platform/Turkce.h"

#include "platform/Money.h"

#include <QCollator>

#include <cmath>

namespace kv {

const QLocale &trLocale()
{
    static const QLocale l(QLocale::Turkish, QLocale::Turkey);
    return l;
}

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
    out.replace(QChar(u'İ'), QChar(u'i'));
    return trLocale().toLower(out);
}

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

QDate parseDate(const QString &s)
{
    const QString t = s.trimmed();
    for (const char *f : {"dd.MM.yyyy", "d.M.yyyy", "dd.MM.yy", "yyyy-MM-dd"}) {
        QDate d = QDate::fromString(t, QString::fromLatin1(f));
        if (d.isValid()) {
            if (d.year() < 100)
                d = d.addYears(2000);
            return d;
        }
    }
    return QDate();
}

QString formatAmount(double v, int decimals)
{
    // the money rule: through six decimals, halves away from zero
    v = roundTo(v, decimals);
    if (v == 0)
        v = 0; // no "-0,00"
    return trLocale().toString(v, 'f', decimals);
}

QString formatAmountColumn(double v)
{
    if (roundTo(v, 2) == 0)
        return QString();
    return formatAmount(v, 2) + QLatin1Char(' ');
}

double parseAmount(const QString &s, bool *ok)
{
    QString t = s.trimmed();
    t.remove(QChar(u'₺'));
    t.remove(QLatin1Char(' '));
    if (t.isEmpty()) {
        if (ok) *ok = false;
        return 0;
    }
    bool good = false;
    double v = 0;
    if (t.contains(QLatin1Char(','))) {
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
        v = t.toDouble(&good);
    } else {
        v = t.toDouble(&good);
    }
    if (ok) *ok = good;
    return good ? v : 0;
}

} // namespace kv
