#pragma once
// The monthly entry of one client: the taxpayer operation names ticked in the
// list become one table row each ("Ekle"), the user types each row's amount,
// and "Kaydet" writes one movement per row whose amount is not zero, all in
// one transaction. One window, two modes set by its opener: the debit entry
// ("AYLIK BORC GİRİŞİ", rows become "BD") and the credit entry ("AYLIK ALACAK
// GİRİŞİ", rows become "AD").

#include "data/uGirisFormu.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kv {

class DateEdit;
class FixedListCombo;
class Grid;
class LookupCombo;
class RowModel;
class TimeEdit;

class TfrmCariBorcAylik : public GirisFormu
{
    Q_OBJECT
public:
    explicit TfrmCariBorcAylik(QWidget *parent = nullptr);

    LookupCombo *txtUnvanSirket;
    QLineEdit *EditCariID;
    DateEdit *txtTarih;
    FixedListCombo *txtIslemAyi;
    FixedListCombo *txtParaAdi;
    QLineEdit *txtEvrakNo;
    QLineEdit *txtAciklama;
    DateEdit *txtVadeTarihi;
    TimeEdit *txtSaat; ///< hidden: the opener's time
    QListWidget *cxCheckListBox1;
    QCheckBox *chkCeked;
    RowModel *dxMemAylikBorc;
    Grid *grAylikBorc;
    QPushButton *btnEkle;
    QPushButton *btnKaydet;
    QPushButton *btnTemizle;
    QPushButton *btnKapat;

    /// True in the debit entry (the "Borç" column shown).
    bool borcGirisi() const { return m_borc; }
    /// The debit entry (true) or the credit entry: caption and amount column.
    void setBorcGirisi(bool borc);

    /// One table row per ticked name, replacing the table.
    void btnEkleClick();
    /// Writes the rows whose amount is not zero.
    Sonuc btnKaydetClick();
    /// Empties the table.
    void btnTemizleClick();
    /// Ticks or unticks every name as the box now says.
    void chkCekedClick();
    /// Reads the taxpayer operation names into the list, every one ticked.
    void islemAdlariniOku();

protected:
    void varsayilanlar() override;
    void tarihUygulandi(const QDate &d) override;
    /// "GizliKolon" ("Alacak": the debit entry, "Borç": the credit entry) and
    /// "Caption" of the opener.
    void acildi(const Preset &p) override;
    void gosterildi() override;

private:
    bool m_borc = true;
};

} // namespace kv
