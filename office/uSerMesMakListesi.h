#pragma once
// The receipt list ("Makbuz Listesi"): every freelance receipt of the
// database, of every period, by ID, and the only way into the receipt form.
// It also prints one receipt in either layout, prints the whole list and
// exports it. A tabbed window, one instance (kv::Windows name
// "TfrmSerMesMakListesi"); the receipt form refreshes it after its saves and
// deletes.

#include "office/uOfisListesi.h"

namespace kv {

class TfrmSerMesMakListesi : public OfisListesi
{
    Q_OBJECT
public:
    explicit TfrmSerMesMakListesi(QWidget *parent = nullptr);

    QAction *barListeYazdir;
    /// "Kaydı Yaz"
    QAction *dxBarLargeButton1;
    /// "Resmi Fiş Yaz"
    QAction *dxBarLargeButton2;

    /// Every receipt of the list query in ID order, whatever the grid shows.
    bool barListeYazdirClick();
    /// The focused receipt as stored (no receipt data when none is focused).
    bool kaydiYaz(bool resmi);
};

} // namespace kv
