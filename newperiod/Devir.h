#pragma once
// The carry-over from the previous period's database into a new one: the
// period row, the master records (clients, book types, cash boxes, bank
// accounts, banks, operation names, users), the active office notes, the open
// cheques and promissory notes (marked "Devir"), each with its own ID and its
// generator set to go on after the old database's, and the opening balances of
// clients, cash boxes and bank accounts.
//
// Each kind is a unit of work of its own on the new database's transaction:
// committed at its end, rolled back as a whole on any error, with its own
// result and count. The old database is only read.

#include "platform/fb/Fb.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

namespace kv::tasvel {

/// What the main window's boxes ask for.
struct DevirSecenekleri
{
    bool cariKayit = true;    ///< "Cari Kayıtlar"
    bool cariBakiye = true;   ///< "Cari Bakiyeler"
    bool defterTipi = true;   ///< "Defter Tipi"
    bool kasalar = true;      ///< "Kasalar" (with their opening balances)
    bool bankaHesap = true;   ///< "Banka Hesapları" (with their opening balances)
    bool bankalar = true;     ///< "Bankalar"
    bool islemAdi = true;     ///< "İşlem Adı Tanımları"
    bool kullanicilar = true; ///< "Kullanıcılar"
    bool notlar = true;       ///< "Notlar"
    bool cek = true;          ///< "Çek"
    bool senet = true;        ///< "Senet"
    /// "Cari Bakiyeleri İşlem adına göre aktar": client balances per operation
    /// name (whatever cariBakiye says).
    bool cariBakiyeIslemAdinaGore = false;

    QDate basTarih;   ///< start of the new period, the date of the opening rows
    QDate bitTarih;   ///< end of the new period
    QString islemAyi; ///< month name of the cash and account opening rows
};

/// The result of one kind.
struct DevirTurSonucu
{
    enum Durum {
        Secilmedi, ///< not asked for
        Tamam,     ///< done (adet rows written)
        Hata,      ///< failed and rolled back: none of its rows stay
        Yapilmadi  ///< not attempted, because what it needs failed
    };
    QString ad;
    Durum durum = Secilmedi;
    int adet = 0;
    QString aciklama; ///< the error, or what it was not attempted for
    /// One line for the closing message.
    QString satir() const;
};

struct DevirSonucu
{
    /// The refusal that stopped the carry-over before any write (empty when it ran).
    QString engel;
    QVector<DevirTurSonucu> turler;
    int yeniDonemID = 0;  ///< the period the client opening rows carry (0: none)
    /// True when every asked-for kind succeeded.
    bool basarili() const;
    const DevirTurSonucu *tur(const QString &ad) const;
    /// The closing message: the outcome and one line per kind.
    QString mesaj() const;
};

/// Captions of the kinds in the results.
namespace devirTuru {
QString donem();         ///< "Cari Dönem"
QString cariKayit();     ///< "Cari Kayıtlar"
QString cariBakiye();    ///< "Cari Bakiyeler"
QString defterTipi();    ///< "Defter Tipi"
QString kasalar();       ///< "Kasalar"
QString kasaBakiye();    ///< "Kasa Bakiyeleri"
QString bankaHesap();    ///< "Banka Hesapları"
QString hesapBakiye();   ///< "Hesap Bakiyeleri"
QString bankalar();      ///< "Bankalar"
QString islemAdi();      ///< "İşlem Adı Tanımları"
QString kullanicilar();  ///< "Kullanıcılar"
QString notlar();        ///< "Notlar"
QString cek();           ///< "Çek"
QString senet();         ///< "Senet"
} // namespace devirTuru

/// The refusal message for the first target table of an asked-for kind that
/// already holds rows (a second run into the same database is refused so), or
/// an empty text when the new database may be filled. The operation names are
/// replaced, not checked. Throws fb::Error.
QString devirEngeli(fb::Transaction &yeni, const DevirSecenekleri &s);

/// Runs the whole carry-over. Refuses (DevirSonucu::engel) before any write
/// when devirEngeli() does; otherwise every kind is tried and reported.
/// Throws fb::Error only for the emptiness count.
DevirSonucu devirYap(fb::Transaction &eski, fb::Transaction &yeni, const DevirSecenekleri &s);

/// The text of an error as the results show it.
QString hataMetni(const std::exception &e);

// The opening balance steps, each one unit of work. donemID: the period of the
// client rows (0 writes none). Every row's owner must exist in the new database.
DevirTurSonucu cariBakiyeleriniAktar(fb::Transaction &eski, fb::Transaction &yeni, const DevirSecenekleri &s,
                                     int donemID);
DevirTurSonucu kasaBakiyeleriniAktar(fb::Transaction &eski, fb::Transaction &yeni, const DevirSecenekleri &s);
DevirTurSonucu hesapBakiyeleriniAktar(fb::Transaction &eski, fb::Transaction &yeni, const DevirSecenekleri &s);

} // namespace kv::tasvel
