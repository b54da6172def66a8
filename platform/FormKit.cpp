/*
 * Builds small form parts, centres windows and routes keys through one application-wide event
 * filter. FunctionKeys and EnterAsTab objects register under their window, and the filter climbs
 * from the focus widget through its parents to find the one that applies. A bound key is swallowed
 * at its press, remembered, and acted on at its release. An Enter that no binding claims is
 * handled at the press, by moving the focus or clicking a button.
 */
#include "platform/FormKit.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTextEdit>
#include <QToolButton>
#include <QWidget>

namespace kv {

namespace {
QPointer<QWidget> g_mainWindow;

const char *const kSkipEnter = "kvSkipEnterAsTab";

// The key pad's Enter and Del carry the keypad modifier; a binding means the key itself.
int normalized(QKeyCombination k)
{
    // Bindings are stored and looked up in this same form, so the key pad's Enter matches a
    // binding for Key_Enter. Key_Return is a different key and needs a binding of its own.
    const Qt::KeyboardModifiers mods = k.keyboardModifiers()
        & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier);
    return QKeyCombination(mods, k.key()).toCombined();
}

// These keys skip the question put by textFieldWants, so their binding wins whatever the field
// would do with them.
bool isFunctionKey(int key)
{
    return (key >= Qt::Key_F1 && key <= Qt::Key_F35) || key == Qt::Key_Escape;
}

// Calls the protected QWidget::focusNextPrevChild, which each widget may refine.
struct FocusAccess : QWidget
{
    using QWidget::focusNextPrevChild;
};

void focusNext(QWidget *w)
{
    // Naming the member through the derived struct gets past its protection, while the pointer's
    // type stays that of QWidget. The call is virtual, so the widget's own override runs.
    bool (QWidget::*next)(bool) = &FocusAccess::focusNextPrevChild;
    (w->*next)(true);
}
} // namespace

void setMainWindow(QWidget *w) { g_mainWindow = w; }
QWidget *mainWindow() { return g_mainWindow.data(); }

QPushButton *formButton(const QString &text, const QString &name, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

QLabel *alanEtiketi(const QString &metin, QWidget *parent)
{
    auto *l = new QLabel(metin, parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

void seciciSatiri(QGridLayout *g, int &satir, const QString &metin, QWidget *secici)
{
    QLabel *l = alanEtiketi(metin, secici->parentWidget());
    l->setBuddy(secici);
    g->addWidget(l, satir, 0);
    // The row number moves on here, so the label has to be placed before this with the old value.
    g->addWidget(secici, satir++, 1, 1, 3);
}

QHBoxLayout *buttonRow(std::initializer_list<QWidget *> items)
{
    auto *row = new QHBoxLayout;
    for (QWidget *w : items) {
        if (w)
            row->addWidget(w);
        else
            row->addStretch();
    }
    return row;
}

bool isWindowCommandKey(const QKeyEvent *ke)
{
    const int k = ke->key();
    if (k >= Qt::Key_F1 && k <= Qt::Key_F35)
        return true;
    // Only Ctrl is tested, so Ctrl+Shift+D counts just as Ctrl+D does. Ctrl with a digit or with
    // Del is not a window command.
    if (!(ke->modifiers() & Qt::ControlModifier))
        return false;
    if (k < Qt::Key_A || k > Qt::Key_Z)
        return false;
    return k != Qt::Key_A && k != Qt::Key_C && k != Qt::Key_V && k != Qt::Key_X && k != Qt::Key_Z
           && k != Qt::Key_Y;
}

void centerOn(QWidget *w, const QWidget *on)
{
    if (!w)
        return;
    if (!on)
        on = mainWindow();
    QScreen *screen = nullptr;
    QRect target;
    if (on) {
        const QWidget *top = on->window();
        target = top->frameGeometry();
        screen = top->screen();
    }
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect avail = screen ? screen->availableGeometry() : QRect();
    if (!target.isValid())
        target = avail;
    if (!target.isValid())
        return;
    // A window 400 wide over a target at x 100 that is 1000 wide goes to 100 + (1000 - 400) / 2 =
    // 400.
    QPoint pos(target.x() + (target.width() - w->width()) / 2,
               target.y() + (target.height() - w->height()) / 2);
    if (avail.isValid()) {
        // The qMax keeps the upper bound from falling below the lower one when the window is
        // larger than the screen; it then starts at the left or top edge and runs over on the far
        // side.
        pos.setX(qBound(avail.left(), pos.x(), qMax(avail.left(), avail.right() - w->width())));
        pos.setY(qBound(avail.top(), pos.y(), qMax(avail.top(), avail.bottom() - w->height())));
    }
    w->move(pos);
}

/// One application event filter for all windows: it sees a key before the
/// focused widget and before the shortcut map, and decides from the focus widget
/// alone, so the same answer comes at every step of a key's propagation.
class KeyDispatcher : public QObject
{
public:
    // Made when the first FunctionKeys or EnterAsTab needs it, and owned by the application. Once
    // the application is gone this returns null, which is why callers test the result.
    static KeyDispatcher *instance()
    {
        static QPointer<KeyDispatcher> d;
        if (!d && qApp) {
            d = new KeyDispatcher(qApp);
            qApp->installEventFilter(d);
        }
        return d;
    }

    // The maps own nothing. A second object for the same window takes the first one's place, so
    // each destructor removes the entry only while it is still its own.
    QHash<const QWidget *, FunctionKeys *> keys;
    QHash<const QWidget *, EnterAsTab *> enters;

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override
    {
        const QEvent::Type t = ev->type();
        if (t != QEvent::KeyPress && t != QEvent::KeyRelease && t != QEvent::ShortcutOverride)
            return false;
        // The probe sent by textFieldWants passes through this filter as well, and without the
        // flag it would be probed again without end. Objects that are not widgets, such as the
        // native QWindow, are passed over.
        if (m_probing || !obj->isWidgetType())
            return false;
        auto *ke = static_cast<QKeyEvent *>(ev);
        if (QApplication::activePopupWidget()) {
            // A drop-down closes on the shortcut check of Enter, before the key
            // press itself arrives: that press still belongs to the drop-down.
            if (t == QEvent::ShortcutOverride)
                m_popupKey = ke->key();
            // A press swallowed before the pop-up opened must not act when its release comes while
            // the pop-up is open.
            m_pending = {};
            return false;
        }
        if (m_popupKey && t != QEvent::ShortcutOverride) {
            // Kept for every step of the press's propagation, until its release.
            if (m_popupKey == ke->key()) {
                if (t == QEvent::KeyRelease)
                    m_popupKey = 0;
                return false;
            }
            // A press of another key ends the wait, even if the release of the remembered one was
            // never seen.
            if (t == QEvent::KeyPress)
                m_popupKey = 0;
        }
        QWidget *focus = QApplication::focusWidget();
        if (!focus)
            focus = static_cast<QWidget *>(obj);

        if (t == QEvent::KeyRelease)
            return release(ke);

        const int combo = normalized(ke->keyCombination());
        if (FunctionKeys *fk = bindingFor(focus, combo)) {
            if (!textFieldWants(focus, ke)) {
                // Accepting the ShortcutOverride keeps QShortcut and QAction from taking the key,
                // so that it still arrives as a KeyPress. Only that press arms m_pending.
                ke->accept();
                if (t == QEvent::KeyPress)
                    m_pending = {fk, ke->key(), combo};
                return true;
            }
            return false;
        }
        if (t == QEvent::KeyPress)
            return enter(focus, ke);
        return false;
    }

private:
    explicit KeyDispatcher(QObject *parent) : QObject(parent) {}

    struct Pending
    {
        // The window may be destroyed between press and release; the pointer is then null and
        // release does nothing.
        QPointer<FunctionKeys> keys;
        int key = 0;
        int combo = 0;
    };

    FunctionKeys *bindingFor(QWidget *focus, int combo) const
    {
        // A tabbed child that binds F3 hides the F3 of the main window, while a key it does not
        // bind is still found further out. The climb ends at the first real window, so a dialog
        // does not take its owner's keys.
        for (QWidget *w = focus; w; w = w->parentWidget()) {
            FunctionKeys *fk = keys.value(w);
            if (fk && fk->m_bindings.contains(combo))
                return fk;
            if (w->isWindow())
                break;
        }
        return nullptr;
    }

    bool release(QKeyEvent *ke)
    {
        // Only the key is compared, not the modifiers: with Ctrl+D the user may let go of Ctrl
        // first. The combination noted at the press is the one that runs.
        if (!m_pending.keys || ke->key() != m_pending.key)
            return false;
        // A held key sends repeated releases; they are swallowed, so the action runs once, at the
        // real one.
        if (ke->isAutoRepeat())
            return true;
        const Pending p = m_pending;
        // Cleared before the action runs, because the action may open a dialog whose own key
        // events come back through this filter.
        m_pending = {};
        p.keys->trigger(QKeyCombination::fromCombined(p.combo));
        return true;
    }

    // Del and Ctrl+letter belong to a text field that uses them (deleting, select
    // all, copy); a field that does not use them leaves them to the window.
    bool textFieldWants(QWidget *focus, QKeyEvent *ke)
    {
        if (isFunctionKey(ke->key()))
            return false;
        QKeyEvent probe(QEvent::ShortcutOverride, ke->key(), ke->modifiers(), ke->text());
        // A new event starts out accepted, so without this every widget would seem to want the
        // key. A widget that uses the key accepts the ShortcutOverride itself.
        probe.ignore();
        m_probing = true;
        QCoreApplication::sendEvent(focus, &probe);
        m_probing = false;
        return probe.isAccepted();
    }

    bool enter(QWidget *focus, QKeyEvent *ke)
    {
        if (ke->key() != Qt::Key_Return && ke->key() != Qt::Key_Enter)
            return false;
        if (ke->modifiers() & ~Qt::KeypadModifier)
            return false;
        EnterAsTab *et = nullptr;
        for (QWidget *w = focus; w; w = w->parentWidget()) {
            // The nearest object decides even when it is switched off; that is how a nested window
            // opts out while the outer one keeps its Enter.
            if ((et = enters.value(w)))
                break;
            if (w->isWindow())
                break;
        }
        if (!et || !et->isEnabled() || focus->property(kSkipEnter).toBool())
            return false;
        // The focus may be on a cell editor inside a grid, so the parents are examined too, up to
        // the registered window but not including it.
        for (QWidget *w = focus; w && w != et->m_window; w = w->parentWidget()) {
            if (qobject_cast<QAbstractItemView *>(w) || qobject_cast<QTextEdit *>(w)
                || qobject_cast<QPlainTextEdit *>(w))
                return false;
        }
        if (auto *b = qobject_cast<QAbstractButton *>(focus)) {
            // Check boxes and radio buttons count as fields, and Enter moves on from them. On
            // other buttons Enter is used up even when the button is disabled.
            if (!qobject_cast<QCheckBox *>(b) && !qobject_cast<QRadioButton *>(b)) {
                if (b->isEnabled())
                    b->click();
                return true;
            }
        }
        focusNext(focus);
        return true;
    }

    Pending m_pending;
    int m_popupKey = 0;
    bool m_probing = false;
};

FunctionKeys::FunctionKeys(QWidget *window) : QObject(window), m_window(window)
{
    if (KeyDispatcher *d = KeyDispatcher::instance())
        d->keys.insert(window, this);
}

FunctionKeys::~FunctionKeys()
{
    if (KeyDispatcher *d = KeyDispatcher::instance()) {
        if (d->keys.value(m_window) == this)
            d->keys.remove(m_window);
    }
}

void FunctionKeys::bind(QKeyCombination key, QAbstractButton *button)
{
    // The binding may outlive its button. trigger asks active first, which is false for a
    // destroyed button, so the action does not reach setFocus with a null pointer.
    QPointer<QAbstractButton> b(button);
    auto active = [b] { return b && b->isEnabled() && b->isVisible(); };
    bind(key, [b, active] {
        b->setFocus(Qt::ShortcutFocusReason);
        // Leaving the edited field may have changed the button or closed the window.
        if (active())
            b->click();
    }, active);
}

void FunctionKeys::bindFocus(QKeyCombination key, QWidget *field)
{
    QPointer<QWidget> f(field);
    bind(key, [f] { f->setFocus(Qt::ShortcutFocusReason); },
         [f] { return f && f->isEnabled() && f->isVisible(); });
}

void FunctionKeys::bind(QKeyCombination key, std::function<void()> action,
                        std::function<bool()> active)
{
    // Binding a key a second time replaces its earlier action.
    m_bindings.insert(normalized(key), Binding{std::move(action), std::move(active)});
}

void FunctionKeys::unbind(QKeyCombination key) { m_bindings.remove(normalized(key)); }

bool FunctionKeys::isBound(QKeyCombination key) const
{
    return m_bindings.contains(normalized(key));
}

bool FunctionKeys::trigger(QKeyCombination key)
{
    const auto it = m_bindings.constFind(normalized(key));
    if (it == m_bindings.constEnd())
        return false;
    const Binding b = it.value(); // the action may rebind keys or delete this window
    // Without an active function the key acts at any time. A false result means nothing ran, but
    // release swallows the key all the same.
    if (b.active && !b.active())
        return false;
    if (b.action)
        b.action();
    return true;
}

EnterAsTab::EnterAsTab(QWidget *window, bool enabled)
    : QObject(window), m_window(window), m_enabled(enabled)
{
    if (KeyDispatcher *d = KeyDispatcher::instance())
        d->enters.insert(window, this);
}

EnterAsTab::~EnterAsTab()
{
    if (KeyDispatcher *d = KeyDispatcher::instance()) {
        if (d->enters.value(m_window) == this)
            d->enters.remove(m_window);
    }
}

void EnterAsTab::skip(QWidget *w)
{
    // enter reads this mark on the focus widget alone, so marking a container does not exempt the
    // fields inside it.
    if (w)
        w->setProperty(kSkipEnter, true);
}

} // namespace kv
