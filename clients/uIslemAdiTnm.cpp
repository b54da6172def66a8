/*
 * Maintains the operation names in TBLISLEMADITNM. Clicking a grid row runs satirSec(), which
 * stores the record's id, and that id decides whether btnKaydetClick() updates or inserts.
 * Movement tables keep the name as text, so kullaniliyor() must clear a rename or a delete, while
 * btnAciklamaKaydetClick() leaves the name alone and skips that test. Save and delete run their
 * checks before the write and again inside its transaction. Each successful change refreshes both
 * the lookup query and the grid's query.
 */
#include "clients/uIslemAdiTnm.h"
#include "data/PencereAdlari.h"

#include "clients/FormParts.h"
#include "data/KodDegerleri.h"
#include "data/uDmDac.h"
#include "data/uGlobals.h"
#include "platform/Edits.h"
#include "platform/FormKit.h"
#include "platform/grid/Grid.h"
#include "platform/Messages.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

namespace kv {

namespace {
const QString kUyari = QStringLiteral("Uyarı");
// The guest test ran before the checks that precede the confirmation.
const QVector<Koruma> kKorumalarCalisti{Koruma::Z};

// The query lives in the data module and not in this window, so it has to be opened and closed
// here by hand.
DataQuery &tanimSorgusu() { return TfrmDmDac::create()->QryIslemAdiTnm; }
} // namespace

// Looks the name up through the stored record and not through the text field. If record 7 is
// stored as KIRA and the user has typed another name over it, the movements holding KIRA are still
// found. The last argument adds the table that refers to the record by id: a rename passes false
// because the id stays valid, a delete passes true.
bool TfrmIslemAdiTnm::kullaniliyor(fb::Transaction &tr, qint64 id, bool takipDahil)
{
    const QVariantMap p{{QStringLiteral("ID"), id}};
    // A table name cannot be a bound parameter, so it is put into the text from this fixed list;
    // the id is bound. The search stops at the first table with a match.
    for (const char *tablo : {"TBLCARIHAR", "TBLKASAHAR", "TBLBNKHESAPHAR"}) {
        const QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 H, TBLISLEMADITNM T"
                                           " WHERE T.ID = :ID AND H.ISLEMADI = T.ISLEMADI")
                                .arg(QLatin1String(tablo));
        if (say(tr, sql, p) > 0)
            return true;
    }
    // the tax tracker keeps the name's ID: deleting it would leave its rows without a name
    return takipDahil && say(tr, QStringLiteral("SELECT COUNT(*) FROM TBLDELMIRA WHERE ISLEMADIID = :ID"), p) > 0;
}

TfrmIslemAdiTnm::TfrmIslemAdiTnm(QWidget *parent) : GirisFormu(pencere::TfrmIslemAdiTnm, parent, Pencere::Diyalog)
{
    setWindowTitle(QStringLiteral("İŞLEM ADI TANIMLA"));
    // The base form's id field gets another object name here. Code that looks up "txtID" in this
    // window after this point will not find it.
    if (auto *id = findChild<QLineEdit *>(QStringLiteral("txtID")))
        id->setObjectName(QStringLiteral("Edit1"));

    txtIslemAdi = new UpperLineEdit(this);
    txtIslemAdi->setObjectName(QStringLiteral("txtIslemAdi"));
    txtIslemAdi->setMaxLength(50);
    txtAciklama = new UpperLineEdit(this);
    txtAciklama->setObjectName(QStringLiteral("txtAciklama"));
    txtAciklama->setMaxLength(100);
    txtKayitDurumu = new QComboBox(this);
    txtKayitDurumu->setObjectName(QStringLiteral("txtKayitDurumu"));
    // These texts are stored in TURU as they stand, and satirSec() finds the entry again by its
    // text. Changing one would leave the rows already stored with the old text without a match.
    txtKayitDurumu->addItems({islemAdiTuru::mukellef(), islemAdiTuru::firma(), islemAdiTuru::diger()});
    txtKayitDurumu->setCurrentIndex(0);

    btnYeni = formButton(QStringLiteral("Yeni [F2]"), QStringLiteral("btnYeni"), this);
    btnKaydet = formButton(QStringLiteral("Kaydet [F3]"), QStringLiteral("btnKaydet"), this);
    btnSil = formButton(QStringLiteral("Sil [F5]"), QStringLiteral("btnSil"), this);
    btnKapat = formButton(QStringLiteral("Kapat [F6]"), QStringLiteral("btnKapat"), this);
    btnAciklamaKaydet = formButton(QStringLiteral("Açıklama Kaydet"), QStringLiteral("btnAciklamaKaydet"), this);
    btnAciklamaKaydet->setToolTip(QStringLiteral("AÇIKLAMA ve İŞLEM TÜRÜ Bilgisini Kaydetmek için Kullanın"));
    // Both buttons need a record to work on, so they stay off until one is selected.
    btnSil->setEnabled(false);
    btnAciklamaKaydet->setEnabled(false);

    lblNotlar = new QLabel(this);
    lblNotlar->setObjectName(QStringLiteral("lblNotlar"));
    lblNotlar->setWordWrap(true);
    lblNotlar->setText(QStringLiteral("NOT-1 : Tanımlanan İşlem adları, İşlem gördükten sonra Silinemez veya "
                                      "Düzenlenemez\n\nTanımlar : ")
                       + YoneticiIslemAdlari().join(QStringLiteral(", "))
                       + QStringLiteral(" - Tanımlar yukarıda belirtildiği gibi tanımlanmalıdır."));
    auto *notKutusu = new QGroupBox(QStringLiteral("Önemli Notlar"), this);
    auto *notDuzen = new QVBoxLayout(notKutusu);
    notDuzen->addWidget(lblNotlar);
    notDuzen->addStretch();

    grdIslemAdlari = new Grid(this);
    grdIslemAdlari->setObjectName(QStringLiteral("grdIslemAdlari"));
    grdIslemAdlari->setColumns({GridColumn::text(QStringLiteral("ID"), QStringLiteral("ID"), 50).hide(),
                                GridColumn::text(QStringLiteral("ISLEMADI"), QStringLiteral("İşlem Adı"), 260),
                                GridColumn::text(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), 320),
                                GridColumn::text(QStringLiteral("TURU"), QStringLiteral("İşlem Türü"), 120)});
    grdIslemAdlari->setNavigatorVisible(true);
    grdIslemAdlari->setModel(&tanimSorgusu());
    tekerlekSatirGezer(grdIslemAdlari);
    // The view's index gives the shown row, which is what the grid's value() expects in
    // satirSec().
    connect(grdIslemAdlari->view(), &QTableView::clicked, this,
            [this](const QModelIndex &i) { satirSec(i.row()); });

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("İşlem Adı"), txtIslemAdi);
    form->addRow(QStringLiteral("Açıklama"), txtAciklama);
    auto *turSatiri = new QHBoxLayout;
    turSatiri->addWidget(txtKayitDurumu);
    turSatiri->addWidget(btnAciklamaKaydet);
    turSatiri->addStretch();
    form->addRow(QStringLiteral("İşlem Türü"), turSatiri);
    auto *ust = new QHBoxLayout;
    ust->addLayout(form, 3);
    ust->addWidget(notKutusu, 2);
    auto *dugmeler = buttonRow({btnYeni, btnKaydet, btnSil, nullptr, btnKapat});
    auto *ana = new QVBoxLayout(this);
    ana->addLayout(ust);
    ana->addLayout(dugmeler);
    ana->addWidget(grdIslemAdlari, 1);

    // Enables the button only while an existing record is loaded; for a new one, "Kaydet" writes
    // all fields. The signals also fire when satirSec() fills the fields, so selecting a row with
    // a different description or kind enables it too.
    auto degisti = [this] {
        if (duzenlemeModu())
            btnAciklamaKaydet->setEnabled(true);
    };
    connect(txtAciklama, &QLineEdit::textChanged, this, degisti);
    connect(txtKayitDurumu, &QComboBox::currentIndexChanged, this, degisti);

    connect(btnYeni, &QPushButton::clicked, this, &TfrmIslemAdiTnm::btnYeniClick);
    connect(btnKaydet, &QPushButton::clicked, this, [this] { btnKaydetClick(); });
    connect(btnSil, &QPushButton::clicked, this, [this] { btnSilClick(); });
    connect(btnAciklamaKaydet, &QPushButton::clicked, this, [this] { btnAciklamaKaydetClick(); });
    connect(btnKapat, &QPushButton::clicked, this, &QWidget::close);
    tuslariBagla(btnYeni, btnKaydet, btnSil, btnKapat);

    setTabOrder(txtIslemAdi, txtAciklama);
    setTabOrder(txtAciklama, txtKayitDurumu);
    setFixedSize(815, 488);
}

// Reads the list at each showing, because closeEvent() closes the query.
void TfrmIslemAdiTnm::gosterildi()
{
    sorguyuYenile(QStringLiteral("QryIslemAdiTnm"));
    txtIslemAdi->setFocus();
}

void TfrmIslemAdiTnm::closeEvent(QCloseEvent *e)
{
    tanimSorgusu().close();
    GirisFormu::closeEvent(e);
}

void TfrmIslemAdiTnm::btnYeniClick()
{
    // The id goes first: with no record loaded, clearing the description below does not count as
    // an edit, and the next save inserts. The chosen kind is kept.
    clearKayitId();
    txtIslemAdi->clear();
    txtAciklama->clear();
    btnAciklamaKaydet->setEnabled(false);
    btnSil->setEnabled(false);
    txtIslemAdi->setFocus();
}

void TfrmIslemAdiTnm::satirSec(int gridRow)
{
    // Rows outside the grid, such as -1 for no row, leave the form unchanged.
    if (gridRow < 0 || gridRow >= grdIslemAdlari->rowCount())
        return;
    auto metin = [&](const char *f) {
        return grdIslemAdlari->value(gridRow, QString::fromLatin1(f)).toString().trimmed();
    };
    setKayitId(grdIslemAdlari->value(gridRow, QStringLiteral("ID")).toLongLong());
    txtIslemAdi->setText(metin("ISLEMADI"));
    txtAciklama->setText(metin("ACIKLAMA"));
    // A stored kind that is not among the three entries gives -1, and the combo then shows no
    // choice. The save methods test for that index.
    txtKayitDurumu->setCurrentIndex(txtKayitDurumu->findText(metin("TURU")));
    btnSil->setEnabled(true);
    // Needed when the call comes from satirSecId(), where no click has moved the grid's current
    // row.
    grdIslemAdlari->setCurrentRow(gridRow);
}

// Finds the shown row that carries the id and loads it as a click would. When the id is not in the
// grid, the form stays as it is and the result is false.
bool TfrmIslemAdiTnm::satirSecId(qint64 id)
{
    const int r = idSatiri(grdIslemAdlari, id);
    if (r >= 0)
        satirSec(r);
    return r >= 0;
}

// "Sil" stays off after a save until a row is selected again, even though the record's id is still
// set. The lookup query is refreshed as well, so pickers fed by it offer the new or changed name.
void TfrmIslemAdiTnm::sonrasi()
{
    btnSil->setEnabled(false);
    sorguyuYenile(QStringLiteral("QryIslemAdiLook"));
    btnAciklamaKaydet->setEnabled(false);
    sorguyuYenile(QStringLiteral("QryIslemAdiTnm"));
}

// The fields, the id and the mode are copied before anything runs. The mode must be a copy because
// kaydedildi sets the new id, after which the form would already report editing.
Sonuc TfrmIslemAdiTnm::btnKaydetClick()
{
    const QString ad = txtIslemAdi->text().trimmed();
    const QString aciklama = txtAciklama->text().trimmed();
    const QString tur = txtKayitDurumu->currentIndex() < 0 ? QString() : txtKayitDurumu->currentText();
    const bool duzenleme = duzenlemeModu();
    const qint64 id = kayitIdSayi();
    qint64 yeniId = 0;

    // before the save and again inside it: what another PC saved meanwhile
    auto kontrol = [&](fb::Transaction &tr) {
        // An edit is refused once movements use the name, since they hold it as text and would
        // keep the old one. A new record is refused when the same name exists, and the exception
        // takes the focus back to the name field.
        if (duzenleme) {
            if (kullaniliyor(tr, id, false))
                throw KorumaRed(QStringLiteral("Hareket Gören İŞLEM ADI Düzenlenemez..."), kUyari);
        } else if (say(tr, QStringLiteral("SELECT COUNT(*) FROM TBLISLEMADITNM WHERE ISLEMADI = :A"),
                       {{QStringLiteral("A"), ad}}) > 0) {
            throw KorumaRed(QStringLiteral("IŞLEM ADI TANIMI kullanılmıştır. farklı bir IŞLEM ADI Yazılmalıdır."),
                            kUyari, msg::Icon::Warning, [this] { txtIslemAdi->setFocus(); });
        }
    };

    KayitIstegi r = kayitIstegi();
    // An empty name is caught here without a query. The database check follows, so a conflict is
    // reported before the write begins.
    r.zorunlu = [&] {
        if (ad.isEmpty()) {
            msg::show(QStringLiteral("YENİ Butonuna Basarak İŞLEM ADI Bilgisini Yazıniz."), kUyari, msg::Icon::Warning);
            txtIslemAdi->setFocus();
            return false;
        }
        return onceKontrol(kontrol);
    };
    r.yaz = [&](fb::Transaction &tr) {
        kontrol(tr);
        if (!duzenleme) {
            fb::Query q(tr, QStringLiteral("INSERT INTO TBLISLEMADITNM (ISLEMADI, ACIKLAMA, TURU)"
                                           " VALUES (:param0, :param1, :param2) RETURNING ID"));
            q.bind(QStringLiteral("param0"), ad).bind(QStringLiteral("param1"), aciklama).bind(QStringLiteral("param2"), tur);
            // The insert returns the id it created, so no second query is needed to find the new
            // row.
            yeniId = q.exec().value(QStringLiteral("ID")).toLongLong();
        } else {
            fb::Query q(tr, QStringLiteral("UPDATE TBLISLEMADITNM SET ISLEMADI = :param0, ACIKLAMA = :param1,"
                                           " TURU = :param2 WHERE ID = :ID"));
            q.bind(QStringLiteral("param0"), ad)
                .bind(QStringLiteral("param1"), aciklama)
                .bind(QStringLiteral("param2"), tur)
                .bind(QStringLiteral("ID"), id);
            sayili(q);
        }
    };
    // The new id is taken over only after a successful save. A second press then updates the same
    // record instead of inserting another, while a failed insert leaves the form in new mode.
    r.kaydedildi = [&] {
        if (!duzenleme)
            setKayitId(yeniId);
    };
    // The refresh step only notes that it was reached; the real refresh waits until kaydet() has
    // returned. A refused save skips sonrasi(), so the buttons and the lists stay as they were.
    bool gecti = false;
    r.yenile = [&] { gecti = true; };
    const Sonuc s = kaydet(r);
    if (gecti && s != Sonuc::Reddedildi)
        sonrasi();
    return s;
}

// Writes the description and the kind of the loaded record, which is allowed even when movements
// use the name. A name typed but not saved is not written, and the id stays set afterwards.
Sonuc TfrmIslemAdiTnm::btnAciklamaKaydetClick()
{
    if (!duzenlemeModu())
        return Sonuc::Reddedildi;
    const qint64 id = kayitIdSayi();
    const QString aciklama = txtAciklama->text().trimmed();
    const QString tur = txtKayitDurumu->currentIndex() < 0 ? QString() : txtKayitDurumu->currentText();
    KayitIstegi r = kayitIstegi();
    // a guest may not change these either
    r.korumalar = {Koruma::G};
    r.yaz = [&](fb::Transaction &tr) {
        fb::Query q(tr, QStringLiteral("UPDATE TBLISLEMADITNM SET ACIKLAMA = :param0, TURU = :param1 WHERE ID = :ID"));
        q.bind(QStringLiteral("param0"), aciklama).bind(QStringLiteral("param1"), tur).bind(QStringLiteral("ID"), id);
        sayili(q);
    };
    r.yenile = [this] {
        btnAciklamaKaydet->setEnabled(false);
        sorguyuYenile(QStringLiteral("QryIslemAdiLook"));
        sorguyuYenile(QStringLiteral("QryIslemAdiTnm"));
    };
    return kaydet(r);
}

Sonuc TfrmIslemAdiTnm::btnSilClick()
{
    if (!duzenlemeModu()) {
        msg::show(QStringLiteral("Öncelikle İŞLEM ADI kaydını seçiniz."), kUyari, msg::Icon::Warning);
        return Sonuc::Reddedildi;
    }
    // Tested here so that a guest is turned away before the usage queries and the question. The
    // request therefore gets kKorumalarCalisti below.
    if (!MisafirKontrol())
        return Sonuc::Reddedildi;
    const qint64 id = kayitIdSayi();
    // before the confirmation and again inside the delete
    auto kontrol = [&](fb::Transaction &tr) {
        if (kullaniliyor(tr, id, true))
            throw KorumaRed(QStringLiteral("Hareket Gören İŞLEM ADI silinemez..."), kUyari);
    };
    // A name in use is reported at once, so the user is not asked to confirm a delete that would
    // then be refused.
    if (!onceKontrol(kontrol))
        return Sonuc::Reddedildi;

    SilmeIstegi s = silmeIstegi();
    s.korumalar = kKorumalarCalisti;
    s.onayMetni = QStringLiteral("İŞLEM ADI Kaydı Silinecektir.?, Silinsinmi.");
    // The check runs again in the deleting transaction because a movement may have been booked
    // while the question was open. Its exception leaves the step before the DELETE is sent.
    s.sil = [&](fb::Transaction &tr) {
        kontrol(tr);
        fb::Query q(tr, QStringLiteral("DELETE FROM TBLISLEMADITNM WHERE ID = :ID"));
        q.bind(QStringLiteral("ID"), id);
        sayili(q);
    };
    // The id must be cleared, or the next "Kaydet" would try to update the deleted record. With it
    // cleared, the form is ready for a new name.
    s.yenile = [this] {
        clearKayitId();
        txtIslemAdi->clear();
        btnSil->setEnabled(false);
        txtIslemAdi->setFocus();
        sorguyuYenile(QStringLiteral("QryIslemAdiLook"));
        sorguyuYenile(QStringLiteral("QryIslemAdiTnm"));
    };
    return sil(s);
}

} // namespace kv
