/*
 * Sends account statements as PDF files over WhatsApp to the clients marked in a grid. gonder
 * checks the conditions and copies the marks into the queue m_sira; siradaki then takes one client
 * per timer turn, builds the file and hands it to the sender. Each handed-over file waits in
 * m_bekleyen under the number the sender returned, until sonucGeldi receives its result. The run
 * ends in bitir once both the queue and the waiting list are empty, whichever of the two methods
 * notices it. While m_calisiyor is set, the buttons are locked and the window refuses to close.
 */
#include "clients/uTopluEktreGonder.h"

#include "clients/uCariHarList.h"
#include "data/KodDegerleri.h"
#include "data/uGlobals.h"
#include "data/uKayit.h"
#include "data/uOrtak.h"
#include "platform/FormKit.h"
#include "platform/grid/Grid.h"
#include "platform/LookupCombo.h"
#include "platform/Messages.h"
#include "platform/RowModel.h"
#include "platform/WhatsApp.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace kv {

namespace {
const QString kBaslik = QStringLiteral("WhatsApp Toplu Ekstre Gönder");
const QString kTamam = QStringLiteral("Gönderme İşlemi Tamamlandı...");
} // namespace

TfrmTopluEktreGonder::TfrmTopluEktreGonder(TfrmCariHarList *ekstre, QWidget *parent)
    : QDialog(parent), m_ekstre(ekstre), m_model(new RowModel(this))
{
    setObjectName(QStringLiteral("TfrmTopluEktreGonder"));
    setWindowTitle(kBaslik);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    btnTumunuIsaretle = formButton(QStringLiteral("Tümünü İşaretle"), QStringLiteral("btnTumunuIsaretle"), this);
    btnTumIsaretiKaldir =
        formButton(QStringLiteral("Tüm İşareti Kaldır"), QStringLiteral("btnTumIsaretiKaldir"), this);
    btnCariEkstreA4 = formButton(QStringLiteral("Cari Ekstre A4"), QStringLiteral("btnCariEkstreA4"), this);
    btnCariEkstreA5 = formButton(QStringLiteral("Cari Ekstre A5"), QStringLiteral("btnCariEkstreA5"), this);
    btnAylikEkstre = formButton(QStringLiteral("Aylık Ekstre"), QStringLiteral("btnAylikEkstre"), this);
    btnKapat = formButton(QStringLiteral("Kapat"), QStringLiteral("btnKapat"), this);
    // Nothing is marked yet, so there is nothing to send; marking a row or using the mark-all
    // button enables them.
    for (QPushButton *b : {btnCariEkstreA4, btnCariEkstreA5, btnAylikEkstre})
        b->setEnabled(false);

    grdCariler = new Grid(this);
    grdCariler->setObjectName(QStringLiteral("grdCariler"));
    grdCariler->setColumns({
        GridColumn::text(QStringLiteral("DOSYANO"), QStringLiteral("Dosya No"), 70),
        GridColumn::text(QStringLiteral("UNVANSIRKET"), QStringLiteral("Ünvan & Şirket"), 330),
        GridColumn::text(QStringLiteral("CEPTEL1"), QStringLiteral("Cep Telefon1"), 120).centred(),
        GridColumn::text(QStringLiteral("ID"), QStringLiteral("ID No"), 60).hide(),
    });
    grdCariler->setModel(m_model);
    grdCariler->setRowMarking(true);
    grdCariler->setFindDelay(500);
    grdCariler->setFindPanelVisible(true);
    grdCariler->setNavigatorVisible(true);

    lblDurum = new QLabel(this);
    lblDurum->setObjectName(QStringLiteral("lblDurum"));

    auto *ana = new QVBoxLayout(this);
    ana->addLayout(buttonRow({btnTumunuIsaretle, btnTumIsaretiKaldir, btnCariEkstreA4, btnCariEkstreA5,
                              btnAylikEkstre, nullptr, btnKapat}));
    ana->addWidget(grdCariler, 1);
    ana->addWidget(lblDurum);

    connect(btnTumunuIsaretle, &QPushButton::clicked, this, &TfrmTopluEktreGonder::tumunuIsaretle);
    connect(btnTumIsaretiKaldir, &QPushButton::clicked, this, &TfrmTopluEktreGonder::tumIsaretiKaldir);
    connect(btnCariEkstreA4, &QPushButton::clicked, this, [this] { gonder(EkstreBaskisi::A4); });
    connect(btnCariEkstreA5, &QPushButton::clicked, this, [this] { gonder(EkstreBaskisi::A5); });
    connect(btnAylikEkstre, &QPushButton::clicked, this, [this] { gonder(EkstreBaskisi::Aylik); });
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::close);
    connect(grdCariler, &Grid::checkedChanged, this, &TfrmTopluEktreGonder::isaretlerDegisti);
    // Without a sender the window still opens and lists the clients; gonder then refuses with a
    // warning.
    if (WhatsAppGonderici *g = whatsApp())
        connect(g, &WhatsAppGonderici::gonderimBitti, this, &TfrmTopluEktreGonder::sonucGeldi);

    resize(638, 582);
    listele();
}

TfrmTopluEktreGonder::~TfrmTopluEktreGonder() = default;

void TfrmTopluEktreGonder::listele()
{
    try {
        fb::Query q(belgeIslemi(), QStringLiteral("select * from TBLCARIKAYIT Where KAYITDURUMU=:KD Order By UNVANSIRKET"));
        q.bind(QStringLiteral("KD"), kayitDurum::aktif()).open();
        m_model->setRows(q.columns().names, q.takeRows());
    } catch (const fb::Error &e) {
        // Rows from an earlier read are dropped on failure, so no client can be marked from a list
        // that is no longer backed by the table.
        m_model->clear();
        msg::error(e.message(), kBaslik, this);
    }
}

void TfrmTopluEktreGonder::tumunuIsaretle()
{
    // Tests the phone as the grid displays it, and blanks alone count as empty. A client without a
    // number can still be marked by hand; siradaki then reports it as skipped.
    grdCariler->checkShownRows([this](int r) {
        return !grdCariler->displayText(r, QStringLiteral("CEPTEL1")).trimmed().isEmpty();
    });
    for (QPushButton *b : {btnCariEkstreA4, btnCariEkstreA5, btnAylikEkstre})
        b->setEnabled(!m_calisiyor);
}

void TfrmTopluEktreGonder::tumIsaretiKaldir()
{
    grdCariler->uncheckAll();
    for (QPushButton *b : {btnCariEkstreA4, btnCariEkstreA5, btnAylikEkstre})
        b->setEnabled(false);
}

// The first mark opens the send buttons, except during a run, when new marks must not unlock them;
// dugmeler sets them again when the run ends.
void TfrmTopluEktreGonder::isaretlerDegisti()
{
    if (grdCariler->checkedCount() > 0 && !m_calisiyor)
        for (QPushButton *b : {btnCariEkstreA4, btnCariEkstreA5, btnAylikEkstre})
            b->setEnabled(true);
}

// Derives the buttons from m_calisiyor, so it has to be called after that flag changes. The marks
// survive a run: with three clients still marked, the send buttons come back and another format
// can go to the same three.
void TfrmTopluEktreGonder::dugmeler()
{
    for (QPushButton *b : {btnTumunuIsaretle, btnTumIsaretiKaldir, btnKapat})
        b->setEnabled(!m_calisiyor);
    for (QPushButton *b : {btnCariEkstreA4, btnCariEkstreA5, btnAylikEkstre})
        b->setEnabled(!m_calisiyor && grdCariler->checkedCount() > 0);
}

// Returns true when a run has started, not when anything was delivered; results arrive later
// through sonucGeldi. The checks all come before m_calisiyor is set, so each early return leaves
// the window idle and usable.
bool TfrmTopluEktreGonder::gonder(EkstreBaskisi tur)
{
    if (m_calisiyor || !m_ekstre)
        return false;
    // Only the monthly statement depends on the month chosen in the statement window, so only it
    // is checked.
    if (tur == EkstreBaskisi::Aylik && !m_ekstre->ayKontrol())
        return false;
    if (grdCariler->rowCount() == 0) {
        msg::info(kTamam, kBaslik, this);
        return false;
    }
    // The run works from this copy of IDs and names, not from the grid. If the model has no row
    // for a key, the name stays empty and the ID alone carries the client on.
    m_sira.clear();
    for (const QVariant &k : grdCariler->checkedKeysShown()) {
        const int r = m_model->rowById(k);
        m_sira.append({k.toLongLong(), r >= 0 ? m_model->value(r, QStringLiteral("UNVANSIRKET")).toString().trimmed()
                                             : QString()});
    }
    if (m_sira.isEmpty()) {
        msg::info(kTamam, kBaslik, this);
        return false;
    }
    WhatsAppGonderici *g = whatsApp();
    if (!g) {
        msg::warning(QStringLiteral("WhatsApp gönderimi bu programda kullanılamıyor."), kBaslik, this);
        return false;
    }
    try {
        // Logging in before the run starts lets a failed login stop everything with one message
        // instead of one failure per client.
        g->Auth(true);
    } catch (const WhatsAppOturumHatasi &e) {
        msg::error(QString::fromUtf8(e.what()), kBaslik, this);
        return false;
    }
    m_tur = tur;
    // Taken once, so every statement of the run is built with the same selection even if the
    // statement window changes meanwhile.
    m_secim = m_ekstre->ekstreSecimi();
    m_gonderilen.clear();
    m_gonderilemeyen.clear();
    m_atlanan.clear();
    m_bekleyen.clear();
    // Set before dugmeler, which reads it to lock the buttons.
    m_calisiyor = true;
    dugmeler();
    QTimer::singleShot(0, this, &TfrmTopluEktreGonder::siradaki);
    return true;
}

// One client per turn of the event loop: the window keeps painting while the
// statements are built, and the sender delivers them at its own pace.
void TfrmTopluEktreGonder::siradaki()
{
    // A turn may still be queued when sonucGeldi has already ended the run.
    if (!m_calisiyor)
        return;
    // Everything is handed over and no further turn is scheduled. With three files sent and one
    // reported, the label shows two waiting, and sonucGeldi finishes the run when the last result
    // comes.
    if (m_sira.isEmpty()) {
        if (m_bekleyen.isEmpty())
            bitir();
        else
            lblDurum->setText(QStringLiteral("Gönderiliyor... %1 ekstre bekliyor.").arg(m_bekleyen.size()));
        return;
    }
    const Satir s = m_sira.takeFirst();
    lblDurum->setText(QStringLiteral("Hazırlanıyor: %1").arg(s.unvan));
    std::optional<EkstreCarisi> c;
    try {
        // Reads the client afresh, so a phone number or status changed since the list was filled
        // is the one that counts.
        c = ekstreCarisi(s.id);
    } catch (const fb::Error &e) {
        m_gonderilemeyen << QStringLiteral("%1: %2").arg(s.unvan, e.message());
    }
    if (!c) {
        QTimer::singleShot(0, this, &TfrmTopluEktreGonder::siradaki);
        return;
    }
    // Decides on the rearranged number, not the raw field. An inactive client or an empty number
    // is noted as skipped, while a file that cannot be built counts as failed.
    const QString numara = TelefonNoDuzenle(c->cepTel);
    if (!c->aktif) {
        m_atlanan << QStringLiteral("%1: aktif değil").arg(c->unvan);
    } else if (numara.isEmpty()) {
        m_atlanan << QStringLiteral("%1: cep telefonu numarası yok").arg(c->unvan);
    } else {
        const QString dosya = ekstrePdfYolu(m_tur, m_secim.ay, *c);
        QString hata;
        if (!ekstrePdf(m_tur, m_secim, c->id, dosya, nullptr, &hata)) {
            m_gonderilemeyen << QStringLiteral("%1: %2").arg(c->unvan, hata);
        } else if (WhatsAppGonderiliyor) {
            // another send is handing its file over: the run ends here
            for (const Satir &k : std::as_const(m_sira))
                m_atlanan << QStringLiteral("%1: gönderim yarıda kaldı").arg(k.unvan);
            // The run does not stop on the spot: the next turn finds the queue empty and still
            // waits for the files already handed over.
            m_sira.clear();
        } else {
            WhatsAppGonderici *g = whatsApp();
            // Marks the hand-over for other senders in the program, which would otherwise overlap
            // with it. A lost login is caught inside, so the flag is lowered below in that case
            // too.
            WhatsAppGonderiliyor = true;
            try {
                g->Auth(true);
                m_bekleyen.insert(g->SendFile(whatsAppSohbetNo(numara), dosya, QStringLiteral("Hesap Ekstreniz")),
                                  c->unvan);
            } catch (const WhatsAppOturumHatasi &e) {
                // the login ended: the clients handed over stay sent, the rest wait
                m_gonderilemeyen << QStringLiteral("%1: %2").arg(c->unvan, QString::fromUtf8(e.what()));
                // With ten clients queued and the login lost at the fourth, that one is listed as
                // failed, the remaining six as skipped, and the first three keep their own
                // results.
                for (const Satir &k : std::as_const(m_sira))
                    m_atlanan << QStringLiteral("%1: gönderim yarıda kaldı").arg(k.unvan);
                m_sira.clear();
            }
            WhatsAppGonderiliyor = false;
        }
    }
    // Also needed after the queue was cleared, because only a turn that finds it empty can end a
    // run with nothing left waiting.
    QTimer::singleShot(0, this, &TfrmTopluEktreGonder::siradaki);
}

// The sender may report files that this window did not hand over; a number not found in m_bekleyen
// is ignored.
void TfrmTopluEktreGonder::sonucGeldi(const WhatsAppSonucu &s)
{
    if (!m_calisiyor || !m_bekleyen.contains(s.no))
        return;
    // Taking the entry out means a second report for the same number has no effect and the waiting
    // count drops by one.
    const QString unvan = m_bekleyen.take(s.no);
    if (s.iletildi)
        m_gonderilen << unvan;
    else
        m_gonderilemeyen << QStringLiteral("%1: %2").arg(unvan, s.neden);
    // While clients are still queued, the label belongs to siradaki, which shows whose statement
    // is being prepared.
    if (m_sira.isEmpty() && m_bekleyen.isEmpty())
        bitir();
    else if (m_sira.isEmpty())
        lblDurum->setText(QStringLiteral("Gönderiliyor... %1 ekstre bekliyor.").arg(m_bekleyen.size()));
}

void TfrmTopluEktreGonder::bitir()
{
    if (!m_calisiyor)
        return;
    // Lowered first, so that dugmeler unlocks the buttons and the window can be closed again.
    m_calisiyor = false;
    dugmeler();
    lblDurum->clear();
    // the run pointed the data module's statement queries at its clients: the
    // statement shows its own client's totals again
    if (m_ekstre)
        m_ekstre->barYenileClick();
    QString t = kTamam;
    // Adds one section with its count and names, and leaves out empty ones: five sent, none failed
    // and one skipped gives "Gönderilen (5):" and "Atlanan (1):" only.
    auto bolum = [&t](const QString &baslik, const QStringList &l) {
        if (l.isEmpty())
            return;
        t += QStringLiteral("\n\n%1 (%2):").arg(baslik).arg(l.size());
        for (const QString &s : l)
            t += QStringLiteral("\n  ") + s;
    };
    bolum(QStringLiteral("Gönderilen"), m_gonderilen);
    bolum(QStringLiteral("Gönderilemeyen"), m_gonderilemeyen);
    bolum(QStringLiteral("Atlanan"), m_atlanan);
    msg::info(t, kBaslik, this);
}

void TfrmTopluEktreGonder::closeEvent(QCloseEvent *e)
{
    // the summary comes when the sender has reported every statement
    if (m_calisiyor) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

// Esc reaches a QDialog through reject and not through closeEvent, so the lock during a run has to
// be repeated here.
void TfrmTopluEktreGonder::reject()
{
    if (!m_calisiyor)
        QDialog::reject();
}

} // namespace kv
