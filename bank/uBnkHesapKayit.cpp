/*
 * Builds the account card, fills it from one record and passes saves and deletes to the base form.
 * Saving and deleting each hand the base a request made of lambdas, after checks that can refuse
 * with a message before anything is written. Both end in the static yenile(), which refreshes the
 * account list, the account lookup and the global VarsayilanHesapID. The three bank fields use the
 * query QryBankalar as their model, so a new read of it resets what they show. That is why the
 * code keeps their texts and writes them back through metinYaz().
 */
#include "bank/uBnkHesapKayit.h"

#include "bank/BankaKaydi.h"
#include "bank/uBankaKayit.h"
#include "data/KodDegerleri.h"
#include "data/PencereAdlari.h"
#include "data/uDmDac.h"
#include "data/uDmDacSql.h"
#include "data/uGlobals.h"
#include "data/uSeciciler.h"
#include "platform/Edits.h"
#include "platform/FormKit.h"
#include "platform/LookupCombo.h"
#include "platform/Messages.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv {

namespace {

const QString kYonetici = QStringLiteral("Kullanıcı Türü YÖNETİCİ Olarak Tanımlanmalıdır.");
const QString kUyari = QStringLiteral("Uyarı");
const QString kEksikGiris = QStringLiteral("Eksik Bilgi Girişi");
const QString kSilmeBaslik = QStringLiteral("HESAP KAYIT SİLME");

// Shows the warning itself, so a caller only has to stop when this returns false.
bool yoneticiKontrol()
{
    if (yoneticiMi())
        return true;
    msg::show(kYonetici, kUyari, msg::Icon::Warning);
    return false;
}

/// A drop-down that also takes any text, at most uzunluk characters.
QComboBox *serbestListe(QWidget *parent, const char *ad, int uzunluk, bool buyukHarf)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(ad));
    c->setEditable(true);
    // The line edit is replaced before the length limit is set below: the limit belongs to the
    // line edit, and a later replacement would lose it.
    if (buyukHarf)
        c->setLineEdit(new UpperLineEdit(c));
    // Without this, Enter would try to add the typed text to the list, which for the bank fields
    // is a query's rows.
    c->setInsertPolicy(QComboBox::NoInsert);
    c->lineEdit()->setMaxLength(uzunluk);
    c->setMaxVisibleItems(15);
    return c;
}

/// An IBAN holds no blanks: a typed one is dropped.
class BosluksuzFiltre : public QObject
{
public:
    using QObject::QObject;
    // Returning true ends the key press here, so the edit never sees the blank; other events take
    // the normal path.
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Space)
            return true;
        return QObject::eventFilter(o, e);
    }
};

// Shows a text without choosing a row, so it need not be in the list. The index goes first because
// changing it rewrites the edit text: in the other order the new text would be wiped.
void metinYaz(QComboBox *c, const QString &t)
{
    c->setCurrentIndex(-1);
    c->setEditText(t);
}

} // namespace

TfrmBnkHesapKayit::TfrmBnkHesapKayit(const Preset &preset, QWidget *parent)
    : GirisFormu(pencere::TfrmBnkHesapKayit, parent)
{
    setWindowTitle(QStringLiteral("BANKA HESAP KAYIT BİLGİLERİ"));
    if (auto *id = findChild<QLineEdit *>(QStringLiteral("txtID")))
        id->setObjectName(QStringLiteral("EditBnkHesapKayitID"));

    txtHesapKod = kodAlani(QStringLiteral("txtHesapKod"));
    // Tab skips the code and only a mouse click reaches it.
    txtHesapKod->setFocusPolicy(Qt::ClickFocus);
    txtBankaAdi = serbestListe(this, "txtBankaAdi", 30, true);
    txtSubeAdi = serbestListe(this, "txtSubeAdi", 20, true);
    txtSubeKodu = serbestListe(this, "txtSubeKodu", 20, false);
    btnBankaKayit = new QToolButton(this);
    btnBankaKayit->setObjectName(QStringLiteral("btnBankaKayit"));
    btnBankaKayit->setText(QStringLiteral("..."));
    btnBankaKayit->setToolTip(QStringLiteral("Banka Kayıt"));
    btnBankaKayit->setFocusPolicy(Qt::NoFocus);
    txtHesapAdi = serbestListe(this, "txtHesapAdi", 20, false);
    txtHesapAdi->addItems({QStringLiteral("Vadeli"), QStringLiteral("Vadesiz"), QStringLiteral("Kredi"),
                           QStringLiteral("Pos"), QStringLiteral("Diğer")});
    // Adding items to an empty combo box selects the first one; without this a new card would
    // start as "Vadeli".
    txtHesapAdi->setCurrentIndex(-1);
    txtHesapNo = new QLineEdit(this);
    txtHesapNo->setObjectName(QStringLiteral("txtHesapNo"));
    txtHesapNo->setMaxLength(20);
    txtIbanNo = new UpperLineEdit(this);
    txtIbanNo->setObjectName(QStringLiteral("txtIbanNo"));
    txtIbanNo->setMaxLength(30);
    // The filter is a child of the field it watches and is deleted with it.
    txtIbanNo->installEventFilter(new BosluksuzFiltre(txtIbanNo));
    txtSwiftKodu = new QLineEdit(this);
    txtSwiftKodu->setObjectName(QStringLiteral("txtSwiftKodu"));
    txtSwiftKodu->setMaxLength(30);
    txtKayitDurumu = new FixedListCombo({kayitDurum::varsayilan(), kayitDurum::diger()}, this);
    txtKayitDurumu->setObjectName(QStringLiteral("txtKayitDurumu"));
    txtKayitDurumu->setItemIndex(-1);

    txtKullanici = tanimliKullaniciSecici(this);
    // The lists get their model before acilisUygula() below can put a record's texts into them.
    bankaListeleri();

    auto *banka = new QHBoxLayout;
    banka->addWidget(txtBankaAdi, 1);
    banka->addWidget(btnBankaKayit);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Hesap Kod"), txtHesapKod);
    form->addRow(QStringLiteral("Banka Adı"), banka);
    form->addRow(QStringLiteral("Şube Adı"), txtSubeAdi);
    form->addRow(QStringLiteral("Şube Kodu"), txtSubeKodu);
    form->addRow(QStringLiteral("Hesap Tipi"), txtHesapAdi);
    form->addRow(QStringLiteral("Hesap No"), txtHesapNo);
    form->addRow(QStringLiteral("Hesap Adı / Iban No"), txtIbanNo);
    form->addRow(QStringLiteral("Swift Kodu"), txtSwiftKodu);
    form->addRow(QStringLiteral("Kayıt Durum"), txtKayitDurumu);
    form->addRow(QStringLiteral("Tanımlı Kullanıcı"), txtKullanici);

    btnYeni = formButton(QStringLiteral("Yeni [F2]"), QStringLiteral("btnYeni"), this);
    btnKaydet = formButton(QStringLiteral("Kaydet [F3]"), QStringLiteral("btnKaydet"), this);
    btnSil = formButton(QStringLiteral("Sil [F5]"), QStringLiteral("btnSil"), this);
    BtnKapat = formButton(QStringLiteral("Kapat  [F6]"), QStringLiteral("BtnKapat"), this);
    btnSil->setEnabled(false);

    auto *ana = new QVBoxLayout(this);
    ana->addLayout(form);
    ana->addStretch();
    ana->addLayout(buttonRow({btnYeni, btnKaydet, btnSil, BtnKapat}));

    connect(btnYeni, &QPushButton::clicked, this, &TfrmBnkHesapKayit::btnYeniClick);
    connect(btnKaydet, &QPushButton::clicked, this, [this] { btnKaydetClick(); });
    connect(btnSil, &QPushButton::clicked, this, [this] { btnSilClick(); });
    connect(BtnKapat, &QPushButton::clicked, this, &QWidget::close);
    connect(btnBankaKayit, &QToolButton::clicked, this, &TfrmBnkHesapKayit::btnBankaKayitClick);
    tuslariBagla(btnYeni, btnKaydet, btnSil, BtnKapat);

    resize(460, 400);
    // Comes last, so the fields that kayitYukle() writes to exist if the preset leads to loading a
    // record.
    acilisUygula(preset);
}

// Keeps the three texts, reads the banks again, binds each list to its column and puts the texts
// back. Typed text therefore survives even when it matches no bank.
void TfrmBnkHesapKayit::bankaListeleri()
{
    // reading the banks again resets the lists bound to them: what they show stays
    const std::pair<QComboBox *, const char *> listeler[] = {
        {txtBankaAdi, "BANKAADI"}, {txtSubeAdi, "SUBEADI"}, {txtSubeKodu, "SUBEKODU"}};
    QStringList metinler;
    for (const auto &l : listeler)
        metinler << l.first->currentText();
    TfrmDmDac *dm = TfrmDmDac::create();
    try {
        if (dm->bagli()) {
            // Statement and bound values go back to their defaults first, so nothing set on the
            // query earlier narrows the list.
            dm->QryBankalar.resetSql();
            dm->QryBankalar.clearBindings();
            dm->QryBankalar.open();
        }
    } catch (const fb::Error &) {
        // A failed read is not reported: the lists have nothing to offer, but the card still takes
        // typed text.
        dm->QryBankalar.close();
    }
    int i = 0;
    for (const auto &[c, alan] : listeler) {
        // Keeps listeners from reacting to the passing texts while the model is swapped, as if the
        // user had edited the field.
        const QSignalBlocker b(c);
        c->setModel(&dm->QryBankalar);
        // A column that is not found gives a negative index, which becomes column 0.
        c->setModelColumn(qMax(0, dm->QryBankalar.fieldIndex(QLatin1String(alan))));
        // i moves in step with listeler: 0 is the bank name, 1 the branch name, 2 the branch code.
        // Both loops must keep the same order.
        metinYaz(c, metinler.value(i++));
    }
}

// The banks are read again on showing, so the lists do not depend on the read made in the
// constructor.
void TfrmBnkHesapKayit::gosterildi()
{
    bankaListeleri();
    txtBankaAdi->setFocus();
}

// Returns false both when no row has this ID and when the read fails; the caller cannot tell the
// two apart.
bool TfrmBnkHesapKayit::kayitYukle(qint64 id)
{
    try {
        fb::Query q(belgeIslemi(), QStringLiteral("select * from TBLBNKHESAPKAYIT where ID=:HID"));
        q.bind(QStringLiteral("HID"), id).open();
        if (q.isEmpty())
            return false;
        auto v = [&](const char *f) { return q.value(QString::fromLatin1(f)).toString().trimmed(); };
        txtHesapKod->setText(v("HSPKOD"));
        metinYaz(txtBankaAdi, v("BANKAADI"));
        metinYaz(txtSubeAdi, v("SUBEADI"));
        metinYaz(txtSubeKodu, v("SUBEKODU"));
        const QString tip = v("HESAPADI");
        // A known type selects its row, so "Vadesiz" gives index 1. An unknown one gives -1 and is
        // shown as free text, as is an empty one, which is not searched for.
        const int ti = tip.isEmpty() ? -1 : txtHesapAdi->findText(tip);
        if (ti >= 0)
            txtHesapAdi->setCurrentIndex(ti);
        else
            metinYaz(txtHesapAdi, tip);
        txtHesapNo->setText(v("HESAPNO"));
        txtIbanNo->setText(v("IBANNO"));
        txtSwiftKodu->setText(v("SWIFTKODU"));
        const QString durum = v("KAYITDURUM");
        // A state the fixed list does not hold is shown as no choice.
        if (durum.isEmpty() || !txtKayitDurumu->setItemText(durum))
            txtKayitDurumu->setItemIndex(-1);
        const QVariant k = q.value(QStringLiteral("KULLANICIID"));
        // The key is tried only when it holds a value; no user, or one the list does not offer,
        // leaves the field empty.
        if (!k.isValid() || k.isNull() || !txtKullanici->setKeyValue(k))
            txtKullanici->clear();
        return true;
    } catch (const fb::Error &) {
        return false;
    }
}

void TfrmBnkHesapKayit::btnYeniClick()
{
    // Dropping the ID detaches the card from the loaded account, so the next save does not carry
    // that account's ID.
    clearKayitId();
    txtHesapKod->clear();
    for (QComboBox *c : {txtBankaAdi, txtSubeAdi, txtSubeKodu, txtHesapAdi})
        metinYaz(c, QString());
    txtHesapNo->clear();
    txtIbanNo->clear();
    txtSwiftKodu->clear();
    txtKayitDurumu->setItemIndex(-1);
    btnSil->setEnabled(false);
    txtBankaAdi->setFocus();
}

void TfrmBnkHesapKayit::btnBankaKayitClick()
{
    auto *w = new TfrmBankaKayit(this);
    // A widget with a parent is otherwise drawn inside it; the flag makes the bank card a window
    // of its own.
    w->setWindowFlags(w->windowFlags() | Qt::Dialog);
    // Closing must delete the window, because the texts below are put back on its destroyed
    // signal.
    w->setAttribute(Qt::WA_DeleteOnClose, true);
    centerOn(w, this);
    // the bank card reads the banks again; what is typed here stays
    const QString banka = txtBankaAdi->currentText(), sube = txtSubeAdi->currentText(),
                  kod = txtSubeKodu->currentText();
    // The texts are captured by value as they stood at opening, since the fields may already be
    // reset when this runs. The connection is made before runModal(), so a close during that call
    // is not missed.
    connect(w, &QObject::destroyed, this, [this, banka, sube, kod] {
        metinYaz(txtBankaAdi, banka);
        metinYaz(txtSubeAdi, sube);
        metinYaz(txtSubeKodu, kod);
    });
    Windows::runModal(w);
}

// The two reads have separate try blocks, so a failed lookup does not keep the default account
// from being read.
void TfrmBnkHesapKayit::yenile()
{
    Windows::refresh(pencere::TfrmBnkHesapList);
    TfrmDmDac *dm = TfrmDmDac::create();
    if (!dm->bagli())
        return;
    try {
        // the lookup keeps the accounts this user may see
        kutuSecimleriniUygula();
        dm->QryHesapLookup.open();
    } catch (const fb::Error &) {
        dm->QryHesapLookup.close();
    }
    try {
        dm->QryHesapVarSay.open();
        // No default account gives 0; if the read fails, the previous value stays.
        VarsayilanHesapID = dm->QryHesapVarSay.isEmpty()
            ? 0 : dm->QryHesapVarSay.value(0, QStringLiteral("ID")).toLongLong();
    } catch (const fb::Error &) {
        dm->QryHesapVarSay.close();
    }
}

// The lambdas share h and sonuc by reference: zorunlu fills h, yaz reads it and fills sonuc,
// kaydedildi reads that. Both are locals, so the request must not outlive this call.
Sonuc TfrmBnkHesapKayit::btnKaydetClick()
{
    HesapKaydi h;
    KayitSonucu sonuc;
    KayitIstegi r = kayitIstegi();
    r.zorunlu = [&] {
        if (!yoneticiKontrol())
            return false;
        // Blanks alone count as empty, so "   " is refused.
        if (txtBankaAdi->currentText().trimmed().isEmpty()) {
            msg::show(QStringLiteral("BANKA ADI Bilgisi boş geçilemez."), kEksikGiris, msg::Icon::Warning);
            txtBankaAdi->setFocus();
            return false;
        }
        if (txtIbanNo->text().isEmpty()) {
            msg::show(QStringLiteral("HESAP ADI / IBAN NO Bilgisi boş geçilemez."), kEksikGiris, msg::Icon::Warning);
            txtIbanNo->setFocus();
            return false;
        }
        h.id = kayitIdSayi();
        h.kod = txtHesapKod->text();
        h.bankaAdi = txtBankaAdi->currentText();
        h.subeAdi = txtSubeAdi->currentText();
        h.subeKodu = txtSubeKodu->currentText();
        h.hesapAdi = txtHesapAdi->currentText();
        h.hesapNo = txtHesapNo->text();
        h.ibanNo = txtIbanNo->text();
        h.swiftKodu = txtSwiftKodu->text();
        // No choice is passed on as an empty text.
        h.kayitDurum = txtKayitDurumu->itemIndex() >= 0 ? txtKayitDurumu->currentText() : QString();
        h.kullaniciId = txtKullanici->keyValue();
        // an IBAN of another account: said before anything is written (the
        // document asks again)
        return onceKontrol([&](fb::Transaction &tr) {
            // The account's own ID goes along, so saving a card again with its unchanged IBAN is
            // not taken for a duplicate. The refusal carries an action that puts the focus on the
            // IBAN field.
            if (ibanKullanildi(tr, h.ibanNo, h.id))
                throw KorumaRed(ibanKullanildiMesaji(), kUyari, msg::Icon::Warning,
                                [this] { txtIbanNo->setFocus(); });
        });
    };
    r.yaz = [&](fb::Transaction &tr) { sonuc = hesapKaydiYaz(tr, h); };
    r.kaydedildi = [&] {
        // The card now holds the saved ID, so another save concerns the same account. Code and
        // state are taken from the result, as the write may have settled them differently from the
        // fields.
        setKayitId(sonuc.id);
        txtHesapKod->setText(sonuc.kod);
        if (sonuc.kayitDurum.isEmpty() || !txtKayitDurumu->setItemText(sonuc.kayitDurum))
            txtKayitDurumu->setItemIndex(-1);
    };
    r.yenile = [] { yenile(); };
    return kaydet(r);
}

// The refusals come before the question: a record must be loaded, the user must be "Yönetici" and
// the account must have no movements. Only then is the user asked to confirm.
Sonuc TfrmBnkHesapKayit::btnSilClick()
{
    if (!duzenlemeModu()) {
        msg::show(QStringLiteral("Öncelikle BANKA HESAP KAYDINI  seçiniz."), QStringLiteral("CARİ KAYIT SEÇME"),
                  msg::Icon::Warning);
        return Sonuc::Reddedildi;
    }
    if (!yoneticiKontrol())
        return Sonuc::Reddedildi;
    const qint64 id = kayitIdSayi();
    if (!onceKontrol([id](fb::Transaction &tr) {
            // A single movement is enough to refuse; only a count of 0 goes on to the
            // confirmation.
            if (hesapHareketSayisi(tr, id) != 0)
                throw KorumaRed(hareketliHesapMesaji(), kSilmeBaslik);
        }))
        return Sonuc::Reddedildi;

    SilmeIstegi s = silmeIstegi();
    s.onayMetni = QStringLiteral("HESAP KAYDI Silinecektir.?, Silinsinmi.");
    s.onayBasligi = kSilmeBaslik;
    s.sil = [id](fb::Transaction &tr) { hesapKaydiSil(tr, id); };
    s.yenile = [] { yenile(); };
    return silVeKapat(s);
}

} // namespace kv
