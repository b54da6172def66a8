#pragma once
// The memo of the cash forms: several lines shown, Enter moves to the next
// field instead of breaking the line, and the text is held to the width of
// its column.

#include <QKeyEvent>
#include <QPlainTextEdit>

namespace kv {

class NotAlani : public QPlainTextEdit
{
public:
    NotAlani(int enFazla, QWidget *parent = nullptr) : QPlainTextEdit(parent), m_enFazla(enFazla)
    {
        setTabChangesFocus(true);
        connect(this, &QPlainTextEdit::textChanged, this, [this] {
            const QString t = toPlainText();
            if (t.size() <= m_enFazla)
                return;
            const int pos = textCursor().position();
            setPlainText(t.left(m_enFazla));
            QTextCursor c = textCursor();
            c.setPosition(qMin(pos, m_enFazla));
            setTextCursor(c);
        });
    }

protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            focusNextChild();
            return;
        }
        QPlainTextEdit::keyPressEvent(e);
    }

private:
    int m_enFazla;
};

} // namespace kv
