/*
 * Hands the report module the function TutarYaziyla for amounts in words, then runs the register
 * function of each program area.
 */
#include "platform/Registrations.h"

#include "data/uOrtak.h"
#include "platform/report/Report.h"

namespace kv {

void registerAllWindows()
{
    report::setAmountInWords(&TutarYaziyla);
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
