/*
 * Fills the connected database with a fixed set of clients and movements. ekle() does the
 * inserting, cari() and hareket() shape rows for it, and yaz() calls them with the clients first,
 * because a movement carries the ID its client was given. The data module has to be connected
 * beforehand, and other connections see the rows after the commit that ends yaz().
 */
#include "StatementData.h"

#include "data/KodDegerleri.h"
#include "data/uDmDac.h"

#include <QDate>
#include <QVariantMap>

namespace kvtest {

using namespace kv;

namespace {

// The map's keys are the parameter names without the colon. The statement must be an INSERT
// without a RETURNING clause of its own, as one is appended here.
qint64 ekle(const QString &sql, const QVariantMap &v)
{
    fb::Query q(frmDmDac->FDTransSORGU, sql + QStringLiteral(" RETURNING ID"));
    for (auto it = v.cbegin(); it != v.cend(); ++it)
        q.bind(it.key(), it.value());
    return q.exec().value(QStringLiteral("ID")).toLongLong();
}

qint64 cari(const QString &kod, const QString &dosya, const QString &unvan, const QString &durum, const QVariant &cep,
            const QVariant &eposta)
{
    return ekle(QStringLiteral("INSERT INTO TBLCARIKAYIT (CARIKOD, DOSYANO, UNVANSIRKET, CARITIPI, KAYITDURUMU,"
                               " CEPTEL1, EMAIL) VALUES (:K, :D, :U, :T, :S, :C, :E)"),
                {{"K", kod}, {"D", dosya}, {"U", unvan}, {"T", islemAdiTuru::mukellef()}, {"S", durum}, {"C", cep},
                 {"E", eposta}});
}

// Counts on for the life of the process, so a second yaz() continues the codes instead of starting
// again at CHS00001.
int g_kod = 0;

// Give one amount and leave the other 0: the zero side is stored as NULL, and a non-zero borc
// decides GCKOD. So 1500 and 0 give BORC 1500, ALACAK NULL and gcKod::C().
void hareket(qint64 c, const QDate &d, double borc, double alacak, const QString &dv, const QString &tip,
             const QString &ad)
{
    ekle(QStringLiteral("INSERT INTO TBLCARIHAR (CARIID, HRKKOD, ISLEMADI, EVRAKNO, TARIH, SAAT, ISLEMAYI, BORC,"
                        " ALACAK, DOVIZ, ACIKLAMA, ISLEMTIPI, GCKOD) VALUES (:C, :K, :IA, '', :T, '10:00:00', :AY,"
                        " :B, :A, :D, :AC, :IT, :GC)"),
         {{"C", c}, {"K", QStringLiteral("CHS%1").arg(++g_kod, 5, 10, QLatin1Char('0'))}, {"IA", ad}, {"T", d},
          {"AY", ayAdi(d.month())}, {"B", borc ? QVariant(borc) : QVariant()},
          {"A", alacak ? QVariant(alacak) : QVariant()}, {"D", dv}, {"AC", ad + QStringLiteral(" hareketi")},
          {"IT", tip}, {"GC", borc ? gcKod::C() : gcKod::G()}});
}

} // namespace

void StatementData::yaz()
{
    ekle(QStringLiteral("INSERT INTO TBLSIRADRESBIL (SIRKETADI, ADRES, TELEFON, EMAIL) VALUES"
                        " ('YILMAZ MALİ MÜŞAVİRLİK', 'BAĞDAT CAD. NO:12 KADIKÖY', '02161234567', :E)"),
         {{"E", ofisEposta}});
    const QString aktif = kayitDurum::aktif();
    sahin = cari("CR1", "101", QStringLiteral("ŞAHİN İNŞAAT LTD. ŞTİ."), aktif, QStringLiteral("0 (532) 111 22 33"),
                 QStringLiteral("sahin@ornek.com.tr"));
    celik = cari("CR2", "102", QStringLiteral("ÇELİK GIDA"), aktif, QStringLiteral("05334445566"), QVariant());
    // The e-mail is two blanks, not NULL, so code that looks for NULL alone would take it for an
    // address.
    kaya = cari("CR3", "103", QStringLiteral("KAYA/TEKSTİL: A.Ş."), aktif, QVariant(), QStringLiteral("  "));
    eski = cari("CR4", "104", QStringLiteral("ESKİ FİRMA"), kayitDurum::pasif(), QStringLiteral("05345556677"),
                QStringLiteral("eski@ornek.com.tr"));
    const int y = QDate::currentDate().year();
    hareket(sahin, QDate(y, 2, 10), 1500, 0, doviz::tl(), cariTip::BD(), QStringLiteral("MUHASEBE ÜCRETİ"));
    hareket(sahin, QDate(y, 3, 10), 0, 1234.56, doviz::tl(), cariTip::KT(), QStringLiteral("TAHSİLAT"));
    hareket(sahin, QDate(y, 3, 15), 200, 0, doviz::tl(), cariTip::BD(), QStringLiteral("KIRTASİYE"));
    // Dated before the two rows above it, so insertion order differs from date order. Being in
    // dollars it stays out of the TL sum: 1500 - 1234.56 + 200 = 465.44.
    hareket(sahin, QDate(y, 3, 1), 50, 0, doviz::dolar(), cariTip::BD(), QStringLiteral("DANIŞMANLIK"));
    hareket(celik, QDate(y, 3, 5), 300, 0, doviz::tl(), cariTip::BD(), QStringLiteral("MUHASEBE ÜCRETİ"));
    hareket(kaya, QDate(y, 3, 6), 75, 0, doviz::tl(), cariTip::BD(), QStringLiteral("BEYANNAME"));
    hareket(eski, QDate(y, 3, 7), 90, 0, doviz::tl(), cariTip::BD(), QStringLiteral("MUHASEBE ÜCRETİ"));
    frmDmDac->FDTransSORGU.commitRetaining();
}

} // namespace kvtest
