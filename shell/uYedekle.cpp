#include "shell/uYedekle.h"

#include "data/Ayarlar.h"
#include "data/uDmDac.h"
#include "data/uGlobals.h"
#include "data/uOrtak.h"
#include "platform/FormKit.h"
#include "platform/Messages.h"
#include "platform/fb/Fb.h"
#include "shell/Lifetime.h"
#include "platform/RadioGroup.h"
#include "shell/Theme.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStorageInfo>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstdio>
#include <zip.h>

namespace kv {

TfrmYedekle *frmYedekle = nullptr;

namespace yedek {

QString tarihMetni(const QDate &d)
{
    return QStringLiteral("%1.%2.%3").arg(d.year()).arg(d.month()).arg(d.day());
}

QString yedekKlasoru(const QString &kok) { return QDir(kok).filePath(QStringLiteral("KV_Yedek")); }

QString zipKlasoru(const QString &kok) { return QDir(yedekKlasoru(kok)).filePath(QStringLiteral("zipliYedek")); }

QString yedekDosyasi(const QString &kok, const QString &veriTabani, const QDate &d)
{
    const QString ad = veriTabani.trimmed();
    const int nokta = ad.indexOf(QLatin1Char('.'));
    const QString kisa = nokta >= 0 ? ad.left(nokta) : QString();
    return yedekKlasoru(kok) + QLatin1Char('/') + kisa + QLatin1Char('_') + tarihMetni(d) + QStringLiteral(".fbk");
}

QString zipDosyasi(const QString &kok, const QDate &d)
{
    return zipKlasoru(kok) + QLatin1Char('/') + tarihMetni(d) + QStringLiteral(".zip");
}

QStringList yazilabilirSurucular()
{
    static const QStringList sahte = {QStringLiteral("tmpfs"), QStringLiteral("devtmpfs"), QStringLiteral("proc"),
                                      QStringLiteral("sysfs"), QStringLiteral("cgroup"), QStringLiteral("cgroup2"),
                                      QStringLiteral("devpts"), QStringLiteral("mqueue"), QStringLiteral("squashfs"),
                                      QStringLiteral("efivarfs"), QStringLiteral("autofs")};
    static const QStringList sistem = {QStringLiteral("/proc"), QStringLiteral("/sys"), QStringLiteral("/dev"),
                                       QStringLiteral("/run"), QStringLiteral("/snap"), QStringLiteral("/boot"),
                                       QStringLiteral("/etc")};
    QStringList out;
    for (const QStorageInfo &s : QStorageInfo::mountedVolumes()) {
        if (!s.isValid() || !s.isReady() || s.isReadOnly())
            continue;
        if (sahte.contains(QString::fromLatin1(s.fileSystemType())))
            continue;
        const QString kok = s.rootPath();
        bool sistemde = false;
        for (const QString &p : sistem)
            if (kok == p || kok.startsWith(p + QLatin1Char('/')))
                sistemde = true;
        if (sistemde)
            continue;
        const QFileInfo fi(kok);
        if (!fi.isWritable() && !QFileInfo(yedekKlasoru(kok)).isWritable())
            continue;
        if (!out.contains(kok))
            out << kok;
    }
    out.sort();
    return out;
}

bool yerineKoy(const QString &gecici, const QString &hedef)
{
    // rename(2) replaces the target in one step
    return std::rename(QFile::encodeName(gecici).constData(), QFile::encodeName(hedef).constData()) == 0;
}

} // namespace yedek

bool KlasoruZiple(const QString &klasor, const QString &zipDosyasi)
{
    const QDir kaynak(klasor);
    if (!kaynak.exists())
        return false;
    int err = 0;
    zip_t *z = zip_open(QFile::encodeName(zipDosyasi).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!z)
        return false;
    const QString hedefMutlak = QFileInfo(zipDosyasi).absoluteFilePath();
    bool ok = true;
    QDirIterator it(klasor, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (ok && it.hasNext()) {
        const QString yol = it.next();
        const QFileInfo fi = it.fileInfo();
        if (fi.absoluteFilePath() == hedefMutlak)
            continue;
        const QByteArray ad = kaynak.relativeFilePath(yol).toUtf8();
        if (fi.isDir()) {
            ok = zip_dir_add(z, ad.constData(), ZIP_FL_ENC_UTF_8) >= 0;
            continue;
        }
        zip_source_t *src = zip_source_file(z, QFile::encodeName(yol).constData(), 0, -1);
        if (!src) {
            ok = false;
            break;
        }
        const zip_int64_t idx = zip_file_add(z, ad.constData(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (idx < 0) {
            zip_source_free(src);
            ok = false;
            break;
        }
        ok = zip_set_file_compression(z, zip_uint64_t(idx), ZIP_CM_DEFLATE, 0) == 0;
    }
    if (!ok) {
        zip_discard(z);
        QFile::remove(zipDosyasi);
        return false;
    }
    if (zip_close(z) != 0) {
        zip_discard(z);
        QFile::remove(zipDosyasi);
        return false;
    }
    return true;
}

TfrmYedekle::TfrmYedekle(QWidget *parent) : QDialog(parent)
{
    frmYedekle = this;
    setObjectName(QStringLiteral("frmYedekle"));
    setWindowTitle(QStringLiteral("DATALARI YEDEKLEME"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setWindowIcon(tema::ikon(QStringLiteral("yedek"), 32, QStringLiteral("Yedek")));
    setFont(tema::icerikFont());

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(10, 10, 10, 10);
    root->setSpacing(8);

    auto *ust = new QGridLayout;
    ust->addWidget(new QLabel(QStringLiteral("Veri Tabanı Seç"), this), 0, 0);
    txtDataBaseler = new QComboBox(this);
    txtDataBaseler->setObjectName(QStringLiteral("txtDataBaseler"));
    ust->addWidget(txtDataBaseler, 0, 1);
    ust->setColumnStretch(1, 1);
    root->addLayout(ust);

    RadioGroup1 = new RadioGroup(QStringLiteral("Yedekleme Yapmak İstediğiniz Sürücüyü Seçiniz."), 4, this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    root->addWidget(RadioGroup1);

    auto *klasorSatir = new QHBoxLayout;
    txtKlasor = new QLineEdit(this);
    txtKlasor->setObjectName(QStringLiteral("txtKlasor"));
    txtKlasor->setReadOnly(true);
    txtKlasor->setPlaceholderText(QStringLiteral("Seçilen klasör"));
    btnKlasorSec = new QToolButton(this);
    btnKlasorSec->setObjectName(QStringLiteral("btnKlasorSec"));
    btnKlasorSec->setText(QStringLiteral("..."));
    btnKlasorSec->setToolTip(QStringLiteral("Klasör Seç"));
    klasorSatir->addWidget(new QLabel(QStringLiteral("Klasör"), this));
    klasorSatir->addWidget(txtKlasor, 1);
    klasorSatir->addWidget(btnKlasorSec);
    root->addLayout(klasorSatir);

    MmYedekle = new QPlainTextEdit(this);
    MmYedekle->setObjectName(QStringLiteral("MmYedekle"));
    MmYedekle->setReadOnly(true);
    MmYedekle->setMaximumBlockCount(20000);
    root->addWidget(MmYedekle, 1);

    auto *dugmeSatir = new QHBoxLayout;
    btnYedekle = new QPushButton(QStringLiteral("Yedekle ve Kapat"), this);
    btnYedekle->setObjectName(QStringLiteral("btnYedekle"));
    btnYedekle->setIcon(tema::ikon(QStringLiteral("yedek"), 16, QStringLiteral("Yedekle Kapat")));
    btnKapat = new QPushButton(QStringLiteral("Programı Kapat"), this);
    btnKapat->setObjectName(QStringLiteral("btnKapat"));
    btnKapat->setIcon(tema::ikon(QStringLiteral("kapat"), 16, QStringLiteral("Programı Kapat")));
    btnDon = new QPushButton(QStringLiteral("Programa Dön"), this);
    btnDon->setObjectName(QStringLiteral("btnDon"));
    btnDon->setIcon(tema::ikon(QStringLiteral("geri"), 16, QStringLiteral("Programa Dön")));
    for (QPushButton *b : {btnYedekle, btnKapat, btnDon}) {
        b->setAutoDefault(false);
        b->setMinimumHeight(34);
        dugmeSatir->addWidget(b);
    }
    root->addLayout(dugmeSatir);

    m_keys = new FunctionKeys(this);
    m_keys->bind(Qt::Key_F3, btnYedekle);
    m_keys->bind(Qt::Key_F6, btnKapat);
    m_keys->bind(Qt::Key_Escape, btnKapat);

    QStringList adlar;
    DosyalariBul(adlar, ProgramYolu + QStringLiteral("DATALAR"), QStringLiteral("*.fdb"));
    txtDataBaseler->addItems(adlar);
    txtDataBaseler->setCurrentIndex(-1);
    m_dosyaSayisi = int(adlar.size());

    m_kokler = yedek::yazilabilirSurucular();
    QStringList secenekler = m_kokler;
    secenekler << QStringLiteral("Seçilen Klasör");
    RadioGroup1->setItems(secenekler);
    RadioGroup1->setItemIndex(0);

    connect(btnKlasorSec, &QToolButton::clicked, this, [this] {
        const QString k = QFileDialog::getExistingDirectory(this, QStringLiteral("Yedekleme Klasörü"), txtKlasor->text());
        if (!k.isEmpty())
            setHedefKlasor(k);
    });
    connect(btnYedekle, &QPushButton::clicked, this, [this] { yedekleVeKapat(); });
    connect(btnKapat, &QPushButton::clicked, this, [this] { programiKapat(); });
    connect(btnDon, &QPushButton::clicked, this, [this] { programaDon(); });
}

TfrmYedekle::~TfrmYedekle()
{
    if (frmYedekle == this)
        frmYedekle = nullptr;
}

void TfrmYedekle::showEvent(QShowEvent *e)
{
    if (!m_gosterildi) {
        m_gosterildi = true;
        RadioGroup1->setItemIndex(0);
        if (QFile::exists(ProgramYolu + QStringLiteral("DataBaseAyar.ini"))) {
            const int i = txtDataBaseler->findText(DataBaseAyar::veriTabani(ProgramYolu));
            if (i >= 0)
                txtDataBaseler->setCurrentIndex(i);
        }
    }
    QDialog::showEvent(e);
}

QString TfrmYedekle::hedefKok() const
{
    const int i = RadioGroup1->itemIndex();
    if (i >= 0 && i < m_kokler.size())
        return m_kokler[i];
    if (i == m_kokler.size())
        return txtKlasor->text().trimmed();
    return QString();
}

void TfrmYedekle::setHedefKlasor(const QString &klasor)
{
    txtKlasor->setText(klasor);
    RadioGroup1->setItemIndex(int(m_kokler.size()));
}

void TfrmYedekle::dugmeler(bool on)
{
    btnYedekle->setEnabled(on);
    btnKapat->setEnabled(on);
    btnDon->setEnabled(on);
}

bool TfrmYedekle::yedekleVeKapat()
{
    const QString ad = txtDataBaseler->currentIndex() >= 0 ? txtDataBaseler->currentText().trimmed() : QString();
    if (ad.isEmpty()) {
        msg::info(QStringLiteral("Yedeklemek istediğiniz VERİ TABANINI Seçiniz"), QStringLiteral("Eksik Bilgi"), this);
        txtDataBaseler->setFocus();
        return false;
    }
    fb::ConnectParams baglanti;
    if (frmDmDac) {
        baglanti = frmDmDac->FDConnection1.params();
        frmDmDac->baglantiyiKapat();
    }
    dugmeler(false);
    m_basarili = false;

    const QDate bugun = QDate::currentDate();
    const QString kok = hedefKok();
    bool klasorler = !kok.isEmpty() && QDir().mkpath(yedek::yedekKlasoru(kok));
    if (!klasorler)
        msg::info(QStringLiteral("Oluşturulamadı"), QStringLiteral("Korvana"), this);
    if (!kok.isEmpty() && !QDir().mkpath(yedek::zipKlasoru(kok)))
        msg::info(QStringLiteral("Oluşturulamadı"), QStringLiteral("Korvana"), this);

    // The day's earlier backup stays until the new one is complete.
    const QString fbk = yedek::yedekDosyasi(kok, ad, bugun);
    const QString fbkGecici = fbk + QStringLiteral(".tmp");
    bool yedekTamam = false;
    try {
        QString sunucu;
        const QString veriTabani = ProgramYolu + QStringLiteral("DATALAR/") + ad;
        // On a PC that reached its data over the network the file lives on the
        // server: the server's service backs it up by the path it sees there.
        if (!QFileInfo::exists(veriTabani) && fb::isRemotePath(baglanti.database))
            sunucu = baglanti.database.left(baglanti.database.indexOf(QLatin1Char(':')));
        QFile::remove(fbkGecici);
        fb::Services svc(sunucu, QStringLiteral("SYSDBA"), Ayarlar::veriTabaniSifresi(ProgramYolu));
        svc.backup(veriTabani, fbkGecici, [this](const QString &satir) {
            MmYedekle->appendPlainText(satir);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
        if (!yedek::yerineKoy(fbkGecici, fbk))
            throw fb::Error(QStringLiteral("%1 yazılamadı.").arg(fbk));
        yedekTamam = true;
    } catch (const fb::Error &e) {
        QFile::remove(fbkGecici);
        msg::error(QStringLiteral("Yedekleme İşlemi Sırasında Oluşan Hatalar.\n") + e.message(), QStringLiteral("Hata"), this);
    } catch (const std::exception &e) {
        QFile::remove(fbkGecici);
        msg::error(QStringLiteral("Yedekleme İşlemi Sırasında Oluşan Hatalar.\n") + QString::fromUtf8(e.what()),
                   QStringLiteral("Hata"), this);
    }

    const QString zip = yedek::zipDosyasi(kok, bugun);
    const QString zipGecici = zip + QStringLiteral(".tmp");
    QFile::remove(zipGecici);
    const bool zipTamam = !kok.isEmpty() && KlasoruZiple(ProgramYolu + QStringLiteral("DATALAR"), zipGecici)
                          && yedek::yerineKoy(zipGecici, zip);
    if (zipTamam) {
        msg::info(QStringLiteral("Zip Yedekleme Yapıldı...\n") + zip, QStringLiteral("Uyarı Mesajı"), this);
    } else {
        QFile::remove(zipGecici);
        msg::warning(QStringLiteral("Zip Yedekleme Tamamlanmadı...\n") + ProgramYolu + QStringLiteral("DATALAR/"),
                     QStringLiteral("Uyarı Mesajı"), this);
    }

    m_basarili = yedekTamam && zipTamam;
    if (m_basarili)
        msg::info(QStringLiteral("Yedekleme İşlemi Tamamlandı"), QStringLiteral("Data Yedekleme"), this);
    else
        msg::warning(QStringLiteral("Yedekleme İşlemi Tamamlanamadı. Hata veren adım yukarıda bildirildi."),
                     QStringLiteral("Data Yedekleme"), this);
    programiSonlandir();
    accept();
    return true;
}

void TfrmYedekle::programiKapat()
{
    if (frmDmDac)
        frmDmDac->baglantiyiKapat();
    programiSonlandir();
    accept();
}

void TfrmYedekle::programaDon() { reject(); }

} // namespace kv
