#pragma once
// Instalment debts of one client: each "Ekle" adds one instalment dated on
// the start date shown at that moment (the user sets the next date before
// adding the next one); "Kaydet" writes every row as a debit ("BD") of the
// client in one transaction and clears the form for the next debt. While the
// table holds rows the client cannot be changed: they are his instalments.

#include "data/uGirisFormu.h"

class QLineEdit;
class QPushButton;

namespace kv {

class AmountEdit;
class DateEdit;
class FixedListCombo;
class Grid;
class LookupCombo;
class RowModel;

class TfrmCariTaksitliBorc : public GirisFormu
{
    Q_OBJECT
public:
    explicit TfrmCariTaksitliBorc(QWidget *parent = nullptr);

    LookupCombo *txtUnvanSirket;
    DateEdit *txtBaslamaTarih;
    LookupCombo *txtIslemAdi;
    QLineEdit *txtAciklama;
    AmountEdit *txtTutar;
    FixedListCombo *txtIslemAyi; ///< hidden: the month of the start date
    FixedListCombo *txtParaAdi;  ///< hidden
    RowModel *memTaksitBorc;
    Grid *grTaksitBorc;
    QPushButton *btnEkle;
    QPushButton *btnKaydet;
    QPushButton *btnTemizle;
    QPushButton *btnKapat;

    /// Adds one instalment from the header.
    bool btnEkleClick();
    /// Writes every row for the client; a committed save clears the form.
    Sonuc btnKaydetClick();
    /// Empties the table.
    void btnTemizleClick();
    /// The row's "Sil" button.
    void satirSil(int row);

protected:
    void varsayilanlar() override;
    void gosterildi() override;

private:
    void tabloDegisti();
};

} // namespace kv
