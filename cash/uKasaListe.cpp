/*
 * Builds a window with the cash boxes in the upper grid and the focused box's monthly totals in
 * the lower one. The upper grid reads the data module's QryKasaListe, whose statement listeyiAc
 * composes anew at each open; the lower grid reads a query of the window's own with a fixed
 * statement. Loading starts at the first show, not in the constructor, and a change of the current
 * row re-reads the months. New, edit and delete go to the box card through Windows::open, so no
 * box is written here.
 */
#include "cash/uKasaListe.h"

#include "cash/uKasaHarList.h"
#include "data/DataQuery.h"
#include "data/KodDegerleri.h"
#include "data/PencereAdlari.h"
#include "data/uDmDac.h"
#include "data/uSeciciler.h"
#include "data/uDmDacSql.h"
#include "data/uGlobals.h"
#include "data/uRaporlar.h"
#include "platform/Edits.h"
#include "platform/FormKit.h"
#include "platform/grid/Grid.h"
#include "platform/Messages.h"
#include "platform/Turkce.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QSplitter>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv {

namespace {

const QString kBaslik = QStringLiteral("Kasa Listesi");
// Number format of the footer sums; the upper grid uses it for money in, money out and balance.
const QString kToplam = QStringLiteral("#,#.00");

} // namespace

// The inner SELECT gives each movement of the box its month name, and the outer one sums by month
// and currency. A box with March movements in two currencies therefore gets two March rows.
QString kasaAylikDurumSql()
{
    // The CASE turns 1 to 12 into literals, such as WHEN 3 THEN 'MART'. It has no ELSE, so a
    // movement without a date gets a null month and is summed in a group of its own. The CHAR(7)
    // further down is just wide enough for the longest month names, AĞUSTOS and HAZİRAN.
    QString ay = QStringLiteral("CASE EXTRACT(MONTH FROM H.TARIH)");
    for (int m = 1; m <= 12; ++m)
        ay += QStringLiteral(" WHEN %1 THEN '%2'").arg(m).arg(trUpper(ayAdi(m)));
    ay += QStringLiteral(" END");
    // the same month of different years falls into one row; months follow
    // their names as text, then the money in
    return QStringLiteral("SELECT M.AYLAR, ") + toplamSql(QStringLiteral("M.ALACAK"), 3) + QStringLiteral(" AS GIRIS, ")
           + toplamSql(QStringLiteral("M.BORC"), 3) + QStringLiteral(" AS CIKIS, ")
           + bakiyeSql(BakiyeTuru::Kasa, QStringLiteral("M")) + QStringLiteral(" AS KALAN, M.DOVIZ FROM (SELECT CAST(")
           + ay
           + QStringLiteral(" AS CHAR(7)) AS AYLAR, H.ALACAK, H.BORC, H.DOVIZ FROM TBLKASAHAR H"
                            " WHERE (H.KASAID = :KID)) M GROUP BY M.AYLAR, M.DOVIZ ORDER BY 1, 2");
}

// The order matters: the actions must exist before the context menu takes them in, and the widgets
// before their signals are connected. The box list itself is not opened here.
TfrmKasaListe::TfrmKasaListe(QWidget *parent) : QWidget(parent)
{
    setObjectName(pencere::TfrmKasaListe);
    setWindowTitle(kBaslik);
    TfrmDmDac *dm = TfrmDmDac::create();
    // The statement is set once; aylikDurumYenile later changes just the KID value and opens the
    // query again.
    QryKasaAylikDrm = std::make_unique<DataQuery>(QStringLiteral("QryKasaAylikDrm"), dm->FDTransSORGU,
                                                  kasaAylikDurumSql());
    kullaniciListesiniAc();

    // ---- toolbar
    UstKomut = liste::komutCubugu(this);
    auto komut = [this](const QString &caption, const char *name) { return liste::komutEkle(UstKomut, caption, name); };
    barYeniKasa = komut(QStringLiteral("Yeni Kasa"), "barYeniKasa");
    barDuzenle = komut(QStringLiteral("Düzenle"), "barDuzenle");
    barSil = komut(QStringLiteral("Sil"), "barSil");
    UstKomut->addSeparator();
    menuKasaIslem = new QMenu(this);
    menuKasaIslem->setObjectName(QStringLiteral("menuKasaIslem"));
    // The box ID is passed as a function, so it is read when it is needed; a plain value would be
    // fixed now, while no box is focused yet.
    kasaIslemMenusuKur(menuKasaIslem, [this] { return kasaId(); });
    // The entries are enabled or disabled afresh at each opening of the menu, since the state may
    // have changed since the last one.
    connect(menuKasaIslem, &QMenu::aboutToShow, this, [this] { kasaIslemDurumlari(); });
    barKasaIslem = new QToolButton(this);
    barKasaIslem->setObjectName(QStringLiteral("barKasaIslem"));
    barKasaIslem->setText(QStringLiteral("Kasa İşlem"));
    barKasaIslem->setMenu(menuKasaIslem);
    barKasaIslem->setPopupMode(QToolButton::InstantPopup);
    UstKomut->addWidget(barKasaIslem);
    UstKomut->addSeparator();
    barYenile = komut(QStringLiteral("Yenile"), "barYenile");
    barKayitBul = komut(QStringLiteral("Kayıt Bul"), "barKayitBul");
    barEkstreyiAc = komut(QStringLiteral("Ekstreyi Aç"), "barEkstreyiAc");
    UstKomut->addSeparator();
    txtBakiyeTarihi = new DateEdit(this);
    // The field starts empty, meaning no balance date. It is cleared before its signals are
    // connected below, so this does not open the list.
    txtBakiyeTarihi->setObjectName(QStringLiteral("txtBakiyeTarihi"));
    txtBakiyeTarihi->setAllowEmpty(true);
    txtBakiyeTarihi->clear();
    txtBakiyeTarihi->setPlaceholderText(QStringLiteral("Bakiye Tarihi"));
    txtBakiyeTarihi->setToolTip(QStringLiteral("Bitiş Tarihine Göre Kasa Kalanlarını Listele"));
    txtBakiyeTarihi->setFixedWidth(140);
    UstKomut->addWidget(txtBakiyeTarihi);
    UstKomut->addSeparator();
    barYazdir = komut(QStringLiteral("Yazdır"), "barYazdir");
    barExcel = komut(QStringLiteral("Excel"), "barExcel");
    UstKomut->addSeparator();
    barKapat = komut(QStringLiteral("Kapat"), "barKapat");

    // ---- the boxes (layout restored before the rows are bound)
    grKasalar = new Grid(this);
    grKasalar->setObjectName(QStringLiteral("grKasalar"));
    const QString tutar = QStringLiteral(",0.00 ;-,0.00 ");
    // the columns keep their places; only the user column may be dragged elsewhere
    grKasalar->setColumns({
        GridColumn::text(QStringLiteral("KASAKOD"), QStringLiteral("Kasa Kod"), 90).noMove(),
        GridColumn::text(QStringLiteral("KASAADI"), QStringLiteral("Kasa Adı"), 180).noMove(),
        GridColumn::text(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), 180).hide().noMove(),
        GridColumn::amount(QStringLiteral("TOPLAMGIRIS"), QStringLiteral("Giriş"), 120).withSum(kToplam).noSearch().noMove(),
        GridColumn::amount(QStringLiteral("TOPLAMCIKIS"), QStringLiteral("Çıkış"), 120).withSum(kToplam).noSearch().noMove(),
        GridColumn::amount(QStringLiteral("KALAN"), QStringLiteral("Kalan"), 120).withSum(kToplam).noSearch().noMove(),
        GridColumn::text(QStringLiteral("DOVIZ"), QStringLiteral("Hesap"), 60).centred().noSearch().noMove(),
        GridColumn::text(QStringLiteral("DURUM"), QStringLiteral("Kasa Durum"), 70).hide().noSearch().noMove(),
        GridColumn::text(QStringLiteral("KAYITDURUM"), QStringLiteral("Kayıt Durum"), 90).centred().noSearch().noMove(),
        GridColumn::text(QStringLiteral("KULLANICIID"), QStringLiteral("Kullanıcı Adı"), 120)
            .withLookup(&dm->QryKullaniciList, QStringLiteral("KULLANICIADI"))
            .noSearch(),
        GridColumn::filler(),
    });
    // Applies the layout that closeEvent saved; the columns it refers to have to be set first.
    grKasalar->restoreLayout(ayarDosyasi());
    // The grid shows the data module's query, not a copy, so any other code that opens
    // QryKasaListe changes what is seen here.
    grKasalar->setModel(&dm->QryKasaListe);
    grKasalar->setRowHeight(25);
    grKasalar->setHeaderHeight(25);
    grKasalar->setNavigatorVisible(true);
    grKasalar->setFooterVisible(true);
    grKasalar->setFindInfoText(QStringLiteral("BUL..."));
    grKasalar->setFindDelay(500);
    grKasalar->setFindPanelVisible(false);
    grKasalar->view()->setContextMenuPolicy(Qt::CustomContextMenu);

    // ---- the months of the focused box
    grAylikDurum = new Grid(this);
    grAylikDurum->setObjectName(QStringLiteral("grAylikDurum"));
    grAylikDurum->setColumns({
        GridColumn::text(QStringLiteral("AYLAR"), QStringLiteral("Aylar"), 90).centred(),
        GridColumn::amount(QStringLiteral("GIRIS"), QStringLiteral("Aylık Giriş"), 120),
        GridColumn::amount(QStringLiteral("CIKIS"), QStringLiteral("Aylık Çıkış"), 120),
        GridColumn::amount(QStringLiteral("KALAN"), QStringLiteral("Kalan"), 120),
        GridColumn::text(QStringLiteral("DOVIZ"), QStringLiteral("Hesap"), 60).centred(),
        GridColumn::filler(),
    });
    grAylikDurum->setKeyField(QStringLiteral("AYLAR"));
    grAylikDurum->setModel(QryKasaAylikDrm.get());
    grAylikDurum->setFilterButtonsVisible(false);
    grAylikDurum->setColumnMoving(false);
    grAylikDurum->setNavigatorVisible(true);
    grAylikDurum->setRowHeight(25);

    auto *bolme = new QSplitter(Qt::Vertical, this);
    bolme->addWidget(grKasalar);
    bolme->addWidget(grAylikDurum);
    // Spare height is shared 3 to 2 between the boxes and the months.
    bolme->setStretchFactor(0, 3);
    bolme->setStretchFactor(1, 2);

    auto *ana = new QVBoxLayout(this);
    ana->setContentsMargins(4, 0, 4, 4);
    ana->setSpacing(4);
    ana->addWidget(UstKomut);
    ana->addWidget(bolme, 1);

    // ---- context menu
    popupKasalar = new QMenu(this);
    popupKasalar->setObjectName(QStringLiteral("popupKasalar"));
    popupKasalar->addActions({barYeniKasa, barDuzenle, barSil});
    popupKasalar->addSeparator();
    popupKasalar->addAction(barYenile);
    popupKasalar->addSeparator();
    popupKasalar->addActions({barYazdir, barExcel});
    popupKasalar->addSeparator();
    popupKasalar->addAction(barKapat);
    // For a scrolling view the position arrives in viewport coordinates, so it is the viewport
    // that maps it to the screen.
    connect(grKasalar->view(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { popupKasalar->popup(grKasalar->view()->viewport()->mapToGlobal(p)); });

    // ---- commands
    connect(barYeniKasa, &QAction::triggered, this, &TfrmKasaListe::barYeniKasaClick);
    connect(barDuzenle, &QAction::triggered, this, &TfrmKasaListe::barDuzenleClick);
    connect(barSil, &QAction::triggered, this, &TfrmKasaListe::barSilClick);
    connect(barYenile, &QAction::triggered, this, &TfrmKasaListe::barYenileClick);
    connect(barKayitBul, &QAction::triggered, this, &TfrmKasaListe::barKayitBulClick);
    connect(barEkstreyiAc, &QAction::triggered, this, &TfrmKasaListe::barEkstreyiAcClick);
    connect(barYazdir, &QAction::triggered, this, [this] { barYazdirClick(); });
    connect(barExcel, &QAction::triggered, this, [this] { barExcelClick(); });
    connect(barKapat, &QAction::triggered, this, &QWidget::close);
    connect(grKasalar, &Grid::rowDoubleClicked, this, [this](int) { barDuzenleClick(); });
    connect(grKasalar, &Grid::currentRowChanged, this, [this](int) { aylikDurumYenile(); });
    // Handles a date that is set while the field has no focus. While the user is typing,
    // half-entered dates must not open the list, so that case waits for editingFinished.
    connect(txtBakiyeTarihi, &DateEdit::valueChanged, this, [this] {
        if (!txtBakiyeTarihi->hasFocus())
            listeyiAc(txtBakiyeTarihi->value().isValid());
    });
    // editingFinished also comes when the focus leaves an unchanged field, hence the test of the
    // modified flag. The flag is cleared before the list is opened: an error message takes the
    // focus away and would otherwise start the same read again. An emptied field gives an invalid
    // date and brings back the totals of all dates.
    connect(txtBakiyeTarihi, &QLineEdit::editingFinished, this, [this] {
        if (txtBakiyeTarihi->isModified()) {
            txtBakiyeTarihi->setModified(false);
            listeyiAc(txtBakiyeTarihi->value().isValid());
        }
    });

    // ---- keys
    m_keys = new FunctionKeys(this);
    // The keys call the same handlers as the toolbar actions; a command added to one has to be
    // added to the other.
    m_keys->bind(Qt::Key_F2, [this] { barYeniKasaClick(); });
    m_keys->bind(Qt::CTRL | Qt::Key_D, [this] { barDuzenleClick(); });
    m_keys->bind(Qt::Key_Delete, [this] { barSilClick(); });
    m_keys->bind(Qt::Key_F5, [this] { barYenileClick(); });
    m_keys->bind(Qt::Key_F3, [this] { barKayitBulClick(); });
    m_keys->bind(Qt::Key_F11, [this] { barEkstreyiAcClick(); });
    m_keys->bind(Qt::Key_F8, [this] { barYazdirClick(); });
    m_keys->bind(Qt::CTRL | Qt::Key_E, [this] { barExcelClick(); });
    m_keys->bind(Qt::Key_Escape, [this] { close(); });
    kasaIslemTuslari(m_keys);

    // Sets the first state of the entry commands, as aboutToShow has not fired yet.
    kasaIslemDurumlari();
    resize(1000, 600);
}

// Defined here because the header only forward-declares DataQuery, and the unique_ptr needs the
// full type to delete it.
TfrmKasaListe::~TfrmKasaListe() = default;

// The name is joined without a separator, so GridAyarYolu has to end with one.
QString TfrmKasaListe::ayarDosyasi() const { return GridAyarYolu + QStringLiteral("KasaListesi.ini"); }

// ID is not among the grid's columns; it is read from the current row by its field name. A missing
// value converts to 0, which the callers take as no box.
qint64 TfrmKasaListe::kasaId() const { return grKasalar->currentValue(QStringLiteral("ID")).toLongLong(); }

// A window is shown more than once in its life, so the flag limits the first load to one run. It
// also protects the find panel: barKayitBulClick toggles, and a second run would hide the panel
// again.
void TfrmKasaListe::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (m_ilkGosterim) {
        m_ilkGosterim = false;
        barYenileClick();
        barKayitBulClick();
    }
}

// Escape and the close command both end in close(), so the layout is saved on either way out.
void TfrmKasaListe::closeEvent(QCloseEvent *e)
{
    grKasalar->saveLayout(ayarDosyasi());
    QWidget::closeEvent(e);
}

// Opens the box list for the signed-in user. Without a connection it returns at once and leaves
// the rows as they are.
void TfrmKasaListe::listeyiAc(bool bakiyeTarihi)
{
    TfrmDmDac *dm = TfrmDmDac::create();
    if (!dm->bagli())
        return;
    // The same selection decides the text of the statement and the values bound below; the two
    // have to stay in step, or a parameter is left without a value.
    SorguSecimi s = SorguSecimi::oturum();
    s.bakiyeTarihi = bakiyeTarihi;
    DataQuery &q = dm->QryKasaListe;
    try {
        q.setSql(dmSorguSql(q.name(), s));
        q.clearBindings();
        // Here KID is the user's ID, and only a user who is not an administrator needs it. In the
        // monthly query and in QryKasaListeBul the same name carries the box's ID.
        if (!s.yonetici)
            q.bind(QStringLiteral("KID"), AktifKullaniciID);
        if (bakiyeTarihi)
            q.bind(QStringLiteral("TRH"), txtBakiyeTarihi->value());
        q.open();
    } catch (const fb::Error &e) {
        // Closing the query keeps the rows of an earlier read from passing for the answer to this
        // one.
        q.close();
        msg::show(e.message(), kBaslik, msg::Icon::Error);
    }
}

// The filter and sort go first, so that row 0 is the first row of the statement's own order.
void TfrmKasaListe::barYenileClick()
{
    grKasalar->clearFilterAndSort();
    listeyiAc(false);
    if (grKasalar->rowCount() > 0)
        grKasalar->setCurrentRow(0);
    // Called directly because the row signal may not come: the current row can already be 0, or
    // the list can be empty, and then the months must be closed.
    aylikDurumYenile();
}

// Runs at each change of row. The statement has no date condition, so the months cover all dates
// even while the list above stops at a balance date.
void TfrmKasaListe::aylikDurumYenile()
{
    DataQuery &q = *QryKasaAylikDrm;
    const qint64 kasa = kasaId();
    // With no box, or no connection, the query is closed so that the months of the previously
    // focused box do not stay on screen.
    if (kasa == 0 || !TfrmDmDac::create()->bagli()) {
        q.close();
        return;
    }
    try {
        q.clearBindings();
        q.bind(QStringLiteral("KID"), kasa);
        q.open();
    } catch (const fb::Error &e) {
        q.close();
        msg::show(e.message(), kBaslik, msg::Icon::Error);
    }
}

// For New the card opens at once with no ID. For Edit and Delete the box is first looked up in the
// database, because the list may be older than a deletion made elsewhere.
void TfrmKasaListe::kasaKartiAc(Preset::Mode mod)
{
    Preset p;
    p.mode = mod;
    p.owner = this;
    if (mod != Preset::New) {
        // the focused box as it is stored now; nothing when it is gone
        const qint64 kasa = kasaId();
        if (kasa == 0)
            return;
        DataQuery &bul = TfrmDmDac::create()->QryKasaListeBul;
        try {
            bul.setSql(dmSorguSql(bul.name()));
            bul.clearBindings();
            bul.bind(QStringLiteral("KID"), kasa);
            bul.open();
        } catch (const fb::Error &) {
            // A failed lookup is treated like a box that is gone: the card does not open and no
            // message appears.
            bul.close();
            return;
        }
        if (bul.isEmpty())
            return;
        p.id = kasa;
    }
    Windows::open(pencere::TfrmKasaKayit, p);
}

void TfrmKasaListe::barYeniKasaClick() { kasaKartiAc(Preset::New); }

void TfrmKasaListe::barDuzenleClick() { kasaKartiAc(Preset::Edit); }

// Nothing is deleted here; the card opens in its delete mode.
void TfrmKasaListe::barSilClick() { kasaKartiAc(Preset::Delete); }

void TfrmKasaListe::barEkstreyiAcClick()
{
    const qint64 kasa = kasaId();
    TfrmKasaHarList::kasaIcinAc(kasa);
}

void TfrmKasaListe::barKayitBulClick() { grKasalar->toggleFindPanel(); }

bool TfrmKasaListe::barYazdirClick()
{
    // the rows of the list's statement, balance date included, whatever the
    // grid's own filter shows
    RaporIstegi istek;
    // The report gets a pointer to the live query and nothing is read again, so it prints what
    // listeyiAc last opened.
    istek.veriler.insert(QStringLiteral("dbKasaBakiyeList"), &TfrmDmDac::create()->QryKasaListe);
    return raporOnizle(QStringLiteral("rpKasaBakiyeList"), istek, this);
}

// Unlike printing, the export goes through the grid instead of the query.
bool TfrmKasaListe::barExcelClick() { return grKasalar->exportWithDialog(this); }

} // namespace kv
