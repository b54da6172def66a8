#include "shell/Lifetime.h"

#include <QCoreApplication>

namespace kv {

namespace {
bool g_ending = false;
}

void programiSonlandir()
{
    g_ending = true;
    // Ends the loops that run now (a modal login, the main loop); a loop
    // started later in main() is never entered because main() reads the flag.
    QCoreApplication::exit(0);
}

bool programSonlaniyor() { return g_ending; }

void programSonlanmasiniSifirla() { g_ending = false; }

} // namespace kv
