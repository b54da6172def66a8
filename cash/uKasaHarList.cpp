/*
 * Builds the cash statement window and drives it. A change of box, currency or date ends in
 * barYenileClick, which hands the choices and two queries of the shared TfrmDmDac module to
 * ekstreyiYenile; both grids are bound to those queries once, in the constructor. Edit and delete
 * look up the current row's movement type, check that its window is registered and open it modally
 * with a Preset; for transfers, transferAlanlari first gathers the field values from both legs.
 * The constructor may load a box before the window is visible, and showEvent then skips its own
 * first load.
 */
#include "cash/uKasaHarList.h"

#include "data/KodDegerleri.h"
#include "data/ListeSorgusu.h"
#include "data/PencereAdlari.h"
#include "data/uDmDac.h"
#include "data/uDmDacSql.h"
#include "data/uGlobals.h"
#include "data/uKayit.h"
#include "data/uRaporlar.h"
#include "data/uSeciciler.h"
#include "platform/Edits.h"
#include "platform/FormKit.h"
#include "platform/grid/Grid.h"
#include "platform/LookupCombo.h"
#include "platform/Messages.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QSignalBlocker>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv {

namespace {

const QString kBaslik = QStringLiteral("Kasa Ekstre");
const QString kDuzenlemeBaslik = QStringLiteral("Kayıt Düzenleme");
const QString kKendiPenceresi =
    QStringLiteral("Bu kayıt kendi bölümünden düzenlenir; ilgili giriş penceresi henüz kullanılamıyor.");
// Each format has a positive and a negative half, split by the semicolon. This one goes to the
// footer sums and ends both halves with a space; kKalan formats the balance column and has none.
const QString kTutar = QStringLiteral(",0.00 ;-,0.00 ");
const QString kKalan = QStringLiteral(",0.00;-,0.00");

/// The amount of a leg, from whichever column holds it.
QVariant legTutari(const fb::Query &q)
{
    // Tries ALACAK first and falls back to BORC when ALACAK is missing, null or zero. A row with
    // ALACAK 0 and BORC 250 gives 250, and a row with ALACAK 250 gives 250 without a look at BORC.
    // If neither holds an amount, the caller gets whatever BORC contains, which may be null.
    const QVariant a = q.value(QStringLiteral("ALACAK"));
    return a.isValid() && !a.isNull() && a.toDouble() != 0 ? a : q.value(QStringLiteral("BORC"));
}

} // namespace

// The order of the steps matters. The toolbar helpers come first because the context menu and the
// key bindings use the actions they create, the fields get their starting values before their
// signals are connected, and a preset box is opened at the very end, when both grids exist.
TfrmKasaHarList::TfrmKasaHarList(const Preset &preset, QWidget *parent) : QWidget(parent)
{
    setObjectName(pencere::TfrmKasaHarList);
    setWindowTitle(kBaslik);
    TfrmDmDac *dm = TfrmDmDac::create();

    // ---- toolbar
    UstKomut = liste::komutCubugu(this);
    menuYeniIslem = liste::yeniMenu(this, "menuYeniIslem");
    // The menu is given a function instead of a number, so the box ID is read when it is asked for
    // and follows later changes of the picker.
    kasaIslemMenusuKur(menuYeniIslem, [this] { return kasaId(); });
    connect(menuYeniIslem, &QMenu::aboutToShow, this, [this] { kasaIslemDurumlari(); });
    barYeniIslem = liste::menuDugmesi(this, QStringLiteral("Yeni İşlem"), "barYeniIslem", menuYeniIslem);
    UstKomut->addWidget(barYeniIslem);
    liste::duzenlemeKomutlariniKur(this, UstKomut);
    liste::listeKomutlariniKur(this, UstKomut);
    barBaslamaTarihi = liste::komut(this, QStringLiteral("Başlama Tarihi"), "barBaslamaTarihi");
    barBitisTarihi = liste::komut(this, QStringLiteral("Bitiş Tarihi"), "barBitisTarihi");

    // ---- filter bar; the box picker lists the boxes this user may see
    try {
        // A database error is dropped here so that the window can still be built.
        kutuSecimleriniUygula();
    } catch (const fb::Error &) {
    }
    lookupAc(QStringLiteral("QryKasaLookup"));
    QFont orta(QStringLiteral("Arial"));
    orta.setBold(true);
    orta.setPixelSize(13);
    lblKasaSec = new QLabel(QStringLiteral("Kasa Seç"), this);
    lblKasaSec->setFont(orta);
    txtKasaBilgisi = kasaSecici(this);
    txtKasaBilgisi->setObjectName(QStringLiteral("txtKasaBilgisi"));
    txtKasaBilgisi->setToolTip(QStringLiteral("Kasa Seç"));
    txtKasaBilgisi->setUpperCase(true);
    txtKasaBilgisi->setDropDownRows(10);
    txtKasaBilgisi->setFont(orta);
    txtKasaBilgisi->setMinimumWidth(280);
    txtParaAdi = dovizSecici(this);
    txtParaAdi->setObjectName(QStringLiteral("txtParaAdi"));
    txtParaAdi->setToolTip(QStringLiteral("Hesap Seç"));
    txtParaAdi->setPlaceholderText(QStringLiteral("Hesap Seç"));
    // Set before currentIndexChanged is connected further down. A connected signal would run
    // kasaDegisti now, and that uses cxGrid1, which has not been created yet.
    txtParaAdi->setItemText(doviz::tl());
    txtParaAdi->setFont(orta);
    txtAraBasTarih = new DateEdit(this);
    txtAraBasTarih->setObjectName(QStringLiteral("txtAraBasTarih"));
    txtAraBasTarih->setToolTip(QStringLiteral("Başlama Tarihi"));
    txtAraBasTarih->setPlaceholderText(QStringLiteral("Başlama Tarihi"));
    txtAraBitTarih = new DateEdit(this);
    txtAraBitTarih->setObjectName(QStringLiteral("txtAraBitTarih"));
    txtAraBitTarih->setPlaceholderText(QStringLiteral("Bitiş Tarihi"));
    for (DateEdit *d : {txtAraBasTarih, txtAraBitTarih}) {
        // Both dates may stay empty and start that way, so the first statement is asked for
        // without a range.
        d->setAllowEmpty(true);
        d->clear();
        d->setFont(orta);
        d->setMinimumWidth(135);
    }
    auto *ust = new QHBoxLayout;
    ust->addWidget(lblKasaSec);
    ust->addWidget(txtKasaBilgisi, 3);
    ust->addWidget(txtParaAdi, 1);
    ust->addSpacing(12);
    ust->addWidget(txtAraBasTarih);
    ust->addWidget(txtAraBitTarih);
    ust->addStretch(1);

    // ---- the statement (layout restored before the rows are bound)
    cxGrid1 = new Grid(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setColumns({
        GridColumn::text(QStringLiteral("HRKKOD"), QStringLiteral("Hareket Kod"), 120).hide(),
        GridColumn::date(QStringLiteral("TARIH"), QStringLiteral("Tarih")).centred().hide(),
        GridColumn::time(QStringLiteral("SAAT"), QStringLiteral("Saat")).centred().hide(),
        GridColumn::dateTime(QStringLiteral("ISLEMTARIHSAAT"), QStringLiteral("Tarih /Saat"), 135)
            .withFormat(QStringLiteral("dd.MM.yyyy HH:mm"))
            .centred(),
        GridColumn::text(QStringLiteral("ISLEMAYI"), QStringLiteral("İşlem Ayı"), 70),
        GridColumn::text(QStringLiteral("ISLEMTIPI"), QStringLiteral("İşlem Tipi"), 110),
        GridColumn::text(QStringLiteral("ISLEMADI"), QStringLiteral("İşlem Adı"), 140),
        GridColumn::text(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), 215),
        GridColumn::amount(QStringLiteral("ALACAK"), QStringLiteral("Giriş"), 95).withSum(kTutar),
        GridColumn::amount(QStringLiteral("BORC"), QStringLiteral("Çıkış"), 95).withSum(kTutar),
        GridColumn::number(QStringLiteral("KALAN"), QStringLiteral("Kalan"), kKalan, 95),
        GridColumn::text(QStringLiteral("DOVIZ"), QStringLiteral("Hesap"), 50).centred(),
        GridColumn::text(QStringLiteral("EVRAKNO"), QStringLiteral("Evrak No"), 80),
        GridColumn::text(QStringLiteral("GCKOD"), QStringLiteral("G/C"), 50).hide(),
        GridColumn::text(QStringLiteral("ILGILINOT"), QStringLiteral("İlgili Not"), 150).hide(),
        GridColumn::date(QStringLiteral("VADESI"), QStringLiteral("Vadesi"), 75).centred(),
        GridColumn::text(QStringLiteral("KASAADI"), QStringLiteral("Kasa Adı"), 120).hide(),
        GridColumn::text(QStringLiteral("UNVANSIRKET"), QStringLiteral("Ünvan / Şirket"), 200),
        GridColumn::filler(),
    });
    // The columns must be defined before this call, because the stored layout is applied to them.
    cxGrid1->restoreLayout(ayarDosyasi());
    cxGrid1->setModel(&dm->QryKasaEkstre);
    // Drops any filter or sort order the grid may hold. KALAN is a running balance and makes sense
    // only when the rows stand in the query's own order with none left out.
    cxGrid1->clearFilterAndSort();
    cxGrid1->setRowHeight(25);
    cxGrid1->setHeaderHeight(25);
    liste::hareketGridi(cxGrid1);
    cxGrid1->setFindPanelVisible(false);

    cxGrid2 = new Grid(this);
    cxGrid2->setObjectName(QStringLiteral("cxGrid2"));
    cxGrid2->setColumns({
        GridColumn::text(QStringLiteral("DOVIZ"), QStringLiteral("Hesap"), 60).centred(),
        GridColumn::amount(QStringLiteral("TOPLAMGIRIS"), QStringLiteral("Toplam Giriş"), 120),
        GridColumn::amount(QStringLiteral("TOPLAMCIKIS"), QStringLiteral("Toplam Çıkış"), 120),
        GridColumn::amount(QStringLiteral("KALAN"), QStringLiteral("Kalan"), 120),
        GridColumn::text(QStringLiteral("DURUM"), QStringLiteral("Durum"), 70).centred(),
    });
    // The totals hold one row per currency, so the currency identifies a row.
    cxGrid2->setKeyField(QStringLiteral("DOVIZ"));
    cxGrid2->setModel(&dm->QryKasaBAB);
    liste::toplamGridi(cxGrid2);

    liste::hareketDuzeni(this, UstKomut, ust, cxGrid1)->addWidget(cxGrid2);

    // ---- context menu of the rows
    popupGrid = liste::yeniMenu(this, "popupGrid");
    liste::altMenuEkle(popupGrid, QStringLiteral("Yeni İşlem"), menuYeniIslem);
    liste::menuDoldur(popupGrid, {barDuzenle, barSil, nullptr, barYenile, nullptr, barYazdir, barExcel, nullptr,
                                  barBaslamaTarihi, barBitisTarihi, nullptr, barKapat});
    liste::baglamMenusu(cxGrid1, popupGrid);

    // ---- commands
    liste::duzenlemeKomutlariniBagla(this);
    liste::listeKomutlariniBagla(this);
    // The date is put into the field and the handler is then called by hand, so this command takes
    // the same path as a date the user enters.
    liste::satirTarihi(barBaslamaTarihi, cxGrid1, [this](const QDate &d) {
        tarihKoy(txtAraBasTarih, d);
        baslamaDegisti();
    });
    liste::satirTarihi(barBitisTarihi, cxGrid1, [this](const QDate &d) {
        tarihKoy(txtAraBitTarih, d);
        bitisDegisti();
    });
    connect(cxGrid1, &Grid::rowDoubleClicked, this, [this](int) { barDuzenleClick(); });
    // The ID has to be stored before kasaDegisti runs, because the refresh reads it back through
    // kasaId(). An invalid key converts to 0, which means that no box is chosen.
    connect(txtKasaBilgisi, &LookupCombo::keyValueChanged, this, [this](const QVariant &id) {
        m_kasaId = id.toLongLong();
        if (m_toplu == 0)
            kasaDegisti();
    });
    connect(txtParaAdi, &QComboBox::currentIndexChanged, this, [this] {
        if (m_toplu == 0)
            kasaDegisti();
    });
    kullaniciTarihi(txtAraBasTarih, this, [this] { baslamaDegisti(); });
    kullaniciTarihi(txtAraBitTarih, this, [this] { bitisDegisti(); });

    // ---- keys
    m_keys = new FunctionKeys(this);
    // The entry states are brought up to date before the menu is opened by key, as is done when it
    // is opened with the mouse.
    m_keys->bind(Qt::Key_F2, [this] {
        kasaIslemDurumlari();
        liste::menuyuAc(barYeniIslem);
    });
    liste::duzenlemeTuslari(m_keys, this);
    liste::listeTuslari(m_keys, this);
    m_keys->bind(Qt::Key_Escape, [this] { close(); });
    kasaIslemTuslari(m_keys);

    kasaIslemDurumlari();
    resize(1139, 600);
    // A missing key yields an invalid QVariant and therefore 0. The window then starts without a
    // box, and the first refresh is left to showEvent.
    const qint64 k = preset.value(QStringLiteral("txtKasaBilgisi")).toLongLong();
    if (k > 0)
        kasaAc(k);
}

TfrmKasaHarList::~TfrmKasaHarList() = default;

TfrmKasaHarList *TfrmKasaHarList::kasaIcinAc(qint64 kasaId)
{
    // The key name passed here is the one the constructor reads from its preset, so the two must
    // be changed together. kasaAc is handed over as the way to set the box on a window.
    return liste::kayitIcinAc(pencere::TfrmKasaHarList, QStringLiteral("txtKasaBilgisi"), kasaId,
                              &TfrmKasaHarList::kasaAc);
}

// The constructor restores the grid layout from this path and closeEvent writes it back, so both
// must keep using this method.
QString TfrmKasaHarList::ayarDosyasi() const { return GridAyarYolu + QStringLiteral("KasaHarList.ini"); }

qint64 TfrmKasaHarList::kasaId() const { return m_kasaId; }

QString TfrmKasaHarList::doviz() const
{
    // The position is tried first, so position 1 gives the name for the dollar whatever the combo
    // shows. Only a position that doviz::adi answers with an empty string falls through to the
    // visible text.
    const QString d = doviz::adi(txtParaAdi->itemIndex());
    // a currency the office added after the three is listed by its name
    return d.isEmpty() ? txtParaAdi->currentText().trimmed() : d;
}

void TfrmKasaHarList::kasaAc(qint64 id)
{
    {
        // Without the blocker, keyValueChanged would refresh the statement once and kasaDegisti
        // below a second time. Since the connected lambda does not run either, m_kasaId has to be
        // read back from the picker afterwards. Reading it there instead of copying id makes it 0
        // when setKeyValue refuses the box.
        const QSignalBlocker b(txtKasaBilgisi);
        if (!txtKasaBilgisi->setKeyValue(id))
            txtKasaBilgisi->clear();
    }
    // a box the picker does not list (another user's) is not shown
    m_kasaId = txtKasaBilgisi->keyValue().toLongLong();
    // Called even when the box was refused, so that the refresh runs for the new state and not
    // just for a valid choice.
    kasaDegisti();
}

void TfrmKasaHarList::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Only the first show loads data; hiding and showing the window again does not. When the
    // constructor has already loaded a preset box, m_yuklendi is true and the same query is not
    // run twice.
    if (m_ilkGosterim) {
        m_ilkGosterim = false;
        if (!m_yuklendi)
            barYenileClick();
    }
}

void TfrmKasaHarList::closeEvent(QCloseEvent *e)
{
    // The statement query belongs to the shared data module and not to this window, so it is
    // closed explicitly; destroying the window would leave it open.
    cxGrid1->saveLayout(ayarDosyasi());
    TfrmDmDac::create()->QryKasaEkstre.close();
    QWidget::closeEvent(e);
}

void TfrmKasaHarList::kasaDegisti()
{
    // The refresh must come first, because the row count below is that of the new rows. They are
    // in date order, so the last one is the latest movement: with 40 rows, index 39 is selected.
    // An empty statement selects nothing.
    barYenileClick();
    if (cxGrid1->rowCount() > 0)
        cxGrid1->setCurrentRow(cxGrid1->rowCount() - 1);
}

void TfrmKasaHarList::barYenileClick()
{
    // A filter or sort left from the previous rows would break the running balance of the new
    // ones, so it is removed before they are loaded.
    cxGrid1->clearFilterAndSort();
    TfrmDmDac *dm = TfrmDmDac::create();
    // Box, currency and range are read from the fields at each call, so a refresh requested by
    // another window keeps the user's choices. m_yuklendi is set only on success and is not reset,
    // so a load that fails before the first show is tried again by showEvent.
    if (ekstreyiYenile(dm->QryKasaEkstre, dm->QryKasaBAB, QStringLiteral("KID"), QStringLiteral("ID"), kasaId(),
                       doviz(), txtAraBasTarih->value(), txtAraBitTarih->value(), kBaslik))
        m_yuklendi = true;
}

// ---- dates -----------------------------------------------------------------------

void TfrmKasaHarList::baslamaDegisti()
{
    if (m_toplu > 0)
        return;
    // the range runs to the end of the start date's month; clearing the
    // start leaves the end as it is (no range applies without both)
    const QDate bas = txtAraBasTarih->value();
    // Replaces any end date already entered. A start of 10.02.2024 puts 29.02.2024 into the end
    // field. The refresh comes after this, so it works with both new dates.
    if (bas.isValid())
        tarihKoy(txtAraBitTarih, liste::ayinSonGunu(bas));
    barYenileClick();
}

void TfrmKasaHarList::bitisDegisti()
{
    if (m_toplu > 0)
        return;
    barYenileClick();
}

// ---- commands --------------------------------------------------------------------

void TfrmKasaHarList::barKayitBulClick() { cxGrid1->toggleFindPanel(); }

bool TfrmKasaHarList::barExcelClick() { return cxGrid1->exportWithDialog(this); }

bool TfrmKasaHarList::barYazdirClick()
{
    // The report receives pointers to the queries the grids are bound to, so it prints the rows
    // last loaded and runs no selection of its own here.
    TfrmDmDac *dm = TfrmDmDac::create();
    RaporIstegi istek;
    istek.veriler.insert(QStringLiteral("dbKasaEkstre"), &dm->QryKasaEkstre);
    istek.veriler.insert(QStringLiteral("dbKasaHarTop"), &dm->QryKasaBAB);
    istek.metinler.insert(QStringLiteral("KasaKodAd"), txtKasaBilgisi->text().trimmed());
    const QString para = txtParaAdi->currentText().trimmed();
    // An empty currency text is printed as the TL name, so the heading is not left blank.
    istek.metinler.insert(QStringLiteral("MmParaAdi"), para.isEmpty() ? doviz::tl() : para);
    return raporOnizle(QStringLiteral("rpKasaEkstre"), istek, this);
}

void TfrmKasaHarList::barDuzenleClick() { duzenleSil(false); }

void TfrmKasaHarList::barSilClick() { duzenleSil(true); }

void TfrmKasaHarList::duzenleSil(bool silme)
{
    // Edit and delete share this path and differ only in the mode put into the Preset. No row is
    // removed here; the window that is opened does that. Without a current row the command does
    // nothing.
    const int row = cxGrid1->currentRow();
    if (row < 0)
        return;
    // The type is found through the text in the ISLEMTIPI column, so that text must match an entry
    // of the type table. A row whose text is unknown is passed over without a message.
    const HareketTuru *tur = kasaHareketTuruMetinden(cxGrid1->value(row, QStringLiteral("ISLEMTIPI")).toString());
    if (!tur)
        return;
    switch (tur->acma) {
    // Yok ends silently, while cheque and note rows explain why they are refused. Only single rows
    // and transfers go on to open a window.
    case BelgeAcma::Yok:
        return;
    case BelgeAcma::Cek:
    case BelgeAcma::Senet:
        msg::show(belgeAcmaReddi(tur->acma), kDuzenlemeBaslik);
        return;
    case BelgeAcma::Satir:
    case BelgeAcma::Virman:
        break;
    }
    // Checked before the transfer legs are read, so the database is not queried for a window that
    // cannot be opened.
    if (!Windows::isRegistered(tur->pencere)) {
        msg::show(kKendiPenceresi, kDuzenlemeBaslik);
        return;
    }
    Preset p;
    p.mode = silme ? Preset::Delete : Preset::Edit;
    p.modal = true;
    p.owner = this;
    // A single-row document is identified by its own ID. The legs of a transfer have different IDs
    // but share MODULID: if rows 71 and 72 both carry 15, either of them opens transfer 15.
    if (tur->acma == BelgeAcma::Satir) {
        p.id = cxGrid1->value(row, QStringLiteral("ID")).toLongLong();
        // Collection and payment get the taller size of 450; the other single-row windows get 360.
        p.size = QSize(560, tur->pencere == pencere::TfrmKasaTahsilat || tur->pencere == pencere::TfrmKasaOdeme
                                ? 450 : 360);
    } else {
        p.id = cxGrid1->value(row, QStringLiteral("MODULID")).toLongLong();
        try {
            // The values are read before the window opens. If that fails, the error is shown and
            // nothing is opened, so the user does not face a transfer with blank fields.
            p.values = transferAlanlari(belgeIslemi(), *tur, p.id);
        } catch (const fb::Error &e) {
            msg::show(e.message(), kBaslik, msg::Icon::Error);
            return;
        }
        p.size = QSize(560, 450);
    }
    Windows::open(tur->pencere, p);
}

QVariantMap TfrmKasaHarList::transferAlanlari(fb::Transaction &tr, const HareketTuru &tur, qint64 numara)
{
    // The keys put into this map are control names of the window that will receive it. Renaming a
    // control there means changing its key here.
    QVariantMap v;
    auto metin = [](const QVariant &x) { return x.toString().trimmed(); };
    if (tur.kod == kasaTip::KVC() || tur.kod == kasaTip::KVG()) {
        // both legs of a box-to-box transfer, the one that left the source first
        for (const QString &it : {kasaTip::KVC(), kasaTip::KVG()}) {
            // Both legs carry the same MODULID and MODULADI, so ISLEMTIPI is what tells them
            // apart. A leg that is not found is skipped, and the other one still fills its fields.
            fb::Query q(tr, QStringLiteral("select * from TBLKASAHAR where (MODULID=:MID) AND (MODULADI=:MADI)"
                                           " and (ISLEMTIPI=:IT) ORDER BY ID"));
            q.bind(QStringLiteral("MID"), numara).bind(QStringLiteral("MADI"), modulAdi::virman());
            q.bind(QStringLiteral("IT"), it).open();
            if (q.isEmpty())
                continue;
            // Only the description and the box have separate keys for each side. Date, time,
            // month, amount and currency use the same key in both rounds, so the values of the
            // incoming leg, read second, replace those of the outgoing one.
            const bool cikis = it == kasaTip::KVC();
            v.insert(QStringLiteral("txtTarih"), q.value(QStringLiteral("TARIH")));
            v.insert(QStringLiteral("txtSaat"), q.value(QStringLiteral("SAAT")));
            v.insert(QStringLiteral("txtIslemAyi"), metin(q.value(QStringLiteral("ISLEMAYI"))));
            v.insert(cikis ? QStringLiteral("txtAciklamaCikis") : QStringLiteral("txtAciklamaGiris"),
                     q.value(QStringLiteral("ACIKLAMA")));
            // The two legs keep the amount in different columns. For a transfer of 500 the
            // outgoing leg has it in BORC and the incoming leg in ALACAK, and legTutari returns
            // 500 for both.
            v.insert(QStringLiteral("txtToplamTutar"), legTutari(q));
            v.insert(QStringLiteral("txtParaAdi"), metin(q.value(QStringLiteral("DOVIZ"))));
            v.insert(QStringLiteral("EditVirModulID"), q.value(QStringLiteral("MODULID")));
            v.insert(cikis ? QStringLiteral("txtKasaBilgisiCikis") : QStringLiteral("txtKasaBilgisiGiris"),
                     q.value(QStringLiteral("KASAID")));
        }
        return v;
    }
    // a transfer between a box and a bank account: its cash leg and its bank leg
    const bool hesaba = tur.kod == kasaTip::HSV();
    const QString bag = hesaba ? modulAdi::hesabaVir() : modulAdi::kasayaVir();
    // The cash and bank legs live in different tables and are joined only by the same MODULID and
    // MODULADI. The number alone would also match rows that other modules stored under it.
    fb::Query kasa(tr, QStringLiteral("select * from TBLKASAHAR where (MODULID=:KID) AND (MODULADI=:MKADI)"
                                      " ORDER BY MODULID, ID"));
    kasa.bind(QStringLiteral("KID"), numara).bind(QStringLiteral("MKADI"), bag).open();
    fb::Query banka(tr, QStringLiteral("select * from TBLBNKHESAPHAR where (MODULID=:BID) AND (MODULADI=:MBADI)"
                                       " ORDER BY MODULID, ID"));
    banka.bind(QStringLiteral("BID"), numara).bind(QStringLiteral("MBADI"), bag).open();
    if (kasa.isEmpty() && banka.isEmpty())
        return v;
    // The bank leg supplies only the account and its description. Date, time, month, amount and
    // currency come from the cash leg, so those keys are absent from the map when only the bank
    // leg exists.
    if (!banka.isEmpty()) {
        v.insert(hesaba ? QStringLiteral("txtHesapBilgisiGiris") : QStringLiteral("txtHesapBilgisiCikis"),
                 banka.value(QStringLiteral("HESAPID")));
        v.insert(QStringLiteral("txtHesapAciklama"), banka.value(QStringLiteral("ACIKLAMA")));
    }
    if (!kasa.isEmpty()) {
        v.insert(hesaba ? QStringLiteral("txtKasaBilgisiCikis") : QStringLiteral("txtKasaBilgisiGiris"),
                 kasa.value(QStringLiteral("KASAID")));
        v.insert(QStringLiteral("EditID"), metin(kasa.value(QStringLiteral("MODULID"))));
        v.insert(QStringLiteral("txtTarih"), kasa.value(QStringLiteral("TARIH")));
        v.insert(QStringLiteral("txtSaat"), kasa.value(QStringLiteral("SAAT")));
        v.insert(QStringLiteral("txtIslemAyi"), metin(kasa.value(QStringLiteral("ISLEMAYI"))));
        // Money going to an account leaves the box, so its amount is in BORC; money coming from an
        // account is in ALACAK. Moving 300 from the box to an account therefore reads BORC.
        v.insert(QStringLiteral("txtToplamTutar"),
                 kasa.value(hesaba ? QStringLiteral("BORC") : QStringLiteral("ALACAK")));
        v.insert(QStringLiteral("txtParaAdi"), metin(kasa.value(QStringLiteral("DOVIZ"))));
        v.insert(QStringLiteral("txtKasaAciklama"), kasa.value(QStringLiteral("ACIKLAMA")));
    }
    return v;
}

} // namespace kv
