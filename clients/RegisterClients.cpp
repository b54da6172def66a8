#include "platform/Registrations.h"
#include "data/PencereAdlari.h"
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
void tanim(QLatin1StringView ad)
{
    Windows::registerWindow(ad, WindowKind::Modal,
                            [](const Preset &) -> QWidget * { return new T; });
}

template <class T>
void dekont(QLatin1StringView ad)
{
    Windows::registerWindow(ad, WindowKind::Entry, [](const Preset &p) -> QWidget * {
        auto *f = new T;
        f->acilisModuUygula(p);
        return f;
    });
}
} // namespace

void registerClientWindows()
{
    Windows::registerWindow(pencere::TfrmCariListe, WindowKind::Tab,
                            [](const Preset &) -> QWidget * { return new TfrmCariListe; },
                            QStringLiteral("Cari Kayıt Listesi"));
    Windows::registerWindow(pencere::TfrmCariKayit, WindowKind::Entry, [](const Preset &p) -> QWidget * {
        auto *f = new TfrmCariKayit;
        f->acilisModuUygula(p);
        return f;
    });
    // preset id: the client to copy; nothing opens when it is gone
    Windows::registerWindow(pencere::TfrmCariKayitCogalt, WindowKind::Entry,
                            [](const Preset &p) -> QWidget * {
                                auto *f = new TfrmCariKayitCogalt;
                                if (!f->kopyala(p.id)) {
                                    delete f;
                                    return nullptr;
                                }
                                return f;
                            });
    tanim<TfrmIslemAdiTnm>(pencere::TfrmIslemAdiTnm);
    tanim<TfrmCariTipi>(pencere::TfrmCariTipi);
    tanim<TfrmCariDefterTipi>(pencere::TfrmCariDefterTipi);
    tanim<TfrmCariCalDrm>(pencere::TfrmCariCalDrm);
    dekont<TfrmCariBorc>(pencere::TfrmCariBorc);
    dekont<TfrmCariAlacak>(pencere::TfrmCariAlacak);
    Windows::registerWindow(pencere::TfrmCariHarList, WindowKind::Tab,
                            [](const Preset &p) -> QWidget * { return new TfrmCariHarList(p); },
                            QStringLiteral("Cari Ekstre"));
}

} // namespace kv
