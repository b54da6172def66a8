/*
 * Sets up a signed-in session for a test: a database copied from the template, the data module
 * connected to it, the first rows written through the module's own transaction, and the global
 * login variables filled with the IDs those rows received. The look-and-change helpers go round
 * the data module on short-lived connections, so they see what has been committed and nothing
 * pending. The data module and the login variables belong to the whole process, so one such object
 * is to live at a time.
 */
#include "SignedIn.h"

#include "data/KodDegerleri.h"
#include "data/uDmDac.h"
#include "data/uGlobals.h"
#include "platform/fb/Fb.h"
#include "platform/report/Report.h"
#include "data/uOrtak.h"

namespace kvtest {

namespace {

// Runs f on a transaction of a connection of its own, apart from the data
// module's.
template <class F>
auto onOwnConnection(const QString &database, F f)
{
    // Declared before the transaction, so it is destroyed after it. What f returns must not refer
    // to t or a query on it, since both are gone when the caller gets it.
    fb::Connection c;
    fb::ConnectParams p;
    p.database = database;
    c.open(p);
    fb::Transaction t(c);
    return f(t);
}

} // namespace

SignedIn::SignedIn(const QString &dbName, bool privateRoot)
    : m_folder(std::make_unique<ProgramFolder>(privateRoot))
{
    m_db = m_folder->newDatabase(dbName);
    kv::setProgramYolu(m_folder->path());
    kv::report::setAmountInWords(&TutarYaziyla);
    kv::TfrmDmDac *dm = kv::TfrmDmDac::create();
    fb::ConnectParams p;
    p.database = m_db;
    dm->baglan(p);
    fb::Transaction &t = dm->FDTransSORGU;
    const QDate start(QDate::currentDate().year(), 1, 1);
    const QDate end(QDate::currentDate().year(), 12, 31);
    fb::Query per(t, QStringLiteral("INSERT INTO TBLCKBCSSFDNM (BASLAMA, BITIS, ACIKLAMA, DURUM) "
                                    "VALUES (:B, :E, :A, :D) RETURNING ID"));
    per.bind("B", start).bind("E", end).bind("A", QStringLiteral("1.Dönem")).bind("D", kv::kayitDurum::aktif());
    const int donem = per.exec().value("ID").toInt();
    fb::Query usr(t, QStringLiteral("INSERT INTO TBLKULLKAYIT (KULLANICIADI, TURU) VALUES ('Admin', :T) RETURNING ID"));
    usr.bind("T", kv::kullaniciTuru::yonetici());
    const int userId = usr.exec().value("ID").toInt();
    fb::Query kasa(t, QStringLiteral("INSERT INTO TBLKASAKAYIT (KASAKOD, KASAADI, ACIKLAMA, KAYITDURUM) "
                                     "VALUES ('KS00001', 'MERKEZ', 'MERKEZ', :K) RETURNING ID"));
    kasa.bind("K", kv::kayitDurum::varsayilan());
    m_kasaId = kasa.exec().value("ID").toLongLong();
    // Until this commit the connections that scalar(), execute() and otherPc() open cannot see the
    // three rows.
    t.commitRetaining();

    kv::AktifKullaniciAdi = QStringLiteral("Admin");
    kv::AktifKullaniciTuru = kv::kullaniciTuru::yonetici();
    kv::AktifKullaniciID = userId;
    kv::AktifDonemID = donem;
    kv::DonemBaslama = start;
    kv::DonemBitis = end;
    kv::DonemGunSayisi = int(start.daysTo(end));
    kv::AktifVeriTabani = dbName;
    kv::AktifPcTipi = QStringLiteral("ServerPC");
    kv::VarsayilanKasaID = m_kasaId;
    kv::VarsayilanHesapID = 0;
}

std::unique_ptr<fb::Connection> SignedIn::otherPc() const
{
    auto c = std::make_unique<fb::Connection>();
    fb::ConnectParams p;
    p.database = m_db;
    c->open(p);
    return c;
}

SignedIn::~SignedIn()
{
    // The module is connected to a file inside m_folder. Members are destroyed after this body, so
    // the connection goes before the temporary folder does.
    kv::TfrmDmDac::destroy();
    kv::clearLoginContext();
}

void SignedIn::setUserType(const QString &type) { kv::AktifKullaniciTuru = type; }

QVariant SignedIn::scalar(const QString &sql) const
{
    return onOwnConnection(m_db, [&](fb::Transaction &t) {
        fb::Query q(t, sql);
        q.open();
        // No row gives a null QVariant, which toInt() turns into 0, the same as a stored zero.
        if (q.isEmpty() || q.columns().names.isEmpty())
            return QVariant();
        return q.rows().first().value(0);
    });
}

void SignedIn::resetCodeSeries() const
{
    // Firebird generators stand outside transactions, so deleting rows does not turn them back.
    // From 0, the next step of one gives 1.
    for (const char *g : {"GEN_KOD_CR", "GEN_KOD_CH", "GEN_KOD_KS", "GEN_KOD_KH", "GEN_KOD_BNK", "GEN_KOD_HK",
                          "GEN_KOD_HH", "GEN_KOD_SMM", "GEN_VIRMAN_KASA", "GEN_VIRMAN_KASAHESAP", "GEN_VIRMAN_BANKA",
                          "GEN_VIRMAN_BANKAKASA"})
        execute(QStringLiteral("SET GENERATOR %1 TO 0").arg(QLatin1String(g)));
}

void SignedIn::execute(const QString &sql) const
{
    onOwnConnection(m_db, [&](fb::Transaction &t) {
        fb::Query q(t, sql);
        q.exec();
        t.commit();
    });
}

} // namespace kvtest
