#pragma once
// The visual layout designer: one report's bands and objects on a page canvas,
// a property panel, preview with the report's datasets, save back to its file.

#include "platform/report/Report.h"

#include <QDialog>

class QFormLayout;
class QScrollArea;
class QWidget;

namespace kv::report {

class DesignCanvas;

/// Opens the designer on the report's layout (modal); true when it saved.
bool design(Report &report, QWidget *parent = nullptr);

class Designer : public QDialog
{
    Q_OBJECT
public:
    /// Edits a copy of the report's layout; save() hands it back to the report
    /// and writes the report's file.
    explicit Designer(Report *report, QWidget *parent = nullptr);
    ~Designer() override;

    const Layout &layout() const { return m_layout; }
    bool isModified() const { return m_modified; }
    /// True once a save succeeded.
    bool saved() const { return m_saved; }
    /// Checks the layout, gives it to the report and writes the file; a message
    /// and false on failure.
    bool save();
    void preview();

    /// Selection by name (empty clears). Selecting nothing shows the page settings.
    void selectObject(const QString &name);
    void selectBand(const QString &name);
    QString selectedObject() const;
    QString selectedBand() const;

    /// Moves an object within its band (top left corner, mm); false when unknown.
    bool moveObject(const QString &name, const QPointF &topLeft);
    bool resizeObject(const QString &name, const QSizeF &size);
    /// Adds an object to a band (the selected band, else the first one); its name.
    QString addObject(ObjectKind kind, const QString &band = QString(), const QPointF &pos = QPointF(2, 1));
    /// Adds a band of the type near the selection; its name, empty when refused.
    QString addBand(BandType type);
    void deleteSelection();

    DesignCanvas *canvas() const { return m_canvas; }

protected:
    void reject() override;

private:
    friend class DesignCanvas;
    void changed();
    void rebuildProperties();
    void buildPageProperties(QFormLayout *f);
    void buildBandProperties(QFormLayout *f, Band &b);
    void buildObjectProperties(QFormLayout *f, ReportObject &o);
    Band *currentBand();
    ReportObject *currentObject();

    QPointer<Report> m_report;
    Layout m_layout;
    DesignCanvas *m_canvas = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_props = nullptr;
    QScrollArea *m_propScroll = nullptr;
    int m_band = -1;   ///< selected band index
    int m_object = -1; ///< selected object index within the band
    bool m_modified = false;
    bool m_saved = false;
    bool m_building = false;
};

/// The page with its bands; select, move and resize with the mouse and the keys.
class DesignCanvas : public QWidget
{
    Q_OBJECT
public:
    explicit DesignCanvas(Designer *designer);

    double zoom() const { return m_zoom; }
    void setZoom(double z);
    double pxPerMm() const;
    /// Widget position of a point given in mm inside a band.
    QPointF mmToWidget(int band, const QPointF &mm) const;
    /// The band area (without its caption strip) in widget coordinates.
    QRectF bandRect(int band) const;
    void relayout();

protected:
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    enum class Drag { None, Move, Resize, BandHeight };
    int bandAt(const QPointF &p) const;
    int handleAt(const QPointF &p) const;
    QRectF objectRect(int band, const ReportObject &o) const;
    double bandWidthMm(const Band &b) const;

    Designer *m_d;
    double m_zoom = 1.0;
    Drag m_drag = Drag::None;
    int m_handle = -1;
    QPointF m_pressPos;
    QRectF m_startGeometry;
    double m_startHeight = 0;
};

} // namespace kv::report
