#pragma once
// The combined movement list ("Kasa - Hesap Hareket"): the movements of the
// cash boxes and of the bank accounts the user may see in one grid, for the
// range of the two date fields when both are set. It only reads and rebuilds
// its rows on "Yenile" alone: a start date the user chooses runs the range to
// the end of its month, and the rows follow at the next "Yenile".

#include "cash/KasaHareketListesi.h"

namespace kv {

class TfrmKasaHspHrkt : public KasaHareketListesi
{
    Q_OBJECT
public:
    explicit TfrmKasaHspHrkt(QWidget *parent = nullptr);

    void barYenileClick() override;

protected:
    void tarihDegisti(bool baslama, bool kullanici) override;
};

} // namespace kv
