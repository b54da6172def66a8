/*
 * Makes the operation name fields as children of the form, under fixed object names, and carries a
 * picker's key as text in an ID field that secili then tests.
 */
#include "cash/GirisParcalari.h"

#include "data/uSeciciler.h"
#include "platform/LookupCombo.h"

#include <QLineEdit>
#include <QToolButton>

namespace kv {

IslemAdiAlanlari islemAdiAlanlari(QWidget *form)
{
    IslemAdiAlanlari a;
    a.islemAdi = islemAdiSecici(form);
    a.islemAdi->setObjectName(QStringLiteral("txtIslemAdi"));
    a.gider = new QToolButton(form);
    a.gider->setObjectName(QStringLiteral("btnGider"));
    a.gider->setText(QStringLiteral("..."));
    a.gider->setFocusPolicy(Qt::NoFocus);
    a.evrakNo = new QLineEdit(form);
    a.evrakNo->setObjectName(QStringLiteral("txtEvrakNo"));
    a.evrakNo->setMaxLength(20);
    return a;
}

bool secili(const QLineEdit *id)
{
    // Blanks around the text do not count, so " 0 " is no choice either.
    const QString t = id->text().trimmed();
    return !t.isEmpty() && t != QLatin1String("0");
}

void aynala(LookupCombo *secici, QLineEdit *id)
{
    // The field follows later changes only; a key the picker already holds is not copied here.
    QObject::connect(secici, &LookupCombo::keyValueChanged, id,
                     [id](const QVariant &k) { id->setText(k.isValid() && !k.isNull() ? k.toString() : QString()); });
}

} // namespace kv
