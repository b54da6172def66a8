#pragma once
// Entry fields with the office's Turkish conventions, whatever the system locale.

#include "platform/Turkce.h"

#include <QLineEdit>
#include <QTimeEdit>

#include <functional>

class QCalendarWidget;

namespace kv {

/// Upper-case text field: what is typed or pasted becomes Turkish upper case
/// ("i" -> "İ", "ı" -> "I", "ş" -> "Ş"), the cursor staying where it was.
/// Text set by code is kept as given.
class UpperLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit UpperLineEdit(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void inputMethodEvent(QInputMethodEvent *e) override;

private:
    void upperEdited();
};

/// Date field "dd.MM.yyyy": a text field read by readDate (typed with or
/// without dots, after a plain click or a Tab, which select the whole date),
/// with a calendar pop-up (the arrow, F4 or Alt+Down). Tab and Enter leave it
/// like any text field. With allowEmpty it may be left empty (a due date):
/// value() is then invalid and dateText() empty. A text that is no date is
/// refused when the field is left (a message, the focus stays) and by
/// fieldsReadable at a save.
class DateEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit DateEdit(QWidget *parent = nullptr);
    ~DateEdit() override;

    void setAllowEmpty(bool on);
    bool allowEmpty() const { return m_allowEmpty; }

    /// The date the text reads as (while a date is being typed, the last one it
    /// read as), or an invalid QDate when empty.
    QDate value() const { return m_date; }
    /// Sets the date; an invalid date empties the field (or is ignored when it may not be empty).
    void setValue(const QDate &d);
    QDate date() const { return value(); }
    void setDate(const QDate &d) { setValue(d); }
    bool isEmpty() const { return m_allowEmpty && !m_date.isValid() && text().trimmed().isEmpty(); }
    /// Empties the field when it may be empty; otherwise does nothing.
    void clear();
    /// "dd.MM.yyyy", or an empty text when empty.
    QString dateText() const { return formatDate(value()); }
    /// Why the text cannot be stored (not a date, or empty where a date is
    /// needed); empty when it can.
    QString refusal() const;

    /// isModified(): the user typed or picked a date since code last set it.

    /// The calendar of the pop-up (made when first asked for).
    QCalendarWidget *calendarWidget() const;
    /// Wide enough for "00.00.0000" beside the calendar arrow.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    /// Opens the calendar below the field on the field's date (today when empty).
    void showCalendar();

signals:
    /// The date changed; invalid when the field became empty.
    void valueChanged(const QDate &d);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void textToDate();
    void setDateValue(const QDate &d);
    bool m_allowEmpty = false;
    QDate m_date;
    // A window of its own, not a child: a pop-up child window left in a form
    // that is later given an owner keeps the form from painting.
    mutable QWidget *m_popup = nullptr;
    mutable QCalendarWidget *m_calendar = nullptr;
};

/// Time field "HH:mm".
class TimeEdit : public QTimeEdit
{
    Q_OBJECT
public:
    explicit TimeEdit(QWidget *parent = nullptr);
    /// "HH:mm"
    QString timeText() const;
};

/// Amount field: Turkish "1.234,56", right aligned, read by readAmount (so
/// "1.234,56", a pasted "2.500" or "1.234.567" are what a Turkish user means).
/// Shows the grouped form when left and the plain "1234,56" while being edited.
/// An empty field is worth 0. A text that cannot be read, or an amount beyond
/// kMaxAmount, is refused when the field is left (a message, the focus stays)
/// and by fieldsReadable at a save; it is never taken as 0.
class AmountEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit AmountEdit(QWidget *parent = nullptr);

    /// The amount; 0 when empty or not readable (see refusal()).
    double value() const;
    void setValue(double v);
    /// Decimals shown and accepted (2 unless set).
    void setDecimals(int d);
    int decimals() const { return m_decimals; }
    /// Refuses a minus sign when false (true unless set).
    void setAllowNegative(bool on);
    /// Why the text cannot be taken as an amount; empty when it can.
    QString refusal() const;

signals:
    void valueChanged(double v);

protected:
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;

private:
    void updateValidator();
    QString plainText(double v) const;
    int m_decimals = 2;
    bool m_allowNegative = true;
    double m_last = 0;
};

/// Runs handler when the date of a range field is chosen: a date typed counts
/// once the field is left, a pick from the calendar and a date set by code at
/// once (a list reloads once per date, not at every key).
void onDateChosen(DateEdit *field, QObject *context, const std::function<void()> &handler);

/// The message box of a field's refusal ("Hatalı Tutar", "Hatalı Tarih").
QString refusalCaption(const QWidget *field);

/// Every visible amount and date field under root can be stored. Otherwise
/// shows the refusal of the first one that cannot, puts the focus on it with
/// its text selected, and returns false. A save calls it before its own
/// required-field checks.
bool fieldsReadable(QWidget *root);

/// Single-line text fields under root (line edits, editable combo boxes) take
/// a pasted or dropped line break or tab as a blank: what is stored stays on
/// one line. Safe to call again for the same fields.
void singleLineFields(QWidget *root);

} // namespace kv
