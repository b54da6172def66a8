// The entry forms at the keyboard, as an office worker uses them: amounts and
// dates typed and pasted the Turkish way, Tab and Enter through every field,
// pasted line breaks, and what reaches the database.

#include "SignedIn.h"
#include "TestMain.h"

#include "cash/uKasaCariFis.h"
#include "cash/uKasaTahsilat.h"
#include "clients/ClientVoucher.h"
#include "clients/FormParts.h"
#include "clients/uCariKayit.h"
#include "data/KodDegerleri.h"
#include "data/uDmDac.h"
#include "data/uKayit.h"
#include "platform/Edits.h"
#include "platform/FormKit.h"
#include "platform/Messages.h"
#include "platform/Registrations.h"
#include "platform/WindowRegistry.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPointer>
#include <QtTest>

using namespace kv;

namespace {

// Each character goes as its own press and release carrying only text, with no key code, so
// "1.234,56" arrives as eight keystrokes and letters such as "ş" need no matching Qt key.
void typeText(QWidget *w, const QString &s)
{
    for (QChar ch : s)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// Goes through the clipboard and Ctrl+V rather than setText, so the field's own paste handling
// runs. A line edit is selected first, which makes the pasted text replace its content; in any
// other widget it lands wherever that widget puts a paste.
void paste(QWidget *w, const QString &s)
{
    if (auto *e = qobject_cast<QLineEdit *>(w))
        e->selectAll();
    QApplication::clipboard()->setText(s);
    QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
}

QWidget *focused() { return QApplication::focusWidget(); }

// A picker's inner text field counts as the picker.
QString fieldName(QWidget *w)
{
    // Climbs to the nearest ancestor with an object name. With no such ancestor, or no widget at
    // all, the result is an empty string.
    while (w && w->objectName().isEmpty())
        w = w->parentWidget();
    return w ? w->objectName() : QString();
}

// The names of the fields the focus passes through from the current one
// until it comes back (or 40 steps, when a field keeps it).
QStringList focusCycle(Qt::Key key)
{
    QStringList seen;
    QWidget *start = focused();
    // Without a focused widget at the start the loop does not run and the list is empty. The
    // starting field itself is never listed: going round A, B, C from A gives B, C.
    for (int i = 0; i < 40 && start; ++i) {
        QWidget *f = focused();
        QTest::keyClick(f, key);
        QWidget *now = focused();
        // Tested before the comparison with start: if the very first key does not move the focus,
        // the current widget is also the start, and a stuck field would otherwise pass for a
        // finished round.
        if (now == f) {
            seen << QStringLiteral("STUCK:") + fieldName(f);
            break;
        }
        if (now == start)
            break;
        seen << fieldName(now);
    }
    return seen;
}

} // namespace

// All tests share one signed-in database and one client. The movement tables are emptied before
// each test but the client table is not, so m_cari stays valid throughout.
class TestKeyboard : public QObject
{
    Q_OBJECT
    std::unique_ptr<kvtest::SignedIn> m_db;
    // ID of the client inserted in initTestCase; the tests use it to preset the client field and
    // to fill documents.
    qint64 m_cari = 0;

    QVariant field(const QString &sql) { return m_db->scalar(sql); }

    // Returns null if the window does not become active in time, so callers must check the result.
    // Activation matters because QApplication::focusWidget, on which the key helpers rely, needs
    // an active window.
    template<typename T>
    T *shown(T *w)
    {
        w->show();
        w->activateWindow();
        return QTest::qWaitForWindowActive(w) ? w : nullptr;
    }

private slots:
    // The database comes first because the later steps query it. The default modal runner closes a
    // window at once, so no test waits for a user.
    void initTestCase()
    {
        m_db = std::make_unique<kvtest::SignedIn>();
        registerClientWindows();
        registerCashWindows();
        Windows::setModalRunner([](QWidget *w) { w->close(); });
        m_db->execute(QStringLiteral("INSERT INTO TBLCARIKAYIT (CARIKOD, UNVANSIRKET, KAYITDURUMU) VALUES ('C1', 'ACME GIDA', 'Aktif')"));
        // There is no WHERE clause, so this relies on the client just inserted being the only row.
        m_cari = field(QStringLiteral("SELECT ID FROM TBLCARIKAYIT")).toLongLong();
        m_db->execute(QStringLiteral("INSERT INTO TBLCARITIPI (CARITPI) VALUES ('MÜKELLEF')"));
        for (const char *q : {"QryCariLookup", "QryKasaLookup", "QryIslemAdiLook"})
            sorguyuYenile(QString::fromLatin1(q));
    }
    // Windows are closed while their registrations and the database still exist; the database goes
    // last.
    void cleanupTestCase()
    {
        Windows::closeAll();
        Windows::setModalRunner({});
        Windows::clearRegistrations();
        m_db.reset();
    }
    // Open windows are closed before their rows are deleted. The tests read with MAX and COUNT
    // over whole tables, so rows left by an earlier test would falsify them.
    void init()
    {
        Windows::closeAll();
        m_db->execute(QStringLiteral("DELETE FROM TBLCARIHAR"));
        m_db->execute(QStringLiteral("DELETE FROM TBLKASAHAR"));
    }

    // Types an amount, saves with F3, then pastes over it and saves again in the same open form,
    // checking the cash and client tables together each time.
    void collectionAmountTypedAndPasted()
    {
        msg::Recorder rec;
        Preset p;
        p.values = {{QStringLiteral("txtKasaBilgisi"), m_db->kasaId()}, {QStringLiteral("txtUnvanSirket"), m_cari}};
        QPointer<TfrmKasaFis> f = shown(new TfrmKasaTahsilat(p));
        QVERIFY(f);
        QVERIFY(f->txtToplamTutar->hasFocus());
        // One collection writes the same amount to both tables. MAX without a filter is enough
        // while each holds a single row.
        auto stored = [&] {
            return QPair<double, double>(field(QStringLiteral("SELECT MAX(ALACAK) FROM TBLKASAHAR")).toDouble(),
                                         field(QStringLiteral("SELECT MAX(ALACAK) FROM TBLCARIHAR")).toDouble());
        };

        typeText(f->txtToplamTutar, QStringLiteral("1.234,56"));
        QTest::keyClick(focused(), Qt::Key_F3);
        QCOMPARE(rec.notices, QList<msg::Notice>{msg::Notice::Kaydedildi});
        QCOMPARE(stored(), qMakePair(1234.56, 1234.56));

        struct Case { QString text; double value; };
        // A dot groups thousands here: "2.500" must be stored as 2500, not 2.5.
        for (const Case &c : {Case{QStringLiteral("2.500"), 2500.0}, Case{QStringLiteral("1.234.567"), 1234567.0}}) {
            f->txtToplamTutar->setFocus();
            paste(f->txtToplamTutar, c.text);
            QTest::keyClick(focused(), Qt::Key_F3);
            QCOMPARE(stored(), qMakePair(c.value, c.value));
        }
        // The amounts only grow (1234.56, 2500, 1234567), so MAX would look right even if each
        // save added a row; this count rules that out.
        QCOMPARE(field(QStringLiteral("SELECT COUNT(*) FROM TBLKASAHAR")).toInt(), 1); // one voucher, updated

        // an amount that cannot be read is refused once, never saved as 0
        for (const QString &bad : {QStringLiteral("1.23.4"), QStringLiteral("100.000.000.000")}) {
            rec.clear();
            f->txtToplamTutar->setFocus();
            paste(f->txtToplamTutar, bad);
            QTest::keyClick(focused(), Qt::Key_F3);
            // Lets queued events run, so that a second message raised by a late focus change would
            // be counted too.
            QTest::qWait(20);
            QCOMPARE(rec.messages.size(), 1);
            QCOMPARE(rec.messages.first().caption, QStringLiteral("Hatalı Tutar"));
            QVERIFY(rec.notices.isEmpty());
            QVERIFY(f->txtToplamTutar->hasFocus());
            // The rejected text stays in the field for correction, and the tables keep the last
            // good amount.
            QCOMPARE(f->txtToplamTutar->text(), bad);
            QCOMPARE(stored(), qMakePair(1234567.0, 1234567.0));
        }
        f->close();
    }

    // Calls the document writers without a form, so the limit is shown to hold below the input
    // fields. Near 1e20 neighbouring doubles are 16384 apart, so such an amount could not carry
    // its cents.
    void documentsRefuseAmountsBeyondExact()
    {
        msg::Recorder rec;
        CariDekontBelgesi dekont;
        dekont.cariId = m_cari;
        dekont.tarih = QDate::currentDate();
        dekont.tutar = 1e20;
        dekont.doviz = doviz::tl();
        CariFisi fis;
        fis.tur = FisTuru::Tahsilat;
        fis.yerId = m_db->kasaId();
        fis.cariId = m_cari;
        fis.tarih = QDate::currentDate();
        fis.tutar = 1e20;
        fis.doviz = doviz::tl();
        const QList<std::function<void(fb::Transaction &)>> documents{
            [&](fb::Transaction &tr) { cariDekontYaz(tr, dekont); },
            [&](fb::Transaction &tr) { cariFisiYaz(tr, fis); }};
        for (const auto &doc : documents) {
            const BelgeSonucu r = belgeYaz(doc);
            QCOMPARE(r.durum, BelgeSonucu::Reddedildi);
            QCOMPARE(r.red.caption, QStringLiteral("Hatalı Tutar"));
            QVERIFY(r.red.text.contains(QStringLiteral("999.999.999,99")));
        }
        // A refused document must leave neither table with a row.
        QCOMPARE(field(QStringLiteral("SELECT COUNT(*) FROM TBLCARIHAR")).toInt(), 0);
        QCOMPARE(field(QStringLiteral("SELECT COUNT(*) FROM TBLKASAHAR")).toInt(), 0);
        // The limit is inclusive: exactly kMaxAmount is still written.
        dekont.tutar = kMaxAmount;
        QCOMPARE(belgeYaz([&](fb::Transaction &tr) { cariDekontYaz(tr, dekont); }).durum, BelgeSonucu::Yazildi);
    }

    // The fields column lists names that must be reached, in no checked order. It leaves out the
    // first field, because focusCycle does not report its starting point.
    void tabAndEnterThroughForms_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("date");

        QTest::newRow("client card") << "TfrmCariKayit" << "txtUnvanSirket"
                                     << QStringList{"txtAdiSoyadi", "txtCariTipi", "txtCariCalDrm", "txtDefterTipi",
                                                    "txtParaAdi", "txtKayitDurumu", "txtMuhasebeUcret",
                                                    "txtBaslamaTarihi", "txtDosyaNumarasi", "btnKaydet"}
                                     << "txtBaslamaTarihi";
        for (const char *v : {"TfrmCariBorc", "TfrmCariAlacak"})
            QTest::newRow(v) << v << "txtToplamTutar"
                             << QStringList{"txtAciklama", "txtIslemAdi", "txtEvrakNo", "txtVadeTarihi", "btnKaydet",
                                            "txtUnvanSirket"}
                             << "txtVadeTarihi";
        QTest::newRow("collection") << "TfrmKasaTahsilat" << "txtToplamTutar"
                                    << QStringList{"txtIslemAdi", "txtEvrakNo", "txtVadeTarihi", "txtAciklama",
                                                   "btnKaydet", "txtUnvanSirket", "txtKasaBilgisi"}
                                    << "txtVadeTarihi";
    }
    void tabAndEnterThroughForms()
    {
        QFETCH(QString, form);
        QFETCH(QString, first);
        QFETCH(QStringList, fields);
        QFETCH(QString, date);
        msg::Recorder rec;
        Preset p;
        p.values = {{QStringLiteral("txtUnvanSirket"), m_cari}, {QStringLiteral("txtKasaBilgisi"), m_db->kasaId()}};
        QPointer<QWidget> w = Windows::open(form, p);
        QVERIFY(w);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        auto *start = w->findChild<QWidget *>(first);
        QVERIFY(start);
        start->setFocus();
        // Focus may arrive only after events are processed, hence the retrying check.
        QTRY_VERIFY(start->hasFocus());

        // Tab goes round the whole form and comes back; the empty date is passed.
        const QStringList cycle = focusCycle(Qt::Key_Tab);
        for (const QString &f : fields)
            QVERIFY2(cycle.contains(f), qPrintable(f + QStringLiteral(" not reached: ") + cycle.join(QLatin1Char(' '))));
        QVERIFY2(!cycle.join(QLatin1Char(' ')).contains(QLatin1String("STUCK")), qPrintable(cycle.join(QLatin1Char(' '))));
        // Also catches a round that used up its 40 steps without returning, which adds no STUCK
        // entry.
        QCOMPARE(focused(), start);

        // Enter moves on from the empty date field as Tab does; it stays empty.
        auto *d = w->findChild<DateEdit *>(date);
        QVERIFY(d);
        QVERIFY(d->isEmpty());
        d->setFocus();
        QTest::keyClick(d, Qt::Key_Return);
        QVERIFY(!d->hasFocus());
        // Stepping back must land on the date again, which shows that Enter went to its direct
        // neighbour and skipped nothing.
        QTest::keyClick(focused(), Qt::Key_Backtab);
        QVERIFY(d->hasFocus());
        QTest::keyClick(d, Qt::Key_Tab);
        QVERIFY(!d->hasFocus());
        QVERIFY(d->isEmpty());
        QVERIFY(rec.messages.isEmpty());
        w->close();
    }

    // Opens a modal window from a voucher and checks that the voucher is its parent, and that
    // activation and focus return to where they were.
    void modalWindowGivesTheKeyboardBack()
    {
        msg::Recorder rec;
        QWidget main;
        main.resize(800, 600);
        setMainWindow(&main);
        main.show();
        Preset p;
        p.values = {{QStringLiteral("txtUnvanSirket"), m_cari}};
        QPointer<CariDekont> d = qobject_cast<CariDekont *>(Windows::open(QStringLiteral("TfrmCariBorc"), p));
        QVERIFY(d);
        d->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(d));
        d->txtEvrakNo->setFocus();
        QWidget *owner = nullptr;
        // Replaces the suite's runner with one that really shows and activates the window before
        // closing it; otherwise the voucher would never lose activation and the test would prove
        // nothing.
        Windows::setModalRunner([&](QWidget *w) {
            owner = w->parentWidget();
            w->show();
            w->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(w));
            w->close();
        });
        d->btnIslemAdiEkleClick(); // the "+" beside the operation name
        // The runner above captures the local owner by reference, so it is replaced before this
        // function ends.
        Windows::setModalRunner([](QWidget *w) { w->close(); });
        QCOMPARE(owner, d.data());
        // The window system hands activation back asynchronously, so this retries; the focus is
        // compared only afterwards.
        QTRY_COMPARE(QApplication::activeWindow(), d.data());
        QCOMPARE(QApplication::focusWidget(), d->txtEvrakNo);
        d->close();
        // main lives on the stack, so the global pointer to it is cleared before it is destroyed.
        setMainWindow(nullptr);
    }

    // Pastes control characters into single-line fields and reads back the stored text: a line
    // feed and a tab each become one blank.
    void singleLineFieldsStoreBlanks()
    {
        msg::Recorder rec;
        QPointer<QWidget> w = Windows::open(QStringLiteral("TfrmCariKayit"));
        auto *card = qobject_cast<TfrmCariKayit *>(w.data());
        QVERIFY(card);
        card->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(card));
        card->txtCariTipi->setDeger(QStringLiteral("MÜKELLEF"));
        card->txtUnvanSirket->setFocus();
        paste(card->txtUnvanSirket, QStringLiteral("YENİ\nFİRMA\tLTD"));
        card->txtIli->setFocus();
        paste(card->txtIli, QStringLiteral("İzmir\r\n"));
        const Sonuc saved = card->btnKaydetClick();
        // Checked before the result, so that a refused save fails with the text of its message.
        QVERIFY2(rec.messages.isEmpty(), qPrintable(rec.texts().join(QLatin1Char('|'))));
        QCOMPARE(saved, Sonuc::Kaydedildi);
        QVERIFY2(rec.messages.isEmpty(), qPrintable(rec.texts().join(QLatin1Char('|'))));
        QCOMPARE(field(QStringLiteral("SELECT UNVANSIRKET FROM TBLCARIKAYIT WHERE ID = %1").arg(card->kayitIdSayi())).toString(),
                 QStringLiteral("YENİ FİRMA LTD"));
        // The pair "\r\n" yields one blank, not two, and that trailing blank is stored rather than
        // trimmed.
        QCOMPARE(field(QStringLiteral("SELECT IL FROM TBLCARIKAYIT WHERE ID = %1").arg(card->kayitIdSayi())).toString(),
                 QStringLiteral("İzmir ")); // the line break as a blank
        card->close();
    }
};

KV_TEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
