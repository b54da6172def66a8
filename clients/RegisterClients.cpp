#include "platform/Registrations.h"
#include "platform/WindowRegistry.h"

#include "clients/uCariAlacak.h"
#include "clients/uCariBorc.h"
#include "clients/uCariCalDrm.h"
#include "clients/uCariDefterTipi.h"
#include "clients/uCariHarList.h"
#include "clients/uCariKayit.h"
#include "clients/uCariKayitCogalt.h"
#include "clients/uCariListe.h"
#include "clients/uCariTipi.h"
#include "clients/uIslemAdiTnm.h"

namespace kv {

namespace {
template <class T>
void tanim(const char *ad)
{
    Windows::registerWindow(QString::fromLatin1(ad), WindowKind::Modal,
                            [](const Preset &) -> QWidget * { return new T; });
}

template <class T>
void dekont(const char *ad)
{
    Windows::registerWindow(QString::fromLatin1(ad), WindowKind::Entry, [](const Preset &p) -> QWidget * {
        auto *f = new T;
        f->acilisModuUygula(p);
        return f;
    });
}
} // namespace

void registerClientWindows()
{
    Windows::registerWindow(QStringLiteral("TfrmCariListe"), WindowKind::Tab,
                            [](const Preset &) -> QWidget * { return new TfrmCariListe; },
                            QStringLiteral("Cari Kayıt Listesi"));
    Windows::registerWindow(QStringLiteral("TfrmCariKayit"), WindowKind::Entry, [](const Preset &p) -> QWidget * {
        auto *f = new TfrmCariKayit;
        f->acilisModuUygula(p);
        return f;
    });
    // preset id: the client to copy; nothing opens when it is gone
    Windows::registerWindow(QStringLiteral("TfrmCariKayitCogalt"), WindowKind::Entry,
                            [](const Preset &p) -> QWidget * {
                                auto *f = new TfrmCariKayitCogalt;
                                if (!f->kopyala(p.id)) {
                                    delete f;
                                    return nullptr;
                                }
                                return f;
                            });
    tanim<TfrmIslemAdiTnm>("TfrmIslemAdiTnm");
    tanim<TfrmCariTipi>("TfrmCariTipi");
    tanim<TfrmCariDefterTipi>("TfrmCariDefterTipi");
    tanim<TfrmCariCalDrm>("TfrmCariCalDrm");
    dekont<TfrmCariBorc>("TfrmCariBorc");
    dekont<TfrmCariAlacak>("TfrmCariAlacak");
    Windows::registerWindow(QStringLiteral("TfrmCariHarList"), WindowKind::Tab,
                            [](const Preset &p) -> QWidget * { return new TfrmCariHarList(p); },
                            QStringLiteral("Cari Ekstre"));
}

} // namespace kv
