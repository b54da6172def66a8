#pragma once
// A named query of the data module: its statement (which a window may replace
// before opening it), its parameters, the rows it fetched and a table model
// over them for grids, pickers and reports.

#include "platform/fb/Fb.h"

#include <QAbstractTableModel>
#include <QObject>
#include <QVariant>

#include <functional>

namespace kv {

class DataQuery : public QAbstractTableModel
{
    Q_OBJECT
public:
    DataQuery(const QString &name, fb::Transaction &tr, const QString &defaultSql = QString(),
              QObject *parent = nullptr);

    QString name() const { return m_name; }

    // Statement text: SQL.Clear / SQL.Add, or set in one go.
    void clearSql() { setSql(QString()); }
    void addSql(const QString &piece);
    void setSql(const QString &sql);
    QString sql() const { return m_sql; }
    QString defaultSql() const { return m_defaultSql; }
    void setDefaultSql(const QString &sql) { m_defaultSql = sql; }
    /// Puts the data module's own statement back.
    void resetSql() { setSql(m_defaultSql); }

    DataQuery &bind(const QString &param, const QVariant &value);
    void clearBindings() { m_params.clear(); }
    QStringList parameterNames() const;

    /// Computes columns after the fetch (a running balance, a state word): it
    /// gets the fetched field names and rows in the order the statement
    /// returned them and may change values or append columns (append a name
    /// to fields and a value to every row). It stays when the statement text
    /// is replaced, so it must cope with any select list (find its columns by
    /// name, leave the rows alone when they are missing).
    using PostProcessor = std::function<void(QStringList &fields, QVector<QVariantList> &rows)>;
    void setPostProcessor(PostProcessor fn) { m_postProcessor = std::move(fn); }
    bool hasPostProcessor() const { return bool(m_postProcessor); }

    /// Runs the statement and fetches every row. Throws fb::Error.
    void open();
    /// Forgets the rows.
    void close();
    bool isOpen() const { return m_open; }
    /// Opens again with the same statement and parameters (no-op when closed).
    void refresh();

    // Rows
    int count() const { return m_rows.size(); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    const QStringList &fields() const { return m_fields; }
    int fieldIndex(const QString &field) const;
    bool hasField(const QString &field) const { return fieldIndex(field) >= 0; }
    const QVector<QVariantList> &rowData() const { return m_rows; }
    QVariant value(int row, const QString &field) const;
    /// Value in the current row (the first after open).
    QVariant value(const QString &field) const { return value(m_cur, field); }
    QVariant operator[](const QString &field) const { return value(field); }
    int currentRow() const { return m_cur; }
    void setCurrentRow(int r) { m_cur = r; }
    void first() { m_cur = m_rows.isEmpty() ? -1 : 0; }
    void last() { m_cur = int(m_rows.size()) - 1; }
    /// Index of the first row whose field equals value, or -1.
    int locate(const QString &field, const QVariant &value) const;

    /// Fills the query from rows fetched elsewhere (tests, in-memory tables).
    void setRows(const QStringList &fields, const QVector<QVariantList> &rows);

    // QAbstractTableModel: columns are the fields; header DisplayRole and
    // UserRole give the field name; data EditRole/UserRole give the raw value.
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;

signals:
    void opened();

private:
    QString m_name;
    fb::Transaction *m_tr;
    QString m_sql;
    QString m_defaultSql;
    QHash<QString, QVariant> m_params;
    QStringList m_fields;
    QHash<QString, int> m_index;
    QVector<QVariantList> m_rows;
    bool m_open = false;
    int m_cur = -1;
    std::unique_ptr<fb::Query> m_query;
    PostProcessor m_postProcessor;
};

} // namespace kv
