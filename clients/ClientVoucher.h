#pragma once
// The debit and credit vouchers: one movement on one client's account
// ("BD" in BORC or "AD" in ALACAK of TBLCARIHAR). A voucher creates its row at
// the first save and updates that row at every later save; opened from the
// client statement it edits or deletes the row it was given.

#include "clients/CariDekontBelgesi.h"
#include "data/uGirisFormu.h"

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
class MemoEdit;
class TimeEdit;

class CariDekont : public GirisFormu
{
    Q_OBJECT
public:
    enum class Tur { Borc, Alacak };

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
    QPushButton *btnKapat;

    /// Empties the voucher for the next movement of the same client.
    void btnYeniClick();
    /// Inserts the movement (first save) or updates the held row.
    Sonuc btnKaydetClick();
    /// Deletes the held row after the confirmation; the voucher closes after
    /// a successful delete.
    Sonuc btnSilClick();
    /// Previews the printed voucher of the held row (credit voucher).
    void btnYazdirClick();
    /// Opens the operation-name window; its names reach the picker at once.
    void btnIslemAdiEkleClick();

    /// Opens the voucher as an opener asks: the mode (Edit and Delete load the
    /// row given by id and set the buttons) and the field presets by control
    /// name ("txtUnvanSirket" client ID, "txtTarih", "txtSaat", "txtParaAdi",
    /// "txtIslemAyi", "txtIslemAdi", "txtToplamTutar", "txtAciklama",
    /// "txtEvrakNo", "txtVadeTarihi", "EditDonemDegistir"). A new voucher
    /// without presets starts with today, now and "TL".
    void acilisModuUygula(const Preset &p);
    /// Sets the fields named in values, in the order that keeps a preset month
    /// over the month the preset date chose.
    void degerleriUygula(const QVariantMap &values);

    /// The windows a voucher refreshes after a save or delete, in order.
    static QStringList yenilenecekler();

protected:
    CariDekont(Tur tur, QWidget *parent);
    bool kayitYukle(qint64 id) override;
    void gosterildi() override;

private:
    CariDekontBelgesi satir() const;
    bool zorunluKontrol();
    void ayiTarihtenSec(const QDate &d);
    void tarihAyarla(const QDate &d);
    Tur m_tur;
};

/// Previews the printed client movement (layout rpCariKayitYaz) of the row
/// with that ID, the client's title in the layout's text "UnvanSirket".
/// A missing layout or row is reported as a message.
void cariHareketYazdir(qint64 hareketId, const QString &unvan, QWidget *parent);

} // namespace kv
