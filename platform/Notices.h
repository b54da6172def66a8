#pragma once
// The save/delete notices and the progress window of bulk work. Code normally
// reaches the notices through kv::msg::notice(), which tests replace.

#include <QDialog>
#include <QPointer>
#include <QWidget>

class QColor;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace kv {

/// The two self-closing notices: borderless, on top, modal; each closes and
/// frees itself at the first tick of its timer, 100 ms after it is shown.
class TimedNotice : public QDialog
{
    Q_OBJECT
public:
    QLabel *label() const { return m_label; }

protected:
    TimedNotice(QWidget *owner, int width, const QString &text, const QColor &back, int picture);
    void showEvent(QShowEvent *e) override;

private:
    QLabel *m_label;
    QTimer *m_timer;
};

/// "KAYIT işlemi Tamamlandı." on light green.
class TfrmMesajKaydedildi : public TimedNotice
{
    Q_OBJECT
public:
    /// width is 300 from the main window's notice, 250 where a form creates it itself.
    explicit TfrmMesajKaydedildi(QWidget *owner = nullptr, int width = 300);
};

/// "SİLME İşlemi Tamalandı.": like the saved notice, on light salmon.
class TfrmMesajSilindi : public TimedNotice
{
    Q_OBJECT
public:
    explicit TfrmMesajSilindi(QWidget *owner = nullptr, int width = 300);
};

/// "KAYDEDİLMEDİ" under a blinking "!!! DİKKAT !!!" band; stays until "Tamam"
/// is pressed (Esc does not close it, so the failure cannot be skipped unseen).
class TfrmMesajKaydedilmedi : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmMesajKaydedilmedi(QWidget *owner = nullptr);
    QLabel *band() const { return m_band; }
    QPushButton *okButton() const { return m_ok; }
    /// The band's current background and letter colours.
    QColor bandBackground() const;
    QColor bandForeground() const;

protected:
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void swapBand();
    void paintBand();

    QLabel *m_band;
    QPushButton *m_ok;
    QTimer *m_timer;
    QColor m_bandBack;
    QColor m_bandFore;
};

/// The bulk work's progress bar: borderless, 500 x 60, centred on the main
/// window, not modal. Frees itself when closed.
class TfrmMsjProgress : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmMsjProgress(QWidget *owner = nullptr);
    /// Sets the bar to 0..maximum, shows the window without blocking and paints it.
    void start(int maximum);
    /// Advances the bar by one and repaints it at once (the work runs on the GUI thread).
    void step();
    int position() const;
    int maximum() const;

    QProgressBar *ProgressBar1;
};

/// Scoped progress window: shown by start(), closed when the scope ends (also
/// when the work throws), so no bar stays on the screen after a failed run.
class Progress
{
public:
    explicit Progress(QWidget *owner = nullptr);
    ~Progress();
    Progress(const Progress &) = delete;
    Progress &operator=(const Progress &) = delete;

    void start(int maximum);
    void step();
    void close();
    TfrmMsjProgress *window() const { return m_window; }

private:
    QPointer<TfrmMsjProgress> m_window;
};

} // namespace kv
