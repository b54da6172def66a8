#pragma once
// The promissory note state-change window ("Senet İşlem"): the cheque window
// for notes ("MSC", "SSC", "ST", "SO"), without a bank name.

#include "cheques/uCekSenetIslemFormu.h"

namespace kv {

class TfrmSenetIslem : public TfrmCekSenetIslem
{
    Q_OBJECT
public:
    explicit TfrmSenetIslem(const Preset &preset = Preset(), QWidget *parent = nullptr)
        : TfrmCekSenetIslem(senetTanimi(), preset, parent)
    {
    }
};

} // namespace kv
