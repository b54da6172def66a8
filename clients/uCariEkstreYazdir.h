#pragma once
// The client statements the statement window prints, and that its WhatsApp
// and e-mail sends export as PDF: nine prints through the report layouts,
// each preparing the data module's print master (one client or every active
// client), the queries its layout reads and the texts the window fills.
//
//   EkstreSecimi s = frmCariHarList->ekstreSecimi();
//   RaporIstegi i = ekstreIstegi(EkstreBaskisi::A4, s, cariId);
//   raporOnizle(ekstreBaskisi(EkstreBaskisi::A4).bilesen, i, parent);

#include "data/uRaporlar.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace kv {

/// The prints, in the order of the "Yazdır" menu.
enum class EkstreBaskisi {
    A4,
    A5,
    Aylik,
    IslemAdiToplamlari,
    AylikTumCariler,
    TumCariler,
    AylikBorcOzet,
    AylikBorcDurum,
    A4Borc,
};

struct EkstreBaskiTanimi
{
    EkstreBaskisi tur;
    QString baslik;     ///< the menu caption
    QString bilesen;    ///< the report object
    bool cari = false;  ///< needs the chosen client (one-client print)
    bool ay = false;    ///< needs a month
    QString dosyaOnEki; ///< PDF name prefix of its WhatsApp send; empty: not sent
};

/// The nine prints in menu order.
const QList<EkstreBaskiTanimi> &ekstreBaskilari();
const EkstreBaskiTanimi &ekstreBaskisi(EkstreBaskisi tur);

/// What a statement print takes from the statement window.
struct EkstreSecimi
{
    EkstreBaskiAyari ayar; ///< range, currency by position, the user's type
    QString paraAdi;       ///< the currency text for "MmParaAdi" ("TL" when empty)
    QString ay;            ///< the month name chosen, empty when none
    QString cariNot;       ///< the note for "CariNot"
};

/// Points the print master at the client (or at every active client for the
/// all-client prints; none for the two summaries), opens the queries the
/// layout reads and returns the request with its texts. Throws fb::Error.
RaporIstegi ekstreIstegi(EkstreBaskisi tur, const EkstreSecimi &secim, qint64 cariId = 0);

/// A client as the sends need it.
struct EkstreCarisi
{
    qint64 id = 0;
    QString unvan;
    QString cepTel;
    QString email; ///< empty when NULL or blank
    bool aktif = false;
};
/// The client's record, or nothing when there is no such client. Throws fb::Error.
std::optional<EkstreCarisi> ekstreCarisi(qint64 id);

/// The PDF a send writes: PdfYolu + the print's prefix (for the monthly
/// statement the month and " Ayı ") + a safe form of the title + " (" + the
/// client's ID + ").pdf", so that two clients of one title get two files.
QString ekstrePdfYolu(EkstreBaskisi tur, const QString &ay, const EkstreCarisi &cari);

/// Builds the one-client print and writes it to `path` (replaced when it
/// exists), or into `pdf` when path is empty. False with the reason in `hata`.
bool ekstrePdf(EkstreBaskisi tur, const EkstreSecimi &secim, qint64 cariId, const QString &path,
               QByteArray *pdf, QString *hata);

/// The debts-only flag of the print detail, set for as long as it lives.
class SadeceBorclarKapsami
{
public:
    explicit SadeceBorclarKapsami(bool acik);
    ~SadeceBorclarKapsami();
    SadeceBorclarKapsami(const SadeceBorclarKapsami &) = delete;
    SadeceBorclarKapsami &operator=(const SadeceBorclarKapsami &) = delete;
};

} // namespace kv
