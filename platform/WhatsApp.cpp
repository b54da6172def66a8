/*
 * Holds the program's sender in a guarded pointer, which turns null by itself when the sender is
 * destroyed, and turns numbers into chat IDs and back by adding or matching the "@c.us" ending.
 */
#include "platform/WhatsApp.h"

#include <QPointer>
#include <QRegularExpression>

namespace kv {

namespace {
QPointer<WhatsAppGonderici> &gonderici()
{
    static QPointer<WhatsAppGonderici> g;
    return g;
}
} // namespace

WhatsAppGonderici *whatsApp() { return gonderici().data(); }

void setWhatsApp(WhatsAppGonderici *g) { gonderici() = g; }

QString whatsAppSohbetNo(const QString &numara) { return numara + QStringLiteral("@c.us"); }

QString whatsAppNumarasi(const QString &sohbet)
{
    static const QRegularExpression re(QStringLiteral("^([0-9]+)@c\\.us$"));
    const QRegularExpressionMatch m = re.match(sohbet.trimmed());
    return m.hasMatch() ? m.captured(1) : QString();
}

} // namespace kv
