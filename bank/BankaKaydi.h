#pragma once
// The documents of the bank card (one branch of a bank per row of
// TBLBANKAKAYIT) and of the account card (one of the office's bank accounts
// per row of TBLBNKHESAPKAYIT), known to no window.
//
// The account card keeps the rules the database does not: an IBAN belongs to
// one account; at most one account is "Varsayılan", and an account saved while
// none is becomes it; an account with movements cannot be deleted. Each rule is
// checked again inside the document, so two PCs saving at the same moment
// cannot both pass.

#include "platform/fb/Fb.h"

#include <QString>
#include <QVariant>

namespace kv {

/// What the bank card writes; texts are stored trimmed.
struct BankaKaydi
{
    qint64 id = 0;   ///< the saved row; 0 for a new bank
    QString kod;     ///< BNKKOD shown (an update writes it back; a new bank draws one)
    QString bankaAdi, subeAdi, subeKodu, telefon, musSorumlu, sorumluCepTel;
};

struct KayitSonucu
{
    qint64 id = 0;
    QString kod;
    QString kayitDurum; ///< the account card: the state written
};

/// Inserts (drawing "BNK00001", ...) or updates the bank row inside tr. An
/// update of a row that is gone throws KayitBulunamadi.
KayitSonucu bankaKaydiYaz(fb::Transaction &tr, const BankaKaydi &b);
/// Deletes the bank row (KayitBulunamadi when it is gone).
void bankaKaydiSil(fb::Transaction &tr, qint64 id);

/// What the account card writes; texts are stored trimmed.
struct HesapKaydi
{
    qint64 id = 0;  ///< the saved row; 0 for a new account
    QString kod;    ///< HSPKOD shown
    QString bankaAdi, subeAdi, subeKodu, hesapAdi, hesapNo, ibanNo, swiftKodu;
    /// The state chosen ("Varsayılan", "Diğer"), empty when none.
    QString kayitDurum;
    /// The user the account is assigned to; null for nobody.
    QVariant kullaniciId;
};

/// True when an account other than haricId carries this IBAN (trimmed).
bool ibanKullanildi(fb::Transaction &tr, const QString &iban, qint64 haricId);
/// Movements of the account in TBLBNKHESAPHAR.
qint64 hesapHareketSayisi(fb::Transaction &tr, qint64 hesapId);

/// The IBAN refusal: "Hesap IBAN NO kullanılmıştır. farklı bir IBAN NO Yazılmalıdır."
QString ibanKullanildiMesaji();
/// The refusal of a delete: "Hareketi olan HESAP KAYDI silinemez".
QString hareketliHesapMesaji();

/// The account save inside tr: the IBAN taken by another account meanwhile
/// is a KorumaRed; "Varsayılan" chosen demotes every other default to
/// "Diğer" (with EDITUSER and EDITDATE); a new account draws "HK000001", ...;
/// the state written is the one chosen while some account is "Varsayılan" at
/// this moment, else "Varsayılan". An update of a row that is gone throws
/// KayitBulunamadi.
KayitSonucu hesapKaydiYaz(fb::Transaction &tr, const HesapKaydi &h);
/// Deletes the account: held first, so that a movement posted to it at this
/// moment is counted; one with movements is a KorumaRed, one that is gone
/// KayitBulunamadi.
void hesapKaydiSil(fb::Transaction &tr, qint64 id);

} // namespace kv
