#pragma once
// The bank-to-cash transfer ("BANKADAN KASAYA VİRMAN"): an amount leaves a
// bank account ("KSV", BORC) and enters a cash box ("KSV", ALACAK), both legs
// under one transfer number with "KASAYAVİR". Saved and deleted by an
// administrator only. While the transfer is new, choosing the account (shown
// by its IBAN) proposes the cash leg's description and choosing the box the
// bank leg's.

#include "cash/VirmanFormu.h"

namespace kv {

class TfrmBankadanKasaya : public TfrmVirmanFormu
{
    Q_OBJECT
public:
    explicit TfrmBankadanKasaya(const Preset &preset = Preset(), QWidget *parent = nullptr)
        : TfrmVirmanFormu(Tur::HesapKasa, preset, parent), txtHesapBilgisiCikis(kaynakSecici),
          txtKasaBilgisiGiris(hedefSecici), txtHesapAciklama(kaynakAciklama), txtKasaAciklama(hedefAciklama),
          EditID(numaraAlani), EditBnkHesapIDCikis(kaynakId), EditKasaIDGiris(hedefId)
    {
    }

    LookupCombo *const txtHesapBilgisiCikis;
    LookupCombo *const txtKasaBilgisiGiris;
    MemoEdit *const txtHesapAciklama;
    MemoEdit *const txtKasaAciklama;
    QLineEdit *const EditID;
    QLineEdit *const EditBnkHesapIDCikis;
    QLineEdit *const EditKasaIDGiris;
};

} // namespace kv
