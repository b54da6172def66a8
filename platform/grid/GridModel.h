#pragma once
// The rows and columns a kv::Grid shows: its columns over a source model, the
// source rows that pass the find text and the column filters, in the grid's
// sort order. Filtering and sorting work on keys built once per row (the
// folded text of the searched columns, a sort key of the sort column), so a
// million rows filter and sort in a fraction of a second.

#include "platform/grid/GridColumn.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QVector>

namespace kv {

class FieldReader;
class RowModel;

class GridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit GridModel(QObject *parent = nullptr);

    void setSource(QAbstractItemModel *source);
    QAbstractItemModel *source() const { return m_source; }
    /// The source when it is a RowModel, else null.
    RowModel *rowSource() const { return m_rowSource; }

    void setColumns(const QVector<GridColumn> &columns);
    const QVector<GridColumn> &columns() const { return m_columns; }
    /// A column by its name, else by its field (case-insensitive); -1 when none.
    int findColumn(const QString &nameOrField) const;
    int sourceColumn(int column) const { return m_sourceCol.value(column, -1); }
    /// A field of the source (case-insensitive), -1 when it has none.
    int sourceField(const QString &field) const;

    void setColumnVisible(int column, bool visible);
    void setSummary(int column, Summary s, const QString &format);

    // Rows
    int shownCount() const { return m_view.size(); }
    int sourceRow(int viewRow) const { return m_view.value(viewRow, -1); }
    int viewRow(int sourceRow) const { return m_viewOf.value(sourceRow, -1); }
    const QVector<int> &shownRows() const { return m_view; }
    int sourceCount() const;
    QVariant rawValue(int sourceRow, int sourceColumn) const;
    QVariant fieldValue(int sourceRow, const QString &field) const
    { return rawValue(sourceRow, sourceField(field)); }
    /// The text a cell shows.
    QString cellText(int sourceRow, int column) const;
    /// The value a cell stands for (the source value; for a lookup column too).
    QVariant cellValue(int sourceRow, int column) const
    { return rawValue(sourceRow, sourceColumn(column)); }

    // Find text and column filters
    void setFindText(const QString &text);
    QString findText() const { return m_findText; }
    void setColumnFilter(int column, const QStringList &shownTexts);
    QStringList columnFilter(int column) const;
    QList<int> filteredColumns() const { return m_columnFilters.keys(); }
    void clearColumnFilters();
    /// Distinct texts of a column over every source row (for the filter list).
    QStringList distinctTexts(int column) const;

    // Sorting
    void setSort(int column, Qt::SortOrder order);
    int sortColumn() const { return m_sortColumn; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }

    /// Applies find text, filters and sort again (one model reset).
    void rebuild();
    /// Between these, changes of find text, filters, sort and shown columns
    /// are collected and applied by one rebuild at the end.
    void beginChanges() { ++m_deferDepth; }
    void endChanges();

    // Row marks, by the key field's value (they outlive refreshes and filters)
    void setMarkField(const QString &field);
    QString markField() const { return m_markField; }
    QString markKey(int sourceRow) const;
    bool isMarked(int sourceRow) const;
    void setMarked(int sourceRow, bool on);
    void setKeyMarked(const QVariant &key, bool on);
    void clearMarks();
    /// Tells the views that many marks changed (after changes with signals blocked).
    void announceMarks();
    int markCount() const; ///< marked rows present in the source

    // Footer
    QVariant summaryValue(int column) const;
    QString summaryText(int column) const;

    // QAbstractItemModel
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    static bool isTrue(const QVariant &v);

signals:
    /// Rows shown changed (filter, sort, refresh of the source).
    void rowsShownChanged();
    void cellEdited(int viewRow, int column, const QVariant &value);
    void marksChanged();

private:
    void connectSource();
    void resolveColumns();
    void resolveLookups();
    void invalidateCaches();
    void applyRows();
    void ensureSearchCache() const;
    bool passesColumnFilters(int sourceRow) const;
    void sortRows(QVector<int> &rows) const;
    void onSourceDataChanged(const QModelIndex &tl, const QModelIndex &br);
    void onSourceAboutToReset();
    void onSourceReset();
    void onSourceStructureChanged();

    QPointer<QAbstractItemModel> m_source;
    RowModel *m_rowSource = nullptr;
    QVector<QMetaObject::Connection> m_sourceConnections;
    QVector<GridColumn> m_columns;
    QVector<int> m_sourceCol;
    QVector<QString> m_zeroText;
    QHash<QString, int> m_sourceFields; // upper-case header -> column (non-RowModel sources)
    QVector<FieldReader *> m_lookups;   // per column, null without a lookup
    QVector<QMetaObject::Connection> m_lookupConnections;

    QVector<int> m_view;
    QVector<int> m_viewOf;
    bool m_inSourceReset = false;
    int m_deferDepth = 0;
    bool m_rebuildPending = false;

    QString m_findText;
    QStringList m_findWords;
    QHash<int, QSet<QString>> m_columnFilters;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;

    mutable QString m_searchText;
    mutable QVector<qsizetype> m_searchOffset;
    mutable bool m_searchValid = false;

    QString m_markField = QStringLiteral("ID");
    QSet<QString> m_marks;

    mutable QHash<int, QVariant> m_summaryCache;
};

} // namespace kv
