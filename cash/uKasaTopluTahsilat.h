#pragma once
// The bulk collection ("TOPLU TAHSİLAT"): many movements of one client at
// once. The user picks the client, ticks the operation names to settle, adds
// one grid row per ticked name ("Ekle"), types the amounts and saves; each
// row with an amount becomes an office-side movement and a client movement
// (TopluBelgeler.h), all in one transaction. Its opener chooses the mode
// (txtSecim): 0 cash collected into a box, 1 incoming and 2 outgoing bank
// transfers of an account. After a save the grid is emptied for the next
// client; a failed save keeps it.
//
// Opening (kv::Windows): presets "txtTarih", "txtSaat", "txtParaAdi", the mode
// "txtSecim" (its item index or text), "Caption" (the window title) and
// "cxGrid2DBTableView1ALACAK" (the amount column's caption).
//
// The window binds no function key: the keys in its buttons' captions do
// nothing, Esc closes it.

#include "cash/TopluBelgeler.h"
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

class TfrmKasaTopluTahsilat : public GirisFormu
{
    Q_OBJECT
public:
    explicit TfrmKasaTopluTahsilat(const Preset &preset = Preset(), QWidget *parent = nullptr);

    LookupCombo *txtUnvanSirket;
    QLineEdit *EditCariID;
    LookupCombo *txtKasaBilgisi;
    QLineEdit *EditKasaID;
    LookupCombo *txtHesapBilgisi;
    QLineEdit *EditBnkHesapID;
    FixedListCombo *txtSecim;
    DateEdit *txtTarih;
    FixedListCombo *txtIslemAyi;
    FixedListCombo *txtParaAdi;
    QLineEdit *txtAciklama;
    TimeEdit *txtSaat;
    QListWidget *cxCheckListBox1;
    QCheckBox *chkCeked;
    /// MemKasaTahToplu: TARIH, SAAT, ISLEMAYI, ISLEMTIPI, ISLEMADI, ACIKLAMA,
    /// ALACAK, DOVIZ, DOVIZBRFIYAT, EVRAKNO, VADESI.
    RowModel *MemKasaTahToplu;
    Grid *cxGrid2DBTableView1;

    QPushButton *btnEkle;
    QPushButton *btnTemizle;
    QPushButton *btnKaydet;
    QPushButton *btnKapat;

    TopluTahsilatModu mod() const;
    /// Sets the mode: its picker enabled and preset with the default box or
    /// account, the other emptied and disabled.
    void setMod(int index);

    /// One grid row per ticked operation name.
    void btnEkleClick();
    /// Empties the grid and disables saving.
    void btnTemizleClick();
    Sonuc btnKaydetClick();

    /// What a save would write now.
    TopluTahsilat belge() const;

    /// The windows a save refreshes, in order.
    static QStringList yenilenenPencereler();

protected:
    void varsayilanlar() override;
    void tarihUygulandi(const QDate &d) override;
    void acildi(const Preset &p) override;
    void gosterildi() override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void isaretleriDegistir(bool hepsi);
    void tutarBasligi(const QString &baslik);
    bool zorunluAlanlar();
};

} // namespace kv
