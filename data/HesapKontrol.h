#pragma once
// Inside a document, before it posts to a cash box or a bank account: the box
// or account must still exist and be one the signed-in user may see
// (assigned to nobody or to the user, unless the user is "Yönetici"). Its row
// is held until the document ends, so that one being deleted or reassigned on
// another PC at this moment waits for the document (and then finds its
// movement) instead of the document posting to a box or account that is
// gone. A refusal throws KorumaRed with its message; database errors are
// fb::Error.

#include "platform/fb/Fb.h"

namespace kv {

void hesapKontrol(fb::Transaction &tr, qint64 hesapId);
void kasaKontrol(fb::Transaction &tr, qint64 kasaId);

} // namespace kv
