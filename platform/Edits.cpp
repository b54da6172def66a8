#include "platform/Edits.h"

#include "platform/Turkce.h"

#include <QCalendarWidget>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QRegularExpressionValidator>

namespace kv {

UpperLineEdit::UpperLineEdit(QWidget *parent) : QLineEdit(parent)
{
    // Typed keys are converted in keyPressEvent (undo keeps working); this catches
    // paste, drag and drop and the context menu.
    connect(this, &QLineEdit::textEdited, this, &UpperLineEdit::upperEdited);
}

void UpperLineEdit::keyPressEvent(QKeyEvent *e)
{
    const QString t = e->text();
    if (!t.isEmpty() && t.at(0).isPrint()) {
        const QString up = trUpper(t);
        if (up != t) {
            QKeyEvent upper(e->type(), e->key(), e->modifiers(), up, e->isAutoRepeat(),
                            e->count());
            QLineEdit::keyPressEvent(&upper);
            e->setAccepted(upper.isAccepted());
            return;
        }
    }
    QLineEdit::keyPressEvent(e);
}

void UpperLineEdit::inputMethodEvent(QInputMethodEvent *e)
{
    const QString up = trUpper(e->commitString());
    if (up != e->commitString()) {
        QInputMethodEvent upper(e->preeditString(), e->attributes());
        upper.setCommitString(up, e->replacementStart(), e->replacementLength());
        QLineEdit::inputMethodEvent(&upper);
        return;
    }
    QLineEdit::inputMethodEvent(e);
}

void UpperLineEdit::upperEdited()
{
    const QString t = text();
    const QString up = trUpper(t);
    if (up == t)
        return;
    // Upper case may lengthen a letter ("ß" -> "SS"): keep the cursor after the same text.
    const int pos = cursorPosition();
    const int newPos = trUpper(t.left(pos)).size();
    setText(up);
    setCursorPosition(qMin(newPos, text().size()));
}

// ---------------------------------------------------------------------------

DateEdit::DateEdit(QWidget *parent) : QDateEdit(parent), m_min(1900, 1, 1)
{
    setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    setLocale(trLocale());
    setCalendarPopup(true);
    QCalendarWidget *cal = calendarWidget();
    cal->setLocale(trLocale());
    cal->setFirstDayOfWeek(Qt::Monday);
    cal->installEventFilter(this);
    setMaximumDate(QDate(9999, 12, 31));
    applyRange();
    setDate(QDate::currentDate());
    connect(this, &QDateEdit::dateChanged, this, [this] { emit valueChanged(value()); });
}

QDate DateEdit::emptyDate() { return QDate(1899, 12, 31); }

void DateEdit::applyRange()
{
    setSpecialValueText(m_allowEmpty ? QStringLiteral(" ") : QString());
    setMinimumDate(m_allowEmpty ? emptyDate() : m_min);
}

void DateEdit::setAllowEmpty(bool on)
{
    if (on == m_allowEmpty)
        return;
    const bool wasEmpty = isEmpty();
    m_allowEmpty = on;
    applyRange();
    if (wasEmpty)
        setDate(QDate::currentDate());
}

QDate DateEdit::value() const { return isEmpty() ? QDate() : date(); }

void DateEdit::setValue(const QDate &d)
{
    if (!d.isValid()) {
        clear();
        return;
    }
    setDate(d);
}

bool DateEdit::isEmpty() const { return m_allowEmpty && date() <= emptyDate(); }

void DateEdit::clear()
{
    if (m_allowEmpty)
        setDate(emptyDate());
}

QString DateEdit::dateText() const { return formatDate(value()); }

void DateEdit::keyPressEvent(QKeyEvent *e)
{
    if (m_allowEmpty) {
        const bool all = !lineEdit()->text().trimmed().isEmpty()
            && lineEdit()->selectedText() == lineEdit()->text();
        const bool del = e->key() == Qt::Key_Delete || e->key() == Qt::Key_Backspace;
        if (del && (all || (e->modifiers() & Qt::ControlModifier))) {
            clear();
            e->accept();
            return;
        }
        if (isEmpty()) {
            // An empty field starts from today, so typing or stepping gives a real date.
            const QString t = e->text();
            const bool digit = t.size() == 1 && t.at(0).isDigit();
            const bool stepKey = e->key() == Qt::Key_Up || e->key() == Qt::Key_Down
                || e->key() == Qt::Key_PageUp || e->key() == Qt::Key_PageDown;
            if (digit || stepKey) {
                setDate(QDate::currentDate());
                setSelectedSection(QDateTimeEdit::DaySection);
                if (stepKey) {
                    e->accept();
                    return;
                }
            }
        }
    }
    QDateEdit::keyPressEvent(e);
}

bool DateEdit::eventFilter(QObject *o, QEvent *e)
{
    // The calendar of an empty field opens on this month, not on the sentinel's.
    if (o == calendarWidget() && e->type() == QEvent::Show && isEmpty()) {
        const QDate today = QDate::currentDate();
        calendarWidget()->setCurrentPage(today.year(), today.month());
    }
    return QDateEdit::eventFilter(o, e);
}

// ---------------------------------------------------------------------------

TimeEdit::TimeEdit(QWidget *parent) : QTimeEdit(parent)
{
    setDisplayFormat(QStringLiteral("HH:mm"));
    setLocale(trLocale());
}

QString TimeEdit::timeText() const { return formatTime(time()); }

// ---------------------------------------------------------------------------

AmountEdit::AmountEdit(QWidget *parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setLocale(trLocale());
    updateValidator();
    connect(this, &QLineEdit::textChanged, this, [this] {
        const double v = value();
        if (v != m_last) {
            m_last = v;
            emit valueChanged(v);
        }
    });
}

void AmountEdit::updateValidator()
{
    // Digits with the grouping dots of a shown amount, one comma and the decimals.
    QString re = m_allowNegative ? QStringLiteral("-?") : QString();
    re += QStringLiteral("[0-9.]*");
    if (m_decimals > 0)
        re += QStringLiteral("(,[0-9]{0,%1})?").arg(m_decimals);
    auto *old = validator();
    setValidator(new QRegularExpressionValidator(QRegularExpression(re), this));
    delete old;
}

void AmountEdit::setDecimals(int d)
{
    const double v = value();
    m_decimals = qBound(0, d, 6);
    updateValidator();
    if (!text().isEmpty())
        setValue(v);
}

void AmountEdit::setAllowNegative(bool on)
{
    m_allowNegative = on;
    updateValidator();
}

double AmountEdit::value() const
{
    bool ok = false;
    const double v = parseAmount(text(), &ok);
    return ok ? v : 0;
}

QString AmountEdit::plainText(double v) const
{
    // the shown amount by the money rule, without the grouping dots
    QString t = formatAmount(v, m_decimals);
    t.remove(trLocale().groupSeparator());
    return t;
}

void AmountEdit::setValue(double v)
{
    setText(hasFocus() ? plainText(v) : formatAmount(v, m_decimals));
}

void AmountEdit::focusInEvent(QFocusEvent *e)
{
    if (!text().isEmpty())
        setText(plainText(value()));
    QLineEdit::focusInEvent(e);
}

void AmountEdit::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    if (!text().isEmpty())
        setText(formatAmount(value(), m_decimals));
}

void AmountEdit::keyPressEvent(QKeyEvent *e)
{
    if (e->text() == QLatin1String(".") && m_decimals > 0) {
        QKeyEvent comma(e->type(), Qt::Key_Comma, e->modifiers(), QStringLiteral(","),
                        e->isAutoRepeat(), e->count());
        QLineEdit::keyPressEvent(&comma);
        e->setAccepted(comma.isAccepted());
        return;
    }
    QLineEdit::keyPressEvent(e);
}

} // namespace kv
