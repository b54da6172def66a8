/*
 * Turns a spreadsheet into client records in two separate steps. aktarimDosyasiOku recognises the
 * file by its first bytes, picks the matching reader and copies the first sheet into plain rows,
 * or gives a message and no success. excelAktar then writes those rows through the caller's
 * transaction, each client before its opening movement, and counts what it left out. aktarimOzeti
 * puts those counts into words for the user.
 */
#include "clients/ExcelAktarim.h"

#include "clients/CariKaydi.h"
#include "data/HareketYazici.h"
#include "data/KodDegerleri.h"
#include "platform/Turkce.h"
#include "platform/XlsReader.h"
#include "platform/XlsxReader.h"

#include <QDateTime>
#include <QFile>
#include <QSet>
#include <QVariantMap>

namespace kv {

namespace {

enum class Tur { Bos, Xlsx, Ole, Yabanci, Okunamadi };

// The first bytes are handed back through bas, which is left untouched when the file cannot be
// opened or is empty.
Tur dosyaTuru(const QString &path, QByteArray *bas)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return Tur::Okunamadi;
    // Tested before the content, so an empty file gets its own message instead of being called
    // foreign.
    if (f.size() == 0)
        return Tur::Bos;
    *bas = f.read(8);
    if (bas->startsWith("PK")) // a zip container, empty ones included
        return Tur::Xlsx;
    // The explicit length makes the comparison cover all eight bytes; a shorter file cannot match.
    if (*bas == QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8))
        return Tur::Ole;
    return Tur::Yabanci;
}

/// An Office file kept in a compound file and encrypted: an .xlsx with a
/// password is stored that way, its content in the stream "EncryptedPackage".
bool sifreliPaket(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // Names in a compound file's directory are stored as UTF-16, so the raw bytes of the name are
    // searched without parsing the container.
    const QString ad = QStringLiteral("EncryptedPackage");
    const QByteArray utf16(reinterpret_cast<const char *>(ad.utf16()), ad.size() * 2);
    // the directory of a small file lies within its first few sectors; read at most 8 MB
    return f.read(8 << 20).contains(utf16);
}

const QString kSifreli =
    QStringLiteral("Seçilen çalışma kitabı şifreli. Şifresini kaldırıp kaydettikten sonra yeniden yükleyiniz.");

// Trimmed before the cut, so leading spaces do not use up the width.
QString hucreMetni(const QVariant &v, int genislik) { return XlsxReader::cellText(v).trimmed().left(genislik); }

/// E and F: an empty cell is 0; a number as it is; a text read the Turkish
/// way ("1.234,56").
bool tutar(const QVariant &v, double *sonuc)
{
    *sonuc = 0;
    // The result is already 0 here, so an empty cell succeeds with no amount.
    if (!v.isValid() || v.isNull())
        return true;
    if (v.typeId() == QMetaType::Double) {
        *sonuc = v.toDouble();
        // The limit applies to both signs, and a number beyond it is refused rather than cut.
        return qAbs(*sonuc) <= kMaxAmount;
    }
    // Any other cell type, a date for example, is no amount even if it could be converted to a
    // number.
    if (v.typeId() != QMetaType::QString)
        return false;
    const AmountReading r = readAmount(v.toString());
    *sonuc = r.value;
    return r.ok;
}

// Counts from A: column 4 gives "E" and 5 gives "F". It holds for 0 to 25 only.
QString sutunAdi(int c) { return QString(QChar(u'A' + c)); }

} // namespace

AktarimOkumasi aktarimDosyasiOku(const QString &path)
{
    AktarimOkumasi o;
    QByteArray bas;
    XlsxSheet sayfa;
    QString hata;
    switch (dosyaTuru(path, &bas)) {
    case Tur::Okunamadi:
        o.hata = QStringLiteral("Dosya açılamadı: %1").arg(path);
        return o;
    case Tur::Bos:
        o.hata = QStringLiteral("Seçilen dosya boş; içinde aktarılacak bir çalışma kitabı yok.");
        return o;
    case Tur::Yabanci:
        o.hata = QStringLiteral("Seçilen dosya bir Excel çalışma kitabı (.xlsx, .xls) değil.");
        return o;
    case Tur::Xlsx:
        sayfa = XlsxReader::readFirstSheet(path, &hata);
        break;
    case Tur::Ole: {
        // Asked before the .xls reader, since an encrypted .xlsx is a compound file too but holds
        // no .xls workbook.
        if (sifreliPaket(path)) {
            o.hata = kSifreli;
            return o;
        }
        bool sifreli = false;
        // An encrypted .xls is reported through its own flag, which is looked at before hata so
        // that the user gets the password message.
        sayfa = XlsReader::readFirstSheet(path, &hata, &sifreli);
        if (sifreli) {
            o.hata = kSifreli;
            return o;
        }
        break;
    }
    }
    if (!hata.isEmpty()) {
        o.hata = QStringLiteral("Çalışma kitabı okunamadı; dosya bozuk ya da bir Excel çalışma kitabı değil.\n%1")
                     .arg(hata);
        return o;
    }
    // Row index 0 is the header, so a sheet with nothing else skips the loop and still ends with
    // ok true.
    for (int r = 1; r < sayfa.rowCount(); ++r) {
        AktarimSatiri s;
        s.unvan = hucreMetni(sayfa.value(r, 0), 100);
        s.defterTipi = hucreMetni(sayfa.value(r, 1), 20);
        s.isTelefon = hucreMetni(sayfa.value(r, 2), 20);
        s.cepTelefon = hucreMetni(sayfa.value(r, 3), 20);
        for (int c : {4, 5}) {
            const QVariant v = sayfa.value(r, c);
            if (!tutar(v, c == 4 ? &s.borc : &s.alacak)) {
                // Row indexes start at 0 while the user counts from 1: index 1 is reported as row
                // 2. The column and the cell's text go in with one arg call, so a "%3" inside the
                // cell is not taken for a placeholder.
                o.hata = QStringLiteral("%1. satırın %2 sütunundaki \"%3\" bir tutar değil.")
                             .arg(r + 1)
                             .arg(sutunAdi(c), XlsxReader::cellText(v));
                // One bad amount fails the whole reading; ok is still false.
                return o;
            }
        }
        // Rows without a title are kept for the review; excelAktar counts and skips them.
        o.satirlar << s;
    }
    o.ok = true;
    return o;
}

// A count of zero adds no line, so a save that did nothing gives an empty text.
QString aktarimOzeti(const AktarimSonucu &s)
{
    QStringList l;
    if (s.eklenen > 0)
        l << QStringLiteral("%1 cari kaydı aktarıldı.").arg(s.eklenen);
    if (s.bosUnvan > 0)
        l << QStringLiteral("Ünvanı boş olan %1 satır alınmadı.").arg(s.bosUnvan);
    if (!s.kayitliUnvanlar.isEmpty()) {
        const int n = int(s.kayitliUnvanlar.size());
        // At most ten titles are named: for 12 the text says 12, lists the first ten and ends with
        // " ...".
        QString adlar = s.kayitliUnvanlar.mid(0, 10).join(QStringLiteral(", "));
        if (n > 10)
            adlar += QStringLiteral(" ...");
        l << QStringLiteral("Ünvanı kayıtlı olan %1 satır alınmadı: %2").arg(n).arg(adlar);
    }
    return l.join(QLatin1Char('\n'));
}

// Nothing is committed here; the caller's transaction decides whether all of the rows stay or
// none.
AktarimSonucu excelAktar(fb::Transaction &tr, const QVector<AktarimSatiri> &satirlar)
{
    AktarimSonucu sonuc;
    // Taken once, so all movements of one import carry the same date, time and month even across
    // midnight.
    const QDateTime simdi = QDateTime::currentDateTime();
    const QString ay = ayAdi(simdi.date().month());
    QSet<QString> alinan;
    HareketYazici y(tr);
    for (const AktarimSatiri &s : satirlar) {
        // Compared and stored in the same Turkish capitals, so "ipek" and "İPEK" are one title.
        const QString unvan = trUpper(s.unvan.trimmed());
        if (unvan.isEmpty()) {
            ++sonuc.bosUnvan;
            continue;
        }
        // The set catches a repeat within the list without a query; the database is asked only for
        // titles new to it.
        if (alinan.contains(unvan) || unvanSayisi(tr, unvan) > 0) {
            sonuc.kayitliUnvanlar << unvan;
            continue;
        }
        alinan.insert(unvan);
        // The client goes first because its movement needs the new ID.
        const qint64 cariId = cariKaydiEkle(tr, {{QStringLiteral("UNVANSIRKET"), unvan},
                                                 {QStringLiteral("CARITIPI"), islemAdiTuru::mukellef()},
                                                 {QStringLiteral("DEFTERTIPI"), s.defterTipi.trimmed()},
                                                 {QStringLiteral("ISTELEFON"), s.isTelefon.trimmed()},
                                                 {QStringLiteral("CEPTEL1"), s.cepTelefon.trimmed()},
                                                 {QStringLiteral("CALISMADRM"), QStringLiteral("İyi")},
                                                 {QStringLiteral("DOVIZ"), doviz::tl()},
                                                 {QStringLiteral("KAYITDURUMU"), kayitDurum::aktif()}});
        HareketSatiri h;
        h.deger(kolon::CARIID, cariId)
            .tarih(kolon::TARIH, simdi.date())
            .saat(simdi.time())
            .deger(kolon::ISLEMAYI, ay)
            .deger(kolon::DOVIZ, doviz::tl())
            .deger(kolon::ACIKLAMA, QStringLiteral("CARİ AÇILIŞ KARTI"))
            .deger(kolon::ISLEMTIPI, cariTip::CA());
        if (s.borc != 0)
            h.deger(kolon::BORC, s.borc)
                .deger(kolon::GCKOD, gcKod::C())
                .deger(kolon::ISLEMADI, QStringLiteral("Toplam Çıkış"));
        // Runs after the debit branch on purpose: with a debit of 500 and a credit of 200 both
        // amounts are set, and the direction and name set last are the credit's.
        if (s.alacak != 0)
            h.deger(kolon::ALACAK, s.alacak)
                .deger(kolon::GCKOD, gcKod::G())
                .deger(kolon::ISLEMADI, QStringLiteral("Toplam Giriş"));
        y.ekle(cariHareketleri(), h);
        ++sonuc.eklenen;
    }
    return sonuc;
}

} // namespace kv
