#pragma once
// The window shared by the collection voucher (TfrmKasaTahsilat) and the
// payment voucher (TfrmKasaOdeme): the same fields, commands and rules, told
// apart by their kind. The rows themselves are written by the document in
// uKasaCariFis.h.
//
// Opening (kv::Windows, Preset): New with field presets by control name
// ("txtKasaBilgisi", "txtUnvanSirket", "txtTarih", "txtSaat", "txtParaAdi",
// "txtIslemAyi", "txtIslemAdi", "txtToplamTutar", "txtAciklama",
// "txtEvrakNo", "txtVadeTarihi", "EditDonemDegistir"); Edit or Delete with
// id = the TBLKASAHAR row's ID, which the window loads itself (presets given
// beside it win over the loaded values).

#include "cash/uKasaCariFis.h"
#include "data/uGirisFormu.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace kv {

class AmountEdit;
class DateEdit;
class FixedListCombo;
class LookupCombo;
class TimeEdit;

class TfrmKasaFis : public GirisFormu
{
    Q_OBJECT
public:
    TfrmKasaFis(FisTuru tur, const Preset &preset, QWidget *parent = nullptr);

    FisTuru tur() const { return m_tur; }

    LookupCombo *txtUnvanSirket;
    LookupCombo *txtKasaBilgisi;
    QLineEdit *txtKasaHarKod;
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
    /// Hidden, collection only (nullptr in the payment voucher): "1" keeps
    /// the month when the date changes.
    QLineEdit *EditDonemDegistir = nullptr;

    QPushButton *btnYeni;
    QPushButton *btnKaydet;
    QPushButton *btnSil;
    QPushButton *btnKapat;
    /// "btnYazdir" in the collection voucher, "bntYazdir" in the payment voucher.
    QPushButton *btnYazdir;

    /// Clears for the next voucher; client, box, due date and the month
    /// marker stay.
    void btnYeniClick();
    Sonuc btnKaydetClick();
    Sonuc btnSilClick();
    /// The collection receipt, or the cash movement print of a payment.
    void btnYazdirClick();
    /// Opens the operation names window (when that window exists).
    void btnGiderClick();

    /// What a save would write now.
    KasaCariFisi fis() const;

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

    FisTuru m_tur;
    // the versions of the held rows as loaded or last saved
    qint64 m_kasaHarSurum = 0;
    QVector<qint64> m_cariHarSurumleri;
};

} // namespace kv
