#pragma once
// The document of the debit and credit vouchers: one movement on one
// client's account ("BD" in BORC or "AD" in ALACAK of TBLCARIHAR), known to
// no window, so that a test, a bulk run or another PC's session posts
// exactly what the voucher does.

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
};

struct CariDekontSonucu
{
    qint64 id = 0;
    QString kod; ///< the code drawn for a new voucher
};

/// The save document inside tr: a new voucher draws its code and inserts the
/// row; a saved one checks the stored date against the lock range (KorumaRed)
/// and updates the row, which must still exist (KayitBulunamadi).
CariDekontSonucu cariDekontYaz(fb::Transaction &tr, const CariDekontBelgesi &b);
/// The delete document inside tr (stored date locked: KorumaRed; no row:
/// KayitBulunamadi).
void cariDekontSil(fb::Transaction &tr, qint64 id);

} // namespace kv
