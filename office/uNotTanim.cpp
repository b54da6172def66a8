/*
 * Builds the note window and carries a note between its fields and the database. kayitYukle fills
 * the fields from QryNotBul and notu gathers them again; saving and deleting pass notYaz and
 * notSil as callbacks to kaydet and sil, which are given a transaction to run them on. The record
 * ID kept by the form decides whether a save inserts or updates, and a delete is refused without
 * one. All open note windows share a counter and the note type query.
 */
#include "office/uNotTanim.h"
#include "data/PencereAdlari.h"

#include "clients/FormParts.h"
#include "platform/EntryFields.h"
#include "data/KodDegerleri.h"
#include "data/uDmDac.h"
#include "office/uKayitSql.h"
#include "platform/Edits.h"
#include "platform/FormKit.h"
#include "platform/Messages.h"
#include "platform/WindowRegistry.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv {

namespace {

// Counts the note windows that exist, raised in the constructor and lowered in the destructor. A
// window being closed still counts itself, which is why closeEvent compares with 1 and not 0.
int g_acik = 0;

const QString kTurSorgusu = QStringLiteral("QryNotTurTanim");

MemoEdit *notAlani(const char *ad, QWidget *parent)
{
    auto *m = new MemoEdit(300, parent);
    m->setObjectName(QString::fromLatin1(ad));
    m->setFixedHeight(54);
    return m;
}

QLineEdit *telefonAlani(const char *ad, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(ad));
    e->setMaxLength(11);
    return e;
}

} // namespace

int TfrmNotTanim::acikPencereSayisi() { return g_acik; }

TfrmNotTanim::TfrmNotTanim(const Preset &preset, QWidget *parent) : GirisFormu(pencere::TfrmNotTanim, parent)
{
    ++g_acik;
    setWindowTitle(QStringLiteral("NOT TANIMLAMA"));
    // The ID field already exists once the base constructor has run. After this renaming a search
    // for txtID no longer finds it.
    if (auto *id = findChild<QLineEdit *>(QStringLiteral("txtID")))
        id->setObjectName(QStringLiteral("EditNotID"));

    txtTarih = tarihAlani(QStringLiteral("txtTarih"));
    // Both date fields start empty, and kayitYukle writes only valid dates, so a date stored empty
    // also shows as empty in a newly opened window.
    txtTarih->clear();
    txtNotBasligi = new UpperLineEdit(this);
    txtNotBasligi->setObjectName(QStringLiteral("txtNotBasligi"));
    txtNotBasligi->setMaxLength(100);
    txtNotTuru = new TanimSecici(TfrmDmDac::create()->query(kTurSorgusu), QStringLiteral("TURADI"), this);
    txtNotTuru->setObjectName(QStringLiteral("txtNotTuru"));
    // Without this filter eventFilter would not see the picker gain focus, and the type list would
    // not be read again at that moment.
    txtNotTuru->installEventFilter(this);
    btnNotTuruEkle = new QToolButton(this);
    btnNotTuruEkle->setObjectName(QStringLiteral("btnNotTuruEkle"));
    btnNotTuruEkle->setText(QStringLiteral("+"));
    btnNotTuruEkle->setFocusPolicy(Qt::NoFocus);
    txtBaslangicNotu = notAlani("txtBaslangicNotu", this);
    txtTalepNotu = notAlani("txtTalepNotu", this);
    txtSonucNotu = notAlani("txtSonucNotu", this);
    txtTelefon1 = telefonAlani("txtTelefon1", this);
    txtTelefon2 = telefonAlani("txtTelefon2", this);
    txtVadeTarihi = tarihAlani(QStringLiteral("txtVadeTarihi"));
    txtVadeTarihi->clear();
    txtNotDurum = new QComboBox(this);
    txtNotDurum->setObjectName(QStringLiteral("txtNotDurum"));
    txtNotDurum->setEditable(true);
    // The status may be typed freely, but NoInsert keeps a typed text from becoming a new entry of
    // the list.
    txtNotDurum->setInsertPolicy(QComboBox::NoInsert);
    txtNotDurum->addItems({kayitDurum::aktif(), kayitDurum::pasif()});
    txtNotDurum->lineEdit()->setMaxLength(20);
    txtNotDurum->setCurrentText(kayitDurum::aktif());

    auto *g = new QGridLayout;
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(6);
    int r = 0;
    g->addWidget(alanEtiketi(QStringLiteral("İşlem Tarihi"), this), r, 0);
    g->addWidget(txtTarih, r, 1);
    g->addWidget(alanEtiketi(QStringLiteral("Kayıt Durumu"), this), r, 2);
    // The row number advances with the last item of each row, so a field added at the end of a row
    // must take over the increment.
    g->addWidget(txtNotDurum, r++, 3);
    g->addWidget(alanEtiketi(QStringLiteral("Not Başlığı"), this), r, 0);
    g->addWidget(txtNotBasligi, r++, 1, 1, 3);
    g->addWidget(alanEtiketi(QStringLiteral("Not Türü"), this), r, 0);
    auto *tur = new QHBoxLayout;
    tur->setSpacing(2);
    tur->addWidget(txtNotTuru, 1);
    tur->addWidget(btnNotTuruEkle);
    g->addLayout(tur, r++, 1, 1, 3);
    for (auto [metin, alan] : {std::pair<const char *, MemoEdit *>{"Not 1", txtBaslangicNotu},
                               {"Not 2", txtTalepNotu},
                               {"Sonuç Notu", txtSonucNotu}}) {
        // The labels are plain char strings and "Sonuç Notu" holds a non-ASCII letter, hence the
        // UTF-8 conversion.
        auto *l = alanEtiketi(QString::fromUtf8(metin), this);
        l->setAlignment(Qt::AlignRight | Qt::AlignTop);
        g->addWidget(l, r, 0);
        g->addWidget(alan, r++, 1, 1, 3);
    }
    g->addWidget(alanEtiketi(QStringLiteral("Telefon 1"), this), r, 0);
    g->addWidget(txtTelefon1, r, 1);
    g->addWidget(alanEtiketi(QStringLiteral("Telefon 2"), this), r, 2);
    g->addWidget(txtTelefon2, r++, 3);
    g->addWidget(alanEtiketi(QStringLiteral("Notun Süresi"), this), r, 0);
    g->addWidget(txtVadeTarihi, r++, 1);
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

    // The chain is set by hand: the status box stands beside the date in the first row but is
    // reached only after the term date.
    setTabOrder(txtTarih, txtNotBasligi);
    setTabOrder(txtNotBasligi, txtNotTuru);
    setTabOrder(txtNotTuru, txtBaslangicNotu);
    setTabOrder(txtBaslangicNotu, txtTalepNotu);
    setTabOrder(txtTalepNotu, txtSonucNotu);
    setTabOrder(txtSonucNotu, txtTelefon1);
    setTabOrder(txtTelefon1, txtTelefon2);
    setTabOrder(txtTelefon2, txtVadeTarihi);
    setTabOrder(txtVadeTarihi, txtNotDurum);
    setTabOrder(txtNotDurum, btnYeni);

    connect(btnYeni, &QPushButton::clicked, this, &TfrmNotTanim::btnYeniClick);
    connect(btnKaydet, &QPushButton::clicked, this, [this] { btnKaydetClick(); });
    connect(btnSil, &QPushButton::clicked, this, [this] { btnSilClick(); });
    connect(BtnKapat, &QPushButton::clicked, this, &QWidget::close);
    connect(btnNotTuruEkle, &QToolButton::clicked, this, &TfrmNotTanim::btnNotTuruEkleClick);
    tuslariBagla(btnYeni, btnKaydet, btnSil, BtnKapat);

    setFixedSize(620, 470);

    // The preset is applied after the fields, buttons and shortcuts exist, since loading a record
    // through kayitYukle writes into those fields.
    acilisUygula(preset);
}

TfrmNotTanim::~TfrmNotTanim() { g_acik = qMax(0, g_acik - 1); }

// On false no field has been touched: a missing row and a failed read both return before the first
// assignment.
bool TfrmNotTanim::kayitYukle(qint64 id)
{
    // The query object belongs to the data module and is opened again for each load, so the values
    // are copied into the fields at once and not read from it later.
    DataQuery &q = TfrmDmDac::create()->QryNotBul;
    if (!kimligeGoreAc(q, QStringLiteral("NID"), id))
        return false;
    auto metin = [&q](const char *k) { return q.value(QString::fromLatin1(k)).toString(); };
    const QDate tarih = q.value(QStringLiteral("TARIH")).toDate();
    if (tarih.isValid())
        txtTarih->setValue(tarih);
    txtNotTuru->setDeger(metin("NOTTURU"));
    txtNotBasligi->setText(metin("NOTBASLIGI"));
    txtBaslangicNotu->setText(metin("BASNOTU"));
    txtTalepNotu->setText(metin("TALEPNOTU"));
    txtSonucNotu->setText(metin("SONUCNOTU"));
    const QDate sure = q.value(QStringLiteral("NOTSURESI")).toDate();
    if (sure.isValid())
        txtVadeTarihi->setValue(sure);
    txtTelefon1->setText(metin("TELEFON1"));
    txtTelefon2->setText(metin("TELEFON2"));
    // The box is editable, so a stored status that is not among its two entries is still shown as
    // text.
    txtNotDurum->setCurrentText(metin("NOTDURUM"));
    return true;
}

void TfrmNotTanim::gosterildi()
{
    sorguyuYenile(kTurSorgusu);
    btnYeni->setFocus();
}

void TfrmNotTanim::closeEvent(QCloseEvent *e)
{
    // the last note window closes the type list behind its picker
    if (g_acik <= 1)
        if (DataQuery *q = TfrmDmDac::create()->query(kTurSorgusu))
            q->close();
    GirisFormu::closeEvent(e);
}

bool TfrmNotTanim::eventFilter(QObject *o, QEvent *e)
{
    // types added meanwhile, here or on another PC, are offered at once
    if (o == txtNotTuru && e->type() == QEvent::FocusIn)
        sorguyuYenile(kTurSorgusu);
    // The event is passed on after the refresh, so the picker still handles its focus normally.
    return GirisFormu::eventFilter(o, e);
}

void TfrmNotTanim::btnYeniClick()
{
    // Dropping the ID turns the form back to a new note, so that the next save inserts a row
    // instead of overwriting the one shown before.
    clearKayitId();
    txtTarih->setValue(QDate::currentDate());
    txtNotTuru->setDeger(QString());
    txtNotBasligi->clear();
    txtBaslangicNotu->clear();
    txtTalepNotu->clear();
    txtSonucNotu->clear();
    txtTelefon1->clear();
    txtTelefon2->clear();
    txtVadeTarihi->clear();
    txtNotDurum->setCurrentText(kayitDurum::aktif());
    btnSil->setEnabled(false);
    txtNotBasligi->setFocus();
}

void TfrmNotTanim::btnNotTuruEkleClick()
{
    Preset p;
    p.owner = this;
    p.size = QSize(457, 500);
    Windows::open(pencere::TfrmNotTurTanim, p);
    // Brings types added in the window just opened into the picker.
    sorguyuYenile(kTurSorgusu);
}

// The texts are taken as typed; notYaz trims them when it binds the row. An ID of 0 marks a new
// note.
OfisNotu TfrmNotTanim::notu() const
{
    OfisNotu n;
    n.id = kayitIdSayi();
    n.tarih = txtTarih->value();
    n.notTuru = txtNotTuru->deger();
    n.baslik = txtNotBasligi->text();
    n.not1 = txtBaslangicNotu->text();
    n.not2 = txtTalepNotu->text();
    n.sonucNotu = txtSonucNotu->text();
    n.sure = txtVadeTarihi->value();
    n.telefon1 = txtTelefon1->text();
    n.telefon2 = txtTelefon2->text();
    n.durum = txtNotDurum->currentText();
    return n;
}

namespace {
void listeyiYenile() { Windows::refresh(pencere::TfrmNotListesi); }
} // namespace

Sonuc TfrmNotTanim::btnKaydetClick()
{
    // Read before the save, because setKayitId below puts the form into edit mode and a later call
    // would give another answer.
    const bool duzenleme = duzenlemeModu();
    // an edited note is checked against the lock dates by its date (today
    // when left empty); a new note is not
    const QDate tarih = txtTarih->value().isValid() ? txtTarih->value() : QDate::currentDate();
    // An edited note dated 5 March is passed as 5 March 00:00, a new one as an invalid QDateTime.
    // notYaz checks the stored date as well, so an edit depends on both the old and the new date.
    KayitIstegi r = kayitIstegi(duzenleme ? QDateTime(tarih, QTime(0, 0)) : QDateTime());
    OfisNotu n;
    qint64 yeniId = 0;
    // This check also fills n, which yaz reads afterwards, so it must run first. The callbacks
    // capture locals by reference and may be called only while kaydet is running.
    r.zorunlu = [&] {
        if (txtNotBasligi->text().trimmed().isEmpty()) {
            msg::show(QStringLiteral("NOT BAŞLIĞI Bilgisi boş geçilemez."), QStringLiteral("Eksik Bilgi Girişi"),
                      msg::Icon::Warning);
            txtNotBasligi->setFocus();
            return false;
        }
        // The empty date is filled in before notu() reads the fields, so that the row and the
        // window both carry today's date.
        if (!txtTarih->value().isValid())
            txtTarih->setValue(QDate::currentDate());
        n = notu();
        return true;
    };
    r.yaz = [&](fb::Transaction &tr) { yeniId = notYaz(tr, n); };
    r.kaydedildi = [&] {
        // With the new ID set, a second save of the same window updates this row and does not
        // insert a copy.
        if (!duzenleme)
            setKayitId(yeniId);
    };
    r.yenile = listeyiYenile;
    return kaydet(r);
}

Sonuc TfrmNotTanim::btnSilClick()
{
    // A note that has not been saved has no row to delete; the call ends without a message.
    if (!duzenlemeModu())
        return Sonuc::Reddedildi;
    const QDate tarih = txtTarih->value();
    // This date is the one on the window, which may have been changed since loading; notSil checks
    // the stored one. An empty field gives an invalid QDateTime here, not today as in the save.
    SilmeIstegi s = silmeIstegi(tarih.isValid() ? QDateTime(tarih, QTime(0, 0)) : QDateTime());
    const qint64 id = kayitIdSayi();
    s.sil = [id](fb::Transaction &tr) { notSil(tr, id); };
    s.yenile = listeyiYenile;
    const Sonuc sonuc = sil(s);
    // the window closes after a delete that ran, whether it succeeded or not
    if (sonuc == Sonuc::Kaydedildi || sonuc == Sonuc::Kaydedilmedi)
        close();
    return sonuc;
}

} // namespace kv
