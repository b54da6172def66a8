#pragma once
// One column of a kv::Grid: which field it shows, how, and what the user may do with it.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class QAbstractItemModel;

namespace kv {

/// Footer figure of a column, over the rows the grid shows.
enum class Summary { None, Sum, Count, Min, Max, Average };

struct GridColumn
{
    enum class Kind {
        Text,     ///< the value as text
        Number,   ///< a number shown through `format` (see DisplayFormat.h)
        Date,     ///< dd.MM.yyyy
        Time,     ///< HH:mm
        DateTime, ///< dd.MM.yyyy HH:mm:ss, or `format` as a Qt date-time format
        Check,    ///< a check box over a true/false value
        Button,   ///< a push button on every row (Grid::buttonClicked)
        Filler    ///< a narrow empty column
    };

    QString field;    ///< the model's field; empty or unknown shows empty cells
    QString caption;
    QString name;     ///< the column's name in layout files and the API; the field when empty
    int width = 100;
    bool visible = true;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    Kind kind = Kind::Text;
    QString format;        ///< Number: display format; DateTime: Qt format
    bool blankZero = false; ///< Number: a value that shows as zero shows an empty cell
    bool editable = false;
    bool focusable = true;
    bool searchable = true; ///< the find panel searches it (while it is shown)
    bool sortable = true;
    bool filterable = true; ///< offers a header filter button
    bool movable = true;    ///< the user may drag it to another place (while the grid allows moving)
    bool upperCase = false; ///< editor keeps the text in Turkish capitals
    int maxLength = 0;      ///< editor limit, 0 for none
    Summary summary = Summary::None;
    QString summaryFormat;  ///< footer format; the column's format when empty
    QStringList items;      ///< editor: a fixed list of texts (the value is the text)
    /// Shows lookupField of the lookup model's row whose lookupKey is the value
    /// (a RowModel or a data module query; not owned).
    const QAbstractItemModel *lookup = nullptr;
    QString lookupKey = QStringLiteral("ID");
    QString lookupField;
    QString buttonText;
    /// Custom text of a value (phone masks, decoded codes); overrides the kind's text.
    std::function<QString(const QVariant &)> displayText;

    QString id() const { return name.isEmpty() ? field : name; }

    static GridColumn text(const QString &field, const QString &caption, int width = 100);
    /// The grids' amount: ",0.00 ;-,0.00 ", right aligned, zero shows empty.
    static GridColumn amount(const QString &field, const QString &caption, int width = 100);
    /// A number with its own display format, right aligned; zero shows (see withBlankZero).
    static GridColumn number(const QString &field, const QString &caption, const QString &format,
                             int width = 100);
    static GridColumn date(const QString &field, const QString &caption, int width = 80);
    static GridColumn time(const QString &field, const QString &caption, int width = 50);
    static GridColumn dateTime(const QString &field, const QString &caption, int width = 130);
    static GridColumn check(const QString &field, const QString &caption, int width = 30);
    static GridColumn button(const QString &name, const QString &caption,
                             const QString &buttonText, int width = 50);
    static GridColumn filler(const QString &name = QStringLiteral("FILLER"), int width = 15);

    GridColumn &hide() { visible = false; return *this; }
    GridColumn &centred() { alignment = Qt::AlignCenter; return *this; }
    GridColumn &alignRight() { alignment = Qt::AlignRight | Qt::AlignVCenter; return *this; }
    GridColumn &allowEdit(bool on = true) { editable = on; return *this; }
    GridColumn &noFocus() { focusable = false; editable = false; return *this; }
    GridColumn &noSearch() { searchable = false; return *this; }
    GridColumn &noSort() { sortable = false; return *this; }
    GridColumn &noFilter() { filterable = false; return *this; }
    GridColumn &noMove() { movable = false; return *this; }
    GridColumn &withName(const QString &n) { name = n; return *this; }
    GridColumn &withWidth(int w) { width = w; return *this; }
    GridColumn &withFormat(const QString &f) { format = f; return *this; }
    GridColumn &withBlankZero(bool on = true) { blankZero = on; return *this; }
    GridColumn &withSummary(Summary s, const QString &fmt = QString())
    { summary = s; summaryFormat = fmt; return *this; }
    GridColumn &withSum(const QString &fmt = QString()) { return withSummary(Summary::Sum, fmt); }
    GridColumn &withItems(const QStringList &list) { items = list; return *this; }
    GridColumn &withLookup(const QAbstractItemModel *model, const QString &shownField,
                           const QString &keyField = QStringLiteral("ID"))
    { lookup = model; lookupField = shownField; lookupKey = keyField; return *this; }
    GridColumn &withDisplay(std::function<QString(const QVariant &)> fn)
    { displayText = std::move(fn); return *this; }
    GridColumn &withUpperCase(bool on = true) { upperCase = on; return *this; }
    GridColumn &withMaxLength(int n) { maxLength = n; return *this; }
};

} // namespace kv
