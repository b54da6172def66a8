/*
 * Answers lookups by field name and by key on a table model. A RowModel gets the calls directly;
 * for other models two indexes are built on first use, header name to column and key text to row.
 * Signals for changed rows, columns, headers, layout or data drop both, and the next lookup
 * rebuilds what it needs.
 */
#include "platform/FieldReader.h"

#include "platform/RowModel.h"

#include <QAbstractItemModel>

namespace kv {

FieldReader::FieldReader(QObject *parent) : QObject(parent) {}

void FieldReader::setModel(const QAbstractItemModel *model)
{
    // The old model must be cut off first, or its later changes would go on discarding the indexes
    // built for the new one.
    for (const auto &c : m_connections)
        disconnect(c);
    m_connections.clear();
    m_model = model;
    m_rowModel = qobject_cast<const RowModel *>(model);
    invalidate();
    if (!model)
        return;
    auto changed = [this] { invalidate(); };
    m_connections << connect(model, &QAbstractItemModel::modelReset, this, changed)
                  << connect(model, &QAbstractItemModel::rowsInserted, this, changed)
                  << connect(model, &QAbstractItemModel::rowsRemoved, this, changed)
                  << connect(model, &QAbstractItemModel::rowsMoved, this, changed)
                  << connect(model, &QAbstractItemModel::columnsInserted, this, changed)
                  << connect(model, &QAbstractItemModel::columnsRemoved, this, changed)
                  << connect(model, &QAbstractItemModel::layoutChanged, this, changed)
                  << connect(model, &QAbstractItemModel::headerDataChanged, this, changed)
                  << connect(model, &QAbstractItemModel::dataChanged, this, changed);
}

void FieldReader::invalidate()
{
    m_fieldsValid = false;
    m_keys.clear();
    m_keyColumn = -1;
}

int FieldReader::count() const
{
    if (!m_model)
        return 0;
    return m_rowModel ? m_rowModel->count() : m_model->rowCount();
}

int FieldReader::fieldIndex(const QString &field) const
{
    if (!m_model || field.isEmpty())
        return -1;
    if (m_rowModel)
        return m_rowModel->fieldIndex(field);
    if (!m_fieldsValid) {
        m_fields.clear();
        // Running from the last column to the first lets the leftmost win when two headers read
        // alike: with the same name at 1 and 4, the insert of 1 replaces 4.
        for (int c = m_model->columnCount() - 1; c >= 0; --c)
            m_fields.insert(
                m_model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().trimmed().toUpper(), c);
        m_fieldsValid = true;
    }
    return m_fields.value(field.trimmed().toUpper(), -1);
}

QVariant FieldReader::value(int row, int column) const
{
    if (!m_model || row < 0 || column < 0)
        return QVariant();
    if (m_rowModel)
        return m_rowModel->value(row, column);
    return m_model->index(row, column).data(Qt::EditRole);
}

int FieldReader::rowById(const QVariant &key, const QString &keyField) const
{
    if (m_rowModel)
        return m_rowModel->rowById(key, keyField);
    const int col = fieldIndex(keyField);
    // A null key finds no row here, even when rows hold null in that column.
    if (col < 0 || !key.isValid() || key.isNull())
        return -1;
    // One key column is indexed at a time. Another column, or the -1 left by invalidate, costs a
    // pass over all rows; repeated lookups on the same column then take one hash access each.
    if (m_keyColumn != col) {
        m_keys.clear();
        const int n = count();
        m_keys.reserve(n);
        for (int r = n - 1; r >= 0; --r)
            m_keys.insert(RowModel::keyText(value(r, col)), r); // the first row wins
        m_keyColumn = col;
    }
    return m_keys.value(RowModel::keyText(key), -1);
}

} // namespace kv
