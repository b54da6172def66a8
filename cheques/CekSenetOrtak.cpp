/*
 * Sets up the client and currency pickers for the cheque and note windows and rereads a single
 * item through the data module.
 */
#include "cheques/CekSenetOrtak.h"

#include "data/DataQuery.h"
#include "data/KodDegerleri.h"
#include "data/uDmDac.h"
#include "data/uSeciciler.h"
#include "platform/LookupCombo.h"

#include <QLineEdit>

namespace kv {

LookupCombo *cariSecimi(QWidget *form)
{
    if (auto *id = form->findChild<QLineEdit *>(QStringLiteral("txtID")))
        id->setObjectName(QStringLiteral("EditID"));
    LookupCombo *c = cariSecici(form);
    c->setObjectName(QStringLiteral("txtUnvanSirket"));
    c->setToolTip(QStringLiteral("Cari Seçimi"));
    c->setDropDownRows(20);
    return c;
}

FixedListCombo *cekDovizSecici(QWidget *parent)
{
    FixedListCombo *c = dovizSecici(parent);
    QStringList ucu;
    for (const QString &d : c->items())
        if (d == doviz::tl() || d == doviz::dolar() || d == doviz::euro())
            ucu << d;
    // Of a list TL, STERLIN, EURO only TL and EURO remain and TL is preselected; with none left,
    // index -1 selects nothing.
    c->setItems(ucu);
    c->setItemIndex(ucu.isEmpty() ? -1 : 0);
    return c;
}

DataQuery *kalemiOku(const CekSenetTanimi &t, qint64 id)
{
    if (id <= 0)
        return nullptr;
    DataQuery *q = TfrmDmDac::create()->query(t.bulSorgusu);
    if (!q)
        return nullptr;
    try {
        q->clearBindings();
        q->bind(t.bulParametre, id);
        q->open();
    } catch (const fb::Error &) {
        // A failed read is closed and answered with nullptr, as for a deleted item, so callers
        // need one check and no handler for fb::Error.
        q->close();
        return nullptr;
    }
    q->first();
    return q->isEmpty() ? nullptr : q;
}

} // namespace kv
