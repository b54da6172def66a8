/*
 * Builds a fixed-size dialog from the theme's logo and two group boxes of caption and value rows,
 * whose values come from the iletisim functions. The constructor does all the work, and the Tamam
 * button ends the dialog through accept(). The global frmHakkinda points to the instance built
 * last.
 */
#include "shell/uHakkinda.h"

#include "shell/Contact.h"
#include "shell/Theme.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

TfrmHakkinda *frmHakkinda = nullptr;

namespace {

// Makes a caption label whose font, tema::anaFont(), overrides the icerikFont() set on the dialog.
QLabel *kalin(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setFont(tema::anaFont());
    return l;
}

} // namespace

TfrmHakkinda::TfrmHakkinda(QWidget *parent) : QDialog(parent)
{
    frmHakkinda = this;
    setObjectName(QStringLiteral("frmHakkinda"));
    setWindowTitle(QStringLiteral("PROGRAM HAKKINDA"));
    setFont(tema::icerikFont());
    auto *root = new QVBoxLayout(this);

    auto *logo = new QLabel(this);
    logo->setPixmap(tema::logo());
    logo->setAlignment(Qt::AlignCenter);
    root->addWidget(logo);

    auto *program = new QGroupBox(QStringLiteral("PROGRAM BİLGİLERİ"), this);
    auto *pf = new QFormLayout(program);
    pf->addRow(kalin(QStringLiteral("Programın Adı :"), program), new QLabel(iletisim::urun(), program));
    pf->addRow(kalin(QStringLiteral("Versiyon :"), program), new QLabel(iletisim::versiyon(), program));
    root->addWidget(program);

    auto *ilet = new QGroupBox(QStringLiteral("İLETİŞİM BİLGİLERİ"), this);
    auto *f = new QFormLayout(ilet);
    f->addRow(kalin(QStringLiteral("Adres :"), ilet), new QLabel(iletisim::adres(), ilet));
    f->addRow(kalin(QStringLiteral("Telefon :"), ilet), new QLabel(iletisim::telefon1(), ilet));
    f->addRow(kalin(QStringLiteral("Web :"), ilet), new QLabel(iletisim::web(), ilet));
    f->addRow(kalin(QStringLiteral("E-Mail :"), ilet), new QLabel(iletisim::eposta(), ilet));
    root->addWidget(ilet);

    btnTamam = new QPushButton(QStringLiteral("Tamam"), this);
    btnTamam->setObjectName(QStringLiteral("btnTamam"));
    btnTamam->setDefault(true);
    connect(btnTamam, &QPushButton::clicked, this, &QDialog::accept);
    auto *alt = new QHBoxLayout;
    alt->addStretch(1);
    alt->addWidget(btnTamam);
    root->addLayout(alt);
    // The width is at least 430 and the height stays as the layout asks: a hint of 380 x 300
    // becomes 430 x 300. This comes last because the hint depends on the rows added above.
    setFixedSize(sizeHint().expandedTo(QSize(430, 0)));
}

TfrmHakkinda::~TfrmHakkinda()
{
    // Clears the global only if it still points here, so destroying an older box keeps the pointer
    // to a newer one.
    if (frmHakkinda == this)
        frmHakkinda = nullptr;
}

} // namespace kv
