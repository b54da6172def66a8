/*
 * Collects error lines in memory and merges them into one text file per user. LogError appends to
 * the buffer in the shared State, and once that passes YazmaEsigi, SaveErrorLog takes the lines,
 * adds those already in the file, sorts them newest first and hands them to TrimErrorLog, which
 * cuts the oldest and writes the file. Failures noticed in these steps go straight into the buffer
 * instead of through LogError.
 */
#include "shell/uHataLog.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <pwd.h>
#include <unistd.h>

namespace kv::hatalog {

namespace {

const QString kUnit = QStringLiteral("qorm_Exception");

// fileName caches the default path and overrideName wins over it when not empty; writing is true
// while SaveErrorLog runs.
struct State
{
    QString fileName;
    QString overrideName;
    QStringList buffer;
    bool writing = false;
};

State &state()
{
    static State s;
    return s;
}

QString systemUser()
{
    QString name;
    // The effective user's account name comes first, then USER, and Unknown if both are empty.
    if (const passwd *pw = getpwuid(geteuid()))
        name = QString::fromLocal8Bit(pw->pw_name);
    if (name.isEmpty())
        name = qEnvironmentVariable("USER");
    name = name.left(255);
    return name.isEmpty() ? QStringLiteral("Unknown") : name;
}

QString defaultFileName()
{
    QString program = QCoreApplication::applicationFilePath();
    if (program.isEmpty())
        program = QDir::current().filePath(QStringLiteral("Korvana"));
    // Only a real extension is cut: on this platform the program has none.
    const QFileInfo fi(program);
    // With /opt/a/prog and user ali the result is /opt/a/prog_err_ali.txt; a program named
    // prog.v2.bin loses only .bin, since completeBaseName() cuts at the last dot.
    QString stem = fi.fileName().contains(QLatin1Char('.'))
                       ? fi.path() + QLatin1Char('/') + fi.completeBaseName()
                       : fi.filePath();
    return stem + QStringLiteral("_err_") + systemUser() + QStringLiteral(".txt");
}

// A line break inside an entry would split it in the file, and the second half would be sorted
// without a timestamp.
QString oneLine(QString s)
{
    s.remove(QLatin1Char('\r'));
    s.remove(QLatin1Char('\n'));
    return s;
}

qint64 byteSize(const QStringList &lines)
{
    // Counts UTF-8 bytes plus one for the newline that TrimErrorLog writes, so a line holding only
    // "ş" counts as 3.
    qint64 n = 0;
    for (const QString &l : lines)
        n += l.toUtf8().size() + 1;
    return n;
}

} // namespace

QString dosyaAdi()
{
    State &s = state();
    if (!s.overrideName.isEmpty())
        return s.overrideName;
    if (s.fileName.isEmpty())
        s.fileName = defaultFileName();
    return s.fileName;
}

void setDosyaAdi(const QString &path) { state().overrideName = path; }

QString satir(const QString &unit, const QString &routine, const QString &error)
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss")) + QLatin1Char(' ')
           + oneLine(unit) + QLatin1Char('.') + oneLine(routine) + QStringLiteral(" error: ")
           + oneLine(error);
}

void LogError(const QString &unit, const QString &routine, const QString &error)
{
    State &s = state();
    s.buffer << satir(unit, routine, error);
    // A write that fails logs its failure here; it must not start another write.
    if (s.buffer.size() > YazmaEsigi && !s.writing)
        SaveErrorLog();
}

void SaveErrorLog()
{
    State &s = state();
    if (s.writing)
        return;
    s.writing = true;
    QStringList lines = s.buffer;
    // Emptied before the write, so a failure logged during it stays in the buffer for the next
    // save.
    s.buffer.clear();
    const QString path = dosyaAdi();
    const QFileInfo fi(path);
    if (!QDir().mkpath(fi.absolutePath()))
        s.buffer << satir(kUnit, QStringLiteral("SaveErrorLog"),
                          QStringLiteral("Klasör oluşturulamadı: ") + fi.absolutePath());
    QFile f(path);
    if (f.exists()) {
        if (f.open(QIODevice::ReadOnly)) {
            const QStringList old = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            for (const QString &l : old) {
                const QString t = oneLine(l);
                if (!t.isEmpty())
                    lines << t;
            }
        } else {
            s.buffer << satir(kUnit, QStringLiteral("SaveErrorLog"), f.errorString());
        }
    }
    // The leading timestamp makes text order the time order.
    std::sort(lines.begin(), lines.end());
    // TrimErrorLog removes from the end, so the oldest line has to be last. Lines of the same
    // second are ordered by their text.
    std::reverse(lines.begin(), lines.end());
    TrimErrorLog(lines);
    s.writing = false;
}

void TrimErrorLog(QStringList lines)
{
    int removed = 0;
    qint64 size = byteSize(lines);
    // At 1000050 bytes with a last line of 99 bytes, one removal leaves 999950 and the loop ends.
    while (size > BoyutSiniri && removed < EnCokSilme && lines.size() > EnAzSatir) {
        size -= lines.last().toUtf8().size() + 1;
        lines.removeLast();
        ++removed;
    }
    QByteArray out;
    out.reserve(size);
    for (const QString &l : lines) {
        out += l.toUtf8();
        out += '\n';
    }
    QSaveFile f(dosyaAdi());
    // QSaveFile replaces the log only at commit(), so a failed write leaves the earlier file in
    // place.
    if (!f.open(QIODevice::WriteOnly) || f.write(out) != out.size() || !f.commit()) {
        const QString why = f.errorString();
        f.cancelWriting();
        state().buffer << satir(kUnit, QStringLiteral("TrimErrorLog"), why);
    }
}

QStringList bekleyenler() { return state().buffer; }

void programSonu() { SaveErrorLog(); }

} // namespace kv::hatalog
