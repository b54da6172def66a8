/*
 * Computes the amounts of a receipt and writes or deletes its row in TBLSERMESMAK on the caller's
 * transaction, which is not committed here. makbuzYaz computes the amounts first, then chooses
 * insert or update by the ID. Both statements come from one column list and are bound by one
 * function, so the list and the bindings must be changed together. The words for the net are
 * stored as the caller gives them, not derived again from the computed net.
 */
#include "office/uMakbuz.h"

#include "data/uGlobals.h"
#include "data/uKayit.h"
#include "office/uKayitSql.h"
#include "data/uKodlar.h"
#include "data/uOrtak.h"

#include <QDateTime>
#include <QStringList>


namespace kv {

// Gross 1234.56 with rates 20 and 17: VAT 246.912 becomes 246.91, the total 1481.47, withholding
// 209.8752 becomes 209.88, and the net 1271.59. Both taxes are taken from the unrounded gross; the
// gross is rounded only as it enters the total.
MakbuzTutarlari makbuzHesapla(double brut, double kdvOrani, double stopajOrani)
{
    MakbuzTutarlari t;
    t.kdvTutar = Money::rounded(brut * kdvOrani / 100.0);
    t.toplam = Money::rounded(brut) + t.kdvTutar;
    t.stopajTutar = Money::rounded(brut * stopajOrani / 100.0);
    t.kesinti = t.stopajTutar;
    t.net = t.toplam - t.kesinti;
    return t;
}

QString makbuzYaziyla(const MakbuzTutarlari &t) { return TutarYaziyla(t.net.toDouble()); }

namespace {

// The columns of a receipt row the form writes, in table order.
const QStringList &kolonlar()
{
    static const QStringList k{
        QStringLiteral("DNMID"),        QStringLiteral("MKOD"),         QStringLiteral("TARIH"),
        QStringLiteral("SAAT"),         QStringLiteral("ISLEMAYI"),     QStringLiteral("MAKBUZNO"),
        QStringLiteral("BRUTUCRET"),    QStringLiteral("KDVORANI"),     QStringLiteral("KDVTUTAR"),
        QStringLiteral("TOPLAMUCRET"),  QStringLiteral("STOPAJORANI"),  QStringLiteral("STOPAJTUTAR"),
        QStringLiteral("KESINTIYEKUN"), QStringLiteral("NETUCRET"),     QStringLiteral("YAZIYLANETUCRET"),
        QStringLiteral("ADISOYADI"),    QStringLiteral("ADRES"),        QStringLiteral("VERGIDAIRESI"),
        QStringLiteral("VNOHESNOTC"),   QStringLiteral("ILGILINOT")};
    return k;
}

// KULLANICI and ZAMAN are missing from kolonlar() because ekleSql and guncelleSql add these two
// parameters themselves.
void bagla(fb::Query &q, const SerMesMakbuzu &m, const QString &kod, const MakbuzTutarlari &t)
{
    const QString ay = m.islemAyi.trimmed();
    // The period is written on update too, so a receipt saved again moves to the period active at
    // that moment.
    q.bind(QStringLiteral("DNMID"), AktifDonemID)
        .bind(QStringLiteral("MKOD"), kod)
        .bind(QStringLiteral("TARIH"), m.tarih.isValid() ? QVariant(m.tarih) : QVariant())
        .bind(QStringLiteral("SAAT"), m.saat.isValid() ? QVariant(m.saat) : QVariant())
        .bind(QStringLiteral("ISLEMAYI"), ay.isEmpty() ? QVariant() : QVariant(ay))
        .bind(QStringLiteral("MAKBUZNO"), m.makbuzNo.trimmed())
        .bind(QStringLiteral("BRUTUCRET"), m.brut)
        .bind(QStringLiteral("KDVORANI"), m.kdvOrani)
        .bind(QStringLiteral("KDVTUTAR"), t.kdvTutar.toDouble())
        .bind(QStringLiteral("TOPLAMUCRET"), t.toplam.toDouble())
        .bind(QStringLiteral("STOPAJORANI"), m.stopajOrani)
        .bind(QStringLiteral("STOPAJTUTAR"), t.stopajTutar.toDouble())
        .bind(QStringLiteral("KESINTIYEKUN"), t.kesinti.toDouble())
        .bind(QStringLiteral("NETUCRET"), t.net.toDouble())
        .bind(QStringLiteral("YAZIYLANETUCRET"), m.yaziyla)
        .bind(QStringLiteral("ADISOYADI"), m.adiSoyadi)
        .bind(QStringLiteral("ADRES"), m.adres)
        .bind(QStringLiteral("VERGIDAIRESI"), m.vergiDairesi)
        .bind(QStringLiteral("VNOHESNOTC"), m.vergiNo)
        .bind(QStringLiteral("ILGILINOT"), m.ilgiliNot)
        .bind(QStringLiteral("KULLANICI"), AktifKullaniciAdi)
        .bind(QStringLiteral("ZAMAN"), QDateTime::currentDateTime());
}

} // namespace

MakbuzKayitSonucu makbuzYaz(fb::Transaction &tr, const SerMesMakbuzu &m)
{
    MakbuzKayitSonucu r;
    r.tutarlar = makbuzHesapla(m.brut, m.kdvOrani, m.stopajOrani);
    if (m.id <= 0) {
        r.kod = sonrakiKod(tr, KodAilesi::SMM);
        fb::Query q(tr, ekleSql(QStringLiteral("TBLSERMESMAK"), kolonlar()));
        bagla(q, m, r.kod, r.tutarlar);
        r.id = q.exec().value(QStringLiteral("ID")).toLongLong();
        return r;
    }
    r.id = m.id;
    r.kod = m.kod;
    fb::Query q(tr, guncelleSql(QStringLiteral("TBLSERMESMAK"), kolonlar(), QStringLiteral("MID")));
    bagla(q, m, r.kod, r.tutarlar);
    // The key is no column of the list, so bagla leaves it unbound and it must be added here.
    q.bind(QStringLiteral("MID"), m.id);
    sayili(q);
    return r;
}

void makbuzSil(fb::Transaction &tr, qint64 id)
{
    fb::Query q(tr, QStringLiteral("DELETE FROM TBLSERMESMAK WHERE ID = :MID"));
    q.bind(QStringLiteral("MID"), id);
    sayili(q);
}

} // namespace kv
