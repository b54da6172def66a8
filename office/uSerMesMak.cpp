/*
 * Fills, computes, saves, deletes and prints one receipt. The constructor builds the fields,
 * connects them and applies the preset last; a stored row comes in through kayitYukle, a new one
 * through btnYeniClick. Focus leaving the gross fee or a rate runs hesapla, and a choice in the
 * customer picker runs musteriSecildi, which copies the address and tax details. Saving and
 * deleting hand callbacks to the base class for the work in the transaction and the refresh of the
 * list. Loading and printing share one by-ID query of the data module, so each gives it its own ID
 * before reading.
 */
#include "office/uSerMesMak.h"
#include "data/PencereAdlari.h"

#include "clients/FormParts.h"
#include "data/KodDegerleri.h"
#include "data/uDmDac.h"
#include "office/uKayitSql.h"
#include "data/uRaporlar.h"
#include "data/uSeciciler.h"
#include "platform/Edits.h"
#include "platform/EntryFields.h"
#include "platform/FormKit.h"
#include "platform/LookupCombo.h"
#include "platform/Messages.h"
#include "platform/SearchText.h"
#include "platform/WindowRegistry.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

namespace {

// The picker, its refresh and the name check in adiDenetle must all read this same query, or a
// name could pass the check that the picker does not offer.
const QString kMusteriSorgusu = QStringLiteral("QryCariLookup");
// Percentages given to a new receipt only; a stored one brings its own rates from its row.
const double kKdvOrani = 18;
const double kStopajOrani = 20;

// The length limit also cuts text set from code, so a limit shorter than the stored text would
// shorten it on loading.
QLineEdit *metinAlani(const char *ad, int uzunluk, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(ad));
    e->setMaxLength(uzunluk);
    return e;
}

// The gross fee and the rates clear a zero on entry (AmountField); the
// computed amounts are shown only.
AmountEdit *tutarAlani(const char *ad, QWidget *parent, bool hesaplanan = false, int ondalik = 2)
{
    AmountEdit *e = hesaplanan ? new AmountEdit(parent) : new AmountField(parent);
    e->setObjectName(QString::fromLatin1(ad));
    e->setDecimals(ondalik);
    e->setMaxLength(19);
    // Without focus, Tab and clicks pass over the computed amounts; their values come from
    // tutarlariGoster and kayitYukle.
    if (hesaplanan) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    return e;
}

void listeyiYenile() { Windows::refresh(pencere::TfrmSerMesMakListesi); }

} // namespace

bool makbuzYazdir(qint64 id, bool resmi, QWidget *parent)
{
    TfrmDmDac *dm = TfrmDmDac::create();
    try {
        // kayitYukle uses the same query, so the ID of an earlier receipt may still be bound to
        // it.
        dm->QrySerMesMakbuzBul.clearBindings();
        dm->QrySerMesMakbuzBul.bind(QStringLiteral("MID"), id);
        dm->QrySerMesMakbuzBul.open();
        // the office's record heads the print
        if (!resmi && !dm->QrySirAdresBil.isOpen())
            dm->QrySirAdresBil.open();
    } catch (const fb::Error &e) {
        msg::show(e.message(), QStringLiteral("Yazdır"), msg::Icon::Error, msg::Buttons::Ok, msg::Answer::Ok, parent);
        return false;
    }
    RaporIstegi istek;
    istek.veriler.insert(QStringLiteral("dbMakbuzYaz"), &dm->QrySerMesMakbuzBul);
    // The office record goes only to the plain layout, the same case in which it was opened above.
    if (!resmi)
        istek.veriler.insert(QStringLiteral("dbSirAdresBil"), &dm->QrySirAdresBil);
    return raporOnizle(resmi ? QStringLiteral("rpMakbuzYazResmi") : QStringLiteral("rpMakbuzYaz"), istek, parent);
}

TfrmSerMesMak::TfrmSerMesMak(const Preset &preset, QWidget *parent)
    : GirisFormu(pencere::TfrmSerMesMak, parent)
{
    setWindowTitle(QStringLiteral("SERBEST MESLEK MAKBUZU"));
    // The base form's ID field gets this form's own name; code that looks it up after this point
    // must use the new one.
    if (auto *id = findChild<QLineEdit *>(QStringLiteral("txtID")))
        id->setObjectName(QStringLiteral("EditMakbuzID"));

    txtKod = kodAlani(QStringLiteral("txtKod"));
    // Tab skips the code because the first save assigns it; a click can still reach it.
    txtKod->setFocusPolicy(Qt::ClickFocus);
    txtTarih = tarihAlani(QStringLiteral("txtTarih"));
    txtSaat = new TimeEdit(this);
    txtSaat->setObjectName(QStringLiteral("txtSaat"));
    txtIslemAyi = new QComboBox(this);
    txtIslemAyi->setObjectName(QStringLiteral("txtIslemAyi"));
    // A text other than a month name may be typed, and NoInsert keeps it out of the list when
    // Enter is pressed.
    txtIslemAyi->setEditable(true);
    txtIslemAyi->setInsertPolicy(QComboBox::NoInsert);
    txtIslemAyi->addItems(AyAdlari());
    txtIslemAyi->lineEdit()->setMaxLength(10);
    txtMakbuzNo = metinAlani("txtMakbuzNo", 20, this);

    txtBrutUcret = tutarAlani("txtBrutUcret", this);
    txtKdvOrani = tutarAlani("txtKdvOrani", this, false, 1);
    txtKdvTutari = tutarAlani("txtKdvTutari", this, true);
    txtToplamUcret = tutarAlani("txtToplamUcret", this, true);
    txtStopajOrani = tutarAlani("txtStopajOrani", this, false, 1);
    txtStopajTutari = tutarAlani("txtStopajTutari", this, true);
    txtKesintiYekunu = tutarAlani("txtKesintiYekunu", this, true);
    txtNetUcret = tutarAlani("txtNetUcret", this, true);
    // Only the three inputs are watched. eventFilter computes the receipt when one of them loses
    // the focus.
    for (AmountEdit *e : {txtBrutUcret, txtKdvOrani, txtStopajOrani})
        e->installEventFilter(this);
    txtYaziylaNetUcret = metinAlani("txtYaziylaNetUcret", 300, this);

    lookupAc(kMusteriSorgusu);
    txtAdiSoyadi = new LookupCombo(this);
    txtAdiSoyadi->setObjectName(QStringLiteral("txtAdiSoyadi"));
    // Key and shown text are the same column, so the key of a client is the title itself.
    // musteriBul relies on this when it passes a name as the key.
    txtAdiSoyadi->setModel(TfrmDmDac::create()->query(kMusteriSorgusu), QStringLiteral("UNVANSIRKET"),
                           QStringLiteral("UNVANSIRKET"));
    txtAdiSoyadi->setListHeaderVisible(false);
    txtAdiSoyadi->setDropDownRows(10);
    txtAdiSoyadi->setUpperCase(true);
    txtAdiSoyadi->lineEdit()->setMaxLength(300);
    // The filter sits on the inner line edit, since that is where the typing and the focus events
    // arrive, not on the combo itself.
    txtAdiSoyadi->lineEdit()->installEventFilter(this);
    txtAdresi = metinAlani("txtAdresi", 300, this);
    txtVergiDairesi = metinAlani("txtVergiDairesi", 30, this);
    txtVergiNo = metinAlani("txtVergiNo", 30, this);
    txtIlgiliNot = metinAlani("txtIlgiliNot", 300, this);

    // ---- top row
    auto *ust = new QGridLayout;
    ust->addWidget(alanEtiketi(QStringLiteral("Kod"), this), 0, 0);
    ust->addWidget(txtKod, 0, 1);
    ust->addWidget(alanEtiketi(QStringLiteral("Tarih"), this), 0, 2);
    ust->addWidget(txtTarih, 0, 3);
    ust->addWidget(alanEtiketi(QStringLiteral("Saat"), this), 0, 4);
    ust->addWidget(txtSaat, 0, 5);
    ust->addWidget(alanEtiketi(QStringLiteral("İşlem Ayı"), this), 1, 0);
    ust->addWidget(txtIslemAyi, 1, 1);
    ust->addWidget(alanEtiketi(QStringLiteral("Makbuz No"), this), 1, 2);
    ust->addWidget(txtMakbuzNo, 1, 3, 1, 3);
    ust->setColumnStretch(1, 2);
    ust->setColumnStretch(3, 2);
    ust->setColumnStretch(5, 1);

    // ---- amounts
    auto *makbuz = new QGroupBox(QStringLiteral("MAKBUZ BİLGİLERİ"), this);
    auto *mg = new QGridLayout(makbuz);
    int r = 0;
    // Places one row of one or two label and field pairs and moves r on; a null second field
    // leaves the right half empty. Capturing r by reference lets the words row below continue at
    // the next free row.
    auto satir = [&](const QString &sol, QWidget *a, const QString &sag, QWidget *b) {
        mg->addWidget(alanEtiketi(sol, makbuz), r, 0);
        mg->addWidget(a, r, 1);
        if (b) {
            mg->addWidget(alanEtiketi(sag, makbuz), r, 2);
            mg->addWidget(b, r, 3);
        }
        ++r;
    };
    satir(QStringLiteral("Brüt Ücret"), txtBrutUcret, QString(), nullptr);
    satir(QStringLiteral("K.D.V. %"), txtKdvOrani, QStringLiteral("K.D.V. Tutar"), txtKdvTutari);
    satir(QStringLiteral("Toplam Ücret"), txtToplamUcret, QString(), nullptr);
    satir(QStringLiteral("Stopaj %"), txtStopajOrani, QStringLiteral("Stopaj Tutarı"), txtStopajTutari);
    satir(QStringLiteral("Kesintiler Yekünü"), txtKesintiYekunu, QStringLiteral("Net Ücret"), txtNetUcret);
    mg->addWidget(alanEtiketi(QStringLiteral("Yazıyla Net Ücret"), makbuz), r, 0);
    mg->addWidget(txtYaziylaNetUcret, r++, 1, 1, 3);
    mg->setColumnStretch(1, 1);
    mg->setColumnStretch(3, 1);

    // ---- customer
    auto *musteri = new QGroupBox(QStringLiteral("MÜŞTERİ BİLGİLERİ"), this);
    auto *cg = new QGridLayout(musteri);
    cg->addWidget(alanEtiketi(QStringLiteral("Adı Soyadı"), musteri), 0, 0);
    cg->addWidget(txtAdiSoyadi, 0, 1, 1, 3);
    cg->addWidget(alanEtiketi(QStringLiteral("Adresi"), musteri), 1, 0);
    cg->addWidget(txtAdresi, 1, 1, 1, 3);
    cg->addWidget(alanEtiketi(QStringLiteral("Vergi Dairesi"), musteri), 2, 0);
    cg->addWidget(txtVergiDairesi, 2, 1);
    cg->addWidget(alanEtiketi(QStringLiteral("Vergi No - Hes.No - T.C."), musteri), 2, 2);
    cg->addWidget(txtVergiNo, 2, 3);
    cg->setColumnStretch(1, 1);
    cg->setColumnStretch(3, 1);

    auto *not_ = new QGroupBox(QStringLiteral("İlgili Not"), this);
    auto *ng = new QVBoxLayout(not_);
    ng->addWidget(txtIlgiliNot);

    btnResmiYazdir = formButton(QStringLiteral("Yazdır [Resmi]"), QStringLiteral("btnResmiYazdir"), this);
    btnYazdir = formButton(QStringLiteral("Yazdır [F8]"), QStringLiteral("btnYazdir"), this);
    btnYeni = formButton(QStringLiteral("Yeni [F2]"), QStringLiteral("btnYeni"), this);
    btnKaydet = formButton(QStringLiteral("Kaydet [F3]"), QStringLiteral("btnKaydet"), this);
    btnSil = formButton(QStringLiteral("Sil [F5]"), QStringLiteral("btnSil"), this);
    BtnKapat = formButton(QStringLiteral("Kapat [F6]"), QStringLiteral("BtnKapat"), this);
    btnSil->setEnabled(false);

    auto *ana = new QVBoxLayout(this);
    ana->addLayout(ust);
    ana->addWidget(makbuz);
    ana->addWidget(musteri);
    ana->addWidget(not_);
    ana->addStretch();
    ana->addLayout(buttonRow({btnResmiYazdir, btnYazdir, nullptr, btnYeni, btnKaydet, btnSil, BtnKapat}));

    // The computed amounts and the code are left out because Tab does not stop there. Each field
    // is linked to the one before it, so the loop starts at 1: 13 fields give 12 links. A new
    // input must be added here at its place.
    QWidget *sira[] = {txtTarih,         txtSaat,         txtIslemAyi,        txtMakbuzNo,
                       txtBrutUcret,     txtKdvOrani,     txtStopajOrani,     txtYaziylaNetUcret,
                       txtAdiSoyadi,     txtAdresi,       txtVergiDairesi,    txtVergiNo,
                       txtIlgiliNot};
    for (size_t i = 1; i < std::size(sira); ++i)
        setTabOrder(sira[i - 1], sira[i]);

    connect(txtTarih, &DateEdit::valueChanged, this, &TfrmSerMesMak::tarihDegisti);
    connect(txtAdiSoyadi, &LookupCombo::keyValueChanged, this, &TfrmSerMesMak::musteriSecildi);
    connect(btnYeni, &QPushButton::clicked, this, &TfrmSerMesMak::btnYeniClick);
    connect(btnKaydet, &QPushButton::clicked, this, [this] { btnKaydetClick(); });
    connect(btnSil, &QPushButton::clicked, this, [this] { btnSilClick(); });
    connect(BtnKapat, &QPushButton::clicked, this, &QWidget::close);
    connect(btnYazdir, &QPushButton::clicked, this, &TfrmSerMesMak::btnYazdirClick);
    connect(btnResmiYazdir, &QPushButton::clicked, this, &TfrmSerMesMak::btnResmiYazdirClick);
    tuslariBagla(btnYeni, btnKaydet, btnSil, BtnKapat, btnYazdir);

    setFixedSize(720, 560);

    // Must stay last: filling the form writes to the fields created above, and musteriBul needs
    // the picker's signal connected for a chosen client to fill the address and tax fields.
    acilisUygula(preset);
}

// The defaults of a form opened for a new receipt are exactly what the New button gives, so both
// are kept in one place.
void TfrmSerMesMak::varsayilanlar()
{
    btnYeniClick();
}

void TfrmSerMesMak::gosterildi()
{
    setTarihKont(QDate::currentDate());
    // clients saved on other PCs since the list was read are offered too
    sorguyuYenile(kMusteriSorgusu);
    txtMakbuzNo->setFocus();
}

// A change of date overwrites a month typed by hand: a date in March puts in ayAdi(3), and a
// cleared date empties the field. A caller that wants another month must set it after the date, as
// kayitYukle does.
void TfrmSerMesMak::tarihDegisti(const QDate &d)
{
    txtIslemAyi->setCurrentText(d.isValid() ? ayAdi(d.month()) : QString());
}

void TfrmSerMesMak::btnYeniClick()
{
    // The held ID goes first, so that the next save inserts a new row and does not overwrite the
    // receipt shown before.
    clearKayitId();
    txtKod->clear();
    txtTarih->setValue(QDate::currentDate());
    // Called directly so that the month does not depend on the date field signalling a change,
    // which matters when it already showed today.
    tarihDegisti(txtTarih->value());
    const QTime simdi = QTime::currentTime();
    // Seconds are dropped: 14:35:48 becomes 14:35:00.
    txtSaat->setTime(QTime(simdi.hour(), simdi.minute()));
    txtMakbuzNo->clear();
    txtBrutUcret->setValue(0);
    txtKdvOrani->setValue(kKdvOrani);
    txtStopajOrani->setValue(kStopajOrani);
    tutarlariGoster(MakbuzTutarlari());
    txtYaziylaNetUcret->clear();
    txtAdiSoyadi->clear();
    // An empty name clears the picker together with the address, tax office and tax number.
    musteriBul(QString());
    txtIlgiliNot->clear();
    btnSil->setEnabled(false);
    txtMakbuzNo->setFocus();
}

// Touches the five computed fields only. The net in words is left to the caller, because the user
// may have worded it by hand.
void TfrmSerMesMak::tutarlariGoster(const MakbuzTutarlari &t)
{
    txtKdvTutari->setValue(t.kdvTutar.toDouble());
    txtToplamUcret->setValue(t.toplam.toDouble());
    txtStopajTutari->setValue(t.stopajTutar.toDouble());
    txtKesintiYekunu->setValue(t.kesinti.toDouble());
    txtNetUcret->setValue(t.net.toDouble());
}

// Replaces the words as well, so a wording typed by hand lasts only until the gross fee or a rate
// is left again.
void TfrmSerMesMak::hesapla()
{
    const MakbuzTutarlari t = makbuzHesapla(txtBrutUcret->value(), txtKdvOrani->value(), txtStopajOrani->value());
    tutarlariGoster(t);
    txtYaziylaNetUcret->setText(makbuzYaziyla(t));
}

bool TfrmSerMesMak::eventFilter(QObject *o, QEvent *e)
{
    // leaving the gross fee or a rate computes the receipt (an empty field counts 0)
    if (o == txtBrutUcret || o == txtKdvOrani || o == txtStopajOrani) {
        // Nothing checks whether the value changed, so merely tabbing through these fields of a
        // stored receipt replaces its loaded amounts with computed ones.
        if (e->type() == QEvent::FocusOut)
            hesapla();
    } else if (o == txtAdiSoyadi->lineEdit()) {
        // before the picker takes or puts back a text: a name that is no
        // active client's title empties the customer
        if (e->type() == QEvent::FocusOut && static_cast<QFocusEvent *>(e)->reason() != Qt::PopupFocusReason)
            adiDenetle();
        else if (e->type() == QEvent::KeyPress && !txtAdiSoyadi->isPopupVisible()) {
            // Enter counts as finishing the name only while the list is closed; with the list open
            // it belongs to the choice of a row. Opening the popup also takes the focus, which is
            // why that reason is left out above.
            const int k = static_cast<QKeyEvent *>(e)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter)
                adiDenetle();
        }
    }
    // The checks above only look on; the event still goes to the base class, which decides whether
    // the field gets it.
    return GirisFormu::eventFilter(o, e);
}

void TfrmSerMesMak::adiDenetle()
{
    const QString ad = txtAdiSoyadi->text().trimmed();
    if (ad.isEmpty())
        return; // the picker clears the choice itself
    // Both sides are trimmed and folded in the same way, and the whole title must match. With a
    // client "ABC LTD", typing "ABC" matches nothing and the customer is emptied, while "ABC LTD "
    // with a trailing space matches.
    const QString aranan = foldForSearch(ad);
    if (const DataQuery *q = TfrmDmDac::create()->query(kMusteriSorgusu))
        for (int r = 0; r < q->count(); ++r)
            if (foldForSearch(q->value(r, QStringLiteral("UNVANSIRKET")).toString().trimmed()) == aranan)
                return; // the picker takes that client
    musteriBul(QString());
}

void TfrmSerMesMak::musteriBul(const QString &ad)
{
    const QString unvan = ad.trimmed();
    // Setting the key makes the picker signal its choice, and that signal fills the details. An
    // empty name, or one the picker does not know, falls through to the clearing below.
    if (!unvan.isEmpty() && txtAdiSoyadi->setKeyValue(unvan))
        return; // musteriSecildi filled the customer
    txtAdiSoyadi->clear();
    // Called directly so that the details are emptied even if the picker was already empty and has
    // no change to signal.
    musteriSecildi(QVariant());
}

void TfrmSerMesMak::musteriSecildi(const QVariant &unvan)
{
    // An invalid value means that no client is chosen. The details are then emptied, so those of
    // the previous client cannot be saved under another name.
    if (!unvan.isValid()) {
        txtAdresi->clear();
        txtVergiDairesi->clear();
        txtVergiNo->clear();
        return;
    }
    // Read from the picker's current row and copied as plain text, so the user can still change
    // them for this receipt without touching the client.
    txtAdresi->setText(txtAdiSoyadi->value(QStringLiteral("ISADRES")).toString());
    txtVergiDairesi->setText(txtAdiSoyadi->value(QStringLiteral("VERGIDAIRE")).toString());
    txtVergiNo->setText(txtAdiSoyadi->value(QStringLiteral("VERGINO")).toString());
}

bool TfrmSerMesMak::kayitYukle(qint64 id)
{
    DataQuery &q = TfrmDmDac::create()->QrySerMesMakbuzBul;
    // Reports failure before a field is touched, so a missing row leaves the form as it was.
    if (!kimligeGoreAc(q, QStringLiteral("MID"), id))
        return false;
    auto metin = [&q](const char *k) { return q.value(QString::fromLatin1(k)).toString(); };
    auto sayi = [&q](const char *k) { return q.value(QString::fromLatin1(k)).toDouble(); };
    txtKod->setText(metin("MKOD"));
    const QDate tarih = q.value(QStringLiteral("TARIH")).toDate();
    // A row without a date must clear the field; otherwise the date shown before would be taken
    // for its own.
    if (tarih.isValid())
        txtTarih->setValue(tarih);
    else
        txtTarih->clear();
    tarihDegisti(txtTarih->value());
    const QTime saat = q.value(QStringLiteral("SAAT")).toTime();
    // A row without a time shows 00:00, which btnKaydetClick takes as not given and replaces with
    // the current time at the next save.
    txtSaat->setTime(saat.isValid() ? QTime(saat.hour(), saat.minute()) : QTime(0, 0));
    // the stored month wins over the one the date gives
    txtIslemAyi->setCurrentText(metin("ISLEMAYI"));
    txtMakbuzNo->setText(metin("MAKBUZNO"));
    // the stored amounts as they are, not computed again
    txtBrutUcret->setValue(sayi("BRUTUCRET"));
    txtKdvOrani->setValue(sayi("KDVORANI"));
    txtKdvTutari->setValue(sayi("KDVTUTAR"));
    txtToplamUcret->setValue(sayi("TOPLAMUCRET"));
    txtStopajOrani->setValue(sayi("STOPAJORANI"));
    txtStopajTutari->setValue(sayi("STOPAJTUTAR"));
    txtKesintiYekunu->setValue(sayi("KESINTIYEKUN"));
    txtNetUcret->setValue(sayi("NETUCRET"));
    txtYaziylaNetUcret->setText(metin("YAZIYLANETUCRET"));
    musteriBul(metin("ADISOYADI"));
    // the stored texts replace what the client lookup filled
    txtAdresi->setText(metin("ADRES"));
    txtVergiDairesi->setText(metin("VERGIDAIRESI"));
    txtVergiNo->setText(metin("VNOHESNOTC"));
    txtIlgiliNot->setText(metin("ILGILINOT"));
    return true;
}

// Carries the inputs, the words and the customer texts, but not the computed amounts. The fee and
// the rates are enough to compute those again with makbuzHesapla.
SerMesMakbuzu TfrmSerMesMak::makbuz() const
{
    SerMesMakbuzu m;
    m.id = kayitIdSayi();
    m.kod = txtKod->text();
    m.tarih = txtTarih->value();
    m.saat = txtSaat->time();
    m.islemAyi = txtIslemAyi->currentText();
    m.makbuzNo = txtMakbuzNo->text();
    m.brut = txtBrutUcret->value();
    m.kdvOrani = txtKdvOrani->value();
    m.stopajOrani = txtStopajOrani->value();
    m.yaziyla = txtYaziylaNetUcret->text();
    m.adiSoyadi = txtAdiSoyadi->text();
    m.adres = txtAdresi->text();
    m.vergiDairesi = txtVergiDairesi->text();
    m.vergiNo = txtVergiNo->text();
    m.ilgiliNot = txtIlgiliNot->text();
    return m;
}

Sonuc TfrmSerMesMak::btnKaydetClick()
{
    // Read before the save, because setKayitId in the callback below changes what the form holds.
    const bool duzenleme = duzenlemeModu();
    KayitIstegi r = kayitIstegi();
    // The callbacks share these two locals by reference, so kaydet must have finished with them
    // before this method returns. The check fills m, the write reads it and fills sonuc, and the
    // last step takes the ID and code from there.
    SerMesMakbuzu m;
    MakbuzKayitSonucu sonuc;
    // Returning false refuses the save. Otherwise a missing date or time is filled in here, before
    // the fields are collected.
    r.zorunlu = [&] {
        if (txtAdiSoyadi->text().trimmed().isEmpty()) {
            msg::show(QStringLiteral("ÜNVAN Bilgisi Yazılmalıdır."), QStringLiteral("Eksik Bilgi Girişi"),
                      msg::Icon::Warning);
            txtAdiSoyadi->setFocus();
            return false;
        }
        if (!txtTarih->value().isValid())
            txtTarih->setValue(QDate::currentDate());
        if (txtSaat->time() == QTime(0, 0)) {
            const QTime simdi = QTime::currentTime();
            txtSaat->setTime(QTime(simdi.hour(), simdi.minute()));
        }
        // the row stores the amounts its fee and rates give; amounts shown
        // from an older row are brought in line, and their words with them
        const MakbuzTutarlari t = makbuzHesapla(txtBrutUcret->value(), txtKdvOrani->value(), txtStopajOrani->value());
        // The words are rewritten only when the net changes. If the form shows 980.00 and the
        // calculation gives 981.00, new words are set; if both are 980.00, a wording typed by hand
        // is kept. The comparison must come before tutarlariGoster, which overwrites the shown
        // net.
        if (Money::rounded(txtNetUcret->value()) != t.net)
            txtYaziylaNetUcret->setText(makbuzYaziyla(t));
        tutarlariGoster(t);
        // Collected last, so that the record holds the date, time and words set just above.
        m = makbuz();
        return true;
    };
    r.yaz = [&](fb::Transaction &tr) { sonuc = makbuzYaz(tr, m); };
    r.kaydedildi = [&] {
        // The first save puts the new ID and code into the form, so that a second save updates
        // this row and does not insert another. An update keeps both as they are.
        if (!duzenleme) {
            setKayitId(sonuc.id);
            txtKod->setText(sonuc.kod);
        }
    };
    r.yenile = listeyiYenile;
    return kaydet(r);
}

Sonuc TfrmSerMesMak::btnSilClick()
{
    // A receipt not yet saved has no row to delete.
    if (!duzenlemeModu())
        return Sonuc::Reddedildi;
    SilmeIstegi s = silmeIstegi();
    const qint64 id = kayitIdSayi();
    // The ID is captured by value, so the delete does not depend on what the form holds by the
    // time it runs.
    s.sil = [id](fb::Transaction &tr) { makbuzSil(tr, id); };
    s.yenile = listeyiYenile;
    const Sonuc sonuc = sil(s);
    // the form closes after a delete that ran, whether it succeeded or not
    if (sonuc == Sonuc::Kaydedildi || sonuc == Sonuc::Kaydedilmedi)
        close();
    return sonuc;
}

// The result can be ignored, because makbuzYazdir itself shows a database error to the user.
void TfrmSerMesMak::btnYazdirClick() { makbuzYazdir(kayitIdSayi(), false, this); }

// Differs from the plain print only in the flag, which selects the official layout and leaves out
// the office record.
void TfrmSerMesMak::btnResmiYazdirClick() { makbuzYazdir(kayitIdSayi(), true, this); }

} // namespace kv
