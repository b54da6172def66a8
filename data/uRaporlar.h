#pragma once
// The report objects of the main program: every printout by its component
// name, the dataset links through which its layout reads the data module's
// queries, and the one load rule every printing window follows: point the
// links at the prepared queries, clear, load ProgramYolu + "RAPORLAR/" + file
// + ".xml", fill the named texts, then preview or write a PDF.
//
//   RaporIstegi istek;
//   istek.veriler["dbCariListe"] = &frmDmDac->QryCariListe;
//   raporOnizle("rpCariListe", istek, this);

#include "platform/report/Report.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

class QAbstractItemModel;
class QWidget;

namespace kv {

/// A dataset link of the main window.
struct RaporBaglantisi
{
    QString bilesen;         ///< component name, e.g. "dbHesapEksre"
    QString ad;              ///< the name layouts read it by, e.g. "dbHesapEkstre"
    QString varsayilanSorgu; ///< the named query it reads unless a window gives another
    bool tekKayit = false;   ///< only the query's current row
};

/// The 32 links.
const QList<RaporBaglantisi> &raporBaglantilari();
/// A link by its layout name or its component name (case-insensitive), or nullptr.
const RaporBaglantisi *raporBaglantisi(const QString &ad);

/// A report object of the main window.
struct RaporTanimi
{
    QString bilesen;         ///< component name, e.g. "rpKasaHarYaz"
    QString dosya;           ///< layout file without folder and extension, e.g. "rpKasaKayitYaz"
    QStringList baglantilar; ///< the links its delivered layout reads (layout names)
    QStringList metinler;    ///< the named texts the printing windows fill
    QString grup;            ///< group of its item in the report designer window; empty: no item
    QString baslik;          ///< caption of that item
};

/// The 27 report objects, in catalogue order.
const QList<RaporTanimi> &raporTanimlari();
/// A report object by component name (case-insensitive), or nullptr.
const RaporTanimi *raporTanimi(const QString &bilesen);
/// ProgramYolu + "RAPORLAR/" + file + ".xml"; empty for an unknown component.
QString raporDosyaYolu(const QString &bilesen);

/// The report object of a component: one per process, as the main window's
/// components are; it keeps the layout it last loaded. nullptr when unknown.
report::Report *rapor(const QString &bilesen);

/// The range, currency and choices of a printed client statement, taken from
/// the statement window when the print starts.
struct EkstreBaskiAyari
{
    QDate baslama;         ///< the range applies only when both dates are valid
    QDate bitis;
    QString doviz = QStringLiteral("TL");
    bool sadeceBorclar = false; ///< only debits, payments and outgoing transfers
    QString kullaniciTuru;      ///< any type but "Yönetici" hides the office-internal names

    bool aralikVar() const { return baslama.isValid() && bitis.isValid(); }
    /// The signed-in user's type, every date, TL.
    static EkstreBaskiAyari oturum();
};

/// Rebuilds and opens the print detail of one client (QryCariListeDetay) and
/// its two brought-forward totals (QryCariListeDToplam, QryCariEkstreAyTop):
/// the client's rows in the currency, inside the range when both dates are
/// set, each with the balance after it over the whole account; the totals
/// cover exactly the rows before the range that the detail leaves out (none
/// without a range). Throws fb::Error; does nothing without a data module.
void ekstreDetayiniKur(const EkstreBaskiAyari &ayar, qint64 cariId);

/// What a print gives the load rule.
struct RaporIstegi
{
    /// Link (layout or component name) -> the model the window prepared. A link
    /// the layout reads and the request does not name reads its default query.
    QHash<QString, QAbstractItemModel *> veriler;
    /// Named text fields; a layout without the object skips it.
    QHash<QString, QString> metinler;
    /// Layout variables.
    QHash<QString, QVariant> degiskenler;
    /// Client statements: rebuild the print detail for each client the master
    /// ("dbCariListeMaster" or "dbCariEkstreA5") moves to.
    std::optional<EkstreBaskiAyari> ekstre;
    /// Any other per-row refill of a master band.
    report::Report::MasterRowHook ustSatir;
};

/// Steps 1 to 4 of the load rule on the component's report object. False when
/// the component is unknown or its file is missing or broken: the message goes
/// to `hata` when given, else it is shown.
bool raporYukle(const QString &bilesen, const RaporIstegi &istek = RaporIstegi(), QWidget *parent = nullptr,
                QString *hata = nullptr);
/// Loads and prepares the report and opens its preview (modal: returns after it
/// closed). A load or preparation failure shows its message and opens nothing.
bool raporOnizle(const QString &bilesen, const RaporIstegi &istek = RaporIstegi(), QWidget *parent = nullptr,
                 bool modal = false);
/// Loads and prepares the report and writes it to a PDF file (replaced when
/// present). On any failure no file is written; the message goes to `hata`
/// when given, else it is shown.
bool raporPdf(const QString &bilesen, const QString &path, const RaporIstegi &istek = RaporIstegi(),
              QWidget *parent = nullptr, QString *hata = nullptr);
/// The same into memory: `pdf` gets the file's bytes; nothing is written to disk.
bool raporPdfVeri(const QString &bilesen, QByteArray *pdf, const RaporIstegi &istek = RaporIstegi(),
                  QWidget *parent = nullptr, QString *hata = nullptr);
/// Loads the component's file and opens the layout designer on it (modal), its
/// links on their default queries. A missing file gives a message and the
/// designer opens on an empty layout that saves as that file; a broken file
/// gives a message and no designer, so that it is not overwritten. True when
/// the designer saved.
bool raporTasarla(const QString &bilesen, QWidget *parent = nullptr);

} // namespace kv
