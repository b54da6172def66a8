/*
 * Fills a fixed-size dialog with the client table in file-number order and lets the user export it
 * or open a client's card from it. The constructor asks once whether the user is an administrator,
 * and that single answer picks both the SQL text and the grid's columns. It then binds the grid to
 * the dialog's own query and runs the first listing. A double click on a row leads to kartAc,
 * which takes the client's ID from that row.
 */
#include "clients/uMuhasebeUcreti.h"
#include "data/PencereAdlari.h"

#include "clients/ClientCard.h"
#include "clients/uCariListe.h"
#include "data/DataQuery.h"
#include "data/uDmDac.h"
#include "data/uGlobals.h"
#include "platform/grid/Grid.h"
#include "platform/Messages.h"
#include "platform/WindowRegistry.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

namespace {
// Both selects must deliver ID: the grid has no column for it, but kartAc reads it from the row to
// find the card.
const QString kHepsi = QStringLiteral("select * from TBLCARIKAYIT Order By DOSYANO");
// the same rows without the fee, for anyone but the administrator
const QString kUcretsiz = QStringLiteral("select ID, CARIKOD, DOSYANO, BASLAMATARIHI, CALISMADRM, CARITIPI, "
                                         "UNVANSIRKET, ISTELEFON, CEPTEL1, DOVIZ, KAYITDURUMU "
                                         "from TBLCARIKAYIT Order By DOSYANO");
} // namespace

TfrmMuhasebeUcreti::TfrmMuhasebeUcreti(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(pencere::TfrmMuhasebeUcreti);
    setWindowTitle(QStringLiteral("Muhasebe Ücret Listesi"));
    TfrmDmDac *dm = TfrmDmDac::create();
    // Kept in a member so that the select and the fee column follow the same answer; a fee column
    // over kUcretsiz would have no field behind it.
    m_ucretGorunur = yoneticiMi();
    m_sorgu = new DataQuery(QStringLiteral("QryMuhasebeUcreti"), dm->FDTransSORGU,
                            m_ucretGorunur ? kHepsi : kUcretsiz, this);
    m_sorgu->resetSql();

    grMuhasebeUcreti = new Grid(this);
    grMuhasebeUcreti->setObjectName(QStringLiteral("grMuhasebeUcreti"));
    QVector<GridColumn> kolonlar = {
        GridColumn::text(QStringLiteral("DOSYANO"), QStringLiteral("Dosya No"), 85),
        GridColumn::date(QStringLiteral("BASLAMATARIHI"), QStringLiteral("Başlama Tarihi"), 120).centred().hide(),
        GridColumn::text(QStringLiteral("CALISMADRM"), QStringLiteral("Çalışma Durumu"), 135).hide(),
        GridColumn::text(QStringLiteral("CARITIPI"), QStringLiteral("Cari Tipi"), 110).hide(),
        GridColumn::text(QStringLiteral("UNVANSIRKET"), QStringLiteral("Ünvan / Şirket"), 380),
    };
    // a column the user could show again from the header's menu is no way to hide a fee
    if (m_ucretGorunur)
        kolonlar << GridColumn::amount(QStringLiteral("AYLIKMUHUCRET"), QStringLiteral("Muhasebe Ücreti"), 140)
                        .withSum(QStringLiteral("#,#.00"));
    // Appended after the optional fee, so the fee stands between the title and the phone columns
    // when it is there, and nothing else shifts when it is not.
    kolonlar << GridColumn::text(QStringLiteral("ISTELEFON"), QStringLiteral("İş Telefon"), 135)
                    .withDisplay(telefonMaskesi)
                    .hide()
             << GridColumn::text(QStringLiteral("CEPTEL1"), QStringLiteral("Cep Telefon"), 135)
                    .withDisplay(telefonMaskesi)
                    .hide()
             << GridColumn::text(QStringLiteral("DOVIZ"), QStringLiteral("Hesap"), 60).noSearch()
             << GridColumn::text(QStringLiteral("KAYITDURUMU"), QStringLiteral("Durum"), 70)
             << GridColumn::filler().noFocus().noSort().noFilter().noSearch();
    grMuhasebeUcreti->setColumns(kolonlar);
    grMuhasebeUcreti->setNavigatorVisible(true);
    grMuhasebeUcreti->setModel(m_sorgu);
    grMuhasebeUcreti->setFindPanelVisible(true);

    btnExcel = new QPushButton(QStringLiteral("Excel Gönder"), this);
    btnExcel->setObjectName(QStringLiteral("btnExcel"));
    btnKapat = new QPushButton(QStringLiteral("Kapat"), this);
    btnKapat->setObjectName(QStringLiteral("btnKapat"));
    // Buttons in a QDialog are auto-default unless told otherwise, so Enter pressed elsewhere in
    // the window, such as in the find panel, could close it or start an export.
    btnKapat->setAutoDefault(false);
    btnExcel->setAutoDefault(false);

    auto *alt = new QHBoxLayout;
    alt->addWidget(btnExcel);
    alt->addStretch();
    alt->addWidget(btnKapat);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(grMuhasebeUcreti, 1);
    lay->addLayout(alt);

    connect(btnExcel, &QPushButton::clicked, this, [this] { btnExcelClick(); });
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
    connect(grMuhasebeUcreti, &Grid::rowDoubleClicked, this, &TfrmMuhasebeUcreti::kartAc);

    setFixedSize(900, 560);
    // Comes last because the grid must already be bound to the query and a failed read uses the
    // window title for its message.
    listele();
}

// Detaches the grid while the query still exists. The members owned by the dialog go only later,
// in the QObject base, where the query, created before the grid, could be deleted first.
TfrmMuhasebeUcreti::~TfrmMuhasebeUcreti() { grMuhasebeUcreti->setModel(nullptr); }

// A database error ends here in a message, so the constructor still yields a usable, if empty,
// window.
void TfrmMuhasebeUcreti::listele()
{
    try {
        m_sorgu->open();
    } catch (const fb::Error &e) {
        msg::error(QStringLiteral("Cari listesi okunamadı.\n") + QString::fromUtf8(e.what()), windowTitle(), this);
    }
}

bool TfrmMuhasebeUcreti::btnExcelClick() { return grMuhasebeUcreti->exportWithDialog(this); }

void TfrmMuhasebeUcreti::kartAc(int row)
{
    if (row < 0)
        return;
    // A missing or non-numeric ID converts to 0, which the next check turns away together with
    // negative values.
    const qint64 id = grMuhasebeUcreti->value(row, QStringLiteral("ID")).toLongLong();
    // The client is read once before the card is opened, because the row may be older than the
    // table and the client deleted since.
    if (id <= 0 || CariKartFormu::cariOku(id).isEmpty())
        return;
    Preset p;
    p.mode = Preset::Edit;
    p.id = id;
    p.owner = this; // the card closes with the fee list
    Windows::open(pencere::TfrmCariKayit, p);
}

} // namespace kv
