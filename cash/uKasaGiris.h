#pragma once
// The cash-in voucher ("KASA GİRİŞ FİŞİ"; "KG", "G", the amount in ALACAK).

#include "cash/uKasaHarFisFormu.h"

namespace kv {

class TfrmKasaGiris : public TfrmKasaHarFis
{
    Q_OBJECT
public:
    explicit TfrmKasaGiris(const Preset &preset = Preset(), QWidget *parent = nullptr)
        : TfrmKasaHarFis(KasaFisTuru::Giris, preset, parent)
    {
    }
};

} // namespace kv
