#include "platform/Registrations.h"
#include "data/PencereAdlari.h"
#include "platform/WindowRegistry.h"

#include "shell/uRaporDizayn.h"

namespace kv {

void registerReportWindows()
{
    // every user type may open it; modal, centred on the main window
    Windows::registerWindow(pencere::TfrmRaporDizayn, WindowKind::Modal,
                            [](const Preset &) -> QWidget * { return new TfrmRaporDizayn; });
}

} // namespace kv
