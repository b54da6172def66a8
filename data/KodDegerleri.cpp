/*
 * Holds the fixed texts and code tables of the suite and turns them into lookups for the program
 * and CASE or filter expressions for SQL. Both sides read the same tables, so a code shows the
 * same word whether a query or the program decodes it. The movement type tables come first in this
 * chain: the decodings copy their codes and texts from them on first use and stay unchanged
 * afterwards. The last part works out balances and their state words, again once in C++ and once
 * as SQL text, with opposite signs for clients and for cash or bank.
 */
#include "data/KodDegerleri.h"

#include "data/PencereAdlari.h"

#include "platform/Turkce.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kv {

namespace metin {
QString giris() { return QStringLiteral("Giriş"); }
QString cikis() { return QStringLiteral("Çıkış"); }
QString devam() { return QStringLiteral("Devam"); }
QString tamam() { return QStringLiteral("Tamam"); }
QString asil() { return QStringLiteral("Asıl"); }
QString ciro() { return QStringLiteral("Ciro"); }
// Borç and Alacak name the two sides of a client balance, Artı and Eksi those of a cash or bank
// balance; the C++ and the SQL state words both take them from here.
QString borc() { return QStringLiteral("Borç"); }
QString alacak() { return QStringLiteral("Alacak"); }
QString arti() { return QStringLiteral("Artı"); }
QString eksi() { return QStringLiteral("Eksi"); }
} // namespace metin

namespace modulAdi {
QString cari() { return QStringLiteral("Cari"); }
QString kasa() { return QStringLiteral("Kasa"); }
QString bankaHesap() { return QStringLiteral("Banka Hesap"); }
QString virman() { return QStringLiteral("VİRMAN"); }
QString hesabaVir() { return QStringLiteral("HESABAVİR"); }
QString kasayaVir() { return QStringLiteral("KASAYAVİR"); }
// From here on the names are spelled without Turkish letters, unlike the display text "Çek Giriş"
// in yazi. Rows are found by comparing MODULADI with such a name, so changing a letter would cut
// stored rows off from their documents.
QString cekGiris() { return QStringLiteral("Cek Giris"); }
QString cekCikis() { return QStringLiteral("Cek Cikis"); }
QString sirketCeki() { return QStringLiteral("Sirket Ceki"); }
QString senetGiris() { return QStringLiteral("Senet Giris"); }
QString senetCikis() { return QStringLiteral("Senet Cikis"); }
QString sirketSenedi() { return QStringLiteral("Sirket Senedi"); }
} // namespace modulAdi

namespace cekTipi {
QString musteri() { return QStringLiteral("Müşteri"); }
QString sirket() { return QStringLiteral("Şirket"); }
} // namespace cekTipi

QString devir() { return QStringLiteral("Devir"); }

namespace kayitDurum {
QString aktif() { return QStringLiteral("Aktif"); }
QString pasif() { return QStringLiteral("Pasif"); }
QString varsayilan() { return QStringLiteral("Varsayılan"); }
QString diger() { return QStringLiteral("Diğer"); }
} // namespace kayitDurum

namespace islemAdiTuru {
QString mukellef() { return QStringLiteral("MÜKELLEF"); }
QString firma() { return QStringLiteral("FİRMA"); }
QString diger() { return QStringLiteral("DİĞER"); }
} // namespace islemAdiTuru

namespace kullaniciTuru {
QString yonetici() { return QStringLiteral("Yönetici"); }
QString kullanici() { return QStringLiteral("Kullanıcı"); }
QString misafir() { return QStringLiteral("Misafir"); }
} // namespace kullaniciTuru

namespace doviz {
QString tl() { return QStringLiteral("TL"); }
QString dolar() { return QStringLiteral("DOLAR"); }
QString euro() { return QStringLiteral("EURO"); }

// Position 1 gives DOLAR; a position outside 0 to 2, such as -1 for no selection, gives an empty
// text.
QString adi(int pickerPosition)
{
    switch (pickerPosition) {
    case 0: return tl();
    case 1: return dolar();
    case 2: return euro();
    default: return QString();
    }
}
} // namespace doviz

// Months -----------------------------------------------------------------------

const QStringList &AyAdlari()
{
    // The order carries the meaning: the month number is the index plus one, here and in the three
    // functions below that use the list.
    static const QStringList ay = {
        QStringLiteral("Ocak"),    QStringLiteral("Şubat"),   QStringLiteral("Mart"),
        QStringLiteral("Nisan"),   QStringLiteral("Mayıs"),   QStringLiteral("Haziran"),
        QStringLiteral("Temmuz"),  QStringLiteral("Ağustos"), QStringLiteral("Eylül"),
        QStringLiteral("Ekim"),    QStringLiteral("Kasım"),   QStringLiteral("Aralık"),
    };
    return ay;
}

QString ayAdi(int month)
{
    // Month 8 reads index 7, Ağustos. The range test comes first because at() must not be called
    // outside the list, so 0 and 13 give an empty text.
    return month >= 1 && month <= 12 ? AyAdlari().at(month - 1) : QString();
}

// The inverse of ayAdi(), with 0 for a name that is no month. The text is not trimmed, so " Mart"
// with its leading blank is not found.
int ayNumarasi(const QString &name)
{
    if (name.isEmpty())
        return 0;
    // Both sides go through trUpper(), so letter case does not count. Plain upper-casing would
    // turn the i of "nisan" into I, which is not the İ that Turkish needs.
    const QString up = trUpper(name);
    const QStringList &ay = AyAdlari();
    for (int i = 0; i < ay.size(); ++i) {
        if (trUpper(ay.at(i)) == up)
            return i + 1;
    }
    return 0;
}

namespace {

// Makes a quoted SQL text and doubles each quote inside it, so D'A becomes 'D''A' and cannot end
// the literal early. It is for values only: the column names and expressions given to the
// functions here go into the SQL as they are and must come from code, not from input.
QString sqlLiteral(const QString &s)
{
    QString q = s;
    q.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + q + QLatin1Char('\'');
}

} // namespace

// Gives CASE expr WHEN 1 THEN 'Ocak' and so on up to 12. There is no ELSE, so a NULL or a number
// outside 1 to 12 yields NULL, where ayAdi() gives an empty text.
QString ayAdiSql(const QString &monthExpr)
{
    QString sql = QStringLiteral("CASE ") + monthExpr;
    const QStringList &ay = AyAdlari();
    for (int i = 0; i < ay.size(); ++i)
        sql += QStringLiteral(" WHEN %1 THEN %2").arg(QString::number(i + 1), sqlLiteral(ay.at(i)));
    return sql + QStringLiteral(" END");
}

// Office-internal operation names ------------------------------------------------

const QStringList &YoneticiIslemAdlari()
{
    // Positions matter: IslemToplamlariGizliAdlari() cuts its own list out of this one by index,
    // so a name inserted or moved here changes that list as well.
    static const QStringList adlar = {
        QStringLiteral("MUHASEBE ÜCRETİ"), QStringLiteral("AÇILIŞ ÜCRETİ"),
        QStringLiteral("KAPASİTE RAPORU"), QStringLiteral("TİCARET SİCİL"),
        QStringLiteral("DEFTER TASDİK"),   QStringLiteral("İŞÇİ ÜCRETİ"),
        QStringLiteral("BAĞIŞ GİDERİ"),    QStringLiteral("EV MASRAF"),
        QStringLiteral("GELİR1"),          QStringLiteral("GELİR2"),
    };
    return adlar;
}

const QStringList &IslemToplamlariGizliAdlari()
{
    static const QStringList adlar = [] {
        const QStringList &on = YoneticiIslemAdlari();
        // Takes indexes 0 to 4 and 8 to 9: the names from MUHASEBE ÜCRETİ to DEFTER TASDİK, then
        // GELİR1 and GELİR2. İŞÇİ ÜCRETİ, BAĞIŞ GİDERİ and EV MASRAF at 5 to 7 are left out.
        return on.mid(0, 5) + on.mid(8, 2);
    }();
    return adlar;
}

QString disindaFiltreSql(const QString &column, const QStringList &names)
{
    // An empty NOT IN list is not valid SQL, so a condition that is true for each row takes its
    // place and callers can still join it with AND.
    if (names.isEmpty())
        return QStringLiteral("(1 = 1)");
    QStringList lits;
    lits.reserve(names.size());
    for (const QString &n : names)
        lits << sqlLiteral(n);
    // For column X and names A and B this gives (X IS NULL OR X NOT IN ('A', 'B')). Without the
    // NULL test, rows with no name would vanish, because NULL NOT IN (...) is unknown and not
    // true.
    return QStringLiteral("(%1 IS NULL OR %1 NOT IN (%2))").arg(column, lits.join(QStringLiteral(", ")));
}

QString yoneticiAdlariFiltreSql(const QString &column)
{
    return disindaFiltreSql(column, YoneticiIslemAdlari());
}

// Texts that several decodings and the movement-type tables share, each written once.
namespace yazi {
namespace {
QString odeme() { return QStringLiteral("Ödeme"); }
QString tahsilat() { return QStringLiteral("Tahsilat"); }
QString gelenHavale() { return QStringLiteral("Gelen Havale"); }
QString gidenHavale() { return QStringLiteral("Giden Havale"); }
QString girisVirman() { return QStringLiteral("Giriş Virman"); }
QString cikisVirman() { return QStringLiteral("Çıkış Virman"); }
QString hesabaVirman() { return QStringLiteral("Hesaba Virman"); }
QString kasayaVirman() { return QStringLiteral("Kasaya Virman"); }
QString cekGiris() { return QStringLiteral("Çek Giriş"); }
QString cekCikis() { return QStringLiteral("Çek Çıkış"); }
QString senetGiris() { return QStringLiteral("Senet Giriş"); }
QString senetCikis() { return QStringLiteral("Senet Çıkış"); }
QString cekTahsilat() { return QStringLiteral("Çek Tahsilat"); }
QString senetTahsilat() { return QStringLiteral("Senet Tahsilat"); }
QString cekOdeme() { return QStringLiteral("Çek Ödeme"); }
QString senetOdeme() { return QStringLiteral("Senet Ödeme"); }
QString kasaAcilis() { return QStringLiteral("Kasa Açılış"); }
QString kasaGiris() { return QStringLiteral("Kasa Giriş"); }
QString kasaCikis() { return QStringLiteral("Kasa Çıkış"); }
} // namespace
} // namespace yazi

// Cash movement types ------------------------------------------------------------

const QVector<HareketTuru> &kasaHareketTurleri()
{
    // One entry per code, with its text, its direction, the MODULADI of its linked rows, its
    // window and the way its document opens. Direction is seen from the cash box: HSV moves money
    // to a bank account and is C here but G in the bank table, and KSV is the reverse. Both tables
    // name the same window for such a transfer.
    static const QVector<HareketTuru> t = [] {
        using B = BelgeAcma;
        // The null text yok marks an entry that has no direction or no module name.
        const QString g = gcKod::G(), c = gcKod::C(), yok;
        return QVector<HareketTuru>{
            {kasaTip::KA(), yazi::kasaAcilis(), yok, yok, pencere::TfrmKasaAcilis, B::Satir},
            {kasaTip::KG(), yazi::kasaGiris(), g, yok, pencere::TfrmKasaGiris, B::Satir},
            {kasaTip::KC(), yazi::kasaCikis(), c, yok, pencere::TfrmKasaCikis, B::Satir},
            {kasaTip::KO(), yazi::odeme(), c, modulAdi::cari(), pencere::TfrmKasaOdeme, B::Satir},
            {kasaTip::KT(), yazi::tahsilat(), g, modulAdi::cari(), pencere::TfrmKasaTahsilat, B::Satir},
            {kasaTip::KVC(), yazi::cikisVirman(), c, modulAdi::virman(), pencere::TfrmKasaVirman,
             B::Virman},
            {kasaTip::KVG(), yazi::girisVirman(), g, modulAdi::virman(), pencere::TfrmKasaVirman,
             B::Virman},
            {kasaTip::HSV(), yazi::hesabaVirman(), c, modulAdi::hesabaVir(), pencere::TfrmKasadanBankaya,
             B::Virman},
            {kasaTip::KSV(), yazi::kasayaVirman(), g, modulAdi::kasayaVir(), pencere::TfrmBankadanKasaya,
             B::Virman},
            {kasaTip::CT(), yazi::cekTahsilat(), g, yok, {}, B::Cek},
            {kasaTip::ST(), yazi::senetTahsilat(), g, yok, {}, B::Senet},
            {kasaTip::CO(), yazi::cekOdeme(), c, yok, {}, B::Cek},
            {kasaTip::SO(), yazi::senetOdeme(), c, yok, {}, B::Senet},
            // decoded for rows of other sources; no window of ours writes or edits them
            {QStringLiteral("CG"), yazi::cekGiris(), yok, yok, {}, B::Yok},
            {QStringLiteral("CC"), yazi::cekCikis(), yok, yok, {}, B::Yok},
            {QStringLiteral("SG"), yazi::senetGiris(), yok, yok, {}, B::Yok},
            {QStringLiteral("SC"), yazi::senetCikis(), yok, yok, {}, B::Yok},
        };
    }();
    return t;
}

// The pointer leads into the static table: it stays valid for the rest of the run and must not be
// deleted. An unknown code gives nullptr, so callers test it before use.
const HareketTuru *kasaHareketTuru(const QString &kod)
{
    for (const HareketTuru &t : kasaHareketTurleri())
        if (t.kod == kod)
            return &t;
    return nullptr;
}

// Finds a type by its displayed text. Blanks around the text are ignored but letter case counts,
// and the first match wins, so two types of this table must not share a text.
const HareketTuru *kasaHareketTuruMetinden(const QString &metin)
{
    const QString m = metin.trimmed();
    if (m.isEmpty())
        return nullptr;
    for (const HareketTuru &t : kasaHareketTurleri())
        if (t.metin == m)
            return &t;
    return nullptr;
}

// Bank movement types ------------------------------------------------------------

const QVector<HareketTuru> &bankaHareketTurleri()
{
    // The bank counterpart of kasaHareketTurleri(), with directions seen from the account. The
    // check and note entries carry a module name here, for example that of cekGiris() for CT,
    // where the cash table leaves it empty.
    static const QVector<HareketTuru> t = [] {
        using B = BelgeAcma;
        const QString g = gcKod::G(), c = gcKod::C(), yok;
        return QVector<HareketTuru>{
            {bankaTip::HA(), QStringLiteral("Hesap Açılış"), yok, yok, pencere::TfrmBnkHesapAcilis, B::Satir},
            {bankaTip::HG(), QStringLiteral("Hesap Giriş"), g, yok, pencere::TfrmBnkHesapGiris, B::Satir},
            {bankaTip::HC(), QStringLiteral("Hesap Çıkış"), c, yok, pencere::TfrmBnkHesapCikis, B::Satir},
            {bankaTip::GEH(), yazi::gelenHavale(), g, modulAdi::cari(), pencere::TfrmBnkGelenHavale,
             B::Satir},
            {bankaTip::GIH(), yazi::gidenHavale(), c, modulAdi::cari(), pencere::TfrmBnkGidenHavale,
             B::Satir},
            {bankaTip::HVC(), yazi::cikisVirman(), c, modulAdi::virman(), pencere::TfrmBnkHesapVirman,
             B::Virman},
            {bankaTip::HVG(), yazi::girisVirman(), g, modulAdi::virman(), pencere::TfrmBnkHesapVirman,
             B::Virman},
            {bankaTip::KSV(), yazi::kasayaVirman(), c, modulAdi::kasayaVir(), pencere::TfrmBankadanKasaya,
             B::Virman},
            {bankaTip::HSV(), yazi::hesabaVirman(), g, modulAdi::hesabaVir(), pencere::TfrmKasadanBankaya,
             B::Virman},
            {bankaTip::CT(), yazi::cekTahsilat(), g, modulAdi::cekGiris(), {}, B::Cek},
            {bankaTip::ST(), yazi::senetTahsilat(), g, modulAdi::senetGiris(), {}, B::Senet},
            {bankaTip::CO(), yazi::cekOdeme(), c, modulAdi::sirketCeki(), {}, B::Cek},
            {bankaTip::SO(), yazi::senetOdeme(), c, modulAdi::sirketSenedi(), {}, B::Senet},
            // decoded for rows of other sources; no window of ours writes or edits them
            {QStringLiteral("HO"), QStringLiteral("Hesap Ödeme"), yok, yok, {}, B::Yok},
            {QStringLiteral("CG"), yazi::cekGiris(), yok, yok, {}, B::Yok},
            {QStringLiteral("CC"), yazi::cekCikis(), yok, yok, {}, B::Yok},
            {QStringLiteral("SG"), yazi::senetGiris(), yok, yok, {}, B::Yok},
            {QStringLiteral("SC"), yazi::senetCikis(), yok, yok, {}, B::Yok},
        };
    }();
    return t;
}

// Same contract as kasaHareketTuru(): a pointer into the static table, or nullptr. The two tables
// have codes in common with other directions, KSV for one, so a bank row must not be looked up in
// the cash table.
const HareketTuru *bankaHareketTuru(const QString &kod)
{
    for (const HareketTuru &t : bankaHareketTurleri())
        if (t.kod == kod)
            return &t;
    return nullptr;
}

// Takes the bank texts only; "Kasa Giriş" gives nullptr here although the cash table knows it.
const HareketTuru *bankaHareketTuruMetinden(const QString &metin)
{
    const QString m = metin.trimmed();
    if (m.isEmpty())
        return nullptr;
    for (const HareketTuru &t : bankaHareketTurleri())
        if (t.metin == m)
            return &t;
    return nullptr;
}

// Gives the message for movements that must be edited in the check or the note section. An empty
// text alone does not mean that a document can be opened, since BelgeAcma::Yok gets one too.
QString belgeAcmaReddi(BelgeAcma acma)
{
    switch (acma) {
    case BelgeAcma::Cek: return QStringLiteral("ÇEK düzenleme işlemini ÇEK bölümünden Yapmalısınız");
    case BelgeAcma::Senet: return QStringLiteral("SENET düzenleme işlemini SENET bölümünden Yapmalısınız");
    default: break;
    }
    return QString();
}

// Decodings -------------------------------------------------------------------

namespace {

// Builds all decodings in its constructor. Several are put together from shared parts, so a change
// to such a part reaches each decoding that adds it.
struct Cozumler
{
    // Keyed by the Cozum value as an int. The entries are lists and not hashes, so caseSql()
    // writes its WHEN branches in the order given here.
    QHash<int, QVector<KodMetin>> tablo;

    Cozumler()
    {
        // Texts shared by several decodings, each written once.
        const QString cariAcilis = QStringLiteral("Cari Açılış");
        const QString odeme = yazi::odeme();
        const QString tahsilat = yazi::tahsilat();
        const QString gelenHavale = yazi::gelenHavale();
        const QString gidenHavale = yazi::gidenHavale();
        const QString girisVirman = yazi::girisVirman();
        const QString cikisVirman = yazi::cikisVirman();
        const QString hesabaVirman = yazi::hesabaVirman();
        const QString kasayaVirman = yazi::kasayaVirman();
        const QString cekGiris = yazi::cekGiris();
        const QString cekCikis = yazi::cekCikis();
        const QString cekIade = QStringLiteral("Çek İade");
        const QString senetGiris = yazi::senetGiris();
        const QString senetCikis = yazi::senetCikis();
        const QString senetIade = QStringLiteral("Senet İade");
        const QString musteriCekCikis = QStringLiteral("Müşteri Çek Çıkış");
        const QString sirketCekCikis = QStringLiteral("Şirket Çek Çıkış");
        const QString musteriSenetCikis = QStringLiteral("Müşteri Senet Çıkış");
        const QString sirketSenetCikis = QStringLiteral("Şirket Senet Çıkış");
        const QString cekTahsilat = yazi::cekTahsilat();
        const QString senetTahsilat = yazi::senetTahsilat();
        const QString cekOdeme = yazi::cekOdeme();
        const QString senetOdeme = yazi::senetOdeme();
        const QString hizmetAlis = QStringLiteral("Hizmet Alış");
        const QString hizmetSatis = QStringLiteral("Hizmet Satış");
        const QString perSatis = QStringLiteral("Per. Satış");
        const QString perIade = QStringLiteral("Per. İade");
        const QString faturaTahsilat = QStringLiteral("Fatura Tahsilat");
        const QString faturaOdeme = QStringLiteral("Fatura Ödeme");
        const QString hizFatTahsilat = QStringLiteral("HizFat. Tahsilat");
        const QString hizFatOdeme = QStringLiteral("HizFat. Ödeme");
        const QString cariyeCikis = QStringLiteral("Cariye Çıkış");

        // The client decodings share their first seven entries.
        const QVector<KodMetin> cariTemel = {
            {cariTip::CA(), cariAcilis},   {cariTip::AD(), metin::alacak()},
            {cariTip::BD(), metin::borc()}, {cariTip::KO(), odeme},
            {cariTip::KT(), tahsilat},     {cariTip::GEH(), gelenHavale},
            {cariTip::GIH(), gidenHavale},
        };
        // Kept apart from the first seven client entries because the decodings add it at different
        // places; the place changes the order of the branches, not the result.
        const QVector<KodMetin> virmanlar = {
            {cariTip::CVG(), girisVirman}, {cariTip::CVC(), cikisVirman},
        };

        // Differs from CariM below only in the texts of CG and SG, which here say that the check
        // or note is a customer's.
        tablo[int(Cozum::CariS)] = cariTemel + QVector<KodMetin>{
            {cariTip::CG(), QStringLiteral("Müşteri Çek Giriş")},
            {cariTip::MCC(), musteriCekCikis},
            {cariTip::SCC(), sirketCekCikis},
            {cariTip::SG(), QStringLiteral("Müşteri Senet Giriş")},
            {cariTip::MSC(), musteriSenetCikis},
            {cariTip::SSC(), sirketSenetCikis},
        } + virmanlar;

        tablo[int(Cozum::CariM)] = cariTemel + QVector<KodMetin>{
            {cariTip::CG(), cekGiris},
            {cariTip::MCC(), musteriCekCikis},
            {cariTip::SCC(), sirketCekCikis},
            {cariTip::SG(), senetGiris},
            {cariTip::MSC(), musteriSenetCikis},
            {cariTip::SSC(), sirketSenetCikis},
        } + virmanlar;

        // A narrower set: it has no entry for SG or for the MCC, SCC, MSC and SSC constants, so
        // such a row gets an empty text from kodMetni() and NULL from caseSql().
        tablo[int(Cozum::CariP)] = cariTemel + QVector<KodMetin>{
            {cariTip::CG(), cekGiris},
        } + virmanlar + QVector<KodMetin>{
            {QStringLiteral("CC"), cekCikis},
            {QStringLiteral("CI"), cekIade},
            {QStringLiteral("EM"), QStringLiteral("Emanet Para")},
        };

        // Codes past SG come from sources other than this suite's forms.
        tablo[int(Cozum::CariF)] = cariTemel + virmanlar + QVector<KodMetin>{
            {cariTip::CG(), cekGiris},
            {cariTip::SG(), senetGiris},
            {QStringLiteral("CC"), cekCikis},
            {QStringLiteral("CI"), cekIade},
            {QStringLiteral("SC"), senetCikis},
            {QStringLiteral("SI"), senetIade},
            {QStringLiteral("SF"), QStringLiteral("Satış Fatura")},
            {QStringLiteral("SIF"), QStringLiteral("Satış İade")},
            {QStringLiteral("AF"), QStringLiteral("Alış Fatura")},
            {QStringLiteral("AIF"), QStringLiteral("Alış İade")},
            {QStringLiteral("HAF"), hizmetAlis},
            {QStringLiteral("HSF"), hizmetSatis},
            {QStringLiteral("MCB"), QStringLiteral("Müşteri Çek Bordro")},
            {QStringLiteral("SCB"), QStringLiteral("Şirket Çek Bordro")},
            {QStringLiteral("MSB"), QStringLiteral("Müşteri Snt Bordro")},
            {QStringLiteral("SSB"), QStringLiteral("Şirket Snt Bordro")},
            {QStringLiteral("PS"), perSatis},
            {QStringLiteral("PI"), perIade},
            {QStringLiteral("FT"), faturaTahsilat},
            {QStringLiteral("FO"), faturaOdeme},
            {QStringLiteral("FHC"), QStringLiteral("Fat.Hsp Çıkış")},
            {QStringLiteral("FHG"), QStringLiteral("Fat.Hsp Giriş")},
            {QStringLiteral("HFT"), hizFatTahsilat},
            {QStringLiteral("HFO"), hizFatOdeme},
            {QStringLiteral("HFHC"), QStringLiteral("HizFat. HspÇıkış")},
            {QStringLiteral("HFHG"), QStringLiteral("HizFat. HspGiriş")},
        };

        // Decodes the one code BD and leaves any other without a text.
        tablo[int(Cozum::CariBorc)] = {{cariTip::BD(), metin::borc()}};

        // The statement's decoding is the table of cash movement types.
        QVector<KodMetin> kasaK;
        // Copied from the type table, so a new cash movement type shows up in this decoding with
        // no further change.
        for (const HareketTuru &t : kasaHareketTurleri())
            kasaK.append({t.kod, t.metin});
        tablo[int(Cozum::KasaK)] = kasaK;
        QVector<KodMetin> kasaTemel;
        // The lookup result is used without a test, so each code listed here has to stay in
        // kasaHareketTurleri(); taking one out there would make this a null dereference.
        for (const QString &k : {kasaTip::KA(), kasaTip::KG(), kasaTip::KC(), kasaTip::KO(), kasaTip::KT(),
                                 kasaTip::KVC(), kasaTip::KVG()})
            kasaTemel.append({k, kasaHareketTuru(k)->metin});

        // The finders know no CT, ST, HSV or KSV.
        tablo[int(Cozum::KasaBul)] = kasaTemel + QVector<KodMetin>{
            {QStringLiteral("CG"), QStringLiteral("Çek Girişi")},
            {QStringLiteral("CC"), cekCikis},
            {kasaTip::CO(), cekOdeme},
            {QStringLiteral("SG"), senetGiris},
            {QStringLiteral("SC"), senetCikis},
            {kasaTip::SO(), senetOdeme},
            {QStringLiteral("CI"), cekIade},
            {QStringLiteral("SI"), senetIade},
            {QStringLiteral("HAF"), hizmetAlis},
            {QStringLiteral("HSF"), hizmetSatis},
            {QStringLiteral("PS"), perSatis},
            {QStringLiteral("PI"), perIade},
            {QStringLiteral("FT"), faturaTahsilat},
            {QStringLiteral("FO"), faturaOdeme},
            {QStringLiteral("HFT"), hizFatTahsilat},
            {QStringLiteral("HFO"), hizFatOdeme},
        };

        // The first append creates the list of this decoding, the later ones extend it; the order
        // is that of bankaHareketTurleri().
        for (const HareketTuru &t : bankaHareketTurleri())
            tablo[int(Cozum::Banka)].append({t.kod, t.metin});

        tablo[int(Cozum::GcKod)] = {{gcKod::G(), metin::giris()}, {gcKod::C(), metin::cikis()}};
        tablo[int(Cozum::VadeDrm)] = {{vadeDrm::D(), metin::devam()}, {vadeDrm::T(), metin::tamam()}};
        tablo[int(Cozum::AsilCiro)] = {{asilCiro::A(), metin::asil()}, {asilCiro::C(), metin::ciro()}};

        const QString portfoyde = QStringLiteral("Portföyde");
        const QString kasayaTahsil = QStringLiteral("Kasaya Tahsil");
        const QString hesabaTahsil = QStringLiteral("Hesaba Tahsil");
        const QString caridTahsil = QStringLiteral("Caride Tahsil");
        const QString kasadanOdendi = QStringLiteral("Kasadan Ödendi");
        const QString hesaptanOdendi = QStringLiteral("Hesaptan Ödendi");
        // The five outcomes that checks and notes have in common. Status codes have their own
        // meanings: cekDurum::KT reads Kasaya Tahsil here, while kasaTip::KT reads Tahsilat, so a
        // status has to be decoded with CekDurumu or SenetDurumu.
        const QVector<KodMetin> durumSonu = {
            {cekDurum::KT(), kasayaTahsil}, {cekDurum::HT(), hesabaTahsil},
            {cekDurum::CT(), caridTahsil},  {cekDurum::KO(), kasadanOdendi},
            {cekDurum::HO(), hesaptanOdendi},
        };
        // MCC and SCC share one text, so the displayed word cannot be turned back into a code. The
        // note table below does the same with MSC and SSC.
        tablo[int(Cozum::CekDurumu)] = QVector<KodMetin>{
            {cekDurum::P(), portfoyde},
            {cekDurum::MCC(), cariyeCikis},
            {cekDurum::SCC(), cariyeCikis},
        } + durumSonu;
        tablo[int(Cozum::SenetDurumu)] = QVector<KodMetin>{
            {cekDurum::P(), portfoyde},
            {cekDurum::MSC(), cariyeCikis},
            {cekDurum::SSC(), cariyeCikis},
        } + durumSonu;
    }
};

// Built at the first call, which C++ guarantees to happen once even with several threads, and only
// read afterwards.
const Cozumler &cozumler()
{
    static const Cozumler c;
    return c;
}

} // namespace

const QVector<KodMetin> &cozumTablosu(Cozum c)
{
    // Returned for a decoding that has no table; being static, it gives the caller a reference
    // that stays valid.
    static const QVector<KodMetin> bos;
    const auto &t = cozumler().tablo;
    const auto it = t.constFind(int(c));
    return it == t.constEnd() ? bos : *it;
}

// Compares exactly, letter case and blanks included. An unknown code gives an empty text and not
// the code itself, so a caller that wants to show the code must do so on its own.
QString kodMetni(Cozum c, const QString &kod)
{
    for (const KodMetin &km : cozumTablosu(c)) {
        if (km.kod == kod)
            return km.metin;
    }
    return QString();
}

// The SQL twin of kodMetni(). For GCKOD with Cozum::GcKod it gives CASE GCKOD WHEN 'G' THEN
// 'Giriş' WHEN 'C' THEN 'Çıkış' END, and NULL for other codes. The decoding needs at least one
// entry, since a CASE without WHEN is not valid SQL.
QString caseSql(const QString &column, Cozum c)
{
    QString sql = QStringLiteral("CASE ") + column;
    for (const KodMetin &km : cozumTablosu(c))
        sql += QStringLiteral(" WHEN ") + sqlLiteral(km.kod) + QStringLiteral(" THEN ") + sqlLiteral(km.metin);
    return sql + QStringLiteral(" END");
}

// Balances -----------------------------------------------------------------------

QString bakiyeDurumCari(double bakiye)
{
    // The sign is taken after truncation, so a rest that truncation brings to zero names no side.
    // 120.50 gives Borç, -120.50 gives Alacak and 0 an empty text.
    const int s = Money::truncated(bakiye).sign();
    return s > 0 ? metin::borc() : (s < 0 ? metin::alacak() : QString());
}

QString bakiyeDurumKasa(double bakiye)
{
    // Truncated first for the same reason as in the client version; 120.50 gives Artı and -120.50
    // gives Eksi.
    const int s = Money::truncated(bakiye).sign();
    return s > 0 ? metin::arti() : (s < 0 ? metin::eksi() : QString());
}

// Everything but Cari, so bank accounts as well as cash boxes, gets the Artı and Eksi words.
QString bakiyeDurum(double bakiye, BakiyeTuru tur)
{
    return tur == BakiyeTuru::Cari ? bakiyeDurumCari(bakiye) : bakiyeDurumKasa(bakiye);
}

QString durumAlani(double bakiye, BakiyeTuru tur) { return bakiyeDurum(bakiye, tur); }

// Gives for each row the balance before it. Borc 100, 0, 50 and alacak 0, 30, 0 give 0, 100, 70
// for a client; with kasa set the signs turn and the result is 0, -100, -70. The balance after the
// last row, 120 in the client case, is not returned.
QVector<double> onceKiBakiye(const QVector<double> &borc, const QVector<double> &alacak, bool kasa)
{
    const qsizetype n = std::max(borc.size(), alacak.size());
    QVector<double> out;
    out.reserve(n);
    double toplam = 0;
    for (qsizetype i = 0; i < n; ++i) {
        // Has to come before the row is added, or each value would include its own row. Only the
        // output is truncated; the running sum keeps its full value, so cut fractions do not pile
        // up from row to row.
        out.append(Money::truncated(toplam).toDouble());
        // The lists may differ in length; the shorter one counts as zero for the rows it lacks.
        const double b = i < borc.size() ? borc.at(i) : 0.0;
        const double a = i < alacak.size() ? alacak.at(i) : 0.0;
        toplam += kasa ? a - b : b - a;
    }
    return out;
}

namespace {

// With alias BKY_ and name BORC this gives BKY_.BORC; with an empty alias just the bare name, for
// queries over a single table.
QString kolon(const QString &alias, const char *name)
{
    const QString n = QLatin1String(name);
    return alias.isEmpty() ? n : alias + QLatin1Char('.') + n;
}

// SUM is NULL when there are no rows or only NULL amounts, and one NULL side would make the whole
// difference NULL, so each side gets its own COALESCE. BORC 100 and ALACAK 30 give 70 for a client
// and -70 for a cash box or bank account.
QString bakiyeFarki(BakiyeTuru tur, const QString &alias)
{
    const QString b = QStringLiteral("COALESCE(SUM(%1), 0)").arg(kolon(alias, "BORC"));
    const QString a = QStringLiteral("COALESCE(SUM(%1), 0)").arg(kolon(alias, "ALACAK"));
    return tur == BakiyeTuru::Cari ? b + QStringLiteral(" - ") + a : a + QStringLiteral(" - ") + b;
}

} // namespace

// The difference is truncated to two places as a whole, not each sum by itself. The result is an
// aggregate expression and belongs in a select list or HAVING, not in a WHERE clause.
QString bakiyeSql(BakiyeTuru tur, const QString &alias)
{
    return truncSql(bakiyeFarki(tur, alias), 2);
}

// The column goes between the brackets of SUM unchanged, so an expression works as well as a name.
// No rows give 0, not NULL.
QString toplamSql(const QString &column, int places)
{
    return truncSql(QStringLiteral("COALESCE(SUM(%1), 0)").arg(column), places);
}

// The expression is written twice and compared as given, with no truncation here. To agree with
// bakiyeDurum(), pass one that is already truncated, such as bakiyeSql() makes. Zero and NULL both
// give NULL.
QString bakiyeDurumSql(const QString &bakiyeExpr, BakiyeTuru tur)
{
    const bool cari = tur == BakiyeTuru::Cari;
    return QStringLiteral("CASE WHEN %1 > 0 THEN %2 WHEN %1 < 0 THEN %3 END")
        .arg(bakiyeExpr, sqlLiteral(cari ? metin::borc() : metin::arti()),
             sqlLiteral(cari ? metin::alacak() : metin::eksi()));
}

// Makes a subquery that sums the account's rows up to and including the outer row, in date order
// and then by ID. With rows 5 and 9 on one day and row 7 on the next, row 9 gets the sum of 5 and
// 9, and row 7 that of all three. The outer query must select from the same table under a
// non-empty alias.
QString satirSonrasiBakiyeSql(const QString &outerAlias, BakiyeTuru tur)
{
    QString table, key;
    // Each kind of balance brings its own table and the account column that ties the inner rows to
    // the outer one.
    switch (tur) {
    case BakiyeTuru::Cari: table = QStringLiteral("TBLCARIHAR"); key = QStringLiteral("CARIID"); break;
    case BakiyeTuru::Kasa: table = QStringLiteral("TBLKASAHAR"); key = QStringLiteral("KASAID"); break;
    case BakiyeTuru::Banka: table = QStringLiteral("TBLBNKHESAPHAR"); key = QStringLiteral("HESAPID"); break;
    }
    // The inner rows need a name of their own because both sides read the same table; an outer
    // alias of BKY_ would hide the outer row and break the comparison.
    const QString in = QStringLiteral("BKY_");
    const QString o = outerAlias;
    // Puts rows without a date before the dated ones. Left as NULL, their date comparisons would
    // be unknown, and such a row would not even count itself.
    const QString ilk = QStringLiteral("DATE '0001-01-01'");
    const QString inT = QStringLiteral("COALESCE(%1.TARIH, %2)").arg(in, ilk);
    const QString oT = QStringLiteral("COALESCE(%1.TARIH, %2)").arg(o, ilk);
    // Amounts in different currencies are not added together, hence the DOVIZ condition. The ID
    // test applies only on equal dates, so a row entered late with an early date still takes its
    // place by date.
    return QStringLiteral("(SELECT %1 FROM %2 %3 WHERE %3.%4 = %5.%4 AND %3.DOVIZ = %5.DOVIZ"
                          " AND (%6 < %7 OR (%6 = %7 AND %3.ID <= %5.ID)))")
        .arg(bakiyeSql(tur, in), table, in, key, o, inT, oT);
}

} // namespace kv
