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

// Primary weight of a folded letter of the Turkish alphabet, 0 when it is not one.
inline char16_t turkishLetterWeight(char16_t u)
{
    static const char16_t alphabet[] = u"ABCÇDEFGĞHIİJKLMNOÖPQRSŞTUÜVWXYZ";
    switch (u) {
    case u'Â': u = u'A'; break;
    case u'Ê': u = u'E'; break;
    case u'Î': u = u'İ'; break;
    case u'Ô': u = u'O'; break;
    case u'Û': u = u'U'; break;
    default: break;
    }
    for (int i = 0; alphabet[i]; ++i)
        if (alphabet[i] == u)
            return char16_t(0x0200 + i * 4);
    return 0;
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

QString turkishSortKey(QStringView s)
{
    const QString folded = foldForSearch(s);
    QString key;
    key.reserve(folded.size() * 2 + 1);
    for (QChar c : folded) {
        const char16_t u = c.unicode();
        char16_t w;
        if (u >= u'0' && u <= u'9')
            w = char16_t(0x0100 + (u - u'0'));
        else if (char16_t lw = turkishLetterWeight(u))
            w = lw;
        else if (c.isLetter())
            w = char16_t(0x8000 | (u >> 1));
        else if (u < 0x100)
            w = u == 0 ? 1 : u;
        else
            w = 0x00FF;
        key.append(QChar(w));
    }
    // Ties (same letters, other accents or case) fall back to the text itself,
    // so the order is total and does not depend on the sort's stability.
    key.append(QChar(u'\x0001'));
    key.append(folded);
    return key;
}

} // namespace kv
