#pragma once
// The cheque entry window ("ÇEK KAYIT"): a customer's cheque received from a
// client (in the portfolio, "P", and a credit "CG" on the client's account)
// or the office's own cheque given to a client ("SCC", a debit "SCC").

#include "cheques/uCekSenetKayitFormu.h"

namespace kv {

class TfrmCekKayit : public TfrmCekSenetKayit
{
    Q_OBJECT
public:
    explicit TfrmCekKayit(const Preset &preset = Preset(), QWidget *parent = nullptr)
        : TfrmCekSenetKayit(cekTanimi(), preset, parent)
    {
    }
};

} // namespace kv
