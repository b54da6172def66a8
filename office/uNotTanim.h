#pragma once
// The note window ("NOT TANIMLAMA"): records, edits and deletes one office
// note. Opened only by the note list, a new window owned by the list at every
// command: empty for a new note, or holding a stored note for editing or
// deleting (kv::Windows, Preset mode and id). The window stays open after a
// save, holding the saved note; it closes after a delete.

#include "data/uGirisFormu.h"
#include "platform/EntryFields.h"
#include "office/uNotKaydi.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace kv {

class DateEdit;
class TanimSecici;
class UpperLineEdit;

class TfrmNotTanim : public GirisFormu
{
    Q_OBJECT
public:
    explicit TfrmNotTanim(const Preset &preset = Preset(), QWidget *parent = nullptr);
    ~TfrmNotTanim() override;

    DateEdit *txtTarih;
    UpperLineEdit *txtNotBasligi;
    TanimSecici *txtNotTuru;
    QToolButton *btnNotTuruEkle;
    MemoEdit *txtBaslangicNotu;
    MemoEdit *txtTalepNotu;
    MemoEdit *txtSonucNotu;
    QLineEdit *txtTelefon1;
    QLineEdit *txtTelefon2;
    DateEdit *txtVadeTarihi;
    /// "Aktif", "Pasif", or a text of the user's
    QComboBox *txtNotDurum;

    QPushButton *btnYeni;
    QPushButton *btnKaydet;
    QPushButton *btnSil;
    QPushButton *BtnKapat;

    /// Empties the window for a new note dated today.
    void btnYeniClick();
    /// Inserts the note (first save) or updates the held one.
    Sonuc btnKaydetClick();
    /// Deletes the held note; the window closes once the delete ran.
    Sonuc btnSilClick();
    /// The note types, modally; the type list is read again after it.
    void btnNotTuruEkleClick();

    /// What a save would write now.
    OfisNotu notu() const;

    /// Note windows open now: while one is, the type list stays open.
    static int acikPencereSayisi();

protected:
    bool kayitYukle(qint64 id) override;
    void gosterildi() override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
};

} // namespace kv
