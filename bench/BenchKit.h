#pragma once
// Small helpers the bench programs share: command-line options, timing and
// the result lines.

#include <QElapsedTimer>
#include <QtGlobal>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <ctime>

#include <QVector>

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

/// The processor time of the whole process (every thread), in milliseconds:
/// on a machine shared with other work it varies less than the clock does.
inline double cpuMs()
{
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

/// The milliseconds f takes by the clock and in processor time.
struct Times
{
    double wall = 0, cpu = 0;
};
template<typename F>
Times timeBoth(F &&f)
{
    const double c = cpuMs();
    Times t;
    t.wall = timeIt(f);
    t.cpu = cpuMs() - c;
    return t;
}

/// The middle value (the upper middle of an even count).
inline double median(QVector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[v.size() / 2];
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

/// Runs the program's path and the raw one alternately, `rounds` times, and
/// prints each round and then the medians and their ratios, by the clock
/// (what the goal is stated in) and in processor time. `after` runs, not
/// timed, after each run of the program (closing what it opened). Returns the
/// clock ratio.
template<typename P, typename R, typename A>
double sideBySide(const char *what, int rounds, double goal, P &&program, R &&raw, A &&after)
{
    QVector<double> pw, pc, rw, rc;
    for (int r = 0; r < rounds; ++r) {
        const Times a = timeBoth(program);
        after();
        const Times b = timeBoth(raw);
        pw << a.wall;
        pc << a.cpu;
        rw << b.wall;
        rc << b.cpu;
        std::printf("  round %2d: program %8.1f ms (cpu %7.1f)   raw %8.1f ms (cpu %7.1f)   ratio %.2f\n", r + 1,
                    a.wall, a.cpu, b.wall, b.cpu, a.wall / b.wall);
        std::fflush(stdout);
    }
    const double ratio = median(pw) / median(rw);
    std::printf("%s: program %.1f ms, raw %.1f ms, ratio %.2f (goal <= %.2f: %s); in processor time %.1f / %.1f ms,"
                " ratio %.2f\n",
                what, median(pw), median(rw), ratio, goal, ratio <= goal ? "met" : "NOT MET", median(pc), median(rc),
                median(pc) / median(rc));
    std::fflush(stdout);
    return ratio;
}

template<typename P, typename R>
double sideBySide(const char *what, int rounds, double goal, P &&program, R &&raw)
{
    return sideBySide(what, rounds, goal, program, raw, [] {});
}

} // namespace bench
