#pragma once
// The cheque state-change window ("Çek İşlem"): pass a customer's cheque on
// to a client or take it back, collect it into a cash box or an account or
// at the client, pay an own cheque from a cash box or an account, and undo
// each of these.

#include "cheques/uCekSenetIslemFormu.h"

namespace kv {

class TfrmCekIslem : public TfrmCekSenetIslem
{
    Q_OBJECT
public:
    explicit TfrmCekIslem(const Preset &preset = Preset(), QWidget *parent = nullptr)
        : TfrmCekSenetIslem(cekTanimi(), preset, parent)
    {
    }
};

} // namespace kv
