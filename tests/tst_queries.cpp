// The named queries of the data module on a real company database: every
// statement and its variants prepare and open with their parameters bound and
// return the columns the windows read; the running balances, the user filters,
// the outer-joined balance date, truncation and the state words hold on
// seeded rows.

#include "SignedIn.h"
#include "TestMain.h"

#include "data/KodDegerleri.h"
#include "data/uDmDac.h"
#include "data/uDmDacSql.h"
#include "data/uRaporlar.h"
#include "data/uGlobals.h"

#include <QtTest>

using namespace kv;

namespace {

// Runs the data module's named queries against a seeded company database and checks their columns,
// balances and texts. A test picks options with secim, has dmSorguSql build the statement, and
// opens it through ac, which binds values from parametre unless the test passes its own. The query
// objects belong to frmDmDac and are shared, so tests that change a statement generally put the
// default back. initTestCase seeds rows once, and later tests add more without removing them; Qt
// Test runs the slots in declaration order, so the tests with fixed counts and amounts must stay
// ahead of those that add rows.
QStringList cols(const char *list) { return QString::fromLatin1(list).split(QLatin1Char(' '), Qt::SkipEmptyParts); }

/// Columns each query must return (a handful the windows and reports read).
const QHash<QString, QStringList> &beklenenKolonlar()
{
    // Built once, at the first call. The lists are minimums: statements looks for each listed name
    // and ignores further columns. An empty list still demands that the query opens, while a query
    // absent from the table fails. Where a list is split over two literals, the first must end
    // with a space, or the names on both sides of the break fuse into one that no query returns.
    static const QHash<QString, QStringList> k = {
        {"QryCariListe", cols("ID UNVANSIRKET DOSYANO KAYITDURUMU")},
        {"QryCariLookup", cols("ID UNVANSIRKET")},
        {"QryCariLookup2", cols("ID UNVANSIRKET DOSYANO ISADRES VERGIDAIRE VERGINO")},
        {"QryCariKayitBul", cols("ID AYLIKMUHUCRET UNVANSIRKET")},
        {"QryCariBul", cols("ID EMAIL")},
        {"QryCariMukellef", cols("ID DOSYANO UNVANSIRKET DOVIZ AYLIKMUHUCRET")},
        {"QryCariBakiye", cols("ID CARIKOD DOSYANO UNVANSIRKET CARITIPI CALISMADRM GRUBU DEFTERTIPI CEPTEL1 "
                               "ISTELEFON AYLIKMUHUCRET KAYITDURUMU DOVIZ TOPLAMBORC TOPLAMALACAK BAKIYE DURUM")},
        {"QryCariGenelTop", cols("DOVIZ TOPLAMBORC TOPLAMALACAK BAKIYE DURUM")},
        {"QryCariTekBakiye", cols("ID UNVANSIRKET DOVIZ TOPLAMBORC TOPLAMALACAK BAKIYE DURUM")},
        {"QryCariHareket", cols("ID HRKKOD ISLEMTARIHSAAT ISLEMAYI ISLEMTIPI VADEDRM GCKOD CARIKOD UNVANSIRKET "
                                "ILGILINOT")},
        {"QryCariEkstre", cols("ID CARIID HRKKOD MODULID MODULADI ISLEMTARIHSAAT BORC ALACAK BAKIYE BAKIYEDRM DOVIZ "
                               "VADEDRM ISLEMTIPI GCKOD ILGILINOT")},
        {"QryCariBakiyeSifirla", {}},
        {"QryCariBAB", cols("DOVIZ TOPBORC TOPALACAK BAKIYE DURUM")},
        {"QryCariEkstreT", cols("ISLEMADI BORC ALACAK FARK DOVIZ")},
        {"QryCariIslemAdlari", cols("ISLEMADI")},
        {"QryCariListeMaster", cols("ID DOSYANO UNVANSIRKET")},
        {"QryCariListeDetay", cols("ID CARIID ISLEMTARIHSAAT DOVIZBRFIYAT VADEDRM ISLEMTIPI GCKOD BAKIYE BADURUM")},
        {"QryCariListeDToplam", cols("ID DOVIZ TOPBORC TOPALACAK BAKIYE")},
        {"QryCariEkstreAyTop", cols("DOVIZ TOPBORC TOPALACAK BAKIYE DURUM")},
        {"QryCariHarBul", cols("ID CARIID HRKKOD VADEDRM ISLEMTIPI GCKOD BORC ALACAK DOVIZ")},
        {"QryAylikPivotTablo", cols("UNVANSIRKET ISLEMAYI ISLEMADI TOPBORC")},
        {"QryAylikBorcDrm", cols("UNVANSIRKET ISLEMAYI ISLEMADI TOPBORC TOPALACAK BAKIYE")},
        {"QryCariIslemListesi", cols("UNVANSIRKET ISLEMADI ISLEMAYI BORC ALACAK BAKIYE DOVIZ")},
        {"QryYapilanIslemler", cols("UNVANSIRKET ISLEMAYI ISLEMADI BORC ALACAK BAKIYE DOVIZ")},
        {"QryIslemAdiTnm", cols("ID ISLEMADI ACIKLAMA TURU")},
        {"QryIslemAdiLook", cols("ID ISLEMADI")},
        {"QryIslemAdiMukellef", cols("ISLEMADI ACIKLAMA TURU")},
        {"QryIslemAdiAciklama", cols("ISLEMADI ACIKLAMA")},
        {"QryCariTipi", cols("ID CARITPI")},
        {"QryCariDefterTipi", cols("ID DEFTERTIPI")},
        {"QryCariCalDrm", cols("ID CALISMADRM")},
        {"QryParaBirim", cols("ID PARAADI")},
        {"QryTasvel", cols("ID BASLAMA BITIS DURUM")},
        {"QryKullaniciList", cols("ID KULLANICIADI TURU")},
        {"QryKullaniciList1", cols("ID KULLANICIADI TURU SIFRE")},
        {"QryKesinlestirme", cols("BASLAMATARIH BITISTARIH DURUM")},
        {"QrySirAdresBil", cols("SIRKETADI EMAIL AMPLEM")},
        {"QryKasaListe", cols("ID KASAKOD KASAADI ACIKLAMA KAYITDURUM KULLANICIID DOVIZ TOPLAMCIKIS TOPLAMGIRIS "
                              "KALAN DURUM")},
        {"QryKasaListeBul", cols("ID KASAKOD KASAADI ACIKLAMA KAYITDURUM KULLANICIID")},
        {"QryKasaLookup", cols("ID KASAADI")},
        {"QryKasaVarSay", cols("ID KAYITDURUM")},
        {"QryKasaEkstre", cols("ID KASAID CARIID HESAPID ISLEMTARIHSAAT BORC ALACAK KALAN KALANDRM ISLEMTIPI GCKOD "
                               "KASAADI UNVANSIRKET")},
        {"QryKasaKalanSifirla", {}},
        {"QryKasaBAB", cols("DOVIZ TOPLAMCIKIS TOPLAMGIRIS KALAN DURUM")},
        {"QryKasaHarBul", cols("ID KASAID CARIID HRKKOD ISLEMTIPI GCKOD KASAADI UNVANSIRKET")},
        {"QryKasaHareket", cols("ID KASAID ISLEMTARIHSAAT ISLEMTIPI GCKOD KASAADI KULLANICIID CARIKOD UNVANSIRKET")},
        {"QryKasaHesapHrkt", cols("ID CARIID HRKKOD ISLEMTARIHSAAT ISLEMTIPI BORC ALACAK UNVANSIRKET KASAADI "
                                  "KULLANICIID")},
        {"QryKasaVirmanBul", cols("ID KASAID MODULID TARIH SAAT ISLEMAYI BORC ALACAK DOVIZ ACIKLAMA")},
        {"QryHesapListe", cols("ID HSPKOD BANKAADI SUBEADI SUBEKODU HESAPNO IBANNO SWIFTKODU KAYITDURUM KULLANICIID "
                               "DOVIZ TOPLAMCIKIS TOPLAMGIRIS KALAN DURUM")},
        {"QryHesapListeBul", cols("ID HSPKOD BANKAADI IBANNO KULLANICIID")},
        {"QryHesapLookup", cols("ID IBANNO BANKAADI")},
        {"QryHesapVarSay", cols("ID KAYITDURUM")},
        {"QryBankalar", cols("ID BNKKOD BANKAADI SUBEADI SUBEKODU")},
        {"QryHesapEkstre", cols("ID HESAPID CARIID MODULID ISLEMTARIHSAAT KALAN KALANDRM ISLEMTIPI GCKOD KESORAN "
                                "KESTUTAR BANKAADI IBANNO CARIKOD UNVANSIRKET")},
        {"QryHesapKalanSifirla", {}},
        {"QryHesapBAB", cols("DOVIZ TOPGIRIS TOPCIKIS KALAN DURUM")},
        {"QryHesapHarBul", cols("ID HESAPID CARIID ISLEMTIPI GCKOD BANKAADI IBANNO CARIKOD UNVANSIRKET")},
        {"QryHesapHareket", cols("ID HESAPID ISLEMTARIHSAAT ISLEMTIPI GCKOD BANKAADI IBANNO KULLANICIID UNVANSIRKET")},
        {"QryHspVirmanBul", cols("ID HESAPID MODULID TARIH BORC ALACAK DOVIZ ACIKLAMA")},
        {"QryCekler", cols("ID CEKNO BANKAADI TUTAR CEKALINANCARI CEKVERILENCARI TAHSKASA TAHSBANKA TAHSIBANNO "
                           "ASILCIRO CEKINDURUMU DEVIR TIPI")},
        {"QrySenetler", cols("ID SENETNO SENETALINANCARI SENETVERILENCARI TAHSKASA ASILCIRO SENEDINDRM DEVIR TIPI")},
        {"QryCekBul", cols("ID CEKNO CEKALINANCARI CEKINDURUMU TIPI")},
        {"QrySenetBul", cols("ID SENETNO SENETALINANCARI SENEDINDRM TIPI")},
        {"QryNotlar", cols("ID TARIH NOTTURU NOTDURUM")},
        {"QryNotTurTanim", cols("ID TURADI")},
        {"QryNotBul", cols("ID NOTBASLIGI")},
        {"QrySerMesMakbuz", cols("ID MKOD NETUCRET")},
        {"QrySerMesMakbuzBul", cols("ID MKOD YAZIYLANETUCRET")},
    };
    return k;
}

/// The statements that only their window sets.
const QStringList kPencereninSorgulari = {QStringLiteral("QryCariVirmanBul")};

/// The variants the windows build, by query: "+"-joined options.
const QHash<QString, QStringList> &varyantlar()
{
    // Each string becomes one more data row of statements, beside the row for the default
    // statement: QryCariBakiye runs three times, plain, with tarih+ad2 and with dosyano. A query
    // without an entry runs once. A variant listed here must change the SQL, as statements fails
    // when it equals the default.
    static const QHash<QString, QStringList> v = {
        {"QryCariBakiye", {"tarih+ad2", "dosyano"}},
        {"QryCariHareket", {"kullanici+tarih"}},
        {"QryCariEkstre", {"kullanici+tarih"}},
        {"QryCariListeMaster", {"tek"}},
        {"QryCariListeDetay", {"kullanici+tarih+borc"}},
        {"QryCariListeDToplam", {"tarih"}},
        {"QryCariEkstreAyTop", {"tarih"}},
        {"QryCariIslemListesi", {"kullanici"}},
        {"QryKasaListe", {"kullanici+bakiye"}},
        {"QryKasaLookup", {"kullanici"}},
        {"QryKasaEkstre", {"kullanici+tarih"}},
        {"QryKasaHareket", {"kullanici+tarih"}},
        {"QryKasaHesapHrkt", {"kullanici+tarih"}},
        {"QryHesapListe", {"kullanici+bakiye"}},
        {"QryHesapLookup", {"kullanici"}},
        {"QryHesapEkstre", {"kullanici+tarih"}},
        {"QryHesapHareket", {"kullanici+tarih"}},
    };
    return v;
}

// Turns a variant text into the options dmSorguSql takes: "kullanici+tarih" sets yonetici to false
// and tarihAraligi to true and leaves the rest at their defaults. An empty text gives the default
// selection. A word not listed below is skipped silently; statements notices it only if the
// resulting SQL is the default one.
SorguSecimi secim(const QString &varyant)
{
    SorguSecimi s;
    for (const QString &o : varyant.split(QLatin1Char('+'), Qt::SkipEmptyParts)) {
        if (o == QLatin1String("kullanici"))
            s.yonetici = false;
        else if (o == QLatin1String("tarih"))
            s.tarihAraligi = true;
        else if (o == QLatin1String("bakiye"))
            s.bakiyeTarihi = true;
        else if (o == QLatin1String("borc"))
            s.sadeceBorclar = true;
        else if (o == QLatin1String("dosyano"))
            s.dosyaNoSirasi = true;
        else if (o == QLatin1String("tek"))
            s.tekCari = true;
        else if (o == QLatin1String("ad2")) {
            // Names go together with a date range, so this option switches the range on as well;
            // "ad2" alone and "tarih+ad2" select the same thing.
            s.tarihAraligi = true;
            // Two names call for two parameters, IA0 and IA1, and parametre has a value for just
            // these two.
            s.islemAdiSayisi = 2;
        }
    }
    return s;
}

/// The per-client totals as the balance list read them before it summed the
/// movements per client first: clients joined to every movement, grouped by
/// the client's columns and the currency.
QString birlesikBakiyeSql(const QString &ad, const SorguSecimi &s)
{
    auto as = [](const QString &e, const char *n) { return e + QStringLiteral(" AS ") + QLatin1String(n); };
    // The amounts come from the same SQL builders the data module offers, so a difference in the
    // comparison points to the shape of the join rather than to the arithmetic. The balance
    // expression is kept in a variable because DURUM needs it again, and a select list cannot
    // refer to its own alias BAKIYE.
    const QString bakiye = bakiyeSql(BakiyeTuru::Cari, QStringLiteral("CH"));
    // The order of these columns matters: the comparison checks the field lists as well as the
    // rows.
    const QString toplamlar = as(toplamSql(QStringLiteral("CH.BORC"), 3), "TOPLAMBORC") + QStringLiteral(", ")
                              + as(toplamSql(QStringLiteral("CH.ALACAK"), 3), "TOPLAMALACAK") + QStringLiteral(", ")
                              + as(bakiye, "BAKIYE") + QStringLiteral(", ")
                              + as(bakiyeDurumSql(bakiye, BakiyeTuru::Cari), "DURUM");
    // Passive clients are left out in all three shapes. The inner joins below drop two further
    // cases by themselves: a client without movements and a movement without a client.
    const QString aktif = QStringLiteral("(C.KAYITDURUMU = 'Aktif')");
    // Grand totals group by currency alone and return here, before any option is looked at, so a
    // range or names in s have no effect on them.
    if (ad == QLatin1String("QryCariGenelTop"))
        return QStringLiteral("SELECT CH.DOVIZ, ") + toplamlar
               + QStringLiteral(" FROM TBLCARIHAR CH INNER JOIN TBLCARIKAYIT C ON (C.ID = CH.CARIID) WHERE ") + aktif
               + QStringLiteral(" GROUP BY CH.DOVIZ ORDER BY CH.DOVIZ");
    // The single-client statement is chosen by its name, not by s.tekCari. It filters by :CID,
    // ignores range and names, and is ordered by DOSYANO.
    const bool tek = ad == QLatin1String("QryCariTekBakiye");
    // One list serves both SELECT and GROUP BY, since a column selected outside an aggregate must
    // also be grouped; a column added here reaches both places.
    const QString cari = QStringLiteral("C.ID, C.CARIKOD, C.DOSYANO, C.UNVANSIRKET, C.CARITIPI, C.CALISMADRM, C.GRUBU,"
                                        " C.DEFTERTIPI, C.CEPTEL1, C.ISTELEFON, C.AYLIKMUHUCRET, C.KAYITDURUMU");
    // The conditions are joined with AND, and the first is always present, so WHERE is never left
    // empty.
    QStringList kosul = {aktif};
    if (tek)
        kosul << QStringLiteral("(C.ID = :CID)");
    else if (s.tarihAraligi) {
        kosul << QStringLiteral("(CH.TARIH BETWEEN :Tarih1 AND :Tarih2)");
        // Exactly two names are handled, the number that secim sets for "ad2"; with another count
        // the range would apply without a name filter.
        if (s.islemAdiSayisi == 2)
            kosul << QStringLiteral("(CH.ISLEMADI IN (:IA0, :IA1))");
    }
    // The conditional at the end covers the whole of "tek || s.dosyaNoSirasi", because || binds
    // tighter than ?:. A single client or the dosyano option sorts by DOSYANO, anything else by
    // UNVANSIRKET.
    return QStringLiteral("SELECT ") + cari + QStringLiteral(", CH.DOVIZ, ") + toplamlar
           + QStringLiteral(" FROM TBLCARIKAYIT C INNER JOIN TBLCARIHAR CH ON (CH.CARIID = C.ID) WHERE ")
           + kosul.join(QStringLiteral(" AND ")) + QStringLiteral(" GROUP BY ") + cari
           + QStringLiteral(", CH.DOVIZ ORDER BY C.") + (tek || s.dosyaNoSirasi ? QStringLiteral("DOSYANO") : QStringLiteral("UNVANSIRKET"));
}

} // namespace

// One object runs all the tests, so its ids and the seeded rows are shared between them. init
// restores the user before each run, but the SQL of a query and any inserted rows carry over to
// the next test.
class TestQueries : public QObject
{
    Q_OBJECT
    std::unique_ptr<kvtest::SignedIn> m_db;
    // Keys of the seeded rows as the database assigned them, 0 until initTestCase has run.
    // m_bosKasa is a box with no movements and no user; m_ozelKasa belongs to the administrator,
    // so the other user must not be offered it.
    qint64 m_cari = 0, m_bosKasa = 0, m_ozelKasa = 0, m_hesap = 0, m_cek = 0;
    // The client's two TL movements in date order: the debit of 100 on 10 January, then the credit
    // of 87.65 on 15 January.
    qint64 m_har[2] = {0, 0};
    // m_admin keeps the id the fixture signed in with, so that init can put it back after a test
    // has switched AktifKullaniciID to m_kullanici.
    int m_kullanici = 0, m_admin = 0;
    // Read once, so seeded dates and queried ranges stay in the same year even if the run passes
    // midnight on New Year's Eve.
    int m_yil = 0;

    QDate gun(int ay, int g) const { return QDate(m_yil, ay, g); }

    // Inserts one row and returns its ID. The statement must be a single-row insert into a table
    // with an ID column, because the RETURNING clause is appended to it. Values go by position:
    // the first to :P0, the second to :P1, and so on. An empty QVariant() leaves its column
    // without a value. Nothing is committed here; the caller does that once its rows are in.
    qint64 ekle(const QString &sql, const QVariantList &values)
    {
        fb::Query q(frmDmDac->FDTransSORGU, sql + QStringLiteral(" RETURNING ID"));
        for (int i = 0; i < values.size(); ++i)
            q.bind(QStringLiteral("P%1").arg(i), values.at(i));
        return q.exec().value(QStringLiteral("ID")).toLongLong();
    }

    /// A value for every parameter name the statements use.
    QVariant parametre(const QString &name) const
    {
        // Names are compared in upper case, so :Tarih1 and :TARIH1 get the same value.
        const QString n = name.toUpper();
        if (n == QLatin1String("CID"))
            return m_cari;
        // Both names mean the default box here. Where :ID stands for something else, as in the
        // account totals, the test has to pass its own value to ac.
        if (n == QLatin1String("KID") || n == QLatin1String("ID"))
            return m_db->kasaId();
        if (n == QLatin1String("HID"))
            return m_hesap;
        // Any number does for these: the statements that use them are checked for their columns,
        // which are there even when no row matches.
        if (n == QLatin1String("CHID") || n == QLatin1String("KHID") || n == QLatin1String("HHID")
            || n == QLatin1String("MID") || n == QLatin1String("SID") || n == QLatin1String("NID"))
            return 1;
        if (n == QLatin1String("DV"))
            return doviz::tl();
        if (n == QLatin1String("MADI"))
            return modulAdi::virman();
        if (n == QLatin1String("IT"))
            return kasaTip::KVC();
        // Together with TARIH1 on 1 January this spans the whole seeding year, so a default range
        // leaves out no seeded movement. Tests that need a cut pass their own dates.
        if (n == QLatin1String("TRH") || n == QLatin1String("TARIH2"))
            return gun(12, 31);
        if (n == QLatin1String("TARIH1"))
            return gun(1, 1);
        if (n == QLatin1String("CTIPI") || n == QLatin1String("STIPI"))
            return cekTipi::musteri();
        // The first office-internal name is also the name of a seeded debit. IA0 and IA1 are the
        // pair that the two-name variant asks for.
        if (n == QLatin1String("IA") || n == QLatin1String("ISAD") || n == QLatin1String("IA0"))
            return YoneticiIslemAdlari().first();
        if (n == QLatin1String("IA1"))
            return QStringLiteral("DANIŞMANLIK");
        if (n == QLatin1String("AY") || n == QLatin1String("ISLAY"))
            return ayAdi(1);
        return QVariant(QMetaType(QMetaType::UnknownType)); // no value: the test fails on it
    }

    // Gives a query new SQL, binds what that SQL asks for and opens it. A value in ozel wins over
    // parametre and is looked up by the name exactly as parameterNames gives it; an entry the
    // statement does not ask for is simply not used. A failed check returns from this helper only,
    // with the query still closed, so a caller that must stop has to ask
    // QTest::currentTestFailed().
    void ac(DataQuery &q, const QString &sql, const QHash<QString, QVariant> &ozel = {})
    {
        q.close();
        q.setSql(sql);
        // The query objects outlive a test, so values bound by an earlier one are dropped before
        // the new names are filled in.
        q.clearBindings();
        for (const QString &p : q.parameterNames()) {
            const QVariant v = ozel.contains(p) ? ozel.value(p) : parametre(p);
            QVERIFY2(v.isValid(), qPrintable(QStringLiteral("no test value for parameter :") + p));
            q.bind(p, v);
        }
        q.open();
    }

    // One value per row, in row order and with nulls kept in place, so a test can compare a whole
    // column at once.
    QVector<QVariant> sutun(const DataQuery &q, const QString &field) const
    {
        QVector<QVariant> v;
        for (int r = 0; r < q.count(); ++r)
            v << q.value(r, field);
        return v;
    }

private slots:
    void initTestCase()
    {
        // The fixture has to exist first: the inserts below use the data module's transaction, and
        // the signed-in user's id and the default box are taken from it.
        m_db = std::make_unique<kvtest::SignedIn>();
        m_yil = QDate::currentDate().year();
        m_admin = AktifKullaniciID;
        // A second user who is not an administrator. Tests switch to this id to see what the user
        // filters hide.
        m_kullanici = int(ekle(QStringLiteral("INSERT INTO TBLKULLKAYIT (KULLANICIADI, TURU) VALUES (:P0, :P1)"),
                               {QStringLiteral("ALİ"), kullaniciTuru::kullanici()}));
        m_cari = ekle(QStringLiteral("INSERT INTO TBLCARIKAYIT (CARIKOD, DOSYANO, UNVANSIRKET, CARITIPI, KAYITDURUMU,"
                                     " DOVIZ) VALUES ('CR0000000000001', '001', 'ALFA LTD', :P0, :P1, 'TL')"),
                      {islemAdiTuru::mukellef(), kayitDurum::aktif()});
        ekle(QStringLiteral("INSERT INTO TBLISLEMADITNM (ISLEMADI, ACIKLAMA, TURU) VALUES (:P0, 'AYLIK', :P1)"),
             {YoneticiIslemAdlari().first(), islemAdiTuru::mukellef()});
        // TL: a debit named with an office-internal name, then a credit without a name.
        const QString har = QStringLiteral("INSERT INTO TBLCARIHAR (CARIID, ISLEMADI, TARIH, SAAT, ISLEMAYI, BORC,"
                                           " ALACAK, DOVIZ, ISLEMTIPI, GCKOD, VADEDRM) VALUES (:P0, :P1, :P2, '10:00',"
                                           " :P3, :P4, :P5, :P6, :P7, :P8, :P9)");
        // The amounts are picked for their difference: in binary floating point 100 - 87.65 is
        // slightly below 12.35, so cutting it to two decimals would give 12.34. The totals tests
        // depend on exactly these two values.
        m_har[0] = ekle(har, {m_cari, YoneticiIslemAdlari().first(), gun(1, 10), ayAdi(1), 100.0, QVariant(),
                              doviz::tl(), cariTip::BD(), gcKod::C(), vadeDrm::D()});
        m_har[1] = ekle(har, {m_cari, QVariant(), gun(1, 15), ayAdi(1), QVariant(), 87.65, doviz::tl(),
                              cariTip::KT(), gcKod::G(), vadeDrm::D()});
        // A movement in a second currency, which the TL statement must leave out and the totals
        // must list on a row of its own. Its name is not an office-internal one, so it stays
        // visible to ordinary users.
        ekle(har, {m_cari, QStringLiteral("DANIŞMANLIK"), gun(1, 20), ayAdi(1), 50.0, QVariant(), doviz::dolar(),
                   cariTip::BD(), gcKod::C(), vadeDrm::D()});
        // Boxes: the signed-in fixture's default box with movements, an empty
        // one for nobody and one assigned to the administrator.
        const QString kasaHar = QStringLiteral("INSERT INTO TBLKASAHAR (KASAID, CARIID, TARIH, BORC, ALACAK, DOVIZ,"
                                               " ISLEMTIPI, GCKOD, ISLEMADI) VALUES (:P0, :P1, :P2, :P3, :P4, 'TL',"
                                               " :P5, :P6, :P7)");
        // Money in before money out, with the end of January between them: the box stands at 87.65
        // on 31 January and at 87.65 - 100 = -12.35 after 1 February.
        ekle(kasaHar, {m_db->kasaId(), m_cari, gun(1, 15), QVariant(), 87.65, kasaTip::KT(), gcKod::G(), QVariant()});
        ekle(kasaHar, {m_db->kasaId(), QVariant(), gun(2, 1), 100.0, QVariant(), kasaTip::KC(), gcKod::C(),
                       QStringLiteral("KIRTASİYE")});
        // No user is given, which makes this box open to everyone in the pickers, and no movement
        // is ever added to it, which makes it the empty case of the box list.
        m_bosKasa = ekle(QStringLiteral("INSERT INTO TBLKASAKAYIT (KASAKOD, KASAADI, KAYITDURUM) VALUES ('KS00002',"
                                        " 'YEDEK', :P0)"),
                         {kayitDurum::diger()});
        m_ozelKasa = ekle(QStringLiteral("INSERT INTO TBLKASAKAYIT (KASAKOD, KASAADI, KAYITDURUM, KULLANICIID)"
                                         " VALUES ('KS00003', 'ÖZEL', :P0, :P1)"),
                          {kayitDurum::diger(), m_admin});
        m_hesap = ekle(QStringLiteral("INSERT INTO TBLBNKHESAPKAYIT (HSPKOD, BANKAADI, IBANNO, KAYITDURUM)"
                                      " VALUES ('HK000001', 'ZİRAAT', 'TR01', :P0)"),
                       {kayitDurum::varsayilan()});
        // The only money on the account at this stage, so its total is 200 in and a positive
        // balance until oneReadForStatementAndTotals adds more.
        ekle(QStringLiteral("INSERT INTO TBLBNKHESAPHAR (HESAPID, CARIID, TARIH, ALACAK, DOVIZ, ISLEMTIPI, GCKOD)"
                            " VALUES (:P0, :P1, :P2, 200, 'TL', :P3, :P4)"),
             {m_hesap, m_cari, gun(1, 20), bankaTip::GEH(), gcKod::G()});
        // The cheque points to the client through ALCARIID; the cheque list has to turn that key
        // into the name ALFA LTD and the stored codes into words.
        m_cek = ekle(QStringLiteral("INSERT INTO TBLCEKLER (CEKNO, ASILCIRO, TUTAR, DOVIZ, ALCARIID, CEKINDURUMU, TIPI)"
                                    " VALUES ('C-1', :P0, 500, 'TL', :P1, :P2, :P3)"),
                     {asilCiro::A(), m_cari, cekDurum::P(), cekTipi::musteri()});
        ekle(QStringLiteral("INSERT INTO TBLSENETLER (SENETNO, ASILCIRO, TUTAR, DOVIZ, ALCARIID, SENEDINDRM, TIPI)"
                            " VALUES ('S-1', :P0, 300, 'TL', :P1, :P2, :P3)"),
             {asilCiro::C(), m_cari, cekDurum::P(), cekTipi::musteri()});
        // The named queries see committed rows only. The retaining form keeps the transaction
        // usable, so later tests can go on inserting through it.
        frmDmDac->FDTransSORGU.commitRetaining();
    }
    void cleanupTestCase() { m_db.reset(); }
    void init()
    {
        // Runs before each test function and each of its data rows. A failed check leaves its test
        // at once, so a switch of user made there is undone here and not at the end of that test.
        m_db->setUserType(kullaniciTuru::yonetici());
        AktifKullaniciID = m_admin;
    }

    // Each named query: its statement (and each variant a window builds)
    // opens with every parameter bound and returns the expected columns.
    void statements_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("varyant");
        // The rows come from the data module's own list, so a query added there is tested without
        // a change here and fails until its columns are listed. Queries without a default
        // statement have nothing to open and are left to onlyWindowQueriesAreEmpty.
        for (DataQuery *q : frmDmDac->queries()) {
            if (q->defaultSql().isEmpty())
                continue;
            QTest::newRow(qPrintable(q->name())) << q->name() << QString();
            for (const QString &v : varyantlar().value(q->name()))
                QTest::newRow(qPrintable(q->name() + QLatin1Char('/') + v)) << q->name() << v;
        }
    }
    void statements()
    {
        QFETCH(QString, ad);
        QFETCH(QString, varyant);
        DataQuery *q = frmDmDac->query(ad);
        QVERIFY(q);
        QVERIFY2(beklenenKolonlar().contains(ad), "no expected columns listed for this query");
        // An empty variant gives the default options, so the plain row also goes through
        // dmSorguSql rather than straight to the stored default.
        const QString sql = dmSorguSql(ad, secim(varyant));
        // Catches a misspelt option, which secim would skip, and an option the statement does not
        // react to; either would otherwise pass as a second run of the default.
        if (!varyant.isEmpty())
            QVERIFY2(sql != q->defaultSql(), "the variant builds the default statement");
        ac(*q, sql);
        // ac cannot end this function by itself. Going on with a query that did not open would
        // only add misleading messages about missing columns.
        if (QTest::currentTestFailed())
            return;
        for (const QString &c : beklenenKolonlar().value(ad))
            QVERIFY2(q->hasField(c), qPrintable(QStringLiteral("missing column ") + c));
        // Other tests use the same object, so it is handed back closed and with its default
        // statement.
        q->close();
        q->resetSql();
    }

    // Compares the complete list, so it fails in both directions: when a query loses its default
    // statement and when the listed one gains one.
    void onlyWindowQueriesAreEmpty()
    {
        QStringList bos;
        for (DataQuery *q : frmDmDac->queries())
            if (q->defaultSql().isEmpty())
                bos << q->name();
        QCOMPARE(bos, kPencereninSorgulari);
    }

    // The statement rows carry the balance of the rows above them (0 first),
    // computed after the fetch in TARIH, ID order; the decoded texts are the
    // code values' own.
    void runningBalance()
    {
        // The default parameters select the seeded client and TL, which leaves the debit of 100
        // and the credit of 87.65; the dollar movement stays out.
        DataQuery &q = frmDmDac->QryCariEkstre;
        ac(q, q.defaultSql());
        QCOMPARE(q.count(), 2);
        QCOMPARE(q.value(0, "ID").toLongLong(), m_har[0]);
        // BAKIYE is the balance before the row and BAKIYEDRM the balance after it. Row 0 starts at
        // 0; row 1 starts at 0 + 100 = 100 and ends at 100 - 87.65 = 12.35.
        QCOMPARE(q.value(0, "BAKIYE").toDouble(), 0.0);
        QCOMPARE(q.value(1, "BAKIYE").toDouble(), 100.0); // first row's BORC - ALACAK
        QCOMPARE(q.value(1, "BAKIYEDRM").toDouble(), 12.35);
        QCOMPARE(q.value(0, "ISLEMTIPI").toString(), kodMetni(Cozum::CariS, cariTip::BD()));
        QCOMPARE(q.value(1, "GCKOD").toString(), metin::giris());
        QCOMPARE(q.value(1, "VADEDRM").toString(), metin::devam());

        // A refresh recomputes; a range restarts at 0 on its first row.
        ac(q, dmSorguSql(q.name(), secim("tarih")), {{"TARIH1", gun(1, 12)}, {"TARIH2", gun(1, 31)}});
        // The range starts on 12 January, after the debit of the 10th, so only the credit is left.
        // Nothing is carried in from before: the row starts at 0 and ends at -87.65.
        QCOMPARE(q.count(), 1);
        QCOMPARE(q.value(0, "BAKIYE").toDouble(), 0.0);
        QCOMPARE(q.value(0, "BAKIYEDRM").toDouble(), -87.65);

        // The cash statement runs money in minus money out.
        DataQuery &k = frmDmDac->QryKasaEkstre;
        ac(k, k.defaultSql());
        // The sign is the reverse of the client statement: ALACAK adds and BORC subtracts. The
        // first row starts at 0 and brings in 87.65, the second starts there and pays 100, ending
        // at -12.35.
        QCOMPARE(sutun(k, "KALAN"), (QVector<QVariant>{0.0, 87.65}));
        QCOMPARE(k.value(1, "KALANDRM").toDouble(), -12.35);
        q.resetSql();
    }

    // Users who are not administrators lose the office-internal names only:
    // a movement without a name stays, in the statement and in the lists.
    void nullNameShownToUser()
    {
        // Both halves of the session are switched, the type and the id, because
        // SorguSecimi::oturum() takes the options from the signed-in user and not from an
        // argument.
        m_db->setUserType(kullaniciTuru::kullanici());
        AktifKullaniciID = m_kullanici;
        const SorguSecimi s = SorguSecimi::oturum();
        QVERIFY(!s.yonetici);
        DataQuery &q = frmDmDac->QryCariEkstre;
        ac(q, dmSorguSql(q.name(), s));
        // The debit of 100 carries an office-internal name and disappears. In SQL a plain NOT IN
        // is unknown for a NULL name and would drop the credit as well, which is the case this
        // line guards.
        QCOMPARE(sutun(q, "ID"), QVector<QVariant>{m_har[1]});
        // A hidden row does not count in the running balance either: the credit starts at 0, not
        // at the 100 the administrator sees.
        QCOMPARE(q.value(0, "BAKIYE").toDouble(), 0.0);

        DataQuery &h = frmDmDac->QryCariHareket;
        ac(h, dmSorguSql(h.name(), s));
        QCOMPARE(h.count(), 2); // the DOLAR debit and the unnamed credit

        DataQuery &k = frmDmDac->QryKasaHareket;
        // In this variant :KID carries the user's id and not a box, so the box id that parametre
        // would supply is overridden.
        ac(k, dmSorguSql(k.name(), s), {{"KID", m_kullanici}});
        QCOMPARE(k.count(), 2); // the unnamed collection is kept
        q.resetSql();
        h.resetSql();
        k.resetSql();
    }

    // A balance date stands in the join: a box without movements up to that
    // date is still listed, with an empty currency and 0.
    void emptyBoxListedWithZero()
    {
        DataQuery &q = frmDmDac->QryKasaListe;
        // The date lies between the two movements of the default box, so a single read shows both
        // a box with a balance and one with nothing to sum.
        ac(q, dmSorguSql(q.name(), secim("bakiye")), {{"TRH", gun(1, 31)}});
        const int bos = q.locate("ID", m_bosKasa);
        QVERIFY(bos >= 0);
        // The outer join finds no movement for this box, so its currency is null. The sums are
        // still 0 rather than null, while the state word stays empty.
        QVERIFY(q.value(bos, "DOVIZ").isNull());
        QCOMPARE(q.value(bos, "KALAN").toDouble(), 0.0);
        QCOMPARE(q.value(bos, "TOPLAMGIRIS").toDouble(), 0.0);
        QVERIFY(q.value(bos, "DURUM").isNull());
        const int merkez = q.locate("ID", m_db->kasaId());
        QCOMPARE(q.value(merkez, "KALAN").toDouble(), 87.65); // the February payment is after the date
        QCOMPARE(q.value(merkez, "DURUM").toString(), metin::arti());

        // Before any movement every box still shows, at 0.
        ac(q, dmSorguSql(q.name(), secim("bakiye")), {{"TRH", gun(1, 1)}});
        // The default box, YEDEK and ÖZEL. The earliest box movement is on 15 January, so on the
        // 1st all three are in the empty case.
        QCOMPARE(q.count(), 3);
        for (int r = 0; r < q.count(); ++r)
            QCOMPARE(q.value(r, "KALAN").toDouble(), 0.0);
        q.resetSql();
    }

    // Balances truncate through NUMERIC, so 100 - 87.65 is 12.35, not 12.34;
    // the totals' state word is computed after the fetch.
    void totalsTruncateAndState()
    {
        DataQuery &c = frmDmDac->QryCariBAB;
        ac(c, c.defaultSql());
        // Rows are found by currency and not by position, as the client has one total in TL and
        // one in dollars.
        const int tl = c.locate("DOVIZ", doviz::tl());
        QVERIFY(tl >= 0);
        QCOMPARE(c.value(tl, "BAKIYE").toDouble(), 12.35);
        QCOMPARE(c.value(tl, "TOPALACAK").toDouble(), 87.65);
        QCOMPARE(c.value(tl, "DURUM").toString(), metin::borc());
        // The dollar row holds just the debit of 50, so it is in debt independently of the TL row.
        QCOMPARE(c.value(c.locate("DOVIZ", doviz::dolar()), "DURUM").toString(), metin::borc());

        DataQuery &b = frmDmDac->QryCariBakiye;
        ac(b, b.defaultSql());
        // Takes the first TL row as the seeded client's; the further clients with TL movements are
        // added only by a later test.
        QCOMPARE(b.value(b.locate("DOVIZ", doviz::tl()), "BAKIYE").toDouble(), 12.35);
        QCOMPARE(b.value(b.locate("DOVIZ", doviz::tl()), "DURUM").toString(), metin::borc());

        DataQuery &k = frmDmDac->QryKasaBAB;
        ac(k, k.defaultSql());
        // Money in minus money out, 87.65 - 100. The box holds only TL at this point, so row 0 is
        // the whole result.
        QCOMPARE(k.value(0, "KALAN").toDouble(), -12.35);
        QCOMPARE(k.value(0, "DURUM").toString(), metin::eksi());

        DataQuery &h = frmDmDac->QryHesapBAB;
        // Here :ID is an account, while parametre would give the box id for that name.
        ac(h, h.defaultSql(), {{"ID", m_hesap}});
        QCOMPARE(h.value(0, "TOPGIRIS").toDouble(), 200.0);
        QCOMPARE(h.value(0, "DURUM").toString(), metin::arti());

        DataQuery &cek = frmDmDac->QryCekler;
        ac(cek, cek.defaultSql());
        // The expected words come from the same code tables the program uses, so a changed wording
        // does not break the test but a wrong mapping does.
        QCOMPARE(cek.value(0, "CEKINDURUMU").toString(), kodMetni(Cozum::CekDurumu, cekDurum::P()));
        QCOMPARE(cek.value(0, "ASILCIRO").toString(), metin::asil());
        QCOMPARE(cek.value(0, "CEKALINANCARI").toString(), QStringLiteral("ALFA LTD"));
    }

    // The box and account pickers of a user who is not an administrator offer
    // what is assigned to nobody or to them, at every reopening.
    void lookupsFollowTheUser()
    {
        DataQuery &k = frmDmDac->QryKasaLookup;
        // Sets the picker statements for the signed-in user. They keep that SQL until the next
        // call, so it has to be repeated after each change of user.
        kutuSecimleriniUygula();
        k.open();
        QCOMPARE(k.count(), 3);

        m_db->setUserType(kullaniciTuru::misafir());
        AktifKullaniciID = m_kullanici;
        kutuSecimleriniUygula(); // reopens the open lookup
        // ÖZEL drops out because it belongs to the administrator; the default box and YEDEK have
        // no user and remain. A guest is treated like any other user who is not an administrator.
        QCOMPARE(k.count(), 2);
        QCOMPARE(k.locate("ID", m_ozelKasa), -1);
        // A refresh must run the user's statement again and not fall back to the full list.
        k.refresh();
        QCOMPARE(k.count(), 2);
        frmDmDac->QryHesapLookup.open();
        // The account was seeded without a user, so it is offered to this one too.
        QCOMPARE(frmDmDac->QryHesapLookup.count(), 1);

        // init restores the user but not the SQL of the pickers, so the administrator's statements
        // are put back here for the tests that follow.
        m_db->setUserType(kullaniciTuru::yonetici());
        AktifKullaniciID = m_admin;
        kutuSecimleriniUygula();
        QCOMPARE(k.count(), 3);
        k.close();
        frmDmDac->QryHesapLookup.close();
    }

    // The printed statement: the balance after each row over the whole
    // account; brought forward exactly what the range leaves out before it.
    void printDetail()
    {
        EkstreBaskiAyari s;
        s.kullaniciTuru = kullaniciTuru::yonetici();
        s.doviz = doviz::tl();
        s.baslama = gun(1, 12);
        s.bitis = gun(1, 31);
        // One call fills three queries: the detail rows, the amount brought forward and the
        // totals. The checks below read all three without opening them.
        ekstreDetayiniKur(s, m_cari);
        DataQuery &d = frmDmDac->QryCariListeDetay;
        QCOMPARE(d.count(), 1);
        // The debit of 10 January is outside the range and still counts: 100 - 87.65 = 12.35. This
        // differs from the statement on screen, which restarts at 0 and shows -87.65 for the same
        // row and range.
        QCOMPARE(d.value(0, "BAKIYE").toDouble(), 12.35);
        QCOMPARE(d.value(0, "BADURUM").toString(), metin::borc());
        // Just the debit of 10 January lies before the range, so exactly 100 is brought forward.
        // Adding the printed credit leads to the balance of the detail row.
        QCOMPARE(frmDmDac->QryCariListeDToplam.value(0, "BAKIYE").toDouble(), 100.0);
        QCOMPARE(frmDmDac->QryCariEkstreAyTop.value(0, "DURUM").toString(), metin::borc());

        // Without a range the detail lists every row: nothing is brought forward.
        s.bitis = QDate();
        // An invalid end date alone means no range; baslama is still 12 January and is not
        // applied.
        ekstreDetayiniKur(s, m_cari);
        QCOMPARE(d.count(), 2);
        QVERIFY(frmDmDac->QryCariListeDToplam.isEmpty());
        QVERIFY(frmDmDac->QryCariEkstreAyTop.isEmpty());
    }

    // The balance list sums each client's movements per currency before it
    // joins the clients; it gives the rows the join-then-group shape gave.
    void balanceListAsTheJoinGave_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("varyant");
        // The cases cover the three shapes birlesikBakiyeSql can build and, for the list, both
        // sort orders and both filters. "ad2" includes the range, so the last list case filters by
        // dates and names together.
        QTest::newRow("initial") << "QryCariBakiye" << "";
        QTest::newRow("list") << "QryCariBakiye" << "dosyano";
        QTest::newRow("range") << "QryCariBakiye" << "tarih";
        QTest::newRow("range and names") << "QryCariBakiye" << "ad2";
        QTest::newRow("one client") << "QryCariTekBakiye" << "";
        QTest::newRow("grand totals") << "QryCariGenelTop" << "";
    }
    void balanceListAsTheJoinGave()
    {
        QFETCH(QString, ad);
        QFETCH(QString, varyant);
        const SorguSecimi s = secim(varyant);
        fb::Transaction &tr = frmDmDac->FDTransSORGU;
        // more clients: two currencies and a row without one, a passive
        // client, a client without movements, a movement without a client
        static bool kuruldu = false;
        // The function runs once for each data row, but the clients are inserted only the first
        // time; otherwise they and their movements would pile up from row to row. They are not
        // part of initTestCase because the earlier tests count on fewer rows.
        if (!kuruldu) {
        kuruldu = true;
        const qint64 ikinci = ekle(QStringLiteral("INSERT INTO TBLCARIKAYIT (CARIKOD, DOSYANO, UNVANSIRKET, KAYITDURUMU)"
                                                  " VALUES ('CR0000000000002', '002', 'BETA AŞ', :P0)"),
                                   {kayitDurum::aktif()});
        const qint64 pasif = ekle(QStringLiteral("INSERT INTO TBLCARIKAYIT (CARIKOD, DOSYANO, UNVANSIRKET, KAYITDURUMU)"
                                                 " VALUES ('CR0000000000003', '003', 'GAMA', :P0)"),
                                  {kayitDurum::pasif()});
        ekle(QStringLiteral("INSERT INTO TBLCARIKAYIT (CARIKOD, DOSYANO, UNVANSIRKET, KAYITDURUMU)"
                            " VALUES ('CR0000000000004', '004', 'DELTA', :P0)"),
             {kayitDurum::aktif()});
        const QString har = QStringLiteral("INSERT INTO TBLCARIHAR (CARIID, ISLEMADI, TARIH, BORC, ALACAK, DOVIZ)"
                                           " VALUES (:P0, :P1, :P2, :P3, :P4, :P5)");
        // The third decimals would expose a version that cuts each movement before summing: 10.125
        // - 0.004 is 10.121. The two names are the ones bound to IA0 and IA1, so both rows pass
        // the name filter.
        ekle(har, {ikinci, QStringLiteral("DANIŞMANLIK"), gun(1, 3), 10.125, QVariant(), doviz::tl()});
        ekle(har, {ikinci, YoneticiIslemAdlari().first(), gun(1, 4), QVariant(), 0.004, doviz::tl()});
        // Equal debit and credit give a balance of 0 that must still be listed, and the February
        // date puts the row outside the January range.
        ekle(har, {ikinci, QVariant(), gun(2, 4), 30.0, 30.0, doviz::euro()});
        // Grouping gathers rows without a currency in a group of their own. A rewrite that matched
        // currencies with = would lose it, since NULL equals nothing.
        ekle(har, {ikinci, QVariant(), gun(1, 5), 7.0, QVariant(), QVariant()});
        ekle(har, {pasif, QVariant(), gun(1, 6), 99.0, QVariant(), doviz::tl()});
        // Belongs to no client, so its 55 must not reach the grand totals, even though they show
        // no client column.
        ekle(har, {QVariant(), QVariant(), gun(1, 7), 55.0, QVariant(), doviz::tl()});
        tr.commitRetaining(); // the named queries read what is committed
        }

        // Ends the range on 31 January, so the euro movement of 4 February is cut off. Statements
        // without this parameter never ask for it.
        const QHash<QString, QVariant> ozel = {{"TARIH2", gun(1, 31)}};
        DataQuery &q = *frmDmDac->query(ad);
        ac(q, dmSorguSql(ad, s), ozel);
        // A query of its own, without a post-processor, so its state word comes straight from the
        // SQL and is an independent check on the named query's.
        DataQuery eski(QStringLiteral("eski"), frmDmDac->FDTransOKUMA, birlesikBakiyeSql(ad, s));
        ac(eski, eski.sql(), ozel);
        QCOMPARE(q.fields(), eski.fields());
        // Two empty results would also be equal; this makes sure there is something to compare.
        QVERIFY(q.count() > 0);
        // ties of the old order fall as the engine gave them: compare the rows as sets
        auto siralı = [](const DataQuery &d) {
            // Writes each row as one line of text. Null gets its own mark, so that a missing
            // currency does not pass for an empty one.
            QStringList out;
            for (const QVariantList &r : d.rowData()) {
                QStringList v;
                for (const QVariant &x : r)
                    v << (x.isNull() ? QStringLiteral("<null>") : x.toString());
                out << v.join(QLatin1Char('|'));
            }
            out.sort();
            return out;
        };
        QCOMPARE(siralı(q), siralı(eski));
        q.resetSql();
    }

    // A statement that holds every row of its currency reads its rows once
    // for the grid and its totals: the rows and totals are those of the two
    // queries, in every currency, with same-day rows and a row without a
    // currency, whether the statement sums its currency itself or not.
    void oneReadForStatementAndTotals_data()
    {
        QTest::addColumn<QString>("ekstre");
        QTest::addColumn<QString>("toplam");
        QTest::addColumn<QString>("doviz");
        QTest::addColumn<int>("uzun"); ///< from how many rows the statement sums its currency itself
        // The value is the row count from which the statement sums its currency itself. At 0 any
        // statement reaches it, hence "long"; at 1000 the few seeded rows never do, hence "short".
        // The three kinds of account in three currencies, each both ways, make 18 rows.
        for (int uzun : {0, 1000})
            for (const QString &dv : {doviz::tl(), doviz::dolar(), doviz::euro()}) {
                const QString ek = QStringLiteral(" ") + dv + (uzun ? QStringLiteral(", short") : QStringLiteral(", long"));
                QTest::newRow(qPrintable(QStringLiteral("client") + ek)) << "QryCariEkstre" << "QryCariBAB" << dv << uzun;
                QTest::newRow(qPrintable(QStringLiteral("box") + ek)) << "QryKasaEkstre" << "QryKasaBAB" << dv << uzun;
                QTest::newRow(qPrintable(QStringLiteral("account") + ek)) << "QryHesapEkstre" << "QryHesapBAB" << dv << uzun;
            }
    }
    void oneReadForStatementAndTotals()
    {
        QFETCH(QString, ekstre);
        QFETCH(QString, toplam);
        QFETCH(QString, doviz);
        QFETCH(int, uzun);
        fb::Transaction &tr = frmDmDac->FDTransSORGU;
        const bool cari = ekstre == QLatin1String("QryCariEkstre");
        const bool kasa = ekstre == QLatin1String("QryKasaEkstre");
        // The three kinds differ only in their key, table and parameter names, so these are chosen
        // up front and the rest of the test is shared.
        const QVariant hesap = cari ? QVariant(m_cari) : kasa ? QVariant(m_db->kasaId()) : QVariant(m_hesap);
        const QString tablo = cari ? QStringLiteral("TBLCARIHAR") : kasa ? QStringLiteral("TBLKASAHAR")
                                                                         : QStringLiteral("TBLBNKHESAPHAR");
        const QString anahtar = cari ? QStringLiteral("CARIID") : kasa ? QStringLiteral("KASAID")
                                                                       : QStringLiteral("HESAPID");
        // The movement tables share these columns, so one insert text serves all three; only the
        // table and its key column are filled in. Names cannot be bound as parameters, while the
        // values still are.
        const QString ins = QStringLiteral("INSERT INTO %1 (%2, TARIH, SAAT, BORC, ALACAK, DOVIZ, ISLEMTIPI, GCKOD)"
                                           " VALUES (:P0, :P1, :P2, :P3, :P4, :P5, 'XX', :P6)")
                                .arg(tablo, anahtar);
        // same-day rows (by ID, whatever their times), euro, no currency, no time
        static QSet<QString> kurulan;
        // Kept per table and not as a single flag, because the data rows alternate between the
        // three tables and each needs its rows exactly once.
        if (!kurulan.contains(tablo)) {
            kurulan.insert(tablo);
            // The later time is inserted first, so ID order and time order disagree: ordered by
            // date and ID, the 0.1 debit comes before the 0.2 credit. Neither amount is exact in
            // binary, so a different order of summing could show in the running balance.
            ekle(ins, {hesap, gun(1, 15), QTime(18, 0), 0.1, QVariant(), doviz::tl(), gcKod::C()});
            ekle(ins, {hesap, gun(1, 15), QTime(8, 0), QVariant(), 0.2, doviz::tl(), gcKod::G()});
            ekle(ins, {hesap, gun(1, 2), QVariant(), 40.5, QVariant(), doviz::euro(), gcKod::C()});
            // Both sides are filled, for a net of 10, and the currency is missing: the row belongs
            // in the totals but in none of the statements, which are read for a named currency.
            ekle(ins, {hesap, gun(1, 3), QTime(9, 0), 12.0, 2.0, QVariant(), gcKod::C()});
            tr.commitRetaining(); // the named queries read what is committed
        }

        DataQuery &q = *frmDmDac->query(ekstre);
        DataQuery &t = *frmDmDac->query(toplam);
        // Fills both queries in one call; uzun selects which of the two ways of summing is taken,
        // and the results below must not depend on it.
        ekstreVeToplamlariOku(q, t, hesap, doviz, uzun);

        // the two queries as they stand
        fb::Transaction &okuma = frmDmDac->FDTransOKUMA;
        DataQuery ayri(QStringLiteral("ayri"), okuma, dmSorguSql(ekstre));
        // The post-processor is looked up by the name of the named query, as this copy has a name
        // of its own. Without it the values computed after the fetch would be missing and the rows
        // could not match.
        ayri.setPostProcessor(dmSonIslem(ekstre, &okuma));
        ayri.bind(cari ? QStringLiteral("CID") : kasa ? QStringLiteral("KID") : QStringLiteral("HID"), hesap)
            .bind(QStringLiteral("DV"), doviz);
        ayri.open();
        DataQuery ayriToplam(QStringLiteral("ayriToplam"), okuma, dmSorguSql(toplam));
        ayriToplam.setPostProcessor(dmSonIslem(toplam, &okuma));
        // The totals of a box or an account take their key as :ID, unlike their statements, which
        // use :KID and :HID.
        ayriToplam.bind(cari ? QStringLiteral("CID") : QStringLiteral("ID"), hesap);
        ayriToplam.open();

        QCOMPARE(q.fields(), ayri.fields());
        // Rows are compared in order, not as sets, because each running balance depends on the
        // rows above it.
        QCOMPARE(q.rowData(), ayri.rowData());
        QCOMPARE(t.fields(), ayriToplam.fields());
        QCOMPARE(t.rowData(), ayriToplam.rowData());
        // TL, euro and the row without a currency give at least three totals for each kind, so a
        // result with a single currency would mean the seeding was not seen.
        QVERIFY(ayriToplam.count() >= 2);

        // a refresh of either gives the same again
        q.refresh();
        // Each query has to stand on its own after the shared read: refreshing one must not need
        // the other or change what it shows.
        QCOMPARE(q.rowData(), ayri.rowData());
        t.refresh();
        QCOMPARE(t.rowData(), ayriToplam.rowData());
        q.resetSql();
        t.resetSql();
    }
};

// The class has Q_OBJECT and is defined in a .cpp file, so the moc output is included after it;
// without that include its meta-object would be missing at link time.
KV_TEST_GUILESS_MAIN(TestQueries)
#include "tst_queries.moc"
