#pragma once
// Drawing the next record code, movement code or transfer number inside a
// document's transaction. The next code follows the code of the row with the
// highest ID (not the highest code); its number is taken from a sequence of
// its own, raised to that code when behind, so that PCs saving at the same
// moment get different codes without waiting for each other. A number taken
// by a document that then failed is not given again (a gap). The unique code
// indexes remain the last word: a document refused by one is written again.

#include "platform/fb/Fb.h"

#include <QString>
#include <QStringList>

namespace kv {

enum class KodAilesi {
    CR,  ///< CARIKOD of TBLCARIKAYIT
    CH,  ///< HRKKOD of TBLCARIHAR
    KS,  ///< KASAKOD of TBLKASAKAYIT
    KH,  ///< HRKKOD of TBLKASAHAR
    BNK, ///< BNKKOD of TBLBANKAKAYIT
    HK,  ///< HSPKOD of TBLBNKHESAPKAYIT
    HH,  ///< HRKKOD of TBLBNKHESAPHAR
    SMM  ///< MKOD of TBLSERMESMAK
};

/// The four transfer-number series.
enum class VirmanSerisi {
    KasaVirman,     ///< "VİRMAN" rows of TBLKASAHAR (box to box)
    KasaHesabaVir,  ///< "HESABAVİR" rows of TBLKASAHAR (box to account)
    BankaVirman,    ///< "VİRMAN" rows of TBLBNKHESAPHAR (account to account)
    BankaKasayaVir  ///< "KASAYAVİR" rows of TBLBNKHESAPHAR (account to box)
};

/// The last code of the family as stored (empty when the table has no row).
QString sonKod(fb::Transaction &tr, KodAilesi aile);
/// The next code of the family.
QString sonrakiKod(fb::Transaction &tr, KodAilesi aile);
/// The codes of the family's next `adet` rows, in the order the rows are
/// inserted, drawn in one step: the sequence is advanced by the block and
/// the codes already taken are looked up over the block at once. When no
/// other PC draws meanwhile they are the codes single draws would give, each
/// row inserted before the next draw. Drawn before any of the rows is
/// inserted, they are the caller's to use in order; codes a failed or
/// shorter document leaves unused are a gap, as a failed single draw leaves
/// one. The unique code index still refuses a code two PCs hold.
QStringList sonrakiKodlar(fb::Transaction &tr, KodAilesi aile, int adet);
/// The next transfer number of the series.
qint64 sonrakiVirmanNo(fb::Transaction &tr, VirmanSerisi seri);

} // namespace kv
