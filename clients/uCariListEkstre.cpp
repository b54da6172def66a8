/*
 * Lets the user pick a client from a modal list and shows the choice in the statement window while
 * the list stays open. The two radio buttons choose which clients listele reads into the dialog's
 * own row model. Clicks and key releases in the grid both end in seciliCariyiGoster, which sets
 * the statement's currency and then opens the client there. Loading or filtering rows does not go
 * that way, so the statement changes only on a user's action.
 */
#include "clients/uCariListEkstre.h"
#include "data/PencereAdlari.h"

#include "clients/uCariHarList.h"
#include "data/KodDegerleri.h"
#include "data/uKayit.h"
#include "platform/grid/Grid.h"
#include "platform/LookupCombo.h"
#include "platform/Messages.h"
#include "platform/RowModel.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace kv {

namespace {

// "(999)000-0000" over the digits of a stored number
QString telefon(const QVariant &v)
{
    // Only digits count, so "532 123 45 67" becomes "(532)123-4567". With any other number of
    // digits than ten, such as eleven with a leading 0, the stored text is returned unchanged.
    QString d;
    for (const QChar c : v.toString())
        if (c.isDigit())
            d += c;
    if (d.size() != 10)
        return v.toString();
    return QStringLiteral("(%1)%2-%3").arg(d.left(3), d.mid(3, 3), d.mid(6));
}

} // namespace

TfrmCariListEkstre::TfrmCariListEkstre(TfrmCariHarList *ekstre, QWidget *parent)
    : QDialog(parent ? parent : ekstre), m_ekstre(ekstre), m_model(new RowModel(this))
{
    setObjectName(pencere::TfrmCariListEkstre);
    setWindowTitle(QStringLiteral("CARİ KAYIT LİSTESİ"));
    // CustomizeWindowHint switches off the default title bar buttons, leaving the title and the
    // close button named here.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::WindowStaysOnTopHint);
    setModal(true);

    rbAktif = new QRadioButton(QStringLiteral("Aktif"), this);
    rbAktif->setObjectName(QStringLiteral("rbAktif"));
    rbPasif = new QRadioButton(QStringLiteral("Pasif"), this);
    rbPasif->setObjectName(QStringLiteral("rbPasif"));
    // Checked before toggled is connected, so this does not start a read; the constructor loads
    // the rows itself at its end.
    rbAktif->setChecked(true);
    auto *ust = new QHBoxLayout;
    ust->addWidget(new QLabel(QStringLiteral("Cari Kayıtlar"), this));
    ust->addWidget(rbAktif);
    ust->addWidget(rbPasif);
    ust->addStretch();

    grdCariler = new Grid(this);
    grdCariler->setObjectName(QStringLiteral("grdCariler"));
    grdCariler->setColumns({
        GridColumn::text(QStringLiteral("UNVANSIRKET"), QStringLiteral("Ünvan /Şirket"), 230),
        GridColumn::text(QStringLiteral("DOSYANO"), QStringLiteral("Dosya No"), 60),
        GridColumn::text(QStringLiteral("CEPTEL1"), QStringLiteral("Cep Telefon"), 95).withDisplay(telefon),
        GridColumn::text(QStringLiteral("ISTELEFON"), QStringLiteral("İş Telefon"), 95).withDisplay(telefon),
    });
    grdCariler->setModel(m_model);
    grdCariler->setIncrementalSearchColumn(QStringLiteral("UNVANSIRKET"));
    grdCariler->setFindDelay(300);
    grdCariler->setFindPanelVisible(true);
    grdCariler->setToolTip(QStringLiteral("Arama İşlemi İçin Gride Tıklayıp Yazınız..."));

    auto *kapat = new QPushButton(QStringLiteral("Kapat"), this);
    kapat->setObjectName(QStringLiteral("btnKapat"));
    // In a QDialog a push button is an auto-default one, and Enter in the find box could press it
    // and close the list.
    kapat->setAutoDefault(false);
    auto *alt = new QHBoxLayout;
    alt->addStretch();
    alt->addWidget(kapat);

    auto *ana = new QVBoxLayout(this);
    ana->addLayout(ust);
    ana->addWidget(grdCariler, 1);
    ana->addLayout(alt);

    connect(kapat, &QPushButton::clicked, this, &QDialog::close);
    // The two buttons exclude each other, so listening to one is enough: choosing Pasif unchecks
    // Aktif and arrives here as false. Connecting both would read the list twice per switch.
    connect(rbAktif, &QRadioButton::toggled, this, [this](bool on) { listele(on); });
    // Only the user chooses: a click on a cell or a key released in the grid.
    // Rows loaded, filtered or re-read (Aktif/Pasif) move the focus by
    // themselves and must not switch the statement.
    connect(grdCariler->view(), &QTableView::clicked, this, [this] { seciliCariyiGoster(); });
    // Key events go to the view, not to the dialog, so they are caught in eventFilter.
    grdCariler->view()->installEventFilter(this);

    resize(484, 549);
    listele(true);
}

TfrmCariListEkstre::~TfrmCariListEkstre() = default;

void TfrmCariListEkstre::showEvent(QShowEvent *e)
{
    // The find box takes the focus on every showing, so the user can type at once; the grid may
    // have no such box yet.
    QDialog::showEvent(e);
    if (QLineEdit *f = grdCariler->findEdit())
        f->setFocus();
}

bool TfrmCariListEkstre::eventFilter(QObject *o, QEvent *e)
{
    // Acting on release means a held arrow key loads the statement once, at the row where it
    // stops, and not for each row passed. The event is still handed on, so the grid's own key
    // handling goes on as usual.
    if (o == grdCariler->view() && e->type() == QEvent::KeyRelease && !static_cast<QKeyEvent *>(e)->isAutoRepeat())
        seciliCariyiGoster();
    return QDialog::eventFilter(o, e);
}

void TfrmCariListEkstre::listele(bool aktif)
{
    try {
        fb::Query q(belgeIslemi(), QStringLiteral("select * from TBLCARIKAYIT where KAYITDURUMU=:KD Order By ID"));
        q.bind(QStringLiteral("KD"), aktif ? kayitDurum::aktif() : kayitDurum::pasif()).open();
        m_model->setRows(q.columns().names, q.takeRows());
    } catch (const fb::Error &e) {
        // Emptied on failure, so the clients of the previous state do not remain under the other
        // radio button.
        m_model->clear();
        msg::show(e.message(), windowTitle(), msg::Icon::Error);
    }
}

void TfrmCariListEkstre::seciliCariyiGoster()
{
    // An empty list or one without a focused row gives a negative index, and the statement then
    // keeps its client.
    const int r = grdCariler->currentRow();
    if (r < 0 || !m_ekstre)
        return;
    const qint64 id = grdCariler->value(r, QStringLiteral("ID")).toLongLong();
    // the statement shows the chosen client in TL
    m_ekstre->txtParaAdi->blockSignals(true);
    // Signals are held back during the change, so the currency box's handlers do not run for the
    // client still shown; cariAc then opens the chosen one with the currency already set.
    m_ekstre->txtParaAdi->setItemText(doviz::tl());
    m_ekstre->txtParaAdi->blockSignals(false);
    m_ekstre->cariAc(id);
}

} // namespace kv
