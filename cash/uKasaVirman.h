#pragma once
// The box-to-box transfer ("KASA VİRMAN"): an amount leaves one cash box
// ("KVC", BORC) and enters another ("KVG", ALACAK), both legs under one
// transfer number with "VİRMAN". Each leg keeps its own description; while
// the transfer is new, choosing a box proposes the other leg's text.

#include "cash/VirmanFormu.h"

namespace kv {

class TfrmKasaVirman : public TfrmVirmanFormu
{
    Q_OBJECT
public:
    explicit TfrmKasaVirman(const Preset &preset = Preset(), QWidget *parent = nullptr)
        : TfrmVirmanFormu(Tur::KasaKasa, preset, parent), txtKasaBilgisiCikis(kaynakSecici),
          txtKasaBilgisiGiris(hedefSecici), txtAciklamaCikis(kaynakAciklama), txtAciklamaGiris(hedefAciklama),
          EditVirModulID(numaraAlani), EditKasaIDCikis(kaynakId), EditKasaIDGiris(hedefId),
          EditKasaHarIDCikis(kaynakHarId), EditKasaHarIDGiris(hedefHarId)
    {
    }

    LookupCombo *const txtKasaBilgisiCikis;
    LookupCombo *const txtKasaBilgisiGiris;
    MemoEdit *const txtAciklamaCikis;
    MemoEdit *const txtAciklamaGiris;
    QLineEdit *const EditVirModulID;
    QLineEdit *const EditKasaIDCikis;
    QLineEdit *const EditKasaIDGiris;
    QLineEdit *const EditKasaHarIDCikis;
    QLineEdit *const EditKasaHarIDGiris;
};

} // namespace kv
