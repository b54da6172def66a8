#pragma once
// The main window of the new-period creator: a new database file from the
// template, the choice of the old and the new database, the new period's dates,
// the kinds to carry over, and the carry-over itself.

#include "newperiod/Devir.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace kv {
class DateEdit;
}

namespace kv::tasvel {

class TfrmDm;

class TfrmTasvel : public QWidget
{
    Q_OBJECT
public:
    /// Fills both database lists from DATALAR; the data module must outlive the window.
    TfrmTasvel(const QString &programYolu, TfrmDm &dm, QWidget *parent = nullptr);
    ~TfrmTasvel() override;

    /// "Yeni Veri Tabanını Oluştur". True when a new file was made.
    bool yeniVeriTabani();
    /// A file chosen in "Eski VeriTabanı" or "Yeni VeriTabanı": opens it on that
    /// connection. True when it opened.
    bool eskiSecildi();
    bool yeniSecildi();
    /// "CARİ DÖNEMİ KAYDET VE VERİLERİ AKTAR". The result of the run (empty
    /// kinds and no refusal when it stopped at a check of this window).
    DevirSonucu aktar();
    /// The boxes and dates as chosen on the window.
    DevirSecenekleri secenekler() const;
    /// Both lists from DATALAR again, nothing chosen.
    void listeleriDoldur();

    QComboBox *txtIslemAyi;
    DateEdit *txtTarih;
    QLineEdit *Edit3;
    QLineEdit *Edit4;
    QLineEdit *Edit5;
    QPushButton *BitBtn3;
    DateEdit *dtpBasTarih;
    DateEdit *dtpBitTarih;
    QComboBox *cbEskiVeriTabani;
    QComboBox *cbYeniVeriTabani;
    QCheckBox *ChCariKayit;
    QCheckBox *ChCariBakiye;
    QCheckBox *ChDefterTipi;
    QCheckBox *ChKasalar;
    QCheckBox *ChBankaHesap;
    QCheckBox *ChBankalar;
    QCheckBox *ChIslemAdiTanim;
    QCheckBox *ChKullanicilar;
    QCheckBox *ChNotlar;
    QCheckBox *chkCek;
    QCheckBox *chkSenet;
    QCheckBox *chkislemAdiAktarim;
    QPushButton *BitBtn4;
    QPushButton *BitBtn5;

signals:
    /// "ÇIKIŞ": the program ends.
    void cikisIstendi();

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    bool sec(QComboBox *cb, bool eski);
    TfrmDm &m_dm;
    QString m_programYolu;
};

extern TfrmTasvel *frmTasvel;

} // namespace kv::tasvel
