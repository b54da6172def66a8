/*
 * Runs the window in which a user opens a company database, browses clients and their tax items,
 * edits, deletes and batch-adds items, and prints them. Choosing a database only enables
 * btnBaglan; connecting resets the batch and shows the work area. From then on a change of client
 * or period ends in btnHrktGosterClick, which loads the items through the data module and copies
 * them into vtDelmira for the grid. The reports borrow the same two queries, so m_raporda holds
 * back item loading until carileriGeriYukle has restored the client list.
 */
#include "taxtracker/uMain.h"

#include "platform/Edits.h"
#include "platform/FormKit.h"
#include "platform/grid/Grid.h"
#include "platform/LookupCombo.h"
#include "platform/Messages.h"
#include "platform/RowModel.h"
#include "platform/WindowRegistry.h"
#include "platform/report/PreviewWindow.h"
#include "taxtracker/uDM.h"
#include "taxtracker/uIslemAdlari.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace kv::delmira {

TfrmMain *frmMain = nullptr;

// These texts fill the combo and are also what btnSilClick compares, so both must use the
// constants.
const QString SilmeYok = QStringLiteral("Yok");
const QString SilmeSeciliCari = QStringLiteral("Seçili Carinin Seçili Dönemini Sil");
const QString SilmeTumCariler = QStringLiteral("Tüm Carilerin Seçili Dönemini Sil");

namespace {

const QString kTutarBicimi = QStringLiteral(",0.00 ₺;-,0.00 ₺");
const QString kUyari = QStringLiteral("Uyarı");
const QString kBilgi = QStringLiteral("Bilgi");
const QString kHata = QStringLiteral("Hata");
const QString kOnay = QStringLiteral("Onay");
// The caption of the messages the program's own error handler shows.
const QString kProgram = QStringLiteral("Delmira");

// The fields of vtDelmira. btnHrktGosterClick reads each by name from QryDelmira, so a name added
// here must also be a column of the select in kalemleriAc.
const QStringList kKalemAlanlari = {QStringLiteral("ID"),         QStringLiteral("CARIID"),
                                    QStringLiteral("ISLEMTARIHI"), QStringLiteral("VERGIDONEM"),
                                    QStringLiteral("ISLEMADIID"),  QStringLiteral("ISLEMADI"),
                                    QStringLiteral("TUTAR"),       QStringLiteral("VADE")};

QString hataMetni(const std::exception &e)
{
    // A database error carries its own message; the what() text of other exceptions is decoded in
    // the system's 8-bit encoding.
    if (auto *f = dynamic_cast<const fb::Error *>(&e))
        return f->message();
    return QString::fromLocal8Bit(e.what());
}

bool ask(const QString &text)
{
    return msg::ask(text, kOnay, msg::Answer::Yes, msg::Icon::Question, mainWindow());
}

// Makes Enter press the focused button. In a window that is not a dialog, a QPushButton reacts to
// the space bar but not to Enter.
class EnterTiklar : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        const int k = static_cast<QKeyEvent *>(e)->key();
        auto *b = qobject_cast<QPushButton *>(o);
        // On a disabled button, or for another key, the event goes on as usual.
        if (!b || (k != Qt::Key_Return && k != Qt::Key_Enter) || !b->isEnabled())
            return false;
        b->click();
        // Swallowing the key keeps a dialog from also pressing its default button.
        return true;
    }
};

} // namespace

// Covers only the buttons that exist at the call, so it belongs after the window has been built.
// The filter is a child of the window and is deleted with it.
void enterIleTiklat(QWidget *pencere)
{
    auto *f = new EnterTiklar(pencere);
    for (QPushButton *b : pencere->findChildren<QPushButton *>())
        b->installEventFilter(f);
}

TfrmMain::TfrmMain(const QString &programYolu, QWidget *parent) : QWidget(parent)
{
    frmMain = this;
    ProgramYolu = programYolu;
    // Paths are formed by plain joining, as in ProgramYolu + "DATALAR/", so the separator must be
    // there exactly once.
    if (!ProgramYolu.endsWith(QLatin1Char('/')))
        ProgramYolu += QLatin1Char('/');
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Delmira"));
    // Must come before kur, which connects the client grid to the module's QryCariler.
    m_dm = new TDM(this);
    kur();
    enterIleTiklat(this);
}

TfrmMain::~TfrmMain()
{
    // Set first, so that a focus change signalled while the grids are torn down loads nothing.
    m_kapaniyor = true;
    // The grids go before the data module whose queries they show.
    delete pcIslemler;
    // Both objects are children of the window; deleting them by hand fixes the order, which must
    // not be left to the clean-up of children.
    delete m_dm;
    if (frmMain == this)
        frmMain = nullptr;
}

// Builds the top bar, then the client side and the item and batch side, then the starting state
// and the tab order. The signals are connected last, so filling the combos on the way triggers no
// handler.
void TfrmMain::kur()
{
    auto *kok = new QVBoxLayout(this);
    kok->setContentsMargins(6, 6, 6, 6);

    // ---- top bar
    auto *ust = new QHBoxLayout;
    auto *lblDb = new QLabel(QStringLiteral("Database Seçimi"), this);
    txtDatabaseList = new FixedListCombo(this);
    txtDatabaseList->setObjectName(QStringLiteral("txtDatabaseList"));
    txtDatabaseList->setMinimumWidth(260);
    lblDb->setBuddy(txtDatabaseList);
    btnBaglan = formButton(QStringLiteral("Bağlan"), QStringLiteral("btnBaglan"), this);
    // Stays off until a database name is chosen; txtDatabaseListPropertiesEditValueChanged turns
    // it on.
    btnBaglan->setEnabled(false);
    btnProgramiKapat = formButton(QStringLiteral("Kapat"), QStringLiteral("btnProgramiKapat"), this);
    ust->addWidget(lblDb);
    ust->addWidget(txtDatabaseList);
    ust->addWidget(btnBaglan);
    ust->addStretch(1);
    ust->addWidget(btnProgramiKapat);
    kok->addLayout(ust);

    // ---- work area
    pcIslemler = new QStackedWidget(this);
    pcIslemler->setObjectName(QStringLiteral("pcIslemler"));
    auto *tsIslemler = new QWidget(pcIslemler);
    tsIslemler->setObjectName(QStringLiteral("tsIslemler")); // "İşlemler"
    auto *tsDigerIslemler = new QWidget(pcIslemler);
    tsDigerIslemler->setObjectName(QStringLiteral("tsDigerIslemler")); // "Diğer İşlemler"
    pcIslemler->addWidget(tsIslemler);
    pcIslemler->addWidget(tsDigerIslemler);
    pcIslemler->setVisible(false);
    kok->addWidget(pcIslemler, 1);
    kok->addStretch(0); // keeps the top bar at the top while the work area is hidden

    auto *bol = new QSplitter(Qt::Horizontal, tsIslemler);
    auto *tsKok = new QHBoxLayout(tsIslemler);
    tsKok->setContentsMargins(0, 0, 0, 0);
    tsKok->addWidget(bol);

    // clients
    grpCariler = new QGroupBox(QStringLiteral("Cariler (Mükellef Kayıtları)"), bol);
    auto *cl = new QVBoxLayout(grpCariler);
    txtKayitBul = new QLineEdit(grpCariler);
    txtKayitBul->setObjectName(QStringLiteral("txtKayitBul"));
    txtKayitBul->setPlaceholderText(QStringLiteral("Kayıt Bul..."));
    txtKayitBul->setClearButtonEnabled(true);
    grCariler = new Grid(grpCariler);
    grCariler->setObjectName(QStringLiteral("grCariler"));
    grCariler->setColumns({
        GridColumn::text(QStringLiteral("UNVANSIRKET"), QStringLiteral("Ünvan / Şirket"), 300),
        GridColumn::number(QStringLiteral("AYLIKMUHUCRET"), QStringLiteral("Aylık Ücreti"), kTutarBicimi, 100)
            .withSum(kTutarBicimi)
            .hide(),
        GridColumn::number(QStringLiteral("ID"), QStringLiteral("ID"), QString(), 60).hide(),
    });
    // The grid shows the query itself, so every new read of QryCariler, including the narrowed one
    // for reports, changes this list.
    grCariler->setModel(&m_dm->QryCariler);
    grCariler->setRowMarking(true);
    grCariler->setNavigatorVisible(true);
    grCariler->setFindPanelVisible(false);
    grCariler->setFindDelay(0);
    grCariler->setFooterVisible(true);
    btnSec = formButton(QStringLiteral("Seç"), QStringLiteral("btnSec"), grpCariler);
    btnTemizle = formButton(QStringLiteral("Temizle"), QStringLiteral("btnTemizle"), grpCariler);
    cl->addWidget(txtKayitBul);
    cl->addWidget(grCariler, 1);
    cl->addLayout(buttonRow({btnSec, btnTemizle, nullptr}));

    // items and batch
    auto *sag = new QWidget(bol);
    auto *sl = new QVBoxLayout(sag);
    sl->setContentsMargins(0, 0, 0, 0);
    grpHareketler = new QGroupBox(sag);
    grpHareketler->setObjectName(QStringLiteral("grpHareketler"));
    auto *hl = new QVBoxLayout(grpHareketler);
    auto *hUst = new QHBoxLayout;
    auto *lblDonem = new QLabel(QStringLiteral("Dönem"), grpHareketler);
    txtDonemi = new FixedListCombo({Tumu}, grpHareketler);
    txtDonemi->setObjectName(QStringLiteral("txtDonemi"));
    txtDonemi->setCurrentIndex(0);
    txtDonemi->setMinimumWidth(140);
    lblDonem->setBuddy(txtDonemi);
    auto *lblSil = new QLabel(QStringLiteral("Seç"), grpHareketler);
    txtSilmeSecenegi = new FixedListCombo({SilmeYok, SilmeSeciliCari, SilmeTumCariler}, grpHareketler);
    txtSilmeSecenegi->setObjectName(QStringLiteral("txtSilmeSecenegi"));
    txtSilmeSecenegi->setCurrentIndex(0);
    lblSil->setBuddy(txtSilmeSecenegi);
    btnSil = formButton(QStringLiteral("Sil"), QStringLiteral("btnSil"), grpHareketler);
    cxButton1 = formButton(QStringLiteral("Yazdır"), QStringLiteral("cxButton1"), grpHareketler);
    cxButton2 = formButton(QStringLiteral("Tüm Carileri Yazdır"), QStringLiteral("cxButton2"), grpHareketler);
    cxButton3 = formButton(QStringLiteral("Tüm Carileri Yazdır 2"), QStringLiteral("cxButton3"), grpHareketler);
    hUst->addWidget(lblDonem);
    hUst->addWidget(txtDonemi);
    hUst->addSpacing(12);
    hUst->addWidget(lblSil);
    hUst->addWidget(txtSilmeSecenegi);
    hUst->addWidget(btnSil);
    hUst->addStretch(1);
    hUst->addWidget(cxButton1);
    hUst->addWidget(cxButton2);
    hUst->addWidget(cxButton3);
    hl->addLayout(hUst);

    // The item grid works on this copy of the rows. Edits land here first and reach the database
    // through kalemGuncelle, while QryDelmira can be read again for a report without disturbing
    // the grid.
    vtDelmira = new RowModel(kKalemAlanlari, this);
    grCariHrkt = new Grid(grpHareketler);
    grCariHrkt->setObjectName(QStringLiteral("grCariHrkt"));
    grCariHrkt->setColumns({
        GridColumn::date(QStringLiteral("ISLEMTARIHI"), QStringLiteral("İşlem Tarihi"), 90).centred().noFocus(),
        GridColumn::text(QStringLiteral("VERGIDONEM"), QStringLiteral("Vergi Dönemi"), 110).centred().noFocus(),
        GridColumn::text(QStringLiteral("ISLEMADI"), QStringLiteral("İşlem Adı"), 260).noFocus(),
        GridColumn::number(QStringLiteral("TUTAR"), QStringLiteral("Tutar"), kTutarBicimi, 110)
            .withBlankZero()
            .withSum(kTutarBicimi)
            .allowEdit(),
        GridColumn::date(QStringLiteral("VADE"), QStringLiteral("Son Ödeme"), 100).centred().allowEdit(),
        GridColumn::filler(),
        GridColumn::button(QStringLiteral("SIL"), QStringLiteral("Sil"), QStringLiteral("Sil"), 50).hide(),
    });
    grCariHrkt->setModel(vtDelmira);
    // Without sorting the rows keep the order of kalemleriAc: operation name, date, ID.
    grCariHrkt->setSortingEnabled(false);
    grCariHrkt->setColumnMoving(false);
    grCariHrkt->view()->horizontalHeader()->setSectionsMovable(false);
    grCariHrkt->setNavigatorVisible(true);
    grCariHrkt->setFooterVisible(true);
    grCariHrkt->setFindPanelVisible(false);
    grCariHrkt->setEnterMovesToNextCell(true, false);
    hl->addWidget(grCariHrkt, 1);
    sl->addWidget(grpHareketler, 1);

    auto *topluSatir = new QHBoxLayout;
    btnIslemListAc = formButton(QStringLiteral("Toplu İşlem Aç"), QStringLiteral("btnIslemListAc"), sag);
    btnIslemListAc->setToolTip(QStringLiteral("Tüm Cariler İçin Toplu İşlem"));
    lblIslemTarihi = new QLabel(QStringLiteral("İşlem Tarihi"), sag);
    txtIslemTarihi = new DateEdit(sag);
    txtIslemTarihi->setObjectName(QStringLiteral("txtIslemTarihi"));
    // An empty date is allowed in the field, so the batch commands ask islemTarihi(), which
    // reports a missing one.
    txtIslemTarihi->setAllowEmpty(true);
    txtIslemTarihi->setValue(QDate());
    lblIslemTarihi->setBuddy(txtIslemTarihi);
    btnIslemAdiSec = formButton(QStringLiteral("İşlem Seç"), QStringLiteral("btnIslemAdiSec"), sag);
    btnIslemTemizle = formButton(QStringLiteral("İşlem Temizle"), QStringLiteral("btnIslemTemizle"), sag);
    btnCariyeEkle = formButton(QStringLiteral("Seçili Carilere Ekle"), QStringLiteral("btnCariyeEkle"), sag);
    btnTumCarilereEkle = formButton(QStringLiteral("Tüm Carilere Ekle"), QStringLiteral("btnTumCarilereEkle"), sag);
    for (QWidget *w : std::initializer_list<QWidget *>{btnIslemListAc, lblIslemTarihi, txtIslemTarihi, btnIslemAdiSec,
                                                       btnIslemTemizle, btnCariyeEkle, btnTumCarilereEkle})
        topluSatir->addWidget(w);
    topluSatir->addStretch(1);
    sl->addLayout(topluSatir);

    pnlTopluIslem = new QGroupBox(QStringLiteral("Toplu İşlem"), sag);
    pnlTopluIslem->setObjectName(QStringLiteral("pnlTopluIslem"));
    auto *pl = new QVBoxLayout(pnlTopluIslem);
    // The picker appends its values in exactly this order. TARIH is the due date the new items
    // get, not their transaction date, which comes from txtIslemTarihi.
    vtIslemAdlari = new RowModel({QStringLiteral("ID"), QStringLiteral("ISLEMADI"), QStringLiteral("TARIH")}, this);
    grIslemAdlari = new Grid(pnlTopluIslem);
    grIslemAdlari->setObjectName(QStringLiteral("grIslemAdlari"));
    grIslemAdlari->setColumns({
        GridColumn::text(QStringLiteral("ISLEMADI"), QStringLiteral("İşlem Adı"), 260),
        GridColumn::date(QStringLiteral("TARIH"), QStringLiteral("Tarih"), 100).centred().allowEdit(),
    });
    grIslemAdlari->setModel(vtIslemAdlari);
    grIslemAdlari->setSortingEnabled(false);
    grIslemAdlari->setFindPanelVisible(false);
    grIslemAdlari->setEnterMovesToNextCell(true, true);
    pl->addWidget(grIslemAdlari);
    pnlTopluIslem->setMinimumHeight(160);
    sl->addWidget(pnlTopluIslem);

    bol->addWidget(grpCariler);
    bol->addWidget(sag);
    bol->setStretchFactor(0, 2);
    bol->setStretchFactor(1, 3);

    topluKomutlar(false);
    btnIslemListAc->setEnabled(false);
    pnlTopluIslem->setVisible(false);

    // Each widget is chained to the one before it, hence the start at 1; a new control has to be
    // entered at its place in this list.
    QWidget *sira[] = {txtDatabaseList, btnBaglan,      btnProgramiKapat, txtKayitBul,   grCariler,
                       btnSec,          btnTemizle,     txtDonemi,        txtSilmeSecenegi, btnSil,
                       cxButton1,       cxButton2,      cxButton3,        grCariHrkt,    btnIslemListAc,
                       txtIslemTarihi,  btnIslemAdiSec, btnIslemTemizle,  btnCariyeEkle, btnTumCarilereEkle,
                       grIslemAdlari};
    for (size_t i = 1; i < std::size(sira); ++i)
        setTabOrder(sira[i - 1], sira[i]);

    // ---- events
    txtDatabaseList->installEventFilter(this);
    grCariHrkt->view()->installEventFilter(this);
    grCariHrkt->view()->viewport()->installEventFilter(this);
    connect(txtDatabaseList, &QComboBox::currentIndexChanged, this,
            [this] { txtDatabaseListPropertiesEditValueChanged(); });
    connect(btnBaglan, &QPushButton::clicked, this, [this] { btnBaglanClick(); });
    connect(btnProgramiKapat, &QPushButton::clicked, this, [] { QApplication::quit(); });
    connect(txtKayitBul, &QLineEdit::textChanged, this, [this](const QString &t) { grCariler->setFindText(t); });
    connect(btnSec, &QPushButton::clicked, this, [this] { btnSecClick(); });
    connect(btnTemizle, &QPushButton::clicked, this, [this] { btnTemizleClick(); });
    connect(grCariler, &Grid::currentRowChanged, this, [this](int row) { cariOdakDegisti(row); });
    connect(txtDonemi, &QComboBox::currentIndexChanged, this, [this] { btnHrktGosterClick(); });
    connect(grCariHrkt, &Grid::cellEdited, this,
            [this](int row, const QString &field, const QVariant &) { grCariHrktDBTableView1EditValueChanged(row, field); });
    // The handler is tied to the column named SIL, so another button column would need its own
    // branch here.
    connect(grCariHrkt, &Grid::buttonClicked, this, [this](int row, const QString &column) {
        if (column == QLatin1String("SIL"))
            grCariHrktDBTableView1SilPropertiesButtonClick(row);
    });
    connect(btnSil, &QPushButton::clicked, this, [this] { btnSilClick(); });
    connect(btnIslemListAc, &QPushButton::clicked, this, [this] { btnIslemListAcClick(); });
    connect(btnIslemAdiSec, &QPushButton::clicked, this, [this] { btnIslemAdiSecClick(); });
    connect(btnIslemTemizle, &QPushButton::clicked, this, [this] { btnIslemTemizleClick(); });
    connect(btnCariyeEkle, &QPushButton::clicked, this, [this] { btnCariyeEkleClick(); });
    connect(btnTumCarilereEkle, &QPushButton::clicked, this, [this] { btnTumCarilereEkleClick(); });
    connect(cxButton1, &QPushButton::clicked, this, [this] { cxButton1Click(); });
    connect(cxButton2, &QPushButton::clicked, this, [this] { cxButton2Click(); });
    connect(cxButton3, &QPushButton::clicked, this, [this] { cxButton3Click(); });
}

// ---- database and connection ----------------------------------------------------

void TfrmMain::txtDatabaseListEnter()
{
    const QString secili = txtDatabaseList->currentText();
    // Refilling the list would otherwise signal a changed selection and hide the work area, though
    // the user only moved into the field.
    const QSignalBlocker b(txtDatabaseList);
    txtDatabaseList->setItems(veriTabanlari(ProgramYolu));
    // A file that has vanished is not found, and index -1 leaves the combo without a selection.
    txtDatabaseList->setCurrentIndex(txtDatabaseList->findText(secili));
}

void TfrmMain::txtDatabaseListPropertiesEditValueChanged()
{
    const QString ad = txtDatabaseList->currentText();
    // Choosing the current name again changes nothing, so an open work area stays as it is.
    if (ad == m_secilenVeriTabani)
        return;
    m_secilenVeriTabani = ad;
    btnBaglan->setEnabled(!ad.isEmpty());
    btnIslemListAc->setEnabled(false);
    // The work area is hidden because it still shows the previous database, whose connection stays
    // open until baglan closes it.
    calismaAlaniniGoster(false);
}

bool TfrmMain::btnBaglanClick()
{
    const QString ad = txtDatabaseList->currentText().trimmed();
    if (ad.isEmpty())
        return false;
    try {
        m_dm->baglan(ad);
    } catch (const std::exception &e) {
        msg::warning(QStringLiteral("Bağlantı Hatası !!!\n") + hataMetni(e), QStringLiteral("Uyarı Mesajı"), this);
        // The work area stays hidden and btnBaglan stays enabled, so the user can try again.
        return false;
    }
    // The chosen names are IDs of the previous database's operation names:
    // the batch starts afresh on the new one.
    islemAdlariniBosalt();
    pnlTopluIslem->setVisible(false);
    topluKomutlar(false);
    btnIslemListAc->setEnabled(true);
    calismaAlaniniGoster(true);
    // Enabled again once another name is chosen.
    btnBaglan->setEnabled(false);
    txtIslemTarihi->setValue(QDate::currentDate());
    // The periods come before the items, because loading items filters by the text selected in
    // txtDonemi.
    donemleriYenile();
    // If row 0 is current already, there is no row change to rely on, so the load is called
    // directly; with no clients the negative row makes it return early.
    if (grCariler->rowCount() > 0 && grCariler->currentRow() != 0)
        grCariler->setCurrentRow(0); // loads its items
    else
        cariOdakDegisti(grCariler->currentRow());
    grCariler->setFocus(Qt::OtherFocusReason);
    return true;
}

void TfrmMain::calismaAlaniniGoster(bool on) { pcIslemler->setVisible(on); }

void TfrmMain::donemleriYenile()
{
    // Prepared before the read, so that a failure still leaves a usable entry in the combo.
    QStringList liste{Tumu};
    try {
        liste = m_dm->donemListesi(QDate::currentDate().year());
    } catch (const std::exception &) {
        // the list keeps "Tümü": every period
    }
    const QString secili = txtDonemi->currentText();
    // Changing the list must not load items by itself: the callers, btnBaglanClick and eklendi, do
    // that afterwards.
    const QSignalBlocker b(txtDonemi);
    txtDonemi->setItems(liste);
    // The selected period is kept if the new list has it. Otherwise indexOf gives -1, which qMax
    // turns into 0, the entry "Tümü".
    txtDonemi->setCurrentIndex(qMax(0, int(liste.indexOf(secili))));
}

// ---- clients ----------------------------------------------------------------------

void TfrmMain::btnSecClick()
{
    // The test passed in accepts every row it is offered.
    grCariler->checkShownRows([](int) { return true; });
}

void TfrmMain::btnTemizleClick() { grCariler->uncheckAll(); }

// An empty value turns into 0, which btnSilClick reads as no client selected.
qint64 TfrmMain::cariId() const { return grCariler->currentValue(QStringLiteral("ID")).toLongLong(); }

QVariantList TfrmMain::seciliCariler() const { return grCariler->checkedKeys(); }

void TfrmMain::cariOdakDegisti(int row)
{
    // Signals can arrive while the window is being destroyed or before any client list has been
    // opened.
    if (m_kapaniyor || !m_dm->QryCariler.isOpen())
        return;
    // Grid rows follow the filter and sorting, so the row is translated to the query's own
    // numbering. cxButton1Click takes the client to print from this position.
    m_dm->QryCariler.setCurrentRow(row < 0 ? -1 : grCariler->sourceRow(row));
    // During a report the query's position is still kept up to date; only the loading of items is
    // skipped.
    if (row < 0 || m_raporda)
        return;
    btnHrktGosterClick();
}

// ---- items ------------------------------------------------------------------------

bool TfrmMain::btnHrktGosterClick()
{
    // The shared reload for a new client, a new period, a batch and a failed change. Without a
    // connection there is nothing to read.
    if (!m_dm->bagli())
        return false;
    const qint64 id = cariId();
    try {
        m_dm->kalemleriAc({id}, txtDonemi->currentText());
    } catch (const std::exception &e) {
        msg::error(QStringLiteral("Hareketler yüklenirken hata oluştu: ") + hataMetni(e), kUyari, this);
        // The grid and its title keep their former content, since both are replaced only after a
        // successful read.
        return false;
    }
    const DataQuery &q = m_dm->QryDelmira;
    QVector<QVariantList> satirlar;
    satirlar.reserve(q.count());
    for (int r = 0; r < q.count(); ++r) {
        QVariantList s;
        for (const QString &f : kKalemAlanlari)
            s << q.value(r, f);
        satirlar << s;
    }
    // The rows are handed over in one call, each with its values in the order of kKalemAlanlari.
    vtDelmira->setRows(kKalemAlanlari, satirlar);
    // This title is also the client name in the delete questions, so it must change together with
    // the rows.
    grpHareketler->setTitle(grCariler->currentValue(QStringLiteral("UNVANSIRKET")).toString());
    return true;
}

void TfrmMain::grCariHrktDBTableView1EditValueChanged(int row, const QString &field)
{
    // The signal gives a row of the grid, while vtDelmira needs its own row number.
    const int r = grCariHrkt->sourceRow(row);
    if (r < 0)
        return;
    // The model already holds the new value, so both fields are read from it whichever one was
    // edited.
    const QVariant tutar = vtDelmira->value(r, QStringLiteral("TUTAR"));
    const QDate vade = vtDelmira->value(r, QStringLiteral("VADE")).toDate();
    const QDate islemTarihi = vtDelmira->value(r, QStringLiteral("ISLEMTARIHI")).toDate();
    // An empty amount passes this test and is stored as null; 0 is allowed too.
    if (field.compare(QLatin1String("TUTAR"), Qt::CaseInsensitive) == 0 && !tutar.isNull() && tutar.toDouble() < 0) {
        msg::warning(QStringLiteral("Tutar sıfırdan küçük olamaz!"), kUyari, this);
        vtDelmira->setValue(r, QStringLiteral("TUTAR"), 0.0);
        return;
    }
    // Compared only when both dates exist; a due date on the transaction date itself is accepted,
    // and clearing the due date is allowed.
    if (field.compare(QLatin1String("VADE"), Qt::CaseInsensitive) == 0 && vade.isValid() && islemTarihi.isValid()
        && vade < islemTarihi) {
        msg::warning(QStringLiteral("Vade tarihi işlem tarihinden küçük olamaz!"), kUyari, this);
        vtDelmira->setValue(r, QStringLiteral("VADE"), islemTarihi);
        return;
    }
    try {
        // One update writes both fields, so the one that was not edited must be passed with its
        // current value.
        m_dm->kalemGuncelle(vtDelmira->value(r, QStringLiteral("ID")).toInt(), tutar, vade);
    } catch (const std::exception &e) {
        msg::error(QStringLiteral("Kayıt güncelleme hatası: ") + hataMetni(e), kHata, this);
    }
}

void TfrmMain::grCariHrktDBTableView1SilPropertiesButtonClick(int row)
{
    const int r = grCariHrkt->sourceRow(row);
    if (r < 0)
        return;
    if (!ask(grpHareketler->title() + QStringLiteral(" -") + txtDonemi->currentText()
             + QStringLiteral("- 1 adet kayıt silinecektir. Emin misiniz?")))
        return;
    try {
        m_dm->kalemSil(vtDelmira->value(r, QStringLiteral("ID")).toInt());
        vtDelmira->clear();
    } catch (const std::exception &e) {
        msg::error(QStringLiteral("Hata: ") + hataMetni(e), kHata, this);
    }
    // Runs after a failure as well: if the item was already deleted elsewhere, the reload takes it
    // off the grid.
    btnHrktGosterClick();
}

// The chosen text decides between deleting the focused client's period and deleting a month for
// all clients. With "Yok" nothing is deleted, and the user is sent to the combo.
void TfrmMain::btnSilClick()
{
    const QString secenek = txtSilmeSecenegi->currentText();
    const QString donem = txtDonemi->currentText().trimmed();
    if (secenek == SilmeSeciliCari) {
        const qint64 id = cariId();
        if (id == 0) {
            msg::warning(QStringLiteral("Cari seçilmelidir!"), kUyari, this);
            return;
        }
        // "Tümü" passes this check and removes all items of the client; the question shows the
        // word in place of a period.
        if (donem.isEmpty()) {
            msg::warning(QStringLiteral("Vergi dönemi seçilmelidir!"), kUyari, this);
            return;
        }
        if (!ask(grpHareketler->title() + QStringLiteral(" -") + donem
                 + QStringLiteral("- kayıtlar silinecektir. Emin misiniz?")))
            return;
        try {
            m_dm->cariDonemSil(id, donem);
            // No reload is needed: the deleted items are those of the focused client and selected
            // period, which is what the grid was showing.
            vtDelmira->clear();
        } catch (const std::exception &e) {
            msg::error(QStringLiteral("Hata: ") + hataMetni(e), kHata, this);
        }
        return;
    }
    if (secenek == SilmeTumCariler) {
        if (donem.isEmpty()) {
            msg::info(QStringLiteral("Vergi dönemi seçilmelidir!"), kUyari, this);
            return;
        }
        bool sayi = false;
        // "2025 Haziran" splits into "2025" from the first four characters and "Haziran" from the
        // sixth on, giving 2025 and 6.
        int yil = donem.left(4).toInt(&sayi);
        if (!sayi)
            yil = 0;
        const int ay = AyNumarasi(donem.mid(5).trimmed());
        // "Tümü" ends here, because its first characters are no number. Clearing all clients is
        // therefore possible only one month at a time.
        if (yil == 0 || ay == 0) {
            msg::error(QStringLiteral("Dönem formatı hatalı. Örnek: \"2025 Haziran\""), kHata, this);
            return;
        }
        const QString ayAdi = AyAdlari().at(ay - 1);
        if (!ask(QStringLiteral("%1 %2 dönemine ait TÜM carilerin kayıtları silinecek. Emin misiniz?").arg(yil).arg(ayAdi)))
            return;
        try {
            const int n = m_dm->tumCarilerDonemSil(yil, ay);
            // The grid showed the focused client's part of the same month, which has been deleted
            // too.
            vtDelmira->clear();
            msg::info(QStringLiteral("%1 %2 dönemine ait toplam %3 kayıt silindi.").arg(yil).arg(ayAdi).arg(n), kBilgi,
                      this);
        } catch (const std::exception &e) {
            msg::error(QStringLiteral("Silme hatası: ") + hataMetni(e), kHata, this);
        }
        return;
    }
    msg::info(QStringLiteral("Silme işlemi için listeden kayıt seçiniz..."), kBilgi, this);
    txtSilmeSecenegi->setFocus(Qt::OtherFocusReason);
}

// ---- keyboard of the item grid ------------------------------------------------------

bool TfrmMain::eventFilter(QObject *o, QEvent *e)
{
    // The list of files is read again each time the combo gains focus; returning false lets the
    // combo handle the event as well.
    if (o == txtDatabaseList && e->type() == QEvent::FocusIn) {
        txtDatabaseListEnter();
        return false;
    }
    QTableView *v = grCariHrkt->view();
    if (o == v->viewport() && e->type() == QEvent::ChildAdded) {
        // A cell editor: its keys come here first.
        if (auto *w = qobject_cast<QWidget *>(static_cast<QChildEvent *>(e)->child()))
            w->installEventFilter(this);
        return false;
    }
    if (e->type() != QEvent::KeyPress)
        return false;
    auto *ke = static_cast<QKeyEvent *>(e);
    if (o == v) {
        const QWidget *f = QApplication::focusWidget();
        // While a cell editor has the focus, a key that also reaches the view is left alone,
        // because the editor's own branch below has already dealt with it.
        const bool duzenlemede = f && f->parentWidget() == v->viewport();
        return !duzenlemede && hrktTusu(ke, false);
    }
    // Only widgets placed directly in the viewport count as cell editors.
    if (auto *w = qobject_cast<QWidget *>(o); w && w->parentWidget() == v->viewport())
        return hrktTusu(ke, true);
    return false;
}

// Moves between the cells of the item grid with Enter and the arrow keys. True means the key is
// used up; false leaves it to the editor or to the grid.
bool TfrmMain::hrktTusu(QKeyEvent *e, bool duzenlemede)
{
    // Keys from the number pad carry the keypad modifier and must work like the others; with
    // Shift, Ctrl or Alt the key keeps its usual effect.
    if (e->modifiers() & ~Qt::KeypadModifier)
        return false;
    QTableView *v = grCariHrkt->view();
    const QModelIndex cur = v->currentIndex();
    if (!cur.isValid())
        return false;
    const auto &cols = grCariHrkt->columns();
    const QHeaderView *h = v->horizontalHeader();
    // Walks the columns as they appear on screen and returns the logical index of the next one
    // that can take the focus, or -1 at the edge. From TUTAR a step right gives VADE; from VADE
    // the next step passes the filler and the hidden SIL column and gives -1.
    auto komsuSutun = [&](int adim) {
        for (int vis = h->visualIndex(cur.column()) + adim; vis >= 0 && vis < cols.size(); vis += adim) {
            const int c = h->logicalIndex(vis);
            if (!v->isColumnHidden(c) && cols[c].focusable && cols[c].kind != GridColumn::Kind::Filler)
                return c;
        }
        return -1;
    };
    // Null outside editing and for an editor that is not a line edit; the cursor checks below then
    // do not apply and the arrows move at once.
    auto *editor = duzenlemede ? qobject_cast<QLineEdit *>(QApplication::focusWidget()) : nullptr;
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (duzenlemede)
            return false; // the grid posts the edit and moves on
        [[fallthrough]];
    case Qt::Key_Right: {
        // The right arrow leaves the cell only from the end of the text with nothing selected. In
        // "125" with the cursor after the 1 it just moves the cursor.
        if (editor && e->key() == Qt::Key_Right && (editor->cursorPosition() < editor->text().size() || editor->hasSelectedText()))
            return false;
        const int c = komsuSutun(1);
        if (c >= 0)
            hrktHucresineGit(cur.row(), c);
        // Used up even where there is no further column, so the grid does not move on to a cell
        // that komsuSutun left out.
        return true;
    }
    case Qt::Key_Left: {
        // The mirror of the right arrow: the cursor must be at the start with nothing selected.
        if (editor && (editor->cursorPosition() > 0 || editor->hasSelectedText()))
            return false;
        const int c = komsuSutun(-1);
        if (c >= 0)
            hrktHucresineGit(cur.row(), c);
        return true;
    }
    case Qt::Key_Up:
    case Qt::Key_Down: {
        // On the first or last row the target falls outside the range; the cell stays current and
        // the key is still used up.
        const int row = cur.row() + (e->key() == Qt::Key_Down ? 1 : -1);
        if (row >= 0 && row < grCariHrkt->rowCount())
            hrktHucresineGit(row, cur.column());
        return true;
    }
    default:
        return false;
    }
}

void TfrmMain::hrktHucresineGit(int row, int column)
{
    QTableView *v = grCariHrkt->view();
    const QModelIndex i = v->model()->index(row, column);
    // Leaving the cell posts a pending edit first.
    v->setCurrentIndex(i);
    v->scrollTo(i);
    // Cells that cannot be edited only become current; asking the view to edit them would fail.
    if (v->model()->flags(i) & Qt::ItemIsEditable)
        v->edit(i);
}

// ---- batch ---------------------------------------------------------------------------

void TfrmMain::topluKomutlar(bool on)
{
    // btnIslemListAc is not in this list, because it must stay usable while the batch commands are
    // off.
    for (QWidget *w : std::initializer_list<QWidget *>{lblIslemTarihi, txtIslemTarihi, btnIslemAdiSec, btnIslemTemizle,
                                                       btnCariyeEkle, btnTumCarilereEkle})
        w->setEnabled(on);
}

void TfrmMain::islemAdlariniBosalt() { vtIslemAdlari->clear(); }

void TfrmMain::btnIslemListAcClick()
{
    // isHidden asks about the panel's own state; isVisible would also depend on whether the
    // surrounding work area is shown.
    if (!pnlTopluIslem->isHidden()) {
        lblIslemTarihi->setEnabled(false);
        txtIslemTarihi->setEnabled(false);
        btnIslemAdiSec->setEnabled(false);
        btnCariyeEkle->setEnabled(false);
        btnTumCarilereEkle->setEnabled(false);
        pnlTopluIslem->setVisible(false);
    } else {
        // Opening enables only the date and the picker. The two add buttons wait for
        // islemAdlariAlindi, that is, until names have been taken over.
        lblIslemTarihi->setEnabled(true);
        txtIslemTarihi->setEnabled(true);
        btnIslemAdiSec->setEnabled(true);
        pnlTopluIslem->setVisible(true);
    }
    // Both opening and closing the panel start from an empty list.
    islemAdlariniBosalt();
}

void TfrmMain::btnIslemAdiSecClick()
{
    // The picker only appends, so the old choice is removed first; cancelling the picker leaves
    // the list empty.
    islemAdlariniBosalt();
    auto *secici = new TfrmIslemAdlari(this);
    // Must be set before the dialog runs, as "Kaydi Al" copies nothing without it.
    secici->VeriAlMainDelmira = this;
    // If the dialog has already been deleted when runModal returns, the pointer is null and the
    // delete below does nothing.
    QPointer<TfrmIslemAdlari> g(secici);
    Windows::runModal(secici);
    delete g.data();
}

void TfrmMain::islemAdlariAlindi()
{
    // Called by the picker after it has appended its rows; btnIslemTemizleClick turns the same
    // three buttons off again.
    btnCariyeEkle->setEnabled(true);
    btnTumCarilereEkle->setEnabled(true);
    btnIslemTemizle->setEnabled(true);
}

void TfrmMain::btnIslemTemizleClick()
{
    if (vtIslemAdlari->count() == 0)
        return;
    islemAdlariniBosalt();
    btnIslemTemizle->setEnabled(false);
    btnCariyeEkle->setEnabled(false);
    btnTumCarilereEkle->setEnabled(false);
}

namespace {

// Turns the rows of the batch list into the arguments of topluEkle. A row without a TARIH gives an
// invalid date, which is stored as a null due date.
QVector<SecilenIslem> secilenler(const RowModel &m)
{
    QVector<SecilenIslem> l;
    for (int r = 0; r < m.count(); ++r)
        l.append({m.value(r, QStringLiteral("ID")).toInt(), m.value(r, QStringLiteral("ISLEMADI")).toString(),
                  m.value(r, QStringLiteral("TARIH")).toDate()});
    return l;
}

} // namespace

void TfrmMain::eklendi(int n, const QString &baslik)
{
    msg::info(QStringLiteral("%1 yeni kayıt başarıyla eklendi.").arg(n), baslik, this);
    donemleriYenile(); // a batch may open a new year
    // Comes after the period refresh, which can change the selected period that this load filters
    // by.
    btnHrktGosterClick();
}

QDate TfrmMain::islemTarihi()
{
    // The message is shown here, so a caller only has to stop when it gets an invalid date.
    const QDate tarih = txtIslemTarihi->value();
    if (!tarih.isValid()) {
        msg::info(QStringLiteral("İşlem Tarihi Seçilmelidir..."), kUyari, this);
        txtIslemTarihi->setFocus(Qt::OtherFocusReason);
    }
    return tarih;
}

void TfrmMain::btnCariyeEkleClick()
{
    if (vtIslemAdlari->count() == 0)
        return;
    const QDate tarih = islemTarihi();
    if (!tarih.isValid())
        return;
    // These are the clients marked with check boxes, not the focused one.
    const QVariantList cariler = seciliCariler();
    if (cariler.isEmpty()) {
        msg::info(QStringLiteral("En az bir cari seçilmelidir..."), kUyari, this);
        return;
    }
    int n = 0;
    try {
        // Three marked clients and two names make six pairs; if one of them already exists in that
        // month, n is 5.
        n = m_dm->topluEkle(cariler, false, secilenler(*vtIslemAdlari), tarih);
    } catch (const std::exception &e) {
        msg::error(QStringLiteral("Hata: ") + hataMetni(e), kHata, this);
        // The batch was rolled back as a whole, and the reload shows what the database holds.
        btnHrktGosterClick();
        return;
    }
    // Not an error: each pair was already present in the month with the same due date.
    if (n == 0) {
        msg::info(QStringLiteral("Yeni aktarılacak kayıt yok..."), kBilgi, this);
        return;
    }
    eklendi(n, kBilgi);
}

void TfrmMain::btnTumCarilereEkleClick()
{
    if (vtIslemAdlari->count() == 0)
        return;
    if (!ask(QStringLiteral("İşlem Harketleri TÜM Carilere Eklenecektir. Eklensin mi?")))
        return;
    // The question comes first and the date is checked after it, so a missing date stops the batch
    // even after a yes.
    const QDate tarih = islemTarihi();
    if (!tarih.isValid())
        return;
    int n = 0;
    try {
        // The client list is read again, so that clients made meanwhile on another PC count.
        m_dm->carileriAc();
        // The fresh list serves this check and the grid. The insert picks the active clients
        // itself in SQL, so no ids are passed to it.
        if (m_dm->QryCariler.isEmpty()) {
            msg::info(QStringLiteral("Hiç cari bulunamadı..."), kUyari, this);
            return;
        }
        n = m_dm->topluEkle({}, true, secilenler(*vtIslemAdlari), tarih);
    } catch (const std::exception &e) {
        msg::error(QStringLiteral("Hata Mesajı : ") + hataMetni(e), kProgram, this);
        return;
    }
    if (n == 0) {
        msg::info(QStringLiteral("Eklenecek yeni kayıt bulunamadı."), kBilgi, this);
        return;
    }
    eklendi(n, kProgram);
    // Emptying the names after success means that another click finds no names and returns. The
    // batch for marked clients keeps its list, so it can be repeated for others.
    btnIslemTemizleClick();
}

// ---- reports ----------------------------------------------------------------------------

void TfrmMain::raporuGoster(report::Report &r, const QString &dosya, const QString &cariVeriAdi,
                             QAbstractItemModel *cariler)
{
    // The order matters: the layout is loaded, then given its data and the period, then prepared,
    // and only a prepared report is previewed. Either failure ends with a message and no preview.
    const report::Result y = r.load(TDM::raporDosyasi(dosya));
    if (!y) {
        msg::error(y.message, kProgram, this);
        return;
    }
    // The client data goes under the name the caller gives, since the single-client report uses
    // another one than the two reports for several clients.
    r.setDataset(cariVeriAdi, cariler);
    r.setDataset(QStringLiteral("dbQryDelmira"), &m_dm->QryDelmira);
    r.setVariable(QStringLiteral("Donem"), txtDonemi->currentText());
    const report::Result p = r.prepare();
    if (!p) {
        msg::error(p.message, kProgram, this);
        return;
    }
    report::PreviewWindow w(&r, this);
    // Returns only when the preview is closed, so the local window and a client model local to the
    // caller live as long as they are needed.
    Windows::runModal(&w);
}

void TfrmMain::cxButton1Click()
{
    if (!m_dm->bagli())
        return;
    try {
        // The items are read again, so the report prints what is stored now, which may differ from
        // the copy in the grid.
        m_dm->kalemleriAc({cariId()}, txtDonemi->currentText());
    } catch (const std::exception &e) {
        msg::error(hataMetni(e), kProgram, this);
        return;
    }
    // The focused client alone.
    const DataQuery &c = m_dm->QryCariler;
    RowModel tek(c.fields());
    // Takes the row that cariOdakDegisti keeps current in the query; without one the model stays
    // empty.
    if (c.currentRow() >= 0)
        tek.setRows({c.rowData().at(c.currentRow())});
    raporuGoster(m_dm->rpCariDnmTekRap, QStringLiteral("rpCariDnmTekRap"), QStringLiteral("dbQryCarilerTek"), &tek);
}

void TfrmMain::carileriGeriYukle()
{
    // Cleared before the read, so that a focus change caused by the refilled list loads items
    // again.
    m_raporda = false;
    try {
        m_dm->carileriAc();
    } catch (const std::exception &e) {
        msg::error(hataMetni(e), kProgram, this);
    }
}

void TfrmMain::cxButton2Click() { cokluRapor(false); }

void TfrmMain::cxButton3Click() { cokluRapor(true); }

// Prints the marked clients by narrowing QryCariler to them, loading their items in one query and
// showing the report. Once the list has been narrowed, every way out must go through
// carileriGeriYukle; otherwise the grid would keep the short list and item loading would stay off.
void TfrmMain::cokluRapor(bool ikiSutun)
{
    if (!m_dm->bagli())
        return;
    // The marks are read before the list changes under the grid.
    const QVariantList secili = seciliCariler();
    if (secili.isEmpty()) {
        msg::warning(QStringLiteral("Lütfen en az bir cari seçiniz."), kUyari, this);
        return;
    }
    // While the client list holds only the chosen clients, its focus loads nothing.
    m_raporda = true;
    try {
        m_dm->carileriAc(secili);
        // The report of cxButton3 needs one single period. The list is already narrowed at this
        // point, so it is restored before returning.
        if (ikiSutun && txtDonemi->currentText() == Tumu) {
            msg::info(QStringLiteral("Dönem seçiniz..."), kUyari, this);
            carileriGeriYukle();
            return;
        }
        // The ids come from the narrowed list and not from the marks, so a client that is no
        // longer active drops out together with its items.
        QVariantList idler;
        const DataQuery &c = m_dm->QryCariler;
        for (int r = 0; r < c.count(); ++r)
            idler << c.value(r, QStringLiteral("ID"));
        m_dm->kalemleriAc(idler, txtDonemi->currentText());
    } catch (const std::exception &e) {
        msg::error(hataMetni(e), kProgram, this);
        carileriGeriYukle();
        return;
    }
    if (ikiSutun)
        raporuGoster(m_dm->rpCariHrktExcel, QStringLiteral("rpCariHrktExcel"), QStringLiteral("dbQryCariler"),
                     &m_dm->QryCariler);
    else
        raporuGoster(m_dm->rpCariDnmTumRap, QStringLiteral("rpCariDnmTumRap"), QStringLiteral("dbQryCariler"),
                     &m_dm->QryCariler);
    // Must wait until the preview is closed, because the report takes its clients from QryCariler.
    carileriGeriYukle();
}

} // namespace kv::delmira
