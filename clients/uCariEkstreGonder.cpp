// The statement window's WhatsApp sends: "Bağlan" and the single sends of
// the "WhatsApp" menu. Each send writes the client's statement as a PDF file
// into Pdf_Export and hands it with the caption "Hesap Ekstreniz" to the
// program's sender, which delivers it in the background; what became of it
// is shown when the sender reports it.

#include "clients/uCariEkstreYazdir.h"
#include "clients/uCariHarList.h"
#include "clients/uTopluEktreGonder.h"
#include "data/uGlobals.h"
#include "data/uOrtak.h"
#include "platform/FormKit.h"
#include "platform/LookupCombo.h"
#include "platform/Messages.h"
#include "platform/WhatsApp.h"
#include "platform/WindowRegistry.h"

#include <QToolButton>

namespace kv {

namespace {
const QString kUyari = QStringLiteral("Uyarı");
const QString kWhatsApp = QStringLiteral("WhatsApp");
} // namespace

void TfrmCariHarList::barWhatsAppBaslatClick()
{
    if (!InternetVarmi()) {
        msg::show(QStringLiteral("İnternet Açık Olmaldır."), QStringLiteral("Durum"), msg::Icon::Information,
                  msg::Buttons::Ok, msg::Answer::Ok, this);
        return;
    }
    WhatsAppGonderici *g = whatsApp();
    if (!g) {
        msg::warning(QStringLiteral("WhatsApp gönderimi bu programda kullanılamıyor."), kWhatsApp, this);
        return;
    }
    if (!g->Auth(false))
        g->FormQrCodeStart(true);
    // A login kept from an earlier run is active at once: the sends are
    // offered then too.
    barWhatsApp->setEnabled(true);
    if (!g->FormQrCodeShowing())
        g->setFormQrCodeShowing(true);
}

int TfrmCariHarList::whatsAppGonder(EkstreBaskisi tur)
{
    const EkstreBaskiTanimi &t = ekstreBaskisi(tur);
    if (!cariKontrol(false))
        return 0;
    if (t.ay && !ayKontrol())
        return 0;
    if (!cariKontrol(true))
        return 0;
    std::optional<EkstreCarisi> c;
    try {
        c = ekstreCarisi(cariId());
    } catch (const fb::Error &e) {
        msg::error(e.message(), kWhatsApp, this);
        return 0;
    }
    const QString numara = TelefonNoDuzenle(c->cepTel);
    if (numara.isEmpty()) {
        msg::show(QStringLiteral("Seçili carinin cep telefonu numarası kayıtlı değil; ekstre gönderilmedi."), kUyari,
                  msg::Icon::Warning, msg::Buttons::Ok, msg::Answer::Ok, this);
        txtUnvanSirket->setFocus();
        return 0;
    }
    WhatsAppGonderici *g = whatsApp();
    if (!g) {
        msg::warning(QStringLiteral("WhatsApp gönderimi bu programda kullanılamıyor."), kWhatsApp, this);
        return 0;
    }

    const EkstreSecimi secim = ekstreSecimi();
    const QString dosya = ekstrePdfYolu(tur, secim.ay, *c);
    QString hata;
    if (!ekstrePdf(tur, secim, c->id, dosya, nullptr, &hata)) {
        msg::error(hata, kWhatsApp, this);
        return 0;
    }
    // another send is still handing its file over
    if (WhatsAppGonderiliyor)
        return 0;

    if (!m_gonderimBagli) {
        m_gonderimBagli = true;
        connect(g, &WhatsAppGonderici::gonderimBitti, this, [this](const WhatsAppSonucu &s) {
            if (!m_gonderimler.contains(s.no))
                return;
            const QString unvan = m_gonderimler.take(s.no);
            if (s.iletildi)
                msg::info(QStringLiteral("Ekstre gönderildi: %1").arg(unvan), kWhatsApp, this);
            else
                msg::warning(QStringLiteral("Ekstre gönderilemedi: %1\n%2").arg(unvan, s.neden), kWhatsApp, this);
        });
    }

    int no = 0;
    WhatsAppGonderiliyor = true;
    try {
        g->Auth(true);
        no = g->SendFile(whatsAppSohbetNo(numara), dosya, QStringLiteral("Hesap Ekstreniz"));
        m_gonderimler.insert(no, c->unvan);
    } catch (const WhatsAppOturumHatasi &e) {
        msg::error(QString::fromUtf8(e.what()), kWhatsApp, this);
    }
    WhatsAppGonderiliyor = false;
    txtUnvanSirket->setFocus();
    return no;
}

void TfrmCariHarList::barTopluEkstreGonderClick()
{
    auto *w = new TfrmTopluEktreGonder(this, mainWindow() ? mainWindow() : this);
    w->setAttribute(Qt::WA_DeleteOnClose, true);
    centerOn(w);
    Windows::runModal(w);
}

} // namespace kv
