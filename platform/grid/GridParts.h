#pragma once
// The pieces a kv::Grid is made of. Private to the grid; only Grid.cpp and
// GridParts.cpp include this header.

#include <QElapsedTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QWidget>

namespace kv {

class Grid;
class GridModel;

/// The find panel's text box: Turkish capitals, Esc clears, Ctrl+letter
/// commands and function keys stay with the window.
class FindEdit : public QLineEdit
{
public:
    FindEdit(Grid *grid, QWidget *parent);

protected:
    bool event(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    Grid *m_grid;
};

/// Column headers with a filter button per column and the sort arrow.
class GridHeader : public QHeaderView
{
public:
    explicit GridHeader(Grid *grid);
    QRect filterButtonRect(int logical) const;

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent *e) override;

private:
    Grid *m_grid;
};

/// The row indicator with a check box per row (row marks).
class MarkHeader : public QHeaderView
{
public:
    explicit MarkHeader(Grid *grid);

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    Grid *m_grid;
};

class GridView : public QTableView
{
public:
    explicit GridView(Grid *grid);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void keyboardSearch(const QString &search) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    bool incrementalFind(const QString &text);
    Grid *m_grid;
    QString m_typed;
    QElapsedTimer m_typedTimer;
    int m_lastRow = -2;
};

class GridDelegate : public QStyledItemDelegate
{
public:
    explicit GridDelegate(Grid *grid);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
    bool eventFilter(QObject *editor, QEvent *event) override;

private:
    Grid *m_grid;
};

/// The summaries under the columns.
class GridFooter : public QWidget
{
public:
    explicit GridFooter(Grid *grid);
    QSize sizeHint() const override;
    /// The column under x (widget coordinates), -1 when none.
    int columnAt(int x) const;

protected:
    void paintEvent(QPaintEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;

private:
    int offset() const;
    Grid *m_grid;
};

} // namespace kv
