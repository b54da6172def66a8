// The WhatsApp sender end to end against a stand-in of the chat page served on
// 127.0.0.1: the QR login, files delivered with their captions through the
// page's own attach, file chooser, caption box and send button (the page
// takes trusted input only), the sender's own copy, refusals reported with
// their reason, and the page's elements found through the settings file.

#include "FakeServers.h"
#include "TestMain.h"

#include "platform/IniFile.h"
#include "platform/WhatsApp.h"
#include "platform/whatsapp/WhatsAppWeb.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

#include <memory>

using namespace kv;

namespace {

void yaz(const QString &path, const QByteArray &veri)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(veri);
}

} // namespace

class TestWhatsAppSender : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    QString klasor() const { return m_dir.path() + QLatin1Char('/'); }

    /// A settings file pointing at the stand-in, with a short pace.
    void ayarlar(const QString &adres, const QHash<QString, QString> &seciciler = {})
    {
        QFile::remove(WhatsAppAyarlari::dosyaYolu(klasor()));
        WhatsAppAyarlari::oku(klasor()); // writes the defaults
        IniFile ini(WhatsAppAyarlari::dosyaYolu(klasor()));
        ini.writeString(QStringLiteral("Servis"), QStringLiteral("Adres"), adres);
        ini.writeInt(QStringLiteral("Zamanlama"), QStringLiteral("Gecikme"), 100);
        ini.writeInt(QStringLiteral("Zamanlama"), QStringLiteral("BeklemeSuresi"), 8000);
        for (auto it = seciciler.cbegin(); it != seciciler.cend(); ++it)
            ini.writeString(QStringLiteral("Seciciler"), it.key(), it.value());
        QVERIFY(ini.save());
    }

    /// One send through a sender of its own on the settings as they are now,
    /// once the page shows the login as active (unless `girisBekle` is false).
    WhatsAppSonucu birGonderim(const QString &sohbet, const QString &dosya, bool girisBekle = true)
    {
        WhatsAppWeb g(klasor());
        g.FormQrCodeStart(true);
        if (girisBekle)
            [&] { QTRY_VERIFY_WITH_TIMEOUT(g.Auth(false), 20000); }();
        QSignalSpy spy(&g, &WhatsAppGonderici::gonderimBitti);
        g.SendFile(sohbet, dosya, QStringLiteral("Hesap Ekstreniz"));
        const QList<WhatsAppSonucu> s = sonuclar(spy, 1);
        return s.isEmpty() ? WhatsAppSonucu() : s.first();
    }

    /// Waits until the sender reports `n` results and returns them.
    QList<WhatsAppSonucu> sonuclar(QSignalSpy &spy, int n, int ms = 60000)
    {
        [&] { QTRY_VERIFY_WITH_TIMEOUT(spy.size() >= n, ms); }();
        QList<WhatsAppSonucu> out;
        for (const QList<QVariant> &a : spy)
            out << a.at(0).value<WhatsAppSonucu>();
        return out;
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void defaultsWrittenOnce()
    {
        const QString ini = WhatsAppAyarlari::dosyaYolu(klasor());
        QFile::remove(ini);
        const WhatsAppAyarlari a = WhatsAppAyarlari::oku(klasor());
        QVERIFY(QFileInfo::exists(ini));
        QCOMPARE(a.adres, QStringLiteral("https://web.whatsapp.com/"));
        QCOMPARE(a.sohbetUrl(QStringLiteral("905321234567")),
                 QUrl(QStringLiteral("https://web.whatsapp.com/send?phone=905321234567")));
        // an edited key is read back, the others keep their defaults
        IniFile f(ini);
        f.writeString(QStringLiteral("Seciciler"), QStringLiteral("GonderButonu"), QStringLiteral("#gonder"));
        f.deleteKey(QStringLiteral("Seciciler"), QStringLiteral("QrKodu"));
        QVERIFY(f.save());
        const WhatsAppAyarlari b = WhatsAppAyarlari::oku(klasor());
        QCOMPARE(b.gonderButonu, QStringLiteral("#gonder"));
        QCOMPARE(b.qrKodu, WhatsAppAyarlari::varsayilan().qrKodu);
        QCOMPARE(b.gecikme, 1000);
    }

    void loginByQrThenQueuedSends()
    {
        kvtest::SohbetSunucusu sunucu(false);
        QVERIFY(sunucu.ok());
        ayarlar(sunucu.adres());
        WhatsAppWeb g(klasor());
        QVERIFY(!g.Auth(false));
        QVERIFY_THROWS_EXCEPTION(WhatsAppOturumHatasi, g.Auth(true));

        QSignalSpy oturum(&g, &WhatsAppGonderici::oturumDegisti);
        g.FormQrCodeStart(true);
        QVERIFY(g.FormQrCodeShowing());
        // the page shows its QR code until the phone scans it
        QTest::qWait(1500);
        QVERIFY(!g.Auth(false));
        sunucu.setGirisli(true);
        QTRY_VERIFY_WITH_TIMEOUT(g.Auth(false), 20000);
        QCOMPARE(oturum.size(), 1);

        const QString a = klasor() + QStringLiteral("Cari Ekstre A4 ŞAHİN LTD 7.pdf");
        const QString b = klasor() + QStringLiteral("Ocak Ayı ÇELİK GIDA 9.pdf");
        const QByteArray veriA = "%PDF-1.4 birinci ekstre\n" + QByteArray(3000, 'a');
        yaz(a, veriA);
        yaz(b, "%PDF-1.4 ikinci ekstre");
        QSignalSpy spy(&g, &WhatsAppGonderici::gonderimBitti);
        const int n1 = g.SendFile(QStringLiteral("905321112233@c.us"), a, QStringLiteral("Hesap Ekstreniz"));
        const int n2 = g.SendFile(QStringLiteral("905334445566@c.us"), b, QStringLiteral("Hesap Ekstreniz 📄"));
        QCOMPARE(g.bekleyenSayisi(), 2);
        // a later export of the same file does not change what goes out
        yaz(a, "%PDF-1.4 sonradan yazildi");

        const QList<WhatsAppSonucu> s = sonuclar(spy, 2);
        QCOMPARE(s.size(), 2);
        QCOMPARE(s[0].no, n1);
        QVERIFY2(s[0].iletildi, qPrintable(s[0].neden));
        QCOMPARE(s[1].no, n2);
        QVERIFY2(s[1].iletildi, qPrintable(s[1].neden));
        QCOMPARE(g.bekleyenSayisi(), 0);

        const QList<kvtest::AlinanDosya> al = sunucu.alinanlar();
        QCOMPARE(al.size(), 2);
        QCOMPARE(al[0].numara, QStringLiteral("905321112233"));
        QCOMPARE(al[0].ad, QStringLiteral("Cari Ekstre A4 ŞAHİN LTD 7.pdf"));
        QCOMPARE(al[0].aciklama, QStringLiteral("Hesap Ekstreniz"));
        QCOMPARE(al[0].veri, veriA);
        QCOMPARE(al[1].numara, QStringLiteral("905334445566"));
        QCOMPARE(al[1].aciklama, QStringLiteral("Hesap Ekstreniz 📄"));
        QCOMPARE(al[1].veri, QByteArray("%PDF-1.4 ikinci ekstre"));
        // the sender's copies are gone once sent
        QVERIFY(QDir(klasor() + QStringLiteral("WhatsApp/Giden")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
        // the profile keeps the login under the program folder
        QVERIFY(QFileInfo(klasor() + QStringLiteral("WhatsApp/Profil")).isDir());
    }

    void refusedWithReason_data()
    {
        QTest::addColumn<QString>("sohbet");
        QTest::addColumn<QByteArray>("veri"); // empty: no file at all
        QTest::addColumn<bool>("bosDosya");
        QTest::addColumn<QString>("neden");
        QTest::newRow("no mobile number") << "@c.us" << QByteArray("%PDF") << false << "Cep telefonu numarası yok.";
        QTest::newRow("not a chat ID") << "0532 111 22 33" << QByteArray("%PDF") << false << "Geçersiz numara";
        QTest::newRow("missing file") << "905321112233@c.us" << QByteArray() << false << "Dosya bulunamadı";
        QTest::newRow("empty file") << "905321112233@c.us" << QByteArray() << true << "Dosya boş";
        QTest::newRow("number without account") << "12345@c.us" << QByteArray("%PDF") << false
                                                << "Bu numara WhatsApp'ta kayıtlı değil.";
    }

    void refusedWithReason()
    {
        QFETCH(QString, sohbet);
        QFETCH(QByteArray, veri);
        QFETCH(bool, bosDosya);
        QFETCH(QString, neden);
        kvtest::SohbetSunucusu sunucu(true);
        QVERIFY(sunucu.ok());
        ayarlar(sunucu.adres());
        const QString dosya = klasor() + QStringLiteral("ekstre.pdf");
        QFile::remove(dosya);
        if (!veri.isEmpty() || bosDosya)
            yaz(dosya, veri);
        const WhatsAppSonucu s = birGonderim(sohbet, dosya);
        QVERIFY(!s.iletildi);
        QVERIFY2(s.neden.startsWith(neden), qPrintable(s.neden));
        QVERIFY(sunucu.alinanlar().isEmpty());
    }

    void pageElementsComeFromTheSettings()
    {
        // the page's attach button "moved": with the old selector the send
        // fails by name; with the new one in the settings it goes out
        kvtest::SohbetSunucusu sunucu(true);
        QVERIFY(sunucu.ok());
        ayarlar(sunucu.adres(), {{QStringLiteral("EkleButonu"), QStringLiteral("div[title=\"Ataş\"]")}});
        const QString dosya = klasor() + QStringLiteral("ekstre.pdf");
        yaz(dosya, "%PDF-1.4 ekstre");
        WhatsAppSonucu s = birGonderim(QStringLiteral("905321112233@c.us"), dosya);
        QVERIFY(!s.iletildi);
        QCOMPARE(s.neden, QStringLiteral("Sayfada bulunamadı: EkleButonu"));
        ayarlar(sunucu.adres(), {{QStringLiteral("EkleButonu"), QStringLiteral("footer [data-icon=\"attach-menu-plus\"]")}});
        s = birGonderim(QStringLiteral("905321112233@c.us"), dosya);
        QVERIFY2(s.iletildi, qPrintable(s.neden));
        QCOMPARE(sunucu.alinanlar().size(), 1);
    }

    void notLoggedInFailsTheQueuedSend()
    {
        kvtest::SohbetSunucusu sunucu(false);
        QVERIFY(sunucu.ok());
        ayarlar(sunucu.adres());
        const QString dosya = klasor() + QStringLiteral("ekstre.pdf");
        yaz(dosya, "%PDF-1.4 ekstre");
        const WhatsAppSonucu s = birGonderim(QStringLiteral("905321112233@c.us"), dosya, false);
        QVERIFY(!s.iletildi);
        QCOMPARE(s.neden, QStringLiteral("WhatsApp oturumu açık değil."));
    }
};

KV_TEST_MAIN(TestWhatsAppSender)
#include "tst_whatsapp_sender.moc"
