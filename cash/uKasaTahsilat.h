#pragma once
// The collection voucher: cash received from a client into a cash box
// ("KASA TAHSİLAT FİŞİ"; "KT", "G", the amount in ALACAK on both rows). The
// month is required, and a collection opened from a debit row
// (EditDonemDegistir "1") keeps the debt's month when the date changes.

#include "cash/uKasaFisFormu.h"

namespace kv {

class TfrmKasaTahsilat : public TfrmKasaFis
{
    Q_OBJECT
public:
    explicit TfrmKasaTahsilat(const Preset &preset = Preset(), QWidget *parent = nullptr)
        : TfrmKasaFis(FisTuru::Tahsilat, preset, parent)
    {
    }
};

} // namespace kv
