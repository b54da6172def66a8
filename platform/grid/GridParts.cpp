/*
 * Draws a grid's headers, cells and footer and turns keys and clicks into calls on the owning Grid
 * and its GridModel. The parts read columns, filters, sort order and marks from there while
 * painting, so what they show follows the model. A cell edit runs from createEditor through
 * setEditorData and returns through setModelData, which writes to the model only when the text
 * parses. Keys are first seen as ShortcutOverride, where window commands are left unaccepted, and
 * then as key presses. Rows passed to the Grid's signals are view rows, not source rows.
 */
#include "platform/grid/GridParts.h"

#include "platform/DisplayFormat.h"
#include "platform/FormKit.h"
#include "platform/grid/Grid.h"
#include "platform/grid/GridModel.h"
#include "platform/LookupCombo.h"
#include "platform/RowModel.h"
#include "platform/SearchText.h"
#include "platform/Turkce.h"
#include "platform/UpperCase.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

namespace kv {

namespace {

// Builds the text a plain line edit opens with, in a form parseEditText reads back when the edit
// is committed.
QString editText(const GridColumn &c, const QVariant &v)
{
    // An empty value opens as empty text, which parseEditText turns back into an invalid QVariant
    // for every kind but Text.
    if (!v.isValid() || v.isNull())
        return QString();
    switch (c.kind) {
    case GridColumn::Kind::Number: {
        bool ok = false;
        const double d = v.toDouble(&ok);
        // A value that is not a number is shown as it stands instead of as 0.
        if (!ok)
            return v.toString();
        QString t = formatAmount(d, 2);
        // Group separators only get in the way while typing: where the separator is a point,
        // 1.234,50 opens as 1234,50.
        t.remove(trLocale().groupSeparator());
        return t;
    }
    case GridColumn::Kind::Date:
        // The source may hold a full QDateTime in a date column; only its date part is put up for
        // editing.
        return v.typeId() == QMetaType::QDateTime ? formatDate(v.toDateTime().date())
                                                  : formatDate(v.toDate());
    case GridColumn::Kind::Time:
        return v.typeId() == QMetaType::QDateTime ? formatTime(v.toDateTime().time())
                                                  : formatTime(v.toTime());
    case GridColumn::Kind::DateTime:
        return v.toDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    default:
        return plainText(v);
    }
}

// Parses an editor's text into the column's value; ok=false keeps the old value.
QVariant parseEditText(const GridColumn &c, const QString &text, bool *ok)
{
    *ok = true;
    const QString t = text.trimmed();
    // Clearing the editor is a valid edit: ok stays true, so the invalid QVariant reaches the
    // model and empties the cell. A Text column gets an empty string instead.
    if (t.isEmpty() && c.kind != GridColumn::Kind::Text)
        return QVariant();
    switch (c.kind) {
    case GridColumn::Kind::Number: {
        const double d = parseAmount(t, ok);
        return *ok ? QVariant(d) : QVariant();
    }
    case GridColumn::Kind::Date: {
        const QDate d = parseDate(t);
        *ok = d.isValid();
        return d;
    }
    case GridColumn::Kind::Time: {
        // 9:05 is read by the first format; 9:05:30 fails it and is read by the second.
        QTime tm = QTime::fromString(t, QStringLiteral("H:mm"));
        if (!tm.isValid())
            tm = QTime::fromString(t, QStringLiteral("H:mm:ss"));
        *ok = tm.isValid();
        return tm;
    }
    case GridColumn::Kind::DateTime: {
        QDateTime dt = QDateTime::fromString(t, QStringLiteral("dd.MM.yyyy HH:mm"));
        if (!dt.isValid())
            dt = QDateTime::fromString(t, QStringLiteral("dd.MM.yyyy HH:mm:ss"));
        // A date typed without a time stands for midnight of that day. This comes last, after both
        // full formats have failed.
        if (!dt.isValid() && parseDate(t).isValid())
            dt = QDateTime(parseDate(t), QTime(0, 0));
        *ok = dt.isValid();
        return dt;
    }
    default:
        // Takes the untrimmed text, unlike the other kinds, so blanks at either end are part of
        // the value passed on.
        return c.upperCase ? foldForSearch(text) : text;
    }
}

} // namespace

// ---- FindEdit -------------------------------------------------------------------

FindEdit::FindEdit(Grid *grid, QWidget *parent) : QLineEdit(parent), m_grid(grid)
{
    setClearButtonEnabled(true);
    setTurkishUpperCase(this);
}

// Qt sends ShortcutOverride before it looks for a shortcut; accepting it makes the key arrive as a
// normal key press. Esc is claimed only while there is text to clear, so in an empty box it stays
// free for the window.
bool FindEdit::event(QEvent *e)
{
    if (e->type() == QEvent::ShortcutOverride) {
        auto *ke = static_cast<QKeyEvent *>(e);
        // Returning here keeps the event from QLineEdit, which could accept the key for its own
        // editing and so block the command.
        if (isWindowCommandKey(ke))
            return true; // left unaccepted: the window's command runs
        if (ke->key() == Qt::Key_Escape && !text().isEmpty()) {
            ke->accept();
            return true;
        }
    }
    return QLineEdit::event(e);
}

// Esc works in two steps: the first press empties the box and shows the unfiltered result, the
// next one finds it empty and goes on to the parent widget.
void FindEdit::keyPressEvent(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_Escape:
        if (!text().isEmpty()) {
            clear();
            m_grid->applyFindNow();
            e->accept();
            return;
        }
        e->ignore();
        return;
    case Qt::Key_Enter:
    case Qt::Key_Return:
        m_grid->applyFindNow();
        e->accept();
        return;
    case Qt::Key_Down:
        // The find text is applied before the focus moves, so the user arrives in rows that
        // already match what was typed.
        m_grid->applyFindNow();
        m_grid->view()->setFocus();
        e->accept();
        return;
    default:
        QLineEdit::keyPressEvent(e);
    }
}

// ---- GridHeader -----------------------------------------------------------------

GridHeader::GridHeader(Grid *grid) : QHeaderView(Qt::Horizontal), m_grid(grid)
{
    setSectionsClickable(true);
    setSectionsMovable(true);
    setHighlightSections(false);
    // Qt's own indicator stays off because paintSection draws the sort triangle itself, placed
    // beside the filter button.
    setSortIndicatorShown(false);
    setContextMenuPolicy(Qt::CustomContextMenu);
    setDefaultAlignment(Qt::AlignCenter);
}

// The filter button's area in viewport coordinates, or an invalid rectangle when the column has
// none. Painting and mouse presses both ask here, so they agree on which columns have a button. A
// section at x 100 and 80 wide gives x 166 to 179 over the full height.
QRect GridHeader::filterButtonRect(int logical) const
{
    if (!m_grid->m_filterButtons || logical < 0 || logical >= m_grid->columns().size())
        return QRect();
    const GridColumn &c = m_grid->columns().at(logical);
    if (!c.filterable || c.kind == GridColumn::Kind::Filler || c.kind == GridColumn::Kind::Button)
        return QRect();
    const int x = sectionViewportPosition(logical);
    const int w = sectionSize(logical);
    // In a very narrow section the button would take up about half the width, leaving little to
    // click for sorting or dragging.
    if (w < 30)
        return QRect();
    return QRect(x + w - 14, 0, 14, height());
}

// The base paints background and caption first, and the triangles go on top. For a section
// spanning x 100 to 179 the filter triangle covers 167 to 174 and the sort triangle 155 to 161;
// without a filter button the sort triangle moves right to 169 to 175.
void GridHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    QHeaderView::paintSection(painter, rect, logicalIndex);
    painter->save();
    const bool filtered = !m_grid->m_model->columnFilter(logicalIndex).isEmpty();
    const QRect fb = filterButtonRect(logicalIndex);
    int right = rect.right() - 2;
    if (fb.isValid()) {
        const QRect r(rect.right() - 12, rect.center().y() - 3, 8, 6);
        QPolygon tri;
        tri << r.topLeft() << r.topRight() << QPoint(r.center().x(), r.bottom());
        painter->setPen(Qt::NoPen);
        // The highlight colour tells a column with an active filter from one that merely offers
        // the button.
        painter->setBrush(filtered ? palette().highlight().color() : palette().mid().color());
        painter->drawPolygon(tri);
        right = rect.right() - 16;
    }
    if (m_grid->m_model->sortColumn() == logicalIndex) {
        const bool asc = m_grid->m_model->sortOrder() == Qt::AscendingOrder;
        const QRect r(right - 8, rect.center().y() - 3, 7, 6);
        QPolygon tri;
        if (asc)
            tri << r.bottomLeft() << r.bottomRight() << QPoint(r.center().x(), r.top());
        else
            tri << r.topLeft() << r.topRight() << QPoint(r.center().x(), r.bottom());
        painter->setPen(Qt::NoPen);
        painter->setBrush(palette().text().color());
        painter->drawPolygon(tri);
    }
    painter->restore();
}

// A press on the filter button is consumed here, so the base neither counts it as a section click
// nor starts a drag with it.
void GridHeader::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton) {
        const int logical = logicalIndexAt(e->position().toPoint());
        const QRect fb = filterButtonRect(logical);
        if (fb.isValid() && fb.contains(e->position().toPoint())) {
            m_grid->onFilterButton(logical);
            e->accept();
            return;
        }
        // a drag starts only on a column that may move
        const auto &cols = m_grid->columns();
        // Movability is a switch for the whole header, not for a section. It is therefore set
        // again at each left press, for the column under the mouse, and before the base handles
        // the press and may begin a drag.
        setSectionsMovable(m_grid->m_moving && logical >= 0 && logical < cols.size() && cols.at(logical).movable
                           && cols.at(logical).kind != GridColumn::Kind::Filler);
    }
    QHeaderView::mousePressEvent(e);
}

// ---- MarkHeader -----------------------------------------------------------------

MarkHeader::MarkHeader(Grid *grid) : QHeaderView(Qt::Vertical), m_grid(grid)
{
    setSectionsClickable(true);
    setSectionResizeMode(QHeaderView::Fixed);
    setFixedWidth(22);
}

void MarkHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    // The base leaves the painter in a state that hides whatever is drawn after it.
    painter->save();
    QHeaderView::paintSection(painter, rect, logicalIndex);
    painter->restore();
    // Without row marking the header keeps its plain look and no box is drawn.
    if (!m_grid->m_rowMarking)
        return;
    QStyleOptionButton opt;
    opt.initFrom(this);
    const int s = style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this);
    opt.rect = QRect(rect.center().x() - s / 2, rect.center().y() - s / 2, s, s);
    // The section index is a view row, while marks are looked up by source row, so it is mapped
    // first.
    const bool marked = m_grid->m_model->isMarked(m_grid->m_model->sourceRow(logicalIndex));
    opt.state = QStyle::State_Enabled | (marked ? QStyle::State_On : QStyle::State_Off);
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &opt, painter, this);
}

// ---- GridView -------------------------------------------------------------------

GridView::GridView(Grid *grid) : QTableView(grid), m_grid(grid)
{
    // Started here because keyboardSearch reads the elapsed time before it restarts the timer.
    m_typedTimer.start();
}

// Goes to the first shown row whose text in the incremental column begins with the given text,
// both sides folded so that case does not matter. The search starts at the top each time, not at
// the current row, and without a match the current cell stays where it is.
bool GridView::incrementalFind(const QString &text)
{
    const int col = m_grid->m_incrementalColumn;
    GridModel *m = m_grid->m_model;
    const QString folded = foldForSearch(text);
    const int n = m->shownCount();
    for (int r = 0; r < n; ++r)
        if (foldForSearch(m->cellText(m->sourceRow(r), col)).startsWith(folded)) {
            // Only the row changes: the current column is kept, and the search column is used just
            // when there is no current cell.
            const int c = currentIndex().isValid() ? currentIndex().column() : col;
            setCurrentIndex(model()->index(r, c));
            scrollTo(currentIndex());
            return true;
        }
    return false;
}

// Replaces Qt's own type-to-find. Letters typed in quick succession build up a prefix, and a pause
// of more than 1.5 seconds starts a new one.
void GridView::keyboardSearch(const QString &search)
{
    if (m_grid->m_incrementalColumn < 0 || search.isEmpty())
        return;
    if (m_typedTimer.elapsed() > 1500)
        m_typed.clear();
    m_typedTimer.restart();
    // A letter that finds nothing is dropped from the prefix: after AN, a failing X leaves AN, so
    // a following K is tried as ANK.
    if (incrementalFind(m_typed + search))
        m_typed += search;
}

void GridView::keyPressEvent(QKeyEvent *e)
{
    const QModelIndex cur = currentIndex();
    const int key = e->key();
    // Backspace shortens the typed prefix and searches again. Once the prefix is empty the current
    // row is left alone, and the key goes to the base class from then on.
    if (key == Qt::Key_Backspace && !m_typed.isEmpty() && m_grid->m_incrementalColumn >= 0) {
        m_typed.chop(1);
        m_typedTimer.restart();
        if (!m_typed.isEmpty())
            incrementalFind(m_typed);
        e->accept();
        return;
    }
    if (key == Qt::Key_Escape)
        m_typed.clear();
    // Space toggles the row's mark only from a cell that cannot be edited; in an editable cell it
    // is left for the cell itself, such as a check box.
    if (key == Qt::Key_Space && m_grid->m_rowMarking && cur.isValid()
        && !(model()->flags(cur) & Qt::ItemIsEditable) && e->modifiers() == Qt::NoModifier) {
        m_grid->setRowChecked(cur.row(), !m_grid->isRowChecked(cur.row()));
        e->accept();
        return;
    }
    // Enter opens an editable cell and steps over one that is not. While an editor is open this
    // branch is skipped, since the delegate's event filter commits the value and moves on.
    if ((key == Qt::Key_Enter || key == Qt::Key_Return) && m_grid->m_enterNext && cur.isValid()
        && state() != EditingState) {
        if (model()->flags(cur) & Qt::ItemIsEditable)
            m_grid->editCurrentCell();
        else
            m_grid->moveToNextCell(cur.row(), cur.column());
        e->accept();
        return;
    }
    if (key == Qt::Key_Enter || key == Qt::Key_Return) {
        e->ignore(); // the window's
        return;
    }
    QTableView::keyPressEvent(e);
}

void GridView::mouseDoubleClickEvent(QMouseEvent *e)
{
    // The cell is looked up before the base runs, because its handling may open an editor or
    // scroll the view.
    const QModelIndex idx = indexAt(e->position().toPoint());
    QTableView::mouseDoubleClickEvent(e);
    if (idx.isValid() && e->button() == Qt::LeftButton)
        emit m_grid->rowDoubleClicked(idx.row());
}

// Lets Qt work out the target cell, then corrects the column if that one takes no focus. Vertical
// moves search to the right, as everything but Left, Previous and Home does.
QModelIndex GridView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    QModelIndex idx = QTableView::moveCursor(action, modifiers);
    if (!idx.isValid())
        return idx;
    // Columns that take no focus are stepped over, in the direction of the move.
    const auto &cols = m_grid->columns();
    const bool left = action == MoveLeft || action == MovePrevious || action == MoveHome;
    auto focusable = [&](int c) {
        return c >= 0 && c < cols.size() && cols[c].focusable && !isColumnHidden(c)
               && cols[c].kind != GridColumn::Kind::Filler;
    };
    if (focusable(idx.column()))
        return idx;
    const int next = m_grid->nextFocusableColumn(idx.column(), left ? -1 : 1);
    if (next >= 0)
        return model()->index(idx.row(), next);
    // With no focusable column in that direction, the row of the move is still taken and the
    // current column kept, so the cursor does not land on a column that refuses focus.
    const QModelIndex cur = currentIndex();
    return cur.isValid() ? model()->index(idx.row(), cur.column()) : idx;
}

void GridView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    const int row = current.isValid() ? current.row() : -1;
    m_grid->updateNavigator();
    // currentRowChanged is for row changes only, so moving between columns of one row emits
    // nothing. Row -1 reports that no cell is current.
    if (row != m_lastRow) {
        m_lastRow = row;
        emit m_grid->currentRowChanged(row);
    }
}

void GridView::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    // The footer is a separate widget that the view does not scroll. It must repaint on sideways
    // movement to keep its cells under their columns; vertical scrolling does not affect it.
    if (dx && m_grid->m_footer)
        m_grid->m_footer->update();
}

// ---- GridDelegate ---------------------------------------------------------------

GridDelegate::GridDelegate(Grid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

void GridDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // Check columns supply a check state, for which the base would add its own box; paint draws a
    // centred one instead.
    option->features &= ~QStyleOptionViewItem::HasCheckIndicator;
}

void GridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                         const QModelIndex &index) const
{
    const auto &cols = m_grid->columns();
    const int c = index.column();
    if (c < 0 || c >= cols.size()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const GridColumn &col = cols[c];
    if (col.kind == GridColumn::Kind::Check) {
        QStyleOptionViewItem bg = option;
        // The option from the view carries no cell data yet. Filling it in gives the check cell
        // the same background and selection colours as its neighbours, and the text is then
        // cleared to leave only the box.
        initStyleOption(&bg, index);
        bg.text.clear();
        QWidget *w = m_grid->view();
        w->style()->drawControl(QStyle::CE_ItemViewItem, &bg, painter, w);
        QStyleOptionButton opt;
        const int s = w->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, w);
        opt.rect = QRect(option.rect.center().x() - s / 2, option.rect.center().y() - s / 2, s, s);
        const bool on = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        opt.state = QStyle::State_Enabled | (on ? QStyle::State_On : QStyle::State_Off);
        w->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &opt, painter, w);
        return;
    }
    if (col.kind == GridColumn::Kind::Button) {
        QWidget *w = m_grid->view();
        QStyleOptionButton opt;
        opt.rect = option.rect.adjusted(2, 2, -2, -2);
        opt.text = col.buttonText;
        opt.state = QStyle::State_Enabled | QStyle::State_Raised;
        w->style()->drawControl(QStyle::CE_PushButton, &opt, painter, w);
        return;
    }
    QStyledItemDelegate::paint(painter, option, index);
}

// Picks the editor by column: a lookup comes before a fixed list, and a line edit serves the rest.
// Returning null means no editor opens; check and button cells react in editorEvent instead.
QWidget *GridDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    const auto &cols = m_grid->columns();
    if (index.column() >= cols.size())
        return nullptr;
    const GridColumn &c = cols[index.column()];
    if (c.kind == GridColumn::Kind::Check || c.kind == GridColumn::Kind::Button
        || c.kind == GridColumn::Kind::Filler)
        return nullptr;
    QWidget *editor = nullptr;
    if (c.lookup) {
        auto *lc = new LookupCombo(parent);
        lc->setModel(c.lookup, c.lookupKey, c.lookupField);
        lc->setUpperCase(c.upperCase);
        editor = lc;
        // The view installs this delegate as event filter on the editor it gets back, the combo,
        // but keys and focus go to the text box inside. That box needs the filter too; the cast is
        // there because createEditor is const.
        lc->lineEdit()->installEventFilter(const_cast<GridDelegate *>(this));
    } else if (!c.items.isEmpty()) {
        auto *fc = new FixedListCombo(c.items, parent);
        editor = fc;
    } else {
        auto *le = new QLineEdit(parent);
        le->setFrame(false);
        le->setAlignment(c.alignment);
        if (c.maxLength > 0)
            le->setMaxLength(c.maxLength);
        if (c.upperCase)
            setTurkishUpperCase(le);
        if (c.kind == GridColumn::Kind::Date)
            le->setPlaceholderText(QStringLiteral("gg.aa.yyyy"));
        editor = le;
    }
    Q_UNUSED(option);
    return editor;
}

void GridDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    const GridColumn &c = m_grid->columns().at(index.column());
    const QVariant v = index.data(Qt::EditRole);
    if (auto *lc = dynamic_cast<LookupCombo *>(editor)) {
        lc->setKeyValue(v);
    } else if (auto *fc = dynamic_cast<FixedListCombo *>(editor)) {
        // A value that setItemText does not take leaves no entry chosen, and setModelData writes
        // that state as an empty value.
        if (!fc->setItemText(v.toString()))
            fc->setCurrentIndex(-1);
    } else if (auto *le = qobject_cast<QLineEdit *>(editor)) {
        le->setText(editText(c, v));
        // With everything selected, the first key typed replaces the old value.
        le->selectAll();
    }
}

void GridDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                const QModelIndex &index) const
{
    const GridColumn &c = m_grid->columns().at(index.column());
    if (auto *lc = dynamic_cast<LookupCombo *>(editor)) {
        // The typed text is committed first, so that the key read next belongs to what the box
        // shows.
        lc->commitText();
        model->setData(index, lc->keyValue(), Qt::EditRole);
    } else if (auto *fc = dynamic_cast<FixedListCombo *>(editor)) {
        model->setData(index, fc->currentIndex() < 0 ? QVariant() : QVariant(fc->currentText()),
                       Qt::EditRole);
    } else if (auto *le = qobject_cast<QLineEdit *>(editor)) {
        bool ok = true;
        const QVariant v = parseEditText(c, le->text(), &ok);
        // Text that does not parse is dropped and the cell keeps its old value.
        if (ok)
            model->setData(index, v, Qt::EditRole);
    }
}

bool GridDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                               const QStyleOptionViewItem &option, const QModelIndex &index)
{
    const auto &cols = m_grid->columns();
    if (!index.isValid() || index.column() >= cols.size())
        return false;
    const GridColumn &c = cols[index.column()];
    // The button must be released inside the cell, so dragging off it before letting go cancels
    // the click.
    const bool release = event->type() == QEvent::MouseButtonRelease
                         && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton
                         && option.rect.contains(static_cast<QMouseEvent *>(event)->position().toPoint());
    const bool space = event->type() == QEvent::KeyPress
                       && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space;
    if (c.kind == GridColumn::Kind::Check && c.editable) {
        if (release || space) {
            const bool on = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
            model->setData(index, !on, Qt::EditRole);
            return true;
        }
        // A double click also brings two releases, each of which toggles the box. The double-click
        // event itself is swallowed so that it does nothing more.
        return event->type() == QEvent::MouseButtonDblClick;
    }
    if (c.kind == GridColumn::Kind::Button && (release || space)) {
        // Row and name are copied because the index and the column reference may no longer hold
        // when the timer fires. With the grid as context, the call is dropped if the grid is
        // destroyed first.
        const int row = index.row();
        const QString name = c.id();
        // After the event: the handler may change the rows (a delete).
        QTimer::singleShot(0, m_grid, [grid = m_grid, row, name] {
            emit grid->buttonClicked(row, name);
        });
        return true;
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

// Handles events both from an editor itself and from the text box inside a lookup combo. For the
// inner box, keys that end the edit are handled here and other key presses go on to the box
// untouched.
bool GridDelegate::eventFilter(QObject *object, QEvent *event)
{
    auto *w = qobject_cast<QWidget *>(object);
    // A lookup editor's keys and focus arrive at its text box.
    LookupCombo *lc = w ? dynamic_cast<LookupCombo *>(w) : nullptr;
    bool inner = false;
    if (!lc && w && w->parentWidget()) {
        lc = dynamic_cast<LookupCombo *>(w->parentWidget());
        inner = lc != nullptr;
    }
    // The view knows only the widget createEditor returned, so commitData and closeEditor must
    // name the combo, never its inner text box.
    QWidget *editor = lc ? lc : w;
    const QEvent::Type type = event->type();
    if (type == QEvent::ShortcutOverride) {
        auto *ke = static_cast<QKeyEvent *>(event);
        if (isWindowCommandKey(ke))
            return true; // left unaccepted: the window's command runs
        // Claims these keys for the editor, so that Enter or Esc ends the edit instead of
        // triggering a shortcut of the window.
        if (ke->key() == Qt::Key_Escape || ke->key() == Qt::Key_Enter
            || ke->key() == Qt::Key_Return) {
            ke->accept();
            return true;
        }
        return inner ? false : QStyledItemDelegate::eventFilter(object, event);
    }
    if (type == QEvent::KeyPress && editor) {
        auto *ke = static_cast<QKeyEvent *>(event);
        if (lc && lc->isPopupVisible())
            return false; // the open list takes Enter, Esc and the arrows
        switch (ke->key()) {
        case Qt::Key_Enter:
        case Qt::Key_Return: {
            // The position is taken before the commit, since writing the value may move the
            // current cell or change the rows.
            const QModelIndex cur = m_grid->view()->currentIndex();
            emit commitData(editor);
            // NoHint keeps the view from choosing a next cell, as the grid does that itself in the
            // lines below.
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            if (m_grid->m_enterNext && cur.isValid())
                m_grid->moveToNextCell(cur.row(), cur.column());
            return true;
        }
        case Qt::Key_Escape:
            // For other editors the base class handles Esc and Tab. It would take the inner text
            // box for the editor, so these keys are dealt with here for lookups.
            if (inner) {
                emit closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
                return true;
            }
            break;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            if (inner) {
                emit commitData(editor);
                emit closeEditor(editor, ke->key() == Qt::Key_Tab
                                             ? QAbstractItemDelegate::EditNextItem
                                             : QAbstractItemDelegate::EditPreviousItem);
                return true;
            }
            break;
        default:
            break;
        }
        return inner ? false : QStyledItemDelegate::eventFilter(object, event);
    }
    if (inner) {
        if (type == QEvent::FocusOut) {
            // Opening the combo's list takes the focus away as well, and that must not end the
            // edit.
            if (static_cast<QFocusEvent *>(event)->reason() == Qt::PopupFocusReason)
                return false;
            // Passing the combo instead of the text box lets the base commit and close the right
            // widget when the focus leaves.
            return QStyledItemDelegate::eventFilter(editor, event);
        }
        return false;
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

// ---- GridFooter -----------------------------------------------------------------

GridFooter::GridFooter(Grid *grid) : QWidget(grid), m_grid(grid)
{
    setAutoFillBackground(true);
}

QSize GridFooter::sizeHint() const
{
    // The footer is at least as high as a default row and grows with the font if that needs more.
    return QSize(100, qMax(fontMetrics().height() + 8,
                           m_grid->view()->verticalHeader()->defaultSectionSize()));
}

// Distance from the footer's left edge to the view's first column: with a frame of 1 and a mark
// header of 22 it is 23. Painting adds it and columnAt subtracts it, so both must use this one
// function.
int GridFooter::offset() const
{
    const QTableView *v = m_grid->view();
    int x = v->frameWidth();
    if (v->verticalHeader()->isVisible())
        x += v->verticalHeader()->width();
    return x;
}

int GridFooter::columnAt(int x) const
{
    const QHeaderView *h = m_grid->view()->horizontalHeader();
    return h->logicalIndexAt(x - offset());
}

void GridFooter::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    const QTableView *v = m_grid->view();
    const QHeaderView *h = v->horizontalHeader();
    const int off = offset();
    const int viewportWidth = v->viewport()->width();
    // Clipping to the viewport's width keeps partly scrolled cells from running under the mark
    // header or past the last visible column.
    p.setClipRect(QRect(off, 0, viewportWidth, height()));
    const auto &cols = m_grid->columns();
    for (int logical = 0; logical < cols.size(); ++logical) {
        if (h->isSectionHidden(logical) || cols[logical].summary == Summary::None)
            continue;
        const int x = h->sectionViewportPosition(logical);
        const int w = h->sectionSize(logical);
        if (x + w < 0 || x > viewportWidth)
            continue;
        // With an offset of 23, a section at x 100 and 80 wide gets a cell from 124 with a width
        // of 78, one pixel in from each side.
        const QRect cell(off + x + 1, 2, w - 2, height() - 4);
        p.setPen(palette().mid().color());
        p.drawRect(cell.adjusted(0, 0, -1, -1));
        p.setPen(palette().text().color());
        // Totals of number columns are right-aligned whatever alignment the column has set.
        const Qt::Alignment a = cols[logical].kind == GridColumn::Kind::Number
                                    ? Qt::AlignRight | Qt::AlignVCenter
                                    : cols[logical].alignment;
        p.drawText(cell.adjusted(3, 0, -3, 0), int(a), m_grid->m_model->summaryText(logical));
    }
}

void GridFooter::contextMenuEvent(QContextMenuEvent *e)
{
    const int logical = columnAt(e->pos().x());
    // Columns without a summary get the menu too; only the space beside the columns gives none.
    if (logical >= 0)
        m_grid->showFooterMenu(logical, e->globalPos());
}

} // namespace kv
