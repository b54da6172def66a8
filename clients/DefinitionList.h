#pragma once
// The small lists behind the pickers of the entry forms: client types, book
// types and working statuses of the client card, note types of the note
// window. A row stores the chosen text itself, so renaming a text leaves
// those rows with the old one; a text that clients carry may not be deleted.

#include "data/PencereAdlari.h"
#include "data/uGirisFormu.h"

#include <functional>

class QLineEdit;
class QPushButton;

namespace kv {

class Grid;
class UpperLineEdit;

class TanimListesi : public GirisFormu
{
    Q_OBJECT
public:
    struct Tanim
    {
        QLatin1StringView formAdi; ///< pencere::TfrmCariTipi
        QString baslik;       ///< window caption
        QString tablo;        ///< "TBLCARITIPI"
        QString kolon;        ///< "CARITPI"
        QString cariKolonu;   ///< the TBLCARIKAYIT column checked before a delete; empty: no check
        QString sorgu;        ///< the data module query ("QryCariTipi")
        QString alanAdi;      ///< the text field's control name ("txtCariTipi")
        QString etiket;       ///< the field's label
        QString sutunBasligi; ///< the grid column's caption
        QString bosMesaj;     ///< the empty-name notice
        bool enterTab = false;
        /// True while a window whose pickers read the query is open, so that
        /// closing this one leaves the query open; unset: a client card is open.
        std::function<bool()> sorguKullaniliyor;
    };

    explicit TanimListesi(const Tanim &t, QWidget *parent = nullptr);

    /// The one text field (upper case, at most 20 characters).
    UpperLineEdit *txtAdi;
    QPushButton *btnYeni;
    QPushButton *btnKaydet;
    QPushButton *btnSil;
    QPushButton *btnKapat;
    Grid *grdTanimlar;

    const Tanim &tanim() const { return m_t; }

    /// Clears the field and the hidden ID; "Sil" disabled.
    void btnYeniClick();
    /// Adds the text, or renames the loaded row.
    Sonuc btnKaydetClick();
    /// Deletes the loaded row unless a client carries its text.
    Sonuc btnSilClick();
    /// Loads a grid row as a click on it does; "Sil" enabled.
    void satirSec(int gridRow);
    /// Loads the row with that ID; false when the list has none.
    bool satirSecId(qint64 id);
    /// Runs the list's query again.
    void listeyiYenile();

    /// The number of client cards (record card, duplication) open now: while
    /// one is, closing this window leaves the shared query open for its pickers.
    static int acikKartSayisi();
    static void kartAcildi();
    static void kartKapandi();

protected:
    void gosterildi() override;
    void closeEvent(QCloseEvent *e) override;

private:
    Tanim m_t;
};

} // namespace kv
