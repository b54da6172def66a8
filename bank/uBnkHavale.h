#pragma once
// The incoming and outgoing bank transfers with a client (TfrmBnkGelenHavale,
// TfrmBnkGidenHavale): the vouchers with a client leg over a bank account.
// The window is the shared one of cash/CariFisFormu.h; the bank side adds the
// control names the openers use and the print of the bank row
// (rpHesapHarYaz; a transfer not yet saved prints the layout without a row).

#include "cash/CariFisFormu.h"

namespace kv {

class TfrmBnkHavale : public TfrmCariFis
{
    Q_OBJECT
public:
    TfrmBnkHavale(FisTuru tur, const Preset &preset, QWidget *parent = nullptr);

    LookupCombo *const txtHesapBilgisi;
    QLineEdit *const txtBnkHarKod;

protected:
    void yazdir() override;
};

} // namespace kv
