/*
 * Builds a small fixed-size notice window with a rights text naming the firm and one centred row,
 * icon beside number, for each of two telephone numbers. Firm name and numbers come from iletisim,
 * pictures and fonts from tema. The constructor does all the work and publishes the window through
 * frmUyari, which the destructor clears again.
 */
#include "shell/uUyari.h"

#include "shell/Contact.h"
#include "shell/Theme.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

TfrmUyari *frmUyari = nullptr;

namespace {

QLabel *resim(const QString &slot, int size, QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setPixmap(tema::ikon(slot, size).pixmap(size, size));
    l->setFixedSize(size, size);
    return l;
}

QLabel *kalin(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setFont(tema::anaFont());
    return l;
}

} // namespace

TfrmUyari::TfrmUyari(QWidget *parent) : QDialog(parent)
{
    // The newest window takes the pointer, even while an earlier one still exists.
    frmUyari = this;
    setObjectName(QStringLiteral("frmUyari"));
    setWindowTitle(QStringLiteral("DİKKAT !!! Uyarı Bilgisi"));
    setFont(tema::icerikFont());
    auto *root = new QVBoxLayout(this);
    root->setSpacing(10);
    auto *hak = new QLabel(QStringLiteral("Bu programın tüm hakları %1 firmasına aittir. İzinsiz çoğaltılamaz ve dağıtılamaz.")
                               .arg(iletisim::firma()),
                           this);
    hak->setObjectName(QStringLiteral("lblHaklar"));
    hak->setWordWrap(true);
    hak->setAlignment(Qt::AlignCenter);
    hak->setFont(tema::anaFont());
    hak->setStyleSheet(QStringLiteral("color: #800000;"));
    root->addWidget(hak);
    auto *iletisimLbl = new QLabel(QStringLiteral("İletişim için"), this);
    iletisimLbl->setAlignment(Qt::AlignCenter);
    root->addWidget(iletisimLbl);
    for (const QString &tel : {iletisim::telefon1(), iletisim::telefon2()}) {
        auto *satir = new QHBoxLayout;
        satir->addStretch(1);
        satir->addWidget(resim(QStringLiteral("telefon"), 20, this));
        satir->addWidget(kalin(tel, this));
        satir->addStretch(1);
        root->addLayout(satir);
    }
    // Must stay last: sizeHint() counts the rows added so far, so a row added after this would not
    // fit the fixed height.
    setFixedSize(420, sizeHint().height());
}

TfrmUyari::~TfrmUyari()
{
    // An older window that goes later must not clear the pointer of a newer one.
    if (frmUyari == this)
        frmUyari = nullptr;
}

} // namespace kv
