#pragma once
// A framed group of radio buttons in columns with one chosen item index, as the
// login's connection type and the backup window's drive choice use it.

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QGridLayout;
class QRadioButton;

namespace kv {

class RadioGroup : public QGroupBox
{
    Q_OBJECT
public:
    explicit RadioGroup(const QString &title = QString(), int columns = 1, QWidget *parent = nullptr);

    void setItems(const QStringList &items);
    QStringList items() const { return m_items; }
    int count() const { return int(m_items.size()); }
    /// The chosen item, -1 when none.
    int itemIndex() const;
    void setItemIndex(int i);
    QString itemText(int i) const { return m_items.value(i); }
    QRadioButton *button(int i) const;
    void setColumns(int c);

signals:
    /// The user or setItemIndex() chose another item.
    void itemIndexChanged(int index);

private:
    void rebuild();
    QStringList m_items;
    int m_columns;
    QButtonGroup *m_group;
    QGridLayout *m_layout;
};

} // namespace kv
