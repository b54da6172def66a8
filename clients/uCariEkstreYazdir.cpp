/*
 * Turns a chosen print and the window's selections into a report request, and offers the prints as
 * menus, toolbar buttons and keys. One table describes the prints, and menus, checks and file
 * names read their rules from it. The path of a print is check, ekstreSecimi, ekstreIstegi, then
 * either the preview in yazdir or the PDF in ekstrePdf. The queries opened on the way belong to
 * the shared data module and the request holds pointers to them, so a request has to be used
 * before the next one is prepared. The debts-only flag is global too and must stay up until the
 * report has been produced.
 */
#include "clients/uCariEkstreYazdir.h"

#include "clients/uCariHarList.h"
#include "data/Ayarlar.h"
#include "data/KodDegerleri.h"
#include "data/uDmDac.h"
#include "data/uDmDacSql.h"
#include "data/uGlobals.h"
#include "data/uOrtak.h"
#include "platform/Edits.h"
#include "platform/FormKit.h"
#include "platform/LookupCombo.h"
#include "platform/Messages.h"

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QToolButton>

namespace kv {

namespace {

const QString kUyari = QStringLiteral("Uyarı");

// Opens a shared query from a clean state: closed first, then new SQL, then the old bindings
// dropped so that no value of an earlier print survives, then the new ones bound by name. A
// failing open throws fb::Error on to the caller.
void ac(DataQuery &q, const QString &sql, const QVariantMap &degerler = {})
{
    q.close();
    q.setSql(sql);
    q.clearBindings();
    for (auto it = degerler.cbegin(); it != degerler.cend(); ++it)
        q.bind(it.key(), it.value());
    q.open();
}

} // namespace

// The rows must stand in the order of the enum EkstreBaskisi, because ekstreBaskisi finds a row by
// its position. A new print therefore needs its enum value and its row at the same place, and an
// object name at that place in ekstreKomutlariKur.
const QList<EkstreBaskiTanimi> &ekstreBaskilari()
{
    using B = EkstreBaskisi;
    // Built once at the first call and kept until the program ends, so references to its rows stay
    // valid. An empty last field keeps a print out of the WhatsApp menu; the two flags decide
    // which checks yazdir makes.
    static const QList<EkstreBaskiTanimi> l = {
        {B::A4, QStringLiteral("Cari Ekstre A4"), QStringLiteral("rpCariEkstre"), true, false,
         QStringLiteral("Cari Ekstre A4 ")},
        {B::A5, QStringLiteral("Cari Ekstre A5"), QStringLiteral("rpCariEkstreA5"), true, false,
         QStringLiteral("Cari Ekstre A5 ")},
        {B::Aylik, QStringLiteral("Aylık Ekstre"), QStringLiteral("rpCariEkstreAy"), true, true,
         QStringLiteral(" Ayı ")},
        {B::IslemAdiToplamlari, QStringLiteral("İşlem Adı Toplamları"), QStringLiteral("rpCariEkstreT"), true,
         false, QStringLiteral("Cari Ekstre Toplamları ")},
        {B::AylikTumCariler, QStringLiteral("Aylık Ekstre (Tüm Cariler İçin)"), QStringLiteral("rpCariEkstreAyTum"),
         false, true, QString()},
        {B::TumCariler, QStringLiteral("Cari Ekstre (Tüm Cariler İçin)"), QStringLiteral("rpCariEkstreTum"), false,
         false, QString()},
        {B::AylikBorcOzet, QStringLiteral("Aylık  Borç Özet Tablo"), QStringLiteral("rpAylikPivotTablo"), false,
         true, QString()},
        {B::AylikBorcDurum, QStringLiteral("Aylık Borç Durum"), QStringLiteral("rpAylikBorcDrm"), false, true,
         QString()},
        {B::A4Borc, QStringLiteral("Cari Ekstre A4 (Borç)"), QStringLiteral("rpCariEkstreBorc"), true, false,
         QStringLiteral("Cari Ekstre Borç ")},
    };
    return l;
}

// The enum value is the index: A4 is 0 and gives the first row, A4Borc is 8 and gives the last. A
// value without a row would break the precondition of at().
const EkstreBaskiTanimi &ekstreBaskisi(EkstreBaskisi tur) { return ekstreBaskilari().at(int(tur)); }

// Writes the global flag in both cases, so opening a scope with false also clears it.
SadeceBorclarKapsami::SadeceBorclarKapsami(bool acik) { SadeceBorclar = acik; }
// Lowers the flag instead of restoring an earlier value. Scopes must therefore not be nested,
// since the end of the inner one would switch the flag off for the outer one.
SadeceBorclarKapsami::~SadeceBorclarKapsami() { SadeceBorclar = false; }

// Opens what the layout needs and registers each query under the data set name used by the layout.
// The two summaries leave early; the other prints share the master, the company address and the
// statement settings, and the switch adds their own data sets.
RaporIstegi ekstreIstegi(EkstreBaskisi tur, const EkstreSecimi &secim, qint64 cariId)
{
    TfrmDmDac &dm = *TfrmDmDac::create();
    RaporIstegi i;
    // The text is for display; queries are filtered by secim.ayar.doviz instead.
    const QString paraAdi = secim.paraAdi.trimmed().isEmpty() ? doviz::tl() : secim.paraAdi.trimmed();

    // These two depend on the month alone: cariId is ignored, the master stays untouched and
    // i.ekstre stays unset.
    if (tur == EkstreBaskisi::AylikBorcOzet || tur == EkstreBaskisi::AylikBorcDurum) {
        DataQuery &q = tur == EkstreBaskisi::AylikBorcOzet ? dm.QryAylikPivotTablo : dm.QryAylikBorcDrm;
        ac(q, q.defaultSql(), {{QStringLiteral("AY"), secim.ay}});
        i.veriler.insert(tur == EkstreBaskisi::AylikBorcOzet ? QStringLiteral("dbAylikPivotTablo")
                                                               : QStringLiteral("dbAylikBorcDrm"),
                         &q);
        i.metinler.insert(QStringLiteral("mmAyAdi"), secim.ay + QStringLiteral(" Ayı Raporu"));
        return i;
    }

    const bool tekCari = ekstreBaskisi(tur).cari;
    SorguSecimi ms;
    ms.tekCari = tekCari;
    // With tekCari the SQL takes the client as CID; without it the statement has no such
    // parameter, so the map of values is empty.
    ac(dm.QryCariListeMaster, dmSorguSql(dm.QryCariListeMaster.name(), ms),
       tekCari ? QVariantMap{{QStringLiteral("CID"), cariId}} : QVariantMap{});
    ac(dm.QrySirAdresBil, dm.QrySirAdresBil.defaultSql());
    if (tekCari)
        ac(dm.QryCariBAB, dmSorguSql(dm.QryCariBAB.name()), {{QStringLiteral("CID"), cariId}});
    // The totals per operation name are narrowed to one client and one currency. The date range is
    // not bound here.
    if (tur == EkstreBaskisi::IslemAdiToplamlari)
        ac(dm.QryCariEkstreT, dmSorguSql(dm.QryCariEkstreT.name()),
           {{QStringLiteral("CID"), cariId}, {QStringLiteral("DV"), secim.ayar.doviz}});

    i.ekstre = secim.ayar;
    // Set for each print, so a value that came along in secim.ayar cannot turn another print into
    // a debts-only one.
    i.ekstre->sadeceBorclar = tur == EkstreBaskisi::A4Borc;
    i.veriler.insert(QStringLiteral("dbCariListeMaster"), &dm.QryCariListeMaster);
    i.veriler.insert(QStringLiteral("dbSirAdresBil"), &dm.QrySirAdresBil);
    // The detail query is handed over without being opened here. The totals print has no movement
    // rows and leaves it out.
    if (tur != EkstreBaskisi::IslemAdiToplamlari)
        i.veriler.insert(QStringLiteral("dbCariListeDetay"), &dm.QryCariListeDetay);
    switch (tur) {
    case EkstreBaskisi::A4:
    case EkstreBaskisi::A4Borc:
        i.veriler.insert(QStringLiteral("dbCariBAB"), &dm.QryCariBAB);
        break;
    case EkstreBaskisi::IslemAdiToplamlari:
        i.veriler.insert(QStringLiteral("dbCariEkstreT"), &dm.QryCariEkstreT);
        i.veriler.insert(QStringLiteral("dbCariBAB"), &dm.QryCariBAB);
        break;
    case EkstreBaskisi::Aylik:
    case EkstreBaskisi::AylikTumCariler:
        i.veriler.insert(QStringLiteral("dbCariEkstreAyTop"), &dm.QryCariEkstreAyTop);
        break;
    default:
        break;
    }
    i.metinler.insert(QStringLiteral("MmParaAdi"), paraAdi);
    // A layout gets either the month or the note, never both: monthly prints have a place for
    // IslemAyi, the others for CariNot.
    if (ekstreBaskisi(tur).ay)
        i.metinler.insert(QStringLiteral("IslemAyi"), secim.ay);
    else
        i.metinler.insert(QStringLiteral("CariNot"), secim.cariNot);
    return i;
}

// Reads the record afresh from the database on each call, so a send sees the current phone number,
// address and state and not what the picker loaded earlier.
std::optional<EkstreCarisi> ekstreCarisi(qint64 id)
{
    DataQuery &q = TfrmDmDac::create()->QryCariBul;
    ac(q, q.defaultSql(), {{QStringLiteral("CID"), id}});
    if (q.isEmpty())
        return std::nullopt;
    EkstreCarisi c;
    c.id = id;
    // Texts are trimmed so that callers can test isEmpty(): a field that is NULL or holds only
    // blanks comes out empty.
    c.unvan = q.value(QStringLiteral("UNVANSIRKET")).toString().trimmed();
    c.cepTel = q.value(QStringLiteral("CEPTEL1")).toString().trimmed();
    c.email = q.value(QStringLiteral("EMAIL")).toString().trimmed();
    // Trimmed before the comparison, as padding blanks would make an active client look passive.
    c.aktif = q.value(QStringLiteral("KAYITDURUMU")).toString().trimmed() == kayitDurum::aktif();
    return c;
}

// For the monthly print with "Ocak", the title "Deneme" and ID 12 the name becomes "Ocak Ayı
// Deneme (12).pdf"; the A4 print gives "Cari Ekstre A4 Deneme (12).pdf". No separator is added
// after PdfYolu, so that value has to end with one.
QString ekstrePdfYolu(EkstreBaskisi tur, const QString &ay, const EkstreCarisi &cari)
{
    QString onEk = ekstreBaskisi(tur).dosyaOnEki;
    // The month goes in front of the prefix, which is why the prefix of this print begins with a
    // blank.
    if (tur == EkstreBaskisi::Aylik)
        onEk = GuvenliDosyaAdi(ay.trimmed()) + onEk;
    return PdfYolu + onEk + GuvenliDosyaAdi(QStringLiteral("%1 (%2)").arg(cari.unvan).arg(cari.id))
           + QStringLiteral(".pdf");
}

// Used by the WhatsApp send with a path and by the mail with a byte array. It makes no checks of
// its own: the client and the month must have been checked by the caller. A database error is
// turned into the text in hata instead of leaving as an exception.
bool ekstrePdf(EkstreBaskisi tur, const EkstreSecimi &secim, qint64 cariId, const QString &path, QByteArray *pdf,
               QString *hata)
{
    // Declared before the queries are opened and destroyed after the return expression is
    // evaluated, so the flag covers the rendering as well.
    SadeceBorclarKapsami borc(tur == EkstreBaskisi::A4Borc);
    RaporIstegi i;
    try {
        i = ekstreIstegi(tur, secim, cariId);
    } catch (const fb::Error &e) {
        if (hata)
            *hata = e.message();
        return false;
    }
    const QString bilesen = ekstreBaskisi(tur).bilesen;
    return path.isEmpty() ? raporPdfVeri(bilesen, pdf, i, nullptr, hata) : raporPdf(bilesen, path, i, nullptr, hata);
}

// ---- the statement window's prints ---------------------------------------------------

EkstreSecimi TfrmCariHarList::ekstreSecimi() const
{
    EkstreSecimi s;
    // Starts from the session's settings and then overwrites range and currency with what the
    // window shows; the remaining settings stay as the session has them.
    s.ayar = EkstreBaskiAyari::oturum();
    s.ayar.baslama = txtAraBasTarih->value();
    s.ayar.bitis = txtAraBitTarih->value();
    s.ayar.doviz = doviz();
    s.paraAdi = txtParaAdi->currentText().trimmed();
    // The text counts only with a selected item, so nothing else the box may show is taken for a
    // month.
    s.ay = txtEkstreAy->itemIndex() >= 0 ? txtEkstreAy->currentText().trimmed() : QString();
    s.cariNot = txtCariNot->toPlainText();
    return s;
}

// With false it tests only that a client is chosen; with true it also reads the record and refuses
// a missing or passive client. It shows the message itself, so callers just return.
bool TfrmCariHarList::cariKontrol(bool aktifOlmali)
{
    // Zero is the value for no client.
    if (cariId() == 0) {
        msg::show(QStringLiteral("Bir Cari Kayıt Seçmelisiniz..."), kUyari, msg::Icon::Warning, msg::Buttons::Ok,
                  msg::Answer::Ok, this);
        txtUnvanSirket->setFocus();
        return false;
    }
    if (!aktifOlmali)
        return true;
    std::optional<EkstreCarisi> c;
    try {
        c = ekstreCarisi(cariId());
    } catch (const fb::Error &e) {
        msg::error(e.message(), kUyari, this);
        return false;
    }
    // a passive client's statement would be empty
    if (!c || !c->aktif) {
        msg::show(QStringLiteral("Seçili cari kayıt aktif değil; ekstresi hazırlanmaz."), kUyari,
                  msg::Icon::Warning, msg::Buttons::Ok, msg::Answer::Ok, this);
        txtUnvanSirket->setFocus();
        return false;
    }
    return true;
}

// Needed by the monthly prints, whose queries or texts take the month name. The focus goes to the
// month box so that the user can choose at once.
bool TfrmCariHarList::ayKontrol()
{
    if (txtEkstreAy->itemIndex() < 0 || txtEkstreAy->currentText().trimmed().isEmpty()) {
        msg::show(QStringLiteral("Bir Ay Seçmelisiniz..."), kUyari, msg::Icon::Warning, msg::Buttons::Ok,
                  msg::Answer::Ok, this);
        txtEkstreAy->setFocus();
        return false;
    }
    return true;
}

// Checks according to the table row, prepares the request and shows the preview. False means a
// failed check, a database error or a false from the preview.
bool TfrmCariHarList::yazdir(EkstreBaskisi tur)
{
    const EkstreBaskiTanimi &t = ekstreBaskisi(tur);
    // the debts-only flag is down again on every way out
    SadeceBorclarKapsami borc(tur == EkstreBaskisi::A4Borc);
    if (t.cari && !cariKontrol(true))
        return false;
    if (t.ay && !ayKontrol())
        return false;
    // the statements of all clients cover every date unless a range was typed
    if (tur == EkstreBaskisi::TumCariler && txtEkstreAy->itemIndex() >= 0)
        txtEkstreAy->setItemIndex(-1);
    RaporIstegi i;
    try {
        // The selections are read only now, after a possible reset of the month: that reset
        // reaches ayDegisti, which empties both dates, and an earlier reading would still carry
        // the old range.
        i = ekstreIstegi(tur, ekstreSecimi(), cariId());
    } catch (const fb::Error &e) {
        msg::error(e.message(), t.baslik, this);
        return false;
    }
    return raporOnizle(t.bilesen, i, this);
}

// Called once from the constructor, after the toolbar, barExcel, popupGrid and m_keys exist,
// because all of them are extended here.
void TfrmCariHarList::ekstreKomutlariKur()
{
    // toolbar: "Bağlan", "WhatsApp", "Yazdır", "Mail Gönder" in the group of "Excel", before it
    QAction *once = barExcel;

    barWhatsAppBaslat = new QAction(QStringLiteral("Bağlan"), this);
    barWhatsAppBaslat->setObjectName(QStringLiteral("barWhatsAppBaslat"));
    // Every insertion goes directly before Excel, so the buttons end up in the order in which they
    // are created.
    UstKomut->insertAction(once, barWhatsAppBaslat);

    menuWhatsApp = new QMenu(this);
    menuWhatsApp->setObjectName(QStringLiteral("menuWhatsApp"));
    // Five of the nine prints have a file prefix and get an entry.
    for (const EkstreBaskiTanimi &t : ekstreBaskilari()) {
        if (t.dosyaOnEki.isEmpty())
            continue;
        QAction *a = menuWhatsApp->addAction(t.baslik);
        // Copied by value for the lambda, which runs long after the loop has ended.
        const EkstreBaskisi tur = t.tur;
        connect(a, &QAction::triggered, this, [this, tur] { whatsAppGonder(tur); });
        m_whatsApp.insert(int(tur), a);
    }
    // Ctrl+1, Ctrl+2, Ctrl+3 for the first three sends
    m_whatsApp.value(int(EkstreBaskisi::A4))->setObjectName(QStringLiteral("barWaCariEkstreA4"));
    // value() gives a null pointer for a key that is not there. A print named in these lines must
    // therefore keep its file prefix in the table.
    m_whatsApp.value(int(EkstreBaskisi::A5))->setObjectName(QStringLiteral("barWaCariEkstreA5"));
    m_whatsApp.value(int(EkstreBaskisi::Aylik))->setObjectName(QStringLiteral("barWaAylikEkstre"));
    m_whatsApp.value(int(EkstreBaskisi::IslemAdiToplamlari))->setObjectName(QStringLiteral("dxBarLargeButton2"));
    m_whatsApp.value(int(EkstreBaskisi::A4Borc))->setObjectName(QStringLiteral("barWCariEkstreBorc"));
    menuWhatsApp->addSeparator();
    barTopluEkstreGonder = menuWhatsApp->addAction(QStringLiteral("Toplu Ekstre Gönder"));
    barTopluEkstreGonder->setObjectName(QStringLiteral("barTopluEkstreGonder"));
    connect(barTopluEkstreGonder, &QAction::triggered, this, &TfrmCariHarList::barTopluEkstreGonderClick);

    barWhatsApp = new QToolButton(this);
    barWhatsApp->setObjectName(QStringLiteral("barWhatsApp"));
    barWhatsApp->setText(QStringLiteral("WhatsApp"));
    barWhatsApp->setMenu(menuWhatsApp);
    barWhatsApp->setPopupMode(QToolButton::InstantPopup);
    barWhatsApp->setEnabled(false); // until "Bağlan"
    UstKomut->insertWidget(once, barWhatsApp);

    menuYazdir = new QMenu(this);
    menuYazdir->setObjectName(QStringLiteral("menuYazdir"));
    menuYazdir->setTitle(QStringLiteral("Yazdır"));
    // Object names by enum position: index 3 is IslemAdiToplamlari and gets dxBarLargeButton1. The
    // array must stay as long as the table.
    static const char *const adlar[] = {"barCariEkstreA4",    "barCariEkstreA5",      "barAylikEkstre",
                                        "dxBarLargeButton1",  "barAylikEkstreTumu",   "barTumListe",
                                        "barAylikBorcOzet",   "barAylikBorcDrm",      "barCariEkstreBorc"};
    for (const EkstreBaskiTanimi &t : ekstreBaskilari()) {
        if (t.tur == EkstreBaskisi::AylikTumCariler)
            menuYazdir->addSeparator();
        QAction *a = menuYazdir->addAction(t.baslik);
        a->setObjectName(QString::fromLatin1(adlar[int(t.tur)]));
        const EkstreBaskisi tur = t.tur;
        connect(a, &QAction::triggered, this, [this, tur] { yazdir(tur); });
        m_yazdir.insert(int(tur), a);
    }
    barYazdir = new QToolButton(this);
    barYazdir->setObjectName(QStringLiteral("barYazdir"));
    barYazdir->setText(QStringLiteral("Yazdır"));
    barYazdir->setMenu(menuYazdir);
    barYazdir->setPopupMode(QToolButton::InstantPopup);
    UstKomut->insertWidget(once, barYazdir);

    menuMail = new QMenu(this);
    menuMail->setObjectName(QStringLiteral("menuMail"));
    barMailCariA4 = menuMail->addAction(QStringLiteral("Mail Cari Ekstre A4"));
    barMailCariA4->setObjectName(QStringLiteral("barMailCariA4"));
    connect(barMailCariA4, &QAction::triggered, this, [this] { barMailCariA4Click(); });
    barMailGonder = new QToolButton(this);
    barMailGonder->setObjectName(QStringLiteral("barMailGonder"));
    barMailGonder->setText(QStringLiteral("Mail Gönder"));
    barMailGonder->setMenu(menuMail);
    barMailGonder->setPopupMode(QToolButton::InstantPopup);
    // In a toolbar the action returned by insertWidget governs visibility; hiding the button
    // itself would not do.
    QAction *mail = UstKomut->insertWidget(once, barMailGonder);
    // the mail command is offered once the office has set its mail server
    mail->setVisible(!Ayarlar::smtpSunucu(ProgramYolu).trimmed().isEmpty());

    // context menu: "Yazdır" after "Excel"
    const QList<QAction *> pa = popupGrid->actions();
    // The menu goes before the entry that follows Excel. If Excel is missing or last, the null
    // pointer makes insertMenu append at the end.
    const int pe = pa.indexOf(barExcel);
    popupGrid->insertMenu(pe >= 0 && pe + 1 < pa.size() ? pa.at(pe + 1) : nullptr, menuYazdir);

    connect(barWhatsAppBaslat, &QAction::triggered, this, &TfrmCariHarList::barWhatsAppBaslatClick);

    // Opens the menu at the lower left corner of its button, as a click would.
    m_keys->bind(Qt::Key_F8, [this] { menuYazdir->popup(barYazdir->mapToGlobal(QPoint(0, barYazdir->height()))); });
    const std::pair<Qt::Key, EkstreBaskisi> tuslar[] = {
        {Qt::Key_1, EkstreBaskisi::A4}, {Qt::Key_2, EkstreBaskisi::A5}, {Qt::Key_3, EkstreBaskisi::Aylik}};
    for (const auto &[tus, tur] : tuslar) {
        const EkstreBaskisi t = tur;
        // The condition ties the keys to the button's state: they do nothing until
        // barWhatsAppBaslatClick has enabled it.
        m_keys->bind(Qt::CTRL | tus, [this, t] { whatsAppGonder(t); }, [this] { return barWhatsApp->isEnabled(); });
    }
}

} // namespace kv
