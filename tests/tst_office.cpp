// Office notes and freelance receipts: the receipt's amounts and their words,
// the rows the receipt and note windows write, their guards, the customer
// lookup, the prints of a stored receipt, the note types and the two lists.

#include "Pencere.h"
#include "SignedIn.h"
#include "data/PencereAdlari.h"
#include "TestMain.h"

#include "data/KodDegerleri.h"
#include "data/uDmDac.h"
#include "data/uGlobals.h"
#include "data/uKayit.h"
#include "data/uRaporlar.h"
#include "clients/FormParts.h"
#include "office/uMakbuz.h"
#include "office/uNotListesi.h"
#include "office/uNotTanim.h"
#include "office/uNotTurTanim.h"
#include "office/uSerMesMak.h"
#include "office/uSerMesMakListesi.h"
#include "platform/Edits.h"
#include "platform/grid/Grid.h"
#include "platform/LookupCombo.h"
#include "platform/Messages.h"
#include "platform/Registrations.h"
#include "platform/WindowRegistry.h"
#include "platform/report/PreviewWindow.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace kv;

namespace {

// The message constants hold the windows' complete texts. Tests compare them with the recorder's
// last message by equality, so a changed letter, space or full stop in a window fails the test
// here as well.
const QString kMisafir = QStringLiteral("Misafir Kullanıcılar SİLME ve DÜZENLEME yapamaz");
const QString kKesin = QStringLiteral("Kesinleştirilen tarih aralığında EKLEME, DÜZENLEME ve SİLME yapılamaz...");
// The blank at the end belongs to the expected text: QCOMPARE does not trim, so dropping it here
// would fail the three period cases of the receipt refusals.
const QString kDonem = QStringLiteral("DÖNEM HATASI!!!, Kayıt için uygun dönem aralığında değilsiniz. ");
const QString kUnvan = QStringLiteral("ÜNVAN Bilgisi Yazılmalıdır.");
const QString kBaslik = QStringLiteral("NOT BAŞLIĞI Bilgisi boş geçilemez.");
// Title of the one active client that initTestCase inserts. The same constant serves the insert,
// the lookup and the stored ADISOYADI, so the three cannot drift apart.
const QString kMusteri = QStringLiteral("AYŞE YILMAZ");

// Delivers the focus event straight to the widget and returns after its handlers have run. The
// window need not be shown or active, and QApplication::focusWidget() does not change.
void odakGir(QWidget *w)
{
    QFocusEvent e(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(w, &e);
}

// Counterpart of odakGir. The forms recompute or check a field on leaving it, so a test that sets
// a text by code has to send this event to trigger that step.
void odakCik(QWidget *w)
{
    QFocusEvent e(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w, &e);
}

/// Every text the report's prepared pages print, one string.
QString baskiMetni(const QString &bilesen)
{
    // Items are joined with a bar so that a test can ask for a whole item: "|A-1|" matches a cell
    // that reads exactly A-1, not one that merely contains it. The very first and last items lack
    // one of their bars.
    QStringList t;
    for (const report::PreparedPage &p : rapor(bilesen)->pages())
        for (const report::PageItem &i : p.items)
            if (i.kind == report::PageItem::Text)
                t << i.text;
    return t.join(QLatin1Char('|'));
}

// Closes the report previews a test left open. It runs from cleanup(), so previews also go after a
// test that stopped at a failed check.
void onizlemeleriKapat()
{
    // The previews are gathered first and deleted afterwards. Should deleting one take another
    // with it, the QPointer of the second turns null and deleting it does nothing.
    QList<QPointer<QWidget>> acik;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<report::PreviewWindow *>(w))
            acik << w;
    for (const QPointer<QWidget> &w : acik)
        delete w.data();
}

} // namespace

// All tests share one signed-in database, created in initTestCase. The two clients and the office
// row stay for the whole run; init() empties the receipt, note, note type and lock tables, so a
// test can count rows from zero.
class TestOffice : public QObject
{
    Q_OBJECT
    std::unique_ptr<kvtest::SignedIn> m_db;

    QVariant field(const QString &sql) { return m_db->scalar(sql); }
    // A null result converts to 0, so a query without a value and a count of zero look the same to
    // the callers.
    int count(const QString &sql) { return field(sql).toInt(); }
    int makbuzSayisi() { return count(QStringLiteral("SELECT COUNT(*) FROM TBLSERMESMAK")); }
    int notSayisi() { return count(QStringLiteral("SELECT COUNT(*) FROM TBLNOTTAKIP")); }
    // Reads one column of the receipt with the highest ID, the one inserted last. The column name
    // is placed into the SQL as text, so it must be a plain column or expression. With several
    // receipts stored, the older ones are out of its reach.
    QVariant makbuzKolonu(const QString &kolon)
    {
        return field(QStringLiteral("SELECT FIRST 1 %1 FROM TBLSERMESMAK ORDER BY ID DESC").arg(kolon));
    }
    // Same reading for notes. Tests that hold several notes and care about a particular one select
    // it by its ID instead.
    QVariant notKolonu(const QString &kolon)
    {
        return field(QStringLiteral("SELECT FIRST 1 %1 FROM TBLNOTTAKIP ORDER BY ID DESC").arg(kolon));
    }
    // Adds an active lock range to TBLKESINLESTIR, both dates written in ISO form. The range
    // applies until init() empties the table before the next test.
    void kilitle(const QDate &bas, const QDate &bit)
    {
        m_db->execute(QStringLiteral("INSERT INTO TBLKESINLESTIR (BASLAMATARIH, BITISTARIH, DURUM) VALUES ('%1', '%2', 'Aktif')")
                          .arg(bas.toString(Qt::ISODate), bit.toString(Qt::ISODate)));
    }

    /// A new receipt for the active client, gross 1000 unless given, computed.
    TfrmSerMesMak *yeniMakbuz(double brut = 1000)
    {
        // The blanks around the number are deliberate: the stored MAKBUZNO is expected to be
        // "A-17", which shows that saving trims it. hesapla() is called by hand because no focus
        // event is sent here. The caller takes the window over, in these tests by wrapping it in
        // Pencere.
        auto *f = new TfrmSerMesMak;
        f->txtMakbuzNo->setText(QStringLiteral(" A-17 "));
        f->txtBrutUcret->setValue(brut);
        f->hesapla();
        f->musteriBul(kMusteri);
        return f;
    }

    TfrmNotTanim *yeniNot(const QString &baslik = QStringLiteral("KDV BEYANNAMESİ"))
    {
        // Sets the title alone, which is enough for a save: the status already has its default,
        // and an empty date becomes today's when the note is stored.
        auto *f = new TfrmNotTanim;
        f->txtNotBasligi->setText(baslik);
        return f;
    }

    qint64 notEkle(const QDate &tarih, const QString &baslik, int donem)
    {
        // Writes the row directly, past the note window and its guards, so a test can place a note
        // in a locked range or another period. The first arg() fills %1, the lowest marker; the
        // two-argument call then fills %2 and %3 in a single pass.
        m_db->execute(QStringLiteral("INSERT INTO TBLNOTTAKIP (DNMID, TARIH, NOTBASLIGI, NOTDURUM) VALUES (%1, '%2', '%3', 'Aktif')")
                          .arg(donem)
                          .arg(tarih.toString(Qt::ISODate), baslik));
        // The highest ID is that of the row just inserted, as long as generated IDs rise and
        // nothing else writes to the table in between.
        return field(QStringLiteral("SELECT MAX(ID) FROM TBLNOTTAKIP")).toLongLong();
    }

private slots:
    void initTestCase()
    {
        // The database comes first, since the statements below and the windows opened later work
        // on it.
        m_db = std::make_unique<kvtest::SignedIn>();
        registerOfficeWindows();
        // Replaces the modal runner with one that does nothing, so a window opened modally cannot
        // hold the test waiting for a user.
        Windows::setModalRunner([](QWidget *) {});
        // The active client carries an address, tax office and tax number, the values that
        // musteriBul must copy into the receipt beside the title.
        m_db->execute(QStringLiteral("INSERT INTO TBLCARIKAYIT (CARIKOD, UNVANSIRKET, KAYITDURUMU, ISADRES, VERGIDAIRE, VERGINO) "
                                     "VALUES ('CR1', '%1', 'Aktif', 'ATATÜRK CAD. 5 ANKARA', 'ÇANKAYA', '12345678901')")
                          .arg(kMusteri));
        // The passive client exists to be refused: a lookup that ignored KAYITDURUMU would find
        // this title and fill the receipt's fields.
        m_db->execute(QStringLiteral("INSERT INTO TBLCARIKAYIT (CARIKOD, UNVANSIRKET, KAYITDURUMU, ISADRES) "
                                     "VALUES ('CR2', 'ESKİ MÜŞTERİ', 'Pasif', 'KONAK İZMİR')"));
        // The office's own row, from which the printed receipt takes its header. The print test
        // looks for this name, address and IBAN.
        m_db->execute(QStringLiteral("INSERT INTO TBLSIRADRESBIL (SIRKETADI, ADRES, TELEFON, BANKAADI1, IBANNO1) "
                                     "VALUES ('DEMİR MALİ MÜŞAVİRLİK', 'KIZILAY ANKARA', '03124445566', 'ZİRAAT', 'TR12 0001')"));
        // a receipt or note with this number or title cannot be stored: a save fails on demand
        m_db->execute(QStringLiteral("CREATE EXCEPTION EX_TST_OFIS 'test failure'"));
        // The exception has to exist before a trigger can name it. The trigger runs before the row
        // is written, on insert and on update, so a receipt numbered HATA never reaches the table.
        // Position 9 places it after triggers with lower positions.
        m_db->execute(QStringLiteral("CREATE TRIGGER TST_MAKBUZ_HATA FOR TBLSERMESMAK ACTIVE BEFORE INSERT OR UPDATE POSITION 9 AS "
                                     "BEGIN IF (NEW.MAKBUZNO = 'HATA') THEN EXCEPTION EX_TST_OFIS; END"));
        // Opened after the client rows are inserted, so that they are already in the table when
        // the lookup reads it.
        frmDmDac->QryCariLookup.open();
    }
    void cleanupTestCase()
    {
        // The modal runner and the registrations are static state of Windows and would outlive
        // this object. They are undone before the database is released.
        Windows::setModalRunner({});
        Windows::clearRegistrations();
        m_db.reset();
    }
    void init()
    {
        // Refusal tests switch the signed-in user to a guest and may return in the middle; setting
        // the manager again here keeps that from reaching the next test.
        m_db->setUserType(kullaniciTuru::yonetici());
        // Recomputed from the period's two dates because one refusal case overwrites this global
        // with 1501. Left at that value, it would make later saves fail with the period message.
        DonemGunSayisi = int(DonemBaslama.daysTo(DonemBitis));
        for (const char *t : {"TBLSERMESMAK", "TBLNOTTAKIP", "TBLNOTTURU", "TBLKESINLESTIR"})
            m_db->execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        // Restarts the code numbering along with the emptied tables. Without it the expected
        // SMM000000000001 would depend on how many receipts earlier tests had saved.
        m_db->resetCodeSeries();
    }
    void cleanup() { onizlemeleriKapat(); }

    // ---- the receipt's amounts ------------------------------------------------------

    void receiptAmounts_data()
    {
        // The values streamed into a row must have exactly the column's type: hence 18.0 and not
        // 18 for a double, and the LL suffix for qint64.
        QTest::addColumn<double>("brut");
        QTest::addColumn<double>("kdv");
        QTest::addColumn<double>("stopaj");
        QTest::addColumn<qint64>("kdvTutar");
        QTest::addColumn<qint64>("toplam");
        QTest::addColumn<qint64>("stopajTutar");
        QTest::addColumn<qint64>("net");
        QTest::addColumn<QString>("yazi");
        // amounts in kuruş
        QTest::newRow("1000 at 18 and 20") << 1000.0 << 18.0 << 20.0 << 18000LL << 118000LL << 20000LL << 98000LL
                                           << "DokuzYüzSeksen TL Sıfır Kr";
        // With no VAT the total equals the gross fee, while 20 % is still withheld: 1000.00 -
        // 200.00 = 800.00.
        QTest::newRow("no VAT") << 1000.0 << 0.0 << 20.0 << 0LL << 100000LL << 20000LL << 80000LL
                                << "SekizYüz TL Sıfır Kr";
        // 18 % of 1234.56 is 222.2208, rounded to 222.22, and 20 % is 246.912, rounded to 246.91.
        // The total is 1234.56 + 222.22 = 1456.78 and the net 1456.78 - 246.91 = 1209.87, so the
        // printed figures add up.
        QTest::newRow("fractions rounded, net of rounded parts")
            << 1234.56 << 18.0 << 20.0 << 22222LL << 145678LL << 24691LL << 120987LL
            << "BinİkiYüzDokuz TL SeksenYedi Kr";
        // 18 % of 333.33 is 59.9994, which becomes 60.00. 20 % is 66.666, which becomes 66.67,
        // leaving 393.33 - 66.67 = 326.66.
        QTest::newRow("VAT just under a kuruş up") << 333.33 << 18.0 << 20.0 << 6000LL << 39333LL << 6667LL
                                                   << 32666LL << "ÜçYüzYirmiAltı TL AltmışAltı Kr";
        // 10 % of 0.05 is 0.005, exactly half a kuruş, and counts as 0.01. The words still name
        // the lira part when it is zero.
        QTest::newRow("half a kuruş rounds up") << 0.05 << 10.0 << 0.0 << 1LL << 6LL << 0LL << 6LL
                                                << "Sıfır TL Altı Kr";
        // 28.5 x 1 % is 0.285, whose nearest double lies below it
        QTest::newRow("0.285 rounds as written") << 28.5 << 1.0 << 1.0 << 29LL << 2879LL << 29LL << 2850LL
                                                 << "YirmiSekiz TL Elli Kr";
        // A zero fee is a valid input: it gives zero amounts and a full wording, not an empty
        // text.
        QTest::newRow("zero gross") << 0.0 << 18.0 << 20.0 << 0LL << 0LL << 0LL << 0LL << "Sıfır TL Sıfır Kr";
    }
    void receiptAmounts()
    {
        QFETCH(double, brut);
        QFETCH(double, kdv);
        QFETCH(double, stopaj);
        // Withholding is taken from the gross fee and not from the total. For 1000 at 18 and 20
        // that is 180 VAT, 1180 total, 200 withheld (not 236) and 980 net. The checks read whole
        // kuruş, so no floating-point tolerance is involved.
        const MakbuzTutarlari t = makbuzHesapla(brut, kdv, stopaj);
        QTEST(t.kdvTutar.kurus(), "kdvTutar");
        QTEST(t.toplam.kurus(), "toplam");
        QTEST(t.stopajTutar.kurus(), "stopajTutar");
        // Withholding is the one deduction of a receipt, so the deduction total must equal it.
        QCOMPARE(t.kesinti, t.stopajTutar);
        QTEST(t.net.kurus(), "net");
        // The words are made from the computed amounts and follow the net: 98000 kuruş reads as
        // 980 TL and zero Kr.
        QTEST(makbuzYaziyla(t), "yazi");
    }

    // Drives the form as a user would, by entering and leaving fields, without calling hesapla().
    // It thereby checks that leaving a field is wired to the calculation.
    void receiptFormComputesOnLeavingAField()
    {
        Pencere<TfrmSerMesMak> f(new TfrmSerMesMak);
        QCOMPARE(f->txtKdvOrani->value(), 18.0);
        QCOMPARE(f->txtStopajOrani->value(), 20.0);
        QCOMPARE(f->txtIslemAyi->currentText(), ayAdi(QDate::currentDate().month()));
        // Nothing is stored yet, so there is no row that delete could act on.
        QVERIFY(!f->btnSil->isEnabled());
        // a zero gross fee makes room for typing and is 0 again when left empty
        odakGir(f->txtBrutUcret);
        QVERIFY(f->txtBrutUcret->text().isEmpty());
        odakCik(f->txtBrutUcret);
        // The text is compared here, not the value, to pin the format as well: two decimals behind
        // a comma.
        QCOMPARE(f->txtBrutUcret->text(), QStringLiteral("0,00"));
        odakGir(f->txtBrutUcret);
        f->txtBrutUcret->setText(QStringLiteral("1000"));
        // Leaving the field is what starts the calculation; setting the text before it does not
        // replace this step.
        odakCik(f->txtBrutUcret);
        QCOMPARE(f->txtKdvTutari->value(), 180.0);
        QCOMPARE(f->txtToplamUcret->value(), 1180.0);
        QCOMPARE(f->txtStopajTutari->value(), 200.0);
        QCOMPARE(f->txtKesintiYekunu->value(), 200.0);
        QCOMPARE(f->txtNetUcret->value(), 980.0);
        QCOMPARE(f->txtYaziylaNetUcret->text(), QStringLiteral("DokuzYüzSeksen TL Sıfır Kr"));
        // the VAT rate left empty is 0: the total is the gross fee
        odakGir(f->txtKdvOrani);
        // The gross fee of 1000 is still in the form, so an emptied rate must bring VAT to 0 and
        // the net to 1000 - 200 = 800.
        f->txtKdvOrani->clear();
        odakCik(f->txtKdvOrani);
        QCOMPARE(f->txtKdvOrani->value(), 0.0);
        QCOMPARE(f->txtKdvTutari->value(), 0.0);
        QCOMPARE(f->txtToplamUcret->value(), 1000.0);
        QCOMPARE(f->txtNetUcret->value(), 800.0);
        // the date sets the month; an emptied date empties it
        f->txtTarih->setValue(QDate(2026, 2, 10));
        // The month name follows the date field at once; no focus event is sent between setting
        // the date and this check.
        QCOMPARE(f->txtIslemAyi->currentText(), QStringLiteral("Şubat"));
        f->txtTarih->clear();
        QVERIFY(f->txtIslemAyi->currentText().isEmpty());
    }

    // ---- the receipt stored, printed, edited ------------------------------------------

    void receiptStoredAsPrintedAndEdited()
    {
        msg::Recorder rec;
        // The list is opened before the receipt is saved, because the test also checks that a save
        // refreshes a list that is already open.
        QPointer<QWidget> liste = Windows::open(pencere::TfrmSerMesMakListesi);
        auto *grid = static_cast<TfrmSerMesMakListesi *>(liste.data())->grid;
        QCOMPARE(grid->rowCount(), 0);

        // The same fee as in the rounding case of the amounts test, so the stored columns can be
        // compared with figures already worked out there.
        Pencere<TfrmSerMesMak> f(yeniMakbuz(1234.56));
        f->txtIlgiliNot->setText(QStringLiteral("Aralık danışmanlık"));
        QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
        QCOMPARE(rec.notices, QList<msg::Notice>{msg::Notice::Kaydedildi});
        // The code is assigned by the save and written back into the form; it is the first of the
        // series that init() restarted.
        QCOMPARE(f->txtKod->text(), QStringLiteral("SMM000000000001"));
        // After the save the form holds the new row's ID. The second save further down depends on
        // it to update instead of insert.
        QCOMPARE(f->kayitIdSayi(), makbuzKolonu(QStringLiteral("ID")).toLongLong());
        QCOMPARE(grid->rowCount(), 1); // the list refreshed itself

        // Expected columns of the stored row. They cover typed values, computed amounts, the
        // copied client data and the values taken from the session, such as the period and the
        // user.
        const QList<std::pair<const char *, QVariant>> beklenen = {
            {"MKOD", QStringLiteral("SMM000000000001")}, {"DNMID", AktifDonemID},
            {"TARIH", QDate::currentDate()},             {"ISLEMAYI", ayAdi(QDate::currentDate().month())},
            {"MAKBUZNO", QStringLiteral("A-17")},        {"BRUTUCRET", 1234.56},
            {"KDVORANI", 18.0},                          {"KDVTUTAR", 222.22},
            {"TOPLAMUCRET", 1456.78},                    {"STOPAJORANI", 20.0},
            {"STOPAJTUTAR", 246.91},                     {"KESINTIYEKUN", 246.91},
            {"NETUCRET", 1209.87},                       {"YAZIYLANETUCRET", QStringLiteral("BinİkiYüzDokuz TL SeksenYedi Kr")},
            {"ADISOYADI", kMusteri},                     {"ADRES", QStringLiteral("ATATÜRK CAD. 5 ANKARA")},
            {"VERGIDAIRESI", QStringLiteral("ÇANKAYA")}, {"VNOHESNOTC", QStringLiteral("12345678901")},
            {"ILGILINOT", QStringLiteral("Aralık danışmanlık")}, {"SAVEUSER", QStringLiteral("Admin")}};
        // QVERIFY2 is used so that a failure names the column and shows what was stored; a bare
        // comparison in the loop would not tell which pair differed.
        for (const auto &[kolon, deger] : beklenen)
            QVERIFY2(makbuzKolonu(QLatin1String(kolon)) == deger,
                     qPrintable(QLatin1String(kolon) + QStringLiteral(": ") + makbuzKolonu(QLatin1String(kolon)).toString()));
        QVERIFY(makbuzKolonu(QStringLiteral("SAAT")).toTime().isValid());
        // The client's data is copied into the receipt as text and CARIID stays null, so a stored
        // receipt is not tied to the client's row.
        QVERIFY(makbuzKolonu(QStringLiteral("CARIID")).isNull());
        QVERIFY(makbuzKolonu(QStringLiteral("EDITUSER")).isNull());
        // Kept to prove later that an update leaves the first save's time alone.
        const QDateTime ilkKayit = makbuzKolonu(QStringLiteral("SAVEDATE")).toDateTime();

        // the print reads the stored row under the office's header
        f->btnYazdirClick();
        // Amounts are expected as the print formats them, with a point for thousands and a comma
        // for decimals, and not as the column holds them.
        const QString baski = baskiMetni(QStringLiteral("rpMakbuzYaz"));
        for (const char *t : {"DEMİR MALİ MÜŞAVİRLİK", "Adres : KIZILAY ANKARA", "Iban No : TR12 0001",
                              "SMM000000000001", "1.234,56", "222,22", "1.456,78", "246,91", "1.209,87",
                              "BinİkiYüzDokuz TL SeksenYedi Kr", "AYŞE YILMAZ"})
            QVERIFY2(baski.contains(QString::fromUtf8(t)), t);

        // the next save updates the same row, its code kept
        rec.clear();
        // 2500 gives 450 VAT, 2950 total and 500 withheld, so the updated row must hold 2450 and
        // its words.
        f->txtBrutUcret->setValue(2500);
        f->hesapla();
        QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
        // Still one row: the form updated the receipt it had stored before. An insert would give
        // two.
        QCOMPARE(makbuzSayisi(), 1);
        QCOMPARE(makbuzKolonu(QStringLiteral("MKOD")).toString(), QStringLiteral("SMM000000000001"));
        QCOMPARE(makbuzKolonu(QStringLiteral("NETUCRET")).toDouble(), 2450.0);
        QCOMPARE(makbuzKolonu(QStringLiteral("YAZIYLANETUCRET")).toString(), QStringLiteral("İkiBinDörtYüzElli TL Sıfır Kr"));
        QCOMPARE(makbuzKolonu(QStringLiteral("EDITUSER")).toString(), QStringLiteral("Admin"));
        QCOMPARE(makbuzKolonu(QStringLiteral("SAVEDATE")).toDateTime(), ilkKayit);
        // The open list follows an update as it did the insert, and shows the amount with the
        // currency sign.
        QCOMPARE(grid->displayText(0, QStringLiteral("NETUCRET")), QStringLiteral("2.450,00 ₺"));

        // a second receipt differs from the first in its last digit only
        Pencere<TfrmSerMesMak> g(yeniMakbuz());
        // This is another form without an ID, so the save inserts and draws the next code; the
        // update in between used none up.
        QCOMPARE(g->btnKaydetClick(), Sonuc::Kaydedildi);
        QCOMPARE(g->txtKod->text(), QStringLiteral("SMM000000000002"));
        delete liste.data();
    }

    // Each row names a state that receiptSaveRefusals sets up by its number. An empty message
    // marks a case where the save must succeed.
    void receiptSaveRefusals_data()
    {
        QTest::addColumn<int>("durum");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("period too long") << 0 << kDonem;
        QTest::newRow("shown before the period") << 1 << kDonem;
        QTest::newRow("shown after the period") << 2 << kDonem;
        QTest::newRow("guest") << 3 << kMisafir;
        QTest::newRow("no name") << 4 << kUnvan;
        QTest::newRow("shown on the first day") << 5 << QString();
        QTest::newRow("shown on the last day") << 6 << QString();
    }
    void receiptSaveRefusals()
    {
        QFETCH(int, durum);
        QFETCH(QString, mesaj);
        msg::Recorder rec;
        Pencere<TfrmSerMesMak> f(yeniMakbuz());
        // The form is built complete and savable before the switch, so the one condition spoiled
        // here is what decides the result.
        switch (durum) {
        case 0: DonemGunSayisi = 1501; break;
        // The period guard is tested through the date given to setTarihKont, one day outside at
        // either end. Cases 5 and 6 use the boundary days themselves and must pass, so both ends
        // of the period are inclusive.
        case 1: f->setTarihKont(DonemBaslama.addDays(-1)); break;
        case 2: f->setTarihKont(DonemBitis.addDays(1)); break;
        case 3: m_db->setUserType(kullaniciTuru::misafir()); break;
        // Looking up an empty name clears the customer that yeniMakbuz had filled in, which leaves
        // the receipt without a title.
        case 4: f->musteriBul(QString()); break;
        case 5: f->setTarihKont(DonemBaslama); break;
        case 6: f->setTarihKont(DonemBitis); break;
        }
        const Sonuc s = f->btnKaydetClick();
        // The accepted cases end here; what follows holds for refusals.
        if (mesaj.isEmpty()) {
            QCOMPARE(s, Sonuc::Kaydedildi);
            QCOMPARE(makbuzSayisi(), 1);
            return;
        }
        QCOMPARE(s, Sonuc::Reddedildi);
        QCOMPARE(rec.lastText(), mesaj);
        QCOMPARE(makbuzSayisi(), 0);
        // A refused save must not leave a code in the form, since no receipt with that code
        // exists.
        QVERIFY(f->txtKod->text().isEmpty());
    }

    void receiptFailedSaveStaysNew()
    {
        msg::Recorder rec;
        Pencere<TfrmSerMesMak> f(yeniMakbuz());
        f->txtMakbuzNo->setText(QStringLiteral("HATA"));
        // Kaydedilmedi is the result for a save that was tried and failed in the database, as
        // opposed to Reddedildi, where a guard stopped it beforehand.
        QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedilmedi);
        QCOMPARE(rec.notices, QList<msg::Notice>{msg::Notice::Kaydedilmedi});
        // The form must stay without an ID and code after the failure. If it kept an ID, the
        // corrected retry below would try to update a row that was never stored.
        QVERIFY(f->kayitId().isEmpty());
        QVERIFY(f->txtKod->text().isEmpty());
        f->txtMakbuzNo->setText(QStringLiteral("A-18"));
        QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
        QCOMPARE(makbuzSayisi(), 1);
        // an update of a receipt deleted on another PC is not reported as saved
        m_db->execute(QStringLiteral("DELETE FROM TBLSERMESMAK"));
        rec.clear();
        // The form still carries the ID of the deleted row, so the save is an update that matches
        // nothing. It must report failure and must not insert the receipt again, as the count
        // shows.
        QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedilmedi);
        QCOMPARE(makbuzSayisi(), 0);
    }

    void receiptCustomerFromActiveClients()
    {
        Pencere<TfrmSerMesMak> f(new TfrmSerMesMak);
        f->musteriBul(kMusteri);
        QCOMPARE(f->txtAdiSoyadi->text(), kMusteri);
        QCOMPARE(f->txtAdresi->text(), QStringLiteral("ATATÜRK CAD. 5 ANKARA"));
        QCOMPARE(f->txtVergiDairesi->text(), QStringLiteral("ÇANKAYA"));
        QCOMPARE(f->txtVergiNo->text(), QStringLiteral("12345678901"));
        // a passive client's title is no customer
        f->musteriBul(QStringLiteral("ESKİ MÜŞTERİ"));
        // The fields were filled by the previous lookup. A failed lookup has to clear all four, or
        // the receipt would pair one customer's address and tax number with no name.
        for (QLineEdit *e : {f->txtAdiSoyadi->lineEdit(), f->txtAdresi, f->txtVergiDairesi, f->txtVergiNo})
            QVERIFY2(e->text().isEmpty(), qPrintable(e->objectName()));
        // a name typed that no active client bears empties the customer when the field is left
        f->musteriBul(kMusteri);
        // The typed name begins with the full title of a real client, so a match by prefix would
        // wrongly accept it.
        f->txtAdiSoyadi->lineEdit()->setText(QStringLiteral("AYŞE YILMAZER"));
        // The event goes to the combo's inner line edit, the widget whose text was typed, and not
        // to the combo itself.
        odakCik(f->txtAdiSoyadi->lineEdit());
        for (QLineEdit *e : {f->txtAdiSoyadi->lineEdit(), f->txtAdresi, f->txtVergiDairesi, f->txtVergiNo})
            QVERIFY2(e->text().isEmpty(), qPrintable(e->objectName()));
        msg::Recorder rec;
        // The emptied customer then blocks the save, so a name that belongs to no active client
        // cannot reach a receipt.
        QCOMPARE(f->btnKaydetClick(), Sonuc::Reddedildi);
        QCOMPARE(rec.lastText(), kUnvan);
    }

    void receiptEditShowsTheStoredRow()
    {
        // a row whose amounts do not follow its rates, for a name no client bears
        m_db->execute(QStringLiteral(
            "INSERT INTO TBLSERMESMAK (MKOD, TARIH, ISLEMAYI, MAKBUZNO, BRUTUCRET, KDVORANI, KDVTUTAR, TOPLAMUCRET, "
            "STOPAJORANI, STOPAJTUTAR, KESINTIYEKUN, NETUCRET, YAZIYLANETUCRET, ADISOYADI, ADRES, VERGIDAIRESI, VNOHESNOTC) "
            "VALUES ('SMM000000000007', '2026-03-05', 'Nisan', 'B-1', 100, 18, 17.99, 117.99, 20, 20, 20, 97.99, 'eski', "
            "'KAPANMIŞ FİRMA', 'ESKİ ADRES', 'KONAK', '999')"));
        // The row was written by SQL, so its ID is read back to hand it to the form.
        const qint64 id = makbuzKolonu(QStringLiteral("ID")).toLongLong();
        Preset p;
        p.mode = Preset::Edit;
        p.id = id;
        Pencere<TfrmSerMesMak> f(new TfrmSerMesMak(p));
        QCOMPARE(f->kayitIdSayi(), id);
        QVERIFY(!f->btnYeni->isEnabled());
        QVERIFY(!f->btnSil->isEnabled());
        QVERIFY(f->btnKaydet->isEnabled());
        QCOMPARE(f->txtIslemAyi->currentText(), QStringLiteral("Nisan")); // the stored month, not March
        // Opening a receipt must not recompute it: 18 % of 100 would be 18.00, yet the stored
        // 17.99 is shown, and likewise 97.99 as the net.
        QCOMPARE(f->txtKdvTutari->value(), 17.99);
        QCOMPARE(f->txtNetUcret->value(), 97.99);
        // The name can show active clients only, so this one appears empty, while the address and
        // tax number come from the stored row. The receipt therefore needs a customer before it
        // can be saved.
        QVERIFY(f->txtAdiSoyadi->text().isEmpty());
        QCOMPARE(f->txtAdresi->text(), QStringLiteral("ESKİ ADRES"));
        QCOMPARE(f->txtVergiNo->text(), QStringLiteral("999"));
        // saved for a client, the row takes the amounts its rates give, and their words
        f->musteriBul(kMusteri);
        // Saving does recompute: 100 + 18 - 20 = 98, which replaces the stored 97.99, and the old
        // wording goes with it. The code stays as it was.
        QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
        QCOMPARE(makbuzKolonu(QStringLiteral("MKOD")).toString(), QStringLiteral("SMM000000000007"));
        QCOMPARE(makbuzKolonu(QStringLiteral("KDVTUTAR")).toDouble(), 18.0);
        QCOMPARE(makbuzKolonu(QStringLiteral("NETUCRET")).toDouble(), 98.0);
        QCOMPARE(makbuzKolonu(QStringLiteral("YAZIYLANETUCRET")).toString(), QStringLiteral("DoksanSekiz TL Sıfır Kr"));
        QCOMPARE(f->txtNetUcret->value(), 98.0);

        // opened for deleting: only delete and close
        p.mode = Preset::Delete;
        // The preset still carries the same ID; just the mode has changed.
        Pencere<TfrmSerMesMak> g(new TfrmSerMesMak(p));
        QVERIFY(!g->btnYeni->isEnabled());
        QVERIFY(!g->btnKaydet->isEnabled());
        QVERIFY(g->btnSil->isEnabled());
    }

    void receiptDelete()
    {
        msg::Recorder rec;
        Pencere<TfrmSerMesMak> f(yeniMakbuz());
        QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
        f->show();
        // One answer is queued, for the first question. The second attempt finds none queued and
        // goes through, so the recorder's default lets the deletion proceed.
        rec.answers = {msg::Answer::No};
        QCOMPARE(f->btnSilClick(), Sonuc::Vazgecildi);
        // Declining must leave both the window and the row in place, so the user can go on
        // working.
        QVERIFY(f.acik());
        QCOMPARE(makbuzSayisi(), 1);
        // A completed delete returns the same value as a completed save.
        QCOMPARE(f->btnSilClick(), Sonuc::Kaydedildi);
        QCOMPARE(makbuzSayisi(), 0);
        QVERIFY(!f.acik());

        // gone on another PC meanwhile: the form says so and closes
        Pencere<TfrmSerMesMak> g(yeniMakbuz());
        QCOMPARE(g->btnKaydetClick(), Sonuc::Kaydedildi);
        g->show();
        m_db->execute(QStringLiteral("DELETE FROM TBLSERMESMAK"));
        rec.clear();
        // The delete matches no row. This counts as not done, and the form closes all the same
        // because the receipt it shows no longer exists.
        QCOMPARE(g->btnSilClick(), Sonuc::Kaydedilmedi);
        QVERIFY(rec.lastText().contains(QStringLiteral("Hiçbir kayıt silinmedi")));
        QVERIFY(!g.acik());
    }

    void receiptListPrints()
    {
        // The list stays open while the receipts are saved, so its row count below also relies on
        // its own refresh.
        QPointer<QWidget> w = Windows::open(pencere::TfrmSerMesMakListesi);
        auto *liste = static_cast<TfrmSerMesMakListesi *>(w.data());
        // with no receipt the single print shows the layout without receipt data
        QVERIFY(liste->kaydiYaz(false));
        // Receipt codes begin with SMM, so the absence of these letters shows that no receipt was
        // printed.
        QVERIFY(!baskiMetni(QStringLiteral("rpMakbuzYaz")).contains(QStringLiteral("SMM")));
        for (const char *no : {"A-1", "A-2"}) {
            Pencere<TfrmSerMesMak> f(yeniMakbuz());
            // Replaces the number that yeniMakbuz gave, so the two receipts can be told apart in
            // the print.
            f->txtMakbuzNo->setText(QString::fromLatin1(no));
            QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
        }
        QCOMPARE(liste->grid->rowCount(), 2);
        // the list print takes every receipt, whatever the grid shows
        liste->grid->setFindText(QStringLiteral("A-2"));
        // The find text narrows the grid to one receipt. It stays set, so row 0 further down is
        // A-2.
        QCOMPARE(liste->grid->rowCount(), 1);
        QVERIFY(liste->barListeYazdirClick());
        const QString baski = baskiMetni(QStringLiteral("rpMakbuzListe"));
        QVERIFY(baski.contains(QStringLiteral("|A-1|")));
        QVERIFY(baski.contains(QStringLiteral("|A-2|")));
        // the official print reads the focused row
        liste->grid->setCurrentRow(0);
        // The flag chooses the report: true prepares rpMakbuzYazResmi, false the plain rpMakbuzYaz
        // used at the start of this test.
        QVERIFY(liste->kaydiYaz(true));
        QCOMPARE(rapor(QStringLiteral("rpMakbuzYazResmi"))->dataset(QStringLiteral("dbMakbuzYaz"))->rowCount(), 1);
        // The query behind the print must hold the focused receipt. A print that took the first
        // stored one would show A-1.
        QCOMPARE(frmDmDac->QrySerMesMakbuzBul.value(QStringLiteral("MAKBUZNO")).toString(), QStringLiteral("A-2"));
        delete w.data();
    }

    // ---- notes -------------------------------------------------------------------------

    void noteSavedEditedDeleted()
    {
        msg::Recorder rec;
        QPointer<QWidget> liste = Windows::open(pencere::TfrmNotListesi);
        auto *grid = static_cast<TfrmNotListesi *>(liste.data())->grid;
        // Blanks around the title, the opening note and the status check that each of them is
        // trimmed on saving.
        Pencere<TfrmNotTanim> f(yeniNot(QStringLiteral("  KDV BEYANNAMESİ ")));
        QVERIFY(f->txtTarih->isEmpty());
        QCOMPARE(f->txtNotDurum->currentText(), QStringLiteral("Aktif"));
        f->txtBaslangicNotu->setText(QStringLiteral(" Nisan ayı "));
        f->txtTelefon1->setText(QStringLiteral("05321234567"));
        f->txtNotDurum->setCurrentText(QStringLiteral(" Beklemede "));
        f->txtVadeTarihi->setValue(QDate(2026, 5, 26));
        QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
        // an empty date is today's, in the row and in the field
        QCOMPARE(notKolonu(QStringLiteral("TARIH")).toDate(), QDate::currentDate());
        QCOMPARE(f->txtTarih->value(), QDate::currentDate());
        QCOMPARE(notKolonu(QStringLiteral("NOTBASLIGI")).toString(), QStringLiteral("KDV BEYANNAMESİ"));
        QCOMPARE(notKolonu(QStringLiteral("BASNOTU")).toString(), QStringLiteral("Nisan ayı"));
        // A null and an empty column both pass, since QString treats null and empty as equal.
        QCOMPARE(notKolonu(QStringLiteral("TALEPNOTU")).toString(), QString());
        QCOMPARE(notKolonu(QStringLiteral("NOTDURUM")).toString(), QStringLiteral("Beklemede"));
        QCOMPARE(notKolonu(QStringLiteral("NOTSURESI")).toDate(), QDate(2026, 5, 26));
        QCOMPARE(notKolonu(QStringLiteral("SAVEUSER")).toString(), QStringLiteral("Admin"));
        QCOMPARE(f->kayitIdSayi(), notKolonu(QStringLiteral("ID")).toLongLong());
        QCOMPARE(grid->rowCount(), 1);

        // an edit writes the editor into the save pair, moves the note into the active period and may clear the term
        const QDateTime ilk = notKolonu(QStringLiteral("SAVEDATE")).toDateTime();
        // The period and the user are changed between two saves of the same form, to show that a
        // save reads them anew and not from the time the window was opened.
        const int donem = AktifDonemID;
        AktifDonemID = donem + 5;
        AktifKullaniciAdi = QStringLiteral("Ayşe");
        f->txtVadeTarihi->clear();
        // The result is kept and checked after the globals are restored. A failing QCOMPARE
        // returns at once, and init() does not reset these two, so later tests would run with the
        // wrong period and user.
        const Sonuc s = f->btnKaydetClick();
        AktifDonemID = donem;
        AktifKullaniciAdi = QStringLiteral("Admin");
        QCOMPARE(s, Sonuc::Kaydedildi);
        QCOMPARE(notSayisi(), 1);
        QVERIFY(notKolonu(QStringLiteral("NOTSURESI")).isNull());
        QCOMPARE(notKolonu(QStringLiteral("DNMID")).toInt(), donem + 5);
        // Notes differ from receipts here: a receipt's update fills EDITUSER and keeps SAVEDATE,
        // while a note's update rewrites the save pair and leaves the edit pair null.
        QVERIFY(notKolonu(QStringLiteral("EDITUSER")).isNull());
        QVERIFY(notKolonu(QStringLiteral("EDITDATE")).isNull());
        QCOMPARE(notKolonu(QStringLiteral("SAVEUSER")).toString(), QStringLiteral("Ayşe"));
        // Equality is allowed because both saves can fall within the same tick of the clock.
        QVERIFY(notKolonu(QStringLiteral("SAVEDATE")).toDateTime() >= ilk);

        f->show();
        rec.answers = {msg::Answer::No};
        QCOMPARE(f->btnSilClick(), Sonuc::Vazgecildi);
        QVERIFY(f.acik());
        QCOMPARE(f->btnSilClick(), Sonuc::Kaydedildi);
        QCOMPARE(notSayisi(), 0);
        QVERIFY(!f.acik());
        // The list opened at the start follows the deletion too, without being refreshed by hand.
        QCOMPARE(grid->rowCount(), 0);
        delete liste.data();
    }

    void noteRefusals_data()
    {
        QTest::addColumn<int>("durum");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("guest saves") << 0 << kMisafir;
        QTest::newRow("title of blanks") << 1 << kBaslik;
        QTest::newRow("edit of a locked note") << 2 << kKesin;
        QTest::newRow("locked note moved out of the range") << 3 << kKesin;
        QTest::newRow("delete of a locked note") << 4 << kKesin;
        QTest::newRow("guest deletes") << 5 << kMisafir;
    }
    void noteRefusals()
    {
        QFETCH(int, durum);
        QFETCH(QString, mesaj);
        // 10 March lies inside the range locked below, 1 January to 31 March of the period's first
        // year.
        const QDate kilitli(DonemBaslama.year(), 3, 10);
        const qint64 id = notEkle(kilitli, QStringLiteral("ESKİ"), AktifDonemID);
        kilitle(QDate(DonemBaslama.year(), 1, 1), QDate(DonemBaslama.year(), 3, 31));
        Preset p;
        // Cases 4 and 5 delete, so they need the window in delete mode; the others edit.
        p.mode = durum >= 4 ? Preset::Delete : Preset::Edit;
        p.id = id;
        Pencere<TfrmNotTanim> f(new TfrmNotTanim(p));
        QCOMPARE(f->txtTarih->value(), kilitli);
        msg::Recorder rec;
        // Starts as a success, so a case number the switch does not know fails the check below
        // instead of passing unnoticed.
        Sonuc s = Sonuc::Kaydedildi;
        switch (durum) {
        case 0: m_db->setUserType(kullaniciTuru::misafir()); s = f->btnKaydetClick(); break;
        case 1: f->txtNotBasligi->setText(QStringLiteral("   ")); s = f->btnKaydetClick(); break;
        case 2: f->txtNotBasligi->setText(QStringLiteral("YENİ")); s = f->btnKaydetClick(); break;
        // The new date, 2 April, is outside the lock. The save must still be refused because the
        // stored date is inside; otherwise a locked note could be freed by moving it.
        case 3: f->txtTarih->setValue(QDate(DonemBaslama.year(), 4, 2)); s = f->btnKaydetClick(); break;
        case 4: s = f->btnSilClick(); break;
        case 5: m_db->setUserType(kullaniciTuru::misafir()); s = f->btnSilClick(); break;
        }
        QCOMPARE(s, Sonuc::Reddedildi);
        QCOMPARE(rec.lastText(), mesaj);
        // Reads the row by ID to show that the refusal left it untouched, and not merely that a
        // message appeared.
        QCOMPARE(field(QStringLiteral("SELECT NOTBASLIGI FROM TBLNOTTAKIP WHERE ID = %1").arg(id)).toString(),
                 QStringLiteral("ESKİ"));
        QCOMPARE(field(QStringLiteral("SELECT TARIH FROM TBLNOTTAKIP WHERE ID = %1").arg(id)).toDate(), kilitli);

        // a new note is not held to the lock dates
        if (durum == 2) {
            // Run in one case only, since the outcome does not depend on the refusal being tested.
            // The new note bears the same locked date and is stored beside the old one.
            Pencere<TfrmNotTanim> g(yeniNot());
            g->txtTarih->setValue(kilitli);
            QCOMPARE(g->btnKaydetClick(), Sonuc::Kaydedildi);
            QCOMPARE(notSayisi(), 2);
        }
    }

    // An edited or deleted note shows its stored term date, a past one as well,
    // and a save that leaves it alone keeps it.
    void noteOpensWithItsStoredTerm_data()
    {
        // The invalid QDate of the last row stands for a note without a term, whose column is left
        // null.
        QTest::addColumn<QDate>("sure");
        QTest::newRow("later") << QDate::currentDate().addDays(40);
        QTest::newRow("passed") << QDate(DonemBaslama.year() - 3, 2, 28);
        QTest::newRow("none") << QDate();
    }
    void noteOpensWithItsStoredTerm()
    {
        QFETCH(QDate, sure);
        const qint64 id = notEkle(QDate::currentDate(), QStringLiteral("SGK"), AktifDonemID);
        if (sure.isValid())
            m_db->execute(QStringLiteral("UPDATE TBLNOTTAKIP SET NOTSURESI = '%1' WHERE ID = %2")
                              .arg(sure.toString(Qt::ISODate))
                              .arg(id));
        QPointer<QWidget> w = Windows::open(pencere::TfrmNotListesi);
        auto *liste = static_cast<TfrmNotListesi *>(w.data());
        liste->grid->setCurrentRow(0);
        // The hook hands over each window as it opens, since the list's commands do not return it.
        // QPointer keeps the entries valid should a window be deleted.
        QList<QPointer<QWidget>> acilan;
        Windows::setOpenHook([&](const QString &, const Preset &, QWidget *f) { acilan << f; });
        liste->barDuzenleClick();
        liste->barSilClick();
        // The hook refers to the local list, so it is removed before the first check that could
        // leave this function.
        Windows::setOpenHook(nullptr);
        QCOMPARE(acilan.size(), 2);
        for (const QPointer<QWidget> &p : acilan) {
            auto *f = qobject_cast<TfrmNotTanim *>(p.data());
            QVERIFY(f);
            f->show();
            // Lets the events that follow showing run first, so a date field that changed its
            // value on being shown would be caught by the next checks.
            QCoreApplication::processEvents();
            QCOMPARE(f->txtVadeTarihi->value(), sure);
            // The field shows the term, and notu() is what the form gives back; both must agree
            // with the row.
            QCOMPARE(f->notu().sure, sure);
        }
        msg::Recorder rec;
        auto *duzenle = qobject_cast<TfrmNotTanim *>(acilan[0].data());
        // Another field is changed and the term left alone, so the save has to carry the old term
        // through. For a null column toDate() gives an invalid date, equal to the expected empty
        // one.
        duzenle->txtSonucNotu->setText(QStringLiteral("Verildi"));
        QCOMPARE(duzenle->btnKaydetClick(), Sonuc::Kaydedildi);
        QCOMPARE(field(QStringLiteral("SELECT NOTSURESI FROM TBLNOTTAKIP WHERE ID = %1").arg(id)).toDate(), sure);
        delete w.data();
    }

    void noteTypes()
    {
        msg::Recorder rec;
        Pencere<TfrmNotTanim> not_(yeniNot());
        // The note window is the parent of the type window, which is the situation in which both
        // are open together.
        auto *tur = new TfrmNotTurTanim(not_.get());
        tur->btnYeniClick();
        tur->txtNotTurAdi()->setText(QStringLiteral("ZİYARET"));
        QCOMPARE(tur->btnKaydetClick(), Sonuc::Kaydedildi);
        tur->btnYeniClick();
        tur->txtNotTurAdi()->setText(QStringLiteral("ZİYARET")); // names need not be unique
        QCOMPARE(tur->btnKaydetClick(), Sonuc::Kaydedildi);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TBLNOTTURU WHERE TURADI = 'ZİYARET'")), 2);
        tur->btnYeniClick();
        // The new button empties the name field, so saving right after it meets an empty name and
        // is refused.
        QCOMPARE(tur->btnKaydetClick(), Sonuc::Reddedildi);
        QCOMPARE(rec.lastText(), QStringLiteral("YENİ Butonuna Basarak TÜR ADI Bilgisini Yazıniz."));

        // the note window offers a type as soon as its field is entered again
        m_db->execute(QStringLiteral("INSERT INTO TBLNOTTURU (TURADI) VALUES ('VERGİ TAKİBİ')"));
        // The type was inserted by SQL, so no window could announce it. Entering the field must
        // read the table again.
        odakGir(not_->txtNotTuru);
        QVERIFY(not_->txtNotTuru->items().contains(QStringLiteral("VERGİ TAKİBİ")));
        not_->txtNotTuru->setDeger(QStringLiteral("VERGİ TAKİBİ"));
        QCOMPARE(not_->btnKaydetClick(), Sonuc::Kaydedildi);

        // deleting a type that a note carries leaves the note's text
        tur->grdTanimlar->setFocus();
        // The type grid has not seen the row inserted by SQL either; without this refresh it could
        // not be selected by its ID.
        tur->listeyiYenile();
        QVERIFY(tur->satirSecId(field(QStringLiteral("SELECT ID FROM TBLNOTTURU WHERE TURADI = 'VERGİ TAKİBİ'")).toLongLong()));
        QCOMPARE(tur->btnSilClick(), Sonuc::Kaydedildi);
        // The two types named ZİYARET remain: the deletion went by the selected row and left the
        // others.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TBLNOTTURU")), 2);
        // A note stores the type's name as text and not a reference, so removing the type does not
        // affect it.
        QCOMPARE(notKolonu(QStringLiteral("NOTTURU")).toString(), QStringLiteral("VERGİ TAKİBİ"));
        delete tur;
    }

    // ---- the note list -------------------------------------------------------------------

    void noteListShowsEveryPeriodNewestFirst()
    {
        const int y = DonemBaslama.year();
        // The insertion order differs from the date order on purpose. By descending ID, SGK would
        // come last; by date, it is last year's note, so the check on row 2 tells the two orders
        // apart.
        notEkle(QDate(y, 4, 27), QStringLiteral("SGK"), AktifDonemID);
        notEkle(QDate(y - 1, 12, 1), QStringLiteral("GEÇEN YIL"), AktifDonemID + 9);
        const qint64 son = notEkle(QDate(y, 10, 27), QStringLiteral("SAYIM"), AktifDonemID);
        QPointer<QWidget> w = Windows::open(pencere::TfrmNotListesi);
        auto *liste = static_cast<TfrmNotListesi *>(w.data());
        Grid *g = liste->grid;
        QCOMPARE(g->rowCount(), 3);
        QCOMPARE(g->value(0, QStringLiteral("NOTBASLIGI")).toString(), QStringLiteral("SAYIM"));
        QCOMPARE(g->value(2, QStringLiteral("NOTBASLIGI")).toString(), QStringLiteral("GEÇEN YIL"));

        // a refresh clears the user's filter and sorting
        g->sortBy(QStringLiteral("NOTBASLIGI"));
        g->setColumnFilter(QStringLiteral("NOTBASLIGI"), {QStringLiteral("SGK")});
        QCOMPARE(g->rowCount(), 1);
        // One call has to undo both the column filter, which left one of three rows, and the
        // sorting.
        liste->barYenileClick();
        QCOMPARE(g->rowCount(), 3);
        QVERIFY(g->sortColumn().isEmpty());

        // the focused note opens for editing or deleting, owned by the list
        QList<QPointer<QWidget>> acilan;
        Windows::setOpenHook([&](const QString &, const Preset &, QWidget *f) { acilan << f; });
        // Row 0 is the newest note again after the refresh, whose ID was kept when it was
        // inserted.
        g->setCurrentRow(0);
        liste->barDuzenleClick();
        liste->barSilClick();
        Windows::setOpenHook(nullptr);
        QCOMPARE(acilan.size(), 2);
        auto *duzenle = qobject_cast<TfrmNotTanim *>(acilan[0].data());
        auto *sil = qobject_cast<TfrmNotTanim *>(acilan[1].data());
        QCOMPARE(duzenle->kayitIdSayi(), son);
        // Each mode enables just its own action: an edit window cannot delete and a delete window
        // cannot save.
        QVERIFY(duzenle->btnKaydet->isEnabled() && !duzenle->btnSil->isEnabled());
        QVERIFY(!sil->btnKaydet->isEnabled() && sil->btnSil->isEnabled());
        // closing the list closes them too
        w->close();
        // Closing schedules the deletion with deleteLater(), and no event loop runs inside a test
        // function, so the pending deletions are carried out by hand before the pointers are
        // checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(acilan[0].isNull() && acilan[1].isNull());

        // on an empty list the row commands open nothing
        m_db->execute(QStringLiteral("DELETE FROM TBLNOTTAKIP"));
        w = Windows::open(pencere::TfrmNotListesi);
        liste = static_cast<TfrmNotListesi *>(w.data());
        // Counts opened windows; the windows themselves do not matter, as the expected number is
        // zero.
        int sayi = 0;
        Windows::setOpenHook([&](const QString &, const Preset &, QWidget *) { ++sayi; });
        liste->barDuzenleClick();
        liste->barSilClick();
        Windows::setOpenHook(nullptr);
        QCOMPARE(sayi, 0);
        delete w.data();
    }
};

// The class with Q_OBJECT is defined in a .cpp, so the moc output has to be included after it for
// the test slots to be known and linked.
KV_TEST_MAIN(TestOffice)
#include "tst_office.moc"
