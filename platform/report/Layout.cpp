/*
 * Converts a report layout between XML and the Layout structure, and offers name lookup and page
 * measurements on it. Layout::fromXml hands each band to readBand, which hands its objects to
 * readObject; both read attributes through AttrReader, and these share one error string in which
 * the first message wins. When the whole file is read, checkRelations tests names and references
 * between bands, and only then is the caller's layout replaced. Layout::toXml leaves out many
 * values that equal the reader's defaults, so a default changed on one side must be changed on the
 * other.
 */
#include "platform/report/Layout.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace kv::report {

namespace {

struct BandTypeInfo
{
    BandType type;
    const char *name;
};

// Serves both directions, bandTypeName and bandTypeFromName. A type without an entry would be
// written with an empty name, which readBand rejects.
const BandTypeInfo kBandTypes[] = {
    {BandType::ReportTitle, "ReportTitle"}, {BandType::PageHeader, "PageHeader"},
    {BandType::ColumnHeader, "ColumnHeader"}, {BandType::DataHeader, "DataHeader"},
    {BandType::GroupHeader, "GroupHeader"}, {BandType::MasterData, "MasterData"},
    {BandType::DetailData, "DetailData"}, {BandType::GroupFooter, "GroupFooter"},
    {BandType::DataFooter, "DataFooter"}, {BandType::Summary, "Summary"},
    {BandType::PageFooter, "PageFooter"},
};

// Opaque colours are written as #rrggbb, others as #aarrggbb so that the alpha value survives. An
// invalid colour means "no colour" and gives an empty string, which AttrReader::color reads back
// as invalid.
QString colorText(const QColor &c)
{
    return c.isValid() ? c.name(c.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb) : QString();
}

// Ten significant digits hide binary noise, so 0.1 + 0.2 is written as 0.3. QString::number
// ignores the system locale, which keeps the decimal point readable for AttrReader::num.
QString numText(double v)
{
    return QString::number(v, 'g', 10);
}

// Inverse of AttrReader::frame: left and bottom give "left,bottom". No sides give an empty string,
// so toXml writes "none" itself.
QString frameText(int f)
{
    if (f == FrameAll)
        return QStringLiteral("all");
    QStringList parts;
    if (f & FrameLeft)
        parts << QStringLiteral("left");
    if (f & FrameTop)
        parts << QStringLiteral("top");
    if (f & FrameRight)
        parts << QStringLiteral("right");
    if (f & FrameBottom)
        parts << QStringLiteral("bottom");
    return parts.join(u',');
}

// An alignment without a known horizontal flag counts as left, the reader's default.
QString hAlignText(Qt::Alignment a)
{
    if (a & Qt::AlignHCenter)
        return QStringLiteral("center");
    if (a & Qt::AlignRight)
        return QStringLiteral("right");
    if (a & Qt::AlignJustify)
        return QStringLiteral("justify");
    return QStringLiteral("left");
}

// Whatever is neither top nor bottom counts as centred, the reader's default.
QString vAlignText(Qt::Alignment a)
{
    if (a & Qt::AlignTop)
        return QStringLiteral("top");
    if (a & Qt::AlignBottom)
        return QStringLiteral("bottom");
    return QStringLiteral("center");
}

/// Reads attributes with their checks; the first error stops the whole load.
class AttrReader
{
public:
    // The error string belongs to the caller and must outlive the reader. The getters are const
    // yet can write to it through the pointer.
    AttrReader(QXmlStreamAttributes a, QString *error) : m_a(std::move(a)), m_error(error) {}

    bool has(const char *n) const { return m_a.hasAttribute(QLatin1String(n)); }
    // The default stands in for a missing attribute only; one that is present but empty gives an
    // empty string.
    QString str(const char *n, const QString &def = QString()) const
    {
        return has(n) ? m_a.value(QLatin1String(n)).toString() : def;
    }
    // After a bad value the default is returned and the error noted, so the caller can read on and
    // check the error once at the end. The default itself is not checked against the range.
    double num(const char *n, double def, double min = -1e6, double max = 1e6) const
    {
        if (!has(n))
            return def;
        bool ok = false;
        const double v = str(n).trimmed().toDouble(&ok);
        if (!ok || v < min || v > max) {
            fail(QStringLiteral("\"%1\" özelliği geçersiz: \"%2\"").arg(QLatin1String(n), str(n)));
            return def;
        }
        return v;
    }
    bool flag(const char *n, bool def) const
    {
        if (!has(n))
            return def;
        const QString v = str(n).trimmed().toLower();
        if (v == u"true" || v == u"1" || v == u"yes")
            return true;
        if (v == u"false" || v == u"0" || v == u"no")
            return false;
        fail(QStringLiteral("\"%1\" özelliği true/false olmalı: \"%2\"").arg(QLatin1String(n), str(n)));
        return def;
    }
    // Three outcomes besides an error: a missing attribute gives the default, an empty one or
    // "none" gives an invalid colour meaning no colour, and anything else must parse.
    QColor color(const char *n, const QColor &def) const
    {
        if (!has(n))
            return def;
        const QString v = str(n).trimmed();
        if (v.isEmpty() || v == u"none")
            return QColor();
        QColor c = QColor::fromString(v);
        if (!c.isValid())
            fail(QStringLiteral("\"%1\" renk değil: \"%2\"").arg(QLatin1String(n), v));
        return c;
    }
    // Collects the listed sides into one set of flags. "none" adds nothing, so it is the same as
    // an empty or missing attribute here; callers whose default is a full frame test has("frame")
    // themselves.
    int frame(const char *n) const
    {
        int f = FrameNone;
        for (const QString &p : str(n).split(u',', Qt::SkipEmptyParts)) {
            const QString s = p.trimmed().toLower();
            if (s == u"all")
                f |= FrameAll;
            else if (s == u"left")
                f |= FrameLeft;
            else if (s == u"top")
                f |= FrameTop;
            else if (s == u"right")
                f |= FrameRight;
            else if (s == u"bottom")
                f |= FrameBottom;
            else if (s != u"none")
                fail(QStringLiteral("Çerçeve kenarı bilinmiyor: \"%1\"").arg(p));
        }
        return f;
    }
    // Splits at semicolons and trims the parts: "a; b;" gives "a" and "b".
    QStringList list(const char *n) const
    {
        QStringList out;
        for (const QString &p : str(n).split(u';', Qt::SkipEmptyParts))
            out << p.trimmed();
        return out;
    }
    // Keeps the first message, since later ones may merely follow from it.
    void fail(const QString &m) const
    {
        if (m_error->isEmpty())
            *m_error = m;
    }

private:
    const QXmlStreamAttributes m_a;
    QString *m_error;
};

// Expects the reader on the object's start tag and leaves it on the end tag. Attribute errors do
// not end the function early; they show in the return value. XML errors do not show there: they
// stay in the reader until fromXml asks for them.
bool readObject(QXmlStreamReader &xml, ObjectKind kind, ReportObject *o, QString *error)
{
    AttrReader a(xml.attributes(), error);
    o->kind = kind;
    o->name = a.str("name");
    // Left and top may be negative, width and height may not.
    o->geometry = QRectF(a.num("left", 0), a.num("top", 0), a.num("width", 20, 0), a.num("height", 5, 0));
    o->visible = a.str("visible");
    o->frame = a.frame("frame");
    // A line has no frame of its own, so its width and colour are kept in the frame fields under
    // other attribute names. toXml makes the same switch.
    o->frameWidth = a.num(kind == ObjectKind::Line ? "lineWidth" : "frameWidth", 0.2, 0, 20);
    o->frameColor = a.color(kind == ObjectKind::Line ? "color" : "frameColor", Qt::black);
    o->fillColor = a.color("fill", QColor());
    o->font.family = a.str("font");
    // Zero stands for "no size given"; toXml writes the size only when it is above zero.
    o->font.size = a.num("fontSize", 0, 0, 200);
    o->font.bold = a.flag("bold", false);
    o->font.italic = a.flag("italic", false);
    o->font.underline = a.flag("underline", false);
    o->format = a.str("format");
    o->hideZeros = a.flag("hideZeros", false);

    if (kind == ObjectKind::Text) {
        const QString h = a.str("align", QStringLiteral("left")).toLower();
        if (h == u"left")
            o->hAlign = Qt::AlignLeft;
        else if (h == u"center")
            o->hAlign = Qt::AlignHCenter;
        else if (h == u"right")
            o->hAlign = Qt::AlignRight;
        else if (h == u"justify")
            o->hAlign = Qt::AlignJustify;
        else
            a.fail(QStringLiteral("Hizalama bilinmiyor: \"%1\"").arg(h));
        const QString v = a.str("valign", QStringLiteral("center")).toLower();
        if (v == u"top")
            o->vAlign = Qt::AlignTop;
        else if (v == u"center")
            o->vAlign = Qt::AlignVCenter;
        else if (v == u"bottom")
            o->vAlign = Qt::AlignBottom;
        else
            a.fail(QStringLiteral("Dikey hizalama bilinmiyor: \"%1\"").arg(v));
        o->wordWrap = a.flag("wrap", false);
        o->autoHeight = a.flag("autoHeight", false);
        o->stretchToBand = a.flag("stretchToBand", false);
        o->textColor = a.color("color", Qt::black);
    } else if (kind == ObjectKind::Rect) {
        // A missing frame attribute means all sides here, while an explicit "none" is kept. toXml
        // relies on this difference when it leaves the attribute out.
        if (!a.has("frame"))
            o->frame = FrameAll;
        o->stretchToBand = a.flag("stretchToBand", false);
    } else if (kind == ObjectKind::Picture) {
        o->dataset = a.str("dataset");
        o->field = a.str("field");
        o->file = a.str("file");
        o->keepAspect = a.flag("keepAspect", true);
        o->center = a.flag("center", true);
    } else if (kind == ObjectKind::CrossTab) {
        o->dataset = a.str("dataset");
        o->rowField = a.str("rowField");
        o->columnField = a.str("columnField");
        o->cellFields = a.list("cells");
        o->cellCaptions = a.list("cellCaptions");
        o->cornerText = a.str("corner");
        // An empty totalCaption is kept as empty; the default caption applies only when the
        // attribute is missing.
        o->totalCaption = a.str("totalCaption", QStringLiteral("TOPLAM"));
        o->rowTotals = a.flag("rowTotals", true);
        o->columnTotals = a.flag("columnTotals", true);
        o->rowHeaderWidth = a.num("rowHeaderWidth", 50, 1, 1000);
        o->cellWidth = a.num("cellWidth", 25, 1, 1000);
        o->rowHeight = a.num("rowHeight", 5, 1, 1000);
        o->headerFill = a.color("headerFill", QColor());
        if (!a.has("frame"))
            o->frame = FrameAll;
        // A cross table needs its dataset, both axes and at least one cell field, so this is
        // refused at load.
        if (o->dataset.isEmpty() || o->rowField.isEmpty() || o->columnField.isEmpty()
            || o->cellFields.isEmpty())
            a.fail(QStringLiteral("Çapraz tablo \"%1\" için dataset, rowField, columnField ve cells gerekli")
                       .arg(o->name));
    }

    // Both branches move to the object's end tag, otherwise the loop in readBand would take up in
    // the middle of this element. A child element inside a text raises an XML error; for the other
    // kinds the content is skipped.
    if (kind == ObjectKind::Text) {
        o->text = xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
    } else {
        xml.skipCurrentElement();
    }
    return error->isEmpty();
}

// Expects the reader on the band's start tag. A false result always comes with a message in
// |error|; a true result does not rule out an XML error, which ends the object loop quietly and is
// picked up by fromXml.
bool readBand(QXmlStreamReader &xml, Band *b, QString *error)
{
    AttrReader a(xml.attributes(), error);
    if (!bandTypeFromName(a.str("type"), &b->type)) {
        a.fail(QStringLiteral("Bant türü bilinmiyor: \"%1\"").arg(a.str("type")));
        return false;
    }
    b->name = a.str("name");
    b->height = a.num("height", 10, 0, 2000);
    b->stretch = a.flag("stretch", false);
    b->visible = a.str("visible");
    b->keepTogether = a.flag("keepTogether", false);
    b->startNewPage = a.flag("startNewPage", false);
    b->reprintOnNewPage = a.flag("reprintOnNewPage", false);
    b->onFirstPage = a.flag("onFirstPage", true);
    b->onLastPage = a.flag("onLastPage", true);
    b->dataset = a.str("dataset");
    // The upper limit keeps the value within int before the conversion, which cuts off a fraction.
    b->rowCount = int(a.num("rowCount", 1, 0, 1e6));
    b->master = a.str("master");
    b->masterFields = a.list("masterFields");
    b->detailFields = a.list("detailFields");
    b->forBand = a.str("for");
    b->condition = a.str("condition");
    // Stop before the objects if an attribute of the band itself was wrong.
    if (!error->isEmpty())
        return false;

    // Runs until the band's end tag; this works because readObject consumes its element
    // completely.
    while (xml.readNextStartElement()) {
        const QStringView tag = xml.name();
        ObjectKind kind;
        if (tag == u"text")
            kind = ObjectKind::Text;
        else if (tag == u"line")
            kind = ObjectKind::Line;
        else if (tag == u"rect")
            kind = ObjectKind::Rect;
        else if (tag == u"picture")
            kind = ObjectKind::Picture;
        else if (tag == u"crosstab")
            kind = ObjectKind::CrossTab;
        else {
            *error = QStringLiteral("Bilinmeyen nesne: <%1>").arg(tag);
            return false;
        }
        ReportObject o;
        if (!readObject(xml, kind, &o, error))
            return false;
        b->objects.append(o);
    }
    return true;
}

// Returns the first problem as text, or an empty string. It needs the complete layout, because a
// band may refer to one that comes later in the file.
QString checkRelations(const Layout &l)
{
    // Bands and objects share one set of names, compared without regard to case as the lookups do.
    // Once this pass is done a name leads to at most one band, and an empty reference leads to
    // none, because empty names are refused.
    QStringList names;
    auto checkName = [&names](const QString &n) -> QString {
        if (n.isEmpty())
            return QStringLiteral("Adı olmayan bant veya nesne var");
        for (const QString &x : std::as_const(names))
            if (x.compare(n, Qt::CaseInsensitive) == 0)
                return QStringLiteral("\"%1\" adı birden çok kez kullanılmış").arg(n);
        names << n;
        return QString();
    };
    for (const Band &b : l.bands) {
        if (QString e = checkName(b.name); !e.isEmpty())
            return e;
        for (const ReportObject &o : b.objects)
            if (QString e = checkName(o.name); !e.isEmpty())
                return e;
    }
    for (const Band &b : l.bands) {
        auto target = [&](const QString &n) { return l.band(n); };
        switch (b.type) {
        case BandType::DetailData: {
            const Band *m = target(b.master);
            if (!m || !isDataBand(m->type) || m == &b)
                return QStringLiteral("\"%1\" bandının ana bandı (master) bir veri bandı olmalı").arg(b.name);
            // Two empty lists pass, so a detail band may go without linking fields.
            if (b.masterFields.size() != b.detailFields.size())
                return QStringLiteral("\"%1\" bandında masterFields ve detailFields aynı sayıda olmalı").arg(b.name);
            // A cycle of details would recurse for ever.
            const Band *up = m;
            // Climbs from master to master until a band that is not a detail. With D1 under D2 and
            // D2 under D1, checking D1 goes to D2 and back to D1, which is reported. The guard
            // covers a loop that does not include this band: with A under B, B under C and C under
            // B, the climb from A never returns to A and stops by count. A missing master ends the
            // climb and is reported when its own detail band is checked.
            for (int guard = 0; up && up->type == BandType::DetailData; ++guard) {
                if (up == &b || guard > l.bands.size())
                    return QStringLiteral("\"%1\" bandının ana bant zinciri döngü oluşturuyor").arg(b.name);
                up = target(up->master);
            }
            break;
        }
        case BandType::DataHeader:
        case BandType::DataFooter:
        case BandType::GroupHeader: {
            const Band *t = target(b.forBand);
            if (!t || !isDataBand(t->type))
                return QStringLiteral("\"%1\" bandının \"for\" özelliği bir veri bandı olmalı").arg(b.name);
            break;
        }
        // A footer names its group header, not the data band; the header in turn names the data
        // band.
        case BandType::GroupFooter: {
            const Band *t = target(b.forBand);
            if (!t || t->type != BandType::GroupHeader)
                return QStringLiteral("\"%1\" bandının \"for\" özelliği bir grup başlığı olmalı").arg(b.name);
            break;
        }
        default:
            break;
        }
        // A condition made of blanks counts as empty too.
        if (b.type == BandType::GroupHeader && b.condition.trimmed().isEmpty())
            return QStringLiteral("\"%1\" grup başlığının koşulu (condition) boş").arg(b.name);
    }
    return QString();
}

} // namespace

QString bandTypeName(BandType t)
{
    for (const BandTypeInfo &i : kBandTypes)
        if (i.type == t)
            return QLatin1String(i.name);
    return QString();
}

// Ignores case. |out| is left untouched when the name is unknown.
bool bandTypeFromName(const QString &name, BandType *out)
{
    for (const BandTypeInfo &i : kBandTypes)
        if (name.compare(QLatin1String(i.name), Qt::CaseInsensitive) == 0) {
            *out = i.type;
            return true;
        }
    return false;
}

bool isDataBand(BandType t)
{
    return t == BandType::MasterData || t == BandType::DetailData;
}

// These are also the tags that readBand accepts, so a new kind needs its name in both places. The
// switch has no default, which lets a compiler warn about a kind left out.
QString objectKindName(ObjectKind k)
{
    switch (k) {
    case ObjectKind::Text: return QStringLiteral("text");
    case ObjectKind::Line: return QStringLiteral("line");
    case ObjectKind::Rect: return QStringLiteral("rect");
    case ObjectKind::Picture: return QStringLiteral("picture");
    case ObjectKind::CrossTab: return QStringLiteral("crosstab");
    }
    return QString();
}

// Sizes are in millimetres, listed upright. A paper name not listed here gives A4.
QSizeF PageSetup::size() const
{
    QSizeF s(210, 297);
    const QString p = paper.toUpper();
    if (p == u"A5")
        s = QSizeF(148, 210);
    else if (p == u"A3")
        s = QSizeF(297, 420);
    else if (p == u"LETTER")
        s = QSizeF(215.9, 279.4);
    else if (p == u"CUSTOM")
        s = QSizeF(customWidth, customHeight);
    // Landscape swaps the sides of a custom size as well: A5 becomes 210 x 148, and a custom 100 x
    // 200 becomes 200 x 100.
    return landscape ? s.transposed() : s;
}

// Margins that use up the whole page still leave an area of 1 x 1, so callers never get an empty
// or negative rectangle. A4 with margins of 10 gives 190 x 277.
QRectF PageSetup::contentRect() const
{
    const QSizeF s = size();
    return QRectF(marginLeft, marginTop, qMax(1.0, s.width() - marginLeft - marginRight),
                  qMax(1.0, s.height() - marginTop - marginBottom));
}

// The gaps lie between columns only, one fewer than the columns. For a content width of 190, three
// columns and a gap of 5 this is (190 - 10) / 3 = 60. A count below one is treated as one column.
double PageSetup::columnWidth() const
{
    const int n = qMax(1, columns);
    return qMax(1.0, (contentRect().width() - (n - 1) * columnGap) / n);
}

// The result points into |bands|, so do not hold it across adding or removing bands. Null when no
// name matches.
Band *Layout::band(const QString &name)
{
    for (Band &b : bands)
        if (b.name.compare(name, Qt::CaseInsensitive) == 0)
            return &b;
    return nullptr;
}

const Band *Layout::band(const QString &name) const
{
    // Borrows the search of the other overload, which changes no band; the result is const again
    // for the caller.
    return const_cast<Layout *>(this)->band(name);
}

// Searches band by band and returns a pointer into that band's objects. |bandIndex| may be null,
// and it is written only when the object is found.
ReportObject *Layout::object(const QString &name, int *bandIndex)
{
    for (int i = 0; i < bands.size(); ++i)
        for (ReportObject &o : bands[i].objects)
            if (o.name.compare(name, Qt::CaseInsensitive) == 0) {
                if (bandIndex)
                    *bandIndex = i;
                return &o;
            }
    return nullptr;
}

const ReportObject *Layout::object(const QString &name, int *bandIndex) const
{
    return const_cast<Layout *>(this)->object(name, bandIndex);
}

// Counts up from 1 until the name is free among bands and objects alike, since checkRelations
// demands that. With "Text1" and "text2" taken, "Text" gives "Text3".
QString Layout::uniqueName(const QString &prefix) const
{
    for (int i = 1;; ++i) {
        const QString n = prefix + QString::number(i);
        if (!band(n) && !object(n))
            return n;
    }
}

// Builds a local layout and copies it to |out| as the last step, so a failed load leaves the
// caller's layout as it was.
Result Layout::fromXml(const QByteArray &data, Layout *out)
{
    QXmlStreamReader xml(data);
    Layout l;
    QString error;
    if (!xml.readNextStartElement() || xml.name() != u"report") {
        // With broken or empty XML the parser has an error of its own; that case goes on to the
        // common error handling below, which adds the position.
        if (!xml.hasError())
            return Result::failure(QStringLiteral("Rapor dosyası <report> ile başlamıyor"));
    } else {
        l.name = xml.attributes().value(QStringLiteral("name")).toString();
        // An error from a handler ends the loop at once. Otherwise it ends at the closing tag of
        // the report or at an XML error.
        while (error.isEmpty() && xml.readNextStartElement()) {
            const QStringView tag = xml.name();
            AttrReader a(xml.attributes(), &error);
            if (tag == u"page") {
                PageSetup &p = l.page;
                p.paper = a.str("paper", QStringLiteral("A4"));
                const QString up = p.paper.toUpper();
                if (up != u"A4" && up != u"A5" && up != u"A3" && up != u"LETTER" && up != u"CUSTOM")
                    a.fail(QStringLiteral("Kağıt boyutu bilinmiyor: \"%1\"").arg(p.paper));
                // Width and height are checked for any paper but take effect for a custom one
                // only.
                p.customWidth = a.num("width", 210, 20, 2000);
                p.customHeight = a.num("height", 297, 20, 2000);
                const QString o = a.str("orientation", QStringLiteral("portrait")).toLower();
                if (o != u"portrait" && o != u"landscape")
                    a.fail(QStringLiteral("Sayfa yönü bilinmiyor: \"%1\"").arg(o));
                p.landscape = o == u"landscape";
                p.marginLeft = a.num("marginLeft", 10, 0, 500);
                p.marginTop = a.num("marginTop", 10, 0, 500);
                p.marginRight = a.num("marginRight", 10, 0, 500);
                p.marginBottom = a.num("marginBottom", 10, 0, 500);
                p.columns = int(a.num("columns", 1, 1, 20));
                p.columnGap = a.num("columnGap", 5, 0, 500);
                p.fontFamily = a.str("font", QStringLiteral("DejaVu Sans"));
                p.fontSize = a.num("fontSize", 9, 1, 200);
                // Moves past the end tag, so that the loop finds the next element of the report
                // rather than something inside this one.
                xml.skipCurrentElement();
            } else if (tag == u"dataset") {
                const QString n = a.str("name").trimmed();
                if (n.isEmpty())
                    a.fail(QStringLiteral("Adı olmayan dataset"));
                l.datasets << n;
                xml.skipCurrentElement();
            } else if (tag == u"variable") {
                Variable v;
                v.name = a.str("name").trimmed();
                if (v.name.isEmpty())
                    a.fail(QStringLiteral("Adı olmayan değişken"));
                // The value is kept with its surrounding blanks, unlike the name.
                v.value = xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
                l.variables << v;
            } else if (tag == u"band") {
                Band b;
                if (readBand(xml, &b, &error))
                    l.bands << b;
            } else {
                error = QStringLiteral("Bilinmeyen öğe: <%1>").arg(tag);
            }
        }
    }
    // A parser error counts only when no handler has reported something more specific.
    if (error.isEmpty() && xml.hasError())
        error = xml.errorString();
    // The position is where the reader stopped, which can lie after the faulty attribute, because
    // an object is read to its end before its error is acted on.
    if (!error.isEmpty())
        return Result::failure(QStringLiteral("%1 (satır %2, sütun %3)")
                                   .arg(error).arg(xml.lineNumber()).arg(xml.columnNumber()));
    // These errors carry no position: the file has been read to the end, and the messages name the
    // band or object instead.
    if (QString e = checkRelations(l); !e.isEmpty())
        return Result::failure(e);
    *out = l;
    return Result::success();
}

// Writes the layout in the form fromXml reads. Values are left out where the reader would fill in
// the same ones, or where they have no effect for that kind of band or object.
QByteArray Layout::toXml() const
{
    QByteArray data;
    QXmlStreamWriter w(&data);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(2);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("report"));
    // Written for the file's sake; fromXml does not look at it.
    w.writeAttribute(QStringLiteral("version"), QStringLiteral("1"));
    if (!name.isEmpty())
        w.writeAttribute(QStringLiteral("name"), name);

    // These helpers add to the element opened last, so an element's attributes must be written
    // before its text or the next element.
    auto attr = [&w](const char *n, const QString &v) { w.writeAttribute(QLatin1String(n), v); };
    auto num = [&](const char *n, double v) { attr(n, numText(v)); };
    // |def| must be the default that readBand or readObject passes for the same attribute, or an
    // omitted flag would come back reversed.
    auto flag = [&](const char *n, bool v, bool def) {
        if (v != def)
            attr(n, v ? QStringLiteral("true") : QStringLiteral("false"));
    };
    auto optional = [&](const char *n, const QString &v) {
        if (!v.isEmpty())
            attr(n, v);
    };

    // An empty element still takes the attributes that follow and needs no writeEndElement.
    w.writeEmptyElement(QStringLiteral("page"));
    attr("paper", page.paper);
    // For other papers the custom size is not saved, and it comes back as 210 x 297.
    if (page.paper.compare(QLatin1String("Custom"), Qt::CaseInsensitive) == 0) {
        num("width", page.customWidth);
        num("height", page.customHeight);
    }
    attr("orientation", page.landscape ? QStringLiteral("landscape") : QStringLiteral("portrait"));
    num("marginLeft", page.marginLeft);
    num("marginTop", page.marginTop);
    num("marginRight", page.marginRight);
    num("marginBottom", page.marginBottom);
    // The gap has no meaning with one column; it is then dropped and comes back as 5.
    if (page.columns > 1) {
        num("columns", page.columns);
        num("columnGap", page.columnGap);
    }
    attr("font", page.fontFamily);
    num("fontSize", page.fontSize);

    for (const QString &d : datasets) {
        w.writeEmptyElement(QStringLiteral("dataset"));
        attr("name", d);
    }
    for (const Variable &v : variables) {
        w.writeStartElement(QStringLiteral("variable"));
        attr("name", v.name);
        w.writeCharacters(v.value);
        w.writeEndElement();
    }

    for (const Band &b : bands) {
        w.writeStartElement(QStringLiteral("band"));
        attr("type", bandTypeName(b.type));
        attr("name", b.name);
        num("height", b.height);
        flag("stretch", b.stretch, false);
        optional("visible", b.visible);
        flag("keepTogether", b.keepTogether, false);
        flag("startNewPage", b.startNewPage, false);
        flag("reprintOnNewPage", b.reprintOnNewPage, false);
        flag("onFirstPage", b.onFirstPage, true);
        flag("onLastPage", b.onLastPage, true);
        optional("dataset", b.dataset);
        // The count is saved only for data bands without a dataset; elsewhere it comes back as 1.
        if (isDataBand(b.type) && b.dataset.isEmpty() && b.rowCount != 1)
            num("rowCount", b.rowCount);
        optional("master", b.master);
        optional("masterFields", b.masterFields.join(u';'));
        optional("detailFields", b.detailFields.join(u';'));
        optional("for", b.forBand);
        optional("condition", b.condition);

        for (const ReportObject &o : b.objects) {
            const bool isText = o.kind == ObjectKind::Text;
            // Only texts have content, so only they need a start tag and an end tag; the other
            // kinds are empty elements.
            if (isText)
                w.writeStartElement(objectKindName(o.kind));
            else
                w.writeEmptyElement(objectKindName(o.kind));
            attr("name", o.name);
            num("left", o.geometry.x());
            num("top", o.geometry.y());
            num("width", o.geometry.width());
            num("height", o.geometry.height());
            optional("visible", o.visible);
            if (o.kind == ObjectKind::Line) {
                num("lineWidth", o.frameWidth);
                if (o.frameColor != Qt::black)
                    attr("color", colorText(o.frameColor));
            } else {
                // Must match readObject: a missing frame means all sides for rectangles and cross
                // tables, and none for texts and pictures. For this reason a rectangle without
                // sides needs an explicit "none".
                const int defFrame = (o.kind == ObjectKind::Rect || o.kind == ObjectKind::CrossTab)
                                         ? int(FrameAll) : int(FrameNone);
                if (o.frame != defFrame)
                    attr("frame", o.frame == FrameNone ? QStringLiteral("none") : frameText(o.frame));
                // Without sides the width and colour are not saved; they come back as 0.2 and
                // black.
                if (o.frame != FrameNone) {
                    if (o.frameWidth != 0.2)
                        num("frameWidth", o.frameWidth);
                    if (o.frameColor != Qt::black)
                        attr("frameColor", colorText(o.frameColor));
                }
                // Here a missing attribute already means no fill, so an invalid colour can simply
                // be left out.
                optional("fill", colorText(o.fillColor));
            }
            // Font and number format are saved for texts and cross tables only, although
            // readObject accepts them on other kinds.
            if (isText || o.kind == ObjectKind::CrossTab) {
                optional("font", o.font.family);
                if (o.font.size > 0)
                    num("fontSize", o.font.size);
                flag("bold", o.font.bold, false);
                flag("italic", o.font.italic, false);
                flag("underline", o.font.underline, false);
                optional("format", o.format);
                flag("hideZeros", o.hideZeros, false);
            }
            if (isText) {
                if (o.hAlign != Qt::AlignLeft)
                    attr("align", hAlignText(o.hAlign));
                if (!(o.vAlign & Qt::AlignVCenter))
                    attr("valign", vAlignText(o.vAlign));
                flag("wrap", o.wordWrap, false);
                flag("autoHeight", o.autoHeight, false);
                flag("stretchToBand", o.stretchToBand, false);
                if (o.textColor != Qt::black)
                    attr("color", colorText(o.textColor));
                // The content must come last, because writing it closes the start tag and no
                // attribute can follow.
                w.writeCharacters(o.text);
                w.writeEndElement();
            } else if (o.kind == ObjectKind::Rect) {
                flag("stretchToBand", o.stretchToBand, false);
            } else if (o.kind == ObjectKind::Picture) {
                optional("dataset", o.dataset);
                optional("field", o.field);
                optional("file", o.file);
                flag("keepAspect", o.keepAspect, true);
                flag("center", o.center, true);
            } else if (o.kind == ObjectKind::CrossTab) {
                attr("dataset", o.dataset);
                attr("rowField", o.rowField);
                attr("columnField", o.columnField);
                attr("cells", o.cellFields.join(u';'));
                optional("cellCaptions", o.cellCaptions.join(u';'));
                optional("corner", o.cornerText);
                // Written even when empty, so that a caption removed on purpose does not return as
                // the default.
                if (o.totalCaption != u"TOPLAM")
                    attr("totalCaption", o.totalCaption);
                flag("rowTotals", o.rowTotals, true);
                flag("columnTotals", o.columnTotals, true);
                num("rowHeaderWidth", o.rowHeaderWidth);
                num("cellWidth", o.cellWidth);
                num("rowHeight", o.rowHeight);
                optional("headerFill", colorText(o.headerFill));
            }
        }
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndDocument();
    return data;
}

} // namespace kv::report
