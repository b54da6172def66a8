#pragma once
// A table model over rows fetched into memory: the result of a query
// (fb::Query::columns().names and rows()) or an in-memory table a form fills.
// Fields are found by name without regard to case.

#include <QAbstractTableModel>
#include <QHash>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace kv {

class RowModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit RowModel(QObject *parent = nullptr);
    RowModel(const QStringList &columns, QObject *parent = nullptr);

    /// Replaces columns and rows in one reset. Short rows read as null in
    /// their missing fields; long rows keep their extra values unseen.
    void setRows(const QStringList &columns, QVector<QVariantList> rows);
    /// Replaces the rows, keeping the columns.
    void setRows(QVector<QVariantList> rows);
    /// Sets the columns and drops every row.
    void setColumns(const QStringList &columns);
    /// Removes every row (columns stay).
    void clear();

    QStringList columnNames() const { return m_columns; }
    /// Position of a field (case-insensitive), -1 when the model has none.
    int fieldIndex(const QString &field) const;
    bool hasField(const QString &field) const { return fieldIndex(field) >= 0; }

    int count() const { return m_rows.size(); }
    const QVector<QVariantList> &rows() const { return m_rows; }
    const QVariantList &row(int r) const { return m_rows.at(r); }
    /// A row as field -> value.
    QVariantMap rowMap(int r) const;

    /// The value, or an invalid QVariant for a row or field out of range.
    QVariant value(int r, int column) const;
    QVariant value(int r, const QString &field) const { return value(r, fieldIndex(field)); }
    /// Changes one value and tells the views. False for a row or field out of range.
    bool setValue(int r, const QString &field, const QVariant &v);
    bool setValue(int r, int column, const QVariant &v);

    /// The first row whose keyField equals key (numbers compare by value, so
    /// 5, 5LL and "5" find the same row); -1 when none. Kept in an index that
    /// is rebuilt after changes, so repeated look-ups stay cheap.
    int rowById(const QVariant &key, const QString &keyField = QStringLiteral("ID")) const;

    /// Appends a row by position (padded with nulls) and returns its index.
    int appendRow(const QVariantList &values = {});
    /// Appends a row by field name; unknown names are ignored.
    int appendRow(const QVariantMap &values);
    void insertRow(int r, const QVariantList &values);
    bool removeRow(int r);

    // QAbstractItemModel
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    /// The text a key is indexed under (also used by the grid's row marks).
    static QString keyText(const QVariant &key);

private:
    void invalidateIndex() { m_keyIndex.clear(); m_keyIndexField = -1; }

    QStringList m_columns;
    QHash<QString, int> m_fieldIndex; // upper-case name -> position
    QVector<QVariantList> m_rows;
    mutable QHash<QString, int> m_keyIndex;
    mutable int m_keyIndexField = -1;
};

} // namespace kv
