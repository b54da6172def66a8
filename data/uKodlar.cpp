#include "data/uKodlar.h"

#include "data/KodDegerleri.h"
#include "data/uOrtak.h"

#include <QRegularExpression>
#include <QSet>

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

fb::Query &seri(fb::Transaction &tr, const char *ad)
{
    return tr.cached(QStringLiteral("SELECT GEN_ID(%1, CAST(:N AS BIGINT)) AS G FROM RDB$DATABASE").arg(QLatin1String(ad)));
}

qint64 ilerlet(fb::Query &q, qint64 adim)
{
    return q.bind(QStringLiteral("N"), adim).open().value(QStringLiteral("G")).toLongLong();
}

/// Takes `adet` consecutive numbers from the sequence, each at least `enAz`,
/// and returns the highest: the sequence is advanced by the block and raised
/// when behind. The increments are atomic, so two PCs never get one number;
/// a race while raising only leaves a gap.
qint64 seridenBlok(fb::Transaction &tr, const char *ad, qint64 enAz, qint64 adet)
{
    fb::Query &q = seri(tr, ad);
    const qint64 g = ilerlet(q, adet); // ours: g - adet + 1 .. g
    if (g - adet + 1 >= enAz)
        return g;
    const qint64 d = enAz + adet - 1 - g;
    const qint64 g2 = ilerlet(q, d); // ours: g2 - d + 1 .. g2, all above enAz when another PC drew meanwhile
    if (g2 == g + d || d >= adet)
        return g2;
    return ilerlet(q, adet); // the two parts are apart: a block of its own, above both
}

/// The codes of the family's table within [ilk, son] (the unique index's expression, so that it serves the range).
QSet<QString> alinmisKodlar(fb::Transaction &tr, const Aile &f, const QString &ilk, const QString &son)
{
    fb::Query &q = tr.cached(QStringLiteral("select NULLIF(TRIM(%2), '') as K from %1 where NULLIF(TRIM(%2), '') between :A and :B")
                                 .arg(QLatin1String(f.tablo), QLatin1String(f.kolon)));
    q.bind(QStringLiteral("A"), ilk).bind(QStringLiteral("B"), son).open();
    QSet<QString> out;
    for (const QVariantList &r : q.rows())
        out.insert(r.value(0).toString());
    return out;
}

bool kodVar(fb::Transaction &tr, const Aile &f, const QString &kod)
{
    return alinmisKodlar(tr, f, kod, kod).contains(kod);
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

QString sonrakiKod(fb::Transaction &tr, KodAilesi a) { return sonrakiKodlar(tr, a, 1).value(0); }

QStringList sonrakiKodlar(fb::Transaction &tr, KodAilesi a, int adet)
{
    QStringList out;
    if (adet <= 0)
        return out;
    out.reserve(adet);
    const Aile f = aile(a);
    const QString sonraki = f.sonraki(sonKod(tr, a));

    // Codes in the family's own form (its prefix and digit count) take their
    // numbers from the sequence, one block for the document, raised to the
    // rule's next code when behind, so PCs saving at the same moment never
    // draw one code twice and never wait for each other. Codes some older
    // row already carries are passed by. Any other form follows the rule.
    const QString ilk(f.ilk);
    int rakam = 0;
    while (rakam < ilk.size() && ilk[ilk.size() - 1 - rakam].isDigit())
        ++rakam;
    const QString onEk = ilk.left(ilk.size() - rakam);
    static const QRegularExpression sayi(QStringLiteral("^\\d+$"));
    const QString kuyruk = sonraki.mid(onEk.size());
    bool bicimde = sonraki.startsWith(onEk) && kuyruk.size() == rakam && sayi.match(kuyruk).hasMatch();
    qint64 n = bicimde ? kuyruk.toLongLong() : 0;
    for (int deneme = 0; bicimde && out.size() < adet && deneme < 1000; ++deneme) {
        const qint64 kalan = adet - out.size();
        const qint64 ust = seridenBlok(tr, f.seri, n, kalan);
        QStringList blok;
        for (qint64 g = ust - kalan + 1; g <= ust; ++g) {
            const QString kod = onEk + QStringLiteral("%1").arg(g, rakam, 10, QLatin1Char('0'));
            if (kod.size() != ilk.size()) {
                bicimde = false; // past the last number of the form: the rule decides
                break;
            }
            blok << kod;
        }
        if (!blok.isEmpty()) {
            const QSet<QString> alinmis = alinmisKodlar(tr, f, blok.first(), blok.last());
            for (const QString &kod : blok)
                if (!alinmis.contains(kod))
                    out << kod;
        }
        n = ust + 1;
    }

    // The rule as it stands: each code after the one before, a code some row
    // already carries stepped over.
    QString kod = out.isEmpty() ? sonraki : f.sonraki(out.last());
    while (out.size() < adet) {
        for (int i = 0; i < 1000 && kodVar(tr, f, kod); ++i)
            kod = f.sonraki(kod);
        out << kod;
        kod = f.sonraki(kod);
    }
    return out;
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
    return seridenBlok(tr, seri, sonraki, 1);
}

} // namespace kv
