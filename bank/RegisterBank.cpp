#include "platform/Registrations.h"
#include "platform/WindowRegistry.h"

namespace kv {

void registerBankWindows()
{
}

} // namespace kv
