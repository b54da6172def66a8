#pragma once
// The window shared by the cash-in voucher (TfrmKasaGiris), the cash-out
// voucher (TfrmKasaCikis) and the cash opening card (TfrmKasaAcilis): one
// cash movement on one box, told apart by their kind. The card has no
// operation name, document number or print, and a direction of its own
// (rbCikisGiris). The row is written by the document of uKasaHarFis.h.
//
// Opening (kv::Windows, Preset): New with presets by control name
// ("txtKasaBilgisi", "txtTarih", "txtSaat", "txtParaAdi", ...); Edit or
// Delete with id = the TBLKASAHAR row's ID, which the window loads itself.

#include "cash/uKasaHarFis.h"
#include "data/uGirisFormu.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace kv {

class AmountEdit;
class DateEdit;
class FixedListCombo;
class LookupCombo;
class RadioGroup;
class TimeEdit;

class TfrmKasaHarFis : public GirisFormu
{
    Q_OBJECT
public:
    TfrmKasaHarFis(KasaFisTuru tur, const Preset &preset, QWidget *parent = nullptr);

    KasaFisTuru tur() const { return m_tur; }

    LookupCombo *txtKasaBilgisi;
    /// Hidden mirror of the chosen box's ID, which the save tests.
    QLineEdit *EditKasaID;
    QLineEdit *txtKasaHarKod;
    DateEdit *txtTarih;
    TimeEdit *txtSaat;
    FixedListCombo *txtIslemAyi;
    AmountEdit *txtToplamTutar;
    FixedListCombo *txtParaAdi;
    QPlainTextEdit *txtAciklama;
    /// Vouchers only (nullptr in the opening card).
    LookupCombo *txtIslemAdi = nullptr;
    QToolButton *btnGider = nullptr;
    QLineEdit *txtEvrakNo = nullptr;
    /// The opening card only: item 0 "Toplam Çıkış", item 1 "Toplam Giriş".
    RadioGroup *rbCikisGiris = nullptr;

    QPushButton *btnYazdir; ///< hidden in the opening card
    QPushButton *btnYeni;
    QPushButton *btnKaydet;
    QPushButton *btnSil;
    QPushButton *btnKapat;

    /// Clears for the next entry; the box stays.
    void btnYeniClick();
    Sonuc btnKaydetClick();
    Sonuc btnSilClick();
    /// The stored row (an unsaved one prints an empty form).
    void btnYazdirClick();
    /// Opens the operation names window (when that window exists).
    void btnGiderClick();

    /// What a save would write now.
    KasaHarFisi fis() const;

    /// The windows a save or delete refreshes, in order.
    static QStringList yenilenenPencereler();

protected:
    bool kayitYukle(qint64 id) override;
    void varsayilanlar() override;
    void tarihUygulandi(const QDate &d) override { tarihDegisti(d); }
    void gosterildi() override;

private:
    void tarihDegisti(const QDate &d);
    bool zorunluAlanlar();

    KasaFisTuru m_tur;
};

/// The print of one stored cash movement ("rpKasaHarYaz", layout
/// rpKasaKayitYaz) with the box name shown in the window; an ID of 0 prints
/// the empty form.
void kasaHareketiYazdir(qint64 kasaHarId, const QString &kasaAdi, QWidget *parent);

} // namespace kv
