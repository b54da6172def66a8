/*
 * Builds and runs one entry window for three kinds of cash movement. The constructor creates the
 * fields the kind needs, wires them and then applies the preset; kayitYukle fills them from a
 * stored row. On a save, fis() gathers the fields into a KasaHarFisi, kasaHarFisiYaz writes it,
 * and the returned ID and code go back into the window. Fields that belong to another kind stay
 * nullptr, so the shared methods test the pointer or m_tur before using them.
 */
#include "cash/uKasaHarFisFormu.h"

#include "cash/GirisParcalari.h"
#include "data/KodDegerleri.h"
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
#include <QToolButton>
#include <QVBoxLayout>

namespace kv {

namespace {

QString baslik(KasaFisTuru tur)
{
    switch (tur) {
    case KasaFisTuru::Giris: return QStringLiteral("KASA GİRİŞ FİŞİ");
    case KasaFisTuru::Cikis: return QStringLiteral("KASA ÇIKIŞ FİŞİ");
    case KasaFisTuru::Acilis: break;
    }
    return QStringLiteral("KASA AÇILIŞ KARTI");
}

} // namespace

TfrmKasaHarFis::TfrmKasaHarFis(KasaFisTuru tur, const Preset &preset, QWidget *parent)
    : GirisFormu(kasaFisFormAdi(tur), parent), m_tur(tur)
{
    const bool acilis = tur == KasaFisTuru::Acilis;
    setWindowTitle(baslik(tur));

    txtKasaBilgisi = kasaSecici(this);
    txtKasaBilgisi->setObjectName(QStringLiteral("txtKasaBilgisi"));
    txtKasaBilgisi->setUpperCase(true);
    txtKasaBilgisi->setDropDownRows(20);
    EditKasaID = gizliAlan(QStringLiteral("EditKasaID"));
    txtKasaHarKod = kodAlani(QStringLiteral("txtKasaHarKod"));
    txtKasaHarKod->setFocusPolicy(Qt::ClickFocus);
    txtTarih = tarihAlani(QStringLiteral("txtTarih"));
    txtSaat = new TimeEdit(this);
    txtSaat->setObjectName(QStringLiteral("txtSaat"));
    txtIslemAyi = ayAdiSecici(this);
    txtIslemAyi->setObjectName(QStringLiteral("txtIslemAyi"));
    // Starts with no month chosen. As long as the index is negative, fis() passes an empty month,
    // which is not stored.
    txtIslemAyi->setItemIndex(-1);
    txtToplamTutar = new AmountField(this);
    txtToplamTutar->setObjectName(QStringLiteral("txtToplamTutar"));
    txtToplamTutar->setMaxLength(19);
    txtParaAdi = dovizSecici(this);
    txtParaAdi->setObjectName(QStringLiteral("txtParaAdi"));
    txtAciklama = new MemoEdit(300, this);
    txtAciklama->setObjectName(QStringLiteral("txtAciklama"));
    txtAciklama->setFixedHeight(70);

    auto *g = new QGridLayout;
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(6);
    // r is the current grid row. The last widget placed in a row advances it with r++, so a cell
    // added after that one lands in the next row.
    int r = 0;
    seciciSatiri(g, r, QStringLiteral("&Kasa Seç"), txtKasaBilgisi);
    g->addWidget(alanEtiketi(QStringLiteral("Hareket Kodu"), this), r, 0);
    g->addWidget(txtKasaHarKod, r++, 1);
    g->addWidget(alanEtiketi(QStringLiteral("İşlem Tarihi"), this), r, 0);
    auto *tarihSatiri = new QHBoxLayout;
    tarihSatiri->addWidget(txtTarih, 3);
    tarihSatiri->addWidget(txtSaat, 2);
    g->addLayout(tarihSatiri, r, 1);
    g->addWidget(alanEtiketi(QStringLiteral("İşlem Ayı"), this), r, 2);
    g->addWidget(txtIslemAyi, r++, 3);
    if (acilis) {
        rbCikisGiris = new RadioGroup(QString(), 2, this);
        rbCikisGiris->setObjectName(QStringLiteral("rbCikisGiris"));
        // The order is a rule: kayitYukle and fis() translate the direction by index, 0 for out
        // and 1 for in. Swapping the items would reverse the direction of cards.
        rbCikisGiris->setItems({acilisIslemAdi(false), acilisIslemAdi(true)});
        rbCikisGiris->setItemIndex(0);
        g->addWidget(rbCikisGiris, r++, 1, 1, 3);
    }
    g->addWidget(alanEtiketi(QStringLiteral("Toplam Tutar"), this), r, 0);
    g->addWidget(txtToplamTutar, r, 1);
    g->addWidget(alanEtiketi(QStringLiteral("Para Adı"), this), r, 2);
    g->addWidget(txtParaAdi, r++, 3);
    // A card skips this block, so txtIslemAdi, btnGider and txtEvrakNo keep their nullptr.
    if (!acilis) {
        const IslemAdiAlanlari ia = islemAdiAlanlari(this);
        txtIslemAdi = ia.islemAdi;
        btnGider = ia.gider;
        txtEvrakNo = ia.evrakNo;
        g->addWidget(alanEtiketi(QStringLiteral("İşlem Adı"), this), r, 0);
        auto *islemSatiri = new QHBoxLayout;
        islemSatiri->addWidget(txtIslemAdi, 1);
        islemSatiri->addWidget(btnGider);
        g->addLayout(islemSatiri, r++, 1, 1, 3);
        g->addWidget(alanEtiketi(QStringLiteral("Evrak No"), this), r, 0);
        g->addWidget(txtEvrakNo, r++, 1);
    }
    auto *lblAciklama = alanEtiketi(QStringLiteral("Açıklama"), this);
    lblAciklama->setAlignment(Qt::AlignRight | Qt::AlignTop);
    g->addWidget(lblAciklama, r, 0);
    g->addWidget(txtAciklama, r++, 1, 1, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);

    btnYazdir = formButton(QStringLiteral("Yazdır [F8]"), QStringLiteral("btnYazdir"), this);
    btnYeni = formButton(QStringLiteral("Yeni [F2]"), QStringLiteral("btnYeni"), this);
    btnKaydet = formButton(QStringLiteral("Kaydet [F3]"), QStringLiteral("btnKaydet"), this);
    btnSil = formButton(QStringLiteral("Sil [F5]"), QStringLiteral("btnSil"), this);
    btnKapat = formButton(QStringLiteral("Kapat [F6]"), QStringLiteral("btnKapat"), this);
    for (QPushButton *b : {btnYazdir, btnYeni, btnKaydet, btnSil, btnKapat})
        b->setMinimumHeight(32);
    // the card has no print: its button is hidden, so F8 does nothing
    btnYazdir->setVisible(!acilis);
    auto *alt = buttonRow({btnYazdir, nullptr, btnYeni, btnKaydet, btnSil, btnKapat});

    auto *ana = new QVBoxLayout(this);
    ana->addLayout(g);
    ana->addStretch();
    ana->addLayout(alt);

    // The tab order is collected per kind, because a pointer that is nullptr must not enter the
    // list. In a card the two direction buttons stand between month and amount; in a voucher the
    // operation name and document number stand between currency and description.
    QList<QWidget *> sira = {txtKasaBilgisi, txtTarih, txtSaat, txtIslemAyi};
    if (rbCikisGiris)
        sira << rbCikisGiris->button(0) << rbCikisGiris->button(1);
    sira << txtToplamTutar << txtParaAdi;
    if (!acilis)
        sira << txtIslemAdi << txtEvrakNo;
    sira << txtAciklama;
    for (int i = 1; i < sira.size(); ++i)
        setTabOrder(sira[i - 1], sira[i]);

    // Keeps the hidden ID in step with the selector. An invalid or null key empties it, and
    // zorunluAlanlar then refuses the save.
    connect(txtKasaBilgisi, &LookupCombo::keyValueChanged, this, [this](const QVariant &id) {
        EditKasaID->setText(id.isValid() && !id.isNull() ? id.toString() : QString());
    });
    connect(txtTarih, &DateEdit::valueChanged, this, &TfrmKasaHarFis::tarihDegisti);
    connect(btnYeni, &QPushButton::clicked, this, &TfrmKasaHarFis::btnYeniClick);
    connect(btnKaydet, &QPushButton::clicked, this, [this] { btnKaydetClick(); });
    connect(btnSil, &QPushButton::clicked, this, [this] { btnSilClick(); });
    connect(btnKapat, &QPushButton::clicked, this, &QWidget::close);
    connect(btnYazdir, &QPushButton::clicked, this, &TfrmKasaHarFis::btnYazdirClick);
    // A card has no such button, and connect needs an existing sender.
    if (btnGider)
        connect(btnGider, &QToolButton::clicked, this, &TfrmKasaHarFis::btnGiderClick);
    tuslariBagla(btnYeni, btnKaydet, btnSil, btnKapat, btnYazdir);
    secicileriBagla(nullptr, txtKasaBilgisi);

    resize(560, 360);
    // Comes last, since presets address the controls by name and the overrides that fill the
    // window use the fields and connections made above. While this constructor runs, virtual calls
    // reach the overrides of this class, not those of a class derived from it.
    acilisUygula(preset);
}

void TfrmKasaHarFis::varsayilanlar()
{
    txtTarih->setValue(QDate::currentDate());
    // Called directly so that the month is set even if the date field sends no change signal.
    tarihDegisti(txtTarih->value());
    const QTime now = QTime::currentTime();
    txtSaat->setTime(QTime(now.hour(), now.minute()));
    txtParaAdi->setItemText(doviz::tl());
    txtToplamTutar->setValue(0);
}

QStringList TfrmKasaHarFis::yenilenenPencereler()
{
    return {pencere::TfrmKasaHarList, pencere::TfrmKasaListe, pencere::TfrmSiraliKasaHarList};
}

// Fills the window from the row with this ID. Returns false, with the fields untouched, when the
// query fails or finds no row. The query belongs to the data module and is the same one the print
// uses, so it is bound anew here.
bool TfrmKasaHarFis::kayitYukle(qint64 id)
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
    txtKasaBilgisi->setKeyValue(q.value(QStringLiteral("KASAID")));
    txtKasaHarKod->setText(q.value(QStringLiteral("HRKKOD")).toString().trimmed());
    txtTarih->setValue(q.value(QStringLiteral("TARIH")).toDate());
    // Has to run before the stored month is set, or the month taken from the date would replace
    // it. When ISLEMAYI is empty, the month taken from the date stays.
    tarihDegisti(txtTarih->value());
    const QTime t = q.value(QStringLiteral("SAAT")).toTime();
    // Seconds are dropped: 14:35:20 shows as 14:35. A row without a time shows 00:00, which a save
    // treats as no time.
    txtSaat->setTime(t.isValid() ? QTime(t.hour(), t.minute()) : QTime(0, 0));
    // the stored month, which may differ from the date's, is kept
    const QString ay = q.value(QStringLiteral("ISLEMAYI")).toString().trimmed();
    if (!ay.isEmpty())
        txtIslemAyi->setItemText(ay);
    // The amount sits in one of two columns. A card finds it by the stored direction, a voucher by
    // its own kind. A card row with GCKOD "G" and 250 in ALACAK selects item 1 and shows 250; any
    // other code selects item 0 and reads BORC.
    QString kolon;
    if (m_tur == KasaFisTuru::Acilis) {
        const bool giris = q.value(QStringLiteral("GCKOD")).toString().trimmed() == gcKod::G();
        rbCikisGiris->setItemIndex(giris ? 1 : 0);
        kolon = giris ? QStringLiteral("ALACAK") : QStringLiteral("BORC");
    } else {
        kolon = m_tur == KasaFisTuru::Giris ? QStringLiteral("ALACAK") : QStringLiteral("BORC");
        txtEvrakNo->setText(q.value(QStringLiteral("EVRAKNO")).toString().trimmed());
        txtIslemAdi->setKeyValue(q.value(QStringLiteral("ISLEMADI")).toString().trimmed());
    }
    txtToplamTutar->setValue(q.value(kolon).toDouble());
    txtParaAdi->setItemText(q.value(QStringLiteral("DOVIZ")).toString().trimmed());
    txtAciklama->setPlainText(q.value(QStringLiteral("ACIKLAMA")).toString());
    return true;
}

void TfrmKasaHarFis::gosterildi()
{
    setTarihKont(QDate::currentDate());
    txtToplamTutar->setFocus();
}

void TfrmKasaHarFis::tarihDegisti(const QDate &d) { tarihtenAySec(txtIslemAyi, d); }

void TfrmKasaHarFis::btnYeniClick()
{
    // Detaches the window from the saved row, so that the next save inserts a new one instead of
    // updating the row just shown.
    clearKayitId();
    txtKasaHarKod->clear();
    txtTarih->setValue(QDate::currentDate());
    const QTime now = QTime::currentTime();
    txtSaat->setTime(QTime(now.hour(), now.minute()));
    if (txtEvrakNo)
        txtEvrakNo->clear();
    if (txtIslemAdi)
        txtIslemAdi->clear();
    if (rbCikisGiris)
        rbCikisGiris->setItemIndex(0);
    txtToplamTutar->setValue(0);
    txtParaAdi->setItemText(doviz::tl());
    txtAciklama->clear();
    btnSil->setEnabled(false);
    txtToplamTutar->setFocus();
}

// Takes a snapshot of the window without checking it; zorunluAlanlar has to pass first. The ID
// decides later between insert and update. Box text that is empty or not a number becomes 0.
KasaHarFisi TfrmKasaHarFis::fis() const
{
    KasaHarFisi f;
    f.tur = m_tur;
    f.kasaHarId = kayitIdSayi();
    f.kasaId = EditKasaID->text().trimmed().toLongLong();
    f.kasaHarKod = txtKasaHarKod->text();
    f.tarih = txtTarih->value();
    f.saat = txtSaat->time();
    f.islemAyi = txtIslemAyi->itemIndex() >= 0 ? txtIslemAyi->currentText() : QString();
    f.tutar = txtToplamTutar->value();
    f.doviz = txtParaAdi->currentText();
    f.aciklama = txtAciklama->toPlainText();
    if (txtIslemAdi)
        f.islemAdi = txtIslemAdi->keyValue().toString();
    if (txtEvrakNo)
        f.evrakNo = txtEvrakNo->text();
    // In a voucher the flag stays false and has no effect, because kasaHarFisiYaz reads it only
    // for an opening card.
    if (rbCikisGiris)
        f.acilisGiris = rbCikisGiris->itemIndex() == 1;
    return f;
}

// Checks box, currency and date in that order and stops at the first one missing, so the user gets
// one message at a time. A box ID of "0" counts as none chosen.
bool TfrmKasaHarFis::zorunluAlanlar()
{
    const QString kasa = EditKasaID->text().trimmed();
    if (kasa.isEmpty() || kasa == QLatin1String("0"))
        return eksik(QStringLiteral("KASA Bilgisi Seçilmelidir."));
    if (txtParaAdi->currentText().trimmed().isEmpty())
        return eksik(QStringLiteral("PARA ADI Bilgisi Seçilmelidir."), txtParaAdi);
    return tarihVar(txtTarih);
}

// The steps are handed to kaydet as callbacks that share f and sonuc by reference, so they may run
// only while this method is active. zorunlu must come before yaz: it fills f once the checks pass,
// and without it yaz would get an empty voucher with box 0.
Sonuc TfrmKasaHarFis::btnKaydetClick()
{
    KayitIstegi r = kayitIstegi(kontrolTarihi(txtTarih));
    KasaHarFisi f;
    KasaHarFisSonucu sonuc;
    r.zorunlu = [&] {
        if (!zorunluAlanlar())
            return false;
        f = fis();
        return true;
    };
    r.yaz = [&](fb::Transaction &tr) { sonuc = kasaHarFisiYaz(tr, f); };
    r.kaydedildi = [&] {
        // From here on the window stands for the stored row, so saving again updates it. The code
        // shown matters too, as an update writes it back.
        setKayitId(sonuc.kasaHarId);
        txtKasaHarKod->setText(sonuc.kasaHarKod);
    };
    r.yenile = [] { yenile(yenilenenPencereler()); };
    return kaydet(r);
}

Sonuc TfrmKasaHarFis::btnSilClick()
{
    SilmeIstegi s = silmeIstegi(kontrolTarihi(txtTarih));
    // Read once and captured by value, so the delete works on the row that was open at the click.
    // The date passed above is the window's; kasaHarFisiSil checks the stored row's date itself.
    const qint64 id = kayitIdSayi();
    s.sil = [id](fb::Transaction &tr) { kasaHarFisiSil(tr, id); };
    s.yenile = [] { yenile(yenilenenPencereler()); };
    return silVeKapat(s);
}

void TfrmKasaHarFis::btnGiderClick() { islemAdlariPenceresi(this); }

// Prints by the stored ID, so an amount changed since the last save still appears with its old
// value.
void TfrmKasaHarFis::btnYazdirClick() { kasaHareketiYazdir(kayitIdSayi(), txtKasaBilgisi->text(), this); }

} // namespace kv
