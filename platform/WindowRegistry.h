#pragma once
// Opens the program's windows by name, so that one subsystem can open and
// refresh the windows of another without linking to it: list windows as one
// tab each (a second request brings the open one forward), entry forms as a
// new window owned by the main window at every request, definitions and small
// administrative windows as modal dialogs.

#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>
#include <functional>

namespace kv {

enum class WindowKind { Tab, Entry, Modal };

/// What a window is opened with.
struct Preset
{
    enum Mode { New, Edit, Delete };
    Mode mode = New;
    /// The row to edit or delete.
    qint64 id = 0;
    /// Field presets by the target form's control names, e.g. "txtUnvanSirket"
    /// (client ID), "txtKasaBilgisi", "txtHesapBilgisi", "txtTarih", "txtSaat", "txtParaAdi".
    QVariantMap values;
    /// Show an entry form modally (a statement opening it to edit or delete).
    bool modal = false;
    /// An owner window that closes it when it closes.
    QWidget *owner = nullptr;
    /// Entry and modal windows: the size they are shown at, centred on the
    /// main window (invalid: their own size).
    QSize size;
    /// Entry and modal windows: where and how large they are shown, not
    /// centred (invalid: see size).
    QRect geometry;

    QVariant value(const QString &k, const QVariant &def = QVariant()) const { return values.value(k, def); }
};

/// An entry window that takes its opening from the registry: Windows::open
/// hands every entry window it creates the preset it was asked with (the
/// mode, the row to load, the field presets), before placing and showing it.
class PresetForm
{
public:
    virtual ~PresetForm() = default;
    virtual void applyPreset(const Preset &preset) = 0;
};

/// A list or statement window that other windows refresh after they write.
class Refreshable
{
public:
    virtual ~Refreshable() = default;
    virtual void barYenileClick() = 0;
};

/// The main window's side: where tabs go.
class WindowHost
{
public:
    virtual ~WindowHost() = default;
    virtual void addTab(QWidget *w, const QString &title) = 0;
    virtual void activateTab(QWidget *w) = 0;
    virtual QWidget *hostWidget() = 0;
};

class Windows
{
public:
    using Factory = std::function<QWidget *(const Preset &)>;

    static void registerWindow(const QString &name, WindowKind kind, Factory factory,
                               const QString &title = QString());
    static bool isRegistered(const QString &name);
    static WindowKind kind(const QString &name);

    /// Opens the window by its kind. Returns the window (for a modal window,
    /// nullptr once it has closed). Unknown names give nullptr.
    static QWidget *open(const QString &name, const Preset &preset = Preset());
    /// The open tab of a list window, or the latest entry form of that name.
    static QWidget *instance(const QString &name);
    /// Calls barYenileClick of the named window when it is open.
    static void refresh(const QString &name);
    /// The same for several windows, in the order given.
    static void refresh(const QStringList &names);

    static void setHost(WindowHost *host);
    static WindowHost *host();

    /// Closes every open tab and entry form (before the database changes).
    /// Returns false when a window refused to close.
    static bool closeAll();
    static QList<QWidget *> openWindows();

    /// Runs a modal window; tests replace it so that nothing blocks.
    using ModalRunner = std::function<void(QWidget *)>;
    static void setModalRunner(ModalRunner runner);
    static void runModal(QWidget *w);

    /// Sees every window open() creates, with the preset it was created with,
    /// after it is placed and before it is shown (tests); nullptr removes it.
    using OpenHook = std::function<void(const QString &name, const Preset &preset, QWidget *w)>;
    static void setOpenHook(OpenHook hook);

    /// Forgets every registration (tests).
    static void clearRegistrations();
};

} // namespace kv
