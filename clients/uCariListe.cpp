/*
 * Shows the client records in a grid and starts the commands that work on the focused client. The
 * rows belong to a query in the data module that outlives this window, so the constructor resets
 * it before use, and cariyiEsle keeps its current row in step with the grid for readers outside.
 * Refresh re-runs whatever statement the query holds, while the state selector replaces that
 * statement. The card commands change no data here: they fill a Preset and open the card window
 * through the window registry.
 */
#include "clients/uCariListe.h"
#include "data/PencereAdlari.h"

#include "clients/ClientCard.h"
#include "data/KodDegerleri.h"
#include "data/uDmDac.h"
#include "data/uGlobals.h"
#include "data/uRaporlar.h"
#include "platform/FormKit.h"
#include "platform/grid/Grid.h"
#include "platform/LookupCombo.h"
#include "platform/Messages.h"

#include <QAction>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv {

namespace {

// The state is a bound parameter, so one text serves both choices; durumSec binds :KD before
// opening.
const QString kDurumSql = QStringLiteral("select * from TBLCARIKAYIT where KAYITDURUMU=:KD Order By DOSYANO");

} // namespace

QString telefonMaskesi(const QVariant &v)
{
    // (999) 000-0000 over the stored text (a leading trunk 0 dropped); any other
    // number shows as stored
    const QString t = v.toString().trimmed();
    // Digits are counted without spaces or signs: "0532 123 45 67" has eleven, loses its leading 0
    // and shows as "(532) 123-4567". A number written with +90 has twelve and is returned as
    // stored, only trimmed.
    QString d;
    for (const QChar c : t)
        if (c.isDigit())
            d += c;
    if (d.size() == 11 && d.startsWith(QLatin1Char('0')))
        d.remove(0, 1);
    if (d.size() != 10)
        return t;
    return QStringLiteral("(%1) %2-%3").arg(d.left(3), d.mid(3, 3), d.mid(6));
}

TfrmCariListe::TfrmCariListe(QWidget *parent) : QWidget(parent)
{
    setObjectName(pencere::TfrmCariListe);
    setWindowTitle(QStringLiteral("Cari Kayıt Listesi"));
    TfrmDmDac *dm = TfrmDmDac::create();

    // Every toolbar and menu command is one QAction, so enabling or hiding it takes effect in the
    // toolbar, the context menu and the keys together.
    auto eylem = [this](const QString &metin, const char *ad) { return liste::komut(this, metin, ad); };
    barYeniCari = eylem(QStringLiteral("Yeni Cari"), "barYeniCari");
    barDuzenle = eylem(QStringLiteral("Düzenle"), "barDuzenle");
    barSil = eylem(QStringLiteral("Sil"), "barSil");
    barYenile = eylem(QStringLiteral("Yenile"), "barYenile");
    barKayitBul = eylem(QStringLiteral("Kayıt Bul"), "barKayitBul");
    barKaydiCogalt = eylem(QStringLiteral("Kaydı Çoğalt"), "barKaydiCogalt");
    barYazdir = eylem(QStringLiteral("Yazdir"), "barYazdir");
    barExcel = eylem(QStringLiteral("Excel"), "barExcel");
    barMhsbUcreti = eylem(QStringLiteral("Mhsb Ücreti"), "barMhsbUcreti");
    barKapat = eylem(QStringLiteral("Kapat"), "barKapat");

    // ---- "Cari İşlem"
    menuCariIslem = liste::yeniMenu(this, "menuCariIslem");
    cariIslemMenusuKur(menuCariIslem, false);
    // Enabled states are worked out again each time the menu opens, since the set of registered
    // windows is looked up and not remembered.
    connect(menuCariIslem, &QMenu::aboutToShow, this, &TfrmCariListe::komutDurumlari);

    barCariIslem = liste::menuDugmesi(this, QStringLiteral("Cari İşlem"), "barCariIslem", menuCariIslem);

    // The order matters: index 0 is Aktif and 1 is Pasif, which durumSec and the two context menu
    // entries rely on.
    txtKayitDurumu = new FixedListCombo({kayitDurum::aktif(), kayitDurum::pasif()}, this);
    txtKayitDurumu->setObjectName(QStringLiteral("txtKayitDurumu"));
    txtKayitDurumu->setToolTip(QStringLiteral("Cariler"));
    txtKayitDurumu->setPlaceholderText(QStringLiteral("Cariler"));
    // No choice at first, so the placeholder shows; the query then runs its own default statement,
    // not one limited to a state.
    txtKayitDurumu->setItemIndex(-1);
    txtKayitDurumu->setMinimumWidth(90);

    // ---- toolbar
    UstKomut = liste::komutCubugu(this);
    liste::cubukDoldur(UstKomut, {barYeniCari, barDuzenle, barSil, nullptr, barCariIslem, nullptr, barYenile, barKayitBul,
                                  barKaydiCogalt, nullptr, barYazdir, barExcel, barMhsbUcreti, nullptr, txtKayitDurumu,
                                  nullptr, barKapat});

    // ---- grid
    grCariler = new Grid(this);
    grCariler->setObjectName(QStringLiteral("grCariler"));
    // Columns marked hide() start out of sight, but a saved layout restored below may differ.
    // noSearch() keeps a column out of the find panel, so typed text is looked for in the file
    // number and the names, not in dates or phones.
    grCariler->setColumns({
        GridColumn::text(QStringLiteral("CARIKOD"), QStringLiteral("Cari Kod"), 110).hide(),
        GridColumn::text(QStringLiteral("DOSYANO"), QStringLiteral("Dosya No"), 85),
        GridColumn::date(QStringLiteral("BASLAMATARIHI"), QStringLiteral("Başlama Tarihi"), 120).centred().noSearch(),
        GridColumn::text(QStringLiteral("UNVANSIRKET"), QStringLiteral("Ünvan / Şirket"), 360),
        GridColumn::text(QStringLiteral("ADISOYADI"), QStringLiteral("Adı Soyadı"), 160).hide(),
        GridColumn::text(QStringLiteral("CARITIPI"), QStringLiteral("Cari Tipi"), 120).noSearch(),
        GridColumn::text(QStringLiteral("DEFTERTIPI"), QStringLiteral("Defter Tipi"), 110).hide().noSearch(),
        GridColumn::text(QStringLiteral("CALISMADRM"), QStringLiteral("Çalışma Durumu"), 135).hide().noSearch(),
        GridColumn::text(QStringLiteral("DOVIZ"), QStringLiteral("Hesap"), 60).noSearch(),
        GridColumn::text(QStringLiteral("ISTELEFON"), QStringLiteral("İş Telefon"), 135)
            .withDisplay(telefonMaskesi)
            .noSearch(),
        GridColumn::text(QStringLiteral("FAXTELEFON"), QStringLiteral("Fax Telefon"), 135).hide().noSearch(),
        GridColumn::text(QStringLiteral("CEPTEL1"), QStringLiteral("Cep Telefon 1"), 135)
            .withDisplay(telefonMaskesi)
            .noSearch(),
        GridColumn::text(QStringLiteral("CEPTEL2"), QStringLiteral("Cep Telefon 2"), 135).hide().noSearch(),
        GridColumn::text(QStringLiteral("EMAIL"), QStringLiteral("E-Mail"), 160).hide().noSearch(),
        GridColumn::text(QStringLiteral("WEBADRES"), QStringLiteral("Web Adres"), 160).hide().noSearch(),
        GridColumn::filler().noFocus().noSort().noFilter().noSearch(),
    });
    grCariler->setNavigatorVisible(true);
    grCariler->setIncrementalSearchColumn(QStringLiteral("UNVANSIRKET"));
    grCariler->setFindDelay(500);
    grCariler->setFindInfoText(QStringLiteral("BUL..."));
    // the layout first, then the rows; the list always starts unfiltered and unsorted
    if (QFileInfo::exists(ayarDosyasi()))
        grCariler->restoreLayout(ayarDosyasi());
    // The query is shared and may still hold the state statement and its KD value from an earlier
    // opening of this window. Both are dropped, so the list starts with the default statement
    // again.
    dm->QryCariListe.resetSql();
    dm->QryCariListe.clearBindings();
    grCariler->setModel(&dm->QryCariListe);
    grCariler->clearFilterAndSort();
    grCariler->setFindText(QString()); // the find text of the last run filters too

    popupGrid = liste::yeniMenu(this, "popupGrid");
    liste::menuDoldur(popupGrid, {barYeniCari, barDuzenle, barSil, nullptr, barYenile, nullptr, barKaydiCogalt, nullptr,
                                  barYazdir, barExcel, nullptr});
    QMenu *durumMenu = popupGrid->addMenu(QStringLiteral("Cariler"));
    durumMenu->setObjectName(QStringLiteral("popupDurum"));
    // These entries call durumSec with the combo's indexes, so both ways of choosing a state end
    // in the same code and the combo follows the menu.
    connect(durumMenu->addAction(kayitDurum::aktif()), &QAction::triggered, this, [this] { durumSec(0); });
    connect(durumMenu->addAction(kayitDurum::pasif()), &QAction::triggered, this, [this] { durumSec(1); });
    popupGrid->addSeparator();
    popupGrid->addAction(barKapat);
    connect(popupGrid, &QMenu::aboutToShow, this, &TfrmCariListe::komutDurumlari);
    liste::baglamMenusu(grCariler, popupGrid);

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    lay->addWidget(UstKomut);
    lay->addWidget(grCariler, 1);

    // ---- commands
    connect(barYeniCari, &QAction::triggered, this, &TfrmCariListe::barYeniCariClick);
    liste::duzenlemeKomutlariniBagla(this);
    liste::listeKomutlariniBagla(this);
    connect(barKaydiCogalt, &QAction::triggered, this, &TfrmCariListe::barKaydiCogaltClick);
    connect(barMhsbUcreti, &QAction::triggered, this, &TfrmCariListe::barMhsbUcretiClick);
    // activated is sent only for a user's choice. durumSec sets the combo itself, and with
    // currentIndexChanged that would call it again.
    connect(txtKayitDurumu, &QComboBox::activated, this, &TfrmCariListe::durumSec);

    // The ID is passed as a function, not a value, so each voucher command asks for the focused
    // client when it is used, not when it is connected.
    cariIslemleriBagla(this, [this] { return cariId(); });

    connect(grCariler, &Grid::rowDoubleClicked, this, [this](int) { ekstreAc(); });
    // Both signals are needed: filtering or sorting can put another client under the same grid row
    // number, and then only the change of the shown rows tells of it.
    connect(grCariler, &Grid::currentRowChanged, this, [this](int) { cariyiEsle(); });
    connect(grCariler, &Grid::rowsShownChanged, this, [this] { cariyiEsle(); });

    // ---- keys
    m_keys = new FunctionKeys(this);
    // The command states are passed along as a function, so a key can have them brought up to date
    // without a menu having been opened first.
    auto tus = [this](QKeyCombination k, QAction *a) { liste::tus(m_keys, k, a, [this] { komutDurumlari(); }); };
    tus(Qt::Key_F2, barYeniCari);
    tus(Qt::CTRL | Qt::Key_D, barDuzenle);
    tus(Qt::Key_Delete, barSil);
    tus(Qt::Key_F3, barKayitBul);
    tus(Qt::Key_F5, barYenile);
    tus(Qt::Key_F8, barYazdir);
    tus(Qt::CTRL | Qt::Key_E, barExcel);
    // The voucher actions from here on come from the CariIslemKomutlari base, whose menu was built
    // earlier in this constructor.
    tus(Qt::CTRL | Qt::Key_B, barBorcDekont);
    tus(Qt::CTRL | Qt::Key_A, barAlacakDekont);
    tus(Qt::CTRL | Qt::Key_T, barTahsilat);
    tus(Qt::CTRL | Qt::Key_O, barOdeme);
    tus(Qt::CTRL | Qt::Key_I, barGidenHavale);
    // Esc in a find box holding a text empties it (the grid's rule); otherwise it closes the list
    liste::escTusu(m_keys, grCariler, this);

    // only the administrator sees fees
    barMhsbUcreti->setVisible(yoneticiMi());
    // Sets the states for the toolbar, which has no aboutToShow to do it.
    komutDurumlari();
    // the rows at once: the main toolbar reads the current client right after opening the list
    barYenileClick();
    liste::cerceveKur(this, grCariler, ayarDosyasi(), nullptr, {}, {QStringLiteral("QryCariListe")});
}

TfrmCariListe::~TfrmCariListe() = default;

QString TfrmCariListe::ayarDosyasi() { return GridAyarYolu + QStringLiteral("CariListe.ini"); }

qint64 TfrmCariListe::cariId() const
{
    const int r = grCariler->currentRow();
    // 0 stands for no client; the callers test for it with id > 0 or pass it on as an empty
    // choice.
    return r < 0 ? 0 : grCariler->value(r, QStringLiteral("ID")).toLongLong();
}

void TfrmCariListe::cariyiEsle()
{
    // The data module's query carries the current client for the main toolbar.
    if (!frmDmDac || grCariler->model() != &frmDmDac->QryCariListe)
        return;
    // Grid rows count the shown rows in their shown order, while the query counts its own. If a
    // filter leaves only query rows 4 and 9, grid row 1 has to become 9. With nothing focused the
    // query gets -1, so outside readers do not go on with the client that was focused before.
    const int r = grCariler->currentRow();
    frmDmDac->QryCariListe.setCurrentRow(r < 0 ? -1 : grCariler->sourceRow(r));
}

void TfrmCariListe::komutDurumlari()
{
    auto kayitli = [](QLatin1StringView ad) { return Windows::isRegistered(ad); };
    // New, edit and delete all open the same card window, so one test covers the three; the
    // duplicate card is registered under its own name.
    const bool kart = kayitli(pencere::TfrmCariKayit);
    barYeniCari->setEnabled(kart);
    barDuzenle->setEnabled(kart);
    barSil->setEnabled(kart);
    barKaydiCogalt->setEnabled(kayitli(pencere::TfrmCariKayitCogalt));
    cariIslemDurumlari();
}

void TfrmCariListe::barYenileClick()
{
    // Filters go first, so a client just added or changed in another window cannot stay hidden
    // after the refresh.
    grCariler->clearFilterAndSort();
    DataQuery &q = TfrmDmDac::create()->QryCariListe;
    try {
        // The statement is not touched in either branch, so a list narrowed to Pasif stays on
        // Pasif after a refresh.
        if (!q.isOpen())
            q.open();
        else
            q.refresh();
    } catch (const fb::Error &e) {
        msg::error(QStringLiteral("Cari listesi okunamadı.\n") + QString::fromUtf8(e.what()),
                   QStringLiteral("Cari Kayıt Listesi"), this);
    }
    // Reached after a failed read too, so the query's current row matches whatever the grid then
    // shows.
    cariyiEsle();
}

void TfrmCariListe::durumSec(int index)
{
    // Other indexes, such as the combo's -1 for no choice, leave the list and its statement as
    // they are.
    if (index < 0 || index > 1)
        return;
    // Needed for calls from the context menu, where the combo has not moved yet; the value bound
    // below is read from the combo's text for this index.
    txtKayitDurumu->setItemIndex(index);
    DataQuery &q = TfrmDmDac::create()->QryCariListe;
    // The statement is replaced first, then old values are cleared and KD is bound, so the open
    // runs with the parameter of the new text alone.
    q.setSql(kDurumSql);
    q.clearBindings();
    q.bind(QStringLiteral("KD"), txtKayitDurumu->itemText(index));
    try {
        q.open();
    } catch (const fb::Error &e) {
        msg::error(QStringLiteral("Cari listesi okunamadı.\n") + QString::fromUtf8(e.what()),
                   QStringLiteral("Cari Kayıt Listesi"), this);
    }
    cariyiEsle();
}

namespace {
/// The focused client read again by its ID; false when no row comes back.
bool cariOkunur(qint64 id) { return id > 0 && !CariKartFormu::cariOku(id).isEmpty(); }
} // namespace

void TfrmCariListe::barYeniCariClick()
{
    // The preset carries no ID, so the card opens for a new client.
    Preset p;
    p.owner = this;
    Windows::open(pencere::TfrmCariKayit, p);
}

void TfrmCariListe::barDuzenleClick()
{
    // The client is read again by ID before the card opens, as the grid may still show one that
    // another PC has deleted meanwhile. Without a focused row the ID is 0 and the command ends
    // here.
    const qint64 id = cariId();
    if (!cariOkunur(id))
        return;
    Preset p;
    p.mode = Preset::Edit;
    p.id = id;
    p.owner = this;
    Windows::open(pencere::TfrmCariKayit, p);
}

void TfrmCariListe::barSilClick()
{
    // an unreadable client gives an empty card; its delete then asks for a client
    const qint64 id = cariId();
    Preset p;
    p.mode = Preset::Delete;
    // Unlike edit and duplicate, delete opens the card even when the client cannot be read, with 0
    // in place of the ID.
    p.id = cariOkunur(id) ? id : 0;
    p.owner = this;
    Windows::open(pencere::TfrmCariKayit, p);
}

void TfrmCariListe::barKaydiCogaltClick()
{
    const qint64 id = cariId();
    if (!cariOkunur(id))
        return;
    // The ID names the client to copy from, not one to be changed; the mode is left at its
    // default.
    Preset p;
    p.id = id;
    p.owner = this;
    Windows::open(pencere::TfrmCariKayitCogalt, p);
}

void TfrmCariListe::barKayitBulClick() { grCariler->toggleFindPanel(); }

bool TfrmCariListe::barYazdirClick()
{
    RaporIstegi istek;
    // The report reads the shared query under the name dbCariListe, so it prints the statement
    // last chosen, for example the Pasif clients after durumSec(1).
    istek.veriler.insert(QStringLiteral("dbCariListe"), &TfrmDmDac::create()->QryCariListe);
    return raporOnizle(QStringLiteral("rpCariListe"), istek, this);
}

// Works on the grid, unlike the print, which is fed by the query.
bool TfrmCariListe::barExcelClick() { return grCariler->exportWithDialog(this); }

void TfrmCariListe::barMhsbUcretiClick() { muhasebeUcretiniAc(this); }

// Without a focused row this passes 0 on as the client ID.
void TfrmCariListe::ekstreAc() { cariEkstresiniAc(cariId()); }

} // namespace kv
