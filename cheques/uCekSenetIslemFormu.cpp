/*
 * Runs one state change, or its undo, on one stored cheque or note. The constructor builds the
 * fields from the kind's description, kayitYukle fills the read-only ones from the stored item,
 * and acildi picks the operation from the preset and prepares the client, the box or account and
 * the buttons. Both buttons end in calistir, which gathers the user's choices through hareketi,
 * hands the writing to the document functions inside a transaction and then closes the window or
 * reloads it. m_islem, m_sirket and m_durumMetni together decide which button is open, so they
 * must be set before dugmeleriAyarla runs.
 */
#include "cheques/uCekSenetIslemFormu.h"

#include "cheques/CekSenetOrtak.h"
#include "data/KodDegerleri.h"
#include "data/PencereAdlari.h"
#include "data/uDmDac.h"
#include "data/uGlobals.h"
#include "data/uSeciciler.h"
#include "platform/Edits.h"
#include "platform/FormKit.h"
#include "platform/LookupCombo.h"
#include "platform/Messages.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

namespace {

// Returns the widget it was given, so it can wrap the creation of a field. Without focus the field
// is passed over by Tab and by clicks; combos have no such treatment here and are disabled
// instead.
template <typename T>
T *saltOkunur(T *w)
{
    w->setReadOnly(true);
    w->setFocusPolicy(Qt::NoFocus);
    return w;
}
} // namespace

TfrmCekSenetIslem::TfrmCekSenetIslem(const CekSenetTanimi &tur, const Preset &preset, QWidget *parent)
    : GirisFormu(tur.islemFormu, parent), m_tur(tur)
{
    setWindowTitle(tur.islemBasligi);
    txtUnvanSirket = cariSecimi(this);
    txtIslemTarih = new DateEdit(this);
    txtIslemTarih->setObjectName(tur.islemTarihAlani);
    txtIslemAyi = ayAdiSecici(this);
    txtIslemAyi->setObjectName(QStringLiteral("txtIslemAyi"));
    // No month is chosen until a date sets one; hareketi sends an empty month for index -1.
    txtIslemAyi->setItemIndex(-1);
    lblKasaHesap = alanEtiketi(QStringLiteral("Kasa Seç"), this);
    lblKasaHesap->setObjectName(QStringLiteral("lblKasaHesap"));
    txtKasaHesapBilgisi = new LookupCombo(this);
    txtKasaHesapBilgisi->setObjectName(QStringLiteral("txtKasaHesapBilgisi"));
    txtKasaHesapBilgisi->setListHeaderVisible(false);
    txtKasaHesapBilgisi->setUpperCase(true);
    txtIslemAdi = islemAdiSecici(this);
    txtIslemAdi->setObjectName(QStringLiteral("txtIslemAdi"));

    txtNo = saltOkunur(new QLineEdit(this));
    txtNo->setObjectName(tur.noAlani);
    txtTarih = saltOkunur(new DateEdit(this));
    txtTarih->setObjectName(QStringLiteral("txtTarih"));
    txtTarih->setAllowEmpty(true);
    txtSaat = saltOkunur(new TimeEdit(this));
    txtSaat->setObjectName(QStringLiteral("txtSaat"));
    txtKayitAyi = ayAdiSecici(this);
    txtKayitAyi->setObjectName(tur.kayitAyAlani);
    txtKayitAyi->setEnabled(false);
    txtTutar = saltOkunur(new AmountEdit(this));
    txtTutar->setObjectName(tur.tutarAlani);
    txtParaAdi = dovizSecici(this);
    txtParaAdi->setObjectName(QStringLiteral("txtParaAdi"));
    txtParaAdi->setEnabled(false);
    // Notes have no bank name column, so the field is made for cheques only. The later tests of
    // the pointer leave out its grid row, its loading and 30 pixels of window height (431 against
    // 401).
    if (tur.bankaAdiVar) {
        txtBankaAdi = saltOkunur(new QLineEdit(this));
        txtBankaAdi->setObjectName(QStringLiteral("txtBankaAdi"));
    }
    txtKesideTarihi = saltOkunur(tarihAlani(QStringLiteral("txtKesideTarihi")));
    txtKesideTarihi->clear();
    txtAciklama = saltOkunur(new QLineEdit(this));
    txtAciklama->setObjectName(QStringLiteral("txtAciklama"));
    EditIslemAdi = gizliAlan(QStringLiteral("EditIslemAdi"));
    EditAlCariID = gizliAlan(QStringLiteral("EditAlCariID"));
    EditTipi = gizliAlan(tur.tipAlani);

    auto *g = new QGridLayout;
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(6);
    int r = 0;
    seciciSatiri(g, r, QStringLiteral("&Cari Seç"), txtUnvanSirket);
    // The row counter moves on with the last widget of each row, so a widget added to an existing
    // row must come before that r++.
    g->addWidget(alanEtiketi(QStringLiteral("İşlem Tarihi"), this), r, 0);
    g->addWidget(txtIslemTarih, r, 1);
    g->addWidget(txtIslemAyi, r++, 2, 1, 2);
    g->addWidget(lblKasaHesap, r, 0);
    g->addWidget(txtKasaHesapBilgisi, r++, 1, 1, 3);
    g->addWidget(alanEtiketi(QStringLiteral("İşlem Adı"), this), r, 0);
    g->addWidget(txtIslemAdi, r++, 1, 1, 3);
    g->addWidget(alanEtiketi(tur.noEtiketi, this), r, 0);
    g->addWidget(txtNo, r++, 1);
    g->addWidget(alanEtiketi(QStringLiteral("Kayıt Tarihi"), this), r, 0);
    auto *kayit = new QHBoxLayout;
    kayit->addWidget(txtTarih, 3);
    kayit->addWidget(txtSaat, 2);
    g->addLayout(kayit, r, 1);
    g->addWidget(txtKayitAyi, r++, 2, 1, 2);
    g->addWidget(alanEtiketi(tur.tutarEtiketi, this), r, 0);
    g->addWidget(txtTutar, r, 1);
    g->addWidget(txtParaAdi, r++, 2, 1, 2);
    if (txtBankaAdi) {
        g->addWidget(alanEtiketi(QStringLiteral("Banka Adı"), this), r, 0);
        g->addWidget(txtBankaAdi, r++, 1, 1, 3);
    }
    g->addWidget(alanEtiketi(QStringLiteral("Keşide Tarihi"), this), r, 0);
    g->addWidget(txtKesideTarihi, r++, 1);
    g->addWidget(alanEtiketi(QStringLiteral("Açıklama"), this), r, 0);
    g->addWidget(txtAciklama, r++, 1, 1, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);

    btnKaydet = formButton(QStringLiteral("Kaydet [F3]"), QStringLiteral("btnKaydet"), this);
    btnIslemiGeriAl = formButton(QStringLiteral("İşlem Geri Al"), QStringLiteral("btnIslemiGeriAl"), this);
    BtnKapat = formButton(QStringLiteral("Kapat [F6]"), QStringLiteral("BtnKapat"), this);
    // Both buttons stay closed until dugmeleriAyarla has an item and its state to judge by. The
    // box or account row is hidden until acildi finds that the operation posts to one.
    btnKaydet->setEnabled(false);
    btnIslemiGeriAl->setEnabled(false);
    lblKasaHesap->hide();
    txtKasaHesapBilgisi->hide();

    auto *ana = new QVBoxLayout(this);
    ana->addLayout(g);
    ana->addStretch();
    ana->addLayout(buttonRow({btnIslemiGeriAl, nullptr, btnKaydet, BtnKapat}));

    setTabOrder(txtUnvanSirket, txtIslemTarih);
    setTabOrder(txtIslemTarih, txtIslemAyi);
    setTabOrder(txtIslemAyi, txtKasaHesapBilgisi);
    setTabOrder(txtKasaHesapBilgisi, txtIslemAdi);
    setTabOrder(txtIslemAdi, btnKaydet);

    // The month follows the date, but the operation's month stays selectable: a different choice
    // holds until the date changes again, and hareketi takes the month from the combo, not from
    // the date.
    connect(txtIslemTarih, &DateEdit::valueChanged, this, [this](const QDate &d) { ayiSec(txtIslemAyi, d); });
    connect(txtTarih, &DateEdit::valueChanged, this, [this](const QDate &d) { ayiSec(txtKayitAyi, d); });
    connect(btnKaydet, &QPushButton::clicked, this, [this] { btnKaydetClick(); });
    connect(btnIslemiGeriAl, &QPushButton::clicked, this, [this] { btnIslemiGeriAlClick(); });
    connect(BtnKapat, &QPushButton::clicked, this, &QWidget::close);
    tuslariBagla(nullptr, btnKaydet, nullptr, BtnKapat);
    secicileriBagla(txtUnvanSirket);
    enterAsTab()->setEnabled(false); // Enter keeps its ordinary meaning here

    setFixedSize(494, txtBankaAdi ? 431 : 401);

    // Applied last, when every field exists and the date signals are connected.
    acilisUygula(preset);
}

void TfrmCekSenetIslem::ayiSec(FixedListCombo *ay, const QDate &d)
{
    // List positions count from 0 and months from 1: March (3) selects index 2. An invalid date
    // clears the choice.
    ay->setItemIndex(d.isValid() ? d.month() - 1 : -1);
}

bool TfrmCekSenetIslem::kayitYukle(qint64 id)
{
    // If the item cannot be read, the fields and members keep their former values and the caller
    // must act on the false result.
    DataQuery *q = kalemiOku(m_tur, id);
    if (!q)
        return false;
    auto v = [q](const QString &k) { return q->value(k); };
    m_sirket = v(QStringLiteral("TIPI")).toString().trimmed() == cekTipi::sirket();
    m_durumMetni = v(m_tur.durumKolonu).toString().trimmed();
    m_alCari = v(QStringLiteral("ALCARIID")).toLongLong();
    m_verCari = v(QStringLiteral("VERCARIID")).toLongLong();
    // An own item is dated by the client it was given to, a customer's by the client it came from,
    // so the prefix yields VERCARITARIH or ALCARITARIH and the matching time column.
    const QString taraf = m_sirket ? QStringLiteral("VER") : QStringLiteral("AL");
    // Despite the field's name, an own item puts the receiving client here. The comparison in
    // zorunluAlanlar is made for operation 1 only, a customer's item, where it is the client the
    // item came from.
    EditAlCariID->setText(QString::number(m_sirket ? m_verCari : m_alCari));
    EditTipi->setText(m_sirket ? QStringLiteral("S") : QStringLiteral("M"));
    txtNo->setText(v(m_tur.noKolonu).toString());
    txtTarih->setValue(v(taraf + QStringLiteral("CARITARIH")).toDate());
    ayiSec(txtKayitAyi, txtTarih->value());
    const QTime t = v(taraf + QStringLiteral("CARISAAT")).toTime();
    // Seconds are dropped, so 14:35:27 shows as 14:35; a missing time shows as 00:00.
    txtSaat->setTime(t.isValid() ? QTime(t.hour(), t.minute()) : QTime(0, 0));
    txtTutar->setValue(v(QStringLiteral("TUTAR")).toDouble());
    // A currency the list does not know clears the choice, so a reload cannot leave the previous
    // item's currency standing.
    if (!txtParaAdi->setItemText(v(QStringLiteral("DOVIZ")).toString().trimmed()))
        txtParaAdi->setItemIndex(-1);
    if (txtBankaAdi)
        txtBankaAdi->setText(v(QStringLiteral("BANKAADI")).toString().trimmed());
    txtKesideTarihi->setValue(v(QStringLiteral("VADETARIHI")).toDate());
    txtAciklama->setText(v(QStringLiteral("ACIKLAMA")).toString());
    return true;
}

void TfrmCekSenetIslem::acildi(const Preset &p)
{
    // The operation arrives as its number. A missing or non-numeric value gives 0, and anything
    // outside 1 to 7 falls back to operation 1, so the cast cannot produce a value outside the
    // enum.
    const int kod = p.value(QStringLiteral("EditCaption")).toInt();
    m_islem = kod >= 1 && kod <= 7 ? CekIslem(kod) : CekIslem::CariyeCik;
    const QString metin = islemMetni(m_tur, m_islem);
    setWindowTitle(metin);
    EditIslemAdi->setText(metin);

    // the client it came from (collections) or went to; the user picks where it goes
    if (m_islem == CekIslem::KasaTahsil || m_islem == CekIslem::BankaTahsil)
        cariSec(txtUnvanSirket, m_alCari);
    else if (m_islem != CekIslem::CariyeCik)
        cariSec(txtUnvanSirket, m_verCari);

    // The same combo serves both targets: its key is the ID of a cash box or of a bank account,
    // and m_islem alone tells which. For an account the list shows the bank name beside the IBAN.
    const Hesap h = gecis(m_tur, m_islem).hesap;
    if (h != Hesap::Yok) {
        const bool kasa = h == Hesap::Kasa;
        const QString sorgu = kasa ? QStringLiteral("QryKasaLookup") : QStringLiteral("QryHesapLookup");
        lookupAc(sorgu);
        txtKasaHesapBilgisi->setModel(TfrmDmDac::create()->query(sorgu), QStringLiteral("ID"),
                                      kasa ? QStringLiteral("KASAADI") : QStringLiteral("IBANNO"));
        txtKasaHesapBilgisi->setListFields(kasa ? QStringList{QStringLiteral("KASAADI")}
                                                : QStringList{QStringLiteral("IBANNO"), QStringLiteral("BANKAADI")});
        lblKasaHesap->setText(kasa ? QStringLiteral("Kasa Seç") : QStringLiteral("Hesap Seç"));
        lblKasaHesap->show();
        txtKasaHesapBilgisi->show();
    }
    dugmeleriAyarla(kayitIdSayi() > 0);
}

void TfrmCekSenetIslem::dugmeleriAyarla(bool bulundu)
{
    // Save and undo are judged separately against the same state text, and without a stored item
    // both are closed.
    btnKaydet->setEnabled(bulundu && kaydetmeAcik(m_tur, m_islem, m_sirket, m_durumMetni));
    btnIslemiGeriAl->setEnabled(bulundu && geriAlmaAcik(m_tur, m_islem, m_sirket, m_durumMetni));
}

void TfrmCekSenetIslem::gosterildi()
{
    txtIslemTarih->setValue(QDate::currentDate());
    // Set directly as well, so that the month is right even if the date field already held today
    // and signals no change.
    ayiSec(txtIslemAyi, txtIslemTarih->value());
    if (!btnKaydet->isEnabled() && btnIslemiGeriAl->isEnabled())
        btnIslemiGeriAl->setFocus(); // opened for the undo: Enter or Space undoes
    else if (m_islem == CekIslem::CariyeCik)
        txtUnvanSirket->setFocus();
    else if (txtKasaHesapBilgisi->isVisible())
        txtKasaHesapBilgisi->setFocus();
}

CekHareketi TfrmCekSenetIslem::hareketi() const
{
    CekHareketi h;
    h.tur = &m_tur;
    h.islem = m_islem;
    h.id = kayitIdSayi();
    h.cariId = txtUnvanSirket->keyValue().toLongLong();
    // isVisibleTo asks whether the field is shown within this window, which holds even while the
    // window itself is off screen. Operations without a box or account send 0.
    h.kasaHesapId = txtKasaHesapBilgisi->isVisibleTo(this) ? txtKasaHesapBilgisi->keyValue().toLongLong() : 0;
    h.tarih = txtIslemTarih->value();
    h.islemAyi = txtIslemAyi->itemIndex() >= 0 ? txtIslemAyi->currentText() : QString();
    h.islemAdi = txtIslemAdi->keyValue().toString();
    return h;
}

bool TfrmCekSenetIslem::zorunluAlanlar()
{
    // Stops at the first missing field, in the order client, box or account, date. calistir
    // attaches this check to a save only.
    const CekGecisi g = gecis(m_tur, m_islem);
    if (m_islem == CekIslem::CariyeCik) {
        // An empty selection converts to 0 and is refused here. An item received from client 12
        // cannot be passed on to client 12.
        const qint64 cari = txtUnvanSirket->keyValue().toLongLong();
        if (cari <= 0)
            return eksik(m_tur.cikisCariEksik, txtUnvanSirket);
        if (QString::number(cari) == EditAlCariID->text().trimmed())
            return eksik(QStringLiteral("ALINAN CARİ ile VERİLEN CARİ aynı olamaz.."), txtUnvanSirket,
                         QStringLiteral("Uyarı"));
    }
    if (g.hesap != Hesap::Yok && txtKasaHesapBilgisi->keyValue().toLongLong() <= 0)
        return eksik(g.hesap == Hesap::Kasa ? QStringLiteral("KASA Bilgisini Seçmelisiniz..")
                                            : QStringLiteral("HESAP Bilgisini Seçmelisiniz.."),
                     txtKasaHesapBilgisi);
    // a change that posts is dated: without a date it would escape the lock-date guard
    if ((g.hesap != Hesap::Yok || m_islem == CekIslem::CariyeCik) && !txtIslemTarih->value().isValid())
        return eksik(QStringLiteral("İŞLEM TARİHİ Bilgisi Seçilmelidir."), txtIslemTarih);
    return true;
}

QStringList TfrmCekSenetIslem::yenilenenPencereler() const
{
    // The same list serves every operation and its undo, so client, cash and bank windows are all
    // named even when a change touches only some of them.
    return {m_tur.listeFormu,          pencere::TfrmCariListe,     pencere::TfrmCariHarList,
            pencere::TfrmKasaListe,    pencere::TfrmKasaHarList,   pencere::TfrmBnkHesapList,
            pencere::TfrmBnkHesapHareket};
}

Sonuc TfrmCekSenetIslem::calistir(bool geriAl)
{
    const CekGecisi g = gecis(m_tur, m_islem);
    // only a change that posts is checked against the lock dates by its date;
    // an undo checks the stored dates of the rows it removes
    const bool tarihli = !geriAl && (g.hesap != Hesap::Yok || m_islem == CekIslem::CariyeCik);
    const QDate tarih = txtIslemTarih->value();
    KayitIstegi r = kayitIstegi(tarihli && tarih.isValid() ? QDateTime(tarih, QTime(0, 0)) : QDateTime());
    // An undo carries its own command name and no field list, and gets no required-field check: an
    // empty client or box does not stop it.
    if (geriAl) {
        r.komut = komut::ad(m_tur.islemFormu, komut::btnIslemiGeriAlClick);
        r.alanlar = {};
    } else {
        r.zorunlu = [this] { return zorunluAlanlar(); };
    }
    bool calisti = false;
    CekHareketi h;
    // The fields are read on the first run only, so a repeated run would write the same values.
    // calisti also records that writing was reached at all. The lambdas refer to locals of this
    // function and must not be kept beyond it.
    r.yaz = [&](fb::Transaction &tr) {
        if (!calisti)
            h = hareketi();
        calisti = true;
        if (geriAl)
            cekIslemGeriAl(tr, h);
        else
            cekIslemKaydet(tr, h);
    };
    // Set by the saved callback and read by the refresh, so the other windows are not refreshed
    // when nothing was saved.
    bool yazildi = false;
    r.kaydedildi = [&yazildi] { yazildi = true; };
    const QStringList pencereler = yenilenenPencereler();
    r.yenile = [&yazildi, pencereler] {
        if (yazildi)
            yenile(pencereler);
    };
    // If the request ends before yaz runs, for instance on a missing field, neither branch below
    // applies and the window stays as the user left it. After a refused write, kayitYukle renews
    // only the item's own fields, so the chosen client, date and box remain; if the item can no
    // longer be read, both buttons close.
    const Sonuc sonuc = kaydet(r);
    // one operation per window: it closes once the document wrote or failed;
    // refused (the item moved on meanwhile, the box went to another user) it
    // stays, its buttons set again from the item as it is stored now
    if (calisti && sonuc != Sonuc::Reddedildi)
        close();
    else if (calisti)
        dugmeleriAyarla(kayitYukle(kayitIdSayi()));
    return sonuc;
}

Sonuc TfrmCekSenetIslem::btnKaydetClick()
{
    // A disabled button sends no click, but the method can also be called directly; this keeps
    // such a call from running a save the item's state does not allow.
    if (!btnKaydet->isEnabled())
        return Sonuc::Reddedildi;
    return calistir(false);
}

Sonuc TfrmCekSenetIslem::btnIslemiGeriAlClick()
{
    // The undo has its own gate, as it may be open while saving is closed.
    if (!btnIslemiGeriAl->isEnabled())
        return Sonuc::Reddedildi;
    return calistir(true);
}

} // namespace kv
