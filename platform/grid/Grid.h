#pragma once
// The grid of every list window and form: a table view over any item model
// (usually a kv::RowModel) with column definitions, a find panel, header
// sorting and filters, footer summaries, row marks, a record navigator,
// layout files and XLSX export. Rows are drawn by the view, never a widget per
// cell. The grid takes no function keys and no Ctrl shortcuts of its own:
// those belong to the window, which calls toggleFindPanel(), exportWithDialog()
// and the rest from its commands.

#include "platform/grid/GridColumn.h"

#include <QVariant>
#include <QVector>
#include <QWidget>

#include <functional>

class QAbstractItemModel;
class QLabel;
class QLineEdit;
class QTableView;
class QTimer;
class QToolButton;

namespace kv {

class GridModel;
class GridView;
class GridFooter;
class GridHeader;
class MarkHeader;
class FindEdit;
class RowModel;

class Grid : public QWidget
{
    Q_OBJECT
public:
    explicit Grid(QWidget *parent = nullptr);
    ~Grid() override;

    // ---- data and columns
    /// The rows to show (not owned). Fields are matched to columns by name.
    void setModel(QAbstractItemModel *model);
    QAbstractItemModel *model() const;
    /// The model when it is a RowModel, else null.
    RowModel *rowModel() const;
    /// Defines the columns in their default order, widths and visibility.
    void setColumns(const QVector<GridColumn> &columns);
    const QVector<GridColumn> &columns() const;
    /// Column position by name (or field); -1 when none.
    int columnIndex(const QString &name) const;
    void setColumnVisible(const QString &name, bool visible);
    bool isColumnVisible(const QString &name) const;
    void setColumnWidth(const QString &name, int width);
    int columnWidth(const QString &name) const;
    /// Moves a column to a display position (0 = leftmost).
    void moveColumn(const QString &name, int position);
    /// Names of the shown columns, left to right.
    QStringList shownColumns() const;
    /// The field that identifies a row (default "ID"): it keeps the focused
    /// row across refreshes and carries the row marks.
    void setKeyField(const QString &field);
    QString keyField() const;

    // ---- rows
    /// Rows shown (after the find text and the filters).
    int rowCount() const;
    int sourceRow(int row) const;
    int rowOfSource(int sourceRow) const;
    /// A field of a shown row (any field of the model, shown or not).
    QVariant value(int row, const QString &field) const;
    /// The text a cell shows.
    QString displayText(int row, const QString &column) const;
    int currentRow() const; ///< -1 when there is no row
    void setCurrentRow(int row);
    QVariant currentValue(const QString &field) const;
    /// Focuses the first shown row whose field equals value; false when none.
    bool setCurrentByKey(const QString &field, const QVariant &value);
    QString currentColumn() const;
    void setCurrentCell(int row, const QString &column);
    /// Opens the focused cell's editor (an editable column only).
    void editCurrentCell();

    // ---- find panel
    /// Hiding the panel clears its text (the rows come back).
    void setFindPanelVisible(bool on);
    bool isFindPanelVisible() const;
    /// Hides the panel when shown; otherwise shows it and puts the focus in it.
    void toggleFindPanel();
    /// Sets the find text and filters at once.
    void setFindText(const QString &text);
    QString findText() const;
    /// Time between the last key typed and the filtering (default 500 ms).
    void setFindDelay(int ms);
    void setFindInfoText(const QString &text); ///< the empty box's text, default "BUL..."
    QLineEdit *findEdit() const;

    // ---- sorting and header filters
    /// Sorting by a header click (on by default; Ctrl+click clears).
    void setSortingEnabled(bool on);
    bool isSortingEnabled() const;
    void sortBy(const QString &column, Qt::SortOrder order = Qt::AscendingOrder);
    void clearSort();
    QString sortColumn() const; ///< empty when unsorted
    Qt::SortOrder sortOrder() const;
    /// The filter buttons in the headers (on by default).
    void setFilterButtonsVisible(bool on);
    /// Shows only the rows whose cell text is one of texts (empty: no filter).
    void setColumnFilter(const QString &column, const QStringList &texts);
    QStringList columnFilter(const QString &column) const;
    void clearColumnFilters();
    /// Clears the header filters and the sorting; the find text stays.
    void clearFilterAndSort();

    // ---- footer and navigator
    void setFooterVisible(bool on);
    bool isFooterVisible() const;
    void setSummary(const QString &column, Summary summary, const QString &format = QString());
    Summary summary(const QString &column) const;
    QVariant summaryValue(const QString &column) const;
    QString summaryText(const QString &column) const;
    void setNavigatorVisible(bool on);
    /// "3 / 120": the focused row's number and the rows shown ("0 / 0" when empty).
    QString navigatorText() const;

    // ---- row marks (check boxes in the row indicator)
    void setRowMarking(bool on);
    bool isRowMarking() const;
    bool isRowChecked(int row) const;
    void setRowChecked(int row, bool on);
    void setKeyChecked(const QVariant &key, bool on);
    /// Marks (or unmarks) every shown row for which test is true, unmarking the others.
    void checkShownRows(const std::function<bool(int row)> &test);
    void uncheckAll();
    /// Keys of the marked rows of the model, in model order (hidden rows too).
    QVariantList checkedKeys() const;
    /// Keys of the marked rows shown, in the order shown.
    QVariantList checkedKeysShown() const;
    int checkedCount() const;

    // ---- behaviour and look
    void setRowHeight(int px);
    void setHeaderHeight(int px);
    /// Enter moves to the next focusable cell and opens it for editing
    /// (wrapRows: from the last cell to the next row's first).
    void setEnterMovesToNextCell(bool on, bool wrapRows = true);
    /// Typing in the grid jumps to the first row whose cell starts with the
    /// typed letters (empty: off).
    void setIncrementalSearchColumn(const QString &column);
    /// The header's menu to show and hide columns (on by default).
    void setColumnCustomization(bool on);
    /// Whether the user may drag columns to other places (on by default; a column
    /// can be held in place on its own through GridColumn::movable).
    void setColumnMoving(bool on);
    bool isColumnMoving() const;
    QTableView *view() const;

    // ---- layout files (section "GridView" of an ini file)
    /// Stores column order, widths, visibility, sorting, header filters, the
    /// find text and footer summaries. False when the file cannot be written.
    bool saveLayout(const QString &iniPath) const;
    /// Restores what saveLayout stored; unknown names are skipped and columns
    /// the file does not name keep their definition. A restored find text
    /// shows the find panel. False when the file has no layout.
    bool restoreLayout(const QString &iniPath);

    // ---- XLSX
    /// Writes what the grid shows (shown columns in order, shown rows in order,
    /// captions as the header; numbers, dates and flags as such, in the grid's
    /// formats). The file is replaced only when the whole workbook was written.
    bool exportXlsx(const QString &path, QString *error = nullptr) const;
    /// Asks for a file name (default suffix "xlsx") and exports. Returns false
    /// when cancelled or when writing failed; a failure shows
    /// "Hata!Dosya oluşturulamadı.".
    bool exportWithDialog(QWidget *parent = nullptr);
    /// The save dialog (parent, default suffix) -> chosen path, empty when
    /// cancelled. Tests set one that returns a path; nullptr restores the dialog.
    using SaveFileHook = std::function<QString(QWidget *parent, const QString &defaultSuffix)>;
    static void setSaveFileHook(SaveFileHook hook);

signals:
    void currentRowChanged(int row);
    void rowDoubleClicked(int row);
    /// An edit of the user was written into the model.
    void cellEdited(int row, const QString &field, const QVariant &value);
    void buttonClicked(int row, const QString &column);
    void checkedChanged();
    /// The rows shown changed (filter, sort, refresh).
    void rowsShownChanged();

protected:
    void changeEvent(QEvent *e) override;

private:
    friend class GridView;
    friend class GridFooter;
    friend class GridHeader;
    friend class MarkHeader;
    friend class GridDelegate;
    friend class FindEdit;
    void applyColumnsToView();
    /// Widens the amount, date and time columns that are too narrow for their figures.
    void widenToFigures();
    void onHeaderClicked(int section);
    void onFilterButton(int section);
    void showColumnMenu(const QPoint &globalPos);
    void showFooterMenu(int column, const QPoint &globalPos);
    void updateNavigator();
    void updateFooter();
    void onAboutToRebuild();
    void onRebuilt();
    void moveToNextCell(int fromRow, int fromColumn);
    int nextFocusableColumn(int column, int step) const;
    void updateSortIndicator();
    void applyFindNow();

    GridModel *m_model = nullptr;
    GridView *m_view = nullptr;
    GridHeader *m_header = nullptr;
    MarkHeader *m_markHeader = nullptr;
    GridFooter *m_footer = nullptr;
    QWidget *m_findPanel = nullptr;
    FindEdit *m_findEdit = nullptr;
    QTimer *m_findTimer = nullptr;
    QWidget *m_navigator = nullptr;
    QLabel *m_navigatorLabel = nullptr;
    QString m_keyField = QStringLiteral("ID");
    QVariant m_keepKey;
    int m_keepSourceRow = -1;
    int m_keepColumn = -1;
    bool m_sorting = true;
    bool m_filterButtons = true;
    bool m_customization = true;
    bool m_moving = true;
    bool m_footerForced = false;
    bool m_footerVisibleSet = false;
    bool m_enterNext = false;
    bool m_enterWrap = true;
    int m_incrementalColumn = -1;
    bool m_rowMarking = false;
};

} // namespace kv
