/*
 * Puts a filtered, sorted and formatted view over a source model without copying its rows. m_view
 * maps view rows to source rows and m_viewOf maps back; applyRows() fills both from the find
 * words, column filters and sort, and has to run inside a model reset. cellText() turns a raw
 * value into the shown text, and display, find, filters and text sorting share it. Search text and
 * footer figures are cached, so after a source change invalidateCaches() must come before
 * applyRows(). Columns are resolved earlier still, because values are read through m_sourceCol.
 */
#include "platform/grid/GridModel.h"

#include "platform/DisplayFormat.h"
#include "platform/FieldReader.h"
#include "platform/RowModel.h"
#include "platform/SearchText.h"
#include "platform/Turkce.h"

#include <QDateTime>
#include <QStringMatcher>

#include <algorithm>
#include <cmath>
#include <limits>

namespace kv {

namespace {

// Reads a value as a number for display, sorting and footers alike, so the three agree on what
// counts as numeric. Null and unreadable values return false and leave *out as it was; text goes
// through parseAmount().
bool toNumber(const QVariant &v, double *out)
{
    if (!v.isValid() || v.isNull())
        return false;
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        *out = v.toDouble();
        return true;
    case QMetaType::Bool:
        *out = v.toBool() ? 1 : 0;
        return true;
    case QMetaType::QString: {
        bool ok = false;
        const double d = parseAmount(v.toString(), &ok);
        if (ok)
            *out = d;
        return ok;
    }
    default: {
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (ok)
            *out = d;
        return ok;
    }
    }
}

// dd.MM.yyyy without a format parser: the find keys of a million dated rows
// are built in a blink.
QString dateText(const QDate &d)
{
    int y = 0, m = 0, day = 0;
    d.getDate(&y, &m, &day);
    // The digit arithmetic below holds for four-digit years only; the rest go to formatDate(). For
    // 2024 the year digits are 2024 / 1000 = 2, 20 % 10 = 0, 202 % 10 = 2 and 2024 % 10 = 4.
    if (!d.isValid() || y < 1000 || y > 9999)
        return formatDate(d);
    const char16_t buf[10] = {char16_t(u'0' + day / 10), char16_t(u'0' + day % 10), u'.',
                              char16_t(u'0' + m / 10),   char16_t(u'0' + m % 10),   u'.',
                              char16_t(u'0' + y / 1000), char16_t(u'0' + y / 100 % 10),
                              char16_t(u'0' + y / 10 % 10), char16_t(u'0' + y % 10)};
    return QString(reinterpret_cast<const QChar *>(buf), 10);
}

// Kinds drawn as something other than text are kept out of the find text, even when the column is
// marked searchable.
bool isPlainKind(GridColumn::Kind k)
{
    return k != GridColumn::Kind::Check && k != GridColumn::Kind::Button
           && k != GridColumn::Kind::Filler;
}

} // namespace

GridModel::GridModel(QObject *parent) : QAbstractTableModel(parent) {}

// One reading of a flag for ticks, sorting and export. Text counts as true only when it is one of
// the listed words, after trimming and ignoring case, so the text "2" is false while the number 2
// is true. Null is false.
bool GridModel::isTrue(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return false;
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed().toUpper();
        return s == QLatin1String("1") || s == QLatin1String("T") || s == QLatin1String("TRUE")
               || s == QLatin1String("E") || s == QLatin1String("Y");
    }
    double d = 0;
    if (toNumber(v, &d))
        return d != 0;
    return v.toBool();
}

void GridModel::setSource(QAbstractItemModel *source)
{
    // The whole exchange sits inside one reset, so views never ask for rows of the old source
    // through the new one. m_rowSource must be set before resolveColumns(), which chooses by it
    // how fields are found, and the caches must be dropped before applyRows(), which would
    // otherwise search the old texts.
    beginResetModel();
    for (const auto &c : m_sourceConnections)
        disconnect(c);
    m_sourceConnections.clear();
    m_source = source;
    m_rowSource = qobject_cast<RowModel *>(source);
    connectSource();
    resolveColumns();
    invalidateCaches();
    applyRows();
    endResetModel();
    emit rowsShownChanged();
}

void GridModel::connectSource()
{
    if (!m_source)
        return;
    QAbstractItemModel *s = m_source;
    // The connections are kept in a list so that setSource() can cut exactly these when another
    // source takes over.
    m_sourceConnections
        << connect(s, &QAbstractItemModel::modelAboutToBeReset, this, &GridModel::onSourceAboutToReset)
        << connect(s, &QAbstractItemModel::modelReset, this, &GridModel::onSourceReset)
        << connect(s, &QAbstractItemModel::dataChanged, this, &GridModel::onSourceDataChanged)
        << connect(s, &QAbstractItemModel::rowsInserted, this, &GridModel::onSourceStructureChanged)
        << connect(s, &QAbstractItemModel::rowsRemoved, this, &GridModel::onSourceStructureChanged)
        << connect(s, &QAbstractItemModel::rowsMoved, this, &GridModel::onSourceStructureChanged)
        << connect(s, &QAbstractItemModel::columnsInserted, this, &GridModel::onSourceStructureChanged)
        << connect(s, &QAbstractItemModel::columnsRemoved, this, &GridModel::onSourceStructureChanged)
        << connect(s, &QAbstractItemModel::layoutChanged, this, &GridModel::onSourceStructureChanged)
        << connect(s, &QObject::destroyed, this, [this] {
               // By the time destroyed is emitted the derived part of the source is already gone,
               // so the row maps are just emptied here and no count or value is read from it.
               beginResetModel();
               m_rowSource = nullptr;
               m_view.clear();
               m_viewOf.clear();
               invalidateCaches();
               endResetModel();
               emit rowsShownChanged();
           });
}

// Replaces all columns and shows the rows again at once, even while changes are being deferred.
void GridModel::setColumns(const QVector<GridColumn> &columns)
{
    beginResetModel();
    m_columns = columns;
    // Filters and the sort are stored by column index, so keeping them would apply them to
    // whatever column now has that index.
    m_columnFilters.clear();
    m_sortColumn = -1;
    // A column with neither name nor field gets one from its position, so that findColumn() can
    // reach it: the third becomes COLUMN3.
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].id().isEmpty())
            m_columns[i].name = QStringLiteral("COLUMN%1").arg(i + 1);
    resolveColumns();
    invalidateCaches();
    applyRows();
    endResetModel();
    emit rowsShownChanged();
}

// Gives each lookup column its own reader, at the same index in m_lookups as in m_columns; the
// other entries stay null. The readers are owned here and deleted before the list is filled again.
void GridModel::resolveLookups()
{
    for (const auto &c : m_lookupConnections)
        disconnect(c);
    m_lookupConnections.clear();
    qDeleteAll(m_lookups);
    m_lookups.fill(nullptr, m_columns.size());
    // Several columns may share one lookup model. It is connected once, since otherwise a single
    // refresh would repaint the grid once for each of them.
    QSet<const QAbstractItemModel *> watched;
    for (int i = 0; i < m_columns.size(); ++i) {
        const QAbstractItemModel *lm = m_columns[i].lookup;
        if (!lm)
            continue;
        m_lookups[i] = new FieldReader(this);
        m_lookups[i]->setModel(lm);
        if (watched.contains(lm))
            continue;
        watched.insert(lm);
        // A refreshed lookup list changes the texts of the cells.
        auto changed = [this] {
            // Only the texts are refreshed here. Filters and the sort are not run again, so rows
            // stay in place until the next rebuild.
            invalidateCaches();
            if (!m_view.isEmpty() && !m_columns.isEmpty())
                emit dataChanged(index(0, 0), index(m_view.size() - 1, m_columns.size() - 1));
        };
        m_lookupConnections << connect(lm, &QAbstractItemModel::modelReset, this, changed)
                            << connect(lm, &QAbstractItemModel::dataChanged, this, changed)
                            << connect(lm, &QAbstractItemModel::rowsInserted, this, changed)
                            << connect(lm, &QAbstractItemModel::rowsRemoved, this, changed);
    }
}

// Works out what depends on both the columns and the source: field positions, lookup readers and
// the text of zero. It must run again when either changes, because m_sourceCol and m_zeroText are
// indexed in step with m_columns.
void GridModel::resolveColumns()
{
    m_sourceFields.clear();
    if (m_source && !m_rowSource) {
        const int n = m_source->columnCount();
        // Runs from the last column to the first, so that the leftmost wins when a header occurs
        // twice: with ID, NAME, ID the entry for ID is first 2 and then overwritten by 0.
        for (int c = n - 1; c >= 0; --c)
            m_sourceFields.insert(
                m_source->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().trimmed().toUpper(), c);
    }
    m_sourceCol.resize(m_columns.size());
    m_zeroText.resize(m_columns.size());
    resolveLookups();
    for (int i = 0; i < m_columns.size(); ++i) {
        const GridColumn &c = m_columns[i];
        // -1 marks a column without a source field. rawValue() answers it with an invalid value,
        // and flags() and setData() refuse to edit it.
        m_sourceCol[i] = c.field.isEmpty() ? -1 : sourceField(c.field);
        m_zeroText[i] = c.kind == GridColumn::Kind::Number ? formatNumber(0, c.format) : QString();
    }
}

// Returns the source column of a field, or -1. A RowModel is asked directly; other sources are
// matched by their header text, ignoring case and outer spaces.
int GridModel::sourceField(const QString &field) const
{
    if (!m_source || field.isEmpty())
        return -1;
    if (m_rowSource)
        return m_rowSource->fieldIndex(field);
    return m_sourceFields.value(field.trimmed().toUpper(), -1);
}

// Looks through all ids before any field, so a name wins over an equal field further left. If
// column 0 has field X and name A, and column 1 is named X, then "X" finds column 1.
int GridModel::findColumn(const QString &nameOrField) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].id().compare(nameOrField, Qt::CaseInsensitive) == 0)
            return i;
    for (int i = 0; i < m_columns.size(); ++i)
        if (!m_columns[i].field.isEmpty()
            && m_columns[i].field.compare(nameOrField, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void GridModel::setColumnVisible(int column, bool visible)
{
    if (column < 0 || column >= m_columns.size() || m_columns[column].visible == visible)
        return;
    m_columns[column].visible = visible;
    // The find text searches the shown columns only.
    m_searchValid = false;
    // Without find words no row depends on what is visible, so the search text can wait until the
    // next find.
    if (!m_findWords.isEmpty())
        rebuild();
}

void GridModel::setSummary(int column, Summary s, const QString &format)
{
    if (column < 0 || column >= m_columns.size())
        return;
    m_columns[column].summary = s;
    // A null format keeps the footer format already set, while an empty but non-null one clears it
    // and brings back the fallback in summaryText().
    if (!format.isNull())
        m_columns[column].summaryFormat = format;
    m_summaryCache.remove(column);
}

int GridModel::sourceCount() const
{
    if (!m_source)
        return 0;
    return m_rowSource ? m_rowSource->count() : m_source->rowCount();
}

// Reads one cell of the source, by source row and source column rather than by view row. Negative
// positions give an invalid value, so callers can pass on a -1 from a failed search.
QVariant GridModel::rawValue(int sourceRow, int sourceColumn) const
{
    if (!m_source || sourceRow < 0 || sourceColumn < 0)
        return QVariant();
    if (m_rowSource)
        return m_rowSource->value(sourceRow, sourceColumn);
    return m_source->index(sourceRow, sourceColumn).data(Qt::EditRole);
}

// Gives the text of a cell, trying displayText first, then the lookup, then the kind. Since
// filters compare these texts and the find searches them, a change here also changes which rows
// are shown.
QString GridModel::cellText(int sourceRow, int column) const
{
    if (column < 0 || column >= m_columns.size())
        return QString();
    const GridColumn &c = m_columns[column];
    const QVariant v = rawValue(sourceRow, m_sourceCol[column]);
    // The custom function is called for null and unbound cells too, so it has to cope with an
    // invalid value.
    if (c.displayText)
        return c.displayText(v);
    if (const FieldReader *lookup = m_lookups.value(column, nullptr)) {
        if (!v.isValid() || v.isNull())
            return QString();
        // A key with no row in the lookup model shows an empty cell, not the key itself.
        const int r = lookup->rowById(v, c.lookupKey);
        return r < 0 ? QString() : plainText(lookup->value(r, c.lookupField));
    }
    if (!v.isValid() || v.isNull())
        return QString();
    switch (c.kind) {
    case GridColumn::Kind::Number: {
        double d = 0;
        // A value that cannot be read as a number is shown as it is, so bad data stays visible
        // instead of turning into 0.
        if (!toNumber(v, &d))
            return v.toString();
        const QString t = formatNumber(d, c.format);
        // Compares texts rather than values: a small amount that the format rounds to the same
        // text as 0 is left blank as well.
        return c.blankZero && t == m_zeroText[column] ? QString() : t;
    }
    case GridColumn::Kind::Date:
        if (v.typeId() == QMetaType::QDate)
            return dateText(v.toDate());
        if (v.typeId() == QMetaType::QDateTime)
            return dateText(v.toDateTime().date());
        return v.toString();
    case GridColumn::Kind::Time:
        if (v.typeId() == QMetaType::QTime)
            return formatTime(v.toTime());
        if (v.typeId() == QMetaType::QDateTime)
            return formatTime(v.toDateTime().time());
        return v.toString();
    case GridColumn::Kind::DateTime:
        if (v.typeId() == QMetaType::QDateTime)
            return c.format.isEmpty() ? formatDateTime(v.toDateTime())
                                      : v.toDateTime().toString(c.format);
        if (v.typeId() == QMetaType::QDate)
            return formatDate(v.toDate());
        return v.toString();
    case GridColumn::Kind::Check:
    case GridColumn::Kind::Button:
    case GridColumn::Kind::Filler:
        return QString();
    case GridColumn::Kind::Text:
        break;
    }
    return plainText(v);
}

// Drops what was computed from cell values. It only marks the search text as stale;
// ensureSearchCache() builds it again when a find needs it.
void GridModel::invalidateCaches()
{
    m_searchValid = false;
    m_summaryCache.clear();
}

// ---- filtering and sorting ------------------------------------------------

void GridModel::setFindText(const QString &text)
{
    if (text == m_findText)
        return;
    m_findText = text;
    const QStringList words = foldForSearch(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // A change such as one more space between words leaves the word list the same, and then the
    // rows need no new pass.
    if (words == m_findWords)
        return;
    m_findWords = words;
    rebuild();
}

// Limits a column to rows whose shown text is one of the given texts, matched exactly. An empty
// list removes the filter rather than hiding every row.
void GridModel::setColumnFilter(int column, const QStringList &shownTexts)
{
    if (column < 0 || column >= m_columns.size())
        return;
    if (shownTexts.isEmpty() && !m_columnFilters.contains(column))
        return;
    if (shownTexts.isEmpty())
        m_columnFilters.remove(column);
    else
        m_columnFilters.insert(column, QSet<QString>(shownTexts.begin(), shownTexts.end()));
    rebuild();
}

QStringList GridModel::columnFilter(int column) const
{
    const QSet<QString> s = m_columnFilters.value(column);
    QStringList out(s.begin(), s.end());
    // A set has no order of its own, so the texts are sorted to give callers a stable list.
    std::sort(out.begin(), out.end(), [](const QString &a, const QString &b) {
        return turkishSortKey(a) < turkishSortKey(b);
    });
    return out;
}

void GridModel::clearColumnFilters()
{
    if (m_columnFilters.isEmpty())
        return;
    m_columnFilters.clear();
    rebuild();
}

// Collects the texts over all source rows, not just the shown ones, so a list built from it can
// also offer texts that a filter currently hides. Empty cells contribute one empty text.
QStringList GridModel::distinctTexts(int column) const
{
    QSet<QString> seen;
    const int n = sourceCount();
    for (int r = 0; r < n; ++r)
        seen.insert(cellText(r, column));
    // The sort key of each text is computed once here instead of at every comparison. Texts with
    // equal keys are then ordered by the text itself, as pairs compare their second part last.
    QVector<QPair<QString, QString>> keyed;
    keyed.reserve(seen.size());
    for (const QString &s : seen)
        keyed.append({turkishSortKey(s), s});
    std::sort(keyed.begin(), keyed.end());
    QStringList out;
    for (const auto &k : keyed)
        out << k.second;
    return out;
}

void GridModel::setSort(int column, Qt::SortOrder order)
{
    // A negative column means no sort, which leaves the rows in source order. In that state a
    // change of direction has no effect and is ignored.
    if (column >= m_columns.size())
        column = -1;
    if (column == m_sortColumn && (column < 0 || order == m_sortOrder))
        return;
    m_sortColumn = column;
    m_sortOrder = order;
    rebuild();
}

// Closes one level of deferral. Only the outermost call rebuilds, and only if something asked for
// it, so three filter changes inside two nested levels cost one rebuild. A call without an open
// level does nothing.
void GridModel::endChanges()
{
    if (m_deferDepth > 0 && --m_deferDepth == 0 && m_rebuildPending)
        rebuild();
}

// The common path for changes of filter, find or sort. While changes are deferred it only notes
// the request and the view keeps its present rows.
void GridModel::rebuild()
{
    if (m_deferDepth > 0) {
        m_rebuildPending = true;
        return;
    }
    m_rebuildPending = false;
    beginResetModel();
    applyRows();
    endResetModel();
    emit rowsShownChanged();
}

// Joins the folded texts of all searchable cells into one string. Row r occupies m_searchOffset[r]
// up to m_searchOffset[r + 1], and the extra entry at n closes the last row.
void GridModel::ensureSearchCache() const
{
    if (m_searchValid)
        return;
    QVector<int> cols;
    for (int i = 0; i < m_columns.size(); ++i) {
        const GridColumn &c = m_columns[i];
        if (c.visible && c.searchable && isPlainKind(c.kind))
            cols << i;
    }
    const int n = sourceCount();
    m_searchText.clear();
    m_searchText.squeeze();
    m_searchOffset.resize(n + 1);
    for (int r = 0; r < n; ++r) {
        m_searchOffset[r] = m_searchText.size();
        // Estimates the full size to avoid repeated growth: if the first 64 rows take 3,200
        // characters, 1,000 rows get 3,200 / 64 * 1,000 * 1.1 = 55,000.
        if (r == 64 && n > 64) // reserve by the first rows' length
            m_searchText.reserve(qsizetype(double(m_searchText.size()) / r * n * 1.1));
        for (int c : cols) {
            appendFolded(m_searchText, cellText(r, c));
            // The line break keeps cells apart, so a word cannot match the end of one cell joined
            // to the start of the next.
            m_searchText += QLatin1Char('\n');
        }
    }
    m_searchOffset[n] = m_searchText.size();
    m_searchValid = true;
}

// A row must satisfy the filter of every filtered column, while within one column any of the
// chosen texts will do.
bool GridModel::passesColumnFilters(int sourceRow) const
{
    for (auto it = m_columnFilters.cbegin(); it != m_columnFilters.cend(); ++it)
        if (!it.value().contains(cellText(sourceRow, it.key())))
            return false;
    return true;
}

// Picks the rows to show, sorts them and builds both maps. Callers must have a model reset open,
// since row numbers change without further notice, and m_sourceCol must be up to date.
void GridModel::applyRows()
{
    const int n = sourceCount();
    m_view.clear();
    m_view.reserve(n);
    const bool find = !m_findWords.isEmpty();
    QVector<QStringMatcher> matchers;
    if (find) {
        ensureSearchCache();
        // Both the words and the search text are folded already, so a plain case-sensitive match
        // is enough.
        for (const QString &w : m_findWords)
            matchers.append(QStringMatcher(w, Qt::CaseSensitive));
    }
    const bool filters = !m_columnFilters.isEmpty();
    // Has to be taken after ensureSearchCache(), which may move the string this view points into.
    const QStringView all(m_searchText);
    for (int r = 0; r < n; ++r) {
        if (find) {
            const QStringView slice = all.mid(m_searchOffset[r], m_searchOffset[r + 1] - m_searchOffset[r]);
            bool ok = true;
            // Every word must occur somewhere in the row, but the words may be in different cells
            // and in any order.
            for (const QStringMatcher &m : matchers)
                if (m.indexIn(slice) < 0) {
                    ok = false;
                    break;
                }
            if (!ok)
                continue;
        }
        if (filters && !passesColumnFilters(r))
            continue;
        m_view.append(r);
    }
    if (m_sortColumn >= 0)
        sortRows(m_view);
    // With four source rows of which 3 and 1 are shown in that order, m_view is {3, 1} and
    // m_viewOf is {-1, 1, -1, 0}; -1 marks a row that is not shown.
    m_viewOf.fill(-1, n);
    for (int i = 0; i < m_view.size(); ++i)
        m_viewOf[m_view[i]] = i;
    // The footers are computed over the shown rows, so figures for the previous selection no
    // longer hold.
    m_summaryCache.clear();
}

// Orders source row numbers by the sort column, by text or by value depending on the column. Both
// ways are stable, so rows with equal keys keep their source order in either direction.
void GridModel::sortRows(QVector<int> &rows) const
{
    const GridColumn &c = m_columns[m_sortColumn];
    const int src = m_sourceCol[m_sortColumn];
    const bool asc = m_sortOrder == Qt::AscendingOrder;
    const bool byText = c.displayText || c.lookup || c.kind == GridColumn::Kind::Text
                        || c.kind == GridColumn::Kind::Button || c.kind == GridColumn::Kind::Filler;
    const int n = sourceCount();
    if (byText) {
        struct Item
        {
            quint64 prefix; // the first four weights: most comparisons stop here
            int id;
        };
        auto packed = [](const QString &key) {
            quint64 p = 0;
            // The first character goes into the highest 16 bits, so comparing the integers
            // compares the first four characters in order. Shorter keys are filled with zeros:
            // "AB" gives 0x0041004200000000. Equal prefixes are settled by the full keys.
            for (int k = 0; k < 4; ++k)
                p = (p << 16) | (k < key.size() ? key.at(k).unicode() : 0u);
            return p;
        };
        // Columns with few distinct texts (currency, operation name, month)
        // key and order each text once and sort the rows by its rank; mostly
        // unique ones (titles) key every row.
        QSet<QString> sample;
        const int probe = qMin(int(rows.size()), 2000);
        for (int i = 0; i < probe; ++i)
            sample.insert(cellText(rows[i], m_sortColumn));
        // Fewer than one distinct text in four rows counts as few: with a full probe of 2,000
        // rows, up to 499 texts. This decides only the speed, not the resulting order.
        const bool fewTexts = sample.size() * 4 < probe;
        // keys is indexed by text id when there are few texts and by source row otherwise;
        // Item::id follows the same choice. idOfRow is used only in the first case.
        QVector<QString> keys;
        QVector<int> idOfRow;
        if (fewTexts) {
            QHash<QString, int> idOfText;
            idOfRow.resize(n);
            for (int r : rows) {
                const QString t = cellText(r, m_sortColumn);
                auto it = idOfText.constFind(t);
                if (it == idOfText.cend()) {
                    it = idOfText.insert(t, int(keys.size()));
                    keys.append(turkishSortKey(t));
                }
                idOfRow[r] = *it;
            }
        } else {
            keys.resize(n);
            for (int r : rows)
                keys[r] = turkishSortKey(cellText(r, m_sortColumn));
        }
        std::vector<Item> items;
        items.reserve(fewTexts ? size_t(keys.size()) : size_t(rows.size()));
        if (fewTexts)
            for (int i = 0; i < keys.size(); ++i)
                items.push_back({packed(keys[i]), i});
        else
            for (int r : rows)
                items.push_back({packed(keys[r]), r});
        auto less = [&keys](const Item &a, const Item &b) {
            if (a.prefix != b.prefix)
                return a.prefix < b.prefix;
            return keys[a.id] < keys[b.id];
        };
        if (!fewTexts) {
            if (asc)
                std::stable_sort(items.begin(), items.end(), less);
            else
                std::stable_sort(items.begin(), items.end(),
                                 [&less](const Item &a, const Item &b) { return less(b, a); });
            for (size_t i = 0; i < items.size(); ++i)
                rows[int(i)] = items[i].id;
            return;
        }
        std::sort(items.begin(), items.end(), less);
        // Texts that differ only in case share a rank, so their rows keep the
        // model's order either way, as equal texts do.
        QVector<int> rank(keys.size());
        int group = 0;
        // The rank rises only when a key is really greater than the one before. Keys a, a, b get
        // 0, 0, 1, or 0, 0, -1 for descending, so the row sort below can use the same comparison
        // for both directions.
        for (size_t i = 0; i < items.size(); ++i) {
            if (i > 0 && less(items[i - 1], items[i]))
                ++group;
            rank[items[i].id] = asc ? group : -group;
        }
        std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
            return rank[idOfRow[a]] < rank[idOfRow[b]];
        });
        return;
    }
    // Numbers, dates and flags by value; empty cells first.
    const double none = -std::numeric_limits<double>::infinity();
    // Cells that are null or cannot be read keep minus infinity, which puts them first when
    // ascending and last when descending. The list covers all source rows because the comparison
    // looks keys up by source row.
    QVector<double> keys(n, none);
    for (int r : rows) {
        const QVariant v = rawValue(r, src);
        if (!v.isValid() || v.isNull())
            continue;
        double d = none;
        switch (v.typeId()) {
        // dates and date-times on one scale (a column may hold both: a
        // movement without a time shows its date alone), by their wall clock
        case QMetaType::QDate: d = double(v.toDate().toJulianDay()) * 86400000.0; break;
        case QMetaType::QDateTime: {
            const QDateTime t = v.toDateTime();
            // Milliseconds since Julian day 0 are about 2.1e14 for present dates, well below 2^53,
            // so a double holds them exactly.
            d = double(t.date().toJulianDay()) * 86400000.0 + t.time().msecsSinceStartOfDay();
            break;
        }
        case QMetaType::QTime: d = double(v.toTime().msecsSinceStartOfDay()); break;
        default:
            if (c.kind == GridColumn::Kind::Check)
                d = isTrue(v) ? 1 : 0;
            else if (!toNumber(v, &d))
                d = none;
            break;
        }
        keys[r] = d;
    }
    std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
        return asc ? keys[a] < keys[b] : keys[b] < keys[a];
    });
}

// ---- source changes ---------------------------------------------------------

void GridModel::onSourceAboutToReset()
{
    m_inSourceReset = true;
    beginResetModel();
}

void GridModel::onSourceReset()
{
    // A reset may bring different fields as well as different rows, so columns are resolved again
    // before any value is read.
    resolveColumns();
    invalidateCaches();
    applyRows();
    m_inSourceReset = false;
    endResetModel();
    emit rowsShownChanged();
}

// Inserted, removed or moved rows shift the source numbers held in m_view, and changed columns
// shift m_sourceCol, so both are worked out afresh. Columns come first because filters and sort
// read through them.
void GridModel::onSourceStructureChanged()
{
    resolveColumns();
    invalidateCaches();
    rebuild();
}

void GridModel::onSourceDataChanged(const QModelIndex &tl, const QModelIndex &br)
{
    // Edited rows stay where they are until the next filter or sort, so a row
    // does not jump away under the user's cursor; only the caches go.
    invalidateCaches();
    if (!tl.isValid() || !br.isValid() || m_columns.isEmpty())
        return;
    if (br.row() - tl.row() > 1000) {
        emit dataChanged(index(0, 0), index(m_view.size() - 1, m_columns.size() - 1));
        return;
    }
    // Neighbouring source rows can be far apart in the view, so each shown row is announced by
    // itself, and rows that are filtered out need no signal.
    for (int r = tl.row(); r <= br.row(); ++r) {
        const int v = viewRow(r);
        if (v >= 0)
            emit dataChanged(index(v, 0), index(v, m_columns.size() - 1));
    }
}

// ---- marks --------------------------------------------------------------------

void GridModel::setMarkField(const QString &field)
{
    // Marks are stored as key texts made from the field in force when they were set, so the field
    // should be chosen before rows are marked.
    m_markField = field;
}

// Builds the text under which a row's mark is stored. With a mark field the mark follows the
// record through sorting and reloading; without one it is bound to the source position, so row 12
// gives "#12". Rows with the same key share one mark.
QString GridModel::markKey(int sourceRow) const
{
    const int col = sourceField(m_markField);
    if (col < 0)
        return QStringLiteral("#%1").arg(sourceRow);
    return RowModel::keyText(rawValue(sourceRow, col));
}

bool GridModel::isMarked(int sourceRow) const
{
    return !m_marks.isEmpty() && sourceRow >= 0 && m_marks.contains(markKey(sourceRow));
}

void GridModel::setMarked(int sourceRow, bool on)
{
    // Leaves early when nothing would change, so marksChanged is emitted only for a real change.
    if (sourceRow < 0 || sourceRow >= sourceCount() || isMarked(sourceRow) == on)
        return;
    if (on)
        m_marks.insert(markKey(sourceRow));
    else
        m_marks.remove(markKey(sourceRow));
    // The mark is shown as the check state of the row header, so only the header section is
    // announced; a hidden row has none.
    const int v = viewRow(sourceRow);
    if (v >= 0)
        emit headerDataChanged(Qt::Vertical, v, v);
    emit marksChanged();
}

// Marks by key without looking for a row, so a key may be marked before its row is loaded. The row
// is not known here, and therefore the whole row header is announced.
void GridModel::setKeyMarked(const QVariant &key, bool on)
{
    const QString k = RowModel::keyText(key);
    if (on == m_marks.contains(k))
        return;
    if (on)
        m_marks.insert(k);
    else
        m_marks.remove(k);
    if (!m_view.isEmpty())
        emit headerDataChanged(Qt::Vertical, 0, m_view.size() - 1);
    emit marksChanged();
}

void GridModel::clearMarks()
{
    if (m_marks.isEmpty())
        return;
    m_marks.clear();
    if (!m_view.isEmpty())
        emit headerDataChanged(Qt::Vertical, 0, m_view.size() - 1);
    emit marksChanged();
}

// Sends the signals for changed marks without touching m_marks itself.
void GridModel::announceMarks()
{
    if (!m_view.isEmpty())
        emit headerDataChanged(Qt::Vertical, 0, m_view.size() - 1);
    emit marksChanged();
}

// Counts marked rows in the source, including those hidden by a filter. Marks whose key has no row
// are left out, and two rows sharing a marked key count as two.
int GridModel::markCount() const
{
    if (m_marks.isEmpty())
        return 0;
    int n = 0;
    const int rows = sourceCount();
    for (int r = 0; r < rows; ++r)
        if (m_marks.contains(markKey(r)))
            ++n;
    return n;
}

// ---- footer -------------------------------------------------------------------

QVariant GridModel::summaryValue(int column) const
{
    if (column < 0 || column >= m_columns.size())
        return QVariant();
    const Summary s = m_columns[column].summary;
    if (s == Summary::None)
        return QVariant();
    const auto cached = m_summaryCache.constFind(column);
    if (cached != m_summaryCache.cend())
        return *cached;
    QVariant result;
    if (s == Summary::Count) {
        // Counts rows, not values: for 10, null and 20 the count is 3, while the sum is 30 and the
        // average 15.
        result = int(m_view.size());
    } else {
        const int src = m_sourceCol[column];
        double sum = 0, mn = 0, mx = 0;
        int count = 0;
        for (int r : m_view) {
            double d = 0;
            if (!toNumber(rawValue(r, src), &d))
                continue;
            // The first number sets both bounds; starting from 0 would give a minimum of 0 for 5
            // and 8.
            if (count == 0) {
                mn = mx = d;
            } else {
                mn = qMin(mn, d);
                mx = qMax(mx, d);
            }
            sum += d;
            ++count;
        }
        switch (s) {
        // Without any readable number the sum is 0, while minimum, maximum and average stay
        // invalid and show as an empty footer.
        case Summary::Sum: result = sum; break;
        case Summary::Min: result = count ? QVariant(mn) : QVariant(); break;
        case Summary::Max: result = count ? QVariant(mx) : QVariant(); break;
        case Summary::Average: result = count ? QVariant(sum / count) : QVariant(); break;
        default: break;
        }
    }
    m_summaryCache.insert(column, result);
    return result;
}

QString GridModel::summaryText(int column) const
{
    const QVariant v = summaryValue(column);
    if (!v.isValid())
        return QString();
    const GridColumn &c = m_columns[column];
    // A count does not borrow the column's own format, so 12 rows under an amount column read 12
    // and not an amount with decimals.
    if (c.summary == Summary::Count)
        return c.summaryFormat.isEmpty() ? QString::number(v.toInt())
                                         : formatNumber(v.toInt(), c.summaryFormat);
    const QString fmt = !c.summaryFormat.isEmpty() ? c.summaryFormat
                        : c.kind == GridColumn::Kind::Number ? c.format
                                                             : QStringLiteral(",0.00");
    return formatNumber(v.toDouble(), fmt);
}

// ---- model interface ------------------------------------------------------------

int GridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_view.size();
}

int GridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns.size();
}

QVariant GridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_view.size() || index.column() >= m_columns.size())
        return QVariant();
    // index.row() is a row of the view; from here on the cell is addressed by its source row.
    const int src = m_view[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        return cellText(src, index.column());
    case Qt::EditRole:
        return cellValue(src, index.column());
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(m_columns[index.column()].alignment);
    case Qt::CheckStateRole:
        // cellText() gives no text for a plain Check column, so its value reaches the view through
        // this role.
        if (m_columns[index.column()].kind == GridColumn::Kind::Check)
            return isTrue(cellValue(src, index.column())) ? Qt::Checked : Qt::Unchecked;
        return QVariant();
    default:
        return QVariant();
    }
}

// Writes an edit through to the source field. Returns true without writing, and without
// cellEdited, when the value is unchanged.
bool GridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !m_source)
        return false;
    const int src = sourceRow(index.row());
    const int col = sourceColumn(index.column());
    if (src < 0 || col < 0)
        return false;
    const QVariant before = rawValue(src, col);
    // Comparing variants alone is not enough, since int 1 equals double 1.0. Type and null state
    // are checked as well, so that a change in either is still written.
    if (before == value && before.isNull() == value.isNull()
        && before.typeId() == value.typeId())
        return true;
    if (!m_source->setData(m_source->index(src, col), value, Qt::EditRole))
        return false;
    emit cellEdited(index.row(), index.column(), value);
    return true;
}

Qt::ItemFlags GridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid() || index.column() >= m_columns.size())
        return Qt::NoItemFlags;
    const GridColumn &c = m_columns[index.column()];
    Qt::ItemFlags f = Qt::ItemIsEnabled;
    if (c.focusable && c.kind != GridColumn::Kind::Filler)
        f |= Qt::ItemIsSelectable;
    // Being marked editable is not enough; without a source field there is nowhere to write the
    // value.
    if (c.editable && m_sourceCol[index.column()] >= 0)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        if (section < 0 || section >= m_columns.size())
            return QVariant();
        if (role == Qt::DisplayRole)
            return m_columns[section].caption;
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
        return QVariant();
    }
    // The row header carries the marks. isMarked() accepts a negative source row and answers
    // false.
    if (role == Qt::CheckStateRole)
        return isMarked(sourceRow(section)) ? Qt::Checked : Qt::Unchecked;
    return QVariant();
}

} // namespace kv
