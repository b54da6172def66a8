/*
 * Runs the entry window of all four kinds of transfer with one class, taking what differs between
 * them from a table row chosen by the kind. The transfer number and the two place IDs live in
 * hidden fields, the leg versions in members; a number above 0 marks a stored transfer and stops
 * the proposed descriptions. Saving checks the fields, gathers them into a Virman, hands it to
 * virmanYaz and takes the number, leg IDs and versions back, so the next save updates the same
 * legs. Loading runs the other way through virmanOku, and deleting needs only the kind and the
 * number.
 */
#include "cash/VirmanFormu.h"

#include "cash/GirisParcalari.h"
#include "data/KodDegerleri.h"
#include "data/uGlobals.h"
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
    // The picker and the description were created on the form; the group's layout makes the group
    // their parent. The picker spans both columns, and the second column takes the spare width so
    // that the description grows.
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


// What the four kinds differ in: control names, captions, the descriptions
// proposed, the order of the required checks, who may save.
struct Tanim
{
    // The rows in tanim() fill these members by position, so a new member needs its value at the
    // same place in all four rows.
    QLatin1StringView formAdi;
    const char *baslik;
    // True for a box, false for an account. Two equal values mean both sides are of one kind,
    // which is when the same-place test applies.
    bool kaynakKasa, hedefKasa;
    const char *kaynakSecici, *hedefSecici, *kaynakId, *hedefId, *kaynakAciklama, *hedefAciklama, *numara;
    // Given as a pair or not at all: the constructor tests only the first before it creates both
    // fields.
    const char *kaynakHarId, *hedefHarId; ///< nullptr: no leg IDs kept
    const char *kaynakGrubu, *hedefGrubu, *kaynakAciklamaBasligi, *hedefAciklamaBasligi;
    /// A chosen source is named in the target leg's description, a chosen
    /// target in the source leg's.
    QString (*kaynaktanMetin)(const QString &);
    QString (*hedeftenMetin)(const QString &);
    // True only for the box-to-bank transfer, which asks for the account before the box.
    bool hedefOnce;       ///< the target is required before the source
    bool yonetici;        ///< saved and deleted by an administrator only
    const char *uyariBasligi;
    const char *silmeSorusu;
};

const Tanim &tanim(VirmanTuru tur)
{
    // The rows must stay in the order of VirmanTuru, because the kind's number is the index:
    // HesapHesap is 2 and takes the third row. The table is static, so references to its rows stay
    // valid.
    static const Tanim t[] = {
        {pencere::TfrmKasaVirman, "KASA VİRMAN", true, true, "txtKasaBilgisiCikis", "txtKasaBilgisiGiris",
         "EditKasaIDCikis", "EditKasaIDGiris", "txtAciklamaCikis", "txtAciklamaGiris", "EditVirModulID",
         "EditKasaHarIDCikis", "EditKasaHarIDGiris", "Çıkış Yapılan Kasa", "Giriş Yapılan Kasa", "Çıkış  Açıklama",
         "Giriş Açıklama", kasadanCikisMetni, kasayaGirisMetni, false, false, "Eksik Bilgi",
         "VİRMAN Kayıtları Kasa Kayıtlardan Silinecektir Silinsin Mi ?"},
        {pencere::TfrmKasadanBankaya, "KASADAN BANKAYA VİRMAN", true, false, "txtKasaBilgisiCikis",
         "txtHesapBilgisiGiris", "EditKasaIDCikis", "EditBnkHesapIDGiris", "txtKasaAciklama", "txtHesapAciklama",
         "EditID", nullptr, nullptr, "Çıkış Yapılan KASA [F12]", "IBAN NO - Giriş Yapılan Banka Hesap [F11]",
         "Çıkış Yapılan Kasa Açıklması", "Banka Hesap Açıklaması", kasadanMetni, hesabaMetni, true, false, "Uyarı",
         "VİRMAN Kayıtları Kasa Kayıtlardan Silinecektir Silinsin Mi ?"},
        {pencere::TfrmBnkHesapVirman, "HESAPTAN HESABA VİRMAN", false, false, "txtHesapBilgisiCikis",
         "txtHesapBilgisiGiris", "EditBnkHesapIDCikis", "EditBnkHesapIDGiris", "txtAciklamaCikis",
         "txtAciklamaGiris", "EditVirModulID", "EditHesapHarIDCikis", "EditHesapHarIDGiris",
         "IBAN NO - Çıkış Yapılan Banka Hesap [F12]", "IBAN NO - Giriş Yapılan Banka Hesap [F11]",
         "Çıkış  Açıklama", "Giriş  Açıklama", hesaptanGelenMetni, hesabaGidenMetni, false, false, "Uyarı",
         "VİRMAN Kayıtları Banka Hesap Kayıtlardan Silinecektir Silinsin Mi ?"},
        {pencere::TfrmBankadanKasaya, "BANKADAN KASAYA VİRMAN", false, true, "txtHesapBilgisiCikis",
         "txtKasaBilgisiGiris", "EditBnkHesapIDCikis", "EditKasaIDGiris", "txtHesapAciklama", "txtKasaAciklama",
         "EditID", nullptr, nullptr, "IBAN NO - Çıkış Yapılan Banka Hesap [F12]", "Giriş Yapılan KASA [F11]",
         "Banka Hesap Açıklaması", "Giriş Yapılan Kasa Açıklaması", hesaptanMetni, kasayaMetni, false, true,
         "Uyarı", "VİRMAN Kayıtları Kasa Kayıtlardan Silinecektir Silinsin Mi ?"},
    };
    return t[int(tur)];
}

// The table holds plain char texts with Turkish letters, which have to be read as UTF-8 to come
// out right.
QString ad(const char *s) { return QString::fromUtf8(s); }

// A box picker, or an account picker showing the IBAN with the bank beside it.
LookupCombo *yerSecici(bool kasa, QWidget *parent)
{
    if (kasa)
        return kasaSecici(parent);
    LookupCombo *c = hesapSecici(parent);
    // The key stays the account's ID while the text becomes the IBAN. The proposed descriptions
    // use the picker's text, so they name an account by its IBAN as well.
    c->setModel(c->model(), QStringLiteral("ID"), QStringLiteral("IBANNO"));
    c->setListFields({QStringLiteral("IBANNO"), QStringLiteral("BANKAADI")});
    return c;
}

} // namespace

TfrmVirmanFormu::TfrmVirmanFormu(Tur tur, const Preset &preset, QWidget *parent)
    : GirisFormu(tanim(tur).formAdi, parent), m_tur(tur)
{
    const Tanim &t = tanim(tur);
    setWindowTitle(ad(t.baslik));

    kaynakSecici = yerSecici(t.kaynakKasa, this);
    kaynakSecici->setObjectName(ad(t.kaynakSecici));
    hedefSecici = yerSecici(t.hedefKasa, this);
    hedefSecici->setObjectName(ad(t.hedefSecici));
    if (!t.kaynakKasa)
        kaynakSecici->setToolTip(QStringLiteral("Kayıt Listesini Aktif Etmek İçin F12 Tuşunu Kullanınız"));
    if (!t.hedefKasa)
        hedefSecici->setToolTip(QStringLiteral("Kayıt Listesini Aktif Etmek İçin F11 Tuşunu Kullanınız"));
    for (LookupCombo *c : {kaynakSecici, hedefSecici}) {
        c->setUpperCase(true);
        c->setDropDownRows(20);
        c->setListHeaderVisible(false);
    }
    // These hidden fields, not the pickers, are what the required checks and virman() read.
    kaynakId = gizliAlan(ad(t.kaynakId));
    hedefId = gizliAlan(ad(t.hedefId));
    kaynakAciklama = new MemoEdit(300, this);
    kaynakAciklama->setObjectName(ad(t.kaynakAciklama));
    hedefAciklama = new MemoEdit(300, this);
    hedefAciklama->setObjectName(ad(t.hedefAciklama));
    for (MemoEdit *m : {kaynakAciklama, hedefAciklama})
        m->setFixedHeight(52);
    numaraAlani = gizliAlan(ad(t.numara));
    // Box-to-bank and bank-to-box have no such fields, so the two pointers must be tested before
    // use, as bacaklariAl does.
    if (t.kaynakHarId) {
        kaynakHarId = gizliAlan(ad(t.kaynakHarId));
        hedefHarId = gizliAlan(ad(t.hedefHarId));
    }

    txtTarih = tarihAlani(QStringLiteral("txtTarih"));
    txtSaat = new TimeEdit(this);
    txtSaat->setObjectName(QStringLiteral("txtSaat"));
    txtIslemAyi = ayAdiSecici(this);
    txtIslemAyi->setObjectName(QStringLiteral("txtIslemAyi"));
    // Starts with no month chosen, which virman() passes on as an empty month.
    txtIslemAyi->setItemIndex(-1);
    txtParaAdi = dovizSecici(this);
    txtParaAdi->setObjectName(QStringLiteral("txtParaAdi"));
    txtToplamTutar = new AmountField(this);
    txtToplamTutar->setObjectName(QStringLiteral("txtToplamTutar"));
    txtToplamTutar->setMaxLength(19);
    // the date, time, month and currency are reached by click only
    for (QWidget *w : std::initializer_list<QWidget *>{txtTarih, txtSaat, txtIslemAyi, txtParaAdi})
        w->setFocusPolicy(Qt::ClickFocus);

    QGroupBox *kaynakGrubu = grup(ad(t.kaynakGrubu), kaynakSecici, ad(t.kaynakAciklamaBasligi), kaynakAciklama, this);
    QGroupBox *hedefGrubu = grup(ad(t.hedefGrubu), hedefSecici, ad(t.hedefAciklamaBasligi), hedefAciklama, this);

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
    // The chain is built pair by pair. The click-only fields are in it but Tab passes over them,
    // so from the target's description it goes on to the amount.
    for (int i = 1; i < sira.size(); ++i)
        setTabOrder(sira[i - 1], sira[i]);

    // Keeps the hidden IDs in step with the pickers. Without it a chosen box or account would
    // still count as missing when saving.
    aynala(kaynakSecici, kaynakId);
    aynala(hedefSecici, hedefId);
    connect(kaynakSecici, &LookupCombo::keyValueChanged, this, &TfrmVirmanFormu::kaynakSecildi);
    connect(hedefSecici, &LookupCombo::keyValueChanged, this, &TfrmVirmanFormu::hedefSecildi);
    // A new date selects its month again, replacing one picked by hand; a different month has to
    // be chosen after the date.
    connect(txtTarih, &DateEdit::valueChanged, this, [this](const QDate &d) { tarihtenAySec(txtIslemAyi, d); });
    connect(btnYeni, &QPushButton::clicked, this, &TfrmVirmanFormu::btnYeniClick);
    connect(btnKaydet, &QPushButton::clicked, this, [this] { btnKaydetClick(); });
    connect(btnSil, &QPushButton::clicked, this, [this] { btnSilClick(); });
    connect(btnKapat, &QPushButton::clicked, this, &QWidget::close);
    tuslariBagla(btnYeni, btnKaydet, btnSil, btnKapat);
    secicileriBagla(kaynakSecici, hedefSecici);

    resize(560, 450);
    // Comes last, when the fields exist and the connections above are in place to react to values
    // the preset brings.
    acilisUygula(preset);
}

// An empty field converts to 0, the number of a new transfer.
qint64 TfrmVirmanFormu::numara() const { return numaraAlani->text().trimmed().toLongLong(); }

void TfrmVirmanFormu::setNumara(qint64 n)
{
    // The field and the form's record ID change together, so the two cannot disagree about whether
    // the transfer is stored. Zero and negative numbers both clear them.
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
    // An ID of 0 is shown as an empty field. The versions below are taken for every kind,
    // including those without leg ID fields.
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
    // Seconds are dropped, so 14:37:52 becomes 14:37:00.
    const QTime now = QTime::currentTime();
    txtSaat->setTime(QTime(now.hour(), now.minute()));
    txtParaAdi->setItemText(doviz::tl());
    txtToplamTutar->setValue(0);
}

bool TfrmVirmanFormu::kayitYukle(qint64 n)
{
    Virman v;
    VirmanSonucu b;
    // The legs are read into locals first, so a database error or a number without legs returns
    // false with the form's fields untouched.
    try {
        v = virmanOku(belgeIslemi(), m_tur, n, &b);
    } catch (const fb::Error &) {
        return false;
    }
    if (v.numara <= 0)
        return false;
    // the number first: a loaded box or account proposes no description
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
    // A time that was not stored shows as 00:00, which the document again treats as not stored, so
    // loading and saving leaves it that way.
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
    // The amount takes the focus because date, time, month and currency already have their
    // defaults in a new transfer.
    setTarihKont(QDate::currentDate());
    txtToplamTutar->setFocus();
}

void TfrmVirmanFormu::kaynakSecildi()
{
    // A stored transfer keeps its own descriptions, and an emptied picker has no name to propose.
    if (numara() > 0 || !kaynakSecici->keyValue().isValid())
        return;
    // The source is named in the other leg: in a box-to-bank transfer, choosing box MERKEZ puts
    // "MERKEZ Kasadan Çıkış" into the bank leg's description. It replaces what was typed there.
    hedefAciklama->setText(tanim(m_tur).kaynaktanMetin(kaynakSecici->text().trimmed()));
}

void TfrmVirmanFormu::hedefSecildi()
{
    if (numara() > 0 || !hedefSecici->keyValue().isValid())
        return;
    // The mirror case: the chosen target is written into the exit leg, for box-to-bank as the IBAN
    // followed by "Hesaba Giriş".
    kaynakAciklama->setText(tanim(m_tur).hedeftenMetin(hedefSecici->text().trimmed()));
}

void TfrmVirmanFormu::btnYeniClick()
{
    // With the number back at 0 the next save draws a new one and inserts. Both places, the
    // descriptions and the currency stay, so a similar transfer can follow quickly.
    setNumara(0);
    // The old versions belong to the legs of the previous transfer; 0 means there is nothing to
    // compare.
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
    // Text counts as a month only when an entry of the list is selected; otherwise the month goes
    // out empty and is not stored.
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
    const Tanim &t = tanim(m_tur);
    QStringList p;
    // The two tests are independent. A transfer between a box and an account meets both and
    // refreshes six windows; one between two boxes meets only the first and refreshes three.
    if (t.kaynakKasa || t.hedefKasa)
        p << pencere::TfrmKasaHarList << pencere::TfrmKasaListe << pencere::TfrmSiraliKasaHarList;
    if (!t.kaynakKasa || !t.hedefKasa)
        p << pencere::TfrmBnkHesapHareket << pencere::TfrmBnkHesapList << pencere::TfrmSiraliHesapHarList;
    return p;
}

bool TfrmVirmanFormu::yoneticiKontrol()
{
    // Asked before saving and before deleting. Only the bank-to-box row sets the flag, so the
    // other kinds pass without looking at the user.
    if (!tanim(m_tur).yonetici || yoneticiMi())
        return true;
    msg::show(QStringLiteral("Kullanıcı Türü YÖNETİCİ Olarak Tanımlanmalıdır."), QStringLiteral("Uyarı"),
              msg::Icon::Warning);
    return false;
}

bool TfrmVirmanFormu::zorunluAlanlar()
{
    const Tanim &t = tanim(m_tur);
    // Shows the message, moves the focus to the field and returns false, so a failed check can end
    // the function in one statement.
    auto eksik = [](const QString &metin, const QString &baslik, QWidget *alan) {
        msg::show(metin, baslik, msg::Icon::Warning);
        alan->setFocus();
        return false;
    };
    auto yerMetni = [](bool cikis, bool kasa) {
        return (cikis ? QStringLiteral("ÇIKIŞ") : QStringLiteral("GİRİŞ")) + QStringLiteral(" yapılacak ")
            + (kasa ? QStringLiteral("KASA") : QStringLiteral("BANKA HESAP")) + QStringLiteral(" bilgisi seçilmelidir.");
    };
    const QString baslik = ad(t.uyariBasligi);
    // Visits both sides in the order the kind wants. With hedefOnce true the values are true, then
    // false: the target is asked for first and its message speaks of GİRİŞ.
    for (const bool hedef : {t.hedefOnce, !t.hedefOnce}) {
        if (!secili(hedef ? hedefId : kaynakId))
            return eksik(yerMetni(!hedef, hedef ? t.hedefKasa : t.kaynakKasa), baslik,
                         hedef ? hedefSecici : kaynakSecici);
    }
    // IDs are compared only when both sides are of one kind, since box 5 and account 5 are
    // different places that happen to share a number.
    if (t.kaynakKasa == t.hedefKasa && kaynakId->text().trimmed() == hedefId->text().trimmed())
        return eksik(t.kaynakKasa ? ayniKasaMetni() : ayniHesapMetni(), baslik, hedefSecici);
    if (!yoneticiKontrol())
        return false;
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
    // v is filled only after the checks have passed, so the write works on a copy of the fields as
    // they were checked. These lambdas refer to locals of this function, so kaydet must be done
    // with them before it returns.
    r.zorunlu = [&] {
        if (!zorunluAlanlar())
            return false;
        v = virman();
        return true;
    };
    // The result stays in a local here. The form takes over the number and versions only in
    // kaydedildi, so a failed write leaves it a new transfer or at its old versions.
    r.yaz = [&](fb::Transaction &tr) { sonuc = virmanYaz(tr, m_tur, v); };
    r.kaydedildi = [&] {
        setNumara(sonuc.numara);
        // Without the new versions a second save from the same window would be refused as changed
        // elsewhere.
        bacaklariAl(sonuc);
    };
    const QStringList yenilenen = yenilenenPencereler();
    // The list is captured by value, so the refresh needs nothing from the form.
    r.yenile = [yenilenen] { yenile(yenilenen); };
    return kaydet(r);
}

Sonuc TfrmVirmanFormu::btnSilClick()
{
    SilmeIstegi s = silmeIstegi(kontrolTarihi(txtTarih));
    s.onayMetni = ad(tanim(m_tur).silmeSorusu);
    s.onayBasligi = QStringLiteral("Onay");
    // Of the checks used for saving, only the administrator rule applies; deleting does not
    // require the fields to be filled in.
    s.zorunlu = [this] { return yoneticiKontrol(); };
    // Number and kind are copied when the request is built, so the deletion works on that transfer
    // without reading the form again.
    const qint64 n = numara();
    const Tur tur = m_tur;
    s.sil = [n, tur](fb::Transaction &tr) { virmanSil(tr, tur, n); };
    const QStringList yenilenen = yenilenenPencereler();
    s.yenile = [yenilenen] { yenile(yenilenen); };
    return silVeKapat(s);
}

} // namespace kv
