#pragma once
// The documents of the two bulk cash forms: many rows posted in one
// transaction, all or nothing.
//
// Bulk cash operations (TfrmKasaTopluIslem): each grid row is a collection
// ("Tahsilat": "KT", ALACAK), a payment ("Ödeme": "KO", BORC), a cash-in
// ("Kasa Giriş": "KG", ALACAK) or a cash-out ("Kasa Çıkış": "KC", BORC), always
// with a client, in "TL". Every row is a cash movement carrying its client
// (CARIID, MODULID, "Cari"); a collection or payment also a client movement
// linked to it (MODULID the cash row's ID, "Kasa").
//
// Bulk bank transfers (TfrmBnkHesapToplu): the same grid with an account in
// place of the box; each row is an incoming ("Gelen Havale": "GEH", ALACAK)
// or outgoing ("Giden Havale": "GIH", BORC) transfer in "TL": a bank row
// carrying its client (CARIID, MODULID, "Cari") and a client row linked to it
// (MODULID the bank row's ID, "Banka Hesap").
//
// Bulk collection (TfrmKasaTopluTahsilat): one client, one box or account,
// one row per operation name; each row with an amount other than 0 is an
// office-side movement and a client movement linked to it, in the shape of
// the collection voucher (mode 0, "KT", a cash row, "Kasa") or of the
// incoming (mode 1, "GEH", ALACAK) or outgoing (mode 2, "GIH", BORC) bank
// transfer voucher (a bank row, "Banka Hesap").
//
// Both documents hold every box, account and client they post to (it must
// exist and be the user's) and refuse a row dated inside the lock range,
// naming the row through satiraGit (shown after the rollback). The document
// functions work on a transaction and know no window.

#include "platform/fb/Fb.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVector>

#include <functional>

namespace kv {

/// Called after a refusal's message with the index of the refused row.
using SatiraGit = std::function<void(int satir)>;

// ---- bulk cash operations -----------------------------------------------------

/// Where the rows of a bulk window post: a box (bulk cash operations) or an
/// account (bulk bank transfers).
enum class TopluYer { Kasa, Hesap };

/// "Tahsilat", "Ödeme", "Kasa Giriş", "Kasa Çıkış": the types a cash row may take.
const QStringList &topluIslemTipleri();
/// "Gelen Havale", "Giden Havale": the types a bank row may take.
const QStringList &hesapTopluIslemTipleri();
/// The types of one kind of window.
const QStringList &topluIslemTipleri(TopluYer yer);

struct TopluIslemSatiri
{
    qint64 kasaId = 0;  ///< bulk cash operations
    qint64 hesapId = 0; ///< bulk bank transfers
    qint64 cariId = 0;
    QDate tarih;
    QTime saat;          ///< invalid or 00:00: not stored
    QString islemAyi;
    QString evrakNo;
    QString islemAdi;
    double tutar = 0;
    QString aciklama;
    QString islemTipi;   ///< one of topluIslemTipleri(yer)
};

/// The message of the first test a row fails, in the order the form checks
/// them (client, box or account, date, month, operation name, type,
/// description, a non-zero amount); empty when the row passes.
QString topluIslemSatirHatasi(const TopluIslemSatiri &s, TopluYer yer = TopluYer::Kasa);

/// Checks what the document checks before it writes: every box and client
/// there and the user's, no row dated inside the lock range. Throws
/// KorumaRed; a row's refusal goes to satiraGit.
void kasaTopluIslemKontrol(fb::Transaction &tr, const QVector<TopluIslemSatiri> &satirlar,
                           const SatiraGit &satiraGit = {});
/// Writes every row (after kasaTopluIslemKontrol and the row tests).
/// Returns how many cash rows were written.
int kasaTopluIslemYaz(fb::Transaction &tr, const QVector<TopluIslemSatiri> &satirlar,
                      const SatiraGit &satiraGit = {});

/// The same for bulk bank transfers: every account and client there and the
/// user's (the accounts held in the order of their IDs), no row dated inside
/// the lock range.
void hesapTopluIslemKontrol(fb::Transaction &tr, const QVector<TopluIslemSatiri> &satirlar,
                            const SatiraGit &satiraGit = {});
/// Writes a bank row and its client row per grid row; returns how many pairs.
int hesapTopluIslemYaz(fb::Transaction &tr, const QVector<TopluIslemSatiri> &satirlar,
                       const SatiraGit &satiraGit = {});

// ---- bulk collection -------------------------------------------------------------

enum class TopluTahsilatModu { Kasa = 0, GelenHavale = 1, GidenHavale = 2 };

/// "Kasa Toplu Tahsilat", "Hesap Toplu Gelen Havale", "Hesap Toplu Giden Havale".
const QStringList &topluTahsilatModlari();
/// "KT", "GEH" or "GIH".
QString topluTahsilatIslemTipi(TopluTahsilatModu mod);

struct TopluTahsilatSatiri
{
    QDate tarih;
    QTime saat;       ///< invalid or 00:00: not stored
    QString islemAyi;
    QString islemAdi;
    QString aciklama;
    double tutar = 0; ///< 0: the row is skipped
    QString doviz;
    QString evrakNo;
    QDate vadesi;     ///< invalid: neither VADESI nor VADEDRM is stored
};

struct TopluTahsilat
{
    TopluTahsilatModu mod = TopluTahsilatModu::Kasa;
    qint64 kasaId = 0;  ///< mode 0
    qint64 hesapId = 0; ///< modes 1 and 2
    qint64 cariId = 0;
    QVector<TopluTahsilatSatiri> satirlar;
};

/// True when at least one row has an amount other than 0.
bool tutarliSatirVar(const TopluTahsilat &t);
/// The checks of kasaTopluTahsilatYaz before it writes (box or account,
/// client, the lock range of every row it would write).
void kasaTopluTahsilatKontrol(fb::Transaction &tr, const TopluTahsilat &t, const SatiraGit &satiraGit = {});
/// Writes a pair of rows per row with an amount; returns how many pairs.
int kasaTopluTahsilatYaz(fb::Transaction &tr, const TopluTahsilat &t, const SatiraGit &satiraGit = {});

} // namespace kv
