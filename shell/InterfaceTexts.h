#pragma once
// The optional interface translation Tumu.ini beside the program. Its sections
// are languages; the second one (language index 1, or the only one) is used.
// A key names a control by its object name, either alone ("btnGiris") or with
// its window's ("frmGiris.btnGiris"); the value replaces the control's text
// (button, label, group box, action, window caption). Windows get the texts as
// they are shown. Without the file the program's own texts stay.

#include <QHash>
#include <QString>

class QWidget;

namespace kv {

class ArayuzMetinleri
{
public:
    /// Loads the file; false (and nothing active) when it does not exist.
    static bool yukle(const QString &path);
    static bool etkin();
    /// The translated text of a key, or `varsayilan`.
    static QString metin(const QString &key, const QString &varsayilan = QString());
    /// Applies the texts to a window and everything in it.
    static void uygula(QWidget *window);
    /// Forgets the loaded texts (tests).
    static void temizle();
};

} // namespace kv
