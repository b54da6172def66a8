#include "cash/GirisParcalari.h"

#include "platform/LookupCombo.h"

#include <QLineEdit>

namespace kv {

bool secili(const QLineEdit *id)
{
    const QString t = id->text().trimmed();
    return !t.isEmpty() && t != QLatin1String("0");
}

void aynala(LookupCombo *secici, QLineEdit *id)
{
    QObject::connect(secici, &LookupCombo::keyValueChanged, id,
                     [id](const QVariant &k) { id->setText(k.isValid() && !k.isNull() ? k.toString() : QString()); });
}

} // namespace kv
