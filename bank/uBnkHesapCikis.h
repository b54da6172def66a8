#pragma once
// The account out voucher: money leaving one of the office's bank accounts
// ("BANKA HESAP ÇIKIŞ İŞLEMİ"; "HC", "C", the amount in BORC).

#include "bank/uBnkHesapFis.h"

namespace kv {

class TfrmBnkHesapCikis : public TfrmBnkHesapFis
{
    Q_OBJECT
public:
    explicit TfrmBnkHesapCikis(const Preset &preset = Preset(), QWidget *parent = nullptr)
        : TfrmBnkHesapFis(HesapFisTuru::Cikis, preset, parent)
    {
    }
};

} // namespace kv
