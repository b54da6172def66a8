#pragma once
// The office's own record: name, address, contact numbers, tax office, one
// bank account and the logo that heads the printed reports. One row; the
// first save inserts it, every later save updates it.

#include "data/uGirisFormu.h"

#include <QByteArray>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kv {

class TfrmSirAdresBil : public GirisFormu
{
    Q_OBJECT
public:
    explicit TfrmSirAdresBil(QWidget *parent = nullptr);

    QLineEdit *txtSirketAdi;
    QLineEdit *txtAdres;
    QLineEdit *txtWebAdres;
    QLineEdit *txtEmail;
    QLineEdit *txtTelefon;
    QLineEdit *txtFax;
    QLineEdit *txtCep1;
    QLineEdit *txtCep2;
    QLineEdit *txtVergiDaire;
    QLineEdit *txtVergiNo;
    QLineEdit *txtBankaAdi;
    QLineEdit *txtSubeAdi;
    QLineEdit *txtSubeKodu;
    QLineEdit *txtHesapNo;
    QLineEdit *txtIbanNo;
    QLineEdit *txtSwiftKodu;
    QLabel *imgResim;
    QPushButton *btnResimEkle;
    QPushButton *btnResimSil;
    QPushButton *btnKaydet;
    QPushButton *btnKapat;

    /// Re-reads the record (QrySirAdresBil) into the boxes and the picture.
    void goster();
    Sonuc btnKaydetClick();
    /// "Ekle": asks for a picture file (resimSecici) and loads it.
    void btnResimEkleClick();
    /// Loads a picture file; false (after a message) when it is not a picture.
    bool resimYukle(const QString &dosya);
    /// "Sil": empties the picture box.
    void resimTemizle();
    /// The picture's bytes as loaded (empty when the box is empty).
    QByteArray resim() const { return m_resim; }

    /// Chooses the picture file for "Ekle" (a file dialog; tests replace it).
    /// Returns an empty text when nothing was chosen.
    static std::function<QString(QWidget *)> &resimSecici();

private:
    void resmiGoster();
    QByteArray m_resim;
};

} // namespace kv
