/*
 * Runs the main window: it builds the side menu, toolbar, tab area and status bar, and turns each
 * click or key into a window or a command. Two static tables describe the menu and the toolbar;
 * eylemOlustur makes an action from each entry, and its trigger goes through calistir, which
 * either runs a command or calls pencereAc. Opened tab windows come back through addTab. The
 * window registry decides which actions are enabled, so registrations must precede the refresh in
 * eylemleriGuncelle. Closing is decided in closeEvent by the PC's type, with a backup window first
 * on a server.
 */
#include "shell/uAnaForm.h"
#include "data/PencereAdlari.h"

#include "data/Ayarlar.h"
#include "data/KodDegerleri.h"
#include "data/uDmDac.h"
#include "data/uGlobals.h"
#include "platform/FormKit.h"
#include "platform/Messages.h"
#include "platform/Turkce.h"
#include "shell/InterfaceTexts.h"
#include "shell/Lifetime.h"
#include "shell/NavigationBar.h"
#include "shell/Theme.h"
#include "shell/uDataBaglanti.h"
#include "shell/uGiris.h"
#include "shell/uYedekle.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QNetworkInterface>
#include <QPainter>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

namespace kv {

// Set by the constructor and cleared by the destructor, so other code must expect nullptr before
// and after the main window's life.
TfrmAnaForm *frmAnaForm = nullptr;

namespace {

// Marks an entry's target as a command instead of a window name. eylemleriGuncelle tests only this
// prefix, while calistir compares whole strings, so a new command needs a branch there too;
// otherwise it ends in pencereAc, finds no registered window and does nothing.
const QString kKomut = QStringLiteral("komut:");
const QString kFirmaDegistir = QStringLiteral("komut:FirmaDegistir");
const QString kDbDegistir = QStringLiteral("komut:DbDegistir");
const QString kGridAyarSil = QStringLiteral("komut:GridAyarlariniSil");
const QString kInternet = QStringLiteral("komut:InternetSayfasi");
const QString kCikis = QStringLiteral("komut:Cikis");

// Builds one menu entry from UTF-8 literals. The target is either a registered window's name or
// one of the command strings above.
AnaMenuOgesi oge(const char *metin, const char *nesne, const QString &pencere, const char *ikon,
                 WindowKind yol = WindowKind::Tab)
{
    return AnaMenuOgesi{QString::fromUtf8(metin), QString::fromUtf8(nesne), pencere, QString::fromUtf8(ikon), yol};
}

const WindowKind kModal = WindowKind::Modal;

// The background picture over the whole client area with the logo in its middle;
// the tabs cover it once a window is open.
class ArkaPlan : public QWidget
{
public:
    explicit ArkaPlan(QWidget *parent) : QWidget(parent), m_logo(tema::logo()) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        // Drawn in the widget's current size at each paint, so gradient and logo stay fitted and
        // centred after a resize or when the tabs appear.
        QPainter p(this);
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, QColor(0xEA, 0xF2, 0xFD));
        g.setColorAt(1, tema::Zemin);
        p.fillRect(rect(), g);
        p.drawPixmap(width() / 2 - m_logo.width() / 2, height() / 2 - m_logo.height() / 2, m_logo);
    }

private:
    QPixmap m_logo;
};

// A tab's close button that shows, and acts, only on the active tab and on the
// tab under the mouse.
class SekmeKapat : public QAbstractButton
{
public:
    SekmeKapat(QTabBar *bar, std::function<void(int)> kapat) : QAbstractButton(bar), m_bar(bar), m_kapat(std::move(kapat))
    {
        setFixedSize(16, 16);
        setCursor(Qt::ArrowCursor);
        setToolTip(QStringLiteral("Kapat"));
        // The visibility test is repeated at the click, because a hidden button is merely not
        // painted and still receives the mouse.
        connect(this, &QAbstractButton::clicked, this, [this] {
            const int i = index();
            if (i >= 0 && gorunur(i))
                m_kapat(i);
        });
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const int i = index();
        if (i < 0 || !gorunur(i))
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (underMouse()) {
            p.setBrush(tema::Uzerinde);
            p.setPen(QColor(0xC2, 0xA1, 0x69));
            p.drawRoundedRect(rect().adjusted(0, 0, -1, -1), 2, 2);
        }
        p.setPen(QPen(tema::Yazi, 1.6));
        // An inset of 4.5 on each side of the 16 pixel button leaves a cross of 7 by 7.
        const QRectF r = QRectF(rect()).adjusted(4.5, 4.5, -4.5, -4.5);
        p.drawLine(r.topLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomLeft());
    }
    // paintEvent draws the frame by underMouse(), so entering and leaving must each cause a
    // repaint.
    void enterEvent(QEnterEvent *) override { update(); }
    void leaveEvent(QEvent *) override { update(); }

private:
    // Finds the tab this button now belongs to. Tabs can be dragged and closed, so a number
    // remembered at creation would soon point at another tab. Both sides are searched because the
    // style chooses the side; -1 means the button is on no tab.
    int index() const
    {
        for (int i = 0; i < m_bar->count(); ++i)
            if (m_bar->tabButton(i, QTabBar::RightSide) == this || m_bar->tabButton(i, QTabBar::LeftSide) == this)
                return i;
        return -1;
    }
    bool gorunur(int i) const
    {
        // The property holds the tab under the mouse, or -1 for none, which no valid index equals.
        // It is kept up to date by kapatmaDugmeleriniGuncelle.
        return i == m_bar->currentIndex() || i == m_bar->property("uzerindekiSekme").toInt();
    }
    QTabBar *m_bar;
    std::function<void(int)> m_kapat;
};

// Keeps the tab area hidden while it has no tab, so the background shows.
class SekmeAlani : public QTabWidget
{
public:
    using QTabWidget::QTabWidget;
    // Called after a tab was added or removed, when count() already has the new number. It may be
    // empty, so both callers test it first.
    std::function<void()> degisti;

protected:
    void tabInserted(int) override
    {
        if (degisti)
            degisti();
    }
    void tabRemoved(int) override
    {
        if (degisti)
            degisti();
    }
};

} // namespace

// Returns the first IPv4 address of an interface that is up, running and not the loopback. With
// several network cards the system's order decides; with none the result is an empty string.
QString YerelIPAdresi()
{
    for (const QNetworkInterface &ni : QNetworkInterface::allInterfaces()) {
        const auto f = ni.flags();
        if (!(f & QNetworkInterface::IsUp) || !(f & QNetworkInterface::IsRunning) || (f & QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry &e : ni.addressEntries()) {
            const QHostAddress a = e.ip();
            if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback())
                return a.toString();
        }
    }
    return QString();
}

// The table of the side menu, built at the first call and kept for the whole run, so the returned
// reference stays valid. Each group holds caption, object name, icon slot and its entries; the
// object names are what eylem() searches for.
const QList<AnaMenuGrubu> &anaMenu()
{
    static const QList<AnaMenuGrubu> menu = {
        {QStringLiteral("Cari"), QStringLiteral("nbgCari"), QStringLiteral("cari"),
         {oge("Cari Kayıt Listesi", "niCariKayitListesi", pencere::TfrmCariListe, "cariliste"),
          oge("Cari Bakiye Listesi", "niCariBakiyeListesi", pencere::TfrmCariBakiyeList, "caribakiye"),
          oge("Cari Ekstre", "niCariEkstre", pencere::TfrmCariHarList, "cariekstre"),
          oge("Cari Hareketler", "niCariHareketler", pencere::TfrmSiraliCariHarList, "carihareket"),
          oge("Cari İşlem Adı Listesi", "niCariIslemAdiListesi", pencere::TfrmCariIslemAdiList, "cariislem")}},
        {QStringLiteral("Kasa"), QStringLiteral("nbgKasa"), QStringLiteral("kasa"),
         {oge("Kasa Listesi", "niKasaListesi", pencere::TfrmKasaListe, "kasaliste"),
          oge("Kasa Ekstre", "niKasaEkstre", pencere::TfrmKasaHarList, "kasaekstre"),
          oge("Kasa Hareketleri", "niKasaHareketleri", pencere::TfrmSiraliKasaHarList, "kasahareket")}},
        {QStringLiteral("Banka Hesap"), QStringLiteral("nbgBankaHesap"), QStringLiteral("banka"),
         {oge("Hesap Listesi", "niHesapListesi", pencere::TfrmBnkHesapList, "hesapliste"),
          oge("Hesap Ekstre", "niHesapEkstre", pencere::TfrmBnkHesapHareket, "hesapekstre"),
          oge("Hesap Hareketleri", "niHesapHareketleri", pencere::TfrmSiraliHesapHarList, "hesaphareket")}},
        {QStringLiteral("Çek"), QStringLiteral("nbgCek"), QStringLiteral("cek"),
         {oge("Çek Listesi", "niCekListesi", pencere::TfrmCekListesi, "cekliste")}},
        {QStringLiteral("Senet"), QStringLiteral("nbgSenet"), QStringLiteral("senet"),
         {oge("Senet Listesi", "niSenetListesi", pencere::TfrmSenetListesi, "senetliste")}},
        {QStringLiteral("Ortak Listeler"), QStringLiteral("nbgOrtakListeler"), QStringLiteral("ortak"),
         {oge("Kasa/Banka Hareket", "niKasaBankaHareket", pencere::TfrmKasaHspHrkt, "kasabanka")}},
        {QStringLiteral("İşlem Adı Tanımla"), QStringLiteral("nbgIslemAdiTanimla"), QStringLiteral("islemadi"),
         {oge("İşlem Adı Tanımlama", "niIslemAdiTanimlama", pencere::TfrmIslemAdiTnm, "islemaditnm", kModal)}},
        {QStringLiteral("Makbuz"), QStringLiteral("nbgMakbuz"), QStringLiteral("makbuz"),
         {oge("Makbuz Listesi", "niMakbuzListesi", pencere::TfrmSerMesMakListesi, "makbuzliste")}},
        {QStringLiteral("Notlar"), QStringLiteral("nbgNotlar"), QStringLiteral("notlar"),
         {oge("Not Listesi", "niNotListesi", pencere::TfrmNotListesi, "notliste")}},
        {QStringLiteral("Araçlar"), QStringLiteral("nbgAraclar"), QStringLiteral("araclar"),
         {oge("Firma Değiştir", "niFirmaDegistir", kFirmaDegistir, "firmadegistir", kModal),
          oge("Kullanici Tanımla", "niKullaniciTanimla", pencere::TfrmKullanicilar, "kullanici", kModal),
          oge("Şirket Adres Bilgileri", "niSirketAdresBilgileri", pencere::TfrmSirAdresBil, "sirketadres", kModal),
          oge("Rapor Dizayn", "niRaporDizayn", pencere::TfrmRaporDizayn, "rapordizayn", kModal),
          oge("Excel Kayit Çağırma", "niExcelKayitCagirma", pencere::TfrmExcelImport, "excel", kModal),
          oge("Grid Ayarlarını Sil", "niGridAyarlariniSil", kGridAyarSil, "gridayar"),
          oge("İp No Göster", "niIpNoGoster", pencere::TfrmIPNumara, "ipno", kModal),
          oge("Kesinleştirme", "niKesinlestirme", pencere::TfrmKesinlestirme, "kesinlestirme", kModal)}},
        {QStringLiteral("Yardım"), QStringLiteral("nbgYardim"), QStringLiteral("yardim"),
         {oge("İnternet Sayfasına Git", "niInternetSayfasinaGit", kInternet, "internet"),
          oge("Program Hakkinda", "niProgramHakkinda", pencere::TfrmHakkinda, "hakkinda", kModal),
          oge("Uyarı Bilgisi", "niUyariBilgisi", pencere::TfrmUyari, "uyari", kModal)}},
        {QStringLiteral("Çıkış"), QStringLiteral("nbgCikis"), QStringLiteral("cikis"),
         {oge("Çıkış", "niCikis", kCikis, "cikis")}},
    };
    return menu;
}

const QList<UstMenuButonu> &ustMenu()
{
    // Fills one toolbar entry; yeniGrup puts a separator before the button, and onAyar names the
    // default the voucher form is to receive.
    auto b = [](const char *metin, const char *ipucu, const char *nesne, const QString &pencere,
                QKeyCombination tus, bool yeniGrup, OnAyar onAyar, QSize boyut, const char *ikon) {
        return UstMenuButonu{QString::fromUtf8(metin), QString::fromUtf8(ipucu), QString::fromUtf8(nesne),
                             pencere, tus, yeniGrup, onAyar, boyut, QString::fromUtf8(ikon)};
    };
    // An empty key combination for the button that has no shortcut.
    const QKeyCombination yok{};
    static const QList<UstMenuButonu> bar = {
        b("Cari Liste", "Cari Liste", "bbCariListe", pencere::TfrmCariListe, Qt::Key_F10, false, OnAyar::Yok, {}, "cariliste"),
        b("Cari Bakiye", "Cari Bakiye", "bbCariBakiye", pencere::TfrmCariBakiyeList, Qt::Key_F11, false, OnAyar::Yok, {}, "caribakiye"),
        b("Cari Ekstre", "Cari Ekstre", "bbCariEkstre", pencere::TfrmCariHarList, Qt::Key_F12, false, OnAyar::Yok, {}, "cariekstre"),
        b("Borç", "Borç", "bbBorc", pencere::TfrmCariBorc, Qt::CTRL | Qt::Key_1, true, OnAyar::Cari, QSize(560, 400), "borc"),
        b("Alacak", "Alacak", "bbAlacak", pencere::TfrmCariAlacak, Qt::CTRL | Qt::Key_2, false, OnAyar::Cari, QSize(560, 400), "alacak"),
        b("Tahsilat", "Tahsilat", "bbTahsilat", pencere::TfrmKasaTahsilat, Qt::CTRL | Qt::Key_3, true, OnAyar::Kasa, QSize(560, 450), "tahsilat"),
        b("Ödeme", "Ödeme", "bbOdeme", pencere::TfrmKasaOdeme, Qt::CTRL | Qt::Key_4, false, OnAyar::Kasa, QSize(560, 450), "odeme"),
        b("Gelen Eft", "Gelen Eft", "bbGelenEft", pencere::TfrmBnkGelenHavale, Qt::CTRL | Qt::Key_5, true, OnAyar::Hesap, QSize(560, 450), "geleneft"),
        b("Giden Eft", "Giden Eft", "bbGidenEft", pencere::TfrmBnkGidenHavale, Qt::CTRL | Qt::Key_6, false, OnAyar::Hesap, QSize(560, 450), "gideneft"),
        b("Db Değiştir", "Firma Değiştir", "bbDbDegistir", kDbDegistir, Qt::CTRL | Qt::Key_F12, true, OnAyar::Yok, {}, "dbdegistir"),
        b("Kapat", "Kapat", "bbKapat", kCikis, yok, true, OnAyar::Yok, {}, "kapat"),
    };
    return bar;
}

// Decides how closing proceeds from the stored PC type. An empty type counts as a server, so a PC
// not yet set up gets the backup step as well; a terminal has none, and neither does an unknown
// type.
TfrmAnaForm::Kapanis TfrmAnaForm::kapanisKarari(const QString &pcTipi)
{
    const QString t = pcTipi.trimmed();
    if (t.isEmpty() || t == DataBaseAyar::ServerPC)
        return Kapanis::Yedekle;
    if (t == DataBaseAyar::TerminalPC)
        return Kapanis::Bitir;
    return Kapanis::Kapat;
}

// Builds the window in a fixed order: paths first, then the central area, then the actions, and at
// the end the registry's host and the interface texts. Later steps use what the earlier ones made,
// for instance the toolbar binds its keys through m_keys.
TfrmAnaForm::TfrmAnaForm(const QString &programYolu, QWidget *parent) : QMainWindow(parent)
{
    frmAnaForm = this;
    setObjectName(QStringLiteral("frmAnaForm"));
    setWindowTitle(QStringLiteral("Velmor [Korvana]"));
    setFont(tema::anaFont());
    setWindowIcon(tema::ikon(QStringLiteral("korvana"), 32, QStringLiteral("Korvana")));

    // At the top left corner, as wide as the screen and 50 pixels less high.
    if (QScreen *s = QGuiApplication::primaryScreen()) {
        const QRect g = s->geometry();
        move(0, 0);
        // On a screen of 1920 x 1080 this gives 1920 x 1030; the floor of 300 matters only on very
        // low screens.
        resize(g.width(), qMax(300, g.height() - 50));
    }

    setProgramYolu(programYolu);
    // A missing folder is only reported, and the construction goes on.
    if (!QDir(GridAyarYolu).exists())
        msg::info(QStringLiteral("Klasör oluşturulamadı"), QStringLiteral("Korvana"), this);
    if (!QDir(PdfYolu).exists())
        msg::info(QStringLiteral("Klasör oluşturulamadı"), QStringLiteral("Korvana"), this);

    auto *arka = new ArkaPlan(this);
    auto *arkaLayout = new QHBoxLayout(arka);
    arkaLayout->setContentsMargins(0, 0, 0, 0);
    arkaLayout->setSpacing(0);
    navAnaMenu = new NavigationBar(arka);
    arkaLayout->addWidget(navAnaMenu);

    auto *sekmeler = new SekmeAlani(arka);
    dxTabbedMDIManager1 = sekmeler;
    dxTabbedMDIManager1->setObjectName(QStringLiteral("dxTabbedMDIManager1"));
    dxTabbedMDIManager1->setDocumentMode(false);
    dxTabbedMDIManager1->setMovable(true);
    dxTabbedMDIManager1->setUsesScrollButtons(true);
    dxTabbedMDIManager1->setElideMode(Qt::ElideRight);
    dxTabbedMDIManager1->setFont(tema::icerikFont());
    dxTabbedMDIManager1->tabBar()->setFont(tema::anaFont());
    // Without tracking, mouse moves would arrive only while a button is held, and the close button
    // of the tab under the mouse would not appear.
    dxTabbedMDIManager1->tabBar()->setMouseTracking(true);
    // Must be set before the first button is painted: a property never set reads as 0, which would
    // mark the first tab as hovered.
    dxTabbedMDIManager1->tabBar()->setProperty("uzerindekiSekme", -1);
    dxTabbedMDIManager1->tabBar()->installEventFilter(this);
    dxTabbedMDIManager1->setVisible(false);
    // The newly active tab must show its close button and the former one must lose it.
    connect(dxTabbedMDIManager1, &QTabWidget::currentChanged, this, [this] { kapatmaDugmeleriniGuncelle(); });
    arkaLayout->addWidget(dxTabbedMDIManager1, 1);
    // holds the place of the tabs while there is none, so the background shows
    auto *bosluk = new QWidget(arka);
    // The spacer only takes up room; mouse events pass through it to the widget behind.
    bosluk->setAttribute(Qt::WA_TransparentForMouseEvents);
    arkaLayout->addWidget(bosluk, 1);
    // Exactly one of tab area and spacer is visible. Both have stretch 1, so whichever shows takes
    // all the width beside the navigation bar. The buttons are refreshed too, since adding or
    // removing a tab can shift the indexes.
    sekmeler->degisti = [this, bosluk] {
        const bool var = dxTabbedMDIManager1->count() > 0;
        dxTabbedMDIManager1->setVisible(var);
        bosluk->setVisible(!var);
        kapatmaDugmeleriniGuncelle();
    };
    setCentralWidget(arka);

    m_keys = new FunctionKeys(this);
    menuyuKur();
    ustMenuyuKur();
    durumCubugunuKur();
    navAnaMenu->setCollapsed(true);
    eylemleriGuncelle();
    oturumuGoster();

    Windows::setHost(this);
    // Applied last, when the menus, the toolbar and the status bar already exist and their texts
    // can be replaced. If the file cannot be loaded, the built-in texts stay.
    if (ArayuzMetinleri::yukle(ProgramYolu + QStringLiteral("Tumu.ini")))
        ArayuzMetinleri::uygula(this);
}

TfrmAnaForm::~TfrmAnaForm()
{
    // Only a registration that still points here is withdrawn; another host set in the meantime is
    // left alone. The global pointer is treated the same way.
    if (Windows::host() == this)
        Windows::setHost(nullptr);
    if (frmAnaForm == this)
        frmAnaForm = nullptr;
}

// Runs the login, both at program start and after firmaDegistir has hidden this window.
void TfrmAnaForm::girisiCalistir()
{
    auto *giris = new TfrmGiris(nullptr);
    // The form is deleted by hand below; if it also deleted itself on closing, that would be a
    // second delete.
    giris->setAttribute(Qt::WA_DeleteOnClose, false);
    giris->calistir();
    delete giris;
}

// Makes the action behind one menu entry or toolbar button. The target is stored twice: captured
// for the trigger, and as the property "pencere" for eylemleriGuncelle, so changing the property
// alone does not change what a click opens.
QAction *TfrmAnaForm::eylemOlustur(const QString &nesne, const QString &metin, const QString &ikon,
                                   const QString &pencere, OnAyar onAyar, const QSize &boyut)
{
    auto *a = new QAction(tema::ikon(ikon, 24, metin), metin, this);
    a->setObjectName(nesne);
    a->setProperty("pencere", pencere);
    a->setIconVisibleInMenu(true);
    connect(a, &QAction::triggered, this, [this, pencere, onAyar, boyut] { calistir(pencere, onAyar, boyut); });
    m_eylemler << a;
    return a;
}

// Fills the navigation bar from anaMenu(). The index returned by addGroup ties the items to their
// group. Menu entries carry no preset and no size, so pencereAc opens them plainly.
void TfrmAnaForm::menuyuKur()
{
    const QList<AnaMenuGrubu> &menu = anaMenu();
    for (const AnaMenuGrubu &g : menu) {
        const int gi = navAnaMenu->addGroup(g.metin, tema::ikon(g.ikon, 20, g.metin), g.nesne);
        for (const AnaMenuOgesi &o : g.ogeler) {
            QAction *a = eylemOlustur(o.nesne, o.metin, o.ikon, o.pencere, OnAyar::Yok, QSize());
            navAnaMenu->addItem(gi, a);
        }
    }
}

void TfrmAnaForm::ustMenuyuKur()
{
    UstMenuTool = new QToolBar(QStringLiteral("UstMenuTool"), this);
    UstMenuTool->setObjectName(QStringLiteral("UstMenuTool"));
    UstMenuTool->setMovable(false);
    UstMenuTool->setFloatable(false);
    UstMenuTool->setIconSize(QSize(24, 24));
    UstMenuTool->setFixedHeight(48);
    UstMenuTool->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Keeps a right click from reaching the main window's own menu, in which the toolbar could be
    // switched off.
    UstMenuTool->setContextMenuPolicy(Qt::PreventContextMenu);
    addToolBar(Qt::TopToolBarArea, UstMenuTool);
    for (const UstMenuButonu &b : ustMenu()) {
        if (b.yeniGrup)
            UstMenuTool->addSeparator();
        QAction *a = eylemOlustur(b.nesne, b.metin, b.ikon, b.pencere, b.onAyar, b.boyut);
        // The shortcut is added in brackets, so F10 gives "Cari Liste (F10)"; a button without a
        // key shows the hint alone.
        a->setToolTip(b.ipucu + (b.tus.key() != Qt::Key_unknown && b.tus.toCombined() != 0
                                     ? QStringLiteral(" (") + QKeySequence(b.tus).toString(QKeySequence::NativeText) + QLatin1Char(')')
                                     : QString()));
        UstMenuTool->addAction(a);
        if (b.tus.toCombined() != 0)
            m_keys->bind(b.tus, [a] { a->trigger(); }, [a] { return a->isEnabled() && a->isVisible(); });
    }
}

// Three labels of fixed width for user, database and period, and the web address on the right. The
// captions set here stand alone until oturumuGoster fills in a signed-in user's values.
void TfrmAnaForm::durumCubugunuKur()
{
    QStatusBar *sb = statusBar();
    sb->setObjectName(QStringLiteral("sbAnaForm"));
    sb->setSizeGripEnabled(true);
    auto panel = [sb](const QString &name) {
        auto *l = new QLabel(sb);
        l->setObjectName(name);
        l->setFixedWidth(300);
        sb->addWidget(l);
        return l;
    };
    sbKullanici = panel(QStringLiteral("sbKullanici"));
    sbVeriTabani = panel(QStringLiteral("sbVeriTabani"));
    sbDonem = panel(QStringLiteral("sbDonem"));
    sbKullanici->setText(QStringLiteral("Kullanici :"));
    sbVeriTabani->setText(QStringLiteral("Veri Tabanı :"));
    sbDonem->setText(QStringLiteral("Dönem :"));
    sbWeb = new QLabel(sb);
    sbWeb->setObjectName(QStringLiteral("sbWeb"));
    sbWeb->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    sbWeb->setText(Ayarlar::webAdresi(ProgramYolu));
    sb->addPermanentWidget(sbWeb);
}

QString TfrmAnaForm::kullaniciMetni() { return QStringLiteral("Kullanıcı :") + AktifKullaniciAdi; }
QString TfrmAnaForm::veriTabaniMetni() { return QStringLiteral("Veri Tabanı :") + AktifVeriTabani; }
QString TfrmAnaForm::donemMetni()
{
    return QStringLiteral("Dönem :") + formatDate(DonemBaslama) + QLatin1Char('-') + formatDate(DonemBitis);
}

// Copies the login globals into the status bar. They are plain variables without a change signal,
// so this has to be called again after a sign-in or a change of database.
void TfrmAnaForm::oturumuGoster()
{
    // A name or a nonzero ID counts as signed in. Before that the bare captions stay, instead of
    // empty values and dates.
    if (!AktifKullaniciAdi.isEmpty() || AktifKullaniciID != 0) {
        sbKullanici->setText(kullaniciMetni());
        sbVeriTabani->setText(veriTabaniMetni());
        sbDonem->setText(donemMetni());
    }
    sbWeb->setText(Ayarlar::webAdresi(ProgramYolu));
    eylemleriGuncelle();
}

// Menu names begin with "ni" and toolbar names with "bb", so both kinds share one list without
// clashes. Returns nullptr for an unknown name.
QAction *TfrmAnaForm::eylem(const QString &nesne) const
{
    for (QAction *a : m_eylemler)
        if (a->objectName() == nesne)
            return a;
    return nullptr;
}

// Commands are always enabled, windows only while they are registered. For example "komut:Cikis"
// works even when no window at all is registered.
void TfrmAnaForm::eylemleriGuncelle()
{
    for (QAction *a : m_eylemler) {
        const QString pencere = a->property("pencere").toString();
        a->setEnabled(pencere.startsWith(kKomut) || Windows::isRegistered(pencere));
    }
}

void TfrmAnaForm::showEvent(QShowEvent *e)
{
    // Windows registered after the last refresh become usable here, whenever the main window is
    // shown.
    eylemleriGuncelle();
    QMainWindow::showEvent(e);
}

// The common target of all the actions. Leaving the program uses close(), so the menu entry and
// the toolbar button pass through closeEvent and its backup rule like the window's own close
// button.
void TfrmAnaForm::calistir(const QString &pencere, OnAyar onAyar, const QSize &boyut)
{
    if (pencere == kFirmaDegistir)
        firmaDegistir();
    else if (pencere == kDbDegistir)
        dbDegistir();
    else if (pencere == kGridAyarSil)
        gridAyarlariniSil();
    else if (pencere == kInternet)
        internetSayfasinaGit();
    else if (pencere == kCikis)
        close();
    else
        pencereAc(pencere, onAyar, boyut);
}

// Opens a window by name and returns it. The result is nullptr when the name is not registered,
// when the user may not open it or when opening throws, so callers must test it.
QWidget *TfrmAnaForm::pencereAc(const QString &pencere, OnAyar onAyar, const QSize &boyut)
{
    if (!Windows::isRegistered(pencere))
        return nullptr;
    // Tested before the registry is asked, so a user who is not an administrator gets this message
    // and the form's factory is not reached.
    if (pencere == pencere::TfrmKesinlestirme && !yoneticiMi()) {
        msg::warning(QStringLiteral("Bu işlem için Kullanıcı Türü YÖNETİCİ Olmalıdır."), QStringLiteral("Uyarı"), this);
        return nullptr;
    }
    // Opening a window may run queries that throw. The exception is turned into a message here,
    // because it must not escape through Qt's event handling.
    try {
        if (onAyar == OnAyar::Yok)
            return Windows::open(pencere);

        // The toolbar's vouchers: the client list first, then a new form
        // preset with its current client, today and "TL".
        Windows::open(pencere::TfrmCariListe);
        Preset p;
        qint64 cari = 0;
        // The client stays 0 when the data module is missing, the list is closed or no row is
        // current; the voucher then opens without a chosen client.
        if (frmDmDac && frmDmDac->QryCariListe.isOpen() && frmDmDac->QryCariListe.currentRow() >= 0)
            cari = frmDmDac->QryCariListe.value(QStringLiteral("ID")).toLongLong();
        p.values.insert(QStringLiteral("txtUnvanSirket"), cari);
        p.values.insert(QStringLiteral("txtTarih"), QDate::currentDate());
        p.values.insert(QStringLiteral("txtSaat"), QTime::currentTime());
        p.values.insert(QStringLiteral("txtParaAdi"), doviz::tl());
        // The default IDs were read after the connection by aramaSorgulariniAc; 0 means that the
        // database has no default row.
        if (onAyar == OnAyar::Kasa)
            p.values.insert(QStringLiteral("txtKasaBilgisi"), VarsayilanKasaID);
        if (onAyar == OnAyar::Hesap)
            p.values.insert(QStringLiteral("txtHesapBilgisi"), VarsayilanHesapID);
        p.size = boyut;
        return Windows::open(pencere, p);
    } catch (const std::exception &e) {
        msg::error(QStringLiteral("Pencere açılamadı.\n") + QString::fromUtf8(e.what()), QStringLiteral("Korvana"), this);
        return nullptr;
    }
}

// Closes everything that belongs to the current database before the login runs again. If a window
// refuses to close, the change is called off with nothing altered but the windows already closed.
void TfrmAnaForm::firmaDegistir()
{
    // No window may write a row of one database into another.
    if (!Windows::closeAll()) {
        msg::warning(QStringLiteral("Açık pencereler kapatılamadığı için firma değiştirilemedi."),
                     QStringLiteral("Firma Değiştir"), this);
        return;
    }
    if (frmDmDac) {
        // Both results come from the database being left and must not be taken for the next one's.
        frmDmDac->QryKullaniciList1.close();
        frmDmDac->QryTasvel.close();
    }
    // While this window is hidden, oneGetir brings the modal login forward instead.
    hide();
    girisiCalistir();
}

// Keeps a single connection window: it is created, shown and centred when there is none, and
// otherwise only brought to the front.
void TfrmAnaForm::dbDegistir()
{
    if (!frmDataBaglanti) {
        frmDataBaglanti = new TfrmDataBaglanti(this);
        frmDataBaglanti->setAttribute(Qt::WA_DeleteOnClose, true);
        frmDataBaglanti->show();
        centerOn(frmDataBaglanti, this);
    }
    frmDataBaglanti->show();
    frmDataBaglanti->raise();
    frmDataBaglanti->activateWindow();
}

void TfrmAnaForm::gridAyarlariniSil()
{
    // "No" is the default answer, so pressing Enter by reflex deletes nothing.
    if (!msg::ask(QStringLiteral("Grid ayarlarınız varsayılan ayarlarına döndürülsün mü?"), QStringLiteral("Onay"),
                  msg::Answer::No, msg::Icon::Question, this))
        return;
    const QDir dir(GridAyarYolu);
    // Takes hidden and system files too, but does not go into subfolders.
    const QFileInfoList files = dir.entryInfoList({QStringLiteral("*.ini")},
                                                  QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    int silinen = 0;
    for (const QFileInfo &fi : files) {
        // The parts are joined without a separator, so GridAyarYolu must end with one.
        const QString yol = GridAyarYolu + fi.fileName();
        // A file that cannot be removed is reported by name, and the loop goes on with the rest.
        if (QFile::remove(yol))
            ++silinen;
        else
            msg::info(QStringLiteral("%1 silinemedi!").arg(yol), QStringLiteral("Korvana"), this);
    }
    if (silinen == 0)
        msg::info(QStringLiteral("Silinecek .ini dosyası bulunamadı."), QStringLiteral("Bilgi"), this);
    else
        msg::info(QStringLiteral("%1 adet grid ayar dosyası silindi.").arg(silinen), QStringLiteral("Bilgi"), this);
}

void TfrmAnaForm::internetSayfasinaGit()
{
    const QString adres = Ayarlar::webAdresi(ProgramYolu).trimmed();
    // An empty setting does nothing. fromUserInput also accepts an address typed without a scheme.
    if (!adres.isEmpty())
        QDesktopServices::openUrl(QUrl::fromUserInput(adres));
}

// Takes a window in as a new tab with its own close button, follows its title from then on and
// brings it to the front.
void TfrmAnaForm::addTab(QWidget *w, const QString &title)
{
    w->setFont(tema::icerikFont());
    const int i = dxTabbedMDIManager1->addTab(w, title);
    dxTabbedMDIManager1->setTabToolTip(i, title);
    QTabBar *bar = dxTabbedMDIManager1->tabBar();
    // The button passes the index it has at the moment of the click. Only the page is closed, not
    // the tab removed, so the page's own closeEvent runs and can still refuse.
    auto *kapat = new SekmeKapat(bar, [this](int idx) {
        if (QWidget *page = dxTabbedMDIManager1->widget(idx))
            page->close();
    });
    // The style decides on which side close buttons sit, which is why the searches through the
    // buttons look at both sides.
    const auto side = QTabBar::ButtonPosition(style()->styleHint(QStyle::SH_TabBar_CloseButtonPosition, nullptr, bar));
    bar->setTabButton(i, side, kapat);
    // eventFilter then sees the page's title changes and copies them to the tab.
    w->installEventFilter(this);
    activateTab(w);
}

void TfrmAnaForm::activateTab(QWidget *w)
{
    // A widget that is not a tab skips this step, but still gets the focus at the end.
    if (dxTabbedMDIManager1->indexOf(w) >= 0)
        dxTabbedMDIManager1->setCurrentWidget(w);
    // A minimised window would otherwise stay in the task bar despite raise().
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
    w->setFocus();
}

// Stores the tab under the mouse and repaints the close buttons. An index names the hovered tab,
// -1 means none, and -2 leaves the stored value alone and only repaints.
void TfrmAnaForm::kapatmaDugmeleriniGuncelle(int uzerindeki)
{
    QTabBar *bar = dxTabbedMDIManager1->tabBar();
    if (uzerindeki != -2)
        bar->setProperty("uzerindekiSekme", uzerindeki);
    for (int i = 0; i < bar->count(); ++i)
        for (auto side : {QTabBar::LeftSide, QTabBar::RightSide})
            if (QWidget *b = bar->tabButton(i, side))
                b->update();
}

// Watches two kinds of object: the tab bar for middle clicks and hovering, and the pages for
// changed titles. Apart from the middle click, events are passed on, so the normal handling still
// takes place.
bool TfrmAnaForm::eventFilter(QObject *o, QEvent *e)
{
    // Events can arrive before the tab area has been made, hence the test for null.
    QTabBar *bar = dxTabbedMDIManager1 ? dxTabbedMDIManager1->tabBar() : nullptr;
    if (o == bar) {
        switch (e->type()) {
        case QEvent::MouseButtonRelease: {
            auto *me = static_cast<QMouseEvent *>(e);
            if (me->button() == Qt::MiddleButton) {
                const int i = bar->tabAt(me->position().toPoint());
                // tabAt gives -1 beside the tabs; then no page is closed. The release is swallowed
                // in both cases, so the bar does not act on it as well.
                if (QWidget *page = i >= 0 ? dxTabbedMDIManager1->widget(i) : nullptr)
                    page->close();
                return true;
            }
            break;
        }
        case QEvent::MouseMove: {
            const int i = bar->tabAt(static_cast<QMouseEvent *>(e)->position().toPoint());
            // Mouse moves come in quick succession; the buttons are repainted only when the mouse
            // reaches another tab or leaves the tabs.
            if (i != bar->property("uzerindekiSekme").toInt())
                kapatmaDugmeleriniGuncelle(i);
            break;
        }
        case QEvent::Leave:
            kapatmaDugmeleriniGuncelle(-1);
            break;
        default:
            break;
        }
    } else if (e->type() == QEvent::WindowTitleChange) {
        if (auto *w = qobject_cast<QWidget *>(o)) {
            const int i = dxTabbedMDIManager1->indexOf(w);
            // Titles of widgets that are not pages, or no longer are, give -1 and are ignored.
            if (i >= 0) {
                dxTabbedMDIManager1->setTabText(i, w->windowTitle());
                dxTabbedMDIManager1->setTabToolTip(i, w->windowTitle());
            }
        }
    }
    return QMainWindow::eventFilter(o, e);
}

// Answers a second copy's request to show the program, connected in main(). A visible window is
// restored if minimised and then raised; a hidden one gives way to the modal window in front.
void TfrmAnaForm::oneGetir()
{
    if (isVisible()) {
        if (isMinimized())
            showNormal();
        raise();
        activateWindow();
        return;
    }
    // Still at the login (or another modal window): bring that one forward.
    if (QWidget *m = QApplication::activeModalWidget()) {
        m->showNormal();
        m->raise();
        m->activateWindow();
    }
}

// Decides whether the main window may close. Once the program is already ending, the question is
// skipped, so a close during shutdown does not open the backup window again.
void TfrmAnaForm::closeEvent(QCloseEvent *e)
{
    if (!programSonlaniyor()) {
        switch (kapanisKarari(AktifPcTipi)) {
        case Kapanis::Yedekle: {
            // Only the backup window ends the program from here.
            auto *y = new TfrmYedekle(this);
            y->resize(600, 500);
            centerOn(y, this);
            // The backup window may already have been deleted when runModal returns. The guard is
            // then null and the delete below does nothing, where the plain pointer would be
            // deleted twice.
            QPointer<TfrmYedekle> guard(y);
            Windows::runModal(y);
            delete guard.data();
            // The backup window was closed without ending the program, so the close is refused and
            // the main window stays open.
            if (!programSonlaniyor()) {
                e->ignore();
                return;
            }
            break;
        }
        // Without a backup step both cases end the program at once.
        case Kapanis::Bitir:
        case Kapanis::Kapat:
            programiSonlandir();
            break;
        }
    }
    // The list windows store their grid layouts as they close.
    Windows::closeAll();
    e->accept();
}

} // namespace kv
