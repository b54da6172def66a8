// The client windows: record card and its duplication, operation names, the
// three definition lists and the debit and credit vouchers, driven through
// their commands on a real company database.

#include "SignedIn.h"
#include "YenilenenListe.h"
#include "TestMain.h"

#include "clients/FormParts.h"
#include "clients/uCariAlacak.h"
#include "clients/uCariBorc.h"
#include "clients/uCariCalDrm.h"
#include "clients/uCariDefterTipi.h"
#include "clients/uCariKayit.h"
#include "clients/uCariKayitCogalt.h"
#include "clients/uCariTipi.h"
#include "clients/uIslemAdiTnm.h"
#include "data/KodDegerleri.h"
#include "data/uDmDac.h"
#include "data/uGlobals.h"
#include "platform/Edits.h"
#include "platform/FormKit.h"
#include "platform/grid/Grid.h"
#include "platform/LookupCombo.h"
#include "platform/Messages.h"
#include "platform/Registrations.h"
#include "platform/WindowRegistry.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

using namespace kv;

namespace {
// Compared whole with the recorded message texts, so a change to the wording in a window, down to
// the dots at the end, must be made here too.
const QString kMisafir = QStringLiteral("Misafir Kullanıcılar SİLME ve DÜZENLEME yapamaz");
const QString kKesin = QStringLiteral("Kesinleştirilen tarih aralığında EKLEME, DÜZENLEME ve SİLME yapılamaz...");
const QString kUnvanVar =
    QStringLiteral("CARİ KAYIT ÜNVANI kullanılmıştır. farklı bir CARİ KAYIT ÜNVANI Yazılmalıdır.");
const QString kHareketli = QStringLiteral("Hareketi olan CARİ KAYIT silinemez");
// The list windows whose refreshes the tests record. A save or delete of a client card is expected
// to refresh TfrmCariListe, one of a voucher the other three, in the order given here.
const QStringList kListeler{QStringLiteral("TfrmCariHarList"), QStringLiteral("TfrmCariBakiyeList"),
                            QStringLiteral("TfrmSiraliCariHarList"), QStringLiteral("TfrmCariListe")};

// deleteLater waits for an event loop, and a test function runs none between its steps, so the
// pending deletes are carried out here. Afterwards a QPointer that is null shows that the window
// closed and was destroyed, and one that is still set shows that it stayed open. Without this call
// the second check would pass for a closed window too.
void bekleyenleriSil() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

} // namespace

// One database serves the whole run, and init brings it back to the same small set of rows before
// each test. A test opens a window through Windows::open with a Preset, or builds it on the stack,
// fills the fields and calls the command behind a button. It then checks the returned Sonuc, the
// messages caught by msg::Recorder, the rows read back by SQL and the refreshes in m_yenilenen.
// Refused means that a guard stopped the command, Kaydedilmedi that the database work itself
// failed.
class TestClients : public QObject
{
    Q_OBJECT
    std::unique_ptr<kvtest::SignedIn> m_db;
    // Names of the refreshed lists in the order of the refreshes. They pile up within a test, so a
    // test that saves more than once clears the list in between, or looks at its last entry or its
    // state before the next save.
    QStringList m_yenilenen;
    // Plays the user in a window that is run modally. The functions set here may capture locals of
    // their test by reference, so init drops the old one before the next test could call it.
    std::function<void(QWidget *)> m_modal;
    // Numbers the movement codes made by hareket: X1, X2 and so on. It is not reset between tests,
    // so no code comes twice in a run.
    int m_sayac = 0;

    QVariant field(const QString &sql) { return m_db->scalar(sql); }
    // The argument is whatever follows FROM, so it may be a bare table name or a table with its
    // WHERE clause.
    int count(const QString &sql) { return field(QStringLiteral("SELECT COUNT(*) FROM ") + sql).toInt(); }
    // Writes a client straight into the table, past the card's checks, and returns its ID; CARIKOD
    // stays empty. One more column can be given in extra as KOLON=value. The value goes into the
    // SQL as it stands, so a text brings its own quotes, as in CALISMADRM='ESKİ DURUM'.
    qint64 cari(const QString &unvan, const QString &tip = QStringLiteral("MÜKELLEF"), const QString &extra = {})
    {
        // The extra text is split at its first equals sign: AYLIKMUHUCRET=1500 puts ",
        // AYLIKMUHUCRET" behind DOVIZ in the column list and ", 1500" behind 'TL' in the values.
        // An empty extra leaves both places empty. The four texts are filled in by one arg call,
        // so a percent sign inside a title is not taken for a place marker.
        m_db->execute(QStringLiteral("INSERT INTO TBLCARIKAYIT (CARIKOD, UNVANSIRKET, CARITIPI, KAYITDURUMU, DOVIZ%1)"
                                     " VALUES ('', '%2', '%3', 'Aktif', 'TL'%4)")
                          .arg(extra.isEmpty() ? QString() : QStringLiteral(", ") + extra.section(QLatin1Char('='), 0, 0),
                               unvan, tip,
                               extra.isEmpty() ? QString() : QStringLiteral(", ") + extra.section(QLatin1Char('='), 1)));
        // The row was written behind the windows, so the client lookup has to be read again before
        // a picker is given the new ID.
        cariLookupYenile();
        // With two clients of the same title the newer one is returned.
        return field(QStringLiteral("SELECT MAX(ID) FROM TBLCARIKAYIT WHERE UNVANSIRKET = '%1'").arg(unvan)).toLongLong();
    }
    // Writes a movement of 10 TL without going through a voucher. The type BD puts the amount into
    // BORC with GCKOD C; any other type puts it into ALACAK with GCKOD G, and the unused amount
    // column is NULL. The month is 'Ocak' whatever the date, which lets a test tell a month that
    // was loaded from one worked out from the date.
    qint64 hareket(qint64 cariId, const QString &tip, const QDate &tarih, const QString &islemAdi = QString())
    {
        // Each arg call fills the lowest marker still left, so the order of the calls is the order
        // of the values: client, counter, date, debit, credit, and then type, GCKOD and operation
        // name together. The name gets its quotes before it goes in, because a missing one must
        // arrive as a bare NULL and not as the text 'NULL'.
        m_db->execute(QStringLiteral("INSERT INTO TBLCARIHAR (CARIID, HRKKOD, TARIH, ISLEMAYI, BORC, ALACAK, DOVIZ,"
                                     " ISLEMTIPI, GCKOD, ISLEMADI) VALUES (%1, 'X%2', '%3', 'Ocak', %4, %5, 'TL', '%6',"
                                     " '%7', %8)")
                          .arg(cariId)
                          .arg(++m_sayac)
                          .arg(tarih.toString(Qt::ISODate))
                          .arg(tip == QLatin1String("BD") ? QStringLiteral("10") : QStringLiteral("NULL"))
                          .arg(tip == QLatin1String("BD") ? QStringLiteral("NULL") : QStringLiteral("10"))
                          .arg(tip, tip == QLatin1String("BD") ? QStringLiteral("C") : QStringLiteral("G"),
                               islemAdi.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("'%1'").arg(islemAdi)));
        // Takes the highest ID of the whole table, so it must follow the insert directly, with no
        // other movement written in between.
        return field(QStringLiteral("SELECT MAX(ID) FROM TBLCARIHAR")).toLongLong();
    }
    // Adds an active locked range. The voucher tests lock from 40 to 10 days ago, so 20 days ago
    // is inside it and today is outside.
    void kilitle(const QDate &bas, const QDate &bit)
    {
        m_db->execute(QStringLiteral("INSERT INTO TBLKESINLESTIR (BASLAMATARIH, BITISTARIH, DURUM) VALUES ('%1', '%2', 'Aktif')")
                          .arg(bas.toString(Qt::ISODate), bit.toString(Qt::ISODate)));
    }
    // Opens the debit or the credit window by its registered name. The result is null when no
    // window opens or when it is no CariDekont, so the callers check it before use.
    CariDekont *dekont(bool borc, const Preset &p = Preset())
    {
        QWidget *w = Windows::open(borc ? QStringLiteral("TfrmCariBorc") : QStringLiteral("TfrmCariAlacak"), p);
        return qobject_cast<CariDekont *>(w);
    }
    // Preset for a new voucher: no mode and no ID, just field values keyed by the names of the
    // fields. The time is fixed at 14:35 so that the stored SAAT can be compared exactly.
    Preset yeniDekont(qint64 cariId, const QDate &tarih = QDate::currentDate())
    {
        Preset p;
        p.values = {{QStringLiteral("txtUnvanSirket"), cariId},
                    {QStringLiteral("txtTarih"), tarih},
                    {QStringLiteral("txtSaat"), QTime(14, 35)},
                    {QStringLiteral("txtParaAdi"), QStringLiteral("TL")}};
        return p;
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<kvtest::SignedIn>();
        registerClientWindows();
        yenilenenleriKaydet(kListeler, &m_yenilenen);
        // Takes the place of the real modal loop, which would wait for a user. It runs inside the
        // call that opens the window: first the test's function, if there is one, then the close.
        // So when the click on the opening button returns, the modal window is done with.
        Windows::setModalRunner([this](QWidget *w) {
            if (m_modal)
                m_modal(w);
            w->close();
        });
    }
    void cleanupTestCase()
    {
        // The windows go before the database they work on. The runner is emptied as well because
        // it holds a pointer to this object.
        Windows::closeAll();
        Windows::setModalRunner({});
        m_db.reset();
    }
    void init()
    {
        // A failed check returns from its test at once and skips the close at the end, so a window
        // may be left over. It has to be gone before its rows are deleted below.
        Windows::closeAll();
        m_modal = nullptr;
        // Tests switch to a guest or a plain user and do not switch back.
        m_db->setUserType(kullaniciTuru::yonetici());
        // Rows that name a client or an operation go first, then the clients and the operation
        // names themselves.
        for (const char *t : {"TBLCARIHAR", "TBLKASAHAR", "TBLBNKHESAPHAR", "TBLDELMIRA", "TBLCARIKAYIT", "TBLISLEMADITNM",
                              "TBLCARITIPI", "TBLDEFTERTIPI", "TBLCARICALDRM", "TBLKESINLESTIR"})
            m_db->execute(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        // Lets each test count on the first codes of a series, such as CR0000000000001 for a
        // client and CH0000000000001 for a voucher.
        m_db->resetCodeSeries();
        m_db->execute(QStringLiteral("INSERT INTO TBLCARITIPI (CARITPI) VALUES ('MÜKELLEF')"));
        m_db->execute(QStringLiteral("INSERT INTO TBLCARITIPI (CARITPI) VALUES ('FİRMA')"));
        m_db->execute(QStringLiteral("INSERT INTO TBLCARICALDRM (CALISMADRM) VALUES ('ÇALIŞIYOR')"));
        m_db->execute(QStringLiteral("INSERT INTO TBLDEFTERTIPI (DEFTERTIPI) VALUES ('BİLANÇO')"));
        // These two are the only operation names at the start of a test; operationNameFree counts
        // on that when it expects three after adding one.
        m_db->execute(QStringLiteral("INSERT INTO TBLISLEMADITNM (ISLEMADI, ACIKLAMA, TURU) VALUES ('MUHASEBE ÜCRETİ', '', 'MÜKELLEF')"));
        m_db->execute(QStringLiteral("INSERT INTO TBLISLEMADITNM (ISLEMADI, ACIKLAMA, TURU) VALUES ('KIRTASİYE', '', 'DİĞER')"));
        // The tables were changed by SQL, so the shared queries still hold the rows of the last
        // test until they are read again.
        for (const char *q : {"QryCariLookup", "QryIslemAdiLook", "QryCariTipi", "QryCariCalDrm", "QryCariDefterTipi"})
            sorguyuYenile(QString::fromLatin1(q));
        for (const QString &ad : kListeler)
            Windows::open(ad);
        // Cleared last, so that whatever was recorded while the lists were opened does not count
        // as a refresh caused by the test.
        m_yenilenen.clear();
    }

    // ---- client record card ---------------------------------------------------------

    void cardInsertThenUpdate()
    {
        // From here on messages are recorded instead of shown. A question for which no answer was
        // set counts as answered Yes.
        msg::Recorder rec;
        TfrmCariKayit f;
        // The blanks around the title, the name and the file number are there on purpose: the
        // stored values are checked without them.
        f.txtUnvanSirket->setText(QStringLiteral("  ABC LTD "));
        f.txtAdiSoyadi->setText(QStringLiteral(" AYŞE YILMAZ "));
        f.txtCariTipi->setDeger(QStringLiteral("MÜKELLEF"));
        f.txtCariCalDrm->setDeger(QStringLiteral("ÇALIŞIYOR"));
        f.txtDosyaNumarasi->setText(QStringLiteral(" D-12 "));
        f.txtMuhasebeUcret->setValue(1250.5);
        f.txtCepTelefon1->setText(QStringLiteral("05321234567"));
        f.txtIbanNo2->setText(QStringLiteral("TR00 0001"));
        f.txtIlgiliNot->setText(QStringLiteral("not satırı"));
        f.txtParaAdi->setItemIndex(-1);
        QCOMPARE(f.btnKaydetClick(), Sonuc::Kaydedildi);
        QCOMPARE(rec.notices, QList<msg::Notice>{msg::Notice::Kaydedildi});
        // One refresh for one save, and of the client list alone; the movement lists are not
        // touched by a client card.
        QCOMPARE(m_yenilenen, QStringList{QStringLiteral("TfrmCariListe")});
        const qint64 id = field(QStringLiteral("SELECT ID FROM TBLCARIKAYIT")).toLongLong();
        QCOMPARE(f.kayitIdSayi(), id);
        QCOMPARE(f.txtCariKod->text(), QStringLiteral("CR0000000000001"));
        // Reads the column afresh at each call, so the same lambda shows the values before and
        // after the update further down. The column name goes into the SQL unquoted.
        auto kolon = [&](const char *k) {
            return field(QStringLiteral("SELECT %1 FROM TBLCARIKAYIT WHERE ID = %2").arg(QLatin1String(k)).arg(id));
        };
        QCOMPARE(kolon("CARIKOD").toString(), QStringLiteral("CR0000000000001"));
        QCOMPARE(kolon("UNVANSIRKET").toString(), QStringLiteral("ABC LTD"));
        QCOMPARE(kolon("ADISOYADI").toString(), QStringLiteral("AYŞE YILMAZ"));
        QCOMPARE(kolon("DOSYANO").toString(), QStringLiteral("D-12"));
        QCOMPARE(kolon("CALISMADRM").toString(), QStringLiteral("ÇALIŞIYOR"));
        QVERIFY(kolon("DEFTERTIPI").toString().isEmpty());
        QCOMPARE(kolon("KAYITDURUMU").toString(), QStringLiteral("Aktif"));
        QCOMPARE(kolon("DOVIZ").toString(), QStringLiteral("TL")); // an empty currency becomes TL
        QCOMPARE(kolon("AYLIKMUHUCRET").toDouble(), 1250.5);
        QVERIFY(kolon("BASLAMATARIHI").isNull());
        QCOMPARE(kolon("CEPTEL1").toString(), QStringLiteral("05321234567"));
        QCOMPARE(kolon("IBANNO2").toString(), QStringLiteral("TR00 0001"));
        QCOMPARE(kolon("ILGILINOT").toString(), QStringLiteral("not satırı"));
        QCOMPARE(kolon("SAVEUSER").toString(), QStringLiteral("Admin"));
        // An insert fills SAVEUSER and leaves EDITUSER NULL; the update below fills EDITUSER. The
        // pair tells the two kinds of save apart.
        QVERIFY(kolon("EDITUSER").isNull());
        // the new client reaches every client picker
        QVERIFY(frmDmDac->QryCariLookup.locate(QStringLiteral("ID"), id) >= 0);

        // the next save updates that row
        f.txtBaslamaTarihi->setValue(QDate(2024, 3, 1));
        QCOMPARE(f.btnKaydetClick(), Sonuc::Kaydedildi);
        QCOMPARE(count(QStringLiteral("TBLCARIKAYIT")), 1);
        QCOMPARE(kolon("BASLAMATARIHI").toDate(), QDate(2024, 3, 1));
        QCOMPARE(kolon("EDITUSER").toString(), QStringLiteral("Admin"));

        // a second client takes the next code
        f.btnYeniClick();
        // The held ID decides what a save does: with an ID the row is updated, without one a new
        // row is inserted. A "Yeni" that left the old ID in place would make the next client
        // overwrite the first.
        QVERIFY(f.kayitId().isEmpty());
        QVERIFY(f.txtCariKod->text().isEmpty());
        QVERIFY(f.txtUnvanSirket->text().isEmpty());
        QVERIFY(f.txtCariTipi->deger().isEmpty());
        QCOMPARE(f.txtMuhasebeUcret->value(), 0.0);
        QCOMPARE(f.txtParaAdi->currentText(), QStringLiteral("TL"));
        QVERIFY(!f.btnSil->isEnabled());
        f.txtUnvanSirket->setText(QStringLiteral("DEF AŞ"));
        f.txtCariTipi->setDeger(QStringLiteral("FİRMA"));
        QCOMPARE(f.btnKaydetClick(), Sonuc::Kaydedildi);
        // The update in between took no number, so the second insert gets 2 and not 3.
        QCOMPARE(f.txtCariKod->text(), QStringLiteral("CR0000000000002"));
    }

    void cardRefusals_data()
    {
        QTest::addColumn<QString>("unvan");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<bool>("misafir");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("guest") << "YENİ" << "MÜKELLEF" << true << kMisafir;
        // A title of blanks counts as empty, since it is trimmed before the check.
        QTest::newRow("no title") << "   " << "MÜKELLEF" << false << "ÜNVAN Bilgisi Yazılmalıdır.";
        QTest::newRow("no type") << "YENİ" << "" << false << "CARİ TİPİ Bilgisi Yazılmalıdır.";
        // The stored title is ABC LTD with the type MÜKELLEF. The blanks and the other type show
        // that the trimmed title alone decides.
        QTest::newRow("title taken") << " ABC LTD " << "FİRMA" << false << kUnvanVar;
    }
    void cardRefusals()
    {
        QFETCH(QString, unvan);
        QFETCH(QString, tip);
        QFETCH(bool, misafir);
        QFETCH(QString, mesaj);
        // The one client in the table is both the owner of the taken title and the reason why the
        // count below is 1 and not 0.
        cari(QStringLiteral("ABC LTD"));
        if (misafir)
            m_db->setUserType(kullaniciTuru::misafir());
        msg::Recorder rec;
        TfrmCariKayit f;
        f.txtUnvanSirket->setText(unvan);
        f.txtCariTipi->setDeger(tip);
        QCOMPARE(f.btnKaydetClick(), Sonuc::Reddedildi);
        // Exactly one message: the save stops at the first guard that refuses. In the guest row
        // the title and the type are good, so the user type alone is the cause.
        QCOMPARE(rec.texts(), QStringList{mesaj});
        QVERIFY(rec.notices.isEmpty());
        // A refusal comes before any write, so no list is refreshed. A write that was tried and
        // failed does refresh, see cardTooLongFailsWhole.
        QVERIFY(m_yenilenen.isEmpty());
        QCOMPARE(count(QStringLiteral("TBLCARIKAYIT")), 1);
        QVERIFY(f.kayitId().isEmpty());
        QVERIFY(f.txtCariKod->text().isEmpty());
    }

    // A plain user does not see the monthly fee. The save must then leave the stored fee alone;
    // writing the value of the hidden field without care could replace 1500 unnoticed.
    void cardEditByUserKeepsFee()
    {
        const qint64 a = cari(QStringLiteral("ABC LTD"), QStringLiteral("MÜKELLEF"), QStringLiteral("AYLIKMUHUCRET=1500"));
        cari(QStringLiteral("DEF AŞ"));
        m_db->setUserType(kullaniciTuru::kullanici());
        msg::Recorder rec;
        Preset p;
        p.mode = Preset::Edit;
        p.id = a;
        auto *f = qobject_cast<TfrmCariKayit *>(Windows::open(QStringLiteral("TfrmCariKayit"), p));
        QVERIFY(f);
        QCOMPARE(f->txtUnvanSirket->text(), QStringLiteral("ABC LTD"));
        QCOMPARE(f->txtCariTipi->deger(), QStringLiteral("MÜKELLEF"));
        QVERIFY(!f->txtMuhasebeUcret->isVisible());
        QVERIFY(!f->btnYeni->isEnabled());
        QVERIFY(f->btnKaydet->isEnabled());
        QVERIFY(!f->btnSil->isEnabled());
        // trigger returns false when the key's command is switched off, so this checks the key
        // along with the disabled button.
        QVERIFY(!f->keys()->trigger(Qt::Key_F5)); // delete is off in edit mode

        // an edit may take another client's title; the hidden fee stays as stored
        f->txtUnvanSirket->setText(QStringLiteral("DEF AŞ"));
        QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
        QCOMPARE(field(QStringLiteral("SELECT AYLIKMUHUCRET FROM TBLCARIKAYIT WHERE ID = %1").arg(a)).toDouble(), 1500.0);
        // Both rows now carry the same title. The check for a taken title belongs to inserts,
        // where cardRefusals shows it.
        QCOMPARE(count(QStringLiteral("TBLCARIKAYIT WHERE UNVANSIRKET = 'DEF AŞ'")), 2);
        QCOMPARE(count(QStringLiteral("TBLCARIKAYIT")), 2);
        f->close();
    }

    void cardStoredTextNoLongerListed()
    {
        // a working status renamed since the client was saved: editing the
        // client keeps the stored text
        const qint64 a = cari(QStringLiteral("ABC LTD"), QStringLiteral("MÜKELLEF"), QStringLiteral("CALISMADRM='ESKİ DURUM'"));
        msg::Recorder rec;
        Preset p;
        p.mode = Preset::Edit;
        p.id = a;
        auto *f = qobject_cast<TfrmCariKayit *>(Windows::open(QStringLiteral("TfrmCariKayit"), p));
        QVERIFY(f);
        // init stores ÇALIŞIYOR as the sole working status, so this text is not among the picker's
        // items and still has to be held by it. If it were dropped on loading, the save below
        // would empty the column.
        QCOMPARE(f->txtCariCalDrm->deger(), QStringLiteral("ESKİ DURUM"));
        QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
        QCOMPARE(field(QStringLiteral("SELECT CALISMADRM FROM TBLCARIKAYIT WHERE ID = %1").arg(a)).toString(),
                 QStringLiteral("ESKİ DURUM"));
        f->close();
    }

    void cardDelete_data()
    {
        // Each row holds a whole INSERT with a place for the client's ID. Different tables can
        // name a client, and for cheques the column is ALCARIID, so each link is tried on its own.
        QTest::addColumn<QString>("baglanti"); // a row naming the client, or none
        QTest::newRow("free") << QString();
        QTest::newRow("client movement") << "INSERT INTO TBLCARIHAR (CARIID, HRKKOD) VALUES (%1, 'CH1')";
        QTest::newRow("cash movement") << "INSERT INTO TBLKASAHAR (CARIID, HRKKOD) VALUES (%1, 'KH1')";
        QTest::newRow("customer cheque") << "INSERT INTO TBLCEKLER (ALCARIID, TUTAR) VALUES (%1, 5)";
        QTest::newRow("tax tracker row") << "INSERT INTO TBLDELMIRA (CARIID, ISLEMTARIHI, ISLEMADIID) VALUES (%1, '2024-01-01', 1)";
    }
    void cardDelete()
    {
        QFETCH(QString, baglanti);
        const qint64 a = cari(QStringLiteral("ABC LTD"));
        if (!baglanti.isEmpty())
            m_db->execute(baglanti.arg(a));
        msg::Recorder rec;
        Preset p;
        p.mode = Preset::Delete;
        p.id = a;
        // A QPointer, because a successful delete destroys the window, and the test has to see
        // that without touching a dead object.
        QPointer<TfrmCariKayit> f = qobject_cast<TfrmCariKayit *>(Windows::open(QStringLiteral("TfrmCariKayit"), p));
        QVERIFY(f);
        QVERIFY(!f->btnYeni->isEnabled());
        QVERIFY(!f->btnKaydet->isEnabled());
        QVERIFY(f->btnSil->isEnabled());
        if (!baglanti.isEmpty()) {
            QCOMPARE(f->btnSilClick(), Sonuc::Reddedildi);
            // The refusal is the only text, so the link is found before the question is asked; the
            // user is not made to confirm a delete that cannot happen.
            QCOMPARE(rec.texts(), QStringList{kHareketli});
            QCOMPARE(count(QStringLiteral("TBLCARIKAYIT")), 1);
            bekleyenleriSil();
            QVERIFY(f); // the card stays open
            f->close();
            return;
        }
        // This answer is used up by the first question. The second one, raised by F5 below, finds
        // none left and gets Yes.
        rec.answers = {msg::Answer::No};
        QCOMPARE(f->btnSilClick(), Sonuc::Vazgecildi);
        QCOMPARE(count(QStringLiteral("TBLCARIKAYIT")), 1);
        QCOMPARE(rec.messages.last().text, QStringLiteral("KAYIT SİLİNECEKTİR. SİLİNSİN Mİ?"));
        QVERIFY(f->keys()->trigger(Qt::Key_F5)); // answered Yes
        QCOMPARE(count(QStringLiteral("TBLCARIKAYIT")), 0);
        // One notice and one refresh after two attempts: the delete answered with No added
        // neither.
        QCOMPARE(rec.notices, QList<msg::Notice>{msg::Notice::Silindi});
        QCOMPARE(m_yenilenen, QStringList{QStringLiteral("TfrmCariListe")});
        QVERIFY(frmDmDac->QryCariLookup.locate(QStringLiteral("ID"), a) < 0);
        bekleyenleriSil();
        QVERIFY(!f);
    }

    void cardDeleteGuestAndUnsaved()
    {
        msg::Recorder rec;
        TfrmCariKayit f;
        QCOMPARE(f.btnSilClick(), Sonuc::Reddedildi);
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("Öncelikle CARİ KAYDI seçiniz.")});
        // The card still holds no record, yet the message is now the one for guests, so the user
        // type is checked before the missing record.
        m_db->setUserType(kullaniciTuru::misafir());
        rec.clear();
        QCOMPARE(f.btnSilClick(), Sonuc::Reddedildi);
        QCOMPARE(rec.texts(), QStringList{kMisafir});
    }

    void cardTooLongFailsWhole()
    {
        // the file number field takes 50 characters, the column 20
        msg::Recorder rec;
        TfrmCariKayit f;
        f.txtUnvanSirket->setText(QStringLiteral("ABC LTD"));
        f.txtCariTipi->setDeger(QStringLiteral("MÜKELLEF"));
        // 30 characters pass the field but not the column, so the failure comes from the database
        // and not from a guard. That is why the result is Kaydedilmedi and not Reddedildi.
        f.txtDosyaNumarasi->setText(QString(30, QLatin1Char('X')));
        QCOMPARE(f.btnKaydetClick(), Sonuc::Kaydedilmedi);
        QCOMPARE(rec.notices, QList<msg::Notice>{msg::Notice::Kaydedilmedi});
        QCOMPARE(count(QStringLiteral("TBLCARIKAYIT")), 0);
        QVERIFY(f.kayitId().isEmpty());
        // The code given out for the failed insert must not stay on the form, as it would look
        // like the code of a stored client.
        QVERIFY(f.txtCariKod->text().isEmpty());
        QCOMPARE(m_yenilenen, QStringList{QStringLiteral("TfrmCariListe")}); // refreshed after a failed write too
        // corrected, the next save inserts; the number the failed save took
        // is not given again (codes of other PCs may follow it already)
        f.txtDosyaNumarasi->setText(QStringLiteral("D1"));
        QCOMPARE(f.btnKaydetClick(), Sonuc::Kaydedildi);
        QCOMPARE(f.txtCariKod->text(), QStringLiteral("CR0000000000002"));
    }

    void cardPlusButtonOpensDefinitions()
    {
        msg::Recorder rec;
        TfrmCariKayit f;
        f.show();
        QString acilan;
        QSize boyut;
        // Runs once for each of the three plus buttons, so each definition list gets a row SERBEST
        // MESLEK. A failed check in here returns from this function only; the test itself goes on.
        m_modal = [&](QWidget *w) {
            acilan = w->objectName();
            boyut = w->size();
            auto *t = qobject_cast<TanimListesi *>(w);
            QVERIFY(t);
            t->btnYeniClick();
            t->txtAdi->setText(QStringLiteral("SERBEST MESLEK"));
            QCOMPARE(t->btnKaydetClick(), Sonuc::Kaydedildi);
        };
        f.btnCariTipiEkle->click();
        // acilan is set already, because the modal window ran and closed within the click.
        QCOMPARE(acilan, QStringLiteral("TfrmCariTipi"));
        QCOMPARE(boyut, QSize(457, 500));
        // the picker lists the new type, and the list stays open for the card
        QVERIFY(f.txtCariTipi->items().contains(QStringLiteral("SERBEST MESLEK")));
        QVERIFY(frmDmDac->QryCariTipi.isOpen());
        f.btnCariCalDrmEkle->click();
        QCOMPARE(acilan, QStringLiteral("TfrmCariCalDrm"));
        f.btnCariGrubuEkle->click();
        QCOMPARE(acilan, QStringLiteral("TfrmCariDefterTipi"));
        QVERIFY(f.txtDefterTipi->items().contains(QStringLiteral("SERBEST MESLEK")));
        f.hide();
    }

    // ---- duplication ------------------------------------------------------------

    void duplicateCard()
    {
        const qint64 a = cari(QStringLiteral("ABC LTD"), QStringLiteral("FİRMA"),
                              QStringLiteral("CEPTEL1='0532 123 45 67'"));
        // The code ending in 7 fixes where the series goes on: the copy must get the code ending
        // in 8, not 1.
        m_db->execute(QStringLiteral("UPDATE TBLCARIKAYIT SET CARIKOD = 'CR0000000000007', DEFTERTIPI = 'BİLANÇO',"
                                     " CALISMADRM = 'ÇALIŞIYOR', BASLAMATARIHI = '2023-05-02' WHERE ID = %1").arg(a));
        msg::Recorder rec;
        Preset p;
        p.id = a;
        QPointer<TfrmCariKayitCogalt> f =
            qobject_cast<TfrmCariKayitCogalt *>(Windows::open(QStringLiteral("TfrmCariKayitCogalt"), p));
        QVERIFY(f);
        QCOMPARE(f->windowTitle(), QStringLiteral("CARİ KAYIT ÇOĞALTMA"));
        // The added text makes the title a new one, so the copy can be saved at once without being
        // refused as taken.
        QCOMPARE(f->txtUnvanSirket->text(), QStringLiteral("ABC LTD (İKİNCİ)"));
        // The code is the one field here that is not carried over; the copy gets its own when it
        // is saved.
        QVERIFY(f->txtCariKod->text().isEmpty());
        QCOMPARE(f->txtCariTipi->deger(), QStringLiteral("FİRMA"));
        QCOMPARE(f->txtDefterTipi->deger(), QStringLiteral("BİLANÇO"));
        QCOMPARE(f->txtCariCalDrm->deger(), QStringLiteral("ÇALIŞIYOR"));
        QCOMPARE(f->txtBaslamaTarihi->value(), QDate(2023, 5, 2));
        QCOMPARE(f->txtCepTelefon1->text(), QStringLiteral("0532 123 45 67")); // copied whole
        // The copy window has no plus button for the working status, so this member is null and
        // must be checked before use. It has no delete button either, since it holds no stored
        // record.
        QVERIFY(!f->btnCariCalDrmEkle);
        QVERIFY(!f->findChild<QPushButton *>(QStringLiteral("btnSil")));

        // the title changed back to the original's is refused; the window stays
        f->txtUnvanSirket->setText(QStringLiteral("ABC LTD"));
        QCOMPARE(f->btnKaydetClick(), Sonuc::Reddedildi);
        QCOMPARE(rec.texts(), QStringList{kUnvanVar});
        bekleyenleriSil();
        QVERIFY(f);

        f->txtUnvanSirket->setText(QStringLiteral("ABC LTD (İKİNCİ)"));
        QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
        bekleyenleriSil();
        QVERIFY(!f); // closes after its save
        QCOMPARE(count(QStringLiteral("TBLCARIKAYIT")), 2);
        const QString w = QStringLiteral(" WHERE UNVANSIRKET = 'ABC LTD (İKİNCİ)'");
        QCOMPARE(field(QStringLiteral("SELECT CARIKOD FROM TBLCARIKAYIT") + w).toString(), QStringLiteral("CR0000000000008"));
        QCOMPARE(field(QStringLiteral("SELECT CARITIPI FROM TBLCARIKAYIT") + w).toString(), QStringLiteral("FİRMA"));
        QCOMPARE(field(QStringLiteral("SELECT CEPTEL1 FROM TBLCARIKAYIT") + w).toString(), QStringLiteral("0532 123 45 67"));
        // The row was written by SQL without a SAVEUSER, so this name comes from the save of the
        // copy and is not copied.
        QCOMPARE(field(QStringLiteral("SELECT SAVEUSER FROM TBLCARIKAYIT") + w).toString(), QStringLiteral("Admin"));
        QCOMPARE(m_yenilenen.last(), QStringLiteral("TfrmCariListe"));

        // a client that is gone opens nothing; a guest cannot save a copy
        p.id = a + 1000;
        QVERIFY(!Windows::open(QStringLiteral("TfrmCariKayitCogalt"), p));
        m_db->setUserType(kullaniciTuru::misafir());
        TfrmCariKayitCogalt g;
        // A guest may load a client into the copy window; the refusal comes at the save.
        QVERIFY(g.kopyala(a));
        rec.clear();
        QCOMPARE(g.btnKaydetClick(), Sonuc::Reddedildi);
        QCOMPARE(rec.texts(), QStringList{kMisafir});
    }

    // ---- operation names ------------------------------------------------------------

    void operationNameInUse_data()
    {
        QTest::addColumn<QString>("hareket");
        // Movements hold the operation name as text and not as an ID. Renaming a used name would
        // cut these rows off from it, which is why a change of the name is refused along with the
        // delete.
        QTest::newRow("client movement") << "INSERT INTO TBLCARIHAR (HRKKOD, ISLEMADI) VALUES ('CH1', 'KIRTASİYE')";
        QTest::newRow("cash movement") << "INSERT INTO TBLKASAHAR (HRKKOD, ISLEMADI) VALUES ('KH1', 'KIRTASİYE')";
        QTest::newRow("bank movement") << "INSERT INTO TBLBNKHESAPHAR (HRKKOD, ISLEMADI) VALUES ('HH1', 'KIRTASİYE')";
    }
    void operationNameInUse()
    {
        QFETCH(QString, hareket);
        m_db->execute(hareket);
        const qint64 id = field(QStringLiteral("SELECT ID FROM TBLISLEMADITNM WHERE ISLEMADI = 'KIRTASİYE'")).toLongLong();
        msg::Recorder rec;
        TfrmIslemAdiTnm f;
        f.show();
        QVERIFY(f.satirSecId(id));
        QVERIFY(f.btnSil->isEnabled());
        QCOMPARE(f.txtIslemAdi->text(), QStringLiteral("KIRTASİYE"));

        f.txtIslemAdi->setText(QStringLiteral("KIRTASİYE GİDERİ"));
        QCOMPARE(f.btnKaydetClick(), Sonuc::Reddedildi);
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("Hareket Gören İŞLEM ADI Düzenlenemez...")});
        rec.clear();
        QCOMPARE(f.btnSilClick(), Sonuc::Reddedildi);
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("Hareket Gören İŞLEM ADI silinemez...")});
        QCOMPARE(count(QStringLiteral("TBLISLEMADITNM WHERE ISLEMADI = 'KIRTASİYE'")), 1);

        // description and kind stay open to change
        f.txtIslemAdi->setText(QStringLiteral("KIRTASİYE"));
        f.txtAciklama->setText(QStringLiteral("OFİS"));
        f.txtKayitDurumu->setCurrentText(QStringLiteral("FİRMA"));
        QVERIFY(f.btnAciklamaKaydet->isEnabled());
        QCOMPARE(f.btnAciklamaKaydetClick(), Sonuc::Kaydedildi);
        QVERIFY(!f.btnAciklamaKaydet->isEnabled());
        // Joins both columns so that one comparison covers them. If either were NULL, the whole
        // result would be NULL and the check would fail.
        QCOMPARE(field(QStringLiteral("SELECT ACIKLAMA || '/' || TURU FROM TBLISLEMADITNM WHERE ID = %1").arg(id)).toString(),
                 QStringLiteral("OFİS/FİRMA"));
        f.hide();
    }

    void operationNameFree()
    {
        msg::Recorder rec;
        TfrmIslemAdiTnm f;
        f.show();
        QVERIFY(f.lblNotlar->text().contains(YoneticiIslemAdlari().join(QStringLiteral(", "))));
        QCOMPARE(f.txtKayitDurumu->currentText(), QStringLiteral("MÜKELLEF"));
        // Typed key by key, because the field turns letters into capitals. The small i must become
        // the dotted İ of Turkish; plain upper-casing would give GELIR1, a different name.
        QTest::keyClicks(f.txtIslemAdi, QStringLiteral("gelir1"));
        QCOMPARE(f.txtIslemAdi->text(), QStringLiteral("GELİR1"));

        QCOMPARE(f.btnKaydetClick(), Sonuc::Kaydedildi);
        const qint64 id = field(QStringLiteral("SELECT ID FROM TBLISLEMADITNM WHERE ISLEMADI = 'GELİR1'")).toLongLong();
        QCOMPARE(f.kayitIdSayi(), id);
        QVERIFY(frmDmDac->QryIslemAdiLook.locate(QStringLiteral("ISLEMADI"), QStringLiteral("GELİR1")) >= 0);

        // the same name again is refused
        f.btnYeniClick();
        f.txtIslemAdi->setText(QStringLiteral("KIRTASİYE"));
        rec.clear();
        QCOMPARE(f.btnKaydetClick(), Sonuc::Reddedildi);
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("IŞLEM ADI TANIMI kullanılmıştır. farklı bir IŞLEM ADI Yazılmalıdır.")});
        // The two names from init and GELİR1; the refused save added nothing.
        QCOMPARE(count(QStringLiteral("TBLISLEMADITNM")), 3);

        // a free name is renamed and deleted
        QVERIFY(f.satirSecId(id));
        f.txtIslemAdi->setText(QStringLiteral("GELİR2"));
        QCOMPARE(f.btnKaydetClick(), Sonuc::Kaydedildi);
        QCOMPARE(field(QStringLiteral("SELECT ISLEMADI FROM TBLISLEMADITNM WHERE ID = %1").arg(id)).toString(),
                 QStringLiteral("GELİR2"));
        // After a save no row is open for deletion, so the row has to be selected again before
        // btnSilClick.
        QVERIFY(!f.btnSil->isEnabled());
        QVERIFY(f.satirSecId(id));
        rec.clear();
        // A delete that worked returns Kaydedildi here as well. The card and the voucher report
        // theirs through the notice Silindi.
        QCOMPARE(f.btnSilClick(), Sonuc::Kaydedildi);
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("İŞLEM ADI Kaydı Silinecektir.?, Silinsinmi.")});
        QCOMPARE(count(QStringLiteral("TBLISLEMADITNM WHERE ID = %1").arg(id)), 0);
        QVERIFY(f.kayitId().isEmpty());
        QVERIFY(f.txtIslemAdi->text().isEmpty());
        QVERIFY(frmDmDac->QryIslemAdiLook.locate(QStringLiteral("ISLEMADI"), QStringLiteral("GELİR2")) < 0);
        rec.clear();
        QCOMPARE(f.btnSilClick(), Sonuc::Reddedildi);
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("Öncelikle İŞLEM ADI kaydını seçiniz.")});

        // a name the tax tracker lists is not deleted
        const qint64 k = field(QStringLiteral("SELECT ID FROM TBLISLEMADITNM WHERE ISLEMADI = 'KIRTASİYE'")).toLongLong();
        // The tax tracker refers to the name by ID, unlike the movements with their text, so the
        // check needs a second way to find a use. No client exists in this test; the 1 just fills
        // the column.
        m_db->execute(QStringLiteral("INSERT INTO TBLDELMIRA (CARIID, ISLEMTARIHI, ISLEMADIID) VALUES (1, '2024-01-01', %1)").arg(k));
        QVERIFY(f.satirSecId(k));
        rec.clear();
        QCOMPARE(f.btnSilClick(), Sonuc::Reddedildi);
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("Hareket Gören İŞLEM ADI silinemez...")});

        // a guest changes nothing
        m_db->setUserType(kullaniciTuru::misafir());
        f.txtAciklama->setText(QStringLiteral("X"));
        // The three commands have the same signature, so pointers to members run them through one
        // loop. Each must refuse with the guest text alone, ahead of its other checks; for the
        // delete that means ahead of the check for a name in use.
        for (auto komut : {&TfrmIslemAdiTnm::btnKaydetClick, &TfrmIslemAdiTnm::btnAciklamaKaydetClick,
                           &TfrmIslemAdiTnm::btnSilClick}) {
            rec.clear();
            QCOMPARE((f.*komut)(), Sonuc::Reddedildi);
            QCOMPARE(rec.texts(), QStringList{kMisafir});
        }
        f.hide();
    }

    void operationNameFromVoucher()
    {
        const qint64 a = cari(QStringLiteral("ABC LTD"));
        msg::Recorder rec;
        CariDekont *d = dekont(true, yeniDekont(a));
        QVERIFY(d);
        m_modal = [](QWidget *w) {
            auto *t = qobject_cast<TfrmIslemAdiTnm *>(w);
            QVERIFY(t);
            t->txtIslemAdi->setText(QStringLiteral("NOTER"));
            QCOMPARE(t->btnKaydetClick(), Sonuc::Kaydedildi);
        };
        // The object name differs from the member name, so a search by object name has to use
        // btnGider.
        QCOMPARE(d->btnIslemAdiEkle->objectName(), QStringLiteral("btnGider"));
        d->btnIslemAdiEkle->click();
        // setKeyValue succeeds only if the lookup already lists NOTER, so the voucher's lookup
        // must have been read again after the modal window saved it.
        QVERIFY(d->txtIslemAdi->setKeyValue(QStringLiteral("NOTER")));
        d->close();
    }

    // ---- definition lists ------------------------------------------------------------

    void definitionLists_data()
    {
        QTest::addColumn<QString>("pencere");
        QTest::addColumn<QString>("cariKolonu");
        QTest::addColumn<bool>("enterTab");
        // The client's column is given apart because its name can differ from that of the
        // definition table: the type is CARITPI in TBLCARITIPI but CARITIPI in TBLCARIKAYIT.
        QTest::newRow("client types") << "TfrmCariTipi" << "CARITIPI" << false;
        QTest::newRow("book types") << "TfrmCariDefterTipi" << "DEFTERTIPI" << false;
        QTest::newRow("working statuses") << "TfrmCariCalDrm" << "CALISMADRM" << true;
    }
    void definitionLists()
    {
        QFETCH(QString, pencere);
        QFETCH(QString, cariKolonu);
        QFETCH(bool, enterTab);
        std::unique_ptr<TanimListesi> f;
        if (pencere == QLatin1String("TfrmCariTipi"))
            f = std::make_unique<TfrmCariTipi>();
        else if (pencere == QLatin1String("TfrmCariDefterTipi"))
            f = std::make_unique<TfrmCariDefterTipi>();
        else
            f = std::make_unique<TfrmCariCalDrm>();
        // Table and column come from the window itself, which lets one body test the three windows
        // through their common base.
        const QString tablo = f->tanim().tablo;
        const QString kolon = f->tanim().kolon;
        QCOMPARE(f->enterAsTab()->isEnabled(), enterTab);
        msg::Recorder rec;
        f->show();
        QVERIFY(!f->keys()->trigger(Qt::Key_F5)); // nothing loaded yet

        // the same text twice gives two rows
        for (int i = 0; i < 2; ++i) {
            f->btnYeniClick();
            f->txtAdi->setText(QStringLiteral("SERBEST MESLEK"));
            QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
        }
        QCOMPARE(count(QStringLiteral("%1 WHERE %2 = 'SERBEST MESLEK'").arg(tablo, kolon)), 2);
        QCOMPARE(field(QStringLiteral("SELECT MAX(SAVEUSER) FROM %1").arg(tablo)).toString(), QStringLiteral("Admin"));
        // The form keeps the ID of its last save, so this is the second of the two equal rows.
        const qint64 id = f->kayitIdSayi();

        // carried by a client: not deleted; renamed, the client keeps the old text
        const qint64 c = cari(QStringLiteral("ABC LTD"));
        // Client and definition are linked by the text alone. Writing the text into the client's
        // column is enough to make the row count as used.
        m_db->execute(QStringLiteral("UPDATE TBLCARIKAYIT SET %1 = 'SERBEST MESLEK' WHERE ID = %2").arg(cariKolonu).arg(c));
        QVERIFY(f->satirSecId(id));
        rec.clear();
        QCOMPARE(f->btnSilClick(), Sonuc::Reddedildi);
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("!!! DİKKAT !!! İşlem Gören Kayıt Silinemez...")});
        f->txtAdi->setText(QStringLiteral("SERBEST"));
        // A used row may be renamed, though not deleted. The client's text is not changed along
        // with it, as the read below shows.
        QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
        QCOMPARE(field(QStringLiteral("SELECT %1 FROM %2 WHERE ID = %3").arg(kolon, tablo).arg(id)).toString(),
                 QStringLiteral("SERBEST"));
        QCOMPARE(field(QStringLiteral("SELECT EDITUSER FROM %1 WHERE ID = %2").arg(tablo).arg(id)).toString(),
                 QStringLiteral("Admin"));
        QCOMPARE(field(QStringLiteral("SELECT %1 FROM TBLCARIKAYIT WHERE ID = %2").arg(cariKolonu).arg(c)).toString(),
                 QStringLiteral("SERBEST MESLEK"));

        // free now: deleted after Yes
        QVERIFY(f->satirSecId(id));
        rec.clear();
        QCOMPARE(f->btnSilClick(), Sonuc::Kaydedildi);
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("KAYIT SİLİNECEKTİR. SİLİNSİN Mİ?")});
        QCOMPARE(count(QStringLiteral("%1 WHERE ID = %2").arg(tablo).arg(id)), 0);
        QVERIFY(f->kayitId().isEmpty());
        QVERIFY(!f->btnSil->isEnabled());

        // empty text and guest
        f->btnYeniClick();
        rec.clear();
        QCOMPARE(f->btnKaydetClick(), Sonuc::Reddedildi);
        QCOMPARE(rec.messages.size(), 1);
        QCOMPARE(rec.messages.first().caption, QStringLiteral("Eksik Bilgi"));
        QVERIFY(rec.lastText().startsWith(QStringLiteral("YENİ Butonuna Basarak")));
        m_db->setUserType(kullaniciTuru::misafir());
        // With a text in the field the refusal cannot come from the check for empty text that was
        // just tested.
        f->txtAdi->setText(QStringLiteral("X"));
        rec.clear();
        QCOMPARE(f->btnKaydetClick(), Sonuc::Reddedildi);
        QCOMPARE(rec.texts(), QStringList{kMisafir});
        f->hide();
    }

    // ---- debit and credit vouchers --------------------------------------------------

    void voucherStoresEveryColumn_data()
    {
        QTest::addColumn<bool>("borc");
        QTest::newRow("debit") << true;
        QTest::newRow("credit") << false;
    }
    void voucherStoresEveryColumn()
    {
        QFETCH(bool, borc);
        const qint64 a = cari(QStringLiteral("ABC LTD"));
        msg::Recorder rec;
        const QDate tarih = QDate::currentDate();
        CariDekont *d = dekont(borc, yeniDekont(a, tarih));
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), borc ? QStringLiteral("CARİ BORÇ DEKONTU") : QStringLiteral("CARİ ALACAK DEKONTU"));
        // The client picked by title is held as an ID in this field, and that ID is what ends up
        // in CARIID.
        QCOMPARE(d->EditCariID->text(), QString::number(a));
        QCOMPARE(d->txtIslemAyi->currentText(), ayAdi(tarih.month())); // the month follows the date
        QVERIFY(!d->btnSil->isEnabled());
        d->txtToplamTutar->setValue(1234.56);
        QVERIFY(d->txtIslemAdi->setKeyValue(QStringLiteral("MUHASEBE ÜCRETİ")));
        d->txtEvrakNo->setText(QStringLiteral(" E-1 "));
        d->txtAciklama->setText(QStringLiteral(" Mart ücreti "));
        d->txtVadeTarihi->setValue(tarih.addDays(3));
        QCOMPARE(d->btnKaydetClick(), Sonuc::Kaydedildi);
        QCOMPARE(rec.notices, QList<msg::Notice>{msg::Notice::Kaydedildi});
        // The three movement lists are refreshed in this order. The client list is left out, since
        // a voucher changes no client card.
        QCOMPARE(m_yenilenen, (QStringList{QStringLiteral("TfrmCariHarList"), QStringLiteral("TfrmCariBakiyeList"),
                                           QStringLiteral("TfrmSiraliCariHarList")}));

        const qint64 id = field(QStringLiteral("SELECT ID FROM TBLCARIHAR")).toLongLong();
        QCOMPARE(d->kayitIdSayi(), id);
        QCOMPARE(d->txtCariHarKod->text(), QStringLiteral("CH0000000000001"));
        auto kolon = [&](const char *k) {
            return field(QStringLiteral("SELECT %1 FROM TBLCARIHAR WHERE ID = %2").arg(QLatin1String(k)).arg(id));
        };
        QCOMPARE(kolon("CARIID").toLongLong(), a);
        QCOMPARE(kolon("DNMID").toInt(), AktifDonemID);
        QCOMPARE(kolon("HRKKOD").toString(), QStringLiteral("CH0000000000001"));
        QCOMPARE(kolon("TARIH").toDate(), tarih);
        QCOMPARE(kolon("SAAT").toTime(), QTime(14, 35));
        QCOMPARE(kolon("ISLEMAYI").toString(), ayAdi(tarih.month()));
        QCOMPARE(kolon(borc ? "BORC" : "ALACAK").toDouble(), 1234.56);
        // The other amount column must be NULL and not 0; a row carries one side only.
        QVERIFY(kolon(borc ? "ALACAK" : "BORC").isNull());
        QCOMPARE(kolon("DOVIZ").toString(), QStringLiteral("TL"));
        QCOMPARE(kolon("GCKOD").toString(), borc ? QStringLiteral("C") : QStringLiteral("G"));
        QCOMPARE(kolon("ISLEMTIPI").toString(), borc ? QStringLiteral("BD") : QStringLiteral("AD"));
        QCOMPARE(kolon("ISLEMADI").toString(), QStringLiteral("MUHASEBE ÜCRETİ"));
        QCOMPARE(kolon("EVRAKNO").toString(), QStringLiteral("E-1"));
        QCOMPARE(kolon("ACIKLAMA").toString(), QStringLiteral("Mart ücreti"));
        QCOMPARE(kolon("VADESI").toDate(), tarih.addDays(3));
        QCOMPARE(kolon("VADEDRM").toString(), QStringLiteral("D"));
        QCOMPARE(kolon("SAVEUSER").toString(), QStringLiteral("Admin"));
        QVERIFY(kolon("SAVEDATE").toDateTime().isValid());
        QVERIFY(kolon("EDITUSER").isNull());
        QVERIFY(kolon("MODULID").isNull());
        QVERIFY(kolon("MODULADI").isNull());

        // the next save updates the row; emptied optional values become NULL
        d->txtSaat->setTime(QTime(0, 0));
        d->txtIslemAdi->clear();
        d->txtVadeTarihi->clear();
        d->txtIslemAyi->setCurrentIndex(-1);
        d->txtEvrakNo->clear();
        QCOMPARE(d->btnKaydetClick(), Sonuc::Kaydedildi);
        QCOMPARE(count(QStringLiteral("TBLCARIHAR")), 1);
        for (const char *k : {"SAAT", "ISLEMADI", "VADESI", "ISLEMAYI"})
            QVERIFY2(kolon(k).isNull(), k);
        QCOMPARE(kolon("EVRAKNO").toString(), QString()); // always written, as an empty text
        // Needed beside the line above, because toString gives an empty text for NULL too.
        QVERIFY(!kolon("EVRAKNO").isNull());
        QCOMPARE(kolon("EDITUSER").toString(), QStringLiteral("Admin"));
        // The code is given at the insert and survives later saves.
        QCOMPARE(kolon("HRKKOD").toString(), QStringLiteral("CH0000000000001"));

        // "Yeni" keeps the client; the next save inserts the next code
        d->btnYeniClick();
        QVERIFY(d->kayitId().isEmpty());
        // Keeping the client lets several vouchers be entered for it in a row; the held ID and the
        // code are renewed, the date goes back to today.
        QCOMPARE(d->EditCariID->text(), QString::number(a));
        QCOMPARE(d->txtTarih->value(), QDate::currentDate());
        d->txtToplamTutar->setValue(0); // an amount of 0 is saved
        QCOMPARE(d->btnKaydetClick(), Sonuc::Kaydedildi);
        QCOMPARE(d->txtCariHarKod->text(), QStringLiteral("CH0000000000002"));
        QCOMPARE(count(QStringLiteral("TBLCARIHAR")), 2);
        d->close();
    }

    void voucherMonthFollowsDate()
    {
        const qint64 a = cari(QStringLiteral("ABC LTD"));
        // Fixed dates are fine in this test because it saves nothing, so no check of locked ranges
        // or periods is run.
        CariDekont *d = dekont(false, yeniDekont(a, QDate(2024, 3, 5)));
        QVERIFY(d);
        QCOMPARE(d->txtIslemAyi->currentText(), QStringLiteral("Mart"));
        d->txtTarih->setValue(QDate(2024, 8, 1));
        QCOMPARE(d->txtIslemAyi->currentText(), QStringLiteral("Ağustos"));
        d->txtTarih->clear();
        QVERIFY(d->txtIslemAyi->currentText().isEmpty());
        d->close();

        // a collected debt keeps its month when the date changes later
        Preset p = yeniDekont(a, QDate(2024, 3, 5));
        p.values.insert(QStringLiteral("txtIslemAyi"), QStringLiteral("Ocak"));
        // The value 1 in this field stops the month from following the date. Ocak with a date in
        // March makes the kept month visible both on opening and after the change to September.
        p.values.insert(QStringLiteral("EditDonemDegistir"), QStringLiteral("1"));
        d = dekont(true, p);
        QCOMPARE(d->txtIslemAyi->currentText(), QStringLiteral("Ocak"));
        d->txtTarih->setValue(QDate(2024, 9, 9));
        QCOMPARE(d->txtIslemAyi->currentText(), QStringLiteral("Ocak"));
        d->close();
    }

    void voucherOpenedToEditAndDelete_data()
    {
        QTest::addColumn<bool>("borc");
        QTest::newRow("debit") << true;
        QTest::newRow("credit") << false;
    }
    void voucherOpenedToEditAndDelete()
    {
        QFETCH(bool, borc);
        const qint64 a = cari(QStringLiteral("ABC LTD"));
        // A date in March with the month Ocak written by hareket: if loading worked the month out
        // again, the field would show Mart and the next save would change the stored value.
        const QDate mart(QDate::currentDate().year(), 3, 10);
        const qint64 h = hareket(a, borc ? QStringLiteral("BD") : QStringLiteral("AD"), mart, QStringLiteral("KIRTASİYE"));
        m_db->execute(QStringLiteral("UPDATE TBLCARIHAR SET VADESI = '%1', ACIKLAMA = 'eski' WHERE ID = %2")
                          .arg(QDate::currentDate().addDays(10).toString(Qt::ISODate))
                          .arg(h));
        msg::Recorder rec;
        Preset p;
        p.mode = Preset::Edit;
        p.id = h;
        p.modal = false;
        QPointer<CariDekont> d = dekont(borc, p);
        QVERIFY(d);
        QCOMPARE(d->kayitIdSayi(), h);
        QCOMPARE(d->EditCariID->text(), QString::number(a));
        QCOMPARE(d->txtTarih->value(), mart);
        QCOMPARE(d->txtIslemAyi->currentText(), QStringLiteral("Ocak")); // the stored month, not March
        QCOMPARE(d->txtToplamTutar->value(), 10.0);
        QCOMPARE(d->txtIslemAdi->keyValue().toString(), QStringLiteral("KIRTASİYE"));
        QCOMPARE(d->txtVadeTarihi->value(), QDate::currentDate().addDays(10));
        QCOMPARE(d->txtAciklama->text(), QStringLiteral("eski"));
        QVERIFY(!d->btnYeni->isEnabled());
        QVERIFY(d->btnKaydet->isEnabled());
        QVERIFY(!d->btnSil->isEnabled());
        d->txtToplamTutar->setValue(75);
        QCOMPARE(d->btnKaydetClick(), Sonuc::Kaydedildi);
        QCOMPARE(field(QStringLiteral("SELECT %1 FROM TBLCARIHAR WHERE ID = %2").arg(borc ? "BORC" : "ALACAK").arg(h)).toDouble(),
                 75.0);
        QCOMPARE(field(QStringLiteral("SELECT ISLEMAYI FROM TBLCARIHAR WHERE ID = %1").arg(h)).toString(), QStringLiteral("Ocak"));
        // Still the X code of hareket. An update that took a fresh number would have put a code
        // starting with CH here.
        QCOMPARE(field(QStringLiteral("SELECT HRKKOD FROM TBLCARIHAR WHERE ID = %1").arg(h)).toString().left(1), QStringLiteral("X"));
        QCOMPARE(count(QStringLiteral("TBLCARIHAR")), 1);
        d->close();

        // the other voucher does not take this row
        QPointer<CariDekont> o = dekont(!borc, p);
        // The window does open, but it loads no row, because the movement's type belongs to the
        // other voucher. Saving from it would therefore be an insert and could not turn a debit
        // into a credit.
        QVERIFY(o && o->kayitId().isEmpty());
        o->close();

        p.mode = Preset::Delete;
        // The save above has filled the list already, and the check after the delete expects just
        // the three names of that delete.
        m_yenilenen.clear();
        // The same preset with the mode changed: the form is filled from the row again, but
        // saving, printing and "Yeni" are off, and only delete and close are left.
        d = dekont(borc, p);
        QVERIFY(d);
        QVERIFY(!d->btnYeni->isEnabled());
        QVERIFY(!d->btnKaydet->isEnabled());
        QVERIFY(!d->btnYazdir->isEnabled());
        QVERIFY(d->btnSil->isEnabled());
        QVERIFY(d->btnKapat->isEnabled());
        QVERIFY(!d->keys()->trigger(Qt::Key_F3));
        rec.clear();
        QVERIFY(d->keys()->trigger(Qt::Key_F5));
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("KAYIT SİLİNECEKTİR. SİLİNSİN Mİ?")});
        QCOMPARE(rec.notices, QList<msg::Notice>{msg::Notice::Silindi});
        QCOMPARE(count(QStringLiteral("TBLCARIHAR")), 0);
        QCOMPARE(m_yenilenen.size(), 3);
        bekleyenleriSil();
        QVERIFY(!d);
    }

    void voucherEditKeepsAPastDueDate()
    {
        const qint64 a = cari(QStringLiteral("ABC LTD"));
        const qint64 h = hareket(a, QStringLiteral("BD"), QDate::currentDate());
        // The due date lies three days back but is not touched in the form. The rule against past
        // due dates is meant for a date the user enters; applied here, it would block any later
        // correction of an overdue voucher.
        const QDate gecmis = QDate::currentDate().addDays(-3);
        m_db->execute(QStringLiteral("UPDATE TBLCARIHAR SET VADESI = '%1' WHERE ID = %2").arg(gecmis.toString(Qt::ISODate)).arg(h));
        msg::Recorder rec;
        Preset p;
        p.mode = Preset::Edit;
        p.id = h;
        QPointer<CariDekont> d = dekont(true, p);
        QVERIFY(d);
        d->txtToplamTutar->setValue(40);
        QCOMPARE(d->btnKaydetClick(), Sonuc::Kaydedildi);
        QCOMPARE(field(QStringLiteral("SELECT VADESI FROM TBLCARIHAR WHERE ID = %1").arg(h)).toDate(), gecmis);
        QCOMPARE(field(QStringLiteral("SELECT BORC FROM TBLCARIHAR WHERE ID = %1").arg(h)).toDouble(), 40.0);
        d->close();
    }

    void voucherRefusals_data()
    {
        QTest::addColumn<QString>("durum");
        QTest::addColumn<QString>("mesaj");
        // The first column picks the branch in the test body that spoils one field of a good
        // voucher, so each row meets a single guard.
        QTest::newRow("guest") << "guest" << kMisafir;
        QTest::newRow("no client") << "client" << "ÜNVAN Bilgisi Yazılmalıdır.";
        // An ID of 0 is treated like no client at all, although the title picker still shows one.
        QTest::newRow("client 0") << "client0" << "ÜNVAN Bilgisi Yazılmalıdır.";
        QTest::newRow("no currency") << "currency" << "PARA ADI Bilgisi Seçilmelidir.";
        QTest::newRow("due yesterday") << "due" << "VADE TARİHİ için ileri bir tarih seçmelisiniz.";
        QTest::newRow("no date") << "date" << "İŞLEM TARİHİ Bilgisi Girilmelidir.";
        QTest::newRow("locked date") << "lock" << kKesin;
        QTest::newRow("outside the period") << "period" << "DÖNEM HATASI!!!, Kayıt için uygun dönem aralığında değilsiniz. ";
    }
    void voucherRefusals()
    {
        QFETCH(QString, durum);
        QFETCH(QString, mesaj);
        const qint64 a = cari(QStringLiteral("ABC LTD"));
        const QDate bugun = QDate::currentDate();
        // The locked range exists in each row, but only "lock" dates its voucher inside it, 20
        // days ago. The other rows use today and pass this guard.
        kilitle(bugun.addDays(-40), bugun.addDays(-10));
        msg::Recorder rec;
        CariDekont *d = dekont(true, yeniDekont(a, durum == QLatin1String("lock") ? bugun.addDays(-20) : bugun));
        QVERIFY(d);
        d->txtToplamTutar->setValue(5);
        if (durum == QLatin1String("guest"))
            m_db->setUserType(kullaniciTuru::misafir());
        else if (durum == QLatin1String("client"))
            d->txtUnvanSirket->clear();
        else if (durum == QLatin1String("client0"))
            d->EditCariID->setText(QStringLiteral("0"));
        else if (durum == QLatin1String("currency"))
            d->txtParaAdi->setItemIndex(-1);
        else if (durum == QLatin1String("due")) {
            d->txtVadeTarihi->setValue(bugun.addDays(-1));
            // Setting the value from code does not mark it as typed, and the check looks at typed
            // due dates; voucherEditKeepsAPastDueDate relies on the other side of this.
            d->txtVadeTarihi->setModified(true); // as typed
        }
        else if (durum == QLatin1String("date"))
            d->txtTarih->clear();
        else if (durum == QLatin1String("period"))
            d->setTarihKont(QDate(bugun.year() + 1, 1, 1));
        QCOMPARE(d->btnKaydetClick(), Sonuc::Reddedildi);
        QCOMPARE(rec.texts(), QStringList{mesaj});
        QVERIFY(rec.notices.isEmpty());
        QVERIFY(m_yenilenen.isEmpty()); // a refused guard refreshes nothing
        QCOMPARE(count(QStringLiteral("TBLCARIHAR")), 0);
        QVERIFY(d->kayitId().isEmpty());
        QVERIFY(d->txtCariHarKod->text().isEmpty());

        // a due date of today passes
        if (durum == QLatin1String("due")) {
            // The same window goes on after the refusal, which shows that a refused save leaves
            // the form usable.
            d->txtVadeTarihi->setValue(bugun);
            QCOMPARE(d->btnKaydetClick(), Sonuc::Kaydedildi);
        }
        d->close();
    }

    void voucherStoredDateLocked()
    {
        const qint64 a = cari(QStringLiteral("ABC LTD"));
        const QDate bugun = QDate::currentDate();
        const qint64 h = hareket(a, QStringLiteral("BD"), bugun.addDays(-20));
        kilitle(bugun.addDays(-40), bugun.addDays(-10));
        msg::Recorder rec;
        Preset p;
        p.mode = Preset::Edit;
        p.id = h;
        CariDekont *d = dekont(true, p);
        QVERIFY(d);
        // moving the row out of the locked range is refused by its stored date
        d->txtTarih->setValue(bugun);
        d->txtToplamTutar->setValue(99);
        QCOMPARE(d->btnKaydetClick(), Sonuc::Reddedildi);
        QCOMPARE(rec.texts(), QStringList{kKesin});
        QVERIFY(rec.notices.isEmpty());
        QCOMPARE(field(QStringLiteral("SELECT BORC FROM TBLCARIHAR WHERE ID = %1").arg(h)).toDouble(), 10.0);
        QCOMPARE(field(QStringLiteral("SELECT TARIH FROM TBLCARIHAR WHERE ID = %1").arg(h)).toDate(), bugun.addDays(-20));
        d->close();

        // nor can it be deleted, even with the form's date moved
        p.mode = Preset::Delete;
        QPointer<CariDekont> s = dekont(true, p);
        QVERIFY(s);
        rec.clear();
        QCOMPARE(s->btnSilClick(), Sonuc::Reddedildi);
        // With the locked date still on the form the refusal comes at once, without a question.
        QCOMPARE(rec.texts(), QStringList{kKesin});
        s->txtTarih->setValue(bugun);
        rec.clear();
        QCOMPARE(s->btnSilClick(), Sonuc::Reddedildi);
        // With the form's date moved to today the first check passes and the question is asked and
        // answered Yes. Then the stored date, 20 days ago, refuses the delete. Both checks are
        // needed, and the order of the two texts shows where each one sits.
        QCOMPARE(rec.texts(), (QStringList{QStringLiteral("KAYIT SİLİNECEKTİR. SİLİNSİN Mİ?"), kKesin}));
        QCOMPARE(count(QStringLiteral("TBLCARIHAR")), 1);
        bekleyenleriSil();
        QVERIFY(s);

        // a guest deletes nothing
        m_db->setUserType(kullaniciTuru::misafir());
        rec.clear();
        QCOMPARE(s->btnSilClick(), Sonuc::Reddedildi);
        QCOMPARE(rec.texts(), QStringList{kMisafir});
        s->close();
    }

    void voucherTooLongFailsWhole()
    {
        const qint64 a = cari(QStringLiteral("ABC LTD"));
        msg::Recorder rec;
        CariDekont *d = dekont(false, yeniDekont(a));
        QVERIFY(d);
        // the month field holds no more than its column takes
        d->txtIslemAyi->setEditText(QStringLiteral("ÇOK UZUN AY"));
        QCOMPARE(d->txtIslemAyi->currentText(), QStringLiteral("ÇOK UZUN A"));
        // a text the database's character set cannot hold fails the whole save
        d->txtIslemAyi->setEditText(QStringLiteral("Ocak ₺"));
        QCOMPARE(d->btnKaydetClick(), Sonuc::Kaydedilmedi);
        QCOMPARE(rec.notices, QList<msg::Notice>{msg::Notice::Kaydedilmedi});
        QCOMPARE(count(QStringLiteral("TBLCARIHAR")), 0);
        QVERIFY(d->kayitId().isEmpty());
        QVERIFY(d->txtCariHarKod->text().isEmpty());
        QCOMPARE(m_yenilenen.size(), 3); // refreshed after a failed write too

        // the same on an update: the row and the held ID stay
        d->txtIslemAyi->setEditText(QStringLiteral("Ocak"));
        QCOMPARE(d->btnKaydetClick(), Sonuc::Kaydedildi);
        // Held as text, to be compared after the failed update. A failed insert leaves the form
        // without an ID, a failed update must keep it; otherwise the next save would insert a
        // second row.
        const QString id = d->kayitId();
        d->txtIslemAyi->setEditText(QStringLiteral("Ocak ₺"));
        d->txtToplamTutar->setValue(50);
        QCOMPARE(d->btnKaydetClick(), Sonuc::Kaydedilmedi);
        QCOMPARE(d->kayitId(), id);
        QCOMPARE(field(QStringLiteral("SELECT ISLEMAYI FROM TBLCARIHAR WHERE ID = %1").arg(id)).toString(), QStringLiteral("Ocak"));
        d->close();
    }

    void voucherUpdateOfVanishedRowFails()
    {
        const qint64 a = cari(QStringLiteral("ABC LTD"));
        const qint64 h = hareket(a, QStringLiteral("AD"), QDate::currentDate());
        msg::Recorder rec;
        Preset p;
        p.mode = Preset::Edit;
        p.id = h;
        CariDekont *d = dekont(false, p);
        QVERIFY(d);
        m_db->execute(QStringLiteral("DELETE FROM TBLCARIHAR")); // deleted on another PC
        // The update runs without an SQL error but finds no row, and that must be reported as a
        // failure. Falling back to an insert would bring back a voucher someone else had deleted.
        QCOMPARE(d->btnKaydetClick(), Sonuc::Kaydedilmedi);
        QCOMPARE(count(QStringLiteral("TBLCARIHAR")), 0); // not re-created
        d->close();

        // a delete that finds nothing says so, and the voucher stays open
        const qint64 h2 = hareket(a, QStringLiteral("AD"), QDate::currentDate());
        p.mode = Preset::Delete;
        p.id = h2;
        QPointer<CariDekont> s = dekont(false, p);
        QVERIFY(s && s->kayitIdSayi() == h2);
        m_db->execute(QStringLiteral("DELETE FROM TBLCARIHAR"));
        rec.clear();
        QCOMPARE(s->btnSilClick(), Sonuc::Kaydedilmedi);
        // No notice appears, neither for success nor for failure; the message text alone tells the
        // user that nothing was deleted.
        QVERIFY(rec.notices.isEmpty());
        QVERIFY(rec.lastText().contains(QStringLiteral("Hiçbir kayıt silinmedi")));
        bekleyenleriSil();
        QVERIFY(s);
        s->close();
    }

    void voucherKeysAndPrint()
    {
        const qint64 a = cari(QStringLiteral("ABC LTD"));
        msg::Recorder rec;
        CariDekont *b = dekont(true, yeniDekont(a));
        QVERIFY(b);
        // isVisible is false for a child of a window that is not shown, so without this the check
        // on the print button would pass for any button.
        b->show();
        QVERIFY(!b->btnYazdir->isVisible());
        QVERIFY(!b->keys()->trigger(Qt::Key_F8)); // the debit voucher prints nothing
        QVERIFY(!b->keys()->trigger(Qt::Key_F5)); // a new voucher deletes nothing
        QVERIFY(b->keys()->trigger(Qt::Key_F12));
        b->close();

        CariDekont *c = dekont(false, yeniDekont(a));
        QVERIFY(c);
        c->show();
        QVERIFY(c->btnYazdir->isVisible());
        // trigger returns true although the print is refused: it tells that the key's command was
        // run, not how it ended.
        QVERIFY(c->keys()->trigger(Qt::Key_F8));
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("Yazdırma işlemi için Hareket Kayıtlı Olmalıdır.")});
        // Saved with the preset values alone, no amount entered, to give the print command a
        // stored movement.
        QCOMPARE(c->btnKaydetClick(), Sonuc::Kaydedildi);
        rec.clear();
        // the layout is not installed here: the message names the failure, nothing crashes
        c->btnYazdirClick();
        QCOMPARE(rec.messages.size(), 1);
        QCOMPARE(rec.messages.first().caption, QStringLiteral("Rapor"));
        c->close();
    }

    // ---- pictures (KV_SCREENSHOT_DIR) ---------------------------------------------

    void screenshots()
    {
        // The pictures are made on request. Without the variable the test counts as skipped, not
        // as passed. The folder must exist, since save does not create it and its false result
        // fails the test.
        const QString dir = qEnvironmentVariable("KV_SCREENSHOT_DIR");
        if (dir.isEmpty())
            QSKIP("KV_SCREENSHOT_DIR not set");
        msg::Recorder rec;
        const qint64 a = cari(QStringLiteral("YILMAZ GIDA SANAYİ VE TİCARET LTD. ŞTİ."), QStringLiteral("MÜKELLEF"),
                              QStringLiteral("AYLIKMUHUCRET=2750"));
        m_db->execute(QStringLiteral(
            "UPDATE TBLCARIKAYIT SET CARIKOD = 'CR0000000000012', ADISOYADI = 'MEHMET YILMAZ', CALISMADRM = 'ÇALIŞIYOR',"
            " DEFTERTIPI = 'BİLANÇO', DOSYANO = 'D-104', BASLAMATARIHI = '2019-02-01', IKMADRES = 'BAĞDAT CAD. NO:12',"
            " ISADRES = 'SANAYİ SİT. 4. BLOK NO:7', EMAIL = 'muhasebe@yilmazgida.com.tr', ISTELEFON = '02163334455',"
            " CEPTEL1 = '05321234567', IL = 'İSTANBUL', ILCE = 'KADIKÖY', VERGIDAIRE = 'KOZYATAĞI',"
            " VERGINO = '9876543210' WHERE ID = %1").arg(a));
        {
            Preset p;
            p.mode = Preset::Edit;
            p.id = a;
            auto *f = qobject_cast<TfrmCariKayit *>(Windows::open(QStringLiteral("TfrmCariKayit"), p));
            QVERIFY(f);
            // grab draws the window into an image by itself, so nothing has to be visible on a
            // screen.
            QVERIFY(f->grab().save(dir + QStringLiteral("/client-card.png")));
            f->close();
        }
        {
            CariDekont *d = dekont(true, yeniDekont(a));
            QVERIFY(d);
            d->txtToplamTutar->setValue(2750);
            d->txtIslemAdi->setKeyValue(QStringLiteral("MUHASEBE ÜCRETİ"));
            d->txtEvrakNo->setText(QStringLiteral("2024/118"));
            d->txtAciklama->setText(QStringLiteral("Aylık muhasebe ücreti"));
            d->txtVadeTarihi->setValue(QDate::currentDate().addDays(15));
            // Saved before the picture is taken, so the voucher is shown with the code it got from
            // the save.
            QCOMPARE(d->btnKaydetClick(), Sonuc::Kaydedildi);
            QVERIFY(d->grab().save(dir + QStringLiteral("/debit-voucher.png")));
            d->close();
        }
    }
};

// The class with its Q_OBJECT is declared in a .cpp file, so the generated moc code has to be
// included after it, as the next line does.
KV_TEST_MAIN(TestClients)
#include "tst_clients.moc"
