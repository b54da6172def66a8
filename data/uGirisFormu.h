#pragma once
// The base of every entry form (vouchers, cards, transfers): the function
// keys of the keyboard line, Esc, the hidden ID and date fields, the opening
// modes a statement uses (new, edit, delete) and the refresh of the open
// windows after a save or delete.

#include "data/PencereAdlari.h"
#include "data/uKayit.h"
#include "platform/WindowRegistry.h"

#include <QDate>
#include <QStringList>
#include <QWidget>

class QAbstractButton;
class QLineEdit;

namespace kv {

class DateEdit;
class FunctionKeys;
class EnterAsTab;

class GirisFormu : public QWidget
{
    Q_OBJECT
public:
    /// formAdi: the form's class name, a constant of data/PencereAdlari.h
    /// (pencere::TfrmKasaTahsilat); it names the guard order.
    GirisFormu(QLatin1StringView formAdi, QWidget *parent = nullptr);

    QString formAdi() const { return m_formAdi; }

    /// The hidden ID field: empty for a new record, the row's ID once saved.
    QString kayitId() const;
    qint64 kayitIdSayi() const;
    void setKayitId(qint64 id);
    void clearKayitId();
    bool duzenlemeModu() const { return !kayitId().trimmed().isEmpty(); }

    /// The hidden date field txtTarihKont: the day the form was shown.
    QDate tarihKont() const { return m_tarihKont; }
    void setTarihKont(const QDate &d) { m_tarihKont = d; }

    Preset::Mode acilisModu() const { return m_mod; }

    /// A save request with the form's guard order and dates filled in.
    KayitIstegi kayitIstegi(const QDateTime &kayitTarihi = QDateTime()) const;
    SilmeIstegi silmeIstegi(const QDateTime &kayitTarihi = QDateTime()) const;

    FunctionKeys *keys() const { return m_keys; }
    EnterAsTab *enterAsTab() const { return m_enter; }

    /// Calls the refresh command of each open window, in the order given.
    static void yenile(const QStringList &pencereler) { Windows::refresh(pencereler); }

protected:
    /// Binds F2 new, F3 save, F5 delete, F6 close, F8 print and Esc (close)
    /// to the buttons given (nullptr skips one).
    void tuslariBagla(QAbstractButton *yeni, QAbstractButton *kaydet, QAbstractButton *sil,
                      QAbstractButton *kapat, QAbstractButton *yazdir = nullptr);
    // Fields that entry forms share, named ad (the name tests and presets use).
    /// A hidden field: a value the form keeps for itself or takes from its opener.
    QLineEdit *gizliAlan(const QString &ad);
    /// A code shown read-only, at most 20 characters: a new record draws its
    /// code at the save, an edited one keeps it.
    QLineEdit *kodAlani(const QString &ad);
    /// A date field that may be left empty (an empty date is not stored).
    DateEdit *tarihAlani(const QString &ad);

    /// A due date the user gave or changed must not lie before today; a stored
    /// or preset one that was left as it is passes. Otherwise "VADE TARİHİ için
    /// ileri bir tarih seçmelisiniz." and the focus on the field.
    bool vadeKontrol(DateEdit *vade);

    /// F12 puts the focus on the client picker (transfer forms: the source),
    /// F11 on the cash box or account picker (transfer forms: the target).
    void secicileriBagla(QWidget *f12, QWidget *f11 = nullptr);
    /// Applies the opening mode: New keeps the form empty; Edit and Delete load
    /// the row (kayitYukle) and, for Delete, disable saving.
    void acilisAyariUygula(const Preset &p);
    /// The buttons of an opening mode: New only disables deleting; Edit allows
    /// saving and Delete deleting, and neither a new record.
    void dugmeleriModaGore(Preset::Mode mod, QAbstractButton *yeni, QAbstractButton *kaydet, QAbstractButton *sil);
    /// Loads the row into the fields (edit and delete mode). Returns false when
    /// the row no longer exists.
    virtual bool kayitYukle(qint64 id);
    /// Runs each time the program shows the form, not when the window system
    /// shows it again (after a minimise): the place to set the focus and
    /// re-read the lists the form shows.
    virtual void gosterildi() {}
    void showEvent(QShowEvent *e) override;

private:
    QLatin1StringView m_formAdi;
    QLineEdit *m_txtID;
    QDate m_tarihKont;
    Preset::Mode m_mod = Preset::New;
    FunctionKeys *m_keys;
    EnterAsTab *m_enter;
};

} // namespace kv
