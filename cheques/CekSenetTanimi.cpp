/*
 * Describes cheques and notes as two filled-in records, so that the same document and window code
 * can serve both by reading table names, codes and captions from the record it is given. gecis()
 * combines such a record with an operation to give the state a save starts from and leads to, the
 * same pair for the undo, and the cash or bank side involved. The document code uses that result
 * to guard its UPDATE, while kaydetmeAcik() and geriAlmaAcik() test it against the state text a
 * window shows. The records are built once and only read afterwards.
 */
#include "cheques/CekSenetTanimi.h"

#include "data/PencereAdlari.h"

namespace kv {

namespace {

CekSenetTanimi cekBilgisi()
{
    CekSenetTanimi t;
    t.evrak = Evrak::Cek;
    // Table and column names are spliced into the SQL text by the document code, not bound as
    // parameters, so they must stay fixed identifiers and match the schema exactly.
    t.tablo = QStringLiteral("TBLCEKLER");
    t.noKolonu = QStringLiteral("CEKNO");
    t.durumKolonu = QStringLiteral("CEKINDURUMU");
    t.bankaAdiVar = true;
    // The two states that differ by record: a customer's item passed on to a client lands in the
    // first, and payment of an own item starts from the second. gecis() reads both from here.
    t.cariyeCikisDurum = cekDurum::MCC();
    t.sirketDurum = cekDurum::SCC();
    // Stored in MODULADI beside the item's ID in MODULID. An undo finds the rows to delete by this
    // pair, so changing a value would leave rows already posted under the old one unreachable.
    t.girisModul = modulAdi::cekGiris();
    t.cikisModul = modulAdi::cekCikis();
    t.sirketModul = modulAdi::sirketCeki();
    t.girisTipi = cariTip::CG();
    t.cikisTipi = cariTip::MCC();
    t.sirketTipi = cariTip::SCC();
    t.tahsilatTipi = kasaTip::CT();
    t.odemeTipi = kasaTip::CO();
    t.girisAdi = QStringLiteral("Çek Girişi");
    t.cikisAdi = QStringLiteral("Çek Çıkışı");
    // Default operation name of the row posted when an item is passed on; it is used only when the
    // window supplies a blank one.
    t.cariyeCikisAdi = QStringLiteral("Çek Çıkışı");
    t.tahsilatAdi = QStringLiteral("Çek Tahsilatı");
    t.odemeAdi = QStringLiteral("Çek Ödeme");
    // Appended directly to the item number, hence the leading space: number 123 becomes "123 Nolu
    // Çek" in the posting's description.
    t.aciklamaSonu = QStringLiteral(" Nolu Çek");

    t.kayitFormu = pencere::TfrmCekKayit;
    t.islemFormu = pencere::TfrmCekIslem;
    t.listeFormu = pencere::TfrmCekListesi;
    t.listeSorgusu = QStringLiteral("QryCekler");
    t.listeParametre = QStringLiteral("CTIPI");
    // kalemiOku() opens this query and binds the item's ID to the parameter named on the next
    // line, so the two must be changed together.
    t.bulSorgusu = QStringLiteral("QryCekBul");
    t.bulParametre = QStringLiteral("CID");
    t.alinanCariAlani = QStringLiteral("CEKALINANCARI");
    t.verilenCariAlani = QStringLiteral("CEKVERILENCARI");

    t.kayitBasligi = QStringLiteral("ÇEK KAYIT");
    t.musteriKayitBasligi = QStringLiteral("MÜŞTERİ ÇEK KAYDI [Müşteri Çeki]");
    t.sirketKayitBasligi = QStringLiteral("ŞİRKET ÇEK KAYDI [Kendi Çekimiz]");
    t.noAlani = QStringLiteral("txtCekNo");
    t.noEtiketi = QStringLiteral("Çek No");
    t.tutarAlani = QStringLiteral("txtCekTutar");
    t.tutarEtiketi = QStringLiteral("Çek Tutarı");
    t.tipAlani = QStringLiteral("EditCekTipi");
    t.enterIleri = true;
    t.cariAsilBorcluyuIzler = true;
    t.yeniNoyaOdaklanir = true;
    t.noEksik = QStringLiteral("ÇEK NO Bilgisi Yazılmalıdır.");
    t.asilCiroEksik = QStringLiteral("ÇEKİN ASIL/CİRO Durumu belirtilmelidir.");
    t.silmeOnayi = QStringLiteral("KAYIT ÇEK LİSTESİNDEN VE İLGİLİ CARİDEN SİLİNECEKTİR. SİLİNSİN Mİ?");

    t.islemBasligi = QStringLiteral("Çek İşlem");
    t.cariyeCikMetni = QStringLiteral("ÇEKİ CARİYE ÇIK");
    t.iadeAlMetni = QStringLiteral("ÇEKİ İADE AL");
    // The refusal cekIslemKaydet() raises when an item is to be passed on and no client is chosen.
    t.cikisCariEksik = QStringLiteral("ÇEKİ çıkıcağınız CARİYİ seçmelisiniz.");
    t.islemTarihAlani = QStringLiteral("txtCekIslemTarih");
    t.kayitAyAlani = QStringLiteral("txtCekIslemAyi");

    t.listeBasligi = QStringLiteral("Çek Listesi");
    t.musteriSekmesi = QStringLiteral("Müşteri Çekleri");
    t.sirketSekmesi = QStringLiteral("Şirket Çekleri");
    t.durumBasligi = QStringLiteral("Çekin Durumu");
    t.vadeBasligi = QStringLiteral("Keşide Tarihi");
    t.kayitKomutu = QStringLiteral("Çek Kayıt");
    t.musteriIslemKomutu = QStringLiteral("Müşteri Çek İşlem");
    t.sirketIslemKomutu = QStringLiteral("Şirket Çek İşlem");
    t.cariyeCikKomutu = QStringLiteral("Çeki Cariye Çık");
    t.iadeAlKomutu = QStringLiteral("Çeki Cariden İade Al");
    t.islemYapilamaz = QStringLiteral("Çek üzerinde işlem yapılamaz...");
    t.musteriAyarDosyasi = QStringLiteral("MusteriCekListesi.ini");
    t.sirketAyarDosyasi = QStringLiteral("SirketCekListesi.ini");
    t.ctrlDDuzenler = false;
    t.acilistaTemizler = false;
    // Column keys are separated by spaces. The literals join without a gap, so each continuation
    // line begins with a space; otherwise VERCARI and VERTARIH would run together into one key.
    t.musteriSutunlari = QStringLiteral("TIPI DURUM NO:f BANKA:f VADE TUTAR DOVIZ ALCARI ALTARIH ALSAAT:h VERCARI"
                                        " VERTARIH VERSAAT:h TAHSKASA TAHSBANKA TAHSIBANNO ASILBORCLU ASILCIRO"
                                        " ACIKLAMA:f DEVIR:h");
    t.sirketSutunlari = QStringLiteral("TIPI DURUM:f NO:f BANKA:f VADE TUTAR DOVIZ VERCARI VERTARIH VERSAAT"
                                       " TAHSKASA TAHSBANKA TAHSIBANNO ACIKLAMA:f DEVIR");

    t.sayfalarAdi = QStringLiteral("pgCekler");
    t.aracCubuguAdi = QStringLiteral("barMngCekler");
    t.menuAdi = QStringLiteral("popupCekler");
    t.musteriMenuAdi = QStringLiteral("popupMusteriCek");
    t.sirketMenuAdi = QStringLiteral("popupSirketCek");
    t.kayitKomutuAdi = QStringLiteral("barCekKayit");
    t.musteriIslemAdi = QStringLiteral("barMusteriCekIsl");
    t.sirketIslemAdi = QStringLiteral("barSirketCekIsl");
    t.cariyeCikAdi = QStringLiteral("barCekiCariyeCik");
    t.iadeAlAdi = QStringLiteral("barCekiCaridenIadeAl");
    t.kasaTahsilAdi = QStringLiteral("barCekKasaTahsil");
    t.bankaTahsilAdi = QStringLiteral("barCekBankaTahsil");
    t.carideTahsilAdi = QStringLiteral("barCekCarideTahsil");
    t.musteriGridAdi = QStringLiteral("grCeklerMusteri");
    t.sirketGridAdi = QStringLiteral("grCeklerSirket");
    return t;
}

// Starts from a copy of the cheque record and overwrites it. A field added to cekBilgisi() but not
// set here silently keeps its cheque value for notes, so new fields that differ by kind belong in
// both functions.
CekSenetTanimi senetBilgisi()
{
    CekSenetTanimi t = cekBilgisi();
    t.evrak = Evrak::Senet;
    t.tablo = QStringLiteral("TBLSENETLER");
    t.noKolonu = QStringLiteral("SENETNO");
    t.durumKolonu = QStringLiteral("SENEDINDRM");
    // With false, the item's INSERT and UPDATE leave out the BANKAADI column altogether.
    t.bankaAdiVar = false;
    t.cariyeCikisDurum = cekDurum::MSC();
    t.sirketDurum = cekDurum::SSC();
    t.girisModul = modulAdi::senetGiris();
    t.cikisModul = modulAdi::senetCikis();
    t.sirketModul = modulAdi::sirketSenedi();
    t.girisTipi = cariTip::SG();
    t.cikisTipi = cariTip::MSC();
    t.sirketTipi = cariTip::SSC();
    t.tahsilatTipi = kasaTip::ST();
    t.odemeTipi = kasaTip::SO();
    t.girisAdi = QStringLiteral("Senet Girişi");
    t.cikisAdi = QStringLiteral("Senet Çıkışı");
    // Differs from cikisAdi above, which names the entry row of an own note; this one names the
    // row for a customer's note passed on to a client.
    t.cariyeCikisAdi = QStringLiteral("Senet Çıkış");
    t.tahsilatAdi = QStringLiteral("Senet Tahsilatı");
    t.odemeAdi = QStringLiteral("Senet Ödeme");
    t.aciklamaSonu = QStringLiteral(" Nolu Senet");

    t.kayitFormu = pencere::TfrmSenetKayit;
    t.islemFormu = pencere::TfrmSenetIslem;
    t.listeFormu = pencere::TfrmSenetListesi;
    t.listeSorgusu = QStringLiteral("QrySenetler");
    t.listeParametre = QStringLiteral("STIPI");
    t.bulSorgusu = QStringLiteral("QrySenetBul");
    t.bulParametre = QStringLiteral("SID");
    t.alinanCariAlani = QStringLiteral("SENETALINANCARI");
    t.verilenCariAlani = QStringLiteral("SENETVERILENCARI");

    t.kayitBasligi = QStringLiteral("SENET KAYIT");
    t.musteriKayitBasligi = QStringLiteral("MÜŞTERİ SENET KAYDI [Müşteri Senedi]");
    t.sirketKayitBasligi = QStringLiteral("ŞİRKET SENET KAYDI [Kendi Senedimiz]");
    t.noAlani = QStringLiteral("txtSenetNo");
    t.noEtiketi = QStringLiteral("Senet No");
    t.tutarAlani = QStringLiteral("txtSenetTutar");
    t.tutarEtiketi = QStringLiteral("Senet Tutarı");
    t.tipAlani = QStringLiteral("EditSenetTipi");
    t.enterIleri = false;
    t.cariAsilBorcluyuIzler = false;
    t.yeniNoyaOdaklanir = false;
    t.noEksik = QStringLiteral("SENET NO Bilgisi Yazılmalıdır.");
    t.asilCiroEksik = QStringLiteral("Senedin ASIL/CİRO Durumu belirtilmelidir.");
    t.silmeOnayi = QStringLiteral("KAYILI SENET LİSTESİNDEN VE İLGİLİ CARİDEN SİLİNECEKTİR. SİLİNSİN Mİ?");

    t.islemBasligi = QStringLiteral("Senet İşlem");
    t.cariyeCikMetni = QStringLiteral("SENEDİ CARİYE ÇIK");
    t.iadeAlMetni = QStringLiteral("SENEDİ İADE AL");
    t.cikisCariEksik = QStringLiteral("SENEDİ çıkıcağınız CARİYİ seçmelisiniz.");
    t.islemTarihAlani = QStringLiteral("txtSenetIslemTarih");
    t.kayitAyAlani = QStringLiteral("txtSenetIslemAyi");

    t.listeBasligi = QStringLiteral("Senet Listesi");
    t.musteriSekmesi = QStringLiteral("Müşteri Senetleri");
    t.sirketSekmesi = QStringLiteral("Şirket Senetleri");
    t.durumBasligi = QStringLiteral("Senedin Durumu");
    t.vadeBasligi = QStringLiteral("Vade Tarihi");
    t.kayitKomutu = QStringLiteral("Senet Kayıt");
    t.musteriIslemKomutu = QStringLiteral("Müşteri Senet İşlem");
    t.sirketIslemKomutu = QStringLiteral("Şirket Senet İşlem");
    t.cariyeCikKomutu = QStringLiteral("Senedi Cariye Çık");
    t.iadeAlKomutu = QStringLiteral("Senedi Cariden İade Al");
    t.islemYapilamaz = QStringLiteral("Senet üzerinde işlem yapılamaz...");
    t.musteriAyarDosyasi = QStringLiteral("SenetMusteriList.ini");
    t.sirketAyarDosyasi = QStringLiteral("SenetSirketList.ini");
    t.ctrlDDuzenler = true;
    t.acilistaTemizler = true;
    t.musteriSutunlari = QStringLiteral("TIPI DURUM NO:f ACIKLAMA:f VADE TUTAR DOVIZ ALCARI:f ALTARIH ALSAAT:h"
                                        " VERCARI:f VERTARIH VERSAAT:h TAHSKASA TAHSBANKA TAHSIBANNO ASILBORCLU:f"
                                        " ASILCIRO DEVIR:h");
    t.sirketSutunlari = QStringLiteral("TIPI DURUM NO:f ACIKLAMA:f VADE TUTAR DOVIZ VERCARI:f VERTARIH VERSAAT:h"
                                       " TAHSKASA TAHSBANKA TAHSIBANNO:f ASILBORCLU:f ASILCIRO DEVIR:h");

    t.sayfalarAdi = QStringLiteral("pgSenetler");
    t.aracCubuguAdi = QStringLiteral("barMngSenet");
    t.menuAdi = QStringLiteral("popupSenet");
    t.musteriMenuAdi = QStringLiteral("popupMusteriSenet");
    t.sirketMenuAdi = QStringLiteral("PopupSirketSenet");
    t.kayitKomutuAdi = QStringLiteral("barSenetKayit");
    t.musteriIslemAdi = QStringLiteral("barMusteriSenetIsl");
    t.sirketIslemAdi = QStringLiteral("barSirketSenetIsl");
    t.cariyeCikAdi = QStringLiteral("barSenetCariyeCik");
    t.iadeAlAdi = QStringLiteral("barSenetCariIadeAl");
    t.kasaTahsilAdi = QStringLiteral("barSntKasaTahsil");
    t.bankaTahsilAdi = QStringLiteral("barSntBankaTahsil");
    t.carideTahsilAdi = QStringLiteral("barSntCarideTahsil");
    t.musteriGridAdi = QStringLiteral("grSenetlerMusteri");
    t.sirketGridAdi = QStringLiteral("grSenetlerSirket");
    return t;
}

} // namespace

// The record is built on the first call and lives until the program ends, so the plain pointers
// that CekSenetKaydi and CekHareketi hold in "tur" stay valid without ownership.
const CekSenetTanimi &cekTanimi()
{
    static const CekSenetTanimi t = cekBilgisi();
    return t;
}

const CekSenetTanimi &senetTanimi()
{
    static const CekSenetTanimi t = senetBilgisi();
    return t;
}

// Any value other than Evrak::Cek yields the note record.
const CekSenetTanimi &tanim(Evrak e) { return e == Evrak::Cek ? cekTanimi() : senetTanimi(); }

// Each row gives the operation, whether it concerns an own item, the save's start and target
// states, the undo's start and target states, and the account side. An empty start state means
// that direction does not exist, and the document code refuses it before changing anything. For
// example, KasaTahsil saves from P to KT and undoes from KT to P.
CekGecisi gecis(const CekSenetTanimi &t, CekIslem islem)
{
    const QString P = cekDurum::P(), MC = t.cariyeCikisDurum, SC = t.sirketDurum;
    switch (islem) {
    case CekIslem::CariyeCik: return {islem, false, P, MC, QString(), QString(), Hesap::Yok};
    // Taking back exists only as an undo and passing on only as a save; together they form one
    // pair between P and the passed-on state.
    case CekIslem::IadeAl: return {islem, false, QString(), QString(), MC, P, Hesap::Yok};
    // The account side decides both the posting table and the item column: cash uses TAHKASAID,
    // bank uses TAHHESAPID.
    case CekIslem::KasaTahsil: return {islem, false, P, cekDurum::KT(), cekDurum::KT(), P, Hesap::Kasa};
    case CekIslem::BankaTahsil: return {islem, false, P, cekDurum::HT(), cekDurum::HT(), P, Hesap::Banka};
    // Starts from the passed-on state, so such an item must be undone to that state before it can
    // be taken back. With Hesap::Yok only the state changes and no movement row is written or
    // removed.
    case CekIslem::CarideTahsil: return {islem, false, MC, cekDurum::CT(), cekDurum::CT(), MC, Hesap::Yok};
    case CekIslem::KasadanOdeme: return {islem, true, SC, cekDurum::KO(), cekDurum::KO(), SC, Hesap::Kasa};
    case CekIslem::HesaptanOdeme: return {islem, true, SC, cekDurum::HO(), cekDurum::HO(), SC, Hesap::Banka};
    }
    // Reached only by a value outside the enumerators. All states are empty, so both save and undo
    // are refused.
    return {islem, false, QString(), QString(), QString(), QString(), Hesap::Yok};
}

// Only passing on and taking back name the document and come from the record; the other texts are
// shared by cheques and notes.
QString islemMetni(const CekSenetTanimi &t, CekIslem islem)
{
    switch (islem) {
    case CekIslem::CariyeCik: return t.cariyeCikMetni;
    case CekIslem::IadeAl: return t.iadeAlMetni;
    case CekIslem::KasaTahsil: return QStringLiteral("KASAYA TAHSİL ET");
    case CekIslem::BankaTahsil: return QStringLiteral("HESABA TAHSİL ET");
    case CekIslem::CarideTahsil: return QStringLiteral("CARİDE TAHSİL ET");
    case CekIslem::KasadanOdeme: return QStringLiteral("KASADAN ÖDEME YAP");
    case CekIslem::HesaptanOdeme: return QStringLiteral("HESAPTAN ÖDEME YAP");
    }
    return QString();
}

namespace {
// Both "Cariye Çıkış" states read alike: the kind tells them apart.
bool durumda(const CekSenetTanimi &t, const CekGecisi &g, bool sirket, const QString &kod, const QString &metin)
{
    // The empty-code test comes first so that an operation lacking this direction cannot match a
    // blank state text. Only the shown text is trimmed.
    return !kod.isEmpty() && g.sirket == sirket && t.durumMetni(kod) == metin.trimmed();
}
} // namespace

// Compares what the window displays, so it only decides whether the save is offered; the stored
// state is checked again inside the UPDATE. IadeAl has no save start state and therefore gives
// false for every item.
bool kaydetmeAcik(const CekSenetTanimi &t, CekIslem islem, bool sirket, const QString &durumMetni)
{
    const CekGecisi g = gecis(t, islem);
    return durumda(t, g, sirket, g.kaynak, durumMetni);
}

// The mirror of kaydetmeAcik() using the undo's start state: KasaTahsil can be undone while a
// customer's item shows the text of KT. CariyeCik gives false here, since its undo is IadeAl.
bool geriAlmaAcik(const CekSenetTanimi &t, CekIslem islem, bool sirket, const QString &durumMetni)
{
    const CekGecisi g = gecis(t, islem);
    return durumda(t, g, sirket, g.geriKaynak, durumMetni);
}

QString devirUyarisi() { return QStringLiteral("Devir yapılan ÇEKLER üzerinde düzenleme Yapılamaz."); }

QString durumUyarisi(const CekSenetTanimi &t, const QString &durumKodu)
{
    const QString metin = t.durumMetni(durumKodu);
    // A code without a text is shown as stored, trimmed, so the second line of the message still
    // names the state that caused the refusal.
    return t.islemYapilamaz + QLatin1Char('\n') + t.durumBasligi + QStringLiteral(": ")
        + (metin.isEmpty() ? durumKodu.trimmed() : metin);
}

} // namespace kv
