#include "clients/CariDekontBelgesi.h"

#include "data/HareketYazici.h"
#include "data/KodDegerleri.h"

namespace kv {

CariDekontSonucu cariDekontYaz(fb::Transaction &tr, const CariDekontBelgesi &b)
{
    HareketSatiri s;
    s.deger(kolon::CARIID, b.cariId)
        .donem()
        .tarih(kolon::TARIH, b.tarih)
        .deger(kolon::SAAT, b.saat)
        .deger(kolon::ISLEMAYI, b.ay)
        .tutar(b.borc ? gcKod::C() : gcKod::G(), b.tutar)
        .deger(kolon::DOVIZ, b.doviz)
        .deger(kolon::ISLEMADI, b.islemAdi)
        .deger(kolon::EVRAKNO, b.evrakNo)
        .deger(kolon::ACIKLAMA, b.aciklama)
        .deger(kolon::VADESI, b.vade)
        .deger(kolon::VADEDRM, vadeDrm::D())
        .deger(kolon::ISLEMTIPI, b.borc ? cariTip::BD() : cariTip::AD());
    HareketYazici y(tr);
    if (b.id == 0) {
        const auto e = y.ekle(cariHareketleri(), s);
        return {e.id, e.kod};
    }
    // an edit may not move a row out of a locked range; the row may have gone
    // since the voucher loaded it
    y.tarihKontrol(cariHareketleri(), b.id);
    s.deger(kolon::HRKKOD, b.kod);
    y.guncelle(cariHareketleri(), b.id, s);
    return {b.id, QString()};
}

void cariDekontSil(fb::Transaction &tr, qint64 id)
{
    HareketYazici y(tr);
    y.tarihKontrol(cariHareketleri(), id);
    y.sil(cariHareketleri(), id);
}

} // namespace kv
