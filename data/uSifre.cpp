/*
 * Turns a typed password into a salted PBKDF2 text and checks a typed password against a stored
 * one. Both directions go through turet(), so the same password, salt and round count give the
 * same bytes. Salt and round count are read back from the stored text, so a value written under
 * another kTur can still be checked, up to kEnCokTur.
 */
#include "data/uSifre.h"

#include <QByteArray>
#include <QStringList>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace kv {

namespace {
const QString kOnEk = QStringLiteral("pbkdf2-sha256");
constexpr int kTur = 120000;
// A stored value asking for more rounds than this is refused unchecked: a
// crafted row must not keep the sign-in busy for hours.
constexpr int kEnCokTur = 2000000;
constexpr int kUzunluk = 32;

QByteArray turet(const QByteArray &sifre, const QByteArray &tuz, int tur)
{
    // An empty result means OpenSSL reported a failure; sifreDogru() takes it as no match.
    QByteArray out(kUzunluk, '\0');
    if (!PKCS5_PBKDF2_HMAC(sifre.constData(), int(sifre.size()),
                           reinterpret_cast<const unsigned char *>(tuz.constData()), int(tuz.size()), tur,
                           EVP_sha256(), kUzunluk, reinterpret_cast<unsigned char *>(out.data())))
        return QByteArray();
    return out;
}
} // namespace

QString sifreOzeti(const QString &sifre)
{
    QByteArray tuz(16, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char *>(tuz.data()), int(tuz.size())) != 1)
        return QString();
    const QByteArray h = turet(sifre.trimmed().toUtf8(), tuz, kTur);
    // Base64 never contains '$', so splitting on it gives back exactly these four parts.
    return QStringLiteral("%1$%2$%3$%4")
        .arg(kOnEk)
        .arg(kTur)
        .arg(QString::fromLatin1(tuz.toBase64()), QString::fromLatin1(h.toBase64()));
}

bool ozetMi(const QString &kayitli)
{
    const QStringList p = kayitli.trimmed().split(QLatin1Char('$'));
    return p.size() == 4 && p[0] == kOnEk;
}

bool sifreDogru(const QString &girilen, const QString &kayitli)
{
    const QString k = kayitli.trimmed();
    if (!ozetMi(k))
        return girilen.trimmed() == k;
    const QStringList p = k.split(QLatin1Char('$'));
    bool sayi = false;
    const int tur = p[1].toInt(&sayi);
    if (!sayi || tur <= 0 || tur > kEnCokTur)
        return false;
    const QByteArray tuz = QByteArray::fromBase64(p[2].toLatin1());
    const QByteArray beklenen = QByteArray::fromBase64(p[3].toLatin1());
    const QByteArray h = turet(girilen.trimmed().toUtf8(), tuz, tur);
    // CRYPTO_memcmp compares equal lengths only, hence the size test first; its time does not tell
    // where the bytes differ.
    return h.size() == beklenen.size() && !h.isEmpty()
        && CRYPTO_memcmp(h.constData(), beklenen.constData(), size_t(h.size())) == 0;
}

} // namespace kv
