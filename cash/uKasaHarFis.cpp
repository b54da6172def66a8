/*
 * Turns one cash voucher or opening card into a cash movement row, and deletes such a row. The
 * kind settles the window name, the operation code, the direction and the amount column.
 * kasaHarFisiYaz collects the values in a HareketSatiri, which HareketYazici inserts or updates
 * within the caller's transaction.
 */
#include "cash/uKasaHarFis.h"

#include "cash/uKasaCariFis.h"
#include "data/HareketYazici.h"
#include "data/KodDegerleri.h"

namespace kv {

QLatin1StringView kasaFisFormAdi(KasaFisTuru tur)
{
    switch (tur) {
    case KasaFisTuru::Giris: return pencere::TfrmKasaGiris;
    case KasaFisTuru::Cikis: return pencere::TfrmKasaCikis;
    case KasaFisTuru::Acilis: break;
    }
    return pencere::TfrmKasaAcilis;
}

QString kasaFisIslemTipi(KasaFisTuru tur)
{
    switch (tur) {
    case KasaFisTuru::Giris: return kasaTip::KG();
    case KasaFisTuru::Cikis: return kasaTip::KC();
    case KasaFisTuru::Acilis: break;
    }
    return kasaTip::KA();
}

QString acilisIslemAdi(bool giris)
{
    return giris ? QStringLiteral("Toplam Giriş") : QStringLiteral("Toplam Çıkış");
}

QString acilisAciklamasi(const QString &yazilan)
{
    return yazilan.trimmed().isEmpty() ? QStringLiteral("KASA AÇILIŞ KARTI") : yazilan;
}

KasaHarFisSonucu kasaHarFisiYaz(fb::Transaction &tr, const KasaHarFisi &f)
{
    kasaKontrol(tr, f.kasaId);

    const bool acilis = f.tur == KasaFisTuru::Acilis;
    // A voucher's direction follows from its kind, a card's from acilisGiris. A card with
    // acilisGiris false and 500 empties ALACAK and stores "C" with 500 in BORC.
    const bool giris = acilis ? f.acilisGiris : f.tur == KasaFisTuru::Giris;
    HareketSatiri s;
    s.deger(kolon::KASAID, f.kasaId)
        .donem()
        .tarih(kolon::TARIH, f.tarih)
        .saat(f.saat)
        .secimli(kolon::ISLEMAYI, f.islemAyi)
        // one amount column: the other is emptied, also on an update
        .deger(giris ? kolon::BORC : kolon::ALACAK, QVariant())
        .tutar(giris ? gcKod::G() : gcKod::C(), f.tutar)
        .metin(kolon::DOVIZ, f.doviz)
        .deger(kolon::ISLEMTIPI, kasaFisIslemTipi(f.tur));
    if (acilis) {
        s.deger(kolon::ISLEMADI, acilisIslemAdi(giris)).deger(kolon::ACIKLAMA, acilisAciklamasi(f.aciklama));
    } else {
        s.secimli(kolon::ISLEMADI, f.islemAdi)
            .metin(kolon::EVRAKNO, f.evrakNo)
            .metin(kolon::ACIKLAMA, f.aciklama);
    }

    HareketYazici y(tr);
    // Without a saved ID the row is inserted, and the ID and movement code come back from the
    // writer.
    if (f.kasaHarId <= 0) {
        const auto k = y.ekle(kasaHareketleri(), s);
        return {k.id, k.kod};
    }
    // an edit may not move a locked row out of the lock range
    y.tarihKontrol(kasaHareketleri(), f.kasaHarId);
    // Added only on this path, since an insert gets its code from ekle.
    s.deger(kolon::HRKKOD, f.kasaHarKod);
    y.guncelle(kasaHareketleri(), f.kasaHarId, s);
    return {f.kasaHarId, f.kasaHarKod};
}

void kasaHarFisiSil(fb::Transaction &tr, qint64 kasaHarId)
{
    HareketYazici y(tr);
    // Has to precede the delete, because the check looks at the stored row.
    y.tarihKontrol(kasaHareketleri(), kasaHarId);
    y.sil(kasaHareketleri(), kasaHarId);
}

} // namespace kv
