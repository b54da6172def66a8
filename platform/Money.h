#pragma once
// Money as the office counts it: whole kuruş. Amounts are stored as DOUBLE
// PRECISION; every figure shown, summed into a balance or decided on (the
// state word) is taken from the stored double by one rule: first to six
// decimals (as CAST(x AS NUMERIC(18,6)) does, which removes the binary noise
// of a double: 100 - 87.65 is 12.349999999999994), then truncated toward zero
// or rounded half away from zero. The SQL fragments the queries use state
// the same rule, so a figure is the same in a list, a grid, a print and a
// statement.
//
//   Money::truncated(100 - 87.65).text()  -> "12,35"
//   Money::rounded(1.005).text()          -> "1,01"   (the grid and the print alike)
//   Money::truncated(-0.004).sign()       -> 0        (no "Alacak" for less than a kuruş)

#include <QString>

#include <cstdint>

namespace kv {

class Money
{
public:
    Money() = default;
    /// The value truncated toward zero to whole kuruş (balances, totals).
    static Money truncated(double v);
    /// The value rounded half away from zero to whole kuruş (what is shown of an amount).
    static Money rounded(double v);
    static Money fromKurus(qint64 kurus) { return Money(kurus); }

    qint64 kurus() const { return m_kurus; }
    double toDouble() const { return double(m_kurus) / 100.0; }
    /// 1 above zero, -1 below, 0 at zero.
    int sign() const { return m_kurus > 0 ? 1 : (m_kurus < 0 ? -1 : 0); }
    bool isZero() const { return m_kurus == 0; }
    /// "1.234,56", "-0,50"; never "-0,00".
    QString text() const;

    Money operator+(Money o) const { return Money(m_kurus + o.m_kurus); }
    Money operator-(Money o) const { return Money(m_kurus - o.m_kurus); }
    Money operator-() const { return Money(-m_kurus); }
    Money &operator+=(Money o) { m_kurus += o.m_kurus; return *this; }
    Money &operator-=(Money o) { m_kurus -= o.m_kurus; return *this; }
    friend bool operator==(Money a, Money b) { return a.m_kurus == b.m_kurus; }
    friend bool operator!=(Money a, Money b) { return a.m_kurus != b.m_kurus; }
    friend bool operator<(Money a, Money b) { return a.m_kurus < b.m_kurus; }

private:
    explicit Money(qint64 k) : m_kurus(k) {}
    qint64 m_kurus = 0;
};

/// The same rule at any number of decimals (0..6): the value through six
/// decimals, then truncated toward zero. Never -0.
double truncTo(double v, int places);
/// The same, rounded half away from zero.
double roundTo(double v, int places);

/// "TRUNC(CAST(expr AS NUMERIC(18,6)), places)": truncTo in a query.
QString truncSql(const QString &expr, int places = 2);

} // namespace kv
