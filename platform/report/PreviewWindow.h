#pragma once
// The preview of a prepared report: pages, zoom, navigation, find, print and PDF.

#include "platform/report/Report.h"

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPrinter;
class QScrollArea;
class QSpinBox;

namespace kv::report {

class PageView;
class PreviewWindow;

/// Prepares the report and shows its pages. Modal: returns after the window
/// closed (nullptr); otherwise the window deletes itself on close. A
/// preparation error is shown as a message and the preview opens empty.
PreviewWindow *showPreview(Report &report, QWidget *parent = nullptr, bool modal = false);

/// Prints pages as they are (fromPage..toPage, 1-based; 0 for all).
Result printPages(const std::vector<PreparedPage> &pages, QPrinter *printer, int fromPage = 0, int toPage = 0,
                  const QString &docName = QString());

class PreviewWindow : public QDialog
{
    Q_OBJECT
public:
    /// Shows the pages the report holds now (prepare it first).
    explicit PreviewWindow(Report *report, QWidget *parent = nullptr);
    ~PreviewWindow() override;

    /// Asks where to write the PDF (suggested file name given); an empty answer
    /// cancels. Tests replace it; nullptr restores the file dialog.
    using PdfFileChooser = std::function<QString(QWidget *parent, const QString &suggested)>;
    static void setPdfFileChooser(PdfFileChooser chooser);
    /// Shows a print dialog for the printer; false cancels. nullptr restores QPrintDialog.
    using PrintDialogHook = std::function<bool(QPrinter *printer, QWidget *parent)>;
    static void setPrintDialogHook(PrintDialogHook hook);

    int pageCount() const;
    int currentPage() const; ///< 1-based; 0 when there is no page
    void setCurrentPage(int page);
    double zoom() const;     ///< 1.0 = actual size
    void setZoom(double zoom);
    void zoomIn();
    void zoomOut();
    void fitWidth();
    void fitPage();

    /// Finds the next page text containing `text` (Turkish case-insensitive) after
    /// the last hit, wrapping around; shows and marks it. False when there is none.
    bool find(const QString &text);
    /// The page (1-based) of the last hit, 0 when none.
    int foundPage() const;

    /// Asks for a file through the chooser and writes the PDF; true when written.
    bool exportPdf();
    /// Prints on the default printer without a dialog.
    bool printDirect();
    /// Prints after the print dialog.
    bool printWithDialog();
    /// Prepares the report again and shows its new pages.
    void refresh();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void updateNavigation();
    void reloadPages();

    QPointer<Report> m_report;
    // The page follows the window's width until the user zooms: the window
    // gets its real size only once it is shown and placed.
    bool m_followWidth = true;
    PageView *m_view = nullptr;
    QScrollArea *m_scroll = nullptr;
    QSpinBox *m_page = nullptr;
    QLabel *m_pageTotal = nullptr;
    QLineEdit *m_find = nullptr;
    QLabel *m_zoomLabel = nullptr;
};

} // namespace kv::report
