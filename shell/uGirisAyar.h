#pragma once
// The new company database: a copy of the template VL_KV_Sablon.FDB into
// DATALAR under a name the user gives, holding the first period, the
// administrator and the password asked for here.

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kv {

class DateEdit;

class TfrmGirisAyar : public QDialog
{
    Q_OBJECT
public:
    /// liste: the login's database list, filled again after a creation.
    explicit TfrmGirisAyar(QWidget *parent = nullptr, QComboBox *liste = nullptr);
    ~TfrmGirisAyar() override;

    /// The file name as typed: blanks dropped, Turkish letters to their plain
    /// capitals, everything else upper case; path characters dropped.
    static QString dosyaAdiDuzenle(const QString &typed);

    /// "Yeni Veri Tabanını Oluştur". True when a database was created (the window
    /// then closes).
    bool olustur();
    /// "Otomatik Dönem Oluştur": 1 January to 31 December of this year.
    void otomatikDonem();
    /// The path of the file olustur() creates.
    QString hedefDosya() const;

    QLineEdit *txtDatabaseYol;
    QLineEdit *txtDatabaseAdi;
    QLineEdit *txtDatabaseUzanti;
    DateEdit *txtBasTarih;
    DateEdit *txtBitTarih;
    QPushButton *btnAyarKaydet;
    QLineEdit *txtKullaniciAdi;
    QLineEdit *txtSifre;
    QLineEdit *txtSifreTekrar;
    QPushButton *btnVeriTabani;
    QPushButton *btnCikis;

private:
    bool ilkBilgileriYaz(const QString &dosya);
    QComboBox *m_liste;
};

extern TfrmGirisAyar *frmGirisAyar;

} // namespace kv
