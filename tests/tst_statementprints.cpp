// The statement window's "Yazdır" menu: each of the nine prints opens its
// preview with the rows of the chosen client, month and currency and exports
// a PDF; the checks refuse a print without client or month and the empty
// statement of a passive client; the debts-only flag never outlives its
// print; the PDF names of the sends are safe and carry the client's ID.

#include "SignedIn.h"
#include "StatementData.h"
#include "TestMain.h"

#include "clients/uCariEkstreYazdir.h"
#include "clients/uCariHarList.h"
#include "data/KodDegerleri.h"
#include "data/uDmDac.h"
#include "data/uGlobals.h"
#include "platform/Edits.h"
#include "platform/LookupCombo.h"
#include "platform/Messages.h"
#include "platform/Registrations.h"
#include "platform/WindowRegistry.h"
#include "platform/report/PreviewWindow.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

using namespace kv;

// QTest::addColumn and QFETCH pass their values through the meta-type system, so the print kind
// has to be declared to it. The macro belongs outside any namespace, hence the qualified name.
Q_DECLARE_METATYPE(kv::EkstreBaskisi)

namespace {

// Hidden previews are left out, so a window that was closed but not yet destroyed does not count
// as open.
QList<report::PreviewWindow *> onizlemeler()
{
    QList<report::PreviewWindow *> out;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *p = qobject_cast<report::PreviewWindow *>(w); p && p->isVisible())
            out << p;
    return out;
}

// Closing may only schedule a window's deletion. The posted DeferredDelete events are therefore
// delivered here at once, so that no preview of one case lives on into the next.
void onizlemeleriKapat()
{
    for (report::PreviewWindow *p : onizlemeler())
        p->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

/// Every text the report printed, blanks run together.
QString basilan(const QString &bilesen)
{
    QStringList l;
    for (const report::PreparedPage &p : rapor(bilesen)->pages())
        for (const report::PageItem &i : p.items)
            if (!i.text.isEmpty())
                l << i.text.simplified();
    // The bar between the items keeps a search from matching a text that would run from the end of
    // one item into the start of the next.
    return l.join(QLatin1Char('|'));
}

} // namespace

// One signed-in database, one set of statement rows and one statement window serve the whole run.
// Each test brings the window to a known state with hazirla(), starts a print and reads the result
// from the prepared pages of the report, not from the screen. Because the window is shared,
// anything a test needs has to be set again by hazirla(), and cleanup() closes the previews in
// between.
class TestStatementPrints : public QObject
{
    Q_OBJECT
    std::unique_ptr<kvtest::SignedIn> m_db;
    kvtest::StatementData m_veri;
    // A QPointer turns null if the window is destroyed elsewhere, so the delete in
    // cleanupTestCase() cannot hit it twice.
    QPointer<TfrmCariHarList> m_w;
    QTemporaryDir m_out;

    // Puts the shared window into the state a case needs. A cari of 0 means no client chosen; mart
    // chooses March, otherwise no month is chosen.
    void hazirla(qint64 cari, bool mart)
    {
        // The month is cleared before the client is opened and chosen again only afterwards, so a
        // month left by the previous case does not carry over.
        m_w->txtEkstreAy->setItemIndex(-1);
        m_w->txtParaAdi->setItemText(doviz::tl());
        if (cari)
            m_w->cariAc(cari);
        else {
            // Without a client the title box is emptied as well, so that no name of an earlier
            // client stays in it.
            m_w->txtUnvanSirket->clear();
            m_w->cariAc(0);
        }
        // Index 0 is January, so index 2 is March, the month whose "Mart Ayı Toplamı" the monthly
        // print is searched for.
        if (mart)
            m_w->txtEkstreAy->setItemIndex(2); // the period starts in January
        m_w->txtCariNot->setPlainText(QStringLiteral("Ödemenizi ay sonuna kadar bekleriz."));
    }

private slots:
    // The order matters: the database is signed in to before the windows are registered, and the
    // rows are written before the client lookup is opened, so that it can find them. The window
    // comes last.
    void initTestCase()
    {
        QVERIFY(m_out.isValid());
        m_db = std::make_unique<kvtest::SignedIn>();
        registerClientWindows();
        m_veri.yaz();
        frmDmDac->QryCariLookup.open();
        m_w = qobject_cast<TfrmCariHarList *>(Windows::open(QStringLiteral("TfrmCariHarList")));
        QVERIFY(m_w);
        // Stands in for the file dialog: exportPdf() gets a fixed path in the temporary folder and
        // the run does not wait for a user.
        report::PreviewWindow::setPdfFileChooser(
            [this](QWidget *, const QString &) { return m_out.filePath(QStringLiteral("disari.pdf")); });
    }

    void cleanupTestCase()
    {
        onizlemeleriKapat();
        // The chooser holds a pointer to this test object, so it is taken out before the object
        // goes.
        report::PreviewWindow::setPdfFileChooser({});
        // The window is deleted while the database is still there; m_db is released last.
        delete m_w.data();
        Windows::clearRegistrations();
        m_db.reset();
    }

    // QtTest calls this after each data row, a failed one too, so a preview left open cannot spoil
    // the next row's count of exactly one.
    void cleanup() { onizlemeleriKapat(); }

    void menuHoldsTheNinePrints()
    {
        const QList<QAction *> a = m_w->menuYazdir->actions();
        QStringList basliklar;
        // Separators become "-", so the comparison also fixes where the line stands: nine prints
        // and one separator make ten entries, compared letter by letter, spaces included.
        for (QAction *x : a)
            basliklar << (x->isSeparator() ? QStringLiteral("-") : x->text());
        QCOMPARE(basliklar, (QStringList{"Cari Ekstre A4", "Cari Ekstre A5", "Aylık Ekstre", "İşlem Adı Toplamları",
                                         "-", "Aylık Ekstre (Tüm Cariler İçin)", "Cari Ekstre (Tüm Cariler İçin)",
                                         "Aylık  Borç Özet Tablo", "Aylık Borç Durum", "Cari Ekstre A4 (Borç)"}));
    }

    // "var" lists the texts that have to be on the pages, "yok" those that must be missing from
    // them.
    void everyPrintPreviewsAndExports_data()
    {
        QTest::addColumn<EkstreBaskisi>("tur");
        QTest::addColumn<bool>("mart");
        QTest::addColumn<QStringList>("var");
        QTest::addColumn<QStringList>("yok");
        using B = EkstreBaskisi;
        const QString sahin = QStringLiteral("ŞAHİN İNŞAAT LTD. ŞTİ.");
        const QString not_ = QStringLiteral("Ödemenizi ay sonuna kadar bekleriz.");
        QTest::newRow("A4") << B::A4 << false << QStringList{sahin, "TAHSİLAT hareketi", "KIRTASİYE hareketi", not_}
                            << QStringList{"DANIŞMANLIK", "ÇELİK GIDA"};
        QTest::newRow("A5") << B::A5 << false << QStringList{sahin, "TAHSİLAT hareketi", not_}
                            << QStringList{"DANIŞMANLIK"};
        // With March chosen, February's "MUHASEBE ÜCRETİ hareketi" must not appear as a row of its
        // own; the heading for the balance carried forward has to be there.
        QTest::newRow("monthly") << B::Aylik << true
                                 << QStringList{sahin, "ÖNCEKİ AYDAN DEVREDEN HESAP DURUMU", "KIRTASİYE hareketi",
                                                "Mart Ayı Toplamı"}
                                 << QStringList{"MUHASEBE ÜCRETİ hareketi"};
        QTest::newRow("totals by name") << B::IslemAdiToplamlari << false
                                        << QStringList{sahin, "MUHASEBE ÜCRETİ", "KIRTASİYE", "TAHSİLAT"}
                                        << QStringList{"DANIŞMANLIK"};
        QTest::newRow("monthly, all clients") << B::AylikTumCariler << true
                                              << QStringList{sahin, "ÇELİK GIDA", "KIRTASİYE hareketi"}
                                              << QStringList{"ESKİ FİRMA"};
        QTest::newRow("all clients") << B::TumCariler << false
                                     << QStringList{sahin, "ÇELİK GIDA", "MUHASEBE ÜCRETİ hareketi"}
                                     << QStringList{"ESKİ FİRMA"};
        QTest::newRow("monthly debt summary") << B::AylikBorcOzet << true
                                              << QStringList{"Mart Ayı Raporu", "KIRTASİYE", "ÇELİK GIDA"}
                                              << QStringList{"ESKİ FİRMA"};
        QTest::newRow("monthly debt state") << B::AylikBorcDurum << true
                                            << QStringList{"Mart Ayı Raporu", "BAKİYE", "ÇELİK GIDA"}
                                            << QStringList{"ESKİ FİRMA"};
        // The debts-only print is made for the same client as the A4 row above, but here the
        // payment "TAHSİLAT hareketi" has to be missing.
        QTest::newRow("A4 debts only") << B::A4Borc << false
                                       << QStringList{sahin, "TOPLAM BORÇ", "KIRTASİYE hareketi"}
                                       << QStringList{"TAHSİLAT hareketi"};
    }

    void everyPrintPreviewsAndExports()
    {
        QFETCH(EkstreBaskisi, tur);
        QFETCH(bool, mart);
        QFETCH(QStringList, var);
        QFETCH(QStringList, yok);
        // The same client is opened even for the all-clients prints; their rows therefore also
        // look for "ÇELİK GIDA", which can't come from the chosen client.
        hazirla(m_veri.sahin, mart);
        // The recorder starts after hazirla(), so a message during the preparation is not taken
        // for one of the print.
        msg::Recorder rec;
        // The print is started through its menu action, which also covers the link between the
        // action and the print kind.
        m_w->yazdirKomutu(tur)->trigger();
        QVERIFY2(rec.messages.isEmpty(), qPrintable(rec.lastText()));
        const QList<report::PreviewWindow *> p = onizlemeler();
        QCOMPARE(p.size(), 1);
        QVERIFY(p[0]->pageCount() >= 1);
        const QString metin = basilan(ekstreBaskisi(tur).bilesen);
        for (const QString &s : var)
            QVERIFY2(metin.contains(s), qPrintable(s + QStringLiteral(" not in: ") + metin.left(1200)));
        for (const QString &s : yok)
            QVERIFY2(!metin.contains(s), qPrintable(s));
        // The preview is still open here, so the flag has to be down as soon as the print returns,
        // not just after the window is closed.
        QVERIFY(!SadeceBorclar);

        const QString pdf = m_out.filePath(QStringLiteral("disari.pdf"));
        // All rows export to the same path. Without this removal a file from an earlier row could
        // pass for the new one.
        QFile::remove(pdf);
        QVERIFY(p[0]->exportPdf());
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // A PDF begins with these five bytes, so an empty file or one of another format fails.
        QVERIFY(f.read(5) == "%PDF-");
    }

    void refusedWithTheirMessage_data()
    {
        QTest::addColumn<EkstreBaskisi>("tur");
        QTest::addColumn<int>("cari"); // 0 none, 1 an active client, 2 the passive one
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<QString>("odak");
        using B = EkstreBaskisi;
        const QString cariYok = QStringLiteral("Bir Cari Kayıt Seçmelisiniz...");
        const QString ayYok = QStringLiteral("Bir Ay Seçmelisiniz...");
        const QString pasif = QStringLiteral("Seçili cari kayıt aktif değil; ekstresi hazırlanmaz.");
        QTest::newRow("A4 without client") << B::A4 << 0 << cariYok << "txtUnvanSirket";
        QTest::newRow("debts only without client") << B::A4Borc << 0 << cariYok << "txtUnvanSirket";
        QTest::newRow("monthly without month") << B::Aylik << 1 << ayYok << "txtEkstreAy";
        // No client is chosen here either, yet the month is what the message asks for: the
        // all-clients prints do not need a client.
        QTest::newRow("all clients monthly without month") << B::AylikTumCariler << 0 << ayYok << "txtEkstreAy";
        QTest::newRow("debt summary without month") << B::AylikBorcOzet << 0 << ayYok << "txtEkstreAy";
        QTest::newRow("passive client") << B::A5 << 2 << pasif << "txtUnvanSirket";
        QTest::newRow("passive client, debts only") << B::A4Borc << 2 << pasif << "txtUnvanSirket";
    }

    void refusedWithTheirMessage()
    {
        QFETCH(EkstreBaskisi, tur);
        QFETCH(int, cari);
        QFETCH(QString, mesaj);
        QFETCH(QString, odak);
        hazirla(cari == 1 ? m_veri.sahin : cari == 2 ? m_veri.eski : 0, false);
        msg::Recorder rec;
        // Called directly instead of through the menu, because the return value is part of the
        // check.
        QVERIFY(!m_w->yazdir(tur));
        QCOMPARE(rec.texts(), QStringList{mesaj});
        QCOMPARE(rec.messages.first().caption, QStringLiteral("Uyarı"));
        QVERIFY(onizlemeler().isEmpty());
        QVERIFY(!SadeceBorclar);
        // Asks the window for its own focus widget, which works even if the test window is not the
        // active one on the desktop.
        QWidget *f = m_w->window()->focusWidget();
        QVERIFY(f);
        // In a compound edit the focus may sit on an inner widget, so the name of the parent is
        // accepted too.
        QVERIFY2(f->objectName() == odak || (f->parentWidget() && f->parentWidget()->objectName() == odak),
                 qPrintable(f->objectName()));
    }

    // The order of the two prints is the test: the debts-only one runs first, and the full
    // statement after it has to show the payment again.
    void debtsOnlyLeavesTheNextStatementWhole()
    {
        hazirla(m_veri.sahin, false);
        QVERIFY(m_w->yazdir(EkstreBaskisi::A4Borc));
        QVERIFY(!basilan(QStringLiteral("rpCariEkstreBorc")).contains(QStringLiteral("TAHSİLAT hareketi")));
        onizlemeleriKapat();
        QVERIFY(m_w->yazdir(EkstreBaskisi::A4));
        QVERIFY(basilan(QStringLiteral("rpCariEkstre")).contains(QStringLiteral("TAHSİLAT hareketi")));
    }

    void allClientsClearsTheMonthFirst()
    {
        hazirla(m_veri.sahin, true);
        // Confirms that the chosen month did fill the date range; otherwise the empty dates
        // checked below would prove nothing.
        QVERIFY(m_w->txtAraBasTarih->value().isValid());
        QVERIFY(m_w->yazdir(EkstreBaskisi::TumCariler));
        QCOMPARE(m_w->txtEkstreAy->itemIndex(), -1);
        QVERIFY(!m_w->txtAraBasTarih->value().isValid());
        QVERIFY(!m_w->txtAraBitTarih->value().isValid());
        // February's row is in: the statements cover every date
        QVERIFY(basilan(QStringLiteral("rpCariEkstreTum")).contains(QStringLiteral("MUHASEBE ÜCRETİ hareketi")));
    }

    void sendFileNames_data()
    {
        QTest::addColumn<EkstreBaskisi>("tur");
        QTest::addColumn<QString>("unvan");
        QTest::addColumn<QString>("ay");
        QTest::addColumn<QString>("ad");
        using B = EkstreBaskisi;
        QTest::newRow("A4") << B::A4 << "ŞAHİN İNŞAAT LTD. ŞTİ." << "" << "Cari Ekstre A4 ŞAHİN İNŞAAT LTD. ŞTİ. (17).pdf";
        QTest::newRow("monthly") << B::Aylik << "ÖRNEK LTD" << "Ocak" << "Ocak Ayı ÖRNEK LTD (17).pdf";
        // The slash and the colon are dropped, not replaced: "KAYA/TEKSTİL:" becomes
        // "KAYATEKSTİL", while the single dots of "A.Ş." stay.
        QTest::newRow("separators and colon") << B::A5 << "KAYA/TEKSTİL: A.Ş." << ""
                                              << "Cari Ekstre A5 KAYATEKSTİL A.Ş. (17).pdf";
        // Without its slashes the title would read "....etcx"; the expected name keeps one dot of
        // that run, so no ".." is left in the path.
        QTest::newRow("climbing out") << B::A4Borc << "../../etc/x" << "" << "Cari Ekstre Borç .etcx (17).pdf";
        QTest::newRow("totals") << B::IslemAdiToplamlari << "ÇELİK GIDA" << ""
                                << "Cari Ekstre Toplamları ÇELİK GIDA (17).pdf";
    }

    void sendFileNames()
    {
        QFETCH(EkstreBaskisi, tur);
        QFETCH(QString, unvan);
        QFETCH(QString, ay);
        QFETCH(QString, ad);
        EkstreCarisi c;
        c.id = 17;
        c.unvan = unvan;
        // The ID in brackets keeps the files of two clients with the same title apart. The folder
        // comes from PdfYolu, so the table lists bare file names.
        QCOMPARE(ekstrePdfYolu(tur, ay, c), PdfYolu + ad);
    }
};

// The test class with its Q_OBJECT stands in a .cpp file, so the moc output has to be included at
// the end of the same file.
KV_TEST_MAIN(TestStatementPrints)
#include "tst_statementprints.moc"
