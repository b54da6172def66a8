#include "data/uDmDac.h"

#include "data/uDmDacSql.h"

namespace kv {

TfrmDmDac *frmDmDac = nullptr;

TfrmDmDac::TfrmDmDac()
    : FDTransSORGU(FDConnection1), FDTransUPDATE(FDConnection1),
      QryInserting(FDTransSORGU), QryInsertingLarge(FDTransSORGU), QryUpdating(FDTransSORGU),
      QryUpdatingLarge(FDTransSORGU), QryDeleting(FDTransSORGU), QryKayKont(FDTransSORGU),
      QryKayitCount(FDTransSORGU), QryKodArt(FDTransSORGU), QryModDegArt(FDTransSORGU),
      QryVirmanHarSil(FDTransSORGU)
{
    for (DataQuery *q : queries())
        q->setPostProcessor(dmSonIslem(q->name(), &FDTransSORGU));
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
    FDTransSORGU.start();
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

void TfrmDmDac::islemBaslat()
{
    if (!FDTransSORGU.isActive())
        FDTransSORGU.start();
}

} // namespace kv
