#pragma once
// Number display formats of the grids, written the way the screens describe
// them (",0.00 ;-,0.00 ", "#,#.00", ",0.00 ₺;-,0.00 ₺"): sections for positive,
// negative and zero values separated by ';', '0' and '#' digit places, ',' for
// thousands grouping, '.' for the decimal point, anything else (or text in
// quotes) shown as it stands. Output uses Turkish separators: "1.234,50".

#include <QString>
#include <QStringList>

namespace kv {

/// Formats v by a display format. An empty format gives the Turkish default
/// ("1234,5"). A negative value without a negative section gets a leading '-';
/// the section is chosen after rounding, so -0.001 with two decimals shows as zero.
QString formatNumber(double v, const QString &format);

/// The ';'-separated sections of a format (positive, negative, zero). A ';'
/// inside quotes belongs to its section; the quotes stay in the section text.
/// The report layouts' number patterns split the same way.
QStringList formatSections(const QString &format);

/// The same format as an Excel number format ("#,##0.00 ;\"-\"#,##0.00 "), so an
/// exported cell keeps its number and shows the grid's text. blankZero adds an
/// empty zero section (the cell shows nothing for 0, as the grid does).
QString excelNumberFormat(const QString &format, bool blankZero);

} // namespace kv

#include <QVariant>

namespace kv {

/// A value as plain Turkish text: dates dd.MM.yyyy, times HH:mm, timestamps
/// dd.MM.yyyy HH:mm:ss, fractions with a decimal comma, null as empty text.
QString plainText(const QVariant &v);

} // namespace kv
