#pragma once
// The navigation bar on the left of the main window: a hamburger-menu style
// bar of groups, one group open at a time, 200 pixels wide when expanded and
// showing only the group pictures when collapsed. Items are actions, so their
// enabled and visible state follows the action.

#include <QFrame>
#include <QList>

class QAction;
class QIcon;
class QToolButton;
class QVBoxLayout;

namespace kv {

class NavigationBar : public QFrame
{
    Q_OBJECT
public:
    static constexpr int AcikGenislik = 200;
    static constexpr int KapaliGenislik = 40;

    explicit NavigationBar(QWidget *parent = nullptr);

    /// Adds a group and returns its index.
    int addGroup(const QString &text, const QIcon &icon, const QString &objectName);
    /// Adds an item to a group; the button shows the action.
    QToolButton *addItem(int group, QAction *action);

    int groupCount() const { return int(m_groups.size()); }
    QToolButton *groupButton(int group) const;
    QList<QToolButton *> itemButtons(int group) const;

    /// Opens one group and closes the others; -1 closes all.
    void expandGroup(int group);
    int expandedGroup() const { return m_expanded; }

    /// Collapsed: only the group pictures, no items.
    void setCollapsed(bool on);
    bool isCollapsed() const { return m_collapsed; }

signals:
    void collapsedChanged(bool collapsed);

private:
    struct Group
    {
        QToolButton *header;
        QWidget *items;
        QVBoxLayout *itemLayout;
        QList<QToolButton *> buttons;
        QString text;
    };
    void updateLayout();

    QToolButton *m_hamburger;
    QVBoxLayout *m_layout;
    QList<Group> m_groups;
    int m_expanded = -1;
    bool m_collapsed = false;
};

} // namespace kv
