// The real message boxes and notice windows behind kv::msg. This file is
// linked into every program that links the widget layer (not through the
// static library, whose unreferenced objects the linker would drop), and
// installs itself before main() runs.

#include "platform/Messages.h"
#include "platform/Notices.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>

namespace kv::msg {

namespace {

QMessageBox::Icon toQt(Icon i)
{
    switch (i) {
    case Icon::Information: return QMessageBox::Information;
    case Icon::Warning: return QMessageBox::Warning;
    case Icon::Error: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

// Turns a Message into a QMessageBox and the button pressed back into an Answer. It keeps no
// state, so one object serves the whole program.
class MessageBoxes : public Presenter
{
public:
    Answer showMessage(const Message &m, QWidget *parent) override
    {
        // Without a parent the active window takes its place, so the box stays in front of the
        // window in use.
        QMessageBox box(toQt(m.icon), m.caption, m.text, QMessageBox::NoButton,
                        parent ? parent : QApplication::activeWindow());
        // A pointer stays null when its button is not offered; the default, the escape button and
        // the answer below rely on this.
        QPushButton *ok = nullptr, *cancel = nullptr, *yes = nullptr, *no = nullptr;
        switch (m.buttons) {
        case Buttons::Ok:
            ok = box.addButton(QStringLiteral("Tamam"), QMessageBox::AcceptRole);
            break;
        case Buttons::OkCancel:
            ok = box.addButton(QStringLiteral("Tamam"), QMessageBox::AcceptRole);
            cancel = box.addButton(QStringLiteral("İptal"), QMessageBox::RejectRole);
            break;
        case Buttons::YesNo:
        case Buttons::YesNoCancel:
            yes = box.addButton(QStringLiteral("Evet"), QMessageBox::YesRole);
            no = box.addButton(QStringLiteral("Hayır"), QMessageBox::NoRole);
            if (m.buttons == Buttons::YesNoCancel)
                cancel = box.addButton(QStringLiteral("İptal"), QMessageBox::RejectRole);
            break;
        }
        QPushButton *def = nullptr;
        switch (m.defaultAnswer) {
        case Answer::Ok: def = ok; break;
        case Answer::Cancel: def = cancel; break;
        case Answer::Yes: def = yes; break;
        case Answer::No: def = no; break;
        }
        // A default that is not among the buttons, such as Answer::Ok on a Yes/No box, leaves def
        // null and the choice to Qt.
        if (def)
            box.setDefaultButton(def);
        // Escape means Cancel where there is one, else No. With Tamam alone, Qt takes the single
        // button for it.
        if (cancel)
            box.setEscapeButton(cancel);
        else if (no)
            box.setEscapeButton(no);
        box.exec();
        QAbstractButton *c = box.clickedButton();
        // The null tests matter when clickedButton() returns null: a button not offered would
        // compare equal, and a closed Tamam box would answer Yes.
        if (c == yes && yes) return Answer::Yes;
        if (c == no && no) return Answer::No;
        if (c == cancel && cancel) return Answer::Cancel;
        if (c == ok && ok) return Answer::Ok;
        // closed with the window's close key
        if (cancel) return Answer::Cancel;
        if (no) return Answer::No;
        return Answer::Ok;
    }

    void showNotice(Notice n, QWidget *parent, int width) override
    {
        // The notices are widgets, so a program without a QApplication drops them here.
        if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
            return;
        QDialog *d = nullptr;
        switch (n) {
        case Notice::Kaydedildi: d = new TfrmMesajKaydedildi(parent, width); break;
        case Notice::Silindi: d = new TfrmMesajSilindi(parent, width); break;
        case Notice::Kaydedilmedi: d = new TfrmMesajKaydedilmedi(parent); break;
        }
        d->exec(); // deletes itself on close
    }

    void busy(bool on) override
    {
        if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            return;
        // Qt keeps override cursors on a stack: each busy(true) needs one busy(false), or the wait
        // cursor stays.
        if (on)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QGuiApplication::restoreOverrideCursor();
    }
};

// Stands above g_installed because objects in one file are initialised top to bottom: it is built
// before it is handed over.
MessageBoxes g_boxes;
const bool g_installed = (setPresenter(&g_boxes), true);

} // namespace

} // namespace kv::msg
