/*
 * Shared helpers for windows that show data module queries. A picker rebuilds its list whenever
 * its query resets or opens, and sorguyuYenile triggers this after a write, so pickers follow
 * changes without knowing who made them. The rest finds grid rows by ID, turns wheel movement into
 * row movement and runs counting statements.
 */
#include "clients/FormParts.h"

#include "data/DataQuery.h"
#include "data/uDmDac.h"
#include "data/uSeciciler.h"
#include "platform/Edits.h"
#include "platform/grid/Grid.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTableView>
#include <QWheelEvent>

namespace kv {

namespace {
// Owned by the grid, so it lives exactly as long as the pointer it uses.
class TekerlekFiltresi : public QObject
{
public:
    TekerlekFiltresi(Grid *g) : QObject(g), m_grid(g) {}
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() != QEvent::Wheel)
            return false;
        const int dy = static_cast<QWheelEvent *>(e)->angleDelta().y();
        if (dy != 0 && m_grid->rowCount() > 0) {
            // One event moves one row whatever its size, held within the list: on row 0 a turn up
            // stays on 0.
            const int r = qBound(0, m_grid->currentRow() + (dy > 0 ? -1 : 1), m_grid->rowCount() - 1);
            m_grid->setCurrentRow(r);
        }
        // Swallowed even when no row moves, otherwise the view would scroll.
        return true;
    }

private:
    Grid *m_grid;
};
} // namespace

int idSatiri(const Grid *grid, qint64 id)
{
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->value(r, QStringLiteral("ID")).toLongLong() == id)
            return r;
    return -1;
}

void tekerlekSatirGezer(Grid *grid)
{
    // Wheel events of a scrolling view arrive at its viewport, so a filter on the view itself
    // would miss them.
    grid->view()->viewport()->installEventFilter(new TekerlekFiltresi(grid));
}

// Definition picker ---------------------------------------------------------------

TanimSecici::TanimSecici(DataQuery *query, const QString &field, QWidget *parent)
    : FixedListCombo(parent), m_query(query), m_field(field)
{
    if (query) {
        connect(query, &QAbstractItemModel::modelReset, this, &TanimSecici::listeyiYenile);
        connect(query, &DataQuery::opened, this, &TanimSecici::listeyiYenile);
    }
    // Follows the user's choice; index -1 means nothing is chosen and gives an empty text.
    connect(this, &QComboBox::currentIndexChanged, this,
            [this](int i) { m_secim = i < 0 ? QString() : itemText(i); });
    listeyiYenile();
}

QString TanimSecici::deger() const { return m_secim; }

void TanimSecici::setDeger(const QString &text)
{
    m_secim = text.trimmed();
    listeyiYenile();
}

void TanimSecici::listeyiYenile()
{
    QStringList items;
    if (m_query && m_query->isOpen())
        for (int r = 0; r < m_query->count(); ++r) {
            const QString t = m_query->value(r, m_field).toString().trimmed();
            if (!t.isEmpty() && !items.contains(t))
                items << t;
        }
    // A stored text the list lacks is added at the end, so it can still be selected.
    if (!m_secim.isEmpty() && !items.contains(m_secim))
        items << m_secim;
    // Refilling moves the index; unblocked, the handler above would overwrite m_secim with a
    // passing value.
    const QSignalBlocker block(this);
    setItems(items);
    setCurrentIndex(m_secim.isEmpty() ? -1 : int(items.indexOf(m_secim)));
}

// Queries -----------------------------------------------------------------------

void sorguyuYenile(const QString &queryName)
{
    TfrmDmDac *dm = TfrmDmDac::create();
    DataQuery *q = dm->query(queryName);
    // Without a connection the query is left as it is.
    if (!q || !dm->bagli())
        return;
    try {
        if (q->isOpen()) {
            q->refresh();
            return;
        }
    } catch (const fb::Error &) {
        // A failed rerun closes the query and does not try to reopen it.
        q->close();
        return;
    }
    lookupAc(queryName);
}

void cariLookupYenile()
{
    sorguyuYenile(QStringLiteral("QryCariLookup"));
}

qint64 say(fb::Transaction &tr, const QString &sql, const QVariantMap &params)
{
    fb::Query q(tr, sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.bind(it.key(), it.value());
    q.open();
    // The first column of the first row; no row counts as 0.
    return q.isEmpty() ? 0 : q.rows().first().value(0).toLongLong();
}

} // namespace kv
