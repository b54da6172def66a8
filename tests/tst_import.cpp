// The import of a client list from a spreadsheet: workbooks written the way
// spreadsheet programs write them (.xlsx through libxlsxwriter, shared strings
// and all; .xls as a BIFF8 workbook in a compound file, built here), read into
// the window's grid and saved as clients with their opening movements; and the
// files it must refuse without writing anything.

#include "SignedIn.h"
#include "TestMain.h"

#include "clients/ExcelAktarim.h"
#include "clients/uExcelImport.h"
#include "data/KodDegerleri.h"
#include "data/uGlobals.h"
#include "platform/FormKit.h"
#include "platform/grid/Grid.h"
#include "platform/Messages.h"
#include "platform/RowModel.h"
#include "platform/XlsxReader.h"

#include <xlsxwriter.h>

#include <QTableView>
#include <QtTest>

using namespace kv;

namespace {

using Hucreler = QVector<QVariantList>; // rows of A..F; invalid = empty cell

const Hucreler kBaslik = {{"Ünvan / Şirket", "Defter Tipi", "İş Telefon", "Cep Telefon", "Borç Tutarı",
                           "Alacak Tutarı"}};

/// An .xlsx as a spreadsheet program writes it (shared strings, styles, the
/// document properties), through libxlsxwriter.
void xlsxYaz(const QString &path, const Hucreler &satirlar)
{
    lxw_workbook *wb = workbook_new(path.toUtf8().constData());
    lxw_doc_properties props = {};
    props.title = "Cari Listesi";
    props.author = "Ofis";
    workbook_set_properties(wb, &props);
    lxw_worksheet *ws = workbook_add_worksheet(wb, "Cariler");
    workbook_add_worksheet(wb, "Notlar"); // only the first sheet is read
    for (int r = 0; r < satirlar.size(); ++r)
        for (int c = 0; c < satirlar[r].size(); ++c) {
            const QVariant &v = satirlar[r][c];
            if (!v.isValid())
                continue;
            if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int)
                worksheet_write_number(ws, lxw_row_t(r), lxw_col_t(c), v.toDouble(), nullptr);
            else
                worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c), v.toString().toUtf8().constData(), nullptr);
        }
    QCOMPARE(workbook_close(wb), LXW_NO_ERROR);
}

// ---- a BIFF8 workbook in a compound file -----------------------------------------

void u16(QByteArray &b, quint16 v) { b.append(char(v & 0xff)).append(char(v >> 8)); }
void u32(QByteArray &b, quint32 v) { u16(b, quint16(v & 0xffff)); u16(b, quint16(v >> 16)); }
QByteArray kayit(quint16 tur, const QByteArray &veri)
{
    QByteArray b;
    u16(b, tur);
    u16(b, quint16(veri.size()));
    return b + veri;
}
QByteArray utf16(const QString &s) { return QByteArray(reinterpret_cast<const char *>(s.utf16()), s.size() * 2); }

/// A compound file holding one stream (at least 4096 bytes, so no mini stream).
QByteArray bilesikDosya(const QString &akisAdi, QByteArray akis)
{
    const quint32 bos = 0xFFFFFFFF, son = 0xFFFFFFFE, fatSektoru = 0xFFFFFFFD;
    if (akis.size() < 4096)
        akis.append(QByteArray(4096 - akis.size(), '\0'));
    const int boyut = int(akis.size());
    const int sektor = (boyut + 511) / 512;
    akis.append(QByteArray(sektor * 512 - boyut, '\0'));
    QByteArray h = QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(16, '\0');
    for (quint16 v : {quint16(0x3E), quint16(3), quint16(0xFFFE), quint16(9), quint16(6)})
        u16(h, v);
    h.append(QByteArray(6, '\0'));
    for (quint32 v : {0u, 1u, 1u, 0u, 4096u, son, 0u, son, 0u})
        u32(h, v);
    u32(h, 0); // the FAT in sector 0
    for (int i = 0; i < 108; ++i)
        u32(h, bos);
    QByteArray fat;
    u32(fat, fatSektoru);
    u32(fat, son); // the directory in sector 1
    for (int i = 0; i < sektor; ++i)
        u32(fat, i + 1 < sektor ? quint32(3 + i) : son);
    while (fat.size() < 512)
        u32(fat, bos);
    auto giris = [&](const QString &ad, quint8 tur, quint32 cocuk, quint32 bas, quint32 uzunluk) {
        QByteArray e = utf16(ad) + QByteArray(2, '\0');
        const quint16 n = quint16(e.size());
        e.append(QByteArray(64 - e.size(), '\0'));
        u16(e, n);
        e.append(char(tur)).append(char(1));
        for (quint32 v : {bos, bos, cocuk})
            u32(e, v);
        e.append(QByteArray(36, '\0'));
        u32(e, bas);
        u32(e, uzunluk);
        u32(e, 0);
        return e;
    };
    QByteArray dizin = giris(QStringLiteral("Root Entry"), 5, 1, son, 0) + giris(akisAdi, 2, bos, 2, quint32(boyut));
    while (dizin.size() < 512)
        dizin += giris(QString(), 0, bos, 0, 0);
    return h + fat + dizin + akis;
}

/// A BIFF8 workbook with one sheet: texts in the shared string table, numbers
/// as NUMBER records; sifreli adds the FILEPASS record of a protected workbook.
QByteArray xlsVerisi(const Hucreler &satirlar, bool sifreli = false)
{
    QStringList sst;
    QByteArray hucreler;
    for (int r = 0; r < satirlar.size(); ++r)
        for (int c = 0; c < satirlar[r].size(); ++c) {
            const QVariant &v = satirlar[r][c];
            if (!v.isValid())
                continue;
            QByteArray d;
            u16(d, quint16(r));
            u16(d, quint16(c));
            u16(d, 15);
            if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int) {
                const double x = v.toDouble();
                d.append(reinterpret_cast<const char *>(&x), 8);
                hucreler += kayit(0x0203, d);
            } else {
                if (!sst.contains(v.toString()))
                    sst << v.toString();
                u32(d, quint32(sst.indexOf(v.toString())));
                hucreler += kayit(0x00FD, d);
            }
        }
    auto bof = [](quint16 tur) {
        QByteArray d;
        for (quint16 v : {quint16(0x0600), tur, quint16(0x0DBB), quint16(0x07CC)})
            u16(d, v);
        u32(d, 0);
        u32(d, 6);
        return kayit(0x0809, d);
    };
    QByteArray sstVeri;
    u32(sstVeri, quint32(sst.size()));
    u32(sstVeri, quint32(sst.size()));
    for (const QString &s : sst) {
        u16(sstVeri, quint16(s.size()));
        sstVeri.append(char(1));
        sstVeri += utf16(s);
    }
    auto genel = [&](quint32 sayfaYeri) {
        QByteArray kp;
        u16(kp, 0x04B0);
        QByteArray bs;
        u32(bs, sayfaYeri);
        u16(bs, 0);
        bs.append(char(6)).append(char(1)).append(utf16(QStringLiteral("Sayfa1")));
        return bof(0x0005) + (sifreli ? kayit(0x002F, QByteArray(54, '\1')) : QByteArray()) + kayit(0x0042, kp)
               + kayit(0x0085, bs) + kayit(0x00FC, sstVeri) + kayit(0x000A, {});
    };
    const QByteArray g = genel(quint32(genel(0).size()));
    QByteArray boyut;
    u32(boyut, 0);
    u32(boyut, quint32(satirlar.size()));
    u16(boyut, 0);
    u16(boyut, 6);
    u16(boyut, 0);
    return bilesikDosya(QStringLiteral("Workbook"), g + bof(0x0010) + kayit(0x0200, boyut) + hucreler + kayit(0x000A, {}));
}

void dosyaYaz(const QString &path, const QByteArray &veri)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(veri);
}

/// The list every workbook of these tests holds: Turkish titles to capitalise,
/// a phone typed as a number, a debit, a credit typed as a Turkish text, both,
/// neither, and a row without a title.
Hucreler ornekListe()
{
    return kBaslik + Hucreler{
        {"ayşe yılmaz", "İşletme", "02121112233", 5321234567.0, 150.0, QVariant()},
        {"istanbul gıda", "Bilanço", QVariant(), QVariant(), QVariant(), "1.234,56"},
        {"  Çift Taraflı  ", QVariant(), QVariant(), QVariant(), 10.0, 4.5},
        {"sıfır ltd", QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
        {QVariant(), "Bilanço", QVariant(), QVariant(), 99.0, QVariant()},
    };
}

} // namespace

class TestImport : public QObject
{
    Q_OBJECT
    std::unique_ptr<kvtest::SignedIn> m_db;
    QTemporaryDir m_dir;

    QString yol(const QString &ad) const { return m_dir.filePath(ad); }
    int sayi(const QString &sql) { return m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + sql).toInt(); }
    TfrmExcelImport *pencere() { return new TfrmExcelImport; }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_db = std::make_unique<kvtest::SignedIn>();
    }
    void cleanupTestCase() { m_db.reset(); }
    void init()
    {
        m_db->execute(QStringLiteral("DELETE FROM TBLCARIHAR"));
        m_db->execute(QStringLiteral("DELETE FROM TBLCARIKAYIT"));
        m_db->resetCodeSeries();
        m_db->setUserType(kullaniciTuru::yonetici());
    }

    // Both kinds of workbook read the same rows, as the grid shows them.
    void readsBothKinds_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::newRow("xlsx") << "liste.xlsx";
        QTest::newRow("xls") << "liste.xls";
        QTest::newRow("xls named .xlsx") << "yanlis_ad.xlsx"; // told by its content
    }
    void readsBothKinds()
    {
        QFETCH(QString, ad);
        if (ad == QLatin1String("liste.xlsx"))
            xlsxYaz(yol(ad), ornekListe());
        else
            dosyaYaz(yol(ad), xlsVerisi(ornekListe()));
        const AktarimOkumasi o = aktarimDosyasiOku(yol(ad));
        QVERIFY2(o.ok, qPrintable(o.hata));
        QCOMPARE(o.satirlar.size(), 5);
        QCOMPARE(o.satirlar[0].unvan, QStringLiteral("ayşe yılmaz"));
        QCOMPARE(o.satirlar[0].defterTipi, QStringLiteral("İşletme"));
        QCOMPARE(o.satirlar[0].isTelefon, QStringLiteral("02121112233"));
        QCOMPARE(o.satirlar[0].cepTelefon, QStringLiteral("5321234567")); // a number without its fraction
        QCOMPARE(o.satirlar[0].borc, 150.0);
        QCOMPARE(o.satirlar[0].alacak, 0.0);
        QCOMPARE(o.satirlar[1].alacak, 1234.56);
        QCOMPARE(o.satirlar[2].unvan, QStringLiteral("Çift Taraflı"));
        QCOMPARE(o.satirlar[4].unvan, QString());
    }

    // The window: load, review (Ctrl+Delete drops a row), save; the rows in
    // the database as the import writes them.
    void loadReviewAndSave()
    {
        xlsxYaz(yol(QStringLiteral("kaydet.xlsx")), ornekListe());
        QPointer<TfrmExcelImport> w = pencere();
        w->show();
        msg::Recorder rec;
        TfrmExcelImport::setDosyaSecici([&](QWidget *) { return yol(QStringLiteral("kaydet.xlsx")); });
        QVERIFY(w->barYukleClick());
        TfrmExcelImport::setDosyaSecici({});
        QCOMPARE(rec.lastText(), QStringLiteral("AKTARMA İŞLEMİ TAMAMLANDI."));
        QCOMPARE(w->grCariler->rowCount(), 5);
        QCOMPARE(w->grCariler->displayText(1, QStringLiteral("ALACAKTUTAR")), QStringLiteral("1.234,56 ₺"));
        // "sıfır ltd" leaves the list before the save
        w->grCariler->setCurrentRow(3);
        w->grCariler->view()->setFocus();
        QTest::keyClick(w->grCariler->view(), Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(w->grCariler->rowCount(), 4);

        rec.clear();
        rec.answers = {msg::Answer::Yes};
        QCOMPARE(w->barKaydetClick(), Sonuc::Kaydedildi);
        QCOMPARE(rec.notices, QList<msg::Notice>{msg::Notice::Kaydedildi});
        QVERIFY2(rec.lastText().contains(QStringLiteral("Ünvanı boş olan 1 satır alınmadı.")), qPrintable(rec.lastText()));
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT LIST(CARIKOD || '|' || UNVANSIRKET || '|' || CARITIPI || '|' ||"
                                             " COALESCE(DEFTERTIPI, '-') || '|' || COALESCE(CEPTEL1, '-') || '|' ||"
                                             " CALISMADRM || '|' || DOVIZ || '|' || KAYITDURUMU || '|' || SAVEUSER, ';')"
                                             " FROM (SELECT * FROM TBLCARIKAYIT ORDER BY ID)"))
                     .toString(),
                 QStringLiteral("CR0000000000001|AYŞE YILMAZ|MÜKELLEF|İşletme|5321234567|İyi|TL|Aktif|Admin;"
                                "CR0000000000002|İSTANBUL GIDA|MÜKELLEF|Bilanço||İyi|TL|Aktif|Admin;"
                                "CR0000000000003|ÇİFT TARAFLI|MÜKELLEF|||İyi|TL|Aktif|Admin"));
        // one opening row each: debit, credit, both (the credit's side)
        const QString ay = ayAdi(QDate::currentDate().month());
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT LIST(COALESCE(CAST(BORC AS NUMERIC(18,2)), -1) || '|' ||"
                                             " COALESCE(CAST(ALACAK AS NUMERIC(18,2)), -1) || '|' || GCKOD || '|' ||"
                                             " ISLEMADI || '|' || ISLEMTIPI || '|' || DOVIZ || '|' || ISLEMAYI || '|' ||"
                                             " ACIKLAMA || '|' || IIF(TARIH = CURRENT_DATE, 'bugün', TARIH), ';')"
                                             " FROM (SELECT * FROM TBLCARIHAR ORDER BY ID)"))
                     .toString(),
                 QStringLiteral("150.00|-1.00|C|Toplam Çıkış|CA|TL|%1|CARİ AÇILIŞ KARTI|bugün;"
                                "-1.00|1234.56|G|Toplam Giriş|CA|TL|%1|CARİ AÇILIŞ KARTI|bugün;"
                                "10.00|4.50|G|Toplam Giriş|CA|TL|%1|CARİ AÇILIŞ KARTI|bugün")
                     .arg(ay));

        // a second press does not bring the same clients in again
        rec.clear();
        QCOMPARE(w->barKaydetClick(), Sonuc::Reddedildi);
        QCOMPARE(sayi(QStringLiteral("TBLCARIKAYIT")), 3);
        delete w.data();
    }

    // A client with no amount gets an opening row without one; a title already
    // used (by a client or an earlier row) is reported and left out; the
    // question answered No writes nothing.
    void saveRules()
    {
        m_db->execute(QStringLiteral("INSERT INTO TBLCARIKAYIT (CARIKOD, UNVANSIRKET, KAYITDURUMU) VALUES ('X', 'ESKİ', 'Aktif')"));
        const QVector<AktarimSatiri> liste = {{QStringLiteral("eski"), {}, {}, {}, 5, 0},
                                              {QStringLiteral("yeni"), {}, {}, {}, 0, 0},
                                              {QStringLiteral("YENİ"), {}, {}, {}, 7, 0}};
        QPointer<TfrmExcelImport> w = pencere();
        for (const AktarimSatiri &s : liste)
            w->dxMemCari->appendRow(QVariantList{s.unvan, s.defterTipi, s.isTelefon, s.cepTelefon, s.borc, s.alacak});
        msg::Recorder rec;
        rec.answers = {msg::Answer::No};
        QCOMPARE(w->barKaydetClick(), Sonuc::Reddedildi);
        QCOMPARE(sayi(QStringLiteral("TBLCARIKAYIT")), 1);

        rec.clear();
        rec.answers = {msg::Answer::Yes};
        QCOMPARE(w->barKaydetClick(), Sonuc::Kaydedildi);
        QVERIFY2(rec.lastText().contains(QStringLiteral("Ünvanı kayıtlı olan 2 satır alınmadı: ESKİ, YENİ")),
                 qPrintable(rec.lastText()));
        QCOMPARE(sayi(QStringLiteral("TBLCARIKAYIT")), 2);
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT IIF(BORC IS NULL, '-', BORC) || '|' || IIF(ALACAK IS NULL, '-', ALACAK) || '|' ||"
                                             " COALESCE(GCKOD, '-') || '|' || COALESCE(ISLEMADI, '-') FROM TBLCARIHAR"))
                     .toString(),
                 QStringLiteral("-|-|-|-"));
        delete w.data();

        // nothing new at all: refused with the reasons, no saved notice
        w = pencere();
        w->dxMemCari->appendRow(QVariantList{QStringLiteral("yeni"), {}, {}, {}, 1.0, 0.0});
        rec.clear();
        rec.answers = {msg::Answer::Yes};
        QCOMPARE(w->barKaydetClick(), Sonuc::Reddedildi);
        QVERIFY(rec.notices.isEmpty());
        QVERIFY(rec.lastText().startsWith(QStringLiteral("Aktarılacak yeni kayıt yok.")));
        delete w.data();
    }

    // Guests are refused, an empty grid says so, and a failing row rolls the
    // whole import back.
    void refusalsAndRollback()
    {
        QPointer<TfrmExcelImport> w = pencere();
        msg::Recorder rec;
        QCOMPARE(w->barKaydetClick(), Sonuc::Reddedildi);
        QCOMPARE(rec.lastText(), QStringLiteral("CARİ KAYIT TABLOSUNA AKTARILACAK KAYIT BULUNAMADI."));

        w->dxMemCari->appendRow(QVariantList{QStringLiteral("bir"), {}, {}, {}, 1.0, 0.0});
        // a book type wider than its column: the database refuses the second client
        w->dxMemCari->appendRow(QVariantList{QStringLiteral("iki"), QString(40, QLatin1Char('x')), {}, {}, 1.0, 0.0});
        m_db->setUserType(kullaniciTuru::misafir());
        rec.clear();
        QCOMPARE(w->barKaydetClick(), Sonuc::Reddedildi);
        QCOMPARE(rec.lastText(), QStringLiteral("Misafir Kullanıcılar SİLME ve DÜZENLEME yapamaz"));
        m_db->setUserType(kullaniciTuru::kullanici());
        rec.clear();
        rec.answers = {msg::Answer::Yes};
        QCOMPARE(w->barKaydetClick(), Sonuc::Kaydedilmedi);
        QCOMPARE(rec.notices, QList<msg::Notice>{msg::Notice::Kaydedilmedi});
        QCOMPARE(sayi(QStringLiteral("TBLCARIKAYIT")), 0);
        QCOMPARE(sayi(QStringLiteral("TBLCARIHAR")), 0);
        delete w.data();
    }

    // Files the import must refuse: each one a clear message, an empty grid
    // and nothing written.
    void refusesWhatIsNoWorkbook_data()
    {
        QTest::addColumn<QByteArray>("veri");
        QTest::addColumn<QString>("mesaj");
        QByteArray xlsx;
        {
            xlsxYaz(yol(QStringLiteral("tam.xlsx")), ornekListe());
            QFile f(yol(QStringLiteral("tam.xlsx")));
            QVERIFY(f.open(QIODevice::ReadOnly));
            xlsx = f.readAll();
        }
        const QByteArray xls = xlsVerisi(ornekListe());
        QTest::newRow("empty file") << QByteArray() << "Seçilen dosya boş";
        QTest::newRow("a text file") << QByteArray("Ünvan;Borç\nAYŞE;150\n") << "bir Excel çalışma kitabı (.xlsx, .xls) değil";
        QTest::newRow("a PDF") << QByteArray("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n") << "bir Excel çalışma kitabı (.xlsx, .xls) değil";
        QTest::newRow("cut xlsx") << xlsx.left(xlsx.size() / 2) << "Çalışma kitabı okunamadı";
        QTest::newRow("cut xls") << xls.left(1536) << "Çalışma kitabı okunamadı";
        QTest::newRow("a zip that is no workbook") << [] {
            QByteArray z = QByteArray::fromHex("504B0506") + QByteArray(18, '\0'); // an empty zip
            return z;
        }() << "Çalışma kitabı okunamadı";
        QTest::newRow("compound file of another kind")
            << bilesikDosya(QStringLiteral("WordDocument"), QByteArray(100, 'x')) << "Çalışma kitabı okunamadı";
        QTest::newRow("xlsx with a password")
            << bilesikDosya(QStringLiteral("EncryptedPackage"), QByteArray(5000, '\x5a')) << "şifreli";
        QTest::newRow("xls with a password") << xlsVerisi(ornekListe(), true) << "şifreli";
        Hucreler yaziTutar = kBaslik + Hucreler{{"A", {}, {}, {}, "yüz elli", {}}};
        QTest::newRow("a word in the debit column") << xlsVerisi(yaziTutar) << "2. satırın E sütunundaki \"yüz elli\" bir tutar değil.";
    }
    void refusesWhatIsNoWorkbook()
    {
        QFETCH(QByteArray, veri);
        QFETCH(QString, mesaj);
        const QString p = yol(QStringLiteral("red.xlsx"));
        dosyaYaz(p, veri);
        QPointer<TfrmExcelImport> w = pencere();
        w->dxMemCari->appendRow(QVariantList{QStringLiteral("önceki"), {}, {}, {}, 1.0, 0.0});
        msg::Recorder rec;
        QVERIFY(!w->yukle(p));
        QCOMPARE(rec.messages.size(), 1);
        QVERIFY2(rec.lastText().contains(mesaj), qPrintable(rec.lastText()));
        QCOMPARE(w->grCariler->rowCount(), 0);
        rec.clear();
        QCOMPARE(w->barKaydetClick(), Sonuc::Reddedildi);
        QCOMPARE(sayi(QStringLiteral("TBLCARIKAYIT")), 0);
        delete w.data();
    }

    // The template of an empty grid holds the header alone; filled in, it
    // loads one grid row per data row. A cancelled file dialog leaves the grid empty.
    void templateRoundTrip()
    {
        QPointer<TfrmExcelImport> w = pencere();
        Grid::setSaveFileHook([&](QWidget *, const QString &) { return yol(QStringLiteral("sablon.xlsx")); });
        QVERIFY(w->barSablonClick());
        Grid::setSaveFileHook({});
        const XlsxSheet s = XlsxReader::readFirstSheet(yol(QStringLiteral("sablon.xlsx")));
        QCOMPARE(s.rowCount(), 1);
        QCOMPARE(s.row(0), (QVariantList{"Ünvan / Şirket", "Defter Tipi", "İş Telefon", "Cep Telefon", "Borç Tutarı",
                                          "Alacak Tutarı"}));
        msg::Recorder rec;
        QVERIFY(w->yukle(yol(QStringLiteral("sablon.xlsx"))));
        QCOMPARE(rec.lastText(), QStringLiteral("AKTARMA İŞLEMİ TAMAMLANDI."));
        QCOMPARE(w->grCariler->rowCount(), 0);

        w->dxMemCari->appendRow(QVariantList{QStringLiteral("dolu"), {}, {}, {}, 1.0, 0.0});
        TfrmExcelImport::setDosyaSecici([](QWidget *) { return QString(); });
        QVERIFY(!w->barYukleClick());
        TfrmExcelImport::setDosyaSecici({});
        QCOMPARE(w->grCariler->rowCount(), 0);
        delete w.data();
    }
};

KV_TEST_MAIN(TestImport)
#include "tst_import.moc"
