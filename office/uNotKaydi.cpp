#include "office/uNotKaydi.h"

#include "data/uGlobals.h"
#include "data/uKayit.h"
#include "office/uKayitSql.h"

#include <QDateTime>
#include <QStringList>

namespace kv {

namespace {

const QStringList &kolonlar()
{
    static const QStringList k{QStringLiteral("DNMID"),     QStringLiteral("TARIH"),     QStringLiteral("NOTTURU"),
                               QStringLiteral("NOTBASLIGI"), QStringLiteral("BASNOTU"),   QStringLiteral("TALEPNOTU"),
                               QStringLiteral("SONUCNOTU"), QStringLiteral("NOTSURESI"), QStringLiteral("TELEFON1"),
                               QStringLiteral("TELEFON2"),  QStringLiteral("NOTDURUM")};
    return k;
}

QVariant tarihDegeri(const QDate &d) { return d.isValid() ? QVariant(d) : QVariant(); }

void bagla(fb::Query &q, const OfisNotu &n)
{
    q.bind(QStringLiteral("DNMID"), AktifDonemID)
        .bind(QStringLiteral("TARIH"), tarihDegeri(n.tarih))
        .bind(QStringLiteral("NOTTURU"), n.notTuru.trimmed())
        .bind(QStringLiteral("NOTBASLIGI"), n.baslik.trimmed())
        .bind(QStringLiteral("BASNOTU"), n.not1.trimmed())
        .bind(QStringLiteral("TALEPNOTU"), n.not2.trimmed())
        .bind(QStringLiteral("SONUCNOTU"), n.sonucNotu.trimmed())
        .bind(QStringLiteral("NOTSURESI"), tarihDegeri(n.sure))
        .bind(QStringLiteral("TELEFON1"), n.telefon1.trimmed())
        .bind(QStringLiteral("TELEFON2"), n.telefon2.trimmed())
        .bind(QStringLiteral("NOTDURUM"), n.durum.trimmed())
        .bind(QStringLiteral("KULLANICI"), AktifKullaniciAdi)
        .bind(QStringLiteral("ZAMAN"), QDateTime::currentDateTime());
}

// The stored note date must lie outside the lock range too: an edit may not
// move a locked note out of it, a delete may not remove one.
void saklananTarihKontrol(fb::Transaction &tr, qint64 id)
{
    fb::Query q(tr, QStringLiteral("SELECT TARIH FROM TBLNOTTAKIP WHERE ID = :NID"));
    q.bind(QStringLiteral("NID"), id);
    q.open();
    if (q.isEmpty())
        throw KayitBulunamadi();
    kilitKontrol(tr, q.rows().first().value(0).toDate());
}

} // namespace

qint64 notYaz(fb::Transaction &tr, const OfisNotu &n)
{
    if (n.id <= 0) {
        fb::Query q(tr, ekleSql(QStringLiteral("TBLNOTTAKIP"), kolonlar()));
        bagla(q, n);
        return q.exec().value(QStringLiteral("ID")).toLongLong();
    }
    saklananTarihKontrol(tr, n.id);
    // An edited note carries the editor and the time of the edit in its save
    // pair; its edit pair stays empty.
    fb::Query q(tr, guncelleSql(QStringLiteral("TBLNOTTAKIP"), kolonlar(), QStringLiteral("NID"), QStringLiteral("SAVE")));
    bagla(q, n);
    q.bind(QStringLiteral("NID"), n.id);
    sayili(q);
    return n.id;
}

void notSil(fb::Transaction &tr, qint64 id)
{
    saklananTarihKontrol(tr, id);
    fb::Query q(tr, QStringLiteral("DELETE FROM TBLNOTTAKIP WHERE ID = :NID"));
    q.bind(QStringLiteral("NID"), id);
    sayili(q);
}

} // namespace kv
