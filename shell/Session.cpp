/*
 * Builds the connection parameters for local and remote databases, seeds empty tables and loads
 * the login context into the program's globals. The local and remote connections share one path
 * rule, yerelYol, so a server is asked for the same path this PC would use. The period and the
 * default cash box and account are copied from the data module's queries into global variables,
 * which the main window reads later; they are therefore only as fresh as the last call here.
 */
#include "shell/Session.h"

#include "data/KodDegerleri.h"
#include "data/uDmDac.h"
#include "data/uGlobals.h"
#include "data/uOrtak.h"
#include "data/Ayarlar.h"
#include "data/uKayit.h"
#include "data/uSifre.h"

#include <QRegularExpression>

namespace kv::oturum {

QString guvenliAd(const QString &ad) { return GuvenliDosyaAdi(ad); }

QString yerelYol(const QString &ad) { return ProgramYolu + QStringLiteral("DATALAR/") + ad; }

fb::ConnectParams yerelBaglanti(const QString &ad)
{
    fb::ConnectParams p;
    p.database = yerelYol(guvenliAd(ad));
    p.password = Ayarlar::veriTabaniSifresi(ProgramYolu);
    p.embedded = true;
    return p;
}

namespace {
// Joins address, separator and path into one remote database string. The path is built from this
// PC's ProgramYolu, so it fits only a server with the same folder layout.
fb::ConnectParams uzak(const QString &adres, const QString &ayrac, const QString &ad)
{
    fb::ConnectParams p;
    p.database = adres.trimmed() + ayrac + yerelYol(guvenliAd(ad));
    p.password = Ayarlar::veriTabaniSifresi(ProgramYolu);
    p.embedded = false;
    return p;
}
} // namespace

fb::ConnectParams terminalBaglanti(const QString &adres, const QString &ad)
{
    const QString a = adres.trimmed();
    // An address "srv" becomes "srv/3050:" plus the path, while "srv/3051" already holds a slash
    // and so gets just ":" before the path.
    return uzak(a, a.contains(QLatin1Char('/')) ? QStringLiteral(":") : QStringLiteral("/3050:"), ad);
}

fb::ConnectParams sunucuBaglanti(const QString &adres, const QString &ad)
{
    return uzak(adres, QStringLiteral(":"), ad);
}

void sorguAc(DataQuery &q)
{
    // A query without a statement is left as it was, so callers must check isOpen() before they
    // read from it, as varsayilanId does.
    if (q.sql().trimmed().isEmpty())
        return;
    if (q.parameterNames().contains(QStringLiteral("KID")))
        q.bind(QStringLiteral("KID"), AktifKullaniciID);
    q.open();
}

namespace {

bool bosTablo(TfrmDmDac &dm, const QString &tablo)
{
    // A table name cannot be a bound parameter, so it is joined into the text; the callers here
    // pass literals.
    dm.QryKayitCount.setSql(QStringLiteral("select count(*) as SAYI from ") + tablo);
    dm.QryKayitCount.open();
    return dm.QryKayitCount.value(QStringLiteral("SAYI")).toLongLong() == 0;
}

// One table's seeding step in the query transaction.
template <typename Fn>
void adim(TfrmDmDac &dm, Fn fn)
{
    // A return inside fn leaves only fn, so a table that already has rows still reaches the commit
    // and the transaction ends. A failure, even one in the rollback, is swallowed here, so the
    // next table's step still runs.
    try {
        dm.islemBaslat();
        fn();
        dm.FDTransSORGU.commit();
    } catch (const std::exception &) {
        try {
            dm.FDTransSORGU.rollback();
        } catch (const std::exception &) {
        }
    }
}

} // namespace

void ilkKayitlariOlustur(TfrmDmDac &dm)
{
    adim(dm, [&] {
        if (!bosTablo(dm, QStringLiteral("TBLCKBCSSFDNM")))
            return;
        const int yil = QDate::currentDate().year();
        dm.QryInserting.setSql(QStringLiteral("INSERT INTO TBLCKBCSSFDNM (BASLAMA, BITIS, ACIKLAMA, DURUM) "
                                              "VALUES (:param0, :param1, :param2, :param3) RETURNING ID"));
        dm.QryInserting.bind(QStringLiteral("param0"), QDate(yil, 1, 1))
            .bind(QStringLiteral("param1"), QDate(yil, 12, 31))
            .bind(QStringLiteral("param2"), QStringLiteral("1.Dönem"))
            .bind(QStringLiteral("param3"), kayitDurum::aktif());
        dm.QryInserting.exec();
    });
    adim(dm, [&] {
        if (!bosTablo(dm, QStringLiteral("TBLKULLKAYIT")))
            return;
        dm.QryInserting.setSql(QStringLiteral("INSERT INTO TBLKULLKAYIT (KULLANICIADI, TURU) "
                                              "VALUES (:param0, :param1) RETURNING ID"));
        dm.QryInserting.bind(QStringLiteral("param0"), QStringLiteral("Admin"))
            .bind(QStringLiteral("param1"), kullaniciTuru::yonetici());
        dm.QryInserting.exec();
    });
    adim(dm, [&] {
        if (!bosTablo(dm, QStringLiteral("TBLKASAKAYIT")))
            return;
        dm.QryInsertingLarge.setSql(QStringLiteral("INSERT INTO TBLKASAKAYIT (KASAKOD, KASAADI, ACIKLAMA, KAYITDURUM) "
                                                   "VALUES (:param0, :param1, :param2, :param3) RETURNING ID"));
        dm.QryInsertingLarge.bind(QStringLiteral("param0"), QString(IlkKodKS))
            .bind(QStringLiteral("param1"), QStringLiteral("MERKEZ"))
            .bind(QStringLiteral("param2"), QStringLiteral("MERKEZ"))
            .bind(QStringLiteral("param3"), kayitDurum::varsayilan());
        dm.QryInsertingLarge.exec();
    });
}

void sifreyiOzeteCevir(qint64 kullaniciId, const QString &kayitli, const QString &girilen)
{
    const QString eski = kayitli.trimmed();
    // Nothing is written for an empty password, for one already hashed, or when the typed text
    // does not match the stored one.
    if (eski.isEmpty() || ozetMi(eski) || !sifreDogru(girilen, eski))
        return;
    const QString ozet = sifreOzeti(girilen);
    // Without this, a failed hash would overwrite the password with an empty one.
    if (ozet.isEmpty())
        return;
    belgeYaz([&](fb::Transaction &tr) {
        // only the value just checked: one changed on another PC meanwhile stays
        fb::Query q(tr, QStringLiteral("UPDATE TBLKULLKAYIT SET SIFRE = :H, SIFRETEKRAR = :H "
                                       "WHERE ID = :KID AND SIFRE = :ESKI"));
        // ESKI gets the untrimmed text as it was read; the trimmed copy could miss a row whose
        // column holds outer spaces.
        q.bind(QStringLiteral("H"), ozet).bind(QStringLiteral("KID"), kullaniciId)
            .bind(QStringLiteral("ESKI"), kayitli).exec();
    });
}

void donemDegerleriniAl(TfrmDmDac &dm)
{
    DataQuery &q = dm.QryTasvel;
    if (q.isOpen() && q.count() > 0) {
        AktifDonemID = q.value(0, QStringLiteral("ID")).toInt();
        DonemBaslama = q.value(0, QStringLiteral("BASLAMA")).toDate();
        DonemBitis = q.value(0, QStringLiteral("BITIS")).toDate();
        // daysTo counts the steps between the two dates, so 1 January to 31 December of a common
        // year gives 364. A missing date gives 0.
        DonemGunSayisi = DonemBaslama.isValid() && DonemBitis.isValid() ? int(DonemBaslama.daysTo(DonemBitis)) : 0;
    } else {
        AktifDonemID = 0;
        DonemBaslama = QDate();
        DonemBitis = QDate();
        DonemGunSayisi = 0;
    }
}

void aktifDonemiOku(TfrmDmDac &dm)
{
    dm.QryTasvel.resetSql();
    dm.QryTasvel.open();
    donemDegerleriniAl(dm);
}

namespace {

// Returns the first row's ID, or 0 when the query has no statement or no row, so 0 always means
// "no default".
qint64 varsayilanId(DataQuery &q)
{
    sorguAc(q);
    return q.isOpen() && q.count() > 0 ? q.value(0, QStringLiteral("ID")).toLongLong() : 0;
}

} // namespace

void aramaSorgulariniAc(TfrmDmDac &dm, bool islemAdlari)
{
    // the client list is read once per connection: the sign-in after the
    // connect finds it open (client saves and deletes reopen it themselves)
    if (!dm.QryCariLookup.isOpen())
        sorguAc(dm.QryCariLookup);
    sorguAc(dm.QryKasaLookup);
    sorguAc(dm.QryHesapLookup);
    if (islemAdlari)
        sorguAc(dm.QryIslemAdiLook);
    VarsayilanKasaID = varsayilanId(dm.QryKasaVarSay);
    VarsayilanHesapID = varsayilanId(dm.QryHesapVarSay);
}

} // namespace kv::oturum
