#pragma once
// The promissory note entry window ("SENET KAYIT"): the cheque window for
// notes ("SG", "SSC"), without a bank name; Enter does not move on.

#include "cheques/uCekSenetKayitFormu.h"

namespace kv {

class TfrmSenetKayit : public TfrmCekSenetKayit
{
    Q_OBJECT
public:
    explicit TfrmSenetKayit(const Preset &preset = Preset(), QWidget *parent = nullptr)
        : TfrmCekSenetKayit(senetTanimi(), preset, parent)
    {
    }
};

} // namespace kv
