/*
 * Builds ready-made column descriptions, one factory for each kind of cell. Each factory goes
 * through make(), which fills field, caption, width and kind and leaves the rest at the struct's
 * defaults; the factory then changes only what its kind needs. The result is a plain value, so
 * callers can chain the struct's setters on it before handing it to a grid.
 */
#include "platform/grid/GridColumn.h"

namespace kv {

namespace {

GridColumn make(const QString &field, const QString &caption, int width, GridColumn::Kind kind)
{
    GridColumn c;
    c.field = field;
    c.caption = caption;
    c.width = width;
    c.kind = kind;
    return c;
}

} // namespace

GridColumn GridColumn::text(const QString &field, const QString &caption, int width)
{
    return make(field, caption, width, Kind::Text);
}

GridColumn GridColumn::amount(const QString &field, const QString &caption, int width)
{
    GridColumn c = make(field, caption, width, Kind::Number);
    c.format = QStringLiteral(",0.00 ;-,0.00 ");
    c.blankZero = true;
    c.alignment = Qt::AlignRight | Qt::AlignVCenter;
    return c;
}

GridColumn GridColumn::number(const QString &field, const QString &caption, const QString &format,
                              int width)
{
    GridColumn c = make(field, caption, width, Kind::Number);
    c.format = format;
    c.alignment = Qt::AlignRight | Qt::AlignVCenter;
    return c;
}

GridColumn GridColumn::date(const QString &field, const QString &caption, int width)
{
    return make(field, caption, width, Kind::Date);
}

GridColumn GridColumn::time(const QString &field, const QString &caption, int width)
{
    return make(field, caption, width, Kind::Time);
}

GridColumn GridColumn::dateTime(const QString &field, const QString &caption, int width)
{
    return make(field, caption, width, Kind::DateTime);
}

GridColumn GridColumn::check(const QString &field, const QString &caption, int width)
{
    GridColumn c = make(field, caption, width, Kind::Check);
    c.alignment = Qt::AlignCenter;
    // A tick has no text to find, but the column can still be sorted and filtered, since those two
    // flags keep their default of true.
    c.searchable = false;
    return c;
}

GridColumn GridColumn::button(const QString &name, const QString &caption,
                              const QString &buttonText, int width)
{
    // There is no field behind a button, so id() rests on the name alone; if that is empty too,
    // GridModel::setColumns() makes one up from the position.
    GridColumn c = make(QString(), caption, width, Kind::Button);
    c.name = name;
    c.buttonText = buttonText;
    c.searchable = false;
    c.sortable = false;
    c.filterable = false;
    return c;
}

GridColumn GridColumn::filler(const QString &name, int width)
{
    GridColumn c = make(QString(), QString(), width, Kind::Filler);
    c.name = name;
    c.focusable = false;
    c.searchable = false;
    c.sortable = false;
    c.filterable = false;
    return c;
}

} // namespace kv
