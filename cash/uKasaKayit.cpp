/*
 * Edits one cash box: loads it into the fields, saves it as new or changed, and deletes it when it
 * has no movements. Save and delete pack their work into request objects that the GirisFormu base
 * carries out. Each rule is checked twice, first outside the write so the user gets a message
 * early, then again inside the write transaction, because another user may have changed the data
 * in between. After a change, yenile updates the box list, the box lookup and the stored defaults.
 */
#include "cash/uKasaKayit.h"
#include "data/PencereAdlari.h"

#include "platform/EntryFields.h"
#include "data/KodDegerleri.h"
#include "data/uDmDac.h"
#include "data/uSeciciler.h"
#include "data/uDmDacSql.h"
#include "data/uGlobals.h"
#include "data/uKodlar.h"
#include "platform/Edits.h"
#include "platform/FormKit.h"
#include "platform/LookupCombo.h"
#include "platform/Messages.h"

#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

namespace {

const QString kUyari = QStringLiteral("Uyarı");
const QString kAdKullanildi = QStringLiteral("KASA ADI kullanılmıştır. farklı bir KASA ADI Yazılmalıdır.");
const QString kSilmeBaslik = QStringLiteral("KASA KAYIT SİLME");
const QString kHareketli = QStringLiteral("Hareketi olan KASA KAYDI silinemez");

/// True when another box (an ID other than haricId) carries this name.
bool adKullanildi(fb::Transaction &tr, const QString &ad, qint64 haricId)
{
    // Leaving one ID out lets a box keep its own name when it is edited. A new box passes 0, which
    // excludes nothing as long as no stored box has that ID. COUNT returns a row even when nothing
    // matches, so the value can be read without testing for an empty result.
    fb::Query q(tr, QStringLiteral("Select Count(TBLKASAKAYIT.KASAADI) As KAYSAY From TBLKASAKAYIT"
                                   " Where (TBLKASAKAYIT.KASAADI=:KA) and (TBLKASAKAYIT.ID<>:KID)"));
    q.bind(QStringLiteral("KA"), ad).bind(QStringLiteral("KID"), haricId).open();
    return q.value(QStringLiteral("KAYSAY")).toLongLong() != 0;
}

qint64 hareketSayisi(fb::Transaction &tr, qint64 kasaId)
{
    // Counts the movements of the box in every currency and on every date, since a single one is
    // enough to block deletion.
    fb::Query q(tr, QStringLiteral("select count(*) as KAYKONT from TBLKASAHAR where KASAID=:ID"));
    q.bind(QStringLiteral("ID"), kasaId).open();
    return q.value(QStringLiteral("KAYKONT")).toLongLong();
}

QPushButton *dugme(const QString &metin, const QString &ad, QWidget *parent)
{
    QPushButton *b = formButton(metin, ad, parent);
    b->setMinimumHeight(30);
    return b;
}

} // namespace

TfrmKasaKayit::TfrmKasaKayit(const Preset &preset, QWidget *parent)
    : GirisFormu(pencere::TfrmKasaKayit, parent)
{
    setWindowTitle(QStringLiteral("KASA KAYIT FORMU"));

    txtKasaKodu = kodAlani(QStringLiteral("txtKasaKodu"));
    // The code is assigned on the first save, so the Tab key skips this field; it can still be
    // reached by clicking.
    txtKasaKodu->setFocusPolicy(Qt::ClickFocus);
    txtKasaAdi = new UpperLineEdit(this);
    txtKasaAdi->setObjectName(QStringLiteral("txtKasaAdi"));
    txtKasaAdi->setMaxLength(20);
    txtAciklama = new MemoEdit(50, this);
    txtAciklama->setObjectName(QStringLiteral("txtAciklama"));
    txtAciklama->setFixedHeight(54);
    txtKayitDurumu = new FixedListCombo({kayitDurum::varsayilan(), kayitDurum::diger()}, this);
    txtKayitDurumu->setObjectName(QStringLiteral("txtKayitDurumu"));
    // Index -1 means that no status is chosen. btnKaydetClick tests for it and then stores an
    // empty text.
    txtKayitDurumu->setItemIndex(-1);

    txtKullanici = tanimliKullaniciSecici(this);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Kasa Kodu"), txtKasaKodu);
    form->addRow(QStringLiteral("Kasa Adı"), txtKasaAdi);
    form->addRow(QStringLiteral("Açıklama"), txtAciklama);
    form->addRow(QStringLiteral("Kasa Durum"), txtKayitDurumu);
    form->addRow(QStringLiteral("Tanımlı Kullanıcı"), txtKullanici);

    btnYeni = dugme(QStringLiteral("Yeni [F2]"), QStringLiteral("btnYeni"), this);
    btnKaydet = dugme(QStringLiteral("Kaydet [F3]"), QStringLiteral("btnKaydet"), this);
    btnSil = dugme(QStringLiteral("Sil [F5]"), QStringLiteral("btnSil"), this);
    btnKapat = dugme(QStringLiteral("Kapat [F6]"), QStringLiteral("btnKapat"), this);
    auto *alt = buttonRow({btnYeni, btnKaydet, btnSil, btnKapat});

    auto *ana = new QVBoxLayout(this);
    ana->addLayout(form);
    ana->addStretch();
    ana->addLayout(alt);

    connect(btnYeni, &QPushButton::clicked, this, &TfrmKasaKayit::btnYeniClick);
    connect(btnKaydet, &QPushButton::clicked, this, [this] { btnKaydetClick(); });
    connect(btnSil, &QPushButton::clicked, this, [this] { btnSilClick(); });
    connect(btnKapat, &QPushButton::clicked, this, &QWidget::close);
    tuslariBagla(btnYeni, btnKaydet, btnSil, btnKapat);

    setFixedSize(400, 260);
    // Comes last because opening with a preset can load a record, and that needs the fields and
    // buttons created above.
    acilisUygula(preset);
}

bool TfrmKasaKayit::kayitYukle(qint64 id)
{
    // Returns false for a box that does not exist and for a database error alike, so the caller
    // cannot tell the two apart. The fields are changed only after a row has been found.
    try {
        fb::Query q(belgeIslemi(), QStringLiteral("select * from TBLKASAKAYIT where ID=:KID"));
        q.bind(QStringLiteral("KID"), id).open();
        if (q.isEmpty())
            return false;
        txtKasaKodu->setText(q.value(QStringLiteral("KASAKOD")).toString().trimmed());
        txtKasaAdi->setText(q.value(QStringLiteral("KASAADI")).toString().trimmed());
        txtAciklama->setPlainText(q.value(QStringLiteral("ACIKLAMA")).toString().trimmed());
        const QString durum = q.value(QStringLiteral("KAYITDURUM")).toString().trimmed();
        // An empty or unknown status resets the combo. Otherwise the status of the box loaded
        // before would stay visible and be saved with this one.
        if (durum.isEmpty() || !txtKayitDurumu->setItemText(durum))
            txtKayitDurumu->setItemIndex(-1);
        const QVariant k = q.value(QStringLiteral("KULLANICIID"));
        // A box without an assigned user clears the picker for the same reason.
        if (k.isValid() && !k.isNull())
            txtKullanici->setKeyValue(k);
        else
            txtKullanici->clear();
        return true;
    } catch (const fb::Error &) {
        return false;
    }
}

void TfrmKasaKayit::btnYeniClick()
{
    // The ID is dropped together with the old values, so that the next save adds a box and does
    // not overwrite the one shown before.
    clearKayitId();
    txtKasaKodu->clear();
    txtKasaAdi->clear();
    txtAciklama->clear();
    txtKayitDurumu->setItemIndex(-1);
    // There is no stored box to delete until the new one has been saved.
    btnSil->setEnabled(false);
    txtKasaAdi->setFocus();
}

void TfrmKasaKayit::yenile()
{
    // The box list is told first, whatever the connection state; the steps after it need the
    // connection and are skipped without one.
    Windows::refresh(pencere::TfrmKasaListe);
    TfrmDmDac *dm = TfrmDmDac::create();
    if (!dm->bagli())
        return;
    try {
        // the lookup keeps the boxes this user may see
        kutuSecimleriniUygula();
        dm->QryKasaLookup.open();
    } catch (const fb::Error &) {
        // After a failure the lookup is left closed, so it does not go on offering rows from
        // before the change.
        dm->QryKasaLookup.close();
    }
    // later vouchers preset the default as it is now
    dm->varsayilanlariOku();
}

Sonuc TfrmKasaKayit::btnKaydetClick()
{
    const QString ad = txtKasaAdi->text().trimmed();
    const QString aciklama = txtAciklama->toPlainText().trimmed();
    const QString durum = txtKayitDurumu->itemIndex() >= 0 ? txtKayitDurumu->currentText().trimmed() : QString();
    const QVariant secilen = txtKullanici->keyValue();
    // No selection becomes a null value, which stores the box without a user, and not the number
    // 0.
    const QVariant kullanici = secilen.isValid() && !secilen.isNull() ? QVariant(secilen.toInt()) : QVariant();
    const bool duzenleme = duzenlemeModu();
    const qint64 id = kayitIdSayi();
    const QString kod = txtKasaKodu->text().trimmed();
    qint64 yeniId = 0;
    QString yeniKod;

    // The functions below capture the local variables by reference. That works because kaydet uses
    // them before this method returns; the request must not be kept for later.
    KayitIstegi r = kayitIstegi();
    r.zorunlu = [&] {
        if (ad.isEmpty()) {
            msg::show(QStringLiteral("KASA ADI Bilgisini Yazıniz."), QStringLiteral("Eksik Bilgi"), msg::Icon::Warning);
            txtKasaAdi->setFocus();
            return false;
        }
        try {
            // In edit mode the box's own ID is excluded: saving box 7 with its name unchanged
            // finds no clash, while a new box with that name does.
            if (adKullanildi(belgeIslemi(), ad, duzenleme ? id : 0)) {
                msg::show(kAdKullanildi, kUyari, msg::Icon::Warning);
                txtKasaAdi->setFocus();
                return false;
            }
        } catch (const fb::Error &) {
            // the document checks again and reports a dead link as not saved
        }
        return true;
    };
    r.yaz = [&](fb::Transaction &tr) {
        // what another PC stored since the check above
        if (adKullanildi(tr, ad, duzenleme ? id : 0))
            throw KorumaRed(kAdKullanildi, kUyari);
        const QDateTime simdi = QDateTime::currentDateTime();
        // only an administrator assigns a box to a user
        QVariant atanan = kullanici;
        // Whatever the picker holds is ignored for a user who is not an administrator. A new box
        // is then stored without a user, and an edited one keeps the user read from the database
        // now, not the one on the form. A box that has vanished meanwhile ends the save.
        if (!yoneticiMi()) {
            atanan = QVariant();
            if (duzenleme) {
                fb::Query k(tr, QStringLiteral("select KULLANICIID from TBLKASAKAYIT where ID=:KID"));
                k.bind(QStringLiteral("KID"), id).open();
                if (k.isEmpty())
                    throw KayitBulunamadi();
                atanan = k.value(QStringLiteral("KULLANICIID"));
            }
        }
        // Keeps at most one box marked as the default. If box 3 is the default and box 8 is saved
        // as the default, box 3 is changed to the other status first. A new box has no ID yet and
        // passes 0, so every earlier default is changed.
        if (durum == kayitDurum::varsayilan()) {
            fb::Query d(tr, QStringLiteral("UPDATE TBLKASAKAYIT SET KAYITDURUM=:KAYITDURUM,EDITUSER=:EDITUSER,"
                                           "EDITDATE=:EDITDATE WHERE (KAYITDURUM=:KD) AND (ID<>:DKID)"));
            d.bind(QStringLiteral("KAYITDURUM"), kayitDurum::diger())
                .bind(QStringLiteral("EDITUSER"), AktifKullaniciAdi)
                .bind(QStringLiteral("EDITDATE"), simdi)
                .bind(QStringLiteral("KD"), kayitDurum::varsayilan())
                .bind(QStringLiteral("DKID"), duzenleme ? id : 0)
                .exec();
        }
        // the columns an insert and an update write alike
        auto kasaAlanlari = [&](fb::Query &q, const QString &kasaKod) -> fb::Query & {
            // Returns the same query, so the insert can go on binding its SAVE columns and the
            // update its EDIT columns and ID.
            return q.bind(QStringLiteral("KASAKOD"), kasaKod)
                .bind(QStringLiteral("KASAADI"), ad)
                .bind(QStringLiteral("ACIKLAMA"), aciklama)
                .bind(QStringLiteral("KAYITDURUM"), durum)
                .bind(QStringLiteral("KULLANICIID"), atanan);
        };
        if (!duzenleme) {
            // The code is drawn inside the write transaction and not when the form opens, so an
            // entry the user abandons does not ask for one.
            yeniKod = sonrakiKod(tr, KodAilesi::KS);
            fb::Query q(tr, QStringLiteral("INSERT INTO TBLKASAKAYIT (KASAKOD,KASAADI,ACIKLAMA,KAYITDURUM,KULLANICIID,"
                                           "SAVEUSER,SAVEDATE) VALUES (:KASAKOD,:KASAADI,:ACIKLAMA,:KAYITDURUM,"
                                           ":KULLANICIID,:SAVEUSER,:SAVEDATE) RETURNING ID"));
            kasaAlanlari(q, yeniKod)
                .bind(QStringLiteral("SAVEUSER"), AktifKullaniciAdi)
                .bind(QStringLiteral("SAVEDATE"), simdi);
            // RETURNING hands back the generated key with the insert itself, so no second query
            // has to search for the new row.
            yeniId = q.exec().value(QStringLiteral("ID")).toLongLong();
            return;
        }
        fb::Query q(tr, QStringLiteral("UPDATE TBLKASAKAYIT SET KASAKOD=:KASAKOD,KASAADI=:KASAADI,ACIKLAMA=:ACIKLAMA,"
                                       "KAYITDURUM=:KAYITDURUM,KULLANICIID=:KULLANICIID,EDITUSER=:EDITUSER,"
                                       "EDITDATE=:EDITDATE WHERE ID=:KID"));
        kasaAlanlari(q, kod)
            .bind(QStringLiteral("EDITUSER"), AktifKullaniciAdi)
            .bind(QStringLiteral("EDITDATE"), simdi)
            .bind(QStringLiteral("KID"), id);
        // sayili carries out the prepared update, which is why no exec call appears here.
        sayili(q);
        yeniId = id;
        yeniKod = kod;
    };
    r.kaydedildi = [&] {
        // yeniId and yeniKod were filled by the write step. Storing the ID puts the form on the
        // saved box, so a second press of save updates it and does not insert it again.
        setKayitId(yeniId);
        txtKasaKodu->setText(yeniKod);
    };
    r.yenile = [] { yenile(); };
    return kaydet(r);
}

Sonuc TfrmKasaKayit::btnSilClick()
{
    if (!MisafirKontrol())
        return Sonuc::Reddedildi;
    if (!duzenlemeModu()) {
        msg::show(QStringLiteral("Öncelikle KASA KAYDINI seçiniz."), QStringLiteral("KASA KAYIT SEÇME"),
                  msg::Icon::Warning);
        return Sonuc::Reddedildi;
    }
    const qint64 id = kayitIdSayi();
    try {
        // Asked before the confirmation, so the user is not made to confirm a deletion that would
        // be refused anyway.
        if (hareketSayisi(belgeIslemi(), id) != 0) {
            msg::show(kHareketli, kSilmeBaslik, msg::Icon::Warning);
            return Sonuc::Reddedildi;
        }
    } catch (const fb::Error &) {
        // the document counts again
    }

    SilmeIstegi s = silmeIstegi();
    s.onayMetni = QStringLiteral("KASA KAYDI Silinecektir.?, Silinsinmi.");
    s.onayBasligi = kSilmeBaslik;
    // The order is lock, count, delete. A count taken before the lock could miss a movement posted
    // in between. An empty result means that the box is already gone, and a movement found under
    // the lock stops the deletion.
    s.sil = [id](fb::Transaction &tr) {
        // holding the box row makes a voucher being posted to it right now
        // wait for us or finish first, so its movement is counted
        fb::Query kilit(tr, QStringLiteral("select ID from TBLKASAKAYIT where ID=:KID with lock"));
        kilit.bind(QStringLiteral("KID"), id).open();
        if (kilit.isEmpty())
            throw KayitBulunamadi();
        if (hareketSayisi(tr, id) != 0)
            throw KorumaRed(kHareketli, kSilmeBaslik);
        fb::Query q(tr, QStringLiteral("delete from TBLKASAKAYIT where (ID=:KID)"));
        q.bind(QStringLiteral("KID"), id);
        sayili(q);
    };
    s.yenile = [] { yenile(); };
    const Sonuc sonuc = sil(s);
    // The form closes after a deletion and also when the result is Kaydedilmedi. Any other result,
    // such as a refusal because of movements, leaves it open with the box still shown.
    if (sonuc == Sonuc::Kaydedildi || sonuc == Sonuc::Kaydedilmedi)
        close();
    return sonuc;
}

} // namespace kv
