#pragma once
// The outgoing transfer ("BANKA HESAP GİDEN HAVALE"): money the office sent
// from one of its accounts to a client; "GIH", "C", the amount in BORC on the
// bank row and the client row. The month always follows the date.

#include "bank/uBnkHavale.h"

namespace kv {

class TfrmBnkGidenHavale : public TfrmBnkHavale
{
    Q_OBJECT
public:
    explicit TfrmBnkGidenHavale(const Preset &preset = Preset(), QWidget *parent = nullptr)
        : TfrmBnkHavale(FisTuru::GidenHavale, preset, parent)
    {
    }
};

} // namespace kv
