#include "data/uKodlar.h"

#include "data/KodDegerleri.h"
#include "data/uOrtak.h"

namespace kv {

namespace {
struct Aile
{
    const char *tablo;
    const char *kolon;
    QString (*sonraki)(const QString &);
};

Aile aile(KodAilesi a)
{
    switch (a) {
    case KodAilesi::CR: return {"TBLCARIKAYIT", "CARIKOD", &SonrakiKodCR};
    case KodAilesi::CH: return {"TBLCARIHAR", "HRKKOD", &SonrakiKodCH};
    case KodAilesi::KS: return {"TBLKASAKAYIT", "KASAKOD", &SonrakiKodKS};
    case KodAilesi::KH: return {"TBLKASAHAR", "HRKKOD", &SonrakiKodKH};
    case KodAilesi::BNK: return {"TBLBANKAKAYIT", "BNKKOD", &SonrakiKodBNK};
    case KodAilesi::HK: return {"TBLBNKHESAPKAYIT", "HSPKOD", &SonrakiKodHK};
    case KodAilesi::HH: return {"TBLBNKHESAPHAR", "HRKKOD", &SonrakiKodHH};
    case KodAilesi::SMM: return {"TBLSERMESMAK", "MKOD", &SonrakiKodSMM};
    }
    return {"TBLCARIHAR", "HRKKOD", &SonrakiKodCH};
}
} // namespace

QString sonKod(fb::Transaction &tr, KodAilesi a)
{
    const Aile f = aile(a);
    fb::Query q(tr, QStringLiteral("select first 1 ID, %1 as KOD from %2 ORDER BY ID DESC")
                        .arg(QLatin1String(f.kolon), QLatin1String(f.tablo)));
    q.open();
    return q.isEmpty() ? QString() : q.value(QStringLiteral("KOD")).toString();
}

QString sonrakiKod(fb::Transaction &tr, KodAilesi a) { return aile(a).sonraki(sonKod(tr, a)); }

qint64 sonrakiVirmanNo(fb::Transaction &tr, VirmanSerisi s)
{
    const bool kasa = s == VirmanSerisi::KasaVirman || s == VirmanSerisi::KasaHesabaVir;
    QString mad;
    switch (s) {
    case VirmanSerisi::KasaVirman:
    case VirmanSerisi::BankaVirman: mad = modulAdi::virman(); break;
    case VirmanSerisi::KasaHesabaVir: mad = modulAdi::hesabaVir(); break;
    case VirmanSerisi::BankaKasayaVir: mad = modulAdi::kasayaVir(); break;
    }
    fb::Query q(tr, QStringLiteral("select first 1 ID, MODULID, MODULADI from %1 where (MODULADI=:MAD) ORDER BY ID DESC")
                        .arg(kasa ? QStringLiteral("TBLKASAHAR") : QStringLiteral("TBLBNKHESAPHAR")));
    q.bind(QStringLiteral("MAD"), mad).open();
    const QString son = q.isEmpty() ? QString() : q.value(QStringLiteral("MODULID")).toString();
    return SonrakiSayi(son).toLongLong();
}

} // namespace kv
