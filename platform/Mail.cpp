/*
 * Sends one mail through libcurl in a single blocking call. The settings and the message are
 * turned into byte arrays and lists, set as options on a fresh handle, and curl_easy_perform then
 * runs the whole exchange. libcurl keeps pointers to the lists, the MIME tree and the error buffer
 * instead of copies, so these locals must live until that call returns. Each failure comes back as
 * a Turkish text to show the user; success is an empty one.
 */
#include "platform/Mail.h"

#include <QDateTime>
#include <QUuid>

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace kv {

namespace {

/// A header value in RFC 2047 form when it is not plain ASCII.
QByteArray basliktaMetin(const QString &s)
{
    // One character outside 32..126 encodes the whole value: "Ödeme" becomes =?UTF-8?B?w5ZkZW1l?=.
    // A line break counts too, so it cannot split the header.
    bool ascii = true;
    for (const QChar c : s)
        if (c.unicode() > 126 || c.unicode() < 32)
            ascii = false;
    if (ascii)
        return s.toLatin1();
    return "=?UTF-8?B?" + s.toUtf8().toBase64() + "?=";
}

QByteArray adres(const QString &s) { return "<" + s.trimmed().toUtf8() + ">"; }

struct Slist
{
    curl_slist *l = nullptr;
    ~Slist() { curl_slist_free_all(l); }
    void add(const QByteArray &s) { l = curl_slist_append(l, s.constData()); }
};

} // namespace

QString smtpGonder(const SmtpAyari &ayar, const MailMesaji &m)
{
    static std::once_flag once;
    // libcurl's global set-up must be done once before the first handle, even when two threads
    // send at the same time.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    if (ayar.sunucu.trimmed().isEmpty())
        return QStringLiteral("E-posta sunucusu ayarlanmamış.");
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> c(curl_easy_init(), curl_easy_cleanup);
    if (!c)
        return QStringLiteral("E-posta gönderimi başlatılamadı.");
    CURL *h = c.get();

    QString host = ayar.sunucu.trimmed();
    // An IPv6 address needs brackets to keep its colons apart from the port: ::1 becomes [::1].
    if (host.contains(QLatin1Char(':')) && !host.startsWith(QLatin1Char('[')))
        host = QLatin1Char('[') + host + QLatin1Char(']');
    const QByteArray url = QStringLiteral("smtp://%1:%2").arg(host).arg(ayar.port).toUtf8();
    const QByteArray kullanici = ayar.kullanici.toUtf8();
    const QByteArray sifre = ayar.sifre.toUtf8();
    const QByteArray kimden = adres(m.kimden);
    const QByteArray ca = ayar.sertifikalar.toLocal8Bit();
    char hata[CURL_ERROR_SIZE] = {0};

    curl_easy_setopt(h, CURLOPT_URL, url.constData());
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, hata);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_TIMEOUT, long(ayar.zamanAsimi));
    // STARTTLS or nothing: the password never goes out in the clear
    curl_easy_setopt(h, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    curl_easy_setopt(h, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!ca.isEmpty())
        curl_easy_setopt(h, CURLOPT_CAINFO, ca.constData());
    curl_easy_setopt(h, CURLOPT_USERNAME, kullanici.constData());
    curl_easy_setopt(h, CURLOPT_PASSWORD, sifre.constData());
    curl_easy_setopt(h, CURLOPT_MAIL_FROM, kimden.constData());
    Slist alicilar;
    alicilar.add(adres(m.kime));
    curl_easy_setopt(h, CURLOPT_MAIL_RCPT, alicilar.l);

    Slist basliklar;
    basliklar.add("Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1());
    basliklar.add("From: " + kimden);
    basliklar.add("To: " + adres(m.kime));
    basliklar.add("Subject: " + basliktaMetin(m.konu));
    basliklar.add("Message-ID: <" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + "@korvana>");
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, basliklar.l);

    std::unique_ptr<curl_mime, decltype(&curl_mime_free)> mime(curl_mime_init(h), curl_mime_free);
    const QByteArray govde = m.govde.toUtf8();
    curl_mimepart *metin = curl_mime_addpart(mime.get());
    curl_mime_data(metin, govde.constData(), size_t(govde.size()));
    curl_mime_type(metin, "text/plain; charset=utf-8");
    curl_mime_encoder(metin, "quoted-printable");
    Slist ekBasligi;
    // An empty but non-null array is still attached, as a file of zero bytes.
    if (!m.ek.isNull()) {
        curl_mimepart *ek = curl_mime_addpart(mime.get());
        curl_mime_data(ek, m.ek.constData(), size_t(m.ek.size()));
        curl_mime_type(ek, m.ekTuru.toLatin1().constData());
        curl_mime_encoder(ek, "base64");
        const QByteArray ad = m.ekAdi.toUtf8();
        // Equal only for a plain ASCII name, which basliktaMetin returns unchanged; "Ödeme.pdf"
        // goes out percent-encoded as %C3%96deme.pdf.
        if (basliktaMetin(m.ekAdi) == ad) {
            curl_mime_filename(ek, ad.constData());
        } else {
            ekBasligi.add("Content-Disposition: attachment; filename*=UTF-8''"
                          + ad.toPercentEncoding());
            // 0 leaves the list with ekBasligi, which is declared outside this block so that it
            // outlives the send.
            curl_mime_headers(ek, ekBasligi.l, 0);
        }
    }
    curl_easy_setopt(h, CURLOPT_MIMEPOST, mime.get());

    const CURLcode rc = curl_easy_perform(h);
    if (rc == CURLE_OK)
        return QString();
    // The buffer holds the detailed reason but can stay empty; the general text for the code is
    // used then.
    QString neden = QString::fromUtf8(hata).trimmed();
    if (neden.isEmpty())
        neden = QString::fromUtf8(curl_easy_strerror(rc));
    return QStringLiteral("E-posta gönderilemedi: %1").arg(neden);
}

} // namespace kv
