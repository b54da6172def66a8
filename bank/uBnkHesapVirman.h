#pragma once
// The account-to-account transfer ("HESAPTAN HESABA VİRMAN"): an amount
// leaves one of the office's bank accounts ("HVC", BORC) and enters another
// ("HVG", ALACAK), both legs under one transfer number with "VİRMAN". Each
// leg keeps its own description; while the transfer is new, choosing an
// account (shown by its IBAN) proposes the other leg's text.

#include "cash/VirmanFormu.h"

namespace kv {

class TfrmBnkHesapVirman : public TfrmVirmanFormu
{
    Q_OBJECT
public:
    explicit TfrmBnkHesapVirman(const Preset &preset = Preset(), QWidget *parent = nullptr)
        : TfrmVirmanFormu(Tur::HesapHesap, preset, parent), txtHesapBilgisiCikis(kaynakSecici),
          txtHesapBilgisiGiris(hedefSecici), txtAciklamaCikis(kaynakAciklama), txtAciklamaGiris(hedefAciklama),
          EditVirModulID(numaraAlani), EditBnkHesapIDCikis(kaynakId), EditBnkHesapIDGiris(hedefId),
          EditHesapHarIDCikis(kaynakHarId), EditHesapHarIDGiris(hedefHarId)
    {
    }

    LookupCombo *const txtHesapBilgisiCikis;
    LookupCombo *const txtHesapBilgisiGiris;
    MemoEdit *const txtAciklamaCikis;
    MemoEdit *const txtAciklamaGiris;
    QLineEdit *const EditVirModulID;
    QLineEdit *const EditBnkHesapIDCikis;
    QLineEdit *const EditBnkHesapIDGiris;
    QLineEdit *const EditHesapHarIDCikis;
    QLineEdit *const EditHesapHarIDGiris;
};

} // namespace kv
