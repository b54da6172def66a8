/*
 * Folds a line edit's text with foldForSearch while the user edits it, and once at switch-on. Two
 * dynamic properties on the widget carry the state: whether folding is on and whether the handler
 * is connected.
 */
#include "platform/UpperCase.h"

#include "platform/SearchText.h"

#include <QLineEdit>

namespace kv {

namespace {
const char *const kProperty = "kvTurkishUpperCase";
const char *const kHooked = "kvTurkishUpperCaseHooked";
}

void setTurkishUpperCase(QLineEdit *edit, bool on)
{
    if (!edit || isTurkishUpperCase(edit) == on)
        return;
    edit->setProperty(kProperty, on);
    if (!on)
        return;
    // The connection outlives a switch-off, so it is made once.
    if (!edit->property(kHooked).toBool()) {
        edit->setProperty(kHooked, true);
        QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &text) {
            if (!edit->property(kProperty).toBool())
                return;
            const QString upper = foldForSearch(text);
            if (upper == text)
                return;
            // Folding keeps the length, so the cursor stays where it was.
            const int pos = edit->cursorPosition();
            // setText does not emit textEdited, so the handler is not re-entered.
            edit->setText(upper);
            edit->setCursorPosition(pos);
        });
    }
    if (!edit->text().isEmpty())
        edit->setText(foldForSearch(edit->text()));
}

bool isTurkishUpperCase(const QLineEdit *edit)
{
    return edit && edit->property(kProperty).toBool();
}

} // namespace kv
