/*
 * Builds the table of monthly entries for one client and hands the filled-in rows to the shared
 * bulk save. The constructor creates the fields, the in-memory table dxMemAylikBorc and its grid,
 * then loads the operation names. btnEkleClick turns the ticked names into rows with zero amounts,
 * the amounts are typed in the grid, and btnKaydetClick collects the rows that have one. The flag
 * m_borc ties the steps together: it decides which amount column is visible and which one is read
 * on saving. The state of btnKaydet guards the order, since adding rows enables it while clearing
 * the table or a finished save disables it.
 */
#include "clients/uCariBorcAylik.h"

#include "clients/ClientVoucher.h"
#include "clients/UcretParcalari.h"
#include "data/KodDegerleri.h"
#include "data/uDmDac.h"
#include "data/uGlobals.h"
#include "data/uSeciciler.h"
#include "platform/Edits.h"
#include "platform/FormKit.h"
#include "platform/LookupCombo.h"
#include "platform/Messages.h"
#include "platform/RowModel.h"
#include "platform/grid/Grid.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

namespace {
const QString kBorcBaslik = QStringLiteral("AYLIK BORC GİRİŞİ");
const QString kAlacakBaslik = QStringLiteral("AYLIK ALACAK GİRİŞİ");
// Shared by btnEkleClick and btnKaydetClick, which show it under different captions.
const QString kCariYok = QStringLiteral("CARİ KAYIT Bilgisi Seçilmelidir.");
} // namespace

TfrmCariBorcAylik::TfrmCariBorcAylik(QWidget *parent) : GirisFormu(pencere::TfrmCariBorcAylik, parent)
{
    setWindowTitle(kBorcBaslik);

    txtUnvanSirket = cariSecici(this);
    txtUnvanSirket->setObjectName(QStringLiteral("txtUnvanSirket"));
    txtUnvanSirket->setDropDownRows(10);
    txtUnvanSirket->setToolTip(QStringLiteral("Kayıt Listesini Aktif Etmek İçin F12 Tuşunu Kullanınız"));
    EditCariID = gizliAlan(QStringLiteral("EditCariID"));
    // Adding and saving read the client from the text of EditCariID, not from the combo, so this
    // connection has to keep the two in step. An invalid or null key empties the text, which both
    // methods treat as no client chosen.
    connect(txtUnvanSirket, &LookupCombo::keyValueChanged, this, [this](const QVariant &id) {
        EditCariID->setText(id.isValid() && !id.isNull() ? id.toString() : QString());
    });
    txtTarih = tarihAlani(QStringLiteral("txtTarih"));
    txtIslemAyi = ayAdiSecici(this);
    txtIslemAyi->setObjectName(QStringLiteral("txtIslemAyi"));
    txtParaAdi = dovizSecici(this);
    txtParaAdi->setObjectName(QStringLiteral("txtParaAdi"));
    // Tab passes over the currency; it takes focus by mouse click only, which is why the tab order
    // below leaves it out.
    txtParaAdi->setFocusPolicy(Qt::ClickFocus);
    txtParaAdi->setItemText(doviz::tl());
    txtEvrakNo = new QLineEdit(this);
    txtEvrakNo->setObjectName(QStringLiteral("txtEvrakNo"));
    txtEvrakNo->setMaxLength(30); // EVRAKNO
    txtAciklama = new QLineEdit(this);
    txtAciklama->setObjectName(QStringLiteral("txtAciklama"));
    txtAciklama->setMaxLength(100);
    txtVadeTarihi = tarihAlani(QStringLiteral("txtVadeTarihi"));
    // The due date starts empty, and btnEkleClick then stores a null VADESI in the rows.
    txtVadeTarihi->clear();
    txtSaat = new TimeEdit(this);
    txtSaat->setObjectName(QStringLiteral("txtSaat"));
    txtSaat->hide();
    // a due date chosen sets the month of the header date again
    connect(txtTarih, &DateEdit::valueChanged, this, [this] { tarihtenAySec(txtIslemAyi, txtTarih->value()); });
    // Both handlers pass the header date, so a due date in April under a header date in March
    // still leaves the entry on March.
    connect(txtVadeTarihi, &DateEdit::valueChanged, this, [this] { tarihtenAySec(txtIslemAyi, txtTarih->value()); });

    chkCeked = new QCheckBox(QStringLiteral("İşaretleri Kaldır"), this);
    chkCeked->setObjectName(QStringLiteral("chkCeked"));
    // Starts ticked to agree with islemAdlariniOku, which ticks every name it loads.
    chkCeked->setChecked(true);
    // The clicked signal comes from the user's action only, so setting the box from code does not
    // touch the ticks in the list.
    connect(chkCeked, &QCheckBox::clicked, this, &TfrmCariBorcAylik::chkCekedClick);
    cxCheckListBox1 = new QListWidget(this);
    cxCheckListBox1->setObjectName(QStringLiteral("cxCheckListBox1"));

    // operation names hold their full width (50)
    dxMemAylikBorc = bellekTablosu(QStringLiteral("dxMemAylikBorc"),
                                   {QStringLiteral("TARIH"), QStringLiteral("SAAT"), QStringLiteral("ISLEMAYI"),
                                    QStringLiteral("ISLEMTIPI"), QStringLiteral("ISLEMADI"), QStringLiteral("ACIKLAMA"),
                                    QStringLiteral("BORC"), QStringLiteral("ALACAK"), QStringLiteral("DOVIZ"),
                                    QStringLiteral("DOVIZBRFIYAT"), QStringLiteral("EVRAKNO"), QStringLiteral("VADESI")},
                                   this);
    grAylikBorc = new Grid(this);
    grAylikBorc->setObjectName(QStringLiteral("grAylikBorc"));
    // The user can edit the date, description, amounts, document number and due date; month,
    // operation name and currency refuse focus and keep what btnEkleClick wrote. The length limits
    // 100 and 30 match those of the header fields. SAAT, ISLEMTIPI and DOVIZBRFIYAT exist in the
    // table without a column here.
    grAylikBorc->setColumns({
        GridColumn::date(QStringLiteral("TARIH"), QStringLiteral("Tarih"), 80).centred().allowEdit(),
        GridColumn::text(QStringLiteral("ISLEMAYI"), QStringLiteral("İşlem Ayı"), 65).noFocus(),
        GridColumn::text(QStringLiteral("ISLEMADI"), QStringLiteral("İşlem Adı"), 150).noFocus(),
        GridColumn::text(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), 160).allowEdit().withMaxLength(100),
        GridColumn::amount(QStringLiteral("BORC"), QStringLiteral("Borç"), 95).allowEdit().withSum(QStringLiteral("#,#0.00")),
        GridColumn::amount(QStringLiteral("ALACAK"), QStringLiteral("Alacak"), 95).allowEdit().withSum(QStringLiteral("#,#0.00")),
        GridColumn::text(QStringLiteral("DOVIZ"), QStringLiteral("Hesap"), 45).noFocus(),
        GridColumn::text(QStringLiteral("EVRAKNO"), QStringLiteral("Evrak No"), 70).allowEdit().withMaxLength(30),
        GridColumn::date(QStringLiteral("VADESI"), QStringLiteral("Vadesi"), 80).centred().allowEdit(),
        GridColumn::filler().noFocus().noSort().noFilter().noSearch(),
    });
    grAylikBorc->setModel(dxMemAylikBorc);
    grAylikBorc->setHeaderHeight(25);
    tabloGorunumu(grAylikBorc, 25);

    const TabloDugmeleri d = tabloDugmeleri(this);
    btnEkle = d.ekle;
    btnKaydet = d.kaydet;
    btnTemizle = d.temizle;
    btnKapat = d.kapat;

    auto *ust = new QGridLayout;
    auto etiket = [this](const QString &t) { return new QLabel(t, this); };
    ust->addWidget(etiket(QStringLiteral("Cari")), 0, 0);
    ust->addWidget(txtUnvanSirket, 0, 1, 1, 5);
    ust->addWidget(etiket(QStringLiteral("Tarih")), 1, 0);
    ust->addWidget(txtTarih, 1, 1);
    ust->addWidget(etiket(QStringLiteral("İşlem Ayı")), 1, 2);
    ust->addWidget(txtIslemAyi, 1, 3);
    ust->addWidget(etiket(QStringLiteral("Hesap")), 1, 4);
    ust->addWidget(txtParaAdi, 1, 5);
    ust->addWidget(etiket(QStringLiteral("Evrak No")), 2, 0);
    ust->addWidget(txtEvrakNo, 2, 1);
    ust->addWidget(etiket(QStringLiteral("Vadesi")), 2, 2);
    ust->addWidget(txtVadeTarihi, 2, 3);
    ust->addWidget(etiket(QStringLiteral("Açıklama")), 3, 0);
    ust->addWidget(txtAciklama, 3, 1, 1, 5);
    ust->setColumnStretch(1, 1);
    ust->setColumnStretch(3, 1);
    ust->setColumnStretch(5, 1);

    auto *sol = new QVBoxLayout;
    sol->addWidget(chkCeked);
    sol->addWidget(cxCheckListBox1, 1);
    auto *orta = new QHBoxLayout;
    orta->addLayout(sol, 1);
    orta->addWidget(grAylikBorc, 4);

    auto *ana = new QVBoxLayout(this);
    ana->addLayout(ust);
    ana->addLayout(orta, 1);
    ana->addLayout(buttonRow({btnEkle, btnKaydet, btnTemizle, nullptr, btnKapat}));

    connect(btnEkle, &QPushButton::clicked, this, &TfrmCariBorcAylik::btnEkleClick);
    connect(btnKaydet, &QPushButton::clicked, this, [this] { btnKaydetClick(); });
    connect(btnTemizle, &QPushButton::clicked, this, &TfrmCariBorcAylik::btnTemizleClick);
    connect(btnKapat, &QPushButton::clicked, this, &QWidget::close);
    tuslariBagla(btnEkle, btnKaydet, btnTemizle, btnKapat);
    escHucreyiBirakir(this, keys(), {grAylikBorc});
    secicileriBagla(txtUnvanSirket);

    setTabOrder(txtUnvanSirket, txtTarih);
    setTabOrder(txtTarih, txtIslemAyi);
    setTabOrder(txtIslemAyi, txtEvrakNo);
    setTabOrder(txtEvrakNo, txtVadeTarihi);
    setTabOrder(txtVadeTarihi, txtAciklama);
    setTabOrder(txtAciklama, chkCeked);
    setTabOrder(chkCeked, cxCheckListBox1);
    setTabOrder(cxCheckListBox1, grAylikBorc);

    // Needs cxCheckListBox1, so it runs after the widgets have been built.
    islemAdlariniOku();
    setFixedSize(1000, 600);
}

// Fills the list from the data module's query, keeping only the rows whose TURU is the taxpayer
// type. The list is emptied first, so calling it again does not double the names.
void TfrmCariBorcAylik::islemAdlariniOku()
{
    cxCheckListBox1->clear();
    DataQuery &q = TfrmDmDac::create()->QryIslemAdiMukellef;
    try {
        // The query object belongs to the data module and btnEkleClick opens it too, so its
        // statement and bindings are reset before it is opened here.
        q.resetSql();
        q.clearBindings();
        q.open();
    } catch (const fb::Error &) {
        return; // an empty list; the form still opens
    }
    for (int r = 0; r < q.count(); ++r) {
        // Trimmed before comparing, so a value padded with blanks still matches.
        if (q.value(r, QStringLiteral("TURU")).toString().trimmed() != islemAdiTuru::mukellef())
            continue;
        auto *i = new QListWidgetItem(q.value(r, QStringLiteral("ISLEMADI")).toString().trimmed(), cxCheckListBox1);
        i->setFlags(i->flags() | Qt::ItemIsUserCheckable);
        // Qt draws a check box for an item only once it has a check state; the flag alone would
        // not show one.
        i->setCheckState(Qt::Checked);
    }
}

// Switches caption, visible amount column and m_borc together. Exactly one of BORC and ALACAK is
// shown, and it is the one btnKaydetClick reads. Because it sets the window title, a custom
// caption has to be applied after it.
void TfrmCariBorcAylik::setBorcGirisi(bool borc)
{
    m_borc = borc;
    setWindowTitle(borc ? kBorcBaslik : kAlacakBaslik);
    grAylikBorc->setColumnVisible(QStringLiteral("BORC"), borc);
    grAylikBorc->setColumnVisible(QStringLiteral("ALACAK"), !borc);
}

void TfrmCariBorcAylik::varsayilanlar()
{
    txtTarih->setValue(QDate::currentDate());
    // Set directly as well, so the month does not depend on the date field signalling a change.
    tarihtenAySec(txtIslemAyi, txtTarih->value());
    txtSaat->setTime(QTime::currentTime());
    txtParaAdi->setItemText(doviz::tl());
    // Debit entry is the default; acildi changes it when the opener passes GizliKolon.
    setBorcGirisi(true);
}

void TfrmCariBorcAylik::tarihUygulandi(const QDate &d) { tarihtenAySec(txtIslemAyi, d); }

void TfrmCariBorcAylik::acildi(const Preset &p)
{
    // The preset names the column to hide, so the mode is the opposite one: hiding "Borç" gives
    // the credit entry, while another non-empty value such as "Alacak" gives the debit entry.
    // Without the key the current mode stays.
    const QString gizli = p.value(QStringLiteral("GizliKolon")).toString();
    if (!gizli.isEmpty())
        setBorcGirisi(gizli != metin::borc());
    // Read after the mode, because setBorcGirisi would overwrite the opener's caption.
    const QString baslik = p.value(QStringLiteral("Caption")).toString();
    if (!baslik.isEmpty())
        setWindowTitle(baslik);
}

void TfrmCariBorcAylik::gosterildi() { setTarihKont(QDate::currentDate()); }

// Applies the box to the whole list. The label then names what the next click will do: after
// ticking everything it offers to remove the ticks. Ticking a single name does not change the box.
void TfrmCariBorcAylik::chkCekedClick()
{
    const bool on = chkCeked->isChecked();
    for (int i = 0; i < cxCheckListBox1->count(); ++i)
        cxCheckListBox1->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    chkCeked->setText(on ? QStringLiteral("Bütün İşaretleri Kaldır") : QStringLiteral("Bütün İşaretleri Ekle"));
}

// Rebuilds the table from the header fields and the ticked names. Amounts already typed are lost,
// because the old rows are cleared; the client check comes first, so a missing client leaves the
// table as it was.
void TfrmCariBorcAylik::btnEkleClick()
{
    const QString cari = EditCariID->text().trimmed();
    if (cari.isEmpty() || cari == QLatin1String("0")) {
        msg::show(kCariYok, QStringLiteral("Uyarı"), msg::Icon::Warning);
        return;
    }
    const QString aciklama = txtAciklama->text().trimmed();
    // Information only; the rows are still added, using the descriptions read below.
    if (aciklama.isEmpty())
        msg::show(QStringLiteral("AÇIKLAMA kutusu boş ise İŞLEM ADI tanımlamadaki AÇIKLAMA bilgisi gelecektir"),
                  QStringLiteral("Uyarı"), msg::Icon::Information);
    if (txtTarih->isEmpty()) {
        txtTarih->setValue(QDate::currentDate());
        txtSaat->setTime(QTime::currentTime());
    }
    // the names' own descriptions, for rows without one of the header's
    QHash<QString, QString> tanimlar;
    // Read only when the header has no description. If the read fails, the rows are added all the
    // same, with just the month and the separator as their description.
    if (aciklama.isEmpty()) {
        DataQuery &q = TfrmDmDac::create()->QryIslemAdiMukellef;
        try {
            q.resetSql();
            q.open();
            for (int r = 0; r < q.count(); ++r)
                tanimlar.insert(q.value(r, QStringLiteral("ISLEMADI")).toString().trimmed(),
                                q.value(r, QStringLiteral("ACIKLAMA")).toString().trimmed());
        } catch (const fb::Error &) {
        }
    }

    dxMemAylikBorc->clear();
    const QString ay = txtIslemAyi->currentText().trimmed();
    // A time shown as 00:00 counts as no time given, so the rows get a null QTime and not
    // midnight.
    const QTime saat = txtSaat->timeText() == QLatin1String("00:00") ? QTime() : txtSaat->time();
    for (int i = 0; i < cxCheckListBox1->count(); ++i) {
        const QListWidgetItem *it = cxCheckListBox1->item(i);
        if (it->checkState() != Qt::Checked)
            continue;
        const QString ad = it->text().trimmed();
        // Both amounts start at zero, and a row left that way is skipped on saving. The
        // description is month, comma, text: "Mart" with "KIRA" becomes "Mart, KIRA". No client is
        // stored in the row.
        dxMemAylikBorc->appendRow(QVariantMap{
            {QStringLiteral("TARIH"), txtTarih->value()},
            {QStringLiteral("SAAT"), saat},
            {QStringLiteral("ISLEMAYI"), ay},
            {QStringLiteral("ISLEMADI"), ad},
            {QStringLiteral("EVRAKNO"), txtEvrakNo->text().trimmed()},
            {QStringLiteral("ACIKLAMA"), ay + QStringLiteral(", ") + (aciklama.isEmpty() ? tanimlar.value(ad) : aciklama)},
            {QStringLiteral("VADESI"), txtVadeTarihi->isEmpty() ? QVariant() : QVariant(txtVadeTarihi->value())},
            {QStringLiteral("ALACAK"), 0.0},
            {QStringLiteral("BORC"), 0.0},
            {QStringLiteral("DOVIZ"), txtParaAdi->currentText().trimmed()},
        });
    }
    // Enabled even when no name was ticked; btnKaydetClick then finds no rows and refuses.
    btnKaydet->setEnabled(true);
}

// Only the rows go; the header fields and the ticks stay for the next btnEkleClick.
void TfrmCariBorcAylik::btnTemizleClick()
{
    dxMemAylikBorc->clear();
    btnKaydet->setEnabled(false);
}

// The document starts without rows. The zorunlu callback holds it by reference and fills it when
// topluKaydet runs the check. The callback appends without clearing, so it counts on running once
// per save.
Sonuc TfrmCariBorcAylik::btnKaydetClick()
{
    CariTopluBelgesi belge;
    belge.borc = m_borc;
    belge.evrakVeVade = true;
    // An empty date field is passed on as an invalid QDateTime, otherwise the date goes at
    // midnight.
    KayitIstegi r = kayitIstegi(txtTarih->isEmpty() ? QDateTime() : QDateTime(txtTarih->value(), QTime(0, 0)));
    r.zorunlu = [&] {
        const QString cari = EditCariID->text().trimmed();
        if (cari.isEmpty() || cari == QLatin1String("0")) {
            msg::show(kCariYok, QStringLiteral("Eksik Bilgi"), msg::Icon::Warning);
            return false;
        }
        // only the shown amount column counts, whatever the other one holds
        const QString kolon = m_borc ? QStringLiteral("BORC") : QStringLiteral("ALACAK");
        for (int i = 0; i < dxMemAylikBorc->count(); ++i) {
            // An emptied cell converts to 0 and is skipped like an untouched one. With amounts 0,
            // 150 and 0, only the second row is written.
            const double tutar = dxMemAylikBorc->value(i, kolon).toDouble();
            if (tutar == 0)
                continue;
            // The client comes from the header at the time of saving, so choosing another client
            // after btnEkleClick books the rows to that one.
            belge.satirlar << tablodanSatir(dxMemAylikBorc, i, cari.toLongLong(), kolon);
        }
        // With no amount typed in the shown column, returning false reports the check as failed.
        if (belge.satirlar.isEmpty()) {
            yazilacakYok();
            return false;
        }
        return true;
    };
    // the rows stay on screen; a second F3 must not write them again
    r.kaydedildi = [this] { btnKaydet->setEnabled(false); };
    return topluKaydet(r, belge);
}

} // namespace kv
