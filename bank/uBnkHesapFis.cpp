/*
 * Builds the entry window for one movement on a bank account, as an in voucher, an out voucher or
 * an opening card, and moves its data between the controls and the database. The constructor lays
 * out the fields for the kind and applies the preset last; kayitYukle fills the controls from a
 * stored row, and fis() collects them again for a save. Saving and deleting hand callbacks to the
 * base class, which get a transaction to write in. Controls that the kind does not have stay
 * nullptr, so shared code tests them before use. hesapHareketiYazdir prints a stored row for this
 * window and for the bank transfers.
 */
#include "bank/uBnkHesapFis.h"

#include "cash/GirisParcalari.h"
#include "data/KodDegerleri.h"
#include "data/PencereAdlari.h"
#include "data/uDmDac.h"
#include "data/uGlobals.h"
#include "data/uRaporlar.h"
#include "data/uSeciciler.h"
#include "platform/Edits.h"
#include "platform/EntryFields.h"
#include "platform/FormKit.h"
#include "platform/LookupCombo.h"
#include "platform/Messages.h"
#include "platform/RadioGroup.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv {

namespace {

// Null and invalid values both become an empty text, so the callers can trim and compare without
// testing first.
QString metinOf(const QVariant &v) { return v.isValid() && !v.isNull() ? v.toString() : QString(); }

QString baslik(HesapFisTuru tur)
{
    switch (tur) {
    case HesapFisTuru::Giris: return QStringLiteral("BANKA HESAP GİRİŞ İŞLEMİ");
    case HesapFisTuru::Cikis: return QStringLiteral("BANKA HESAP ÇIKIŞ İŞLEMİ");
    case HesapFisTuru::Acilis: break;
    }
    // The opening card's title stands after the switch, so the function returns a text on every
    // path.
    return QStringLiteral("BANKA HESAP AÇILIŞ KARTI");
}

} // namespace

TfrmBnkHesapFis::TfrmBnkHesapFis(HesapFisTuru tur, const Preset &preset, QWidget *parent)
    : GirisFormu(hesapFisFormAdi(tur), parent), m_tur(tur)
{
    const bool acilis = tur == HesapFisTuru::Acilis;
    setWindowTitle(baslik(tur));
    // The base's ID field takes this window's own name. From here on a search for "txtID" no
    // longer finds it.
    if (auto *id = findChild<QLineEdit *>(QStringLiteral("txtID")))
        id->setObjectName(QStringLiteral("EditBnkHspHarID"));

    txtHesapBilgisi = hesapSecici(this);
    txtHesapBilgisi->setObjectName(QStringLiteral("txtHesapBilgisi"));
    txtHesapBilgisi->setListFields({QStringLiteral("IBANNO"), QStringLiteral("BANKAADI")});
    txtHesapBilgisi->setDropDownRows(20);
    txtHesapBilgisi->setToolTip(QStringLiteral("Kayıt Listesini Aktif Etmek İçin F11 Tuşunu Kullanınız"));
    EditBnkHesapID = gizliAlan(QStringLiteral("EditBnkHesapID"));
    // A load sets only the picker, while fis() and zorunluAlanlar read only the hidden text, so
    // this link carries the account from one to the other. Clearing the picker empties the text,
    // and a save is then refused.
    connect(txtHesapBilgisi, &LookupCombo::keyValueChanged, this, [this](const QVariant &id) {
        EditBnkHesapID->setText(id.isValid() && !id.isNull() ? id.toString() : QString());
    });

    txtBnkHarKod = kodAlani(QStringLiteral("txtBnkHarKod"));
    txtTarih = tarihAlani(QStringLiteral("txtTarih"));
    txtSaat = new TimeEdit(this);
    txtSaat->setObjectName(QStringLiteral("txtSaat"));
    txtIslemAyi = ayAdiAlani(this);
    txtToplamTutar = new AmountField(this);
    txtToplamTutar->setObjectName(QStringLiteral("txtToplamTutar"));
    txtToplamTutar->setMaxLength(19);
    txtToplamTutar->setValue(0);
    txtParaAdi = dovizSecici(this);
    txtParaAdi->setObjectName(QStringLiteral("txtParaAdi"));
    txtAciklama = new MemoEdit(300, this);
    txtAciklama->setObjectName(QStringLiteral("txtAciklama"));
    txtAciklama->setFixedHeight(54);

    if (acilis) {
        rbCikisGiris = new RadioGroup(QString(), 2, this);
        rbCikisGiris->setObjectName(QStringLiteral("rbCikisGiris"));
        rbCikisGiris->setItems({acilisYonuMetni(AcilisYonu::Cikis), acilisYonuMetni(AcilisYonu::Giris)});
        // Item 0 is the out side, the same start that btnYeniClick returns to. kayitYukle and
        // fis() rely on this order: 0 is Cikis, 1 is Giris.
        rbCikisGiris->setItemIndex(0);
    } else {
        // The operation name, its button and the document number exist on the vouchers only. On
        // the opening card the three pointers keep their nullptr.
        const IslemAdiAlanlari ia = islemAdiAlanlari(this);
        txtIslemAdi = ia.islemAdi;
        btnGider = ia.gider;
        txtEvrakNo = ia.evrakNo;
    }

    // the code, date, time, month and currency are reached by click only
    for (QWidget *w : std::initializer_list<QWidget *>{txtBnkHarKod, txtTarih, txtSaat, txtIslemAyi, txtParaAdi})
        w->setFocusPolicy(Qt::ClickFocus);

    auto *g = new QGridLayout;
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(6);
    // r is the next free grid row and moves on with the last widget of a line. Rows that belong to
    // one kind only therefore leave no gap: the side choice pushes the amount down one row on the
    // opening card.
    int r = 0;
    seciciSatiri(g, r, QStringLiteral("&Hesap Seç"), txtHesapBilgisi);
    g->addWidget(alanEtiketi(QStringLiteral("Hareket Kodu"), this), r, 0);
    g->addWidget(txtBnkHarKod, r++, 1);
    g->addWidget(alanEtiketi(QStringLiteral("İşlem Tarihi"), this), r, 0);
    auto *tarihSatiri = new QHBoxLayout;
    tarihSatiri->addWidget(txtTarih, 3);
    tarihSatiri->addWidget(txtSaat, 2);
    g->addLayout(tarihSatiri, r, 1);
    g->addWidget(txtIslemAyi, r++, 3);
    if (acilis)
        g->addWidget(rbCikisGiris, r++, 1, 1, 3);
    g->addWidget(alanEtiketi(QStringLiteral("Toplam Tutar"), this), r, 0);
    g->addWidget(txtToplamTutar, r, 1);
    g->addWidget(txtParaAdi, r++, 3);
    auto *lblAciklama = alanEtiketi(QStringLiteral("Açıklama"), this);
    lblAciklama->setAlignment(Qt::AlignRight | Qt::AlignTop);
    g->addWidget(lblAciklama, r, 0);
    g->addWidget(txtAciklama, r++, 1, 1, 3);
    if (!acilis) {
        g->addWidget(alanEtiketi(QStringLiteral("İşlem Adı"), this), r, 0);
        auto *islemSatiri = new QHBoxLayout;
        islemSatiri->addWidget(txtIslemAdi, 1);
        islemSatiri->addWidget(btnGider);
        g->addLayout(islemSatiri, r++, 1, 1, 3);
        g->addWidget(alanEtiketi(QStringLiteral("Evrak No"), this), r, 0);
        g->addWidget(txtEvrakNo, r++, 1);
    }
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);

    btnYazdir = formButton(QStringLiteral("Yazdır [F8]"), QStringLiteral("btnYazdir"), this);
    btnYeni = formButton(QStringLiteral("Yeni [F2]"), QStringLiteral("btnYeni"), this);
    btnKaydet = formButton(QStringLiteral("Kaydet [F3]"), QStringLiteral("btnKaydet"), this);
    btnSil = formButton(QStringLiteral("Sil [F5]"), QStringLiteral("btnSil"), this);
    BtnKapat = formButton(QStringLiteral("Kapat [F6]"), QStringLiteral("BtnKapat"), this);
    for (QPushButton *b : {btnYazdir, btnYeni, btnKaydet, btnSil, BtnKapat})
        b->setMinimumHeight(32);
    // There is nothing to delete until a stored row is in the window.
    btnSil->setEnabled(false);
    btnYazdir->setVisible(!acilis);
    auto *alt = buttonRow({btnYazdir, nullptr, btnYeni, btnKaydet, btnSil, BtnKapat});

    auto *ana = new QVBoxLayout(this);
    ana->addLayout(g);
    ana->addStretch();
    ana->addLayout(alt);

    if (acilis) {
        // the group's own buttons take the focus; an arrow moves to the other side
        setTabOrder(txtHesapBilgisi, rbCikisGiris->button(0));
        setTabOrder(rbCikisGiris->button(0), rbCikisGiris->button(1));
        setTabOrder(rbCikisGiris->button(1), txtToplamTutar);
        setTabOrder(txtToplamTutar, txtAciklama);
    } else {
        setTabOrder(txtHesapBilgisi, txtToplamTutar);
        setTabOrder(txtToplamTutar, txtAciklama);
        setTabOrder(txtAciklama, txtIslemAdi);
        setTabOrder(txtIslemAdi, txtEvrakNo);
    }

    // A date changed by the user sets the month again, also over a month that was chosen by hand
    // before.
    connect(txtTarih, &DateEdit::valueChanged, this, &TfrmBnkHesapFis::tarihDegisti);
    connect(btnYeni, &QPushButton::clicked, this, &TfrmBnkHesapFis::btnYeniClick);
    connect(btnKaydet, &QPushButton::clicked, this, [this] { btnKaydetClick(); });
    connect(btnSil, &QPushButton::clicked, this, [this] { btnSilClick(); });
    connect(BtnKapat, &QPushButton::clicked, this, &QWidget::close);
    connect(btnYazdir, &QPushButton::clicked, this, &TfrmBnkHesapFis::btnYazdirClick);
    if (btnGider)
        connect(btnGider, &QToolButton::clicked, this, &TfrmBnkHesapFis::btnGiderClick);
    // the opening card offers no print, so F8 does nothing there
    tuslariBagla(btnYeni, btnKaydet, btnSil, BtnKapat, acilis ? nullptr : btnYazdir);
    // The first argument is empty because this window has no client picker, only the account.
    secicileriBagla(nullptr, txtHesapBilgisi);

    resize(560, 360);
    // Last, because the preset goes into the controls built above, and an account set before its
    // connection would not reach EditBnkHesapID.
    acilisUygula(preset);
}

QStringList TfrmBnkHesapFis::yenilenenPencereler()
{
    return {pencere::TfrmBnkHesapHareket, pencere::TfrmBnkHesapList, pencere::TfrmSiraliHesapHarList};
}

// Shared by the defaults and btnYeniClick. The month is set by a direct call, so it also returns
// to today's when the date field already held today and only the month had been edited. The time
// is cut to the minute: 14:35:48 becomes 14:35:00.
void TfrmBnkHesapFis::simdi()
{
    txtTarih->setValue(QDate::currentDate());
    tarihDegisti(txtTarih->value());
    const QTime now = QTime::currentTime();
    txtSaat->setTime(QTime(now.hour(), now.minute()));
}

// btnYeniClick sets the same currency and amount on its own, so a changed default has to be
// changed in both places.
void TfrmBnkHesapFis::varsayilanlar()
{
    simdi();
    txtParaAdi->setItemText(doviz::tl());
    txtToplamTutar->setValue(0);
}

void TfrmBnkHesapFis::acildi(const Preset &p)
{
    // a row to edit or delete that could not be read is not saved as a new one
    if (p.mode != Preset::New && !duzenlemeModu()) {
        btnKaydet->setEnabled(false);
        btnSil->setEnabled(false);
    }
    // Decided by the mode alone, so a window opened to delete does not print even when its row was
    // read.
    if (p.mode == Preset::Delete)
        btnYazdir->setEnabled(false);
}

// The out voucher starts at the account, the other two kinds at the amount.
void TfrmBnkHesapFis::gosterildi()
{
    setTarihKont(QDate::currentDate());
    if (m_tur == HesapFisTuru::Cikis)
        txtHesapBilgisi->setFocus();
    else
        txtToplamTutar->setFocus();
}

void TfrmBnkHesapFis::tarihDegisti(const QDate &d) { tarihtenAySec(txtIslemAyi, d); }

// Fills the window from one stored row. A failed query, a missing row and a row of another kind
// all give false without a message, and all three are tested before the first control is touched,
// so a refused row leaves nothing behind in the fields.
bool TfrmBnkHesapFis::kayitYukle(qint64 id)
{
    // This query object is shared with hesapHareketiYazdir and with the account statement, so its
    // text and bindings are reset before use, and the values are copied into the controls here.
    DataQuery &q = TfrmDmDac::create()->QryHesapHarBul;
    try {
        q.resetSql();
        q.clearBindings();
        q.bind(QStringLiteral("HHID"), id);
        q.open();
    } catch (const fb::Error &) {
        q.close();
        return false;
    }
    if (q.isEmpty())
        return false;
    auto al = [&](const char *f) { return q.value(0, QString::fromLatin1(f)); };
    // a window holds rows of its own kind only: saving another kind's row here
    // would turn it into this kind
    const HareketTuru *tip = bankaHareketTuruMetinden(metinOf(al("ISLEMTIPI")));
    // For example, the ID of an "HC" row given to the in voucher is refused, since that window
    // expects "HG". An unknown type text is refused too.
    if (!tip || tip->kod != hesapFisIslemTipi(m_tur))
        return false;

    // An account the picker does not take leaves it empty, so the user has to choose one before
    // saving.
    if (!txtHesapBilgisi->setKeyValue(al("HESAPID").toLongLong()))
        txtHesapBilgisi->clear();
    txtBnkHarKod->setText(metinOf(al("HRKKOD")).trimmed());
    txtTarih->setValue(al("TARIH").toDate());
    // Has to come before the stored month is set below, because it puts the date's month into the
    // same field.
    tarihDegisti(txtTarih->value());
    const QTime saat = al("SAAT").toTime();
    // A missing time shows as 00:00, and stored seconds are dropped.
    txtSaat->setTime(saat.isValid() ? QTime(saat.hour(), saat.minute()) : QTime(0, 0));
    // the month as stored, also when it is not the date's
    const QString ay = metinOf(al("ISLEMAYI")).trimmed();
    // MatchFixedString ignores case, so a month stored in other letter case still selects its
    // item. An empty month is not searched for.
    const int ai = ay.isEmpty() ? -1 : txtIslemAyi->findText(ay, Qt::MatchFixedString);
    if (ai >= 0)
        txtIslemAyi->setCurrentIndex(ai);
    else {
        // The index goes first: in an editable combo, setting it to -1 clears the text, which
        // would wipe the stored month if the order were turned round.
        txtIslemAyi->setCurrentIndex(-1);
        txtIslemAyi->setEditText(ay);
    }
    const QString gc = metinOf(al("GCKOD")).trimmed();
    if (m_tur == HesapFisTuru::Acilis) {
        // On the opening card GCKOD tells the side and with it the amount's column: "G" chooses
        // item 1 and ALACAK, any other value item 0 and BORC.
        const bool giris = gc == gcKod::G();
        rbCikisGiris->setItemIndex(giris ? 1 : 0);
        txtToplamTutar->setValue(al(giris ? "ALACAK" : "BORC").toDouble());
    } else {
        // On a voucher the window's kind names the column, so GCKOD is not consulted.
        txtToplamTutar->setValue(al(m_tur == HesapFisTuru::Giris ? "ALACAK" : "BORC").toDouble());
        txtEvrakNo->setText(metinOf(al("EVRAKNO")));
        if (!txtIslemAdi->setKeyValue(metinOf(al("ISLEMADI")).trimmed()))
            txtIslemAdi->clear();
    }
    // A currency that is not on the list leaves no item chosen, and zorunluAlanlar then asks for
    // one.
    if (!txtParaAdi->setItemText(metinOf(al("DOVIZ")).trimmed()))
        txtParaAdi->setItemIndex(-1);
    txtAciklama->setText(metinOf(al("ACIKLAMA")));
    return true;
}

// The ID is dropped first: it is what ties a save to the stored row, and keeping it would make the
// next movement overwrite the last one.
void TfrmBnkHesapFis::btnYeniClick()
{
    clearKayitId();
    txtBnkHarKod->clear();
    simdi();
    if (txtEvrakNo)
        txtEvrakNo->clear();
    if (txtIslemAdi)
        txtIslemAdi->clear();
    if (rbCikisGiris)
        rbCikisGiris->setItemIndex(0);
    txtAciklama->clear();
    txtToplamTutar->setValue(0);
    txtParaAdi->setItemText(doviz::tl());
    btnSil->setEnabled(false);
    txtToplamTutar->setFocus();
}

// Fields that belong to the other kind keep the defaults of HesapFisi: a voucher does not set yon,
// and the opening card sets neither islemAdi nor evrakNo.
HesapFisi TfrmBnkHesapFis::fis() const
{
    HesapFisi f;
    f.tur = m_tur;
    f.hesapHarId = kayitIdSayi();
    f.hesapId = EditBnkHesapID->text().trimmed().toLongLong();
    f.kod = txtBnkHarKod->text();
    f.tarih = txtTarih->value();
    f.saat = txtSaat->time();
    f.islemAyi = txtIslemAyi->currentText();
    f.tutar = txtToplamTutar->value();
    // Only a chosen item counts; a text without an item is given as empty.
    f.doviz = txtParaAdi->itemIndex() >= 0 ? txtParaAdi->currentText() : QString();
    f.aciklama = txtAciklama->text();
    if (rbCikisGiris)
        f.yon = rbCikisGiris->itemIndex() == 1 ? AcilisYonu::Giris : AcilisYonu::Cikis;
    if (txtIslemAdi)
        f.islemAdi = txtIslemAdi->keyValue().toString();
    if (txtEvrakNo)
        f.evrakNo = txtEvrakNo->text();
    return f;
}

// The checks stop at the first failure, so the user gets one message at a time: account, then
// currency, then date. An account ID of "0" counts as none.
bool TfrmBnkHesapFis::zorunluAlanlar()
{
    const QString hesap = EditBnkHesapID->text().trimmed();
    if (hesap.isEmpty() || hesap == QLatin1String("0"))
        return eksik(QStringLiteral("BANKA HESAP Bilgisi Seçilmelidir."));
    if (txtParaAdi->itemIndex() < 0 || txtParaAdi->currentText().trimmed().isEmpty())
        return eksik(QStringLiteral("PARA ADI Bilgisi Seçilmelidir."), txtParaAdi);
    return tarihVar(txtTarih);
}

Sonuc TfrmBnkHesapFis::btnKaydetClick()
{
    // The callbacks hold f and sonuc by reference, which works because both live until kaydet
    // returns. They build on each other: zorunlu fills f, yaz writes it and fills sonuc,
    // kaydedildi reads sonuc.
    KayitIstegi r = kayitIstegi(kontrolTarihi(txtTarih));
    HesapFisi f;
    HesapFisSonucu sonuc;
    r.zorunlu = [&] {
        if (!zorunluAlanlar())
            return false;
        f = fis();
        return true;
    };
    r.yaz = [&](fb::Transaction &tr) { sonuc = hesapFisiYaz(tr, f); };
    r.kaydedildi = [&] {
        // With the new ID in the window, the next save changes this row instead of adding another.
        setKayitId(sonuc.id);
        txtBnkHarKod->setText(sonuc.kod);
    };
    r.yenile = [] { yenile(yenilenenPencereler()); };
    return kaydet(r);
}

Sonuc TfrmBnkHesapFis::btnSilClick()
{
    // the document checks the stored date against the lock range as well
    SilmeIstegi s = silmeIstegi(kontrolTarihi(txtTarih));
    // Read before the delete starts and captured by value, so the callback does not depend on the
    // ID field.
    const qint64 id = kayitIdSayi();
    s.sil = [id](fb::Transaction &tr) { hesapFisiSil(tr, id); };
    s.yenile = [] { yenile(yenilenenPencereler()); };
    return silVeKapat(s);
}

void TfrmBnkHesapFis::btnGiderClick() { islemAdlariPenceresi(this); }

void TfrmBnkHesapFis::btnYazdirClick()
{
    // The print reads the row from the database, not from the fields, so a movement without a
    // stored row is turned away.
    if (!duzenlemeModu()) {
        msg::show(QStringLiteral("Yazdırmak için önce fişi kaydediniz."), QStringLiteral("Yazdır"),
                  msg::Icon::Warning, msg::Buttons::Ok, msg::Answer::Ok, this);
        return;
    }
    hesapHareketiYazdir(kayitIdSayi(), hesapSecimMetni(txtHesapBilgisi), this);
}

// The query stays open on return to the preview, because the report gets a pointer to it and not a
// copy of the row. If a query fails, the message is shown and no preview opens.
void hesapHareketiYazdir(qint64 hesapHarId, const QString &hesapBilgisi, QWidget *parent)
{
    TfrmDmDac *dm = TfrmDmDac::create();
    try {
        dm->QryHesapHarBul.resetSql();
        dm->QryHesapHarBul.clearBindings();
        dm->QryHesapHarBul.bind(QStringLiteral("HHID"), hesapHarId);
        dm->QryHesapHarBul.open();
        // the office's record heads the print
        if (!dm->QrySirAdresBil.isOpen())
            dm->QrySirAdresBil.open();
    } catch (const fb::Error &e) {
        msg::show(e.message(), QStringLiteral("Yazdır"), msg::Icon::Error, msg::Buttons::Ok, msg::Answer::Ok, parent);
        return;
    }
    RaporIstegi istek;
    istek.veriler.insert(QStringLiteral("dbHesapKayitYaz"), &dm->QryHesapHarBul);
    istek.veriler.insert(QStringLiteral("dbSirAdresBil"), &dm->QrySirAdresBil);
    istek.metinler.insert(QStringLiteral("HesapBilgisi"), hesapBilgisi);
    raporOnizle(QStringLiteral("rpHesapHarYaz"), istek, parent);
}

} // namespace kv
