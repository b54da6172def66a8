#pragma once
// The report engine: a layout (Layout.h) filled from item models into pages
// that are shown, printed or written as PDF.
//
//   kv::report::Report r;
//   r.load(ProgramYolu + "RAPORLAR/rpCariEkstre.xml");   // failure: empty report + message
//   r.setDataset("dbCariListeMaster", masterModel);
//   r.setMasterRowHook([&](const QString &ds, int row) { ... refill the detail ... });
//   r.setText("CariNot", note);                          // false when the layout has no such object
//   report::showPreview(r, parent);                      // or r.exportPdf(path)
//
// The engine needs no widgets: its preview and print (PreviewWindow.h) and its
// designer (Designer.h) are windows over it.

#include "platform/report/Layout.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

class QAbstractItemModel;
class QIODevice;
class QPageLayout;
class QPainter;

namespace kv::report {

/// The amount in Turkish words used by TutarYaziyla(); the data layer sets it.
/// Without it the amount prints as a number (1.234,56).
using AmountInWordsFn = QString (*)(double);
void setAmountInWords(AmountInWordsFn fn);
AmountInWordsFn amountInWordsHook();

/// How a printed item looks; shared by every item an object printed.
struct ItemStyle
{
    QFont font; ///< point size as printed
    QColor textColor = Qt::black;
    int textFlags = Qt::AlignLeft | Qt::AlignVCenter;
    QColor fill;
    int frame = FrameNone;
    double frameWidth = 0.2; ///< mm
    QColor frameColor = Qt::black;
};

struct PageItem
{
    enum Kind { Text, Line, Rect, Image };
    Kind kind = Text;
    QRectF rect; ///< mm on the sheet; a Line runs from its top left to its bottom right
    QString text;
    QImage image;
    std::shared_ptr<const ItemStyle> style;
};

struct PreparedPage
{
    QSizeF size; ///< mm
    std::vector<PageItem> items;
};

/// Paints a page with its top left corner at the painter's origin, `pxPerMm`
/// device pixels to the millimetre.
void renderPage(const PreparedPage &page, QPainter *painter, double pxPerMm);
/// Writes pages as they are to a PDF file.
Result writePdf(const std::vector<PreparedPage> &pages, const QString &path, const QString &title = QString());
/// The same into a device open for writing (a PDF held in memory).
Result writePdf(const std::vector<PreparedPage> &pages, QIODevice *device, const QString &title = QString());
/// The page layout of a sheet of that size in mm (landscape when wider than high).
QPageLayout pageLayoutFor(const QSizeF &mm);

class Report : public QObject
{
    Q_OBJECT
public:
    explicit Report(QObject *parent = nullptr);
    ~Report() override;

    /// Replaces the layout by the file's. A missing or broken file leaves an empty
    /// report (still printable as one blank page) and returns the reason.
    Result load(const QString &path);
    Result loadFromData(const QByteArray &xml, const QString &path = QString());
    /// Writes the layout, to the file it came from when path is empty.
    Result save(const QString &path = QString());
    /// Empties the layout and forgets text overrides; datasets, variables and the hook stay.
    void clear();

    QString fileName() const { return m_fileName; }
    /// The file save() writes and relative picture files are read beside.
    void setFileName(const QString &path) { m_fileName = path; }
    const Layout &layout() const { return m_layout; }
    void setLayout(const Layout &layout);

    /// Binds a layout's dataset name to a model. Field names are the horizontal
    /// header's Qt::UserRole data, else its Qt::DisplayRole; values are the cells'
    /// Qt::EditRole data. nullptr unbinds.
    void setDataset(const QString &name, QAbstractItemModel *model);
    QAbstractItemModel *dataset(const QString &name) const;
    /// A value for [name] in expressions; wins over the layout's default.
    void setVariable(const QString &name, const QVariant &value);
    /// Sets the text of the layout's object of that name for the next preparations
    /// (the layout file keeps its own); false when the layout holds no such object.
    bool setText(const QString &objectName, const QString &text);
    bool hasObject(const QString &name) const;

    /// Called before each row of a MasterData band, and of any data band that has
    /// DetailData below it, is printed: the place to refill detail models for that
    /// row. The row is the model row of the band's dataset.
    using MasterRowHook = std::function<void(const QString &dataset, int row)>;
    void setMasterRowHook(MasterRowHook hook) { m_hook = std::move(hook); }

    /// Datasets, variables, text overrides and hook of another report (designer preview).
    void copyBindingsFrom(const Report &other);

    /// Builds the pages. An expression error or an unbound dataset fails with a
    /// message naming the object; the pages are then empty.
    Result prepare();
    bool isPrepared() const { return m_prepared; }
    const std::vector<PreparedPage> &pages() const { return m_pages; }
    int pageCount() const { return int(m_pages.size()); }

    /// Prepares afresh (the models may hold other rows since the last time) and
    /// writes every page to a PDF file (fonts embedded), replacing an existing
    /// file; nothing is asked.
    Result exportPdf(const QString &path);

    /// Internal: a bound dataset.
    struct Source;

private:
    friend class Engine;
    Source *source(const QString &name) const;

    Layout m_layout;
    QString m_fileName;
    QHash<QString, std::shared_ptr<Source>> m_sources; ///< upper-case name
    QHash<QString, QVariant> m_variables;               ///< upper-case name
    QHash<QString, QString> m_texts;                    ///< upper-case object name
    MasterRowHook m_hook;
    std::vector<PreparedPage> m_pages;
    bool m_prepared = false;
};

} // namespace kv::report
