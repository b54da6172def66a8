#pragma once
// The users of the program: who may sign in, with which password and which
// type. Only an administrator saves or deletes; at least one administrator is
// always left, the seeded "Admin" and the signed-in user cannot be deleted,
// and user names are unique.

#include "data/uGirisFormu.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace kv {

class TfrmKullanicilar : public GirisFormu
{
    Q_OBJECT
public:
    explicit TfrmKullanicilar(QWidget *parent = nullptr);

    QLineEdit *txtAdi;
    QLineEdit *txtSoyadi;
    QLineEdit *txtUnvani;
    QLineEdit *txtEmail;
    QLineEdit *txtTelefon;
    QLineEdit *txtKullaniciAdi;
    QLineEdit *txtSifre;
    QLineEdit *txtSifreTekrar;
    /// "Yönetici", "Kullanıcı", "Misafir"; index -1 is no choice.
    QComboBox *txtKullaniciTuru;
    QTableView *grdKullanicilar;
    QPushButton *btnYeni;
    QPushButton *btnKaydet;
    QPushButton *btnSil;
    QPushButton *btnKapat;

    /// Empties the form for a new user of type "Yönetici".
    void btnYeniClick();
    Sonuc btnKaydetClick();
    Sonuc btnSilClick();
    /// Selects a row of the list as a click on it does (passwords stay empty).
    void kullaniciSec(int row);
    /// Selects the user with that ID; false when the list has no such row.
    bool kullaniciSecId(qint64 id);
    /// Re-reads the user list.
    void listeyiYenile();

private:
    struct Girdi
    {
        QString adi, soyadi, unvani, email, telefon, kullaniciAdi, sifre, sifreTekrar, turu;
    };
    Girdi girdi() const;
    bool kontroller(const Girdi &g, qint64 id, bool duzenleme);
    void yaz(fb::Transaction &tr, const Girdi &g, qint64 id, bool duzenleme, qint64 *yeniId);
    void alanlariTemizle();
    void sutunlariAyarla();
};

} // namespace kv
