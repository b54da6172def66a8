// The cash side as its staff see it: the cash-in, cash-out and opening
// entries, the cash box list, the cash statement with its running balance and
// its edit and delete by the stored type, and the two movement lists with
// their date rules, on a real company database.

#include "Pencere.h"
#include "SignedIn.h"
#include "TestMain.h"

#include "cash/uKasaAcilis.h"
#include "cash/uKasaCikis.h"
#include "cash/uKasaGiris.h"
#include "cash/uKasaHarFis.h"
#include "cash/uKasaHarList.h"
#include "cash/uKasaHspHrkt.h"
#include "cash/uKasaListe.h"
#include "cash/uSiraliKasaHarList.h"
#include "data/DataQuery.h"
#include "data/KodDegerleri.h"
#include "data/uDmDac.h"
#include "data/uDmDacSql.h"
#include "data/uGlobals.h"
#include "data/uKayit.h"
#include "platform/Edits.h"
#include "platform/LookupCombo.h"
#include "platform/Messages.h"
#include "platform/RadioGroup.h"
#include "platform/Registrations.h"
#include "platform/WindowRegistry.h"
#include "platform/grid/Grid.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

using namespace kv;

namespace {

// Refusal text for a change dated inside an active lock range. Two rows of entryRefusals expect
// it, once for the date typed into a new entry and once for the date of the row already stored.
const QString kKesin = QStringLiteral("Kesinleştirilen tarih aralığında EKLEME, DÜZENLEME ve SİLME yapılamaz...");

/// A window opened through the registry: what it was asked with.
struct Acilan
{
    // The name as the open hook received it, compared with the window names that the list and the
    // statement are expected to ask for.
    QString ad;
    // Kept by value, so mode, id, owner and start values can still be checked after the opening
    // call has returned.
    Preset preset;
};

/// Stands for a window this tree does not build yet (the bank-to-box transfer).
class SahteGiris : public QWidget, public PresetForm
{
public:
    // The preset is dropped on purpose: the checks for this window read what the open hook
    // recorded, so the form needs no fields of its own.
    void applyPreset(const Preset &) override {}
};

} // namespace

// One database and one set of boxes, users and clients serve the whole run. Movement rows, lock
// ranges, added currencies, the code series and the sign-in are put back by init before a test,
// and windows are destroyed by cleanup after it. A test may therefore count rows in TBLKASAHAR
// from zero, but must not change the boxes or users without restoring them.
class TestCashLists : public QObject
{
    Q_OBJECT
    std::unique_ptr<kvtest::SignedIn> m_db;
    // Row IDs of three boxes and one client. m_kasa comes with the signed-in database, m_kasa2 is
    // assigned to m_kullanici and m_baskaKasa to a different user, which is what the visibility
    // checks rest on.
    qint64 m_kasa = 0, m_kasa2 = 0, m_baskaKasa = 0, m_cari = 0;
    // m_kod numbers the rows that hareket inserts. It is not reset between tests, so two such rows
    // of one run cannot get the same HRKKOD.
    int m_admin = 0, m_kullanici = 0, m_kod = 0;
    // Filled by the hook set in initTestCase. Opening a statement or list may add to it as well,
    // so a test that checks the size clears it right before the click it measures.
    QList<Acilan> m_acilanlar;

    // Reads through the database helper and not through a window's dataset, so the checks see what
    // was stored and not what a form still holds.
    QVariant field(const QString &sql) { return m_db->scalar(sql); }
    int count(const QString &sql) { return field(sql).toInt(); }

    /// Inserts a row on a connection of its own and returns its ID.
    qint64 ekle(const QString &tablo, const QString &sql)
    {
        // The second argument carries the column list and the VALUES part. It is appended after
        // arg() has run, so a percent sign inside it is not mistaken for a placeholder.
        m_db->execute(QStringLiteral("INSERT INTO %1 ").arg(tablo) + sql);
        // The highest ID is the new row's as long as IDs rise and nothing else inserts into the
        // table between the two statements.
        return field(QStringLiteral("SELECT MAX(ID) FROM %1").arg(tablo)).toLongLong();
    }

    /// A cash row as another window or the new-period program left it.
    qint64 hareket(qint64 kasa, const QString &tip, const QString &gc, double tutar, const QDate &tarih,
                   const QString &islemAdi = QString(), const QString &doviz = QStringLiteral("TL"),
                   qint64 modulId = 0, const QString &modulAdi = QString())
    {
        // Direction decides the amount column: "G" goes to ALACAK, anything else to BORC. The
        // other column is left out of the INSERT, so a cash-out of 30 is written as BORC 30.00
        // with no ALACAK value.
        const QString kolon = gc == QLatin1String("G") ? QStringLiteral("ALACAK") : QStringLiteral("BORC");
        // the client of a collection or payment
        const QString cari = modulAdi == modulAdi::cari() ? QString::number(modulId) : QStringLiteral("NULL");
        // An empty text becomes NULL and not an empty string, which matters for rows without an
        // ISLEMADI. Quotes are not doubled, so texts passed here must hold no apostrophe.
        auto lit = [](const QString &s) { return s.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + s + QLatin1Char('\''); };
        // Each arg() call fills the lowest placeholder numbers still left, so the calls must stay
        // in the order %1 to %14. A new column needs its value at the matching place in the chain,
        // or later values shift into the wrong columns.
        return ekle(QStringLiteral("TBLKASAHAR"), QStringLiteral("(KASAID, DNMID, HRKKOD, TARIH, SAAT, ISLEMAYI, %1, DOVIZ,"
                                   " GCKOD, ISLEMADI, ISLEMTIPI, MODULID, MODULADI, ACIKLAMA, CARIID)"
                                   " VALUES (%2, %3, 'KH%4', '%5', '10:00', '%6', %7, '%8', '%9', %10, '%11', %12, %13, 'x', %14)")
                        .arg(kolon)
                        .arg(kasa)
                        .arg(AktifDonemID)
                        .arg(++m_kod, 13, 10, QLatin1Char('0'))
                        .arg(tarih.toString(Qt::ISODate), ayAdi(tarih.month()))
                        .arg(tutar, 0, 'f', 2)
                        .arg(doviz, gc, lit(islemAdi), tip)
                        .arg(modulId ? QString::number(modulId) : QStringLiteral("NULL"), lit(modulAdi), cari));
    }

    // Start values for a new entry, keyed by the names of the form's fields. The mode is left at
    // its default, which entryRefusals relies on being New. The time is fixed at 9:30 so that the
    // stored SAAT can be compared exactly.
    Preset yeni(qint64 kasa, double tutar)
    {
        Preset p;
        p.values = {{QStringLiteral("txtKasaBilgisi"), kasa},
                    {QStringLiteral("txtTarih"), QDate::currentDate()},
                    {QStringLiteral("txtSaat"), QTime(9, 30)},
                    {QStringLiteral("txtParaAdi"), doviz::tl()},
                    {QStringLiteral("txtToplamTutar"), tutar}};
        return p;
    }

    // Carries just the mode and the row ID. The form has to load the field values from the stored
    // row, which is what the edit tests then check.
    static Preset modda(Preset::Mode mod, qint64 id)
    {
        Preset p;
        p.mode = mod;
        p.id = id;
        return p;
    }

    // Builds the form directly, without the window registry, so the open hook records nothing.
    // Acilis leaves the switch for the last return. The result is a new object that the callers
    // hand to a Pencere holder.
    TfrmKasaHarFis *fisPenceresi(KasaFisTuru tur, const Preset &p)
    {
        switch (tur) {
        case KasaFisTuru::Giris: return new TfrmKasaGiris(p);
        case KasaFisTuru::Cikis: return new TfrmKasaCikis(p);
        case KasaFisTuru::Acilis: break;
        }
        return new TfrmKasaAcilis(p);
    }

    // Type and ID have to change together: the type brings the restrictions of an ordinary user,
    // the ID decides which boxes count as their own. init restores both. Look-ups opened before
    // the call keep the boxes they have already listed.
    void kullaniciOl()
    {
        m_db->setUserType(kullaniciTuru::kullanici());
        AktifKullaniciID = m_kullanici;
    }

    // Finds a window that is already open, without creating one. The cast gives null if the
    // instance is of another class, so callers check the result before using it.
    template <class T>
    T *acik(QLatin1StringView ad)
    {
        return qobject_cast<T *>(Windows::instance(ad));
    }

private slots:
    // The order matters: the signed-in database has to exist before rows are inserted and the
    // current user is read, and the look-ups are opened last so that they contain the new rows.
    void initTestCase()
    {
        m_db = std::make_unique<kvtest::SignedIn>();
        registerCashWindows();
        // Modal windows would otherwise wait for a user. With an empty runner the opening call
        // returns at once and leaves the form alive for inspection.
        Windows::setModalRunner([](QWidget *) {});
        // Captures this, so cleanupTestCase has to remove the hook before the test object goes
        // away.
        Windows::setOpenHook([this](const QString &ad, const Preset &p, QWidget *) { m_acilanlar.append({ad, p}); });
        // Kept because kullaniciOl overwrites the global; init signs this user in again.
        m_admin = AktifKullaniciID;
        // An ordinary user. The box KS00002 below is assigned to this ID, and kullaniciOl switches
        // to it.
        m_kullanici = int(ekle(QStringLiteral("TBLKULLKAYIT"), QStringLiteral("(KULLANICIADI, TURU) VALUES ('AYSE', 'Kullanıcı')")));
        const int baska =
            int(ekle(QStringLiteral("TBLKULLKAYIT"), QStringLiteral("(KULLANICIADI, TURU) VALUES ('MEHMET', 'Kullanıcı')")));
        m_kasa = m_db->kasaId();
        m_kasa2 = ekle(QStringLiteral("TBLKASAKAYIT"), QStringLiteral("(KASAKOD, KASAADI, KAYITDURUM, KULLANICIID)"
                                      " VALUES ('KS00002', 'ŞUBE', 'Diğer', %1)").arg(m_kullanici));
        // Assigned to the second user, so it must be missing from the first user's box list and be
        // refused by the statement and by a save.
        m_baskaKasa = ekle(QStringLiteral("TBLKASAKAYIT"), QStringLiteral("(KASAKOD, KASAADI, KAYITDURUM, KULLANICIID)"
                                          " VALUES ('KS00003', 'MEHMET KASA', 'Diğer', %1)").arg(baska));
        m_cari = ekle(QStringLiteral("TBLCARIKAYIT"), QStringLiteral("(CARIKOD, UNVANSIRKET, KAYITDURUMU)"
                                     " VALUES ('CR1', 'ACME GIDA', 'Aktif')"));
        // Two operation names of different TURU. The statement test expects a row with the first
        // name to be hidden from an ordinary user; the entry tests pick the second one in their
        // combo.
        m_db->execute(QStringLiteral("INSERT INTO TBLISLEMADITNM (ISLEMADI, TURU) VALUES ('MUHASEBE ÜCRETİ', 'MÜKELLEF')"));
        m_db->execute(QStringLiteral("INSERT INTO TBLISLEMADITNM (ISLEMADI, TURU) VALUES ('KİRA', 'DİĞER')"));
        frmDmDac->QryIslemAdiLook.open();
        frmDmDac->QryCariLookup.open();
    }
    void cleanupTestCase()
    {
        // The hooks and registrations are removed while the database still exists; m_db is
        // released last, after everything that could reach it.
        Windows::setOpenHook({});
        Windows::setModalRunner({});
        Windows::clearRegistrations();
        m_db.reset();
    }
    void init()
    {
        // The administrator is restored first, because the box look-up opened further down depends
        // on who is signed in.
        m_db->setUserType(kullaniciTuru::yonetici());
        AktifKullaniciID = m_admin;
        m_db->execute(QStringLiteral("DELETE FROM TBLCARIHAR"));
        m_db->execute(QStringLiteral("DELETE FROM TBLKASAHAR"));
        m_db->execute(QStringLiteral("DELETE FROM TBLBNKHESAPHAR"));
        // A lock range left by a refusal test would make later saves on the same date fail.
        m_db->execute(QStringLiteral("DELETE FROM TBLKESINLESTIR"));
        // Keeps the first three currencies. statementListsACurrencyAddedLater adds ID 4 and
        // expects it at index 3, which holds only while there are exactly three before it.
        m_db->execute(QStringLiteral("DELETE FROM TBLPARABIRIM WHERE ID > 3"));
        // The entry tests expect the first saved code to be KH0000000000001, whatever ran before
        // them.
        m_db->resetCodeSeries();
        kutuSecimleriniUygula();
        // Opened again for each test, as the sign-in may have changed since the last one.
        frmDmDac->QryKasaLookup.open();
        m_acilanlar.clear();
    }
    void cleanup()
    {
        // an entry form owned by a statement goes with it
        QList<QPointer<QWidget>> acik;
        // The pointers are guarded because deleting one window can destroy others that it owns.
        // Such an entry then turns null, and deleting null does nothing; plain pointers would be
        // deleted twice.
        for (QWidget *w : Windows::openWindows())
            acik.append(w);
        for (const QPointer<QWidget> &w : acik)
            delete w.data();
        // Windows closed with deleteLater are destroyed here and now, so they do not live on into
        // the next test and react to its data.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // the stand-ins of a test go
        Windows::clearRegistrations();
        // Clearing drops the real registrations too, not just those a test added, so the cash
        // windows have to be registered again.
        registerCashWindows();
    }

    // ---- the table of cash movement types ----------------------------------------

    void everyStoredCashTypeIsInTheTable()
    {
        // what the writers store, the statement shows and opens by
        for (const QString &k : {kasaTip::KA(), kasaTip::KG(), kasaTip::KC(), kasaTip::KO(), kasaTip::KT(),
                                 kasaTip::KVC(), kasaTip::KVG(), kasaTip::HSV(), kasaTip::KSV(), kasaTip::CT(),
                                 kasaTip::ST(), kasaTip::CO(), kasaTip::SO()}) {
            // A type without a table entry must stop the test here, since the next checks read
            // through this pointer. QVERIFY2 returns from the function on failure and prints the
            // code.
            const HareketTuru *t = kasaHareketTuru(k);
            QVERIFY2(t, qPrintable(k));
            // Compares addresses: looking up the entry's text must lead back to the same entry.
            // Two types sharing a text would send the statement to the wrong window.
            QCOMPARE(kasaHareketTuruMetinden(t->metin), t); // texts are unique
            QCOMPARE(kodMetni(Cozum::KasaK, k), t->metin);
            if (t->acma == BelgeAcma::Satir || t->acma == BelgeAcma::Virman)
                QVERIFY2(!t->pencere.isEmpty(), qPrintable(k));
        }
        // Equal sizes show that the decoding table has no types beyond those of the movement
        // table, which the loop over known codes would not notice.
        QCOMPARE(cozumTablosu(Cozum::KasaK).size(), kasaHareketTurleri().size());
        // the finders keep their own text for a cheque received
        QCOMPARE(kodMetni(Cozum::KasaBul, QStringLiteral("CG")), QStringLiteral("Çek Girişi"));
    }

    // ---- cash in, cash out, opening card -------------------------------------------

    void entryWritesOneRow_data()
    {
        // In these columns "kolon" names the amount column that must be filled and "bos" the one
        // that must stay NULL. "acilisGiris" has an effect on the opening card alone, where it
        // chooses the direction.
        QTest::addColumn<int>("tur");
        QTest::addColumn<bool>("acilisGiris");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("gc");
        QTest::addColumn<QString>("kolon");
        QTest::addColumn<QString>("bos");
        QTest::addColumn<QVariant>("islemAdi");
        QTest::addColumn<QString>("aciklama");
        QTest::newRow("cash in") << int(KasaFisTuru::Giris) << false << "KG" << "G" << "ALACAK" << "BORC"
                                 << QVariant(QStringLiteral("KİRA")) << "kira";
        QTest::newRow("cash out") << int(KasaFisTuru::Cikis) << false << "KC" << "C" << "BORC" << "ALACAK"
                                  << QVariant(QStringLiteral("KİRA")) << "kira";
        // Both opening rows store type KA. The direction shows in GCKOD, in the amount column and
        // in ISLEMADI, whose text changes between Toplam Çıkış and Toplam Giriş.
        QTest::newRow("opening out") << int(KasaFisTuru::Acilis) << false << "KA" << "C" << "BORC" << "ALACAK"
                                     << QVariant(QStringLiteral("Toplam Çıkış")) << "KASA AÇILIŞ KARTI";
        QTest::newRow("opening in") << int(KasaFisTuru::Acilis) << true << "KA" << "G" << "ALACAK" << "BORC"
                                    << QVariant(QStringLiteral("Toplam Giriş")) << "KASA AÇILIŞ KARTI";
    }
    void entryWritesOneRow()
    {
        QFETCH(int, tur);
        QFETCH(bool, acilisGiris);
        QFETCH(QString, tip);
        QFETCH(QString, gc);
        QFETCH(QString, kolon);
        QFETCH(QString, bos);
        QFETCH(QVariant, islemAdi);
        QFETCH(QString, aciklama);
        msg::Recorder rec;
        Pencere<TfrmKasaHarFis> f(fisPenceresi(KasaFisTuru(tur), yeni(m_kasa, 1234.56)));
        // The opening card has no operation name or document number field, so these pointers are
        // null there and the direction radio group is used instead.
        if (f->txtIslemAdi) {
            f->txtIslemAdi->setKeyValue(QStringLiteral("KİRA"));
            // The blanks around this text and the description check trimming: E-1 and kira are
            // expected in the row.
            f->txtEvrakNo->setText(QStringLiteral(" E-1 "));
            f->txtAciklama->setPlainText(QStringLiteral(" kira "));
        } else {
            f->rbCikisGiris->setItemIndex(acilisGiris ? 1 : 0);
        }
        // A new entry has no stored row yet, so there is nothing to delete.
        QVERIFY(!f->btnSil->isEnabled());
        QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
        QCOMPARE(rec.notices, QList<msg::Notice>{msg::Notice::Kaydedildi});
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TBLKASAHAR")), 1);
        // Read after the save, since the row ID does not exist before it.
        const qint64 id = f->kayitIdSayi();
        // Queries the table again at each call, so the same helper also shows the state after the
        // second save.
        auto k = [&](const QString &c) {
            return field(QStringLiteral("SELECT %1 FROM TBLKASAHAR WHERE ID = %2").arg(c).arg(id));
        };
        QCOMPARE(f->txtKasaHarKod->text(), QStringLiteral("KH0000000000001"));
        QCOMPARE(k("KASAID").toLongLong(), m_kasa);
        QCOMPARE(k("ISLEMTIPI").toString(), tip);
        QCOMPARE(k("GCKOD").toString(), gc);
        QCOMPARE(k(kolon).toDouble(), 1234.56);
        QVERIFY(k(bos).isNull());
        QCOMPARE(k("ISLEMADI"), islemAdi);
        QCOMPARE(k("ACIKLAMA").toString(), aciklama);
        QCOMPARE(k("SAAT").toTime(), QTime(9, 30));
        QCOMPARE(k("ISLEMAYI").toString(), ayAdi(QDate::currentDate().month()));
        QCOMPARE(k("DNMID").toInt(), AktifDonemID);
        QCOMPARE(k("SAVEUSER").toString(), QStringLiteral("Admin"));
        // A plain entry belongs to no client, bank account or other document. A value here would
        // link the row to something that does not exist.
        for (const char *c : {"CARIID", "HESAPID", "MODULID", "MODULADI", "VADESI"})
            QVERIFY(k(QLatin1String(c)).isNull());
        if (f->txtEvrakNo)
            QCOMPARE(k("EVRAKNO").toString(), QStringLiteral("E-1"));
        else
            QVERIFY(k("EVRAKNO").isNull());

        // the next F3 updates the same row with the code shown
        f->txtToplamTutar->setValue(10);
        // Midnight stands for "no time given": the update is expected to store NULL in SAAT and
        // not 00:00, replacing the earlier 9:30.
        f->txtSaat->setTime(QTime(0, 0));
        QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TBLKASAHAR")), 1);
        QCOMPARE(k(kolon).toDouble(), 10.0);
        QVERIFY(k("SAAT").isNull());
        QCOMPARE(k("HRKKOD").toString(), QStringLiteral("KH0000000000001"));
        QCOMPARE(k("EDITUSER").toString(), QStringLiteral("Admin"));
    }

    void openingCardChangesDirectionAndKeepsItsText()
    {
        msg::Recorder rec;
        // Unlike the other two entries, this form keeps the leading blanks of its description and
        // fills in a standard text when the field is empty. The test saves as "in", then reverses
        // the same row to "out" through a second form.
        Pencere<TfrmKasaHarFis> f(fisPenceresi(KasaFisTuru::Acilis, yeni(m_kasa, 500)));
        QVERIFY(!f->btnYazdir->isVisibleTo(f.get()));
        QVERIFY(!f->txtIslemAdi && !f->txtEvrakNo);
        QCOMPARE(f->rbCikisGiris->itemIndex(), 0);
        f->rbCikisGiris->setItemIndex(1);
        f->txtAciklama->setPlainText(QStringLiteral("  devir"));
        QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
        const qint64 id = f->kayitIdSayi();
        QCOMPARE(field(QStringLiteral("SELECT ACIKLAMA FROM TBLKASAHAR")).toString(), QStringLiteral("  devir"));

        // A second form on the same row shows that direction and amount come back from the
        // database and not from the first form.
        Pencere<TfrmKasaHarFis> e(fisPenceresi(KasaFisTuru::Acilis, modda(Preset::Edit, id)));
        QCOMPARE(e->rbCikisGiris->itemIndex(), 1);
        QCOMPARE(e->txtToplamTutar->value(), 500.0);
        e->rbCikisGiris->setItemIndex(0);
        e->txtAciklama->clear();
        QCOMPARE(e->btnKaydetClick(), Sonuc::Kaydedildi);
        // On a change of direction the old column must be emptied: 500 moves from ALACAK to BORC.
        // If both stayed filled, the row would cancel itself out in a balance.
        QVERIFY(field(QStringLiteral("SELECT ALACAK FROM TBLKASAHAR")).isNull());
        QCOMPARE(field(QStringLiteral("SELECT BORC FROM TBLKASAHAR")).toDouble(), 500.0);
        QCOMPARE(field(QStringLiteral("SELECT GCKOD FROM TBLKASAHAR")).toString(), QStringLiteral("C"));
        QCOMPARE(field(QStringLiteral("SELECT ISLEMADI FROM TBLKASAHAR")).toString(), QStringLiteral("Toplam Çıkış"));
        QCOMPARE(field(QStringLiteral("SELECT ACIKLAMA FROM TBLKASAHAR")).toString(), QStringLiteral("KASA AÇILIŞ KARTI"));
    }

    void entryRefusals_data()
    {
        // "durum" selects the setup step in the switch of entryRefusals, so the numbers here and
        // the case labels there must be changed together.
        QTest::addColumn<int>("durum");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<int>("sonuc");
        QTest::newRow("guest") << 0 << "Misafir Kullanıcılar SİLME ve DÜZENLEME yapamaz" << int(Sonuc::Reddedildi);
        QTest::newRow("no box") << 1 << "KASA Bilgisi Seçilmelidir." << int(Sonuc::Reddedildi);
        QTest::newRow("no date") << 2 << "İŞLEM TARİHİ Bilgisi Seçilmelidir." << int(Sonuc::Reddedildi);
        QTest::newRow("locked date") << 3 << kKesin << int(Sonuc::Reddedildi);
        QTest::newRow("stored row locked") << 4 << kKesin << int(Sonuc::Reddedildi);
        QTest::newRow("another user's box") << 5 << "başka bir kullanıcıya tanımlıdır" << int(Sonuc::Reddedildi);
        // This save fails without a refusal message: the form was valid, but its row is gone. The
        // empty text makes the test skip the message check, and the result differs from the
        // refused cases.
        QTest::newRow("row deleted meanwhile") << 6 << "" << int(Sonuc::Kaydedilmedi);
    }
    void entryRefusals()
    {
        QFETCH(int, durum);
        QFETCH(QString, mesaj);
        QFETCH(int, sonuc);
        const QDate dun = QDate::currentDate().addDays(-1);
        Preset p = yeni(m_kasa, 75);
        // The row has to exist before the form is built, because an edit form loads it. It is
        // dated yesterday, so that case 4 can lock that day and leave today open.
        if (durum == 4 || durum == 6) {
            // an edit of a stored row
            p.mode = Preset::Edit;
            p.id = hareket(m_kasa, kasaTip::KG(), gcKod::G(), 75, dun);
        }
        msg::Recorder rec;
        Pencere<TfrmKasaHarFis> f(fisPenceresi(KasaFisTuru::Giris, p));
        // The obstacle is set up after the form has opened, so it is the save that has to notice
        // it, not the opening.
        switch (durum) {
        case 0: m_db->setUserType(kullaniciTuru::misafir()); break;
        case 1: f->txtKasaBilgisi->clear(); break;
        case 2: f->txtTarih->clear(); break;
        case 3:
            m_db->execute(QStringLiteral("INSERT INTO TBLKESINLESTIR (BASLAMATARIH, BITISTARIH, DURUM)"
                                         " VALUES ('%1', '%1', 'Aktif')").arg(QDate::currentDate().toString(Qt::ISODate)));
            break;
        case 4:
            // moving a locked row out of the lock range
            m_db->execute(QStringLiteral("INSERT INTO TBLKESINLESTIR (BASLAMATARIH, BITISTARIH, DURUM)"
                                         " VALUES ('%1', '%1', 'Aktif')").arg(dun.toString(Qt::ISODate)));
            // Today is not locked, so a check of the typed date alone would let this pass. The
            // stored date, yesterday, has to be checked as well.
            f->txtTarih->setValue(QDate::currentDate());
            break;
        case 5:
            kullaniciOl();
            f->txtKasaBilgisi->setKeyValue(m_baskaKasa); // listed before the sign-in changed
            f->EditKasaID->setText(QString::number(m_baskaKasa));
            break;
        case 6: m_db->execute(QStringLiteral("DELETE FROM TBLKASAHAR")); break;
        }
        // Snapshot of amount and date taken after the setup and just before the save. An empty
        // table gives an empty text, so the comparison below also catches a row that was wrongly
        // inserted, for example in place of the deleted one.
        const QString once = field(QStringLiteral("SELECT LIST(ALACAK || TARIH) FROM TBLKASAHAR")).toString();
        f->txtToplamTutar->setValue(99);
        QCOMPARE(int(f->btnKaydetClick()), sonuc);
        if (!mesaj.isEmpty())
            QVERIFY2(rec.lastText().contains(mesaj), qPrintable(rec.lastText()));
        QVERIFY(!rec.notices.contains(msg::Notice::Kaydedildi));
        QCOMPARE(field(QStringLiteral("SELECT LIST(ALACAK || TARIH) FROM TBLKASAHAR")).toString(), once);
        // A refused new entry must not show a movement code, as none was stored; an edit keeps
        // showing the code of its row.
        QCOMPARE(f->txtKasaHarKod->text().isEmpty(), p.mode == Preset::New);
    }

    void editKeepsTheStoredMonthAndDeleteCloses()
    {
        // Saving without touching the month must leave it alone. If the form derived ISLEMAYI from
        // the date again, a row booked to another month would move silently.
        const qint64 id = hareket(m_kasa, kasaTip::KC(), gcKod::C(), 40, QDate::currentDate());
        // booked to another month than its date's
        m_db->execute(QStringLiteral("UPDATE TBLKASAHAR SET ISLEMAYI = 'Ocak', EVRAKNO = 'Ç-7' WHERE ID = %1").arg(id));
        msg::Recorder rec;
        Pencere<TfrmKasaHarFis> e(fisPenceresi(KasaFisTuru::Cikis, modda(Preset::Edit, id)));
        QCOMPARE(e->txtIslemAyi->currentText(), QStringLiteral("Ocak"));
        QCOMPARE(e->txtEvrakNo->text(), QStringLiteral("Ç-7"));
        QCOMPARE(e->txtToplamTutar->value(), 40.0);
        // Edit mode allows saving only. Delete mode, opened further down, is the reverse.
        QVERIFY(!e->btnYeni->isEnabled() && e->btnKaydet->isEnabled() && !e->btnSil->isEnabled());
        QCOMPARE(e->btnKaydetClick(), Sonuc::Kaydedildi);
        QCOMPARE(field(QStringLiteral("SELECT ISLEMAYI FROM TBLKASAHAR")).toString(), QStringLiteral("Ocak"));

        Pencere<TfrmKasaHarFis> s(fisPenceresi(KasaFisTuru::Cikis, modda(Preset::Delete, id)));
        // Shown first, so that the closing checked at the end is a real change of state.
        s->show();
        QVERIFY(!s->btnKaydet->isEnabled() && s->btnSil->isEnabled());
        // The answer has to be queued before the click, as the recorder replies to the
        // confirmation question with it.
        rec.answers = {msg::Answer::Yes};
        // A successful delete reports the same result value as a successful save.
        QCOMPARE(s->btnSilClick(), Sonuc::Kaydedildi);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TBLKASAHAR")), 0);
        QVERIFY(!s.acik());
    }

    // ---- what the windows show ------------------------------------------------------

    void aSaveShowsInEveryOpenWindow()
    {
        // The three windows are opened before the entry is saved, and the entry gets none of them
        // as owner. They must still show the new row without a refresh by the user.
        auto *liste = qobject_cast<TfrmKasaListe *>(Windows::open(pencere::TfrmKasaListe));
        auto *ekstre = TfrmKasaHarList::kasaIcinAc(m_kasa);
        auto *hareketler = qobject_cast<TfrmSiraliKasaHarList *>(Windows::open(pencere::TfrmSiraliKasaHarList));
        QVERIFY(liste && ekstre && hareketler);
        QCOMPARE(ekstre->cxGrid1->rowCount(), 0);
        // a range chosen in the movement list: the writer's refresh lists every date again
        hareketler->txtBaslamaTarihi->setValue(QDate(2000, 1, 1));
        QCOMPARE(hareketler->txtBitisTarihi->value(), QDate(2000, 1, 31));

        msg::Recorder rec;
        Pencere<TfrmKasaHarFis> f(fisPenceresi(KasaFisTuru::Giris, yeni(m_kasa, 250)));
        QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
        QCOMPARE(ekstre->cxGrid1->rowCount(), 1);
        // The grid shows the decoded text where the table holds KG;
        // statementOpensTheWindowOfTheRowsType depends on the way back from such a text.
        QCOMPARE(ekstre->cxGrid1->value(0, QStringLiteral("ISLEMTIPI")).toString(), QStringLiteral("Kasa Giriş"));
        QCOMPARE(liste->grKasalar->value(0, QStringLiteral("KALAN")).toDouble(), 250.0);
        QCOMPARE(liste->QryKasaAylikDrm->count(), 1);
        QCOMPARE(hareketler->cxGrid1->rowCount(), 1);
        // The empty date fields explain the visible row: with January 2000 still in force, today's
        // entry would have been filtered out.
        QVERIFY(!hareketler->txtBaslamaTarihi->value().isValid() && !hareketler->txtBitisTarihi->value().isValid());
    }

    void statementRunningBalanceRangeAndTotals()
    {
        // Offsets from 10 March place the rows on 20 March and 4 April, and the dollar row on 11
        // March. The last one must stay out of the TL statement.
        const QDate d(QDate::currentDate().year(), 3, 10);
        hareket(m_kasa, kasaTip::KG(), gcKod::G(), 100, d);
        hareket(m_kasa, kasaTip::KC(), gcKod::C(), 30, d.addDays(10));
        hareket(m_kasa, kasaTip::KT(), gcKod::G(), 20, d.addDays(25), QString(), doviz::tl(), m_cari, modulAdi::cari());
        hareket(m_kasa, kasaTip::KG(), gcKod::G(), 5, d.addDays(1), QString(), doviz::dolar());
        auto *w = TfrmKasaHarList::kasaIcinAc(m_kasa);
        QVERIFY(w);
        Grid *g = w->cxGrid1;
        QCOMPARE(g->rowCount(), 3);
        QCOMPARE(g->currentRow(), 2); // the last row is focused
        // KALAN is the balance before the row, not after it: 0 before the 100 in, 100 before the
        // 30 out, 70 before the 20 in. The closing 90 appears in the totals alone.
        QCOMPARE(g->displayText(0, QStringLiteral("KALAN")), QStringLiteral("0,00"));
        QCOMPARE(g->displayText(1, QStringLiteral("KALAN")), QStringLiteral("100,00"));
        QCOMPARE(g->displayText(2, QStringLiteral("KALAN")), QStringLiteral("70,00"));
        QCOMPARE(g->value(2, QStringLiteral("UNVANSIRKET")).toString(), QStringLiteral("ACME GIDA"));
        DataQuery &bab = frmDmDac->QryKasaBAB;
        const int tl = bab.locate(QStringLiteral("DOVIZ"), doviz::tl());
        // Both incoming TL rows count: 100 plus 20 makes 120, less 30 leaves 90. The 5 dollars
        // form a total row of their own.
        QCOMPARE(bab.value(tl, QStringLiteral("TOPLAMGIRIS")).toDouble(), 120.0);
        QCOMPARE(bab.value(tl, QStringLiteral("TOPLAMCIKIS")).toDouble(), 30.0);
        QCOMPARE(bab.value(tl, QStringLiteral("KALAN")).toDouble(), 90.0);
        QCOMPARE(bab.value(tl, QStringLiteral("DURUM")).toString(), QStringLiteral("Artı"));
        QCOMPARE(bab.count(), 2);

        // a start date the user picks runs to the end of its month; the
        // balance starts again at 0 on the range's first row
        w->txtAraBasTarih->setValue(d.addDays(5));
        QCOMPARE(w->txtAraBitTarih->value(), QDate(d.year(), 3, 31));
        QCOMPARE(g->rowCount(), 1);
        QCOMPARE(g->displayText(0, QStringLiteral("KALAN")), QStringLiteral("0,00"));
        QCOMPARE(bab.count(), 2); // the totals still cover every date
        // The end moves to 9 April and takes in the row of 4 April. Setting the end leaves the
        // start as it was.
        w->txtAraBitTarih->setValue(d.addDays(30));
        QCOMPARE(g->rowCount(), 2);
        w->txtAraBasTarih->clear();
        QCOMPARE(g->rowCount(), 3);

        w->txtParaAdi->setItemText(doviz::dolar());
        QCOMPARE(g->rowCount(), 1);
        QCOMPARE(g->value(0, QStringLiteral("ALACAK")).toDouble(), 5.0);
    }

    void statementForAUserLeavesOutOfficeNames()
    {
        const QDate d = QDate::currentDate();
        // One row carries a name that ordinary users must not see, the other has none. A filter
        // that compares names must let NULL through, or the second row would vanish too.
        hareket(m_kasa2, kasaTip::KG(), gcKod::G(), 100, d, QStringLiteral("MUHASEBE ÜCRETİ"));
        hareket(m_kasa2, kasaTip::KG(), gcKod::G(), 7, d); // no name: shown
        kullaniciOl();
        auto *w = TfrmKasaHarList::kasaIcinAc(m_kasa2);
        QCOMPARE(w->cxGrid1->rowCount(), 1);
        QCOMPARE(w->cxGrid1->value(0, QStringLiteral("ALACAK")).toDouble(), 7.0);
        // The totals still include the hidden row: 100 plus 7 is 107, although the list shows just
        // the 7.
        QCOMPARE(frmDmDac->QryKasaBAB.value(0, QStringLiteral("KALAN")).toDouble(), 107.0);
        // another user's box is not offered, and not shown when asked for
        QVERIFY(!w->txtKasaBilgisi->setKeyValue(m_baskaKasa));
        w->kasaAc(m_baskaKasa);
        // Asking for a box of another user leaves the statement with no box at all, rather than
        // keeping the one shown before.
        QCOMPARE(w->kasaId(), 0);
    }

    void statementListsACurrencyAddedLater()
    {
        // Inserted before the statement opens, as its currency choices must come from the table
        // and not from a fixed list.
        m_db->execute(QStringLiteral("INSERT INTO TBLPARABIRIM (ID, PARAADI, KAYITDURUM) VALUES (4, 'STERLİN', 'Aktif')"));
        hareket(m_kasa, kasaTip::KG(), gcKod::G(), 12, QDate::currentDate(), QString(), QStringLiteral("STERLİN"));
        auto *w = TfrmKasaHarList::kasaIcinAc(m_kasa);
        QVERIFY(w->txtParaAdi->setItemText(QStringLiteral("STERLİN")));
        // Index 3 is the fourth choice, right after the three currencies that init keeps.
        QCOMPARE(w->txtParaAdi->itemIndex(), 3);
        QCOMPARE(w->cxGrid1->rowCount(), 1);
    }

    void statementOpensTheWindowOfTheRowsType_data()
    {
        // An empty "pencere" means that no window may be opened, an empty "mesaj" that no message
        // may appear. Both are empty for the cheque received, where the click is expected to do
        // nothing.
        QTest::addColumn<QString>("tip");
        QTest::addColumn<bool>("sil");
        QTest::addColumn<QString>("pencere");
        QTest::addColumn<QString>("mesaj");
        const QString cek = QStringLiteral("ÇEK düzenleme işlemini ÇEK bölümünden Yapmalısınız");
        const QString senet = QStringLiteral("SENET düzenleme işlemini SENET bölümünden Yapmalısınız");
        QTest::newRow("opening") << "KA" << false << "TfrmKasaAcilis" << "";
        QTest::newRow("cash in, delete") << "KG" << true << "TfrmKasaGiris" << "";
        QTest::newRow("cash out") << "KC" << false << "TfrmKasaCikis" << "";
        QTest::newRow("collection") << "KT" << false << "TfrmKasaTahsilat" << "";
        QTest::newRow("payment, delete") << "KO" << true << "TfrmKasaOdeme" << "";
        QTest::newRow("box to box") << "KVC" << false << "TfrmKasaVirman" << "";
        QTest::newRow("account to box, delete") << "KSV" << true << "TfrmBankadanKasaya" << "";
        QTest::newRow("box to account") << "HSV" << false << "TfrmKasadanBankaya" << "";
        // The same type as two rows above, but without its window registered: the user gets a
        // message instead of a form.
        QTest::newRow("account to box, not built") << "KSV" << false << "" << "henüz kullanılamıyor";
        QTest::newRow("cheque collected") << "CT" << false << "" << cek;
        QTest::newRow("own note paid") << "SO" << true << "" << senet;
        QTest::newRow("cheque received") << "CG" << false << "" << "";
    }
    void statementOpensTheWindowOfTheRowsType()
    {
        QFETCH(QString, tip);
        QFETCH(bool, sil);
        QFETCH(QString, pencere);
        QFETCH(QString, mesaj);
        // The local variable hides nothing here: a name before "::" is looked up among namespaces
        // and types only, so the second "pencere" is the namespace. The registration has to
        // precede the click, and cleanup removes it.
        if (pencere == pencere::TfrmBankadanKasaya)
            Windows::registerWindow(pencere, WindowKind::Entry, [](const Preset &) { return new SahteGiris; });
        const HareketTuru *tur = kasaHareketTuru(tip);
        // Types without a fixed direction are stored as incoming. The row gets document number 7
        // in any case, so that the ID check below can tell a row ID from a document number.
        const qint64 id = hareket(m_kasa, tip, tur->gcKod.isEmpty() ? gcKod::G() : tur->gcKod, 60,
                                  QDate::currentDate(), QString(), doviz::tl(), 7, tur->modulAdi);
        auto *w = TfrmKasaHarList::kasaIcinAc(m_kasa);
        QCOMPARE(w->cxGrid1->rowCount(), 1);
        // Drops what opening the statement may have recorded, so that the size check counts the
        // click alone.
        m_acilanlar.clear();
        msg::Recorder rec;
        if (sil)
            w->barSilClick();
        else
            w->barDuzenleClick();
        if (!mesaj.isEmpty())
            QVERIFY2(rec.lastText().contains(mesaj), qPrintable(rec.lastText()));
        else
            QVERIFY(rec.messages.isEmpty());
        if (pencere.isEmpty()) {
            QVERIFY(m_acilanlar.isEmpty());
            return;
        }
        QCOMPARE(m_acilanlar.size(), 1);
        const Acilan &a = m_acilanlar.first();
        QCOMPARE(a.ad, pencere);
        QCOMPARE(a.preset.mode, sil ? Preset::Delete : Preset::Edit);
        QVERIFY(a.preset.modal);
        // The statement must be the owner, so that the entry form is destroyed together with it.
        QCOMPARE(a.preset.owner, w);
        // a single-row document is opened by the row, a transfer by its number
        QCOMPARE(a.preset.id, tur->acma == BelgeAcma::Virman ? qint64(7) : id);
        // These types open their real form, still alive because the modal runner returns at once.
        // It must have loaded the clicked row, with its delete button enabled just for a delete.
        if (tur->acma == BelgeAcma::Satir) {
            auto *f = qobject_cast<GirisFormu *>(Windows::instance(pencere));
            QVERIFY(f);
            QCOMPARE(f->kayitIdSayi(), id);
            QCOMPARE(f->findChild<QPushButton *>(QStringLiteral("btnSil"))->isEnabled(), sil);
        }
    }

    void transferFieldsComeFromBothLegs()
    {
        const QDate d = QDate::currentDate();
        // Two rows in two boxes form one transfer, joined by the document number 3: out of m_kasa,
        // into m_kasa2.
        hareket(m_kasa, kasaTip::KVC(), gcKod::C(), 80, d, QString(), doviz::tl(), 3, modulAdi::virman());
        hareket(m_kasa2, kasaTip::KVG(), gcKod::G(), 80, d, QString(), doviz::tl(), 3, modulAdi::virman());
        // Gives each leg its own type as description, so that swapped legs would show up in the
        // checks.
        m_db->execute(QStringLiteral("UPDATE TBLKASAHAR SET ACIKLAMA = ISLEMTIPI"));
        fb::Transaction &tr = belgeIslemi();
        // Asked for through the incoming leg, yet both boxes must come back, since the user may
        // click either row.
        QVariantMap v = TfrmKasaHarList::transferAlanlari(tr, *kasaHareketTuru(kasaTip::KVG()), 3);
        QCOMPARE(v.value(QStringLiteral("txtKasaBilgisiCikis")).toLongLong(), m_kasa);
        QCOMPARE(v.value(QStringLiteral("txtKasaBilgisiGiris")).toLongLong(), m_kasa2);
        QCOMPARE(v.value(QStringLiteral("txtAciklamaCikis")).toString(), QStringLiteral("KVC"));
        QCOMPARE(v.value(QStringLiteral("txtAciklamaGiris")).toString(), QStringLiteral("KVG"));
        QCOMPARE(v.value(QStringLiteral("txtToplamTutar")).toDouble(), 80.0);
        QCOMPARE(v.value(QStringLiteral("EditVirModulID")).toLongLong(), qint64(3));
        QCOMPARE(v.value(QStringLiteral("txtIslemAyi")).toString(), ayAdi(d.month()));

        const qint64 hesap = ekle(QStringLiteral("TBLBNKHESAPKAYIT"),
                                  QStringLiteral("(HSPKOD, BANKAADI, IBANNO) VALUES ('HK1', 'ZİRAAT', 'TR01')"));
        // Here the legs lie in two tables: the cash side in TBLKASAHAR as BORC 45, the bank side
        // in TBLBNKHESAPHAR as ALACAK 45. Document number 9 joins them.
        hareket(m_kasa, kasaTip::HSV(), gcKod::C(), 45, d, QString(), doviz::tl(), 9, modulAdi::hesabaVir());
        m_db->execute(QStringLiteral("INSERT INTO TBLBNKHESAPHAR (HESAPID, HRKKOD, TARIH, ALACAK, DOVIZ, GCKOD, ISLEMTIPI,"
                                     " MODULID, MODULADI, ACIKLAMA) VALUES (%1, 'HH1', '%2', 45, 'TL', 'G', 'HSV', 9,"
                                     " 'HESABAVİR', 'banka ayağı')").arg(hesap).arg(d.toString(Qt::ISODate)));
        v = TfrmKasaHarList::transferAlanlari(tr, *kasaHareketTuru(kasaTip::HSV()), 9);
        QCOMPARE(v.value(QStringLiteral("txtHesapBilgisiGiris")).toLongLong(), hesap);
        QCOMPARE(v.value(QStringLiteral("txtKasaBilgisiCikis")).toLongLong(), m_kasa);
        QCOMPARE(v.value(QStringLiteral("txtToplamTutar")).toDouble(), 45.0);
        QCOMPARE(v.value(QStringLiteral("txtHesapAciklama")).toString(), QStringLiteral("banka ayağı"));
        QCOMPARE(v.value(QStringLiteral("EditID")).toString(), QStringLiteral("9"));
        // The number 9 exists, but for a transfer in the other direction. A number counts only
        // along with its type, so nothing may be returned.
        QVERIFY(TfrmKasaHarList::transferAlanlari(tr, *kasaHareketTuru(kasaTip::KSV()), 9).isEmpty());
    }

    void boxListTotalsBalanceDateAndMonths()
    {
        const int yil = QDate::currentDate().year();
        // Last year's January row serves two checks: it joins this year's January in the monthly
        // list and is the one TL amount left under the balance date.
        hareket(m_kasa, kasaTip::KG(), gcKod::G(), 100, QDate(yil - 1, 1, 5));
        hareket(m_kasa, kasaTip::KG(), gcKod::G(), 50, QDate(yil, 1, 5));
        hareket(m_kasa, kasaTip::KC(), gcKod::C(), 30, QDate(yil, 3, 5));
        hareket(m_kasa, kasaTip::KG(), gcKod::G(), 9, QDate(yil, 3, 6), QString(), doviz::dolar());
        Pencere<TfrmKasaListe> w(new TfrmKasaListe);
        w->show();
        Grid *g = w->grKasalar;
        QCOMPARE(g->rowCount(), 4); // MERKEZ in TL and DOLAR, the two boxes without movements
        // locate gives a position in the dataset, which need not be the row in the grid;
        // rowOfSource translates it.
        const int tl = g->rowOfSource(frmDmDac->QryKasaListe.locate(QStringLiteral("DOVIZ"), doviz::tl()));
        QCOMPARE(g->value(tl, QStringLiteral("KALAN")).toDouble(), 120.0);
        QCOMPARE(g->currentRow(), 0);
        QCOMPARE(w->kasaId(), m_kasa);
        // months by their names as text; January of both years in one row
        DataQuery &ay = *w->QryKasaAylikDrm;
        // Three rows come from two months because March has movements in two currencies; January
        // has TL alone.
        QCOMPARE(ay.count(), 3);
        // Sorted by name and not by calendar, MART comes before OCAK. The text is trimmed so that
        // padding does not affect the comparison.
        QCOMPARE(ay.value(0, QStringLiteral("AYLAR")).toString().trimmed(), QStringLiteral("MART"));
        QCOMPARE(ay.value(2, QStringLiteral("AYLAR")).toString().trimmed(), QStringLiteral("OCAK"));
        QCOMPARE(ay.value(2, QStringLiteral("GIRIS")).toDouble(), 150.0);

        // a balance date before the box's movements keeps the box with 0
        w->txtBakiyeTarihi->setValue(QDate(yil - 1, 12, 31));
        const int once = g->rowOfSource(frmDmDac->QryKasaListe.locate(QStringLiteral("ID"), m_kasa));
        // Up to 31 December of last year just the 100 counts. The dollar row drops out of the
        // list, as its one movement is later, which brings the count from 4 to 3.
        QCOMPARE(g->value(once, QStringLiteral("KALAN")).toDouble(), 100.0);
        QCOMPARE(g->rowCount(), 3);
        // the refresh shows all dates again while the field keeps its date
        w->barYenileClick();
        QCOMPARE(g->rowCount(), 4);
        QVERIFY(w->txtBakiyeTarihi->value().isValid());

        // a user sees the boxes assigned to nobody and to them
        kullaniciOl();
        w->barYenileClick();
        QVERIFY(frmDmDac->QryKasaListe.locate(QStringLiteral("ID"), m_kasa2) >= 0);
        // -1 means not found: the box of the other user is absent from the data itself, not merely
        // hidden in the grid.
        QCOMPARE(frmDmDac->QryKasaListe.locate(QStringLiteral("ID"), m_baskaKasa), -1);
    }

    void boxListOpensCardStatementAndEntries()
    {
        Pencere<TfrmKasaListe> w(new TfrmKasaListe);
        w->show();
        Grid *g = w->grKasalar;
        // The focused row decides which box the commands below work on, so the focus is set before
        // each of them.
        g->setCurrentByKey(QStringLiteral("ID"), m_kasa2);

        w->barDuzenleClick();
        QCOMPARE(m_acilanlar.last().ad, QString(pencere::TfrmKasaKayit));
        QCOMPARE(m_acilanlar.last().preset.id, m_kasa2);
        QCOMPARE(m_acilanlar.last().preset.mode, Preset::Edit);

        w->barEkstreyiAcClick();
        auto *e = acik<TfrmKasaHarList>(pencere::TfrmKasaHarList);
        QVERIFY(e);
        QCOMPARE(e->kasaId(), m_kasa2);
        g->setCurrentByKey(QStringLiteral("ID"), m_kasa);
        w->barEkstreyiAcClick();
        // The second opening must reuse the window and switch its box, so the pointer is the same
        // while kasaId changes.
        QCOMPARE(acik<TfrmKasaHarList>(pencere::TfrmKasaHarList), e); // one statement, on the new box
        QCOMPARE(e->kasaId(), m_kasa);

        // the entries start with the focused box, today, now and TL
        m_acilanlar.clear();
        w->barKasaGiris->trigger();
        QCOMPARE(m_acilanlar.size(), 1);
        // A reference into the list: another opening could move the stored entries, so none may
        // happen while p is in use.
        const Preset &p = m_acilanlar.first().preset;
        QCOMPARE(p.value(QStringLiteral("txtKasaBilgisi")).toLongLong(), m_kasa);
        QCOMPARE(p.value(QStringLiteral("txtTarih")).toDate(), QDate::currentDate());
        QCOMPARE(p.value(QStringLiteral("txtParaAdi")).toString(), doviz::tl());
        QCOMPARE(p.size, QSize(560, 360));
        auto *f = acik<TfrmKasaHarFis>(pencere::TfrmKasaGiris);
        QVERIFY(f && f->isVisible());
        QCOMPARE(f->EditKasaID->text(), QString::number(m_kasa));
        // a window that is not registered stays disabled until it is
        Windows::clearRegistrations();
        // The signal is emitted by hand in place of a click on the menu. The enabled state is
        // worked out at that moment, so it must be emitted again after the windows are registered.
        w->menuKasaIslem->aboutToShow();
        QVERIFY(!w->barKasaVirman->isEnabled());
        registerCashWindows();
        w->menuKasaIslem->aboutToShow();
        QVERIFY(w->barKasaVirman->isEnabled());
    }

    void movementListDateRules()
    {
        const int yil = QDate::currentDate().year();
        // The dates sit on both edges of the range tested below: 14 March and 1 April are one day
        // outside, 15 and 31 March are its first and last day. Two rows left means that both ends
        // are included.
        hareket(m_kasa, kasaTip::KG(), gcKod::G(), 1, QDate(yil, 3, 14));
        hareket(m_kasa, kasaTip::KG(), gcKod::G(), 2, QDate(yil, 3, 15));
        hareket(m_kasa, kasaTip::KG(), gcKod::G(), 3, QDate(yil, 3, 31));
        hareket(m_kasa, kasaTip::KG(), gcKod::G(), 4, QDate(yil, 4, 1));
        Pencere<TfrmSiraliKasaHarList> w(new TfrmSiraliKasaHarList);
        w->show();
        Grid *g = w->cxGrid1;
        QCOMPARE(g->rowCount(), 4);
        QCOMPARE(g->value(0, QStringLiteral("ALACAK")).toDouble(), 4.0); // the last entered first
        w->txtBaslamaTarihi->setValue(QDate(yil, 3, 15));
        QCOMPARE(w->txtBitisTarihi->value(), QDate(yil, 3, 31));
        QCOMPARE(g->rowCount(), 2);
        // Clearing one end does not load the list again; it takes the refresh to drop the range
        // and empty both fields.
        w->txtBitisTarihi->clear(); // the rows stay
        QCOMPARE(g->rowCount(), 2);
        w->barYenileClick();
        QCOMPARE(g->rowCount(), 4);
        QVERIFY(!w->txtBaslamaTarihi->value().isValid());

        // the combined list follows its dates only at "Yenile", and needs both
        Pencere<TfrmKasaHspHrkt> k(new TfrmKasaHspHrkt);
        k->show();
        QCOMPARE(k->cxGrid1->rowCount(), 4);
        // The end date is filled in at once, but the four rows stay until the refresh, where they
        // become two.
        k->txtBaslamaTarihi->setValue(QDate(yil, 3, 15));
        QCOMPARE(k->txtBitisTarihi->value(), QDate(yil, 3, 31));
        QCOMPARE(k->cxGrid1->rowCount(), 4);
        k->barYenileClick();
        QCOMPARE(k->cxGrid1->rowCount(), 2);
        // With one end missing, the refresh ignores the range and lists all four rows, yet the
        // start date stays in its field. The other list empties its fields at this point.
        k->txtBitisTarihi->clear();
        k->barYenileClick();
        QCOMPARE(k->cxGrid1->rowCount(), 4);
        QVERIFY(k->txtBaslamaTarihi->value().isValid());
    }
};

// Supplies the main function that runs the class. The moc include has to follow the class
// definition, because the generated code for Q_OBJECT refers to it.
KV_TEST_MAIN(TestCashLists)
#include "tst_cashlists.moc"
