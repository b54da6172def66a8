#pragma once
// Every message box, question and notice of the programs goes through here, so
// that tests can record what was shown and script the answers. No other code
// may open a QMessageBox.
//
// This layer needs no widgets: the data core calls it, and the widget layer
// (platform/MessageBoxes.cpp) presents the real boxes and notice windows in
// every program that links it.

#include <QString>
#include <QtGlobal>
#include <QStringList>
#include <functional>

class QWidget;

namespace kv::msg {

enum class Icon { None, Information, Warning, Error, Question };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };

/// The save/delete notices of the main window.
enum class Notice {
    Kaydedildi,   ///< "KAYIT işlemi Tamamlandı.", closes itself after 100 ms
    Kaydedilmedi, ///< "KAYDEDİLMEDİ" with the blinking "!!! DİKKAT !!!" band and "Tamam"
    Silindi       ///< "SİLME İşlemi Tamalandı.", closes itself after 100 ms
};

struct Message
{
    QString text;
    QString caption;
    Icon icon = Icon::Information;
    Buttons buttons = Buttons::Ok;
    Answer defaultAnswer = Answer::Ok;
};

/// Shows a message box (modal) and returns the button pressed.
Answer show(const Message &m, QWidget *parent = nullptr);
Answer show(const QString &text, const QString &caption, Icon icon = Icon::Information,
            Buttons buttons = Buttons::Ok, Answer defaultAnswer = Answer::Ok,
            QWidget *parent = nullptr);

inline void info(const QString &text, const QString &caption, QWidget *parent = nullptr)
{ show(text, caption, Icon::Information, Buttons::Ok, Answer::Ok, parent); }
inline void warning(const QString &text, const QString &caption, QWidget *parent = nullptr)
{ show(text, caption, Icon::Warning, Buttons::Ok, Answer::Ok, parent); }
inline void error(const QString &text, const QString &caption, QWidget *parent = nullptr)
{ show(text, caption, Icon::Error, Buttons::Ok, Answer::Ok, parent); }
/// A Yes/No question; true when answered Yes.
inline bool ask(const QString &text, const QString &caption, Answer defaultAnswer = Answer::Yes,
                Icon icon = Icon::Question, QWidget *parent = nullptr)
{ return show(text, caption, icon, Buttons::YesNo, defaultAnswer, parent) == Answer::Yes; }

/// Shows one of the notices (modal; the two self-closing ones return after their timer),
/// centred on the main window. With a handler installed only the handler sees it.
void notice(Notice n, QWidget *parent = nullptr);
/// The same, for the forms that create the saved or deleted notice themselves at
/// another width (250 instead of 300); the not-saved notice keeps 500 x 160.
void notice(Notice n, QWidget *parent, int width);

/// Marks the run of a document's transaction on this thread, from its start
/// to its commit or rollback. No message box or notice opens inside it: a
/// modal box would keep the document's rows locked while the user reads it,
/// and other PCs posting to them would wait. A message asked for inside one
/// is a fault of the caller: the real boxes log it, the Recorder of the tests
/// stops the test.
class DocumentScope
{
public:
    DocumentScope();
    ~DocumentScope();
    DocumentScope(const DocumentScope &) = delete;
    DocumentScope &operator=(const DocumentScope &) = delete;
};
/// True inside a DocumentScope of this thread.
bool insideDocument();

/// Shows the wait cursor while it lives (a save, with any wait for rows
/// another PC holds); nested scopes show it once.
class BusyScope
{
public:
    BusyScope();
    ~BusyScope();
    BusyScope(const BusyScope &) = delete;
    BusyScope &operator=(const BusyScope &) = delete;
};

/// Writes a line to the program's error log: where it happened (unit,
/// routine) and the error's own text, say Firebird's. The program installs its
/// log at start-up; without one the line is dropped.
void logError(const QString &unit, const QString &routine, const QString &error);
using ErrorLogger = std::function<void(const QString &unit, const QString &routine, const QString &error)>;
/// Installs the log (nullptr removes it); tests install one of their own.
void setErrorLogger(ErrorLogger logger);

/// Replaces the real boxes (tests). A handler sees every message and notice and
/// answers questions; nullptr restores the real boxes.
class Handler
{
public:
    virtual ~Handler() = default;
    virtual Answer onMessage(const Message &m) = 0;
    virtual void onNotice(Notice n) = 0;
};
void setHandler(Handler *h);
Handler *handler();

/// Shows the real boxes and notices when no handler is installed. The widget
/// layer installs one; without it a message is written to standard error and
/// answered with its default, a notice is dropped.
class Presenter
{
public:
    virtual ~Presenter() = default;
    virtual Answer showMessage(const Message &m, QWidget *parent) = 0;
    virtual void showNotice(Notice n, QWidget *parent, int width) = 0;
    /// The wait cursor on (true) or off (false), for BusyScope.
    virtual void busy(bool on) { Q_UNUSED(on); }
};
void setPresenter(Presenter *p);
Presenter *presenter();

/// A handler that records everything and answers from a queue (Answer::Yes /
/// Ok when the queue is empty, or the message's default when useDefaults).
class Recorder : public Handler
{
public:
    Recorder();  ///< installs itself
    ~Recorder() override; ///< restores the previous handler
    Answer onMessage(const Message &m) override;
    void onNotice(Notice n) override;

    QList<Message> messages;
    QList<Notice> notices;
    QList<Answer> answers; ///< consumed front first by questions
    bool useDefaults = false;
    /// Called for each message before it is answered (may e.g. append answers).
    std::function<void(const Message &)> onShow;

    QStringList texts() const;
    QString lastText() const { return messages.isEmpty() ? QString() : messages.last().text; }
    void clear() { messages.clear(); notices.clear(); }

private:
    Handler *m_prev;
};

} // namespace kv::msg
