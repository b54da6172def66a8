#pragma once
// Small pieces the cheque and note windows share.

#include "cheques/CekSenetTanimi.h"

class QWidget;

namespace kv {

class DataQuery;
class FixedListCombo;
class LookupCombo;

/// The windows' client picker "txtUnvanSirket" (active clients, 20 rows),
/// with the form's hidden ID field renamed to "EditID".
LookupCombo *cariSecimi(QWidget *form);
/// The currencies an item is kept in: "TL", "DOLAR", "EURO", as far as
/// TBLPARABIRIM lists them, in its order.
FixedListCombo *cekDovizSecici(QWidget *parent);
/// The item read again through the data module's finder (QryCekBul,
/// QrySenetBul), positioned on it; nullptr when it is gone or cannot be read.
DataQuery *kalemiOku(const CekSenetTanimi &t, qint64 id);

} // namespace kv
