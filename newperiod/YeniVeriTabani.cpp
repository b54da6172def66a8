/*
 * Cleans a typed name into a file name and makes a new database of that name from the template.
 * The copy lives under a hidden temporary name until sablonMu has opened it and found the expected
 * tables, and a rename then puts it in place. An existing target must first pass
 * veriTabaniKullanimi and the caller's question. Failures come back in the result's status and
 * text, so the caller does the talking to the user.
 */
#include "newperiod/YeniVeriTabani.h"

#include "data/uOrtak.h"
#include "platform/Turkce.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace kv::tasvel {

QString yeniVeriTabaniAdi(const QString &typed)
{
    QString out;
    out.reserve(typed.size());
    for (const QChar c : typed) {
        // duzHarf answers null for a character it has no plain letter for; such a character is
        // upper-cased instead, and the range test below then decides whether it stays.
        const QChar t = duzHarf(c);
        const QChar d = t.isNull() ? c.toUpper() : t;
        // A plain name inside DATALAR: nothing that leaves the folder, hides
        // the file or trips up the shell.
        if ((d >= QLatin1Char('A') && d <= QLatin1Char('Z')) || (d >= QLatin1Char('0') && d <= QLatin1Char('9'))
            || d == QLatin1Char('_') || d == QLatin1Char('-'))
            out += d;
    }
    return out;
}

namespace {

fb::ConnectParams yerel(const QString &dosya, const QString &password)
{
    fb::ConnectParams p;
    p.database = dosya;
    p.password = password;
    p.embedded = true;
    return p;
}

// The tables a new period is filled into: a file without them is no company
// database of ours.
bool sablonMu(const fb::ConnectParams &p, QString &hata)
{
    static const char *const tablolar[] = {"TBLCARIKAYIT", "TBLCARIHAR",    "TBLDEFTERTIPI", "TBLKASAKAYIT",
                                           "TBLKASAHAR",   "TBLBNKHESAPKAYIT", "TBLBNKHESAPHAR", "TBLBANKAKAYIT",
                                           "TBLISLEMADITNM", "TBLKULLKAYIT", "TBLNOTTAKIP",   "TBLCEKLER",
                                           "TBLSENETLER",  "TBLCKBCSSFDNM"};
    try {
        fb::Connection c;
        c.open(p);
        fb::Transaction t(c);
        // One prepared query is run again for each name. Relation names are unique, so the count
        // is 1 or 0, and the first 0 ends the check with that table named in hata.
        fb::Query q(t, QStringLiteral("select count(*) as N from RDB$RELATIONS where RDB$RELATION_NAME = :T"));
        for (const char *tablo : tablolar) {
            if (q.bind(QStringLiteral("T"), QLatin1String(tablo)).open().value(QStringLiteral("N")).toInt() != 1) {
                hata = QStringLiteral("Şablon veri tabanında %1 tablosu yok.").arg(QLatin1String(tablo));
                return false;
            }
        }
        // Finished and closed before returning, because the caller renames this very file next.
        t.commit();
        c.close();
        return true;
    } catch (const fb::Error &e) {
        hata = e.message();
        return false;
    }
}

} // namespace

Kullanim veriTabaniKullanimi(const fb::ConnectParams &p)
{
    try {
        fb::Connection c;
        c.open(p);
        fb::Transaction t(c);
        // The check's own attachment and the engine's system attachments are left out, so a file
        // nobody else uses gives N = 0 and Kapali.
        fb::Query q(t, QStringLiteral("select count(*) as N from MON$ATTACHMENTS "
                                      "where MON$ATTACHMENT_ID <> CURRENT_CONNECTION and MON$SYSTEM_FLAG = 0"));
        const int digerleri = q.open().value(QStringLiteral("N")).toInt();
        t.commit();
        c.close();
        return digerleri > 0 ? Kullanim::Acik : Kullanim::Kapali;
    } catch (const fb::Error &) {
        return Kullanim::Bilinmiyor;
    }
}

OlusumSonucu yeniVeriTabaniOlustur(const QString &programYolu, const QString &ad, const QString &password,
                                   const std::function<bool(const QString &dosya)> &uzerineYazilsin)
{
    OlusumSonucu s;
    // Cut after filtering, so dropped characters use up no length: "DENEME TICARET 2025" filters
    // to 17 characters and ends as "DENEMETICARET202".
    const QString temiz = yeniVeriTabaniAdi(ad).left(YeniVeriTabaniAdiUzunluk);
    if (temiz.isEmpty()) {
        s.durum = Olusum::AdYok;
        return s;
    }
    QString kok = programYolu;
    if (!kok.isEmpty() && !kok.endsWith(QLatin1Char('/')))
        kok += QLatin1Char('/');
    const QString klasor = kok + QStringLiteral("DATALAR");
    const QString sablon = kok + QStringLiteral("VL_KV_Sablon.FDB");
    s.dosya = klasor + QLatin1Char('/') + temiz + QStringLiteral(".FDB");

    if (!QFileInfo(sablon).isFile()) {
        // The status is still Basarisiz from the struct's default, so the failure exits need to
        // set the text alone.
        s.hata = QStringLiteral("Şablon veri tabanı bulunamadı: ") + sablon;
        return s;
    }
    if (QFileInfo::exists(s.dosya)) {
        // Bilinmiyor is treated like Acik: a file whose use cannot be told is not replaced.
        if (veriTabaniKullanimi(yerel(s.dosya, password)) != Kullanim::Kapali) {
            s.durum = Olusum::Acik;
            return s;
        }
        // An empty callback counts as No.
        if (!uzerineYazilsin || !uzerineYazilsin(s.dosya)) {
            s.durum = Olusum::Vazgecildi;
            return s;
        }
    }
    if (!QDir().mkpath(klasor)) {
        s.hata = QStringLiteral("Klasör Oluşturulamadı.");
        return s;
    }

    // Not "*.fdb", so that no database list shows it while it is made.
    const QString gecici = klasor + QStringLiteral("/.") + temiz + QStringLiteral(".FDB.yeni");
    // Clears what an interrupted run may have left under this name.
    QFile::remove(gecici);
    if (!DosyaKopyala(sablon, gecici)) {
        QFile::remove(gecici);
        s.hata = QStringLiteral("Şablon veri tabanı kopyalanamadı.");
        return s;
    }
    // The check opens the copy and not the template, and writes its reason straight into s.hata.
    if (!sablonMu(yerel(gecici, password), s.hata)) {
        QFile::remove(gecici);
        return s;
    }
    // rename() replaces an existing target in one step.
    if (std::rename(QFile::encodeName(gecici).constData(), QFile::encodeName(s.dosya).constData()) != 0) {
        QFile::remove(gecici);
        s.hata = QStringLiteral("Yeni veri tabanı dosyası yerine konulamadı.");
        return s;
    }
    s.durum = Olusum::Olustu;
    return s;
}

} // namespace kv::tasvel
