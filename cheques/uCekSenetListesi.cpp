/*
 * Lists the portfolio of cheques or notes in two tabs, customers' items and own items, and opens
 * the windows that work on the selected one. Both grids show the same query, which oku() reruns
 * for the active tab, so a tab's rows are right only after a read. Commands take the ID of the
 * focused row, read that item again through kalemiOku and pass the ID on in a Preset. A menu
 * operation also leaves its number in EditCaption, from where CekYukle picks it up. Closing stores
 * both grid layouts and closes the query.
 */
#include "cheques/uCekSenetListesi.h"

#include "cheques/CekSenetOrtak.h"
#include "data/DataQuery.h"
#include "data/KodDegerleri.h"
#include "data/uDmDac.h"
#include "data/uGlobals.h"
#include "platform/FormKit.h"
#include "platform/Messages.h"
#include "platform/UpperCase.h"
#include "platform/grid/Grid.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv {

namespace {

/// The columns of a tab from the kind's description.
QVector<GridColumn> sutunlar(const CekSenetTanimi &t, bool sirket)
{
    QVector<GridColumn> c;
    // The description lists a tab's columns as keys separated by spaces, in display order, each
    // optionally followed by a colon and flag letters.
    const QStringList anahtarlar =
        (sirket ? t.sirketSutunlari : t.musteriSutunlari).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &a : anahtarlar) {
        // "TUTAR:f" splits into the key "TUTAR" and the flags "f"; a key without a colon has empty
        // flags.
        const QString k = a.section(QLatin1Char(':'), 0, 0);
        const QString b = a.section(QLatin1Char(':'), 1);
        GridColumn g;
        // Keys are names local to this list, not column names: DURUM, NO, ALCARI and VERCARI take
        // their database field from the description because it differs by kind. An unknown key is
        // skipped and adds no column.
        if (k == QLatin1String("TIPI")) g = GridColumn::text(QStringLiteral("TIPI"), QStringLiteral("Tipi"), 70);
        else if (k == QLatin1String("DURUM")) g = GridColumn::text(t.durumKolonu, t.durumBasligi, 125);
        else if (k == QLatin1String("NO")) g = GridColumn::text(t.noKolonu, t.noEtiketi, 100);
        else if (k == QLatin1String("BANKA")) g = GridColumn::text(QStringLiteral("BANKAADI"), QStringLiteral("Banka Adı"), 130);
        else if (k == QLatin1String("VADE")) g = GridColumn::date(QStringLiteral("VADETARIHI"), t.vadeBasligi, 90).centred();
        else if (k == QLatin1String("TUTAR"))
            g = GridColumn::amount(QStringLiteral("TUTAR"), t.tutarEtiketi, 110).withSum(QStringLiteral("#,#.00"));
        else if (k == QLatin1String("DOVIZ")) g = GridColumn::text(QStringLiteral("DOVIZ"), QStringLiteral("Hesap"), 60);
        else if (k == QLatin1String("ALCARI")) g = GridColumn::text(t.alinanCariAlani, QStringLiteral("Alınan Cari"), 200);
        else if (k == QLatin1String("ALTARIH")) g = GridColumn::date(QStringLiteral("ALCARITARIH"), QStringLiteral("Alınan Tarih"), 90).centred();
        else if (k == QLatin1String("ALSAAT")) g = GridColumn::time(QStringLiteral("ALCARISAAT"), QStringLiteral("Alınan Saat"), 70).centred();
        else if (k == QLatin1String("VERCARI")) g = GridColumn::text(t.verilenCariAlani, QStringLiteral("Verilen Cari"), 200);
        else if (k == QLatin1String("VERTARIH")) g = GridColumn::date(QStringLiteral("VERCARITARIH"), QStringLiteral("Verilen Tarih"), 90).centred();
        else if (k == QLatin1String("VERSAAT")) g = GridColumn::time(QStringLiteral("VERCARISAAT"), QStringLiteral("Verilen Saat"), 70).centred();
        else if (k == QLatin1String("TAHSKASA")) g = GridColumn::text(QStringLiteral("TAHSKASA"), QStringLiteral("Tahsil Edilen Kasa"), 140);
        else if (k == QLatin1String("TAHSBANKA")) g = GridColumn::text(QStringLiteral("TAHSBANKA"), QStringLiteral("Tahsil Edilen Banka"), 140);
        else if (k == QLatin1String("TAHSIBANNO")) g = GridColumn::text(QStringLiteral("TAHSIBANNO"), QStringLiteral("Tahsil Edilen Iban No"), 200);
        else if (k == QLatin1String("ASILBORCLU")) g = GridColumn::text(QStringLiteral("ASILBORCLU"), QStringLiteral("Asıl Borçlu"), 150);
        else if (k == QLatin1String("ASILCIRO")) g = GridColumn::text(QStringLiteral("ASILCIRO"), QStringLiteral("A/C"), 50);
        else if (k == QLatin1String("ACIKLAMA")) g = GridColumn::text(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), 250);
        else if (k == QLatin1String("DEVIR")) g = GridColumn::text(QStringLiteral("DEVIR"), QStringLiteral("Devir"), 60);
        else continue;
        // Search is opt-in: without "f" the find panel passes over the column.
        if (!b.contains(QLatin1Char('f')))
            g.noSearch();
        // With "h" the column exists but starts hidden; a stored layout is restored later, in the
        // constructor.
        if (b.contains(QLatin1Char('h')))
            g.hide();
        c << g;
    }
    // Holds no data, so it is kept out of focus, sorting, filtering and searching.
    c << GridColumn::filler().noFocus().noSort().noFilter().noSearch();
    return c;
}

Grid *grid(const QString &ad, const CekSenetTanimi &t, bool sirket, QWidget *parent)
{
    auto *g = new Grid(parent);
    g->setObjectName(ad);
    // The columns must be in place before the constructor restores a stored layout onto them.
    g->setColumns(sutunlar(t, sirket));
    g->setFindDelay(500);
    g->setFindInfoText(QStringLiteral("BUL..."));
    g->setFooterVisible(true);
    g->setNavigatorVisible(true);
    g->setRowHeight(25);
    g->setHeaderHeight(25);
    // The grid may have no find box, hence the test.
    if (QLineEdit *bul = g->findEdit())
        setTurkishUpperCase(bul);
    return g;
}

} // namespace

// Builds the commands, menus and grids but reads no rows; the first read waits for showEvent. The
// description is held by reference and must outlive the list.
CekSenetListesi::CekSenetListesi(const CekSenetTanimi &tur, QWidget *parent) : QWidget(parent), m_tur(tur)
{
    setObjectName(tur.listeFormu);
    setWindowTitle(tur.listeBasligi);

    barKayit = eylem(tur.kayitKomutu, tur.kayitKomutuAdi);
    barDuzenle = eylem(QStringLiteral("Düzenle"), QStringLiteral("barDuzenle"));
    barSil = eylem(QStringLiteral("Sil"), QStringLiteral("barSil"));
    barYenile = eylem(QStringLiteral("Yenile"), QStringLiteral("barYenile"));
    barKayitBul = eylem(QStringLiteral("Kayıt Bul"), QStringLiteral("barKayitBul"));
    barMusteriIsl = eylem(tur.musteriIslemKomutu, tur.musteriIslemAdi);
    barSirketIsl = eylem(tur.sirketIslemKomutu, tur.sirketIslemAdi);
    barExcel = eylem(QStringLiteral("Excel"), QStringLiteral("barExcel"));
    barKapat = eylem(QStringLiteral("Kapat"), QStringLiteral("barKapat"));

    popupMusteri = new QMenu(this);
    popupMusteri->setObjectName(tur.musteriMenuAdi);
    popupSirket = new QMenu(this);
    popupSirket->setObjectName(tur.sirketMenuAdi);
    // The order of these calls is the order in the menus: five operations for customers' items,
    // then two for own items in the other menu.
    barCariyeCik = islemEylemi(tur.cariyeCikKomutu, tur.cariyeCikAdi, CekIslem::CariyeCik, popupMusteri);
    barIadeAl = islemEylemi(tur.iadeAlKomutu, tur.iadeAlAdi, CekIslem::IadeAl, popupMusteri);
    barKasaTahsil = islemEylemi(QStringLiteral("Kasa Tahsil"), tur.kasaTahsilAdi, CekIslem::KasaTahsil, popupMusteri);
    barBankaTahsil = islemEylemi(QStringLiteral("Banka Tahsil"), tur.bankaTahsilAdi, CekIslem::BankaTahsil, popupMusteri);
    barCarideTahsil = islemEylemi(QStringLiteral("Caride Tahsil Et"), tur.carideTahsilAdi, CekIslem::CarideTahsil,
                                  popupMusteri);
    barKasadanOdeme = islemEylemi(QStringLiteral("Kasadan Ödeme"), QStringLiteral("barKasadanOdeme"),
                                  CekIslem::KasadanOdeme, popupSirket);
    barHesaptanOdeme = islemEylemi(QStringLiteral("Hesaptan Ödeme"), QStringLiteral("barHesaptanOdeme"),
                                   CekIslem::HesaptanOdeme, popupSirket);
    // As the actions carry the menus, the same menu opens from the toolbar button and as a submenu
    // of the right-click menu.
    barMusteriIsl->setMenu(popupMusteri);
    barSirketIsl->setMenu(popupSirket);
    // The operations are enabled just before the menu shows, so they match the row focused at that
    // moment.
    connect(popupMusteri, &QMenu::aboutToShow, this, [this] { menuyuAyarla(popupMusteri); });
    connect(popupSirket, &QMenu::aboutToShow, this, [this] { menuyuAyarla(popupSirket); });

    // Never shown; it hands the operation number from the clicked action to CekYukle.
    EditCaption = new QLineEdit(this);
    EditCaption->setObjectName(QStringLiteral("EditCaption"));
    EditCaption->hide();

    barMng = new QToolBar(this);
    barMng->setObjectName(tur.aracCubuguAdi);
    barMng->setToolButtonStyle(Qt::ToolButtonTextOnly);
    barMng->setMovable(false);
    for (QAction *a : {barKayit, barDuzenle, barSil, barYenile, barKayitBul, barMusteriIsl, barSirketIsl, barExcel,
                       barKapat})
        barMng->addAction(a);
    // the operations button opens its menu on a click on the button itself too
    for (QAction *a : {barMusteriIsl, barSirketIsl})
        if (auto *b = qobject_cast<QToolButton *>(barMng->widgetForAction(a)))
            b->setPopupMode(QToolButton::InstantPopup);

    popup = new QMenu(this);
    popup->setObjectName(tur.menuAdi);
    // These are the toolbar's own actions, so hiding or disabling one works in both places. Only
    // "Kayıt Bul" is left out here.
    for (QAction *a : {barKayit, barDuzenle, barSil, barYenile, barMusteriIsl, barSirketIsl, barExcel, barKapat})
        popup->addAction(a);

    grMusteri = grid(tur.musteriGridAdi, tur, false, this);
    grSirket = grid(tur.sirketGridAdi, tur, true, this);
    pgSayfalar = new QTabWidget(this);
    pgSayfalar->setObjectName(tur.sayfalarAdi);
    pgSayfalar->addTab(grMusteri, tur.musteriSekmesi);
    pgSayfalar->addTab(grSirket, tur.sirketSekmesi);

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    lay->addWidget(barMng);
    lay->addWidget(pgSayfalar, 1);

    for (Grid *g : {grMusteri, grSirket}) {
        const bool sirket = g == grSirket;
        // Each tab has its own layout file; until one has been saved the columns keep the
        // description's order and widths.
        if (QFileInfo::exists(ayarDosyasi(sirket)))
            g->restoreLayout(ayarDosyasi(sirket));
        // Both grids get the same query as model, so the hidden tab holds the active tab's rows
        // until it is opened and read.
        g->setModel(sorgu());
        g->setFindPanelVisible(false);
        g->view()->setContextMenuPolicy(Qt::CustomContextMenu);
        // For a scroll area Qt gives this position in viewport coordinates, so it is mapped from
        // the viewport; mapping from the view would shift the menu by the header.
        connect(g->view(), &QWidget::customContextMenuRequested, this,
                [this, g](const QPoint &p) { popup->popup(g->view()->viewport()->mapToGlobal(p)); });
        connect(g, &Grid::rowDoubleClicked, this, [this](int) { barDuzenleClick(); });
    }
    // The list starts on the customers' tab, so the own items' operations are hidden until a tab
    // change.
    barSirketIsl->setVisible(false);

    connect(barKayit, &QAction::triggered, this, &CekSenetListesi::barKayitClick);
    connect(barDuzenle, &QAction::triggered, this, &CekSenetListesi::barDuzenleClick);
    connect(barSil, &QAction::triggered, this, &CekSenetListesi::barSilClick);
    connect(barYenile, &QAction::triggered, this, &CekSenetListesi::barYenileClick);
    connect(barKayitBul, &QAction::triggered, this, &CekSenetListesi::barKayitBulClick);
    connect(barExcel, &QAction::triggered, this, [this] { barExcelClick(); });
    connect(barKapat, &QAction::triggered, this, &QWidget::close);
    // Connected after the tabs are added: adding the first one already emits currentChanged, which
    // would read the list before it is shown.
    connect(pgSayfalar, &QTabWidget::currentChanged, this, [this](int) { sekmeDegisti(); });

    m_keys = new FunctionKeys(this);
    m_keys->bind(Qt::Key_F3, [this] { barKayitBul->trigger(); });
    // Only kinds whose description asks for it get Ctrl+D as a second way to edit.
    if (tur.ctrlDDuzenler)
        m_keys->bind(Qt::CTRL | Qt::Key_D, [this] { barDuzenle->trigger(); });
    m_keys->bind(Qt::Key_Escape, [this] { close(); });
}

QAction *CekSenetListesi::eylem(const QString &metin, const QString &ad)
{
    auto *a = new QAction(metin, this);
    a->setObjectName(ad);
    return a;
}

QAction *CekSenetListesi::islemEylemi(const QString &metin, const QString &ad, CekIslem islem, QMenu *menu)
{
    QAction *a = eylem(metin, ad);
    menu->addAction(a);
    connect(a, &QAction::triggered, this, [this, islem] {
        // The number is the enum's value, the same one menuyuAyarla works with: "Kasa Tahsil"
        // leaves "3".
        EditCaption->setText(QString::number(int(islem)));
        CekYukle();
    });
    return a;
}

DataQuery *CekSenetListesi::sorgu() const { return TfrmDmDac::create()->query(m_tur.listeSorgusu); }

QString CekSenetListesi::ayarDosyasi(bool sirket) const
{
    return GridAyarYolu + (sirket ? m_tur.sirketAyarDosyasi : m_tur.musteriAyarDosyasi);
}

// Index 1 is the own items' tab because the constructor adds it second; changing the order of the
// tabs breaks this test.
bool CekSenetListesi::sirketSekmesi() const { return pgSayfalar->currentIndex() == 1; }

Grid *CekSenetListesi::aktifGrid() const { return sirketSekmesi() ? grSirket : grMusteri; }

qint64 CekSenetListesi::odakId() const
{
    const Grid *g = aktifGrid();
    const int r = g->currentRow();
    // 0 stands for no focused row. Callers pass it on to kalemiOku and stop when that finds no
    // item.
    return r < 0 ? 0 : g->value(r, QStringLiteral("ID")).toLongLong();
}

// Runs the list query for the active tab. A database error ends in a message here and is not
// passed on, so callers carry on as after a normal read.
void CekSenetListesi::oku()
{
    DataQuery *q = sorgu();
    try {
        // The query still carries the other tab's parameter and rows, so it is closed and its
        // bindings dropped before the new kind is bound.
        q->close();
        q->clearBindings();
        q->bind(m_tur.listeParametre, sirketSekmesi() ? cekTipi::sirket() : cekTipi::musteri());
        q->open();
    } catch (const fb::Error &e) {
        msg::error(QStringLiteral("Liste okunamadı.\n") + e.message(), m_tur.listeBasligi, this);
    }
}

void CekSenetListesi::barYenileClick()
{
    // Affects the active tab only; the other grid keeps its filter and sorting.
    aktifGrid()->clearFilterAndSort();
    oku();
}

void CekSenetListesi::sekmeDegisti()
{
    // Needed on each change, since the shared query still holds the rows of the tab just left.
    oku();
    barMusteriIsl->setVisible(!sirketSekmesi());
    barSirketIsl->setVisible(sirketSekmesi());
    (sirketSekmesi() ? grMusteri : grSirket)->setFindPanelVisible(false);
    // barKayitBulClick toggles the panel, so it is closed first; the toggle then surely opens it
    // on the new tab.
    aktifGrid()->setFindPanelVisible(false);
    barKayitBulClick();
}

void CekSenetListesi::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Qt sends a show event on later shows too, such as a restore from minimised; only the first
    // one reads the list, so the user's place is kept.
    if (!m_ilkGosterim)
        return;
    m_ilkGosterim = false;
    // Some kinds open without the filter and sorting a restored layout may bring; the others keep
    // them.
    if (m_tur.acilistaTemizler)
        barYenileClick();
    else
        oku();
    barMusteriIsl->setVisible(!sirketSekmesi());
    barSirketIsl->setVisible(sirketSekmesi());
    // Tested because the toggle would close a panel that is already open.
    if (!aktifGrid()->isFindPanelVisible())
        barKayitBulClick();
}

void CekSenetListesi::barKayitBulClick() { aktifGrid()->toggleFindPanel(); }

bool CekSenetListesi::barExcelClick() { return aktifGrid()->exportWithDialog(this); }

void CekSenetListesi::barKayitClick()
{
    Preset p;
    p.owner = this;
    // The new item's kind follows the active tab. The key is the name of the entry window's hidden
    // kind field.
    p.values.insert(m_tur.tipAlani, sirketSekmesi() ? QStringLiteral("S") : QStringLiteral("M"));
    Windows::open(m_tur.kayitFormu, p);
}

// Opens the entry window on the focused item for editing or deleting; mod is a Preset mode. With
// no row, or an item that can't be read, nothing opens.
void CekSenetListesi::formAc(int mod)
{
    const qint64 id = odakId();
    DataQuery *q = kalemiOku(m_tur, id);
    if (!q)
        return;
    // the entry window edits and deletes an item only in the state it was entered in
    const QString beklenen = m_tur.durumMetni(sirketSekmesi() ? m_tur.sirketDurum : cekDurum::P());
    // The state comes from the item just read, not from the grid, whose row may be older than a
    // change made in another window. The customers' tab expects the text of state P, the own
    // items' tab that of sirketDurum.
    if (q->value(m_tur.durumKolonu).toString().trimmed() != beklenen) {
        msg::show(m_tur.islemYapilamaz, QStringLiteral("Uyarı"), msg::Icon::Warning);
        return;
    }
    Preset p;
    p.mode = Preset::Mode(mod);
    p.id = id;
    p.owner = this;
    Windows::open(m_tur.kayitFormu, p);
}

void CekSenetListesi::barDuzenleClick() { formAc(Preset::Edit); }

// Nothing is deleted here: the entry window opens in Delete mode and does the work.
void CekSenetListesi::barSilClick() { formAc(Preset::Delete); }

void CekSenetListesi::menuyuAyarla(QMenu *menu)
{
    const Grid *g = aktifGrid();
    const int r = g->currentRow();
    // Without a focused row the state is empty and the r >= 0 test below disables each operation.
    const QString durum = r < 0 ? QString() : g->value(r, m_tur.durumKolonu).toString();
    const bool sirket = menu == popupSirket;
    for (QAction *a : menu->actions()) {
        // Finds the operation number from the action itself: barCarideTahsil gives 5,
        // barKasadanOdeme 6. Anything not named falls through to 7, so an action added to either
        // menu needs its own branch here, with the number its islemEylemi call uses.
        const CekIslem islem = CekIslem(
            a == barCariyeCik ? 1 : a == barIadeAl ? 2 : a == barKasaTahsil ? 3 : a == barBankaTahsil ? 4
            : a == barCarideTahsil ? 5 : a == barKasadanOdeme ? 6 : 7);
        // open for the change the state allows, and for the undo of the change that led there
        a->setEnabled(r >= 0
                      && (kaydetmeAcik(m_tur, islem, sirket, durum) || geriAlmaAcik(m_tur, islem, sirket, durum)));
    }
}

void CekSenetListesi::CekYukle()
{
    const qint64 id = odakId();
    // Only checks that the item can still be read; the result is not used, as the operation window
    // reads the item itself.
    if (!kalemiOku(m_tur, id))
        return;
    Preset p;
    p.mode = Preset::Edit;
    p.id = id;
    p.owner = this;
    // The number travels as an integer: the text "3" is sent as 3.
    p.values.insert(QStringLiteral("EditCaption"), EditCaption->text().trimmed().toInt());
    Windows::open(m_tur.islemFormu, p);
}

void CekSenetListesi::closeEvent(QCloseEvent *e)
{
    for (Grid *g : {grMusteri, grSirket}) {
        // Saved while the grid still has its model, and both grids are detached before the query
        // they share is closed.
        g->saveLayout(ayarDosyasi(g == grSirket));
        g->setModel(nullptr);
    }
    // The data module may be gone by now, so its pointer is tested instead of calling sorgu(),
    // which goes through create().
    if (frmDmDac)
        if (DataQuery *q = frmDmDac->query(m_tur.listeSorgusu))
            q->close();
    // The close is accepted in every case; nothing here can hold the window open.
    e->accept();
}

} // namespace kv
