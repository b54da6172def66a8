#pragma once
#include <QString>

namespace kv {

/// The folder of the running executable, with a trailing separator.
QString executableFolder();

/// Points the Firebird client at the root inside the program folder
/// ("firebird/"): FIREBIRD, FIREBIRD_LOCK (an already set FIREBIRD_LOCK wins)
/// and FIREBIRD_TMP, and forces a UTF-8 LC_CTYPE so that non-ASCII paths and
/// passwords reach the engine intact. Call before the first database call.
void prepareFirebirdEnvironment(const QString &programFolder);

/// Installs Qt's own Turkish texts (file dialogs, the text fields' context
/// menu, standard buttons) from the system's Qt translations. False when they
/// are not installed: Qt's texts then stay English.
bool installQtTurkishTexts();

} // namespace kv
