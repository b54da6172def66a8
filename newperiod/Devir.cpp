/*
 * Carries the chosen kinds of records from the old database into the new one and reports each kind
 * separately. devirYap() first lets devirEngeli() refuse when a target table already holds rows,
 * then writes the period row, then copies table after table through kopyala(), with each balance
 * step placed right after the copy of its owners. Each step starts, commits or rolls back its own
 * work on the shared new transaction and turns its errors into a DevirTurSonucu, so one failed
 * kind does not stop the others. The results gather in DevirSonucu, which words the closing
 * message.
 */
#include "newperiod/Devir.h"

#include "data/KodDegerleri.h"

#include <QSet>

#include <algorithm>
#include <functional>

namespace kv::tasvel {

namespace devirTuru {
// These captions are also the keys DevirSonucu::tur() compares with, so a result must be named
// through these functions to be found.
QString donem() { return QStringLiteral("Cari Dönem"); }
QString cariKayit() { return QStringLiteral("Cari Kayıtlar"); }
QString cariBakiye() { return QStringLiteral("Cari Bakiyeler"); }
QString defterTipi() { return QStringLiteral("Defter Tipi"); }
QString kasalar() { return QStringLiteral("Kasalar"); }
QString kasaBakiye() { return QStringLiteral("Kasa Bakiyeleri"); }
QString bankaHesap() { return QStringLiteral("Banka Hesapları"); }
QString hesapBakiye() { return QStringLiteral("Hesap Bakiyeleri"); }
QString bankalar() { return QStringLiteral("Bankalar"); }
QString islemAdi() { return QStringLiteral("İşlem Adı Tanımları"); }
QString kullanicilar() { return QStringLiteral("Kullanıcılar"); }
QString notlar() { return QStringLiteral("Notlar"); }
QString cek() { return QStringLiteral("Çek"); }
QString senet() { return QStringLiteral("Senet"); }
} // namespace devirTuru

QString hataMetni(const std::exception &e)
{
    // fb::Error brings its own QString message; for other exceptions what() is read in the local
    // 8-bit encoding.
    const auto *fe = dynamic_cast<const fb::Error *>(&e);
    return fe ? fe->message() : QString::fromLocal8Bit(e.what());
}

// ---------------------------------------------------------------- results

QString DevirTurSonucu::satir() const
{
    switch (durum) {
    case Secilmedi: return ad + QStringLiteral(": seçilmedi.");
    // A note in aciklama replaces the count: without one, 12 copied banks read "Bankalar: 12 kayıt
    // aktarıldı.", while the period and balance steps supply their own wording.
    case Tamam: return ad + QStringLiteral(": ") + (aciklama.isEmpty() ? QStringLiteral("%1 kayıt aktarıldı.").arg(adet) : aciklama);
    case Hata: return ad + QStringLiteral(": AKTARILAMADI, kayıtları geri alındı. ") + aciklama;
    case Yapilmadi: return ad + QStringLiteral(": AKTARILMADI, ") + aciklama;
    }
    // Reached only when durum holds a value outside the enumerators.
    return ad;
}

bool DevirSonucu::basarili() const
{
    // A refused run counts as failed although turler is empty then; all_of alone would return true
    // for an empty list.
    if (!engel.isEmpty())
        return false;
    // Yapilmadi fails the run just as Hata does: the kind was asked for and its rows are not
    // there.
    return std::all_of(turler.begin(), turler.end(), [](const DevirTurSonucu &t) {
        return t.durum == DevirTurSonucu::Secilmedi || t.durum == DevirTurSonucu::Tamam;
    });
}

const DevirTurSonucu *DevirSonucu::tur(const QString &ad) const
{
    // The pointer leads into turler, so it holds only as long as this result lives and the list is
    // not changed.
    for (const DevirTurSonucu &t : turler)
        if (t.ad == ad)
            return &t;
    return nullptr;
}

QString DevirSonucu::mesaj() const
{
    // A refusal is the whole message, since no kind was tried and there are no lines to list.
    if (!engel.isEmpty())
        return engel;
    QStringList satirlar;
    satirlar << (basarili() ? QStringLiteral("Seçmiş Olduğunuz Seçeneklere Göre Devir İşlemi Başarı İle Tamamlanmıştır.")
                            : QStringLiteral("DEVİR İŞLEMİ HATALI TAMAMLANDI. Aktarılamayan bölümler geri alındı; "
                                             "hatayı giderip yalnız o bölümleri seçerek devri tekrarlayabilirsiniz."));
    satirlar << QString();
    for (const DevirTurSonucu &t : turler)
        satirlar << t.satir();
    return satirlar.join(QLatin1Char('\n'));
}

// ---------------------------------------------------------------- emptiness

namespace {

// One emptiness check. The conditions are lambdas without captures, which convert to plain
// function pointers, so the table needs no std::function.
struct BosTablo
{
    const char *tablo;
    const char *mesaj;
    bool (*istendi)(const DevirSecenekleri &); ///< the kinds that fill the table
};

// In the order the checks run; the first table that holds rows refuses. The
// movement tables are checked with the kinds whose openings they receive.
const BosTablo kBosTablolar[] = {
    {"TBLCARIKAYIT", "CARİ KAYIT Tablosu Boş Olmalıdır.", [](const DevirSecenekleri &s) { return s.cariKayit; }},
    {"TBLCARIHAR", "CARİ HAREKET Tablosu Boş Olmalıdır.",
     [](const DevirSecenekleri &s) { return s.cariBakiye || s.cariBakiyeIslemAdinaGore; }},
    {"TBLDEFTERTIPI", "DEFTER TIPI Tablosu Boş Olmalıdır.", [](const DevirSecenekleri &s) { return s.defterTipi; }},
    {"TBLKASAKAYIT", "KASA KAYIT Tablosu Boş Olmalıdır.", [](const DevirSecenekleri &s) { return s.kasalar; }},
    {"TBLKASAHAR", "KASA HAREKET Tablosu Boş Olmalıdır.", [](const DevirSecenekleri &s) { return s.kasalar; }},
    {"TBLBNKHESAPKAYIT", "HESAP KAYIT Tablosu Boş Olmalıdır.", [](const DevirSecenekleri &s) { return s.bankaHesap; }},
    {"TBLBNKHESAPHAR", "HESAP HAREKET Tablosu Boş Olmalıdır.", [](const DevirSecenekleri &s) { return s.bankaHesap; }},
    {"TBLBANKAKAYIT", "BANKA KAYIT Tablosu Boş Olmalıdır.", [](const DevirSecenekleri &s) { return s.bankalar; }},
    {"TBLKULLKAYIT", "KULLANICI Tablosu Boş Olmalıdır.", [](const DevirSecenekleri &s) { return s.kullanicilar; }},
    {"TBLNOTTAKIP", "NOT Tablosu Boş Olmalıdır.", [](const DevirSecenekleri &s) { return s.notlar; }},
    {"TBLCEKLER", "ÇEK Tablosu Boş Olmalıdır.", [](const DevirSecenekleri &s) { return s.cek; }},
    {"TBLSENETLER", "SENET Tablosu Boş Olmalıdır.", [](const DevirSecenekleri &s) { return s.senet; }},
};

qint64 satirSayisi(fb::Transaction &t, const QString &tablo)
{
    // The table name goes into the SQL as it stands, because a name cannot be a parameter; pass
    // only fixed names from the code.
    fb::Query q(t, QStringLiteral("select count(*) as KAYSAY from ") + tablo);
    return q.open().value(QStringLiteral("KAYSAY")).toLongLong();
}

} // namespace

QString devirEngeli(fb::Transaction &yeni, const DevirSecenekleri &s)
{
    for (const BosTablo &b : kBosTablolar) {
        // Tables of kinds not asked for are not even counted, so rows that an earlier run left
        // there do not block a run for other kinds.
        if (!b.istendi(s))
            continue;
        if (satirSayisi(yeni, QLatin1String(b.tablo)) > 0)
            return QString::fromUtf8(b.mesaj);
    }
    return QString();
}

// ---------------------------------------------------------------- copying a kind

namespace {

QStringList kolonlar(fb::Transaction &t, const QString &tablo)
{
    // The system table pads its names with blanks, hence the trimming below. A table that does not
    // exist gives no rows, and kolonFarki() reads the empty list as a missing table.
    fb::Query q(t, QStringLiteral("select RDB$FIELD_NAME as AD from RDB$RELATION_FIELDS "
                                  "where RDB$RELATION_NAME = :T order by RDB$FIELD_POSITION"));
    q.bind(QStringLiteral("T"), tablo).open();
    QStringList out;
    for (int i = 0; i < q.rowCount(); ++i)
        out << q.value(i, QStringLiteral("AD")).toString().trimmed();
    return out;
}

QString tirnakli(const QString &ad)
{
    // Quoted, a name from the catalogue keeps its exact case and may even be a reserved word.
    return QLatin1Char('"') + ad + QLatin1Char('"');
}

/// What differs between the two tables' columns, or empty when they match.
QString kolonFarki(const QString &tablo, const QStringList &eski, const QStringList &yeni)
{
    // Only the sets of names are compared, not order or type. Old ID, AD, TEL against new AD, ID,
    // FAX reports TEL as only in the old and FAX as only in the new; the different place of AD is
    // no difference.
    if (eski.isEmpty())
        return QStringLiteral("Eski veri tabanında %1 tablosu yok.").arg(tablo);
    if (yeni.isEmpty())
        return QStringLiteral("Yeni veri tabanında %1 tablosu yok.").arg(tablo);
    QStringList yalnizEski, yalnizYeni;
    for (const QString &k : eski)
        if (!yeni.contains(k))
            yalnizEski << k;
    for (const QString &k : yeni)
        if (!eski.contains(k))
            yalnizYeni << k;
    if (yalnizEski.isEmpty() && yalnizYeni.isEmpty())
        return QString();
    QString m = QStringLiteral("%1 tablosunun kolonları iki veri tabanında aynı değil.").arg(tablo);
    if (!yalnizEski.isEmpty())
        m += QStringLiteral(" Yalnız eskisinde: ") + yalnizEski.join(QStringLiteral(", ")) + QLatin1Char('.');
    if (!yalnizYeni.isEmpty())
        m += QStringLiteral(" Yalnız yenisinde: ") + yalnizYeni.join(QStringLiteral(", ")) + QLatin1Char('.');
    return m;
}

// Describes one table copy. devirYap() fills it by position, so a field added or moved here must
// be matched in each of its initialisers; the two bools at the end are easily swapped unnoticed.
struct KopyaTuru
{
    QString ad;
    QString tablo;
    QString kosul;        ///< the old rows that travel (empty: all)
    QString jenerator;
    bool devirIsareti;    ///< DEVIR := "Devir"
    bool onceBosalt;      ///< the new table's rows are replaced
};

/// The value the generator is set to: the old one, or the highest carried ID
/// where the old generator fell behind its table (so the next row never
/// collides with a carried one); 0 when the old table has no row.
qint64 jeneratorDegeri(fb::Transaction &eski, const KopyaTuru &k)
{
    // Count and maximum cover the whole old table, not just the rows kosul lets travel, so IDs of
    // rows left behind are not given out again either.
    fb::Query say(eski, QStringLiteral("select count(*) as N, max(ID) as M from ") + k.tablo);
    say.open();
    if (say.value(QStringLiteral("N")).toLongLong() == 0)
        return 0;
    // gen_id with step 0 reads the generator without advancing it. With the generator at 40 and a
    // highest ID of 57 the result is 57; with the generator at 90 it is 90.
    fb::Query gen(eski, QStringLiteral("select gen_id(%1, 0) as G from RDB$DATABASE").arg(k.jenerator));
    return std::max(gen.open().value(QStringLiteral("G")).toLongLong(), say.value(QStringLiteral("M")).toLongLong());
}

DevirTurSonucu kopyala(fb::Transaction &eski, fb::Transaction &yeni, const KopyaTuru &k)
{
    // Everything from the old database is read before the new unit starts; then the rows and the
    // generator are written as one unit. Database errors come back as a Hata result instead of an
    // exception, so devirYap() can go on with the next kind.
    DevirTurSonucu r;
    r.ad = k.ad;
    try {
        const QStringList eskiKolonlar = kolonlar(eski, k.tablo);
        // Checked before any write, so the early return has nothing to roll back.
        const QString fark = kolonFarki(k.tablo, eskiKolonlar, kolonlar(yeni, k.tablo));
        if (!fark.isEmpty()) {
            r.durum = DevirTurSonucu::Hata;
            r.aciklama = fark;
            return r;
        }
        // The same column list, in the old table's order, serves both the select and the insert.
        // Value i therefore reaches the column of the same name even where the new table orders
        // its columns differently.
        QStringList secim, degerler;
        for (int i = 0; i < eskiKolonlar.size(); ++i) {
            secim << tirnakli(eskiKolonlar[i]);
            degerler << QStringLiteral(":P%1").arg(i);
        }
        fb::Query oku(eski, QStringLiteral("select %1 from %2%3 order by ID")
                                .arg(secim.join(QStringLiteral(", ")), k.tablo,
                                     k.kosul.isEmpty() ? QString() : QStringLiteral(" where ") + k.kosul));
        oku.open();
        const qint64 jenerator = jeneratorDegeri(eski, k);
        // At -1 no column index matches below, and every value is copied as it was read.
        const int devirKolonu = k.devirIsareti ? eskiKolonlar.indexOf(QStringLiteral("DEVIR")) : -1;

        yeni.start();
        // The inner try undoes the unit and passes the error on; the outer one turns it into the
        // result. Errors raised before start() reach only the outer one, so they cause no
        // rollback.
        try {
            // Deleting belongs to the same unit as the inserts, so a failed copy brings the
            // previous rows back. The reset to 0 is what remains when the old table is empty, as
            // no generator value is set further down then.
            if (k.onceBosalt) {
                fb::Query(yeni, QStringLiteral("delete from ") + k.tablo).exec();
                fb::Query(yeni, QStringLiteral("SET GENERATOR %1 TO 0").arg(k.jenerator)).exec();
            }
            // One statement serves all rows; each pass binds every parameter anew before it is
            // executed.
            fb::Query ekle(yeni, QStringLiteral("insert into %1 (%2) values (%3)")
                                     .arg(k.tablo, secim.join(QStringLiteral(", ")), degerler.join(QStringLiteral(", "))));
            for (const QVariantList &satir : oku.rows()) {
                for (int i = 0; i < satir.size(); ++i)
                    ekle.bind(QStringLiteral("P%1").arg(i), i == devirKolonu ? QVariant(devir()) : satir[i]);
                ekle.exec();
                ++r.adet;
            }
            // The generator goes with the rows: SET GENERATOR is undone by a rollback.
            if (jenerator != 0)
                fb::Query(yeni, QStringLiteral("SET GENERATOR %1 TO %2").arg(k.jenerator).arg(jenerator)).exec();
            yeni.commitRetaining();
        } catch (...) {
            yeni.rollbackRetaining();
            throw;
        }
        r.durum = DevirTurSonucu::Tamam;
    } catch (const std::exception &e) {
        r.durum = DevirTurSonucu::Hata;
        // Rows counted before the error were rolled back: a failure on the eighth row leaves adet
        // at 7, though none of them stayed.
        r.adet = 0;
        r.aciklama = hataMetni(e);
    }
    return r;
}

/// The items that are still open: not closed by collection or payment, and not
/// without a state.
QString acikKalemKosulu(const char *durumKolonu)
{
    // A row whose state is NULL drops out without a test of its own: NULL NOT IN (...) is unknown
    // in SQL, and a where clause keeps only what is true.
    QStringList kapali;
    for (const QString &kod : {QStringLiteral("T"), cekDurum::KO(), cekDurum::HO(), cekDurum::KT(), cekDurum::HT(),
                               cekDurum::CT()})
        kapali << QLatin1Char('\'') + kod + QLatin1Char('\'');
    return QStringLiteral("%1 NOT IN (%2)").arg(QLatin1String(durumKolonu), kapali.join(QStringLiteral(", ")));
}

// ---------------------------------------------------------------- period row

DevirTurSonucu donemYaz(fb::Transaction &yeni, const DevirSecenekleri &s, int &donemID)
{
    DevirTurSonucu r;
    r.ad = devirTuru::donem();
    // donemID is set on every path: to the new row's ID, to that of an existing period, or to 0
    // after an error.
    donemID = 0;
    try {
        yeni.start();
        try {
            if (satirSayisi(yeni, QStringLiteral("TBLCKBCSSFDNM")) == 0) {
                // The new period reaches a month past its end.
                fb::Query q(yeni, QStringLiteral("INSERT INTO TBLCKBCSSFDNM (BASLAMA, BITIS, ACIKLAMA, DURUM) "
                                                 "VALUES (:B, :E, :A, :D) RETURNING ID"));
                // An end date of 31.12.2024 is stored as 31.01.2025. The message below repeats the
                // same addDays(31), so the two must change together.
                q.bind(QStringLiteral("B"), s.basTarih)
                    .bind(QStringLiteral("E"), s.bitTarih.addDays(31))
                    .bind(QStringLiteral("A"), QStringLiteral("1.Dönem"))
                    .bind(QStringLiteral("D"), kayitDurum::aktif())
                    .exec();
                donemID = q.value(QStringLiteral("ID")).toInt();
                yeni.commitRetaining();
                r.adet = 1;
                r.aciklama = QStringLiteral("1.Dönem yazıldı (%1 - %2).")
                                 .arg(s.basTarih.toString(QStringLiteral("dd.MM.yyyy")),
                                      s.bitTarih.addDays(31).toString(QStringLiteral("dd.MM.yyyy")));
            } else {
                // No second period row: the client openings go to the database's own.
                fb::Query q(yeni, QStringLiteral("select first 1 ID from TBLCKBCSSFDNM "
                                                 "order by case when DURUM = :D then 0 else 1 end, ID"));
                // Active periods sort first, then the lowest ID wins: with 1 passive, 2 active and
                // 3 active, period 2 is taken. Without an active one it is the lowest ID of all.
                q.bind(QStringLiteral("D"), kayitDurum::aktif()).open();
                donemID = q.value(QStringLiteral("ID")).toInt();
                yeni.commitRetaining();
                // adet stays 0 here; the note keeps satir() from reporting "0 kayıt aktarıldı.".
                r.aciklama = QStringLiteral("veri tabanında dönem vardı, yeni dönem yazılmadı.");
            }
        } catch (...) {
            yeni.rollbackRetaining();
            throw;
        }
        r.durum = DevirTurSonucu::Tamam;
    } catch (const std::exception &e) {
        // The ID may already have been read when the commit fails. Clearing it keeps the client
        // openings from pointing at a period that was rolled back.
        donemID = 0;
        r.durum = DevirTurSonucu::Hata;
        r.aciklama = hataMetni(e);
    }
    return r;
}

DevirTurSonucu secilmedi(const QString &ad)
{
    // durum keeps its default, Secilmedi.
    DevirTurSonucu r;
    r.ad = ad;
    return r;
}

DevirTurSonucu yapilmadi(const QString &ad, const QString &neden)
{
    // neden completes the sentence satir() begins with "AKTARILMADI, ", so it is worded as a
    // reason ending in a full stop.
    DevirTurSonucu r;
    r.ad = ad;
    r.durum = DevirTurSonucu::Yapilmadi;
    r.aciklama = neden;
    return r;
}

// Owners that were not asked for do not count as failed: client balances may be carried alone into
// a database that already has its clients. The balance step itself then checks that each owner
// exists.
bool basarisiz(const DevirTurSonucu &r) { return r.durum == DevirTurSonucu::Hata; }

} // namespace

// ---------------------------------------------------------------- the whole run

DevirSonucu devirYap(fb::Transaction &eski, fb::Transaction &yeni, const DevirSecenekleri &s)
{
    // An fb::Error from the emptiness count leaves this function, as no try surrounds it; the
    // steps after it catch their own.
    DevirSonucu sonuc;
    sonuc.engel = devirEngeli(yeni, s);
    // Ends the reading done for the counts on both outcomes, before the first kind starts its own
    // unit.
    yeni.commitRetaining();
    if (!sonuc.engel.isEmpty())
        return sonuc;

    // Appends one result whether or not the kind was chosen, so the message has a line for each.
    // It returns a copy, not a reference into turler: the owners' results are still used after
    // further appends, which may move the list's elements.
    auto kopya = [&](bool secili, const KopyaTuru &k) {
        sonuc.turler << (secili ? kopyala(eski, yeni, k) : secilmedi(k.ad));
        return sonuc.turler.last();
    };

    // Must come before the client balances, which take the period from yeniDonemID. It has no box
    // of its own and runs each time.
    sonuc.turler << donemYaz(yeni, s, sonuc.yeniDonemID);

    // A balance step runs after its owners' copy, and not at all when that failed:
    // a balance is never carried without its client, box or account.
    auto bakiye = [&](bool secili, const DevirTurSonucu &sahipler, const QString &ad, const QString &neden,
                      const std::function<DevirTurSonucu()> &adim) {
        // The choice is tested first, so a balance nobody asked for reads as not chosen even when
        // its owners failed.
        if (!secili)
            sonuc.turler << secilmedi(ad);
        else if (basarisiz(sahipler))
            sonuc.turler << yapilmadi(ad, neden);
        else
            sonuc.turler << adim();
    };

    const DevirTurSonucu cariler =
        kopya(s.cariKayit, {devirTuru::cariKayit(), QStringLiteral("TBLCARIKAYIT"), QString(),
                            QStringLiteral("GEN_TBLCARIKAYIT_ID"), false, false});
    // Either box starts this one step; which grouping it uses is decided inside it from the
    // options, and the per-name grouping wins when both are set.
    bakiye(s.cariBakiye || s.cariBakiyeIslemAdinaGore, cariler, devirTuru::cariBakiye(),
           QStringLiteral("cari kayıtlar aktarılamadığı için."),
           [&] { return cariBakiyeleriniAktar(eski, yeni, s, sonuc.yeniDonemID); });

    kopya(s.defterTipi, {devirTuru::defterTipi(), QStringLiteral("TBLDEFTERTIPI"), QString(),
                         QStringLiteral("GEN_TBLDEFTERTIPI_ID"), false, false});

    const DevirTurSonucu kasalar = kopya(s.kasalar, {devirTuru::kasalar(), QStringLiteral("TBLKASAKAYIT"), QString(),
                                                     QStringLiteral("GEN_TBLKASAKAYIT_ID"), false, false});
    // One box governs both the cash boxes and their balances, so the owners were always attempted
    // when this step is wanted. The bank accounts below work the same way.
    bakiye(s.kasalar, kasalar, devirTuru::kasaBakiye(), QStringLiteral("kasalar aktarılamadığı için."),
           [&] { return kasaBakiyeleriniAktar(eski, yeni, s); });

    const DevirTurSonucu hesaplar =
        kopya(s.bankaHesap, {devirTuru::bankaHesap(), QStringLiteral("TBLBNKHESAPKAYIT"), QString(),
                             QStringLiteral("GEN_TBLBNKHESAPKAYIT_ID"), false, false});
    bakiye(s.bankaHesap, hesaplar, devirTuru::hesapBakiye(), QStringLiteral("banka hesapları aktarılamadığı için."),
           [&] { return hesapBakiyeleriniAktar(eski, yeni, s); });

    kopya(s.bankalar, {devirTuru::bankalar(), QStringLiteral("TBLBANKAKAYIT"), QString(),
                       QStringLiteral("GEN_TBLBANKAKAYIT_ID"), false, false});
    // The only copy that empties its target first, which is why kBosTablolar has no entry for
    // TBLISLEMADITNM.
    kopya(s.islemAdi, {devirTuru::islemAdi(), QStringLiteral("TBLISLEMADITNM"), QString(),
                       QStringLiteral("GEN_TBLISLEMADITNM_ID"), false, true});
    kopya(s.kullanicilar, {devirTuru::kullanicilar(), QStringLiteral("TBLKULLKAYIT"), QString(),
                           QStringLiteral("GEN_TBLKULLKAYIT_ID"), false, false});
    // Only notes in the active state travel, yet the generator still follows the whole old table.
    kopya(s.notlar, {devirTuru::notlar(), QStringLiteral("TBLNOTTAKIP"),
                     QStringLiteral("NOTDURUM = '%1'").arg(kayitDurum::aktif()), QStringLiteral("GEN_TBLNOTTAKIP_ID"),
                     false, false});
    // Cheques and notes of hand are the two kinds with devirIsareti set: their DEVIR column gets
    // the mark instead of the old value, and items already closed stay behind.
    kopya(s.cek, {devirTuru::cek(), QStringLiteral("TBLCEKLER"), acikKalemKosulu("CEKINDURUMU"),
                  QStringLiteral("GEN_TBLCEKLER_ID"), true, false});
    kopya(s.senet, {devirTuru::senet(), QStringLiteral("TBLSENETLER"), acikKalemKosulu("SENEDINDRM"),
                    QStringLiteral("GEN_TBLSENETLER_ID"), true, false});

    // The old database was only read.
    try {
        // A failure here is ignored on purpose: each kind has already been committed or rolled
        // back in the new database, so the results stand either way.
        eski.commit();
    } catch (const fb::Error &) {
    }
    return sonuc;
}

} // namespace kv::tasvel
