#pragma once
// The about box: the program's name and version and the maker's contact details.

#include <QDialog>

class QPushButton;

namespace kv {

class TfrmHakkinda : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmHakkinda(QWidget *parent = nullptr);
    ~TfrmHakkinda() override;
    QPushButton *btnTamam;
};

extern TfrmHakkinda *frmHakkinda;

} // namespace kv
