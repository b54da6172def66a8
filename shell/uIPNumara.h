#pragma once
// This PC's IP address in one large label.

#include <QDialog>

class QLabel;

namespace kv {

class TfrmIPNumara : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmIPNumara(QWidget *parent = nullptr);
    ~TfrmIPNumara() override;
    QLabel *lblIPNumara;
};

extern TfrmIPNumara *frmIPNumara;

} // namespace kv
