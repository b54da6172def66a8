// The A4 statement by e-mail against a real SMTP server on 127.0.0.1 that
// takes mail only after STARTTLS with its own certificate and a login: the
// message arrives from the office's address with the statement attached; the
// checks before it refuse without connecting; a server whose certificate is
// not trusted, or a wrong password, fails with the reason and sends nothing.

#include "FakeServers.h"
#include "SignedIn.h"
#include "StatementData.h"
#include "TestMain.h"

#include "clients/uCariHarList.h"
#include "data/Ayarlar.h"
#include "data/uDmDac.h"
#include "data/uGlobals.h"
#include "platform/LookupCombo.h"
#include "platform/Messages.h"
#include "platform/Registrations.h"
#include "platform/WindowRegistry.h"

#include <QPointer>
#include <QToolButton>
#include <QtTest>

using namespace kv;

namespace {

// The fixture server and the stored settings both take this one constant. The colon and the Ş mean
// that a login only works if neither gets lost between the setting and the server.
const QString kSifre = QStringLiteral("gizli-Şifre:1");

} // namespace

// The tests share one signed-in database, one server and one statement window. A test that changes
// the mail settings or the sender's address must therefore put them back before it can fail.
class TestMail : public QObject
{
    Q_OBJECT
    std::unique_ptr<kvtest::SignedIn> m_db;
    // It keeps what it has accepted since the start, so tests compare the count with the one taken
    // just before the click and never with a fixed number.
    std::unique_ptr<kvtest::SmtpSunucusu> m_smtp;
    kvtest::StatementData m_veri;
    QPointer<TfrmCariHarList> m_w;

    // Points the program at the fixture server. Called without arguments beyond true, it restores
    // the state in which sending works, which is how the failure test cleans up after itself.
    void ayarla(bool sertifika, const QString &sifre = kSifre)
    {
        QVERIFY(Ayarlar::setSmtpSunucu(ProgramYolu, QStringLiteral("127.0.0.1")));
        QVERIFY(Ayarlar::setSmtpPort(ProgramYolu, m_smtp->port()));
        QVERIFY(Ayarlar::setSmtpSifre(ProgramYolu, sifre));
        // With false an empty setting is stored, so the server's own certificate is not among the
        // trusted ones and the connection has to fail at that point.
        QVERIFY(Ayarlar::setSmtpSertifikalar(ProgramYolu, sertifika ? m_smtp->sertifika() : QString()));
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<kvtest::SignedIn>();
        m_smtp = std::make_unique<kvtest::SmtpSunucusu>(m_veri.ofisEposta, kSifre);
        QVERIFY(m_smtp->ok());
        registerClientWindows();
        // The client rows have to exist before the lookup query opens, since the window finds its
        // clients through it. The mail settings also come before the window opens, because its
        // mail command depends on them.
        m_veri.yaz();
        frmDmDac->QryCariLookup.open();
        ayarla(true);
        m_w = qobject_cast<TfrmCariHarList *>(Windows::open(QStringLiteral("TfrmCariHarList")));
        QVERIFY(m_w);
    }

    void cleanupTestCase()
    {
        // The window goes first, while the database and the registrations it was opened with still
        // exist. The QPointer is null if it has already gone, and deleting null does nothing.
        delete m_w.data();
        Windows::clearRegistrations();
        m_db.reset();
        m_smtp.reset();
    }

    void statementArrivesAttached()
    {
        // the command is offered once a mail server is set
        QVERIFY(m_w->barMailGonder->isVisibleTo(m_w));
        m_w->cariAc(m_veri.sahin);
        // The count before the click is also the index of the message to come: with 2 messages
        // already there, the new one is number 2 and the size must become 3.
        const int once = m_smtp->mesajlar().size();
        msg::Recorder rec;
        QVERIFY(m_w->barMailCariA4Click());
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("Cari ekstresi başarıyla gönderildi → sahin@ornek.com.tr")});

        const QList<QByteArray> gelen = m_smtp->mesajlar();
        QCOMPARE(gelen.size(), once + 1);
        // The envelope, sender then recipient, is checked apart from the From and To headers
        // below, because SMTP carries the two separately and they could differ.
        QCOMPARE(m_smtp->zarf(once), QStringLiteral("ofis@ornek.com.tr\nsahin@ornek.com.tr"));
        const kvtest::SmtpSunucusu::Mesaj m = kvtest::SmtpSunucusu::coz(gelen.last());
        QCOMPARE(m.konu, QStringLiteral("Cari Ekstre Raporu"));
        QVERIFY(m.kimden.contains(QStringLiteral("ofis@ornek.com.tr")));
        QVERIFY(m.kime.contains(QStringLiteral("sahin@ornek.com.tr")));
        QCOMPARE(m.metin.trimmed(), QStringLiteral("Merhaba, ekte seçili cariye ait cari ekstresi bulunmaktadır."));
        QCOMPARE(m.ekler.size(), 1);
        QCOMPARE(m.ekler[0].ad, QStringLiteral("CariEkstre.pdf"));
        QCOMPARE(m.ekler[0].aciklama, QStringLiteral("application/pdf"));
        QVERIFY(m.ekler[0].veri.startsWith("%PDF-"));
        // The PDF's text is read back to prove that the statement belongs to this client and lists
        // its movements; the signature check above would pass for an empty report too.
        const QString metin = kvtest::pdfMetni(m.ekler[0].veri);
        QVERIFY2(metin.contains(QStringLiteral("ŞAHİN İNŞAAT LTD. ŞTİ.")), qPrintable(metin.left(600)));
        QVERIFY(metin.contains(QStringLiteral("TAHSİLAT hareketi")));
    }

    void refusedBeforeConnecting_data()
    {
        QTest::addColumn<int>("cari"); // 0 none, else an index into the fixture's clients
        QTest::addColumn<bool>("ofisAdresiYok");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("no client") << 0 << false << "Lütfen bir cari seçiniz.";
        QTest::newRow("client address NULL") << 2 << false << "Seçili carinin e-posta adresi bulunamadı.";
        QTest::newRow("client address blank") << 3 << false << "Seçili carinin e-posta adresi bulunamadı.";
        QTest::newRow("passive client") << 4 << false << "Seçili cari kayıt aktif değil; ekstresi hazırlanmaz.";
        QTest::newRow("no sender address") << 1 << true << "Gönderen e-posta adresi bulunamadı!";
    }

    void refusedBeforeConnecting()
    {
        QFETCH(int, cari);
        QFETCH(bool, ofisAdresiYok);
        QFETCH(QString, mesaj);
        // The column "cari" is the index here: the row "client address NULL" carries 2 and so gets
        // m_veri.celik, while 0 stands for no client at all.
        const qint64 ids[] = {0, m_veri.sahin, m_veri.celik, m_veri.kaya, m_veri.eski};
        if (ofisAdresiYok)
            m_db->execute(QStringLiteral("UPDATE TBLSIRADRESBIL SET EMAIL = NULL"));
        // The rows share the window, so the client left by the row before is cleared first;
        // otherwise "no client" could start with one still selected.
        m_w->txtUnvanSirket->clear();
        m_w->cariAc(ids[cari]);
        const int once = m_smtp->mesajlar().size();
        msg::Recorder rec;
        QVERIFY(!m_w->barMailCariA4Click());
        // The address is put back before the comparisons, since a failing QCOMPARE leaves the
        // function at once and the later rows would then run without a sender.
        if (ofisAdresiYok)
            m_db->execute(QStringLiteral("UPDATE TBLSIRADRESBIL SET EMAIL = 'ofis@ornek.com.tr'"));
        QCOMPARE(rec.texts(), QStringList{mesaj});
        QCOMPARE(m_smtp->mesajlar().size(), once);
    }

    void transportFailsWithReason_data()
    {
        QTest::addColumn<bool>("sertifika");
        QTest::addColumn<QString>("sifre");
        // Each row breaks one thing only: here the password is right and the certificate is
        // missing, in the next row it is the other way round.
        QTest::newRow("certificate not trusted") << false << kSifre;
        QTest::newRow("wrong password") << true << "yanlış";
    }

    void transportFailsWithReason()
    {
        QFETCH(bool, sertifika);
        QFETCH(QString, sifre);
        ayarla(sertifika, sifre);
        m_w->cariAc(m_veri.sahin);
        const int once = m_smtp->mesajlar().size();
        msg::Recorder rec;
        QVERIFY(!m_w->barMailCariA4Click());
        // Restored before the checks, so that a failing one does not leave the bad settings to the
        // next row.
        ayarla(true);
        QCOMPARE(rec.messages.size(), 1);
        QCOMPARE(rec.messages[0].icon, msg::Icon::Error);
        QVERIFY2(rec.lastText().startsWith(QStringLiteral("E-posta gönderilemedi: ")), qPrintable(rec.lastText()));
        QVERIFY(!rec.lastText().contains(sifre)); // no secret in the message
        QCOMPARE(m_smtp->mesajlar().size(), once);
    }
};

KV_TEST_MAIN(TestMail)
#include "tst_mail.moc"
