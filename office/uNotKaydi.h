#pragma once
// An office note as the database keeps it, and the document that writes and
// removes one note row. Notes post nothing anywhere; a note carries the text
// of its type, not a link to it.

#include "platform/fb/Fb.h"

#include <QDate>
#include <QString>

namespace kv {

struct OfisNotu
{
    qint64 id = 0;      ///< 0: a new note
    QDate tarih;        ///< the note date; invalid: stored empty
    QString notTuru;
    QString baslik;
    QString not1;       ///< BASNOTU
    QString not2;       ///< TALEPNOTU
    QString sonucNotu;  ///< SONUCNOTU
    QDate sure;         ///< the term date NOTSURESI; invalid: stored empty
    QString telefon1;
    QString telefon2;
    QString durum;      ///< "Aktif", "Pasif" or what was typed
};

/// Inserts the note (SAVEUSER/SAVEDATE) or updates the row of its ID (the
/// editor and the time into SAVEUSER/SAVEDATE again; EDITUSER/EDITDATE stay
/// empty), texts trimmed, in the active period; returns its ID.
/// An update first checks the stored note date against the lock range.
/// Throws fb::Error, KorumaRed (after the lock message) or KayitBulunamadi.
qint64 notYaz(fb::Transaction &tr, const OfisNotu &n);

/// Deletes the note row after checking its stored date against the lock
/// range. Throws as notYaz.
void notSil(fb::Transaction &tr, qint64 id);

} // namespace kv
