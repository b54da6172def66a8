/*
 * Edits the locked date range kept in TBLKESINLESTIR, where the row with the lowest ID is the one
 * that counts. The constructor lays out the fields and ends with goster(), which fills them from
 * the shared QryKesinlestirme, or with defaults when there is no row. barKaydetClick() gathers the
 * values into a KayitIstegi whose callbacks check the user, write the row in the given
 * transaction, take over its id and reread the shared query; it then passes that request to
 * kaydet().
 */
#include "shell/uKesinlestirme.h"
#include "data/PencereAdlari.h"

#include "data/KodDegerleri.h"
#include "data/uDmDac.h"
#include "data/uGlobals.h"
#include "platform/Edits.h"
#include "platform/FormKit.h"
#include "platform/Messages.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv {

namespace {

// The row the guard reads: the first by ID.
int ilkSatir(const DataQuery &q)
{
    // Stays -1 for an empty query. IDs 7, 3, 5 give row 1; the strict comparison keeps the earlier
    // row if two IDs are equal.
    int best = -1;
    for (int r = 0; r < q.count(); ++r)
        if (best < 0 || q.value(r, QStringLiteral("ID")).toLongLong() < q.value(best, QStringLiteral("ID")).toLongLong())
            best = r;
    return best;
}

} // namespace

bool TfrmKesinlestirme::yetkiKontrol()
{
    // An administrator passes without a message; the warning appears only on refusal.
    // barKaydetClick() puts the same check into its request.
    if (yoneticiMi())
        return true;
    msg::show(QStringLiteral("Bu işlem için Kullanıcı Türü YÖNETİCİ Olmalıdır."), QStringLiteral("Uyarı"),
              msg::Icon::Warning);
    return false;
}

TfrmKesinlestirme::TfrmKesinlestirme(QWidget *parent) : GirisFormu(pencere::TfrmKesinlestirme, parent, Pencere::Diyalog)
{
    setWindowTitle(QStringLiteral("KAYITLARI KESİNLEŞTİR"));

    txtBaslamaTarih = new DateEdit(this);
    txtBaslamaTarih->setObjectName(QStringLiteral("txtBaslamaTarih"));
    txtBaslamaTarih->setReadOnly(true);
    // The user cannot change the start date here: goster() sets it, and a save writes what the
    // field then holds.
    txtBaslamaTarih->setEnabled(false);
    txtBitisTarih = new DateEdit(this);
    txtBitisTarih->setObjectName(QStringLiteral("txtBitisTarih"));
    // Lets Temizle leave the field empty; the write in barKaydetClick() then refuses the range for
    // want of a date.
    txtBitisTarih->setAllowEmpty(true);
    btnBitisTemizle = new QToolButton(this);
    btnBitisTemizle->setObjectName(QStringLiteral("btnBitisTemizle"));
    btnBitisTemizle->setText(QStringLiteral("Temizle"));
    btnBitisBugun = new QToolButton(this);
    btnBitisBugun->setObjectName(QStringLiteral("btnBitisBugun"));
    btnBitisBugun->setText(QStringLiteral("Bugün"));
    // Clicking either button leaves the keyboard focus where it was, and Tab skips both.
    for (QToolButton *b : {btnBitisTemizle, btnBitisBugun})
        b->setFocusPolicy(Qt::NoFocus);
    connect(btnBitisTemizle, &QToolButton::clicked, txtBitisTarih, &DateEdit::clear);
    connect(btnBitisBugun, &QToolButton::clicked, this, [this] { txtBitisTarih->setValue(QDate::currentDate()); });

    txtDurum = new QComboBox(this);
    txtDurum->setObjectName(QStringLiteral("txtDurum"));
    // goster() relies on this order: index 0, the aktif() value, is its default and its fallback.
    txtDurum->addItems({kayitDurum::aktif(), kayitDurum::pasif()});
    // left out of the Tab order; a click drops it down
    txtDurum->setFocusPolicy(Qt::ClickFocus);

    auto *bitis = new QHBoxLayout;
    bitis->addWidget(txtBitisTarih, 1);
    bitis->addWidget(btnBitisTemizle);
    bitis->addWidget(btnBitisBugun);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Başlama Tarihi"), txtBaslamaTarih);
    form->addRow(QStringLiteral("Bitiş Tarihi"), bitis);
    form->addRow(QStringLiteral("Durumu"), txtDurum);

    auto *not_ = new QLabel(QStringLiteral("Not : Kesinleştirilen tarih aralığında EKLEME, DÜZENLEME ve SİLME yapılamaz"),
                            this);
    not_->setWordWrap(true);
    not_->setStyleSheet(QStringLiteral("color: #b00000;"));

    btnKaydet = new QPushButton(QStringLiteral("Kaydet"), this);
    btnKaydet->setObjectName(QStringLiteral("btnKaydet"));
    btnKapat = new QPushButton(QStringLiteral("Kapat"), this);
    btnKapat->setObjectName(QStringLiteral("btnKapat"));
    // In a dialog an auto-default button can react to Enter pressed in a field; switched off,
    // Enter there does not start a save.
    for (QPushButton *b : {btnKaydet, btnKapat})
        b->setAutoDefault(false);
    auto *dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    dugmeler->addWidget(btnKaydet);
    dugmeler->addWidget(btnKapat);

    auto *ana = new QVBoxLayout(this);
    ana->addLayout(form);
    ana->addWidget(not_);
    ana->addStretch();
    ana->addLayout(dugmeler);

    connect(btnKaydet, &QPushButton::clicked, this, [this] { barKaydetClick(); });
    connect(btnKapat, &QPushButton::clicked, this, &QWidget::close);
    keys()->bind(Qt::Key_F4, btnKaydet);
    keys()->bind(Qt::Key_Escape, btnKapat);

    setFixedSize(400, 180);
    // Has to follow the creation of the date fields and the status box, because goster() writes
    // into them.
    goster();
}

void TfrmKesinlestirme::goster()
{
    DataQuery &q = TfrmDmDac::create()->QryKesinlestirme;
    try {
        // Reopened so that the form starts from the stored row. An fb::Error is absorbed here, so
        // a failed read does not keep the window from opening.
        q.close();
        q.open();
    } catch (const fb::Error &) {
        q.close();
    }
    const int r = ilkSatir(q);
    // Without a stored row the form proposes this year up to today: opened on 15 May 2024, it
    // shows 1 January 2024 to 15 May 2024 with the first status.
    if (r < 0) {
        clearKayitId();
        txtBaslamaTarih->setValue(QDate(QDate::currentDate().year(), 1, 1));
        txtBitisTarih->setValue(QDate::currentDate());
        txtDurum->setCurrentIndex(0);
        return;
    }
    setKayitId(q.value(r, QStringLiteral("ID")).toLongLong());
    const QDate b = q.value(r, QStringLiteral("BASLAMATARIH")).toDate();
    const QDate e = q.value(r, QStringLiteral("BITISTARIH")).toDate();
    // A date missing in the row leaves its field as it was.
    if (b.isValid())
        txtBaslamaTarih->setValue(b);
    if (e.isValid())
        txtBitisTarih->setValue(e);
    // findText() compares the whole text and its case by default, so surrounding blanks are
    // trimmed first. An unknown status gives -1 and falls back to index 0.
    const int d = txtDurum->findText(q.value(r, QStringLiteral("DURUM")).toString().trimmed());
    txtDurum->setCurrentIndex(d < 0 ? 0 : d);
}

Sonuc TfrmKesinlestirme::barKaydetClick()
{
    const QDate baslama = txtBaslamaTarih->value();
    const QDate bitis = txtBitisTarih->value();
    const QString durum = txtDurum->currentText();
    const bool duzenleme = duzenlemeModu();
    const qint64 id = kayitIdSayi();
    // Carries the row's ID from r.yaz to r.kaydedildi. Those callbacks hold references to the
    // locals here, so they must not run after this method has returned.
    qint64 yeniId = 0;

    KayitIstegi r = kayitIstegi();
    r.komut = komut::ad(pencere::TfrmKesinlestirme, komut::barKaydetClick);
    // The menu opens this window for administrators only; the save holds to
    // that too, whoever opened it.
    r.zorunlu = [] { return yetkiKontrol(); };
    r.yaz = [&](fb::Transaction &tr) {
        // Checked before any SQL, so a cleared end date ends the write with an exception and no
        // row is touched.
        if (!baslama.isValid() || !bitis.isValid())
            throw std::runtime_error("lock range without a date");
        // A row another PC created meanwhile is the one the guard reads: a
        // second row would be saved and never used.
        qint64 hedef = duzenleme ? id : 0;
        // Picks the same row as ilkSatir(). If the form opened on an empty table and another PC
        // has since stored ID 4, hedef becomes 4 and the save updates that row; with the table
        // still empty, hedef stays 0 and a row is inserted.
        if (!duzenleme) {
            fb::Query ilk(tr, QStringLiteral("select first 1 ID from TBLKESINLESTIR order by ID"));
            ilk.open();
            if (!ilk.isEmpty())
                hedef = ilk.value(QStringLiteral("ID")).toLongLong();
        }
        fb::Query q(tr);
        if (hedef == 0)
            q.setSql(QStringLiteral("INSERT INTO TBLKESINLESTIR (BASLAMATARIH,BITISTARIH,DURUM)"
                                    " VALUES (:BASLAMATARIH,:BITISTARIH,:DURUM) RETURNING ID"));
        else
            q.setSql(QStringLiteral("UPDATE TBLKESINLESTIR SET BASLAMATARIH=:BASLAMATARIH,BITISTARIH=:BITISTARIH,"
                                    "DURUM=:DURUM WHERE ID=:DID"));
        q.bind(QStringLiteral("BASLAMATARIH"), baslama)
            .bind(QStringLiteral("BITISTARIH"), bitis)
            .bind(QStringLiteral("DURUM"), durum);
        if (hedef == 0) {
            yeniId = q.exec().value(QStringLiteral("ID")).toLongLong();
        } else {
            // Bound only here because the INSERT has no DID parameter; there the new ID comes back
            // through RETURNING instead.
            q.bind(QStringLiteral("DID"), hedef);
            sayili(q);
            yeniId = hedef;
        }
    };
    // Gives the form the ID of the row just written, as goster() does for a loaded one.
    r.kaydedildi = [&] { setKayitId(yeniId); };
    // Success or failure, the guard's values mirror the stored row.
    r.yenile = [] {
        DataQuery &q = TfrmDmDac::create()->QryKesinlestirme;
        // The query must be reopened before kesinlestirmeOku(); if that raises fb::Error, the call
        // is skipped and the error goes no further.
        try {
            q.close();
            q.open();
            kesinlestirmeOku(belgeIslemi());
        } catch (const fb::Error &) {
        }
    };
    return kaydet(r);
}

} // namespace kv
