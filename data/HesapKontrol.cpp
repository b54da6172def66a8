/*
 * Two matching guards, one for bank accounts and one for cash boxes, read the chosen record under
 * a row lock and throw KorumaRed when it is missing or belongs to another user. They write
 * nothing: a normal return is the permission to post. The lock lasts as long as the transaction
 * passed in, so the check and the posting must share it.
 */
#include "data/HesapKontrol.h"

#include "data/uGlobals.h"
#include "data/uKayit.h"

namespace kv {

void hesapKontrol(fb::Transaction &tr, qint64 hesapId)
{
    const QString baslik = QStringLiteral("Eksik Bilgi Girişi");
    fb::Query q(tr, QStringLiteral("SELECT ID, KULLANICIID FROM TBLBNKHESAPKAYIT WHERE (ID = :HID) WITH LOCK"));
    q.bind(QStringLiteral("HID"), hesapId).open();
    if (q.isEmpty())
        throw KorumaRed(QStringLiteral("Seçilen BANKA HESAP kaydı bulunamadı, başka bir bilgisayarda silinmiş olabilir. "
                                       "Kayıt yapılmadı."),
                        baslik);
    const QVariant kullanici = q.value(QStringLiteral("KULLANICIID"));
    // A NULL owner leaves the account open to every user. Owner 7 with user 5 signed in is
    // refused, unless yoneticiMi() holds.
    if (!yoneticiMi() && kullanici.isValid() && !kullanici.isNull()
        && kullanici.toLongLong() != qint64(AktifKullaniciID))
        throw KorumaRed(QStringLiteral("Seçilen BANKA HESABI başka bir kullanıcıya tanımlıdır, bu hesaba kayıt "
                                       "yapamazsınız. Kayıt yapılmadı."),
                        baslik);
}

void kasaKontrol(fb::Transaction &tr, qint64 kasaId)
{
    const QString baslik = QStringLiteral("Eksik Bilgi Girişi");
    // WITH LOCK makes the engine hold the row from this fetch on, so the owner read below cannot
    // change before the transaction ends.
    fb::Query q(tr, QStringLiteral("SELECT ID, KULLANICIID FROM TBLKASAKAYIT WHERE (ID = :KID) WITH LOCK"));
    q.bind(QStringLiteral("KID"), kasaId).open();
    if (q.isEmpty())
        throw KorumaRed(QStringLiteral("Seçilen KASA kaydı bulunamadı, başka bir bilgisayarda silinmiş olabilir. "
                                       "Kayıt yapılmadı."),
                        baslik);
    const QVariant kullanici = q.value(QStringLiteral("KULLANICIID"));
    if (!yoneticiMi() && kullanici.isValid() && !kullanici.isNull()
        && kullanici.toLongLong() != qint64(AktifKullaniciID))
        throw KorumaRed(QStringLiteral("Seçilen KASA başka bir kullanıcıya tanımlıdır, bu kasaya kayıt yapamazsınız. "
                                       "Kayıt yapılmadı."),
                        baslik);
}

} // namespace kv
