/*
 * Runs the closing dialog and the backup behind it. yedekleVeKapat closes the program's
 * connection, then makes two results one after the other: an .fbk of the chosen database and a zip
 * of DATALAR. Both follow the same path: written under a .tmp name, read back, then renamed over
 * the day's file, so a failure on the way leaves the earlier file in place. The helpers in yedek
 * build names, make and drop working copies and do the proving. Errors travel as fb::Error or as a
 * filled message text, and the dialog turns them into message boxes.
 */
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
#include <QHash>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstdio>
#include <zip.h>

namespace kv {

TfrmYedekle *frmYedekle = nullptr;

namespace yedek {

// Because nothing is padded, names do not sort by date: 2024.10.1 comes before 2024.3.5 as text. A
// second backup on one day gets the same name and replaces the first.
QString tarihMetni(const QDate &d)
{
    return QStringLiteral("%1.%2.%3").arg(d.year()).arg(d.month()).arg(d.day());
}

QString yedekKlasoru(const QString &kok) { return QDir(kok).filePath(QStringLiteral("KV_Yedek")); }

QString zipKlasoru(const QString &kok) { return QDir(yedekKlasoru(kok)).filePath(QStringLiteral("zipliYedek")); }

// With kok "/mnt/usb" and "data.fdb" on 5 March 2024 the result is
// "/mnt/usb/KV_Yedek/data_2024.3.5.fbk". The path is only put together here; the folder must be
// made by the caller.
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

// Filters the mounted volumes in turn by state, file system type, place and write permission. The
// result feeds the choices of the dialog, whose order hedefKok relies on.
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
        // The slash in the prefix test keeps the match to whole folder names: "/dev" and
        // "/dev/shm" are dropped, "/devices" is not.
        for (const QString &p : sistem)
            if (kok == p || kok.startsWith(p + QLatin1Char('/')))
                sistemde = true;
        if (sistemde)
            continue;
        const QFileInfo fi(kok);
        // A volume whose root is closed to the user still counts when a KV_Yedek folder the user
        // can write to is already there.
        if (!fi.isWritable() && !QFileInfo(yedekKlasoru(kok)).isWritable())
            continue;
        // One root can be listed by more than one mount; it is offered once.
        if (!out.contains(kok))
            out << kok;
    }
    out.sort();
    return out;
}

// Both paths must lie on one file system, since rename does not move data between volumes. The
// callers ensure this by naming the temporary file as the target plus ".tmp". On failure the
// target is left as it was.
bool yerineKoy(const QString &gecici, const QString &hedef)
{
    // rename(2) replaces the target in one step
    return std::rename(QFile::encodeName(gecici).constData(), QFile::encodeName(hedef).constData()) == 0;
}

bool calismaDosyasiMi(const QString &ad) { return ad.startsWith(QLatin1String(".yedek-")); }

// The process number keeps two running programs on one PC apart, the counter keeps the calls
// within one program apart: process 4711 gets ".yedek-4711-1.tmp", then ".yedek-4711-2.tmp". The
// prefix must match calismaDosyasiMi, or the copies would end up in the zip.
QString calismaDosyasi(const QString &datalar)
{
    static int sira = 0;
    return QDir(datalar).filePath(QStringLiteral(".yedek-%1-%2.tmp").arg(QCoreApplication::applicationPid()).arg(++sira));
}

// Opening alone would show little, so the system catalogue is read as well. RDB$RELATIONS lists
// the system tables too, so even a database without tables of its own gives a count above zero;
// zero or no row is treated as a failure.
void dogrula(const fb::ConnectParams &p)
{
    fb::Connection c;
    c.open(p);
    fb::Transaction t(c);
    t.setReadOnly(true);
    fb::Query q(t, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS"));
    q.open();
    if (q.isEmpty() || q.rows().first().value(0).toInt() <= 0)
        throw fb::Error(QStringLiteral("%1: tablo bulunamadı").arg(p.database));
    t.commit();
    c.close();
}

namespace {
// Drops a working copy the backup made (the file goes with it); a copy that
// cannot be opened any more is only removed where it is local.
void birak(const fb::ConnectParams &p)
{
    // Errors of the engine end here, so callers can use this while another exception is on its way
    // without losing that one. A local file is then deleted directly; a remote one cannot be
    // reached by a file path and stays.
    try {
        fb::Connection c;
        c.open(p);
        c.dropDatabase();
    } catch (const fb::Error &) {
        if (!fb::isRemotePath(p.database))
            QFile::remove(p.database);
    }
}

} // namespace

void yedegiDogrula(fb::Services &svc, const QString &fbk, const fb::ConnectParams &baglanti, const QString &datalar)
{
    // restored as a new database and opened: the file can be read back whole.
    // Over the network the server restores it, into its own DATALAR.
    const QString yol = calismaDosyasi(datalar);
    // The copy takes over the login of the source and differs in its path only. For a remote
    // source the server prefix is kept: "srv:/kv/DATALAR/data.fdb" gives "srv:" plus the path of
    // the working copy. For a local one the path stands alone.
    fb::ConnectParams kopya = baglanti;
    kopya.database = fb::isRemotePath(baglanti.database)
        ? baglanti.database.left(baglanti.database.indexOf(QLatin1Char(':')) + 1) + yol
        : yol;
    try {
        // The restore gets the path without the server prefix, because svc already stands for the
        // place it works in; the connection opened by dogrula needs the prefix.
        svc.restore(fbk, yol, false);
        dogrula(kopya);
    } catch (...) {
        // A restore that broke off may have left part of a file, so the copy is dropped on this
        // path too before the error goes on to the caller.
        birak(kopya);
        throw;
    }
    birak(kopya);
}

// Goes from database to backup file to new database, because the backup is a snapshot while a
// plain file copy could catch pages from different moments. The copy is opened once before its
// path is handed out, so a caller that gets a path has a database that can be read.
QString tutarliKopya(const QString &veriTabani, const QString &datalar, const QString &isKlasoru)
{
    fb::Services svc(QString(), QStringLiteral("SYSDBA"), QString());
    const QString fbk = QDir(isKlasoru).filePath(QStringLiteral("kopya.fbk"));
    // The name is the same on every call and the caller uses one folder for all its databases, so
    // the file of an earlier round must be gone.
    QFile::remove(fbk);
    const QString kopya = calismaDosyasi(datalar);
    try {
        svc.backup(veriTabani, fbk);
        svc.restore(fbk, kopya, false);
        // Removed as soon as it is restored, so that the backup files of several databases do not
        // add up on the disk.
        QFile::remove(fbk);
        fb::ConnectParams p;
        p.database = kopya;
        dogrula(p);
    } catch (...) {
        QFile::remove(fbk);
        // The caller gets no path when this throws, so the half-made copy has to be removed here.
        QFile::remove(kopya);
        throw;
    }
    return kopya;
}

// Walks the entries until one fails. An entry ending in .fdb is written to a working copy while it
// is read, then opened with dogrula; other entries are read and thrown away. *hata is written on
// failure only, so the caller may pass a text that is empty and test it afterwards.
bool zipiDogrula(const QString &zipDosyasi, const QString &datalar, QString *hata)
{
    int err = 0;
    // ZIP_CHECKCONS makes libzip compare the directory of the archive with the entry headers at
    // opening, which finds a cut or mixed-up file before any entry is read.
    zip_t *z = zip_open(QFile::encodeName(zipDosyasi).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &err);
    if (!z) {
        *hata = QStringLiteral("%1 açılamadı").arg(zipDosyasi);
        return false;
    }
    bool ok = true;
    const zip_int64_t n = zip_get_num_entries(z, 0);
    for (zip_int64_t i = 0; ok && i < n; ++i) {
        const QString ad = QString::fromUtf8(zip_get_name(z, zip_uint64_t(i), 0));
        // Folder entries end in a slash and hold no data to check.
        if (ad.endsWith(QLatin1Char('/')))
            continue;
        const bool veriTabani = ad.endsWith(QLatin1String(".fdb"), Qt::CaseInsensitive);
        zip_file_t *f = zip_fopen_index(z, zip_uint64_t(i), 0);
        if (!f) {
            ok = false;
            *hata = QStringLiteral("%1 okunamadı").arg(ad);
            break;
        }
        // every entry read to its end (its checksum); a database is copied out
        // and opened
        const QString disari = veriTabani ? calismaDosyasi(datalar) : QString();
        QFile out(disari);
        if (veriTabani && !out.open(QIODevice::WriteOnly))
            ok = false;
        char buf[1 << 16];
        zip_int64_t got;
        // Reading goes on until zip_fread gives 0 at the end or a negative number on an error;
        // libzip compares the checksum when the end is reached, so stopping early would prove
        // nothing. A short write, as on a full disk, fails the entry too.
        while (ok && (got = zip_fread(f, buf, sizeof buf)) > 0)
            if (veriTabani && out.write(buf, got) != got)
                ok = false;
        if (got < 0)
            ok = false;
        zip_fclose(f);
        // Closed before dogrula opens the same path, so that the last buffered bytes are on disk.
        out.close();
        if (!ok) {
            *hata = QStringLiteral("%1 okunamadı").arg(ad);
        } else if (veriTabani) {
            fb::ConnectParams p;
            p.database = disari;
            try {
                dogrula(p);
            } catch (const fb::Error &e) {
                ok = false;
                *hata = QStringLiteral("%1 açılamadı: %2").arg(ad, e.message());
            }
            birak(p);
        }
        // Covers the cases in which birak was not reached, such as a failed write; after a
        // successful drop there is nothing left to remove.
        if (veriTabani)
            QFile::remove(disari);
    }
    // The archive was opened for reading, so it is let go without writing anything back.
    zip_discard(z);
    return ok;
}

} // namespace yedek

// Adds the entries first and leaves the reading and packing of the files to zip_close, as libzip
// does. Every source file, those in yerine included, must therefore stay in place until this
// returns. A key of yerine must be spelled like the relative path found here: with "2023/data.fdb"
// as key, the entry keeps that name but its bytes come from the file given as value.
bool KlasoruZiple(const QString &klasor, const QString &zipDosyasi, const QHash<QString, QString> &yerine)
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
    // Hidden files are asked for so that nothing of the folder is missed. This also brings up the
    // working copies with their leading dot, which the test in the loop takes out again.
    QDirIterator it(klasor, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (ok && it.hasNext()) {
        const QString yol = it.next();
        const QFileInfo fi = it.fileInfo();
        // The zip itself could lie inside the folder and must not be packed into itself.
        if (fi.absoluteFilePath() == hedefMutlak || yedek::calismaDosyasiMi(fi.fileName()))
            continue;
        const QString goreli = kaynak.relativeFilePath(yol);
        const QByteArray ad = goreli.toUtf8();
        if (fi.isDir()) {
            // Folders get entries of their own, so that empty ones are there after unpacking.
            ok = zip_dir_add(z, ad.constData(), ZIP_FL_ENC_UTF_8) >= 0;
            continue;
        }
        const QString dosya = yerine.value(goreli, yol);
        zip_source_t *src = zip_source_file(z, QFile::encodeName(dosya).constData(), 0, -1);
        if (!src) {
            ok = false;
            break;
        }
        const zip_int64_t idx = zip_file_add(z, ad.constData(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (idx < 0) {
            // The archive takes over the source only when zip_file_add succeeds; after a failure
            // it still belongs to this function.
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
        // A failed zip_close leaves the archive open, so it has to be discarded to free it.
        zip_discard(z);
        QFile::remove(zipDosyasi);
        return false;
    }
    return true;
}

// Builds the controls, then fills the two lists the backup depends on. The databases and volumes
// are read once here, so a disk mounted while the window exists does not appear.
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
    // The log keeps the last 20000 lines and drops the oldest, so a long backup report cannot grow
    // without limit.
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
        // Otherwise Enter in another field of the dialog could press one of these, and each of
        // them ends something.
        b->setAutoDefault(false);
        b->setMinimumHeight(34);
        dugmeSatir->addWidget(b);
    }
    root->addLayout(dugmeSatir);

    m_keys = new FunctionKeys(this);
    m_keys->bind(Qt::Key_F3, btnYedekle);
    m_keys->bind(Qt::Key_F6, btnKapat);
    // Esc shares the button of F6: it ends the program, unlike the usual Esc of a dialog, which
    // would only close the window.
    m_keys->bind(Qt::Key_Escape, btnKapat);

    QStringList adlar;
    DosyalariBul(adlar, ProgramYolu + QStringLiteral("DATALAR"), QStringLiteral("*.fdb"));
    txtDataBaseler->addItems(adlar);
    // Nothing is chosen at first, so a backup cannot start on a database that merely came first in
    // the list.
    txtDataBaseler->setCurrentIndex(-1);
    m_dosyaSayisi = int(adlar.size());

    m_kokler = yedek::yazilabilirSurucular();
    QStringList secenekler = m_kokler;
    // The folder choice is added after the volumes, so its index equals m_kokler.size(); hedefKok
    // and setHedefKlasor count on that.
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

// Only the first showing sets the defaults; a later one keeps what the user chose. The database
// named in DataBaseAyar.ini is selected if the list holds exactly that text, upper and lower case
// included; otherwise the choice stays empty.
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

// Translates the radio index into a path. With the volumes "/" and "/mnt/usb", index 0 and 1 give
// these, 2 gives the text of the folder box, and -1 gives an empty text. Callers must expect the
// empty text, also when no folder has been picked yet.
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

// Once a database is chosen there is no way back to the program: the connection is closed, the
// buttons stay disabled and the end is reached whatever the outcome. A failed .fbk does not stop
// the zip, so one of the two may still succeed. The return value says that the run took place;
// basarili() says whether both results are good.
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
        // Taken before closing, since these settings tell later whether the data was reached over
        // the network. Without frmDmDac they stay at their defaults.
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

    // The day's earlier files stay until the new ones are complete and proven.
    const QString datalar = ProgramYolu + QStringLiteral("DATALAR");
    const QString veriTabani = datalar + QLatin1Char('/') + ad;
    const QString fbk = yedek::yedekDosyasi(kok, ad, bugun);
    const QString fbkGecici = fbk + QStringLiteral(".tmp");
    // Writes a line to the log and lets the window repaint, as the backup runs in the same thread.
    // User input is held back so that no click can start something in the middle of it.
    auto satir = [this](const QString &s) {
        MmYedekle->appendPlainText(s);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    bool yedekTamam = false;
    try {
        // On a PC that reached its data over the network the file lives on the
        // server: the server's service backs it up by the path it sees there.
        fb::ConnectParams kaynak;
        kaynak.password = Ayarlar::veriTabaniSifresi(ProgramYolu);
        kaynak.database = veriTabani;
        QString sunucu;
        // Both conditions are needed: a file that exists here is backed up locally even if the
        // connection named a server. For "srv:/kv/DATALAR/data.fdb" the server becomes "srv", the
        // part before the first colon.
        if (!QFileInfo::exists(veriTabani) && fb::isRemotePath(baglanti.database)) {
            sunucu = baglanti.database.left(baglanti.database.indexOf(QLatin1Char(':')));
            kaynak.database = sunucu + QLatin1Char(':') + veriTabani;
        }
        // A run that was broken off may have left its file under this name.
        QFile::remove(fbkGecici);
        fb::Services svc(sunucu, QStringLiteral("SYSDBA"), kaynak.password);
        // the services backup reads the database as one snapshot, whatever
        // other PCs write meanwhile
        svc.backup(veriTabani, fbkGecici, satir);
        satir(QStringLiteral("Yedek dosyası geri yüklenerek doğrulanıyor..."));
        try {
            yedek::yedegiDogrula(svc, fbkGecici, kaynak, datalar);
        } catch (const fb::Error &e) {
            throw fb::Error(QStringLiteral("Yedek dosyası doğrulanamadı; günün önceki yedeği korundu.\n") + e.message());
        }
        // Reached only after the restore test, because this step replaces the day's earlier backup
        // for good.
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
    QString zipHatasi;
    bool zipTamam = false;
    // zipHatasi steers this block: empty means all went well so far, and each step runs only while
    // it is empty. The first failure thus skips the rest and its text reaches the message below.
    // Without a target folder the block is skipped and zipTamam stays false.
    if (!kok.isEmpty()) {
        // A database file copied while other PCs write to it is no database:
        // each goes into the zip as a consistent copy of its own.
        QHash<QString, QString> kopyalar;
        QTemporaryDir is;
        const QDir kaynak(datalar);
        QDirIterator it(datalar, {QStringLiteral("*.fdb")}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (zipHatasi.isEmpty() && it.hasNext()) {
            const QString yol = it.next();
            if (yedek::calismaDosyasiMi(it.fileName()))
                continue;
            satir(QStringLiteral("%1 için tutarlı kopya alınıyor...").arg(kaynak.relativeFilePath(yol)));
            try {
                // The key is the path relative to DATALAR, the form in which KlasoruZiple looks it
                // up; an absolute path would not be found there and the live file would be packed.
                kopyalar.insert(kaynak.relativeFilePath(yol), yedek::tutarliKopya(yol, datalar, is.path()));
            } catch (const fb::Error &e) {
                zipHatasi = QStringLiteral("%1 kopyalanamadı: %2").arg(kaynak.relativeFilePath(yol), e.message());
            }
        }
        if (zipHatasi.isEmpty() && !KlasoruZiple(datalar, zipGecici, kopyalar))
            zipHatasi = QStringLiteral("%1 yazılamadı.").arg(zipGecici);
        // Not earlier, because the copies are read while the zip is being closed. It also runs
        // after a failure and clears the copies made up to then.
        for (const QString &k : std::as_const(kopyalar))
            QFile::remove(k);
        if (zipHatasi.isEmpty()) {
            satir(QStringLiteral("Zip yedeği doğrulanıyor..."));
            if (!yedek::zipiDogrula(zipGecici, datalar, &zipHatasi))
                zipHatasi = QStringLiteral("Zip yedeği doğrulanamadı; günün önceki zip yedeği korundu.\n") + zipHatasi;
        }
        if (zipHatasi.isEmpty() && !yedek::yerineKoy(zipGecici, zip))
            zipHatasi = QStringLiteral("%1 yazılamadı.").arg(zip);
        zipTamam = zipHatasi.isEmpty();
    }
    if (zipTamam) {
        msg::info(QStringLiteral("Zip Yedekleme Yapıldı...\n") + zip, QStringLiteral("Uyarı Mesajı"), this);
    } else {
        QFile::remove(zipGecici);
        msg::warning(QStringLiteral("Zip Yedekleme Tamamlanmadı...\n") + ProgramYolu + QStringLiteral("DATALAR/")
                         + (zipHatasi.isEmpty() ? QString() : QStringLiteral("\n") + zipHatasi),
                     QStringLiteral("Uyarı Mesajı"), this);
    }

    // A single good result is not enough for success.
    m_basarili = yedekTamam && zipTamam;
    if (m_basarili)
        msg::info(QStringLiteral("Yedekleme İşlemi Tamamlandı"), QStringLiteral("Data Yedekleme"), this);
    else
        msg::warning(QStringLiteral("Yedekleme İşlemi Tamamlanamadı. Hata veren adım yukarıda bildirildi."),
                     QStringLiteral("Data Yedekleme"), this);
    // Both outcomes lead here; a failed backup is reported but does not keep the program open.
    programiSonlandir();
    accept();
    return true;
}

// Leaves without a backup, but still closes the connection before the program ends.
void TfrmYedekle::programiKapat()
{
    if (frmDmDac)
        frmDmDac->baglantiyiKapat();
    programiSonlandir();
    accept();
}

// The connection was not touched on this path, so the program can go on with it.
void TfrmYedekle::programaDon() { reject(); }

} // namespace kv
