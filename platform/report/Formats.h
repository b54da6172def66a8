#pragma once
// Display formats of report texts, written as the layouts write them and printed
// with Turkish separators and names whatever the system locale is.

#include <QDateTime>
#include <QString>

namespace kv::report {

/// Number pattern: '0' digit, '#' optional digit, '.' decimal point, ',' thousands
/// grouping, other characters and 'quoted' text literal; up to three sections
/// "positive;negative;zero" (a negative section prints no sign of its own).
/// ",0.00" gives 1.234,50 and "#,##0.00 ₺" gives 1.234,50 ₺.
QString formatFloat(const QString &pattern, double value);

/// Date pattern, case-insensitive: d dd ddd dddd, m mm mmm mmmm (minutes after h),
/// yy yyyy, h hh, n nn (minutes), s ss, z zzz; '/' prints '.', 'quoted' text literal.
/// "dd.mm.yyyy" gives 05.03.2025; "dd mmmm yyyy" gives 05 Mart 2025.
QString formatDateTime(const QString &pattern, const QDateTime &value);

/// True when the pattern is a date pattern rather than a number pattern.
bool isDatePattern(const QString &pattern);

} // namespace kv::report
