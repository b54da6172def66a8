#pragma once
// The document of the fee-billing windows: many movements on client accounts
// written as one (the monthly entry of one client, the bulk monthly debt, the
// yearly fee, the instalments and the bulk credit). Every row or none: a
// refusal or a database error anywhere leaves nothing of the batch. Known to
// no window, so that a test, a bench or another PC posts exactly what the
// window does.

#include "platform/fb/Fb.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>
#include <QVector>

#include <functional>

namespace kv {

/// One movement of a batch.
struct CariTopluSatir
{
    qint64 cariId = 0;
    QDate tarih;
    QTime saat;       ///< invalid or 00:00: not stored
    QString ay;       ///< ISLEMAYI; empty: not stored
    QString islemAdi; ///< empty: not stored
    double tutar = 0;
    QString doviz;
    QString aciklama; ///< stored trimmed, empty included
    QString evrakNo;  ///< only with evrakVeVade
    QDate vade;       ///< only with evrakVeVade; invalid: not stored
};

/// A batch of client movements of one kind.
struct CariTopluBelgesi
{
    /// "BD" with the amount in BORC ("C"), else "AD" in ALACAK ("G").
    bool borc = true;
    /// The rows carry a document number, a due date and the due state "D"
    /// (the monthly entry and the bulk debt); otherwise none of the three is
    /// written.
    bool evrakVeVade = false;
    QVector<CariTopluSatir> satirlar;
    /// Called after each row with the rows written so far and the rows to write.
    std::function<void(int yazilan, int toplam)> ilerleme;
};

/// "Hesap bilgisi olmalıdır...": a row without a currency.
QString hesapBilgisiMetni();

/// The checks of every row of the batch: a row without a currency, or dated
/// inside the active lock range, refuses the whole batch (KorumaRed with its
/// message). A window runs them before its confirmation too (onceKontrol).
void cariTopluKontrol(fb::Transaction &tr, const CariTopluBelgesi &b);
/// Writes the batch inside tr, in the order given, each row with the next
/// movement code, after cariTopluKontrol. Returns the rows written.
int cariTopluYaz(fb::Transaction &tr, const CariTopluBelgesi &b);

/// The debit vouchers ("BD") of a client in "TL" that credits have not yet
/// answered in full, by TARIH and ID. A debit is answered by the credits of
/// the client booked to its operation name and month in that currency (a
/// credit, collection or transfer made from the debt keeps both); they settle
/// the debits of that name and month oldest first. The fields of the list
/// (ID, CARIID, ISLEMADI, EVRAKNO, TARIH, SAAT, ISLEMAYI, BORC, DOVIZ, VADESI,
/// ACIKLAMA, ISLEMTIPI shown as "Borç", ILGILINOT) and KALAN, the part still open.
struct AcikBorclar
{
    QStringList alanlar;
    QVector<QVariantList> satirlar;
};
AcikBorclar acikBorcDekontlari(fb::Transaction &tr, qint64 cariId);

} // namespace kv
