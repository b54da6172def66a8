#pragma once
// Each area registers its windows with kv::Windows by name; the programs call
// these once at start-up (a static library drops objects nobody references,
// so registration is explicit).

namespace kv {
void registerShellWindows();   // shell/RegisterShell.cpp
void registerAdminWindows();   // shell/RegisterAdmin.cpp: users, company record, lock dates
void registerReportWindows();  // shell/RegisterReports.cpp: report designer
void registerClientWindows();  // clients/RegisterClients.cpp
void registerCashWindows();    // cash/RegisterCash.cpp
void registerBankWindows();    // bank/RegisterBank.cpp
void registerChequeWindows();  // cheques/RegisterCheques.cpp
void registerOfficeWindows();  // office/RegisterOffice.cpp

/// All of the above, in that order.
void registerAllWindows();
} // namespace kv
