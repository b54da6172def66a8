// The delivered report layouts against a real database: every report object
// loads its file and renders through the data module's queries; the client
// statement prints the right rows, totals and brought-forward line; the
// collection receipt writes its amount in words; the designer window opens
// each layout in its group.

#include "SignedIn.h"
#include "TestMain.h"

#include "data/DataQuery.h"
#include "data/KodDegerleri.h"
#include "data/uDmDac.h"
#include "data/uDmDacSql.h"
#include "data/uGlobals.h"
#include "data/uOrtak.h"
#include "data/uRaporlar.h"
#include "platform/Messages.h"
#include "platform/Registrations.h"
#include "platform/WindowRegistry.h"
#include "platform/report/Designer.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Report.h"
#include "shell/uRaporDizayn.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QListWidget>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBox>

using namespace kv;

namespace {

// Runs the external pdftotext tool and returns its standard output. A tool that does not start,
// runs past 60 seconds or exits with an error gives an empty string, so a test looking for a text
// then fails. The -layout option keeps the cells of a table row on one line, which the
// multi-column expectations below rely on.
QString pdfText(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

/// Blanks run together, so a test reads a line as words.
QString squeeze(const QString &s)
{
    // Only spaces and tabs are collapsed; line breaks stay, so a match still has to lie within one
    // printed line. "Toplam     75,00 ₺" becomes "Toplam 75,00 ₺".
    QString out = s;
    out.replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
    return out;
}

/// Closes the next modal window as soon as it runs (the designer).
void closeNextModal(bool *opened = nullptr)
{
    // Call this before the blocking call: the zero timer fires once the event loop turns, which is
    // inside the dialog's own loop. It looks once and does not retry, so with no modal window
    // active at that moment nothing is closed and the flag stays as it was. The flag must outlive
    // the timer.
    QTimer::singleShot(0, [opened] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            if (opened)
                *opened = true;
            if (auto *d = qobject_cast<QDialog *>(w))
                d->reject();
        }
    });
}

} // namespace

// The database rows are inserted once in initTestCase() and shared by the tests, which Qt Test
// runs in declaration order. Amounts, dates and names of those rows reappear as literal text in
// the expectations, so changing one seeded row usually means recalculating totals in several
// tests. A test that alters rows, queries or layout files has to put them back for the ones after
// it.
class TestLayouts : public QObject
{
    Q_OBJECT

    std::unique_ptr<kvtest::SignedIn> m_db;
    // Receives the exported PDFs; the directory is deleted together with the test object.
    QTemporaryDir m_out;
    // Keys of the seeded rows, zero until initTestCase() fills them. openAll() binds them, so it
    // can only run after the inserts.
    qint64 m_cari = 0, m_cari2 = 0, m_kasaHar = 0, m_cariHar = 0, m_hesap = 0, m_hesapHar = 0, m_makbuz = 0;
    // The expectations also spell this amount out as "1.234,56", and the balances 265,44 and
    // 275,44 derive from it.
    const double m_tahsilat = 1234.56;
    // Last number used for HRKKOD in cariHar(); counted up before use, so the first row gets
    // CH00001.
    int m_kod = 0;

    // Inserts and the hand-made queries share the data module's own transaction, so a row is
    // visible to the queries on it at once, even before a commit.
    fb::Transaction &tr() { return frmDmDac->FDTransSORGU; }

    // Appends RETURNING ID to the statement and gives back the new key, so the text passed in must
    // be a single INSERT without a RETURNING clause of its own. The map keys are the parameter
    // names without the colon.
    qint64 insert(const QString &sql, const QVariantMap &values = {})
    {
        fb::Query q(tr(), sql + QStringLiteral(" RETURNING ID"));
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            q.bind(it.key(), it.value());
        return q.exec().value("ID").toLongLong();
    }

    // Adds one client account movement. An amount of 0 is stored as NULL, and a nonzero borc
    // decides the rest: it sets GCKOD to C and a due date 20 days later, while a credit gets G and
    // no due date. The 10 TL debit of 5 April is thus due on 25 April. A modulId of 0 and an empty
    // modul are stored as NULL too.
    qint64 cariHar(qint64 cari, const QDate &d, double borc, double alacak, const QString &doviz,
                   const QString &tip, const QString &islemAdi, qint64 modulId = 0, const QString &modul = {})
    {
        // ISLEMAYI is derived from the date, so the monthly queries bound to "Mart" find exactly
        // the rows dated in March. ACIKLAMA becomes the operation name plus "hareketi", which lets
        // a test tell a listed row from a mere mention of the name.
        return insert(QStringLiteral("INSERT INTO TBLCARIHAR (CARIID, HRKKOD, MODULID, MODULADI, ISLEMADI, EVRAKNO,"
                                     " TARIH, SAAT, ISLEMAYI, BORC, ALACAK, DOVIZ, ACIKLAMA, ISLEMTIPI, GCKOD, VADESI)"
                                     " VALUES (:C, :K, :MI, :MA, :IA, '', :T, '10:00:00', :AY, :B, :A, :D, :AC, :IT,"
                                     " :GC, :V)"),
                      {{"C", cari}, {"K", QStringLiteral("CH%1").arg(++m_kod, 5, 10, QLatin1Char('0'))},
                       {"MI", modulId ? QVariant(modulId) : QVariant()},
                       {"MA", modul.isEmpty() ? QVariant() : QVariant(modul)}, {"IA", islemAdi}, {"T", d},
                       {"AY", ayAdi(d.month())}, {"B", borc ? QVariant(borc) : QVariant()},
                       {"A", alacak ? QVariant(alacak) : QVariant()}, {"D", doviz},
                       {"AC", QStringLiteral("%1 hareketi").arg(islemAdi)}, {"IT", tip},
                       {"GC", borc ? gcKod::C() : gcKod::G()}, {"V", borc ? QVariant(d.addDays(20)) : QVariant()}});
    }

    void open(DataQuery &q, const QVariantMap &binds = {})
    {
        // The query is closed and its text and parameters are reset before the new values go in,
        // because an earlier test may have left other SQL and bindings on it, as masterOn() does.
        q.close();
        q.resetSql();
        q.clearBindings();
        for (auto it = binds.cbegin(); it != binds.cend(); ++it)
            q.bind(it.key(), it.value());
        q.open();
    }

    /// Every query the delivered layouts read, opened as the printing windows do.
    void openAll()
    {
        // Since this reopens QryCariListeMaster for the whole client list, a test that wants a
        // single client must call masterOn() after openAll(), not before.
        TfrmDmDac &dm = *frmDmDac;
        open(dm.QrySirAdresBil);
        open(dm.QryCariListe);
        open(dm.QryCariBakiye);
        open(dm.QryCariGenelTop);
        open(dm.QryCariIslemListesi);
        open(dm.QryCariHareket);
        open(dm.QryCariHarBul, {{"CHID", m_cariHar}});
        open(dm.QryCariListeMaster);
        open(dm.QryCariBAB, {{"CID", m_cari}});
        open(dm.QryCariEkstreT, {{"CID", m_cari}, {"DV", doviz::tl()}});
        open(dm.QryCariTekBakiye, {{"CID", m_cari}});
        // The month is passed by name and has to equal the ISLEMAYI text of the seeded rows.
        open(dm.QryAylikPivotTablo, {{"AY", QStringLiteral("Mart")}});
        open(dm.QryAylikBorcDrm, {{"AY", QStringLiteral("Mart")}});
        open(dm.QryKasaListe);
        open(dm.QryKasaEkstre, {{"KID", m_db->kasaId()}, {"DV", doviz::tl()}});
        open(dm.QryKasaBAB, {{"ID", m_db->kasaId()}});
        open(dm.QryKasaHarBul, {{"KHID", m_kasaHar}});
        open(dm.QryKasaHareket);
        open(dm.QryKasaHesapHrkt);
        open(dm.QryHesapListe);
        open(dm.QryHesapEkstre, {{"HID", m_hesap}, {"DV", doviz::tl()}});
        open(dm.QryHesapBAB, {{"ID", m_hesap}});
        open(dm.QryHesapHarBul, {{"HHID", m_hesapHar}});
        open(dm.QryHesapHareket);
        open(dm.QrySerMesMakbuz);
        open(dm.QrySerMesMakbuzBul, {{"MID", m_makbuz}});
    }

    // Session settings narrowed to 1 to 31 March of the current year. The seeded rows take their
    // year from the current date as well, so February falls before the range and April after it.
    EkstreBaskiAyari mart() const
    {
        EkstreBaskiAyari a = EkstreBaskiAyari::oturum();
        const int y = QDate::currentDate().year();
        a.baslama = QDate(y, 3, 1);
        a.bitis = QDate(y, 3, 31);
        return a;
    }

    // Narrows the master query to one client by giving it different SQL with a CID parameter. The
    // text is replaced while the query is closed, and old bindings are dropped before CID is
    // bound. The narrowing lasts until the next openAll().
    void masterOn(qint64 cari)
    {
        SorguSecimi s;
        s.tekCari = true;
        DataQuery &m = frmDmDac->QryCariListeMaster;
        m.close();
        m.setSql(dmSorguSql(m.name(), s));
        m.clearBindings();
        m.bind(QStringLiteral("CID"), cari);
        m.open();
    }

    // Builds the print request with the texts the statement layouts expect by name. The currency
    // text follows the settings, but the month texts are fixed to March whatever range the
    // settings hold.
    RaporIstegi ekstreIstegi(const EkstreBaskiAyari &a)
    {
        RaporIstegi i;
        i.ekstre = a;
        i.metinler.insert(QStringLiteral("CariNot"), QStringLiteral("Ödemenizi ay sonuna kadar bekleriz."));
        i.metinler.insert(QStringLiteral("MmParaAdi"), a.doviz);
        i.metinler.insert(QStringLiteral("IslemAyi"), QStringLiteral("Mart"));
        i.metinler.insert(QStringLiteral("mmAyAdi"), QStringLiteral("Mart Ayı Raporu"));
        return i;
    }

    // Ends in a slash, so file names can be appended directly.
    QString layoutsDir() const { return ProgramYolu + QStringLiteral("RAPORLAR/"); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_out.isValid());
        m_db = std::make_unique<kvtest::SignedIn>();
        // a folder of our own: some tests break or remove a layout
        const QString dir = layoutsDir();
        // cleanPath() drops the trailing slash, so a symbolic link at this place is removed itself
        // and its target stays untouched. A real directory is not deleted by this call, and the
        // result is ignored because there may be nothing to remove.
        QFile::remove(QDir::cleanPath(dir));
        QVERIFY(QDir().mkpath(dir));
        const QString src = kvtest::buildProgramDir() + QStringLiteral("RAPORLAR/");
        // QFile::copy() refuses to overwrite, so this also fails when a layout of the same name is
        // already in the folder.
        for (const QString &f : QDir(src).entryList({QStringLiteral("*.xml")}, QDir::Files))
            QVERIFY(QFile::copy(src + f, dir + f));

        // A plain coloured picture encoded as PNG in memory, to give the company record an image
        // without needing a file.
        QImage logo(120, 60, QImage::Format_RGB32);
        logo.fill(QColor(20, 70, 140));
        QByteArray png;
        QBuffer buf(&png);
        buf.open(QIODevice::WriteOnly);
        logo.save(&buf, "PNG");
        insert(QStringLiteral("INSERT INTO TBLSIRADRESBIL (SIRKETADI, ADRES, TELEFON, BANKAADI1, IBANNO1, AMPLEM)"
                              " VALUES ('YILMAZ MALİ MÜŞAVİRLİK', 'BAĞDAT CAD. NO:12 KADIKÖY', '02161234567',"
                              " 'ÖRNEK BANK', 'TR12 0001 0002 0003', :P)"),
               {{"P", png}});

        const QString cariSql = QStringLiteral("INSERT INTO TBLCARIKAYIT (CARIKOD, DOSYANO, UNVANSIRKET, CARITIPI,"
                                               " DEFTERTIPI, KAYITDURUMU, CEPTEL1) VALUES (:K, :D, :U, :T, 'BİLANÇO',"
                                               " :S, '05321112233')");
        // The main client of the tests. File number 101 is looked for on the printed statement.
        m_cari = insert(cariSql, {{"K", "CR00001"}, {"D", "101"}, {"U", QStringLiteral("ŞAHİN İNŞAAT LTD. ŞTİ.")},
                                  {"T", islemAdiTuru::mukellef()}, {"S", kayitDurum::aktif()}});
        m_cari2 = insert(cariSql, {{"K", "CR00002"}, {"D", "102"}, {"U", QStringLiteral("ÇELİK GIDA")},
                                   {"T", islemAdiTuru::mukellef()}, {"S", kayitDurum::aktif()}});
        const int y = QDate::currentDate().year();
        // The only TL movement of this client before March, so it alone makes up the
        // brought-forward line of the March statement: 1.500,00 debit, 0,00 credit.
        m_cariHar = cariHar(m_cari, QDate(y, 2, 10), 1500, 0, doviz::tl(), cariTip::BD(),
                            QStringLiteral("MUHASEBE ÜCRETİ"));
        // The cash receipt goes in first because its key is needed by the matching client movement
        // below. Parameter C is used twice, as CARIID and as MODULID, so the cash row points back
        // at the client.
        m_kasaHar = insert(QStringLiteral("INSERT INTO TBLKASAHAR (KASAID, CARIID, HRKKOD, MODULID, MODULADI,"
                                          " ISLEMADI, EVRAKNO, TARIH, SAAT, ISLEMAYI, ALACAK, DOVIZ, ACIKLAMA,"
                                          " ISLEMTIPI, GCKOD) VALUES (:K, :C, 'KH00001', :C, :M, 'TAHSİLAT', '',"
                                          " :T, '11:00:00', 'Mart', :A, 'TL', 'Mart tahsilatı', :IT, 'G')"),
                           {{"K", m_db->kasaId()}, {"C", m_cari}, {"M", modulAdi::cari()}, {"T", QDate(y, 3, 10)},
                            {"A", m_tahsilat}, {"IT", kasaTip::KT()}});
        // The client side of the same receipt, linked through the key of the cash row. The balance
        // after it is 1500 - 1234.56 = 265.44.
        cariHar(m_cari, QDate(y, 3, 10), 0, m_tahsilat, doviz::tl(), cariTip::KT(), QStringLiteral("TAHSİLAT"),
                m_kasaHar, modulAdi::kasa());
        // Lies after the March range but still counts in the totals over every date: debits 1500 +
        // 10 = 1510, balance 1510 - 1234.56 = 275.44.
        cariHar(m_cari, QDate(y, 4, 5), 10, 0, doviz::tl(), cariTip::BD(), QStringLiteral("KIRTASİYE"));
        // A second currency on the same client, there to prove that TL statements and balances
        // leave it out. It also falls on the first day of the range.
        cariHar(m_cari, QDate(y, 3, 1), 50, 0, doviz::dolar(), cariTip::BD(), QStringLiteral("DANIŞMANLIK"));
        // Gives the "all clients" layouts a second client to print, and the March pivot its 300
        // beside the 50 above.
        cariHar(m_cari2, QDate(y, 3, 5), 300, 0, doviz::tl(), cariTip::BD(), QStringLiteral("MUHASEBE ÜCRETİ"));

        m_hesap = insert(QStringLiteral("INSERT INTO TBLBNKHESAPKAYIT (HSPKOD, BANKAADI, IBANNO, KAYITDURUM)"
                                        " VALUES ('HS00001', 'ÖRNEK BANK', 'TR99 0000 1111', :S)"),
                         {{"S", kayitDurum::varsayilan()}});
        // No client account movement is inserted for this transfer, so the credit total expected
        // on the statements stays 1.234,56 without these 250.
        m_hesapHar = insert(QStringLiteral("INSERT INTO TBLBNKHESAPHAR (HESAPID, CARIID, HRKKOD, ISLEMADI, EVRAKNO,"
                                           " TARIH, SAAT, ISLEMAYI, ALACAK, DOVIZ, ACIKLAMA, ISLEMTIPI, GCKOD)"
                                           " VALUES (:H, :C, 'HH00001', 'HAVALE', 'D-1', :T, '09:00:00', 'Mart',"
                                           " 250, 'TL', 'Gelen havale', :IT, 'G')"),
                            {{"H", m_hesap}, {"C", m_cari}, {"T", QDate(y, 3, 12)}, {"IT", bankaTip::HG()}});
        // The amounts are stored ready calculated and must agree with each other: 1000 plus 20
        // percent is 1200, less the 200 withheld leaves 1000.
        m_makbuz = insert(QStringLiteral("INSERT INTO TBLSERMESMAK (MKOD, TARIH, SAAT, ISLEMAYI, MAKBUZNO, BRUTUCRET,"
                                         " KDVORANI, KDVTUTAR, TOPLAMUCRET, STOPAJORANI, STOPAJTUTAR, KESINTIYEKUN,"
                                         " NETUCRET, YAZIYLANETUCRET, ADISOYADI, ADRES) VALUES ('SMM00001', :T,"
                                         " '12:00:00', 'Mart', 'A-17', 1000, 20, 200, 1200, 20, 200, 200, 1000,"
                                         " 'Bin TL Sıfır Kr', 'AYŞE YILMAZ', 'MODA CAD. 5')"),
                          {{"T", QDate(y, 3, 15)}});
        // Commits the seeded rows but keeps the transaction usable, so the queries opened next run
        // on the same one.
        tr().commitRetaining();
        openAll();
    }

    void cleanupTestCase() { m_db.reset(); }

    void catalogue()
    {
        // every component has its file beside the program, under its exact name
        QCOMPARE(raporTanimlari().size(), 27);
        QCOMPARE(raporBaglantilari().size(), 32);
        for (const RaporTanimi &t : raporTanimlari()) {
            QVERIFY2(QFileInfo::exists(raporDosyaYolu(t.bilesen)), qPrintable(t.bilesen));
            for (const QString &l : t.baglantilar)
                QVERIFY2(raporBaglantisi(l), qPrintable(t.bilesen + QStringLiteral(": ") + l));
        }
        // A component and its layout file may have different names, so paths have to come from the
        // catalogue and not be built from the component name.
        QCOMPARE(raporTanimi(QStringLiteral("rpKasaHarYaz"))->dosya, QStringLiteral("rpKasaKayitYaz"));
        // The lookup also accepts this differently spelled link name and leads to the regular
        // entry.
        QCOMPARE(raporBaglantisi(QStringLiteral("dbHesapEksre"))->ad, QStringLiteral("dbHesapEkstre"));
        // An unknown component gives a null result, which callers can test for.
        QVERIFY(!raporTanimi(QStringLiteral("rpYok")));
    }

    void everyLayoutRenders_data()
    {
        QTest::addColumn<QString>("bilesen");
        QTest::addColumn<QStringList>("expected");
        const QString unvan = QStringLiteral("ŞAHİN İNŞAAT LTD. ŞTİ.");
        // Texts each layout must contain after squeeze(). An entry may span several columns of one
        // line: "TOPLAM 50,00 300,00 350,00" is the March pivot total, 50 for DANIŞMANLIK and 300
        // for MUHASEBE ÜCRETİ, with the February and April debits left out.
        const QMap<QString, QStringList> texts = {
            {"rpCariListe", {"CARİ KAYIT LİSTESİ", unvan, "BİLANÇO"}},
            {"rpCariBakiyeList", {"CARİ BAKİYE LİSTESİ", unvan, "GENEL TOPLAMLAR"}},
            {"rpCariIslemListesi", {"CARİ İŞLEM LİSTESİ", "Toplamlar"}},
            {"rpSiraliCariHar", {"CARİ HAREKET LİSTESİ", "KIRTASİYE", "50,00 $", "1.500,00 ₺"}}, // each row its own sign
            {"rpCariHarYaz", {"CARİ HAREKET", "1.500,00 TL", "MUHASEBE ÜCRETİ"}},
            {"rpCariEkstre", {"Cari Kayıt Ekstresi", "YILMAZ MALİ MÜŞAVİRLİK", "ÖNCEKİ DÖNEMDEN DEVREDEN"}},
            {"rpCariEkstreA5", {"Cari Kayıt Ekstresi", "1.234,56 ₺"}},
            {"rpCariEkstreBorc", {"TOPLAM BORÇ"}},
            {"rpCariEkstreT", {"SIRA NO", "1.", "MUHASEBE ÜCRETİ"}},
            {"rpCariEkstreAy", {"ÖNCEKİ AYDAN DEVREDEN HESAP DURUMU", "Mart Ayı Toplamı", "Son Bakiye"}},
            {"rpCariEkstreAyTum", {"BÜTÜN CARİ KAYITLAR İÇİN AYLIK EKSTRE LİSTESİ", "ÇELİK GIDA"}},
            {"rpCariEkstreTum", {"BÜTÜN CARİ KAYITLAR İÇİN EKSTRE LİSTESİ", "ÇELİK GIDA", "Notlar :"}},
            {"rpAylikPivotTablo", {"Mart Ayı Raporu", "DANIŞMANLIK", "TOPLAM 50,00 300,00 350,00"}},
            {"rpAylikBorcDrm", {"Mart Ayı Raporu", "BAKİYE"}},
            {"rpKasaBakiyeList", {"KASA KAYIT BAKİYE LİSTESİ", "MERKEZ"}},
            {"rpKasaEkstre", {"KASA EKSTRESİ", "MERKEZ", "Mart tahsilatı"}},
            {"rpKasaHarYaz", {"Kasa Adı :", "MERKEZ", unvan}},
            {"rpSiraliKasaHar", {"KASA HAREKET LİSTESİ", "Mart tahsilatı"}},
            {"rpKasaHspHrkt", {"KASA / BANKA HESAP HAREKET LİSTESİ", "Gelen havale"}},
            {"rpTahsilatMakbuzu", {"TAHSİLAT MAKBUZU", "KH00001"}},
            {"rpHesapBakiyeList", {"BANKA HESAP BAKİYE LİSTESİ", "TR99 0000 1111"}},
            {"rpHesapEkstre", {"BANKA HESAP EKSTRESİ", "ÖRNEK BANK / TR99", "Gelen havale"}},
            {"rpHesapHarYaz", {"HESAP HAREKET", "250,00 TL", "ÖRNEK BANK / TR99"}},
            {"rpSiraliHesapHar", {"BANKA HESAP HAREKET LİSTESİ", "Gelen havale"}},
            {"rpMakbuzYaz", {"SERBEST MESLEK MAKBUZU", "AYŞE YILMAZ", "1.000,00"}},
            {"rpMakbuzYazResmi", {}},
            {"rpMakbuzListe", {"SERBEST MESLEK MAKBUZ LİSTESİ", "A-17"}},
        };
        // The rows come from the catalogue, not from the map, so a report without an entry is
        // still rendered, with an empty list and thus no text check.
        for (const RaporTanimi &t : raporTanimlari())
            QTest::newRow(qPrintable(t.bilesen)) << t.bilesen << texts.value(t.bilesen);
    }

    void everyLayoutRenders()
    {
        QFETCH(QString, bilesen);
        QFETCH(QStringList, expected);
        // Each data row starts from freshly opened queries, so no layout depends on what the one
        // before it did to them.
        openAll();
        RaporIstegi i = ekstreIstegi(mart());
        // One request carries the texts for all layouts, including those only the cash, bank and
        // receipt reports use.
        i.metinler.insert(QStringLiteral("KasaKodAd"), QStringLiteral("MERKEZ"));
        i.metinler.insert(QStringLiteral("BankaAdiIban"), QStringLiteral("ÖRNEK BANK / TR99 0000 1111"));
        i.metinler.insert(QStringLiteral("HesapBilgisi"), QStringLiteral("ÖRNEK BANK / TR99 0000 1111"));
        i.metinler.insert(QStringLiteral("UnvanSirket"), QStringLiteral("ŞAHİN İNŞAAT LTD. ŞTİ."));
        // Has to exist before the export so that messages raised during it are collected; a good
        // layout must raise none.
        msg::Recorder rec;
        const QString pdf = m_out.filePath(bilesen + QStringLiteral(".pdf"));
        QString hata;
        QVERIFY2(raporPdf(bilesen, pdf, i, nullptr, &hata), qPrintable(hata));
        QVERIFY(rec.messages.isEmpty());
        // rapor() hands out the report object the export has just worked with, so its page count
        // is that of this PDF.
        QVERIFY(rapor(bilesen)->pageCount() >= 1);
        const QString text = squeeze(pdfText(pdf));
        for (const QString &e : expected)
            QVERIFY2(text.contains(e), qPrintable(bilesen + QStringLiteral(": no \"") + e + QStringLiteral("\"\n")
                                                  + text.left(1500)));
    }

    void clientStatement_data()
    {
        QTest::addColumn<bool>("startOnly");
        QTest::newRow("March") << false;
        QTest::newRow("from March on") << true;
    }

    void clientStatement()
    {
        QFETCH(bool, startOnly);
        openAll();
        masterOn(m_cari);
        EkstreBaskiAyari a = mart();
        // A null end date leaves the range open, which the print treats as no range at all: every
        // row is listed.
        if (startOnly)
            a.bitis = QDate();
        const QString pdf = m_out.filePath(QStringLiteral("a4.pdf"));
        QString hata;
        QVERIFY2(raporPdf(QStringLiteral("rpCariEkstre"), pdf, ekstreIstegi(a), nullptr, &hata), qPrintable(hata));
        const QString text = squeeze(pdfText(pdf));
        QVERIFY(text.contains(QStringLiteral("ŞAHİN İNŞAAT LTD. ŞTİ.")));
        QVERIFY(text.contains(QStringLiteral("DOSYA NO : 101")));
        QVERIFY(text.contains(QStringLiteral("Ödemenizi ay sonuna kadar bekleriz.")));
        // the credit of March with the balance after it over the whole account
        QVERIFY(text.contains(QStringLiteral("TAHSİLAT TAHSİLAT hareketi 1.234,56 ₺ 265,44 ₺")));
        // per-currency totals over every date
        QVERIFY(text.contains(QStringLiteral("1.510,00 ₺ 1.234,56 ₺ 275,44 ₺ TL Borç")));
        // The 50 dollars form a totals line of their own and are not added to the TL figures.
        QVERIFY(text.contains(QStringLiteral("50,00 $ 0,00 $ 50,00 $ DOLAR Borç")));
        QVERIFY(!text.contains(QStringLiteral("DANIŞMANLIK"))); // a DOLAR row in a TL statement
        if (!startOnly) {
            // February is brought forward, not listed; April is after the range
            QVERIFY(text.contains(QStringLiteral("ÖNCEKİ DÖNEMDEN DEVREDEN HESAP DURUMU")));
            // Only the 1500 of 10 February lies before 1 March, so it appears here as one sum.
            QVERIFY(text.contains(QStringLiteral("1.500,00 ₺ 0,00 ₺ 1.500,00 ₺ Borç")));
            // Searches for the row's description and not for the operation name, so it is the
            // listed movement itself that must be absent.
            QVERIFY(!text.contains(QStringLiteral("MUHASEBE ÜCRETİ hareketi")));
            QVERIFY(!text.contains(QStringLiteral("KIRTASİYE")));
        } else {
            // only a start date: the rows are not limited, so nothing is brought forward twice
            QVERIFY(!text.contains(QStringLiteral("DEVREDEN")));
            // With every row listed the balance runs from the first movement: 1500, then 265.44
            // after the receipt, then 275.44 after the April debit.
            QVERIFY(text.contains(QStringLiteral("MUHASEBE ÜCRETİ hareketi 1.500,00 ₺ 1.500,00 ₺")));
            QVERIFY(text.contains(QStringLiteral("KIRTASİYE hareketi 10,00 ₺ 275,44 ₺")));
        }

        // Optional: with the variable set, the first page is also saved as a picture. In that case
        // pdftoppm has to be installed, or the test fails.
        const QString shots = qEnvironmentVariable("KV_SCREENSHOT_DIR");
        if (!startOnly && !shots.isEmpty()) {
            QProcess p;
            // Limits the output to page 1, and -singlefile leaves the page number out of the name,
            // so the result is statement-a4.png.
            p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                                                 QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                 QStringLiteral("1"), QStringLiteral("-singlefile"), pdf,
                                                 shots + QStringLiteral("/statement-a4")});
            QVERIFY(p.waitForFinished(60000) && p.exitCode() == 0);
        }
    }

    void debtsOnlyAndOtherUsers()
    {
        openAll();
        masterOn(m_cari);
        const QString pdf = m_out.filePath(QStringLiteral("borc.pdf"));
        EkstreBaskiAyari a = EkstreBaskiAyari::oturum();
        // Credits are left out, so the total is the plain sum of the TL debits, 1500 + 10, and no
        // receipt may show up.
        a.sadeceBorclar = true;
        QVERIFY(raporPdf(QStringLiteral("rpCariEkstreBorc"), pdf, ekstreIstegi(a)));
        QString text = squeeze(pdfText(pdf));
        QVERIFY(!text.contains(QStringLiteral("TAHSİLAT")));
        QVERIFY(text.contains(QStringLiteral("TOPLAM BORÇ 1.510,00 ₺")));

        // an ordinary user does not see the office-internal names
        a = EkstreBaskiAyari::oturum();
        // The settings are taken anew before this line, so the debts-only choice above does not
        // carry over. Hiding a name must not change the arithmetic: the receipt still shows
        // 265,44, which includes the hidden 1500 debit.
        a.kullaniciTuru = kullaniciTuru::kullanici();
        QVERIFY(raporPdf(QStringLiteral("rpCariEkstre"), pdf, ekstreIstegi(a)));
        text = squeeze(pdfText(pdf));
        QVERIFY(!text.contains(QStringLiteral("MUHASEBE ÜCRETİ")));
        QVERIFY(text.contains(QStringLiteral("TAHSİLAT hareketi 1.234,56 ₺ 265,44 ₺")));
    }

    void clientListPrintShowsLongTitles()
    {
        // Long enough to need more than one line in its column.
        const QString unvan = QStringLiteral("UZUN ÜNVANLI İNŞAAT TAAHHÜT TURİZM GIDA TEKSTİL SANAYİ VE TİCARET ANONİM ŞİRKETİ İZMİR ŞUBESİ");
        const qint64 id = insert(QStringLiteral("INSERT INTO TBLCARIKAYIT (CARIKOD, UNVANSIRKET, KAYITDURUMU, ISTELEFON) "
                                                "VALUES ('CRUZUN', :U, 'Aktif', '0 (212) 000 00 00')"),
                                 {{"U", unvan}});
        tr().commitRetaining();
        openAll();
        QVERIFY(raporPdf(QStringLiteral("rpCariListe"), m_out.filePath(QStringLiteral("cariliste.pdf"))));
        // The prepared page items are examined and not the PDF text, because a wrapped title is
        // split over lines there and the cell heights cannot be read from it.
        const report::Report *r = rapor(QStringLiteral("rpCariListe"));
        // These point into the report's prepared pages, so they have to be used before the report
        // is printed again.
        const report::PageItem *title = nullptr, *phone = nullptr;
        for (const report::PreparedPage &p : r->pages())
            for (const report::PageItem &i : p.items) {
                if (i.text == unvan)
                    title = &i;
                if (i.text == QStringLiteral("0 (212) 000 00 00"))
                    phone = &i;
            }
        QVERIFY(title && phone);
        // the title wraps onto the lines it needs; the row's other cells grow with it
        QVERIFY2(title->rect.height() >= 2 * 5 - 0.01, qPrintable(QString::number(title->rect.height())));
        QCOMPARE(phone->rect.height(), title->rect.height());
        // Removes the extra client and reopens the queries, so later tests again see only the
        // seeded clients in the list.
        fb::Query(tr(), QStringLiteral("DELETE FROM TBLCARIKAYIT WHERE ID = %1").arg(id)).exec();
        tr().commitRetaining();
        openAll();
    }

    void collectionReceipt()
    {
        openAll();
        const QString pdf = m_out.filePath(QStringLiteral("makbuz.pdf"));
        QVERIFY(raporPdf(QStringLiteral("rpTahsilatMakbuzu"), pdf));
        // simplified() turns line breaks into blanks as well, so a sentence that wraps on the
        // receipt can be matched as a whole.
        const QString text = squeeze(pdfText(pdf)).simplified();
        const QString words = TutarYaziyla(m_tahsilat);
        // Makes sure the fraction of the amount is written out too, before the words are used as
        // the expected text.
        QVERIFY(words.contains(QStringLiteral("Kr")));
        QVERIFY2(text.contains(QStringLiteral("Yalnız ") + words + QStringLiteral(" Tahsil Edilmiştir.")),
                 qPrintable(text));
        // The client's title is reached through the cash row, which stores only the client's key.
        QVERIFY(text.contains(QStringLiteral("Sayın : ŞAHİN İNŞAAT LTD. ŞTİ.")));
        QVERIFY(text.contains(QStringLiteral("Tutar : 1.234,56 ₺")));
        // the balance in the receipt's currency, not the DOLAR one
        QVERIFY2(text.contains(QStringLiteral("Güncel Bakiyeniz 275,44 TL Borç dir.")), qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("DOLAR dir")));
    }

    void voucherShowsOneAmount()
    {
        openAll();
        const QString pdf = m_out.filePath(QStringLiteral("kasa.pdf"));
        QVERIFY(raporPdf(QStringLiteral("rpKasaHarYaz"), pdf));
        const QString text = squeeze(pdfText(pdf));
        QVERIFY2(text.contains(QStringLiteral("TUTAR : 1.234,56 TL")), qPrintable(text)); // one currency mark
        QVERIFY(!text.contains(QStringLiteral("₺")));
        const report::Report *r = rapor(QStringLiteral("rpKasaHarYaz"));
        // Counts the items on the page itself, so an amount placed twice is noticed even if the
        // extracted text shows it once.
        int amounts = 0;
        for (const report::PageItem &i : r->pages().front().items)
            amounts += i.text.contains(QStringLiteral("1.234,56")) ? 1 : 0;
        QCOMPARE(amounts, 1);
    }

    void previewAndChangedLayout()
    {
        openAll();
        // the preview opens on the prepared pages
        QVERIFY(raporOnizle(QStringLiteral("rpTahsilatMakbuzu")));
        report::PreviewWindow *w = nullptr;
        // The preview call reports only success, so the window is searched for among the top-level
        // widgets. The visibility check skips previews that are closed but not yet deleted.
        for (QWidget *t : QApplication::topLevelWidgets())
            if (auto *p = qobject_cast<report::PreviewWindow *>(t); p && p->isVisible())
                w = p;
        QVERIFY(w);
        QCOMPARE(w->pageCount(), 1);
        w->close();

        // every print reads the file again: a layout changed in the designer prints at once
        const QString path = raporDosyaYolu(QStringLiteral("rpCariListe"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Kept to restore the layout at the end, because later tests use the same file.
        const QByteArray original = f.readAll();
        f.close();
        QByteArray changed = original;
        // If the title were not in the file, nothing would change and the check on the printed
        // text would fail.
        changed.replace("CARİ KAYIT LİSTESİ", "MÜŞTERİ LİSTESİ");
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(changed);
        // Closing flushes the buffered bytes to disk; without it the print could read an
        // incomplete file.
        f.close();
        const QString pdf = m_out.filePath(QStringLiteral("degisti.pdf"));
        QVERIFY(raporPdf(QStringLiteral("rpCariListe"), pdf));
        QVERIFY(pdfText(pdf).contains(QStringLiteral("MÜŞTERİ LİSTESİ")));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The file is flushed and closed when f goes out of scope at the end of the test.
        f.write(original);
    }

    void missingOrBrokenFile_data()
    {
        QTest::addColumn<bool>("broken");
        QTest::newRow("missing") << false;
        QTest::newRow("broken") << true;
    }

    void missingOrBrokenFile()
    {
        QFETCH(bool, broken);
        openAll();
        const QString path = raporDosyaYolu(QStringLiteral("rpCariListe"));
        // Another component whose file is named differently: rpCariListe is stored as
        // rpCariList.xml.
        QVERIFY(path.endsWith(QStringLiteral("/RAPORLAR/rpCariList.xml")));
        const QString keep = path + QStringLiteral(".keep");
        // Moved aside instead of deleted, so the real layout can come back at the end. For the
        // "missing" row this is all the preparation needed.
        QVERIFY(QFile::rename(path, keep));
        if (broken) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // Wrong in two ways: the report element is never closed, and the band type does not
            // exist.
            f.write("<report><band type=\"Nope\"/>");
        }
        const QString pdf = m_out.filePath(QStringLiteral("liste.pdf"));
        // Clears any earlier output, so the check that no PDF exists speaks about this attempt
        // alone.
        QFile::remove(pdf);
        {
            msg::Recorder rec;
            QVERIFY(!raporPdf(QStringLiteral("rpCariListe"), pdf));
            // Exactly one message, and it names the file, so the user learns which layout is at
            // fault.
            QCOMPARE(rec.messages.size(), 1);
            QVERIFY(rec.messages.first().text.contains(QStringLiteral("rpCariList.xml")));
            QVERIFY(!QFileInfo::exists(pdf)); // no empty statement goes out
            // Emptied before each further call, so every count below belongs to one call only.
            rec.messages.clear();
            QVERIFY(!raporOnizle(QStringLiteral("rpCariListe")));
            QCOMPARE(rec.messages.size(), 1);
            rec.messages.clear();

            // the designer: a broken file is not opened (saving would overwrite it); a
            // missing one opens empty and saves as that file
            bool opened = false;
            // Armed only when a dialog is expected. With a broken file no modal loop would run,
            // and the timer would fire later, when the flag it points to is already gone.
            if (!broken)
                closeNextModal(&opened);
            // False in both cases, for different reasons: the broken file is refused, while the
            // missing one opens an empty design that is closed without saving.
            QVERIFY(!raporTasarla(QStringLiteral("rpCariListe")));
            QCOMPARE(rec.messages.size(), 1);
            QCOMPARE(opened, !broken);
            // Compares the size with the bytes written above; strlen() leaves out the terminating
            // zero, as f.write() does. The refused designer call must not have touched the file.
            if (broken)
                QCOMPARE(QFileInfo(path).size(), qint64(strlen("<report><band type=\"Nope\"/>")));
        }
        // QFile::rename() does not replace an existing file, so the broken one has to go first. In
        // the "missing" case there is nothing to remove, and the result is not checked.
        QFile::remove(path);
        QVERIFY(QFile::rename(keep, path));
    }

    void designerWindow()
    {
        TfrmRaporDizayn f;
        QCOMPARE(f.windowTitle(), QStringLiteral("RAPOR DİZAYN"));
        QStringList groups;
        int items = 0;
        for (int i = 0; i < f.nbRaporlar->count(); ++i) {
            groups << f.nbRaporlar->itemText(i);
            // Each page of the tool box must hold a list widget, since the cast is used without a
            // check.
            items += qobject_cast<QListWidget *>(f.nbRaporlar->widget(i))->count();
        }
        QCOMPARE(groups, QStringList({"Cari", "Kasa", "Hesap", "Ortak Listeler", "Makbuz"}));
        // Fewer than the 27 catalogue entries, because not every report is offered in this window.
        QCOMPARE(items, 22);
        // The index counts from zero, so this is the third entry of the group and fixes the order
        // as well as the text.
        QCOMPARE(f.grup(QStringLiteral("Cari"))->item(2)->text(), QStringLiteral("Cari Ekstre A4"));
        QCOMPARE(f.bilesen(QStringLiteral("Kasa Hareket Kayıt")), QStringLiteral("rpKasaHarYaz"));
        QCOMPARE(f.bilesen(QStringLiteral("Kasa /Hesap Hareket")), QStringLiteral("rpKasaHspHrkt"));
        QVERIFY(f.bilesen(QStringLiteral("Tahsilat Makbuzu")).isEmpty()); // edited from its preview only

        // a click opens the engine's designer on the item's file, its links on the data module's queries
        QString seen;
        report::Report *r = rapor(QStringLiteral("rpCariEkstre"));
        bool bound = false;
        bool opened = false;
        // Queued before closeNextModal(), so it reads the report while the designer is still open.
        // Both timers write to local variables, which is fine because ogeTikla() blocks until the
        // dialog has closed.
        QTimer::singleShot(0, [&] {
            seen = r->fileName();
            // Compares addresses: the links must lead to the data module's own query objects and
            // not to copies.
            bound = r->dataset(QStringLiteral("dbCariListeMaster")) == &frmDmDac->QryCariListeMaster
                    && r->dataset(QStringLiteral("dbCariBAB")) == &frmDmDac->QryCariBAB;
        });
        closeNextModal(&opened);
        QVERIFY(!f.ogeTikla(QStringLiteral("Cari Ekstre A4"))); // closed without saving
        QVERIFY(opened);
        QVERIFY(bound);
        QCOMPARE(seen, raporDosyaYolu(QStringLiteral("rpCariEkstre")));
        QCOMPARE(r->layout().name, QStringLiteral("rpCariEkstre"));

        // registered as a modal window
        registerReportWindows();
        QCOMPARE(Windows::kind(QStringLiteral("TfrmRaporDizayn")), WindowKind::Modal);

        const QString shots = qEnvironmentVariable("KV_SCREENSHOT_DIR");
        if (!shots.isEmpty()) {
            f.show();
            f.nbRaporlar->setCurrentIndex(0);
            QVERIFY(f.grab().save(shots + QStringLiteral("/designer.png")));
        }
    }

    void balanceAgreesWithTheDataModule_data()
    {
        QTest::addColumn<bool>("range");
        QTest::addColumn<bool>("debtsOnly");
        QTest::addColumn<QString>("userType");
        // The rows vary range, debts only and user type, because each of them changes which
        // movements are printed and could throw a running balance off.
        QTest::newRow("every row") << false << false << kullaniciTuru::yonetici();
        QTest::newRow("range, debts only") << true << true << kullaniciTuru::yonetici();
        QTest::newRow("range, user") << true << false << kullaniciTuru::kullanici();
    }

    void balanceAgreesWithTheDataModule()
    {
        // the print sums the balance in one pass after the fetch; it must give
        // what a sub-select per row gives, same-day and undated rows included
        QFETCH(bool, range);
        QFETCH(bool, debtsOnly);
        QFETCH(QString, userType);
        // The test function runs once per data row; the static key keeps the client from being
        // inserted again and lets all rows compare the same movements.
        static qint64 cari = 0;
        const int y = QDate::currentDate().year();
        if (!cari) {
            cari = insert(QStringLiteral("INSERT INTO TBLCARIKAYIT (CARIKOD, DOSYANO, UNVANSIRKET, KAYITDURUMU)"
                                         " VALUES ('CR00003', '103', 'PASİF CARİ', :S)"),
                          {{"S", kayitDurum::pasif()}});
            // Three movements share 2 March, and the January one is inserted after two of them, so
            // neither the date alone nor the key alone gives the right order for the running
            // balance.
            cariHar(cari, QDate(y, 3, 2), 100.10, 0, doviz::tl(), cariTip::BD(), QStringLiteral("EV MASRAF"));
            cariHar(cari, QDate(y, 3, 2), 0, 40.05, doviz::tl(), cariTip::KT(), QStringLiteral("TAHSİLAT"));
            cariHar(cari, QDate(y, 1, 20), 12.35, 0, doviz::tl(), cariTip::BD(), QStringLiteral("KİRA"));
            cariHar(cari, QDate(y, 3, 2), 87.65, 0, doviz::tl(), cariTip::BD(), QStringLiteral("KİRA"));
            const qint64 undated = cariHar(cari, QDate(y, 1, 1), 5, 0, doviz::tl(), cariTip::BD(),
                                           QStringLiteral("KİRA"));
            // cariHar() needs a valid date for the month and due date, so the movement is written
            // with one and its date is cleared afterwards.
            fb::Query(tr(), QStringLiteral("UPDATE TBLCARIHAR SET TARIH = NULL WHERE ID = %1").arg(undated)).exec();
            tr().commitRetaining();
        }
        EkstreBaskiAyari a = range ? mart() : EkstreBaskiAyari::oturum();
        a.sadeceBorclar = debtsOnly;
        a.kullaniciTuru = userType;
        // Fills QryCariListeDetay the way the print does, including the balances calculated after
        // the fetch.
        ekstreDetayiniKur(a, cari);
        const DataQuery &d = frmDmDac->QryCariListeDetay;

        // Must mirror the settings in a exactly; otherwise the reference would select other rows
        // and the comparison would mean nothing.
        SorguSecimi s;
        s.tarihAraligi = range;
        s.sadeceBorclar = debtsOnly;
        s.yonetici = userType == kullaniciTuru::yonetici();
        // the reference: the same rows, each with its balance by a sub-select
        QString sql = dmSorguSql(QStringLiteral("QryCariListeDetay"), s);
        // Overwrites the first 7 characters, "SELECT " with its blank, to put the reference
        // balance in front of the existing columns. This works only while the generated text
        // starts with exactly that.
        sql.replace(0, 7, QStringLiteral("SELECT %1 AS REFBAKIYE, ").arg(satirSonrasiBakiyeSql(QStringLiteral("CH"))));
        DataQuery ref(QStringLiteral("ref"), tr(), sql);
        ref.bind(QStringLiteral("CID"), cari).bind(QStringLiteral("DV"), doviz::tl());
        // The date parameters are bound only when the reference was built with a range.
        if (range)
            ref.bind(QStringLiteral("Tarih1"), a.baslama).bind(QStringLiteral("Tarih2"), a.bitis);
        ref.open();
        QCOMPARE(d.count(), ref.count());
        // Without this an empty result on both sides would pass, as the loop below would never
        // run.
        QVERIFY(d.count() > 0);
        for (int r = 0; r < d.count(); ++r) {
            // Matching the keys row by row also checks the order, on which a running balance
            // depends.
            QCOMPARE(d.value(r, QStringLiteral("ID")), ref.value(r, QStringLiteral("ID")));
            const double b = ref.value(r, QStringLiteral("REFBAKIYE")).toDouble();
            // QCOMPARE on doubles allows a tiny relative difference, so rounding noise from adding
            // in another order does not fail the test.
            QCOMPARE(d.value(r, QStringLiteral("BAKIYE")).toDouble(), b);
            // The debit or credit wording is derived from the reference balance, so a wrong sign
            // shows up here as well.
            QCOMPARE(d.value(r, QStringLiteral("BADURUM")).toString(), bakiyeDurumCari(b));
        }
    }

    void taxTrackerLayouts_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("clients");
        QTest::addColumn<int>("pages");
        // The second column is the name under which the layout looks for its client list, the
        // third the number of pages it must produce for the clients given.
        QTest::newRow("one client") << "rpCariDnmTekRap" << "dbQryCarilerTek" << 1;
        QTest::newRow("a page per client") << "rpCariDnmTumRap" << "dbQryCariler" << 2;
        QTest::newRow("two columns") << "rpCariHrktExcel" << "dbQryCariler" << 1;
    }

    void taxTrackerLayouts()
    {
        QFETCH(QString, file);
        QFETCH(QString, clients);
        QFETCH(int, pages);
        // Both queries get their rows directly through setRows(), so no table is read for these
        // layouts.
        DataQuery cariler(QStringLiteral("QryCariler"), tr());
        DataQuery kalemler(QStringLiteral("QryDelmira"), tr());
        // The name of the client link also decides how many clients the test supplies.
        const bool one = clients == QLatin1String("dbQryCarilerTek");
        QVector<QVariantList> c = {{m_cari, QStringLiteral("ŞAHİN İNŞAAT LTD. ŞTİ.")}};
        if (!one)
            c << QVariantList{m_cari2, QStringLiteral("ÇELİK GIDA")};
        cariler.setRows({QStringLiteral("ID"), QStringLiteral("UNVANSIRKET")}, c);
        const QDate vade(2025, 7, 26);
        // The items of both clients share period and due date, so only CARIID separates them. The
        // first client's total is 1200.50 + 300 = 1500.50, the second's 75.
        kalemler.setRows({QStringLiteral("ID"), QStringLiteral("CARIID"), QStringLiteral("VERGIDONEM"),
                          QStringLiteral("ISLEMADI"), QStringLiteral("TUTAR"), QStringLiteral("VADE")},
                         {{1, m_cari, QStringLiteral("2025 Haziran"), QStringLiteral("KDV"), 1200.5, vade},
                          {2, m_cari, QStringLiteral("2025 Haziran"), QStringLiteral("MUHTASAR"), 300.0, vade},
                          {3, m_cari2, QStringLiteral("2025 Haziran"), QStringLiteral("KDV"), 75.0, vade}});
        if (one) // the window gives the one client's items only
            kalemler.setRows(QStringList(kalemler.fields()), kalemler.rowData().mid(0, 2));
        // Loaded directly from its file and not through the catalogue functions. It is declared
        // after the queries it points to, so it is destroyed before them.
        report::Report r;
        QVERIFY(r.load(layoutsDir() + file + QStringLiteral(".xml")).ok);
        // The client list goes in under the name this layout uses, while the items have the same
        // link name in all three.
        r.setDataset(clients, &cariler);
        r.setDataset(QStringLiteral("dbQryDelmira"), &kalemler);
        r.setVariable(QStringLiteral("Donem"), QStringLiteral("2025 Haziran"));
        const QString pdf = m_out.filePath(file + QStringLiteral(".pdf"));
        const report::Result res = r.exportPdf(pdf);
        QVERIFY2(res.ok, qPrintable(res.message));
        QCOMPARE(r.pageCount(), pages);
        const QString text = squeeze(pdfText(pdf));
        QVERIFY(text.contains(QStringLiteral("2025 Haziran - VERGİ DÖNEMİ")));
        // each client with only its own items
        QVERIFY2(text.contains(QStringLiteral("Toplam 1.500,50 ₺")), qPrintable(text));
        if (!one)
            QVERIFY(text.contains(QStringLiteral("Toplam 75,00 ₺")));
    }
};

// A Q_OBJECT class declared in a .cpp file needs its generated moc file included below it, or the
// test functions are not found at link time.
KV_TEST_MAIN(TestLayouts)
#include "tst_layouts.moc"
