/*
 * Shows the report layouts as one page per group and opens the designer for the item clicked. The
 * pages come from gruplar, the order of the items from ogeSirasi, and the group, caption and file
 * of each from raporTanimi. Each item carries its component name under Qt::UserRole, and a click
 * as well as ogeTikla passes that name to the function held by tasarimci.
 */
#include "shell/uRaporDizayn.h"

#include "data/uRaporlar.h"

#include <QListWidget>
#include <QStyle>
#include <QToolBox>
#include <QVBoxLayout>

namespace kv {

namespace {
// These are page titles and also the keys compared with the group in the report definition, so the
// spelling has to match exactly; a layout of a group not named here appears on no page.
const QStringList &gruplar()
{
    static const QStringList g = {QStringLiteral("Cari"), QStringLiteral("Kasa"), QStringLiteral("Hesap"),
                                  QStringLiteral("Ortak Listeler"), QStringLiteral("Makbuz")};
    return g;
}

// The items in the order the window lists them.
const QStringList &ogeSirasi()
{
    static const QStringList s = {
        QStringLiteral("rpCariListe"), QStringLiteral("rpCariBakiyeList"), QStringLiteral("rpCariEkstre"),
        QStringLiteral("rpCariEkstreA5"), QStringLiteral("rpCariEkstreTum"), QStringLiteral("rpCariEkstreAy"),
        QStringLiteral("rpCariEkstreAyTum"), QStringLiteral("rpCariHarYaz"), QStringLiteral("rpSiraliCariHar"),
        QStringLiteral("rpCariIslemListesi"), QStringLiteral("rpKasaBakiyeList"), QStringLiteral("rpKasaEkstre"),
        QStringLiteral("rpKasaHarYaz"), QStringLiteral("rpSiraliKasaHar"), QStringLiteral("rpHesapBakiyeList"),
        QStringLiteral("rpHesapEkstre"), QStringLiteral("rpHesapHarYaz"), QStringLiteral("rpSiraliHesapHar"),
        QStringLiteral("rpKasaHspHrkt"), QStringLiteral("rpMakbuzYaz"), QStringLiteral("rpMakbuzYazResmi"),
        QStringLiteral("rpMakbuzListe")};
    return s;
}
} // namespace

// Returns a reference to one static function shared by all windows of this class. Assigning to it
// replaces the designer until something else is assigned.
std::function<bool(const QString &, QWidget *)> &TfrmRaporDizayn::tasarimci()
{
    static std::function<bool(const QString &, QWidget *)> f = [](const QString &b, QWidget *p) {
        return raporTasarla(b, p);
    };
    return f;
}

TfrmRaporDizayn::TfrmRaporDizayn(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRaporDizayn"));
    setWindowTitle(QStringLiteral("RAPOR DİZAYN"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);

    nbRaporlar = new QToolBox(this);
    nbRaporlar->setObjectName(QStringLiteral("nbRaporlar"));
    for (const QString &g : gruplar()) {
        auto *list = new QListWidget(nbRaporlar);
        // "Ortak Listeler" becomes "grpOrtakListeler". remove changes the string in place, hence
        // the copy of g.
        list->setObjectName(QStringLiteral("grp") + QString(g).remove(u' '));
        list->setFrameShape(QFrame::NoFrame);
        list->setIconSize(QSize(16, 16));
        list->setSpacing(2);
        list->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        for (const QString &b : ogeSirasi()) {
            const RaporTanimi *t = raporTanimi(b);
            // Each page walks the whole order and keeps only its own layouts; a name without a
            // definition is skipped.
            if (!t || t->grup != g)
                continue;
            auto *item = new QListWidgetItem(style()->standardIcon(QStyle::SP_FileIcon), t->baslik, list);
            item->setData(Qt::UserRole, t->bilesen);
            item->setToolTip(t->dosya + QStringLiteral(".xml"));
        }
        connect(list, &QListWidget::itemClicked, this, &TfrmRaporDizayn::itemActivated);
        nbRaporlar->addItem(list, g);
    }
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 4, 4, 4);
    lay->addWidget(nbRaporlar);
    setFixedSize(300, 470);
}

QListWidget *TfrmRaporDizayn::grup(const QString &baslik) const
{
    for (int i = 0; i < nbRaporlar->count(); ++i)
        if (nbRaporlar->itemText(i) == baslik)
            return qobject_cast<QListWidget *>(nbRaporlar->widget(i));
    return nullptr;
}

// Captions are compared exactly and pages are searched from the top, so of two equal captions the
// one on the earlier page is found.
QString TfrmRaporDizayn::bilesen(const QString &baslik) const
{
    for (int i = 0; i < nbRaporlar->count(); ++i) {
        auto *list = qobject_cast<QListWidget *>(nbRaporlar->widget(i));
        for (int r = 0; list && r < list->count(); ++r)
            if (list->item(r)->text() == baslik)
                return list->item(r)->data(Qt::UserRole).toString();
    }
    return QString();
}

bool TfrmRaporDizayn::ogeTikla(const QString &baslik)
{
    const QString b = bilesen(baslik);
    // An unknown caption gives an empty name, and && then leaves the designer closed.
    return !b.isEmpty() && tasarimci()(b, this);
}

void TfrmRaporDizayn::itemActivated(QListWidgetItem *item)
{
    if (item)
        tasarimci()(item->data(Qt::UserRole).toString(), this);
}

} // namespace kv
