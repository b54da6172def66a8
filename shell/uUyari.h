#pragma once
// The notice box: the rights notice and the contact telephone numbers.

#include <QDialog>


namespace kv {

class TfrmUyari : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmUyari(QWidget *parent = nullptr);
    ~TfrmUyari() override;
};

extern TfrmUyari *frmUyari;

} // namespace kv
