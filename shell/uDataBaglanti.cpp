/*
 * Lets the signed-in user move the running program to another database, either a local file or one
 * on a server, without a restart. Both connect buttons end in the same routine, which reconnects
 * the shared data module frmDmDac, looks up the same user name and type there, checks the typed
 * password and only then replaces the global session values. The order matters: windows are closed
 * before the connection is touched, and a failure after that leads back to the previous connection
 * if one was open. The main window is refreshed last, from the new globals.
 */
#include "shell/uDataBaglanti.h"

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
#include "shell/Session.h"
#include "shell/Theme.h"
#include "shell/uAnaForm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

TfrmDataBaglanti::TfrmDataBaglanti(QWidget *parent) : QWidget(parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("frmDataBaglanti"));
    setWindowTitle(QStringLiteral("Veri Tabanı Seçimi"));
    // CustomizeWindowHint turns off the default title bar buttons, so the title and the close
    // button have to be asked for by name; minimize and maximize stay out.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setFont(tema::icerikFont());
    FormOlcekle(this);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(8, 6, 8, 8);
    root->setSpacing(6);
    auto *satir = new QHBoxLayout;

    grpYerel = new QGroupBox(QStringLiteral("Veri Tabanı Seçimi"), this);
    auto *gy = new QGridLayout(grpYerel);
    txtAnaFormDataBaseler = new QComboBox(grpYerel);
    txtAnaFormDataBaseler->setObjectName(QStringLiteral("txtAnaFormDataBaseler"));
    txtAnaFormDataBaseler->setMaxVisibleItems(15);
    txtAnaFormDataBaseler->setToolTip(QStringLiteral("Bu Bilgisayardaki Veri Tabanına Bağlan"));
    btnPcdeBaglan = new QPushButton(QStringLiteral("Bağlan"), grpYerel);
    btnPcdeBaglan->setObjectName(QStringLiteral("btnPcdeBaglan"));
    btnPcdeBaglan->setToolTip(QStringLiteral("Veri Tabanına Bağlan"));
    gy->addWidget(txtAnaFormDataBaseler, 0, 0);
    gy->addWidget(btnPcdeBaglan, 1, 0, Qt::AlignRight);
    satir->addWidget(grpYerel, 1);

    grpServer = new QGroupBox(QStringLiteral("Server Veri Tabanı Bilgileri"), this);
    auto *gs = new QGridLayout(grpServer);
    txtAnaFormServerIp = new QLineEdit(grpServer);
    txtAnaFormServerIp->setObjectName(QStringLiteral("txtAnaFormServerIp"));
    txtAnaFormServerIp->setToolTip(QStringLiteral("Serverin IP Numarası"));
    txtAnaFormServerData = new UpperLineEdit(grpServer);
    txtAnaFormServerData->setObjectName(QStringLiteral("txtAnaFormServerData"));
    txtAnaFormServerData->setToolTip(QStringLiteral("Serverdaki Veri Tabanının Adı"));
    btnServerBaglan = new QPushButton(QStringLiteral("Bağlan"), grpServer);
    btnServerBaglan->setObjectName(QStringLiteral("btnServerBaglan"));
    btnServerBaglan->setToolTip(QStringLiteral("Server Veri Tabanına Bağlan"));
    gs->addWidget(new QLabel(QStringLiteral("Server IP"), grpServer), 0, 0);
    gs->addWidget(txtAnaFormServerIp, 0, 1);
    gs->addWidget(new QLabel(QStringLiteral("Server Data"), grpServer), 1, 0);
    gs->addWidget(txtAnaFormServerData, 1, 1);
    // Row span 2: the button stands beside both the IP row and the database name row.
    gs->addWidget(btnServerBaglan, 0, 2, 2, 1);
    satir->addWidget(grpServer, 1);
    root->addLayout(satir);

    // The user signs in on the other database with the password kept there.
    auto *sifreSatir = new QHBoxLayout;
    auto *lblSifre = new QLabel(QStringLiteral("Şifresi"), this);
    txtAnaFormSifre = new QLineEdit(this);
    txtAnaFormSifre->setObjectName(QStringLiteral("txtAnaFormSifre"));
    txtAnaFormSifre->setEchoMode(QLineEdit::Password);
    txtAnaFormSifre->setToolTip(QStringLiteral("Diğer veri tabanındaki giriş şifreniz"));
    // Only the password is asked for. The user name is shown as it was when the dialog was built,
    // while baglan() searches with the globals as they are at the click.
    sifreSatir->addWidget(new QLabel(QStringLiteral("Kullanıcı : ") + AktifKullaniciAdi, this));
    sifreSatir->addStretch(1);
    sifreSatir->addWidget(lblSifre);
    sifreSatir->addWidget(txtAnaFormSifre);
    root->addLayout(sifreSatir);

    resize(544, 175);
    // Freezes the size set just above, so resize() has to come first.
    setFixedSize(size());

    QStringList adlar;
    DosyalariBul(adlar, ProgramYolu + QStringLiteral("DATALAR"), QStringLiteral("*.fdb"));
    txtAnaFormDataBaseler->addItems(adlar);
    // A combo box selects its first entry when items are added to an empty list; -1 undoes that,
    // so no database is preselected.
    txtAnaFormDataBaseler->setCurrentIndex(-1);
    txtAnaFormServerIp->setText(DataBaseAyar::serverIP(ProgramYolu));

    // The stored PC type decides which side is usable: ServerPC leaves only the local list,
    // TerminalPC only the server fields, and any other text, an empty one included, leaves both
    // enabled. The password field is outside both groups and stays usable in each case.
    const QString tip = DataBaseAyar::pcTipi(ProgramYolu).trimmed();
    if (tip == DataBaseAyar::ServerPC) {
        grpYerel->setEnabled(true);
        txtAnaFormServerIp->setEnabled(false);
        txtAnaFormServerData->setEnabled(false);
        btnServerBaglan->setEnabled(false);
    } else if (tip == DataBaseAyar::TerminalPC) {
        txtAnaFormDataBaseler->setEnabled(false);
        btnPcdeBaglan->setEnabled(false);
    }

    connect(btnPcdeBaglan, &QPushButton::clicked, this, [this] { pcdeBaglan(); });
    connect(btnServerBaglan, &QPushButton::clicked, this, [this] { serverBaglan(); });
}

TfrmDataBaglanti::~TfrmDataBaglanti() = default;

// The chosen list entry serves twice: yerelBaglanti() turns it into connection parameters, and
// baglan() stores it as AktifVeriTabani on success.
bool TfrmDataBaglanti::pcdeBaglan()
{
    const QString ad = txtAnaFormDataBaseler->currentText().trimmed();
    return baglan(oturum::yerelBaglanti(ad), ad, QStringLiteral("VERİ TABANINA LOKAL BAĞLANTI KURULAMADI..."),
                  QStringLiteral("LOKAL BAĞLANTI"));
}

// Both fields must hold more than blanks; otherwise it returns before any window is closed or the
// connection is touched.
bool TfrmDataBaglanti::serverBaglan()
{
    if (txtAnaFormServerIp->text().trimmed().isEmpty() || txtAnaFormServerData->text().trimmed().isEmpty()) {
        msg::info(QStringLiteral("Server IP ve Server Veri Tabanı Adını Yazınız..."), QStringLiteral("Server Bağlantı"), this);
        txtAnaFormServerIp->setFocus();
        return false;
    }
    const QString ad = txtAnaFormServerData->text().trimmed();
    return baglan(oturum::sunucuBaglanti(txtAnaFormServerIp->text(), ad), ad,
                  QStringLiteral("IP İLE VERİ TABANA UZAK BAĞLANTI KURULAMADI..."), QStringLiteral("UZAK BAĞLANTI"));
}

// Does the switch for both buttons; hata and baslik are the text and title for a failed
// connection. Returns true only when the new database is open, the user is accepted and the
// session queries are loaded. Once dm->baglan(p) has been tried, each failing exit must call
// geriDon().
bool TfrmDataBaglanti::baglan(const fb::ConnectParams &p, const QString &ad, const QString &hata, const QString &baslik)
{
    TfrmDmDac *dm = frmDmDac;
    if (!dm) {
        msg::info(hata, baslik, this);
        return false;
    }
    // No window may write a row of one database into another.
    if (!Windows::closeAll()) {
        msg::warning(QStringLiteral("Açık pencereler kapatılamadığı için veri tabanı değiştirilemedi."),
                     QStringLiteral("Veri Tabanı Seçimi"), this);
        return false;
    }
    // Copied, together with the open state, before the reconnect replaces them; geriDon() has
    // nothing else to return to.
    const fb::ConnectParams onceki = dm->FDConnection1.params();
    const bool oncekiAcikti = dm->bagli();

    // Back to where the program came from, with the queries it had open.
    auto geriDon = [&] {
        // With no connection open beforehand there is nothing to restore.
        if (!oncekiAcikti)
            return;
        // Errors are caught here because geriDon() also runs inside the catch blocks below; an
        // exception leaving it would escape baglan().
        try {
            dm->baglan(onceki);
            oturum::aktifDonemiOku(*dm);
            dm->QryKullaniciList.resetSql();
            dm->QryKullaniciList.open();
            oturum::aramaSorgulariniAc(*dm);
            kutuSecimleriniUygula();
            oturum::sorguAc(dm->QryKesinlestirme);
        } catch (const std::exception &e) {
            msg::info(acilmamaMesaji(QStringLiteral("VERİ TABANINA LOKAL BAĞLANTI KURULAMADI..."), e,
                                     QStringLiteral("uDataBaglanti"), QStringLiteral("TfrmDataBaglanti.baglan")),
                      QStringLiteral("LOKAL BAĞLANTI"), this);
        }
    };

    // The new user is held in locals first, so a failed sign-in leaves the globals as they were.
    QString kullaniciAdi, kullaniciTuru;
    int kullaniciId = 0;
    try {
        dm->baglan(p);
        // Name and type must both match. Should several rows do so, the lowest ID is used: of IDs
        // 4 and 9, the password is checked against 4.
        dm->QryKullaniciList.setSql(QStringLiteral("select * from TBLKULLKAYIT where KULLANICIADI = :KA and TURU = :TUR "
                                                   "order by ID"));
        dm->QryKullaniciList.bind(QStringLiteral("KA"), AktifKullaniciAdi).bind(QStringLiteral("TUR"), AktifKullaniciTuru);
        dm->QryKullaniciList.open();
        if (dm->QryKullaniciList.isEmpty()) {
            msg::warning(QStringLiteral("Kullanılan KULLANICI ADI ve TÜRÜ Uyuşmamaktadır."), QStringLiteral("KULLANICI UYARISI"),
                         this);
            geriDon();
            return false;
        }
        if (!sifreDogru(txtAnaFormSifre->text(), dm->QryKullaniciList.value(QStringLiteral("SIFRE")).toString())) {
            msg::warning(QStringLiteral("Kullanıcı Adı veya Şifresi hatalı!"), QStringLiteral("UYARI"), this);
            geriDon();
            txtAnaFormSifre->setFocus();
            txtAnaFormSifre->selectAll();
            return false;
        }
        // Reached only after the typed password matched. It needs the row still open and stands
        // inside the try, so an exception here also ends in geriDon().
        oturum::sifreyiOzeteCevir(dm->QryKullaniciList.value(QStringLiteral("ID")).toLongLong(),
                                  dm->QryKullaniciList.value(QStringLiteral("SIFRE")).toString(),
                                  txtAnaFormSifre->text());
        kullaniciAdi = dm->QryKullaniciList.value(QStringLiteral("KULLANICIADI")).toString().trimmed();
        kullaniciTuru = dm->QryKullaniciList.value(QStringLiteral("TURU")).toString().trimmed();
        kullaniciId = dm->QryKullaniciList.value(QStringLiteral("ID")).toInt();
    } catch (const std::exception &e) {
        msg::info(acilmamaMesaji(hata, e, QStringLiteral("uDataBaglanti"), QStringLiteral("TfrmDataBaglanti.baglan")),
                  baslik, this);
        geriDon();
        return false;
    }

    // Signed in there: the context belongs to the new database from here on.
    const QString eskiAd = AktifKullaniciAdi, eskiTur = AktifKullaniciTuru, eskiVt = AktifVeriTabani;
    // The old values are kept because the steps below can still fail after the globals have
    // changed.
    const int eskiId = AktifKullaniciID;
    AktifKullaniciAdi = kullaniciAdi;
    AktifKullaniciTuru = kullaniciTuru;
    AktifKullaniciID = kullaniciId;
    try {
        oturum::aktifDonemiOku(*dm);
        // Drops the name and type filter set for the sign-in before the user list is opened again.
        dm->QryKullaniciList.resetSql();
        dm->QryKullaniciList.open();
        oturum::aramaSorgulariniAc(*dm, false);
        kutuSecimleriniUygula();
        oturum::sorguAc(dm->QryKesinlestirme);
    } catch (const std::exception &e) {
        // The globals go back before geriDon(), so its reloads run under the previous user and not
        // the one just rejected.
        AktifKullaniciAdi = eskiAd;
        AktifKullaniciTuru = eskiTur;
        AktifKullaniciID = eskiId;
        AktifVeriTabani = eskiVt;
        msg::info(acilmamaMesaji(hata, e, QStringLiteral("uDataBaglanti"), QStringLiteral("TfrmDataBaglanti.baglan")),
                  baslik, this);
        geriDon();
        return false;
    }
    // Set only once every query has opened. oturumuGoster() below reads the session globals, so it
    // has to follow this line.
    AktifVeriTabani = ad;
    txtAnaFormSifre->clear();
    if (frmAnaForm)
        frmAnaForm->oturumuGoster();
    // The only place where baglan() closes the dialog itself; its failing exits do not, so the
    // user can correct the entry and try again.
    close();
    return true;
}

} // namespace kv
