/*
 * Provides the entry fields of the forms: upper-case text, dates with a calendar, times and
 * amounts. Date and amount fields re-read their text on each change and announce a new value only
 * when the text is readable and the value differs, so half-typed text leaves the last good value
 * standing. On leaving, readable text is put into its full form and unreadable text leads to a
 * message and back to the field. fieldsReadable makes the same check for a whole form, and belongs
 * before its values are read.
 */
#include "platform/Edits.h"

#include "platform/Messages.h"
#include "platform/Turkce.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QFrame>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>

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
            // A changed copy of the key goes to the base class, so the edit enters its undo
            // history in upper case at once.
            QKeyEvent upper(e->type(), e->key(), e->modifiers(), up, e->isAutoRepeat(),
                            e->count());
            QLineEdit::keyPressEvent(&upper);
            // The copy's accepted state must reach the real event, since Qt uses that to decide
            // whether the parent widget gets the key.
            e->setAccepted(upper.isAccepted());
            return;
        }
    }
    QLineEdit::keyPressEvent(e);
}

void UpperLineEdit::inputMethodEvent(QInputMethodEvent *e)
{
    // Only the committed text is converted; the preedit text still being composed passes through
    // unchanged.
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
    // Measures the converted text before the cursor: with "aß" before it, position 2 becomes 3,
    // after "ASS".
    const int newPos = trUpper(t.left(pos)).size();
    // setText does not emit textEdited, so this handler is not called again.
    setText(up);
    setCursorPosition(qMin(newPos, text().size()));
}

// ---------------------------------------------------------------------------

namespace {

// Set while a field's refusal is shown, so that no second one opens beneath it.
bool g_refusing = false;

// The flag covers the time the message is open, because opening it moves the focus and can set off
// another field's check. The text is selected afterwards so that typing replaces it.
void refuse(QLineEdit *field, const QString &why)
{
    g_refusing = true;
    msg::show(why, refusalCaption(field), msg::Icon::Warning, msg::Buttons::Ok, msg::Answer::Ok, field->window());
    g_refusing = false;
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
}

// A field left with a text it cannot store says so once the focus has moved
// (a save that moved it there has said so already and brought it back).
void refuseWhenLeft(QLineEdit *field, QFocusEvent *e, std::function<QString()> why)
{
    // Switching to another window or opening a popup, such as the calendar, does not count as
    // leaving the field.
    if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason)
        return;
    QPointer<QLineEdit> f(field);
    // Runs once the event loop is reached, when the new focus is settled. By then the field may be
    // gone, hidden or focused again, and each of these cancels the message.
    QTimer::singleShot(0, field, [f, why = std::move(why)] {
        if (!f || g_refusing || !f->isVisible() || f->hasFocus())
            return;
        // A dialog opened in the meantime over another window would have the message appear
        // beneath or across it.
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal != f->window())
            return;
        // The text is judged now, not when the focus left, so a value set in between is taken into
        // account.
        const QString w = why();
        if (!w.isEmpty())
            refuse(f, w);
    });
}

} // namespace

DateEdit::DateEdit(QWidget *parent) : QLineEdit(parent)
{
    setMaxLength(10);
    // Filters characters only; whether they form a date is decided by readDate.
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), this));
    QAction *open = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    open->setToolTip(QStringLiteral("Takvim (F4)"));
    connect(open, &QAction::triggered, this, &DateEdit::showCalendar);
    connect(this, &QLineEdit::textChanged, this, &DateEdit::textToDate);
    setValue(QDate::currentDate());
}

// The popup has no parent widget, so nothing else deletes it. The calendar is its child and goes
// with it.
DateEdit::~DateEdit() { delete m_popup; }

// Built on first use and kept, so a form with many date fields doesn't create a calendar for each
// at opening.
QCalendarWidget *DateEdit::calendarWidget() const
{
    if (m_calendar)
        return m_calendar;
    auto *popup = new QFrame(nullptr, Qt::Popup);
    popup->setFrameShape(QFrame::Box);
    m_popup = popup;
    auto *lay = new QVBoxLayout(popup);
    lay->setContentsMargins(1, 1, 1, 1);
    m_calendar = new QCalendarWidget(popup);
    lay->addWidget(m_calendar);
    m_calendar->setLocale(trLocale());
    m_calendar->setFirstDayOfWeek(Qt::Monday);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    auto *self = const_cast<DateEdit *>(this);
    m_calendar->installEventFilter(self);
    auto pick = [self](const QDate &d) {
        self->m_popup->hide();
        // Compared before setValue, which overwrites m_date.
        const bool changed = d != self->m_date;
        self->setValue(d);
        // setText inside setValue clears the modified flag; a date that really changed sets it
        // again, as typing would.
        self->setModified(self->isModified() || changed);
        self->setFocus(Qt::PopupFocusReason);
        self->selectAll();
    };
    connect(m_calendar, &QCalendarWidget::clicked, self, pick);
    // One choice may arrive through both signals; the second finds the same date and emits no
    // valueChanged.
    connect(m_calendar, &QCalendarWidget::activated, self, pick);
    return m_calendar;
}

// The single place that stores the date and reports it, so setting the same date again stays
// silent.
void DateEdit::setDateValue(const QDate &d)
{
    if (d == m_date)
        return;
    m_date = d;
    emit valueChanged(d);
}

void DateEdit::textToDate()
{
    const DateReading r = readDate(text());
    if (!r.ok)
        return; // being typed, or refused when left
    if (r.empty) {
        // When a date is required, an emptied field keeps its last date, which focusOutEvent
        // writes back.
        if (m_allowEmpty)
            setDateValue(QDate());
        return;
    }
    setDateValue(r.date);
}

// Forbidding empty while no date is set fills in today, so a required field has a valid date.
void DateEdit::setAllowEmpty(bool on)
{
    m_allowEmpty = on;
    if (!on && !m_date.isValid())
        setValue(QDate::currentDate());
}

void DateEdit::setValue(const QDate &d)
{
    // An invalid date means empty; where empty is not allowed, clear returns at once and the old
    // date stays.
    if (!d.isValid()) {
        clear();
        return;
    }
    setText(formatDate(d));
    // Usually textChanged has stored the date through textToDate already, and this call then does
    // nothing.
    setDateValue(d);
}

void DateEdit::clear()
{
    if (!m_allowEmpty)
        return;
    // The qualified name is needed: a bare clear() here would call this method again.
    QLineEdit::clear();
    setDateValue(QDate());
}

QString DateEdit::refusal() const
{
    const DateReading r = readDate(text());
    return r.ok ? QString() : r.refusal;
}

QSize DateEdit::minimumSizeHint() const
{
    QSize s = QLineEdit::minimumSizeHint();
    // the text, the arrow of the calendar and the frame's margins
    const int w = fontMetrics().horizontalAdvance(QStringLiteral("00.00.0000")) + QLineEdit::sizeHint().height() + 16;
    s.setWidth(qMax(s.width(), w));
    return s;
}

QSize DateEdit::sizeHint() const
{
    QSize s = QLineEdit::sizeHint();
    s.setWidth(qMax(minimumSizeHint().width() + 8, 0));
    return s;
}

void DateEdit::showCalendar()
{
    if (isReadOnly() || !isEnabled())
        return;
    calendarWidget();
    m_calendar->setSelectedDate(m_date.isValid() ? m_date : QDate::currentDate());
    // The popup takes its final size first, because the placement below depends on its height and
    // width.
    m_popup->adjustSize();
    QPoint pos = mapToGlobal(QPoint(0, height()));
    if (const QScreen *scr = screen()) {
        const QRect avail = scr->availableGeometry();
        // Opens above the field when there is no room below: with the field from 976 to 1000, a
        // popup 200 high and the screen ending at 1079, it moves to 776.
        if (pos.y() + m_popup->height() > avail.bottom())
            pos.setY(mapToGlobal(QPoint(0, 0)).y() - m_popup->height());
        // The inner qMax keeps the upper bound from falling below the lower one when the popup is
        // wider than the screen, as qBound requires.
        pos.setX(qBound(avail.left(), pos.x(), qMax(avail.left(), avail.right() - m_popup->width())));
    }
    m_popup->move(pos);
    m_popup->show();
    m_calendar->setFocus(Qt::PopupFocusReason);
}

void DateEdit::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F4 || (e->key() == Qt::Key_Down && (e->modifiers() & Qt::AltModifier))) {
        showCalendar();
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void DateEdit::focusInEvent(QFocusEvent *e)
{
    QLineEdit::focusInEvent(e);
    if (e->reason() == Qt::MouseFocusReason) {
        // after the click has placed the cursor: a plain click takes the whole
        // date, so what is typed next replaces it
        QTimer::singleShot(0, this, [this] {
            // A selection made by dragging or double-clicking is left as it is.
            if (hasFocus() && !hasSelectedText())
                selectAll();
        });
    } else if (e->reason() != Qt::PopupFocusReason && e->reason() != Qt::ActiveWindowFocusReason) {
        selectAll();
    }
}

void DateEdit::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    const DateReading r = readDate(text());
    if (r.ok && !r.empty) {
        const QString shown = formatDate(r.date); // "1.4.26" -> "01.04.2026"
        if (shown != text()) {
            // setText resets the modified flag, and tidying the format is no edit by the user, so
            // the flag is carried over.
            const bool changed = isModified();
            setText(shown);
            setModified(changed);
        }
    } else if (r.ok && !m_allowEmpty) {
        const bool changed = isModified();
        // An emptied field that needs a date gets its last one back without a message.
        setText(formatDate(m_date));
        setModified(changed);
    } else if (!r.ok) {
        refuseWhenLeft(this, e, [this] { return refusal(); });
    }
}

bool DateEdit::eventFilter(QObject *o, QEvent *e)
{
    if (o == m_calendar && e->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Escape) {
        m_popup->hide();
        setFocus(Qt::PopupFocusReason);
        // Returning true ends the key here, so Escape closes only the calendar and does not reach
        // the form.
        return true;
    }
    return QLineEdit::eventFilter(o, e);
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
        const AmountReading r = readAmount(text(), m_decimals);
        if (!r.ok)
            return;
        // Rewriting the same amount in another form, such as "5" to "5,00", is not reported as a
        // change.
        if (r.value != m_last) {
            m_last = r.value;
            emit valueChanged(r.value);
        }
    });
}

void AmountEdit::updateValidator()
{
    // Only what an amount is written with; its shape is judged by readAmount
    // when the field is left, so that a pasted "1.234.567" gets in whole.
    const QString re = m_allowNegative ? QStringLiteral("[-0-9.,₺ ]*") : QStringLiteral("[0-9.,₺ ]*");
    auto *old = validator();
    // The new validator is installed before the old one is deleted, so the field doesn't point to
    // a deleted object.
    setValidator(new QRegularExpressionValidator(QRegularExpression(re), this));
    delete old;
}

void AmountEdit::setDecimals(int d)
{
    // Read before the decimals change, because the text is interpreted with the current number of
    // decimals.
    const double v = value();
    m_decimals = qBound(0, d, 6);
    if (!text().isEmpty())
        setValue(v);
}

// Only further typing is restricted; an amount already in the field is kept.
void AmountEdit::setAllowNegative(bool on)
{
    m_allowNegative = on;
    updateValidator();
}

QString AmountEdit::refusal() const
{
    const AmountReading r = readAmount(text(), m_decimals);
    if (!r.ok)
        return r.refusal;
    // The validator keeps a minus from being typed, but setText bypasses it, so setValue(-5) can
    // still bring one in.
    if (!m_allowNegative && r.value < 0)
        return QStringLiteral("Bu alana eksi bir tutar yazılamaz.");
    return QString();
}

// Unreadable text counts as 0 here, so a caller that must tell it from a real 0 has to check
// refusal first.
double AmountEdit::value() const
{
    const AmountReading r = readAmount(text(), m_decimals);
    return r.ok ? r.value : 0;
}

QString AmountEdit::plainText(double v) const
{
    // the shown amount by the money rule, without the grouping dots
    QString t = formatAmount(v, m_decimals);
    t.remove(trLocale().groupSeparator());
    return t;
}

// While being edited the amount has no grouping, otherwise it has: 1234.5 with two decimals is
// "1234,50" with the focus and "1.234,50" without.
void AmountEdit::setValue(double v)
{
    setText(hasFocus() ? plainText(v) : formatAmount(v, m_decimals));
}

void AmountEdit::focusInEvent(QFocusEvent *e)
{
    const AmountReading r = readAmount(text(), m_decimals);
    if (r.ok && !r.empty)
        setText(plainText(r.value));
    QLineEdit::focusInEvent(e);
}

void AmountEdit::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    const AmountReading r = readAmount(text(), m_decimals);
    if (r.ok && !r.empty)
        setText(formatAmount(r.value, m_decimals));
    else if (!r.ok)
        refuseWhenLeft(this, e, [this] { return refusal(); });
}

// ---------------------------------------------------------------------------

QString refusalCaption(const QWidget *field)
{
    if (qobject_cast<const DateEdit *>(field))
        return QStringLiteral("Hatalı Tarih");
    if (qobject_cast<const AmountEdit *>(field))
        return QStringLiteral("Hatalı Tutar");
    return QStringLiteral("Hatalı Bilgi");
}

// Stops at the first refused field, so the user sees one message at a time. Hidden, disabled and
// read-only fields are passed over, since the user couldn't correct them. Fields that are neither
// dates nor amounts have nothing to refuse.
bool fieldsReadable(QWidget *root)
{
    if (!root)
        return true;
    for (QLineEdit *e : root->findChildren<QLineEdit *>()) {
        if (!e->isVisibleTo(root) || !e->isEnabled() || e->isReadOnly())
            continue;
        QString why;
        if (auto *a = qobject_cast<AmountEdit *>(e))
            why = a->refusal();
        else if (auto *d = qobject_cast<DateEdit *>(e))
            why = d->refusal();
        if (!why.isEmpty()) {
            refuse(e, why);
            return false;
        }
    }
    return true;
}

void singleLineFields(QWidget *root)
{
    if (!root)
        return;
    static const char *const kDone = "kvSingleLine";
    for (QLineEdit *e : root->findChildren<QLineEdit *>()) {
        // The mark makes repeated calls harmless: only fields added since the last call get a
        // handler.
        if (e->property(kDone).toBool())
            continue;
        e->setProperty(kDone, true);
        QObject::connect(e, &QLineEdit::textEdited, e, [e] {
            // the text as it is now: another handler (upper case) may have changed it
            const QString t = e->text();
            static const QRegularExpression breaks(QStringLiteral("\\r\\n|[\\r\\n\\t\\v\\f]"));
            if (!t.contains(breaks))
                return;
            // the cursor stays after the same text
            const int pos = e->cursorPosition();
            QString before = t.left(pos);
            // A "\r\n" pair becomes one space, so the cursor is counted on the converted text:
            // after "ab\r\n" position 4 becomes 3.
            before.replace(breaks, QStringLiteral(" "));
            QString all = t;
            all.replace(breaks, QStringLiteral(" "));
            // setText does not emit textEdited, so the replacement doesn't start this handler
            // again.
            e->setText(all);
            e->setCursorPosition(qMin(int(before.size()), int(all.size())));
        });
    }
}

// Holds back the handler while a date is being typed, when each readable stage would trigger it,
// and runs it when editing ends. A value set while the focus is elsewhere runs it at once. It can
// also run with an unchanged date, after Enter for example, so it must bear repetition. The
// connections end with context.
void onDateChosen(DateEdit *field, QObject *context, const std::function<void()> &handler)
{
    QObject::connect(field, &DateEdit::valueChanged, context, [field, handler] {
        if (!field->hasFocus())
            handler();
    });
    QObject::connect(field, &QLineEdit::editingFinished, context, handler);
}

} // namespace kv
