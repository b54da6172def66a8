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
/// Parses dd.MM.yyyy as readDate does, and yyyy-MM-dd; invalid QDate when it is not a date.
QDate parseDate(const QString &s);

/// A date as an office worker types it: "10.04.2026", "1.4.2026", "10.04.26"
/// or the digits alone ("10042026", "100426"); a two-digit year is 20yy.
/// Blanks alone read as empty. An impossible date ("31.02.2026") or a text of
/// another shape is refused: ok is false and refusal says why.
struct DateReading
{
    bool ok = false;
    bool empty = false;
    QDate date;
    QString refusal;
};
DateReading readDate(const QString &text);

/// 1.234,56 (two decimals, thousands grouped).
QString formatAmount(double v, int decimals = 2);
/// The grids' amount format ",0.00 ;-,0.00 ": "1.234,56 " / "-1.234,56 ", and
/// an empty text for zero.
QString formatAmountColumn(double v);
/// The largest amount a field or a document takes: sums of many such amounts
/// stay exact in the stored DOUBLE and in the NUMERIC(18,6) the balances
/// are truncated through.
constexpr double kMaxAmount = 999999999.99;

/// An amount as an office worker types or pastes it, the Turkish way: the
/// comma is the decimal sign and dots group thousands ("1.234,56"). A text
/// with dots and no comma reads as thousands groups when every group after
/// the first has three digits ("2.500", "1.234.567"); a single dot otherwise
/// is a decimal point ("12.5"). "₺" and blanks are ignored; blanks alone read
/// as empty (worth 0). Anything else, more than `decimals` decimals (other than
/// trailing zeros) and an amount beyond `limit` are refused: ok is false and
/// refusal says why, in the user's words.
struct AmountReading
{
    bool ok = false;
    bool empty = false;
    double value = 0;
    QString refusal;
};
AmountReading readAmount(const QString &text, int decimals = 2, double limit = kMaxAmount);

/// readAmount without a limit on decimals or size; ok=false when not a number
/// (or empty).
double parseAmount(const QString &s, bool *ok = nullptr);

} // namespace kv
