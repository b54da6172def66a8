#pragma once
// The account opening card: the balance an account brings into the period
// ("BANKA HESAP AÇILIŞ KARTI"; "HA", as money out "Toplam Çıkış" or money in
// "Toplam Giriş"), also the opening rows carried over from the last period.

#include "bank/uBnkHesapFis.h"

namespace kv {

class TfrmBnkHesapAcilis : public TfrmBnkHesapFis
{
    Q_OBJECT
public:
    explicit TfrmBnkHesapAcilis(const Preset &preset = Preset(), QWidget *parent = nullptr)
        : TfrmBnkHesapFis(HesapFisTuru::Acilis, preset, parent)
    {
    }
};

} // namespace kv
