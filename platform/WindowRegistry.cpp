/*
 * Keeps a table from window name to kind, factory, title and the windows now open, and creates,
 * places and shows windows from it. open() looks the name up, drops dead pointers, then either
 * brings an existing tab forward or runs the factory and follows the path of the window's kind.
 * The open lists hold guarded pointers, because windows delete themselves on closing. A name must
 * be registered before it is opened, and host, modal runner and hook are process-wide settings
 * that open() consults.
 */
#include "platform/WindowRegistry.h"

#include "platform/FormKit.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QHash>

namespace kv {

namespace {

// The size or place the opener asked for, before the window is shown.
void place(QWidget *w, const Preset &p, QWidget *on)
{
    // An explicit geometry wins over size and is not centred. The resize comes before centerOn, so
    // that the centring works with the final size.
    if (p.geometry.isValid()) {
        w->setGeometry(p.geometry);
        return;
    }
    if (p.size.isValid())
        w->resize(p.size);
    centerOn(w, on);
}

struct Entry
{
    WindowKind kind;
    Windows::Factory factory;
    QString title;
    QList<QPointer<QWidget>> open; // tabs: at most one; entry forms: every open one, newest last
};

QHash<QString, Entry> &registry()
{
    static QHash<QString, Entry> r;
    return r;
}

WindowHost *g_host = nullptr;
Windows::ModalRunner g_modalRunner;
Windows::OpenHook g_openHook;

void created(const QString &name, const Preset &p, QWidget *w)
{
    if (g_openHook)
        g_openHook(name, p, w);
}

// Windows deleted since the last call have left null pointers in the list. Walking from the end
// keeps the remaining indexes right while entries are removed.
void prune(Entry &e)
{
    for (int i = e.open.size() - 1; i >= 0; --i)
        if (!e.open[i])
            e.open.removeAt(i);
}

void defaultModal(QWidget *w)
{
    if (auto *d = qobject_cast<QDialog *>(w)) {
        d->exec();
        return;
    }
    // A plain widget has no exec(), so a local loop blocks until the widget is destroyed.
    // WA_DeleteOnClose is what turns closing into destruction; without it a closed window would
    // leave the loop running.
    QEventLoop loop;
    QObject::connect(w, &QObject::destroyed, &loop, &QEventLoop::quit);
    w->setAttribute(Qt::WA_DeleteOnClose, true);
    w->setWindowModality(Qt::ApplicationModal);
    w->show();
    loop.exec();
}

} // namespace

void Windows::registerWindow(const QString &name, WindowKind kind, Factory factory, const QString &title)
{
    Entry e;
    e.kind = kind;
    e.factory = std::move(factory);
    e.title = title;
    // Registering a name again replaces the whole entry, including its list of open windows.
    registry().insert(name, e);
}

bool Windows::isRegistered(const QString &name) { return registry().contains(name); }

WindowKind Windows::kind(const QString &name) { return registry().value(name).kind; }

void Windows::clearRegistrations() { registry().clear(); }

void Windows::setHost(WindowHost *host) { g_host = host; }
WindowHost *Windows::host() { return g_host; }

void Windows::setModalRunner(ModalRunner runner) { g_modalRunner = std::move(runner); }
void Windows::setOpenHook(OpenHook hook) { g_openHook = std::move(hook); }

void Windows::runModal(QWidget *w)
{
    if (g_modalRunner)
        g_modalRunner(w);
    else
        defaultModal(w);
}

QWidget *Windows::open(const QString &name, const Preset &preset)
{
    auto it = registry().find(name);
    if (it == registry().end())
        return nullptr;
    Entry &e = it.value();
    // Must come before the kinds are handled: a tab closed earlier would otherwise leave a null
    // first item that looks like an open tab.
    prune(e);
    QWidget *hostWidget = g_host ? g_host->hostWidget() : mainWindow();

    switch (e.kind) {
    case WindowKind::Tab: {
        if (!e.open.isEmpty()) {
            QWidget *w = e.open.first();
            if (g_host)
                g_host->activateTab(w);
            else {
                w->show();
                w->raise();
                w->activateWindow();
            }
            return w;
        }
        // The preset reaches a tab only here, at creation. Asking again for an open tab brings it
        // forward and leaves the new preset unused.
        QWidget *w = e.factory(preset);
        if (!w)
            return nullptr;
        w->setAttribute(Qt::WA_DeleteOnClose, true);
        e.open.append(w);
        created(name, preset, w);
        if (g_host)
            g_host->addTab(w, e.title.isEmpty() ? w->windowTitle() : e.title);
        else
            w->show();
        return w;
    }
    case WindowKind::Entry: {
        QWidget *w = e.factory(preset);
        if (!w)
            return nullptr;
        if (auto *f = dynamic_cast<PresetForm *>(w))
            f->applyPreset(preset);
        QWidget *owner = preset.owner ? preset.owner : hostWidget;
        // An owned window: it stays in front of its owner (the window manager
        // keeps it above, as a transient), yet does not block it.
        const Qt::WindowFlags owned = (w->windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog
            | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
            | Qt::WindowCloseButtonHint;
        // The flags go in together with the parent, because setParent without flags would turn the
        // form into a child drawn inside its owner. When the factory already set the right parent,
        // only the flags change.
        if (owner && w->parentWidget() != owner)
            w->setParent(owner, owned);
        else if (owner)
            w->setWindowFlags(owned);
        else if (!w->isWindow())
            w->setWindowFlag(Qt::Window, true);
        w->setAttribute(Qt::WA_DeleteOnClose, true);
        e.open.append(w);
        place(w, preset, hostWidget);
        created(name, preset, w);
        if (preset.modal) {
            // Closing deletes the window, so the raw pointer may dangle after runModal. The guard
            // then gives null, or the window if it is still alive, as with a runner that returns
            // without closing it.
            QPointer<QWidget> guard(w);
            runModal(w);
            return guard.data();
        }
        w->show();
        w->raise();
        w->activateWindow();
        return w;
    }
    case WindowKind::Modal: {
        // Owned by the window that opened it (the form, or else the window
        // active now), which takes the keyboard back when it closes.
        QPointer<QWidget> opener = preset.owner ? preset.owner->window() : QApplication::activeWindow();
        if (!opener)
            opener = hostWidget;
        // Taken before the factory runs, since creating or showing the new window can move the
        // focus.
        QPointer<QWidget> focusBefore = QApplication::focusWidget();
        QWidget *w = e.factory(preset);
        if (!w)
            return nullptr;
        if (opener && !w->parentWidget())
            w->setParent(opener, w->windowFlags() | Qt::Dialog);
        w->setAttribute(Qt::WA_DeleteOnClose, true);
        e.open.append(w);
        place(w, preset, hostWidget);
        created(name, preset, w);
        QPointer<QWidget> guard(w);
        runModal(w);
        if (opener && opener->isVisible()) {
            opener->activateWindow();
            // Focus goes back only to an enabled widget that still exists and still belongs to the
            // opener; the modal window may have deleted or disabled it.
            if (focusBefore && focusBefore->window() == opener && focusBefore->isEnabled())
                focusBefore->setFocus(Qt::OtherFocusReason);
        }
        return guard.data();
    }
    }
    return nullptr;
}

QWidget *Windows::instance(const QString &name)
{
    auto it = registry().find(name);
    if (it == registry().end())
        return nullptr;
    prune(it.value());
    return it.value().open.isEmpty() ? nullptr : it.value().open.last().data();
}

void Windows::refresh(const QString &name)
{
    if (QWidget *w = instance(name))
        if (auto *r = dynamic_cast<Refreshable *>(w))
            r->barYenileClick();
}

void Windows::refresh(const QStringList &names)
{
    for (const QString &n : names)
        refresh(n);
}

QList<QWidget *> Windows::openWindows()
{
    QList<QWidget *> out;
    for (Entry &e : registry()) {
        prune(e);
        for (const QPointer<QWidget> &w : e.open)
            out << w.data();
    }
    return out;
}

bool Windows::closeAll()
{
    bool all = true;
    // The loop runs over a list taken beforehand, so windows leaving the registry do not disturb
    // it. A refusal is remembered and the remaining windows are still asked to close.
    for (QWidget *w : openWindows()) {
        QPointer<QWidget> p(w);
        if (!w->close()) {
            all = false;
            continue;
        }
        if (p && !p->testAttribute(Qt::WA_DeleteOnClose))
            delete p.data();
    }
    // windows with WA_DeleteOnClose go on the next event loop turn; make it now
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return all;
}

} // namespace kv
