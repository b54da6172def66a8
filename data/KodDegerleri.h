#pragma once
// The code values stored in the company database, their display texts, and the
// balance rules. Every stored code and fixed word lives here once: a missing dot
// on an İ in a second copy would silently break every lookup by that word.
// Writers store the code functions' values; lists build their CASE decodings
// with caseSql(); windows decide by codes, never by the display texts.

#include "data/PencereAdlari.h"
#include "platform/Money.h"

#include <QLatin1StringView>
#include <QString>
#include <QStringList>
#include <QVector>

namespace kv {

// The value of each of these functions is its own name ("BD" for BD()).
#define KV_KOD(k) inline QString k() { return QStringLiteral(#k); }

/// ISLEMTIPI of client movements (TBLCARIHAR).
namespace cariTip {
KV_KOD(CA)  ///< opening balance
KV_KOD(AD)  ///< credit
KV_KOD(BD)  ///< debit
KV_KOD(KO)  ///< cash paid to the client
KV_KOD(KT)  ///< cash collected from the client
KV_KOD(GEH) ///< incoming bank transfer
KV_KOD(GIH) ///< outgoing bank transfer
KV_KOD(CG)  ///< a customer's cheque received
KV_KOD(MCC) ///< a customer's cheque passed on to a client
KV_KOD(SCC) ///< the office's own cheque given
KV_KOD(SG)  ///< a customer's note received
KV_KOD(MSC) ///< a customer's note passed on to a client
KV_KOD(SSC) ///< the office's own note given
KV_KOD(CVG) ///< incoming transfer (written by no form, decoded only)
KV_KOD(CVC) ///< outgoing transfer (written by no form, decoded only)
} // namespace cariTip

/// ISLEMTIPI of cash movements (TBLKASAHAR).
namespace kasaTip {
KV_KOD(KA)  ///< opening balance
KV_KOD(KG)  ///< cash in
KV_KOD(KC)  ///< cash out
KV_KOD(KO)  ///< payment to a client
KV_KOD(KT)  ///< collection from a client
KV_KOD(KVC) ///< box-to-box transfer, outgoing leg
KV_KOD(KVG) ///< box-to-box transfer, incoming leg
KV_KOD(HSV) ///< box-to-account transfer, cash leg
KV_KOD(KSV) ///< account-to-box transfer, cash leg
KV_KOD(CT)  ///< cheque collected into the box
KV_KOD(ST)  ///< note collected into the box
KV_KOD(CO)  ///< own cheque paid from the box
KV_KOD(SO)  ///< own note paid from the box
} // namespace kasaTip

/// ISLEMTIPI of bank account movements (TBLBNKHESAPHAR).
namespace bankaTip {
KV_KOD(HA)  ///< account opening
KV_KOD(HG)  ///< money in
KV_KOD(HC)  ///< money out
KV_KOD(GEH) ///< incoming transfer from a client
KV_KOD(GIH) ///< outgoing transfer to a client
KV_KOD(HVC) ///< account-to-account transfer, outgoing leg
KV_KOD(HVG) ///< account-to-account transfer, incoming leg
KV_KOD(HSV) ///< box-to-account transfer, bank leg
KV_KOD(KSV) ///< account-to-box transfer, bank leg
KV_KOD(CT)  ///< cheque collected into the account
KV_KOD(ST)  ///< note collected into the account
KV_KOD(CO)  ///< own cheque paid from the account
KV_KOD(SO)  ///< own note paid from the account
} // namespace bankaTip

/// CEKINDURUMU of TBLCEKLER and SENEDINDRM of TBLSENETLER.
namespace cekDurum {
KV_KOD(P)   ///< in the portfolio
KV_KOD(MCC) ///< a customer's cheque passed on to a client
KV_KOD(SCC) ///< an own cheque given to a client
KV_KOD(MSC) ///< a customer's note passed on to a client
KV_KOD(SSC) ///< an own note given to a client
KV_KOD(KT)  ///< collected into a cash box
KV_KOD(HT)  ///< collected into a bank account
KV_KOD(CT)  ///< collected at the client after being passed on
KV_KOD(KO)  ///< own item paid from a cash box
KV_KOD(HO)  ///< own item paid from a bank account
} // namespace cekDurum

/// GCKOD of all movement tables: G on a row whose amount is in ALACAK, C in BORC.
namespace gcKod {
KV_KOD(G)
KV_KOD(C)
} // namespace gcKod

/// VADEDRM of all movement tables.
namespace vadeDrm {
KV_KOD(D) ///< open
KV_KOD(T) ///< settled
} // namespace vadeDrm

/// ASILCIRO of cheques and notes.
namespace asilCiro {
KV_KOD(A)
KV_KOD(C)
} // namespace asilCiro

#undef KV_KOD

/// Words shown for codes and balances.
namespace metin {
QString giris();  ///< "Giriş"
QString cikis();  ///< "Çıkış"
QString devam();  ///< "Devam"
QString tamam();  ///< "Tamam"
QString asil();   ///< "Asıl"
QString ciro();   ///< "Ciro"
QString borc();   ///< "Borç"
QString alacak(); ///< "Alacak"
QString arti();   ///< "Artı"
QString eksi();   ///< "Eksi"
} // namespace metin

/// MODULADI of all movement tables: what MODULID points at.
namespace modulAdi {
QString cari();         ///< "Cari": MODULID is the client's ID
QString kasa();         ///< "Kasa": the ID of the cash row
QString bankaHesap();   ///< "Banka Hesap": the ID of the bank row
QString virman();       ///< "VİRMAN": transfer number, box to box or account to account
QString hesabaVir();    ///< "HESABAVİR": transfer number, box to account
QString kasayaVir();    ///< "KASAYAVİR": transfer number, account to box
QString cekGiris();     ///< "Cek Giris"
QString cekCikis();     ///< "Cek Cikis"
QString sirketCeki();   ///< "Sirket Ceki"
QString senetGiris();   ///< "Senet Giris"
QString senetCikis();   ///< "Senet Cikis"
QString sirketSenedi(); ///< "Sirket Senedi"
} // namespace modulAdi

/// TIPI of cheques and notes.
namespace cekTipi {
QString musteri(); ///< "Müşteri": a customer's item
QString sirket();  ///< "Şirket": the office's own
} // namespace cekTipi

/// DEVIR of items carried into a new period database: "Devir".
QString devir();

/// Record states (KAYITDURUMU, KAYITDURUM, DURUM, NOTDURUM).
namespace kayitDurum {
QString aktif();      ///< "Aktif"
QString pasif();      ///< "Pasif"
QString varsayilan(); ///< "Varsayılan": the default cash box or bank account
QString diger();      ///< "Diğer"
} // namespace kayitDurum

/// TURU of TBLISLEMADITNM; also the client type that the fee forms bill.
namespace islemAdiTuru {
QString mukellef(); ///< "MÜKELLEF"
QString firma();    ///< "FİRMA"
QString diger();    ///< "DİĞER"
} // namespace islemAdiTuru

/// TURU of TBLKULLKAYIT.
namespace kullaniciTuru {
QString yonetici();  ///< "Yönetici"
QString kullanici(); ///< "Kullanıcı"
QString misafir();   ///< "Misafir"
} // namespace kullaniciTuru

/// Currency names (PARAADI, every DOVIZ column).
namespace doviz {
QString tl();    ///< "TL"
QString dolar(); ///< "DOLAR"
QString euro();  ///< "EURO"
/// The currency at a currency picker's position: 0 "TL", 1 "DOLAR", 2 "EURO";
/// empty for any other position.
QString adi(int pickerPosition);
} // namespace doviz

// Months -----------------------------------------------------------------------

/// The twelve Turkish month names stored in ISLEMAYI; index = month - 1.
const QStringList &AyAdlari();
/// Month name of 1..12; empty for any other number.
QString ayAdi(int month);
/// 1..12 for a Turkish month name, compared without regard to case
/// ("ŞUBAT", "şubat"); 0 for any other text.
int ayNumarasi(const QString &name);
/// SQL giving the month name of a month-number expression, e.g.
/// ayAdiSql("EXTRACT(MONTH FROM ISLEMTARIHI)"); NULL outside 1..12.
QString ayAdiSql(const QString &monthExpr);

// Office-internal operation names ------------------------------------------------

/// The ten operation names whose movements only "Yönetici" users see.
const QStringList &YoneticiIslemAdlari();
/// The seven of them that the per-client operation totals leave out.
const QStringList &IslemToplamlariGizliAdlari();
/// "(col IS NULL OR col NOT IN ('A', 'B'))": keeps rows without a name.
QString disindaFiltreSql(const QString &column, const QStringList &names);
/// disindaFiltreSql() over YoneticiIslemAdlari().
QString yoneticiAdlariFiltreSql(const QString &column);

// Decodings -------------------------------------------------------------------

/// One code and its display text.
struct KodMetin
{
    QString kod;
    QString metin;
};

/// The code-to-text lists in use. A code missing from a list shows as empty.
enum class Cozum {
    CariS,      ///< client movements: statement and client lists
    CariM,      ///< client movements: all-clients movement list
    CariP,      ///< client movements: printed statement detail
    CariF,      ///< client movements: single-row finders
    CariBorc,   ///< client movements: debt list of the bulk credit (only BD)
    KasaK,      ///< cash movements: statement and movement list
    KasaBul,    ///< cash movements: single-row finders
    Banka,      ///< bank movements: statement and movement list
    GcKod,      ///< GCKOD: "Giriş", "Çıkış"
    VadeDrm,    ///< VADEDRM: "Devam", "Tamam"
    CekDurumu,  ///< CEKINDURUMU
    SenetDurumu,///< SENEDINDRM
    AsilCiro    ///< ASILCIRO: "Asıl", "Ciro"
};

/// The entries of a decoding, in the order its CASE lists them.
const QVector<KodMetin> &cozumTablosu(Cozum c);
/// The display text of a code in a decoding; empty when the decoding does not
/// list it.
QString kodMetni(Cozum c, const QString &kod);
/// "CASE column WHEN 'CA' THEN 'Cari Açılış' ... END" for a decoding: the text
/// or NULL. column is an SQL expression of our own, never user input.
QString caseSql(const QString &column, Cozum c);

// Movement types of the cash box and bank account tables -------------------------

/// How a statement opens the document behind one of its rows.
enum class BelgeAcma {
    Yok,    ///< nothing opens (a type no window of this program edits)
    Satir,  ///< a single-row document: its window loads the row by the row's ID
    Virman, ///< a transfer: its window loads both legs by the transfer number (the row's MODULID)
    Cek,    ///< refused: cheques are edited in the cheque section
    Senet   ///< refused: promissory notes are edited in the note section
};

/// One movement type of a cash box or bank account table: what it stores,
/// how the statement and the movement lists show it, and which window edits
/// it. The statement decides by this table, never by comparing texts of its own.
struct HareketTuru
{
    QString kod;      ///< ISLEMTIPI
    QString metin;    ///< its text in the statement and the movement list
    QString gcKod;    ///< the direction its writers store; empty: either (the opening)
    /// MODULADI of the row: empty without a link, or when it follows the item
    /// (cheque and note rows carry their item's own link name).
    QString modulAdi;
    /// The window that edits and deletes it (empty: none), and how it opens.
    QLatin1StringView pencere;
    BelgeAcma acma = BelgeAcma::Yok;
};

/// The cash movement types (TBLKASAHAR), in the order of their decoding
/// (Cozum::KasaK lists exactly these codes and texts).
const QVector<HareketTuru> &kasaHareketTurleri();
/// A cash movement type by its code, or nullptr.
const HareketTuru *kasaHareketTuru(const QString &kod);
/// A cash movement type by the text a statement row shows (trimmed), or
/// nullptr. The texts of the table are unique.
const HareketTuru *kasaHareketTuruMetinden(const QString &metin);
/// The bank movement types (TBLBNKHESAPHAR), in the order of their decoding
/// (Cozum::Banka lists exactly these codes and texts).
const QVector<HareketTuru> &bankaHareketTurleri();
/// A bank movement type by its code, or nullptr.
const HareketTuru *bankaHareketTuru(const QString &kod);
/// A bank movement type by the text a statement row shows (trimmed), or
/// nullptr. The texts of the table are unique.
const HareketTuru *bankaHareketTuruMetinden(const QString &metin);
/// The refusal of a statement's edit or delete on a cheque or note row
/// (BelgeAcma::Cek, Senet), empty for any other; its caption is "Kayıt Düzenleme".
QString belgeAcmaReddi(BelgeAcma acma);

// Balances -----------------------------------------------------------------------

/// Whose balance: a client's (debit minus credit) or a cash box's or bank
/// account's (money in minus money out).
enum class BakiyeTuru { Cari, Kasa, Banka };

// Figures follow the one money rule of platform/Money.h (truncTo, truncSql,
// Money): a balance is truncated to whole kuruş through six decimals, and its
// state word is the sign of that truncated balance, wherever it shows.

/// "Borç" above 0, "Alacak" below 0, empty at 0, of the balance truncated to 2.
QString bakiyeDurumCari(double bakiye);
/// "Artı" above 0, "Eksi" below 0, empty at 0, of the balance truncated to 2.
QString bakiyeDurumKasa(double bakiye);
/// bakiyeDurumCari() for Cari, bakiyeDurumKasa() otherwise.
QString bakiyeDurum(double bakiye, BakiyeTuru tur);
/// The calculated Durum of a per-currency total: the same state word as the
/// balance shown beside it (a balance of 0,00 has none, whatever lies below
/// a kuruş).
QString durumAlani(double bakiye, BakiyeTuru tur);

/// The running balance of a statement whose rows are in TARIH, ID order: for
/// each row the balance of the rows above it, without the row itself (0 on the
/// first row), truncated to 2 decimals. Client: borc - alacak; cash and bank
/// (kasa = true): alacak - borc. Empty amounts are passed as 0.
//
// Firebird 3 has no window frames (ROWS BETWEEN ... AND 1 PRECEDING is a
// syntax error), and a context variable set in the select list depends on an
// evaluation order the engine does not keep; so statements fetch in
// TARIH, ID order and compute this after the fetch.
QVector<double> onceKiBakiye(const QVector<double> &borc, const QVector<double> &alacak,
                             bool kasa);

/// The truncated (2 places) balance of a group of movements, as an aggregate:
/// "TRUNC(CAST(COALESCE(SUM(a.BORC), 0) - COALESCE(SUM(a.ALACAK), 0) ...), 2)"
/// for a client, ALACAK - BORC for a box or account. alias may be empty.
QString bakiyeSql(BakiyeTuru tur, const QString &alias = QString());
/// A truncated sum of one amount column: TRUNC(CAST(COALESCE(SUM(col), 0) ...)).
QString toplamSql(const QString &column, int places);
/// "CASE WHEN x > 0 THEN 'Borç' WHEN x < 0 THEN 'Alacak' END" ("Artı"/"Eksi"
/// for a box or account) over an already truncated balance expression.
QString bakiyeDurumSql(const QString &bakiyeExpr, BakiyeTuru tur);
/// Correlated sub-select giving the balance after a row over the whole account
/// in the row's currency (printed statement): every movement of the same
/// account and DOVIZ dated before the row, or on its date with an ID up to and
/// including the row's; truncated to 2 places. outerAlias names the row's
/// table in the outer query (e.g. "CH"). A row without a date counts as the
/// earliest, as in the statements' TARIH, ID order.
QString satirSonrasiBakiyeSql(const QString &outerAlias, BakiyeTuru tur = BakiyeTuru::Cari);

} // namespace kv
