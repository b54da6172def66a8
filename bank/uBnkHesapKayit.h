#pragma once
// The account card ("BANKA HESAP KAYIT BİLGİLERİ"): one of the office's bank
// accounts, one row of TBLBNKHESAPKAYIT, with its bank and branch (suggested
// from the bank card's rows), type, numbers, state and the user it is assigned
// to. The rules of the accounts (one IBAN per account, one default, no delete
// of an account with movements) are kept by the document in BankaKaydi.h. Only
// "Yönetici" saves or deletes; other users may read the card.
//
// Opened by the account list through kv::Windows: New, or Edit/Delete with
// id = the account's ID.

#include "data/uGirisFormu.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace kv {

class FixedListCombo;
class LookupCombo;
class UpperLineEdit;

class TfrmBnkHesapKayit : public GirisFormu
{
    Q_OBJECT
public:
    explicit TfrmBnkHesapKayit(const Preset &preset = Preset(), QWidget *parent = nullptr);

    QLineEdit *txtHesapKod;
    /// Bank name, branch name and branch code: the bank card's rows offered,
    /// any text taken.
    QComboBox *txtBankaAdi;
    QComboBox *txtSubeAdi;
    QComboBox *txtSubeKodu;
    QToolButton *btnBankaKayit;
    /// "Hesap Tipi": "Vadeli", "Vadesiz", "Kredi", "Pos", "Diğer" or any text.
    QComboBox *txtHesapAdi;
    QLineEdit *txtHesapNo;
    /// "Hesap Adı / Iban No": upper case, no blanks.
    UpperLineEdit *txtIbanNo;
    QLineEdit *txtSwiftKodu;
    /// "Varsayılan", "Diğer"; no choice after "Yeni".
    FixedListCombo *txtKayitDurumu;
    /// The user the account is assigned to; empty: nobody.
    LookupCombo *txtKullanici;

    QPushButton *btnYeni;
    QPushButton *btnKaydet;
    QPushButton *btnSil;
    QPushButton *BtnKapat;

    void btnYeniClick();
    Sonuc btnKaydetClick();
    /// The card closes after a delete that ran, whether it succeeded or not.
    Sonuc btnSilClick();
    /// The bank card, modally; nothing is read again when it closes.
    void btnBankaKayitClick();

    /// After a save or delete: the open account list, the account lookup
    /// (with the signed-in user's selection), the default account.
    static void yenile();

protected:
    bool kayitYukle(qint64 id) override;
    void gosterildi() override;

private:
    void bankaListeleri();
};

} // namespace kv
