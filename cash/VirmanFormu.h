#pragma once
// The window shared by the four transfers between the office's own boxes and
// accounts: box to box (TfrmKasaVirman), box to bank (TfrmKasadanBankaya),
// account to account (TfrmBnkHesapVirman) and bank to box
// (TfrmBankadanKasaya): a source and a target box or account, a
// description for each leg, the date, time, month, currency and amount, and
// the new, save and delete commands. The legs are written by the documents
// of KasaVirmanBelgesi.h; what differs between the kinds (names, captions,
// the order of the checks, who may save) is one table in VirmanFormu.cpp.
//
// Opening (kv::Windows, Preset): New with presets by control name
// ("txtTarih", "txtSaat", "txtParaAdi", ...); Edit or Delete with id = the
// transfer number, which the window loads from both legs itself (the
// opener's field presets are the same values, read a moment earlier).

#include "cash/KasaVirmanBelgesi.h"
#include "data/uGirisFormu.h"

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace kv {

class AmountEdit;
class DateEdit;
class FixedListCombo;
class LookupCombo;
class MemoEdit;
class TimeEdit;

class TfrmVirmanFormu : public GirisFormu
{
    Q_OBJECT
public:
    using Tur = VirmanTuru;

    TfrmVirmanFormu(Tur tur, const Preset &preset, QWidget *parent = nullptr);

    Tur tur() const { return m_tur; }

    /// The source and the target box or account, with their hidden mirrors
    /// (the IDs the save tests) and each leg's description.
    LookupCombo *kaynakSecici;
    LookupCombo *hedefSecici;
    QLineEdit *kaynakId;
    QLineEdit *hedefId;
    MemoEdit *kaynakAciklama;
    MemoEdit *hedefAciklama;
    /// The hidden transfer number: empty for a transfer not yet stored.
    QLineEdit *numaraAlani;
    /// The hidden IDs of the legs (the transfers within one table only;
    /// nullptr otherwise).
    QLineEdit *kaynakHarId = nullptr;
    QLineEdit *hedefHarId = nullptr;

    DateEdit *txtTarih;
    TimeEdit *txtSaat;
    FixedListCombo *txtIslemAyi;
    FixedListCombo *txtParaAdi;
    AmountEdit *txtToplamTutar;

    QPushButton *btnYeni;
    QPushButton *btnKaydet;
    QPushButton *btnSil;
    QPushButton *btnKapat;

    /// The transfer number, 0 while the transfer is new.
    qint64 numara() const;

    /// A new transfer: no number, today, now, amount 0; the boxes and
    /// accounts, the descriptions and the currency stay.
    void btnYeniClick();
    Sonuc btnKaydetClick();
    Sonuc btnSilClick();

    /// What a save would write now.
    Virman virman() const;

    /// The windows a save or delete refreshes, in order.
    QStringList yenilenenPencereler() const;

protected:
    bool kayitYukle(qint64 numara) override;
    void varsayilanlar() override;
    void tarihUygulandi(const QDate &d) override;
    void acildi(const Preset &p) override;
    void gosterildi() override;

private:
    bool yoneticiKontrol();
    void setNumara(qint64 n);
    void bacaklariAl(const VirmanSonucu &b);
    bool zorunluAlanlar();
    void kaynakSecildi();
    void hedefSecildi();

    Tur m_tur;
    qint64 m_kaynakSurum = 0;
    qint64 m_hedefSurum = 0;
};

} // namespace kv
