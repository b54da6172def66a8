#pragma once
// Pickers for forms and grid cells: a lookup over the rows of a RowModel that
// stands for the row's key (a client by its title, its code in a second
// column), and a fixed list whose choice is the item's position (month names).

#include <QComboBox>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <QWidget>

class QAbstractItemModel;
class QLineEdit;
class QTableView;
class QToolButton;
class QFrame;

namespace kv {

class FieldReader;
class LookupListModel;

/// A line edit with a drop-down list of a model's rows (a RowModel, or any
/// table model whose header names are its fields, like the data module's queries). Typing filters the
/// list (every typed word must occur in a listed field, Turkish letters
/// matched without regard to case); Down or Alt+Down opens it, Up/Down and the
/// page keys move in it, Enter or Tab or a click picks, Esc closes it. Enter
/// and Esc are left to the window while the list is closed. Leaving the box
/// with a text that names no row puts the chosen row's text back; an empty
/// text clears the choice.
class LookupCombo : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QVariant keyValue READ keyValue WRITE setKeyValue NOTIFY keyValueChanged USER true)
public:
    explicit LookupCombo(QWidget *parent = nullptr);
    ~LookupCombo() override;

    /// The rows to pick from (not owned). shownField is the text in the box;
    /// the list shows shownField alone unless setListFields says otherwise.
    void setModel(const QAbstractItemModel *model, const QString &keyField = QStringLiteral("ID"),
                  const QString &shownField = QString());
    const QAbstractItemModel *model() const { return m_model; }
    QString keyField() const { return m_keyField; }
    QString shownField() const { return m_shownField; }
    /// Fields shown as the list's columns (typing searches all of them).
    void setListFields(const QStringList &fields, const QStringList &captions = {});
    void setListHeaderVisible(bool on);
    void setDropDownRows(int rows) { m_dropDownRows = qMax(1, rows); }
    /// Width of the list; 0 makes it as wide as the box.
    void setPopupWidth(int width) { m_popupWidth = width; }
    /// Keeps the typed text in Turkish capitals.
    void setUpperCase(bool on);
    void setPlaceholderText(const QString &text);
    void setReadOnly(bool on);

    /// The chosen row's key; an invalid QVariant when nothing is chosen.
    QVariant keyValue() const { return m_key; }
    /// Chooses the row with this key. A key no row has clears the choice and
    /// returns false (an invalid key clears it and returns true).
    bool setKeyValue(const QVariant &key);
    /// Holds a key that no row of the list has (a stored value the list no
    /// longer offers, such as a passive client), shown as text. It stays the
    /// choice through refreshes of the list until the user picks another row.
    void holdKey(const QVariant &key, const QString &text);
    void clear();
    /// The model row of the choice, -1 when none.
    int currentModelRow() const;
    /// A field of the chosen row (invalid when nothing is chosen).
    QVariant value(const QString &field) const;
    QString text() const;
    QLineEdit *lineEdit() const { return m_edit; }

    /// Takes the typed text as the choice when it names a row (the text of a
    /// row, Turkish case-insensitive), clears the choice for an empty text and
    /// otherwise shows the choice's text again. Runs when the box loses focus.
    void commitText();

    void showPopup();
    void hidePopup();
    bool isPopupVisible() const;
    /// Rows the list offers now (after the typed filter), as model rows.
    QVector<int> listedRows() const;

signals:
    /// The choice changed (by the user or by setKeyValue/clear).
    void keyValueChanged(const QVariant &key);
    /// The user picked a row from the list or by typing its text.
    void picked(const QVariant &key);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onTextEdited(const QString &text);
    void onModelChanged();
    bool handleKey(QKeyEvent *ke);
    void pickListRow(int listRow);
    void choose(const QVariant &key, bool byUser);
    void revertText();
    void applyFilter(const QString &text);
    void ensureSearchText() const;
    void positionPopup();
    QString shownText(int modelRow) const;

    QPointer<const QAbstractItemModel> m_model;
    FieldReader *m_reader = nullptr;
    QString m_keyField = QStringLiteral("ID");
    QString m_shownField;
    QStringList m_listFields;
    QStringList m_listCaptions;
    QVariant m_key;
    bool m_held = false; // m_key is held (holdKey): no row has it
    QString m_heldText;
    int m_dropDownRows = 10;
    int m_popupWidth = 0;
    bool m_readOnly = false;
    bool m_settingText = false;

    QLineEdit *m_edit = nullptr;
    QToolButton *m_button = nullptr;
    QFrame *m_popup = nullptr;
    QTableView *m_list = nullptr;
    LookupListModel *m_listModel = nullptr;
    mutable QVector<QString> m_searchText; // folded list fields per model row
    mutable bool m_searchValid = false;
    QVector<QMetaObject::Connection> m_modelConnections;
};

/// A drop-down of fixed texts whose choice is the item's position (0-based,
/// -1 for none). Typing jumps to the first item starting with the typed
/// letters, Turkish letters matched without regard to case.
class FixedListCombo : public QComboBox
{
    Q_OBJECT
public:
    explicit FixedListCombo(QWidget *parent = nullptr);
    FixedListCombo(const QStringList &items, QWidget *parent = nullptr);

    void setItems(const QStringList &items);
    QStringList items() const;
    int itemIndex() const { return currentIndex(); }
    void setItemIndex(int index) { setCurrentIndex(index); }
    /// Chooses the item with this text (Turkish case-insensitive); false when none.
    bool setItemText(const QString &text);

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    QString m_typed;
    qint64 m_lastTyped = 0;
};

} // namespace kv
