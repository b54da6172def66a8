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

// MemoEdit ----------------------------------------------------------------------

MemoEdit::MemoEdit(int maxLength, QWidget *parent) : QPlainTextEdit(parent), m_max(maxLength)
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, &MemoEdit::cut);
}

void MemoEdit::setText(const QString &t)
{
    setPlainText(t.left(m_max));
}

void MemoEdit::cut()
{
    if (m_cutting || m_max <= 0)
        return;
    const QString t = toPlainText();
    if (t.size() <= m_max)
        return;
    m_cutting = true;
    QTextCursor c = textCursor();
    const int pos = qMin(c.position(), m_max);
    setPlainText(t.left(m_max));
    c = textCursor();
    c.setPosition(pos);
    setTextCursor(c);
    m_cutting = false;
}

void MemoEdit::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept();
        focusNextChild();
        return;
    }
    QPlainTextEdit::keyPressEvent(e);
}

void MemoEdit::insertFromMimeData(const QMimeData *source)
{
    // a pasted text keeps to one paragraph like a typed one
    if (source && source->hasText()) {
        QString t = source->text();
        t.replace(QLatin1String("\r\n"), QLatin1String(" "));
        t.replace(QLatin1Char('\n'), QLatin1Char(' '));
        t.replace(QLatin1Char('\r'), QLatin1Char(' '));
        insertPlainText(t);
        return;
    }
    QPlainTextEdit::insertFromMimeData(source);
}

// Amount field ------------------------------------------------------------------

namespace {
class SifirFiltresi : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        auto *a = static_cast<AmountEdit *>(o);
        // a text refused when the field was left stays for the user to mend
        if (e->type() == QEvent::FocusIn && a->refusal().isEmpty() && a->value() == 0)
            a->clear();
        else if (e->type() == QEvent::FocusOut && a->text().trimmed().isEmpty())
            a->setText(QStringLiteral("0"));
        return false;
    }
};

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
            const int r = qBound(0, m_grid->currentRow() + (dy > 0 ? -1 : 1), m_grid->rowCount() - 1);
            m_grid->setCurrentRow(r);
        }
        return true;
    }

private:
    Grid *m_grid;
};
} // namespace

void sifirdaBosalt(AmountEdit *e)
{
    e->installEventFilter(new SifirFiltresi(e));
}

int idSatiri(const Grid *grid, qint64 id)
{
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->value(r, QStringLiteral("ID")).toLongLong() == id)
            return r;
    return -1;
}

void tekerlekSatirGezer(Grid *grid)
{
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
    if (!m_secim.isEmpty() && !items.contains(m_secim))
        items << m_secim;
    const QSignalBlocker block(this);
    setItems(items);
    setCurrentIndex(m_secim.isEmpty() ? -1 : int(items.indexOf(m_secim)));
}

// Queries -----------------------------------------------------------------------

void sorguyuYenile(const QString &queryName)
{
    TfrmDmDac *dm = TfrmDmDac::create();
    DataQuery *q = dm->query(queryName);
    if (!q || !dm->bagli())
        return;
    try {
        if (q->isOpen()) {
            q->refresh();
            return;
        }
    } catch (const fb::Error &) {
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
    return q.isEmpty() ? 0 : q.rows().first().value(0).toLongLong();
}

} // namespace kv
