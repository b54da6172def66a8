/*
 * Gives the client list windows their common behaviour: the menu of client operations and the
 * frame that handles showing, focus and closing. The menu is used in order: cariIslemMenusuKur
 * creates the actions, then cariIslemDurumlari enables those whose window is registered and
 * cariIslemleriBagla connects them. A triggered action asks for the current client, gathers
 * starting values by control name and opens the entry window through the window registry. The
 * frame is an event filter that belongs to the window it watches.
 */
#include "clients/ListWindowParts.h"
#include "data/PencereAdlari.h"

#include "clients/uCariHarList.h"
#include "data/DataQuery.h"
#include "data/uDmDac.h"
#include "data/KodDegerleri.h"
#include "data/uGlobals.h"
#include "platform/FormKit.h"
#include "platform/WindowRegistry.h"
#include "platform/grid/Grid.h"

#include <QAction>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTableView>
#include <QToolBar>
#include <QDate>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenu>
#include <QScreen>
#include <QTime>

namespace kv {

// Creates the actions that the other two methods use without a null test, so it has to run before
// them. Only barTopluAlacak is optional, made when topluAlacak is true.
void CariIslemKomutlari::cariIslemMenusuKur(QMenu *menu, bool topluAlacak)
{
    // The object name equals the member's name, so an action can also be found by name from the
    // menu.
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
    // Text after a tab is shown in the menu's shortcut column without registering a shortcut, so
    // the key is not claimed twice.
    for (const auto &[a, k] : gosterilenTuslar)
        a->setText(a->text() + QLatin1Char('\t') + k.toString(QKeySequence::NativeText));
}

// An action whose window is not registered stays visible but cannot be chosen. The two monthly
// entries share one window, so they are enabled together.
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
    // Null in a menu built without the bulk credit entry.
    if (barTopluAlacak)
        barTopluAlacak->setEnabled(kayitli(pencere::TfrmAlacakToplu));
    barTahsilat->setEnabled(kayitli(pencere::TfrmKasaTahsilat));
    barOdeme->setEnabled(kayitli(pencere::TfrmKasaOdeme));
    barGelenHavale->setEnabled(kayitli(pencere::TfrmBnkGelenHavale));
    barGidenHavale->setEnabled(kayitli(pencere::TfrmBnkGidenHavale));
}

namespace liste {

namespace {
// Watches one list window from outside, so the window needs no event overrides of its own for
// this. It is a child of that window and goes away with it.
class Cerceve : public QObject
{
public:
    Cerceve(QWidget *pencere, Grid *grid, const QString &ayar, std::function<void()> ilk, QList<Grid *> gridler,
            QStringList sorgular)
        : QObject(pencere), m_grid(grid), m_ayar(ayar), m_ilk(std::move(ilk)), m_gridler(std::move(gridler)),
          m_sorgular(std::move(sorgular))
    {
        // Installs itself, so creating the object is enough and nobody has to keep a pointer to
        // it.
        pencere->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::Show:
            // Show also arrives when a hidden window comes back; the flag limits the first-time
            // work to one run.
            if (m_ilkGosterim) {
                m_ilkGosterim = false;
                // Runs before the find panel is opened, so the window's own preparation cannot
                // take the focus away from the find box afterwards.
                if (m_ilk)
                    m_ilk();
                // the find box ready for typing
                m_grid->setFindPanelVisible(true);
                if (QLineEdit *bul = m_grid->findEdit())
                    bul->setFocus();
            }
            break;
        // Focus given to the window itself is passed on to where the user works: the find box
        // while it is visible, otherwise the grid. The reason is passed along so that the receiver
        // reacts as if focused directly, for example by a Tab.
        case QEvent::FocusIn: {
            QLineEdit *bul = m_grid->findEdit();
            const Qt::FocusReason neden = static_cast<QFocusEvent *>(e)->reason();
            if (bul && bul->isVisible())
                bul->setFocus(neden);
            else
                m_grid->view()->setFocus(neden);
            break;
        }
        case QEvent::Close:
            // The layout is saved first, while the columns still belong to a grid with its model.
            m_grid->saveLayout(m_ayar);
            // The grids let go of their models before the queries are closed below, so none of
            // them has to follow a query that is closing.
            m_grid->setModel(nullptr);
            for (Grid *g : m_gridler)
                g->setModel(nullptr);
            // The data module may be gone when the program shuts down, and a name may have no
            // query; both cases are skipped.
            for (const QString &ad : m_sorgular)
                if (DataQuery *q = frmDmDac ? frmDmDac->query(ad) : nullptr)
                    q->close();
            break;
        default:
            break;
        }
        // The events are only observed: the base returns false, so the window still receives them
        // after this work is done.
        return QObject::eventFilter(o, e);
    }

private:
    Grid *m_grid;
    QString m_ayar;
    std::function<void()> m_ilk;
    QList<Grid *> m_gridler;
    QStringList m_sorgular;
    bool m_ilkGosterim = true;
};
} // namespace

void cerceveKur(QWidget *pencere, Grid *grid, const QString &ayarDosyasi, std::function<void()> ilkGosterim,
                const QList<Grid *> &digerGridler, const QStringList &sorgular)
{
    // the find text of the last run would filter the rows of this one
    grid->setFindText(QString());
    // The window is the parent and owns the filter, which is why the pointer is not kept.
    new Cerceve(pencere, grid, ayarDosyasi, std::move(ilkGosterim), digerGridler, sorgular);
}

} // namespace liste

void muhasebeUcretiniAc(QWidget *sahip)
{
    // A user who is not an administrator gets no window and, from here, no message.
    if (!yoneticiMi())
        return;
    Preset p;
    p.owner = sahip;
    Windows::open(pencere::TfrmMuhasebeUcreti, p);
}

void cariEkstresiniAc(qint64 cariId)
{
    // Zero or less means no client, as when no row is chosen, and nothing opens.
    if (cariId <= 0)
        return;
    // an open statement switches to this client instead of a second one opening
    TfrmCariHarList::cariIcinAc(cariId);
}

namespace {
/// Opens an entry window for the client with the values given.
void cariIcinAc(const QString &ad, qint64 cari, const QVariantMap &ek, const QSize &boyut, QWidget *sahip)
{
    // Tested again here although the menu disables such actions, since a caller need not have
    // refreshed the menu first.
    if (!Windows::isRegistered(ad))
        return;
    Preset p;
    p.values = ek;
    // Inserted after the copy, so the client given as cari wins over a value of the same name in
    // ek.
    p.values.insert(QStringLiteral("txtUnvanSirket"), cari);
    p.size = boyut;
    p.owner = sahip;
    Windows::open(ad, p);
}
} // namespace

// The client is asked for through cari at each trigger, not when connecting, so an action always
// works on the client current at that moment. The connections use sahip as context and end when it
// is destroyed. The lambdas copy what they capture, because the locals here are gone by the time
// an action is triggered.
void CariIslemKomutlari::cariIslemleriBagla(QWidget *sahip, std::function<qint64()> cari)
{
    auto tl = [] { return doviz::tl(); };
    auto simdi = [] { return QTime::currentTime(); };
    // Built anew for each opening, so a list left open overnight still gives the day and time of
    // the click.
    auto gunSaat = [=] {
        return QVariantMap{{QStringLiteral("txtTarih"), QDate::currentDate()},
                           {QStringLiteral("txtSaat"), simdi()},
                           {QStringLiteral("txtParaAdi"), tl()}};
    };
    const QSize dekont(560, 400), fis(560, 450);
    // Opened without an owner, unlike the monthly entry below, which is given sahip.
    auto dekontAc = [=](QLatin1StringView ad) { cariIcinAc(ad, cari(), gunSaat(), dekont, nullptr); };
    QObject::connect(barAcilisKarti, &QAction::triggered, sahip, [=] { dekontAc(pencere::TfrmCariAcilis); });
    QObject::connect(barBorcDekont, &QAction::triggered, sahip, [=] { dekontAc(pencere::TfrmCariBorc); });
    QObject::connect(barAlacakDekont, &QAction::triggered, sahip, [=] { dekontAc(pencere::TfrmCariAlacak); });
    // One window serves both monthly entries; the caption and the column to hide tell them apart.
    // The debit entry hides "Alacak" and the credit entry hides "Borç".
    auto aylikAc = [=](const QString &baslik, const QString &gizli) {
        QVariantMap v = gunSaat();
        v.insert(QStringLiteral("Caption"), baslik);
        v.insert(QStringLiteral("GizliKolon"), gizli);
        cariIcinAc(pencere::TfrmCariBorcAylik, cari(), v, QSize(1000, 600), sahip);
    };
    QObject::connect(barAylikBorcGiris, &QAction::triggered, sahip,
                     [=] { aylikAc(QStringLiteral("AYLIK BORC GİRİŞİ"), QStringLiteral("Alacak")); });
    QObject::connect(barAylikAlacakGiris, &QAction::triggered, sahip,
                     [=] { aylikAc(QStringLiteral("AYLIK ALACAK GİRİŞİ"), QStringLiteral("Borç")); });
    QObject::connect(barTopluBorcGirisi, &QAction::triggered, sahip, [] {
        // every client of the month at once: modal, over the whole screen but the task bar's strip
        const QString ad = pencere::TfrmCariAylikTopluBorc;
        if (!Windows::isRegistered(ad))
            return;
        Preset p;
        p.modal = true;
        // Without a primary screen no geometry is set and the window opens at its own size.
        if (QScreen *s = QGuiApplication::primaryScreen()) {
            const QRect g = s->geometry();
            // On a screen of 1920 by 1080 this gives 1920 by 1040 from the top left corner.
            p.geometry = QRect(g.topLeft(), QSize(g.width(), g.height() - 40));
        }
        Windows::open(ad, p);
    });
    QObject::connect(barYillikMuhUcret, &QAction::triggered, sahip, [=] {
        QVariantMap v = gunSaat();
        // Replaces today's date from gunSaat, as a map holds one value per key: opened on any day
        // of a year, the window starts with 1 January of that year.
        v.insert(QStringLiteral("txtTarih"), QDate(QDate::currentDate().year(), 1, 1));
        cariIcinAc(pencere::TfrmYillikMuhBorc, cari(), v, dekont, nullptr);
    });
    QObject::connect(barAylikTaksitliBorc, &QAction::triggered, sahip, [=] {
        // This window takes its date under "txtBaslamaTarih" and gets no time, so gunSaat is not
        // used; the empty size leaves the window's size unset here.
        cariIcinAc(pencere::TfrmCariTaksitliBorc, cari(),
                   {{QStringLiteral("txtParaAdi"), tl()}, {QStringLiteral("txtBaslamaTarih"), QDate::currentDate()}},
                   QSize(), nullptr);
    });
    // Adds the cash box or bank account under the control name that the target window uses:
    // "txtKasaBilgisi" for collection and payment, "txtHesapBilgisi" for the two transfers.
    auto kutuyla = [=](QLatin1StringView ad, const QString &alan, qint64 kutu) {
        QVariantMap v = gunSaat();
        v.insert(alan, kutu);
        cariIcinAc(ad, cari(), v, fis, nullptr);
    };
    // the default box and account of the moment: a card may have changed them
    QObject::connect(barTahsilat, &QAction::triggered, sahip,
                     [=] { kutuyla(pencere::TfrmKasaTahsilat, QStringLiteral("txtKasaBilgisi"), VarsayilanKasaID); });
    QObject::connect(barOdeme, &QAction::triggered, sahip,
                     [=] { kutuyla(pencere::TfrmKasaOdeme, QStringLiteral("txtKasaBilgisi"), VarsayilanKasaID); });
    QObject::connect(barGelenHavale, &QAction::triggered, sahip, [=] {
        kutuyla(pencere::TfrmBnkGelenHavale, QStringLiteral("txtHesapBilgisi"), VarsayilanHesapID);
    });
    QObject::connect(barGidenHavale, &QAction::triggered, sahip, [=] {
        kutuyla(pencere::TfrmBnkGidenHavale, QStringLiteral("txtHesapBilgisi"), VarsayilanHesapID);
    });
}

} // namespace kv
