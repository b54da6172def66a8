/*
 * An edit box with a drop-down table that picks one row of a model by its key. FieldReader reads
 * the model, LookupListModel lists the model rows that pass the filter, and the chosen key in
 * m_key is the one lasting state: row and shown text are worked out from it. Typing goes through
 * onTextEdited and applyFilter to the list; a pick or a committed text goes through choose, which
 * sets the key, redraws the text and emits the signals. A key missing from the model can be held
 * with a text of its own. FixedListCombo is a plain combo of fixed items with type-ahead.
 */
#include "platform/LookupCombo.h"

#include "platform/DisplayFormat.h"
#include "platform/FieldReader.h"
#include "platform/FormKit.h"
#include "platform/RowModel.h"
#include "platform/SearchText.h"
#include "platform/UpperCase.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QDateTime>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv {

/// The rows the drop-down list shows: positions into the lookup's model.
class LookupListModel : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Not owned; setListFields sets it to the combo's reader, and until then data() answers with
    // nothing.
    const FieldReader *source = nullptr;
    QVector<int> columns;      // model columns shown
    QStringList captions;
    QVector<int> rows;         // model rows listed

    void setRows(QVector<int> r)
    {
        // The reset also clears the view's current row, so applyFilter has to set the highlight
        // after calling this.
        beginResetModel();
        rows = std::move(r);
        endResetModel();
    }
    void setColumns(QVector<int> c, QStringList caps)
    {
        beginResetModel();
        columns = std::move(c);
        captions = std::move(caps);
        endResetModel();
    }
    // A valid parent has no children, which keeps this a flat table.
    int rowCount(const QModelIndex &p = QModelIndex()) const override
    { return p.isValid() ? 0 : rows.size(); }
    int columnCount(const QModelIndex &p = QModelIndex()) const override
    { return p.isValid() ? 0 : columns.size(); }
    QVariant data(const QModelIndex &i, int role) const override
    {
        if (!source || role != Qt::DisplayRole || i.row() >= rows.size())
            return QVariant();
        return plainText(source->value(rows[i.row()], columns.value(i.column(), -1)));
    }
    QVariant headerData(int s, Qt::Orientation o, int role) const override
    {
        if (o == Qt::Horizontal && role == Qt::DisplayRole)
            return captions.value(s);
        return QVariant();
    }
};

namespace {

// Text that is empty or only blanks gives no words, and applyFilter takes that as a request for
// every row.
QStringList foldedWords(const QString &text)
{
    return foldForSearch(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace

LookupCombo::LookupCombo(QWidget *parent) : QWidget(parent)
{
    m_reader = new FieldReader(this);
    m_edit = new QLineEdit(this);
    m_button = new QToolButton(this);
    m_button->setArrowType(Qt::DownArrow);
    // Neither the button nor the list takes the focus, so typing stays in the edit box while the
    // list is open.
    m_button->setFocusPolicy(Qt::NoFocus);
    m_button->setCursor(Qt::ArrowCursor);
    auto *lay = new QHBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    lay->addWidget(m_edit, 1);
    lay->addWidget(m_button);
    setFocusProxy(m_edit);
    setFocusPolicy(Qt::StrongFocus);

    m_popup = new QFrame(this, Qt::Popup);
    m_popup->setFrameShape(QFrame::Box);
    m_list = new QTableView(m_popup);
    m_listModel = new LookupListModel(m_list);
    m_list->setModel(m_listModel);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->verticalHeader()->hide();
    m_list->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_list->verticalHeader()->setDefaultSectionSize(22);
    m_list->horizontalHeader()->hide();
    m_list->horizontalHeader()->setStretchLastSection(true);
    m_list->setShowGrid(false);
    m_list->setWordWrap(false);
    auto *play = new QVBoxLayout(m_popup);
    play->setContentsMargins(0, 0, 0, 0);
    play->addWidget(m_list);
    m_popup->setFocusProxy(m_edit);
    // Key presses can reach the popup, the list or its viewport instead of the edit box, so all of
    // them are watched and eventFilter brings the keys together in handleKey.
    m_popup->installEventFilter(this);
    m_list->installEventFilter(this);
    m_list->viewport()->installEventFilter(this);
    m_edit->installEventFilter(this);

    connect(m_edit, &QLineEdit::textEdited, this, &LookupCombo::onTextEdited);
    connect(m_button, &QToolButton::clicked, this, [this] {
        if (m_readOnly)
            return;
        if (isPopupVisible()) {
            hidePopup();
        } else {
            m_edit->setFocus();
            // The button lists every row whatever the box holds, and the filter runs before
            // showPopup because the popup's height comes from the listed rows.
            applyFilter(QString());
            showPopup();
        }
    });
    connect(m_list, &QTableView::clicked, this, [this](const QModelIndex &i) {
        pickListRow(i.row());
    });
}

LookupCombo::~LookupCombo() = default;

void LookupCombo::setModel(const QAbstractItemModel *model, const QString &keyField,
                           const QString &shownField)
{
    // Connections to the former model are cut first, or its later changes would still run
    // onModelChanged.
    for (const auto &c : m_modelConnections)
        disconnect(c);
    m_modelConnections.clear();
    // The reader hears of changes first, so its key index is fresh when ours run.
    m_reader->setModel(model);
    m_model = model;
    m_keyField = keyField;
    m_shownField = shownField;
    if (m_model) {
        // Without a shown field the first column that is not the key is taken: with key "ID" and
        // headers "id", "NAME" it is "NAME".
        if (m_shownField.isEmpty()) {
            for (int c = 0; c < m_model->columnCount(); ++c) {
                const QString n = m_model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
                if (n.compare(m_keyField, Qt::CaseInsensitive) != 0) {
                    m_shownField = n;
                    break;
                }
            }
        }
        auto changed = [this] { onModelChanged(); };
        m_modelConnections << connect(m_model, &QAbstractItemModel::modelReset, this, changed)
                           << connect(m_model, &QAbstractItemModel::rowsInserted, this, changed)
                           << connect(m_model, &QAbstractItemModel::rowsRemoved, this, changed)
                           << connect(m_model, &QAbstractItemModel::dataChanged, this, changed);
    }
    // Runs after the reader has the new model, since the field positions are looked up in it. It
    // also marks the search texts as out of date.
    setListFields(m_listFields.isEmpty() ? QStringList{m_shownField} : m_listFields, m_listCaptions);
    // A key of the former model means nothing in the new one. The choice is dropped here without
    // emitting keyValueChanged.
    m_key = QVariant();
    m_settingText = true;
    m_edit->clear();
    m_settingText = false;
}

void LookupCombo::setListFields(const QStringList &fields, const QStringList &captions)
{
    m_listFields = fields;
    m_listCaptions = captions;
    QVector<int> cols;
    QStringList caps;
    for (int i = 0; i < fields.size(); ++i) {
        // Positions are resolved at this moment. Fields given before a model is set are stored
        // above and resolved again when setModel calls this method.
        cols << m_reader->fieldIndex(fields[i]);
        // Missing captions fall back to the field name: fields A, B with the single caption "X"
        // give "X", "B".
        caps << captions.value(i, fields[i]);
    }
    m_listModel->source = m_reader;
    m_listModel->setColumns(cols, caps);
    m_searchValid = false;
}

void LookupCombo::setListHeaderVisible(bool on)
{
    m_list->horizontalHeader()->setVisible(on);
}

void LookupCombo::setUpperCase(bool on)
{
    setTurkishUpperCase(m_edit, on);
}

void LookupCombo::setPlaceholderText(const QString &text)
{
    m_edit->setPlaceholderText(text);
}

void LookupCombo::setReadOnly(bool on)
{
    m_readOnly = on;
    m_edit->setReadOnly(on);
    m_button->setEnabled(!on);
    if (on)
        hidePopup();
}

int LookupCombo::currentModelRow() const
{
    if (!m_model || !m_key.isValid())
        return -1;
    // The row is looked up on each call and not stored, so rows inserted or removed above it
    // cannot leave a wrong position behind.
    return m_reader->rowById(m_key, m_keyField);
}

QVariant LookupCombo::value(const QString &field) const
{
    const int r = currentModelRow();
    return r < 0 ? QVariant() : m_reader->value(r, field);
}

QString LookupCombo::text() const
{
    return m_edit->text();
}

QString LookupCombo::shownText(int modelRow) const
{
    if (!m_model || modelRow < 0)
        return QString();
    return plainText(m_reader->value(modelRow, m_shownField)).trimmed();
}

// Keeps a key that the model does not have, showing the given text for it. When setKeyValue finds
// the key, or the key is null, there is nothing to hold. Otherwise setKeyValue has already cleared
// the old choice, so listeners may hear keyValueChanged twice: first with no key, then with the
// held one.
void LookupCombo::holdKey(const QVariant &key, const QString &text)
{
    if (setKeyValue(key) || !key.isValid() || key.isNull())
        return;
    m_key = key;
    m_held = true;
    m_heldText = text.trimmed();
    revertText();
    emit keyValueChanged(m_key);
}

// Chooses by key from code, so picked is not emitted. A null key clears the choice and counts as
// success; an unknown key clears it too but returns false, which holdKey relies on.
bool LookupCombo::setKeyValue(const QVariant &key)
{
    if (!key.isValid() || key.isNull()) {
        choose(QVariant(), false);
        return true;
    }
    const int r = m_model ? m_reader->rowById(key, m_keyField) : -1;
    if (r < 0) {
        choose(QVariant(), false);
        return false;
    }
    // Takes the key as the model holds it rather than the caller's variant, so m_key has the
    // model's own type.
    choose(m_reader->value(r, m_keyField), false);
    return true;
}

void LookupCombo::clear()
{
    choose(QVariant(), false);
}

// The common way to change the choice for setKeyValue, clear, a list pick and a committed text.
// keyValueChanged is emitted only for a different key; picked is emitted for each choice by the
// user, even of the same key.
void LookupCombo::choose(const QVariant &key, bool byUser)
{
    // A hold ends when the user chooses or another key comes. Setting the same key again from code
    // leaves it in place.
    if (m_held && (byUser || RowModel::keyText(key) != RowModel::keyText(m_key))) {
        m_held = false;
        m_heldText.clear();
    }
    // Validity is compared apart from the text, so going from no key to a valid one counts as a
    // change whatever its text is.
    const bool changed = RowModel::keyText(key) != RowModel::keyText(m_key)
                         || key.isValid() != m_key.isValid();
    // Must be set before revertText, which finds the row through m_key, and before the signals, so
    // that listeners reading the combo see the new choice.
    m_key = key;
    revertText();
    if (changed)
        emit keyValueChanged(m_key);
    if (byUser)
        emit picked(m_key);
}

void LookupCombo::revertText()
{
    m_settingText = true;
    const int r = currentModelRow();
    // The model's row comes first; the held text is used only while the key has no row. With
    // neither, shownText(-1) empties the box.
    m_edit->setText(r < 0 && m_held ? m_heldText : shownText(r));
    m_settingText = false;
}

// Builds one folded text per model row, on the first filter after the fields or the model changed.
// m_searchText is indexed by model row, so any change of rows must clear m_searchValid first.
void LookupCombo::ensureSearchText() const
{
    if (m_searchValid || !m_model)
        return;
    const int n = m_reader->count();
    m_searchText.resize(n);
    QVector<int> cols;
    for (const QString &f : m_listFields)
        cols << m_reader->fieldIndex(f);
    for (int r = 0; r < n; ++r) {
        QString t;
        for (int c : cols) {
            // The line break keeps neighbouring fields from running together before folding: "AB"
            // and "CD" are joined as "AB\nCD", not "ABCD".
            if (!t.isEmpty())
                t += QLatin1Char('\n');
            t += plainText(m_reader->value(r, c));
        }
        m_searchText[r] = foldForSearch(t);
    }
    m_searchValid = true;
}

// Lists the model rows that contain every word of the text, in any order and in any listed field,
// then highlights one of them. No words means no test can fail, so all rows are listed.
void LookupCombo::applyFilter(const QString &text)
{
    if (!m_model) {
        m_listModel->setRows({});
        return;
    }
    ensureSearchText();
    const QStringList words = foldedWords(text);
    QVector<int> rows;
    const int n = m_reader->count();
    rows.reserve(words.isEmpty() ? n : 64);
    for (int r = 0; r < n; ++r) {
        bool all = true;
        for (const QString &w : words)
            if (!m_searchText[r].contains(w)) {
                all = false;
                break;
            }
        if (all)
            rows << r;
    }
    m_listModel->setRows(rows);
    // Highlight the chosen row, else the first whose text starts with the typed text.
    int highlight = -1;
    const int current = currentModelRow();
    const QString folded = foldForSearch(text.trimmed());
    // The typed text is compared as a whole with the shown field only, so a row found through
    // another column is listed but does not win the highlight here.
    for (int i = 0; i < rows.size() && highlight < 0; ++i)
        if (words.isEmpty() ? rows[i] == current
                            : foldForSearch(shownText(rows[i])).startsWith(folded))
            highlight = i;
    // No such row: the first one is highlighted, so that Enter or Tab still has something to pick.
    if (highlight < 0 && !rows.isEmpty())
        highlight = 0;
    if (highlight >= 0) {
        m_list->setCurrentIndex(m_listModel->index(highlight, 0));
        m_list->scrollTo(m_listModel->index(highlight, 0), QAbstractItemView::PositionAtCenter);
    }
}

QVector<int> LookupCombo::listedRows() const
{
    return m_listModel->rows;
}

void LookupCombo::onTextEdited(const QString &text)
{
    if (m_settingText || m_readOnly)
        return;
    applyFilter(text);
    // The popup is placed and sized only when it opens; further typing changes its rows but not
    // its height.
    if (!isPopupVisible())
        showPopup();
}

void LookupCombo::onModelChanged()
{
    m_searchValid = false;
    // A held key is expected to have no row, so a refresh must not drop it.
    if (m_key.isValid() && currentModelRow() < 0 && !m_held) {
        // The chosen row is gone (a refresh without it): nothing is chosen now.
        m_key = QVariant();
        revertText();
        emit keyValueChanged(m_key);
    } else if (!m_edit->hasFocus() || !isPopupVisible()) {
        // Skipped while the user is typing with the list open, since it would overwrite the
        // unfinished text.
        if (m_key.isValid())
            revertText();
    }
    // A box showing just the chosen row's text is not a search, so all rows are listed again;
    // other text is applied anew as the filter.
    if (isPopupVisible())
        applyFilter(m_edit->text() == shownText(currentModelRow()) ? QString() : m_edit->text());
}

void LookupCombo::positionPopup()
{
    // An empty list still gets the height of one row, and a long one stops at m_dropDownRows and
    // scrolls.
    const int rows = qBound(1, int(m_listModel->rows.size()), m_dropDownRows);
    const int rowH = m_list->verticalHeader()->defaultSectionSize();
    int h = rows * rowH + 2 * m_popup->frameWidth() + 2 * m_list->frameWidth();
    if (m_list->horizontalHeader()->isVisible())
        h += m_list->horizontalHeader()->sizeHint().height();
    const int w = qMax(width(), m_popupWidth);
    QPoint pos = mapToGlobal(QPoint(0, height()));
    if (const QScreen *s = screen()) {
        const QRect avail = s->availableGeometry();
        // With too little room below the box, the popup goes above it, its bottom edge on the
        // box's top.
        if (pos.y() + h > avail.bottom())
            pos.setY(mapToGlobal(QPoint(0, 0)).y() - h);
        pos.setX(qMin(pos.x(), avail.right() - w));
    }
    m_popup->setGeometry(QRect(pos, QSize(w, h)));
    // Spread the columns: the first one takes what the others leave.
    const int n = m_listModel->columnCount();
    if (n > 1) {
        // For w = 400 and three columns, the others get 400 / 5 = 80 each and the first gets 400 -
        // 160 - 20 = 220. The last column also stretches over what remains, which is why a single
        // column needs no width here.
        const int other = qMax(60, w / (n + 2));
        for (int c = 1; c < n; ++c)
            m_list->setColumnWidth(c, other);
        m_list->setColumnWidth(0, qMax(60, w - other * (n - 1) - 20));
    }
}

void LookupCombo::showPopup()
{
    if (m_readOnly || !m_model)
        return;
    // Fills a list that has no rows yet, as positionPopup sizes the popup from them.
    if (m_listModel->rows.isEmpty() && m_edit->text().isEmpty())
        applyFilter(QString());
    positionPopup();
    m_popup->show();
    m_popup->raise();
}

void LookupCombo::hidePopup()
{
    m_popup->hide();
}

bool LookupCombo::isPopupVisible() const
{
    return m_popup->isVisible();
}

void LookupCombo::pickListRow(int listRow)
{
    if (listRow < 0 || listRow >= m_listModel->rows.size())
        return;
    // listRow is a position in the filtered list; the model row behind it is what the reader
    // needs.
    const int r = m_listModel->rows[listRow];
    hidePopup();
    choose(m_reader->value(r, m_keyField), true);
    // The whole text is selected so that the next typing replaces it.
    m_edit->selectAll();
}

// Turns the typed text into a choice when the focus leaves or Enter is pressed on the closed box.
// Emptied text clears the choice, text equal to a row's shown text after folding chooses that row,
// and anything else goes back to the last choice.
void LookupCombo::commitText()
{
    const QString t = m_edit->text().trimmed();
    if (t.isEmpty()) {
        if (m_key.isValid())
            choose(QVariant(), true);
        return;
    }
    const QString folded = foldForSearch(t);
    // Text that still matches the choice must stop here. If two rows are both shown as "AB" and
    // the second is chosen, the search below would switch the key to the first.
    const int current = currentModelRow();
    if ((current >= 0 && foldForSearch(shownText(current)) == folded)
        || (current < 0 && m_held && foldForSearch(m_heldText) == folded)) {
        revertText();
        return;
    }
    if (m_model) {
        const int n = m_reader->count();
        for (int r = 0; r < n; ++r)
            if (foldForSearch(shownText(r)) == folded) {
                choose(m_reader->value(r, m_keyField), true);
                return;
            }
    }
    revertText();
}

// Handles a key for the box and the list, and returns true when the key is used up. With the list
// closed, only Down without Ctrl is kept.
bool LookupCombo::handleKey(QKeyEvent *ke)
{
    const bool open = isPopupVisible();
    const int key = ke->key();
    if (open) {
        const int cur = m_list->currentIndex().row();
        const int n = m_listModel->rows.size();
        // A page is one row less than the list's height, so one row stays in view: with 10 rows,
        // PageDown goes from row 3 to row 12, or to the last row.
        const int page = qMax(1, m_dropDownRows - 1);
        // -2 stands for "not a movement key". -1 would not do, because Down in an empty list gives
        // qMin(-1, 0) = -1.
        int to = -2;
        switch (key) {
        case Qt::Key_Up: to = qMax(0, cur - 1); break;
        case Qt::Key_Down: to = qMin(n - 1, cur + 1); break;
        case Qt::Key_PageUp: to = qMax(0, cur - page); break;
        case Qt::Key_PageDown: to = qMin(n - 1, cur + page); break;
        case Qt::Key_Enter:
        case Qt::Key_Return:
            if (cur >= 0)
                pickListRow(cur);
            else
                hidePopup();
            return true;
        case Qt::Key_Tab:
            if (cur >= 0)
                pickListRow(cur);
            hidePopup();
            // Tab picks the row but is passed on, so the focus still moves to the next field. The
            // commitText that follows finds the text unchanged.
            return false;
        case Qt::Key_Escape:
            hidePopup();
            revertText();
            return true;
        default:
            break;
        }
        if (to != -2) {
            if (n > 0) {
                m_list->setCurrentIndex(m_listModel->index(to, 0));
                m_list->scrollTo(m_listModel->index(to, 0));
            }
            return true;
        }
        return false;
    }
    if (m_readOnly)
        return false;
    if (key == Qt::Key_Down && !(ke->modifiers() & Qt::ControlModifier)) {
        // Text that differs from the chosen row's is used as the filter; otherwise Down opens the
        // full list with the choice highlighted.
        const bool typed = foldForSearch(m_edit->text().trimmed())
                           != foldForSearch(shownText(currentModelRow()));
        applyFilter(typed ? m_edit->text() : QString());
        showPopup();
        return true;
    }
    if (key == Qt::Key_Enter || key == Qt::Key_Return)
        commitText(); // and let the window have Enter
    return false;
}

bool LookupCombo::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == m_edit) {
        if (type == QEvent::ShortcutOverride) {
            auto *ke = static_cast<QKeyEvent *>(event);
            if (isWindowCommandKey(ke))
                return true; // not accepted: the window's shortcut runs
            // Accepting the override makes Qt deliver the key to the box as a key press. Otherwise
            // a window shortcut on Esc or Enter would take it while the list is open.
            if (isPopupVisible() && (ke->key() == Qt::Key_Escape || ke->key() == Qt::Key_Enter
                                     || ke->key() == Qt::Key_Return)) {
                ke->accept();
                return true;
            }
        } else if (type == QEvent::KeyPress) {
            if (handleKey(static_cast<QKeyEvent *>(event)))
                return true;
        } else if (type == QEvent::FocusOut) {
            auto *fe = static_cast<QFocusEvent *>(event);
            // Opening a popup can itself take the focus with this reason; acting on that would
            // close the list and commit half-typed text.
            if (fe->reason() != Qt::PopupFocusReason) {
                hidePopup();
                commitText();
            }
        }
        return false;
    }
    if (watched == m_popup || watched == m_list || watched == m_list->viewport()) {
        if (type == QEvent::KeyPress) {
            auto *ke = static_cast<QKeyEvent *>(event);
            // A key not used here is sent to the edit box and passes through handleKey once more
            // there. After Tab that second pass finds the list closed and lets the focus move.
            if (handleKey(ke))
                return true;
            // Typing while the list is open goes on in the box.
            QApplication::sendEvent(m_edit, event);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------

FixedListCombo::FixedListCombo(QWidget *parent) : QComboBox(parent)
{
    setEditable(false);
    setCurrentIndex(-1);
}

FixedListCombo::FixedListCombo(const QStringList &items, QWidget *parent) : FixedListCombo(parent)
{
    setItems(items);
}

void FixedListCombo::setItems(const QStringList &items)
{
    // Listeners do not hear of the swap. Adding items to an empty combo makes Qt select the first
    // one, so the index is set back to -1 afterwards.
    const QSignalBlocker block(this);
    QComboBox::clear();
    addItems(items);
    setCurrentIndex(-1);
}

QStringList FixedListCombo::items() const
{
    QStringList out;
    for (int i = 0; i < count(); ++i)
        out << itemText(i);
    return out;
}

// Selects the first item whose trimmed text matches after folding; it does not rename an item.
// Without a match the selection stays as it was.
bool FixedListCombo::setItemText(const QString &text)
{
    const QString folded = foldForSearch(text.trimmed());
    for (int i = 0; i < count(); ++i)
        if (foldForSearch(itemText(i).trimmed()) == folded) {
            setCurrentIndex(i);
            return true;
        }
    return false;
}

// Type-ahead over the items. With "ALI", "ANKARA", "BURSA" and nothing selected, A selects "ALI"
// and a quick N makes "AN", which selects "ANKARA". A second A instead would match nothing as "AA"
// and start over, moving on to the next item with A.
void FixedListCombo::keyPressEvent(QKeyEvent *e)
{
    const QString t = e->text();
    const bool printable = !t.isEmpty() && t.at(0).isPrint()
                           && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (!printable) {
        QComboBox::keyPressEvent(e);
        return;
    }
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // After a pause longer than the system's typing interval the letter starts a new prefix.
    if (now - m_lastTyped > QApplication::keyboardInputInterval())
        m_typed.clear();
    m_lastTyped = now;
    auto findFrom = [this](const QString &prefix, int from) {
        const QString folded = foldForSearch(prefix);
        for (int k = 0; k < count(); ++k) {
            // Wraps past the end: with 5 items and from = 5, the search starts at item 0.
            const int i = (from + k) % count();
            if (foldForSearch(itemText(i)).startsWith(folded))
                return i;
        }
        return -1;
    };
    if (count() == 0)
        return;
    // Starts at the current item, not after it, so a longer prefix may stay where it is.
    int found = findFrom(m_typed + t, qMax(0, currentIndex()));
    if (found >= 0) {
        m_typed += t;
    } else {
        // A new first letter: the next item starting with it.
        m_typed = t;
        found = findFrom(t, qMax(0, currentIndex() + 1));
    }
    if (found >= 0 && found != currentIndex()) {
        setCurrentIndex(found);
        // setCurrentIndex does not emit activated, so it is emitted here to make typing count as a
        // choice by the user.
        emit activated(found);
    }
}

} // namespace kv
