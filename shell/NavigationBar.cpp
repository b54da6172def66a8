/*
 * Builds a side bar of collapsible groups, each a header button followed by a panel of item
 * buttons. The whole display follows from two values, m_expanded (the open group, or -1) and
 * m_collapsed; the methods that change them then call updateLayout, which sets every header and
 * panel anew. Groups are only ever appended, so an index from addGroup stays valid for the bar's
 * life and is what addItem needs.
 */
#include "shell/NavigationBar.h"

#include "shell/Theme.h"

#include <QAction>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv {

NavigationBar::NavigationBar(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("navAnaMenu"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    m_hamburger = new QToolButton(this);
    m_hamburger->setObjectName(QStringLiteral("navHamburger"));
    m_hamburger->setText(QStringLiteral("☰"));
    m_hamburger->setToolTip(QStringLiteral("Menü"));
    QFont hf = font();
    hf.setPixelSize(20);
    m_hamburger->setFont(hf);
    // As wide as the collapsed bar, so the button stays fully visible in both states.
    m_hamburger->setFixedSize(KapaliGenislik, 34);
    connect(m_hamburger, &QToolButton::clicked, this, [this] { setCollapsed(!m_collapsed); });
    outer->addWidget(m_hamburger);

    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("navIcerik"));
    m_layout = new QVBoxLayout(content);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    // The stretch stays last and takes the spare height, which keeps the groups at the top.
    m_layout->addStretch(1);
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);

    setFixedWidth(AcikGenislik);
}

int NavigationBar::addGroup(const QString &text, const QIcon &icon, const QString &objectName)
{
    const int index = int(m_groups.size());
    Group g;
    g.text = text;
    g.header = new QToolButton(this);
    g.header->setObjectName(objectName);
    g.header->setProperty("navGroup", true);
    g.header->setText(text);
    g.header->setToolTip(text);
    g.header->setIcon(icon);
    g.header->setIconSize(QSize(20, 20));
    g.header->setCheckable(true);
    g.header->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    g.header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    g.header->setMinimumHeight(30);
    // In a collapsed bar a click opens the bar and this group, even if the group was already the
    // expanded one. Otherwise it toggles: with group 2 open, a click on 2 gives -1 and closes it,
    // a click on 1 opens 1 instead.
    connect(g.header, &QToolButton::clicked, this, [this, index] {
        if (m_collapsed) {
            setCollapsed(false);
            expandGroup(index);
        } else {
            expandGroup(m_expanded == index ? -1 : index);
        }
    });
    g.items = new QWidget(this);
    g.itemLayout = new QVBoxLayout(g.items);
    g.itemLayout->setContentsMargins(0, 2, 0, 4);
    g.itemLayout->setSpacing(0);
    g.items->setVisible(false);
    // before the stretch at the end
    m_layout->insertWidget(m_layout->count() - 1, g.header);
    // For the first group the layout holds only the stretch: the header goes to 0, the count
    // becomes 2, and the panel goes to 1, right below its header.
    m_layout->insertWidget(m_layout->count() - 1, g.items);
    m_groups.append(g);
    // Gives the new header the style of the current state, as the bar may already be collapsed.
    updateLayout();
    return index;
}

// The group must be an index returned by addGroup; it is used without a range check.
QToolButton *NavigationBar::addItem(int group, QAction *action)
{
    Group &g = m_groups[group];
    auto *b = new QToolButton(g.items);
    b->setProperty("navItem", true);
    b->setDefaultAction(action);
    b->setObjectName(action->objectName() + QStringLiteral("Button"));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setIconSize(QSize(16, 16));
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    b->setAutoRaise(true);
    b->setVisible(action->isVisible());
    // A default action passes on its text, icon and enabled state but not its visibility, so that
    // is copied here on each change. With the button as context, the connection ends when the
    // button is destroyed.
    connect(action, &QAction::changed, b, [b, action] { b->setVisible(action->isVisible()); });
    g.itemLayout->addWidget(b);
    g.buttons.append(b);
    return b;
}

QToolButton *NavigationBar::groupButton(int group) const
{
    return group >= 0 && group < m_groups.size() ? m_groups[group].header : nullptr;
}

QList<QToolButton *> NavigationBar::itemButtons(int group) const
{
    return group >= 0 && group < m_groups.size() ? m_groups[group].buttons : QList<QToolButton *>();
}

void NavigationBar::expandGroup(int group)
{
    // An index out of range counts as -1, so no group is open.
    m_expanded = group >= 0 && group < m_groups.size() ? group : -1;
    updateLayout();
}

void NavigationBar::setCollapsed(bool on)
{
    if (m_collapsed == on)
        return;
    // m_expanded is left alone, so the same group is open again when the bar is widened.
    m_collapsed = on;
    setFixedWidth(on ? KapaliGenislik : AcikGenislik);
    updateLayout();
    emit collapsedChanged(on);
}

void NavigationBar::updateLayout()
{
    for (int i = 0; i < m_groups.size(); ++i) {
        Group &g = m_groups[i];
        const bool open = !m_collapsed && i == m_expanded;
        // A click has already flipped the checkable header by itself; this sets it back to the
        // real state. setChecked does not emit clicked, so the handler is not run again.
        g.header->setChecked(open);
        g.header->setToolButtonStyle(m_collapsed ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
        g.items->setVisible(open);
    }
}

} // namespace kv
