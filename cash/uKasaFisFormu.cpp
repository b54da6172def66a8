#include "cash/uKasaFisFormu.h"
#include "data/PencereAdlari.h"

#include "cash/uNotAlani.h"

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

void kasaFisiYazdir(TfrmKasaFis *form); // uKasaFisYazdir.cpp

namespace {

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

TfrmKasaFis::TfrmKasaFis(FisTuru tur, const Preset &preset, QWidget *parent)
    : GirisFormu(fisFormAdi(tur), parent), m_tur(tur)
{
    const bool tahsilat = tur == FisTuru::Tahsilat;
    setWindowTitle(tahsilat ? QStringLiteral("KASA TAHSİLAT FİŞİ") : QStringLiteral("KASA ÖDEME FİŞİ"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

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
    txtIslemAyi->setItemIndex(-1);
    txtToplamTutar = new AmountEdit(this);
    txtToplamTutar->setObjectName(QStringLiteral("txtToplamTutar"));
    txtToplamTutar->setMaxLength(19);
    txtToplamTutar->installEventFilter(this);
    txtParaAdi = dovizSecici(this);
    txtParaAdi->setObjectName(QStringLiteral("txtParaAdi"));
    txtAciklama = new NotAlani(300, this);
    txtAciklama->setObjectName(QStringLiteral("txtAciklama"));
    txtAciklama->setFixedHeight(96);
    txtIslemAdi = islemAdiSecici(this);
    txtIslemAdi->setObjectName(QStringLiteral("txtIslemAdi"));
    btnGider = new QToolButton(this);
    btnGider->setObjectName(QStringLiteral("btnGider"));
    btnGider->setText(QStringLiteral("..."));
    btnGider->setFocusPolicy(Qt::NoFocus);
    txtEvrakNo = new QLineEdit(this);
    txtEvrakNo->setObjectName(QStringLiteral("txtEvrakNo"));
    txtEvrakNo->setMaxLength(20);
    txtVadeTarihi = tarihAlani(QStringLiteral("txtVadeTarihi"));
    txtVadeTarihi->clear();
    txtcariharkod = gizliAlan(QStringLiteral("txtcariharkod"));
    if (tahsilat)
        EditDonemDegistir = gizliAlan(QStringLiteral("EditDonemDegistir"));

    // the code, date, time, month and currency are reached by click only
    for (QWidget *w : std::initializer_list<QWidget *>{txtKasaHarKod, txtTarih, txtSaat, txtIslemAyi, txtParaAdi})
        w->setFocusPolicy(Qt::ClickFocus);

    auto *g = new QGridLayout;
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(6);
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

    setTabOrder(txtUnvanSirket, txtKasaBilgisi);
    setTabOrder(txtKasaBilgisi, txtToplamTutar);
    setTabOrder(txtToplamTutar, txtIslemAdi);
    setTabOrder(txtIslemAdi, txtEvrakNo);
    setTabOrder(txtEvrakNo, txtVadeTarihi);
    setTabOrder(txtVadeTarihi, txtAciklama);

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

    // The form's own defaults, then what the opener gives, then the stored row.
    txtTarih->setValue(QDate::currentDate());
    tarihDegisti(txtTarih->value());
    const QTime now = QTime::currentTime();
    txtSaat->setTime(QTime(now.hour(), now.minute()));
    txtParaAdi->setItemText(doviz::tl());
    txtToplamTutar->setValue(0);
    acilisAyariUygula(preset);
    presetUygula(preset);
    dugmeleriModaGore(preset.mode, btnYeni, btnKaydet, btnSil);
}

QStringList TfrmKasaFis::yenilenenPencereler()
{
    return {pencere::TfrmKasaHarList, pencere::TfrmKasaListe,
            pencere::TfrmSiraliKasaHarList, pencere::TfrmCariHarList,
            pencere::TfrmCariBakiyeList, pencere::TfrmSiraliCariHarList};
}

void TfrmKasaFis::presetUygula(const Preset &p)
{
    // Openers name the fields by control; the column names of the rows
    // ("CARIID", "KASAID", "TARIH", "SAAT", "DOVIZ") are taken as well.
    QVariantMap v = p.values;
    const std::pair<const char *, const char *> adlar[] = {{"CARIID", "txtUnvanSirket"},
                                                           {"KASAID", "txtKasaBilgisi"},
                                                           {"TARIH", "txtTarih"},
                                                           {"SAAT", "txtSaat"},
                                                           {"DOVIZ", "txtParaAdi"}};
    for (const auto &[kolon, kontrol] : adlar)
        if (v.contains(QLatin1String(kolon)) && !v.contains(QLatin1String(kontrol)))
            v.insert(QLatin1String(kontrol), v.value(QLatin1String(kolon)));
    auto has = [&v](const char *k) { return v.contains(QLatin1String(k)); };
    if (has("txtKasaBilgisi"))
        txtKasaBilgisi->setKeyValue(v.value(QStringLiteral("txtKasaBilgisi")));
    if (has("txtUnvanSirket")) {
        const QVariant c = v.value(QStringLiteral("txtUnvanSirket"));
        if (c.toLongLong() > 0)
            txtUnvanSirket->setKeyValue(c);
        else
            txtUnvanSirket->clear();
    }
    if (has("txtAciklama"))
        txtAciklama->setPlainText(v.value(QStringLiteral("txtAciklama")).toString().trimmed());
    if (has("txtToplamTutar"))
        txtToplamTutar->setValue(v.value(QStringLiteral("txtToplamTutar")).toDouble());
    if (has("txtIslemAdi"))
        txtIslemAdi->setKeyValue(v.value(QStringLiteral("txtIslemAdi")).toString().trimmed());
    // the date first (it sets the month), the month after it, the marker last
    if (has("txtTarih")) {
        txtTarih->setValue(v.value(QStringLiteral("txtTarih")).toDate());
        tarihDegisti(txtTarih->value()); // also when the date was already shown
    }
    if (has("txtSaat")) {
        const QTime t = v.value(QStringLiteral("txtSaat")).toTime();
        txtSaat->setTime(t.isValid() ? QTime(t.hour(), t.minute()) : QTime(0, 0));
    }
    if (has("txtIslemAyi")) {
        const QString ay = v.value(QStringLiteral("txtIslemAyi")).toString().trimmed();
        if (ay.isEmpty() || !txtIslemAyi->setItemText(ay))
            txtIslemAyi->setItemIndex(-1);
    }
    if (has("txtParaAdi"))
        txtParaAdi->setItemText(v.value(QStringLiteral("txtParaAdi")).toString().trimmed());
    if (has("txtEvrakNo"))
        txtEvrakNo->setText(v.value(QStringLiteral("txtEvrakNo")).toString().trimmed());
    if (has("txtVadeTarihi"))
        txtVadeTarihi->setValue(v.value(QStringLiteral("txtVadeTarihi")).toDate());
    if (EditDonemDegistir && has("EditDonemDegistir"))
        EditDonemDegistir->setText(v.value(QStringLiteral("EditDonemDegistir")).toString());
}

bool TfrmKasaFis::kayitYukle(qint64 id)
{
    DataQuery &q = TfrmDmDac::create()->QryKasaHarBul;
    try {
        q.bind(QStringLiteral("KHID"), id);
        q.open();
    } catch (const fb::Error &) {
        q.close();
        return false;
    }
    if (q.isEmpty())
        return false;
    q.first();
    txtUnvanSirket->setKeyValue(q.value(QStringLiteral("CARIID")));
    txtKasaBilgisi->setKeyValue(q.value(QStringLiteral("KASAID")));
    txtKasaHarKod->setText(q.value(QStringLiteral("HRKKOD")).toString());
    txtTarih->setValue(q.value(QStringLiteral("TARIH")).toDate());
    tarihDegisti(txtTarih->value());
    const QTime t = q.value(QStringLiteral("SAAT")).toTime();
    txtSaat->setTime(t.isValid() ? QTime(t.hour(), t.minute()) : QTime(0, 0));
    const QString ay = q.value(QStringLiteral("ISLEMAYI")).toString().trimmed();
    if (ay.isEmpty() || !txtIslemAyi->setItemText(ay))
        txtIslemAyi->setItemIndex(-1);
    txtEvrakNo->setText(q.value(QStringLiteral("EVRAKNO")).toString());
    txtIslemAdi->setKeyValue(q.value(QStringLiteral("ISLEMADI")).toString().trimmed());
    txtToplamTutar->setValue(q.value(fisTutarKolonu(m_tur)).toDouble());
    txtParaAdi->setItemText(q.value(QStringLiteral("DOVIZ")).toString().trimmed());
    txtAciklama->setPlainText(q.value(QStringLiteral("ACIKLAMA")).toString());
    txtVadeTarihi->setValue(q.value(QStringLiteral("VADESI")).toDate());
    return true;
}

void TfrmKasaFis::gosterildi()
{
    setTarihKont(QDate::currentDate());
    txtToplamTutar->setFocus();
}

bool TfrmKasaFis::eventFilter(QObject *o, QEvent *e)
{
    // a zero amount makes room for typing, and an amount left empty is 0
    if (o == txtToplamTutar) {
        if (e->type() == QEvent::FocusIn && txtToplamTutar->refusal().isEmpty() && txtToplamTutar->value() == 0)
            txtToplamTutar->clear();
        else if (e->type() == QEvent::FocusOut && txtToplamTutar->text().trimmed().isEmpty())
            txtToplamTutar->setValue(0);
    }
    return GirisFormu::eventFilter(o, e);
}

void TfrmKasaFis::tarihDegisti(const QDate &d)
{
    if (!d.isValid()) {
        txtIslemAyi->setItemIndex(-1);
        return;
    }
    TarihYil = d.year();
    TarihAy = d.month();
    TarihGun = d.day();
    if (EditDonemDegistir && EditDonemDegistir->text().trimmed() == QLatin1String("1"))
        return;
    txtIslemAyi->setItemIndex(TarihAy - 1);
}

void TfrmKasaFis::btnYeniClick()
{
    clearKayitId();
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
    f.kasaId = txtKasaBilgisi->keyValue().toLongLong();
    f.cariId = txtUnvanSirket->keyValue().toLongLong();
    f.kasaHarKod = txtKasaHarKod->text();
    f.tarih = txtTarih->value();
    f.saat = txtSaat->time();
    f.islemAyi = txtIslemAyi->itemIndex() >= 0 ? txtIslemAyi->currentText() : QString();
    f.evrakNo = txtEvrakNo->text();
    f.vadesi = txtVadeTarihi->value();
    f.islemAdi = txtIslemAdi->keyValue().toString();
    f.tutar = txtToplamTutar->value();
    f.doviz = txtParaAdi->currentText();
    f.aciklama = txtAciklama->toPlainText();
    return f;
}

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
    if (m_tur == FisTuru::Tahsilat && txtIslemAyi->itemIndex() < 0) {
        msg::show(QStringLiteral("İŞLEM AYI Bilgisi Seçilmelidir."), kEksik, msg::Icon::Warning);
        txtIslemAyi->setFocus();
        return false;
    }
    if (!vadeKontrol(txtVadeTarihi))
        return false;
    // a voucher without a date would escape the lock-date guard
    if (!txtTarih->value().isValid()) {
        msg::show(QStringLiteral("İŞLEM TARİHİ Bilgisi Seçilmelidir."), kEksik, msg::Icon::Warning);
        txtTarih->setFocus();
        return false;
    }
    return true;
}

Sonuc TfrmKasaFis::btnKaydetClick()
{
    const QDate tarih = txtTarih->value();
    KayitIstegi r = kayitIstegi(tarih.isValid() ? QDateTime(tarih, QTime(0, 0)) : QDateTime());
    KasaCariFisi f;
    KasaCariFisSonucu sonuc;
    r.zorunlu = [&] {
        if (!zorunluAlanlar())
            return false;
        f = fis();
        return true;
    };
    r.yaz = [&](fb::Transaction &tr) { sonuc = kasaCariFisiYaz(tr, f); };
    r.kaydedildi = [&] {
        setKayitId(sonuc.kasaHarId);
        txtKasaHarKod->setText(sonuc.kasaHarKod);
        if (!sonuc.cariHarKod.isEmpty())
            txtcariharkod->setText(sonuc.cariHarKod);
    };
    r.yenile = [] { yenile(yenilenenPencereler()); };
    return kaydet(r);
}

Sonuc TfrmKasaFis::btnSilClick()
{
    const QDate tarih = txtTarih->value();
    SilmeIstegi s = silmeIstegi(tarih.isValid() ? QDateTime(tarih, QTime(0, 0)) : QDateTime());
    const qint64 id = kayitIdSayi();
    s.sil = [id](fb::Transaction &tr) { kasaCariFisiSil(tr, id); };
    s.yenile = [] { yenile(yenilenenPencereler()); };
    const Sonuc sonuc = sil(s);
    // the window closes after a delete that ran, whether it succeeded or not
    if (sonuc == Sonuc::Kaydedildi || sonuc == Sonuc::Kaydedilmedi)
        close();
    return sonuc;
}

void TfrmKasaFis::btnGiderClick()
{
    const QString ad = pencere::TfrmIslemAdiTnm;
    if (!Windows::isRegistered(ad))
        return;
    Preset p;
    p.modal = true;
    p.owner = this;
    Windows::open(ad, p);
    try {
        TfrmDmDac::create()->QryIslemAdiLook.open();
    } catch (const fb::Error &) {
    }
}

void TfrmKasaFis::btnYazdirClick() { kasaFisiYazdir(this); }

} // namespace kv
