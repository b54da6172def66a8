/*
 * Builds the selection fields of the forms: clients, cash boxes, accounts, operation names, users,
 * currencies and months. The lookup fields take a query of the shared data module as their model,
 * so fields on the same query share its rows; secici opens that query through lookupAc before it
 * creates the field. Database errors are caught here, so a form still opens, with an empty or a
 * built-in list.
 */
#include "data/uSeciciler.h"
#include <QFocusEvent>
#include "platform/Messages.h"
#include "data/uGlobals.h"

#include "data/KodDegerleri.h"
#include "data/uDmDac.h"
#include "data/PencereAdlari.h"
#include "platform/LookupCombo.h"
#include "platform/WindowRegistry.h"

#include <QComboBox>
#include <QLineEdit>

namespace kv {

// An open query is left alone, so its rows are not refreshed here. An unknown name or a missing
// connection also ends the call quietly.
void lookupAc(const QString &queryName)
{
    TfrmDmDac *dm = TfrmDmDac::create();
    DataQuery *q = dm->query(queryName);
    if (!q || q->isOpen() || !dm->bagli())
        return;
    try {
        // resetSql is called only when no statement is set, so one that a window has put there
        // survives. If the text is still empty, the query stays closed.
        if (q->sql().isEmpty())
            q->resetSql();
        if (!q->sql().isEmpty())
            q->open();
    } catch (const fb::Error &) {
        // an empty list; the form still opens
    }
}

void islemAdlariPenceresi(QWidget *owner)
{
    const QString ad = pencere::TfrmIslemAdiTnm;
    if (!Windows::isRegistered(ad))
        return;
    Preset p;
    p.modal = true;
    p.owner = owner;
    Windows::open(ad, p);
    try {
        // Opened again after the modal window, so that names changed there can reach the selectors
        // that use this query.
        TfrmDmDac::create()->QryIslemAdiLook.open();
    } catch (const fb::Error &) {
    }
}

namespace {
// Tells a user who may not change it why the field does not take their typing.
class YoneticiUyarisi : public QObject
{
public:
    using QObject::QObject;
    // The event is passed on in every case; this filter only adds a message. The user type is
    // checked at each focus, not once at creation.
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::FocusIn && !yoneticiMi()) {
            // not when the window only comes back to the front after the message
            const Qt::FocusReason why = static_cast<QFocusEvent *>(e)->reason();
            // Closing the message box gives the focus back with the window activation reason;
            // without this test the message would reappear each time it is closed. Entering by
            // mouse or Tab still shows it.
            if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason && why != Qt::OtherFocusReason)
                msg::show(QStringLiteral("Değişiklik için Yönetici oturumu açmalısınız..."), QStringLiteral("Yönetici"),
                          msg::Icon::Information, msg::Buttons::Ok, msg::Answer::Ok,
                          qobject_cast<QWidget *>(o) ? qobject_cast<QWidget *>(o)->window() : nullptr);
        }
        return QObject::eventFilter(o, e);
    }
};
} // namespace

LookupCombo *tanimliKullaniciSecici(QWidget *parent)
{
    kullaniciListesiniAc();
    auto *c = new LookupCombo(parent);
    c->setObjectName(QStringLiteral("txtKullanici"));
    c->setModel(&TfrmDmDac::create()->QryKullaniciList, QStringLiteral("ID"), QStringLiteral("KULLANICIADI"));
    c->setListHeaderVisible(false);
    if (!yoneticiMi()) {
        c->setReadOnly(true);
        // The filter sits on the inner line edit, which takes the keyboard focus, and is a child
        // of the combo, so it is deleted with it.
        c->lineEdit()->installEventFilter(new YoneticiUyarisi(c));
    }
    return c;
}

// Unlike lookupAc, this does not skip an open query: statement and bindings are reset first, so no
// earlier filter narrows the list. After an error the query is closed.
void kullaniciListesiniAc()
{
    TfrmDmDac *dm = TfrmDmDac::create();
    if (!dm->bagli())
        return;
    try {
        dm->QryKullaniciList.resetSql();
        dm->QryKullaniciList.clearBindings();
        dm->QryKullaniciList.open();
    } catch (const fb::Error &) {
        dm->QryKullaniciList.close();
    }
}

namespace {
// `key` is the field that identifies a row, `shown` the one displayed in the field, and `list` the
// columns of the drop-down; an empty `list` keeps the combo's default.
LookupCombo *secici(QWidget *parent, const QString &query, const QString &key, const QString &shown,
                    const QStringList &list)
{
    lookupAc(query);
    auto *c = new LookupCombo(parent);
    c->setModel(TfrmDmDac::create()->query(query), key, shown);
    if (!list.isEmpty())
        c->setListFields(list);
    c->setListHeaderVisible(false);
    return c;
}
} // namespace

LookupCombo *cariSecici(QWidget *parent)
{
    auto *c = secici(parent, QStringLiteral("QryCariLookup"), QStringLiteral("ID"), QStringLiteral("UNVANSIRKET"),
                     {QStringLiteral("UNVANSIRKET"), QStringLiteral("CARIKOD")});
    c->setUpperCase(true);
    return c;
}

// Selects a client and tells whether one is now set. An ID of 0 or less clears the field and gives
// false.
bool cariSec(LookupCombo *secici, qint64 cariId)
{
    if (cariId <= 0) {
        secici->clear();
        return false;
    }
    if (secici->setKeyValue(cariId))
        return true;
    TfrmDmDac *dm = TfrmDmDac::create();
    try {
        // The client may be missing from the lookup's rows, so its name is read straight from the
        // table and held with the key. No row or a database error gives false.
        fb::Query q(dm->FDTransSORGU, QStringLiteral("SELECT UNVANSIRKET FROM TBLCARIKAYIT WHERE ID = :CID"));
        q.bind(QStringLiteral("CID"), cariId).open();
        if (q.isEmpty())
            return false;
        secici->holdKey(cariId, q.value(QStringLiteral("UNVANSIRKET")).toString());
        return true;
    } catch (const fb::Error &) {
        return false;
    }
}

LookupCombo *kasaSecici(QWidget *parent)
{
    return secici(parent, QStringLiteral("QryKasaLookup"), QStringLiteral("ID"), QStringLiteral("KASAADI"),
                  {QStringLiteral("KASAADI"), QStringLiteral("KASAKOD")});
}

LookupCombo *hesapSecici(QWidget *parent)
{
    return secici(parent, QStringLiteral("QryHesapLookup"), QStringLiteral("ID"), QStringLiteral("BANKAADI"),
                  {QStringLiteral("BANKAADI"), QStringLiteral("IBANNO")});
}

QString hesapSecimMetni(const LookupCombo *c)
{
    if (!c)
        return QString();
    const QString banka = c->text().trimmed();
    const QString iban = c->value(QStringLiteral("IBANNO")).toString().trimmed();
    // At least one part is empty here, so joining them yields the other alone, without a stray
    // dash. "Banka" and "TR12" would give "Banka - TR12".
    if (iban.isEmpty() || banka.isEmpty())
        return banka + iban;
    return banka + QStringLiteral(" - ") + iban;
}

LookupCombo *islemAdiSecici(QWidget *parent)
{
    // Key and shown field are the same, so the selected key is the name itself and not an ID.
    auto *c = secici(parent, QStringLiteral("QryIslemAdiLook"), QStringLiteral("ISLEMADI"),
                     QStringLiteral("ISLEMADI"), {QStringLiteral("ISLEMADI")});
    c->setUpperCase(true);
    return c;
}

FixedListCombo *dovizSecici(QWidget *parent)
{
    auto *c = new FixedListCombo(parent);
    QStringList items;
    TfrmDmDac *dm = TfrmDmDac::create();
    try {
        if (dm->bagli()) {
            dm->QryParaBirim.setSql(QStringLiteral("select * from TBLPARABIRIM ORDER BY ID"));
            dm->QryParaBirim.open();
            for (int r = 0; r < dm->QryParaBirim.count(); ++r)
                items << dm->QryParaBirim.value(r, QStringLiteral("PARAADI")).toString().trimmed();
        }
    } catch (const fb::Error &) {
    }
    // Covers a missing connection, an error and an empty table alike. The first entry is
    // preselected below, so the order by ID decides the default currency, and here it is
    // doviz::tl().
    if (items.isEmpty())
        items << doviz::tl() << doviz::dolar() << doviz::euro();
    c->setItems(items);
    c->setItemIndex(0);
    return c;
}

QComboBox *ayAdiAlani(QWidget *parent)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QStringLiteral("txtIslemAyi"));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->addItems(AyAdlari());
    c->lineEdit()->setMaxLength(10); // ISLEMAYI is VARCHAR(10)
    // Qt selects the first entry when items are added to an empty combo, so this must come after
    // addItems for the field to start blank.
    c->setCurrentIndex(-1);
    return c;
}

FixedListCombo *ayAdiSecici(QWidget *parent)
{
    auto *c = new FixedListCombo(parent);
    c->setItems(AyAdlari());
    return c;
}

} // namespace kv
