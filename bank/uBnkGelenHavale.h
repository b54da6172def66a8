#pragma once
// The incoming transfer ("BANKA HESAP GELEN HAVALE"): money a client sent
// into one of the office's accounts; "GEH", "G", the amount in ALACAK on the
// bank row and the client row. Opened from a debit row ("Borcu Hesaba Gelen
// Havale", EditDonemDegistir "1") it keeps the debt's month when the date
// changes.

#include "bank/uBnkHavale.h"

namespace kv {

class TfrmBnkGelenHavale : public TfrmBnkHavale
{
    Q_OBJECT
public:
    explicit TfrmBnkGelenHavale(const Preset &preset = Preset(), QWidget *parent = nullptr)
        : TfrmBnkHavale(FisTuru::GelenHavale, preset, parent)
    {
    }
};

} // namespace kv
