/*
 * Builds and wires the parts that list and statement windows share. The makers create actions,
 * menus, buttons, the bar and date fields, owned by the window or bar passed in and given an
 * object name; cubukDoldur, menuDoldur and hareketDuzeni then put them in place. tus, escTusu,
 * baglamMenusu and satirTarihi attach behaviour through captured raw pointers, so what is handed
 * to them must live as long as the binding. Nothing is kept here between calls.
 */
#include "platform/ListeParcalari.h"

#include "platform/Edits.h"
#include "platform/FormKit.h"
#include "platform/grid/Grid.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv::liste {

QAction *komut(QWidget *pencere, const QString &metin, const char *ad)
{
    // The window only owns the action here; it shows up once cubukDoldur or menuDoldur adds it to
    // a bar or menu.
    auto *a = new QAction(metin, pencere);
    a->setObjectName(QString::fromLatin1(ad));
    return a;
}

QAction *komutEkle(QToolBar *bar, const QString &metin, const char *ad)
{
    QAction *a = bar->addAction(metin);
    a->setObjectName(QString::fromLatin1(ad));
    return a;
}

QToolBar *komutCubugu(QWidget *pencere)
{
    auto *t = new QToolBar(QStringLiteral("UstKomut"), pencere);
    t->setObjectName(QStringLiteral("UstKomut"));
    t->setToolButtonStyle(Qt::ToolButtonTextOnly);
    t->setMovable(false);
    return t;
}

QMenu *yeniMenu(QWidget *pencere, const char *ad)
{
    auto *m = new QMenu(pencere);
    m->setObjectName(QString::fromLatin1(ad));
    return m;
}

QToolButton *menuDugmesi(QWidget *pencere, const QString &metin, const char *ad, QMenu *menu)
{
    auto *b = new QToolButton(pencere);
    b->setObjectName(QString::fromLatin1(ad));
    b->setText(metin);
    b->setMenu(menu);
    b->setPopupMode(QToolButton::InstantPopup);
    return b;
}

void cubukDoldur(QToolBar *bar, std::initializer_list<CubukOgesi> ogeler)
{
    for (const CubukOgesi &o : ogeler) {
        // A typed pointer that happens to be null ends up as a separator too, just like a plain
        // nullptr.
        if (o.komut)
            bar->addAction(o.komut);
        else if (o.alan)
            bar->addWidget(o.alan);
        else
            bar->addSeparator();
    }
}

void menuDoldur(QMenu *menu, std::initializer_list<QAction *> komutlar)
{
    for (QAction *a : komutlar) {
        if (a)
            menu->addAction(a);
        else
            menu->addSeparator();
    }
}

void tus(FunctionKeys *keys, QKeyCombination key, QAction *a, std::function<void()> once)
{
    // once runs before the command's state is read, so the answer rests on what it has just set,
    // not on the state left from an earlier moment.
    keys->bind(key, [a] { a->trigger(); }, [a, once] {
        if (once)
            once();
        return a->isEnabled() && a->isVisible();
    });
}

void menuyuAc(QToolButton *dugme)
{
    dugme->menu()->popup(dugme->mapToGlobal(QPoint(0, dugme->height())));
}

void escTusu(FunctionKeys *keys, Grid *grid, QWidget *pencere)
{
    keys->bind(Qt::Key_Escape, [grid, pencere] {
        QLineEdit *bul = grid->findEdit();
        // With a text in the focused find box the first Esc only empties it; the next one finds it
        // empty and closes the window.
        if (bul && bul->hasFocus() && !bul->text().isEmpty()) {
            grid->setFindText(QString());
            return;
        }
        pencere->close();
    });
}

void hareketGridi(Grid *grid)
{
    grid->setNavigatorVisible(true);
    grid->setFooterVisible(true);
    grid->setFindInfoText(QStringLiteral("BUL..."));
    grid->setFindDelay(500);
}

void toplamGridi(Grid *grid)
{
    grid->setRowHeight(25);
    grid->setFilterButtonsVisible(false);
    grid->setFixedHeight(120);
}

DateEdit *tarihAlani(QWidget *pencere, const char *ad, const QString &ipucu, int genislik)
{
    auto *d = new DateEdit(pencere);
    d->setObjectName(QString::fromLatin1(ad));
    d->setAllowEmpty(true);
    d->clear();
    d->setPlaceholderText(ipucu);
    d->setToolTip(ipucu);
    d->setFixedWidth(genislik);
    return d;
}

QVBoxLayout *hareketDuzeni(QWidget *pencere, QToolBar *bar, QLayout *ust, QWidget *satirlar)
{
    auto *ana = new QVBoxLayout(pencere);
    ana->setContentsMargins(4, 0, 4, 4);
    ana->setSpacing(4);
    ana->addWidget(bar);
    if (ust)
        ana->addLayout(ust);
    // Stretch 1 gives the rows the spare height, as the bar and header are added without any.
    ana->addWidget(satirlar, 1);
    return ana;
}

void altMenuEkle(QMenu *menu, const QString &metin, QMenu *alt)
{
    QAction *a = menu->addAction(metin);
    a->setMenu(alt);
}

void baglamMenusu(Grid *grid, QMenu *menu)
{
    grid->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    // The signal needs the custom policy set above. A scroll area reports the point in viewport
    // coordinates, so the viewport maps it; mapping by the view would be off by its headers.
    QObject::connect(grid->view(), &QWidget::customContextMenuRequested, menu,
                     [grid, menu](const QPoint &p) { menu->popup(grid->view()->viewport()->mapToGlobal(p)); });
}

void satirTarihi(QAction *komut, Grid *grid, std::function<void(const QDate &)> koy)
{
    QObject::connect(komut, &QAction::triggered, grid, [grid, koy] {
        const QDate d = grid->currentValue(QStringLiteral("TARIH")).toDate();
        if (d.isValid())
            koy(d);
    });
}

QDate ayinSonGunu(const QDate &d)
{
    // For example 2024-02-10 gives 2024-02-29.
    return d.isValid() ? QDate(d.year(), d.month(), d.daysInMonth()) : QDate();
}

} // namespace kv::liste
