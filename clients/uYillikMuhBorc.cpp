/*
 * Builds the entry form for a year of monthly fees and turns its ticked boxes into rows to save. A
 * change of client can fill in the amount, and a change of date refreshes the hidden month and
 * year fields. On saving, btnKaydetClick hands topluKaydet a request whose callback validates the
 * fields, has aylar() build the rows into a shared document, checks them against a transaction and
 * asks the user. The result of topluKaydet then decides whether the form closes.
 */
#include "clients/uYillikMuhBorc.h"

#include "clients/ClientVoucher.h"
#include "clients/CariTopluBelgesi.h"
#include "clients/UcretParcalari.h"
#include "data/KodDegerleri.h"
#include "data/uDmDac.h"
#include "data/uGlobals.h"
#include "data/uSeciciler.h"
#include "platform/Edits.h"
#include "platform/EntryFields.h"
#include "platform/FormKit.h"
#include "platform/LookupCombo.h"
#include "platform/Messages.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

namespace {
// Goes into every row as its operation name, so it is stored data and not just a caption.
const QString kMuhasebeUcreti = QStringLiteral("MUHASEBE ÜCRETİ");
} // namespace

TfrmYillikMuhBorc::TfrmYillikMuhBorc(QWidget *parent) : GirisFormu(pencere::TfrmYillikMuhBorc, parent)
{
    setWindowTitle(QStringLiteral("Yıllık Muhasebe Ücret Girişi"));
    txtUnvanSirket = cariSecici(this);
    txtUnvanSirket->setObjectName(QStringLiteral("txtUnvanSirket"));
    txtUnvanSirket->setDropDownRows(20);
    txtUnvanSirket->setToolTip(QStringLiteral("Kayıt Listesini Aktif Etmek İçin F12 Tuşunu Kullanınız"));
    auto *lblCariSec = new QLabel(QStringLiteral("&Cari Seç"), this);
    lblCariSec->setBuddy(txtUnvanSirket);
    connect(txtUnvanSirket, &LookupCombo::keyValueChanged, this, &TfrmYillikMuhBorc::cariDegisti);

    auto *grup = new QGroupBox(QStringLiteral("İşlem Ayları"), this);
    grup->setObjectName(QStringLiteral("cgAylar"));
    auto *gl = new QGridLayout(grup);
    // Three rows of four boxes: i = 5 lands in row 1, column 1. The order of cgAylar matters,
    // because btnKaydetClick passes the ticks on by position and aylar() reads position i as an
    // offset in months.
    for (int i = 0; i < 12; ++i) {
        auto *c = new QCheckBox(ayAdi(i + 1), grup);
        c->setObjectName(QStringLiteral("cgAylar%1").arg(i + 1));
        c->setChecked(true);
        gl->addWidget(c, i / 4, i % 4);
        cgAylar << c;
    }

    txtToplamTutar = new AmountField(this);
    txtToplamTutar->setObjectName(QStringLiteral("txtToplamTutar"));
    txtToplamTutar->setMaxLength(19);
    txtToplamTutar->setValue(0);
    txtParaAdi = dovizSecici(this);
    txtParaAdi->setObjectName(QStringLiteral("txtParaAdi"));
    // Click focus keeps the currency out of the Tab order, so the keyboard goes past it.
    txtParaAdi->setFocusPolicy(Qt::ClickFocus);
    txtTarih = tarihAlani(QStringLiteral("txtTarih"));
    txtSaat = new TimeEdit(this);
    txtSaat->setObjectName(QStringLiteral("txtSaat"));
    txtIslemAyi = ayAdiSecici(this);
    txtIslemAyi->setObjectName(QStringLiteral("txtIslemAyi"));
    txtIslemAyi->hide();
    EditYil = gizliAlan(QStringLiteral("EditYil"));
    EditAy = gizliAlan(QStringLiteral("EditAy"));
    // Connected after the hidden fields exist, since tarihUygulandi writes to all three of them.
    connect(txtTarih, &DateEdit::valueChanged, this, &TfrmYillikMuhBorc::tarihUygulandi);

    btnKaydet = formButton(QStringLiteral("Kaydet [F3]"), QStringLiteral("btnKaydet"), this);
    btnKapat = formButton(QStringLiteral("Kapat  [F6]"), QStringLiteral("btnKapat"), this);

    auto *g = new QGridLayout;
    g->addWidget(lblCariSec, 0, 0);
    g->addWidget(txtUnvanSirket, 0, 1, 1, 3);
    g->addWidget(grup, 1, 0, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("Muhasebe Ücreti"), this), 2, 0);
    g->addWidget(txtToplamTutar, 2, 1);
    g->addWidget(txtParaAdi, 2, 2);
    g->addWidget(new QLabel(QStringLiteral("İşlem Tarihi"), this), 3, 0);
    g->addWidget(txtTarih, 3, 1);
    g->addWidget(txtSaat, 3, 2);
    g->setColumnStretch(1, 1);
    g->setRowStretch(1, 1);
    auto *ana = new QVBoxLayout(this);
    ana->addLayout(g, 1);
    ana->addLayout(buttonRow({btnKaydet, nullptr, btnKapat}));

    connect(btnKaydet, &QPushButton::clicked, this, [this] { btnKaydetClick(); });
    connect(btnKapat, &QPushButton::clicked, this, &QWidget::close);
    tuslariBagla(nullptr, btnKaydet, nullptr, btnKapat);
    secicileriBagla(txtUnvanSirket);
    setFixedSize(560, 400);
}

void TfrmYillikMuhBorc::varsayilanlar()
{
    // Starting on 1 January makes the twelve months one calendar year, so the first box, captioned
    // with month 1, yields January's row.
    txtTarih->setValue(QDate(QDate::currentDate().year(), 1, 1));
    // Called directly so that the hidden fields are filled without relying on setValue to signal a
    // change.
    tarihUygulandi(txtTarih->value());
    txtSaat->setTime(QTime::currentTime());
    txtParaAdi->setItemText(doviz::tl());
}

// Keeps the hidden month name, year and month number in step with the date: 15.03.2025 gives
// "2025" and "3". An invalid date empties the year and month number.
void TfrmYillikMuhBorc::tarihUygulandi(const QDate &d)
{
    tarihtenAySec(txtIslemAyi, d);
    EditYil->setText(d.isValid() ? QString::number(d.year()) : QString());
    EditAy->setText(d.isValid() ? QString::number(d.month()) : QString());
}

void TfrmYillikMuhBorc::gosterildi() { setTarihKont(QDate::currentDate()); }

// Proposes the client's stored monthly fee as the amount, replacing what was there. The amount
// stays as it is when the id is empty, the query fails or no record is found; a record without a
// fee gives 0.
void TfrmYillikMuhBorc::cariDegisti(const QVariant &id)
{
    // only the administrator sees the fees; others type the amount
    if (!yoneticiMi() || !id.isValid() || id.isNull())
        return;
    DataQuery &q = TfrmDmDac::create()->QryCariKayitBul;
    try {
        q.resetSql();
        q.clearBindings();
        q.bind(QStringLiteral("CID"), id.toLongLong());
        q.open();
    } catch (const fb::Error &) {
        // The fee is only a proposal, so a failed lookup stays silent and the amount can still be
        // typed.
        return;
    }
    if (!q.isEmpty())
        txtToplamTutar->setValue(q.value(0, QStringLiteral("AYLIKMUHUCRET")).toDouble());
}

// Pure calculation without form or database access; rows come out in month order. A start of
// 15.03.2025 with boxes 0 and 10 ticked gives rows dated 31.03.2025 and 31.01.2026, each with the
// full fee, as the amount is per month and not divided.
QVector<CariTopluSatir> TfrmYillikMuhBorc::aylar(qint64 cariId, const QDate &start, const QVector<bool> &isaretli,
                                                  double ucret, const QString &doviz, const QTime &saat)
{
    QVector<CariTopluSatir> r;
    const QDate ilk(start.year(), start.month(), 1);
    // The second bound allows a shorter tick list; entries past the twelfth are ignored.
    for (int i = 0; i < 12 && i < isaretli.size(); ++i) {
        if (!isaretli[i])
            continue;
        const QDate ay = ilk.addMonths(i);
        CariTopluSatir s;
        s.cariId = cariId;
        // The month's own length is used, so February 2024 gives the 29th and February 2025 the
        // 28th.
        s.tarih = QDate(ay.year(), ay.month(), ay.daysInMonth());
        s.saat = saat;
        // Name, year and number come from the computed month, not from the box's caption, so they
        // stay right when the range runs into the next year.
        s.ay = ayAdi(ay.month());
        s.islemAdi = kMuhasebeUcreti;
        s.tutar = ucret;
        s.doviz = doviz;
        s.aciklama = QStringLiteral("%1/%2 Ayına Ait Muhasebe Ücreti").arg(ay.year()).arg(ay.month());
        r << s;
    }
    return r;
}

Sonuc TfrmYillikMuhBorc::btnKaydetClick()
{
    // Filled inside the callback below, which captures it by reference; it has to live until
    // topluKaydet returns.
    CariTopluBelgesi belge;
    KayitIstegi r = kayitIstegi();
    // Returning false, or the result of eksik(), refuses the save. The order matters: the fields
    // are checked first because aylar() needs a client, a currency and a date, and the question
    // comes last so that it is asked only about rows that can be saved.
    r.zorunlu = [&] {
        const qint64 cari = seciliCari(txtUnvanSirket);
        if (cari <= 0)
            return eksik(QStringLiteral("ÜNVAN Bilgisi Yazılmalıdır."));
        if (txtParaAdi->currentIndex() < 0 || txtParaAdi->currentText().trimmed().isEmpty())
            return eksik(QStringLiteral("PARA ADI Bilgisi Seçilmelidir."), txtParaAdi);
        if (txtTarih->isEmpty())
            return eksik(QStringLiteral("İŞLEM TARİHİ Bilgisi Girilmelidir."), txtTarih);
        QVector<bool> isaretli;
        for (QCheckBox *c : cgAylar)
            isaretli << c->isChecked();
        // 00:00 stands for no time here: the rows then get a null QTime instead of midnight.
        const QTime saat = txtSaat->timeText() == QLatin1String("00:00") ? QTime() : txtSaat->time();
        belge.satirlar = aylar(cari, txtTarih->value(), isaretli, txtToplamTutar->value(),
                               txtParaAdi->currentText().trimmed(), saat);
        // nothing ticked is nothing to save, not a saved notice
        if (belge.satirlar.isEmpty()) {
            msg::show(QStringLiteral("Muhasebe ücreti eklenecek ay işaretlenmemiş: hiçbir hareket kaydedilmedi."),
                      QStringLiteral("Uyarı"), msg::Icon::Warning);
            return false;
        }
        // a month inside the locked range is told before the question
        if (!onceKontrol([&](fb::Transaction &tr) { cariTopluKontrol(tr, belge); }))
            return false;
        return msg::ask(QStringLiteral("İşaretli Aylar İçin Muhasebe Ücreti Eklenecektir."), QStringLiteral("Kayıt Ekle"),
                        msg::Answer::Yes);
    };
    const Sonuc s = topluKaydet(r, belge);
    // once written or failed the form closes; a refusal leaves it for the user to mend
    if (s == Sonuc::Kaydedildi || s == Sonuc::Kaydedilmedi)
        close();
    return s;
}

} // namespace kv
