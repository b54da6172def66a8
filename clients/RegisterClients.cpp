/*
 * Fills the window registry with the client windows, pairing each name with a kind and a factory.
 * Registering constructs no form: a factory builds one when it is called, and it may answer null,
 * in which case nothing opens. The two templates cover forms that are built without looking at the
 * preset; most of the others spell out their own lambda because they need a tab title, the
 * preset's id or its owner.
 */
#include "platform/Registrations.h"
#include "data/PencereAdlari.h"
#include "platform/WindowRegistry.h"

#include "clients/uAlacakToplu.h"
#include "clients/uCariAcilis.h"
#include "clients/uCariAlacak.h"
#include "clients/uCariAylikTopluBorc.h"
#include "clients/uCariBakiyeList.h"
#include "clients/uCariBorc.h"
#include "clients/uCariBorcAylik.h"
#include "clients/uCariCalDrm.h"
#include "clients/uCariDefterTipi.h"
#include "clients/uCariHarList.h"
#include "clients/uCariIslemAdiList.h"
#include "clients/uCariKayit.h"
#include "clients/uCariKayitCogalt.h"
#include "clients/uCariListe.h"
#include "clients/uCariTaksitliBorc.h"
#include "clients/uCariTipi.h"
#include "clients/uExcelImport.h"
#include "clients/uIslemAdiTnm.h"
#include "clients/uMuhasebeUcreti.h"
#include "clients/uSiraliCariHarList.h"
#include "clients/uYillikMuhBorc.h"

namespace kv {

namespace {
// The lambda captures nothing because T is fixed by the instantiation, so each type gets its own
// factory. T must be constructible without arguments.
template <class T>
void tanim(QLatin1StringView ad)
{
    Windows::registerWindow(ad, WindowKind::Modal,
                            [](const Preset &) -> QWidget * { return new T; });
}

template <class T>
void dekont(QLatin1StringView ad)
{
    Windows::registerWindow(ad, WindowKind::Entry, [](const Preset &) -> QWidget * { return new T; });
}
} // namespace

// The commands of the client transaction menu are enabled only while their entry window is
// registered, so dropping a line here disables its command rather than causing an error.
void registerClientWindows()
{
    Windows::registerWindow(pencere::TfrmCariListe, WindowKind::Tab,
                            [](const Preset &) -> QWidget * { return new TfrmCariListe; },
                            QStringLiteral("Cari Kayıt Listesi"));
    // entry forms take the opener's preset from the registry
    Windows::registerWindow(pencere::TfrmCariKayit, WindowKind::Entry,
                            [](const Preset &) -> QWidget * { return new TfrmCariKayit; });
    // preset id: the client to copy; nothing opens when it is gone
    Windows::registerWindow(pencere::TfrmCariKayitCogalt, WindowKind::Entry,
                            [](const Preset &p) -> QWidget * {
                                // Until it is returned, the form belongs to this lambda. The
                                // failing branch therefore has to delete it, as returning null
                                // alone would leak it.
                                auto *f = new TfrmCariKayitCogalt;
                                if (!f->kopyala(p.id)) {
                                    delete f;
                                    return nullptr;
                                }
                                return f;
                            });
    // the fee list belongs to the list that opened it: a card it opens closes with it
    Windows::registerWindow(pencere::TfrmMuhasebeUcreti, WindowKind::Modal,
                            [](const Preset &p) -> QWidget * { return new TfrmMuhasebeUcreti(p.owner); });
    // The compiler does not check that name and type belong together; a mismatched pair would
    // build, and openers asking for that name would get the other form.
    tanim<TfrmIslemAdiTnm>(pencere::TfrmIslemAdiTnm);
    tanim<TfrmCariTipi>(pencere::TfrmCariTipi);
    tanim<TfrmCariDefterTipi>(pencere::TfrmCariDefterTipi);
    tanim<TfrmCariCalDrm>(pencere::TfrmCariCalDrm);
    tanim<TfrmExcelImport>(pencere::TfrmExcelImport);
    dekont<TfrmCariBorc>(pencere::TfrmCariBorc);
    dekont<TfrmCariAlacak>(pencere::TfrmCariAlacak);
    dekont<TfrmCariAcilis>(pencere::TfrmCariAcilis);
    // fee billing
    dekont<TfrmCariBorcAylik>(pencere::TfrmCariBorcAylik);
    dekont<TfrmCariAylikTopluBorc>(pencere::TfrmCariAylikTopluBorc);
    dekont<TfrmYillikMuhBorc>(pencere::TfrmYillikMuhBorc);
    dekont<TfrmCariTaksitliBorc>(pencere::TfrmCariTaksitliBorc);
    dekont<TfrmAlacakToplu>(pencere::TfrmAlacakToplu);
    // The preset reaches the constructor only when the tab is built. A statement that is already
    // open is switched to another client by cariEkstresiniAc instead.
    Windows::registerWindow(pencere::TfrmCariHarList, WindowKind::Tab,
                            [](const Preset &p) -> QWidget * { return new TfrmCariHarList(p); },
                            QStringLiteral("Cari Ekstre"));
    Windows::registerWindow(pencere::TfrmCariBakiyeList, WindowKind::Tab,
                            [](const Preset &) -> QWidget * { return new TfrmCariBakiyeList; },
                            QStringLiteral("Cari Bakiye Listesi"));
    Windows::registerWindow(pencere::TfrmCariIslemAdiList, WindowKind::Tab,
                            [](const Preset &) -> QWidget * { return new TfrmCariIslemAdiList; },
                            QStringLiteral("Cari İşlem Listesi"));
    Windows::registerWindow(pencere::TfrmSiraliCariHarList, WindowKind::Tab,
                            [](const Preset &) -> QWidget * { return new TfrmSiraliCariHarList; },
                            QStringLiteral("Cari Hareket Listesi"));
}

} // namespace kv
