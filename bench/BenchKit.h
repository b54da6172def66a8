#pragma once
// Small helpers the bench programs share: command-line options, timing and
// the result lines.

#include <QElapsedTimer>
#include <QtGlobal>
#include <QString>
#include <QStringList>

#include <cstdio>

namespace bench {

/// The value after `name` on the command line, or def when it is not given.
inline QString option(const QStringList &args, const char *name, const QString &def)
{
    const int i = args.indexOf(QString::fromLatin1(name));
    return i >= 0 && i + 1 < args.size() ? args[i + 1] : def;
}

/// The milliseconds f takes.
template<typename F>
double timeIt(F &&f)
{
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e6;
}

/// One result line: what, padded to width, and the milliseconds.
inline void report(const char *what, double ms, int width = 44)
{
    std::printf("%-*s %10.1f ms\n", width, what, ms);
    std::fflush(stdout);
}

/// Keeps Qt's own notices (the offscreen platform's) off the result lines;
/// warnings of ours still show.
inline void quietQtNotices()
{
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &m) {
        if (type == QtDebugMsg || m.contains(QLatin1String("propagateSizeHints"))
            || m.startsWith(QLatin1String("QStandardPaths")))
            return;
        std::fprintf(stderr, "%s\n", qPrintable(m));
    });
}

} // namespace bench
