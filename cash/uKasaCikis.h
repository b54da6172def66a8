#pragma once
// The cash-out voucher ("KASA ÇIKIŞ FİŞİ"; "KC", "C", the amount in BORC).

#include "cash/uKasaHarFisFormu.h"

namespace kv {

class TfrmKasaCikis : public TfrmKasaHarFis
{
    Q_OBJECT
public:
    explicit TfrmKasaCikis(const Preset &preset = Preset(), QWidget *parent = nullptr)
        : TfrmKasaHarFis(KasaFisTuru::Cikis, preset, parent)
    {
    }
};

} // namespace kv
