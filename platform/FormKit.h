#pragma once
// Keyboard and placement conventions shared by every window of the programs:
// function keys bound to buttons, Enter moving to the next field, centring.

#include <QHash>
#include <QKeyCombination>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <initializer_list>

class QAbstractButton;
class QGridLayout;
class QHBoxLayout;
class QKeyEvent;
class QLabel;
class QPushButton;
class QWidget;

namespace kv {

/// The program's main window: entry forms and notices are centred on it and
/// owned by it. Set once by each program after creating its main window.
void setMainWindow(QWidget *w);
/// The main window set above, or null when none was set or it is gone.
QWidget *mainWindow();

/// A push button of a form, named for tests and presets. It is never a
/// default button, so Enter in a field moves on instead of clicking it.
QPushButton *formButton(const QString &text, const QString &name, QWidget *parent);
/// A field's caption, right-aligned beside it.
QLabel *alanEtiketi(const QString &metin, QWidget *parent);
/// A picker's row of a form's grid: its caption in column 0, the label whose
/// Alt+letter moves to the picker, and the picker over the three columns
/// beside it; `satir` moves on to the next row.
void seciciSatiri(QGridLayout *g, int &satir, const QString &metin, QWidget *secici);
/// A row of buttons, left to right; a null item stands for a stretch that
/// pushes the buttons after it to the right. The caller adds it to a layout.
QHBoxLayout *buttonRow(std::initializer_list<QWidget *> items);

/// A key that a window's command takes even while a text box has the focus:
/// the function keys and Ctrl+letter, except the box's own editing keys
/// (Ctrl+A select all, Ctrl+C, Ctrl+X, Ctrl+V, Ctrl+Z, Ctrl+Y).
bool isWindowCommandKey(const QKeyEvent *ke);

/// Moves the top-level window w so that it is centred on `on`'s window (the main
/// window when on is null, the screen when there is none), kept on the screen.
/// Call after w has its size.
void centerOn(QWidget *w, const QWidget *on = nullptr);

/// Function keys of one window. A bound key acts when it is RELEASED, after its
/// press was seen in this window, and only while its target is enabled and
/// visible; otherwise the key does nothing. Before a button is clicked the focus
/// moves to it, so the field being edited is left (and its edit finished) first.
///
/// Keys are caught by one application event filter ahead of the focused widget,
/// ahead of QShortcut/QAction shortcuts too, so two windows or an action using the
/// same key never disable each other. F-keys and Esc always go to the binding;
/// other keys (Del, Ctrl+letter) stay with a text field that uses them itself
/// (Del or Ctrl+A in a line edit). Pop-ups (drop-down lists, calendars, menus)
/// keep all keys while open. When windows are nested (a tabbed child inside the
/// main window) the innermost window binding the key wins.
class FunctionKeys : public QObject
{
    Q_OBJECT
public:
    /// Binds keys for `window` (any widget: a top-level form or a tabbed child);
    /// lives as long as the window.
    explicit FunctionKeys(QWidget *window);
    ~FunctionKeys() override;

    /// key: Qt::Key_F3, Qt::Key_Escape, Qt::Key_Delete, Qt::CTRL | Qt::Key_D, ...
    void bind(QKeyCombination key, QAbstractButton *button);
    /// F12/F11 style: moves the focus to `field` while it is enabled and visible.
    void bindFocus(QKeyCombination key, QWidget *field);
    /// Any action; `active` (when given) decides whether the key acts now.
    void bind(QKeyCombination key, std::function<void()> action,
              std::function<bool()> active = {});
    void unbind(QKeyCombination key);
    bool isBound(QKeyCombination key) const;

    QWidget *window() const { return m_window; }

    /// Runs the binding as a key release would; false when the key is not bound
    /// or its target is disabled or hidden.
    bool trigger(QKeyCombination key);

private:
    friend class KeyDispatcher;
    struct Binding
    {
        std::function<void()> action;
        std::function<bool()> active;
    };
    QWidget *m_window;
    QHash<int, Binding> m_bindings;
};

/// Enter (and the keypad's Enter) moves to the next field as Tab does, in one
/// window and the widgets inside it, except: while a pop-up (drop-down list,
/// calendar) is open, while a grid (any item view, its cell editors included) or a
/// multi-line text field has the focus, and on a push or tool button, where Enter
/// clicks the button. A nested window can switch it off for itself.
class EnterAsTab : public QObject
{
    Q_OBJECT
public:
    explicit EnterAsTab(QWidget *window, bool enabled = true);
    ~EnterAsTab() override;
    void setEnabled(bool on) { m_enabled = on; }
    bool isEnabled() const { return m_enabled; }
    /// Leaves Enter to this one widget (a search field that acts on Enter).
    static void skip(QWidget *w);

private:
    friend class KeyDispatcher;
    QWidget *m_window;
    bool m_enabled;
};

} // namespace kv
