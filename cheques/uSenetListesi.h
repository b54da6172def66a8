#pragma once
// The promissory note portfolio ("Senet Listesi"): the cheque list for notes.

#include "cheques/uCekSenetListesi.h"

namespace kv {

class TfrmSenetListesi : public CekSenetListesi
{
    Q_OBJECT
public:
    explicit TfrmSenetListesi(QWidget *parent = nullptr) : CekSenetListesi(senetTanimi(), parent) {}
};

} // namespace kv
