#pragma once
// The box-to-bank transfer ("KASADAN BANKAYA VİRMAN"): an amount leaves a
// cash box ("HSV", BORC) and enters a bank account ("HSV", ALACAK), both legs
// under one transfer number with "HESABAVİR". While the transfer is new,
// choosing the box proposes the bank leg's description and choosing the
// account (shown by its IBAN) the cash leg's.

#include "cash/VirmanFormu.h"

namespace kv {

class TfrmKasadanBankaya : public TfrmVirmanFormu
{
    Q_OBJECT
public:
    explicit TfrmKasadanBankaya(const Preset &preset = Preset(), QWidget *parent = nullptr)
        : TfrmVirmanFormu(Tur::KasaHesap, preset, parent), txtKasaBilgisiCikis(kaynakSecici),
          txtHesapBilgisiGiris(hedefSecici), txtKasaAciklama(kaynakAciklama), txtHesapAciklama(hedefAciklama),
          EditID(numaraAlani), EditKasaIDCikis(kaynakId), EditBnkHesapIDGiris(hedefId)
    {
    }

    LookupCombo *const txtKasaBilgisiCikis;
    LookupCombo *const txtHesapBilgisiGiris;
    MemoEdit *const txtKasaAciklama;
    MemoEdit *const txtHesapAciklama;
    QLineEdit *const EditID;
    QLineEdit *const EditKasaIDCikis;
    QLineEdit *const EditBnkHesapIDGiris;
};

} // namespace kv
