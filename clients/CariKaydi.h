#pragma once
// The insert of a new client record (TBLCARIKAYIT) with its client code,
// shared by the record card, its duplication and the import from Excel.

#include "platform/fb/Fb.h"

#include <QString>
#include <QVariantMap>

namespace kv {

/// Inserts a client inside tr with the next client code (CARIKOD of the
/// values, if any, is replaced), the columns of `degerler` (column -> value;
/// the others stay empty) and SAVEUSER/SAVEDATE (the signed-in user, now).
/// Returns its ID; *kod gets the code. Database errors are fb::Error.
qint64 cariKaydiEkle(fb::Transaction &tr, const QVariantMap &degerler, QString *kod = nullptr);

/// How many clients have this title (compared as stored, case included).
qint64 unvanSayisi(fb::Transaction &tr, const QString &unvan);

} // namespace kv
