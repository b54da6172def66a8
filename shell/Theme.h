#pragma once
// The look of the main program: the blue Office 2003 style of the original
// component pack's "Blue" skin (light blue bars with a darker lower edge, dark
// blue captions, the amber hover), one style for every window, the main
// window's font and the pictures of the menus and buttons.

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QString>

class QApplication;

namespace kv::tema {

// The skin's colours.
inline const QColor Zemin{0xC3, 0xDA, 0xF9};      ///< window and frame background
inline const QColor CubukUst{0xE3, 0xEF, 0xFF};   ///< bars, top of the gradient
inline const QColor CubukAlt{0xAD, 0xCB, 0xF3};   ///< bars, bottom of the gradient
inline const QColor Kenar{0x65, 0x93, 0xCF};      ///< borders
inline const QColor Yazi{0x15, 0x42, 0x8B};       ///< captions on the bars
inline const QColor Uzerinde{0xFF, 0xE7, 0xA2};   ///< hover
inline const QColor Basili{0xFF, 0xBD, 0x69};     ///< pressed or checked

/// Applies the style to the whole application (before any window exists).
void uygula(QApplication &app);

/// Arial 13 pixels bold (a metric twin or the system sans where Arial is missing).
QFont anaFont();
/// The same, not bold, for the contents of the windows.
QFont icerikFont();

/// The picture of a menu item or button by its slot name (for example
/// "cariliste"): a file :/ikon/<name>.png when the program carries one, else a
/// drawn badge of the given size with the initials of `metin` (of the slot
/// name when empty).
QIcon ikon(const QString &slot, int size = 24, const QString &metin = QString());

/// The logo shown in the middle of the main window, 385 x 123.
QPixmap logo();

} // namespace kv::tema
