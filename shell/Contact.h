#pragma once
// The maker's contact details and the version, shown by the login's status
// strip, the about box and the notice box.

#include <QString>

namespace kv::iletisim {

inline QString urun() { return QStringLiteral("Korvana"); }
inline QString versiyon() { return QStringLiteral("1.3.3"); }
inline QString firma() { return QStringLiteral("Velmor Yazılım"); }
inline QString adres() { return QStringLiteral("Velmor Yazılım, İstanbul"); }
inline QString telefon1() { return QStringLiteral("0 (212) 000 00 00"); }
inline QString telefon2() { return QStringLiteral("0 (532) 000 00 00"); }
inline QString web() { return QStringLiteral("www.velmor.example"); }
inline QString eposta() { return QStringLiteral("destek@velmor.example"); }

} // namespace kv::iletisim
