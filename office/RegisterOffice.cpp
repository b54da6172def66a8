/*
 * Ties each window name of the office module to a factory lambda and a window kind, so that the
 * windows can be opened through kv::Windows by name, without the caller knowing their classes. The
 * two lists are tabs with a caption and ignore the preset. The two entry forms receive the whole
 * preset, while the note type window takes only its owner from it.
 */
#include "platform/Registrations.h"
#include "data/PencereAdlari.h"
#include "platform/WindowRegistry.h"

#include "office/uNotListesi.h"
#include "office/uNotTanim.h"
#include "office/uNotTurTanim.h"
#include "office/uSerMesMak.h"
#include "office/uSerMesMakListesi.h"

namespace kv {

void registerOfficeWindows()
{
    Windows::registerWindow(pencere::TfrmNotListesi, WindowKind::Tab,
                            [](const Preset &) -> QWidget * { return new TfrmNotListesi; },
                            QStringLiteral("Not Listesi"));
    Windows::registerWindow(pencere::TfrmSerMesMakListesi, WindowKind::Tab,
                            [](const Preset &) -> QWidget * { return new TfrmSerMesMakListesi; },
                            QStringLiteral("Makbuz Listesi"));
    // entry forms: a new window at every request, owned by the list that opens it
    Windows::registerWindow(pencere::TfrmNotTanim, WindowKind::Entry,
                            [](const Preset &p) -> QWidget * { return new TfrmNotTanim(p); });
    Windows::registerWindow(pencere::TfrmSerMesMak, WindowKind::Entry,
                            [](const Preset &p) -> QWidget * { return new TfrmSerMesMak(p); });
    // opened modally from the note window, over it
    Windows::registerWindow(pencere::TfrmNotTurTanim, WindowKind::Modal,
                            [](const Preset &p) -> QWidget * { return new TfrmNotTurTanim(p.owner); });
}

} // namespace kv
