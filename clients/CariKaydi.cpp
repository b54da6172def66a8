/*
 * Inserts a client row whose column list is built from the keys of the caller's map, and counts
 * the clients that hold a title. The code is drawn in the same transaction as the insert, and
 * neither function commits.
 */
#include "clients/CariKaydi.h"

#include "data/uGlobals.h"
#include "data/uKodlar.h"

#include <QDateTime>
#include <QStringList>

namespace kv {

qint64 cariKaydiEkle(fb::Transaction &tr, const QVariantMap &degerler, QString *kod)
{
    // The caller's map stays as it was; only this copy gets the new code.
    QVariantMap v = degerler;
    const QString yeniKod = sonrakiKod(tr, KodAilesi::CR);
    v.insert(QStringLiteral("CARIKOD"), yeniKod);
    // the column names are ours, never a user's text; the values are parameters
    QStringList kolonlar, parametreler;
    // A key DOVIZ adds "DOVIZ" to the columns and ":DOVIZ" to the parameters, so both lists keep
    // the same order. SAVEUSER and SAVEDATE must not be keys, since the statement already names
    // them.
    for (auto it = v.cbegin(); it != v.cend(); ++it) {
        kolonlar << it.key();
        parametreler << QLatin1Char(':') + it.key();
    }
    fb::Query q(tr, QStringLiteral("INSERT INTO TBLCARIKAYIT (%1, SAVEUSER, SAVEDATE) VALUES (%2, :KULLANICI, :ZAMAN)"
                                   " RETURNING ID")
                        .arg(kolonlar.join(QStringLiteral(", ")), parametreler.join(QStringLiteral(", "))));
    for (auto it = v.cbegin(); it != v.cend(); ++it)
        q.bind(it.key(), it.value());
    q.bind(QStringLiteral("KULLANICI"), AktifKullaniciAdi);
    q.bind(QStringLiteral("ZAMAN"), QDateTime::currentDateTime());
    const qint64 id = q.exec().value(QStringLiteral("ID")).toLongLong();
    if (kod)
        *kod = yeniKod;
    return id;
}

qint64 unvanSayisi(fb::Transaction &tr, const QString &unvan)
{
    fb::Query q(tr, QStringLiteral("SELECT COUNT(*) AS N FROM TBLCARIKAYIT WHERE UNVANSIRKET = :U"));
    q.bind(QStringLiteral("U"), unvan).open();
    return q.isEmpty() ? 0 : q.value(0, QStringLiteral("N")).toLongLong();
}

} // namespace kv
