/*
 * Builds the client card shared by the entry form and its duplicating variant, and moves a client
 * row between database and fields. Loading goes from cariOku to alanlariDoldur; saving goes from
 * zorunluKontrol through kolonDegerleri to ekle or guncelle, which run in a transaction given to
 * them. The tables kMetinler and kolonlar() tie fields to columns, so loading, clearing and
 * writing stay in step. The definition queries behind the pickers belong to the data module and
 * are shared by all open cards, which is why a count of open cards decides when they are closed.
 */
#include "clients/ClientCard.h"

#include "clients/CariKaydi.h"
#include "data/PencereAdlari.h"

#include "clients/DefinitionList.h"
#include "clients/FormParts.h"
#include "platform/EntryFields.h"
#include "data/KodDegerleri.h"
#include "data/uDmDac.h"
#include "data/uGlobals.h"
#include "data/uKodlar.h"
#include "data/uSeciciler.h"
#include "platform/Edits.h"
#include "platform/FormKit.h"
#include "platform/LookupCombo.h"
#include "platform/Messages.h"
#include "platform/WindowRegistry.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv {

namespace {

const QString kEksik = QStringLiteral("Eksik Bilgi Girişi");

// The text columns of a client row and their fields, in the order the row is
// written; the code, the title, the contact name, the file number, the
// pickers, the fee, the date and the currency are handled on their own.
struct Metin
{
    // A member pointer instead of a field, so that one constant table serves each card instance.
    const char *kolon;
    QLineEdit *CariKartFormu::*alan;
};

// A pair added here is loaded, cleared, read back and written without further code. The
// constructor must create its field, because the loops use the pointers without a null check.
const Metin kMetinler[] = {
    {"IKMADRES", &CariKartFormu::txtIkmAdres},       {"ISADRES", &CariKartFormu::txtIsAdres},
    {"WEBADRES", &CariKartFormu::txtWebAdres},       {"EMAIL", &CariKartFormu::txtEMail},
    {"ISTELEFON", &CariKartFormu::txtIsTelefon},     {"FAXTELEFON", &CariKartFormu::txtFaxTelefon},
    {"CEPTEL1", &CariKartFormu::txtCepTelefon1},     {"CEPTEL2", &CariKartFormu::txtCepTelefon2},
    {"IL", &CariKartFormu::txtIli},                  {"ILCE", &CariKartFormu::txtIlcesi},
    {"VERGIDAIRE", &CariKartFormu::txtVergiDairesi}, {"VERGINO", &CariKartFormu::txtVergiNo},
    {"BANKAADI1", &CariKartFormu::txtBankaAdi1},     {"SUBEADI1", &CariKartFormu::txtSubeAdi1},
    {"SUBEKOD1", &CariKartFormu::txtSubeKod1},       {"HESAPNO1", &CariKartFormu::txtHesapNo1},
    {"IBANNO1", &CariKartFormu::txtIbanNo1},         {"SWIFTKODU1", &CariKartFormu::txtSwiftKod1},
    {"BANKAADI2", &CariKartFormu::txtBankaAdi2},     {"SUBEADI2", &CariKartFormu::txtSubeAdi2},
    {"SUBEKOD2", &CariKartFormu::txtSubeKod2},       {"HESAPNO2", &CariKartFormu::txtHesapNo2},
    {"IBANNO2", &CariKartFormu::txtIbanNo2},         {"SWIFTKODU2", &CariKartFormu::txtSwiftKod2},
};

// Every column the card writes besides the audit columns (36).
const QStringList &kolonlar()
{
    // Built on the first call and kept: 11 columns named here, 24 from kMetinler and the note make
    // the 36. The names go into the SQL text, so they must be real columns of TBLCARIKAYIT.
    static const QStringList k = [] {
        QStringList l{QStringLiteral("CARIKOD"),    QStringLiteral("UNVANSIRKET"),  QStringLiteral("ADISOYADI"),
                      QStringLiteral("CARITIPI"),   QStringLiteral("CALISMADRM"),   QStringLiteral("DEFTERTIPI"),
                      QStringLiteral("KAYITDURUMU"), QStringLiteral("AYLIKMUHUCRET"), QStringLiteral("BASLAMATARIHI"),
                      QStringLiteral("DOSYANO"),    QStringLiteral("DOVIZ")};
        for (const Metin &m : kMetinler)
            l << QString::fromLatin1(m.kolon);
        l << QStringLiteral("ILGILINOT");
        return l;
    }();
    return k;
}

QLineEdit *metinAlani(QWidget *parent, const char *ad, int uzunluk)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(ad));
    e->setMaxLength(uzunluk);
    return e;
}

UpperLineEdit *buyukAlan(QWidget *parent, const char *ad, int uzunluk)
{
    auto *e = new UpperLineEdit(parent);
    e->setObjectName(QString::fromLatin1(ad));
    e->setMaxLength(uzunluk);
    return e;
}

QToolButton *artiDugmesi(QWidget *parent, const char *ad)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(ad));
    b->setText(QStringLiteral("+"));
    // Keeps the button out of the tab order, and a click on it does not take the focus from the
    // field.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// A null button gives the field alone; the duplicating card relies on this for the working state,
// which has no "+" there.
QWidget *yanYana(QWidget *parent, QWidget *alan, QWidget *dugme)
{
    auto *w = new QWidget(parent);
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(2);
    h->addWidget(alan, 1);
    if (dugme)
        h->addWidget(dugme);
    return w;
}

} // namespace

CariKartFormu::CariKartFormu(QLatin1StringView formAdi, bool cogaltma, QWidget *parent)
    : GirisFormu(formAdi, parent), m_cogaltma(cogaltma)
{
    // Counts this card as open. The destructor takes it back, so the two calls must stay paired.
    TanimListesi::kartAcildi();
    // The base form's id field gets a new object name here; a search for "txtID" no longer finds
    // it afterwards.
    if (auto *id = findChild<QLineEdit *>(QStringLiteral("txtID")))
        id->setObjectName(QStringLiteral("EditCariKayitID"));
    TfrmDmDac *dm = TfrmDmDac::create();

    // upper group
    txtCariKod = metinAlani(this, "txtCariKod", 20);
    // The code cannot be typed, since a new client gets its code at the insert. A click can still
    // focus the field to copy from it, but Tab passes it by.
    txtCariKod->setReadOnly(true);
    txtCariKod->setFocusPolicy(Qt::ClickFocus);
    txtUnvanSirket = buyukAlan(this, "txtUnvanSirket", 100);
    txtAdiSoyadi = buyukAlan(this, "txtAdiSoyadi", 50);
    // The three pickers hold the address of data module queries, not a list of their own, so
    // closing such a query affects the other open cards too.
    txtCariTipi = new TanimSecici(&dm->QryCariTipi, QStringLiteral("CARITPI"), this);
    txtCariTipi->setObjectName(QStringLiteral("txtCariTipi"));
    txtCariCalDrm = new TanimSecici(&dm->QryCariCalDrm, QStringLiteral("CALISMADRM"), this);
    txtCariCalDrm->setObjectName(QStringLiteral("txtCariCalDrm"));
    txtDefterTipi = new TanimSecici(&dm->QryCariDefterTipi, QStringLiteral("DEFTERTIPI"), this);
    txtDefterTipi->setObjectName(QStringLiteral("txtDefterTipi"));
    txtKayitDurumu = new FixedListCombo({kayitDurum::aktif(), kayitDurum::pasif()}, this);
    txtKayitDurumu->setObjectName(QStringLiteral("txtKayitDurumu"));
    txtKayitDurumu->setItemIndex(0);
    txtMuhasebeUcret = new AmountField(this);
    txtMuhasebeUcret->setObjectName(QStringLiteral("txtMuhasebeUcret"));
    txtMuhasebeUcret->setValue(0);
    txtBaslamaTarihi = tarihAlani(QStringLiteral("txtBaslamaTarihi"));
    // A card starts with no date, and an empty field is saved as null.
    txtBaslamaTarihi->clear();
    txtDosyaNumarasi = buyukAlan(this, "txtDosyaNumarasi", 50);
    txtParaAdi = dovizSecici(this);
    txtParaAdi->setObjectName(QStringLiteral("txtParaAdi"));
    // The duplicate starts with no currency chosen; if it stays that way, zorunluKontrol selects
    // the default one.
    if (cogaltma)
        txtParaAdi->setItemIndex(-1);

    btnCariTipiEkle = artiDugmesi(this, "btnCariTipiEkle");
    // Null on the duplicating card, so code that uses this pointer must test it first, as the
    // connect below does.
    btnCariCalDrmEkle = cogaltma ? nullptr : artiDugmesi(this, "btnCariCalDrmEkle");
    btnCariGrubuEkle = artiDugmesi(this, "btnCariGrubuEkle");
    connect(btnCariTipiEkle, &QToolButton::clicked, this, [this] { tanimAc(pencere::TfrmCariTipi); });
    if (btnCariCalDrmEkle)
        connect(btnCariCalDrmEkle, &QToolButton::clicked, this,
                [this] { tanimAc(pencere::TfrmCariCalDrm); });
    connect(btnCariGrubuEkle, &QToolButton::clicked, this,
            [this] { tanimAc(pencere::TfrmCariDefterTipi); });

    lblMuhasebeUcret = new QLabel(QStringLiteral("Muhasebe Ücreti Aylık"), this);
    // the fee is an administrator's matter; hidden, it is still saved as loaded
    const bool yonetici = yoneticiMi();
    lblMuhasebeUcret->setVisible(yonetici);
    txtMuhasebeUcret->setVisible(yonetici);

    auto *ust = new QGroupBox(this);
    auto *ug = new QGridLayout(ust);
    auto etiket = [this](const QString &t) { return new QLabel(t, this); };
    // r counts the grid rows of the left half; the post-increment moves on after each field.
    int r = 0;
    ug->addWidget(etiket(QStringLiteral("Cari Kod")), r, 0);
    ug->addWidget(txtCariKod, r++, 1);
    ug->addWidget(etiket(QStringLiteral("Ünvan / Şirket")), r, 0);
    ug->addWidget(txtUnvanSirket, r++, 1, 1, 4);
    ug->addWidget(etiket(QStringLiteral("Yetkili Adı Soyadı")), r, 0);
    ug->addWidget(txtAdiSoyadi, r++, 1);
    ug->addWidget(etiket(QStringLiteral("Cari Tipi")), r, 0);
    ug->addWidget(yanYana(this, txtCariTipi, btnCariTipiEkle), r++, 1);
    ug->addWidget(etiket(QStringLiteral("Çalışma Durumu")), r, 0);
    ug->addWidget(yanYana(this, txtCariCalDrm, btnCariCalDrmEkle), r++, 1);
    ug->addWidget(etiket(QStringLiteral("Defter Tipi")), r, 0);
    ug->addWidget(yanYana(this, txtDefterTipi, btnCariGrubuEkle), r++, 1);
    // The right half starts at row 2, because row 0 holds the currency and the title in row 1
    // spans columns 1 to 4.
    r = 2;
    ug->addWidget(etiket(QStringLiteral("Kayıt Durumu")), r, 3);
    ug->addWidget(txtKayitDurumu, r++, 4);
    ug->addWidget(lblMuhasebeUcret, r, 3);
    ug->addWidget(txtMuhasebeUcret, r++, 4);
    ug->addWidget(etiket(QStringLiteral("Başlama Tarihi")), r, 3);
    ug->addWidget(txtBaslamaTarihi, r++, 4);
    ug->addWidget(etiket(QStringLiteral("Dosya Numarası")), r, 3);
    ug->addWidget(txtDosyaNumarasi, r++, 4);
    ug->addWidget(etiket(cogaltma ? QStringLiteral("Hesap") : QStringLiteral("Hesap Adı")), 0, 3);
    ug->addWidget(txtParaAdi, 0, 4);
    ug->setColumnMinimumWidth(2, 20);
    ug->setColumnStretch(1, 3);
    ug->setColumnStretch(4, 2);

    // pages
    pcBilgiler = new QTabWidget(this);
    pcBilgiler->setObjectName(QStringLiteral("pcBilgiler"));
    // Typing limit of the phone fields, shorter on the duplicate. A longer stored number still
    // fits, because alanlariDoldur raises the limit.
    const int telefon = cogaltma ? 11 : 20;
    auto *adres = new QWidget(pcBilgiler);
    txtIkmAdres = metinAlani(adres, "txtIkmAdres", 100);
    txtIsAdres = metinAlani(adres, "txtIsAdres", 100);
    txtWebAdres = metinAlani(adres, "txtWebAdres", 50);
    txtEMail = metinAlani(adres, "txtEMail", 50);
    txtIsTelefon = metinAlani(adres, "txtIsTelefon", telefon);
    txtFaxTelefon = metinAlani(adres, "txtFaxTelefon", telefon);
    txtCepTelefon1 = metinAlani(adres, "txtCepTelefon1", telefon);
    txtCepTelefon2 = metinAlani(adres, "txtCepTelefon2", telefon);
    txtIli = metinAlani(adres, "txtIli", 20);
    txtIlcesi = metinAlani(adres, "txtIlcesi", 20);
    txtVergiDairesi = metinAlani(adres, "txtVergiDairesi", 20);
    txtVergiNo = metinAlani(adres, "txtVergiNo", 20);
    {
        auto *g = new QGridLayout(adres);
        // The left pair uses columns 0 and 1, the right pair below uses 3 and 4; column 2 is only
        // a gap.
        auto sol = [&](int row, const QString &t, QWidget *w) {
            g->addWidget(new QLabel(t, adres), row, 0);
            g->addWidget(w, row, 1);
        };
        auto sag = [&](int row, const QString &t, QWidget *w) {
            g->addWidget(new QLabel(t, adres), row, 3);
            g->addWidget(w, row, 4);
        };
        sol(0, QStringLiteral("İkamet Adresi"), txtIkmAdres);
        sol(1, QStringLiteral("İş Adresi"), txtIsAdres);
        sol(2, QStringLiteral("Web Adresi"), txtWebAdres);
        sol(3, QStringLiteral("E-Mail"), txtEMail);
        sol(4, QStringLiteral("İli"), txtIli);
        sol(5, QStringLiteral("İlçesi"), txtIlcesi);
        sag(0, QStringLiteral("İş Telefonu"), txtIsTelefon);
        sag(1, QStringLiteral("FaxTelefonu"), txtFaxTelefon);
        // What goes into the grid: the field itself, or on the ordinary card a holder with the
        // field and a format hint.
        QWidget *cep1 = txtCepTelefon1;
        if (!cogaltma) {
            auto *ipucu = new QLabel(QStringLiteral("ör :05XXXXXXXXX"), adres);
            ipucu->setObjectName(QStringLiteral("lblCepIpucu"));
            cep1 = yanYana(adres, txtCepTelefon1, ipucu);
        }
        sag(2, cogaltma ? QStringLiteral("Cep Telefon") : QStringLiteral(" W. Cep Telefon1"), cep1);
        sag(3, cogaltma ? QStringLiteral("Cep Telefon") : QStringLiteral("Cep Telefon2"), txtCepTelefon2);
        sag(4, QStringLiteral("Vergi Dairesi"), txtVergiDairesi);
        sag(5, QStringLiteral("Vergi No"), txtVergiNo);
        g->setColumnMinimumWidth(2, 16);
        g->setColumnStretch(1, 1);
        g->setColumnStretch(4, 1);
        g->setRowStretch(6, 1);
    }
    pcBilgiler->addTab(adres, QStringLiteral("Adres Bilgileri"));

    auto *banka = new QWidget(pcBilgiler);
    {
        auto *h = new QHBoxLayout(banka);
        // The fields come in as references to pointers, so the lambda sets the card's own members.
        // Both calls below must run before anything walks kMetinler, which points at these twelve
        // fields.
        auto grup = [&](int n, QLineEdit *&ad, QLineEdit *&sube, QLineEdit *&kod, QLineEdit *&hesap,
                        QLineEdit *&iban, QLineEdit *&swift) {
            auto *box = new QGroupBox(QStringLiteral("%1. Banka").arg(n), banka);
            auto *g = new QGridLayout(box);
            const QByteArray s = QByteArray::number(n);
            // The joined name is a temporary that lives until the call returns; metinAlani copies
            // it into a QString, so the pointer is not kept.
            ad = metinAlani(box, ("txtBankaAdi" + s).constData(), 30);
            sube = metinAlani(box, ("txtSubeAdi" + s).constData(), 20);
            kod = metinAlani(box, ("txtSubeKod" + s).constData(), 20);
            hesap = metinAlani(box, ("txtHesapNo" + s).constData(), 20);
            iban = metinAlani(box, ("txtIbanNo" + s).constData(), 30);
            swift = metinAlani(box, ("txtSwiftKod" + s).constData(), 30);
            const QStringList etiketler{QStringLiteral("Banka Adı"), QStringLiteral("Şube Adı"), QStringLiteral("Kodu"),
                                        QStringLiteral("Hesap No"), QStringLiteral("Iban No"), QStringLiteral("Swift Kodu")};
            // Paired with etiketler by index; a change of order in one list needs the same change
            // in the other.
            QLineEdit *alanlar[] = {ad, sube, kod, hesap, iban, swift};
            for (int i = 0; i < 6; ++i) {
                g->addWidget(new QLabel(etiketler.at(i), box), i, 0);
                g->addWidget(alanlar[i], i, 1);
            }
            g->setRowStretch(6, 1);
            h->addWidget(box);
        };
        grup(1, txtBankaAdi1, txtSubeAdi1, txtSubeKod1, txtHesapNo1, txtIbanNo1, txtSwiftKod1);
        grup(2, txtBankaAdi2, txtSubeAdi2, txtSubeKod2, txtHesapNo2, txtIbanNo2, txtSwiftKod2);
    }
    pcBilgiler->addTab(banka, QStringLiteral("Banka Hesap Bilgileri"));

    auto *notlar = new QWidget(pcBilgiler);
    txtIlgiliNot = new MemoEdit(300, notlar);
    txtIlgiliNot->setObjectName(QStringLiteral("txtIlgiliNot"));
    {
        auto *v = new QVBoxLayout(notlar);
        v->addWidget(new QLabel(QStringLiteral("İlgili Not Bilgileri"), notlar));
        v->addWidget(txtIlgiliNot, 1);
    }
    pcBilgiler->addTab(notlar, QStringLiteral("İlgili Notlar"));
    pcBilgiler->setCurrentIndex(0);

    btnKaydet = formButton(QStringLiteral("Kaydet [F3]"), QStringLiteral("btnKaydet"), this);
    BtnKapat = formButton(QStringLiteral("Kapat [F6]"), QStringLiteral("BtnKapat"), this);
    connect(BtnKapat, &QPushButton::clicked, this, &QWidget::close);

    auto *ana = new QVBoxLayout(this);
    ana->addWidget(ust);
    ana->addWidget(pcBilgiler, 1);
    // the subclass adds its button row

    setTabOrder(txtUnvanSirket, txtAdiSoyadi);
    // The calls form a chain in which each one starts from the field the last one ended on.
    // Leaving one out or reordering them breaks the sequence, which visits the currency before the
    // record state.
    setTabOrder(txtAdiSoyadi, txtCariTipi);
    setTabOrder(txtCariTipi, txtCariCalDrm);
    setTabOrder(txtCariCalDrm, txtDefterTipi);
    setTabOrder(txtDefterTipi, txtParaAdi);
    setTabOrder(txtParaAdi, txtKayitDurumu);
    setTabOrder(txtKayitDurumu, txtMuhasebeUcret);
    setTabOrder(txtMuhasebeUcret, txtBaslamaTarihi);
    setTabOrder(txtBaslamaTarihi, txtDosyaNumarasi);
    setTabOrder(txtDosyaNumarasi, pcBilgiler);

    setFixedSize(825, 472);
}

// The count drops when the object is destroyed, not when the window closes; closeEvent depends on
// that.
CariKartFormu::~CariKartFormu() { TanimListesi::kartKapandi(); }

// The last card to close shuts these queries, so a card that is shown later has to have them read
// again.
void CariKartFormu::gosterildi()
{
    for (const char *q : {"QryCariTipi", "QryCariCalDrm", "QryCariDefterTipi"})
        sorguyuYenile(QString::fromLatin1(q));
}

void CariKartFormu::closeEvent(QCloseEvent *e)
{
    // the last card closes the definition lists behind its pickers
    if (TanimListesi::acikKartSayisi() <= 1) {
        // This card is still in the count while it closes, so 1 means no other card is left. With
        // two cards open the count is 2, and the lists stay open for the other one.
        TfrmDmDac *dm = TfrmDmDac::create();
        dm->QryCariTipi.close();
        dm->QryCariCalDrm.close();
        dm->QryCariDefterTipi.close();
    }
    GirisFormu::closeEvent(e);
}

void CariKartFormu::tanimAc(const QString &pencere)
{
    Preset p;
    p.owner = this;
    Windows::open(pencere, p);
    // All three lists are refreshed, whichever window was asked for, so the pickers can show a
    // definition added there.
    for (const char *q : {"QryCariTipi", "QryCariCalDrm", "QryCariDefterTipi"})
        sorguyuYenile(QString::fromLatin1(q));
}

// Returns the client's row as column -> value. An empty map means either that no such client
// exists or that the read failed; the caller cannot tell which.
QVariantMap CariKartFormu::cariOku(qint64 id)
{
    QVariantMap row;
    TfrmDmDac *dm = TfrmDmDac::create();
    DataQuery &q = dm->QryCariKayitBul;
    try {
        // The query object is shared, so text and bindings left by an earlier use are dropped
        // before the id is bound.
        q.resetSql();
        q.clearBindings();
        q.bind(QStringLiteral("CID"), id);
        q.open();
        if (q.isEmpty())
            return row;
        for (const QString &f : q.fields())
            row.insert(f, q.value(0, f));
    } catch (const fb::Error &) {
        // A failure halfway through must not hand out a partly filled row.
        row.clear();
    }
    return row;
}

// Fills the fields from a row of cariOku. A column that is missing or null gives an empty text, an
// empty date or the amount 0, so an incomplete map is accepted.
void CariKartFormu::alanlariDoldur(const QVariantMap &row)
{
    auto metin = [&](const char *k) { return row.value(QString::fromLatin1(k)).toString(); };
    // Of the texts shown, only the code is trimmed here. Title, contact name and file number
    // appear as stored and lose outer blanks at the next save.
    txtCariKod->setText(metin("CARIKOD").trimmed());
    txtUnvanSirket->setText(metin("UNVANSIRKET"));
    txtAdiSoyadi->setText(metin("ADISOYADI"));
    txtCariTipi->setDeger(metin("CARITIPI"));
    txtCariCalDrm->setDeger(metin("CALISMADRM"));
    txtDefterTipi->setDeger(metin("DEFTERTIPI"));
    // A stored state that the list does not know leaves nothing selected, and the card then saves
    // an empty text in its place.
    if (!txtKayitDurumu->setItemText(metin("KAYITDURUMU")))
        txtKayitDurumu->setItemIndex(-1);
    txtMuhasebeUcret->setValue(row.value(QStringLiteral("AYLIKMUHUCRET")).toDouble());
    const QDate bas = row.value(QStringLiteral("BASLAMATARIHI")).toDate();
    if (bas.isValid())
        txtBaslamaTarihi->setValue(bas);
    else
        txtBaslamaTarihi->clear();
    txtDosyaNumarasi->setText(metin("DOSYANO"));
    // An unknown currency also ends with no selection, which the save turns into the default
    // currency.
    if (!txtParaAdi->setItemText(metin("DOVIZ")))
        txtParaAdi->setItemIndex(-1);
    for (const Metin &m : kMetinler) {
        QLineEdit *e = this->*m.alan;
        const QString t = metin(m.kolon);
        // a copied number longer than the typing limit is kept whole
        if (t.size() > e->maxLength())
            e->setMaxLength(t.size());
        // setText cuts at the maximum length, so the limit had to be raised first: a number of 14
        // characters in a field limited to 11 would lose its last 3. The raised limit stays for
        // the life of the field.
        e->setText(t);
    }
    txtIlgiliNot->setText(metin("ILGILINOT"));
}

// Brings the card back to a blank new record. The stored id goes first, so the card no longer
// refers to the client it showed.
void CariKartFormu::alanlariTemizle()
{
    clearKayitId();
    txtCariKod->clear();
    txtDosyaNumarasi->clear();
    txtBaslamaTarihi->clear();
    txtUnvanSirket->clear();
    txtAdiSoyadi->clear();
    txtCariTipi->setDeger(QString());
    txtCariCalDrm->setDeger(QString());
    txtDefterTipi->setDeger(QString());
    for (const Metin &m : kMetinler)
        (this->*m.alan)->clear();
    txtIlgiliNot->clear();
    txtMuhasebeUcret->setValue(0);
    // Selects the first currency, unlike the duplicate's constructor, which leaves the choice
    // open.
    txtParaAdi->setItemIndex(0);
    txtKayitDurumu->setItemIndex(0);
    pcBilgiler->setCurrentIndex(0);
}

// Reads the fields into column -> value for ekle and guncelle. The keys must cover kolonlar(): a
// column without a key is bound as null and would wipe the stored value on an update.
QVariantMap CariKartFormu::kolonDegerleri() const
{
    QVariantMap v;
    v.insert(QStringLiteral("CARIKOD"), txtCariKod->text().trimmed());
    v.insert(QStringLiteral("UNVANSIRKET"), txtUnvanSirket->text().trimmed());
    v.insert(QStringLiteral("ADISOYADI"), txtAdiSoyadi->text().trimmed());
    v.insert(QStringLiteral("CARITIPI"), txtCariTipi->deger());
    v.insert(QStringLiteral("CALISMADRM"), txtCariCalDrm->deger());
    v.insert(QStringLiteral("DEFTERTIPI"), txtDefterTipi->deger());
    // No selection gives an empty string, whereas an empty start date gives null.
    v.insert(QStringLiteral("KAYITDURUMU"), txtKayitDurumu->currentIndex() < 0 ? QString() : txtKayitDurumu->currentText());
    v.insert(QStringLiteral("AYLIKMUHUCRET"), txtMuhasebeUcret->value());
    v.insert(QStringLiteral("BASLAMATARIHI"), txtBaslamaTarihi->isEmpty() ? QVariant() : QVariant(txtBaslamaTarihi->value()));
    v.insert(QStringLiteral("DOSYANO"), txtDosyaNumarasi->text().trimmed());
    const QString doviz = txtParaAdi->currentIndex() < 0 ? QString() : txtParaAdi->currentText().trimmed();
    // The local variable has the same name as the namespace; in front of "::" the compiler ignores
    // variables, so the call still reaches the namespace.
    v.insert(QStringLiteral("DOVIZ"), doviz.isEmpty() ? doviz::tl() : doviz);
    // These texts are saved as typed, outer blanks included.
    for (const Metin &m : kMetinler)
        v.insert(QString::fromLatin1(m.kolon), (this->*m.alan)->text());
    v.insert(QStringLiteral("ILGILINOT"), txtIlgiliNot->text());
    return v;
}

void CariKartFormu::unvanKontrol(fb::Transaction &tr, const QString &unvan)
{
    // Counts the clients with exactly this title; one match is enough to refuse.
    if (unvanSayisi(tr, unvan) == 0)
        return;
    // The error carries an action that puts the focus on the title. It captures this card, so the
    // card must still exist when the error is handled.
    throw KorumaRed(QStringLiteral("CARİ KAYIT ÜNVANI kullanılmıştır. farklı bir CARİ KAYIT ÜNVANI Yazılmalıdır."),
                    QStringLiteral("Uyarı"), msg::Icon::Warning, [this] { txtUnvanSirket->setFocus(); });
}

// Checks before a save, stopping at the first problem with a message and the focus on its field.
// The title's uniqueness is tested only for a new record: on an edit the client's own row would be
// counted and refuse an unchanged title.
bool CariKartFormu::zorunluKontrol(bool yeniKayit)
{
    // Trimmed in the same way as in kolonDegerleri, so the title tested here is the one that gets
    // written.
    const QString unvan = txtUnvanSirket->text().trimmed();
    if (unvan.isEmpty()) {
        msg::show(QStringLiteral("ÜNVAN Bilgisi Yazılmalıdır."), kEksik, msg::Icon::Warning);
        txtUnvanSirket->setFocus();
        return false;
    }
    if (txtCariTipi->deger().trimmed().isEmpty()) {
        msg::show(QStringLiteral("CARİ TİPİ Bilgisi Yazılmalıdır."), kEksik, msg::Icon::Warning);
        txtCariTipi->setFocus();
        return false;
    }
    // A missing currency is filled in instead of refused, so the user sees in the field what will
    // be saved.
    if (txtParaAdi->currentIndex() < 0 || txtParaAdi->currentText().trimmed().isEmpty())
        txtParaAdi->setItemText(doviz::tl());
    // the insert checks again: a client saved with this title on another PC meanwhile
    return !yeniKayit || onceKontrol([&](fb::Transaction &tr) { unvanKontrol(tr, unvan); });
}

namespace {
// Each parameter bears the name of its column, so the statement has to contain all of kolonlar()
// as well as KULLANICI and ZAMAN.
void baglaDegerler(fb::Query &q, const QVariantMap &v)
{
    for (const QString &k : kolonlar())
        q.bind(k, v.value(k));
    q.bind(QStringLiteral("KULLANICI"), AktifKullaniciAdi);
    q.bind(QStringLiteral("ZAMAN"), QDateTime::currentDateTime());
}
} // namespace

qint64 CariKartFormu::ekle(fb::Transaction &tr, const QVariantMap &degerler, QString *kod)
{
    // Runs in the transaction of the insert and before it, so a taken title is refused before a
    // code is drawn.
    unvanKontrol(tr, degerler.value(QStringLiteral("UNVANSIRKET")).toString());
    QVariantMap v;
    // Only known columns are passed on, because cariKaydiEkle puts the keys of the map into its
    // SQL text. The code copied here is replaced there by the new one.
    for (const QString &k : kolonlar())
        v.insert(k, degerler.value(k));
    return cariKaydiEkle(tr, v, kod);
}

void CariKartFormu::guncelle(fb::Transaction &tr, const QVariantMap &degerler, qint64 id)
{
    // Gives "CARIKOD = :CARIKOD, UNVANSIRKET = :UNVANSIRKET" and so on. All 36 columns are written
    // whether changed or not, so degerler must be a full set and not just the differences.
    QStringList atamalar;
    for (const QString &k : kolonlar())
        atamalar << k + QStringLiteral(" = :") + k;
    fb::Query q(tr, QStringLiteral("UPDATE TBLCARIKAYIT SET %1, EDITUSER = :KULLANICI, EDITDATE = :ZAMAN WHERE ID = :CID")
                        .arg(atamalar.join(QStringLiteral(", "))));
    baglaDegerler(q, degerler);
    // The id is bound apart from the rest because it is the key of the row and not one of the
    // card's columns.
    q.bind(QStringLiteral("CID"), id);
    sayili(q);
}

void CariKartFormu::cariPencereleriniYenile()
{
    Windows::refresh(pencere::TfrmCariListe);
    cariLookupYenile();
}

} // namespace kv
