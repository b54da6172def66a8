/*
 * Both entry points hand a table name and two refusal texts to one helper, which selects the row
 * by ID inside the caller's transaction and throws KorumaRed when no row is found or its
 * KULLANICIID is another user's. A normal return is the only sign of consent.
 */
#include "data/KutuKontrol.h"

#include "data/uGlobals.h"
#include "data/uKayit.h"

namespace kv {

namespace {

const QString kEksikBaslik = QStringLiteral("Eksik Bilgi Girişi");

void kontrol(fb::Transaction &tr, const QString &tablo, qint64 id, const QString &yok, const QString &yetki)
{
    // A table name cannot be a parameter, so it goes into the text and only the ID is bound.
    fb::Query q(tr, QStringLiteral("SELECT ID, KULLANICIID FROM %1 WHERE (ID = :KID) WITH LOCK").arg(tablo));
    q.bind(QStringLiteral("KID"), id).open();
    if (q.isEmpty())
        throw KorumaRed(yok, kEksikBaslik);
    const QVariant kullanici = q.value(QStringLiteral("KULLANICIID"));
    // A null owner passes. With owner 5 and signed-in user 3 it throws, unless yoneticiMi() holds.
    if (!yoneticiMi() && kullanici.isValid() && !kullanici.isNull()
        && kullanici.toLongLong() != qint64(AktifKullaniciID))
        throw KorumaRed(yetki, kEksikBaslik);
}

} // namespace

void kasaKontrol(fb::Transaction &tr, qint64 kasaId)
{
    kontrol(tr, QStringLiteral("TBLKASAKAYIT"), kasaId,
            QStringLiteral("Seçilen KASA kaydı bulunamadı, başka bir bilgisayarda silinmiş olabilir. Kayıt yapılmadı."),
            QStringLiteral("Seçilen KASA başka bir kullanıcıya tanımlıdır, bu kasaya kayıt yapamazsınız. Kayıt yapılmadı."));
}

void hesapKontrol(fb::Transaction &tr, qint64 hesapId)
{
    kontrol(tr, QStringLiteral("TBLBNKHESAPKAYIT"), hesapId,
            QStringLiteral("Seçilen BANKA HESAP kaydı bulunamadı, başka bir bilgisayarda silinmiş olabilir. "
                           "Kayıt yapılmadı."),
            QStringLiteral("Seçilen BANKA HESABI başka bir kullanıcıya tanımlıdır, bu hesaba kayıt yapamazsınız. "
                           "Kayıt yapılmadı."));
}

} // namespace kv
