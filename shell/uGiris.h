#pragma once
// The login: how this PC reaches its data (its own database file or a database
// on the server PC), the connection, the first rows of an empty database, the
// user and password check, the login context, the status bar and the settings
// file. The steps are methods that a test can call one by one; the window only
// wires its controls to them.

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kv {

class RadioGroup;
class UpperLineEdit;

class TfrmGiris : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmGiris(QWidget *parent = nullptr);
    ~TfrmGiris() override;

    /// Shows the window modally (kv::Windows::runModal). True when a user
    /// signed in; otherwise the program has been told to end.
    bool calistir();

    /// Opening: the database list, the stored PC type, the connection type.
    void ac();
    /// 0 local file (server PC), 1 network (terminal PC).
    void baglantiTuruDegisti(int tur);
    int baglantiTuru() const;
    /// The focus entered the database list: an empty list opens the
    /// new-database window.
    void veriTabaniListesineGirildi();
    /// The focus entered the user field: connects, seeds an empty database and
    /// lists the users. False when no database was given or the connection failed.
    bool baglan();
    /// A user was chosen: reads the user's row and the active period.
    void kullaniciSec();
    /// "Programa Giriş" (and every close request but "Çıkış"): checks the user
    /// and password, fills the login context, the status bar and the settings
    /// file, shows the main window and closes. False when the window stays.
    bool girisYap();
    /// "Çıkış": the program ends.
    void cikis();

    bool girisYapildi() const { return m_girildi; }

    RadioGroup *rgBaglantiTuru;
    QLabel *lblVeriTabani;
    QLineEdit *txtServerIP;
    QComboBox *txtDataBaseler;
    UpperLineEdit *txtVeriTabaniAdi;
    QComboBox *txtKullaniciAdi;
    QLineEdit *txtSifre;
    QLabel *lblSifreKontrol;
    QPushButton *btnGiris;
    QPushButton *btnCikis;

protected:
    void closeEvent(QCloseEvent *e) override;
    void reject() override;
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    bool kapanisKarari();
    bool kullaniciOku(const QString &ad);
    bool m_girildi = false;
    bool m_kapaniyor = false;
    bool m_odaktaBaglandi = false; // the focus entering the user field has connected already
};

extern TfrmGiris *frmGiris;

} // namespace kv
