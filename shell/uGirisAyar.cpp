/*
 * Creates a company database by copying a template file into DATALAR and writing the first period
 * and the first user into the copy. olustur() drives this: it checks the input, copies, calls
 * ilkBilgileriYaz() and refreshes the list of the window that opened this one. dosyaAdiDuzenle()
 * cleans the name both during typing and when the path is built, so the name shown and the file
 * created agree. A copy whose first rows could not be written is kept, and the user is told.
 */
#include "shell/uGirisAyar.h"

#include "data/Ayarlar.h"
#include "data/KodDegerleri.h"
#include "data/uDmDac.h"
#include "data/uGlobals.h"
#include "data/uOrtak.h"
#include "data/uSifre.h"
#include "platform/Edits.h"
#include "platform/FormKit.h"
#include "platform/Messages.h"
#include "platform/Turkce.h"
#include "shell/Session.h"
#include "shell/Theme.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

// Set by the constructor and cleared by the destructor, so it is null while no such window exists.
TfrmGirisAyar *frmGirisAyar = nullptr;

namespace {

// Resolves links and ".." parts, so two spellings of one file compare equal. For a file that does
// not exist the result is empty.
QString kanonikYol(const QString &dosya)
{
    return QFileInfo(dosya).canonicalFilePath();
}

// True when the data module holds this file open.
bool acikVeriTabani(const QString &dosya)
{
    if (!frmDmDac || !frmDmDac->bagli())
        return false;
    const QString acik = frmDmDac->FDConnection1.params().database;
    // A remote path names a file on another machine, so it cannot be the local file asked about.
    if (fb::isRemotePath(acik))
        return false;
    const QString a = kanonikYol(acik);
    // Without the test for empty, two files that do not exist would both resolve to an empty path
    // and count as the same one.
    return !a.isEmpty() && a == kanonikYol(dosya);
}

} // namespace

// Turns typed text into a bare file name, one character at a time: each gives one character or
// none, so the result is never longer than the input. Spaces, path separators, colons and control
// characters are dropped.
QString TfrmGirisAyar::dosyaAdiDuzenle(const QString &typed)
{
    QString out;
    out.reserve(typed.size());
    for (const QChar c : typed) {
        if (c == QLatin1Char(' '))
            continue;
        // A null answer means that there is no replacement for the character; only then do the
        // filter and toUpper() below see it.
        if (const QChar d = duzHarf(c); !d.isNull()) {
            out += d;
            continue;
        }
        // a file name inside DATALAR, nothing that leaves it
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.category() == QChar::Other_Control)
            continue;
        out += c.toUpper();
    }
    // One replace is not enough for longer runs: three dots become two in the first pass and one
    // in the second. The loop ends because each pass shortens the text.
    while (out.contains(QStringLiteral("..")))
        out.replace(QStringLiteral(".."), QStringLiteral("."));
    // The result can still be empty or a single dot; olustur() refuses both.
    return out;
}

// liste belongs to the caller and is only refilled by olustur(), which also accepts null. The
// signals are connected before the opening values are set.
TfrmGirisAyar::TfrmGirisAyar(QWidget *parent, QComboBox *liste) : QDialog(parent), m_liste(liste)
{
    frmGirisAyar = this;
    setObjectName(QStringLiteral("frmGirisAyar"));
    setWindowTitle(QStringLiteral("BAŞLANGIÇ AYARLARI"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(591, 399);
    setFont(tema::icerikFont());

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(10, 8, 10, 10);
    root->setSpacing(8);

    auto *grpVt = new QGroupBox(QStringLiteral("YENİ VERİ TABANI OLUŞTURMA"), this);
    auto *gv = new QGridLayout(grpVt);
    txtDatabaseYol = new QLineEdit(grpVt);
    txtDatabaseYol->setObjectName(QStringLiteral("txtDatabaseYol"));
    txtDatabaseYol->setReadOnly(true);
    txtDatabaseYol->setFocusPolicy(Qt::ClickFocus); // shown, not typed in: Tab skips it
    // For display only: olustur() and hedefDosya() build the path from ProgramYolu and do not read
    // this field.
    txtDatabaseYol->setText(ProgramYolu + QStringLiteral("DATALAR/"));
    txtDatabaseAdi = new QLineEdit(grpVt);
    txtDatabaseAdi->setObjectName(QStringLiteral("txtDatabaseAdi"));
    // Cleaning can only shorten the name, so it stays within 16 characters. The opening name,
    // KVDATA and a four-digit year, takes 10.
    txtDatabaseAdi->setMaxLength(16);
    txtDatabaseUzanti = new QLineEdit(QStringLiteral(".FDB"), grpVt);
    txtDatabaseUzanti->setObjectName(QStringLiteral("txtDatabaseUzanti"));
    // The extension is fixed, and the code that builds the path adds it by itself.
    txtDatabaseUzanti->setReadOnly(true);
    txtDatabaseUzanti->setFocusPolicy(Qt::ClickFocus);
    txtDatabaseUzanti->setFixedWidth(60);
    auto *ipucu = new QLabel(QStringLiteral("Dosya Adını; Şirket adı ve yılı Örneğin Velmor2013 şeklinde isimlendiriniz. "
                                            "Uzantıyı yazmayınız.  Oluşturmak İstediğiniz Yeni Şirket Adını 16 Karekteri "
                                            "Geçmeyecek Şekilde Yazınız. "),
                             grpVt);
    ipucu->setWordWrap(true);
    ipucu->setStyleSheet(QStringLiteral("color: #800000;"));
    gv->addWidget(new QLabel(QStringLiteral("Veri Tabanı Yolu"), grpVt), 0, 0);
    gv->addWidget(txtDatabaseYol, 0, 1, 1, 2);
    gv->addWidget(new QLabel(QStringLiteral("Dosya Adı"), grpVt), 1, 0);
    gv->addWidget(txtDatabaseAdi, 1, 1);
    gv->addWidget(txtDatabaseUzanti, 1, 2);
    gv->addWidget(ipucu, 2, 0, 1, 3);
    gv->setColumnStretch(1, 1);
    root->addWidget(grpVt);

    auto *grpDonem = new QGroupBox(QStringLiteral("ÇALIŞMA DÖNEMİ OLUŞTURMA"), this);
    auto *gd = new QGridLayout(grpDonem);
    txtBasTarih = new DateEdit(grpDonem);
    txtBasTarih->setObjectName(QStringLiteral("txtBasTarih"));
    txtBasTarih->setAllowEmpty(true);
    txtBitTarih = new DateEdit(grpDonem);
    txtBitTarih->setObjectName(QStringLiteral("txtBitTarih"));
    txtBitTarih->setAllowEmpty(true);
    // The end date follows from the start date or from otomatikDonem() and cannot be typed.
    txtBitTarih->setReadOnly(true);
    btnAyarKaydet = new QPushButton(QStringLiteral("Otomatik Dönem Oluştur"), grpDonem);
    btnAyarKaydet->setObjectName(QStringLiteral("btnAyarKaydet"));
    btnAyarKaydet->setAutoDefault(false);
    gd->addWidget(new QLabel(QStringLiteral("Başlama Tarihi"), grpDonem), 0, 0);
    gd->addWidget(txtBasTarih, 0, 1);
    gd->addWidget(new QLabel(QStringLiteral("Bitiş Tarihi"), grpDonem), 0, 2);
    gd->addWidget(txtBitTarih, 0, 3);
    gd->addWidget(btnAyarKaydet, 0, 4);
    root->addWidget(grpDonem);

    auto *grpGiris = new QGroupBox(QStringLiteral("Programa Giriş Bilgileri"), this);
    auto *gg = new QGridLayout(grpGiris);
    txtKullaniciAdi = new QLineEdit(QStringLiteral("KV KULLANICI"), grpGiris);
    txtKullaniciAdi->setObjectName(QStringLiteral("txtKullaniciAdi"));
    txtKullaniciAdi->setMaxLength(50);
    txtSifre = new QLineEdit(grpGiris);
    txtSifre->setObjectName(QStringLiteral("txtSifre"));
    txtSifre->setEchoMode(QLineEdit::Password);
    txtSifreTekrar = new QLineEdit(grpGiris);
    txtSifreTekrar->setObjectName(QStringLiteral("txtSifreTekrar"));
    txtSifreTekrar->setEchoMode(QLineEdit::Password);
    btnVeriTabani = new QPushButton(QStringLiteral("Yeni Veri Tabanını Oluştur"), grpGiris);
    btnVeriTabani->setObjectName(QStringLiteral("btnVeriTabani"));
    btnVeriTabani->setIcon(tema::ikon(QStringLiteral("veritabani"), 16, QStringLiteral("Veri Tabanı")));
    btnVeriTabani->setMinimumHeight(32);
    btnCikis = new QPushButton(QStringLiteral("Çıkış"), grpGiris);
    btnCikis->setObjectName(QStringLiteral("btnCikis"));
    btnCikis->setIcon(tema::ikon(QStringLiteral("cikis"), 16, QStringLiteral("Çıkış")));
    // Keeps Çıkış from becoming the default button when it gets the focus, so Enter does not close
    // the window through it.
    btnCikis->setAutoDefault(false);
    btnCikis->setMinimumHeight(32);
    gg->addWidget(new QLabel(QStringLiteral("Kullanıcı Adı"), grpGiris), 0, 0);
    gg->addWidget(txtKullaniciAdi, 0, 1);
    gg->addWidget(new QLabel(QStringLiteral("Şifre"), grpGiris), 1, 0);
    gg->addWidget(txtSifre, 1, 1);
    gg->addWidget(new QLabel(QStringLiteral("Şifre Tekrarı"), grpGiris), 2, 0);
    gg->addWidget(txtSifreTekrar, 2, 1);
    auto *dugmeler = new QVBoxLayout;
    dugmeler->addWidget(btnVeriTabani);
    dugmeler->addWidget(btnCikis);
    dugmeler->addStretch(1);
    gg->addLayout(dugmeler, 0, 2, 3, 1);
    gg->setColumnStretch(1, 1);
    root->addWidget(grpGiris);
    root->addStretch(1);

    new EnterAsTab(this);

    // textEdited reports typing only, not setText(), so writing the cleaned text back does not
    // call this again.
    connect(txtDatabaseAdi, &QLineEdit::textEdited, this, [this](const QString &t) {
        const QString d = dosyaAdiDuzenle(t);
        if (d != t) {
            const int pos = txtDatabaseAdi->cursorPosition();
            // setText() moves the cursor to the end, so its place is worked out from what was lost
            // before it. If a space is typed as the third character, pos is 3, the cleaned part
            // before the cursor has 2 characters, kayip is 1 and the cursor goes to 2.
            const int kayip = t.left(pos).size() - dosyaAdiDuzenle(t.left(pos)).size();
            txtDatabaseAdi->setText(d);
            txtDatabaseAdi->setCursorPosition(qMax(0, pos - kayip));
        }
    });
    // The period is one year with both ends included: a start of 15.03.2024 gives 15.03.2025 after
    // twelve months and ends one day earlier, on 14.03.2025. An emptied start date leaves the end
    // date as it is.
    connect(txtBasTarih, &DateEdit::valueChanged, this, [this](const QDate &d) {
        if (d.isValid())
            txtBitTarih->setValue(d.addMonths(12).addDays(-1));
    });
    connect(btnAyarKaydet, &QPushButton::clicked, this, [this] { otomatikDonem(); });
    connect(btnVeriTabani, &QPushButton::clicked, this, [this] { olustur(); });
    connect(btnCikis, &QPushButton::clicked, this, &QDialog::reject);

    // What the window shows when it opens.
    txtDatabaseAdi->setText(QStringLiteral("KVDATA") + QString::number(QDate::currentDate().year()));
    otomatikDonem();
    // the file name is what the user types first
    txtDatabaseAdi->setFocus();
    txtDatabaseAdi->selectAll();
}

TfrmGirisAyar::~TfrmGirisAyar()
{
    // A newer window may have taken over the pointer; it is cleared only if it still means this
    // one.
    if (frmGirisAyar == this)
        frmGirisAyar = nullptr;
}

// Proposes the current calendar year. The end date is set directly as well, so it is right even if
// the start date already was 1 January and no change is signalled.
void TfrmGirisAyar::otomatikDonem()
{
    const int yil = QDate::currentDate().year();
    txtBasTarih->setValue(QDate(yil, 1, 1));
    txtBitTarih->setValue(QDate(yil, 12, 31));
}

// Builds the same path as olustur(), from the same cleaned name.
QString TfrmGirisAyar::hedefDosya() const
{
    return ProgramYolu + QStringLiteral("DATALAR/") + dosyaAdiDuzenle(txtDatabaseAdi->text().trimmed())
           + QStringLiteral(".FDB");
}

// Input errors return early with the window open and the focus on the field concerned. Once the
// copy has been tried, the window stays open only if the user kept an existing file; otherwise it
// closes, and the return value tells whether a database was created.
bool TfrmGirisAyar::olustur()
{
    // Cleaned again because text set from code does not pass through the textEdited handler.
    const QString ad = dosyaAdiDuzenle(txtDatabaseAdi->text().trimmed());
    // An empty name would give the file ".FDB" and a single dot "..FDB".
    if (ad.isEmpty() || ad == QLatin1String(".")) {
        msg::info(QStringLiteral("YENİ VERİTABANI İÇİN ÖRNEĞE UYGUN DOSYA ADI BELİRTİNİZ."),
                  QStringLiteral("VERİTABANI DOSYASI"), this);
        txtDatabaseAdi->setFocus();
        return false;
    }
    if (txtBasTarih->isEmpty() || txtBitTarih->isEmpty()) {
        msg::info(QStringLiteral("Dönem İçin Başlama ve Bitiş Tarihleri Belirtilmelidir."), QStringLiteral("Dönem Ekleme"),
                  this);
        txtBasTarih->setFocus();
        return false;
    }
    if (txtKullaniciAdi->text().isEmpty()) {
        msg::info(QStringLiteral("Bir Kullanıcı Adı Belirtmeniz Gerekmektedir."), QStringLiteral("Kullanıcı Ekleme"), this);
        txtKullaniciAdi->setFocus();
        return false;
    }
    if (txtKullaniciAdi->text().trimmed() == QLatin1String("Administrator")) {
        msg::info(QStringLiteral("Kullanıcıya bu ismi veremezsiniz."), QStringLiteral("Geçersiz Bilgi"), this);
        txtKullaniciAdi->setFocus();
        return false;
    }
    // Compared without outer blanks because ilkBilgileriYaz() stores the password trimmed too. Two
    // empty fields match and create a user without a password.
    if (txtSifre->text().trimmed() != txtSifreTekrar->text().trimmed()) {
        msg::info(QStringLiteral("Şifreler Eşleşmediği için Kayıt Yapılamadı. Lütfen Tekrar Şifreleri Giriniz."),
                  QStringLiteral("Yanlış Bilgi Girişi"), this);
        txtSifre->setFocus();
        return false;
    }
    const QString klasor = ProgramYolu + QStringLiteral("DATALAR");
    // mkpath also succeeds when the folder is already there. A failure is reported but does not
    // stop the method; the test for the finished file below then decides.
    if (!QDir().mkpath(klasor))
        msg::info(QStringLiteral("Klasör Oluşturulamadı."), QStringLiteral("Uyarı"), this);

    const QString hedef = klasor + QLatin1Char('/') + ad + QStringLiteral(".FDB");
    // A database in use is never replaced under its users.
    if (QFileInfo::exists(hedef) && acikVeriTabani(hedef)) {
        msg::warning(QStringLiteral("Bu veri tabanı şu anda açık olduğu için üzerine yazılamaz."),
                     QStringLiteral("DATABASE DOSYASI"), this);
        txtDatabaseAdi->setFocus();
        return false;
    }
    // Has to be read before the copy, since afterwards the file exists in both cases. Not copied
    // but there before means that the old file was kept; not copied and not there before means
    // that the copy failed.
    const bool vardi = QFileInfo::exists(hedef);
    const bool kopyalandi = DosyaKopyala(ProgramYolu + QStringLiteral("VL_KV_Sablon.FDB"), hedef, this);
    if (!kopyalandi && vardi) {
        // The user kept the existing file: nothing was created, choose another name.
        txtDatabaseAdi->setFocus();
        return false;
    }
    // Three outcomes: no file, a copy without its first rows, or a complete database. kopyalandi
    // is tested before writing so that the rows go only into a file made by this call.
    if (!QFileInfo::exists(hedef))
        msg::info(QStringLiteral("Yeni DataBase Oluşturma İşlemi Başarısız Olmuştur."), QStringLiteral("DATABASE DOSYASI"),
                  this);
    else if (kopyalandi && !ilkBilgileriYaz(hedef))
        msg::warning(QStringLiteral("Dönem ve kullanıcı bilgileri yeni veri tabanına yazılamadı. "
                                    "İlk girişte varsayılan dönem ve \"Admin\" kullanıcısı oluşturulacaktır."),
                     QStringLiteral("DATABASE DOSYASI"), this);

    // The list is rebuilt from the folder so that it shows what is really on disk.
    if (m_liste) {
        m_liste->clear();
        QStringList adlar;
        DosyalariBul(adlar, klasor, QStringLiteral("*.fdb"));
        m_liste->addItems(adlar);
        if (m_liste->count() > 0) {
            const int i = m_liste->findText(ad + QStringLiteral(".FDB"));
            // findText compares exactly, so a different spelling of the name in the folder gives
            // -1; the first file is selected then, and the list is not left without a choice.
            m_liste->setCurrentIndex(i >= 0 ? i : 0);
        }
    }
    // Stays true when only the first rows failed, because the database exists and can be opened.
    const bool olustu = kopyalandi && QFileInfo::exists(hedef);
    accept();
    return olustu;
}

// Uses a connection of its own, so a database open in the data module is not disturbed. Both rows
// go into one transaction, and an exception before the commit means that neither is kept.
bool TfrmGirisAyar::ilkBilgileriYaz(const QString &dosya)
{
    try {
        fb::Connection c;
        fb::ConnectParams p;
        p.database = dosya;
        p.password = Ayarlar::veriTabaniSifresi(ProgramYolu);
        c.open(p);
        fb::Transaction t(c);
        fb::Query donem(t, QStringLiteral("INSERT INTO TBLCKBCSSFDNM (BASLAMA, BITIS, ACIKLAMA, DURUM) "
                                          "VALUES (:B, :E, :A, :D)"));
        donem.bind(QStringLiteral("B"), txtBasTarih->value())
            .bind(QStringLiteral("E"), txtBitTarih->value())
            .bind(QStringLiteral("A"), QStringLiteral("1.Dönem"))
            .bind(QStringLiteral("D"), kayitDurum::aktif());
        donem.exec();
        const QString sifre = txtSifre->text().trimmed();
        // Without a password the two password columns get NULL; otherwise both get the same hash,
        // and the typed text itself is not stored.
        const QVariant ozet = sifre.isEmpty() ? QVariant() : QVariant(sifreOzeti(sifre));
        fb::Query kul(t, QStringLiteral("INSERT INTO TBLKULLKAYIT (KULLANICIADI, SIFRE, SIFRETEKRAR, TURU, SAVEUSER, SAVEDATE) "
                                        "VALUES (:KA, :S, :S2, :T, :SU, CURRENT_TIMESTAMP)"));
        // The new user is an administrator and is entered as its own creator.
        kul.bind(QStringLiteral("KA"), txtKullaniciAdi->text().trimmed())
            .bind(QStringLiteral("S"), ozet)
            .bind(QStringLiteral("S2"), ozet)
            .bind(QStringLiteral("T"), kullaniciTuru::yonetici())
            .bind(QStringLiteral("SU"), txtKullaniciAdi->text().trimmed());
        kul.exec();
        // Comes after both inserts, so a period without a user or a user without a period cannot
        // be left behind.
        t.commit();
        // Closed before returning, so this connection no longer holds the file when the login
        // opens it.
        c.close();
        return true;
    } catch (const std::exception &) {
        // The reason for the failure is not passed on; the caller keeps the file and shows a
        // general warning.
        return false;
    }
}

} // namespace kv
