/*
 * Shows the balance of each client in a main grid and the totals by currency in a small grid
 * below, both straight from queries of the shared data module. The statement behind the main grid
 * changes: the side panel's dates and operation names lead to listele, while closing the panel and
 * printing each set a statement of their own through ac. A refresh repeats whichever was set last.
 * While the window itself sets the dates or fills the name list, m_sessiz is above zero and the
 * change handlers do nothing. m_bas and m_bit hold the dates last listed, so leaving a date field
 * unchanged runs no query.
 */
#include "clients/uCariBakiyeList.h"
#include "data/PencereAdlari.h"

#include "clients/uCariListe.h"
#include "data/uDmDac.h"
#include "data/uDmDacSql.h"
#include "data/uGlobals.h"
#include "data/uRaporlar.h"
#include "platform/Edits.h"
#include "platform/FormKit.h"
#include "platform/grid/Grid.h"
#include "platform/Messages.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv {

namespace {

const QString kBaslik = QStringLiteral("Cari Bakiye Listesi");
const QString kToplam = QStringLiteral("#,#.00");

// One text for a failed list and a failed total, with the database's own message on the second
// line.
QString okunamadi(const fb::Error &e) { return QStringLiteral("Cari bakiyeleri okunamadı.\n") + e.message(); }

} // namespace

TfrmCariBakiyeList::TfrmCariBakiyeList(QWidget *parent) : QWidget(parent)
{
    setObjectName(pencere::TfrmCariBakiyeList);
    setWindowTitle(kBaslik);
    TfrmDmDac *dm = TfrmDmDac::create();

    auto eylem = [this](const QString &metin, const char *ad) { return liste::komut(this, metin, ad); };
    barIslemAdlari = eylem(QStringLiteral("İslem Adları"), "barIslemAdlari");
    barYenile = eylem(QStringLiteral("Yenile"), "barYenile");
    barKayitBul = eylem(QStringLiteral("Kayıt Bul"), "barKayitBul");
    barEkstreAc = eylem(QStringLiteral("Ekstreyi Aç"), "barEkstreAc");
    barYazdir = eylem(QStringLiteral("Yazdır"), "barYazdir");
    barExcel = eylem(QStringLiteral("Excel"), "barExcel");
    barMuhUcreti = eylem(QStringLiteral("Muh. Ücreti"), "barMuhUcreti");
    barKapat = eylem(QStringLiteral("Kapat"), "barKapat");

    menuCariIslem = liste::yeniMenu(this, "menuCariIslem");
    cariIslemMenusuKur(menuCariIslem, false);
    // The states are worked out each time the menu is about to open, so they match the moment of
    // use and not the moment the window was built.
    connect(menuCariIslem, &QMenu::aboutToShow, this, [this] { cariIslemDurumlari(); });
    barCariIslem = liste::menuDugmesi(this, QStringLiteral("Cari İşlem"), "barCariIslem", menuCariIslem);

    UstKomut = liste::komutCubugu(this);
    liste::cubukDoldur(UstKomut, {barIslemAdlari, nullptr, barCariIslem, barYenile, barKayitBul, barEkstreAc, nullptr,
                                  barYazdir, barExcel, barMuhUcreti, nullptr, barKapat});

    // ---- the list (the layout first, then the rows)
    grCariBakiye = new Grid(this);
    grCariBakiye->setObjectName(QStringLiteral("grCariBakiye"));
    // With noSearch on the other columns, a search covers the client code, file number and title.
    // ID is not a column here, yet cariId and barYenileClick read it from the row by field name,
    // so each statement set for the list has to return it.
    grCariBakiye->setColumns({
        GridColumn::text(QStringLiteral("CARIKOD"), QStringLiteral("Cari Kod"), 110).hide(),
        GridColumn::text(QStringLiteral("DOSYANO"), QStringLiteral("Dosya No"), 85),
        GridColumn::text(QStringLiteral("UNVANSIRKET"), QStringLiteral("Ünvan / Şirket"), 330),
        GridColumn::text(QStringLiteral("CARITIPI"), QStringLiteral("Cari Tipi"), 110).hide().noSearch(),
        GridColumn::text(QStringLiteral("CALISMADRM"), QStringLiteral("Çalışma Durumu"), 120).hide().noSearch(),
        GridColumn::text(QStringLiteral("GRUBU"), QStringLiteral("Grubu"), 100).hide().noSearch(),
        GridColumn::text(QStringLiteral("DEFTERTIPI"), QStringLiteral("Defter Tipi"), 100).noSearch(),
        GridColumn::text(QStringLiteral("CEPTEL1"), QStringLiteral("Cep Telefon"), 120)
            .withDisplay(telefonMaskesi)
            .noSearch(),
        GridColumn::text(QStringLiteral("ISTELEFON"), QStringLiteral("İş Telefon"), 120)
            .withDisplay(telefonMaskesi)
            .hide()
            .noSearch(),
        GridColumn::amount(QStringLiteral("TOPLAMBORC"), QStringLiteral("Borç"), 110).withSum(kToplam).noSearch(),
        GridColumn::amount(QStringLiteral("TOPLAMALACAK"), QStringLiteral("Alacak"), 110).withSum(kToplam).noSearch(),
        GridColumn::amount(QStringLiteral("BAKIYE"), QStringLiteral("Bakiye"), 110).withSum(kToplam).noSearch(),
        GridColumn::text(QStringLiteral("DOVIZ"), QStringLiteral("Hesap"), 60).centred().noSearch(),
        GridColumn::text(QStringLiteral("DURUM"), QStringLiteral("Durum"), 60).centred().noSearch(),
    });
    grCariBakiye->restoreLayout(ayarDosyasi());
    grCariBakiye->setModel(&dm->QryCariBakiye);
    liste::hareketGridi(grCariBakiye);

    grGenelTop = new Grid(this);
    grGenelTop->setObjectName(QStringLiteral("grGenelTop"));
    grGenelTop->setColumns({
        GridColumn::text(QStringLiteral("DOVIZ"), QStringLiteral("Hesap"), 60).centred(),
        GridColumn::amount(QStringLiteral("TOPLAMBORC"), QStringLiteral("Toplam Borç"), 130),
        GridColumn::amount(QStringLiteral("TOPLAMALACAK"), QStringLiteral("Toplam Alacak"), 130),
        GridColumn::amount(QStringLiteral("BAKIYE"), QStringLiteral("Bakiye"), 130),
        GridColumn::text(QStringLiteral("DURUM"), QStringLiteral("Durum"), 60).centred(),
    });
    // Identifies a total row by its currency, which fits one row of totals for each currency.
    grGenelTop->setKeyField(QStringLiteral("DOVIZ"));
    grGenelTop->setModel(&dm->QryCariGenelTop);
    grGenelTop->setFilterButtonsVisible(false);
    grGenelTop->setFixedHeight(110);

    // ---- the side panel
    pnlIslemAdlari = new QWidget(this);
    pnlIslemAdlari->setObjectName(QStringLiteral("pnlIslemAdlari"));
    txtBaslamaTarihi = new DateEdit(pnlIslemAdlari);
    txtBaslamaTarihi->setObjectName(QStringLiteral("txtBaslamaTarihi"));
    txtBitisTarihi = new DateEdit(pnlIslemAdlari);
    txtBitisTarihi->setObjectName(QStringLiteral("txtBitisTarihi"));
    // Both dates may be left empty; listele then drops the date range. They are cleared here
    // before the handlers are connected, so this starts no query.
    for (DateEdit *d : {txtBaslamaTarihi, txtBitisTarihi}) {
        d->setAllowEmpty(true);
        d->clear();
    }
    lstIslemAdlari = new QListWidget(pnlIslemAdlari);
    lstIslemAdlari->setObjectName(QStringLiteral("lstIslemAdlari"));
    btnListele = formButton(QStringLiteral("Listele"), QStringLiteral("btnListele"), pnlIslemAdlari);
    {
        auto *pl = new QVBoxLayout(pnlIslemAdlari);
        pl->setContentsMargins(4, 4, 4, 4);
        pl->addWidget(new QLabel(QStringLiteral("Başlama Tarihi"), pnlIslemAdlari));
        pl->addWidget(txtBaslamaTarihi);
        pl->addWidget(new QLabel(QStringLiteral("Bitiş Tarihi"), pnlIslemAdlari));
        pl->addWidget(txtBitisTarihi);
        pl->addWidget(lstIslemAdlari, 1);
        pl->addWidget(btnListele);
    }
    pnlIslemAdlari->setFixedWidth(230);
    // Hidden at first and still without names: barIslemAdlariClick fills it each time it is
    // opened.
    pnlIslemAdlari->hide();

    auto *sag = new QVBoxLayout;
    sag->setSpacing(4);
    sag->addWidget(grCariBakiye, 1);
    sag->addWidget(grGenelTop);
    auto *orta = new QHBoxLayout;
    orta->setSpacing(4);
    orta->addWidget(pnlIslemAdlari);
    orta->addLayout(sag, 1);
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 4);
    lay->setSpacing(2);
    lay->addWidget(UstKomut);
    lay->addLayout(orta, 1);

    popupGrid = liste::yeniMenu(this, "popupGrid");
    // The context menu holds the same QAction objects as the toolbar, so a handler, text or
    // disabled state set on one counts in both.
    popupGrid->addAction(barYenile);
    popupGrid->addAction(barYazdir);
    popupGrid->addAction(barExcel);
    popupGrid->addAction(barKapat);
    liste::baglamMenusu(grCariBakiye, popupGrid);

    // ---- commands
    connect(barIslemAdlari, &QAction::triggered, this, &TfrmCariBakiyeList::barIslemAdlariClick);
    liste::listeKomutlariniBagla(this);
    connect(barEkstreAc, &QAction::triggered, this, &TfrmCariBakiyeList::barEkstreAcClick);
    connect(barMuhUcreti, &QAction::triggered, this, &TfrmCariBakiyeList::barMuhUcretiClick);
    connect(btnListele, &QPushButton::clicked, this, &TfrmCariBakiyeList::listele);
    connect(grCariBakiye, &Grid::rowDoubleClicked, this, [this](int) { barEkstreAcClick(); });
    // The ID is asked for through the lambda, not passed as a value, so it can be read from the
    // row focused when a command runs.
    cariIslemleriBagla(this, [this] { return cariId(); });

    // A typed date counts once the field is left, a date picked from the
    // calendar at once; the window's own settings do not count.
    onDateChosen(txtBaslamaTarihi, this, [this] {
        if (!m_sessiz)
            baslamaDegisti();
    });
    onDateChosen(txtBitisTarihi, this, [this] {
        if (!m_sessiz)
            bitisDegisti();
    });
    // itemChanged is raised for changes made by the program too, not just for the user's ticks.
    // Without the guard, filling the list would run the balance query again and again.
    connect(lstIslemAdlari, &QListWidget::itemChanged, this, [this] {
        if (!m_sessiz)
            listele();
    });

    // ---- keys
    m_keys = new FunctionKeys(this);
    // The states are handed to each key as well, because a key can be pressed without the menu
    // ever having been opened.
    auto tus = [this](QKeyCombination k, QAction *a) { liste::tus(m_keys, k, a, [this] { cariIslemDurumlari(); }); };
    tus(Qt::Key_F5, barYenile);
    tus(Qt::Key_F3, barKayitBul);
    tus(Qt::Key_F11, barEkstreAc);
    tus(Qt::Key_F8, barYazdir);
    tus(Qt::CTRL | Qt::Key_E, barExcel);
    tus(Qt::CTRL | Qt::Key_B, barBorcDekont);
    tus(Qt::CTRL | Qt::Key_A, barAlacakDekont);
    tus(Qt::CTRL | Qt::Key_T, barTahsilat);
    tus(Qt::CTRL | Qt::Key_O, barOdeme);
    tus(Qt::CTRL | Qt::Key_I, barGidenHavale);
    liste::escTusu(m_keys, grCariBakiye, this);

    // The fee command is shown to administrators only, in line with the bulk debt form, which
    // fills in the clients' fees for them alone.
    barMuhUcreti->setVisible(yoneticiMi());
    cariIslemDurumlari();
    liste::cerceveKur(this, grCariBakiye, ayarDosyasi(), [this] { barYenileClick(); },
                      {grGenelTop}, {QStringLiteral("QryCariBakiye"), QStringLiteral("QryCariGenelTop")});
}

TfrmCariBakiyeList::~TfrmCariBakiyeList() = default;

QString TfrmCariBakiyeList::ayarDosyasi() { return GridAyarYolu + QStringLiteral("CariBakiyeListe.ini"); }

// Returns 0 when no row is focused, so callers have to treat 0 as "no client".
qint64 TfrmCariBakiyeList::cariId() const
{
    const int r = grCariBakiye->currentRow();
    return r < 0 ? 0 : grCariBakiye->value(r, QStringLiteral("ID")).toLongLong();
}

// Names come in the order of the list, which also decides the number each one gets as a parameter
// in listele.
QStringList TfrmCariBakiyeList::seciliAdlar() const
{
    QStringList l;
    for (int i = 0; i < lstIslemAdlari->count(); ++i)
        if (lstIslemAdlari->item(i)->checkState() == Qt::Checked)
            l << lstIslemAdlari->item(i)->text();
    return l;
}

void TfrmCariBakiyeList::barYenileClick()
{
    // Done before the focused row is read, so the row number belongs to the full list and the
    // search at the end is not hindered by a filter.
    grCariBakiye->clearFilterAndSort();
    // the focused client in the focused currency, where it is still listed
    const int r = grCariBakiye->currentRow();
    const QVariant id = r < 0 ? QVariant() : grCariBakiye->value(r, QStringLiteral("ID"));
    const QString doviz = r < 0 ? QString() : grCariBakiye->value(r, QStringLiteral("DOVIZ")).toString();
    TfrmDmDac *dm = TfrmDmDac::create();
    try {
        // the statement the window chose last, whatever it is
        for (DataQuery *q : {&dm->QryCariBakiye, &dm->QryCariGenelTop}) {
            // An open query is read again with its statement and bindings as they are; a closed
            // one is opened with whatever it holds. Both share one try block, so if the list fails
            // the totals are not attempted.
            if (q->isOpen())
                q->refresh();
            else
                q->open();
        }
    } catch (const fb::Error &e) {
        msg::error(okunamadi(e), kBaslik, this);
    }
    if (id.isValid())
        for (int i = 0; i < grCariBakiye->rowCount(); ++i)
            if (grCariBakiye->value(i, QStringLiteral("ID")) == id
                && grCariBakiye->value(i, QStringLiteral("DOVIZ")).toString() == doviz) {
                // ID and currency must both match, as a client can have a row in each currency. If
                // client 12 is listed in TL and USD and the USD row had the focus, the focus
                // returns to that row and not to the TL one. If the row is no longer listed, the
                // focus stays where the refresh left it.
                grCariBakiye->setCurrentRow(i);
                break;
            }
}

// The one place where the main grid gets a new statement. Because the query is shared and keeps
// what it is given, barYenileClick later repeats exactly this statement with these values.
void TfrmCariBakiyeList::ac(const QString &sql, const QVariantMap &params)
{
    DataQuery &q = TfrmDmDac::create()->QryCariBakiye;
    q.setSql(sql);
    // Values bound for the former statement are dropped first; it may have had date and name
    // parameters that the new one lacks.
    q.clearBindings();
    for (auto it = params.begin(); it != params.end(); ++it)
        q.bind(it.key(), it.value());
    try {
        q.open();
    } catch (const fb::Error &e) {
        msg::error(okunamadi(e), kBaslik, this);
    }
}

void TfrmCariBakiyeList::listele()
{
    const QDate bas = txtBaslamaTarihi->value(), bit = txtBitisTarihi->value();
    // Remembered before the query runs, so even after a failed read leaving the same date
    // unchanged does not start another attempt. The refresh command does that.
    m_bas = bas;
    m_bit = bit;
    SorguSecimi s;
    s.dosyaNoSirasi = true;
    QVariantMap params;
    // Both dates are needed. If either is empty, the ticked names are left out as well, and the
    // list is the plain one in file number order.
    if (bas.isValid() && bit.isValid()) {
        // each name a parameter of its own
        const QStringList adlar = seciliAdlar();
        s.tarihAraligi = true;
        s.islemAdiSayisi = int(adlar.size());
        params.insert(QStringLiteral("Tarih1"), bas);
        params.insert(QStringLiteral("Tarih2"), bit);
        // The numbering starts at 0 and has to agree with the count given in islemAdiSayisi. With
        // two names ticked the count is 2 and the parameters are IA0 and IA1, next to Tarih1 and
        // Tarih2.
        for (int i = 0; i < adlar.size(); ++i)
            params.insert(QStringLiteral("IA%1").arg(i), adlar[i]);
    }
    ac(dmSorguSql(QStringLiteral("QryCariBakiye"), s), params);
}

void TfrmCariBakiyeList::tarihleriKoy(const QDate &bas, const QDate &bit)
{
    // A counter and not a flag, so a quiet stretch inside another one does not end the outer one
    // early. Without it, each setValue could start a listing of its own, the first with only one
    // of the two dates changed.
    ++m_sessiz;
    txtBaslamaTarihi->setValue(bas);
    txtBitisTarihi->setValue(bit);
    --m_sessiz;
}

void TfrmCariBakiyeList::baslamaDegisti()
{
    // A start of 10 April sets the end to 30 April, replacing any end date chosen before. A
    // cleared start leaves the end date as it is, and listele then lists without a range.
    const QDate bas = txtBaslamaTarihi->value();
    if (bas == m_bas)
        return;
    // a start date brings the end of its month with it
    tarihleriKoy(bas, bas.isValid() ? liste::ayinSonGunu(bas) : txtBitisTarihi->value());
    listele();
}

void TfrmCariBakiyeList::bitisDegisti()
{
    // The end date moves nothing else, so a period longer than a month is set by choosing the
    // start first and the end after it.
    if (txtBitisTarihi->value() != m_bit)
        listele();
}

void TfrmCariBakiyeList::adlariDoldur()
{
    DataQuery &q = TfrmDmDac::create()->QryIslemAdiLook;
    try {
        // The names are read once and the open query is used again afterwards, so reopening the
        // panel does not fetch them anew.
        if (!q.isOpen())
            q.open();
    } catch (const fb::Error &e) {
        msg::error(QStringLiteral("İşlem adları okunamadı.\n") + e.message(), kBaslik, this);
    }
    ++m_sessiz;
    // Rebuilding the list drops all ticks, so each opening of the panel begins with no name
    // chosen.
    lstIslemAdlari->clear();
    for (int i = 0; i < q.count(); ++i) {
        const QString ad = q.value(i, QStringLiteral("ISLEMADI")).toString().trimmed();
        if (ad.isEmpty())
            continue;
        // Given the list as its parent, the item is added at once and belongs to the list, whose
        // clear() deletes it. Its later changes therefore raise itemChanged, which m_sessiz holds
        // back here.
        auto *item = new QListWidgetItem(ad, lstIslemAdlari);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        // Needed as well as the checkable flag: an item that was never given a check state shows
        // no box.
        item->setCheckState(Qt::Unchecked);
    }
    --m_sessiz;
}

void TfrmCariBakiyeList::barIslemAdlariClick()
{
    // The command is a toggle, and the panel's visibility is its only state. Closing keeps the
    // dates and ticks in the hidden fields but no longer uses them; the next opening sets them
    // afresh.
    if (pnlIslemAdlari->isVisible()) {
        // every client again, by file number
        SorguSecimi s;
        s.dosyaNoSirasi = true;
        ac(dmSorguSql(QStringLiteral("QryCariBakiye"), s), {});
        pnlIslemAdlari->hide();
        return;
    }
    pnlIslemAdlari->show();
    adlariDoldur();
    const QDate bugun = QDate::currentDate();
    // The range starts as the whole current month, first to last day. The dates are set quietly
    // and listele is called once after them, so opening the panel costs one balance query.
    tarihleriKoy(QDate(bugun.year(), bugun.month(), 1), liste::ayinSonGunu(bugun));
    listele();
}

// Also reached by F11 and by a double click on a row. With no focused row it passes 0.
void TfrmCariBakiyeList::barEkstreAcClick() { cariEkstresiniAc(cariId()); }

// Printing sets its own statement on the shared query, so the main grid shows the printed list
// afterwards, without the panel's dates and names, until another choice is made there. The result
// is false if the totals cannot be opened, otherwise whatever the preview returns.
bool TfrmCariBakiyeList::barYazdirClick()
{
    TfrmDmDac *dm = TfrmDmDac::create();
    // every active client by title, whatever the panel chose
    ac(dmSorguSql(QStringLiteral("QryCariBakiye")), {});
    try {
        // Totals that are already open are used as they stand and not read again for the report.
        if (!dm->QryCariGenelTop.isOpen())
            dm->QryCariGenelTop.open();
    } catch (const fb::Error &e) {
        msg::error(okunamadi(e), kBaslik, this);
        return false;
    }
    RaporIstegi istek;
    // The report gets pointers to the live queries under these names, not copies of their rows, so
    // the list has to be opened before this point.
    istek.veriler.insert(QStringLiteral("dbCariBakiyeList"), &dm->QryCariBakiye);
    istek.veriler.insert(QStringLiteral("dbCariGenelTop"), &dm->QryCariGenelTop);
    return raporOnizle(QStringLiteral("rpCariBakiyeList"), istek, this);
}

bool TfrmCariBakiyeList::barExcelClick() { return grCariBakiye->exportWithDialog(this); }

void TfrmCariBakiyeList::barMuhUcretiClick() { muhasebeUcretiniAc(this); }

void TfrmCariBakiyeList::barKayitBulClick() { grCariBakiye->toggleFindPanel(); }

} // namespace kv
