/*
 * Turns a layout and its bound models into finished pages measured in millimetres, and draws such
 * pages on any painter. Report keeps the layout, the bindings and the result; prepare creates an
 * Engine, which compiles the bands into linked CBand records and then prints them in one or two
 * passes. Bands are first laid out relative to their own top and then placed at the shared cursor
 * m_y on the last page, with breaks adding footers and headers. Expressions read their values back
 * through the Environment methods, which depend on each Source's current row, the line numbers and
 * the accumulators. Evaluation errors are thrown as EvalError and become a Result in Engine::run.
 */
#include "platform/report/Report.h"

#include "platform/Turkce.h"
#include "platform/report/Expression.h"
#include "platform/report/Formats.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <atomic>
#include <cmath>

namespace kv::report {

namespace {

AmountInWordsFn g_amountInWords = nullptr;

// Each Source::refresh takes a new number from here, so no two refreshes share one, even in
// different reports. Field caches compare it to see whether a remembered column still holds.
std::atomic<quint64> g_version{1};

constexpr double kPadX = 0.5;       // mm between a text and its frame
constexpr int kMaxPages = 100000;   // a runaway layout stops here instead of eating the memory
// Stands in the text for the page count until all pages exist. The control character at its ends
// lets run pick out the affected texts with a search for one character.
const QString kTotalPagesToken = QStringLiteral("\u0001TP\u0001");

/// Text is measured on a fixed high-resolution device so that the page layout
/// does not depend on the screen the preview happens to run on.
const QPaintDevice *measureDevice()
{
    // 1200 dots per inch are 47244 dots per metre. kMeasureMmPerPx assumes the same density, so
    // the two must change together.
    static QImage img = [] {
        QImage i(1, 1, QImage::Format_ARGB32);
        i.setDotsPerMeterX(int(1200 / 0.0254));
        i.setDotsPerMeterY(int(1200 / 0.0254));
        return i;
    }();
    return &img;
}

constexpr double kMeasureMmPerPx = 25.4 / 1200.0;

// Text used to compare group values and detail keys. Seventeen significant digits keep any two
// different doubles apart, which a shorter display form would not.
QString keyText(const Value &v)
{
    if (v.type() == Value::Number)
        return QString::number(v.toNumber(), 'g', 17);
    return v.toString();
}

} // namespace

// The page size is given in portrait form and turned by the orientation: 297 x 210 mm becomes 210
// x 297 with Landscape. Margins are zero because item positions already contain them.
QPageLayout pageLayoutFor(const QSizeF &mm)
{
    const bool land = mm.width() > mm.height();
    return QPageLayout(QPageSize(land ? mm.transposed() : mm, QPageSize::Millimeter),
                       land ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

void setAmountInWords(AmountInWordsFn fn)
{
    g_amountInWords = fn;
}

AmountInWordsFn amountInWordsHook()
{
    return g_amountInWords;
}

// ---------------------------------------------------------------------------
// A bound dataset

struct Report::Source
{
    QString name;
    // The model is not owned. When it is destroyed the pointer becomes null, the row count becomes
    // 0 and Report::source treats the dataset as unbound.
    QPointer<QAbstractItemModel> model;
    QHash<QString, int> columns; ///< upper-case field name
    quint64 version = 0;
    // The row that field expressions read. Bands over the same dataset share it, so code that
    // moves it for one band has to put it back for the other.
    int current = 0;

    // Reads the field names again, preferring the UserRole header over the displayed one. Names
    // are trimmed and upper-cased, and the first of two equal names wins. The version is renewed
    // even without a model, so that cached columns are looked up again.
    void refresh()
    {
        columns.clear();
        version = g_version++;
        if (!model)
            return;
        const int n = model->columnCount();
        for (int c = 0; c < n; ++c) {
            QVariant h = model->headerData(c, Qt::Horizontal, Qt::UserRole);
            if (!h.isValid() || h.toString().isEmpty())
                h = model->headerData(c, Qt::Horizontal, Qt::DisplayRole);
            const QString key = h.toString().trimmed().toUpper();
            if (!key.isEmpty() && !columns.contains(key))
                columns.insert(key, c);
        }
    }
    int rowCount() const { return model ? model->rowCount() : 0; }
    // A row outside the model gives a null value instead of an error, for instance when the
    // dataset is empty. EditRole is read so that numbers and dates arrive as values, not as
    // display text.
    Value value(int row, int column) const
    {
        if (!model || row < 0 || row >= model->rowCount())
            return Value();
        return Value::fromVariant(model->data(model->index(row, column), Qt::EditRole));
    }
};

// ---------------------------------------------------------------------------
// The engine: one preparation

struct CObject
{
    // Points into the report's layout, which must not change while the engine runs.
    const ReportObject *def = nullptr;
    Memo memo;
    Memo format;               ///< a display format with [expressions], evaluated per print
    bool dynamicFormat = false;
    std::unique_ptr<Node> visible;
    std::shared_ptr<ItemStyle> style;
    std::shared_ptr<ItemStyle> headerStyle; ///< cross-tab headers
    QImage fileImage;
};

// A band of the layout together with its parsed expressions and its links to other bands. The
// links are plain pointers; they stay valid because the engine holds each CBand in its own
// allocation.
struct CBand
{
    const Band *def = nullptr;
    std::vector<CObject> objects;
    std::unique_ptr<Node> visible;
    std::unique_ptr<Node> condition;
    Report::Source *source = nullptr;
    CBand *master = nullptr;
    std::vector<CBand *> details;
    std::vector<CBand *> headers;
    std::vector<CBand *> footers;
    std::vector<CBand *> groups;     ///< GroupHeaders of this data band, outer first
    CBand *groupFooter = nullptr;    ///< of a GroupHeader
    std::vector<const Node *> accumulate; ///< aggregates counting this data band's rows
    // The other half of accumulate. For a sum in a group footer, the data band lists the node and
    // adds every printed row, while the footer lists the slot and clears it after printing, so the
    // next group starts at zero.
    std::vector<int> resets;              ///< aggregate slots shown by this band
    bool hasCrossTab = false;

    // Rows of this detail band's dataset by key text, in model order, built at first use by
    // detailRows.
    QHash<QString, QVector<int>> keyIndex;
    bool keyIndexValid = false;
};

// Running values of one aggregate. min and max mean something only once any is true.
struct Accumulator
{
    double sum = 0;
    double count = 0;
    double min = 0;
    double max = 0;
    bool any = false;
};

// Prepares a report once: compile appends to band lists that are expected to start empty, so each
// preparation uses a new engine. Layout position, aggregate values and line numbers are members
// shared by all printing methods.
class Engine : public Environment
{
public:
    Engine(Report &r) : m_r(r), m_layout(r.m_layout) {}

    Result run(std::vector<PreparedPage> *out);

    // Environment
    Value field(const QString &dataset, const QString &field, FieldCache &cache) override;
    Value systemName(SystemName n) override;
    Value variable(const QString &name) override;
    Value aggregate(const Node &node) override;
    QString amountInWords(double v) override;

private:
    struct Placed
    {
        std::vector<PageItem> items; ///< y relative to the band's top
        double height = 0;
    };
    // What is needed to undo a trial print. Pages and items are only ever appended, so their
    // counts are enough to cut them back, while accumulators and line numbers change in place and
    // are copied.
    struct Snapshot
    {
        size_t pages = 0;
        size_t items = 0;
        double y = 0;
        int column = 0;
        bool hasContent = false;
        std::vector<Accumulator> acc;
        std::vector<int> lines;
    };

    Result compile();
    Result compileObject(CBand &cb, const ReportObject &o, CObject *co);
    std::shared_ptr<ItemStyle> makeStyle(const ReportObject &o) const;
    Result registerAggregates(CBand &cb, Node &root);

    void pass();
    void startPage(bool headers = true);
    void printPageHeaders();
    /// The column headers and the bands reprinted on each column, as a break prints them.
    void printColumnHeaders();
    void finishPage(bool last);
    void newPage();
    void nextColumnOrPage();
    double columnX() const;
    double bottomLimit() const;

    void printData(CBand &b);
    void printRow(CBand &b, int row);
    void printGroupFooters(CBand &b, int fromLevel, int lastRow);
    /// Lays out and places a band; false when its visible expression hid it.
    bool printBand(CBand &b, bool flow = true);
    Placed layoutBand(CBand &b, double width);
    void place(const Placed &p, double x, bool flow);
    void printCrossTab(CBand &b, const CObject &co, double bandTop);
    void callHook(CBand &b, int row);
    QVector<int> detailRows(CBand &b);
    void accumulate(CBand &b);
    void resetAggregates(CBand &b);

    QString evalText(const CObject &co);
    QString formatValue(const Value &v, const QString &format, bool hideZeros) const;
    QString plainText(const Memo &m);
    bool evalVisible(const Node *n);
    double measureHeight(const ItemStyle &s, const QString &text, double width, bool wrap) const;
    QImage pictureImage(const CObject &co);

    Snapshot snapshot() const;
    void restore(const Snapshot &s);

    Report &m_r;
    const Layout &m_layout;
    std::vector<std::unique_ptr<CBand>> m_bands;
    std::vector<CBand *> m_pageHeaders, m_pageFooters, m_titles, m_columnHeaders, m_summaries, m_masters;
    std::vector<Accumulator> m_acc;
    int m_slots = 0;
    std::vector<int> m_lines; ///< line numbers of the data bands being printed, innermost last
    // Bands printed again at the top of each new column or page, outer ones first. Used as a
    // stack: whoever pushes a band also removes it.
    std::vector<CBand *> m_reprint;
    QHash<QByteArray, QImage> m_imageCache;

    std::vector<PreparedPage> m_pages;
    QRectF m_content;
    // Next free position in mm on the sheet, measured from its top edge.
    double m_y = 0;
    int m_column = 0;
    // Where the column headers start, below the page headers; later columns of the page begin
    // here.
    double m_columnTop = 0;
    // True once flowing content stands in the current column. Breaks are made only then, so a band
    // taller than the page is printed anyway instead of causing break after break.
    bool m_hasContent = false;
    // Set while headers and footers are printed, which must not start a break of their own.
    bool m_inBreak = false;
    bool m_twoPasses = false;
    int m_totalPages = 0; ///< 0 while not known
    QDateTime m_now;
    QString m_where;      ///< the object being evaluated, for error messages
};

Result Engine::run(std::vector<PreparedPage> *out)
{
    m_now = QDateTime::currentDateTime();
    // The clock is read once and cut to whole seconds, so date and time are the same on every page
    // and in both passes.
    m_now.setTime(QTime(m_now.time().hour(), m_now.time().minute(), m_now.time().second()));
    m_content = m_layout.page.contentRect();
    for (auto it = m_r.m_sources.begin(); it != m_r.m_sources.end(); ++it)
        it.value()->refresh();
    if (Result c = compile(); !c)
        return c;
    try {
        pass();
        // A page count used inside an expression can change what is printed, so the report is laid
        // out again with the count of the first pass. In that first pass the count reads as 0, and
        // the row hook is called in both passes.
        if (m_twoPasses) {
            m_totalPages = int(m_pages.size());
            // The hook may have refilled models during the first pass, so the detail rows are
            // indexed anew.
            for (auto &b : m_bands)
                b->keyIndexValid = false;
            pass();
        } else {
            const QString total = QString::number(m_pages.size());
            for (PreparedPage &p : m_pages)
                for (PageItem &i : p.items)
                    if (i.kind == PageItem::Text && i.text.contains(QChar(1)))
                        i.text.replace(kTotalPagesToken, total);
        }
    } catch (const EvalError &e) {
        return Result::failure(m_where.isEmpty() ? e.message
                                                 : QStringLiteral("%1: %2").arg(m_where, e.message));
    }
    *out = std::move(m_pages);
    return Result::success();
}

// --- compilation ------------------------------------------------------------

std::shared_ptr<ItemStyle> Engine::makeStyle(const ReportObject &o) const
{
    // All prints of an object share this one style. renderPage relies on that when it recognises a
    // style by its address.
    auto s = std::make_shared<ItemStyle>();
    s->font = QFont(o.font.family.isEmpty() ? m_layout.page.fontFamily : o.font.family);
    s->font.setPointSizeF(o.font.size > 0 ? o.font.size : m_layout.page.fontSize);
    s->font.setBold(o.font.bold);
    s->font.setItalic(o.font.italic);
    s->font.setUnderline(o.font.underline);
    // Hinting would round glyph widths differently at each resolution, and lines measured at 1200
    // dpi could then wrap elsewhere on screen or paper.
    s->font.setHintingPreference(QFont::PreferNoHinting);
    s->textColor = o.textColor;
    s->textFlags = int(o.hAlign | o.vAlign) | (o.wordWrap ? int(Qt::TextWordWrap) : 0);
    s->fill = o.fillColor;
    s->frame = o.frame;
    s->frameWidth = o.frameWidth;
    s->frameColor = o.frameColor;
    return s;
}

// Parses everything an object needs once, so that printing a row only evaluates. Aggregates found
// on the way are registered for the band cb, and a syntax error is returned with the object's
// name.
Result Engine::compileObject(CBand &cb, const ReportObject &o, CObject *co)
{
    co->def = &o;
    co->style = makeStyle(o);
    // registerAggregates puts this name into its messages.
    m_where = o.name;
    QString err;
    if (!o.visible.trimmed().isEmpty()) {
        co->visible = parseExpression(o.visible, &err);
        if (!co->visible)
            return Result::failure(QStringLiteral("%1 (görünürlük): %2").arg(o.name, err));
        // Whether the object is shown can depend on the final count, which no later text
        // replacement could correct.
        if (co->visible->mentionsTotalPages())
            m_twoPasses = true;
        if (Result r = registerAggregates(cb, *co->visible); !r)
            return r;
    }
    if (o.kind == ObjectKind::Text) {
        // A text given through Report::setText replaces the one in the layout before parsing, so
        // it may contain expressions too.
        const auto over = m_r.m_texts.constFind(o.name.toUpper());
        if (!compileMemo(over != m_r.m_texts.cend() ? *over : o.text, &co->memo, &err))
            return Result::failure(QStringLiteral("%1: %2").arg(o.name, err));
        if (o.format.contains(u'[')) {
            if (!compileMemo(o.format, &co->format, &err))
                return Result::failure(QStringLiteral("%1 (biçim): %2").arg(o.name, err));
            co->dynamicFormat = true;
            for (auto &part : co->format.parts)
                if (part.expr)
                    if (Result r = registerAggregates(cb, *part.expr); !r)
                        return r;
        }
        for (auto &part : co->memo.parts) {
            if (!part.expr)
                continue;
            // A part that is nothing but the page count can be filled in afterwards as text.
            // Inside a larger expression, such as a comparison, the number itself is needed and a
            // second pass is requested.
            const bool direct = part.expr->kind == Node::System && part.expr->op == int(SystemName::TotalPages);
            if (!direct && part.expr->mentionsTotalPages())
                m_twoPasses = true;
            if (Result r = registerAggregates(cb, *part.expr); !r)
                return r;
        }
    } else if (o.kind == ObjectKind::Picture && !o.file.isEmpty()) {
        QString path = o.file;
        // Without a file name there is no folder to start from, and a relative path is used as it
        // stands.
        if (QFileInfo(path).isRelative() && !m_r.m_fileName.isEmpty())
            path = QFileInfo(m_r.m_fileName).absoluteDir().filePath(path);
        co->fileImage.load(path); // a missing picture prints nothing
    } else if (o.kind == ObjectKind::CrossTab) {
        cb.hasCrossTab = true;
        // Cells are numbers, so the object's own alignment is replaced by right alignment; headers
        // get a bold, centred and wrapping copy of the style.
        co->style->textFlags = int(Qt::AlignRight | Qt::AlignVCenter);
        co->headerStyle = makeStyle(o);
        co->headerStyle->font.setBold(true);
        co->headerStyle->fill = o.headerFill;
        co->headerStyle->textFlags = int(Qt::AlignCenter) | int(Qt::TextWordWrap);
    }
    m_where.clear();
    return Result::success();
}

// Gives every aggregate in the expression its own slot and connects two bands to it: the data band
// whose rows are added and the band cb that shows the value and clears it. The data band keeps the
// node's address, so the parsed expression must live as long as the bands.
Result Engine::registerAggregates(CBand &cb, Node &root)
{
    Result result;
    root.visit([&](Node &n) {
        // The visit cannot be stopped early, so after a first error the remaining nodes are passed
        // over.
        if (n.kind != Node::Aggregate || !result)
            return;
        CBand *data = nullptr;
        if (!n.name.isEmpty()) {
            for (auto &b : m_bands)
                if (b->def->name.compare(n.name, Qt::CaseInsensitive) == 0)
                    data = b.get();
            if (!data || !isDataBand(data->def->type)) {
                result = Result::failure(QStringLiteral("%1: \"%2\" bir veri bandı değil").arg(m_where, n.name));
                return;
            }
        } else {
            // Without a band name a footer counts the rows of its own data band.
            const Band *d = cb.def;
            // A group footer names its group header, and only the header names the data band,
            // hence two steps: footer to header here, header to data band below.
            if (d->type == BandType::GroupFooter)
                d = m_layout.band(d->forBand);
            if (d && (d->type == BandType::DataFooter || d->type == BandType::GroupHeader))
                d = m_layout.band(d->forBand);
            for (auto &b : m_bands)
                if (d && b->def == d && isDataBand(d->type))
                    data = b.get();
            if (!data) {
                result = Result::failure(QStringLiteral("%1: toplam işlevinde bant adı gerekli").arg(m_where));
                return;
            }
        }
        // Slots are numbered through the whole report and index m_acc; the third aggregate
        // registered gets slot 2.
        n.slot = m_slots++;
        data->accumulate.push_back(&n);
        cb.resets.push_back(n.slot);
    });
    return result;
}

// Works in two rounds. The first creates and links all bands and binds their datasets; the second
// parses expressions, because an aggregate may name a band that stands later in the layout.
Result Engine::compile()
{
    m_bands.clear();
    m_slots = 0;
    m_twoPasses = false;
    for (const Band &b : m_layout.bands) {
        auto cb = std::make_unique<CBand>();
        cb->def = &b;
        m_bands.push_back(std::move(cb));
    }
    auto find = [this](const QString &name) -> CBand * {
        for (auto &b : m_bands)
            if (b->def->name.compare(name, Qt::CaseInsensitive) == 0)
                return b.get();
        return nullptr;
    };
    for (auto &up : m_bands) {
        CBand &cb = *up;
        const Band &b = *cb.def;
        // Bands are appended in layout order, which therefore sets the printing order within each
        // kind and, for group headers, the nesting from outer to inner.
        switch (b.type) {
        case BandType::ReportTitle: m_titles.push_back(&cb); break;
        case BandType::PageHeader: m_pageHeaders.push_back(&cb); break;
        case BandType::PageFooter: m_pageFooters.push_back(&cb); break;
        case BandType::ColumnHeader: m_columnHeaders.push_back(&cb); break;
        case BandType::Summary: m_summaries.push_back(&cb); break;
        case BandType::MasterData: m_masters.push_back(&cb); break;
        case BandType::DetailData:
            cb.master = find(b.master);
            cb.master->details.push_back(&cb);
            break;
        case BandType::DataHeader: find(b.forBand)->headers.push_back(&cb); break;
        case BandType::DataFooter: find(b.forBand)->footers.push_back(&cb); break;
        case BandType::GroupHeader: find(b.forBand)->groups.push_back(&cb); break;
        case BandType::GroupFooter: find(b.forBand)->groupFooter = &cb; break;
        }
        // A band without a dataset is allowed and prints rowCount times; a named but unbound
        // dataset stops the preparation.
        if (isDataBand(b.type) && !b.dataset.isEmpty()) {
            cb.source = m_r.source(b.dataset);
            if (!cb.source)
                return Result::failure(QStringLiteral("\"%1\" bandının veri kümesi \"%2\" bağlanmamış")
                                           .arg(b.name, b.dataset));
        }
    }
    for (auto &up : m_bands) {
        CBand &cb = *up;
        const Band &b = *cb.def;
        QString err;
        m_where = b.name;
        if (!b.visible.trimmed().isEmpty()) {
            cb.visible = parseExpression(b.visible, &err);
            if (!cb.visible)
                return Result::failure(QStringLiteral("%1 (görünürlük): %2").arg(b.name, err));
            if (cb.visible->mentionsTotalPages())
                m_twoPasses = true;
            if (Result r = registerAggregates(cb, *cb.visible); !r)
                return r;
        }
        if (b.type == BandType::GroupHeader) {
            cb.condition = parseExpression(b.condition, &err);
            if (!cb.condition)
                return Result::failure(QStringLiteral("%1 (koşul): %2").arg(b.name, err));
        }
        cb.objects.resize(b.objects.size());
        for (size_t i = 0; i < cb.objects.size(); ++i)
            if (Result r = compileObject(cb, b.objects[int(i)], &cb.objects[i]); !r)
                return r;
    }
    m_where.clear();
    m_acc.assign(size_t(m_slots), Accumulator());
    return Result::success();
}

// --- pages ------------------------------------------------------------------

void Engine::pass()
{
    // Everything a previous pass left behind is cleared, since the second pass prints the whole
    // report again.
    m_pages.clear();
    m_acc.assign(size_t(m_slots), Accumulator());
    m_lines.clear();
    m_reprint.clear();
    // The report title comes before the page header and may itself run over
    // pages (a long cross table), so it is printed as flowing content.
    startPage(m_titles.empty());
    if (!m_titles.empty()) {
        for (CBand *t : m_titles)
            printBand(*t);
        // If the title ran on to another page, startPage has already printed the headers there. On
        // the first page they follow below the title, which also makes later columns start below
        // it.
        if (m_pages.size() == 1)
            printPageHeaders();
    }
    for (CBand *m : m_masters)
        printData(*m);
    for (CBand *s : m_summaries)
        printBand(*s);
    finishPage(true);
}

double Engine::columnX() const
{
    return m_content.left() + m_column * (m_layout.page.columnWidth() + m_layout.page.columnGap);
}

// Lowest position flowing bands may reach. Footers that skip the last page still reserve their
// height, as it is not yet known here which page is the last. With the content ending at 287 mm
// and a footer of 8 mm the limit is 279; finishPage puts the first footer exactly there.
double Engine::bottomLimit() const
{
    double h = 0;
    for (CBand *f : m_pageFooters)
        if (f->def->onFirstPage || m_pages.size() > 1)
            h += f->def->height;
    return m_content.bottom() - h;
}

void Engine::startPage(bool headers)
{
    // Thrown rather than returned, because breaks happen deep inside nested bands; run turns it
    // into a Result.
    if (int(m_pages.size()) >= kMaxPages)
        throw EvalError{QStringLiteral("rapor %1 sayfayı aştı").arg(kMaxPages)};
    PreparedPage p;
    p.size = m_layout.page.size();
    m_pages.push_back(std::move(p));
    m_y = m_content.top();
    m_column = 0;
    m_hasContent = false;
    if (headers)
        printPageHeaders();
}

void Engine::printPageHeaders()
{
    // Saved and put back, not simply cleared, because this can run inside a caller that has
    // already set it.
    const bool saved = m_inBreak;
    m_inBreak = true;
    for (CBand *h : m_pageHeaders)
        if (h->def->onFirstPage || m_pages.size() > 1)
            printBand(*h, false);
    m_inBreak = saved;
    // Taken after the page headers and before the column headers, since the latter are printed
    // again in each column.
    m_columnTop = m_y;
    printColumnHeaders();
}

void Engine::printColumnHeaders()
{
    const bool saved = m_inBreak;
    m_inBreak = true;
    for (CBand *c : m_columnHeaders)
        printBand(*c, false);
    for (CBand *r : m_reprint)
        printBand(*r, false);
    m_inBreak = saved;
    // Headers do not count as content. Without this, a band too tall for the space below them
    // would leave behind a page with headers only.
    m_hasContent = false;
}

// Places the page footers from bottomLimit downwards, each taking the height defined in the
// layout. The cursor is borrowed for place and given back afterwards.
void Engine::finishPage(bool last)
{
    const bool saved = m_inBreak;
    m_inBreak = true;
    double y = bottomLimit();
    for (CBand *f : m_pageFooters) {
        if (!(f->def->onFirstPage || m_pages.size() > 1) || (last && !f->def->onLastPage))
            continue;
        if (!evalVisible(f->visible.get()))
            continue;
        Placed p = layoutBand(*f, m_content.width());
        const double keep = m_y;
        m_y = y;
        place(p, m_content.left(), false);
        m_y = keep;
        y += f->def->height;
        // A sum in a page footer covers the rows added since that footer was last printed, which
        // gives page totals.
        resetAggregates(*f);
    }
    m_inBreak = saved;
}

void Engine::newPage()
{
    finishPage(false);
    startPage();
}

// Moves to the next column while there is one and otherwise to a new page. With two columns the
// first break goes to column 1 and the second starts a page.
void Engine::nextColumnOrPage()
{
    if (m_column + 1 < m_layout.page.columns) {
        ++m_column;
        m_y = m_columnTop;
        printColumnHeaders();
        return;
    }
    newPage();
}

// Copies the items to the last page, shifted from band coordinates to the sheet, and moves the
// cursor below them. Headers and footers pass flow as false so that they do not count as content.
void Engine::place(const Placed &p, double x, bool flow)
{
    PreparedPage &page = m_pages.back();
    for (const PageItem &i : p.items) {
        page.items.push_back(i);
        page.items.back().rect.translate(x, m_y);
    }
    m_y += p.height;
    if (flow)
        m_hasContent = true;
}

// --- data -------------------------------------------------------------------

QVector<int> Engine::detailRows(CBand &b)
{
    QVector<int> rows;
    const int n = b.source ? b.source->rowCount() : b.def->rowCount;
    // Without a link to a master's dataset every row is printed, in model order.
    if (!b.source || b.def->masterFields.isEmpty() || !b.master || !b.master->source) {
        rows.reserve(n);
        for (int i = 0; i < n; ++i)
            rows << i;
        return rows;
    }
    auto columnsOf = [](Report::Source *s, const QStringList &fields, const QString &band) {
        QVector<int> cols;
        for (const QString &f : fields) {
            const int c = s->columns.value(f.trimmed().toUpper(), -1);
            // A wrong field name is an error for the user, not an empty detail.
            if (c < 0)
                throw EvalError{QStringLiteral("%1: \"%2\" veri kümesinde \"%3\" alanı yok")
                                    .arg(band, s->name, f)};
            cols << c;
        }
        return cols;
    };
    // The index is built once and then answers every master row with one lookup, instead of
    // searching the whole detail dataset each time.
    if (!b.keyIndexValid) {
        b.keyIndex.clear();
        const QVector<int> cols = columnsOf(b.source, b.def->detailFields, b.def->name);
        for (int r = 0; r < n; ++r) {
            QString key;
            // Each value ends with a separator character, so the pairs 1, 23 and 12, 3 give
            // different keys.
            for (int c : cols)
                key += keyText(b.source->value(r, c)) + QChar(0x1f);
            b.keyIndex[key].append(r);
        }
        b.keyIndexValid = true;
    }
    const QVector<int> mcols = columnsOf(b.master->source, b.def->masterFields, b.def->name);
    QString key;
    // Reads the master's current row, which printData must have set before. A key without detail
    // rows gives an empty list.
    for (int c : mcols)
        key += keyText(b.master->source->value(b.master->source->current, c)) + QChar(0x1f);
    return b.keyIndex.value(key);
}

// Tells the application that a row is about to be printed, so that it can load what belongs to the
// row. The new versions from refresh make the field caches look up their columns again, and the
// other bands rebuild their detail indexes.
void Engine::callHook(CBand &b, int row)
{
    if (!m_r.m_hook || !b.source)
        return;
    m_r.m_hook(b.source->name, row);
    // The hook may have refilled any model: read their columns again.
    for (auto it = m_r.m_sources.begin(); it != m_r.m_sources.end(); ++it)
        it.value()->refresh();
    for (auto &x : m_bands)
        if (x.get() != &b)
            x->keyIndexValid = false;
}

// Prints all rows of a data band: headers, then for each row the group changes, the hook, the row
// and its details, and last the footers. Without rows nothing at all is printed, headers and
// footers included. The line number and the reprint entries added here are removed again before
// returning.
void Engine::printData(CBand &b)
{
    const QVector<int> rows = detailRows(b);
    if (rows.isEmpty())
        return;
    m_lines.push_back(0);
    const size_t reprintBase = m_reprint.size();
    for (CBand *h : b.headers) {
        printBand(*h);
        if (h->def->reprintOnNewPage)
            m_reprint.push_back(h);
    }
    const size_t groupBase = m_reprint.size();
    std::vector<QString> groupValues(b.groups.size());
    std::vector<size_t> groupReprintAt(b.groups.size(), 0);

    for (int i = 0; i < rows.size(); ++i) {
        const int row = rows[i];
        if (b.source)
            b.source->current = row;
        m_lines.back() = i + 1;

        if (!b.groups.empty()) {
            std::vector<QString> values(b.groups.size());
            size_t changed = b.groups.size();
            // Finds the outermost group whose value differs from the previous row; the groups
            // inside it restart as well. With city outside customer, a new city closes and opens
            // both, and a new customer only the inner one. The first row opens all of them.
            for (size_t g = 0; g < b.groups.size(); ++g) {
                m_where = b.groups[g]->def->name;
                values[g] = keyText(b.groups[g]->condition->eval(*this));
                if (changed == b.groups.size() && (i == 0 || values[g] != groupValues[g]))
                    changed = g;
            }
            m_where.clear();
            if (changed < b.groups.size()) {
                if (i > 0) {
                    m_lines.back() = i; // the footers close the previous row's group
                    printGroupFooters(b, int(changed), rows[i - 1]);
                }
                m_lines.back() = i + 1;
                // The footers moved the current row back to the previous one, but the new headers
                // must show the row that opens the group.
                if (b.source)
                    b.source->current = row;
                // Drops the headers of the groups just closed and keeps the outer ones. With one
                // data header and two reprinted group headers the remembered positions are 1 and
                // 2, so a change of the inner group cuts the list back to 2 entries.
                m_reprint.resize(changed == 0 ? groupBase : groupReprintAt[changed]);
                for (size_t g = changed; g < b.groups.size(); ++g) {
                    groupReprintAt[g] = m_reprint.size();
                    printBand(*b.groups[g]);
                    if (b.groups[g]->def->reprintOnNewPage)
                        m_reprint.push_back(b.groups[g]);
                }
            }
            groupValues = values;
        }

        // Called before the trial below, so this band's hook runs once per row in a pass even when
        // the row is printed twice.
        if (b.def->type == BandType::MasterData || !b.details.empty())
            callHook(b, row);

        // The row and its details are printed as a trial; if they reached another column or page,
        // the trial is undone and repeated after a break. At the top of an empty column the trial
        // is pointless, as a break could not gain any room.
        if (b.def->keepTogether && m_hasContent) {
            const Snapshot s = snapshot();
            printRow(b, row);
            if (m_pages.size() != s.pages || m_column != s.column) {
                restore(s);
                nextColumnOrPage();
                printRow(b, row);
            }
        } else {
            printRow(b, row);
        }
    }
    if (!b.groups.empty())
        printGroupFooters(b, 0, rows.last());
    // From here on a break must not repeat the headers, because only footers follow.
    m_reprint.resize(reprintBase);
    m_lines.back() = int(rows.size());
    for (CBand *f : b.footers)
        printBand(*f);
    m_lines.pop_back();
}

// Closes the groups from the innermost out to fromLevel. Field values come from the last row of
// the closed group, and the caller has to set the current row again afterwards.
void Engine::printGroupFooters(CBand &b, int fromLevel, int lastRow)
{
    if (b.source)
        b.source->current = lastRow;
    for (int g = int(b.groups.size()) - 1; g >= fromLevel; --g)
        if (CBand *f = b.groups[size_t(g)]->groupFooter)
            printBand(*f);
}

void Engine::printRow(CBand &b, int row)
{
    // A row hidden by its expression is also left out of the aggregates, and its details are not
    // printed.
    if (!printBand(b))
        return;
    accumulate(b);
    if (b.details.empty())
        return;
    // While the details run over pages, the master row itself is printed again at the top of each
    // one.
    if (b.def->reprintOnNewPage)
        m_reprint.push_back(&b);
    for (CBand *d : b.details) {
        printData(*d);
        if (b.source)
            b.source->current = row; // a detail over the same model moved it
    }
    if (b.def->reprintOnNewPage)
        m_reprint.pop_back();
}

// Adds the current row to each aggregate that watches this band. Count takes every printed row,
// while the others skip null values: for 10, null and 20, Count gives 3, Sum 30 and Avg 15.
void Engine::accumulate(CBand &b)
{
    for (const Node *n : b.accumulate) {
        Accumulator &a = m_acc[size_t(n->slot)];
        if (Aggregate(n->op) == Aggregate::Count) {
            a.count += 1;
            continue;
        }
        const Value v = n->args[0]->eval(*this);
        if (v.isNull())
            continue;
        const double d = v.toNumber();
        a.sum += d;
        a.count += 1;
        a.min = a.any ? std::min(a.min, d) : d;
        a.max = a.any ? std::max(a.max, d) : d;
        a.any = true;
    }
}

// Called after a band has been printed, so the values it showed start again from zero.
void Engine::resetAggregates(CBand &b)
{
    for (int s : b.resets)
        m_acc[size_t(s)] = Accumulator();
}

// m_reprint is not recorded, because printRow leaves it as it found it.
Engine::Snapshot Engine::snapshot() const
{
    Snapshot s;
    s.pages = m_pages.size();
    s.items = m_pages.back().items.size();
    s.y = m_y;
    s.column = m_column;
    s.hasContent = m_hasContent;
    s.acc = m_acc;
    s.lines = m_lines;
    return s;
}

// Cuts the last page back too, which also removes the footers that the trial put there when it
// broke; finishPage prints them again at the real break.
void Engine::restore(const Snapshot &s)
{
    m_pages.resize(s.pages);
    m_pages.back().items.resize(s.items);
    m_y = s.y;
    m_column = s.column;
    m_hasContent = s.hasContent;
    m_acc = s.acc;
    m_lines = s.lines;
}

// --- bands and objects ------------------------------------------------------

bool Engine::evalVisible(const Node *n)
{
    return !n || n->eval(*this).toBool();
}

// The order matters: visibility first, so that a hidden band causes no page break, then the
// layout, since only it knows the final height, then the break test and the placing. Aggregates
// shown by the band are cleared last.
bool Engine::printBand(CBand &b, bool flow)
{
    m_where = b.def->name;
    if (!evalVisible(b.visible.get())) {
        m_where.clear();
        return false;
    }
    // These kinds span the full content width; all others belong to one page column.
    const bool pageWide = b.def->type == BandType::ReportTitle || b.def->type == BandType::PageHeader
                          || b.def->type == BandType::PageFooter;
    const double width = pageWide ? m_content.width() : m_layout.page.columnWidth();
    // Skipped on a page without content, where it would leave an empty page behind.
    if (flow && b.def->startNewPage && m_hasContent)
        newPage();
    Placed p = layoutBand(b, width);
    // The small tolerance absorbs rounding from adding many heights, so a band that fits exactly
    // does not move on.
    if (flow && !m_inBreak && m_hasContent && m_y + p.height > bottomLimit() + 1e-6)
        nextColumnOrPage();
    const double top = m_y;
    place(p, pageWide ? m_content.left() : columnX(), flow);
    // Cross tables are printed after the band because they break over pages themselves and cannot
    // be measured as part of it.
    if (b.hasCrossTab)
        for (const CObject &co : b.objects)
            if (co.def->kind == ObjectKind::CrossTab && evalVisible(co.visible.get()))
                printCrossTab(b, co, top);
    resetAggregates(b);
    m_where.clear();
    return true;
}

// Evaluates the band's objects and returns their items relative to the band's top without touching
// any page. Hidden objects and missing pictures are left out and do not stretch the band either.
Engine::Placed Engine::layoutBand(CBand &b, double width)
{
    Placed p;
    p.height = b.def->height;
    p.items.reserve(b.objects.size());
    // Items to be stretched are only noted here, as the final height is known after the last
    // object.
    std::vector<size_t> toBand;
    for (const CObject &co : b.objects) {
        const ReportObject &o = *co.def;
        if (o.kind == ObjectKind::CrossTab)
            continue;
        m_where = o.name;
        if (!evalVisible(co.visible.get()))
            continue;
        PageItem item;
        item.rect = o.geometry;
        item.style = co.style;
        switch (o.kind) {
        case ObjectKind::Text:
            item.kind = PageItem::Text;
            item.text = evalText(co);
            // Growing needs the band to stretch too. The object never gets smaller: a 5 mm text at
            // y 2 that needs 12 mm ends at 14 and makes a 10 mm band 14 mm high.
            if (o.autoHeight && b.def->stretch && !item.text.isEmpty()) {
                const double h = measureHeight(*co.style, item.text, o.geometry.width(), o.wordWrap);
                if (h > item.rect.height())
                    item.rect.setHeight(h);
            }
            break;
        case ObjectKind::Line:
            item.kind = PageItem::Line;
            break;
        case ObjectKind::Rect:
            item.kind = PageItem::Rect;
            break;
        case ObjectKind::Picture: {
            item.kind = PageItem::Image;
            item.image = pictureImage(co);
            if (item.image.isNull())
                continue;
            // Fits the picture into the frame without distortion: 400 x 200 pixels in 30 x 30 mm
            // become 30 x 15 mm, moved down by 7.5 mm when centred.
            if (o.keepAspect) {
                QSizeF s = QSizeF(item.image.size()).scaled(o.geometry.size(), Qt::KeepAspectRatio);
                QRectF r(o.geometry.topLeft(), s);
                if (o.center)
                    r.moveCenter(o.geometry.center());
                item.rect = r;
            }
            break;
        }
        case ObjectKind::CrossTab:
            break;
        }
        // A line is drawn from corner to corner of its rectangle, so stretching it would change
        // its slope.
        if ((o.stretchToBand && b.def->stretch) && o.kind != ObjectKind::Line)
            toBand.push_back(p.items.size());
        if (b.def->stretch)
            p.height = std::max(p.height, item.rect.bottom());
        p.items.push_back(std::move(item));
    }
    for (size_t i : toBand)
        p.items[i].rect.setBottom(p.height);
    Q_UNUSED(width);
    m_where = b.def->name;
    return p;
}

// Zero hiding is tested before any formatting. A format that does not suit the value, such as a
// date pattern on a number, is ignored and the value prints in its default form.
QString Engine::formatValue(const Value &v, const QString &format, bool hideZeros) const
{
    if (hideZeros && v.isZero())
        return QString();
    if (v.isNull())
        return QString();
    if (!format.isEmpty()) {
        if (v.type() == Value::Number && !isDatePattern(format))
            return formatFloat(format, v.toNumber());
        if (v.isTemporal() && isDatePattern(format))
            return formatDateTime(format, v.toDateTime());
    }
    return v.toString();
}

// Joins the parts without any display format; used to work out a format that itself contains
// expressions.
QString Engine::plainText(const Memo &m)
{
    QString out;
    for (const Memo::Part &part : m.parts)
        out += part.expr ? part.expr->eval(*this).toString() : part.text;
    return out;
}

QString Engine::evalText(const CObject &co)
{
    // Pure text needs neither evaluation nor a format.
    if (co.memo.parts.size() == 1 && !co.memo.parts[0].expr)
        return co.memo.parts[0].text;
    // The format applies to each expression separately and not to the literal text between them. A
    // format with expressions is evaluated on every print, so it can follow the current row.
    const QString format = co.dynamicFormat ? plainText(co.format) : co.def->format;
    QString out;
    for (const Memo::Part &part : co.memo.parts) {
        if (!part.expr) {
            out += part.text;
            continue;
        }
        // The count is still unknown in a report with a single pass; run replaces the token once
        // all pages exist.
        if (!m_twoPasses && part.expr->kind == Node::System && part.expr->op == int(SystemName::TotalPages)
            && m_totalPages == 0) {
            out += kTotalPagesToken;
            continue;
        }
        out += formatValue(part.expr->eval(*this), format, co.def->hideZeros);
    }
    return out;
}

// Height in mm the text needs at the given width. The same side padding is taken off as renderPage
// uses, so both wrap at the same width: 40 mm leave 39, or about 1842 measuring pixels. The
// rectangle is practically endless downwards, and 0.4 mm are added as slack.
double Engine::measureHeight(const ItemStyle &s, const QString &text, double width, bool wrap) const
{
    const QFontMetricsF fm(s.font, measureDevice());
    const double wpx = std::max(1.0, (width - 2 * kPadX) / kMeasureMmPerPx);
    const QRectF r = fm.boundingRect(QRectF(0, 0, wpx, 1e7), s.textFlags | (wrap ? Qt::TextWordWrap : 0), text);
    return r.height() * kMeasureMmPerPx + 0.4;
}

QImage Engine::pictureImage(const CObject &co)
{
    const ReportObject &o = *co.def;
    // A picture from the dataset takes precedence; when the field holds no bytes, the image file
    // from the layout is used.
    if (!o.dataset.isEmpty() && !o.field.isEmpty()) {
        FieldCache cache;
        const Value v = field(o.dataset, o.field, cache);
        const QByteArray bytes = v.type() == Value::Bytes ? v.bytes() : QByteArray();
        if (bytes.isEmpty())
            return co.fileImage;
        // Keyed by the bytes themselves, so a picture repeated on many rows is decoded once.
        auto it = m_imageCache.constFind(bytes);
        if (it != m_imageCache.cend())
            return *it;
        QImage img = QImage::fromData(bytes);
        m_imageCache.insert(bytes, img);
        return img.isNull() ? co.fileImage : img;
    }
    return co.fileImage;
}

// Sums a dataset into rows, columns and cell fields and prints the table in strips, each one row
// high. Columns that do not fit across the page are split into chunks, and each further chunk
// starts on a new page with the row captions repeated.
void Engine::printCrossTab(CBand &b, const CObject &co, double bandTop)
{
    const ReportObject &o = *co.def;
    Report::Source *src = m_r.source(o.dataset);
    if (!src)
        throw EvalError{QStringLiteral("\"%1\" veri kümesi bağlanmamış").arg(o.dataset)};
    auto col = [&](const QString &f) {
        const int c = src->columns.value(f.toUpper(), -1);
        if (c < 0)
            throw EvalError{QStringLiteral("\"%1\" veri kümesinde \"%2\" alanı yok").arg(o.dataset, f)};
        return c;
    };
    const int rc = col(o.rowField), cc = col(o.columnField);
    QVector<int> cells;
    for (const QString &f : o.cellFields)
        cells << col(f);
    const int k = int(cells.size());

    // Sum the dataset into the matrix.
    QHash<QString, QHash<QString, QVector<double>>> matrix;
    QStringList rowKeys, colKeys;
    QSet<QString> seenRows, seenCols;
    const int n = src->rowCount();
    for (int r = 0; r < n; ++r) {
        const QString rk = src->value(r, rc).toString();
        const QString ck = src->value(r, cc).toString();
        if (!seenRows.contains(rk)) {
            seenRows.insert(rk);
            rowKeys << rk;
        }
        if (!seenCols.contains(ck)) {
            seenCols.insert(ck);
            colKeys << ck;
        }
        // Only combinations that occur get an entry, so the others print empty instead of as zero.
        QVector<double> &v = matrix[rk][ck];
        if (v.isEmpty())
            v.fill(0, k);
        for (int i = 0; i < k; ++i)
            v[i] += src->value(r, cells[i]).toNumber();
    }
    auto trLess = [](const QString &a, const QString &b) { return kv::trCompare(a, b) < 0; };
    std::sort(rowKeys.begin(), rowKeys.end(), trLess);
    std::sort(colKeys.begin(), colKeys.end(), trLess);

    // A format with expressions is not evaluated here; the default number format takes its place.
    const QString fmt = o.format.isEmpty() || o.format.contains(u'[') ? QStringLiteral(",0.00") : o.format;
    auto cellText = [&](double v) { return formatValue(Value(v), fmt, o.hideZeros); };

    const double rowH = o.rowHeight;
    const double headH = rowH * 2;
    // With several cell fields each column gets a second header line for their captions. For a row
    // height of 5 mm the header is 10 mm high with one field and 15 mm with more.
    const double subH = k > 1 ? rowH : 0;
    const double cellW = o.cellWidth;
    const double groupW = cellW * k;
    const double x0 = o.geometry.x();
    const double avail = m_layout.page.columnWidth() - x0 - o.rowHeaderWidth;

    // Column chunks that fit across the page; the total column joins the last one.
    QList<QPair<int, int>> chunks;
    // At least one column per chunk, even if it is too wide. With 140 mm available and 25 mm per
    // column, five fit.
    const int perChunk = std::max(1, int((avail + 1e-6) / groupW));
    for (int i = 0; i < colKeys.size(); i += perChunk)
        chunks << qMakePair(i, std::min<int>(int(colKeys.size()), i + perChunk));
    // An empty dataset still gets one chunk, so that the header is printed.
    if (chunks.isEmpty())
        chunks << qMakePair(0, 0);
    // The total needs room for one more column. Twelve columns at five per chunk end with a chunk
    // of two, where it fits; ten end with a full chunk, so the total gets a chunk of its own.
    if (o.rowTotals && chunks.last().second - chunks.last().first + 1 > perChunk && colKeys.size() > 0)
        chunks << qMakePair(int(colKeys.size()), int(colKeys.size()));

    auto textItem = [&](double x, double y, double w, double h, const QString &t,
                        const std::shared_ptr<ItemStyle> &st) {
        PageItem it;
        it.kind = PageItem::Text;
        it.rect = QRectF(x, y, w, h);
        it.text = t;
        it.style = st;
        return it;
    };
    // Copies, because the compiled style is shared with the items already placed.
    auto leftStyle = std::make_shared<ItemStyle>(*co.style);
    leftStyle->textFlags = int(Qt::AlignLeft | Qt::AlignVCenter);
    auto totalStyle = std::make_shared<ItemStyle>(*co.style);
    totalStyle->font.setBold(true);
    totalStyle->fill = o.headerFill;

    // Placing the band has moved the cursor below it, so it goes back to where the table starts
    // inside the band.
    m_y = bandTop + o.geometry.y();
    const double x = columnX() + x0;
    for (int ci = 0; ci < chunks.size(); ++ci) {
        const auto [c0, c1] = chunks[ci];
        const bool withTotal = o.rowTotals && ci == chunks.size() - 1;
        if (ci > 0)
            newPage();

        auto header = [&]() {
            Placed p;
            p.height = headH + subH;
            p.items.push_back(textItem(0, 0, o.rowHeaderWidth, headH + subH, o.cornerText, co.headerStyle));
            double cx = o.rowHeaderWidth;
            auto group = [&](const QString &caption) {
                p.items.push_back(textItem(cx, 0, groupW, headH, caption, co.headerStyle));
                if (k > 1)
                    for (int i = 0; i < k; ++i)
                        p.items.push_back(textItem(cx + i * cellW, headH, cellW, subH,
                                                   o.cellCaptions.value(i, o.cellFields[i]), co.headerStyle));
                cx += groupW;
            };
            for (int c = c0; c < c1; ++c)
                group(colKeys[c]);
            if (withTotal)
                group(o.totalCaption);
            return p;
        };
        auto placeStrip = [&](const Placed &p) {
            // A row that would cross the bottom limit moves to the next column or page, where the
            // header is printed again above it.
            if (!m_inBreak && m_hasContent && m_y + p.height > bottomLimit() + 1e-6) {
                nextColumnOrPage();
                const double hx = columnX() + x0;
                Placed h = header();
                place(h, hx, false);
            }
            place(p, columnX() + x0, true);
        };
        Placed h = header();
        placeStrip(h);

        auto dataRow = [&](const QString &caption, const std::function<QVector<double>(const QString &)> &get,
                           const std::shared_ptr<ItemStyle> &numStyle, const std::shared_ptr<ItemStyle> &capStyle) {
            Placed p;
            p.height = rowH;
            p.items.push_back(textItem(0, 0, o.rowHeaderWidth, rowH, caption, capStyle));
            double cx = o.rowHeaderWidth;
            QVector<double> total(k, 0);
            // Runs over all columns and not only this chunk's, so the total in the last chunk also
            // includes what earlier pages show.
            for (int c = 0; c < colKeys.size(); ++c) {
                const QVector<double> v = get(colKeys[c]);
                for (int i = 0; i < k && !v.isEmpty(); ++i)
                    total[i] += v[i];
                if (c < c0 || c >= c1)
                    continue;
                for (int i = 0; i < k; ++i)
                    p.items.push_back(textItem(cx + i * cellW, 0, cellW, rowH, v.isEmpty() ? QString() : cellText(v[i]),
                                               numStyle));
                cx += groupW;
            }
            if (withTotal)
                for (int i = 0; i < k; ++i)
                    p.items.push_back(textItem(cx + i * cellW, 0, cellW, rowH, cellText(total[i]), totalStyle));
            return p;
        };
        for (const QString &rk : std::as_const(rowKeys)) {
            const auto &rowCells = matrix[rk];
            placeStrip(dataRow(rk, [&](const QString &ck) { return rowCells.value(ck); }, co.style, leftStyle));
        }
        if (o.columnTotals) {
            auto sumCol = [&](const QString &ck) {
                QVector<double> t(k, 0);
                for (const QString &rk : std::as_const(rowKeys)) {
                    const QVector<double> v = matrix[rk].value(ck);
                    for (int i = 0; i < k && !v.isEmpty(); ++i)
                        t[i] += v[i];
                }
                return t;
            };
            auto capTotal = std::make_shared<ItemStyle>(*totalStyle);
            capTotal->textFlags = int(Qt::AlignLeft | Qt::AlignVCenter);
            placeStrip(dataRow(o.totalCaption, sumCol, totalStyle, capTotal));
        }
    }
    Q_UNUSED(x);
    m_y = std::max(m_y, bandTop + b.def->height);
}

// --- environment --------------------------------------------------------------

Value Engine::field(const QString &dataset, const QString &fieldName, FieldCache &cache)
{
    // Looks up dataset and column by name only when the cache is empty or the source was refreshed
    // since; otherwise it goes straight to the remembered column. The value comes from the
    // source's current row, whichever band has set it.
    auto *src = static_cast<const Report::Source *>(cache.source);
    if (!src || cache.version != src->version) {
        src = m_r.source(dataset);
        if (!src)
            throw EvalError{QStringLiteral("\"%1\" veri kümesi bağlanmamış").arg(dataset)};
        const int c = src->columns.value(fieldName.toUpper(), -1);
        if (c < 0)
            throw EvalError{QStringLiteral("\"%1\" veri kümesinde \"%2\" alanı yok").arg(dataset, fieldName)};
        cache.source = src;
        cache.column = c;
        cache.version = src->version;
    }
    return src->value(src->current, cache.column);
}

Value Engine::systemName(SystemName n)
{
    switch (n) {
    case SystemName::Date:
        return Value::date(m_now.date());
    case SystemName::Time:
        return Value::time(m_now.time());
    case SystemName::Now:
        return Value::dateTime(m_now);
    case SystemName::Page:
        // The last page is the one being printed, so the number of pages so far is its 1-based
        // number.
        return Value(double(m_pages.size()));
    case SystemName::TotalPages:
        return Value(double(m_totalPages));
    case SystemName::Line:
        // Line number in the innermost data band being printed, 0 outside of any.
        return Value(double(m_lines.empty() ? 0 : m_lines.back()));
    }
    return Value();
}

// A value set through Report::setVariable comes before the layout's default text. Case does not
// matter, and an unknown name stops the preparation.
Value Engine::variable(const QString &name)
{
    const QString key = name.toUpper();
    const auto it = m_r.m_variables.constFind(key);
    if (it != m_r.m_variables.cend())
        return Value::fromVariant(*it);
    for (const Variable &v : m_layout.variables)
        if (v.name.compare(name, Qt::CaseInsensitive) == 0)
            return Value(v.value);
    throw EvalError{QStringLiteral("bilinmeyen ad \"%1\"").arg(name)};
}

Value Engine::aggregate(const Node &node)
{
    const Accumulator &a = m_acc[size_t(node.slot)];
    switch (Aggregate(node.op)) {
    case Aggregate::Sum:
        return Value(a.sum);
    case Aggregate::Count:
        return Value(a.count);
    case Aggregate::Avg:
        // Without values the average is 0, while Min and Max below give null, which prints empty.
        return Value(a.count > 0 ? a.sum / a.count : 0.0);
    case Aggregate::Min:
        return a.any ? Value(a.min) : Value();
    case Aggregate::Max:
        return a.any ? Value(a.max) : Value();
    }
    return Value();
}

QString Engine::amountInWords(double v)
{
    // Without a hook the amount is written as a formatted number.
    if (AmountInWordsFn fn = g_amountInWords)
        return fn(v);
    return kv::formatAmount(v);
}

// ---------------------------------------------------------------------------
// Rendering

void renderPage(const PreparedPage &page, QPainter *p, double s)
{
    // Draws one page at s device pixels per millimetre. Preview, printer and PDF all use it with
    // their own scale, so their results agree.
    p->save();
    p->setRenderHint(QPainter::Antialiasing, true);
    p->setRenderHint(QPainter::TextAntialiasing, true);
    p->setRenderHint(QPainter::SmoothPixmapTransform, true);
    const double dpi = p->device()->logicalDpiY();
    // Fonts are sized for the device; the cache keeps one scaled font per style.
    const ItemStyle *lastStyle = nullptr;
    QFont font;
    auto scaledFont = [&](const ItemStyle &st) -> const QFont & {
        if (&st != lastStyle) {
            font = st.font;
            // The painter turns points into pixels by the device's dpi, so the size is corrected
            // by the ratio of the wanted scale to that dpi. At 96 dpi and 96 / 25.4 pixels per mm
            // the factor is 1; at twice that scale a 9 pt font is set to 18 pt.
            font.setPointSizeF(st.font.pointSizeF() * 25.4 * s / dpi);
            lastStyle = &st;
        }
        return font;
    };
    auto pen = [&](const QColor &c, double widthMm) {
        // At least half a pixel, so thin lines survive a small zoom: 0.2 mm at 1.89 pixels per mm
        // would be only 0.38.
        QPen pn(c, std::max(widthMm * s, 0.5));
        // Square ends reach half a line width further, so sides drawn one by one still meet at the
        // corners.
        pn.setCapStyle(Qt::SquareCap);
        return pn;
    };
    auto frame = [&](const QRectF &r, const ItemStyle &st) {
        if (st.frame == FrameNone)
            return;
        p->setPen(pen(st.frameColor, st.frameWidth));
        if (st.frame == FrameAll) {
            p->setBrush(Qt::NoBrush);
            p->drawRect(r);
            return;
        }
        if (st.frame & FrameLeft)
            p->drawLine(r.topLeft(), r.bottomLeft());
        if (st.frame & FrameTop)
            p->drawLine(r.topLeft(), r.topRight());
        if (st.frame & FrameRight)
            p->drawLine(r.topRight(), r.bottomRight());
        if (st.frame & FrameBottom)
            p->drawLine(r.bottomLeft(), r.bottomRight());
    };
    for (const PageItem &i : page.items) {
        const QRectF r(i.rect.x() * s, i.rect.y() * s, i.rect.width() * s, i.rect.height() * s);
        const ItemStyle &st = *i.style;
        switch (i.kind) {
        case PageItem::Text:
            // Fill first, then text, then frame, so that neither of the first two covers the
            // border.
            if (st.fill.isValid())
                p->fillRect(r, st.fill);
            if (!i.text.isEmpty()) {
                p->setFont(scaledFont(st));
                p->setPen(st.textColor);
                p->drawText(r.adjusted(kPadX * s, 0, -kPadX * s, 0), st.textFlags, i.text);
            }
            frame(r, st);
            break;
        case PageItem::Rect:
            if (st.fill.isValid())
                p->fillRect(r, st.fill);
            frame(r, st);
            break;
        case PageItem::Line:
            p->setPen(pen(st.frameColor, st.frameWidth));
            // A rectangle without height gives a horizontal line and one without width a vertical
            // line.
            p->drawLine(r.topLeft(), r.bottomRight());
            break;
        case PageItem::Image:
            p->drawImage(r, i.image);
            break;
        }
    }
    p->restore();
}

// ---------------------------------------------------------------------------
// Report

Report::Report(QObject *parent) : QObject(parent) {}

Report::~Report() = default;

// A dataset whose model has been destroyed is reported like one that was never bound.
Report::Source *Report::source(const QString &name) const
{
    const auto it = m_sources.constFind(name.toUpper());
    if (it == m_sources.cend() || !(*it)->model)
        return nullptr;
    return it->get();
}

Result Report::load(const QString &path)
{
    // Cleared before the file is tried, so after a failure the report is empty and does not keep
    // the previous layout. The file name stays set to the path that was asked for.
    clear();
    m_fileName = path;
    QFile f(path);
    if (!f.exists())
        return Result::failure(QStringLiteral("Rapor dosyası bulunamadı: %1").arg(path));
    if (!f.open(QIODevice::ReadOnly))
        return Result::failure(QStringLiteral("Rapor dosyası açılamadı: %1 (%2)").arg(path, f.errorString()));
    return loadFromData(f.readAll(), path);
}

Result Report::loadFromData(const QByteArray &xml, const QString &path)
{
    clear();
    m_fileName = path;
    // Parsed into a local layout first, so m_layout changes only when the whole document could be
    // read.
    Layout l;
    Result r = Layout::fromXml(xml, &l);
    if (!r)
        return Result::failure(QStringLiteral("Rapor dosyası okunamadı: %1\n%2")
                                   .arg(path.isEmpty() ? QStringLiteral("-") : path, r.message));
    m_layout = l;
    return r;
}

Result Report::save(const QString &path)
{
    // Without a path the file last loaded or saved is written.
    const QString target = path.isEmpty() ? m_fileName : path;
    if (target.isEmpty())
        return Result::failure(QStringLiteral("Rapor dosyasının adı yok"));
    QSaveFile f(target);
    // QSaveFile replaces the target only on commit, so a failed write leaves the old file in
    // place. Texts set through setText are not part of the layout and are not saved.
    if (!f.open(QIODevice::WriteOnly) || f.write(m_layout.toXml()) < 0 || !f.commit())
        return Result::failure(QStringLiteral("Rapor dosyası yazılamadı: %1 (%2)").arg(target, f.errorString()));
    // Changed only after success, so a failed save under a new name keeps the old one.
    m_fileName = target;
    return Result::success();
}

// Datasets, variables and the hook stay, so another layout can be loaded for the same data.
// Replaced texts go, as they belong to named objects of the old layout.
void Report::clear()
{
    m_layout = Layout();
    m_fileName.clear();
    m_texts.clear();
    m_pages.clear();
    m_prepared = false;
}

// Unlike clear, this keeps the file name and the replaced texts.
void Report::setLayout(const Layout &layout)
{
    m_layout = layout;
    m_pages.clear();
    m_prepared = false;
}

// Names are kept without regard to case, and a null model removes the binding. Field names are not
// read here but at the start of each preparation, so the model may still change its columns until
// then.
void Report::setDataset(const QString &name, QAbstractItemModel *model)
{
    const QString key = name.toUpper();
    if (!model) {
        m_sources.remove(key);
    } else {
        auto s = std::make_shared<Source>();
        s->name = name;
        s->model = model;
        m_sources.insert(key, s);
    }
    m_prepared = false;
}

QAbstractItemModel *Report::dataset(const QString &name) const
{
    Source *s = source(name);
    return s ? s->model.data() : nullptr;
}

void Report::setVariable(const QString &name, const QVariant &value)
{
    m_variables.insert(name.toUpper(), value);
    m_prepared = false;
}

// Refuses names that are missing from the layout or belong to another kind of object, so the
// layout has to be loaded first.
bool Report::setText(const QString &objectName, const QString &text)
{
    const ReportObject *o = m_layout.object(objectName);
    if (!o || o->kind != ObjectKind::Text)
        return false;
    m_texts.insert(objectName.toUpper(), text);
    m_prepared = false;
    return true;
}

bool Report::hasObject(const QString &name) const
{
    return m_layout.object(name) != nullptr;
}

void Report::copyBindingsFrom(const Report &other)
{
    m_sources.clear();
    for (auto it = other.m_sources.cbegin(); it != other.m_sources.cend(); ++it)
        if ((*it)->model)
            setDataset((*it)->name, (*it)->model);
    m_variables = other.m_variables;
    m_texts = other.m_texts;
    m_hook = other.m_hook;
    m_prepared = false;
}

Result Report::prepare()
{
    // Dropped first, so a failed preparation leaves no pages at all rather than outdated ones.
    m_pages.clear();
    m_prepared = false;
    std::vector<PreparedPage> pages;
    Engine e(*this);
    Result r = e.run(&pages);
    if (!r)
        return Result::failure(QStringLiteral("Rapor hazırlanamadı: %1").arg(r.message));
    m_pages = std::move(pages);
    m_prepared = true;
    return r;
}

Result writePdf(const std::vector<PreparedPage> &pages, QIODevice *device, const QString &title)
{
    QPdfWriter w(device);
    w.setCreator(QStringLiteral("Korvana"));
    w.setTitle(title);
    w.setResolution(600);
    // Must be set before the painter starts, because beginning opens the first page. Without pages
    // A4 is assumed.
    w.setPageLayout(pageLayoutFor(pages.empty() ? QSizeF(210, 297) : pages.front().size));
    QPainter p;
    if (!p.begin(&w))
        return Result::failure(QStringLiteral("PDF yazılamadı."));
    // 600 dots per inch are about 23.6 per millimetre.
    const double s = w.resolution() / 25.4;
    if (pages.empty())
        p.fillRect(QRectF(0, 0, 1, 1), Qt::white); // one blank page, not a broken file
    for (size_t i = 0; i < pages.size(); ++i) {
        if (i > 0) {
            // The size has to change before the new page is opened, since it applies from the next
            // page on.
            if (pages[i].size != pages[i - 1].size)
                w.setPageLayout(pageLayoutFor(pages[i].size));
            w.newPage();
        }
        renderPage(pages[i], &p, s);
    }
    p.end();
    return Result::success();
}

Result writePdf(const std::vector<PreparedPage> &pages, const QString &path, const QString &title)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Result::failure(QStringLiteral("PDF dosyası açılamadı: %1 (%2)").arg(path, file.errorString()));
    // Returning without commit discards the temporary file.
    if (!writePdf(pages, &file, title))
        return Result::failure(QStringLiteral("PDF dosyası yazılamadı: %1").arg(path));
    // Written under a temporary name: a failed export leaves the old file as it was.
    if (!file.commit())
        return Result::failure(QStringLiteral("PDF dosyası yazılamadı: %1 (%2)").arg(path, file.errorString()));
    return Result::success();
}

// Prepares again and writes current data, while PreviewWindow::exportPdf writes the pages being
// shown.
Result Report::exportPdf(const QString &path)
{
    if (Result r = prepare(); !r)
        return r;
    return writePdf(m_pages, path, m_layout.name);
}

} // namespace kv::report
