/*
 * Lets the user type many cash or bank movements into one grid and save them together. A single
 * class serves both windows: m_yer, fixed at construction, selects the fields, the columns, the
 * writing functions and the windows refreshed afterwards. The rows live in memKasaToplu, in memory
 * only, until btnKaydetClick copies them into TopluIslemSatiri records, checks them, asks the user
 * and hands them to the writer in one transaction. Grid positions and model positions are kept
 * apart throughout and converted with rowOfSource and sourceRow.
 */
#include "cash/uKasaTopluIslem.h"

#include "data/KodDegerleri.h"
#include "data/uDmDac.h"
#include "data/uGlobals.h"
#include "data/uSeciciler.h"
#include "platform/FormKit.h"
#include "platform/Messages.h"
#include "platform/RowModel.h"
#include "platform/grid/Grid.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace kv {

namespace {

// Field names of the row model; only the second differs between the windows. The columns,
// btnKayitEkleClick, hucreDegisti and satirlar address the values by these texts, so a renamed
// field has to be changed in all of them.
QStringList alanlar(bool kasa)
{
    return {QStringLiteral("ID"),       kasa ? QStringLiteral("KASAID") : QStringLiteral("HESAPID"),
            QStringLiteral("CARIID"),   QStringLiteral("TARIH"),
            QStringLiteral("SAAT"),     QStringLiteral("ISLEMAYI"),
            QStringLiteral("EVRAKNO"),  QStringLiteral("ISLEMADI"),
            QStringLiteral("TUTAR"),    QStringLiteral("ACIKLAMA"),
            QStringLiteral("ISLEMTIPI")};
}

// A cell that was never filled, or was emptied with a blank QVariant as hucreDegisti does with the
// month, reads as empty text.
QString yazi(const QVariant &v) { return v.isValid() && !v.isNull() ? v.toString() : QString(); }

} // namespace

TfrmKasaTopluIslem::TfrmKasaTopluIslem(const Preset &preset, QWidget *parent)
    : TfrmKasaTopluIslem(TopluYer::Kasa, preset, parent)
{
}

// The kind of window is settled here once. The base class gets the matching window name, and the
// later branches test m_yer.
TfrmKasaTopluIslem::TfrmKasaTopluIslem(TopluYer yer, const Preset &preset, QWidget *parent)
    : GirisFormu(yer == TopluYer::Kasa ? pencere::TfrmKasaTopluIslem : pencere::TfrmBnkHesapToplu, parent), m_yer(yer)
{
    const bool kasa = yer == TopluYer::Kasa;
    setWindowTitle(kasa ? QStringLiteral("KASA TOPLU İŞLEM") : QStringLiteral("BANKA HESAP TOPLU İŞLEM"));
    // an ordinary window that may be maximised
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    TfrmDmDac *dm = TfrmDmDac::create();
    // Only the list of the window's own kind is requested, boxes or bank accounts; clients and
    // operation names serve both.
    for (const char *q : {kasa ? "QryKasaLookup" : "QryHesapLookup", "QryCariLookup", "QryIslemAdiLook"})
        lookupAc(QLatin1String(q));

    // The model belongs to the window, so rows that were not saved go with it.
    memKasaToplu = new RowModel(alanlar(kasa), this);
    memKasaToplu->setObjectName(kasa ? QStringLiteral("memKasaToplu") : QStringLiteral("memHesapToplu"));
    grKasaIslem = new Grid(this);
    grKasaIslem->setObjectName(kasa ? QStringLiteral("grKasaIslem") : QStringLiteral("grHesapIslem"));
    // the columns of both windows; the cash window hides the time, the month
    // and the document number and puts the box before the client
    const GridColumn no = GridColumn::text(QStringLiteral("ID"), QStringLiteral("S.No"), 50).hide();
    // The cell holds the client's ID while the grid shows the title; satirlar reads the ID back as
    // a number.
    const GridColumn cariSutunu = GridColumn::text(QStringLiteral("CARIID"), QStringLiteral("Ünvan & Şirket"), 260)
                                      .withLookup(&dm->QryCariLookup, QStringLiteral("UNVANSIRKET"))
                                      .withUpperCase()
                                      .allowEdit();
    const GridColumn yerSutunu =
        kasa ? GridColumn::text(QStringLiteral("KASAID"), QStringLiteral("Kasa Adı"), 160)
                   .withLookup(&dm->QryKasaLookup, QStringLiteral("KASAADI"))
                   .withUpperCase()
                   .allowEdit()
             : GridColumn::text(QStringLiteral("HESAPID"), QStringLiteral("Banka Hesap"), 220)
                   .withLookup(&dm->QryHesapLookup, QStringLiteral("IBANNO"))
                   .withUpperCase()
                   .allowEdit();
    const GridColumn tarihSutunu = GridColumn::date(QStringLiteral("TARIH"), QStringLiteral("Tarih"), 90).centred().allowEdit();
    // Not const, like the month and the document number, because the cash layout calls hide() on
    // these three below. They stay in the model even when hidden: a new row still gets its time
    // and month.
    GridColumn saatSutunu = GridColumn::time(QStringLiteral("SAAT"), QStringLiteral("Saat")).centred().allowEdit();
    GridColumn aySutunu =
        GridColumn::text(QStringLiteral("ISLEMAYI"), QStringLiteral("İşlem Ayı"), 80).withItems(AyAdlari()).allowEdit();
    // The choices depend on the kind of window; a new row starts with the first of them.
    const GridColumn tipSutunu = GridColumn::text(QStringLiteral("ISLEMTIPI"), QStringLiteral("İşlem Tipi"), 100)
                                     .withItems(topluIslemTipleri(yer))
                                     .allowEdit();
    // The third argument makes the name its own key, so the row stores the text and not an ID, and
    // satirlar reads it as text.
    const GridColumn adSutunu = GridColumn::text(QStringLiteral("ISLEMADI"), QStringLiteral("İşlem Adı"), 160)
                                    .withLookup(&dm->QryIslemAdiLook, QStringLiteral("ISLEMADI"), QStringLiteral("ISLEMADI"))
                                    .withUpperCase()
                                    .allowEdit();
    const GridColumn aciklamaSutunu =
        GridColumn::text(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), 260).withMaxLength(300).allowEdit();
    const GridColumn tutarSutunu =
        GridColumn::number(QStringLiteral("TUTAR"), QStringLiteral("Tutar"), QStringLiteral(",0.00;-,0.00"), 110)
            .withSum(QStringLiteral("#,#.00"))
            .allowEdit();
    GridColumn evrakSutunu =
        GridColumn::text(QStringLiteral("EVRAKNO"), QStringLiteral("Evrak No"), 90).centred().withMaxLength(30).allowEdit();
    if (kasa)
        grKasaIslem->setColumns({no, yerSutunu, tarihSutunu, saatSutunu.hide(), aySutunu.hide(), tipSutunu, cariSutunu,
                                 adSutunu, aciklamaSutunu, tutarSutunu, evrakSutunu.hide()});
    else
        grKasaIslem->setColumns({no, cariSutunu, yerSutunu, tarihSutunu, saatSutunu, aySutunu, tipSutunu, adSutunu,
                                 aciklamaSutunu, tutarSutunu, evrakSutunu,
                                 GridColumn::text(QStringLiteral("BOS"), QString(), 20)});
    grKasaIslem->setModel(memKasaToplu);
    // The running number from btnKayitEkleClick identifies a row. The other fields cannot, since
    // two rows may hold the same client, date and amount.
    grKasaIslem->setKeyField(QStringLiteral("ID"));
    grKasaIslem->setEnterMovesToNextCell(true);
    // Without sorting, the rows stay in the order of entry and do not jump while a cell is being
    // edited.
    grKasaIslem->setSortingEnabled(false);
    grKasaIslem->setFilterButtonsVisible(false);
    grKasaIslem->setFooterVisible(true);
    grKasaIslem->setNavigatorVisible(true);
    grKasaIslem->setFindInfoText(QStringLiteral("Kayıt Bul"));

    // Picks the object name for the window's kind; the names differ between the two, even in the
    // case of the first letter for the close button.
    auto ad = [kasa](const char *k, const char *h) { return QString::fromLatin1(kasa ? k : h); };
    btnKayitEkle = formButton(QStringLiteral("Kayıt Ekle [F10]"), ad("btnKayitEkle", "btnEkle"), this);
    btnKayitSil = formButton(QStringLiteral("Kayıt Sil"), ad("btnKayitSil", "btnSil"), this);
    btnKaydet = formButton(QStringLiteral("Kaydet [F3]"), QStringLiteral("btnKaydet"), this);
    btnKapat = formButton(QStringLiteral("Kapat [F6]"), ad("btnKapat", "BtnKapat"), this);
    for (QPushButton *b : {btnKayitEkle, btnKayitSil, btnKaydet, btnKapat})
        b->setMinimumHeight(32);

    auto *ana = new QVBoxLayout(this);
    ana->addLayout(buttonRow({btnKayitEkle, btnKayitSil, btnKaydet, btnKapat, nullptr}));
    ana->addWidget(grKasaIslem, 1);

    connect(btnKayitEkle, &QPushButton::clicked, this, &TfrmKasaTopluIslem::btnKayitEkleClick);
    connect(btnKayitSil, &QPushButton::clicked, this, &TfrmKasaTopluIslem::btnKayitSilClick);
    connect(btnKaydet, &QPushButton::clicked, this, [this] { btnKaydetClick(); });
    connect(btnKapat, &QPushButton::clicked, this, &QWidget::close);
    connect(grKasaIslem, &Grid::cellEdited, this, &TfrmKasaTopluIslem::hucreDegisti);
    // Of the standard buttons this window passes only save and close; the other two places stay
    // null. Adding a row has its own key, F10, bound next.
    tuslariBagla(nullptr, btnKaydet, nullptr, btnKapat);
    keys()->bind(Qt::Key_F10, btnKayitEkle);

    resize(1200, 650);
    // Comes last, when the model, the grid and the buttons exist.
    acilisUygula(preset);
}

void TfrmKasaTopluIslem::gosterildi() { setTarihKont(QDate::currentDate()); }

// Three cash windows and three client windows, because each row names both a box and a client.
QStringList TfrmKasaTopluIslem::yenilenenPencereler()
{
    return {pencere::TfrmKasaHarList,  pencere::TfrmKasaListe,      pencere::TfrmSiraliKasaHarList,
            pencere::TfrmCariHarList,  pencere::TfrmCariBakiyeList, pencere::TfrmSiraliCariHarList};
}

// For bank accounts the three cash windows give way to three bank windows; the client windows stay
// the same.
QStringList TfrmKasaTopluIslem::yenilenenler() const
{
    if (m_yer == TopluYer::Kasa)
        return yenilenenPencereler();
    // the windows the single transfers refresh
    return {pencere::TfrmBnkHesapHareket, pencere::TfrmBnkHesapList,     pencere::TfrmSiraliHesapHarList,
            pencere::TfrmCariHarList,     pencere::TfrmCariBakiyeList, pencere::TfrmSiraliCariHarList};
}

// Adds a row filled with what can be known beforehand, and puts the cursor on the client, which
// the user has to choose.
void TfrmKasaTopluIslem::btnKayitEkleClick()
{
    const QDate bugun = QDate::currentDate();
    const QTime simdi = QTime::currentTime();
    QVariantMap r;
    // The counter only goes up, so an ID is not used twice in this window: after row 3 is deleted,
    // the next row gets 4.
    r.insert(QStringLiteral("ID"), ++m_sonraki);
    r.insert(QStringLiteral("TARIH"), bugun);
    r.insert(QStringLiteral("ISLEMAYI"), ayAdi(bugun.month()));
    // Seconds are dropped: 14:37:52 is stored as 14:37:00.
    r.insert(QStringLiteral("SAAT"), QTime(simdi.hour(), simdi.minute()));
    r.insert(QStringLiteral("ISLEMTIPI"), topluIslemTipleri(m_yer).first());
    // A default box exists only when the ID is above 0; otherwise the cell stays empty and the
    // user picks a box.
    if (m_yer == TopluYer::Kasa && VarsayilanKasaID > 0)
        r.insert(QStringLiteral("KASAID"), VarsayilanKasaID);
    // appendRow returns the position in the model, while the cursor needs the position in the
    // grid.
    const int satir = grKasaIslem->rowOfSource(memKasaToplu->appendRow(r));
    grKasaIslem->view()->setFocus();
    grKasaIslem->setCurrentCell(satir, QStringLiteral("CARIID"));
}

// Removes the row from memory only. With no current row the index is negative and nothing happens.
void TfrmKasaTopluIslem::btnKayitSilClick()
{
    const int satir = grKasaIslem->currentRow();
    if (satir >= 0)
        memKasaToplu->removeRow(grKasaIslem->sourceRow(satir));
}

// Fills in fields that depend on the edited one. The row arrives as a grid position and is
// converted first, because values are written to the model.
void TfrmKasaTopluIslem::hucreDegisti(int row, const QString &field, const QVariant &value)
{
    const int kaynak = grKasaIslem->sourceRow(row);
    // A date in March sets the month to ayAdi(3), replacing a month chosen by hand. Clearing the
    // date empties the month in the cash window.
    if (field == QLatin1String("TARIH")) {
        const QDate d = value.toDate();
        // the bank window keeps the month of a cleared date
        if (d.isValid() || m_yer == TopluYer::Kasa)
            memKasaToplu->setValue(kaynak, QStringLiteral("ISLEMAYI"), d.isValid() ? QVariant(ayAdi(d.month())) : QVariant());
    } else if (field == QLatin1String("CARIID") && m_yer == TopluYer::Kasa) {
        // the client's title becomes the row's description
        DataQuery &q = TfrmDmDac::create()->QryCariKayitBul;
        // The query is shared through the data module, so its text and bindings are reset before
        // use. A client that is not found leaves the description alone; one that is found
        // overwrites it, even if it was typed by hand.
        try {
            q.resetSql();
            q.clearBindings();
            q.bind(QStringLiteral("CID"), value.toLongLong());
            q.open();
            if (!q.isEmpty())
                memKasaToplu->setValue(kaynak, QStringLiteral("ACIKLAMA"),
                                       q.value(0, QStringLiteral("UNVANSIRKET")).toString().trimmed());
        } catch (const fb::Error &) {
        }
    }
}

// Element i of the result is model row i; btnKaydetClick relies on this when it sends the cursor
// to a faulty row. Empty cells are not rejected here: they become 0, an invalid date or empty
// text, and topluIslemSatirHatasi judges them.
QVector<TopluIslemSatiri> TfrmKasaTopluIslem::satirlar() const
{
    QVector<TopluIslemSatiri> v;
    for (int r = 0; r < memKasaToplu->count(); ++r) {
        auto d = [&](const char *f) { return memKasaToplu->value(r, QLatin1String(f)); };
        TopluIslemSatiri s;
        // Only the ID of the window's own kind is set; the other keeps its default.
        if (m_yer == TopluYer::Kasa)
            s.kasaId = d("KASAID").toLongLong();
        else
            s.hesapId = d("HESAPID").toLongLong();
        s.cariId = d("CARIID").toLongLong();
        s.tarih = d("TARIH").toDate();
        s.saat = d("SAAT").toTime();
        s.islemAyi = yazi(d("ISLEMAYI"));
        s.evrakNo = yazi(d("EVRAKNO"));
        s.islemAdi = yazi(d("ISLEMADI"));
        s.tutar = d("TUTAR").toDouble();
        s.aciklama = yazi(d("ACIKLAMA"));
        s.islemTipi = yazi(d("ISLEMTIPI"));
        v << s;
    }
    return v;
}

// Takes a model position. If the grid has no place for that row the result is negative and the
// cursor stays where it is.
void TfrmKasaTopluIslem::satiraGit(int satir)
{
    const int r = grKasaIslem->rowOfSource(satir);
    if (r >= 0) {
        grKasaIslem->setCurrentRow(r);
        grKasaIslem->view()->setFocus();
    }
}

// Puts the steps of the save into a request and lets kaydet run them: check and ask, write, then
// refresh the other windows.
Sonuc TfrmKasaTopluIslem::btnKaydetClick()
{
    KayitIstegi r = kayitIstegi();
    // Shared by two steps: zorunlu fills it and yaz writes it, so what is stored is exactly what
    // was checked. Both hold it by reference and are valid only during this call.
    QVector<TopluIslemSatiri> v;
    // Becomes null if the window is destroyed while a message or a write is under way; the row
    // callback and the closing below both test it.
    QPointer<TfrmKasaTopluIslem> ben(this);
    const SatiraGit git = [ben](int satir) {
        if (ben)
            ben->satiraGit(satir);
    };
    // Returning false stops the save before anything is written. An empty grid does so without a
    // message.
    r.zorunlu = [&] {
        v = satirlar();
        if (v.isEmpty())
            return false;
        // Stops at the first faulty row. If rows 2 and 4 are both wrong, the user is told about
        // row 2 and taken there; row 4 comes up at the next attempt.
        for (int i = 0; i < v.size(); ++i) {
            const QString hata = topluIslemSatirHatasi(v[i], m_yer);
            if (!hata.isEmpty()) {
                msg::show(hata, QStringLiteral("Uyarı"), msg::Icon::Warning);
                satiraGit(i);
                return false;
            }
        }
        // a locked date or a box that is no longer the user's is told before the question
        const TopluYer yer = m_yer;
        // The check gets the rows and the callback, so it can point the cursor at the row it
        // refuses.
        if (!onceKontrol([&](fb::Transaction &tr) {
                if (yer == TopluYer::Kasa)
                    kasaTopluIslemKontrol(tr, v, git);
                else
                    hesapTopluIslemKontrol(tr, v, git);
            }))
            return false;
        return msg::ask(QStringLiteral("Kayıt İşlemi Başlayacaktır. Başlasın mı?"), QStringLiteral("Toplu Kayıt"),
                        msg::Answer::No);
    };
    // All rows go to the writer in one call and on one transaction.
    r.yaz = [&, yer = m_yer](fb::Transaction &tr) {
        if (yer == TopluYer::Kasa)
            kasaTopluIslemYaz(tr, v, git);
        else
            hesapTopluIslemYaz(tr, v, git);
    };
    // The names are copied into the lambda, so the refresh does not depend on this window.
    r.yenile = [p = yenilenenler()] { yenile(p); };
    const Sonuc s = kaydet(r);
    // Only a completed save closes the window; after any other result the rows stay for
    // correction.
    if (s == Sonuc::Kaydedildi && ben)
        close();
    return s;
}

} // namespace kv
