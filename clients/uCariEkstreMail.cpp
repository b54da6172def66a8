// "Mail Cari Ekstre A4": the chosen client's A4 statement as a PDF built in
// memory, mailed from the office's own address (its company record) over
// SMTP submission with STARTTLS. The server, its port and the password are
// settings of KV_Ayarlar.ini ([Smtp]); the login name is the office's address.

#include "clients/uCariEkstreYazdir.h"
#include "clients/uCariHarList.h"
#include "data/Ayarlar.h"
#include "data/uDmDac.h"
#include "data/uGlobals.h"
#include "data/uOrtak.h"
#include "platform/Messages.h"
#include "platform/Mail.h"

#include <QApplication>
#include <QCursor>

namespace kv {

namespace {
const QString kBaslik = QStringLiteral("Mail Gönder");
}

// The checks run from cheap to costly: TLS library, chosen client, both addresses, active state,
// server setting, and the PDF and the connection come last. Each failing check shows its own
// message and returns false, so true means that smtpGonder reported no error.
bool TfrmCariHarList::barMailCariA4Click()
{
    if (!OpenSSLKontrol(this))
        return false;
    if (cariId() == 0) {
        msg::show(QStringLiteral("Lütfen bir cari seçiniz."), QString(), msg::Icon::None, msg::Buttons::Ok,
                  msg::Answer::Ok, this);
        return false;
    }
    std::optional<EkstreCarisi> cari;
    QString gonderen;
    try {
        cari = ekstreCarisi(cariId());
        // This query belongs to the shared data module and may still hold the SQL or bindings of
        // an earlier use, so it is reset before opening. The address is copied into gonderen at
        // once because ekstrePdf below opens the same query again.
        DataQuery &sirket = TfrmDmDac::create()->QrySirAdresBil;
        sirket.close();
        sirket.resetSql();
        sirket.clearBindings();
        sirket.open();
        if (!sirket.isEmpty())
            gonderen = sirket.value(QStringLiteral("EMAIL")).toString().trimmed();
    } catch (const fb::Error &e) {
        msg::error(e.message(), kBaslik, this);
        return false;
    }
    // an address stored as blanks is no address either
    if (!cari || cari->email.isEmpty()) {
        msg::show(QStringLiteral("Seçili carinin e-posta adresi bulunamadı."), QString(), msg::Icon::None,
                  msg::Buttons::Ok, msg::Answer::Ok, this);
        return false;
    }
    if (gonderen.isEmpty()) {
        msg::show(QStringLiteral("Gönderen e-posta adresi bulunamadı!"), QString(), msg::Icon::None,
                  msg::Buttons::Ok, msg::Answer::Ok, this);
        return false;
    }
    // Reads the client's record a second time to refuse a passive one; cariKontrol shows the
    // message itself.
    if (!cariKontrol(true))
        return false;
    SmtpAyari smtp;
    smtp.sunucu = Ayarlar::smtpSunucu(ProgramYolu);
    smtp.port = Ayarlar::smtpPort(ProgramYolu);
    smtp.sifre = Ayarlar::smtpSifre(ProgramYolu);
    smtp.sertifikalar = Ayarlar::smtpSertifikalar(ProgramYolu);
    // The sender's address doubles as the login name, so a changed company record also changes the
    // account used here.
    smtp.kullanici = gonderen;
    if (smtp.sunucu.trimmed().isEmpty()) {
        msg::warning(QStringLiteral("E-posta sunucusu ayarlanmamış: KV_Ayarlar.ini, [Smtp] Sunucu."), kBaslik, this);
        return false;
    }

    MailMesaji m;
    QString hata;
    // The empty path makes ekstrePdf build the PDF in memory and put it into m.ek, so no file is
    // left behind.
    if (!ekstrePdf(EkstreBaskisi::A4, ekstreSecimi(), cari->id, QString(), &m.ek, &hata)) {
        msg::show(QStringLiteral("Rapor hazırlanamadı."), QString(), msg::Icon::None, msg::Buttons::Ok,
                  msg::Answer::Ok, this);
        return false;
    }
    m.kimden = gonderen;
    m.kime = cari->email;
    m.konu = QStringLiteral("Cari Ekstre Raporu");
    m.govde = QStringLiteral("Merhaba, ekte seçili cariye ait cari ekstresi bulunmaktadır.");
    m.ekAdi = QStringLiteral("CariEkstre.pdf");
    m.ekTuru = QStringLiteral("application/pdf");

    // The send runs inside this call, hence the wait cursor. It is taken back before a message box
    // opens, and each set needs exactly one restore.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    hata = smtpGonder(smtp, m);
    QApplication::restoreOverrideCursor();
    // smtpGonder answers with the error text; an empty string is success.
    if (!hata.isEmpty()) {
        msg::error(hata, kBaslik, this);
        return false;
    }
    msg::show(QStringLiteral("Cari ekstresi başarıyla gönderildi → ") + cari->email, QString(), msg::Icon::None,
              msg::Buttons::Ok, msg::Answer::Ok, this);
    return true;
}

} // namespace kv
