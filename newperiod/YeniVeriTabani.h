#pragma once
// A new database file in DATALAR as a copy of the template VL_KV_Sablon.FDB of
// the program folder. The copy is made under a temporary name, opened once to
// prove that it is a company database, and only then renamed to its own name;
// an existing file of that name is replaced only when the caller's question is
// answered Yes, and never while any program has it open.

#include "platform/fb/Fb.h"

#include <QString>

#include <functional>

namespace kv::tasvel {

/// Longest name the name field takes.
inline constexpr int YeniVeriTabaniAdiUzunluk = 16;

/// The file name as typed: blanks dropped, Turkish letters to their plain
/// capitals ("ş" -> "S", "ı" and "i" -> "I"), everything else upper case, and
/// of that only A-Z, 0-9, "_" and "-" kept ("şirket 2025" -> "SIRKET2025").
QString yeniVeriTabaniAdi(const QString &typed);

/// Whether a database file is in use.
enum class Kullanim {
    Kapali,    ///< nobody is attached
    Acik,      ///< some program (this one included) is attached
    Bilinmiyor ///< the file could not be opened, so nobody can tell
};
/// Attaches to the file and counts the other user attachments.
Kullanim veriTabaniKullanimi(const fb::ConnectParams &p);

enum class Olusum {
    Olustu,     ///< the new file is in place and opens
    AdYok,      ///< the name is empty once filtered
    Acik,       ///< a file of that name is in use, or its use cannot be told
    Vazgecildi, ///< a file of that name exists and the answer was No
    Basarisiz   ///< the template is missing, or the copy or its check failed
};

struct OlusumSonucu
{
    Olusum durum = Olusum::Basarisiz;
    QString dosya; ///< the target path
    QString hata;  ///< why it failed, for Basarisiz
};

/// Makes DATALAR/<name>.FDB (DATALAR is created when missing). uzerineYazilsin
/// is asked with the target path when the file exists and is not in use; the
/// existing file stays unless it answers true. password: SYSDBA's, for the
/// check of the copy.
OlusumSonucu yeniVeriTabaniOlustur(const QString &programYolu, const QString &ad, const QString &password,
                                   const std::function<bool(const QString &dosya)> &uzerineYazilsin);

} // namespace kv::tasvel
