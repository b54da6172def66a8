#pragma once
// The operation-name picker of the batch ("İşlem Adları"): every operation
// name of the database, several marked through the row indicator's check
// boxes; "Kaydi Al" copies the marked ones into the main window's chosen names.

#include <QDialog>

class QPushButton;

namespace kv {
class Grid;
}

namespace kv::delmira {

class TfrmMain;

class TfrmIslemAdlari : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmIslemAdlari(QWidget *parent = nullptr);
    ~TfrmIslemAdlari() override;

    /// The window whose chosen names "Kaydi Al" fills.
    TfrmMain *VeriAlMainDelmira = nullptr;

    QPushButton *barKaydiAl;
    QPushButton *barKapat;
    Grid *grIslemAdlari;

    /// Appends the marked names, as shown, with no due date; turns the main
    /// window's add commands on and closes.
    void barKaydiAlClick();
    void barKapatClick();

protected:
    void showEvent(QShowEvent *e) override;
};

extern TfrmIslemAdlari *frmIslemAdlari;

} // namespace kv::delmira
