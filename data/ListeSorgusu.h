#pragma once
// Opening the data module's statements and movement lists the way the list
// windows do: a failed read leaves the query closed and shows its error under
// the window's caption, and the window goes on.

#include <QDate>
#include <QString>
#include <QVariantMap>

namespace kv {

class DataQuery;

/// Opens q over sql with the bindings given; false when it could not be read
/// (q closed, the error shown under baslik).
bool sorguyuAc(DataQuery &q, const QString &sql, const QVariantMap &baglar, const QString &baslik);

/// The statement of one box, account or client (its ID bound as anahtar) in
/// the currency doviz (:DV), for the signed-in user, within bas..bit when both
/// dates are set.
bool ekstreyiAc(DataQuery &q, const QString &anahtar, qint64 id, const QString &doviz, const QDate &bas,
                const QDate &bit, const QString &baslik);

/// The refresh of a statement window: `ekstre` (QryCariEkstre, QryKasaEkstre,
/// QryHesapEkstre) as ekstreyiAc opens it, and `toplamlar` (QryCariBAB,
/// QryKasaBAB, QryHesapBAB) with the account's totals per currency (its ID
/// bound as toplamAnahtari). Where the statement holds every row of its
/// currency (an administrator's, no range) the rows are read once for both
/// (ekstreVeToplamlariOku). Without an account or a connection both queries
/// close and it returns false.
bool ekstreyiYenile(DataQuery &ekstre, DataQuery &toplamlar, const QString &anahtar, const QString &toplamAnahtari,
                    qint64 id, const QString &doviz, const QDate &bas, const QDate &bit, const QString &baslik);

/// A movement list of every box or account the signed-in user may see (:KID
/// for a user who is not "Yönetici"), within bas..bit when aralik.
bool hareketListesiniAc(DataQuery &q, bool aralik, const QDate &bas, const QDate &bit, const QString &baslik);

} // namespace kv
