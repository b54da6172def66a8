/*
 * Runs the entry window for a cash collection or a cash payment; the kind given to the constructor
 * decides the captions, the amount column and whether a month is required. The constructor builds
 * the fields, connects them and only then applies the opening preset. On a save, fis() copies the
 * fields into a plain value, the document function writes that value inside the transaction, and
 * the resulting id, codes and row versions come back into the window. The row versions link one
 * step to the next: kayitYukle reads them, fis() sends them along, a successful save replaces them
 * and btnYeniClick drops them together with the id.
 */
#include "cash/uKasaFisFormu.h"
#include "data/PencereAdlari.h"

#include "platform/EntryFields.h"

#include "data/HareketYazici.h"
#include "data/KodDegerleri.h"
#include "data/uDmDac.h"
#include "data/uGlobals.h"
#include "data/uSeciciler.h"
#include "platform/Edits.h"
#include "platform/FormKit.h"
#include "platform/LookupCombo.h"
#include "platform/Messages.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv {

// Declared by hand rather than through a header, so a parameter list that no longer matches the
// definition shows up only at link time.
void kasaFisiYazdir(TfrmKasaFis *form); // uKasaFisYazdir.cpp

namespace {

// Caption for a missing currency or month; a missing box or client uses the longer one below.
const QString kEksik = QStringLiteral("Eksik Bilgi");
const QString kEksikGiris = QStringLiteral("Eksik Bilgi Girişi");

QLabel *etiket(const QString &metin, QWidget *parent)
{
    auto *l = new QLabel(metin, parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

QPushButton *dugme(const QString &metin, const QString &ad, QWidget *parent)
{
    QPushButton *b = formButton(metin, ad, parent);
    b->setMinimumHeight(32);
    return b;
}

} // namespace

// The order matters: fields, layout, tab order, connections, then the preset. The base class gets
// its window name from the same tur that m_tur keeps, so the two agree.
TfrmKasaFis::TfrmKasaFis(FisTuru tur, const Preset &preset, QWidget *parent)
    : GirisFormu(fisFormAdi(tur), parent), m_tur(tur)
{
    const bool tahsilat = tur == FisTuru::Tahsilat;
    setWindowTitle(tahsilat ? QStringLiteral("KASA TAHSİLAT FİŞİ") : QStringLiteral("KASA ÖDEME FİŞİ"));
    txtUnvanSirket = cariSecici(this);
    txtUnvanSirket->setObjectName(QStringLiteral("txtUnvanSirket"));
    txtUnvanSirket->setToolTip(QStringLiteral("Aktifleştirmek İçin F4 Tuşunu Kullanınız"));
    txtUnvanSirket->setDropDownRows(20);
    txtKasaBilgisi = kasaSecici(this);
    txtKasaBilgisi->setObjectName(QStringLiteral("txtKasaBilgisi"));
    txtKasaBilgisi->setUpperCase(true);
    txtKasaBilgisi->setDropDownRows(20);
    txtKasaHarKod = kodAlani(QStringLiteral("txtKasaHarKod"));
    txtTarih = tarihAlani(QStringLiteral("txtTarih"));
    txtSaat = new TimeEdit(this);
    txtSaat->setObjectName(QStringLiteral("txtSaat"));
    txtIslemAyi = ayAdiSecici(this);
    txtIslemAyi->setObjectName(QStringLiteral("txtIslemAyi"));
    // No month is selected at first. Index -1 is what zorunluAlanlar takes as missing and what
    // fis() turns into an empty month.
    txtIslemAyi->setItemIndex(-1);
    txtToplamTutar = new AmountField(this);
    txtToplamTutar->setObjectName(QStringLiteral("txtToplamTutar"));
    txtToplamTutar->setMaxLength(19);
    txtParaAdi = dovizSecici(this);
    txtParaAdi->setObjectName(QStringLiteral("txtParaAdi"));
    txtAciklama = new MemoEdit(300, this);
    txtAciklama->setObjectName(QStringLiteral("txtAciklama"));
    txtAciklama->setFixedHeight(96);
    txtIslemAdi = islemAdiSecici(this);
    txtIslemAdi->setObjectName(QStringLiteral("txtIslemAdi"));
    btnGider = new QToolButton(this);
    btnGider->setObjectName(QStringLiteral("btnGider"));
    btnGider->setText(QStringLiteral("..."));
    // Without focus of its own, the button leaves the cursor in the field the user was in when it
    // is clicked.
    btnGider->setFocusPolicy(Qt::NoFocus);
    txtEvrakNo = new QLineEdit(this);
    txtEvrakNo->setObjectName(QStringLiteral("txtEvrakNo"));
    txtEvrakNo->setMaxLength(20);
    txtVadeTarihi = tarihAlani(QStringLiteral("txtVadeTarihi"));
    // The due date starts empty, unlike the voucher date, which varsayilanlar sets to today.
    txtVadeTarihi->clear();
    txtcariharkod = gizliAlan(QStringLiteral("txtcariharkod"));
    // Exists for a collection only. tarihDegisti tests the pointer before reading it, so for a
    // payment it has to be null.
    if (tahsilat)
        EditDonemDegistir = gizliAlan(QStringLiteral("EditDonemDegistir"));

    // the code, date, time, month and currency are reached by click only
    for (QWidget *w : std::initializer_list<QWidget *>{txtKasaHarKod, txtTarih, txtSaat, txtIslemAyi, txtParaAdi})
        w->setFocusPolicy(Qt::ClickFocus);

    auto *g = new QGridLayout;
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(6);
    // The row counter moves on in the last widget or layout placed on each row. A widget added
    // after that r++ lands on the next row, so a new field for an existing row goes before it.
    int r = 0;
    auto *lblCari = etiket(QStringLiteral("&Cari Seç"), this);
    lblCari->setBuddy(txtUnvanSirket);
    g->addWidget(lblCari, r, 0);
    g->addWidget(txtUnvanSirket, r++, 1, 1, 3);
    auto *lblKasa = etiket(QStringLiteral("&Kasa Seç"), this);
    lblKasa->setBuddy(txtKasaBilgisi);
    g->addWidget(lblKasa, r, 0);
    g->addWidget(txtKasaBilgisi, r++, 1, 1, 3);
    g->addWidget(etiket(QStringLiteral("Hareket Kodu"), this), r, 0);
    g->addWidget(txtKasaHarKod, r++, 1);
    g->addWidget(etiket(QStringLiteral("İşlem Tarihi"), this), r, 0);
    auto *tarihSatiri = new QHBoxLayout;
    tarihSatiri->addWidget(txtTarih, 3);
    tarihSatiri->addWidget(txtSaat, 2);
    g->addLayout(tarihSatiri, r, 1);
    g->addWidget(etiket(QStringLiteral("İşlem Ayı"), this), r, 2);
    g->addWidget(txtIslemAyi, r++, 3);
    g->addWidget(etiket(QStringLiteral("Toplam Tutar"), this), r, 0);
    g->addWidget(txtToplamTutar, r, 1);
    g->addWidget(etiket(QStringLiteral("Para Adı"), this), r, 2);
    g->addWidget(txtParaAdi, r++, 3);
    g->addWidget(etiket(QStringLiteral("İşlem Adı"), this), r, 0);
    auto *islemSatiri = new QHBoxLayout;
    islemSatiri->addWidget(txtIslemAdi, 1);
    islemSatiri->addWidget(btnGider);
    g->addLayout(islemSatiri, r++, 1, 1, 3);
    g->addWidget(etiket(QStringLiteral("Evrak No"), this), r, 0);
    g->addWidget(txtEvrakNo, r, 1);
    g->addWidget(etiket(QStringLiteral("Vadesi"), this), r, 2);
    g->addWidget(txtVadeTarihi, r++, 3);
    auto *lblAciklama = etiket(QStringLiteral("Açıklama"), this);
    lblAciklama->setAlignment(Qt::AlignRight | Qt::AlignTop);
    g->addWidget(lblAciklama, r, 0);
    g->addWidget(txtAciklama, r++, 1, 1, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);

    // The object name differs between the two kinds, so code that finds this button by name has to
    // use the spelling of the kind at hand.
    btnYazdir = dugme(QStringLiteral("Yazdır [F8]"),
                      tahsilat ? QStringLiteral("btnYazdir") : QStringLiteral("bntYazdir"), this);
    btnYeni = dugme(QStringLiteral("Yeni [F2]"), QStringLiteral("btnYeni"), this);
    btnKaydet = dugme(QStringLiteral("Kaydet [F3]"), QStringLiteral("btnKaydet"), this);
    btnSil = dugme(QStringLiteral("Sil [F5]"), QStringLiteral("btnSil"), this);
    btnKapat = dugme(QStringLiteral("Kapat [F6]"), QStringLiteral("btnKapat"), this);
    auto *alt = buttonRow({btnYazdir, nullptr, btnYeni, btnKaydet, btnSil, btnKapat});

    auto *ana = new QVBoxLayout(this);
    ana->addLayout(g);
    ana->addStretch();
    ana->addLayout(alt);

    // Each call ties a field to the one before it, so the calls must follow the chain from client
    // to description. The click-only fields are left out because Tab does not stop at them.
    setTabOrder(txtUnvanSirket, txtKasaBilgisi);
    setTabOrder(txtKasaBilgisi, txtToplamTutar);
    setTabOrder(txtToplamTutar, txtIslemAdi);
    setTabOrder(txtIslemAdi, txtEvrakNo);
    setTabOrder(txtEvrakNo, txtVadeTarihi);
    setTabOrder(txtVadeTarihi, txtAciklama);

    // Connected before the preset is applied, so a date that changes while the window is being
    // filled already moves the month.
    connect(txtTarih, &DateEdit::valueChanged, this, &TfrmKasaFis::tarihDegisti);
    connect(btnYeni, &QPushButton::clicked, this, &TfrmKasaFis::btnYeniClick);
    connect(btnKaydet, &QPushButton::clicked, this, [this] { btnKaydetClick(); });
    connect(btnSil, &QPushButton::clicked, this, [this] { btnSilClick(); });
    connect(btnKapat, &QPushButton::clicked, this, &QWidget::close);
    connect(btnYazdir, &QPushButton::clicked, this, &TfrmKasaFis::btnYazdirClick);
    connect(btnGider, &QToolButton::clicked, this, &TfrmKasaFis::btnGiderClick);
    // F8 stays unbound here: the vouchers print from their button only
    tuslariBagla(btnYeni, btnKaydet, btnSil, btnKapat);
    secicileriBagla(txtUnvanSirket, txtKasaBilgisi);

    resize(560, 450);

    // Comes last because filling the window needs the fields to exist. While this constructor
    // runs, virtual calls reach the overrides of this class, not those of a class derived from it.
    acilisUygula(preset);
}

void TfrmKasaFis::varsayilanlar()
{
    txtTarih->setValue(QDate::currentDate());
    // Called directly so that the month is set without relying on the field to report a change.
    tarihDegisti(txtTarih->value());
    const QTime now = QTime::currentTime();
    // Seconds are dropped, so 14:35:50 becomes 14:35.
    txtSaat->setTime(QTime(now.hour(), now.minute()));
    txtParaAdi->setItemText(doviz::tl());
    txtToplamTutar->setValue(0);
}

// Shared by save and delete, whose refresh lambdas capture nothing; it therefore has to stay
// callable without an object.
QStringList TfrmKasaFis::yenilenenPencereler()
{
    return {pencere::TfrmKasaHarList, pencere::TfrmKasaListe,
            pencere::TfrmSiraliKasaHarList, pencere::TfrmCariHarList,
            pencere::TfrmCariBakiyeList, pencere::TfrmSiraliCariHarList};
}

// Fills the window from the stored cash row. A database error and a missing row both end in false,
// so the caller cannot tell them apart; in either case no field has been touched yet.
bool TfrmKasaFis::kayitYukle(qint64 id)
{
    DataQuery &q = TfrmDmDac::create()->QryKasaHarBul;
    try {
        // the versions first: a change made between the two reads is then
        // refused at the save rather than overwritten
        m_kasaHarSurum = hareketSurumu(belgeIslemi(), kasaHareketleri(), id);
        // The client rows are found by their link, the cash row's id together with the cash module
        // name, so there can be more than one version to keep.
        m_cariHarSurumleri = hareketSurumleri(belgeIslemi(), cariHareketleri(), {id, modulAdi::kasa()});
        q.bind(QStringLiteral("KHID"), id);
        q.open();
    } catch (const fb::Error &) {
        q.close();
        return false;
    }
    if (q.isEmpty())
        return false;
    q.first();
    cariSec(txtUnvanSirket, q.value(QStringLiteral("CARIID")).toLongLong()); // a passive client too
    txtKasaBilgisi->setKeyValue(q.value(QStringLiteral("KASAID")));
    txtKasaHarKod->setText(q.value(QStringLiteral("HRKKOD")).toString());
    txtTarih->setValue(q.value(QStringLiteral("TARIH")).toDate());
    // Sets the month from the date first; the stored month read below then replaces it. A voucher
    // dated in March but stored for February shows February.
    tarihDegisti(txtTarih->value());
    const QTime t = q.value(QStringLiteral("SAAT")).toTime();
    // A row without a time shows 00:00.
    txtSaat->setTime(t.isValid() ? QTime(t.hour(), t.minute()) : QTime(0, 0));
    const QString ay = q.value(QStringLiteral("ISLEMAYI")).toString().trimmed();
    // An empty month, or one the list does not know, leaves the field unselected instead of
    // keeping the month derived from the date.
    if (ay.isEmpty() || !txtIslemAyi->setItemText(ay))
        txtIslemAyi->setItemIndex(-1);
    txtEvrakNo->setText(q.value(QStringLiteral("EVRAKNO")).toString());
    txtIslemAdi->setKeyValue(q.value(QStringLiteral("ISLEMADI")).toString().trimmed());
    // The amount is in ALACAK for a collection and in BORC for a payment; reading the column by
    // kind lets one loader serve both.
    txtToplamTutar->setValue(q.value(fisTutarKolonu(m_tur)).toDouble());
    txtParaAdi->setItemText(q.value(QStringLiteral("DOVIZ")).toString().trimmed());
    txtAciklama->setPlainText(q.value(QStringLiteral("ACIKLAMA")).toString());
    txtVadeTarihi->setValue(q.value(QStringLiteral("VADESI")).toDate());
    return true;
}

void TfrmKasaFis::gosterildi()
{
    setTarihKont(QDate::currentDate());
    // The cursor starts in the amount, although the client comes first in the tab order.
    txtToplamTutar->setFocus();
}

void TfrmKasaFis::tarihDegisti(const QDate &d)
{
    // a collection from a debit keeps the debt's month
    const bool koru = EditDonemDegistir && EditDonemDegistir->text().trimmed() == QLatin1String("1");
    // The month is kept only when the date is valid and the hidden field holds "1"; in the other
    // cases the flag passed is false.
    tarihtenAySec(txtIslemAyi, d, d.isValid() && koru);
}

// Turns the window into a new voucher but keeps the client, the cash box and the due date, so that
// several vouchers for one client can be entered in a row.
void TfrmKasaFis::btnYeniClick()
{
    // The id and both version sets go together: a version left over from the old row would
    // otherwise travel with the next voucher through fis().
    clearKayitId();
    m_kasaHarSurum = 0;
    m_cariHarSurumleri.clear();
    txtKasaHarKod->clear();
    txtTarih->setValue(QDate::currentDate());
    const QTime now = QTime::currentTime();
    txtSaat->setTime(QTime(now.hour(), now.minute()));
    txtEvrakNo->clear();
    txtIslemAdi->clear();
    txtToplamTutar->setValue(0);
    txtParaAdi->setItemText(doviz::tl());
    txtAciklama->clear();
    btnSil->setEnabled(false);
    txtToplamTutar->setFocus();
}

KasaCariFisi TfrmKasaFis::fis() const
{
    KasaCariFisi f;
    f.tur = m_tur;
    f.kasaHarId = kayitIdSayi();
    // With nothing selected the key converts to 0, the value zorunluAlanlar refuses for both the
    // box and the client.
    f.kasaId = txtKasaBilgisi->keyValue().toLongLong();
    f.cariId = txtUnvanSirket->keyValue().toLongLong();
    f.kasaHarKod = txtKasaHarKod->text();
    f.tarih = txtTarih->value();
    f.saat = txtSaat->time();
    // The text counts only when a list item is selected; otherwise the month is passed on as
    // empty.
    f.islemAyi = txtIslemAyi->itemIndex() >= 0 ? txtIslemAyi->currentText() : QString();
    f.evrakNo = txtEvrakNo->text();
    f.vadesi = txtVadeTarihi->value();
    f.islemAdi = txtIslemAdi->keyValue().toString();
    f.tutar = txtToplamTutar->value();
    f.doviz = txtParaAdi->currentText();
    f.aciklama = txtAciklama->toPlainText();
    f.kasaHarSurum = m_kasaHarSurum;
    f.cariHarSurumleri = m_cariHarSurumleri;
    return f;
}

// Stops at the first missing field, so the user sees one message at a time. The order is box,
// client, currency, month, due date, date.
bool TfrmKasaFis::zorunluAlanlar()
{
    if (txtKasaBilgisi->keyValue().toLongLong() == 0) {
        msg::show(QStringLiteral("KASA Bilgisi Seçilmelidir."), kEksikGiris, msg::Icon::Warning);
        return false;
    }
    if (txtUnvanSirket->keyValue().toLongLong() == 0) {
        msg::show(QStringLiteral("CARİ KODU ve ÜNVAN Bilgisi Seçilmelidir."), kEksikGiris, msg::Icon::Warning);
        return false;
    }
    if (txtParaAdi->currentText().trimmed().isEmpty()) {
        msg::show(QStringLiteral("PARA ADI Bilgisi Seçilmelidir."), kEksik, msg::Icon::Warning);
        txtParaAdi->setFocus();
        return false;
    }
    // Only a collection needs a month; a payment may be saved without one.
    if (m_tur == FisTuru::Tahsilat && txtIslemAyi->itemIndex() < 0) {
        msg::show(QStringLiteral("İŞLEM AYI Bilgisi Seçilmelidir."), kEksik, msg::Icon::Warning);
        txtIslemAyi->setFocus();
        return false;
    }
    if (!vadeKontrol(txtVadeTarihi))
        return false;
    return tarihVar(txtTarih);
}

Sonuc TfrmKasaFis::btnKaydetClick()
{
    // The lambdas below refer to f and sonuc on this stack frame, so the request must not be kept
    // beyond this call.
    KayitIstegi r = kayitIstegi(kontrolTarihi(txtTarih));
    KasaCariFisi f;
    KasaCariFisSonucu sonuc;
    r.zorunlu = [&] {
        if (!zorunluAlanlar())
            return false;
        // The fields are read once, after the checks have passed, and the write uses this copy
        // rather than the widgets.
        f = fis();
        return true;
    };
    // Touches no widget: the result waits in sonuc, so a write that is rolled back leaves the
    // window as it was.
    r.yaz = [&](fb::Transaction &tr) { sonuc = kasaCariFisiYaz(tr, f); };
    r.kaydedildi = [&] {
        setKayitId(sonuc.kasaHarId);
        // Without the new versions, a second save from the same window would compare against the
        // old ones and be refused as changed elsewhere.
        m_kasaHarSurum = sonuc.kasaHarSurum;
        m_cariHarSurumleri = sonuc.cariHarSurumleri;
        txtKasaHarKod->setText(sonuc.kasaHarKod);
        if (!sonuc.cariHarKod.isEmpty())
            txtcariharkod->setText(sonuc.cariHarKod);
    };
    r.yenile = [] { yenile(yenilenenPencereler()); };
    return kaydet(r);
}

Sonuc TfrmKasaFis::btnSilClick()
{
    SilmeIstegi s = silmeIstegi(kontrolTarihi(txtTarih));
    // The id is taken now and captured by value, so the delete does not depend on what the window
    // holds later.
    const qint64 id = kayitIdSayi();
    s.sil = [id](fb::Transaction &tr) { kasaCariFisiSil(tr, id); };
    s.yenile = [] { yenile(yenilenenPencereler()); };
    return silVeKapat(s);
}

void TfrmKasaFis::btnGiderClick() { islemAdlariPenceresi(this); }

void TfrmKasaFis::btnYazdirClick() { kasaFisiYazdir(this); }

} // namespace kv
