/*
 * Writes and deletes the rows of banks and of bank accounts, checking the account rules before the
 * row is touched. Each function works inside the transaction it is handed and commits nothing, so
 * checks and writes stand or fall together with the caller's transaction; a refusal leaves as an
 * exception. A save branches on the id: 0 or less draws a code and inserts, above 0 updates that
 * row. Both saves return the id and code as written, so that a form can show them.
 */
#include "bank/BankaKaydi.h"

#include "data/KodDegerleri.h"
#include "data/uGlobals.h"
#include "data/uKayit.h"
#include "data/uKodlar.h"

#include <QDateTime>

namespace kv {

namespace {

const QString kUyari = QStringLiteral("Uyarı");
const QString kSilmeBaslik = QStringLiteral("HESAP KAYIT SİLME");

// Reduces the assigned user to a positive number or an invalid QVariant. 5 stays 5, while 0, null
// and a text that is no number all end as nobody.
QVariant kullanici(const QVariant &v)
{
    return v.isValid() && !v.isNull() && v.toLongLong() > 0 ? QVariant(v.toInt()) : QVariant();
}

} // namespace

KayitSonucu bankaKaydiYaz(fb::Transaction &tr, const BankaKaydi &b)
{
    const QDateTime simdi = QDateTime::currentDateTime();
    // Binds the columns that the insert and the update share and returns the query, so each branch
    // chains its own parameters. A column added here must appear in both SQL texts.
    auto alanlar = [&](fb::Query &q, const QString &kod) -> fb::Query & {
        return q.bind(QStringLiteral("BNKKOD"), kod)
            .bind(QStringLiteral("BANKAADI"), b.bankaAdi.trimmed())
            .bind(QStringLiteral("SUBEADI"), b.subeAdi.trimmed())
            .bind(QStringLiteral("SUBEKODU"), b.subeKodu.trimmed())
            .bind(QStringLiteral("TELEFON1"), b.telefon.trimmed())
            .bind(QStringLiteral("MUSSORUMLU"), b.musSorumlu.trimmed())
            .bind(QStringLiteral("SORUMLUCEPTEL"), b.sorumluCepTel.trimmed());
    };
    if (b.id <= 0) {
        // b.kod is ignored for a new bank; the code is drawn in the same transaction as the
        // insert.
        const QString kod = sonrakiKod(tr, KodAilesi::BNK);
        fb::Query q(tr, QStringLiteral("INSERT INTO TBLBANKAKAYIT (BNKKOD,BANKAADI,SUBEADI,SUBEKODU,TELEFON1,"
                                       "MUSSORUMLU,SORUMLUCEPTEL,SAVEUSER,SAVEDATE) VALUES (:BNKKOD,:BANKAADI,"
                                       ":SUBEADI,:SUBEKODU,:TELEFON1,:MUSSORUMLU,:SORUMLUCEPTEL,:SAVEUSER,"
                                       ":SAVEDATE) RETURNING ID"));
        alanlar(q, kod).bind(QStringLiteral("SAVEUSER"), AktifKullaniciAdi).bind(QStringLiteral("SAVEDATE"), simdi);
        // RETURNING gives the new row's ID from the insert itself, so no second query has to find
        // it.
        return {q.exec().value(QStringLiteral("ID")).toLongLong(), kod, {}};
    }
    const QString kod = b.kod.trimmed();
    fb::Query q(tr, QStringLiteral("UPDATE TBLBANKAKAYIT SET BNKKOD=:BNKKOD,BANKAADI=:BANKAADI,SUBEADI=:SUBEADI,"
                                   "SUBEKODU=:SUBEKODU,TELEFON1=:TELEFON1,MUSSORUMLU=:MUSSORUMLU,"
                                   "SORUMLUCEPTEL=:SORUMLUCEPTEL,EDITUSER=:EDITUSER,EDITDATE=:EDITDATE "
                                   "WHERE ID=:BID"));
    alanlar(q, kod)
        .bind(QStringLiteral("EDITUSER"), AktifKullaniciAdi)
        .bind(QStringLiteral("EDITDATE"), simdi)
        .bind(QStringLiteral("BID"), b.id);
    // Runs the update. A plain exec would let an ID that matches no row pass as a successful save;
    // this is where KayitBulunamadi comes from.
    sayili(q);
    return {b.id, kod, {}};
}

// The account rows saved below hold the bank's name and branch as text, not this ID, and no
// account is looked up before the delete.
void bankaKaydiSil(fb::Transaction &tr, qint64 id)
{
    fb::Query q(tr, QStringLiteral("DELETE FROM TBLBANKAKAYIT WHERE ID=:BID"));
    q.bind(QStringLiteral("BID"), id);
    sayili(q);
}

QString ibanKullanildiMesaji()
{
    return QStringLiteral("Hesap IBAN NO kullanılmıştır. farklı bir IBAN NO Yazılmalıdır.");
}

QString hareketliHesapMesaji() { return QStringLiteral("Hareketi olan HESAP KAYDI silinemez"); }

// Only the argument is trimmed here; the stored side was trimmed when it was saved. Spaces inside
// the IBAN still count as a difference. haricId lets an account keep its own IBAN: an edit of
// account 7 leaves row 7 out of the count, and a new account passes 0.
bool ibanKullanildi(fb::Transaction &tr, const QString &iban, qint64 haricId)
{
    fb::Query q(tr, QStringLiteral("Select Count(TBLBNKHESAPKAYIT.IBANNO) As KAYSAY From TBLBNKHESAPKAYIT"
                                   " Where (TBLBNKHESAPKAYIT.IBANNO=:IBN) and (TBLBNKHESAPKAYIT.ID<>:HID)"));
    q.bind(QStringLiteral("IBN"), iban.trimmed()).bind(QStringLiteral("HID"), haricId).open();
    return q.value(QStringLiteral("KAYSAY")).toLongLong() != 0;
}

qint64 hesapHareketSayisi(fb::Transaction &tr, qint64 hesapId)
{
    fb::Query q(tr, QStringLiteral("select count(*) as KAYKONT from TBLBNKHESAPHAR where HESAPID=:ID"));
    q.bind(QStringLiteral("ID"), hesapId).open();
    return q.value(QStringLiteral("KAYKONT")).toLongLong();
}

// The order of the steps carries the rules: refuse a used IBAN, demote the other defaults, count
// the defaults left, then write the row with the state that follows from the count.
KayitSonucu hesapKaydiYaz(fb::Transaction &tr, const HesapKaydi &h)
{
    const bool duzenleme = h.id > 0;
    // Refused before the demotion below, so this function has changed nothing in tr when it
    // throws.
    if (ibanKullanildi(tr, h.ibanNo, duzenleme ? h.id : 0))
        throw KorumaRed(ibanKullanildiMesaji(), kUyari);
    // One timestamp for the whole save: demoted accounts and the saved account carry the same
    // moment.
    const QDateTime simdi = QDateTime::currentDateTime();
    const QString secilen = h.kayitDurum.trimmed();
    const QString varsayilan = kayitDurum::varsayilan();

    // one default: choosing it takes it from every other account
    if (secilen == varsayilan) {
        // DHID leaves the saved row out; its own state is written by the insert or update further
        // down.
        fb::Query d(tr, QStringLiteral("UPDATE TBLBNKHESAPKAYIT SET KAYITDURUM=:KAYITDURUM,EDITUSER=:EDITUSER,"
                                       "EDITDATE=:EDITDATE WHERE (KAYITDURUM=:HD) AND (ID<>:DHID)"));
        d.bind(QStringLiteral("KAYITDURUM"), kayitDurum::diger())
            .bind(QStringLiteral("EDITUSER"), AktifKullaniciAdi)
            .bind(QStringLiteral("EDITDATE"), simdi)
            .bind(QStringLiteral("HD"), varsayilan)
            .bind(QStringLiteral("DHID"), duzenleme ? h.id : 0)
            .exec();
    }
    // while no account is the default, the account saved becomes it
    fb::Query v(tr, QStringLiteral("select count(*) as KAYSAY from TBLBNKHESAPKAYIT where KAYITDURUM=:HD"));
    // Must run after the demotion. The count includes the row being saved, in the state it has in
    // the table.
    v.bind(QStringLiteral("HD"), varsayilan).open();
    // With no default in the table and "Diğer" chosen the count is 0 and "Varsayılan" is written.
    // With a default on another account the count is 1 and "Diğer" stays; an empty choice then
    // stays empty as well.
    const QString durum = v.value(QStringLiteral("KAYSAY")).toLongLong() > 0 ? secilen : varsayilan;

    // KAYITDURUM takes durum, not h.kayitDurum, so the decision made above reaches both the insert
    // and the update.
    auto alanlar = [&](fb::Query &q, const QString &kod) -> fb::Query & {
        return q.bind(QStringLiteral("HSPKOD"), kod)
            .bind(QStringLiteral("BANKAADI"), h.bankaAdi.trimmed())
            .bind(QStringLiteral("SUBEADI"), h.subeAdi.trimmed())
            .bind(QStringLiteral("SUBEKODU"), h.subeKodu.trimmed())
            .bind(QStringLiteral("HESAPADI"), h.hesapAdi.trimmed())
            .bind(QStringLiteral("HESAPNO"), h.hesapNo.trimmed())
            .bind(QStringLiteral("IBANNO"), h.ibanNo.trimmed())
            .bind(QStringLiteral("SWIFTKODU"), h.swiftKodu.trimmed())
            .bind(QStringLiteral("KAYITDURUM"), durum)
            .bind(QStringLiteral("KULLANICIID"), kullanici(h.kullaniciId));
    };
    if (!duzenleme) {
        const QString kod = sonrakiKod(tr, KodAilesi::HK);
        fb::Query q(tr, QStringLiteral("INSERT INTO TBLBNKHESAPKAYIT (HSPKOD,BANKAADI,SUBEADI,SUBEKODU,HESAPADI,"
                                       "HESAPNO,IBANNO,SWIFTKODU,KAYITDURUM,KULLANICIID,SAVEUSER,SAVEDATE) VALUES "
                                       "(:HSPKOD,:BANKAADI,:SUBEADI,:SUBEKODU,:HESAPADI,:HESAPNO,:IBANNO,:SWIFTKODU,"
                                       ":KAYITDURUM,:KULLANICIID,:SAVEUSER,:SAVEDATE) RETURNING ID"));
        alanlar(q, kod).bind(QStringLiteral("SAVEUSER"), AktifKullaniciAdi).bind(QStringLiteral("SAVEDATE"), simdi);
        // durum goes back to the caller because it can differ from the state that was chosen.
        return {q.exec().value(QStringLiteral("ID")).toLongLong(), kod, durum};
    }
    const QString kod = h.kod.trimmed();
    fb::Query q(tr, QStringLiteral("UPDATE TBLBNKHESAPKAYIT SET HSPKOD=:HSPKOD,BANKAADI=:BANKAADI,SUBEADI=:SUBEADI,"
                                   "SUBEKODU=:SUBEKODU,HESAPADI=:HESAPADI,HESAPNO=:HESAPNO,IBANNO=:IBANNO,"
                                   "SWIFTKODU=:SWIFTKODU,KAYITDURUM=:KAYITDURUM,KULLANICIID=:KULLANICIID,"
                                   "EDITUSER=:EDITUSER,EDITDATE=:EDITDATE WHERE ID=:HID"));
    alanlar(q, kod)
        .bind(QStringLiteral("EDITUSER"), AktifKullaniciAdi)
        .bind(QStringLiteral("EDITDATE"), simdi)
        .bind(QStringLiteral("HID"), h.id);
    sayili(q);
    return {h.id, kod, durum};
}

void hesapKaydiSil(fb::Transaction &tr, qint64 id)
{
    // WITH LOCK makes Firebird hold the row until tr ends. The count has to come after it:
    // counting first would leave a gap between the count and the delete.
    fb::Query kilit(tr, QStringLiteral("select ID from TBLBNKHESAPKAYIT where ID=:HID with lock"));
    kilit.bind(QStringLiteral("HID"), id).open();
    // Tested before the count, so that a missing account is reported as missing and not treated as
    // one without movements.
    if (kilit.isEmpty())
        throw KayitBulunamadi();
    if (hesapHareketSayisi(tr, id) != 0)
        throw KorumaRed(hareketliHesapMesaji(), kSilmeBaslik);
    fb::Query q(tr, QStringLiteral("delete from TBLBNKHESAPKAYIT where (ID=:HID)"));
    q.bind(QStringLiteral("HID"), id);
    sayili(q);
}

} // namespace kv
