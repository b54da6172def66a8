#pragma once
// The opening card: a client's opening balance as one "CA" movement, a total
// debit or a total credit. The statement opens in it every opening row, the
// ones the import and the new-period program wrote included.

#include "clients/ClientVoucher.h"

namespace kv {

class TfrmCariAcilis : public CariDekont
{
    Q_OBJECT
public:
    explicit TfrmCariAcilis(QWidget *parent = nullptr) : CariDekont(Tur::Acilis, parent) {}
};

} // namespace kv
