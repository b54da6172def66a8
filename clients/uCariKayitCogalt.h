#pragma once
// Makes a new client from an existing one: every field of the client copied,
// the title marked " (İKİNCİ)", the code left for the save to draw. Saving
// inserts the new client and closes the window; it never updates or deletes.

#include "clients/ClientCard.h"

namespace kv {

class TfrmCariKayitCogalt : public CariKartFormu
{
    Q_OBJECT
public:
    explicit TfrmCariKayitCogalt(QWidget *parent = nullptr);

    /// Copies the client with that ID into the fields (the code stays empty and
    /// the title gets " (İKİNCİ)"). False when there is no such client.
    bool kopyala(qint64 cariId);

    /// Inserts the new client; the window closes after the write, whether it
    /// succeeded or failed, and stays open after a refused check.
    Sonuc btnKaydetClick();

protected:
    void gosterildi() override;
};

} // namespace kv
