// The statements of the data module's named queries. A window that "sets" a
// query replaces the statement before opening it; those start empty here.

#include "data/uDmDac.h"

#include <QHash>

namespace kv {

namespace {
const QHash<QString, QString> &statements()
{
    static const QHash<QString, QString> s = {
        {QStringLiteral("QryTasvel"),
         QStringLiteral("select * from TBLCKBCSSFDNM Where DURUM='Aktif' Order By ID")},
        {QStringLiteral("QryKullaniciList"), QStringLiteral("select * from TBLKULLKAYIT Order By ID")},
        {QStringLiteral("QryKesinlestirme"), QStringLiteral("Select Kesin.* From TBLKESINLESTIR Kesin")},
        {QStringLiteral("QrySirAdresBil"), QStringLiteral("SELECT * FROM TBLSIRADRESBIL")},
        {QStringLiteral("QryParaBirim"), QStringLiteral("select * from TBLPARABIRIM ORDER BY ID")},
    };
    return s;
}
} // namespace

QString dmVarsayilanSql(const QString &queryName) { return statements().value(queryName); }

} // namespace kv
