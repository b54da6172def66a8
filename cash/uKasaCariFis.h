#pragma once
// The vouchers that post to a client and to one of the office's own places at
// once: the cash collection and payment vouchers (a cash movement) and the
// incoming and outgoing bank transfers (a bank account movement). One
// office-side row and one client row, written together and linked by
// MODULID/MODULADI: the office row holds the client's ID with "Cari", the
// client row the office row's ID with "Kasa" or "Banka Hesap". Both rows
// carry the same type and direction:
//
//   collection         cash row  "KT",  "G", ALACAK
//   payment            cash row  "KO",  "C", BORC
//   incoming transfer  bank row  "GEH", "G", ALACAK
//   outgoing transfer  bank row  "GIH", "C", BORC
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

struct HareketTablosu;

enum class FisTuru { Tahsilat, Odeme, GelenHavale, GidenHavale };

/// pencere::TfrmKasaTahsilat, TfrmKasaOdeme, TfrmBnkGelenHavale or
/// TfrmBnkGidenHavale: the window and its guard order.
QLatin1StringView fisFormAdi(FisTuru tur);
/// ISLEMTIPI of both rows: "KT", "KO", "GEH" or "GIH".
QString fisIslemTipi(FisTuru tur);
/// GCKOD of both rows: "G" or "C".
QString fisGcKod(FisTuru tur);
/// The amount column of both rows: "ALACAK" or "BORC".
QString fisTutarKolonu(FisTuru tur);
/// True for the bank transfers: the office side is a bank account.
bool fisBankaMi(FisTuru tur);
/// The office side's table: TBLKASAHAR or TBLBNKHESAPHAR.
const HareketTablosu &fisTablosu(FisTuru tur);
/// MODULADI of the client row: "Kasa" or "Banka Hesap".
QString fisBagAdi(FisTuru tur);

/// What the voucher window holds at a save.
struct CariFisi
{
    FisTuru tur = FisTuru::Tahsilat;
    /// The saved office-side row (the cash row, or the bank row of a
    /// transfer); 0 for a new voucher.
    qint64 harId = 0;
    /// The cash box, or the bank account of a transfer.
    qint64 yerId = 0;
    qint64 cariId = 0;
    /// An update writes back the code shown; a new voucher draws one.
    QString harKod;
    QDate tarih;          ///< invalid: not stored
    QTime saat;           ///< invalid or 00:00: not stored
    QString islemAyi;     ///< empty: not stored
    QString evrakNo;      ///< stored trimmed, also when empty
    QDate vadesi;         ///< invalid: not stored
    QString islemAdi;     ///< empty: not stored
    double tutar = 0;
    QString doviz;
    QString aciklama;     ///< stored trimmed, also when empty
    /// An update: the versions of the office row and of its client rows as
    /// the window loaded them (hareketSurumu, hareketSurumleri); a row changed
    /// on another PC since refuses the save (KayitDegisti). 0 / empty: not checked.
    qint64 harSurum = 0;
    QVector<qint64> cariHarSurumleri;
};

/// What a successful document wrote; the window takes it after the commit.
struct CariFisSonucu
{
    qint64 harId = 0;
    QString harKod;
    QString cariHarKod; ///< empty after an update (the client row keeps its code)
    /// The versions the rows have now; the window keeps them for its next save.
    qint64 harSurum = 0;
    QVector<qint64> cariHarSurumleri;
};

// Every cash document, before it writes, checks its box: kasaKontrol
// (data/HesapKontrol.h).
/// Every document that posts to a client, before it writes: refuses
/// (KorumaRed) a client that no longer exists.
void cariKontrol(fb::Transaction &tr, qint64 cariId);

/// The document of a save, inside tr (started by the caller, not committed):
/// a new voucher draws both codes and inserts the office row and then its
/// client row; a saved one updates the office row and every client row
/// linked to it. Before writing it holds the box or account row until the
/// transaction ends and refuses one that no longer exists or that the
/// signed-in user may not see (assigned to another user while the user is
/// not "Yönetici"), and a client that no longer exists; an update also
/// refuses a stored row dated inside the lock range. A refusal throws
/// KorumaRed with its message. A leg that is missing on update throws
/// KayitBulunamadi (it is never written anew beside a leg that does not
/// exist). Database errors are fb::Error.
CariFisSonucu cariFisiYaz(fb::Transaction &tr, const CariFisi &fis);

/// The document of a delete, inside tr: the client rows linked to the office
/// row, then the office row. A stored row dated inside the lock range throws
/// KorumaRed with the lock message; a missing office row throws
/// KayitBulunamadi.
void cariFisiSil(fb::Transaction &tr, FisTuru tur, qint64 harId);

/// The client row of a transfer whose bank row is gone (the client statement
/// opens it on its own): it must still be a row of this kind linked to a
/// bank row that does not exist, else KayitBulunamadi; its stored date is
/// checked against the lock range (KorumaRed).
void yetimCariHareketiSil(fb::Transaction &tr, FisTuru tur, qint64 cariHarId);
/// The refusal of an edit of such a row: it is not paired again with a new
/// bank row (that would credit the client twice).
QString yetimCariHareketMetni();

/// Runs the save document on tr the way the save protocol does, for callers
/// without a window (another connection, a thread, a bulk run): one
/// transaction, committed, rolled back and written again with
/// fresh codes when it collides with a document saved at the same moment
/// elsewhere. No guard, notice or refresh. What was written goes to *sonuc
/// when the document succeeded. Never throws.
BelgeSonucu cariFisiKaydet(fb::Transaction &tr, const CariFisi &fis, CariFisSonucu *sonuc = nullptr);

} // namespace kv
