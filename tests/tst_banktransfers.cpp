// Money moved through the bank: incoming and outgoing transfers with a client
// (a bank row and a client row), opened from the client and the bank windows
// and edited and deleted from both statements; transfers between accounts and
// from an account into a box; bulk transfers; the rows checked as stored.

#include "Pencere.h"
#include "SignedIn.h"
#include "YenilenenListe.h"
#include "TestMain.h"

#include "bank/uBnkGelenHavale.h"
#include "cash/uKasaCariFis.h"
#include "bank/uBnkGidenHavale.h"
#include "bank/BankadanKasaya.h"
#include "bank/uBnkHesapHareket.h"
#include "bank/uBnkHesapToplu.h"
#include "bank/uBnkHesapVirman.h"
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
#include "platform/RowModel.h"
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

/// The windows told to refresh, by name.
QStringList &yenilenen()
{
    static QStringList l;
    return l;
}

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

    /// The bank windows, then the client windows, open as recorders of their
    /// refreshes; returns their names in the order a transfer refreshes them.
    QStringList yenilenenleriAc()
    {
        const QStringList pencereler{pencere::TfrmBnkHesapHareket, pencere::TfrmBnkHesapList,
                                     pencere::TfrmSiraliHesapHarList, pencere::TfrmCariHarList,
                                     pencere::TfrmCariBakiyeList, pencere::TfrmSiraliCariHarList};
        yenilenenleriKaydet(pencereler, &yenilenen());
        for (const QString &ad : pencereler)
            Windows::open(ad);
        return pencereler;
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

    /// A new transfer window as the account list opens it, with its places
    /// chosen the way a user picks them.
    TfrmVirmanFormu *yeniVirman(bool kasaya, qint64 kaynak, qint64 hedef, double tutar)
    {
        Preset p;
        p.values = {{QStringLiteral("txtTarih"), QDate::currentDate()},
                    {QStringLiteral("txtSaat"), QTime(0, 0)},
                    {QStringLiteral("txtParaAdi"), doviz::tl()}};
        TfrmVirmanFormu *f = kasaya ? static_cast<TfrmVirmanFormu *>(new TfrmBankadanKasaya(p))
                                    : new TfrmBnkHesapVirman(p);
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
    QVariant bacak(const char *tablo, qint64 numara, const QString &bag, const char *tip, const char *kolon)
    {
        return field(QStringLiteral("SELECT %1 FROM %2 WHERE MODULID = %3 AND MODULADI = '%4' AND ISLEMTIPI = '%5'")
                         .arg(QLatin1String(kolon), QLatin1String(tablo))
                         .arg(numara)
                         .arg(bag, QLatin1String(tip)));
    }

    void topluSatir(TfrmBnkHesapToplu *f, const QString &tip, double tutar, qint64 cari, qint64 hesap)
    {
        f->btnKayitEkleClick();
        RowModel *m = f->memHesapToplu;
        const int r = m->count() - 1;
        m->setValue(r, QStringLiteral("ISLEMTIPI"), tip);
        m->setValue(r, QStringLiteral("TUTAR"), tutar);
        m->setValue(r, QStringLiteral("CARIID"), cari);
        m->setValue(r, QStringLiteral("HESAPID"), hesap);
        m->setValue(r, QStringLiteral("ISLEMADI"), QStringLiteral("MUHASEBE ÜCRETİ"));
        m->setValue(r, QStringLiteral("ACIKLAMA"), QStringLiteral(" havale %1 ").arg(r + 1));
        m->setValue(r, QStringLiteral("EVRAKNO"), QStringLiteral("E%1").arg(r + 1));
    }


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
        yenilenen().clear();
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
        const QStringList pencereler = yenilenenleriAc();
        msg::Recorder rec;
        Pencere<TfrmBnkHavale> f(havale(false, yeniHavale(m_hesap, m_cari, 40)));
        QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
        QCOMPARE(yenilenen(), pencereler);
        yenilenen().clear();
        m_db->setUserType(kullaniciTuru::misafir());
        QCOMPARE(f->btnKaydetClick(), Sonuc::Reddedildi);
        QVERIFY(yenilenen().isEmpty());
        m_db->setUserType(kullaniciTuru::yonetici());
        QCOMPARE(f->btnSilClick(), Sonuc::Kaydedildi);
        QCOMPARE(yenilenen(), pencereler);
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
    // Each leg as stored, the descriptions each side proposes, the second
    // transfer's number, an edit of both legs (codes kept) and the delete.
    void ownTransfersWriteBothLegs_data()
    {
        QTest::addColumn<bool>("kasaya");
        QTest::newRow("account to account") << false;
        QTest::newRow("bank to cash") << true;
    }
    void ownTransfersWriteBothLegs()
    {
        QFETCH(bool, kasaya);
        const qint64 kasa = m_db->kasaId();
        const qint64 hedef = kasaya ? kasa : m_hesap2;
        const QString bag = kasaya ? QStringLiteral("KASAYAVİR") : QStringLiteral("VİRMAN");
        const char *hedefTablo = kasaya ? "TBLKASAHAR" : "TBLBNKHESAPHAR";
        const char *cikis = kasaya ? "KSV" : "HVC";
        const char *giris = kasaya ? "KSV" : "HVG";
        msg::Recorder rec;
        Pencere<TfrmVirmanFormu> f(yeniVirman(kasaya, m_hesap, hedef, 2500));
        const QString kutuAdi = f->hedefSecici->text();
        QCOMPARE(f->kaynakSecici->text(), QStringLiteral("TR01"));
        QCOMPARE(f->hedefAciklama->text(), kasaya ? QStringLiteral("TR01 Hesaptan Çıkış")
                                                  : QStringLiteral("TR01 Banka Hesabından Gelen"));
        QCOMPARE(f->kaynakAciklama->text(), kasaya ? kutuAdi + QStringLiteral(" Kasaya Giriş")
                                                   : QStringLiteral("TR02 Banka Hesabına Giden"));
        // Tab leaves the date, time and month to the mouse: from the last
        // description straight to the amount
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        f->hedefAciklama->setFocus();
        QTest::keyClick(f->hedefAciklama, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f->txtToplamTutar));
        QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
        QCOMPARE(f->numara(), 1);
        auto k = [&](const char *kolon) { return bacak("TBLBNKHESAPHAR", 1, bag, cikis, kolon); };
        auto g = [&](const char *kolon) { return bacak(hedefTablo, 1, bag, giris, kolon); };
        QCOMPARE(k("HESAPID").toLongLong(), m_hesap);
        QCOMPARE(g(kasaya ? "KASAID" : "HESAPID").toLongLong(), hedef);
        QCOMPARE(k("BORC").toDouble(), 2500.0);
        QVERIFY(k("ALACAK").isNull());
        QCOMPARE(g("ALACAK").toDouble(), 2500.0);
        QVERIFY(g("BORC").isNull());
        QCOMPARE(k("GCKOD").toString(), QStringLiteral("C"));
        QCOMPARE(g("GCKOD").toString(), QStringLiteral("G"));
        QCOMPARE(k("ISLEMADI").toString(), kasaya ? QStringLiteral("HESAPTAN KASAYA ÇIKIŞ") : QStringLiteral("HESAP VİRMAN ÇIKIŞ"));
        QCOMPARE(g("ISLEMADI").toString(), kasaya ? QStringLiteral("HESAPTAN KASAYA GİRİŞ") : QStringLiteral("HESAP VİRMAN GİRİŞ"));
        QCOMPARE(k("HRKKOD").toString(), QStringLiteral("HH0000000000001"));
        QCOMPARE(g("HRKKOD").toString(), kasaya ? QStringLiteral("KH0000000000001") : QStringLiteral("HH0000000000002"));
        for (auto get : {std::function<QVariant(const char *)>(k), std::function<QVariant(const char *)>(g)}) {
            QVERIFY(get("SAAT").isNull()); // entered at midnight
            QCOMPARE(get("ISLEMAYI").toString(), ayAdi(QDate::currentDate().month()));
            QCOMPARE(get("DOVIZ").toString(), QStringLiteral("TL"));
            QCOMPARE(get("SAVEUSER").toString(), AktifKullaniciAdi);
        }
        // "Yeni" and a second transfer the other way: the next number of the series
        f->btnYeniClick();
        QCOMPARE(f->numara(), 0);
        if (!kasaya) {
            f->kaynakSecici->setKeyValue(m_hesap2);
            f->hedefSecici->setKeyValue(m_hesap);
            f->txtToplamTutar->setValue(10);
            QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
            QCOMPARE(f->numara(), 2);
        }

        // the statement's edit: both legs by the number; an account changed
        // keeps the loaded descriptions
        Pencere<TfrmVirmanFormu> e(kasaya ? static_cast<TfrmVirmanFormu *>(new TfrmBankadanKasaya(modda(Preset::Edit, 1)))
                                          : new TfrmBnkHesapVirman(modda(Preset::Edit, 1)));
        QCOMPARE(e->txtToplamTutar->value(), 2500.0);
        const QString yuklenen = e->kaynakAciklama->text();
        if (!kasaya) {
            const qint64 ucuncu = hesap(QStringLiteral("VAKIF"), QStringLiteral("TR03"));
            lookuplariAc();
            e->hedefSecici->setKeyValue(ucuncu);
        }
        QCOMPARE(e->kaynakAciklama->text(), yuklenen);
        e->txtToplamTutar->setValue(1234.56);
        QCOMPARE(e->btnKaydetClick(), Sonuc::Kaydedildi);
        QCOMPARE(k("BORC").toDouble(), 1234.56);
        QCOMPARE(g("ALACAK").toDouble(), 1234.56);
        QCOMPARE(k("HRKKOD").toString(), QStringLiteral("HH0000000000001"));
        QCOMPARE(k("EDITUSER").toString(), AktifKullaniciAdi);
        QCOMPARE(g("EDITUSER").toString(), AktifKullaniciAdi);

        Pencere<TfrmVirmanFormu> s(kasaya ? static_cast<TfrmVirmanFormu *>(new TfrmBankadanKasaya(modda(Preset::Delete, 1)))
                                          : new TfrmBnkHesapVirman(modda(Preset::Delete, 1)));
        QCOMPARE(s->btnSilClick(), Sonuc::Kaydedildi);
        QVERIFY(k("ID").isNull());
        QVERIFY(g("ID").isNull());
        // the other transfer of the series stays
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TBLBNKHESAPHAR")), kasaya ? 0 : 2);
    }

    // The account-to-account transfer tests its accounts before the guest; the
    // bank-to-cash transfer the guest first and saves and deletes for an
    // administrator only.
    void ownTransferRefusals_data()
    {
        QTest::addColumn<bool>("kasaya");
        QTest::addColumn<QString>("durum");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("same account") << false << "ayni" << "ÇIKIŞ ve GİRİŞ HESAPLARI aynı olamaz.";
        QTest::newRow("guest without a source") << false << "misafir" << "ÇIKIŞ yapılacak BANKA HESAP bilgisi seçilmelidir.";
        QTest::newRow("guest, bank to cash") << true << "misafir" << kMisafir;
        QTest::newRow("no box") << true << "kasa yok" << "GİRİŞ yapılacak KASA bilgisi seçilmelidir.";
        QTest::newRow("not an administrator") << true << "kullanici" << "Kullanıcı Türü YÖNETİCİ Olarak Tanımlanmalıdır.";
        QTest::newRow("locked date") << false << "kilit" << kKesin;
    }
    void ownTransferRefusals()
    {
        QFETCH(bool, kasaya);
        QFETCH(QString, durum);
        QFETCH(QString, mesaj);
        qint64 kaynak = m_hesap, hedef = kasaya ? m_db->kasaId() : m_hesap2;
        if (durum == QLatin1String("ayni"))
            hedef = m_hesap;
        if (durum == QLatin1String("misafir")) {
            kaynak = 0;
            m_db->setUserType(kullaniciTuru::misafir());
        }
        if (durum == QLatin1String("kasa yok"))
            hedef = 0;
        if (durum == QLatin1String("kullanici"))
            m_db->setUserType(kullaniciTuru::kullanici());
        if (durum == QLatin1String("kilit"))
            m_db->execute(QStringLiteral("INSERT INTO TBLKESINLESTIR (BASLAMATARIH, BITISTARIH, DURUM) VALUES ('%1', '%1', 'Aktif')")
                              .arg(QDate::currentDate().toString(Qt::ISODate)));
        Pencere<TfrmVirmanFormu> f(yeniVirman(kasaya, kaynak, hedef, 100));
        msg::Recorder rec;
        QCOMPARE(f->btnKaydetClick(), Sonuc::Reddedildi);
        QCOMPARE(rec.lastText(), mesaj);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TBLBNKHESAPHAR")), 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TBLKASAHAR")), 0);
        QCOMPARE(f->numara(), 0);
    }

    // A bank-to-cash transfer's delete: the lock date first, then the guest,
    // then the administrator; a refusal leaves both legs.
    void bankToCashDeleteGuards()
    {
        Pencere<TfrmVirmanFormu> f(yeniVirman(true, m_hesap, m_db->kasaId(), 75));
        msg::Recorder rec;
        QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
        for (const auto &[tur, mesaj] : {std::pair{kullaniciTuru::kullanici(), QStringLiteral("Kullanıcı Türü YÖNETİCİ Olarak Tanımlanmalıdır.")},
                                         std::pair{kullaniciTuru::misafir(), kMisafir}}) {
            m_db->setUserType(tur);
            Pencere<TfrmVirmanFormu> s(new TfrmBankadanKasaya(modda(Preset::Delete, 1)));
            rec.clear();
            QCOMPARE(s->btnSilClick(), Sonuc::Reddedildi);
            QCOMPARE(rec.lastText(), mesaj);
        }
        m_db->execute(QStringLiteral("INSERT INTO TBLKESINLESTIR (BASLAMATARIH, BITISTARIH, DURUM) VALUES ('%1', '%1', 'Aktif')")
                          .arg(QDate::currentDate().toString(Qt::ISODate)));
        Pencere<TfrmVirmanFormu> s(new TfrmBankadanKasaya(modda(Preset::Delete, 1)));
        rec.clear();
        QCOMPARE(s->btnSilClick(), Sonuc::Reddedildi);
        QCOMPARE(rec.lastText(), kKesin); // before the guest test
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TBLBNKHESAPHAR")), 1);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TBLKASAHAR")), 1);
    }

    // ---- bulk incoming and outgoing transfers -----------------------------------------

    // Every row a bank row and its client row, as the single transfers write
    // them; consecutive codes; the window closes after the save.
    void bulkTransfersWriteAPairPerRow()
    {
        const QStringList pencereler = yenilenenleriAc();
        msg::Recorder rec;
        Pencere<TfrmBnkHesapToplu> f(qobject_cast<TfrmBnkHesapToplu *>(Windows::open(pencere::TfrmBnkHesapToplu)));
        QVERIFY(f.get());
        QCOMPARE(f->windowTitle(), QStringLiteral("BANKA HESAP TOPLU İŞLEM"));
        QCOMPARE(f->btnKaydetClick(), Sonuc::Reddedildi); // no rows: nothing, silently
        QVERIFY(rec.messages.isEmpty());
        topluSatir(f.get(), QStringLiteral("Gelen Havale"), 1000, m_cari, m_hesap);
        RowModel *m = f->memHesapToplu;
        QCOMPARE(m->value(0, QStringLiteral("TARIH")).toDate(), QDate::currentDate());
        QCOMPARE(m->value(0, QStringLiteral("ISLEMAYI")).toString(), ayAdi(QDate::currentDate().month()));
        topluSatir(f.get(), QStringLiteral("Giden Havale"), 250.75, m_cari2, m_hesap2);
        topluSatir(f.get(), QStringLiteral("Gelen Havale"), -5, m_cari2, m_hesap); // only 0 is refused
        QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
        QCOMPARE(rec.messages.first().text, QStringLiteral("Kayıt İşlemi Başlayacaktır. Başlasın mı?"));
        QCOMPARE(rec.notices, QList<msg::Notice>{msg::Notice::Kaydedildi});
        QCOMPARE(field(QStringLiteral("SELECT LIST(HRKKOD, ' ') FROM (SELECT HRKKOD FROM TBLBNKHESAPHAR ORDER BY ID)")).toString(),
                 QStringLiteral("HH0000000000001 HH0000000000002 HH0000000000003"));
        // each client row linked to its own bank row, with the same values
        QCOMPARE(count(QStringLiteral(
                     "SELECT COUNT(*) FROM TBLBNKHESAPHAR B JOIN TBLCARIHAR C ON C.MODULID = B.ID AND C.MODULADI = 'Banka Hesap'"
                     " WHERE C.CARIID = B.CARIID AND B.MODULID = B.CARIID AND B.MODULADI = 'Cari' AND C.ISLEMTIPI = B.ISLEMTIPI"
                     " AND C.GCKOD = B.GCKOD AND C.DOVIZ = 'TL' AND B.DOVIZ = 'TL' AND C.TARIH = B.TARIH AND C.EVRAKNO = B.EVRAKNO"
                     " AND C.ACIKLAMA = B.ACIKLAMA AND C.ISLEMADI = B.ISLEMADI AND C.ISLEMAYI = B.ISLEMAYI"
                     " AND COALESCE(C.ALACAK, 0) = COALESCE(B.ALACAK, 0) AND COALESCE(C.BORC, 0) = COALESCE(B.BORC, 0)")),
                 3);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TBLBNKHESAPHAR WHERE ISLEMTIPI = 'GIH' AND GCKOD = 'C' AND BORC = 250.75"
                                      " AND ALACAK IS NULL AND HESAPID = %1 AND CARIID = %2 AND ACIKLAMA = 'havale 2'")
                           .arg(m_hesap2).arg(m_cari2)),
                 1);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TBLCARIHAR WHERE ISLEMTIPI = 'GEH' AND GCKOD = 'G' AND ALACAK = -5")), 1);
        QCOMPARE(field(QStringLiteral("SELECT LIST(HRKKOD, ' ') FROM (SELECT HRKKOD FROM TBLCARIHAR ORDER BY ID)")).toString(),
                 QStringLiteral("CH0000000000001 CH0000000000002 CH0000000000003"));
        QCOMPARE(yenilenen(), pencereler);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!f.get()); // a successful save closes the window
        Windows::closeAll();
    }

    // The first failing row is named and made current; nothing of the batch
    // is stored, and the rows stay for correction.
    void bulkTransferRefusals_data()
    {
        QTest::addColumn<QString>("durum");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("no account") << "hesap" << "BANKA HESAP bilgisi belirtilmelidir...";
        QTest::newRow("no description") << "aciklama" << "AÇIKLAMA bilgisi belirtilmelidir...";
        QTest::newRow("cleared date keeps its month") << "tarih" << "TARİH bilgisi belirtilmelidir...";
        QTest::newRow("zero amount") << "tutar" << "TUTAR bilgisi belirtilmelidir...";
        QTest::newRow("locked date") << "kilit" << kKesin;
        QTest::newRow("guest") << "misafir" << kMisafir;
    }
    void bulkTransferRefusals()
    {
        QFETCH(QString, durum);
        QFETCH(QString, mesaj);
        Pencere<TfrmBnkHesapToplu> f(new TfrmBnkHesapToplu);
        f->show();
        topluSatir(f.get(), QStringLiteral("Gelen Havale"), 100, m_cari, m_hesap);
        topluSatir(f.get(), QStringLiteral("Giden Havale"), 200, m_cari2, m_hesap2);
        RowModel *m = f->memHesapToplu;
        const QString ay = m->value(1, QStringLiteral("ISLEMAYI")).toString();
        if (durum == QLatin1String("hesap"))
            m->setValue(1, QStringLiteral("HESAPID"), QVariant());
        if (durum == QLatin1String("aciklama"))
            m->setValue(1, QStringLiteral("ACIKLAMA"), QStringLiteral("  "));
        if (durum == QLatin1String("tarih")) {
            // as the grid tells a cleared cell
            m->setValue(1, QStringLiteral("TARIH"), QVariant());
            emit f->grHesapIslem->cellEdited(1, QStringLiteral("TARIH"), QVariant());
            QCOMPARE(m->value(1, QStringLiteral("ISLEMAYI")).toString(), ay);
        }
        if (durum == QLatin1String("tutar"))
            m->setValue(1, QStringLiteral("TUTAR"), 0.0);
        if (durum == QLatin1String("kilit")) {
            const QDate dun = QDate::currentDate().addDays(-1);
            m->setValue(1, QStringLiteral("TARIH"), dun);
            m_db->execute(QStringLiteral("INSERT INTO TBLKESINLESTIR (BASLAMATARIH, BITISTARIH, DURUM) VALUES ('%1', '%1', 'Aktif')")
                              .arg(dun.toString(Qt::ISODate)));
        }
        if (durum == QLatin1String("misafir"))
            m_db->setUserType(kullaniciTuru::misafir());
        f->grHesapIslem->setCurrentRow(0);
        msg::Recorder rec;
        QCOMPARE(f->btnKaydetClick(), Sonuc::Reddedildi);
        QCOMPARE(rec.lastText(), mesaj);
        if (durum != QLatin1String("misafir"))
            QCOMPARE(f->grHesapIslem->currentRow(), 1);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TBLBNKHESAPHAR")), 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TBLCARIHAR")), 0);
        QCOMPARE(m->count(), 2);
        f->btnKayitSilClick(); // "Kayıt Sil" takes the focused row at once
        QCOMPARE(m->count(), 1);
    }
};

KV_TEST_MAIN(TestBankTransfers)
#include "tst_banktransfers.moc"
