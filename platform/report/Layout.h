#pragma once
// The layout of a report as the designer edits it and the engine reads it: page
// settings, declared datasets and variables, and the bands with their objects.
// Stored as XML (docs/report-format.md); all lengths are millimetres.

#include <QColor>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

namespace kv::report {

/// Outcome of an operation that can fail with a message for the user.
struct Result
{
    bool ok = true;
    QString message;

    static Result success() { return {}; }
    static Result failure(const QString &m) { return {false, m}; }
    explicit operator bool() const { return ok; }
};

enum class BandType {
    ReportTitle,
    PageHeader,
    ColumnHeader,
    DataHeader,  ///< before the rows of the data band named by `forBand`
    GroupHeader, ///< starts a group of the data band `forBand` when `condition` changes
    MasterData,  ///< one print per row of `dataset` (once when it has none)
    DetailData,  ///< rows of `dataset` under each row of the data band `master`
    GroupFooter, ///< closes the group started by the GroupHeader `forBand`
    DataFooter,  ///< after the rows of the data band `forBand`
    Summary,
    PageFooter
};

QString bandTypeName(BandType t);
/// False when the text names no band type.
bool bandTypeFromName(const QString &name, BandType *out);
bool isDataBand(BandType t);

enum class ObjectKind { Text, Line, Rect, Picture, CrossTab };

QString objectKindName(ObjectKind k);

/// Sides of a frame.
enum FrameSide { FrameNone = 0, FrameLeft = 1, FrameTop = 2, FrameRight = 4, FrameBottom = 8,
                 FrameAll = 15 };

struct FontSpec
{
    QString family; ///< empty: the page's font
    double size = 0; ///< points; 0: the page's size
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

/// One object on a band. A single struct for every kind keeps the designer's
/// property editing and the file format uniform; each kind reads its own fields.
struct ReportObject
{
    ObjectKind kind = ObjectKind::Text;
    QString name;
    QRectF geometry; ///< relative to the band's top left corner, mm

    // Text
    QString text; ///< literal text with [expressions]
    FontSpec font;
    Qt::Alignment hAlign = Qt::AlignLeft;
    Qt::Alignment vAlign = Qt::AlignVCenter;
    bool wordWrap = false;
    bool autoHeight = false;    ///< grows to fit its text (the band stretches with it)
    bool stretchToBand = false; ///< takes the band's final height
    bool hideZeros = false;     ///< a value that is numerically zero prints empty
    QString format;             ///< display format of numbers (",0.00") and dates ("dd.mm.yyyy")
    QColor textColor = Qt::black;

    // Text, Rect, CrossTab
    int frame = FrameNone;
    double frameWidth = 0.2; ///< mm; also the width of a Line
    QColor frameColor = Qt::black;
    QColor fillColor;        ///< invalid: no fill

    QString visible; ///< expression; empty: always shown

    // Picture
    QString dataset;  ///< also CrossTab
    QString field;
    QString file;     ///< relative to the layout file's folder
    bool keepAspect = true;
    bool center = true;

    // CrossTab
    QString rowField;
    QString columnField;
    QStringList cellFields;
    QStringList cellCaptions;
    QString cornerText;
    QString totalCaption = QStringLiteral("TOPLAM");
    bool rowTotals = true;    ///< a total column at the right
    bool columnTotals = true; ///< a total row at the bottom
    double rowHeaderWidth = 50;
    double cellWidth = 25;
    double rowHeight = 5;
    QColor headerFill;
};

struct Band
{
    BandType type = BandType::MasterData;
    QString name;
    double height = 10;
    bool stretch = false;       ///< grows with its auto-height objects
    QString visible;            ///< expression; empty: always printed
    bool keepTogether = false;  ///< a data row and its details move to the next page together
    bool startNewPage = false;  ///< each print begins on a fresh page
    bool reprintOnNewPage = false; ///< headers: printed again at the top of a continued page
    bool onFirstPage = true;    ///< page header and footer
    bool onLastPage = true;     ///< page footer
    QString dataset;            ///< data bands
    int rowCount = 1;           ///< data bands without a dataset
    QString master;             ///< DetailData: the data band above it
    QStringList masterFields;   ///< DetailData: key fields of the master's dataset
    QStringList detailFields;   ///< DetailData: matching fields of its own dataset
    QString forBand;            ///< DataHeader/DataFooter/GroupHeader: the data band; GroupFooter: the GroupHeader
    QString condition;          ///< GroupHeader expression
    QList<ReportObject> objects;
};

struct PageSetup
{
    QString paper = QStringLiteral("A4"); ///< A4, A5, A3, Letter or Custom
    double customWidth = 210;  ///< mm, portrait, Custom only
    double customHeight = 297;
    bool landscape = false;
    double marginLeft = 10, marginTop = 10, marginRight = 10, marginBottom = 10;
    int columns = 1;
    double columnGap = 5;
    QString fontFamily = QStringLiteral("DejaVu Sans");
    double fontSize = 9;

    /// The sheet in mm as it is printed (orientation applied).
    QSizeF size() const;
    /// The printable area inside the margins, in mm on the sheet.
    QRectF contentRect() const;
    /// Width of one page column.
    double columnWidth() const;
};

struct Variable
{
    QString name;
    QString value; ///< default text, replaced by Report::setVariable
};

struct Layout
{
    QString name;
    PageSetup page;
    QStringList datasets;
    QList<Variable> variables;
    QList<Band> bands;

    Band *band(const QString &name);
    const Band *band(const QString &name) const;
    /// The object of that name in any band, or nullptr; bandIndex receives its band.
    ReportObject *object(const QString &name, int *bandIndex = nullptr);
    const ReportObject *object(const QString &name, int *bandIndex = nullptr) const;
    /// A name of the given prefix not used by any band or object ("Text" -> "Text3").
    QString uniqueName(const QString &prefix) const;

    /// Reads a layout; on failure `out` is untouched and the message names the line.
    static Result fromXml(const QByteArray &xml, Layout *out);
    QByteArray toXml() const;
};

} // namespace kv::report
