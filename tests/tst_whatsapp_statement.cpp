// The statement window's WhatsApp sends through the real sender against a
// stand-in of the chat page on 127.0.0.1: "Bağlan" opens the login window and
// offers the sends; a single send delivers the client's PDF with the caption;
// a passive client, a client without a mobile number and an inactive login
// are reported, not sent; the bulk sender sends the statement of each marked
// client the grid lists, each with its own rows, and ends with a summary.

#include "FakeServers.h"
#include "SignedIn.h"
#include "StatementData.h"
#include "TestMain.h"

#include "clients/uCariEkstreYazdir.h"
#include "clients/uCariHarList.h"
#include "clients/uTopluEktreGonder.h"
#include "data/KodDegerleri.h"
#include "data/uDmDac.h"
#include "data/uGlobals.h"
#include "data/uOrtak.h"
#include "platform/IniFile.h"
#include "platform/LookupCombo.h"
#include "platform/Messages.h"
#include "platform/Registrations.h"
#include "platform/WindowRegistry.h"
#include "platform/grid/Grid.h"
#include "platform/whatsapp/WhatsAppWeb.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using namespace kv;

namespace {

// An open failure gives the same empty array as an empty file. The caller therefore checks for the
// "%PDF-" prefix, which fails in both cases.
QByteArray oku(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Finds the bulk window among the application's top-level widgets, since the click that opens it
// hands back no pointer. The visibility test passes over a window an earlier test has closed but
// that may still exist. With none showing the result is null, so callers check it before use.
TfrmTopluEktreGonder *topluPencere()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *t = qobject_cast<TfrmTopluEktreGonder *>(w); t && t->isVisible())
            return t;
    return nullptr;
}

} // namespace

// The tests share one database, chat page, sender and statement window, and depend on the
// declaration order in which Qt Test runs them. The page starts logged out for the inactive-login
// test; connectOffersTheSends then logs it in for good, and the later deliveries rely on that. A
// delivery test run alone would find no login.
class TestWhatsAppStatement : public QObject
{
    Q_OBJECT
    std::unique_ptr<kvtest::SignedIn> m_db;
    std::unique_ptr<kvtest::SohbetSunucusu> m_sohbet;
    // Registered through setWhatsApp as a raw pointer, so this object has to outlive that
    // registration.
    std::unique_ptr<WhatsAppWeb> m_gonderici;
    kvtest::StatementData m_veri;
    qint64 m_demir = 0;
    // Becomes null if the window is destroyed elsewhere, which keeps the delete in cleanupTestCase
    // harmless.
    QPointer<TfrmCariHarList> m_w;

    // The lookup result is dereferenced unchecked, so the id must belong to an existing client.
    EkstreCarisi cari(qint64 id) { return *ekstreCarisi(id); }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<kvtest::SignedIn>();
        m_sohbet = std::make_unique<kvtest::SohbetSunucusu>(false);
        QVERIFY(m_sohbet->ok());
        registerClientWindows();
        // Modal windows are only shown, not run in a loop of their own. The click that opens the
        // bulk window thus returns, and the test can go on to drive it.
        Windows::setModalRunner([](QWidget *w) { w->show(); });
        m_veri.yaz();
        // The number is stored as a user would type it. The bulk test expects it at the page as
        // 905351234567: spaces dropped and the leading 0 replaced by 90.
        m_db->execute(QStringLiteral("INSERT INTO TBLCARIKAYIT (CARIKOD, DOSYANO, UNVANSIRKET, KAYITDURUMU, CEPTEL1)"
                                     " VALUES ('CR5', '105', 'DEMİR OTOMOTİV', 'Aktif', '0535 123 45 67')"));
        m_demir = m_db->scalar(QStringLiteral("SELECT ID FROM TBLCARIKAYIT WHERE CARIKOD = 'CR5'")).toLongLong();
        frmDmDac->QryCariLookup.open();

        // Reading first creates the settings file with its defaults; the edits below then replace
        // just the address and the timings. They are saved before the sender is built, so it
        // cannot start out on the real service address.
        WhatsAppAyarlari::oku(ProgramYolu);
        IniFile ini(WhatsAppAyarlari::dosyaYolu(ProgramYolu));
        ini.writeString(QStringLiteral("Servis"), QStringLiteral("Adres"), m_sohbet->adres());
        ini.writeInt(QStringLiteral("Zamanlama"), QStringLiteral("Gecikme"), 100);
        ini.writeInt(QStringLiteral("Zamanlama"), QStringLiteral("BeklemeSuresi"), 8000);
        QVERIFY(ini.save());
        m_gonderici = std::make_unique<WhatsAppWeb>(ProgramYolu);
        setWhatsApp(m_gonderici.get());

        m_w = qobject_cast<TfrmCariHarList *>(Windows::open(QStringLiteral("TfrmCariHarList")));
        QVERIFY(m_w);
    }

    // Teardown order matters: the window goes first because it works on the database and the
    // sender, then the registered pointer is cleared before the sender it points to is freed. The
    // chat page goes last, after its client.
    void cleanupTestCase()
    {
        delete m_w.data();
        setWhatsApp(nullptr);
        m_gonderici.reset();
        Windows::setModalRunner({});
        Windows::clearRegistrations();
        m_db.reset();
        m_sohbet.reset();
    }

    void inactiveLoginIsReported()
    {
        m_w->cariAc(m_veri.sahin);
        const QString pdf = ekstrePdfYolu(EkstreBaskisi::A4, QString(), cari(m_veri.sahin));
        // Removes any earlier copy, so that the file found below proves this call wrote it.
        QFile::remove(pdf);
        msg::Recorder rec;
        QCOMPARE(m_w->whatsAppGonder(EkstreBaskisi::A4), 0);
        QCOMPARE(rec.messages.size(), 1);
        QCOMPARE(rec.messages[0].icon, msg::Icon::Error);
        QVERIFY(rec.lastText().startsWith(QStringLiteral("WhatsApp oturumu açık değil.")));
        QVERIFY(QFileInfo::exists(pdf)); // written before the hand-over
        QVERIFY(!WhatsAppGonderiliyor);
    }

    void connectOffersTheSends()
    {
        QVERIFY(!m_w->barWhatsApp->isEnabled());
        msg::Recorder rec;
        m_w->barWhatsAppBaslat->trigger();
        if (!InternetVarmi()) {
            // a PC without a connection is told so and nothing opens
            QCOMPARE(rec.texts(), QStringList{QStringLiteral("İnternet Açık Olmaldır.")});
            QVERIFY(!m_gonderici->FormQrCodeShowing());
            m_gonderici->FormQrCodeStart(true);
            m_w->barWhatsApp->setEnabled(true);
        }
        QVERIFY(rec.messages.isEmpty() || !InternetVarmi());
        QVERIFY(m_gonderici->FormQrCodeShowing());
        QVERIFY(m_w->barWhatsApp->isEnabled());
        m_sohbet->setGirisli(true); // the phone scanned the code
        // The sender notices the login some time after the page changes, so the state is polled.
        QTRY_VERIFY_WITH_TIMEOUT(m_gonderici->Auth(false), 20000);
    }

    void singleSendDeliversThePdf()
    {
        m_w->txtEkstreAy->setItemIndex(-1);
        m_w->cariAc(m_veri.sahin);
        // The page keeps its received files across tests, so deliveries are counted from here.
        const int once = m_sohbet->alinanlar().size();
        msg::Recorder rec;
        m_w->whatsAppKomutu(EkstreBaskisi::A4)->trigger();
        const QString pdf = ekstrePdfYolu(EkstreBaskisi::A4, QString(), cari(m_veri.sahin));
        // The PDF is already on disk when trigger returns, while delivery is still under way. Its
        // bytes are kept now for comparison with what arrives.
        const QByteArray yazilan = oku(pdf);
        QVERIFY(yazilan.startsWith("%PDF-"));
        QTRY_VERIFY_WITH_TIMEOUT(!rec.messages.isEmpty(), 30000);
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("Ekstre gönderildi: ŞAHİN İNŞAAT LTD. ŞTİ.")});

        const QList<kvtest::AlinanDosya> al = m_sohbet->alinanlar();
        QCOMPARE(al.size(), once + 1);
        QCOMPARE(al.last().numara, QStringLiteral("905321112233"));
        QCOMPARE(al.last().aciklama, QStringLiteral("Hesap Ekstreniz"));
        QCOMPARE(al.last().ad, QFileInfo(pdf).fileName());
        QCOMPARE(al.last().veri, yazilan);
        QVERIFY(kvtest::pdfMetni(al.last().veri).contains(QStringLiteral("ŞAHİN İNŞAAT LTD. ŞTİ.")));
    }

    void refusedSingleSends_data()
    {
        // The column holds an index that the test turns into a client: 0 is eski, 1 is kaya,
        // anything else sahin. The statement type travels as an int and is cast back.
        QTest::addColumn<int>("kim");
        QTest::addColumn<int>("tur");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("passive client") << 0 << int(EkstreBaskisi::A5)
                                        << "Seçili cari kayıt aktif değil; ekstresi hazırlanmaz.";
        QTest::newRow("no mobile number") << 1 << int(EkstreBaskisi::A4Borc)
                                          << "Seçili carinin cep telefonu numarası kayıtlı değil; ekstre gönderilmedi.";
        // This client has a mobile number and can be sent to, so the unselected month is the sole
        // reason for refusal.
        QTest::newRow("monthly without month") << 2 << int(EkstreBaskisi::Aylik) << "Bir Ay Seçmelisiniz...";
    }

    void refusedSingleSends()
    {
        QFETCH(int, kim);
        QFETCH(int, tur);
        QFETCH(QString, mesaj);
        const qint64 id = kim == 0 ? m_veri.eski : kim == 1 ? m_veri.kaya : m_veri.sahin;
        m_w->txtEkstreAy->setItemIndex(-1);
        m_w->cariAc(id);
        const QString pdf = ekstrePdfYolu(EkstreBaskisi(tur), QString(), cari(id));
        QFile::remove(pdf);
        const int once = m_sohbet->alinanlar().size();
        msg::Recorder rec;
        QCOMPARE(m_w->whatsAppGonder(EkstreBaskisi(tur)), 0);
        QCOMPARE(rec.texts(), QStringList{mesaj});
        // These refusals come before the PDF is made, unlike the inactive login, which is reported
        // after the file is written.
        QVERIFY(!QFileInfo::exists(pdf));
        // Gives a send queued by mistake time to show up in the counts below.
        QTest::qWait(300);
        QCOMPARE(m_gonderici->bekleyenSayisi(), 0);
        QCOMPARE(m_sohbet->alinanlar().size(), once);
    }

    void bulkRunSendsEachMarkedClientItsOwnStatement()
    {
        m_w->cariAc(m_veri.celik); // the run's last client is another one
        m_w->txtParaAdi->setItemText(doviz::tl());
        // The index is zero-based: 0 is Ocak, 1 Şubat, 2 Mart.
        m_w->txtEkstreAy->setItemIndex(2); // Mart
        m_w->txtCariNot->setPlainText(QString());
        m_w->barTopluEkstreGonderClick();
        TfrmTopluEktreGonder *t = topluPencere();
        QVERIFY(t);
        QCOMPARE(t->windowTitle(), QStringLiteral("WhatsApp Toplu Ekstre Gönder"));
        QCOMPARE(t->grdCariler->rowCount(), 4); // the active clients only
        QVERIFY(!t->btnAylikEkstre->isEnabled());

        t->btnTumunuIsaretle->click();
        QCOMPARE(t->grdCariler->checkedCount(), 3); // not the one without a mobile number
        QVERIFY(t->btnAylikEkstre->isEnabled());
        // "Mark all" leaves this client out, so marking it by hand is what takes the run through
        // its skip path. Four marked clients then give three sent and one skipped in the summary.
        t->grdCariler->setKeyChecked(m_veri.kaya, true); // marked by hand

        const int once = m_sohbet->alinanlar().size();
        msg::Recorder rec;
        t->btnAylikEkstre->click();
        // The click returns while the run is still going; the close button stays disabled
        // meanwhile.
        QVERIFY(t->calisiyor());
        QVERIFY(!t->btnKapat->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(!t->calisiyor(), 90000);
        QCOMPARE(rec.messages.size(), 1);
        const QString ozet = rec.lastText();
        QVERIFY2(ozet.startsWith(QStringLiteral("Gönderme İşlemi Tamamlandı...")), qPrintable(ozet));
        QVERIFY2(ozet.contains(QStringLiteral("Gönderilen (3):")), qPrintable(ozet));
        QVERIFY2(ozet.contains(QStringLiteral("Atlanan (1):\n  KAYA/TEKSTİL: A.Ş.: cep telefonu numarası yok")),
                 qPrintable(ozet));
        QVERIFY(!ozet.contains(QStringLiteral("Gönderilemeyen")));
        // the statement shows its own client's totals again
        QCOMPARE(frmDmDac->QryCariBAB.count(), 1);
        QCOMPARE(frmDmDac->QryCariBAB.value(0, QStringLiteral("TOPBORC")).toDouble(), 300.0);

        const QList<kvtest::AlinanDosya> al = m_sohbet->alinanlar().mid(once);
        QCOMPARE(al.size(), 3);
        // Looks the client up by the number that received the file, so the check does not depend
        // on delivery order.
        const QHash<QString, qint64> kimler = {{QStringLiteral("905321112233"), m_veri.sahin},
                                               {QStringLiteral("905334445566"), m_veri.celik},
                                               {QStringLiteral("905351234567"), m_demir}};
        const QStringList unvanlar = {QStringLiteral("ŞAHİN İNŞAAT LTD. ŞTİ."), QStringLiteral("ÇELİK GIDA"),
                                      QStringLiteral("DEMİR OTOMOTİV")};
        for (const kvtest::AlinanDosya &a : al) {
            QVERIFY2(kimler.contains(a.numara), qPrintable(a.numara));
            const EkstreCarisi c = cari(kimler.value(a.numara));
            QCOMPARE(a.ad, QFileInfo(ekstrePdfYolu(EkstreBaskisi::Aylik, QStringLiteral("Mart"), c)).fileName());
            QVERIFY(a.ad.startsWith(QStringLiteral("Mart Ayı ")));
            QCOMPARE(a.aciklama, QStringLiteral("Hesap Ekstreniz"));
            // its own client only
            const QString metin = kvtest::pdfMetni(a.veri);
            // Checks both ways: the PDF sent to ÇELİK GIDA must contain that title and neither of
            // the other two. Rows left over from another client's statement would show up here.
            for (const QString &u : unvanlar)
                QVERIFY2(metin.contains(u) == (u == c.unvan), qPrintable(c.unvan + QStringLiteral(": ") + metin.left(400)));
        }
        t->close();
    }

    void bulkRunSkipsRowsTheFindPanelHides()
    {
        m_w->barTopluEkstreGonderClick();
        TfrmTopluEktreGonder *t = topluPencere();
        QVERIFY(t);
        const int once = m_sohbet->alinanlar().size();
        {
            // nothing marked: nothing sent
            msg::Recorder rec;
            // With no client marked, gonder returns false and the summary is its heading alone,
            // without a sent or skipped section.
            QVERIFY(!t->gonder(EkstreBaskisi::A4));
            QCOMPARE(rec.texts(), QStringList{QStringLiteral("Gönderme İşlemi Tamamlandı...")});
        }
        t->btnTumunuIsaretle->click();
        // Three clients are marked before the filter leaves just ÇELİK GIDA visible. One delivery
        // instead of three shows that marks on hidden rows do not count.
        t->grdCariler->setFindText(QStringLiteral("GIDA"));
        // The row count is polled because the filter may take effect after the call returns.
        QTRY_COMPARE(t->grdCariler->rowCount(), 1);
        msg::Recorder rec;
        t->btnCariEkstreA4->click();
        QTRY_VERIFY_WITH_TIMEOUT(!t->calisiyor(), 60000);
        QVERIFY2(rec.lastText().contains(QStringLiteral("Gönderilen (1):\n  ÇELİK GIDA")), qPrintable(rec.lastText()));
        const QList<kvtest::AlinanDosya> al = m_sohbet->alinanlar().mid(once);
        QCOMPARE(al.size(), 1);
        QCOMPARE(al[0].numara, QStringLiteral("905334445566"));
        t->close();
    }
};

KV_TEST_MAIN(TestWhatsAppStatement)
#include "tst_whatsapp_statement.moc"
