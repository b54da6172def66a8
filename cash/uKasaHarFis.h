#pragma once
// The cash-in and cash-out vouchers and the cash opening card: one cash
// movement on one box, with no client and no bank account behind it.
//
//   cash in   "KG", "G", the amount in ALACAK
//   cash out  "KC", "C", the amount in BORC
//   opening   "KA", "G" or "C" as the card says, ISLEMADI "Toplam Giriş" or
//             "Toplam Çıkış", the description "KASA AÇILIŞ KARTI" when none
//             is given; no document number is written
//
// The document functions work on a transaction and know no window.

#include "data/PencereAdlari.h"
#include "platform/fb/Fb.h"

#include <QDate>
#include <QString>
#include <QTime>

namespace kv {

enum class KasaFisTuru { Giris, Cikis, Acilis };

/// pencere::TfrmKasaGiris, TfrmKasaCikis or TfrmKasaAcilis.
QLatin1StringView kasaFisFormAdi(KasaFisTuru tur);
/// "KG", "KC" or "KA".
QString kasaFisIslemTipi(KasaFisTuru tur);

/// What the window holds at a save.
struct KasaHarFisi
{
    KasaFisTuru tur = KasaFisTuru::Giris;
    qint64 kasaHarId = 0;  ///< the saved row (EditKasaHarID); 0 for a new one
    qint64 kasaId = 0;
    QString kasaHarKod;    ///< an update writes back the code shown
    QDate tarih;           ///< invalid: not stored
    QTime saat;            ///< invalid or 00:00: not stored
    QString islemAyi;      ///< empty: not stored
    double tutar = 0;
    QString doviz;
    QString aciklama;      ///< the vouchers store it trimmed; the card as typed
    QString islemAdi;      ///< vouchers only; empty: not stored
    QString evrakNo;       ///< vouchers only; stored trimmed, also when empty
    /// The opening card's direction: "Toplam Giriş" (true) or "Toplam Çıkış".
    bool acilisGiris = false;
};

struct KasaHarFisSonucu
{
    qint64 kasaHarId = 0;
    QString kasaHarKod;
};

/// The direction, ISLEMADI and ACIKLAMA the opening card stores.
QString acilisIslemAdi(bool giris);
QString acilisAciklamasi(const QString &yazilan);

/// The document of a save, inside tr (started by the caller, not committed):
/// a new row draws the next cash movement code and is inserted; a saved one
/// is updated (the other amount column emptied, so that a card that changes
/// direction keeps one amount). Refuses a box that is gone or not the user's
/// (KorumaRed), a stored row dated inside the lock range (KorumaRed) and a
/// row deleted meanwhile (KayitBulunamadi). Database errors are fb::Error.
KasaHarFisSonucu kasaHarFisiYaz(fb::Transaction &tr, const KasaHarFisi &fis);

/// The document of a delete: the row; one dated inside the lock range is
/// refused (KorumaRed), a missing one is KayitBulunamadi.
void kasaHarFisiSil(fb::Transaction &tr, qint64 kasaHarId);

} // namespace kv
