#pragma once
// Bringing a client list in from a spreadsheet: reading a workbook (.xlsx or
// .xls) into rows for review, and the document that writes each row as a
// client with its opening movement, all in one transaction. Known to no
// window, so that a test posts exactly what the import window does.
//
// Workbook layout: the first sheet; row 1 is a header and is not read; one
// client per row: A title, B book type, C work phone, D mobile phone, E
// opening debit, F opening credit (numbers; an empty cell is 0).

#include "platform/fb/Fb.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace kv {

/// One row of the review grid.
struct AktarimSatiri
{
    QString unvan, defterTipi, isTelefon, cepTelefon;
    double borc = 0, alacak = 0;
};

struct AktarimOkumasi
{
    bool ok = false;
    /// Why nothing was read, in the user's words: the file is empty, not a
    /// workbook, encrypted, damaged, or a cell of E or F holds no amount.
    QString hata;
    QVector<AktarimSatiri> satirlar;
};

/// Reads the workbook, telling the kinds apart by their content rather than
/// the file name. Texts are cut to the widths of the grid's fields (title
/// 100, the others 20); a workbook with the header alone gives no rows.
AktarimOkumasi aktarimDosyasiOku(const QString &path);

/// What the save wrote and what it left out.
struct AktarimSonucu
{
    int eklenen = 0;
    int bosUnvan = 0;              ///< rows without a title
    QStringList kayitliUnvanlar;   ///< titles another client has, or an earlier row of the list
};

/// What a save did, for the user: how many clients came in and which rows
/// were left out and why.
QString aktarimOzeti(const AktarimSonucu &s);

/// The save document inside tr: per row with a title not yet used, a client
/// (the next client code, the title trimmed in Turkish capitals, "MÜKELLEF",
/// "İyi", "TL", "Aktif") and its opening movement ("CA" today, this month,
/// "TL", "CARİ AÇILIŞ KARTI"; a debit in BORC with "C" "Toplam Çıkış", a
/// credit in ALACAK with "G" "Toplam Giriş", the credit's direction winning
/// when both are given, no amount when neither). Rows without a title and
/// titles already used are left out and counted. Database errors are fb::Error.
AktarimSonucu excelAktar(fb::Transaction &tr, const QVector<AktarimSatiri> &satirlar);

} // namespace kv
