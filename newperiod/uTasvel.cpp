/*
 * Builds the main window and drives its two jobs: making an empty database from the template, and
 * carrying data from an old database into a new one. A new file is made by yeniVeriTabani, which
 * then refills both combo boxes. Choosing an entry in a combo box opens that file at once on the
 * matching connection of m_dm. aktar expects both files to be open already, gathers the options
 * from the widgets and hands the two transactions to devirYap. The messages to the user are shown
 * here, after the work itself has returned.
 */
#include "newperiod/uTasvel.h"

#include "data/Ayarlar.h"
#include "data/KodDegerleri.h"
#include "data/uGlobals.h"
#include "data/uOrtak.h"
#include "newperiod/YeniVeriTabani.h"
#include "newperiod/uDm.h"
#include "platform/Edits.h"
#include "platform/Messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace kv::tasvel {

TfrmTasvel *frmTasvel = nullptr;

namespace {

// Boxes made here start ticked, so a carry-over takes everything unless the user unticks
// something. The widget's parent owns the box.
QCheckBox *kutu(const QString &ad, const QString &baslik, QWidget *parent)
{
    auto *c = new QCheckBox(baslik, parent);
    c->setObjectName(ad);
    c->setChecked(true);
    return c;
}

// The old database is reached only by choosing it; a file of a sub-folder of
// DATALAR is listed by its bare name and opened in DATALAR itself.
const QString kOncekiBaslik = QStringLiteral("Önceki VeriTabanı");
const QString kYeniBaslik = QStringLiteral("Yeni VeriTabanı");
const QString kSecimBaslik = QStringLiteral("VeriTabanı Seçimi");
const QString kLokalHata = QStringLiteral("VERİ TABANINA LOKAL BAĞLANTI KURULAMADI...");
const QString kLokalBaslik = QStringLiteral("LOKAL BAĞLANTI");
const QString kDosyaBaslik = QStringLiteral("DATABASE DOSYASI");

} // namespace

TfrmTasvel::TfrmTasvel(const QString &programYolu, TfrmDm &dm, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_dm(dm), m_programYolu(programYolu)
{
    frmTasvel = this;
    // The slash lets folder names be appended directly: "/opt/kv" becomes "/opt/kv/", and the list
    // is then read from "/opt/kv/DATALAR".
    if (!m_programYolu.isEmpty() && !m_programYolu.endsWith(QLatin1Char('/')))
        m_programYolu += QLatin1Char('/');
    ProgramYolu = m_programYolu;
    setObjectName(QStringLiteral("frmTasvel"));
    setWindowTitle(QStringLiteral("Korvana PROGRAMI İÇİN DATABASE OLUŞTURMA"));
    setStyleSheet(QStringLiteral("QComboBox:focus, QLineEdit#Edit4:focus { background: rgb(255, 255, 128); }"));

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(10, 8, 10, 10);
    root->setSpacing(6);

    auto *ust = new QHBoxLayout;
    auto *resim = new QLabel(this);
    resim->setPixmap(style()->standardIcon(QStyle::SP_DriveHDIcon).pixmap(48, 48));
    ust->addWidget(resim);
    auto *uyari = new QLabel(QStringLiteral("ÖNEMLİ NOT : Yetkili Değilseniz, Hiç Bir İşlem Yapmadan Programı Kapatınız."),
                             this);
    uyari->setWordWrap(true);
    uyari->setStyleSheet(QStringLiteral("QLabel { color: white; background: #8b1a1a; font-weight: bold; padding: 6px; }"));
    ust->addWidget(uyari, 1);
    root->addLayout(ust);

    // This date and the month box below are never shown. They serve as holders: the date is set to
    // today when the window opens, and the month follows it and ends up in the options of the
    // carry-over.
    txtTarih = new DateEdit(this);
    txtTarih->setObjectName(QStringLiteral("txtTarih"));
    txtTarih->setAllowEmpty(true);
    txtTarih->hide();
    txtIslemAyi = new QComboBox(this);
    txtIslemAyi->setObjectName(QStringLiteral("txtIslemAyi"));
    txtIslemAyi->addItems(AyAdlari());
    txtIslemAyi->hide();

    auto *grpYeni = new QGroupBox(QStringLiteral("YENİ VERİ TABANI OLUŞTURMA"), this);
    auto *gy = new QGridLayout(grpYeni);
    // Display only: the path used for creating the file is built from m_programYolu, not read back
    // from this field.
    Edit3 = new QLineEdit(grpYeni);
    Edit3->setObjectName(QStringLiteral("Edit3"));
    Edit3->setReadOnly(true);
    Edit3->setFocusPolicy(Qt::NoFocus);
    Edit4 = new QLineEdit(grpYeni);
    Edit4->setObjectName(QStringLiteral("Edit4"));
    // yeniVeriTabaniOlustur cuts the name at the same constant, so a name that fits here is not
    // shortened later.
    Edit4->setMaxLength(YeniVeriTabaniAdiUzunluk);
    Edit5 = new QLineEdit(QStringLiteral(".FDB"), grpYeni);
    Edit5->setObjectName(QStringLiteral("Edit5"));
    Edit5->setReadOnly(true);
    Edit5->setFocusPolicy(Qt::NoFocus);
    Edit5->setFixedWidth(50);
    auto *ipucu = new QLabel(QStringLiteral("Şirket adı ve yılı Örneğin Velmor2014 şeklinde Yazınız. Uzantıyı yazmayınız. "),
                             grpYeni);
    ipucu->setStyleSheet(QStringLiteral("color: red;"));
    BitBtn3 = new QPushButton(QStringLiteral("Yeni Veri Tabanını Oluştur"), grpYeni);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    BitBtn3->setAutoDefault(false);
    gy->addWidget(new QLabel(QStringLiteral("Veri Tabanı Yolu"), grpYeni), 0, 0);
    gy->addWidget(Edit3, 0, 1, 1, 2);
    gy->addWidget(new QLabel(QStringLiteral("Veri Tabanı Adı"), grpYeni), 1, 0);
    gy->addWidget(Edit4, 1, 1);
    gy->addWidget(Edit5, 1, 2);
    gy->addWidget(ipucu, 2, 0, 1, 3);
    gy->addWidget(BitBtn3, 3, 1, 1, 2, Qt::AlignRight);
    gy->setColumnStretch(1, 1);
    root->addWidget(grpYeni);

    auto *grpDonem = new QGroupBox(QStringLiteral("YENİ VERİ TABANI İÇİN CARİ DÖNEM OLUŞTURMA"), this);
    auto *gd = new QGridLayout(grpDonem);
    dtpBasTarih = new DateEdit(grpDonem);
    dtpBasTarih->setObjectName(QStringLiteral("dtpBasTarih"));
    dtpBitTarih = new DateEdit(grpDonem);
    dtpBitTarih->setObjectName(QStringLiteral("dtpBitTarih"));
    cbEskiVeriTabani = new QComboBox(grpDonem);
    cbEskiVeriTabani->setObjectName(QStringLiteral("cbEskiVeriTabani"));
    cbYeniVeriTabani = new QComboBox(grpDonem);
    cbYeniVeriTabani->setObjectName(QStringLiteral("cbYeniVeriTabani"));
    gd->addWidget(new QLabel(QStringLiteral("Başlama Tarihi"), grpDonem), 0, 0);
    gd->addWidget(dtpBasTarih, 0, 1);
    gd->addWidget(new QLabel(QStringLiteral("Bitiş Tarihi"), grpDonem), 0, 2);
    gd->addWidget(dtpBitTarih, 0, 3);
    gd->addWidget(new QLabel(QStringLiteral("Eski VeriTabanı"), grpDonem), 1, 0);
    gd->addWidget(cbEskiVeriTabani, 1, 1, 1, 3);
    gd->addWidget(new QLabel(QStringLiteral("Yeni VeriTabanı"), grpDonem), 2, 0);
    gd->addWidget(cbYeniVeriTabani, 2, 1, 1, 3);

    auto *kutular = new QHBoxLayout;
    auto *grpCari = new QGroupBox(QStringLiteral("Cari Kayıt Aktarma"), grpDonem);
    auto *gc = new QVBoxLayout(grpCari);
    ChCariKayit = kutu(QStringLiteral("ChCariKayit"), QStringLiteral("Cari Kayıtlar"), grpCari);
    ChCariBakiye = kutu(QStringLiteral("ChCariBakiye"), QStringLiteral("Cari Bakiyeler"), grpCari);
    ChDefterTipi = kutu(QStringLiteral("ChDefterTipi"), QStringLiteral("Defter Tipi"), grpCari);
    for (QCheckBox *c : {ChCariKayit, ChCariBakiye, ChDefterTipi})
        gc->addWidget(c);
    gc->addStretch(1);
    kutular->addWidget(grpCari);
    auto *grpDiger = new QGroupBox(QStringLiteral("Diğer Aktarımlar"), grpDonem);
    auto *go = new QGridLayout(grpDiger);
    ChKasalar = kutu(QStringLiteral("ChKasalar"), QStringLiteral("Kasalar"), grpDiger);
    ChBankaHesap = kutu(QStringLiteral("ChBankaHesap"), QStringLiteral("Banka Hesapları"), grpDiger);
    ChBankalar = kutu(QStringLiteral("ChBankalar"), QStringLiteral("Bankalar"), grpDiger);
    ChIslemAdiTanim = kutu(QStringLiteral("ChIslemAdiTanim"), QStringLiteral("İşlem Adı Tanımları"), grpDiger);
    ChKullanicilar = kutu(QStringLiteral("ChKullanicilar"), QStringLiteral("Kullanıcılar"), grpDiger);
    ChNotlar = kutu(QStringLiteral("ChNotlar"), QStringLiteral("Notlar"), grpDiger);
    chkCek = kutu(QStringLiteral("chkCek"), QStringLiteral("Çek"), grpDiger);
    chkSenet = kutu(QStringLiteral("chkSenet"), QStringLiteral("Senet"), grpDiger);
    const QList<QCheckBox *> digerleri{ChKasalar, ChBankaHesap, ChBankalar, ChIslemAdiTanim,
                                       ChKullanicilar, ChNotlar, chkCek, chkSenet};
    // Fills the grid column by column, four boxes to each: index 5, ChNotlar, goes to row 1,
    // column 1.
    for (int i = 0; i < digerleri.size(); ++i)
        go->addWidget(digerleri[i], i % 4, i / 4);
    kutular->addWidget(grpDiger, 1);
    gd->addLayout(kutular, 3, 0, 1, 4);

    // Made without kutu() because it starts unticked: carrying balances by operation name is an
    // extra the user has to ask for.
    chkislemAdiAktarim = new QCheckBox(QStringLiteral("Cari Bakiyeleri İşlem adına göre aktar"), grpDonem);
    chkislemAdiAktarim->setObjectName(QStringLiteral("chkislemAdiAktarim"));
    gd->addWidget(chkislemAdiAktarim, 4, 0, 1, 4);
    gd->setColumnStretch(1, 1);
    gd->setColumnStretch(3, 1);
    root->addWidget(grpDonem, 1);

    auto *alt = new QHBoxLayout;
    BitBtn4 = new QPushButton(QStringLiteral("CARİ DÖNEMİ KAYDET VE VERİLERİ AKTAR"), this);
    BitBtn4->setObjectName(QStringLiteral("BitBtn4"));
    BitBtn4->setAutoDefault(false);
    BitBtn4->setMinimumHeight(34);
    BitBtn5 = new QPushButton(QStringLiteral("ÇIKIŞ"), this);
    BitBtn5->setObjectName(QStringLiteral("BitBtn5"));
    BitBtn5->setAutoDefault(false);
    BitBtn5->setMinimumHeight(34);
    alt->addWidget(BitBtn4, 1);
    alt->addWidget(BitBtn5);
    root->addLayout(alt);

    setFixedSize(687, 502);

    // Months count from 1 and list entries from 0, so a date in March selects index 2. An invalid
    // date selects nothing, which makes the month text empty.
    connect(txtTarih, &DateEdit::valueChanged, this, [this](const QDate &d) {
        txtIslemAyi->setCurrentIndex(d.isValid() ? d.month() - 1 : -1);
    });
    txtTarih->clear(); // set when the window is shown
    // The period ends a day before the same date of the next year: 1 March 2025 gives 28 February
    // 2026. The user may change the end afterwards, but a new start date overwrites it again.
    connect(dtpBasTarih, &DateEdit::valueChanged, this, [this](const QDate &d) {
        if (d.isValid())
            dtpBitTarih->setValue(d.addMonths(12).addDays(-1));
    });
    // Filters while typing, so the field shows the name the file will get. setText does not emit
    // textEdited, so the handler does not call itself.
    connect(Edit4, &QLineEdit::textEdited, this, [this](const QString &t) {
        const QString d = yeniVeriTabaniAdi(t);
        if (d != t) {
            const int pos = Edit4->cursorPosition();
            // Counts the characters dropped left of the cursor, so that it stays beside the same
            // letter. With a blank typed into "AB12" after "AB", the text is "AB 12" and the
            // cursor is at 3; one character is lost, and the cursor goes to 2 in "AB12".
            const int kayip = t.left(pos).size() - yeniVeriTabaniAdi(t.left(pos)).size();
            Edit4->setText(d);
            Edit4->setCursorPosition(qMax(0, pos - kayip));
        }
    });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { yeniVeriTabani(); });
    // activated comes from a choice made by the user and not from setCurrentIndex, so refilling
    // the lists opens no database. It also comes when the same entry is chosen again, which lets
    // the user retry a failed opening.
    connect(cbEskiVeriTabani, &QComboBox::activated, this, [this] { eskiSecildi(); });
    connect(cbYeniVeriTabani, &QComboBox::activated, this, [this] { yeniSecildi(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { aktar(); });
    // The window just passes the wish on; whoever created it decides how the program ends.
    connect(BitBtn5, &QPushButton::clicked, this, &TfrmTasvel::cikisIstendi);

    listeleriDoldur();
}

TfrmTasvel::~TfrmTasvel()
{
    if (frmTasvel == this)
        frmTasvel = nullptr;
}

void TfrmTasvel::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Going on then would overwrite dates the user has already set.
    if (e->spontaneous())
        return;
    Edit3->setText(m_programYolu + QStringLiteral("DATALAR/"));
    const int yil = QDate::currentDate().year();
    dtpBasTarih->setValue(QDate(yil, 1, 1));
    // Gives the same day as the handler of the start date, but does not depend on that handler
    // having run.
    dtpBitTarih->setValue(QDate(yil, 12, 31));
    txtTarih->setValue(QDate::currentDate());
    if (const QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());
    Edit4->setFocus();
}

void TfrmTasvel::closeEvent(QCloseEvent *e)
{
    // The window has no close button: the program ends by "ÇIKIŞ" only.
    e->ignore();
}

void TfrmTasvel::listeleriDoldur()
{
    // Both combo boxes get the same list, so the same file can be picked twice; aktar refuses
    // that.
    QStringList adlar;
    DosyalariBul(adlar, m_programYolu + QStringLiteral("DATALAR"), QStringLiteral("*.fdb"));
    for (QComboBox *cb : {cbEskiVeriTabani, cbYeniVeriTabani}) {
        cb->clear();
        cb->addItems(adlar);
        // Filling an empty combo box selects its first entry, and -1 undoes that so no file looks
        // chosen. The connections in m_dm are not touched here, yet aktar needs a selection in
        // both boxes, so after a refill the user has to choose again.
        cb->setCurrentIndex(-1);
    }
}

bool TfrmTasvel::yeniVeriTabani()
{
    // Filtered here as well, so that a name with no usable character is answered with the hint
    // about the example before any work starts.
    const QString ad = yeniVeriTabaniAdi(Edit4->text().trimmed());
    if (ad.isEmpty()) {
        msg::info(QStringLiteral("YENİ VERİTABANI İÇİN ÖRNEĞE UYGUN DOSYA ADI BELİRTİNİZ."),
                  QStringLiteral("VERİTABANI DOSYASI"), this);
        Edit4->setFocus();
        return false;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const OlusumSonucu s = yeniVeriTabaniOlustur(
        m_programYolu, ad, Ayarlar::veriTabaniSifresi(m_programYolu), [this](const QString &dosya) {
            // Override cursors are a stack. The wait cursor is taken off while the question is
            // open and put back afterwards, so the restore after the call finds exactly one to
            // remove.
            QApplication::restoreOverrideCursor();
            const bool evet = msg::ask(dosya + QStringLiteral(" dosyası zaten var. Üzerine yazılsın mı?"), kDosyaBaslik,
                                       msg::Answer::No, msg::Icon::Question, this);
            QApplication::setOverrideCursor(Qt::WaitCursor);
            return evet;
        });
    QApplication::restoreOverrideCursor();
    switch (s.durum) {
    case Olusum::Olustu:
        msg::info(QStringLiteral("Yeni DataBase Başarıyla Oluşturulmuştur."), kDosyaBaslik, this);
        break;
    case Olusum::Acik:
        msg::warning(QStringLiteral("Bu veri tabanı şu anda açık olduğu için üzerine yazılamaz."), kDosyaBaslik, this);
        Edit4->setFocus();
        // Nothing on disk has changed in this case or the next, so both return before the lists
        // are refilled and the choices in the combo boxes survive.
        return false;
    case Olusum::Vazgecildi:
        // The existing file stays; nothing was made.
        Edit4->setFocus();
        return false;
    case Olusum::AdYok:
    case Olusum::Basarisiz:
        // AdYok comes without a reason text, so the message then stands alone; for Basarisiz the
        // reason follows on a second line.
        msg::warning(QStringLiteral("Yeni DataBase Oluşturma İşlemi Başarısız Olmuştur.")
                         + (s.hata.isEmpty() ? QString() : QStringLiteral("\n") + s.hata),
                     kDosyaBaslik, this);
        break;
    }
    // Reached after success and after failure, and it clears both selections.
    listeleriDoldur();
    return s.durum == Olusum::Olustu;
}

// Common part of the two choices: eski picks the connection, the wording and the title. True means
// the file is now open on that connection.
bool TfrmTasvel::sec(QComboBox *cb, bool eski)
{
    const QString ad = cb->currentText().trimmed();
    if (ad.isEmpty()) {
        msg::info(eski ? QStringLiteral("Önceki VeriTabanını Seçmelisiniz...")
                       : QStringLiteral("Oluşturduğunuz Yeni VeriTabanını Seçmelisiniz..."),
                  eski ? kOncekiBaslik : kYeniBaslik, this);
        cb->setFocus();
        return false;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool acildi = eski ? m_dm.eskiAc(ad) : m_dm.yeniAc(ad);
    // Restored before the message, so the user does not face a box under a wait cursor. After a
    // failure the combo box still shows the name while the connection is closed; aktar notices the
    // difference.
    QApplication::restoreOverrideCursor();
    if (!acildi)
        msg::info(kLokalHata, kLokalBaslik, this);
    return acildi;
}

bool TfrmTasvel::eskiSecildi() { return sec(cbEskiVeriTabani, true); }
bool TfrmTasvel::yeniSecildi() { return sec(cbYeniVeriTabani, false); }

// Takes a snapshot of the widgets at the moment of the call, so each run of aktar uses what is
// ticked then.
DevirSecenekleri TfrmTasvel::secenekler() const
{
    DevirSecenekleri s;
    s.cariKayit = ChCariKayit->isChecked();
    s.cariBakiye = ChCariBakiye->isChecked();
    s.defterTipi = ChDefterTipi->isChecked();
    s.kasalar = ChKasalar->isChecked();
    s.bankaHesap = ChBankaHesap->isChecked();
    s.bankalar = ChBankalar->isChecked();
    s.islemAdi = ChIslemAdiTanim->isChecked();
    s.kullanicilar = ChKullanicilar->isChecked();
    s.notlar = ChNotlar->isChecked();
    s.cek = chkCek->isChecked();
    s.senet = chkSenet->isChecked();
    s.cariBakiyeIslemAdinaGore = chkislemAdiAktarim->isChecked();
    s.basTarih = dtpBasTarih->value();
    s.bitTarih = dtpBitTarih->value();
    // The month name belongs to the day the window was shown, not to the start date of the new
    // period.
    s.islemAyi = txtIslemAyi->currentText();
    return s;
}

// Checks the selection, then the open connections, and only then starts the carry-over. Each
// refusal shows a message and returns a default-constructed result, as does a database error.
DevirSonucu TfrmTasvel::aktar()
{
    const QString eski = cbEskiVeriTabani->currentText().trimmed(), yeni = cbYeniVeriTabani->currentText().trimmed();
    if (eski.isEmpty() || yeni.isEmpty()) {
        msg::info(QStringLiteral("Eski ve Yeni VERİTABANLARINI seçmelisiniz."), kSecimBaslik, this);
        cbEskiVeriTabani->setFocus();
        return {};
    }
    // One file cannot be both the source that is read and the target that is written.
    if (eski == yeni) {
        msg::info(QStringLiteral("Eski ve Yeni VERİTABANLARININ isimleri aynı olamaz."), kSecimBaslik, this);
        cbEskiVeriTabani->setFocus();
        return {};
    }
    // Both files must be open on their connections, as chosen.
    if (m_dm.eskiAd() != eski || m_dm.yeniAd() != yeni) {
        // A closed connection reports an empty name, so this also catches a choice whose opening
        // failed. The focus goes to the old database first when both are wrong.
        msg::info(kLokalHata, kLokalBaslik, this);
        (m_dm.eskiAd() != eski ? cbEskiVeriTabani : cbYeniVeriTabani)->setFocus();
        return {};
    }

    DevirSonucu sonuc;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // The transactions belong to m_dm and outlive this call; here they are lent out, old one
        // first. Swapping the two would turn the direction of the carry-over round.
        sonuc = devirYap(m_dm.FDTransactionEski1, m_dm.FDTransactionYeni1, secenekler());
    } catch (const fb::Error &e) {
        // The error path needs its own restore, since the one below is skipped by the return.
        QApplication::restoreOverrideCursor();
        msg::error(e.message(), QStringLiteral("Veri Tabanı"), this);
        return {};
    }
    QApplication::restoreOverrideCursor();
    // A filled engel is looked at first and shown alone, whatever basarili() says. Without it,
    // success and failure share the text of mesaj() and differ in the kind of box.
    if (!sonuc.engel.isEmpty())
        msg::info(sonuc.engel, QStringLiteral("Veri Tabanı"), this);
    else if (sonuc.basarili())
        msg::info(sonuc.mesaj(), QStringLiteral("Veri Tabanı Devri"), this);
    else
        msg::warning(sonuc.mesaj(), QStringLiteral("Veri Tabanı Devri"), this);
    return sonuc;
}

} // namespace kv::tasvel
