#include "platform/Money.h"

#include <QLocale>

#include <cmath>

namespace kv {

namespace {

constexpr std::int64_t kPow10[] = {1, 10, 100, 1000, 10000, 100000, 1000000};

// A value past NUMERIC(18,6) has no binary noise left to remove: it is
// scaled as it is.
bool tooLarge(double micro) { return std::fabs(micro) >= 9.0e18; }

// The value in millionths, rounded half away from zero (CAST AS NUMERIC(18,6)).
double micro(double v) { return std::round(v * 1e6); }

double unscale(std::int64_t n, int places) { return n == 0 ? 0.0 : double(n) / double(kPow10[places]); }

std::int64_t truncScaled(double m, int places)
{
    // integer division truncates toward zero, like TRUNC
    return static_cast<std::int64_t>(m) / kPow10[6 - places];
}

std::int64_t roundScaled(double m, int places)
{
    const std::int64_t n = static_cast<std::int64_t>(m);
    const std::int64_t d = kPow10[6 - places];
    const std::int64_t half = d / 2;
    if (d == 1)
        return n;
    return n >= 0 ? (n + half) / d : (n - half) / d;
}

} // namespace

Money Money::truncated(double v)
{
    if (!std::isfinite(v))
        return Money();
    const double m = micro(v);
    return tooLarge(m) ? Money(qint64(std::trunc(v * 100.0))) : Money(truncScaled(m, 2));
}

Money Money::rounded(double v)
{
    if (!std::isfinite(v))
        return Money();
    const double m = micro(v);
    return tooLarge(m) ? Money(qint64(std::round(v * 100.0))) : Money(roundScaled(m, 2));
}

QString Money::text() const
{
    static const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    const qint64 a = m_kurus < 0 ? -m_kurus : m_kurus;
    QString s = tr.toString(a / 100) + tr.decimalPoint() + QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
    return m_kurus < 0 ? QLatin1Char('-') + s : s;
}

namespace {
// A value at 0..6 decimals by one of the two rules; one past NUMERIC(18,6)
// is scaled as it is.
template<typename Kural, typename Buyuk>
double basamakla(double v, int places, Kural kural, Buyuk buyuk)
{
    if (!std::isfinite(v))
        return v;
    places = places < 0 ? 0 : (places > 6 ? 6 : places);
    const double m = micro(v);
    if (tooLarge(m))
        return buyuk(v * double(kPow10[places])) / double(kPow10[places]);
    return unscale(kural(m, places), places);
}
} // namespace

double truncTo(double v, int places)
{
    return basamakla(v, places, truncScaled, [](double x) { return std::trunc(x); });
}

double roundTo(double v, int places)
{
    return basamakla(v, places, roundScaled, [](double x) { return std::round(x); });
}

QString truncSql(const QString &expr, int places)
{
    return QStringLiteral("TRUNC(CAST(%1 AS NUMERIC(18,6)), %2)").arg(expr, QString::number(places));
}

} // namespace kv
