#pragma once
// The documents of cheques and notes: an item's entry (the item row and its
// entry row on the client's account), its edit and delete, and each state
// change with its undo (the item's new state and the client, cash or bank
// rows the change posts or removes). Each runs inside the caller's
// transaction and knows no window, so that a test or another PC posts
// exactly what the windows post. Movement rows go through the movement writer.
//
// Every document decides on what is stored, not on what a window showed: it
// changes the item only while its stored state is the one the change starts
// from (an entry edit or delete: the entry state), so that two windows open
// on one item, here or on another PC, cannot both collect it. A change the
// stored state does not allow is refused (KorumaRed with durumUyarisi); an
// item carried over from the previous period ("Devir") is not edited or
// deleted, and a change whose postings live in the previous period is not
// undone (devirUyarisi); an item gone meanwhile is KayitBulunamadi.

#include "cheques/CekSenetTanimi.h"
#include "platform/fb/Fb.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <QVector>

namespace kv {

/// The versions of an item row (RDB$RECORD_VERSION, 0 when there is no such
/// item) and of its entry rows in ID order. A window reads them before the
/// values it loads.
struct CekSurumleri
{
    qint64 surum = 0;
    QVector<qint64> giris;
};
CekSurumleri cekSurumleri(fb::Transaction &tr, const CekSenetTanimi &t, qint64 id);

/// What the entry window holds at a save.
struct CekSenetKaydi
{
    const CekSenetTanimi *tur = &cekTanimi();
    bool sirket = false; ///< an own item ("S"); a customer's item ("M") otherwise
    qint64 id = 0;       ///< 0 for a new item
    qint64 cariId = 0;   ///< the client it came from (customer's) or went to (own)
    QString no;          ///< the number as typed
    QDate tarih;         ///< İşlem Tarihi
    QTime saat;          ///< 00:00 or invalid: not stored
    QString islemAyi;    ///< the month field's text; empty: not stored
    double tutar = 0;
    QString doviz;       ///< "TL", "DOLAR" or "EURO"
    QString bankaAdi;    ///< cheques only
    QDate vade;          ///< Keşide Tarihi; invalid: none
    QString aciklama;
    QString asilCiro;    ///< asilCiro::A(), asilCiro::C(); empty for an own item
    QString asilBorclu;
    /// An edit: the versions of the item row and of its entry rows as the
    /// window loaded them; a row changed on another PC since refuses the
    /// save (KayitDegisti).
    qint64 surum = 0;
    QVector<qint64> girisSurumleri;
};

struct CekSenetKayitSonucu
{
    qint64 id = 0;
    /// The versions the rows have now (the window's next save checks them).
    CekSurumleri surumler;
};


/// The entry's save: a new item inserts the item row in its entry state and
/// its entry row (a credit for a customer's item, a debit for an own one); an
/// edit rewrites both while the item is still in its entry state, and its
/// entry rows' stored dates must lie outside the lock range. Database errors
/// are fb::Error.
CekSenetKayitSonucu cekSenetKaydet(fb::Transaction &tr, const CekSenetKaydi &k);
/// The entry's delete: the item while it is still in its entry state, and
/// its entry rows (none dated inside the lock range). The rows of later
/// state changes are removed only by their undo, so an item past its entry
/// state is refused here.
void cekSenetSil(fb::Transaction &tr, const CekSenetTanimi &t, qint64 id);

/// One state change as the window holds it at a save or an undo.
struct CekHareketi
{
    const CekSenetTanimi *tur = &cekTanimi();
    CekIslem islem = CekIslem::CariyeCik;
    qint64 id = 0;          ///< the item
    qint64 cariId = 0;      ///< operation 1: the client it is passed on to
    qint64 kasaHesapId = 0; ///< 3 and 6: the cash box; 4 and 7: the account
    QDate tarih;            ///< the operation date
    QString islemAyi;       ///< the month field's text
    QString islemAdi;       ///< the chosen operation name; empty: the kind's default
};

/// The save of a state change: the item moves from the operation's starting
/// state to the next and the postings of the change are written (see the
/// table of gecis()). The amount, currency, due date and number come from
/// the stored item. The box or account must exist and be one the signed-in
/// user may see.
void cekIslemKaydet(fb::Transaction &tr, const CekHareketi &h);
/// The undo of the change the item's stored state shows: the item goes back
/// and the postings of the change are removed (none dated inside the lock
/// range; an entry row opened again gets due state "D" only where it has a
/// due date).
void cekIslemGeriAl(fb::Transaction &tr, const CekHareketi &h);

} // namespace kv
