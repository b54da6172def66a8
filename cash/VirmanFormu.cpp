#include "cash/VirmanFormu.h"

#include "cash/GirisParcalari.h"
#include "data/KodDegerleri.h"
#include "data/uSeciciler.h"
#include "platform/Edits.h"
#include "platform/EntryFields.h"
#include "platform/FormKit.h"
#include "platform/LookupCombo.h"
#include "platform/Messages.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

namespace {

// A picker and the description below it, in a group of their own.
QGroupBox *grup(const QString &baslik, LookupCombo *secici, const QString &aciklamaBasligi, MemoEdit *aciklama,
                QWidget *parent)
{
    auto *g = new QGroupBox(baslik, parent);
    auto *l = new QGridLayout(g);
    l->addWidget(secici, 0, 0, 1, 2);
    auto *e = alanEtiketi(aciklamaBasligi, g);
    e->setAlignment(Qt::AlignRight | Qt::AlignTop);
    l->addWidget(e, 1, 0);
    l->addWidget(aciklama, 1, 1);
    l->setColumnStretch(1, 1);
    return g;
}

} // namespace

TfrmVirmanFormu::TfrmVirmanFormu(Tur tur, const Preset &preset, QWidget *parent)
    : GirisFormu(tur == Tur::KasaKasa ? pencere::TfrmKasaVirman : pencere::TfrmKasadanBankaya, parent), m_tur(tur)
{
    const bool kasalar = tur == Tur::KasaKasa;
    setWindowTitle(kasalar ? QStringLiteral("KASA VİRMAN") : QStringLiteral("KASADAN BANKAYA VİRMAN"));

    kaynakSecici = kasaSecici(this);
    kaynakSecici->setObjectName(QStringLiteral("txtKasaBilgisiCikis"));
    if (kasalar) {
        hedefSecici = kasaSecici(this);
        hedefSecici->setObjectName(QStringLiteral("txtKasaBilgisiGiris"));
    } else {
        // accounts by their IBAN, the bank beside it
        hedefSecici = hesapSecici(this);
        hedefSecici->setModel(hedefSecici->model(), QStringLiteral("ID"), QStringLiteral("IBANNO"));
        hedefSecici->setListFields({QStringLiteral("IBANNO"), QStringLiteral("BANKAADI")});
        hedefSecici->setObjectName(QStringLiteral("txtHesapBilgisiGiris"));
    }
    for (LookupCombo *c : {kaynakSecici, hedefSecici}) {
        c->setUpperCase(true);
        c->setDropDownRows(20);
        c->setListHeaderVisible(false);
    }
    kaynakId = gizliAlan(QStringLiteral("EditKasaIDCikis"));
    hedefId = gizliAlan(kasalar ? QStringLiteral("EditKasaIDGiris") : QStringLiteral("EditBnkHesapIDGiris"));
    kaynakAciklama = new MemoEdit(300, this);
    kaynakAciklama->setObjectName(kasalar ? QStringLiteral("txtAciklamaCikis") : QStringLiteral("txtKasaAciklama"));
    hedefAciklama = new MemoEdit(300, this);
    hedefAciklama->setObjectName(kasalar ? QStringLiteral("txtAciklamaGiris") : QStringLiteral("txtHesapAciklama"));
    for (MemoEdit *m : {kaynakAciklama, hedefAciklama})
        m->setFixedHeight(52);
    numaraAlani = gizliAlan(kasalar ? QStringLiteral("EditVirModulID") : QStringLiteral("EditID"));
    if (kasalar) {
        kaynakHarId = gizliAlan(QStringLiteral("EditKasaHarIDCikis"));
        hedefHarId = gizliAlan(QStringLiteral("EditKasaHarIDGiris"));
    }

    txtTarih = tarihAlani(QStringLiteral("txtTarih"));
    txtSaat = new TimeEdit(this);
    txtSaat->setObjectName(QStringLiteral("txtSaat"));
    txtIslemAyi = ayAdiSecici(this);
    txtIslemAyi->setObjectName(QStringLiteral("txtIslemAyi"));
    txtIslemAyi->setItemIndex(-1);
    txtParaAdi = dovizSecici(this);
    txtParaAdi->setObjectName(QStringLiteral("txtParaAdi"));
    txtToplamTutar = new AmountField(this);
    txtToplamTutar->setObjectName(QStringLiteral("txtToplamTutar"));
    txtToplamTutar->setMaxLength(19);

    QGroupBox *kaynakGrubu = kasalar
        ? grup(QStringLiteral("Çıkış Yapılan Kasa"), kaynakSecici, QStringLiteral("Çıkış  Açıklama"), kaynakAciklama, this)
        : grup(QStringLiteral("Çıkış Yapılan KASA [F12]"), kaynakSecici, QStringLiteral("Çıkış Yapılan Kasa Açıklması"),
               kaynakAciklama, this);
    QGroupBox *hedefGrubu = kasalar
        ? grup(QStringLiteral("Giriş Yapılan Kasa"), hedefSecici, QStringLiteral("Giriş Açıklama"), hedefAciklama, this)
        : grup(QStringLiteral("IBAN NO - Giriş Yapılan Banka Hesap [F11]"), hedefSecici,
               QStringLiteral("Banka Hesap Açıklaması"), hedefAciklama, this);

    auto *g = new QGridLayout;
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(6);
    g->addWidget(alanEtiketi(QStringLiteral("İşlem Tarihi"), this), 0, 0);
    auto *tarihSatiri = new QHBoxLayout;
    tarihSatiri->addWidget(txtTarih, 3);
    tarihSatiri->addWidget(txtSaat, 2);
    g->addLayout(tarihSatiri, 0, 1);
    g->addWidget(alanEtiketi(QStringLiteral("İşlem Ayı"), this), 0, 2);
    g->addWidget(txtIslemAyi, 0, 3);
    g->addWidget(alanEtiketi(QStringLiteral("Virman Tutarı"), this), 1, 0);
    g->addWidget(txtToplamTutar, 1, 1);
    g->addWidget(alanEtiketi(QStringLiteral("Para Adı"), this), 1, 2);
    g->addWidget(txtParaAdi, 1, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);

    btnYeni = formButton(QStringLiteral("Yeni [F2]"), QStringLiteral("btnYeni"), this);
    btnKaydet = formButton(QStringLiteral("Kaydet [F3]"), QStringLiteral("btnKaydet"), this);
    btnSil = formButton(QStringLiteral("Sil [F5]"), QStringLiteral("btnSil"), this);
    btnKapat = formButton(QStringLiteral("Kapat [F6]"), QStringLiteral("btnKapat"), this);
    for (QPushButton *b : {btnYeni, btnKaydet, btnSil, btnKapat})
        b->setMinimumHeight(32);
    // deleting is for a transfer a statement opened to delete
    btnSil->setEnabled(false);

    auto *ana = new QVBoxLayout(this);
    ana->addWidget(kaynakGrubu);
    ana->addWidget(hedefGrubu);
    ana->addLayout(g);
    ana->addStretch();
    ana->addLayout(buttonRow({nullptr, btnYeni, btnKaydet, btnSil, btnKapat}));

    const QList<QWidget *> sira = {kaynakSecici, kaynakAciklama, hedefSecici, hedefAciklama, txtTarih,
                                   txtSaat, txtIslemAyi, txtToplamTutar, txtParaAdi};
    for (int i = 1; i < sira.size(); ++i)
        setTabOrder(sira[i - 1], sira[i]);

    aynala(kaynakSecici, kaynakId);
    aynala(hedefSecici, hedefId);
    connect(kaynakSecici, &LookupCombo::keyValueChanged, this, &TfrmVirmanFormu::kaynakSecildi);
    connect(hedefSecici, &LookupCombo::keyValueChanged, this, &TfrmVirmanFormu::hedefSecildi);
    connect(txtTarih, &DateEdit::valueChanged, this, [this](const QDate &d) { tarihtenAySec(txtIslemAyi, d); });
    connect(btnYeni, &QPushButton::clicked, this, &TfrmVirmanFormu::btnYeniClick);
    connect(btnKaydet, &QPushButton::clicked, this, [this] { btnKaydetClick(); });
    connect(btnSil, &QPushButton::clicked, this, [this] { btnSilClick(); });
    connect(btnKapat, &QPushButton::clicked, this, &QWidget::close);
    tuslariBagla(btnYeni, btnKaydet, btnSil, btnKapat);
    secicileriBagla(kaynakSecici, hedefSecici);

    resize(560, 450);
    acilisUygula(preset);
}

qint64 TfrmVirmanFormu::numara() const { return numaraAlani->text().trimmed().toLongLong(); }

void TfrmVirmanFormu::setNumara(qint64 n)
{
    if (n > 0) {
        numaraAlani->setText(QString::number(n));
        setKayitId(n);
    } else {
        numaraAlani->clear();
        clearKayitId();
    }
}

void TfrmVirmanFormu::bacaklariAl(const VirmanSonucu &b)
{
    if (kaynakHarId) {
        kaynakHarId->setText(b.kaynakHarId ? QString::number(b.kaynakHarId) : QString());
        hedefHarId->setText(b.hedefHarId ? QString::number(b.hedefHarId) : QString());
    }
    m_kaynakSurum = b.kaynakSurum;
    m_hedefSurum = b.hedefSurum;
}

void TfrmVirmanFormu::varsayilanlar()
{
    txtTarih->setValue(QDate::currentDate());
    tarihtenAySec(txtIslemAyi, txtTarih->value());
    const QTime now = QTime::currentTime();
    txtSaat->setTime(QTime(now.hour(), now.minute()));
    txtParaAdi->setItemText(doviz::tl());
    txtToplamTutar->setValue(0);
}

bool TfrmVirmanFormu::kayitYukle(qint64 n)
{
    Virman v;
    VirmanSonucu b;
    try {
        v = m_tur == Tur::KasaKasa ? kasaVirmaniOku(belgeIslemi(), n, &b) : kasadanBankayaOku(belgeIslemi(), n, &b);
    } catch (const fb::Error &) {
        return false;
    }
    if (v.numara <= 0)
        return false;
    // the number first: a loaded box proposes no description
    setNumara(v.numara);
    bacaklariAl(b);
    if (v.kaynakId > 0)
        kaynakSecici->setKeyValue(v.kaynakId);
    if (v.hedefId > 0)
        hedefSecici->setKeyValue(v.hedefId);
    kaynakAciklama->setText(v.kaynakAciklama);
    hedefAciklama->setText(v.hedefAciklama);
    txtTarih->setValue(v.tarih);
    tarihtenAySec(txtIslemAyi, v.tarih);
    // the stored month, which may differ from the date's, is kept
    if (!v.islemAyi.isEmpty())
        txtIslemAyi->setItemText(v.islemAyi);
    txtSaat->setTime(v.saat.isValid() ? QTime(v.saat.hour(), v.saat.minute()) : QTime(0, 0));
    txtParaAdi->setItemText(v.doviz);
    txtToplamTutar->setValue(v.tutar);
    return true;
}

void TfrmVirmanFormu::tarihUygulandi(const QDate &d) { tarihtenAySec(txtIslemAyi, d); }

void TfrmVirmanFormu::acildi(const Preset &p)
{
    // The opener's presets were read from the legs a moment before the
    // window read their versions: the legs are read again after them, so
    // what the window shows is what the versions it holds belong to.
    if (p.mode != Preset::New && numara() > 0)
        kayitYukle(numara());
}

void TfrmVirmanFormu::gosterildi()
{
    setTarihKont(QDate::currentDate());
    txtToplamTutar->setFocus();
}

void TfrmVirmanFormu::kaynakSecildi()
{
    if (numara() > 0 || !kaynakSecici->keyValue().isValid())
        return;
    const QString ad = kaynakSecici->text().trimmed();
    hedefAciklama->setText(m_tur == Tur::KasaKasa ? kasadanCikisMetni(ad) : kasadanMetni(ad));
}

void TfrmVirmanFormu::hedefSecildi()
{
    if (numara() > 0 || !hedefSecici->keyValue().isValid())
        return;
    const QString ad = hedefSecici->text().trimmed();
    kaynakAciklama->setText(m_tur == Tur::KasaKasa ? kasayaGirisMetni(ad) : hesabaMetni(ad));
}

void TfrmVirmanFormu::btnYeniClick()
{
    setNumara(0);
    m_kaynakSurum = m_hedefSurum = 0;
    txtTarih->setValue(QDate::currentDate());
    tarihtenAySec(txtIslemAyi, txtTarih->value());
    const QTime now = QTime::currentTime();
    txtSaat->setTime(QTime(now.hour(), now.minute()));
    txtToplamTutar->setValue(0);
    btnSil->setEnabled(false);
    txtToplamTutar->setFocus();
}

Virman TfrmVirmanFormu::virman() const
{
    Virman v;
    v.numara = numara();
    v.kaynakId = kaynakId->text().trimmed().toLongLong();
    v.hedefId = hedefId->text().trimmed().toLongLong();
    v.tarih = txtTarih->value();
    v.saat = txtSaat->time();
    v.islemAyi = txtIslemAyi->itemIndex() >= 0 ? txtIslemAyi->currentText() : QString();
    v.tutar = txtToplamTutar->value();
    v.doviz = txtParaAdi->currentText();
    v.kaynakAciklama = kaynakAciklama->text();
    v.hedefAciklama = hedefAciklama->text();
    v.kaynakSurum = m_kaynakSurum;
    v.hedefSurum = m_hedefSurum;
    return v;
}

QStringList TfrmVirmanFormu::yenilenenPencereler() const
{
    QStringList p{pencere::TfrmKasaHarList, pencere::TfrmKasaListe, pencere::TfrmSiraliKasaHarList};
    if (m_tur == Tur::KasaHesap)
        p << pencere::TfrmBnkHesapHareket << pencere::TfrmBnkHesapList << pencere::TfrmSiraliHesapHarList;
    return p;
}

bool TfrmVirmanFormu::zorunluAlanlar()
{
    auto eksik = [](const QString &metin, const QString &baslik, QWidget *alan) {
        msg::show(metin, baslik, msg::Icon::Warning);
        alan->setFocus();
        return false;
    };
    const QString kasaYok = QStringLiteral("ÇIKIŞ yapılacak KASA bilgisi seçilmelidir.");
    if (m_tur == Tur::KasaKasa) {
        const QString baslik = QStringLiteral("Eksik Bilgi");
        if (!secili(kaynakId))
            return eksik(kasaYok, baslik, kaynakSecici);
        if (!secili(hedefId))
            return eksik(QStringLiteral("GİRİŞ yapılacak KASA bilgisi seçilmelidir."), baslik, hedefSecici);
        if (kaynakId->text().trimmed() == hedefId->text().trimmed())
            return eksik(ayniKasaMetni(), baslik, hedefSecici);
    } else {
        const QString baslik = QStringLiteral("Uyarı");
        if (!secili(hedefId))
            return eksik(QStringLiteral("GİRİŞ yapılacak BANKA HESAP bilgisi seçilmelidir."), baslik, hedefSecici);
        if (!secili(kaynakId))
            return eksik(kasaYok, baslik, kaynakSecici);
    }
    if (txtParaAdi->currentText().trimmed().isEmpty())
        return eksik(QStringLiteral("PARA ADI Bilgisi Seçilmelidir."), QStringLiteral("Eksik Bilgi"), txtParaAdi);
    return tarihVar(txtTarih);
}

Sonuc TfrmVirmanFormu::btnKaydetClick()
{
    KayitIstegi r = kayitIstegi(kontrolTarihi(txtTarih));
    r.duzenleme = numara() > 0;
    Virman v;
    VirmanSonucu sonuc;
    r.zorunlu = [&] {
        if (!zorunluAlanlar())
            return false;
        v = virman();
        return true;
    };
    r.yaz = [&](fb::Transaction &tr) {
        sonuc = m_tur == Tur::KasaKasa ? kasaVirmaniYaz(tr, v) : kasadanBankayaYaz(tr, v);
    };
    r.kaydedildi = [&] {
        setNumara(sonuc.numara);
        bacaklariAl(sonuc);
    };
    const QStringList yenilenen = yenilenenPencereler();
    r.yenile = [yenilenen] { yenile(yenilenen); };
    return kaydet(r);
}

Sonuc TfrmVirmanFormu::btnSilClick()
{
    SilmeIstegi s = silmeIstegi(kontrolTarihi(txtTarih));
    s.onayMetni = QStringLiteral("VİRMAN Kayıtları Kasa Kayıtlardan Silinecektir Silinsin Mi ?");
    s.onayBasligi = QStringLiteral("Onay");
    const qint64 n = numara();
    const bool kasalar = m_tur == Tur::KasaKasa;
    s.sil = [n, kasalar](fb::Transaction &tr) {
        if (kasalar)
            kasaVirmaniSil(tr, n);
        else
            kasadanBankayaSil(tr, n);
    };
    const QStringList yenilenen = yenilenenPencereler();
    s.yenile = [yenilenen] { yenile(yenilenen); };
    return silVeKapat(s);
}

} // namespace kv
