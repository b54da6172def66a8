#pragma once
// The account in voucher: money coming into one of the office's bank accounts
// ("BANKA HESAP GİRİŞ İŞLEMİ"; "HG", "G", the amount in ALACAK).

#include "bank/uBnkHesapFis.h"

namespace kv {

class TfrmBnkHesapGiris : public TfrmBnkHesapFis
{
    Q_OBJECT
public:
    explicit TfrmBnkHesapGiris(const Preset &preset = Preset(), QWidget *parent = nullptr)
        : TfrmBnkHesapFis(HesapFisTuru::Giris, preset, parent)
    {
    }
};

} // namespace kv
