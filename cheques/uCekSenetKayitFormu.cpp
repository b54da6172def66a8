/*
 * Builds and runs the window that enters, edits and deletes one cheque or note; captions, object
 * names, messages and the bank field come from the kind's description. The constructor creates the
 * fields and then applies the preset. The hidden EditTipi decides, through sirket(), which side's
 * columns are loaded, which fields show and which checks apply. Row versions are read by
 * kayitYukle, carried out by kaydi() and replaced after a save, so the next save starts from the
 * rows as last written. btnKaydetClick and btnSilClick describe their work as callbacks, which
 * kaydet and sil run.
 */
#include "cheques/uCekSenetKayitFormu.h"

#include "cheques/CekSenetOrtak.h"
#include "data/KodDegerleri.h"
#include "data/PencereAdlari.h"
#include "data/uDmDac.h"
#include "data/uGlobals.h"
#include "data/uSeciciler.h"
#include "platform/Edits.h"
#include "platform/EntryFields.h"
#include "platform/FormKit.h"
#include "platform/LookupCombo.h"
#include "platform/Messages.h"
#include "platform/RadioGroup.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kv {

namespace {
const QString kEksik = QStringLiteral("Eksik Bilgi");
} // namespace

// The window keeps a reference to the description, not a copy, so tur must outlive it.
TfrmCekSenetKayit::TfrmCekSenetKayit(const CekSenetTanimi &tur, const Preset &preset, QWidget *parent)
    : GirisFormu(tur.kayitFormu, parent), m_tur(tur)
{
    setWindowTitle(tur.kayitBasligi);
    txtUnvanSirket = cariSecimi(this);
    txtNo = new QLineEdit(this);
    txtNo->setObjectName(tur.noAlani);
    txtNo->setMaxLength(20);
    txtTarih = new DateEdit(this);
    txtTarih->setObjectName(QStringLiteral("txtTarih"));
    txtSaat = new TimeEdit(this);
    txtSaat->setObjectName(QStringLiteral("txtSaat"));
    txtIslemAyi = ayAdiSecici(this);
    txtIslemAyi->setObjectName(QStringLiteral("txtIslemAyi"));
    txtTutar = new AmountField(this);
    txtTutar->setObjectName(tur.tutarAlani);
    txtTutar->setMaxLength(19);
    txtParaAdi = cekDovizSecici(this);
    txtParaAdi->setObjectName(QStringLiteral("txtParaAdi"));
    // A kind without a bank name leaves txtBankaAdi null, so each later use of it needs a test
    // first.
    if (tur.bankaAdiVar) {
        txtBankaAdi = new QLineEdit(this);
        txtBankaAdi->setObjectName(QStringLiteral("txtBankaAdi"));
        txtBankaAdi->setMaxLength(20);
    }
    txtKesideTarihi = tarihAlani(QStringLiteral("txtKesideTarihi"));
    // zorunluAlanlar does not ask for this date, so kaydi() passes an empty one on as it stands.
    txtKesideTarihi->clear();
    // the item's description column holds 100 characters
    txtAciklama = new QLineEdit(this);
    txtAciklama->setObjectName(QStringLiteral("txtAciklama"));
    txtAciklama->setMaxLength(100);
    rgAsilCiro = new RadioGroup(QStringLiteral("Asıl / Ciro"), 2, this);
    rgAsilCiro->setObjectName(QStringLiteral("rgAsilCiro"));
    rgAsilCiro->setItems({metin::asil(), metin::ciro()});
    lblAsilBorclu = new QLabel(QStringLiteral("Asıl Borçlu"), this);
    lblAsilBorclu->setObjectName(QStringLiteral("lblAsilBorclu"));
    lblAsilBorclu->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtAsilBorclu = new QLineEdit(this);
    txtAsilBorclu->setObjectName(QStringLiteral("txtAsilBorclu"));
    txtAsilBorclu->setMaxLength(20);
    // The list sends the kind's code in the preset under this same name, tur.tipAlani.
    EditTipi = gizliAlan(tur.tipAlani);

    auto *g = new QGridLayout;
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(6);
    int r = 0;
    seciciSatiri(g, r, QStringLiteral("&Cari Seç"), txtUnvanSirket);
    g->addWidget(alanEtiketi(tur.noEtiketi, this), r, 0);
    g->addWidget(txtNo, r, 1);
    // Spans two rows and two columns, beside both the number and the principal debtor, so the next
    // row may use only columns 0 and 1.
    g->addWidget(rgAsilCiro, r, 2, 2, 2);
    ++r;
    g->addWidget(lblAsilBorclu, r, 0);
    g->addWidget(txtAsilBorclu, r++, 1);
    g->addWidget(alanEtiketi(QStringLiteral("İşlem Tarihi"), this), r, 0);
    auto *tarihSatiri = new QHBoxLayout;
    tarihSatiri->addWidget(txtTarih, 3);
    tarihSatiri->addWidget(txtSaat, 2);
    g->addLayout(tarihSatiri, r, 1);
    g->addWidget(alanEtiketi(QStringLiteral("İşlem Ayı"), this), r, 2);
    g->addWidget(txtIslemAyi, r++, 3);
    g->addWidget(alanEtiketi(tur.tutarEtiketi, this), r, 0);
    g->addWidget(txtTutar, r, 1);
    g->addWidget(alanEtiketi(QStringLiteral("Para Adı"), this), r, 2);
    g->addWidget(txtParaAdi, r++, 3);
    if (txtBankaAdi) {
        g->addWidget(alanEtiketi(QStringLiteral("Banka Adı"), this), r, 0);
        g->addWidget(txtBankaAdi, r, 1);
    }
    // The row was not advanced after the bank name: with a bank field this date sits beside it in
    // columns 2 and 3, without one it takes columns 0 and 1.
    g->addWidget(alanEtiketi(QStringLiteral("Keşide Tarihi"), this), r, txtBankaAdi ? 2 : 0);
    g->addWidget(txtKesideTarihi, r++, txtBankaAdi ? 3 : 1);
    g->addWidget(alanEtiketi(QStringLiteral("Açıklama"), this), r, 0);
    g->addWidget(txtAciklama, r++, 1, 1, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);

    btnYeni = formButton(QStringLiteral("Yeni [F2]"), QStringLiteral("btnYeni"), this);
    btnKaydet = formButton(QStringLiteral("Kaydet [F3]"), QStringLiteral("btnKaydet"), this);
    btnSil = formButton(QStringLiteral("Sil [F5]"), QStringLiteral("btnSil"), this);
    BtnKapat = formButton(QStringLiteral("Kapat [F6]"), QStringLiteral("BtnKapat"), this);
    btnSil->setEnabled(false);

    auto *ana = new QVBoxLayout(this);
    ana->addLayout(g);
    ana->addStretch();
    ana->addLayout(buttonRow({nullptr, btnYeni, btnKaydet, btnSil, BtnKapat}));

    QList<QWidget *> sira;
    sira << txtUnvanSirket << txtNo << rgAsilCiro->button(0) << rgAsilCiro->button(1) << txtAsilBorclu << txtTarih
         << txtSaat << txtIslemAyi << txtTutar << txtParaAdi;
    if (txtBankaAdi)
        sira << txtBankaAdi;
    sira << txtKesideTarihi << txtAciklama << btnYeni;
    // setTabOrder links two widgets at a time, so the chain is built pair by pair in list order.
    for (int i = 1; i < sira.size(); ++i)
        setTabOrder(sira[i - 1], sira[i]);

    connect(txtTarih, &DateEdit::valueChanged, this, &TfrmCekSenetKayit::tarihDegisti);
    connect(rgAsilCiro, &RadioGroup::itemIndexChanged, this, &TfrmCekSenetKayit::asilCiroDegisti);
    // For these kinds a change of client runs the Asıl/Ciro rule again: under "Asıl" the new
    // client's name is copied, under "Ciro" the debtor is emptied.
    if (tur.cariAsilBorcluyuIzler)
        connect(txtUnvanSirket, &LookupCombo::keyValueChanged, this, &TfrmCekSenetKayit::asilCiroDegisti);
    connect(btnYeni, &QPushButton::clicked, this, &TfrmCekSenetKayit::btnYeniClick);
    connect(btnKaydet, &QPushButton::clicked, this, [this] { btnKaydetClick(); });
    connect(btnSil, &QPushButton::clicked, this, [this] { btnSilClick(); });
    connect(BtnKapat, &QPushButton::clicked, this, &QWidget::close);
    tuslariBagla(btnYeni, btnKaydet, btnSil, BtnKapat);
    secicileriBagla(txtUnvanSirket);
    enterAsTab()->setEnabled(tur.enterIleri);

    setFixedSize(600, txtBankaAdi ? 360 : 330);

    // The preset is applied last, once the fields, buttons and connections exist. The base
    // constructor could not do it, since the overrides of this class are not reachable from there.
    acilisUygula(preset);
}

// Reads the hidden field each time, so it follows a preset or a load at once. Anything other than
// "S", an empty field included, counts as a customer's item.
bool TfrmCekSenetKayit::sirket() const { return EditTipi->text().trimmed() == QLatin1String("S"); }

void TfrmCekSenetKayit::varsayilanlar()
{
    // An "S" from the preset holds only if it is put in after this runs.
    EditTipi->setText(QStringLiteral("M"));
    txtTarih->setValue(QDate::currentDate());
    // Called directly, so the month is filled even if setValue raises no change signal, as when
    // the field already holds today.
    tarihDegisti(txtTarih->value());
    const QTime now = QTime::currentTime();
    // Seconds are dropped: 14:35:48 is entered as 14:35:00.
    txtSaat->setTime(QTime(now.hour(), now.minute()));
    txtTutar->setValue(0);
    txtParaAdi->setItemText(doviz::tl());
}

void TfrmCekSenetKayit::acildi(const Preset &) { turuUygula(); }

void TfrmCekSenetKayit::turuUygula()
{
    const bool s = sirket();
    setWindowTitle(s ? m_tur.sirketKayitBasligi : m_tur.musteriKayitBasligi);
    // Hiding does not empty these fields; kaydi() leaves them out for an own item instead.
    rgAsilCiro->setVisible(!s);
    lblAsilBorclu->setVisible(!s);
    txtAsilBorclu->setVisible(!s);
}

void TfrmCekSenetKayit::gosterildi()
{
    setTarihKont(QDate::currentDate());
    // Where the opening has disabled btnYeni, the focus stays where it is.
    if (btnYeni->isEnabled())
        txtNo->setFocus();
}

// Keeps the month picker and TarihYil, TarihAy and TarihGun in step with the operation date. An
// empty date clears the month but leaves those three at the last valid date.
void TfrmCekSenetKayit::tarihDegisti(const QDate &d)
{
    if (!d.isValid()) {
        txtIslemAyi->setItemIndex(-1);
        return;
    }
    TarihYil = d.year();
    TarihAy = d.month();
    TarihGun = d.day();
    // The picker counts from 0: a date in March, month 3, selects index 2.
    txtIslemAyi->setItemIndex(d.month() - 1);
}

// With neither button chosen (index -1) nothing is touched, so whoever resets the group must also
// reset the debtor field, as btnYeniClick does.
void TfrmCekSenetKayit::asilCiroDegisti()
{
    // "Asıl": the client is the principal debtor; "Ciro": the user names one
    if (rgAsilCiro->itemIndex() == 0) {
        // The field takes 20 characters, so QLineEdit cuts a longer client name: of 35 characters
        // the first 20 stay.
        txtAsilBorclu->setText(txtUnvanSirket->text());
        txtAsilBorclu->setReadOnly(true);
    } else if (rgAsilCiro->itemIndex() == 1) {
        txtAsilBorclu->setReadOnly(false);
        txtAsilBorclu->clear();
    }
}

void TfrmCekSenetKayit::btnYeniClick()
{
    // The ID and the versions go together: the next save must neither address the item held before
    // nor carry its versions. EditTipi is left alone, which keeps the kind.
    clearKayitId();
    m_surumler = {};
    txtUnvanSirket->clear();
    rgAsilCiro->setItemIndex(-1);
    // Index -1 does not unlock the debtor field, which a previous "Asıl" made read-only.
    txtAsilBorclu->setReadOnly(false);
    txtNo->clear();
    txtTarih->setValue(QDate::currentDate());
    const QTime now = QTime::currentTime();
    txtSaat->setTime(QTime(now.hour(), now.minute()));
    txtTutar->setValue(0);
    txtParaAdi->setItemText(doviz::tl());
    txtAsilBorclu->clear();
    if (txtBankaAdi)
        txtBankaAdi->clear();
    txtKesideTarihi->clear();
    txtAciklama->clear();
    btnSil->setEnabled(false);
    if (m_tur.yeniNoyaOdaklanir)
        txtNo->setFocus();
}

bool TfrmCekSenetKayit::kayitYukle(qint64 id)
{
    try {
        // the versions before the values: a change made in between is refused at the save
        m_surumler = cekSurumleri(belgeIslemi(), m_tur, id);
    } catch (const fb::Error &) {
        return false;
    }
    DataQuery *q = kalemiOku(m_tur, id);
    if (!q)
        return false;
    auto v = [q](const QString &k) { return q->value(k); };
    // The stored text of the kind is turned into the window's own code, "S" or "M", which sirket()
    // compares.
    const bool s = v(QStringLiteral("TIPI")).toString().trimmed() == cekTipi::sirket();
    EditTipi->setText(s ? QStringLiteral("S") : QStringLiteral("M"));
    // The client stands on the side the item moved: an own item was given, so VERCARIID,
    // VERCARITARIH and VERCARISAAT are read; a customer's item was received, so ALCARIID,
    // ALCARITARIH and ALCARISAAT.
    const QString taraf = s ? QStringLiteral("VER") : QStringLiteral("AL");
    cariSec(txtUnvanSirket, v(taraf + QStringLiteral("CARIID")).toLongLong()); // a passive client too
    txtNo->setText(v(m_tur.noKolonu).toString());
    const QString ac = v(QStringLiteral("ASILCIRO")).toString().trimmed();
    // Must come before the debtor's text: choosing "Ciro" empties that field and "Asıl" overwrites
    // it with the client's name. An unknown stored text leaves no choice, and zorunluAlanlar then
    // asks for one on a customer's item.
    rgAsilCiro->setItemIndex(ac == metin::asil() ? 0 : ac == metin::ciro() ? 1 : -1);
    txtAsilBorclu->setText(v(QStringLiteral("ASILBORCLU")).toString());
    txtTarih->setValue(v(taraf + QStringLiteral("CARITARIH")).toDate());
    tarihDegisti(txtTarih->value());
    const QTime t = v(taraf + QStringLiteral("CARISAAT")).toTime();
    // A missing time shows as 00:00.
    txtSaat->setTime(t.isValid() ? QTime(t.hour(), t.minute()) : QTime(0, 0));
    txtTutar->setValue(v(QStringLiteral("TUTAR")).toDouble());
    // A currency the picker does not know leaves it unselected, so the save asks for one instead
    // of keeping the previous choice.
    if (!txtParaAdi->setItemText(v(QStringLiteral("DOVIZ")).toString().trimmed()))
        txtParaAdi->setItemIndex(-1);
    if (txtBankaAdi)
        txtBankaAdi->setText(v(QStringLiteral("BANKAADI")).toString().trimmed());
    txtKesideTarihi->setValue(v(QStringLiteral("VADETARIHI")).toDate());
    txtAciklama->setText(v(QStringLiteral("ACIKLAMA")).toString());
    return true;
}

CekSenetKaydi TfrmCekSenetKayit::kaydi() const
{
    CekSenetKaydi k;
    k.tur = &m_tur;
    k.sirket = sirket();
    k.id = kayitIdSayi();
    k.cariId = txtUnvanSirket->keyValue().toLongLong();
    k.no = txtNo->text();
    k.tarih = txtTarih->value();
    k.saat = txtSaat->time();
    // Without a selection the month goes out empty, whatever text the picker shows.
    k.islemAyi = txtIslemAyi->itemIndex() >= 0 ? txtIslemAyi->currentText() : QString();
    k.tutar = txtTutar->value();
    k.doviz = txtParaAdi->itemIndex() >= 0 ? txtParaAdi->currentText() : QString();
    k.bankaAdi = txtBankaAdi ? txtBankaAdi->text() : QString();
    k.vade = txtKesideTarihi->value();
    k.aciklama = txtAciklama->text();
    // An own item keeps both values empty, even if the hidden fields still hold text.
    if (!k.sirket) {
        k.asilCiro = rgAsilCiro->itemIndex() == 0 ? asilCiro::A() : rgAsilCiro->itemIndex() == 1 ? asilCiro::C() : QString();
        k.asilBorclu = txtAsilBorclu->text();
    }
    k.surum = m_surumler.surum;
    k.girisSurumleri = m_surumler.giris;
    return k;
}

// Stops at the first missing value, so the user sees one message at a time, and puts the focus on
// that field where one is given.
bool TfrmCekSenetKayit::zorunluAlanlar()
{
    auto eksik = [](const QString &metin, QWidget *odak) {
        msg::show(metin, kEksik, msg::Icon::Warning);
        if (odak)
            odak->setFocus();
        return false;
    };
    // An empty key converts to 0 and so counts as no client.
    if (txtUnvanSirket->keyValue().toLongLong() <= 0)
        return eksik(QStringLiteral("Cari Hesap Bilgisi Seçilmelidir."), nullptr);
    if (txtNo->text().trimmed().isEmpty())
        return eksik(m_tur.noEksik, txtNo);
    if (txtParaAdi->itemIndex() < 0 || txtParaAdi->currentText().trimmed().isEmpty())
        return eksik(QStringLiteral("PARA ADI Bilgisi Seçilmelidir."), txtParaAdi);
    if (!sirket() && rgAsilCiro->itemIndex() < 0)
        return eksik(m_tur.asilCiroEksik, nullptr);
    // an item without its date would escape the lock-date guard
    if (!txtTarih->value().isValid())
        return eksik(QStringLiteral("İŞLEM TARİHİ Bilgisi Seçilmelidir."), txtTarih);
    return true;
}

QStringList TfrmCekSenetKayit::yenilenenPencereler() const
{
    return {m_tur.listeFormu, pencere::TfrmCariBakiyeList, pencere::TfrmCariHarList, pencere::TfrmSiraliCariHarList};
}

// The callbacks share k and sonuc by reference: zorunlu fills k, yaz writes it and fills sonuc,
// kaydedildi reads sonuc. They are valid only while kaydet(r) runs, so r must not be kept beyond
// this call.
Sonuc TfrmCekSenetKayit::btnKaydetClick()
{
    const QDate tarih = txtTarih->value();
    // A missing date is passed as an invalid QDateTime, not as some default day; zorunluAlanlar
    // refuses it.
    KayitIstegi r = kayitIstegi(tarih.isValid() ? QDateTime(tarih, QTime(0, 0)) : QDateTime());
    CekSenetKaydi k;
    CekSenetKayitSonucu sonuc;
    r.zorunlu = [&] {
        if (!zorunluAlanlar())
            return false;
        // Taken once the checks have passed, so what is written is what was checked.
        k = kaydi();
        return true;
    };
    r.yaz = [&](fb::Transaction &tr) { sonuc = cekSenetKaydet(tr, k); };
    r.kaydedildi = [&] {
        // The window stays open with the item, so the next save must address this ID with the new
        // versions; the old ones would no longer match the rows.
        setKayitId(sonuc.id);
        m_surumler = sonuc.surumler;
    };
    const QStringList pencereler = yenilenenPencereler();
    r.yenile = [pencereler] { yenile(pencereler); };
    return kaydet(r);
}

Sonuc TfrmCekSenetKayit::btnSilClick()
{
    // Without a held item there is nothing to delete.
    if (!duzenlemeModu())
        return Sonuc::Reddedildi;
    SilmeIstegi s = silmeIstegi();
    s.onayMetni = m_tur.silmeOnayi;
    const qint64 id = kayitIdSayi();
    const CekSenetTanimi &t = m_tur;
    bool calisti = false;
    s.sil = [&calisti, &t, id](fb::Transaction &tr) {
        // Set before the delete, so an exception from cekSenetSil still closes the window. If sil
        // ends before calling this, as on a declined confirmation, the flag stays false and the
        // window stays open.
        calisti = true;
        cekSenetSil(tr, t, id);
    };
    const QStringList pencereler = yenilenenPencereler();
    s.yenile = [pencereler] { yenile(pencereler); };
    const Sonuc sonuc = sil(s);
    // the window closes once the delete ran, whatever its end
    if (calisti)
        close();
    return sonuc;
}

} // namespace kv
