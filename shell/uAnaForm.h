#pragma once
// The main window of Korvana: the navigation bar on the left, the large-button
// toolbar on top, the list and statement windows as tabs, the status bar, the
// commands of the shell itself, and what closing the window does.

#include "platform/WindowRegistry.h"

#include <QKeySequence>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QSize>

class QAction;
class QCloseEvent;
class QLabel;
class QTabWidget;
class QToolBar;

namespace kv {

class FunctionKeys;
class NavigationBar;
class TfrmDataBaglanti;

/// This PC's IPv4 address in dotted form (the first one of an interface that
/// is up and is not the loopback), or an empty text.
QString YerelIPAdresi();

/// What the toolbar presets in a new entry form beside the client, date, time and "TL".
enum class OnAyar { Yok, Cari, Kasa, Hesap };

/// One item of the navigation bar: its text, the window it opens (the form's
/// class name) or the shell command it runs, and its picture slot.
struct AnaMenuOgesi
{
    QString metin;
    QString nesne;   ///< object name of the action ("niCariKayitListesi")
    QString pencere; ///< window name, or a command of the main window ("komut:...")
    QString ikon;
    bool sadeceYonetici = false;
};

struct AnaMenuGrubu
{
    QString metin;
    QString nesne;
    QString ikon;
    QList<AnaMenuOgesi> ogeler;
};

/// One button of the toolbar.
struct UstMenuButonu
{
    QString metin;
    QString ipucu;
    QString nesne;
    QString pencere; ///< window name, or "komut:..."
    QKeyCombination tus;
    bool yeniGrup = false; ///< a separator before it
    OnAyar onAyar = OnAyar::Yok;
    QSize boyut;           ///< entry forms: the size they are shown at
    QString ikon;
};

/// The navigation bar's groups and items, in their order.
const QList<AnaMenuGrubu> &anaMenu();
/// The toolbar's buttons, left to right.
const QList<UstMenuButonu> &ustMenu();

class TfrmAnaForm : public QMainWindow, public WindowHost
{
    Q_OBJECT
public:
    /// What closing the main window does for a stored PC type.
    enum class Kapanis {
        Yedekle, ///< "ServerPC" or none stored: the backup window decides
        Bitir,   ///< "TerminalPC": the program ends without a backup
        Kapat    ///< any other text: the window closes, the program ends
    };
    static Kapanis kapanisKarari(const QString &pcTipi);

    /// Sets the program's folders below programYolu (creating them), applies
    /// Tumu.ini when present, builds the window. Does not run the login.
    explicit TfrmAnaForm(const QString &programYolu, QWidget *parent = nullptr);
    ~TfrmAnaForm() override;

    /// Shows the login modally (the last step of the window's creation). A
    /// successful login has shown this window; otherwise the program is ending.
    void girisiCalistir();

    // WindowHost
    void addTab(QWidget *w, const QString &title) override;
    void activateTab(QWidget *w) override;
    QWidget *hostWidget() override { return this; }

    /// Status bar panels 1 to 3 from the login context, and the items that
    /// depend on the user type. The login and the database switch call it.
    void oturumuGoster();
    /// The three texts oturumuGoster() writes.
    static QString kullaniciMetni();
    static QString veriTabaniMetni();
    static QString donemMetni();

    /// Restores the window and brings it to the front (a second copy asked).
    void oneGetir();

    // Commands of the shell
    void firmaDegistir();
    void dbDegistir();
    void gridAyarlariniSil();
    void internetSayfasinaGit();
    /// Opens a window of the menu or toolbar by its name with the toolbar's presets.
    QWidget *pencereAc(const QString &pencere, OnAyar onAyar = OnAyar::Yok, const QSize &boyut = QSize());
    /// Runs a table entry: a shell command or a window.
    void calistir(const QString &pencere, OnAyar onAyar = OnAyar::Yok, const QSize &boyut = QSize());

    /// The menu and toolbar actions by object name (nullptr when unknown).
    QAction *eylem(const QString &nesne) const;
    /// Enables every item whose window is registered (items become live as
    /// windows are registered).
    void eylemleriGuncelle();

    NavigationBar *navAnaMenu = nullptr;
    QToolBar *UstMenuTool = nullptr;
    QTabWidget *dxTabbedMDIManager1 = nullptr;
    QLabel *sbKullanici = nullptr;
    QLabel *sbVeriTabani = nullptr;
    QLabel *sbDonem = nullptr;
    QLabel *sbWeb = nullptr;
    QPointer<TfrmDataBaglanti> frmDataBaglanti;

protected:
    void closeEvent(QCloseEvent *e) override;
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void menuyuKur();
    void ustMenuyuKur();
    void durumCubugunuKur();
    QAction *eylemOlustur(const QString &nesne, const QString &metin, const QString &ikon,
                          const QString &pencere, OnAyar onAyar, const QSize &boyut);
    /// Repaints the tabs' close buttons; `uzerindeki` is the tab under the mouse
    /// (-1 none, -2 unchanged).
    void kapatmaDugmeleriniGuncelle(int uzerindeki = -2);

    QList<QAction *> m_eylemler;
    FunctionKeys *m_keys = nullptr;
};

extern TfrmAnaForm *frmAnaForm;

} // namespace kv
