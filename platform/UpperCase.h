#pragma once
// Input boxes whose text is kept in Turkish capitals while the user types:
// a typed "i" becomes "İ" and a typed "ı" becomes "I".

class QLineEdit;

namespace kv {

/// Keeps edit's text in Turkish capitals from now on (typing and pasting).
void setTurkishUpperCase(QLineEdit *edit, bool on = true);
bool isTurkishUpperCase(const QLineEdit *edit);

} // namespace kv
