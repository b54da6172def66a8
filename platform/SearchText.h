#pragma once
// Text keys for matching and ordering rows the Turkish way, built once per row
// so that filtering and sorting large grids does no locale work per comparison.

#include <QString>
#include <QStringView>

namespace kv {

/// Turkish upper case for matching: "i" -> "İ", "ı" -> "I", other letters
/// their simple capitals. Both the searched text and the typed text go through
/// it, so "istanbul", "İSTANBUL" and "İstanbul" match each other and "ISPARTA"
/// does not match "isparta".
QString foldForSearch(QStringView s);
/// foldForSearch(s) appended to out.
void appendFolded(QString &out, QStringView s);

/// A key whose plain (code unit) order is the Turkish alphabetical order of
/// the text without regard to case: blanks and punctuation, then digits, then
/// A B C Ç D E F G Ğ H I İ J K L M N O Ö P Q R S Ş T U Ü V W X Y Z, then other
/// letters. Equal letters differing only by a circumflex sort together.
QString turkishSortKey(QStringView s);

} // namespace kv
