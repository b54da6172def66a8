#pragma once
// The cash box record ("KASA KAYIT FORMU"): one row of TBLKASAKAYIT with its
// code, name, description, state and the user it is assigned to. At most one
// box is "Varsayılan"; names are unique; a box that any cash movement names
// cannot be deleted; only an administrator assigns a box to a user.
//
// Opened by the cash box list through kv::Windows: New, or Edit/Delete with
// id = the box's ID.

#include "data/uGirisFormu.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace kv {

class FixedListCombo;
class LookupCombo;
class UpperLineEdit;

class TfrmKasaKayit : public GirisFormu
{
    Q_OBJECT
public:
    explicit TfrmKasaKayit(const Preset &preset = Preset(), QWidget *parent = nullptr);

    QLineEdit *txtKasaKodu;
    UpperLineEdit *txtKasaAdi;
    QPlainTextEdit *txtAciklama;
    /// "Varsayılan", "Diğer"; no item stores an empty text.
    FixedListCombo *txtKayitDurumu;
    /// The user the box is assigned to (QryKullaniciList); none stores NULL.
    LookupCombo *txtKullanici;

    QPushButton *btnYeni;
    QPushButton *btnKaydet;
    QPushButton *btnSil;
    QPushButton *btnKapat;

    void btnYeniClick();
    Sonuc btnKaydetClick();
    Sonuc btnSilClick();

    /// After a save or delete: the open cash box list, the box lookup (with
    /// the signed-in user's selection) and the default-box query.
    static void yenile();

protected:
    bool kayitYukle(qint64 id) override;
};

} // namespace kv
