#pragma once
// The bulk monthly debt: one operation (usually the monthly accounting fee)
// charged to many taxpayers at once. The table is filled with every active
// taxpayer ("Tabloyu Doldur") or taxpayer by taxpayer from the picker; every
// row whose amount is not zero becomes one debit ("BD") of its client, all in
// one transaction. For "MUHASEBE ÜCRETİ" filled by an administrator each
// client's own monthly fee and currency are taken. Below the table, what is
// already posted for the chosen month, operation and currency.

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

class TfrmCariAylikTopluBorc : public GirisFormu
{
    Q_OBJECT
public:
    explicit TfrmCariAylikTopluBorc(QWidget *parent = nullptr);
    ~TfrmCariAylikTopluBorc() override;

    DateEdit *txtTarih;
    FixedListCombo *txtIslemAyi;
    LookupCombo *txtIslemAdi;
    QLineEdit *txtAciklama;
    AmountEdit *txtToplamTutar;
    DateEdit *txtVadeTarihi;
    FixedListCombo *txtParaAdi;
    RowModel *MemCariBorcToplu;
    Grid *grCariBorcToplu;
    Grid *grYapilanIslemler;
    QPushButton *btnTabloyuDoldur;
    QPushButton *btnCariListesi;
    QPushButton *btnKayitSil;
    QPushButton *btnTabloyuSifirla;
    QPushButton *btnKaydet;
    QPushButton *btnKapat;

    /// "Tabloyu Doldur": every active taxpayer.
    void btnTabloyuDoldurClick();
    /// "Cari Kayıt Listesi": the picker of taxpayers, one row per pick.
    void btnCariListesiClick();
    /// Appends the row of a picked client (the picker's double click).
    void cariEkle(qint64 id, const QString &unvan, const QString &dosyaNo);
    /// "Kayıt Sil": the focused row, without asking.
    void btnKayitSilClick();
    /// "Tabloyu Sıfırla".
    void btnTabloyuSifirlaClick();
    /// "Hareketleri KAYDET".
    Sonuc btnKaydetClick();
    /// Runs the summary of what is already posted again.
    void yapilanIslemleriYenile();

    /// The layout file of the table grid (CariAylikTopluBorc.ini).
    static QString ayarDosyasi();

protected:
    void varsayilanlar() override;
    void tarihUygulandi(const QDate &d) override;
    void gosterildi() override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    bool baslikTamam();
    void islemAdiDegisti();
    void dovizleriYenile();
};

} // namespace kv
