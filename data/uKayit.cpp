/*
 * Carries a save or delete from its guards to its reported result. kaydet and sil find the guard
 * order for the command name, stop at the first guard that refuses, and pass the write to
 * belgeYaz, which runs it as one transaction and repeats it after lock conflicts, duplicate values
 * or one lost link. A write callback refuses by throwing; belgeYaz rolls back and turns the
 * exception into a BelgeSonucu, from which the callers choose the message and the Sonuc. The
 * guards share the lock period and KontrolTarihi through the globals, and the lock guard reads
 * through the same transaction the write uses by default.
 */
#include "data/uKayit.h"

#include "data/KodDegerleri.h"
#include "data/PencereAdlari.h"
#include "data/uDmDac.h"
#include "data/uGlobals.h"
#include "platform/Messages.h"
#include "platform/Turkce.h"

#include <QHash>
#include <QRandomGenerator>
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <cmath>

namespace kv {

namespace {

const QString kDonemHatasi = QStringLiteral("DÖNEM HATASI!!!, Kayıt için uygun dönem aralığında değilsiniz. ");
const QString kHataliDonem = QStringLiteral("Hatalı Dönem");
const QString kMisafir = QStringLiteral("Misafir Kullanıcılar SİLME ve DÜZENLEME yapamaz");
const QString kKesin = QStringLiteral("Kesinleştirilen tarih aralığında EKLEME, DÜZENLEME ve SİLME yapılamaz...");
const QString kKesinBaslik = QStringLiteral("Kesinleştirme");

// A borrowed pointer: null selects the data module's transaction in belgeIslemi, and nothing here
// deletes it.
fb::Transaction *g_tr = nullptr;
int g_tekrarSuresi = kTekrarSuresiMs;

using K = Koruma;

// Saves and deletes whose guard order is not the usual one.
const QHash<QString, QVector<Koruma>> &tablo()
{
    // Built once, on the first lookup. An insert replaces an earlier value under the same key, so
    // the order of statements matters: TfrmCariBorcAylik first gets D, W, G, Z, K from the loop
    // and then D, W, G, K, Z from the line after it.
    static const QHash<QString, QVector<Koruma>> t = [] {
        QHash<QString, QVector<Koruma>> m;
        const QVector<Koruma> dwgzk{K::D, K::W, K::G, K::Z, K::K};
        for (QLatin1StringView f : {pencere::TfrmCariAlacak, pencere::TfrmCariBorc, pencere::TfrmCariAcilis, pencere::TfrmCariBorcAylik,
                              pencere::TfrmCariTaksitliBorc, pencere::TfrmKasaGiris, pencere::TfrmKasaCikis, pencere::TfrmKasaAcilis,
                              pencere::TfrmKasaOdeme, pencere::TfrmKasaTahsilat, pencere::TfrmKasaVirman, pencere::TfrmKasadanBankaya,
                              pencere::TfrmBnkHesapGiris, pencere::TfrmBnkHesapCikis, pencere::TfrmBnkHesapAcilis,
                              pencere::TfrmBnkGelenHavale, pencere::TfrmBnkGidenHavale,
                              pencere::TfrmBankadanKasaya, pencere::TfrmCekKayit, pencere::TfrmSenetKayit})
            m.insert(komut::ad(f, komut::btnKaydetClick), dwgzk);
        // the one-client monthly entry checks the lock before its client test
        m.insert(komut::ad(pencere::TfrmCariBorcAylik, komut::btnKaydetClick), {K::D, K::W, K::G, K::K, K::Z});
        // The order decides which message the user sees when several guards would refuse: here a
        // guest entering a locked date is told about the lock, not about being a guest.
        m.insert(komut::ad(pencere::TfrmKasaTopluTahsilat, komut::btnKaydetClick), {K::D, K::W, K::K, K::G, K::Z});
        // the account-to-account transfer tests its accounts before the guest
        m.insert(komut::ad(pencere::TfrmBnkHesapVirman, komut::btnKaydetClick), {K::D, K::W, K::Z, K::G, K::K});
        // Without K in the list the lock period is not tested before these saves; the guards end
        // with the form's own fields.
        for (QLatin1StringView f : {pencere::TfrmKasaTopluIslem, pencere::TfrmBnkHesapToplu, pencere::TfrmSerMesMak})
            m.insert(komut::ad(f, komut::btnKaydetClick), {K::D, K::W, K::G, K::Z});
        m.insert(komut::ad(pencere::TfrmYillikMuhBorc, komut::btnKaydetClick), {K::W, K::G, K::Z});
        // the bulk debt checks the lock before its confirmation (part of its Z)
        m.insert(komut::ad(pencere::TfrmCariAylikTopluBorc, komut::btnKaydetClick), {K::G, K::K, K::Z});
        m.insert(komut::ad(pencere::TfrmNotTanim, komut::btnKaydetClick), {K::G, K::Z, K::K});
        // Definition records: no period and no lock date applies, only the guest test and the
        // fields.
        for (QLatin1StringView f : {pencere::TfrmCariKayit, pencere::TfrmCariKayitCogalt, pencere::TfrmKasaKayit, pencere::TfrmIslemAdiTnm,
                              pencere::TfrmCariTipi, pencere::TfrmCariDefterTipi, pencere::TfrmCariCalDrm, pencere::TfrmNotTurTanim,
                              pencere::TfrmSirAdresBil})
            m.insert(komut::ad(f, komut::btnKaydetClick), {K::G, K::Z});
        // a cheque's or note's state change: the guest test, its fields, and
        // the lock dates for the change's date (an undo checks the rows it removes)
        for (QLatin1StringView f : {pencere::TfrmCekIslem, pencere::TfrmSenetIslem}) {
            m.insert(komut::ad(f, komut::btnKaydetClick), {K::G, K::Z, K::K});
            m.insert(komut::ad(f, komut::btnIslemiGeriAlClick), {K::G, K::Z});
        }
        m.insert(komut::ad(pencere::TfrmExcelImport, komut::barKaydetClick), {K::G, K::Z});
        m.insert(komut::ad(pencere::TfrmKesinlestirme, komut::barKaydetClick), {K::G, K::Z});
        for (const QString &c : {komut::ad(pencere::TfrmAlacakToplu, komut::btnKaydetClick),
                                 komut::ad(pencere::TfrmIslemAdiTnm, komut::btnAciklamaKaydetClick),
                                 komut::ad(pencere::TfrmCariHarList, komut::barBorcSifirlaClick)})
            m.insert(c, {K::Z});
        // windows with a user-type test of their own (inside their Z)
        for (QLatin1StringView f : {pencere::TfrmBankaKayit, pencere::TfrmBnkHesapKayit, pencere::TfrmKullanicilar}) {
            m.insert(komut::ad(f, komut::btnKaydetClick), {K::Z});
            m.insert(komut::ad(f, komut::btnSilClick), {K::Z});
        }
        // deletes
        for (QLatin1StringView f : {pencere::TfrmCariAlacak, pencere::TfrmCariBorc, pencere::TfrmCariAcilis, pencere::TfrmKasaGiris,
                              pencere::TfrmKasaCikis, pencere::TfrmKasaAcilis, pencere::TfrmKasaOdeme, pencere::TfrmKasaTahsilat,
                              pencere::TfrmKasaVirman, pencere::TfrmBnkHesapGiris, pencere::TfrmBnkHesapCikis,
                              pencere::TfrmBnkHesapAcilis, pencere::TfrmBnkGelenHavale, pencere::TfrmBnkGidenHavale,
                              pencere::TfrmBnkHesapVirman, pencere::TfrmNotTanim})
            m.insert(komut::ad(f, komut::btnSilClick), {K::G, K::K});
        m.insert(komut::ad(pencere::TfrmKasadanBankaya, komut::btnSilClick), {K::K, K::G});
        // the bank-to-cash transfer is deleted by an administrator only (its Z)
        m.insert(komut::ad(pencere::TfrmBankadanKasaya, komut::btnSilClick), {K::K, K::G, K::Z});
        // These deletes must be listed although they are short: left out, they would fall back to
        // G, K in korumaSirasi and gain a lock date test.
        for (QLatin1StringView f : {pencere::TfrmCariKayit, pencere::TfrmKasaKayit, pencere::TfrmCekKayit, pencere::TfrmSenetKayit,
                              pencere::TfrmSerMesMak, pencere::TfrmIslemAdiTnm, pencere::TfrmCariTipi, pencere::TfrmCariDefterTipi,
                              pencere::TfrmCariCalDrm, pencere::TfrmNotTurTanim})
            m.insert(komut::ad(f, komut::btnSilClick), {K::G});
        return m;
    }();
    return t;
}

// Runs one guard; true lets the request go on. The guards show their own messages, so a caller
// that gets false just stops. For Z the alanlar check comes first and zorunlu runs only if it
// passes; a callback that is not set counts as passed.
bool gecer(Koruma k, const QDate &formTarihi, const QDateTime &kayitTarihi,
           const std::function<bool()> &zorunlu, const std::function<bool()> &alanlar = {})
{
    switch (k) {
    case Koruma::D: return DonemGunSay();
    case Koruma::W: return DonemPenceresi(formTarihi);
    case Koruma::G: return MisafirKontrol();
    case Koruma::Z:
        if (alanlar && !alanlar())
            return false;
        return zorunlu ? zorunlu() : true;
    case Koruma::K:
        // A request without a record date has nothing to compare with the lock period, so K passes
        // and KontrolTarihi keeps its earlier value.
        if (!kayitTarihi.isValid())
            return true;
        // Kesinlestirme takes no argument and reads its date from this global, so the assignment
        // has to come first.
        KontrolTarihi = kayitTarihi;
        return Kesinlestirme();
    }
    return true;
}

// How often a document refused for a duplicate value is written again.
constexpr int kBenzersizTekrar = 5;

// The upper bound grows with the attempt number: attempt 0 sleeps 2 to 21 ms, attempt 3 sleeps 2
// to 81 ms, and from attempt 19 on the cap of 400 gives 2 to 401 ms.
void bekle(int deneme)
{
    // spread the retries of PCs that collided, so that one of them wins the
    // next round instead of all colliding again
    const int ust = std::min(20 + 20 * deneme, 400);
    QThread::msleep(2 + QRandomGenerator::global()->bounded(ust));
}

} // namespace

fb::Transaction &belgeIslemi()
{
    if (g_tr)
        return *g_tr;
    return TfrmDmDac::create()->FDTransSORGU;
}

// Redirects the guards and writes that go through belgeIslemi to another transaction, which must
// stay alive until nullptr switches back to the data module's.
void setBelgeIslemi(fb::Transaction *tr) { g_tr = tr; }

int tekrarSuresi() { return g_tekrarSuresi; }

// Zero or a negative value restores the default budget.
void setTekrarSuresi(int ms) { g_tekrarSuresi = ms > 0 ? ms : kTekrarSuresiMs; }

// Looks for the exact command name first. An unlisted name that ends in a dot and btnSilClick gets
// the usual delete order, and any other name gets the full save order, so a new form is guarded
// without an entry in the table.
QVector<Koruma> korumaSirasi(const QString &ad)
{
    auto it = tablo().constFind(ad);
    if (it != tablo().constEnd())
        return it.value();
    if (ad.endsWith(QLatin1Char('.') + komut::btnSilClick))
        return {K::G, K::K};
    return {K::D, K::W, K::G, K::Z, K::K};
}

// Tests the day count already held in the globals: 1500 days pass, 1501 are refused. The count of
// 0 left by clearLoginContext passes here, but DonemPenceresi then refuses because the period
// dates are invalid.
bool DonemGunSay()
{
    if (DonemGunSayisi > 1500) {
        msg::show(kDonemHatasi, kHataliDonem, msg::Icon::Error);
        return false;
    }
    return true;
}

// Both ends of the period belong to it. A missing form date or period date refuses instead of
// passing.
bool DonemPenceresi(const QDate &txtTarihKont)
{
    if (!txtTarihKont.isValid() || !DonemBaslama.isValid() || !DonemBitis.isValid()
        || txtTarihKont < DonemBaslama || txtTarihKont > DonemBitis) {
        msg::show(kDonemHatasi, kHataliDonem, msg::Icon::Error);
        return false;
    }
    return true;
}

bool MisafirKontrol()
{
    if (misafirMi()) {
        msg::show(kMisafir, QStringLiteral("Uyarı"), msg::Icon::Warning);
        return false;
    }
    return true;
}

// Copies the row with the lowest ID into the three globals that kilitliTarih compares with. With
// no row they are cleared, which leaves no date locked. If the query fails to open, the exception
// leaves before any of them is assigned.
void kesinlestirmeOku(fb::Transaction &tr)
{
    fb::Query q(tr, QStringLiteral("Select Kesin.* From TBLKESINLESTIR Kesin Order By Kesin.ID"));
    q.open();
    if (q.isEmpty()) {
        KesinBaslama = QDate();
        KesinBitis = QDate();
        KesinDurum.clear();
        return;
    }
    KesinBaslama = q.value(QStringLiteral("BASLAMATARIH")).toDate();
    KesinBitis = q.value(QStringLiteral("BITISTARIH")).toDate();
    KesinDurum = q.value(QStringLiteral("DURUM")).toString().trimmed();
}

// Works on the values last read, so call kesinlestirmeOku first when they must be current. Both
// ends are locked: with a lock from 1 to 31 January, 31 January is locked and 1 February is free.
// An invalid date is never locked.
bool kilitliTarih(const QDate &d)
{
    return KesinDurum == kayitDurum::aktif() && d.isValid() && KesinBaslama.isValid()
        && KesinBitis.isValid() && d >= KesinBaslama && d <= KesinBitis;
}

// The lock guard before a write. Its date is the day part of KontrolTarihi, which the caller sets
// beforehand as gecer does.
bool Kesinlestirme()
{
    try {
        kesinlestirmeOku(belgeIslemi());
    } catch (const fb::Error &) {
        // keep the values last read; the write itself will report a dead link
    }
    if (kilitliTarih(KontrolTarihi.date())) {
        msg::show(kKesin, kKesinBaslik, msg::Icon::Warning);
        return false;
    }
    return true;
}

QString kayitDegistiMetni()
{
    return QStringLiteral("Bu kayıt, siz açtıktan sonra başka bir bilgisayarda değiştirilmiş. "
                          "Değişiklikleriniz kaydedilmedi; kaydı yeniden açıp tekrar deneyiniz.");
}

QString kayitDegistiBasligi() { return QStringLiteral("Kayıt Değişmiş"); }

// Derives from KorumaRed, so code that handles refusals handles this one too; belgeYaz tells the
// two apart by type.
KayitDegisti::KayitDegisti() : KorumaRed(kayitDegistiMetni(), kayitDegistiBasligi(), msg::Icon::Warning) {}

// Uses the same text and caption as Kesinlestirme, so a lock found inside the write reads like one
// found before it.
KorumaRed kilitReddi() { return KorumaRed(kKesin, kKesinBaslik, msg::Icon::Warning); }

// The lock test for use inside a write callback: it reads through the document's own transaction,
// and its exception makes belgeYaz roll back the whole document. Given the stored date, it catches
// what a test of the new date cannot: a row of 15 January in a locked January, moved to 3
// February. Unlike Kesinlestirme, it lets a failed read through as an error.
void kilitKontrol(fb::Transaction &tr, const QDate &storedDate)
{
    kesinlestirmeOku(tr);
    if (kilitliTarih(storedDate))
        throw kilitReddi();
}

// Does nothing for results other than a refusal. An empty text shows no message, yet the follow-up
// step still runs.
void reddiGoster(const BelgeSonucu &r)
{
    if (r.durum != BelgeSonucu::Reddedildi && r.durum != BelgeSonucu::Degisti)
        return;
    if (!r.red.text.isEmpty())
        msg::show(r.red);
    if (r.redSonrasi)
        r.redSonrasi();
}

// Runs a throwing check ahead of the document and shows its refusal at once. A database error
// returns true, so true means "not refused", not "checked"; the caller goes on to its write.
bool onceKontrol(const std::function<void(fb::Transaction &)> &kontrol)
{
    BelgeSonucu r;
    try {
        kontrol(belgeIslemi());
        return true;
    } catch (const KorumaRed &e) {
        r.durum = BelgeSonucu::Reddedildi;
        r.red = e.mesaj();
        r.redSonrasi = e.sonra();
    } catch (const fb::Error &) {
        return true;
    }
    reddiGoster(r);
    return false;
}

// The sign is ignored and kMaxAmount itself passes; infinity and NaN are refused. It reports by
// throwing, so call it inside a check given to onceKontrol or a callback given to belgeYaz.
void tutarKontrol(double tutar)
{
    if (std::isfinite(tutar) && std::fabs(tutar) <= kMaxAmount)
        return;
    throw KorumaRed(QStringLiteral("Tutar en fazla %1 olabilir.").arg(formatAmount(kMaxAmount)),
                    QStringLiteral("Hatalı Tutar"));
}

// Executes a statement that has to hit at least one row. With none it throws, and inside belgeYaz
// that undoes the document's earlier statements as well and ends as Bulunamadi.
qint64 sayili(fb::Query &q)
{
    q.exec();
    if (q.rowsAffected() <= 0)
        throw KayitBulunamadi(q.sql());
    return q.rowsAffected();
}

// The callback can run several times, each time after a rollback, so it must build its values anew
// and change nothing outside the transaction that a repeat would spoil. It must not commit or roll
// back itself. Without islem the transaction of belgeIslemi is used.
BelgeSonucu belgeYaz(const std::function<void(fb::Transaction &)> &yaz, fb::Transaction *islem)
{
    BelgeSonucu r;
    msg::BusyScope mesgul; // the wait cursor, waits for rows of other PCs included
    // what went wrong, in the database's own words, goes to the error log
    struct Gunluk
    {
        const BelgeSonucu &r;
        // Covers the many return paths below with one log call; refusals and missing rows are
        // ordinary results and are not logged.
        ~Gunluk()
        {
            if (r.durum == BelgeSonucu::Hata)
                msg::logError(QStringLiteral("uKayit"), QStringLiteral("belgeYaz"), r.hata);
        }
    } gunluk{r};
    // Every attempt is a transaction of its own that ends with a hard commit
    // or rollback: a retained one would keep the database's oldest active
    // transaction where it was for as long as the program runs.
    auto geriAl = [](fb::Transaction &tr) {
        // A rollback can fail too, for instance on a dropped link; swallowing that keeps the first
        // error as the one reported.
        try {
            tr.rollback();
        } catch (...) {
        }
    };
    try {
        fb::Transaction &tr = islem ? *islem : belgeIslemi();
        // reads made just before the document (its checks) end here, so that
        // the document starts with a lock wait that fits the budget
        if (tr.isActive()) {
            try {
                tr.commit();
            } catch (const fb::Error &e) {
                // reads of a link that has dropped end with it; the document relinks below
                if (!e.isLinkLost())
                    throw;
            }
        }
        const int butce = tekrarSuresi();
        QElapsedTimer sure;
        sure.start();
        int benzersiz = 0;
        bool yenidenBaglandi = false;
        // Has no attempt limit of its own: each pass either returns or continues, and the time
        // budget, the duplicate count and the single relink bound the repeats.
        for (int deneme = 0;; ++deneme) {
            r.deneme = deneme + 1;
            // a row another PC holds is waited for at most what is left of the
            // budget, never the engine's default wait
            tr.setLockTimeout(int(qMax<qint64>(1, (butce - sure.elapsed()) / 1000)));
            msg::DocumentScope belge;
            bool yazildi = false; // the rows are written; what fails now is the commit
            try {
                tr.start();
                if (yaz)
                    yaz(tr);
                // Separates a failure in the callback, after which nothing is stored, from one in
                // the commit, whose outcome can be unknown.
                yazildi = true;
                tr.commit();
                r.durum = BelgeSonucu::Yazildi;
                return r;
            } catch (const fb::Error &e) {
                geriAl(tr);
                // The link dropped (the server restarted, the network blinked):
                // what the document wrote went with it, so it is written again
                // whole on a new link. Not after a failed commit, which may have
                // stored the rows before the link went.
                if (e.isLinkLost() && !yazildi && !yenidenBaglandi && tr.connection().autoReconnect()) {
                    // Allows one relink per document; a second drop falls through to the error
                    // result below. The clock is not restarted, so the time spent reconnecting
                    // comes off the budget for later retries.
                    yenidenBaglandi = true;
                    try {
                        tr.connection().reconnect();
                        continue;
                    } catch (const fb::Error &baglanti) {
                        r.durum = BelgeSonucu::Hata;
                        r.hata = baglanti.message();
                        r.baglantiKoptu = true;
                        return r;
                    }
                }
                // A code drawn twice clears after a draw or two; a value that
                // stays taken (a name that exists) is no collision to wait out.
                const bool tekrar = e.isLockConflict() || (e.isUniqueViolation() && ++benzersiz <= kBenzersizTekrar);
                // The fifth duplicate is still retried and the sixth is reported; lock conflicts
                // do not count towards that. The budget is tested before and after the pause
                // because a lock wait takes at least one second: with 1200 ms left and a pause of
                // 300 ms, 900 ms remain and the error is reported instead of a new attempt.
                if (tekrar && butce - sure.elapsed() >= 1000) {
                    bekle(deneme);
                    if (butce - sure.elapsed() >= 1000)
                        continue;
                }
                r.durum = BelgeSonucu::Hata;
                r.hata = e.message();
                r.baglantiKoptu = e.isLinkLost();
                // True only when the link went during the commit: the rows may or may not be
                // stored, so the user is told to look rather than to enter them again.
                r.kayitBelirsiz = e.isLinkLost() && yazildi;
                return r;
            } catch (const KayitBulunamadi &) {
                geriAl(tr);
                r.durum = BelgeSonucu::Bulunamadi;
                return r;
            } catch (const KorumaRed &e) {
                geriAl(tr);
                // Only stores the message and its follow-up. reddiGoster uses them after the
                // rollback, so no row stays locked while a message waits for the user.
                r.durum = dynamic_cast<const KayitDegisti *>(&e) ? BelgeSonucu::Degisti : BelgeSonucu::Reddedildi;
                r.red = e.mesaj();
                r.redSonrasi = e.sonra();
                return r;
            } catch (const std::exception &e) {
                geriAl(tr);
                r.durum = BelgeSonucu::Hata;
                r.hata = QString::fromUtf8(e.what());
                return r;
            } catch (...) {
                geriAl(tr);
                // The exception's type is unknown, so hata stays empty and the caller has only its
                // general message to show.
                r.durum = BelgeSonucu::Hata;
                return r;
            }
        }
    } catch (const std::exception &e) {
        // A standard exception from outside the inner try, such as one while getting the
        // transaction, also ends as Hata; no document has been written then.
        r.durum = BelgeSonucu::Hata;
        r.hata = QString::fromUtf8(e.what());
    }
    return r;
}

// Translates a failure into advice the user can act on. An empty result means no known cause:
// kaydet then shows just its notice, and sil shows the database's own text.
QString kayitHatasiNedeni(const BelgeSonucu &r)
{
    if (r.durum != BelgeSonucu::Hata)
        return QString();
    // Must come before the test of baglantiKoptu: a link lost in the commit sets both flags, and
    // the general network advice would hide the doubt about the record.
    if (r.kayitBelirsiz)
        return QStringLiteral("Sunucu ile bağlantı kayıt yazılırken koptu: kaydın yazılıp yazılmadığını listeden "
                              "kontrol ediniz.");
    if (r.baglantiKoptu)
        return QStringLiteral("Sunucuya ulaşılamadı: ağ bağlantısını ve sunucu bilgisayarı kontrol ediniz.");
    auto has = [&r](const char *s) { return r.hata.contains(QLatin1String(s), Qt::CaseInsensitive); };
    if (has("No space left on device") || has("disk full"))
        return QStringLiteral("Diskte yer kalmadı: veri tabanının bulunduğu diskte yer açınız.");
    if (has("read-only database") || has("read only database"))
        return QStringLiteral("Veri tabanı dosyası salt okunur: dosyanın yazma iznini kontrol ediniz.");
    return QString();
}

namespace {
// Runs a caller's follow-up step once the document has ended. An exception there must not make a
// stored record look like a failed save, so it is dropped.
void sessizCagir(const std::function<void()> &f)
{
    try {
        if (f)
            f();
    } catch (...) {
    }
}
} // namespace

Sonuc kaydet(const KayitIstegi &istek)
{
    // Guards listed in the request replace the table's order altogether. A refusal by one of them
    // returns at once, without a write and without the yenile callback.
    const QVector<Koruma> sira = istek.korumalar.isEmpty() ? korumaSirasi(istek.komut) : istek.korumalar;
    for (Koruma k : sira)
        if (!gecer(k, istek.formTarihi, istek.kayitTarihi, istek.zorunlu, istek.alanlar))
            return Sonuc::Reddedildi;
    // Set after the guards and before the write, so a refused request leaves the flag as it was
    // and the callback can already read it.
    DuzenlemeModu = istek.duzenleme;

    const BelgeSonucu r = belgeYaz(istek.yaz);
    Sonuc sonuc = Sonuc::Kaydedilmedi;
    if (r.durum == BelgeSonucu::Yazildi) {
        sonuc = Sonuc::Kaydedildi;
        // Runs after the commit, outside the transaction, and before the notice; it can rely on
        // the rows being stored.
        sessizCagir(istek.kaydedildi);
        if (istek.bildirim)
            msg::notice(msg::Notice::Kaydedildi);
    } else if (r.durum == BelgeSonucu::Reddedildi || r.durum == BelgeSonucu::Degisti) {
        sonuc = Sonuc::Reddedildi;
        reddiGoster(r);
    } else {
        // Covers both Hata and Bulunamadi. For the latter kayitHatasiNedeni returns an empty text,
        // so the notice stands alone.
        msg::notice(msg::Notice::Kaydedilmedi);
        const QString neden = kayitHatasiNedeni(r);
        if (!neden.isEmpty())
            msg::show(neden, QStringLiteral("Kaydedilmedi"), msg::Icon::Warning);
    }
    // Runs whatever the write's result was, so the open lists also pick up changes from other PCs
    // that made it fail.
    sessizCagir(istek.yenile);
    return sonuc;
}

Sonuc sil(const SilmeIstegi &istek)
{
    // An empty command becomes a dot followed by btnSilClick, which matches the suffix test in
    // korumaSirasi and gives G, K unless the table lists it.
    const QVector<Koruma> sira = istek.korumalar.isEmpty()
        ? korumaSirasi(istek.komut.isEmpty() ? QLatin1Char('.') + komut::btnSilClick : istek.komut)
        : istek.korumalar;
    // A delete has no form date, so a W guard in the list would test today against the period. The
    // confirmation comes after the guards: a refused user is not asked first.
    for (Koruma k : sira)
        if (!gecer(k, QDate::currentDate(), istek.kayitTarihi, istek.zorunlu))
            return Sonuc::Reddedildi;
    if (istek.onaySor && !msg::ask(istek.onayMetni, istek.onayBasligi, msg::Answer::No))
        return Sonuc::Vazgecildi;

    const BelgeSonucu r = belgeYaz(istek.sil);
    Sonuc sonuc = Sonuc::Kaydedilmedi;
    switch (r.durum) {
    case BelgeSonucu::Yazildi:
        // Sonuc has one success value for both operations, so a completed delete also returns
        // Kaydedildi.
        sonuc = Sonuc::Kaydedildi;
        msg::notice(msg::Notice::Silindi);
        sessizCagir(istek.silindi);
        break;
    // Comes from a callback that threw KayitBulunamadi, as sayili does when no row was hit. The
    // result stays Kaydedilmedi, and the refresh below can take the vanished row off the list.
    case BelgeSonucu::Bulunamadi:
        msg::show(QStringLiteral("Silinecek kayıt bulunamadı; başka bir bilgisayarda silinmiş olabilir. Hiçbir kayıt silinmedi."),
                  istek.onayBasligi, msg::Icon::Warning);
        break;
    case BelgeSonucu::Hata: {
        const QString neden = kayitHatasiNedeni(r);
        msg::show(QStringLiteral("KAYIT SİLİNEMEDİ. Hiçbir kayıt silinmedi.\n") + (neden.isEmpty() ? r.hata : neden),
                  istek.onayBasligi, msg::Icon::Error);
        break;
    }
    case BelgeSonucu::Reddedildi:
    case BelgeSonucu::Degisti:
        sonuc = Sonuc::Reddedildi;
        reddiGoster(r);
        break;
    }
    sessizCagir(istek.yenile);
    return sonuc;
}

} // namespace kv
