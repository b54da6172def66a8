#pragma once
// A list or statement window stand-in that only records, by name, when it is
// told to refresh: tests see which windows a save refreshes, in which order.

#include "platform/WindowRegistry.h"

#include <QStringList>
#include <QWidget>

class YenilenenListe : public QWidget, public kv::Refreshable
{
public:
    YenilenenListe(const QString &ad, QStringList *kayit) : m_ad(ad), m_kayit(kayit) {}
    void barYenileClick() override { m_kayit->append(m_ad); }

private:
    QString m_ad;
    QStringList *m_kayit;
};

/// Registers the stand-in under each name (a tab window), recording into kayit.
inline void yenilenenleriKaydet(const QStringList &adlar, QStringList *kayit)
{
    for (const QString &ad : adlar)
        kv::Windows::registerWindow(ad, kv::WindowKind::Tab,
                                    [ad, kayit](const kv::Preset &) -> QWidget * { return new YenilenenListe(ad, kayit); });
}
