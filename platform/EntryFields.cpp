/*
 * Holds a note to its maximum length and spares the user a zero to type over in an amount. In the
 * note field each change of text, typed, pasted or set, raises textChanged and so passes through
 * cut; the amount field adds its steps around the focus handlers of AmountEdit.
 */
#include "platform/EntryFields.h"

#include <QKeyEvent>
#include <QMimeData>

namespace kv {

MemoEdit::MemoEdit(int maxLength, QWidget *parent) : QPlainTextEdit(parent), m_max(maxLength)
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, &MemoEdit::cut);
}

void MemoEdit::setText(const QString &t)
{
    setPlainText(m_max > 0 ? t.left(m_max) : t);
}

void MemoEdit::cut()
{
    // The setPlainText below raises textChanged again, and m_cutting stops that second entry. A
    // maximum of 0 or less means no limit.
    if (m_cutting || m_max <= 0)
        return;
    const QString t = toPlainText();
    if (t.size() <= m_max)
        return;
    m_cutting = true;
    QTextCursor c = textCursor();
    // setPlainText sends the cursor to the start, so its place is saved first and capped: with a
    // maximum of 10, a cursor at 12 comes back at 10.
    const int pos = qMin(c.position(), m_max);
    setPlainText(t.left(m_max));
    c = textCursor();
    c.setPosition(pos);
    setTextCursor(c);
    m_cutting = false;
}

void MemoEdit::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept();
        focusNextChild();
        return;
    }
    QPlainTextEdit::keyPressEvent(e);
}

void MemoEdit::insertFromMimeData(const QMimeData *source)
{
    if (source && source->hasText()) {
        QString t = source->text();
        // The pair is replaced first, so that a CR LF becomes one blank and not two.
        t.replace(QLatin1String("\r\n"), QLatin1String(" "));
        t.replace(QLatin1Char('\n'), QLatin1Char(' '));
        t.replace(QLatin1Char('\r'), QLatin1Char(' '));
        insertPlainText(t);
        return;
    }
    QPlainTextEdit::insertFromMimeData(source);
}

AmountField::AmountField(QWidget *parent) : AmountEdit(parent) {}

void AmountField::focusInEvent(QFocusEvent *e)
{
    // a text refused when the field was left stays for the user to mend
    if (!text().isEmpty() && refusal().isEmpty() && value() == 0)
        clear();
    AmountEdit::focusInEvent(e);
}

void AmountField::focusOutEvent(QFocusEvent *e)
{
    AmountEdit::focusOutEvent(e);
    if (text().trimmed().isEmpty())
        setValue(0);
}

} // namespace kv
