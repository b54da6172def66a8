#pragma once
// The data module: the one database connection of the program, its two
// transactions, the generic statement runners every form writes through and
// the named queries behind the lists, pickers, statements and reports.

#include "data/DataQuery.h"
#include "platform/fb/Fb.h"

#include <QObject>
#include <QTimer>
#include <QString>

// Every named query of the data module, in one list (X-macro).
#define KV_DM_QUERIES(X)                                                                           \
    /* clients */                                                                                  \
    X(QryCariListe) X(QryCariLookup) X(QryCariLookup2) X(QryCariKayitBul) X(QryCariBul)            \
    X(QryCariMukellef) X(QryCariBakiye) X(QryCariGenelTop) X(QryCariTekBakiye) X(QryCariHareket)   \
    X(QryCariEkstre) X(QryCariBakiyeSifirla) X(QryCariBAB) X(QryCariEkstreT) X(QryCariIslemAdlari) \
    X(QryCariListeMaster) X(QryCariListeDetay) X(QryCariListeDToplam) X(QryCariEkstreAyTop)        \
    X(QryCariHarBul) X(QryCariVirmanBul) X(QryAylikPivotTablo) X(QryAylikBorcDrm)                  \
    X(QryCariIslemListesi) X(QryYapilanIslemler)                                                   \
    /* definitions and administration */                                                           \
    X(QryIslemAdiTnm) X(QryIslemAdiLook) X(QryIslemAdiMukellef) X(QryIslemAdiAciklama)             \
    X(QryCariTipi) X(QryCariDefterTipi) X(QryCariCalDrm) X(QryParaBirim) X(QryTasvel)              \
    X(QryKullaniciList) X(QryKullaniciList1) X(QryKesinlestirme) X(QrySirAdresBil)                 \
    /* cash */                                                                                     \
    X(QryKasaListe) X(QryKasaListeBul) X(QryKasaLookup) X(QryKasaVarSay) X(QryKasaEkstre)          \
    X(QryKasaKalanSifirla) X(QryKasaBAB) X(QryKasaHarBul) X(QryKasaHareket) X(QryKasaHesapHrkt)    \
    X(QryKasaVirmanBul)                                                                            \
    /* bank */                                                                                     \
    X(QryHesapListe) X(QryHesapListeBul) X(QryHesapLookup) X(QryHesapVarSay) X(QryBankalar)        \
    X(QryHesapEkstre) X(QryHesapKalanSifirla) X(QryHesapBAB) X(QryHesapHarBul) X(QryHesapHareket)  \
    X(QryHspVirmanBul)                                                                             \
    /* cheques, notes, office notes, receipts */                                                   \
    X(QryCekler) X(QrySenetler) X(QryCekBul) X(QrySenetBul) X(QryNotlar) X(QryNotTurTanim)         \
    X(QryNotBul) X(QrySerMesMakbuz) X(QrySerMesMakbuzBul)

namespace kv {

/// The statement a named query runs when no window has replaced it (empty for
/// the ones every window sets itself).
QString dmVarsayilanSql(const QString &queryName);

/// Why a database could not be opened, in one line for the user: missing, not
/// a database, not a database of this program, damaged, no permission, in use
/// by a server of another user, the server out of reach; empty for another
/// cause (the error log has the database's own text).
QString acilmamaNedeni(const std::exception &e);
/// A message of a failed open with its cause on a line of its own beneath it;
/// the database's own text goes to the error log (unit and routine name where).
QString acilmamaMesaji(const QString &mesaj, const std::exception &e, const QString &birim,
                       const QString &yordam);

class TfrmDmDac : public QObject
{
    Q_OBJECT
public:
    /// Creates the one instance (frmDmDac) when it does not exist yet.
    static TfrmDmDac *create();
    /// Destroys the instance (program end, tests).
    static void destroy();
    ~TfrmDmDac() override;

    fb::Connection FDConnection1;
    /// The query transaction: every write of the program, the documents and
    /// the generic runners. A document ends it with a hard commit or rollback
    /// and the data module ends one that reads left open at the next quiet
    /// moment, so no transaction of this PC holds back the database's oldest
    /// active transaction for longer than a save.
    fb::Transaction FDTransSORGU;
    /// The update transaction of the connection; nothing writes through it.
    fb::Transaction FDTransUPDATE;
    /// The named queries read here: read committed and read-only, it stays
    /// open with the connection, sees every committed row at each open and
    /// holds nothing back.
    fb::Transaction FDTransOKUMA;

    // Generic statement runners on FDTransSORGU; the caller sets the text.
    fb::Query QryInserting;
    fb::Query QryInsertingLarge;
    fb::Query QryUpdating;
    fb::Query QryUpdatingLarge;
    fb::Query QryDeleting;
    fb::Query QryKayKont;
    fb::Query QryKayitCount;
    fb::Query QryKodArt;
    fb::Query QryModDegArt;
    fb::Query QryVirmanHarSil;

#define KV_DM_DECLARE(n) DataQuery n{QStringLiteral(#n), FDTransOKUMA, dmVarsayilanSql(QStringLiteral(#n))};
    KV_DM_QUERIES(KV_DM_DECLARE)
#undef KV_DM_DECLARE

    /// A named query by its name, or nullptr.
    DataQuery *query(const QString &name);
    /// Every named query.
    QList<DataQuery *> queries();

    /// Closes the connection (and every query) and opens it on the given
    /// database; the reading transaction is started. Throws fb::Error.
    void baglan(const fb::ConnectParams &params);
    /// Rolls back, closes every query and detaches.
    void baglantiyiKapat();
    bool bagli() const { return FDConnection1.isOpen(); }

    /// Starts the query transaction when it is not active.
    void islemBaslat();

    /// Reads the default cash box and bank account again (QryKasaVarSay,
    /// QryHesapVarSay) into VarsayilanKasaID and VarsayilanHesapID: 0 when
    /// there is none; a failed read keeps the value it had.
    void varsayilanlariOku();

    /// Ends the query transaction when reads outside a document left it open
    /// (a quiet moment: no document runs). Called by a timer of the data
    /// module; never throws.
    void sessizAnda();

private:
    TfrmDmDac();
    QTimer m_sessizAn;
};

extern TfrmDmDac *frmDmDac;

} // namespace kv
