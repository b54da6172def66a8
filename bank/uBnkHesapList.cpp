/*
 * Shows the bank accounts in an upper grid bound to the data module's shared QryHesapListe, and
 * the monthly totals of the focused row in a lower grid fed by the window's own query. The
 * constructor binds both grids, and the first show loads them through barYenileClick. After that a
 * row change reruns the monthly query, and a chosen balance date reruns the account list. m_toplu
 * is above zero while listeyiAc replaces the rows, which holds back the monthly query in the
 * meantime. Commands on an account take its ID from odakHesap when they run, with 0 standing for
 * no account.
 */
#include "bank/uBnkHesapList.h"

#include "bank/uBnkHesapHareket.h"
#include "data/KodDegerleri.h"
#include "data/PencereAdlari.h"
#include "data/uDmDac.h"
#include "data/uDmDacSql.h"
#include "data/uGlobals.h"
#include "data/uRaporlar.h"
#include "data/uSeciciler.h"
#include "platform/Edits.h"
#include "platform/FormKit.h"
#include "platform/Messages.h"
#include "platform/Turkce.h"
#include "platform/grid/Grid.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QMenu>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv {

namespace {

// Serves both as the window title and as the caption of the database error messages.
const QString kBaslik = QStringLiteral("Hesap Listesi");
const QString kAmount = QStringLiteral(",0.00 ;-,0.00 ");
const QString kToplam = QStringLiteral("#,#.00");

} // namespace

// The inner select turns each movement's date into a month name, so that the outer one can group
// on that name and the currency. The year plays no part: movements of March 2023 and March 2024 in
// one currency add up to a single row, while a second currency in March gives a second row.
QString TfrmBnkHesapList::aylikDurumSql()
{
    QString ay = QStringLiteral("CASE EXTRACT(MONTH FROM H.TARIH)");
    // EXTRACT(MONTH) yields 1 to 12, so the loop covers every dated movement and the CASE needs no
    // ELSE. For m = 3 it adds WHEN 3 THEN and the third month's name in capitals.
    for (int m = 1; m <= 12; ++m)
        ay += QStringLiteral(" WHEN %1 THEN '%2'").arg(m).arg(trUpper(ayAdi(m)));
    ay += QStringLiteral(" END");
    // ordered by the month's name as text, then by the money in
    return QStringLiteral("SELECT A.AYLAR, ") + toplamSql(QStringLiteral("A.ALACAK"), 3)
           + QStringLiteral(" AS GIRIS, ") + toplamSql(QStringLiteral("A.BORC"), 3) + QStringLiteral(" AS CIKIS, ")
           + bakiyeSql(BakiyeTuru::Banka, QStringLiteral("A"))
           + QStringLiteral(" AS KALAN, A.DOVIZ FROM (SELECT ") + ay
           + QStringLiteral(" AS AYLAR, H.ALACAK, H.BORC, H.DOVIZ FROM TBLBNKHESAPHAR H WHERE (H.HESAPID = :HID)) A"
                            " GROUP BY A.AYLAR, A.DOVIZ ORDER BY 1, 2");
}

TfrmBnkHesapList::TfrmBnkHesapList(QWidget *parent) : QWidget(parent)
{
    setObjectName(pencere::TfrmBnkHesapList);
    setWindowTitle(kBaslik);
    TfrmDmDac *dm = TfrmDmDac::create();
    // Created before grAylikDurum, which is bound to it further down. It gets its text here but is
    // not run until aylikDurumuAc binds an account.
    QryHesapAylikDrm = std::make_unique<DataQuery>(QStringLiteral("QryHesapAylikDrm"), dm->FDTransSORGU,
                                                   aylikDurumSql());

    // ---- toolbar
    UstKomut = new QToolBar(QStringLiteral("UstKomut"), this);
    UstKomut->setObjectName(QStringLiteral("UstKomut"));
    UstKomut->setToolButtonStyle(Qt::ToolButtonTextOnly);
    UstKomut->setMovable(false);
    // Each action is appended to the toolbar as it is made, so the order of the calls below, with
    // the separators and widgets between them, is the order on screen.
    auto komut = [this](const QString &caption, const char *name) {
        auto *a = new QAction(caption, this);
        a->setObjectName(QString::fromLatin1(name));
        UstKomut->addAction(a);
        return a;
    };
    barYeni = komut(QStringLiteral("Yeni Hesap"), "barYeni");
    barDuzenle = komut(QStringLiteral("Düzenle"), "barDuzenle");
    barSil = komut(QStringLiteral("Sil"), "barSil");
    UstKomut->addSeparator();
    menuHesapIslem = new QMenu(this);
    menuHesapIslem->setObjectName(QStringLiteral("menuHesapIslem"));
    bankaIslemMenusuKur(menuHesapIslem);
    // Run again at every opening of the menu, because the situation may have changed since the
    // call at the end of the constructor.
    connect(menuHesapIslem, &QMenu::aboutToShow, this, [this] { bankaIslemDurumlari(); });
    barHesapIslem = new QToolButton(this);
    barHesapIslem->setObjectName(QStringLiteral("barHesapIslem"));
    barHesapIslem->setText(QStringLiteral("Hesap İşlem"));
    barHesapIslem->setMenu(menuHesapIslem);
    barHesapIslem->setPopupMode(QToolButton::InstantPopup);
    UstKomut->addWidget(barHesapIslem);
    UstKomut->addSeparator();
    barYenile = komut(QStringLiteral("Yenile"), "barYenile");
    barKayitBul = komut(QStringLiteral("Kayıt Bul"), "barKayitBul");
    dxBarLargeButton1 = komut(QStringLiteral("Ekstreyi Aç"), "dxBarLargeButton1");
    UstKomut->addSeparator();
    barHesapBakiyeTarih = new DateEdit(this);
    barHesapBakiyeTarih->setObjectName(QStringLiteral("barHesapBakiyeTarih"));
    // The field must be able to stay empty: an empty value reaches listeyiAc as an invalid date,
    // which means no balance date.
    barHesapBakiyeTarih->setAllowEmpty(true);
    barHesapBakiyeTarih->clear();
    barHesapBakiyeTarih->setPlaceholderText(QStringLiteral("Bakiye Tarihi"));
    barHesapBakiyeTarih->setToolTip(QStringLiteral("Bakiye Tarihi"));
    barHesapBakiyeTarih->setFixedWidth(130);
    UstKomut->addWidget(barHesapBakiyeTarih);
    UstKomut->addSeparator();
    barYazdir = komut(QStringLiteral("Yazdır"), "barYazdir");
    barExcel = komut(QStringLiteral("Excel"), "barExcel");
    UstKomut->addSeparator();
    barKapat = komut(QStringLiteral("Kapat"), "barKapat");

    // ---- the accounts (layout restored before the rows are bound)
    grHesaplar = new Grid(this);
    grHesaplar->setObjectName(QStringLiteral("grHesaplar"));
    // Captions, widths and hidden columns set here are the starting layout; a saved one is applied
    // over them below. The user column holds an ID and shows the name found for it in
    // QryKullaniciList.
    grHesaplar->setColumns({
        GridColumn::text(QStringLiteral("BANKAADI"), QStringLiteral("Banka Adı"), 180),
        GridColumn::text(QStringLiteral("IBANNO"), QStringLiteral("Iban No"), 230),
        GridColumn::amount(QStringLiteral("TOPLAMGIRIS"), QStringLiteral("Toplam Giriş"), 110).withSum(kToplam),
        GridColumn::amount(QStringLiteral("TOPLAMCIKIS"), QStringLiteral("Toplam Çıkış"), 110).withSum(kToplam),
        GridColumn::amount(QStringLiteral("KALAN"), QStringLiteral("Kalan"), 110).withSum(kToplam),
        GridColumn::text(QStringLiteral("DOVIZ"), QStringLiteral("Hesap"), 50).centred(),
        GridColumn::text(QStringLiteral("KAYITDURUM"), QStringLiteral("Kayıt Durum"), 90),
        GridColumn::text(QStringLiteral("KULLANICIID"), QStringLiteral("Yetkili Kullanıcı"), 120)
            .withLookup(&dm->QryKullaniciList, QStringLiteral("KULLANICIADI")),
        GridColumn::text(QStringLiteral("HSPKOD"), QStringLiteral("Hesap Kod"), 80).hide(),
        GridColumn::text(QStringLiteral("SUBEADI"), QStringLiteral("Şube Adı"), 120).hide(),
        GridColumn::text(QStringLiteral("SUBEKODU"), QStringLiteral("Şube Kodu"), 80).hide(),
        GridColumn::text(QStringLiteral("DURUM"), QStringLiteral("Hesap Durum"), 70).hide(),
        GridColumn::text(QStringLiteral("HESAPNO"), QStringLiteral("Hesap No"), 100).hide(),
        GridColumn::text(QStringLiteral("SWIFTKODU"), QStringLiteral("Swift Kodu"), 100).hide(),
    });
    // There is no file until the window has been closed once, and then the layout defined above
    // stands.
    if (QFileInfo::exists(ayarDosyasi()))
        grHesaplar->restoreLayout(ayarDosyasi());
    // The query belongs to the data module, not to this window, so it can outlive the grid.
    grHesaplar->setModel(&dm->QryHesapListe);
    grHesaplar->setRowHeight(25);
    grHesaplar->setNavigatorVisible(true);
    grHesaplar->setFooterVisible(true);
    grHesaplar->setFindInfoText(QStringLiteral("BUL..."));
    grHesaplar->setFindDelay(500);
    grHesaplar->setFindPanelVisible(false);
    // Without this policy the view does not emit customContextMenuRequested, and popupGrid would
    // not open.
    grHesaplar->view()->setContextMenuPolicy(Qt::CustomContextMenu);

    grAylikDurum = new Grid(this);
    grAylikDurum->setObjectName(QStringLiteral("grAylikDurum"));
    grAylikDurum->setColumns({
        GridColumn::text(QStringLiteral("AYLAR"), QStringLiteral("Aylar"), 100),
        GridColumn::amount(QStringLiteral("GIRIS"), QStringLiteral("Aylık Giriş"), 110),
        GridColumn::amount(QStringLiteral("CIKIS"), QStringLiteral("Aylık Çıkış"), 110),
        GridColumn::amount(QStringLiteral("KALAN"), QStringLiteral("Kalan"), 110),
        GridColumn::text(QStringLiteral("DOVIZ"), QStringLiteral("Hesap"), 50).centred(),
    });
    grAylikDurum->setKeyField(QStringLiteral("AYLAR"));
    // The grid keeps a plain pointer to a query owned by this window, which is why the destructor
    // has to detach it.
    grAylikDurum->setModel(QryHesapAylikDrm.get());
    grAylikDurum->setRowHeight(25);
    grAylikDurum->setFilterButtonsVisible(false);
    grAylikDurum->setFixedHeight(200);

    auto *ana = new QVBoxLayout(this);
    ana->setContentsMargins(4, 0, 4, 4);
    ana->setSpacing(4);
    ana->addWidget(UstKomut);
    ana->addWidget(grHesaplar, 1);
    ana->addWidget(grAylikDurum);

    popupGrid = new QMenu(this);
    popupGrid->setObjectName(QStringLiteral("popupGrid"));
    // The menu shares the toolbar's QAction objects, so disabling or renaming one shows in both
    // places.
    for (QAction *a : {barYeni, barDuzenle, barSil, barYenile, barYazdir, barExcel, barKapat})
        popupGrid->addAction(a);
    // A scroll area reports this position in viewport coordinates, so it is mapped through the
    // viewport; mapping through the view itself would shift the menu by the height of the column
    // header.
    connect(grHesaplar->view(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { popupGrid->popup(grHesaplar->view()->viewport()->mapToGlobal(p)); });

    // ---- commands
    bankaIslemleriBagla(this, [this] { return odakHesap(); });
    connect(barYeni, &QAction::triggered, this, &TfrmBnkHesapList::barYeniClick);
    connect(barDuzenle, &QAction::triggered, this, &TfrmBnkHesapList::barDuzenleClick);
    connect(barSil, &QAction::triggered, this, &TfrmBnkHesapList::barSilClick);
    connect(barYenile, &QAction::triggered, this, &TfrmBnkHesapList::barYenileClick);
    connect(barKayitBul, &QAction::triggered, this, &TfrmBnkHesapList::barKayitBulClick);
    connect(dxBarLargeButton1, &QAction::triggered, this, &TfrmBnkHesapList::dxBarLargeButton1Click);
    connect(barYazdir, &QAction::triggered, this, [this] { barYazdirClick(); });
    connect(barExcel, &QAction::triggered, this, [this] { barExcelClick(); });
    connect(barKapat, &QAction::triggered, this, &QWidget::close);
    connect(grHesaplar, &Grid::rowDoubleClicked, this, [this](int) { barDuzenleClick(); });
    // the months follow the focused account
    connect(grHesaplar, &Grid::currentRowChanged, this, [this] {
        // Focus changes while the list is being reloaded are skipped, since each would run the
        // monthly query for a row that may be about to go.
        if (m_toplu == 0)
            aylikDurumuAc();
    });
    onDateChosen(barHesapBakiyeTarih, this, [this] { barHesapBakiyeTarihChange(); });

    // ---- keys
    m_keys = new FunctionKeys(this);
    m_keys->bind(Qt::Key_F2, [this] { barYeniClick(); });
    // the list's own F11 wins over the main toolbar's while the list is active
    m_keys->bind(Qt::Key_F11, [this] { dxBarLargeButton1Click(); });
    listeTuslariBagla(m_keys, this);

    // Sets the starting state, before the menu has been opened for the first time.
    bankaIslemDurumlari();
    resize(1139, 600);
}

TfrmBnkHesapList::~TfrmBnkHesapList()
{
    // Members are destroyed before QWidget deletes the child widgets, so QryHesapAylikDrm goes
    // while the grid still exists. Detaching it first keeps the grid from holding a dangling model
    // pointer.
    grAylikDurum->setModel(nullptr);
}

QString TfrmBnkHesapList::ayarDosyasi() const { return GridAyarYolu + QStringLiteral("HesapListe.ini"); }

// The ID is not one of the grid's columns; it is read by field name for the current row. A
// negative row means nothing is focused, and callers test for the 0 returned then.
qint64 TfrmBnkHesapList::odakHesap() const
{
    const int r = grHesaplar->currentRow();
    return r < 0 ? 0 : grHesaplar->value(r, QStringLiteral("ID")).toLongLong();
}

void TfrmBnkHesapList::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // The first load waits until the window is shown, so constructing it runs no account query.
    // Later shows, such as returning to the tab, keep the rows, the filter and the chosen date.
    if (m_ilkGosterim) {
        m_ilkGosterim = false;
        barYenileClick();
    }
}

void TfrmBnkHesapList::closeEvent(QCloseEvent *e)
{
    // Written to the same path the constructor restores from, so both must go on using
    // ayarDosyasi.
    grHesaplar->saveLayout(ayarDosyasi());
    QWidget::closeEvent(e);
}

// Reopens the account list, as of bakiyeTarihi when it is valid and over all dates otherwise.
// Without a connection it returns early and leaves the present rows alone. A database error closes
// the query, so the grid does not keep rows from a different selection.
void TfrmBnkHesapList::listeyiAc(const QDate &bakiyeTarihi)
{
    TfrmDmDac *dm = TfrmDmDac::create();
    if (!dm->bagli())
        return;
    SorguSecimi s = SorguSecimi::oturum();
    s.bakiyeTarihi = bakiyeTarihi.isValid();
    DataQuery &q = dm->QryHesapListe;
    // the users' names of the user column
    if (!dm->QryKullaniciList.isOpen())
        kullaniciListesiniAc();
    // A counter instead of a flag, so that guarded sections may nest. It is raised before the SQL
    // is replaced, because that can already disturb the grid's current row.
    ++m_toplu;
    try {
        // The text depends on the selection, and the bindings must match it. An ordinary user with
        // a balance date needs both KID and TRH; an administrator refreshing without a date needs
        // neither.
        q.setSql(dmSorguSql(q.name(), s));
        q.clearBindings();
        if (!s.yonetici)
            q.bind(QStringLiteral("KID"), AktifKullaniciID);
        if (s.bakiyeTarihi)
            q.bind(QStringLiteral("TRH"), bakiyeTarihi);
        q.open();
    } catch (const fb::Error &e) {
        q.close();
        msg::show(e.message(), kBaslik, msg::Icon::Error);
    }
    --m_toplu;
}

// The months are loaded explicitly at the end because row changes inside listeyiAc are held back
// by m_toplu. They must come after the list, since the focused row supplies their account.
void TfrmBnkHesapList::barYenileClick()
{
    grHesaplar->clearFilterAndSort();
    listeyiAc(QDate());
    aylikDurumuAc();
}

void TfrmBnkHesapList::barHesapBakiyeTarihChange()
{
    listeyiAc(barHesapBakiyeTarih->value());
}

void TfrmBnkHesapList::aylikDurumuAc()
{
    DataQuery &q = *QryHesapAylikDrm;
    const qint64 hid = odakHesap();
    // With no account or no connection the query is closed, so the lower grid goes empty instead
    // of showing the previous account's months.
    if (hid == 0 || !TfrmDmDac::create()->bagli()) {
        q.close();
        return;
    }
    try {
        q.resetSql();
        // Old bindings are dropped before the new HID is set; in the reverse order the query would
        // open without its account.
        q.clearBindings();
        q.bind(QStringLiteral("HID"), hid);
        q.open();
    } catch (const fb::Error &e) {
        q.close();
        msg::show(e.message(), kBaslik, msg::Icon::Error);
    }
}

// Opens the account card in the given mode. A new account needs no row; edit and delete need a
// focused account that can still be found in the database, because the list may be older than a
// deletion made elsewhere.
void TfrmBnkHesapList::kartAc(Preset::Mode mod)
{
    Preset p;
    p.mode = mod;
    p.owner = this;
    if (mod != Preset::New) {
        p.id = odakHesap();
        if (p.id == 0)
            return;
        // the account as stored now; nothing when it is gone
        DataQuery &bul = TfrmDmDac::create()->QryHesapListeBul;
        try {
            bul.resetSql();
            bul.clearBindings();
            bul.bind(QStringLiteral("HID"), p.id);
            bul.open();
        } catch (const fb::Error &e) {
            bul.close();
            msg::show(e.message(), kBaslik, msg::Icon::Error);
            return;
        }
        // No row came back for this ID, so the card is not opened and no message is shown.
        if (bul.isEmpty())
            return;
    }
    Windows::open(pencere::TfrmBnkHesapKayit, p);
}

void TfrmBnkHesapList::barYeniClick() { kartAc(Preset::New); }
void TfrmBnkHesapList::barDuzenleClick() { kartAc(Preset::Edit); }
void TfrmBnkHesapList::barSilClick() { kartAc(Preset::Delete); }

void TfrmBnkHesapList::dxBarLargeButton1Click()
{
    const qint64 hid = odakHesap();
    Preset p;
    p.values.insert(QStringLiteral("txtHesapBilgisi"), hid);
    // a new statement shows the account from its preset; an open one is switched to it
    const bool acikti = Windows::instance(pencere::TfrmBnkHesapHareket) != nullptr;
    // acikti is read before this call, because afterwards a window just created could not be told
    // from one that was already open.
    auto *w = qobject_cast<TfrmBnkHesapHareket *>(Windows::open(pencere::TfrmBnkHesapHareket, p));
    if (w && acikti)
        w->hesapAc(hid);
}

void TfrmBnkHesapList::barKayitBulClick() { grHesaplar->toggleFindPanel(); }

bool TfrmBnkHesapList::barExcelClick() { return grHesaplar->exportWithDialog(this); }

bool TfrmBnkHesapList::barYazdirClick()
{
    RaporIstegi istek;
    // The report reads the very query the grid is bound to, so a balance date last applied to the
    // list also governs the printed figures.
    istek.veriler.insert(QStringLiteral("dbHesapBakiyeList"), &TfrmDmDac::create()->QryHesapListe);
    return raporOnizle(QStringLiteral("rpHesapBakiyeList"), istek, this);
}

} // namespace kv
