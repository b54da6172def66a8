/*
 * Shows the statement of one bank account in one currency, with its totals below, and opens a row
 * in the window it was entered in. The account, currency and date fields all end in
 * barYenileClick, which runs the statement and totals queries that the two grids are bound to.
 * Since some of these fields are also set by code, m_toplu counts such changes and keeps their
 * handlers from querying again. Edit and delete go through duzenleSil to hareketiAc, which reads
 * the movement's type and prepares the preset, for transfers from both of their legs.
 */
#include "bank/uBnkHesapHareket.h"

#include "data/KodDegerleri.h"
#include "data/ListeSorgusu.h"
#include "data/PencereAdlari.h"
#include "data/uDmDac.h"
#include "data/uDmDacSql.h"
#include "data/uGlobals.h"
#include "data/uRaporlar.h"
#include "data/uSeciciler.h"
#include "platform/Edits.h"
#include "platform/FormKit.h"
#include "platform/ListeParcalari.h"
#include "platform/LookupCombo.h"
#include "platform/Messages.h"
#include "platform/grid/Grid.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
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

const QString kBaslik = QStringLiteral("Hesap Ekstre");
const QString kDuzenlemeBaslik = QStringLiteral("Kayıt Düzenleme");
const QString kKendiPenceresi =
    QStringLiteral("Bu kayıt kendi bölümünden düzenlenir; ilgili giriş penceresi henüz kullanılamıyor.");
// The part before the semicolon is for positive values, the part after it for negative ones with
// their minus sign. The sums take the form with a trailing space, the balance column the one
// without.
const QString kAmount = QStringLiteral(",0.00 ;-,0.00 ");
const QString kKalan = QStringLiteral(",0.00;-,0.00");

// Null and invalid values both become an empty text.
QString metinOf(const QVariant &v) { return v.isValid() && !v.isNull() ? v.toString() : QString(); }

/// The legs of a transfer in one movement table: every column of the rows
/// with this source link (and type, when given), first leg first.
QVariantMap ilkBacak(DataQuery &q, const QString &tablo, qint64 modulId, const QString &modulAdi,
                     const QString &tip, const QString &sira)
{
    // The table and the sort column go into the text because names cannot be bound; callers pass
    // constants for both, and the values are bound.
    QString sql = QStringLiteral("SELECT * FROM %1 WHERE (MODULID = :MID) AND (MODULADI = :MADI)").arg(tablo);
    if (!tip.isEmpty())
        sql += QStringLiteral(" AND (ISLEMTIPI = :IT)");
    q.setSql(sql + QStringLiteral(" ORDER BY ") + sira);
    q.clearBindings();
    q.bind(QStringLiteral("MID"), modulId).bind(QStringLiteral("MADI"), modulAdi);
    // Bound only under the same condition that put :IT into the text, so text and bindings stay in
    // step.
    if (!tip.isEmpty())
        q.bind(QStringLiteral("IT"), tip);
    q.open();
    QVariantMap m;
    if (q.isEmpty())
        return m;
    // The first row is copied out, because the caller may run the same query again for the other
    // leg. No row gives an empty map, which callers test or read as empty values.
    for (const QString &f : q.fields())
        m.insert(f, q.value(0, f));
    return m;
}

/// "the amount of whichever side holds one"
QVariant bacakTutari(const QVariantMap &b)
{
    // Only a null ALACAK passes on to BORC: null and 250 give 250, while a stored zero in ALACAK
    // counts as held.
    const QVariant a = b.value(QStringLiteral("ALACAK"));
    return a.isValid() && !a.isNull() ? a : b.value(QStringLiteral("BORC"));
}

} // namespace

TfrmBnkHesapHareket::TfrmBnkHesapHareket(const Preset &preset, QWidget *parent) : QWidget(parent)
{
    // The same constant stands in the list of windows that TfrmBnkHesapFis refreshes after a save
    // or delete, so the name has to stay the shared one.
    setObjectName(pencere::TfrmBnkHesapHareket);
    setWindowTitle(kBaslik);
    TfrmDmDac *dm = TfrmDmDac::create();

    // ---- toolbar
    UstKomut = liste::komutCubugu(this);
    menuYeniIslem = liste::yeniMenu(this, "menuYeniIslem");
    bankaIslemMenusuKur(menuYeniIslem);
    // The states are worked out again each time the menu opens, so they do not go stale while the
    // window stays up.
    connect(menuYeniIslem, &QMenu::aboutToShow, this, [this] { bankaIslemDurumlari(); });
    barYeni = liste::menuDugmesi(this, QStringLiteral("Yeni İşlem"), "barYeni", menuYeniIslem);
    UstKomut->addWidget(barYeni);
    liste::duzenlemeKomutlariniKur(this, UstKomut);
    liste::listeKomutlariniKur(this, UstKomut);
    barBaslamaTarih = liste::komut(this, QStringLiteral("Başlama Tarihi"), "barBaslamaTarih");
    barBitisTarih = liste::komut(this, QStringLiteral("Bitiş Tarihi"), "barBitisTarih");

    // ---- header
    auto *lblHesap = new QLabel(QStringLiteral("Hesap Seç"), this);
    txtHesapBilgisi = hesapSecici(this);
    txtHesapBilgisi->setObjectName(QStringLiteral("txtHesapBilgisi"));
    txtHesapBilgisi->setListFields({QStringLiteral("IBANNO"), QStringLiteral("BANKAADI")});
    txtHesapBilgisi->setDropDownRows(10);
    txtHesapBilgisi->setPopupWidth(500);
    txtHesapBilgisi->setUpperCase(true);
    txtHesapBilgisi->setMinimumWidth(380);
    lblHesap->setBuddy(txtHesapBilgisi);
    txtParaAdi = dovizSecici(this);
    txtParaAdi->setObjectName(QStringLiteral("txtParaAdi"));
    // Set before the change handler is connected, so it does not start a query while the window is
    // still being built.
    txtParaAdi->setItemText(doviz::tl());
    txtAraBasTarih = new DateEdit(this);
    txtAraBasTarih->setObjectName(QStringLiteral("txtAraBasTarih"));
    // An empty date is a valid state here: without a start date the statement has no range.
    txtAraBasTarih->setAllowEmpty(true);
    txtAraBasTarih->clear();
    txtAraBasTarih->setPlaceholderText(QStringLiteral("Başlama Tarihi"));
    txtAraBitTarih = new DateEdit(this);
    txtAraBitTarih->setObjectName(QStringLiteral("txtAraBitTarih"));
    txtAraBitTarih->setAllowEmpty(true);
    txtAraBitTarih->clear();
    txtAraBitTarih->setPlaceholderText(QStringLiteral("Bitiş Tarihi"));
    for (DateEdit *d : {txtAraBasTarih, txtAraBitTarih})
        d->setFixedWidth(130);
    txtParaAdi->setMaximumWidth(160);
    auto *ust = new QHBoxLayout;
    ust->addWidget(lblHesap);
    ust->addWidget(txtHesapBilgisi, 3);
    ust->addWidget(txtParaAdi, 1);
    ust->addSpacing(12);
    ust->addWidget(txtAraBasTarih);
    ust->addWidget(txtAraBitTarih);

    // ---- the statement grid (layout restored before the rows are bound)
    cxGrid1 = new Grid(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setColumns({
        GridColumn::dateTime(QStringLiteral("ISLEMTARIHSAAT"), QStringLiteral("Tarih /Saat"), 130)
            .withFormat(QStringLiteral("dd.MM.yyyy HH:mm"))
            .centred(),
        GridColumn::text(QStringLiteral("ISLEMAYI"), QStringLiteral("İşlem Ayı"), 70),
        GridColumn::text(QStringLiteral("ISLEMTIPI"), QStringLiteral("İşlem Tipi"), 110),
        GridColumn::text(QStringLiteral("ISLEMADI"), QStringLiteral("İşlem Adı"), 140),
        GridColumn::text(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), 220),
        GridColumn::amount(QStringLiteral("ALACAK"), QStringLiteral("Giriş"), 95).withSum(kAmount),
        GridColumn::amount(QStringLiteral("BORC"), QStringLiteral("Çıkış"), 95).withSum(kAmount),
        GridColumn::number(QStringLiteral("KALAN"), QStringLiteral("Kalan"), kKalan, 95),
        GridColumn::text(QStringLiteral("DOVIZ"), QStringLiteral("Hesap"), 50).centred(),
        GridColumn::text(QStringLiteral("EVRAKNO"), QStringLiteral("Evrak No"), 80),
        GridColumn::text(QStringLiteral("UNVANSIRKET"), QStringLiteral("Ünvan / Şirket"), 200),
        GridColumn::text(QStringLiteral("HRKKOD"), QStringLiteral("Hareket Kod"), 120).hide(),
        GridColumn::date(QStringLiteral("TARIH"), QStringLiteral("Tarih")).centred().hide(),
        GridColumn::time(QStringLiteral("SAAT"), QStringLiteral("Saat")).centred().hide(),
        GridColumn::number(QStringLiteral("KESORAN"), QStringLiteral("% Kesinti"), kAmount, 70).hide(),
        GridColumn::amount(QStringLiteral("KESTUTAR"), QStringLiteral("Kesinti Tutar"), 90).hide(),
        GridColumn::text(QStringLiteral("GCKOD"), QStringLiteral("G/C"), 50).hide(),
        GridColumn::text(QStringLiteral("ILGILINOT"), QStringLiteral("İlgili Not"), 150).hide(),
        GridColumn::date(QStringLiteral("VADESI"), QStringLiteral("Vadesi"), 75).centred().hide(),
    });
    // closeEvent writes this file, so it may not exist yet; the columns then keep the order and
    // widths given above.
    if (QFileInfo::exists(ayarDosyasi()))
        cxGrid1->restoreLayout(ayarDosyasi());
    // The grid shows the shared query itself, so barYenileClick refills it by running that query
    // and does not touch the grid's model.
    cxGrid1->setModel(&dm->QryHesapEkstre);
    cxGrid1->setRowHeight(25);
    liste::hareketGridi(cxGrid1);
    cxGrid1->setFindPanelVisible(false);

    cxGrid2 = new Grid(this);
    cxGrid2->setObjectName(QStringLiteral("cxGrid2"));
    cxGrid2->setColumns({
        GridColumn::text(QStringLiteral("DOVIZ"), QStringLiteral("Hesap"), 60).centred(),
        GridColumn::amount(QStringLiteral("TOPGIRIS"), QStringLiteral("Toplam Giriş"), 120),
        GridColumn::amount(QStringLiteral("TOPCIKIS"), QStringLiteral("Toplam Çıkış"), 120),
        GridColumn::amount(QStringLiteral("KALAN"), QStringLiteral("Kalan"), 120),
        GridColumn::text(QStringLiteral("DURUM"), QString(), 60).centred(),
    });
    cxGrid2->setModel(&dm->QryHesapBAB);
    liste::toplamGridi(cxGrid2);

    liste::hareketDuzeni(this, UstKomut, ust, cxGrid1)->addWidget(cxGrid2);

    // ---- context menu of the rows
    popupGrid = liste::yeniMenu(this, "popupGrid");
    // The row menu reuses the toolbar's submenu and commands, so it is filled after they exist.
    liste::altMenuEkle(popupGrid, QStringLiteral("Yeni İşlem"), menuYeniIslem);
    liste::menuDoldur(popupGrid, {barDuzenle, barSil, nullptr, barYenile, nullptr, barYazdir, barExcel, nullptr,
                                  barBaslamaTarih, barBitisTarih, nullptr, barKapat});
    liste::baglamMenusu(cxGrid1, popupGrid);

    // ---- commands
    bankaIslemleriBagla(this, [this] { return hesapId(); });
    liste::duzenlemeKomutlariniBagla(this);
    liste::listeKomutlariniBagla(this);
    liste::satirTarihi(barBaslamaTarih, cxGrid1, [this](const QDate &d) { txtAraBasTarih->setValue(d); });
    liste::satirTarihi(barBitisTarih, cxGrid1, [this](const QDate &d) { txtAraBitTarih->setValue(d); });
    connect(cxGrid1, &Grid::rowDoubleClicked, this, [this](int) { barDuzenleClick(); });
    // Reacts only to a choice by the user. While hesapAc sets the picker, m_toplu is above zero
    // and the refresh is left to hesapAc.
    connect(txtHesapBilgisi, &LookupCombo::keyValueChanged, this, [this] {
        if (m_toplu == 0)
            hesapDegisti();
    });
    connect(txtParaAdi, &QComboBox::currentIndexChanged, this, [this] {
        if (m_toplu == 0)
            hesapDegisti();
    });
    // A typed date counts once the field is left; a pick from the calendar
    // and a date set by a command count at once.
    onDateChosen(txtAraBasTarih, this, [this] { baslamaDegisti(); });
    onDateChosen(txtAraBitTarih, this, [this] { bitisDegisti(); });

    // ---- keys
    m_keys = new FunctionKeys(this);
    // F2 opens the menu of the new entries, since there are several kinds to choose from.
    m_keys->bind(Qt::Key_F2, [this] { liste::menuyuAc(barYeni); });
    listeTuslariBagla(m_keys, this);

    bankaIslemDurumlari();
    resize(1139, 600);
    // A missing preset reads as 0, and the window then opens without an account.
    const qint64 h = preset.value(QStringLiteral("txtHesapBilgisi")).toLongLong();
    if (h > 0)
        hesapAc(h);
}

TfrmBnkHesapHareket::~TfrmBnkHesapHareket() = default;

QString TfrmBnkHesapHareket::ayarDosyasi() const { return GridAyarYolu + QStringLiteral("HesapHareket.ini"); }

// An empty picker gives 0, which the refresh passes on as the account.
qint64 TfrmBnkHesapHareket::hesapId() const { return txtHesapBilgisi->keyValue().toLongLong(); }

// The name belonging to the chosen item is preferred; when there is none, the text in the field is
// used, trimmed.
QString TfrmBnkHesapHareket::doviz() const
{
    const QString d = doviz::adi(txtParaAdi->itemIndex());
    return d.isEmpty() ? txtParaAdi->currentText().trimmed() : d;
}

// The picker is set with its handler held off and the refresh is then called directly. So it runs
// exactly once, also when the account was already the chosen one. An ID the picker does not take
// leaves it empty, and the statement is then asked for account 0.
void TfrmBnkHesapHareket::hesapAc(qint64 id)
{
    {
        ++m_toplu;
        if (!txtHesapBilgisi->setKeyValue(id))
            txtHesapBilgisi->clear();
        --m_toplu;
    }
    hesapDegisti();
}

void TfrmBnkHesapHareket::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Only the first show loads the rows. Showing the window again later keeps the rows, filter
    // and position as they were.
    if (m_ilkGosterim) {
        m_ilkGosterim = false;
        barYenileClick();
    }
}

void TfrmBnkHesapHareket::closeEvent(QCloseEvent *e)
{
    // Keeps the column layout for the next opening, where the constructor restores it.
    cxGrid1->saveLayout(ayarDosyasi());
    QWidget::closeEvent(e);
}

// ---- refresh ---------------------------------------------------------------------

void TfrmBnkHesapHareket::barYenileClick()
{
    // Comes first, so the new rows are not hidden by a filter left from the last account and stand
    // in the query's own order. hesapDegisti counts on that when it goes to the last row.
    cxGrid1->clearFilterAndSort();
    TfrmDmDac *dm = TfrmDmDac::create();
    // Both queries are run in one call with the same account, currency and dates, so the totals
    // below match the rows above.
    ekstreyiYenile(dm->QryHesapEkstre, dm->QryHesapBAB, QStringLiteral("HID"), QStringLiteral("ID"), hesapId(),
                   doviz(), txtAraBasTarih->value(), txtAraBitTarih->value(), kBaslik);
}

void TfrmBnkHesapHareket::hesapDegisti()
{
    // A change of account or currency ends on the last row of the statement, while a plain refresh
    // does not move there. An empty statement has no row to go to.
    barYenileClick();
    if (cxGrid1->rowCount() > 0)
        cxGrid1->setCurrentRow(cxGrid1->rowCount() - 1);
}

// ---- dates -----------------------------------------------------------------------

void TfrmBnkHesapHareket::baslamaDegisti()
{
    // The date was set by code that refreshes on its own.
    if (m_toplu > 0)
        return;
    const QDate bas = txtAraBasTarih->value();
    if (bas.isValid()) {
        // The end date is set with the counter raised, so bitisDegisti returns at once and the one
        // refresh below serves both dates. A start of 10.02.2024 gives an end of 29.02.2024; any
        // end date chosen before is replaced.
        ++m_toplu;
        // to the end of the start date's month
        txtAraBitTarih->setValue(liste::ayinSonGunu(bas));
        --m_toplu;
    }
    // a cleared start date takes the range away: every date again
    barYenileClick();
}

void TfrmBnkHesapHareket::bitisDegisti()
{
    if (m_toplu > 0)
        return;
    // An end date alone is no range, so nothing is queried until there is a start date. To choose
    // another end, the start has to be set first, since setting it moves the end.
    if (txtAraBasTarih->value().isValid())
        barYenileClick();
}

// ---- commands --------------------------------------------------------------------

void TfrmBnkHesapHareket::barKayitBulClick() { cxGrid1->toggleFindPanel(); }

bool TfrmBnkHesapHareket::barExcelClick() { return cxGrid1->exportWithDialog(this); }

// The report reads the two queries as the last refresh left them; nothing is queried again here.
// An empty currency field is printed as TL.
bool TfrmBnkHesapHareket::barYazdirClick()
{
    TfrmDmDac *dm = TfrmDmDac::create();
    RaporIstegi istek;
    istek.veriler.insert(QStringLiteral("dbHesapEkstre"), &dm->QryHesapEkstre);
    istek.veriler.insert(QStringLiteral("dbHesapBAB"), &dm->QryHesapBAB);
    istek.metinler.insert(QStringLiteral("BankaAdiIban"), hesapSecimMetni(txtHesapBilgisi));
    const QString para = txtParaAdi->currentText().trimmed();
    istek.metinler.insert(QStringLiteral("MmParaAdi"), para.isEmpty() ? doviz::tl() : para);
    return raporOnizle(QStringLiteral("rpHesapEkstre"), istek, this);
}

void TfrmBnkHesapHareket::barDuzenleClick() { duzenleSil(Preset::Edit); }

void TfrmBnkHesapHareket::barSilClick() { duzenleSil(Preset::Delete); }

void TfrmBnkHesapHareket::duzenleSil(Preset::Mode mod)
{
    // Without a focused row the command does nothing.
    const int row = cxGrid1->currentRow();
    if (row < 0)
        return;
    // refused rows are told apart by the type text the row shows
    const HareketTuru *t = bankaHareketTuruMetinden(metinOf(cxGrid1->value(row, QStringLiteral("ISLEMTIPI"))));
    // Refuses by what the list shows, before the database is asked. hareketiAc tests the stored
    // row again, as it may have changed since the list was read. A type text that is not known
    // here goes on to that test too.
    if (t && !belgeAcmaReddi(t->acma).isEmpty()) {
        msg::show(belgeAcmaReddi(t->acma), kDuzenlemeBaslik);
        return;
    }
    hareketiAc(cxGrid1->value(row, QStringLiteral("ID")).toLongLong(), mod, this);
}

// Returns the name of the window it opened, or an empty text when none was opened. The stored type
// decides everything: whether it may be opened, in which window, and what the preset carries. The
// mode is only passed on, so editing and deleting take the same path.
QString TfrmBnkHesapHareket::hareketiAc(qint64 hareketId, Preset::Mode mod, QWidget *owner)
{
    TfrmDmDac *dm = TfrmDmDac::create();
    DataQuery &q = dm->QryHesapHarBul;
    try {
        // The query is shared and may still hold another window's text and bindings.
        q.resetSql();
        q.clearBindings();
        q.bind(QStringLiteral("HHID"), hareketId);
        q.open();
    } catch (const fb::Error &e) {
        q.close();
        msg::show(e.message(), kBaslik, msg::Icon::Error);
        return QString();
    }
    if (q.isEmpty())
        return QString(); // deleted meanwhile
    const HareketTuru *t = bankaHareketTuruMetinden(metinOf(q.value(0, QStringLiteral("ISLEMTIPI"))));
    // A type without an entry in the table, or below one without a window, ends quietly; a refusal
    // with a reason and a window that is not registered give a message.
    if (!t)
        return QString();
    if (!belgeAcmaReddi(t->acma).isEmpty()) {
        msg::show(belgeAcmaReddi(t->acma), kDuzenlemeBaslik);
        return QString();
    }
    if (t->acma == BelgeAcma::Yok || t->pencere.isEmpty())
        return QString();
    if (!Windows::isRegistered(t->pencere)) {
        msg::show(kKendiPenceresi, kDuzenlemeBaslik);
        return QString();
    }

    Preset p;
    p.mode = mod;
    p.owner = owner;
    p.modal = true;
    const QString kod = t->kod;
    // Everything needed from the row is taken before the window opens, because a voucher window
    // runs this same query again to load itself.
    const qint64 modulId = q.value(0, QStringLiteral("MODULID")).toLongLong();
    try {
        if (t->acma == BelgeAcma::Satir) {
            // the vouchers and the transfers with a client load their row by its ID
            p.id = hareketId;
        } else if (kod == bankaTip::HVC() || kod == bankaTip::HVG()) {
            // both legs of the transfer between two accounts, by its number
            DataQuery &b = dm->QryHspVirmanBul;
            // Both legs are in the same table under one number, and only ISLEMTIPI tells them
            // apart. The result is the same whichever of the two rows was chosen.
            const QVariantMap cikis = ilkBacak(b, QStringLiteral("TBLBNKHESAPHAR"), modulId, t->modulAdi,
                                               bankaTip::HVC(), QStringLiteral("ID"));
            const QVariantMap giris = ilkBacak(b, QStringLiteral("TBLBNKHESAPHAR"), modulId, t->modulAdi,
                                               bankaTip::HVG(), QStringLiteral("ID"));
            p.id = modulId;
            QVariantMap &v = p.values;
            v.insert(QStringLiteral("EditVirModulID"), modulId);
            // The out leg goes first and the in leg writes over it, so with both present the in
            // leg's amount and currency stand. When one leg is missing, the values come from the
            // other.
            for (const QVariantMap *bacak : {&cikis, &giris}) {
                if (bacak->isEmpty())
                    continue;
                v.insert(QStringLiteral("txtToplamTutar"), bacakTutari(*bacak));
                v.insert(QStringLiteral("txtParaAdi"), metinOf(bacak->value(QStringLiteral("DOVIZ"))).trimmed());
            }
            // Date, time and month are taken from the out leg only; without it the preset does not
            // carry them.
            if (!cikis.isEmpty()) {
                v.insert(QStringLiteral("txtTarih"), cikis.value(QStringLiteral("TARIH")));
                v.insert(QStringLiteral("txtSaat"), cikis.value(QStringLiteral("SAAT")));
                v.insert(QStringLiteral("txtIslemAyi"), metinOf(cikis.value(QStringLiteral("ISLEMAYI"))).trimmed());
                v.insert(QStringLiteral("txtAciklamaCikis"), cikis.value(QStringLiteral("ACIKLAMA")));
                v.insert(QStringLiteral("txtHesapBilgisiCikis"), cikis.value(QStringLiteral("HESAPID")));
            }
            if (!giris.isEmpty()) {
                v.insert(QStringLiteral("txtAciklamaGiris"), giris.value(QStringLiteral("ACIKLAMA")));
                v.insert(QStringLiteral("txtHesapBilgisiGiris"), giris.value(QStringLiteral("HESAPID")));
            }
        } else {
            // the bank leg and the cash leg of a transfer with a cash box
            const bool kasaya = kod == bankaTip::KSV();
            const QString bag = t->modulAdi;
            // No type is asked for, since the two legs are in different tables and the number with
            // MODULADI finds each of them.
            const QVariantMap banka = ilkBacak(dm->QryHspVirmanBul, QStringLiteral("TBLBNKHESAPHAR"), modulId, bag,
                                               QString(), QStringLiteral("MODULID"));
            const QVariantMap kasa = ilkBacak(dm->QryKasaVirmanBul, QStringLiteral("TBLKASAHAR"), modulId, bag,
                                              QString(), QStringLiteral("MODULID"));
            p.id = modulId;
            QVariantMap &v = p.values;
            // An empty leg gives empty values here, where the branch above leaves the entry out of
            // the preset.
            v.insert(kasaya ? QStringLiteral("txtHesapBilgisiCikis") : QStringLiteral("txtHesapBilgisiGiris"),
                     banka.value(QStringLiteral("HESAPID")));
            v.insert(kasaya ? QStringLiteral("txtKasaBilgisiGiris") : QStringLiteral("txtKasaBilgisiCikis"),
                     kasa.value(QStringLiteral("KASAID")));
            v.insert(QStringLiteral("EditID"), banka.value(QStringLiteral("MODULID")));
            v.insert(QStringLiteral("txtTarih"), banka.value(QStringLiteral("TARIH")));
            v.insert(QStringLiteral("txtSaat"), banka.value(QStringLiteral("SAAT")));
            v.insert(QStringLiteral("txtIslemAyi"), metinOf(banka.value(QStringLiteral("ISLEMAYI"))).trimmed());
            v.insert(QStringLiteral("txtToplamTutar"),
                     banka.value(kasaya ? QStringLiteral("BORC") : QStringLiteral("ALACAK")));
            v.insert(QStringLiteral("txtParaAdi"), metinOf(banka.value(QStringLiteral("DOVIZ"))).trimmed());
            v.insert(QStringLiteral("txtHesapAciklama"), banka.value(QStringLiteral("ACIKLAMA")));
            v.insert(QStringLiteral("txtKasaAciklama"), kasa.value(QStringLiteral("ACIKLAMA")));
        }
    } catch (const fb::Error &e) {
        // If reading a leg fails, the window is not opened at all, so the user does not edit a
        // transfer that was filled only in part.
        msg::show(e.message(), kBaslik, msg::Icon::Error);
        return QString();
    }
    // Stands outside the try, so the handler above covers only the reading of the legs and not
    // what happens in the opened window.
    Windows::open(t->pencere, p);
    return QString(t->pencere);
}

} // namespace kv
