/*
 * Builds credits for one client out of the open debits picked in a separate list window, then
 * saves them as one batch. The button opens TfrmCariBorcDList, whose picked rows come back through
 * borclariAl into the in-memory table, and btnKaydetClick turns that table into a
 * CariTopluBelgesi. The client picker and the table depend on each other: rows are valid only for
 * the client they were fetched for, so tabloDegisti must run after every change in the number of
 * rows.
 */
#include "clients/uAlacakToplu.h"

#include "clients/CariTopluBelgesi.h"
#include "clients/ClientVoucher.h"
#include "clients/UcretParcalari.h"
#include "clients/uCariBorcDList.h"
#include "data/KodDegerleri.h"
#include "data/uSeciciler.h"
#include "platform/FormKit.h"
#include "platform/LookupCombo.h"
#include "platform/Messages.h"
#include "platform/RowModel.h"
#include "platform/grid/Grid.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

namespace {
const QString kCariYok = QStringLiteral("ÜNVAN Bilgisi Yazılmalıdır.");
} // namespace

TfrmAlacakToplu::TfrmAlacakToplu(QWidget *parent) : GirisFormu(pencere::TfrmAlacakToplu, parent)
{
    setWindowTitle(QStringLiteral("Toplu Alacak"));
    txtUnvanSirket = cariSecici(this);
    txtUnvanSirket->setObjectName(QStringLiteral("txtUnvanSirket"));
    txtUnvanSirket->setDropDownRows(20);
    txtUnvanSirket->setToolTip(QStringLiteral("Kayıt Listesini Aktif Etmek İçin F12 Tuşunu Kullanınız"));
    lblCariSec = new QLabel(QStringLiteral("&Cari Seç"), this);
    lblCariSec->setBuddy(txtUnvanSirket);

    // operation names hold their full width (50)
    memTopluAlacak = bellekTablosu(QStringLiteral("memTopluAlacak"),
                                   {QStringLiteral("TARIH"), QStringLiteral("SAAT"), QStringLiteral("ISLEMAYI"),
                                    QStringLiteral("ISLEMTIPI"), QStringLiteral("ISLEMADI"), QStringLiteral("ACIKLAMA"),
                                    QStringLiteral("ALACAK"), QStringLiteral("DOVIZ"), QStringLiteral("EVRAKNO"),
                                    QStringLiteral("VADESI")},
                                   this);
    grTopluAlacak = new Grid(this);
    grTopluAlacak->setObjectName(QStringLiteral("grTopluAlacak"));
    // Only date, time and description can be edited; the amount stays what the debit list
    // delivered. ISLEMAYI has no column, yet it is kept in the model because the save reads the
    // month from it.
    grTopluAlacak->setColumns({
        GridColumn::date(QStringLiteral("TARIH"), QStringLiteral("Tarih"), 80).centred().allowEdit(),
        GridColumn::time(QStringLiteral("SAAT"), QStringLiteral("Saat"), 50).centred().allowEdit(),
        GridColumn::text(QStringLiteral("ISLEMADI"), QStringLiteral("İşlem Adı"), 140).noFocus(),
        GridColumn::text(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), 190).allowEdit().withMaxLength(100),
        GridColumn::amount(QStringLiteral("ALACAK"), QStringLiteral("Alacak"), 100).noFocus()
            .withSum(QStringLiteral("#,#0.00")),
        GridColumn::text(QStringLiteral("DOVIZ"), QStringLiteral("Hesap"), 45).noFocus(),
        GridColumn::filler().noFocus().noSort().noFilter().noSearch(),
    });
    grTopluAlacak->setModel(memTopluAlacak);
    grTopluAlacak->setHeaderHeight(25);
    tabloGorunumu(grTopluAlacak, 25);

    btnBorcDekontlari = formButton(QStringLiteral("Borç Dekontları"), QStringLiteral("btnBorcDekontları"), this);
    btnKaydet = formButton(QStringLiteral("Kaydet [F3]"), QStringLiteral("btnKaydet"), this);
    btnKapat = formButton(QStringLiteral("Kapat [F6]"), QStringLiteral("btnKapat"), this);

    auto *ust = new QGridLayout;
    ust->addWidget(lblCariSec, 0, 0);
    ust->addWidget(txtUnvanSirket, 0, 1);
    ust->addWidget(btnBorcDekontlari, 0, 2);
    ust->setColumnStretch(1, 1);
    auto *ana = new QVBoxLayout(this);
    ana->addLayout(ust);
    ana->addWidget(grTopluAlacak, 1);
    ana->addLayout(buttonRow({btnKaydet, nullptr, btnKapat}));

    connect(btnBorcDekontlari, &QPushButton::clicked, this, [this] { btnBorcDekontlariClick(); });
    connect(btnKaydet, &QPushButton::clicked, this, [this] { btnKaydetClick(); });
    connect(btnKapat, &QPushButton::clicked, this, &QWidget::close);
    // The two null places stand for the add and clear buttons other fee windows have; rows enter
    // this table only from the debit list.
    tuslariBagla(nullptr, btnKaydet, nullptr, btnKapat);
    escHucreyiBirakir(this, keys(), {grTopluAlacak});
    secicileriBagla(txtUnvanSirket);
    setTabOrder(txtUnvanSirket, btnBorcDekontlari);
    setTabOrder(btnBorcDekontlari, grTopluAlacak);
    setFixedSize(700, 400);
}

qint64 TfrmAlacakToplu::cariId() const { return seciliCari(txtUnvanSirket); }

void TfrmAlacakToplu::tabloDegisti()
{
    // the credits answer this client's debts: another client starts over
    txtUnvanSirket->setEnabled(memTopluAlacak->count() == 0);
}

TfrmCariBorcDList *TfrmAlacakToplu::btnBorcDekontlariClick()
{
    // Emptying comes before the client check because it also unlocks the picker. A disabled picker
    // could not take the focus that the warning below gives it.
    memTopluAlacak->clear();
    tabloDegisti();
    if (cariId() <= 0) {
        msg::show(kCariYok, QStringLiteral("Eksik Bilgi"), msg::Icon::Warning);
        txtUnvanSirket->setFocus();
        return nullptr;
    }
    // At most one list stays open, so an older one cannot deliver debits fetched for a client
    // chosen earlier. m_liste is a QPointer, so it turns null by itself if the list is destroyed.
    if (m_liste)
        m_liste->close();
    // Being a child of this form, the list is destroyed with it at the latest.
    m_liste = new TfrmCariBorcDList(this);
    centerOn(m_liste, this);
    m_liste->show();
    m_liste->raise();
    m_liste->activateWindow();
    return m_liste;
}

void TfrmAlacakToplu::borclariAl(const QVector<QVariantMap> &borclar)
{
    // Date and time are read once, so all rows of one delivery carry the same moment.
    const QDate bugun = QDate::currentDate();
    const QTime simdi = QTime::currentTime();
    // Rows are added to those already there, not exchanged for them. ALACAK takes KALAN, not the
    // full debit: a debit of 1000 with 600 still open becomes a credit of 600.
    for (const QVariantMap &b : borclar)
        memTopluAlacak->appendRow(QVariantMap{
            {QStringLiteral("TARIH"), bugun},
            {QStringLiteral("SAAT"), simdi},
            {QStringLiteral("ISLEMAYI"), b.value(QStringLiteral("ISLEMAYI"))},
            {QStringLiteral("ISLEMADI"), b.value(QStringLiteral("ISLEMADI"))},
            {QStringLiteral("ACIKLAMA"), b.value(QStringLiteral("ACIKLAMA"))},
            {QStringLiteral("ALACAK"), b.value(QStringLiteral("KALAN"))},
            {QStringLiteral("DOVIZ"), b.value(QStringLiteral("DOVIZ"))},
        });
    // An empty delivery into an empty table leaves the picker enabled, so another client can still
    // be chosen.
    tabloDegisti();
}

Sonuc TfrmAlacakToplu::btnKaydetClick()
{
    // The document is local to the click, so a save tried again after a refusal starts with no
    // rows and cannot write the earlier ones twice.
    CariTopluBelgesi belge;
    belge.borc = false;
    KayitIstegi r = kayitIstegi();
    // This check also fills the document, so it has to succeed before r.yaz runs. The lambda
    // refers to locals of this method, which is sound because r is used up before the method
    // returns.
    r.zorunlu = [&] {
        if (!MisafirKontrol())
            return false;
        if (cariId() <= 0) {
            msg::show(kCariYok, QStringLiteral("Eksik Bilgi"), msg::Icon::Warning);
            return false;
        }
        // Amounts of 0 are left out: rows of 250, 0 and 100 give two credits. A row without a
        // month takes it from its own date, which the user may have edited, so a row dated 5 March
        // on an April day is booked to March.
        for (int i = 0; i < memTopluAlacak->count(); ++i) {
            CariTopluSatir s = tablodanSatir(memTopluAlacak, i, cariId(), QStringLiteral("ALACAK"));
            if (s.tutar == 0)
                continue;
            // booked to the month of the debt it answers
            if (s.ay.trimmed().isEmpty())
                s.ay = ayAdi(s.tarih.month());
            belge.satirlar << s;
        }
        // Reached both with an empty table and with one whose amounts are all 0; returning false
        // keeps the window open.
        if (belge.satirlar.isEmpty()) {
            yazilacakYok();
            return false;
        }
        return true;
    };
    const Sonuc s = topluKaydet(r, belge);
    // Both of these results end the window's work. Any other one, such as a failed check, leaves
    // the table in place so the user can correct it and save again.
    if (s == Sonuc::Kaydedildi || s == Sonuc::Kaydedilmedi)
        close();
    return s;
}

} // namespace kv
