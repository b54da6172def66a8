#include "platform/Messages.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace kv::msg {

namespace {
Handler *g_handler = nullptr;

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
} // namespace

void setHandler(Handler *h) { g_handler = h; }
Handler *handler() { return g_handler; }

Answer show(const QString &text, const QString &caption, Icon icon, Buttons buttons,
            Answer defaultAnswer, QWidget *parent)
{
    Message m;
    m.text = text;
    m.caption = caption;
    m.icon = icon;
    m.buttons = buttons;
    m.defaultAnswer = defaultAnswer;
    return show(m, parent);
}

Answer show(const Message &m, QWidget *parent)
{
    if (g_handler)
        return g_handler->onMessage(m);

    QMessageBox box(toQt(m.icon), m.caption, m.text, QMessageBox::NoButton,
                    parent ? parent : QApplication::activeWindow());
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
    if (def)
        box.setDefaultButton(def);
    if (cancel)
        box.setEscapeButton(cancel);
    else if (no)
        box.setEscapeButton(no);
    box.exec();
    QAbstractButton *c = box.clickedButton();
    if (c == yes && yes) return Answer::Yes;
    if (c == no && no) return Answer::No;
    if (c == cancel && cancel) return Answer::Cancel;
    if (c == ok && ok) return Answer::Ok;
    // closed with the window's close key
    if (cancel) return Answer::Cancel;
    if (no) return Answer::No;
    return Answer::Ok;
}

Recorder::Recorder() : m_prev(g_handler) { g_handler = this; }
Recorder::~Recorder() { g_handler = m_prev; }

Answer Recorder::onMessage(const Message &m)
{
    messages.append(m);
    if (onShow)
        onShow(m);
    const bool question = m.buttons != Buttons::Ok;
    if (!question)
        return Answer::Ok;
    if (!answers.isEmpty())
        return answers.takeFirst();
    if (useDefaults)
        return m.defaultAnswer;
    return m.buttons == Buttons::OkCancel ? Answer::Ok : Answer::Yes;
}

void Recorder::onNotice(Notice n) { notices.append(n); }

QStringList Recorder::texts() const
{
    QStringList out;
    for (const Message &m : messages)
        out << m.text;
    return out;
}

} // namespace kv::msg

