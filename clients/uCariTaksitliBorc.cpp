/*
 * Gathers the instalments of one client in an in-memory table and saves them together.
 * btnEkleClick() checks the header fields and appends a row, the grid lets the cells be edited in
 * place, and btnKaydetClick() turns the rows into a CariTopluBelgesi for topluKaydet(). The rows
 * do not hold the client: his id is read from the picker at the save. That is why each method that
 * adds or removes rows ends in tabloDegisti(), which locks the picker while rows exist.
 */
#include "clients/uCariTaksitliBorc.h"

#include "clients/CariTopluBelgesi.h"
#include "clients/ClientVoucher.h"
#include "clients/UcretParcalari.h"
#include "data/KodDegerleri.h"
#include "data/uDmDac.h"
#include "data/uSeciciler.h"
#include "platform/Edits.h"
#include "platform/EntryFields.h"
#include "platform/FormKit.h"
#include "platform/LookupCombo.h"
#include "platform/Messages.h"
#include "platform/RowModel.h"
#include "platform/grid/Grid.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

TfrmCariTaksitliBorc::TfrmCariTaksitliBorc(QWidget *parent) : GirisFormu(pencere::TfrmCariTaksitliBorc, parent)
{
    setWindowTitle(QStringLiteral("Cari Taksitli Borç"));
    txtUnvanSirket = cariSecici(this);
    txtUnvanSirket->setObjectName(QStringLiteral("txtUnvanSirket"));
    txtBaslamaTarih = tarihAlani(QStringLiteral("txtBaslamaTarih"));
    txtIslemAdi = islemAdiSecici(this);
    txtIslemAdi->setObjectName(QStringLiteral("txtIslemAdi"));
    txtAciklama = new QLineEdit(this);
    txtAciklama->setObjectName(QStringLiteral("txtAciklama"));
    txtAciklama->setMaxLength(300); // ACIKLAMA
    txtTutar = new AmountField(this);
    txtTutar->setObjectName(QStringLiteral("txtTutar"));
    txtTutar->setValue(0);
    txtIslemAyi = ayAdiSecici(this);
    txtIslemAyi->setObjectName(QStringLiteral("txtIslemAyi"));
    // Never shown to the user, but its text goes into ISLEMAYI of each appended row, so it has to
    // follow the start date.
    txtIslemAyi->hide();
    txtParaAdi = dovizSecici(this);
    txtParaAdi->setObjectName(QStringLiteral("txtParaAdi"));
    txtParaAdi->hide();
    // Keeps the hidden month in step with the date: moving the start date from January to February
    // makes the next "Ekle" store February without a further step by the user.
    connect(txtBaslamaTarih, &DateEdit::valueChanged, this, [this](const QDate &d) { tarihtenAySec(txtIslemAyi, d); });

    // operation names hold their full width (50)
    memTaksitBorc = bellekTablosu(QStringLiteral("memTaksitBorc"),
                                  {QStringLiteral("TARIH"), QStringLiteral("SAAT"), QStringLiteral("ISLEMAYI"),
                                   QStringLiteral("ISLEMTIPI"), QStringLiteral("ISLEMADI"), QStringLiteral("ACIKLAMA"),
                                   QStringLiteral("BORC"), QStringLiteral("DOVIZ")},
                                  this);
    grTaksitBorc = new Grid(this);
    grTaksitBorc->setObjectName(QStringLiteral("grTaksitBorc"));
    // Edits go straight into the table, so the save writes what the cells hold and not what the
    // header held when the row was added. DOVIZ takes no focus and keeps the value given by
    // btnEkleClick().
    grTaksitBorc->setColumns({
        GridColumn::date(QStringLiteral("TARIH"), QStringLiteral("Tarih"), 80).centred().allowEdit(),
        GridColumn::text(QStringLiteral("ISLEMAYI"), QStringLiteral("İşlem Ayı"), 65).allowEdit().withItems(AyAdlari()),
        GridColumn::text(QStringLiteral("ISLEMADI"), QStringLiteral("İşlem Adı"), 160)
            .allowEdit()
            .withLookup(TfrmDmDac::create()->query(QStringLiteral("QryIslemAdiLook")), QStringLiteral("ISLEMADI"),
                        QStringLiteral("ISLEMADI"))
            .withUpperCase(),
        GridColumn::text(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), 180).allowEdit().withMaxLength(300),
        GridColumn::number(QStringLiteral("BORC"), QStringLiteral("Borç"), QStringLiteral(",0.00;-,0.00"), 100)
            .allowEdit()
            .withSum(QStringLiteral(",0.00;-,0.00")),
        GridColumn::text(QStringLiteral("DOVIZ"), QStringLiteral("Hesap"), 45).noFocus(),
        GridColumn::button(QStringLiteral("SIL"), QString(), QStringLiteral("Sil"), 45).noSort().noFilter().noSearch(),
    });
    grTaksitBorc->setModel(memTaksitBorc);
    grTaksitBorc->setColumnMoving(false);
    tabloGorunumu(grTaksitBorc, 22);
    // The grid has a single button column, so the column name is ignored. The row is a shown row,
    // which satirSil() translates.
    connect(grTaksitBorc, &Grid::buttonClicked, this, [this](int row, const QString &) { satirSil(row); });

    const TabloDugmeleri d = tabloDugmeleri(this);
    btnEkle = d.ekle;
    btnKaydet = d.kaydet;
    btnTemizle = d.temizle;
    btnKapat = d.kapat;

    auto *g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Cari Ünvan"), this), 0, 0);
    g->addWidget(txtUnvanSirket, 0, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Başlama Tarihi"), this), 1, 0);
    g->addWidget(txtBaslamaTarih, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Aylık Tutar"), this), 1, 2);
    g->addWidget(txtTutar, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("İşlem Adı"), this), 2, 0);
    g->addWidget(txtIslemAdi, 2, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Açıklama"), this), 3, 0);
    g->addWidget(txtAciklama, 3, 1, 1, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    auto *ana = new QVBoxLayout(this);
    ana->addLayout(g);
    ana->addWidget(grTaksitBorc, 1);
    ana->addLayout(buttonRow({btnEkle, btnKaydet, btnTemizle, nullptr, btnKapat}));

    connect(btnEkle, &QPushButton::clicked, this, [this] { btnEkleClick(); });
    connect(btnKaydet, &QPushButton::clicked, this, [this] { btnKaydetClick(); });
    connect(btnTemizle, &QPushButton::clicked, this, &TfrmCariTaksitliBorc::btnTemizleClick);
    connect(btnKapat, &QPushButton::clicked, this, &QWidget::close);
    tuslariBagla(btnEkle, btnKaydet, btnTemizle, btnKapat);
    escHucreyiBirakir(this, keys(), {grTaksitBorc});
    secicileriBagla(txtUnvanSirket);

    // The order follows one entry from client to description and ends on "Ekle", so an instalment
    // can be entered by keyboard alone.
    setTabOrder(txtUnvanSirket, txtBaslamaTarih);
    setTabOrder(txtBaslamaTarih, txtTutar);
    setTabOrder(txtTutar, txtIslemAdi);
    setTabOrder(txtIslemAdi, txtAciklama);
    setTabOrder(txtAciklama, btnEkle);
    setFixedSize(750, 550);
}

// The month is also set directly, so it is right even if setting the date emits no change signal.
void TfrmCariTaksitliBorc::varsayilanlar()
{
    txtBaslamaTarih->setValue(QDate::currentDate());
    tarihtenAySec(txtIslemAyi, txtBaslamaTarih->value());
    txtParaAdi->setItemText(doviz::tl());
}

void TfrmCariTaksitliBorc::gosterildi() { setTarihKont(QDate::currentDate()); }

// Must run after every change in the number of rows. Without it the picker could be changed under
// existing rows, and the save would book them to the newly picked client.
void TfrmCariTaksitliBorc::tabloDegisti()
{
    const bool dolu = memTaksitBorc->count() > 0;
    // the rows are this client's instalments: another client is picked for a new debt
    txtUnvanSirket->setEnabled(!dolu);
}

// The checks run in the order of the fields and stop at the first that fails, before the table is
// touched. The header keeps its values after an append: for three equal instalments the user
// changes only the date between presses.
bool TfrmCariTaksitliBorc::btnEkleClick()
{
    auto uyari = [](const QString &t, QWidget *alan) { return eksik(t, alan, QStringLiteral("Uyarı")); };
    if (seciliCari(txtUnvanSirket) <= 0)
        return uyari(QStringLiteral("Cari Ünvan bilgisi seçilmelidir..."), txtUnvanSirket);
    // An empty field and an impossible date are refused alike, so the header never supplies a row
    // without a date.
    if (txtBaslamaTarih->isEmpty() || !txtBaslamaTarih->value().isValid())
        return uyari(QStringLiteral("TARİH bilgisi yazılmalıdır..."), txtBaslamaTarih);
    // Zero counts as not entered. A cell can still be edited to zero later, which is why the save
    // looks at the amounts again.
    if (txtTutar->value() == 0)
        return uyari(QStringLiteral("AYLIK TUTAR bilgisi yazılmalıdır..."), txtTutar);
    // Taken from the chosen entry's key, not from the displayed text; a key of blanks counts as no
    // choice.
    const QString ad = txtIslemAdi->keyValue().toString().trimmed();
    if (ad.isEmpty())
        return uyari(QStringLiteral("İŞLEM ADI bilgisi seçilmelidir..."), txtIslemAdi);
    // The row gets copies of the values, so later changes in the header leave the rows already
    // added as they are.
    memTaksitBorc->appendRow(QVariantMap{
        {QStringLiteral("TARIH"), txtBaslamaTarih->value()},
        {QStringLiteral("ISLEMAYI"), txtIslemAyi->currentText()},
        {QStringLiteral("ISLEMADI"), ad},
        {QStringLiteral("ACIKLAMA"), txtAciklama->text()},
        {QStringLiteral("BORC"), txtTutar->value()},
        {QStringLiteral("DOVIZ"), doviz::tl()},
    });
    btnKaydet->setEnabled(true);
    tabloDegisti();
    return true;
}

void TfrmCariTaksitliBorc::satirSil(int row)
{
    // The grid may show the rows in another order than the table holds them. Sorted by amount,
    // shown row 0 may be table row 2, and removing row 0 of the table would delete a different
    // instalment. A negative result means the row has no counterpart.
    const int kaynak = grTaksitBorc->sourceRow(row);
    if (kaynak < 0)
        return;
    memTaksitBorc->removeRow(kaynak);
    // Mirrors btnEkleClick(), which enables the button with the first row.
    if (memTaksitBorc->count() == 0)
        btnKaydet->setEnabled(false);
    tabloDegisti();
}

// Drops the rows only. The header fields keep their values, and the client can be picked again
// because the table is empty.
void TfrmCariTaksitliBorc::btnTemizleClick()
{
    memTaksitBorc->clear();
    btnKaydet->setEnabled(false);
    tabloDegisti();
}

// The document starts empty and is filled by the zorunlu step, which has to run before the rows
// are written. The lambda holds belge by reference, so belge must live until topluKaydet()
// returns.
Sonuc TfrmCariTaksitliBorc::btnKaydetClick()
{
    CariTopluBelgesi belge;
    // The start date goes into the request as midnight of that day, or as a null date-time when
    // the field is empty.
    KayitIstegi r = kayitIstegi(txtBaslamaTarih->isEmpty() ? QDateTime()
                                                           : QDateTime(txtBaslamaTarih->value(), QTime(0, 0)));
    r.zorunlu = [&] {
        // Read once and given to each row of the document, since the table has no client column.
        const qint64 cari = seciliCari(txtUnvanSirket);
        if (cari <= 0) {
            msg::show(QStringLiteral("Cari Ünvan bilgisi seçilmelidir..."), QStringLiteral("Uyarı"), msg::Icon::Warning);
            return false;
        }
        // every row carries the time of the save
        const QTime saat = QTime::currentTime();
        // One amount other than zero is enough. Rows of 500 and 0 pass and both go into the
        // document; rows of 0 and 0 are refused.
        bool tutarVar = false;
        for (int i = 0; i < memTaksitBorc->count(); ++i) {
            CariTopluSatir s = tablodanSatir(memTaksitBorc, i, cari, QStringLiteral("BORC"));
            s.saat = saat;
            tutarVar = tutarVar || s.tutar != 0;
            belge.satirlar << s;
        }
        // An empty table ends here too, because the loop never ran and the flag is still false.
        if (!tutarVar) {
            yazilacakYok();
            return false;
        }
        return true;
    };
    // Runs after a successful save. The chosen client is not cleared, and tabloDegisti() makes his
    // picker usable again now that the table is empty. Setting the date to today also brings the
    // hidden month along through valueChanged.
    r.kaydedildi = [this] {
        txtTutar->setValue(0);
        txtBaslamaTarih->setValue(QDate::currentDate());
        txtIslemAdi->clear();
        txtAciklama->clear();
        memTaksitBorc->clear();
        tabloDegisti();
    };
    return topluKaydet(r, belge);
}

} // namespace kv
