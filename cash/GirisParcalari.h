#pragma once
// Small parts the cash entry windows build their fields from.

#include "platform/FormKit.h" // alanEtiketi

#include <QString>

class QLineEdit;
class QToolButton;
class QWidget;

namespace kv {

class LookupCombo;

/// The operation name of a voucher: the picker "txtIslemAdi", its "..."
/// button "btnGider" to the operation names (reached by the mouse only) and
/// the document number "txtEvrakNo" (20 characters).
struct IslemAdiAlanlari
{
    LookupCombo *islemAdi;
    QToolButton *gider;
    QLineEdit *evrakNo;
};
IslemAdiAlanlari islemAdiAlanlari(QWidget *form);
/// A hidden ID field holds a choice (neither empty nor "0").
bool secili(const QLineEdit *id);
/// Keeps the hidden ID field equal to the picker's key (empty without one).
void aynala(LookupCombo *secici, QLineEdit *id);

} // namespace kv
