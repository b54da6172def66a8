#pragma once
// Entry fields with the office's Turkish conventions, whatever the system locale.

#include <QDateEdit>
#include <QLineEdit>
#include <QTimeEdit>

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

/// Date field "dd.MM.yyyy" with a calendar pop-up. With allowEmpty it may be left
/// empty (a due date): it then shows nothing, value() is invalid and dateText()
/// empty; Del or Backspace over the whole selected text, or Ctrl+Del, empties it.
class DateEdit : public QDateEdit
{
    Q_OBJECT
public:
    explicit DateEdit(QWidget *parent = nullptr);

    void setAllowEmpty(bool on);
    bool allowEmpty() const { return m_allowEmpty; }

    /// The date, or an invalid QDate when empty.
    QDate value() const;
    /// Sets the date; an invalid date empties the field (or is ignored when it may not be empty).
    void setValue(const QDate &d);
    bool isEmpty() const;
    /// Empties the field when it may be empty; otherwise does nothing.
    void clear() override;
    /// "dd.MM.yyyy", or an empty text when empty.
    QString dateText() const;

    /// The sentinel an empty field holds in QDateEdit::date().
    static QDate emptyDate();

signals:
    /// The date changed; invalid when the field became empty.
    void valueChanged(const QDate &d);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void applyRange();
    bool m_allowEmpty = false;
    QDate m_min;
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

/// Amount field: Turkish "1.234,56", right aligned. Shows the grouped form when
/// left and the plain "1234,56" while being edited; "." typed becomes ",".
/// An empty field is worth 0.
class AmountEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit AmountEdit(QWidget *parent = nullptr);

    double value() const;
    void setValue(double v);
    /// Decimals shown and accepted (2 unless set).
    void setDecimals(int d);
    int decimals() const { return m_decimals; }
    /// Refuses a minus sign when false (true unless set).
    void setAllowNegative(bool on);

signals:
    void valueChanged(double v);

protected:
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void updateValidator();
    QString plainText(double v) const;
    int m_decimals = 2;
    bool m_allowNegative = true;
    double m_last = 0;
};

} // namespace kv
