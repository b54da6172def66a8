#pragma once
// A small office for the statement prints and sends: the company record, four
// clients (two active with mobile numbers and e-mail addresses, one active
// without a mobile number and with a title no file name can hold, one
// passive) and their movements in February and March of this year, in TL and
// one in DOLAR. Written through the data module's query transaction.

#include <QString>

namespace kvtest {

struct StatementData
{
    qint64 sahin = 0;  ///< "ŞAHİN İNŞAAT LTD. ŞTİ.", 0 (532) 111 22 33, sahin@ornek.com.tr
    qint64 celik = 0;  ///< "ÇELİK GIDA", 05334445566, no e-mail
    qint64 kaya = 0;   ///< "KAYA/TEKSTİL: A.Ş.", no mobile number
    qint64 eski = 0;   ///< "ESKİ FİRMA", passive, 05345556677
    QString ofisEposta = QStringLiteral("ofis@ornek.com.tr");

    /// Writes everything (commit retaining).
    void yaz();
};

} // namespace kvtest
