/*
 * Writes a batch of client movements in the caller's transaction, and works out which debit
 * vouchers of a client are still open. The write goes through every check first, then reserves the
 * codes and inserts row by row; an exception on the way leaves it to the caller to roll back what
 * was inserted. The open debits are computed in memory from one read of the client's movements,
 * and a second query supplies the columns to show.
 */
#include "clients/CariTopluBelgesi.h"

#include "data/HareketYazici.h"
#include "data/KodDegerleri.h"
#include "data/uKayit.h"
#include "platform/Money.h"

#include <QHash>

namespace kv {

QString hesapBilgisiMetni() { return QStringLiteral("Hesap bilgisi olmalıdır..."); }

void cariTopluKontrol(fb::Transaction &tr, const CariTopluBelgesi &b)
{
    // the lock row read once for the whole batch, whatever the dates of its rows
    kesinlestirmeOku(tr);
    // The first row that fails ends the check, so only one problem is reported at a time.
    for (const CariTopluSatir &r : b.satirlar) {
        if (r.doviz.trimmed().isEmpty())
            throw KorumaRed(hesapBilgisiMetni(), QStringLiteral("Eksik Bilgi"));
        if (kilitliTarih(r.tarih))
            throw kilitReddi();
    }
}

int cariTopluYaz(fb::Transaction &tr, const CariTopluBelgesi &b)
{
    // every row is checked before the first is written
    cariTopluKontrol(tr, b);

    HareketYazici y(tr);
    const int toplam = int(b.satirlar.size());
    // the codes of the whole batch in one draw
    y.kodAyir(cariHareketleri(), toplam);
    // One direction and one type hold for the whole batch; debits and credits cannot be mixed in
    // it.
    const QString gc = b.borc ? gcKod::C() : gcKod::G();
    const QString tip = b.borc ? cariTip::BD() : cariTip::AD();
    int yazilan = 0;
    for (const CariTopluSatir &r : b.satirlar) {
        HareketSatiri s;
        s.deger(kolon::CARIID, r.cariId)
            .tarih(kolon::TARIH, r.tarih)
            .saat(r.saat)
            .secimli(kolon::ISLEMAYI, r.ay)
            .tutar(gc, r.tutar)
            .deger(kolon::DOVIZ, r.doviz.trimmed())
            .secimli(kolon::ISLEMADI, r.islemAdi)
            .metin(kolon::ACIKLAMA, r.aciklama)
            .deger(kolon::ISLEMTIPI, tip);
        // Without the flag these three columns are not named for the row at all.
        if (b.evrakVeVade)
            s.metin(kolon::EVRAKNO, r.evrakNo).tarih(kolon::VADESI, r.vade).deger(kolon::VADEDRM, vadeDrm::D());
        y.ekle(cariHareketleri(), s);
        ++yazilan;
        // The callback is optional and runs inside the open transaction, so an exception thrown
        // from it also ends the batch.
        if (b.ilerleme)
            b.ilerleme(yazilan, toplam);
    }
    return yazilan;
}

AcikBorclar acikBorcDekontlari(fb::Transaction &tr, qint64 cariId)
{
    const QString tl = doviz::tl();
    // what the client was charged and credited per operation name and month,
    // in every kind of movement: the credits settle the charges oldest first
    fb::Query h(tr, QStringLiteral("SELECT CH.ID, CH.ISLEMTIPI, CH.ISLEMADI, CH.ISLEMAYI, CH.BORC, CH.ALACAK"
                                   " FROM TBLCARIHAR CH WHERE (CH.CARIID = :CID) AND (CH.DOVIZ = :DV)"
                                   " ORDER BY CH.TARIH, CH.ID"));
    h.bind(QStringLiteral("CID"), cariId).bind(QStringLiteral("DV"), tl).open();
    // The key joins operation name and month with a line break, so that "A" with "B1" and "AB"
    // with "1" stay apart. Both parts are trimmed, so padding does not split a group.
    auto anahtar = [](const QVariant &ad, const QVariant &ay) {
        return ad.toString().trimmed() + QLatin1Char('\n') + ay.toString().trimmed();
    };
    // First pass: the credits of each name and month are summed into one pool, whatever their
    // date, so a payment made before its charge counts too.
    QHash<QString, Money> odenen;
    for (int i = 0; i < h.rowCount(); ++i)
        odenen[anahtar(h.value(i, QStringLiteral("ISLEMADI")), h.value(i, QStringLiteral("ISLEMAYI")))] +=
            Money::rounded(h.value(i, QStringLiteral("ALACAK")).toDouble());
    // Second pass: the charges draw on their pool in date order. With charges of 100 and 100 and
    // credits of 150, the first takes 100, the second takes the remaining 50, and 50 stays open on
    // the second.
    QHash<qint64, Money> kalan;
    for (int i = 0; i < h.rowCount(); ++i) {
        const Money borc = Money::rounded(h.value(i, QStringLiteral("BORC")).toDouble());
        if (borc.sign() <= 0)
            continue;
        // A reference, so that what this charge takes is gone for the later ones of the same key.
        Money &havuz = odenen[anahtar(h.value(i, QStringLiteral("ISLEMADI")), h.value(i, QStringLiteral("ISLEMAYI")))];
        const Money karsilanan = havuz.sign() <= 0 ? Money() : (havuz < borc ? havuz : borc);
        havuz -= karsilanan;
        // Charges of other types use up the pool as well, but only "BD" rows are reported. A fully
        // covered one gets no entry, and the loop below drops it.
        if (h.value(i, QStringLiteral("ISLEMTIPI")).toString().trimmed() == cariTip::BD() && karsilanan != borc)
            kalan.insert(h.value(i, QStringLiteral("ID")).toLongLong(), borc - karsilanan);
    }

    fb::Query q(tr, QStringLiteral("SELECT CH.ID, CH.CARIID, CH.ISLEMADI, CH.EVRAKNO, CH.TARIH, CH.SAAT, CH.ISLEMAYI,"
                                   " CH.BORC, CH.DOVIZ, CH.VADESI, CH.ACIKLAMA, %1 AS ISLEMTIPI, CH.ILGILINOT"
                                   " FROM TBLCARIHAR CH"
                                   " WHERE (CH.ISLEMTIPI = :IT) AND (CH.DOVIZ = :DV) AND (CH.CARIID = :CID)"
                                   " ORDER BY CH.TARIH, CH.ID")
                        .arg(caseSql(QStringLiteral("CH.ISLEMTIPI"), Cozum::CariBorc)));
    q.bind(QStringLiteral("IT"), cariTip::BD()).bind(QStringLiteral("DV"), tl).bind(QStringLiteral("CID"), cariId).open();
    AcikBorclar r;
    r.alanlar = q.columns().names;
    r.alanlar << QStringLiteral("KALAN");
    // The id is found by its column name, so the SELECT list can be reordered without breaking the
    // match.
    const int idSutunu = int(r.alanlar.indexOf(QStringLiteral("ID")));
    for (QVariantList &satir : q.takeRows()) {
        const auto it = kalan.constFind(satir.value(idSutunu).toLongLong());
        if (it == kalan.constEnd())
            continue;
        // The open amount goes last, in line with the KALAN name appended to alanlar.
        satir << it->toDouble();
        r.satirlar << satir;
    }
    return r;
}

} // namespace kv
