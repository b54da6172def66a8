#pragma once
// Stand-ins for the services the statements are sent through, on 127.0.0.1:
// the chat service's page (tests/fakes/sohbet_sunucusu.py) and an SMTP
// submission server that takes mail only after STARTTLS and a login
// (tests/fakes/smtp_sunucusu.py, aiosmtpd, with a certificate made for it).
// Each runs as a process of its own for the life of the object.

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QVariantMap>

namespace kvtest {

/// What the chat page uploaded for one file.
struct AlinanDosya
{
    QString numara;
    QString aciklama;
    QString ad;
    QByteArray veri;
};

class SohbetSunucusu
{
public:
    /// girisli: the page starts logged in (no QR code).
    explicit SohbetSunucusu(bool girisli = false);
    ~SohbetSunucusu();
    bool ok() const { return m_port > 0; }
    /// "http://127.0.0.1:<port>/"
    QString adres() const;
    /// The phone scanned the QR code (true) or the login ended (false).
    void setGirisli(bool girisli);
    /// Every file the page uploaded, in order.
    QList<AlinanDosya> alinanlar() const;

private:
    QProcess m_p;
    int m_port = 0;
};

class SmtpSunucusu
{
public:
    SmtpSunucusu(const QString &kullanici, const QString &sifre);
    ~SmtpSunucusu();
    bool ok() const { return m_port > 0; }
    int port() const { return m_port; }
    /// The certificate the server presents (self-signed for 127.0.0.1).
    QString sertifika() const;
    /// The messages received so far, as they came (RFC 5322 text).
    QList<QByteArray> mesajlar() const;
    /// Envelope sender and recipients of message i ("from\nto,to").
    QString zarf(int i) const;

    /// A received message read by Python's e-mail parser.
    struct Mesaj
    {
        QString kimden, kime, konu, metin;
        QList<AlinanDosya> ekler; ///< ad, aciklama = content type, veri
    };
    static Mesaj coz(const QByteArray &eml);

private:
    QTemporaryDir m_dir;
    QProcess m_p;
    int m_port = 0;
};

} // namespace kvtest
