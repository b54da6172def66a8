#include "cash/uKasaCariFis.h"
#include "data/PencereAdlari.h"

#include "data/KodDegerleri.h"
#include "data/uGlobals.h"
#include "data/uKayit.h"
#include "data/uKodlar.h"
#include "platform/Messages.h"

#include <QDateTime>

namespace kv {

namespace {

const QString kKasaYok = QStringLiteral(
    "Seçilen KASA kaydı bulunamadı, başka bir bilgisayarda silinmiş olabilir. Kayıt yapılmadı.");
const QString kKasaYetki = QStringLiteral(
    "Seçilen KASA başka bir kullanıcıya tanımlıdır, bu kasaya kayıt yapamazsınız. Kayıt yapılmadı.");
const QString kCariYok = QStringLiteral(
    "Seçilen CARİ KAYIT bulunamadı, başka bir bilgisayarda silinmiş olabilir. Kayıt yapılmadı.");
const QString kEksikBaslik = QStringLiteral("Eksik Bilgi Girişi");

QVariant tarihDegeri(const QDate &d) { return d.isValid() ? QVariant(d) : QVariant(); }

QVariant saatDegeri(const QTime &t)
{
    if (!t.isValid())
        return QVariant();
    const QTime hm(t.hour(), t.minute());
    return hm == QTime(0, 0) ? QVariant() : QVariant(hm);
}

QVariant metinDegeri(const QString &s) { return s.trimmed().isEmpty() ? QVariant() : QVariant(s.trimmed()); }

// Holds the box row until the document ends: a box deleted or reassigned on
// another PC at this moment waits for us (and then finds the movement), and
// we never post to a box that is gone or that this user may not see.
void kasaKontrol(fb::Transaction &tr, qint64 kasaId)
{
    fb::Query q(tr, QStringLiteral("SELECT ID, KULLANICIID FROM TBLKASAKAYIT WHERE (ID = :KID) WITH LOCK"));
    q.bind(QStringLiteral("KID"), kasaId).open();
    if (q.isEmpty()) {
        msg::show(kKasaYok, kEksikBaslik, msg::Icon::Warning);
        throw KorumaRed();
    }
    const QVariant kullanici = q.value(QStringLiteral("KULLANICIID"));
    if (!yoneticiMi() && kullanici.isValid() && !kullanici.isNull()
        && kullanici.toLongLong() != qint64(AktifKullaniciID)) {
        msg::show(kKasaYetki, kEksikBaslik, msg::Icon::Warning);
        throw KorumaRed();
    }
}

void cariKontrol(fb::Transaction &tr, qint64 cariId)
{
    fb::Query q(tr, QStringLiteral("SELECT ID FROM TBLCARIKAYIT WHERE (ID = :CID)"));
    q.bind(QStringLiteral("CID"), cariId).open();
    if (q.isEmpty()) {
        msg::show(kCariYok, kEksikBaslik, msg::Icon::Warning);
        throw KorumaRed();
    }
}

// The stored dates of both legs: an edit may not move a locked row out of
// the lock range, a delete may not remove one. A missing leg is a failure.
void kayitliTarihleriKontrol(fb::Transaction &tr, qint64 kasaHarId, bool cariSatiriGerekli)
{
    fb::Query k(tr, QStringLiteral("SELECT TARIH FROM TBLKASAHAR WHERE (ID = :KHID)"));
    k.bind(QStringLiteral("KHID"), kasaHarId).open();
    if (k.isEmpty())
        throw KayitBulunamadi(QStringLiteral("TBLKASAHAR %1").arg(kasaHarId));
    fb::Query c(tr, QStringLiteral("SELECT TARIH FROM TBLCARIHAR WHERE (MODULID = :MDLID) AND (MODULADI = :MDLAD)"));
    c.bind(QStringLiteral("MDLID"), kasaHarId).bind(QStringLiteral("MDLAD"), modulAdi::kasa()).open();
    if (c.isEmpty() && cariSatiriGerekli)
        throw KayitBulunamadi(QStringLiteral("TBLCARIHAR MODULID %1").arg(kasaHarId));
    kilitKontrol(tr, k.value(QStringLiteral("TARIH")).toDate());
    for (int r = 0; r < c.rowCount(); ++r)
        kilitKontrol(tr, c.value(r, QStringLiteral("TARIH")).toDate());
}

// The values both legs store, worked out once per document so that an insert
// and an update write exactly the same.
struct Degerler
{
    QVariant tarih, saat, ay, vade, islemAdi;
    QString evrakNo, aciklama, kullanici;
    QDateTime simdi;
};

Degerler degerler(const KasaCariFisi &f)
{
    return {tarihDegeri(f.tarih), saatDegeri(f.saat), metinDegeri(f.islemAyi), tarihDegeri(f.vadesi),
            metinDegeri(f.islemAdi), f.evrakNo.trimmed(), f.aciklama.trimmed(), AktifKullaniciAdi,
            QDateTime::currentDateTime()};
}

// The cash row's :param0..:param19, the same in its INSERT and its UPDATE
// (param18/19 are SAVEUSER/SAVEDATE there, EDITUSER/EDITDATE here).
void kasaSatiriBagla(fb::Query &k, const KasaCariFisi &f, const Degerler &d, const QString &kod)
{
    k.bind(QStringLiteral("param0"), f.kasaId)
        .bind(QStringLiteral("param1"), AktifDonemID)
        .bind(QStringLiteral("param2"), f.cariId)
        .bind(QStringLiteral("param3"), kod)
        .bind(QStringLiteral("param4"), f.cariId)
        .bind(QStringLiteral("param5"), modulAdi::cari())
        .bind(QStringLiteral("param6"), d.tarih)
        .bind(QStringLiteral("param7"), d.saat)
        .bind(QStringLiteral("param8"), d.ay)
        .bind(QStringLiteral("param9"), d.evrakNo)
        .bind(QStringLiteral("param10"), d.vade)
        .bind(QStringLiteral("param11"), vadeDrm::D())
        .bind(QStringLiteral("param12"), d.islemAdi)
        .bind(QStringLiteral("param13"), f.tutar)
        .bind(QStringLiteral("param14"), f.doviz.trimmed())
        .bind(QStringLiteral("param15"), fisGcKod(f.tur))
        .bind(QStringLiteral("param16"), d.aciklama)
        .bind(QStringLiteral("param17"), fisIslemTipi(f.tur))
        .bind(QStringLiteral("param18"), d.kullanici)
        .bind(QStringLiteral("param19"), d.simdi);
}

// The client row's parameters but :param2 (HRKKOD), which only the INSERT
// writes: an update leaves the client row its code.
void cariSatiriBagla(fb::Query &c, const KasaCariFisi &f, const Degerler &d, qint64 kasaHarId)
{
    c.bind(QStringLiteral("param0"), f.cariId)
        .bind(QStringLiteral("param1"), AktifDonemID)
        .bind(QStringLiteral("param3"), kasaHarId)
        .bind(QStringLiteral("param4"), modulAdi::kasa())
        .bind(QStringLiteral("param5"), d.tarih)
        .bind(QStringLiteral("param6"), d.saat)
        .bind(QStringLiteral("param7"), d.ay)
        .bind(QStringLiteral("param8"), f.tutar)
        .bind(QStringLiteral("param9"), f.doviz.trimmed())
        .bind(QStringLiteral("param10"), fisGcKod(f.tur))
        .bind(QStringLiteral("param11"), d.islemAdi)
        .bind(QStringLiteral("param12"), d.evrakNo)
        .bind(QStringLiteral("param13"), d.aciklama)
        .bind(QStringLiteral("param14"), d.vade)
        .bind(QStringLiteral("param15"), vadeDrm::D())
        .bind(QStringLiteral("param16"), fisIslemTipi(f.tur))
        .bind(QStringLiteral("param17"), d.kullanici)
        .bind(QStringLiteral("param18"), d.simdi);
}

} // namespace

QLatin1StringView fisFormAdi(FisTuru tur)
{
    return tur == FisTuru::Tahsilat ? pencere::TfrmKasaTahsilat : pencere::TfrmKasaOdeme;
}

QString fisIslemTipi(FisTuru tur) { return tur == FisTuru::Tahsilat ? kasaTip::KT() : kasaTip::KO(); }

QString fisGcKod(FisTuru tur) { return tur == FisTuru::Tahsilat ? gcKod::G() : gcKod::C(); }

QString fisTutarKolonu(FisTuru tur)
{
    return tur == FisTuru::Tahsilat ? QStringLiteral("ALACAK") : QStringLiteral("BORC");
}

KasaCariFisSonucu kasaCariFisiYaz(fb::Transaction &tr, const KasaCariFisi &f)
{
    const QString tutar = fisTutarKolonu(f.tur);
    const Degerler d = degerler(f);

    kasaKontrol(tr, f.kasaId);
    cariKontrol(tr, f.cariId);

    KasaCariFisSonucu s;
    if (f.kasaHarId <= 0) {
        s.kasaHarKod = sonrakiKod(tr, KodAilesi::KH);
        fb::Query k(tr, QStringLiteral("INSERT INTO TBLKASAHAR (KASAID,DNMID,CARIID,HRKKOD,MODULID,MODULADI,TARIH,SAAT,"
                                       "ISLEMAYI,EVRAKNO,VADESI,VADEDRM,ISLEMADI,%1,DOVIZ,GCKOD,ACIKLAMA,ISLEMTIPI,"
                                       "SAVEUSER,SAVEDATE) VALUES (:param0,:param1,:param2,:param3,:param4,:param5,"
                                       ":param6,:param7,:param8,:param9,:param10,:param11,:param12,:param13,:param14,"
                                       ":param15,:param16,:param17,:param18,:param19) RETURNING ID")
                                .arg(tutar));
        kasaSatiriBagla(k, f, d, s.kasaHarKod);
        s.kasaHarId = k.exec().value(QStringLiteral("ID")).toLongLong();

        s.cariHarKod = sonrakiKod(tr, KodAilesi::CH);
        fb::Query c(tr, QStringLiteral("INSERT INTO TBLCARIHAR (CARIID,DNMID,HRKKOD,MODULID,MODULADI,TARIH,SAAT,ISLEMAYI,"
                                       "%1,DOVIZ,GCKOD,ISLEMADI,EVRAKNO,ACIKLAMA,VADESI,VADEDRM,ISLEMTIPI,SAVEUSER,"
                                       "SAVEDATE) VALUES (:param0,:param1,:param2,:param3,:param4,:param5,:param6,"
                                       ":param7,:param8,:param9,:param10,:param11,:param12,:param13,:param14,:param15,"
                                       ":param16,:param17,:param18)")
                                .arg(tutar));
        cariSatiriBagla(c, f, d, s.kasaHarId);
        c.bind(QStringLiteral("param2"), s.cariHarKod);
        c.exec();
        return s;
    }

    kayitliTarihleriKontrol(tr, f.kasaHarId, true);
    s.kasaHarId = f.kasaHarId;
    s.kasaHarKod = f.kasaHarKod;

    fb::Query k(tr, QStringLiteral("UPDATE TBLKASAHAR SET KASAID=:param0,DNMID=:param1,CARIID=:param2,HRKKOD=:param3,"
                                   "MODULID=:param4,MODULADI=:param5,TARIH=:param6,SAAT=:param7,ISLEMAYI=:param8,"
                                   "EVRAKNO=:param9,VADESI=:param10,VADEDRM=:param11,ISLEMADI=:param12,"
                                   "%1=:param13,DOVIZ=:param14,GCKOD=:param15,ACIKLAMA=:param16,ISLEMTIPI=:param17,"
                                   "EDITUSER=:param18,EDITDATE=:param19 WHERE ID=:KHID")
                            .arg(tutar));
    kasaSatiriBagla(k, f, d, f.kasaHarKod);
    k.bind(QStringLiteral("KHID"), f.kasaHarId);
    sayili(k);

    // Every client row linked to this cash row; its HRKKOD stays.
    fb::Query c(tr, QStringLiteral("UPDATE TBLCARIHAR SET CARIID=:param0,DNMID=:param1,MODULID=:param3,"
                                   "MODULADI=:param4,TARIH=:param5,SAAT=:param6,ISLEMAYI=:param7,%1=:param8,"
                                   "DOVIZ=:param9,GCKOD=:param10,ISLEMADI=:param11,EVRAKNO=:param12,"
                                   "ACIKLAMA=:param13,VADESI=:param14,VADEDRM=:param15,ISLEMTIPI=:param16,"
                                   "EDITUSER=:param17,EDITDATE=:param18 WHERE (MODULID=:MDLID) and (MODULADI=:MDLAD)")
                            .arg(tutar));
    cariSatiriBagla(c, f, d, f.kasaHarId);
    c.bind(QStringLiteral("MDLID"), f.kasaHarId).bind(QStringLiteral("MDLAD"), modulAdi::kasa());
    sayili(c);
    return s;
}

void kasaCariFisiSil(fb::Transaction &tr, qint64 kasaHarId)
{
    // a client row whose cash row is gone is not this voucher's to delete;
    // a cash row whose client row is gone is deleted all the same
    kayitliTarihleriKontrol(tr, kasaHarId, false);
    fb::Query c(tr, QStringLiteral("delete from TBLCARIHAR  where (MODULID=:MID) AND (MODULADI=:MAD)"));
    c.bind(QStringLiteral("MID"), kasaHarId).bind(QStringLiteral("MAD"), modulAdi::kasa()).exec();
    fb::Query k(tr, QStringLiteral("delete from TBLKASAHAR where (ID=:KHARID)"));
    k.bind(QStringLiteral("KHARID"), kasaHarId);
    sayili(k);
}

BelgeSonucu kasaCariFisiKaydet(fb::Transaction &tr, const KasaCariFisi &fis, KasaCariFisSonucu *sonuc)
{
    KasaCariFisSonucu s;
    const BelgeSonucu r = belgeYaz([&](fb::Transaction &t) { s = kasaCariFisiYaz(t, fis); }, &tr);
    if (r.durum == BelgeSonucu::Yazildi && sonuc)
        *sonuc = s;
    return r;
}

} // namespace kv
