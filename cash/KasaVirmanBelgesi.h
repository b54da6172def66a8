#pragma once
// Money moved between the office's own boxes and accounts: a box-to-box and
// an account-to-account transfer (two movements of one table), a box-to-bank
// and a bank-to-box transfer (a cash movement and a bank account movement).
// The two legs of a transfer share its number in MODULID with the link name
// of its series and are written, changed and deleted together, in one
// transaction:
//
//   box to box    exit leg  "KVC", "C", BORC,   "KASA VİRMAN ÇIKIŞ"
//                 entry leg "KVG", "G", ALACAK, "KASA VİRMAN GİRİŞ"     "VİRMAN"
//   box to bank   cash leg  "HSV", "C", BORC,   "KASADAN HESABA ÇIKIŞ"
//                 bank leg  "HSV", "G", ALACAK, "KASADAN HESABA GİRİŞ"  "HESABAVİR"
//   account to    exit leg  "HVC", "C", BORC,   "HESAP VİRMAN ÇIKIŞ"
//   account       entry leg "HVG", "G", ALACAK, "HESAP VİRMAN GİRİŞ"    "VİRMAN"
//   bank to box   bank leg  "KSV", "C", BORC,   "HESAPTAN KASAYA ÇIKIŞ"
//                 cash leg  "KSV", "G", ALACAK, "HESAPTAN KASAYA GİRİŞ" "KASAYAVİR"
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

/// The four kinds of transfer: source side, target side.
enum class VirmanTuru { KasaKasa, KasaHesap, HesapHesap, HesapKasa };

/// The ISLEMADI of the legs.
QString kasaVirmanCikisAdi();    ///< "KASA VİRMAN ÇIKIŞ"
QString kasaVirmanGirisAdi();    ///< "KASA VİRMAN GİRİŞ"
QString hesabaVirmanCikisAdi();  ///< "KASADAN HESABA ÇIKIŞ"
QString hesabaVirmanGirisAdi();  ///< "KASADAN HESABA GİRİŞ"
QString hesapVirmanCikisAdi();   ///< "HESAP VİRMAN ÇIKIŞ"
QString hesapVirmanGirisAdi();   ///< "HESAP VİRMAN GİRİŞ"
QString kasayaVirmanCikisAdi();  ///< "HESAPTAN KASAYA ÇIKIŞ"
QString kasayaVirmanGirisAdi();  ///< "HESAPTAN KASAYA GİRİŞ"

/// The descriptions a window proposes while its transfer is new: each leg
/// tells where the money went or came from.
QString kasadanCikisMetni(const QString &kasaAdi); ///< "<box> Kasasından Çıkış"
QString kasayaGirisMetni(const QString &kasaAdi);  ///< "<box> Kasasına Giriş"
QString kasadanMetni(const QString &kasaAdi);      ///< "<box> Kasadan Çıkış"
QString hesabaMetni(const QString &iban);          ///< "<IBAN> Hesaba Giriş"
QString hesaptanGelenMetni(const QString &iban);   ///< "<IBAN> Banka Hesabından Gelen"
QString hesabaGidenMetni(const QString &iban);     ///< "<IBAN> Banka Hesabına Giden"
QString hesaptanMetni(const QString &iban);        ///< "<IBAN> Hesaptan Çıkış"
QString kasayaMetni(const QString &kasaAdi);       ///< "<box> Kasaya Giriş"

/// "ÇIKIŞ ve GİRİŞ KASALARI aynı olamaz."
QString ayniKasaMetni();
/// "ÇIKIŞ ve GİRİŞ HESAPLARI aynı olamaz."
QString ayniHesapMetni();

/// What the transfer window holds: kaynakId the source box or account,
/// hedefId the target box or account.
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
    QString kaynakAciklama; ///< the exit leg's description, stored as typed
    QString hedefAciklama;  ///< the entry leg's description, stored as typed
    /// An edit: the versions of the two legs as the window loaded them
    /// (0: not checked).
    qint64 kaynakSurum = 0;
    qint64 hedefSurum = 0;
};

/// What a successful document wrote, and a loaded transfer's legs.
struct VirmanSonucu
{
    qint64 numara = 0;
    qint64 kaynakHarId = 0; ///< the exit leg's ID
    qint64 hedefHarId = 0;  ///< the entry leg's ID
    QString kaynakKod;      ///< the legs' movement codes
    QString hedefKod;
    qint64 kaynakSurum = 0; ///< the versions the legs have now
    qint64 hedefSurum = 0;
};

/// A transfer of any kind. A new one draws its number from its series and
/// inserts the exit and then the entry leg; a stored one finds its legs by
/// the number and updates them: the box-to-box and account-to-account
/// transfers with every column they write (their legs found by their types
/// as well), the two between a box and an account only the place, period,
/// date, time, month, amount, currency and description of each leg, leaving
/// type and link as stored. Refuses the same box or account on both sides,
/// a box or account that is gone or not the user's (KorumaRed); a missing leg
/// is KayitBulunamadi. Database errors are fb::Error.
VirmanSonucu virmanYaz(fb::Transaction &tr, VirmanTuru tur, const Virman &v);
/// Deletes every leg of the transfer; none there is KayitBulunamadi, a leg
/// dated inside the lock range is refused.
void virmanSil(fb::Transaction &tr, VirmanTuru tur, qint64 numara);
/// A stored transfer as its window shows it, with its legs' IDs and versions
/// (read before the values). numara stays 0 when no leg exists.
Virman virmanOku(fb::Transaction &tr, VirmanTuru tur, qint64 numara, VirmanSonucu *bacaklar = nullptr);

} // namespace kv
