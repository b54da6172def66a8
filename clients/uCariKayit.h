#pragma once
// The client record card: creates, edits and deletes one client. It gives a
// new client its code, keeps titles unique among clients, refuses to delete a
// client that movements or documents still name, and refreshes the client
// list and every client picker after a change.

#include "clients/ClientCard.h"

namespace kv {

class TfrmCariKayit : public CariKartFormu
{
    Q_OBJECT
public:
    explicit TfrmCariKayit(QWidget *parent = nullptr);

    QPushButton *btnYeni;
    QPushButton *btnSil;

    /// Empties the card for a new client.
    void btnYeniClick();
    /// Inserts a new client (first save) or updates the held one.
    Sonuc btnKaydetClick();
    /// Deletes the held client; the card closes after a successful delete.
    Sonuc btnSilClick();

protected:
    bool kayitYukle(qint64 id) override;
};

} // namespace kv
