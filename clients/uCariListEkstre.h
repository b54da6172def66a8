#pragma once
// The client picker of the statement ("CARİ KAYIT LİSTESİ"): a modal list of
// the active (or passive) clients with a find panel; the row the user
// clicks or moves to with a key is shown at once in the statement, in "TL". The list is its own
// selection: the client list keeps its rows and order.

#include <QDialog>

class QRadioButton;

namespace kv {

class Grid;
class RowModel;
class TfrmCariHarList;

class TfrmCariListEkstre : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmCariListEkstre(TfrmCariHarList *ekstre, QWidget *parent = nullptr);
    ~TfrmCariListEkstre() override;

    Grid *grdCariler;
    QRadioButton *rbAktif;
    QRadioButton *rbPasif;

    /// Re-reads the clients whose KAYITDURUMU is "Aktif" (true) or "Pasif".
    void listele(bool aktif);
    /// Shows the focused client in the statement.
    void seciliCariyiGoster();

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    TfrmCariHarList *m_ekstre;
    RowModel *m_model;
};

} // namespace kv
