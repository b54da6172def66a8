#pragma once
// The one writer of the rows of the three movement tables (TBLCARIHAR,
// TBLKASAHAR, TBLBNKHESAPHAR), which share one shape. Each table is described
// once (its columns in order, its account column, its code family) and every
// INSERT, UPDATE and DELETE of a movement row is made from that description,
// so that a document states only what its rows hold:
//
//   HareketYazici y(tr);                       // one per run of a document
//   HareketSatiri kasa;
//   kasa.deger(kolon::KASAID, kasaId).tarih(kolon::TARIH, d).tutar(gcKod::G(), 250.5) ...;
//   const auto k = y.ekle(kasaHareketleri(), kasa);           // draws HRKKOD, returns ID and code
//   y.guncelle(cariHareketleri(), {k.id, modulAdi::kasa()}, cari); // the rows linked to it
//
// A writer stamps every row of its document with one time and the signed-in
// user, writes the active period into a new row, reads the lock row once however many
// stored dates it checks, and counts its updates and deletes: a row that must
// be there and is not is a failure (KayitBulunamadi), never a row written anew.
//
// An edit updates only the row version its form loaded: the form reads the
// rows' versions (hareketSurumu) before it loads their values, hands them to
// its document, and the writer's update touches a row only while it still
// has that version. A row changed on another PC meanwhile refuses the save
// (KayitDegisti, BelgeSonucu::Degisti) instead of overwriting that change.

#include "data/uKodlar.h"
#include "platform/fb/Fb.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QLatin1StringView>
#include <QList>
#include <QPair>
#include <QString>
#include <QTime>
#include <QVariant>
#include <QVector>

namespace kv {

/// The columns of the movement tables a document may write (ID is the key).
namespace kolon {
#define KV_KOLON(ad) inline constexpr QLatin1StringView ad{#ad}
KV_KOLON(KASAID);
KV_KOLON(HESAPID);
KV_KOLON(CARIID);
KV_KOLON(DNMID);
KV_KOLON(HRKKOD);
KV_KOLON(MODULID);
KV_KOLON(MODULADI);
KV_KOLON(ISLEMADI);
KV_KOLON(EVRAKNO);
KV_KOLON(TARIH);
KV_KOLON(SAAT);
KV_KOLON(ISLEMAYI);
KV_KOLON(BORC);
KV_KOLON(ALACAK);
KV_KOLON(VADESI);
KV_KOLON(VADEDRM);
KV_KOLON(DOVIZ);
KV_KOLON(DOVIZBRFIYAT);
KV_KOLON(ACIKLAMA);
KV_KOLON(ISLEMTIPI);
KV_KOLON(GCKOD);
KV_KOLON(KESORAN);
KV_KOLON(KESTUTAR);
KV_KOLON(YILTOPLU);
KV_KOLON(CARITOPLU);
KV_KOLON(ILGILINOT);
KV_KOLON(SAVEUSER);
KV_KOLON(SAVEDATE);
KV_KOLON(EDITUSER);
KV_KOLON(EDITDATE);
#undef KV_KOLON
} // namespace kolon

/// One movement table as the writer knows it.
struct HareketTablosu
{
    QLatin1StringView ad;          ///< "TBLKASAHAR"
    QLatin1StringView hesapKolonu; ///< the account a row belongs to: CARIID, KASAID or HESAPID
    KodAilesi kodAilesi;           ///< the family of its HRKKOD
    QList<QLatin1StringView> kolonlar; ///< every column after ID, in physical order
};

const HareketTablosu &cariHareketleri();  ///< TBLCARIHAR
const HareketTablosu &kasaHareketleri();  ///< TBLKASAHAR
const HareketTablosu &bankaHareketleri(); ///< TBLBNKHESAPHAR

/// The rows of a document found by their source link (MODULID, MODULADI):
/// the client row of a cash voucher holds the cash row's ID with "Kasa".
struct HareketBagi
{
    qint64 modulId = 0;
    QString modulAdi;
};

/// The version of a stored row (the engine's RDB$RECORD_VERSION, renewed by
/// every change of the row; no column of ours). 0 when there is no such row.
/// A form reads it before it loads the row's values.
qint64 hareketSurumu(fb::Transaction &tr, const HareketTablosu &t, qint64 id);
/// The versions of the rows linked to a document, in ID order.
QVector<qint64> hareketSurumleri(fb::Transaction &tr, const HareketTablosu &t, const HareketBagi &bag);

/// What one row holds: the columns a document sets, with the storing rules
/// of the optional values in one place. A column not set is not written: an
/// insert leaves it NULL, an update leaves it as stored.
class HareketSatiri
{
public:
    /// The value as given; an invalid QVariant stores NULL.
    HareketSatiri &deger(QLatin1StringView kolon, const QVariant &v);
    /// A date; an invalid one stores NULL.
    HareketSatiri &tarih(QLatin1StringView kolon, const QDate &d);
    /// SAAT to the minute; invalid or exactly 00:00 stores NULL.
    HareketSatiri &saat(const QTime &t);
    /// A text that is stored only when given: trimmed, empty stores NULL
    /// (the month name, the operation name).
    HareketSatiri &secimli(QLatin1StringView kolon, const QString &s);
    /// A text that is always stored, trimmed, empty included (EVRAKNO, ACIKLAMA).
    HareketSatiri &metin(QLatin1StringView kolon, const QString &s);
    /// The direction and the amount: "G" with the amount in ALACAK, "C" in BORC.
    HareketSatiri &tutar(const QString &gcKod, double tutar);
    /// DNMID: the active period (an insert writes it by itself; an update
    /// rewrites it only when the row says so).
    HareketSatiri &donem();
    /// Removes a column (what an update leaves as stored).
    HareketSatiri &birak(QLatin1StringView kolon);

    bool var(QLatin1StringView kolon) const;
    QVariant deger(QLatin1StringView kolon) const;
    const QVector<QPair<QLatin1StringView, QVariant>> &degerler() const { return m_degerler; }

private:
    QVector<QPair<QLatin1StringView, QVariant>> m_degerler;
};

/// The writer of one document run, inside its transaction (started by the
/// caller, not committed). Database errors are fb::Error; a column a table
/// does not have is a std::logic_error.
class HareketYazici
{
public:
    explicit HareketYazici(fb::Transaction &tr);

    struct Eklenen
    {
        qint64 id = 0;
        QString kod;
    };
    /// Inserts a row with the next code of the table's family (the row's own
    /// HRKKOD, if any, is replaced), the active period unless the row gives
    /// DNMID, and SAVEUSER (the signed-in user unless the row gives one)/SAVEDATE.
    Eklenen ekle(const HareketTablosu &t, const HareketSatiri &s);
    /// Draws the codes of the table's next `adet` rows in one step
    /// (sonrakiKodlar); the next ekle() calls take them in order. A bulk
    /// document calls it once with its row count.
    void kodAyir(const HareketTablosu &t, int adet);
    /// Updates the row with this ID: the columns set in s and
    /// EDITUSER/EDITDATE. Its code stays unless s sets HRKKOD. No such row:
    /// KayitBulunamadi. With a version (hareketSurumu as loaded) only that
    /// version of the row is updated: a row changed since is KayitDegisti.
    void guncelle(const HareketTablosu &t, qint64 id, const HareketSatiri &s, qint64 surum = 0);
    /// The same for every row linked to a document; at least one must be
    /// there. With versions (hareketSurumleri as loaded) every one of those
    /// rows must still have its version, else KayitDegisti.
    void guncelle(const HareketTablosu &t, const HareketBagi &bag, const HareketSatiri &s,
                  const QVector<qint64> &surumler = {});
    /// Deletes the row with this ID; no such row: KayitBulunamadi.
    void sil(const HareketTablosu &t, qint64 id);
    /// Deletes the rows linked to a document; returns how many there were.
    int sil(const HareketTablosu &t, const HareketBagi &bag);

    /// The stored date of the row: inside the lock range is refused
    /// (KorumaRed, the lock message); no such row is KayitBulunamadi.
    void tarihKontrol(const HareketTablosu &t, qint64 id);
    /// The same for the rows linked to a document; with gerekli, none at all
    /// is KayitBulunamadi. Returns how many there are.
    int tarihKontrol(const HareketTablosu &t, const HareketBagi &bag, bool gerekli);

private:
    void kilitliMi(const QVariant &tarih);
    QString atamalar(const HareketTablosu &t, const HareketSatiri &s) const;
    void bagla(fb::Query &q, const HareketSatiri &s) const;

    fb::Transaction &m_tr;
    QHash<int, QStringList> m_ayrilan; ///< codes drawn ahead, by family
    QHash<QPair<const HareketTablosu *, quint64>, QString> m_ekleSql; ///< inserts by table and set of columns
    QDateTime m_zaman;
    bool m_kilitOkundu = false;
};

} // namespace kv
