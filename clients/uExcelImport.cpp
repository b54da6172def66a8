/*
 * Reads client rows from a spreadsheet into an in-memory table, lets the user remove some, and
 * writes the rest in one transaction. barYukleClick() finds the path and yukle() fills dxMemCari;
 * barKaydetClick() turns the table back into records with satirlar() and passes them to
 * excelAktar(). The flag m_aktarildi links both ends: a load clears it, a successful save sets it,
 * and while it is set a further save is refused.
 */
#include "clients/uExcelImport.h"
#include "data/PencereAdlari.h"

#include "clients/FormParts.h"
#include "platform/FormKit.h"
#include "platform/grid/Grid.h"
#include "platform/Messages.h"
#include "platform/RowModel.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace kv {

namespace {

// One chooser for the whole program, created at first use. It is returned by reference so that
// setDosyaSecici() can replace it for windows already open as well.
TfrmExcelImport::DosyaSecici &dosyaSecici()
{
    static TfrmExcelImport::DosyaSecici s;
    return s;
}

// The order is binding: yukle() builds its rows by position, so the fifth value of a row lands in
// BORCTUTAR. A field added or moved here needs the same change there.
const QStringList kAlanlar = {QStringLiteral("UNVANSIRKET"), QStringLiteral("DEFTERTIPI"),
                              QStringLiteral("ISTELEFON"),   QStringLiteral("CEPTEL1"),
                              QStringLiteral("BORCTUTAR"),   QStringLiteral("ALACAKTUTAR")};

/// The wait cursor while a workbook is read, restored however the read ends.
struct BeklemeImleci
{
    // Qt stacks override cursors, so each set needs exactly one restore. Tying the pair to an
    // object's lifetime keeps that balance even when the read throws.
    BeklemeImleci() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BeklemeImleci() { QApplication::restoreOverrideCursor(); }
};

} // namespace

void TfrmExcelImport::setDosyaSecici(DosyaSecici secici) { dosyaSecici() = std::move(secici); }

TfrmExcelImport::TfrmExcelImport(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(pencere::TfrmExcelImport);
    setWindowTitle(QStringLiteral("EXCELDEN YÜKLE"));

    auto komut = [this](const QString &metin, const QString &ipucu, const char *ad) {
        auto *a = new QAction(metin, this);
        a->setObjectName(QString::fromLatin1(ad));
        a->setToolTip(ipucu);
        return a;
    };
    barSablon = komut(QStringLiteral("Şablon"), QStringLiteral("Şablon Oluştur"), "barSablon");
    barYukle = komut(QStringLiteral("Yükle"), QStringLiteral("Excelden Yükle"), "barYukle");
    barKaydet = komut(QStringLiteral("Kaydet"), QStringLiteral("Kaydet"), "barKaydet");
    barKapat = komut(QStringLiteral("Kapat"), QStringLiteral("Kapat"), "barKapat");
    UstKomut = new QToolBar(this);
    UstKomut->setObjectName(QStringLiteral("UstKomut"));
    UstKomut->setToolButtonStyle(Qt::ToolButtonTextOnly);
    UstKomut->addAction(barSablon);
    UstKomut->addAction(barYukle);
    UstKomut->addSeparator();
    UstKomut->addAction(barKaydet);
    UstKomut->addSeparator();
    UstKomut->addAction(barKapat);

    dxMemCari = new RowModel(kAlanlar, this);
    const QString tl = QStringLiteral(",0.00 ₺;-,0.00 ₺");
    grCariler = new Grid(this);
    grCariler->setObjectName(QStringLiteral("grCariler"));
    grCariler->setColumns({
        GridColumn::text(QStringLiteral("UNVANSIRKET"), QStringLiteral("Ünvan / Şirket"), 300),
        GridColumn::text(QStringLiteral("DEFTERTIPI"), QStringLiteral("Defter Tipi"), 110),
        GridColumn::text(QStringLiteral("ISTELEFON"), QStringLiteral("İş Telefon"), 120),
        GridColumn::text(QStringLiteral("CEPTEL1"), QStringLiteral("Cep Telefon"), 120),
        GridColumn::number(QStringLiteral("BORCTUTAR"), QStringLiteral("Borç Tutarı"), tl, 120),
        GridColumn::number(QStringLiteral("ALACAKTUTAR"), QStringLiteral("Alacak Tutarı"), tl, 120),
    });
    grCariler->setKeyField(QString());
    grCariler->setModel(dxMemCari);
    grCariler->setNavigatorVisible(true);
    grCariler->setIncrementalSearchColumn(QStringLiteral("UNVANSIRKET"));
    grCariler->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    tekerlekSatirGezer(grCariler);

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    lay->addWidget(UstKomut);
    lay->addWidget(grCariler, 1);

    connect(barSablon, &QAction::triggered, this, [this] { barSablonClick(); });
    connect(barYukle, &QAction::triggered, this, [this] { barYukleClick(); });
    connect(barKaydet, &QAction::triggered, this, [this] { barKaydetClick(); });
    connect(barKapat, &QAction::triggered, this, &QWidget::close);

    m_keys = new FunctionKeys(this);
    m_keys->bind(Qt::Key_Escape, [this] { close(); });
    // a row leaves the list at once, without a question
    m_keys->bind(Qt::CTRL | Qt::Key_Delete, [this] {
        // The current row is a shown row and is negative when there is none. sourceRow() finds the
        // table row behind it, which differs once the grid is sorted or filtered.
        const int r = grCariler->currentRow();
        if (r >= 0)
            dxMemCari->removeRow(grCariler->sourceRow(r));
    });

    resize(950, 520);
}

TfrmExcelImport::~TfrmExcelImport() = default;

// Reads the table and not the grid, so a filter or a sort in the grid neither leaves rows out nor
// changes their order. An amount that is missing or is not a number becomes 0.
QVector<AktarimSatiri> TfrmExcelImport::satirlar() const
{
    QVector<AktarimSatiri> l;
    for (int r = 0; r < dxMemCari->count(); ++r) {
        AktarimSatiri s;
        s.unvan = dxMemCari->value(r, QStringLiteral("UNVANSIRKET")).toString();
        s.defterTipi = dxMemCari->value(r, QStringLiteral("DEFTERTIPI")).toString();
        s.isTelefon = dxMemCari->value(r, QStringLiteral("ISTELEFON")).toString();
        s.cepTelefon = dxMemCari->value(r, QStringLiteral("CEPTEL1")).toString();
        s.borc = dxMemCari->value(r, QStringLiteral("BORCTUTAR")).toDouble();
        s.alacak = dxMemCari->value(r, QStringLiteral("ALACAKTUTAR")).toDouble();
        l << s;
    }
    return l;
}

bool TfrmExcelImport::barSablonClick() { return grCariler->exportWithDialog(this); }

bool TfrmExcelImport::barYukleClick()
{
    // the old rows go, whatever the user then chooses
    dxMemCari->clear();
    // The flag speaks of the rows in the table, so it falls together with them. After a cancelled
    // dialog the table is empty, and a save then stops at the check for no rows.
    m_aktarildi = false;
    // The first call only tests whether a chooser is set; the second one runs it with this window
    // as parent.
    const QString path = dosyaSecici()
                             ? dosyaSecici()(this)
                             : QFileDialog::getOpenFileName(this, QStringLiteral("Excel Dosyası Seç"), QString(),
                                                            QStringLiteral("Excel Çalışma Kitabı (*.xlsx *.xls);;"
                                                                           "Tüm Dosyalar (*)"));
    if (path.isEmpty())
        return false;
    return yukle(path);
}

// Clears the table and the flag itself because it can also be called directly with a path. A
// failed read therefore leaves no rows of an earlier workbook behind.
bool TfrmExcelImport::yukle(const QString &path)
{
    dxMemCari->clear();
    m_aktarildi = false;
    AktarimOkumasi o;
    {
        // The block ends before any message is shown, so the message boxes below open with the
        // normal cursor.
        BeklemeImleci imlec;
        o = aktarimDosyasiOku(path);
    }
    if (!o.ok) {
        msg::show(o.hata, QStringLiteral("Excelden Yükle"), msg::Icon::Warning, msg::Buttons::Ok, msg::Answer::Ok, this);
        return false;
    }
    // Values are placed by position and must stay in the order of kAlanlar.
    QVector<QVariantList> rows;
    rows.reserve(o.satirlar.size());
    for (const AktarimSatiri &s : o.satirlar)
        rows.append({s.unvan, s.defterTipi, s.isTelefon, s.cepTelefon, s.borc, s.alacak});
    dxMemCari->setRows(std::move(rows));
    // The text refers to the load into the grid; nothing has reached the database at this point.
    msg::show(QStringLiteral("AKTARMA İŞLEMİ TAMAMLANDI."), QString(), msg::Icon::Information, msg::Buttons::Ok,
              msg::Answer::Ok, this);
    return true;
}

// The steps share liste and sonuc by reference: the check fills the list, the write uses it and
// fills the result, and the code after kaydet() reads that result. Both must therefore outlive the
// call.
Sonuc TfrmExcelImport::barKaydetClick()
{
    QVector<AktarimSatiri> liste;
    AktarimSonucu sonuc;
    KayitIstegi r;
    r.komut = komut::ad(pencere::TfrmExcelImport, komut::barKaydetClick);
    // The question comes last, so the user is not asked to confirm a save that an earlier check
    // refuses. The rows are copied only after a yes.
    r.zorunlu = [&] {
        if (dxMemCari->count() == 0) {
            msg::show(QStringLiteral("CARİ KAYIT TABLOSUNA AKTARILACAK KAYIT BULUNAMADI."), QString(),
                      msg::Icon::Warning, msg::Buttons::Ok, msg::Answer::Ok, this);
            return false;
        }
        // a second press would bring the same clients in again
        if (m_aktarildi) {
            msg::show(QStringLiteral("Bu liste CARİ KAYIT TABLOSUNA aktarıldı. Yeni bir liste için dosyayı "
                                     "yeniden yükleyiniz."),
                      QString(), msg::Icon::Warning, msg::Buttons::Ok, msg::Answer::Ok, this);
            return false;
        }
        if (!msg::ask(QStringLiteral("CARİ KAYIT TABLOSUNA KAYIT İŞLEMİ BAŞLAYACAKTIR. BAŞLASIN MI.?"),
                      QStringLiteral("Onay"), msg::Answer::Yes, msg::Icon::Question, this))
            return false;
        liste = satirlar();
        return true;
    };
    r.yaz = [&](fb::Transaction &tr) {
        sonuc = excelAktar(tr, liste);
        // When no client was added, the exception ends the write and carries the summary as its
        // message. Without it, a list of five rows with none added would count as saved and set
        // m_aktarildi.
        if (sonuc.eklenen == 0)
            throw KorumaRed(QStringLiteral("Aktarılacak yeni kayıt yok.\n") + aktarimOzeti(sonuc),
                            QStringLiteral("Excelden Yükle"));
    };
    r.kaydedildi = [&] {
        // Set only after a successful save, so a refused or failed one can be tried again with the
        // same rows.
        m_aktarildi = true;
        // the pickers list the new clients
        cariLookupYenile();
    };
    const Sonuc s = kaydet(r);
    // A partial result is explained afterwards: of ten rows with eight added, one without a title
    // and one already registered, the summary is shown. When all were added, no further message
    // appears here.
    if (s == Sonuc::Kaydedildi && (sonuc.bosUnvan > 0 || !sonuc.kayitliUnvanlar.isEmpty()))
        msg::show(aktarimOzeti(sonuc), QStringLiteral("Excelden Yükle"), msg::Icon::Information, msg::Buttons::Ok,
                  msg::Answer::Ok, this);
    return s;
}

} // namespace kv
