// The client statement: its rows per currency with the balance of the rows
// above, the totals, what users who are not administrators see, and the
// commands that open the window owning a row, collect a debt or zero it.

#include "SignedIn.h"
#include "TestMain.h"

#include "cash/uKasaCariFis.h"
#include "cash/uKasaTahsilat.h"
#include "clients/uCariHarList.h"
#include "clients/uCariListEkstre.h"
#include "data/KodDegerleri.h"
#include "data/uDmDac.h"
#include "data/uGirisFormu.h"
#include "data/uGlobals.h"
#include "data/uKodlar.h"
#include "platform/Edits.h"
#include "platform/grid/Grid.h"
#include "platform/LookupCombo.h"
#include "platform/Messages.h"
#include "platform/Registrations.h"
#include "platform/WindowRegistry.h"
#include "platform/XlsxReader.h"
#include "data/uRaporlar.h"

#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTableView>
#include <QtTest>

#include <memory>

using namespace kv;

namespace {
// The expected texts are compared whole with the last recorded message, so they have to match the
// program's wording letter for letter, Turkish capitals included.
const QString kMisafir = QStringLiteral("Misafir Kullanıcılar SİLME ve DÜZENLEME yapamaz");
const QString kKesin = QStringLiteral("Kesinleştirilen tarih aralığında EKLEME, DÜZENLEME ve SİLME yapılamaz...");
} // namespace

// Drives one statement window over a small set of movements written once in initTestCase. Qt Test
// runs the private slots in the order they are declared, calls init before each of them and before
// each data row, and takes the rows of a test from the slot with the same name plus _data.
// Database, window and stored ids are shared, so a test that adds movements, switches the client
// or changes a global puts that back before it ends; init resets just the user type, locked
// ranges, currency and month.
class TestStatement : public QObject
{
    Q_OBJECT
    std::unique_ptr<kvtest::SignedIn> m_db;
    // A QPointer because closing the window also deletes it: the pointer then turns null and
    // pencere() knows that it has to open another.
    QPointer<TfrmCariHarList> m_w;
    // The client that owns the shared movements; pencere() opens the statement on it.
    qint64 m_cari = 0;
    // 15 January, 10 February and 5 March of the current year, set in initTestCase. Their order
    // gives the order of rows the tests expect.
    QDate d1, d2, d3;
    QHash<QString, qint64> m_id; // rows by a name of the test
    // The id of the cash row behind the TL collection. It differs from m_id["kt"], which is the
    // client row written with it; the collection voucher is keyed by the cash row.
    qint64 m_kasaHarTl = 0;

    // Reads straight from the database, so a check made with it sees what was stored and not what
    // the grid still holds.
    QVariant field(const QString &sql) { return m_db->scalar(sql); }

    // Writes a movement directly into the table, past the entry windows and their checks. An
    // amount of 0 is stored as NULL and an empty operation name too, which is what lets the tests
    // look at blank cells and unnamed rows. The direction code follows the debit: C with one, G
    // without. Reusing a name replaces its id in m_id, so the name then means the newest row.
    qint64 hareket(const QString &ad, const QString &tip, double borc, double alacak, const QDate &tarih,
                   const QString &islemAdi, const QString &doviz, const QString &aciklama = QString())
    {
        fb::Transaction &tr = frmDmDac->FDTransSORGU;
        fb::Query q(tr, QStringLiteral("INSERT INTO TBLCARIHAR (CARIID, DNMID, HRKKOD, ISLEMADI, TARIH, SAAT, ISLEMAYI, "
                                       "BORC, ALACAK, DOVIZ, ACIKLAMA, ISLEMTIPI, GCKOD, VADEDRM) VALUES (:C, :D, :K, :IA, "
                                       ":T, :S, :AY, :B, :A, :DV, :AC, :IT, :GC, 'D') RETURNING ID"));
        q.bind("C", m_cari).bind("D", AktifDonemID).bind("K", sonrakiKod(tr, KodAilesi::CH));
        q.bind("IA", islemAdi.isEmpty() ? QVariant() : QVariant(islemAdi)).bind("T", tarih).bind("S", QTime(9, 30));
        q.bind("AY", ayAdi(tarih.month())).bind("B", borc != 0 ? QVariant(borc) : QVariant());
        q.bind("A", alacak != 0 ? QVariant(alacak) : QVariant()).bind("DV", doviz).bind("AC", aciklama);
        q.bind("IT", tip).bind("GC", borc != 0 ? gcKod::C() : gcKod::G());
        const qint64 id = q.exec().value(QStringLiteral("ID")).toLongLong();
        // Commits so that the row is stored for later reads, while the shared transaction stays
        // open for the next caller.
        tr.commitRetaining();
        m_id.insert(ad, id);
        return id;
    }

    // Books a collection through the program's own save routine, which writes a cash row and a
    // client row. The client row is found by MODULID and MODULADI and kept in m_id under the name;
    // the id returned is that of the cash row. No operation name is set, so the collection counts
    // among the unnamed rows in the totals.
    qint64 tahsilat(const QString &ad, double tutar, const QDate &tarih, const QString &doviz)
    {
        CariFisi f;
        f.yerId = m_db->kasaId();
        f.cariId = m_cari;
        f.tarih = tarih;
        f.saat = QTime(11, 0);
        f.islemAyi = ayAdi(tarih.month());
        f.doviz = doviz;
        f.tutar = tutar;
        CariFisSonucu s;
        // Ends the whole run, since the balances expected later all rest on this collection being
        // there.
        if (cariFisiKaydet(frmDmDac->FDTransSORGU, f, &s).durum != BelgeSonucu::Yazildi)
            qFatal("collection not written");
        m_id.insert(ad, field(QStringLiteral("SELECT ID FROM TBLCARIHAR WHERE MODULID = %1 AND MODULADI = 'Kasa'")
                                  .arg(s.harId))
                            .toLongLong());
        return s.harId;
    }

    // Opens the statement on the shared client if there is no window. An open one is returned as
    // it stands, without loading the client again, so a test that showed another client has to
    // call cariAc(m_cari) itself.
    TfrmCariHarList *pencere()
    {
        if (!m_w) {
            m_w = qobject_cast<TfrmCariHarList *>(Windows::open(QStringLiteral("TfrmCariHarList")));
            m_w->cariAc(m_cari);
        }
        return m_w;
    }

    // Collects a column from top to bottom as numbers. A blank cell becomes 0, so this can't tell
    // an empty amount from a zero one; displayText is used where that matters. The window has to
    // exist already, which init sees to.
    QVector<double> kolon(const QString &field)
    {
        QVector<double> v;
        for (int r = 0; r < m_w->cxGrid1->rowCount(); ++r)
            v << m_w->cxGrid1->value(r, field).toDouble();
        return v;
    }

    // Selects by the row's id, so the row must be in the grid as it is now: the right currency has
    // to be chosen, and a row just inserted needs a refresh first. A failed check leaves this
    // helper and marks the test as failed, but the caller goes on to its next line.
    void satirSec(const QString &ad) { QVERIFY(m_w->cxGrid1->setCurrentByKey(QStringLiteral("ID"), m_id.value(ad))); }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<kvtest::SignedIn>();
        registerCashWindows();
        registerClientWindows();
        // Modal windows would otherwise wait for a user; with an empty runner the call comes
        // straight back. The picker test swaps in a runner of its own for a while.
        Windows::setModalRunner([](QWidget *) {});
        const int y = QDate::currentDate().year();
        d1 = QDate(y, 1, 15);
        d2 = QDate(y, 2, 10);
        d3 = QDate(y, 3, 5);
        m_db->execute(QStringLiteral("INSERT INTO TBLCARIKAYIT (CARIKOD, UNVANSIRKET, KAYITDURUMU) VALUES ('CR1', 'ACME GIDA', 'Aktif')"));
        // Needs no condition because CR1 is the client just inserted and no other is added before
        // this point.
        m_cari = field(QStringLiteral("SELECT ID FROM TBLCARIKAYIT")).toLongLong();
        // The lookups are opened after the client is inserted, so that it is among the rows they
        // load.
        frmDmDac->QryCariLookup.open();
        frmDmDac->QryKasaLookup.open();
        frmDmDac->QryIslemAdiLook.open();

        // TL: debit 100, credit 30 without a name, debit 50, a collection of 20, a cheque of 10
        hareket(QStringLiteral("muh"), cariTip::BD(), 100, 0, d1, QStringLiteral("MUHASEBE ÜCRETİ"), doviz::tl(),
                QStringLiteral("Ocak ücreti"));
        // The three January TL rows share date and time, so the tests expect them in the order in
        // which they are inserted here.
        hareket(QStringLiteral("ad"), cariTip::AD(), 0, 30, d1, QString(), doviz::tl());
        hareket(QStringLiteral("kira"), cariTip::BD(), 50, 0, d1, QStringLiteral("KİRA"), doviz::tl());
        m_kasaHarTl = tahsilat(QStringLiteral("kt"), 20, d2, doviz::tl());
        hareket(QStringLiteral("cek"), cariTip::CG(), 0, 10, d3, QString(), doviz::tl());
        // DOLAR: a debit of 200 and a collection of 80
        hareket(QStringLiteral("usd"), cariTip::BD(), 200, 0, d1, QStringLiteral("KİRA"), doviz::dolar());
        tahsilat(QStringLiteral("usdkt"), 80, d2, doviz::dolar());
    }
    void cleanupTestCase()
    {
        // The window goes first, while the database and the queries it shows still exist. If it is
        // already gone the pointer is null and the delete does nothing.
        delete m_w.data();
        Windows::setModalRunner({});
        Windows::clearRegistrations();
        m_db.reset();
    }
    void init()
    {
        // Brings back an administrator and removes locked ranges, even when the test before
        // stopped halfway at a failed check.
        m_db->setUserType(kullaniciTuru::yonetici());
        m_db->execute(QStringLiteral("DELETE FROM TBLKESINLESTIR"));
        pencere();
        m_w->txtParaAdi->setItemText(doviz::tl());
        // Index -1 means no month chosen, which also empties the date range, so the rows of the
        // whole period show again.
        m_w->txtEkstreAy->setItemIndex(-1);
        m_w->barYenileClick();
    }

    // ---- rows, balances, totals ------------------------------------------------------

    void statementPerCurrency()
    {
        // Seven movements exist; the two in DOLAR are left out while TL is chosen.
        QCOMPARE(m_w->cxGrid1->rowCount(), 5);
        QCOMPARE(m_w->cxGrid1->value(0, QStringLiteral("ID")).toLongLong(), m_id.value(QStringLiteral("muh")));
        // The grid shows words for the stored codes: the type of the collection, the direction C
        // as "Çıkış" and the due state D as "Devam".
        QCOMPARE(m_w->cxGrid1->value(3, QStringLiteral("ISLEMTIPI")).toString(), QStringLiteral("Tahsilat"));
        QCOMPARE(m_w->cxGrid1->value(4, QStringLiteral("ISLEMTIPI")).toString(), QStringLiteral("Müşteri Çek Giriş"));
        QCOMPARE(m_w->cxGrid1->value(0, QStringLiteral("GCKOD")).toString(), QStringLiteral("Çıkış"));
        QCOMPARE(m_w->cxGrid1->value(0, QStringLiteral("VADEDRM")).toString(), QStringLiteral("Devam"));
        // the balance of the rows above each row, 0 on the first
        QCOMPARE(kolon(QStringLiteral("BAKIYE")), (QVector<double>{0, 100, 70, 120, 100}));
        QCOMPARE(m_w->cxGrid1->displayText(0, QStringLiteral("BAKIYE")), QStringLiteral("0,00"));
        // The credit row was stored with a NULL debit, and NULL shows as blank, whereas the zero
        // balance in the first row is written out as 0,00.
        QCOMPARE(m_w->cxGrid1->displayText(1, QStringLiteral("BORC")), QString());
        QCOMPARE(m_w->cxGrid1->displayText(1, QStringLiteral("ALACAK")), QStringLiteral("30,00 "));
        // "Grid Bakiye": the balance after each row as displayed
        QCOMPARE(m_w->cxGrid1->displayText(2, QStringLiteral("GRIDBAKIYE")), QStringLiteral("120,00"));
        // The last row has 100 above it and a credit of 10, so 90 remains, the same figure as the
        // summaries give: 150 - 60.
        QCOMPARE(m_w->cxGrid1->displayText(4, QStringLiteral("GRIDBAKIYE")), QStringLiteral("90,00"));
        QCOMPARE(m_w->cxGrid1->summaryValue(QStringLiteral("BORC")).toDouble(), 150.0);
        QCOMPARE(m_w->cxGrid1->summaryValue(QStringLiteral("ALACAK")).toDouble(), 60.0);

        // the per-currency totals cover every currency
        const DataQuery &bab = frmDmDac->QryCariBAB;
        QCOMPARE(bab.count(), 2);
        const int tl = bab.locate(QStringLiteral("DOVIZ"), doviz::tl());
        const int usd = bab.locate(QStringLiteral("DOVIZ"), doviz::dolar());
        QCOMPARE(bab.value(tl, QStringLiteral("TOPBORC")).toDouble(), 150.0);
        QCOMPARE(bab.value(tl, QStringLiteral("TOPALACAK")).toDouble(), 60.0);
        QCOMPARE(bab.value(tl, QStringLiteral("BAKIYE")).toDouble(), 90.0);
        QCOMPARE(bab.value(tl, QStringLiteral("DURUM")).toString(), QStringLiteral("Borç"));
        // 200 debit less the 80 collected.
        QCOMPARE(bab.value(usd, QStringLiteral("BAKIYE")).toDouble(), 120.0);

        // Changing the currency reloads the grid by itself; no refresh is pressed here.
        m_w->txtParaAdi->setItemText(doviz::dolar());
        QCOMPARE(m_w->doviz(), doviz::dolar());
        QCOMPARE(m_w->cxGrid1->rowCount(), 2);
        QCOMPARE(kolon(QStringLiteral("BAKIYE")), (QVector<double>{0, 200}));
        QCOMPARE(m_w->cxGrid1->currentRow(), 1); // a client or currency change focuses the last row

        // No movement is in EURO. The grid empties, but the totals per currency do not depend on
        // the chosen one and keep their two rows.
        m_w->txtParaAdi->setItemText(QStringLiteral("EURO"));
        QCOMPARE(m_w->cxGrid1->rowCount(), 0);
        QCOMPARE(frmDmDac->QryCariBAB.count(), 2);
    }

    // TL falls into three groups: the office fee, the rent and the rows without a name.
    void totalsByName()
    {
        m_w->toplamSayfasiGoster();
        QCOMPARE(m_w->windowTitle(), QStringLiteral("Cari Ekstre - Toplam"));
        const DataQuery &t = frmDmDac->QryCariEkstreT;
        QCOMPARE(t.count(), 3);
        // An empty name finds the group of unnamed rows. It holds the credit of 30, the collection
        // of 20 and the cheque of 10, hence 60.
        const int bos = t.locate(QStringLiteral("ISLEMADI"), QString());
        QCOMPARE(t.value(bos, QStringLiteral("ALACAK")).toDouble(), 60.0);
        QCOMPARE(t.value(t.locate(QStringLiteral("ISLEMADI"), QStringLiteral("MUHASEBE ÜCRETİ")),
                         QStringLiteral("FARK"))
                     .toDouble(),
                 100.0);
        m_w->hareketSayfasiGoster();
        QCOMPARE(m_w->windowTitle(), QStringLiteral("Cari Ekstre - Hareket"));
    }

    // An ordinary user doesn't get rows named "MUHASEBE ÜCRETİ". The running balance is built from
    // the rows that remain, so it starts at 0 again and goes 0, -30, 20, 0 instead of carrying the
    // hidden 100.
    void officeNamesHiddenFromUsers()
    {
        m_db->setUserType(kullaniciTuru::kullanici());
        m_w->barYenileClick();
        QCOMPARE(m_w->cxGrid1->rowCount(), 4);
        QCOMPARE(m_w->cxGrid1->setCurrentByKey(QStringLiteral("ID"), m_id.value(QStringLiteral("muh"))), false);
        // a row without an operation name still shows
        QCOMPARE(m_w->cxGrid1->value(0, QStringLiteral("ID")).toLongLong(), m_id.value(QStringLiteral("ad")));
        QCOMPARE(kolon(QStringLiteral("BAKIYE")), (QVector<double>{0, -30, 20, 0}));
        // the per-currency totals still count it
        const DataQuery &bab = frmDmDac->QryCariBAB;
        QCOMPARE(bab.value(bab.locate(QStringLiteral("DOVIZ"), doviz::tl()), QStringLiteral("BAKIYE")).toDouble(), 90.0);
    }

    void dateRangeAndMonths()
    {
        // a start date alone makes a one-day range
        m_w->txtAraBasTarih->setValue(d1);
        QCOMPARE(m_w->txtAraBitTarih->value(), d1);
        QCOMPARE(m_w->cxGrid1->rowCount(), 3);
        // Widening the range to 10 February adds the collection to the three January rows; the
        // cheque of March stays out.
        m_w->txtAraBitTarih->setValue(d2);
        QCOMPARE(m_w->cxGrid1->rowCount(), 4);
        QCOMPARE(kolon(QStringLiteral("BAKIYE")).first(), 0.0);
        // a month counts from the period's start month
        const QDate eski = DonemBaslama;
        // With a period starting in July, index 2 counts July, August, September. The global is
        // put back below because the rest of this test and later ones count from the real start.
        DonemBaslama = QDate(d1.year(), 7, 1);
        m_w->txtEkstreAy->setItemIndex(2);
        QCOMPARE(m_w->txtAraBasTarih->value(), QDate(d1.year(), 9, 1));
        QCOMPARE(m_w->txtAraBitTarih->value(), QDate(d1.year(), 9, 30));
        QCOMPARE(m_w->cxGrid1->rowCount(), 0);
        DonemBaslama = eski;
        // Here index 1 gives February, as the period starts in January. The expected start is 10
        // February moved by 1 - 10 = -9 days, the first of the month, and the collection is the
        // one row in it.
        m_w->txtEkstreAy->setItemIndex(1);
        QCOMPARE(m_w->txtAraBasTarih->value(), d2.addDays(1 - d2.day()));
        QCOMPARE(m_w->cxGrid1->rowCount(), 1);
        // Taking the month away clears the dates it had filled in and brings back all five rows.
        m_w->txtEkstreAy->setItemIndex(-1);
        QVERIFY(!m_w->txtAraBasTarih->value().isValid());
        QCOMPARE(m_w->cxGrid1->rowCount(), 5);
    }

    void passiveClientAndThePicker()
    {
        m_db->execute(QStringLiteral("INSERT INTO TBLCARIKAYIT (CARIKOD, UNVANSIRKET, KAYITDURUMU) VALUES ('CR2', 'ESKİ MÜŞTERİ', 'Pasif')"));
        const qint64 pasif = field(QStringLiteral("SELECT ID FROM TBLCARIKAYIT WHERE CARIKOD = 'CR2'")).toLongLong();
        // Inserted by hand without a time or a type, since only the client's state matters here.
        m_db->execute(QStringLiteral("INSERT INTO TBLCARIHAR (CARIID, HRKKOD, BORC, DOVIZ, TARIH) VALUES (%1, '%2', 40, 'TL', '%3')")
                          .arg(pasif)
                          .arg(sonrakiKod(frmDmDac->FDTransSORGU, KodAilesi::CH), d1.toString(Qt::ISODate)));
        // opened from a list, a passive client shows its movements; its print master is empty
        m_w->cariAc(pasif);
        QCOMPARE(m_w->cariId(), pasif);
        QCOMPARE(m_w->cxGrid1->rowCount(), 1);
        QCOMPARE(m_w->txtUnvanSirket->text(), QStringLiteral("ESKİ MÜŞTERİ"));
        QVERIFY(frmDmDac->QryCariListeMaster.isEmpty());

        // the client picker shows the client the user clicks or moves to, in
        // TL; rows loading, re-read or filtered choose nothing
        m_w->txtParaAdi->setItemText(doviz::dolar());
        QList<qint64> gosterilen;
        // The runner is called while barCariListeClick is waiting for the picker, so it plays the
        // user inside the modal call. A failed check in it leaves just the lambda; comparing the
        // list of shown clients afterwards also proves that both choices were reached.
        Windows::setModalRunner([&](QWidget *w) {
            auto *p = qobject_cast<TfrmCariListEkstre *>(w);
            QVERIFY(p);
            QCOMPARE(p->windowTitle(), QStringLiteral("CARİ KAYIT LİSTESİ"));
            // The picker has to be really on screen before keys and clicks are sent to it, and
            // before visualRect gives a usable place to click.
            p->show();
            QVERIFY(QTest::qWaitForWindowExposed(p));
            QCOMPARE(m_w->cariId(), pasif);
            // Each switch between passive and active loads other rows and moves the current row,
            // and the search text does so again. The statement must keep its client and DOLAR
            // through all of it.
            p->rbPasif->setChecked(true);
            p->rbAktif->setChecked(true);
            p->grdCariler->setFindText(QStringLiteral("A"));
            // Gives the search text time to take effect before checking that it chose nothing.
            QTest::qWait(400);
            QCOMPARE(m_w->cariId(), pasif);
            QCOMPARE(m_w->doviz(), doviz::dolar());
            p->grdCariler->setFindText(QString());
            QTest::qWait(400);

            QVERIFY(p->grdCariler->setCurrentByKey(QStringLiteral("ID"), m_cari));
            QCOMPARE(m_w->cariId(), pasif); // moved by code: nothing chosen
            // The row is already the current one, so Home changes no row. A key pressed by the
            // user still counts as choosing it, unlike the same move made by code.
            QTest::keyClick(p->grdCariler->view(), Qt::Key_Home);
            gosterilen << m_w->cariId();
            QCOMPARE(m_w->doviz(), doviz::tl());
            // Loading the passive list puts another client under the cursor, yet the one chosen
            // before stays in the statement.
            p->rbPasif->setChecked(true);
            QCOMPARE(m_w->cariId(), m_cari);
            QVERIFY(p->grdCariler->setCurrentByKey(QStringLiteral("ID"), pasif));
            QTableView *v = p->grdCariler->view();
            // The click goes to the viewport because visualRect is given in its coordinates.
            QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->currentIndex()).center());
            gosterilen << m_w->cariId();
            w->close();
        });
        m_w->barCariListeClick();
        // The lambda refers to local variables of this test, so it must not stay installed after
        // the test returns.
        Windows::setModalRunner([](QWidget *) {});
        QCOMPARE(gosterilen, (QList<qint64>{m_cari, pasif}));
        // The window stays open for the next tests and pencere() would not switch it back. The
        // print master, empty for the passive client, is filled again for this one.
        m_w->cariAc(m_cari);
        QCOMPARE(m_w->cxGrid1->rowCount(), 5);
        QVERIFY(!frmDmDac->QryCariListeMaster.isEmpty());
        m_db->execute(QStringLiteral("DELETE FROM TBLCARIHAR WHERE CARIID = %1").arg(pasif));
    }

    // Saving and deleting in the voucher must reach the open statement without a refresh being
    // pressed. The extra 5 makes a sixth row and takes the balance from 90 to 85; deleting it
    // gives five rows again.
    void refreshAfterAVoucherSaved()
    {
        // The values are keyed by the names of the voucher's input fields.
        Preset p;
        p.values = {{QStringLiteral("txtKasaBilgisi"), m_db->kasaId()},
                    {QStringLiteral("txtUnvanSirket"), m_cari},
                    {QStringLiteral("txtTarih"), d3},
                    {QStringLiteral("txtParaAdi"), doviz::tl()},
                    {QStringLiteral("txtToplamTutar"), 5.0}};
        msg::Recorder rec;
        auto *f = new TfrmKasaTahsilat(p);
        QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
        QCOMPARE(m_w->cxGrid1->rowCount(), 6);
        const DataQuery &bab = frmDmDac->QryCariBAB;
        QCOMPARE(bab.value(bab.locate(QStringLiteral("DOVIZ"), doviz::tl()), QStringLiteral("BAKIYE")).toDouble(), 85.0);
        // The answer is laid ready before the delete, which asks for a confirmation.
        rec.answers = {msg::Answer::Yes};
        QCOMPARE(f->btnSilClick(), Sonuc::Kaydedildi);
        QCOMPARE(m_w->cxGrid1->rowCount(), 5);
        // Carries out the deletions that closing windows have put off, so that the voucher is gone
        // before the next test looks for windows.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void excelExportOfTheStatement()
    {
        QTemporaryDir dir;
        // Stands in for the file dialog. It refers to the local folder, so it is taken out again
        // before that folder goes.
        Grid::setSaveFileHook([&](QWidget *, const QString &suffix) { return dir.filePath(QStringLiteral("e.") + suffix); });
        QVERIFY(m_w->barExcelClick());
        Grid::setSaveFileHook(nullptr);
        QVERIFY(QFileInfo(dir.filePath(QStringLiteral("e.xlsx"))).size() > 0);
    }

    void rowWithoutTimeShowsItsDate()
    {
        // a movement stored without a time: the grid, the print detail and
        // the export show its date alone, and it sorts by its date
        const qint64 id = hareket(QStringLiteral("saatsiz"), cariTip::BD(), 5, 0, d2, QString(), doviz::tl());
        // hareket() stores 09:30 with each row, so the time has to be removed afterwards.
        m_db->execute(QStringLiteral("UPDATE TBLCARIHAR SET SAAT = NULL WHERE ID = %1").arg(id));
        m_w->barYenileClick();
        QVERIFY(m_w->cxGrid1->setCurrentByKey(QStringLiteral("ID"), id));
        const int r = m_w->cxGrid1->currentRow();
        QCOMPARE(m_w->cxGrid1->displayText(r, QStringLiteral("ISLEMTARIHSAAT")), d2.toString(QStringLiteral("dd.MM.yyyy")));
        QCOMPARE(m_w->cxGrid1->displayText(0, QStringLiteral("ISLEMTARIHSAAT")),
                 d1.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" 09:30"));
        // by its date: after the January rows, before the collection of the same day at 11:00
        m_w->cxGrid1->sortBy(QStringLiteral("ISLEMTARIHSAAT"));
        // Rows 0 to 2 are the January ones. Without a time the new row counts from the start of 10
        // February and so comes before the collection at 11:00 in row 4.
        QCOMPARE(m_w->cxGrid1->value(3, QStringLiteral("ID")).toLongLong(), id);
        QCOMPARE(m_w->cxGrid1->value(4, QStringLiteral("ID")).toLongLong(), m_id.value(QStringLiteral("kt")));

        // The print detail is built apart from the grid, so it gets its own currency and client
        // and is checked on its own.
        EkstreBaskiAyari a = EkstreBaskiAyari::oturum();
        a.doviz = doviz::tl();
        ekstreDetayiniKur(a, m_cari);
        const DataQuery &d = frmDmDac->QryCariListeDetay;
        // The value itself is a plain date here, not a date with midnight added or a formatted
        // text.
        QCOMPARE(d.value(d.locate(QStringLiteral("ID"), id), QStringLiteral("ISLEMTARIHSAAT")), QVariant(d2));

        QTemporaryDir dir;
        Grid::setSaveFileHook([&](QWidget *, const QString &suffix) { return dir.filePath(QStringLiteral("e.") + suffix); });
        // The result is kept and checked after the hook is removed, so a failed export can't leave
        // a hook behind that refers to a deleted folder.
        const bool yazildi = m_w->barExcelClick();
        Grid::setSaveFileHook(nullptr);
        QVERIFY(yazildi);
        const XlsxSheet sayfa = XlsxReader::readFirstSheet(dir.filePath(QStringLiteral("e.xlsx")));
        // Row 0 of the sheet holds the headings. The column is found by its caption, so it does
        // not depend on the order of the columns.
        const int sutun = int(sayfa[0].indexOf(QStringLiteral("Tarih /Saat")));
        QVERIFY(sutun >= 0);
        // Grid row 3 is one further down in the sheet because of the heading row.
        QCOMPARE(sayfa.value(3 + 1, sutun), QVariant(d2));
        m_db->execute(QStringLiteral("DELETE FROM TBLCARIHAR WHERE ID = %1").arg(id));
    }

    void loadsOnceAsTheClientListOpensIt()
    {
        // a new window made for a client reads its rows once; an open one
        // switched to another client reads them once more
        delete m_w.data();
        int okuma = 0;
        // One reset of the model stands for one reading of the rows, so a load done twice shows up
        // in the count although the grid would look the same.
        const auto baglanti = connect(&frmDmDac->QryCariEkstre, &QAbstractItemModel::modelReset, this, [&] { ++okuma; });
        m_w = TfrmCariHarList::cariIcinAc(m_cari);
        QVERIFY(m_w);
        // Lets queued work run first, so that a second load put off until later is counted too.
        QApplication::processEvents();
        QCOMPARE(m_w->cxGrid1->rowCount(), 5);
        QCOMPARE(okuma, 1);
        // Asking again, here for the same client, returns the same window and reads the rows once
        // more.
        QCOMPARE(TfrmCariHarList::cariIcinAc(m_cari), m_w.data());
        QCOMPARE(okuma, 2);
        // The counter is a local variable, and the query goes on being read after this test.
        disconnect(baglanti);
    }

    // ---- edit, delete, new entries ---------------------------------------------------

    void editAndDeleteOpenTheOwningWindow_data()
    {
        QTest::addColumn<QString>("satir");
        QTest::addColumn<bool>("sil");
        QTest::addColumn<QString>("pencere");
        QTest::newRow("collection, edit") << "kt" << false << "TfrmKasaTahsilat";
        QTest::newRow("collection, delete") << "kt" << true << "TfrmKasaTahsilat";
        QTest::newRow("debit, edit") << "kira" << false << "TfrmCariBorc";
        QTest::newRow("credit, delete") << "ad" << true << "TfrmCariAlacak";
    }
    // The fetched name "pencere" hides the method of the same name in this test. Each row has to
    // open a new window of the class that owns the movement, loaded for editing or for deleting.
    void editAndDeleteOpenTheOwningWindow()
    {
        QFETCH(QString, satir);
        QFETCH(bool, sil);
        QFETCH(QString, pencere);
        msg::Recorder rec;
        satirSec(satir);
        // Kept to prove below that the command made a new window and did not return one left from
        // before.
        QPointer<QWidget> onceki = Windows::instance(pencere);
        if (sil)
            m_w->barSilClick();
        else
            m_w->barDuzenleClick();
        QVERIFY(rec.messages.isEmpty());
        // EditSil is blank after either command, so an earlier delete can't turn the next edit
        // into one.
        QVERIFY(m_w->EditSil->text().isEmpty());
        auto *f = qobject_cast<GirisFormu *>(Windows::instance(pencere));
        QVERIFY(f && f != onceki);
        // the voucher loads the row it owns: the cash row of a collection,
        // the client row of a debit or credit
        QCOMPARE(f->kayitIdSayi(), pencere == QLatin1String("TfrmKasaTahsilat") ? m_kasaHarTl : m_id.value(satir));
        QCOMPARE(f->acilisModu(), sil ? Preset::Delete : Preset::Edit);
        QCOMPARE(f->parentWidget(), m_w.data()); // closes with the statement
        QVERIFY(!f->isModal());
        // The mode decides the buttons: save for an edit, delete for a deletion, and new in
        // neither.
        QCOMPARE(f->findChild<QPushButton *>(QStringLiteral("btnKaydet"))->isEnabled(), !sil);
        QCOMPARE(f->findChild<QPushButton *>(QStringLiteral("btnSil"))->isEnabled(), sil);
        QVERIFY(!f->findChild<QPushButton *>(QStringLiteral("btnYeni"))->isEnabled());
        if (auto *t = qobject_cast<TfrmKasaTahsilat *>(f)) {
            QCOMPARE(t->txtToplamTutar->value(), 20.0);
            QCOMPARE(t->txtIslemAyi->currentText(), ayAdi(d2.month()));
        }
        // Otherwise the voucher would live on as a child of the statement into the next data row.
        delete f;
    }

    // A voucher must keep showing and saving its client even when the lookup no longer contains
    // that client. If the client field lost its key, saving would be refused or would detach the
    // movement.
    void passiveClientRowsEditLikeAny()
    {
        msg::Recorder rec;
        m_db->execute(QStringLiteral("UPDATE TBLCARIKAYIT SET KAYITDURUMU = 'Pasif' WHERE ID = %1").arg(m_cari));
        frmDmDac->QryCariLookup.refresh(); // the pickers no longer offer it
        QVERIFY(frmDmDac->QryCariLookup.locate(QStringLiteral("ID"), m_cari) < 0);
        m_w->cariAc(m_cari); // opened from the client list
        // Each row is checked in the table its voucher is keyed by: the collection by its cash row
        // in TBLKASAHAR, the debit by its client row in TBLCARIHAR.
        struct Satir { const char *ad; const char *pencere; const char *tablo; qint64 id; };
        for (const Satir &s : {Satir{"kt", "TfrmKasaTahsilat", "TBLKASAHAR", m_kasaHarTl},
                               Satir{"kira", "TfrmCariBorc", "TBLCARIHAR", m_id.value(QStringLiteral("kira"))}}) {
            satirSec(QString::fromLatin1(s.ad));
            m_w->barDuzenleClick();
            QPointer<QWidget> f = Windows::instance(QString::fromLatin1(s.pencere));
            QVERIFY(f);
            auto *cari = f->findChild<LookupCombo *>(QStringLiteral("txtUnvanSirket"));
            QCOMPARE(cari->keyValue().toLongLong(), m_cari);
            QCOMPARE(cari->text(), QStringLiteral("ACME GIDA"));
            QPushButton *kaydet = f->findChild<QPushButton *>(QStringLiteral("btnKaydet"));
            // Drops what opening the window may have recorded, so the checks below see just what
            // the save reports.
            rec.clear();
            kaydet->click();
            QVERIFY2(rec.messages.isEmpty(), qPrintable(rec.texts().join(QLatin1Char('|'))));
            QCOMPARE(rec.notices, QList<msg::Notice>{msg::Notice::Kaydedildi});
            QCOMPARE(field(QStringLiteral("SELECT CARIID FROM %1 WHERE ID = %2").arg(QLatin1String(s.tablo)).arg(s.id)).toLongLong(),
                     m_cari);
            delete f.data();
        }
        // The client becomes active again and the lookup is read once more, because later tests
        // need it on offer in new vouchers.
        m_db->execute(QStringLiteral("UPDATE TBLCARIKAYIT SET KAYITDURUMU = 'Aktif' WHERE ID = %1").arg(m_cari));
        frmDmDac->QryCariLookup.refresh();
    }

    void rowsOtherWindowsOwn_data()
    {
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("cheque") << "CG" << "ÇEK düzenleme işlemini ÇEK bölümünden Yapmalısınız";
        QTest::newRow("note") << "SSC" << "SENET düzenleme işlemini SENET bölümünden Yapmalısınız";
    }
    // The two data rows differ in the stored type alone, so it is the type that sends the user
    // elsewhere. The command has to stop at one message and open no window.
    void rowsOtherWindowsOwn()
    {
        QFETCH(QString, tip);
        QFETCH(QString, mesaj);
        msg::Recorder rec;
        const qint64 id = hareket(QStringLiteral("baska"), tip, 0, 10, d3, QString(), doviz::tl());
        m_w->barYenileClick();
        satirSec(QStringLiteral("baska"));
        const int acik = Windows::openWindows().size();
        m_w->barSilClick();
        QCOMPARE(rec.messages.size(), 1);
        // Just the start is compared; the message may go on after it.
        QVERIFY2(rec.lastText().startsWith(mesaj), qPrintable(rec.lastText()));
        QCOMPARE(rec.messages.first().caption, QStringLiteral("Kayıt Düzenleme"));
        QCOMPARE(Windows::openWindows().size(), acik);
        m_db->execute(QStringLiteral("DELETE FROM TBLCARIHAR WHERE ID = %1").arg(id));
    }

    void quickEntryMenu()
    {
        // Raised by hand, so that whatever prepares the items when the menu opens runs without the
        // menu being shown.
        m_w->menuYeniIslem->aboutToShow();
        QCOMPARE(m_w->menuYeniIslem->actions().size(), 13 + 6); // items and separators
        QVERIFY(m_w->barTahsilat->isEnabled());
        QVERIFY(m_w->barOdeme->isEnabled());
        QVERIFY(m_w->barBorcDekont->isEnabled());
        QVERIFY(!m_w->barGelenHavale->isEnabled()); // its window is not there yet
        QVERIFY(m_w->barAcilisKarti->isEnabled());
        // A new payment starts out with the statement's client, the default cash box, TL and
        // today's date.
        m_w->barOdeme->trigger();
        auto *f = qobject_cast<TfrmKasaFis *>(Windows::instance(QStringLiteral("TfrmKasaOdeme")));
        QVERIFY(f);
        QCOMPARE(f->txtUnvanSirket->keyValue().toLongLong(), m_cari);
        QCOMPARE(f->txtKasaBilgisi->keyValue().toLongLong(), VarsayilanKasaID);
        QCOMPARE(f->txtParaAdi->currentText(), QStringLiteral("TL"));
        QCOMPARE(f->txtTarih->value(), QDate::currentDate());
        QVERIFY(f->parentWidget() != m_w.data()); // a new entry outlives the statement
        delete f;
    }

    void collectTheDebtIntoTheBox()
    {
        msg::Recorder rec;
        // This row is a credit, so there is no debt to collect and the command answers with a
        // message.
        satirSec(QStringLiteral("ad"));
        m_w->barBorcuTahsilEtClick();
        QCOMPARE(rec.lastText(), QStringLiteral("Borç Kaydı Seçilmelidir..."));

        // The debit of 200 is in DOLAR, and a row can be selected only while its currency is
        // shown.
        m_w->txtParaAdi->setItemText(doviz::dolar());
        satirSec(QStringLiteral("usd"));
        m_w->barBorcuTahsilEtClick();
        auto *f = qobject_cast<TfrmKasaTahsilat *>(Windows::instance(QStringLiteral("TfrmKasaTahsilat")));
        QVERIFY(f);
        // An empty id shows that the voucher is a new entry filled from the debt, not the debt
        // opened for editing.
        QVERIFY(f->kayitId().isEmpty());
        // The full debit of the row, not reduced by the 80 already collected in that currency.
        QCOMPARE(f->txtToplamTutar->value(), 200.0);
        QCOMPARE(f->txtParaAdi->currentText(), QStringLiteral("DOLAR"));
        QCOMPARE(f->txtIslemAdi->keyValue().toString(), QString()); // "KİRA" is no defined name here
        QCOMPARE(f->txtTarih->value(), d1);
        QCOMPARE(f->txtSaat->time(), QTime(9, 30));
        QCOMPARE(f->txtIslemAyi->currentText(), QStringLiteral("Ocak"));
        QCOMPARE(f->EditDonemDegistir->text(), QStringLiteral("1"));
        // Moving the date must not move the month: the collection still belongs to January, the
        // month of the debt, and is stored that way in the client row as well.
        f->txtTarih->setValue(QDate::currentDate());
        QCOMPARE(f->txtIslemAyi->currentText(), QStringLiteral("Ocak"));
        QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
        // The cash row's id exists once the voucher is saved; the client row written with it is
        // found through MODULID.
        const qint64 kh = f->kayitIdSayi();
        QCOMPARE(field(QStringLiteral("SELECT DOVIZ FROM TBLKASAHAR WHERE ID = %1").arg(kh)).toString(),
                 QStringLiteral("DOLAR"));
        QCOMPARE(field(QStringLiteral("SELECT ISLEMAYI FROM TBLCARIHAR WHERE MODULID = %1").arg(kh)).toString(),
                 QStringLiteral("Ocak"));
        // the debt itself is not changed
        QCOMPARE(field(QStringLiteral("SELECT BORC FROM TBLCARIHAR WHERE ID = %1").arg(m_id.value("usd"))).toDouble(),
                 200.0);
        // The collection is deleted again so that the DOLAR rows are as they were.
        rec.answers = {msg::Answer::Yes};
        QCOMPARE(f->btnSilClick(), Sonuc::Kaydedildi);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void zeroTheDebt_data()
    {
        QTest::addColumn<int>("durum");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("guest") << 0 << kMisafir;
        QTest::newRow("locked date") << 1 << kKesin;
        QTest::newRow("not a debit") << 2 << QStringLiteral("Bu işlem Sadece BORÇ Dekontaları üzerinde yapılır.");
    }
    // The three refusals share one path: a debit of 1500.5 is added, the obstacle is set up, and
    // the press must leave the amount as it was. The third case then goes on to show the command
    // succeeding.
    void zeroTheDebt()
    {
        QFETCH(int, durum);
        QFETCH(QString, mesaj);
        msg::Recorder rec;
        const qint64 id = hareket(QStringLiteral("sifir"), cariTip::BD(), 1500.5, 0, d3, QString(), doviz::tl(),
                                  QStringLiteral("Ocak ücreti"));
        m_w->barYenileClick();
        satirSec(QStringLiteral("sifir"));
        // The obstacles come after the row is selected, so that a changed user type can't affect
        // finding it.
        if (durum == 0)
            m_db->setUserType(kullaniciTuru::misafir());
        // A locked range of one day, from 5 March to 5 March, is enough to cover the row.
        if (durum == 1)
            m_db->execute(QStringLiteral("INSERT INTO TBLKESINLESTIR (BASLAMATARIH, BITISTARIH, DURUM) VALUES ('%1', '%1', 'Aktif')")
                              .arg(d3.toString(Qt::ISODate)));
        if (durum == 2)
            satirSec(QStringLiteral("ad"));
        QCOMPARE(m_w->barBorcSifirlaClick(), Sonuc::Reddedildi);
        QCOMPARE(rec.lastText(), mesaj);
        QCOMPARE(field(QStringLiteral("SELECT BORC FROM TBLCARIHAR WHERE ID = %1").arg(id)).toDouble(), 1500.5);

        // The obstacles are removed before the part that should succeed, which needs an
        // administrator and an open date.
        m_db->setUserType(kullaniciTuru::yonetici());
        m_db->execute(QStringLiteral("DELETE FROM TBLKESINLESTIR"));
        if (durum == 2) {
            rec.clear();
            satirSec(QStringLiteral("sifir"));
            QCOMPARE(m_w->barBorcSifirlaClick(), Sonuc::Kaydedildi);
            QCOMPARE(rec.notices, QList<msg::Notice>{msg::Notice::Kaydedildi});
            QCOMPARE(field(QStringLiteral("SELECT BORC FROM TBLCARIHAR WHERE ID = %1").arg(id)).toDouble(), 0.0);
            // The old amount is kept in the description before it is lost, with a decimal comma,
            // no thousands separator and no padding zero: 1500.5 becomes (1500,5).
            QCOMPARE(field(QStringLiteral("SELECT ACIKLAMA FROM TBLCARIHAR WHERE ID = %1").arg(id)).toString(),
                     QStringLiteral("Ocak ücreti (1500,5)"));
            QCOMPARE(field(QStringLiteral("SELECT EDITUSER FROM TBLCARIHAR WHERE ID = %1").arg(id)).toString(),
                     QStringLiteral("Admin"));
            QVERIFY(field(QStringLiteral("SELECT EDITDATE FROM TBLCARIHAR WHERE ID = %1").arg(id)).toDateTime().isValid());
            // the statement shows the change; a second press appends (0)
            satirSec(QStringLiteral("sifir"));
            QCOMPARE(m_w->cxGrid1->currentValue(QStringLiteral("BORC")).toDouble(), 0.0);
            // A debit that is already 0 is accepted again, while the credit row was refused: what
            // counts is that the row is a debit, not that an amount is left.
            QCOMPARE(m_w->barBorcSifirlaClick(), Sonuc::Kaydedildi);
            QCOMPARE(field(QStringLiteral("SELECT ACIKLAMA FROM TBLCARIHAR WHERE ID = %1").arg(id)).toString(),
                     QStringLiteral("Ocak ücreti (1500,5) (0)"));
        }
        m_db->execute(QStringLiteral("DELETE FROM TBLCARIHAR WHERE ID = %1").arg(id));
    }

    void layoutKeptInItsFile()
    {
        // The column is switched on so that the new window can be told from one with its layout
        // lost. It stays on for later windows, which is why the picture test hides it.
        m_w->cxGrid1->setColumnVisible(QStringLiteral("GRIDBAKIYE"), true);
        m_w->close();
        // Closing only schedules the deletion. Once it has run, m_w is null and pencere() below
        // makes a new window that has to read the layout from the file.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!m_w);
        QVERIFY(QFileInfo::exists(GridAyarYolu + QStringLiteral("CariHareket.ini")));
        pencere();
        QVERIFY(m_w->cxGrid1->isColumnVisible(QStringLiteral("GRIDBAKIYE")));
        QCOMPARE(m_w->cxGrid1->rowCount(), 5);
    }

    // ---- pictures of the windows (KV_SCREENSHOT_DIR) ---------------------------------

    void screenshots()
    {
        const QString dir = qEnvironmentVariable("KV_SCREENSHOT_DIR");
        // Without a folder to write to, the test is skipped and adds nothing to the database.
        if (dir.isEmpty())
            QSKIP("KV_SCREENSHOT_DIR not set");
        msg::Recorder rec;
        m_db->execute(QStringLiteral("INSERT INTO TBLISLEMADITNM (ISLEMADI, TURU) VALUES ('MUHASEBE ÜCRETİ', 'MÜKELLEF')"));
        // Opened again so that the name just inserted is among its rows when the voucher is filled
        // from a debt that carries it.
        frmDmDac->QryIslemAdiLook.open();
        QVector<qint64> ekler;
        const int y = d1.year();
        // April to September give six debits of 1750 and, in the even months, three credits of
        // 3500. Both sides add up to 10500, so the statement ends at the same 90 as before.
        for (int ay = 4; ay <= 9; ++ay) {
            ekler << hareket(QStringLiteral("m%1").arg(ay), cariTip::BD(), 1750, 0, QDate(y, ay, 1),
                             QStringLiteral("MUHASEBE ÜCRETİ"), doviz::tl(), QStringLiteral("%1 ayı muhasebe ücreti").arg(ayAdi(ay)));
            if (ay % 2 == 0)
                ekler << hareket(QStringLiteral("o%1").arg(ay), cariTip::AD(), 0, 3500, QDate(y, ay, 20), QString(),
                                 doviz::tl(), QStringLiteral("Havale ile ödeme"));
        }
        m_w->cxGrid1->setColumnVisible(QStringLiteral("GRIDBAKIYE"), false);
        m_w->show();
        m_w->resize(1139, 600);
        m_w->barYenileClick();
        satirSec(QStringLiteral("m9"));
        m_w->txtCariNot->setPlainText(QStringLiteral("Eylül sonu itibarıyla bakiye bilginize sunulur."));
        QApplication::processEvents();
        QVERIFY(m_w->grab().save(dir + QStringLiteral("/client-statement.png")));

        // Collects the September row selected above, so the voucher in the picture shows 1750.
        m_w->barBorcuTahsilEtClick();
        auto *f = qobject_cast<TfrmKasaTahsilat *>(Windows::instance(QStringLiteral("TfrmKasaTahsilat")));
        QVERIFY(f);
        f->txtEvrakNo->setText(QStringLiteral("MKB-0925"));
        f->txtTarih->setValue(QDate(y, 9, 28));
        QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
        f->show();
        QApplication::processEvents();
        QVERIFY(f->grab().save(dir + QStringLiteral("/collection-voucher.png")));
        rec.answers = {msg::Answer::Yes};
        f->btnSilClick();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The ids are gathered in a list while inserting, so just the rows added for the pictures
        // are removed.
        for (qint64 id : ekler)
            m_db->execute(QStringLiteral("DELETE FROM TBLCARIHAR WHERE ID = %1").arg(id));
    }
};

// The class with Q_OBJECT stands in a source file, so the code generated for it has to be included
// here, after the declaration.
KV_TEST_MAIN(TestStatement)
#include "tst_statement.moc"
