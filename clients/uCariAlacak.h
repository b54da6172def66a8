#pragma once
// The credit voucher: credits a client ("AD", the amount in ALACAK); it prints the voucher.

#include "clients/ClientVoucher.h"

namespace kv {

class TfrmCariAlacak : public CariDekont
{
    Q_OBJECT
public:
    explicit TfrmCariAlacak(QWidget *parent = nullptr) : CariDekont(Tur::Alacak, parent) {}
};

} // namespace kv
