#pragma once
// The debit voucher: charges a client ("BD", the amount in BORC).

#include "clients/ClientVoucher.h"

namespace kv {

class TfrmCariBorc : public CariDekont
{
    Q_OBJECT
public:
    explicit TfrmCariBorc(QWidget *parent = nullptr) : CariDekont(Tur::Borc, parent) {}
};

} // namespace kv
