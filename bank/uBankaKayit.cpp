/*
 * Shows a bank card above a grid of banks and lets an administrator add, change or delete one.
 * Clicking a row copies it into the fields and sets the record id, which decides whether a save
 * inserts or updates and which row a delete removes. Save and delete fill a request with callbacks
 * and hand it to the base form, and the callbacks call the document functions. The grid reads
 * QryBankalar on the shared data module, opened when the form is shown and again after each write.
 */
#include "bank/uBankaKayit.h"

#include "bank/BankaKaydi.h"
#include "data/PencereAdlari.h"
#include "data/uDmDac.h"
#include "data/uGlobals.h"
#include "platform/Edits.h"
#include "platform/FormKit.h"
#include "platform/Messages.h"
#include "platform/grid/Grid.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace kv {

namespace {

const QString kYonetici = QStringLiteral("Kullanıcı Türü YÖNETİCİ Olarak Tanımlanmalıdır.");

// Shows the warning itself, so callers just stop on false.
bool yoneticiKontrol()
{
    if (yoneticiMi())
        return true;
    msg::show(kYonetici, QStringLiteral("Uyarı"), msg::Icon::Warning);
    return false;
}

// Works for QLineEdit and for types derived from it that take a parent. uzunluk limits typed text,
// in characters.
template <class E>
E *alan(QWidget *parent, const char *ad, int uzunluk)
{
    auto *e = new E(parent);
    e->setObjectName(QString::fromLatin1(ad));
    e->setMaxLength(uzunluk);
    return e;
}

} // namespace

TfrmBankaKayit::TfrmBankaKayit(QWidget *parent)
    : GirisFormu(pencere::TfrmBankaKayit, parent, Pencere::Diyalog)
{
    setWindowTitle(QStringLiteral("BANKA KAYIT BİLGİLERİ"));
    // The base form's id field gets this card's own name; from here on a search for "txtID" no
    // longer finds it.
    if (auto *id = findChild<QLineEdit *>(QStringLiteral("txtID")))
        id->setObjectName(QStringLiteral("EditBankaKayitID"));

    txtBankaKodu = kodAlani(QStringLiteral("txtBankaKodu"));
    // Tab skips the code, which a save draws for a new bank; a click can still focus it.
    txtBankaKodu->setFocusPolicy(Qt::ClickFocus);
    txtBankaAdi = alan<UpperLineEdit>(this, "txtBankaAdi", 20);
    txtSubeAdi = alan<UpperLineEdit>(this, "txtSubeAdi", 20);
    txtSubeKodu = alan<QLineEdit>(this, "txtSubeKodu", 20);
    txtTelefon = alan<QLineEdit>(this, "txtTelefon", 11);
    txtMusSorumlu = alan<UpperLineEdit>(this, "txtMusSorumlu", 30);
    txtMusSorumluTelefon = alan<QLineEdit>(this, "txtMusSorumluTelefon", 11);

    auto *sol = new QFormLayout;
    sol->addRow(QStringLiteral("Banka Kodu"), txtBankaKodu);
    sol->addRow(QStringLiteral("Banka Adı"), txtBankaAdi);
    sol->addRow(QStringLiteral("Şube Adı"), txtSubeAdi);
    sol->addRow(QStringLiteral("Şube Kodu"), txtSubeKodu);
    auto *sag = new QFormLayout;
    sag->addRow(QStringLiteral("Telefon"), txtTelefon);
    sag->addRow(QStringLiteral("Müşteri Sorumlusu"), txtMusSorumlu);
    sag->addRow(QStringLiteral("Cep Telefonu"), txtMusSorumluTelefon);
    auto *alanlar = new QGridLayout;
    alanlar->addLayout(sol, 0, 0);
    alanlar->addLayout(sag, 0, 1);

    TfrmDmDac *dm = TfrmDmDac::create();
    cxGrid1 = new Grid(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    // The hidden columns are in use: satirSec() reads the ID, the code and the phone fields from
    // them by name.
    cxGrid1->setColumns({
        GridColumn::text(QStringLiteral("BANKAADI"), QStringLiteral("Banka Adı"), 180),
        GridColumn::text(QStringLiteral("SUBEADI"), QStringLiteral("Şube adı"), 160),
        GridColumn::text(QStringLiteral("SUBEKODU"), QStringLiteral("Şube Kodu"), 100),
        GridColumn::filler(QStringLiteral("FILLER"), 20),
        GridColumn::text(QStringLiteral("ID"), QStringLiteral("ID"), 50).hide(),
        GridColumn::text(QStringLiteral("BNKKOD"), QStringLiteral("Banka Kodu"), 80).hide(),
        GridColumn::text(QStringLiteral("TELEFON1"), QStringLiteral("Telefon"), 80).hide(),
        GridColumn::text(QStringLiteral("MUSSORUMLU"), QStringLiteral("Müşteri Sorumlusu"), 120).hide(),
        GridColumn::text(QStringLiteral("SORUMLUCEPTEL"), QStringLiteral("Cep Telefonu"), 80).hide(),
    });
    // The grid only borrows this query. It belongs to the data module and is used by the account
    // card too, so closeEvent() detaches it.
    cxGrid1->setModel(&dm->QryBankalar);
    cxGrid1->setRowHeight(25);
    cxGrid1->setFilterButtonsVisible(false);
    cxGrid1->setColumnCustomization(false);
    // Wheel events of a scroll area arrive at its viewport, so a filter on the view itself would
    // not see them.
    cxGrid1->view()->viewport()->installEventFilter(this);
    // The fields follow a click, not the current row: moving by wheel leaves the card as it was.
    connect(cxGrid1->view(), &QAbstractItemView::clicked, this, [this] { satirSec(); });

    btnYeni = formButton(QStringLiteral("Yeni [F2]"), QStringLiteral("btnYeni"), this);
    btnKaydet = formButton(QStringLiteral("Kaydet [F3]"), QStringLiteral("btnKaydet"), this);
    btnSil = formButton(QStringLiteral("Sil  [F5]"), QStringLiteral("btnSil"), this);
    BtnKapat = formButton(QStringLiteral("Kapat [F6]"), QStringLiteral("BtnKapat"), this);
    btnSil->setEnabled(false);

    auto *ana = new QVBoxLayout(this);
    ana->addLayout(alanlar);
    ana->addLayout(buttonRow({nullptr, btnYeni, btnKaydet, btnSil, BtnKapat}));
    ana->addWidget(cxGrid1, 1);

    connect(btnYeni, &QPushButton::clicked, this, &TfrmBankaKayit::btnYeniClick);
    connect(btnKaydet, &QPushButton::clicked, this, [this] { btnKaydetClick(); });
    connect(btnSil, &QPushButton::clicked, this, [this] { btnSilClick(); });
    connect(BtnKapat, &QPushButton::clicked, this, &QWidget::close);
    tuslariBagla(btnYeni, btnKaydet, btnSil, BtnKapat);

    resize(620, 460);
}

void TfrmBankaKayit::gosterildi()
{
    listeyiYenile();
    cxGrid1->view()->setFocus();
}

void TfrmBankaKayit::listeyiYenile()
{
    TfrmDmDac *dm = TfrmDmDac::create();
    // Without a connection the list stays as it is, with no message.
    if (!dm->bagli())
        return;
    try {
        // The query is shared, so its text and parameters are put back to their defaults before it
        // is opened.
        dm->QryBankalar.resetSql();
        dm->QryBankalar.clearBindings();
        dm->QryBankalar.open();
    } catch (const fb::Error &e) {
        // After a failed open the query is left closed and the error is shown here, so callers
        // such as gosterildi() carry on.
        dm->QryBankalar.close();
        msg::error(e.message(), windowTitle(), this);
    }
}

void TfrmBankaKayit::closeEvent(QCloseEvent *e)
{
    // Detached first, so that the grid no longer reads the query when it is closed below.
    cxGrid1->setModel(nullptr);
    // the account card's drop-downs still read the banks
    if (!Windows::instance(pencere::TfrmBnkHesapKayit) && frmDmDac)
        frmDmDac->QryBankalar.close();
    GirisFormu::closeEvent(e);
}

bool TfrmBankaKayit::eventFilter(QObject *o, QEvent *e)
{
    // the wheel moves the focused row, one row a notch
    if (o == cxGrid1->view()->viewport() && e->type() == QEvent::Wheel) {
        // Only the sign counts: a delta of 120 and one of 240 both move one row up. With no
        // current row (-1) a turn downwards goes to row 0 if there is one; at either end nothing
        // moves.
        const int dy = static_cast<QWheelEvent *>(e)->angleDelta().y();
        const int r = cxGrid1->currentRow();
        if (dy > 0 && r > 0)
            cxGrid1->setCurrentRow(r - 1);
        else if (dy < 0 && r + 1 < cxGrid1->rowCount())
            cxGrid1->setCurrentRow(r + 1);
        // Swallowed even when no row moved, so the wheel does not also scroll the view.
        return true;
    }
    return GirisFormu::eventFilter(o, e);
}

void TfrmBankaKayit::satirSec()
{
    const int r = cxGrid1->currentRow();
    // With no current row the card keeps what it holds.
    if (r < 0)
        return;
    auto v = [&](const char *f) { return cxGrid1->value(r, QString::fromLatin1(f)).toString().trimmed(); };
    // btnKaydetClick() passes this id on, so the next save updates the clicked bank instead of
    // inserting a new one.
    setKayitId(cxGrid1->value(r, QStringLiteral("ID")).toLongLong());
    txtBankaKodu->setText(v("BNKKOD"));
    txtBankaAdi->setText(v("BANKAADI"));
    txtSubeAdi->setText(v("SUBEADI"));
    txtSubeKodu->setText(v("SUBEKODU"));
    txtTelefon->setText(v("TELEFON1"));
    txtMusSorumlu->setText(v("MUSSORUMLU"));
    txtMusSorumluTelefon->setText(v("SORUMLUCEPTEL"));
    btnSil->setEnabled(true);
}

void TfrmBankaKayit::alanlariBosalt()
{
    // The id must go with the texts; left in place, it would make the next save overwrite the bank
    // loaded before.
    clearKayitId();
    // The casts give the braced list a single element type, without which the loop would not
    // compile.
    for (QLineEdit *e : {txtBankaKodu, static_cast<QLineEdit *>(txtBankaAdi), static_cast<QLineEdit *>(txtSubeAdi),
                         txtSubeKodu, txtTelefon, static_cast<QLineEdit *>(txtMusSorumlu), txtMusSorumluTelefon})
        e->clear();
    btnSil->setEnabled(false);
}

void TfrmBankaKayit::btnYeniClick()
{
    alanlariBosalt();
    txtBankaAdi->setFocus();
}

Sonuc TfrmBankaKayit::btnKaydetClick()
{
    // The callbacks hold b and sonuc by reference, so they are valid only while kaydet(r) runs.
    BankaKaydi b;
    KayitSonucu sonuc;
    KayitIstegi r = kayitIstegi();
    // Checks and collects in one step: b is filled only when both checks have passed, so yaz
    // depends on this having run first.
    r.zorunlu = [&] {
        if (!yoneticiKontrol())
            return false;
        if (txtBankaAdi->text().trimmed().isEmpty()) {
            msg::show(QStringLiteral("YENİ Butonuna Basarak BANKAADI Bilgisini Yazıniz."), QStringLiteral("Eksik Bilgi"),
                      msg::Icon::Warning);
            txtBankaAdi->setFocus();
            return false;
        }
        b.id = kayitIdSayi();
        b.kod = txtBankaKodu->text();
        b.bankaAdi = txtBankaAdi->text();
        b.subeAdi = txtSubeAdi->text();
        b.subeKodu = txtSubeKodu->text();
        b.telefon = txtTelefon->text();
        b.musSorumlu = txtMusSorumlu->text();
        b.sorumluCepTel = txtMusSorumluTelefon->text();
        return true;
    };
    // a new bank's notice is the card's own, narrower one
    const bool yeni = !duzenlemeModu();
    // yeni is settled before the save, because kaydedildi sets the id and the card then no longer
    // counts as new.
    r.bildirim = !yeni;
    r.yaz = [&](fb::Transaction &tr) { sonuc = bankaKaydiYaz(tr, b); };
    r.kaydedildi = [&] {
        // A new bank's id and drawn code go into the card, so saving again without a click updates
        // the same row.
        setKayitId(sonuc.id);
        txtBankaKodu->setText(sonuc.kod);
        if (yeni)
            msg::notice(msg::Notice::Kaydedildi, this, 250);
    };
    r.yenile = [this] {
        // Delete stays off until a row is clicked again, although the saved bank remains in the
        // fields.
        btnSil->setEnabled(false);
        listeyiYenile();
    };
    return kaydet(r);
}

Sonuc TfrmBankaKayit::btnSilClick()
{
    if (!yoneticiKontrol())
        return Sonuc::Reddedildi;
    // Returns without a message when no saved bank is loaded.
    if (!duzenlemeModu())
        return Sonuc::Reddedildi;
    // Captured by value, so the delete keeps its target whatever happens to the id field.
    const qint64 id = kayitIdSayi();
    SilmeIstegi s = silmeIstegi();
    s.sil = [id](fb::Transaction &tr) { bankaKaydiSil(tr, id); };
    s.yenile = [this] {
        // The id names a deleted row by now, so the card is emptied before the list is read again.
        alanlariBosalt();
        listeyiYenile();
    };
    return sil(s);
}

} // namespace kv
