#include "clients/ListWindowParts.h"
#include "data/PencereAdlari.h"

#include "platform/WindowRegistry.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

namespace kv {

void CariIslemKomutlari::cariIslemMenusuKur(QMenu *menu, bool topluAlacak)
{
    auto islem = [menu](const QString &metin, const char *ad) {
        QAction *a = menu->addAction(metin);
        a->setObjectName(QString::fromLatin1(ad));
        return a;
    };
    barAcilisKarti = islem(QStringLiteral("Cari Açılış Kartı"), "barAcilisKarti");
    menu->addSeparator();
    barBorcDekont = islem(QStringLiteral("Borç Dekontu"), "barBorcDekont");
    menu->addSeparator();
    barAylikBorcGiris = islem(QStringLiteral("Aylık Borç Girişi (Tek Cari)"), "barAylikBorcGiris");
    barAylikAlacakGiris = islem(QStringLiteral("Aylık Alacak Girişi (Tek Cari)"), "barAylikAlacakGiris");
    menu->addSeparator();
    barTopluBorcGirisi = islem(QStringLiteral("Aylık Toplu Borç Girişi"), "barTopluBorcGirisi");
    barYillikMuhUcret = islem(QStringLiteral("Yıllık Muhasebe Ücret Girişi"), "barYillikMuhUcret");
    barAylikTaksitliBorc = islem(QStringLiteral("Aylık Taksitli Borç"), "barAylikTaksitliBorc");
    menu->addSeparator();
    barAlacakDekont = islem(QStringLiteral("Alacak Dekontu"), "barAlacakDekont");
    if (topluAlacak)
        barTopluAlacak = islem(QStringLiteral("Toplu Alacak"), "barTopluAlacak");
    menu->addSeparator();
    barTahsilat = islem(QStringLiteral("Tahsilat"), "barTahsilat");
    barOdeme = islem(QStringLiteral("Ödeme"), "barOdeme");
    menu->addSeparator();
    barGelenHavale = islem(QStringLiteral("Gelen Havale"), "barGelenHavale");
    barGidenHavale = islem(QStringLiteral("Giden Havale"), "barGidenHavale");
    // The keys are the window's; the texts only show them.
    const QList<QPair<QAction *, QKeySequence>> gosterilenTuslar = {
        {barBorcDekont, QKeySequence(Qt::CTRL | Qt::Key_B)}, {barAlacakDekont, QKeySequence(Qt::CTRL | Qt::Key_A)},
        {barTahsilat, QKeySequence(Qt::CTRL | Qt::Key_T)},   {barOdeme, QKeySequence(Qt::CTRL | Qt::Key_O)},
        {barGidenHavale, QKeySequence(Qt::CTRL | Qt::Key_I)}};
    for (const auto &[a, k] : gosterilenTuslar)
        a->setText(a->text() + QLatin1Char('\t') + k.toString(QKeySequence::NativeText));
}

void CariIslemKomutlari::cariIslemDurumlari() const
{
    auto kayitli = [](QLatin1StringView ad) { return Windows::isRegistered(ad); };
    barAcilisKarti->setEnabled(kayitli(pencere::TfrmCariAcilis));
    barBorcDekont->setEnabled(kayitli(pencere::TfrmCariBorc));
    barAylikBorcGiris->setEnabled(kayitli(pencere::TfrmCariBorcAylik));
    barAylikAlacakGiris->setEnabled(kayitli(pencere::TfrmCariBorcAylik));
    barTopluBorcGirisi->setEnabled(kayitli(pencere::TfrmCariAylikTopluBorc));
    barYillikMuhUcret->setEnabled(kayitli(pencere::TfrmYillikMuhBorc));
    barAylikTaksitliBorc->setEnabled(kayitli(pencere::TfrmCariTaksitliBorc));
    barAlacakDekont->setEnabled(kayitli(pencere::TfrmCariAlacak));
    if (barTopluAlacak)
        barTopluAlacak->setEnabled(kayitli(pencere::TfrmAlacakToplu));
    barTahsilat->setEnabled(kayitli(pencere::TfrmKasaTahsilat));
    barOdeme->setEnabled(kayitli(pencere::TfrmKasaOdeme));
    barGelenHavale->setEnabled(kayitli(pencere::TfrmBnkGelenHavale));
    barGidenHavale->setEnabled(kayitli(pencere::TfrmBnkGidenHavale));
}

} // namespace kv
