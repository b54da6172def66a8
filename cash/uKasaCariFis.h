#pragma once
// The collection and payment vouchers: one cash movement and one client
// movement written together, linked by MODULID/MODULADI (the cash row holds
// the client's ID with "Cari", the client row the cash row's ID with "Kasa").
// A collection carries the amount in ALACAK with "KT"/"G" on both rows, a
// payment in BORC with "KO"/"C".
//
// The document functions work on a transaction and know no window, so that
// a test, a bulk form or another PC's session can post a voucher exactly as
// the voucher window does.

#include "data/HesapKontrol.h"
#include "data/PencereAdlari.h"
#include "data/uKayit.h"
#include "platform/fb/Fb.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <QVector>

namespace kv {

enum class FisTuru { Tahsilat, Odeme };

/// pencere::TfrmKasaTahsilat or TfrmKasaOdeme: the window and its guard order.
QLatin1StringView fisFormAdi(FisTuru tur);
/// ISLEMTIPI of both rows: "KT" or "KO".
QString fisIslemTipi(FisTuru tur);
/// GCKOD of both rows: "G" or "C".
QString fisGcKod(FisTuru tur);
/// The amount column of both rows: "ALACAK" or "BORC".
QString fisTutarKolonu(FisTuru tur);

/// What the voucher window holds at a save.
struct KasaCariFisi
{
    FisTuru tur = FisTuru::Tahsilat;
    /// The saved cash row (EditKasaHarID); 0 for a new voucher.
    qint64 kasaHarId = 0;
    qint64 kasaId = 0;
    qint64 cariId = 0;
    /// An update writes back the code shown; a new voucher draws one.
    QString kasaHarKod;
    QDate tarih;          ///< invalid: not stored
    QTime saat;           ///< invalid or 00:00: not stored
    QString islemAyi;     ///< empty: not stored
    QString evrakNo;      ///< stored trimmed, also when empty
    QDate vadesi;         ///< invalid: not stored
    QString islemAdi;     ///< empty: not stored
    double tutar = 0;
    QString doviz;
    QString aciklama;     ///< stored trimmed, also when empty
    /// An update: the versions of the cash row and of its client rows as the
    /// window loaded them (hareketSurumu, hareketSurumleri); a row changed on
    /// another PC since refuses the save (KayitDegisti). 0 / empty: not checked.
    qint64 kasaHarSurum = 0;
    QVector<qint64> cariHarSurumleri;
};

/// What a successful document wrote; the window takes it after the commit.
struct KasaCariFisSonucu
{
    qint64 kasaHarId = 0;
    QString kasaHarKod;
    QString cariHarKod; ///< empty after an update (the client row keeps its code)
    /// The versions the rows have now; the window keeps them for its next save.
    qint64 kasaHarSurum = 0;
    QVector<qint64> cariHarSurumleri;
};

// Every cash document, before it writes, checks its box: kasaKontrol
// (data/HesapKontrol.h).
/// Every document that posts to a client, before it writes: refuses
/// (KorumaRed) a client that no longer exists.
void cariKontrol(fb::Transaction &tr, qint64 cariId);

/// The document of a save, inside tr (started by the caller, not committed):
/// a new voucher draws both codes and inserts the cash row and then its
/// client row; a saved one updates the cash row and every client row linked
/// to it. Before writing it holds the cash box row until the transaction
/// ends and refuses a box that no longer exists or that the signed-in user
/// may not see (assigned to another user while the user is not
/// "Yönetici"), and a client that no longer exists; an update also refuses a
/// stored row dated inside the lock range. A refusal
/// throws KorumaRed with its message.  A leg that is missing on update throws KayitBulunamadi
/// (it is never written anew beside a leg that does not exist). Database
/// errors are fb::Error.
KasaCariFisSonucu kasaCariFisiYaz(fb::Transaction &tr, const KasaCariFisi &fis);

/// The document of a delete, inside tr: the client rows linked to the cash
/// row, then the cash row. A stored row dated inside the lock range throws
/// KorumaRed with the lock message; a missing cash row throws
/// KayitBulunamadi.
void kasaCariFisiSil(fb::Transaction &tr, qint64 kasaHarId);

/// Runs the save document on tr the way the save protocol does, for callers
/// without a window (another connection, a thread, a bulk run): one
/// transaction, committed, rolled back and written again with
/// fresh codes when it collides with a document saved at the same moment
/// elsewhere. No guard, notice or refresh. What was written goes to *sonuc
/// when the document succeeded. Never throws.
BelgeSonucu kasaCariFisiKaydet(fb::Transaction &tr, const KasaCariFisi &fis, KasaCariFisSonucu *sonuc = nullptr);

} // namespace kv
