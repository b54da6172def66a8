#pragma once
// Bulk cash operations ("KASA TOPLU İŞLEM"): collections, payments, cash-ins
// and cash-outs typed into a grid, each with a box and a client, checked row
// by row and posted in one transaction by the document of TopluBelgeler.h.
// The window closes after a successful save; a failed one keeps its rows.
// Nothing is read back from the database into the grid.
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

    /// The rows typed so far (memKasaToplu): KASAID, CARIID, TARIH, SAAT,
    /// ISLEMAYI, EVRAKNO, ISLEMADI, TUTAR, ACIKLAMA, ISLEMTIPI.
    RowModel *memKasaToplu;
    Grid *grKasaIslem;

    QPushButton *btnKayitEkle;
    QPushButton *btnKayitSil;
    QPushButton *btnKaydet;
    QPushButton *btnKapat;

    /// Appends a row (today, its month, now, "Tahsilat", the default box) and
    /// puts the focus on its client.
    void btnKayitEkleClick();
    /// Removes the focused row at once.
    void btnKayitSilClick();
    Sonuc btnKaydetClick();

    /// The grid's rows as the document takes them.
    QVector<TopluIslemSatiri> satirlar() const;

    /// The windows a save refreshes, in order.
    static QStringList yenilenenPencereler();

protected:
    void gosterildi() override;

private:
    void hucreDegisti(int row, const QString &field, const QVariant &value);
    void satiraGit(int satir);

    qint64 m_sonraki = 0; ///< the next row's key
};

} // namespace kv
