#pragma once
// Shared routines of the three programs: record and movement codes, numbers and
// amounts in Turkish words, phone numbers for WhatsApp, the network and TLS
// checks before a send, and the file search and copy of the database files.
// None of them touches the database; the code routines take the last code that
// the caller has read inside its own transaction.

#include <QLatin1String>
#include <QString>
#include <QStringList>

class QWidget;

namespace kv {

// The first code of each family: what an empty table starts with, and what is
// inserted when the last code can no longer be raised.
inline constexpr QLatin1String IlkKodCR("CR0000000000001");  ///< CARIKOD of TBLCARIKAYIT
inline constexpr QLatin1String IlkKodCH("CH0000000000001");  ///< HRKKOD of TBLCARIHAR
inline constexpr QLatin1String IlkKodKS("KS00001");          ///< KASAKOD of TBLKASAKAYIT
inline constexpr QLatin1String IlkKodKH("KH0000000000001");  ///< HRKKOD of TBLKASAHAR
inline constexpr QLatin1String IlkKodBNK("BNK00001");        ///< BNKKOD of TBLBANKAKAYIT
inline constexpr QLatin1String IlkKodHK("HK000001");         ///< HSPKOD of TBLBNKHESAPKAYIT
inline constexpr QLatin1String IlkKodHH("HH0000000000001");  ///< HRKKOD of TBLBNKHESAPHAR
inline constexpr QLatin1String IlkKodSMM("SMM000000000001"); ///< MKOD of TBLSERMESMAK
inline constexpr QLatin1String IlkSayi("1");                 ///< transfer numbers (VirmanNo)

} // namespace kv

/// The code after `last`: its trailing decimal digits raised by one with carry.
/// When no digit can be raised (empty, ends in a non-digit, all trailing digits
/// "9"), `firstCode` is inserted right after the last non-digit character (at the
/// front when there is none); the zeros of the carry stay behind it:
/// "" -> firstCode, "KS99999" -> "KSKS0000100000", "CRX" -> "CRXCR0000000000001".
QString SonrakiKod(const QString &last, const QString &firstCode);

QString SonrakiKodCR(const QString &last);
QString SonrakiKodCH(const QString &last);
QString SonrakiKodKS(const QString &last);
QString SonrakiKodKH(const QString &last);
QString SonrakiKodBNK(const QString &last);
QString SonrakiKodHK(const QString &last);
QString SonrakiKodHH(const QString &last);
QString SonrakiKodSMM(const QString &last);
/// The next transfer number: "" -> "1", "9" -> "10", "19" -> "20".
QString SonrakiSayi(const QString &last);

/// The number in Turkish words without blanks: 0 "Sıfır", 1000 "Bin",
/// 1000000 "BirMilyon", -15 "EksiOnBeş".
QString SayiYaziyla(qint64 value);

/// The amount in words: lira, " TL ", kuruş, " Kr" ("BinİkiYüzElli TL Elli Kr").
/// The kuruş are rounded half to even (0.125 -> 12, 0.135 -> 14); 100 kuruş carry
/// into the lira (1.999 -> "İki TL Sıfır Kr"). A negative amount reads each part
/// with "Eksi"; a value that is not a number reads as zero.
QString TutarYaziyla(double amount);

/// A mobile number for WhatsApp: the digits only, leading zeros removed and "90"
/// in front of exactly ten digits; any other count is returned as it is.
QString TelefonNoDuzenle(const QString &typed);

/// A name typed or stored by users, made safe as a bare file name inside its
/// folder: path separators, drive colons, ".." and control characters removed,
/// trimmed ("A/B: C" -> "AB C"; ".." alone gives an empty name).
QString GuvenliDosyaAdi(const QString &ad);

/// True when a network interface other than the loopback is up, running and has
/// an address.
bool InternetVarmi();

/// True when the mail transport can speak TLS; otherwise shows the warning that
/// the TLS library is missing and returns false.
bool OpenSSLKontrol(QWidget *parent = nullptr);

/// Kept so that forms read as they always did: Qt scales windows to the screen's
/// pixel density by itself.
void FormOlcekle(QWidget *form);

/// Appends to `list` the bare names of the files in `folder` that match `mask`
/// (without regard to case, e.g. "*.fdb"), then, depth first and in name order,
/// those of every sub-folder whose name does not begin with ".". A missing folder
/// adds nothing.
void DosyalariBul(QStringList &list, const QString &folder, const QString &mask);

/// Copies `source` to `target` through a temporary file in the target's folder
/// that replaces the target only when the copy is complete. Returns false when
/// the source is missing, when the target exists and the user declines to
/// replace it (the default answer), or when the copy fails; the target is then
/// left as it was.
bool DosyaKopyala(const QString &source, const QString &target, QWidget *parent = nullptr);
