/*
 * The statement and list openers build their text for the signed-in user with dmSorguSql, collect
 * the parameters that text contains and leave reading and error display to sorguyuAc.
 * ekstreyiYenile fills two queries, in one pass where it can and otherwise with two separate
 * reads.
 */
#include "data/ListeSorgusu.h"

#include "data/DataQuery.h"
#include "data/uDmDac.h"
#include "data/uDmDacSql.h"
#include "data/uGlobals.h"
#include "platform/Messages.h"
#include "platform/fb/Fb.h"

namespace kv {

bool sorguyuAc(DataQuery &q, const QString &sql, const QVariantMap &baglar, const QString &baslik)
{
    try {
        q.setSql(sql);
        // Drops parameters of an earlier run, such as a date range no longer set.
        q.clearBindings();
        for (auto it = baglar.begin(); it != baglar.end(); ++it)
            q.bind(it.key(), it.value());
        q.open();
        return true;
    } catch (const fb::Error &e) {
        q.close();
        msg::show(e.message(), baslik, msg::Icon::Error);
        return false;
    }
}

bool ekstreyiAc(DataQuery &q, const QString &anahtar, qint64 id, const QString &doviz, const QDate &bas,
                const QDate &bit, const QString &baslik)
{
    SorguSecimi s = SorguSecimi::oturum();
    // One date alone counts as no range, and neither is bound.
    s.tarihAraligi = bas.isValid() && bit.isValid();
    QVariantMap baglar{{anahtar, id}, {QStringLiteral("DV"), doviz}};
    if (s.tarihAraligi) {
        baglar.insert(QStringLiteral("Tarih1"), bas);
        baglar.insert(QStringLiteral("Tarih2"), bit);
    }
    return sorguyuAc(q, dmSorguSql(q.name(), s), baglar, baslik);
}

bool ekstreyiYenile(DataQuery &ekstre, DataQuery &toplamlar, const QString &anahtar, const QString &toplamAnahtari,
                    qint64 id, const QString &doviz, const QDate &bas, const QDate &bit, const QString &baslik)
{
    if (id == 0 || !frmDmDac || !frmDmDac->bagli()) {
        ekstre.close();
        toplamlar.close();
        return false;
    }
    // Only here do the listed rows equal the whole account in that currency, so their sums can
    // serve as its totals.
    if (SorguSecimi::oturum().yonetici && !(bas.isValid() && bit.isValid())) {
        try {
            ekstreVeToplamlariOku(ekstre, toplamlar, id, doviz);
        } catch (const fb::Error &e) {
            ekstre.close();
            toplamlar.close();
            msg::show(e.message(), baslik, msg::Icon::Error);
        }
        // True means an account and a connection were there; a failed read, already shown, does
        // not change it.
        return true;
    }
    ekstreyiAc(ekstre, anahtar, id, doviz, bas, bit, baslik);
    sorguyuAc(toplamlar, dmSorguSql(toplamlar.name()), {{toplamAnahtari, id}}, baslik);
    return true;
}

bool hareketListesiniAc(DataQuery &q, bool aralik, const QDate &bas, const QDate &bit, const QString &baslik)
{
    SorguSecimi s = SorguSecimi::oturum();
    s.tarihAraligi = aralik;
    QVariantMap baglar;
    if (aralik) {
        baglar.insert(QStringLiteral("Tarih1"), bas);
        baglar.insert(QStringLiteral("Tarih2"), bit);
    }
    // The text names :KID just for these users.
    if (!s.yonetici)
        baglar.insert(QStringLiteral("KID"), AktifKullaniciID);
    return sorguyuAc(q, dmSorguSql(q.name(), s), baglar, baslik);
}

} // namespace kv
