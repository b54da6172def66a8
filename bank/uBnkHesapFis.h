#pragma once
// The window shared by the account in voucher (TfrmBnkHesapGiris), the out
// voucher (TfrmBnkHesapCikis) and the opening card (TfrmBnkHesapAcilis): one
// movement on one bank account, told apart by their kind. The opening card has
// no operation name, document number or print, and chooses its side instead.
// The row is written by the document in HesapFisi.h.
//
// Opening (kv::Windows, Preset): New with field presets by control name
// ("txtHesapBilgisi", "txtTarih", "txtSaat", "txtParaAdi", ...); Edit or
// Delete with id = the TBLBNKHESAPHAR row's ID, which the window loads itself.

#include "bank/HesapFisi.h"
#include "data/uGirisFormu.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace kv {

class AmountEdit;
class DateEdit;
class FixedListCombo;
class LookupCombo;
class MemoEdit;
class RadioGroup;
class TimeEdit;

class TfrmBnkHesapFis : public GirisFormu
{
    Q_OBJECT
public:
    TfrmBnkHesapFis(HesapFisTuru tur, const Preset &preset, QWidget *parent = nullptr);

    HesapFisTuru tur() const { return m_tur; }

    LookupCombo *txtHesapBilgisi;
    /// Hidden: the chosen account's ID as text.
    QLineEdit *EditBnkHesapID;
    QLineEdit *txtBnkHarKod;
    DateEdit *txtTarih;
    TimeEdit *txtSaat;
    /// A month name, or a text typed (at most the column's 10 characters).
    QComboBox *txtIslemAyi;
    AmountEdit *txtToplamTutar;
    FixedListCombo *txtParaAdi;
    MemoEdit *txtAciklama;
    /// Vouchers only (nullptr on the opening card).
    LookupCombo *txtIslemAdi = nullptr;
    QToolButton *btnGider = nullptr;
    QLineEdit *txtEvrakNo = nullptr;
    /// Opening card only: "Toplam Çıkış" (item 0), "Toplam Giriş" (item 1).
    RadioGroup *rbCikisGiris = nullptr;

    QPushButton *btnYazdir; ///< hidden on the opening card
    QPushButton *btnYeni;
    QPushButton *btnKaydet;
    QPushButton *btnSil;
    QPushButton *BtnKapat;

    /// Clears for the next movement of the same account.
    void btnYeniClick();
    Sonuc btnKaydetClick();
    /// The voucher closes after a delete that ran, whether it succeeded or not.
    Sonuc btnSilClick();
    /// Previews the stored row (rpHesapHarYaz); an unsaved voucher says so.
    void btnYazdirClick();
    /// Opens the operation names window; its names reach the picker at once.
    void btnGiderClick();

    /// What a save would write now.
    HesapFisi fis() const;

    /// The windows a save or delete refreshes, in order.
    static QStringList yenilenenPencereler();

protected:
    bool kayitYukle(qint64 id) override;
    void varsayilanlar() override;
    void tarihUygulandi(const QDate &d) override { tarihDegisti(d); }
    void acildi(const Preset &p) override;
    void gosterildi() override;

private:
    void tarihDegisti(const QDate &d);
    bool zorunluAlanlar();
    void simdi();

    HesapFisTuru m_tur;
};

/// Previews a stored bank movement (rpHesapHarYaz) with the account's text;
/// an ID of no row shows the layout without a movement.
void hesapHareketiYazdir(qint64 hesapHarId, const QString &hesapBilgisi, QWidget *parent);

} // namespace kv
