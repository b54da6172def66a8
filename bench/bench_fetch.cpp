// Times a fetch of N client movements through our Firebird layer.
//   bench_fetch DATABASE [ROWS]
#include "platform/AppEnv.h"
#include "platform/fb/Fb.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

// Opens the given database and times one select three times in a single transaction, so the later
// runs can find pages the first one brought into the cache. An error reported by the layer ends
// the program with code 1, a missing argument with 2.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_fetch DATABASE [ROWS]\n");
        return 2;
    }
    const int rows = argc > 2 ? std::atoi(argv[2]) : 100000;
    kv::prepareFirebirdEnvironment(QStringLiteral(KV_PROGRAM_DIR));
    try {
        fb::Connection c;
        fb::ConnectParams p;
        p.database = QString::fromLocal8Bit(argv[1]);
        c.open(p);
        fb::Transaction t(c);
        const QString sql = QStringLiteral("SELECT FIRST %1 * FROM TBLCARIHAR ORDER BY ID").arg(rows);
        for (int run = 0; run < 3; ++run) {
            QElapsedTimer timer;
            // The clock starts before the query is built, so the time covers its construction as
            // well as open(), not the fetch alone.
            timer.start();
            fb::Query q(t, sql);
            q.open();
            std::printf("run %d: %d rows x %lld columns in %.3f s\n", run + 1, q.rowCount(),
                        qlonglong(q.columns().names.size()), timer.elapsed() / 1000.0);
        }
        t.commit();
        c.close();
    } catch (const fb::Error &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    fb::shutdown();
    return 0;
}
