/*
 * Opens a client's bank transfer from its preset once the bank names point at the shared controls,
 * and prints its bank row.
 */
#include "bank/uBnkHavale.h"

#include "bank/uBnkHesapFis.h"
#include "data/uSeciciler.h"

namespace kv {

TfrmBnkHavale::TfrmBnkHavale(FisTuru tur, const Preset &preset, QWidget *parent)
    : TfrmCariFis(tur, parent), txtHesapBilgisi(yerSecici), txtBnkHarKod(harKodAlani)
{
    ac(preset);
}

void TfrmBnkHavale::yazdir() { hesapHareketiYazdir(kayitIdSayi(), hesapSecimMetni(txtHesapBilgisi), this); }

} // namespace kv
