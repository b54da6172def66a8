#pragma once
// The program's end, told from wherever a window decides it (the login's
// "Çıkış", a declined password retry, the backup window): the flag is set at
// once and the running event loops are asked to return, so the program ends as
// soon as control is back in main(), without the main window being used again.

namespace kv {

/// Tells the program to end (Application.Terminate).
void programiSonlandir();
/// True once programiSonlandir() was called.
bool programSonlaniyor();
/// Forgets an earlier programiSonlandir() (tests).
void programSonlanmasiniSifirla();

} // namespace kv
