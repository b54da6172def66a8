#include "platform/SearchText.h"

namespace kv {

namespace {

inline QChar foldChar(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80) {
        if (u == u'i')
            return QChar(u'İ');
        if (u >= u'a' && u <= u'z')
            return QChar(char16_t(u - 32));
        return c;
    }
    if (u == u'ı')
        return QChar(u'I');
    if (c.isSurrogate())
        return c;
    return c.toUpper();
}

// Primary weights of the folded letters of the Turkish alphabet (and of the
// circumflexed vowels, which sort with their plain letter), for the code
// points up to Latin Extended-A; 0 elsewhere.
struct WeightTable
{
    char16_t w[0x180] = {};
    WeightTable()
    {
        static const char16_t alphabet[] = u"ABCÇDEFGĞHIİJKLMNOÖPQRSŞTUÜVWXYZ";
        for (int i = 0; alphabet[i]; ++i)
            w[alphabet[i]] = char16_t(0x0200 + i * 4);
        w[u'Â'] = w[u'A'];
        w[u'Ê'] = w[u'E'];
        w[u'Î'] = w[u'İ'];
        w[u'Ô'] = w[u'O'];
        w[u'Û'] = w[u'U'];
    }
};

inline char16_t turkishLetterWeight(char16_t u)
{
    static const WeightTable table;
    return u < 0x180 ? table.w[u] : 0;
}

} // namespace

QString foldForSearch(QStringView s)
{
    QString out(s.size(), Qt::Uninitialized);
    QChar *d = out.data();
    for (qsizetype i = 0; i < s.size(); ++i)
        d[i] = foldChar(s[i]);
    return out;
}

void appendFolded(QString &out, QStringView s)
{
    const qsizetype at = out.size();
    out.resize(at + s.size());
    QChar *d = out.data() + at;
    for (qsizetype i = 0; i < s.size(); ++i)
        d[i] = foldChar(s[i]);
}

QString turkishSortKey(QStringView s)
{
    const qsizetype n = s.size();
    QString key(2 * n + 1, Qt::Uninitialized);
    QChar *w = key.data();
    QChar *folded = w + n + 1;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = foldChar(s[i]);
        folded[i] = c;
        const char16_t u = c.unicode();
        char16_t weight;
        if (u >= u'0' && u <= u'9')
            weight = char16_t(0x0100 + (u - u'0'));
        else if (char16_t lw = turkishLetterWeight(u))
            weight = lw;
        else if (c.isLetter())
            weight = char16_t(0x8000 | (u >> 1));
        else if (u < 0x100)
            weight = u == 0 ? 1 : u;
        else
            weight = 0x00FF;
        w[i] = QChar(weight);
    }
    // Ties (same letters, other accents or case) fall back to the folded text,
    // so the order is total.
    w[n] = QChar(u'\x0001');
    return key;
}

} // namespace kv
