#include "data/uGirisFormu.h"

#include "data/PencereAdlari.h"
#include "platform/Edits.h"
#include "platform/FormKit.h"
#include "platform/Messages.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QShowEvent>

namespace kv {

GirisFormu::GirisFormu(QLatin1StringView formAdi, QWidget *parent)
    : QWidget(parent), m_formAdi(formAdi), m_txtID(new QLineEdit(this)),
      m_tarihKont(QDate::currentDate()), m_keys(new FunctionKeys(this)), m_enter(new EnterAsTab(this))
{
    setObjectName(formAdi);
    m_txtID->setObjectName(QStringLiteral("txtID"));
    m_txtID->hide();
    setAttribute(Qt::WA_DeleteOnClose, true);
}

QString GirisFormu::kayitId() const { return m_txtID->text(); }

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

void GirisFormu::acilisAyariUygula(const Preset &p)
{
    m_mod = p.mode;
    if (p.mode != Preset::New && p.id > 0) {
        if (kayitYukle(p.id))
            setKayitId(p.id);
    }
}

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

void GirisFormu::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (!e->spontaneous()) {
        singleLineFields(this);
        gosterildi();
    }
}

} // namespace kv
