#pragma once
// Money moved between the office's own boxes and accounts: a box-to-box
// transfer (two cash movements) and a box-to-bank transfer (a cash movement
// and a bank account movement). The two legs of a transfer share its number
// in MODULID with the link name of its series and are written, changed and
// deleted together, in one transaction:
//
//   box to box    exit leg  "KVC", "C", BORC,   "KASA VİRMAN ÇIKIŞ"
//                 entry leg "KVG", "G", ALACAK, "KASA VİRMAN GİRİŞ"    "VİRMAN"
//   box to bank   cash leg  "HSV", "C", BORC,   "KASADAN HESABA ÇIKIŞ"
//                 bank leg  "HSV", "G", ALACAK, "KASADAN HESABA GİRİŞ" "HESABAVİR"
//
// A transfer number is drawn from its series inside the document and taken
// by the window only after the commit. An edit finds its legs by the number,
// refuses a leg that is missing (it is never written anew beside one that
// is not there), a leg whose stored date is locked and a leg changed on
// another PC since the window loaded it. The document functions work on a
// transaction and know no window.

#include "platform/fb/Fb.h"

#include <QDate>
#include <QString>
#include <QTime>

namespace kv {

/// The ISLEMADI of the legs.
QString kasaVirmanCikisAdi();   ///< "KASA VİRMAN ÇIKIŞ"
QString kasaVirmanGirisAdi();   ///< "KASA VİRMAN GİRİŞ"
QString hesabaVirmanCikisAdi(); ///< "KASADAN HESABA ÇIKIŞ"
QString hesabaVirmanGirisAdi(); ///< "KASADAN HESABA GİRİŞ"

/// The descriptions a window proposes while its transfer is new: each leg
/// tells where the money went or came from.
QString kasadanCikisMetni(const QString &kasaAdi); ///< "<box> Kasasından Çıkış"
QString kasayaGirisMetni(const QString &kasaAdi);  ///< "<box> Kasasına Giriş"
QString kasadanMetni(const QString &kasaAdi);      ///< "<box> Kasadan Çıkış"
QString hesabaMetni(const QString &iban);          ///< "<IBAN> Hesaba Giriş"

/// "ÇIKIŞ ve GİRİŞ KASALARI aynı olamaz."
QString ayniKasaMetni();

/// What the transfer window holds. Box to box: kaynakId and hedefId are the
/// source and target boxes. Box to bank: kaynakId is the box, hedefId the
/// account.
struct Virman
{
    qint64 numara = 0; ///< the transfer number; 0 for a new transfer
    qint64 kaynakId = 0;
    qint64 hedefId = 0;
    QDate tarih;        ///< invalid: not stored
    QTime saat;         ///< invalid or 00:00: not stored
    QString islemAyi;   ///< empty: not stored
    double tutar = 0;
    QString doviz;
    QString kaynakAciklama; ///< the exit (cash) leg's description, stored as typed
    QString hedefAciklama;  ///< the entry (bank) leg's description, stored as typed
    /// An edit: the versions of the two legs as the window loaded them
    /// (0: not checked).
    qint64 kaynakSurum = 0;
    qint64 hedefSurum = 0;
};

/// What a successful document wrote, and a loaded transfer's legs.
struct VirmanSonucu
{
    qint64 numara = 0;
    qint64 kaynakHarId = 0; ///< the exit (cash) leg's ID
    qint64 hedefHarId = 0;  ///< the entry (bank) leg's ID
    QString kaynakKod;      ///< the legs' movement codes
    QString hedefKod;
    qint64 kaynakSurum = 0; ///< the versions the legs have now
    qint64 hedefSurum = 0;
};

/// A box-to-box transfer: a new one draws its number ("VİRMAN" of
/// TBLKASAHAR) and inserts the exit and then the entry leg; a stored one
/// updates both legs with every column the transfer writes. Refuses the same
/// box on both sides, a box that is gone or not the user's (KorumaRed); a
/// missing leg is KayitBulunamadi. Database errors are fb::Error.
VirmanSonucu kasaVirmaniYaz(fb::Transaction &tr, const Virman &v);
/// Deletes both legs of the transfer; none there is KayitBulunamadi, a leg
/// dated inside the lock range is refused.
void kasaVirmaniSil(fb::Transaction &tr, qint64 numara);
/// A stored box-to-box transfer as its window shows it, with its legs' IDs
/// and versions (read before the values). numara stays 0 when no leg exists.
Virman kasaVirmaniOku(fb::Transaction &tr, qint64 numara, VirmanSonucu *bacaklar = nullptr);

/// A box-to-bank transfer: a new one draws its number ("HESABAVİR" of
/// TBLKASAHAR) and inserts the cash and then the bank leg; a stored one
/// updates the account, period, date, time, month, amount, currency and
/// description of each leg, leaving its type and link as stored. Refuses a
/// box or account that is gone or not the user's; a missing leg is
/// KayitBulunamadi.
VirmanSonucu kasadanBankayaYaz(fb::Transaction &tr, const Virman &v);
/// Deletes the bank leg and then the cash leg; none there is KayitBulunamadi.
void kasadanBankayaSil(fb::Transaction &tr, qint64 numara);
/// A stored box-to-bank transfer as its window shows it.
Virman kasadanBankayaOku(fb::Transaction &tr, qint64 numara, VirmanSonucu *bacaklar = nullptr);

} // namespace kv
