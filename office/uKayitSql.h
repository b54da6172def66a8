#pragma once
// The rows of notes and receipts: the insert and the update made from one
// column list (every column bound by its own name, the audit pair of the write,
// SAVEUSER/SAVEDATE on insert and, unless the table's rule says otherwise,
// EDITUSER/EDITDATE on update, bound as :KULLANICI and :ZAMAN), and one row
// read again by its ID.

#include "data/DataQuery.h"

#include <QString>
#include <QStringList>

namespace kv {

/// Opens the query for the row whose ID is id (its parameter named param) and
/// moves to it; false when no row comes back or the read fails.
inline bool kimligeGoreAc(DataQuery &q, const QString &param, qint64 id)
{
    try {
        q.clearBindings();
        q.bind(param, id);
        q.open();
    } catch (const fb::Error &) {
        q.close();
        return false;
    }
    q.first();
    return !q.isEmpty();
}

/// "INSERT INTO t (c1, ..., SAVEUSER, SAVEDATE) VALUES (:c1, ..., :KULLANICI, :ZAMAN) RETURNING ID"
inline QString ekleSql(const QString &tablo, const QStringList &kolonlar)
{
    QStringList parametreler;
    for (const QString &k : kolonlar)
        parametreler << QLatin1Char(':') + k;
    return QStringLiteral("INSERT INTO %1 (%2, SAVEUSER, SAVEDATE) VALUES (%3, :KULLANICI, :ZAMAN) RETURNING ID")
        .arg(tablo, kolonlar.join(QStringLiteral(", ")), parametreler.join(QStringLiteral(", ")));
}

/// "UPDATE t SET c1 = :c1, ..., EDITUSER = :KULLANICI, EDITDATE = :ZAMAN WHERE ID = :anahtar";
/// with denetim "SAVE" the update writes SAVEUSER/SAVEDATE instead (office notes).
inline QString guncelleSql(const QString &tablo, const QStringList &kolonlar, const QString &anahtar,
                           const QString &denetim = QStringLiteral("EDIT"))
{
    QStringList atamalar;
    for (const QString &k : kolonlar)
        atamalar << k + QStringLiteral(" = :") + k;
    return QStringLiteral("UPDATE %1 SET %2, %4USER = :KULLANICI, %4DATE = :ZAMAN WHERE ID = :%3")
        .arg(tablo, atamalar.join(QStringLiteral(", ")), anahtar, denetim);
}

} // namespace kv
