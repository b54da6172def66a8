/*
 * Builds and runs the statement window of a client: movement rows, totals per operation name,
 * balances per currency and a note. Changes of client, currency, month or date all lead to
 * barYenileClick, which reloads the data module's queries the grids are bound to. The counter
 * m_toplu holds back the date handlers while code sets several fields, so that one change causes
 * one reload. Row commands translate the row's type text into a code and open the matching entry
 * window with a Preset; zeroing a debt is the one write made here, through kaydet. The queries are
 * shared with the prints, which open some of them again.
 */
#include "clients/uCariHarList.h"
#include "data/PencereAdlari.h"

#include "clients/uCariListEkstre.h"
#include "data/HareketYazici.h"
#include "data/KodDegerleri.h"
#include "data/ListeSorgusu.h"
#include "data/uDmDac.h"
#include "data/uDmDacSql.h"
#include "data/uGlobals.h"
#include "data/uSeciciler.h"
#include "platform/DisplayFormat.h"
#include "platform/Edits.h"
#include "platform/FormKit.h"
#include "platform/grid/Grid.h"
#include "platform/LookupCombo.h"
#include "platform/Messages.h"
#include "platform/Turkce.h"

#include <QAction>
#include <QCalendarWidget>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv {

namespace {

const QString kBaslik = QStringLiteral("Cari Ekstre");
const QString kDuzenlemeBaslik = QStringLiteral("Kayıt Düzenleme");
const QString kKendiPenceresi =
    QStringLiteral("Bu kayıt kendi bölümünden düzenlenir; ilgili giriş penceresi henüz kullanılamıyor.");
const QString kAmount = QStringLiteral(",0.00 ;-,0.00 ");
const QString kBakiye = QStringLiteral(",0.00;-,0.00");

/// The stored code of a statement row's type text.
QString satirKodu(const QString &metin)
{
    // The grid holds the decoded text and not the code, so the code is looked up backwards in the
    // same table that supplies the texts.
    const QString t = metin.trimmed();
    if (t.isEmpty())
        return QString();
    for (const KodMetin &km : cozumTablosu(Cozum::CariS))
        if (km.metin == t)
            return km.kod;
    // the opening card's text as an older decoding wrote it
    if (t == QStringLiteral("Cari Açilis"))
        return cariTip::CA();
    // An unknown text gives an empty code; duzenleSil then does nothing and the debt commands
    // refuse the row.
    return QString();
}

QString amountText(double v) { return formatNumber(v, QStringLiteral("#,##0.00")); }

} // namespace

// The order of the blocks matters: widgets and start values come first, then the connections, so
// that setting a start value does not reload anything. The keys and print commands follow, and a
// client from the preset is opened at the very end, when all that cariAc touches exists.
TfrmCariHarList::TfrmCariHarList(const Preset &preset, QWidget *parent) : QWidget(parent)
{
    setObjectName(pencere::TfrmCariHarList);
    setWindowTitle(kBaslik);
    TfrmDmDac *dm = TfrmDmDac::create();

    // ---- toolbar
    UstKomut = liste::komutCubugu(this);

    menuYeniIslem = liste::yeniMenu(this, "menuYeniIslem");
    cariIslemMenusuKur(menuYeniIslem, true);
    // States are refreshed as the menu opens, because windows are looked up in the registry at
    // that moment. The context menu does the same further down.
    connect(menuYeniIslem, &QMenu::aboutToShow, this, &TfrmCariHarList::menuDurumlari);

    barYeniIslem = liste::menuDugmesi(this, QStringLiteral("Yeni İşlem"), "barYeniIslem", menuYeniIslem);
    UstKomut->addWidget(barYeniIslem);
    auto komut = [this](const QString &caption, const char *name) { return liste::komutEkle(UstKomut, caption, name); };
    barDuzenle = komut(QStringLiteral("Düzenle"), "barDuzenle");
    barSil = komut(QStringLiteral("Sil"), "barSil");
    UstKomut->addSeparator();
    barYenile = komut(QStringLiteral("Yenile"), "barYenile");
    barKayitBul = komut(QStringLiteral("Kayıt Bul"), "barKayitBul");
    barCariListe = komut(QStringLiteral("Cari Liste"), "barCariListe");
    UstKomut->addSeparator();
    barExcel = komut(QStringLiteral("Excel"), "barExcel");
    UstKomut->addSeparator();
    barKapat = komut(QStringLiteral("Kapat"), "barKapat");

    // context-menu-only commands
    barBorcuTahsilEt = liste::komut(this, QStringLiteral("Borcu Kasaya Tahsil Et"), "barBorcuTahsilEt");
    barHesabaGelenBorc = liste::komut(this, QStringLiteral("Borcu Hesaba Gelen Havale"), "barHesabaGelenBorc");
    barBorcSifirla = liste::komut(this, QStringLiteral("Borç Sıfırla"), "barBorcSifirla");
    barBaslamaTarihi = liste::komut(this, QStringLiteral("Başlama Tarihi"), "barBaslamaTarihi");
    barBitisTarihi = liste::komut(this, QStringLiteral("Bitiş Tarihi"), "barBitisTarihi");

    // ---- header
    const QString yesil = QStringLiteral("background-color: rgb(227, 234, 206);");
    const QString sari = QStringLiteral("background-color: rgb(255, 255, 210);");
    QFont buyuk(QStringLiteral("Arial"));
    buyuk.setBold(true);
    buyuk.setPixelSize(15);
    QFont orta = buyuk;
    orta.setPixelSize(13);

    cxLabel1 = new QLabel(QStringLiteral("Cari Seç"), this);
    cxLabel1->setObjectName(QStringLiteral("cxLabel1"));
    cxLabel1->setFont(orta);
    txtUnvanSirket = cariSecici(this);
    txtUnvanSirket->setObjectName(QStringLiteral("txtUnvanSirket"));
    txtUnvanSirket->setToolTip(QStringLiteral("Cari Kayıt Seç"));
    txtUnvanSirket->setDropDownRows(10);
    txtUnvanSirket->setFont(buyuk);
    txtUnvanSirket->lineEdit()->setStyleSheet(yesil);
    txtUnvanSirket->setMinimumWidth(380);
    txtParaAdi = dovizSecici(this);
    txtParaAdi->setObjectName(QStringLiteral("txtParaAdi"));
    txtParaAdi->setToolTip(QStringLiteral("Hesap Seç"));
    txtParaAdi->setPlaceholderText(QStringLiteral("Hesap Seç"));
    // Chosen before the index signal is connected, so this start value does not trigger a reload.
    txtParaAdi->setItemText(doviz::tl());
    txtParaAdi->setFont(orta);
    txtParaAdi->setStyleSheet(QStringLiteral("QComboBox { %1 }").arg(yesil));
    btnHareketler = new QToolButton(this);
    btnHareketler->setObjectName(QStringLiteral("btnHareketler"));
    btnHareketler->setText(QStringLiteral("Hareketler"));
    btnHareketler->setToolTip(QStringLiteral("Hareket Listesi"));
    btnToplamlar = new QToolButton(this);
    btnToplamlar->setObjectName(QStringLiteral("btnToplamlar"));
    btnToplamlar->setText(QStringLiteral("Toplamlar"));
    btnToplamlar->setToolTip(QStringLiteral("Toplamlar Listesi"));
    txtEkstreAy = ayAdiSecici(this);
    txtEkstreAy->setObjectName(QStringLiteral("txtEkstreAy"));
    txtEkstreAy->setPlaceholderText(QStringLiteral("Ay Seçimi"));
    txtEkstreAy->setMaxVisibleItems(12);
    // No month at the start, which goes with the two empty dates below.
    txtEkstreAy->setItemIndex(-1);
    txtEkstreAy->setFont(orta);
    txtEkstreAy->setStyleSheet(QStringLiteral("QComboBox { %1 }").arg(sari));
    txtAraBasTarih = new DateEdit(this);
    txtAraBasTarih->setObjectName(QStringLiteral("txtAraBasTarih"));
    // The fields must accept being empty: ayDegisti clears both when the month is taken away.
    txtAraBasTarih->setAllowEmpty(true);
    txtAraBasTarih->clear();
    txtAraBasTarih->setToolTip(QStringLiteral("Başlama Tarihi"));
    txtAraBitTarih = new DateEdit(this);
    txtAraBitTarih->setObjectName(QStringLiteral("txtAraBitTarih"));
    txtAraBitTarih->setAllowEmpty(true);
    txtAraBitTarih->clear();
    txtAraBitTarih->setToolTip(QStringLiteral("Bitiş Tarihi"));
    for (DateEdit *d : {txtAraBasTarih, txtAraBitTarih}) {
        d->setFont(orta);
        d->setStyleSheet(QStringLiteral("QLineEdit { %1 }").arg(sari));
        d->setMinimumWidth(120);
    }

    auto *ust = new QHBoxLayout;
    ust->addWidget(cxLabel1);
    ust->addWidget(txtUnvanSirket, 3);
    ust->addWidget(txtParaAdi, 1);
    ust->addWidget(btnHareketler);
    ust->addWidget(btnToplamlar);
    ust->addSpacing(12);
    ust->addWidget(txtEkstreAy, 1);
    ust->addWidget(txtAraBasTarih);
    ust->addWidget(txtAraBitTarih);

    // ---- the statement grid (layout restored before the rows are bound)
    cxGrid1 = new Grid(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    // Two columns read the field ID. The first carries the name GRIDBAKIYE to tell them apart and
    // shows the running balance that gridBakiye finds for the ID. Sorting, filtering and searching
    // are off there, since they would work on the ID and not on the balance shown.
    cxGrid1->setColumns({
        GridColumn::text(QStringLiteral("HRKKOD"), QStringLiteral("Hareket Kod"), 120).hide(),
        GridColumn::date(QStringLiteral("TARIH"), QStringLiteral("Tarih")).centred().hide(),
        GridColumn::time(QStringLiteral("SAAT"), QStringLiteral("Saat")).centred().hide(),
        GridColumn::dateTime(QStringLiteral("ISLEMTARIHSAAT"), QStringLiteral("Tarih /Saat"), 120)
            .withFormat(QStringLiteral("dd.MM.yyyy HH:mm"))
            .centred(),
        GridColumn::text(QStringLiteral("ISLEMAYI"), QStringLiteral("İşlem Ayı"), 70),
        GridColumn::text(QStringLiteral("ISLEMTIPI"), QStringLiteral("İşlem Tipi"), 115),
        GridColumn::text(QStringLiteral("ISLEMADI"), QStringLiteral("İşlem Adı"), 140),
        GridColumn::text(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), 215),
        GridColumn::amount(QStringLiteral("BORC"), QStringLiteral("Borç"), 95).withSum(kAmount),
        GridColumn::amount(QStringLiteral("ALACAK"), QStringLiteral("Alacak"), 95).withSum(kAmount),
        GridColumn::number(QStringLiteral("BAKIYE"), QStringLiteral("Bakiye"), kBakiye, 95),
        GridColumn::text(QStringLiteral("ID"), QStringLiteral("Grid Bakiye"), 95)
            .withName(QStringLiteral("GRIDBAKIYE"))
            .withDisplay([this](const QVariant &id) { return gridBakiye(id); })
            .alignRight()
            .noSort()
            .noFilter()
            .noSearch()
            .hide(),
        GridColumn::text(QStringLiteral("DOVIZ"), QStringLiteral("Hesap"), 50).centred(),
        GridColumn::text(QStringLiteral("BADURUM"), QStringLiteral("Durum"), 60).hide(),
        GridColumn::text(QStringLiteral("EVRAKNO"), QStringLiteral("Evrak No"), 80).hide(),
        GridColumn::date(QStringLiteral("VADESI"), QStringLiteral("Vadesi"), 75).centred(),
        GridColumn::text(QStringLiteral("VADEDRM"), QStringLiteral("Vade Durum"), 70).hide(),
        GridColumn::text(QStringLiteral("GCKOD"), QStringLiteral("G/C"), 50).hide(),
        GridColumn::text(QStringLiteral("ILGILINOT"), QStringLiteral("İlgili Not"), 150).hide(),
        GridColumn::filler(),
        GridColumn::text(QStringLiteral("ID"), QStringLiteral("ID"), 60).hide(),
    });
    cxGrid1->restoreLayout(ayarDosyasi());
    cxGrid1->setModel(&dm->QryCariEkstre);
    // The window starts without a filter and in the query's own order, whatever was restored. The
    // running balance follows the row order, so a leftover sort would change its figures.
    cxGrid1->clearFilterAndSort();
    cxGrid1->setRowHeight(25);
    cxGrid1->setHeaderHeight(25);
    liste::hareketGridi(cxGrid1);
    cxGrid1->setFindPanelVisible(false);

    tsHareketler = new QWidget(this);
    tsHareketler->setObjectName(QStringLiteral("tsHareketler"));
    auto *hl = new QVBoxLayout(tsHareketler);
    hl->setContentsMargins(0, 0, 0, 0);
    hl->addWidget(cxGrid1);

    cxGrid3 = new Grid(this);
    cxGrid3->setObjectName(QStringLiteral("cxGrid3"));
    cxGrid3->setColumns({
        GridColumn::text(QStringLiteral("ISLEMADI"), QStringLiteral("İşlem Adı"), 250),
        GridColumn::amount(QStringLiteral("BORC"), QStringLiteral("Borç"), 120).withSum(kAmount),
        GridColumn::amount(QStringLiteral("ALACAK"), QStringLiteral("Alacak"), 120).withSum(kAmount),
        GridColumn::amount(QStringLiteral("FARK"), QStringLiteral("Fark"), 120).withSum(kAmount),
        GridColumn::text(QStringLiteral("DOVIZ"), QStringLiteral("Hesap"), 60).centred(),
    });
    // This query is filled by toplamlariYukle when the totals page is wanted, not by the normal
    // refresh. The totals print opens it as well.
    cxGrid3->setModel(&dm->QryCariEkstreT);
    cxGrid3->setRowHeight(28);
    cxGrid3->setFooterVisible(true);
    tsToplamlar = new QWidget(this);
    tsToplamlar->setObjectName(QStringLiteral("tsToplamlar"));
    auto *tl = new QVBoxLayout(tsToplamlar);
    tl->setContentsMargins(0, 0, 0, 0);
    tl->addWidget(cxGrid3);

    pcSayfalar = new QStackedWidget(this);
    pcSayfalar->setObjectName(QStringLiteral("pcSayfalar"));
    // The first page added is the current one, so the movements are in front until a button
    // switches.
    pcSayfalar->addWidget(tsHareketler);
    pcSayfalar->addWidget(tsToplamlar);

    // ---- lower band
    cxGrid2 = new Grid(this);
    cxGrid2->setObjectName(QStringLiteral("cxGrid2"));
    cxGrid2->setColumns({
        GridColumn::text(QStringLiteral("DOVIZ"), QStringLiteral("Hesap"), 60).centred(),
        GridColumn::amount(QStringLiteral("TOPBORC"), QStringLiteral("Toplam Borç"), 120),
        GridColumn::amount(QStringLiteral("TOPALACAK"), QStringLiteral("Toplam Alacak"), 120),
        GridColumn::amount(QStringLiteral("BAKIYE"), QStringLiteral("Bakiye"), 120),
        GridColumn::text(QStringLiteral("DURUM"), QStringLiteral("Durum"), 70).centred(),
    });
    // Filled together with the statement rows in barYenileClick, so the balances always belong to
    // the same refresh.
    cxGrid2->setModel(&dm->QryCariBAB);
    liste::toplamGridi(cxGrid2);
    txtCariNot = new QPlainTextEdit(this);
    txtCariNot->setObjectName(QStringLiteral("txtCariNot"));
    txtCariNot->setTabChangesFocus(true);
    auto *notKutusu = new QGroupBox(QStringLiteral("Cari İçin İlgili Not"), this);
    auto *nl = new QVBoxLayout(notKutusu);
    nl->setContentsMargins(4, 4, 4, 4);
    nl->addWidget(txtCariNot);
    notKutusu->setFixedHeight(120);
    auto *alt = new QHBoxLayout;
    alt->addWidget(cxGrid2, 3);
    alt->addWidget(notKutusu, 2);

    // Never shown: its text is the switch between editing and deleting. "1" makes duzenleSil open
    // the entry window for deletion, anything else for editing.
    EditSil = new QLineEdit(this);
    EditSil->setObjectName(QStringLiteral("EditSil"));
    EditSil->hide();

    liste::hareketDuzeni(this, UstKomut, ust, pcSayfalar)->addLayout(alt);

    // ---- context menu of the statement rows
    popupGrid = liste::yeniMenu(this, "popupGrid");
    // The same menu object hangs under the toolbar button and here, so both places offer the same
    // entries in the same state.
    liste::altMenuEkle(popupGrid, QStringLiteral("Yeni İşlem"), menuYeniIslem);
    liste::menuDoldur(popupGrid, {barDuzenle, barSil, nullptr, barYenile, barBorcuTahsilEt, barHesabaGelenBorc,
                                  barBorcSifirla, nullptr, barExcel, nullptr, barCariListe, nullptr, barBaslamaTarihi,
                                  barBitisTarihi, nullptr, barKapat});
    connect(popupGrid, &QMenu::aboutToShow, this, &TfrmCariHarList::menuDurumlari);
    liste::baglamMenusu(cxGrid1, popupGrid);

    // ---- commands
    liste::duzenlemeKomutlariniBagla(this);
    connect(barYenile, &QAction::triggered, this, &TfrmCariHarList::barYenileClick);
    connect(barKayitBul, &QAction::triggered, this, &TfrmCariHarList::barKayitBulClick);
    connect(barCariListe, &QAction::triggered, this, &TfrmCariHarList::barCariListeClick);
    connect(barExcel, &QAction::triggered, this, [this] { barExcelClick(); });
    connect(barKapat, &QAction::triggered, this, &QWidget::close);
    connect(barBorcuTahsilEt, &QAction::triggered, this, &TfrmCariHarList::barBorcuTahsilEtClick);
    connect(barHesabaGelenBorc, &QAction::triggered, this, &TfrmCariHarList::barHesabaGelenBorcClick);
    connect(barBorcSifirla, &QAction::triggered, this, [this] { barBorcSifirlaClick(); });
    // Setting the start date runs baslamaDegisti, which moves the end date to the same day. To get
    // a range from two rows the start has to be picked first and the end second.
    liste::satirTarihi(barBaslamaTarihi, cxGrid1, [this](const QDate &d) { txtAraBasTarih->setValue(d); });
    liste::satirTarihi(barBitisTarihi, cxGrid1, [this](const QDate &d) { txtAraBitTarih->setValue(d); });

    // Passes a function and not a number, so a new entry gets the client chosen at that moment and
    // not the one from construction.
    cariIslemleriBagla(this, [this] { return cariId(); });
    // Opens the collective credit window for this client with today's date and time and the
    // currency TL, whatever currency the statement shows. Nothing happens when that window is not
    // registered.
    connect(barTopluAlacak, &QAction::triggered, this, [this] {
        if (!Windows::isRegistered(pencere::TfrmAlacakToplu))
            return;
        Preset p;
        p.values = {{QStringLiteral("txtUnvanSirket"), cariId()},
                    {QStringLiteral("txtTarih"), QDate::currentDate()},
                    {QStringLiteral("txtSaat"), QTime::currentTime()},
                    {QStringLiteral("txtParaAdi"), doviz::tl()}};
        p.size = QSize(700, 400);
        Windows::open(pencere::TfrmAlacakToplu, p);
    });

    connect(cxGrid1, &Grid::rowDoubleClicked, this, [this](int) { barDuzenleClick(); });
    // Rows that appear, vanish or change places make the running balances wrong, so they are
    // discarded here and summed again at the next drawing.
    connect(cxGrid1, &Grid::rowsShownChanged, this, &TfrmCariHarList::gridBakiyeHesapla);
    connect(btnHareketler, &QToolButton::clicked, this, &TfrmCariHarList::hareketSayfasiGoster);
    connect(btnToplamlar, &QToolButton::clicked, this, &TfrmCariHarList::toplamSayfasiGoster);
    connect(txtUnvanSirket, &LookupCombo::keyValueChanged, this, [this](const QVariant &id) {
        txtUnvanSirket->setPlaceholderText(QString());
        // Must be set before cariDegisti, whose refresh asks cariId(). A cleared picker delivers a
        // value that converts to 0, which stands for no client.
        m_cariId = id.toLongLong();
        cariDegisti();
    });
    // A new currency needs the same work as a new client: rows, balances and, if visible, the
    // totals.
    connect(txtParaAdi, &QComboBox::currentIndexChanged, this, &TfrmCariHarList::cariDegisti);
    // The index is ignored while m_toplu is up, so code can change the month box without a reload.
    connect(txtEkstreAy, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (m_toplu == 0)
            ayDegisti(i);
    });
    // A typed date counts once the field is left; a pick from the calendar
    // and a date set by a command count at once.
    onDateChosen(txtAraBasTarih, this, [this] { baslamaDegisti(); });
    onDateChosen(txtAraBitTarih, this, [this] { bitisDegisti(); });

    // ---- keys
    m_keys = new FunctionKeys(this);
    // Makes a key follow its command: where the action is disabled or hidden, the key has no
    // effect either.
    auto menuAcik = [this](QAction *a) { return [a] { return a->isEnabled() && a->isVisible(); }; };
    m_keys->bind(Qt::Key_F2, [this] { liste::menuyuAc(barYeniIslem); });
    m_keys->bind(Qt::CTRL | Qt::Key_D, [this] { barDuzenleClick(); }, menuAcik(barDuzenle));
    m_keys->bind(Qt::Key_Delete, [this] { barSilClick(); }, menuAcik(barSil));
    m_keys->bind(Qt::Key_F5, [this] { barYenileClick(); });
    m_keys->bind(Qt::Key_F3, [this] { barKayitBulClick(); });
    // Ctrl+E exports (the incoming transfer has no key of its own)
    m_keys->bind(Qt::CTRL | Qt::Key_E, [this] { barExcelClick(); });
    m_keys->bind(Qt::Key_Escape, [this] { close(); });
    // Leads back to the client picker from anywhere in the window.
    m_keys->bindFocus(Qt::Key_F12, txtUnvanSirket);
    for (auto [key, a] : {std::pair{Qt::Key_B, barBorcDekont}, std::pair{Qt::Key_A, barAlacakDekont},
                          std::pair{Qt::Key_T, barTahsilat}, std::pair{Qt::Key_O, barOdeme},
                          std::pair{Qt::Key_I, barGidenHavale}}) {
        // A plain copy for the lambda to capture, so that each key keeps its own action.
        QAction *act = a;
        m_keys->bind(Qt::CTRL | key, [this, act] {
            // The state of these actions is otherwise refreshed only when a menu opens. Without
            // this call a key could act on a stale state.
            menuDurumlari();
            if (act->isEnabled())
                act->trigger();
        });
    }

    // Needs barExcel already placed in both the toolbar and popupGrid, as the new commands are
    // positioned relative to it, and m_keys for their shortcuts.
    ekstreKomutlariKur();
    menuDurumlari();
    resize(1139, 600);
    // A missing value converts to 0 and leaves the window without a client. Otherwise cariAc loads
    // the rows at once, and the first show does not load them again.
    const QVariant c = preset.value(QStringLiteral("txtUnvanSirket"));
    if (c.toLongLong() > 0)
        cariAc(c.toLongLong());
}

TfrmCariHarList::~TfrmCariHarList() = default;

QString TfrmCariHarList::ayarDosyasi() const { return GridAyarYolu + QStringLiteral("CariHareket.ini"); }

// Answered from the member and not from the picker, so the ID holds even when cariAc had to clear
// the picker for a client it does not list.
qint64 TfrmCariHarList::cariId() const { return m_cariId; }

// Prefers the name that belongs to the list position, so a displayed text that differs does not
// reach the queries. The text is used only when the position yields no name.
QString TfrmCariHarList::doviz() const
{
    const int i = txtParaAdi->itemIndex();
    const QString d = doviz::adi(i);
    return d.isEmpty() ? txtParaAdi->currentText().trimmed() : d;
}

// Switches the open window to another client, as the constructor and cariIcinAc need it. It does
// by hand what the picker's signal would do: clear the placeholder, store the ID, reload.
void TfrmCariHarList::cariAc(qint64 id)
{
    {
        // Without the blocker the selection would fire keyValueChanged and load the statement once
        // more, and a cleared picker would report no client. The inner braces end the block before
        // the reload.
        const QSignalBlocker b(txtUnvanSirket);
        // a client the picker does not list (a passive one) is held with its title
        if (!cariSec(txtUnvanSirket, id))
            txtUnvanSirket->clear();
    }
    txtUnvanSirket->setPlaceholderText(QString());
    m_cariId = id;
    cariDegisti();
}

TfrmCariHarList *TfrmCariHarList::cariIcinAc(qint64 id)
{
    // The key must be the one the constructor reads from its preset, or a newly made window would
    // start without the client.
    return liste::kayitIcinAc(pencere::TfrmCariHarList, QStringLiteral("txtUnvanSirket"), id,
                              &TfrmCariHarList::cariAc);
}

void TfrmCariHarList::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Only the first show counts; showing the window again after minimising or hiding keeps rows
    // and page as they were.
    if (m_ilkGosterim) {
        m_ilkGosterim = false;
        // a window made for a client has its rows already
        if (!m_yuklendi)
            barYenileClick();
        hareketSayfasiGoster();
    }
}

void TfrmCariHarList::closeEvent(QCloseEvent *e)
{
    // Column widths and the like are stored for the next window before the shared query is closed
    // and its rows go.
    cxGrid1->saveLayout(ayarDosyasi());
    TfrmDmDac::create()->QryCariEkstre.close();
    QWidget::closeEvent(e);
}

void TfrmCariHarList::menuDurumlari()
{
    auto kayitli = [](QLatin1StringView ad) { return Windows::isRegistered(ad); };
    // Sets the entries of the new-entry menu; the two lines below add the commands that exist in
    // the context menu alone. These stay disabled while their target window is not registered.
    cariIslemDurumlari();
    barBorcuTahsilEt->setEnabled(kayitli(pencere::TfrmKasaTahsilat));
    barHesabaGelenBorc->setEnabled(kayitli(pencere::TfrmBnkGelenHavale));
}

// ---- refresh ---------------------------------------------------------------------

void TfrmCariHarList::barYenileClick()
{
    // Each reload shows the complete statement, so a filter or sort set by the user is dropped
    // with it.
    cxGrid1->clearFilterAndSort();
    TfrmDmDac *dm = TfrmDmDac::create();
    const qint64 cid = cariId();
    // Loads rows and balances for client, currency and range in one step. On failure the method
    // stops, leaves m_yuklendi as it was and does not touch the print master.
    if (!ekstreyiYenile(dm->QryCariEkstre, dm->QryCariBAB, QStringLiteral("CID"), QStringLiteral("CID"), cid,
                        doviz(), txtAraBasTarih->value(), txtAraBitTarih->value(), kBaslik))
        return;
    m_yuklendi = true;

    // the prints of the statement start from this client
    DataQuery &master = dm->QryCariListeMaster;
    // A failure here must not spoil a statement that is already loaded: the master is closed and
    // no message appears. ekstreIstegi opens the master anew for the prints that need it.
    try {
        SorguSecimi tek;
        tek.tekCari = true;
        master.setSql(dmSorguSql(master.name(), tek));
        master.clearBindings();
        master.bind(QStringLiteral("CID"), cid);
        master.open();
    } catch (const fb::Error &) {
        master.close();
    }
}

void TfrmCariHarList::toplamlariYukle()
{
    TfrmDmDac *dm = TfrmDmDac::create();
    const qint64 cid = cariId();
    DataQuery &q = dm->QryCariEkstreT;
    // Without a client or a connection there is nothing to ask, and no message is shown.
    if (cid == 0 || !dm->bagli())
        return;
    // The totals take client and currency but not the date range, so they can differ from the sums
    // under the movement rows when a range is set.
    sorguyuAc(q, dmSorguSql(q.name()), {{QStringLiteral("CID"), cid}, {QStringLiteral("DV"), doviz()}}, kBaslik);
}

// Shared by the picker, the currency box and cariAc.
void TfrmCariHarList::cariDegisti()
{
    barYenileClick();
    // The totals are loaded only while they are visible; otherwise toplamSayfasiGoster fetches
    // them when the page is opened.
    if (pcSayfalar->currentWidget() == tsToplamlar)
        toplamlariYukle();
    // Moves to the end of the statement, where the last balance stands. The test avoids the row
    // number -1 in an empty grid.
    if (cxGrid1->rowCount() > 0)
        cxGrid1->setCurrentRow(cxGrid1->rowCount() - 1);
}

void TfrmCariHarList::hareketSayfasiGoster()
{
    pcSayfalar->setCurrentWidget(tsHareketler);
    setWindowTitle(QStringLiteral("Cari Ekstre - Hareket"));
}

void TfrmCariHarList::toplamSayfasiGoster()
{
    pcSayfalar->setCurrentWidget(tsToplamlar);
    setWindowTitle(QStringLiteral("Cari Ekstre - Toplam"));
    // Loaded on each visit, since client or currency may have changed while the page was hidden.
    toplamlariYukle();
}

// ---- dates -----------------------------------------------------------------------

void TfrmCariHarList::baslamaDegisti()
{
    // A raised counter means that ayDegisti or this method is setting the fields and will reload
    // by itself afterwards.
    if (m_toplu > 0)
        return;
    // Raised around the assignment so that the end date's own handler stays quiet. Choosing 5
    // March as start sets the end to 5 March too and causes one reload, not two.
    ++m_toplu;
    // one day until the end date is chosen
    txtAraBitTarih->setValue(txtAraBasTarih->value());
    --m_toplu;
    barYenileClick();
}

void TfrmCariHarList::bitisDegisti()
{
    if (m_toplu > 0)
        return;
    // The start date is left alone, so an end chosen afterwards widens the single day set by
    // baslamaDegisti into a range.
    barYenileClick();
}

void TfrmCariHarList::ayDegisti(int i)
{
    // Counts up instead of setting a flag, so nested use still ends at the right level. Both dates
    // are set under it and the one reload follows after it is lowered.
    ++m_toplu;
    // Index -1 is no month: both dates become empty and the reload runs without a range.
    if (i < 0 || i > 11) {
        txtAraBasTarih->clear();
        txtAraBitTarih->clear();
    } else {
        // Months are counted from the start of the accounting period; without a valid period
        // start, from January of the current year.
        const QDate donem = DonemBaslama.isValid() ? DonemBaslama : QDate(QDate::currentDate().year(), 1, 1);
        // With a period starting on 1 January 2024, index 1 gives 1 February 2024. The day is
        // forced to 1 first, because addMonths shortens a day the target month lacks and the range
        // would not start on the first.
        const QDate ilk = QDate(donem.year(), donem.month(), 1).addMonths(i);
        txtAraBasTarih->setValue(ilk);
        // One month on and one day back finds the last day for any length of month: 1 March 2024
        // less a day is 29 February.
        txtAraBitTarih->setValue(ilk.addMonths(1).addDays(-1));
    }
    --m_toplu;
    barYenileClick();
}

// ---- grid ------------------------------------------------------------------------

void TfrmCariHarList::gridBakiyeHesapla()
{
    // summed when a cell of the column is drawn: hidden, it costs nothing
    m_gridBakiye.clear();
    // Marks the sums as out of date; the next call of gridBakiye builds them again.
    m_gridBakiyeGecerli = false;
    // A repaint is requested because the changed balances are no change of the model's data, and
    // visible cells could keep their old text.
    cxGrid1->view()->viewport()->update();
}

// Gives the running balance after the row with this ID. The first call after a change walks over
// all rows once and stores a sum per ID, and later cells just look theirs up. Rows with debit 100,
// credit 30 and debit 50 show 100, 70 and 120.
QString TfrmCariHarList::gridBakiye(const QVariant &id) const
{
    if (!m_gridBakiyeGecerli) {
        // Set even for an empty grid, so that case is not summed again with each cell.
        m_gridBakiyeGecerli = true;
        const int n = cxGrid1->rowCount();
        m_gridBakiye.reserve(n);
        double toplam = 0;
        // Goes through the rows in the grid's order and starts from zero, so the figure belongs to
        // the view as sorted and filtered and can differ from the BAKIYE column.
        for (int r = 0; r < n; ++r) {
            toplam += cxGrid1->value(r, QStringLiteral("BORC")).toDouble()
                      - cxGrid1->value(r, QStringLiteral("ALACAK")).toDouble();
            m_gridBakiye.insert(cxGrid1->value(r, QStringLiteral("ID")).toLongLong(), toplam);
        }
    }
    // An ID that was not part of the sum leaves the cell blank instead of showing a zero.
    const auto it = m_gridBakiye.constFind(id.toLongLong());
    return it == m_gridBakiye.cend() ? QString() : amountText(*it);
}

void TfrmCariHarList::barKayitBulClick() { cxGrid1->toggleFindPanel(); }

bool TfrmCariHarList::barExcelClick() { return cxGrid1->exportWithDialog(this); }

void TfrmCariHarList::barCariListeClick()
{
    auto *w = new TfrmCariListEkstre(this);
    // The window deletes itself when closed, so w must not be used after runModal.
    w->setAttribute(Qt::WA_DeleteOnClose, true);
    centerOn(w);
    Windows::runModal(w);
}

// ---- edit, delete, new entries ----------------------------------------------------

void TfrmCariHarList::barDuzenleClick()
{
    // Emptied first, so that a leftover "1" cannot turn an edit into a deletion.
    EditSil->clear();
    duzenleSil();
}

void TfrmCariHarList::barSilClick()
{
    // The mark has to stand before duzenleSil, which reads it while filling the preset, and is
    // removed right afterwards so that the next double click edits again.
    EditSil->setText(QStringLiteral("1"));
    duzenleSil();
    EditSil->clear();
}

// Sends the current row to the window that owns its kind of entry. The row's code picks the window
// and the ID it is opened with; the mark in EditSil picks edit or delete. No record is changed
// here, even for a deletion: the opened window receives the mode.
void TfrmCariHarList::duzenleSil()
{
    const int row = cxGrid1->currentRow();
    if (row < 0)
        return;
    // No code means an unknown or blank type, and the command ends without a message.
    const QString kod = satirKodu(cxGrid1->value(row, QStringLiteral("ISLEMTIPI")).toString());
    if (kod.isEmpty())
        return;
    // Cheque rows are turned away before a preset is built, for deletion as well as for editing.
    // The note rows below are treated alike.
    if (kod == cariTip::CG() || kod == cariTip::MCC() || kod == cariTip::SCC()) {
        msg::show(QStringLiteral("ÇEK düzenleme işlemini ÇEK bölümünden Yapmalısınız"), kDuzenlemeBaslik);
        return;
    }
    if (kod == cariTip::SG() || kod == cariTip::MSC() || kod == cariTip::SSC()) {
        msg::show(QStringLiteral("SENET düzenleme işlemini SENET bölümünden Yapmalısınız"), kDuzenlemeBaslik);
        return;
    }

    // Two keys with different meaning: ID is the client's movement row, MODULID the record in the
    // cash or bank part it came from. Cash and transfer windows are opened with MODULID, while
    // opening, debit and credit cards use ID.
    const qint64 id = cxGrid1->value(row, QStringLiteral("ID")).toLongLong();
    const qint64 modulId = cxGrid1->value(row, QStringLiteral("MODULID")).toLongLong();
    Preset p;
    p.mode = EditSil->text() == QLatin1String("1") ? Preset::Delete : Preset::Edit;
    p.owner = this; // closes with the statement
    QString pencere;
    if (kod == cariTip::KT()) {
        pencere = pencere::TfrmKasaTahsilat;
        p.id = modulId;
    } else if (kod == cariTip::KO()) {
        pencere = pencere::TfrmKasaOdeme;
        p.id = modulId;
    } else if (kod == cariTip::GEH() || kod == cariTip::GIH()) {
        // Both directions share this branch; gelen picks the window here and the amount column
        // further down.
        const bool gelen = kod == cariTip::GEH();
        pencere = gelen ? pencere::TfrmBnkGelenHavale : pencere::TfrmBnkGidenHavale;
        p.id = modulId;
        // without its bank row the client row itself is opened, so that it
        // can at least be deleted
        bool bankaSatiri = false;
        // An error in this lookup leaves bankaSatiri false, so the row is then opened like one
        // whose bank record is gone.
        try {
            fb::Query q(belgeIslemi(), QStringLiteral("select ID from TBLBNKHESAPHAR where ID=:HHID"));
            q.bind(QStringLiteral("HHID"), modulId).open();
            bankaSatiri = !q.isEmpty();
        } catch (const fb::Error &) {
        }
        if (!bankaSatiri) {
            // With ID 0 no bank record is loaded; the window is filled from the grid row instead,
            // and EditCariHrktID tells it which client row is meant. The amount of an incoming
            // transfer stands under ALACAK, that of an outgoing one under BORC.
            p.id = 0;
            auto v = [&](const char *f) { return cxGrid1->value(row, QString::fromLatin1(f)); };
            p.values = {{QStringLiteral("txtUnvanSirket"), v("CARIID")},
                        {QStringLiteral("EditCariHrktID"), id},
                        {QStringLiteral("txtBnkHarKod"), v("HRKKOD")},
                        {QStringLiteral("txtTarih"), v("TARIH")},
                        {QStringLiteral("txtSaat"), v("SAAT")},
                        {QStringLiteral("txtIslemAyi"), v("ISLEMAYI").toString().trimmed()},
                        {QStringLiteral("txtEvrakNo"), v("EVRAKNO")},
                        {QStringLiteral("txtIslemAdi"), v("ISLEMADI")},
                        {QStringLiteral("txtToplamTutar"), v(gelen ? "ALACAK" : "BORC")},
                        {QStringLiteral("txtParaAdi"), v("DOVIZ").toString().trimmed()},
                        {QStringLiteral("txtAciklama"), v("ACIKLAMA")}};
        }
    } else if (kod == cariTip::CA()) {
        // The three kinds from here on have no record elsewhere, so the client row itself is what
        // the window opens.
        pencere = pencere::TfrmCariAcilis;
        p.id = id;
    } else if (kod == cariTip::BD()) {
        pencere = pencere::TfrmCariBorc;
        p.id = id;
    } else if (kod == cariTip::AD()) {
        pencere = pencere::TfrmCariAlacak;
        p.id = id;
    } else {
        return; // transfers between accounts and anything else: nothing to open
    }
    // Can only be tested now that the code has decided the window. Unlike an unknown type, this
    // case tells the user why nothing opens.
    if (!Windows::isRegistered(pencere)) {
        msg::show(kKendiPenceresi, kDuzenlemeBaslik);
        return;
    }
    Windows::open(pencere, p);
}

// Common part of the two commands that turn a debt into a payment. The caller names the window,
// the field for the receiving till or account and its default; the rest is copied from the debt
// row. The payment is only prepared here, and the debt row stays unchanged.
void TfrmCariHarList::borcuAktar(const QString &pencere, const QString &kutuAnahtari, const QVariant &kutuId)
{
    const int row = cxGrid1->currentRow();
    // Any row that is not a debit card is refused, as its BORC would not be a debt to collect. The
    // row test comes first, so -1 is never used to read a cell.
    if (row < 0 || satirKodu(cxGrid1->value(row, QStringLiteral("ISLEMTIPI")).toString()) != cariTip::BD()) {
        msg::show(QStringLiteral("Borç Kaydı Seçilmelidir..."), QStringLiteral("Uyarı"), msg::Icon::Warning);
        return;
    }
    // Quiet on purpose of the menu: menuDurumlari has already disabled the command in this state.
    if (!Windows::isRegistered(pencere))
        return;
    auto v = [&](const char *f) { return cxGrid1->value(row, QString::fromLatin1(f)); };
    Preset p;
    // dated like the debt, booked to the debt's month and in the debt's currency
    p.values = {{kutuAnahtari, kutuId},
                {QStringLiteral("txtUnvanSirket"), cariId()},
                {QStringLiteral("txtAciklama"), v("ACIKLAMA").toString().trimmed()},
                {QStringLiteral("txtToplamTutar"), v("BORC").toDouble()},
                {QStringLiteral("txtIslemAdi"), v("ISLEMADI")},
                {QStringLiteral("txtTarih"), v("TARIH")},
                {QStringLiteral("txtSaat"), v("SAAT")},
                {QStringLiteral("txtIslemAyi"), v("ISLEMAYI").toString().trimmed()},
                {QStringLiteral("txtParaAdi"), v("DOVIZ").toString().trimmed()},
                {QStringLiteral("EditDonemDegistir"), QStringLiteral("1")}};
    Windows::open(pencere, p);
}

void TfrmCariHarList::barBorcuTahsilEtClick()
{
    // Collects into the default till; the user can see it in the opened window's till field.
    borcuAktar(pencere::TfrmKasaTahsilat, QStringLiteral("txtKasaBilgisi"), VarsayilanKasaID);
}

void TfrmCariHarList::barHesabaGelenBorcClick()
{
    // The same for the default bank account, with an incoming transfer instead of a cash receipt.
    borcuAktar(pencere::TfrmBnkGelenHavale, QStringLiteral("txtHesapBilgisi"), VarsayilanHesapID);
}

// Sets the debt of a debit card to zero and keeps the old amount in its description. The row is
// checked twice: here against the grid for a quick answer, and again inside the transaction
// against the database. The result tells the caller whether it was refused or how the save ended.
Sonuc TfrmCariHarList::barBorcSifirlaClick()
{
    const int row = cxGrid1->currentRow();
    if (row < 0 || satirKodu(cxGrid1->value(row, QStringLiteral("ISLEMTIPI")).toString()) != cariTip::BD()) {
        msg::show(QStringLiteral("Bu işlem Sadece BORÇ Dekontaları üzerinde yapılır."), QString(),
                  msg::Icon::Warning);
        return Sonuc::Reddedildi;
    }
    const qint64 id = cxGrid1->value(row, QStringLiteral("ID")).toLongLong();
    const QDate tarih = cxGrid1->value(row, QStringLiteral("TARIH")).toDate();
    QLocale yerel = trLocale();
    // No thousands separators in the note. Together with the shortest form, a debt of 1250.50
    // described as "Kira" becomes "Kira (1250,5)".
    yerel.setNumberOptions(QLocale::OmitGroupSeparator);
    const QString not_ = cxGrid1->value(row, QStringLiteral("ACIKLAMA")).toString() + QStringLiteral(" (")
                         + yerel.toString(cxGrid1->value(row, QStringLiteral("BORC")).toDouble(), 'f',
                                          QLocale::FloatingPointShortest)
                         + QStringLiteral(")");

    KayitIstegi r;
    r.komut = komut::ad(pencere::TfrmCariHarList, komut::barBorcSifirlaClick);
    // a write like any other: no guest, nothing inside the lock range
    r.korumalar = {Koruma::G, Koruma::K};
    // The row's own date goes along for the lock-range check, taken at midnight because the time
    // plays no part. An unreadable date is passed as an invalid QDateTime.
    r.kayitTarihi = tarih.isValid() ? QDateTime(tarih, QTime(0, 0)) : QDateTime();
    r.duzenleme = true;
    // Captures the local values by reference, so it may run only while this method is active;
    // kaydet is called below and returns its result before they go.
    r.yaz = [&](fb::Transaction &tr) {
        // still a debit (another PC may have deleted it), not inside the lock range
        fb::Query k(tr, QStringLiteral("select ID from TBLCARIHAR where (ID=:BID) and (ISLEMTIPI=:IT)"));
        k.bind(QStringLiteral("BID"), id).bind(QStringLiteral("IT"), cariTip::BD()).open();
        // Throwing leaves the function before anything is written, both when the row is gone and
        // when it is no longer a debit card.
        if (k.isEmpty())
            throw KayitBulunamadi();
        HareketYazici y(tr);
        // Must come before the update and uses the stored row, whose date may differ from the one
        // the grid still shows.
        y.tarihKontrol(cariHareketleri(), id);
        HareketSatiri s;
        // Two columns are given: the amount becomes 0 and the description gets the note. Since the
        // note is built from the grid's text, running the command again would append "(0)".
        s.deger(kolon::BORC, 0.0).deger(kolon::ACIKLAMA, not_);
        y.guncelle(cariHareketleri(), id, s);
    };
    // only a written change is shown again
    r.kaydedildi = [this] { barYenileClick(); };
    return kaydet(r);
}

} // namespace kv
