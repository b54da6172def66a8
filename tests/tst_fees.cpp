// Fee billing on a real company database: the batch document the five windows
// share, the monthly entry of one client, the bulk monthly debt with its
// taxpayer picker, the yearly fee, the instalments, the bulk credit with its
// debit list, and their openers in the client statement.

#include "Pencere.h"
#include "SignedIn.h"
#include "YenilenenListe.h"
#include "TestMain.h"

#include "clients/CariTopluBelgesi.h"
#include "clients/FormParts.h"
#include "clients/uAlacakToplu.h"
#include "clients/uCariAylikTopluBorc.h"
#include "clients/uCariBorcAylik.h"
#include "clients/uCariBorcDList.h"
#include "clients/uCariHarList.h"
#include "clients/uCariListeModal.h"
#include "clients/uCariTaksitliBorc.h"
#include "clients/uYillikMuhBorc.h"
#include "data/KodDegerleri.h"
#include "data/uDmDac.h"
#include "data/uGlobals.h"
#include "data/uKayit.h"
#include "platform/Edits.h"
#include "platform/LookupCombo.h"
#include "platform/Messages.h"
#include "platform/Registrations.h"
#include "platform/RowModel.h"
#include "platform/WindowRegistry.h"
#include "platform/grid/Grid.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QtTest>

using namespace kv;

namespace {
// The texts below are compared with recorded messages word for word, so a changed wording in the
// program has to be changed here too.
const QString kKesin = QStringLiteral("Kesinleştirilen tarih aralığında EKLEME, DÜZENLEME ve SİLME yapılamaz...");
const QString kMisafir = QStringLiteral("Misafir Kullanıcılar SİLME ve DÜZENLEME yapamaz");
const QString kYazilacakYok = QStringLiteral("Tutarı SIFIRDAN farklı kayıt yok: hiçbir hareket kaydedilmedi.");
const QString kMuhasebe = QStringLiteral("MUHASEBE ÜCRETİ");
const QString kKdv = QStringLiteral("KDV BEYANNAMESİ");
// The list windows expected to refresh after a save. Tests compare this with m_yenilenen as a
// whole list, so the order of the names and a second refresh of one window both matter.
const QStringList kListeler{QStringLiteral("TfrmCariHarList"), QStringLiteral("TfrmCariBakiyeList"),
                            QStringLiteral("TfrmSiraliCariHarList")};

// Builds the movement code for a serial number: CH and the number padded with zeros to 13 digits,
// so kod(4) is CH0000000000004. Seeded movements and expected results both go through it.
QString kod(int n) { return QStringLiteral("CH%1").arg(n, 13, 10, QLatin1Char('0')); }

} // namespace

// Runs the fee windows against one database that lives for the whole class. The init method
// empties the tables and restores user, code series and lookups before each test, so a test seeds
// clients with cari and movements with hareket, drives a window through its controls and handlers,
// then reads the stored rows back with hareketler. Messages are caught by a msg::Recorder,
// refreshes by m_yenilenen and modal windows by m_modal.
class TestFees : public QObject
{
    Q_OBJECT
    std::unique_ptr<kvtest::SignedIn> m_db;
    // Names of the list windows in the order they were refreshed. Its address is handed over once
    // in initTestCase, so tests clear it or compare it but must not replace the object.
    QStringList m_yenilenen;
    // What a test wants done inside the next modal window. While it is empty, a modal window is
    // closed at once by the runner set in initTestCase.
    std::function<void(QWidget *)> m_modal;
    // Serial number of the last movement seeded by hareket. It starts at 0 in each test, so the
    // first seeded row carries kod(1).
    int m_hareket = 0;

    // Reads a single value; the callers use it for counts and for the ID of a row they have just
    // inserted.
    QVariant field(const QString &sql) { return m_db->scalar(sql); }
    int hareketSayisi() { return field(QStringLiteral("SELECT COUNT(*) FROM TBLCARIHAR")).toInt(); }
    /// The client movements written by the test, oldest first, as field -> value.
    QVector<QVariantMap> hareketler(const QString &kosul = QStringLiteral("1 = 1"))
    {
        // The condition is pasted into the SQL as it stands, so callers pass complete SQL with its
        // quotes. Sorting by ID gives the order of writing, whatever dates the rows carry.
        fb::Query q(TfrmDmDac::create()->FDTransOKUMA,
                    QStringLiteral("SELECT * FROM TBLCARIHAR WHERE ") + kosul + QStringLiteral(" ORDER BY ID"));
        q.open();
        QVector<QVariantMap> r;
        for (int i = 0; i < q.rowCount(); ++i) {
            QVariantMap m;
            // Takes the columns from the result itself, so a test can ask for a field by name
            // without it being listed here. A NULL stays a null QVariant, which the isNull checks
            // rely on.
            for (const QString &f : q.columns().names)
                m.insert(f, q.value(i, f));
            r << m;
        }
        return r;
    }
    // Inserts a client by direct SQL and returns its ID. The defaults make an active taxpayer in
    // TL with no monthly fee, the kind the bulk windows pick up; a test changes only the argument
    // it is about.
    qint64 cari(const QString &unvan, double ucret = 0, const QString &doviz = QStringLiteral("TL"),
                const QString &tip = QStringLiteral("MÜKELLEF"), const QString &durum = QStringLiteral("Aktif"))
    {
        // The currency is the one value quoted in the argument instead of the template, because an
        // empty one must become a bare NULL. The first arg call fills %1 to %4 in one pass and the
        // second puts the fee into %5.
        m_db->execute(QStringLiteral("INSERT INTO TBLCARIKAYIT (CARIKOD, UNVANSIRKET, CARITIPI, KAYITDURUMU, DOVIZ,"
                                     " AYLIKMUHUCRET) VALUES ('', '%1', '%2', '%3', %4, %5)")
                          .arg(unvan, tip, durum, doviz.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + doviz + QLatin1Char('\''))
                          .arg(ucret));
        // The insert went past the program, so the client lookup is refreshed by hand; tests
        // select the new client through it straight afterwards.
        cariLookupYenile();
        // The newest row is taken to be the one with the highest ID, which holds because the test
        // inserts one client at a time.
        return field(QStringLiteral("SELECT MAX(ID) FROM TBLCARIKAYIT")).toLongLong();
    }
    /// A stored movement: a debit (borc) or a credit of the client.
    qint64 hareket(qint64 cariId, const QString &tip, double tutar, const QString &islemAdi, const QString &ay,
                   const QDate &tarih, const QString &doviz = QStringLiteral("TL"))
    {
        // Only BD goes to the BORC column with GCKOD C. Any other type, such as AD or KT, is
        // stored in ALACAK with G.
        const bool borc = tip == cariTip::BD();
        // The code fills %3 twice, as HRKKOD and inside the description, so the first seeded row
        // reads "not CH0000000000001". The bulk credit test uses that to see which debit a credit
        // took its description from. Being direct SQL, the insert is not held back by a locked
        // date range.
        m_db->execute(QStringLiteral("INSERT INTO TBLCARIHAR (CARIID, HRKKOD, TARIH, ISLEMAYI, %1, DOVIZ, ISLEMTIPI,"
                                     " GCKOD, ISLEMADI, ACIKLAMA) VALUES (%2, '%3', '%4', '%5', %6, '%7', '%8', '%9',"
                                     " '%10', 'not %3')")
                          .arg(borc ? QStringLiteral("BORC") : QStringLiteral("ALACAK"))
                          .arg(cariId)
                          .arg(kod(++m_hareket), tarih.toString(Qt::ISODate), ay)
                          .arg(tutar)
                          .arg(doviz, tip, borc ? QStringLiteral("C") : QStringLiteral("G"), islemAdi));
        // Returned so that a test can recognise this debit later by its ID in the list of open
        // debits.
        return field(QStringLiteral("SELECT MAX(ID) FROM TBLCARIHAR")).toLongLong();
    }
    // Adds an active locked date range. Both dates are written as ISO text, and the range takes
    // effect for saves made after this call, even from a window that is already open.
    void kilitle(const QDate &bas, const QDate &bit)
    {
        m_db->execute(QStringLiteral("INSERT INTO TBLKESINLESTIR (BASLAMATARIH, BITISTARIH, DURUM) VALUES ('%1', '%2', 'Aktif')")
                          .arg(bas.toString(Qt::ISODate), bit.toString(Qt::ISODate)));
    }
    // Opens a window by its registered name with preset values and casts it to its class; the
    // result is null if the window is of another class. The keys of the values are mostly control
    // names, with a few settings such as Caption and GizliKolon. The window is not owned by the
    // caller.
    template <class T>
    T *ac(QLatin1StringView ad, const QVariantMap &degerler = {})
    {
        Preset p;
        p.values = degerler;
        return qobject_cast<T *>(Windows::open(ad, p));
    }
    // Makes a complete batch row that can be stored as it is. The month name is derived from the
    // date, so a test that changes the date afterwards keeps the old month unless it sets that as
    // well.
    static CariTopluSatir satir(qint64 cariId, const QDate &tarih, double tutar, const QString &aciklama = QStringLiteral("ücret"))
    {
        CariTopluSatir s;
        s.cariId = cariId;
        s.tarih = tarih;
        s.saat = QTime(9, 15);
        s.ay = ayAdi(tarih.month());
        s.islemAdi = QStringLiteral("MUHASEBE ÜCRETİ");
        s.tutar = tutar;
        s.doviz = QStringLiteral("TL");
        s.aciklama = aciklama;
        return s;
    }

private slots:
    // Runs once. The database has to be signed in before windows are registered and opened, and
    // the modal runner is set here so that no test waits for somebody to close a modal window.
    void initTestCase()
    {
        m_db = std::make_unique<kvtest::SignedIn>();
        registerClientWindows();
        yenilenenleriKaydet(kListeler, &m_yenilenen);
        Windows::setModalRunner([this](QWidget *w) {
            if (m_modal)
                m_modal(w);
            // Closes the window after the test's callback, or straight away without one, so the
            // handler that opened it returns and the test goes on.
            w->close();
        });
    }
    // Windows go before the database they read from. The runner is taken out as well because it
    // holds a pointer to this object.
    void cleanupTestCase()
    {
        Windows::closeAll();
        Windows::setModalRunner({});
        m_db.reset();
    }
    // Brings every test to the same start: no open windows of the last test, an administrator
    // signed in, empty tables, codes from 1 and three operation names.
    void init()
    {
        Windows::closeAll();
        // Closed windows are deleted through the event queue. Delivering those events here makes
        // sure the previous test's windows are gone before their data is removed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_modal = nullptr;
        m_hareket = 0;
        m_db->setUserType(kullaniciTuru::yonetici());
        // Movements are deleted before the clients they refer to.
        for (const char *t : {"TBLCARIHAR", "TBLCARIKAYIT", "TBLISLEMADITNM", "TBLKESINLESTIR"})
            m_db->execute(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        // Without this the codes would go on from the previous test, and expectations such as
        // kod(1) for the first written row would depend on the order of the tests.
        m_db->resetCodeSeries();
        m_db->execute(QStringLiteral("INSERT INTO TBLISLEMADITNM (ISLEMADI, ACIKLAMA, TURU) VALUES ('MUHASEBE ÜCRETİ', 'Aylık muhasebe', 'MÜKELLEF')"));
        m_db->execute(QStringLiteral("INSERT INTO TBLISLEMADITNM (ISLEMADI, ACIKLAMA, TURU) VALUES ('KDV BEYANNAMESİ', 'KDV beyanı', 'MÜKELLEF')"));
        // The one name that is not for taxpayers. The monthly entry must leave it out, which is
        // why its check list is expected to hold 2 names and not 3.
        m_db->execute(QStringLiteral("INSERT INTO TBLISLEMADITNM (ISLEMADI, ACIKLAMA, TURU) VALUES ('KIRTASİYE', 'Kırtasiye', 'DİĞER')"));
        // The lookups still hold what they read before the tables were emptied and refilled by
        // direct SQL.
        for (const char *q : {"QryCariLookup", "QryIslemAdiLook"})
            sorguyuYenile(QString::fromLatin1(q));
        // The lists have to be open for their refresh to be seen after a save.
        for (const QString &ad : kListeler)
            Windows::open(ad);
        // Cleared last, so that whatever was recorded while the lists were opening does not count
        // as a refresh caused by the test.
        m_yenilenen.clear();
    }

    // ---- the batch document -----------------------------------------------------------

    void batchWritesEveryRowInOrder()
    {
        const qint64 a = cari(QStringLiteral("ALFA")), b = cari(QStringLiteral("BETA"));
        const QDate d(QDate::currentDate().year(), 3, 31);
        CariTopluBelgesi belge;
        // Switches the document and due date fields on. With it the rows get an empty EVRAKNO and
        // VADEDRM D; the credit batch below leaves it off and both stay NULL.
        belge.evrakVeVade = true;
        // A normal, a negative and a zero amount. The writer stores all three, so leaving out rows
        // at 0 is up to the window that builds the batch. The third row has an earlier date but
        // must still come third.
        belge.satirlar << satir(a, d, 1500) << satir(b, d, -20.5) << satir(a, d.addDays(-1), 0);
        // Midnight stands for no time given: the row is expected to have a NULL SAAT.
        belge.satirlar[1].saat = QTime(0, 0);
        belge.satirlar[1].vade = d.addDays(10);
        QVector<QPair<int, int>> ilerleme;
        // The callback gets the rows done and the total, once per row, counting from 1.
        belge.ilerleme = [&](int y, int t) { ilerleme << qMakePair(y, t); };
        // cariTopluYaz runs inside the transaction that belgeYaz provides and returns the number
        // of rows written. A QCOMPARE that fails in the lambda leaves only the lambda, so the
        // outer comparison and the row checks below still run.
        QCOMPARE(belgeYaz([&](fb::Transaction &tr) { QCOMPARE(cariTopluYaz(tr, belge), 3); }).durum, BelgeSonucu::Yazildi);
        QCOMPARE(ilerleme, (QVector<QPair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));

        const auto h = hareketler();
        QCOMPARE(h.size(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(h[i]["HRKKOD"].toString(), kod(i + 1));
            QCOMPARE(h[i]["ISLEMTIPI"].toString(), QStringLiteral("BD"));
            QCOMPARE(h[i]["GCKOD"].toString(), QStringLiteral("C"));
            QVERIFY(h[i]["ALACAK"].isNull());
            QCOMPARE(h[i]["VADEDRM"].toString(), QStringLiteral("D"));
            QCOMPARE(h[i]["EVRAKNO"].toString(), QString()); // stored empty, not NULL
            QVERIFY(!h[i]["EVRAKNO"].isNull());
            QCOMPARE(h[i]["DNMID"].toInt(), AktifDonemID);
            QCOMPARE(h[i]["SAVEUSER"].toString(), QStringLiteral("Admin"));
        }
        QCOMPARE(h[0]["CARIID"].toLongLong(), a);
        QCOMPARE(h[0]["BORC"].toDouble(), 1500.0);
        QCOMPARE(h[0]["SAAT"].toTime(), QTime(9, 15));
        QCOMPARE(h[0]["ISLEMAYI"].toString(), QStringLiteral("Mart"));
        QVERIFY(h[0]["VADESI"].isNull());
        QCOMPARE(h[1]["BORC"].toDouble(), -20.5);
        QVERIFY(h[1]["SAAT"].isNull());
        QCOMPARE(h[1]["VADESI"].toDate(), d.addDays(10));

        // a credit batch without document number and due date
        CariTopluBelgesi alacak;
        alacak.borc = false;
        alacak.satirlar << satir(a, d, 250);
        QCOMPARE(belgeYaz([&](fb::Transaction &tr) { cariTopluYaz(tr, alacak); }).durum, BelgeSonucu::Yazildi);
        const QVariantMap c = hareketler().last();
        QCOMPARE(c["ISLEMTIPI"].toString(), QStringLiteral("AD"));
        QCOMPARE(c["GCKOD"].toString(), QStringLiteral("G"));
        QCOMPARE(c["ALACAK"].toDouble(), 250.0);
        QVERIFY(c["BORC"].isNull());
        QVERIFY(c["EVRAKNO"].isNull());
        QVERIFY(c["VADEDRM"].isNull());
        // The second batch continues the series: three debits took codes 1 to 3, so the credit
        // gets 4.
        QCOMPARE(c["HRKKOD"].toString(), kod(4));
    }

    // Each row names one way to spoil the middle row and the outcome expected. Reddedildi is a
    // refusal by the program's own rules, Hata an error raised by the database while writing.
    void batchIsAllOrNothing_data()
    {
        QTest::addColumn<QString>("bozuk");
        QTest::addColumn<int>("durum");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("second row locked") << "kilit" << int(BelgeSonucu::Reddedildi) << kKesin;
        QTest::newRow("second row without a currency") << "doviz" << int(BelgeSonucu::Reddedildi)
                                                      << QStringLiteral("Hesap bilgisi olmalıdır...");
        QTest::newRow("database refuses the second row") << "metin" << int(BelgeSonucu::Hata) << QString();
        QTest::newRow("amount beyond the limit") << "tutar" << int(BelgeSonucu::Reddedildi)
                                                 << QStringLiteral("Tutar en fazla");
    }
    // Spoils the second of three rows, so a sound row comes before the bad one. If rows were kept
    // one by one, the first would be found in the table; the count must be 0.
    void batchIsAllOrNothing()
    {
        QFETCH(QString, bozuk);
        QFETCH(int, durum);
        QFETCH(QString, mesaj);
        const qint64 a = cari(QStringLiteral("ALFA"));
        const QDate bugun = QDate::currentDate();
        // Locks the days from 40 to 10 days ago. Today's rows are outside it, and only the "kilit"
        // case moves a row to 20 days ago.
        kilitle(bugun.addDays(-40), bugun.addDays(-10));
        CariTopluBelgesi belge;
        belge.satirlar << satir(a, bugun, 100) << satir(a, bugun, 200) << satir(a, bugun, 300);
        CariTopluSatir &s = belge.satirlar[1];
        if (bozuk == QLatin1String("kilit"))
            s.tarih = bugun.addDays(-20);
        else if (bozuk == QLatin1String("doviz"))
            s.doviz.clear();
        else if (bozuk == QLatin1String("metin"))
            s.aciklama = QStringLiteral("ödendi ₺"); // no form in the database's character set
        else
            s.tutar = 1e15;
        // The lambda ignores the row count; the result has to come back through belgeYaz, which
        // turns a refusal or a database error into a status and a message.
        const BelgeSonucu r = belgeYaz([&](fb::Transaction &tr) { cariTopluYaz(tr, belge); });
        QCOMPARE(int(r.durum), durum);
        // Only the beginning is compared, since the message about the amount goes on after the
        // quoted words.
        QVERIFY2(r.red.text.startsWith(mesaj), qPrintable(r.red.text));
        QCOMPARE(hareketSayisi(), 0);
        // without the faulty row the batch writes as a whole
        QCOMPARE(belgeYaz([&](fb::Transaction &tr) { belge.satirlar.remove(1); cariTopluYaz(tr, belge); }).durum,
                 BelgeSonucu::Yazildi);
        QCOMPARE(hareketSayisi(), 2);
    }

    // ---- monthly entry of one client ------------------------------------------------

    void monthlyEntryModesFromTheOpener_data()
    {
        // Names the column to hide, not the one to show: hiding "Alacak" leaves a debit entry and
        // hiding "Borç" a credit entry.
        QTest::addColumn<QString>("gizli");
        QTest::addColumn<bool>("borc");
        QTest::newRow("debit entry") << "Alacak" << true;
        QTest::newRow("credit entry") << "Borç" << false;
    }
    // One window serves both directions. The test opens it the way an opener does, with the hidden
    // column and caption preset, and follows the direction through the visible column, the stored
    // column, ISLEMTIPI and GCKOD.
    void monthlyEntryModesFromTheOpener()
    {
        QFETCH(QString, gizli);
        QFETCH(bool, borc);
        const qint64 a = cari(QStringLiteral("ALFA"));
        const QDate d(QDate::currentDate().year(), 2, 10);
        auto *f = ac<TfrmCariBorcAylik>(pencere::TfrmCariBorcAylik,
                                        {{"txtUnvanSirket", a}, {"txtTarih", d}, {"txtSaat", QTime(11, 5)},
                                         {"txtParaAdi", "TL"}, {"GizliKolon", gizli},
                                         {"Caption", borc ? "AYLIK BORC GİRİŞİ" : "AYLIK ALACAK GİRİŞİ"}});
        QVERIFY(f);
        QCOMPARE(f->borcGirisi(), borc);
        QCOMPARE(f->windowTitle(), borc ? QStringLiteral("AYLIK BORC GİRİŞİ") : QStringLiteral("AYLIK ALACAK GİRİŞİ"));
        QCOMPARE(f->grAylikBorc->isColumnVisible(QStringLiteral("BORC")), borc);
        QCOMPARE(f->grAylikBorc->isColumnVisible(QStringLiteral("ALACAK")), !borc);
        // The month is taken from the preset date of 10 February, not from today.
        QCOMPARE(f->txtIslemAyi->currentText(), QStringLiteral("Şubat"));
        // the taxpayer names only, all ticked
        QCOMPARE(f->cxCheckListBox1->count(), 2);
        // Saving is possible only once rows have been added to the table.
        QVERIFY(!f->btnKaydet->isEnabled());

        msg::Recorder rec;
        f->txtAciklama->setText(QStringLiteral("2. ay"));
        f->btnEkleClick();
        QVERIFY(rec.messages.isEmpty());
        QCOMPARE(f->dxMemAylikBorc->count(), 2);
        QVERIFY(f->btnKaydet->isEnabled());
        // The description is the month name, a comma and the typed text.
        QCOMPARE(f->dxMemAylikBorc->value(0, "ACIKLAMA").toString(), QStringLiteral("Şubat, 2. ay"));
        // amounts in both columns: only the shown one counts; a row left at 0 is passed over
        const QString kolon = borc ? QStringLiteral("BORC") : QStringLiteral("ALACAK");
        const QString diger = borc ? QStringLiteral("ALACAK") : QStringLiteral("BORC");
        f->dxMemAylikBorc->setValue(0, kolon, 750.0);
        f->dxMemAylikBorc->setValue(0, diger, 99.0);
        // The second row has an amount only in the hidden column, so it counts as 0. Of the two
        // rows just the first is written, with 750 and without the 99 of its hidden column.
        f->dxMemAylikBorc->setValue(1, diger, 55.0);
        QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
        QCOMPARE(rec.notices, QList<msg::Notice>{msg::Notice::Kaydedildi});
        QCOMPARE(m_yenilenen, kListeler);
        QVERIFY(!f->btnKaydet->isEnabled()); // the same rows are not written twice
        const auto h = hareketler();
        QCOMPARE(h.size(), 1);
        QCOMPARE(h[0]["CARIID"].toLongLong(), a);
        QCOMPARE(h[0][kolon].toDouble(), 750.0);
        QVERIFY(h[0][diger].isNull());
        QCOMPARE(h[0]["ISLEMTIPI"].toString(), borc ? QStringLiteral("BD") : QStringLiteral("AD"));
        QCOMPARE(h[0]["GCKOD"].toString(), borc ? QStringLiteral("C") : QStringLiteral("G"));
        QCOMPARE(h[0]["ISLEMAYI"].toString(), QStringLiteral("Şubat"));
        // Compared with the table row instead of a fixed name, so the test does not depend on the
        // order in which the names are listed.
        QCOMPARE(h[0]["ISLEMADI"].toString(), f->dxMemAylikBorc->value(0, "ISLEMADI").toString());
        QCOMPARE(h[0]["TARIH"].toDate(), d);
        QCOMPARE(h[0]["SAAT"].toTime(), QTime(11, 5));
        QCOMPARE(h[0]["VADEDRM"].toString(), QStringLiteral("D"));
        f->close();
    }

    // Takes one window through its refusals in turn. The steps build on each other: the ticks, the
    // due date and the locked range set in one step are still there in the next.
    void monthlyEntryRowsAndRefusals()
    {
        const qint64 a = cari(QStringLiteral("ALFA"));
        const QDate bugun = QDate::currentDate();
        auto *f = ac<TfrmCariBorcAylik>(pencere::TfrmCariBorcAylik, {{"txtParaAdi", "TL"}});
        QVERIFY(f);
        msg::Recorder rec;
        f->btnEkleClick();
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("CARİ KAYIT Bilgisi Seçilmelidir.")});
        QCOMPARE(f->dxMemAylikBorc->count(), 0);

        // an empty description takes the names' own; one name unticked
        QVERIFY(f->txtUnvanSirket->setKeyValue(a));
        // Leaves one of the two names ticked, so a single row is expected after the add.
        f->cxCheckListBox1->item(1)->setCheckState(Qt::Unchecked);
        f->txtVadeTarihi->setValue(bugun.addDays(5));
        rec.clear();
        f->btnEkleClick();
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("AÇIKLAMA kutusu boş ise İŞLEM ADI tanımlamadaki AÇIKLAMA bilgisi gelecektir")});
        QCOMPARE(f->dxMemAylikBorc->count(), 1);
        // Either name may come first in the list, so the expected description is chosen by the
        // name found there.
        const QString ad = f->cxCheckListBox1->item(0)->text();
        const QString tanim = ad == kMuhasebe ? QStringLiteral("Aylık muhasebe") : QStringLiteral("KDV beyanı");
        QCOMPARE(f->dxMemAylikBorc->value(0, "ACIKLAMA").toString(), ayAdi(bugun.month()) + QStringLiteral(", ") + tanim);
        QCOMPARE(f->dxMemAylikBorc->value(0, "VADESI").toDate(), bugun.addDays(5));

        // untick all and add: an empty table, nothing to save and nothing refreshed
        f->chkCeked->setChecked(false);
        // setChecked only changes the box; the handler that carries the state over to the names
        // and renames the box is called separately.
        f->chkCekedClick();
        QCOMPARE(f->chkCeked->text(), QStringLiteral("Bütün İşaretleri Ekle"));
        f->txtAciklama->setText(QStringLiteral("x"));
        // Adding rebuilds the table instead of appending to it: the row from the previous add is
        // gone, and with no name ticked nothing replaces it.
        f->btnEkleClick();
        QCOMPARE(f->dxMemAylikBorc->count(), 0);
        rec.clear();
        // An empty table counts as a refusal: a message, no saved notice, no refresh of the lists.
        QCOMPARE(f->btnKaydetClick(), Sonuc::Reddedildi);
        QCOMPARE(rec.texts(), QStringList{kYazilacakYok});
        QVERIFY(rec.notices.isEmpty());
        QVERIFY(m_yenilenen.isEmpty());

        // the header date in the locked range is refused before the client test
        f->chkCeked->setChecked(true);
        f->chkCekedClick();
        f->btnEkleClick();
        f->dxMemAylikBorc->setValue(0, "BORC", 10.0);
        kilitle(bugun.addDays(-40), bugun.addDays(-10));
        f->txtTarih->setValue(bugun.addDays(-20));
        // The client is removed together with the date change so that two rules are broken at
        // once; the message shows which is tested first.
        f->txtUnvanSirket->clear();
        rec.clear();
        QCOMPARE(f->btnKaydetClick(), Sonuc::Reddedildi);
        QCOMPARE(rec.texts(), QStringList{kKesin});
        // ... and a row's own date inside it, with the header outside
        QVERIFY(f->txtUnvanSirket->setKeyValue(a));
        f->txtTarih->setValue(bugun);
        // The row dates can be edited after the add, so they are checked one by one as well as the
        // date in the header.
        f->dxMemAylikBorc->setValue(0, "TARIH", bugun.addDays(-20));
        rec.clear();
        QCOMPARE(f->btnKaydetClick(), Sonuc::Reddedildi);
        QCOMPARE(rec.texts(), QStringList{kKesin});
        QCOMPARE(hareketSayisi(), 0);
        // A refusal keeps the rows and the save button, so the user can correct the entry and try
        // again. After a successful save the button is off.
        QVERIFY(f->btnKaydet->isEnabled());
        // "Temizle" empties the table and takes the save away
        f->btnTemizleClick();
        QCOMPARE(f->dxMemAylikBorc->count(), 0);
        QVERIFY(!f->btnKaydet->isEnabled());
        f->close();
    }

    // Drives the amount column with real key events. Values, current cell and focus are checked
    // after each key, because a wrong focus would send the next typed digits into another column.
    void tableKeysInAnAmountCell()
    {
        const qint64 a = cari(QStringLiteral("ALFA"));
        auto *f = ac<TfrmCariBorcAylik>(pencere::TfrmCariBorcAylik, {{"txtUnvanSirket", a}});
        // The last Esc deletes the form, so f must not be used after it; this pointer turns null
        // by itself.
        QPointer<TfrmCariBorcAylik> fp(f);
        msg::Recorder rec;
        f->txtAciklama->setText(QStringLiteral("x"));
        f->txtEvrakNo->setText(QStringLiteral("E-1"));
        f->btnEkleClick();
        QCOMPARE(f->dxMemAylikBorc->count(), 2);
        QApplication::setActiveWindow(f);
        // Without an active window the application has no focus widget, and the key events below
        // would have no receiver.
        QVERIFY(QTest::qWaitForWindowActive(f));
        QTableView *v = f->grAylikBorc->view();
        const int borc = f->grAylikBorc->columnIndex(QStringLiteral("BORC"));
        v->setFocus();
        f->grAylikBorc->setCurrentCell(0, QStringLiteral("BORC"));

        // Enter posts the amount and stays on it: the next keys are not typed into another column
        // as typed on the keyboard: each key to whatever has the focus (the editor after the first)
        auto yaz = [](const char *metin) {
            for (const char *c = metin; *c; ++c)
                QTest::keyClick(QApplication::focusWidget(), *c);
        };
        // Turkish number format: the dot groups thousands and the comma starts the decimals, so
        // this is 1234.56, and the "2.500" typed later is 2500.
        yaz("1.234,56");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(f->dxMemAylikBorc->value(0, "BORC").toDouble(), 1234.56);
        QCOMPARE(QApplication::focusWidget(), v);
        QCOMPARE(v->currentIndex().row(), 0);
        QCOMPARE(v->currentIndex().column(), borc);
        // Down moves to the next row's amount; Up posts what was typed there
        QTest::keyClick(v, Qt::Key_Down);
        QCOMPARE(v->currentIndex().row(), 1);
        QCOMPARE(v->currentIndex().column(), borc);
        yaz("2.500");
        // Up is sent to the open editor. It has to store 2500 in the second row first and then
        // move to the first row.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QCOMPARE(f->dxMemAylikBorc->value(1, "BORC").toDouble(), 2500.0);
        QCOMPARE(v->currentIndex().row(), 0);
        for (int r = 0; r < 2; ++r)
            QCOMPARE(f->dxMemAylikBorc->value(r, "EVRAKNO").toString(), QStringLiteral("E-1"));

        // Esc while editing reverts the cell and keeps the form
        f->grAylikBorc->editCurrentCell();
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        editor->setText(QStringLiteral("999"));
        QTest::keyClick(editor, Qt::Key_Escape);
        // Delivers a pending deletion, if the key had closed the form. Without this the check of
        // fp could pass although the form was about to go.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(fp);
        QCOMPARE(f->dxMemAylikBorc->value(0, "BORC").toDouble(), 1234.56);
        QCOMPARE(QApplication::focusWidget(), v);
        // out of the cell, Esc closes the form
        QTest::keyClick(v, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!fp);
    }

    // ---- bulk monthly debt --------------------------------------------------------------

    void bulkDebtFillsEachTaxpayersOwnFee()
    {
        // two taxpayers with one title keep their own fees: they are read by ID
        const qint64 a1 = cari(QStringLiteral("ALFA"), 1000), a2 = cari(QStringLiteral("ALFA"), 1500, QStringLiteral("EURO"));
        // BETA is listed but its fee of 0 is not written. The firm and the passive client must not
        // be listed at all, so five clients give 3 table rows and 2 movements.
        cari(QStringLiteral("BETA"), 0);
        cari(QStringLiteral("FİRMA A.Ş."), 700, QStringLiteral("TL"), QStringLiteral("FİRMA"));
        cari(QStringLiteral("PASİF"), 800, QStringLiteral("TL"), QStringLiteral("MÜKELLEF"), QStringLiteral("Pasif"));
        auto *f = ac<TfrmCariAylikTopluBorc>(pencere::TfrmCariAylikTopluBorc);
        QVERIFY(f);
        QVERIFY(f->btnTabloyuDoldur->isEnabled());
        QVERIFY(!f->btnKaydet->isEnabled());
        msg::Recorder rec;
        // No operation name has been chosen yet, so the fill is refused and the table stays empty.
        f->btnTabloyuDoldurClick();
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("TARİH, İŞLEM ADI, AÇIKLAMA Alanlarına Bilgi Giriniz...")});
        QCOMPARE(f->MemCariBorcToplu->count(), 0);

        QVERIFY(f->txtIslemAdi->setKeyValue(kMuhasebe));
        QCOMPARE(f->txtAciklama->text(), QStringLiteral("Aylık muhasebe")); // the name's description
        // With the accounting fee each client's own amount is used. The typed 50 is therefore
        // reported and set back to 0, but the fill still goes through.
        f->txtToplamTutar->setValue(50);
        rec.clear();
        f->btnTabloyuDoldurClick();
        QCOMPARE(rec.texts().size(), 1);
        QVERIFY(rec.texts().first().startsWith(QStringLiteral("TUTAR alanına tutar girişi yapmayınız.")));
        QCOMPARE(f->txtToplamTutar->value(), 0.0);
        QCOMPARE(f->MemCariBorcToplu->count(), 3);
        // Switched off after the fill, so the same clients are not filled in a second time;
        // btnTabloyuSifirlaClick makes it available again.
        QVERIFY(!f->btnTabloyuDoldur->isEnabled());
        QVERIFY(f->btnKaydet->isEnabled());

        rec.clear();
        // The save asks first. No answer is queued here and the recorder lets the question pass;
        // bulkDebtRefusals queues a No to get the other way.
        QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("BORÇ TUTARI SIFIRDAN farklı olan kayıtlar CARİ lerin hesaplarına kaydedilecektir. Kaydedilsin mi?")});
        QCOMPARE(m_yenilenen, kListeler);
        QVERIFY(!f->btnKaydet->isEnabled());
        const auto h = hareketler();
        QCOMPARE(h.size(), 2); // BETA's fee of 0 is not written
        QCOMPARE(h[0]["CARIID"].toLongLong(), a1);
        QCOMPARE(h[0]["BORC"].toDouble(), 1000.0);
        QCOMPARE(h[0]["DOVIZ"].toString(), QStringLiteral("TL"));
        QCOMPARE(h[1]["CARIID"].toLongLong(), a2);
        QCOMPARE(h[1]["BORC"].toDouble(), 1500.0);
        QCOMPARE(h[1]["DOVIZ"].toString(), QStringLiteral("EURO"));
        for (const auto &r : h) {
            QCOMPARE(r["ISLEMTIPI"].toString(), QStringLiteral("BD"));
            QCOMPARE(r["ISLEMADI"].toString(), kMuhasebe);
            QCOMPARE(r["ISLEMAYI"].toString(), ayAdi(QDate::currentDate().month()));
            QCOMPARE(r["ACIKLAMA"].toString(), QStringLiteral("Aylık muhasebe"));
            QCOMPARE(r["TARIH"].toDate(), QDate::currentDate());
            QCOMPARE(r["VADEDRM"].toString(), QStringLiteral("D"));
        }

        // the summary shows what is posted for the month, the name and the currency
        f->yapilanIslemleriYenile();
        QCOMPARE(f->grYapilanIslemler->rowCount(), 1);
        // The debit of 1500 in EURO is left out of the TL summary, so the balance is 1000 and not
        // 2500.
        QCOMPARE(f->grYapilanIslemler->value(0, "BAKIYE").toDouble(), 1000.0);
        // "Tabloyu Sıfırla" starts over
        f->btnTabloyuSifirlaClick();
        QCOMPARE(f->MemCariBorcToplu->count(), 0);
        QVERIFY(f->btnTabloyuDoldur->isEnabled());
        QCOMPARE(f->grYapilanIslemler->rowCount(), 0);
        QVERIFY(f->txtAciklama->text().isEmpty());
        f->close();
        // The window writes its settings file at the latest when it closes.
        QVERIFY(QFile::exists(TfrmCariAylikTopluBorc::ayarDosyasi()));
    }

    // Goes through the reasons that stop a bulk save, first as administrator with one window, then
    // as an ordinary user with another. The table has to stay without movements throughout.
    void bulkDebtRefusals()
    {
        cari(QStringLiteral("ALFA"), 1000);
        // An empty currency is stored as NULL. The client has no fee either, so the refusal below
        // cannot come from its amount.
        cari(QStringLiteral("HESAPSIZ"), 0, QString());
        const QDate bugun = QDate::currentDate();
        auto *f = ac<TfrmCariAylikTopluBorc>(pencere::TfrmCariAylikTopluBorc);
        QVERIFY(f);
        QVERIFY(f->txtIslemAdi->setKeyValue(kMuhasebe));
        f->btnTabloyuDoldurClick();
        QCOMPARE(f->MemCariBorcToplu->count(), 2);
        msg::Recorder rec;
        // a taxpayer without a currency stops the whole save, even at 0
        QCOMPARE(f->btnKaydetClick(), Sonuc::Reddedildi);
        QCOMPARE(rec.texts().last(), QStringLiteral("Hesap bilgisi olmalıdır..."));
        QVERIFY(f->btnKaydet->isEnabled());
        QVERIFY(m_yenilenen.isEmpty());
        // "Kayıt Sil" takes it out; "No" to the question writes nothing
        f->grCariBorcToplu->setCurrentByKey(QStringLiteral("UNVANSIRKET"), QStringLiteral("HESAPSIZ"));
        f->btnKayitSilClick();
        QCOMPARE(f->MemCariBorcToplu->count(), 1);
        rec.clear();
        // Queues the answer for the next question. Declining counts as a refusal, the same result
        // as a broken rule.
        rec.answers << msg::Answer::No;
        QCOMPARE(f->btnKaydetClick(), Sonuc::Reddedildi);
        QCOMPARE(hareketSayisi(), 0);
        // guests and the lock come before the question
        m_db->setUserType(kullaniciTuru::misafir());
        rec.clear();
        QCOMPARE(f->btnKaydetClick(), Sonuc::Reddedildi);
        QCOMPARE(rec.texts(), QStringList{kMisafir});
        m_db->setUserType(kullaniciTuru::yonetici());
        kilitle(bugun.addDays(-40), bugun.addDays(-10));
        f->txtTarih->setValue(bugun.addDays(-20));
        rec.clear();
        QCOMPARE(f->btnKaydetClick(), Sonuc::Reddedildi);
        QCOMPARE(rec.texts(), QStringList{kKesin});
        f->close();

        // any other user fills the fee with zeros: nothing to save
        m_db->setUserType(kullaniciTuru::kullanici());
        auto *g = ac<TfrmCariAylikTopluBorc>(pencere::TfrmCariAylikTopluBorc);
        QVERIFY(g->txtIslemAdi->setKeyValue(kMuhasebe));
        g->btnTabloyuDoldurClick();
        // The client without a currency has to go first; otherwise its refusal would hide the one
        // about amounts of 0. The locked range is still in place, but this window's own date is
        // outside it.
        g->grCariBorcToplu->setCurrentByKey(QStringLiteral("UNVANSIRKET"), QStringLiteral("HESAPSIZ"));
        g->btnKayitSilClick();
        // ALFA has a fee of 1000, yet the ordinary user gets 0 in the row.
        QCOMPARE(g->MemCariBorcToplu->value(0, "BORC").toDouble(), 0.0);
        rec.clear();
        QCOMPARE(g->btnKaydetClick(), Sonuc::Reddedildi);
        QCOMPARE(rec.texts().last(), kYazilacakYok);
        QVERIFY(rec.notices.isEmpty());
        QCOMPARE(hareketSayisi(), 0);
        QVERIFY(g->btnKaydet->isEnabled());
        g->close();
    }

    // A write that fails after it has begun is treated differently from a refusal: the result is
    // Kaydedilmedi with its notice, the save button goes off and the lists are refreshed, while no
    // row may remain.
    void bulkDebtFailingInTheMiddleWritesNothing()
    {
        for (const char *u : {"ALFA", "BETA", "GAMA"})
            cari(QString::fromUtf8(u));
        auto *f = ac<TfrmCariAylikTopluBorc>(pencere::TfrmCariAylikTopluBorc);
        QVERIFY(f->txtIslemAdi->setKeyValue(kKdv));
        // These clients have no fee of their own, so the rows live on the typed 300. At 0 the
        // spoiled row would be passed over before the database could refuse it.
        f->txtToplamTutar->setValue(300);
        f->btnTabloyuDoldurClick();
        QCOMPARE(f->MemCariBorcToplu->count(), 3);
        // the second row holds a text the database cannot store
        f->MemCariBorcToplu->setValue(1, QStringLiteral("ACIKLAMA"), QStringLiteral("KDV ₺"));
        msg::Recorder rec;
        QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedilmedi);
        QCOMPARE(rec.notices, QList<msg::Notice>{msg::Notice::Kaydedilmedi});
        QCOMPARE(hareketSayisi(), 0);
        QVERIFY(!f->btnKaydet->isEnabled());
        QCOMPARE(m_yenilenen, kListeler); // refreshed after a failed write too
        // no progress bar is left on the screen
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY(!(w->objectName() == QLatin1String("frmMsjProgress") && w->isVisible()));
        f->close();
    }

    // Picks clients by hand from the modal list instead of filling the table. The order of
    // picking, a repeated pick and the typed amount must all reach the stored rows.
    void bulkDebtPicker()
    {
        const qint64 a = cari(QStringLiteral("ALFA")), b = cari(QStringLiteral("BETA"));
        cari(QStringLiteral("FİRMA A.Ş."), 0, QStringLiteral("TL"), QStringLiteral("FİRMA"));
        auto *f = ac<TfrmCariAylikTopluBorc>(pencere::TfrmCariAylikTopluBorc);
        QVERIFY(f->txtIslemAdi->setKeyValue(kMuhasebe));
        f->txtToplamTutar->setValue(450); // a picked taxpayer is charged what is typed
        // Starts at -1 so that a picker that never opened is not mistaken for one with an empty
        // list.
        int satirlar = -1;
        // Has to be set before the click, because the click returns only after the picker has been
        // shown to this callback and closed. The picks are made as b, a, b, and the three
        // movements are expected in that order.
        m_modal = [&](QWidget *w) {
            auto *s = qobject_cast<TfrmCariListeModal *>(w);
            QVERIFY(s);
            QCOMPARE(s->windowTitle(), QStringLiteral("MÜKELLEF KAYIT LİSTESİ"));
            satirlar = s->grCariler->rowCount();
            // the same taxpayer may be picked twice
            for (qint64 id : {b, a, b})
                s->satirSec(idSatiri(s->grCariler, id));
            // The find panel is open from the start, so one click on its button hides it.
            QVERIFY(s->grCariler->isFindPanelVisible());
            s->barKayitBulClick();
            QVERIFY(!s->grCariler->isFindPanelVisible());
        };
        f->btnCariListesiClick();
        QCOMPARE(satirlar, 2); // the active taxpayers only
        QCOMPARE(f->MemCariBorcToplu->count(), 3);
        QVERIFY(f->btnKaydet->isEnabled());
        msg::Recorder rec;
        QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
        const auto h = hareketler();
        QCOMPARE(h.size(), 3);
        QCOMPARE(h[0]["CARIID"].toLongLong(), b);
        QCOMPARE(h[1]["CARIID"].toLongLong(), a);
        QCOMPARE(h[2]["CARIID"].toLongLong(), b);
        QCOMPARE(h[2]["BORC"].toDouble(), 450.0);
        QCOMPARE(h[2]["HRKKOD"].toString(), kod(3));
        f->close();
    }

    // ---- yearly fee -------------------------------------------------------------------

    void yearlyFeeMonths_data()
    {
        QTest::addColumn<QDate>("baslangic");
        QTest::addColumn<QString>("isaretsiz");
        QTest::addColumn<QStringList>("tarihler");
        QTest::addColumn<QStringList>("aylar");
        const int y = QDate::currentDate().year();
        QStringList sonGunler, adlar;
        for (int m = 1; m <= 12; ++m) {
            // The fee is dated on the last day of its month, so February gives the 28th or the
            // 29th depending on the year.
            sonGunler << QDate(y, m, QDate(y, m, 1).daysInMonth()).toString(Qt::ISODate);
            adlar << ayAdi(m);
        }
        QTest::newRow("1 January, every month") << QDate(y, 1, 1) << QString() << sonGunler << adlar;
        // Boxes count months from the start date. From June, box 1 is June, box 7 December and box
        // 8 January of the next year; unticking the other ten leaves 31 December and 31 January.
        QTest::newRow("15 June: the eighth box is January of next year")
            << QDate(y, 6, 15) << QStringLiteral("1,2,3,4,5,6,9,10,11,12")
            << QStringList{QStringLiteral("%1-12-31").arg(y), QStringLiteral("%1-01-31").arg(y + 1)}
            << QStringList{QStringLiteral("Aralık"), QStringLiteral("Ocak")};
    }
    // Opens the window for a client with a fee of 1250, unticks the given boxes, saves, and
    // compares one movement for each box left ticked.
    void yearlyFeeMonths()
    {
        QFETCH(QDate, baslangic);
        QFETCH(QString, isaretsiz);
        QFETCH(QStringList, tarihler);
        QFETCH(QStringList, aylar);
        const qint64 a = cari(QStringLiteral("ALFA"), 1250);
        // A guarded pointer, because the window deletes itself after a successful save and that is
        // checked below.
        QPointer<TfrmYillikMuhBorc> f = ac<TfrmYillikMuhBorc>(
            pencere::TfrmYillikMuhBorc, {{"txtUnvanSirket", a}, {"txtTarih", baslangic}, {"txtSaat", QTime(8, 0)},
                                         {"txtParaAdi", "TL"}});
        QVERIFY(f);
        QCOMPARE(f->txtToplamTutar->value(), 1250.0); // the administrator sees the client's fee
        // The boxes are numbered from 1 in the test data, while cgAylar is indexed from 0.
        for (const QString &k : isaretsiz.split(QLatin1Char(','), Qt::SkipEmptyParts))
            f->cgAylar[k.toInt() - 1]->setChecked(false);
        msg::Recorder rec;
        QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("İşaretli Aylar İçin Muhasebe Ücreti Eklenecektir.")});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!f); // closes after the save
        const auto h = hareketler();
        QCOMPARE(h.size(), tarihler.size());
        for (int i = 0; i < h.size(); ++i) {
            const QDate d = QDate::fromString(tarihler[i], Qt::ISODate);
            QCOMPARE(h[i]["TARIH"].toDate(), d);
            QCOMPARE(h[i]["ISLEMAYI"].toString(), aylar[i]);
            // The month is written without a leading zero, and the year is that of the fee's own
            // date: the box after December reads next year and month 1.
            QCOMPARE(h[i]["ACIKLAMA"].toString(), QStringLiteral("%1/%2 Ayına Ait Muhasebe Ücreti").arg(d.year()).arg(d.month()));
            QCOMPARE(h[i]["ISLEMADI"].toString(), kMuhasebe);
            QCOMPARE(h[i]["BORC"].toDouble(), 1250.0);
            QCOMPARE(h[i]["ISLEMTIPI"].toString(), QStringLiteral("BD"));
            QCOMPARE(h[i]["SAAT"].toTime(), QTime(8, 0));
            QCOMPARE(h[i]["HRKKOD"].toString(), kod(i + 1));
            // The yearly fee is written without the document and due date fields, unlike the
            // monthly windows, which store D here.
            QVERIFY(h[i]["VADEDRM"].isNull());
        }
        QCOMPARE(m_yenilenen, kListeler);
    }

    // Here a refused save must leave the window open, where a successful one closes it. The same
    // window is used for all steps, so the boxes ticked and the range locked for one step still
    // apply in the next.
    void yearlyFeeRefusals()
    {
        const qint64 a = cari(QStringLiteral("ALFA"), 900);
        const int y = QDate::currentDate().year();
        // another user types the fee; the picked client's stays hidden
        m_db->setUserType(kullaniciTuru::kullanici());
        QPointer<TfrmYillikMuhBorc> f =
            ac<TfrmYillikMuhBorc>(pencere::TfrmYillikMuhBorc, {{"txtUnvanSirket", a}, {"txtParaAdi", "TL"}});
        // The client has a fee of 900, but only the administrator is shown it.
        QCOMPARE(f->txtToplamTutar->value(), 0.0);
        msg::Recorder rec;
        // no month ticked: nothing to save, no saved notice, the form stays
        for (QCheckBox *c : f->cgAylar)
            c->setChecked(false);
        QCOMPARE(f->btnKaydetClick(), Sonuc::Reddedildi);
        QCOMPARE(rec.texts().size(), 1);
        QVERIFY(rec.notices.isEmpty());
        // a month inside the locked range refuses all of them, before the question
        f->cgAylar[0]->setChecked(true);
        f->cgAylar[1]->setChecked(true);
        // Locks the whole of February. The bool from isLeapYear adds 1 in a leap year, so the end
        // is the 28th or the 29th.
        kilitle(QDate(y, 2, 1), QDate(y, 2, 28 + QDate::isLeapYear(y)));
        rec.clear();
        QCOMPARE(f->btnKaydetClick(), Sonuc::Reddedildi);
        QCOMPARE(rec.texts(), QStringList{kKesin});
        // without a client
        f->txtUnvanSirket->clear();
        rec.clear();
        // The locked month is still ticked, yet the message is about the client: this window tests
        // the client before the dates, the other way round from the monthly entry.
        QCOMPARE(f->btnKaydetClick(), Sonuc::Reddedildi);
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("ÜNVAN Bilgisi Yazılmalıdır.")});
        QCOMPARE(hareketSayisi(), 0);
        QVERIFY(f);
        QVERIFY(m_yenilenen.isEmpty());
        f->close();
    }

    // ---- instalments --------------------------------------------------------------------

    void instalmentAddRefusals_data()
    {
        QTest::addColumn<QString>("eksik");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("client") << "cari" << "Cari Ünvan bilgisi seçilmelidir...";
        QTest::newRow("date") << "tarih" << "TARİH bilgisi yazılmalıdır...";
        QTest::newRow("amount") << "tutar" << "AYLIK TUTAR bilgisi yazılmalıdır...";
        QTest::newRow("operation name") << "ad" << "İŞLEM ADI bilgisi seçilmelidir...";
    }
    // Fills in everything first and then empties one field, so the single message must belong to
    // that field. A refused add returns false and leaves the table empty and the save button off.
    void instalmentAddRefusals()
    {
        QFETCH(QString, eksik);
        QFETCH(QString, mesaj);
        const qint64 a = cari(QStringLiteral("ALFA"));
        auto *f = ac<TfrmCariTaksitliBorc>(pencere::TfrmCariTaksitliBorc, {{"txtUnvanSirket", a}});
        f->txtTutar->setValue(100);
        QVERIFY(f->txtIslemAdi->setKeyValue(kKdv));
        if (eksik == QLatin1String("cari"))
            f->txtUnvanSirket->clear();
        else if (eksik == QLatin1String("tarih"))
            f->txtBaslamaTarih->clear();
        else if (eksik == QLatin1String("tutar"))
            f->txtTutar->setValue(0);
        else
            f->txtIslemAdi->clear();
        msg::Recorder rec;
        QVERIFY(!f->btnEkleClick());
        QCOMPARE(rec.texts(), QStringList{mesaj});
        QCOMPARE(f->memTaksitBorc->count(), 0);
        QVERIFY(!f->btnKaydet->isEnabled());
        f->close();
    }

    // Follows a debt from the first instalment to the cleared form, and checks the rule that the
    // client cannot be changed while the table holds rows.
    void instalmentsWrittenForTheirClient()
    {
        const qint64 a = cari(QStringLiteral("ALFA"));
        cari(QStringLiteral("BETA"));
        const int y = QDate::currentDate().year();
        auto *f = ac<TfrmCariTaksitliBorc>(pencere::TfrmCariTaksitliBorc,
                                           {{"txtUnvanSirket", a}, {"txtBaslamaTarih", QDate(y, 1, 20)}, {"txtParaAdi", "TL"}});
        QVERIFY(f);
        QCOMPARE(f->txtIslemAyi->currentText(), QStringLiteral("Ocak"));
        QVERIFY(f->txtIslemAdi->setKeyValue(kMuhasebe));
        f->txtAciklama->setText(QStringLiteral("Taksit"));
        f->txtTutar->setValue(1000);
        // Only the date is moved on, to the 20th of January, February and March. The month names
        // checked after the save show that the month field follows it.
        for (int m = 0; m < 3; ++m) {
            f->txtBaslamaTarih->setValue(QDate(y, 1 + m, 20));
            QVERIFY(f->btnEkleClick());
        }
        QCOMPARE(f->memTaksitBorc->count(), 3);
        // the rows are this client's: the picker waits until they are gone
        QVERIFY(!f->txtUnvanSirket->isEnabled());
        f->satirSil(1);
        QCOMPARE(f->memTaksitBorc->count(), 2);
        // Index 0 twice, because the second remaining row moves up once the first is gone. With
        // the last row removed, the client can be chosen again and there is nothing to save.
        f->satirSil(0);
        f->satirSil(0);
        QVERIFY(f->txtUnvanSirket->isEnabled());
        QVERIFY(!f->btnKaydet->isEnabled());
        for (int m = 0; m < 3; ++m) {
            f->txtBaslamaTarih->setValue(QDate(y, 1 + m, 20));
            QVERIFY(f->btnEkleClick());
        }
        f->memTaksitBorc->setValue(2, "BORC", 0.0); // a row edited to 0 is still an instalment

        msg::Recorder rec;
        QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
        QCOMPARE(m_yenilenen, kListeler);
        const auto h = hareketler();
        QCOMPARE(h.size(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(h[i]["CARIID"].toLongLong(), a);
            QCOMPARE(h[i]["TARIH"].toDate(), QDate(y, 1 + i, 20));
            QCOMPARE(h[i]["ISLEMAYI"].toString(), ayAdi(1 + i));
            QCOMPARE(h[i]["ISLEMTIPI"].toString(), QStringLiteral("BD"));
            QCOMPARE(h[i]["ACIKLAMA"].toString(), QStringLiteral("Taksit"));
            QCOMPARE(h[i]["HRKKOD"].toString(), kod(i + 1));
            QCOMPARE(h[i]["SAAT"].toTime(), h[0]["SAAT"].toTime()); // the time of the save
            QVERIFY(h[i]["VADEDRM"].isNull());
            QVERIFY(h[i]["EVRAKNO"].isNull());
        }
        QCOMPARE(h[2]["BORC"].toDouble(), 0.0);
        // cleared for the next debt
        QCOMPARE(f->memTaksitBorc->count(), 0);
        QCOMPARE(f->txtTutar->value(), 0.0);
        QVERIFY(f->txtAciklama->text().isEmpty());
        QCOMPARE(f->txtBaslamaTarih->value(), QDate::currentDate());
        QVERIFY(f->txtUnvanSirket->isEnabled());
        rec.clear();
        // The cleared form is tried at once: a second click after a save must not write the
        // instalments again.
        QCOMPARE(f->btnKaydetClick(), Sonuc::Reddedildi);
        QCOMPARE(rec.texts(), QStringList{kYazilacakYok});
        f->close();
    }

    // ---- bulk credit --------------------------------------------------------------------

    void bulkCreditAnswersOpenDebitsInTheirMonth()
    {
        const qint64 a = cari(QStringLiteral("ALFA")), b = cari(QStringLiteral("BETA"));
        const int y = QDate::currentDate().year();
        const qint64 ocak = hareket(a, "BD", 100, kMuhasebe, "Ocak", QDate(y, 1, 31));
        const qint64 subat = hareket(a, "BD", 250, kMuhasebe, "Şubat", QDate(y, 2, 28));
        // Same client, name and month as the first debit but in dollars. It must neither appear in
        // the list nor raise the 100 that is open in TL.
        hareket(a, "BD", 80, kMuhasebe, "Ocak", QDate(y, 1, 31), "DOLAR");
        const qint64 mart = hareket(a, "BD", 300, kMuhasebe, "Mart", QDate(y, 3, 31));
        // Dated in April but entered for March, so it counts against the March debit: 300 less 120
        // leaves 180.
        hareket(a, "KT", 120, kMuhasebe, "Mart", QDate(y, 4, 2)); // collected in part
        hareket(a, "BD", 50, kKdv, "Ocak", QDate(y, 1, 31));
        // The credit is dated in February, yet its month is January and it closes the January
        // debit of the same name.
        hareket(a, "AD", 50, kKdv, "Ocak", QDate(y, 2, 1)); // answered in full
        hareket(b, "BD", 70, kMuhasebe, "Ocak", QDate(y, 1, 31));

        auto *f = ac<TfrmAlacakToplu>(pencere::TfrmAlacakToplu, {{"txtUnvanSirket", a}});
        QVERIFY(f);
        TfrmCariBorcDList *l = f->btnBorcDekontlariClick();
        QVERIFY(l);
        QCOMPARE(l->parentWidget(), f); // goes with its bulk credit window
        QCOMPARE(l->grBorclar->rowCount(), 3);
        QCOMPARE(l->grBorclar->value(0, "ID").toLongLong(), ocak);
        QCOMPARE(l->grBorclar->value(1, "ID").toLongLong(), subat);
        QCOMPARE(l->grBorclar->value(2, "ID").toLongLong(), mart);
        QCOMPARE(l->grBorclar->value(2, "KALAN").toDouble(), 180.0);
        QCOMPARE(l->grBorclar->value(2, "ISLEMTIPI").toString(), QStringLiteral("Borç"));
        // Ticked from the bottom up on purpose. The rows arrive in list order all the same,
        // January first.
        l->grBorclar->setRowChecked(2, true);
        l->grBorclar->setRowChecked(0, true);
        QPointer<TfrmCariBorcDList> lp(l);
        l->btnKayitlariAlClick();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!lp);
        QCOMPARE(f->memTopluAlacak->count(), 2);
        QVERIFY(!f->txtUnvanSirket->isEnabled());
        // a row's date moved to another month keeps the debt's month
        f->memTopluAlacak->setValue(1, "TARIH", QDate(y, 6, 15));

        msg::Recorder rec;
        QPointer<TfrmAlacakToplu> fp(f);
        QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!fp); // closes after the save
        QCOMPARE(m_yenilenen, kListeler);
        // The condition on the name keeps out the seeded KDV credit, which is also of type AD for
        // this client.
        const auto h = hareketler(QStringLiteral("ISLEMTIPI = 'AD' AND CARIID = %1 AND ISLEMADI = '%2'").arg(a).arg(kMuhasebe));
        QCOMPARE(h.size(), 2);
        QCOMPARE(h[0]["ALACAK"].toDouble(), 100.0);
        QCOMPARE(h[0]["ISLEMAYI"].toString(), QStringLiteral("Ocak"));
        QCOMPARE(h[0]["TARIH"].toDate(), QDate::currentDate());
        QCOMPARE(h[1]["ALACAK"].toDouble(), 180.0);
        QCOMPARE(h[1]["ISLEMAYI"].toString(), QStringLiteral("Mart"));
        QCOMPARE(h[1]["TARIH"].toDate(), QDate(y, 6, 15));
        // The description comes from the January debit, the first movement seeded.
        QCOMPARE(h[0]["ACIKLAMA"].toString(), QStringLiteral("not %1").arg(kod(1)));
        for (const auto &r : h) {
            QCOMPARE(r["GCKOD"].toString(), QStringLiteral("G"));
            QCOMPARE(r["DOVIZ"].toString(), QStringLiteral("TL"));
            QVERIFY(r["BORC"].isNull());
            QVERIFY(r["MODULADI"].isNull());
        }
        // Eight movements were seeded with codes 1 to 8, so the two credits get 9 and 10.
        QCOMPARE(h[1]["HRKKOD"].toString(), kod(10));

        // credited once: only February is offered again
        const AcikBorclar acik = acikBorcDekontlari(TfrmDmDac::create()->FDTransOKUMA, a);
        QCOMPARE(acik.satirlar.size(), 1);
        QCOMPARE(acik.satirlar[0][acik.alanlar.indexOf(QStringLiteral("ID"))].toLongLong(), subat);
    }

    // Covers the steps that must not write anything: opening the list without a client, saving
    // with an empty table, and saving as a guest.
    void bulkCreditRefusals()
    {
        const qint64 a = cari(QStringLiteral("ALFA"));
        hareket(a, "BD", 100, kMuhasebe, "Ocak", QDate(QDate::currentDate().year(), 1, 31));
        auto *f = ac<TfrmAlacakToplu>(pencere::TfrmAlacakToplu);
        msg::Recorder rec;
        // the list needs a client
        QVERIFY(!f->btnBorcDekontlariClick());
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("ÜNVAN Bilgisi Yazılmalıdır.")});
        QVERIFY(f->txtUnvanSirket->setKeyValue(a));
        // nothing taken: nothing to save, and the window stays
        QPointer<TfrmAlacakToplu> fp(f);
        rec.clear();
        QCOMPARE(f->btnKaydetClick(), Sonuc::Reddedildi);
        QCOMPARE(rec.texts(), QStringList{kYazilacakYok});
        TfrmCariBorcDList *l = f->btnBorcDekontlariClick();
        l->grBorclar->setRowChecked(0, true);
        l->btnKayitlariAlClick();
        // The rows were taken while still an administrator, so the refusal can only come from the
        // save itself.
        m_db->setUserType(kullaniciTuru::misafir());
        rec.clear();
        QCOMPARE(f->btnKaydetClick(), Sonuc::Reddedildi);
        QCOMPARE(rec.texts(), QStringList{kMisafir});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(fp);
        // The one movement is the seeded debit; neither attempt added a credit.
        QCOMPARE(hareketSayisi(), 1);
        // the list closes with its window
        QPointer<TfrmCariBorcDList> lp = f->btnBorcDekontlariClick();
        // The list is a child of the credit window, so closing the window without touching the
        // list must delete both.
        f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!lp);
    }

    // ---- openers of the client statement ---------------------------------------------

    void statementOpensTheFeeWindowsForItsClient()
    {
        const qint64 a = cari(QStringLiteral("ALFA"), 800);
        Preset p;
        p.values.insert(QStringLiteral("txtUnvanSirket"), a);
        // The statement is built directly and held by the test. The fee windows it opens are found
        // afterwards by their registered names.
        Pencere<TfrmCariHarList> st(new TfrmCariHarList(p));
        st->show();

        st->barAylikAlacakGiris->trigger();
        auto *aylik = qobject_cast<TfrmCariBorcAylik *>(Windows::instance(pencere::TfrmCariBorcAylik));
        QVERIFY(aylik);
        QVERIFY(!aylik->borcGirisi());
        QCOMPARE(aylik->windowTitle(), QStringLiteral("AYLIK ALACAK GİRİŞİ"));
        QCOMPARE(aylik->EditCariID->text(), QString::number(a));
        QCOMPARE(aylik->parentWidget(), st.get()); // closes with the statement
        QCOMPARE(aylik->size(), QSize(1000, 600));

        st->barYillikMuhUcret->trigger();
        auto *yillik = qobject_cast<TfrmYillikMuhBorc *>(Windows::instance(pencere::TfrmYillikMuhBorc));
        QVERIFY(yillik);
        // The statement passes 1 January as the start, so the first box of the yearly fee is
        // January.
        QCOMPARE(yillik->txtTarih->value(), QDate(QDate::currentDate().year(), 1, 1));
        QCOMPARE(yillik->txtToplamTutar->value(), 800.0);

        st->barAylikTaksitliBorc->trigger();
        auto *taksit = qobject_cast<TfrmCariTaksitliBorc *>(Windows::instance(pencere::TfrmCariTaksitliBorc));
        QVERIFY(taksit);
        QCOMPARE(taksit->txtUnvanSirket->keyValue().toLongLong(), a);
        QCOMPARE(taksit->txtBaslamaTarih->value(), QDate::currentDate());

        st->barTopluAlacak->trigger();
        auto *toplu = qobject_cast<TfrmAlacakToplu *>(Windows::instance(pencere::TfrmAlacakToplu));
        QVERIFY(toplu);
        QCOMPARE(toplu->cariId(), a);
        QCOMPARE(toplu->size(), QSize(700, 400));

        // the bulk debt: modal, no client, along the screen's top
        bool acildi = false;
        m_modal = [&](QWidget *w) {
            auto *b = qobject_cast<TfrmCariAylikTopluBorc *>(w);
            QVERIFY(b);
            // The runner replaces the usual modal display, so the callback shows the window itself
            // before its position and size are read.
            b->show();
            const QRect ekran = b->screen()->geometry();
            QCOMPARE(b->pos(), ekran.topLeft());
            QCOMPARE(b->size(), QSize(ekran.width(), ekran.height() - 40));
            QCOMPARE(b->MemCariBorcToplu->count(), 0);
            acildi = true;
        };
        st->barTopluBorcGirisi->trigger();
        QVERIFY(acildi);
    }
};

// Supplies the program's entry point for this class. The moc file has to be included below it
// because a class with Q_OBJECT is defined in a cpp file.
KV_TEST_MAIN(TestFees)
#include "tst_fees.moc"
