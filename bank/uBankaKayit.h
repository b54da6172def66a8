#pragma once
// The bank card ("BANKA KAYIT BİLGİLERİ"): the banks and branches the office
// deals with, one row of TBLBANKAKAYIT per branch, listed below the fields.
// The rows are only suggestions for the account card's bank name, branch name
// and branch code; nothing refers to them. Only "Yönetici" saves or deletes.
// The account card opens it modally from the button beside the bank name.

#include "data/uGirisFormu.h"

class QLineEdit;
class QPushButton;

namespace kv {

class Grid;
class UpperLineEdit;

class TfrmBankaKayit : public GirisFormu
{
    Q_OBJECT
public:
    explicit TfrmBankaKayit(QWidget *parent = nullptr);

    QLineEdit *txtBankaKodu;
    UpperLineEdit *txtBankaAdi;
    UpperLineEdit *txtSubeAdi;
    QLineEdit *txtSubeKodu;
    QLineEdit *txtTelefon;
    UpperLineEdit *txtMusSorumlu;
    QLineEdit *txtMusSorumluTelefon;
    /// The banks (QryBankalar); a click on a row chooses it.
    Grid *cxGrid1;

    QPushButton *btnYeni;
    QPushButton *btnKaydet;
    QPushButton *btnSil;
    QPushButton *BtnKapat;

    void btnYeniClick();
    Sonuc btnKaydetClick();
    /// The card stays open; the fields are emptied whatever the outcome.
    Sonuc btnSilClick();
    /// Copies the grid's focused row into the fields and allows deleting it.
    void satirSec();

protected:
    void gosterildi() override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void alanlariBosalt();
    void listeyiYenile();
};

} // namespace kv
