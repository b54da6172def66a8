#pragma once
// The lock range: an administrator closes a stretch of the books so that no
// record dated in it is added, changed or deleted any more. One row; saving
// it hands the new range to the lock-date guard at once.

#include "data/uGirisFormu.h"

class QComboBox;
class QPushButton;
class QToolButton;

namespace kv {

class DateEdit;

class TfrmKesinlestirme : public GirisFormu
{
    Q_OBJECT
public:
    explicit TfrmKesinlestirme(QWidget *parent = nullptr);

    /// Shows the stored start; the user cannot change it.
    DateEdit *txtBaslamaTarih;
    DateEdit *txtBitisTarih;
    QToolButton *btnBitisTemizle;
    QToolButton *btnBitisBugun;
    /// "Aktif", "Pasif"
    QComboBox *txtDurum;
    QPushButton *btnKaydet;
    QPushButton *btnKapat;

    /// Re-reads the lock row into the boxes (a new range starts on 1 January).
    void goster();
    Sonuc barKaydetClick();

    /// The message for a user who is not an administrator; false after showing it.
    static bool yetkiKontrol();
};

} // namespace kv
