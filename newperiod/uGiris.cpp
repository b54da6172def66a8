/*
 * Asks for a name and password and ends accepted once Ayarlar confirms them. GirisEdit brings
 * typed keys and pasted text to lower case, so girisKontrol compares text of one form. Closing the
 * window and Esc are both disabled, which leaves done() as the way out, called from girisKontrol
 * or from the exit button.
 */
#include "newperiod/uGiris.h"

#include "data/Ayarlar.h"
#include "platform/Messages.h"
#include "platform/Turkce.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv::tasvel {

TfrmGiris *frmGiris = nullptr;

GirisEdit::GirisEdit(QWidget *parent) : QLineEdit(parent)
{
    setEchoMode(QLineEdit::Password);
    // 43 is the character code of "+", shown in place of the style's usual password mark.
    setStyleSheet(QStringLiteral("lineedit-password-character: 43;"));
    setMaxLength(50);
    // What is pasted is lower case too; its blanks are trimmed at the check.
    connect(this, &QLineEdit::textEdited, this, [this](const QString &t) {
        const QString k = t.toLower();
        if (k != t) {
            // setText moves the cursor to the end, so its place is saved and put back. It does not
            // emit textEdited, so this handler is not entered again.
            const int pos = cursorPosition();
            setText(k);
            setCursorPosition(pos);
        }
    });
}

QString GirisEdit::duzenle(const QString &typed)
{
    QString out;
    for (const QChar c : typed) {
        if (c == QLatin1Char(' '))
            continue;
        // The plain letter is lower-cased as well, so "Ö B" becomes "ob".
        const QChar d = duzHarf(c);
        out += d.isNull() ? c.toLower() : d.toLower();
    }
    return out;
}

void GirisEdit::keyPressEvent(QKeyEvent *e)
{
    const QString t = e->text();
    // Plain printable keys are handled here; Ctrl and Alt combinations, arrows and Backspace go on
    // to QLineEdit, which keeps shortcuts such as paste working.
    if (!t.isEmpty() && t.at(0).isPrint() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        const QString d = duzenle(t);
        if (!d.isEmpty())
            insert(d);
        // Accepted even when nothing was inserted, so a swallowed blank does not travel on to the
        // parent widget.
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

TfrmGiris::TfrmGiris(const QString &programYolu, QWidget *parent) : QDialog(parent), m_programYolu(programYolu)
{
    frmGiris = this;
    setObjectName(QStringLiteral("frmGiris"));
    setWindowTitle(QStringLiteral("Giriş"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(20, 16, 20, 16);
    auto *g = new QGridLayout;
    Edit1 = new GirisEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit2 = new GirisEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    g->addWidget(new QLabel(QStringLiteral("Kullanıcı Adı"), this), 0, 0);
    g->addWidget(Edit1, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Şifre"), this), 1, 0);
    g->addWidget(Edit2, 1, 1);
    root->addLayout(g);
    root->addStretch(1);

    auto *dugmeler = new QHBoxLayout;
    BitBtn1 = new QPushButton(QStringLiteral("Giriş"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(QStringLiteral("Çıkış"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    // Without this, Enter pressed while the exit button has the focus would leave the dialog
    // instead of trying the login.
    BitBtn2->setAutoDefault(false);
    dugmeler->addStretch(1);
    dugmeler->addWidget(BitBtn1);
    dugmeler->addWidget(BitBtn2);
    root->addLayout(dugmeler);

    setFixedSize(401, 192);
    Edit1->setFocus();

    connect(BitBtn1, &QPushButton::clicked, this, [this] { girisKontrol(); });
    // Calls done() directly because reject() is overridden to do nothing.
    connect(BitBtn2, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
}

TfrmGiris::~TfrmGiris()
{
    if (frmGiris == this)
        frmGiris = nullptr;
}

bool TfrmGiris::girisKontrol()
{
    const QString ad = Edit1->text().trimmed(), sifre = Edit2->text().trimmed();
    if (ad.isEmpty() || sifre.isEmpty()) {
        msg::info(QStringLiteral("Giriş İçin Kullanıcı Adını ve Şifresini Yazınız."), QStringLiteral("Kullanıcı Adı"), this);
        return false;
    }
    if (!Ayarlar::tasvelGirisDogru(m_programYolu, ad, sifre)) {
        msg::info(QStringLiteral("Kullanıcı Adı veya Şifre Hatalı."), QStringLiteral("Programa Giriş"), this);
        return false;
    }
    // Reached after both checks have passed; each failed check returns earlier and leaves the
    // dialog open with its fields unchanged.
    done(QDialog::Accepted);
    return true;
}

void TfrmGiris::closeEvent(QCloseEvent *e)
{
    e->ignore();
}

} // namespace kv::tasvel
