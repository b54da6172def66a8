/*
 * Lets the user tick open debits of one client and passes them back to the bulk credit window. The
 * constructor sets up the grid over an in-memory table and ends with listele, which fills it for
 * the client that window currently holds. Ticks are mirrored into the view's selection, and
 * btnKayitlariAlClick turns them into field maps for borclariAl before closing. The owner is held
 * through a QPointer, so both methods check that it still exists.
 */
#include "clients/uCariBorcDList.h"

#include "clients/CariTopluBelgesi.h"
#include "clients/FormParts.h"
#include "clients/uAlacakToplu.h"
#include "data/PencereAdlari.h"
#include "data/uDmDac.h"
#include "platform/FormKit.h"
#include "platform/Messages.h"
#include "platform/RowModel.h"
#include "platform/grid/Grid.h"

#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace kv {

TfrmCariBorcDList::TfrmCariBorcDList(TfrmAlacakToplu *alacakToplu)
    : QWidget(alacakToplu, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                               | Qt::MSWindowsFixedSizeDialogHint),
      m_alacakToplu(alacakToplu)
{
    setObjectName(pencere::TfrmCariBorcDList);
    setWindowTitle(QStringLiteral("Cari Borç Dekont Listesi"));
    // The window is deleted after it closes, so a plain pointer to it must not be used beyond that
    // point.
    setAttribute(Qt::WA_DeleteOnClose, true);

    QryCariBorcDList = new RowModel(this);
    QryCariBorcDList->setObjectName(QStringLiteral("QryCariBorcDList"));
    grBorclar = new Grid(this);
    grBorclar->setObjectName(QStringLiteral("grBorclar"));
    grBorclar->setColumns({
        GridColumn::date(QStringLiteral("TARIH"), QStringLiteral("Tarih"), 75).centred(),
        GridColumn::time(QStringLiteral("SAAT"), QStringLiteral("Saat"), 45),
        GridColumn::text(QStringLiteral("ISLEMTIPI"), QStringLiteral("İşlem Tipi"), 55),
        GridColumn::text(QStringLiteral("ISLEMAYI"), QStringLiteral("İşlem Ayı"), 60),
        GridColumn::text(QStringLiteral("ISLEMADI"), QStringLiteral("İşlem Adı"), 140),
        GridColumn::text(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), 150),
        GridColumn::amount(QStringLiteral("BORC"), QStringLiteral("Borç"), 85).withSum(QStringLiteral("#,#0.00")),
        // what earlier credits of the debt's name and month have left open
        GridColumn::amount(QStringLiteral("KALAN"), QStringLiteral("Kalan"), 85).withSum(QStringLiteral("#,#0.00")),
        GridColumn::text(QStringLiteral("DOVIZ"), QStringLiteral("Hesap"), 45),
        GridColumn::text(QStringLiteral("EVRAKNO"), QStringLiteral("Evrak No"), 55),
        GridColumn::date(QStringLiteral("VADESI"), QStringLiteral("Vadesi"), 75).centred(),
        GridColumn::filler().noFocus().noSort().noFilter().noSearch(),
    });
    grBorclar->setModel(QryCariBorcDList);
    // The ticked rows are identified by ID; btnKayitlariAlClick uses these keys to find the rows
    // again.
    grBorclar->setKeyField(QStringLiteral("ID"));
    grBorclar->setRowMarking(true);
    grBorclar->setFooterVisible(true);
    grBorclar->view()->setSelectionMode(QAbstractItemView::MultiSelection);
    // the selected rows are the ticked rows
    connect(grBorclar, &Grid::checkedChanged, this, [this] {
        // Builds the selection afresh from the ticks, each ticked row from its first to its last
        // column. ClearAndSelect also drops rows that are no longer ticked, so the highlight
        // cannot lag behind.
        QTableView *v = grBorclar->view();
        QItemSelection secim;
        for (int r = 0; r < grBorclar->rowCount(); ++r)
            if (grBorclar->isRowChecked(r))
                secim.select(v->model()->index(r, 0), v->model()->index(r, v->model()->columnCount() - 1));
        v->selectionModel()->select(secim, QItemSelectionModel::ClearAndSelect);
    });
    tekerlekSatirGezer(grBorclar);

    btnKayitlariAl = formButton(QStringLiteral("Kayıtları Al [F6]"), QStringLiteral("btnKayitlariAl"), this);
    btnKapat = formButton(QStringLiteral("Kapat [F6]"), QStringLiteral("btnKapat"), this);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(grBorclar, 1);
    lay->addLayout(buttonRow({btnKayitlariAl, nullptr, btnKapat}));
    connect(btnKayitlariAl, &QPushButton::clicked, this, &TfrmCariBorcDList::btnKayitlariAlClick);
    connect(btnKapat, &QPushButton::clicked, this, &QWidget::close);
    m_keys = new FunctionKeys(this);
    m_keys->bind(Qt::Key_F3, btnKayitlariAl);
    m_keys->bind(Qt::Key_F6, btnKapat);
    m_keys->bind(Qt::Key_Escape, btnKapat);

    setFixedSize(900, 500);
    // Comes last because it fills the model and may show a message with the window's title.
    listele();
}

// Model and grid are both children of this window, and Qt deletes children in the order they were
// added, so the model would go first. Detaching it keeps the grid from pointing at a deleted
// model.
TfrmCariBorcDList::~TfrmCariBorcDList() { grBorclar->setModel(nullptr); }

void TfrmCariBorcDList::listele()
{
    if (!m_alacakToplu)
        return;
    try {
        // The rows are replaced only after the read has succeeded; on a database error the table
        // keeps what it had and the window stays open.
        AcikBorclar b = acikBorcDekontlari(TfrmDmDac::create()->FDTransOKUMA, m_alacakToplu->cariId());
        QryCariBorcDList->setRows(b.alanlar, b.satirlar);
    } catch (const fb::Error &e) {
        msg::error(QStringLiteral("Borç dekontları okunamadı.\n") + e.message(), windowTitle(), this);
    }
}

void TfrmCariBorcDList::btnKayitlariAlClick()
{
    // If the bulk credit window is gone, nothing is handed over and the list just closes.
    if (m_alacakToplu) {
        QVector<QVariantMap> secilen;
        // Each key is turned into its row and then into a map of all its fields, so ticking IDs 12
        // and 40 passes two maps. With nothing ticked an empty list is passed.
        for (const QVariant &id : grBorclar->checkedKeysShown())
            secilen << QryCariBorcDList->rowMap(QryCariBorcDList->rowById(id));
        m_alacakToplu->borclariAl(secilen);
    }
    close();
}

} // namespace kv
