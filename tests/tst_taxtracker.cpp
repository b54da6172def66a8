// The tax tracker on a real company database: connection, the monthly items
// edited and deleted, the batch that adds operation names to clients, the
// period list and the three prints.

#include "TestEnv.h"
#include "TestMain.h"

#include "platform/Edits.h"
#include "platform/grid/Grid.h"
#include "platform/LookupCombo.h"
#include "platform/Messages.h"
#include "platform/RowModel.h"
#include "platform/WindowRegistry.h"
#include "platform/report/PreviewWindow.h"
#include "taxtracker/uDM.h"
#include "taxtracker/uIslemAdlari.h"
#include "taxtracker/uMain.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>

using namespace kv;
using namespace kv::delmira;

namespace {

// Joins the text items of one page with bars. Items of other kinds are skipped, and the blanks
// stay as printed.
QString sayfaMetni(const report::PreparedPage &p)
{
    QStringList t;
    for (const report::PageItem &i : p.items)
        if (i.kind == report::PageItem::Text)
            t << i.text;
    return t.join(QLatin1Char('|'));
}

} // namespace

// One main window works on VERGI.FDB in a temporary program folder, while the helpers read and
// write the same database over connections of their own. A check therefore sees what the program
// has committed, not what its grids hold. The slots run in the order they are declared, and those
// after databaseListAndConnection() build on the connection it leaves open. init() empties the
// item table before each test, so each one adds the items it needs.
class TestTaxTracker : public QObject
{
    Q_OBJECT

    std::unique_ptr<kvtest::ProgramFolder> m_folder;
    std::unique_ptr<TfrmMain> m_w;
    QString m_db;
    // The IDs are read back from the database after seeding, so no test depends on the numbers the
    // database gives out.
    qint64 m_a = 0, m_b = 0, m_c = 0; // active clients, by ID
    int m_kdv = 0, m_muhtasar = 0;

    // Runs f in a new connection and transaction on the given database. It can't see uncommitted
    // work of the program, and a callback that writes has to commit before it returns. The
    // transaction is declared after the connection, so it ends first.
    template <class F>
    auto onOwn(const QString &db, F f)
    {
        fb::Connection c;
        fb::ConnectParams p;
        p.database = db;
        c.open(p);
        fb::Transaction t(c);
        return f(t);
    }
    // An empty db means the main test database. Each call commits its one statement, so the
    // program can read the change at its next load.
    void exec(const QString &sql, const QString &db = QString())
    {
        onOwn(db.isEmpty() ? m_db : db, [&](fb::Transaction &t) {
            fb::Query(t, sql).exec();
            t.commit();
        });
    }
    QVariant scalar(const QString &sql)
    {
        return onOwn(m_db, [&](fb::Transaction &t) {
            fb::Query q(t, sql);
            q.open();
            return q.isEmpty() ? QVariant() : q.rows().first().value(0);
        });
    }
    // The default condition is true for each row, so the same statement text also counts the whole
    // table.
    int kalemSayisi(const QString &where = QStringLiteral("1 = 1"))
    {
        return scalar(QStringLiteral("select count(*) from TBLDELMIRA where ") + where).toInt();
    }
    // Three active clients and one passive one. The counts in the tests rest on this: a batch of
    // two names for all active clients makes 3 x 2 = 6 items.
    void seed(const QString &db)
    {
        const QStringList cariler = {QStringLiteral("'ŞAHİN İNŞAAT LTD. ŞTİ.', 'Aktif', 1500"),
                                     QStringLiteral("'ÇELİK GIDA', 'Aktif', 2000"),
                                     QStringLiteral("'IŞIK TEKSTİL', 'Aktif', 0"),
                                     QStringLiteral("'ESKİ MÜŞTERİ', 'Pasif', 0")};
        for (const QString &c : cariler)
            exec(QStringLiteral("insert into TBLCARIKAYIT (UNVANSIRKET, KAYITDURUMU, AYLIKMUHUCRET) values (%1)").arg(c), db);
        // MUHTASAR goes in first although it sorts after KDV BEYANNAMESİ. This tells the orders
        // apart: the picker is expected to list MUHTASAR first, the item grid KDV. The names pass
        // through fromUtf8 because İ is not ASCII.
        for (const char *n : {"MUHTASAR", "KDV BEYANNAMESİ"})
            exec(QStringLiteral("insert into TBLISLEMADITNM (ISLEMADI) values ('%1')").arg(QString::fromUtf8(n)), db);
    }
    // Inserts an item past the window and returns its ID. The grid does not show it until the
    // items are loaded again.
    int kalem(qint64 cari, int ad, const QDate &tarih, const QDate &vade = QDate(), double tutar = 0)
    {
        return onOwn(m_db, [&](fb::Transaction &t) {
            fb::Query q(t, QStringLiteral("insert into TBLDELMIRA (CARIID, ISLEMTARIHI, ISLEMADIID, VADE, TUTAR) "
                                          "values (:C, :T, :A, :V, :U) returning ID"));
            q.bind(QStringLiteral("C"), cari).bind(QStringLiteral("T"), tarih).bind(QStringLiteral("A"), ad);
            // An invalid date is stored as NULL, the form an item without a due date has in the
            // table.
            q.bind(QStringLiteral("V"), vade.isValid() ? QVariant(vade) : QVariant()).bind(QStringLiteral("U"), tutar);
            q.exec();
            // The ID comes from the RETURNING clause and is read while the transaction is still
            // open; the commit then makes the row visible to the program.
            const int id = q.value(QStringLiteral("ID")).toInt();
            t.commit();
            return id;
        });
    }
    // Connects as a user would. Entering the box first reads the folder again, so a database made
    // just before can be found by its name. Returns whether the connection succeeded.
    bool baglan(const QString &ad)
    {
        m_w->txtDatabaseListEnter();
        m_w->txtDatabaseList->setCurrentIndex(m_w->txtDatabaseList->findText(ad));
        return m_w->btnBaglanClick();
    }
    // Focuses a client, which brings that client's items into the grid. A failed check here leaves
    // this helper, not the calling test.
    void odakla(qint64 cari)
    {
        QVERIFY(m_w->grCariler->setCurrentByKey(QStringLiteral("ID"), cari));
        QCOMPARE(m_w->cariId(), cari);
    }
    void donem(const QString &d)
    {
        // A period missing from the combo gives -1. The check stops there, since setting that
        // index would choose nothing and the test would go on with the wrong items.
        const int i = m_w->txtDonemi->findText(d);
        QVERIFY2(i >= 0, qPrintable(d));
        m_w->txtDonemi->setCurrentIndex(i); // loads the items
    }
    // Marks exactly the given clients: older marks are removed first, and an empty list leaves
    // none.
    void sec(const QList<qint64> &cariler)
    {
        m_w->btnTemizleClick();
        for (qint64 c : cariler)
            m_w->grCariler->setKeyChecked(c, true);
    }
    // Fills the batch's name list without opening the picker. The columns are the name's ID, its
    // text and its due date; the text is left empty here. An invalid date becomes an empty cell.
    void isimler(const QList<QPair<int, QDate>> &l)
    {
        m_w->vtIslemAdlari->clear();
        for (const auto &p : l)
            m_w->vtIslemAdlari->appendRow(QVariantList{p.first, QString(), p.second.isValid() ? QVariant(p.second) : QVariant()});
        // Called after the rows are in, so the window can bring its batch buttons in line with the
        // list.
        m_w->islemAdlariAlindi();
    }
    // Edits a cell as the grid does after an editor posted its value.
    void duzenle(int row, const QString &field, const QVariant &v)
    {
        // Writes through the model of the view, so row is a position in the grid. Use satir() to
        // get it from an item's ID.
        QAbstractItemModel *m = m_w->grCariHrkt->view()->model();
        QVERIFY(m->setData(m->index(row, m_w->grCariHrkt->columnIndex(field)), v, Qt::EditRole));
    }
    // Goes from the ID to the row in the data and from there to the row in the grid, because the
    // two need not be in the same order.
    int satir(int id) { return m_w->grCariHrkt->rowOfSource(m_w->vtDelmira->rowById(id)); }

private slots:
    // The database is made and seeded before the window exists. The window gets just the folder
    // and is not connected yet, so the first test can start from the unconnected state.
    void initTestCase()
    {
        m_folder = std::make_unique<kvtest::ProgramFolder>();
        m_db = m_folder->newDatabase(QStringLiteral("VERGI.FDB"));
        seed(m_db);
        m_a = scalar(QStringLiteral("select ID from TBLCARIKAYIT where UNVANSIRKET starting with 'ŞAHİN'")).toLongLong();
        m_b = scalar(QStringLiteral("select ID from TBLCARIKAYIT where UNVANSIRKET = 'ÇELİK GIDA'")).toLongLong();
        m_c = scalar(QStringLiteral("select ID from TBLCARIKAYIT where UNVANSIRKET = 'IŞIK TEKSTİL'")).toLongLong();
        m_muhtasar = scalar(QStringLiteral("select ID from TBLISLEMADITNM where ISLEMADI = 'MUHTASAR'")).toInt();
        m_kdv = scalar(QStringLiteral("select ID from TBLISLEMADITNM where ISLEMADI = 'KDV BEYANNAMESİ'")).toInt();
        m_w = std::make_unique<TfrmMain>(m_folder->path());
    }

    // Runs before each test and each data row. Before the first connection there is nothing to
    // empty. Afterwards the items are deleted over a separate connection, so the window has to
    // load again or it would go on showing deleted rows.
    void init()
    {
        if (m_w->dm()->bagli()) {
            exec(QStringLiteral("delete from TBLDELMIRA"));
            m_w->btnHrktGosterClick();
        }
        m_w->btnTemizleClick();
    }

    void cleanupTestCase()
    {
        // A test that fails halfway may leave its runner set, and that runner refers to local
        // variables of the test which are gone by now.
        Windows::setModalRunner({});
        // The window goes before the program folder, which still holds the database it is
        // connected to.
        m_w.reset();
    }

    void databaseListAndConnection()
    {
        // Only files DATALAR itself holds can be opened by their name.
        QDir(m_folder->datalar()).mkpath(QStringLiteral("eski"));
        QFile::copy(m_db, m_folder->datalar() + QStringLiteral("eski/ALTKLASOR.FDB"));
        QFile bozuk(m_folder->datalar() + QStringLiteral("BOZUK.FDB"));
        QVERIFY(bozuk.open(QIODevice::WriteOnly));
        bozuk.write("not a database");
        bozuk.close();
        m_w->txtDatabaseListEnter();
        QCOMPARE(m_w->txtDatabaseList->items(), QStringList({QStringLiteral("BOZUK.FDB"), QStringLiteral("VERGI.FDB")}));
        // The list has been read but no file is chosen yet, so there is nothing to connect to.
        QVERIFY(!m_w->btnBaglan->isEnabled());

        msg::Recorder rec;
        // A file with the right ending but no database in it: one message, the work area stays
        // hidden, and the button stays enabled for another try.
        QVERIFY(!baglan(QStringLiteral("BOZUK.FDB")));
        QCOMPARE(rec.messages.size(), 1);
        QVERIFY(rec.lastText().startsWith(QStringLiteral("Bağlantı Hatası !!!\n")));
        QCOMPARE(rec.messages.first().caption, QStringLiteral("Uyarı Mesajı"));
        QVERIFY(m_w->pcIslemler->isHidden());
        QVERIFY(m_w->btnBaglan->isEnabled());

        QVERIFY(baglan(QStringLiteral("VERGI.FDB")));
        QVERIFY(!m_w->pcIslemler->isHidden());
        QVERIFY(!m_w->btnBaglan->isEnabled());
        QVERIFY(m_w->btnIslemListAc->isEnabled());
        QCOMPARE(m_w->txtIslemTarihi->value(), QDate::currentDate());
        // the active clients by ID, the first one focused
        QCOMPARE(m_w->grCariler->rowCount(), 3);
        QCOMPARE(m_w->grCariler->value(0, QStringLiteral("ID")).toLongLong(), m_a);
        QCOMPARE(m_w->grCariler->value(2, QStringLiteral("ID")).toLongLong(), m_c);
        QCOMPARE(m_w->cariId(), m_a);
        QCOMPARE(m_w->grpHareketler->title(), QStringLiteral("ŞAHİN İNŞAAT LTD. ŞTİ."));

        // the search box narrows at each change; "Seç" and "Temizle"
        m_w->txtKayitBul->setText(QStringLiteral("gıda"));
        // The small dotless ı of "gıda" finds "GIDA", written with a capital I, so the search
        // follows Turkish letter case.
        QCOMPARE(m_w->grCariler->rowCount(), 1);
        m_w->txtKayitBul->clear();
        QCOMPARE(m_w->grCariler->rowCount(), 3);
        m_w->btnSecClick();
        QCOMPARE(m_w->seciliCariler().size(), 3);
        m_w->btnTemizleClick();
        QVERIFY(m_w->seciliCariler().isEmpty());

        // choosing another file hides the work area until "Bağlan"
        m_w->txtDatabaseList->setCurrentIndex(m_w->txtDatabaseList->findText(QStringLiteral("BOZUK.FDB")));
        QVERIFY(m_w->pcIslemler->isHidden());
        QVERIFY(m_w->btnBaglan->isEnabled());
        QVERIFY(!m_w->btnIslemListAc->isEnabled());
        // Leaves the window connected to the main database, which the following tests expect.
        QVERIFY(baglan(QStringLiteral("VERGI.FDB")));
    }

    // A result of 0 means that the text names no month, which covers the all-periods entry and the
    // empty text too.
    void monthNames_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("month");
        QTest::newRow("as stored") << "Haziran" << 6;
        QTest::newRow("ASCII case ignored") << "hAZIRAN" << 6;
        QTest::newRow("trimmed") << " Ocak " << 1;
        // Only ASCII letters are matched without regard to case. In "ŞUBAT" the Ş is already the
        // stored letter and the rest is ASCII, so it gives 2; in "şubat" the first letter differs,
        // so it gives 0.
        QTest::newRow("Turkish capital kept") << "ŞUBAT" << 2;
        QTest::newRow("Turkish letter case counts") << "şubat" << 0;
        QTest::newRow("all periods") << "Tümü" << 0;
        QTest::newRow("empty") << "" << 0;
    }

    void monthNames()
    {
        QFETCH(QString, text);
        QFETCH(int, month);
        QCOMPARE(AyNumarasi(text), month);
    }

    void periodListAndFilter()
    {
        const int buYil = QDate::currentDate().year();
        QStringList liste = m_w->dm()->donemListesi(buYil);
        // With no items in the table the list is the all-periods entry and the twelve months of
        // the year passed in: 1 + 12 = 13.
        QCOMPARE(liste.size(), 13);
        QCOMPARE(liste.first(), Tumu);
        QCOMPARE(liste.at(1), QStringLiteral("%1 Ocak").arg(buYil));
        QCOMPARE(liste.last(), QStringLiteral("%1 Aralık").arg(buYil));

        kalem(m_a, m_muhtasar, QDate(2025, 6, 15));
        kalem(m_a, m_kdv, QDate(2025, 6, 1));
        kalem(m_a, m_kdv, QDate(2025, 7, 1));
        kalem(m_a, m_kdv, QDate(buYil + 5, 2, 1));
        liste = m_w->dm()->donemListesi(buYil);
        // A year with any item brings all twelve of its months, even if just two are in use. The
        // items lie in 2025 and five years ahead, and the given year is added: 1 + 3 x 12 = 37.
        QCOMPARE(liste.size(), 1 + 3 * 12);
        QCOMPARE(liste.at(1), QStringLiteral("2025 Ocak"));
        // Each year takes twelve places after the all-periods entry, so the second year starts at
        // 1 + 12 = 13 and the third at 25.
        QCOMPARE(liste.at(13), QStringLiteral("%1 Ocak").arg(buYil));
        QCOMPARE(liste.at(25), QStringLiteral("%1 Ocak").arg(buYil + 5));

        // the window's combo after the next batch or connection
        QVERIFY(baglan(QStringLiteral("VERGI.FDB")));
        QCOMPARE(m_w->txtDonemi->items(), liste);
        odakla(m_a);
        QCOMPARE(m_w->grCariHrkt->rowCount(), 4); // "Tümü"
        // The items are ordered by name before date: MUHTASAR of June 2025 comes last, behind KDV
        // items with much later dates.
        QCOMPARE(m_w->grCariHrkt->value(0, QStringLiteral("ISLEMADI")).toString(), QStringLiteral("KDV BEYANNAMESİ"));
        QCOMPARE(m_w->grCariHrkt->value(3, QStringLiteral("ISLEMADI")).toString(), QStringLiteral("MUHTASAR"));
        donem(QStringLiteral("2025 Haziran"));
        QCOMPARE(m_w->grCariHrkt->rowCount(), 2);
        QCOMPARE(m_w->grCariHrkt->value(0, QStringLiteral("VERGIDONEM")).toString(), QStringLiteral("2025 Haziran"));
        QCOMPARE(m_w->grCariHrkt->value(1, QStringLiteral("ISLEMADI")).toString(), QStringLiteral("MUHTASAR"));
        // August is offered because the list holds whole years, but no item belongs to it, so the
        // grid is empty.
        donem(QStringLiteral("2025 Ağustos"));
        QCOMPARE(m_w->grCariHrkt->rowCount(), 0);
        // The window is shared, so the period filter is put back for the tests that follow.
        donem(Tumu);
    }

    // An item counts as already there if the client, the name, the month of the operation date and
    // the due date all agree. The day within the month does not matter, and two empty due dates
    // are equal.
    void batchSkipsWhatTheMonthHolds()
    {
        msg::Recorder rec;
        sec({m_a, m_b, m_c});
        isimler({{m_kdv, QDate(2025, 6, 26)}, {m_muhtasar, QDate()}});
        m_w->txtIslemTarihi->setValue(QDate(2025, 6, 1));
        m_w->btnCariyeEkleClick();
        // Three clients times two names, into an empty table.
        QCOMPARE(rec.lastText(), QStringLiteral("6 yeni kayıt başarıyla eklendi."));
        QCOMPARE(rec.messages.last().caption, QStringLiteral("Bilgi"));
        QCOMPARE(kalemSayisi(), 6);
        QCOMPARE(kalemSayisi(QStringLiteral("ISLEMADIID = %1 and VADE = '2025-06-26'").arg(m_kdv)), 3);
        QCOMPARE(kalemSayisi(QStringLiteral("ISLEMADIID = %1 and VADE is null").arg(m_muhtasar)), 3);
        QCOMPARE(kalemSayisi(QStringLiteral("ISLEMTARIHI = '2025-06-01' and TUTAR = 0")), 6);
        // The marks choose the clients of the batch, the focus chooses what the grid shows: of the
        // six new items just the two of the focused client.
        QCOMPARE(m_w->grCariHrkt->rowCount(), 2); // the focused client's new items
        QCOMPARE(m_w->vtIslemAdlari->count(), 2); // kept for further clients

        struct Adim
        {
            QDate tarih;
            QDate kdvVade;
            int yeni;
        };
        // Each step works on what the earlier ones left. In the third, the new due date makes KDV
        // new for three clients while MUHTASAR without a date is still found, hence 3. July holds
        // nothing yet, hence 6. The total ends at 6 + 0 + 0 + 3 + 6 = 15.
        const QList<Adim> adimlar = {
            {QDate(2025, 6, 1), QDate(2025, 6, 26), 0},  // the same again
            {QDate(2025, 6, 20), QDate(2025, 6, 26), 0}, // another day of June, empty due dates equal
            {QDate(2025, 6, 20), QDate(2025, 6, 27), 3}, // another due date is another item
            {QDate(2025, 7, 1), QDate(2025, 6, 26), 6},  // July
        };
        int toplam = 6;
        for (const Adim &a : adimlar) {
            // Without this, the text of the previous step could be taken for the answer to this
            // one.
            rec.clear();
            isimler({{m_kdv, a.kdvVade}, {m_muhtasar, QDate()}});
            m_w->txtIslemTarihi->setValue(a.tarih);
            m_w->btnCariyeEkleClick();
            toplam += a.yeni;
            QCOMPARE(kalemSayisi(), toplam);
            QCOMPARE(rec.lastText(), a.yeni ? QStringLiteral("%1 yeni kayıt başarıyla eklendi.").arg(a.yeni)
                                            : QStringLiteral("Yeni aktarılacak kayıt yok..."));
        }
        // the combo offers the months of the years the table now holds
        QVERIFY(m_w->txtDonemi->findText(QStringLiteral("2025 Temmuz")) > 0);
    }

    void batchForAllActiveClients()
    {
        msg::Recorder rec;
        isimler({{m_kdv, QDate(2025, 6, 26)}, {m_muhtasar, QDate(2025, 7, 15)}});
        m_w->txtIslemTarihi->setValue(QDate(2025, 6, 1));
        // The first question is refused: nothing may be written and the chosen names have to stay.
        rec.answers << msg::Answer::No;
        m_w->btnTumCarilereEkleClick();
        QCOMPARE(rec.messages.size(), 1);
        QCOMPARE(rec.lastText(), QStringLiteral("İşlem Harketleri TÜM Carilere Eklenecektir. Eklensin mi?"));
        QCOMPARE(kalemSayisi(), 0);
        QCOMPARE(m_w->vtIslemAdlari->count(), 2);

        // a client made meanwhile on the other program counts; the passive one does not
        exec(QStringLiteral("insert into TBLCARIKAYIT (UNVANSIRKET, KAYITDURUMU) values ('YENİ MÜKELLEF', 'Aktif')"));
        rec.clear();
        // No answer is queued this time, and the recorder then lets the question pass as agreed
        // to.
        m_w->btnTumCarilereEkleClick();
        // Three seeded active clients and the new one make four; with two names each that is 8. No
        // client is marked, so the marks play no part here.
        QCOMPARE(rec.lastText(), QStringLiteral("8 yeni kayıt başarıyla eklendi."));
        QCOMPARE(rec.messages.last().caption, QStringLiteral("Delmira"));
        QCOMPARE(kalemSayisi(), 8);
        QCOMPARE(kalemSayisi(QStringLiteral("VADE = '2025-06-26' and ISLEMADIID = %1").arg(m_kdv)), 4);
        QCOMPARE(kalemSayisi(QStringLiteral("VADE = '2025-07-15' and ISLEMADIID = %1").arg(m_muhtasar)), 4);
        QCOMPARE(kalemSayisi(QStringLiteral("CARIID in (select ID from TBLCARIKAYIT where KAYITDURUMU = 'Pasif')")), 0);
        // The batch has also read the client list again: the grid held three rows before and now
        // shows the new client.
        QCOMPARE(m_w->grCariler->rowCount(), 4);
        // the names are emptied as "İşlem Temizle" does
        QCOMPARE(m_w->vtIslemAdlari->count(), 0);
        QVERIFY(!m_w->btnTumCarilereEkle->isEnabled());

        rec.clear();
        isimler({{m_kdv, QDate(2025, 6, 26)}, {m_muhtasar, QDate(2025, 7, 15)}});
        // The same names, due dates and month once more: each item is found, so none is added.
        m_w->btnTumCarilereEkleClick();
        QCOMPARE(rec.lastText(), QStringLiteral("Eklenecek yeni kayıt bulunamadı."));
        QCOMPARE(kalemSayisi(), 8);
        // Takes the extra client out and loads the list again, because later tests count on three
        // active clients.
        exec(QStringLiteral("delete from TBLCARIKAYIT where UNVANSIRKET = 'YENİ MÜKELLEF'"));
        m_w->dm()->carileriAc();
    }

    void batchRefusals()
    {
        msg::Recorder rec;
        isimler({});
        m_w->btnCariyeEkleClick();
        m_w->btnTumCarilereEkleClick();
        QVERIFY(rec.messages.isEmpty()); // nothing chosen, nothing asked

        isimler({{m_kdv, QDate()}});
        m_w->txtIslemTarihi->setValue(QDate());
        // Date and clients are both missing here, as init() has removed the marks; the message has
        // to name the date.
        m_w->btnCariyeEkleClick();
        QCOMPARE(rec.lastText(), QStringLiteral("İşlem Tarihi Seçilmelidir..."));
        m_w->txtIslemTarihi->setValue(QDate(2025, 6, 1));
        sec({});
        m_w->btnCariyeEkleClick();
        QCOMPARE(rec.lastText(), QStringLiteral("En az bir cari seçilmelidir..."));
        QCOMPARE(kalemSayisi(), 0);
    }

    void batchIsOneUnitOfWork()
    {
        // A second database whose table refuses one of the names: the rows of
        // the first name go back with it.
        const QString db = m_folder->newDatabase(QStringLiteral("HATALI.FDB"));
        seed(db);
        // Lets the database itself refuse a name in the middle of the batch, which the window
        // can't foresee.
        exec(QStringLiteral("alter table TBLDELMIRA add constraint CK_DENEME check (ISLEMADIID <> 999)"), db);
        QVERIFY(baglan(QStringLiteral("HATALI.FDB")));
        msg::Recorder rec;
        m_w->btnSecClick();
        // The first name passes the constraint and the second breaks it, so there are accepted
        // rows that have to be undone.
        isimler({{1, QDate()}, {999, QDate()}});
        m_w->txtIslemTarihi->setValue(QDate(2025, 6, 1));
        m_w->btnCariyeEkleClick();
        QVERIFY(rec.lastText().startsWith(QStringLiteral("Hata: ")));
        QCOMPARE(rec.messages.last().caption, QStringLiteral("Hata"));
        // Counted directly in the second database, because kalemSayisi() looks at the main one.
        const int kalan = onOwn(db, [](fb::Transaction &t) {
            fb::Query q(t, QStringLiteral("select count(*) from TBLDELMIRA"));
            q.open();
            return q.rows().first().value(0).toInt();
        });
        QCOMPARE(kalan, 0);
        // connecting elsewhere starts the batch afresh: these IDs belong to this database
        QVERIFY(baglan(QStringLiteral("VERGI.FDB")));
        QCOMPARE(m_w->vtIslemAdlari->count(), 0);
        QVERIFY(m_w->pnlTopluIslem->isHidden());
        QVERIFY(!m_w->btnCariyeEkle->isEnabled());
    }

    void pickerCopiesTheMarkedNames()
    {
        m_w->btnIslemListAcClick();
        // The main window has not been shown, so isVisible() would be false for the panel in any
        // case. isVisibleTo() asks whether it would be seen if the window were.
        QVERIFY(m_w->pnlTopluIslem->isVisibleTo(m_w.get()));
        QVERIFY(m_w->btnIslemAdiSec->isEnabled());
        QVERIFY(!m_w->btnCariyeEkle->isEnabled());
        // The runner below holds this by reference, so changing it later changes what the next
        // opening of the picker does.
        bool isaretle = true;
        // Takes the place of the modal loop: the picker is handed over, the marks are set and its
        // accept button is called, so the run does not stop at a dialog.
        Windows::setModalRunner([&](QWidget *w) {
            auto *p = qobject_cast<TfrmIslemAdlari *>(w);
            QVERIFY(p);
            w->show();
            QCOMPARE(p->grIslemAdlari->rowCount(), 2);
            if (isaretle) {
                p->grIslemAdlari->setKeyChecked(m_kdv, true);
                p->grIslemAdlari->setKeyChecked(m_muhtasar, true);
            }
            p->barKaydiAlClick();
        });
        m_w->btnIslemAdiSecClick();
        QCOMPARE(m_w->vtIslemAdlari->count(), 2);
        // KDV was marked first, yet MUHTASAR comes out first: the names are copied in the order of
        // the picker's list, not in the order of marking.
        QCOMPARE(m_w->vtIslemAdlari->value(0, QStringLiteral("ISLEMADI")).toString(), QStringLiteral("MUHTASAR"));
        // The picker supplies names without a due date.
        QVERIFY(!m_w->vtIslemAdlari->value(0, QStringLiteral("TARIH")).isValid());
        QVERIFY(m_w->btnCariyeEkle->isEnabled());
        QVERIFY(m_w->btnTumCarilereEkle->isEnabled());

        // Accepting with no marks empties the two names taken before, so the picker's choice
        // replaces the list and is not added to it.
        isaretle = false; // "Kaydi Al" with nothing marked
        m_w->btnIslemAdiSecClick();
        // The runner refers to local variables of this test and has to be removed before they go.
        Windows::setModalRunner({});
        QCOMPARE(m_w->vtIslemAdlari->count(), 0);
        msg::Recorder rec;
        m_w->btnCariyeEkleClick();
        QVERIFY(rec.messages.isEmpty());
        m_w->btnIslemListAcClick(); // closes the panel again
        QVERIFY(m_w->pnlTopluIslem->isHidden());
        QVERIFY(!m_w->btnIslemAdiSec->isEnabled());
    }

    void editsWriteOnlyAcceptedValues()
    {
        // Two items that differ in due date and amount, so a write that hits the wrong row would
        // show.
        const int bir = kalem(m_a, m_kdv, QDate(2025, 6, 15), QDate(2025, 6, 26), 100);
        const int iki = kalem(m_a, m_kdv, QDate(2025, 6, 15), QDate(2025, 6, 28), 200);
        // The items were inserted past the window. Moving to another client and back makes it load
        // this client's list again.
        odakla(m_b);
        odakla(m_a);
        msg::Recorder rec;
        duzenle(satir(bir), QStringLiteral("TUTAR"), 1234.56);
        QVERIFY(rec.messages.isEmpty());
        QCOMPARE(scalar(QStringLiteral("select TUTAR from TBLDELMIRA where ID = %1").arg(bir)).toDouble(), 1234.56);
        QCOMPARE(scalar(QStringLiteral("select TUTAR from TBLDELMIRA where ID = %1").arg(iki)).toDouble(), 200.0);

        // A negative amount is set to 0 in the grid, which shows zero as an empty cell. It is not
        // written: the database still holds 1234.56.
        duzenle(satir(bir), QStringLiteral("TUTAR"), -5.0);
        QCOMPARE(rec.lastText(), QStringLiteral("Tutar sıfırdan küçük olamaz!"));
        QCOMPARE(m_w->vtDelmira->value(m_w->vtDelmira->rowById(bir), QStringLiteral("TUTAR")).toDouble(), 0.0);
        QCOMPARE(m_w->grCariHrkt->displayText(satir(bir), QStringLiteral("TUTAR")), QString());
        QCOMPARE(scalar(QStringLiteral("select TUTAR from TBLDELMIRA where ID = %1").arg(bir)).toDouble(), 1234.56);

        // A due date of 10 June lies before the operation date of 15 June. The grid takes 15 June
        // instead, while the database keeps 26 June until an edit is accepted.
        duzenle(satir(bir), QStringLiteral("VADE"), QDate(2025, 6, 10));
        QCOMPARE(rec.lastText(), QStringLiteral("Vade tarihi işlem tarihinden küçük olamaz!"));
        QCOMPARE(m_w->vtDelmira->value(m_w->vtDelmira->rowById(bir), QStringLiteral("VADE")).toDate(), QDate(2025, 6, 15));
        QCOMPARE(scalar(QStringLiteral("select VADE from TBLDELMIRA where ID = %1").arg(bir)).toDate(), QDate(2025, 6, 26));

        // the next accepted edit writes both corrected columns
        rec.clear();
        duzenle(satir(bir), QStringLiteral("VADE"), QVariant()); // cleared: no due date
        QVERIFY(rec.messages.isEmpty());
        // The accepted edit was of the due date, yet the amount corrected to 0 earlier has now
        // been written along with it.
        QCOMPARE(scalar(QStringLiteral("select TUTAR from TBLDELMIRA where ID = %1").arg(bir)).toDouble(), 0.0);
        QVERIFY(scalar(QStringLiteral("select VADE from TBLDELMIRA where ID = %1").arg(bir)).isNull());

        // an amount cleared to nothing cannot be stored
        duzenle(satir(iki), QStringLiteral("TUTAR"), QVariant());
        QVERIFY(rec.lastText().startsWith(QStringLiteral("Kayıt güncelleme hatası: ")));
        QCOMPARE(scalar(QStringLiteral("select TUTAR from TBLDELMIRA where ID = %1").arg(iki)).toDouble(), 200.0);

        // a row deleted on another PC is not reported as saved
        rec.clear();
        exec(QStringLiteral("delete from TBLDELMIRA where ID = %1").arg(iki));
        duzenle(satir(iki), QStringLiteral("TUTAR"), 50.0);
        QCOMPARE(rec.lastText(), QStringLiteral("Kayıt güncelleme hatası: Kayıt bulunamadı; başka bir bilgisayarda "
                                                "silinmiş olabilir."));
        // The first item stands at 0 and the second at 50, though that write failed: the grid
        // keeps the typed value, so the sum of 50 says nothing about what is stored.
        QCOMPARE(m_w->grCariHrkt->summaryValue(QStringLiteral("TUTAR")).toDouble(), 50.0);
    }

    // Loads and writes, a failed one too, leave no transaction of the program
    // open: the database's oldest active transaction moves on past them.
    void noTransactionLeftOpenAfterLoadsAndWrites()
    {
        const int id = kalem(m_a, m_kdv, QDate(2025, 6, 15), QDate(2025, 6, 26), 100);
        odakla(m_b);
        odakla(m_a); // the client's items read
        msg::Recorder rec;
        duzenle(satir(id), QStringLiteral("TUTAR"), 250.0);
        // An empty amount is refused by the database, which brings in the path where a write has
        // to be rolled back.
        duzenle(satir(id), QStringLiteral("TUTAR"), QVariant()); // refused by the database, rolled back
        QVERIFY(rec.lastText().startsWith(QStringLiteral("Kayıt güncelleme hatası: ")));
        m_w->dm()->donemListesi(2026);
        m_w->dm()->aktifCariSayisi();
        // Reads the number of a transaction started after all the work above. Firebird numbers
        // them upwards, so any transaction the program had left open would have a lower number
        // than this one.
        const qint64 sonra = scalar(QStringLiteral("select CURRENT_TRANSACTION from RDB$DATABASE")).toLongLong();

        onOwn(m_db, [&](fb::Transaction &t) {
            // Leaves out the connection asking the question, whose own transaction is open while
            // it counts.
            fb::Query acik(t, QStringLiteral("select count(*) from MON$TRANSACTIONS where MON$ATTACHMENT_ID <> CURRENT_CONNECTION"));
            acik.open();
            QCOMPARE(acik.rows().first().value(0).toInt(), 0);
            fb::Query oat(t, QStringLiteral("select MON$OLDEST_ACTIVE from MON$DATABASE"));
            oat.open();
            // The transaction that read the number has ended and the one asking now came later.
            // The oldest active number can therefore be above it only if nothing older is still
            // open.
            QVERIFY2(oat.rows().first().value(0).toLongLong() > sonra,
                     qPrintable(QStringLiteral("%1 <= %2").arg(oat.rows().first().value(0).toLongLong()).arg(sonra)));
        });
        // The accepted 250 has outlasted the refused edit that followed it.
        QCOMPARE(scalar(QStringLiteral("select TUTAR from TBLDELMIRA where ID = %1").arg(id)).toDouble(), 250.0);
    }

    void keyboardEditsAmountAndDueDate()
    {
        // The names put these two items one below the other in the grid, KDV first, which the Down
        // and Up keys further on rely on.
        const int bir = kalem(m_a, m_kdv, QDate(2025, 6, 1), QDate(2025, 6, 26));
        const int iki = kalem(m_a, m_muhtasar, QDate(2025, 6, 1));
        odakla(m_b);
        odakla(m_a);
        m_w->show();
        QApplication::setActiveWindow(m_w.get());
        // The key presses go to whichever widget has the focus, so the window has to be shown and
        // active before the first one.
        QVERIFY(QTest::qWaitForWindowActive(m_w.get()));
        QTableView *v = m_w->grCariHrkt->view();
        v->setFocus();
        m_w->grCariHrkt->setCurrentCell(satir(bir), QStringLiteral("TUTAR"));
        QTest::keyClick(v, Qt::Key_Return); // Enter: on to "Son Ödeme", opened
        QCOMPARE(m_w->grCariHrkt->currentColumn(), QStringLiteral("VADE"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left); // the whole text selected: stays
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left); // at the start: back to "Tutar", opened
        QCOMPARE(m_w->grCariHrkt->currentColumn(), QStringLiteral("TUTAR"));
        // The focus widget is fetched again after each move, because the move opens an editor in
        // another cell.
        QWidget *ed = QApplication::focusWidget();
        QVERIFY(qobject_cast<QLineEdit *>(ed));
        // The editor opens with its text selected, so typing replaces it. The amount is typed the
        // Turkish way, with a dot for thousands and a comma for decimals, and is stored as
        // 1234.56.
        QTest::keyClicks(ed, QStringLiteral("1.234,56"));
        QTest::keyClick(ed, Qt::Key_Return);
        QCOMPARE(m_w->grCariHrkt->currentColumn(), QStringLiteral("VADE"));
        ed = QApplication::focusWidget();
        QTest::keyClicks(ed, QStringLiteral("10.07.2025"));
        QTest::keyClick(ed, Qt::Key_Return); // the last column: the edit is posted, nothing moves
        QCOMPARE(m_w->grCariHrkt->currentColumn(), QStringLiteral("VADE"));
        QCOMPARE(scalar(QStringLiteral("select TUTAR from TBLDELMIRA where ID = %1").arg(bir)).toDouble(), 1234.56);
        QCOMPARE(scalar(QStringLiteral("select VADE from TBLDELMIRA where ID = %1").arg(bir)).toDate(), QDate(2025, 7, 10));
        // Down: the row below, same column, opened
        QTest::keyClick(v, Qt::Key_Down);
        QCOMPARE(m_w->grCariHrkt->currentRow(), satir(iki));
        ed = QApplication::focusWidget();
        // A parent of the table's viewport shows that the focus is in a cell editor and not on the
        // table itself.
        QVERIFY(ed && ed->parentWidget() == v->viewport());
        QTest::keyClicks(ed, QStringLiteral("05.07.2025"));
        QTest::keyClick(ed, Qt::Key_Up); // posts and moves back up
        QCOMPARE(m_w->grCariHrkt->currentRow(), satir(bir));
        QCOMPARE(scalar(QStringLiteral("select VADE from TBLDELMIRA where ID = %1").arg(iki)).toDate(), QDate(2025, 7, 5));
        // Closes the editor that the Up key opened, without entering anything, before the window
        // is hidden.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        m_w->hide();
    }

    void deleteOneRow()
    {
        const int bir = kalem(m_a, m_kdv, QDate(2025, 6, 1));
        kalem(m_a, m_muhtasar, QDate(2025, 6, 1));
        odakla(m_b);
        odakla(m_a);
        msg::Recorder rec;
        rec.answers << msg::Answer::No;
        // The delete button takes the row of the grid, not the item's ID, hence satir().
        m_w->grCariHrktDBTableView1SilPropertiesButtonClick(satir(bir));
        QCOMPARE(rec.lastText(), QStringLiteral("ŞAHİN İNŞAAT LTD. ŞTİ. -Tümü- 1 adet kayıt silinecektir. Emin misiniz?"));
        QCOMPARE(kalemSayisi(), 2);
        // With no answer queued the question passes as agreed to, and this time one of the two
        // items goes.
        m_w->grCariHrktDBTableView1SilPropertiesButtonClick(satir(bir));
        QCOMPARE(kalemSayisi(), 1);
        QCOMPARE(m_w->grCariHrkt->rowCount(), 1); // loaded again
        // already gone on another PC: said so, and the list shows what is left
        exec(QStringLiteral("delete from TBLDELMIRA"));
        rec.clear();
        // The grid still shows the row that has just been deleted behind its back, so row 0 can be
        // clicked although the table is empty.
        m_w->grCariHrktDBTableView1SilPropertiesButtonClick(0);
        QVERIFY(rec.lastText().startsWith(QStringLiteral("Hata: Kayıt bulunamadı")));
        QCOMPARE(m_w->grCariHrkt->rowCount(), 0);
    }

    void deleteByOption_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("period");
        // For one client the confirmation is the last message, so a successful delete adds none.
        // For all clients a count follows the question, and that is what is compared.
        QTest::addColumn<QString>("message"); // the last one shown
        QTest::addColumn<int>("left");        // of the 5 items
        QTest::newRow("no option") << SilmeYok << Tumu << "Silme işlemi için listeden kayıt seçiniz..." << 5;
        // Of the five items three belong to this client, so the two of the other client are left.
        QTest::newRow("client, all periods")
            << SilmeSeciliCari << Tumu << "ŞAHİN İNŞAAT LTD. ŞTİ. -Tümü- kayıtlar silinecektir. Emin misiniz?" << 2;
        // June 2025 holds two items of this client, on the 1st and the 30th; 5 - 2 = 3 are left.
        QTest::newRow("client, June") << SilmeSeciliCari << "2025 Haziran"
                                      << "ŞAHİN İNŞAAT LTD. ŞTİ. -2025 Haziran- kayıtlar silinecektir. Emin misiniz?" << 3;
        // All clients together with all periods is refused, because the all-periods entry can't be
        // read as a year and a month. All five items stay.
        QTest::newRow("all clients, all periods")
            << SilmeTumCariler << Tumu << "Dönem formatı hatalı. Örnek: \"2025 Haziran\"" << 5;
        // June 2025 takes two items of the first client and one of the second. The second client's
        // June 2026 item stays, so the year counts as well as the month.
        QTest::newRow("all clients, June")
            << SilmeTumCariler << "2025 Haziran" << "2025 Haziran dönemine ait toplam 3 kayıt silindi." << 2;
    }

    void deleteByOption()
    {
        QFETCH(QString, option);
        QFETCH(QString, period);
        QFETCH(QString, message);
        QFETCH(int, left);
        kalem(m_a, m_kdv, QDate(2025, 6, 1));
        kalem(m_a, m_muhtasar, QDate(2025, 6, 30));
        kalem(m_a, m_kdv, QDate(2025, 7, 1));
        kalem(m_b, m_kdv, QDate(2025, 6, 1));
        kalem(m_b, m_kdv, QDate(2026, 6, 1));
        QVERIFY(baglan(QStringLiteral("VERGI.FDB"))); // the period list holds 2025
        odakla(m_a);
        donem(period);
        m_w->txtSilmeSecenegi->setCurrentIndex(m_w->txtSilmeSecenegi->findText(option));
        msg::Recorder rec;
        m_w->btnSilClick();
        QCOMPARE(rec.lastText(), message);
        QCOMPARE(kalemSayisi(), left);
        // Where something was deleted the grid is empty, even in the cases that leave the focused
        // client with an item.
        if (left != 5)
            QCOMPARE(m_w->grCariHrkt->rowCount(), 0); // emptied, not loaded again
        // Puts the option and the period back for the next data row, as the window is shared.
        m_w->txtSilmeSecenegi->setCurrentIndex(0);
        donem(Tumu);
    }

    void reports()
    {
        kalem(m_a, m_kdv, QDate(2025, 6, 1), QDate(2025, 6, 26), 1200.5);
        kalem(m_a, m_muhtasar, QDate(2025, 6, 1), QDate(2025, 6, 26), 300);
        kalem(m_a, m_kdv, QDate(2025, 7, 1), QDate(2025, 7, 26), 99);
        kalem(m_b, m_kdv, QDate(2025, 6, 1), QDate(), 75);
        QVERIFY(baglan(QStringLiteral("VERGI.FDB")));
        QStringList sayfalar;
        int cariSayisi = -1;
        QString pdf;
        // Stands in for the modal preview. While the preview is open it collects the page texts
        // and the number of clients in the query, and exports a PDF if a path is set. The tests
        // below read these variables after each print.
        Windows::setModalRunner([&](QWidget *w) {
            auto *p = qobject_cast<report::PreviewWindow *>(w);
            QVERIFY(p);
            cariSayisi = m_w->dm()->QryCariler.count(); // while the preview is open
            // The title of the preview ends with the name of its report, which tells the three
            // prints apart; the third is what remains when neither of the first two names fits.
            const QString t = w->windowTitle();
            const report::Report *r = t.endsWith(QLatin1String("rpCariDnmTekRap"))   ? &m_w->dm()->rpCariDnmTekRap
                                      : t.endsWith(QLatin1String("rpCariDnmTumRap")) ? &m_w->dm()->rpCariDnmTumRap
                                                                                     : &m_w->dm()->rpCariHrktExcel;
            sayfalar.clear();
            for (const report::PreparedPage &pg : r->pages())
                sayfalar << sayfaMetni(pg);
            if (!pdf.isEmpty()) {
                report::PreviewWindow::setPdfFileChooser([&](QWidget *, const QString &) { return pdf; });
                QVERIFY(p->exportPdf());
                report::PreviewWindow::setPdfFileChooser({});
            }
        });
        msg::Recorder rec;

        // "Yazdır": the focused client, every period
        odakla(m_a);
        pdf = m_folder->path() + QStringLiteral("tek.pdf");
        m_w->cxButton1Click();
        // The total of every period is 1.200,50 + 300 + 99 = 1.599,50.
        QCOMPARE(sayfalar.size(), 1);
        for (const QString &t : {QStringLiteral("Tümü - VERGİ DÖNEMİ"), QStringLiteral("ŞAHİN İNŞAAT LTD. ŞTİ."),
                                 QStringLiteral("2025 Temmuz"), QStringLiteral("Toplam"), QStringLiteral("1.599,50 ₺"),
                                 QStringLiteral("26.06.2025")})
            QVERIFY2(sayfalar.first().contains(t), qPrintable(t + QStringLiteral(" in ") + sayfalar.first()));
        QVERIFY(QFileInfo(pdf).size() > 0);
        // An empty path turns the export off for the remaining prints.
        pdf.clear();
        // June only; a client without items still gets its band
        donem(QStringLiteral("2025 Haziran"));
        m_w->cxButton1Click();
        // Without July's 99 the total is 1.200,50 + 300 = 1.500,50.
        QVERIFY(sayfalar.first().contains(QStringLiteral("1.500,50 ₺")));
        QVERIFY(!sayfalar.first().contains(QStringLiteral("2025 Temmuz")));
        odakla(m_c);
        m_w->cxButton1Click();
        QVERIFY(sayfalar.first().contains(QStringLiteral("IŞIK TEKSTİL")));
        QVERIFY(!sayfalar.first().contains(QStringLiteral("KDV")));

        // "Tüm Carileri Yazdır": a page per selected client, each with its own items
        rec.clear();
        m_w->cxButton2Click();
        QCOMPARE(rec.lastText(), QStringLiteral("Lütfen en az bir cari seçiniz."));
        sec({m_a, m_b, m_c});
        m_w->cxButton2Click();
        // Three clients are marked, so three pages come out, in the order of the client list. The
        // third has no items and still gets its page.
        QCOMPARE(sayfalar.size(), 3);
        QCOMPARE(cariSayisi, 3);
        QVERIFY(sayfalar.at(0).contains(QStringLiteral("ŞAHİN")) && sayfalar.at(0).contains(QStringLiteral("1.500,50 ₺")));
        QVERIFY(sayfalar.at(1).contains(QStringLiteral("ÇELİK GIDA")) && sayfalar.at(1).contains(QStringLiteral("75,00 ₺")));
        QVERIFY(!sayfalar.at(1).contains(QStringLiteral("MUHTASAR")));
        QVERIFY(sayfalar.at(2).contains(QStringLiteral("IŞIK TEKSTİL")));
        QCOMPARE(m_w->dm()->QryCariler.count(), 3);

        // "Tüm Carileri Yazdır 2": one period required; two clients in two columns on one page
        sec({m_a, m_b});
        m_w->cxButton3Click();
        // While the preview is open the query holds just the two marked clients. After it closes
        // the count has to be back at three, since the client grid is fed for all active ones.
        QCOMPARE(cariSayisi, 2);
        QCOMPARE(sayfalar.size(), 1);
        QVERIFY(sayfalar.first().contains(QStringLiteral("ÇELİK GIDA")));
        QVERIFY(!sayfalar.first().contains(QStringLiteral("Vergi Dönemi")));
        QCOMPARE(m_w->dm()->QryCariler.count(), 3); // all active clients again
        donem(Tumu);
        // The pages of the previous print are removed, so an empty list below proves that no
        // preview was opened.
        sayfalar.clear();
        rec.clear();
        m_w->cxButton3Click();
        QCOMPARE(rec.lastText(), QStringLiteral("Dönem seçiniz..."));
        QVERIFY(sayfalar.isEmpty());
        QCOMPARE(m_w->dm()->QryCariler.count(), 3); // all active clients again
        // The runner refers to variables of this test, so it is taken out before they go.
        Windows::setModalRunner({});
    }
};

KV_TEST_MAIN(TestTaxTracker)
#include "tst_taxtracker.moc"
