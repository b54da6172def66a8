#pragma once
// Small parts the cash entry windows build their fields from.

#include "platform/FormKit.h" // alanEtiketi

#include <QString>

class QLineEdit;
class QWidget;

namespace kv {

class LookupCombo;

/// A hidden ID field holds a choice (neither empty nor "0").
bool secili(const QLineEdit *id);
/// Keeps the hidden ID field equal to the picker's key (empty without one).
void aynala(LookupCombo *secici, QLineEdit *id);

} // namespace kv
