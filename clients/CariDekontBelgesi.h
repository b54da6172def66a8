#pragma once
// The documents of the debit and credit vouchers and of the opening card:
// one movement on one client's account ("BD" in BORC, "AD" in ALACAK, or the
// opening "CA" in either), known to no window, so that a test, a bulk run or
// another PC's session posts exactly what the form does.

#include "platform/fb/Fb.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace kv {

/// What a debit or credit voucher writes.
struct CariDekontBelgesi
{
    bool borc = true;  ///< "BD" with the amount in BORC, else "AD" in ALACAK
    qint64 id = 0;     ///< the saved TBLCARIHAR row; 0 for a new voucher
    qint64 cariId = 0;
    QString kod;       ///< an update writes back the code shown; a new voucher draws one
    QDate tarih;
    QVariant saat, ay, islemAdi, vade; ///< null when not given
    double tutar = 0;
    QString doviz, evrakNo, aciklama;
    /// An update: the row's version as the window loaded it (hareketSurumu);
    /// a row changed on another PC since refuses the save (KayitDegisti).
    /// 0: not checked.
    qint64 surum = 0;
};

struct CariDekontSonucu
{
    qint64 id = 0;
    QString kod;      ///< the code drawn for a new voucher
    qint64 surum = 0; ///< the row's version now, for the window's next save
};

/// What the opening card writes: a total debit ("C", "Toplam Çıkış", the
/// amount in BORC) or a total credit ("G", "Toplam Giriş", in ALACAK).
struct CariAcilisBelgesi
{
    bool borc = true;
    qint64 id = 0;     ///< the saved TBLCARIHAR row; 0 for a new card
    qint64 cariId = 0;
    QString kod;       ///< an update writes back the code shown
    QDate tarih;
    QVariant saat, ay; ///< null when not given
    double tutar = 0;
    QString doviz;
    /// As typed, not trimmed; empty stores "CARİ AÇILIŞ KARTI".
    QString aciklama;
    /// An update leaves the other amount column as stored instead of
    /// emptying it (a row that carries both a debit and a credit).
    bool digerTutariBirak = false;
    /// An update: the row's version as the card loaded it (0: not checked).
    qint64 surum = 0;
};

/// The opening card's save inside tr, as cariDekontYaz: a new card inserts
/// its row with a new code; a saved one checks the stored date against the
/// lock range and updates the row, which must still exist. The delete is
/// cariDekontSil.
CariDekontSonucu cariAcilisYaz(fb::Transaction &tr, const CariAcilisBelgesi &b);

/// The save document inside tr: a new voucher draws its code and inserts the
/// row; a saved one checks the stored date against the lock range (KorumaRed)
/// and updates the row, which must still exist (KayitBulunamadi).
CariDekontSonucu cariDekontYaz(fb::Transaction &tr, const CariDekontBelgesi &b);
/// The delete document inside tr (stored date locked: KorumaRed; no row:
/// KayitBulunamadi).
void cariDekontSil(fb::Transaction &tr, qint64 id);

} // namespace kv
