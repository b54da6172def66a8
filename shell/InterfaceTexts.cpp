/*
 * Loads a table of replacement texts from an ini file and puts them on windows by the object names
 * of their controls. yukle fills the shared table g_texts and, once an application object exists,
 * installs one event filter on it; that filter calls uygula for a window when it is shown. Keys
 * are lowered both when stored and when looked up, so case never matters.
 */
#include "shell/InterfaceTexts.h"

#include "platform/IniFile.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

namespace kv {

namespace {

QHash<QString, QString> g_texts; // lower-case key -> text

// Gives every window its texts when it is first shown.
class Uygulayici : public QObject
{
public:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show && o->isWidgetType()) {
            auto *w = static_cast<QWidget *>(o);
            // The property marks the window as done, so a second show does not overwrite texts the
            // program has set since.
            if (w->isWindow() && !w->property("kvArayuzUygulandi").toBool()) {
                w->setProperty("kvArayuzUygulandi", true);
                ArayuzMetinleri::uygula(w);
            }
        }
        // False lets the show event go on to the window itself.
        return false;
    }
};

Uygulayici *g_filter = nullptr;

// The key with the window's name wins over the bare one. An empty result means no replacement, so
// a qualified key with an empty value keeps the control's own text even if a bare key exists.
QString bul(const QString &pencere, const QString &nesne)
{
    if (nesne.isEmpty())
        return QString();
    if (!pencere.isEmpty()) {
        const auto it = g_texts.constFind((pencere + QLatin1Char('.') + nesne).toLower());
        if (it != g_texts.constEnd())
            return it.value();
    }
    return g_texts.value(nesne.toLower());
}

} // namespace

bool ArayuzMetinleri::yukle(const QString &path)
{
    // Cleared before the checks, so a failed load leaves no texts of an earlier file.
    g_texts.clear();
    if (!QFile::exists(path))
        return false;
    IniFile ini(path);
    const QStringList diller = ini.sections();
    QStringList adlar;
    for (const QString &s : diller)
        if (!s.isEmpty())
            adlar << s;
    if (adlar.isEmpty())
        return false;
    // With sections A and B this picks B; with A alone, A.
    const QString dil = adlar.size() > 1 ? adlar.at(1) : adlar.first();
    for (const QString &k : ini.keys(dil))
        g_texts.insert(k.toLower(), ini.readString(dil, k));
    if (!g_filter && qApp) {
        g_filter = new Uygulayici;
        g_filter->setParent(qApp);
        qApp->installEventFilter(g_filter);
    }
    return !g_texts.isEmpty();
}

bool ArayuzMetinleri::etkin() { return !g_texts.isEmpty(); }

QString ArayuzMetinleri::metin(const QString &key, const QString &varsayilan)
{
    return g_texts.value(key.toLower(), varsayilan);
}

void ArayuzMetinleri::uygula(QWidget *window)
{
    if (!window || g_texts.isEmpty())
        return;
    const QString pencere = window->objectName();
    const QString baslik = bul(QString(), pencere);
    if (!baslik.isEmpty())
        window->setWindowTitle(baslik);
    for (QWidget *w : window->findChildren<QWidget *>()) {
        const QString t = bul(pencere, w->objectName());
        if (t.isEmpty())
            continue;
        if (auto *b = qobject_cast<QAbstractButton *>(w))
            b->setText(t);
        else if (auto *l = qobject_cast<QLabel *>(w))
            l->setText(t);
        else if (auto *g = qobject_cast<QGroupBox *>(w))
            g->setTitle(t);
    }
    // Actions are not widgets, so the search above does not find them.
    for (QAction *a : window->findChildren<QAction *>()) {
        const QString t = bul(pencere, a->objectName());
        if (!t.isEmpty())
            a->setText(t);
    }
}

void ArayuzMetinleri::temizle() { g_texts.clear(); }

} // namespace kv
