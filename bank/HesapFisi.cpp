/*
 * Posts, changes and deletes single movements on a bank account for three kinds of voucher. A save
 * checks the account, builds one row from the shared fields and those of the kind, then inserts it
 * or updates the saved row after a check of its stored date. The kind decides the operation type
 * and the side of the amount. All of it runs in the caller's transaction, which is not committed
 * here.
 */
#include "bank/HesapFisi.h"

#include "data/HareketYazici.h"
#include "data/KodDegerleri.h"
#include "data/HesapKontrol.h"
#include "data/PencereAdlari.h"

namespace kv {

QLatin1StringView hesapFisFormAdi(HesapFisTuru tur)
{
    switch (tur) {
    case HesapFisTuru::Giris: return pencere::TfrmBnkHesapGiris;
    case HesapFisTuru::Cikis: return pencere::TfrmBnkHesapCikis;
    // Leaves the switch for the return below, which also catches a value outside the enum.
    case HesapFisTuru::Acilis: break;
    }
    return pencere::TfrmBnkHesapAcilis;
}

QString hesapFisIslemTipi(HesapFisTuru tur)
{
    switch (tur) {
    case HesapFisTuru::Giris: return bankaTip::HG();
    case HesapFisTuru::Cikis: return bankaTip::HC();
    case HesapFisTuru::Acilis: break;
    }
    return bankaTip::HA();
}

QString acilisYonuMetni(AcilisYonu y)
{
    return y == AcilisYonu::Giris ? QStringLiteral("Toplam Giriş") : QStringLiteral("Toplam Çıkış");
}

QString acilisVarsayilanAciklama() { return QStringLiteral("HESAP AÇILIŞ KARTI"); }

HesapFisSonucu hesapFisiYaz(fb::Transaction &tr, const HesapFisi &f)
{
    // Runs for edits too, since an edit may name another account.
    hesapKontrol(tr, f.hesapId);

    HareketSatiri s;
    s.deger(kolon::HESAPID, f.hesapId)
        .donem()
        .tarih(kolon::TARIH, f.tarih)
        .saat(f.saat)
        .secimli(kolon::ISLEMAYI, f.islemAyi)
        .metin(kolon::DOVIZ, f.doviz)
        .deger(kolon::ISLEMTIPI, hesapFisIslemTipi(f.tur));
    if (f.tur == HesapFisTuru::Acilis) {
        // An opening of 500 on the Giris side writes 500 to ALACAK and empties BORC; Cikis does
        // the reverse.
        const QString gc = f.yon == AcilisYonu::Giris ? gcKod::G() : gcKod::C();
        // the other side is emptied, so that an edit that changes the side moves the amount
        s.deger(gc == gcKod::G() ? kolon::BORC : kolon::ALACAK, QVariant())
            .tutar(gc, f.tutar)
            .deger(kolon::ISLEMADI, acilisYonuMetni(f.yon))
            .deger(kolon::ACIKLAMA, f.aciklama.isEmpty() ? acilisVarsayilanAciklama() : f.aciklama);
    } else {
        // The side is fixed by the kind, so the opposite column is not touched.
        s.tutar(f.tur == HesapFisTuru::Giris ? gcKod::G() : gcKod::C(), f.tutar)
            .secimli(kolon::ISLEMADI, f.islemAdi)
            .metin(kolon::EVRAKNO, f.evrakNo)
            .metin(kolon::ACIKLAMA, f.aciklama);
    }

    HareketYazici y(tr);
    if (f.hesapHarId <= 0) {
        const auto e = y.ekle(bankaHareketleri(), s);
        return {e.id, e.kod};
    }
    // an edit may not move a row out of a locked range; the row may have gone
    // since the voucher loaded it
    y.tarihKontrol(bankaHareketleri(), f.hesapHarId);
    // Set for edits only; a new row gets its code from ekle().
    s.deger(kolon::HRKKOD, f.kod.trimmed());
    y.guncelle(bankaHareketleri(), f.hesapHarId, s);
    return {f.hesapHarId, f.kod.trimmed()};
}

void hesapFisiSil(fb::Transaction &tr, qint64 hesapHarId)
{
    HareketYazici y(tr);
    // Has to precede the delete, as it needs the stored row.
    y.tarihKontrol(bankaHareketleri(), hesapHarId);
    y.sil(bankaHareketleri(), hesapHarId);
}

} // namespace kv
