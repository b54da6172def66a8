#include "platform/Registrations.h"
#include "data/PencereAdlari.h"
#include "platform/WindowRegistry.h"

#include "cash/uKasaKayit.h"
#include "cash/uKasaOdeme.h"
#include "cash/uKasaTahsilat.h"

namespace kv {

void registerCashWindows()
{
    // entry forms: a new window at every request, owned by the opener
    Windows::registerWindow(pencere::TfrmKasaKayit, WindowKind::Entry,
                            [](const Preset &p) -> QWidget * { return new TfrmKasaKayit(p); });
    Windows::registerWindow(pencere::TfrmKasaTahsilat, WindowKind::Entry,
                            [](const Preset &p) -> QWidget * { return new TfrmKasaTahsilat(p); });
    Windows::registerWindow(pencere::TfrmKasaOdeme, WindowKind::Entry,
                            [](const Preset &p) -> QWidget * { return new TfrmKasaOdeme(p); });
}

} // namespace kv
