/*
 * Posts many rows as cash, bank and client movements on the caller's transaction, which it neither
 * commits nor rolls back. Each write function first runs its control function over the whole
 * document and only then inserts, so a refusal by these checks comes before the first row is
 * written. The values both sides share are built once by ortakSatir, then copied and completed for
 * the office side and the client side. Where a client row is due, ciftYaz inserts the office row
 * first and links the client row to its new ID. Refusals travel as KorumaRed, and those tied to a
 * row carry a follow-up step that leads the user to it.
 */
#include "cash/TopluBelgeler.h"

#include "cash/uKasaCariFis.h"
#include "data/HareketYazici.h"
#include "data/HesapKontrol.h"
#include "data/KodDegerleri.h"
#include "data/uKayit.h"

#include <QMap>
#include <QSet>

namespace kv {

namespace {

const QString kUyari = QStringLiteral("Uyarı");

// A refusal of one row: its message, then the row made current.
KorumaRed satirReddi(const KorumaRed &red, const SatiraGit &satiraGit, int satir)
{
    // The follow-up holds copies of the callback and the row index, because it runs after the
    // throw has left the document function and its locals are gone. Without a callback it stays
    // empty and only the message remains.
    const msg::Message &m = red.mesaj();
    std::function<void()> sonra;
    if (satiraGit)
        sonra = [satiraGit, satir] { satiraGit(satir); };
    return KorumaRed(m.text, m.caption, m.icon, sonra);
}

/// The lock row read once; a row dated inside its range is refused.
class KilitDenetimi
{
public:
    // The read belongs in the constructor: denetle is given no transaction and relies on what this
    // read left behind, so the object must exist before the first date is tested.
    explicit KilitDenetimi(fb::Transaction &tr) { kesinlestirmeOku(tr); }
    void denetle(const QDate &tarih, const SatiraGit &satiraGit, int satir) const
    {
        if (kilitliTarih(tarih))
            throw satirReddi(kilitReddi(), satiraGit, satir);
    }
};

/// Each box, account and client checked once per document.
class Denetim
{
public:
    explicit Denetim(fb::Transaction &tr) : m_tr(tr) {}
    void kasa(qint64 id)
    {
        // The ID is remembered only after its check has returned. A check that throws leaves it
        // out, so a refused ID never counts as checked.
        if (!m_kasalar.contains(id)) {
            kasaKontrol(m_tr, id);
            m_kasalar.insert(id);
        }
    }
    void hesap(qint64 id)
    {
        if (!m_hesaplar.contains(id)) {
            hesapKontrol(m_tr, id);
            m_hesaplar.insert(id);
        }
    }
    void cari(qint64 id)
    {
        if (!m_cariler.contains(id)) {
            cariKontrol(m_tr, id);
            m_cariler.insert(id);
        }
    }

private:
    // Held by reference, so this object must not outlive the transaction. The sets belong to one
    // document, and the next one checks its IDs afresh.
    fb::Transaction &m_tr;
    QSet<qint64> m_kasalar, m_hesaplar, m_cariler;
};

/// What the office-side row and the client row of a bulk row share.
HareketSatiri ortakSatir(const QDate &tarih, const QTime &saat, const QString &ay, const QString &evrakNo,
                         const QString &islemAdi, const QString &gc, double tutar, const QString &dovizAdi,
                         const QString &aciklama, const QString &tip)
{
    // gc picks the side the amount is booked on: with G it is ALACAK, with C it is BORC. Both rows
    // of a pair start from this one, so they carry the same side, amount, date and type.
    HareketSatiri s;
    s.donem()
        .tarih(kolon::TARIH, tarih)
        .saat(saat)
        .secimli(kolon::ISLEMAYI, ay)
        .metin(kolon::EVRAKNO, evrakNo)
        .secimli(kolon::ISLEMADI, islemAdi)
        .tutar(gc, tutar)
        .metin(kolon::DOVIZ, dovizAdi)
        .metin(kolon::ACIKLAMA, aciklama)
        .deger(kolon::ISLEMTIPI, tip);
    return s;
}

/// The office-side row and then the client row linked to it.
void ciftYaz(HareketYazici &y, const HareketTablosu &ofis, const HareketSatiri &ofisSatiri, HareketSatiri cari,
             const QString &bagAdi)
{
    // The office row must go first, because its ID exists only after the insert and the client row
    // stores it in MODULID. cari is a copy, so the link does not reach the caller's row.
    const auto e = y.ekle(ofis, ofisSatiri);
    cari.deger(kolon::MODULID, e.id).deger(kolon::MODULADI, bagAdi);
    y.ekle(cariHareketleri(), cari);
}

struct TipBilgisi
{
    // The movement code to store, the side of the amount, and whether a client movement is written
    // beside the cash row.
    QString kasaTip;
    QString gc;
    bool cariSatiri;
};

TipBilgisi tipBilgisi(const QString &islemTipi)
{
    // The indexes depend on the order of topluIslemTipleri(). "Ödeme" is t[1] and gives KO, C and
    // a client row; "Kasa Giriş" is t[2] and gives KG, G and none. The last return takes whatever
    // is left, which is "Kasa Çıkış" only because the row test has already refused unknown types.
    const QStringList &t = topluIslemTipleri();
    if (islemTipi == t[0]) return {kasaTip::KT(), gcKod::G(), true};
    if (islemTipi == t[1]) return {kasaTip::KO(), gcKod::C(), true};
    if (islemTipi == t[2]) return {kasaTip::KG(), gcKod::G(), false};
    return {kasaTip::KC(), gcKod::C(), false};
}

} // namespace

// ---- bulk cash operations -----------------------------------------------------

const QStringList &topluIslemTipleri()
{
    static const QStringList t = {QStringLiteral("Tahsilat"), QStringLiteral("Ödeme"), QStringLiteral("Kasa Giriş"),
                                  QStringLiteral("Kasa Çıkış")};
    return t;
}

const QStringList &hesapTopluIslemTipleri()
{
    // The texts come from the bank movement types, so the grid shows the same words as those types
    // do. Incoming must stay first, as hesapTopluIslemYaz tells the direction by it.
    static const QStringList t = {bankaHareketTuru(bankaTip::GEH())->metin, bankaHareketTuru(bankaTip::GIH())->metin};
    return t;
}

const QStringList &topluIslemTipleri(TopluYer yer)
{
    return yer == TopluYer::Kasa ? topluIslemTipleri() : hesapTopluIslemTipleri();
}

QString topluIslemSatirHatasi(const TopluIslemSatiri &s, TopluYer yer)
{
    // Returns at the first failure, so a row without client and amount reports only the client.
    // Texts made of spaces count as empty. Time and document number are not tested and may be left
    // out.
    const bool kasa = yer == TopluYer::Kasa;
    if (s.cariId <= 0)
        return QStringLiteral("CARI KAYIT bilgisi belirtilmelidir...");
    if ((kasa ? s.kasaId : s.hesapId) <= 0)
        return kasa ? QStringLiteral("KASA ADI bilgisi belirtilmelidir...")
                    : QStringLiteral("BANKA HESAP bilgisi belirtilmelidir...");
    if (!s.tarih.isValid())
        return QStringLiteral("TARİH bilgisi belirtilmelidir...");
    if (s.islemAyi.trimmed().isEmpty())
        return QStringLiteral("İŞLEM AYI bilgisi belirtilmelidir...");
    if (s.islemAdi.trimmed().isEmpty())
        return QStringLiteral("İŞLEM ADI bilgisi belirtilmelidir...");
    // The match is exact and depends on yer: "Tahsilat" passes for a box and fails for an account.
    if (!topluIslemTipleri(yer).contains(s.islemTipi))
        return QStringLiteral("İŞLEM TİPİ bilgisi belirtilmelidir...");
    if (s.aciklama.trimmed().isEmpty())
        return QStringLiteral("AÇIKLAMA bilgisi belirtilmelidir...");
    if (s.tutar == 0)
        return QStringLiteral("TUTAR bilgisi belirtilmelidir...");
    return QString();
}

void topluIslemKontrol(fb::Transaction &tr, const QVector<TopluIslemSatiri> &satirlar, TopluYer yer,
                       const SatiraGit &satiraGit)
{
    const bool kasa = yer == TopluYer::Kasa;
    const KilitDenetimi kilit(tr);
    // QMap keeps its keys sorted, which gives the order of the checks below. Rows naming boxes 7,
    // 3 and 7 leave 3 with row 1 and 7 with row 0: box 3 is checked first, and a refusal of box 7
    // leads to row 0.
    QMap<qint64, int> yerler; // each box or account and the first row that names it
    for (int i = 0; i < satirlar.size(); ++i) {
        const TopluIslemSatiri &s = satirlar[i];
        const QString hata = topluIslemSatirHatasi(s, yer);
        if (!hata.isEmpty())
            throw satirReddi(KorumaRed(hata, kUyari), satiraGit, i);
        kilit.denetle(s.tarih, satiraGit, i);
        const qint64 id = kasa ? s.kasaId : s.hesapId;
        if (!yerler.contains(id))
            yerler.insert(id, i);
    }
    // the boxes or accounts held in the order of their IDs, as every document holding two does
    Denetim denetim(tr);
    for (auto it = yerler.cbegin(); it != yerler.cend(); ++it) {
        try {
            if (kasa)
                denetim.kasa(it.key());
            else
                denetim.hesap(it.key());
        } catch (const KorumaRed &e) {
            // The check knows only the ID, so the refusal is rebuilt here with the first row that
            // named it.
            throw satirReddi(e, satiraGit, it.value());
        }
    }
    // Clients are checked in row order after all boxes or accounts. A client used in several rows
    // is checked once, so its refusal leads to the first of them.
    for (int i = 0; i < satirlar.size(); ++i) {
        try {
            denetim.cari(satirlar[i].cariId);
        } catch (const KorumaRed &e) {
            throw satirReddi(e, satiraGit, i);
        }
    }
}

void kasaTopluIslemKontrol(fb::Transaction &tr, const QVector<TopluIslemSatiri> &satirlar, const SatiraGit &satiraGit)
{
    topluIslemKontrol(tr, satirlar, TopluYer::Kasa, satiraGit);
}

void hesapTopluIslemKontrol(fb::Transaction &tr, const QVector<TopluIslemSatiri> &satirlar, const SatiraGit &satiraGit)
{
    topluIslemKontrol(tr, satirlar, TopluYer::Hesap, satiraGit);
}

int kasaTopluIslemYaz(fb::Transaction &tr, const QVector<TopluIslemSatiri> &satirlar, const SatiraGit &satiraGit)
{
    kasaTopluIslemKontrol(tr, satirlar, satiraGit);
    HareketYazici y(tr);
    for (const TopluIslemSatiri &s : satirlar) {
        const TipBilgisi tip = tipBilgisi(s.islemTipi);
        const HareketSatiri ortak = ortakSatir(s.tarih, s.saat, s.islemAyi, s.evrakNo, s.islemAdi, tip.gc, s.tutar,
                                               doviz::tl(), s.aciklama, tip.kasaTip);
        // The client is stored twice on the cash row, as CARIID and as the link in MODULID. The
        // client row below gets only CARIID here, since its MODULID will point at the cash row.
        HareketSatiri kasa = ortak;
        kasa.deger(kolon::KASAID, s.kasaId)
            .deger(kolon::CARIID, s.cariId)
            .deger(kolon::MODULID, s.cariId)
            .deger(kolon::MODULADI, modulAdi::cari());
        if (tip.cariSatiri) {
            HareketSatiri cari = ortak;
            cari.deger(kolon::CARIID, s.cariId);
            ciftYaz(y, kasaHareketleri(), kasa, cari, modulAdi::kasa());
        } else {
            y.ekle(kasaHareketleri(), kasa);
        }
    }
    // Counts cash rows, not movements: two collections and one cash-in write five movements and
    // return 3.
    return int(satirlar.size());
}

int hesapTopluIslemYaz(fb::Transaction &tr, const QVector<TopluIslemSatiri> &satirlar, const SatiraGit &satiraGit)
{
    hesapTopluIslemKontrol(tr, satirlar, satiraGit);
    HareketYazici y(tr);
    for (const TopluIslemSatiri &s : satirlar) {
        // Two types pass the row test, so whatever is not the first one is outgoing.
        const bool gelen = s.islemTipi == hesapTopluIslemTipleri().first();
        // The row test trims only for its own comparison, so the texts are trimmed again here
        // before they are stored.
        const HareketSatiri ortak =
            ortakSatir(s.tarih, s.saat, s.islemAyi.trimmed(), s.evrakNo.trimmed(), s.islemAdi.trimmed(),
                       gelen ? gcKod::G() : gcKod::C(), s.tutar, doviz::tl(), s.aciklama.trimmed(),
                       gelen ? bankaTip::GEH() : bankaTip::GIH());
        HareketSatiri banka = ortak;
        banka.deger(kolon::HESAPID, s.hesapId)
            .deger(kolon::CARIID, s.cariId)
            .deger(kolon::MODULID, s.cariId)
            .deger(kolon::MODULADI, modulAdi::cari());
        HareketSatiri cari = ortak;
        cari.deger(kolon::CARIID, s.cariId);
        ciftYaz(y, bankaHareketleri(), banka, cari, modulAdi::bankaHesap());
    }
    return int(satirlar.size());
}

// ---- bulk collection -------------------------------------------------------------

const QStringList &topluTahsilatModlari()
{
    // Kept in the order of TopluTahsilatModu, so a position in this list equals the mode's number.
    static const QStringList m = {QStringLiteral("Kasa Toplu Tahsilat"), QStringLiteral("Hesap Toplu Gelen Havale"),
                                  QStringLiteral("Hesap Toplu Giden Havale")};
    return m;
}

QString topluTahsilatIslemTipi(TopluTahsilatModu mod)
{
    switch (mod) {
    case TopluTahsilatModu::Kasa: return kasaTip::KT();
    case TopluTahsilatModu::GelenHavale: return bankaTip::GEH();
    case TopluTahsilatModu::GidenHavale: break;
    }
    return bankaTip::GIH();
}

bool tutarliSatirVar(const TopluTahsilat &t)
{
    for (const TopluTahsilatSatiri &s : t.satirlar)
        if (s.tutar != 0)
            return true;
    return false;
}

void kasaTopluTahsilatKontrol(fb::Transaction &tr, const TopluTahsilat &t, const SatiraGit &satiraGit)
{
    Denetim denetim(tr);
    // The box or account and the client belong to the whole document, so their refusals pass on
    // unchanged and lead to no row.
    if (t.mod == TopluTahsilatModu::Kasa)
        denetim.kasa(t.kasaId);
    else
        denetim.hesap(t.hesapId);
    denetim.cari(t.cariId);
    const KilitDenetimi kilit(tr);
    // Rows without an amount are not written and so may carry a locked date. The index counts them
    // too, so it still fits the caller's list.
    for (int i = 0; i < t.satirlar.size(); ++i)
        if (t.satirlar[i].tutar != 0)
            kilit.denetle(t.satirlar[i].tarih, satiraGit, i);
}

int kasaTopluTahsilatYaz(fb::Transaction &tr, const TopluTahsilat &t, const SatiraGit &satiraGit)
{
    kasaTopluTahsilatKontrol(tr, t, satiraGit);
    const bool kasa = t.mod == TopluTahsilatModu::Kasa;
    const QString gc = t.mod == TopluTahsilatModu::GidenHavale ? gcKod::C() : gcKod::G();
    const QString tip = topluTahsilatIslemTipi(t.mod);
    HareketYazici y(tr);
    int yazilan = 0;
    for (const TopluTahsilatSatiri &s : t.satirlar) {
        if (s.tutar == 0)
            continue;
        HareketSatiri ortak =
            ortakSatir(s.tarih, s.saat, s.islemAyi, s.evrakNo, s.islemAdi, gc, s.tutar, s.doviz, s.aciklama, tip);
        // Due date and due state are set together or not at all. This happens before the copies
        // are made, so both rows of the pair carry them.
        if (s.vadesi.isValid())
            ortak.tarih(kolon::VADESI, s.vadesi).deger(kolon::VADEDRM, vadeDrm::D());
        HareketSatiri ofis = ortak;
        ofis.deger(kasa ? kolon::KASAID : kolon::HESAPID, kasa ? t.kasaId : t.hesapId)
            .deger(kolon::CARIID, t.cariId)
            .deger(kolon::MODULID, t.cariId)
            .deger(kolon::MODULADI, modulAdi::cari());
        HareketSatiri cari = ortak;
        cari.deger(kolon::CARIID, t.cariId);
        ciftYaz(y, kasa ? kasaHareketleri() : bankaHareketleri(), ofis, cari,
                kasa ? modulAdi::kasa() : modulAdi::bankaHesap());
        // Counted by hand because rows are skipped: amounts 100, 0 and 50 return 2, and a document
        // of zeros returns 0 after its checks.
        ++yazilan;
    }
    return yazilan;
}

} // namespace kv
