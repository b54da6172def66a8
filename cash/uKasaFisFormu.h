#pragma once
// The collection voucher (TfrmKasaTahsilat) and the payment voucher
// (TfrmKasaOdeme): the vouchers with a client leg over a cash box. The
// window is the shared one of CariFisFormu.h; the cash side adds its print
// (the collection receipt, the cash movement print of a payment).

#include "cash/CariFisFormu.h"

namespace kv {

class TfrmKasaFis : public TfrmCariFis
{
    Q_OBJECT
public:
    TfrmKasaFis(FisTuru tur, const Preset &preset, QWidget *parent = nullptr)
        : TfrmCariFis(tur, parent), txtKasaBilgisi(yerSecici), txtKasaHarKod(harKodAlani)
    {
        ac(preset);
    }

    LookupCombo *const txtKasaBilgisi;
    QLineEdit *const txtKasaHarKod;

    /// The windows a save or delete refreshes, in order.
    static QStringList yenilenenPencereler() { return TfrmCariFis::yenilenenPencereler(FisTuru::Tahsilat); }

protected:
    void yazdir() override;
};

} // namespace kv
