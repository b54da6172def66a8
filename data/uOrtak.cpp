/*
 * Holds the routines the rest of the program calls for codes, amounts in words, typed text,
 * network checks and files. They keep no state between calls, so no order of calls is needed. Code
 * raising works purely on text: the caller passes the last stored code and gets the next one back.
 * Amounts in words are built in layers, from a rounded amount to whole numbers to groups of three
 * digits. Only the TLS check and the file copy may speak to the user, through kv::msg; failures
 * elsewhere show just in the returned value or an unchanged list.
 */
#include "data/uOrtak.h"

#include "platform/Messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkInterface>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

// ---------------------------------------------------------------- codes

QString SonrakiKod(const QString &last, const QString &firstCode)
{
    // Walks from the last character to the left, like adding one by hand: "KS00199" turns its two
    // nines into zeros, raises the 1 and returns "KS00200". The length stays the same as long as
    // some trailing digit is below 9.
    QString code = last;
    int i = code.size() - 1;
    for (; i >= 0; --i) {
        const QChar c = code.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        if (c == QLatin1Char('9')) {
            code[i] = QLatin1Char('0');
            continue;
        }
        code[i] = QChar(c.unicode() + 1);
        return code;
    }
    // Nothing could be raised: the first code goes in after the character where
    // the walk stopped (i is -1 when it ran past the start), ahead of the carry.
    code.insert(i + 1, firstCode);
    return code;
}

// These wrappers share one signature because the table in data/uKodlar.cpp keeps them as function
// pointers, one for each code family.
QString SonrakiKodCR(const QString &last) { return SonrakiKod(last, kv::IlkKodCR); }
QString SonrakiKodCH(const QString &last) { return SonrakiKod(last, kv::IlkKodCH); }
QString SonrakiKodKS(const QString &last) { return SonrakiKod(last, kv::IlkKodKS); }
QString SonrakiKodKH(const QString &last) { return SonrakiKod(last, kv::IlkKodKH); }
QString SonrakiKodBNK(const QString &last) { return SonrakiKod(last, kv::IlkKodBNK); }
QString SonrakiKodHK(const QString &last) { return SonrakiKod(last, kv::IlkKodHK); }
QString SonrakiKodHH(const QString &last) { return SonrakiKod(last, kv::IlkKodHH); }
QString SonrakiKodSMM(const QString &last) { return SonrakiKod(last, kv::IlkKodSMM); }
// The first number doubles as the carry digit: "9" becomes "0" in the walk, and the "1" inserted
// in front makes "10".
QString SonrakiSayi(const QString &last) { return SonrakiKod(last, kv::IlkSayi); }

// ---------------------------------------------------------------- words

namespace {

// Indexed by the digit itself; the empty entry at 0 lets a zero digit add nothing, so callers need
// no test for it.
const char16_t *const kBirler[10] = {u"", u"Bir", u"İki", u"Üç", u"Dört",
                                     u"Beş", u"Altı", u"Yedi", u"Sekiz", u"Dokuz"};
const char16_t *const kOnlar[10] = {u"", u"On", u"Yirmi", u"Otuz", u"Kırk",
                                    u"Elli", u"Altmış", u"Yetmiş", u"Seksen", u"Doksan"};
// Indexed by the group of three digits, counted from the right. A 64-bit magnitude has at most
// seven groups, so the index stays within the table.
const char16_t *const kGruplar[10] = {u"", u"Bin", u"Milyon", u"Milyar", u"Trilyon",
                                      u"Katrilyon", u"Kentrilyon", u"Sekstilyon",
                                      u"Septilyon", u"Oktilyon"};

// Expects 0 to 999 and returns an empty text for 0. 345 splits into 3, 4 and 5 and gives
// "ÜçYüzKırkBeş"; a single hundred is plain "Yüz", without "Bir".
QString grupYaziyla(int value)
{
    const int h = value / 100, t = value / 10 % 10, u = value % 10;
    QString out;
    if (h > 0) {
        if (h > 1)
            out += QString::fromUtf16(kBirler[h]);
        out += u"Yüz";
    }
    out += QString::fromUtf16(kOnlar[t]);
    out += QString::fromUtf16(kBirler[u]);
    return out;
}

} // namespace

QString SayiYaziyla(qint64 value)
{
    if (value == 0)
        return QStringLiteral("Sıfır");
    // The magnitude as unsigned, so that the smallest 64-bit value has one too.
    quint64 rest = value < 0 ? quint64(0) - quint64(value) : quint64(value);
    QString out;
    // Groups come out lowest first, so each is put in front of the text so far. 1001000 skips its
    // empty units, adds "Bin", then "BirMilyon", giving "BirMilyonBin".
    for (int group = 0; rest > 0; ++group, rest /= 1000) {
        const int v = int(rest % 1000);
        if (v == 0)
            continue;
        // One thousand is "Bin", not "BirBin"; a million keeps its "Bir".
        const QString words = (group == 1 && v == 1) ? QString() : grupYaziyla(v);
        out.prepend(words + QString::fromUtf16(kGruplar[group]));
    }
    if (value < 0)
        out.prepend(u"Eksi");
    return out;
}

QString TutarYaziyla(double amount)
{
    if (!std::isfinite(amount))
        amount = 0;
    // Work on the decimal digits of the amount rounded to six places: the binary
    // value of 0.135 lies just above it, that of 1234567.135 just below, and both
    // must round as the decimal amount the user typed.
    const QString digits = QString::number(std::fabs(amount), 'f', 6);
    const int dot = digits.indexOf(QLatin1Char('.'));
    const QString whole = digits.left(dot);
    const QString fraction = digits.mid(dot + 1);

    // The cap keeps the later cast to qint64 and the change of sign within range; an amount whose
    // whole part is larger reads as this maximum.
    constexpr quint64 maxLira = quint64(std::numeric_limits<qint64>::max());
    bool ok = false;
    quint64 lira = whole.toULongLong(&ok);
    if (!ok || lira > maxLira)
        lira = maxLira;
    int kurus = fraction.left(2).toInt();
    const int below = fraction.mid(2).toInt(); // the next four digits, 0..9999
    // Half to even on decimal digits: 0.125 has 12 and 5000, and 12 is even, so it stays; 0.135
    // has 13 and 5000, so it becomes 14. Anything above 5000 goes up.
    if (below > 5000 || (below == 5000 && kurus % 2 == 1))
        ++kurus;
    // x.995 and more: a hundred kuruş are one more lira.
    if (kurus == 100) {
        kurus = 0;
        if (lira < maxLira)
            ++lira;
    }
    // The sign goes to both parts, but zero has none: -0.5 reads "Sıfır TL EksiElli Kr".
    const qint64 sign = amount < 0 ? -1 : 1;
    return SayiYaziyla(sign * qint64(lira)) + QStringLiteral(" TL ")
            + SayiYaziyla(sign * kurus) + QStringLiteral(" Kr");
}

// ---------------------------------------------------------------- phone, network, TLS

QString TelefonNoDuzenle(const QString &typed)
{
    QString digits;
    for (const QChar c : typed)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    // Leading zeros go before the count is taken, so a number typed with 0 in front of ten digits
    // and one typed with 0090 both end as 90 and the ten digits.
    int zeros = 0;
    while (zeros < digits.size() && digits.at(zeros) == QLatin1Char('0'))
        ++zeros;
    digits.remove(0, zeros);
    if (digits.size() == 10)
        digits.prepend(QStringLiteral("90"));
    return digits;
}

QString GuvenliDosyaAdi(const QString &ad)
{
    QString s;
    s.reserve(ad.size());
    for (const QChar c : ad) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':')
            || c.category() == QChar::Other_Control)
            continue;
        s += c;
    }
    // Repeated because one pass can leave a new pair: "...." becomes ".." and only then ".". It
    // runs after the character filter, since dropping a character between two dots can bring them
    // together.
    while (s.contains(QStringLiteral("..")))
        s.replace(QStringLiteral(".."), QStringLiteral("."));
    s = s.trimmed();
    // A lone dot would name the folder itself, so it becomes empty; callers must be ready for an
    // empty name.
    if (s == QLatin1String("."))
        s.clear();
    return s;
}

bool InternetVarmi()
{
    // Looks only at the local interfaces and sends nothing, so a network without a way out to the
    // internet also counts as true.
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &nic : interfaces) {
        const auto flags = nic.flags();
        if (!(flags & QNetworkInterface::IsUp) || !(flags & QNetworkInterface::IsRunning)
            || (flags & QNetworkInterface::IsLoopBack))
            continue;
        if (!nic.addressEntries().isEmpty())
            return true;
    }
    return false;
}

bool OpenSSLKontrol(QWidget *parent)
{
    // Asks the libcurl in use at run time for its feature bits.
    const curl_version_info_data *info = curl_version_info(CURLVERSION_NOW);
    if (info && (info->features & CURL_VERSION_SSL))
        return true;
    kv::msg::warning(QStringLiteral("⚠️ TLS bağlantısı için gerekli OpenSSL kitaplıkları eksik!\n"
                                    "Aşağıdaki kitaplıkları sisteme kurun:\n")
                             + QStringLiteral("libssl3") + QLatin1Char('\n')
                             + QStringLiteral("libcurl4 (OpenSSL destekli)") + QLatin1Char('\n')
                             + QStringLiteral("Aksi halde e-posta gönderimi çalışmayacaktır."),
                     QStringLiteral("Uyarı"), parent);
    return false;
}

void FormOlcekle(QWidget *) {}

// ---------------------------------------------------------------- files

namespace {

// `seen` is shared by the whole recursion and holds canonical paths, so a folder reached by two
// routes is listed once. Names are added without their folder, so equal names in different folders
// appear twice.
void dosyalariBul(QStringList &list, const QString &folder, const QRegularExpression &mask,
                  QSet<QString> &seen)
{
    const QFileInfo fi(folder);
    if (!fi.isDir())
        return;
    // A linked folder that leads back up the tree would never end.
    const QString canonical = fi.canonicalFilePath();
    if (canonical.isEmpty() || seen.contains(canonical))
        return;
    seen.insert(canonical);

    const QDir dir(folder);
    const QStringList files = dir.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString &name : files)
        if (mask.match(name).hasMatch())
            list << name;

    const QStringList folders =
            dir.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    // Only folders are skipped for a leading dot; files with one are still matched above.
    for (const QString &name : folders)
        if (!name.startsWith(QLatin1Char('.')))
            dosyalariBul(list, dir.filePath(name), mask, seen);
}

} // namespace

void DosyalariBul(QStringList &list, const QString &folder, const QString &mask)
{
    if (mask.isEmpty() || folder.isEmpty())
        return;
    // "*.*" means every file, also one without an extension.
    const QString pattern = mask == QLatin1String("*.*") ? QStringLiteral("*") : mask;
    // The converted pattern is anchored to the whole name: "*.fdb" takes "DATA.FDB" but not
    // "data.fdb.bak".
    const QRegularExpression rx(QRegularExpression::wildcardToRegularExpression(pattern),
                                QRegularExpression::CaseInsensitiveOption);
    QSet<QString> seen;
    dosyalariBul(list, folder, rx, seen);
}

bool DosyaKopyala(const QString &source, const QString &target, QWidget *parent)
{
    const QFileInfo src(source);
    if (!src.isFile())
        return false;
    // Asked before either file is opened, so declining leaves nothing to undo.
    if (QFileInfo::exists(target)
        && !kv::msg::ask(target + QStringLiteral(" dosyası zaten var. Üzerine yazılsın mı?"),
                         QStringLiteral("Dosya Kopyalama"), kv::msg::Answer::No,
                         kv::msg::Icon::Question, parent))
        return false;

    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    // The target is replaced only by a complete copy: a failure half way leaves
    // it as it was.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.setPermissions(in.permissions());
    constexpr qint64 chunk = 1 << 20;
    std::unique_ptr<char[]> buffer(new char[chunk]);
    for (;;) {
        // A negative count is a read error and zero is the end of the file; taking an error for
        // the end would commit a shortened copy.
        const qint64 n = in.read(buffer.get(), chunk);
        if (n < 0) {
            out.cancelWriting();
            return false;
        }
        if (n == 0)
            break;
        // A short write, as on a full disk, counts as failure too.
        if (out.write(buffer.get(), n) != n) {
            out.cancelWriting();
            return false;
        }
    }
    // The target changes only here, and a failed commit is reported as a failed copy.
    return out.commit();
}
