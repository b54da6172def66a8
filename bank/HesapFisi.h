#pragma once
// The document of the account vouchers: one movement on one of the office's
// bank accounts with nothing on the other side. The in voucher writes "HG"
// (the amount in ALACAK, "G"), the out voucher "HC" (BORC, "C"), the opening
// card "HA" on the side it chooses, with the side's name as its operation name
// and "HESAP AÇILIŞ KARTI" as the description it is given none.
//
// Known to no window, so that a test or another PC's session posts exactly
// what the voucher window does.

#include "platform/fb/Fb.h"

#include <QDate>
#include <QLatin1StringView>
#include <QString>
#include <QTime>

namespace kv {

enum class HesapFisTuru { Giris, Cikis, Acilis };

/// pencere::TfrmBnkHesapGiris, TfrmBnkHesapCikis or TfrmBnkHesapAcilis.
QLatin1StringView hesapFisFormAdi(HesapFisTuru tur);
/// "HG", "HC" or "HA".
QString hesapFisIslemTipi(HesapFisTuru tur);

/// The opening card's two sides, in the order the card offers them.
enum class AcilisYonu { Cikis, Giris };
/// "Toplam Çıkış" or "Toplam Giriş": the choice's caption and the row's ISLEMADI.
QString acilisYonuMetni(AcilisYonu y);
/// The opening's description when the card's is empty.
QString acilisVarsayilanAciklama();

/// What a voucher holds at a save.
struct HesapFisi
{
    HesapFisTuru tur = HesapFisTuru::Giris;
    /// The opening card's side (ignored by the two vouchers).
    AcilisYonu yon = AcilisYonu::Cikis;
    qint64 hesapHarId = 0; ///< the saved row; 0 for a new voucher
    qint64 hesapId = 0;
    QString kod;           ///< HRKKOD shown: an update writes it back
    QDate tarih;           ///< invalid: not stored
    QTime saat;            ///< invalid or 00:00: not stored
    QString islemAyi;      ///< empty: not stored
    double tutar = 0;
    QString doviz;
    /// Vouchers: stored trimmed. The opening card: as typed, or the default
    /// when empty.
    QString aciklama;
    QString islemAdi;      ///< vouchers only; empty: not stored
    QString evrakNo;       ///< vouchers only; stored trimmed, also when empty
};

struct HesapFisSonucu
{
    qint64 id = 0;
    QString kod;
};

/// The save document inside tr: the account must exist and be one the user
/// may see (KorumaRed); a new voucher draws its code and inserts the row; a
/// saved one checks the stored date against the lock range (KorumaRed) and
/// updates the row, which must still be there (KayitBulunamadi). An edit may
/// move the movement to another account; an opening that changes its side
/// moves its amount to the other column.
HesapFisSonucu hesapFisiYaz(fb::Transaction &tr, const HesapFisi &f);
/// The delete document inside tr (stored date locked: KorumaRed; no row:
/// KayitBulunamadi).
void hesapFisiSil(fb::Transaction &tr, qint64 hesapHarId);

} // namespace kv
