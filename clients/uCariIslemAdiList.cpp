/*
 * Shows a grid of debit, credit and balance totals per client, operation name and month, with
 * find, print and Excel commands. The rows live in one query of the data module, which the grid
 * displays and the report prints. The refresh command fills it: a closed query gets its SQL built
 * and is opened, an open one is read again. The constructor creates the commands first, then
 * places the same action objects in the toolbar, context menu and function keys.
 */
#include "clients/uCariIslemAdiList.h"
#include "data/PencereAdlari.h"

#include "clients/ListWindowParts.h"
#include "data/uDmDac.h"
#include "data/uDmDacSql.h"
#include "data/uGlobals.h"
#include "data/uRaporlar.h"
#include "platform/FormKit.h"
#include "platform/grid/Grid.h"
#include "platform/Messages.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QVBoxLayout>

namespace kv {

namespace {
const QString kBaslik = QStringLiteral("Cari İşlem Listesi");
} // namespace

TfrmCariIslemAdiList::TfrmCariIslemAdiList(QWidget *parent) : QWidget(parent)
{
    setObjectName(pencere::TfrmCariIslemAdiList);
    setWindowTitle(kBaslik);
    TfrmDmDac *dm = TfrmDmDac::create();

    barYenile = liste::komut(this, QStringLiteral("Yenile"), "barYenile");
    barKayitBul = liste::komut(this, QStringLiteral("Kayıt Bul"), "barKayitBul");
    barExcel = liste::komut(this, QStringLiteral("Excel"), "barExcel");
    barYazdir = liste::komut(this, QStringLiteral("Yazdır"), "barYazdir");
    barKapat = liste::komut(this, QStringLiteral("Kapat"), "barKapat");
    UstKomut = liste::komutCubugu(this);
    UstKomut->addAction(barYenile);
    UstKomut->addAction(barKayitBul);
    UstKomut->addSeparator();
    UstKomut->addAction(barExcel);
    UstKomut->addAction(barYazdir);
    UstKomut->addSeparator();
    UstKomut->addAction(barKapat);

    const QString toplam = QStringLiteral("#,#.00");
    grIslemler = new Grid(this);
    grIslemler->setObjectName(QStringLiteral("grIslemler"));
    grIslemler->setColumns({
        GridColumn::text(QStringLiteral("UNVANSIRKET"), QStringLiteral("Ünvan / Şirket"), 330),
        GridColumn::text(QStringLiteral("ISLEMADI"), QStringLiteral("İşlem Adı"), 180),
        GridColumn::text(QStringLiteral("ISLEMAYI"), QStringLiteral("İşlem Ayı"), 80),
        GridColumn::amount(QStringLiteral("BORC"), QStringLiteral("Borç"), 110).withSum(toplam),
        GridColumn::amount(QStringLiteral("ALACAK"), QStringLiteral("Alacak"), 110).withSum(toplam),
        GridColumn::amount(QStringLiteral("BAKIYE"), QStringLiteral("Bakiye"), 110).withSum(toplam),
        GridColumn::text(QStringLiteral("DOVIZ"), QStringLiteral("Hesap"), 60).centred(),
    });
    // Must follow setColumns, since the saved layout applies to those columns; cerceveKur below is
    // given the same file.
    grIslemler->restoreLayout(ayarDosyasi());
    // The grid points at the data module's query and does not own it, so whatever reopens or
    // refreshes that query changes the rows shown here.
    grIslemler->setModel(&dm->QryCariIslemListesi);
    grIslemler->setNavigatorVisible(true);
    grIslemler->setFooterVisible(true);
    grIslemler->setIncrementalSearchColumn(QStringLiteral("UNVANSIRKET"));
    grIslemler->setFindDelay(500);
    grIslemler->setFindInfoText(QStringLiteral("BUL..."));

    // Finding a record is left out of this menu; it is reached from the toolbar or with F3.
    popupGrid = new QMenu(this);
    popupGrid->setObjectName(QStringLiteral("popupGrid"));
    popupGrid->addAction(barYenile);
    popupGrid->addAction(barYazdir);
    popupGrid->addAction(barExcel);
    popupGrid->addAction(barKapat);
    liste::baglamMenusu(grIslemler, popupGrid);

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    lay->addWidget(UstKomut);
    lay->addWidget(grIslemler, 1);

    connect(barYenile, &QAction::triggered, this, &TfrmCariIslemAdiList::barYenileClick);
    connect(barKayitBul, &QAction::triggered, this, &TfrmCariIslemAdiList::barKayitBulClick);
    connect(barExcel, &QAction::triggered, this, [this] { barExcelClick(); });
    connect(barYazdir, &QAction::triggered, this, [this] { barYazdirClick(); });
    connect(barKapat, &QAction::triggered, this, &QWidget::close);

    m_keys = new FunctionKeys(this);
    liste::tus(m_keys, Qt::Key_F5, barYenile);
    liste::tus(m_keys, Qt::Key_F3, barKayitBul);
    liste::tus(m_keys, Qt::Key_F8, barYazdir);
    liste::tus(m_keys, Qt::CTRL | Qt::Key_E, barExcel);
    liste::escTusu(m_keys, grIslemler, this);
    // Nothing above opens the query; reading the rows is handed over here as a callback, so it
    // runs the same code as F5.
    liste::cerceveKur(this, grIslemler, ayarDosyasi(), [this] { barYenileClick(); }, {},
                      {QStringLiteral("QryCariIslemListesi")});
}

TfrmCariIslemAdiList::~TfrmCariIslemAdiList() = default;

// The file name is appended without a separator, so GridAyarYolu has to end with one.
QString TfrmCariIslemAdiList::ayarDosyasi() { return GridAyarYolu + QStringLiteral("CariIslemAdiList.ini"); }

void TfrmCariIslemAdiList::barYenileClick()
{
    // Runs before the read, so the user's filter and sort are gone even when the read then fails.
    grIslemler->clearFilterAndSort();
    DataQuery &q = TfrmDmDac::create()->QryCariIslemListesi;
    try {
        if (!q.isOpen()) {
            // built for the user signed in now: the next opening builds it again
            q.setSql(dmSorguSql(QStringLiteral("QryCariIslemListesi"), SorguSecimi::oturum()));
            // Values bound for the previous SQL text must not carry over to the new one, so they
            // go before open().
            q.clearBindings();
            q.open();
        } else {
            // Keeps the SQL set at the last opening; a different signed-in user takes effect only
            // once the query has been closed.
            q.refresh();
        }
    } catch (const fb::Error &e) {
        // Database errors stop here as a message, so callers of the refresh never see an fb::Error
        // from the read.
        msg::error(QStringLiteral("İşlem toplamları okunamadı.\n") + e.message(), kBaslik, this);
    }
}

void TfrmCariIslemAdiList::barKayitBulClick() { grIslemler->toggleFindPanel(); }

// Hands the report the live query under the data name it is given here, without refreshing first,
// so the preview works from the rows as last read. Returns what raporOnizle reports.
bool TfrmCariIslemAdiList::barYazdirClick()
{
    RaporIstegi istek;
    istek.veriler.insert(QStringLiteral("dbCariIslemListesi"), &TfrmDmDac::create()->QryCariIslemListesi);
    return raporOnizle(QStringLiteral("rpCariIslemListesi"), istek, this);
}

bool TfrmCariIslemAdiList::barExcelClick() { return grIslemler->exportWithDialog(this); }

} // namespace kv
