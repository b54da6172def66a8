#pragma once
// The data module of the tax tracker: its one connection to a company database
// of DATALAR (the embedded engine, beside the main program on the same file),
// its two transactions, the queries behind its grids and reports, and the
// writes of the monthly tax items (TBLDELMIRA). Every load reads in a
// read-only read committed transaction that is committed as soon as the rows
// are in memory; every write is one unit of work in a transaction of its own,
// committed, or rolled back as a whole and the error thrown to the window,
// which shows it after the rollback. So the program never holds a
// transaction open between two commands (it would pin the database's oldest
// active transaction and hold back garbage collection for every program).

#include "data/DataQuery.h"
#include "platform/fb/Fb.h"
#include "platform/report/Report.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace kv::delmira {

/// The program folder with a trailing separator; set when the main window is created.
extern QString ProgramYolu;

/// "Tümü": the period combo's entry for every period.
extern const QString Tumu;

/// The twelve Turkish month names, January first.
const QStringList &AyAdlari();
/// A Turkish month name to 1..12 (ASCII letters compared without regard to
/// case); 0 for any other text.
int AyNumarasi(const QString &ad);
/// "2025 Haziran".
QString donemMetni(int yil, int ay);
/// The period text of a DATE column as the database computes it (VERGIDONEM).
QString vergiDonemiIfadesi(const QString &kolon);

/// The database files the list offers: the bare names DosyalariBul finds in
/// `programYolu` + "DATALAR" and below, kept only where a file of that name
/// lies in DATALAR itself (the one place a chosen name is opened from).
QStringList veriTabanlari(const QString &programYolu);

/// A chosen operation name of a batch, with the due date its items get.
struct SecilenIslem
{
    int id = 0;
    QString ad;
    QDate vade; ///< invalid: no due date
};

class TDM : public QObject
{
    Q_OBJECT
public:
    explicit TDM(QObject *parent = nullptr);
    ~TDM() override;

    fb::Connection UniConnection1;
    /// The reads: read-only, read committed, ended after each load.
    fb::Transaction UniTransaction1;
    /// The writes: started by a write, ended by its commit or rollback.
    fb::Transaction UniTransaction2;

    /// The active clients by ID (the client grid and the reports' clients).
    DataQuery QryCariler;
    /// The items of one or more clients (the item grid's source and the reports' items).
    DataQuery QryDelmira;
    /// Every operation name by ID (the batch's picker).
    DataQuery QryIslemAdi;
    /// The statement runner of every insert, update and delete of TBLDELMIRA.
    fb::Query QryDataIslem;

    report::Report rpCariDnmTekRap;
    report::Report rpCariDnmTumRap;
    report::Report rpCariHrktExcel;

    /// Opens the connection on ProgramYolu + "DATALAR/" + the name (closing
    /// the one open first) and reads the active clients. Throws fb::Error.
    void baglan(const QString &veriTabaniAdi);
    void baglantiyiKapat();
    bool bagli() const { return UniConnection1.isOpen(); }

    /// Reads QryCariler again: every active client, or (reports) only the
    /// active ones among `seciliIdler`; ordered by ID. Throws fb::Error.
    void carileriAc(const QVariantList &seciliIdler = {});
    /// Reads QryDelmira for the clients, limited to one period unless the text
    /// is "Tümü" (or empty), ordered by operation name. Throws fb::Error.
    void kalemleriAc(const QVariantList &cariIdler, const QString &donem);
    /// Opens QryIslemAdi. Throws fb::Error.
    void islemAdlariniAc();

    /// The period combo's entries: "Tümü", then the twelve months of every year
    /// among this year and the years the items are dated in, oldest first.
    /// Throws fb::Error.
    QStringList donemListesi(int buYil);

    /// Counts the active clients. Throws fb::Error.
    int aktifCariSayisi();
    /// Adds each chosen name to each client (the active clients when
    /// `tumCariler`, else the clients of `cariIdler`) dated `islemTarihi`,
    /// except where the client already has that name in the same month with
    /// the same due date (two empty due dates are the same). One unit of work;
    /// returns the rows added. Throws fb::Error after rolling everything back.
    int topluEkle(const QVariantList &cariIdler, bool tumCariler, const QVector<SecilenIslem> &islemler,
                  const QDate &islemTarihi);

    /// Writes the amount and due date of one item (null where empty). A row
    /// that no longer exists is an error. Throws fb::Error after the rollback.
    void kalemGuncelle(int id, const QVariant &tutar, const QDate &vade);
    /// Deletes one item; a row that no longer exists is an error. Throws fb::Error.
    void kalemSil(int id);
    /// Deletes a client's items of one period ("Tümü": all of them); returns
    /// how many. Throws fb::Error.
    int cariDonemSil(qint64 cariId, const QString &donem);
    /// Deletes every client's items dated in the month; returns how many.
    /// Throws fb::Error.
    int tumCarilerDonemSil(int yil, int ay);

    /// ProgramYolu + "RAPORLAR/" + name + ".xml".
    static QString raporDosyasi(const QString &ad);

private:
    /// QryDataIslem with a new text and no bindings.
    fb::Query &komut(const QString &sql);
    template <class F>
    auto birIslem(F &&is) -> decltype(is());
    template <class F>
    auto okuma(F &&oku) -> decltype(oku());
};

/// The data module, created by the main window.
extern TDM *DM;

} // namespace kv::delmira
