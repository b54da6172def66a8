#pragma once
// Turkish text, number and date conventions, independent of the system locale.

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>

namespace kv {

/// The Turkish locale used for every shown number and date.
const QLocale &trLocale();

/// Turkish upper case: "i" -> "İ", "ı" -> "I" ("iı şirket" -> "İI ŞİRKET").
QString trUpper(const QString &s);
/// Turkish lower case: "I" -> "ı", "İ" -> "i".
QString trLower(const QString &s);
/// The plain Latin capital of a Turkish letter, as typed names of files and
/// logins keep them: "ı", "i", "İ" -> 'I'; "ü", "Ü" -> 'U'; "ö", "Ö" -> 'O';
/// "ş", "Ş" -> 'S'; "ğ", "Ğ" -> 'G'; "ç", "Ç" -> 'C'. A null QChar for any
/// other character.
QChar duzHarf(QChar c);
/// Case-insensitive Turkish comparison (-1, 0, 1), for sorting and matching.
int trCompare(const QString &a, const QString &b);
/// Case-insensitive Turkish "contains".
bool trContains(const QString &haystack, const QString &needle);

/// dd.MM.yyyy; an invalid date gives an empty text.
QString formatDate(const QDate &d);
/// dd.MM.yyyy HH:mm:ss
QString formatDateTime(const QDateTime &dt);
/// HH:mm
QString formatTime(const QTime &t);
/// Parses dd.MM.yyyy (also d.M.yyyy); invalid QDate when it is not a date.
QDate parseDate(const QString &s);

/// 1.234,56 (two decimals, thousands grouped).
QString formatAmount(double v, int decimals = 2);
/// The grids' amount format ",0.00 ;-,0.00 ": "1.234,56 " / "-1.234,56 ", and
/// an empty text for zero.
QString formatAmountColumn(double v);
/// Parses "1.234,56" or "1234,56" or "1234.56"; ok=false when not a number.
double parseAmount(const QString &s, bool *ok = nullptr);

} // namespace kv
