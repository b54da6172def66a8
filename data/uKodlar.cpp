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
    // Rows written without a code (imported or carried over) are passed by:
    // counting from an empty code would restart the family at its first code,
    // which the unique code index then refuses on every save.
    fb::Query q(tr, QStringLiteral("select first 1 ID, %1 as KOD from %2 where %1 > '' ORDER BY ID DESC")
                        .arg(QLatin1String(f.kolon), QLatin1String(f.tablo)));
    q.open();
    return q.isEmpty() ? QString() : q.value(QStringLiteral("KOD")).toString();
}

QString sonrakiKod(fb::Transaction &tr, KodAilesi a)
{
    const Aile f = aile(a);
    QString kod = f.sonraki(sonKod(tr, a));
    // A code that some row already carries (codes of older rows out of order)
    // is stepped over, so the draw never yields a code the index refuses.
    fb::Query var(tr, QStringLiteral("select count(*) as N from %1 where %2 = :K")
                          .arg(QLatin1String(f.tablo), QLatin1String(f.kolon)));
    for (int i = 0; i < 1000; ++i) {
        if (var.bind(QStringLiteral("K"), kod).open().value(QStringLiteral("N")).toInt() == 0)
            break;
        kod = f.sonraki(kod);
    }
    return kod;
}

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
