/*
 * Turns a table description and a set of column values into the SQL of movement rows and runs it
 * in the caller's transaction. A HareketSatiri gathers the values; ekle() and guncelle() check it
 * with tabloda(), complete a copy with tamamla() and bind that copy by column name. Drawn codes,
 * insert texts, the time stamp and the lock flag are kept in the writer for one document run. The
 * date checks are separate calls: no insert, update or delete makes them by itself.
 */
#include "data/HareketYazici.h"

#include "data/uGlobals.h"
#include "data/uKayit.h"

#include <QStringList>

#include <stdexcept>

namespace kv {

namespace {

using L = QLatin1StringView;

// The columns the three tables share, in the order each table stores them;
// an account column goes in front, the bank table adds its deduction columns
// after GCKOD.
QList<L> kolonlar(std::initializer_list<L> hesap, bool kesinti)
{
    QList<L> k(hesap);
    k << kolon::DNMID << kolon::HRKKOD << kolon::MODULID << kolon::MODULADI << kolon::ISLEMADI << kolon::EVRAKNO
      << kolon::TARIH << kolon::SAAT << kolon::ISLEMAYI << kolon::BORC << kolon::ALACAK << kolon::VADESI
      << kolon::VADEDRM << kolon::DOVIZ << kolon::DOVIZBRFIYAT << kolon::ACIKLAMA << kolon::ISLEMTIPI
      << kolon::GCKOD;
    if (kesinti)
        k << kolon::KESORAN << kolon::KESTUTAR;
    k << kolon::YILTOPLU << kolon::CARITOPLU << kolon::ILGILINOT << kolon::SAVEUSER << kolon::SAVEDATE
      << kolon::EDITUSER << kolon::EDITDATE;
    return k;
}

// The where clause of the rows linked to a document, and its parameters.
const QString kBagKosulu = QStringLiteral(" WHERE (MODULID = :W_MODULID) AND (MODULADI = :W_MODULADI)");

// The W_ prefix keeps the searched link apart from the row's own MODULID and MODULADI, which an
// update may set in the same statement under their plain names.
void bagBagla(fb::Query &q, const HareketBagi &bag)
{
    q.bind(QStringLiteral("W_MODULID"), bag.modulId).bind(QStringLiteral("W_MODULADI"), bag.modulAdi);
}

QString bagMetni(const HareketTablosu &t, const HareketBagi &bag)
{
    return QStringLiteral("%1 MODULID %2 MODULADI %3").arg(t.ad).arg(bag.modulId).arg(bag.modulAdi);
}

} // namespace

const HareketTablosu &cariHareketleri()
{
    // One object for the whole program: the writer keys its insert texts by this object's address,
    // so callers should pass the reference on and not a copy.
    static const HareketTablosu t{L("TBLCARIHAR"), kolon::CARIID, KodAilesi::CH, kolonlar({kolon::CARIID}, false)};
    return t;
}

const HareketTablosu &kasaHareketleri()
{
    static const HareketTablosu t{L("TBLKASAHAR"), kolon::KASAID, KodAilesi::KH,
                                  kolonlar({kolon::KASAID, kolon::CARIID, kolon::HESAPID}, false)};
    return t;
}

const HareketTablosu &bankaHareketleri()
{
    static const HareketTablosu t{L("TBLBNKHESAPHAR"), kolon::HESAPID, KodAilesi::HH,
                                  kolonlar({kolon::HESAPID, kolon::CARIID}, true)};
    return t;
}

qint64 hareketSurumu(fb::Transaction &tr, const HareketTablosu &t, qint64 id)
{
    fb::Query &q = tr.cached(QStringLiteral("SELECT RDB$RECORD_VERSION AS SURUM FROM %1 WHERE (ID = :W_ID)").arg(t.ad));
    q.bind(QStringLiteral("W_ID"), id).open();
    return q.isEmpty() ? 0 : q.value(QStringLiteral("SURUM")).toLongLong();
}

QVector<qint64> hareketSurumleri(fb::Transaction &tr, const HareketTablosu &t, const HareketBagi &bag)
{
    fb::Query &q = tr.cached(QStringLiteral("SELECT RDB$RECORD_VERSION AS SURUM FROM %1").arg(t.ad) + kBagKosulu
                             + QStringLiteral(" ORDER BY ID"));
    bagBagla(q, bag);
    q.open();
    QVector<qint64> v;
    for (int r = 0; r < q.rowCount(); ++r)
        v << q.value(r, QStringLiteral("SURUM")).toLongLong();
    return v;
}

// ---- HareketSatiri ------------------------------------------------------------

HareketSatiri &HareketSatiri::deger(L k, const QVariant &v)
{
    // A column occurs once at most. Setting it again replaces the value in place, which ekle()
    // relies on when it puts the drawn code over the row's HRKKOD.
    for (auto &p : m_degerler)
        if (p.first == k) {
            p.second = v;
            return *this;
        }
    m_degerler.append({k, v});
    return *this;
}

HareketSatiri &HareketSatiri::tarih(L k, const QDate &d) { return deger(k, d.isValid() ? QVariant(d) : QVariant()); }

HareketSatiri &HareketSatiri::saat(const QTime &t)
{
    // Seconds are cut first, so 14:35:50 is stored as 14:35, while 00:00:40 becomes 00:00 and
    // therefore NULL.
    const QTime hm = t.isValid() ? QTime(t.hour(), t.minute()) : QTime();
    return deger(kolon::SAAT, hm.isValid() && hm != QTime(0, 0) ? QVariant(hm) : QVariant());
}

HareketSatiri &HareketSatiri::secimli(L k, const QString &s)
{
    const QString t = s.trimmed();
    return deger(k, t.isEmpty() ? QVariant() : QVariant(t));
}

HareketSatiri &HareketSatiri::metin(L k, const QString &s) { return deger(k, s.trimmed()); }

HareketSatiri &HareketSatiri::tutar(const QString &gcKod, double t)
{
    deger(kolon::GCKOD, gcKod);
    // Any code but G lands in BORC. The opposite column is not touched, so an update keeps its
    // stored amount unless the row sets that column too.
    return deger(gcKod == QLatin1String("G") ? kolon::ALACAK : kolon::BORC, t);
}

HareketSatiri &HareketSatiri::donem() { return deger(kolon::DNMID, AktifDonemID); }

HareketSatiri &HareketSatiri::birak(L k)
{
    // Removing differs from setting an invalid value: a removed column is left out of the SQL, an
    // invalid one is written as NULL.
    m_degerler.removeIf([k](const auto &p) { return p.first == k; });
    return *this;
}

bool HareketSatiri::var(L k) const
{
    for (const auto &p : m_degerler)
        if (p.first == k)
            return true;
    return false;
}

QVariant HareketSatiri::deger(L k) const
{
    for (const auto &p : m_degerler)
        if (p.first == k)
            return p.second;
    return QVariant();
}

// ---- HareketYazici ------------------------------------------------------------

HareketYazici::HareketYazici(fb::Transaction &tr) : m_tr(tr), m_zaman(QDateTime::currentDateTime()) {}

namespace {
// The row's values with what the writer adds: the period and the audit pair
// of an insert or of an update.
HareketSatiri tamamla(const HareketSatiri &s, L kullanici, L zaman, const QDateTime &simdi)
{
    // Works on a copy, so the caller can use its row again. The user column passed in also tells
    // an insert (SAVEUSER) from an update.
    HareketSatiri r = s;
    if (kullanici == kolon::SAVEUSER && !r.var(kolon::DNMID))
        r.donem();
    // A row written for no signed-in user (a carry-over) names its own.
    if (!(kullanici == kolon::SAVEUSER && r.var(kolon::SAVEUSER)))
        r.deger(kullanici, AktifKullaniciAdi);
    r.deger(zaman, simdi);
    return r;
}

// Has to run before a code is drawn or SQL is built: the statements go by the table's columns and
// would pass over an unknown one, while bagla() would still bind a parameter for it.
void tabloda(const HareketTablosu &t, const HareketSatiri &s)
{
    for (const auto &p : s.degerler()) {
        if (!t.kolonlar.contains(p.first))
            throw std::logic_error(QStringLiteral("%1 has no column %2").arg(t.ad, p.first).toStdString());
        // an amount the stored sums cannot hold exactly is refused before any row is written
        if ((p.first == kolon::BORC || p.first == kolon::ALACAK) && p.second.isValid() && !p.second.isNull())
            tutarKontrol(p.second.toDouble());
    }
}
} // namespace

void HareketYazici::bagla(fb::Query &q, const HareketSatiri &s) const
{
    for (const auto &p : s.degerler())
        q.bind(p.first, p.second);
}

// Walks the table's columns, not the row's, so rows that set the same columns in another order
// give the same text. The audit pair from tamamla() keeps the list from being empty.
QString HareketYazici::atamalar(const HareketTablosu &t, const HareketSatiri &s) const
{
    QStringList a;
    for (L k : t.kolonlar)
        if (s.var(k))
            a << k + QLatin1String("=:") + k;
    return a.join(QLatin1Char(','));
}

HareketYazici::Eklenen HareketYazici::ekle(const HareketTablosu &t, const HareketSatiri &s)
{
    tabloda(t, s);
    Eklenen e;
    QStringList &ayrilan = m_ayrilan[int(t.kodAilesi)];
    // Codes set aside by kodAyir() go first, in the order drawn; with none left, one is drawn for
    // this row.
    e.kod = ayrilan.isEmpty() ? sonrakiKod(m_tr, t.kodAilesi) : ayrilan.takeFirst();
    HareketSatiri r = tamamla(s, kolon::SAVEUSER, kolon::SAVEDATE, m_zaman);
    r.deger(kolon::HRKKOD, e.kod);
    // the insert of these columns, made once per set of columns (a bulk
    // document's rows all set the same ones)
    quint64 kume = 0;
    // Bit i stands for column i: in TBLCARIHAR, CARIID, DNMID and HRKKOD are bits 0, 1 and 2 and
    // add 1 + 2 + 4 = 7. The longest table has 29 columns, which fits the 64 bits.
    for (int i = 0; i < t.kolonlar.size(); ++i)
        if (r.var(t.kolonlar[i]))
            kume |= quint64(1) << i;
    QString &sql = m_ekleSql[qMakePair(&t, kume)];
    if (sql.isEmpty()) {
        QStringList adlar, parametreler;
        for (L k : t.kolonlar)
            if (r.var(k)) {
                adlar << k;
                parametreler << QLatin1Char(':') + k;
            }
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING ID")
                  .arg(t.ad, adlar.join(QLatin1Char(',')), parametreler.join(QLatin1Char(',')));
    }
    fb::Query &q = m_tr.cached(sql);
    bagla(q, r);
    e.id = q.exec().value(QStringLiteral("ID")).toLongLong();
    return e;
}

void HareketYazici::kodAyir(const HareketTablosu &t, int adet)
{
    QStringList &ayrilan = m_ayrilan[int(t.kodAilesi)];
    // Tops up the stock: with 3 codes in hand and adet 10, it asks for 7 more.
    ayrilan += sonrakiKodlar(m_tr, t.kodAilesi, adet - int(ayrilan.size()));
}

void HareketYazici::guncelle(const HareketTablosu &t, qint64 id, const HareketSatiri &s, qint64 surum)
{
    tabloda(t, s);
    const HareketSatiri r = tamamla(s, kolon::EDITUSER, kolon::EDITDATE, m_zaman);
    // The version test is part of the UPDATE itself, so no change can slip in between checking and
    // writing.
    fb::Query &q = m_tr.cached(QStringLiteral("UPDATE %1 SET %2 WHERE (ID = :W_ID)").arg(t.ad, atamalar(t, r))
                               + (surum ? QStringLiteral(" AND (RDB$RECORD_VERSION = :W_SURUM)") : QString()));
    bagla(q, r);
    q.bind(QStringLiteral("W_ID"), id);
    if (surum)
        q.bind(QStringLiteral("W_SURUM"), surum);
    q.exec();
    // No row matched. With a version given, a second look tells a changed row from a deleted one;
    // without it, a missing row is the only reason left.
    if (q.rowsAffected() > 0)
        return;
    // not there any more, or there in a version the form did not load
    if (surum && hareketSurumu(m_tr, t, id) != 0)
        throw KayitDegisti();
    throw KayitBulunamadi(QStringLiteral("%1 %2").arg(t.ad).arg(id));
}

void HareketYazici::guncelle(const HareketTablosu &t, const HareketBagi &bag, const HareketSatiri &s,
                             const QVector<qint64> &surumler)
{
    tabloda(t, s);
    const HareketSatiri r = tamamla(s, kolon::EDITUSER, kolon::EDITDATE, m_zaman);
    QString sql = QStringLiteral("UPDATE %1 SET %2").arg(t.ad, atamalar(t, r)) + kBagKosulu;
    QStringList surumAdlari;
    for (int i = 0; i < surumler.size(); ++i)
        surumAdlari << QStringLiteral(":W_SURUM%1").arg(i);
    if (!surumler.isEmpty())
        sql += QStringLiteral(" AND (RDB$RECORD_VERSION IN (%1))").arg(surumAdlari.join(QLatin1Char(',')));
    fb::Query &q = m_tr.cached(sql);
    bagla(q, r);
    bagBagla(q, bag);
    for (int i = 0; i < surumler.size(); ++i)
        q.bind(QStringLiteral("W_SURUM%1").arg(i), surumler.at(i));
    q.exec();
    const qint64 n = q.rowsAffected();
    // With versions 11, 12 and 13 loaded and the row of 12 changed since, only two rows match; 2
    // is less than 3 and the save is refused. Those two are already updated in the transaction by
    // then, so the caller must roll it back.
    if (n > 0 && n >= surumler.size())
        return;
    // Linked rows remain, so a loaded version was lost through a change or a deletion. No linked
    // row at all is the missing case.
    if (!surumler.isEmpty() && !hareketSurumleri(m_tr, t, bag).isEmpty())
        throw KayitDegisti();
    throw KayitBulunamadi(bagMetni(t, bag));
}

void HareketYazici::sil(const HareketTablosu &t, qint64 id)
{
    fb::Query &q = m_tr.cached(QStringLiteral("DELETE FROM %1 WHERE (ID = :W_ID)").arg(t.ad));
    q.bind(QStringLiteral("W_ID"), id);
    sayili(q);
}

int HareketYazici::sil(const HareketTablosu &t, const HareketBagi &bag)
{
    fb::Query &q = m_tr.cached(QStringLiteral("DELETE FROM %1").arg(t.ad) + kBagKosulu);
    bagBagla(q, bag);
    q.exec();
    return int(q.rowsAffected());
}

void HareketYazici::kilitliMi(const QVariant &tarih)
{
    if (!m_kilitOkundu) {
        // The flag is set only after the read succeeds, so a failed read is tried again by the
        // next check.
        kesinlestirmeOku(m_tr);
        m_kilitOkundu = true;
    }
    if (kilitliTarih(tarih.toDate()))
        throw kilitReddi();
}

void HareketYazici::tarihKontrol(const HareketTablosu &t, qint64 id)
{
    fb::Query &q = m_tr.cached(QStringLiteral("SELECT TARIH FROM %1 WHERE (ID = :W_ID)").arg(t.ad));
    q.bind(QStringLiteral("W_ID"), id).open();
    if (q.isEmpty())
        throw KayitBulunamadi(QStringLiteral("%1 %2").arg(t.ad).arg(id));
    kilitliMi(q.value(QStringLiteral("TARIH")));
}

int HareketYazici::tarihKontrol(const HareketTablosu &t, const HareketBagi &bag, bool gerekli)
{
    fb::Query &q = m_tr.cached(QStringLiteral("SELECT TARIH FROM %1").arg(t.ad) + kBagKosulu);
    bagBagla(q, bag);
    q.open();
    if (q.isEmpty() && gerekli)
        throw KayitBulunamadi(bagMetni(t, bag));
    const int n = q.rowCount();
    for (int r = 0; r < n; ++r)
        kilitliMi(q.value(r, QStringLiteral("TARIH")));
    return n;
}

} // namespace kv
