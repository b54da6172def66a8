#pragma once
// The state-change window of cheques (TfrmCekIslem, "Çek İşlem") and notes
// (TfrmSenetIslem, "Senet İşlem"): one operation on one item, chosen by the
// portfolio list. "Kaydet [F3]" makes the change while the item's state
// allows it, "İşlem Geri Al" undoes the change the item's state shows; the
// window closes after either has run. The rows are written by the documents
// of CekSenetBelgesi.h, which refuse a change the stored state no longer
// allows (another window or PC got there first).
//
// Opening (kv::Windows, Preset), only by the lists: Edit with id = the item's
// ID and "EditCaption" = the operation's number ("1" to "7"); the window
// reads the item itself, shows it read-only and sets its buttons from the
// item's state.

#include "cheques/CekSenetBelgesi.h"
#include "data/uGirisFormu.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace kv {

class AmountEdit;
class DateEdit;
class FixedListCombo;
class LookupCombo;
class TimeEdit;

class TfrmCekSenetIslem : public GirisFormu
{
    Q_OBJECT
public:
    TfrmCekSenetIslem(const CekSenetTanimi &tur, const Preset &preset, QWidget *parent = nullptr);

    const CekSenetTanimi &tur() const { return m_tur; }
    CekIslem islem() const { return m_islem; }

    LookupCombo *txtUnvanSirket;
    /// txtCekIslemTarih / txtSenetIslemTarih: the operation date
    DateEdit *txtIslemTarih;
    FixedListCombo *txtIslemAyi;
    QLabel *lblKasaHesap;
    /// The cash box (3, 6) or account (4, 7) picker; hidden for the others.
    LookupCombo *txtKasaHesapBilgisi;
    LookupCombo *txtIslemAdi;
    // the item, read-only
    QLineEdit *txtNo;           ///< txtCekNo / txtSenetNo
    DateEdit *txtTarih;         ///< "Kayıt Tarihi"
    TimeEdit *txtSaat;
    FixedListCombo *txtKayitAyi;///< txtCekIslemAyi / txtSenetIslemAyi
    AmountEdit *txtTutar;       ///< txtCekTutar / txtSenetTutar
    FixedListCombo *txtParaAdi;
    QLineEdit *txtBankaAdi = nullptr; ///< cheques only
    DateEdit *txtKesideTarihi;
    QLineEdit *txtAciklama;
    QLineEdit *EditIslemAdi;
    QLineEdit *EditAlCariID;
    QLineEdit *EditTipi;        ///< EditCekTipi / EditSenetTipi

    QPushButton *btnKaydet;
    QPushButton *btnIslemiGeriAl;
    QPushButton *BtnKapat;

    Sonuc btnKaydetClick();
    Sonuc btnIslemiGeriAlClick();

    /// What a save or undo would post now.
    CekHareketi hareketi() const;
    /// The windows a save or undo refreshes, in order.
    QStringList yenilenenPencereler() const;

protected:
    bool kayitYukle(qint64 id) override;
    void acildi(const Preset &p) override;
    void gosterildi() override;

private:
    static void ayiSec(FixedListCombo *ay, const QDate &d);
    /// Save and undo as the item's state allows (nothing for an item not found).
    void dugmeleriAyarla(bool bulundu);
    bool zorunluAlanlar();
    Sonuc calistir(bool geriAl);

    const CekSenetTanimi &m_tur;
    CekIslem m_islem = CekIslem::CariyeCik;
    bool m_sirket = false;
    QString m_durumMetni;
    qint64 m_alCari = 0;
    qint64 m_verCari = 0;
};

} // namespace kv
