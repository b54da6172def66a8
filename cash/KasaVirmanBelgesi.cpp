/*
 * Stores a transfer between two cash boxes or bank accounts as two movement rows, one out of the
 * source and one into the target, tied by the same number in MODULID and the same MODULADI. The
 * public functions turn the kind into a Tur record and hand it to yaz, sil or oku, so the four
 * kinds share one path. Everything runs in the caller's transaction. The row versions that oku and
 * yaz give back belong in the next Virman to be saved, where the update compares them.
 */
#include "cash/KasaVirmanBelgesi.h"

#include "cash/uKasaCariFis.h"
#include "data/HareketYazici.h"
#include "data/HesapKontrol.h"
#include "data/KodDegerleri.h"
#include "data/uKayit.h"
#include "data/uKodlar.h"

#include <algorithm>

namespace kv {

// These eight names are stored in ISLEMADI, one for the leg going out and one for the leg coming
// in. After a change of wording, stored rows keep the old name until an edit writes it again,
// which only the kinds with hepsiniYazar do.
QString kasaVirmanCikisAdi() { return QStringLiteral("KASA VİRMAN ÇIKIŞ"); }
QString kasaVirmanGirisAdi() { return QStringLiteral("KASA VİRMAN GİRİŞ"); }
QString hesabaVirmanCikisAdi() { return QStringLiteral("KASADAN HESABA ÇIKIŞ"); }
QString hesabaVirmanGirisAdi() { return QStringLiteral("KASADAN HESABA GİRİŞ"); }
QString hesapVirmanCikisAdi() { return QStringLiteral("HESAP VİRMAN ÇIKIŞ"); }
QString hesapVirmanGirisAdi() { return QStringLiteral("HESAP VİRMAN GİRİŞ"); }
QString kasayaVirmanCikisAdi() { return QStringLiteral("HESAPTAN KASAYA ÇIKIŞ"); }
QString kasayaVirmanGirisAdi() { return QStringLiteral("HESAPTAN KASAYA GİRİŞ"); }

// The name or IBAN goes in front of a fixed ending: "MERKEZ" gives "MERKEZ Kasasından Çıkış".
QString kasadanCikisMetni(const QString &kasaAdi) { return kasaAdi + QStringLiteral(" Kasasından Çıkış"); }
QString kasayaGirisMetni(const QString &kasaAdi) { return kasaAdi + QStringLiteral(" Kasasına Giriş"); }
QString kasadanMetni(const QString &kasaAdi) { return kasaAdi + QStringLiteral(" Kasadan Çıkış"); }
QString hesabaMetni(const QString &iban) { return iban + QStringLiteral(" Hesaba Giriş"); }
QString hesaptanGelenMetni(const QString &iban) { return iban + QStringLiteral(" Banka Hesabından Gelen"); }
QString hesabaGidenMetni(const QString &iban) { return iban + QStringLiteral(" Banka Hesabına Giden"); }
QString hesaptanMetni(const QString &iban) { return iban + QStringLiteral(" Hesaptan Çıkış"); }
QString kasayaMetni(const QString &kasaAdi) { return kasaAdi + QStringLiteral(" Kasaya Giriş"); }

QString ayniKasaMetni() { return QStringLiteral("ÇIKIŞ ve GİRİŞ KASALARI aynı olamaz."); }
QString ayniHesapMetni() { return QStringLiteral("ÇIKIŞ ve GİRİŞ HESAPLARI aynı olamaz."); }

namespace {

// One kind of transfer: its series, the tables and types of its legs, and
// whether an edit rewrites the legs' type and link columns.
struct Tur
{
    VirmanSerisi seri;
    QString modulAdi;
    // References to the shared table descriptions, not copies: yaz and sil compare their addresses
    // to tell cash from bank and one table from two.
    const HareketTablosu &kaynak;
    const HareketTablosu &hedef;
    /// ISLEMTIPI of the legs; an empty one finds the leg by its link alone.
    QString kaynakTip, hedefTip;
    QString kaynakAdi, hedefAdi;
    bool bulurkenTip;   ///< a leg is found by its type as well (both legs in one table)
    bool hepsiniYazar;  ///< an edit writes GCKOD, ISLEMADI, MODULID, MODULADI and ISLEMTIPI again
};

// Both legs lie in the cash table with the same number and MODULADI, so only the types KVC and KVG
// tell them apart. The record is static because callers keep a reference to it.
const Tur &kasaVirmani()
{
    static const Tur t{VirmanSerisi::KasaVirman, modulAdi::virman(), kasaHareketleri(), kasaHareketleri(),
                       kasaTip::KVC(), kasaTip::KVG(), kasaVirmanCikisAdi(), kasaVirmanGirisAdi(), true, true};
    return t;
}

// Each table holds one leg, so the link alone finds it.
const Tur &kasadanBankaya()
{
    static const Tur t{VirmanSerisi::KasaHesabaVir, modulAdi::hesabaVir(), kasaHareketleri(), bankaHareketleri(),
                       kasaTip::HSV(), bankaTip::HSV(), hesabaVirmanCikisAdi(), hesabaVirmanGirisAdi(), false, false};
    return t;
}

// Uses the same MODULADI as the transfer between boxes; the two do not mix, because their rows lie
// in different tables.
const Tur &hesapVirmani()
{
    static const Tur t{VirmanSerisi::BankaVirman, modulAdi::virman(), bankaHareketleri(), bankaHareketleri(),
                       bankaTip::HVC(), bankaTip::HVG(), hesapVirmanCikisAdi(), hesapVirmanGirisAdi(), true, true};
    return t;
}

// Uses the same two tables as kasadanBankaya with the sides exchanged; its own MODULADI keeps the
// rows of the two kinds apart.
const Tur &bankadanKasaya()
{
    static const Tur t{VirmanSerisi::BankaKasayaVir, modulAdi::kasayaVir(), bankaHareketleri(), kasaHareketleri(),
                       bankaTip::KSV(), kasaTip::KSV(), kasayaVirmanCikisAdi(), kasayaVirmanGirisAdi(), false, false};
    return t;
}

const Tur &turu(VirmanTuru tur)
{
    // There is no default, so a compiler can warn about a kind added without a case. HesapKasa
    // leaves the switch for the return below it.
    switch (tur) {
    case VirmanTuru::KasaKasa: return kasaVirmani();
    case VirmanTuru::KasaHesap: return kasadanBankaya();
    case VirmanTuru::HesapHesap: return hesapVirmani();
    case VirmanTuru::HesapKasa: break;
    }
    return bankadanKasaya();
}

/// The first row of a leg (0 when there is none).
qint64 bacakBul(fb::Transaction &tr, const Tur &t, bool kaynak, qint64 numara)
{
    // Should several rows match, the one with the lowest ID is taken.
    const HareketTablosu &tablo = kaynak ? t.kaynak : t.hedef;
    const QString sql = QStringLiteral("SELECT FIRST 1 ID FROM %1 WHERE (MODULID = :MID) AND (MODULADI = :MADI)")
                            .arg(tablo.ad)
        + (t.bulurkenTip ? QStringLiteral(" AND (ISLEMTIPI = :IT)") : QString()) + QStringLiteral(" ORDER BY ID");
    fb::Query &q = tr.cached(sql);
    q.bind(QStringLiteral("MID"), numara).bind(QStringLiteral("MADI"), t.modulAdi);
    // The parameter exists only in the statement with the type test, so both conditions must stay
    // the same.
    if (t.bulurkenTip)
        q.bind(QStringLiteral("IT"), kaynak ? t.kaynakTip : t.hedefTip);
    q.open();
    return q.isEmpty() ? 0 : q.value(QStringLiteral("ID")).toLongLong();
}

// The values a leg stores; its account, amount column and description come
// from its side.
HareketSatiri bacak(const Tur &t, const Virman &v, bool kaynak)
{
    // The two legs carry the same amount on opposite sides: a transfer of 250 gives the source 250
    // under code C and the target 250 under code G.
    const HareketTablosu &tablo = kaynak ? t.kaynak : t.hedef;
    HareketSatiri s;
    s.deger(tablo.hesapKolonu, kaynak ? v.kaynakId : v.hedefId)
        .donem()
        .tarih(kolon::TARIH, v.tarih)
        .saat(v.saat)
        .secimli(kolon::ISLEMAYI, v.islemAyi)
        .tutar(kaynak ? gcKod::C() : gcKod::G(), v.tutar)
        .deger(kolon::DOVIZ, v.doviz)
        .deger(kolon::ACIKLAMA, kaynak ? v.kaynakAciklama : v.hedefAciklama);
    // A new row needs its name, module and type. An edit of a transfer between cash and bank
    // leaves these columns as stored, and GCKOD is taken out of the row as well.
    if (v.numara <= 0 || t.hepsiniYazar)
        s.deger(kolon::ISLEMADI, kaynak ? t.kaynakAdi : t.hedefAdi)
            .deger(kolon::MODULADI, t.modulAdi)
            .deger(kolon::ISLEMTIPI, kaynak ? t.kaynakTip : t.hedefTip);
    else
        s.birak(kolon::GCKOD);
    return s;
}

// A numara of zero or less writes a new transfer, a positive one changes that transfer. The result
// carries the row codes only for a new one.
VirmanSonucu yaz(fb::Transaction &tr, const Tur &t, const Virman &v)
{
    // Boxes are held in the order of their IDs, and before an account, as
    // every document that holds two does (accounts too in the order of their
    // IDs): two transfers between the same places in opposite directions then
    // wait for each other instead of locking each other out.
    const bool kaynakKasa = &t.kaynak == &kasaHareketleri();
    // Equal flags mean that both places are of one kind. Only then can the IDs be compared: box 5
    // and account 5 are different places.
    const bool hedefKasa = &t.hedef == &kasaHareketleri();
    if (kaynakKasa == hedefKasa) {
        if (v.kaynakId == v.hedefId)
            throw kaynakKasa ? KorumaRed(ayniKasaMetni(), QStringLiteral("Eksik Bilgi"))
                             : KorumaRed(ayniHesapMetni(), QStringLiteral("Uyarı"));
        auto kontrol = kaynakKasa ? kasaKontrol : hesapKontrol;
        // For transfers 7 to 3 and 3 to 7 alike, 3 is held first and 7 second.
        kontrol(tr, std::min(v.kaynakId, v.hedefId));
        kontrol(tr, std::max(v.kaynakId, v.hedefId));
    } else {
        // The box comes first, whichever side of the transfer it is on.
        kasaKontrol(tr, kaynakKasa ? v.kaynakId : v.hedefId);
        hesapKontrol(tr, kaynakKasa ? v.hedefId : v.kaynakId);
    }

    HareketYazici y(tr);
    HareketSatiri k = bacak(t, v, true);
    HareketSatiri h = bacak(t, v, false);
    VirmanSonucu r;
    if (v.numara <= 0) {
        // The number is drawn once and put into both rows before either is inserted, because it is
        // all that joins them later.
        r.numara = sonrakiVirmanNo(tr, t.seri);
        k.deger(kolon::MODULID, r.numara);
        h.deger(kolon::MODULID, r.numara);
        const auto ek = y.ekle(t.kaynak, k);
        const auto eh = y.ekle(t.hedef, h);
        r.kaynakHarId = ek.id;
        r.kaynakKod = ek.kod;
        r.hedefHarId = eh.id;
        r.hedefKod = eh.kod;
    } else {
        // both legs must be there, neither may leave or enter a locked range
        r.numara = v.numara;
        r.kaynakHarId = bacakBul(tr, t, true, v.numara);
        r.hedefHarId = bacakBul(tr, t, false, v.numara);
        if (!r.kaynakHarId || !r.hedefHarId)
            throw KayitBulunamadi(QStringLiteral("%1 %2: a leg is missing").arg(t.modulAdi).arg(v.numara));
        // Both legs are checked before the first update, so a refusal comes while neither has been
        // changed.
        y.tarihKontrol(t.kaynak, r.kaynakHarId);
        y.tarihKontrol(t.hedef, r.hedefHarId);
        if (t.hepsiniYazar) {
            k.deger(kolon::MODULID, v.numara);
            h.deger(kolon::MODULID, v.numara);
        }
        // The versions the caller loaded go along, so that a leg changed by someone else in the
        // meantime is refused and not overwritten.
        y.guncelle(t.kaynak, r.kaynakHarId, k, v.kaynakSurum);
        y.guncelle(t.hedef, r.hedefHarId, h, v.hedefSurum);
    }
    // Read after the write, so that the caller can save again without loading the transfer anew.
    r.kaynakSurum = hareketSurumu(tr, t.kaynak, r.kaynakHarId);
    r.hedefSurum = hareketSurumu(tr, t.hedef, r.hedefHarId);
    return r;
}

void sil(fb::Transaction &tr, const Tur &t, qint64 numara)
{
    HareketYazici y(tr);
    // The link carries no type, so within one table it matches both legs.
    const HareketBagi bag{numara, t.modulAdi};
    // a transfer that lost a leg can still be deleted; one without any cannot
    const int n = y.tarihKontrol(t.hedef, bag, false) + (&t.hedef == &t.kaynak ? 0 : y.tarihKontrol(t.kaynak, bag, false));
    if (n == 0)
        throw KayitBulunamadi(QStringLiteral("%1 %2").arg(t.modulAdi).arg(numara));
    // With both legs in one table this delete takes them together; a second one is needed only for
    // two tables.
    y.sil(t.hedef, bag);
    if (&t.hedef != &t.kaynak)
        y.sil(t.kaynak, bag);
}

// Puts the transfer together from its two rows. A missing leg is no error here: its side keeps the
// initial values, and its row ID in bacaklar is 0.
Virman oku(fb::Transaction &tr, const Tur &t, qint64 numara, VirmanSonucu *bacaklar)
{
    Virman v;
    VirmanSonucu b;
    b.kaynakHarId = bacakBul(tr, t, true, numara);
    b.hedefHarId = bacakBul(tr, t, false, numara);
    // the versions first: a change between the two reads is then refused at the save
    b.kaynakSurum = b.kaynakHarId ? hareketSurumu(tr, t.kaynak, b.kaynakHarId) : 0;
    b.hedefSurum = b.hedefHarId ? hareketSurumu(tr, t.hedef, b.hedefHarId) : 0;
    v.kaynakSurum = b.kaynakSurum;
    v.hedefSurum = b.hedefSurum;
    // The target is read first and the source second, so where both rows exist the shared values
    // (date, time, month, currency, amount) are the source's. Account, description and code are
    // kept for each side.
    for (const bool kaynak : {false, true}) {
        const qint64 id = kaynak ? b.kaynakHarId : b.hedefHarId;
        if (!id)
            continue;
        const HareketTablosu &tablo = kaynak ? t.kaynak : t.hedef;
        fb::Query q(tr, QStringLiteral("SELECT * FROM %1 WHERE (ID = :ID)").arg(tablo.ad));
        q.bind(QStringLiteral("ID"), id).open();
        if (q.isEmpty())
            continue;
        // Set only once a row has been read; without any leg the number keeps its initial value,
        // in the result and in bacaklar.
        v.numara = numara;
        v.tarih = q.value(QStringLiteral("TARIH")).toDate();
        v.saat = q.value(QStringLiteral("SAAT")).toTime();
        v.islemAyi = q.value(QStringLiteral("ISLEMAYI")).toString().trimmed();
        v.doviz = q.value(QStringLiteral("DOVIZ")).toString().trimmed();
        const QVariant borc = q.value(QStringLiteral("BORC"));
        // The amount is taken from BORC unless that is null: BORC null and ALACAK 250 give 250,
        // while a BORC of 0 counts as filled and gives 0.
        v.tutar = borc.isNull() || !borc.isValid() ? q.value(QStringLiteral("ALACAK")).toDouble() : borc.toDouble();
        const qint64 hesap = q.value(QString(tablo.hesapKolonu)).toLongLong();
        const QString aciklama = q.value(QStringLiteral("ACIKLAMA")).toString();
        (kaynak ? v.kaynakId : v.hedefId) = hesap;
        (kaynak ? v.kaynakAciklama : v.hedefAciklama) = aciklama;
        (kaynak ? b.kaynakKod : b.hedefKod) = q.value(QStringLiteral("HRKKOD")).toString().trimmed();
    }
    b.numara = v.numara;
    // A caller that needs only the values can pass nullptr.
    if (bacaklar)
        *bacaklar = b;
    return v;
}

} // namespace

VirmanSonucu virmanYaz(fb::Transaction &tr, VirmanTuru tur, const Virman &v) { return yaz(tr, turu(tur), v); }
void virmanSil(fb::Transaction &tr, VirmanTuru tur, qint64 numara) { sil(tr, turu(tur), numara); }
Virman virmanOku(fb::Transaction &tr, VirmanTuru tur, qint64 numara, VirmanSonucu *bacaklar)
{
    return oku(tr, turu(tur), numara, bacaklar);
}

} // namespace kv
