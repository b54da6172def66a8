#pragma once
// The program settings beside the programs: the secrets and addresses in our own
// file KV_Ayarlar.ini (readable by its owner only), and the connection choice of
// the login in DataBaseAyar.ini. Every accessor takes the program folder
// (ProgramYolu) and reads or writes the file at once; a write keeps every other
// section and key of the file. No secret read here is ever logged or shown.

#include <QLatin1String>
#include <QString>

namespace kv {

class Ayarlar
{
public:
    /// programYolu + "KV_Ayarlar.ini".
    static QString dosyaYolu(const QString &programYolu);

    /// The password of the database administrator SYSDBA; "masterkey" until set.
    static QString veriTabaniSifresi(const QString &programYolu);
    static bool setVeriTabaniSifresi(const QString &programYolu, const QString &value);

    /// The SMTP server for the statements by e-mail; empty until set.
    static QString smtpSunucu(const QString &programYolu);
    static bool setSmtpSunucu(const QString &programYolu, const QString &value);
    /// The SMTP port; 587 until set or when the stored value is no port.
    static int smtpPort(const QString &programYolu);
    static bool setSmtpPort(const QString &programYolu, int value);
    /// The SMTP password; empty until set.
    static QString smtpSifre(const QString &programYolu);
    static bool setSmtpSifre(const QString &programYolu, const QString &value);

    /// A CA file to verify the SMTP server's certificate with; empty until set
    /// (the system's certificates).
    static QString smtpSertifikalar(const QString &programYolu);
    static bool setSmtpSertifikalar(const QString &programYolu, const QString &value);

    /// The web page the main window opens; empty until set.
    static QString webAdresi(const QString &programYolu);
    static bool setWebAdresi(const QString &programYolu, const QString &value);

    /// The staff credential of the new-period creator: a user name and a
    /// password, both kept as salted hashes. Until set, both are "kv". A value
    /// written into the file by hand as plain text is accepted and replaced by
    /// its hash at the next successful check.
    static bool tasvelGirisDogru(const QString &programYolu, const QString &kullaniciAdi,
                                 const QString &sifre);
    static bool setTasvelKimlik(const QString &programYolu, const QString &kullaniciAdi,
                                const QString &sifre);

private:
    static QString read(const QString &programYolu, const QString &section,
                        const QString &key, const QString &defaultValue);
    static bool write(const QString &programYolu, const QString &section, const QString &key,
                      const QString &value);
};

/// DataBaseAyar.ini: the PC type, the database name and the server address the
/// login stored. Sections and keys match without regard to case; a missing file
/// or key reads as an empty text.
class DataBaseAyar
{
public:
    static constexpr QLatin1String ServerPC{"ServerPC"};
    static constexpr QLatin1String TerminalPC{"TerminalPC"};

    /// programYolu + "DataBaseAyar.ini".
    static QString dosyaYolu(const QString &programYolu);

    /// PcTipi.Tip: "ServerPC" or "TerminalPC".
    static QString pcTipi(const QString &programYolu);
    static bool setPcTipi(const QString &programYolu, const QString &value);
    /// DataBase.DataBase: the database file name (server PC) or the name typed (terminal PC).
    static QString veriTabani(const QString &programYolu);
    static bool setVeriTabani(const QString &programYolu, const QString &value);
    /// ServerIP.IP: the server PC's address as typed.
    static QString serverIP(const QString &programYolu);
    static bool setServerIP(const QString &programYolu, const QString &value);
};

} // namespace kv
