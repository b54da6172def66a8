/*
 * Makes the bank windows known to the registry by name, so that a menu can open them without
 * including their classes. Each registration stores a function that builds the window on demand;
 * no window is created here. Entry forms share one template, while the statement and the two lists
 * are registered singly as tabs with a caption. Menu states read before this has run would show
 * the bank commands as disabled.
 */
#include "platform/Registrations.h"

#include "bank/BankadanKasaya.h"
#include "bank/uBnkGelenHavale.h"
#include "bank/uBnkGidenHavale.h"
#include "bank/uBnkHesapAcilis.h"
#include "bank/uBnkHesapCikis.h"
#include "bank/uBnkHesapGiris.h"
#include "bank/uBnkHesapHareket.h"
#include "bank/uBnkHesapKayit.h"
#include "bank/uBnkHesapList.h"
#include "bank/uBnkHesapToplu.h"
#include "bank/uBnkHesapVirman.h"
#include "bank/uSiraliHesapHarList.h"
#include "data/PencereAdlari.h"
#include "platform/WindowRegistry.h"

namespace kv {

namespace {
// T must derive from QWidget and be constructible from a Preset alone.
template <class T>
void giris(QLatin1StringView ad)
{
    // entry forms take the opener's preset from the registry
    Windows::registerWindow(ad, WindowKind::Entry, [](const Preset &p) -> QWidget * { return new T(p); });
}
} // namespace

void registerBankWindows()
{
    giris<TfrmBnkHesapKayit>(pencere::TfrmBnkHesapKayit);
    giris<TfrmBnkHesapGiris>(pencere::TfrmBnkHesapGiris);
    giris<TfrmBnkHesapCikis>(pencere::TfrmBnkHesapCikis);
    giris<TfrmBnkHesapAcilis>(pencere::TfrmBnkHesapAcilis);
    giris<TfrmBnkGelenHavale>(pencere::TfrmBnkGelenHavale);
    giris<TfrmBnkGidenHavale>(pencere::TfrmBnkGidenHavale);
    giris<TfrmBnkHesapVirman>(pencere::TfrmBnkHesapVirman);
    giris<TfrmBankadanKasaya>(pencere::TfrmBankadanKasaya);
    giris<TfrmBnkHesapToplu>(pencere::TfrmBnkHesapToplu);
    // The statement is built from the opener's preset; the two lists below ignore theirs.
    Windows::registerWindow(pencere::TfrmBnkHesapHareket, WindowKind::Tab,
                            [](const Preset &p) -> QWidget * { return new TfrmBnkHesapHareket(p); },
                            QStringLiteral("Hesap Ekstre"));
    Windows::registerWindow(pencere::TfrmBnkHesapList, WindowKind::Tab,
                            [](const Preset &) -> QWidget * { return new TfrmBnkHesapList; },
                            QStringLiteral("Hesap Listesi"));
    Windows::registerWindow(pencere::TfrmSiraliHesapHarList, WindowKind::Tab,
                            [](const Preset &) -> QWidget * { return new TfrmSiraliHesapHarList; },
                            QStringLiteral("Hesap Hareket Listesi"));
}

} // namespace kv
