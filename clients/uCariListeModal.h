#pragma once
// The taxpayer picker of the bulk monthly debt ("MÜKELLEF KAYIT LİSTESİ"):
// the active taxpayers by title, in a selection of its own (the client list
// keeps its rows); a double click adds the client to the bulk debt's table
// and the picker stays open for the next one.

#include <QPointer>
#include <QWidget>

class QToolBar;
class QAction;

namespace kv {

class DataQuery;
class FunctionKeys;
class Grid;
class TfrmCariAylikTopluBorc;

class TfrmCariListeModal : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmCariListeModal(TfrmCariAylikTopluBorc *topluBorc, QWidget *parent = nullptr);
    ~TfrmCariListeModal() override;

    Grid *grCariler;
    QToolBar *UstKomut;
    QAction *barKayitBul;
    QAction *barKapat;

    /// Reads the active taxpayers again.
    void listele();
    /// Adds the client of a shown row to the bulk debt's table.
    void satirSec(int row);
    /// "Kayıt Bul": hides the find panel, or shows it with the focus in it.
    void barKayitBulClick();

private:
    QPointer<TfrmCariAylikTopluBorc> m_topluBorc;
    DataQuery *m_sorgu;
    FunctionKeys *m_keys;
};

} // namespace kv
