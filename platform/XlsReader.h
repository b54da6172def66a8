#pragma once
// Reads the cell values of a workbook in the older binary format (.xls,
// BIFF), read-only, through the FreeXL library. The values come as the XLSX
// reader gives them, so a caller reads either kind of workbook the same way.

#include "platform/XlsxReader.h"

namespace kv {

class XlsReader
{
public:
    /// The first sheet of the workbook. No rows and *error set when the file
    /// cannot be opened or is not a workbook, is password-protected (then
    /// *sifreli is set too), holds no sheet, or is larger than the limits.
    /// Values: QString for text, double for numbers, QDate / QDateTime /
    /// QTime for cells formatted as dates or times.
    static XlsxSheet readFirstSheet(const QString &path, QString *error = nullptr, bool *sifreli = nullptr,
                                    const XlsxLimits &limits = {});
};

} // namespace kv
