/*
 * One window class serves a client's debit, credit and opening vouchers: the kind given to the
 * constructor selects the form name, the title, the fields shown and the row type it accepts.
 * Loading fills the fields from a stored movement and remembers its version. Saving gathers the
 * fields into a document once the required ones pass, writes it within a transaction, then takes
 * back the new version and, for a new voucher, its ID and code. Deleting follows the same
 * request-and-callback pattern and closes the window on success. Printing reads the stored row
 * again instead of using the fields.
 */
#include "clients/ClientVoucher.h"
#include "data/PencereAdlari.h"

#include "data/uRaporlar.h"

#include "clients/FormParts.h"
#include "data/HareketYazici.h"
#include "data/KodDegerleri.h"
#include "data/uDmDac.h"
#include "data/uDmDacSql.h"
#include "data/uGlobals.h"
#include "data/uSeciciler.h"
#include "platform/Edits.h"
#include "platform/EntryFields.h"
#include "platform/FormKit.h"
#include "platform/LookupCombo.h"
#include "platform/Messages.h"
#include "platform/RadioGroup.h"
#include "platform/RowModel.h"
#include "platform/WindowRegistry.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Report.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv {

namespace {

// NULL columns and missing values both come back as an empty string, so callers can trim and
// compare without a check of their own.
QString metinOf(const QVariant &v) { return v.isValid() && !v.isNull() ? v.toString() : QString(); }

// The opening kind leaves the switch and shares the final return, which also gives the function a
// result for a value outside the enum.
QLatin1StringView formAdiOf(CariDekont::Tur t)
{
    switch (t) {
    case CariDekont::Tur::Borc: return pencere::TfrmCariBorc;
    case CariDekont::Tur::Alacak: return pencere::TfrmCariAlacak;
    case CariDekont::Tur::Acilis: break;
    }
    return pencere::TfrmCariAcilis;
}

QString baslikOf(CariDekont::Tur t)
{
    switch (t) {
    case CariDekont::Tur::Borc: return QStringLiteral("CARİ BORÇ DEKONTU");
    case CariDekont::Tur::Alacak: return QStringLiteral("CARİ ALACAK DEKONTU");
    case CariDekont::Tur::Acilis: break;
    }
    return QStringLiteral("CARİ AÇILIŞ KARTI");
}
} // namespace

// Shared by save and delete, so both refresh the same lists of movements and balances.
QStringList CariDekont::yenilenecekler()
{
    return {pencere::TfrmCariHarList, pencere::TfrmCariBakiyeList,
            pencere::TfrmSiraliCariHarList};
}

// The base class is built before m_tur is set, so the form name is worked out from the tur
// argument and not from the member.
CariDekont::CariDekont(Tur tur, QWidget *parent)
    : GirisFormu(formAdiOf(tur), parent), m_tur(tur)
{
    const bool borc = tur == Tur::Borc;
    setWindowTitle(baslikOf(tur));
    // The ID field is renamed for this window. From here on a search for "txtID" no longer finds
    // it, so look it up as "EditCariHarID".
    if (auto *id = findChild<QLineEdit *>(QStringLiteral("txtID")))
        id->setObjectName(QStringLiteral("EditCariHarID"));

    txtUnvanSirket = cariSecici(this);
    txtUnvanSirket->setObjectName(QStringLiteral("txtUnvanSirket"));
    txtUnvanSirket->setDropDownRows(20);
    txtUnvanSirket->setToolTip(QStringLiteral("Kayıt Listesini Aktif Etmek İçin F12 Tuşunu Kullanınız"));
    lblCariSec = new QLabel(QStringLiteral("&Cari Seç"), this);
    lblCariSec->setBuddy(txtUnvanSirket);
    EditCariID = gizliAlan(QStringLiteral("EditCariID"));
    EditDonemDegistir = gizliAlan(QStringLiteral("EditDonemDegistir"));
    // EditCariID mirrors the picker's key as text, and both zorunluKontrol() and satir() read the
    // client from it. A null key empties it, which makes the save refuse with the missing title
    // message.
    connect(txtUnvanSirket, &LookupCombo::keyValueChanged, this, [this](const QVariant &id) {
        EditCariID->setText(id.isValid() && !id.isNull() ? id.toString() : QString());
    });

    txtCariHarKod = kodAlani(QStringLiteral("txtCariHarKod"));
    txtTarih = tarihAlani(QStringLiteral("txtTarih"));
    txtSaat = new TimeEdit(this);
    txtSaat->setObjectName(QStringLiteral("txtSaat"));
    txtIslemAyi = ayAdiAlani(this);
    // Connected before any date is loaded or defaulted, so the month follows every later change of
    // the date field.
    connect(txtTarih, &DateEdit::valueChanged, this, &CariDekont::ayiTarihtenSec);

    lblTutar = new QLabel(acilis() ? QStringLiteral("Toplam Tutar")
                          : borc   ? QStringLiteral("Borç Tutarı")
                                   : QStringLiteral("Alacak Tutarı"),
                          this);
    txtToplamTutar = new AmountField(this);
    txtToplamTutar->setObjectName(QStringLiteral("txtToplamTutar"));
    txtToplamTutar->setMaxLength(19);
    txtToplamTutar->setValue(0);
    txtParaAdi = dovizSecici(this);
    txtParaAdi->setObjectName(QStringLiteral("txtParaAdi"));
    txtAciklama = new MemoEdit(300, this);
    txtAciklama->setObjectName(QStringLiteral("txtAciklama"));
    txtIslemAdi = islemAdiSecici(this);
    txtIslemAdi->setObjectName(QStringLiteral("txtIslemAdi"));
    btnIslemAdiEkle = new QToolButton(this);
    // The object name depends on the kind: btnGider on a debit, btnGelir on a credit or opening.
    // Code that looks the button up by name has to allow for both.
    btnIslemAdiEkle->setObjectName(borc ? QStringLiteral("btnGider") : QStringLiteral("btnGelir"));
    btnIslemAdiEkle->setText(QStringLiteral("+"));
    connect(btnIslemAdiEkle, &QToolButton::clicked, this, &CariDekont::btnIslemAdiEkleClick);
    txtEvrakNo = new QLineEdit(this);
    txtEvrakNo->setObjectName(QStringLiteral("txtEvrakNo"));
    txtEvrakNo->setMaxLength(20);
    txtVadeTarihi = tarihAlani(QStringLiteral("txtVadeTarihi"));
    // The due date is optional and starts empty; satir() then leaves it unset in the document.
    txtVadeTarihi->clear();

    btnYeni = formButton(QStringLiteral("Yeni [F2]"), QStringLiteral("btnYeni"), this);
    btnKaydet = formButton(QStringLiteral("Kaydet [F3]"), QStringLiteral("btnKaydet"), this);
    btnSil = formButton(QStringLiteral("Sil [F5]"), QStringLiteral("btnSil"), this);
    btnYazdir = formButton(QStringLiteral("Yazdır [F8]"), QStringLiteral("btnYazdir"), this);
    btnKapat = formButton(borc ? QStringLiteral("Kapat  [F6]") : QStringLiteral("Kapat [F6]"),
                          QStringLiteral("btnKapat"), this);
    btnSil->setEnabled(false);
    // A debit has no print button, and tuslariBagla() below gets a null pointer in its place so
    // that no key is tied to the hidden button.
    btnYazdir->setVisible(!borc);
    btnYazdir->setFocusPolicy(Qt::ClickFocus);

    // fields reached only with the mouse
    for (QWidget *w : std::initializer_list<QWidget *>{txtCariHarKod, txtTarih, txtSaat, txtIslemAyi, txtParaAdi,
                                                       btnIslemAdiEkle})
        w->setFocusPolicy(Qt::ClickFocus);
    // Replaces the click focus the loop has just given this button, so clicking it leaves the
    // focus where it was.
    btnIslemAdiEkle->setFocusPolicy(Qt::NoFocus);

    auto *g = new QGridLayout;
    auto etiket = [this](const QString &t) { return new QLabel(t, this); };
    g->addWidget(lblCariSec, 0, 0);
    g->addWidget(txtUnvanSirket, 0, 1, 1, 4);
    g->addWidget(etiket(QStringLiteral("Hareket Kodu")), 1, 0);
    g->addWidget(txtCariHarKod, 1, 1);
    g->addWidget(etiket(QStringLiteral("İşlem Tarihi")), 1, 2);
    {
        auto *h = new QHBoxLayout;
        h->addWidget(txtTarih, 1);
        h->addWidget(txtSaat);
        g->addLayout(h, 1, 3, 1, 2);
    }
    g->addWidget(etiket(QStringLiteral("İşlem Ayı")), 2, 0);
    g->addWidget(txtIslemAyi, 2, 1);
    g->addWidget(lblTutar, 2, 2);
    {
        auto *h = new QHBoxLayout;
        h->addWidget(txtToplamTutar, 1);
        h->addWidget(txtParaAdi);
        g->addLayout(h, 2, 3, 1, 2);
    }
    // The side selector is created only for the opening card, so other code must check the kind or
    // the pointer before using it. The four fields it replaces still exist but are hidden, because
    // loading, clearing and satir() use them for every kind.
    if (acilis()) {
        // the side of the amount instead of the name, document number and due date
        rbBorcAlacak = new RadioGroup(QString(), 2, this);
        rbBorcAlacak->setObjectName(QStringLiteral("rbBorcAlacak"));
        rbBorcAlacak->setItems({QStringLiteral("Toplam Borç"), QStringLiteral("Toplam Alacak")});
        rbBorcAlacak->setItemIndex(0);
        g->addWidget(rbBorcAlacak, 3, 1, 1, 4);
        for (QWidget *w : std::initializer_list<QWidget *>{txtIslemAdi, btnIslemAdiEkle, txtEvrakNo, txtVadeTarihi})
            w->hide();
    } else {
        g->addWidget(etiket(QStringLiteral("İşlem Adı")), 3, 0);
        auto *h = new QHBoxLayout;
        h->setSpacing(2);
        h->addWidget(txtIslemAdi, 1);
        h->addWidget(btnIslemAdiEkle);
        g->addLayout(h, 3, 1, 1, 4);
        g->addWidget(etiket(QStringLiteral("Evrak No")), 4, 0);
        g->addWidget(txtEvrakNo, 4, 1);
        g->addWidget(etiket(QStringLiteral("Vadesi")), 4, 2);
        g->addWidget(txtVadeTarihi, 4, 3, 1, 2);
    }
    g->addWidget(etiket(QStringLiteral("Açıklama")), 5, 0, Qt::AlignTop);
    g->addWidget(txtAciklama, 5, 1, 1, 4);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    g->setRowStretch(5, 1);

    auto *alt = buttonRow({btnYeni, btnKaydet, btnSil, btnYazdir, nullptr, btnKapat});
    auto *ana = new QVBoxLayout(this);
    ana->addLayout(g, 1);
    ana->addLayout(alt);

    connect(btnYeni, &QPushButton::clicked, this, &CariDekont::btnYeniClick);
    connect(btnKaydet, &QPushButton::clicked, this, [this] { btnKaydetClick(); });
    connect(btnSil, &QPushButton::clicked, this, [this] { btnSilClick(); });
    connect(btnYazdir, &QPushButton::clicked, this, &CariDekont::btnYazdirClick);
    connect(btnKapat, &QPushButton::clicked, this, &QWidget::close);
    tuslariBagla(btnYeni, btnKaydet, btnSil, btnKapat, borc ? nullptr : btnYazdir);
    secicileriBagla(txtUnvanSirket);

    // Each call places the second widget right after the first, so the pairs must run in chain
    // order. The fields reached by mouse are left out, and the chain ends by going from Close back
    // to the client picker.
    if (acilis()) {
        setTabOrder(txtToplamTutar, rbBorcAlacak->button(0));
        setTabOrder(rbBorcAlacak->button(0), rbBorcAlacak->button(1));
        setTabOrder(rbBorcAlacak->button(1), txtAciklama);
        setTabOrder(txtAciklama, btnYeni);
    } else {
        setTabOrder(txtToplamTutar, txtAciklama);
        setTabOrder(txtAciklama, txtIslemAdi);
        setTabOrder(txtIslemAdi, txtEvrakNo);
        setTabOrder(txtEvrakNo, txtVadeTarihi);
        setTabOrder(txtVadeTarihi, btnYeni);
    }
    setTabOrder(btnYeni, btnKaydet);
    setTabOrder(btnKaydet, btnSil);
    setTabOrder(btnSil, btnKapat);
    setTabOrder(btnKapat, txtUnvanSirket);

    setFixedSize(560, 400);
}

// Focus starts on the amount rather than on the client, in line with btnYeniClick().
void CariDekont::gosterildi()
{
    setTarihKont(QDate::currentDate());
    txtToplamTutar->setFocus();
}

// The flag passed on is true only when the hidden field holds "1" after trimming; an empty field
// or "0" gives false.
void CariDekont::ayiTarihtenSec(const QDate &d)
{
    tarihtenAySec(txtIslemAyi, d, EditDonemDegistir->text().trimmed() == QLatin1String("1"));
}

// When the date does change, the month is selected twice, once through the signal and once by the
// direct call. The month is taken from the field's own value, not from the argument.
void CariDekont::tarihAyarla(const QDate &d)
{
    txtTarih->setValue(d);
    // the month also when the date was already this one (no change signal)
    ayiTarihtenSec(txtTarih->value());
}

// Amount and client are not touched here; the amount already starts at 0 from the constructor.
void CariDekont::varsayilanlar()
{
    tarihAyarla(QDate::currentDate());
    txtSaat->setTime(QTime::currentTime());
    txtParaAdi->setItemText(doviz::tl());
}

void CariDekont::acildi(const Preset &p)
{
    if (p.mode == Preset::Delete)
        btnYazdir->setEnabled(false);
}

// Returns false on a database error, when there is no such row, and when the row is of another
// kind. No field is changed until all three checks have passed.
bool CariDekont::kayitYukle(qint64 id)
{
    DataQuery &q = TfrmDmDac::create()->QryCariHarBul;
    try {
        // the version first: a change made between the two reads is then
        // refused at the save rather than overwritten
        m_surum = hareketSurumu(belgeIslemi(), cariHareketleri(), id);
        // The finder query is shared with other code, so any SQL text and bindings left from an
        // earlier use are dropped before this ID is bound.
        q.resetSql();
        q.clearBindings();
        q.bind(QStringLiteral("CHID"), id);
        q.open();
    } catch (const fb::Error &) {
        return false;
    }
    if (q.isEmpty())
        return false;
    auto al = [&](const char *f) { return q.value(0, QString::fromLatin1(f)); };
    // a voucher holds rows of its own kind only: saving another kind's row
    // here would turn it into a debit or credit
    const QString tip = kodMetni(Cozum::CariF, acilis()                ? cariTip::CA()
                                               : m_tur == Tur::Borc ? cariTip::BD()
                                                                    : cariTip::AD());
    // The stored type is trimmed before the comparison, so padding in the column cannot make a
    // matching row look foreign.
    if (metinOf(al("ISLEMTIPI")).trimmed() != tip)
        return false;

    cariSec(txtUnvanSirket, al("CARIID").toLongLong()); // a passive client too
    setKayitId(id);
    txtCariHarKod->setText(metinOf(al("HRKKOD")).trimmed());
    txtTarih->setValue(al("TARIH").toDate());
    const QTime saat = al("SAAT").toTime();
    // A row without a time shows 00:00, which satir() reads back as no time, so loading and saving
    // does not invent one.
    txtSaat->setTime(saat.isValid() ? saat : QTime(0, 0));
    // Setting the date above may already have selected a month, so the stored month must be
    // applied after it. A voucher dated in May but booked to June then keeps June. A month name
    // not in the list is kept as typed text.
    const QString ay = metinOf(al("ISLEMAYI")).trimmed();
    const int ai = txtIslemAyi->findText(ay, Qt::MatchFixedString);
    if (ai >= 0)
        txtIslemAyi->setCurrentIndex(ai);
    else
        txtIslemAyi->setEditText(ay);
    txtEvrakNo->setText(metinOf(al("EVRAKNO")));
    if (acilis()) {
        // the side by the stored direction; a row with neither opens as a debit of 0
        const QString gc = metinOf(al("GCKOD")).trimmed();
        // With direction G and ALACAK 250 the card opens on credit with 250; with direction C it
        // opens on debit with the BORC amount.
        const bool alacak = gc == gcKod::G();
        rbBorcAlacak->setItemIndex(alacak ? 1 : 0);
        txtToplamTutar->setValue(gc == gcKod::C() || alacak ? al(alacak ? "ALACAK" : "BORC").toDouble() : 0.0);
        m_yuklenenYon = rbBorcAlacak->itemIndex();
        // True when both columns hold a non-zero amount, for example BORC 100 and ALACAK 40. The
        // card can show just one of them, so acilisSatiri() needs this and the side first shown to
        // know that another amount exists.
        m_ikiTutarli = !al("BORC").isNull() && al("BORC").toDouble() != 0 && !al("ALACAK").isNull()
                       && al("ALACAK").toDouble() != 0;
    } else {
        txtToplamTutar->setValue(al(m_tur == Tur::Borc ? "BORC" : "ALACAK").toDouble());
    }
    // A currency the list does not have leaves nothing selected, and zorunluKontrol() then refuses
    // the save until one is chosen.
    if (!txtParaAdi->setItemText(metinOf(al("DOVIZ"))))
        txtParaAdi->setItemIndex(-1);
    txtAciklama->setText(metinOf(al("ACIKLAMA")));
    const QString ad = metinOf(al("ISLEMADI")).trimmed();
    if (ad.isEmpty() || !txtIslemAdi->setKeyValue(ad))
        txtIslemAdi->clear();
    const QDate vade = al("VADESI").toDate();
    if (vade.isValid())
        txtVadeTarihi->setValue(vade);
    else
        txtVadeTarihi->clear();
    return true;
}

// Clearing the ID and version makes the next save a new voucher. The client stays selected, so
// several vouchers can be entered for the same client in a row.
void CariDekont::btnYeniClick()
{
    clearKayitId();
    m_surum = 0;
    txtCariHarKod->clear();
    tarihAyarla(QDate::currentDate());
    txtSaat->setTime(QTime::currentTime());
    txtEvrakNo->clear();
    txtToplamTutar->setValue(0);
    txtParaAdi->setItemText(doviz::tl());
    txtIslemAdi->clear();
    txtAciklama->clear();
    txtVadeTarihi->clear();
    if (rbBorcAlacak)
        rbBorcAlacak->setItemIndex(0);
    // Forget the second amount of the row loaded before, or the next opening would carry its keep
    // flag.
    m_ikiTutarli = false;
    btnSil->setEnabled(false);
    txtToplamTutar->setFocus();
}

// Collects the fields without checking them; zorunluKontrol() has to pass first. Optional values
// left blank stay unset instead of being written as empty text.
CariDekontBelgesi CariDekont::satir() const
{
    CariDekontBelgesi s;
    s.borc = m_tur == Tur::Borc;
    s.id = kayitIdSayi();
    s.cariId = EditCariID->text().trimmed().toLongLong();
    s.kod = txtCariHarKod->text().trimmed();
    s.tarih = txtTarih->value();
    const QTime t = txtSaat->time();
    // 00:00 means no time was given. Otherwise just hour and minute are kept: 14:35:52 becomes
    // 14:35.
    if (txtSaat->timeText() != QLatin1String("00:00"))
        s.saat = QTime(t.hour(), t.minute());
    const QString ay = txtIslemAyi->currentText().trimmed();
    if (!ay.isEmpty())
        s.ay = ay;
    s.tutar = txtToplamTutar->value();
    // With no currency selected the text is not read, so leftover text in the box cannot pass as a
    // choice.
    s.doviz = txtParaAdi->currentIndex() < 0 ? QString() : txtParaAdi->currentText().trimmed();
    const QString ad = metinOf(txtIslemAdi->keyValue()).trimmed();
    if (!ad.isEmpty())
        s.islemAdi = ad;
    s.evrakNo = txtEvrakNo->text().trimmed();
    s.aciklama = txtAciklama->text().trimmed();
    if (!txtVadeTarihi->isEmpty())
        s.vade = txtVadeTarihi->value();
    s.surum = m_surum;
    return s;
}

// Starts from satir() and takes over what the two documents share. The side is not copied, since
// satir() derives it from the window kind and would report every opening as a credit; it comes
// from the selector, where anything but the second item counts as debit.
CariAcilisBelgesi CariDekont::acilisSatiri() const
{
    const CariDekontBelgesi d = satir();
    CariAcilisBelgesi s;
    s.borc = rbBorcAlacak->itemIndex() != 1;
    s.id = d.id;
    s.cariId = d.cariId;
    s.kod = d.kod;
    s.tarih = d.tarih;
    s.saat = d.saat;
    s.ay = d.ay;
    s.tutar = d.tutar;
    s.doviz = d.doviz;
    s.aciklama = txtAciklama->text(); // as typed
    s.surum = d.surum;
    // a loaded row with both amounts keeps the one it does not show
    s.digerTutariBirak = m_ikiTutarli && rbBorcAlacak->itemIndex() == m_yuklenenYon;
    return s;
}

// Checks run in a fixed order and stop at the first failure, so the user sees one message at a
// time. The due date is skipped on the opening card because its field is hidden there.
bool CariDekont::zorunluKontrol()
{
    const QString cari = EditCariID->text().trimmed();
    if (cari.isEmpty() || cari == QLatin1String("0"))
        return eksik(QStringLiteral("ÜNVAN Bilgisi Yazılmalıdır."));
    if (txtParaAdi->currentIndex() < 0 || txtParaAdi->currentText().trimmed().isEmpty())
        return eksik(QStringLiteral("PARA ADI Bilgisi Seçilmelidir."), txtParaAdi);
    if (!acilis() && !vadeKontrol(txtVadeTarihi))
        return false;
    // the lock-date guard and the statements need the movement's date
    if (txtTarih->isEmpty())
        return eksik(QStringLiteral("İŞLEM TARİHİ Bilgisi Girilmelidir."), txtTarih);
    return true;
}

// The callbacks capture these locals by reference and pass data along through them: the check
// fills the document, the write stores its result, and the last step copies that result to the
// window. They must therefore all run before kaydet() returns.
Sonuc CariDekont::btnKaydetClick()
{
    // Taken before anything is written, because a successful save gives a new voucher its ID.
    const bool duzenleme = duzenlemeModu();
    CariDekontBelgesi belge;
    CariAcilisBelgesi acilisBelgesi;
    CariDekontSonucu yazilan;

    // The request is built before the date has been checked, so an empty date goes in as a null
    // value; a filled one is taken at midnight.
    KayitIstegi r = kayitIstegi(txtTarih->isEmpty() ? QDateTime() : QDateTime(txtTarih->value(), QTime(0, 0)));
    r.zorunlu = [&] {
        if (!zorunluKontrol())
            return false;
        if (acilis())
            acilisBelgesi = acilisSatiri();
        else
            belge = satir();
        return true;
    };
    r.yaz = [&](fb::Transaction &tr) {
        yazilan = acilis() ? cariAcilisYaz(tr, acilisBelgesi) : cariDekontYaz(tr, belge);
    };
    r.kaydedildi = [&] {
        // The window stays open after a save, so it must hold the version just written; with the
        // old one, the next save would look like a conflict with its own change.
        m_surum = yazilan.surum;
        // For a new voucher the ID and code come from the write. Once they are in the fields,
        // saving again updates this row instead of adding a second one.
        if (!duzenleme) {
            setKayitId(yazilan.id);
            txtCariHarKod->setText(yazilan.kod);
        }
    };
    r.yenile = [] { yenile(yenilenecekler()); };
    return kaydet(r);
}

// A voucher that is not open for editing has no stored row to delete, so the call is refused at
// once.
Sonuc CariDekont::btnSilClick()
{
    if (!duzenlemeModu())
        return Sonuc::Reddedildi;
    const qint64 id = kayitIdSayi();
    SilmeIstegi s = silmeIstegi(txtTarih->isEmpty() ? QDateTime() : QDateTime(txtTarih->value(), QTime(0, 0)));
    s.sil = [&](fb::Transaction &tr) { cariDekontSil(tr, id); };
    // The callback just records success, and the window closes after sil() has returned, not from
    // inside its own callback. If the deletion does not go through, the window stays open with its
    // fields.
    bool silindi = false;
    s.silindi = [&] { silindi = true; };
    s.yenile = [] { yenile(yenilenecekler()); };
    const Sonuc sonuc = sil(s);
    if (silindi)
        close();
    return sonuc;
}

void CariDekont::btnIslemAdiEkleClick()
{
    Preset p;
    p.owner = this;
    Windows::open(pencere::TfrmIslemAdiTnm, p);
}

// Needs both a client and a stored ID. The movement is printed as saved, so edits not yet saved do
// not appear; the client title alone is taken from the screen.
void CariDekont::btnYazdirClick()
{
    if (EditCariID->text().trimmed().isEmpty() || kayitId().trimmed().isEmpty()) {
        msg::show(QStringLiteral("Yazdırma işlemi için Hareket Kayıtlı Olmalıdır."), QString(), msg::Icon::Warning);
        btnKaydet->setFocus();
        return;
    }
    cariHareketYazdir(kayitIdSayi(), txtUnvanSirket->text(), this);
}

void cariHareketYazdir(qint64 hareketId, const QString &unvan, QWidget *parent)
{
    // the printed row is held apart from the shared finder query, which may be
    // reopened for another row while the preview is open; the report object
    // lives as long as the program, so does its row
    static RowModel *satirlar = new RowModel(qApp);
    try {
        // A query of its own built from the finder's default SQL gives the same columns without
        // disturbing the shared object.
        fb::Query q(belgeIslemi(), dmVarsayilanSql(QStringLiteral("QryCariHarBul")));
        q.bind(QStringLiteral("CHID"), hareketId).open();
        // Leaves before the model is refilled, so a failed lookup does not empty the rows it
        // already holds.
        if (q.isEmpty()) {
            msg::show(QStringLiteral("Yazdırılacak hareket bulunamadı."), QString(), msg::Icon::Warning, msg::Buttons::Ok,
                      msg::Answer::Ok, parent);
            return;
        }
        satirlar->setRows(q.columns().names, q.takeRows());
    } catch (const fb::Error &e) {
        msg::show(e.message(), QString(), msg::Icon::Error, msg::Buttons::Ok, msg::Answer::Ok, parent);
        return;
    }
    // The client title comes from the caller as a separate text, next to the row's own data.
    RaporIstegi istek;
    istek.veriler.insert(QStringLiteral("dbCariHarYaz"), satirlar);
    istek.metinler.insert(QStringLiteral("UnvanSirket"), unvan);
    raporOnizle(QStringLiteral("rpCariHarYaz"), istek, parent);
}

} // namespace kv
