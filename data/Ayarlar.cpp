/*
 * Reads and writes two INI files in the program folder, one for secrets and addresses, the other
 * for the connection choice. Nothing is cached: each accessor builds the path, loads the file and,
 * for a setter, changes its key and saves at once. The simple accessors go through one read and
 * one write helper per file, which fix the path and the file permissions. The staff credential is
 * the exception, as its two values are checked, hashed and saved as a pair.
 */
#include "data/Ayarlar.h"

#include "data/uSifre.h"
#include "platform/IniFile.h"

namespace kv {

namespace {

// Adds the slash only where it is missing: "/opt/kv" and "/opt/kv/" give the same path. An empty
// folder gives the bare file name, which is relative to the working directory.
QString inFolder(const QString &programYolu, const QString &fileName)
{
    QString path = programYolu;
    if (!path.isEmpty() && !path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path + fileName;
}

// Our own file holds passwords: it is written for its owner only.
constexpr int kSecretPermissions = 0600;

// Section and key names are the file's format: renaming one makes existing installations fall back
// to the defaults.
const QString kVeriTabani = QStringLiteral("VeriTabani");
const QString kSmtp = QStringLiteral("Smtp");
const QString kWeb = QStringLiteral("Web");
const QString kTasvel = QStringLiteral("Tasvel");
const QString kSifre = QStringLiteral("Sifre");

} // namespace

// ---------------------------------------------------------------- KV_Ayarlar.ini

QString Ayarlar::dosyaYolu(const QString &programYolu)
{
    return inFolder(programYolu, QStringLiteral("KV_Ayarlar.ini"));
}

QString Ayarlar::read(const QString &programYolu, const QString &section, const QString &key,
                      const QString &defaultValue)
{
    return IniFile(dosyaYolu(programYolu)).readString(section, key, defaultValue);
}

// Loads the file before changing the one key, so that saving keeps the rest. The result is that of
// the save; callers must check it to know that the value was stored.
bool Ayarlar::write(const QString &programYolu, const QString &section, const QString &key,
                    const QString &value)
{
    IniFile ini(dosyaYolu(programYolu));
    ini.writeString(section, key, value);
    return ini.save(kSecretPermissions);
}

QString Ayarlar::veriTabaniSifresi(const QString &p)
{
    return read(p, kVeriTabani, kSifre, QStringLiteral("masterkey"));
}
bool Ayarlar::setVeriTabaniSifresi(const QString &p, const QString &v)
{
    return write(p, kVeriTabani, kSifre, v);
}

QString Ayarlar::smtpSunucu(const QString &p)
{
    return read(p, kSmtp, QStringLiteral("Sunucu"), QString());
}
bool Ayarlar::setSmtpSunucu(const QString &p, const QString &v)
{
    // Addresses and paths are trimmed, since a pasted blank would become part of them.
    return write(p, kSmtp, QStringLiteral("Sunucu"), v.trimmed());
}

// Anything but a whole number from 1 to 65535 reads as 587: an empty text, "abc", "0" and "70000"
// all do, while "465" is returned as 465.
int Ayarlar::smtpPort(const QString &p)
{
    bool ok = false;
    const int port = read(p, kSmtp, QStringLiteral("Port"), QString()).toInt(&ok);
    return ok && port > 0 && port <= 65535 ? port : 587;
}
bool Ayarlar::setSmtpPort(const QString &p, int v)
{
    return write(p, kSmtp, QStringLiteral("Port"), QString::number(v));
}

QString Ayarlar::smtpSifre(const QString &p) { return read(p, kSmtp, kSifre, QString()); }
// Stored untrimmed, unlike the addresses, because a blank can belong to a password.
bool Ayarlar::setSmtpSifre(const QString &p, const QString &v) { return write(p, kSmtp, kSifre, v); }

QString Ayarlar::smtpSertifikalar(const QString &p) { return read(p, kSmtp, QStringLiteral("Sertifikalar"), QString()); }
bool Ayarlar::setSmtpSertifikalar(const QString &p, const QString &v)
{
    return write(p, kSmtp, QStringLiteral("Sertifikalar"), v.trimmed());
}

QString Ayarlar::webAdresi(const QString &p)
{
    return read(p, kWeb, QStringLiteral("Adres"), QString());
}
bool Ayarlar::setWebAdresi(const QString &p, const QString &v)
{
    return write(p, kWeb, QStringLiteral("Adres"), v.trimmed());
}

bool Ayarlar::tasvelGirisDogru(const QString &p, const QString &kullaniciAdi, const QString &sifre)
{
    const QString varsayilan = QStringLiteral("kv");
    const QString ad = read(p, kTasvel, QStringLiteral("KullaniciAdi"), varsayilan);
    const QString gizli = read(p, kTasvel, kSifre, varsayilan);
    // An empty stored value never signs anybody in.
    if (ad.trimmed().isEmpty() || gizli.trimmed().isEmpty())
        return false;
    // The user name is stored hashed too, so it cannot be compared as text and goes through the
    // same check as the password. Both must match.
    if (!sifreDogru(kullaniciAdi, ad) || !sifreDogru(sifre, gizli))
        return false;
    // One plain value is enough to rewrite both, from the texts just typed and found to match. The
    // result of the save is ignored: the sign-in still succeeds, and the next one tries the
    // conversion again.
    if (!ozetMi(ad) || !ozetMi(gizli))
        setTasvelKimlik(p, kullaniciAdi, sifre);
    return true;
}

// Replaces both values in a single save, so a new name is not stored with an old password.
bool Ayarlar::setTasvelKimlik(const QString &p, const QString &kullaniciAdi, const QString &sifre)
{
    const QString ad = sifreOzeti(kullaniciAdi), gizli = sifreOzeti(sifre);
    // An empty hash means that there is nothing usable to store; leaving before the file is opened
    // keeps the old pair.
    if (ad.isEmpty() || gizli.isEmpty())
        return false;
    IniFile ini(dosyaYolu(p));
    ini.writeString(kTasvel, QStringLiteral("KullaniciAdi"), ad);
    ini.writeString(kTasvel, kSifre, gizli);
    return ini.save(kSecretPermissions);
}

// ---------------------------------------------------------------- DataBaseAyar.ini

QString DataBaseAyar::dosyaYolu(const QString &programYolu)
{
    return inFolder(programYolu, QStringLiteral("DataBaseAyar.ini"));
}

namespace {

QString readAyar(const QString &programYolu, const QString &section, const QString &key)
{
    return IniFile(DataBaseAyar::dosyaYolu(programYolu)).readString(section, key);
}

// Saves without the owner-only permissions of the other file, as these keys hold the connection
// choice and no password.
bool writeAyar(const QString &programYolu, const QString &section, const QString &key,
               const QString &value)
{
    IniFile ini(DataBaseAyar::dosyaYolu(programYolu));
    ini.writeString(section, key, value);
    return ini.save();
}

} // namespace

QString DataBaseAyar::pcTipi(const QString &p)
{
    return readAyar(p, QStringLiteral("PcTipi"), QStringLiteral("Tip"));
}
bool DataBaseAyar::setPcTipi(const QString &p, const QString &v)
{
    return writeAyar(p, QStringLiteral("PcTipi"), QStringLiteral("Tip"), v);
}

QString DataBaseAyar::veriTabani(const QString &p)
{
    return readAyar(p, QStringLiteral("DataBase"), QStringLiteral("DataBase"));
}
bool DataBaseAyar::setVeriTabani(const QString &p, const QString &v)
{
    return writeAyar(p, QStringLiteral("DataBase"), QStringLiteral("DataBase"), v);
}

QString DataBaseAyar::serverIP(const QString &p)
{
    return readAyar(p, QStringLiteral("ServerIP"), QStringLiteral("IP"));
}
bool DataBaseAyar::setServerIP(const QString &p, const QString &v)
{
    return writeAyar(p, QStringLiteral("ServerIP"), QStringLiteral("IP"), v);
}

} // namespace kv
