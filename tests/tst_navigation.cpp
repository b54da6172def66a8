// How the office reaches every window: the main window's navigation menu and
// toolbar (which window, which way, which presets), the client list as the
// hub of the client accounts (its selection, refresh, layout, export, print
// and the windows it opens for the focused client) and the fee list.

#include "SignedIn.h"
#include "TestMain.h"

#include "clients/uCariHarList.h"
#include "clients/uCariListe.h"
#include "clients/uMuhasebeUcreti.h"
#include "data/KodDegerleri.h"
#include "data/uDmDac.h"
#include "data/uGlobals.h"
#include "data/Ayarlar.h"
#include "platform/Edits.h"
#include "platform/FormKit.h"
#include "platform/grid/Grid.h"
#include "platform/IniFile.h"
#include "platform/LookupCombo.h"
#include "platform/Messages.h"
#include "platform/Registrations.h"
#include "platform/WindowRegistry.h"
#include "platform/XlsxReader.h"
#include "platform/report/PreviewWindow.h"
#include "shell/Lifetime.h"
#include "shell/NavigationBar.h"
#include "shell/uAnaForm.h"
#include "shell/uDataBaglanti.h"

#include <QAction>
#include <QDesktopServices>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace kv;

namespace {

// Stands in for a window another area has not delivered yet; the open hook
// sees the preset it was created with.
class Yedek : public QWidget
{
};

// Registers a stand-in for a window that is not registered (yet).
void yedekKaydet(const QString &ad, WindowKind tur)
{
    if (Windows::isRegistered(ad))
        return;
    // The name is captured by value because the factory outlives this call. It also becomes the
    // object name, which the modal runner falls back on.
    Windows::registerWindow(ad, tur, [ad](const Preset &) -> QWidget * {
        auto *w = new Yedek;
        w->setObjectName(ad);
        w->setWindowTitle(ad);
        return w;
    });
}

// What the last windows were opened with.
struct Acilis
{
    // The name passed to the open call, which can differ from the object name of the window that
    // came out of it.
    QString ad;
    Preset preset;
    // Size and position are copied when the hook runs, so they can still be checked after a modal
    // window has closed. Without a window the size is invalid and the rectangle empty.
    QSize boyut;
    QRect konum;
    // Turns null when the window is destroyed, while the rest of the record stays readable.
    QPointer<QWidget> pencere;
};

// Receives the web page the main window opens.
class AdresAlici : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> adresler;
public slots:
    // QDesktopServices finds this slot by the text "ac", so it must stay a slot of that name
    // taking a QUrl; the compiler would not notice a rename.
    void ac(const QUrl &u) { adresler << u; }
};

// Packs Ctrl and a key into one int, so that a single table column can hold plain keys and
// combinations alike. The test splits it again with fromCombined.
int ctrl(Qt::Key k) { return QKeyCombination(Qt::ControlModifier, k).toCombined(); }

// Windows released with deleteLater are destroyed only when their deferred delete event is
// delivered. The tests send it here, so that a check for a destroyed window does not depend on the
// event loop.
void bekleyenleriSil() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

} // namespace

// The tests drive the real main window and watch it through two hooks: one logs each opening with
// its preset, the other runs modal windows without a user. Window registrations, defaults, user
// type and client rows are global state, which init() sets anew for each test and each data row.
class TestNavigation : public QObject
{
    Q_OBJECT
    std::unique_ptr<kvtest::SignedIn> m_db;
    // Openings in their order, cleared by init(). Appending may move the records, so a pointer
    // from son() is good only until the next window opens.
    QList<Acilis> m_acilanlar;
    QStringList m_modallar;
    // What a test wants done inside a modal window while it is open. When it is empty, the runner
    // just notes the name and closes the window.
    std::function<void(QWidget *)> m_modal;

    // Adds a client and returns its ID, the highest one under that title, so a title used twice
    // gives the newer row. It rereads the lookup query but not the client list, which sees the new
    // row only when refreshed.
    qint64 cari(const QString &unvan, const QString &dosyaNo, const QString &durum = QStringLiteral("Aktif"),
                double ucret = 0)
    {
        // The first arg call fills %1 to %3 together, which leaves %4 as the lowest placeholder
        // for the fee.
        m_db->execute(QStringLiteral("INSERT INTO TBLCARIKAYIT (CARIKOD, UNVANSIRKET, DOSYANO, CARITIPI, KAYITDURUMU,"
                                     " DOVIZ, AYLIKMUHUCRET, CEPTEL1) VALUES ('', '%1', '%2', 'MÜKELLEF', '%3', 'TL', %4,"
                                     " '05321234567')")
                          .arg(unvan, dosyaNo, durum)
                          .arg(ucret));
        sorguyuAc(QStringLiteral("QryCariLookup"));
        return m_db->scalar(QStringLiteral("SELECT MAX(ID) FROM TBLCARIKAYIT WHERE UNVANSIRKET = '%1'").arg(unvan))
            .toLongLong();
    }
    // Reopens a query of the data module with its original SQL, so rows changed directly in the
    // table are read. An unknown name does nothing.
    static void sorguyuAc(const QString &ad)
    {
        if (DataQuery *q = frmDmDac->query(ad)) {
            q->resetSql();
            q->open();
        }
    }
    // Three active clients (listed by title: ALFA, BETA, GAMA; by file number: GAMA, ALFA, BETA) and a passive one.
    struct Cariler
    {
        qint64 alfa, beta, gama, pasif;
    };
    // The rows go in as BETA, ALFA, GAMA, DELTA, so the order of the IDs matches neither the
    // titles nor the file numbers. A list that merely shows the rows as they were inserted fails
    // the order checks.
    Cariler ucCari()
    {
        Cariler c;
        c.beta = cari(QStringLiteral("BETA İNŞAAT"), QStringLiteral("30"), QStringLiteral("Aktif"), 1500);
        c.alfa = cari(QStringLiteral("ALFA GIDA"), QStringLiteral("20"), QStringLiteral("Aktif"), 2750.5);
        c.gama = cari(QStringLiteral("GAMA TEKSTİL"), QStringLiteral("10"), QStringLiteral("Aktif"), 1000);
        c.pasif = cari(QStringLiteral("DELTA OTOMOTİV"), QStringLiteral("05"), QStringLiteral("Pasif"), 800);
        return c;
    }
    // The IDs in the order the grid shows them, after its filter, sorting and find text, so one
    // comparison checks both the choice of rows and their order.
    static QList<qint64> satirlar(Grid *g)
    {
        QList<qint64> ids;
        for (int r = 0; r < g->rowCount(); ++r)
            ids << g->value(r, QStringLiteral("ID")).toLongLong();
        return ids;
    }
    // Null when the list is not open; the tests use that to see whether it has closed.
    TfrmCariListe *liste() { return qobject_cast<TfrmCariListe *>(Windows::instance(QStringLiteral("TfrmCariListe"))); }
    // Searches from the end, so it finds the newest opening under that name, and null if there was
    // none. The pointer leads into m_acilanlar.
    const Acilis *son(const QString &ad) const
    {
        for (int i = m_acilanlar.size() - 1; i >= 0; --i)
            if (m_acilanlar[i].ad == ad)
                return &m_acilanlar[i];
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<kvtest::SignedIn>();
        // Logs windows of every kind. The window may be null, hence the guards around its size and
        // geometry.
        Windows::setOpenHook([this](const QString &ad, const Preset &p, QWidget *w) {
            m_acilanlar << Acilis{ad, p, w ? w->size() : QSize(), w ? w->geometry() : QRect(), w};
        });
        // Takes the place of waiting for the user: the test's own step runs, then the window is
        // closed, so a modal command returns by itself.
        Windows::setModalRunner([this](QWidget *w) {
            // by the name it was opened with
            QString ad = w->objectName();
            // The log is filled by the open hook, so the name is found there if the hook ran
            // first; otherwise the object name stands.
            for (const Acilis &a : m_acilanlar)
                if (a.pencere == w)
                    ad = a.ad;
            m_modallar << ad;
            if (m_modal)
                m_modal(w);
            w->close();
        });
    }
    void cleanupTestCase()
    {
        Windows::closeAll();
        // Both hooks capture this test object, so they are removed before it goes away, but after
        // the last windows are closed.
        Windows::setOpenHook({});
        Windows::setModalRunner({});
        Windows::clearRegistrations();
        m_db.reset();
    }
    void init()
    {
        // The order matters: windows are closed, then really destroyed, and only then do their
        // registrations go.
        Windows::closeAll();
        bekleyenleriSil();
        Windows::clearRegistrations();
        registerAllWindows();
        m_acilanlar.clear();
        m_modallar.clear();
        // A test's step captures its local variables by reference, so it must not survive that
        // test.
        m_modal = nullptr;
        m_db->setUserType(kullaniciTuru::yonetici());
        m_db->execute(QStringLiteral("DELETE FROM TBLCARIKAYIT"));
        // Reread after the delete, or the lookup would still offer the clients of the test before.
        sorguyuAc(QStringLiteral("QryCariLookup"));
        // Closing the client list writes this file. Without removing it, the columns shown by one
        // test would turn up in the next one.
        QFile::remove(TfrmCariListe::ayarDosyasi());
        // These defaults are globals that tests overwrite, for instance with 0 for "no default
        // box", so both are set again here.
        VarsayilanKasaID = m_db->kasaId();
        VarsayilanHesapID = 0;
    }
    // Runs after a failed test too, so windows that a failed check left open are closed here and
    // not carried along.
    void cleanup()
    {
        Windows::closeAll();
        bekleyenleriSil();
        programSonlanmasiniSifirla();
    }

    // ---- the navigation menu and the toolbar ------------------------------------

    void menuAndToolbarOpenTheirWindows_data()
    {
        QTest::addColumn<QString>("nesne");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("pencere");
        // The expected WindowKind as an int, turned back with a cast in the test. A zero in "tus"
        // means the command is triggered directly and not by a key.
        QTest::addColumn<int>("yol");
        QTest::addColumn<int>("tus");
        const int tab = int(WindowKind::Tab), modal = int(WindowKind::Modal);
        // Captions hold Turkish letters and are read as UTF-8; the object and window names are
        // plain ASCII. The object name also serves as the row's name, so it must not repeat.
        auto satir = [&](const char *nesne, const char *metin, const char *pencere, int y, int tus = 0) {
            QTest::newRow(nesne) << QString::fromLatin1(nesne) << QString::fromUtf8(metin)
                                 << QString::fromLatin1(pencere) << y << tus;
        };
        satir("niCariKayitListesi", "Cari Kayıt Listesi", "TfrmCariListe", tab);
        satir("niCariBakiyeListesi", "Cari Bakiye Listesi", "TfrmCariBakiyeList", tab);
        satir("niCariEkstre", "Cari Ekstre", "TfrmCariHarList", tab);
        satir("niCariHareketler", "Cari Hareketler", "TfrmSiraliCariHarList", tab);
        satir("niCariIslemAdiListesi", "Cari İşlem Adı Listesi", "TfrmCariIslemAdiList", tab);
        satir("niKasaListesi", "Kasa Listesi", "TfrmKasaListe", tab);
        satir("niKasaEkstre", "Kasa Ekstre", "TfrmKasaHarList", tab);
        satir("niKasaHareketleri", "Kasa Hareketleri", "TfrmSiraliKasaHarList", tab);
        satir("niHesapListesi", "Hesap Listesi", "TfrmBnkHesapList", tab);
        satir("niHesapEkstre", "Hesap Ekstre", "TfrmBnkHesapHareket", tab);
        satir("niHesapHareketleri", "Hesap Hareketleri", "TfrmSiraliHesapHarList", tab);
        satir("niCekListesi", "Çek Listesi", "TfrmCekListesi", tab);
        satir("niSenetListesi", "Senet Listesi", "TfrmSenetListesi", tab);
        satir("niKasaBankaHareket", "Kasa/Banka Hareket", "TfrmKasaHspHrkt", tab);
        satir("niIslemAdiTanimlama", "İşlem Adı Tanımlama", "TfrmIslemAdiTnm", modal);
        satir("niMakbuzListesi", "Makbuz Listesi", "TfrmSerMesMakListesi", tab);
        satir("niNotListesi", "Not Listesi", "TfrmNotListesi", tab);
        satir("niKullaniciTanimla", "Kullanici Tanımla", "TfrmKullanicilar", modal);
        satir("niSirketAdresBilgileri", "Şirket Adres Bilgileri", "TfrmSirAdresBil", modal);
        satir("niRaporDizayn", "Rapor Dizayn", "TfrmRaporDizayn", modal);
        satir("niExcelKayitCagirma", "Excel Kayit Çağırma", "TfrmExcelImport", modal);
        satir("niIpNoGoster", "İp No Göster", "TfrmIPNumara", modal);
        satir("niKesinlestirme", "Kesinleştirme", "TfrmKesinlestirme", modal);
        satir("niProgramHakkinda", "Program Hakkinda", "TfrmHakkinda", modal);
        satir("niUyariBilgisi", "Uyarı Bilgisi", "TfrmUyari", modal);
        // The toolbar's function keys lead to the same three windows as the first three menu
        // items, so these rows check the second way in.
        satir("bbCariListe", "Cari Liste", "TfrmCariListe", tab, Qt::Key_F10);
        satir("bbCariBakiye", "Cari Bakiye", "TfrmCariBakiyeList", tab, Qt::Key_F11);
        satir("bbCariEkstre", "Cari Ekstre", "TfrmCariHarList", tab, Qt::Key_F12);
    }
    void menuAndToolbarOpenTheirWindows()
    {
        QFETCH(QString, nesne);
        QFETCH(QString, metin);
        QFETCH(QString, pencere);
        QFETCH(int, yol);
        QFETCH(int, tus);
        // a window of another area that is not delivered yet: disabled, then live once registered
        const bool vardi = Windows::isRegistered(pencere);
        TfrmAnaForm ana(m_db->folder().path());
        ana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ana));
        QAction *a = ana.eylem(nesne);
        QVERIFY(a);
        QCOMPARE(a->text(), metin);
        QVERIFY(a->isVisible());
        QCOMPARE(a->isEnabled(), vardi);
        if (vardi)
            QCOMPARE(int(Windows::kind(pencere)), yol); // the area registered it the way the menu opens it
        else
            yedekKaydet(pencere, WindowKind(yol));
        // Registering alone is not relied on to enable the action; the main window is asked to
        // look at the registrations again.
        ana.eylemleriGuncelle();
        QVERIFY(a->isEnabled());

        // Catches the messages shown from here on, so that the last check can look for a window
        // that failed to open. Other messages are allowed.
        msg::Recorder rec;
        // the modal dialogs of the shell read their rows on opening; nothing here needs them
        auto calistir = [&] {
            // The key is sent to the main window itself, so this path also proves that the
            // shortcut is live there.
            if (tus)
                QTest::keyClick(&ana, Qt::Key(tus));
            else
                a->trigger();
        };
        calistir();
        if (yol == int(WindowKind::Tab)) {
            QWidget *w = Windows::instance(pencere);
            QVERIFY(w);
            QCOMPARE(ana.dxTabbedMDIManager1->count(), 1);
            QCOMPARE(ana.dxTabbedMDIManager1->currentWidget(), w);
            // another tab in front, then the same request: the open tab comes forward, no second copy
            yedekKaydet(QStringLiteral("TfrmDigerListe"), WindowKind::Tab);
            // Brings another tab to the front, so the second request has something to change.
            // Without it, a command that does nothing when the window is already open would pass.
            Windows::open(QStringLiteral("TfrmDigerListe"));
            QCOMPARE(ana.dxTabbedMDIManager1->count(), 2);
            QVERIFY(ana.dxTabbedMDIManager1->currentWidget() != w);
            calistir();
            QCOMPARE(ana.dxTabbedMDIManager1->count(), 2);
            QCOMPARE(ana.dxTabbedMDIManager1->currentWidget(), w);
            QCOMPARE(Windows::instance(pencere), w);
        } else {
            // By now the runner has already closed the window, so the log of names is what shows
            // that it ran, and ran once.
            QCOMPARE(m_modallar, QStringList{pencere});
            bekleyenleriSil();
            QVERIFY(!Windows::instance(pencere)); // destroyed when it returns
            QCOMPARE(ana.dxTabbedMDIManager1->count(), 0);
            // A second run has to add a second name, which shows that closing the window left
            // nothing behind that blocks the command.
            calistir();
            QCOMPARE(m_modallar.size(), 2);
        }
        QVERIFY(rec.texts().filter(QStringLiteral("Pencere açılamadı")).isEmpty());
    }

    void menuGroupsAndCommands()
    {
        TfrmAnaForm ana(m_db->folder().path());
        ana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ana));
        const QStringList gruplar = {"Cari", "Kasa", "Banka Hesap", "Çek", "Senet", "Ortak Listeler",
                                     "İşlem Adı Tanımla", "Makbuz", "Notlar", "Araçlar", "Yardım", "Çıkış"};
        QCOMPARE(ana.navAnaMenu->groupCount(), gruplar.size());
        for (int g = 0; g < gruplar.size(); ++g)
            QCOMPARE(ana.navAnaMenu->groupButton(g)->text(), gruplar[g]);
        QStringList araclar;
        // Groups count from zero, so 9 is the tenth name above, "Araçlar". Inserting a group
        // before it moves this number.
        for (QToolButton *b : ana.navAnaMenu->itemButtons(9))
            araclar << b->text();
        QCOMPARE(araclar, (QStringList{"Firma Değiştir", "Kullanici Tanımla", "Şirket Adres Bilgileri", "Rapor Dizayn",
                                       "Excel Kayit Çağırma", "Grid Ayarlarını Sil", "İp No Göster", "Kesinleştirme"}));
        QStringList dugmeler;
        // Each button becomes one text of caption, key and group mark, so a single comparison
        // covers all three and their order: "Borç|Ctrl+1|grup" starts a group, and "Kapat||grup"
        // has no key.
        for (const UstMenuButonu &b : ustMenu())
            dugmeler << b.metin + QLatin1Char('|') + QKeySequence(b.tus).toString() + (b.yeniGrup ? "|grup" : "");
        QCOMPARE(dugmeler, (QStringList{"Cari Liste|F10", "Cari Bakiye|F11", "Cari Ekstre|F12", "Borç|Ctrl+1|grup",
                                        "Alacak|Ctrl+2", "Tahsilat|Ctrl+3|grup", "Ödeme|Ctrl+4", "Gelen Eft|Ctrl+5|grup",
                                        "Giden Eft|Ctrl+6", "Db Değiştir|Ctrl+F12|grup", "Kapat||grup"}));
        // "Firma Değiştir" is 14 characters long; only that beginning is fixed, and whatever the
        // tooltip adds after it is left open.
        QCOMPARE(ana.eylem(QStringLiteral("bbDbDegistir"))->toolTip().left(14), QStringLiteral("Firma Değiştir"));
        for (const char *n : {"niHesapListesi", "niHesapEkstre", "niHesapHareketleri", "bbGelenEft", "bbGidenEft", "niCekListesi"})
            QVERIFY(ana.eylem(QString::fromLatin1(n))->isEnabled());

        // "İnternet Sayfasına Git": the address setting in the browser
        AdresAlici alici;
        // While this handler is set, https addresses go to the receiver and no browser starts. It
        // is removed before the comparison, because the receiver is a local object that a failing
        // check would destroy.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &alici, "ac");
        QVERIFY(Ayarlar::setWebAdresi(ProgramYolu, QStringLiteral("https://www.velmor.example/destek")));
        ana.eylem(QStringLiteral("niInternetSayfasinaGit"))->trigger();
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QCOMPARE(alici.adresler, QList<QUrl>{QUrl(QStringLiteral("https://www.velmor.example/destek"))});
        QVERIFY(Ayarlar::setWebAdresi(ProgramYolu, QString()));

        // "Db Değiştir" (Ctrl+F12): one window at most
        QTest::keyClick(&ana, Qt::Key_F12, Qt::ControlModifier);
        // Held as a QPointer, so the next check would notice a window that was destroyed in
        // between, rather than compare a stale address.
        QPointer<TfrmDataBaglanti> db = ana.frmDataBaglanti;
        QVERIFY(db);
        QTest::keyClick(&ana, Qt::Key_F12, Qt::ControlModifier);
        QCOMPARE(ana.frmDataBaglanti.data(), db.data());
        // Counts the children as well, since a second window could exist without the member
        // pointing to it.
        QCOMPARE(ana.findChildren<TfrmDataBaglanti *>().size(), 1);
        db->close();
    }

    void toolbarVoucherTakesTheListsClient_data()
    {
        QTest::addColumn<QString>("dugme");
        QTest::addColumn<QString>("pencere");
        QTest::addColumn<QSize>("boyut");
        // The preset field that carries the default cash box or bank account; empty for the debit
        // and credit notes, which have neither.
        QTest::addColumn<QString>("kutu");
        QTest::addColumn<bool>("cariVar");
        // False means that the program has no default cash box; the voucher must still open.
        QTest::addColumn<bool>("varsayilanVar");
        auto satir = [](const char *ad, const char *d, const char *p, QSize b, const char *k, bool c, bool v = true) {
            QTest::newRow(ad) << QString::fromLatin1(d) << QString::fromLatin1(p) << b << QString::fromLatin1(k) << c
                              << v;
        };
        // The debit and credit notes share the first size, the cash and bank vouchers the second,
        // which is 50 pixels higher.
        const QSize dekont(560, 400), fis(560, 450);
        satir("Borç", "bbBorc", "TfrmCariBorc", dekont, "", true);
        satir("Borç, empty list", "bbBorc", "TfrmCariBorc", dekont, "", false);
        satir("Alacak", "bbAlacak", "TfrmCariAlacak", dekont, "", true);
        satir("Tahsilat", "bbTahsilat", "TfrmKasaTahsilat", fis, "txtKasaBilgisi", true);
        satir("Tahsilat, empty list", "bbTahsilat", "TfrmKasaTahsilat", fis, "txtKasaBilgisi", false);
        satir("Tahsilat, no default box", "bbTahsilat", "TfrmKasaTahsilat", fis, "txtKasaBilgisi", true, false);
        satir("Ödeme", "bbOdeme", "TfrmKasaOdeme", fis, "txtKasaBilgisi", true);
        satir("Gelen Eft", "bbGelenEft", "TfrmBnkGelenHavale", fis, "txtHesapBilgisi", true);
        satir("Giden Eft", "bbGidenEft", "TfrmBnkGidenHavale", fis, "txtHesapBilgisi", true);
    }
    void toolbarVoucherTakesTheListsClient()
    {
        QFETCH(QString, dugme);
        QFETCH(QString, pencere);
        QFETCH(QSize, boyut);
        QFETCH(QString, kutu);
        QFETCH(bool, cariVar);
        QFETCH(bool, varsayilanVar);
        // Stays 0 when the list is empty, and the voucher is then expected to open with 0 as its
        // client.
        qint64 beklenen = 0;
        if (cariVar)
            beklenen = ucCari().beta;
        if (!varsayilanVar)
            VarsayilanKasaID = 0;
        // An arbitrary ID that the preset must pass on unchanged. The real voucher's account box
        // is later expected to hold 0 for it.
        VarsayilanHesapID = 77;
        const bool gercek = Windows::isRegistered(pencere);
        yedekKaydet(pencere, WindowKind::Entry);
        TfrmAnaForm ana(m_db->folder().path());
        ana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ana));
        QVERIFY(ana.eylem(dugme)->isEnabled());
        // Without clients the list is deliberately not opened here, so those rows also show that
        // the voucher command opens the list by itself.
        if (cariVar) {
            // the user has moved to the second client of the list
            ana.eylem(QStringLiteral("bbCariListe"))->trigger();
            QVERIFY(liste());
            // Rows count from zero and the list starts by title, so row 1 of ALFA, BETA, GAMA is
            // BETA, the client expected above. The first row would not show whether the selection
            // is followed.
            liste()->grCariler->setCurrentRow(1);
        }
        const QDate bugun = QDate::currentDate();
        ana.eylem(dugme)->trigger();
        TfrmCariListe *l = liste();
        QVERIFY(l); // opened or raised first
        QCOMPARE(ana.dxTabbedMDIManager1->currentWidget(), l);
        QCOMPARE(ana.dxTabbedMDIManager1->count(), 1);
        QCOMPARE(l->cariId(), beklenen);

        const Acilis *ac = son(pencere);
        QVERIFY(ac && ac->pencere);
        QCOMPARE(ac->preset.mode, Preset::New);
        QCOMPARE(ac->preset.value(QStringLiteral("txtUnvanSirket")).toLongLong(), beklenen);
        QCOMPARE(ac->preset.value(QStringLiteral("txtTarih")).toDate(), bugun);
        // The time is taken while the voucher opens, so it is allowed to lie up to a minute from
        // now.
        QVERIFY(qAbs(ac->preset.value(QStringLiteral("txtSaat")).toTime().secsTo(QTime::currentTime())) < 60);
        QCOMPARE(ac->preset.value(QStringLiteral("txtParaAdi")).toString(), QStringLiteral("TL"));
        // Demands the expected field and forbids the other: for "Tahsilat" only txtKasaBilgisi may
        // be there, for "Borç" neither.
        for (const char *k : {"txtKasaBilgisi", "txtHesapBilgisi"})
            QCOMPARE(ac->preset.values.contains(QString::fromLatin1(k)), kutu == QLatin1String(k));
        // Without a default box the field is still present, as just checked, and holds 0.
        if (kutu == QLatin1String("txtKasaBilgisi"))
            QCOMPARE(ac->preset.value(kutu).toLongLong(), varsayilanVar ? m_db->kasaId() : 0);
        if (kutu == QLatin1String("txtHesapBilgisi"))
            QCOMPARE(ac->preset.value(kutu).toLongLong(), 77);
        // Taken out of the record now, because the second press below adds to the log and may move
        // the record that ac points to.
        QWidget *w = ac->pencere;
        QCOMPARE(w->size(), boyut);
        QVERIFY(w->isWindow());
        QVERIFY(w->isVisible());
        QCOMPARE(w->parentWidget(), &ana); // owned by the main window, not a tab
        QCOMPARE(ana.dxTabbedMDIManager1->indexOf(w), -1);
        // Centred over the main window, with some pixels of tolerance because the frame counts on
        // one side of the comparison only.
        QVERIFY(qAbs(w->geometry().center().x() - ana.frameGeometry().center().x()) < 30);
        if (gercek) {
            // the delivered voucher shows what it was given
            auto *secici = w->findChild<LookupCombo *>(QStringLiteral("txtUnvanSirket"));
            QVERIFY(secici);
            QCOMPARE(secici->keyValue().toLongLong(), beklenen);
            auto *tarih = w->findChild<DateEdit *>(QStringLiteral("txtTarih"));
            QVERIFY(tarih);
            QCOMPARE(tarih->value(), bugun);
            auto *para = w->findChild<QComboBox *>(QStringLiteral("txtParaAdi"));
            QVERIFY(para);
            QCOMPARE(para->currentText(), QStringLiteral("TL"));
            if (!kutu.isEmpty()) {
                auto *k = w->findChild<LookupCombo *>(kutu);
                QVERIFY(k);
                // The default cash box exists in the database and is shown. Account 77 and the
                // missing default box both have to end as 0, an empty choice.
                QCOMPARE(k->keyValue().toLongLong(), kutu == QLatin1String("txtKasaBilgisi") && varsayilanVar
                                                         ? m_db->kasaId()
                                                         : qint64(0));
            }
        }
        // a second press: a second form, the instance names the newest; the list stays one tab
        ana.eylem(dugme)->trigger();
        // Unlike the tabs, vouchers may be open several times, so the first one has to stay
        // visible beside the new one.
        QVERIFY(Windows::instance(pencere) != w);
        QVERIFY(w->isVisible());
        QCOMPARE(ana.dxTabbedMDIManager1->count(), 1);
    }

    // ---- the client list ------------------------------------------------------------

    void clientListSelectionAndState()
    {
        const Cariler c = ucCari();
        TfrmAnaForm ana(m_db->folder().path());
        ana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ana));
        QTest::keyClick(&ana, Qt::Key_F10);
        TfrmCariListe *l = liste();
        QVERIFY(l);
        QCOMPARE(ana.dxTabbedMDIManager1->tabText(0), QStringLiteral("Cari Kayıt Listesi"));
        Grid *g = l->grCariler;
        QCOMPARE(satirlar(g), (QList<qint64>{c.alfa, c.beta, c.gama})); // active, by title
        // No state is chosen at the start, and the list still shows active clients only. Choosing
        // "active" explicitly further down gives the same clients in another order.
        QCOMPARE(l->txtKayitDurumu->itemIndex(), -1);
        QCOMPARE(g->shownColumns(), (QStringList{"DOSYANO", "BASLAMATARIHI", "UNVANSIRKET", "CARITIPI", "DOVIZ",
                                                 "ISTELEFON", "CEPTEL1", "FILLER"}));
        QCOMPARE(g->columnIndex(QStringLiteral("AYLIKMUHUCRET")), -1); // no fee in the client list
        // Stored as 05321234567; the grid drops the leading zero and groups the remaining ten
        // digits, 532, 123 and 4567.
        QCOMPARE(g->displayText(0, QStringLiteral("CEPTEL1")), QStringLiteral("(532) 123-4567"));
        QCOMPARE(g->navigatorText(), QStringLiteral("1 / 3"));
        // shown: the find panel ready for typing
        QVERIFY(g->isFindPanelVisible());
        // The focus must be in the find box without a click, which is why the test first waits
        // until the main window is on screen.
        QCOMPARE(QApplication::focusWidget(), g->findEdit());
        // the find panel searches code, file number, title and name only
        g->setFindText(QStringLiteral("tl")); // the currency column is not searched
        // All these clients have TL as their currency, while none of the active titles contains
        // the two letters together, so a single hit would mean that the currency is searched.
        QCOMPARE(g->rowCount(), 0);
        g->setFindText(QStringLiteral("20"));
        // 20 is the file number of ALFA, so this hit proves that the file number is among the
        // searched fields.
        QCOMPARE(satirlar(g), QList<qint64>{c.alfa});
        g->setFindText(QString());

        l->durumSec(1);
        QCOMPARE(satirlar(g), QList<qint64>{c.pasif});
        l->durumSec(0); // active again, now by file number
        // File numbers 10, 20 and 30 belong to GAMA, ALFA and BETA.
        QCOMPARE(satirlar(g), (QList<qint64>{c.gama, c.alfa, c.beta}));
        // The data module's query has to stand on the same client as the grid, since a reader of
        // the query would otherwise act on another one.
        QCOMPARE(frmDmDac->QryCariListe.value(QStringLiteral("ID")).toLongLong(), l->cariId());

        // F3 toggles the find panel; Esc with a find text empties it, then closes the list
        g->view()->setFocus();
        QTest::keyClick(g->view(), Qt::Key_F3);
        QVERIFY(!g->isFindPanelVisible());
        QTest::keyClick(g->view(), Qt::Key_F3);
        QVERIFY(g->isFindPanelVisible());
        g->findEdit()->setFocus();
        QTest::keyClicks(g->findEdit(), QStringLiteral("alfa"));
        // Typed in small letters and held in capitals.
        QCOMPARE(g->findText(), QStringLiteral("ALFA"));
        QTest::keyClick(g->findEdit(), Qt::Key_Escape);
        QVERIFY(g->findText().isEmpty());
        // The first Esc was used up by the find text, so the list must still be there.
        QVERIFY(liste());
        QTest::keyClick(g->findEdit(), Qt::Key_Escape);
        bekleyenleriSil();
        QVERIFY(!liste());
        QVERIFY(!frmDmDac->QryCariListe.isOpen());
        // The layout file was removed by init(), so its presence shows that closing the list wrote
        // it.
        QVERIFY(QFile::exists(TfrmCariListe::ayarDosyasi()));
    }

    void clientListRefreshAndLayout()
    {
        const Cariler c = ucCari();
        TfrmAnaForm ana(m_db->folder().path());
        ana.show();
        Windows::open(QStringLiteral("TfrmCariListe"));
        TfrmCariListe *l = liste();
        Grid *g = l->grCariler;
        // Sorting, filter, find text, an extra column and a selected row are all set first, so
        // that the refresh can be seen to drop the first two and keep the others.
        g->sortBy(QStringLiteral("DOSYANO"), Qt::DescendingOrder);
        g->setColumnFilter(QStringLiteral("CARITIPI"), {QStringLiteral("MÜKELLEF")});
        // Each active title contains an A, and so does that of the client added below, so the kept
        // find text cannot hide the new row.
        g->setFindText(QStringLiteral("A"));
        g->setColumnVisible(QStringLiteral("ADISOYADI"), true);
        QVERIFY(g->setCurrentByKey(QStringLiteral("ID"), c.beta));
        // Added straight to the table while the list is open; the list can know of it only through
        // the refresh that follows.
        const qint64 yeni = cari(QStringLiteral("EPSİLON YAZILIM"), QStringLiteral("40"));

        // F5: filter and sorting gone, the find text kept, the new client read, the focus kept
        g->view()->setFocus();
        QTest::keyClick(g->view(), Qt::Key_F5);
        QVERIFY(g->sortColumn().isEmpty());
        QVERIFY(g->columnFilter(QStringLiteral("CARITIPI")).isEmpty());
        QCOMPARE(g->findText(), QStringLiteral("A"));
        QVERIFY(satirlar(g).contains(yeni));
        // The refresh reads one more row, so the selection has to be found again by its client and
        // not by its row number.
        QCOMPARE(l->cariId(), c.beta);
        QCOMPARE(frmDmDac->QryCariListe.value(QStringLiteral("ID")).toLongLong(), c.beta);
        // other windows refresh it by name
        m_db->execute(QStringLiteral("UPDATE TBLCARIKAYIT SET KAYITDURUMU = 'Pasif' WHERE ID = %1").arg(yeni));
        // Making the client passive and refreshing by name must take the row out, since the list
        // shows active clients.
        Windows::refresh(QStringLiteral("TfrmCariListe"));
        QVERIFY(!satirlar(g).contains(yeni));

        // closing stores the layout with its filter, sorting and find text; opening again
        // restores the columns but starts unfiltered, unsorted and with no find text
        g->sortBy(QStringLiteral("DOSYANO"), Qt::DescendingOrder);
        // No client has this type, so a filter that came back with the layout would leave the
        // reopened list empty.
        g->setColumnFilter(QStringLiteral("CARITIPI"), {QStringLiteral("YOK")});
        l->close();
        bekleyenleriSil();
        IniFile ini(TfrmCariListe::ayarDosyasi());
        QVERIFY(ini.hasSection(QStringLiteral("GridView")));
        Windows::open(QStringLiteral("TfrmCariListe"));
        // The old list was destroyed, so both pointers are fetched again before use.
        l = liste();
        g = l->grCariler;
        QVERIFY(g->isColumnVisible(QStringLiteral("ADISOYADI")));
        QVERIFY(g->sortColumn().isEmpty());
        QVERIFY(g->columnFilter(QStringLiteral("CARITIPI")).isEmpty());
        QVERIFY(g->findText().isEmpty());
        // ALFA, BETA and GAMA; DELTA was passive from the start and EPSİLON has become so.
        QCOMPARE(satirlar(g).size(), 3);
    }

    void clientListExportAndPrint()
    {
        ucCari();
        QTemporaryDir dir;
        TfrmAnaForm ana(m_db->folder().path());
        ana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ana));
        Windows::open(QStringLiteral("TfrmCariListe"));
        TfrmCariListe *l = liste();
        const QString yol = dir.filePath(QStringLiteral("cariler.xlsx"));
        // Answers the save dialog with the path in the temporary folder. The hook refers to a
        // local variable, so it is taken out again right after the key press.
        Grid::setSaveFileHook([&](QWidget *, const QString &) { return yol; });
        l->grCariler->view()->setFocus();
        QTest::keyClick(l->grCariler->view(), Qt::Key_E, Qt::ControlModifier);
        Grid::setSaveFileHook(nullptr);
        QString hata;
        const auto rows = XlsxReader::readFirstSheet(yol, &hata);
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
        // One heading row and the three active clients.
        QCOMPARE(rows.size(), 4);
        // Index 2 is the third shown column, after the file number and the starting date.
        QCOMPARE(XlsxReader::cellText(rows[0][2]), QStringLiteral("Ünvan / Şirket"));
        QCOMPARE(XlsxReader::cellText(rows[1][2]), QStringLiteral("ALFA GIDA"));

        // F8: the list's layout in the preview, in the data set's order whatever the grid shows
        l->grCariler->sortBy(QStringLiteral("UNVANSIRKET"), Qt::DescendingOrder);
        QTest::keyClick(l->grCariler->view(), Qt::Key_F8);
        // The preview is looked up among the list's children, so it has to be created with the
        // list as its owner.
        auto *on = l->findChild<report::PreviewWindow *>();
        QVERIFY(on);
        QVERIFY(on->pageCount() >= 1);
        on->close();
    }

    void clientListOpensFormsForItsClient_data()
    {
        QTest::addColumn<QString>("eylem");
        QTest::addColumn<int>("tus");
        QTest::addColumn<QString>("pencere");
        QTest::addColumn<int>("mod");
        QTest::addColumn<QSize>("boyut");
        // True when the window is owned by the list and must go with it; false when it is owned by
        // the main window and must outlive the list.
        QTest::addColumn<bool>("listenin");
        // Expected preset values, with two special entries: "kart" means that the preset's ID is
        // the client's, and a value of -1 is replaced by the default cash box when the test runs.
        QTest::addColumn<QVariantMap>("degerler");
        const QDate bugun = QDate::currentDate();
        const QVariantMap gun{{"txtTarih", bugun}, {"txtParaAdi", "TL"}};
        // Takes the first map by value, so the shared one stays as it is; where both have a key,
        // the added value wins.
        auto ile = [](QVariantMap m, const QVariantMap &ek) {
            for (auto it = ek.begin(); it != ek.end(); ++it)
                m.insert(it.key(), it.value());
            return m;
        };
        const int yeni = Preset::New;
        // The size left without numbers is invalid, which makes the test skip the size check for
        // that row.
        const QSize dekont(560, 400), fis(560, 450), yok;
        auto satir = [](const char *ad, const char *e, int t, const char *p, int m, QSize b, bool l, QVariantMap d) {
            QTest::newRow(ad) << QString::fromLatin1(e) << t << QString::fromLatin1(p) << m << b << l << d;
        };
        const QVariantMap kartDegeri{{"kart", true}};
        satir("Yeni Cari F2", "barYeniCari", Qt::Key_F2, "TfrmCariKayit", yeni, yok, true, {});
        satir("Düzenle Ctrl+D", "barDuzenle", ctrl(Qt::Key_D), "TfrmCariKayit", Preset::Edit, yok, true,
              kartDegeri);
        satir("Sil Del", "barSil", Qt::Key_Delete, "TfrmCariKayit", Preset::Delete, yok, true, kartDegeri);
        // Duplicating opens in the mode for a new record, yet with the ID of the client to copy
        // from, so the mode alone does not tell whether an ID is expected.
        satir("Kaydı Çoğalt", "barKaydiCogalt", 0, "TfrmCariKayitCogalt", yeni, yok, true, kartDegeri);
        satir("Cari Açılış Kartı", "barAcilisKarti", 0, "TfrmCariAcilis", yeni, dekont, false, gun);
        satir("Borç Dekontu Ctrl+B", "barBorcDekont", ctrl(Qt::Key_B), "TfrmCariBorc", yeni, dekont, false, gun);
        satir("Alacak Dekontu Ctrl+A", "barAlacakDekont", ctrl(Qt::Key_A), "TfrmCariAlacak", yeni, dekont, false,
              gun);
        // The monthly debit and credit entries share one window; only Caption and GizliKolon tell
        // them apart, each naming the other side's column in GizliKolon.
        satir("Aylık Borç Girişi", "barAylikBorcGiris", 0, "TfrmCariBorcAylik", yeni, QSize(1000, 600), true,
              ile(gun, {{"Caption", "AYLIK BORC GİRİŞİ"}, {"GizliKolon", "Alacak"}}));
        satir("Aylık Alacak Girişi", "barAylikAlacakGiris", 0, "TfrmCariBorcAylik", yeni, QSize(1000, 600), true,
              ile(gun, {{"Caption", "AYLIK ALACAK GİRİŞİ"}, {"GizliKolon", "Borç"}}));
        // Starts from 1 January of the current year and not from today, so the shared date map
        // does not fit here.
        satir("Yıllık Muhasebe Ücret Girişi", "barYillikMuhUcret", 0, "TfrmYillikMuhBorc", yeni, dekont, false,
              {{"txtTarih", QDate(bugun.year(), 1, 1)}, {"txtParaAdi", "TL"}});
        // The start date has a field name of its own here, again in place of the shared map.
        satir("Aylık Taksitli Borç", "barAylikTaksitliBorc", 0, "TfrmCariTaksitliBorc", yeni, yok, false,
              {{"txtBaslamaTarih", bugun}, {"txtParaAdi", "TL"}});
        satir("Tahsilat Ctrl+T", "barTahsilat", ctrl(Qt::Key_T), "TfrmKasaTahsilat", yeni, fis, false,
              ile(gun, {{"txtKasaBilgisi", -1}}));
        satir("Ödeme Ctrl+O", "barOdeme", ctrl(Qt::Key_O), "TfrmKasaOdeme", yeni, fis, false,
              ile(gun, {{"txtKasaBilgisi", -1}}));
        // 55 is the default account the test sets before it opens the main window.
        satir("Gelen Havale", "barGelenHavale", 0, "TfrmBnkGelenHavale", yeni, fis, false,
              ile(gun, {{"txtHesapBilgisi", 55}}));
        satir("Giden Havale Ctrl+I", "barGidenHavale", ctrl(Qt::Key_I), "TfrmBnkGidenHavale", yeni, fis, false,
              ile(gun, {{"txtHesapBilgisi", 55}}));
    }
    void clientListOpensFormsForItsClient()
    {
        QFETCH(QString, eylem);
        QFETCH(int, tus);
        QFETCH(QString, pencere);
        QFETCH(int, mod);
        QFETCH(QSize, boyut);
        QFETCH(bool, listenin);
        QFETCH(QVariantMap, degerler);
        const Cariler c = ucCari();
        VarsayilanHesapID = 55;
        TfrmAnaForm ana(m_db->folder().path());
        ana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ana));
        Windows::open(QStringLiteral("TfrmCariListe"));
        TfrmCariListe *l = liste();
        auto *a = l->findChild<QAction *>(eylem);
        QVERIFY(a);
        // not delivered yet: the command is there, disabled, and its key does nothing
        const bool gercek = Windows::isRegistered(pencere);
        if (!gercek) {
            // Emits the menu's signal by name, so the commands are brought up to date as on
            // opening while no popup appears that would wait for a click.
            QMetaObject::invokeMethod(l->menuCariIslem, "aboutToShow");
            QVERIFY(!a->isEnabled());
            yedekKaydet(pencere, WindowKind::Entry);
        }
        // GAMA is the last of the three by title, so a window opened for the first row by mistake
        // is noticed.
        QVERIFY(l->grCariler->setCurrentByKey(QStringLiteral("ID"), c.gama));
        if (tus) {
            l->grCariler->view()->setFocus();
            QTest::keyClick(l->grCariler->view(), QKeyCombination::fromCombined(tus).key(),
                            QKeyCombination::fromCombined(tus).keyboardModifiers());
        } else {
            QMetaObject::invokeMethod(l->menuCariIslem, "aboutToShow");
            a->trigger();
        }
        const Acilis *ac = son(pencere);
        QVERIFY2(ac, qPrintable(pencere));
        QVERIFY(ac->pencere);
        QCOMPARE(int(ac->preset.mode), mod);
        const bool kart = degerler.value(QStringLiteral("kart")).toBool();
        // An edit, delete or duplicate carries the client's ID; a new card must carry 0. For the
        // vouchers the ID is not checked, as their client comes in a preset value.
        if (kart || mod != Preset::New)
            QCOMPARE(ac->preset.id, c.gama);
        else if (pencere.startsWith(QLatin1String("TfrmCariKayit")))
            QCOMPARE(ac->preset.id, 0);
        // The windows of the client card know their client by the ID; the others get it as the
        // value of their client box.
        if (!pencere.startsWith(QLatin1String("TfrmCariKayit")))
            QCOMPARE(ac->preset.value(QStringLiteral("txtUnvanSirket")).toLongLong(), c.gama);
        for (auto it = degerler.begin(); it != degerler.end(); ++it) {
            if (it.key() == QLatin1String("kart"))
                continue;
            QVariant beklenen = it.value();
            // -1 is only the mark from the table and never an expected ID.
            if (beklenen == QVariant(-1))
                beklenen = m_db->kasaId();
            QVERIFY2(ac->preset.values.contains(it.key()), qPrintable(it.key()));
            // Compared as text, so an int from the table agrees with a wider integer in the
            // preset.
            QCOMPARE(ac->preset.value(it.key()).toString(), beklenen.toString());
        }
        // Not each of these windows gets a time, so it is checked only where the preset has one.
        if (ac->preset.values.contains(QStringLiteral("txtSaat")))
            QVERIFY(qAbs(ac->preset.value(QStringLiteral("txtSaat")).toTime().secsTo(QTime::currentTime())) < 60);
        if (boyut.isValid())
            QCOMPARE(ac->boyut, boyut);
        QWidget *w = ac->pencere;
        QVERIFY(w->isWindow());
        QCOMPARE(w->parentWidget(), listenin ? static_cast<QWidget *>(l) : static_cast<QWidget *>(&ana));
        if (pencere == QLatin1String("TfrmCariKayit") && gercek) {
            auto *unvan = w->findChild<QLineEdit *>(QStringLiteral("txtUnvanSirket"));
            QVERIFY(unvan);
            // An empty title for a new card; for editing and deleting, the title of the selected
            // client.
            QCOMPARE(unvan->text(), mod == Preset::New ? QString() : QStringLiteral("GAMA TEKSTİL"));
            // Exactly one of the two buttons is live: delete when the card was opened for
            // deleting, save in the other modes.
            QCOMPARE(w->findChild<QPushButton *>(QStringLiteral("btnSil"))->isEnabled(), mod == Preset::Delete);
            QCOMPARE(w->findChild<QPushButton *>(QStringLiteral("btnKaydet"))->isEnabled(), mod != Preset::Delete);
        }
        // the list's own windows close with it; the vouchers stay
        QPointer<QWidget> p(w);
        l->close();
        bekleyenleriSil();
        // The QPointer is null just when the window was destroyed together with the list, which
        // must agree with its owner checked above.
        QCOMPARE(p.isNull(), listenin);
    }

    void clientListEdgeCommands()
    {
        // No client is added in this test, and init() emptied the table, so the list has no
        // current row.
        TfrmAnaForm ana(m_db->folder().path());
        ana.show();
        Windows::open(QStringLiteral("TfrmCariListe"));
        TfrmCariListe *l = liste();
        // an empty list: edit and duplicate do nothing, delete gives an empty card to delete from
        l->barDuzenleClick();
        l->barKaydiCogaltClick();
        QVERIFY(m_acilanlar.size() == 1); // the list itself
        l->barSilClick();
        const Acilis *ac = son(QStringLiteral("TfrmCariKayit"));
        QVERIFY(ac && ac->pencere);
        QCOMPARE(ac->preset.mode, Preset::Delete);
        // Without a current row there is no client to name, so the ID is 0.
        QCOMPARE(ac->preset.id, 0);
        QVERIFY(ac->pencere->findChild<QPushButton *>(QStringLiteral("btnSil"))->isEnabled());
        QVERIFY(!ac->pencere->findChild<QPushButton *>(QStringLiteral("btnKaydet"))->isEnabled());
        QVERIFY(!ac->pencere->findChild<QPushButton *>(QStringLiteral("btnYeni"))->isEnabled());
        ac->pencere->close();

        // the bulk debt: modal, without a client, over the screen's width
        yedekKaydet(QStringLiteral("TfrmCariAylikTopluBorc"), WindowKind::Entry);
        QMetaObject::invokeMethod(l->menuCariIslem, "aboutToShow");
        l->barTopluBorcGirisi->trigger();
        // Looked up again, because opening another window may have moved the record the old
        // pointer led to.
        ac = son(QStringLiteral("TfrmCariAylikTopluBorc"));
        QVERIFY(ac);
        QVERIFY(ac->preset.modal);
        QVERIFY(!ac->preset.values.contains(QStringLiteral("txtUnvanSirket")));
        const QRect ekran = QGuiApplication::primaryScreen()->geometry();
        // Read from the log, since the runner has closed the window by now. It covers the primary
        // screen from its top left corner, less 40 pixels of height.
        QCOMPARE(ac->konum, QRect(ekran.topLeft(), QSize(ekran.width(), ekran.height() - 40)));
        QCOMPARE(m_modallar.last(), QStringLiteral("TfrmCariAylikTopluBorc"));
    }

    void doubleClickShowsTheClientsStatement()
    {
        const Cariler c = ucCari();
        // One movement for GAMA and none for ALFA, so the number of rows tells whose statement is
        // shown.
        m_db->execute(QStringLiteral("INSERT INTO TBLCARIHAR (CARIID, HRKKOD, TARIH, BORC, DOVIZ, ISLEMTIPI, GCKOD)"
                                     " VALUES (%1, 'CH1', CURRENT_DATE, 150, 'TL', 'BD', 'C')")
                          .arg(c.gama));
        TfrmAnaForm ana(m_db->folder().path());
        ana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ana));
        Windows::open(QStringLiteral("TfrmCariListe"));
        TfrmCariListe *l = liste();
        QTableView *v = l->grCariler->view();
        // visualRect gives viewport coordinates, so the click goes to the viewport and not to the
        // table around it. The cell has to be laid out on screen, which is why the test waits for
        // the window first.
        auto ciftTikla = [&](int satir) {
            l->grCariler->setCurrentRow(satir);
            const QRect r = v->visualRect(v->model()->index(satir, 3));
            QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, r.center());
        };
        ciftTikla(0);
        auto *ekstre = qobject_cast<TfrmCariHarList *>(Windows::instance(QStringLiteral("TfrmCariHarList")));
        QVERIFY(ekstre);
        QCOMPARE(ana.dxTabbedMDIManager1->currentWidget(), ekstre);
        QCOMPARE(ekstre->cariId(), c.alfa);
        QCOMPARE(ekstre->cxGrid1->rowCount(), 0);
        // the open statement switches to the other client; no second statement
        ana.dxTabbedMDIManager1->setCurrentWidget(l);
        // Row 2 is GAMA in the order by title.
        ciftTikla(2);
        QCOMPARE(Windows::instance(QStringLiteral("TfrmCariHarList")), ekstre);
        // The client list and the one statement.
        QCOMPARE(ana.dxTabbedMDIManager1->count(), 2);
        QCOMPARE(ana.dxTabbedMDIManager1->currentWidget(), ekstre);
        QCOMPARE(ekstre->cariId(), c.gama);
        QCOMPARE(ekstre->cxGrid1->rowCount(), 1);
    }

    // ---- the fee list -------------------------------------------------------------

    void feeListForTheAdministratorOnly_data()
    {
        QTest::addColumn<QString>("tur");
        QTest::newRow("Yönetici") << kullaniciTuru::yonetici();
        QTest::newRow("Kullanıcı") << kullaniciTuru::kullanici();
        QTest::newRow("Misafir") << kullaniciTuru::misafir();
    }
    void feeListForTheAdministratorOnly()
    {
        QFETCH(QString, tur);
        const Cariler c = ucCari();
        // Set before the main window and the list are built, so both come up under this user type.
        m_db->setUserType(tur);
        const bool yonetici = tur == kullaniciTuru::yonetici();
        TfrmAnaForm ana(m_db->folder().path());
        ana.show();
        Windows::open(QStringLiteral("TfrmCariListe"));
        TfrmCariListe *l = liste();
        QCOMPARE(l->barMhsbUcreti->isVisible(), yonetici);
        // Moves the list away from its starting state, to the order by file number with BETA in
        // row 2. If the fee list disturbed it, or reset it, the comparisons at the end would show
        // that.
        l->durumSec(0);
        l->grCariler->setCurrentRow(2);
        const QList<qint64> once = satirlar(l->grCariler);
        const qint64 secili = l->cariId();

        QList<qint64> ucretListesi;
        QString toplam;
        // Both start as true, so for the users without access the later checks also fail if the
        // step below never ran.
        bool ucretKolonu = true, ucretAlani = true;
        QPointer<QWidget> kart;
        // Gathers its findings in the variables above, because the fee list no longer exists when
        // they are compared. The runner calls it for the administrator; for the others the test
        // calls it directly.
        m_modal = [&](QWidget *w) {
            auto *f = qobject_cast<TfrmMuhasebeUcreti *>(w);
            QVERIFY(f);
            QCOMPARE(f->parentWidget(), l);
            QCOMPARE(f->windowTitle(), QStringLiteral("Muhasebe Ücret Listesi"));
            QVERIFY(f->grMuhasebeUcreti->isFindPanelVisible());
            ucretListesi = satirlar(f->grMuhasebeUcreti);
            ucretKolonu = f->grMuhasebeUcreti->columnIndex(QStringLiteral("AYLIKMUHUCRET")) >= 0;
            ucretAlani = f->sorgu()->hasField(QStringLiteral("AYLIKMUHUCRET"));
            // The total is asked for only where the column exists; for the other users it stays
            // empty and is not compared.
            if (ucretKolonu)
                toplam = f->grMuhasebeUcreti->summaryText(QStringLiteral("AYLIKMUHUCRET"));
            // a double click opens that client's card, which belongs to the fee list
            f->kartAc(0);
            kart = Windows::instance(QStringLiteral("TfrmCariKayit"));
            QVERIFY(kart);
            QCOMPARE(kart->parentWidget(), f);
        };
        if (yonetici) {
            l->barMhsbUcreti->trigger();
        } else {
            l->barMhsbUcretiClick(); // the hidden command refuses too
            QVERIFY(m_modallar.isEmpty());
            // and the window itself never reads or shows a fee for this user
            auto *f = new TfrmMuhasebeUcreti(l);
            // The window is built by hand here, past the refusing command, to prove that it leaves
            // the fee out by itself and does not rely on being unreachable.
            m_modal(f);
            // Takes the card opened from it along, since the card is its child.
            delete f;
        }
        // File numbers 05, 10, 20 and 30; the passive client comes first, so the state filter of
        // the client list does not apply here.
        QCOMPARE(ucretListesi, (QList<qint64>{c.pasif, c.gama, c.alfa, c.beta})); // everyone, by file number
        QCOMPARE(ucretKolonu, yonetici);
        QCOMPARE(ucretAlani, yonetici);
        // 800 + 1000 + 2750.50 + 1500 = 6050.50, with the passive client's 800 included.
        if (yonetici)
            QCOMPARE(toplam, QStringLiteral("6.050,50"));
        bekleyenleriSil();
        QVERIFY(!kart); // closed with the fee list
        // the client list as it was
        QCOMPARE(satirlar(l->grCariler), once);
        QCOMPARE(l->txtKayitDurumu->itemIndex(), 0);
        QCOMPARE(l->cariId(), secili);
        // The query behind the client list must not have been moved or refilled by the fee list or
        // by the card opened from it.
        QCOMPARE(frmDmDac->QryCariListe.value(QStringLiteral("ID")).toLongLong(), secili);
        QCOMPARE(l->grCariler->columnIndex(QStringLiteral("AYLIKMUHUCRET")), -1);
    }

    // ---- picture (KV_SCREENSHOT_DIR) ----------------------------------------------

    void screenshot()
    {
        // Only draws a picture for people to look at, so it is skipped unless a folder is named.
        const QString dir = qEnvironmentVariable("KV_SCREENSHOT_DIR");
        if (dir.isEmpty())
            QSKIP("KV_SCREENSHOT_DIR not set");
        // Title, file number and office telephone of each client.
        const char *const unvanlar[][3] = {
            {"YILMAZ GIDA SANAYİ VE TİCARET LTD. ŞTİ.", "D-104", "02163334455"},
            {"KARADENİZ NAKLİYAT A.Ş.", "D-087", "04623217788"},
            {"AYŞE DEMİR SERBEST ECZANE", "D-112", "02324456677"},
            {"ÖZTÜRK İNŞAAT TAAHHÜT", "D-045", "03125550011"},
            {"ÇELİK MOBİLYA DEKORASYON", "D-131", "02242223344"},
            {"GÜNEŞ ENERJİ SİSTEMLERİ LTD. ŞTİ.", "D-009", "02128889900"},
            {"ŞAHİN OTO YEDEK PARÇA", "D-076", "03224441122"},
        };
        for (const auto &u : unvanlar) {
            const qint64 id = cari(QString::fromUtf8(u[0]), QString::fromUtf8(u[1]));
            // Fills the columns that cari() leaves empty, so that the picture shows them with
            // contents.
            m_db->execute(QStringLiteral("UPDATE TBLCARIKAYIT SET ISTELEFON = '%1', BASLAMATARIHI = '2021-03-01',"
                                         " CARITIPI = 'MÜKELLEF' WHERE ID = %2")
                              .arg(QString::fromUtf8(u[2]))
                              .arg(id));
        }
        TfrmAnaForm ana(m_db->folder().path());
        ana.resize(1280, 720);
        ana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ana));
        ana.eylem(QStringLiteral("bbCariListe"))->trigger();
        liste()->grCariler->setCurrentRow(2);
        // Lets the event loop run briefly, so the selection and the new tab are painted before the
        // picture is taken.
        QTest::qWait(50);
        // save() returns false if it cannot write, for instance when the folder does not exist,
        // and the test then fails.
        QVERIFY(ana.grab().save(dir + QStringLiteral("/main-client-list.png")));
    }
};

KV_TEST_MAIN(TestNavigation)
#include "tst_navigation.moc"
