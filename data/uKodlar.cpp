#include "data/uKodlar.h"

#include "data/KodDegerleri.h"
#include "data/uOrtak.h"

#include <QRegularExpression>

namespace kv {

namespace {

struct Aile
{
    const char *tablo;
    const char *kolon;
    QString (*sonraki)(const QString &);
    QLatin1String ilk;  ///< the family's first code: its prefix and digit count
    const char *seri;   ///< the sequence behind the numbers
};

Aile aile(KodAilesi a)
{
    switch (a) {
    case KodAilesi::CR: return {"TBLCARIKAYIT", "CARIKOD", &SonrakiKodCR, IlkKodCR, "GEN_KOD_CR"};
    case KodAilesi::CH: return {"TBLCARIHAR", "HRKKOD", &SonrakiKodCH, IlkKodCH, "GEN_KOD_CH"};
    case KodAilesi::KS: return {"TBLKASAKAYIT", "KASAKOD", &SonrakiKodKS, IlkKodKS, "GEN_KOD_KS"};
    case KodAilesi::KH: return {"TBLKASAHAR", "HRKKOD", &SonrakiKodKH, IlkKodKH, "GEN_KOD_KH"};
    case KodAilesi::BNK: return {"TBLBANKAKAYIT", "BNKKOD", &SonrakiKodBNK, IlkKodBNK, "GEN_KOD_BNK"};
    case KodAilesi::HK: return {"TBLBNKHESAPKAYIT", "HSPKOD", &SonrakiKodHK, IlkKodHK, "GEN_KOD_HK"};
    case KodAilesi::HH: return {"TBLBNKHESAPHAR", "HRKKOD", &SonrakiKodHH, IlkKodHH, "GEN_KOD_HH"};
    case KodAilesi::SMM: return {"TBLSERMESMAK", "MKOD", &SonrakiKodSMM, IlkKodSMM, "GEN_KOD_SMM"};
    }
    return aile(KodAilesi::CH);
}

/// Takes a number from the sequence that is at least `enAz`: the sequence is
/// raised to it when behind (the increment is atomic, so two PCs never get
/// one number; a race while raising only leaves a gap).
qint64 seridenAl(fb::Transaction &tr, const char *seri, qint64 enAz)
{
    fb::Query &q = tr.cached(QStringLiteral("SELECT GEN_ID(%1, CAST(:N AS BIGINT)) AS G FROM RDB$DATABASE").arg(QLatin1String(seri)));
    qint64 g = q.bind(QStringLiteral("N"), 1).open().value(QStringLiteral("G")).toLongLong();
    if (g < enAz)
        g = q.bind(QStringLiteral("N"), enAz - g).open().value(QStringLiteral("G")).toLongLong();
    return g;
}

bool kodVar(fb::Transaction &tr, const Aile &f, const QString &kod)
{
    // the condition repeats the unique index's expression so that it uses it
    fb::Query &q = tr.cached(QStringLiteral("select count(*) as N from %1 where NULLIF(TRIM(%2), '') = :K")
                                 .arg(QLatin1String(f.tablo), QLatin1String(f.kolon)));
    return q.bind(QStringLiteral("K"), kod).open().value(QStringLiteral("N")).toInt() > 0;
}

} // namespace

QString sonKod(fb::Transaction &tr, KodAilesi a)
{
    const Aile f = aile(a);
    // Rows written without a code (imported or carried over) are passed by:
    // counting from an empty code would restart the family at its first code,
    // which the unique code index then refuses on every save.
    fb::Query &q = tr.cached(QStringLiteral("select first 1 ID, %1 as KOD from %2 where %1 > '' ORDER BY ID DESC")
                                 .arg(QLatin1String(f.kolon), QLatin1String(f.tablo)));
    q.open();
    return q.isEmpty() ? QString() : q.value(QStringLiteral("KOD")).toString();
}

QString sonrakiKod(fb::Transaction &tr, KodAilesi a)
{
    const Aile f = aile(a);
    const QString sonraki = f.sonraki(sonKod(tr, a));

    // The code the rule gives, in the family's own form (its prefix and digit
    // count): its number comes from the sequence, raised to it when behind, so
    // PCs saving at the same moment never draw one code twice and never wait
    // for each other. Any other form follows the rule as it stands.
    const QString ilk(f.ilk);
    int rakam = 0;
    while (rakam < ilk.size() && ilk[ilk.size() - 1 - rakam].isDigit())
        ++rakam;
    const QString onEk = ilk.left(ilk.size() - rakam);
    static const QRegularExpression sayi(QStringLiteral("^\\d+$"));
    const QString kuyruk = sonraki.mid(onEk.size());
    if (sonraki.startsWith(onEk) && kuyruk.size() == rakam && sayi.match(kuyruk).hasMatch()) {
        qint64 n = kuyruk.toLongLong();
        for (int i = 0; i < 1000; ++i) {
            const qint64 g = seridenAl(tr, f.seri, n);
            const QString kod = onEk + QStringLiteral("%1").arg(g, rakam, 10, QLatin1Char('0'));
            if (kod.size() != ilk.size())
                break; // past the last number of the form: the rule decides
            if (!kodVar(tr, f, kod))
                return kod;
            n = g + 1; // taken by an older row out of order
        }
    }

    // A code that some row already carries is stepped over.
    QString kod = sonraki;
    for (int i = 0; i < 1000 && kodVar(tr, f, kod); ++i)
        kod = f.sonraki(kod);
    return kod;
}

qint64 sonrakiVirmanNo(fb::Transaction &tr, VirmanSerisi s)
{
    const bool kasa = s == VirmanSerisi::KasaVirman || s == VirmanSerisi::KasaHesabaVir;
    QString mad;
    const char *seri = "GEN_VIRMAN_KASA";
    switch (s) {
    case VirmanSerisi::KasaVirman: mad = modulAdi::virman(); seri = "GEN_VIRMAN_KASA"; break;
    case VirmanSerisi::KasaHesabaVir: mad = modulAdi::hesabaVir(); seri = "GEN_VIRMAN_KASAHESAP"; break;
    case VirmanSerisi::BankaVirman: mad = modulAdi::virman(); seri = "GEN_VIRMAN_BANKA"; break;
    case VirmanSerisi::BankaKasayaVir: mad = modulAdi::kasayaVir(); seri = "GEN_VIRMAN_BANKAKASA"; break;
    }
    fb::Query &q = tr.cached(QStringLiteral("select first 1 ID, MODULID, MODULADI from %1 where (MODULADI=:MAD) ORDER BY ID DESC")
                                 .arg(kasa ? QStringLiteral("TBLKASAHAR") : QStringLiteral("TBLBNKHESAPHAR")));
    q.bind(QStringLiteral("MAD"), mad).open();
    const QString son = q.isEmpty() ? QString() : q.value(QStringLiteral("MODULID")).toString();
    const qint64 sonraki = SonrakiSayi(son).toLongLong();
    return seridenAl(tr, seri, sonraki);
}

} // namespace kv
