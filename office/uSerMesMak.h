#pragma once
// The freelance receipt ("SERBEST MESLEK MAKBUZU"): one receipt of the
// office's own self-employed work, with its VAT and withholding, the net fee
// in words and the customer's name, address and tax numbers. The amounts are
// computed each time the gross fee or a rate is left; the customer's details
// come from the active client of that exact title. Opened only by the receipt
// list (kv::Windows, Preset mode and id): a new receipt, or a stored one for
// editing or deleting. The form stays open after a save and closes after a
// delete.

#include "data/uGirisFormu.h"
#include "office/uMakbuz.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace kv {

class AmountEdit;
class DateEdit;
class LookupCombo;
class TimeEdit;

/// Previews a stored receipt (rpMakbuzYaz, or rpMakbuzYazResmi when official)
/// by its ID; an ID with no row shows the layout without receipt data.
bool makbuzYazdir(qint64 id, bool resmi, QWidget *parent = nullptr);

class TfrmSerMesMak : public GirisFormu
{
    Q_OBJECT
public:
    explicit TfrmSerMesMak(const Preset &preset = Preset(), QWidget *parent = nullptr);

    QLineEdit *txtKod;
    DateEdit *txtTarih;
    TimeEdit *txtSaat;
    QComboBox *txtIslemAyi;
    QLineEdit *txtMakbuzNo;
    AmountEdit *txtBrutUcret;
    AmountEdit *txtKdvOrani;
    AmountEdit *txtKdvTutari;
    AmountEdit *txtToplamUcret;
    AmountEdit *txtStopajOrani;
    AmountEdit *txtStopajTutari;
    AmountEdit *txtKesintiYekunu;
    AmountEdit *txtNetUcret;
    QLineEdit *txtYaziylaNetUcret;
    LookupCombo *txtAdiSoyadi;
    QLineEdit *txtAdresi;
    QLineEdit *txtVergiDairesi;
    QLineEdit *txtVergiNo;
    QLineEdit *txtIlgiliNot;

    QPushButton *btnResmiYazdir;
    QPushButton *btnYazdir;
    QPushButton *btnYeni;
    QPushButton *btnKaydet;
    QPushButton *btnSil;
    QPushButton *BtnKapat;

    /// A new receipt: today, now, VAT 18 %, withholding 20 %, the rest empty.
    void btnYeniClick();
    /// Inserts the receipt with a new code (first save) or updates the held one.
    Sonuc btnKaydetClick();
    /// Deletes the held receipt; the form closes once the delete ran.
    Sonuc btnSilClick();
    /// The stored receipt (not what is typed) in the preview.
    void btnYazdirClick();
    void btnResmiYazdirClick();

    /// Computes the amounts and the net in words from the gross fee and the rates.
    void hesapla();
    /// The customer of this name: the active client of that title fills the
    /// name, address, tax office and number; any other name empties all four.
    void musteriBul(const QString &ad);

    /// What a save would write now.
    SerMesMakbuzu makbuz() const;

protected:
    bool kayitYukle(qint64 id) override;
    void varsayilanlar() override;
    void gosterildi() override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void tarihDegisti(const QDate &d);
    void tutarlariGoster(const MakbuzTutarlari &t);
    void musteriSecildi(const QVariant &unvan);
    /// The name typed names no active client: the customer block empties.
    void adiDenetle();
};

} // namespace kv
