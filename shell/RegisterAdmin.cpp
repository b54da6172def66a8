/*
 * Registers three administration windows as modal windows, each under its window name with a
 * factory that builds the form on request and takes nothing from the preset.
 */
#include "platform/Registrations.h"
#include "data/PencereAdlari.h"
#include "platform/WindowRegistry.h"

#include "shell/uKesinlestirme.h"
#include "shell/uKullanicilar.h"
#include "shell/uSirAdresBil.h"

namespace kv {

void registerAdminWindows()
{
    Windows::registerWindow(pencere::TfrmKullanicilar, WindowKind::Modal,
                            [](const Preset &) -> QWidget * { return new TfrmKullanicilar; });
    Windows::registerWindow(pencere::TfrmSirAdresBil, WindowKind::Modal,
                            [](const Preset &) -> QWidget * { return new TfrmSirAdresBil; });
    // administrators only: any other user gets the message and no window
    Windows::registerWindow(pencere::TfrmKesinlestirme, WindowKind::Modal,
                            [](const Preset &) -> QWidget * {
                                // The check runs when the window is asked for, not at
                                // registration; for a refused user nullptr stands for no window.
                                if (!TfrmKesinlestirme::yetkiKontrol())
                                    return nullptr;
                                return new TfrmKesinlestirme;
                            });
}

} // namespace kv
