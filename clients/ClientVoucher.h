#pragma once
// The debit and credit vouchers and the opening card: one movement on one
// client's account ("BD" in BORC, "AD" in ALACAK of TBLCARIHAR, or the opening
// "CA" as a total debit or a total credit). A voucher creates its row at the
// first save and updates that row at every later save; opened from the
// client statement it edits or deletes the row it was given. The opening card
// has no operation name, document number or due date; a radio group chooses
// the side of its amount.

#include "clients/CariDekontBelgesi.h"
#include "data/uGirisFormu.h"
#include "platform/EntryFields.h"

#include <QVariantMap>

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
class RadioGroup;
class TimeEdit;

class CariDekont : public GirisFormu
{
    Q_OBJECT
public:
    enum class Tur { Borc, Alacak, Acilis };

    Tur tur() const { return m_tur; }

    QLabel *lblCariSec;
    LookupCombo *txtUnvanSirket;
    QLineEdit *txtCariHarKod;
    DateEdit *txtTarih;
    TimeEdit *txtSaat;
    /// A month name, or a text typed (up to 20 characters).
    QComboBox *txtIslemAyi;
    QLabel *lblTutar;
    AmountEdit *txtToplamTutar;
    FixedListCombo *txtParaAdi;
    MemoEdit *txtAciklama;
    LookupCombo *txtIslemAdi;
    QLineEdit *txtEvrakNo;
    DateEdit *txtVadeTarihi;
    /// The picked client's ID as text.
    QLineEdit *EditCariID;
    /// "1": a change of the date keeps the month (a collection of a debt).
    QLineEdit *EditDonemDegistir;
    /// "+" beside the operation name: btnGider (debit) or btnGelir (credit).
    QToolButton *btnIslemAdiEkle;
    QPushButton *btnYeni;
    QPushButton *btnKaydet;
    QPushButton *btnSil;
    QPushButton *btnYazdir; ///< hidden on the debit voucher
    /// The opening card's side: "Toplam Borç" (0, the default) or "Toplam
    /// Alacak" (1); null on the vouchers.
    RadioGroup *rbBorcAlacak = nullptr;
    QPushButton *btnKapat;

    /// Empties the voucher for the next movement of the same client.
    void btnYeniClick();
    /// Inserts the movement (first save) or updates the held row.
    Sonuc btnKaydetClick();
    /// Deletes the held row after the confirmation; the voucher closes after
    /// a successful delete.
    Sonuc btnSilClick();
    /// Previews the printed voucher of the held row (credit voucher, opening card).
    void btnYazdirClick();
    /// Opens the operation-name window; its names reach the picker at once.
    void btnIslemAdiEkleClick();

    /// The windows a voucher refreshes after a save or delete, in order.
    static QStringList yenilenecekler();

protected:
    CariDekont(Tur tur, QWidget *parent);
    bool kayitYukle(qint64 id) override;
    /// A voucher starts with today, now and "TL"; an opener's presets by
    /// control name ("txtUnvanSirket" client ID, "txtTarih", "txtSaat",
    /// "txtParaAdi", "txtIslemAyi", "txtIslemAdi", "txtToplamTutar",
    /// "txtAciklama", "txtEvrakNo", "txtVadeTarihi", "EditDonemDegistir")
    /// come after, through the base's one preset routine.
    void varsayilanlar() override;
    void tarihUygulandi(const QDate &d) override { ayiTarihtenSec(d); }
    void acildi(const Preset &p) override;
    void gosterildi() override;

private:
    CariDekontBelgesi satir() const;
    CariAcilisBelgesi acilisSatiri() const;
    bool acilis() const { return m_tur == Tur::Acilis; }
    bool zorunluKontrol();
    void ayiTarihtenSec(const QDate &d);
    void tarihAyarla(const QDate &d);
    Tur m_tur;
    /// The loaded opening row had an amount on both sides: an edit keeps the other one.
    bool m_ikiTutarli = false;
    int m_yuklenenYon = 0; ///< the side it was loaded with
    qint64 m_surum = 0; ///< the held row's version as loaded or last saved
};

/// Previews the printed client movement (layout rpCariKayitYaz) of the row
/// with that ID, the client's title in the layout's text "UnvanSirket".
/// A missing layout or row is reported as a message.
void cariHareketYazdir(qint64 hareketId, const QString &unvan, QWidget *parent);

} // namespace kv
