#pragma once
// The database switch: moves the running program to another company database
// (a file of this PC or a database on the server PC) without a new login. The
// open windows are closed first, the user signs in on the other database with
// their password there, and on any failure the program goes back to the
// database it came from.

#include "platform/fb/Fb.h"

#include <QWidget>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace kv {

class UpperLineEdit;

class TfrmDataBaglanti : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmDataBaglanti(QWidget *parent = nullptr);
    ~TfrmDataBaglanti() override;

    /// "Bağlan" of the local group. True when the program moved (the window closes).
    bool pcdeBaglan();
    /// "Bağlan" of the server group.
    bool serverBaglan();

    QGroupBox *grpYerel;
    QComboBox *txtAnaFormDataBaseler;
    QPushButton *btnPcdeBaglan;
    QGroupBox *grpServer;
    QLineEdit *txtAnaFormServerIp;
    UpperLineEdit *txtAnaFormServerData;
    QPushButton *btnServerBaglan;
    QLineEdit *txtAnaFormSifre;

private:
    bool baglan(const fb::ConnectParams &p, const QString &ad, const QString &hata, const QString &baslik);
};

} // namespace kv
