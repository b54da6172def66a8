#pragma once
// The fields every entry form shares beside the plain edits of Edits.h: the
// note field and the amount field of a voucher or card.

#include "platform/Edits.h"

#include <QPlainTextEdit>

namespace kv {

/// A note field of at most maxLength characters (its column's width) with a
/// vertical scroll bar. Enter and Tab move on to the next field instead of
/// breaking the line, and a pasted text keeps to one paragraph.
class MemoEdit : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit MemoEdit(int maxLength, QWidget *parent = nullptr);
    QString text() const { return toPlainText(); }
    /// Sets the text, cut to the field's width.
    void setText(const QString &t);
    int maxLength() const { return m_max; }

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    void cut();
    int m_max;
    bool m_cutting = false;
};

/// The amount of an entry form: entering a field that holds 0 empties it, so
/// that the user types over nothing, and a field left empty is 0 again. A
/// text the field could not read is not a zero: it stays for the user to mend.
class AmountField : public AmountEdit
{
    Q_OBJECT
public:
    explicit AmountField(QWidget *parent = nullptr);

protected:
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
};

} // namespace kv
