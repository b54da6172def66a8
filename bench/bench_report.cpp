// Times a statement-like report: one client with 5,000 movement rows refilled per
// master row, and 500 clients of 10 rows each on their own pages, to PDF.
//   bench_report [rows]

#include "platform/report/Report.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPainter>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <cstdio>

using namespace kv::report;

namespace {

// Fills Qt item models with made-up rows, binds them to the XML layout below and prints how long
// page preparation and PDF writing take. The company and master models are complete before the
// report starts, while the movements wait in a plain list per client and pass through one shared
// detail model. A hook swaps that model's contents for each master row, so the rebuilding counts
// as part of the report's work. The dataset and field names in the layout have to match the names
// bound in run and the model headers, and the bands refer to each other by name in the same way.
const char *kLayout = R"(<report name="bench">
<page paper="A4" marginLeft="10" marginTop="10" marginRight="10" marginBottom="10" font="DejaVu Sans" fontSize="8"/>
<dataset name="dbSirAdresBil"/><dataset name="dbCariListeMaster"/><dataset name="dbCariListeDetay"/>
<variable name="MmParaAdi">TL</variable>
<band type="ReportTitle" name="Baslik" height="28">
  <picture name="AMPLEM" width="30" height="25" dataset="dbSirAdresBil" field="AMPLEM"/>
  <text name="SIRKETADI" left="35" width="150" height="7" fontSize="12" bold="true">[dbSirAdresBil."SIRKETADI"]</text>
  <text name="ADRES" left="35" top="8" width="150" height="5">Adres : [dbSirAdresBil."ADRES"]</text>
  <text name="TELEFON" left="35" top="13" width="150" height="5">Tlf : [dbSirAdresBil."TELEFON"]</text>
</band>
<band type="PageHeader" name="SayfaBasi" height="8">
  <text name="Ekstre" width="190" height="7" fontSize="11" bold="true" align="center">Cari Kayıt Ekstresi - HESAP [MmParaAdi]</text>
</band>
<band type="MasterData" name="Cari" dataset="dbCariListeMaster" height="8" startNewPage="true">
  <text name="Unvan" width="140" height="6" bold="true">[dbCariListeMaster."UNVANSIRKET"]</text>
  <text name="DosyaNo" left="140" width="50" height="6" align="right">DOSYA NO [dbCariListeMaster."DOSYANO"]</text>
</band>
<band type="DataHeader" name="Kolonlar" for="Hareket" height="6" reprintOnNewPage="true">
  <text name="h1" width="20" height="6" frame="all" bold="true" fill="#e0e0e0">TARİH</text>
  <text name="h2" left="20" width="40" height="6" frame="all" bold="true" fill="#e0e0e0">İŞLEM ADI</text>
  <text name="h3" left="60" width="50" height="6" frame="all" bold="true" fill="#e0e0e0">AÇIKLAMA</text>
  <text name="h4" left="110" width="25" height="6" frame="all" bold="true" fill="#e0e0e0" align="right">BORÇ</text>
  <text name="h5" left="135" width="25" height="6" frame="all" bold="true" fill="#e0e0e0" align="right">ALACAK</text>
  <text name="h6" left="160" width="30" height="6" frame="all" bold="true" fill="#e0e0e0" align="right">BAKİYE</text>
</band>
<band type="DetailData" name="Hareket" dataset="dbCariListeDetay" master="Cari" height="5">
  <text name="d1" width="20" height="5" frame="left,bottom" format="dd.mm.yyyy">[dbCariListeDetay."TARIH"]</text>
  <text name="d2" left="20" width="40" height="5" frame="left,bottom">[dbCariListeDetay."ISLEMADI"]</text>
  <text name="d3" left="60" width="50" height="5" frame="left,bottom">[dbCariListeDetay."ACIKLAMA"]</text>
  <text name="d4" left="110" width="25" height="5" frame="left,bottom" align="right" hideZeros="true" format="[CASE(dbCariListeDetay.&quot;DOVIZ&quot;, 'TL', '#,##0.00 ₺', 'DOLAR', '#,##0.00 $', 'EURO', '#,##0.00 €', '#,##0.00 ')]">[dbCariListeDetay."BORC"]</text>
  <text name="d5" left="135" width="25" height="5" frame="left,bottom" align="right" hideZeros="true" format=",0.00">[dbCariListeDetay."ALACAK"]</text>
  <text name="d6" left="160" width="30" height="5" frame="left,right,bottom" align="right" format=",0.00">[dbCariListeDetay."BAKIYE"]</text>
</band>
<band type="DataFooter" name="Toplam" for="Hareket" height="6">
  <text name="t1" left="60" width="50" height="6" bold="true" align="right">TOPLAM</text>
  <text name="t2" left="110" width="25" height="6" bold="true" align="right" format=",0.00">[SUM(dbCariListeDetay."BORC", Hareket)]</text>
  <text name="t3" left="135" width="25" height="6" bold="true" align="right" format=",0.00">[SUM(dbCariListeDetay."ALACAK", Hareket)]</text>
</band>
<band type="PageFooter" name="SayfaSonu" height="6">
  <text name="Tarih" width="90" height="5">[Date] - [Time]</text>
  <text name="Sayfa" left="100" width="90" height="5" align="right">[TotalPages] - [Page]</text>
</band>
</report>)";

// The model starts with columns but no rows, and the parent owns it, so callers never delete it.
QStandardItemModel *table(const QStringList &fields, QObject *parent)
{
    auto *m = new QStandardItemModel(0, int(fields.size()), parent);
    // Field names go under Qt::UserRole, not the display role, so reading a header's display text
    // would not return them.
    for (int c = 0; c < fields.size(); ++c)
        m->setHeaderData(c, Qt::Horizontal, fields[c], Qt::UserRole);
    return m;
}

// Values are matched to columns by position, so their order must follow the field list given to
// table().
void addRow(QStandardItemModel *m, const QVariantList &values)
{
    QList<QStandardItem *> items;
    for (const QVariant &v : values) {
        auto *it = new QStandardItem;
        // The item keeps the QVariant as it is, so dates, numbers and image bytes reach the model
        // with their own types instead of as text.
        it->setData(v, Qt::EditRole);
        items << it;
    }
    // The model takes ownership of the items here, and they are deleted when their row is removed.
    m->appendRow(items);
}

struct Movement
{
    int client;
    QVariantList values;
};

void run(const char *title, int clients, int rowsPerClient, const QString &pdf)
{
    // Declared before the report, so it is destroyed after it and the models it owns outlive the
    // report that uses them.
    QObject owner;
    auto *company = table({"SIRKETADI", "ADRES", "TELEFON", "AMPLEM"}, &owner);
    QImage logo(300, 200, QImage::Format_RGB32);
    logo.fill(QColor(30, 80, 160));
    {
        // The inner block ends the painter before the image is encoded below.
        QPainter p(&logo);
        p.fillRect(40, 40, 220, 120, Qt::white);
    }
    // The logo is encoded to PNG in memory, so the picture field holds image bytes and no file is
    // needed.
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    logo.save(&buf, "PNG");
    addRow(company, {"ÖRNEK MALİ MÜŞAVİRLİK", "Atatürk Cad. No: 1 Çankaya / Ankara", "0312 000 00 00", png});

    auto *master = table({"ID", "DOSYANO", "UNVANSIRKET"}, &owner);
    // Indexed by master row: entry 0 holds the movements of the client whose ID is 1.
    QList<QList<QVariantList>> rowsOf(clients);
    static const char *const currencies[] = {"TL", "TL", "TL", "DOLAR", "EURO"};
    for (int c = 0; c < clients; ++c) {
        addRow(master, {c + 1, QStringLiteral("%1").arg(c + 1, 5, 10, QChar(u'0')),
                        QStringLiteral("MÜŞTERİ %1 TİCARET LTD. ŞTİ.").arg(c + 1)});
        double balance = 0;
        for (int i = 0; i < rowsPerClient; ++i) {
            // Two debits are followed by one credit, so the running balance moves both ways.
            const bool debit = i % 3 != 2;
            // Amounts run from 100 to 999.75 in quarters, which a double holds exactly. For i = 0,
            // 1, 2 they are 100, 137.25 and 174.5; the third is a credit, so the balance goes 100,
            // 237.25, 62.75.
            const double amount = 100 + (i * 37 % 900) + 0.25 * (i % 4);
            balance += debit ? amount : -amount;
            // The side not used is 0.0, which the layout's hideZeros applies to. Dates repeat
            // after 365 rows, and the currency cycles every five rows, which drives the layout's
            // CASE format for BORC.
            rowsOf[c] << QVariantList{QDate(2025, 1, 1).addDays(i % 365), debit ? "Muhasebe Ücreti" : "Tahsilat",
                                      QStringLiteral("Açıklama satırı %1").arg(i + 1), debit ? amount : 0.0,
                                      debit ? 0.0 : amount, balance, currencies[i % 5]};
        }
    }
    // Left empty on purpose: the hook below fills it for one client at a time.
    auto *detail = table({"TARIH", "ISLEMADI", "ACIKLAMA", "BORC", "ALACAK", "BAKIYE", "DOVIZ"}, &owner);

    Report r;
    const Result loaded = r.loadFromData(kLayout);
    if (!loaded) {
        std::printf("layout: %s\n", qPrintable(loaded.message));
        return;
    }
    r.setDataset(QStringLiteral("dbSirAdresBil"), company);
    r.setDataset(QStringLiteral("dbCariListeMaster"), master);
    r.setDataset(QStringLiteral("dbCariListeDetay"), detail);
    // As the data module does: the detail is rebuilt whenever the master moves.
    r.setMasterRowHook([&](const QString &, int row) {
        // Drops the previous client's rows but keeps the columns and their field names, so the
        // report's binding to this model stays valid.
        detail->setRowCount(0);
        for (const QVariantList &v : rowsOf[row])
            addRow(detail, v);
    });

    // Started after the data is generated and the layout parsed, so neither counts in the figures.
    QElapsedTimer t;
    t.start();
    const Result prepared = r.prepare();
    const qint64 prepareMs = t.elapsed();
    if (!prepared) {
        std::printf("prepare: %s\n", qPrintable(prepared.message));
        return;
    }
    // Restarted so that the PDF time does not include preparation.
    t.restart();
    const Result written = writePdf(r.pages(), pdf, r.layout().name);
    const qint64 pdfMs = t.elapsed();
    if (!written) {
        std::printf("pdf: %s\n", qPrintable(written.message));
        return;
    }
    // The size is read after timing has ended, and the integer division drops any part of a
    // kilobyte.
    std::printf("%s: %d rows, %d pages, prepare %.2f s, PDF %.2f s, total %.2f s, %lld KB\n", title,
                clients * rowsPerClient, r.pageCount(), prepareMs / 1000.0, pdfMs / 1000.0,
                (prepareMs + pdfMs) / 1000.0, QFileInfo(pdf).size() / 1024);
}

} // namespace

int main(int argc, char **argv)
{
    // Has to come before QApplication is constructed, because that is when Qt picks its platform
    // plugin. An existing display or an explicit choice is left alone.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The argument changes only the first run. atoi gives 0 for text that is not a number, which
    // is raised to 1 row.
    const int rows = argc > 1 ? std::max(1, atoi(argv[1])) : 5000;
    QTemporaryDir dir;
    run("one client", 1, rows, dir.filePath(QStringLiteral("one.pdf")));
    run("all clients", 500, 10, dir.filePath(QStringLiteral("all.pdf")));
    // The temporary folder is deleted when main ends, so the PDFs are copied to the working
    // directory on request. The variable only has to exist, and QFile::copy does not replace a
    // file already there.
    if (qEnvironmentVariableIsSet("BENCH_KEEP")) {
        QFile::copy(dir.filePath(QStringLiteral("one.pdf")), QStringLiteral("bench_report_one.pdf"));
        QFile::copy(dir.filePath(QStringLiteral("all.pdf")), QStringLiteral("bench_report_all.pdf"));
    }
    return 0;
}
