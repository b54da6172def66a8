#pragma once
// The program's error log: a text file beside the program, one per system user
// (program path without its extension + "_err_" + user name + ".txt"), newest
// lines first and kept under a size limit. Lines gather in memory and are
// written every 21 lines and at every exit; nothing here ever raises to the
// caller.

#include <QString>
#include <QStringList>

namespace kv::hatalog {

/// The size the file is trimmed to, in bytes.
constexpr qint64 BoyutSiniri = 1000000;
/// More than this many buffered lines start a write.
constexpr int YazmaEsigi = 20;
/// Trimming never goes below this many lines, nor beyond this many removals.
constexpr int EnAzSatir = 9;
constexpr int EnCokSilme = 1000;

/// The log file of this program and user.
QString dosyaAdi();
/// Points the log at another file (tests); an empty name restores the default.
void setDosyaAdi(const QString &path);

/// "yyyyMMddhhmmss unit.routine error: message", the message on one line.
QString satir(const QString &unit, const QString &routine, const QString &error);

/// Adds a line to the buffer; more than YazmaEsigi buffered lines are written.
void LogError(const QString &unit, const QString &routine, const QString &error);
/// Merges the buffer into the file, newest first, trimmed to the limit, and
/// empties the buffer. Its own failures are logged into the buffer again.
void SaveErrorLog();
/// Writes the lines (newest first) to the file, dropping the oldest while the
/// file would exceed BoyutSiniri, at most EnCokSilme of them and never below
/// EnAzSatir lines.
void TrimErrorLog(QStringList lines);

/// Lines waiting in the buffer.
QStringList bekleyenler();

/// The end of the program: the file is written, possibly empty, at every exit.
void programSonu();

} // namespace kv::hatalog
