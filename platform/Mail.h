#pragma once
// One e-mail with one attachment held in memory, sent over SMTP submission:
// STARTTLS is required (a server that offers no TLS is refused), TLS 1.2 or
// later, the server's certificate and name verified, then the login.

#include <QByteArray>
#include <QString>

namespace kv {

struct SmtpAyari
{
    QString sunucu;      ///< host name or address
    int port = 587;
    QString kullanici;   ///< login name
    QString sifre;
    QString sertifikalar; ///< a CA file to verify the server with; empty: the system's
    int zamanAsimi = 60;  ///< seconds for the whole exchange
};

struct MailMesaji
{
    QString kimden;
    QString kime;
    QString konu;
    QString govde;        ///< plain text
    QString ekAdi;        ///< the attachment's file name
    QString ekTuru;       ///< its content type, e.g. "application/pdf"
    QByteArray ek;
};

/// Sends the message. Returns an empty text on success, else why it failed
/// (no secret in it).
QString smtpGonder(const SmtpAyari &ayar, const MailMesaji &mesaj);

} // namespace kv
