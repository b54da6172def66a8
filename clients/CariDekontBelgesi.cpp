/*
 * Turns a voucher or an opening card into one insert or update of a client movement, inside the
 * transaction the caller passes in. Both save functions fill a HareketSatiri first and then branch
 * on the id: 0 inserts, anything else checks the stored date and updates. Each save reads the
 * row's version after its write and returns it, so that the caller can pass it as surum next time.
 * Nothing is committed here.
 */
#include "clients/CariDekontBelgesi.h"

#include "data/HareketYazici.h"
#include "data/KodDegerleri.h"

namespace kv {

CariDekontSonucu cariDekontYaz(fb::Transaction &tr, const CariDekontBelgesi &b)
{
    // The flag picks the direction code and the movement type together: a debit of 250 goes out as
    // "C" with "BD", a credit of 250 as "G" with "AD".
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
        return {e.id, e.kod, hareketSurumu(tr, cariHareketleri(), e.id)};
    }
    // an edit may not move a row out of a locked range; the row may have gone
    // since the voucher loaded it
    y.tarihKontrol(cariHareketleri(), b.id);
    s.deger(kolon::HRKKOD, b.kod);
    y.guncelle(cariHareketleri(), b.id, s, b.surum);
    // The code comes back empty from an update, because the caller already holds it.
    return {b.id, QString(), hareketSurumu(tr, cariHareketleri(), b.id)};
}

CariDekontSonucu cariAcilisYaz(fb::Transaction &tr, const CariAcilisBelgesi &b)
{
    HareketSatiri s;
    s.deger(kolon::CARIID, b.cariId)
        .donem()
        .tarih(kolon::TARIH, b.tarih)
        .deger(kolon::SAAT, b.saat)
        .deger(kolon::ISLEMAYI, b.ay)
        .tutar(b.borc ? gcKod::C() : gcKod::G(), b.tutar)
        .deger(kolon::ISLEMADI, b.borc ? QStringLiteral("Toplam Çıkış") : QStringLiteral("Toplam Giriş"))
        .deger(kolon::DOVIZ, b.doviz)
        .deger(kolon::ACIKLAMA, b.aciklama.isEmpty() ? QStringLiteral("CARİ AÇILIŞ KARTI") : b.aciklama)
        .deger(kolon::ISLEMTIPI, cariTip::CA());
    HareketYazici y(tr);
    if (b.id == 0) {
        const auto e = y.ekle(cariHareketleri(), s);
        return {e.id, e.kod, hareketSurumu(tr, cariHareketleri(), e.id)};
    }
    // As in the voucher, the stored date is checked before the update can replace it.
    y.tarihKontrol(cariHareketleri(), b.id);
    s.deger(kolon::HRKKOD, b.kod);
    // the amount changes column with the choice: the other one is emptied
    if (!b.digerTutariBirak)
        s.deger(b.borc ? kolon::ALACAK : kolon::BORC, QVariant());
    y.guncelle(cariHareketleri(), b.id, s, b.surum);
    return {b.id, QString(), hareketSurumu(tr, cariHareketleri(), b.id)};
}

void cariDekontSil(fb::Transaction &tr, qint64 id)
{
    HareketYazici y(tr);
    // The check needs the stored row, so it comes before the delete.
    y.tarihKontrol(cariHareketleri(), id);
    y.sil(cariHareketleri(), id);
}

} // namespace kv
