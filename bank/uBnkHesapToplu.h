#pragma once
// Bulk incoming and outgoing transfers ("BANKA HESAP TOPLU İŞLEM"): rows of
// a client, an account and "Gelen Havale" or "Giden Havale" typed into a
// grid and posted in one transaction, each row a bank row and the client row
// linked to it, as the single transfer windows write them (TopluBelgeler.h).
// The grid and its commands are those of the bulk cash window; the window
// closes after a successful save.
//
// Opening (kv::Windows): a new window at every request, no presets.

#include "cash/uKasaTopluIslem.h"

namespace kv {

class TfrmBnkHesapToplu : public TfrmKasaTopluIslem
{
    Q_OBJECT
public:
    explicit TfrmBnkHesapToplu(const Preset &preset = Preset(), QWidget *parent = nullptr)
        : TfrmKasaTopluIslem(TopluYer::Hesap, preset, parent), memHesapToplu(memKasaToplu),
          grHesapIslem(grKasaIslem), btnEkle(btnKayitEkle), btnSil(btnKayitSil), BtnKapat(btnKapat)
    {
    }

    RowModel *const memHesapToplu;
    Grid *const grHesapIslem;
    QPushButton *const btnEkle;
    QPushButton *const btnSil;
    QPushButton *const BtnKapat;
};

} // namespace kv
