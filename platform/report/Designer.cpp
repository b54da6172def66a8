/*
 * Lets a user edit a report layout by mouse, keyboard and property panel, on a private copy of the
 * report's layout. The canvas turns millimetre geometry into pixels, hit-tests clicks and writes
 * drags straight into that copy. The dialog owns the copy and the selection, a band index and an
 * object index where -1 means none. Edits end in changed(), which marks the copy modified and
 * repaints; steps that alter band or page sizes also need relayout(), and steps that alter the
 * selection or values shown in the panel need rebuildProperties(). The report itself changes only
 * in save().
 */
#include "platform/report/Designer.h"

#include "platform/Messages.h"
#include "platform/report/PreviewWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace kv::report {

namespace {

constexpr double kLeft = 24;    // px left of the bands
constexpr double kTop = 10;
constexpr double kCaption = 18; // px of a band's caption strip
constexpr double kGap = 6;
constexpr double kHandle = 4;   // half size of a resize handle, px

// Rounds to the nearest half millimetre unless free is set: 3.3 becomes round(6.6) / 2 = 3.5.
double snap(double v, bool free)
{
    return free ? v : std::round(v * 2) / 2;
}

// These bands span the whole content area; the others are drawn one column wide, which matters
// once a page has several columns.
bool isPageWide(BandType t)
{
    return t == BandType::ReportTitle || t == BandType::PageHeader || t == BandType::PageFooter;
}

QString bandCaption(const Band &b)
{
    // The two-argument arg() fills both places in one pass, so a band name that itself contains %1
    // is not substituted again. The optional parts follow in a fixed order: dataset, master,
    // owning band, group condition.
    QString s = QStringLiteral("%1: %2").arg(bandTypeName(b.type), b.name);
    if (!b.dataset.isEmpty())
        s += QStringLiteral(" (%1)").arg(b.dataset);
    if (!b.master.isEmpty())
        s += QStringLiteral(" ← %1").arg(b.master);
    if (!b.forBand.isEmpty())
        s += QStringLiteral(" → %1").arg(b.forBand);
    if (!b.condition.isEmpty())
        s += QStringLiteral(" [%1]").arg(b.condition);
    return s;
}

// An invalid colour becomes empty text, the same notation the fill fields of the panel read back
// as "no fill".
QString colorText(const QColor &c)
{
    return c.isValid() ? c.name() : QString();
}

} // namespace

// ---------------------------------------------------------------------------
// Canvas

DesignCanvas::DesignCanvas(Designer *designer) : QWidget(designer), m_d(designer)
{
    // Without a focus policy the arrow and Delete keys would not reach keyPressEvent(). Mouse
    // tracking delivers move events with no button down, which the resize cursors need while
    // hovering.
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(150, 150, 150));
    setPalette(p);
}

// The one scale between layout millimetres and widget pixels. At zoom 1 it is 96 / 25.4, about
// 3.78 px per mm. Only the parts measured in mm scale; captions, gaps and handles keep their pixel
// size at every zoom.
double DesignCanvas::pxPerMm() const
{
    return m_zoom * 96.0 / 25.4;
}

// The clamp bounds the toolbar's repeated steps of 1.25, and the canvas is resized because its
// size in pixels depends on the zoom.
void DesignCanvas::setZoom(double z)
{
    m_zoom = std::clamp(z, 0.3, 6.0);
    relayout();
}

double DesignCanvas::bandWidthMm(const Band &b) const
{
    const PageSetup &p = m_d->m_layout.page;
    return isPageWide(b.type) ? p.contentRect().width() : p.columnWidth();
}

// Returns the white body of a band without its caption strip, found by stacking the bands above
// it. At zoom 1, with a first band 12 mm high, the first body starts at y = 10 + 18 = 28 and the
// second at 10 + (18 + 45.4 + 6) + 18, about 97.4. The index must be valid, as it is not checked
// here.
QRectF DesignCanvas::bandRect(int band) const
{
    const double s = pxPerMm();
    const auto &bands = m_d->m_layout.bands;
    double y = kTop;
    for (int k = 0; k < band; ++k)
        y += kCaption + bands[k].height * s + kGap;
    const Band &b = bands[band];
    return QRectF(kLeft, y + kCaption, bandWidthMm(b) * s, b.height * s);
}

QPointF DesignCanvas::mmToWidget(int band, const QPointF &mm) const
{
    return bandRect(band).topLeft() + mm * pxPerMm();
}

// An object's geometry is in millimetres from its band's top left corner, so moving or resizing a
// band above carries the object along without touching its data. The result is not clipped to the
// band, and a horizontal line gives a rectangle of zero height.
QRectF DesignCanvas::objectRect(int band, const ReportObject &o) const
{
    const double s = pxPerMm();
    const QRectF br = bandRect(band);
    QRectF r(br.x() + o.geometry.x() * s, br.y() + o.geometry.y() * s, o.geometry.width() * s,
             o.geometry.height() * s);
    return r;
}

// Fits the widget to the page width and to the bottom of the last band. The scroll area leaves its
// widget's size alone, so the canvas has to resize itself, and must do so after a change of zoom,
// page, band height or band count. An empty layout still gets 200 px of height.
void DesignCanvas::relayout()
{
    const auto &bands = m_d->m_layout.bands;
    double w = m_d->m_layout.page.contentRect().width() * pxPerMm() + 2 * kLeft;
    double h = kTop * 2;
    if (!bands.isEmpty())
        h = bandRect(int(bands.size()) - 1).bottom() + kTop * 2;
    setMinimumSize(int(w), int(std::max(h, 200.0)));
    resize(minimumSize());
    update();
}

// A band is hit through its caption, its body and the first 3 px of the gap below, and to the
// right as far as the widget reaches. The other half of the gap, and the strip left of the bands,
// belong to no band and give -1.
int DesignCanvas::bandAt(const QPointF &p) const
{
    const auto &bands = m_d->m_layout.bands;
    for (int i = 0; i < bands.size(); ++i) {
        QRectF r = bandRect(i);
        r.setTop(r.top() - kCaption);
        r.setWidth(std::max(r.width(), double(width())));
        r.setBottom(r.bottom() + kGap / 2);
        if (r.contains(p))
            return i;
    }
    return -1;
}

// Handles are numbered clockwise from the top left corner: 0 top left, 1 top, 2 top right, 3
// right, 4 bottom right, 5 bottom, 6 bottom left, 7 left. The cursor table and the edge tests in
// mouseMoveEvent() rely on this order. Only the selected object has handles. On a flat line
// several of them coincide, and the lowest number wins.
int DesignCanvas::handleAt(const QPointF &p) const
{
    if (m_d->m_band < 0 || m_d->m_object < 0)
        return -1;
    const QRectF r = objectRect(m_d->m_band, m_d->m_layout.bands[m_d->m_band].objects[m_d->m_object]);
    const QPointF pts[8] = {r.topLeft(), {r.center().x(), r.top()}, r.topRight(), {r.right(), r.center().y()},
                            r.bottomRight(), {r.center().x(), r.bottom()}, r.bottomLeft(), {r.left(), r.center().y()}};
    for (int i = 0; i < 8; ++i)
        if (std::abs(p.x() - pts[i].x()) <= kHandle + 1 && std::abs(p.y() - pts[i].y()) <= kHandle + 1)
            return i;
    return -1;
}

void DesignCanvas::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const double s = pxPerMm();
    const Layout &l = m_d->m_layout;
    const QString defFamily = l.page.fontFamily;
    for (int i = 0; i < l.bands.size(); ++i) {
        const Band &b = l.bands[i];
        const QRectF r = bandRect(i);
        const QRectF cap(r.x(), r.y() - kCaption, r.width(), kCaption);
        // The caption is highlighted only when the band itself is selected; with an object
        // selected the highlight is the frame around that object.
        const bool bandSel = i == m_d->m_band && m_d->m_object < 0;
        p.fillRect(cap, bandSel ? QColor(90, 130, 200) : QColor(200, 200, 215));
        p.setPen(bandSel ? Qt::white : Qt::black);
        QFont cf = font();
        cf.setPointSizeF(8);
        p.setFont(cf);
        p.drawText(cap.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, bandCaption(b));
        p.fillRect(r, Qt::white);
        p.setPen(QPen(QColor(180, 180, 180), 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r);

        // Objects are painted in list order, so later ones lie on top. mousePressEvent() walks the
        // list backwards to match.
        for (int k = 0; k < b.objects.size(); ++k) {
            const ReportObject &o = b.objects[k];
            const QRectF orc = objectRect(i, o);
            p.save();
            switch (o.kind) {
            case ObjectKind::Text: {
                if (o.fillColor.isValid())
                    p.fillRect(orc, o.fillColor);
                QFont f(o.font.family.isEmpty() ? defFamily : o.font.family);
                // Converts the point size so that text scales with the millimetre geometry
                // whatever the screen's logical resolution. At 96 dpi the factor is just the zoom,
                // so 10 pt at zoom 1.25 is drawn as 12.5 pt. A size of 0 takes the page's size, as
                // an empty family takes the page's font.
                f.setPointSizeF((o.font.size > 0 ? o.font.size : l.page.fontSize) * 25.4 * s / logicalDpiY());
                f.setBold(o.font.bold);
                f.setItalic(o.font.italic);
                f.setUnderline(o.font.underline);
                p.setFont(f);
                p.setPen(o.textColor);
                p.setClipRect(orc.adjusted(-1, -1, 1, 1));
                p.drawText(orc.adjusted(0.5 * s, 0, -0.5 * s, 0),
                           int(o.hAlign | o.vAlign) | (o.wordWrap ? int(Qt::TextWordWrap) : 0), o.text);
                p.setClipping(false);
                // A text without a frame gets a faint dotted outline here, so that its extent can
                // be seen while designing.
                if (o.frame == FrameNone) {
                    p.setPen(QPen(QColor(170, 170, 200), 1, Qt::DotLine));
                    p.drawRect(orc);
                }
                break;
            }
            case ObjectKind::Rect:
                if (o.fillColor.isValid())
                    p.fillRect(orc, o.fillColor);
                break;
            case ObjectKind::Line:
                // The pen is never thinner than 1 px: a 0.1 mm line would be about 0.4 px at zoom
                // 1. The line runs from the top left to the bottom right corner of its geometry.
                p.setPen(QPen(o.frameColor, std::max(1.0, o.frameWidth * s)));
                p.drawLine(orc.topLeft(), orc.bottomRight());
                break;
            case ObjectKind::Picture:
                p.fillRect(orc, QColor(235, 240, 250));
                p.setPen(Qt::darkGray);
                p.drawRect(orc);
                p.drawText(orc, Qt::AlignCenter | Qt::TextWordWrap,
                           o.field.isEmpty() ? QStringLiteral("Resim\n%1").arg(o.file)
                                             : QStringLiteral("Resim\n%1.%2").arg(o.dataset, o.field));
                break;
            case ObjectKind::CrossTab:
                p.fillRect(orc, QColor(245, 240, 225));
                p.setPen(Qt::darkGray);
                p.drawRect(orc);
                p.drawText(orc, Qt::AlignCenter | Qt::TextWordWrap,
                           QStringLiteral("Çapraz tablo\n%1: %2 × %3\n%4")
                               .arg(o.dataset, o.rowField, o.columnField, o.cellFields.join(u", ")));
                break;
            }
            // The sides are drawn singly because the frame is a set of bits. Lines are left out,
            // since they already used the frame colour and width for their own stroke.
            if (o.frame != FrameNone && o.kind != ObjectKind::Line) {
                p.setPen(QPen(o.frameColor, std::max(1.0, o.frameWidth * s)));
                if (o.frame & FrameLeft)
                    p.drawLine(orc.topLeft(), orc.bottomLeft());
                if (o.frame & FrameTop)
                    p.drawLine(orc.topLeft(), orc.topRight());
                if (o.frame & FrameRight)
                    p.drawLine(orc.topRight(), orc.bottomRight());
                if (o.frame & FrameBottom)
                    p.drawLine(orc.bottomLeft(), orc.bottomRight());
            }
            p.restore();
            // Drawn after restore(), so the object's own pen, font and clipping do not affect the
            // selection marks.
            if (i == m_d->m_band && k == m_d->m_object) {
                p.save();
                p.setPen(QPen(QColor(0, 90, 220), 1, Qt::DashLine));
                p.setBrush(Qt::NoBrush);
                p.drawRect(orc);
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(0, 90, 220));
                const QPointF pts[8] = {orc.topLeft(), {orc.center().x(), orc.top()}, orc.topRight(),
                                        {orc.right(), orc.center().y()}, orc.bottomRight(),
                                        {orc.center().x(), orc.bottom()}, orc.bottomLeft(),
                                        {orc.left(), orc.center().y()}};
                for (const QPointF &pt : pts)
                    p.drawRect(QRectF(pt.x() - kHandle, pt.y() - kHandle, 2 * kHandle, 2 * kHandle));
                p.restore();
            }
        }
    }
}

// Decides what a press grabs, in order of priority: a resize handle of the selected object, the
// lower edge of a band, the topmost object, then the band itself. Handles come first because they
// reach outside the object and would otherwise be lost to whatever lies beside it. The starting
// position and geometry are kept for mouseMoveEvent(), which works from them.
void DesignCanvas::mousePressEvent(QMouseEvent *e)
{
    setFocus();
    if (e->button() != Qt::LeftButton)
        return;
    const QPointF pos = e->position();
    m_pressPos = pos;
    m_drag = Drag::None;
    if ((m_handle = handleAt(pos)) >= 0) {
        m_drag = Drag::Resize;
        m_startGeometry = m_d->currentObject()->geometry;
        return;
    }
    const int b = bandAt(pos);
    if (b < 0) {
        // An empty name clears the selection, which brings up the page properties.
        m_d->selectBand(QString());
        return;
    }
    const QRectF r = bandRect(b);
    Band &band = m_d->m_layout.bands[b];
    // The grip is 3 px to each side of the lower edge. The part below the edge works because
    // bandAt() counts half of the 6 px gap to the band above it; a smaller gap would shrink the
    // grip.
    if (std::abs(pos.y() - r.bottom()) <= 3 && pos.x() >= r.left() && pos.x() <= r.right()) {
        m_d->selectBand(band.name);
        m_drag = Drag::BandHeight;
        m_startHeight = band.height;
        return;
    }
    for (int k = int(band.objects.size()) - 1; k >= 0; --k) {
        QRectF orc = objectRect(b, band.objects[k]);
        orc = orc.normalized().adjusted(-2, -2, 2, 2); // lines are thin
        if (orc.contains(pos)) {
            m_d->selectObject(band.objects[k].name);
            m_drag = Drag::Move;
            m_startGeometry = band.objects[k].geometry;
            return;
        }
    }
    m_d->selectBand(band.name);
}

// Without a drag this only picks the cursor. During one it computes the new geometry from the
// state saved at the press plus the whole distance moved since, not from the last event, so
// rounding to the half millimetre does not add up over many small moves. Alt switches the rounding
// off.
void DesignCanvas::mouseMoveEvent(QMouseEvent *e)
{
    const QPointF pos = e->position();
    if (m_drag == Drag::None || !(e->buttons() & Qt::LeftButton)) {
        const int h = handleAt(pos);
        static const Qt::CursorShape shapes[8] = {Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor,
                                                  Qt::SizeHorCursor, Qt::SizeFDiagCursor, Qt::SizeVerCursor,
                                                  Qt::SizeBDiagCursor, Qt::SizeHorCursor};
        setCursor(h >= 0 ? shapes[h] : Qt::ArrowCursor);
        return;
    }
    const bool free = e->modifiers() & Qt::AltModifier;
    const QPointF d = (pos - m_pressPos) / pxPerMm();
    if (m_drag == Drag::BandHeight) {
        // Works from the height at the press: 12 mm dragged down by 10 px at zoom 1 is 14.65 mm,
        // snapped to 14.5. The canvas is laid out again because the bands below shift.
        m_d->currentBand()->height = std::max(0.0, snap(m_startHeight + d.y(), free));
        relayout();
        m_d->changed();
        return;
    }
    ReportObject *o = m_d->currentObject();
    if (!o)
        return;
    QRectF g = m_startGeometry;
    if (m_drag == Drag::Move) {
        // The resulting position is snapped, not the distance, so an object at 10.2 mm moved by
        // 0.4 lands on the grid at 10.5.
        g.moveTo(snap(g.x() + d.x(), free), snap(g.y() + d.y(), free));
    } else {
        // Boxes keep at least 1 mm in the direction being dragged. Lines may shrink to 0, or they
        // could not be exactly horizontal or vertical.
        const double minSize = o->kind == ObjectKind::Line ? 0 : 1;
        double l = g.left(), t = g.top(), r = g.right(), b = g.bottom();
        // Each handle moves only its own edges and is stopped by the opposite one, which stays
        // put. With edges at 10 and 50 mm, dragging the left one to 49.8 snaps to 50 and is then
        // held at 49.
        if (m_handle == 0 || m_handle == 6 || m_handle == 7)
            l = std::min(snap(l + d.x(), free), r - minSize);
        if (m_handle == 2 || m_handle == 3 || m_handle == 4)
            r = std::max(snap(r + d.x(), free), l + minSize);
        if (m_handle == 0 || m_handle == 1 || m_handle == 2)
            t = std::min(snap(t + d.y(), free), b - minSize);
        if (m_handle == 4 || m_handle == 5 || m_handle == 6)
            b = std::max(snap(b + d.y(), free), t + minSize);
        g = QRectF(QPointF(l, t), QPointF(r, b));
    }
    o->geometry = g;
    m_d->changed();
}

void DesignCanvas::mouseReleaseEvent(QMouseEvent *e)
{
    if (m_drag == Drag::Move && m_d->currentObject()) {
        // Dropped over another band: the object moves there.
        const int from = m_d->m_band;
        ReportObject *o = m_d->currentObject();
        const QPointF topLeft = objectRect(from, *o).topLeft();
        const int to = bandAt(topLeft + QPointF(1, 1));
        // The object changes band only when its top left corner lies in the other band's body,
        // give or take a pixel; over the caption strip it stays with its old band. The 1 px inset
        // in the lookup keeps a corner that sits exactly on a border inside.
        if (to >= 0 && to != from && topLeft.y() >= bandRect(to).top() - 1) {
            // The copy has to be made before removeAt(), which invalidates the pointer into the
            // old band's list. The position is then worked out again relative to the new band, and
            // a slightly negative top becomes 0.
            ReportObject moved = *o;
            moved.geometry.moveTo(snap((topLeft.x() - bandRect(to).left()) / pxPerMm(), false),
                                  snap(std::max(0.0, (topLeft.y() - bandRect(to).top()) / pxPerMm()), false));
            m_d->m_layout.bands[from].objects.removeAt(m_d->m_object);
            m_d->m_layout.bands[to].objects.append(moved);
            m_d->m_band = to;
            m_d->m_object = int(m_d->m_layout.bands[to].objects.size()) - 1;
            m_d->changed();
        }
    }
    // The panel keeps its old numbers while dragging and is refilled once at the end. A plain
    // click is skipped because selecting has already rebuilt it.
    if (m_drag != Drag::None && e->pos() != m_pressPos.toPoint())
        m_d->rebuildProperties();
    m_drag = Drag::None;
}

void DesignCanvas::mouseDoubleClickEvent(QMouseEvent *e)
{
    // Qt sends the second press of a double click as this event alone, so the selection is made
    // here by hand. The drag is cancelled afterwards, so moving the mouse before the release does
    // not shift the object. The editor is found by the object name that buildObjectProperties()
    // gives it, which exists only for texts.
    mousePressEvent(e);
    m_drag = Drag::None;
    if (QWidget *w = m_d->m_props ? m_d->m_props->findChild<QPlainTextEdit *>(QStringLiteral("text")) : nullptr)
        w->setFocus();
}

void DesignCanvas::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Delete) {
        m_d->deleteSelection();
        return;
    }
    ReportObject *o = m_d->currentObject();
    double dx = 0, dy = 0;
    switch (e->key()) {
    case Qt::Key_Left: dx = -1; break;
    case Qt::Key_Right: dx = 1; break;
    case Qt::Key_Up: dy = -1; break;
    case Qt::Key_Down: dy = 1; break;
    default:
        // Passed on so that keys the canvas does not use can still reach the dialog.
        QWidget::keyPressEvent(e);
        return;
    }
    if (!o)
        return;
    // Steps are relative and not snapped: an object at 10.2 mm goes to 10.7 with one press, or to
    // 10.3 with Ctrl. With Shift the arrows change the size instead, which may go down to 0.
    const double step = (e->modifiers() & Qt::ControlModifier) ? 0.1 : 0.5;
    if (e->modifiers() & Qt::ShiftModifier) {
        o->geometry.setWidth(std::max(0.0, o->geometry.width() + dx * step));
        o->geometry.setHeight(std::max(0.0, o->geometry.height() + dy * step));
    } else {
        o->geometry.translate(dx * step, dy * step);
    }
    m_d->changed();
    m_d->rebuildProperties();
}

// ---------------------------------------------------------------------------
// Designer

Designer::Designer(Report *report, QWidget *parent)
    : QDialog(parent), m_report(report), m_layout(report ? report->layout() : Layout())
{
    setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    const QString file = report ? report->fileName() : QString();
    setWindowTitle(QStringLiteral("Rapor Tasarımı - %1").arg(file.isEmpty() ? QStringLiteral("(adsız)") : file));
    resize(1200, 850);

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    auto *bar = new QToolBar(this);
    lay->addWidget(bar);

    QAction *saveAct = bar->addAction(QStringLiteral("Kaydet"), this, [this] { save(); });
    saveAct->setShortcut(QKeySequence::Save);
    bar->addAction(QStringLiteral("Önizleme"), this, [this] { preview(); });
    bar->addSeparator();
    bar->addAction(QStringLiteral("Metin"), this, [this] { addObject(ObjectKind::Text); });
    bar->addAction(QStringLiteral("Çizgi"), this, [this] { addObject(ObjectKind::Line); });
    bar->addAction(QStringLiteral("Çerçeve"), this, [this] { addObject(ObjectKind::Rect); });
    bar->addAction(QStringLiteral("Resim"), this, [this] { addObject(ObjectKind::Picture); });
    bar->addAction(QStringLiteral("Çapraz Tablo"), this, [this] { addObject(ObjectKind::CrossTab); });
    auto *bandMenu = new QMenu(this);
    for (BandType t : {BandType::ReportTitle, BandType::PageHeader, BandType::ColumnHeader, BandType::DataHeader,
                       BandType::GroupHeader, BandType::MasterData, BandType::DetailData, BandType::GroupFooter,
                       BandType::DataFooter, BandType::Summary, BandType::PageFooter})
        bandMenu->addAction(bandTypeName(t), this, [this, t] { addBand(t); });
    auto *bandButton = new QToolButton(this);
    bandButton->setText(QStringLiteral("Bant Ekle"));
    bandButton->setMenu(bandMenu);
    bandButton->setPopupMode(QToolButton::InstantPopup);
    bar->addWidget(bandButton);
    bar->addAction(QStringLiteral("Sil"), this, [this] { deleteSelection(); });
    bar->addSeparator();
    bar->addAction(QStringLiteral("Yakınlaştır"), this, [this] { m_canvas->setZoom(m_canvas->zoom() * 1.25); });
    bar->addAction(QStringLiteral("Uzaklaştır"), this, [this] { m_canvas->setZoom(m_canvas->zoom() / 1.25); });
    bar->addSeparator();
    // reject() is virtual, so this button runs Designer::reject() and its question about unsaved
    // changes.
    bar->addAction(QStringLiteral("Kapat"), this, &QDialog::reject);

    auto *split = new QSplitter(this);
    m_scroll = new QScrollArea(split);
    m_canvas = new DesignCanvas(this);
    // The scroll area takes over the canvas. It is not set to resize its widget, unlike the
    // property panel's, so the size chosen by relayout() stands and scroll bars appear when it
    // does not fit.
    m_scroll->setWidget(m_canvas);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_propScroll = new QScrollArea(split);
    m_propScroll->setWidgetResizable(true);
    m_propScroll->setMinimumWidth(340);
    split->addWidget(m_scroll);
    split->addWidget(m_propScroll);
    split->setStretchFactor(0, 1);
    lay->addWidget(split, 1);

    m_canvas->relayout();
    rebuildProperties();
}

Designer::~Designer() = default;

// Only marks the layout and repaints. It neither resizes the canvas nor refreshes the panel, so it
// can be called from the panel's own handlers while the user is typing.
void Designer::changed()
{
    m_modified = true;
    m_canvas->update();
}

// The pointer leads into the layout's list and holds only until bands are added, removed or
// copied, so fetch it again instead of keeping it.
Band *Designer::currentBand()
{
    return m_band >= 0 && m_band < m_layout.bands.size() ? &m_layout.bands[m_band] : nullptr;
}

// Null both when nothing is selected and when the band itself is, since a selected band has an
// object index of -1.
ReportObject *Designer::currentObject()
{
    Band *b = currentBand();
    return b && m_object >= 0 && m_object < b->objects.size() ? &b->objects[m_object] : nullptr;
}

// Finds the object by name, ignoring case, and selects its band with it. An empty or unknown name
// leaves nothing selected, and the panel then shows the page.
void Designer::selectObject(const QString &name)
{
    m_band = m_object = -1;
    for (int i = 0; i < m_layout.bands.size() && !name.isEmpty(); ++i)
        for (int k = 0; k < m_layout.bands[i].objects.size(); ++k)
            if (m_layout.bands[i].objects[k].name.compare(name, Qt::CaseInsensitive) == 0) {
                m_band = i;
                m_object = k;
            }
    rebuildProperties();
    m_canvas->update();
}

void Designer::selectBand(const QString &name)
{
    m_band = m_object = -1;
    for (int i = 0; i < m_layout.bands.size() && !name.isEmpty(); ++i)
        if (m_layout.bands[i].name.compare(name, Qt::CaseInsensitive) == 0)
            m_band = i;
    rebuildProperties();
    m_canvas->update();
}

// currentObject() is not const because it hands out a writable pointer; here it only serves as the
// range check before the indices are used.
QString Designer::selectedObject() const
{
    return const_cast<Designer *>(this)->currentObject() ? m_layout.bands[m_band].objects[m_object].name : QString();
}

QString Designer::selectedBand() const
{
    return m_band >= 0 && m_band < m_layout.bands.size() ? m_layout.bands[m_band].name : QString();
}

// Places the object at exactly the given millimetres within its band, without snapping, and leaves
// the selection as it is. Returns false for an unknown name and then changes nothing.
bool Designer::moveObject(const QString &name, const QPointF &topLeft)
{
    ReportObject *o = m_layout.object(name);
    if (!o)
        return false;
    o->geometry.moveTo(topLeft);
    changed();
    rebuildProperties();
    return true;
}

bool Designer::resizeObject(const QString &name, const QSizeF &size)
{
    ReportObject *o = m_layout.object(name);
    if (!o)
        return false;
    o->geometry.setSize(size);
    changed();
    rebuildProperties();
    return true;
}

// Adds to the named band, else to the selected one, else to the first; an unknown name also falls
// through to the first. The new object is selected and its name returned, which is empty when the
// layout has no bands. Sizes and position are in millimetres.
QString Designer::addObject(ObjectKind kind, const QString &bandName, const QPointF &pos)
{
    int b = m_band;
    if (!bandName.isEmpty()) {
        b = -1;
        for (int i = 0; i < m_layout.bands.size(); ++i)
            if (m_layout.bands[i].name.compare(bandName, Qt::CaseInsensitive) == 0)
                b = i;
    }
    if (b < 0 && !m_layout.bands.isEmpty())
        b = 0;
    if (b < 0) {
        kv::msg::warning(QStringLiteral("Önce bir bant ekleyin."), QStringLiteral("Rapor Tasarımı"), this);
        return QString();
    }
    ReportObject o;
    o.kind = kind;
    // Indexed by the kind, so the order must follow ObjectKind. The words are plain ASCII because
    // they are read as Latin-1, where Turkish letters in UTF-8 would come out garbled.
    static const char *const prefixes[] = {"Metin", "Cizgi", "Cerceve", "Resim", "CaprazTablo"};
    o.name = m_layout.uniqueName(QLatin1String(prefixes[int(kind)]));
    switch (kind) {
    case ObjectKind::Text:
        o.geometry = QRectF(pos, QSizeF(40, 5));
        // A new text shows its own name, so there is something to see and click at once.
        o.text = o.name;
        break;
    case ObjectKind::Line:
        o.geometry = QRectF(pos, QSizeF(50, 0));
        break;
    case ObjectKind::Rect:
        o.geometry = QRectF(pos, QSizeF(40, 10));
        o.frame = FrameAll;
        break;
    case ObjectKind::Picture:
        o.geometry = QRectF(pos, QSizeF(30, 20));
        break;
    case ObjectKind::CrossTab:
        o.geometry = QRectF(pos, QSizeF(120, 15));
        o.frame = FrameAll;
        // value(0) gives an empty string when the layout has no datasets, where indexing would be
        // out of range.
        o.dataset = m_layout.datasets.value(0);
        o.rowField = QStringLiteral("SATIR");
        o.columnField = QStringLiteral("SUTUN");
        o.cellFields = QStringList{QStringLiteral("DEGER")};
        break;
    }
    m_layout.bands[b].objects.append(o);
    m_band = b;
    m_object = int(m_layout.bands[b].objects.size()) - 1;
    changed();
    m_canvas->relayout();
    rebuildProperties();
    return o.name;
}

// Creates a band, ties it by name to the band it depends on, picks its place and selects it. The
// checks that can fail come before the insertion, so an empty return value means that the layout
// is unchanged.
QString Designer::addBand(BandType type)
{
    Band b;
    b.type = type;
    b.name = m_layout.uniqueName(bandTypeName(type));
    b.height = isDataBand(type) ? 6 : 12;
    auto &bands = m_layout.bands;
    // The data band the new one belongs to: the selected one, else the last above.
    auto nearestData = [&](int from) -> QString {
        for (int i = std::min<int>(from, int(bands.size()) - 1); i >= 0; --i)
            if (isDataBand(bands[i].type))
                return bands[i].name;
        // With no data band at or above the starting point, the first one below is taken. An empty
        // result means the layout has none at all.
        for (int i = 0; i < bands.size(); ++i)
            if (isDataBand(bands[i].type))
                return bands[i].name;
        return QString();
    };
    // With nothing selected the search starts from the last band.
    const int sel = m_band >= 0 ? m_band : int(bands.size()) - 1;
    switch (type) {
    case BandType::DetailData:
    case BandType::DataHeader:
    case BandType::DataFooter:
    case BandType::GroupHeader: {
        const QString d = nearestData(sel);
        if (d.isEmpty()) {
            kv::msg::warning(QStringLiteral("Önce bir veri bandı (MasterData) ekleyin."),
                             QStringLiteral("Rapor Tasarımı"), this);
            return QString();
        }
        if (type == BandType::DetailData)
            b.master = d;
        else
            b.forBand = d;
        if (type == BandType::GroupHeader)
            b.condition = QStringLiteral("1");
        break;
    }
    case BandType::GroupFooter: {
        QString g;
        // A footer needs a group header at or above the selection. Unlike the search for data
        // bands, this one does not go on to look below.
        for (int i = std::min<int>(sel, int(bands.size()) - 1); i >= 0 && g.isEmpty(); --i)
            if (bands[i].type == BandType::GroupHeader)
                g = bands[i].name;
        if (g.isEmpty()) {
            kv::msg::warning(QStringLiteral("Önce bir grup başlığı (GroupHeader) ekleyin."),
                             QStringLiteral("Rapor Tasarımı"), this);
            return QString();
        }
        b.forBand = g;
        break;
    }
    default:
        break;
    }
    // Page bands go to their usual places; the others after the selection.
    int at = int(bands.size());
    // Index of the first band of any listed type, or the band count when there is none, which
    // makes the insertion an append.
    auto firstOf = [&](std::initializer_list<BandType> types) {
        for (int i = 0; i < bands.size(); ++i)
            for (BandType t : types)
                if (bands[i].type == t)
                    return i;
        return int(bands.size());
    };
    // Body bands go right below the selection but not past the summary or page footer. With a page
    // header, master data and page footer, adding detail data while the page footer is selected
    // gives min(3, 2) = 2, just above the footer. A page footer keeps the default and goes to the
    // end.
    if (type == BandType::ReportTitle)
        at = 0;
    else if (type == BandType::PageHeader || type == BandType::ColumnHeader)
        at = firstOf({BandType::ColumnHeader, BandType::DataHeader, BandType::GroupHeader, BandType::MasterData,
                      BandType::DetailData, BandType::GroupFooter, BandType::DataFooter, BandType::Summary,
                      BandType::PageFooter});
    else if (type == BandType::Summary)
        at = firstOf({BandType::PageFooter});
    else if (type != BandType::PageFooter)
        at = m_band >= 0 ? std::min(m_band + 1, firstOf({BandType::Summary, BandType::PageFooter}))
                         : firstOf({BandType::Summary, BandType::PageFooter});
    if (type == BandType::DataHeader || type == BandType::GroupHeader) {
        // Headers read best above their data band.
        for (int i = 0; i < bands.size(); ++i)
            if (bands[i].name == b.forBand)
                at = i;
    }
    bands.insert(at, b);
    m_band = at;
    m_object = -1;
    changed();
    m_canvas->relayout();
    rebuildProperties();
    return b.name;
}

// An object goes before its band: with an object selected only that is removed and its band stays
// selected, so a second Delete takes the band with all its remaining objects.
void Designer::deleteSelection()
{
    if (currentObject()) {
        m_layout.bands[m_band].objects.removeAt(m_object);
        m_object = -1;
    } else if (currentBand()) {
        m_layout.bands.removeAt(m_band);
        m_band = -1;
    } else {
        return;
    }
    changed();
    m_canvas->relayout();
    rebuildProperties();
}

// Runs every check before the report is touched; the layout read back is used only for its result
// and then dropped. When writing fails, m_modified stays set, so closing asks again. m_saved is
// never reset here, so design() reports a save even if later edits are discarded.
bool Designer::save()
{
    if (!m_report)
        return false;
    // Reading the written text back runs every check the engine's loader runs.
    Layout check;
    const Result valid = Layout::fromXml(m_layout.toXml(), &check);
    if (!valid) {
        kv::msg::error(QStringLiteral("Rapor kaydedilmedi:\n%1").arg(valid.message), QStringLiteral("Rapor Tasarımı"),
                       this);
        return false;
    }
    if (m_report->fileName().isEmpty()) {
        kv::msg::error(QStringLiteral("Raporun dosya adı yok."), QStringLiteral("Rapor Tasarımı"), this);
        return false;
    }
    m_report->setLayout(m_layout);
    const Result r = m_report->save();
    if (!r) {
        kv::msg::error(r.message, QStringLiteral("Rapor Tasarımı"), this);
        return false;
    }
    m_modified = false;
    m_saved = true;
    return true;
}

// Builds a temporary report with the real one's bindings and the layout as it stands now, so
// unsaved changes can be looked at without altering the report.
void Designer::preview()
{
    Report tmp;
    if (m_report) {
        tmp.copyBindingsFrom(*m_report);
        tmp.setFileName(m_report->fileName());
    }
    tmp.setLayout(m_layout);
    showPreview(tmp, this, true);
}

// QDialog sends Esc and the window's close button here too, so every such way out asks first.
// Cancel, or Yes followed by a failed save, keeps the window open with the edits intact; No drops
// them.
void Designer::reject()
{
    if (m_modified) {
        const auto a = kv::msg::show(QStringLiteral("Rapor tasarımı değişti. Kaydedilsin mi?"),
                                     QStringLiteral("Rapor Tasarımı"), kv::msg::Icon::Question,
                                     kv::msg::Buttons::YesNoCancel, kv::msg::Answer::Yes, this);
        if (a == kv::msg::Answer::Cancel)
            return;
        if (a == kv::msg::Answer::Yes && !save())
            return;
    }
    QDialog::reject();
}

// --- property panel -----------------------------------------------------------

void Designer::rebuildProperties()
{
    m_building = true;
    auto *w = new QWidget;
    auto *f = new QFormLayout(w);
    f->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    if (ReportObject *o = currentObject())
        buildObjectProperties(f, *o);
    else if (Band *b = currentBand())
        buildBandProperties(f, *b);
    else
        buildPageProperties(f);
    m_propScroll->setWidget(w); // deletes the previous panel
    m_props = w;
    m_building = false;
}

namespace {

// Adds labelled editors to the panel. Each helper fills its editor before connecting it, so
// showing a value does not write it back. On a change the setter runs first and onChange second,
// so the repaint sees the new value. The lambdas hold copies of both, as the Form is gone once the
// panel is built, and they end with their editor.
struct Form
{
    QFormLayout *f;
    Designer *d;
    std::function<void()> onChange;

    QLineEdit *line(const QString &label, const QString &value, std::function<void(const QString &)> set)
    {
        auto *e = new QLineEdit(value);
        // textEdited fires for typing but not for setText(), and it does so on every keystroke, so
        // setters must cope with half-typed text.
        QObject::connect(e, &QLineEdit::textEdited, e, [set, cb = onChange](const QString &t) {
            set(t);
            cb();
        });
        f->addRow(label, e);
        return e;
    }
    QDoubleSpinBox *number(const QString &label, double value, double min, double max,
                           std::function<void(double)> set, int decimals = 1)
    {
        auto *e = new QDoubleSpinBox;
        // The range and decimals must be set before the value, which is fitted to them. Only the
        // display is affected at first: with one decimal, 12.34 shows as 12.3 while the layout
        // keeps 12.34 until the box is changed.
        e->setRange(min, max);
        e->setDecimals(decimals);
        e->setSingleStep(decimals > 0 ? 0.5 : 1);
        e->setValue(value);
        QObject::connect(e, &QDoubleSpinBox::valueChanged, e, [set, cb = onChange](double v) {
            set(v);
            cb();
        });
        f->addRow(label, e);
        return e;
    }
    QCheckBox *check(const QString &label, bool value, std::function<void(bool)> set)
    {
        auto *e = new QCheckBox(label);
        e->setChecked(value);
        QObject::connect(e, &QCheckBox::toggled, e, [set, cb = onChange](bool v) {
            set(v);
            cb();
        });
        f->addRow(QString(), e);
        return e;
    }
    QComboBox *choice(const QString &label, const QStringList &items, int current, std::function<void(int)> set)
    {
        auto *e = new QComboBox;
        e->addItems(items);
        e->setCurrentIndex(current);
        QObject::connect(e, &QComboBox::currentIndexChanged, e, [set, cb = onChange](int v) {
            set(v);
            cb();
        });
        f->addRow(label, e);
        return e;
    }
    QComboBox *editableChoice(const QString &label, const QStringList &items, const QString &current,
                              std::function<void(const QString &)> set)
    {
        auto *e = new QComboBox;
        e->setEditable(true);
        e->addItems(items);
        // An editable box shows text that is not in its list, so a name missing from the choices
        // stays visible. The handler runs for typing as well as for picking an entry.
        e->setCurrentText(current);
        QObject::connect(e, &QComboBox::currentTextChanged, e, [set, cb = onChange](const QString &t) {
            set(t.trimmed());
            cb();
        });
        f->addRow(label, e);
        return e;
    }
};

// Splits at semicolons, trims each part and drops empty ones: "A; B;;C " gives A, B and C.
QStringList splitList(const QString &s)
{
    QStringList out;
    for (const QString &p : s.split(u';', Qt::SkipEmptyParts))
        if (!p.trimmed().isEmpty())
            out << p.trimmed();
    return out;
}

} // namespace

void Designer::buildPageProperties(QFormLayout *f)
{
    // Paper, margins and columns decide how wide the bands are drawn, so each edit lays the canvas
    // out again.
    Form form{f, this, [this] {
                  if (!m_building) {
                      changed();
                      m_canvas->relayout();
                  }
              }};
    f->addRow(new QLabel(QStringLiteral("<b>Sayfa</b>")));
    PageSetup &p = m_layout.page;
    form.line(QStringLiteral("Rapor adı"), m_layout.name, [this](const QString &t) { m_layout.name = t; });
    const QStringList papers{QStringLiteral("A4"), QStringLiteral("A5"), QStringLiteral("A3"),
                             QStringLiteral("Letter"), QStringLiteral("Custom")};
    // An unknown paper name shows as the first entry, but the stored name stays until the user
    // picks another.
    int pi = 0;
    for (int i = 0; i < papers.size(); ++i)
        if (papers[i].compare(p.paper, Qt::CaseInsensitive) == 0)
            pi = i;
    // The setters may keep a reference to the page because it is a member of the dialog's layout.
    // Bands and objects live in lists whose storage can move, so their panels look them up by
    // index instead.
    form.choice(QStringLiteral("Kağıt"), papers, pi, [&p, papers](int i) { p.paper = papers.value(i); });
    form.number(QStringLiteral("Özel genişlik (mm)"), p.customWidth, 20, 2000, [&p](double v) { p.customWidth = v; });
    form.number(QStringLiteral("Özel yükseklik (mm)"), p.customHeight, 20, 2000, [&p](double v) { p.customHeight = v; });
    form.choice(QStringLiteral("Yön"), {QStringLiteral("Dikey"), QStringLiteral("Yatay")}, p.landscape ? 1 : 0,
                [&p](int i) { p.landscape = i == 1; });
    form.number(QStringLiteral("Sol kenar (mm)"), p.marginLeft, 0, 200, [&p](double v) { p.marginLeft = v; });
    form.number(QStringLiteral("Üst kenar (mm)"), p.marginTop, 0, 200, [&p](double v) { p.marginTop = v; });
    form.number(QStringLiteral("Sağ kenar (mm)"), p.marginRight, 0, 200, [&p](double v) { p.marginRight = v; });
    form.number(QStringLiteral("Alt kenar (mm)"), p.marginBottom, 0, 200, [&p](double v) { p.marginBottom = v; });
    form.number(QStringLiteral("Sütun sayısı"), p.columns, 1, 20, [&p](double v) { p.columns = int(v); }, 0);
    form.number(QStringLiteral("Sütun arası (mm)"), p.columnGap, 0, 200, [&p](double v) { p.columnGap = v; });
    auto *font = new QFontComboBox;
    font->setCurrentFont(QFont(p.fontFamily));
    connect(font, &QFontComboBox::currentFontChanged, this, [this, &p](const QFont &fn) {
        p.fontFamily = fn.family();
        if (!m_building)
            changed();
    });
    f->addRow(QStringLiteral("Yazı tipi"), font);
    form.number(QStringLiteral("Yazı boyutu"), p.fontSize, 1, 200, [&p](double v) { p.fontSize = v; });
    form.line(QStringLiteral("Veri kümeleri (;)"), m_layout.datasets.join(QStringLiteral("; ")),
              [this](const QString &t) { m_layout.datasets = splitList(t); });
    auto *vars = new QPlainTextEdit;
    QStringList lines;
    for (const Variable &v : m_layout.variables)
        lines << v.name + u'=' + v.value;
    vars->setPlainText(lines.join(u'\n'));
    vars->setToolTip(QStringLiteral("Her satırda Ad=değer"));
    // Rebuilds the whole variable list on each edit. A line is split at its first equals sign, so
    // "Ad=a=b" gives the name Ad and the value a=b. Names are trimmed and values are not; a line
    // without a sign becomes a variable with an empty value, and one without a name is skipped.
    connect(vars, &QPlainTextEdit::textChanged, this, [this, vars] {
        m_layout.variables.clear();
        for (const QString &line : vars->toPlainText().split(u'\n', Qt::SkipEmptyParts)) {
            const int eq = int(line.indexOf(u'='));
            const QString name = (eq < 0 ? line : line.left(eq)).trimmed();
            if (!name.isEmpty())
                m_layout.variables << Variable{name, eq < 0 ? QString() : line.mid(eq + 1)};
        }
        if (!m_building)
            changed();
    });
    f->addRow(QStringLiteral("Değişkenler"), vars);
}

void Designer::buildBandProperties(QFormLayout *f, Band &b)
{
    const int bi = m_band;
    // Looks the band up afresh on each edit, because a reference kept from building the panel
    // would dangle once the list changes. The explicit return type matters: without it the lambda
    // would return a copy and the edits would be lost. The index stays right because adding,
    // deleting and selecting rebuild the panel.
    auto band = [this, bi]() -> Band & { return m_layout.bands[bi]; };
    Form form{f, this, [this] {
                  if (!m_building) {
                      changed();
                      m_canvas->relayout();
                  }
              }};
    f->addRow(new QLabel(QStringLiteral("<b>Bant: %1</b>").arg(bandTypeName(b.type))));
    auto *name = new QLineEdit(b.name);
    // Handled when editing is finished, not per keystroke, since a half-typed name could clash
    // with another or break references. Bands and objects share one set of names; an empty or
    // taken name puts the old one back.
    connect(name, &QLineEdit::editingFinished, this, [this, name, band] {
        const QString n = name->text().trimmed();
        if (n == band().name)
            return;
        if (n.isEmpty() || m_layout.band(n) || m_layout.object(n)) {
            name->setText(band().name);
            return;
        }
        // References to the old name follow it.
        const QString old = band().name;
        for (Band &x : m_layout.bands) {
            if (x.master == old)
                x.master = n;
            if (x.forBand == old)
                x.forBand = n;
        }
        band().name = n;
        changed();
    });
    f->addRow(QStringLiteral("Ad"), name);
    form.number(QStringLiteral("Yükseklik (mm)"), b.height, 0, 2000, [band](double v) { band().height = v; });
    // The choices for the links leave out the band itself.
    QStringList bandNames;
    for (const Band &x : m_layout.bands)
        if (x.name != b.name)
            bandNames << x.name;
    if (isDataBand(b.type)) {
        form.editableChoice(QStringLiteral("Veri kümesi"), QStringList{QString()} + m_layout.datasets, b.dataset,
                            [band](const QString &t) { band().dataset = t; });
        form.number(QStringLiteral("Satır sayısı (veri kümesi yoksa)"), b.rowCount, 0, 100000,
                    [band](double v) { band().rowCount = int(v); }, 0);
    }
    if (b.type == BandType::DetailData) {
        form.editableChoice(QStringLiteral("Ana bant"), bandNames, b.master,
                            [band](const QString &t) { band().master = t; });
        form.line(QStringLiteral("Ana alanlar (;)"), b.masterFields.join(u';'),
                  [band](const QString &t) { band().masterFields = splitList(t); });
        form.line(QStringLiteral("Detay alanları (;)"), b.detailFields.join(u';'),
                  [band](const QString &t) { band().detailFields = splitList(t); });
    }
    if (b.type == BandType::DataHeader || b.type == BandType::DataFooter || b.type == BandType::GroupHeader
        || b.type == BandType::GroupFooter)
        form.editableChoice(QStringLiteral("Ait olduğu bant"), bandNames, b.forBand,
                            [band](const QString &t) { band().forBand = t; });
    if (b.type == BandType::GroupHeader)
        form.line(QStringLiteral("Grup koşulu"), b.condition, [band](const QString &t) { band().condition = t; });
    form.line(QStringLiteral("Görünürlük ifadesi"), b.visible, [band](const QString &t) { band().visible = t; });
    form.check(QStringLiteral("Uzayabilir (stretch)"), b.stretch, [band](bool v) { band().stretch = v; });
    form.check(QStringLiteral("Bir arada tut"), b.keepTogether, [band](bool v) { band().keepTogether = v; });
    form.check(QStringLiteral("Yeni sayfada başlat"), b.startNewPage, [band](bool v) { band().startNewPage = v; });
    form.check(QStringLiteral("Yeni sayfada tekrarla"), b.reprintOnNewPage,
               [band](bool v) { band().reprintOnNewPage = v; });
    if (b.type == BandType::PageHeader || b.type == BandType::PageFooter)
        form.check(QStringLiteral("İlk sayfada"), b.onFirstPage, [band](bool v) { band().onFirstPage = v; });
    if (b.type == BandType::PageFooter)
        form.check(QStringLiteral("Son sayfada"), b.onLastPage, [band](bool v) { band().onLastPage = v; });
}

void Designer::buildObjectProperties(QFormLayout *f, ReportObject &o)
{
    const int bi = m_band, oi = m_object;
    // Looked up by index on every edit for the same reason as in buildBandProperties(), and again
    // returned by reference.
    auto obj = [this, bi, oi]() -> ReportObject & { return m_layout.bands[bi].objects[oi]; };
    // No relayout is needed here: the size of the canvas follows from the page and the bands, not
    // from the objects.
    Form form{f, this, [this] {
                  if (!m_building)
                      changed();
              }};
    static const char *const kinds[] = {"Metin", "Çizgi", "Çerçeve", "Resim", "Çapraz Tablo"};
    f->addRow(new QLabel(QStringLiteral("<b>%1</b>").arg(QString::fromUtf8(kinds[int(o.kind)]))));
    auto *name = new QLineEdit(o.name);
    connect(name, &QLineEdit::editingFinished, this, [this, name, obj] {
        const QString n = name->text().trimmed();
        if (n == obj().name)
            return;
        if (n.isEmpty() || m_layout.band(n) || m_layout.object(n)) {
            name->setText(obj().name);
            return;
        }
        obj().name = n;
        changed();
    });
    f->addRow(QStringLiteral("Ad"), name);
    // moveLeft() and moveTop() shift the object and keep its size; setLeft() and setTop() would
    // hold the opposite edge and stretch it.
    form.number(QStringLiteral("Sol (mm)"), o.geometry.x(), -1000, 2000, [obj](double v) { obj().geometry.moveLeft(v); });
    form.number(QStringLiteral("Üst (mm)"), o.geometry.y(), -1000, 2000, [obj](double v) { obj().geometry.moveTop(v); });
    form.number(QStringLiteral("Genişlik (mm)"), o.geometry.width(), 0, 2000,
                [obj](double v) { obj().geometry.setWidth(v); });
    form.number(QStringLiteral("Yükseklik (mm)"), o.geometry.height(), 0, 2000,
                [obj](double v) { obj().geometry.setHeight(v); });

    if (o.kind == ObjectKind::Text) {
        auto *text = new QPlainTextEdit(o.text);
        // mouseDoubleClickEvent() finds this editor by this name to give it the focus.
        text->setObjectName(QStringLiteral("text"));
        text->setMinimumHeight(70);
        text->setToolTip(QStringLiteral("Sabit metin ve [ifade] parçaları, ör. [dbX.\"ALAN\"], [Page], "
                                        "[FormatFloat(',0.00', dbX.\"BORC\")]"));
        connect(text, &QPlainTextEdit::textChanged, this, [this, text, obj] {
            obj().text = text->toPlainText();
            if (!m_building)
                changed();
        });
        f->addRow(QStringLiteral("Metin"), text);
    }
    if (o.kind == ObjectKind::Text || o.kind == ObjectKind::CrossTab) {
        auto *font = new QFontComboBox;
        font->setCurrentFont(QFont(o.font.family.isEmpty() ? m_layout.page.fontFamily : o.font.family));
        connect(font, &QFontComboBox::currentFontChanged, this, [this, obj](const QFont &fn) {
            if (m_building)
                return;
            // Picking the page's own font stores an empty family, so the object goes on following
            // the page font when that is changed later.
            obj().font.family = fn.family() == m_layout.page.fontFamily ? QString() : fn.family();
            changed();
        });
        f->addRow(QStringLiteral("Yazı tipi"), font);
        form.number(QStringLiteral("Boyut (0: sayfanınki)"), o.font.size, 0, 200, [obj](double v) { obj().font.size = v; });
        form.check(QStringLiteral("Kalın"), o.font.bold, [obj](bool v) { obj().font.bold = v; });
        form.check(QStringLiteral("İtalik"), o.font.italic, [obj](bool v) { obj().font.italic = v; });
        form.check(QStringLiteral("Altı çizili"), o.font.underline, [obj](bool v) { obj().font.underline = v; });
        form.line(QStringLiteral("Biçim"), o.format, [obj](const QString &t) { obj().format = t; })
            ->setToolTip(QStringLiteral("Sayı: ,0.00 veya #,##0.00 ₺ — Tarih: dd.mm.yyyy"));
        form.check(QStringLiteral("Sıfırları gizle"), o.hideZeros, [obj](bool v) { obj().hideZeros = v; });
    }
    if (o.kind == ObjectKind::Text) {
        // The entries must stay in the order of the labels below, since the chosen index picks the
        // value. An alignment not in the list shows as the first entry.
        const QList<Qt::Alignment> hs{Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight, Qt::AlignJustify};
        const QList<Qt::Alignment> vs{Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
        form.choice(QStringLiteral("Yatay hizalama"),
                    {QStringLiteral("Sol"), QStringLiteral("Orta"), QStringLiteral("Sağ"), QStringLiteral("İki yana")},
                    std::max<int>(0, int(hs.indexOf(o.hAlign))), [obj, hs](int i) { obj().hAlign = hs.value(i); });
        form.choice(QStringLiteral("Dikey hizalama"), {QStringLiteral("Üst"), QStringLiteral("Orta"), QStringLiteral("Alt")},
                    std::max<int>(0, int(vs.indexOf(o.vAlign))), [obj, vs](int i) { obj().vAlign = vs.value(i); });
        form.check(QStringLiteral("Satır kaydır"), o.wordWrap, [obj](bool v) { obj().wordWrap = v; });
        form.check(QStringLiteral("Metne göre uza"), o.autoHeight, [obj](bool v) { obj().autoHeight = v; });
        form.check(QStringLiteral("Bant yüksekliğine uza"), o.stretchToBand, [obj](bool v) { obj().stretchToBand = v; });
        form.line(QStringLiteral("Yazı rengi"), colorText(o.textColor), [obj](const QString &t) {
            // Text that is no valid colour yet is ignored, so the last good colour stays while the
            // user types. The same holds for the line colour below.
            const QColor c = QColor::fromString(t.trimmed());
            if (c.isValid())
                obj().textColor = c;
        });
    }
    if (o.kind == ObjectKind::Text || o.kind == ObjectKind::Rect || o.kind == ObjectKind::CrossTab) {
        auto *frameRow = new QWidget;
        auto *fl = new QHBoxLayout(frameRow);
        fl->setContentsMargins(0, 0, 0, 0);
        const QList<QPair<QString, int>> sides{{QStringLiteral("Sol"), FrameLeft}, {QStringLiteral("Üst"), FrameTop},
                                               {QStringLiteral("Sağ"), FrameRight}, {QStringLiteral("Alt"), FrameBottom}};
        for (const auto &[label, bit] : sides) {
            auto *c = new QCheckBox(label);
            c->setChecked(o.frame & bit);
            // Ticking sets this side's bit and unticking clears it, leaving the other sides alone.
            // The capture names the bit again because a structured binding could not be captured
            // directly before C++20.
            connect(c, &QCheckBox::toggled, this, [this, obj, bit = bit](bool v) {
                obj().frame = v ? (obj().frame | bit) : (obj().frame & ~bit);
                changed();
            });
            fl->addWidget(c);
        }
        f->addRow(QStringLiteral("Çerçeve"), frameRow);
        form.line(QStringLiteral("Dolgu rengi"), colorText(o.fillColor), [obj](const QString &t) {
            // Unlike the text colour, a fill may be missing: empty text gives an invalid colour,
            // and paintEvent() then fills nothing. Half-typed text has the same effect until it
            // parses.
            obj().fillColor = t.trimmed().isEmpty() ? QColor() : QColor::fromString(t.trimmed());
        });
    }
    // Two decimals, because thicknesses are often fractions of a millimetre that the default
    // single decimal could not show.
    if (o.kind != ObjectKind::Picture)
        form.number(o.kind == ObjectKind::Line ? QStringLiteral("Çizgi kalınlığı (mm)") : QStringLiteral("Çerçeve kalınlığı (mm)"),
                    o.frameWidth, 0, 20, [obj](double v) { obj().frameWidth = v; }, 2);
    if (o.kind == ObjectKind::Line || o.kind == ObjectKind::Rect || o.kind == ObjectKind::Text)
        form.line(QStringLiteral("Çizgi rengi"), colorText(o.frameColor), [obj](const QString &t) {
            const QColor c = QColor::fromString(t.trimmed());
            if (c.isValid())
                obj().frameColor = c;
        });
    if (o.kind == ObjectKind::Picture) {
        form.editableChoice(QStringLiteral("Veri kümesi"), QStringList{QString()} + m_layout.datasets, o.dataset,
                            [obj](const QString &t) { obj().dataset = t; });
        form.line(QStringLiteral("Alan"), o.field, [obj](const QString &t) { obj().field = t.trimmed(); });
        form.line(QStringLiteral("Dosya"), o.file, [obj](const QString &t) { obj().file = t.trimmed(); });
        form.check(QStringLiteral("Oranı koru"), o.keepAspect, [obj](bool v) { obj().keepAspect = v; });
        form.check(QStringLiteral("Ortala"), o.center, [obj](bool v) { obj().center = v; });
    }
    if (o.kind == ObjectKind::CrossTab) {
        form.editableChoice(QStringLiteral("Veri kümesi"), m_layout.datasets, o.dataset,
                            [obj](const QString &t) { obj().dataset = t; });
        form.line(QStringLiteral("Satır alanı"), o.rowField, [obj](const QString &t) { obj().rowField = t.trimmed(); });
        form.line(QStringLiteral("Sütun alanı"), o.columnField, [obj](const QString &t) { obj().columnField = t.trimmed(); });
        form.line(QStringLiteral("Değer alanları (;)"), o.cellFields.join(u';'),
                  [obj](const QString &t) { obj().cellFields = splitList(t); });
        form.line(QStringLiteral("Değer başlıkları (;)"), o.cellCaptions.join(u';'),
                  [obj](const QString &t) { obj().cellCaptions = splitList(t); });
        form.line(QStringLiteral("Köşe metni"), o.cornerText, [obj](const QString &t) { obj().cornerText = t; });
        form.line(QStringLiteral("Toplam başlığı"), o.totalCaption, [obj](const QString &t) { obj().totalCaption = t; });
        form.check(QStringLiteral("Satır toplamları"), o.rowTotals, [obj](bool v) { obj().rowTotals = v; });
        form.check(QStringLiteral("Sütun toplamları"), o.columnTotals, [obj](bool v) { obj().columnTotals = v; });
        form.number(QStringLiteral("Satır başlığı genişliği"), o.rowHeaderWidth, 1, 1000,
                    [obj](double v) { obj().rowHeaderWidth = v; });
        form.number(QStringLiteral("Hücre genişliği"), o.cellWidth, 1, 1000, [obj](double v) { obj().cellWidth = v; });
        form.number(QStringLiteral("Satır yüksekliği"), o.rowHeight, 1, 1000, [obj](double v) { obj().rowHeight = v; });
        form.line(QStringLiteral("Başlık dolgu rengi"), colorText(o.headerFill), [obj](const QString &t) {
            obj().headerFill = t.trimmed().isEmpty() ? QColor() : QColor::fromString(t.trimmed());
        });
    }
    form.line(QStringLiteral("Görünürlük ifadesi"), o.visible, [obj](const QString &t) { obj().visible = t; });
}

// Runs the designer modally and returns true if the layout was saved at least once while it was
// open, whatever happened to edits made after that.
bool design(Report &report, QWidget *parent)
{
    Designer d(&report, parent);
    d.exec();
    return d.saved();
}

} // namespace kv::report
