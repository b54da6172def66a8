/*
 * Holds rows as plain value lists and serves them to views and to code that asks by field name.
 * Names resolve to a position through a hash filled when the columns are set, and reads by name
 * end in value(r, column). Key look-ups build a second hash on first use; changes to the rows or
 * to the indexed column drop it, so it must be invalidated wherever m_rows is altered.
 */
#include "platform/RowModel.h"

#include <cmath>

namespace kv {

RowModel::RowModel(QObject *parent) : QAbstractTableModel(parent) {}

RowModel::RowModel(const QStringList &columns, QObject *parent) : QAbstractTableModel(parent)
{
    setColumns(columns);
}

void RowModel::setRows(const QStringList &columns, QVector<QVariantList> rows)
{
    beginResetModel();
    m_columns = columns;
    m_fieldIndex.clear();
    for (int i = 0; i < m_columns.size(); ++i) {
        const QString key = m_columns[i].trimmed().toUpper();
        // When two columns share a name, the first keeps it for look-ups by field.
        if (!m_fieldIndex.contains(key))
            m_fieldIndex.insert(key, i);
    }
    m_rows = std::move(rows);
    invalidateIndex();
    endResetModel();
}

void RowModel::setRows(QVector<QVariantList> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    invalidateIndex();
    endResetModel();
}

void RowModel::setColumns(const QStringList &columns)
{
    setRows(columns, {});
}

void RowModel::clear()
{
    setRows({});
}

int RowModel::fieldIndex(const QString &field) const
{
    return m_fieldIndex.value(field.trimmed().toUpper(), -1);
}

QVariantMap RowModel::rowMap(int r) const
{
    QVariantMap m;
    for (int c = 0; c < m_columns.size(); ++c)
        m.insert(m_columns[c], value(r, c));
    return m;
}

QVariant RowModel::value(int r, int column) const
{
    // A negative column is what fieldIndex() returns for an unknown name, so such reads come back
    // invalid instead of failing.
    if (r < 0 || r >= m_rows.size() || column < 0)
        return QVariant();
    const QVariantList &row = m_rows[r];
    return column < row.size() ? row[column] : QVariant();
}

bool RowModel::setValue(int r, const QString &field, const QVariant &v)
{
    return setValue(r, fieldIndex(field), v);
}

bool RowModel::setValue(int r, int column, const QVariant &v)
{
    if (r < 0 || r >= m_rows.size() || column < 0 || column >= m_columns.size())
        return false;
    QVariantList &row = m_rows[r];
    // A short row is padded up to the written column: writing column 3 of a one-value row first
    // adds nulls at 1, 2 and 3.
    while (row.size() <= column)
        row.append(QVariant());
    row[column] = v;
    // Other columns do not affect the key index, so it survives their edits.
    if (column == m_keyIndexField)
        invalidateIndex();
    const QModelIndex i = index(r, column);
    emit dataChanged(i, i, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

QString RowModel::keyText(const QVariant &key)
{
    if (!key.isValid() || key.isNull())
        return QString();
    switch (key.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = key.toDouble();
        // Whole doubles are written as integers, so 5.0 gives "5" like the integer 5. Below 9e15 a
        // double still holds whole numbers exactly; fractions and larger values get 17 digits,
        // enough to tell two doubles apart.
        if (std::floor(d) == d && std::fabs(d) < 9e15)
            return QString::number(qlonglong(d));
        return QString::number(d, 'g', 17);
    }
    default:
        return key.toString().trimmed();
    }
}

int RowModel::rowById(const QVariant &key, const QString &keyField) const
{
    const int col = fieldIndex(keyField);
    if (col < 0 || !key.isValid() || key.isNull())
        return -1;
    // One column is indexed at a time, so looking up by another field rebuilds the hash.
    if (m_keyIndexField != col) {
        m_keyIndex.clear();
        m_keyIndex.reserve(m_rows.size());
        for (int r = m_rows.size() - 1; r >= 0; --r)
            m_keyIndex.insert(keyText(value(r, col)), r); // the first row wins
        m_keyIndexField = col;
    }
    return m_keyIndex.value(keyText(key), -1);
}

int RowModel::appendRow(const QVariantList &values)
{
    insertRow(m_rows.size(), values);
    return m_rows.size() - 1;
}

// Fields not named in the map stay null. The row is put in column order first and then takes the
// positional path.
int RowModel::appendRow(const QVariantMap &values)
{
    QVariantList row;
    row.resize(m_columns.size());
    for (auto it = values.begin(); it != values.end(); ++it) {
        const int c = fieldIndex(it.key());
        if (c >= 0)
            row[c] = it.value();
    }
    return appendRow(row);
}

void RowModel::insertRow(int r, const QVariantList &values)
{
    // An out-of-range position is clamped: a negative r inserts at the top, one past the end
    // appends.
    r = qBound(0, r, int(m_rows.size()));
    QVariantList row = values;
    while (row.size() < m_columns.size())
        row.append(QVariant());
    // Views must be told before and after the change, so the edit and the index reset stay between
    // the begin and end calls.
    beginInsertRows(QModelIndex(), r, r);
    m_rows.insert(r, row);
    invalidateIndex();
    endInsertRows();
}

bool RowModel::removeRow(int r)
{
    if (r < 0 || r >= m_rows.size())
        return false;
    beginRemoveRows(QModelIndex(), r, r);
    m_rows.remove(r);
    invalidateIndex();
    endRemoveRows();
    return true;
}

int RowModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : m_rows.size();
}

int RowModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns.size();
}

QVariant RowModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return QVariant();
    return value(index.row(), index.column());
}

bool RowModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid())
        return false;
    return setValue(index.row(), index.column(), value);
}

QVariant RowModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::DisplayRole && orientation == Qt::Horizontal && section >= 0
        && section < m_columns.size())
        return m_columns[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace kv
