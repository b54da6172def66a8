/*
 * Ties the names of the cash windows to factories that build them, so other code can ask for a
 * window by its pencere name without knowing its class. List and statement windows are registered
 * as tabs with a fixed caption, entry forms as Entry windows with none given here. Nothing is
 * built during registration; a factory runs when its window is requested.
 */
#include "platform/Registrations.h"
#include "data/PencereAdlari.h"
#include "platform/WindowRegistry.h"

#include "cash/KasadanBankaya.h"
#include "cash/uKasaAcilis.h"
#include "cash/uKasaCikis.h"
#include "cash/uKasaGiris.h"
#include "cash/uKasaHarList.h"
#include "cash/uKasaHspHrkt.h"
#include "cash/uKasaKayit.h"
#include "cash/uKasaListe.h"
#include "cash/uKasaOdeme.h"
#include "cash/uKasaTahsilat.h"
#include "cash/uKasaTopluIslem.h"
#include "cash/uKasaTopluTahsilat.h"
#include "cash/uKasaVirman.h"
#include "cash/uSiraliKasaHarList.h"

namespace kv {

// The lambdas capture nothing, so a factory holds no state between requests. Each call returns a
// newly allocated window built without a parent argument, so the caller must take over its
// ownership.
void registerCashWindows()
{
    // list and statement windows: one tab each
    Windows::registerWindow(pencere::TfrmKasaListe, WindowKind::Tab,
                            [](const Preset &) -> QWidget * { return new TfrmKasaListe; },
                            QStringLiteral("Kasa Listesi"));
    // The statement gets the opener's preset. The other three tabs leave the parameter unnamed and
    // ignore what the opener passes.
    Windows::registerWindow(pencere::TfrmKasaHarList, WindowKind::Tab,
                            [](const Preset &p) -> QWidget * { return new TfrmKasaHarList(p); },
                            QStringLiteral("Kasa Ekstre"));
    Windows::registerWindow(pencere::TfrmSiraliKasaHarList, WindowKind::Tab,
                            [](const Preset &) -> QWidget * { return new TfrmSiraliKasaHarList; },
                            QStringLiteral("Kasa Hareket Listesi"));
    Windows::registerWindow(pencere::TfrmKasaHspHrkt, WindowKind::Tab,
                            [](const Preset &) -> QWidget * { return new TfrmKasaHspHrkt; },
                            QStringLiteral("Kasa - Hesap Hareket"));
    // entry forms: a new window at every request, owned by the opener
    Windows::registerWindow(pencere::TfrmKasaKayit, WindowKind::Entry,
                            [](const Preset &p) -> QWidget * { return new TfrmKasaKayit(p); });
    // As with the other entry forms, p must reach the constructor, or the form would open without
    // what its opener preset.
    Windows::registerWindow(pencere::TfrmKasaTahsilat, WindowKind::Entry,
                            [](const Preset &p) -> QWidget * { return new TfrmKasaTahsilat(p); });
    Windows::registerWindow(pencere::TfrmKasaOdeme, WindowKind::Entry,
                            [](const Preset &p) -> QWidget * { return new TfrmKasaOdeme(p); });
    Windows::registerWindow(pencere::TfrmKasaGiris, WindowKind::Entry,
                            [](const Preset &p) -> QWidget * { return new TfrmKasaGiris(p); });
    Windows::registerWindow(pencere::TfrmKasaCikis, WindowKind::Entry,
                            [](const Preset &p) -> QWidget * { return new TfrmKasaCikis(p); });
    Windows::registerWindow(pencere::TfrmKasaAcilis, WindowKind::Entry,
                            [](const Preset &p) -> QWidget * { return new TfrmKasaAcilis(p); });
    Windows::registerWindow(pencere::TfrmKasaVirman, WindowKind::Entry,
                            [](const Preset &p) -> QWidget * { return new TfrmKasaVirman(p); });
    // VirmanFormu uses this same pencere constant as the form's own name, so the registered name
    // and the form's name cannot drift apart.
    Windows::registerWindow(pencere::TfrmKasadanBankaya, WindowKind::Entry,
                            [](const Preset &p) -> QWidget * { return new TfrmKasadanBankaya(p); });
    Windows::registerWindow(pencere::TfrmKasaTopluIslem, WindowKind::Entry,
                            [](const Preset &p) -> QWidget * { return new TfrmKasaTopluIslem(p); });
    Windows::registerWindow(pencere::TfrmKasaTopluTahsilat, WindowKind::Entry,
                            [](const Preset &p) -> QWidget * { return new TfrmKasaTopluTahsilat(p); });
}

} // namespace kv
