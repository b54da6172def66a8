#pragma once
// What the note list and the receipt list share: a tabbed window over one
// query of the data module in a read-only grid, with the commands new, edit,
// delete (each opening the entry form owned by the list), refresh, find,
// XLSX export and close, their keys, the grid's context menu and the grid
// layout file kept between sessions.

#include "platform/WindowRegistry.h"

#include <QWidget>

class QAction;
class QMenu;
class QToolBar;

namespace kv {

class DataQuery;
class FunctionKeys;
class Grid;

class OfisListesi : public QWidget, public Refreshable
{
    Q_OBJECT
public:
    struct Tanim
    {
        QString ad;          ///< window name ("TfrmNotListesi")
        QString baslik;      ///< caption
        QString sorgu;       ///< the list query ("QryNotlar")
        QString bulSorgusu;  ///< reads one row by ID ("QryNotBul")
        QString bulParametre;///< its parameter ("NID")
        QString form;        ///< the entry form ("TfrmNotTanim")
        QString ayarDosyasi; ///< grid layout file in the grid-layout folder
    };

    Grid *grid;
    QToolBar *toolbar;
    QMenu *popup;
    QAction *barYeni, *barDuzenle, *barSil, *barYenile, *barKayitBul, *barExcel, *barKapat;

    /// Clears the grid's filters and sorting and reads the query again.
    void barYenileClick() override;
    void barYeniClick();
    /// The focused row in the entry form for editing; nothing when it is gone.
    void barDuzenleClick();
    /// The focused row in the entry form for deleting; nothing when it is gone.
    void barSilClick();
    /// Shows the find panel (focused) when hidden, hides it when shown.
    void barKayitBulClick();
    /// XLSX export of the grid; false when cancelled or not written.
    bool barExcelClick();

    /// The focused row's ID, 0 when none.
    qint64 odakId() const;
    /// The row of that ID read again from the database; false when it is gone.
    bool satirOkunur(qint64 id) const;
    QString ayarDosyasi() const;
    const Tanim &tanim() const { return m_t; }

protected:
    OfisListesi(const Tanim &t, QWidget *parent);
    QAction *eylem(const QString &metin, const char *ad);
    /// Lays out the toolbar and the context menu (nullptr: a separator) and
    /// binds the grid; call once the columns are set.
    void kur(const QList<QAction *> &arac, const QList<QAction *> &menu);
    /// A key that triggers the action while it is enabled.
    void tus(QKeyCombination k, QAction *a);

    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;

    DataQuery *sorgu() const;

private:
    void formAc(int mod);

    Tanim m_t;
    FunctionKeys *m_keys;
    bool m_ilkGosterim = true;
};

} // namespace kv
