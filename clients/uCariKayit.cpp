/*
 * Builds the client card window and turns its save and delete commands into requests that the base
 * form runs. Each request carries callbacks for the check, the write, the step after success and
 * the refresh of other windows; the write works inside the transaction handed to it. Whether the
 * card holds a stored client decides between insert and update on a save, and whether a delete may
 * go on at all. References to the client are looked for twice: before the delete request is made,
 * and again in the deleting transaction.
 */
#include "clients/uCariKayit.h"
#include "data/PencereAdlari.h"

#include "clients/FormParts.h"
#include "data/uKayit.h"
#include "platform/Edits.h"
#include "platform/FormKit.h"
#include "platform/Messages.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kv {

namespace {
// The guest test ran before the checks that precede the confirmation.
const QVector<Koruma> kKorumalarCalisti{Koruma::Z};

// Rows of other tables that name the client: deleting it would leave them
// pointing at nobody.
bool cariKullaniliyor(fb::Transaction &tr, qint64 id)
{
    // One bound ID serves all the statements. Those that test a pair of columns name :CID twice,
    // so a row counts when either column holds the client.
    const QVariantMap p{{QStringLiteral("CID"), id}};
    static const char *const sorgular[] = {
        "SELECT COUNT(*) FROM TBLCARIHAR WHERE CARIID = :CID",
        "SELECT COUNT(*) FROM TBLKASAHAR WHERE CARIID = :CID",
        "SELECT COUNT(*) FROM TBLBNKHESAPHAR WHERE CARIID = :CID",
        "SELECT COUNT(*) FROM TBLCEKLER WHERE ALCARIID = :CID OR VERCARIID = :CID",
        "SELECT COUNT(*) FROM TBLSENETLER WHERE ALCARIID = :CID OR VERCARIID = :CID",
        "SELECT COUNT(*) FROM TBLDELMIRA WHERE CARIID = :CID",
    };
    // The first table with a match ends the search; a client nobody names costs all six
    // statements.
    for (const char *s : sorgular)
        if (say(tr, QString::fromLatin1(s), p) > 0)
            return true;
    return false;
}

// Shared by the early check and the one inside the transaction, so the user reads the same words
// whichever of them refuses.
const QString kHareketli = QStringLiteral("Hareketi olan CARİ KAYIT silinemez");
const QString kSilmeBasligi = QStringLiteral("CARİ KAYIT SİLME");

void hareketliMesaji() { msg::show(kHareketli, kSilmeBasligi, msg::Icon::Warning); }
} // namespace

TfrmCariKayit::TfrmCariKayit(QWidget *parent) : CariKartFormu(pencere::TfrmCariKayit, false, parent)
{
    setWindowTitle(QStringLiteral("CARİ KAYIT TANIMLAMA"));
    btnYeni = formButton(QStringLiteral("Yeni [F2]"), QStringLiteral("btnYeni"), this);
    btnSil = formButton(QStringLiteral("Sil [F5]"), QStringLiteral("btnSil"), this);
    // A fresh card holds no client, so there is nothing to delete yet.
    btnSil->setEnabled(false);

    // The cast relies on the base form having installed a QVBoxLayout before this constructor body
    // runs.
    static_cast<QVBoxLayout *>(layout())->addLayout(buttonRow({btnYeni, btnKaydet, btnSil, nullptr, BtnKapat}));

    connect(btnYeni, &QPushButton::clicked, this, &TfrmCariKayit::btnYeniClick);
    connect(btnKaydet, &QPushButton::clicked, this, [this] { btnKaydetClick(); });
    connect(btnSil, &QPushButton::clicked, this, [this] { btnSilClick(); });
    tuslariBagla(btnYeni, btnKaydet, btnSil, BtnKapat);
    txtUnvanSirket->setFocus();
}

// Reads the row before touching any field, so an ID without a row returns false and leaves the
// card as it was.
bool TfrmCariKayit::kayitYukle(qint64 id)
{
    const QVariantMap row = cariOku(id);
    if (row.isEmpty())
        return false;
    alanlariDoldur(row);
    return true;
}

void TfrmCariKayit::btnYeniClick()
{
    alanlariTemizle();
    btnSil->setEnabled(false);
    txtUnvanSirket->setFocus();
}

Sonuc TfrmCariKayit::btnKaydetClick()
{
    // Mode and ID are fixed before the request runs. The callbacks below capture these locals by
    // reference, so the request must not be kept beyond this call.
    const bool duzenleme = duzenlemeModu();
    const qint64 id = kayitIdSayi();
    QVariantMap degerler;
    qint64 yeniId = 0;
    QString yeniKod;

    KayitIstegi r = kayitIstegi();
    r.zorunlu = [&] {
        if (!zorunluKontrol(!duzenleme))
            return false;
        // The values are collected only once the required fields have passed.
        degerler = kolonDegerleri();
        return true;
    };
    r.yaz = [&](fb::Transaction &tr) {
        if (duzenleme)
            guncelle(tr, degerler, id);
        else
            yeniId = ekle(tr, degerler, &yeniKod);
    };
    // The new ID and code wait in locals until this step and only then reach the card. Setting the
    // ID makes the card hold the stored client, so the next save updates it instead of inserting a
    // second one.
    r.kaydedildi = [&] {
        if (!duzenleme) {
            setKayitId(yeniId);
            txtCariKod->setText(yeniKod);
        }
    };
    r.yenile = &CariKartFormu::cariPencereleriniYenile;
    return kaydet(r);
}

Sonuc TfrmCariKayit::btnSilClick()
{
    if (!MisafirKontrol())
        return Sonuc::Reddedildi;
    if (!duzenlemeModu()) {
        msg::show(QStringLiteral("Öncelikle CARİ KAYDI seçiniz."), QStringLiteral("CARİ KAYIT SEÇME"),
                  msg::Icon::Warning);
        return Sonuc::Reddedildi;
    }
    const qint64 id = kayitIdSayi();
    try {
        // Asked here so that a client in use is refused before the user is asked to confirm
        // anything.
        if (cariKullaniliyor(belgeIslemi(), id)) {
            hareketliMesaji();
            return Sonuc::Reddedildi;
        }
    } catch (const fb::Error &) {
        // the delete itself reports a dead link
    }

    SilmeIstegi s = silmeIstegi();
    s.korumalar = kKorumalarCalisti;
    s.sil = [&](fb::Transaction &tr) {
        // a movement saved on another PC since the check above
        if (cariKullaniliyor(tr, id))
            throw KorumaRed(kHareketli, kSilmeBasligi);
        fb::Query q(tr, QStringLiteral("DELETE FROM TBLCARIKAYIT WHERE ID = :CID"));
        q.bind(QStringLiteral("CID"), id);
        sayili(q);
    };
    // The callback only notes the success; the window is closed after sil has returned, not from
    // inside the running request.
    bool silindi = false;
    s.silindi = [&] { silindi = true; };
    s.yenile = &CariKartFormu::cariPencereleriniYenile;
    const Sonuc sonuc = sil(s);
    if (silindi)
        close();
    return sonuc;
}

} // namespace kv
