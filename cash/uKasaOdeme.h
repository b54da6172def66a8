#pragma once
// The payment voucher: cash paid out of a cash box to a client ("KASA ÖDEME
// FİŞİ"; "KO", "C", the amount in BORC on both rows). The month may be left
// empty and always follows the date.

#include "cash/uKasaFisFormu.h"

namespace kv {

class TfrmKasaOdeme : public TfrmKasaFis
{
    Q_OBJECT
public:
    explicit TfrmKasaOdeme(const Preset &preset = Preset(), QWidget *parent = nullptr)
        : TfrmKasaFis(FisTuru::Odeme, preset, parent)
    {
    }
};

} // namespace kv
