#pragma once
// The entry window of cheques (TfrmCekKayit, "ÇEK KAYIT") and notes
// (TfrmSenetKayit, "SENET KAYIT"): the same fields, commands and rules, told
// apart by their description (CekSenetTanimi). It records a customer's item
// received from a client ("M") or the office's own item given to a client
// ("S"), edits it while it is still in its entry state and deletes it with
// its entry row. The rows are written by the documents of CekSenetBelgesi.h.
//
// Opening (kv::Windows, Preset), only by the portfolio lists, a new window
// owned by the list each time: New with the kind's code in "EditCekTipi"
// ("EditSenetTipi"); Edit or Delete with id = the item's ID, which the
// window reads itself. The window stays open after a save, holding the
// item; it closes after a delete.

#include "cheques/CekSenetBelgesi.h"
#include "data/uGirisFormu.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace kv {

class AmountField;
class DateEdit;
class FixedListCombo;
class LookupCombo;
class RadioGroup;
class TimeEdit;

class TfrmCekSenetKayit : public GirisFormu
{
    Q_OBJECT
public:
    TfrmCekSenetKayit(const CekSenetTanimi &tur, const Preset &preset, QWidget *parent = nullptr);

    const CekSenetTanimi &tur() const { return m_tur; }
    /// An own item ("S"); a customer's item ("M") otherwise.
    bool sirket() const;

    LookupCombo *txtUnvanSirket;
    /// txtCekNo / txtSenetNo
    QLineEdit *txtNo;
    DateEdit *txtTarih;
    TimeEdit *txtSaat;
    FixedListCombo *txtIslemAyi;
    /// txtCekTutar / txtSenetTutar
    AmountField *txtTutar;
    FixedListCombo *txtParaAdi;
    /// Cheques only (nullptr in the note window).
    QLineEdit *txtBankaAdi = nullptr;
    DateEdit *txtKesideTarihi;
    QLineEdit *txtAciklama;
    RadioGroup *rgAsilCiro;
    QLabel *lblAsilBorclu;
    QLineEdit *txtAsilBorclu;
    /// EditCekTipi / EditSenetTipi: "M" or "S"
    QLineEdit *EditTipi;

    QPushButton *btnYeni;
    QPushButton *btnKaydet;
    QPushButton *btnSil;
    QPushButton *BtnKapat;

    /// Empties the window for a new item of the same kind.
    void btnYeniClick();
    Sonuc btnKaydetClick();
    /// Deletes the held item after the confirmation; the window closes once
    /// the delete ran.
    Sonuc btnSilClick();

    /// What a save would write now.
    CekSenetKaydi kaydi() const;
    /// The windows a save or delete refreshes, in order.
    QStringList yenilenenPencereler() const;

protected:
    bool kayitYukle(qint64 id) override;
    void varsayilanlar() override;
    void tarihUygulandi(const QDate &d) override { tarihDegisti(d); }
    void acildi(const Preset &p) override;
    void gosterildi() override;

private:
    void tarihDegisti(const QDate &d);
    void asilCiroDegisti();
    /// The caption and the Asıl/Ciro fields of the kind in EditTipi.
    void turuUygula();
    bool zorunluAlanlar();

    const CekSenetTanimi &m_tur;
    // the versions of the held rows as loaded or last saved
    CekSurumleri m_surumler;
};

} // namespace kv
