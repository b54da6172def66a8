/*
 * Builds a small fixed-size dialog around one centred label in large text that the mouse can
 * select, and keeps the instance built last in the global frmIPNumara.
 */
#include "shell/uIPNumara.h"

#include "shell/Contact.h"
#include "shell/Theme.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

TfrmIPNumara *frmIPNumara = nullptr;

TfrmIPNumara::TfrmIPNumara(QWidget *parent) : QDialog(parent)
{
    frmIPNumara = this;
    setObjectName(QStringLiteral("frmIPNumara"));
    setWindowTitle(QStringLiteral("Bilgisayarın IP Numarısı"));
    auto *root = new QVBoxLayout(this);
    lblIPNumara = new QLabel(QStringLiteral("...."), this);
    lblIPNumara->setObjectName(QStringLiteral("lblIPNumara"));
    lblIPNumara->setAlignment(Qt::AlignCenter);
    QFont f = tema::anaFont();
    f.setPixelSize(24);
    lblIPNumara->setFont(f);
    lblIPNumara->setStyleSheet(QStringLiteral("color: #800000;"));
    lblIPNumara->setTextInteractionFlags(Qt::TextSelectableByMouse);
    root->addWidget(lblIPNumara);
    setFixedSize(320, 110);
}

TfrmIPNumara::~TfrmIPNumara()
{
    // An older dialog destroyed after a newer one was built must not reset the pointer to the
    // newer one.
    if (frmIPNumara == this)
        frmIPNumara = nullptr;
}

} // namespace kv
