#pragma once
// Bulk cash operations ("KASA TOPLU İŞLEM"): collections, payments, cash-ins
// and cash-outs typed into a grid, each with a box and a client, checked row
// by row and posted in one transaction by the document of TopluBelgeler.h.
// The window closes after a successful save; a failed one keeps its rows.
// Nothing is read back from the database into the grid. The bulk bank
// window (bank/uBnkHesapToplu.h) is this window with an account in place of
// the box.
//
// Opening (kv::Windows): a new window at every request, no presets.

#include "cash/TopluBelgeler.h"
#include "data/uGirisFormu.h"

class QPushButton;

namespace kv {

class Grid;
class RowModel;

class TfrmKasaTopluIslem : public GirisFormu
{
    Q_OBJECT
public:
    explicit TfrmKasaTopluIslem(const Preset &preset = Preset(), QWidget *parent = nullptr);

    TopluYer yer() const { return m_yer; }

    /// The rows typed so far (memKasaToplu): KASAID or HESAPID, CARIID,
    /// TARIH, SAAT, ISLEMAYI, EVRAKNO, ISLEMADI, TUTAR, ACIKLAMA, ISLEMTIPI.
    RowModel *memKasaToplu;
    Grid *grKasaIslem;

    QPushButton *btnKayitEkle;
    QPushButton *btnKayitSil;
    QPushButton *btnKaydet;
    QPushButton *btnKapat;

    /// Appends a row (today, its month, now, the first type; the default box
    /// in the cash window) and puts the focus on its client.
    void btnKayitEkleClick();
    /// Removes the focused row at once.
    void btnKayitSilClick();
    Sonuc btnKaydetClick();

    /// The grid's rows as the document takes them.
    QVector<TopluIslemSatiri> satirlar() const;

    /// The windows a save of the cash window refreshes, in order.
    static QStringList yenilenenPencereler();
    /// The windows a save of this window refreshes, in order.
    QStringList yenilenenler() const;

protected:
    TfrmKasaTopluIslem(TopluYer yer, const Preset &preset, QWidget *parent);
    void gosterildi() override;

private:
    void hucreDegisti(int row, const QString &field, const QVariant &value);
    void satiraGit(int satir);

    TopluYer m_yer;
    qint64 m_sonraki = 0; ///< the next row's key
};

} // namespace kv
