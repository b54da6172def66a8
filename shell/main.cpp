#include "data/uDmDac.h"
#include "platform/AppEnv.h"
#include "platform/FormKit.h"
#include "platform/Messages.h"
#include "platform/Registrations.h"
#include "platform/WindowRegistry.h"
#include "platform/fb/Fb.h"
#include "platform/whatsapp/WhatsAppWeb.h"
#include "shell/Lifetime.h"
#include "shell/SingleInstance.h"
#include "shell/Theme.h"
#include "shell/uAnaForm.h"
#include "shell/uHataLog.h"

#include <QApplication>

#include <cstdio>
#include <memory>

namespace {

// KORVANA_TEST_DIR (tests only): the lock and the socket live in that folder,
// the messages go to standard output instead of boxes, and the main window
// shows without a login, so without any database connection and with no
// window of the other areas registered (their items stay disabled).
class KonsolMesajlari : public kv::msg::Handler
{
public:
    kv::msg::Answer onMessage(const kv::msg::Message &m) override
    {
        std::printf("MESAJ %s: %s\n", qPrintable(m.caption), qPrintable(m.text));
        std::fflush(stdout);
        return m.defaultAnswer;
    }
    void onNotice(kv::msg::Notice) override {}
};

} // namespace

int main(int argc, char **argv)
{
    int rc = 0;
    // the WhatsApp sender's web engine starts with the process
    kv::WhatsAppWeb::programBaslarken();
    {
        QApplication app(argc, argv);
        app.setApplicationName(QStringLiteral("Korvana"));
        kv::hatalog::dosyaAdi(); // named after the program file, read while the application exists
        kv::msg::setErrorLogger(kv::hatalog::LogError);
        kv::installQtTurkishTexts();
        kv::tema::uygula(app);

        const QString testKlasoru = qEnvironmentVariable("KORVANA_TEST_DIR");
        std::unique_ptr<KonsolMesajlari> konsol;
        if (!testKlasoru.isEmpty()) {
            konsol = std::make_unique<KonsolMesajlari>();
            kv::msg::setHandler(konsol.get());
        }

        kv::SingleInstance tekKopya(QStringLiteral("Tezvan"), testKlasoru);
        if (!tekKopya.ilkKopya()) {
            kv::msg::warning(QStringLiteral("Program zaten çalışıyor!\nLütfen görev çubuğundaki simgeye tıklayarak "
                                            "mevcut uygulamayı açın."),
                             QStringLiteral("Korvana"));
            tekKopya.oncekiniOneGetir();
            kv::msg::setHandler(nullptr);
            kv::hatalog::programSonu();
            return 0;
        }

        kv::prepareFirebirdEnvironment(kv::executableFolder());
        if (testKlasoru.isEmpty())
            kv::registerAllWindows();

        kv::TfrmAnaForm ana(kv::executableFolder());
        kv::setMainWindow(&ana);
        // the main window's WhatsApp component: it outlives every statement window
        kv::WhatsAppWeb whatsApp(kv::executableFolder());
        kv::setWhatsApp(&whatsApp);
        QObject::connect(&tekKopya, &kv::SingleInstance::oneGetirIstendi, &ana, [&ana, konsol = konsol.get()] {
            if (konsol) {
                std::printf("ONE GETIR\n");
                std::fflush(stdout);
            }
            ana.oneGetir();
        });

        if (testKlasoru.isEmpty())
            ana.girisiCalistir();
        else
            ana.show();
        if (!kv::programSonlaniyor() && ana.isVisible())
            rc = app.exec();

        kv::Windows::closeAll();
        kv::setWhatsApp(nullptr);
        kv::TfrmDmDac::destroy();
        kv::msg::setHandler(nullptr);
    }
    kv::hatalog::programSonu();
    fb::shutdown();
    return rc;
}
