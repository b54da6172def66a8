/*
 * Collects debit rows for many clients in the in-memory table MemCariBorcToplu and posts those
 * with a non-zero amount in one transaction. The header fields are copied into a row at the moment
 * it is added, in bulk from the taxpayer query or one at a time through cariEkle, so a later
 * change to the header leaves existing rows alone. The rows can then be edited in the upper grid,
 * and the save takes its debits from the table. The lower grid shows a query of the shared data
 * module, which is bound and opened again when the month or the operation changes. Filling
 * switches btnTabloyuDoldur off and btnKaydet on, and the reset puts both back.
 */
#include "clients/uCariAylikTopluBorc.h"

#include "clients/CariTopluBelgesi.h"
#include "clients/ClientVoucher.h"
#include "clients/FormParts.h"
#include "clients/UcretParcalari.h"
#include "clients/uCariListeModal.h"
#include "data/KodDegerleri.h"
#include "data/uDmDac.h"
#include "data/uGlobals.h"
#include "data/uSeciciler.h"
#include "platform/Edits.h"
#include "platform/EntryFields.h"
#include "platform/FormKit.h"
#include "platform/LookupCombo.h"
#include "platform/Messages.h"
#include "platform/Notices.h"
#include "platform/RowModel.h"
#include "platform/grid/Grid.h"

#include <QCloseEvent>
#include <QFile>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSplitter>
#include <QVBoxLayout>

#include <memory>

namespace kv {

namespace {
// The operation whose bulk fill takes each client's own fee instead of the header amount. It is
// compared exactly with the trimmed key value, so a difference in case or spelling gives an
// ordinary fill.
const QString kMuhasebeUcreti = QStringLiteral("MUHASEBE ÜCRETİ");

// The fields of the table; ISLEMADI holds a name at its full width (50).
const QStringList &alanlar()
{
    // The order is a contract: btnTabloyuDoldurClick and cariEkle build their rows as plain value
    // lists by position, so a field added or moved here must be added or moved in both. EVRAKNO,
    // the eleventh, gets an empty value in both places.
    static const QStringList a{QStringLiteral("ID"),       QStringLiteral("DOSYANO"),  QStringLiteral("UNVANSIRKET"),
                               QStringLiteral("TARIH"),    QStringLiteral("SAAT"),     QStringLiteral("ISLEMAYI"),
                               QStringLiteral("ISLEMADI"), QStringLiteral("ACIKLAMA"), QStringLiteral("BORC"),
                               QStringLiteral("DOVIZ"),    QStringLiteral("EVRAKNO"),  QStringLiteral("VADESI")};
    return a;
}

// Empty text becomes a QVariant without a value, so the row holds "nothing entered" rather than an
// empty string.
QVariant yoksaBos(const QString &s) { return s.isEmpty() ? QVariant() : QVariant(s); }
} // namespace

TfrmCariAylikTopluBorc::TfrmCariAylikTopluBorc(QWidget *parent) : GirisFormu(pencere::TfrmCariAylikTopluBorc, parent)
{
    setWindowTitle(QStringLiteral("TOPLU BORÇ GİRİŞİ"));
    txtTarih = tarihAlani(QStringLiteral("txtTarih"));
    txtIslemAyi = ayAdiSecici(this);
    txtIslemAyi->setObjectName(QStringLiteral("txtIslemAyi"));
    txtIslemAdi = islemAdiSecici(this);
    txtIslemAdi->setObjectName(QStringLiteral("txtIslemAdi"));
    txtIslemAdi->setDropDownRows(10);
    txtAciklama = new QLineEdit(this);
    txtAciklama->setObjectName(QStringLiteral("txtAciklama"));
    txtAciklama->setMaxLength(100);
    txtToplamTutar = new AmountField(this);
    txtToplamTutar->setObjectName(QStringLiteral("txtToplamTutar"));
    txtToplamTutar->setMaxLength(19);
    txtToplamTutar->setValue(0);
    txtVadeTarihi = tarihAlani(QStringLiteral("txtVadeTarihi"));
    // The due date may stay empty; the rows then carry no value in VADESI.
    txtVadeTarihi->clear();
    txtParaAdi = dovizSecici(this);
    txtParaAdi->setObjectName(QStringLiteral("txtParaAdi"));
    // Focus by mouse click only, so Tab passes over the currency. The event filter below sees the
    // press before the combo does and can renew its list in time.
    txtParaAdi->setFocusPolicy(Qt::ClickFocus);
    txtParaAdi->installEventFilter(this);
    // The signals form a chain: a new date goes to tarihUygulandi, which picks the month, and a
    // changed month runs the summary. A new operation name fills in the description first and then
    // runs the summary.
    connect(txtTarih, &DateEdit::valueChanged, this, &TfrmCariAylikTopluBorc::tarihUygulandi);
    connect(txtIslemAyi, &QComboBox::currentIndexChanged, this, &TfrmCariAylikTopluBorc::yapilanIslemleriYenile);
    connect(txtIslemAdi, &LookupCombo::keyValueChanged, this, &TfrmCariAylikTopluBorc::islemAdiDegisti);

    MemCariBorcToplu = bellekTablosu(QStringLiteral("MemCariBorcToplu"), alanlar(), this);
    grCariBorcToplu = new Grid(this);
    grCariBorcToplu->setObjectName(QStringLiteral("grCariBorcToplu"));
    // BORC stands in two columns, the check box and the amount, so the check box gets a name of
    // its own. The user can change the month, description, amount and due date of a row; the
    // client, date, operation and currency stay as they were when the row was added.
    grCariBorcToplu->setColumns({
        // whether the row will be written: its amount is not zero
        GridColumn::check(QStringLiteral("BORC"), QStringLiteral("C")).withName(QStringLiteral("CHKDURUM")).noFocus()
            .withSummary(Summary::Count),
        GridColumn::text(QStringLiteral("ID"), QStringLiteral("ID"), 60).hide(),
        GridColumn::text(QStringLiteral("DOSYANO"), QStringLiteral("DOSYA NO"), 70).hide(),
        GridColumn::text(QStringLiteral("UNVANSIRKET"), QStringLiteral("Ünvan / Şirket"), 330).noFocus(),
        GridColumn::date(QStringLiteral("TARIH"), QStringLiteral("Tarih"), 90).centred().noFocus(),
        GridColumn::time(QStringLiteral("SAAT"), QStringLiteral("Saat")).hide(),
        GridColumn::text(QStringLiteral("ISLEMAYI"), QStringLiteral("İşlem Ayı"), 80).allowEdit().withItems(AyAdlari()),
        GridColumn::text(QStringLiteral("ISLEMADI"), QStringLiteral("İşlem Adı"), 170).noFocus(),
        GridColumn::text(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), 260).allowEdit().withMaxLength(100),
        GridColumn::amount(QStringLiteral("BORC"), QStringLiteral("Borç Tutarı"), 110).allowEdit()
            .withSum(QStringLiteral("#,#0.00")),
        GridColumn::text(QStringLiteral("DOVIZ"), QStringLiteral("Hesap"), 50).noFocus(),
        GridColumn::text(QStringLiteral("EVRAKNO"), QStringLiteral("EVRAK NO"), 80).hide(),
        GridColumn::date(QStringLiteral("VADESI"), QStringLiteral("Vadesi"), 90).centred().allowEdit(),
        GridColumn::filler().noFocus().noSort().noFilter().noSearch(),
    });
    grCariBorcToplu->setModel(MemCariBorcToplu);
    tabloGorunumu(grCariBorcToplu, 30);
    // an emptied amount is 0
    connect(grCariBorcToplu, &Grid::cellEdited, this, [this](int row, const QString &field, const QVariant &v) {
        // Only a cleared cell arrives without a value; a typed 0 is left as it is. The grid
        // reports the row as displayed, so sourceRow turns it into the table's own row number,
        // which differs once the grid is sorted or filtered.
        if (field.compare(QLatin1String("BORC"), Qt::CaseInsensitive) == 0 && (!v.isValid() || v.isNull()))
            MemCariBorcToplu->setValue(grCariBorcToplu->sourceRow(row), QStringLiteral("BORC"), 0.0);
    });
    // Must follow setColumns, as the stored layout applies to columns that already exist. Until
    // closeEvent has written the file for the first time, the widths and order given above stand.
    if (QFile::exists(ayarDosyasi()))
        grCariBorcToplu->restoreLayout(ayarDosyasi());

    TfrmDmDac *dm = TfrmDmDac::create();
    grYapilanIslemler = new Grid(this);
    grYapilanIslemler->setObjectName(QStringLiteral("grYapilanIslemler"));
    grYapilanIslemler->setColumns({
        GridColumn::text(QStringLiteral("UNVANSIRKET"), QStringLiteral("Ünvan /Şirket"), 330),
        GridColumn::text(QStringLiteral("ISLEMAYI"), QStringLiteral("İşlem Ayı"), 80),
        GridColumn::text(QStringLiteral("ISLEMADI"), QStringLiteral("İşlem Adı"), 170),
        GridColumn::amount(QStringLiteral("BORC"), QStringLiteral("Borç"), 110).withSum(QStringLiteral("#,#.00")),
        GridColumn::amount(QStringLiteral("ALACAK"), QStringLiteral("Ödenen"), 110).withSum(QStringLiteral("#,#.00")),
        GridColumn::amount(QStringLiteral("BAKIYE"), QStringLiteral("Kalan"), 110).withSum(QStringLiteral("#,#.00")),
        GridColumn::text(QStringLiteral("DOVIZ"), QStringLiteral("Hesap"), 50),
        GridColumn::filler().noFocus().noSort().noFilter().noSearch(),
    });
    // The grid is given the address of a query that belongs to the data module, not to this form;
    // the destructor therefore takes the model away again.
    grYapilanIslemler->setModel(&dm->QryYapilanIslemler);
    grYapilanIslemler->setFooterVisible(true);
    grYapilanIslemler->setFilterButtonsVisible(true);
    tekerlekSatirGezer(grYapilanIslemler);

    btnTabloyuDoldur = formButton(QStringLiteral("Tabloyu Doldur"), QStringLiteral("btnTabloyuDoldur"), this);
    btnTabloyuDoldur->setToolTip(QStringLiteral("Mükellefler İçin Hareket Ekle"));
    btnCariListesi = formButton(QStringLiteral("Cari Kayıt Listesi"), QStringLiteral("btnCariListesi"), this);
    btnKayitSil = formButton(QStringLiteral("Kayıt Sil"), QStringLiteral("btnKayitSil"), this);
    btnTabloyuSifirla = formButton(QStringLiteral("Tabloyu Sıfırla"), QStringLiteral("btnTabloyuSifirla"), this);
    btnTabloyuSifirla->setToolTip(QStringLiteral("Tabloyu Sıfırla"));
    btnKaydet = formButton(QStringLiteral("Hareketleri KAYDET"), QStringLiteral("btnKaydet"), this);
    btnKaydet->setToolTip(QStringLiteral("Tabloyu Kaydet"));
    // Nothing can be saved while the table is empty. A fill or the first picked client switches
    // the button on.
    btnKaydet->setEnabled(false);
    btnKapat = formButton(QStringLiteral("Kapat"), QStringLiteral("btnKapat"), this);

    auto *ust = new QGridLayout;
    auto etiket = [this](const QString &t) { return new QLabel(t, this); };
    ust->addWidget(etiket(QStringLiteral("Tarih")), 0, 0);
    ust->addWidget(txtTarih, 0, 1);
    ust->addWidget(etiket(QStringLiteral("İşlem Ayı")), 0, 2);
    ust->addWidget(txtIslemAyi, 0, 3);
    ust->addWidget(etiket(QStringLiteral("İşlem Adı")), 0, 4);
    ust->addWidget(txtIslemAdi, 0, 5);
    ust->addWidget(etiket(QStringLiteral("Açıklama")), 1, 0);
    ust->addWidget(txtAciklama, 1, 1, 1, 5);
    ust->addWidget(etiket(QStringLiteral("Tutar")), 2, 0);
    ust->addWidget(txtToplamTutar, 2, 1);
    ust->addWidget(etiket(QStringLiteral("Vadesi")), 2, 2);
    ust->addWidget(txtVadeTarihi, 2, 3);
    ust->addWidget(etiket(QStringLiteral("Hesap")), 2, 4);
    ust->addWidget(txtParaAdi, 2, 5);
    ust->setColumnStretch(5, 1);

    auto *bolucu = new QSplitter(Qt::Vertical, this);
    bolucu->addWidget(grCariBorcToplu);
    bolucu->addWidget(grYapilanIslemler);
    bolucu->setStretchFactor(0, 3);
    bolucu->setStretchFactor(1, 2);

    auto *ana = new QVBoxLayout(this);
    ana->addLayout(ust);
    ana->addLayout(buttonRow({btnTabloyuDoldur, btnCariListesi, btnKayitSil, btnTabloyuSifirla, nullptr, btnKaydet,
                              btnKapat}));
    ana->addWidget(bolucu, 1);

    connect(btnTabloyuDoldur, &QPushButton::clicked, this, &TfrmCariAylikTopluBorc::btnTabloyuDoldurClick);
    connect(btnCariListesi, &QPushButton::clicked, this, &TfrmCariAylikTopluBorc::btnCariListesiClick);
    connect(btnKayitSil, &QPushButton::clicked, this, &TfrmCariAylikTopluBorc::btnKayitSilClick);
    connect(btnTabloyuSifirla, &QPushButton::clicked, this, &TfrmCariAylikTopluBorc::btnTabloyuSifirlaClick);
    connect(btnKaydet, &QPushButton::clicked, this, [this] { btnKaydetClick(); });
    connect(btnKapat, &QPushButton::clicked, this, &QWidget::close);
    tuslariBagla(nullptr, btnKaydet, nullptr, btnKapat);
    escHucreyiBirakir(this, keys(), {grCariBorcToplu});

    // Tab runs through the header in the order it is filled in and ends on the fill button. The
    // currency is left out, as it takes focus by click only.
    setTabOrder(txtTarih, txtIslemAyi);
    setTabOrder(txtIslemAyi, txtIslemAdi);
    setTabOrder(txtIslemAdi, txtAciklama);
    setTabOrder(txtAciklama, txtToplamTutar);
    setTabOrder(txtToplamTutar, txtVadeTarihi);
    setTabOrder(txtVadeTarihi, btnTabloyuDoldur);
}

// The lower grid shows a query that may outlive this form. It is detached here, while the grid is
// still whole, because the child widgets are deleted only later, in the base class destructor. The
// upper grid's table is a child of the form and needs no such step.
TfrmCariAylikTopluBorc::~TfrmCariAylikTopluBorc() { grYapilanIslemler->setModel(nullptr); }

QString TfrmCariAylikTopluBorc::ayarDosyasi() { return GridAyarYolu + QStringLiteral("CariAylikTopluBorc.ini"); }

void TfrmCariAylikTopluBorc::varsayilanlar()
{
    // tarihUygulandi is also called directly, because setting a date the field already holds need
    // not raise valueChanged, and the month would then stay unchosen.
    txtTarih->setValue(QDate::currentDate());
    tarihUygulandi(txtTarih->value());
    txtParaAdi->setItemText(doviz::tl());
}

void TfrmCariAylikTopluBorc::tarihUygulandi(const QDate &d) { tarihtenAySec(txtIslemAyi, d); }

void TfrmCariAylikTopluBorc::gosterildi()
{
    setTarihKont(QDate::currentDate());
    // at the screen's top left, as wide as the screen, 40 pixels short of its height
    QScreen *ekran = mainWindow() ? mainWindow()->screen() : QGuiApplication::primaryScreen();
    if (ekran) {
        const QRect g = ekran->geometry();
        // A fixed size, so the user cannot resize the window: a screen of 1920 by 1080 gives 1920
        // by 1040. Moving to g.topLeft() instead of 0,0 keeps the form on the main window's screen
        // where there are several.
        setFixedSize(g.width(), g.height() - 40);
        move(g.topLeft());
    }
}

void TfrmCariAylikTopluBorc::closeEvent(QCloseEvent *e)
{
    // Written before the base class handles the event, so the layout is kept even if the base
    // class refuses the close.
    grCariBorcToplu->saveLayout(ayarDosyasi());
    GirisFormu::closeEvent(e);
}

bool TfrmCariAylikTopluBorc::eventFilter(QObject *o, QEvent *e)
{
    // the currencies are read again each time the list is opened
    if (o == txtParaAdi && e->type() == QEvent::MouseButtonPress)
        dovizleriYenile();
    // The press is handed on and not swallowed here, so the combo can still open its list, by then
    // with the renewed items.
    return GirisFormu::eventFilter(o, e);
}

// Reads the currencies by building a throwaway combo with the same helper that made txtParaAdi,
// then takes over its items only if they differ, so an unchanged list leaves the selection
// untouched.
void TfrmCariAylikTopluBorc::dovizleriYenile()
{
    const QString secili = txtParaAdi->currentText();
    // Created without a parent, so the unique_ptr is its only owner and deletes it on every way
    // out.
    std::unique_ptr<FixedListCombo> yeni(dovizSecici(nullptr));
    const QStringList liste = yeni->items();
    if (liste == txtParaAdi->items())
        return;
    // New items can lose the selection, so the former text is looked up again. If that currency is
    // gone the index becomes -1 and the currency is empty; rows added in that state with the
    // header currency are stopped by the save.
    txtParaAdi->setItems(liste);
    if (!txtParaAdi->setItemText(secili))
        txtParaAdi->setItemIndex(-1);
}

void TfrmCariAylikTopluBorc::islemAdiDegisti()
{
    const QString ad = txtIslemAdi->keyValue().toString().trimmed();
    // With no operation chosen the description stays as it is. With one chosen, its stored
    // description replaces whatever was typed, and an operation that has no record empties the
    // field.
    if (!ad.isEmpty()) {
        DataQuery &q = TfrmDmDac::create()->QryIslemAdiAciklama;
        try {
            // The query is shared, so its statement and bound values are put back to a known state
            // before the new name is bound.
            q.resetSql();
            q.clearBindings();
            q.bind(QStringLiteral("IA"), ad);
            q.open();
            // If the read fails, this line is not reached: the old description stays, and no
            // message is shown, since the text can be typed by hand.
            txtAciklama->setText(q.isEmpty() ? QString() : q.value(0, QStringLiteral("ACIKLAMA")).toString().trimmed());
        } catch (const fb::Error &) {
        }
    }
    // Runs for an empty name and after a failed read too, so the lower grid follows the field in
    // every case.
    yapilanIslemleriYenile();
}

void TfrmCariAylikTopluBorc::yapilanIslemleriYenile()
{
    DataQuery &q = TfrmDmDac::create()->QryYapilanIslemler;
    try {
        q.resetSql();
        q.clearBindings();
        // The three values are read from the header at this moment, trimmed. The rows waiting in
        // the table have no part in the summary.
        q.bind(QStringLiteral("ISLAY"), txtIslemAyi->currentText().trimmed());
        q.bind(QStringLiteral("ISAD"), txtIslemAdi->keyValue().toString().trimmed());
        q.bind(QStringLiteral("DV"), txtParaAdi->currentText().trimmed());
        q.open();
    } catch (const fb::Error &e) {
        msg::error(QStringLiteral("Yapılan işlemler okunamadı.\n") + e.message(), windowTitle(), this);
    }
}

// Checks only what both ways of adding rows need: date, operation and description. Month, due date
// and amount may be missing, and the currency is checked row by row at the save. Text made up of
// spaces counts as empty.
bool TfrmCariAylikTopluBorc::baslikTamam()
{
    if (txtTarih->isEmpty() || txtIslemAdi->keyValue().toString().trimmed().isEmpty()
        || txtAciklama->text().trimmed().isEmpty()) {
        msg::show(QStringLiteral("TARİH, İŞLEM ADI, AÇIKLAMA Alanlarına Bilgi Giriniz..."), QStringLiteral("Uyarı"),
                  msg::Icon::Warning);
        return false;
    }
    return true;
}

void TfrmCariAylikTopluBorc::btnTabloyuDoldurClick()
{
    if (!baslikTamam())
        return;
    const QString ad = txtIslemAdi->keyValue().toString().trimmed();
    const bool ucret = ad == kMuhasebeUcreti;
    // A typed amount would not be used for the fee, so the user is told, the field goes back to 0
    // and the fill continues.
    if (ucret && txtToplamTutar->value() != 0) {
        msg::show(QStringLiteral("TUTAR alanına tutar girişi yapmayınız. MUHASEBE ÜCRETİ cari kayıt listesinden "
                                 "okunacaktir."),
                  QStringLiteral("Uyarı"), msg::Icon::Warning);
        txtToplamTutar->setValue(0);
    }
    DataQuery &q = TfrmDmDac::create()->QryCariMukellef;
    try {
        q.resetSql();
        q.clearBindings();
        q.open();
    } catch (const fb::Error &e) {
        msg::error(QStringLiteral("Mükellef listesi okunamadı.\n") + e.message(), windowTitle(), this);
        // Leaves before anything is changed: the table keeps its rows and the buttons their state.
        return;
    }
    const int n = q.count();
    Progress ilerleme(this);
    ilerleme.start(n);
    // each client's own fee and currency, read from its own row (by its ID)
    const bool ucretGorur = ucret && yoneticiMi();
    // Date, time and the other header values are read once before the loop, so all rows of one
    // fill carry the same moment.
    const QDate tarih = txtTarih->value();
    const QTime saat = QTime::currentTime();
    const QString ay = txtIslemAyi->currentText().trimmed();
    const QString aciklama = txtAciklama->text().trimmed();
    const QVariant vade = txtVadeTarihi->isEmpty() ? QVariant() : QVariant(txtVadeTarihi->value());
    QVector<QVariantList> satirlar;
    satirlar.reserve(n);
    for (int r = 0; r < n; ++r) {
        double borc = txtToplamTutar->value();
        QString doviz = txtParaAdi->currentText().trimmed();
        // The currency comes from the client's row for every user, but the amount only for an
        // administrator. For a client with a fee of 1500 in USD, an administrator gets a row of
        // 1500 USD and another user one of 0 USD, which the save skips unless an amount is typed
        // into it.
        if (ucret) {
            borc = ucretGorur ? q.value(r, QStringLiteral("AYLIKMUHUCRET")).toDouble() : 0.0;
            doviz = q.value(r, QStringLiteral("DOVIZ")).toString().trimmed();
        }
        // The values follow the order of alanlar() position by position.
        satirlar << QVariantList{q.value(r, QStringLiteral("ID")), q.value(r, QStringLiteral("DOSYANO")),
                                 q.value(r, QStringLiteral("UNVANSIRKET")), tarih, saat, yoksaBos(ay), ad, aciklama, borc,
                                 doviz, QVariant(), vade};
        ilerleme.step();
    }
    // Replaces the whole content of the table, rows picked one at a time included.
    MemCariBorcToplu->setRows(satirlar);
    ilerleme.close();
    // A second fill would overwrite amounts already edited in the grid, so it stays off until the
    // table is reset.
    btnTabloyuDoldur->setEnabled(false);
    btnKaydet->setEnabled(true);
}

void TfrmCariAylikTopluBorc::btnCariListesiClick()
{
    if (!baslikTamam())
        return;
    // The table is emptied before the picker opens, so earlier rows are dropped even if nothing is
    // then picked.
    MemCariBorcToplu->clear();
    auto *secici = new TfrmCariListeModal(this, this);
    Windows::runModal(secici);
}

// Reads the header afresh for each pick and lays the values out in the order of alanlar(). It does
// not look for the client among the existing rows, so picking the same one twice calls for two
// rows.
void TfrmCariAylikTopluBorc::cariEkle(qint64 id, const QString &unvan, const QString &dosyaNo)
{
    // the header amount, for the fee too: a picked client is charged what is typed
    MemCariBorcToplu->appendRow(QVariantList{id, dosyaNo, unvan, txtTarih->value(), QTime::currentTime(),
                                             yoksaBos(txtIslemAyi->currentText().trimmed()),
                                             yoksaBos(txtIslemAdi->keyValue().toString().trimmed()),
                                             txtAciklama->text().trimmed(), txtToplamTutar->value(),
                                             txtParaAdi->currentText().trimmed(), QVariant(),
                                             txtVadeTarihi->isEmpty() ? QVariant() : QVariant(txtVadeTarihi->value())});
    btnKaydet->setEnabled(true);
}

void TfrmCariAylikTopluBorc::btnKayitSilClick()
{
    // currentRow counts in the displayed order and the table in its own, hence sourceRow; a
    // negative result means there is no row to remove. Deleting the last row leaves btnKaydet on,
    // and the save then ends at its check for an empty document.
    const int r = grCariBorcToplu->sourceRow(grCariBorcToplu->currentRow());
    if (r >= 0)
        MemCariBorcToplu->removeRow(r);
}

void TfrmCariAylikTopluBorc::btnTabloyuSifirlaClick()
{
    MemCariBorcToplu->clear();
    btnKaydet->setEnabled(false);
    btnTabloyuDoldur->setEnabled(true);
    {
        // Without the blocker, clearing the name would call islemAdiDegisti and run the summary
        // with the month and currency still set, only for it to be run again below.
        const QSignalBlocker b(txtIslemAdi);
        txtIslemAdi->clear();
    }
    txtAciklama->clear();
    txtToplamTutar->setValue(0);
    // with the three values empty the summary shows nothing
    DataQuery &q = TfrmDmDac::create()->QryYapilanIslemler;
    // The header's month and currency are kept, so yapilanIslemleriYenile would bind those; the
    // empty values are bound by hand instead. A failure is passed over without a message, as the
    // reset itself is already done.
    try {
        q.resetSql();
        q.clearBindings();
        q.bind(QStringLiteral("ISLAY"), QString());
        q.bind(QStringLiteral("ISAD"), QString());
        q.bind(QStringLiteral("DV"), QString());
        q.open();
    } catch (const fb::Error &) {
    }
}

Sonuc TfrmCariAylikTopluBorc::btnKaydetClick()
{
    // Filled by r.zorunlu and written by r.yaz. Both lambdas hold it by reference, so it has to
    // live until kaydet returns. Being local, it starts empty at each click, and a refused attempt
    // leaves no rows behind for the next.
    CariTopluBelgesi belge;
    belge.evrakVeVade = true;
    // An empty date is passed on as an invalid QDateTime, a given one as midnight of that day.
    KayitIstegi r = kayitIstegi(txtTarih->isEmpty() ? QDateTime() : QDateTime(txtTarih->value(), QTime(0, 0)));
    // The steps run in order: the question, the currency of every row, the collecting of the rows,
    // and the check that something was collected. Each false ends the attempt before any row is
    // handed over for writing.
    r.zorunlu = [&] {
        if (!msg::ask(QStringLiteral("BORÇ TUTARI SIFIRDAN farklı olan kayıtlar CARİ lerin hesaplarına "
                                     "kaydedilecektir. Kaydedilsin mi?"),
                      QStringLiteral("Onay"), msg::Answer::Yes))
            return false;
        // a row without a currency stops the save, whatever its amount
        for (int i = 0; i < MemCariBorcToplu->count(); ++i)
            if (MemCariBorcToplu->value(i, QStringLiteral("DOVIZ")).toString().trimmed().isEmpty()) {
                msg::show(hesapBilgisiMetni(), QStringLiteral("Eksik Bilgi"), msg::Icon::Warning);
                // rowOfSource is the way back from the table's row number to the displayed one, so
                // the focus lands on the row that lacks its currency even when the grid is sorted.
                grCariBorcToplu->setCurrentRow(grCariBorcToplu->rowOfSource(i));
                return false;
            }
        for (int i = 0; i < MemCariBorcToplu->count(); ++i) {
            // Amounts of 500, 0 and 750 put two rows into the document; the zero row stays in the
            // table and is not written.
            const double borc = MemCariBorcToplu->value(i, QStringLiteral("BORC")).toDouble();
            if (borc == 0)
                continue;
            belge.satirlar << tablodanSatir(MemCariBorcToplu, i, MemCariBorcToplu->value(i, QStringLiteral("ID")).toLongLong(),
                                            QStringLiteral("BORC"));
        }
        if (belge.satirlar.isEmpty()) {
            yazilacakYok();
            return false;
        }
        return true;
    };
    // Declared after belge and before kaydet, because the document takes its progress callback
    // from it and the write closes it through a reference.
    KayitIlerlemesi ilerleme(this);
    belge.ilerleme = ilerleme.geriBildirim();
    r.yaz = [&](fb::Transaction &tr) {
        // the bar goes before the notice, whatever the end
        const auto kapat = qScopeGuard([&] { ilerleme.kapat(); });
        cariTopluYaz(tr, belge);
    };
    // The same set of views a single voucher refreshes, since these rows are client movements like
    // any other.
    r.yenile = [] { yenile(CariDekont::yenilenecekler()); };
    const Sonuc s = kaydet(r);
    // a finished save, written or rolled back, is not offered again
    if (s == Sonuc::Kaydedildi || s == Sonuc::Kaydedilmedi)
        btnKaydet->setEnabled(false);
    // With any other result, such as a question answered with no or a missing currency, the button
    // stays on and the user can correct the table and save again.
    return s;
}

} // namespace kv
