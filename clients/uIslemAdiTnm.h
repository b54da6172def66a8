#pragma once
// The shared list of operation names every movement carries. Movements copy
// the name as text, so a name that movements use is frozen: it can be neither
// renamed nor deleted, while its description and kind can still be changed.

#include "data/uGirisFormu.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace kv {

class Grid;
class UpperLineEdit;

class TfrmIslemAdiTnm : public GirisFormu
{
    Q_OBJECT
public:
    explicit TfrmIslemAdiTnm(QWidget *parent = nullptr);

    UpperLineEdit *txtIslemAdi;
    UpperLineEdit *txtAciklama;
    /// "MÜKELLEF", "FİRMA", "DİĞER"
    QComboBox *txtKayitDurumu;
    QLabel *lblNotlar;
    Grid *grdIslemAdlari;
    QPushButton *btnYeni;
    QPushButton *btnKaydet;
    QPushButton *btnSil;
    QPushButton *btnKapat;
    QPushButton *btnAciklamaKaydet;

    void btnYeniClick();
    /// Adds a name, or changes the loaded one while no movement carries it.
    Sonuc btnKaydetClick();
    /// Deletes the loaded name while no movement carries it.
    Sonuc btnSilClick();
    /// Saves the description and kind of the loaded name (in use or not).
    Sonuc btnAciklamaKaydetClick();
    /// Loads a grid row as a click on it does.
    void satirSec(int gridRow);
    /// Loads the row with that ID; false when the list has none.
    bool satirSecId(qint64 id);

    /// True when a client, cash or bank movement carries the stored name of
    /// the row (or, for a delete, the monthly tax tracker lists it).
    static bool kullaniliyor(fb::Transaction &tr, qint64 id, bool takipDahil);

protected:
    void gosterildi() override;
    void closeEvent(QCloseEvent *e) override;

private:
    void sonrasi();
    bool m_yukleniyor = false;
};

} // namespace kv
