// Money moved between the office's own boxes and accounts, and the forms that
// post many rows at once: the box-to-box and box-to-bank transfers with their
// two legs, and the bulk cash operations and bulk collection, on a real
// company database.

#include "Pencere.h"
#include "SignedIn.h"
#include "YenilenenListe.h"
#include "TestMain.h"

#include "bank/BankaIslemMenusu.h"
#include "bank/uBnkHesapHareket.h"
#include "cash/KasaVirmanBelgesi.h"
#include "cash/KasadanBankaya.h"
#include "cash/KasaListeParcalari.h"
#include "cash/TopluBelgeler.h"
#include "cash/uKasaHarList.h"
#include "cash/uKasaTopluIslem.h"
#include "cash/uKasaTopluTahsilat.h"
#include "cash/uKasaVirman.h"
#include "data/HareketYazici.h"
#include "data/KodDegerleri.h"
#include "data/uDmDac.h"
#include "data/uGlobals.h"
#include "data/uKayit.h"
#include "platform/Edits.h"
#include "platform/EntryFields.h"
#include "platform/LookupCombo.h"
#include "platform/Messages.h"
#include "platform/Registrations.h"
#include "platform/WindowRegistry.h"
#include "platform/RowModel.h"
#include "platform/grid/Grid.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include <functional>
#include <latch>
#include <memory>
#include <thread>

using namespace kv;

namespace {
const QString kMisafir = QStringLiteral("Misafir Kullanıcılar SİLME ve DÜZENLEME yapamaz");
const QString kKesin = QStringLiteral("Kesinleştirilen tarih aralığında EKLEME, DÜZENLEME ve SİLME yapılamaz...");
const QString kSilOnay = QStringLiteral("VİRMAN Kayıtları Kasa Kayıtlardan Silinecektir Silinsin Mi ?");

/// The windows told to refresh, by name.
QStringList yenilenen;
} // namespace

class TestTransfers : public QObject
{
    Q_OBJECT
    std::unique_ptr<kvtest::SignedIn> m_db;
    qint64 m_kasaA = 0, m_kasaB = 0, m_hesapX = 0, m_hesapY = 0, m_cari = 0, m_cari2 = 0;

    QVariant field(const QString &sql) { return m_db->scalar(sql); }
    int count(const QString &sql) { return field(sql).toInt(); }
    int kasaSatiri() { return count(QStringLiteral("SELECT COUNT(*) FROM TBLKASAHAR")); }
    int bankaSatiri() { return count(QStringLiteral("SELECT COUNT(*) FROM TBLBNKHESAPHAR")); }

    qint64 ekle(const QString &tablo, const QString &sql)
    {
        m_db->execute(QStringLiteral("INSERT INTO %1 ").arg(tablo) + sql);
        return field(QStringLiteral("SELECT MAX(ID) FROM %1").arg(tablo)).toLongLong();
    }

    void kilitle(const QDate &bas, const QDate &bit)
    {
        m_db->execute(QStringLiteral("INSERT INTO TBLKESINLESTIR (BASLAMATARIH, BITISTARIH, DURUM) VALUES ('%1', '%2', 'Aktif')")
                          .arg(bas.toString(Qt::ISODate), bit.toString(Qt::ISODate)));
    }

    /// A new transfer window as the box list opens it, with its fields filled
    /// the way a user picks them.
    TfrmVirmanFormu *yeniVirman(bool hesaba, qint64 kaynak, qint64 hedef, double tutar)
    {
        Preset p;
        p.values = {{QStringLiteral("txtTarih"), QDate::currentDate()},
                    {QStringLiteral("txtSaat"), QTime(10, 15)},
                    {QStringLiteral("txtParaAdi"), doviz::tl()}};
        TfrmVirmanFormu *f = hesaba ? static_cast<TfrmVirmanFormu *>(new TfrmKasadanBankaya(p))
                                    : new TfrmKasaVirman(p);
        if (kaynak)
            f->kaynakSecici->setKeyValue(kaynak);
        if (hedef)
            f->hedefSecici->setKeyValue(hedef);
        f->txtToplamTutar->setValue(tutar);
        return f;
    }

    static Preset modda(Preset::Mode mod, qint64 numara)
    {
        Preset p;
        p.mode = mod;
        p.id = numara;
        return p;
    }

    /// A column of a leg: (table, number, link, type).
    QVariant bacak(const QString &tablo, qint64 numara, const QString &bag, const QString &tip, const QString &kolon)
    {
        return field(QStringLiteral("SELECT %1 FROM %2 WHERE MODULID = %3 AND MODULADI = '%4' AND ISLEMTIPI = '%5'")
                         .arg(kolon, tablo)
                         .arg(numara)
                         .arg(bag, tip));
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<kvtest::SignedIn>();
        registerCashWindows();
        Windows::setModalRunner([](QWidget *) {});
        m_kasaA = m_db->kasaId();
        m_db->execute(QStringLiteral("UPDATE TBLKASAKAYIT SET KASAADI = 'MERKEZ' WHERE ID = %1").arg(m_kasaA));
        m_kasaB = ekle(QStringLiteral("TBLKASAKAYIT"),
                       QStringLiteral("(KASAKOD, KASAADI, KAYITDURUM) VALUES ('KS00002', 'ŞUBE', 'Diğer')"));
        m_hesapX = ekle(QStringLiteral("TBLBNKHESAPKAYIT"), QStringLiteral("(HSPKOD, BANKAADI, IBANNO, KAYITDURUM)"
                                       " VALUES ('HK000001', 'ZİRAAT', 'TR110001', 'Varsayılan')"));
        m_hesapY = ekle(QStringLiteral("TBLBNKHESAPKAYIT"), QStringLiteral("(HSPKOD, BANKAADI, IBANNO, KAYITDURUM)"
                                       " VALUES ('HK000002', 'HALKBANK', 'TR220002', 'Diğer')"));
        m_cari = ekle(QStringLiteral("TBLCARIKAYIT"), QStringLiteral("(CARIKOD, UNVANSIRKET, KAYITDURUMU)"
                                     " VALUES ('CR1', 'ACME GIDA', 'Aktif')"));
        m_cari2 = ekle(QStringLiteral("TBLCARIKAYIT"), QStringLiteral("(CARIKOD, UNVANSIRKET, KAYITDURUMU)"
                                      " VALUES ('CR2', 'ÇINAR İNŞAAT', 'Aktif')"));
        // the names a client is billed for, in the order the window lists them
        m_db->execute(QStringLiteral("INSERT INTO TBLISLEMADITNM (ISLEMADI, TURU, ACIKLAMA) VALUES ('MUHASEBE ÜCRETİ', 'MÜKELLEF', 'Aylık ücret')"));
        m_db->execute(QStringLiteral("INSERT INTO TBLISLEMADITNM (ISLEMADI, TURU, ACIKLAMA) VALUES ('KDV', 'MÜKELLEF', NULL)"));
        m_db->execute(QStringLiteral("INSERT INTO TBLISLEMADITNM (ISLEMADI, TURU, ACIKLAMA) VALUES ('SGK', 'MÜKELLEF', 'SGK bildirgesi')"));
        m_db->execute(QStringLiteral("INSERT INTO TBLISLEMADITNM (ISLEMADI, TURU, ACIKLAMA) VALUES ('KİRA', 'DİĞER', 'x')"));
        VarsayilanHesapID = m_hesapX;
        // a row with this description cannot be written: an insert fails on demand
        m_db->execute(QStringLiteral("CREATE EXCEPTION EX_TST_HAR 'test failure'"));
        for (const char *t : {"TBLKASAHAR", "TBLBNKHESAPHAR", "TBLCARIHAR"})
            m_db->execute(QStringLiteral("CREATE TRIGGER TST_%1_HATA FOR %1 ACTIVE BEFORE INSERT OR UPDATE POSITION 9 AS "
                                         "BEGIN IF (NEW.ACIKLAMA = 'HATA') THEN EXCEPTION EX_TST_HAR; END")
                              .arg(QLatin1String(t)));
    }
    void cleanupTestCase()
    {
        Windows::setModalRunner({});
        Windows::clearRegistrations();
        m_db.reset();
    }
    void init()
    {
        m_db->setUserType(kullaniciTuru::yonetici());
        for (const char *t : {"TBLCARIHAR", "TBLKASAHAR", "TBLBNKHESAPHAR", "TBLKESINLESTIR"})
            m_db->execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        m_db->resetCodeSeries();
        for (DataQuery *q : {&frmDmDac->QryKasaLookup, &frmDmDac->QryHesapLookup, &frmDmDac->QryCariLookup,
                             &frmDmDac->QryIslemAdiLook}) {
            q->resetSql();
            q->clearBindings();
            q->open();
        }
    }
    void cleanup()
    {
        QList<QPointer<QWidget>> acik;
        for (QWidget *w : Windows::openWindows())
            acik.append(w);
        for (const QPointer<QWidget> &w : acik)
            delete w.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Windows::clearRegistrations();
        registerCashWindows();
    }

    // ---- the two legs ----------------------------------------------------------

    void boxToBoxWritesBothLegs()
    {
        msg::Recorder rec;
        Pencere<TfrmVirmanFormu> f(yeniVirman(false, m_kasaA, m_kasaB, 100));
        // each leg tells where the money went or came from
        QCOMPARE(f->kaynakAciklama->text(), QStringLiteral("ŞUBE Kasasına Giriş"));
        QCOMPARE(f->hedefAciklama->text(), QStringLiteral("MERKEZ Kasasından Çıkış"));
        QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
        QCOMPARE(rec.notices, QList<msg::Notice>{msg::Notice::Kaydedildi});
        QCOMPARE(kasaSatiri(), 2);
        QCOMPARE(f->numara(), 1);
        using Okuyucu = std::function<QVariant(const QString &)>;
        Okuyucu cikis = [&](const QString &k) { return bacak("TBLKASAHAR", 1, "VİRMAN", "KVC", k); };
        Okuyucu giris = [&](const QString &k) { return bacak("TBLKASAHAR", 1, "VİRMAN", "KVG", k); };
        QCOMPARE(cikis("KASAID").toLongLong(), m_kasaA);
        QCOMPARE(cikis("BORC").toDouble(), 100.0);
        QVERIFY(cikis("ALACAK").isNull());
        QCOMPARE(cikis("GCKOD").toString(), QStringLiteral("C"));
        QCOMPARE(cikis("ISLEMADI").toString(), QStringLiteral("KASA VİRMAN ÇIKIŞ"));
        QCOMPARE(cikis("ACIKLAMA").toString(), QStringLiteral("ŞUBE Kasasına Giriş"));
        QCOMPARE(cikis("HRKKOD").toString(), QStringLiteral("KH0000000000001"));
        QCOMPARE(giris("KASAID").toLongLong(), m_kasaB);
        QCOMPARE(giris("ALACAK").toDouble(), 100.0);
        QVERIFY(giris("BORC").isNull());
        QCOMPARE(giris("GCKOD").toString(), QStringLiteral("G"));
        QCOMPARE(giris("ISLEMADI").toString(), QStringLiteral("KASA VİRMAN GİRİŞ"));
        QCOMPARE(giris("ACIKLAMA").toString(), QStringLiteral("MERKEZ Kasasından Çıkış"));
        QCOMPARE(giris("HRKKOD").toString(), QStringLiteral("KH0000000000002"));
        for (const Okuyucu &leg : {cikis, giris}) {
            QCOMPARE(leg("TARIH").toDate(), QDate::currentDate());
            QCOMPARE(leg("SAAT").toTime(), QTime(10, 15));
            QCOMPARE(leg("ISLEMAYI").toString(), ayAdi(QDate::currentDate().month()));
            QCOMPARE(leg("DOVIZ").toString(), QStringLiteral("TL"));
            QCOMPARE(leg("DNMID").toInt(), AktifDonemID);
            QCOMPARE(leg("SAVEUSER").toString(), QStringLiteral("Admin"));
            QVERIFY(leg("CARIID").isNull() && leg("HESAPID").isNull() && leg("EVRAKNO").isNull());
        }

        // the next F3 updates the same legs: new amount, no time at 00:00, codes kept
        f->txtToplamTutar->setValue(150);
        f->txtSaat->setTime(QTime(0, 0));
        QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
        QCOMPARE(kasaSatiri(), 2);
        QCOMPARE(cikis("BORC").toDouble(), 150.0);
        QCOMPARE(giris("ALACAK").toDouble(), 150.0);
        QVERIFY(cikis("SAAT").isNull() && giris("SAAT").isNull());
        QCOMPARE(giris("HRKKOD").toString(), QStringLiteral("KH0000000000002"));
        QCOMPARE(cikis("EDITUSER").toString(), QStringLiteral("Admin"));

        // "Yeni" starts the next transfer; its number is the next one
        f->btnYeniClick();
        QCOMPARE(f->numara(), 0);
        QCOMPARE(f->txtToplamTutar->value(), 0.0);
        QCOMPARE(f->kaynakSecici->keyValue().toLongLong(), m_kasaA);
        f->txtToplamTutar->setValue(7);
        QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
        QCOMPARE(f->numara(), 2);
        QCOMPARE(kasaSatiri(), 4);
    }

    void boxToBankWritesBothLegs()
    {
        msg::Recorder rec;
        // a box-to-box transfer first: the two series count apart
        {
            Pencere<TfrmVirmanFormu> k(yeniVirman(false, m_kasaA, m_kasaB, 1));
            QCOMPARE(k->btnKaydetClick(), Sonuc::Kaydedildi);
        }
        Pencere<TfrmVirmanFormu> f(yeniVirman(true, m_kasaA, m_hesapX, 500));
        QCOMPARE(f->objectName(), QStringLiteral("TfrmKasadanBankaya"));
        QCOMPARE(f->hedefSecici->text(), QStringLiteral("TR110001"));
        QCOMPARE(f->kaynakAciklama->text(), QStringLiteral("TR110001 Hesaba Giriş"));
        QCOMPARE(f->hedefAciklama->text(), QStringLiteral("MERKEZ Kasadan Çıkış"));
        QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
        QCOMPARE(f->numara(), 1);
        QCOMPARE(kasaSatiri(), 3);
        QCOMPARE(bankaSatiri(), 1);
        auto kasa = [&](const QString &k) { return bacak("TBLKASAHAR", 1, "HESABAVİR", "HSV", k); };
        auto banka = [&](const QString &k) { return bacak("TBLBNKHESAPHAR", 1, "HESABAVİR", "HSV", k); };
        QCOMPARE(kasa("KASAID").toLongLong(), m_kasaA);
        QCOMPARE(kasa("BORC").toDouble(), 500.0);
        QCOMPARE(kasa("GCKOD").toString(), QStringLiteral("C"));
        QCOMPARE(kasa("ISLEMADI").toString(), QStringLiteral("KASADAN HESABA ÇIKIŞ"));
        QCOMPARE(kasa("ACIKLAMA").toString(), QStringLiteral("TR110001 Hesaba Giriş"));
        QCOMPARE(kasa("HRKKOD").toString(), QStringLiteral("KH0000000000003"));
        QCOMPARE(banka("HESAPID").toLongLong(), m_hesapX);
        QCOMPARE(banka("ALACAK").toDouble(), 500.0);
        QVERIFY(banka("BORC").isNull());
        QCOMPARE(banka("GCKOD").toString(), QStringLiteral("G"));
        QCOMPARE(banka("ISLEMADI").toString(), QStringLiteral("KASADAN HESABA GİRİŞ"));
        QCOMPARE(banka("ACIKLAMA").toString(), QStringLiteral("MERKEZ Kasadan Çıkış"));
        QCOMPARE(banka("HRKKOD").toString(), QStringLiteral("HH0000000000001"));
        QCOMPARE(banka("TARIH").toDate(), QDate::currentDate());
        QCOMPARE(banka("DNMID").toInt(), AktifDonemID);
        // the box's balance falls and the account's rises by 500
        QCOMPARE(field(QStringLiteral("SELECT SUM(COALESCE(ALACAK,0) - COALESCE(BORC,0)) FROM TBLKASAHAR WHERE KASAID = %1")
                           .arg(m_kasaA)).toDouble(), -501.0);
        QCOMPARE(field(QStringLiteral("SELECT SUM(ALACAK) FROM TBLBNKHESAPHAR WHERE HESAPID = %1").arg(m_hesapX)).toDouble(),
                 500.0);
    }

    // What an edit rewrites: a box-to-box transfer writes every column of its
    // legs again, a box-to-bank transfer leaves the type, direction, name and
    // link of its legs as stored. Either keeps the legs' codes.
    void editRewritesTheColumnsOfItsKind_data()
    {
        QTest::addColumn<bool>("hesaba");
        QTest::newRow("box to box") << false;
        QTest::newRow("box to bank") << true;
    }
    void editRewritesTheColumnsOfItsKind()
    {
        QFETCH(bool, hesaba);
        msg::Recorder rec;
        const qint64 hedef = hesaba ? m_hesapX : m_kasaB;
        {
            Pencere<TfrmVirmanFormu> f(yeniVirman(hesaba, m_kasaA, hedef, 80));
            QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
        }
        const QString bag = hesaba ? QStringLiteral("HESABAVİR") : QStringLiteral("VİRMAN");
        const QString hedefTablo = hesaba ? QStringLiteral("TBLBNKHESAPHAR") : QStringLiteral("TBLKASAHAR");
        m_db->execute(QStringLiteral("UPDATE TBLKASAHAR SET ISLEMADI = 'ELLE' WHERE MODULADI = '%1' AND GCKOD = 'C'").arg(bag));
        const QString kodlar = field(QStringLiteral("SELECT LIST(HRKKOD) FROM (SELECT HRKKOD FROM TBLKASAHAR UNION ALL "
                                                    "SELECT HRKKOD FROM TBLBNKHESAPHAR)")).toString();

        Pencere<TfrmVirmanFormu> f(hesaba ? static_cast<TfrmVirmanFormu *>(new TfrmKasadanBankaya(modda(Preset::Edit, 1)))
                                          : new TfrmKasaVirman(modda(Preset::Edit, 1)));
        QCOMPARE(f->numara(), 1);
        QCOMPARE(f->txtToplamTutar->value(), 80.0);
        QCOMPARE(f->kaynakSecici->keyValue().toLongLong(), m_kasaA);
        QCOMPARE(f->hedefSecici->keyValue().toLongLong(), hedef);
        QVERIFY(!f->btnYeni->isEnabled() && f->btnKaydet->isEnabled() && !f->btnSil->isEnabled());
        const QString kaynakMetni = f->kaynakAciklama->text(), hedefMetni = f->hedefAciklama->text();

        // the other target: a loaded transfer proposes no description
        const qint64 yeniHedef = hesaba ? m_hesapY : m_kasaA;
        const qint64 yeniKaynak = hesaba ? m_kasaA : m_kasaB;
        f->kaynakSecici->setKeyValue(yeniKaynak);
        f->hedefSecici->setKeyValue(yeniHedef);
        QCOMPARE(f->kaynakAciklama->text(), kaynakMetni);
        QCOMPARE(f->hedefAciklama->text(), hedefMetni);
        f->txtToplamTutar->setValue(95);
        QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
        QCOMPARE(kasaSatiri() + bankaSatiri(), 2);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TBLKASAHAR WHERE KASAID = %1 AND BORC = 95 AND ACIKLAMA = '%2'")
                           .arg(yeniKaynak).arg(kaynakMetni)), 1);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = %3 AND ALACAK = 95 AND ACIKLAMA = '%4' "
                                      "AND MODULID = 1 AND MODULADI = '%5'")
                           .arg(hedefTablo, hesaba ? "HESAPID" : "KASAID").arg(yeniHedef).arg(hedefMetni, bag)), 1);
        QCOMPARE(field(QStringLiteral("SELECT ISLEMADI FROM TBLKASAHAR WHERE GCKOD = 'C'")).toString(),
                 hesaba ? QStringLiteral("ELLE") : QStringLiteral("KASA VİRMAN ÇIKIŞ"));
        QCOMPARE(field(QStringLiteral("SELECT LIST(HRKKOD) FROM (SELECT HRKKOD FROM TBLKASAHAR UNION ALL "
                                      "SELECT HRKKOD FROM TBLBNKHESAPHAR)")).toString(), kodlar);
    }

    // ---- refusals ----------------------------------------------------------------

    void refusalsWriteNothing_data()
    {
        QTest::addColumn<bool>("hesaba");
        QTest::addColumn<QString>("hazirlik");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("same box") << false << "ayni" << "ÇIKIŞ ve GİRİŞ KASALARI aynı olamaz.";
        QTest::newRow("no source box") << false << "kaynaksiz" << "ÇIKIŞ yapılacak KASA bilgisi seçilmelidir.";
        QTest::newRow("no target box") << false << "hedefsiz" << "GİRİŞ yapılacak KASA bilgisi seçilmelidir.";
        QTest::newRow("bank: no box") << true << "kaynaksiz" << "ÇIKIŞ yapılacak KASA bilgisi seçilmelidir.";
        QTest::newRow("bank: neither, the account first") << true << "ikisizde"
                                                          << "GİRİŞ yapılacak BANKA HESAP bilgisi seçilmelidir.";
        QTest::newRow("guest before the missing box") << false << "misafir" << kMisafir;
        QTest::newRow("no date") << true << "tarihsiz" << "İŞLEM TARİHİ Bilgisi Seçilmelidir.";
        QTest::newRow("locked date") << false << "kilit" << kKesin;
        QTest::newRow("bank: locked date") << true << "kilit" << kKesin;
    }
    void refusalsWriteNothing()
    {
        QFETCH(bool, hesaba);
        QFETCH(QString, hazirlik);
        QFETCH(QString, mesaj);
        msg::Recorder rec;
        const qint64 hedef = hesaba ? m_hesapX : m_kasaB;
        Pencere<TfrmVirmanFormu> f(yeniVirman(hesaba, m_kasaA, hedef, 40));
        if (hazirlik == QLatin1String("ayni"))
            f->hedefSecici->setKeyValue(m_kasaA);
        if (hazirlik == QLatin1String("kaynaksiz") || hazirlik == QLatin1String("ikisizde") || hazirlik == QLatin1String("misafir"))
            f->kaynakSecici->clear();
        if (hazirlik == QLatin1String("hedefsiz") || hazirlik == QLatin1String("ikisizde"))
            f->hedefSecici->clear();
        if (hazirlik == QLatin1String("misafir"))
            m_db->setUserType(kullaniciTuru::misafir());
        if (hazirlik == QLatin1String("tarihsiz"))
            f->txtTarih->clear();
        if (hazirlik == QLatin1String("kilit"))
            kilitle(QDate::currentDate().addDays(-1), QDate::currentDate());
        yenilenen.clear();
        yenilenenleriKaydet({pencere::TfrmKasaListe}, &yenilenen);
        Windows::open(pencere::TfrmKasaListe);
        QCOMPARE(f->btnKaydetClick(), Sonuc::Reddedildi);
        QCOMPARE(rec.texts(), QStringList{mesaj});
        QVERIFY(rec.notices.isEmpty());
        QCOMPARE(kasaSatiri() + bankaSatiri(), 0);
        QCOMPARE(f->numara(), 0);
        QVERIFY(yenilenen.isEmpty()); // a refused guard refreshes nothing
    }

    // A failed document leaves no leg and no number in the window, so the next
    // save inserts the whole transfer again.
    void failedInsertLeavesNeitherLegNorNumber_data()
    {
        QTest::addColumn<bool>("hesaba");
        QTest::newRow("box to box") << false;
        QTest::newRow("box to bank") << true;
    }
    void failedInsertLeavesNeitherLegNorNumber()
    {
        QFETCH(bool, hesaba);
        msg::Recorder rec;
        Pencere<TfrmVirmanFormu> f(yeniVirman(hesaba, m_kasaA, hesaba ? m_hesapX : m_kasaB, 60));
        f->hedefAciklama->setText(QStringLiteral("HATA")); // the second leg's insert fails
        QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedilmedi);
        QCOMPARE(rec.notices, QList<msg::Notice>{msg::Notice::Kaydedilmedi});
        QCOMPARE(kasaSatiri() + bankaSatiri(), 0);
        QCOMPARE(f->numara(), 0);
        f->hedefAciklama->setText(QStringLiteral("tamam"));
        QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
        QCOMPARE(kasaSatiri() + bankaSatiri(), 2);
        // the failed draw left a gap, never a number shared by two transfers
        QVERIFY(f->numara() >= 1);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(DISTINCT MODULID) FROM TBLKASAHAR")), 1);
    }

    // A transfer that lost a leg on another PC is not saved as one leg (and
    // the missing leg is never written anew); deleting it removes what is left.
    void missingLegFailsTheEditAndCanBeDeleted()
    {
        msg::Recorder rec;
        {
            Pencere<TfrmVirmanFormu> f(yeniVirman(true, m_kasaA, m_hesapX, 70));
            QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
        }
        Pencere<TfrmVirmanFormu> f(new TfrmKasadanBankaya(modda(Preset::Edit, 1)));
        m_db->execute(QStringLiteral("DELETE FROM TBLBNKHESAPHAR"));
        f->txtToplamTutar->setValue(71);
        QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedilmedi);
        QCOMPARE(bankaSatiri(), 0);
        QCOMPARE(field(QStringLiteral("SELECT BORC FROM TBLKASAHAR")).toDouble(), 70.0);

        Pencere<TfrmVirmanFormu> s(new TfrmKasadanBankaya(modda(Preset::Delete, 1)));
        QVERIFY(s->btnSil->isEnabled() && !s->btnKaydet->isEnabled());
        rec.clear();
        QCOMPARE(s->btnSilClick(), Sonuc::Kaydedildi);
        QCOMPARE(kasaSatiri(), 0);
    }

    void deleteRemovesBothLegsOfThatNumberOnly_data()
    {
        QTest::addColumn<bool>("hesaba");
        QTest::newRow("box to box") << false;
        QTest::newRow("box to bank") << true;
    }
    void deleteRemovesBothLegsOfThatNumberOnly()
    {
        QFETCH(bool, hesaba);
        msg::Recorder rec;
        for (double t : {10.0, 20.0}) {
            Pencere<TfrmVirmanFormu> f(yeniVirman(hesaba, m_kasaA, hesaba ? m_hesapX : m_kasaB, t));
            QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
        }
        Pencere<TfrmVirmanFormu> f(hesaba ? static_cast<TfrmVirmanFormu *>(new TfrmKasadanBankaya(modda(Preset::Delete, 1)))
                                          : new TfrmKasaVirman(modda(Preset::Delete, 1)));
        rec.clear();
        rec.answers = {msg::Answer::No};
        QCOMPARE(f->btnSilClick(), Sonuc::Vazgecildi);
        QCOMPARE(rec.messages.first().text, kSilOnay);
        QCOMPARE(rec.messages.first().caption, QStringLiteral("Onay"));
        QVERIFY(f.get());
        rec.clear();
        QCOMPARE(f->btnSilClick(), Sonuc::Kaydedildi);
        QCOMPARE(rec.notices, QList<msg::Notice>{msg::Notice::Silindi});
        QCOMPARE(kasaSatiri() + bankaSatiri(), 2);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TBLKASAHAR WHERE MODULID = 1")), 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TBLKASAHAR WHERE MODULID = 2 AND BORC = 20")), 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!f.get()); // the window closed
    }

    // The delete of a box-to-bank transfer checks the lock before the guest:
    // a guest deleting a locked transfer hears of the lock. The box-to-box
    // delete asks the guest first. A leg's stored date counts as well as the
    // date shown.
    void deleteGuardsAndStoredDates_data()
    {
        QTest::addColumn<bool>("hesaba");
        QTest::addColumn<bool>("misafir");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("box to bank, guest, locked") << true << true << kKesin;
        QTest::newRow("box to box, guest, locked") << false << true << kMisafir;
        QTest::newRow("box to box, a leg's stored date locked") << false << false << kKesin;
    }
    void deleteGuardsAndStoredDates()
    {
        QFETCH(bool, hesaba);
        QFETCH(bool, misafir);
        QFETCH(QString, mesaj);
        msg::Recorder rec;
        const QDate eski = QDate::currentDate().addDays(-30);
        {
            Pencere<TfrmVirmanFormu> f(yeniVirman(hesaba, m_kasaA, hesaba ? m_hesapX : m_kasaB, 30));
            f->txtTarih->setValue(eski);
            QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
        }
        kilitle(eski, eski);
        Pencere<TfrmVirmanFormu> f(hesaba ? static_cast<TfrmVirmanFormu *>(new TfrmKasadanBankaya(modda(Preset::Delete, 1)))
                                          : new TfrmKasaVirman(modda(Preset::Delete, 1)));
        if (!misafir)
            f->txtTarih->setValue(QDate::currentDate()); // the form's date is free, a leg's is not
        if (misafir)
            m_db->setUserType(kullaniciTuru::misafir());
        rec.clear();
        QCOMPARE(f->btnSilClick(), Sonuc::Reddedildi);
        QCOMPARE(rec.lastText(), mesaj);
        QCOMPARE(kasaSatiri() + bankaSatiri(), 2);
    }

    // Two PCs open the same transfer: the one saving second saved over legs
    // it never saw and is refused; the first PC's change stays.
    void editOfATransferChangedElsewhereIsRefused()
    {
        msg::Recorder rec;
        {
            Pencere<TfrmVirmanFormu> f(yeniVirman(false, m_kasaA, m_kasaB, 50));
            QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
        }
        Pencere<TfrmVirmanFormu> f(new TfrmKasaVirman(modda(Preset::Edit, 1)));
        {
            auto diger = m_db->otherPc();
            fb::Transaction t(*diger);
            Virman v = virmanOku(t, VirmanTuru::KasaKasa, 1);
            v.tutar = 55;
            QCOMPARE(belgeYaz([&](fb::Transaction &x) { virmanYaz(x, VirmanTuru::KasaKasa, v); }, &t).durum, BelgeSonucu::Yazildi);
        }
        f->txtToplamTutar->setValue(60);
        rec.clear();
        QCOMPARE(f->btnKaydetClick(), Sonuc::Reddedildi);
        QCOMPARE(rec.texts(), QStringList{kayitDegistiMetni()});
        QCOMPARE(field(QStringLiteral("SELECT SUM(BORC) + SUM(ALACAK) FROM TBLKASAHAR")).toDouble(), 110.0);
        // reopened, it saves, and saves again on the versions it wrote
        Pencere<TfrmVirmanFormu> g(new TfrmKasaVirman(modda(Preset::Edit, 1)));
        g->txtToplamTutar->setValue(60);
        QCOMPARE(g->btnKaydetClick(), Sonuc::Kaydedildi);
        g->txtToplamTutar->setValue(61);
        QCOMPARE(g->btnKaydetClick(), Sonuc::Kaydedildi);
        QCOMPARE(field(QStringLiteral("SELECT SUM(BORC) FROM TBLKASAHAR")).toDouble(), 61.0);
    }

    // Two PCs saving transfers at the same moment never share a number, and
    // every transfer has both legs.
    void concurrentTransfersDrawDistinctNumbers()
    {
        constexpr int kAdet = 8;
        Virman v;
        v.kaynakId = m_kasaA;
        v.tarih = QDate::currentDate();
        v.doviz = doviz::tl();
        v.tutar = 5;
        std::latch basla(2);
        QStringList hatalar[2];
        auto calis = [&](int pc) {
            try {
                std::unique_ptr<fb::Connection> c;
                fb::Transaction *t = &frmDmDac->FDTransSORGU;
                std::unique_ptr<fb::Transaction> kendi;
                if (pc == 1) {
                    c = m_db->otherPc();
                    kendi = std::make_unique<fb::Transaction>(*c);
                    t = kendi.get();
                }
                basla.arrive_and_wait();
                for (int i = 0; i < kAdet; ++i) {
                    Virman x = v;
                    x.hedefId = i % 2 ? m_hesapX : m_kasaB;
                    const BelgeSonucu r = belgeYaz([&](fb::Transaction &tr) {
                        if (i % 2)
                            virmanYaz(tr, VirmanTuru::KasaHesap, x);
                        else
                            virmanYaz(tr, VirmanTuru::KasaKasa, x);
                    }, t);
                    if (r.durum != BelgeSonucu::Yazildi)
                        hatalar[pc] << r.hata;
                }
            } catch (const std::exception &e) {
                hatalar[pc] << QString::fromUtf8(e.what());
            }
        };
        std::thread diger(calis, 1);
        calis(0);
        diger.join();
        QVERIFY2(hatalar[0].isEmpty() && hatalar[1].isEmpty(), qPrintable((hatalar[0] + hatalar[1]).join('\n')));
        for (const char *bag : {"VİRMAN", "HESABAVİR"}) {
            QCOMPARE(count(QStringLiteral("SELECT COUNT(DISTINCT MODULID) FROM TBLKASAHAR WHERE MODULADI = '%1'")
                               .arg(QString::fromUtf8(bag))), kAdet);
        }
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TBLKASAHAR WHERE MODULADI = 'VİRMAN'")), 2 * kAdet);
        // each box-to-bank number has its bank leg
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TBLKASAHAR K JOIN TBLBNKHESAPHAR B ON B.MODULID = K.MODULID "
                                      "AND B.MODULADI = K.MODULADI WHERE K.MODULADI = 'HESABAVİR'")), kAdet);
    }

    // ---- opened from the cash statement ---------------------------------------

    void statementOpensTheTransferToEditAndDelete_data()
    {
        QTest::addColumn<bool>("hesaba");
        QTest::newRow("box to box") << false;
        QTest::newRow("box to bank") << true;
    }
    void statementOpensTheTransferToEditAndDelete()
    {
        QFETCH(bool, hesaba);
        msg::Recorder rec;
        {
            Pencere<TfrmVirmanFormu> f(yeniVirman(hesaba, m_kasaA, hesaba ? m_hesapX : m_kasaB, 45));
            f->txtTarih->setValue(QDate::currentDate().addDays(-3));
            f->txtIslemAyi->setItemText(QStringLiteral("Ocak")); // a month of the user's own
            QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
        }
        auto *w = TfrmKasaHarList::kasaIcinAc(m_kasaA);
        QCOMPARE(w->cxGrid1->rowCount(), 1);
        w->barDuzenleClick();
        auto *f = qobject_cast<TfrmVirmanFormu *>(Windows::instance(hesaba ? pencere::TfrmKasadanBankaya
                                                                             : pencere::TfrmKasaVirman));
        QVERIFY(f);
        QCOMPARE(f->numara(), 1);
        QCOMPARE(f->txtToplamTutar->value(), 45.0);
        QCOMPARE(f->txtIslemAyi->currentText(), QStringLiteral("Ocak"));
        QCOMPARE(f->txtTarih->value(), QDate::currentDate().addDays(-3));
        f->txtToplamTutar->setValue(46);
        QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
        QCOMPARE(w->cxGrid1->value(0, QStringLiteral("BORC")).toDouble(), 46.0); // the statement refreshed
        QCOMPARE(field(QStringLiteral("SELECT ISLEMAYI FROM TBLKASAHAR WHERE KASAID = %1").arg(m_kasaA)).toString(),
                 QStringLiteral("Ocak"));
        f->close();

        w->barSilClick();
        f = qobject_cast<TfrmVirmanFormu *>(Windows::instance(hesaba ? pencere::TfrmKasadanBankaya
                                                                       : pencere::TfrmKasaVirman));
        QVERIFY(f && f->btnSil->isEnabled());
        QCOMPARE(f->btnSilClick(), Sonuc::Kaydedildi);
        QCOMPARE(kasaSatiri() + bankaSatiri(), 0);
        QCOMPARE(w->cxGrid1->rowCount(), 0);
    }

    // The account statement opens the box-to-bank transfer by its bank leg.
    void bankStatementOpensTheBoxToBankTransfer()
    {
        msg::Recorder rec;
        {
            Pencere<TfrmVirmanFormu> f(yeniVirman(true, m_kasaA, m_hesapX, 300));
            QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
        }
        const qint64 bankaSatiri = field(QStringLiteral("SELECT ID FROM TBLBNKHESAPHAR")).toLongLong();
        QCOMPARE(TfrmBnkHesapHareket::hareketiAc(bankaSatiri, Preset::Edit, nullptr), QStringLiteral("TfrmKasadanBankaya"));
        auto *f = qobject_cast<TfrmKasadanBankaya *>(Windows::instance(pencere::TfrmKasadanBankaya));
        QVERIFY(f);
        QCOMPARE(f->numara(), 1);
        QCOMPARE(f->txtHesapBilgisiGiris->keyValue().toLongLong(), m_hesapX);
        QCOMPARE(f->txtToplamTutar->value(), 300.0);
        f->txtHesapBilgisiGiris->setKeyValue(m_hesapY);
        QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
        QCOMPARE(field(QStringLiteral("SELECT HESAPID FROM TBLBNKHESAPHAR")).toLongLong(), m_hesapY);
        f->close();
        QCOMPARE(TfrmBnkHesapHareket::hareketiAc(bankaSatiri, Preset::Delete, nullptr), QStringLiteral("TfrmKasadanBankaya"));
        f = qobject_cast<TfrmKasadanBankaya *>(Windows::instance(pencere::TfrmKasadanBankaya));
        QVERIFY(f && f->btnSil->isEnabled());
        QCOMPARE(f->btnSilClick(), Sonuc::Kaydedildi);
        QCOMPARE(kasaSatiri() + this->bankaSatiri(), 0);
    }
    // ---- bulk cash operations --------------------------------------------------

    /// Appends a grid row as "Kayıt Ekle" does and fills it.
    void topluSatir(TfrmKasaTopluIslem *f, const QString &tip, double tutar, qint64 cari, const QString &aciklama = {})
    {
        f->btnKayitEkleClick();
        const int r = f->memKasaToplu->count() - 1;
        f->memKasaToplu->setValue(r, QStringLiteral("ISLEMTIPI"), tip);
        f->memKasaToplu->setValue(r, QStringLiteral("TUTAR"), tutar);
        if (cari)
            f->memKasaToplu->setValue(r, QStringLiteral("CARIID"), cari);
        f->memKasaToplu->setValue(r, QStringLiteral("ISLEMADI"), QStringLiteral("MUHASEBE ÜCRETİ"));
        f->memKasaToplu->setValue(r, QStringLiteral("ACIKLAMA"), aciklama.isEmpty() ? QStringLiteral("açıklama") : aciklama);
    }

    void bulkCashWritesEachRowAsItsType()
    {
        msg::Recorder rec;
        Pencere<TfrmKasaTopluIslem> f(new TfrmKasaTopluIslem);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        // a new row: today, its month, "Tahsilat", the default box, the focus on its client
        f->btnKayitEkleClick();
        RowModel *m = f->memKasaToplu;
        QCOMPARE(m->value(0, QStringLiteral("TARIH")).toDate(), QDate::currentDate());
        QCOMPARE(m->value(0, QStringLiteral("ISLEMAYI")).toString(), ayAdi(QDate::currentDate().month()));
        QCOMPARE(m->value(0, QStringLiteral("ISLEMTIPI")).toString(), QStringLiteral("Tahsilat"));
        QCOMPARE(m->value(0, QStringLiteral("KASAID")).toLongLong(), m_kasaA);
        QCOMPARE(f->grKasaIslem->currentColumn(), QStringLiteral("CARIID"));
        // choosing the client in the grid puts its title into the description
        f->grKasaIslem->editCurrentCell();
        auto *edit = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(edit);
        QTest::keyClicks(edit, "acme");
        QTest::keyClick(edit, Qt::Key_Return);
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(m->value(0, QStringLiteral("CARIID")).toLongLong(), m_cari);
        QCOMPARE(m->value(0, QStringLiteral("ACIKLAMA")).toString(), QStringLiteral("ACME GIDA"));
        m->setValue(0, QStringLiteral("ISLEMADI"), QStringLiteral("MUHASEBE ÜCRETİ"));
        m->setValue(0, QStringLiteral("TUTAR"), 100.0);
        topluSatir(f.get(), QStringLiteral("Kasa Çıkış"), 40, m_cari2);
        topluSatir(f.get(), QStringLiteral("Ödeme"), -5, m_cari2); // a negative amount is saved as typed
        QCOMPARE(f->grKasaIslem->summaryText(QStringLiteral("TUTAR")), QStringLiteral("135,00"));

        QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
        QCOMPARE(rec.messages.first().text, QStringLiteral("Kayıt İşlemi Başlayacaktır. Başlasın mı?"));
        QCOMPARE(rec.notices, QList<msg::Notice>{msg::Notice::Kaydedildi});
        QCOMPARE(kasaSatiri(), 3);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TBLCARIHAR")), 2);
        const qint64 kt = field(QStringLiteral("SELECT ID FROM TBLKASAHAR WHERE ISLEMTIPI = 'KT'")).toLongLong();
        QCOMPARE(field(QStringLiteral("SELECT ALACAK FROM TBLKASAHAR WHERE ID = %1").arg(kt)).toDouble(), 100.0);
        QCOMPARE(field(QStringLiteral("SELECT ALACAK FROM TBLCARIHAR WHERE MODULID = %1 AND MODULADI = 'Kasa' AND ISLEMTIPI = 'KT'"
                                      " AND GCKOD = 'G' AND CARIID = %2").arg(kt).arg(m_cari)).toDouble(), 100.0);
        // a cash-out carries its client too, and writes no client row
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TBLKASAHAR WHERE ISLEMTIPI = 'KC' AND GCKOD = 'C' AND BORC = 40"
                                      " AND CARIID = %1 AND MODULID = %1 AND MODULADI = 'Cari' AND DOVIZ = 'TL'").arg(m_cari2)), 1);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TBLCARIHAR WHERE ISLEMTIPI = 'KO' AND BORC = -5")), 1);
        // consecutive codes in grid order
        QCOMPARE(field(QStringLiteral("SELECT LIST(HRKKOD, ' ') FROM (SELECT HRKKOD FROM TBLKASAHAR ORDER BY ID)")).toString(),
                 QStringLiteral("KH0000000000001 KH0000000000002 KH0000000000003"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!f.get()); // a successful save closes the window
    }

    // The rows are checked from the first; the first test a row fails shows
    // its message and that row becomes current. Nothing is written.
    void bulkCashRowChecksInOrder_data()
    {
        QTest::addColumn<QString>("alan");
        QTest::addColumn<QVariant>("deger");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("no client") << "CARIID" << QVariant() << "CARI KAYIT bilgisi belirtilmelidir...";
        QTest::newRow("no box") << "KASAID" << QVariant() << "KASA ADI bilgisi belirtilmelidir...";
        QTest::newRow("no date") << "TARIH" << QVariant() << "TARİH bilgisi belirtilmelidir...";
        QTest::newRow("no month") << "ISLEMAYI" << QVariant() << "İŞLEM AYI bilgisi belirtilmelidir...";
        QTest::newRow("no operation name") << "ISLEMADI" << QVariant() << "İŞLEM ADI bilgisi belirtilmelidir...";
        QTest::newRow("no type") << "ISLEMTIPI" << QVariant() << "İŞLEM TİPİ bilgisi belirtilmelidir...";
        QTest::newRow("no description") << "ACIKLAMA" << QVariant(QStringLiteral("  ")) << "AÇIKLAMA bilgisi belirtilmelidir...";
        QTest::newRow("amount 0") << "TUTAR" << QVariant(0.0) << "TUTAR bilgisi belirtilmelidir...";
    }
    void bulkCashRowChecksInOrder()
    {
        QFETCH(QString, alan);
        QFETCH(QVariant, deger);
        QFETCH(QString, mesaj);
        msg::Recorder rec;
        Pencere<TfrmKasaTopluIslem> f(new TfrmKasaTopluIslem);
        topluSatir(f.get(), QStringLiteral("Kasa Giriş"), 10, m_cari);
        topluSatir(f.get(), QStringLiteral("Kasa Giriş"), 20, m_cari);
        f->memKasaToplu->setValue(1, alan, deger);
        f->grKasaIslem->setCurrentRow(0);
        QCOMPARE(f->btnKaydetClick(), Sonuc::Reddedildi);
        QCOMPARE(rec.texts(), QStringList{mesaj});
        QCOMPARE(f->grKasaIslem->currentRow(), 1);
        QCOMPARE(kasaSatiri(), 0);
    }

    void bulkCashRefusedOrFailedStoresNothing_data()
    {
        QTest::addColumn<QString>("durum");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<int>("sonuc");
        QTest::newRow("empty grid: silent") << "bos" << "" << int(Sonuc::Reddedildi);
        QTest::newRow("guest") << "misafir" << kMisafir << int(Sonuc::Reddedildi);
        QTest::newRow("answered No") << "hayir" << "Kayıt İşlemi Başlayacaktır. Başlasın mı?" << int(Sonuc::Reddedildi);
        QTest::newRow("a row in the locked range") << "kilit" << kKesin << int(Sonuc::Reddedildi);
        QTest::newRow("an error on the third of five rows") << "hata" << "Kayıt İşlemi Başlayacaktır. Başlasın mı?"
                                                            << int(Sonuc::Kaydedilmedi);
    }
    void bulkCashRefusedOrFailedStoresNothing()
    {
        QFETCH(QString, durum);
        QFETCH(QString, mesaj);
        QFETCH(int, sonuc);
        msg::Recorder rec;
        Pencere<TfrmKasaTopluIslem> f(new TfrmKasaTopluIslem);
        if (durum != QLatin1String("bos"))
            for (int i = 0; i < 5; ++i)
                topluSatir(f.get(), QStringLiteral("Tahsilat"), 10 + i, m_cari,
                           durum == QLatin1String("hata") && i == 2 ? QStringLiteral("HATA") : QString());
        if (durum == QLatin1String("misafir"))
            m_db->setUserType(kullaniciTuru::misafir());
        if (durum == QLatin1String("hayir"))
            rec.answers = {msg::Answer::No};
        if (durum == QLatin1String("kilit")) {
            // the save calls no lock guard of its own: each row's date is checked
            const QDate eski = QDate::currentDate().addDays(-20);
            f->memKasaToplu->setValue(3, QStringLiteral("TARIH"), eski);
            kilitle(eski, eski);
        }
        QCOMPARE(int(f->btnKaydetClick()), sonuc);
        QCOMPARE(rec.texts(), mesaj.isEmpty() ? QStringList() : QStringList{mesaj});
        if (durum == QLatin1String("hata"))
            QCOMPARE(rec.notices, QList<msg::Notice>{msg::Notice::Kaydedilmedi});
        if (durum == QLatin1String("kilit"))
            QCOMPARE(f->grKasaIslem->currentRow(), 3);
        QCOMPARE(kasaSatiri(), 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TBLCARIHAR")), 0);
        QVERIFY(f.get()); // the window and its rows stay for another try
        QCOMPARE(f->memKasaToplu->count(), durum == QLatin1String("bos") ? 0 : 5);
    }

    // ---- bulk collection ----------------------------------------------------------

    /// A bulk collection window as its openers open it, for the client.
    TfrmKasaTopluTahsilat *topluTahsilat(int mod, qint64 cari = 0)
    {
        Preset p;
        p.values = {{QStringLiteral("txtTarih"), QDate::currentDate()},
                    {QStringLiteral("txtSaat"), QTime(11, 20)},
                    {QStringLiteral("txtParaAdi"), doviz::tl()},
                    {QStringLiteral("txtSecim"), topluTahsilatModlari().value(mod)}};
        auto *f = new TfrmKasaTopluTahsilat(p);
        if (cari)
            f->txtUnvanSirket->setKeyValue(cari);
        return f;
    }

    void bulkCollectionWritesAPairPerAmount_data()
    {
        QTest::addColumn<int>("mod");
        QTest::addColumn<QString>("tablo");
        QTest::addColumn<QString>("hesapKolonu");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("gc");
        QTest::addColumn<QString>("tutarKolonu");
        QTest::addColumn<QString>("bag");
        QTest::addColumn<QString>("kod");
        QTest::newRow("cash collection") << 0 << "TBLKASAHAR" << "KASAID" << "KT" << "G" << "ALACAK" << "Kasa" << "KH";
        QTest::newRow("incoming transfers") << 1 << "TBLBNKHESAPHAR" << "HESAPID" << "GEH" << "G" << "ALACAK" << "Banka Hesap" << "HH";
        QTest::newRow("outgoing transfers") << 2 << "TBLBNKHESAPHAR" << "HESAPID" << "GIH" << "C" << "BORC" << "Banka Hesap" << "HH";
    }
    void bulkCollectionWritesAPairPerAmount()
    {
        QFETCH(int, mod);
        QFETCH(QString, tablo);
        QFETCH(QString, hesapKolonu);
        QFETCH(QString, tip);
        QFETCH(QString, gc);
        QFETCH(QString, tutarKolonu);
        QFETCH(QString, bag);
        QFETCH(QString, kod);
        msg::Recorder rec;
        Pencere<TfrmKasaTopluTahsilat> f(topluTahsilat(mod, m_cari));
        // the mode chooses the picker, preset with the default box or account
        QCOMPARE(f->txtKasaBilgisi->isEnabled(), mod == 0);
        QCOMPARE(f->txtHesapBilgisi->isEnabled(), mod != 0);
        QCOMPARE(f->EditKasaID->text(), mod == 0 ? QString::number(m_kasaA) : QString());
        QCOMPARE(f->EditBnkHesapID->text(), mod == 0 ? QString() : QString::number(m_hesapX));
        const int tutarSutunu = f->cxGrid2DBTableView1->columnIndex(QStringLiteral("ALACAK"));
        QCOMPARE(f->cxGrid2DBTableView1->columns().at(tutarSutunu).caption,
                 mod == 2 ? QStringLiteral("Borç") : QStringLiteral("Alacak"));
        QVERIFY(!f->btnKaydet->isEnabled());

        f->btnEkleClick(); // an empty description: the names' own descriptions come
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("AÇIKLAMA kutusu boş ise İŞLEM ADI tanımlamadaki AÇIKLAMA bilgisi gelecektir")});
        QVERIFY(f->btnKaydet->isEnabled());
        RowModel *m = f->MemKasaTahToplu;
        QCOMPARE(m->count(), 3);
        QCOMPARE(m->value(0, QStringLiteral("ISLEMADI")).toString(), QStringLiteral("MUHASEBE ÜCRETİ"));
        QCOMPARE(m->value(0, QStringLiteral("ACIKLAMA")).toString(), QStringLiteral("Aylık ücret"));
        QCOMPARE(m->value(1, QStringLiteral("ACIKLAMA")).toString(), QString()); // a name without one
        QCOMPARE(m->value(2, QStringLiteral("ISLEMTIPI")).toString(), tip);
        m->setValue(0, QStringLiteral("ALACAK"), 100.0);
        m->setValue(2, QStringLiteral("ALACAK"), 50.0);
        const QDate vade = QDate::currentDate().addDays(10);
        m->setValue(2, QStringLiteral("VADESI"), vade);
        m->setValue(2, QStringLiteral("EVRAKNO"), QStringLiteral(" D-7 "));
        rec.clear();
        QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
        QCOMPARE(rec.notices, QList<msg::Notice>{msg::Notice::Kaydedildi});
        QCOMPARE(m->count(), 0); // emptied for the next client, saving still on
        QVERIFY(f->btnKaydet->isEnabled());

        // the row with 0 is skipped: two pairs, consecutive codes on both sides
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tablo)), 2);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TBLCARIHAR")), 2);
        QCOMPARE(field(QStringLiteral("SELECT LIST(HRKKOD, ' ') FROM (SELECT HRKKOD FROM %1 ORDER BY ID)").arg(tablo)).toString(),
                 kod + QStringLiteral("0000000000001 ") + kod + QStringLiteral("0000000000002"));
        QCOMPARE(field(QStringLiteral("SELECT LIST(HRKKOD, ' ') FROM (SELECT HRKKOD FROM TBLCARIHAR ORDER BY ID)")).toString(),
                 QStringLiteral("CH0000000000001 CH0000000000002"));
        const QString ofis = QStringLiteral("SELECT COUNT(*) FROM %1 O JOIN TBLCARIHAR C ON C.MODULID = O.ID AND C.MODULADI = '%2' "
                                            "WHERE O.%3 = %4 AND O.CARIID = %5 AND O.MODULID = %5 AND O.MODULADI = 'Cari' "
                                            "AND O.ISLEMTIPI = '%6' AND C.ISLEMTIPI = '%6' AND O.GCKOD = '%7' AND C.GCKOD = '%7' "
                                            "AND C.CARIID = %5 AND O.%8 = C.%8 AND O.SAAT = '11:20' AND C.SAAT = '11:20' "
                                            "AND O.ISLEMADI = C.ISLEMADI AND O.DOVIZ = 'TL'")
                                 .arg(tablo, bag, hesapKolonu)
                                 .arg(mod == 0 ? m_kasaA : m_hesapX)
                                 .arg(m_cari)
                                 .arg(tip, gc, tutarKolonu);
        QCOMPARE(count(ofis), 2);
        QCOMPARE(field(QStringLiteral("SELECT SUM(%1) FROM TBLCARIHAR").arg(tutarKolonu)).toDouble(), 150.0);
        // a due date goes on both rows with "D"; a row without one has neither
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM (SELECT VADESI, VADEDRM, EVRAKNO FROM %1 UNION ALL "
                                      "SELECT VADESI, VADEDRM, EVRAKNO FROM TBLCARIHAR) WHERE VADESI = '%2' AND VADEDRM = 'D' AND EVRAKNO = 'D-7'")
                           .arg(tablo, vade.toString(Qt::ISODate))), 2);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TBLCARIHAR WHERE VADESI IS NULL AND VADEDRM IS NULL")), 1);
    }

    void bulkCollectionRefusals_data()
    {
        QTest::addColumn<int>("mod");
        QTest::addColumn<QString>("durum");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("lock before guest") << 0 << "kilit+misafir" << kKesin;
        QTest::newRow("no date") << 0 << "tarihsiz" << "İŞLEM TARİHİ Bilgisi Seçilmelidir.";
        QTest::newRow("no box") << 0 << "kutusuz" << "KASA Bilgisi Seçilmelidir.";
        QTest::newRow("no account") << 1 << "kutusuz" << "BANKA HESAP Bilgisi Seçilmelidir.";
        QTest::newRow("no client") << 2 << "carisiz" << "CARİ KAYIT Bilgisi Seçilmelidir.";
        QTest::newRow("empty grid") << 0 << "bos" << "EKLE Butonu İle Hareket Eklenmelidir.";
        QTest::newRow("every amount 0: nothing saved, said so")
            << 1 << "sifir" << "Tutarı girilmiş hareket bulunmamaktadır. Kayıt yapılmadı.";
        QTest::newRow("a row moved into the locked range") << 0 << "satirKilit" << kKesin;
    }
    void bulkCollectionRefusals()
    {
        QFETCH(int, mod);
        QFETCH(QString, durum);
        QFETCH(QString, mesaj);
        msg::Recorder rec;
        Pencere<TfrmKasaTopluTahsilat> f(topluTahsilat(mod, m_cari));
        f->txtAciklama->setText(QStringLiteral("toplu"));
        f->btnEkleClick();
        QCOMPARE(f->MemKasaTahToplu->value(0, QStringLiteral("ACIKLAMA")).toString(), QStringLiteral("toplu"));
        if (durum != QLatin1String("sifir"))
            f->MemKasaTahToplu->setValue(1, QStringLiteral("ALACAK"), 75.0);
        const QDate eski = QDate::currentDate().addDays(-15);
        if (durum == QLatin1String("kilit+misafir")) {
            kilitle(QDate::currentDate(), QDate::currentDate());
            m_db->setUserType(kullaniciTuru::misafir());
        }
        if (durum == QLatin1String("tarihsiz"))
            f->txtTarih->clear();
        if (durum == QLatin1String("kutusuz"))
            (mod == 0 ? f->txtKasaBilgisi : f->txtHesapBilgisi)->clear();
        if (durum == QLatin1String("carisiz"))
            f->txtUnvanSirket->clear();
        if (durum == QLatin1String("bos"))
            f->btnTemizleClick();
        if (durum == QLatin1String("satirKilit")) {
            f->MemKasaTahToplu->setValue(1, QStringLiteral("TARIH"), eski);
            kilitle(eski, eski);
        }
        const int satirlar = f->MemKasaTahToplu->count();
        rec.clear();
        QCOMPARE(f->btnKaydetClick(), Sonuc::Reddedildi);
        QCOMPARE(rec.texts(), QStringList{mesaj});
        QCOMPARE(kasaSatiri() + bankaSatiri() + count(QStringLiteral("SELECT COUNT(*) FROM TBLCARIHAR")), 0);
        QCOMPARE(f->MemKasaTahToplu->count(), satirlar);
    }

    void bulkCollectionTicksAndFailure()
    {
        msg::Recorder rec;
        Pencere<TfrmKasaTopluTahsilat> f(topluTahsilat(0, m_cari));
        // "Ekle" without a client changes nothing
        f->txtUnvanSirket->clear();
        f->btnEkleClick();
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("CARİ KAYIT Bilgisi Seçilmelidir.")});
        QCOMPARE(f->MemKasaTahToplu->count(), 0);
        f->txtUnvanSirket->setKeyValue(m_cari);
        // only MÜKELLEF names, all ticked; unticking all gives an empty grid
        QCOMPARE(f->cxCheckListBox1->count(), 3);
        f->chkCeked->setChecked(false);
        QCOMPARE(f->chkCeked->text(), QStringLiteral("Bütün İşaretleri Ekle"));
        f->btnEkleClick();
        QCOMPARE(f->MemKasaTahToplu->count(), 0);
        f->chkCeked->setChecked(true);
        QCOMPARE(f->chkCeked->text(), QStringLiteral("Bütün İşaretleri Kaldır"));
        f->cxCheckListBox1->item(1)->setCheckState(Qt::Unchecked);
        f->btnEkleClick();
        QCOMPARE(f->MemKasaTahToplu->count(), 2);
        QCOMPARE(f->MemKasaTahToplu->value(1, QStringLiteral("ISLEMADI")).toString(), QStringLiteral("SGK"));
        // an error on the second row stores neither and keeps the grid
        f->MemKasaTahToplu->setValue(0, QStringLiteral("ALACAK"), 10.0);
        f->MemKasaTahToplu->setValue(1, QStringLiteral("ALACAK"), 20.0);
        f->MemKasaTahToplu->setValue(1, QStringLiteral("ACIKLAMA"), QStringLiteral("HATA"));
        rec.clear();
        QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedilmedi);
        QCOMPARE(rec.notices, QList<msg::Notice>{msg::Notice::Kaydedilmedi});
        QCOMPARE(kasaSatiri() + count(QStringLiteral("SELECT COUNT(*) FROM TBLCARIHAR")), 0);
        QCOMPARE(f->MemKasaTahToplu->count(), 2);
    }

    // The openers' presets, and the nine windows a save refreshes, bank
    // windows included, in their order.
    void bulkCollectionOpenersAndRefreshes()
    {
        msg::Recorder rec;
        auto *w = qobject_cast<TfrmKasaTopluTahsilat *>(kasaIslemiAc(pencere::TfrmKasaTopluTahsilat, m_kasaA));
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Toplu Tahsilat İşlemi"));
        QCOMPARE(w->mod(), TopluTahsilatModu::Kasa);
        QCOMPARE(w->size(), QSize(1100, 600));
        w->close();
        // the bank lists' "Toplu Giden Havale"
        QAction giden;
        giden.setObjectName(QStringLiteral("barTopluGidenHavale"));
        auto *g = qobject_cast<TfrmKasaTopluTahsilat *>(BankaIslemKomutlari::bankaIslemiAc(&giden, m_hesapY));
        QVERIFY(g);
        QCOMPARE(g->windowTitle(), QStringLiteral("Toplu Giden Havale İşlemi"));
        QCOMPARE(g->mod(), TopluTahsilatModu::GidenHavale);
        QCOMPARE(g->EditBnkHesapID->text(), QString::number(m_hesapX)); // the default account, not the opener's
        QVERIFY(!g->txtSecim->isEnabled());

        yenilenen.clear();
        const QStringList dokuz = TfrmKasaTopluTahsilat::yenilenenPencereler();
        yenilenenleriKaydet(dokuz, &yenilenen);
        for (const QString &ad : dokuz)
            Windows::open(ad);
        g->txtUnvanSirket->setKeyValue(m_cari);
        g->btnEkleClick();
        g->MemKasaTahToplu->setValue(0, QStringLiteral("ALACAK"), 12.0);
        QCOMPARE(g->btnKaydetClick(), Sonuc::Kaydedildi);
        QCOMPARE(yenilenen, dokuz);
        QCOMPARE(dokuz.mid(3, 3), (QStringList{pencere::TfrmBnkHesapList, pencere::TfrmBnkHesapHareket,
                                               pencere::TfrmSiraliHesapHarList}));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TBLBNKHESAPHAR WHERE ISLEMTIPI = 'GIH' AND BORC = 12")), 1);
    }
};

KV_TEST_MAIN(TestTransfers)
#include "tst_transfers.moc"
