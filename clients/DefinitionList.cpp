/*
 * Runs a small definition window: one text field above a grid, adding, renaming and deleting rows
 * of the table that a Tanim names. Choosing a row puts its ID into the base form; that ID decides
 * whether a save inserts or updates, and which row a delete removes. Save and delete fill a
 * request with lambdas and hand it to the base's kaydet or sil, and the refresh step in it reruns
 * the query. That query is shared with the pickers of other windows, so closing this window closes
 * it only when none of them is in use.
 */
#include "clients/DefinitionList.h"

#include "clients/FormParts.h"
#include "data/uDmDac.h"
#include "data/uGlobals.h"
#include "platform/Edits.h"
#include "platform/FormKit.h"
#include "platform/grid/Grid.h"
#include "platform/Messages.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace kv {

namespace {
// One count for the program, changed only by kartAcildi and kartKapandi.
int g_acikKart = 0;
// The guest test ran before the checks that precede the confirmation.
const QVector<Koruma> kKorumalarCalisti{Koruma::Z};
} // namespace

int TanimListesi::acikKartSayisi() { return g_acikKart; }
void TanimListesi::kartAcildi() { ++g_acikKart; }
// Never falls below zero: a close without a matching opening leaves 0, so the next opening still
// counts as 1.
void TanimListesi::kartKapandi() { g_acikKart = qMax(0, g_acikKart - 1); }

TanimListesi::TanimListesi(const Tanim &t, QWidget *parent) : GirisFormu(t.formAdi, parent, Pencere::Diyalog), m_t(t)
{
    setWindowTitle(t.baslik);
    // The base constructor has already run, so its ID field can be found here by the name it was
    // given there.
    if (auto *id = findChild<QLineEdit *>(QStringLiteral("txtID")))
        id->setObjectName(QStringLiteral("Edit1"));

    txtAdi = new UpperLineEdit(this);
    txtAdi->setObjectName(t.alanAdi);
    txtAdi->setMaxLength(20);

    btnYeni = formButton(QStringLiteral("Yeni [F2]"), QStringLiteral("btnYeni"), this);
    btnKaydet = formButton(QStringLiteral("Kaydet [F3]"), QStringLiteral("btnKaydet"), this);
    btnSil = formButton(QStringLiteral("Sil [F5]"), QStringLiteral("btnSil"), this);
    btnKapat = formButton(QStringLiteral("Kapat  [F6]"), QStringLiteral("btnKapat"), this);
    // No row is loaded yet; satirSec enables the button once one is.
    btnSil->setEnabled(false);

    grdTanimlar = new Grid(this);
    grdTanimlar->setObjectName(QStringLiteral("grdTanimlar"));
    grdTanimlar->setColumns({GridColumn::text(t.kolon, t.sutunBasligi, 380)});
    grdTanimlar->setFilterButtonsVisible(false);
    grdTanimlar->setColumnCustomization(false);
    // The grid shows the data module's own query, not a copy, so a refresh or close of that query
    // elsewhere is seen here too.
    grdTanimlar->setModel(TfrmDmDac::create()->query(t.sorgu));
    tekerlekSatirGezer(grdTanimlar);
    connect(grdTanimlar->view(), &QTableView::clicked, this, [this](const QModelIndex &i) { satirSec(i.row()); });

    auto *form = new QFormLayout;
    form->addRow(t.etiket, txtAdi);
    auto *dugmeler = buttonRow({btnYeni, btnKaydet, btnSil, btnKapat});
    auto *ana = new QVBoxLayout(this);
    ana->addLayout(form);
    ana->addLayout(dugmeler);
    ana->addWidget(grdTanimlar, 1);

    connect(btnYeni, &QPushButton::clicked, this, &TanimListesi::btnYeniClick);
    connect(btnKaydet, &QPushButton::clicked, this, [this] { btnKaydetClick(); });
    connect(btnSil, &QPushButton::clicked, this, [this] { btnSilClick(); });
    connect(btnKapat, &QPushButton::clicked, this, &QWidget::close);
    tuslariBagla(btnYeni, btnKaydet, btnSil, btnKapat);
    enterAsTab()->setEnabled(t.enterTab);

    setFixedSize(457, 500);
}

void TanimListesi::gosterildi()
{
    // Run at each showing, because an earlier closing may have closed the query and other windows
    // may have changed the table.
    sorguyuYenile(m_t.sorgu);
    grdTanimlar->setFocus();
}

void TanimListesi::closeEvent(QCloseEvent *e)
{
    // the card's pickers read the same query
    const bool kullaniliyor = m_t.sorguKullaniliyor ? m_t.sorguKullaniliyor() : acikKartSayisi() > 0;
    // A picker lists rows only while its query is open, so closing it would empty the lists of an
    // open card. Without a test in the Tanim the card count decides: with one card open 1 > 0
    // keeps the query, with none it is closed here.
    if (!kullaniliyor)
        if (DataQuery *q = TfrmDmDac::create()->query(m_t.sorgu))
            q->close();
    GirisFormu::closeEvent(e);
}

void TanimListesi::listeyiYenile()
{
    sorguyuYenile(m_t.sorgu);
}

void TanimListesi::btnYeniClick()
{
    // With no ID held, the next save inserts a row instead of renaming the one shown before.
    clearKayitId();
    txtAdi->clear();
    btnSil->setEnabled(false);
    txtAdi->setFocus();
}

void TanimListesi::satirSec(int gridRow)
{
    // A row outside the grid changes nothing: the loaded ID and the text stay as they were.
    if (gridRow < 0 || gridRow >= grdTanimlar->rowCount())
        return;
    setKayitId(grdTanimlar->value(gridRow, QStringLiteral("ID")).toLongLong());
    txtAdi->setText(grdTanimlar->value(gridRow, m_t.kolon).toString().trimmed());
    btnSil->setEnabled(true);
    grdTanimlar->setCurrentRow(gridRow);
}

bool TanimListesi::satirSecId(qint64 id)
{
    // Only shown rows are searched, so a row the grid does not show gives false and leaves the
    // field untouched.
    const int r = idSatiri(grdTanimlar, id);
    if (r >= 0)
        satirSec(r);
    return r >= 0;
}

Sonuc TanimListesi::btnKaydetClick()
{
    // Text, mode and ID are read once, before kaydet runs, and the lambdas below work on these
    // values. The mode has to be kept because setKayitId changes the held ID after an insert.
    const QString metin = txtAdi->text().trimmed();
    const bool duzenleme = duzenlemeModu();
    const qint64 id = kayitIdSayi();
    qint64 yeniId = 0;

    KayitIstegi r = kayitIstegi();
    // The text is already trimmed, so a field holding only spaces counts as empty too.
    r.zorunlu = [&] {
        if (metin.isEmpty()) {
            msg::show(m_t.bosMesaj, QStringLiteral("Eksik Bilgi"), msg::Icon::Warning);
            txtAdi->setFocus();
            return false;
        }
        return true;
    };
    // Table and column names cannot be bound as parameters, so they come from the Tanim into the
    // SQL text; everything the user typed is bound.
    r.yaz = [&](fb::Transaction &tr) {
        const QDateTime simdi = QDateTime::currentDateTime();
        if (!duzenleme) {
            fb::Query q(tr, QStringLiteral("INSERT INTO %1 (%2, SAVEUSER, SAVEDATE) VALUES (:T, :U, :D) RETURNING ID")
                                .arg(m_t.tablo, m_t.kolon));
            q.bind(QStringLiteral("T"), metin).bind(QStringLiteral("U"), AktifKullaniciAdi).bind(QStringLiteral("D"), simdi);
            yeniId = q.exec().value(QStringLiteral("ID")).toLongLong();
        } else {
            fb::Query q(tr, QStringLiteral("UPDATE %1 SET %2 = :T, EDITUSER = :U, EDITDATE = :D WHERE ID = :ID")
                                .arg(m_t.tablo, m_t.kolon));
            q.bind(QStringLiteral("T"), metin)
                .bind(QStringLiteral("U"), AktifKullaniciAdi)
                .bind(QStringLiteral("D"), simdi)
                .bind(QStringLiteral("ID"), id);
            sayili(q);
        }
    };
    // An insert learns its ID only from RETURNING ID; holding it makes a following save rename the
    // new row rather than add a second one.
    r.kaydedildi = [&] {
        if (!duzenleme)
            setKayitId(yeniId);
    };
    r.yenile = [this] {
        btnSil->setEnabled(false);
        listeyiYenile();
    };
    return kaydet(r);
}

Sonuc TanimListesi::btnSilClick()
{
    if (!duzenlemeModu())
        return Sonuc::Reddedildi;
    if (!MisafirKontrol())
        return Sonuc::Reddedildi;
    // Kept in a local because the refresh step clears the form's ID.
    const qint64 id = kayitIdSayi();
    // decided by the stored text: the field may have been typed over since the row was loaded
    const QString kullanimSql = QStringLiteral("SELECT COUNT(*) FROM TBLCARIKAYIT C, %1 T WHERE T.ID = :ID AND C.%2 = T.%3")
                                    .arg(m_t.tablo, m_t.cariKolonu, m_t.kolon);
    // before the confirmation and again inside the delete: a client saved
    // with this text on another PC meanwhile
    auto kontrol = [&](fb::Transaction &tr) {
        // A list without a client column, such as one whose texts clients do not carry, skips the
        // check.
        if (m_t.cariKolonu.isEmpty())
            return;
        // The join compares texts, not IDs: a type carried by three clients gives 3 and is refused
        // by the exception.
        if (say(tr, kullanimSql, {{QStringLiteral("ID"), id}}) > 0)
            throw KorumaRed(QStringLiteral("!!! DİKKAT !!! İşlem Gören Kayıt Silinemez..."), QStringLiteral("UYARI"));
    };
    // First run of the check, so that the user is not asked to confirm a delete that would be
    // refused.
    if (!onceKontrol(kontrol))
        return Sonuc::Reddedildi;

    SilmeIstegi s = silmeIstegi();
    s.korumalar = kKorumalarCalisti;
    s.sil = [&](fb::Transaction &tr) {
        // Second run, in the deleting transaction and ahead of the DELETE: if it throws, the
        // statement is not reached.
        kontrol(tr);
        fb::Query q(tr, QStringLiteral("DELETE FROM %1 WHERE ID = :ID").arg(m_t.tablo));
        q.bind(QStringLiteral("ID"), id);
        sayili(q);
    };
    // The held ID now names a deleted row, so it is cleared before the list is read again.
    s.yenile = [this] {
        clearKayitId();
        txtAdi->clear();
        btnSil->setEnabled(false);
        txtAdi->setFocus();
        listeyiYenile();
    };
    return sil(s);
}

} // namespace kv
