/*
 * Edits the rows of TBLKULLKAYIT in a form beside a list of all users. A click in the list copies
 * a row into the boxes and sets the record ID, and that decides whether a later save updates this
 * row or inserts a new one. Save and delete first refuse with a message what can be seen to be
 * wrong, then hand lambdas to kaydet and sil of the base form. Inside the write transaction the
 * user rows are locked and the rule on the last administrator, and for a save the unique name, are
 * tested again, because the first tests ran before the lock.
 */
#include "shell/uKullanicilar.h"
#include "data/PencereAdlari.h"

#include "data/KodDegerleri.h"
#include "data/uDmDac.h"
#include "data/uGlobals.h"
#include "data/uSifre.h"
#include "platform/FormKit.h"
#include "platform/Messages.h"
#include "platform/Turkce.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace kv {

namespace {

const QString kUyari = QStringLiteral("Uyarı");
const QString kEksik = QStringLiteral("Eksik Bilgi");
const QString kGecersiz = QStringLiteral("Geçersiz Bilgi");
// Used by the early check and by the one under the lock, so the user reads the same words
// whichever of them refuses.
const QString kSonYonetici = QStringLiteral("En Az Bir Kullanıcı YÖNETİCİ Olarak Tanımlı Kalmalıdır");
const QString kSonYoneticiBaslik = QStringLiteral("Yönetici");
const QString kAdKullaniliyor =
    QStringLiteral("Bu KULLANICI ADI başka bir kullanıcıya verilmiş. Lütfen farklı bir KULLANICI ADI yazınız.");

// The list shows the name and the type only; the password columns never reach the screen.
class KullaniciListeModeli : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o == Qt::Horizontal && role == Qt::DisplayRole) {
            // The source model gives the field name under Qt::UserRole. Matching on it rather than
            // on the section number keeps the captions right when the query's columns change
            // order.
            const QString f = QIdentityProxyModel::headerData(section, o, Qt::UserRole).toString();
            if (f == QLatin1String("KULLANICIADI"))
                return QStringLiteral("Kullanıcı Adı");
            if (f == QLatin1String("TURU"))
                return QStringLiteral("Türü");
        }
        return QIdentityProxyModel::headerData(section, o, role);
    }
};

// True when the user with this ID is stored as an administrator and no other
// administrator is stored: taking that type away would lock the office out.
bool sonYonetici(fb::Transaction &tr, qint64 id)
{
    // A form without a stored record has no type to lose, so no query is needed.
    if (id <= 0)
        return false;
    fb::Query tur(tr, QStringLiteral("select TURU from TBLKULLKAYIT where ID=:KID"));
    tur.bind(QStringLiteral("KID"), id).open();
    // Tests the stored type, not the one chosen in the form: what counts is what the change would
    // take away.
    if (tur.isEmpty() || tur.value(QStringLiteral("TURU")).toString().trimmed() != kullaniciTuru::yonetici())
        return false;
    fb::Query say(tr, QStringLiteral("select count(*) as KAYKONT from TBLKULLKAYIT where TURU=:TUR"));
    say.bind(QStringLiteral("TUR"), kullaniciTuru::yonetici()).open();
    // The count includes this user, who is known by now to be an administrator, so 1 means there
    // is no other. With two administrators 2 <= 1 is false and either one may be changed; after
    // that the remaining one is held.
    return say.value(QStringLiteral("KAYKONT")).toLongLong() <= 1;
}

// True when another user (ID other than haricId) has this name, compared
// trimmed and without regard to Turkish case.
bool adKullaniliyor(fb::Transaction &tr, const QString &ad, qint64 haricId)
{
    // Names are compared here and not in SQL, because trUpper knows the Turkish letters: a stored
    // "Ali " and a typed "ALİ" both become "ALİ" and collide. A haricId of 0 is passed for a new
    // user, who has no row of his own to leave out.
    fb::Query q(tr, QStringLiteral("select ID, KULLANICIADI from TBLKULLKAYIT"));
    q.open();
    const QString aranan = trUpper(ad.trimmed());
    for (int r = 0; r < q.rowCount(); ++r)
        if (q.value(r, QStringLiteral("ID")).toLongLong() != haricId
            && trUpper(q.value(r, QStringLiteral("KULLANICIADI")).toString().trimmed()) == aranan)
            return true;
    return false;
}

// Holds every user row until the transaction ends, so that two PCs changing
// users at once take turns: the second one waits, collides and is run again
// on what the first one stored (the administrator count, the names).
void kullanicilariKilitle(fb::Transaction &tr)
{
    // Has to run before the count and the name search of the same transaction; an answer read
    // earlier could be out of date when the statement is executed.
    fb::Query q(tr, QStringLiteral("select ID from TBLKULLKAYIT with lock"));
    q.open();
}

// Turns a typed password into the text that is stored. An empty hash counts as a failure and
// throws, which leaves yaz before its statement runs, so no row is written with an empty password
// column.
QString saklanacakSifre(const QString &sifre)
{
    const QString ozet = sifreOzeti(sifre);
    if (ozet.isEmpty())
        throw std::runtime_error("password hash failed");
    return ozet;
}

} // namespace

// Creates the widgets first, since the layouts, the connections and the tab order refer to them,
// and loads the list last. No user is selected after that; the boxes stay empty until a click or
// kullaniciSecId.
TfrmKullanicilar::TfrmKullanicilar(QWidget *parent)
    : GirisFormu(pencere::TfrmKullanicilar, parent, Pencere::Diyalog)
{
    setWindowTitle(QStringLiteral("KULLANICI TANIMLAMA FORMU"));

    auto satir = [this](const char *ad) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(ad));
        return e;
    };
    txtAdi = satir("txtAdi");
    txtSoyadi = satir("txtSoyadi");
    txtUnvani = satir("txtUnvani");
    txtEmail = satir("txtEmail");
    txtTelefon = satir("txtTelefon");
    txtTelefon->setMaxLength(11);
    txtKullaniciAdi = satir("txtKullaniciAdi");
    txtSifre = satir("txtSifre");
    txtSifre->setEchoMode(QLineEdit::Password);
    txtSifreTekrar = satir("txtSifreTekrar");
    txtSifreTekrar->setEchoMode(QLineEdit::Password);
    txtKullaniciTuru = new QComboBox(this);
    txtKullaniciTuru->setObjectName(QStringLiteral("txtKullaniciTuru"));
    // btnYeniClick selects index 0, so the administrator type has to stay first for a new user to
    // start with it.
    txtKullaniciTuru->addItems({kullaniciTuru::yonetici(), kullaniciTuru::kullanici(), kullaniciTuru::misafir()});
    // No type is preset: girdi turns index -1 into an empty text, which kontroller refuses.
    txtKullaniciTuru->setCurrentIndex(-1);

    auto *kisi = new QFormLayout;
    kisi->addRow(QStringLiteral("Adı"), txtAdi);
    kisi->addRow(QStringLiteral("Soyadı"), txtSoyadi);
    kisi->addRow(QStringLiteral("Ünvanı"), txtUnvani);
    kisi->addRow(QStringLiteral("E-Mail"), txtEmail);
    kisi->addRow(QStringLiteral("Telefon"), txtTelefon);

    auto *giris = new QGroupBox(QStringLiteral("Programa Giriş Bilgileri"), this);
    auto *girisForm = new QFormLayout(giris);
    girisForm->addRow(QStringLiteral("Kullanıcı Adı"), txtKullaniciAdi);
    girisForm->addRow(QStringLiteral("Şifre"), txtSifre);
    girisForm->addRow(QStringLiteral("Şifre Tekrarı"), txtSifreTekrar);
    girisForm->addRow(QStringLiteral("Kullanıcı Türü"), txtKullaniciTuru);

    auto *sol = new QVBoxLayout;
    sol->addLayout(kisi);
    sol->addWidget(giris);
    sol->addStretch();

    grdKullanicilar = new QTableView(this);
    grdKullanicilar->setObjectName(QStringLiteral("grdKullanicilar"));
    grdKullanicilar->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdKullanicilar->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdKullanicilar->setSelectionMode(QAbstractItemView::SingleSelection);
    grdKullanicilar->verticalHeader()->hide();
    grdKullanicilar->horizontalHeader()->setStretchLastSection(true);
    grdKullanicilar->setContextMenuPolicy(Qt::NoContextMenu);
    // The proxy belongs to this window, while the query behind it belongs to the data module and
    // is used by others too.
    auto *model = new KullaniciListeModeli(this);
    model->setSourceModel(&TfrmDmDac::create()->QryKullaniciList);
    grdKullanicilar->setModel(model);
    // Reopening the query resets the model, and the view may then show hidden columns again.
    // Connected after setModel, because slots run in the order of connection and the view has to
    // handle the reset first.
    connect(model, &QAbstractItemModel::modelReset, this, &TfrmKullanicilar::sutunlariAyarla);
    // An identity proxy keeps the row numbers, so the clicked row can be used directly as a row of
    // the query.
    connect(grdKullanicilar, &QTableView::clicked, this, [this](const QModelIndex &i) { kullaniciSec(i.row()); });

    auto *ust = new QHBoxLayout;
    ust->addLayout(sol, 3);
    ust->addWidget(grdKullanicilar, 2);

    btnYeni = formButton(QStringLiteral("Yeni [F2]"), QStringLiteral("btnYeni"), this);
    btnKaydet = formButton(QStringLiteral("Kaydet [F3]"), QStringLiteral("btnKaydet"), this);
    btnSil = formButton(QStringLiteral("Sil [F5]"), QStringLiteral("btnSil"), this);
    btnKapat = formButton(QStringLiteral("Kapat [F6]"), QStringLiteral("btnKapat"), this);
    // Deleting needs a user picked from the list: kullaniciSec enables the button; a new form, a
    // save and a delete disable it again.
    btnSil->setEnabled(false);
    auto *alt = buttonRow({btnYeni, btnKaydet, btnSil, nullptr, btnKapat});

    auto *ana = new QVBoxLayout(this);
    ana->addLayout(ust);
    ana->addLayout(alt);

    connect(btnYeni, &QPushButton::clicked, this, &TfrmKullanicilar::btnYeniClick);
    connect(btnKaydet, &QPushButton::clicked, this, [this] { btnKaydetClick(); });
    connect(btnSil, &QPushButton::clicked, this, [this] { btnSilClick(); });
    connect(btnKapat, &QPushButton::clicked, this, &QWidget::close);
    tuslariBagla(btnYeni, btnKaydet, btnSil, btnKapat);
    keys()->bind(Qt::Key_F4, [this] {
        txtKullaniciTuru->setFocus();
        txtKullaniciTuru->showPopup();
    });

    setTabOrder(txtAdi, txtSoyadi);
    setTabOrder(txtSoyadi, txtUnvani);
    setTabOrder(txtUnvani, txtEmail);
    setTabOrder(txtEmail, txtTelefon);
    setTabOrder(txtTelefon, txtKullaniciAdi);
    setTabOrder(txtKullaniciAdi, txtSifre);
    setTabOrder(txtSifre, txtSifreTekrar);
    setTabOrder(txtSifreTekrar, txtKullaniciTuru);

    setFixedSize(660, 360);
    listeyiYenile();
    grdKullanicilar->setFocus();
}

// Hides each column except the two named here, so a field added to the query later stays hidden
// until it is named. The hidden ones, such as ID, can still be read from the query.
void TfrmKullanicilar::sutunlariAyarla()
{
    const DataQuery &q = TfrmDmDac::create()->QryKullaniciList;
    for (int c = 0; c < q.fields().size(); ++c) {
        const QString f = q.fields().at(c);
        grdKullanicilar->setColumnHidden(c, f != QLatin1String("KULLANICIADI") && f != QLatin1String("TURU"));
    }
}

void TfrmKullanicilar::listeyiYenile()
{
    // The database switch narrows this query to the signed-in user; the
    // window lists every user.
    DataQuery &q = TfrmDmDac::create()->QryKullaniciList;
    try {
        // The full statement is put back and the old values are dropped before the open; a value
        // bound for the narrowed statement has no place in the full one.
        q.resetSql();
        q.clearBindings();
        q.open();
    } catch (const fb::Error &) {
        // A database error ends here with a closed query, so the constructor, or the refresh after
        // a save, can carry on.
        q.close();
    }
    sutunlariAyarla();
}

// Clears the record ID together with the boxes; if it stayed, the next save would write the new
// input over the old user. The type is left to the caller, as a new form wants the first entry and
// a deleted one wants none.
void TfrmKullanicilar::alanlariTemizle()
{
    clearKayitId();
    for (QLineEdit *e : {txtAdi, txtSoyadi, txtUnvani, txtEmail, txtTelefon, txtKullaniciAdi, txtSifre,
                         txtSifreTekrar})
        e->clear();
}

void TfrmKullanicilar::btnYeniClick()
{
    alanlariTemizle();
    txtKullaniciTuru->setCurrentIndex(0);
    btnSil->setEnabled(false);
    // Without this the highlighted row would suggest that the form still shows that user.
    grdKullanicilar->clearSelection();
    txtKullaniciAdi->setFocus();
}

void TfrmKullanicilar::kullaniciSec(int row)
{
    const DataQuery &q = TfrmDmDac::create()->QryKullaniciList;
    // An invalid index has row -1; for that, or a row past the end, the form keeps what it shows.
    if (row < 0 || row >= q.count())
        return;
    auto metin = [&](const char *f) { return q.value(row, QString::fromLatin1(f)).toString().trimmed(); };
    setKayitId(q.value(row, QStringLiteral("ID")).toLongLong());
    txtAdi->setText(metin("ADI"));
    txtSoyadi->setText(metin("SOYADI"));
    txtUnvani->setText(metin("UNVANI"));
    txtEmail->setText(metin("EMAIL"));
    txtTelefon->setText(metin("TELEFON"));
    txtKullaniciAdi->setText(metin("KULLANICIADI"));
    // The password is never shown, and two empty boxes tell yaz to keep it. Text left over from a
    // user selected before would become the password of this one.
    txtSifre->clear();
    txtSifreTekrar->clear();
    // findText gives -1 for a stored type that is not in the box; the user then has to choose one
    // before kontroller lets the save through.
    txtKullaniciTuru->setCurrentIndex(txtKullaniciTuru->findText(metin("TURU")));
    btnSil->setEnabled(true);
    // Needed when the call comes from kullaniciSecId and not from a click. selectRow does not emit
    // clicked, so this does not call itself again.
    grdKullanicilar->selectRow(row);
}

// Searches the list as it was last loaded: a user added on another PC is found only after
// listeyiYenile.
bool TfrmKullanicilar::kullaniciSecId(qint64 id)
{
    const int row = TfrmDmDac::create()->QryKullaniciList.locate(QStringLiteral("ID"), id);
    if (row < 0)
        return false;
    kullaniciSec(row);
    return true;
}

// Takes all input at once, so that the checks and each run of the write work on the same values.
// The passwords are trimmed too: " abc " counts as "abc", and a box holding only spaces counts as
// empty.
TfrmKullanicilar::Girdi TfrmKullanicilar::girdi() const
{
    Girdi g;
    g.adi = txtAdi->text().trimmed();
    g.soyadi = txtSoyadi->text().trimmed();
    g.unvani = txtUnvani->text().trimmed();
    g.email = txtEmail->text().trimmed();
    g.telefon = txtTelefon->text().trimmed();
    g.kullaniciAdi = txtKullaniciAdi->text().trimmed();
    g.sifre = txtSifre->text().trimmed();
    g.sifreTekrar = txtSifreTekrar->text().trimmed();
    g.turu = txtKullaniciTuru->currentIndex() < 0 ? QString() : txtKullaniciTuru->currentText();
    return g;
}

// Shows the message for the first rule that fails and returns false. The two database checks are
// here to tell the user early; yaz repeats them under the lock, and its answer is the one that
// counts.
bool TfrmKullanicilar::kontroller(const Girdi &g, qint64 id, bool duzenleme)
{
    if (g.turu.isEmpty()) {
        msg::show(QStringLiteral("KULLANICI TÜRÜ Bilgisini Belirtiniz."), kEksik, msg::Icon::Warning);
        txtKullaniciTuru->setFocus();
        return false;
    }
    fb::Transaction &tr = belgeIslemi();
    try {
        // Only an existing user whose new type is not administrator can reduce their number. If
        // user 1 is the sole administrator and is set to "Misafir", the count is 1 and the save is
        // refused.
        if (duzenleme && g.turu != kullaniciTuru::yonetici() && sonYonetici(tr, id)) {
            msg::show(kSonYonetici, kSonYoneticiBaslik, msg::Icon::Warning);
            return false;
        }
    } catch (const fb::Error &) {
        // the write checks it again and reports a dead link as not saved
    }
    // yaz does not ask for this right again, so the check has to stay ahead of the write.
    if (!yoneticiMi()) {
        msg::show(QStringLiteral("Bu İşlem İçin, Programı YÖNETİCİ Yetkisiyle Açmalısınız."), kUyari,
                  msg::Icon::Warning);
        return false;
    }
    if (g.kullaniciAdi.isEmpty()) {
        msg::show(QStringLiteral("YENİ Butonuna Basarak KULLANICI ADI Bilgisini Yazıniz."), kEksik,
                  msg::Icon::Warning);
        txtKullaniciAdi->setFocus();
        return false;
    }
    // Two empty boxes are equal and pass; for an existing user they mean that the password is
    // kept.
    if (g.sifre != g.sifreTekrar) {
        msg::show(QStringLiteral("Şifreler Eşleşmediği için Kayıt Yapılamadı. Lütfen Tekrar Şifreleri Giriniz."),
                  QStringLiteral("Yanlış Bilgi Girişi"), msg::Icon::Warning);
        txtSifre->setFocus();
        return false;
    }
    // Applies to new users only, otherwise the stored "Admin" could not be saved under its own
    // name.
    if (!duzenleme
        && (g.kullaniciAdi == QLatin1String("Admin") || g.kullaniciAdi == QLatin1String("admin")
            || g.kullaniciAdi == QStringLiteral("ADMİN"))) {
        msg::show(QStringLiteral("Kullanıcıya bu ismi veremezsiniz."), kGecersiz, msg::Icon::Warning);
        txtKullaniciAdi->setFocus();
        return false;
    }
    // An existing user's own row is left out, or saving without changing the name would collide
    // with itself. After a database error the decision is left to yaz, as above.
    try {
        if (adKullaniliyor(tr, g.kullaniciAdi, duzenleme ? id : 0)) {
            msg::show(kAdKullaniliyor, kGecersiz, msg::Icon::Warning);
            txtKullaniciAdi->setFocus();
            return false;
        }
    } catch (const fb::Error &) {
    }
    return true;
}

// Writes one user inside the caller's transaction and returns the row's ID through yeniId. It can
// run again after a collision, so it takes its input from g alone and leaves the form untouched. A
// broken rule throws KorumaRed with the text and caption to show.
void TfrmKullanicilar::yaz(fb::Transaction &tr, const Girdi &g, qint64 id, bool duzenleme, qint64 *yeniId)
{
    kullanicilariKilitle(tr);
    // what another PC stored since the checks above
    if (duzenleme && g.turu != kullaniciTuru::yonetici() && sonYonetici(tr, id))
        throw KorumaRed(kSonYonetici, kSonYoneticiBaslik);
    if (adKullaniliyor(tr, g.kullaniciAdi, duzenleme ? id : 0))
        throw KorumaRed(kAdKullaniliyor, kGecersiz);

    // :param0..:param8 are the same columns in the insert and the update
    auto alanlar = [&g](fb::Query &q, const QString &sifre) -> fb::Query & {
        // SIFRE and SIFRETEKRAR get the same hash. The query is returned so that the update can
        // add its own :KID to the chain.
        return q.bind(QStringLiteral("param0"), g.adi)
            .bind(QStringLiteral("param1"), g.soyadi)
            .bind(QStringLiteral("param2"), g.unvani)
            .bind(QStringLiteral("param3"), g.email)
            .bind(QStringLiteral("param4"), g.telefon)
            .bind(QStringLiteral("param5"), g.kullaniciAdi)
            .bind(QStringLiteral("param6"), sifre)
            .bind(QStringLiteral("param7"), sifre)
            .bind(QStringLiteral("param8"), g.turu);
    };
    if (!duzenleme) {
        // RETURNING gives the ID the database assigned, which the form needs to treat the new user
        // as a stored record.
        fb::Query q(tr, QStringLiteral("INSERT INTO TBLKULLKAYIT (ADI,SOYADI,UNVANI,EMAIL,TELEFON,KULLANICIADI,"
                                       "SIFRE,SIFRETEKRAR,TURU) VALUES (:param0,:param1,:param2,:param3,:param4,"
                                       ":param5,:param6,:param7,:param8) RETURNING ID"));
        alanlar(q, saklanacakSifre(g.sifre));
        *yeniId = q.exec().value(QStringLiteral("ID")).toLongLong();
        return;
    }

    QString sifre;
    if (g.sifre.isEmpty() && g.sifreTekrar.isEmpty()) {
        // both boxes left empty keep the password; one stored as typed by an
        // earlier database is kept as the same password in hashed form
        fb::Query eski(tr, QStringLiteral("select SIFRE from TBLKULLKAYIT where ID=:KID"));
        // Read in the transaction of the update and not when the form was filled, so a password
        // changed on another PC in the meantime is not put back to the old one.
        eski.bind(QStringLiteral("KID"), id).open();
        // No row means the user was deleted after being selected.
        if (eski.isEmpty())
            throw KayitBulunamadi();
        const QString kayitli = eski.value(QStringLiteral("SIFRE")).toString();
        // A value that is already a hash is passed on unhashed; hashing it a second time would
        // make the user's password stop matching.
        sifre = ozetMi(kayitli) ? kayitli.trimmed() : saklanacakSifre(kayitli);
    } else {
        sifre = saklanacakSifre(g.sifre);
    }
    fb::Query q(tr, QStringLiteral("UPDATE TBLKULLKAYIT SET ADI=:param0,SOYADI=:param1,UNVANI=:param2,"
                                   "EMAIL=:param3,TELEFON=:param4,KULLANICIADI=:param5,SIFRE=:param6,"
                                   "SIFRETEKRAR=:param7,TURU=:param8 WHERE ID=:KID"));
    alanlar(q, sifre).bind(QStringLiteral("KID"), id);
    sayili(q);
    *yeniId = id;
}

Sonuc TfrmKullanicilar::btnKaydetClick()
{
    // Input, mode and ID are fixed here, and the lambdas below borrow them by reference, so these
    // may be called only until this method returns.
    const Girdi g = girdi();
    const bool duzenleme = duzenlemeModu();
    const qint64 id = kayitIdSayi();
    qint64 yeniId = 0;

    KayitIstegi r = kayitIstegi();
    r.zorunlu = [&] { return kontroller(g, id, duzenleme); };
    r.yaz = [&](fb::Transaction &tr) { yaz(tr, g, id, duzenleme, &yeniId); };
    // this window shows the saved notice itself, 250 wide
    r.bildirim = false;
    // With the new ID set, a second press of Kaydet updates the user just added instead of
    // inserting him twice. Deleting needs a fresh choice from the list.
    r.kaydedildi = [&] {
        setKayitId(yeniId);
        btnSil->setEnabled(false);
        msg::notice(msg::Notice::Kaydedildi, this, 250);
    };
    r.yenile = [&] { listeyiYenile(); };
    return kaydet(r);
}

// Refuses in a fixed order before sil asks for confirmation: no administrator rights, the last
// administrator, the "Admin" user, nothing selected, the signed-in user.
Sonuc TfrmKullanicilar::btnSilClick()
{
    if (!yoneticiMi()) {
        msg::show(QStringLiteral("Kullanıcı Türü YÖNETİCİ Olarak Tanımlanmalıdır."), kUyari, msg::Icon::Warning);
        return Sonuc::Reddedildi;
    }
    const bool secili = duzenlemeModu();
    const qint64 id = kayitIdSayi();
    // the stored row decides, not what may have been typed over it
    QString kayitliAd;
    try {
        fb::Transaction &tr = belgeIslemi();
        if (secili && sonYonetici(tr, id)) {
            msg::show(kSonYonetici, kSonYoneticiBaslik, msg::Icon::Warning);
            return Sonuc::Reddedildi;
        }
        // Without a selection there is no row to read; kayitliAd stays empty and only the typed
        // name can match "Admin" below.
        if (secili) {
            fb::Query q(tr, QStringLiteral("select KULLANICIADI from TBLKULLKAYIT where ID=:KID"));
            q.bind(QStringLiteral("KID"), id).open();
            if (!q.isEmpty())
                kayitliAd = q.value(QStringLiteral("KULLANICIADI")).toString().trimmed();
        }
    } catch (const fb::Error &) {
    }
    // Either name is enough: "Admin" stored with "Ali" typed over it is refused by the second
    // test, "Admin" typed with no user selected by the first.
    if (txtKullaniciAdi->text().trimmed() == QLatin1String("Admin") || kayitliAd == QLatin1String("Admin")) {
        msg::show(QStringLiteral("Admin Kullanıcı Silinemez.."), kUyari, msg::Icon::Warning);
        txtKullaniciAdi->setFocus();
        return Sonuc::Reddedildi;
    }
    if (!secili) {
        msg::show(QStringLiteral("Öncelikle Kayıt Seçiniz."), QStringLiteral("KAYIT SEÇME"), msg::Icon::Warning);
        return Sonuc::Reddedildi;
    }
    // Compares the stored name, so typing another name into the box does not get round the rule.
    if (kayitliAd == AktifKullaniciAdi.trimmed()) {
        msg::show(QStringLiteral("Oturum Açtığınız Kullanıcıyı Silemezsiniz."), QStringLiteral("Aktif Kullanıcı"),
                  msg::Icon::Warning);
        return Sonuc::Reddedildi;
    }

    SilmeIstegi s = silmeIstegi();
    s.onayMetni = QStringLiteral("KULLANICI KAYDI SİLİNECEKTİR. SİLİNSİN Mİ?");
    s.sil = [&](fb::Transaction &tr) {
        // Lock first, then count: if two PCs each delete one of the last two administrators, the
        // second waits, is run again, counts 1 and is refused.
        kullanicilariKilitle(tr);
        if (sonYonetici(tr, id))
            throw KorumaRed(kSonYonetici, kSonYoneticiBaslik);
        fb::Query q(tr, QStringLiteral("delete from TBLKULLKAYIT where (ID=:KID)"));
        q.bind(QStringLiteral("KID"), id);
        sayili(q);
    };
    // The ID goes with the boxes, so a later save cannot aim at the deleted row. Index -1, not 0,
    // because no new user has been started yet.
    s.silindi = [&] {
        alanlariTemizle();
        txtKullaniciTuru->setCurrentIndex(-1);
        btnSil->setEnabled(false);
        txtKullaniciAdi->setFocus();
    };
    s.yenile = [&] { listeyiYenile(); };
    return sil(s);
}

} // namespace kv
