#include "cash/uKasaCariFis.h"
#include "data/PencereAdlari.h"

#include "data/HareketYazici.h"
#include "data/HesapKontrol.h"
#include "data/KodDegerleri.h"
#include "data/uGlobals.h"
#include "data/uKayit.h"

#include <QDateTime>

namespace kv {

namespace {

const QString kCariYok = QStringLiteral(
    "Seçilen CARİ KAYIT bulunamadı, başka bir bilgisayarda silinmiş olabilir. Kayıt yapılmadı.");
const QString kEksikBaslik = QStringLiteral("Eksik Bilgi Girişi");

// Money in: a collection, an incoming transfer.
bool girisMi(FisTuru tur) { return tur == FisTuru::Tahsilat || tur == FisTuru::GelenHavale; }

// The values both rows store, so that an insert and an update write exactly
// the same; each row adds its own account and link.
HareketSatiri ortakDegerler(const CariFisi &f)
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
void surumleriAl(fb::Transaction &tr, FisTuru tur, CariFisSonucu &s)
{
    s.harSurum = hareketSurumu(tr, fisTablosu(tur), s.harId);
    s.cariHarSurumleri = hareketSurumleri(tr, cariHareketleri(), {s.harId, fisBagAdi(tur)});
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
    switch (tur) {
    case FisTuru::Tahsilat: return pencere::TfrmKasaTahsilat;
    case FisTuru::Odeme: return pencere::TfrmKasaOdeme;
    case FisTuru::GelenHavale: return pencere::TfrmBnkGelenHavale;
    case FisTuru::GidenHavale: break;
    }
    return pencere::TfrmBnkGidenHavale;
}

QString fisIslemTipi(FisTuru tur)
{
    switch (tur) {
    case FisTuru::Tahsilat: return kasaTip::KT();
    case FisTuru::Odeme: return kasaTip::KO();
    case FisTuru::GelenHavale: return bankaTip::GEH();
    case FisTuru::GidenHavale: break;
    }
    return bankaTip::GIH();
}

QString fisGcKod(FisTuru tur) { return girisMi(tur) ? gcKod::G() : gcKod::C(); }

QString fisTutarKolonu(FisTuru tur) { return girisMi(tur) ? QStringLiteral("ALACAK") : QStringLiteral("BORC"); }

bool fisBankaMi(FisTuru tur) { return tur == FisTuru::GelenHavale || tur == FisTuru::GidenHavale; }

const HareketTablosu &fisTablosu(FisTuru tur) { return fisBankaMi(tur) ? bankaHareketleri() : kasaHareketleri(); }

QString fisBagAdi(FisTuru tur) { return fisBankaMi(tur) ? modulAdi::bankaHesap() : modulAdi::kasa(); }

CariFisSonucu cariFisiYaz(fb::Transaction &tr, const CariFisi &f)
{
    const bool banka = fisBankaMi(f.tur);
    if (banka)
        hesapKontrol(tr, f.yerId);
    else
        kasaKontrol(tr, f.yerId);
    cariKontrol(tr, f.cariId);

    const HareketTablosu &tablo = fisTablosu(f.tur);
    const QString bagAdi = fisBagAdi(f.tur);
    HareketYazici y(tr);
    HareketSatiri ofis = ortakDegerler(f);
    ofis.deger(banka ? kolon::HESAPID : kolon::KASAID, f.yerId)
        .deger(kolon::CARIID, f.cariId)
        .deger(kolon::MODULID, f.cariId)
        .deger(kolon::MODULADI, modulAdi::cari());
    HareketSatiri cari = ortakDegerler(f);
    cari.deger(kolon::CARIID, f.cariId).deger(kolon::MODULADI, bagAdi);

    CariFisSonucu s;
    if (f.harId <= 0) {
        const auto k = y.ekle(tablo, ofis);
        cari.deger(kolon::MODULID, k.id);
        s.harId = k.id;
        s.harKod = k.kod;
        s.cariHarKod = y.ekle(cariHareketleri(), cari).kod;
        surumleriAl(tr, f.tur, s);
        return s;
    }

    // an edit may not move a locked row out of the lock range; both legs must be there
    const HareketBagi bag{f.harId, bagAdi};
    y.tarihKontrol(tablo, f.harId);
    y.tarihKontrol(cariHareketleri(), bag, true);
    ofis.deger(kolon::HRKKOD, f.harKod); // the code shown; the client rows keep theirs
    y.guncelle(tablo, f.harId, ofis, f.harSurum);
    cari.deger(kolon::MODULID, f.harId);
    y.guncelle(cariHareketleri(), bag, cari, f.cariHarSurumleri);
    s.harId = f.harId;
    s.harKod = f.harKod;
    surumleriAl(tr, f.tur, s);
    return s;
}

void cariFisiSil(fb::Transaction &tr, FisTuru tur, qint64 harId)
{
    // a client row whose office row is gone is not this voucher's to delete;
    // an office row whose client row is gone is deleted all the same
    HareketYazici y(tr);
    const HareketBagi bag{harId, fisBagAdi(tur)};
    y.tarihKontrol(fisTablosu(tur), harId);
    y.tarihKontrol(cariHareketleri(), bag, false);
    y.sil(cariHareketleri(), bag);
    y.sil(fisTablosu(tur), harId);
}

void yetimCariHareketiSil(fb::Transaction &tr, FisTuru tur, qint64 cariHarId)
{
    // still the client row of such a transfer, and still without its bank row
    fb::Query q(tr, QStringLiteral("SELECT C.ID FROM TBLCARIHAR C WHERE (C.ID = :CHID) AND (C.ISLEMTIPI = :IT)"
                                   " AND (C.MODULADI = :MAD) AND NOT EXISTS (SELECT 1 FROM %1 B WHERE B.ID = C.MODULID)")
                        .arg(fisTablosu(tur).ad));
    q.bind(QStringLiteral("CHID"), cariHarId)
        .bind(QStringLiteral("IT"), fisIslemTipi(tur))
        .bind(QStringLiteral("MAD"), fisBagAdi(tur))
        .open();
    if (q.isEmpty())
        throw KayitBulunamadi();
    HareketYazici y(tr);
    y.tarihKontrol(cariHareketleri(), cariHarId);
    y.sil(cariHareketleri(), cariHarId);
}

QString yetimCariHareketMetni()
{
    return QStringLiteral("Bu cari hareketin banka hesap kaydı bulunamadı; kayıt yeniden eşleştirilemez, "
                          "yalnızca silinebilir. Kayıt yapılmadı.");
}

BelgeSonucu cariFisiKaydet(fb::Transaction &tr, const CariFisi &fis, CariFisSonucu *sonuc)
{
    CariFisSonucu s;
    const BelgeSonucu r = belgeYaz([&](fb::Transaction &t) { s = cariFisiYaz(t, fis); }, &tr);
    if (r.durum == BelgeSonucu::Yazildi && sonuc)
        *sonuc = s;
    return r;
}

} // namespace kv
