#pragma once
// The yearly accounting fee: one client's monthly fee for twelve consecutive
// months from the month of "İşlem Tarihi", one debit "MUHASEBE ÜCRETİ" per
// ticked month, dated on that month's last day. Closes after every save.

#include "data/uGirisFormu.h"

#include <QVector>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace kv {

class AmountEdit;
class DateEdit;
class FixedListCombo;
class LookupCombo;
class TimeEdit;
struct CariTopluSatir;

class TfrmYillikMuhBorc : public GirisFormu
{
    Q_OBJECT
public:
    explicit TfrmYillikMuhBorc(QWidget *parent = nullptr);

    LookupCombo *txtUnvanSirket;
    /// "İşlem Ayları": box i stands for the i-th month from the start date.
    QVector<QCheckBox *> cgAylar;
    AmountEdit *txtToplamTutar;
    FixedListCombo *txtParaAdi;
    DateEdit *txtTarih;
    TimeEdit *txtSaat;
    FixedListCombo *txtIslemAyi; ///< hidden
    QLineEdit *EditYil;          ///< hidden: the year of txtTarih
    QLineEdit *EditAy;           ///< hidden: its month number
    QPushButton *btnKaydet;
    QPushButton *btnKapat;

    /// Writes the ticked months, then closes.
    Sonuc btnKaydetClick();

    /// The rows of the ticked months: from the month of start on, twelve
    /// months, each on its last day, with its month name and the description
    /// "2025/3 Ayına Ait Muhasebe Ücreti".
    static QVector<CariTopluSatir> aylar(qint64 cariId, const QDate &start, const QVector<bool> &isaretli,
                                         double ucret, const QString &doviz, const QTime &saat);

protected:
    void varsayilanlar() override;
    void tarihUygulandi(const QDate &d) override;
    void gosterildi() override;

private:
    void cariDegisti(const QVariant &id);
};

} // namespace kv
