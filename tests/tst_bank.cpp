// Banks and bank accounts: the two cards and their rules, the account
// vouchers and the opening card, the account statement, the account list and
// the movement list, with the figures checked against the stored rows.

#include "Pencere.h"
#include "SignedIn.h"
#include "TestMain.h"

#include "bank/BankaKaydi.h"
#include "bank/HesapFisi.h"
#include "bank/uBankaKayit.h"
#include "bank/uBnkHesapAcilis.h"
#include "bank/uBnkHesapCikis.h"
#include "bank/uBnkHesapGiris.h"
#include "bank/uBnkHesapHareket.h"
#include "bank/uBnkHesapKayit.h"
#include "bank/uBnkHesapList.h"
#include "bank/uSiraliHesapHarList.h"
#include "data/KodDegerleri.h"
#include "data/PencereAdlari.h"
#include "data/uDmDac.h"
#include "data/uDmDacSql.h"
#include "data/uGlobals.h"
#include "data/uKayit.h"
#include "data/uRaporlar.h"
#include "platform/Edits.h"
#include "platform/EntryFields.h"
#include "platform/LookupCombo.h"
#include "platform/Messages.h"
#include "platform/RadioGroup.h"
#include "platform/Registrations.h"
#include "platform/WindowRegistry.h"
#include "platform/grid/Grid.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace kv;

namespace {
// These three texts are compared in full with what the windows report, so a change of wording,
// letter case or trailing dots on either side fails the tests that use them.
const QString kYonetici = QStringLiteral("Kullanıcı Türü YÖNETİCİ Olarak Tanımlanmalıdır.");
const QString kMisafir = QStringLiteral("Misafir Kullanıcılar SİLME ve DÜZENLEME yapamaz");
const QString kKesin = QStringLiteral("Kesinleştirilen tarih aralığında EKLEME, DÜZENLEME ve SİLME yapılamaz...");

/// What the window registry was asked to open.
struct Acilan
{
    // One entry per call of the open hook: the name asked for, the preset handed over and the
    // widget that came of it. Tests read the last entry to see which window a command chose and
    // with which values.
    QString ad;
    Preset preset;
    // Guarded, because a window may close and be deleted during a test. The pointer then turns
    // null, and deleting it again in cleanup does nothing.
    QPointer<QWidget> w;
};
} // namespace

// One signed-in database serves the whole run, while the bank tables, the code series, the current
// user and the window registrations are reset before each test. Tests seed rows directly with
// hesap and hareket, drive the real windows by setting fields and calling their click handlers,
// then read the stored columns back through field and har. Messages are caught by a recorder local
// to the test, and windows opened through the registry are collected by the hook. Clicks are
// called as functions, so a disabled button does not stop them and the rule behind the button is
// what gets tested.
class TestBank : public QObject
{
    Q_OBJECT
    std::unique_ptr<kvtest::SignedIn> m_db;
    // Ids taken once in initTestCase. They stay valid for the whole run because init empties
    // neither the user table nor the client table.
    int m_admin = 0, m_ayse = 0, m_veli = 0;
    qint64 m_cari = 0;
    // Filled by the open hook installed in initTestCase. Tests clear it before an action when they
    // need to tell "nothing was opened" from an earlier opening.
    QList<Acilan> m_acilan;

    // Reads one value straight from the database, past the windows and their queries. That makes
    // it the independent check on what a save really stored.
    QVariant field(const QString &sql) { return m_db->scalar(sql); }
    int count(const QString &sql) { return field(sql).toInt(); }
    // Counts the movements of all accounts together, so a refused save that wrote to the wrong
    // account would show up as well.
    int harSayisi() { return count(QStringLiteral("SELECT COUNT(*) FROM TBLBNKHESAPHAR")); }

    // Seeds an account without its card, so none of the card's rules run: the status is stored as
    // given, no other account loses its default and VarsayilanHesapID is not touched. A user id of
    // 0 stores NULL, meaning the account is assigned to nobody.
    qint64 hesap(const QString &banka, const QString &iban, const QString &durum = QStringLiteral("Diğer"),
                 int kullanici = 0)
    {
        // The IBAN fills two places, so "TR31" gives the code XTR31. Such a code cannot be
        // mistaken for one from the card's own series, which looks like HK000001.
        m_db->execute(QStringLiteral("INSERT INTO TBLBNKHESAPKAYIT (HSPKOD, BANKAADI, IBANNO, KAYITDURUM, KULLANICIID)"
                                     " VALUES ('X%1', '%2', '%1', '%3', %4)")
                          .arg(iban, banka, durum, kullanici ? QString::number(kullanici) : QStringLiteral("NULL")));
        // The new id is found again by IBAN, so each account within a test needs an IBAN of its
        // own.
        return field(QStringLiteral("SELECT ID FROM TBLBNKHESAPKAYIT WHERE IBANNO = '%1'").arg(iban)).toLongLong();
    }

    /// A bank movement as another window would have written it.
    qint64 hareket(qint64 hesapId, const QString &tip, const QString &gc, double tutar, const QDate &tarih,
                   const QString &islemAdi = QString(), const QString &doviz = QStringLiteral("TL"),
                   qint64 modulId = 0, const QString &modulAdi = QString())
    {
        // The direction picks the amount column: "G" writes ALACAK, anything else writes BORC. The
        // other column is left out of the insert, as a one-sided movement fills only one of the
        // two.
        const QString kolon = gc == QLatin1String("G") ? QStringLiteral("ALACAK") : QStringLiteral("BORC");
        // Quotes a text for the statement and turns an empty one into NULL, so rows seeded without
        // an operation name or module name hold NULL there and not an empty string.
        auto lit = [](const QString &s) { return s.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + s + QLatin1Char('\''); };
        const QString modul = modulId ? QString::number(modulId) : QStringLiteral("NULL");
        // a client's row names the client in CARIID too
        const QString cari = modulAdi == QLatin1String("Cari") ? modul : QStringLiteral("NULL");
        // The order of the arg calls matters, since each call fills the lowest place markers still
        // open: the five single calls fill %1 to %5, the next fills %6 to %9 and the last %10 to
        // %12. The optional values arrive already quoted or as the word NULL, which is why their
        // markers have no quotes around them.
        m_db->execute(QStringLiteral("INSERT INTO TBLBNKHESAPHAR (HESAPID, DNMID, TARIH, SAAT, %1, GCKOD, ISLEMTIPI,"
                                     " ISLEMADI, DOVIZ, MODULID, MODULADI, CARIID, ACIKLAMA) VALUES (%2, %3, '%4',"
                                     " '10:00', %5, '%6', '%7', %8, '%9', %10, %11, %12, 'not')")
                          .arg(kolon).arg(hesapId).arg(AktifDonemID).arg(tarih.toString(Qt::ISODate))
                          .arg(tutar).arg(gc, tip, lit(islemAdi), doviz)
                          .arg(modul, lit(modulAdi), cari));
        // The highest id is the row just written, because the tests insert one movement at a time.
        return field(QStringLiteral("SELECT MAX(ID) FROM TBLBNKHESAPHAR")).toLongLong();
    }

    // Returns the raw variant, so a caller can tell NULL from zero or an empty text with isNull.
    QVariant har(qint64 id, const char *kolon)
    {
        return field(QStringLiteral("SELECT %1 FROM TBLBNKHESAPHAR WHERE ID = %2").arg(QLatin1String(kolon)).arg(id));
    }

    // Switches both the user id and the user type, which the account assignment tests need
    // together. Tests about rights alone call setUserType and keep the administrator's id. Both
    // values are in place before kutuSecimleriniUygula runs. A window already open shows the new
    // user's view only after a refresh, so the tests call barYenileClick next.
    void kullaniciOl(int id, const QString &tur)
    {
        AktifKullaniciID = id;
        m_db->setUserType(tur);
        kutuSecimleriniUygula();
    }

    // Opens the lookup queries shared by the windows. init calls it while the account table is
    // empty, so a test that seeds accounts and then selects one in a window calls it again after
    // the inserts.
    void lookuplariAc()
    {
        kutuSecimleriniUygula();
        frmDmDac->QryHesapLookup.open();
        frmDmDac->QryIslemAdiLook.open();
        frmDmDac->QryKullaniciList.open();
    }

    // The preset of a new voucher. Its keys are the names of the window's fields. An account id of
    // 0 leaves the voucher without an account, which voucherRefusals relies on, and the fixed time
    // 9:30 lets the stored SAAT be compared exactly.
    Preset yeniFis(qint64 hesapId, double tutar)
    {
        Preset p;
        p.values = {{QStringLiteral("txtHesapBilgisi"), hesapId},
                    {QStringLiteral("txtTarih"), QDate::currentDate()},
                    {QStringLiteral("txtSaat"), QTime(9, 30)},
                    {QStringLiteral("txtParaAdi"), doviz::tl()},
                    {QStringLiteral("txtToplamTutar"), tutar}};
        return p;
    }

    /// The rows of a grid, one field.
    static QVariantList kolon(Grid *g, const char *f)
    {
        // Collects the values in the grid's row order, so comparing the list with an expected one
        // checks filtering and sorting in a single step. An empty cell stays in the list as a null
        // variant.
        QVariantList l;
        for (int r = 0; r < g->rowCount(); ++r)
            l << g->value(r, QString::fromLatin1(f));
        return l;
    }

    /// A list window opened as the program opens it (the writers refresh it by name).
    template <class T>
    T *acik(QLatin1StringView ad)
    {
        // Gives null when the registry returns a window of another type. The open hook sees this
        // opening too, so the window is also listed in m_acilan.
        auto *w = qobject_cast<T *>(Windows::open(ad));
        if (w)
            w->show();
        return w;
    }

    /// A window not built yet: records how it was opened.
    void taslakKaydet(QLatin1StringView ad)
    {
        // A plain QWidget is enough, because the tests look only at the name and preset the hook
        // recorded. A cast to the real window type would fail on it. The registration lasts until
        // the next init clears it.
        Windows::registerWindow(ad, WindowKind::Entry, [](const Preset &) -> QWidget * { return new QWidget; });
    }

private slots:
    // Sets up what the whole run shares: the database, the hooks, two ordinary users, one client
    // and two operation names. Rows added here outlive the individual tests, so tests must leave
    // these tables as they found them.
    void initTestCase()
    {
        m_db = std::make_unique<kvtest::SignedIn>();
        registerBankWindows();
        // Modal windows return at once instead of waiting for someone to close them. Without this,
        // opening a voucher modally would block the run, and the test could not inspect the window
        // after the call.
        Windows::setModalRunner([](QWidget *) {});
        Windows::setOpenHook([this](const QString &ad, const Preset &p, QWidget *w) { m_acilan.append({ad, p, w}); });
        // Taken before a test can switch the user, so init can restore the administrator from it.
        m_admin = AktifKullaniciID;
        m_db->execute(QStringLiteral("INSERT INTO TBLKULLKAYIT (KULLANICIADI, TURU) VALUES ('Ayşe', 'Kullanıcı')"));
        m_db->execute(QStringLiteral("INSERT INTO TBLKULLKAYIT (KULLANICIADI, TURU) VALUES ('Veli', 'Kullanıcı')"));
        m_ayse = field(QStringLiteral("SELECT ID FROM TBLKULLKAYIT WHERE KULLANICIADI = 'Ayşe'")).toInt();
        m_veli = field(QStringLiteral("SELECT ID FROM TBLKULLKAYIT WHERE KULLANICIADI = 'Veli'")).toInt();
        m_db->execute(QStringLiteral("INSERT INTO TBLCARIKAYIT (CARIKOD, UNVANSIRKET, KAYITDURUMU) "
                                     "VALUES ('C1', 'ACME GIDA', 'Aktif')"));
        m_cari = field(QStringLiteral("SELECT ID FROM TBLCARIKAYIT")).toLongLong();
        // The two names differ in TURU. "KİRA" is the ordinary name the voucher tests choose, and
        // "MUHASEBE ÜCRETİ" is the one whose movement disappears from the statement for an
        // ordinary user in statementRangeAndUsers.
        m_db->execute(QStringLiteral("INSERT INTO TBLISLEMADITNM (ISLEMADI, TURU) VALUES ('MUHASEBE ÜCRETİ', 'MÜKELLEF')"));
        m_db->execute(QStringLiteral("INSERT INTO TBLISLEMADITNM (ISLEMADI, TURU) VALUES ('KİRA', 'DİĞER')"));
    }
    // The open hook holds a pointer to this object, so it is removed before the object goes. The
    // database is released last, after the window registrations.
    void cleanupTestCase()
    {
        Windows::setOpenHook(nullptr);
        Windows::setModalRunner({});
        Windows::clearRegistrations();
        m_db.reset();
    }
    // Brings each test to the same start, as administrator with empty bank, cash and lock tables.
    // Tests may therefore expect exact row counts and can run alone or in another order.
    void init()
    {
        AktifKullaniciID = m_admin;
        m_db->setUserType(kullaniciTuru::yonetici());
        for (const char *t : {"TBLBNKHESAPHAR", "TBLKASAHAR", "TBLBNKHESAPKAYIT", "TBLBANKAKAYIT", "TBLKESINLESTIR"})
            m_db->execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        // Starts the codes again from their first number. The tests compare literal codes such as
        // BNK00001, HK000001 and HH0000000000001, which would otherwise depend on how many records
        // earlier tests had saved.
        m_db->resetCodeSeries();
        // This global lives outside the tables just emptied. Left alone, it would still hold the
        // id of a deleted account.
        VarsayilanHesapID = 0;
        lookuplariAc();
        // the stand-ins one test registers do not reach the next
        Windows::clearRegistrations();
        registerBankWindows();
        m_acilan.clear();
    }
    // Deletes the windows the registry opened that are still alive. Those already gone have turned
    // null, and a window recorded twice is null by the second pass.
    void cleanup()
    {
        for (const Acilan &a : m_acilan)
            delete a.w.data();
        m_acilan.clear();
        // Windows that closed themselves may only be waiting for deletion, which normally happens
        // in an event loop. Sending the pending deletions here makes them go now, so they cannot
        // react to the next test's saves.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // ---- the bank card --------------------------------------------------------------

    void bankCardKeepsBranches()
    {
        // Stands in for the message boxes: texts are recorded instead of shown, and the delete
        // question below is answered in a way that lets the delete go on.
        msg::Recorder rec;
        Pencere<TfrmBankaKayit> f(new TfrmBankaKayit);
        f->show();
        // The blanks on both sides are deliberate. The stored name is compared further down
        // without them, so the save has to trim.
        f->txtBankaAdi->setText(QStringLiteral(" ZİRAAT "));
        f->txtSubeAdi->setText(QStringLiteral("MERKEZ"));
        f->txtMusSorumlu->setText(QStringLiteral("AHMET"));
        f->txtMusSorumluTelefon->setText(QStringLiteral("05321112233"));
        QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
        // The code is not typed by anyone. It comes from the series during the save and is then
        // shown in the card.
        QCOMPARE(f->txtBankaKodu->text(), QStringLiteral("BNK00001"));
        // the second F3 updates the same row and keeps its code
        f->txtSubeKodu->setText(QStringLiteral("0012"));
        QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TBLBANKAKAYIT")), 1);
        QCOMPARE(field(QStringLiteral("SELECT SUBEKODU FROM TBLBANKAKAYIT")).toString(), QStringLiteral("0012"));
        QCOMPARE(field(QStringLiteral("SELECT BANKAADI FROM TBLBANKAKAYIT")).toString(), QStringLiteral("ZİRAAT"));
        QCOMPARE(field(QStringLiteral("SELECT SORUMLUCEPTEL FROM TBLBANKAKAYIT")).toString(),
                 QStringLiteral("05321112233"));
        // a second branch of the same bank is kept beside it
        f->btnYeniClick();
        f->txtBankaAdi->setText(QStringLiteral("ZİRAAT"));
        f->txtSubeAdi->setText(QStringLiteral("KADIKÖY"));
        QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
        QCOMPARE(f->txtBankaKodu->text(), QStringLiteral("BNK00002"));
        QCOMPARE(f->cxGrid1->rowCount(), 2);
        // a click on the first row brings its contact back and allows deleting it
        f->cxGrid1->setCurrentRow(0);
        // Moving the grid's current row is followed by the handler of the click itself, which
        // loads the row into the fields and gives the card its record id. Only then is deleting
        // allowed.
        f->satirSec();
        QCOMPARE(f->txtMusSorumlu->text(), QStringLiteral("AHMET"));
        QCOMPARE(f->txtBankaKodu->text(), QStringLiteral("BNK00001"));
        QVERIFY(f->btnSil->isEnabled());
        // A successful delete reports Kaydedildi as well, the same result as a successful save.
        QCOMPARE(f->btnSilClick(), Sonuc::Kaydedildi);
        QVERIFY(f.acik()); // the card stays open, empty
        QVERIFY(f->txtBankaAdi->text().isEmpty());
        QVERIFY(f->kayitId().isEmpty());
        QVERIFY(!f->btnSil->isEnabled());
        QCOMPARE(f->cxGrid1->rowCount(), 1);
        // The three saves left no text, so the delete question is the only one in the list. An
        // extra warning anywhere in this test would fail here.
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("KAYIT SİLİNECEKTİR. SİLİNSİN Mİ?")});
    }

    void bankCardRefusals()
    {
        msg::Recorder rec;
        Pencere<TfrmBankaKayit> f(new TfrmBankaKayit);
        // A name made only of blanks counts as missing, so the check has to look at the trimmed
        // text.
        f->txtBankaAdi->setText(QStringLiteral("   "));
        QCOMPARE(f->btnKaydetClick(), Sonuc::Reddedildi);
        QCOMPARE(rec.lastText(), QStringLiteral("YENİ Butonuna Basarak BANKAADI Bilgisini Yazıniz."));
        m_db->execute(QStringLiteral("INSERT INTO TBLBANKAKAYIT (BNKKOD, BANKAADI) VALUES ('BNK00001', 'ZİRAAT')"));
        // Both lesser user types are held to the same rule. Each pass expects exactly two
        // refusals, one for the save and one for the delete, and no delete question, so the right
        // is checked before the user is asked.
        for (const QString &tur : {kullaniciTuru::kullanici(), kullaniciTuru::misafir()}) {
            m_db->setUserType(tur);
            rec.clear();
            f->txtBankaAdi->setText(QStringLiteral("HALK"));
            QCOMPARE(f->btnKaydetClick(), Sonuc::Reddedildi);
            // The card is pointed at a stored row first. The delete is then refused for the user
            // type and not because no record was selected.
            f->setKayitId(field(QStringLiteral("SELECT ID FROM TBLBANKAKAYIT")).toLongLong());
            QCOMPARE(f->btnSilClick(), Sonuc::Reddedildi);
            QCOMPARE(rec.texts(), (QStringList{kYonetici, kYonetici}));
            // Without this, the second pass would try its save as a change of the stored row and
            // no longer as a new bank.
            f->clearKayitId();
        }
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TBLBANKAKAYIT")), 1);
    }

    // ---- the account card -------------------------------------------------------------

    void accountCardKeepsOneDefault()
    {
        msg::Recorder rec;
        // Saves one account through a fresh card and returns the result with the code given. The
        // status goes by its position in the box: 0 is "Varsayılan", 1 is "Diğer" and -1 is no
        // choice.
        auto kaydet = [&](const QString &iban, int durum) {
            Pencere<TfrmBnkHesapKayit> f(new TfrmBnkHesapKayit);
            f->txtBankaAdi->setEditText(QStringLiteral("ZİRAAT"));
            f->txtIbanNo->setText(iban);
            f->txtKayitDurumu->setItemIndex(durum);
            const Sonuc s = f->btnKaydetClick();
            return std::pair{s, f->txtHesapKod->text()};
        };
        // Reads the stored status. NULL and an empty text both come back as an empty string, so
        // this helper does not tell them apart.
        auto durumu = [&](const QString &iban) {
            return field(QStringLiteral("SELECT KAYITDURUM FROM TBLBNKHESAPKAYIT WHERE IBANNO = '%1'").arg(iban))
                .toString();
        };
        // the first account becomes the default whatever was chosen
        QCOMPARE(kaydet(QStringLiteral("TR01"), 1), (std::pair{Sonuc::Kaydedildi, QStringLiteral("HK000001")}));
        QCOMPARE(durumu(QStringLiteral("TR01")), QStringLiteral("Varsayılan"));
        const qint64 ilk = field(QStringLiteral("SELECT ID FROM TBLBNKHESAPKAYIT")).toLongLong();
        // The global follows the stored default. Both are checked after the changes below, because
        // a save that updates one and not the other would leave the program preselecting the wrong
        // account.
        QCOMPARE(VarsayilanHesapID, ilk);
        // beside a default: "Diğer" stays, no choice stays empty
        QCOMPARE(kaydet(QStringLiteral("TR02"), 1).second, QStringLiteral("HK000002"));
        QCOMPARE(durumu(QStringLiteral("TR02")), QStringLiteral("Diğer"));
        kaydet(QStringLiteral("TR03"), -1);
        // A missing choice is neither replaced by "Diğer" nor promoted, because a default already
        // exists at this point.
        QCOMPARE(durumu(QStringLiteral("TR03")), QString());
        // a new default takes it from the old one, which records who did it
        kaydet(QStringLiteral("TR04"), 0);
        QCOMPARE(durumu(QStringLiteral("TR04")), QStringLiteral("Varsayılan"));
        QCOMPARE(durumu(QStringLiteral("TR01")), QStringLiteral("Diğer"));
        QCOMPARE(field(QStringLiteral("SELECT EDITUSER FROM TBLBNKHESAPKAYIT WHERE ID = %1").arg(ilk)).toString(),
                 QStringLiteral("Admin"));
        // The rule under test is at most one default. Saving TR04 as default had to demote TR01 as
        // part of the same action, otherwise two rows would be counted.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TBLBNKHESAPKAYIT WHERE KAYITDURUM = 'Varsayılan'")), 1);
        const qint64 dort = field(QStringLiteral("SELECT ID FROM TBLBNKHESAPKAYIT WHERE IBANNO = 'TR04'")).toLongLong();
        QCOMPARE(VarsayilanHesapID, dort);

        // the default edited to "Diğer" leaves none; the next account saved becomes it
        Preset p;
        p.mode = Preset::Edit;
        p.id = dort;
        {
            Pencere<TfrmBnkHesapKayit> f(new TfrmBnkHesapKayit(p));
            QCOMPARE(f->txtHesapKod->text(), QStringLiteral("HK000004"));
            // Giving up the default promotes no other account. The count of defaults falls to 0
            // and VarsayilanHesapID goes back to 0, which stands for no default.
            f->txtKayitDurumu->setItemIndex(1);
            QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
            QCOMPARE(f->txtHesapKod->text(), QStringLiteral("HK000004"));
        }
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TBLBNKHESAPKAYIT WHERE KAYITDURUM = 'Varsayılan'")), 0);
        QCOMPARE(VarsayilanHesapID, qint64(0));
        // TR02 is stored as "Diğer" and is saved again without a change. As no default exists, the
        // save promotes it, so the rule for the first account also applies to an edit.
        p.id = field(QStringLiteral("SELECT ID FROM TBLBNKHESAPKAYIT WHERE IBANNO = 'TR02'")).toLongLong();
        {
            Pencere<TfrmBnkHesapKayit> f(new TfrmBnkHesapKayit(p));
            QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
            // The box on the open card has to show the promoted status too. Otherwise the next
            // save from the same card would send the old choice.
            QCOMPARE(f->txtKayitDurumu->currentText(), QStringLiteral("Varsayılan"));
        }
        QCOMPARE(durumu(QStringLiteral("TR02")), QStringLiteral("Varsayılan"));
        QVERIFY(rec.messages.isEmpty());
    }

    void accountCardIbanAndFields()
    {
        msg::Recorder rec;
        Pencere<TfrmBnkHesapKayit> f(new TfrmBnkHesapKayit);
        f->txtBankaAdi->setEditText(QStringLiteral("  "));
        // The IBAN is filled in here so that the bank name is the only thing missing, and the
        // refusal can be put down to it.
        f->txtIbanNo->setText(QStringLiteral("TR11"));
        QCOMPARE(f->btnKaydetClick(), Sonuc::Reddedildi);
        QCOMPARE(rec.lastText(), QStringLiteral("BANKA ADI Bilgisi boş geçilemez."));
        f->txtBankaAdi->setEditText(QStringLiteral("HALK"));
        f->txtIbanNo->clear();
        QCOMPARE(f->btnKaydetClick(), Sonuc::Reddedildi);
        QCOMPARE(rec.lastText(), QStringLiteral("HESAP ADI / IBAN NO Bilgisi boş geçilemez."));
        // a typed blank is dropped from the IBAN
        f->txtIbanNo->setFocus();
        // Real key presses are used because the filter works on typing. "tr 11" becomes "TR11",
        // with the blank dropped and the letters in upper case.
        QTest::keyClicks(f->txtIbanNo, QStringLiteral("tr 11"));
        QCOMPARE(f->txtIbanNo->text(), QStringLiteral("TR11"));
        // Position 1 is "Vadesiz", as the stored text shows below. The box is set by position
        // while the table keeps the text.
        f->txtHesapAdi->setCurrentIndex(1);
        f->txtKullanici->setKeyValue(m_ayse);
        QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
        QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi); // the same row again
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TBLBNKHESAPKAYIT")), 1);
        // Kept so the same account can be opened for editing after the attempt to reuse its IBAN.
        // The second save above already shows that an account's own IBAN does not count as a
        // duplicate.
        const qint64 id = f->kayitIdSayi();
        QCOMPARE(field(QStringLiteral("SELECT HESAPADI FROM TBLBNKHESAPKAYIT")).toString(), QStringLiteral("Vadesiz"));
        QCOMPARE(field(QStringLiteral("SELECT KULLANICIID FROM TBLBNKHESAPKAYIT")).toInt(), m_ayse);

        // another account may not take the IBAN; the account itself keeps it
        rec.clear();
        // A separate card with no record of its own, so its TR11 belongs to another account. The
        // bank name differs, which shows that the IBAN must be unique across banks.
        Pencere<TfrmBnkHesapKayit> g(new TfrmBnkHesapKayit);
        g->txtBankaAdi->setEditText(QStringLiteral("VAKIF"));
        g->txtIbanNo->setText(QStringLiteral("TR11"));
        QCOMPARE(g->btnKaydetClick(), Sonuc::Reddedildi);
        QCOMPARE(rec.lastText(), QStringLiteral("Hesap IBAN NO kullanılmıştır. farklı bir IBAN NO Yazılmalıdır."));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TBLBNKHESAPKAYIT")), 1);
        // opened for editing: type and user shown as stored; an empty user stores NULL
        Preset p;
        p.mode = Preset::Edit;
        p.id = id;
        Pencere<TfrmBnkHesapKayit> e(new TfrmBnkHesapKayit(p));
        QCOMPARE(e->txtHesapAdi->currentText(), QStringLiteral("Vadesiz"));
        QCOMPARE(e->txtKullanici->keyValue().toInt(), m_ayse);
        // Editing fixes the card to its one record: neither starting a new account nor deleting is
        // offered in this mode.
        QVERIFY(!e->btnYeni->isEnabled());
        QVERIFY(!e->btnSil->isEnabled());
        // Clearing the box has to end as NULL and not as 0. NULL is what marks an account as
        // assigned to nobody, and the lists show such an account to ordinary users too.
        e->txtKullanici->clear();
        QCOMPARE(e->btnKaydetClick(), Sonuc::Kaydedildi);
        QVERIFY(field(QStringLiteral("SELECT KULLANICIID FROM TBLBNKHESAPKAYIT")).isNull());
        // The code given at the first save survives the later edits, since changing an account
        // does not draw a new number.
        QCOMPARE(field(QStringLiteral("SELECT HSPKOD FROM TBLBNKHESAPKAYIT")).toString(), QStringLiteral("HK000001"));
    }

    void accountCardDeleteAndRights()
    {
        msg::Recorder rec;
        // Two accounts for the two outcomes: dolu is the default and gets a movement, bos has
        // neither.
        const qint64 dolu = hesap(QStringLiteral("ZİRAAT"), QStringLiteral("TR21"), QStringLiteral("Varsayılan"));
        const qint64 bos = hesap(QStringLiteral("HALK"), QStringLiteral("TR22"));
        hareket(dolu, QStringLiteral("HG"), QStringLiteral("G"), 10, QDate::currentDate());
        Preset p;
        p.mode = Preset::Delete;
        p.id = dolu;
        {
            Pencere<TfrmBnkHesapKayit> f(new TfrmBnkHesapKayit(p));
            QVERIFY(!f->btnKaydet->isEnabled());
            // The refusal depends on the movement and not on the account being the default. The
            // loop below deletes the same account once its movement is gone.
            QCOMPARE(f->btnSilClick(), Sonuc::Reddedildi);
            QCOMPARE(rec.lastText(), QStringLiteral("Hareketi olan HESAP KAYDI silinemez"));
        }
        // no movements: gone, even as the default; the card closes
        for (qint64 id : {bos, dolu}) {
            // Removes the movement that blocked dolu. For bos, the first id in the list, it
            // changes nothing.
            m_db->execute(QStringLiteral("DELETE FROM TBLBNKHESAPHAR"));
            p.id = id;
            Pencere<TfrmBnkHesapKayit> f(new TfrmBnkHesapKayit(p));
            f->show();
            rec.clear();
            QCOMPARE(f->btnSilClick(), Sonuc::Kaydedildi);
            // The question is looked up as the first message, so a further message after the
            // delete would not disturb the check.
            QCOMPARE(rec.messages.first().text, QStringLiteral("HESAP KAYDI Silinecektir.?, Silinsinmi."));
            // Unlike the bank card, which stays open and empty after a delete, the account card
            // closes.
            QVERIFY(!f.acik());
        }
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TBLBNKHESAPKAYIT")), 0);

        // users other than "Yönetici" read the card but neither save nor delete
        const qint64 id = hesap(QStringLiteral("VAKIF"), QStringLiteral("TR23"));
        p.id = id;
        for (const QString &tur : {kullaniciTuru::kullanici(), kullaniciTuru::misafir()}) {
            m_db->setUserType(tur);
            rec.clear();
            // Opened to edit, so the fields are loaded and can be read. The clicks below are
            // called directly, which tests the refusal itself whatever the state of the buttons.
            p.mode = Preset::Edit;
            Pencere<TfrmBnkHesapKayit> f(new TfrmBnkHesapKayit(p));
            QCOMPARE(f->txtBankaAdi->currentText(), QStringLiteral("VAKIF"));
            QVERIFY(f->txtKullanici->lineEdit()->isReadOnly());
            f->show();
            // A widget receives its focus event only in an active window. Without waiting,
            // setFocus could pass unnoticed and the first of the three expected messages would be
            // missing.
            QVERIFY(QTest::qWaitForWindowActive(f.get()));
            f->txtKullanici->lineEdit()->setFocus(Qt::TabFocusReason); // told why it takes no typing
            QCOMPARE(f->btnKaydetClick(), Sonuc::Reddedildi);
            QCOMPARE(f->btnSilClick(), Sonuc::Reddedildi);
            // The order matters: first the hint from entering the read-only box, then one refusal
            // for the save and one for the delete. A delete question in between would mean the
            // right was checked too late.
            QCOMPARE(rec.texts(), (QStringList{QStringLiteral("Değişiklik için Yönetici oturumu açmalısınız..."),
                                               kYonetici, kYonetici}));
        }
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TBLBNKHESAPKAYIT")), 1);
    }

    // ---- vouchers ------------------------------------------------------------------------

    void voucherWritesItsRow_data()
    {
        // One row per direction, run through the same test body. An incoming voucher stores HG and
        // G with its amount in ALACAK, an outgoing one HC and C with it in BORC. The kind travels
        // as an int and is cast back to the enum when the window is built.
        QTest::addColumn<int>("tur");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("gc");
        QTest::addColumn<QString>("tutarKolonu");
        QTest::addColumn<QString>("bosKolon");
        QTest::newRow("in") << int(HesapFisTuru::Giris) << "HG" << "G" << "ALACAK" << "BORC";
        QTest::newRow("out") << int(HesapFisTuru::Cikis) << "HC" << "C" << "BORC" << "ALACAK";
    }
    void voucherWritesItsRow()
    {
        QFETCH(int, tur);
        QFETCH(QString, tip);
        QFETCH(QString, gc);
        QFETCH(QString, tutarKolonu);
        QFETCH(QString, bosKolon);
        msg::Recorder rec;
        // The account is seeded first and the lookups are opened after it, otherwise the voucher's
        // account box could not find the id given in the preset.
        const qint64 h = hesap(QStringLiteral("ZİRAAT"), QStringLiteral("TR31"));
        lookuplariAc();
        // The common voucher window is built directly with its kind, so both directions are tested
        // without their own window classes.
        Pencere<TfrmBnkHesapFis> f(new TfrmBnkHesapFis(HesapFisTuru(tur), yeniFis(h, 250)));
        QCOMPARE(f->EditBnkHesapID->text(), QString::number(h));
        // Nobody chose the month: a new voucher fills it from the preset's date.
        QCOMPARE(f->txtIslemAyi->currentText(), ayAdi(QDate::currentDate().month()));
        f->txtIslemAdi->setKeyValue(QStringLiteral("KİRA"));
        // The document number and the description are given with blanks around them, and both are
        // expected back trimmed.
        f->txtEvrakNo->setText(QStringLiteral(" D-7 "));
        f->txtAciklama->setText(QStringLiteral(" şube "));
        QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
        QCOMPARE(rec.notices, QList<msg::Notice>{msg::Notice::Kaydedildi});
        const qint64 id = f->kayitIdSayi();
        QVERIFY(id > 0);
        QCOMPARE(f->txtBnkHarKod->text(), QStringLiteral("HH0000000000001"));
        // Reads a column of the saved row by name. The temporary byte array lives until har has
        // returned, so the pointer taken from it stays valid during the call.
        auto c = [&](const QString &k) { return har(id, k.toLatin1().constData()); };
        QCOMPARE(c(QStringLiteral("HESAPID")).toLongLong(), h);
        QCOMPARE(c(tutarKolonu).toDouble(), 250.0);
        // The unused side has to be NULL and not 0. An amount written to both columns would cancel
        // itself out in the balance.
        QVERIFY(c(bosKolon).isNull());
        QCOMPARE(c(QStringLiteral("GCKOD")).toString(), gc);
        QCOMPARE(c(QStringLiteral("ISLEMTIPI")).toString(), tip);
        QCOMPARE(c(QStringLiteral("ISLEMADI")).toString(), QStringLiteral("KİRA"));
        QCOMPARE(c(QStringLiteral("EVRAKNO")).toString(), QStringLiteral("D-7"));
        QCOMPARE(c(QStringLiteral("ACIKLAMA")).toString(), QStringLiteral("şube"));
        QCOMPARE(c(QStringLiteral("SAAT")).toTime(), QTime(9, 30));
        QCOMPARE(c(QStringLiteral("DNMID")).toInt(), AktifDonemID);
        QCOMPARE(c(QStringLiteral("SAVEUSER")).toString(), QStringLiteral("Admin"));
        // A plain voucher is tied to no client and no module, and has no due date. These columns
        // must be NULL, because the statement uses the module columns to find the window a row
        // belongs to.
        for (const char *k : {"CARIID", "MODULID", "MODULADI", "VADESI", "VADEDRM"})
            QVERIFY2(har(id, k).isNull(), k);

        // the next F3 updates the same row with the same code; what is left
        // empty is stored as NULL, the document number as an empty text
        f->txtToplamTutar->setValue(-40);
        // Midnight stands for "no time" here: 0:00 is stored as NULL, so a movement cannot be
        // recorded as made exactly at midnight.
        f->txtSaat->setTime(QTime(0, 0));
        f->txtIslemAyi->setCurrentIndex(-1);
        f->txtIslemAdi->clear();
        f->txtEvrakNo->clear();
        QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
        QCOMPARE(harSayisi(), 1);
        QCOMPARE(f->kayitIdSayi(), id);
        QCOMPARE(c(QStringLiteral("HRKKOD")).toString(), QStringLiteral("HH0000000000001"));
        QCOMPARE(c(tutarKolonu).toDouble(), -40.0);
        QVERIFY(c(QStringLiteral("SAAT")).isNull());
        QVERIFY(c(QStringLiteral("ISLEMAYI")).isNull());
        QVERIFY(c(QStringLiteral("ISLEMADI")).isNull());
        QCOMPARE(c(QStringLiteral("EVRAKNO")).toString(), QString());
        QCOMPARE(c(QStringLiteral("EDITUSER")).toString(), QStringLiteral("Admin"));
        // the account's balance moves by the voucher's side
        const double kalan = field(QStringLiteral("SELECT SUM(COALESCE(ALACAK,0) - COALESCE(BORC,0)) FROM TBLBNKHESAPHAR"))
                                 .toDouble();
        // The balance is ALACAK minus BORC with NULL counted as 0. For the incoming voucher that
        // is -40 - 0 = -40. For the outgoing one it is 0 - (-40) = 40, so a negative outgoing
        // amount raises the balance.
        QCOMPARE(kalan, gc == QLatin1String("G") ? -40.0 : 40.0);
    }

    void voucherRefusals()
    {
        msg::Recorder rec;
        // An account assigned to nobody for the checks in the window, and below it one assigned to
        // Veli for the check on another user's account.
        const qint64 h = hesap(QStringLiteral("ZİRAAT"), QStringLiteral("TR41"));
        const qint64 baska = hesap(QStringLiteral("HALK"), QStringLiteral("TR42"), QStringLiteral("Diğer"), m_veli);
        lookuplariAc();
        // The preset holds account id 0, so the first save fails on the missing account. From here
        // on the test removes one obstacle at a time, which ties each refusal to a single cause.
        Pencere<TfrmBnkHesapGiris> f(new TfrmBnkHesapGiris(yeniFis(0, 10)));
        f->show();
        QCOMPARE(f->btnKaydetClick(), Sonuc::Reddedildi);
        QCOMPARE(rec.lastText(), QStringLiteral("BANKA HESAP Bilgisi Seçilmelidir."));
        f->txtHesapBilgisi->setKeyValue(h);
        // today outside the period refuses whatever the voucher's date
        f->setTarihKont(DonemBitis.addDays(1));
        QCOMPARE(f->btnKaydetClick(), Sonuc::Reddedildi);
        // Only the start is compared, as the text goes on after it.
        QVERIFY(rec.lastText().startsWith(QStringLiteral("DÖNEM HATASI!!!")));
        // Back to today, so the period check passes and the next refusals come from their own
        // rules.
        f->setTarihKont(QDate::currentDate());
        m_db->setUserType(kullaniciTuru::misafir());
        QCOMPARE(f->btnKaydetClick(), Sonuc::Reddedildi);
        QCOMPARE(rec.lastText(), kMisafir);
        m_db->setUserType(kullaniciTuru::yonetici());
        // Locks a single day: the same date is put in as start and end, and that date is today's,
        // as in the voucher. The user is the administrator again, so the lock holds for that user
        // type too.
        m_db->execute(QStringLiteral("INSERT INTO TBLKESINLESTIR (BASLAMATARIH, BITISTARIH, DURUM) VALUES ('%1', '%1', 'Aktif')")
                          .arg(QDate::currentDate().toString(Qt::ISODate)));
        QCOMPARE(f->btnKaydetClick(), Sonuc::Reddedildi);
        QCOMPARE(rec.lastText(), kKesin);
        m_db->execute(QStringLiteral("DELETE FROM TBLKESINLESTIR"));
        // None of the refused saves above left a row behind.
        QCOMPARE(harSayisi(), 0);

        // saved, then locked: neither the edit nor the delete goes through
        QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
        m_db->execute(QStringLiteral("INSERT INTO TBLKESINLESTIR (BASLAMATARIH, BITISTARIH, DURUM) VALUES ('%1', '%1', 'Aktif')")
                          .arg(QDate::currentDate().toString(Qt::ISODate)));
        QCOMPARE(f->btnSilClick(), Sonuc::Reddedildi);
        QCOMPARE(rec.lastText(), kKesin);
        // A refused delete leaves the window open with its record, while a successful one closes
        // it, as voucherOpenedOnARow shows.
        QVERIFY(f.acik());
        QCOMPARE(harSayisi(), 1);
        m_db->execute(QStringLiteral("DELETE FROM TBLKESINLESTIR"));

        // a user may not post to an account assigned to another user, whatever
        // the window was given
        kullaniciOl(m_ayse, kullaniciTuru::kullanici());
        // The voucher is filled in by hand and goes to the writer without a window. This shows
        // that the account's assignment is checked while writing and not merely by leaving the
        // account out of the lookup.
        HesapFisi fis;
        fis.hesapId = baska;
        fis.tarih = QDate::currentDate();
        fis.doviz = doviz::tl();
        fis.tutar = 5;
        // A refusal raised inside the transaction comes back as a result with its text, so the
        // caller does not have to catch anything.
        const BelgeSonucu r = belgeYaz([&](fb::Transaction &tr) { hesapFisiYaz(tr, fis); });
        QCOMPARE(r.durum, BelgeSonucu::Reddedildi);
        QVERIFY(r.red.text.contains(QStringLiteral("başka bir kullanıcıya tanımlıdır")));
        // The one row is the voucher saved earlier. The refused one added nothing.
        QCOMPARE(harSayisi(), 1);
    }

    void voucherOpenedOnARow()
    {
        msg::Recorder rec;
        const qint64 a = hesap(QStringLiteral("ZİRAAT"), QStringLiteral("TR51"));
        const qint64 b = hesap(QStringLiteral("HALK"), QStringLiteral("TR52"));
        lookuplariAc();
        // An outgoing movement, so the 75.5 goes into BORC and only the outgoing voucher window
        // may load it.
        const qint64 id = hareket(a, QStringLiteral("HC"), QStringLiteral("C"), 75.5, QDate::currentDate(),
                                  QStringLiteral("KİRA"));
        // Sets a month and a code that the seeding helper does not write, to see that opening and
        // saving the row keep both.
        m_db->execute(QStringLiteral("UPDATE TBLBNKHESAPHAR SET ISLEMAYI = 'Ocak', HRKKOD = 'HH0000000000009' WHERE ID = %1").arg(id));
        Preset p;
        p.mode = Preset::Edit;
        p.id = id;
        // a window of another kind does not take the row
        {
            Pencere<TfrmBnkHesapGiris> g(new TfrmBnkHesapGiris(p));
            // The incoming window finds a row of type HC and stays without a record, with saving
            // disabled. Had it taken the row, a save would have turned an outgoing movement into
            // an incoming one.
            QVERIFY(g->kayitId().isEmpty());
            QVERIFY(!g->btnKaydet->isEnabled());
        }
        Pencere<TfrmBnkHesapCikis> f(new TfrmBnkHesapCikis(p));
        QCOMPARE(f->kayitIdSayi(), id);
        QCOMPARE(f->txtToplamTutar->value(), 75.5);
        QCOMPARE(f->txtIslemAyi->currentText(), QStringLiteral("Ocak")); // as stored, not the date's
        QCOMPARE(f->txtIslemAdi->keyValue().toString(), QStringLiteral("KİRA"));
        QCOMPARE(f->txtBnkHarKod->text(), QStringLiteral("HH0000000000009"));
        QVERIFY(!f->btnYeni->isEnabled() && !f->btnSil->isEnabled() && f->btnKaydet->isEnabled());
        // an edit may move the movement to another account
        f->txtHesapBilgisi->setKeyValue(b);
        // The save changes the account on the existing row. The month and the code are checked
        // afterwards, as an edit must not work them out again.
        QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
        QCOMPARE(har(id, "HESAPID").toLongLong(), b);
        QCOMPARE(har(id, "ISLEMAYI").toString(), QStringLiteral("Ocak"));
        QCOMPARE(har(id, "HRKKOD").toString(), QStringLiteral("HH0000000000009"));
        // opened to delete, it deletes and closes
        p.mode = Preset::Delete;
        // A second window on the same row while the first is still open. It reads the row as just
        // saved, with the new account.
        Pencere<TfrmBnkHesapCikis> s(new TfrmBnkHesapCikis(p));
        s->show();
        QVERIFY(!s->btnKaydet->isEnabled() && s->btnSil->isEnabled());
        QCOMPARE(s->btnSilClick(), Sonuc::Kaydedildi);
        QCOMPARE(harSayisi(), 0);
        QVERIFY(!s.acik());
    }

    void openingCard()
    {
        msg::Recorder rec;
        const qint64 h = hesap(QStringLiteral("ZİRAAT"), QStringLiteral("TR61"));
        lookuplariAc();
        Pencere<TfrmBnkHesapAcilis> f(new TfrmBnkHesapAcilis(yeniFis(h, 500)));
        // Position 0 is the outgoing side and 1 the incoming one. The side decides GCKOD, the
        // operation name and which amount column is filled.
        QCOMPARE(f->rbCikisGiris->itemIndex(), 0); // "Toplam Çıkış" unless chosen
        QVERIFY(!f->btnYazdir->isVisible());
        // by the keyboard: from the account to the side, an arrow to the other one, on to the amount
        f->show();
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        f->txtHesapBilgisi->lineEdit()->setFocus();
        // The focused widget is looked up again before each key, because the key before may have
        // moved the focus. The steps therefore also check the tab order: account, side, amount.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QCOMPARE(f->rbCikisGiris->itemIndex(), 1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        QCOMPARE(f->rbCikisGiris->itemIndex(), 0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f->txtToplamTutar));
        QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
        const qint64 id = f->kayitIdSayi();
        QCOMPARE(har(id, "BORC").toDouble(), 500.0);
        QCOMPARE(har(id, "GCKOD").toString(), QStringLiteral("C"));
        // The operation name is the caption of the chosen side, so nobody types it. The
        // description falls back to a fixed text when it is left empty.
        QCOMPARE(har(id, "ISLEMADI").toString(), QStringLiteral("Toplam Çıkış"));
        QCOMPARE(har(id, "ISLEMTIPI").toString(), QStringLiteral("HA"));
        QCOMPARE(har(id, "ACIKLAMA").toString(), QStringLiteral("HESAP AÇILIŞ KARTI"));
        // The opening card leaves the document number NULL, where the ordinary voucher stores an
        // empty text once its field is empty.
        QVERIFY(har(id, "EVRAKNO").isNull());
        // the side changed on the saved card moves the amount
        f->rbCikisGiris->setItemIndex(1);
        f->txtAciklama->setText(QStringLiteral("  "));
        // Saving with the other side has to clear BORC as well as fill ALACAK. If the old 500
        // stayed, the account would show 500 in and 500 out and the opening balance would come to
        // 0.
        QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
        QCOMPARE(harSayisi(), 1);
        QVERIFY(har(id, "BORC").isNull());
        QCOMPARE(har(id, "ALACAK").toDouble(), 500.0);
        QCOMPARE(har(id, "GCKOD").toString(), QStringLiteral("G"));
        QCOMPARE(har(id, "ISLEMADI").toString(), QStringLiteral("Toplam Giriş"));
        // Blanks count as a description here and are not trimmed, unlike in the ordinary voucher.
        // Only a really empty field gets the default text, as the carried-over opening shows next.
        QCOMPARE(har(id, "ACIKLAMA").toString(), QStringLiteral("  ")); // as typed

        // a carried-over opening opens with its side and can be edited
        const qint64 devir = hareket(h, QStringLiteral("HA"), QStringLiteral("G"), 1200, DonemBaslama);
        // The seeded opening has no operation name, so its side can come only from the stored
        // direction or amount column, and not from the caption.
        Preset p;
        p.mode = Preset::Edit;
        p.id = devir;
        Pencere<TfrmBnkHesapAcilis> e(new TfrmBnkHesapAcilis(p));
        QCOMPARE(e->rbCikisGiris->itemIndex(), 1);
        QCOMPARE(e->txtToplamTutar->value(), 1200.0);
        e->txtAciklama->clear();
        QCOMPARE(e->btnKaydetClick(), Sonuc::Kaydedildi);
        QCOMPARE(har(devir, "ACIKLAMA").toString(), QStringLiteral("HESAP AÇILIŞ KARTI"));
        QCOMPARE(har(devir, "ALACAK").toDouble(), 1200.0);
        // a guest opens it but neither saves nor deletes
        m_db->setUserType(kullaniciTuru::misafir());
        QCOMPARE(e->btnKaydetClick(), Sonuc::Reddedildi);
        QCOMPARE(e->btnSilClick(), Sonuc::Reddedildi);
        // The card's own row and the carried-over one are both still there after the guest's
        // attempts.
        QCOMPARE(harSayisi(), 2);
    }

    // ---- the statement -----------------------------------------------------------------

    void statementBalancesAndTotals()
    {
        const qint64 h = hesap(QStringLiteral("ZİRAAT"), QStringLiteral("TR71"));
        // A fixed day in March puts the movements in a known order by date. The voucher saved at
        // the end of the test carries today's date instead.
        const QDate d(QDate::currentDate().year(), 3, 1);
        hareket(h, QStringLiteral("HG"), QStringLiteral("G"), 100, d);
        hareket(h, QStringLiteral("HC"), QStringLiteral("C"), 30, d.addDays(1));
        hareket(h, QStringLiteral("GEH"), QStringLiteral("G"), 50, d.addDays(2), QString(), QStringLiteral("TL"), m_cari,
                QStringLiteral("Cari"));
        hareket(h, QStringLiteral("HG"), QStringLiteral("G"), 9, d, QString(), QStringLiteral("DOLAR"));
        lookuplariAc();
        Pencere<TfrmBnkHesapHareket> w(acik<TfrmBnkHesapHareket>(pencere::TfrmBnkHesapHareket));
        // The statement opens empty, and rows appear once an account has been chosen.
        QCOMPARE(w->cxGrid1->rowCount(), 0); // no account yet
        w->txtHesapBilgisi->setKeyValue(h);
        // KALAN is the balance before the row and not after it. The first row starts at 0, the
        // second shows the 100 that came in, the third 100 - 30 = 70. The last 50 is in no row's
        // KALAN, only in the totals below.
        QCOMPARE(kolon(w->cxGrid1, "KALAN"), (QVariantList{0.0, 100.0, 70.0}));
        QCOMPARE(w->cxGrid1->displayText(0, QStringLiteral("KALAN")), QStringLiteral("0,00"));
        QCOMPARE(kolon(w->cxGrid1, "ISLEMTIPI"),
                 (QVariantList{QStringLiteral("Hesap Giriş"), QStringLiteral("Hesap Çıkış"), QStringLiteral("Gelen Havale")}));
        QCOMPARE(w->cxGrid1->value(2, QStringLiteral("UNVANSIRKET")).toString(), QStringLiteral("ACME GIDA"));
        QCOMPARE(w->cxGrid1->currentRow(), 2); // the latest movement
        // 100 + 50 from the two incoming rows in TL. The 9 in DOLAR is absent, since the rows are
        // limited to the chosen currency. The trailing blank belongs to the footer's format.
        QCOMPARE(w->cxGrid1->summaryText(QStringLiteral("ALACAK")), QStringLiteral("150,00 "));
        // the totals cover every currency of the account
        QCOMPARE(w->cxGrid2->rowCount(), 2);
        // The order of the two currency rows is not part of the test, so the TL row is looked for
        // first.
        const int tl = w->cxGrid2->value(0, QStringLiteral("DOVIZ")).toString() == QLatin1String("TL") ? 0 : 1;
        QCOMPARE(w->cxGrid2->value(tl, QStringLiteral("TOPGIRIS")).toDouble(), 150.0);
        QCOMPARE(w->cxGrid2->value(tl, QStringLiteral("TOPCIKIS")).toDouble(), 30.0);
        // 150 in less 30 out gives 120, and a positive balance reads "Artı".
        QCOMPARE(w->cxGrid2->value(tl, QStringLiteral("KALAN")).toDouble(), 120.0);
        QCOMPARE(w->cxGrid2->value(tl, QStringLiteral("DURUM")).toString(), QStringLiteral("Artı"));
        // the same figures the rows give when summed by the database
        QCOMPARE(field(QStringLiteral("SELECT SUM(COALESCE(ALACAK,0)) - SUM(COALESCE(BORC,0)) FROM TBLBNKHESAPHAR"
                                      " WHERE HESAPID = %1 AND DOVIZ = 'TL'").arg(h)).toDouble(), 120.0);
        // another currency by its position
        w->txtParaAdi->setItemIndex(1);
        // Position 1 is DOLAR, which leaves the single movement of 9.
        QCOMPARE(kolon(w->cxGrid1, "ALACAK"), (QVariantList{9.0}));
        // a voucher saved elsewhere shows at once
        w->txtParaAdi->setItemIndex(0);
        {
            msg::Recorder rec;
            // The voucher is saved in a window of its own, and no refresh is called on the
            // statement. It was opened through the registry, which is how the save can find it by
            // name.
            Pencere<TfrmBnkHesapGiris> f(new TfrmBnkHesapGiris(yeniFis(h, 5)));
            QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
        }
        QCOMPARE(w->cxGrid1->rowCount(), 4);
    }

    void statementRangeAndUsers()
    {
        const qint64 h = hesap(QStringLiteral("ZİRAAT"), QStringLiteral("TR81"));
        const int y = QDate::currentDate().year();
        // The dates surround the range tested below: one day before it, its first day, its last
        // day and one day after it.
        hareket(h, QStringLiteral("HG"), QStringLiteral("G"), 40, QDate(y, 3, 14));
        hareket(h, QStringLiteral("HG"), QStringLiteral("G"), 10, QDate(y, 3, 15), QStringLiteral("MUHASEBE ÜCRETİ"));
        hareket(h, QStringLiteral("HC"), QStringLiteral("C"), 3, QDate(y, 3, 31));
        hareket(h, QStringLiteral("HG"), QStringLiteral("G"), 7, QDate(y, 4, 1));
        lookuplariAc();
        Pencere<TfrmBnkHesapHareket> w(new TfrmBnkHesapHareket);
        w->show();
        // Chooses the account from code, as other windows do, and loads its rows without a click.
        w->hesapAc(h);
        QCOMPARE(w->cxGrid1->rowCount(), 4);
        // the start date brings the end of its month; nothing before it is carried in
        w->txtAraBasTarih->setValue(QDate(y, 3, 15));
        // Setting 15 March alone fills in 31 March, the end of that month.
        QCOMPARE(w->txtAraBitTarih->value(), QDate(y, 3, 31));
        // The movements of the 15th and the 31st are both in, so both ends of the range count.
        // Those of 14 March and 1 April are out.
        QCOMPARE(kolon(w->cxGrid1, "ALACAK").size(), 2);
        // The 40 from the day before is not carried in: the first row starts at 0 and the second
        // shows only the 10 from within the range.
        QCOMPARE(w->cxGrid1->value(0, QStringLiteral("KALAN")).toDouble(), 0.0);
        QCOMPARE(w->cxGrid1->value(1, QStringLiteral("KALAN")).toDouble(), 10.0);
        // one date alone sets no range
        w->txtAraBitTarih->clear();
        // Only the start date is left, and the refresh lists the four rows again.
        w->barYenileClick();
        QCOMPARE(w->cxGrid1->rowCount(), 4);
        w->txtAraBasTarih->clear();

        // a user sees neither the office's own names nor another user's account,
        // while the totals still count everything
        m_db->execute(QStringLiteral("UPDATE TBLBNKHESAPKAYIT SET KULLANICIID = %1").arg(m_ayse));
        kullaniciOl(m_ayse, kullaniciTuru::kullanici());
        w->barYenileClick();
        // The row of 10 is gone because of its operation name. The middle entry is the outgoing 3,
        // whose ALACAK is empty. The totals still count the hidden row: 40 + 10 + 7 = 57, so the
        // rows and the totals differ for this user on purpose.
        QCOMPARE(kolon(w->cxGrid1, "ALACAK"), (QVariantList{40.0, QVariant(), 7.0}));
        QCOMPARE(w->cxGrid2->value(0, QStringLiteral("TOPGIRIS")).toDouble(), 57.0);
        kullaniciOl(m_veli, kullaniciTuru::kullanici());
        Pencere<TfrmBnkHesapHareket> v(new TfrmBnkHesapHareket);
        // The account now belongs to Ayşe, so Veli's lookup does not contain it and choosing it by
        // id fails.
        QVERIFY(!v->txtHesapBilgisi->setKeyValue(h));
    }

    void statementOpensEachRowInItsWriter()
    {
        msg::Recorder rec;
        const qint64 h = hesap(QStringLiteral("ZİRAAT"), QStringLiteral("TR91"));
        const qint64 h2 = hesap(QStringLiteral("HALK"), QStringLiteral("TR92"));
        const QDate d = QDate::currentDate();
        // The cash side of a bank-to-cash transfer. It shares the number 3 and the module name
        // with the bank row ksv below, and that pair is how the two legs find each other.
        m_db->execute(QStringLiteral("INSERT INTO TBLKASAHAR (KASAID, TARIH, ALACAK, DOVIZ, MODULID, MODULADI, ACIKLAMA)"
                                     " VALUES (%1, '%2', 20, 'TL', 3, 'KASAYAVİR', 'kasa bacağı')")
                          .arg(m_db->kasaId()).arg(d.toString(Qt::ISODate)));
        // the rows the statement shows, as their writers leave them
        const qint64 ha = hareket(h, QStringLiteral("HA"), QStringLiteral("G"), 1, d);
        const qint64 hg = hareket(h, QStringLiteral("HG"), QStringLiteral("G"), 2, d);
        const qint64 hc = hareket(h, QStringLiteral("HC"), QStringLiteral("C"), 3, d);
        const qint64 geh = hareket(h, QStringLiteral("GEH"), QStringLiteral("G"), 4, d, {}, QStringLiteral("TL"), m_cari,
                                   QStringLiteral("Cari"));
        // The outgoing leg of a transfer between two accounts. The incoming leg is written to h2
        // just below with the same number 8 and module name, and only the outgoing id is kept.
        const qint64 hvc = hareket(h, QStringLiteral("HVC"), QStringLiteral("C"), 6, d, {}, QStringLiteral("TL"), 8,
                                   QStringLiteral("VİRMAN"));
        hareket(h2, QStringLiteral("HVG"), QStringLiteral("G"), 6, d, {}, QStringLiteral("TL"), 8, QStringLiteral("VİRMAN"));
        const qint64 ksv = hareket(h, QStringLiteral("KSV"), QStringLiteral("C"), 20, d, {}, QStringLiteral("TL"), 3,
                                   QStringLiteral("KASAYAVİR"));
        const qint64 ct = hareket(h, QStringLiteral("CT"), QStringLiteral("G"), 7, d);
        const qint64 so = hareket(h, QStringLiteral("SO"), QStringLiteral("C"), 8, d);
        const qint64 ho = hareket(h, QStringLiteral("HO"), QStringLiteral("C"), 9, d);
        lookuplariAc();
        // the windows of the transfers stand in for the ones still to come
        taslakKaydet(pencere::TfrmBnkGelenHavale);
        taslakKaydet(pencere::TfrmBnkHesapVirman);

        // Clears both records, opens one movement and returns the last window opened. A result
        // with an empty name therefore means nothing was opened by this very call.
        auto ac = [&](qint64 id, Preset::Mode mod) {
            m_acilan.clear();
            rec.clear();
            TfrmBnkHesapHareket::hareketiAc(id, mod, nullptr);
            return m_acilan.isEmpty() ? Acilan{} : m_acilan.last();
        };
        // the vouchers load their row themselves, modally, in the mode asked
        for (auto [id, ad] : {std::pair{ha, QString(pencere::TfrmBnkHesapAcilis)},
                              std::pair{hg, QString(pencere::TfrmBnkHesapGiris)},
                              std::pair{hc, QString(pencere::TfrmBnkHesapCikis)}}) {
            // Opened in delete mode. The three voucher types differ only in the window they lead
            // to, so the same checks serve for each.
            const Acilan a = ac(id, Preset::Delete);
            QCOMPARE(a.ad, ad);
            QVERIFY(a.preset.modal);
            auto *f = qobject_cast<TfrmBnkHesapFis *>(a.w.data());
            // The window outlived the modal call because the runner set in initTestCase returns at
            // once. Its loaded record and its buttons can be checked now.
            QVERIFY(f);
            QCOMPARE(f->kayitIdSayi(), id);
            QVERIFY(f->btnSil->isEnabled() && !f->btnKaydet->isEnabled() && !f->btnYeni->isEnabled());
        }
        // An incoming transfer from a client is opened by the movement's own id. The transfers
        // with two legs below use the number their legs share instead.
        QCOMPARE(ac(geh, Preset::Edit).preset.id, geh);
        // an account-to-account transfer: both legs by its number
        Acilan v = ac(hvc, Preset::Edit);
        QCOMPARE(v.ad, QString(pencere::TfrmBnkHesapVirman));
        // The id is the transfer number 8 and not the id of the clicked row, because the window
        // has to load two rows.
        QCOMPARE(v.preset.id, qint64(8));
        QCOMPARE(v.preset.value(QStringLiteral("txtHesapBilgisiCikis")).toLongLong(), h);
        // h2 does not appear in the clicked row. It was found through the other leg with the same
        // number and passed on as the incoming account.
        QCOMPARE(v.preset.value(QStringLiteral("txtHesapBilgisiGiris")).toLongLong(), h2);
        QCOMPARE(v.preset.value(QStringLiteral("txtToplamTutar")).toDouble(), 6.0);
        QCOMPARE(v.preset.value(QStringLiteral("EditVirModulID")).toLongLong(), qint64(8));
        // a bank-to-cash transfer: the bank leg and the cash leg by its number
        taslakKaydet(pencere::TfrmBankadanKasaya);
        Acilan k = ac(ksv, Preset::Delete);
        QCOMPARE(k.preset.value(QStringLiteral("txtHesapBilgisiCikis")).toLongLong(), h);
        // The cash register, like the description below, comes from the cash leg, while the
        // account comes from the bank leg.
        QCOMPARE(k.preset.value(QStringLiteral("txtKasaBilgisiGiris")).toLongLong(), m_db->kasaId());
        QCOMPARE(k.preset.value(QStringLiteral("txtToplamTutar")).toDouble(), 20.0);
        QCOMPARE(k.preset.value(QStringLiteral("txtKasaAciklama")).toString(), QStringLiteral("kasa bacağı"));
        // cheque and note rows belong to their own windows
        QVERIFY(ac(ct, Preset::Edit).ad.isEmpty());
        // The user is told where such a row is edited, and the caption names the action asked for.
        // The two checks together show a message in place of a window.
        QCOMPARE(rec.lastText(), QStringLiteral("ÇEK düzenleme işlemini ÇEK bölümünden Yapmalısınız"));
        QCOMPARE(rec.messages.last().caption, QStringLiteral("Kayıt Düzenleme"));
        QVERIFY(ac(so, Preset::Delete).ad.isEmpty());
        QCOMPARE(rec.lastText(), QStringLiteral("SENET düzenleme işlemini SENET bölümünden Yapmalısınız"));
        // a type no window writes opens nothing, silently
        QVERIFY(ac(ho, Preset::Edit).ad.isEmpty());
        // The recorder was cleared inside ac, so this speaks for the last call alone.
        QVERIFY(rec.messages.isEmpty());

        // from the window: the focused row, by the commands
        Pencere<TfrmBnkHesapHareket> w(new TfrmBnkHesapHareket);
        w->hesapAc(h);
        // Focuses the outgoing voucher by id, so the test does not depend on where the rows of the
        // same day are sorted.
        QVERIFY(w->cxGrid1->setCurrentByKey(QStringLiteral("ID"), hc));
        m_acilan.clear();
        w->barDuzenleClick();
        QCOMPARE(m_acilan.size(), 1);
        // The statement passes itself as owner, which ties the opened window to the one it was
        // called from.
        QCOMPARE(m_acilan.first().preset.owner, static_cast<QWidget *>(w.get()));
        QCOMPARE(m_acilan.first().preset.mode, Preset::Edit);
    }

    void statementNewMovementMenu()
    {
        const qint64 h = hesap(QStringLiteral("ZİRAAT"), QStringLiteral("TR95"));
        lookuplariAc();
        Pencere<TfrmBnkHesapHareket> w(new TfrmBnkHesapHareket);
        // no account chosen: the voucher opens without one, today, now, "TL"
        QVERIFY(w->barHesapGiris->isEnabled());
        for (QAction *a : {w->barHesapVirman, w->barHesaptanKasayaVirman, w->barGelenHavale, w->barGidenHavale})
            QVERIFY(a->isEnabled());
        // Runs the command with its action and the statement's account, which is not chosen yet.
        // The action decides which window is opened.
        auto *f = qobject_cast<TfrmBnkHesapGiris *>(BankaIslemKomutlari::bankaIslemiAc(w->barHesapGiris, w->hesapId()));
        QVERIFY(f);
        // No value and 0 are both accepted as "no account".
        QVERIFY(!f->txtHesapBilgisi->keyValue().isValid() || f->txtHesapBilgisi->keyValue().toLongLong() == 0);
        QCOMPARE(f->txtTarih->value(), QDate::currentDate());
        QCOMPARE(f->txtParaAdi->currentText(), QStringLiteral("TL"));
        // A new movement opens beside the statement, while an existing row is opened modally.
        QVERIFY(!m_acilan.last().preset.modal);
        w->hesapAc(h);
        // Triggered through the action itself, so its connection to the window is tested too. The
        // account now comes from the statement.
        w->barHesapAcilisKarti->trigger();
        auto *a = qobject_cast<TfrmBnkHesapAcilis *>(m_acilan.last().w.data());
        QVERIFY(a);
        QCOMPARE(a->txtHesapBilgisi->keyValue().toLongLong(), h);
        QCOMPARE(m_acilan.last().preset.size, QSize(560, 360));
        // the bulk window in its outgoing bank mode
        taslakKaydet(pencere::TfrmKasaTopluTahsilat);
        BankaIslemKomutlari::bankaIslemiAc(w->barTopluGidenHavale, h);
        // The bulk window has several modes, and the preset names the one wanted. The caption for
        // the amount column goes along, so the ALACAK column is labelled "Borç" in this outgoing
        // mode.
        QCOMPARE(m_acilan.last().preset.value(QStringLiteral("txtSecim")).toString(),
                 QStringLiteral("Hesap Toplu Giden Havale"));
        QCOMPARE(m_acilan.last().preset.value(QStringLiteral("cxGrid2DBTableView1ALACAK")).toString(),
                 QStringLiteral("Borç"));
        QCOMPARE(m_acilan.last().w->windowTitle(), QStringLiteral("Toplu Giden Havale İşlemi"));
    }

    // ---- the account list -----------------------------------------------------------

    void accountListTotals()
    {
        // The three accounts are assigned to Ayşe, to Veli and to nobody, which is what the
        // visibility check at the end needs.
        const qint64 a = hesap(QStringLiteral("ZİRAAT"), QStringLiteral("TRA1"), QStringLiteral("Varsayılan"), m_ayse);
        const qint64 b = hesap(QStringLiteral("HALK"), QStringLiteral("TRA2"), QStringLiteral("Diğer"), m_veli);
        const qint64 c = hesap(QStringLiteral("VAKIF"), QStringLiteral("TRA3"));
        // The dates put two movements in January of different years and one in April in another
        // currency. Over all accounts the incoming amounts are 100 + 5 + 1 = 106, which is what
        // the footer shows although it mixes TL and DOLAR.
        hareket(a, QStringLiteral("HG"), QStringLiteral("G"), 100, QDate(2024, 1, 5));
        hareket(a, QStringLiteral("HC"), QStringLiteral("C"), 87.65, QDate(2025, 1, 20));
        hareket(a, QStringLiteral("HG"), QStringLiteral("G"), 5, QDate(2025, 4, 2), QString(), QStringLiteral("DOLAR"));
        hareket(b, QStringLiteral("HG"), QStringLiteral("G"), 1, QDate(2025, 4, 2));
        lookuplariAc();
        Pencere<TfrmBnkHesapList> w(new TfrmBnkHesapList);
        w->show();
        // a row per account and currency; an account without movements once, empty
        QCOMPARE(w->grHesaplar->rowCount(), 4);
        // Account a appears twice, once for TL and once for DOLAR. The other two appear once, and
        // c is listed although it has no movement.
        QCOMPARE(kolon(w->grHesaplar, "ID"), (QVariantList{a, a, b, c}));
        const int tl = w->grHesaplar->value(0, QStringLiteral("DOVIZ")).toString() == QLatin1String("TL") ? 0 : 1;
        // 100 - 87.65 = 12.35. QCOMPARE compares doubles with a small tolerance, so the rounding
        // of the subtraction does not matter.
        QCOMPARE(w->grHesaplar->value(tl, QStringLiteral("KALAN")).toDouble(), 12.35);
        QCOMPARE(w->grHesaplar->value(tl, QStringLiteral("DURUM")).toString(), QStringLiteral("Artı"));
        // An account without movements shows an empty total and not "0,00", so it can be told from
        // one whose movements add up to nothing.
        QCOMPARE(w->grHesaplar->displayText(3, QStringLiteral("TOPLAMGIRIS")), QString());
        QVERIFY(w->grHesaplar->value(3, QStringLiteral("DOVIZ")).isNull());
        QCOMPARE(w->grHesaplar->displayText(0, QStringLiteral("KULLANICIID")), QStringLiteral("Ayşe"));
        // the footer adds every currency together
        QCOMPARE(w->grHesaplar->summaryValue(QStringLiteral("TOPLAMGIRIS")).toDouble(), 106.0);
        // the months of the focused account: both Januaries in one row
        w->grHesaplar->setCurrentRow(tl);
        // One row for January and one for April. The only April movement of this account is in
        // DOLAR while the focused row is the TL one, so the months cover the whole account and not
        // just the currency of the row.
        QCOMPARE(w->grAylikDurum->rowCount(), 2);
        const int ocak = w->grAylikDurum->value(0, QStringLiteral("AYLAR")).toString() == QLatin1String("OCAK") ? 0 : 1;
        // The 100 is from January 2024 and the 87.65 below from January 2025. They share a row
        // because the grouping is by month name and ignores the year.
        QCOMPARE(w->grAylikDurum->value(ocak, QStringLiteral("GIRIS")).toDouble(), 100.0);
        QCOMPARE(w->grAylikDurum->value(ocak, QStringLiteral("CIKIS")).toDouble(), 87.65);
        QCOMPARE(w->grAylikDurum->value(ocak, QStringLiteral("KALAN")).toDouble(), 12.35);
        QCOMPARE(w->grAylikDurum->value(1 - ocak, QStringLiteral("AYLAR")).toString(), QStringLiteral("NİSAN"));

        // a balance date: the movements up to it; accounts without any still show
        w->barHesapBakiyeTarih->setValue(QDate(2024, 12, 31));
        // By the end of 2024 only the 100 had been booked. Account a is down to its TL row, and b
        // and c stay as empty rows, so a balance date does not remove accounts from the list.
        QCOMPARE(w->grHesaplar->rowCount(), 3);
        QCOMPARE(w->grHesaplar->value(0, QStringLiteral("KALAN")).toDouble(), 100.0);
        // a refresh lists all dates again while the field keeps its date
        w->barYenileClick();
        QCOMPARE(w->grHesaplar->rowCount(), 4);
        QCOMPARE(w->barHesapBakiyeTarih->value(), QDate(2024, 12, 31));

        // a user sees the accounts assigned to them or to nobody
        kullaniciOl(m_ayse, kullaniciTuru::kullanici());
        w->barYenileClick();
        // Account b belongs to Veli and drops out. Account c has no user and remains visible.
        QCOMPARE(kolon(w->grHesaplar, "ID"), (QVariantList{a, a, c}));
    }

    void accountListOpensCardAndStatement()
    {
        const qint64 a = hesap(QStringLiteral("ZİRAAT"), QStringLiteral("TRB1"));
        const qint64 b = hesap(QStringLiteral("HALK"), QStringLiteral("TRB2"));
        // The seeding helper leaves the account type out, so it is set here to see whether an edit
        // keeps it.
        m_db->execute(QStringLiteral("UPDATE TBLBNKHESAPKAYIT SET HESAPADI = 'Kredi' WHERE ID = %1").arg(a));
        hareket(b, QStringLiteral("HG"), QStringLiteral("G"), 3, QDate::currentDate());
        lookuplariAc();
        Pencere<TfrmBnkHesapList> w(new TfrmBnkHesapList);
        w->show();
        w->grHesaplar->setCurrentRow(0);
        w->barDuzenleClick();
        auto *kart = qobject_cast<TfrmBnkHesapKayit *>(m_acilan.last().w.data());
        QVERIFY(kart);
        QCOMPARE(m_acilan.last().preset.owner, static_cast<QWidget *>(w.get()));
        QCOMPARE(kart->txtHesapAdi->currentText(), QStringLiteral("Kredi"));
        // An account without a user may leave the box with no value or with a null one, and both
        // are accepted.
        QVERIFY(!kart->txtKullanici->keyValue().isValid() || kart->txtKullanici->keyValue().isNull());
        {
            msg::Recorder rec;
            const Sonuc s = kart->btnKaydetClick();
            // Checked before the result, so that if the save is refused, the test log shows the
            // card's own message and not just a wrong result.
            QVERIFY2(rec.messages.isEmpty(), qPrintable(rec.texts().join(QLatin1Char('|'))));
            QCOMPARE(s, Sonuc::Kaydedildi);
        }
        QCOMPARE(field(QStringLiteral("SELECT HESAPADI FROM TBLBNKHESAPKAYIT WHERE ID = %1").arg(a)).toString(),
                 QStringLiteral("Kredi"));
        // Saving the card without a change must not turn the missing user into 0, nor lose the
        // type set above.
        QVERIFY(field(QStringLiteral("SELECT KULLANICIID FROM TBLBNKHESAPKAYIT WHERE ID = %1").arg(a)).isNull());

        // "Ekstreyi Aç" switches an open statement to the focused account
        Pencere<TfrmBnkHesapHareket> e(new TfrmBnkHesapHareket);
        // The registry is told to hand out the statement already built instead of making a new
        // one. The test can then see that the command changes this very window.
        Windows::registerWindow(pencere::TfrmBnkHesapHareket, WindowKind::Tab,
                                [&e](const Preset &) -> QWidget * { return e.get(); });
        Windows::open(pencere::TfrmBnkHesapHareket);
        // The statement starts on account a, so finding b in it afterwards proves the switch.
        e->hesapAc(a);
        w->grHesaplar->setCurrentByKey(QStringLiteral("ID"), b);
        w->dxBarLargeButton1Click();
        QCOMPARE(e->hesapId(), b);
        // The single movement belongs to b, so the rows were reloaded and not just the account box
        // changed.
        QCOMPARE(e->cxGrid1->rowCount(), 1);
    }

    // ---- the movement list ----------------------------------------------------------------

    void movementList()
    {
        const int y = QDate::currentDate().year();
        const qint64 a = hesap(QStringLiteral("ZİRAAT"), QStringLiteral("TRC1"), QStringLiteral("Diğer"), m_ayse);
        const qint64 b = hesap(QStringLiteral("HALK"), QStringLiteral("TRC2"), QStringLiteral("Diğer"), m_veli);
        // The movements lie around the range 10 to 31 March: m1 the day before, m2 on the first
        // day, m3 on the last and m4 the day after.
        const qint64 m1 = hareket(a, QStringLiteral("HG"), QStringLiteral("G"), 1, QDate(y, 3, 9));
        const qint64 m2 = hareket(a, QStringLiteral("HC"), QStringLiteral("C"), 2, QDate(y, 3, 10));
        const qint64 m3 = hareket(b, QStringLiteral("HG"), QStringLiteral("G"), 3, QDate(y, 3, 31));
        const qint64 m4 = hareket(a, QStringLiteral("HG"), QStringLiteral("G"), 4, QDate(y, 4, 1), QStringLiteral("EV MASRAF"));
        // The id a + b + 100 is larger than both real ids, so it matches no account. The list
        // leaves this movement out, and its 5 is missing from the footer as well.
        hareket(a + b + 100, QStringLiteral("HG"), QStringLiteral("G"), 5, QDate(y, 3, 12)); // no such account
        lookuplariAc();
        Pencere<TfrmSiraliHesapHarList> w(acik<TfrmSiraliHesapHarList>(pencere::TfrmSiraliHesapHarList));
        QCOMPARE(w->cxGrid1->rowCount(), 0);
        QVERIFY(w->cxGrid1->isFindPanelVisible());
        w->barYenileClick();
        // Newest first, and filled only by the refresh, since the list opens empty.
        QCOMPARE(kolon(w->cxGrid1, "ID"), (QVariantList{m4, m3, m2, m1}));
        QCOMPARE(w->cxGrid1->displayText(1, QStringLiteral("KULLANICIID")), QStringLiteral("Veli"));
        // 1 + 3 + 4 = 8. The outgoing 2 is in BORC.
        QCOMPARE(w->cxGrid1->summaryValue(QStringLiteral("ALACAK")).toDouble(), 8.0);
        // a start date brings the end of its month and lists the range
        w->barBasTarih->setValue(QDate(y, 3, 10));
        QCOMPARE(w->barBitisTarih->value(), QDate(y, 3, 31));
        // Both ends of the range are included: m2 is dated on its first day and m3 on its last.
        QCOMPARE(kolon(w->cxGrid1, "ID"), (QVariantList{m3, m2}));
        w->barBitisTarih->clear();
        // Clearing the end date does not reload the list by itself, so the two rows of the old
        // range remain.
        QCOMPARE(w->cxGrid1->rowCount(), 2);
        // a save elsewhere brings the full list back and empties the dates
        w->barBitisTarih->setValue(QDate(y, 3, 31));
        {
            msg::Recorder rec;
            // Saved in a separate window, with no refresh called on the list. The list drops its
            // date range because of the save and shows the four earlier rows and the new one.
            Pencere<TfrmBnkHesapCikis> f(new TfrmBnkHesapCikis(yeniFis(a, 6)));
            QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
        }
        QCOMPARE(w->cxGrid1->rowCount(), 5);
        QVERIFY(w->barBasTarih->value().isNull() && w->barBitisTarih->value().isNull());
        // a user: no other user's accounts, none of the office's own names
        kullaniciOl(m_ayse, kullaniciTuru::kullanici());
        w->barYenileClick();
        // m3 is on Veli's account and m4 carries the name "EV MASRAF", so both are hidden from
        // Ayşe. The voucher just saved is expected in the first row and is skipped, as its id was
        // not kept.
        QCOMPARE(kolon(w->cxGrid1, "ID").mid(1), (QVariantList{m2, m1}));
    }

    void typeTableDecodesEveryList()
    {
        // every code's text, decoded by the database as the lists decode it,
        // names the same type again: the dispatch by text cannot mistake one
        const qint64 h = hesap(QStringLiteral("ZİRAAT"), QStringLiteral("TRD1"));
        // Collects the texts already seen. Two types with the same text would make it impossible
        // to get back from a text to its type.
        QSet<QString> metinler;
        for (const HareketTuru &t : bankaHareketTurleri()) {
            QVERIFY2(!metinler.contains(t.metin), qPrintable(t.metin));
            metinler.insert(t.metin);
            // One movement per type. A type without a direction of its own is written as incoming,
            // because the row needs one of the two amount columns.
            hareket(h, t.kod, t.gcKod.isEmpty() ? QStringLiteral("G") : t.gcKod, 1,
                    QDate::currentDate());
            QCOMPARE(kodMetni(Cozum::Banka, t.kod), t.metin);
        }
        // This query belongs to the shared data module, so another window may have changed its
        // statement or left values bound. The stored statement is put back under the query's name
        // and the bindings are cleared before opening.
        DataQuery &q = frmDmDac->QryHesapHareket;
        q.setSql(dmSorguSql(q.name()));
        q.clearBindings();
        q.open();
        // One row per type, so the query neither drops a type nor lists a movement twice.
        QCOMPARE(q.count(), int(bankaHareketTurleri().size()));
        for (int r = 0; r < q.count(); ++r) {
            const HareketTuru *t = bankaHareketTuruMetinden(q.value(r, QStringLiteral("ISLEMTIPI")).toString());
            QVERIFY(t);
            // The direction must agree as well: an outgoing type has to come with the text for
            // outgoing, and any other type without it. Types without a direction pass because they
            // were written as incoming above.
            QCOMPARE(t->gcKod == gcKod::C(), q.value(r, QStringLiteral("GCKOD")).toString() == metin::cikis());
        }
    }

    // ---- prints and exports -----------------------------------------------------------

    void printsAndExports()
    {
        msg::Recorder rec;
        // Joins the text items from the prepared pages of a report, so a test can search for a
        // value without knowing its place on the page.
        auto metinler = [](const char *rapor_) {
            QStringList t;
            for (const report::PreparedPage &p : rapor(QString::fromLatin1(rapor_))->pages())
                for (const report::PageItem &i : p.items)
                    if (i.kind == report::PageItem::Text)
                        t << i.text;
            return t.join(QLatin1Char('|'));
        };
        const qint64 h = hesap(QStringLiteral("ZİRAAT"), QStringLiteral("TRE1"));
        lookuplariAc();
        Pencere<TfrmBnkHesapGiris> f(new TfrmBnkHesapGiris(yeniFis(h, 1234.5)));
        // Without a stored row the print is refused with a message, the only one recorded up to
        // here.
        f->btnYazdirClick(); // nothing stored yet
        QCOMPARE(rec.messages.size(), 1);
        QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
        // The field now differs from the stored row. The print has to show 1.234,50 from the
        // database and not the 1 on the screen, so a printed voucher matches what was booked.
        f->txtToplamTutar->setValue(1); // typed, not saved
        f->btnYazdirClick();
        QVERIFY2(metinler("rpHesapHarYaz").contains(QStringLiteral("HH0000000000001")), qPrintable(metinler("rpHesapHarYaz")));
        QVERIFY(metinler("rpHesapHarYaz").contains(QStringLiteral("1.234,50")));

        Pencere<TfrmBnkHesapHareket> e(new TfrmBnkHesapHareket);
        // The account has one movement by now, the voucher saved above, so the printed statement
        // is not empty.
        e->hesapAc(h);
        QVERIFY(e->barYazdirClick());
        QVERIFY(metinler("rpHesapEkstre").contains(QStringLiteral("ZİRAAT")));
        Pencere<TfrmBnkHesapList> l(new TfrmBnkHesapList);
        l->barYenileClick();
        QVERIFY(l->barYazdirClick());
        QVERIFY(metinler("rpHesapBakiyeList").contains(QStringLiteral("TRE1")));
        Pencere<TfrmSiraliHesapHarList> s(new TfrmSiraliHesapHarList);
        s->barYenileClick();
        QVERIFY(s->barYazdirClick());

        QTemporaryDir dir;
        int n = 0;
        // Replaces the save dialog, which would wait for a user. The counter gives the three
        // exports the names x1.xlsx to x3.xlsx in a folder that is removed at the end of the test.
        Grid::setSaveFileHook([&](QWidget *, const QString &) { return dir.filePath(QStringLiteral("x%1.xlsx").arg(++n)); });
        QVERIFY(e->barExcelClick());
        QVERIFY(l->barExcelClick());
        QVERIFY(s->barExcelClick());
        // The hook refers to dir and n, which are local to this test, so it is taken out before
        // they go.
        Grid::setSaveFileHook(nullptr);
        // The exports reported success, and this confirms that a file was really written for each
        // of them.
        for (int i = 1; i <= 3; ++i)
            QVERIFY(QFile::exists(dir.filePath(QStringLiteral("x%1.xlsx").arg(i))));
    }
};

// The test class is declared in a .cpp file, so the code moc generates for it is included right
// after this line. Without that the class would lack its meta-object and the tests could not be
// found.
KV_TEST_MAIN(TestBank)
#include "tst_bank.moc"
