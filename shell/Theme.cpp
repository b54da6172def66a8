/*
 * Applies one look to the whole application and draws the pictures that go with it. The palette in
 * the header feeds both the style sheet and the painted parts, so a colour changed there changes
 * windows, badges and logo alike. An icon comes from the program's resources when one exists;
 * otherwise a badge is painted from a colour picked by the slot name and letters picked from the
 * caption. The bold and the plain font share one base, so family and size are set in one place.
 */
#include "shell/Theme.h"

#include <QApplication>
#include <QFile>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QStyleFactory>

#include "platform/Turkce.h"

namespace kv::tema {

namespace {

QString css(const QColor &c) { return c.name(); }

// The markers %1 to %7 are filled in the order of the arg() call: background, bar top, bar bottom,
// border, caption, hover, pressed. Inserting a colour in the middle shifts the ones after it.
// Selectors with # match object names, so renaming a widget such as UstMenuTool or navAnaMenu
// silently drops its rules.
QString styleSheet()
{
    // Office 2003 blue: gradient bars, a one pixel darker edge, amber hover.
    return QStringLiteral(R"(
QMainWindow, QDialog { background: %1; }
QToolBar#UstMenuTool { border: none; spacing: 2px; padding: 1px 4px;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %2, stop:1 %3);
    border-bottom: 1px solid %4; }
QToolBar#UstMenuTool QToolButton { color: %5; border: 1px solid transparent; border-radius: 2px;
    padding: 1px 6px; }
QToolBar#UstMenuTool QToolButton:hover { background: %6; border-color: #C2A169; }
QToolBar#UstMenuTool QToolButton:pressed { background: %7; border-color: #8E6C3A; }
QToolBar#UstMenuTool QToolButton:disabled { color: #7F9DB9; }
QToolBar#UstMenuTool::separator { width: 2px; margin: 6px 3px;
    background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 %4, stop:1 #FFFFFF); }
QStatusBar { color: %5; border-top: 1px solid %4;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %2, stop:1 %3); }
QStatusBar::item { border: none; border-right: 1px solid %4; }
QStatusBar QLabel { color: %5; padding: 0px 6px; }
QTabWidget#dxTabbedMDIManager1::pane { border: 1px solid %4; top: -1px; background: #FFFFFF; }
QTabWidget#dxTabbedMDIManager1 > QTabBar::tab { width: 180px; height: 25px; color: %5;
    border: 1px solid %4; border-bottom: none; margin-right: 1px; padding: 0px 4px;
    border-top-left-radius: 3px; border-top-right-radius: 3px;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %2, stop:1 %3); }
QTabWidget#dxTabbedMDIManager1 > QTabBar::tab:selected { background: #FFFFFF; }
QTabWidget#dxTabbedMDIManager1 > QTabBar::tab:hover:!selected { background: %6; }
QGroupBox { color: %5; font-weight: bold; border: 1px solid %4; border-radius: 3px;
    margin-top: 10px; padding-top: 4px; background: #EEF4FD; }
QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0px 3px; }
QPushButton { color: #000000; border: 1px solid %4; border-radius: 3px; padding: 4px 12px;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #FFFFFF, stop:1 %3); }
QPushButton:hover { background: %6; border-color: #C2A169; }
QPushButton:pressed { background: %7; }
QPushButton:default { border: 2px solid %5; }
QPushButton:disabled { color: #8FA8C8; }
QLineEdit, QComboBox, QDateEdit, QPlainTextEdit { border: 1px solid #7F9DB9; background: #FFFFFF;
    selection-background-color: #316AC5; padding: 2px; }
QLineEdit:read-only { background: #EEF4FD; }
QLineEdit:disabled, QComboBox:disabled { background: #E8ECF2; color: #8FA8C8; }
QFrame#navAnaMenu, QWidget#navIcerik { background: #EEF4FD; }
QFrame#navAnaMenu { border-right: 1px solid %4; }
QFrame#navAnaMenu QScrollArea { background: transparent; border: none; }
QToolButton[navGroup="true"] { color: %5; font-weight: bold; text-align: left; border: none;
    border-bottom: 1px solid %4; padding: 4px 6px;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %2, stop:1 %3); }
QToolButton[navGroup="true"]:hover { background: %6; }
QToolButton[navGroup="true"]:checked { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #FFD88C, stop:1 %7); }
QToolButton[navItem="true"] { color: #000000; text-align: left; border: 1px solid transparent;
    padding: 3px 6px 3px 14px; background: transparent; }
QToolButton[navItem="true"]:hover { background: %6; border-color: #C2A169; }
QToolButton[navItem="true"]:pressed { background: %7; }
QToolButton[navItem="true"]:disabled { color: #9AAEC9; }
QToolButton#navHamburger { border: none; padding: 4px; background: transparent; }
QToolButton#navHamburger:hover { background: %6; }
)")
        .arg(css(Zemin), css(CubukUst), css(CubukAlt), css(Kenar), css(Yazi), css(Uzerinde), css(Basili));
}

// The hash of the slot name modulo the table's length, now 8, picks the entry, so a slot keeps its
// colour while the program runs, and two slots may share one. The length is computed, so colours
// can be added freely.
QColor badgeColour(const QString &slot)
{
    static const QColor colours[] = {QColor(0x2E, 0x6D, 0xB4), QColor(0x3C, 0x8D, 0x2F), QColor(0xC0, 0x6A, 0x14),
                                     QColor(0x8E, 0x3B, 0x9E), QColor(0xB0, 0x30, 0x30), QColor(0x1F, 0x8A, 0x8A),
                                     QColor(0x5A, 0x5A, 0x9C), QColor(0x7A, 0x6A, 0x20)};
    return colours[qHash(slot) % (sizeof colours / sizeof colours[0])];
}

// Paints on a transparent square: a rounded plate with a gradient from a lighter shade down to the
// slot's colour, a darker outline, and one or two white letters in the middle.
QPixmap badge(const QString &slot, int size, const QString &metin)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor c = badgeColour(slot);
    QLinearGradient g(0, 0, 0, size);
    g.setColorAt(0, c.lighter(150));
    g.setColorAt(1, c);
    QPainterPath path;
    // The half pixel inset puts the outline on pixel centres and keeps it inside the pixmap. The
    // corner radius is a fifth of the size, 4.8 for a badge of 24.
    path.addRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), size / 5.0, size / 5.0);
    p.fillPath(path, g);
    p.setPen(c.darker(140));
    p.drawPath(path);
    QFont f = anaFont();
    // Two fifths of the size in whole pixels: 24 gives 9, while 16 would give 6 and is raised to
    // the floor of 7.
    f.setPixelSize(qMax(7, size * 2 / 5));
    p.setFont(f);
    p.setPen(Qt::white);
    QString letters;
    // Blanks and slashes both separate words: "Kasa/Banka Hareket" gives K and B from its first
    // two words, and the single word "Senet" gives "Se". With no caption the first two letters of
    // the slot name serve.
    const QStringList words = metin.split(QRegularExpression(QStringLiteral("[\\s/]+")), Qt::SkipEmptyParts);
    if (words.size() >= 2)
        letters = words[0].left(1) + words[1].left(1);
    else if (!words.isEmpty())
        letters = words[0].left(2);
    else
        letters = slot.left(2);
    // Two initials are both made upper case; two letters of one word become upper then lower, so
    // the slot "cariliste" without a caption shows "Ca".
    letters = trUpper(letters.left(1)) + (words.size() >= 2 ? trUpper(letters.mid(1)) : trLower(letters.mid(1)));
    p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, letters);
    return pm;
}

} // namespace

void uygula(QApplication &app)
{
    // The style sheet is laid over Fusion, so the parts it leaves out do not follow the desktop's
    // own style. If Fusion cannot be created, the current style stays.
    if (QStyle *s = QStyleFactory::create(QStringLiteral("Fusion")))
        app.setStyle(s);
    app.setFont(icerikFont());
    app.setStyleSheet(styleSheet());
}

QFont anaFont()
{
    QFont f = icerikFont();
    f.setBold(true);
    return f;
}

QFont icerikFont()
{
    QFont f;
    f.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                   QStringLiteral("DejaVu Sans")});
    f.setPixelSize(13);
    return f;
}

QIcon ikon(const QString &slot, int size, const QString &metin)
{
    const QString file = QStringLiteral(":/ikon/%1.png").arg(slot);
    // A picture found in the resources is used as it is; size and metin count only for the painted
    // badge.
    if (QFile::exists(file))
        return QIcon(file);
    return QIcon(badge(slot, size, metin));
}

QPixmap logo()
{
    QPixmap pm(385, 123);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(1, 1, 383, 121), 14, 14);
    QLinearGradient g(0, 0, 0, 123);
    // An alpha of 210 out of 255 leaves the plate slightly see-through, so the background drawn
    // behind it still shows.
    g.setColorAt(0, QColor(255, 255, 255, 210));
    g.setColorAt(1, QColor(0xDD, 0xEA, 0xFB, 210));
    p.fillPath(path, g);
    p.setPen(QPen(Kenar, 1.5));
    p.drawPath(path);
    QFont big = anaFont();
    big.setPixelSize(46);
    p.setFont(big);
    p.setPen(Yazi);
    p.drawText(QRect(0, 8, 385, 70), Qt::AlignCenter, QStringLiteral("Korvana"));
    QFont small = icerikFont();
    small.setPixelSize(15);
    p.setFont(small);
    p.setPen(Kenar.darker(130));
    p.drawText(QRect(0, 74, 385, 34), Qt::AlignCenter, QStringLiteral("Velmor"));
    return pm;
}

} // namespace kv::tema
