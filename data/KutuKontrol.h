#pragma once
// Inside a document, before it posts to a cash box or bank account: the box
// or account must still exist and be one the signed-in user may see (assigned
// to nobody or to the user, unless the user is "Yönetici"). Its row is held
// until the document ends, so that a box or account being deleted or
// reassigned on another PC at this moment waits for the document (and then
// finds its movement) instead of the document posting to a record that is
// gone. A refusal throws KorumaRed with its message; database errors are
// fb::Error.

#include "platform/fb/Fb.h"

namespace kv {

/// The cash box of TBLKASAKAYIT.
void kasaKontrol(fb::Transaction &tr, qint64 kasaId);
/// The bank account of TBLBNKHESAPKAYIT.
void hesapKontrol(fb::Transaction &tr, qint64 hesapId);

} // namespace kv
