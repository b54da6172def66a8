/*
 * Shows the prepared pages of a report in a dialog and lets the user move through them, zoom,
 * search, print and export. PageView holds its own copy of the pages and paints them in one tall
 * column, and PreviewWindow places that column in a scroll area and drives it from the toolbar and
 * the keys. The scroll position decides which page is current: navigation moves the scroll bar,
 * and the scroll bar in turn updates the page box. Printing and PDF export work on the copied
 * pages, so the output matches the screen until refresh prepares the report again. The pages must
 * be loaded and laid out before a zoom can be fitted to them.
 */
#include "platform/report/PreviewWindow.h"

#include "platform/report/Designer.h"

#include "platform/Messages.h"
#include "platform/Turkce.h"

#include <QAction>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPaintEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace kv::report {

namespace {

// Both hooks are shared by every preview window of the process, not kept per window.
PreviewWindow::PdfFileChooser g_pdfChooser;
PreviewWindow::PrintDialogHook g_printDialog;

constexpr int kGap = 12; // px between pages

} // namespace

/// The pages stacked one under the other at the current zoom.
class PageView : public QWidget
{
public:
    // With this attribute Qt does not clear the background, so paintEvent has to fill the whole
    // exposed area itself.
    explicit PageView(QWidget *parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

    std::vector<PreparedPage> pages;
    double zoom = 1.0;
    // Indexes into pages and that page's items; -1 means nothing is marked.
    int hitPage = -1;
    int hitItem = -1;

    // Pixels for one millimetre. At zoom 1 on a 96 dpi screen this is 96 / 25.4 = 3.78, so an A4
    // page 210 mm wide takes about 794 px.
    double pxPerMm() const { return zoom * logicalDpiX() / 25.4; }

    // Adds up the heights of the pages above, each followed by a gap, and centres the page across
    // the view. With A4 pages at 3.78 px/mm the second page starts at 12 + 1122.5 + 12 = 1146.5
    // px. The index must be valid.
    QRectF pageRect(int i) const
    {
        const double s = pxPerMm();
        double y = kGap;
        for (int k = 0; k < i; ++k)
            y += pages[size_t(k)].size.height() * s + kGap;
        const QSizeF sz = pages[size_t(i)].size * s;
        return QRectF((width() - sz.width()) / 2, y, sz.width(), sz.height());
    }

    // Must run after each change of pages or zoom, because the scroll area does not resize the
    // view. The view is made at least as wide as its parent so that pageRect can centre narrow
    // pages.
    void relayout()
    {
        const double s = pxPerMm();
        double w = 0, h = kGap;
        for (const PreparedPage &p : pages) {
            w = std::max(w, p.size.width() * s);
            h += p.size.height() * s + kGap;
        }
        setMinimumSize(int(w) + 2 * kGap, int(h));
        resize(std::max(int(w) + 2 * kGap, parentWidget() ? parentWidget()->width() : 0), int(h));
        update();
    }

    // The gap under a page belongs to that page, and a position below the last one gives the last
    // page. Without pages the result is -1.
    int pageAt(double y) const
    {
        for (int i = 0; i < int(pages.size()); ++i)
            if (y < pageRect(i).bottom() + kGap)
                return i;
        return int(pages.size()) - 1;
    }

protected:
    void paintEvent(QPaintEvent *e) override
    {
        QPainter p(this);
        p.fillRect(e->rect(), QColor(128, 128, 128));
        const double s = pxPerMm();
        for (int i = 0; i < int(pages.size()); ++i) {
            const QRectF r = pageRect(i);
            // Pages lie in order from top to bottom, so those above the exposed area are skipped
            // and the first one below it ends the loop.
            if (r.bottom() < e->rect().top())
                continue;
            if (r.top() > e->rect().bottom())
                break;
            p.fillRect(r.translated(3, 3), QColor(60, 60, 60));
            p.fillRect(r, Qt::white);
            p.save();
            // Objects that reach past the sheet are cut off here, as they would be on paper.
            p.setClipRect(r);
            p.translate(r.topLeft());
            renderPage(pages[size_t(i)], &p, s);
            if (i == hitPage && hitItem >= 0 && hitItem < int(pages[size_t(i)].items.size())) {
                const QRectF h = pages[size_t(i)].items[size_t(hitItem)].rect;
                p.fillRect(QRectF(h.x() * s, h.y() * s, h.width() * s, h.height() * s), QColor(255, 210, 0, 110));
            }
            p.restore();
        }
    }
};

void PreviewWindow::setPdfFileChooser(PdfFileChooser chooser)
{
    g_pdfChooser = std::move(chooser);
}

void PreviewWindow::setPrintDialogHook(PrintDialogHook hook)
{
    g_printDialog = std::move(hook);
}

// Builds the toolbar and the scroll area, then loads the pages the report already holds. The
// report is watched through a QPointer: once it is destroyed the copied pages stay visible, but
// printing, export and refresh do nothing.
PreviewWindow::PreviewWindow(Report *report, QWidget *parent)
    : QDialog(parent), m_report(report)
{
    setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    // The layout's own name wins, then the file name without its extension; with neither, the
    // title is the bare caption.
    const QString name = report && !report->layout().name.isEmpty() ? report->layout().name
                         : report ? QFileInfo(report->fileName()).completeBaseName() : QString();
    setWindowTitle(name.isEmpty() ? QStringLiteral("Önizleme") : QStringLiteral("Önizleme - %1").arg(name));
    resize(1000, 800);

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    auto *bar = new QToolBar(this);
    lay->addWidget(bar);

    bar->addAction(QStringLiteral("Yazdır"), this, [this] { printDirect(); })
        ->setToolTip(QStringLiteral("Varsayılan yazıcıya gönder"));
    bar->addAction(QStringLiteral("Yazıcı Seç"), this, [this] { printWithDialog(); })
        ->setToolTip(QStringLiteral("Yazıcı seçerek yazdır"));
    bar->addAction(QStringLiteral("PDF"), this, [this] { exportPdf(); })
        ->setToolTip(QStringLiteral("PDF dosyası olarak kaydet"));
    bar->addSeparator();
    bar->addAction(QStringLiteral("Yakınlaştır"), this, [this] { zoomIn(); });
    bar->addAction(QStringLiteral("Uzaklaştır"), this, [this] { zoomOut(); });
    bar->addAction(QStringLiteral("Sayfa Genişliği"), this, [this] {
        // Asking for page width also resumes following the window size, which the other zoom
        // commands switch off.
        m_followWidth = true;
        fitWidth();
    });
    bar->addAction(QStringLiteral("Tüm Sayfa"), this, [this] { fitPage(); });
    m_zoomLabel = new QLabel(this);
    m_zoomLabel->setMinimumWidth(48);
    m_zoomLabel->setAlignment(Qt::AlignCenter);
    bar->addWidget(m_zoomLabel);
    bar->addSeparator();
    bar->addAction(QStringLiteral("|<"), this, [this] { setCurrentPage(1); })->setToolTip(QStringLiteral("İlk sayfa"));
    bar->addAction(QStringLiteral("<"), this, [this] { setCurrentPage(currentPage() - 1); })
        ->setToolTip(QStringLiteral("Önceki sayfa"));
    m_page = new QSpinBox(this);
    m_page->setMinimum(1);
    bar->addWidget(m_page);
    m_pageTotal = new QLabel(this);
    bar->addWidget(m_pageTotal);
    bar->addAction(QStringLiteral(">"), this, [this] { setCurrentPage(currentPage() + 1); })
        ->setToolTip(QStringLiteral("Sonraki sayfa"));
    bar->addAction(QStringLiteral(">|"), this, [this] { setCurrentPage(pageCount()); })
        ->setToolTip(QStringLiteral("Son sayfa"));
    bar->addSeparator();
    m_find = new QLineEdit(this);
    m_find->setPlaceholderText(QStringLiteral("Bul"));
    m_find->setMaximumWidth(180);
    bar->addWidget(m_find);
    // Shared by the Return key and the button. An empty box is ignored without a message.
    auto findNext = [this] {
        if (!m_find->text().isEmpty() && !find(m_find->text()))
            kv::msg::info(QStringLiteral("\"%1\" bulunamadı.").arg(m_find->text()), QStringLiteral("Bul"), this);
    };
    connect(m_find, &QLineEdit::returnPressed, this, findNext);
    bar->addAction(QStringLiteral("Sonrakini Bul"), this, findNext);
    bar->addSeparator();
    bar->addAction(QStringLiteral("Düzenle"), this, [this] {
        if (m_report && design(*m_report, this))
            refresh();
    })->setToolTip(QStringLiteral("Rapor tasarımını aç"));
    bar->addAction(QStringLiteral("Kapat"), this, &QDialog::close);

    m_scroll = new QScrollArea(this);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_view = new PageView(m_scroll);
    m_scroll->setWidget(m_view);
    m_scroll->setWidgetResizable(false);
    lay->addWidget(m_scroll, 1);

    connect(m_page, &QSpinBox::valueChanged, this, [this](int v) {
        if (v != currentPage())
            setCurrentPage(v);
    });
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { updateNavigation(); });

    // These come last because they use the view, the page box and the labels created above. The
    // filter is installed after the first fit, and later viewport resizes then reach eventFilter.
    reloadPages();
    fitWidth();
    m_scroll->viewport()->installEventFilter(this);
}

// Fits the page width again whenever the viewport changes size. The fit is put off until the
// resize has been handled, and the flag is tested a second time because the user may have zoomed
// in between.
bool PreviewWindow::eventFilter(QObject *o, QEvent *e)
{
    if (m_followWidth && m_scroll && o == m_scroll->viewport() && e->type() == QEvent::Resize)
        QTimer::singleShot(0, this, [this] {
            if (m_followWidth)
                fitWidth();
        });
    return QDialog::eventFilter(o, e);
}

PreviewWindow::~PreviewWindow() = default;

void PreviewWindow::reloadPages()
{
    m_view->pages = m_report ? m_report->pages() : std::vector<PreparedPage>();
    // The old hit indexes mean nothing in the new pages.
    m_view->hitPage = m_view->hitItem = -1;
    m_page->setMaximum(std::max(1, pageCount()));
    m_pageTotal->setText(QStringLiteral(" / %1 ").arg(pageCount()));
    m_view->relayout();
    updateNavigation();
}

int PreviewWindow::pageCount() const
{
    return int(m_view->pages.size());
}

// The page lying one third down the viewport counts as current, not the one touching the top edge.
// With a scroll value of 1000 and a viewport 900 px high the point is 1300, which falls on page 2
// when that page starts at 1146.5.
int PreviewWindow::currentPage() const
{
    if (m_view->pages.empty())
        return 0;
    const int top = m_scroll->verticalScrollBar()->value();
    return m_view->pageAt(top + m_scroll->viewport()->height() / 3.0) + 1;
}

// Clamps the number, so callers may pass currentPage() - 1 or + 1 without checking. The scroll
// stops half a gap above the page; the explicit updateNavigation covers the case where the scroll
// bar does not move and sends no signal.
void PreviewWindow::setCurrentPage(int page)
{
    if (m_view->pages.empty())
        return;
    page = std::clamp(page, 1, pageCount());
    m_scroll->verticalScrollBar()->setValue(int(m_view->pageRect(page - 1).top()) - kGap / 2);
    updateNavigation();
    // The page may be the last and not reach the top: remember what was asked.
    QSignalBlocker b(m_page);
    m_page->setValue(page);
}

// Signals are blocked so that showing a page number is not taken as a request to go there.
void PreviewWindow::updateNavigation()
{
    QSignalBlocker b(m_page);
    m_page->setValue(std::max(1, currentPage()));
    // arg replaces only the %1 part and leaves the first percent sign, so 1.25 is shown as %125,
    // the Turkish order.
    m_zoomLabel->setText(QStringLiteral("%%1").arg(qRound(zoom() * 100)));
}

double PreviewWindow::zoom() const
{
    return m_view->zoom;
}

void PreviewWindow::setZoom(double z)
{
    // Read before the zoom changes, since the same scroll value points at another page afterwards.
    const int page = currentPage();
    m_view->zoom = std::clamp(z, 0.1, 8.0);
    m_view->relayout();
    if (page > 0)
        setCurrentPage(page);
    updateNavigation();
}

void PreviewWindow::zoomIn()
{
    // Otherwise the next resize would put the zoom back to page width.
    m_followWidth = false;
    setZoom(zoom() * 1.25);
}

void PreviewWindow::zoomOut()
{
    m_followWidth = false;
    setZoom(zoom() / 1.25);
}

// Uses the first page's width, or 210 mm without pages. A viewport of 1000 px leaves 1000 - 24 - 4
// = 972 px, which for A4 at 96 dpi gives a zoom of about 1.22. m_followWidth is left alone because
// eventFilter calls this too.
void PreviewWindow::fitWidth()
{
    const double w = m_view->pages.empty() ? 210 : m_view->pages.front().size.width();
    const double avail = m_scroll->viewport()->width() - 2 * kGap - 4;
    setZoom(avail / (w * m_view->logicalDpiX() / 25.4));
}

// Takes the smaller of the two zooms so that both sides fit. In a 1000 x 700 px viewport A4 allows
// 1.22 by width but only 0.60 by height, so 0.60 is used.
void PreviewWindow::fitPage()
{
    m_followWidth = false;
    const QSizeF s = m_view->pages.empty() ? QSizeF(210, 297) : m_view->pages.front().size;
    const double k = m_view->logicalDpiX() / 25.4;
    const double zw = (m_scroll->viewport()->width() - 2 * kGap - 4) / (s.width() * k);
    const double zh = (m_scroll->viewport()->height() - 2 * kGap) / (s.height() * k);
    setZoom(std::min(zw, zh));
}

bool PreviewWindow::find(const QString &text)
{
    if (text.isEmpty() || m_view->pages.empty())
        return false;
    const int pages = pageCount();
    // Continues after the last hit even if the user has scrolled away from it; without a hit the
    // search starts at the page being viewed.
    int page = m_view->hitPage >= 0 ? m_view->hitPage : std::max(0, currentPage() - 1);
    int item = m_view->hitPage >= 0 ? m_view->hitItem + 1 : 0;
    // One step more than there are pages, so the starting page is visited again from its first
    // item. With three pages and a hit on page 2, the order is the rest of 2, then 3, 1 and all of
    // 2; a single match therefore finds itself again.
    for (int step = 0; step <= pages; ++step) {
        const auto &items = m_view->pages[size_t(page)].items;
        for (int i = item; i < int(items.size()); ++i) {
            if (items[size_t(i)].kind == PageItem::Text && kv::trContains(items[size_t(i)].text, text)) {
                m_view->hitPage = page;
                m_view->hitItem = i;
                const QRectF r = m_view->pageRect(page);
                const double y = r.top() + items[size_t(i)].rect.top() * m_view->pxPerMm();
                m_scroll->ensureVisible(int(r.left() + items[size_t(i)].rect.left() * m_view->pxPerMm()), int(y),
                                        50, m_scroll->viewport()->height() / 3);
                m_view->update();
                updateNavigation();
                return true;
            }
        }
        page = (page + 1) % pages;
        item = 0;
    }
    // With the mark cleared, the next search starts from the current page.
    m_view->hitPage = m_view->hitItem = -1;
    m_view->update();
    return false;
}

int PreviewWindow::foundPage() const
{
    return m_view->hitPage + 1;
}

bool PreviewWindow::exportPdf()
{
    if (!m_report)
        return false;
    QString suggested = m_report->layout().name;
    if (suggested.isEmpty())
        suggested = QFileInfo(m_report->fileName()).completeBaseName();
    if (suggested.isEmpty())
        suggested = QStringLiteral("Rapor");
    suggested += QStringLiteral(".pdf");
    const QString path = g_pdfChooser
        ? g_pdfChooser(this, suggested)
        : QFileDialog::getSaveFileName(this, QStringLiteral("PDF Olarak Kaydet"), suggested,
                                       QStringLiteral("PDF (*.pdf)"));
    // An empty path means the user cancelled, so no message is shown.
    if (path.isEmpty())
        return false;
    // What is shown is what is written, even if the models moved on meanwhile.
    const Result r = writePdf(m_view->pages, path, m_report->layout().name);
    if (!r) {
        kv::msg::error(r.message, QStringLiteral("PDF"), this);
        return false;
    }
    return true;
}

bool PreviewWindow::printDirect()
{
    if (!m_report)
        return false;
    QPrinter printer(QPrinter::HighResolution);
    // Zero for both ends prints every page.
    const Result r = printPages(m_view->pages, &printer, 0, 0, m_report->layout().name);
    if (!r)
        kv::msg::error(r.message, QStringLiteral("Yazdır"), this);
    return r.ok;
}

bool PreviewWindow::printWithDialog()
{
    if (!m_report)
        return false;
    QPrinter printer(QPrinter::HighResolution);
    // Offers the whole report as the range; the lower bound of 1 keeps it valid when there are no
    // pages.
    printer.setFromTo(1, std::max(1, pageCount()));
    bool accepted = false;
    if (g_printDialog) {
        accepted = g_printDialog(&printer, this);
    } else {
        QPrintDialog dlg(&printer, this);
        dlg.setMinMax(1, std::max(1, pageCount()));
        dlg.setOption(QAbstractPrintDialog::PrintPageRange, true);
        accepted = dlg.exec() == QDialog::Accepted;
    }
    if (!accepted)
        return false;
    // The from and to values count only when the user chose a page range; in the other modes 0
    // stands for all pages.
    const bool range = printer.printRange() == QPrinter::PageRange;
    const Result r = printPages(m_view->pages, &printer, range ? printer.fromPage() : 0,
                                range ? printer.toPage() : 0, m_report->layout().name);
    if (!r)
        kv::msg::error(r.message, QStringLiteral("Yazdır"), this);
    return r.ok;
}

void PreviewWindow::refresh()
{
    if (!m_report)
        return;
    // Remembered first because reloading changes the layout. If the new result is shorter,
    // setCurrentPage clamps: page 8 of a report that now has five pages becomes page 5.
    const int page = currentPage();
    const Result r = m_report->prepare();
    if (!r)
        kv::msg::error(r.message, QStringLiteral("Rapor"), this);
    // Also done after a failure: prepare has dropped the old pages, so the preview becomes empty
    // instead of showing outdated ones.
    reloadPages();
    if (page > 0)
        setCurrentPage(page);
}

void PreviewWindow::keyPressEvent(QKeyEvent *e)
{
    if (e->matches(QKeySequence::Find)) {
        m_find->setFocus();
        m_find->selectAll();
        return;
    }
    switch (e->key()) {
    case Qt::Key_PageDown:
        setCurrentPage(currentPage() + 1);
        return;
    case Qt::Key_PageUp:
        setCurrentPage(currentPage() - 1);
        return;
    case Qt::Key_Home:
        // Only Ctrl+Home and Ctrl+End jump to the ends; the plain keys go on to the dialog.
        if (e->modifiers() & Qt::ControlModifier) {
            setCurrentPage(1);
            return;
        }
        break;
    case Qt::Key_End:
        if (e->modifiers() & Qt::ControlModifier) {
            setCurrentPage(pageCount());
            return;
        }
        break;
    case Qt::Key_Plus:
        zoomIn();
        return;
    case Qt::Key_Minus:
        zoomOut();
        return;
    default:
        break;
    }
    QDialog::keyPressEvent(e);
}

PreviewWindow *showPreview(Report &report, QWidget *parent, bool modal)
{
    const Result r = report.prepare();
    if (!r)
        kv::msg::error(r.message, QStringLiteral("Rapor"), parent);
    auto *w = new PreviewWindow(&report, parent);
    if (modal) {
        w->exec();
        delete w;
        return nullptr;
    }
    // The returned pointer is valid only until the user closes the window.
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    return w;
}

Result printPages(const std::vector<PreparedPage> &pages, QPrinter *printer, int fromPage, int toPage,
                  const QString &docName)
{
    const int n = int(pages.size());
    // Limits are cut to the pages that exist: 2 to 9 of a three-page report prints pages 2 and 3.
    const int from = fromPage > 0 ? std::min(fromPage, n) : 1;
    const int to = toPage > 0 ? std::min(toPage, n) : n;
    // Page items are placed from the corner of the sheet with the margins already included, so the
    // painter's origin must be that corner too. The first page's size is used for the whole job.
    printer->setFullPage(true);
    printer->setPageLayout(pageLayoutFor(pages.empty() ? QSizeF(210, 297) : pages.front().size));
    printer->setDocName(docName.isEmpty() ? QStringLiteral("Rapor") : docName);
    QPainter p;
    if (!p.begin(printer))
        return Result::failure(QStringLiteral("Yazıcı başlatılamadı"));
    const double s = printer->resolution() / 25.4;
    for (int i = from; i <= to && n > 0; ++i) {
        // Starting the painter already opens the first sheet, so a new one is asked for only
        // between pages.
        if (i > from)
            printer->newPage();
        renderPage(pages[size_t(i - 1)], &p, s);
    }
    p.end();
    return Result::success();
}

} // namespace kv::report
