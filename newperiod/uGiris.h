#pragma once
// The staff login of the new-period creator: only the office's authorised
// staff may make and fill period databases. The name and password are checked
// against the staff credential of the settings; the dialog stays open until
// they match, or "Çıkış" ends the program.

#include <QDialog>
#include <QLineEdit>

class QPushButton;

namespace kv::tasvel {

/// A login field: a blank is swallowed, Turkish letters become their plain
/// lower-case Latin letters ("Ö" -> "o", "İ" -> "i"), the rest is lower case;
/// every character shows as "+".
class GirisEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit GirisEdit(QWidget *parent = nullptr);
    /// What a typed text becomes.
    static QString duzenle(const QString &typed);

protected:
    void keyPressEvent(QKeyEvent *e) override;
};

class TfrmGiris : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmGiris(const QString &programYolu, QWidget *parent = nullptr);
    ~TfrmGiris() override;

    /// "Giriş" (also Enter): closes the dialog with the OK result when name and
    /// password are those of the staff; otherwise says why and stays open.
    bool girisKontrol();

    GirisEdit *Edit1; ///< user name
    GirisEdit *Edit2; ///< password
    QPushButton *BitBtn1; ///< "Giriş"
    QPushButton *BitBtn2; ///< "Çıkış"

public slots:
    /// Only "Çıkış" leaves without signing in (Esc does nothing).
    void reject() override {}

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    QString m_programYolu;
};

extern TfrmGiris *frmGiris;

} // namespace kv::tasvel
