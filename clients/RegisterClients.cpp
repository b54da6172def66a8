#include "platform/Registrations.h"
#include "platform/WindowRegistry.h"

#include "clients/uCariHarList.h"

namespace kv {

void registerClientWindows()
{
    Windows::registerWindow(QStringLiteral("TfrmCariHarList"), WindowKind::Tab,
                            [](const Preset &p) -> QWidget * { return new TfrmCariHarList(p); },
                            QStringLiteral("Cari Ekstre"));
}

} // namespace kv
