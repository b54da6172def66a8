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
    baglantiyiKapat();
    FDConnection1.open(params);
    FDTransOKUMA.start();
}

void TfrmDmDac::baglantiyiKapat()
{
    for (DataQuery *q : queries())
        q->close();
    for (fb::Query *q : {&QryInserting, &QryInsertingLarge, &QryUpdating, &QryUpdatingLarge, &QryDeleting,
                         &QryKayKont, &QryKayitCount, &QryKodArt, &QryModDegArt, &QryVirmanHarSil})
        q->close();
    FDConnection1.close();
}

void TfrmDmDac::varsayilanlariOku()
{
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
    if (!FDTransSORGU.isActive())
        FDTransSORGU.start();
}

} // namespace kv
