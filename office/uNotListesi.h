#pragma once
// The note list ("Not Listesi"): every office note of the database, of every
// period, newest note date first, and the only way into the note window. A
// tabbed window, one instance (kv::Windows name "TfrmNotListesi"); the note
// window refreshes it after its saves and deletes.

#include "office/uOfisListesi.h"

namespace kv {

class TfrmNotListesi : public OfisListesi
{
    Q_OBJECT
public:
    explicit TfrmNotListesi(QWidget *parent = nullptr);
};

} // namespace kv
