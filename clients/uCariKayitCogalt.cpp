/*
 * Fills a card from an existing client and stores it as a separate one. kopyala must run first to
 * load the fields; the save then inserts whatever the user has left in them. The window closes
 * itself once the save has got past its checks, so one copy gives at most one new client per
 * successful save.
 */
#include "clients/uCariKayitCogalt.h"
#include "data/PencereAdlari.h"

#include "data/uKayit.h"
#include "platform/Edits.h"
#include "platform/FormKit.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kv {

TfrmCariKayitCogalt::TfrmCariKayitCogalt(QWidget *parent)
    : CariKartFormu(pencere::TfrmCariKayitCogalt, true, parent)
{
    setWindowTitle(QStringLiteral("CARİ KAYIT ÇOĞALTMA"));
    static_cast<QVBoxLayout *>(layout())->addLayout(buttonRow({btnKaydet, nullptr, BtnKapat}));

    connect(btnKaydet, &QPushButton::clicked, this, [this] { btnKaydetClick(); });
    tuslariBagla(nullptr, btnKaydet, nullptr, BtnKapat);
}

void TfrmCariKayitCogalt::gosterildi()
{
    // The base form's own work comes first; then the first tab is raised, so the focus lands on a
    // visible title, the field the user most likely has to change.
    CariKartFormu::gosterildi();
    pcBilgiler->setCurrentIndex(0);
    txtUnvanSirket->setFocus();
}

bool TfrmCariKayitCogalt::kopyala(qint64 cariId)
{
    const QVariantMap row = cariOku(cariId);
    if (row.isEmpty())
        return false;
    alanlariDoldur(row);
    // Both lines must follow alanlariDoldur, which fills the card from the source row. A title
    // "ABC" becomes "ABC (İKİNCİ)".
    txtCariKod->clear();
    txtUnvanSirket->setText(row.value(QStringLiteral("UNVANSIRKET")).toString() + QStringLiteral(" (İKİNCİ)"));
    return true;
}

Sonuc TfrmCariKayitCogalt::btnKaydetClick()
{
    QVariantMap degerler;
    QString yeniKod;

    KayitIstegi r = kayitIstegi();
    // Set by hand so the request is treated as an insert whatever mode the base form reports.
    r.duzenleme = false;
    r.zorunlu = [&] {
        if (!zorunluKontrol(true))
            return false;
        degerler = kolonDegerleri();
        return true;
    };
    r.yaz = [&](fb::Transaction &tr) { ekle(tr, degerler, &yeniKod); };
    r.kaydedildi = [&] { txtCariKod->setText(yeniKod); };
    bool yazildi = false;
    // Besides refreshing the other windows, this callback marks that the request got past its
    // checks. Without that mark, or with Reddedildi as the result, the window stays open and the
    // input is kept.
    r.yenile = [&] {
        yazildi = true;
        cariPencereleriniYenile();
    };
    const Sonuc s = kaydet(r);
    if (yazildi && s != Sonuc::Reddedildi)
        close();
    return s;
}

} // namespace kv
