// Money moved through the bank: incoming and outgoing transfers with a client
// (a bank row and a client row), opened from the client and the bank windows
// and edited and deleted from both statements; the rows checked as stored.

#include "Pencere.h"
#include "SignedIn.h"
#include "TestMain.h"

#include "bank/uBnkGelenHavale.h"
#include "cash/uKasaCariFis.h"
#include "bank/uBnkGidenHavale.h"
#include "bank/uBnkHesapHareket.h"
#include "clients/uCariHarList.h"
#include "data/KodDegerleri.h"
#include "data/PencereAdlari.h"
#include "data/uDmDac.h"
#include "data/uDmDacSql.h"
#include "data/uGlobals.h"
#include "data/uKayit.h"
#include "platform/Edits.h"
#include "platform/EntryFields.h"
#include "platform/LookupCombo.h"
#include "platform/Messages.h"
#include "platform/Registrations.h"
#include "platform/WindowRegistry.h"
#include "platform/grid/Grid.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace kv;

namespace {

const QString kMisafir = QStringLiteral("Misafir Kullanıcılar SİLME ve DÜZENLEME yapamaz");
const QString kKesin = QStringLiteral("Kesinleştirilen tarih aralığında EKLEME, DÜZENLEME ve SİLME yapılamaz...");

/// A list or statement window that records its refreshes by name.
class Kayitci : public QWidget, public Refreshable
{
public:
    static QStringList &yenilenen()
    {
        static QStringList l;
        return l;
    }
    explicit Kayitci(const QString &ad) : m_ad(ad) {}
    void barYenileClick() override { yenilenen() << m_ad; }

private:
    QString m_ad;
};

} // namespace

class TestBankTransfers : public QObject
{
    Q_OBJECT
    std::unique_ptr<kvtest::SignedIn> m_db;
    qint64 m_cari = 0, m_cari2 = 0, m_hesap = 0, m_hesap2 = 0;
    QList<QPointer<QWidget>> m_acilan;

    QVariant field(const QString &sql) { return m_db->scalar(sql); }
    int count(const QString &sql) { return field(sql).toInt(); }
    /// One column of the bank row / client row of a transfer.
    QVariant banka(qint64 id, const char *kolon)
    {
        return field(QStringLiteral("SELECT %1 FROM TBLBNKHESAPHAR WHERE ID = %2").arg(QLatin1String(kolon)).arg(id));
    }
    QVariant cariSatiri(qint64 bankaId, const char *kolon)
    {
        return field(QStringLiteral("SELECT %1 FROM TBLCARIHAR WHERE MODULID = %2 AND MODULADI = 'Banka Hesap'")
                         .arg(QLatin1String(kolon))
                         .arg(bankaId));
    }

    qint64 hesap(const QString &banka, const QString &iban)
    {
        m_db->execute(QStringLiteral("INSERT INTO TBLBNKHESAPKAYIT (HSPKOD, BANKAADI, IBANNO, KAYITDURUM)"
                                     " VALUES ('X%1', '%2', '%1', 'Diğer')")
                          .arg(iban, banka));
        return field(QStringLiteral("SELECT ID FROM TBLBNKHESAPKAYIT WHERE IBANNO = '%1'").arg(iban)).toLongLong();
    }
    qint64 cari(const QString &unvan)
    {
        m_db->execute(QStringLiteral("INSERT INTO TBLCARIKAYIT (CARIKOD, UNVANSIRKET, KAYITDURUMU) VALUES ('%1', '%1', 'Aktif')")
                          .arg(unvan));
        return field(QStringLiteral("SELECT ID FROM TBLCARIKAYIT WHERE UNVANSIRKET = '%1'").arg(unvan)).toLongLong();
    }

    Preset yeniHavale(qint64 hesapId, qint64 cariId, double tutar)
    {
        Preset p;
        p.values = {{QStringLiteral("txtHesapBilgisi"), hesapId},
                    {QStringLiteral("txtUnvanSirket"), cariId},
                    {QStringLiteral("txtTarih"), QDate::currentDate()},
                    {QStringLiteral("txtSaat"), QTime(0, 0)},
                    {QStringLiteral("txtParaAdi"), doviz::tl()},
                    {QStringLiteral("txtToplamTutar"), tutar},
                    {QStringLiteral("txtEvrakNo"), QStringLiteral(" D-7 ")},
                    {QStringLiteral("txtAciklama"), QStringLiteral(" mart ücreti ")}};
        return p;
    }
    TfrmBnkHavale *havale(bool gelen, const Preset &p)
    {
        if (gelen)
            return new TfrmBnkGelenHavale(p);
        return new TfrmBnkGidenHavale(p);
    }
    /// The entry form the registry opened last under this name.
    template <class T>
    T *acilan(QLatin1StringView ad)
    {
        return qobject_cast<T *>(Windows::instance(ad));
    }

    void lookuplariAc()
    {
        kutuSecimleriniUygula();
        frmDmDac->QryCariLookup.open();
        frmDmDac->QryHesapLookup.open();
        frmDmDac->QryIslemAdiLook.open();
    }

    /// The client statement of a client, as the program opens it.
    TfrmCariHarList *cariEkstre(qint64 cariId)
    {
        auto *w = qobject_cast<TfrmCariHarList *>(Windows::open(pencere::TfrmCariHarList));
        w->cariAc(cariId);
        return w;
    }
    void satirSec(Grid *g, qint64 id) { QVERIFY(g->setCurrentByKey(QStringLiteral("ID"), id)); }

    /// A transfer as the window saves it (Şubat booked on a date of March, a
    /// due date later this year); returns the bank row's ID.
    qint64 kayitliHavale(FisTuru tur, double tutar)
    {
        CariFisi f;
        f.tur = tur;
        f.yerId = m_hesap;
        f.cariId = m_cari;
        f.tarih = QDate(QDate::currentDate().year(), 3, 5);
        f.saat = QTime(9, 30);
        f.islemAyi = QStringLiteral("Şubat");
        f.vadesi = QDate::currentDate().addDays(30);
        f.islemAdi = QStringLiteral("MUHASEBE ÜCRETİ");
        f.tutar = tutar;
        f.doviz = doviz::tl();
        f.aciklama = QStringLiteral("şubat");
        CariFisSonucu s;
        if (cariFisiKaydet(frmDmDac->FDTransSORGU, f, &s).durum != BelgeSonucu::Yazildi)
            qFatal("transfer not written");
        return s.harId;
    }
    qint64 cariHarId(qint64 bankaId) { return cariSatiri(bankaId, "ID").toLongLong(); }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<kvtest::SignedIn>();
        Windows::setModalRunner([](QWidget *) {});
        Windows::setOpenHook([this](const QString &, const Preset &, QWidget *w) { m_acilan << w; });
        m_cari = cari(QStringLiteral("ACME GIDA"));
        m_cari2 = cari(QStringLiteral("ÇINAR İNŞAAT"));
        m_db->execute(QStringLiteral("INSERT INTO TBLISLEMADITNM (ISLEMADI, TURU) VALUES ('MUHASEBE ÜCRETİ', 'MÜKELLEF')"));
    }
    void cleanupTestCase()
    {
        Windows::setOpenHook(nullptr);
        Windows::setModalRunner({});
        Windows::clearRegistrations();
        m_db.reset();
    }
    void init()
    {
        m_db->setUserType(kullaniciTuru::yonetici());
        for (const char *t : {"TBLBNKHESAPHAR", "TBLCARIHAR", "TBLKASAHAR", "TBLBNKHESAPKAYIT", "TBLKESINLESTIR"})
            m_db->execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        m_db->resetCodeSeries();
        m_hesap = hesap(QStringLiteral("ZİRAAT"), QStringLiteral("TR01"));
        m_hesap2 = hesap(QStringLiteral("HALKBANK"), QStringLiteral("TR02"));
        VarsayilanHesapID = m_hesap;
        Windows::clearRegistrations();
        registerClientWindows();
        registerCashWindows();
        registerBankWindows();
        lookuplariAc();
        Kayitci::yenilenen().clear();
    }
    void cleanup()
    {
        for (const QPointer<QWidget> &w : m_acilan)
            delete w.data();
        m_acilan.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // ---- incoming and outgoing transfers -------------------------------------------

    void transferWritesBothRowsAndUpdatesThem_data()
    {
        QTest::addColumn<bool>("gelen");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("gc");
        QTest::addColumn<QString>("tutarKolonu");
        QTest::addColumn<QString>("bosKolon");
        QTest::newRow("incoming") << true << "GEH" << "G" << "ALACAK" << "BORC";
        QTest::newRow("outgoing") << false << "GIH" << "C" << "BORC" << "ALACAK";
    }
    void transferWritesBothRowsAndUpdatesThem()
    {
        QFETCH(bool, gelen);
        QFETCH(QString, tip);
        QFETCH(QString, gc);
        QFETCH(QString, tutarKolonu);
        QFETCH(QString, bosKolon);
        msg::Recorder rec;
        Pencere<TfrmBnkHavale> f(havale(gelen, yeniHavale(m_hesap, m_cari, 1234.56)));
        f->txtIslemAdi->setKeyValue(QStringLiteral("MUHASEBE ÜCRETİ"));
        f->txtVadeTarihi->setValue(QDate::currentDate()); // today itself is not "before today"
        QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
        QCOMPARE(rec.notices, QList<msg::Notice>{msg::Notice::Kaydedildi});
        const qint64 id = f->kayitIdSayi();
        QVERIFY(id > 0);
        QCOMPARE(f->EditBnkHspHarID->text(), QString::number(id));
        QCOMPARE(f->txtBnkHarKod->text(), QStringLiteral("HH0000000000001"));

        const QString ay = ayAdi(QDate::currentDate().month());
        auto b = [&](const char *k) { return banka(id, k); };
        auto c = [&](const char *k) { return cariSatiri(id, k); };
        QCOMPARE(b("HESAPID").toLongLong(), m_hesap);
        QCOMPARE(b("CARIID").toLongLong(), m_cari);
        QCOMPARE(b("MODULID").toLongLong(), m_cari);
        QCOMPARE(b("MODULADI").toString(), QStringLiteral("Cari"));
        QCOMPARE(b("HRKKOD").toString(), QStringLiteral("HH0000000000001"));
        QCOMPARE(c("HRKKOD").toString(), QStringLiteral("CH0000000000001"));
        QCOMPARE(c("CARIID").toLongLong(), m_cari);
        for (auto get : {std::function<QVariant(const char *)>(b), std::function<QVariant(const char *)>(c)}) {
            QCOMPARE(get("ISLEMTIPI").toString(), tip);
            QCOMPARE(get("GCKOD").toString(), gc);
            QCOMPARE(get(tutarKolonu.toLatin1()).toDouble(), 1234.56);
            QVERIFY(get(bosKolon.toLatin1()).isNull());
            QVERIFY(get("SAAT").isNull()); // entered at midnight: no time stored
            QCOMPARE(get("ISLEMAYI").toString(), ay);
            QCOMPARE(get("EVRAKNO").toString(), QStringLiteral("D-7"));
            QCOMPARE(get("ACIKLAMA").toString(), QStringLiteral("mart ücreti"));
            QCOMPARE(get("VADEDRM").toString(), QStringLiteral("D"));
            QCOMPARE(get("VADESI").toDate(), QDate::currentDate());
            QCOMPARE(get("DOVIZ").toString(), QStringLiteral("TL"));
            QCOMPARE(get("DNMID").toInt(), AktifDonemID);
            QCOMPARE(get("SAVEUSER").toString(), AktifKullaniciAdi);
        }

        // the second F3 updates the same two rows: a new client and amount move
        // both, the codes stay
        f->txtUnvanSirket->setKeyValue(m_cari2);
        f->txtToplamTutar->setValue(0);
        QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TBLBNKHESAPHAR")), 1);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TBLCARIHAR")), 1);
        QCOMPARE(b("CARIID").toLongLong(), m_cari2);
        QCOMPARE(b("MODULID").toLongLong(), m_cari2);
        QCOMPARE(c("CARIID").toLongLong(), m_cari2);
        QCOMPARE(b(tutarKolonu.toLatin1()).toDouble(), 0.0); // an amount of 0 is saved as 0
        QCOMPARE(c("HRKKOD").toString(), QStringLiteral("CH0000000000001"));
        QCOMPARE(b("HRKKOD").toString(), QStringLiteral("HH0000000000001"));
        QCOMPARE(c("EDITUSER").toString(), AktifKullaniciAdi);
    }

    void transferRefusals_data()
    {
        QTest::addColumn<QString>("durum");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("no default account") << "hesap yok" << "BANKA HESAP Bilgisi Seçilmelidir.";
        QTest::newRow("no client") << "cari yok" << "CARİ KODU ve ÜNVAN Bilgisi Seçilmelidir.";
        QTest::newRow("guest, before the fields") << "misafir" << kMisafir;
        QTest::newRow("due date yesterday") << "vade" << "VADE TARİHİ için ileri bir tarih seçmelisiniz.";
        QTest::newRow("locked date") << "kilit" << kKesin;
        QTest::newRow("account of another user") << "baskasinin" << "Seçilen BANKA HESABI başka bir kullanıcıya "
                                                                     "tanımlıdır, bu hesaba kayıt yapamazsınız. Kayıt yapılmadı.";
    }
    void transferRefusals()
    {
        QFETCH(QString, durum);
        QFETCH(QString, mesaj);
        VarsayilanHesapID = durum == QLatin1String("hesap yok") || durum == QLatin1String("misafir") ? 0 : m_hesap;
        Preset p = yeniHavale(VarsayilanHesapID, durum == QLatin1String("cari yok") ? 0 : m_cari, 100);
        if (durum == QLatin1String("kilit"))
            m_db->execute(QStringLiteral("INSERT INTO TBLKESINLESTIR (BASLAMATARIH, BITISTARIH, DURUM) VALUES ('%1', '%1', 'Aktif')")
                              .arg(QDate::currentDate().toString(Qt::ISODate)));
        if (durum == QLatin1String("misafir"))
            m_db->setUserType(kullaniciTuru::misafir());
        Pencere<TfrmBnkHavale> f(havale(true, p));
        if (durum == QLatin1String("vade")) {
            f->txtVadeTarihi->setValue(QDate::currentDate().addDays(-1));
            f->txtVadeTarihi->setModified(true); // as typed
        }
        if (durum == QLatin1String("baskasinin")) {
            // assigned to another user after the form was opened
            m_db->execute(QStringLiteral("UPDATE TBLBNKHESAPKAYIT SET KULLANICIID = 999 WHERE ID = %1").arg(m_hesap));
            m_db->setUserType(kullaniciTuru::kullanici());
        }
        msg::Recorder rec;
        QCOMPARE(f->btnKaydetClick(), Sonuc::Reddedildi);
        QCOMPARE(rec.lastText(), mesaj);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TBLBNKHESAPHAR")), 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TBLCARIHAR")), 0);
        QVERIFY(f->kayitId().isEmpty());
    }

    // Both statements open the transfer by its bank row: the account statement
    // modally, the client statement owned by itself; the stored month and due
    // date stay; a delete takes both rows.
    void statementsEditAndDeleteTheTransfer_data()
    {
        QTest::addColumn<bool>("gelen");
        QTest::addColumn<bool>("hesapEkstresi");
        QTest::newRow("incoming, account statement") << true << true;
        QTest::newRow("incoming, client statement") << true << false;
        QTest::newRow("outgoing, account statement") << false << true;
        QTest::newRow("outgoing, client statement") << false << false;
    }
    void statementsEditAndDeleteTheTransfer()
    {
        QFETCH(bool, gelen);
        QFETCH(bool, hesapEkstresi);
        const FisTuru tur = gelen ? FisTuru::GelenHavale : FisTuru::GidenHavale;
        const QLatin1StringView ad = fisFormAdi(tur);
        const qint64 id = kayitliHavale(tur, 750);
        const QString harKod = banka(id, "HRKKOD").toString();
        msg::Recorder rec;
        QWidget sahip; // the account statement's place
        auto ac = [&](Preset::Mode mod) -> TfrmBnkHavale * {
            if (hesapEkstresi) {
                if (TfrmBnkHesapHareket::hareketiAc(id, mod, &sahip) != QString(ad))
                    return nullptr;
            } else {
                TfrmCariHarList *e = cariEkstre(m_cari);
                if (!e->cxGrid1->setCurrentByKey(QStringLiteral("ID"), cariHarId(id)))
                    return nullptr;
                if (mod == Preset::Edit)
                    e->barDuzenleClick();
                else
                    e->barSilClick();
            }
            return acilan<TfrmBnkHavale>(ad);
        };

        Pencere<TfrmBnkHavale> f(ac(Preset::Edit));
        QVERIFY(f.get());
        QCOMPARE(f->kayitIdSayi(), id);
        QCOMPARE(f->EditBnkHspHarID->text(), QString::number(id));
        QCOMPARE(f->txtBnkHarKod->text(), harKod);
        QCOMPARE(f->txtHesapBilgisi->keyValue().toLongLong(), m_hesap);
        QCOMPARE(f->txtUnvanSirket->keyValue().toLongLong(), m_cari);
        QCOMPARE(f->txtToplamTutar->value(), 750.0);
        QCOMPARE(f->txtIslemAyi->currentText(), QStringLiteral("Şubat"));
        QCOMPARE(f->txtVadeTarihi->value(), QDate::currentDate().addDays(30));
        QVERIFY(!f->btnYeni->isEnabled() && f->btnKaydet->isEnabled() && !f->btnSil->isEnabled());
        f->txtToplamTutar->setValue(800);
        f->txtHesapBilgisi->setKeyValue(m_hesap2);
        QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
        const char *kolon = gelen ? "ALACAK" : "BORC";
        QCOMPARE(banka(id, kolon).toDouble(), 800.0);
        QCOMPARE(cariSatiri(id, kolon).toDouble(), 800.0);
        QCOMPARE(banka(id, "HESAPID").toLongLong(), m_hesap2);
        QCOMPARE(banka(id, "ISLEMAYI").toString(), QStringLiteral("Şubat"));
        QCOMPARE(cariSatiri(id, "VADESI").toDate(), QDate::currentDate().addDays(30));
        QCOMPARE(banka(id, "HRKKOD").toString(), harKod);
        delete f.get();

        Pencere<TfrmBnkHavale> s(ac(Preset::Delete));
        QVERIFY(s.get());
        QVERIFY(!s->btnKaydet->isEnabled() && s->btnSil->isEnabled());
        QCOMPARE(s->btnSilClick(), Sonuc::Kaydedildi);
        QVERIFY(!s.acik());
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TBLBNKHESAPHAR")), 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TBLCARIHAR")), 0);
        QVERIFY(rec.texts().contains(QStringLiteral("KAYIT SİLİNECEKTİR. SİLİNSİN Mİ?")));
    }

    // A client row whose bank row is gone: the client statement opens it from
    // the client row; it cannot be paired again, only deleted.
    void clientRowWithoutItsBankRow_data()
    {
        QTest::addColumn<bool>("gelen");
        QTest::newRow("incoming") << true;
        QTest::newRow("outgoing") << false;
    }
    void clientRowWithoutItsBankRow()
    {
        QFETCH(bool, gelen);
        const FisTuru tur = gelen ? FisTuru::GelenHavale : FisTuru::GidenHavale;
        const qint64 id = kayitliHavale(tur, 300);
        const qint64 ch = cariHarId(id);
        m_db->execute(QStringLiteral("DELETE FROM TBLBNKHESAPHAR WHERE ID = %1").arg(id));
        msg::Recorder rec;
        TfrmCariHarList *e = cariEkstre(m_cari);
        satirSec(e->cxGrid1, ch);
        e->barDuzenleClick();
        auto *f = acilan<TfrmBnkHavale>(fisFormAdi(tur));
        QVERIFY(f);
        QVERIFY(f->kayitId().isEmpty());
        QCOMPARE(f->EditCariHrktID->text(), QString::number(ch));
        QCOMPARE(f->txtHesapBilgisi->keyValue().toLongLong(), 0);
        QCOMPARE(f->txtToplamTutar->value(), 300.0);
        QCOMPARE(f->btnKaydetClick(), Sonuc::Reddedildi);
        QCOMPARE(rec.lastText(), yetimCariHareketMetni());
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TBLBNKHESAPHAR")), 0);
        delete f;

        satirSec(e->cxGrid1, ch);
        e->barSilClick();
        auto *s = acilan<TfrmBnkHavale>(fisFormAdi(tur));
        QCOMPARE(s->btnSilClick(), Sonuc::Kaydedildi);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TBLCARIHAR")), 0);
    }

    // An edit whose client row was removed on another PC writes nothing: the
    // client row is not made again beside a bank row.
    void editOfATransferWithoutItsClientRowFails()
    {
        const qint64 id = kayitliHavale(FisTuru::GelenHavale, 300);
        m_db->execute(QStringLiteral("DELETE FROM TBLCARIHAR"));
        Preset p;
        p.mode = Preset::Edit;
        p.id = id;
        Pencere<TfrmBnkHavale> f(new TfrmBnkGelenHavale(p));
        f->txtToplamTutar->setValue(999);
        msg::Recorder rec;
        QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedilmedi);
        QCOMPARE(banka(id, "ALACAK").toDouble(), 300.0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TBLCARIHAR")), 0);
    }

    // A save and a delete refresh the open bank windows, then the client
    // windows, in that order, whether they wrote or failed; a refused guard
    // refreshes nothing.
    void transfersRefreshTheWindowsTheyTouched()
    {
        const QStringList pencereler{pencere::TfrmBnkHesapHareket, pencere::TfrmBnkHesapList,
                                     pencere::TfrmSiraliHesapHarList, pencere::TfrmCariHarList,
                                     pencere::TfrmCariBakiyeList, pencere::TfrmSiraliCariHarList};
        for (const QString &ad : pencereler) {
            Windows::registerWindow(ad, WindowKind::Tab, [ad](const Preset &) -> QWidget * { return new Kayitci(ad); });
            Windows::open(ad);
        }
        msg::Recorder rec;
        Pencere<TfrmBnkHavale> f(havale(false, yeniHavale(m_hesap, m_cari, 40)));
        QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
        QCOMPARE(Kayitci::yenilenen(), pencereler);
        Kayitci::yenilenen().clear();
        m_db->setUserType(kullaniciTuru::misafir());
        QCOMPARE(f->btnKaydetClick(), Sonuc::Reddedildi);
        QVERIFY(Kayitci::yenilenen().isEmpty());
        m_db->setUserType(kullaniciTuru::yonetici());
        QCOMPARE(f->btnSilClick(), Sonuc::Kaydedildi);
        QCOMPARE(Kayitci::yenilenen(), pencereler);
        Windows::closeAll();
    }

    // A debt collected into the bank keeps the debt's month and currency, also
    // when the date moves; other openers follow the date.
    void debtCollectedIntoTheBankKeepsItsMonth()
    {
        const QDate mart(QDate::currentDate().year(), 3, 12);
        m_db->execute(QStringLiteral("INSERT INTO TBLCARIHAR (CARIID, DNMID, HRKKOD, TARIH, SAAT, ISLEMAYI, BORC, DOVIZ,"
                                     " ISLEMTIPI, GCKOD, ISLEMADI, ACIKLAMA) VALUES (%1, %2, 'CH9', '%3', '14:20', 'Mart',"
                                     " 1500, 'DOLAR', 'BD', 'C', 'MUHASEBE ÜCRETİ', ' mart borcu ')")
                          .arg(m_cari).arg(AktifDonemID).arg(mart.toString(Qt::ISODate)));
        const qint64 borc = field(QStringLiteral("SELECT ID FROM TBLCARIHAR")).toLongLong();
        TfrmCariHarList *e = cariEkstre(m_cari);
        e->txtParaAdi->setItemText(QStringLiteral("DOLAR"));
        e->barYenileClick();
        satirSec(e->cxGrid1, borc);
        e->barHesabaGelenBorcClick();
        auto *f = acilan<TfrmBnkGelenHavale>(pencere::TfrmBnkGelenHavale);
        QVERIFY(f);
        QCOMPARE(f->txtHesapBilgisi->keyValue().toLongLong(), m_hesap);
        QCOMPARE(f->txtUnvanSirket->keyValue().toLongLong(), m_cari);
        QCOMPARE(f->txtToplamTutar->value(), 1500.0);
        QCOMPARE(f->txtTarih->value(), mart);
        QCOMPARE(f->txtSaat->time(), QTime(14, 20));
        QCOMPARE(f->txtParaAdi->currentText(), QStringLiteral("DOLAR"));
        QCOMPARE(f->txtAciklama->toPlainText(), QStringLiteral("mart borcu"));
        f->txtTarih->setValue(QDate(mart.year(), 5, 2));
        QCOMPARE(f->txtIslemAyi->currentText(), QStringLiteral("Mart"));
        msg::Recorder rec;
        QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
        const qint64 id = f->kayitIdSayi();
        QCOMPARE(banka(id, "ISLEMAYI").toString(), QStringLiteral("Mart"));
        QCOMPARE(cariSatiri(id, "ISLEMAYI").toString(), QStringLiteral("Mart"));
        QCOMPARE(cariSatiri(id, "DOVIZ").toString(), QStringLiteral("DOLAR"));
        QCOMPARE(cariSatiri(id, "TARIH").toDate(), QDate(mart.year(), 5, 2));
        // the debt itself is not touched
        QCOMPARE(field(QStringLiteral("SELECT BORC FROM TBLCARIHAR WHERE ID = %1").arg(borc)).toDouble(), 1500.0);
        f->btnYeniClick(); // today, and the month marker stays
        QCOMPARE(f->txtTarih->value(), QDate::currentDate());
        QCOMPARE(f->txtIslemAyi->currentText(), QStringLiteral("Mart"));

        // a plain opening follows the date, and a cleared date clears the month
        for (bool gelen : {true, false}) {
            Pencere<TfrmBnkHavale> g(havale(gelen, yeniHavale(m_hesap, m_cari, 10)));
            g->txtTarih->setValue(QDate(mart.year(), 5, 2));
            QCOMPARE(g->txtIslemAyi->currentText(), QStringLiteral("Mayıs"));
            g->txtTarih->setValue(QDate());
            QCOMPARE(g->txtIslemAyi->itemIndex(), -1);
        }
        // only a debit can be collected
        m_db->execute(QStringLiteral("UPDATE TBLCARIHAR SET ISLEMTIPI = 'AD' WHERE ID = %1").arg(borc));
        e->barYenileClick();
        satirSec(e->cxGrid1, borc);
        const int acik = m_acilan.size();
        e->barHesabaGelenBorcClick();
        QCOMPARE(rec.lastText(), QStringLiteral("Borç Kaydı Seçilmelidir..."));
        QCOMPARE(m_acilan.size(), acik);
    }
};

KV_TEST_MAIN(TestBankTransfers)
#include "tst_banktransfers.moc"
