/*
 * Runs a list window from a description: the Tanim names the list query, the by-ID query, the
 * entry form and the layout file. A derived class sets its columns and then calls kur, which
 * restores the layout and binds the query; the rows are read at the first show. Edit and delete
 * read the focused row again by ID before the form opens, and closing saves the layout, unbinds
 * the grid and closes the query.
 */
#include "office/uOfisListesi.h"

#include "data/uDmDac.h"
#include "data/uGlobals.h"
#include "office/uKayitSql.h"
#include "platform/FormKit.h"
#include "platform/grid/Grid.h"
#include "platform/Messages.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace kv {

OfisListesi::OfisListesi(const Tanim &t, QWidget *parent) : QWidget(parent), m_t(t)
{
    setObjectName(t.ad);
    setWindowTitle(t.baslik);
    barYeni = eylem(QStringLiteral("Yeni"), "barYeni");
    barDuzenle = eylem(QStringLiteral("Düzenle"), "barDuzenle");
    barSil = eylem(QStringLiteral("Sil"), "barSil");
    barYenile = eylem(QStringLiteral("Yenile"), "barYenile");
    barKayitBul = eylem(QStringLiteral("Kayıt Bul"), "barKayitBul");
    barExcel = eylem(QStringLiteral("Excel"), "barExcel");
    barKapat = eylem(QStringLiteral("Kapat"), "barKapat");

    toolbar = new QToolBar(this);
    toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolbar->setMovable(false);
    popup = new QMenu(this);
    grid = new Grid(this);
    grid->setFindDelay(500);
    grid->setFindInfoText(QStringLiteral("BUL..."));

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    lay->addWidget(toolbar);
    lay->addWidget(grid, 1);

    connect(barYeni, &QAction::triggered, this, &OfisListesi::barYeniClick);
    connect(barDuzenle, &QAction::triggered, this, &OfisListesi::barDuzenleClick);
    connect(barSil, &QAction::triggered, this, &OfisListesi::barSilClick);
    connect(barYenile, &QAction::triggered, this, &OfisListesi::barYenileClick);
    connect(barKayitBul, &QAction::triggered, this, &OfisListesi::barKayitBulClick);
    connect(barExcel, &QAction::triggered, this, [this] { barExcelClick(); });
    connect(barKapat, &QAction::triggered, this, &QWidget::close);
    connect(grid, &Grid::rowDoubleClicked, this, [this](int) { barDuzenleClick(); });

    m_keys = new FunctionKeys(this);
    tus(Qt::Key_F2, barYeni);
    tus(Qt::CTRL | Qt::Key_D, barDuzenle);
    tus(Qt::Key_Delete, barSil);
    tus(Qt::Key_F5, barYenile);
    tus(Qt::Key_F3, barKayitBul);
    tus(Qt::CTRL | Qt::Key_E, barExcel);
    // Esc in a find box holding a text empties it; otherwise it closes the list
    m_keys->bind(Qt::Key_Escape, [this] {
        QLineEdit *bul = grid->findEdit();
        if (bul && bul->hasFocus() && !bul->text().isEmpty()) {
            grid->setFindText(QString());
            return;
        }
        close();
    });
}

QAction *OfisListesi::eylem(const QString &metin, const char *ad)
{
    auto *a = new QAction(metin, this);
    a->setObjectName(QString::fromLatin1(ad));
    return a;
}

void OfisListesi::tus(QKeyCombination k, QAction *a)
{
    // The key triggers the action and not its slot, so keys, toolbar and menu share one path; the
    // second callback checks the enabled state at the time of the key press.
    m_keys->bind(k, [a] { a->trigger(); }, [a] { return a->isEnabled(); });
}

void OfisListesi::kur(const QList<QAction *> &arac, const QList<QAction *> &menu)
{
    for (QAction *a : arac) {
        if (a)
            toolbar->addAction(a);
        else
            toolbar->addSeparator();
    }
    for (QAction *a : menu) {
        if (a)
            popup->addAction(a);
        else
            popup->addSeparator();
    }
    // The view reports the click in viewport coordinates, so the viewport, not the view, must map
    // it to the screen; with the view the menu would be off by the header's size.
    grid->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid->view(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { popup->popup(grid->view()->viewport()->mapToGlobal(p)); });
    // the layout first, then the rows
    if (QFileInfo::exists(ayarDosyasi()))
        grid->restoreLayout(ayarDosyasi());
    grid->setModel(sorgu());
}

DataQuery *OfisListesi::sorgu() const { return TfrmDmDac::create()->query(m_t.sorgu); }

QString OfisListesi::ayarDosyasi() const { return GridAyarYolu + m_t.ayarDosyasi; }

qint64 OfisListesi::odakId() const
{
    const int r = grid->currentRow();
    // 0 stands for no focused row. satirOkunur refuses it, so edit and delete on an empty list
    // open nothing.
    return r < 0 ? 0 : grid->value(r, QStringLiteral("ID")).toLongLong();
}

bool OfisListesi::satirOkunur(qint64 id) const
{
    if (id <= 0)
        return false;
    DataQuery *q = TfrmDmDac::create()->query(m_t.bulSorgusu);
    return q && kimligeGoreAc(*q, m_t.bulParametre, id);
}

void OfisListesi::barYenileClick()
{
    // Cleared before reading, so that a row just saved in the entry form cannot stay hidden behind
    // an old filter.
    grid->clearFilterAndSort();
    DataQuery *q = sorgu();
    try {
        if (!q->isOpen())
            q->open();
        else
            q->refresh();
    } catch (const fb::Error &e) {
        msg::error(QStringLiteral("Liste okunamadı.\n") + e.message(), m_t.baslik, this);
    }
}

void OfisListesi::formAc(int mod)
{
    Preset p;
    p.mode = Preset::Mode(mod);
    p.owner = this;
    // A new record needs no row, so the check is skipped. For edit and delete the row may have
    // been removed since the list was read; then no form opens.
    if (mod != Preset::New) {
        p.id = odakId();
        if (!satirOkunur(p.id))
            return;
    }
    Windows::open(m_t.form, p);
}

void OfisListesi::barYeniClick() { formAc(Preset::New); }
void OfisListesi::barDuzenleClick() { formAc(Preset::Edit); }
void OfisListesi::barSilClick() { formAc(Preset::Delete); }

void OfisListesi::barKayitBulClick() { grid->toggleFindPanel(); }

bool OfisListesi::barExcelClick() { return grid->exportWithDialog(this); }

void OfisListesi::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Show events come again whenever the tab returns; only the first one reads the rows and
    // prepares the find box.
    if (!m_ilkGosterim)
        return;
    m_ilkGosterim = false;
    barYenileClick();
    // the find box ready for typing
    if (!grid->isFindPanelVisible())
        barKayitBulClick();
    else if (QLineEdit *bul = grid->findEdit())
        bul->setFocus();
}

void OfisListesi::focusInEvent(QFocusEvent *e)
{
    // brought forward as a tab: the focus goes on to the find box, or to the rows
    QWidget::focusInEvent(e);
    QLineEdit *bul = grid->findEdit();
    if (bul && bul->isVisible())
        bul->setFocus(e->reason());
    else
        grid->view()->setFocus(e->reason());
}

void OfisListesi::closeEvent(QCloseEvent *e)
{
    // The order matters: the layout is saved while the grid still has its model, and the model is
    // taken off before its query closes.
    grid->saveLayout(ayarDosyasi());
    grid->setModel(nullptr);
    // The data module pointer is tested directly, without going through sorgu(), so closing the
    // list does not call create().
    if (frmDmDac)
        if (DataQuery *q = frmDmDac->query(m_t.sorgu))
            q->close();
    e->accept();
}

} // namespace kv
