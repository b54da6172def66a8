/*
 * Shared base behaviour of the record entry windows: a hidden line edit holds the ID of the record
 * on screen, and the save and delete requests are built from the form's state. A window is filled
 * through applyPreset(), which runs the opening sequence once: defaults, stored record, preset
 * values, button states, then the acildi() hook. Later steps overwrite earlier ones, so that order
 * decides which value stays. Preset values reach their controls by object name, so a control must
 * carry the name used as its key.
 */
#include "data/uGirisFormu.h"

#include "data/PencereAdlari.h"
#include "data/uGlobals.h"
#include "platform/Edits.h"
#include "platform/EntryFields.h"
#include "platform/FormKit.h"
#include "platform/LookupCombo.h"
#include "platform/Messages.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QShowEvent>
#include <QTimeEdit>

namespace kv {

GirisFormu::GirisFormu(QLatin1StringView formAdi, QWidget *parent, Pencere pencere)
    : QWidget(parent), m_formAdi(formAdi), m_txtID(new QLineEdit(this)),
      m_tarihKont(QDate::currentDate()), m_keys(new FunctionKeys(this)), m_enter(new EnterAsTab(this))
{
    // The same name serves as object name here and as prefix of the command names in kayitIstegi()
    // and silmeIstegi().
    setObjectName(formAdi);
    const Qt::WindowFlags sabit = Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
        | Qt::MSWindowsFixedSizeDialogHint;
    setWindowFlags(pencere == Pencere::Giris ? Qt::Window | Qt::WindowSystemMenuHint | sabit : Qt::Dialog | sabit);
    m_txtID->setObjectName(QStringLiteral("txtID"));
    m_txtID->hide();
    // close() schedules the form's deletion, so pointers to it must not be kept past that point.
    setAttribute(Qt::WA_DeleteOnClose, true);
}

QString GirisFormu::kayitId() const { return m_txtID->text(); }

// Gives 0 when the field is empty or does not hold a number.
qint64 GirisFormu::kayitIdSayi() const { return m_txtID->text().trimmed().toLongLong(); }

void GirisFormu::setKayitId(qint64 id) { m_txtID->setText(QString::number(id)); }

void GirisFormu::clearKayitId() { m_txtID->clear(); }

KayitIstegi GirisFormu::kayitIstegi(const QDateTime &kayitTarihi) const
{
    KayitIstegi r;
    r.komut = komut::ad(m_formAdi, komut::btnKaydetClick);
    r.formTarihi = m_tarihKont;
    r.kayitTarihi = kayitTarihi;
    r.duzenleme = duzenlemeModu();
    // The lambda keeps a pointer to this form and reads the fields only when called, so the
    // request must not be used after the form is gone.
    r.alanlar = [this] { return fieldsReadable(const_cast<GirisFormu *>(this)); };
    return r;
}

SilmeIstegi GirisFormu::silmeIstegi(const QDateTime &kayitTarihi) const
{
    SilmeIstegi r;
    r.komut = komut::ad(m_formAdi, komut::btnSilClick);
    r.kayitTarihi = kayitTarihi;
    return r;
}

void GirisFormu::tuslariBagla(QAbstractButton *yeni, QAbstractButton *kaydet, QAbstractButton *sil,
                              QAbstractButton *kapat, QAbstractButton *yazdir)
{
    if (yeni) m_keys->bind(Qt::Key_F2, yeni);
    if (kaydet) m_keys->bind(Qt::Key_F3, kaydet);
    if (sil) m_keys->bind(Qt::Key_F5, sil);
    if (kapat) {
        m_keys->bind(Qt::Key_F6, kapat);
        // Escape and F6 both trigger the close button.
        m_keys->bind(Qt::Key_Escape, kapat);
    }
    if (yazdir) m_keys->bind(Qt::Key_F8, yazdir);
}

QLineEdit *GirisFormu::gizliAlan(const QString &ad)
{
    auto *e = new QLineEdit(this);
    e->setObjectName(ad);
    e->hide();
    return e;
}

QLineEdit *GirisFormu::kodAlani(const QString &ad)
{
    auto *e = new QLineEdit(this);
    e->setObjectName(ad);
    e->setReadOnly(true);
    e->setMaxLength(20);
    return e;
}

DateEdit *GirisFormu::tarihAlani(const QString &ad)
{
    auto *d = new DateEdit(this);
    d->setObjectName(ad);
    d->setAllowEmpty(true);
    return d;
}

// Rejects only a date that was modified, is valid and lies before today. On 10 March an edited 9
// March is refused while 10 March passes; an empty date or one left unmodified passes too.
bool GirisFormu::vadeKontrol(DateEdit *vade)
{
    if (!vade->isModified() || !vade->value().isValid() || vade->value() >= QDate::currentDate())
        return true;
    msg::show(QStringLiteral("VADE TARİHİ için ileri bir tarih seçmelisiniz."), QStringLiteral("Eksik Bilgi"),
              msg::Icon::Warning);
    vade->setFocus();
    return false;
}

void GirisFormu::secicileriBagla(QWidget *f12, QWidget *f11)
{
    if (f12) m_keys->bindFocus(Qt::Key_F12, f12);
    if (f11) m_keys->bindFocus(Qt::Key_F11, f11);
}

// The ID is set only after kayitYukle() succeeds, so a failed load leaves the ID field as it was.
// The base kayitYukle() returns false, which means a form without its own override gets no ID
// here.
void GirisFormu::acilisAyariUygula(const Preset &p)
{
    m_acildi = true; // a form that applies its opening itself is not opened again
    m_mod = p.mode;
    if (p.mode != Preset::New && p.id > 0) {
        if (kayitYukle(p.id))
            setKayitId(p.id);
    }
}

// A new record only disables delete and leaves the other two buttons as they are. Otherwise new is
// off, save is on only for Edit and delete only for Delete; another mode turns all three off.
void GirisFormu::dugmeleriModaGore(Preset::Mode mod, QAbstractButton *yeni, QAbstractButton *kaydet,
                                   QAbstractButton *sil)
{
    if (mod == Preset::New) {
        sil->setEnabled(false);
        return;
    }
    yeni->setEnabled(false);
    kaydet->setEnabled(mod == Preset::Edit);
    sil->setEnabled(mod == Preset::Delete);
}

bool GirisFormu::kayitYukle(qint64) { return false; }

// Both early returns leave TarihYil, TarihAy and TarihGun at their previous values. Months count
// from 1 and list rows from 0, so a March date selects row 2.
void GirisFormu::tarihtenAySec(QComboBox *ay, const QDate &d, bool ayiKoru)
{
    if (ayiKoru)
        return;
    if (!d.isValid()) {
        ay->setCurrentIndex(-1);
        if (ay->isEditable())
            ay->clearEditText();
        return;
    }
    TarihYil = static_cast<unsigned short>(d.year());
    TarihAy = static_cast<unsigned short>(d.month());
    TarihGun = static_cast<unsigned short>(d.day());
    ay->setCurrentIndex(TarihAy - 1);
}

bool GirisFormu::tarihVar(DateEdit *tarih)
{
    return tarih->value().isValid() || eksik(QStringLiteral("İŞLEM TARİHİ Bilgisi Seçilmelidir."), tarih);
}

// Returns false in every case, so a check can show its message and fail in one expression, as
// tarihVar() does.
bool GirisFormu::eksik(const QString &metin, QWidget *odak, const QString &baslik)
{
    msg::show(metin, baslik, msg::Icon::Warning);
    if (odak)
        odak->setFocus();
    return false;
}

QDateTime GirisFormu::kontrolTarihi(const DateEdit *tarih)
{
    const QDate d = tarih->value();
    return d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
}

// Closes on Kaydedildi and Kaydedilmedi; with another result the form stays open. The result sits
// in a local, and deletion on close is deferred to the event loop, so returning it is still valid.
Sonuc GirisFormu::silVeKapat(const SilmeIstegi &s)
{
    const Sonuc sonuc = sil(s);
    if (sonuc == Sonuc::Kaydedildi || sonuc == Sonuc::Kaydedilmedi)
        close();
    return sonuc;
}

void GirisFormu::acilisUygula(const Preset &p)
{
    varsayilanlar();
    acilisAyariUygula(p);
    degerleriUygula(p.values);
    auto dugme = [this](const char *ad) { return findChild<QAbstractButton *>(QLatin1String(ad)); };
    QAbstractButton *yeni = dugme("btnYeni"), *kaydet = dugme("btnKaydet"), *sil = dugme("btnSil");
    // The states are applied only if all three buttons exist under these names, because
    // dugmeleriModaGore() does not test for null.
    if (yeni && kaydet && sil)
        dugmeleriModaGore(p.mode, yeni, kaydet, sil);
    acildi(p);
}

void GirisFormu::applyPreset(const Preset &p)
{
    if (!m_acildi)
        acilisUygula(p);
}

namespace {

QString metin(const QVariant &v) { return v.isValid() && !v.isNull() ? v.toString().trimmed() : QString(); }

// Decides by the stored type, not the content: the number 15 is an ID, the string "15" a text key.
bool sayiMi(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

void seciciyeUygula(LookupCombo *c, const QVariant &v)
{
    // a picker holds an ID (client, box, account) or a text key (operation name)
    const bool tutuldu = sayiMi(v) ? v.toLongLong() > 0 && c->setKeyValue(v.toLongLong())
                                   : !metin(v).isEmpty() && c->setKeyValue(metin(v));
    if (!tutuldu)
        c->clear();
}

void listeyeUygula(QComboBox *c, const QVariant &v)
{
    const QString t = metin(v);
    if (auto *f = qobject_cast<FixedListCombo *>(c)) {
        if (t.isEmpty() || !f->setItemText(t))
            f->setItemIndex(-1);
        return;
    }
    // MatchFixedString compares whole texts without regard to case.
    const int i = t.isEmpty() ? -1 : c->findText(t, Qt::MatchFixedString);
    if (i >= 0)
        c->setCurrentIndex(i);
    else if (c->isEditable())
        c->setEditText(t); // a month name of the user's own
    else
        c->setCurrentIndex(-1);
}

} // namespace

// Column names are first translated to control names; if both are present, the value under the
// control name is used. Keys without a matching widget are skipped.
void GirisFormu::degerleriUygula(const QVariantMap &values)
{
    QVariantMap v = values;
    static const std::pair<const char *, const char *> kolonlar[] = {
        {"CARIID", "txtUnvanSirket"}, {"KASAID", "txtKasaBilgisi"}, {"HESAPID", "txtHesapBilgisi"},
        {"TARIH", "txtTarih"},        {"SAAT", "txtSaat"},          {"DOVIZ", "txtParaAdi"}};
    for (const auto &[kolon, kontrol] : kolonlar)
        if (v.contains(QLatin1String(kolon)) && !v.contains(QLatin1String(kontrol)))
            v.insert(QLatin1String(kontrol), v.take(QLatin1String(kolon)));

    const QString isaret = QStringLiteral("EditDonemDegistir");
    QStringList sira;
    // These are applied first and in this order, so a given month comes after the date hook and is
    // not overwritten by it. The rest follow in key order, with the marker last.
    for (const char *ad : {"txtKasaBilgisi", "txtHesapBilgisi", "txtUnvanSirket", "txtTarih", "txtSaat", "txtIslemAyi"})
        if (v.contains(QLatin1String(ad)))
            sira << QLatin1String(ad);
    for (auto it = v.cbegin(); it != v.cend(); ++it)
        if (!sira.contains(it.key()) && it.key() != isaret)
            sira << it.key();
    if (v.contains(isaret))
        sira << isaret;

    for (const QString &ad : sira) {
        QWidget *w = findChild<QWidget *>(ad);
        const QVariant deger = v.value(ad);
        if (!w)
            continue;
        // qobject_cast also accepts derived classes, so specific types are tested before general
        // ones such as QComboBox, QPlainTextEdit and QLineEdit.
        if (auto *c = qobject_cast<LookupCombo *>(w)) {
            seciciyeUygula(c, deger);
        } else if (auto *c = qobject_cast<QComboBox *>(w)) {
            listeyeUygula(c, deger);
        } else if (auto *d = qobject_cast<DateEdit *>(w)) {
            d->setValue(deger.toDate());
            if (ad == QLatin1String("txtTarih"))
                tarihUygulandi(d->value()); // also when the date was already shown
        } else if (auto *t = qobject_cast<QTimeEdit *>(w)) {
            const QTime s = deger.toTime();
            // Seconds are dropped, 14:35:50 becoming 14:35, and an invalid time becomes 00:00.
            t->setTime(s.isValid() ? QTime(s.hour(), s.minute()) : QTime(0, 0));
        } else if (auto *a = qobject_cast<AmountEdit *>(w)) {
            a->setValue(deger.toDouble());
        } else if (auto *m = qobject_cast<MemoEdit *>(w)) {
            m->setText(metin(deger));
        } else if (auto *m = qobject_cast<QPlainTextEdit *>(w)) {
            m->setPlainText(metin(deger));
        } else if (auto *e = qobject_cast<QLineEdit *>(w)) {
            e->setText(metin(deger));
        }
    }
}

void GirisFormu::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Spontaneous show events come from the window system, such as restoring a minimised window,
    // and must not repeat this setup.
    if (!e->spontaneous()) {
        singleLineFields(this);
        gosterildi();
    }
}

} // namespace kv
