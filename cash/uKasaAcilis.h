#pragma once
// The cash opening card ("KASA AÇILIŞ KARTI"; "KA", in or out as its
// direction says): a box's opening amount for the period.

#include "cash/uKasaHarFisFormu.h"

namespace kv {

class TfrmKasaAcilis : public TfrmKasaHarFis
{
    Q_OBJECT
public:
    explicit TfrmKasaAcilis(const Preset &preset = Preset(), QWidget *parent = nullptr)
        : TfrmKasaHarFis(KasaFisTuru::Acilis, preset, parent)
    {
    }
};

} // namespace kv
