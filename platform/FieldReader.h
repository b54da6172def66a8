#pragma once
// Reads the fields of any table model by name: a RowModel directly, other
// models (the data module's queries) through their header names and the raw
// values of Qt::EditRole. Rows are found by a key field through an index that
// is kept until the model changes.

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

class QAbstractItemModel;

namespace kv {

class RowModel;

class FieldReader : public QObject
{
public:
    explicit FieldReader(QObject *parent = nullptr);

    void setModel(const QAbstractItemModel *model);
    const QAbstractItemModel *model() const { return m_model; }

    int count() const;
    /// Position of a field (case-insensitive), -1 when the model has none.
    int fieldIndex(const QString &field) const;
    QVariant value(int row, int column) const;
    QVariant value(int row, const QString &field) const { return value(row, fieldIndex(field)); }
    /// The first row whose field equals key (5, 5LL, 5.0 and "5" alike); -1 when none.
    int rowById(const QVariant &key, const QString &keyField) const;

private:
    void invalidate();

    QPointer<const QAbstractItemModel> m_model;
    const RowModel *m_rowModel = nullptr;
    mutable QHash<QString, int> m_fields;
    mutable bool m_fieldsValid = false;
    mutable QHash<QString, int> m_keys;
    mutable int m_keyColumn = -1;
    QVector<QMetaObject::Connection> m_connections;
};

} // namespace kv
