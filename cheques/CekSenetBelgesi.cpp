#include "cheques/CekSenetBelgesi.h"

#include "data/HareketYazici.h"
#include "data/HesapKontrol.h"
#include "data/KodDegerleri.h"
#include "data/uGlobals.h"
#include "data/uKayit.h"
#include "platform/Turkce.h"

#include <QPair>
#include <QStringList>

namespace kv {

namespace {

const QString kUyari = QStringLiteral("Uyarı");
const QString kEksik = QStringLiteral("Eksik Bilgi");

using Atama = QPair<QString, QVariant>;

/// The item as stored.
struct Kalem
{
    bool sirket = false;
    QString durum;
    bool devir = false;
    QString no;
    qint64 alCari = 0;
    double tutar = 0;
    QString doviz;
    QDate vade;
};

Kalem oku(fb::Transaction &tr, const CekSenetTanimi &t, qint64 id)
{
    fb::Query q(tr, QStringLiteral("SELECT TIPI, %1 AS DURUM, DEVIR, %2 AS NUMARA, ALCARIID, TUTAR, DOVIZ, VADETARIHI"
                                   " FROM %3 WHERE (ID = :ID)")
                        .arg(t.durumKolonu, t.noKolonu, t.tablo));
    q.bind(QStringLiteral("ID"), id).open();
    if (q.isEmpty())
        throw KayitBulunamadi(QStringLiteral("%1 %2").arg(t.tablo).arg(id));
    Kalem k;
    k.sirket = q.value(QStringLiteral("TIPI")).toString().trimmed() == cekTipi::sirket();
    k.durum = q.value(QStringLiteral("DURUM")).toString().trimmed();
    k.devir = q.value(QStringLiteral("DEVIR")).toString().trimmed() == devir();
    k.no = q.value(QStringLiteral("NUMARA")).toString();
    k.alCari = q.value(QStringLiteral("ALCARIID")).toLongLong();
    k.tutar = q.value(QStringLiteral("TUTAR")).toDouble();
    k.doviz = q.value(QStringLiteral("DOVIZ")).toString().trimmed();
    k.vade = q.value(QStringLiteral("VADETARIHI")).toDate();
    return k;
}

QString tipi(bool sirket) { return sirket ? cekTipi::sirket() : cekTipi::musteri(); }

/// The one condition under which a document changes an item: its stored kind
/// and state are the ones the change starts from. Written into the same
/// UPDATE or DELETE, so that of two windows (or PCs) acting on one item the
/// second finds the state the first left and is refused.
QString durumKosulu(const CekSenetTanimi &t)
{
    return QStringLiteral(" WHERE (ID = :W_ID) AND (TRIM(TIPI) = :W_TIPI) AND (TRIM(%1) = :W_DURUM)").arg(t.durumKolonu);
}

void kosulBagla(fb::Query &q, qint64 id, bool sirket, const QString &durum)
{
    q.bind(QStringLiteral("W_ID"), id).bind(QStringLiteral("W_TIPI"), tipi(sirket)).bind(QStringLiteral("W_DURUM"), durum);
}

/// Why an item was not changed: gone, carried over, or in another state.
[[noreturn]] void reddet(fb::Transaction &tr, const CekSenetTanimi &t, qint64 id, bool devirSayilir)
{
    const Kalem k = oku(tr, t, id); // gone: KayitBulunamadi
    if (devirSayilir && k.devir)
        throw KorumaRed(devirUyarisi(), QStringLiteral("UYARI"), msg::Icon::Warning);
    throw KorumaRed(durumUyarisi(t, k.durum), kUyari, msg::Icon::Warning);
}

/// Moves the item from one state to another, setting the columns given.
void durumDegistir(fb::Transaction &tr, const CekSenetTanimi &t, qint64 id, bool sirket, const QString &eski,
                   const QString &yeni, const QVector<Atama> &atamalar)
{
    QStringList set{QStringLiteral("%1 = :YENIDURUM").arg(t.durumKolonu)};
    for (const Atama &a : atamalar)
        set << QStringLiteral("%1 = :%1").arg(a.first);
    fb::Query q(tr, QStringLiteral("UPDATE %1 SET %2").arg(t.tablo, set.join(QStringLiteral(", "))) + durumKosulu(t));
    q.bind(QStringLiteral("YENIDURUM"), yeni);
    for (const Atama &a : atamalar)
        q.bind(a.first, a.second);
    kosulBagla(q, id, sirket, eski);
    q.exec();
    if (q.rowsAffected() <= 0)
        reddet(tr, t, id, false);
}

/// Only the three currencies the items are kept in; anything else stays empty.
QString doviz3(const QString &d)
{
    const QString t = d.trimmed();
    return t == doviz::tl() || t == doviz::dolar() || t == doviz::euro() ? t : QString();
}

/// Sets the due state of the item's entry rows, when it has any.
void girisVadesi(HareketYazici &y, const HareketBagi &bag, fb::Transaction &tr, const QVariant &vadeDurumu)
{
    if (hareketSurumleri(tr, cariHareketleri(), bag).isEmpty())
        return; // an item carried over has its entry in the previous period
    y.guncelle(cariHareketleri(), bag, HareketSatiri().deger(kolon::VADEDRM, vadeDurumu));
}

/// Removes the rows of a change; they must be there and none may be locked.
void hareketleriSil(HareketYazici &y, const HareketTablosu &tablo, const HareketBagi &bag, bool devir)
{
    if (y.tarihKontrol(tablo, bag, false) == 0) {
        // passed on in the previous period: the client's opening balance holds it
        if (devir)
            throw KorumaRed(devirUyarisi(), QStringLiteral("UYARI"), msg::Icon::Warning);
        throw KayitBulunamadi(QStringLiteral("%1 %2 %3").arg(tablo.ad).arg(bag.modulId).arg(bag.modulAdi));
    }
    y.sil(tablo, bag);
}

// ---- the entry ---------------------------------------------------------------

QVector<Atama> kalemKolonlari(const CekSenetKaydi &k)
{
    const CekSenetTanimi &t = *k.tur;
    const QVariant cari = k.cariId > 0 ? QVariant(k.cariId) : QVariant();
    const QVariant tarih = k.tarih.isValid() ? QVariant(k.tarih) : QVariant();
    const QTime s = k.saat.isValid() ? QTime(k.saat.hour(), k.saat.minute()) : QTime();
    const QVariant saat = s.isValid() && s != QTime(0, 0) ? QVariant(s) : QVariant();
    const QVariant yok;
    QVector<Atama> a{
        {QStringLiteral("TIPI"), tipi(k.sirket)},
        {QStringLiteral("ASILCIRO"), k.sirket ? QString() : k.asilCiro},
        {t.noKolonu, k.no.trimmed()},
        {QStringLiteral("ALCARIID"), k.sirket ? yok : cari},
        {QStringLiteral("ALCARITARIH"), k.sirket ? yok : tarih},
        {QStringLiteral("ALCARISAAT"), k.sirket ? yok : saat},
        {QStringLiteral("VERCARIID"), k.sirket ? cari : yok},
        {QStringLiteral("VERCARITARIH"), k.sirket ? tarih : yok},
        {QStringLiteral("VERCARISAAT"), k.sirket ? saat : yok},
        {QStringLiteral("ASILBORCLU"), k.sirket ? QString() : k.asilBorclu.trimmed()},
        {QStringLiteral("TUTAR"), k.tutar},
        {QStringLiteral("DOVIZ"), doviz3(k.doviz)},
        {QStringLiteral("VADETARIHI"), k.vade.isValid() ? QVariant(k.vade) : yok},
        {QStringLiteral("ACIKLAMA"), k.aciklama.trimmed()},
    };
    if (t.bankaAdiVar)
        a.insert(10, {QStringLiteral("BANKAADI"), k.bankaAdi.trimmed()});
    return a;
}

/// The entry row on the client's account: everything but its code and
/// save pair, so that an insert and an update write the same.
HareketSatiri girisSatiri(const CekSenetKaydi &k, qint64 id)
{
    const CekSenetTanimi &t = *k.tur;
    HareketSatiri s;
    s.deger(kolon::CARIID, k.cariId)
        .tarih(kolon::TARIH, k.tarih)
        .saat(k.saat)
        .secimli(kolon::ISLEMAYI, k.islemAyi)
        .donem()
        .deger(kolon::MODULID, id)
        .deger(kolon::MODULADI, t.girisSatiriModul(k.sirket))
        .deger(kolon::ISLEMADI, k.sirket ? t.cikisAdi : t.girisAdi)
        .deger(k.sirket ? kolon::ALACAK : kolon::BORC, QVariant())
        .tutar(k.sirket ? gcKod::C() : gcKod::G(), k.tutar)
        .metin(kolon::DOVIZ, doviz3(k.doviz))
        .tarih(kolon::VADESI, k.vade)
        .deger(kolon::VADEDRM, k.vade.isValid() ? QVariant(vadeDrm::D()) : QVariant())
        // the due date as the field shows it, the number as typed, the description
        .deger(kolon::ACIKLAMA, formatDate(k.vade) + QStringLiteral(", ") + k.no + QStringLiteral(", ")
                                    + k.aciklama.trimmed())
        .deger(kolon::ISLEMTIPI, k.sirket ? t.sirketTipi : t.girisTipi);
    return s;
}

} // namespace

CekSurumleri cekSurumleri(fb::Transaction &tr, const CekSenetTanimi &t, qint64 id)
{
    fb::Query q(tr, QStringLiteral("SELECT RDB$RECORD_VERSION AS SURUM, TIPI FROM %1 WHERE (ID = :ID)").arg(t.tablo));
    q.bind(QStringLiteral("ID"), id).open();
    CekSurumleri s;
    if (q.isEmpty())
        return s;
    s.surum = q.value(QStringLiteral("SURUM")).toLongLong();
    const bool sirket = q.value(QStringLiteral("TIPI")).toString().trimmed() == cekTipi::sirket();
    s.giris = hareketSurumleri(tr, cariHareketleri(), {id, t.girisSatiriModul(sirket)});
    return s;
}

CekSenetKayitSonucu cekSenetKaydet(fb::Transaction &tr, const CekSenetKaydi &k)
{
    const CekSenetTanimi &t = *k.tur;
    tutarKontrol(k.tutar);
    const QVector<Atama> kolonlar = kalemKolonlari(k);
    HareketYazici y(tr);
    CekSenetKayitSonucu r;

    if (k.id <= 0) {
        QStringList adlar, parametreler;
        for (const Atama &a : kolonlar) {
            adlar << a.first;
            parametreler << QLatin1Char(':') + a.first;
        }
        adlar << t.durumKolonu;
        parametreler << QStringLiteral(":DURUM");
        fb::Query q(tr, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING ID")
                            .arg(t.tablo, adlar.join(QStringLiteral(", ")), parametreler.join(QStringLiteral(", "))));
        for (const Atama &a : kolonlar)
            q.bind(a.first, a.second);
        q.bind(QStringLiteral("DURUM"), t.girisDurumu(k.sirket));
        r.id = q.exec().value(QStringLiteral("ID")).toLongLong();
        y.ekle(cariHareketleri(), girisSatiri(k, r.id));
    } else {
        r.id = k.id;
        // only an item still in its entry state, not carried over, in the
        // version the window loaded
        QStringList set;
        for (const Atama &a : kolonlar)
            set << QStringLiteral("%1 = :%1").arg(a.first);
        fb::Query q(tr, QStringLiteral("UPDATE %1 SET %2").arg(t.tablo, set.join(QStringLiteral(", "))) + durumKosulu(t)
                            + QStringLiteral(" AND (DEVIR IS NULL OR TRIM(DEVIR) <> :W_DEVIR)")
                            + (k.surum ? QStringLiteral(" AND (RDB$RECORD_VERSION = :W_SURUM)") : QString()));
        for (const Atama &a : kolonlar)
            q.bind(a.first, a.second);
        kosulBagla(q, k.id, k.sirket, t.girisDurumu(k.sirket));
        q.bind(QStringLiteral("W_DEVIR"), devir());
        if (k.surum)
            q.bind(QStringLiteral("W_SURUM"), k.surum);
        q.exec();
        if (q.rowsAffected() <= 0) {
            const Kalem s = oku(tr, t, k.id);
            if (s.devir || s.sirket != k.sirket || s.durum != t.girisDurumu(k.sirket))
                reddet(tr, t, k.id, true);
            throw KayitDegisti();
        }
        // its entry row, when it has one; none is written anew
        const HareketBagi bag{k.id, t.girisSatiriModul(k.sirket)};
        if (y.tarihKontrol(cariHareketleri(), bag, false) > 0)
            y.guncelle(cariHareketleri(), bag, girisSatiri(k, k.id), k.girisSurumleri);
        else if (!k.girisSurumleri.isEmpty())
            throw KayitDegisti(); // deleted elsewhere since the window loaded it
    }
    r.surumler = cekSurumleri(tr, t, r.id);
    return r;
}

void cekSenetSil(fb::Transaction &tr, const CekSenetTanimi &t, qint64 id)
{
    const Kalem k = oku(tr, t, id);
    if (k.devir) // its entry lives in the client's opening balance
        throw KorumaRed(devirUyarisi(), QStringLiteral("UYARI"), msg::Icon::Warning);
    fb::Query q(tr, QStringLiteral("DELETE FROM %1").arg(t.tablo) + durumKosulu(t));
    kosulBagla(q, id, k.sirket, t.girisDurumu(k.sirket));
    q.exec();
    if (q.rowsAffected() <= 0)
        reddet(tr, t, id, true);
    HareketYazici y(tr);
    const HareketBagi bag{id, t.girisSatiriModul(k.sirket)};
    y.tarihKontrol(cariHareketleri(), bag, false);
    y.sil(cariHareketleri(), bag);
}

// ---- state changes ---------------------------------------------------------------

namespace {

const HareketTablosu &hesapTablosu(Hesap h) { return h == Hesap::Kasa ? kasaHareketleri() : bankaHareketleri(); }

QString hesapKolonu(Hesap h) { return h == Hesap::Kasa ? QStringLiteral("TAHKASAID") : QStringLiteral("TAHHESAPID"); }

/// What every posting of a change holds.
HareketSatiri ortakSatir(const CekSenetTanimi &t, const CekHareketi &h, const Kalem &k, const QString &modul,
                         const QString &varsayilanAd, const QString &gc, const QString &islemTipi)
{
    HareketSatiri s;
    s.tarih(kolon::TARIH, h.tarih)
        .saat(QTime::currentTime())
        .secimli(kolon::ISLEMAYI, h.islemAyi)
        .deger(kolon::MODULID, h.id)
        .deger(kolon::MODULADI, modul)
        .deger(kolon::ISLEMADI, h.islemAdi.trimmed().isEmpty() ? varsayilanAd : h.islemAdi.trimmed())
        .tutar(gc, k.tutar)
        .metin(kolon::DOVIZ, doviz3(k.doviz))
        .deger(kolon::ACIKLAMA, formatDate(k.vade) + QStringLiteral(", ") + k.no + t.aciklamaSonu)
        .deger(kolon::ISLEMTIPI, islemTipi);
    return s;
}

} // namespace

void cekIslemKaydet(fb::Transaction &tr, const CekHareketi &h)
{
    const CekSenetTanimi &t = *h.tur;
    const CekGecisi g = gecis(t, h.islem);
    if (g.kaynak.isEmpty()) // taking back is the undo of passing on
        throw KorumaRed(durumUyarisi(t, oku(tr, t, h.id).durum), kUyari, msg::Icon::Warning);
    HareketYazici y(tr);

    if (h.islem == CekIslem::CariyeCik) {
        if (h.cariId <= 0)
            throw KorumaRed(t.cikisCariEksik, kEksik, msg::Icon::Warning);
        const QTime simdi = QTime::currentTime();
        durumDegistir(tr, t, h.id, false, g.kaynak, g.hedef,
                      {{QStringLiteral("VERCARIID"), h.cariId},
                       {QStringLiteral("VERCARITARIH"), h.tarih},
                       {QStringLiteral("VERCARISAAT"), QTime(simdi.hour(), simdi.minute())}});
        const Kalem k = oku(tr, t, h.id);
        if (k.alCari == h.cariId)
            throw KorumaRed(QStringLiteral("ALINAN CARİ ile VERİLEN CARİ aynı olamaz.."), kUyari, msg::Icon::Warning);
        HareketSatiri s = ortakSatir(t, h, k, t.cikisModul, t.cariyeCikisAdi, gcKod::C(), t.cikisTipi);
        s.deger(kolon::CARIID, h.cariId);
        if (k.vade.isValid())
            s.tarih(kolon::VADESI, k.vade).deger(kolon::VADEDRM, vadeDrm::D());
        y.ekle(cariHareketleri(), s);
        return;
    }
    if (g.hesap == Hesap::Yok) { // collected at the client: only the state
        durumDegistir(tr, t, h.id, g.sirket, g.kaynak, g.hedef, {});
        return;
    }

    if (h.kasaHesapId <= 0)
        throw KorumaRed(g.hesap == Hesap::Kasa ? QStringLiteral("KASA Bilgisini Seçmelisiniz..")
                                               : QStringLiteral("HESAP Bilgisini Seçmelisiniz.."),
                        kEksik, msg::Icon::Warning);
    if (g.hesap == Hesap::Kasa)
        kasaKontrol(tr, h.kasaHesapId);
    else
        hesapKontrol(tr, h.kasaHesapId);
    durumDegistir(tr, t, h.id, g.sirket, g.kaynak, g.hedef, {{hesapKolonu(g.hesap), h.kasaHesapId}});
    const Kalem k = oku(tr, t, h.id);
    // the entry row is settled: the item has been collected or paid
    girisVadesi(y, {h.id, t.girisSatiriModul(g.sirket)}, tr, vadeDrm::T());
    HareketSatiri s = g.sirket ? ortakSatir(t, h, k, t.sirketModul, t.odemeAdi, gcKod::C(), t.odemeTipi)
                               : ortakSatir(t, h, k, t.girisModul, t.tahsilatAdi, gcKod::G(), t.tahsilatTipi);
    s.deger(g.hesap == Hesap::Kasa ? kolon::KASAID : kolon::HESAPID, h.kasaHesapId);
    y.ekle(hesapTablosu(g.hesap), s);
}

void cekIslemGeriAl(fb::Transaction &tr, const CekHareketi &h)
{
    const CekSenetTanimi &t = *h.tur;
    const CekGecisi g = gecis(t, h.islem);
    if (g.geriKaynak.isEmpty()) // passing on is undone by taking back
        throw KorumaRed(durumUyarisi(t, oku(tr, t, h.id).durum), kUyari, msg::Icon::Warning);
    HareketYazici y(tr);

    if (h.islem == CekIslem::IadeAl) {
        durumDegistir(tr, t, h.id, false, g.geriKaynak, g.geriHedef,
                      {{QStringLiteral("VERCARIID"), QVariant()},
                       {QStringLiteral("VERCARITARIH"), QVariant()},
                       {QStringLiteral("VERCARISAAT"), QVariant()}});
        hareketleriSil(y, cariHareketleri(), {h.id, t.cikisModul}, oku(tr, t, h.id).devir);
        return;
    }
    if (g.hesap == Hesap::Yok) {
        durumDegistir(tr, t, h.id, g.sirket, g.geriKaynak, g.geriHedef, {});
        return;
    }
    durumDegistir(tr, t, h.id, g.sirket, g.geriKaynak, g.geriHedef, {{hesapKolonu(g.hesap), QVariant()}});
    const Kalem k = oku(tr, t, h.id);
    // the entry row is open again, as it was written: due "D" only with a due date
    girisVadesi(y, {h.id, t.girisSatiriModul(g.sirket)}, tr, k.vade.isValid() ? QVariant(vadeDrm::D()) : QVariant());
    hareketleriSil(y, hesapTablosu(g.hesap), {h.id, g.sirket ? t.sirketModul : t.girisModul}, k.devir);
}

} // namespace kv
