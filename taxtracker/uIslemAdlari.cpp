/*
 * Lets the user mark operation names and hands the marked ones to the window that opened the
 * dialog. The caller sets VeriAlMainDelmira after construction; each showing reads the names
 * afresh through the data module, and barKaydiAlClick appends the marked rows to the caller's
 * vtIslemAdlari before calling islemAdlariAlindi. Without a caller the button only closes the
 * dialog.
 */
#include "taxtracker/uIslemAdlari.h"

#include "platform/FormKit.h"
#include "platform/grid/Grid.h"
#include "platform/Messages.h"
#include "platform/RowModel.h"
#include "taxtracker/uDM.h"
#include "taxtracker/uMain.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv::delmira {

TfrmIslemAdlari *frmIslemAdlari = nullptr;

TfrmIslemAdlari::TfrmIslemAdlari(QWidget *parent) : QDialog(parent)
{
    frmIslemAdlari = this;
    setObjectName(QStringLiteral("frmIslemAdlari"));
    setWindowTitle(QStringLiteral("İşlem Adları"));
    // Stays on top; a close button but no minimise or maximise.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    resize(450, 500);

    auto *kok = new QVBoxLayout(this);
    auto *lbl = new QLabel(QStringLiteral("İslem Adlari"), this);
    lbl->setObjectName(QStringLiteral("lblIslemAdlari"));
    barKaydiAl = formButton(QStringLiteral("Kaydi Al"), QStringLiteral("barKaydiAl"), this);
    barKapat = formButton(QStringLiteral("Kapat"), QStringLiteral("barKapat"), this);
    kok->addLayout(buttonRow({lbl, nullptr, barKaydiAl, barKapat}));

    grIslemAdlari = new Grid(this);
    grIslemAdlari->setObjectName(QStringLiteral("grIslemAdlari"));
    grIslemAdlari->setColumns({GridColumn::text(QStringLiteral("ISLEMADI"), QStringLiteral("İşlem Adı"), 380)});
    grIslemAdlari->setRowMarking(true);
    grIslemAdlari->setFindPanelVisible(false);
    if (DM)
        grIslemAdlari->setModel(&DM->QryIslemAdi);
    kok->addWidget(grIslemAdlari, 1);
    setTabOrder(grIslemAdlari, barKaydiAl);
    setTabOrder(barKaydiAl, barKapat);

    // Has to follow the creation of the buttons, since it handles only those that exist at the
    // call.
    enterIleTiklat(this);
    connect(barKaydiAl, &QPushButton::clicked, this, [this] { barKaydiAlClick(); });
    connect(barKapat, &QPushButton::clicked, this, [this] { barKapatClick(); });
}

TfrmIslemAdlari::~TfrmIslemAdlari()
{
    if (frmIslemAdlari == this)
        frmIslemAdlari = nullptr;
}

void TfrmIslemAdlari::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!DM)
        return;
    try {
        // Read here and not in the constructor, so each showing has current names; a failed read
        // is reported and the dialog stays open.
        DM->islemAdlariniAc();
    } catch (const fb::Error &err) {
        msg::error(err.message(), QStringLiteral("Delmira"), this);
    }
    grIslemAdlari->clearFilterAndSort();
    grIslemAdlari->setFocus(Qt::OtherFocusReason);
    if (grIslemAdlari->rowCount() > 0 && grIslemAdlari->currentRow() < 0)
        grIslemAdlari->setCurrentRow(0);
}

void TfrmIslemAdlari::barKaydiAlClick()
{
    if (VeriAlMainDelmira) {
        RowModel *hedef = VeriAlMainDelmira->vtIslemAdlari;
        const QVariantList secili = grIslemAdlari->checkedKeysShown();
        for (const QVariant &id : secili) {
            // The row is looked up by ID in the query, and a marked name it no longer holds is
            // skipped.
            const int r = DM ? DM->QryIslemAdi.locate(QStringLiteral("ID"), id) : -1;
            if (r < 0)
                continue;
            // The values follow the target's field order: ID, ISLEMADI, TARIH.
            hedef->appendRow(QVariantList{id, DM->QryIslemAdi.value(r, QStringLiteral("ISLEMADI")), QVariant()});
        }
        // Also called when nothing was marked; the add handlers return at once on an empty list.
        VeriAlMainDelmira->islemAdlariAlindi();
    }
    accept();
}

void TfrmIslemAdlari::barKapatClick() { reject(); }

} // namespace kv::delmira
