#pragma once
// The pickers of the entry forms, bound to the data module's lookup queries,
// so that every form offers the same lists the same way.

#include <QString>

class QComboBox;
class QWidget;

namespace kv {

class LookupCombo;
class FixedListCombo;

/// Active clients by title (QryCariLookup), the code beside it; key ID.
LookupCombo *cariSecici(QWidget *parent);
/// Chooses a stored row's client in a client picker. A client the picker does
/// not offer (a passive one) is held with its stored title, so that the row
/// opens and saves like any other. False when no client has that ID.
bool cariSec(LookupCombo *secici, qint64 cariId);
/// The cash boxes the signed-in user may see (QryKasaLookup) by name; key ID.
LookupCombo *kasaSecici(QWidget *parent);
/// The bank accounts the signed-in user may see (QryHesapLookup) by bank; key ID.
LookupCombo *hesapSecici(QWidget *parent);
/// What a print names the account chosen in an account picker by: its bank
/// and its IBAN ("ZİRAAT - TR12..."); empty when none is chosen.
QString hesapSecimMetni(const LookupCombo *hesapSecici);
/// Operation names (QryIslemAdiLook); key and shown text ISLEMADI.
LookupCombo *islemAdiSecici(QWidget *parent);
/// Currencies of TBLPARABIRIM in ID order; item 0 "TL". Fills QryParaBirim.
FixedListCombo *dovizSecici(QWidget *parent);
/// The twelve month names; item index = month - 1.
FixedListCombo *ayAdiSecici(QWidget *parent);
/// The month of an entry form: the twelve names offered, or any text of at
/// most the 10 characters of ISLEMAYI; no choice at first.
QComboBox *ayAdiAlani(QWidget *parent);

/// The small button beside an operation-name picker: the operation names
/// window, modal and owned by `owner` (when it is registered); the shared
/// lookup is read again afterwards, so the names it saved can be picked.
void islemAdlariPenceresi(QWidget *owner);

/// The user a cash box or bank account is assigned to (every user, the shared
/// user list; key ID, shown KULLANICIADI). Read-only for users who are not
/// "Yönetici": entering it tells them "Değişiklik için Yönetici oturumu
/// açmalısınız...".
LookupCombo *tanimliKullaniciSecici(QWidget *parent);

/// Reads every user into the shared user list (QryKullaniciList), whatever
/// a sign-in or a database switch left in it: the user columns and pickers
/// show every user's name.
void kullaniciListesiniAc();

/// Opens a lookup query when it is closed (a window may open before the login
/// has opened it, e.g. in tests).
void lookupAc(const QString &queryName);

} // namespace kv
