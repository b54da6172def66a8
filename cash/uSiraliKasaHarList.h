#pragma once
// The cash movement list ("Kasa Hareket Listesi"): the movements of every
// box the user may see, the last entered first, optionally limited to a date
// range. A start date the user chooses runs the range to the end of its
// month; once both dates are set the list follows them. The refresh, which
// every writer of cash rows calls (Windows::refresh("TfrmSiraliKasaHarList")),
// shows every date again and empties both fields.

#include "cash/KasaHareketListesi.h"

namespace kv {

class TfrmSiraliKasaHarList : public KasaHareketListesi
{
    Q_OBJECT
public:
    explicit TfrmSiraliKasaHarList(QWidget *parent = nullptr);

    void barYenileClick() override;

protected:
    void tarihDegisti(bool baslama, bool kullanici) override;
};

} // namespace kv
