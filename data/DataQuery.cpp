/*
 * Runs a SQL text with named parameters and offers the result as a read-only table model with a
 * current row. The text and the bound values are kept apart from the prepared query, so either can
 * change between runs; open() brings them together, takes the rows into memory and resets the
 * model. Lookups by field name go through an upper-case index, and setRows() can fill the same
 * model without running any SQL.
 */
#include "data/DataQuery.h"

#include "platform/Turkce.h"

namespace kv {

// Keeps only a pointer to the transaction, which must therefore outlive every open().
DataQuery::DataQuery(const QString &name, fb::Transaction &tr, const QString &defaultSql, QObject *parent)
    : QAbstractTableModel(parent), m_name(name), m_tr(&tr), m_sql(defaultSql), m_defaultSql(defaultSql)
{
}

void DataQuery::addSql(const QString &piece)
{
    setSql(m_sql.isEmpty() ? piece : m_sql + QLatin1Char('\n') + piece);
}

// A changed text drops the prepared query, and the next open() prepares a new one. The same text
// keeps it, and the rows already loaded stay either way.
void DataQuery::setSql(const QString &sql)
{
    if (sql != m_sql) {
        m_sql = sql;
        m_query.reset();
    }
}

// ":cid", "cid" and "CID" name the same parameter. The value stays for later runs and may be set
// before the SQL that uses it.
DataQuery &DataQuery::bind(const QString &param, const QVariant &value)
{
    QString n = param.toUpper();
    if (n.startsWith(QLatin1Char(':')))
        n.remove(0, 1);
    m_params.insert(n, value);
    return *this;
}

QStringList DataQuery::parameterNames() const
{
    QStringList order;
    fb::rewriteNamedParameters(m_sql, &order);
    order.removeDuplicates();
    return order;
}

// Runs the query first and touches the model afterwards, so an error thrown while running leaves
// the earlier rows and current row in place.
void DataQuery::open()
{
    if (!m_query)
        m_query = std::make_unique<fb::Query>(*m_tr, m_sql);
    m_query->clearBindings();
    const QStringList names = m_query->parameterNames();
    // Only parameters the SQL names are bound; one without a value gets an empty QVariant, and
    // spare values are ignored.
    for (const QString &p : names)
        m_query->bind(p, m_params.value(p));
    m_query->open();
    QStringList fields = m_query->columns().names;
    QVector<QVariantList> rows = m_query->takeRows();
    if (m_postProcessor) {
        m_postProcessor(fields, rows);
        // The post-processor may add or rename fields, and fieldIndex() searches in upper case.
        for (QString &f : fields)
            f = f.toUpper();
    }
    beginResetModel();
    m_fields = fields;
    m_index.clear();
    // With duplicate names the first column wins: for A, B, A the name A finds column 0.
    for (int i = 0; i < m_fields.size(); ++i)
        if (!m_index.contains(m_fields[i]))
            m_index.insert(m_fields[i], i);
    m_rows = std::move(rows);
    m_open = true;
    m_cur = m_rows.isEmpty() ? -1 : 0;
    endResetModel();
    emit opened();
}

// The field names stay, so the columns remain while the rows go.
void DataQuery::close()
{
    beginResetModel();
    m_rows.clear();
    m_open = false;
    m_cur = -1;
    endResetModel();
}

// A closed query stays closed; an open one runs again and returns to the first row.
void DataQuery::refresh()
{
    if (m_open)
        open();
}

int DataQuery::fieldIndex(const QString &field) const
{
    auto it = m_index.constFind(field.toUpper());
    return it == m_index.constEnd() ? -1 : it.value();
}

QVariant DataQuery::value(int row, const QString &field) const
{
    const int c = fieldIndex(field);
    if (c < 0 || row < 0 || row >= m_rows.size())
        return QVariant();
    return m_rows[row].value(c);
}

int DataQuery::locate(const QString &field, const QVariant &v) const
{
    const int c = fieldIndex(field);
    if (c < 0)
        return -1;
    for (int r = 0; r < m_rows.size(); ++r) {
        const QVariant &x = m_rows[r].at(c);
        // The text comparison lets values of different types match, such as the number 5 and the
        // text "5".
        if (x == v || (x.isValid() && v.isValid() && x.toString() == v.toString()))
            return r;
    }
    return -1;
}

// Leaves the SQL alone and does not emit opened(); a later refresh() runs the SQL and replaces
// these rows.
void DataQuery::setRows(const QStringList &fields, const QVector<QVariantList> &rows)
{
    beginResetModel();
    m_fields.clear();
    m_index.clear();
    for (const QString &f : fields)
        m_fields << f.toUpper();
    for (int i = 0; i < m_fields.size(); ++i)
        if (!m_index.contains(m_fields[i]))
            m_index.insert(m_fields[i], i);
    m_rows = rows;
    m_open = true;
    m_cur = m_rows.isEmpty() ? -1 : 0;
    endResetModel();
}

int DataQuery::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

int DataQuery::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_fields.size()); }

QVariant DataQuery::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || index.column() >= m_fields.size())
        return QVariant();
    const QVariant &v = m_rows[index.row()].at(index.column());
    // Edit and user roles give the raw value for calculations; only the display role formats
    // dates, times and doubles.
    switch (role) {
    case Qt::EditRole:
    case Qt::UserRole:
        return v;
    case Qt::DisplayRole:
        switch (v.typeId()) {
        case QMetaType::QDate: return formatDate(v.toDate());
        case QMetaType::QTime: return formatTime(v.toTime());
        case QMetaType::QDateTime: return formatDateTime(v.toDateTime());
        case QMetaType::Double: return formatAmount(v.toDouble());
        default: return v;
        }
    default:
        return QVariant();
    }
}

QVariant DataQuery::headerData(int section, Qt::Orientation o, int role) const
{
    if (o == Qt::Horizontal && section >= 0 && section < m_fields.size()
        && (role == Qt::DisplayRole || role == Qt::UserRole))
        return m_fields[section];
    return QAbstractTableModel::headerData(section, o, role);
}

} // namespace kv
