#pragma once
// The backup on exit: a Firebird backup of the chosen database and a zip of
// the whole DATALAR folder, both named by the day, on a writable volume or a
// folder of the user's choice; or an exit without a backup; or back to the
// program. Both are taken from consistent sources (the services backup, and
// for every database in the zip a copy restored from one), proven by reading
// them back, and only then put in place of the day's earlier files.

#include <QDate>
#include <QHash>
#include <QDialog>
#include <QStringList>

namespace fb {
class Services;
struct ConnectParams;
} // namespace fb

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace kv {

class FunctionKeys;
class RadioGroup;

namespace yedek {
/// Year, month and day without leading zeros joined by points: 2024.3.5.
QString tarihMetni(const QDate &d);
/// kok + "/KV_Yedek"
QString yedekKlasoru(const QString &kok);
/// kok + "/KV_Yedek/zipliYedek"
QString zipKlasoru(const QString &kok);
/// The database file name up to its first point, "_", the date text, ".fbk".
QString yedekDosyasi(const QString &kok, const QString &veriTabani, const QDate &d);
/// The date text and ".zip" in the zip folder.
QString zipDosyasi(const QString &kok, const QDate &d);
/// The mount points of the volumes this user can write to, in name order.
QStringList yazilabilirSurucular();
/// Moves the finished temporary file over `hedef` (same folder) in one step,
/// so a reader sees either the old or the complete new file.
bool yerineKoy(const QString &gecici, const QString &hedef);

/// A new name for a working copy the backup makes in DATALAR (the only folder
/// the engine creates databases in): ".yedek-<process>-<n>.tmp", which no
/// database list shows and no zip takes.
QString calismaDosyasi(const QString &datalar);
bool calismaDosyasiMi(const QString &dosyaAdi);
/// Opens the database and reads its tables; throws fb::Error when it cannot.
void dogrula(const fb::ConnectParams &p);
/// Proves a backup file: restored (through svc) as a new database in DATALAR
/// of the place `baglanti` names, opened, then dropped. Throws fb::Error.
void yedegiDogrula(fb::Services &svc, const QString &fbk, const fb::ConnectParams &baglanti,
                   const QString &datalar);
/// A copy of a local database that is consistent whatever other PCs write
/// meanwhile (a services backup restored as a new file in DATALAR; the backup
/// file goes to isKlasoru and is removed). Returns the copy's path; the
/// caller removes it. Throws fb::Error.
QString tutarliKopya(const QString &veriTabani, const QString &datalar, const QString &isKlasoru);
/// Reads every entry of the zip to its end (their checksums) and opens every
/// database in it (copied out to DATALAR for that). False and *hata on the
/// first fault.
bool zipiDogrula(const QString &zipDosyasi, const QString &datalar, QString *hata);
} // namespace yedek

/// The folder's contents with their sub-folders into a zip file (deflate);
/// a file named (by its path relative to the folder) in `yerine` is taken from
/// the file given there. The backup's working copies are left out. False on
/// any error; a half-written file is removed.
bool KlasoruZiple(const QString &klasor, const QString &zipDosyasi, const QHash<QString, QString> &yerine = {});

class TfrmYedekle : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmYedekle(QWidget *parent = nullptr);
    ~TfrmYedekle() override;

    /// "Yedekle ve Kapat" (F3): backs up and ends the program. False when no
    /// database was chosen (the window stays).
    bool yedekleVeKapat();
    /// "Programı Kapat" (F6, Esc): closes the connection and ends the program.
    void programiKapat();
    /// "Programa Dön": closes this window; the program runs on.
    void programaDon();

    /// The chosen volume or folder where KV_Yedek goes.
    QString hedefKok() const;
    /// Chooses a folder of the user's choice (what the folder picker does).
    void setHedefKlasor(const QString &klasor);

    /// True when the last backup wrote both files.
    bool basarili() const { return m_basarili; }

    QComboBox *txtDataBaseler;
    RadioGroup *RadioGroup1;
    QLineEdit *txtKlasor;
    QToolButton *btnKlasorSec;
    QPlainTextEdit *MmYedekle;
    QPushButton *btnYedekle;
    QPushButton *btnKapat;
    QPushButton *btnDon;

protected:
    void showEvent(QShowEvent *e) override;

private:
    void dugmeler(bool on);
    QStringList m_kokler;
    int m_dosyaSayisi = 0;
    bool m_basarili = false;
    bool m_gosterildi = false;
    FunctionKeys *m_keys;
};

extern TfrmYedekle *frmYedekle;

} // namespace kv
