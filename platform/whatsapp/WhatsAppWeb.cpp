/*
 * Sends files with a caption through the chat service's web page, shown in an embedded browser
 * window and operated with mouse and key events. SendFile copies the file and queues a job;
 * siradaki takes one job at a time, and a chain of steps from basla to iletildiBekle carries it
 * on, mostly through timers and script callbacks. bitir ends a job from whichever step it has
 * reached, reports it and schedules the next. m_adim numbers the running job, so that late
 * callbacks of a finished one are dropped. Apart from this, oturumKontrol watches the login once a
 * second.
 */
#include "platform/whatsapp/WhatsAppWeb.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineView>

#include <unistd.h>

namespace kv {

// The page is driven through trusted input only. Facts of Qt WebEngine 6.4 that
// this rests on:
// - mouse and key events sent with QApplication::sendEvent to the view's
//   focusProxy() reach the page as trusted user input (event.isTrusted), so a
//   click on the page's attach item can open its file chooser, which the page's
//   chooseFiles() answers with our file; a script's click() opens no chooser;
// - only a shown view takes input: the window is shown while it sends;
// - text is typed one UTF-16 unit per key event; a character outside the basic
//   plane (an emoji) goes in as one input-method commit;
// - running as root the engine needs QTWEBENGINE_CHROMIUM_FLAGS=--no-sandbox.
class WhatsAppSayfasi : public QWebEnginePage
{
public:
    using QWebEnginePage::QWebEnginePage;
    /// The file the next chooser gets; empty: the user chooses.
    std::function<QString()> dosyaVer;

protected:
    // Called by the engine when the page opens a file chooser. An empty answer from dosyaVer falls
    // through to the normal dialog, so a chooser the user opens by hand still works.
    QStringList chooseFiles(FileSelectionMode mode, const QStringList &eski, const QStringList &turler) override
    {
        if (dosyaVer) {
            const QString f = dosyaVer();
            if (!f.isEmpty())
                return {f};
        }
        return QWebEnginePage::chooseFiles(mode, eski, turler);
    }
};

namespace {

const QString kBaslik = QStringLiteral("WhatsApp");
constexpr int kYoklama = 250; ///< ms between two looks while waiting for the page

// The flag is added only once, and flags already in the variable are kept: "--a" becomes "--a
// --no-sandbox". It has to be in place before the engine starts, because the engine reads the
// variable then.
void rootIseSandboxsuz()
{
    if (::geteuid() != 0)
        return;
    QByteArray f = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (f.contains("--no-sandbox"))
        return;
    if (!f.isEmpty())
        f += ' ';
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", f + "--no-sandbox");
}

// Turns a text into a quoted JavaScript literal by writing it as a one-element JSON array and
// cutting off the brackets: a"b gives ["a\"b"], and without the first and last character "a\"b".
// Quotes and backslashes in a selector therefore cannot end the literal early.
QString jsMetin(const QString &s)
{
    const QByteArray a = QJsonDocument(QJsonArray{s}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(a.mid(1, a.size() - 2));
}

/// A script's helpers: the first visible element of a selector list.
const char *kYardimci = R"JS(
function __ilk(sel) {
  const l = document.querySelectorAll(sel);
  for (const e of l) { const r = e.getBoundingClientRect(); if (r.width > 0 && r.height > 0) return e; }
  return null;
}
)JS";

} // namespace

void WhatsAppWeb::programBaslarken()
{
    // Qt honours this attribute only when it is set before the application object exists, so this
    // must be called at the very start of main.
    if (!QCoreApplication::instance())
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    rootIseSandboxsuz();
}

// Only defaults are held until pencereKur reads the settings file; the pause between jobs uses
// them if no window has been built yet.
WhatsAppWeb::WhatsAppWeb(const QString &programYolu, QObject *parent)
    : WhatsAppGonderici(parent), m_programYolu(programYolu), m_ayar(WhatsAppAyarlari::varsayilan())
{
    // Needed for a WhatsAppSonucu to travel through a queued signal connection.
    qRegisterMetaType<WhatsAppSonucu>();
    // copies of an earlier run that ended mid-send
    QDir(QDir(programYolu).filePath(QStringLiteral("WhatsApp/Giden"))).removeRecursively();
}

WhatsAppWeb::~WhatsAppWeb()
{
    // the page before its profile
    delete m_pencere.data();
    // The page was created without a parent and is deleted by hand. The profile is a child of this
    // object, but waiting for QObject to delete it would not fix its order relative to the page.
    delete m_sayfa;
    delete m_profil;
    QDir(QDir(m_programYolu).filePath(QStringLiteral("WhatsApp/Giden"))).removeRecursively();
}

QWidget *WhatsAppWeb::pencere() const { return m_pencere.data(); }
QWebEngineView *WhatsAppWeb::gorunum() const { return m_gorunum; }

// Builds profile, page, window and login timer once; later calls return at the first test. It
// loads nothing, so the caller decides which URL comes first.
void WhatsAppWeb::pencereKur()
{
    if (m_pencere)
        return;
    // read when first needed: a program that never sends writes no settings file
    m_ayar = WhatsAppAyarlari::oku(m_programYolu);
    // Repeated here for a program that did not call programBaslarken; it must precede the profile,
    // which brings the engine up.
    rootIseSandboxsuz();
    const QDir klasor(QDir(m_programYolu).filePath(QStringLiteral("WhatsApp")));
    m_profil = new QWebEngineProfile(QStringLiteral("Korvana"), this);
    // Storage path and forced persistent cookies together keep the login across program runs, so
    // the QR code need not be scanned each time.
    m_profil->setPersistentStoragePath(klasor.filePath(QStringLiteral("Profil")));
    m_profil->setCachePath(klasor.filePath(QStringLiteral("Onbellek")));
    m_profil->setPersistentCookiesPolicy(QWebEngineProfile::ForcePersistentCookies);
    QString kimlik = m_ayar.tarayiciKimligi.trimmed();
    if (kimlik.isEmpty()) {
        // the service turns away browsers it does not know by name
        kimlik = m_profil->httpUserAgent();
        // Cuts a single token with its leading space: "x QtWebEngine/6.4 Chrome/1" becomes "x
        // Chrome/1".
        kimlik.remove(QRegularExpression(QStringLiteral(" QtWebEngine/[^ ]+")));
    }
    m_profil->setHttpUserAgent(kimlik);

    m_sayfa = new WhatsAppSayfasi(m_profil, nullptr);
    // Hands out the copy once per job. Outside a job, or at a second chooser of the same job, the
    // empty answer leaves the choice to the user. m_dosyaVerildi also tells aciklamaBekle that the
    // chooser did open.
    m_sayfa->dosyaVer = [this]() -> QString {
        if (!m_aktif || m_dosyaVerildi)
            return QString();
        m_dosyaVerildi = true;
        return m_aktif->kopya;
    };

    auto *w = new QWidget(nullptr, Qt::Window);
    w->setObjectName(QStringLiteral("frmWhatsApp"));
    w->setWindowTitle(kBaslik);
    // basla may show the window while the user is typing elsewhere; this keeps it from taking the
    // focus.
    w->setAttribute(Qt::WA_ShowWithoutActivating);
    // the program ends with its main window, whether this one is open or not
    w->setAttribute(Qt::WA_QuitOnClose, false);
    m_gorunum = new QWebEngineView(w);
    m_gorunum->setObjectName(QStringLiteral("wvWhatsApp"));
    m_gorunum->setPage(m_sayfa);
    m_durum = new QLabel(w);
    m_durum->setObjectName(QStringLiteral("lblDurum"));
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 4);
    l->addWidget(m_gorunum, 1);
    l->addWidget(m_durum);
    w->resize(1100, 760);
    m_pencere = w;

    connect(m_sayfa, &QWebEnginePage::loadStarted, this, [this] { m_yukleniyor = true; });
    // The success flag is ignored: after a failed load the waits go on looking at the page until
    // their time runs out, and the job fails there.
    connect(m_sayfa, &QWebEnginePage::loadFinished, this, [this](bool) { m_yukleniyor = false; });
    m_oturumZamanlayici = new QTimer(this);
    m_oturumZamanlayici->setInterval(1000);
    connect(m_oturumZamanlayici, &QTimer::timeout, this, &WhatsAppWeb::oturumKontrol);
    m_oturumZamanlayici->start();
    durumYaz();
}

// The flag is set here and not left to loadStarted, which may come later; in between, a poll could
// examine the page that is about to go.
void WhatsAppWeb::sayfaYukle(const QUrl &url)
{
    m_yukleniyor = true;
    m_sayfa->load(url);
}

// ---- login ------------------------------------------------------------------------

bool WhatsAppWeb::Auth(bool hataVer)
{
    // m_oturum is the last state oturumKontrol saw, not a fresh look at the page, so it can lag
    // behind by about a second or more.
    if (!m_oturum && hataVer)
        throw WhatsAppOturumHatasi("WhatsApp oturumu açık değil. \"Bağlan\" ile açılan pencerede QR kodunu "
                                   "telefonunuzla okutun.");
    return m_oturum;
}

void WhatsAppWeb::FormQrCodeStart(bool goster)
{
    // Must be read before pencereKur, which creates the window. The second condition below covers
    // a window built by setFormQrCodeShowing, which loads nothing; a running job is left alone
    // because a load would take its chat away.
    const bool yeni = !m_pencere;
    pencereKur();
    if (yeni || (!m_aktif && m_sayfa->url().isEmpty()))
        sayfaYukle(QUrl(m_ayar.adres));
    if (goster)
        setFormQrCodeShowing(true);
}

bool WhatsAppWeb::FormQrCodeShowing() const { return m_pencere && m_pencere->isVisible(); }

void WhatsAppWeb::setFormQrCodeShowing(bool goster)
{
    // Hiding must not build a window that was never there, hence the test before pencereKur.
    if (!goster) {
        if (m_pencere)
            m_pencere->hide();
        return;
    }
    pencereKur();
    m_pencere->show();
    m_pencere->raise();
}

void WhatsAppWeb::oturumKontrol()
{
    if (!m_sayfa || m_yukleniyor)
        return;
    // The login marker is tested before the QR code and wins if both are visible. An empty answer,
    // as from a half-built page, or a script error matches neither branch below, so the last known
    // state stays and no false logout is signalled.
    const QString s = betik(QStringLiteral("if (__ilk(%1)) return 'giris'; if (__ilk(%2)) return 'qr'; return '';"),
                            {m_ayar.girisYapildi, m_ayar.qrKodu});
    m_sayfa->runJavaScript(s, QWebEngineScript::ApplicationWorld, [this](const QVariant &v) {
        const QString d = v.toString();
        if (d == QLatin1String("giris"))
            oturumAyarla(true);
        else if (d == QLatin1String("qr"))
            oturumAyarla(false);
    });
}

void WhatsAppWeb::oturumAyarla(bool aktif)
{
    // The check runs every second, so the signal is limited to real changes. The member is set
    // before the emit, so that a slot calling Auth sees the new state.
    if (m_oturum == aktif)
        return;
    m_oturum = aktif;
    durumYaz();
    emit oturumDegisti(aktif);
}

void WhatsAppWeb::durumYaz()
{
    // SendFile and bitir call this even when no window has been built.
    if (!m_durum)
        return;
    QString t = m_oturum ? QStringLiteral("Oturum açık.")
                         : QStringLiteral("QR kodunu telefonunuzdaki WhatsApp ile okutun.");
    if (m_aktif)
        t += QStringLiteral(" Gönderiliyor: %1").arg(QFileInfo(m_aktif->sonuc.dosya).fileName());
    if (!m_kuyruk.isEmpty())
        t += QStringLiteral(" (%1 bekliyor)").arg(m_kuyruk.size());
    m_durum->setText(t);
}

// ---- the queue --------------------------------------------------------------------

int WhatsAppWeb::bekleyenSayisi() const { return m_kuyruk.size() + (m_aktif ? 1 : 0); }

// Returns the job's number at once; the outcome comes later through gonderimBitti, for rejected
// files too. Rejected calls use up a number as well, so each number belongs to one call.
int WhatsAppWeb::SendFile(const QString &sohbet, const QString &dosya, const QString &aciklama)
{
    Is is;
    is.sonuc.no = ++m_sonNo;
    is.sonuc.sohbet = sohbet;
    is.sonuc.dosya = dosya;
    is.sonuc.aciklama = aciklama;

    QString neden;
    const QFileInfo fi(dosya);
    // The checks run from cheap to costly and the first failure gives the reason. A chat beginning
    // with '@' gets its own message, since there the number is absent and not mistyped.
    if (whatsAppNumarasi(sohbet).isEmpty())
        neden = sohbet.trimmed().startsWith(QLatin1Char('@')) ? QStringLiteral("Cep telefonu numarası yok.")
                                                              : QStringLiteral("Geçersiz numara: %1").arg(sohbet);
    else if (!fi.isFile())
        neden = QStringLiteral("Dosya bulunamadı: %1").arg(dosya);
    else if (fi.size() == 0)
        neden = QStringLiteral("Dosya boş: %1").arg(dosya);
    else {
        // our own copy, under the file's own name (the chat shows it)
        is.kopyaKlasoru =
            QDir(m_programYolu).filePath(QStringLiteral("WhatsApp/Giden/%1").arg(is.sonuc.no));
        // The numbered folder keeps two queued files of the same name apart, and QFile::copy does
        // not overwrite. The job no longer depends on the caller's file, which may be changed or
        // deleted while it waits.
        is.kopya = QDir(is.kopyaKlasoru).filePath(fi.fileName());
        if (!QDir().mkpath(is.kopyaKlasoru) || !QFile::copy(dosya, is.kopya))
            neden = QStringLiteral("Dosya kopyalanamadı: %1").arg(dosya);
    }
    if (!neden.isEmpty()) {
        if (!is.kopyaKlasoru.isEmpty())
            QDir(is.kopyaKlasoru).removeRecursively();
        is.sonuc.neden = neden;
        const WhatsAppSonucu s = is.sonuc;
        // Emitted from the event loop, so that the caller already has the returned number when the
        // signal arrives and can match the two.
        QTimer::singleShot(0, this, [this, s] { emit gonderimBitti(s); });
        return s.no;
    }
    m_kuyruk.append(is);
    durumYaz();
    // While a job runs or the pause after one is pending, bitir or its timer will start the next,
    // so nothing is scheduled here.
    if (!m_aktif && !m_bekleniyor)
        QTimer::singleShot(0, this, &WhatsAppWeb::siradaki);
    return is.sonuc.no;
}

// May be scheduled more than once, for example by two SendFile calls before the event loop runs;
// the first call takes a job and the others return at the m_aktif test.
void WhatsAppWeb::siradaki()
{
    m_bekleniyor = false;
    if (m_aktif || m_kuyruk.isEmpty())
        return;
    m_aktif = m_kuyruk.takeFirst();
    ++m_adim;
    m_dosyaVerildi = false;
    durumYaz();
    basla();
}

// The single exit of a job, for success and failure alike. Without an active job it does nothing,
// so a job is reported only once.
void WhatsAppWeb::bitir(bool iletildi, const QString &neden)
{
    if (!m_aktif)
        return;
    ++m_adim; // callbacks of this send still on their way do nothing
    WhatsAppSonucu s = m_aktif->sonuc;
    s.iletildi = iletildi;
    s.neden = iletildi ? QString() : neden;
    // The copy goes and m_aktif is cleared before the signal, so a slot that calls SendFile or
    // bekleyenSayisi finds this job finished. The result is a local copy for that reason.
    QDir(m_aktif->kopyaKlasoru).removeRecursively();
    m_aktif.reset();
    durumYaz();
    emit gonderimBitti(s);
    if (!m_kuyruk.isEmpty()) {
        m_bekleniyor = true;
        QTimer::singleShot(m_ayar.gecikme, this, &WhatsAppWeb::siradaki);
    }
}

// Runs the next step after the configured pause, provided the same job is still active. siradaki
// and bitir both raise m_adim: a job running as 7 ends with 8 and the next one runs as 9, so a
// timer holding 7 never acts on another job.
void WhatsAppWeb::adimSonra(std::function<void()> adim)
{
    const int no = m_adim;
    QTimer::singleShot(m_ayar.gecikme, this, [this, no, adim] {
        if (m_aktif && no == m_adim)
            adim();
    });
}

// ---- looking at the page and acting on it -------------------------------------------

QString WhatsAppWeb::betik(const QString &govde, const QStringList &degerler) const
{
    // %1, %2 ... in one pass: a selector holding "%2" stays as it is
    QString g;
    // QString::arg would search already inserted values again, hence the manual scan. Placeholders
    // have one digit: "%10" is value 1 followed by a 0, and a number without a value is left as
    // written.
    for (int i = 0; i < govde.size(); ++i) {
        const QChar c = govde.at(i);
        if (c == QLatin1Char('%') && i + 1 < govde.size() && govde.at(i + 1).isDigit()) {
            const int n = govde.at(i + 1).digitValue();
            if (n >= 1 && n <= degerler.size()) {
                g += jsMetin(degerler.at(n - 1));
                ++i;
                continue;
            }
        }
        g += c;
    }
    // The function wrapper lets a body use return and keeps its constants out of the page's script
    // scope between runs. An exception, such as the one for an invalid selector, comes back as
    // text starting with "HATA:", which bul and bekle recognise.
    return QString::fromLatin1(kYardimci) + QStringLiteral("(function(){ try { ") + g
           + QStringLiteral(" } catch (e) { return 'HATA:' + e.message; } })()");
}

// Looks once, without waiting, and reports the centre of the element after scrolling it into view,
// because a click outside the visible area would miss. The callback is dropped when the job has
// changed meanwhile; a missing element arrives with bulundu unset.
void WhatsAppWeb::bul(const QString &secici, std::function<void(const Konum &)> sonra)
{
    const QString s = betik(QStringLiteral("const e = __ilk(%1); if (!e) return null;"
                                           " e.scrollIntoView({block: 'center', inline: 'center'});"
                                           " const r = e.getBoundingClientRect();"
                                           " return [r.left + r.width / 2, r.top + r.height / 2];"),
                            {secici});
    const int no = m_adim;
    m_sayfa->runJavaScript(s, QWebEngineScript::ApplicationWorld, [this, no, sonra](const QVariant &v) {
        if (no != m_adim)
            return;
        Konum k;
        if (v.typeId() == QMetaType::QString && v.toString().startsWith(QLatin1String("HATA:")))
            k.hata = v.toString().mid(5);
        const QVariantList l = v.toList();
        if (l.size() == 2) {
            // At a zoom factor of 1.25 the page's point (100, 40) is (125, 50) in the view.
            k.bulundu = true;
            // CSS pixels to the view's pixels
            k.nokta = QPointF(l[0].toDouble(), l[1].toDouble()) * m_sayfa->zoomFactor();
        }
        sonra(k);
    });
}

// Repeats the script kosul until it returns a non-empty text, which goes to sonra as the first
// argument. A script error goes there as the second, and two empty texts mean that time ran out.
// If the job ends first, sonra is not called at all. A negative sure takes the configured limit.
void WhatsAppWeb::bekle(const QString &kosul, std::function<void(const QString &, const QString &)> sonra,
                        int sure)
{
    const int no = m_adim;
    const qint64 son = QDateTime::currentMSecsSinceEpoch() + (sure < 0 ? m_ayar.beklemeSuresi : sure);
    auto bak = std::make_shared<std::function<void()>>();
    *bak = [this, no, son, kosul, sonra, bak] {
        if (!m_aktif || no != m_adim)
            return;
        // The deadline is tested after a look has failed, so an answer that arrives slightly late
        // still counts. With 45000 ms and a look every 250 ms there are at most about 180 looks.
        auto tekrar = [this, no, son, sonra, bak] {
            if (QDateTime::currentMSecsSinceEpoch() >= son) {
                sonra(QString(), QString());
                return;
            }
            QTimer::singleShot(kYoklama, this, [bak] { (*bak)(); });
        };
        // Time spent loading counts towards the same deadline, so a page that never finishes
        // loading cannot hold up the queue.
        if (m_yukleniyor) {
            tekrar();
            return;
        }
        m_sayfa->runJavaScript(kosul, QWebEngineScript::ApplicationWorld,
                               [this, no, sonra, tekrar](const QVariant &v) {
                                   if (!m_aktif || no != m_adim)
                                       return;
                                   const QString t = v.toString();
                                   if (t.startsWith(QLatin1String("HATA:")))
                                       sonra(QString(), t.mid(5));
                                   else if (!t.isEmpty())
                                       sonra(t, QString());
                                   else
                                       tekrar();
                               });
    };
    (*bak)();
}

// Waits for an element, clicks its centre and calls sonra straight after the click; on failure it
// ends the job and sonra is not called. anahtar is the key in the settings file, so that the
// message names the entry to correct.
void WhatsAppWeb::bekleTikla(const QString &anahtar, const QString &secici, std::function<void()> sonra)
{
    bekle(betik(QStringLiteral("return __ilk(%1) ? 'var' : '';"), {secici}),
          [this, anahtar, secici, sonra](const QString &s, const QString &hata) {
              if (!hata.isEmpty()) {
                  bitir(false, QStringLiteral("Sayfa seçicisi %1 kullanılamadı: %2").arg(anahtar, hata));
                  return;
              }
              if (s.isEmpty()) {
                  bitir(false, QStringLiteral("Sayfada bulunamadı: %1").arg(anahtar));
                  return;
              }
              // The position is taken anew, as the page may have moved or removed the element
              // since the wait ended.
              bul(secici, [this, anahtar, sonra](const Konum &k) {
                  if (!k.bulundu) {
                      bitir(false, QStringLiteral("Sayfada bulunamadı: %1").arg(anahtar));
                      return;
                  }
                  tikla(k.nokta);
                  sonra();
              });
          });
}

// The engine takes input in an inner widget, given as the view's focus proxy; the view itself
// stands in when there is none.
QWidget *WhatsAppWeb::girisHedefi() const
{
    QWidget *h = m_gorunum->focusProxy();
    return h ? h : m_gorunum;
}

// The pointer is moved to the spot first, as with a real mouse, so the page sees it arrive before
// the press. On release the list of held buttons is already empty, as Qt defines it for that
// event.
void WhatsAppWeb::tikla(const QPointF &nokta)
{
    QWidget *h = girisHedefi();
    const QPointF genel = h->mapToGlobal(nokta);
    QMouseEvent hareket(QEvent::MouseMove, nokta, genel, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(h, &hareket);
    QMouseEvent bas(QEvent::MouseButtonPress, nokta, genel, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(h, &bas);
    QMouseEvent birak(QEvent::MouseButtonRelease, nokta, genel, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(h, &birak);
}

// An empty text sends nothing. Surrogate pairs must go in together, since half of one is no
// character: "a" plus an emoji is three units but one key stroke and one commit.
void WhatsAppWeb::yaz(const QString &metin)
{
    QWidget *h = girisHedefi();
    for (int i = 0; i < metin.size(); ++i) {
        const QChar c = metin.at(i);
        if (c.isHighSurrogate() && i + 1 < metin.size() && metin.at(i + 1).isLowSurrogate()) {
            QInputMethodEvent im;
            im.setCommitString(metin.mid(i, 2));
            QApplication::sendEvent(h, &im);
            ++i;
            continue;
        }
        QKeyEvent bas(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(h, &bas);
        QKeyEvent birak(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(h, &birak);
    }
}

// ---- one send, step by step ---------------------------------------------------------

void WhatsAppWeb::basla()
{
    // Comes before the first use of the window: m_oturum turns true only through oturumKontrol,
    // which needs the page, so past this test the window has been built.
    if (!m_oturum) {
        bitir(false, QStringLiteral("WhatsApp oturumu açık değil."));
        return;
    }
    // only a shown view takes input
    if (!m_pencere->isVisible())
        m_pencere->show();
    sohbetiAc();
}

void WhatsAppWeb::sohbetiAc()
{
    // The page now shown is marked first, so that the wait below cannot take
    // its chat for the one being opened.
    const int no = m_adim;
    // The mark sits on the window object of the current document and vanishes when a new one
    // loads. It is set and later read in the same script world, since other worlds do not see each
    // other's variables.
    m_sayfa->runJavaScript(QStringLiteral("window.__korvanaEski = true;"), QWebEngineScript::ApplicationWorld,
                           [this, no](const QVariant &) {
                               if (!m_aktif || no != m_adim)
                                   return;
                               sayfaYukle(m_ayar.sohbetUrl(whatsAppNumarasi(m_aktif->sonuc.sohbet)));
                               sohbetBekle();
                           });
}

// The script answers with one text for three cases: empty for not yet, "gecersiz" for an unknown
// number, or the count of sent messages once the chat is open. A chat without messages gives "0",
// which is not empty and so ends the wait.
void WhatsAppWeb::sohbetBekle()
{
    const QString kosul = betik(QStringLiteral("if (window.__korvanaEski) return '';"
                                               " if (__ilk(%1)) return 'gecersiz';"
                                               " if (__ilk(%2)) return '' + document.querySelectorAll(%3).length;"
                                               " return '';"),
                                {m_ayar.gecersizNumara, m_ayar.sohbetAcik, m_ayar.gidenMesaj});
    bekle(kosul, [this](const QString &s, const QString &hata) {
        if (!hata.isEmpty())
            bitir(false, QStringLiteral("Sayfa seçicisi kullanılamadı: %1").arg(hata));
        else if (s.isEmpty())
            bitir(false, QStringLiteral("Sohbet açılamadı (süre doldu)."));
        else if (s == QLatin1String("gecersiz"))
            bitir(false, QStringLiteral("Bu numara WhatsApp'ta kayıtlı değil."));
        else {
            // The baseline for iletildiBekle, taken before anything is sent.
            m_oncekiMesaj = s.toInt();
            adimSonra([this] { ekle(); });
        }
    });
}

// Where belgeSecenegi is empty the click on the button is itself expected to open the chooser, so
// the menu step is skipped.
void WhatsAppWeb::ekle()
{
    bekleTikla(QStringLiteral("EkleButonu"), m_ayar.ekleButonu, [this] {
        if (m_ayar.belgeSecenegi.trimmed().isEmpty())
            adimSonra([this] { aciklamaBekle(); });
        else
            adimSonra([this] { belgeSec(); });
    });
}

void WhatsAppWeb::belgeSec()
{
    bekleTikla(QStringLiteral("BelgeSecenegi"), m_ayar.belgeSecenegi,
               [this] { adimSonra([this] { aciklamaBekle(); }); });
}

void WhatsAppWeb::aciklamaBekle()
{
    if (!m_dosyaVerildi) {
        // the chooser answers synchronously inside the click; none came
        bitir(false, QStringLiteral("Sayfa dosya seçme penceresini açmadı."));
        return;
    }
    bekle(betik(QStringLiteral("return __ilk(%1) ? 'var' : '';"), {m_ayar.aciklamaKutusu}),
          [this](const QString &s, const QString &hata) {
              if (!hata.isEmpty() || s.isEmpty()) {
                  bitir(false, QStringLiteral("Sayfada bulunamadı: AciklamaKutusu"));
                  return;
              }
              // bul calls back only while the job number is unchanged, so m_aktif may be used
              // below without another test.
              bul(m_ayar.aciklamaKutusu, [this](const Konum &k) {
                  if (!k.bulundu) {
                      bitir(false, QStringLiteral("Sayfada bulunamadı: AciklamaKutusu"));
                      return;
                  }
                  tikla(k.nokta);
                  m_gorunum->setFocus();
                  yaz(m_aktif->sonuc.aciklama);
                  // what the box holds now must be the caption
                  const QString oku = betik(QStringLiteral("const e = __ilk(%1); return e ? e.innerText : '';"),
                                            {m_ayar.aciklamaKutusu});
                  const int no = m_adim;
                  // The typed events need a moment to reach the page and change the box, so its
                  // text is read one polling interval later.
                  QTimer::singleShot(kYoklama, this, [this, no, oku] {
                      if (!m_aktif || no != m_adim)
                          return;
                      m_sayfa->runJavaScript(oku, QWebEngineScript::ApplicationWorld,
                                             [this, no](const QVariant &v) {
                                                 if (!m_aktif || no != m_adim)
                                                     return;
                                                 // Both sides are trimmed, because the box may add
                                                 // blank space or a line end of its own. An empty
                                                 // caption passes when the box is empty.
                                                 if (v.toString().trimmed() != m_aktif->sonuc.aciklama.trimmed())
                                                     bitir(false, QStringLiteral("Açıklama yazılamadı."));
                                                 else
                                                     adimSonra([this] { gonder(); });
                                             });
                  });
              });
          });
}

void WhatsAppWeb::gonder()
{
    // No pause follows this click, since the next step only watches the page and does not act on
    // it.
    bekleTikla(QStringLiteral("GonderButonu"), m_ayar.gonderButonu, [this] { iletildiBekle(); });
}

// Success needs more sent messages than before and a delivery mark on the last one. With 12 at the
// start, a count of 12 goes on waiting and 13 has its last message examined, so the mark of an
// older message is not taken for this one. %3 arrives as a quoted text, hence Number().
void WhatsAppWeb::iletildiBekle()
{
    const QString kosul =
        betik(QStringLiteral("const l = document.querySelectorAll(%1);"
                             " if (l.length <= Number(%3)) return '';"
                             " return l[l.length - 1].querySelector(%2) ? 'tamam' : '';"),
              {m_ayar.gidenMesaj, m_ayar.iletildiIsareti, QString::number(m_oncekiMesaj)});
    bekle(kosul, [this](const QString &s, const QString &hata) {
        if (!hata.isEmpty())
            bitir(false, QStringLiteral("Sayfa seçicisi kullanılamadı: %1").arg(hata));
        else if (s.isEmpty())
            bitir(false, QStringLiteral("Mesajın gönderildiği görülmedi (süre doldu)."));
        else
            bitir(true);
    });
}

} // namespace kv
