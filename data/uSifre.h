#pragma once
// User passwords are stored as a salted one-way hash in a self-describing
// text: "pbkdf2-sha256$<iterations>$<salt, base64>$<hash, base64>". A stored
// value not in that form is a password an earlier database kept as typed.

#include <QString>

namespace kv {

/// Hashes the trimmed password with a fresh salt.
QString sifreOzeti(const QString &sifre);
/// True when the stored value is in the hashed form.
bool ozetMi(const QString &kayitli);
/// Checks a typed password (trimmed) against the stored value (trimmed):
/// the hashed form is verified, any other value is compared as plain text
/// (so an empty stored password matches only an empty typed one). A hashed
/// value whose round count is out of reason never matches.
bool sifreDogru(const QString &girilen, const QString &kayitli);

} // namespace kv
