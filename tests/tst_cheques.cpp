// Cheques and promissory notes: the rows an entry writes, each state change
// and its undo for both kinds (the exact rows written, changed and removed),
// the refusals of a change the stored state does not allow (two windows on
// one item, two PCs at once, carried-over items, lock dates, guests), and
// the portfolio lists' commands.

#include "Pencere.h"
#include "SignedIn.h"
#include "TestMain.h"

#include "cheques/CekSenetBelgesi.h"
#include "cheques/uCekIslem.h"
#include "cheques/uCekKayit.h"
#include "cheques/uCekListesi.h"
#include "cheques/uSenetIslem.h"
#include "cheques/uSenetKayit.h"
#include "cheques/uSenetListesi.h"
#include "data/KodDegerleri.h"
#include "data/PencereAdlari.h"
#include "data/uDmDac.h"
#include "data/uGlobals.h"
#include "data/uKayit.h"
#include "data/uSeciciler.h"
#include "platform/Edits.h"
#include "platform/EntryFields.h"
#include "platform/LookupCombo.h"
#include "platform/Messages.h"
#include "platform/RadioGroup.h"
#include "platform/Registrations.h"
#include "platform/WindowRegistry.h"
#include "platform/grid/Grid.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include <latch>
#include <memory>
#include <thread>

using namespace kv;

namespace {

const QString kMisafir = QStringLiteral("Misafir Kullanıcılar SİLME ve DÜZENLEME yapamaz");
const QString kKesin = QStringLiteral("Kesinleştirilen tarih aralığında EKLEME, DÜZENLEME ve SİLME yapılamaz...");

/// Every row of the three movement tables, by "TABLE:ID", column -> value.
using Satirlar = QMap<QString, QVariantMap>;

/// What changed between two readings of the movement tables.
struct Fark
{
    QMap<QString, QVariantMap> eklenen;
    QStringList silinen;
    QMap<QString, QStringList> degisen; ///< key -> the columns that changed
};

// Columns stamped with the moment of the write: checked apart.
bool anlik(const QString &kolon)
{
    return kolon == QLatin1String("SAVEDATE") || kolon == QLatin1String("EDITDATE") || kolon == QLatin1String("SAAT");
}

Fark fark(const Satirlar &once, const Satirlar &sonra)
{
    Fark f;
    for (auto it = sonra.cbegin(); it != sonra.cend(); ++it) {
        if (!once.contains(it.key())) {
            f.eklenen.insert(it.key(), it.value());
            continue;
        }
        QStringList kolonlar;
        const QVariantMap &eski = once[it.key()];
        for (auto c = it.value().cbegin(); c != it.value().cend(); ++c)
            if (!anlik(c.key()) && eski.value(c.key()) != c.value())
                kolonlar << c.key();
        if (!kolonlar.isEmpty())
            f.degisen.insert(it.key(), kolonlar);
    }
    for (auto it = once.cbegin(); it != once.cend(); ++it)
        if (!sonra.contains(it.key()))
            f.silinen << it.key();
    return f;
}

/// The row holds exactly the expected values: every column not named is
/// empty, except ID and the moments of the write, which must be set.
QString satirFarki(const QVariantMap &satir, const QVariantMap &beklenen)
{
    QStringList hatalar;
    for (auto it = satir.cbegin(); it != satir.cend(); ++it) {
        const QString &k = it.key();
        if (k == QLatin1String("ID") || k == QLatin1String("SAVEDATE") || k == QLatin1String("SAAT")) {
            if (it.value().isNull() || !it.value().isValid())
                hatalar << k + QStringLiteral(" empty");
            continue;
        }
        const QVariant b = beklenen.value(k);
        const bool ikisiBos = (!b.isValid() || b.isNull()) && (!it.value().isValid() || it.value().isNull());
        if (!ikisiBos && it.value() != b && it.value().toString() != b.toString())
            hatalar << QStringLiteral("%1: %2, expected %3").arg(k, it.value().toString(), b.toString());
    }
    for (auto it = beklenen.cbegin(); it != beklenen.cend(); ++it)
        if (!satir.contains(it.key()))
            hatalar << it.key() + QStringLiteral(" missing");
    return hatalar.join(QStringLiteral("; "));
}

} // namespace

class TestCheques : public QObject
{
    Q_OBJECT
    std::unique_ptr<kvtest::SignedIn> m_db;
    std::unique_ptr<fb::Connection> m_bak; // a look at what is committed
    qint64 m_a = 0, m_b = 0, m_kasa = 0, m_hesap = 0;
    QDate m_vade;

    QVariant field(const QString &sql) { return m_db->scalar(sql); }
    int count(const QString &sql) { return field(sql).toInt(); }

    Satirlar satirlar()
    {
        Satirlar s;
        fb::Transaction t(*m_bak);
        for (const char *tablo : {"TBLCARIHAR", "TBLKASAHAR", "TBLBNKHESAPHAR"}) {
            fb::Query q(t, QStringLiteral("SELECT * FROM %1").arg(QLatin1String(tablo)));
            q.open();
            for (int r = 0; r < q.rowCount(); ++r) {
                QVariantMap m;
                for (const QString &k : q.columns().names)
                    m.insert(k, q.value(r, k));
                s.insert(QStringLiteral("%1:%2").arg(QLatin1String(tablo)).arg(m.value("ID").toLongLong()), m);
            }
        }
        t.commit();
        return s;
    }

    QVariant kalemKolonu(const CekSenetTanimi &t, qint64 id, const QString &kolon)
    {
        return field(QStringLiteral("SELECT %1 FROM %2 WHERE ID = %3").arg(kolon, t.tablo).arg(id));
    }
    QString durum(const CekSenetTanimi &t, qint64 id) { return kalemKolonu(t, id, t.durumKolonu).toString(); }

    CekSenetKaydi kaydi(const CekSenetTanimi &t, bool sirket, const QDate &vade)
    {
        CekSenetKaydi k;
        k.tur = &t;
        k.sirket = sirket;
        k.cariId = m_a;
        k.no = QStringLiteral("C-17");
        k.tarih = QDate::currentDate();
        k.saat = QTime(9, 30);
        k.islemAyi = ayAdi(k.tarih.month());
        k.tutar = 1500.25;
        k.doviz = doviz::dolar();
        k.bankaAdi = QStringLiteral("ZİRAAT");
        k.vade = vade;
        k.aciklama = QStringLiteral("ilk");
        if (!sirket) {
            k.asilCiro = asilCiro::A();
            k.asilBorclu = QStringLiteral("ACME GIDA");
        }
        return k;
    }

    /// An item entered as the entry window enters it.
    qint64 kalem(const CekSenetTanimi &t, bool sirket, const QDate &vade)
    {
        const CekSenetKaydi k = kaydi(t, sirket, vade);
        CekSenetKayitSonucu r;
        const BelgeSonucu b = belgeYaz([&](fb::Transaction &tr) { r = cekSenetKaydet(tr, k); });
        if (b.durum != BelgeSonucu::Yazildi)
            qFatal("item not entered: %s", qPrintable(b.hata));
        return r.id;
    }

    BelgeSonucu islem(const CekSenetTanimi &t, qint64 id, CekIslem op, bool geriAl, fb::Transaction *tr = nullptr)
    {
        CekHareketi h;
        h.tur = &t;
        h.islem = op;
        h.id = id;
        h.cariId = m_b;
        h.kasaHesapId = gecis(t, op).hesap == Hesap::Banka ? m_hesap : m_kasa;
        h.tarih = QDate::currentDate();
        h.islemAyi = ayAdi(h.tarih.month());
        const BelgeSonucu r =
            belgeYaz([&](fb::Transaction &x) { geriAl ? cekIslemGeriAl(x, h) : cekIslemKaydet(x, h); }, tr);
        if (r.durum == BelgeSonucu::Hata)
            qWarning("%s", qPrintable(r.hata));
        return r;
    }

    TfrmCekSenetIslem *islemPenceresi(const CekSenetTanimi &t, qint64 id, int kod)
    {
        Preset p;
        p.mode = Preset::Edit;
        p.id = id;
        p.values.insert(QStringLiteral("EditCaption"), kod);
        if (t.evrak == Evrak::Cek)
            return new TfrmCekIslem(p);
        return new TfrmSenetIslem(p);
    }

    TfrmCekSenetKayit *kayitPenceresi(const CekSenetTanimi &t, const Preset &p)
    {
        if (t.evrak == Evrak::Cek)
            return new TfrmCekKayit(p);
        return new TfrmSenetKayit(p);
    }

    void kilitle(const QDate &bas, const QDate &bit)
    {
        m_db->execute(QStringLiteral("INSERT INTO TBLKESINLESTIR (BASLAMATARIH, BITISTARIH, DURUM) VALUES ('%1', '%2', 'Aktif')")
                          .arg(bas.toString(Qt::ISODate), bit.toString(Qt::ISODate)));
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<kvtest::SignedIn>();
        registerChequeWindows();
        Windows::setModalRunner([](QWidget *) {});
        m_bak = std::make_unique<fb::Connection>();
        fb::ConnectParams cp;
        cp.database = m_db->databasePath();
        m_bak->open(cp);
        m_kasa = m_db->kasaId();
        m_db->execute(QStringLiteral("INSERT INTO TBLCARIKAYIT (CARIKOD, UNVANSIRKET, KAYITDURUMU) VALUES ('C1', 'ACME GIDA', 'Aktif')"));
        m_db->execute(QStringLiteral("INSERT INTO TBLCARIKAYIT (CARIKOD, UNVANSIRKET, KAYITDURUMU) VALUES ('C2', 'ÇINAR İNŞAAT', 'Aktif')"));
        m_a = field(QStringLiteral("SELECT ID FROM TBLCARIKAYIT WHERE CARIKOD = 'C1'")).toLongLong();
        m_b = field(QStringLiteral("SELECT ID FROM TBLCARIKAYIT WHERE CARIKOD = 'C2'")).toLongLong();
        m_db->execute(QStringLiteral("INSERT INTO TBLBNKHESAPKAYIT (HSPKOD, BANKAADI, IBANNO, KAYITDURUM) "
                                     "VALUES ('HS00001', 'VAKIFBANK', 'TR120001500158007300000001', 'Varsayılan')"));
        m_hesap = field(QStringLiteral("SELECT ID FROM TBLBNKHESAPKAYIT")).toLongLong();
        m_vade = QDate::currentDate().addDays(30);
    }
    void cleanupTestCase()
    {
        Windows::setModalRunner({});
        Windows::clearRegistrations();
        m_bak.reset();
        m_db.reset();
    }
    void init()
    {
        m_db->setUserType(kullaniciTuru::yonetici());
        for (const char *t : {"TBLCARIHAR", "TBLKASAHAR", "TBLBNKHESAPHAR", "TBLCEKLER", "TBLSENETLER", "TBLKESINLESTIR"})
            m_db->execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        m_db->resetCodeSeries();
        for (const char *q : {"QryCariLookup", "QryKasaLookup", "QryHesapLookup", "QryIslemAdiLook"}) {
            DataQuery *d = frmDmDac->query(QLatin1String(q));
            d->resetSql();
            d->clearBindings();
            d->open();
        }
    }

    // ---- entry -----------------------------------------------------------------------

    void entryWritesItemAndEntryRow_data()
    {
        QTest::addColumn<int>("evrak");
        QTest::addColumn<bool>("sirket");
        QTest::addColumn<QString>("durumu");
        QTest::addColumn<QString>("modul");
        QTest::addColumn<QString>("adi");
        QTest::addColumn<QString>("tipi");
        QTest::newRow("customer's cheque") << int(Evrak::Cek) << false << "P" << "Cek Giris" << "Çek Girişi" << "CG";
        QTest::newRow("own cheque") << int(Evrak::Cek) << true << "SCC" << "Cek Cikis" << "Çek Çıkışı" << "SCC";
        QTest::newRow("customer's note") << int(Evrak::Senet) << false << "P" << "Senet Giris" << "Senet Girişi" << "SG";
        QTest::newRow("own note") << int(Evrak::Senet) << true << "SSC" << "Senet Cikis" << "Senet Çıkışı" << "SSC";
    }
    void entryWritesItemAndEntryRow()
    {
        QFETCH(int, evrak);
        QFETCH(bool, sirket);
        QFETCH(QString, durumu);
        QFETCH(QString, modul);
        QFETCH(QString, adi);
        QFETCH(QString, tipi);
        const CekSenetTanimi &t = tanim(Evrak(evrak));
        msg::Recorder rec;
        Preset p;
        p.values.insert(t.tipAlani, sirket ? QStringLiteral("S") : QStringLiteral("M"));
        Pencere<TfrmCekSenetKayit> f(kayitPenceresi(t, p));
        QCOMPARE(f->windowTitle(), sirket ? t.sirketKayitBasligi : t.musteriKayitBasligi);
        QCOMPARE(f->rgAsilCiro->isVisibleTo(f.get()), !sirket);
        QVERIFY(!f->btnSil->isEnabled());
        QVERIFY(cariSec(f->txtUnvanSirket, m_a));
        f->txtNo->setText(QStringLiteral(" C-17 "));
        f->txtSaat->setTime(QTime(0, 0)); // exactly midnight is no time
        f->txtTutar->setValue(1234.56);
        f->txtParaAdi->setItemText(doviz::euro());
        f->txtKesideTarihi->setValue(m_vade);
        f->txtAciklama->setText(QStringLiteral(" ilk taksit "));
        if (f->txtBankaAdi)
            f->txtBankaAdi->setText(QStringLiteral(" ZİRAAT "));
        if (!sirket) {
            f->rgAsilCiro->setItemIndex(0);
            QCOMPARE(f->txtAsilBorclu->text(), QStringLiteral("ACME GIDA")); // "Asıl": the client
            QVERIFY(f->txtAsilBorclu->isReadOnly());
        }
        QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
        QCOMPARE(rec.notices, QList<msg::Notice>{msg::Notice::Kaydedildi});
        const qint64 id = f->kayitIdSayi();
        QVERIFY(id > 0);

        const QString taraf = sirket ? QStringLiteral("VER") : QStringLiteral("AL");
        const QString karsi = sirket ? QStringLiteral("AL") : QStringLiteral("VER");
        QCOMPARE(durum(t, id), durumu);
        QCOMPARE(kalemKolonu(t, id, QStringLiteral("TIPI")).toString(), sirket ? cekTipi::sirket() : cekTipi::musteri());
        QCOMPARE(kalemKolonu(t, id, t.noKolonu).toString(), QStringLiteral("C-17"));
        QCOMPARE(kalemKolonu(t, id, taraf + "CARIID").toLongLong(), m_a);
        QCOMPARE(kalemKolonu(t, id, taraf + "CARITARIH").toDate(), QDate::currentDate());
        QVERIFY(kalemKolonu(t, id, taraf + "CARISAAT").isNull());
        for (const char *k : {"CARIID", "CARITARIH", "CARISAAT"})
            QVERIFY(kalemKolonu(t, id, karsi + QLatin1String(k)).isNull());
        QCOMPARE(kalemKolonu(t, id, QStringLiteral("ASILCIRO")).toString(), sirket ? QString() : QStringLiteral("A"));
        QCOMPARE(kalemKolonu(t, id, QStringLiteral("ASILBORCLU")).toString(),
                 sirket ? QString() : QStringLiteral("ACME GIDA"));
        QCOMPARE(kalemKolonu(t, id, QStringLiteral("TUTAR")).toDouble(), 1234.56);
        QCOMPARE(kalemKolonu(t, id, QStringLiteral("DOVIZ")).toString(), QStringLiteral("EURO"));
        QCOMPARE(kalemKolonu(t, id, QStringLiteral("VADETARIHI")).toDate(), m_vade);
        QCOMPARE(kalemKolonu(t, id, QStringLiteral("ACIKLAMA")).toString(), QStringLiteral("ilk taksit"));
        if (t.bankaAdiVar)
            QCOMPARE(kalemKolonu(t, id, QStringLiteral("BANKAADI")).toString(), QStringLiteral("ZİRAAT"));
        for (const char *k : {"TAHKASAID", "TAHHESAPID", "DEVIR"})
            QVERIFY(kalemKolonu(t, id, QLatin1String(k)).isNull());

        const Satirlar s = satirlar();
        QCOMPARE(s.size(), 1);
        const QVariantMap giris{{"CARIID", m_a},
                                {"DNMID", AktifDonemID},
                                {"HRKKOD", "CH0000000000001"},
                                {"MODULID", id},
                                {"MODULADI", modul},
                                {"ISLEMADI", adi},
                                {"TARIH", QDate::currentDate()},
                                {"ISLEMAYI", ayAdi(QDate::currentDate().month())},
                                {sirket ? "BORC" : "ALACAK", 1234.56},
                                {"DOVIZ", "EURO"},
                                {"VADESI", m_vade},
                                {"VADEDRM", "D"},
                                {"GCKOD", sirket ? "C" : "G"},
                                {"ACIKLAMA", formatDate(m_vade) + QStringLiteral(",  C-17 , ilk taksit")},
                                {"ISLEMTIPI", tipi},
                                {"SAVEUSER", "Admin"}};
        QVariantMap satir = s.first();
        QVERIFY(satir.value("SAAT").isNull()); // 00:00
        satir.insert("SAAT", QTime(0, 1));
        const QString hata = satirFarki(satir, giris);
        QVERIFY2(hata.isEmpty(), qPrintable(hata));

        // the next F3 updates the same item and entry row; no due date leaves both empty
        f->txtTutar->setValue(99);
        f->txtKesideTarihi->clear();
        f->txtAciklama->clear();
        QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t.tablo)), 1);
        const Fark d = fark(s, satirlar());
        QVERIFY(d.eklenen.isEmpty() && d.silinen.isEmpty());
        QCOMPARE(d.degisen.first(), (QStringList{"ACIKLAMA", sirket ? "BORC" : "ALACAK", "EDITUSER", "VADEDRM", "VADESI"}));
        const QString anahtar = d.degisen.firstKey();
        QCOMPARE(satirlar()[anahtar].value("ACIKLAMA").toString(), QStringLiteral(",  C-17 , "));
        QVERIFY(satirlar()[anahtar].value("VADEDRM").isNull());
        QVERIFY(kalemKolonu(t, id, QStringLiteral("VADETARIHI")).isNull());
        QCOMPARE(kalemKolonu(t, id, QStringLiteral("TUTAR")).toDouble(), 99.0);
    }

    void entryRefusals_data()
    {
        QTest::addColumn<QString>("eksik");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("no client") << "cari" << "Cari Hesap Bilgisi Seçilmelidir.";
        QTest::newRow("no number") << "no" << "ÇEK NO Bilgisi Yazılmalıdır.";
        QTest::newRow("no Asıl/Ciro") << "asil" << "ÇEKİN ASIL/CİRO Durumu belirtilmelidir.";
        QTest::newRow("guest") << "misafir" << kMisafir;
    }
    void entryRefusals()
    {
        QFETCH(QString, eksik);
        QFETCH(QString, mesaj);
        msg::Recorder rec;
        Pencere<TfrmCekSenetKayit> f(new TfrmCekKayit);
        if (eksik != "cari")
            cariSec(f->txtUnvanSirket, m_a);
        if (eksik != "no")
            f->txtNo->setText(QStringLiteral("C-1"));
        if (eksik != "asil")
            f->rgAsilCiro->setItemIndex(1);
        if (eksik == "misafir")
            m_db->setUserType(kullaniciTuru::misafir());
        f->txtTutar->setValue(10);
        QCOMPARE(f->btnKaydetClick(), Sonuc::Reddedildi);
        QCOMPARE(rec.lastText(), mesaj);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TBLCEKLER")), 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TBLCARIHAR")), 0);
        QVERIFY(f->kayitId().isEmpty());
    }

    void entryEditsAndDeletesOnlyInItsEntryState()
    {
        const CekSenetTanimi &t = cekTanimi();
        const qint64 id = kalem(t, false, m_vade);
        msg::Recorder rec;
        Preset p;
        p.mode = Preset::Edit;
        p.id = id;
        Pencere<TfrmCekSenetKayit> f(new TfrmCekKayit(p));
        QCOMPARE(f->txtNo->text(), QStringLiteral("C-17"));
        QCOMPARE(f->rgAsilCiro->itemIndex(), 0);
        QCOMPARE(f->txtAsilBorclu->text(), QStringLiteral("ACME GIDA"));
        QCOMPARE(f->txtParaAdi->currentText(), QStringLiteral("DOLAR"));
        QVERIFY(!f->btnYeni->isEnabled() && f->btnKaydet->isEnabled() && !f->btnSil->isEnabled());

        // passed on in another window while this one was open: the edit no longer applies
        QCOMPARE(islem(t, id, CekIslem::CariyeCik, false).durum, BelgeSonucu::Yazildi);
        const Satirlar once = satirlar();
        f->txtTutar->setValue(5);
        QCOMPARE(f->btnKaydetClick(), Sonuc::Reddedildi);
        QCOMPARE(rec.lastText(), durumUyarisi(t, "MCC"));
        QVERIFY(fark(once, satirlar()).degisen.isEmpty());
        QCOMPARE(kalemKolonu(t, id, QStringLiteral("TUTAR")).toDouble(), 1500.25);

        // nor does a delete: it would leave the pass-on posting without its item
        Preset s = p;
        s.mode = Preset::Delete;
        Pencere<TfrmCekSenetKayit> g(new TfrmCekKayit(s));
        g->show();
        rec.answers << msg::Answer::Yes;
        QCOMPARE(g->btnSilClick(), Sonuc::Reddedildi);
        QVERIFY(!g.acik());
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TBLCEKLER")), 1);
        QCOMPARE(satirlar().size(), 2);

        // taken back, it is deleted with its entry row; the confirmation is the kind's
        QCOMPARE(islem(t, id, CekIslem::IadeAl, true).durum, BelgeSonucu::Yazildi);
        Pencere<TfrmCekSenetKayit> h(new TfrmCekKayit(s));
        h->show();
        rec.clear();
        rec.answers << msg::Answer::No;
        QCOMPARE(h->btnSilClick(), Sonuc::Vazgecildi);
        QVERIFY(h.acik());
        rec.answers << msg::Answer::Yes;
        QCOMPARE(h->btnSilClick(), Sonuc::Kaydedildi);
        QCOMPARE(rec.messages.first().text, t.silmeOnayi);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TBLCEKLER")), 0);
        QCOMPARE(satirlar().size(), 0);
    }

    // ---- state changes and their undo ----------------------------------------------

    void changeAndUndo_data()
    {
        QTest::addColumn<int>("evrak");
        QTest::addColumn<int>("kod");
        QTest::addColumn<QString>("tablo");
        QTest::addColumn<QString>("modul");
        QTest::addColumn<QString>("tipi");
        QTest::addColumn<QString>("adi");
        QTest::addColumn<QString>("sonra");
        QTest::addColumn<QString>("geri");
        QTest::addColumn<QString>("son");
        const int C = int(Evrak::Cek), S = int(Evrak::Senet);
        QTest::newRow("cheque passed on") << C << 1 << "TBLCARIHAR" << "Cek Cikis" << "MCC" << "Çek Çıkışı" << "MCC" << "P" << " Nolu Çek";
        QTest::newRow("cheque into a box") << C << 3 << "TBLKASAHAR" << "Cek Giris" << "CT" << "Çek Tahsilatı" << "KT" << "P" << " Nolu Çek";
        QTest::newRow("cheque into an account") << C << 4 << "TBLBNKHESAPHAR" << "Cek Giris" << "CT" << "Çek Tahsilatı" << "HT" << "P" << " Nolu Çek";
        QTest::newRow("cheque at the client") << C << 5 << "" << "" << "" << "" << "CT" << "MCC" << "";
        QTest::newRow("own cheque from a box") << C << 6 << "TBLKASAHAR" << "Sirket Ceki" << "CO" << "Çek Ödeme" << "KO" << "SCC" << " Nolu Çek";
        QTest::newRow("own cheque from an account") << C << 7 << "TBLBNKHESAPHAR" << "Sirket Ceki" << "CO" << "Çek Ödeme" << "HO" << "SCC" << " Nolu Çek";
        QTest::newRow("note passed on") << S << 1 << "TBLCARIHAR" << "Senet Cikis" << "MSC" << "Senet Çıkış" << "MSC" << "P" << " Nolu Senet";
        QTest::newRow("note into a box") << S << 3 << "TBLKASAHAR" << "Senet Giris" << "ST" << "Senet Tahsilatı" << "KT" << "P" << " Nolu Senet";
        QTest::newRow("note into an account") << S << 4 << "TBLBNKHESAPHAR" << "Senet Giris" << "ST" << "Senet Tahsilatı" << "HT" << "P" << " Nolu Senet";
        QTest::newRow("note at the client") << S << 5 << "" << "" << "" << "" << "CT" << "MSC" << "";
        QTest::newRow("own note from a box") << S << 6 << "TBLKASAHAR" << "Sirket Senedi" << "SO" << "Senet Ödeme" << "KO" << "SSC" << " Nolu Senet";
        QTest::newRow("own note from an account") << S << 7 << "TBLBNKHESAPHAR" << "Sirket Senedi" << "SO" << "Senet Ödeme" << "HO" << "SSC" << " Nolu Senet";
    }
    void changeAndUndo()
    {
        QFETCH(int, evrak);
        QFETCH(int, kod);
        QFETCH(QString, tablo);
        QFETCH(QString, modul);
        QFETCH(QString, tipi);
        QFETCH(QString, adi);
        QFETCH(QString, sonra);
        QFETCH(QString, geri);
        QFETCH(QString, son);
        const CekSenetTanimi &t = tanim(Evrak(evrak));
        const CekIslem op = CekIslem(kod);
        const bool sirket = kod >= 6;
        const qint64 id = kalem(t, sirket, m_vade);
        if (op == CekIslem::CarideTahsil)
            QCOMPARE(islem(t, id, CekIslem::CariyeCik, false).durum, BelgeSonucu::Yazildi);
        const Satirlar once = satirlar();
        const QString onceki = durum(t, id);
        msg::Recorder rec;

        // the save, through the window
        Pencere<TfrmCekSenetIslem> f(islemPenceresi(t, id, kod));
        QCOMPARE(f->windowTitle(), islemMetni(t, op));
        QVERIFY(f->btnKaydet->isEnabled());
        QVERIFY(!f->btnIslemiGeriAl->isEnabled());
        const Hesap hesap = gecis(t, op).hesap;
        QCOMPARE(f->txtKasaHesapBilgisi->isVisibleTo(f.get()), hesap != Hesap::Yok);
        if (op == CekIslem::CariyeCik)
            QVERIFY(f->txtUnvanSirket->keyValue().isNull()); // the user picks where it goes
        else
            QCOMPARE(f->txtUnvanSirket->keyValue().toLongLong(), sirket || op == CekIslem::CarideTahsil ? (sirket ? m_a : m_b) : m_a);
        if (op == CekIslem::CariyeCik)
            QVERIFY(f->txtUnvanSirket->setKeyValue(m_b));
        if (hesap != Hesap::Yok)
            QVERIFY(f->txtKasaHesapBilgisi->setKeyValue(hesap == Hesap::Kasa ? m_kasa : m_hesap));
        f->show();
        QCOMPARE(f->txtIslemTarih->value(), QDate::currentDate());
        QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
        QVERIFY(!f.acik()); // one operation per window
        QCOMPARE(rec.notices, QList<msg::Notice>{msg::Notice::Kaydedildi});
        QCOMPARE(durum(t, id), sonra);

        const Fark d = fark(once, satirlar());
        QVERIFY(d.silinen.isEmpty());
        const QString giris = QStringLiteral("TBLCARIHAR:%1")
                                  .arg(once.firstKey().section(QLatin1Char(':'), 1));
        if (tablo.isEmpty()) {
            QVERIFY(d.eklenen.isEmpty());
            QVERIFY(d.degisen.isEmpty());
        } else {
            QCOMPARE(d.eklenen.size(), 1);
            QVERIFY(d.eklenen.firstKey().startsWith(tablo + ':'));
            const bool giren = op == CekIslem::KasaTahsil || op == CekIslem::BankaTahsil;
            const QString kodu = tablo == "TBLCARIHAR" ? "CH0000000000002" : tablo == "TBLKASAHAR" ? "KH0000000000001" : "HH0000000000001";
            QVariantMap b{{"DNMID", AktifDonemID},
                          {"HRKKOD", kodu},
                          {"MODULID", id},
                          {"MODULADI", modul},
                          {"ISLEMADI", adi},
                          {"TARIH", QDate::currentDate()},
                          {"ISLEMAYI", ayAdi(QDate::currentDate().month())},
                          {giren ? "ALACAK" : "BORC", 1500.25},
                          {"DOVIZ", "DOLAR"},
                          {"GCKOD", giren ? "G" : "C"},
                          {"ACIKLAMA", formatDate(m_vade) + QStringLiteral(", C-17") + son},
                          {"ISLEMTIPI", tipi},
                          {"SAVEUSER", "Admin"}};
            if (tablo == "TBLCARIHAR")
                b.insert({{"CARIID", m_b}, {"VADESI", m_vade}, {"VADEDRM", "D"}});
            else if (tablo == "TBLKASAHAR")
                b.insert("KASAID", m_kasa);
            else
                b.insert("HESAPID", m_hesap);
            const QString hata = satirFarki(d.eklenen.first(), b);
            QVERIFY2(hata.isEmpty(), qPrintable(hata));
            if (op == CekIslem::CariyeCik) {
                QVERIFY(d.degisen.isEmpty()); // the giving client's entry row is untouched
                QCOMPARE(kalemKolonu(t, id, "VERCARIID").toLongLong(), m_b);
                QCOMPARE(kalemKolonu(t, id, "VERCARITARIH").toDate(), QDate::currentDate());
                QVERIFY(!kalemKolonu(t, id, "VERCARISAAT").isNull());
            } else {
                // collected or paid: the item's entry row is settled
                QCOMPARE(d.degisen.keys(), QStringList{giris});
                QCOMPARE(d.degisen.first(), (QStringList{"EDITUSER", "VADEDRM"}));
                QCOMPARE(satirlar()[giris].value("VADEDRM").toString(), QStringLiteral("T"));
                QCOMPARE(kalemKolonu(t, id, hesap == Hesap::Kasa ? "TAHKASAID" : "TAHHESAPID").toLongLong(),
                         hesap == Hesap::Kasa ? m_kasa : m_hesap);
            }
        }

        // the undo, through a window opened on the item's new state: the same
        // operation, "İşlem Geri Al" only ("2" for a pass-on)
        rec.clear();
        Pencere<TfrmCekSenetIslem> g(islemPenceresi(t, id, op == CekIslem::CariyeCik ? 2 : kod));
        QVERIFY(!g->btnKaydet->isEnabled());
        QVERIFY(g->btnIslemiGeriAl->isEnabled());
        QCOMPARE(g->btnKaydetClick(), Sonuc::Reddedildi); // F3 on a disabled save does nothing
        QVERIFY(rec.messages.isEmpty());
        QCOMPARE(g->btnIslemiGeriAlClick(), Sonuc::Kaydedildi);
        QVERIFY(!g.acik());
        QCOMPARE(durum(t, id), geri);
        QCOMPARE(durum(t, id), onceki);
        const Fark u = fark(once, satirlar());
        QVERIFY(u.eklenen.isEmpty());
        QVERIFY(u.silinen.isEmpty());
        if (tablo.isEmpty() || op == CekIslem::CariyeCik) {
            QVERIFY(u.degisen.isEmpty());
        } else {
            // the entry row is open again ("D": it has a due date); only its editor shows the round trip
            QCOMPARE(u.degisen.value(giris), QStringList{"EDITUSER"});
        }
        for (const char *k : {"TAHKASAID", "TAHHESAPID"})
            QVERIFY(kalemKolonu(t, id, QLatin1String(k)).isNull());
        if (op == CekIslem::CariyeCik)
            for (const char *k : {"VERCARIID", "VERCARITARIH", "VERCARISAAT"})
                QVERIFY(kalemKolonu(t, id, QLatin1String(k)).isNull());
    }

    void itemWithoutDueDate()
    {
        // no due date: the pass-on posting has none, its description starts with
        // ", ", and undoing a collection leaves the entry row without a due state
        const CekSenetTanimi &t = cekTanimi();
        const qint64 a = kalem(t, false, QDate());
        QCOMPARE(islem(t, a, CekIslem::CariyeCik, false).durum, BelgeSonucu::Yazildi);
        const QVariantMap cikis = satirlar().last();
        QVERIFY(cikis.value("VADESI").isNull() && cikis.value("VADEDRM").isNull());
        QCOMPARE(cikis.value("ACIKLAMA").toString(), QStringLiteral(", C-17 Nolu Çek"));

        const qint64 b = kalem(t, false, QDate());
        const QString giris = QStringLiteral("TBLCARIHAR:%1")
                                  .arg(field(QStringLiteral("SELECT ID FROM TBLCARIHAR WHERE MODULID = %1 AND MODULADI = 'Cek Giris'").arg(b)).toLongLong());
        QVERIFY(satirlar()[giris].value("VADEDRM").isNull());
        QCOMPARE(islem(t, b, CekIslem::KasaTahsil, false).durum, BelgeSonucu::Yazildi);
        QCOMPARE(satirlar()[giris].value("VADEDRM").toString(), QStringLiteral("T"));
        QCOMPARE(islem(t, b, CekIslem::KasaTahsil, true).durum, BelgeSonucu::Yazildi);
        QVERIFY(satirlar()[giris].value("VADEDRM").isNull());
    }

    void changeRefusals()
    {
        const CekSenetTanimi &t = cekTanimi();
        const qint64 id = kalem(t, false, m_vade);
        msg::Recorder rec;
        auto dene = [&](int kod, const std::function<void(TfrmCekSenetIslem *)> &hazirla, const QString &mesaj) {
            rec.clear();
            Pencere<TfrmCekSenetIslem> f(islemPenceresi(t, id, kod));
            f->show();
            hazirla(f.get());
            QCOMPARE(f->btnKaydetClick(), Sonuc::Reddedildi);
            QCOMPARE(rec.lastText(), mesaj);
            QVERIFY(f.acik()); // the window stays for the user to mend
        };
        dene(1, [](TfrmCekSenetIslem *) {}, t.cikisCariEksik);
        dene(1, [&](TfrmCekSenetIslem *f) { f->txtUnvanSirket->setKeyValue(m_a); },
             QStringLiteral("ALINAN CARİ ile VERİLEN CARİ aynı olamaz.."));
        dene(3, [](TfrmCekSenetIslem *) {}, QStringLiteral("KASA Bilgisini Seçmelisiniz.."));
        dene(4, [](TfrmCekSenetIslem *) {}, QStringLiteral("HESAP Bilgisini Seçmelisiniz.."));
        kilitle(QDate::currentDate().addDays(-1), QDate::currentDate());
        dene(3, [&](TfrmCekSenetIslem *f) { f->txtKasaHesapBilgisi->setKeyValue(m_kasa); }, kKesin);
        m_db->execute(QStringLiteral("DELETE FROM TBLKESINLESTIR"));
        m_db->setUserType(kullaniciTuru::misafir());
        dene(3, [&](TfrmCekSenetIslem *f) { f->txtKasaHesapBilgisi->setKeyValue(m_kasa); }, kMisafir);
        // a box given to another user is not this user's to post to
        m_db->execute(QStringLiteral("UPDATE TBLKASAKAYIT SET KULLANICIID = 999 WHERE ID = %1").arg(m_kasa));
        m_db->setUserType(kullaniciTuru::kullanici());
        dene(3, [&](TfrmCekSenetIslem *f) { f->txtKasaHesapBilgisi->setKeyValue(m_kasa); },
             QStringLiteral("Seçilen KASA başka bir kullanıcıya tanımlıdır, bu kasaya kayıt yapamazsınız. Kayıt yapılmadı."));
        m_db->execute(QStringLiteral("UPDATE TBLKASAKAYIT SET KULLANICIID = NULL"));
        m_db->setUserType(kullaniciTuru::yonetici());
        QCOMPARE(durum(t, id), QStringLiteral("P"));
        QCOMPARE(satirlar().size(), 1);

        // an undo removes no row dated inside the lock range
        QCOMPARE(islem(t, id, CekIslem::KasaTahsil, false).durum, BelgeSonucu::Yazildi);
        kilitle(QDate::currentDate(), QDate::currentDate());
        rec.clear();
        Pencere<TfrmCekSenetIslem> g(islemPenceresi(t, id, 3));
        QCOMPARE(g->btnIslemiGeriAlClick(), Sonuc::Reddedildi);
        QCOMPARE(rec.lastText(), kKesin);
        QCOMPARE(durum(t, id), QStringLiteral("KT"));
        QCOMPARE(satirlar().size(), 2);
    }

    // ---- one item, two windows or two PCs ------------------------------------------

    void twoWindowsCannotBothCollect()
    {
        const CekSenetTanimi &t = cekTanimi();
        const qint64 id = kalem(t, false, m_vade);
        msg::Recorder rec;
        Pencere<TfrmCekSenetIslem> kasa(islemPenceresi(t, id, 3));
        Pencere<TfrmCekSenetIslem> banka(islemPenceresi(t, id, 4));
        Pencere<TfrmCekSenetIslem> ikinci(islemPenceresi(t, id, 3));
        for (TfrmCekSenetIslem *f : {kasa.get(), banka.get(), ikinci.get()}) {
            f->show();
            QVERIFY(f->btnKaydet->isEnabled()); // all three opened on "Portföyde"
            f->txtKasaHesapBilgisi->setKeyValue(f == banka.get() ? m_hesap : m_kasa);
        }
        QCOMPARE(kasa->btnKaydetClick(), Sonuc::Kaydedildi);
        for (TfrmCekSenetIslem *f : {banka.get(), ikinci.get()}) {
            rec.clear();
            QCOMPARE(f->btnKaydetClick(), Sonuc::Reddedildi);
            QCOMPARE(rec.lastText(), durumUyarisi(t, "KT"));
            QVERIFY(rec.notices.isEmpty());
            // the window now shows what the item allows: only the box window's undo
            QVERIFY(!f->btnKaydet->isEnabled());
            QCOMPARE(f->btnIslemiGeriAl->isEnabled(), f == ikinci.get());
        }
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TBLKASAHAR")), 1);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TBLBNKHESAPHAR")), 0);
        QCOMPARE(durum(t, id), QStringLiteral("KT"));

        // and one undo only: the second window finds it back in the portfolio
        Pencere<TfrmCekSenetIslem> geri1(islemPenceresi(t, id, 3));
        Pencere<TfrmCekSenetIslem> geri2(islemPenceresi(t, id, 3));
        QCOMPARE(geri1->btnIslemiGeriAlClick(), Sonuc::Kaydedildi);
        QCOMPARE(geri2->btnIslemiGeriAlClick(), Sonuc::Reddedildi);
        QCOMPARE(rec.lastText(), durumUyarisi(t, "P"));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TBLKASAHAR")), 0);
        QCOMPARE(field(QStringLiteral("SELECT VADEDRM FROM TBLCARIHAR")).toString(), QStringLiteral("D"));
    }

    void twoPcsCannotBothCollect()
    {
        const CekSenetTanimi &t = senetTanimi();
        const qint64 id = kalem(t, false, m_vade);
        std::latch basla(2);
        BelgeSonucu burada, orada;
        std::thread diger([&] {
            fb::Connection c;
            fb::ConnectParams cp;
            cp.database = m_db->databasePath();
            c.open(cp);
            fb::Transaction tr(c);
            basla.arrive_and_wait();
            orada = islem(t, id, CekIslem::BankaTahsil, false, &tr);
        });
        basla.arrive_and_wait();
        burada = islem(t, id, CekIslem::KasaTahsil, false);
        diger.join();
        QCOMPARE(int(burada.durum == BelgeSonucu::Yazildi) + int(orada.durum == BelgeSonucu::Yazildi), 1);
        const BelgeSonucu &red = burada.durum == BelgeSonucu::Yazildi ? orada : burada;
        QCOMPARE(red.durum, BelgeSonucu::Reddedildi);
        QVERIFY(red.red.text.startsWith(t.islemYapilamaz));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TBLKASAHAR")) + count(QStringLiteral("SELECT COUNT(*) FROM TBLBNKHESAPHAR")), 1);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TBLCARIHAR WHERE VADEDRM = 'T'")), 1);
    }

    // ---- items carried over from the previous period --------------------------------

    void carriedOverItems()
    {
        // the new-period program copies open items with DEVIR "Devir" and no rows:
        // their entry and pass-on live in the clients' opening balances
        const CekSenetTanimi &t = cekTanimi();
        m_db->execute(QStringLiteral("INSERT INTO TBLCEKLER (CEKNO, TUTAR, DOVIZ, ALCARIID, VERCARIID, CEKINDURUMU, DEVIR, TIPI)"
                                     " VALUES ('D-1', 700, 'TL', %1, %2, 'MCC', 'Devir', 'Müşteri')").arg(m_a).arg(m_b));
        m_db->execute(QStringLiteral("INSERT INTO TBLCEKLER (CEKNO, TUTAR, DOVIZ, ALCARIID, CEKINDURUMU, DEVIR, TIPI)"
                                     " VALUES ('D-2', 300, 'TL', %1, 'P', 'Devir', 'Müşteri')").arg(m_a));
        const qint64 gecen = field(QStringLiteral("SELECT ID FROM TBLCEKLER WHERE CEKNO = 'D-1'")).toLongLong();
        const qint64 portfoy = field(QStringLiteral("SELECT ID FROM TBLCEKLER WHERE CEKNO = 'D-2'")).toLongLong();

        // taking back would leave B's opening balance without its cheque
        BelgeSonucu r = islem(t, gecen, CekIslem::IadeAl, true);
        QCOMPARE(r.durum, BelgeSonucu::Reddedildi);
        QCOMPARE(r.red.text, devirUyarisi());
        QCOMPARE(durum(t, gecen), QStringLiteral("MCC"));
        // collected at the client, and back, is the state alone
        QCOMPARE(islem(t, gecen, CekIslem::CarideTahsil, false).durum, BelgeSonucu::Yazildi);
        QCOMPARE(islem(t, gecen, CekIslem::CarideTahsil, true).durum, BelgeSonucu::Yazildi);

        // neither edited nor deleted by the entry window
        msg::Recorder rec;
        Preset p;
        p.mode = Preset::Edit;
        p.id = portfoy;
        Pencere<TfrmCekSenetKayit> f(new TfrmCekKayit(p));
        f->rgAsilCiro->setItemIndex(1);
        QCOMPARE(f->btnKaydetClick(), Sonuc::Reddedildi);
        QCOMPARE(rec.lastText(), devirUyarisi());
        r = belgeYaz([&](fb::Transaction &tr) { cekSenetSil(tr, t, portfoy); });
        QCOMPARE(r.durum, BelgeSonucu::Reddedildi);
        QCOMPARE(r.red.text, devirUyarisi());

        // collected in this period, it is undone like any other
        QCOMPARE(islem(t, portfoy, CekIslem::KasaTahsil, false).durum, BelgeSonucu::Yazildi);
        QCOMPARE(islem(t, portfoy, CekIslem::KasaTahsil, true).durum, BelgeSonucu::Yazildi);
        QCOMPARE(durum(t, portfoy), QStringLiteral("P"));
        QCOMPARE(satirlar().size(), 0);
    }

    // ---- the portfolio lists --------------------------------------------------------

    void listMenusFollowTheFocusedState_data()
    {
        QTest::addColumn<bool>("sirket");
        QTest::addColumn<QList<int>>("adimlar"); // changes made before the menu opens
        QTest::addColumn<QList<int>>("acik");
        QTest::newRow("Portföyde") << false << QList<int>{} << QList<int>{1, 3, 4};
        QTest::newRow("Cariye Çıkış") << false << QList<int>{1} << QList<int>{2, 5};
        QTest::newRow("Kasaya Tahsil") << false << QList<int>{3} << QList<int>{3};
        QTest::newRow("Hesaba Tahsil") << false << QList<int>{4} << QList<int>{4};
        QTest::newRow("Caride Tahsil") << false << QList<int>{1, 5} << QList<int>{5};
        QTest::newRow("own Cariye Çıkış") << true << QList<int>{} << QList<int>{6, 7};
        QTest::newRow("Kasadan Ödendi") << true << QList<int>{6} << QList<int>{6};
        QTest::newRow("Hesaptan Ödendi") << true << QList<int>{7} << QList<int>{7};
    }
    void listMenusFollowTheFocusedState()
    {
        QFETCH(bool, sirket);
        QFETCH(QList<int>, adimlar);
        QFETCH(QList<int>, acik);
        const CekSenetTanimi &t = senetTanimi();
        const qint64 id = kalem(t, sirket, m_vade);
        for (int k : adimlar)
            QCOMPARE(islem(t, id, CekIslem(k), false).durum, BelgeSonucu::Yazildi);
        Pencere<CekSenetListesi> l(qobject_cast<CekSenetListesi *>(Windows::open(pencere::TfrmSenetListesi)));
        QVERIFY(l.get());
        l->pgSayfalar->setCurrentIndex(sirket ? 1 : 0);
        QCOMPARE(l->aktifGrid()->rowCount(), 1);
        QCOMPARE(l->barMusteriIsl->isVisible(), !sirket);
        QCOMPARE(l->barSirketIsl->isVisible(), sirket);
        l->aktifGrid()->setCurrentRow(0);
        QMenu *menu = sirket ? l->popupSirket : l->popupMusteri;
        l->menuyuAyarla(menu);
        QList<int> gorulen;
        const QList<QAction *> eylemler{l->barCariyeCik, l->barIadeAl, l->barKasaTahsil, l->barBankaTahsil,
                                        l->barCarideTahsil, l->barKasadanOdeme, l->barHesaptanOdeme};
        for (int i = 0; i < eylemler.size(); ++i)
            if (menu->actions().contains(eylemler[i]) && eylemler[i]->isEnabled())
                gorulen << i + 1;
        QCOMPARE(gorulen, acik);

        // the first enabled item opens the state-change window on the focused item
        QPointer<QWidget> acilan;
        Windows::setOpenHook([&](const QString &, const Preset &, QWidget *w) { acilan = w; });
        eylemler[acik.first() - 1]->trigger();
        Windows::setOpenHook(nullptr);
        auto *f = qobject_cast<TfrmCekSenetIslem *>(acilan.data());
        QVERIFY(f);
        QCOMPARE(l->EditCaption->text(), QString::number(acik.first()));
        QCOMPARE(f->kayitIdSayi(), id);
        QCOMPARE(f->islem(), CekIslem(acik.first()));
        QCOMPARE(f->btnKaydet->isEnabled() || f->btnIslemiGeriAl->isEnabled(), true);
        QCOMPARE(f->parentWidget(), l.get()); // closing the list closes it
    }

    void listEditDeleteAndTabs()
    {
        const CekSenetTanimi &t = cekTanimi();
        const qint64 musteri = kalem(t, false, m_vade);
        const qint64 sirket = kalem(t, true, QDate());
        QCOMPARE(islem(t, musteri, CekIslem::CariyeCik, false).durum, BelgeSonucu::Yazildi);
        msg::Recorder rec;
        Pencere<CekSenetListesi> l(qobject_cast<CekSenetListesi *>(Windows::open(pencere::TfrmCekListesi)));
        QVERIFY(l.get());
        QVERIFY(l->grMusteri->isFindPanelVisible());
        QCOMPARE(l->grMusteri->rowCount(), 1);
        QCOMPARE(l->grMusteri->value(0, QStringLiteral("CEKINDURUMU")).toString(), QStringLiteral("Cariye Çıkış"));
        QCOMPARE(l->grMusteri->value(0, QStringLiteral("CEKVERILENCARI")).toString(), QStringLiteral("ÇINAR İNŞAAT"));

        int acilan = 0;
        Windows::setOpenHook([&](const QString &, const Preset &, QWidget *) { ++acilan; });
        l->grMusteri->setCurrentRow(0);
        for (QAction *a : {l->barDuzenle, l->barSil}) {
            rec.clear();
            a->trigger();
            QCOMPARE(rec.lastText(), t.islemYapilamaz);
        }
        QCOMPARE(acilan, 0);

        // the own tab holds the own cheque, in its entry state: opened for editing
        l->pgSayfalar->setCurrentIndex(1);
        QVERIFY(l->grSirket->isFindPanelVisible() && !l->grMusteri->isFindPanelVisible());
        QCOMPARE(l->grSirket->rowCount(), 1);
        QCOMPARE(l->grSirket->value(0, QStringLiteral("ID")).toLongLong(), sirket);
        l->grSirket->setCurrentRow(0);
        QPointer<QWidget> form;
        Windows::setOpenHook([&](const QString &, const Preset &, QWidget *w) { form = w; });
        l->barDuzenle->trigger();
        Windows::setOpenHook(nullptr);
        auto *k = qobject_cast<TfrmCekSenetKayit *>(form.data());
        QVERIFY(k);
        QVERIFY(k->sirket());
        QCOMPARE(k->windowTitle(), t.sirketKayitBasligi);
        QVERIFY(!k->rgAsilCiro->isVisibleTo(k));
        QCOMPARE(k->txtUnvanSirket->keyValue().toLongLong(), m_a);

        // a save there shows on the own tab without a change of tab
        k->txtTutar->setValue(42);
        QCOMPARE(k->btnKaydetClick(), Sonuc::Kaydedildi);
        QCOMPARE(l->pgSayfalar->currentIndex(), 1);
        QCOMPARE(l->grSirket->value(0, QStringLiteral("TUTAR")).toDouble(), 42.0);
        QCOMPARE(l->grSirket->summaryValue(QStringLiteral("TUTAR")).toDouble(), 42.0);
    }
};

QTEST_MAIN(TestCheques)
#include "tst_cheques.moc"
