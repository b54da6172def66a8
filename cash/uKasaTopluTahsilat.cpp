/*
 * Turns ticked operation names into grid rows for one client and saves them as one document.
 * acildi() settles the mode, and setMod() opens the box or the account picker to match.
 * btnEkleClick() then rebuilds MemKasaTahToplu from the ticks and the fields above the grid, and
 * the user types the amounts there. btnKaydetClick() has belge() copy the rows and the picked ids
 * into a TopluTahsilat, and hands the check, the write and the clean-up to kaydet() as callbacks.
 * The ids are read from the hidden edits, not from the pickers.
 */
#include "cash/uKasaTopluTahsilat.h"

#include "cash/GirisParcalari.h"
#include "data/KodDegerleri.h"
#include "data/uDmDac.h"
#include "data/uGlobals.h"
#include "data/uSeciciler.h"
#include "platform/Edits.h"
#include "platform/FormKit.h"
#include "platform/LookupCombo.h"
#include "platform/Messages.h"
#include "platform/RowModel.h"
#include "platform/grid/Grid.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace kv {

namespace {

const QString kUyari = QStringLiteral("Uyarı");
// The amount lives in ALACAK in all three modes; mode 2 changes just the column's caption, so code
// reading the amount needs no case for it.
const QString kTutar = QStringLiteral("ALACAK");

const QStringList kAlanlar = {QStringLiteral("ID"),       QStringLiteral("TARIH"),    QStringLiteral("SAAT"),
                              QStringLiteral("ISLEMAYI"), QStringLiteral("ISLEMTIPI"), QStringLiteral("ISLEMADI"),
                              QStringLiteral("ACIKLAMA"), QStringLiteral("ALACAK"),   QStringLiteral("DOVIZ"),
                              QStringLiteral("DOVIZBRFIYAT"), QStringLiteral("EVRAKNO"), QStringLiteral("VADESI")};

// A cell that btnEkleClick() leaves unset, such as EVRAKNO, becomes empty text in the document.
QString yazi(const QVariant &v) { return v.isValid() && !v.isNull() ? v.toString() : QString(); }

// The operation names a client is billed for, with their descriptions.
QVector<QPair<QString, QString>> mukellefIslemAdlari()
{
    QVector<QPair<QString, QString>> v;
    DataQuery &q = TfrmDmDac::create()->QryIslemAdiMukellef;
    // A database error ends the read quietly: the caller gets the names read before it, or an
    // empty list.
    try {
        q.resetSql();
        q.clearBindings();
        q.open();
        // Names are trimmed here because btnEkleClick() looks descriptions up by the trimmed text
        // of the tick list.
        for (int r = 0; r < q.count(); ++r)
            v.append({q.value(r, QStringLiteral("ISLEMADI")).toString().trimmed(),
                      q.value(r, QStringLiteral("ACIKLAMA")).toString().trimmed()});
        q.close();
    } catch (const fb::Error &) {
    }
    return v;
}

} // namespace

TfrmKasaTopluTahsilat::TfrmKasaTopluTahsilat(const Preset &preset, QWidget *parent)
    : GirisFormu(pencere::TfrmKasaTopluTahsilat, parent)
{
    setWindowTitle(QStringLiteral("TOPLU TAHSİLAT"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);

    txtUnvanSirket = cariSecici(this);
    txtUnvanSirket->setObjectName(QStringLiteral("txtUnvanSirket"));
    txtUnvanSirket->setToolTip(QStringLiteral("Kayıt Listesini Aktif Etmek İçin F12 Tuşunu Kullanınız"));
    EditCariID = gizliAlan(QStringLiteral("EditCariID"));
    txtKasaBilgisi = kasaSecici(this);
    txtKasaBilgisi->setObjectName(QStringLiteral("txtKasaBilgisi"));
    EditKasaID = gizliAlan(QStringLiteral("EditKasaID"));
    txtHesapBilgisi = hesapSecici(this);
    txtHesapBilgisi->setModel(txtHesapBilgisi->model(), QStringLiteral("ID"), QStringLiteral("IBANNO"));
    txtHesapBilgisi->setListFields({QStringLiteral("IBANNO"), QStringLiteral("BANKAADI")});
    txtHesapBilgisi->setObjectName(QStringLiteral("txtHesapBilgisi"));
    txtHesapBilgisi->setEnabled(false);
    EditBnkHesapID = gizliAlan(QStringLiteral("EditBnkHesapID"));
    for (LookupCombo *c : {txtUnvanSirket, txtKasaBilgisi, txtHesapBilgisi}) {
        c->setUpperCase(true);
        c->setDropDownRows(10);
        c->setListHeaderVisible(false);
    }
    txtSecim = new FixedListCombo(topluTahsilatModlari(), this);
    txtSecim->setObjectName(QStringLiteral("txtSecim"));
    txtSecim->setEnabled(false);
    txtTarih = tarihAlani(QStringLiteral("txtTarih"));
    txtIslemAyi = ayAdiSecici(this);
    txtIslemAyi->setObjectName(QStringLiteral("txtIslemAyi"));
    txtIslemAyi->setItemIndex(-1);
    txtParaAdi = dovizSecici(this);
    txtParaAdi->setObjectName(QStringLiteral("txtParaAdi"));
    txtAciklama = new QLineEdit(this);
    txtAciklama->setObjectName(QStringLiteral("txtAciklama"));
    txtAciklama->setMaxLength(100);
    txtSaat = new TimeEdit(this);
    txtSaat->setObjectName(QStringLiteral("txtSaat"));
    // Hidden but in use: its time goes into the SAAT of each row added.
    txtSaat->hide();

    cxCheckListBox1 = new QListWidget(this);
    cxCheckListBox1->setObjectName(QStringLiteral("cxCheckListBox1"));
    for (const auto &ad : mukellefIslemAdlari()) {
        auto *it = new QListWidgetItem(ad.first, cxCheckListBox1);
        // Without ItemIsEditable the name can be ticked but not retyped; its text is later stored
        // as ISLEMADI and used to find the description.
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        it->setCheckState(Qt::Checked);
    }
    chkCeked = new QCheckBox(QStringLiteral("İşaretleri Kaldır"), this);
    chkCeked->setObjectName(QStringLiteral("chkCeked"));
    chkCeked->setChecked(true);

    MemKasaTahToplu = new RowModel(kAlanlar, this);
    MemKasaTahToplu->setObjectName(QStringLiteral("MemKasaTahToplu"));
    cxGrid2DBTableView1 = new Grid(this);
    cxGrid2DBTableView1->setObjectName(QStringLiteral("cxGrid2DBTableView1"));
    // The 100 characters of ACIKLAMA match the limit of txtAciklama and the cut in btnEkleClick();
    // change the three together.
    cxGrid2DBTableView1->setColumns({
        GridColumn::date(QStringLiteral("TARIH"), QStringLiteral("Tarih"), 90).centred().allowEdit(),
        GridColumn::time(QStringLiteral("SAAT"), QStringLiteral("Saat")).hide(),
        GridColumn::text(QStringLiteral("ISLEMAYI"), QStringLiteral("İşlem Ayı"), 80),
        GridColumn::text(QStringLiteral("ISLEMTIPI"), QStringLiteral("İşlem Tipi"), 60).hide(),
        GridColumn::text(QStringLiteral("ISLEMADI"), QStringLiteral("İşlem Adı"), 170),
        GridColumn::text(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), 220).withMaxLength(100).allowEdit(),
        GridColumn::amount(kTutar, QStringLiteral("Alacak"), 120).withSum(QStringLiteral("#,#0.00")).allowEdit(),
        GridColumn::text(QStringLiteral("DOVIZ"), QStringLiteral("Hesap"), 50),
        GridColumn::text(QStringLiteral("DOVIZBRFIYAT"), QStringLiteral("Döviz Fiyatı"), 60).hide(),
        GridColumn::text(QStringLiteral("EVRAKNO"), QStringLiteral("Evrak No"), 90).withMaxLength(30).allowEdit(),
        GridColumn::date(QStringLiteral("VADESI"), QStringLiteral("Vadesi"), 85).centred().allowEdit(),
        GridColumn::filler(),
    });
    cxGrid2DBTableView1->setModel(MemKasaTahToplu);
    cxGrid2DBTableView1->setKeyField(QStringLiteral("ID"));
    cxGrid2DBTableView1->setEnterMovesToNextCell(true);
    cxGrid2DBTableView1->setSortingEnabled(false);
    cxGrid2DBTableView1->setFilterButtonsVisible(false);
    cxGrid2DBTableView1->setFooterVisible(true);
    cxGrid2DBTableView1->setNavigatorVisible(true);
    // Wheel events of a scroll area arrive at its viewport, so the filter sits there and not on
    // the view.
    cxGrid2DBTableView1->view()->viewport()->installEventFilter(this);

    btnEkle = formButton(QStringLiteral("Ekle [F2]"), QStringLiteral("btnEkle"), this);
    btnEkle->setToolTip(QStringLiteral("İşlemleri Tabloya Ekle"));
    btnTemizle = formButton(QStringLiteral("Temizle [F5]"), QStringLiteral("btnTemizle"), this);
    btnTemizle->setToolTip(QStringLiteral("Tabloyu Sıfırla"));
    btnKaydet = formButton(QStringLiteral("Kaydet [F3]"), QStringLiteral("btnKaydet"), this);
    btnKaydet->setToolTip(QStringLiteral("Cari Ekstreye Kaydet"));
    btnKaydet->setEnabled(false);
    btnKapat = formButton(QStringLiteral("Kapat [F6]"), QStringLiteral("btnKapat"), this);
    btnKapat->setToolTip(QStringLiteral("Kapat [F6]"));
    for (QPushButton *b : {btnEkle, btnTemizle, btnKaydet, btnKapat})
        b->setMinimumHeight(32);

    auto *ust = new QGridLayout;
    ust->setHorizontalSpacing(8);
    auto *lblCari = alanEtiketi(QStringLiteral("&Cari Seç"), this);
    lblCari->setBuddy(txtUnvanSirket);
    ust->addWidget(lblCari, 0, 0);
    ust->addWidget(txtUnvanSirket, 0, 1, 1, 3);
    ust->addWidget(alanEtiketi(QStringLiteral("Kasa"), this), 1, 0);
    ust->addWidget(txtKasaBilgisi, 1, 1);
    ust->addWidget(alanEtiketi(QStringLiteral("Banka Hesap"), this), 1, 2);
    ust->addWidget(txtHesapBilgisi, 1, 3);
    ust->addWidget(alanEtiketi(QStringLiteral("İşlem"), this), 2, 0);
    ust->addWidget(txtSecim, 2, 1);
    ust->addWidget(alanEtiketi(QStringLiteral("Tarih"), this), 2, 2);
    ust->addWidget(txtTarih, 2, 3);
    ust->addWidget(alanEtiketi(QStringLiteral("İşlem Ayı"), this), 3, 0);
    ust->addWidget(txtIslemAyi, 3, 1);
    ust->addWidget(alanEtiketi(QStringLiteral("Hesap"), this), 3, 2);
    ust->addWidget(txtParaAdi, 3, 3);
    ust->addWidget(alanEtiketi(QStringLiteral("Açıklama"), this), 4, 0);
    ust->addWidget(txtAciklama, 4, 1, 1, 3);
    ust->setColumnStretch(1, 1);
    ust->setColumnStretch(3, 1);

    auto *sol = new QVBoxLayout;
    sol->addWidget(cxCheckListBox1, 1);
    sol->addWidget(chkCeked);
    auto *orta = new QHBoxLayout;
    orta->addLayout(sol, 1);
    orta->addWidget(cxGrid2DBTableView1, 4);

    auto *ana = new QVBoxLayout(this);
    ana->addLayout(ust);
    ana->addLayout(orta, 1);
    ana->addLayout(buttonRow({nullptr, btnEkle, btnTemizle, btnKaydet, btnKapat}));

    const QList<QWidget *> sira = {txtUnvanSirket, txtKasaBilgisi, txtHesapBilgisi, txtTarih, txtIslemAyi,
                                   txtParaAdi, txtAciklama, cxCheckListBox1, chkCeked, cxGrid2DBTableView1->view(),
                                   btnEkle, btnTemizle, btnKaydet, btnKapat};
    // setTabOrder() places the second widget right after the first, so the pairs must be chained
    // from front to back. txtSecim is left out, being disabled.
    for (int i = 1; i < sira.size(); ++i)
        setTabOrder(sira[i - 1], sira[i]);

    // secili() and belge() work on these hidden edits, so a picker without its link here would
    // count as unselected at save time.
    aynala(txtUnvanSirket, EditCariID);
    aynala(txtKasaBilgisi, EditKasaID);
    aynala(txtHesapBilgisi, EditBnkHesapID);
    // An index of -1 means no item; passed on, setMod() would treat it as a bank mode, since it
    // tests for 0 alone.
    connect(txtSecim, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0)
            setMod(i);
    });
    connect(txtTarih, &DateEdit::valueChanged, this, [this](const QDate &d) { tarihtenAySec(txtIslemAyi, d); });
    connect(chkCeked, &QCheckBox::toggled, this, &TfrmKasaTopluTahsilat::isaretleriDegistir);
    connect(btnEkle, &QPushButton::clicked, this, &TfrmKasaTopluTahsilat::btnEkleClick);
    connect(btnTemizle, &QPushButton::clicked, this, &TfrmKasaTopluTahsilat::btnTemizleClick);
    connect(btnKaydet, &QPushButton::clicked, this, [this] { btnKaydetClick(); });
    connect(btnKapat, &QPushButton::clicked, this, &QWidget::close);
    keys()->bind(Qt::Key_Escape, btnKapat);

    resize(1100, 600);
    // Kept last because applying the presets touches the widgets and the grid made above.
    acilisUygula(preset);
}

void TfrmKasaTopluTahsilat::varsayilanlar()
{
    txtTarih->setValue(QDate::currentDate());
    tarihtenAySec(txtIslemAyi, txtTarih->value());
    const QTime now = QTime::currentTime();
    // Seconds are cut off: 14:37:52 becomes 14:37:00.
    txtSaat->setTime(QTime(now.hour(), now.minute()));
    txtParaAdi->setItemText(doviz::tl());
}

void TfrmKasaTopluTahsilat::tarihUygulandi(const QDate &d) { tarihtenAySec(txtIslemAyi, d); }

void TfrmKasaTopluTahsilat::acildi(const Preset &p)
{
    // the mode by its item, as a number or as the item's text
    const QVariant secim = p.value(QStringLiteral("txtSecim"));
    int mod = 0;
    // Text is matched against the item names and falls back to 0 when unknown, since indexOf()
    // gives -1 and qMax() lifts it. A number is clamped: 5 becomes 2 and -3 becomes 0. The string
    // "2" counts as text, not as a number.
    if (secim.typeId() == QMetaType::QString)
        mod = qMax(0, topluTahsilatModlari().indexOf(secim.toString().trimmed()));
    else if (secim.isValid())
        mod = qBound(0, secim.toInt(), 2);
    txtSecim->setItemIndex(mod);
    // Called even though the line before may have done so through the signal: when the index was
    // already mod, no signal comes and the pickers would stay unprepared.
    setMod(mod);
    const QString baslik = p.value(QStringLiteral("Caption")).toString();
    if (!baslik.isEmpty())
        setWindowTitle(baslik);
    // Read after setMod(), which writes its own caption and would overwrite this one.
    const QString kolon = p.value(QStringLiteral("cxGrid2DBTableView1ALACAK")).toString();
    if (!kolon.isEmpty())
        tutarBasligi(kolon);
}

void TfrmKasaTopluTahsilat::gosterildi()
{
    setTarihKont(QDate::currentDate());
    txtUnvanSirket->setFocus();
}

TopluTahsilatModu TfrmKasaTopluTahsilat::mod() const
{
    // The cast relies on the items standing in the order of the enum. No selection (-1) is clamped
    // to 0, the cash mode.
    return TopluTahsilatModu(qBound(0, txtSecim->itemIndex(), 2));
}

void TfrmKasaTopluTahsilat::setMod(int index)
{
    // Going from 0 to 2, this call sets the index, the signal runs setMod(2) to its end, and then
    // this call goes on and repeats the same steps. The recursion ends because the inner call
    // finds the index equal.
    if (txtSecim->itemIndex() != index)
        txtSecim->setItemIndex(index); // comes back here
    const bool kasa = index == 0;
    txtKasaBilgisi->setEnabled(kasa);
    txtHesapBilgisi->setEnabled(!kasa);
    if (kasa) {
        // The unused picker must be emptied, not just disabled, because belge() copies both ids
        // whatever the mode is.
        txtHesapBilgisi->clear();
        if (VarsayilanKasaID > 0)
            txtKasaBilgisi->setKeyValue(VarsayilanKasaID);
    } else {
        txtKasaBilgisi->clear();
        if (VarsayilanHesapID > 0)
            txtHesapBilgisi->setKeyValue(VarsayilanHesapID);
    }
    // an outgoing transfer's amount is a debit
    tutarBasligi(index == 2 ? metin::borc() : metin::alacak());
}

void TfrmKasaTopluTahsilat::tutarBasligi(const QString &baslik)
{
    // Works on a copy of the columns, which must be set back to take effect. An unchanged caption
    // skips that, so the repeated run of setMod() does not set the columns twice.
    QVector<GridColumn> k = cxGrid2DBTableView1->columns();
    for (GridColumn &c : k)
        if (c.field == kTutar && c.caption != baslik) {
            c.caption = baslik;
            cxGrid2DBTableView1->setColumns(k);
            return;
        }
}

void TfrmKasaTopluTahsilat::isaretleriDegistir(bool hepsi)
{
    for (int i = 0; i < cxCheckListBox1->count(); ++i)
        cxCheckListBox1->item(i)->setCheckState(hepsi ? Qt::Checked : Qt::Unchecked);
    chkCeked->setText(hepsi ? QStringLiteral("Bütün İşaretleri Kaldır") : QStringLiteral("Bütün İşaretleri Ekle"));
}

bool TfrmKasaTopluTahsilat::eventFilter(QObject *o, QEvent *e)
{
    // the wheel moves the focused row by one
    if (e->type() == QEvent::Wheel && o == cxGrid2DBTableView1->view()->viewport()) {
        // A positive dy, the wheel turned away from the user, goes one row up whatever its size.
        // In a grid of 5 rows, turning down on row 4 gives 5, clamped back to 4. The n > 0 test
        // keeps qBound() from an upper limit of -1.
        const int dy = static_cast<QWheelEvent *>(e)->angleDelta().y();
        const int satir = cxGrid2DBTableView1->currentRow();
        const int n = cxGrid2DBTableView1->rowCount();
        if (n > 0 && dy != 0)
            cxGrid2DBTableView1->setCurrentRow(qBound(0, satir + (dy > 0 ? -1 : 1), n - 1));
        // Consumed even when no row moves, so the view does not scroll as well.
        return true;
    }
    return GirisFormu::eventFilter(o, e);
}

void TfrmKasaTopluTahsilat::btnEkleClick()
{
    // The rows carry no client; belge() reads it at save time, so the client picked then gets the
    // whole grid.
    if (!secili(EditCariID)) {
        msg::show(QStringLiteral("CARİ KAYIT Bilgisi Seçilmelidir."), kUyari, msg::Icon::Warning);
        return;
    }
    const QString aciklama = txtAciklama->text().trimmed();
    if (aciklama.isEmpty())
        msg::show(QStringLiteral("AÇIKLAMA kutusu boş ise İŞLEM ADI tanımlamadaki AÇIKLAMA bilgisi gelecektir"), kUyari,
                  msg::Icon::Information);
    if (!txtTarih->value().isValid()) {
        txtTarih->setValue(QDate::currentDate());
        const QTime now = QTime::currentTime();
        txtSaat->setTime(QTime(now.hour(), now.minute()));
    }
    // Read afresh from the database, so descriptions changed since the window opened are used. The
    // first of two equal names wins, and a name no longer found gives an empty description.
    QHash<QString, QString> tanimlar;
    if (aciklama.isEmpty())
        for (const auto &ad : mukellefIslemAdlari())
            if (!tanimlar.contains(ad.first))
                tanimlar.insert(ad.first, ad.second);
    // A second press starts over instead of doubling the rows; amounts already typed are lost.
    MemKasaTahToplu->clear();
    const QString tip = topluTahsilatIslemTipi(mod());
    qint64 n = 0;
    for (int i = 0; i < cxCheckListBox1->count(); ++i) {
        const QListWidgetItem *it = cxCheckListBox1->item(i);
        if (it->checkState() != Qt::Checked)
            continue;
        const QString ad = it->text().trimmed();
        QVariantMap r;
        // Counts ticked names alone: with the first and third of three ticked, the IDs are 1 and
        // 2, which keeps the grid's key unique.
        r.insert(QStringLiteral("ID"), ++n);
        r.insert(QStringLiteral("TARIH"), txtTarih->value());
        r.insert(QStringLiteral("SAAT"), txtSaat->time());
        r.insert(QStringLiteral("ISLEMAYI"), txtIslemAyi->currentText().trimmed());
        r.insert(QStringLiteral("ISLEMTIPI"), tip);
        r.insert(QStringLiteral("ISLEMADI"), ad);
        // The cut is for the defined description, which has not passed through the length limit of
        // txtAciklama.
        r.insert(QStringLiteral("ACIKLAMA"), (aciklama.isEmpty() ? tanimlar.value(ad) : aciklama).left(100));
        r.insert(kTutar, 0.0);
        r.insert(QStringLiteral("DOVIZ"), txtParaAdi->currentText());
        MemKasaTahToplu->appendRow(r);
    }
    btnKaydet->setEnabled(true);
}

void TfrmKasaTopluTahsilat::btnTemizleClick()
{
    MemKasaTahToplu->clear();
    btnKaydet->setEnabled(false);
}

TopluTahsilat TfrmKasaTopluTahsilat::belge() const
{
    TopluTahsilat t;
    t.mod = mod();
    // toLongLong() turns an empty edit into 0, so a place that is not picked goes out as 0.
    t.kasaId = EditKasaID->text().trimmed().toLongLong();
    t.hesapId = EditBnkHesapID->text().trimmed().toLongLong();
    t.cariId = EditCariID->text().trimmed().toLongLong();
    // Rows of zero amount are copied too, so index r in satirlar stays the model row;
    // btnKaydetClick() needs that to focus the row it is told to go to.
    for (int r = 0; r < MemKasaTahToplu->count(); ++r) {
        auto d = [&](const char *f) { return MemKasaTahToplu->value(r, QLatin1String(f)); };
        TopluTahsilatSatiri s;
        s.tarih = d("TARIH").toDate();
        s.saat = d("SAAT").toTime();
        s.islemAyi = yazi(d("ISLEMAYI"));
        s.islemAdi = yazi(d("ISLEMADI"));
        s.aciklama = yazi(d("ACIKLAMA"));
        s.tutar = d("ALACAK").toDouble();
        s.doviz = yazi(d("DOVIZ"));
        s.evrakNo = yazi(d("EVRAKNO"));
        s.vadesi = d("VADESI").toDate();
        t.satirlar << s;
    }
    return t;
}

QStringList TfrmKasaTopluTahsilat::yenilenenPencereler()
{
    return {pencere::TfrmKasaHarList,     pencere::TfrmKasaListe,       pencere::TfrmSiraliKasaHarList,
            pencere::TfrmBnkHesapList,    pencere::TfrmBnkHesapHareket, pencere::TfrmSiraliHesapHarList,
            pencere::TfrmCariHarList,     pencere::TfrmCariBakiyeList,  pencere::TfrmSiraliCariHarList};
}

bool TfrmKasaTopluTahsilat::zorunluAlanlar()
{
    if (!tarihVar(txtTarih))
        return false;
    if (mod() == TopluTahsilatModu::Kasa ? !secili(EditKasaID) : !secili(EditBnkHesapID)) {
        msg::show(mod() == TopluTahsilatModu::Kasa ? QStringLiteral("KASA Bilgisi Seçilmelidir.")
                                                   : QStringLiteral("BANKA HESAP Bilgisi Seçilmelidir."),
                  kUyari, msg::Icon::Warning);
        return false;
    }
    if (!secili(EditCariID)) {
        msg::show(QStringLiteral("CARİ KAYIT Bilgisi Seçilmelidir."), kUyari, msg::Icon::Warning);
        return false;
    }
    if (MemKasaTahToplu->count() == 0) {
        msg::show(QStringLiteral("EKLE Butonu İle Hareket Eklenmelidir."), kUyari, msg::Icon::Warning);
        return false;
    }
    return true;
}

Sonuc TfrmKasaTopluTahsilat::btnKaydetClick()
{
    KayitIstegi r = kayitIstegi(kontrolTarihi(txtTarih));
    // Filled by r.zorunlu and read by r.yaz, both through a reference to this local, so the
    // callbacks must not be kept beyond kaydet().
    TopluTahsilat t;
    // A QPointer turns null when the window is destroyed, so the callbacks that test it skip the
    // widgets instead of touching freed ones.
    QPointer<TfrmKasaTopluTahsilat> ben(this);
    const SatiraGit git = [ben](int satir) {
        if (ben) {
            // satir is an index into the document's rows; rowOfSource() translates it to the
            // grid's own row.
            ben->cxGrid2DBTableView1->setCurrentRow(ben->cxGrid2DBTableView1->rowOfSource(satir));
            ben->cxGrid2DBTableView1->view()->setFocus();
        }
    };
    r.zorunlu = [&] {
        if (!zorunluAlanlar())
            return false;
        // Taken once, after the fields pass; check and write then see the same rows even if the
        // grid changed in between.
        t = belge();
        // a grid of zero amounts writes nothing: said so, the grid kept
        if (!tutarliSatirVar(t)) {
            msg::show(QStringLiteral("Tutarı girilmiş hareket bulunmamaktadır. Kayıt yapılmadı."), kUyari,
                      msg::Icon::Warning);
            return false;
        }
        return onceKontrol([&](fb::Transaction &tr) { kasaTopluTahsilatKontrol(tr, t, git); });
    };
    r.yaz = [&](fb::Transaction &tr) { kasaTopluTahsilatYaz(tr, t, git); };
    // The picked client, box and description stay; just the rows go. btnKaydet stays enabled, and
    // another press is stopped by the empty grid test in zorunluAlanlar().
    r.kaydedildi = [ben] {
        if (ben)
            ben->MemKasaTahToplu->clear();
    };
    // Captures nothing and calls a static function, so it does not depend on the window still
    // being there.
    r.yenile = [] { yenile(yenilenenPencereler()); };
    return kaydet(r);
}

} // namespace kv
