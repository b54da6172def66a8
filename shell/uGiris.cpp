/*
 * Signs a user in through steps that focus changes and buttons set off: ac() prepares the
 * connection type, entering the user field runs baglan(), choosing a name runs kullaniciSec(), and
 * the login button or a close request runs girisYap(). The steps meet in the global frmDmDac:
 * kullaniciOku() leaves the user's row in QryKullaniciList1, kapanisKarari() checks the password
 * against it, and girisYap() copies it into the Aktif globals. girisYap() may read that row only
 * after kapanisKarari() returned true, which proves that a connection and a row exist. m_girildi
 * carries the outcome to calistir().
 */
#include "shell/uGiris.h"

#include "data/Ayarlar.h"
#include "data/uDmDac.h"
#include "data/uDmDacSql.h"
#include "data/uGlobals.h"
#include "data/uOrtak.h"
#include "data/uSifre.h"
#include "platform/Edits.h"
#include "platform/FormKit.h"
#include "platform/Messages.h"
#include "platform/WindowRegistry.h"
#include "shell/Contact.h"
#include "shell/Lifetime.h"
#include "platform/RadioGroup.h"
#include "shell/Session.h"
#include "shell/Theme.h"
#include "shell/uAnaForm.h"
#include "shell/uGirisAyar.h"

#include <QComboBox>
#include <QCloseEvent>
#include <QFile>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace kv {

// Set by the constructor and cleared by the destructor, so it is null while no login window
// exists.
TfrmGiris *frmGiris = nullptr;

namespace {

const QString kLokalBaglanti = QStringLiteral("LOKAL BAĞLANTI");

// Entering a field by the keyboard or the mouse; not the window getting the
// focus back after a message box or a pop-up closed.
bool girisOdagi(QEvent *e)
{
    if (e->type() != QEvent::FocusIn)
        return false;
    // These three reasons mean that focus came back by itself. When a failed baglan() shows its
    // message box, closing the box returns the focus to the user field with
    // ActiveWindowFocusReason; counted as an entry, it would connect again, fail again and show
    // the box again without end.
    switch (static_cast<QFocusEvent *>(e)->reason()) {
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
    case Qt::MenuBarFocusReason:
        return false;
    default:
        return true;
    }
}

} // namespace

// Builds the controls, then the tab order, event filters and signal connections, and calls ac()
// last. ac() needs all of them: it fills the database list and shows the connection type through
// itemIndexChanged.
TfrmGiris::TfrmGiris(QWidget *parent) : QDialog(parent)
{
    frmGiris = this;
    setObjectName(QStringLiteral("frmGiris"));
    setWindowTitle(QStringLiteral("Velmor [Korvana] - KULLANICI GİRİŞ EKRANI"));
    // With CustomizeWindowHint only the hints named here apply. No close button is asked for, so
    // the way out that the window offers is btnCikis; a close request from the system still
    // reaches closeEvent().
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(619, 450);
    setFont(tema::icerikFont());

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    auto *baslik = new QLabel(QStringLiteral("KULLANICI GİRİŞ EKRANI"), this);
    baslik->setObjectName(QStringLiteral("lblBaslik"));
    baslik->setAlignment(Qt::AlignCenter);
    baslik->setFixedHeight(64);
    baslik->setFont(tema::anaFont());
    baslik->setStyleSheet(QStringLiteral("QLabel#lblBaslik { color: %1; font-size: 20px;"
                                         " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %2, stop:1 %3);"
                                         " border-bottom: 1px solid %4; }")
                              .arg(tema::Yazi.name(), tema::CubukUst.name(), tema::CubukAlt.name(), tema::Kenar.name()));
    root->addWidget(baslik);

    auto *govde = new QWidget(this);
    auto *g = new QGridLayout(govde);
    g->setContentsMargins(36, 18, 36, 12);
    g->setHorizontalSpacing(10);
    g->setVerticalSpacing(10);

    rgBaglantiTuru = new RadioGroup(QStringLiteral("Bağlantı Türü"), 2, govde);
    rgBaglantiTuru->setObjectName(QStringLiteral("rgBaglantiTuru"));
    rgBaglantiTuru->setItems({QStringLiteral("PC de bağlan"), QStringLiteral("Ağ da Bağlan")});
    g->addWidget(rgBaglantiTuru, 0, 0, 1, 3);

    lblVeriTabani = new QLabel(QStringLiteral("Veri Tabanı"), govde);
    lblVeriTabani->setObjectName(QStringLiteral("lblVeriTabani"));
    txtServerIP = new QLineEdit(govde);
    txtServerIP->setObjectName(QStringLiteral("txtServerIP"));
    txtServerIP->setFixedWidth(130);
    txtDataBaseler = new QComboBox(govde);
    txtDataBaseler->setObjectName(QStringLiteral("txtDataBaseler"));
    txtDataBaseler->setEditable(false);
    txtVeriTabaniAdi = new UpperLineEdit(govde);
    txtVeriTabaniAdi->setObjectName(QStringLiteral("txtVeriTabaniAdi"));
    // The address, the list and the typed name share one row. baglantiTuruDegisti() shows either
    // the list or the typed name, and the stretch of 1 on both lets the visible one take the free
    // width.
    auto *vtSatir = new QHBoxLayout;
    vtSatir->setSpacing(6);
    vtSatir->addWidget(txtServerIP);
    vtSatir->addWidget(txtDataBaseler, 1);
    vtSatir->addWidget(txtVeriTabaniAdi, 1);
    g->addWidget(lblVeriTabani, 1, 0);
    g->addLayout(vtSatir, 1, 1, 1, 2);

    auto *lblKullanici = new QLabel(QStringLiteral("Kullanıcı Seçimi"), govde);
    txtKullaniciAdi = new QComboBox(govde);
    txtKullaniciAdi->setObjectName(QStringLiteral("txtKullaniciAdi"));
    txtKullaniciAdi->setEditable(false);
    g->addWidget(lblKullanici, 2, 0);
    g->addWidget(txtKullaniciAdi, 2, 1, 1, 2);

    auto *lblSifre = new QLabel(QStringLiteral("Şifresi"), govde);
    txtSifre = new QLineEdit(govde);
    txtSifre->setObjectName(QStringLiteral("txtSifre"));
    txtSifre->setEchoMode(QLineEdit::Password);
    g->addWidget(lblSifre, 3, 0);
    g->addWidget(txtSifre, 3, 1, 1, 2);

    lblSifreKontrol = new QLabel(govde);
    lblSifreKontrol->setObjectName(QStringLiteral("lblSifreKontrol"));
    lblSifreKontrol->setStyleSheet(QStringLiteral("color: #800000; font-weight: bold;"));
    g->addWidget(lblSifreKontrol, 4, 1, 1, 2);

    btnGiris = new QPushButton(QStringLiteral("Programa Giriş"), govde);
    btnGiris->setObjectName(QStringLiteral("btnGiris"));
    btnGiris->setIcon(tema::ikon(QStringLiteral("giris"), 16, QStringLiteral("Giriş")));
    btnGiris->setDefault(true);
    btnGiris->setAutoDefault(true);
    btnGiris->setMinimumHeight(34);
    btnCikis = new QPushButton(QStringLiteral("Çıkış"), govde);
    btnCikis->setObjectName(QStringLiteral("btnCikis"));
    btnCikis->setIcon(tema::ikon(QStringLiteral("cikis"), 16, QStringLiteral("Çıkış")));
    // A push button in a QDialog is autoDefault unless told otherwise and would take over as the
    // default button while it has the focus. Turned off, Enter cannot end the program through this
    // button in place of btnGiris.
    btnCikis->setAutoDefault(false);
    btnCikis->setMinimumHeight(34);
    auto *dugmeler = new QHBoxLayout;
    dugmeler->addStretch(1);
    dugmeler->addWidget(btnGiris);
    dugmeler->addWidget(btnCikis);
    g->addLayout(dugmeler, 5, 0, 1, 3);
    g->setColumnStretch(1, 1);
    g->setRowStretch(6, 1);
    g->setContentsMargins(36, 30, 36, 12);
    root->addWidget(govde, 1);

    auto *serit = new QStatusBar(this);
    serit->setObjectName(QStringLiteral("sbGiris"));
    serit->setSizeGripEnabled(false);
    auto *iletisimLbl = new QLabel(iletisim::firma() + QStringLiteral("  ·  ") + iletisim::telefon1()
                                       + QStringLiteral("  ·  ") + iletisim::web(),
                                   serit);
    serit->addWidget(iletisimLbl, 1);
    serit->addPermanentWidget(new QLabel(QStringLiteral("Versiyon :") + iletisim::versiyon(), serit));
    root->addWidget(serit);

    // One chain serves both connection types: Tab passes over hidden widgets, so it stops at
    // whichever of txtDataBaseler and txtVeriTabaniAdi is shown.
    setTabOrder(rgBaglantiTuru, txtServerIP);
    setTabOrder(txtServerIP, txtDataBaseler);
    setTabOrder(txtDataBaseler, txtVeriTabaniAdi);
    setTabOrder(txtVeriTabaniAdi, txtKullaniciAdi);
    setTabOrder(txtKullaniciAdi, txtSifre);
    setTabOrder(txtSifre, btnGiris);
    setTabOrder(btnGiris, btnCikis);

    new EnterAsTab(this);
    // Enter in the password signs in through the default button.
    EnterAsTab::skip(txtSifre);

    txtDataBaseler->installEventFilter(this);
    txtKullaniciAdi->installEventFilter(this);
    txtSifre->installEventFilter(this);
    // Must be connected before ac() runs, because ac() relies on this signal to lay out the
    // fields. A negative index means that no item is chosen and changes nothing.
    connect(rgBaglantiTuru, &RadioGroup::itemIndexChanged, this, [this](int i) {
        if (i >= 0)
            baglantiTuruDegisti(i);
    });
    // QComboBox::activated comes from a choice of the user, not from code. The clear, addItem and
    // setCurrentIndex(-1) calls in baglan() therefore do not set off a read of a user row.
    connect(txtKullaniciAdi, &QComboBox::activated, this, [this] { kullaniciSec(); });
    connect(btnGiris, &QPushButton::clicked, this, [this] { girisYap(); });
    connect(btnCikis, &QPushButton::clicked, this, [this] { cikis(); });

    ac();
    // The focus starts on the chosen connection type and not on the user field, where it would
    // connect before the user could pick a database.
    if (QWidget *b = rgBaglantiTuru->button(baglantiTuru()))
        b->setFocus(Qt::OtherFocusReason);
}

TfrmGiris::~TfrmGiris()
{
    // If another login window has been created since, the pointer belongs to that one and is left
    // alone.
    if (frmGiris == this)
        frmGiris = nullptr;
}

// Centres the window on the free area of its screen and blocks until it closes. The result comes
// from m_girildi and not from the dialog code, so it is true only when girisYap() ran to its end.
bool TfrmGiris::calistir()
{
    if (QScreen *s = screen()) {
        const QRect r = s->availableGeometry();
        move(r.center() - rect().center());
    }
    Windows::runModal(this);
    return m_girildi;
}

void TfrmGiris::ac()
{
    txtDataBaseler->clear();
    QStringList adlar;
    DosyalariBul(adlar, ProgramYolu + QStringLiteral("DATALAR"), QStringLiteral("*.fdb"));
    txtDataBaseler->addItems(adlar);
    // addItems selects the first file of a list that was empty. Clearing the selection forces a
    // deliberate choice, unless the settings file names a database, which baglantiTuruDegisti()
    // then selects.
    txtDataBaseler->setCurrentIndex(-1);
    // Without a settings file AktifPcTipi keeps the value it has. Below, a type other than
    // TerminalPC, an empty one included, leads to the local connection.
    if (QFile::exists(DataBaseAyar::dosyaYolu(ProgramYolu)))
        AktifPcTipi = DataBaseAyar::pcTipi(ProgramYolu);
    const QString tip = AktifPcTipi.trimmed();
    int tur = 0;
    if (tip == DataBaseAyar::TerminalPC)
        tur = 1;
    // Setting the index that the group already has changes nothing that could be signalled, so the
    // fields are laid out by a direct call in that case.
    if (rgBaglantiTuru->itemIndex() == tur)
        baglantiTuruDegisti(tur);
    else
        rgBaglantiTuru->setItemIndex(tur); // shows the type through itemIndexChanged
}

// A group without a choice has a negative index, which counts as 0, the local connection.
int TfrmGiris::baglantiTuru() const { return qMax(0, rgBaglantiTuru->itemIndex()); }

// Works in two passes when called from code. With the group on 0 and tur 1, the first pass only
// moves the group; itemIndexChanged then calls back with 1, the indexes agree and the fields are
// laid out. A click on the group goes straight to the second pass.
void TfrmGiris::baglantiTuruDegisti(int tur)
{
    if (rgBaglantiTuru->itemIndex() != tur) {
        rgBaglantiTuru->setItemIndex(tur);
        return;
    }
    const bool ayarVar = QFile::exists(DataBaseAyar::dosyaYolu(ProgramYolu));
    if (tur == 0) {
        lblVeriTabani->setText(QStringLiteral("Veri Tabanı"));
        txtDataBaseler->setVisible(true);
        txtVeriTabaniAdi->setVisible(false);
        // In local mode the address is shown for information: baglan() does not use it for a local
        // connection.
        txtServerIP->setReadOnly(true);
        txtServerIP->setText(YerelIPAdresi());
        if (ayarVar) {
            const QString ad = DataBaseAyar::veriTabani(ProgramYolu);
            // findText gives -1 when the stored database is no longer in the folder; the selection
            // then stays as it was.
            const int i = txtDataBaseler->findText(ad);
            if (i >= 0)
                txtDataBaseler->setCurrentIndex(i);
        }
    } else {
        lblVeriTabani->setText(QStringLiteral("Server IP - Veri Tabanı"));
        txtDataBaseler->setVisible(false);
        txtVeriTabaniAdi->setVisible(true);
        txtServerIP->setReadOnly(false);
        // Without a settings file the fields keep what they hold, including the local address if
        // the local type was shown before. With one, switching to this type replaces the typed
        // text by the stored values.
        if (ayarVar) {
            txtServerIP->setText(DataBaseAyar::serverIP(ProgramYolu));
            txtVeriTabaniAdi->setText(DataBaseAyar::veriTabani(ProgramYolu));
        }
    }
}

// Only an empty list opens the window. The new window gets the list itself and refills it after
// creating a database, so nothing has to be copied back here.
void TfrmGiris::veriTabaniListesineGirildi()
{
    if (txtDataBaseler->count() > 0)
        return;
    auto *ayar = new TfrmGirisAyar(this, txtDataBaseler);
    ayar->resize(600, 437);
    centerOn(ayar, this);
    // The pointer turns null if the window is destroyed during the modal run, for example together
    // with its parent; the delete then does nothing instead of freeing it twice.
    QPointer<TfrmGirisAyar> guard(ayar);
    Windows::runModal(ayar);
    delete guard.data();
}

// Connects, opens the base queries, adds first rows where needed, then reads the period and the
// users again. The user list is emptied before the attempt, so after a failure it stays empty and
// no name of an earlier database can be chosen.
bool TfrmGiris::baglan()
{
    const int tur = baglantiTuru();
    const QString secilen = txtDataBaseler->currentText().trimmed();
    const QString yazilan = txtVeriTabaniAdi->text().trimmed();
    if (secilen.isEmpty() && yazilan.isEmpty()) {
        msg::info(QStringLiteral("DATABASE SEÇİMİ YAPMALISINIZ..."), QStringLiteral("DATABASE DOSYASI"), this);
        return false;
    }
    TfrmDmDac *dm = TfrmDmDac::create();
    txtKullaniciAdi->clear();
    try {
        const fb::ConnectParams p = tur == 0 ? oturum::yerelBaglanti(secilen)
                                             : oturum::terminalBaglanti(txtServerIP->text(), yazilan);
        dm->baglan(p);
        // These queries open before ilkKayitlariOlustur() runs, and a failure in any of them
        // counts as a failed connection.
        oturum::sorguAc(dm->QryTasvel);
        oturum::sorguAc(dm->QryKullaniciList);
        oturum::sorguAc(dm->QryKasaLookup);
        oturum::sorguAc(dm->QryKesinlestirme);
    } catch (const std::exception &e) {
        msg::info(acilmamaMesaji(QStringLiteral("VERİ TABANINA LOKAL BAĞLANTI KURULAMADI..."), e, QStringLiteral("uGiris"),
                                QStringLiteral("TfrmGiris.baglan")),
                  kLokalBaglanti, this);
        return false;
    }
    oturum::ilkKayitlariOlustur(*dm);
    try {
        oturum::aktifDonemiOku(*dm);
        // The list was opened before the first rows were added, so it is opened again; otherwise a
        // user created a moment ago would be missing from the combo box.
        dm->QryKullaniciList.resetSql();
        dm->QryKullaniciList.open();
        oturum::aramaSorgulariniAc(*dm);
    } catch (const std::exception &e) {
        msg::info(acilmamaMesaji(QStringLiteral("VERİ TABANINA LOKAL BAĞLANTI KURULAMADI..."), e, QStringLiteral("uGiris"),
                                QStringLiteral("TfrmGiris.baglan")),
                  kLokalBaglanti, this);
        return false;
    }
    const DataQuery &u = dm->QryKullaniciList;
    for (int r = 0; r < u.count(); ++r)
        txtKullaniciAdi->addItem(u.value(r, QStringLiteral("KULLANICIADI")).toString(),
                                 u.value(r, QStringLiteral("ID")));
    // addItem selects the first user by itself. With -1 the name has to be chosen, and that choice
    // is what makes kullaniciSec() read the row.
    txtKullaniciAdi->setCurrentIndex(-1);
    lblSifreKontrol->clear();
    return true;
}

// Leaves the row in QryKullaniciList1 for the callers. False covers a missing connection, a failed
// query and an unknown name alike. A failed query is closed, so later isOpen() checks do not take
// an old row for the current one.
bool TfrmGiris::kullaniciOku(const QString &ad)
{
    if (!frmDmDac || !frmDmDac->bagli())
        return false;
    DataQuery &q = frmDmDac->QryKullaniciList1;
    // If a name occurs twice, the row with the lowest ID comes first.
    q.setSql(QStringLiteral("select ID, KULLANICIADI, TURU, SIFRE from TBLKULLKAYIT "
                            "where KULLANICIADI = :KA order by ID"));
    q.bind(QStringLiteral("KA"), ad);
    try {
        q.open();
    } catch (const std::exception &) {
        q.close();
        return false;
    }
    return q.count() > 0;
}

void TfrmGiris::kullaniciSec()
{
    const bool var = kullaniciOku(txtKullaniciAdi->currentText().trimmed());
    if (frmDmDac)
        oturum::donemDegerleriniAl(*frmDmDac);
    // var is true only when kullaniciOku() found a live connection, so frmDmDac is not null where
    // it is used here.
    const QString sifre = var ? frmDmDac->QryKullaniciList1.value(QStringLiteral("SIFRE")).toString().trimmed() : QString();
    // a user saved without a password holds the hash of the empty text
    lblSifreKontrol->setText(var && sifreDogru(QString(), sifre) ? QStringLiteral("Giriş Şifresi Yoktur.") : QString());
}

// Nothing is stored until kapanisKarari() accepts the user; then come the globals, the picker
// limits, the main window's display and the settings file. A false return before that point leaves
// the window open, except when the user declined another try.
bool TfrmGiris::girisYap()
{
    // Without a chosen user only the focus moves here; the message and the refusal come from
    // kapanisKarari().
    if (txtKullaniciAdi->currentIndex() < 0) {
        txtKullaniciAdi->setFocus(Qt::OtherFocusReason);
    } else if (frmDmDac && frmDmDac->bagli()) {
        try {
            // Reopens only what is closed, since baglan() normally left these queries open.
            if (!frmDmDac->QryTasvel.isOpen())
                oturum::aktifDonemiOku(*frmDmDac);
            if (!frmDmDac->QryKullaniciList.isOpen())
                frmDmDac->QryKullaniciList.open();
            oturum::aramaSorgulariniAc(*frmDmDac, false);
        } catch (const std::exception &e) {
            msg::info(acilmamaMesaji(QStringLiteral("VERİ TABANINA LOKAL BAĞLANTI KURULAMADI..."), e, QStringLiteral("uGiris"),
                                    QStringLiteral("TfrmGiris.baglan")),
                      kLokalBaglanti, this);
            return false;
        }
    }
    if (!kapanisKarari())
        return false;

    DataQuery &u = frmDmDac->QryKullaniciList1;
    // These globals are filled before kutuSecimleriniUygula(), which limits the pickers for the
    // user who is signing in.
    AktifKullaniciAdi = u.value(QStringLiteral("KULLANICIADI")).toString().trimmed();
    AktifKullaniciTuru = u.value(QStringLiteral("TURU")).toString().trimmed();
    AktifKullaniciID = u.value(QStringLiteral("ID")).toInt();
    oturum::donemDegerleriniAl(*frmDmDac);
    try {
        // From here on the pickers offer only the boxes and accounts this user may see.
        kutuSecimleriniUygula();
    } catch (const std::exception &e) {
        msg::info(acilmamaMesaji(QStringLiteral("VERİ TABANINA LOKAL BAĞLANTI KURULAMADI..."), e, QStringLiteral("uGiris"),
                                QStringLiteral("TfrmGiris.baglan")),
                  kLokalBaglanti, this);
        return false;
    }

    const QString tip = AktifPcTipi.trimmed();
    if (tip == DataBaseAyar::ServerPC && !txtDataBaseler->currentText().trimmed().isEmpty())
        AktifVeriTabani = txtDataBaseler->currentText().trimmed();
    else if (tip == DataBaseAyar::TerminalPC && !txtVeriTabaniAdi->text().trimmed().isEmpty())
        AktifVeriTabani = txtVeriTabaniAdi->text().trimmed();

    if (frmAnaForm)
        frmAnaForm->oturumuGoster();

    // Written only after a successful login, so a mistyped server or database is not remembered.
    // The next ac() reads it back: TerminalPC gives type 1 and the stored name fills the field.
    // The local branch leaves the stored server address untouched.
    if (baglantiTuru() == 0) {
        DataBaseAyar::setPcTipi(ProgramYolu, DataBaseAyar::ServerPC);
        DataBaseAyar::setVeriTabani(ProgramYolu, txtDataBaseler->currentText());
    } else {
        DataBaseAyar::setPcTipi(ProgramYolu, DataBaseAyar::TerminalPC);
        DataBaseAyar::setServerIP(ProgramYolu, txtServerIP->text());
        DataBaseAyar::setVeriTabani(ProgramYolu, txtVeriTabaniAdi->text());
    }

    // Set before accept(), because closeEvent() and calistir() both read it.
    m_girildi = true;
    // Shown before the login window goes away, so a window stays visible throughout; by default Qt
    // ends an application when its last visible window closes.
    if (frmAnaForm)
        frmAnaForm->show();
    // While this flag is set, closeEvent() and reject() let the window go instead of starting the
    // login checks again from inside the closing.
    m_kapaniyor = true;
    accept();
    m_kapaniyor = false;
    return true;
}

// Decides whether the login may go on. It accepts only a chosen name whose row exists and whose
// password matches, and it is also where declining another try ends the program.
bool TfrmGiris::kapanisKarari()
{
    const QString ad = txtKullaniciAdi->currentText().trimmed();
    if (ad.isEmpty()) {
        msg::info(QStringLiteral("KULLANICI SEÇİMİ, Bir kullanıcı seçiniz."), QStringLiteral("VERİTABANI BAĞLANTISI"), this);
        return false;
    }
    // The row of the chosen user, read when it was chosen.
    if (!frmDmDac || !frmDmDac->QryKullaniciList1.isOpen() || frmDmDac->QryKullaniciList1.isEmpty()
        || frmDmDac->QryKullaniciList1.value(QStringLiteral("KULLANICIADI")).toString().trimmed() != ad)
        kullaniciOku(ad);
    // The result of the read above is not used; the state of the query is tested instead, which
    // covers a fresh row and one kept from kullaniciSec() in the same way.
    const bool var = frmDmDac && frmDmDac->QryKullaniciList1.isOpen() && !frmDmDac->QryKullaniciList1.isEmpty();
    const QString kayitli = var ? frmDmDac->QryKullaniciList1.value(QStringLiteral("SIFRE")).toString() : QString();
    // An unknown user and a wrong password get the same question, so the text does not tell which
    // of the two was wrong.
    if (!var || !sifreDogru(txtSifre->text(), kayitli)) {
        const bool tekrar = msg::ask(QStringLiteral("Kullanıcı Adı veya Şifresi hatalı! Tekrar denemek ister misiniz?"),
                                     QStringLiteral("UYARI"), msg::Answer::Yes, msg::Icon::Warning, this);
        if (tekrar) {
            // what is typed next replaces the wrong password
            txtSifre->setFocus(Qt::OtherFocusReason);
            txtSifre->selectAll();
        } else {
            // The program is marked as ending before the window closes. The caller still gets
            // false, so girisYap() stops and m_girildi stays false.
            programiSonlandir();
            m_kapaniyor = true;
            done(QDialog::Rejected);
            m_kapaniyor = false;
        }
        return false;
    }
    // The row may date from the moment the name was chosen. Reading it again refuses a user who
    // was deleted or renamed in the meantime.
    if (!kullaniciOku(ad)
        || frmDmDac->QryKullaniciList1.value(QStringLiteral("KULLANICIADI")).toString() != ad) {
        msg::info(QStringLiteral("KULLANICI ADI hatalı, Bir kullanıcı seçiniz."), QStringLiteral("KULLANICI SEÇİMİ"), this);
        return false;
    }
    // Gets the stored value as it was when the password matched, together with the typed text; it
    // runs only after every check has passed.
    oturum::sifreyiOzeteCevir(frmDmDac->QryKullaniciList1.value(QStringLiteral("ID")).toLongLong(), kayitli,
                              txtSifre->text());
    return true;
}

void TfrmGiris::cikis()
{
    programiSonlandir();
    m_kapaniyor = true;
    done(QDialog::Rejected);
    m_kapaniyor = false;
}

// A close request counts as an attempt to sign in. girisYap() closes the window itself on success;
// on failure the event is ignored and the window stays.
void TfrmGiris::closeEvent(QCloseEvent *e)
{
    if (m_kapaniyor || m_girildi || programSonlaniyor()) {
        e->accept();
        return;
    }
    if (!girisYap())
        e->ignore();
}

void TfrmGiris::reject()
{
    // Only "Çıkış" leaves without the checks; a close request runs them.
    if (m_kapaniyor || programSonlaniyor()) {
        QDialog::reject();
        return;
    }
    girisYap();
}

// QDialog turns Esc into reject(), which here would start the login checks and show their
// messages. Other keys go on to QDialog, which presses the default button on Enter.
void TfrmGiris::keyPressEvent(QKeyEvent *e)
{
    // Esc is no close request here.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Watches the database list, the user field and the password field. Each path ends in the base
// class filter, so the controls still handle their own events.
bool TfrmGiris::eventFilter(QObject *o, QEvent *e)
{
    // A click that also brings the window to the front gives the field its
    // focus as a window activation; an empty user list is filled then too.
    if (o == txtKullaniciAdi && e->type() == QEvent::FocusOut)
        m_odaktaBaglandi = false;
    // Covers a press on a field that already has the focus, where no new entry is reported. A
    // filled list is left alone, so opening it to choose a name does not reconnect.
    if (o == txtKullaniciAdi && e->type() == QEvent::MouseButtonPress && txtKullaniciAdi->count() == 0
        && txtKullaniciAdi->hasFocus() && !m_odaktaBaglandi) {
        m_odaktaBaglandi = true;
        baglan();
        return QDialog::eventFilter(o, e);
    }
    if (girisOdagi(e)) {
        if (o == txtDataBaseler && txtDataBaseler->count() == 0) {
            // after the focus change has finished, so the window opens over a settled form
            QTimer::singleShot(0, this, [this] {
                // The focus may have moved on before the timer fires; the window then stays
                // closed.
                if (txtDataBaseler->hasFocus())
                    veriTabaniListesineGirildi();
            });
        } else if (o == txtKullaniciAdi) {
            // Entering the field again connects again and rebuilds the list, which also drops the
            // user chosen before.
            m_odaktaBaglandi = true;
            baglan();
        } else if (o == txtSifre) {
            btnGiris->setDefault(true);
        }
    }
    return QDialog::eventFilter(o, e);
}

} // namespace kv
