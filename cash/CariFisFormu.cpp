/*
 * Runs one entry form for four kinds of client voucher: cash collection, cash payment, incoming
 * and outgoing bank transfer. The kind in m_tur selects the widgets, the query, the tables and the
 * windows to refresh. Loading fills the fields from a stored row and keeps the row versions read
 * with it; saving gathers fields and versions into a CariFisi, which is written inside the
 * transaction the save routine supplies. The ID, codes and versions that come back are put into
 * the form, so a further save carries current ones. A new voucher drops the ID and versions first.
 */
#include "cash/CariFisFormu.h"
#include "cash/GirisParcalari.h"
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

namespace {

// Titles of the missing-field messages: the first for the bank kinds, the second for the cash
// kinds.
const QString kEksik = QStringLiteral("Eksik Bilgi");
const QString kEksikGiris = QStringLiteral("Eksik Bilgi Girişi");

QPushButton *dugme(const QString &metin, const QString &ad, QWidget *parent)
{
    QPushButton *b = formButton(metin, ad, parent);
    b->setMinimumHeight(32);
    return b;
}

} // namespace

// Creates the fields, lays them out and connects them. Some widgets exist for certain kinds only
// and their pointers are tested elsewhere before use, so a change here has to keep the two in
// step.
TfrmCariFis::TfrmCariFis(FisTuru tur, QWidget *parent) : GirisFormu(fisFormAdi(tur), parent), m_tur(tur)
{
    const bool banka = fisBankaMi(tur);
    switch (tur) {
    case FisTuru::Tahsilat: setWindowTitle(QStringLiteral("KASA TAHSİLAT FİŞİ")); break;
    case FisTuru::Odeme: setWindowTitle(QStringLiteral("KASA ÖDEME FİŞİ")); break;
    case FisTuru::GelenHavale: setWindowTitle(QStringLiteral("BANKA HESAP GELEN HAVALE")); break;
    case FisTuru::GidenHavale: setWindowTitle(QStringLiteral("BANKA HESAP GİDEN HAVALE")); break;
    }
    txtUnvanSirket = cariSecici(this);
    txtUnvanSirket->setObjectName(QStringLiteral("txtUnvanSirket"));
    txtUnvanSirket->setToolTip(banka ? QStringLiteral("Kayıt Listesini Aktif Etmek İçin F12 Tuşunu Kullanınız")
                                     : QStringLiteral("Aktifleştirmek İçin F4 Tuşunu Kullanınız"));
    txtUnvanSirket->setDropDownRows(20);
    // One pointer serves both meanings: the bank account for transfers, the cash desk for
    // vouchers. Its key becomes yerId in fis().
    yerSecici = banka ? hesapSecici(this) : kasaSecici(this);
    yerSecici->setObjectName(banka ? QStringLiteral("txtHesapBilgisi") : QStringLiteral("txtKasaBilgisi"));
    if (banka)
        yerSecici->setToolTip(QStringLiteral("Kayıt Listesini Aktif Etmek İçin F11 Tuşunu Kullanınız"));
    yerSecici->setUpperCase(true);
    yerSecici->setDropDownRows(20);
    harKodAlani = kodAlani(banka ? QStringLiteral("txtBnkHarKod") : QStringLiteral("txtKasaHarKod"));
    txtTarih = tarihAlani(QStringLiteral("txtTarih"));
    txtSaat = new TimeEdit(this);
    txtSaat->setObjectName(QStringLiteral("txtSaat"));
    txtIslemAyi = ayAdiSecici(this);
    txtIslemAyi->setObjectName(QStringLiteral("txtIslemAyi"));
    // Index -1 means no month is chosen; fis() then passes an empty month on.
    txtIslemAyi->setItemIndex(-1);
    txtToplamTutar = new AmountField(this);
    txtToplamTutar->setObjectName(QStringLiteral("txtToplamTutar"));
    txtToplamTutar->setMaxLength(19);
    txtParaAdi = dovizSecici(this);
    txtParaAdi->setObjectName(QStringLiteral("txtParaAdi"));
    txtAciklama = new MemoEdit(300, this);
    txtAciklama->setObjectName(QStringLiteral("txtAciklama"));
    txtAciklama->setFixedHeight(96);
    const IslemAdiAlanlari ia = islemAdiAlanlari(this);
    txtIslemAdi = ia.islemAdi;
    btnGider = ia.gider;
    txtEvrakNo = ia.evrakNo;
    txtVadeTarihi = tarihAlani(QStringLiteral("txtVadeTarihi"));
    txtVadeTarihi->clear();
    txtcariharkod = gizliAlan(QStringLiteral("txtcariharkod"));
    // Exists only for the two kinds that bring money in. tarihDegisti checks the pointer, so the
    // other kinds simply let the month follow the date.
    if (tur == FisTuru::Tahsilat || tur == FisTuru::GelenHavale)
        EditDonemDegistir = gizliAlan(QStringLiteral("EditDonemDegistir"));
    if (banka) {
        // the bank row's ID is shown, small and without a label; nobody types into it
        EditBnkHspHarID = kodAlani(QStringLiteral("EditBnkHspHarID"));
        EditBnkHspHarID->setFocusPolicy(Qt::NoFocus);
        EditBnkHspHarID->setMaximumWidth(60);
        // Holds the ID of a client row whose bank row is gone. zorunluAlanlar refuses to save
        // while it is set on a new record, and btnSilClick deletes that row.
        EditCariHrktID = gizliAlan(QStringLiteral("EditCariHrktID"));
    }

    // the code, date, time, month and currency are reached by click only
    for (QWidget *w : std::initializer_list<QWidget *>{harKodAlani, txtTarih, txtSaat, txtIslemAyi, txtParaAdi})
        w->setFocusPolicy(Qt::ClickFocus);

    auto *g = new QGridLayout;
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(6);
    // Grid row counter. It advances on the last cell of each row, so a field added beside another
    // must keep the increment at the row's end.
    int r = 0;
    seciciSatiri(g, r, QStringLiteral("&Cari Seç"), txtUnvanSirket);
    seciciSatiri(g, r, banka ? QStringLiteral("&Hesap Seç") : QStringLiteral("&Kasa Seç"), yerSecici);
    g->addWidget(alanEtiketi(QStringLiteral("Hareket Kodu"), this), r, 0);
    if (EditBnkHspHarID) {
        auto *kodSatiri = new QHBoxLayout;
        harKodAlani->setMinimumWidth(150);
        kodSatiri->addWidget(harKodAlani);
        kodSatiri->addWidget(EditBnkHspHarID);
        kodSatiri->addStretch();
        g->addLayout(kodSatiri, r++, 1, 1, 3);
    } else {
        g->addWidget(harKodAlani, r++, 1);
    }
    g->addWidget(alanEtiketi(QStringLiteral("İşlem Tarihi"), this), r, 0);
    auto *tarihSatiri = new QHBoxLayout;
    tarihSatiri->addWidget(txtTarih, 3);
    tarihSatiri->addWidget(txtSaat, 2);
    g->addLayout(tarihSatiri, r, 1);
    g->addWidget(alanEtiketi(QStringLiteral("İşlem Ayı"), this), r, 2);
    g->addWidget(txtIslemAyi, r++, 3);
    g->addWidget(alanEtiketi(QStringLiteral("Toplam Tutar"), this), r, 0);
    g->addWidget(txtToplamTutar, r, 1);
    g->addWidget(alanEtiketi(QStringLiteral("Para Adı"), this), r, 2);
    g->addWidget(txtParaAdi, r++, 3);
    g->addWidget(alanEtiketi(QStringLiteral("İşlem Adı"), this), r, 0);
    auto *islemSatiri = new QHBoxLayout;
    islemSatiri->addWidget(txtIslemAdi, 1);
    islemSatiri->addWidget(btnGider);
    g->addLayout(islemSatiri, r++, 1, 1, 3);
    g->addWidget(alanEtiketi(QStringLiteral("Evrak No"), this), r, 0);
    g->addWidget(txtEvrakNo, r, 1);
    g->addWidget(alanEtiketi(QStringLiteral("Vadesi"), this), r, 2);
    g->addWidget(txtVadeTarihi, r++, 3);
    auto *lblAciklama = alanEtiketi(QStringLiteral("Açıklama"), this);
    lblAciklama->setAlignment(Qt::AlignRight | Qt::AlignTop);
    g->addWidget(lblAciklama, r, 0);
    g->addWidget(txtAciklama, r++, 1, 1, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);

    // The payment voucher's button has a different object name, so a lookup by "btnYazdir" finds
    // nothing in that form.
    btnYazdir = dugme(QStringLiteral("Yazdır [F8]"),
                      tur == FisTuru::Odeme ? QStringLiteral("bntYazdir") : QStringLiteral("btnYazdir"), this);
    btnYeni = dugme(QStringLiteral("Yeni [F2]"), QStringLiteral("btnYeni"), this);
    btnKaydet = dugme(QStringLiteral("Kaydet [F3]"), QStringLiteral("btnKaydet"), this);
    btnSil = dugme(QStringLiteral("Sil [F5]"), QStringLiteral("btnSil"), this);
    btnKapat = dugme(QStringLiteral("Kapat [F6]"), QStringLiteral("btnKapat"), this);
    auto *alt = buttonRow({btnYazdir, nullptr, btnYeni, btnKaydet, btnSil, btnKapat});

    auto *ana = new QVBoxLayout(this);
    ana->addLayout(g);
    ana->addStretch();
    ana->addLayout(alt);

    // The chain covers only the fields meant for the keyboard; those given click focus above are
    // left out.
    setTabOrder(txtUnvanSirket, yerSecici);
    setTabOrder(yerSecici, txtToplamTutar);
    setTabOrder(txtToplamTutar, txtIslemAdi);
    setTabOrder(txtIslemAdi, txtEvrakNo);
    setTabOrder(txtEvrakNo, txtVadeTarihi);
    setTabOrder(txtVadeTarihi, txtAciklama);

    connect(txtTarih, &DateEdit::valueChanged, this, &TfrmCariFis::tarihDegisti);
    connect(btnYeni, &QPushButton::clicked, this, &TfrmCariFis::btnYeniClick);
    connect(btnKaydet, &QPushButton::clicked, this, [this] { btnKaydetClick(); });
    connect(btnSil, &QPushButton::clicked, this, [this] { btnSilClick(); });
    connect(btnKapat, &QPushButton::clicked, this, &QWidget::close);
    connect(btnYazdir, &QPushButton::clicked, this, &TfrmCariFis::btnYazdirClick);
    connect(btnGider, &QToolButton::clicked, this, &TfrmCariFis::btnGiderClick);
    // the cash vouchers print from their button only; F8 prints a transfer
    tuslariBagla(btnYeni, btnKaydet, btnSil, btnKapat, banka ? btnYazdir : nullptr);
    secicileriBagla(txtUnvanSirket, yerSecici);

    resize(560, 450);
}

// Starting values of a voucher: today, the current time, TL and a zero amount.
void TfrmCariFis::varsayilanlar()
{
    txtTarih->setValue(QDate::currentDate());
    // Called directly so that the month is set whether or not setValue emits valueChanged.
    tarihDegisti(txtTarih->value());
    const QTime now = QTime::currentTime();
    // Seconds are cut off, 14:35:48 becoming 14:35:00, as kayitYukle also does with a stored time.
    txtSaat->setTime(QTime(now.hour(), now.minute()));
    txtParaAdi->setItemText(doviz::tl());
    txtToplamTutar->setValue(0);
}

// A voucher moves money at the cash desk or bank and on the client's account, so three windows of
// the one side and three of the client side are refreshed.
QStringList TfrmCariFis::yenilenenPencereler(FisTuru tur)
{
    QStringList l = fisBankaMi(tur)
        ? QStringList{pencere::TfrmBnkHesapHareket, pencere::TfrmBnkHesapList, pencere::TfrmSiraliHesapHarList}
        : QStringList{pencere::TfrmKasaHarList, pencere::TfrmKasaListe, pencere::TfrmSiraliKasaHarList};
    return l << pencere::TfrmCariHarList << pencere::TfrmCariBakiyeList << pencere::TfrmSiraliCariHarList;
}

// Opens the data module's query on one movement. Returns null when the query fails, when no row
// has this ID, or when a bank row is of another kind: an outgoing transfer asked for by the
// incoming form gives null. The result points to a query the data module owns, so its values hold
// only until that query is opened again.
DataQuery *TfrmCariFis::harSatiri(qint64 id)
{
    TfrmDmDac *dm = TfrmDmDac::create();
    const bool banka = fisBankaMi(m_tur);
    DataQuery &q = banka ? dm->QryHesapHarBul : dm->QryKasaHarBul;
    try {
        // The query is shared, so SQL and bindings left by an earlier use are dropped before the
        // ID is bound. The parameter's name differs between the bank and the cash query.
        q.resetSql();
        q.clearBindings();
        q.bind(banka ? QStringLiteral("HHID") : QStringLiteral("KHID"), id);
        q.open();
    } catch (const fb::Error &) {
        q.close();
        return nullptr;
    }
    if (q.isEmpty())
        return nullptr;
    if (banka) {
        // a window holds rows of its own kind only: saving another kind's row
        // here would turn it into this kind
        const HareketTuru *t = bankaHareketTuruMetinden(q.value(0, QStringLiteral("ISLEMTIPI")).toString());
        if (!t || t->kod != fisIslemTipi(m_tur))
            return nullptr;
    }
    return &q;
}

// Sets the record ID and, on the bank forms, the box that shows it. idBirak is its counterpart;
// going through this pair keeps the two from differing.
void TfrmCariFis::idAl(qint64 id)
{
    setKayitId(id);
    if (EditBnkHspHarID)
        EditBnkHspHarID->setText(QString::number(id));
}

void TfrmCariFis::idBirak()
{
    clearKayitId();
    if (EditBnkHspHarID)
        EditBnkHspHarID->clear();
}

// Fills the form from the stored movement. It returns false before any field is changed if the
// versions cannot be read or harSatiri finds no fitting row. The record ID held through setKayitId
// is not set here, only the visible box.
bool TfrmCariFis::kayitYukle(qint64 id)
{
    const HareketTablosu &tablo = fisTablosu(m_tur);
    try {
        // the versions first: a change made between the two reads is then
        // refused at the save rather than overwritten
        m_harSurum = hareketSurumu(belgeIslemi(), tablo, id);
        // Several versions may come back: those of the client movements linked to this row by its
        // ID and the kind's link name.
        m_cariHarSurumleri = hareketSurumleri(belgeIslemi(), cariHareketleri(), {id, fisBagAdi(m_tur)});
    } catch (const fb::Error &) {
        return false;
    }
    DataQuery *q = harSatiri(id);
    if (!q)
        return false;
    auto al = [q](QLatin1StringView f) { return q->value(0, QString(f)); };
    cariSec(txtUnvanSirket, al(kolon::CARIID).toLongLong()); // a passive client too
    // When the stored account or cash desk is not in the list, the picker is emptied, so an
    // earlier choice is not left standing as if it belonged to this row.
    if (!yerSecici->setKeyValue(al(tablo.hesapKolonu).toLongLong()))
        yerSecici->clear();
    harKodAlani->setText(al(kolon::HRKKOD).toString().trimmed());
    if (EditBnkHspHarID)
        EditBnkHspHarID->setText(QString::number(id));
    txtTarih->setValue(al(kolon::TARIH).toDate());
    // Has to run before the stored month is set below, as it may choose the month from the date. A
    // row dated in March but booked for February thus ends up showing February.
    tarihDegisti(txtTarih->value());
    const QTime t = al(kolon::SAAT).toTime();
    txtSaat->setTime(t.isValid() ? QTime(t.hour(), t.minute()) : QTime(0, 0));
    // the stored month stands, also when it is not the date's
    const QString ay = al(kolon::ISLEMAYI).toString().trimmed();
    // An empty or unknown month name leaves nothing chosen, and a cash collection then cannot be
    // saved until a month is picked.
    if (ay.isEmpty() || !txtIslemAyi->setItemText(ay))
        txtIslemAyi->setItemIndex(-1);
    txtEvrakNo->setText(al(kolon::EVRAKNO).toString());
    txtIslemAdi->setKeyValue(al(kolon::ISLEMADI).toString().trimmed());
    // The column that holds the amount depends on the kind of voucher.
    txtToplamTutar->setValue(q->value(0, fisTutarKolonu(m_tur)).toDouble());
    txtParaAdi->setItemText(al(kolon::DOVIZ).toString().trimmed());
    txtAciklama->setPlainText(al(kolon::ACIKLAMA).toString());
    txtVadeTarihi->setValue(al(kolon::VADESI).toDate());
    return true;
}

// Entry starts at the amount, past the two pickers that head the tab order.
void TfrmCariFis::gosterildi()
{
    setTarihKont(QDate::currentDate());
    txtToplamTutar->setFocus();
}

// Lets the month follow the date, unless the hidden field holds "1" and the date is valid.
void TfrmCariFis::tarihDegisti(const QDate &d)
{
    // a collection from a debit keeps the debt's month
    const bool koru = EditDonemDegistir && EditDonemDegistir->text().trimmed() == QLatin1String("1");
    tarihtenAySec(txtIslemAyi, d, d.isValid() && koru);
}

// Turns the form to a new voucher. The client and the cash desk or account stay chosen, so several
// vouchers for the same pair can be entered in a row.
void TfrmCariFis::btnYeniClick()
{
    idBirak();
    // These versions describe the record just left; kept, they would go into the new voucher
    // through fis().
    m_harSurum = 0;
    m_cariHarSurumleri.clear();
    harKodAlani->clear();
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

// Copies the form into a plain value, so the writing code needs no widgets. The versions are those
// of the last load or save, which is how a change made elsewhere in between can be noticed.
CariFisi TfrmCariFis::fis() const
{
    CariFisi f;
    f.tur = m_tur;
    f.harId = kayitIdSayi();
    f.yerId = yerSecici->keyValue().toLongLong();
    f.cariId = txtUnvanSirket->keyValue().toLongLong();
    f.harKod = harKodAlani->text();
    f.tarih = txtTarih->value();
    f.saat = txtSaat->time();
    f.islemAyi = txtIslemAyi->itemIndex() >= 0 ? txtIslemAyi->currentText() : QString();
    f.evrakNo = txtEvrakNo->text();
    f.vadesi = txtVadeTarihi->value();
    f.islemAdi = txtIslemAdi->keyValue().toString();
    f.tutar = txtToplamTutar->value();
    f.doviz = txtParaAdi->currentText();
    f.aciklama = txtAciklama->toPlainText();
    f.harSurum = m_harSurum;
    f.cariHarSurumleri = m_cariHarSurumleri;
    return f;
}

// Checks in a fixed order and stops at the first failure, so one message appears at a time: stray
// client row, account or cash desk, client, currency, month, due date, date.
bool TfrmCariFis::zorunluAlanlar()
{
    const bool banka = fisBankaMi(m_tur);
    // EditCariHrktID is null on the cash forms; testing banka first keeps it from being used
    // there.
    if (banka && !duzenlemeModu() && EditCariHrktID->text().trimmed().toLongLong() > 0) {
        // a client row without its bank row: pairing it with a new bank row
        // would credit the client twice
        msg::show(yetimCariHareketMetni(), QStringLiteral("Uyarı"), msg::Icon::Warning);
        return false;
    }
    const QString baslik = banka ? kEksik : kEksikGiris;
    // An empty key converts to 0, so 0 stands for nothing chosen here and in the client check
    // below.
    if (yerSecici->keyValue().toLongLong() == 0)
        return eksik(banka ? QStringLiteral("BANKA HESAP Bilgisi Seçilmelidir.") : QStringLiteral("KASA Bilgisi Seçilmelidir."),
                     nullptr, baslik);
    if (txtUnvanSirket->keyValue().toLongLong() == 0)
        return eksik(QStringLiteral("CARİ KODU ve ÜNVAN Bilgisi Seçilmelidir."), nullptr, baslik);
    if (txtParaAdi->currentText().trimmed().isEmpty())
        return eksik(QStringLiteral("PARA ADI Bilgisi Seçilmelidir."), txtParaAdi);
    // Only the cash collection insists on a month; the other kinds may be saved with an empty one.
    if (m_tur == FisTuru::Tahsilat && txtIslemAyi->itemIndex() < 0)
        return eksik(QStringLiteral("İŞLEM AYI Bilgisi Seçilmelidir."), txtIslemAyi);
    if (!vadeKontrol(txtVadeTarihi))
        return false;
    return tarihVar(txtTarih);
}

// Describes the save as a set of callbacks and hands them to kaydet. They capture the local f and
// sonuc by reference, so they must not be kept or called after this method returns.
Sonuc TfrmCariFis::btnKaydetClick()
{
    KayitIstegi r = kayitIstegi(kontrolTarihi(txtTarih));
    CariFisi f;
    CariFisSonucu sonuc;
    // The fields are read once, after the checks have passed. The write then works on the copy in
    // f and not on the widgets.
    r.zorunlu = [&] {
        if (!zorunluAlanlar())
            return false;
        f = fis();
        return true;
    };
    r.yaz = [&](fb::Transaction &tr) { sonuc = cariFisiYaz(tr, f); };
    // Takes over what the write produced. Without the new versions, a second save from the open
    // form would carry those from before its own write.
    r.kaydedildi = [&] {
        idAl(sonuc.harId);
        m_harSurum = sonuc.harSurum;
        m_cariHarSurumleri = sonuc.cariHarSurumleri;
        harKodAlani->setText(sonuc.harKod);
        // An empty client movement code leaves the field as it was.
        if (!sonuc.cariHarKod.isEmpty())
            txtcariharkod->setText(sonuc.cariHarKod);
    };
    r.yenile = [this] { yenile(yenilenenPencereler(m_tur)); };
    return kaydet(r);
}

// Deletes the voucher and closes the form. The values are copied out of the widgets first, and the
// callbacks capture these copies instead of the form, so they do not depend on it while it closes.
Sonuc TfrmCariFis::btnSilClick()
{
    SilmeIstegi s = silmeIstegi(kontrolTarihi(txtTarih));
    const FisTuru tur = m_tur;
    const qint64 id = kayitIdSayi();
    // Stays 0 on the cash forms, which have no such field.
    const qint64 yetim = EditCariHrktID ? EditCariHrktID->text().trimmed().toLongLong() : 0;
    // Runs both deletions in one transaction. ID 12 with no stray row deletes the voucher; no ID
    // with stray row 7 deletes that client row alone; with neither there is nothing to delete, and
    // the exception reports it.
    s.sil = [tur, id, yetim](fb::Transaction &tr) {
        // the transfer and, opened on a client row whose bank row is gone, that row
        if (id <= 0 && yetim <= 0)
            throw KayitBulunamadi();
        if (id > 0)
            cariFisiSil(tr, tur, id);
        if (yetim > 0)
            yetimCariHareketiSil(tr, tur, yetim);
    };
    s.yenile = [tur] { yenile(yenilenenPencereler(tur)); };
    return silVeKapat(s);
}

void TfrmCariFis::btnGiderClick() { islemAdlariPenceresi(this); }

} // namespace kv
