/*
 * Decides where each message and notice goes: to the handler if one is set, else to the presenter;
 * with neither, a message is printed and gets its default answer, and a notice is dropped. The two
 * pointers are shared by the whole program and not owned, while the document and busy counts are
 * kept per thread. A Recorder puts itself in as the handler for its lifetime.
 */
#include "platform/Messages.h"

#include <QtGlobal>

#include <cstdio>

namespace kv::msg {

namespace {
Handler *g_handler = nullptr;
// Null before any dynamic initialiser runs, so a presenter installed by another file's static
// initialiser is not overwritten.
Presenter *g_presenter = nullptr;
thread_local int t_documents = 0;
thread_local int t_busy = 0;

void checkOutsideDocument(const Message *m, bool stop)
{
    if (t_documents == 0)
        return;
    const QByteArray what = m ? m->text.toUtf8() : QByteArrayLiteral("(notice)");
    if (stop)
        qFatal("message shown while a document's transaction is active: %s", what.constData());
    qWarning("message shown while a document's transaction is active: %s", what.constData());
}
} // namespace

DocumentScope::DocumentScope() { ++t_documents; }
DocumentScope::~DocumentScope() { --t_documents; }
bool insideDocument() { return t_documents > 0; }

BusyScope::BusyScope()
{
    // Only the step from 0 to 1 turns the cursor on; an inner scope goes from 1 to 2 and calls
    // nothing.
    if (t_busy++ == 0 && g_presenter)
        g_presenter->busy(true);
}

BusyScope::~BusyScope()
{
    if (--t_busy == 0 && g_presenter)
        g_presenter->busy(false);
}

namespace {
ErrorLogger &errorLogger()
{
    // Built on first use, so it is ready even for a call made during static initialisation.
    static ErrorLogger l;
    return l;
}
} // namespace

void logError(const QString &unit, const QString &routine, const QString &error)
{
    if (const ErrorLogger &l = errorLogger())
        l(unit, routine, error);
}

void setErrorLogger(ErrorLogger logger) { errorLogger() = std::move(logger); }

void setHandler(Handler *h) { g_handler = h; }
Handler *handler() { return g_handler; }

void setPresenter(Presenter *p) { g_presenter = p; }
Presenter *presenter() { return g_presenter; }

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
    // A handler skips the check below; the Recorder makes its own, which aborts.
    if (g_handler)
        return g_handler->onMessage(m);
    checkOutsideDocument(&m, false);
    if (g_presenter)
        return g_presenter->showMessage(m, parent);
    std::fprintf(stderr, "%s: %s\n", qPrintable(m.caption), qPrintable(m.text));
    return m.defaultAnswer;
}

void notice(Notice n, QWidget *parent) { notice(n, parent, 300); }

void notice(Notice n, QWidget *parent, int width)
{
    if (g_handler) {
        g_handler->onNotice(n);
        return;
    }
    checkOutsideDocument(nullptr, false);
    if (g_presenter)
        g_presenter->showNotice(n, parent, width);
}

// Recorders may nest, but must be destroyed in reverse order, as each puts back the handler it
// found.
Recorder::Recorder() : m_prev(g_handler) { g_handler = this; }
Recorder::~Recorder() { g_handler = m_prev; }

Answer Recorder::onMessage(const Message &m)
{
    checkOutsideDocument(&m, true);
    messages.append(m);
    if (onShow)
        onShow(m);
    // Ok-only messages return before the queue is read and use up no answer.
    const bool question = m.buttons != Buttons::Ok;
    if (!question)
        return Answer::Ok;
    if (!answers.isEmpty())
        return answers.takeFirst();
    if (useDefaults)
        return m.defaultAnswer;
    return m.buttons == Buttons::OkCancel ? Answer::Ok : Answer::Yes;
}

void Recorder::onNotice(Notice n)
{
    checkOutsideDocument(nullptr, true);
    notices.append(n);
}

QStringList Recorder::texts() const
{
    QStringList out;
    for (const Message &m : messages)
        out << m.text;
    return out;
}

} // namespace kv::msg
