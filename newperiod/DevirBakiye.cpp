// The opening balances of the new period: the closing balance of every client
// (per currency, or per currency and operation name), cash box and bank
// account in the old database becomes one opening movement in the new one,
// written the way the opening cards write theirs, so that the cards open and
// edit them. Balances are truncated to the kuruş through NUMERIC.

#include "newperiod/Devir.h"

#include "data/KodDegerleri.h"
#include "data/HareketYazici.h"

#include <QTime>
#include <QSet>

#include <cmath>

namespace kv::tasvel {

namespace {

enum class Sahip { Cari, Kasa, Hesap };

struct BakiyeAdimi
{
    Sahip sahip;
    QString ad;
    const char *kayitTablosu;   ///< the owners
    const char *hareketTablosu; ///< their movements
    const char *sahipKolonu;    ///< the owner column of the movements
};

BakiyeAdimi adim(Sahip s)
{
    switch (s) {
    case Sahip::Cari: return {s, devirTuru::cariBakiye(), "TBLCARIKAYIT", "TBLCARIHAR", "CARIID"};
    case Sahip::Kasa: return {s, devirTuru::kasaBakiye(), "TBLKASAKAYIT", "TBLKASAHAR", "KASAID"};
    case Sahip::Hesap:
        return {s, devirTuru::hesapBakiye(), "TBLBNKHESAPKAYIT", "TBLBNKHESAPHAR", "HESAPID"};
    }
    return adim(Sahip::Cari);
}

/// The balance groups of the old database, ordered by owner.
QString bakiyeSorgusu(const BakiyeAdimi &a, bool islemAdinaGore)
{
    const QString kayit = QLatin1String(a.kayitTablosu), har = QLatin1String(a.hareketTablosu),
                  kolon = QLatin1String(a.sahipKolonu);
    if (a.sahip == Sahip::Cari) {
        // Clients without movements give no group.
        const QString bakiye = bakiyeSql(BakiyeTuru::Cari, QStringLiteral("h"));
        const QString grup = islemAdinaGore ? QStringLiteral("c.ID, h.DOVIZ, h.ISLEMADI") : QStringLiteral("c.ID, h.DOVIZ");
        return QStringLiteral("select c.ID as SAHIPID, h.DOVIZ as DOVIZ, %1 as ISLEMADI, %2 as BAKIYE "
                              "from %3 c join %4 h on h.%5 = c.ID group by %6 having %2 <> 0 order by %6")
            .arg(islemAdinaGore ? QStringLiteral("h.ISLEMADI") : QStringLiteral("cast(null as varchar(50))"), bakiye,
                 kayit, har, kolon, grup);
    }
    const QString bakiye = bakiyeSql(BakiyeTuru::Kasa, QStringLiteral("h"));
    return QStringLiteral("select k.ID as SAHIPID, h.DOVIZ as DOVIZ, cast(null as varchar(50)) as ISLEMADI, "
                          "%1 as BAKIYE from %2 k left join %3 h on h.%4 = k.ID "
                          "group by k.ID, h.DOVIZ order by k.ID, h.DOVIZ")
        .arg(bakiye, kayit, har, kolon);
}

QSet<qint64> sahipler(fb::Transaction &yeni, const BakiyeAdimi &a)
{
    fb::Query q(yeni, QStringLiteral("select ID from ") + QLatin1String(a.kayitTablosu));
    q.open();
    QSet<qint64> out;
    for (const QVariantList &r : q.rows())
        out.insert(r.value(0).toLongLong());
    return out;
}

QVariant cariDovizi(const QVariant &doviz)
{
    const QString d = doviz.toString();
    if (d == doviz::tl() || d == doviz::dolar() || d == doviz::euro())
        return d;
    return QVariant();
}

QVariant kasaDovizi(const QVariant &doviz)
{
    if (doviz.isNull() || !doviz.isValid())
        return QVariant();
    return doviz.toString().trimmed();
}

DevirTurSonucu bakiyeleriAktar(fb::Transaction &eski, fb::Transaction &yeni, const DevirSecenekleri &s, Sahip sahip,
                               int donemID)
{
    const BakiyeAdimi a = adim(sahip);
    const bool cari = sahip == Sahip::Cari;
    DevirTurSonucu r;
    r.ad = a.ad;
    try {
        fb::Query oku(eski, bakiyeSorgusu(a, cari && s.cariBakiyeIslemAdinaGore));
        oku.open();

        // Every opening row needs its owner in the new database: a balance is
        // never carried for a client, box or account that is not there.
        const QSet<qint64> mevcut = sahipler(yeni, a);
        QStringList eksik;
        for (const QVariantList &satir : oku.rows()) {
            const qint64 id = satir.value(0).toLongLong();
            if (satir.value(3).toDouble() != 0 && !mevcut.contains(id)) {
                const QString t = QString::number(id);
                if (!eksik.contains(t))
                    eksik << t;
            }
        }
        if (!eksik.isEmpty()) {
            r.durum = DevirTurSonucu::Hata;
            r.aciklama = QStringLiteral("Yeni veri tabanında bulunmayan kayıtların bakiyesi var (ID: %1).")
                             .arg(eksik.join(QStringLiteral(", ")));
            return r;
        }

        const HareketTablosu &tablo = cari ? cariHareketleri() : sahip == Sahip::Kasa ? kasaHareketleri()
                                                                               : bankaHareketleri();
        yeni.start();
        try {
            // One writer per step: its rows share the time of writing.
            HareketYazici yazici(yeni);
            const QTime saat = QTime::currentTime();
            for (const QVariantList &satir : oku.rows()) {
                const double bakiye = satir.value(3).toDouble();
                if (bakiye == 0)
                    continue;
                // A client's positive balance is owed to the office (it opens as
                // a debit); a box's or account's is money held (money in).
                const bool borcTarafi = cari ? bakiye > 0 : bakiye < 0;
                // Per operation name the group's own name, else the card's.
                const QVariant islemAdi = cari && s.cariBakiyeIslemAdinaGore
                                              ? satir.value(2)
                                              : QVariant(borcTarafi ? QStringLiteral("Toplam Çıkış")
                                                                    : QStringLiteral("Toplam Giriş"));
                HareketSatiri h;
                h.deger(tablo.hesapKolonu, satir.value(0).toLongLong())
                    .deger(kolon::DNMID, cari ? (donemID > 0 ? QVariant(donemID) : QVariant()) : QVariant(1))
                    .tarih(kolon::TARIH, s.basTarih)
                    .saat(saat)
                    .deger(kolon::ISLEMAYI, cari ? QStringLiteral("Ocak") : s.islemAyi)
                    .tutar(borcTarafi ? gcKod::C() : gcKod::G(), std::fabs(bakiye))
                    .deger(kolon::ISLEMADI, islemAdi)
                    .deger(kolon::DOVIZ, cari ? cariDovizi(satir.value(1)) : kasaDovizi(satir.value(1)))
                    .deger(kolon::ACIKLAMA, cari ? QStringLiteral("Önceki Yıldan Devreden Bakiye")
                                                 : QStringLiteral("Önceki Yıldan Devreden Tutar"))
                    .deger(kolon::ISLEMTIPI,
                           cari ? cariTip::CA() : sahip == Sahip::Kasa ? kasaTip::KA() : bankaTip::HA())
                    .deger(kolon::SAVEUSER, cari ? QStringLiteral("DEVİR") : devir());
                yazici.ekle(tablo, h);
                ++r.adet;
            }
            yeni.commitRetaining();
        } catch (...) {
            yeni.rollbackRetaining();
            throw;
        }
        r.durum = DevirTurSonucu::Tamam;
        r.aciklama = QStringLiteral("%1 açılış kaydı yazıldı.").arg(r.adet);
    } catch (const std::exception &e) {
        r.durum = DevirTurSonucu::Hata;
        r.adet = 0;
        r.aciklama = hataMetni(e);
    }
    return r;
}

} // namespace

DevirTurSonucu cariBakiyeleriniAktar(fb::Transaction &eski, fb::Transaction &yeni, const DevirSecenekleri &s,
                                     int donemID)
{
    return bakiyeleriAktar(eski, yeni, s, Sahip::Cari, donemID);
}

DevirTurSonucu kasaBakiyeleriniAktar(fb::Transaction &eski, fb::Transaction &yeni, const DevirSecenekleri &s)
{
    return bakiyeleriAktar(eski, yeni, s, Sahip::Kasa, 0);
}

DevirTurSonucu hesapBakiyeleriniAktar(fb::Transaction &eski, fb::Transaction &yeni, const DevirSecenekleri &s)
{
    return bakiyeleriAktar(eski, yeni, s, Sahip::Hesap, 0);
}

} // namespace kv::tasvel
