/*
 * Keeps a grid of radio buttons in step with a list of texts, using the position in the list as
 * the button id. Replacing the list or the column count discards the buttons and builds new ones,
 * so the choice is lost without a signal.
 */
#include "platform/RadioGroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

namespace kv {

RadioGroup::RadioGroup(const QString &title, int columns, QWidget *parent)
    : QGroupBox(title, parent), m_columns(qMax(1, columns)), m_group(new QButtonGroup(this)),
      m_layout(new QGridLayout(this))
{
    m_group->setExclusive(true);
    m_layout->setContentsMargins(8, 6, 8, 6);
    // A change toggles the old button off and the new one on; passing on only the second gives one
    // signal per change.
    connect(m_group, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on)
            emit itemIndexChanged(id);
    });
}

void RadioGroup::setItems(const QStringList &items)
{
    m_items = items;
    rebuild();
}

void RadioGroup::setColumns(int c)
{
    m_columns = qMax(1, c);
    rebuild();
}

void RadioGroup::rebuild()
{
    const QList<QAbstractButton *> old = m_group->buttons();
    for (QAbstractButton *b : old) {
        m_group->removeButton(b);
        delete b;
    }
    for (int i = 0; i < m_items.size(); ++i) {
        auto *b = new QRadioButton(m_items[i], this);
        b->setObjectName(objectName() + QStringLiteral("_%1").arg(i));
        m_group->addButton(b, i);
        // With 2 columns, item 3 lands in row 1, column 1.
        m_layout->addWidget(b, i / m_columns, i % m_columns);
    }
}

int RadioGroup::itemIndex() const { return m_group->checkedId(); }

void RadioGroup::setItemIndex(int i)
{
    if (QAbstractButton *b = m_group->button(i)) {
        if (b->isChecked())
            return;
        b->setChecked(true);
    } else if (QAbstractButton *c = m_group->checkedButton()) {
        // An exclusive group refuses to uncheck its checked button, so the rule is lifted for a
        // moment. The handler ignores the off toggle, hence the explicit -1 below.
        m_group->setExclusive(false);
        c->setChecked(false);
        m_group->setExclusive(true);
        emit itemIndexChanged(-1);
    }
}

QRadioButton *RadioGroup::button(int i) const { return qobject_cast<QRadioButton *>(m_group->button(i)); }

} // namespace kv
