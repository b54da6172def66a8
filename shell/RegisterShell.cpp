/*
 * Registers three modal windows of the shell, each built only when it is asked for.
 */
#include "platform/Registrations.h"
#include "data/PencereAdlari.h"
#include "platform/WindowRegistry.h"
#include "shell/uAnaForm.h"
#include "shell/uHakkinda.h"
#include "shell/uIPNumara.h"
#include "shell/uUyari.h"

#include <QLabel>

namespace kv {

void registerShellWindows()
{
    Windows::registerWindow(pencere::TfrmHakkinda, WindowKind::Modal,
                            [](const Preset &) { return new TfrmHakkinda; });
    Windows::registerWindow(pencere::TfrmUyari, WindowKind::Modal,
                            [](const Preset &) { return new TfrmUyari; });
    Windows::registerWindow(pencere::TfrmIPNumara, WindowKind::Modal, [](const Preset &) {
        auto *w = new TfrmIPNumara;
        // Looked up again whenever the window is built; with no usable IPv4 address the label
        // stays empty.
        w->lblIPNumara->setText(YerelIPAdresi());
        return w;
    });
}

} // namespace kv
