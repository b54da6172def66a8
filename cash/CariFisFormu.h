#pragma once
// The window shared by the vouchers with a client leg (uKasaCariFis.h): the
// cash collection and payment vouchers and the bank's incoming and outgoing
// transfers. The same fields, commands and rules; the office side is a cash
// box or a bank account. What differs by kind is decided here by the kind
// (captions, the month a collection requires, the client row of a transfer
// whose bank row is gone); the print is the subclass's.
//
// Opening (kv::Windows, Preset): New with field presets by control name
// ("txtKasaBilgisi" or "txtHesapBilgisi", "txtUnvanSirket", "txtTarih",
// "txtSaat", "txtParaAdi", "txtIslemAyi", "txtIslemAdi", "txtToplamTutar",
// "txtAciklama", "txtEvrakNo", "txtVadeTarihi", "EditDonemDegistir"); Edit
// or Delete with id = the office row's ID, which the window loads itself
// (presets given beside it win over the loaded values).

#include "cash/uKasaCariFis.h"
#include "data/uGirisFormu.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace kv {

class AmountEdit;
class DataQuery;
class DateEdit;
class FixedListCombo;
class LookupCombo;
class TimeEdit;

class TfrmCariFis : public GirisFormu
{
    Q_OBJECT
public:
    FisTuru tur() const { return m_tur; }

    LookupCombo *txtUnvanSirket;
    /// The cash box or the bank account ("txtKasaBilgisi", "txtHesapBilgisi").
    LookupCombo *yerSecici;
    /// The office row's code ("txtKasaHarKod", "txtBnkHarKod").
    QLineEdit *harKodAlani;
    DateEdit *txtTarih;
    TimeEdit *txtSaat;
    FixedListCombo *txtIslemAyi;
    AmountEdit *txtToplamTutar;
    FixedListCombo *txtParaAdi;
    QPlainTextEdit *txtAciklama;
    LookupCombo *txtIslemAdi;
    QToolButton *btnGider;
    QLineEdit *txtEvrakNo;
    DateEdit *txtVadeTarihi;
    /// Hidden: the client movement code drawn by the first save.
    QLineEdit *txtcariharkod;
    /// Hidden, money in only (nullptr otherwise): "1" keeps the month when
    /// the date changes (a debt collected keeps the debt's month).
    QLineEdit *EditDonemDegistir = nullptr;
    /// Transfers only (nullptr otherwise): the bank row's ID, shown small and
    /// read-only beside its code, and the hidden ID of a client row whose
    /// bank row is gone (the client statement opens it so that it can be
    /// deleted; it cannot be saved again).
    QLineEdit *EditBnkHspHarID = nullptr;
    QLineEdit *EditCariHrktID = nullptr;

    QPushButton *btnYeni;
    QPushButton *btnKaydet;
    QPushButton *btnSil;
    QPushButton *btnKapat;
    QPushButton *btnYazdir;

    /// Clears for the next voucher; client, box or account, due date and the
    /// month marker stay.
    void btnYeniClick();
    Sonuc btnKaydetClick();
    Sonuc btnSilClick();
    void btnYazdirClick() { yazdir(); }
    /// Opens the operation names window (when that window exists).
    void btnGiderClick();

    /// What a save would write now.
    CariFisi fis() const;

    /// The windows a save or delete of this kind refreshes, in order: the
    /// cash or the bank windows, then the client windows.
    static QStringList yenilenenPencereler(FisTuru tur);

protected:
    /// Makes the fields and the layout of the kind.
    TfrmCariFis(FisTuru tur, QWidget *parent);
    /// Applies the opening: the last step of a subclass's constructor.
    void ac(const Preset &preset) { acilisUygula(preset); }

    /// The print of the stored office row.
    virtual void yazdir() = 0;

    bool kayitYukle(qint64 id) override;
    void varsayilanlar() override;
    void tarihUygulandi(const QDate &d) override { tarihDegisti(d); }
    void gosterildi() override;

private:
    void tarihDegisti(const QDate &d);
    bool zorunluAlanlar();
    /// The office row by its ID on its query (row 0); nullptr when it is gone
    /// or (a bank row) not of this voucher's kind.
    DataQuery *harSatiri(qint64 id);
    void idAl(qint64 id);
    void idBirak();

    FisTuru m_tur;
    // the versions of the held rows as loaded or last saved
    qint64 m_harSurum = 0;
    QVector<qint64> m_cariHarSurumleri;
};

} // namespace kv
