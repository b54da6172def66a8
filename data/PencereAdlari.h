#pragma once
// The names of the program's windows (their class names), by area, and the
// commands the save protocol keys its guard orders by. Windows open, refresh
// and find one another by these names through the window registry: a misspelt
// name is a compile error here, not a window that silently never opens or a
// command that silently runs the default guards. A new window adds its name
// to its area's list.

#include <QLatin1StringView>
#include <QString>

#define KV_AD(ad) inline constexpr QLatin1StringView ad{#ad}

namespace kv::pencere {

inline namespace kabuk {
KV_AD(TfrmHakkinda);
KV_AD(TfrmIPNumara);
KV_AD(TfrmKesinlestirme);
KV_AD(TfrmKullanicilar);
KV_AD(TfrmRaporDizayn);
KV_AD(TfrmSirAdresBil);
KV_AD(TfrmUyari);
} // namespace kabuk

inline namespace cari {
KV_AD(TfrmAlacakToplu);
KV_AD(TfrmCariAcilis);
KV_AD(TfrmCariAlacak);
KV_AD(TfrmCariAylikTopluBorc);
KV_AD(TfrmCariBakiyeList);
KV_AD(TfrmCariBorc);
KV_AD(TfrmCariBorcAylik);
KV_AD(TfrmCariBorcDList);
KV_AD(TfrmCariCalDrm);
KV_AD(TfrmCariDefterTipi);
KV_AD(TfrmCariHarList);
KV_AD(TfrmCariIslemAdiList);
KV_AD(TfrmCariKayit);
KV_AD(TfrmCariKayitCogalt);
KV_AD(TfrmCariListEkstre);
KV_AD(TfrmCariListe);
KV_AD(TfrmCariListeModal);
KV_AD(TfrmCariTaksitliBorc);
KV_AD(TfrmCariTipi);
KV_AD(TfrmExcelImport);
KV_AD(TfrmIslemAdiTnm);
KV_AD(TfrmMuhasebeUcreti);
KV_AD(TfrmSiraliCariHarList);
KV_AD(TfrmYillikMuhBorc);
} // namespace cari

inline namespace kasa {
KV_AD(TfrmKasaAcilis);
KV_AD(TfrmKasaCikis);
KV_AD(TfrmKasaGiris);
KV_AD(TfrmKasaHarList);
KV_AD(TfrmKasaHspHrkt);
KV_AD(TfrmKasaKayit);
KV_AD(TfrmKasaListe);
KV_AD(TfrmKasaOdeme);
KV_AD(TfrmKasaTahsilat);
KV_AD(TfrmKasaTopluIslem);
KV_AD(TfrmKasaTopluTahsilat);
KV_AD(TfrmKasaVirman);
KV_AD(TfrmKasadanBankaya);
KV_AD(TfrmSiraliKasaHarList);
} // namespace kasa

inline namespace banka {
KV_AD(TfrmBankaKayit);
KV_AD(TfrmBankadanKasaya);
KV_AD(TfrmBnkGelenHavale);
KV_AD(TfrmBnkGidenHavale);
KV_AD(TfrmBnkHesapAcilis);
KV_AD(TfrmBnkHesapCikis);
KV_AD(TfrmBnkHesapGiris);
KV_AD(TfrmBnkHesapHareket);
KV_AD(TfrmBnkHesapKayit);
KV_AD(TfrmBnkHesapList);
KV_AD(TfrmBnkHesapToplu);
KV_AD(TfrmBnkHesapVirman);
KV_AD(TfrmSiraliHesapHarList);
} // namespace banka

inline namespace cek {
KV_AD(TfrmCekIslem);
KV_AD(TfrmCekKayit);
KV_AD(TfrmCekListesi);
KV_AD(TfrmSenetIslem);
KV_AD(TfrmSenetKayit);
KV_AD(TfrmSenetListesi);
} // namespace cek

inline namespace ofis {
KV_AD(TfrmNotListesi);
KV_AD(TfrmNotTanim);
KV_AD(TfrmNotTurTanim);
KV_AD(TfrmSerMesMak);
KV_AD(TfrmSerMesMakListesi);
} // namespace ofis

} // namespace kv::pencere

namespace kv::komut {

// The commands of a window that have a guard order of their own.
KV_AD(btnKaydetClick);
KV_AD(btnSilClick);
KV_AD(barKaydetClick);
KV_AD(btnIslemiGeriAlClick);
KV_AD(btnAciklamaKaydetClick);
KV_AD(barBorcSifirlaClick);

/// "TfrmKasaTahsilat.btnKaydetClick": the key of a command's guard order.
inline QString ad(QLatin1StringView pencere, QLatin1StringView komut)
{
    return pencere + QLatin1Char('.') + komut;
}

} // namespace kv::komut

#undef KV_AD
