#include "platform/Registrations.h"

namespace kv {

void registerAllWindows()
{
    registerShellWindows();
    registerAdminWindows();
    registerReportWindows();
    registerClientWindows();
    registerCashWindows();
    registerBankWindows();
    registerChequeWindows();
    registerOfficeWindows();
}

} // namespace kv
