/*
 * Owns the connection and its transactions: the named queries read through FDTransOKUMA, which
 * starts as soon as the connection opens, while the generic runners work in FDTransSORGU, started
 * on demand by islemBaslat. A one-second timer commits FDTransSORGU when no document is running,
 * so reads outside a document do not keep it open. The functions for a failed open turn the
 * exception into a line for the user and log its own text.
 */
#include "data/uDmDac.h"

#include "data/uDmDacSql.h"
#include "data/uGlobals.h"
#include "data/uKayit.h"
#include "platform/Messages.h"

namespace kv {

TfrmDmDac *frmDmDac = nullptr;

TfrmDmDac::TfrmDmDac()
    : FDTransSORGU(FDConnection1), FDTransUPDATE(FDConnection1), FDTransOKUMA(FDConnection1),
      QryInserting(FDTransSORGU), QryInsertingLarge(FDTransSORGU), QryUpdating(FDTransSORGU),
      QryUpdatingLarge(FDTransSORGU), QryDeleting(FDTransSORGU), QryKayKont(FDTransSORGU),
      QryKayitCount(FDTransSORGU), QryKodArt(FDTransSORGU), QryModDegArt(FDTransSORGU),
      QryVirmanHarSil(FDTransSORGU)
{
    // Attached once, while the connection is still closed, and run on the rows of later reads. It
    // gets FDTransOKUMA because the rule of QryCariListeDetay reads the whole account again for
    // its balances.
    for (DataQuery *q : queries())
        q->setPostProcessor(dmSonIslem(q->name(), &FDTransOKUMA));
    FDTransOKUMA.setReadOnly(true);
    // a terminal PC whose server restarted or whose network blinked goes on
    FDConnection1.setAutoReconnect(true);
    // a lock wait never outlasts the documents' retry budget
    FDTransSORGU.setLockTimeout(kTekrarSuresiMs / 1000);
    m_sessizAn.setInterval(1000);
    connect(&m_sessizAn, &QTimer::timeout, this, &TfrmDmDac::sessizAnda);
    m_sessizAn.start();
}

TfrmDmDac::~TfrmDmDac()
{
    baglantiyiKapat();
    // Leaves no dangling pointer, so create() can build a new module afterwards.
    if (frmDmDac == this)
        frmDmDac = nullptr;
}

TfrmDmDac *TfrmDmDac::create()
{
    if (!frmDmDac)
        frmDmDac = new TfrmDmDac;
    return frmDmDac;
}

void TfrmDmDac::destroy()
{
    delete frmDmDac;
    frmDmDac = nullptr;
}

DataQuery *TfrmDmDac::query(const QString &name)
{
#define KV_DM_FIND(n) if (name.compare(QLatin1String(#n), Qt::CaseInsensitive) == 0) return &n;
    KV_DM_QUERIES(KV_DM_FIND)
#undef KV_DM_FIND
    return nullptr;
}

QList<DataQuery *> TfrmDmDac::queries()
{
    QList<DataQuery *> all;
#define KV_DM_ALL(n) all << &n;
    KV_DM_QUERIES(KV_DM_ALL)
#undef KV_DM_ALL
    return all;
}

void TfrmDmDac::baglan(const fb::ConnectParams &params)
{
    // When open() throws, the previous connection is already gone.
    baglantiyiKapat();
    FDConnection1.open(params);
    FDTransOKUMA.start();
}

void TfrmDmDac::baglantiyiKapat()
{
    // Everything that may hold a cursor closes before the connection does.
    for (DataQuery *q : queries())
        q->close();
    for (fb::Query *q : {&QryInserting, &QryInsertingLarge, &QryUpdating, &QryUpdatingLarge, &QryDeleting,
                         &QryKayKont, &QryKayitCount, &QryKodArt, &QryModDegArt, &QryVirmanHarSil})
        q->close();
    FDConnection1.close();
}

QString acilmamaNedeni(const std::exception &e)
{
    const auto *fe = dynamic_cast<const fb::Error *>(&e);
    const QString t = fe ? fe->message() : QString::fromUtf8(e.what());
    auto has = [&t](const char *s) { return t.contains(QLatin1String(s), Qt::CaseInsensitive); };
    // The first match decides. A lost link is recognised by the error's own flag before the text
    // is searched for the engine's English phrases.
    if (fe && fe->isLinkLost())
        return QStringLiteral("Sunucuya ulaşılamadı: adresi, ağ bağlantısını ve sunucu bilgisayarı kontrol ediniz.");
    if (has("No such file or directory"))
        return QStringLiteral("Veri tabanı dosyası bulunamadı.");
    if (has("damaged") || has("corrupt") || has("consistency check") || has("checksum") || has("wrong page type")
        || has("on-disk structure"))
        return QStringLiteral("Veri tabanı dosyası bozuk.");
    if (has("is not a valid database") || has("File size is less than expected"))
        return QStringLiteral("Dosya geçerli bir veri tabanı değil (başka bir dosya, ya da yarım kalmış).");
    if (has("Table unknown") || has("Column unknown"))
        return QStringLiteral("Dosya bu programın veri tabanı değil.");
    if (has("no permission") || has("Permission denied"))
        return QStringLiteral("Veri tabanı dosyasına erişim izni yok.");
    if (has("already opened with engine instance") || has("lock manager") || has("lock file"))
        return QStringLiteral("Veri tabanı başka bir kullanıcının sunucusu tarafından kullanılıyor.");
    if (has("user name and password are not defined"))
        return QStringLiteral("Sunucu veri tabanı şifresini kabul etmedi.");
    if (has("not allowed by server configuration"))
        return QStringLiteral("Veri tabanı, sunucunun açtığı klasörde değil.");
    return QString(); // the database's own words are in the error log
}

QString acilmamaMesaji(const QString &mesaj, const std::exception &e, const QString &birim, const QString &yordam)
{
    const auto *fe = dynamic_cast<const fb::Error *>(&e);
    msg::logError(birim, yordam, fe ? fe->message() : QString::fromUtf8(e.what()));
    // An unrecognised cause leaves mesaj as it is.
    const QString neden = acilmamaNedeni(e);
    return neden.isEmpty() ? mesaj : mesaj + QLatin1Char('\n') + neden;
}

void TfrmDmDac::varsayilanlariOku()
{
    // One failed read does not stop the other, as each call catches its own error.
    auto oku = [](DataQuery &q, qint64 &id) {
        try {
            q.open();
            id = q.count() > 0 ? q.value(0, QStringLiteral("ID")).toLongLong() : 0;
        } catch (const fb::Error &) {
            q.close();
        }
    };
    oku(QryKasaVarSay, VarsayilanKasaID);
    oku(QryHesapVarSay, VarsayilanHesapID);
}

void TfrmDmDac::sessizAnda()
{
    // A document owns the transaction while it runs; committing here would make half of it
    // permanent.
    if (!FDTransSORGU.isActive() || msg::insideDocument())
        return;
    try {
        FDTransSORGU.commit();
    } catch (const fb::Error &) {
        // a dead link: the next use reports it
    }
}

void TfrmDmDac::islemBaslat()
{
    // Calling it inside a running transaction changes nothing, so callers need not check first.
    if (!FDTransSORGU.isActive())
        FDTransSORGU.start();
}

} // namespace kv
