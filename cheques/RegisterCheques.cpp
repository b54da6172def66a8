/*
 * Registers the cheque and promissory note windows with the window registry, tying each window
 * name to a kind and to a small factory that builds the widget. Registering creates no window; a
 * widget comes into being when its factory is called. Cheques and notes get the same three
 * registrations: list, entry and state change.
 */
#include "platform/Registrations.h"
#include "data/PencereAdlari.h"
#include "platform/WindowRegistry.h"

#include "cheques/uCekIslem.h"
#include "cheques/uCekKayit.h"
#include "cheques/uCekListesi.h"
#include "cheques/uSenetIslem.h"
#include "cheques/uSenetKayit.h"
#include "cheques/uSenetListesi.h"

namespace kv {

void registerChequeWindows()
{
    // The lists are tabs with a fixed title; their factory ignores the preset, while the entry
    // windows hand theirs to the constructor.
    Windows::registerWindow(pencere::TfrmCekListesi, WindowKind::Tab,
                            [](const Preset &) -> QWidget * { return new TfrmCekListesi; },
                            QStringLiteral("Çek Listesi"));
    Windows::registerWindow(pencere::TfrmSenetListesi, WindowKind::Tab,
                            [](const Preset &) -> QWidget * { return new TfrmSenetListesi; },
                            QStringLiteral("Senet Listesi"));
    // entry and state-change windows: a new one at every command, owned by the list
    Windows::registerWindow(pencere::TfrmCekKayit, WindowKind::Entry,
                            [](const Preset &p) -> QWidget * { return new TfrmCekKayit(p); });
    Windows::registerWindow(pencere::TfrmSenetKayit, WindowKind::Entry,
                            [](const Preset &p) -> QWidget * { return new TfrmSenetKayit(p); });
    Windows::registerWindow(pencere::TfrmCekIslem, WindowKind::Entry,
                            [](const Preset &p) -> QWidget * { return new TfrmCekIslem(p); });
    Windows::registerWindow(pencere::TfrmSenetIslem, WindowKind::Entry,
                            [](const Preset &p) -> QWidget * { return new TfrmSenetIslem(p); });
}

} // namespace kv
