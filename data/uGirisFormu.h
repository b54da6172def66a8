#pragma once
// The base of every entry form (vouchers, cards, transfers): its window
// flags, the function keys of the keyboard line, Esc, the hidden ID and date
// fields, the one way an opener opens it (mode, row, field presets by control
// name) and the refresh of the open windows after a save or delete.
//
// A new entry form: derive, build the controls with the conventional names
// (txtUnvanSirket, txtKasaBilgisi, txtTarih, txtSaat, txtIslemAyi,
// txtToplamTutar, txtParaAdi, txtIslemAdi, txtEvrakNo, txtVadeTarihi,
// txtAciklama, EditDonemDegistir; buttons btnYeni, btnKaydet, btnSil), bind
// the keys with tuslariBagla, override varsayilanlar (today, now, "TL"),
// kayitYukle and, where a date chooses the month, tarihUygulandi; register it
// as WindowKind::Entry with a factory that only constructs it: the registry
// applies the opener's preset.

#include "data/PencereAdlari.h"
#include "data/uKayit.h"
#include "platform/WindowRegistry.h"

#include <QDate>
#include <QStringList>
#include <QWidget>

class QAbstractButton;
class QComboBox;
class QLineEdit;

namespace kv {

class DateEdit;
class FunctionKeys;
class EnterAsTab;

class GirisFormu : public QWidget, public PresetForm
{
    Q_OBJECT
public:
    /// How the form's window looks: an entry window (vouchers, cards) or a
    /// modal dialog (definitions, administration); both a fixed size with a
    /// title and a close box only.
    enum class Pencere { Giris, Diyalog };

    /// formAdi: the form's class name, a constant of data/PencereAdlari.h
    /// (pencere::TfrmKasaTahsilat); it names the guard order.
    GirisFormu(QLatin1StringView formAdi, QWidget *parent = nullptr, Pencere pencere = Pencere::Giris);

    /// Opens the form as an opener asks, once: the form's defaults, the
    /// opening mode (Edit and Delete load the row given by id), the field
    /// presets by control name (degerleriUygula), the buttons of the mode
    /// (btnYeni, btnKaydet, btnSil when the form has them), then acildi.
    void acilisUygula(const Preset &p);
    /// The registry's call: acilisUygula unless the form has been opened already.
    void applyPreset(const Preset &p) override;

    /// Sets the controls named in values, in this order: the pickers
    /// (txtKasaBilgisi, txtHesapBilgisi, txtUnvanSirket), the date (which
    /// chooses the month, tarihUygulandi), the time, a preset month after
    /// the date's, every other named control, and EditDonemDegistir (the
    /// marker that keeps the month) last. The movement columns CARIID,
    /// KASAID, HESAPID, TARIH, SAAT and DOVIZ stand for their controls. A
    /// picker given 0, an empty text or a value it does not list is
    /// emptied; texts are trimmed; a time is kept to the minute.
    void degerleriUygula(const QVariantMap &values);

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

    /// The month of a date into the month field (item month - 1) and the shared
    /// scratch TarihYil/TarihAy/TarihGun; an empty date empties the field.
    /// ayiKoru: the field keeps its month (a debt's month, EditDonemDegistir).
    void tarihtenAySec(QComboBox *ay, const QDate &d, bool ayiKoru = false);
    /// The record date is given: an entry without one would escape the
    /// lock-date guard. Otherwise "İŞLEM TARİHİ Bilgisi Seçilmelidir." and the
    /// focus on the field.
    bool tarihVar(DateEdit *tarih);
    /// A required field left out: the warning (caption "Eksik Bilgi" unless
    /// given), the focus on the field when there is one; always false, so a
    /// check ends with `return eksik(...)`.
    static bool eksik(const QString &metin, QWidget *odak = nullptr,
                      const QString &baslik = QStringLiteral("Eksik Bilgi"));
    /// The lock guard's date of a date field (invalid when it is empty).
    static QDateTime kontrolTarihi(const DateEdit *tarih);
    /// Runs a delete and closes the form once the delete ran, whether it
    /// succeeded or not (a refused guard or a "No" keeps it open).
    Sonuc silVeKapat(const SilmeIstegi &s);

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
    /// The form's own values before the opener's: today, now, "TL".
    virtual void varsayilanlar() {}
    /// A preset date was set on txtTarih: the form chooses the month from it.
    virtual void tarihUygulandi(const QDate &) {}
    /// After the opening: what a form adds to its mode.
    virtual void acildi(const Preset &) {}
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
    bool m_acildi = false;
    FunctionKeys *m_keys;
    EnterAsTab *m_enter;
};

} // namespace kv
