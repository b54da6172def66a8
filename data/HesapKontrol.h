#pragma once
// Inside a document, before it posts to a bank account: the account must
// still exist and be one the signed-in user may see (assigned to nobody or to
// the user, unless the user is "Yönetici"). Its row is held until the document
// ends, so that an account being deleted or reassigned on another PC at this
// moment waits for the document (and then finds its movement) instead of the
// document posting to an account that is gone. A refusal throws KorumaRed
// with its message; database errors are fb::Error.

#include "platform/fb/Fb.h"

namespace kv {

void hesapKontrol(fb::Transaction &tr, qint64 hesapId);

} // namespace kv
