#include "cash/uKasaCariFis.h"
#include "data/PencereAdlari.h"

#include "data/HareketYazici.h"
#include "data/KodDegerleri.h"
#include "data/uGlobals.h"
#include "data/uKayit.h"

#include <QDateTime>

namespace kv {

namespace {

const QString kCariYok = QStringLiteral(
    "Seçilen CARİ KAYIT bulunamadı, başka bir bilgisayarda silinmiş olabilir. Kayıt yapılmadı.");
const QString kEksikBaslik = QStringLiteral("Eksik Bilgi Girişi");

// The values both rows store, so that an insert and an update write exactly
// the same; each row adds its own account and link.
HareketSatiri ortakDegerler(const KasaCariFisi &f)
{
    HareketSatiri s;
    s.donem()
        .tarih(kolon::TARIH, f.tarih)
        .saat(f.saat)
        .secimli(kolon::ISLEMAYI, f.islemAyi)
        .metin(kolon::EVRAKNO, f.evrakNo)
        .tarih(kolon::VADESI, f.vadesi)
        .deger(kolon::VADEDRM, vadeDrm::D())
        .secimli(kolon::ISLEMADI, f.islemAdi)
        .tutar(fisGcKod(f.tur), f.tutar)
        .metin(kolon::DOVIZ, f.doviz)
        .metin(kolon::ACIKLAMA, f.aciklama)
        .deger(kolon::ISLEMTIPI, fisIslemTipi(f.tur));
    return s;
}

// The versions the voucher's rows have after the document wrote them.
void surumleriAl(fb::Transaction &tr, KasaCariFisSonucu &s)
{
    s.kasaHarSurum = hareketSurumu(tr, kasaHareketleri(), s.kasaHarId);
    s.cariHarSurumleri = hareketSurumleri(tr, cariHareketleri(), {s.kasaHarId, modulAdi::kasa()});
}

} // namespace

void cariKontrol(fb::Transaction &tr, qint64 cariId)
{
    fb::Query q(tr, QStringLiteral("SELECT ID FROM TBLCARIKAYIT WHERE (ID = :CID)"));
    q.bind(QStringLiteral("CID"), cariId).open();
    if (q.isEmpty())
        throw KorumaRed(kCariYok, kEksikBaslik);
}

QLatin1StringView fisFormAdi(FisTuru tur)
{
    return tur == FisTuru::Tahsilat ? pencere::TfrmKasaTahsilat : pencere::TfrmKasaOdeme;
}

QString fisIslemTipi(FisTuru tur) { return tur == FisTuru::Tahsilat ? kasaTip::KT() : kasaTip::KO(); }

QString fisGcKod(FisTuru tur) { return tur == FisTuru::Tahsilat ? gcKod::G() : gcKod::C(); }

QString fisTutarKolonu(FisTuru tur)
{
    return tur == FisTuru::Tahsilat ? QStringLiteral("ALACAK") : QStringLiteral("BORC");
}

KasaCariFisSonucu kasaCariFisiYaz(fb::Transaction &tr, const KasaCariFisi &f)
{
    kasaKontrol(tr, f.kasaId);
    cariKontrol(tr, f.cariId);

    HareketYazici y(tr);
    HareketSatiri kasa = ortakDegerler(f);
    kasa.deger(kolon::KASAID, f.kasaId)
        .deger(kolon::CARIID, f.cariId)
        .deger(kolon::MODULID, f.cariId)
        .deger(kolon::MODULADI, modulAdi::cari());
    HareketSatiri cari = ortakDegerler(f);
    cari.deger(kolon::CARIID, f.cariId).deger(kolon::MODULADI, modulAdi::kasa());

    KasaCariFisSonucu s;
    if (f.kasaHarId <= 0) {
        const auto k = y.ekle(kasaHareketleri(), kasa);
        cari.deger(kolon::MODULID, k.id);
        s.kasaHarId = k.id;
        s.kasaHarKod = k.kod;
        s.cariHarKod = y.ekle(cariHareketleri(), cari).kod;
        surumleriAl(tr, s);
        return s;
    }

    // an edit may not move a locked row out of the lock range; both legs must be there
    const HareketBagi bag{f.kasaHarId, modulAdi::kasa()};
    y.tarihKontrol(kasaHareketleri(), f.kasaHarId);
    y.tarihKontrol(cariHareketleri(), bag, true);
    kasa.deger(kolon::HRKKOD, f.kasaHarKod); // the code shown; the client rows keep theirs
    y.guncelle(kasaHareketleri(), f.kasaHarId, kasa, f.kasaHarSurum);
    cari.deger(kolon::MODULID, f.kasaHarId);
    y.guncelle(cariHareketleri(), bag, cari, f.cariHarSurumleri);
    s.kasaHarId = f.kasaHarId;
    s.kasaHarKod = f.kasaHarKod;
    surumleriAl(tr, s);
    return s;
}

void kasaCariFisiSil(fb::Transaction &tr, qint64 kasaHarId)
{
    // a client row whose cash row is gone is not this voucher's to delete;
    // a cash row whose client row is gone is deleted all the same
    HareketYazici y(tr);
    const HareketBagi bag{kasaHarId, modulAdi::kasa()};
    y.tarihKontrol(kasaHareketleri(), kasaHarId);
    y.tarihKontrol(cariHareketleri(), bag, false);
    y.sil(cariHareketleri(), bag);
    y.sil(kasaHareketleri(), kasaHarId);
}

BelgeSonucu kasaCariFisiKaydet(fb::Transaction &tr, const KasaCariFisi &fis, KasaCariFisSonucu *sonuc)
{
    KasaCariFisSonucu s;
    const BelgeSonucu r = belgeYaz([&](fb::Transaction &t) { s = kasaCariFisiYaz(t, fis); }, &tr);
    if (r.durum == BelgeSonucu::Yazildi && sonuc)
        *sonuc = s;
    return r;
}

} // namespace kv
