#pragma once
// Cheques and promissory notes are one thing told twice: the same entry, the
// same seven state changes, the same two portfolios, with other tables,
// columns, link names, movement types, captions and messages. This is the
// one description of both kinds; every document, window and list of the
// area reads its names and texts from here, so that the two cannot drift
// apart. It holds no widget and no SQL of its own.
//
//   const CekSenetTanimi &t = cekTanimi();    // or senetTanimi()
//   t.tablo            "TBLCEKLER"            "TBLSENETLER"
//   t.girisModul       "Cek Giris"            "Senet Giris"
//   t.cariyeCikisDurum "MCC"                  "MSC"

#include "data/KodDegerleri.h"

#include <QLatin1StringView>
#include <QString>

namespace kv {

enum class Evrak { Cek, Senet };

/// The seven state changes, numbered as the lists' menus number them.
enum class CekIslem {
    CariyeCik = 1,    ///< a customer's item passed on to a client
    IadeAl = 2,       ///< taken back from that client (the undo of 1)
    KasaTahsil = 3,   ///< a customer's item collected into a cash box
    BankaTahsil = 4,  ///< ... into a bank account
    CarideTahsil = 5, ///< collected at the client it was passed on to
    KasadanOdeme = 6, ///< an own item paid from a cash box
    HesaptanOdeme = 7 ///< ... from a bank account
};

/// What a state change posts to besides the item.
enum class Hesap { Yok, Kasa, Banka };

struct CekSenetTanimi
{
    Evrak evrak;

    // ---- the item table
    QString tablo;        ///< "TBLCEKLER"
    QString noKolonu;     ///< "CEKNO"
    QString durumKolonu;  ///< "CEKINDURUMU"
    bool bankaAdiVar;     ///< the cheque row has BANKAADI, the note row has not

    // ---- the state codes that differ
    QString cariyeCikisDurum; ///< a customer's item passed on: "MCC" / "MSC"
    QString sirketDurum;      ///< an own item given (its entry state): "SCC" / "SSC"

    // ---- the link names (MODULADI) and movement types (ISLEMTIPI) of its postings
    QString girisModul;   ///< "Cek Giris": a customer's item's entry row and its collection
    QString cikisModul;   ///< "Cek Cikis": an own item's entry row, a customer's item passed on
    QString sirketModul;  ///< "Sirket Ceki": the payment of an own item
    QString girisTipi;    ///< client row of a customer's item received: "CG" / "SG"
    QString cikisTipi;    ///< client row of a customer's item passed on: "MCC" / "MSC"
    QString sirketTipi;   ///< client row of an own item given: "SCC" / "SSC"
    QString tahsilatTipi; ///< cash or bank row of a collection: "CT" / "ST"
    QString odemeTipi;    ///< cash or bank row of a payment: "CO" / "SO"

    // ---- operation names (ISLEMADI) written when the user chose none
    QString girisAdi;     ///< the entry row of a customer's item: "Çek Girişi"
    QString cikisAdi;     ///< the entry row of an own item: "Çek Çıkışı"
    QString cariyeCikisAdi; ///< a customer's item passed on: "Çek Çıkışı" / "Senet Çıkış"
    QString tahsilatAdi;  ///< "Çek Tahsilatı" / "Senet Tahsilatı"
    QString odemeAdi;     ///< "Çek Ödeme" / "Senet Ödeme"
    QString aciklamaSonu; ///< after the number in a state change's description: " Nolu Çek"

    // ---- windows and the data module's queries
    QLatin1StringView kayitFormu; ///< pencere::TfrmCekKayit
    QLatin1StringView islemFormu; ///< pencere::TfrmCekIslem
    QLatin1StringView listeFormu; ///< pencere::TfrmCekListesi
    QString listeSorgusu;  ///< "QryCekler"
    QString listeParametre;///< "CTIPI"
    QString bulSorgusu;    ///< "QryCekBul"
    QString bulParametre;  ///< "CID"
    QString alinanCariAlani;  ///< the list's client title it came from: "CEKALINANCARI"
    QString verilenCariAlani; ///< ... and went to: "CEKVERILENCARI"

    // ---- the entry window
    QString kayitBasligi;       ///< "ÇEK KAYIT"
    QString musteriKayitBasligi;///< "MÜŞTERİ ÇEK KAYDI [Müşteri Çeki]"
    QString sirketKayitBasligi; ///< "ŞİRKET ÇEK KAYDI [Kendi Çekimiz]"
    QString noAlani;      ///< "txtCekNo"
    QString noEtiketi;    ///< "Çek No"
    QString tutarAlani;   ///< "txtCekTutar"
    QString tutarEtiketi; ///< "Çek Tutarı"
    QString tipAlani;     ///< "EditCekTipi"
    bool enterIleri;      ///< Enter moves to the next field (cheques) or not (notes)
    bool cariAsilBorcluyuIzler; ///< a new client re-applies "Asıl" (cheques only)
    bool yeniNoyaOdaklanir;     ///< "Yeni" puts the focus on the number (cheques only)
    QString noEksik;       ///< "ÇEK NO Bilgisi Yazılmalıdır."
    QString asilCiroEksik; ///< "ÇEKİN ASIL/CİRO Durumu belirtilmelidir."
    QString silmeOnayi;    ///< "KAYIT ÇEK LİSTESİNDEN VE İLGİLİ CARİDEN SİLİNECEKTİR. SİLİNSİN Mİ?"

    // ---- the state-change window
    QString islemBasligi;   ///< "Çek İşlem"
    QString cariyeCikMetni; ///< operation "1": "ÇEKİ CARİYE ÇIK"
    QString iadeAlMetni;    ///< operation "2": "ÇEKİ İADE AL"
    QString cikisCariEksik; ///< "ÇEKİ çıkıcağınız CARİYİ seçmelisiniz."
    QString islemTarihAlani;///< "txtCekIslemTarih"
    QString kayitAyAlani;   ///< "txtCekIslemAyi"

    // ---- the portfolio list
    QString listeBasligi;    ///< "Çek Listesi"
    QString musteriSekmesi;  ///< "Müşteri Çekleri"
    QString sirketSekmesi;   ///< "Şirket Çekleri"
    QString durumBasligi;    ///< "Çekin Durumu"
    QString vadeBasligi;     ///< the due date's column: "Keşide Tarihi" / "Vade Tarihi"
    QString kayitKomutu;     ///< "Çek Kayıt"
    QString musteriIslemKomutu; ///< "Müşteri Çek İşlem"
    QString sirketIslemKomutu;  ///< "Şirket Çek İşlem"
    QString cariyeCikKomutu; ///< "Çeki Cariye Çık"
    QString iadeAlKomutu;    ///< "Çeki Cariden İade Al"
    QString islemYapilamaz;  ///< "Çek üzerinde işlem yapılamaz..."
    QString musteriAyarDosyasi; ///< "MusteriCekListesi.ini"
    QString sirketAyarDosyasi;  ///< "SirketCekListesi.ini"
    bool ctrlDDuzenler;      ///< Ctrl+D runs "Düzenle" (the note list)
    bool acilistaTemizler;   ///< on show the restored filter and sorting are cleared (the note list)
    /// The columns of each tab, in order: a key per column (TIPI DURUM NO
    /// BANKA VADE TUTAR DOVIZ ALCARI ALTARIH ALSAAT VERCARI VERTARIH VERSAAT
    /// TAHSKASA TAHSBANKA TAHSIBANNO ASILBORCLU ASILCIRO ACIKLAMA DEVIR),
    /// ":f" for the columns the find panel searches, ":h" for hidden ones.
    QString musteriSutunlari, sirketSutunlari;

    // component names of the list, as they stand
    QString sayfalarAdi, aracCubuguAdi, menuAdi, musteriMenuAdi, sirketMenuAdi;
    QString kayitKomutuAdi, musteriIslemAdi, sirketIslemAdi;
    QString cariyeCikAdi, iadeAlAdi, kasaTahsilAdi, bankaTahsilAdi, carideTahsilAdi;
    QString musteriGridAdi, sirketGridAdi;

    // ---- derived
    /// The state code a kind enters with: "P" for a customer's item, "SCC"/"SSC" for an own one.
    QString girisDurumu(bool sirket) const { return sirket ? sirketDurum : cekDurum::P(); }
    /// The entry row's link name: "Cek Giris" for a customer's item, "Cek Cikis" for an own one.
    QString girisSatiriModul(bool sirket) const { return sirket ? cikisModul : girisModul; }
    /// The decoding of its state column.
    Cozum durumCozumu() const { return evrak == Evrak::Cek ? Cozum::CekDurumu : Cozum::SenetDurumu; }
    /// The display text of a state code ("Portföyde"); empty for a code no list shows.
    QString durumMetni(const QString &kod) const { return kodMetni(durumCozumu(), kod.trimmed()); }
};

const CekSenetTanimi &cekTanimi();
const CekSenetTanimi &senetTanimi();
const CekSenetTanimi &tanim(Evrak e);

/// One state change of one kind: who may make it, from which state to which,
/// and what it posts to. The documents decide by the stored codes; the lists
/// and the window decide by the display texts the list shows.
struct CekGecisi
{
    CekIslem islem;
    bool sirket;          ///< an own item's change (6, 7) or a customer's (1 to 5)
    QString kaynak;       ///< the state the save starts from; empty: no save (2)
    QString hedef;        ///< the state the save leaves
    QString geriKaynak;   ///< the state the undo starts from; empty: no undo (1)
    QString geriHedef;    ///< the state the undo leaves
    Hesap hesap;          ///< the cash box or account it posts to
};

/// The change of an operation for a kind; the state codes are the kind's own.
CekGecisi gecis(const CekSenetTanimi &t, CekIslem islem);
/// The operation's caption and text: "ÇEKİ CARİYE ÇIK", "KASAYA TAHSİL ET", ...
QString islemMetni(const CekSenetTanimi &t, CekIslem islem);
/// Whether an item of this kind showing this state text may be saved or
/// undone with the operation (the window's two buttons).
bool kaydetmeAcik(const CekSenetTanimi &t, CekIslem islem, bool sirket, const QString &durumMetni);
bool geriAlmaAcik(const CekSenetTanimi &t, CekIslem islem, bool sirket, const QString &durumMetni);

/// "Devir yapılan ÇEKLER üzerinde düzenleme Yapılamaz." (both kinds)
QString devirUyarisi();
/// "Çek üzerinde işlem yapılamaz..." followed by the state the item has now.
QString durumUyarisi(const CekSenetTanimi &t, const QString &durumKodu);

} // namespace kv
