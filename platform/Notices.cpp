/*
 * Builds the small windows that report a save, a delete or a bulk run, and centres them on the
 * main window when there is one. The two timed notices pass text, colour and picture to a shared
 * base, which starts its timer when shown and lets the timer accept the dialog. The failure notice
 * instead runs a repeating timer that swaps two colours. Bulk work uses a scoped holder: construct
 * it, call start() with the number of steps, then step() for each one, and let the destructor
 * remove the window.
 */
#include "platform/Notices.h"

#include "platform/FormKit.h"
#include "platform/Messages.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace kv {

namespace {

const QColor kLightGreen(194, 241, 188);
const QColor kLightSalmon(250, 171, 152);

// setWindowFlags() replaces the whole set, so Qt::Dialog is repeated here; without it the notice
// would not be a window of its own.
constexpr Qt::WindowFlags kNoticeFlags =
    Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;

QFont boldFont(const QWidget *w, int pixels)
{
    QFont f = w->font();
    f.setBold(true);
    f.setPixelSize(pixels);
    return f;
}

// A child widget does not paint its own Window colour by default, so setting the palette alone
// would leave the failure notice's middle part uncoloured; auto-fill makes it show.
void fillBackground(QWidget *w, const QColor &c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

QLabel *picture(QWidget *parent, QStyle::StandardPixmap which)
{
    auto *l = new QLabel(parent);
    l->setPixmap(parent->style()->standardIcon(which).pixmap(32, 32));
    l->setFixedWidth(40);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

// The two self-closing notices share their look; only text, colour and picture differ.
QLabel *buildTimedNotice(QDialog *d, int width, const QString &text, const QColor &back,
                         QStyle::StandardPixmap pic)
{
    d->setWindowFlags(kNoticeFlags);
    d->setModal(true);
    // accept() deletes the dialog because of this flag, so a notice must be created with new and
    // its pointer not used after it closes.
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->setFixedSize(width, 70);
    fillBackground(d, back);
    auto *lay = new QHBoxLayout(d);
    lay->setContentsMargins(6, 4, 6, 4);
    lay->addWidget(picture(d, pic));
    auto *label = new QLabel(text, d);
    label->setFont(boldFont(d, 16));
    label->setAlignment(Qt::AlignCenter);
    lay->addWidget(label, 1);
    return label;
}

// Returns the timer unstarted: the 100 ms must count from the moment the notice is shown, not from
// its construction. The dialog owns the timer.
QTimer *closingTimer(QDialog *d)
{
    auto *t = new QTimer(d);
    t->setSingleShot(true);
    t->setInterval(100);
    QObject::connect(t, &QTimer::timeout, d, &QDialog::accept);
    return t;
}

QWidget *ownerOr(QWidget *owner)
{
    // The window the user works in owns the notice, so that it gets the
    // keyboard back when the notice closes (F6 after F3 closes the form).
    if (owner)
        return owner;
    // The main window is the last resort, used when no window of the program is active. It can be
    // null, which centreOf() allows for as well.
    if (QWidget *w = QApplication::activeWindow())
        return w;
    return mainWindow();
}

// Notices sit in the middle of the main window whoever owns them.
QWidget *centreOf(QWidget *owner)
{
    return mainWindow() ? mainWindow() : owner;
}

} // namespace

// pic carries a QStyle::StandardPixmap as an int and is cast back here. Centring comes last, after
// the size is fixed, and starts from parentWidget() because the owner argument may be null while
// ownerOr() has already picked a parent.
TimedNotice::TimedNotice(QWidget *owner, int width, const QString &text, const QColor &back, int pic)
    : QDialog(ownerOr(owner))
{
    m_label = buildTimedNotice(this, width, text, back, QStyle::StandardPixmap(pic));
    m_timer = closingTimer(this);
    centerOn(this, centreOf(parentWidget()));
}

void TimedNotice::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    m_timer->start();
}

TfrmMesajKaydedildi::TfrmMesajKaydedildi(QWidget *owner, int width)
    : TimedNotice(owner, width, QStringLiteral("KAYIT işlemi Tamamlandı."), kLightGreen,
                  QStyle::SP_DialogApplyButton)
{
    setObjectName(QStringLiteral("frmMesajKaydedildi"));
}

TfrmMesajSilindi::TfrmMesajSilindi(QWidget *owner, int width)
    : TimedNotice(owner, width, QStringLiteral("SİLME İşlemi Tamalandı."), kLightSalmon, QStyle::SP_TrashIcon)
{
    setObjectName(QStringLiteral("frmMesajSilindi"));
}

TfrmMesajKaydedilmedi::TfrmMesajKaydedilmedi(QWidget *owner)
    : QDialog(ownerOr(owner))
{
    setObjectName(QStringLiteral("frmMesajKaydedilmedi"));
    setWindowFlags(kNoticeFlags);
    setModal(true);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(500, 160);

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);

    // Both colours must be set before the first paintBand(), which reads them. The letters start
    // in the palette's own text colour, so the first swap gives red letters on that colour.
    m_bandBack = Qt::red;
    m_bandFore = palette().color(QPalette::WindowText);
    m_band = new QLabel(QStringLiteral("!!! DİKKAT !!!"), this);
    m_band->setFont(boldFont(this, 24));
    m_band->setAlignment(Qt::AlignCenter);
    m_band->setAutoFillBackground(true);
    paintBand();
    lay->addWidget(m_band);

    auto *middle = new QWidget(this);
    fillBackground(middle, kLightGreen);
    auto *mid = new QHBoxLayout(middle);
    mid->setContentsMargins(6, 0, 6, 0);
    mid->addWidget(picture(middle, QStyle::SP_MessageBoxCritical));
    auto *text = new QLabel(QStringLiteral("KAYDEDİLMEDİ"), middle);
    text->setFont(boldFont(this, 29));
    text->setAlignment(Qt::AlignCenter);
    mid->addWidget(text, 1);
    lay->addWidget(middle, 1);

    m_ok = new QPushButton(QStringLiteral("Tamam"), this);
    m_ok->setFixedHeight(51);
    // As the default button it also answers Enter, which QDialog::keyPressEvent() turns into a
    // click.
    m_ok->setDefault(true);
    m_ok->setAutoDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    lay->addWidget(m_ok);

    m_timer = new QTimer(this);
    // One swap every 500 ms, so a full blink takes a second. The timer runs only between
    // showEvent() and hideEvent().
    m_timer->setInterval(500);
    connect(m_timer, &QTimer::timeout, this, &TfrmMesajKaydedilmedi::swapBand);
    centerOn(this, centreOf(parentWidget()));
}

QColor TfrmMesajKaydedilmedi::bandBackground() const { return m_bandBack; }
QColor TfrmMesajKaydedilmedi::bandForeground() const { return m_bandFore; }

void TfrmMesajKaydedilmedi::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    m_ok->setFocus();
    m_timer->start();
}

void TfrmMesajKaydedilmedi::hideEvent(QHideEvent *e)
{
    m_timer->stop();
    QDialog::hideEvent(e);
}

void TfrmMesajKaydedilmedi::keyPressEvent(QKeyEvent *e)
{
    // QDialog would treat Esc as reject() and close. Accepting the event here also keeps it from
    // travelling on to the parent.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TfrmMesajKaydedilmedi::swapBand()
{
    std::swap(m_bandBack, m_bandFore);
    paintBand();
}

void TfrmMesajKaydedilmedi::paintBand()
{
    QPalette p = m_band->palette();
    p.setColor(QPalette::Window, m_bandBack);
    p.setColor(QPalette::WindowText, m_bandFore);
    m_band->setPalette(p);
}

TfrmMsjProgress::TfrmMsjProgress(QWidget *owner)
    : QWidget(ownerOr(owner), Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmMsjProgress"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(500, 60);
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(3, 3, 3, 3);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    // A range of 0 to 0 makes the bar a busy indicator until start() sets a real maximum.
    ProgressBar1->setRange(0, 0);
    ProgressBar1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    lay->addWidget(ProgressBar1);
    centerOn(this, centreOf(parentWidget()));
}

// Can be called again for a second run, as the value returns to 0. A zero or negative maximum
// becomes 0, which shows the busy indicator and makes step() only repaint.
void TfrmMsjProgress::start(int maximum)
{
    ProgressBar1->setRange(0, qMax(0, maximum));
    ProgressBar1->setValue(0);
    show();
    raise();
    // Let the window reach the screen before the work blocks the event loop;
    // user input stays queued so nothing else starts meanwhile.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmMsjProgress::step()
{
    // Steps beyond the maximum are ignored: after start(3), a fourth call leaves the bar at 3.
    if (ProgressBar1->value() < ProgressBar1->maximum())
        ProgressBar1->setValue(ProgressBar1->value() + 1);
    // repaint() draws immediately; setValue() alone may leave the drawing to the event loop, which
    // the running work holds up.
    ProgressBar1->repaint();
}

int TfrmMsjProgress::position() const { return ProgressBar1->value(); }
int TfrmMsjProgress::maximum() const { return ProgressBar1->maximum(); }

// The window is created hidden and appears at start(). The guarded pointer turns null if the
// window is closed and frees itself first, so later calls do nothing.
Progress::Progress(QWidget *owner) : m_window(new TfrmMsjProgress(owner)) {}

Progress::~Progress() { close(); }

void Progress::start(int maximum)
{
    if (m_window)
        m_window->start(maximum);
}

void Progress::step()
{
    if (m_window)
        m_window->step();
}

void Progress::close()
{
    // Deletes at once rather than waiting for the event loop. The pointer is null afterwards, so
    // an early close() followed by the destructor is harmless.
    delete m_window.data();
}

} // namespace kv

