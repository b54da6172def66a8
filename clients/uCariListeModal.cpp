/*
 * Shows a fixed-size picker over a query of its own and passes the double-clicked row to the bulk
 * debt form. The constructor builds the toolbar and the grid, makes the query the grid's model and
 * ends with listele(), which opens it. A double click reaches satirSec(), which reads the row from
 * the grid and calls cariEkle() on the form. The window does not own that form and holds it only
 * through a QPointer.
 */
#include "clients/uCariListeModal.h"

#include "clients/uCariAylikTopluBorc.h"
#include "data/DataQuery.h"
#include "data/KodDegerleri.h"
#include "data/PencereAdlari.h"
#include "data/uDmDac.h"
#include "data/uDmDacSql.h"
#include "platform/FormKit.h"
#include "platform/Messages.h"
#include "platform/UpperCase.h"
#include "platform/grid/Grid.h"

#include <QAction>
#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace kv {

TfrmCariListeModal::TfrmCariListeModal(TfrmCariAylikTopluBorc *topluBorc, QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint),
      m_topluBorc(topluBorc)
{
    setObjectName(pencere::TfrmCariListeModal);
    setWindowTitle(QStringLiteral("MÜKELLEF KAYIT LİSTESİ"));
    // Closing by the toolbar, Escape or the title bar frees the window together with its query and
    // grid, so a plain pointer to it must not be used after a close.
    setAttribute(Qt::WA_DeleteOnClose, true);
    // a selection of its own: the client list's rows and order stay as they are
    m_sorgu = new DataQuery(QStringLiteral("QryCariListeModal"), TfrmDmDac::create()->FDTransOKUMA,
                            dmVarsayilanSql(QStringLiteral("QryCariMukellef")), this);
    m_sorgu->resetSql();

    UstKomut = new QToolBar(this);
    UstKomut->setObjectName(QStringLiteral("UstKomut"));
    barKayitBul = UstKomut->addAction(QStringLiteral("Kayıt Bul"));
    barKayitBul->setObjectName(QStringLiteral("barKayitBul"));
    // An empty widget that takes up the spare width, so "Kapat" sits at the right end of the
    // toolbar.
    auto *bosluk = new QWidget(UstKomut);
    bosluk->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    UstKomut->addWidget(bosluk);
    barKapat = UstKomut->addAction(QStringLiteral("Kapat"));
    barKapat->setObjectName(QStringLiteral("barKapat"));

    grCariler = new Grid(this);
    grCariler->setObjectName(QStringLiteral("grCariler"));
    grCariler->setColumns({
        GridColumn::text(QStringLiteral("UNVANSIRKET"), QStringLiteral("Ünvan / Şirket"), 330),
        GridColumn::text(QStringLiteral("DOSYANO"), QStringLiteral("Dosya No"), 70),
        GridColumn::text(QStringLiteral("DOVIZ"), QStringLiteral("Hesap"), 50),
        GridColumn::text(QStringLiteral("CARIKOD"), QStringLiteral("Cari Kodu"), 110).hide(),
        GridColumn::text(QStringLiteral("CARITIPI"), QStringLiteral("Cari Tipi"), 90).hide(),
        GridColumn::text(QStringLiteral("DEFTERTIPI"), QStringLiteral("Defter Tipi"), 90).hide(),
        GridColumn::text(QStringLiteral("CALISMADRM"), QStringLiteral("Çalışma Durumu"), 90).hide(),
        GridColumn::text(QStringLiteral("KAYITDURUMU"), QStringLiteral("Durum"), 60).hide(),
    });
    grCariler->setModel(m_sorgu);
    grCariler->setFilterButtonsVisible(true);
    grCariler->setIncrementalSearchColumn(QStringLiteral("UNVANSIRKET"));
    grCariler->setFindInfoText(QStringLiteral("BUL..."));
    grCariler->setFindDelay(500);
    grCariler->setFindPanelVisible(true);
    if (QLineEdit *bul = grCariler->findEdit())
        setTurkishUpperCase(bul);

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(UstKomut);
    lay->addWidget(grCariler, 1);

    connect(barKayitBul, &QAction::triggered, this, &TfrmCariListeModal::barKayitBulClick);
    connect(barKapat, &QAction::triggered, this, &QWidget::close);
    connect(grCariler, &Grid::rowDoubleClicked, this, &TfrmCariListeModal::satirSec);
    m_keys = new FunctionKeys(this);
    m_keys->bind(Qt::Key_F3, [this] { barKayitBulClick(); });
    m_keys->bind(Qt::Key_Escape, [this] { close(); });

    setFixedSize(506, 486);
    // Comes last because opening the query fills a grid that must already have its columns and
    // model.
    listele();
}

// Qt deletes children in the order they were created, so the query would go before the grid that
// still shows it. Taking the model away first keeps the grid from touching a deleted query.
TfrmCariListeModal::~TfrmCariListeModal() { grCariler->setModel(nullptr); }

// A database error is shown to the user and goes no further, so the window still opens when the
// read fails.
void TfrmCariListeModal::listele()
{
    try {
        m_sorgu->open();
    } catch (const fb::Error &e) {
        msg::error(QStringLiteral("Mükellef listesi okunamadı.\n") + e.message(), windowTitle(), this);
    }
}

void TfrmCariListeModal::satirSec(int row)
{
    // The QPointer turns null once the debt form is destroyed; a double click in a picker that
    // outlived it then does nothing.
    if (row < 0 || !m_topluBorc)
        return;
    m_topluBorc->cariEkle(grCariler->value(row, QStringLiteral("ID")).toLongLong(),
                          grCariler->value(row, QStringLiteral("UNVANSIRKET")).toString(),
                          grCariler->value(row, QStringLiteral("DOSYANO")).toString());
}

void TfrmCariListeModal::barKayitBulClick()
{
    grCariler->toggleFindPanel();
    // Runs after the toggle, so it acts only when the panel has just been shown. The edit is
    // fetched anew each time and may be null.
    if (grCariler->isFindPanelVisible())
        if (QLineEdit *bul = grCariler->findEdit())
            setTurkishUpperCase(bul);
}

} // namespace kv
