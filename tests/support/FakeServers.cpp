#include "FakeServers.h"

#include "TestEnv.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

namespace kvtest {

namespace {

QString sahte(const QString &ad) { return sourceDir() + QStringLiteral("/tests/fakes/") + ad; }

/// Debian's Python, which has the packaged aiosmtpd (a python3 earlier on the
/// PATH may be another installation without it).
QString python()
{
    return QFileInfo::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                 : QStringLiteral("python3");
}

/// Waits for the "HAZIR <port>" line of a stand-in; 0 when it did not come.
int hazirBekle(QProcess &p)
{
    // Covers a missing interpreter too: the caller then gets port 0 instead of waiting for output.
    if (!p.waitForStarted(10000))
        return 0;
    QByteArray cikti;
    // The 15 seconds apply to each wait for new output, not to the whole start. The loop also ends
    // when the process exits early.
    while (p.state() == QProcess::Running && p.waitForReadyRead(15000)) {
        cikti += p.readAllStandardOutput();
        const int i = cikti.indexOf("HAZIR ");
        const int n = cikti.indexOf('\n', i);
        // The newline is required because a read may end in the middle of the number. For "HAZIR
        // 8025\n", i is 0 and n is 10, so the four characters from position 6 are taken.
        if (i >= 0 && n > i)
            return cikti.mid(i + 6, n - i - 6).trimmed().toInt();
    }
    qWarning("stand-in did not start: %s", p.readAllStandardError().constData());
    return 0;
}

// Makes an asynchronous request look blocking by running a local event loop, so other events of
// the calling thread are handled meanwhile. Errors are not reported; the caller gets whatever body
// could be read.
QByteArray http(const QString &method, const QString &url)
{
    QNetworkAccessManager nam;
    QNetworkRequest r{QUrl(url)};
    r.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    QNetworkReply *rep = method == QLatin1String("POST") ? nam.post(r, QByteArray("{}")) : nam.get(r);
    QEventLoop loop;
    QObject::connect(rep, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Ends the loop after 10 seconds if the reply never finishes.
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    const QByteArray out = rep->readAll();
    rep->deleteLater();
    return out;
}

// Asks the process to end, and kills it only if it is still there after 5 seconds. A process that
// never started is left alone.
void durdur(QProcess &p)
{
    if (p.state() == QProcess::NotRunning)
        return;
    p.terminate();
    if (!p.waitForFinished(5000)) {
        p.kill();
        p.waitForFinished(5000);
    }
}

} // namespace

SohbetSunucusu::SohbetSunucusu(bool girisli)
{
    QStringList args = {sahte(QStringLiteral("sohbet_sunucusu.py"))};
    if (girisli)
        args << QStringLiteral("--girisli");
    m_p.start(python(), args);
    m_port = hazirBekle(m_p);
}

SohbetSunucusu::~SohbetSunucusu() { durdur(m_p); }

QString SohbetSunucusu::adres() const { return QStringLiteral("http://127.0.0.1:%1/").arg(m_port); }

void SohbetSunucusu::setGirisli(bool girisli)
{
    http(QStringLiteral("POST"), adres() + (girisli ? QStringLiteral("giris") : QStringLiteral("cikis")));
}

// An empty list can also mean that the request failed or returned no JSON array. File contents
// travel as base64 because JSON cannot carry raw bytes.
QList<AlinanDosya> SohbetSunucusu::alinanlar() const
{
    QList<AlinanDosya> out;
    const QJsonArray a = QJsonDocument::fromJson(http(QStringLiteral("GET"), adres() + QStringLiteral("alinanlar"))).array();
    for (const QJsonValue &v : a) {
        const QJsonObject o = v.toObject();
        out.append({o.value(QStringLiteral("phone")).toString(), o.value(QStringLiteral("caption")).toString(),
                    o.value(QStringLiteral("name")).toString(),
                    QByteArray::fromBase64(o.value(QStringLiteral("data")).toString().toLatin1())});
    }
    return out;
}

SmtpSunucusu::SmtpSunucusu(const QString &kullanici, const QString &sifre)
{
    const QString cert = m_dir.filePath(QStringLiteral("sunucu.pem"));
    const QString key = m_dir.filePath(QStringLiteral("sunucu.key"));
    QProcess o;
    // The certificate must exist before the server starts, as its path is an argument. It is
    // self-signed, so a client has to be given it to trust the server. The address is also in
    // subjectAltName, where TLS clients look when they connect by IP; -nodes leaves the key
    // without a passphrase.
    o.start(QStringLiteral("openssl"),
            {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
             QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
             QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
             QStringLiteral("subjectAltName=IP:127.0.0.1"), QStringLiteral("-keyout"), key, QStringLiteral("-out"),
             cert});
    if (!o.waitForFinished(60000) || o.exitCode() != 0) {
        qWarning("openssl: %s", o.readAllStandardError().constData());
        return;
    }
    m_p.start(python(),
              {sahte(QStringLiteral("smtp_sunucusu.py")), QStringLiteral("--port"), QString::number(freePort()),
               QStringLiteral("--sertifika"), cert, QStringLiteral("--anahtar"), key, QStringLiteral("--kayit"),
               m_dir.filePath(QStringLiteral("gelen")), QStringLiteral("--kullanici"), kullanici,
               QStringLiteral("--sifre"), sifre});
    m_port = hazirBekle(m_p);
}

SmtpSunucusu::~SmtpSunucusu() { durdur(m_p); }

QString SmtpSunucusu::sertifika() const { return m_dir.filePath(QStringLiteral("sunucu.pem")); }

QList<QByteArray> SmtpSunucusu::mesajlar() const
{
    QList<QByteArray> out;
    const QDir d(m_dir.filePath(QStringLiteral("gelen")));
    // Sorted by name, so the order follows the file names. The pattern must match the whole name,
    // which keeps the .eml.zarf files out.
    for (const QString &f : d.entryList({QStringLiteral("*.eml")}, QDir::Files, QDir::Name)) {
        QFile file(d.filePath(f));
        if (file.open(QIODevice::ReadOnly))
            out.append(file.readAll());
    }
    return out;
}

QString SmtpSunucusu::zarf(int i) const
{
    // i counts from 0 but the files from 1, padded to three digits: 0 reads 001.eml.zarf.
    QFile f(QDir(m_dir.filePath(QStringLiteral("gelen"))).filePath(QStringLiteral("%1.eml.zarf").arg(i + 1, 3, 10, QLatin1Char('0'))));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
}

SmtpSunucusu::Mesaj SmtpSunucusu::coz(const QByteArray &eml)
{
    // Prints one JSON object. Parts with a file name become attachments, and the last unnamed
    // text/plain part gives the text; other unnamed parts are dropped.
    static const char *betik = R"PY(
import base64, email, json, sys
from email import policy
m = email.message_from_bytes(sys.stdin.buffer.read(), policy=policy.default)
out = {"from": str(m["From"]), "to": str(m["To"]), "subject": str(m["Subject"]), "text": "", "parts": []}
for p in m.walk():
    if p.is_multipart():
        continue
    if p.get_filename():
        out["parts"].append({"name": p.get_filename(), "type": p.get_content_type(),
                             "data": base64.b64encode(p.get_payload(decode=True)).decode()})
    elif p.get_content_type() == "text/plain":
        out["text"] = p.get_content()
print(json.dumps(out))
)PY";
    QProcess p;
    p.start(python(), {QStringLiteral("-c"), QString::fromUtf8(betik)});
    p.waitForStarted();
    p.write(eml);
    // The script reads its input to the end, so it would not go on without this.
    p.closeWriteChannel();
    p.waitForFinished(30000);
    const QJsonObject o = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    Mesaj m;
    m.kimden = o.value(QStringLiteral("from")).toString();
    m.kime = o.value(QStringLiteral("to")).toString();
    m.konu = o.value(QStringLiteral("subject")).toString();
    m.metin = o.value(QStringLiteral("text")).toString();
    for (const QJsonValue &v : o.value(QStringLiteral("parts")).toArray()) {
        const QJsonObject e = v.toObject();
        m.ekler.append({QString(), e.value(QStringLiteral("type")).toString(), e.value(QStringLiteral("name")).toString(),
                        QByteArray::fromBase64(e.value(QStringLiteral("data")).toString().toLatin1())});
    }
    return m;
}

} // namespace kvtest
