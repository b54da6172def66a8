/*
 * Wraps a table view, its headers, a find panel, a summary footer and a navigator around one
 * GridModel that filters, sorts, marks and sums the rows of the bound model. Public row numbers
 * count the rows as shown, and calls turn them into source rows before they touch data or marks.
 * Columns are addressed by name, looked up as logical indexes, while the header alone knows their
 * visual order. A model reset runs between onAboutToRebuild, which notes the focused record, and
 * onRebuilt, which finds it again and refreshes the rest. Columns must be defined before a layout
 * is restored, because the saved entries are matched to them.
 */
#include "platform/grid/Grid.h"

#include "platform/grid/GridModel.h"
#include "platform/grid/GridParts.h"
#include "platform/DisplayFormat.h"
#include "platform/Turkce.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "platform/RowModel.h"
#include "platform/SearchText.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace kv {

namespace {

// One hook serves every grid in the process. Returning the static by reference lets
// setSaveFileHook assign to the same object that exportWithDialog reads, and it is built on first
// use.
Grid::SaveFileHook &saveFileHook()
{
    static Grid::SaveFileHook hook;
    return hook;
}

// Returns an empty string when the dialog is cancelled, which the caller takes as "no export". The
// suffix is appended to a name typed without one.
QString defaultSaveFile(QWidget *parent, const QString &suffix)
{
    // Shared by all grids and kept until the program ends, so the next export opens in the folder
    // of the last accepted one. A cancelled dialog leaves it unchanged.
    static QString lastDir;
    QFileDialog dlg(parent);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    dlg.setDefaultSuffix(suffix);
    dlg.setNameFilter(QStringLiteral("Excel (*.%1)").arg(suffix));
    if (!lastDir.isEmpty())
        dlg.setDirectory(lastDir);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return QString();
    const QString path = dlg.selectedFiles().constFirst();
    lastDir = QFileInfo(path).absolutePath();
    return path;
}

// The one ini section a layout lives in. A file without it makes restoreLayout return false and
// change nothing.
const QString kSection = QStringLiteral("GridView");

// These words are written to layout files, so changing one makes the summaries already saved under
// it unreadable. The captions in the footer menu are separate.
QString summaryName(Summary s)
{
    switch (s) {
    case Summary::Sum: return QStringLiteral("Sum");
    case Summary::Count: return QStringLiteral("Count");
    case Summary::Min: return QStringLiteral("Min");
    case Summary::Max: return QStringLiteral("Max");
    case Summary::Average: return QStringLiteral("Average");
    case Summary::None: break;
    }
    return QStringLiteral("None");
}

// Compares the text with what summaryName gives for each kind, so writing and reading share one
// set of words. A new kind has to be added to this list as well as to the switch. Empty or unknown
// text returns false and leaves *s untouched.
bool summaryFromName(const QString &name, Summary *s)
{
    static const QVector<Summary> all = {Summary::None, Summary::Sum, Summary::Count,
                                         Summary::Min, Summary::Max, Summary::Average};
    for (Summary k : all)
        if (summaryName(k).compare(name.trimmed(), Qt::CaseInsensitive) == 0) {
            *s = k;
            return true;
        }
    return false;
}

// Ini values lose their outer blanks and end at a line break; list items are
// separated by '|'. Those characters travel percent-encoded.
QString encodeItem(const QString &s)
{
    // An empty item needs a visible mark, since the lists are split with empty parts skipped.
    // Without it a filter on blank cells would vanish from the saved list.
    if (s.isEmpty())
        return QStringLiteral("%00");
    QString out;
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        // Only a blank at either end is at risk of being trimmed; those inside the text stay
        // readable, so "a b" is stored as it is.
        const bool edgeBlank = c == QLatin1Char(' ') && (i == 0 || i == s.size() - 1);
        // The percent sign is encoded too, or a text that already holds something like "%41" would
        // come back changed. For example "50%|x" becomes "50%25%7Cx", and a tab becomes "%09"
        // because the code is padded to two digits.
        if (c == QLatin1Char('%') || c == QLatin1Char('|') || c.unicode() < 0x20 || edgeBlank)
            out += QStringLiteral("%%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
        else
            out += c;
    }
    return out;
}

QString decodeItem(const QString &s)
{
    // Matches the whole item against the mark encodeItem writes for an empty text, before any
    // percent decoding is done.
    if (s == QLatin1String("%00"))
        return QString();
    return QUrl::fromPercentEncoding(s.toUtf8());
}

} // namespace

Grid::Grid(QWidget *parent) : QWidget(parent)
{
    // The model comes first because the view is bound to it further down and nearly every other
    // method goes through it.
    m_model = new GridModel(this);

    m_findPanel = new QWidget(this);
    auto *fl = new QHBoxLayout(m_findPanel);
    fl->setContentsMargins(2, 2, 2, 2);
    m_findEdit = new FindEdit(this, m_findPanel);
    m_findEdit->setPlaceholderText(QStringLiteral("BUL..."));
    fl->addWidget(m_findEdit);
    m_findPanel->hide();
    m_findTimer = new QTimer(this);
    // Each change of the text starts the single-shot timer again, so the filter runs once after a
    // pause in typing. With keys at 0, 300 and 600 ms it runs at 1100 ms.
    m_findTimer->setSingleShot(true);
    m_findTimer->setInterval(500);
    connect(m_findTimer, &QTimer::timeout, this, &Grid::applyFindNow);
    connect(m_findEdit, &QLineEdit::textChanged, this, [this] { m_findTimer->start(); });

    m_view = new GridView(this);
    m_header = new GridHeader(this);
    m_markHeader = new MarkHeader(this);
    m_view->setHorizontalHeader(m_header);
    m_view->setVerticalHeader(m_markHeader);
    m_view->setModel(m_model);
    m_view->setItemDelegate(new GridDelegate(this));
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setWordWrap(false);
    m_view->setTabKeyNavigation(false);
    m_view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_view->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    m_markHeader->setSectionResizeMode(QHeaderView::Fixed);
    m_markHeader->setDefaultSectionSize(25);
    m_markHeader->hide();
    m_header->setFixedHeight(25);

    m_footer = new GridFooter(this);
    m_footer->hide();

    m_navigator = new QWidget(this);
    auto *nl = new QHBoxLayout(m_navigator);
    nl->setContentsMargins(2, 0, 2, 0);
    nl->setSpacing(1);
    // The buttons refuse the focus, so a click on one moves the current row without taking the
    // keyboard away from the table.
    auto addNav = [&](QStyle::StandardPixmap icon, const QString &tip, auto fn) {
        auto *b = new QToolButton(m_navigator);
        b->setIcon(style()->standardIcon(icon));
        b->setToolTip(tip);
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QToolButton::clicked, this, fn);
        nl->addWidget(b);
    };
    addNav(QStyle::SP_MediaSkipBackward, QStringLiteral("İlk"), [this] { setCurrentRow(0); });
    // With no current row, currentRow() is -1. "Previous" then bounds -2 to 0 and "next" gives 0,
    // so both land on the first row. In an empty grid the results are 0 or -1, which setCurrentRow
    // ignores as out of range.
    addNav(QStyle::SP_MediaSeekBackward, QStringLiteral("Önceki"),
           [this] { setCurrentRow(qMax(0, currentRow() - 1)); });
    addNav(QStyle::SP_MediaSeekForward, QStringLiteral("Sonraki"),
           [this] { setCurrentRow(qMin(rowCount() - 1, currentRow() + 1)); });
    addNav(QStyle::SP_MediaSkipForward, QStringLiteral("Son"),
           [this] { setCurrentRow(rowCount() - 1); });
    m_navigatorLabel = new QLabel(m_navigator);
    nl->addSpacing(6);
    nl->addWidget(m_navigatorLabel);
    nl->addStretch(1);
    m_navigator->hide();

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    lay->addWidget(m_findPanel);
    lay->addWidget(m_view, 1);
    lay->addWidget(m_footer);
    lay->addWidget(m_navigator);
    // Giving the grid the focus puts it in the table, so callers need not reach for the inner
    // view.
    setFocusProxy(m_view);

    // Connected after the view was given the model. Qt calls slots in the order they were
    // connected, so on modelReset the view has dropped its old current cell before onRebuilt sets
    // the new one.
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, &Grid::onAboutToRebuild);
    connect(m_model, &QAbstractItemModel::modelReset, this, &Grid::onRebuilt);
    connect(m_model, &QAbstractItemModel::dataChanged, this, [this] { updateFooter(); });
    // The model reports a column number; listeners outside get the field name, which stays
    // meaningful when columns are moved or redefined.
    connect(m_model, &GridModel::cellEdited, this, [this](int row, int column, const QVariant &v) {
        updateFooter();
        emit cellEdited(row, m_model->columns().at(column).field, v);
    });
    // Marks are painted in the vertical header, which is not repainted by the cells changing, so
    // its viewport is updated here before listeners are told.
    connect(m_model, &GridModel::marksChanged, this, [this] {
        m_markHeader->viewport()->update();
        emit checkedChanged();
    });
    connect(m_header, &QHeaderView::sectionClicked, this, &Grid::onHeaderClicked);
    connect(m_header, &QHeaderView::sectionResized, m_footer, qOverload<>(&QWidget::update));
    connect(m_header, &QHeaderView::sectionMoved, m_footer, qOverload<>(&QWidget::update));
    connect(m_header, &QHeaderView::customContextMenuRequested, this,
            [this](const QPoint &p) { showColumnMenu(m_header->mapToGlobal(p)); });
    connect(m_markHeader, &QHeaderView::sectionClicked, this, [this](int row) {
        if (m_rowMarking)
            setRowChecked(row, !isRowChecked(row));
    });
    updateNavigator();
}

Grid::~Grid() = default;

// ---- data and columns ----------------------------------------------------------

void Grid::setModel(QAbstractItemModel *model)
{
    // Columns, widths and a restored layout stay: windows restore the layout
    // first and bind the data after.
    m_model->setSource(model);
}

QAbstractItemModel *Grid::model() const { return m_model->source(); }
RowModel *Grid::rowModel() const { return m_model->rowSource(); }

// The model must take the columns first: the header only has sections to move, size or hide once
// the model reports them.
void Grid::setColumns(const QVector<GridColumn> &columns)
{
    m_model->setColumns(columns);
    applyColumnsToView();
}

const QVector<GridColumn> &Grid::columns() const { return m_model->columns(); }

int Grid::columnIndex(const QString &name) const { return m_model->findColumn(name); }

namespace {

// The narrowest a column may be so that the figures an office has fit in it:
// amounts up to 999.999.999,99 (their footer sums too), dates and times.
// Bold, as footers and some grids draw them.
int figureWidth(const GridColumn &c, const QFont &font)
{
    // Every part of this sample has two digits (28, 12, 23, 58, 58), so a format that drops
    // leading zeros is still measured at its longer form.
    const QDateTime ornek(QDate(2000, 12, 28), QTime(23, 58, 58));
    QString sample;
    switch (c.kind) {
    case GridColumn::Kind::Number:
        // A substring test, so formats with more decimals such as "0.000" qualify as well.
        if (!c.format.contains(QLatin1String("0.00")))
            return 0; // counts and codes keep their width
        // The negative value makes room for the minus sign along with nine whole digits and the
        // decimals.
        sample = formatNumber(-999999999.99, c.format);
        break;
    case GridColumn::Kind::Date:
        sample = formatDate(ornek.date());
        break;
    case GridColumn::Kind::Time:
        sample = formatTime(ornek.time());
        break;
    case GridColumn::Kind::DateTime:
        sample = c.format.isEmpty() ? formatDateTime(ornek) : ornek.toString(c.format);
        break;
    default:
        // Zero means no minimum: neither widenToFigures nor the qMax in restoreLayout changes a
        // width because of it.
        return 0;
    }
    QFont bold = font;
    bold.setBold(true);
    return QFontMetrics(bold).horizontalAdvance(sample) + 14;
}

} // namespace

// Raises shown columns that are narrower than their figures and leaves wider ones alone, so a
// generous width from the definition or the user survives.
void Grid::widenToFigures()
{
    const auto &cols = m_model->columns();
    for (int i = 0; i < cols.size(); ++i) {
        const int w = figureWidth(cols[i], m_view->font());
        if (w > m_view->columnWidth(i))
            m_view->setColumnWidth(i, w);
    }
}

// The minimum widths are measured in the view's font, so they have to be worked out again when
// that font changes.
void Grid::changeEvent(QEvent *e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::FontChange)
        widenToFigures();
}

void Grid::applyColumnsToView()
{
    const auto &cols = m_model->columns();
    // A fresh definition starts from its own order.
    for (int logical = 0; logical < cols.size(); ++logical) {
        // Working from left to right, each move puts one column in its final place and leaves
        // those before it alone. From the visual order C A B, moving A to 0 gives A C B, and
        // moving B to 1 gives A B C.
        const int visual = m_header->visualIndex(logical);
        if (visual != logical)
            m_header->moveSection(visual, logical);
    }
    bool anyEditable = false;
    bool anySummary = false;
    for (int i = 0; i < cols.size(); ++i) {
        const GridColumn &c = cols[i];
        m_view->setColumnWidth(i, c.width);
        m_view->setColumnHidden(i, !c.visible);
        // The filler column cannot be dragged to another width; the rest can.
        m_header->setSectionResizeMode(
            i, c.kind == GridColumn::Kind::Filler ? QHeaderView::Fixed : QHeaderView::Interactive);
        // Check and button columns do not count as editable here, so a grid in which they are the
        // only editable ones keeps the view's editors off.
        anyEditable = anyEditable || (c.editable && c.kind != GridColumn::Kind::Check
                                      && c.kind != GridColumn::Kind::Button);
        anySummary = anySummary || c.summary != Summary::None;
    }
    // Has to follow the loop, which has just set the widths from the definition and would
    // otherwise overwrite the minimums.
    widenToFigures();
    // No editing by a click on a selected cell: the view waits a double-click
    // interval before it opens that editor and drops the keys typed meanwhile
    // (a quick "1.750" after the click was stored as 0,75). A typed key, a
    // double click or Enter opens the editor at once.
    m_view->setEditTriggers(anyEditable ? QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed
                                        : QAbstractItemView::NoEditTriggers);
    if (!m_footerVisibleSet)
        m_footer->setVisible(anySummary);
    m_footer->update();
}

// Visibility is held twice, as a flag in the model's column and as a hidden section in the view,
// and both are set together here. isColumnVisible and saveLayout read the view's side.
void Grid::setColumnVisible(const QString &name, bool visible)
{
    const int c = columnIndex(name);
    if (c < 0)
        return;
    m_model->setColumnVisible(c, visible);
    m_view->setColumnHidden(c, !visible);
    m_footer->update();
}

bool Grid::isColumnVisible(const QString &name) const
{
    const int c = columnIndex(name);
    return c >= 0 && !m_view->isColumnHidden(c);
}

void Grid::setColumnWidth(const QString &name, int width)
{
    const int c = columnIndex(name);
    if (c >= 0)
        m_view->setColumnWidth(c, width);
}

// Gives 0 for an unknown name and also for a hidden column, because Qt reports hidden sections as
// having no width.
int Grid::columnWidth(const QString &name) const
{
    const int c = columnIndex(name);
    return c < 0 ? 0 : m_view->columnWidth(c);
}

void Grid::moveColumn(const QString &name, int position)
{
    const int c = columnIndex(name);
    if (c < 0)
        return;
    // The position is a visual place, bounded to the existing columns. The name check before it
    // also covers a grid without columns, where the upper bound would be -1.
    position = qBound(0, position, int(columns().size()) - 1);
    m_header->moveSection(m_header->visualIndex(c), position);
}

// Walks the visual places, so the ids come out in the order seen on screen and not in the order of
// the definition.
QStringList Grid::shownColumns() const
{
    QStringList out;
    const auto &cols = columns();
    for (int v = 0; v < cols.size(); ++v) {
        const int logical = m_header->logicalIndex(v);
        if (logical >= 0 && !m_view->isColumnHidden(logical))
            out << cols[logical].id();
    }
    return out;
}

// The key field identifies a record beyond its row number: marks are tied to it, checkedKeys
// returns it, and onRebuilt uses it to find the focused record again.
void Grid::setKeyField(const QString &field)
{
    m_keyField = field;
    m_model->setMarkField(field);
}

QString Grid::keyField() const { return m_keyField; }

// ---- rows -------------------------------------------------------------------------

int Grid::rowCount() const { return m_model->shownCount(); }
// Converts between the two row numberings. With a filter or sort on, shown row 0 may be source row
// 7. The callers here treat a negative result from viewRow as a row that is not shown.
int Grid::sourceRow(int row) const { return m_model->sourceRow(row); }
int Grid::rowOfSource(int sourceRow) const { return m_model->viewRow(sourceRow); }

QVariant Grid::value(int row, const QString &field) const
{
    return m_model->fieldValue(m_model->sourceRow(row), field);
}

QString Grid::displayText(int row, const QString &column) const
{
    return m_model->cellText(m_model->sourceRow(row), columnIndex(column));
}

int Grid::currentRow() const
{
    const QModelIndex i = m_view->currentIndex();
    return i.isValid() ? i.row() : -1;
}

// Keeps the current column while changing the row, or takes the first focusable one when nothing
// is current. Rows outside the shown range are ignored.
void Grid::setCurrentRow(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    int col = m_view->currentIndex().isValid() ? m_view->currentIndex().column()
                                               : nextFocusableColumn(-1, 1);
    // Without any focusable column the first one is used, so the row can still become current.
    if (col < 0)
        col = 0;
    m_view->setCurrentIndex(m_model->index(row, col));
    m_view->scrollTo(m_model->index(row, col));
}

QVariant Grid::currentValue(const QString &field) const
{
    const int r = currentRow();
    return r < 0 ? QVariant() : value(r, field);
}

// Moves to a record by the value of any field. A RowModel is asked directly first; other sources,
// and lookups whose hit is not shown, go through a scan. On failure it returns false and the
// current row stays.
bool Grid::setCurrentByKey(const QString &field, const QVariant &value)
{
    if (RowModel *rm = rowModel()) {
        const int src = rm->rowById(value, field);
        const int row = m_model->viewRow(src);
        if (row >= 0) {
            setCurrentRow(row);
            return true;
        }
        // rowById finds the first row; a later equal one may be the one shown.
    }
    const QString key = RowModel::keyText(value);
    const int col = m_model->sourceField(field);
    if (col < 0)
        return false;
    const int n = rowCount();
    // Scans in shown order, so of several equal keys the topmost one on screen wins.
    for (int r = 0; r < n; ++r)
        if (RowModel::keyText(m_model->rawValue(m_model->sourceRow(r), col)) == key) {
            setCurrentRow(r);
            return true;
        }
    return false;
}

QString Grid::currentColumn() const
{
    const QModelIndex i = m_view->currentIndex();
    return i.isValid() ? columns().at(i.column()).id() : QString();
}

void Grid::setCurrentCell(int row, const QString &column)
{
    const int c = columnIndex(column);
    if (row < 0 || row >= rowCount() || c < 0)
        return;
    m_view->setCurrentIndex(m_model->index(row, c));
    m_view->scrollTo(m_model->index(row, c));
}

void Grid::editCurrentCell()
{
    const QModelIndex i = m_view->currentIndex();
    // The flags are asked first so that a call on a read-only cell does nothing.
    if (i.isValid() && (m_model->flags(i) & Qt::ItemIsEditable))
        m_view->edit(i);
}

// Takes and returns logical indexes but steps through the visual order, skipping hidden,
// unfocusable and filler columns. With the visual order 2, 0, 1, stepping forward from column 2
// gives column 0. The result is -1 when the edge is reached.
int Grid::nextFocusableColumn(int column, int step) const
{
    const auto &cols = columns();
    // A negative column starts just outside the row: before the first place when stepping forward,
    // past the last when stepping back. The first step of the loop then lands on the edge column
    // itself.
    int visual = column < 0 ? (step > 0 ? -1 : int(cols.size())) : m_header->visualIndex(column);
    for (visual += step; visual >= 0 && visual < cols.size(); visual += step) {
        const int logical = m_header->logicalIndex(visual);
        const GridColumn &c = cols[logical];
        if (!m_view->isColumnHidden(logical) && c.focusable && c.kind != GridColumn::Kind::Filler)
            return logical;
    }
    return -1;
}

// Goes to the next focusable cell of the row and opens its editor if it is editable. After the
// last one it continues on the next row only with wrapping on; at the end of the last row it stays
// where it is.
void Grid::moveToNextCell(int fromRow, int fromColumn)
{
    int row = fromRow;
    int col = nextFocusableColumn(fromColumn, 1);
    if (col < 0) {
        if (!m_enterWrap || row + 1 >= rowCount())
            return;
        ++row;
        col = nextFocusableColumn(-1, 1);
        if (col < 0)
            return;
    }
    const QModelIndex i = m_model->index(row, col);
    m_view->setCurrentIndex(i);
    m_view->scrollTo(i);
    if (m_model->flags(i) & Qt::ItemIsEditable)
        m_view->edit(i);
}

// Runs before the reset, while the view still has its current cell and the old row mapping still
// holds. The source row, the column and the key value are noted for onRebuilt.
void Grid::onAboutToRebuild()
{
    const int row = currentRow();
    m_keepSourceRow = row < 0 ? -1 : m_model->sourceRow(row);
    m_keepColumn = m_view->currentIndex().isValid() ? m_view->currentIndex().column() : -1;
    m_keepKey = m_keepSourceRow < 0 ? QVariant() : m_model->fieldValue(m_keepSourceRow, m_keyField);
}

void Grid::onRebuilt()
{
    // The focused record stays focused where it is still shown.
    int row = -1;
    if (m_keepKey.isValid() && m_model->sourceField(m_keyField) >= 0) {
        const QString key = RowModel::keyText(m_keepKey);
        const int keyCol = m_model->sourceField(m_keyField);
        // The old source row is tried first and accepted only if it still holds the same key.
        // Among rows with duplicate keys this keeps the very row that was focused.
        if (m_keepSourceRow >= 0
            && RowModel::keyText(m_model->rawValue(m_keepSourceRow, keyCol)) == key)
            row = m_model->viewRow(m_keepSourceRow);
        // The record moved or is no longer shown. If key 17 was in source row 4 and a row was
        // inserted above, row 4 holds another key now and the lookup finds 17 in row 5. A record
        // that is filtered out stays negative here.
        if (row < 0) {
            if (RowModel *rm = rowModel())
                row = m_model->viewRow(rm->rowById(m_keepKey, m_keyField));
            else
                for (int r = 0; r < rowCount() && row < 0; ++r)
                    if (RowModel::keyText(m_model->rawValue(m_model->sourceRow(r), keyCol)) == key)
                        row = r;
        }
    } else if (m_keepSourceRow >= 0 && m_model->sourceField(m_keyField) < 0) {
        // Without a key field in the source, the position is all there is to go by, so the same
        // source row number is taken again if it is shown.
        row = m_model->viewRow(m_keepSourceRow);
    }
    // When the record is gone the first row becomes current; a grid with no rows is left without a
    // current cell.
    if (row < 0 && rowCount() > 0)
        row = 0;
    if (row >= 0) {
        // The old column is kept only if it still exists. With column 6 noted and five columns
        // left, the first focusable one is taken.
        int col = m_keepColumn >= 0 && m_keepColumn < columns().size() ? m_keepColumn
                                                                        : nextFocusableColumn(-1, 1);
        if (col < 0)
            col = 0;
        m_view->setCurrentIndex(m_model->index(row, col));
    }
    m_header->viewport()->update();
    updateFooter();
    updateNavigator();
    // Emitted last, so listeners already see the new current row, footer and navigator text.
    emit rowsShownChanged();
}

// ---- find panel ---------------------------------------------------------------------

void Grid::setFindPanelVisible(bool on)
{
    m_findPanel->setVisible(on);
    // Rows hidden by a text nobody can see would simply look lost.
    if (!on && !m_findEdit->text().isEmpty()) {
        // Signals are blocked because clearing the text would start the delay timer; the filter is
        // lifted at once by the call below.
        const QSignalBlocker block(m_findEdit);
        m_findEdit->clear();
        applyFindNow();
    }
}
// Asks isHidden rather than isVisible, because the latter is also false while the window around
// the grid has not been shown yet.
bool Grid::isFindPanelVisible() const { return !m_findPanel->isHidden(); }

void Grid::toggleFindPanel()
{
    if (isFindPanelVisible()) {
        setFindPanelVisible(false);
        m_view->setFocus();
        return;
    }
    setFindPanelVisible(true);
    m_findEdit->setFocus();
    m_findEdit->selectAll();
}

// Applies the text at once, without the typing delay. It is folded for search before it goes into
// the edit, so findText() may differ from what was passed in.
void Grid::setFindText(const QString &text)
{
    const QSignalBlocker block(m_findEdit);
    m_findEdit->setText(foldForSearch(text));
    applyFindNow();
}

QString Grid::findText() const { return m_findEdit->text(); }
void Grid::setFindDelay(int ms) { m_findTimer->setInterval(qMax(0, ms)); }
void Grid::setFindInfoText(const QString &text) { m_findEdit->setPlaceholderText(text); }
QLineEdit *Grid::findEdit() const { return m_findEdit; }

void Grid::applyFindNow()
{
    // Stops a pending delay, so an immediate call is not followed by a second run for the same
    // text.
    m_findTimer->stop();
    m_model->setFindText(m_findEdit->text());
}

// ---- sorting and filters ------------------------------------------------------------

void Grid::setSortingEnabled(bool on)
{
    m_sorting = on;
    if (!on)
        clearSort();
}

bool Grid::isSortingEnabled() const { return m_sorting; }

// Sorting asked for by code does not look at setSortingEnabled or the column's sortable flag;
// those govern clicks on the header and restored layouts.
void Grid::sortBy(const QString &column, Qt::SortOrder order)
{
    const int c = columnIndex(column);
    if (c >= 0)
        m_model->setSort(c, order);
}

// Column -1 stands for no sorting, as sortColumn() and saveLayout also read it.
void Grid::clearSort() { m_model->setSort(-1, Qt::AscendingOrder); }

QString Grid::sortColumn() const
{
    const int c = m_model->sortColumn();
    return c < 0 ? QString() : columns().at(c).id();
}

Qt::SortOrder Grid::sortOrder() const { return m_model->sortOrder(); }

// A first click sorts ascending and further clicks on the same column turn the order round. A
// click with Ctrl removes the sorting, whichever sortable column it falls on.
void Grid::onHeaderClicked(int section)
{
    if (!m_sorting || section < 0 || section >= columns().size())
        return;
    const GridColumn &c = columns().at(section);
    if (!c.sortable || c.kind == GridColumn::Kind::Filler || c.kind == GridColumn::Kind::Button)
        return;
    if (QApplication::keyboardModifiers() & Qt::ControlModifier) {
        clearSort();
        return;
    }
    if (m_model->sortColumn() == section)
        m_model->setSort(section, m_model->sortOrder() == Qt::AscendingOrder ? Qt::DescendingOrder
                                                                             : Qt::AscendingOrder);
    else
        m_model->setSort(section, Qt::AscendingOrder);
}

void Grid::setFilterButtonsVisible(bool on)
{
    m_filterButtons = on;
    m_header->viewport()->update();
}

void Grid::setColumnFilter(const QString &column, const QStringList &texts)
{
    m_model->setColumnFilter(columnIndex(column), texts);
}

QStringList Grid::columnFilter(const QString &column) const
{
    return m_model->columnFilter(columnIndex(column));
}

void Grid::clearColumnFilters() { m_model->clearColumnFilters(); }

void Grid::clearFilterAndSort()
{
    m_model->clearColumnFilters();
    clearSort();
}

// Shows a check list of the column's distinct texts and turns the ticked ones into its filter. An
// empty filter means that everything is shown, so the list then opens fully ticked. Nothing is
// applied until the accept button is pressed.
void Grid::onFilterButton(int section)
{
    if (section < 0 || section >= columns().size())
        return;
    const QStringList texts = m_model->distinctTexts(section);
    const QStringList current = m_model->columnFilter(section);
    const QSet<QString> chosen(current.begin(), current.end());
    const QString blank = QStringLiteral("(Boş)");

    auto *popup = new QFrame(this, Qt::Popup);
    // The popup deletes itself on closing, however it is closed, so no pointer to it may be kept.
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->setFrameShape(QFrame::Box);
    auto *lay = new QVBoxLayout(popup);
    lay->setContentsMargins(4, 4, 4, 4);
    auto *list = new QListWidget(popup);
    // The "all" entry takes position 0, which is why the loops over the real texts start at 1.
    auto *all = new QListWidgetItem(QStringLiteral("(Tümü)"), list);
    all->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    all->setCheckState(chosen.isEmpty() ? Qt::Checked : Qt::Unchecked);
    for (const QString &t : texts) {
        auto *item = new QListWidgetItem(t.isEmpty() ? blank : t, list);
        // The true text is kept beside the label, since a blank one is shown as "(Boş)" and
        // filtering by that label would miss the empty cells.
        item->setData(Qt::UserRole, t);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(chosen.isEmpty() || chosen.contains(t) ? Qt::Checked : Qt::Unchecked);
    }
    // Connected after the list is filled, so setting the initial ticks does not run it. Ticking
    // "all" copies its state to every entry; ticking an entry works out "all" again, so removing
    // one of five ticks clears it and putting it back restores it.
    connect(list, &QListWidget::itemChanged, popup, [list, all](QListWidgetItem *item) {
        // The ticks set below would each emit itemChanged and enter this handler again.
        const QSignalBlocker block(list);
        if (item == all) {
            for (int i = 1; i < list->count(); ++i)
                list->item(i)->setCheckState(all->checkState());
        } else {
            bool every = true;
            for (int i = 1; i < list->count() && every; ++i)
                every = list->item(i)->checkState() == Qt::Checked;
            all->setCheckState(every ? Qt::Checked : Qt::Unchecked);
        }
    });
    lay->addWidget(list);
    auto *buttons = new QDialogButtonBox(popup);
    buttons->addButton(QStringLiteral("Tamam"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("İptal"), QDialogButtonBox::RejectRole);
    lay->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, popup, &QWidget::close);
    connect(buttons, &QDialogButtonBox::accepted, popup, [this, popup, list, all, section] {
        QStringList keep;
        // With "all" ticked the list stays empty, which removes the filter instead of listing
        // every text, so texts that appear later are shown too.
        if (all->checkState() != Qt::Checked) {
            for (int i = 1; i < list->count(); ++i)
                if (list->item(i)->checkState() == Qt::Checked)
                    keep << list->item(i)->data(Qt::UserRole).toString();
            // An empty list would lift the filter, the opposite of what unticking everything asks
            // for.
            if (keep.isEmpty())
                keep << QStringLiteral("\x01"); // nothing chosen: nothing shown
        }
        // Closing only schedules the deletion, so the rest of the handler may still run; the
        // chosen texts were copied out beforehand.
        popup->close();
        m_model->setColumnFilter(section, keep);
    });
    // Places the popup under the left edge of its header section, at least 180 pixels wide even
    // for a narrow column.
    const int x = m_header->sectionViewportPosition(section);
    popup->resize(qMax(180, m_header->sectionSize(section)), 260);
    popup->move(m_header->mapToGlobal(QPoint(x, m_header->height())));
    popup->show();
}

// ---- footer and navigator -----------------------------------------------------------

void Grid::setFooterVisible(bool on)
{
    // From here on the caller's choice holds: setColumns, setSummary and restoreLayout no longer
    // show or hide the footer according to the summaries.
    m_footerVisibleSet = true;
    m_footer->setVisible(on);
}

bool Grid::isFooterVisible() const { return !m_footer->isHidden(); }

// Adding a summary brings up the footer unless its visibility was set explicitly. Removing one
// does not hide it again.
void Grid::setSummary(const QString &column, Summary summary, const QString &format)
{
    const int c = columnIndex(column);
    if (c < 0)
        return;
    m_model->setSummary(c, summary, format);
    if (!m_footerVisibleSet && summary != Summary::None)
        m_footer->setVisible(true);
    m_footer->update();
}

Summary Grid::summary(const QString &column) const
{
    const int c = columnIndex(column);
    return c < 0 ? Summary::None : columns().at(c).summary;
}

QVariant Grid::summaryValue(const QString &column) const
{
    return m_model->summaryValue(columnIndex(column));
}

QString Grid::summaryText(const QString &column) const
{
    return m_model->summaryText(columnIndex(column));
}

void Grid::updateFooter()
{
    if (m_footer->isVisible())
        m_footer->update();
}

// Sum, minimum, maximum and average are offered for number columns, count and none for any column.
// The column must be a valid index, since it is used unchecked.
void Grid::showFooterMenu(int column, const QPoint &globalPos)
{
    const GridColumn &c = columns().at(column);
    QMenu menu(this);
    QVector<QPair<QString, Summary>> kinds;
    if (c.kind == GridColumn::Kind::Number)
        kinds = {{QStringLiteral("Toplam"), Summary::Sum},
                 {QStringLiteral("En Küçük"), Summary::Min},
                 {QStringLiteral("En Büyük"), Summary::Max},
                 {QStringLiteral("Ortalama"), Summary::Average}};
    kinds.append({QStringLiteral("Sayı"), Summary::Count});
    kinds.append({QStringLiteral("Yok"), Summary::None});
    for (const auto &k : kinds) {
        QAction *a = menu.addAction(k.first);
        a->setCheckable(true);
        a->setChecked(c.summary == k.second);
        const Summary s = k.second;
        connect(a, &QAction::triggered, this, [this, column, s] {
            m_model->setSummary(column, s, QString());
            m_footer->update();
        });
    }
    // Blocks until the menu is closed, so the menu can live on the stack and its actions are still
    // there when one is triggered.
    menu.exec(globalPos);
}

void Grid::setNavigatorVisible(bool on) { m_navigator->setVisible(on); }

QString Grid::navigatorText() const
{
    const int n = rowCount();
    const int r = currentRow();
    // Counts from 1: the third of twenty rows reads "3 / 20". With rows but no current one it
    // reads "0 / 20", and an empty grid gives "0 / 0".
    return QStringLiteral("%1 / %2").arg(n == 0 ? 0 : r + 1).arg(n);
}

void Grid::updateNavigator()
{
    if (m_navigatorLabel)
        m_navigatorLabel->setText(navigatorText());
}

// ---- row marks ----------------------------------------------------------------------

void Grid::setRowMarking(bool on)
{
    // Turns on the mark column and clicks in it. Marks set from code work without it, and
    // switching it off does not clear them.
    m_rowMarking = on;
    m_markHeader->setVisible(on);
    m_footer->update();
}

bool Grid::isRowMarking() const { return m_rowMarking; }

bool Grid::isRowChecked(int row) const
{
    return m_model->isMarked(m_model->sourceRow(row));
}

void Grid::setRowChecked(int row, bool on)
{
    m_model->setMarked(m_model->sourceRow(row), on);
}

void Grid::setKeyChecked(const QVariant &key, bool on)
{
    m_model->setKeyMarked(key, on);
}

// Sets or clears the mark of each shown row by the answer of the test. Rows hidden by a filter
// keep the marks they had.
void Grid::checkShownRows(const std::function<bool(int row)> &test)
{
    {
        // Signals of the model are held back so that a thousand rows do not send a thousand
        // notices. The inner block must end before announceMarks, or that single notice would be
        // swallowed too.
        const QSignalBlocker block(m_model);
        const int n = rowCount();
        for (int r = 0; r < n; ++r)
            m_model->setMarked(m_model->sourceRow(r), test(r));
    }
    m_model->announceMarks();
}

void Grid::uncheckAll() { m_model->clearMarks(); }

// Covers the whole source in source order, rows hidden by a filter included. Without a key field
// in the source, the row numbers stand in for the keys.
QVariantList Grid::checkedKeys() const
{
    QVariantList out;
    const int col = m_model->sourceField(m_keyField);
    const int n = m_model->sourceCount();
    for (int r = 0; r < n; ++r)
        if (m_model->isMarked(r))
            out << (col >= 0 ? m_model->rawValue(r, col) : QVariant(r));
    return out;
}

// The same keys limited to the shown rows, in shown order. With source rows 2 and 5 marked and 2
// filtered out, checkedKeys gives both and this gives only row 5's.
QVariantList Grid::checkedKeysShown() const
{
    QVariantList out;
    const int col = m_model->sourceField(m_keyField);
    const int n = rowCount();
    for (int row = 0; row < n; ++row) {
        const int r = m_model->sourceRow(row);
        if (m_model->isMarked(r))
            out << (col >= 0 ? m_model->rawValue(r, col) : QVariant(r));
    }
    return out;
}

int Grid::checkedCount() const { return m_model->markCount(); }

// ---- behaviour and look -------------------------------------------------------------

void Grid::setRowHeight(int px)
{
    m_markHeader->setDefaultSectionSize(px);
    // A height below the header's minimum lowers that minimum as well: 16 against a minimum of 20
    // makes it 16, while 30 leaves it at 20.
    m_markHeader->setMinimumSectionSize(qMin(px, m_markHeader->minimumSectionSize()));
    m_footer->updateGeometry();
}

void Grid::setHeaderHeight(int px) { m_header->setFixedHeight(px); }

void Grid::setEnterMovesToNextCell(bool on, bool wrapRows)
{
    m_enterNext = on;
    m_enterWrap = wrapRows;
}

void Grid::setIncrementalSearchColumn(const QString &column)
{
    // The name is turned into an index at once, so the columns have to be defined before this
    // call. An empty name stores -1.
    m_incrementalColumn = column.isEmpty() ? -1 : columnIndex(column);
}

void Grid::setColumnCustomization(bool on) { m_customization = on; }

void Grid::setColumnMoving(bool on) { m_moving = on; }

bool Grid::isColumnMoving() const { return m_moving; }

QTableView *Grid::view() const { return m_view; }

// Lists the columns in their visual order for showing and hiding. Fillers and columns without a
// caption are left out, since there would be nothing to label them with.
void Grid::showColumnMenu(const QPoint &globalPos)
{
    if (!m_customization)
        return;
    QMenu menu(this);
    const auto &cols = columns();
    for (int visual = 0; visual < cols.size(); ++visual) {
        const int i = m_header->logicalIndex(visual);
        const GridColumn &c = cols[i];
        if (c.kind == GridColumn::Kind::Filler || c.caption.isEmpty())
            continue;
        QAction *a = menu.addAction(c.caption);
        a->setCheckable(true);
        a->setChecked(!m_view->isColumnHidden(i));
        // The handler gets the id by value and looks the column up when it runs. It is connected
        // after setChecked, so building the menu changes nothing.
        const QString id = c.id();
        connect(a, &QAction::toggled, this, [this, id](bool on) { setColumnVisible(id, on); });
    }
    menu.exec(globalPos);
}

// ---- layout files -------------------------------------------------------------------

bool Grid::saveLayout(const QString &iniPath) const
{
    QDir().mkpath(QFileInfo(iniPath).absolutePath());
    IniFile ini(iniPath);
    // The section is written from scratch. A filter is stored only when there is one, so without
    // this a lifted filter, or the keys of a removed column, would return at the next restore.
    ini.eraseSection(kSection);
    const auto &cols = columns();
    QStringList order;
    // The order is taken from the visual places, while the settings below are written per logical
    // column under its id.
    for (int v = 0; v < cols.size(); ++v)
        order << encodeItem(cols[m_header->logicalIndex(v)].id());
    ini.writeInt(kSection, QStringLiteral("Version"), 1);
    ini.writeString(kSection, QStringLiteral("Columns"), order.join(QLatin1Char('|')));
    for (int i = 0; i < cols.size(); ++i) {
        const QString id = cols[i].id();
        // A hidden column reports width 0, so the width from its definition is written instead and
        // it has a usable size when shown again.
        ini.writeInt(kSection, id + QStringLiteral(".Width"), m_view->columnWidth(i) > 0
                                                                  ? m_view->columnWidth(i)
                                                                  : cols[i].width);
        ini.writeBool(kSection, id + QStringLiteral(".Visible"), !m_view->isColumnHidden(i));
        ini.writeString(kSection, id + QStringLiteral(".Summary"), summaryName(cols[i].summary));
        const QStringList filter = m_model->columnFilter(i);
        if (!filter.isEmpty()) {
            QStringList enc;
            for (const QString &t : filter)
                enc << encodeItem(t);
            ini.writeString(kSection, id + QStringLiteral(".Filter"), enc.join(QLatin1Char('|')));
        }
    }
    const int sc = m_model->sortColumn();
    // An empty name records that nothing was sorted; restoreLayout finds no such column and clears
    // the sorting.
    ini.writeString(kSection, QStringLiteral("SortColumn"), sc < 0 ? QString() : cols[sc].id());
    ini.writeString(kSection, QStringLiteral("SortOrder"),
                    m_model->sortOrder() == Qt::AscendingOrder ? QStringLiteral("Ascending")
                                                               : QStringLiteral("Descending"));
    ini.writeString(kSection, QStringLiteral("FindText"),
                    findText().isEmpty() ? QString() : encodeItem(findText()));
    return ini.save();
}

// Applies a saved layout to the columns already defined. Returns false with nothing changed when
// the file has no layout section. Missing widths, visibility and summaries leave the present ones,
// whereas filters, sorting and find text are replaced even when none were saved.
bool Grid::restoreLayout(const QString &iniPath)
{
    IniFile ini(iniPath);
    if (!ini.hasSection(kSection))
        return false;
    const auto &cols = columns();
    const int n = cols.size();

    // Order: the columns the file names, in its order; the others keep their
    // place from the definition.
    QVector<int> named;
    for (const QString &item : ini.readString(kSection, QStringLiteral("Columns"))
                                   .split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        // Columns that no longer exist are skipped and a repeated name counts once, so each index
        // enters the order a single time.
        const int c = columnIndex(decodeItem(item));
        if (c >= 0 && !named.contains(c))
            named << c;
    }
    if (!named.isEmpty()) {
        QVector<int> order = named;
        // Puts each unnamed column at its own index in the list so far. With A B C D defined and
        // D, A named, B goes in at 1 and C at 2, which gives D B C A.
        for (int c = 0; c < n; ++c)
            if (!order.contains(c))
                order.insert(qMin(c, int(order.size())), c);
        for (int visual = 0; visual < order.size(); ++visual)
            m_header->moveSection(m_header->visualIndex(order[visual]), visual);
    }
    // Groups the column, sort and find changes up to endChanges. The two calls must stay paired,
    // so no return may be added between them.
    m_model->beginChanges();
    for (int i = 0; i < n; ++i) {
        const QString id = cols[i].id();
        const QString widthKey = id + QStringLiteral(".Width");
        if (ini.hasKey(kSection, widthKey)) {
            // A stored width is raised to the figure minimum, since it may have been saved with a
            // smaller font. Zero or negative values are ignored.
            const int w = ini.readInt(kSection, widthKey, cols[i].width);
            if (w > 0 && cols[i].kind != GridColumn::Kind::Filler)
                m_view->setColumnWidth(i, qMax(w, figureWidth(cols[i], m_view->font())));
        }
        const QString visibleKey = id + QStringLiteral(".Visible");
        if (ini.hasKey(kSection, visibleKey)) {
            const bool on = ini.readBool(kSection, visibleKey, cols[i].visible);
            m_model->setColumnVisible(i, on);
            m_view->setColumnHidden(i, !on);
        }
        Summary s;
        // The value of s is read only when a known name was found; otherwise the summary from the
        // definition stays.
        if (summaryFromName(ini.readString(kSection, id + QStringLiteral(".Summary")), &s))
            m_model->setSummary(i, s, QString());
        QStringList texts;
        for (const QString &item : ini.readString(kSection, id + QStringLiteral(".Filter"))
                                       .split(QLatin1Char('|'), Qt::SkipEmptyParts))
            texts << decodeItem(item);
        // Called with an empty list too, which clears a filter the column had before the restore.
        m_model->setColumnFilter(i, texts);
    }
    const int sc = columnIndex(ini.readString(kSection, QStringLiteral("SortColumn")));
    const Qt::SortOrder so = ini.readString(kSection, QStringLiteral("SortOrder"))
                                     .compare(QLatin1String("Descending"), Qt::CaseInsensitive) == 0
                                 ? Qt::DescendingOrder
                                 : Qt::AscendingOrder;
    // A saved sort is used only if the column still exists, may be sorted, and sorting is on. The
    // index is tested first because it is used to reach into the columns.
    const bool sortable = sc >= 0 && cols[sc].sortable && m_sorting;
    m_model->setSort(sortable ? sc : -1, so);
    {
        // Keeps the restored text from starting the delay timer; the filter is set directly below,
        // inside the grouped changes.
        const QSignalBlocker block(m_findEdit);
        m_findEdit->setText(decodeItem(
            ini.readString(kSection, QStringLiteral("FindText"), QStringLiteral("%00"))));
    }
    // Typing just before the restore may have left the timer running, and it would apply the
    // filter a second time.
    m_findTimer->stop();
    m_model->setFindText(m_findEdit->text());
    if (!m_findEdit->text().isEmpty())
        m_findPanel->setVisible(true); // a restored find text is never hidden
    m_model->endChanges();
    // The restored summaries may differ from those in the definition, so whether the footer is
    // needed is worked out again.
    bool anySummary = false;
    for (const GridColumn &c : columns())
        anySummary = anySummary || c.summary != Summary::None;
    if (!m_footerVisibleSet)
        m_footer->setVisible(anySummary);
    m_footer->update();
    return true;
}

// ---- export -------------------------------------------------------------------------

void Grid::setSaveFileHook(SaveFileHook hook) { saveFileHook() = std::move(hook); }

bool Grid::exportWithDialog(QWidget *parent)
{
    // An empty hook falls back to the built-in dialog. Whatever the hook returns is taken as the
    // target path, so it can supply a file name without showing a window.
    const SaveFileHook &hook = saveFileHook();
    const QString path = hook ? hook(parent ? parent : this, QStringLiteral("xlsx"))
                              : defaultSaveFile(parent ? parent : this, QStringLiteral("xlsx"));
    // Both a cancelled choice and a failed export return false, but only the failure shows a
    // message.
    if (path.isEmpty())
        return false;
    QString error;
    if (!exportXlsx(path, &error)) {
        msg::error(QStringLiteral("Hata!Dosya oluşturulamadı."), QString(), parent ? parent : this);
        return false;
    }
    return true;
}

} // namespace kv
