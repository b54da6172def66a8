/*
 * Lists the movements of all clients over a query that belongs to the data module, with an
 * optional date range, a print and an Excel export. Date changes, by the user or from the focused
 * row, and the refresh command all end in listele, which rebuilds the statement from the two date
 * fields and reopens the query behind the grid. m_sessiz mutes the date handlers while the window
 * writes a field itself, and m_bas and m_bit hold the last dates dealt with, so that leaving an
 * unchanged field does nothing.
 */
#include "clients/uSiraliCariHarList.h"
#include "data/PencereAdlari.h"

#include "clients/ListWindowParts.h"
#include "data/uDmDac.h"
#include "data/uDmDacSql.h"
#include "data/uGlobals.h"
#include "data/uRaporlar.h"
#include "platform/Edits.h"
#include "platform/FormKit.h"
#include "platform/grid/Grid.h"
#include "platform/Messages.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>
#include <QVBoxLayout>

namespace kv {

namespace {
const QString kBaslik = QStringLiteral("Cari Hareket Listesi");
} // namespace

TfrmSiraliCariHarList::TfrmSiraliCariHarList(QWidget *parent) : QWidget(parent)
{
    setObjectName(pencere::TfrmSiraliCariHarList);
    setWindowTitle(kBaslik);
    // create() is called again in listele and for the print; the window relies on getting the same
    // module each time, since the grid is bound to the address of this one's query.
    TfrmDmDac *dm = TfrmDmDac::create();

    txtBaslamaTarihi = liste::tarihAlani(this, "txtBaslamaTarihi", QStringLiteral("Başlama Tarihi"), 140);
    txtBitisTarihi = liste::tarihAlani(this, "txtBitisTarihi", QStringLiteral("Bitiş Tarihi"), 140);

    barYenile = liste::komut(this, QStringLiteral("Yenile"), "barYenile");
    barKayitBul = liste::komut(this, QStringLiteral("Kayıt Bul"), "barKayitBul");
    barYazdir = liste::komut(this, QStringLiteral("Yazdır"), "barYazdir");
    barExcel = liste::komut(this, QStringLiteral("Excel"), "barExcel");
    barKapat = liste::komut(this, QStringLiteral("Kapat"), "barKapat");
    barBaslamaTarihi = liste::komut(this, QStringLiteral("Başlama Tarihi"), "barBaslamaTarihi");
    barBitisTarihi = liste::komut(this, QStringLiteral("Bitiş Tarihi"), "barBitisTarihi");
    UstKomut = liste::komutCubugu(this);
    liste::cubukDoldur(UstKomut, {txtBaslamaTarihi, txtBitisTarihi, nullptr, barYenile, barKayitBul, nullptr, barYazdir,
                                  barExcel, nullptr, barKapat});

    const QString toplam = QStringLiteral("#,#.00");
    grHareketler = new Grid(this);
    grHareketler->setObjectName(QStringLiteral("grHareketler"));
    grHareketler->setColumns({
        GridColumn::text(QStringLiteral("UNVANSIRKET"), QStringLiteral("Ünvan / Şirket"), 250),
        GridColumn::text(QStringLiteral("HRKKOD"), QStringLiteral("Hareket Kod"), 110).hide(),
        GridColumn::date(QStringLiteral("TARIH"), QStringLiteral("Tarih")).centred().hide(),
        GridColumn::time(QStringLiteral("SAAT"), QStringLiteral("Saat")).centred().hide(),
        GridColumn::text(QStringLiteral("ISLEMAYI"), QStringLiteral("İşlem Ayı"), 70).centred(),
        GridColumn::text(QStringLiteral("ISLEMTIPI"), QStringLiteral("İşlem Tipi"), 110).centred(),
        GridColumn::text(QStringLiteral("ISLEMADI"), QStringLiteral("İşlem Adı"), 150),
        GridColumn::text(QStringLiteral("EVRAKNO"), QStringLiteral("Evrak No"), 80).hide(),
        GridColumn::dateTime(QStringLiteral("ISLEMTARIHSAAT"), QStringLiteral("Tarih /Saat"), 120)
            .withFormat(QStringLiteral("dd.MM.yyyy HH:mm")),
        GridColumn::text(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), 200),
        GridColumn::amount(QStringLiteral("BORC"), QStringLiteral("Borç"), 100).withSum(toplam),
        GridColumn::amount(QStringLiteral("ALACAK"), QStringLiteral("Alacak"), 100).withSum(toplam),
        GridColumn::text(QStringLiteral("DOVIZ"), QStringLiteral("Hesap"), 55).centred(),
        GridColumn::date(QStringLiteral("VADESI"), QStringLiteral("Vadesi"), 80).centred(),
        GridColumn::text(QStringLiteral("VADEDRM"), QStringLiteral("Vade Durum"), 75).centred().hide(),
        GridColumn::text(QStringLiteral("GCKOD"), QStringLiteral("G/C"), 50).centred().hide(),
        GridColumn::text(QStringLiteral("ILGILINOT"), QStringLiteral("İlgili Not"), 150).hide(),
    });
    // The saved layout needs the columns to exist, so it follows setColumns. The same path goes to
    // cerceveKur below.
    grHareketler->restoreLayout(ayarDosyasi());
    grHareketler->setModel(&dm->QryCariHareket);
    liste::hareketGridi(grHareketler);
    grHareketler->setIncrementalSearchColumn(QStringLiteral("UNVANSIRKET"));

    popupGrid = liste::yeniMenu(this, "popupGrid");
    liste::menuDoldur(popupGrid, {barYenile, nullptr, barYazdir, barExcel, nullptr, barBaslamaTarihi, barBitisTarihi,
                                  nullptr, barKapat});
    liste::baglamMenusu(grHareketler, popupGrid);

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    lay->addWidget(UstKomut);
    lay->addWidget(grHareketler, 1);

    liste::listeKomutlariniBagla(this);
    // the focused row's date; the start date set this way keeps the end date
    liste::satirTarihi(barBaslamaTarihi, grHareketler, [this](const QDate &d) {
        // Without the raised counter the handler of the start date would run baslamaDegisti and
        // move the end date to the month's end.
        ++m_sessiz;
        txtBaslamaTarihi->setValue(d);
        --m_sessiz;
        // Recorded here because listele, which otherwise does it, is skipped while the end date is
        // empty. If 10.03 is taken from a row and the field is later left untouched,
        // baslamaDegisti finds the same date and returns.
        m_bas = d;
        if (txtBitisTarihi->value().isValid())
            listele();
    });
    liste::satirTarihi(barBitisTarihi, grHareketler, [this](const QDate &d) {
        // Muted so that the range is not listed twice, once by bitisDegisti and once by the call
        // below. m_bit needs no line of its own, as listele always runs here and stores it.
        ++m_sessiz;
        txtBitisTarihi->setValue(d);
        --m_sessiz;
        listele();
    });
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

    m_keys = new FunctionKeys(this);
    liste::tus(m_keys, Qt::Key_F5, barYenile);
    liste::tus(m_keys, Qt::Key_F3, barKayitBul);
    liste::tus(m_keys, Qt::Key_F8, barYazdir);
    liste::tus(m_keys, Qt::CTRL | Qt::Key_E, barExcel);
    liste::escTusu(m_keys, grHareketler, this);
    liste::cerceveKur(this, grHareketler, ayarDosyasi(), [this] { barYenileClick(); }, {},
                      {QStringLiteral("QryCariHareket")});
}

TfrmSiraliCariHarList::~TfrmSiraliCariHarList() = default;

QString TfrmSiraliCariHarList::ayarDosyasi() { return GridAyarYolu + QStringLiteral("CariHarSirali.ini"); }

// Works from the fields and not from arguments, so callers set the dates first. Only two valid
// dates make a range: with 01.03 as start and no end, tarihAraligi is false, nothing is bound and
// the statement is built without a range.
void TfrmSiraliCariHarList::listele()
{
    const QDate bas = txtBaslamaTarihi->value(), bit = txtBitisTarihi->value();
    // Both dates are noted before the query opens, so after a failed read, leaving a field
    // unchanged does not try again; the refresh command does.
    m_bas = bas;
    m_bit = bit;
    SorguSecimi s = SorguSecimi::oturum();
    s.tarihAraligi = bas.isValid() && bit.isValid();
    DataQuery &q = TfrmDmDac::create()->QryCariHareket;
    q.close();
    q.setSql(dmSorguSql(QStringLiteral("QryCariHareket"), s));
    // Drops the dates of an earlier range, which the new statement may have no parameters for.
    q.clearBindings();
    // Must follow the same condition the statement was built with, as Tarih1 and Tarih2 belong to
    // the range form only.
    if (s.tarihAraligi) {
        q.bind(QStringLiteral("Tarih1"), bas);
        q.bind(QStringLiteral("Tarih2"), bit);
    }
    try {
        q.open();
    } catch (const fb::Error &e) {
        msg::error(QStringLiteral("Cari hareketleri okunamadı.\n") + e.message(), kBaslik, this);
    }
}

void TfrmSiraliCariHarList::baslamaDegisti()
{
    const QDate bas = txtBaslamaTarihi->value();
    // Merely passing through the field must not overwrite an end date the user chose: 05.03 to
    // 10.03 stays as it is instead of becoming 05.03 to 31.03.
    if (bas == m_bas)
        return;
    // Stored before the check for an empty field, so that clearing the start and then entering the
    // same date again counts as a change.
    m_bas = bas;
    if (!bas.isValid())
        return; // emptied: the rows stay
    // the end of the start date's month, and that range listed
    ++m_sessiz;
    // A start of 15.02.2024 gives 29.02.2024 as end. It is set muted, since the listele call below
    // covers both dates in one read.
    txtBitisTarihi->setValue(liste::ayinSonGunu(bas));
    --m_sessiz;
    listele();
}

// Clearing the end date is a change too and brings back the unlimited list, as the range is then
// incomplete.
void TfrmSiraliCariHarList::bitisDegisti()
{
    if (txtBitisTarihi->value() != m_bit)
        listele();
}

// The fields are emptied before listele reads them. That call also resets m_bas and m_bit to
// invalid dates, so the range shown before can be entered again and is taken as new.
void TfrmSiraliCariHarList::barYenileClick()
{
    grHareketler->clearFilterAndSort();
    // every movement again, newest first, whatever range was shown
    ++m_sessiz;
    txtBaslamaTarihi->clear();
    txtBitisTarihi->clear();
    --m_sessiz;
    listele();
}

void TfrmSiraliCariHarList::barKayitBulClick() { grHareketler->toggleFindPanel(); }

bool TfrmSiraliCariHarList::barYazdirClick()
{
    RaporIstegi istek;
    // The report gets the address of the query behind the grid, with no select of its own, so it
    // depends on what listele last opened.
    istek.veriler.insert(QStringLiteral("dbSiraliCariHar"), &TfrmDmDac::create()->QryCariHareket);
    return raporOnizle(QStringLiteral("rpSiraliCariHar"), istek, this);
}

bool TfrmSiraliCariHarList::barExcelClick() { return grHareketler->exportWithDialog(this); }

} // namespace kv
