// Form conventions: function keys, Enter as Tab, the Turkish entry fields,
// the notices and the progress window.

#include "platform/AppEnv.h"
#include "platform/Edits.h"
#include "platform/FormKit.h"
#include "platform/Messages.h"
#include "platform/Notices.h"

#include <QAction>
#include <QCalendarWidget>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

using namespace kv;

namespace {

// keyClicks aborts on letters outside Latin-1 (ğ ı İ ş): one event per character.
void typeText(QWidget *w, const QString &s)
{
    // Each character goes out as a press and release with Key_unknown and the character as the
    // event text. The widget inserts the text, and no key code in the event can match a binding.
    for (QChar ch : s)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// A small entry form: an edit, a save button on F3, a close button on Esc.
struct Form
{
    // Must stay the first member: the initialisers below pass &window as parent, and members are
    // built in declaration order. The window owns the children and deletes them with itself.
    QWidget window;
    QLineEdit *edit = new QLineEdit(&window);
    QPushButton *save = new QPushButton(QStringLiteral("Kaydet [F3]"), &window);
    FunctionKeys *keys = new FunctionKeys(&window);
    int clicks = 0;
    int edits = 0;
    QWidget *focusAtClick = nullptr;
    // -1 means no click yet, which keeps it apart from a click that came before any edit had
    // finished (0).
    int editsAtClick = -1;

    Form()
    {
        auto *lay = new QVBoxLayout(&window);
        lay->addWidget(edit);
        lay->addWidget(save);
        keys->bind(Qt::Key_F3, save);
        // The lambdas capture this, so the counters belong to this one Form and it has to stay
        // where it was built.
        QObject::connect(edit, &QLineEdit::editingFinished, [this] { ++edits; });
        QObject::connect(save, &QPushButton::clicked, [this] {
            ++clicks;
            // Focus and edit count are taken inside the click handler because the tests ask what
            // was true at that moment. Read after the key event, they could not tell whether the
            // edit finished before or after the click.
            focusAtClick = QApplication::focusWidget();
            editsAtClick = edits;
        });
    }
    // Returns false when the window never became active or the edit did not get the focus. The
    // tests stop there, since their focus checks would then mean nothing.
    bool show()
    {
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        // Only after activation: hasFocus() is true only for the focus widget of the active
        // window.
        edit->setFocus();
        return edit->hasFocus();
    }
};

// An amount field with a line edit after it to move the focus to.
struct AmountWindow
{
    QWidget window;
    AmountEdit *amount = new AmountEdit(&window);
    QLineEdit *next = new QLineEdit(&window);

    // Call it once per AmountWindow, as it also builds the layout and a window can hold only one.
    // It sets no focus of its own, so each test picks the field it starts from.
    bool show()
    {
        auto *lay = new QVBoxLayout(&window);
        lay->addWidget(amount);
        lay->addWidget(next);
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }
};

} // namespace

// QtTest runs the private slots in the order declared here, and a slot named like another with
// _data feeds it rows. Each test builds its own widgets, but the clipboard, the default locale and
// the installed Qt texts belong to the whole process. Order therefore matters for
// qtTextsInTurkish(), which expects English menus at its start and leaves the Turkish texts
// installed for the tests after it.
class TestFormKit : public QObject
{
    Q_OBJECT
private slots:
    void functionKeyActsOnRelease();
    void functionKeyInactive_data();
    void functionKeyInactive();
    void functionKeysBeatShortcutsAndDialogs();
    void enterMovesLikeTab();
    void upperCase_data();
    void upperCase();
    void upperCaseCursorAndPaste();
    void fieldsIgnoreSystemLocale();
    void emptyDate();
    void amountTexts_data();
    void amountTexts();
    void dateTexts_data();
    void dateTexts();
    void amountFieldTypedAndPasted();
    void dateFieldTypedAndLeft();
    void singleLinePaste();
    void qtTextsInTurkish();
    void noticesGoToHandler();
    void savedNoticeClosesItself();
    void notSavedNoticeBlinksUntilTamam();
    void progressWindow();
};

void TestFormKit::functionKeyActsOnRelease()
{
    Form f;
    QVERIFY(f.show());
    typeText(f.edit, QStringLiteral("abc"));
    // Press and release are sent apart so that the state between them can be checked: after the
    // press alone there is no click and the focus has not moved.
    QTest::keyPress(f.edit, Qt::Key_F3);
    QCOMPARE(f.clicks, 0);
    QVERIFY(f.edit->hasFocus());
    QTest::keyRelease(f.edit, Qt::Key_F3);
    QCOMPARE(f.clicks, 1);
    // The edit was left (its edit finished) before the button acted.
    QCOMPARE(f.focusAtClick, f.save);
    // Exactly 1: the focus moved to the button first, which made the edit emit editingFinished,
    // and the click came after. A save handler can therefore rely on values that are worked out
    // when a field is left.
    QCOMPARE(f.editsAtClick, 1);
}

// The number picks the branch in functionKeyInactive(): 0 disables the button, 1 hides it, 2
// leaves it usable but sends no key press.
void TestFormKit::functionKeyInactive_data()
{
    QTest::addColumn<int>("state");
    QTest::newRow("disabled") << 0;
    QTest::newRow("hidden") << 1;
    QTest::newRow("release without its press") << 2;
}

void TestFormKit::functionKeyInactive()
{
    QFETCH(int, state);
    Form f;
    QVERIFY(f.show());
    if (state == 0)
        f.save->setEnabled(false);
    if (state == 1)
        f.save->hide();
    // For state 2 only the release arrives, as when the key went down in another window. The
    // binding must have seen its own press before it acts.
    if (state != 2)
        QTest::keyPress(f.edit, Qt::Key_F3);
    QTest::keyRelease(f.edit, Qt::Key_F3);
    QCOMPARE(f.clicks, 0);
    QVERIFY(f.edit->hasFocus());
    // No finished edit means that the focus did not leave the field even for a moment. A key that
    // does nothing must not trigger the work done on leaving a field.
    QCOMPARE(f.edits, 0);
}

void TestFormKit::functionKeysBeatShortcutsAndDialogs()
{
    Form f;
    // A window action on the same key must neither fire nor silence the binding.
    auto *action = new QAction(&f.window);
    // Qt normally takes a matching shortcut before the focused widget gets the key press, so this
    // action would compete with the F3 binding.
    action->setShortcut(Qt::Key_F3);
    f.window.addAction(action);
    int actionRuns = 0;
    connect(action, &QAction::triggered, [&] { ++actionRuns; });
    auto *other = new QPushButton(QStringLiteral("Borç"), &f.window);
    f.window.layout()->addWidget(other);
    int otherClicks = 0;
    connect(other, &QPushButton::clicked, [&] { ++otherClicks; });
    f.keys->bind(Qt::CTRL | Qt::Key_D, other);
    // Bound on purpose to the same button as Ctrl+D: the shared counter must rise for Ctrl+D and
    // stay at 1 for Ctrl+A.
    f.keys->bind(Qt::CTRL | Qt::Key_A, other);
    QVERIFY(f.show());

    QTest::keyClick(f.edit, Qt::Key_F3);
    QCOMPARE(f.clicks, 1);
    QCOMPARE(actionRuns, 0);

    // Needed again because the F3 click has moved the focus to the save button.
    f.edit->setFocus();
    QTest::keyClick(f.edit, Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(otherClicks, 1);
    // Ctrl+A is the edit's own "select all" while it has the focus.
    f.edit->setFocus();
    f.edit->setText(QStringLiteral("metin"));
    // Moving the cursor drops any selection, so the selected text checked below can only come from
    // Ctrl+A.
    f.edit->setCursorPosition(0);
    QTest::keyClick(f.edit, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(otherClicks, 1);
    QCOMPARE(f.edit->selectedText(), QStringLiteral("metin"));

    // Esc on a dialog goes to its close button on release, not to reject() on press.
    QDialog dlg;
    auto *close = new QPushButton(QStringLiteral("Kapat [F6]"), &dlg);
    auto *field = new QLineEdit(&dlg);
    auto *lay = new QVBoxLayout(&dlg);
    lay->addWidget(field);
    lay->addWidget(close);
    auto *dkeys = new FunctionKeys(&dlg);
    // One button may carry several keys. Esc is the telling one here, because QDialog itself
    // answers an Esc press with reject(), which would hide the dialog.
    dkeys->bind(Qt::Key_Escape, close);
    dkeys->bind(Qt::Key_F6, close);
    int closes = 0;
    connect(close, &QPushButton::clicked, [&] { ++closes; });
    dlg.show();
    dlg.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    field->setFocus();
    QTest::keyPress(field, Qt::Key_Escape);
    QVERIFY(dlg.isVisible());
    QTest::keyRelease(field, Qt::Key_Escape);
    QCOMPARE(closes, 1);
    // The click handler only counts, so a hidden dialog here would mean that reject() had run as
    // well.
    QVERIFY(dlg.isVisible());
    // With its button disabled Esc does nothing, yet it still has to be swallowed: passed on to
    // QDialog, it would close the dialog although its close button is off.
    close->setEnabled(false);
    QTest::keyClick(field, Qt::Key_Escape);
    QCOMPARE(closes, 1);
    QVERIFY(dlg.isVisible());
}

// Walks the focus chain with Enter. The children are created in the order first, combo, second,
// button, grid, and Qt takes that creation order as the Tab order, so moving a declaration changes
// the expected path.
void TestFormKit::enterMovesLikeTab()
{
    QWidget w;
    auto *first = new QLineEdit(&w);
    auto *combo = new QComboBox(&w);
    combo->addItems({QStringLiteral("TL"), QStringLiteral("DOLAR"), QStringLiteral("EURO")});
    auto *second = new QLineEdit(&w);
    auto *button = new QPushButton(QStringLiteral("Ekle"), &w);
    auto *grid = new QListWidget(&w);
    grid->addItems({QStringLiteral("a"), QStringLiteral("b")});
    auto *lay = new QVBoxLayout(&w);
    for (QWidget *c : {static_cast<QWidget *>(first), static_cast<QWidget *>(combo),
                       static_cast<QWidget *>(second), static_cast<QWidget *>(button),
                       static_cast<QWidget *>(grid)})
        lay->addWidget(c);
    // Set explicitly so that both widgets take part in the Tab chain whatever the style's default
    // focus policy is.
    combo->setFocusPolicy(Qt::StrongFocus);
    button->setFocusPolicy(Qt::StrongFocus);
    int pressed = 0;
    connect(button, &QPushButton::clicked, [&] { ++pressed; });
    auto *enter = new EnterAsTab(&w);
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));

    first->setFocus();
    QTest::keyClick(first, Qt::Key_Return);
    QVERIFY(combo->hasFocus());

    // An open drop-down takes Enter as its choice; the focus stays on the combo.
    combo->showPopup();
    // Popups open and close over several event loop turns, so these checks wait instead of looking
    // once.
    QTRY_VERIFY(combo->view()->isVisible());
    QTest::keyClick(combo->view(), Qt::Key_Down);
    QTest::keyClick(combo->view(), Qt::Key_Return);
    QTRY_VERIFY(!combo->view()->isVisible());
    // The combo started at index 0 (TL). One Down and Enter choose index 1, DOLAR.
    QCOMPARE(combo->currentIndex(), 1);
    QTRY_VERIFY(combo->hasFocus());

    // The keypad's Enter is a different key code from Return and has to move the focus too.
    QTest::keyClick(combo, Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(second->hasFocus());
    QTest::keyClick(second, Qt::Key_Return);
    QVERIFY(button->hasFocus());
    // On a button Enter presses it and the focus stays, so the user can see what was triggered.
    QTest::keyClick(button, Qt::Key_Return);
    QCOMPARE(pressed, 1);
    QVERIFY(button->hasFocus());

    // A list keeps Enter for itself, so the focus must not leave it.
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Return);
    QVERIFY(grid->hasFocus());

    // Disabling the EnterAsTab object switches the behaviour off for the whole window: Return then
    // leaves the focus on the line edit.
    enter->setEnabled(false);
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Return);
    QVERIFY(first->hasFocus());
}

void TestFormKit::upperCase_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("dotted and dotless i") << QStringLiteral("iı şirket") << QStringLiteral("İI ŞİRKET");
    QTest::newRow("other letters") << QStringLiteral("ğüöç ağa") << QStringLiteral("ĞÜÖÇ AĞA");
    QTest::newRow("upper stays") << QStringLiteral("İSTANBUL Ş.") << QStringLiteral("İSTANBUL Ş.");
    QTest::newRow("digits") << QStringLiteral("no: 12/a") << QStringLiteral("NO: 12/A");
}

void TestFormKit::upperCase()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    UpperLineEdit e;
    e.show();
    typeText(&e, typed);
    QCOMPARE(e.text(), shown);
}

void TestFormKit::upperCaseCursorAndPaste()
{
    UpperLineEdit e;
    e.show();
    e.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&e));
    typeText(&e, QStringLiteral("ab"));
    // Typing ı between A and B gives "AIB" with the cursor at 2, right after the new letter.
    // Replacing the whole text to change its case would otherwise send the cursor to the end, 3.
    e.setCursorPosition(1);
    typeText(&e, QStringLiteral("ı"));
    QCOMPARE(e.text(), QStringLiteral("AIB"));
    QCOMPARE(e.cursorPosition(), 2);

    // Six characters, the trailing blank included. Pasted at 0 they leave the cursor at 6, and the
    // blank survives.
    QApplication::clipboard()->setText(QStringLiteral("şişli "));
    e.setCursorPosition(0);
    QTest::keyClick(&e, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(e.text(), QStringLiteral("ŞİŞLİ AIB"));
    QCOMPARE(e.cursorPosition(), 6);
}

void TestFormKit::fieldsIgnoreSystemLocale()
{
    // The C locale writes 1234567.50 with a decimal point, so any field that formats by the
    // default locale fails below. It is set before the fields are built, because they could pick
    // up their locale at construction.
    QLocale::setDefault(QLocale::c());
    DateEdit d;
    d.setDate(QDate(2024, 3, 5));
    QCOMPARE(d.text(), QStringLiteral("05.03.2024"));
    QCOMPARE(d.dateText(), QStringLiteral("05.03.2024"));
    QCOMPARE(d.calendarWidget()->locale().language(), QLocale::Turkish);

    TimeEdit t;
    t.setTime(QTime(9, 5));
    QCOMPARE(t.text(), QStringLiteral("09:05"));

    AmountWindow aw;
    QVERIFY(aw.show());
    AmountEdit *a = aw.amount;
    QLineEdit *next = aw.next;
    // The amount field shows its value in two ways: grouped while it is without focus, plain while
    // it is being edited. Taking the focus away first fixes which one setValue() produces.
    next->setFocus();
    QCOMPARE(a->value(), 0.0); // empty
    QVERIFY(a->alignment() & Qt::AlignRight);
    a->setValue(1234567.5);
    QCOMPARE(a->text(), QStringLiteral("1.234.567,50"));
    // Entering the field drops the group dots but keeps the decimal comma: 1.234.567,50 becomes
    // 1234567,50.
    a->setFocus();
    QCOMPARE(a->text(), QStringLiteral("1234567,50"));
    a->clear();
    typeText(a, QStringLiteral("-12.5x")); // no letters; a lone dot before two digits is a decimal point
    QCOMPARE(a->text(), QStringLiteral("-12.5"));
    QCOMPARE(a->value(), -12.5);
    // The typed text is left alone during entry, dot included, although value() already reads it
    // as -12.5. Only leaving the field rewrites it as -12,50.
    next->setFocus();
    QCOMPARE(a->text(), QStringLiteral("-12,50"));
    a->setValue(98765.4);
    QCOMPARE(a->text(), QStringLiteral("98.765,40"));
    QCOMPARE(a->value(), 98765.4);
    // The default locale is process-wide, so it is put back for the tests that follow.
    QLocale::setDefault(QLocale::system());
}

void TestFormKit::emptyDate()
{
    QWidget w;
    auto *d = new DateEdit(&w);
    auto *lay = new QVBoxLayout(&w);
    lay->addWidget(d);
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    d->setFocus();

    d->setDate(QDate(2024, 3, 5));
    QVERIFY(!d->isEmpty());
    d->clear(); // may not be empty yet
    QCOMPARE(d->value(), QDate(2024, 3, 5));

    d->setAllowEmpty(true);
    // The spy is attached after setAllowEmpty() and just before clear(), so the one signal it
    // counts belongs to the clearing and carries an invalid date.
    QSignalSpy changed(d, &DateEdit::valueChanged);
    d->clear();
    QVERIFY(d->isEmpty());
    QVERIFY(!d->value().isValid());
    QCOMPARE(d->dateText(), QString());
    // Trimmed because the empty field may hold blanks as its text. isEmpty() and value() are the
    // ways to ask for emptiness.
    QVERIFY(d->text().trimmed().isEmpty());
    QCOMPARE(changed.size(), 1);
    QVERIFY(!changed.first().first().toDate().isValid());

    // A stray digit in an empty field is no date anybody chose.
    typeText(d, QStringLiteral("15"));
    QVERIFY(!d->value().isValid());
    // value() is invalid for an empty field and for unreadable input alike. In this field the
    // refusal text is what tells the stray digits from an empty date.
    QVERIFY(!d->refusal().isEmpty());

    d->setValue(QDate(2024, 12, 31));
    d->selectAll();
    // Deleting the whole text counts as clearing the date, just like clear() above and
    // setValue(QDate()) below.
    QTest::keyClick(d, Qt::Key_Delete);
    QVERIFY(d->isEmpty());
    d->setValue(QDate(2024, 1, 2));
    QCOMPARE(d->dateText(), QStringLiteral("02.01.2024"));
    d->setValue(QDate());
    QVERIFY(d->isEmpty());
}

// The comma is the decimal sign and dots separate groups of three. In the refused rows the 0.0 is
// only a filler, since amountTexts() compares the value when ok is true.
void TestFormKit::amountTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");

    QTest::newRow("typed with groups") << "1.234,56" << true << 1234.56;
    QTest::newRow("plain") << "1234,5" << true << 1234.5;
    // A lone dot is read by what follows it: three digits make it a group dot (2.500 is 2500), two
    // make it a decimal point (12.50 is 12.5).
    QTest::newRow("pasted thousands") << "2.500" << true << 2500.0;
    QTest::newRow("pasted millions") << "1.234.567" << true << 1234567.0;
    QTest::newRow("dot before two digits") << "12.50" << true << 12.5;
    // An exception to the three-digit reading: a number with groups cannot start with 0, so 0.500
    // is one half and not 500.
    QTest::newRow("lone zero group") << "0.500" << true << 0.5;
    QTest::newRow("negative") << "-1.234,56" << true << -1234.56;
    QTest::newRow("currency sign, blanks") << " ₺ 1.234,56 " << true << 1234.56;
    // Zeros at the end do not count as extra decimals, so 1,2300 is 1.23, while 1,234 below is
    // refused instead of rounded.
    QTest::newRow("trailing zero decimals") << "1,2300" << true << 1.23;
    QTest::newRow("comma first") << ",5" << true << 0.5;
    QTest::newRow("largest") << "999.999.999,99" << true << 999999999.99;
    // Blank text is a valid reading of 0, not a refusal. A sign without digits, further down, is
    // refused.
    QTest::newRow("empty") << "  " << true << 0.0;

    QTest::newRow("broken groups") << "1.23.4" << false << 0.0;
    QTest::newRow("groups of two") << "1.234.56" << false << 0.0;
    QTest::newRow("short group before comma") << "12.34,5" << false << 0.0;
    QTest::newRow("two commas") << "1,2,3" << false << 0.0;
    QTest::newRow("three decimals") << "1,234" << false << 0.0;
    // Neither reading fits: 1234 is too long for a first group, and 567 would be three decimals.
    QTest::newRow("four-digit first group") << "1234.567" << false << 0.0;
    QTest::newRow("exponent") << "1e20" << false << 0.0;
    QTest::newRow("letters") << "abc" << false << 0.0;
    QTest::newRow("sign alone") << "-" << false << 0.0;
    QTest::newRow("beyond the largest") << "1.000.000.000" << false << 0.0;
    QTest::newRow("far beyond") << "100000000000000000000" << false << 0.0;
}

void TestFormKit::amountTexts()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, value);
    const AmountReading r = readAmount(text);
    QCOMPARE(r.ok, ok);
    // A refusal text is present exactly when the reading failed, so callers can go by either.
    QCOMPARE(r.refusal.isEmpty(), ok);
    if (ok)
        QCOMPARE(r.value, value);
}

// A year is always required. With two digits it is taken into this century (26 is 2026), and
// digits without dots are read as day, month, year by their count, six or eight.
void TestFormKit::dateTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QDate>("date");

    QTest::newRow("with dots") << "10.04.2026" << true << QDate(2026, 4, 10);
    QTest::newRow("digits") << "10042026" << true << QDate(2026, 4, 10);
    QTest::newRow("short parts") << "1.4.2026" << true << QDate(2026, 4, 1);
    QTest::newRow("two-digit year") << "10.04.26" << true << QDate(2026, 4, 10);
    QTest::newRow("six digits") << "100426" << true << QDate(2026, 4, 10);
    QTest::newRow("leap day") << "29.02.2024" << true << QDate(2024, 2, 29);
    // Empty text is ok with an invalid date. Only the ok flag separates it from a refusal, which
    // also has an invalid date.
    QTest::newRow("empty") << " " << true << QDate();

    QTest::newRow("31 February") << "31.02.2026" << false << QDate();
    QTest::newRow("29 February, common year") << "29.02.2025" << false << QDate();
    QTest::newRow("month 13") << "10.13.2026" << false << QDate();
    QTest::newRow("no year") << "10.04" << false << QDate();
    QTest::newRow("four digits") << "1004" << false << QDate();
    QTest::newRow("three-digit year") << "10.04.202" << false << QDate();
    QTest::newRow("empty part") << "10..2026" << false << QDate();
    QTest::newRow("before 1900") << "01.01.1899" << false << QDate();
}

void TestFormKit::dateTexts()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(QDate, date);
    const DateReading r = readDate(text);
    QCOMPARE(r.ok, ok);
    QCOMPARE(r.refusal.isEmpty(), ok);
    // Compared for refused rows too, unlike the amounts: a failed reading must hand back an
    // invalid date and never a nearby one.
    QCOMPARE(r.date, date);
}

void TestFormKit::amountFieldTypedAndPasted()
{
    // Collects the messages in a list in place of showing them, so a refused field does not stop
    // the test with a modal window.
    msg::Recorder rec;
    AmountWindow aw;
    QVERIFY(aw.show());
    AmountEdit *a = aw.amount;
    QLineEdit *next = aw.next;
    QWidget &w = aw.window;

    a->setFocus();
    typeText(a, QStringLiteral("1.234,56"));
    QTest::keyClick(a, Qt::Key_Tab);
    QVERIFY(next->hasFocus());
    QCOMPARE(a->value(), 1234.56);
    QCOMPARE(a->text(), QStringLiteral("1.234,56"));

    struct Paste { QString text; double value; };
    for (const Paste &p : {Paste{QStringLiteral("2.500"), 2500.0}, Paste{QStringLiteral("1.234.567"), 1234567.0}}) {
        a->setFocus();
        a->selectAll();
        QApplication::clipboard()->setText(p.text);
        QTest::keyClick(a, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(a, Qt::Key_Tab);
        QCOMPARE(a->value(), p.value);
    }
    // The text left by the last paste, 1.234.567, regrouped with two decimals on leaving the
    // field.
    QCOMPARE(a->text(), QStringLiteral("1.234.567,00"));
    QVERIFY(rec.messages.isEmpty());

    // What cannot be read, or is too large, is refused when left and at a save,
    // and never taken as 0.
    for (const QString &bad : {QStringLiteral("1.23.4"), QStringLiteral("1000000000")}) {
        rec.clear();
        a->setFocus();
        a->selectAll();
        QApplication::clipboard()->setText(bad);
        QTest::keyClick(a, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(a, Qt::Key_Tab);
        QTRY_COMPARE(rec.messages.size(), 1);
        QCOMPARE(rec.messages.first().caption, QStringLiteral("Hatalı Tutar"));
        QTRY_VERIFY(a->hasFocus());
        QCOMPARE(a->text(), bad);
        // The refused text comes back selected, so the next key typed replaces it.
        QCOMPARE(a->selectedText(), bad);

        // Leaving the field while it still holds the bad text can raise a message of its own. The
        // short wait lets that arrive and clear() drops it, so the count below belongs to
        // fieldsReadable() alone.
        next->setFocus();
        QTest::qWait(20);
        rec.clear();
        QVERIFY(!fieldsReadable(&w));
        QCOMPARE(rec.messages.size(), 1); // one message, not one more when the focus comes back
        QVERIFY(a->hasFocus());
        // A second message could also come late, from the focus change, so the count is checked
        // again after the event loop has run.
        QTest::qWait(20);
        QCOMPARE(rec.messages.size(), 1);
    }
    a->setText(QStringLiteral("12,5"));
    QVERIFY(fieldsReadable(&w));
}

void TestFormKit::dateFieldTypedAndLeft()
{
    msg::Recorder rec;
    QWidget w;
    auto *before = new QLineEdit(&w);
    auto *d = new DateEdit(&w);
    // Must come before clear(), which keeps the old date as long as empty is not allowed.
    d->setAllowEmpty(true);
    d->clear();
    auto *after = new QLineEdit(&w);
    auto *lay = new QVBoxLayout(&w);
    lay->addWidget(before);
    lay->addWidget(d);
    lay->addWidget(after);
    new EnterAsTab(&w);
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));

    // An empty date lets Tab and Enter through, both ways.
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    QVERIFY(d->hasFocus());
    QTest::keyClick(d, Qt::Key_Tab);
    QVERIFY(after->hasFocus());
    QTest::keyClick(after, Qt::Key_Backtab);
    QVERIFY(d->hasFocus());
    QTest::keyClick(d, Qt::Key_Return);
    QVERIFY(after->hasFocus());
    QVERIFY(d->isEmpty());
    QVERIFY(rec.messages.isEmpty());

    // Typed after a plain click, with or without dots.
    d->setValue(QDate(2026, 12, 3));
    for (const QString &typed : {QStringLiteral("10.04.2026"), QStringLiteral("10042026")}) {
        QTest::mouseClick(d, Qt::LeftButton, {}, QPoint(d->width() / 3, d->height() / 2));
        QTRY_VERIFY(d->hasFocus());
        // A click selects the whole date, so typing replaces it instead of being mixed into the
        // old text. The selection may follow the click a little later, hence the wait.
        QTRY_COMPARE(d->selectedText(), d->text());
        typeText(d, typed);
        QTest::keyClick(d, Qt::Key_Return);
        QVERIFY(after->hasFocus());
        QCOMPARE(d->value(), QDate(2026, 4, 10));
        QCOMPARE(d->text(), QStringLiteral("10.04.2026"));
        d->setValue(QDate(2026, 12, 3));
    }

    // An impossible date is refused, the field keeps it and the focus.
    d->setFocus();
    d->selectAll();
    typeText(d, QStringLiteral("31.02.2026"));
    QTest::keyClick(d, Qt::Key_Tab);
    QTRY_COMPARE(rec.messages.size(), 1);
    QCOMPARE(rec.messages.first().caption, QStringLiteral("Hatalı Tarih"));
    QVERIFY(rec.messages.first().text.contains(QStringLiteral("31.02.2026")));
    QTRY_VERIFY(d->hasFocus());
    QCOMPARE(d->text(), QStringLiteral("31.02.2026"));
    // Text and value differ while the field is refused: it shows 31.02.2026 but value() is still
    // the last good date. Code that saves has to ask fieldsReadable() first.
    QCOMPARE(d->value(), QDate(2026, 12, 3)); // not 28.02
    QVERIFY(!fieldsReadable(&w));

    // The calendar picks a date too.
    d->showCalendar();
    QTRY_VERIFY(d->calendarWidget()->isVisible());
    // The calendar opens on the last good value, not on the unreadable text still in the field.
    QCOMPARE(d->calendarWidget()->selectedDate(), QDate(2026, 12, 3));
    d->calendarWidget()->setSelectedDate(QDate(2026, 12, 24));
    // The calendar handles keys in an inner widget, so Enter goes to whichever child has its
    // focus, and to the calendar itself if none has.
    QTest::keyClick(d->calendarWidget()->focusWidget() ? d->calendarWidget()->focusWidget() : d->calendarWidget(),
                    Qt::Key_Return);
    QTRY_VERIFY(!d->calendarWidget()->isVisible());
    QCOMPARE(d->value(), QDate(2026, 12, 24));
    QTRY_VERIFY(d->hasFocus());
}

void TestFormKit::singleLinePaste()
{
    QWidget w;
    auto *e = new QLineEdit(&w);
    auto *upper = new UpperLineEdit(&w);
    auto *combo = new QComboBox(&w);
    // Only an editable combo has a line edit, so this comes before singleLineFields() looks for
    // fields to treat.
    combo->setEditable(true);
    auto *lay = new QVBoxLayout(&w);
    lay->addWidget(e);
    lay->addWidget(upper);
    lay->addWidget(combo);
    singleLineFields(&w);
    singleLineFields(&w); // again: no second conversion
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));

    // Three kinds of break: CR LF, a tab and a lone LF. Each becomes one blank, which gives 11
    // characters; a CR LF turned into two blanks would give 12.
    QApplication::clipboard()->setText(QStringLiteral("ab\r\ncd\tef\ngh"));
    for (QLineEdit *f : {e, static_cast<QLineEdit *>(upper), combo->lineEdit()}) {
        f->setFocus();
        QTest::keyClick(f, Qt::Key_V, Qt::ControlModifier);
    }
    QCOMPARE(e->text(), QStringLiteral("ab cd ef gh"));
    QCOMPARE(e->cursorPosition(), 11);
    QCOMPARE(upper->text(), QStringLiteral("AB CD EF GH"));
    QCOMPARE(combo->currentText(), QStringLiteral("ab cd ef gh"));
}

void TestFormKit::qtTextsInTurkish()
{
    QLineEdit e;
    auto texts = [&e] {
        // A new menu per call, since its texts are translated when it is created. The caller owns
        // the menu, so the unique_ptr deletes it.
        std::unique_ptr<QMenu> m(e.createStandardContextMenu());
        QStringList t;
        for (QAction *a : m->actions())
            t << a->text();
        return t.join(QLatin1Char('|'));
    };
    // Shows that the texts start out in English; without it the Turkish check could pass when
    // installQtTurkishTexts() had changed nothing.
    QVERIFY(texts().contains(QLatin1String("Copy")));
    QVERIFY(installQtTurkishTexts());
    const QString turkish = texts();
    QVERIFY2(turkish.contains(QStringLiteral("Kopyala")) && !turkish.contains(QLatin1String("Copy")), qPrintable(turkish));
}

void TestFormKit::noticesGoToHandler()
{
    msg::Recorder rec;
    QElapsedTimer clock;
    clock.start();
    msg::notice(msg::Notice::Kaydedildi);
    msg::notice(msg::Notice::Kaydedilmedi);
    msg::notice(msg::Notice::Silindi, nullptr, 250);
    QCOMPARE(rec.notices, (QList<msg::Notice>{msg::Notice::Kaydedildi, msg::Notice::Kaydedilmedi,
                                              msg::Notice::Silindi}));
    QVERIFY(clock.elapsed() < 500); // nothing waited for a window (a shown notice stays 100 ms or more)
    // The time limit alone would miss a notice shown without waiting, so no visible dialog may be
    // left either.
    for (QWidget *top : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<QDialog *>(top) || !top->isVisible());
}

void TestFormKit::savedNoticeClosesItself()
{
    // With a handler set, msg::notice() would open no window and the last part of this test would
    // measure nothing.
    QVERIFY(!msg::handler());
    // The notice deletes itself after closing, so nothing here deletes it. The QPointer turns null
    // at that moment, which is what the waits below look for.
    QPointer<TfrmMesajKaydedildi> saved = new TfrmMesajKaydedildi;
    QCOMPARE(saved->size(), QSize(300, 70));
    QCOMPARE(saved->label()->text(), QStringLiteral("KAYIT işlemi Tamamlandı."));
    QVERIFY(saved->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(saved->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(saved->isModal());
    saved->show();
    QTRY_VERIFY_WITH_TIMEOUT(saved.isNull(), 1000);

    // The second argument is the width: 250 here against the 300 of the notice above, with the
    // height at 70 for both.
    QPointer<TfrmMesajSilindi> deleted = new TfrmMesajSilindi(nullptr, 250);
    QCOMPARE(deleted->size(), QSize(250, 70));
    QCOMPARE(deleted->label()->text(), QStringLiteral("SİLME İşlemi Tamalandı."));
    deleted->show();
    QTRY_VERIFY_WITH_TIMEOUT(deleted.isNull(), 1000);

    // The real modal path returns once the notice has closed itself.
    QTimer guard; // never let a stuck notice hang the run
    guard.setSingleShot(true);
    // msg::notice() blocks this function in its own event loop, but timers still fire there, so
    // the guard can reject the dialog from inside.
    connect(&guard, &QTimer::timeout, [] {
        if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            d->reject();
    });
    guard.start(5000);
    QElapsedTimer clock;
    clock.start();
    msg::notice(msg::Notice::Kaydedildi);
    // The limit lies below the guard's 5000 ms, so a notice ended by the guard fails here.
    QVERIFY(clock.elapsed() < 4000); // closed itself, not by the guard
}

void TestFormKit::notSavedNoticeBlinksUntilTamam()
{
    QPointer<TfrmMesajKaydedilmedi> n = new TfrmMesajKaydedilmedi;
    QCOMPARE(n->size(), QSize(500, 160));
    QCOMPARE(n->band()->text(), QStringLiteral("!!! DİKKAT !!!"));
    QCOMPARE(n->okButton()->text(), QStringLiteral("Tamam"));
    // Both colours are read before show(), while the band is still at rest. Blinking swaps them,
    // and the checks below need the starting pair.
    const QColor back = n->bandBackground();
    const QColor fore = n->bandForeground();
    QCOMPARE(back, QColor(Qt::red));
    n->show();
    n->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(n));
    QTRY_COMPARE_WITH_TIMEOUT(n->bandBackground(), fore, 800);
    QCOMPARE(n->bandForeground(), back);
    // The swap has to reach the palette of the band itself, not just the two stored colours.
    QCOMPARE(n->band()->palette().color(QPalette::Window), fore);
    QTRY_COMPARE_WITH_TIMEOUT(n->bandBackground(), back, 800);

    // Esc must not dismiss this notice: the user has to confirm that nothing was saved. Return on
    // the button closes it, and it then deletes itself.
    QTest::keyClick(n->okButton(), Qt::Key_Escape);
    QVERIFY(n && n->isVisible());
    QTest::keyClick(n->okButton(), Qt::Key_Return);
    QTRY_VERIFY(n.isNull());
}

void TestFormKit::progressWindow()
{
    QWidget owner;
    owner.setGeometry(100, 100, 900, 700);
    owner.show();
    QPointer<TfrmMsjProgress> win;
    {
        Progress p(&owner);
        win = p.window();
        p.start(3);
        QVERIFY(win->isVisible());
        QCOMPARE(win->size(), QSize(500, 60));
        // Centres of the outer frames are compared, title bars included. Two pixels are allowed
        // for rounding of odd sizes.
        const QPoint off = win->frameGeometry().center() - owner.frameGeometry().center();
        QVERIFY2(off.manhattanLength() <= 2, "centred on its owner");
        // Four steps against a maximum of 3: the extra one must leave the position at 3.
        for (int i = 0; i < 4; ++i)
            p.step();
        QCOMPARE(win->position(), 3); // never past its maximum
        QCOMPARE(win->maximum(), 3);
    }
    // Null at once, without a turn of the event loop, so the Progress destructor has to delete the
    // window directly and not later.
    QVERIFY(win.isNull()); // closed with its scope
}

// Makes main() with a QApplication, as the widgets need one. The moc output is included below
// because the Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(TestFormKit)
#include "tst_formkit.moc"
