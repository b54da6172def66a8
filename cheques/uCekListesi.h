#pragma once
// The cheque portfolio ("Çek Listesi"): the customers' cheques and the
// office's own, their entry and every state change.

#include "cheques/uCekSenetListesi.h"

namespace kv {

class TfrmCekListesi : public CekSenetListesi
{
    Q_OBJECT
public:
    explicit TfrmCekListesi(QWidget *parent = nullptr) : CekSenetListesi(cekTanimi(), parent) {}
};

} // namespace kv
