/*
 * Edits the company's address, tax, bank and logo data, kept as one record in TBLSIRADRESBIL.
 * goster loads it into the boxes, m_resim and the record ID; btnKaydetClick writes it back and,
 * once saved, calls goster again. The logo lives in m_resim as the bytes of its file and the label
 * only shows a scaled view, so adding or removing it changes the table at the next save. Boxes and
 * columns are matched by position alone: kSutunlar, both box arrays and the parameter numbers must
 * keep one order.
 */
#include "shell/uSirAdresBil.h"
#include "data/PencereAdlari.h"

#include "data/uDmDac.h"
#include "platform/Edits.h"
#include "platform/FormKit.h"
#include "platform/Messages.h"

#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

namespace {
const QSize kResimBoyu(200, 150);

// Columns in the order the statements bind them (param0 .. param15).
const char *const kSutunlar[] = {"SIRKETADI", "ADRES", "WEBADRES", "EMAIL", "TELEFON", "FAX", "CEP1", "CEP2",
                                 "VERGIDAIRE", "VERGINO", "BANKAADI1", "SUBEADI1", "SUBEKOD1", "HESAPNO1",
                                 "IBANNO1", "SWIFTKODU1"};
} // namespace

// Returns the chosen path, or an empty string when the dialog is cancelled. The function is static
// and handed out by reference, so it can be replaced to supply a path without a dialog.
std::function<QString(QWidget *)> &TfrmSirAdresBil::resimSecici()
{
    static std::function<QString(QWidget *)> f = [](QWidget *parent) {
        return QFileDialog::getOpenFileName(parent, QStringLiteral("Resim Seç"), QString(),
                                            QStringLiteral("Resimler (*.png *.jpg *.jpeg *.bmp)"));
    };
    return f;
}

TfrmSirAdresBil::TfrmSirAdresBil(QWidget *parent) : GirisFormu(pencere::TfrmSirAdresBil, parent, Pencere::Diyalog)
{
    setWindowTitle(QStringLiteral("ŞİRKET ADRES BİLGİLERİ GİRİŞİ"));

    // The length limit also applies to text that goster puts into a box, not just to typing.
    auto kutu = [this](const char *ad, int uzunluk, bool buyukHarf) {
        QLineEdit *e = buyukHarf ? new UpperLineEdit(this) : new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(ad));
        e->setMaxLength(uzunluk);
        return e;
    };
    txtSirketAdi = kutu("txtSirketAdi", 100, true);
    txtAdres = kutu("txtAdres", 100, true);
    txtWebAdres = kutu("txtWebAdres", 50, true);
    txtEmail = kutu("txtEmail", 50, false);
    txtTelefon = kutu("txtTelefon", 15, false);
    txtFax = kutu("txtFax", 15, false);
    txtCep1 = kutu("txtCep1", 11, false);
    txtCep2 = kutu("txtCep2", 11, false);
    txtVergiDaire = kutu("txtVergiDaire", 20, true);
    txtVergiNo = kutu("txtVergiNo", 20, true);
    txtBankaAdi = kutu("txtBankaAdi", 30, true);
    txtSubeAdi = kutu("txtSubeAdi", 30, true);
    txtSubeKodu = kutu("txtSubeKodu", 20, true);
    txtHesapNo = kutu("txtHesapNo", 20, true);
    txtIbanNo = kutu("txtIbanNo", 30, true);
    txtSwiftKodu = kutu("txtSwiftKodu", 30, true);

    auto *sol = new QFormLayout;
    sol->addRow(QStringLiteral("Şirket Adı"), txtSirketAdi);
    sol->addRow(QStringLiteral("Adres"), txtAdres);
    sol->addRow(QStringLiteral("Web Adres"), txtWebAdres);
    sol->addRow(QStringLiteral("E-Mail"), txtEmail);
    sol->addRow(QStringLiteral("Telefon"), txtTelefon);
    sol->addRow(QStringLiteral("Fax"), txtFax);
    sol->addRow(QStringLiteral("Cep Telefon 1"), txtCep1);
    sol->addRow(QStringLiteral("Cep Telefon 2"), txtCep2);
    auto *sag = new QFormLayout;
    sag->addRow(QStringLiteral("Vergi Daire"), txtVergiDaire);
    sag->addRow(QStringLiteral("Vergi No"), txtVergiNo);
    sag->addRow(QStringLiteral("Banka Adı"), txtBankaAdi);
    sag->addRow(QStringLiteral("Şube Adı"), txtSubeAdi);
    sag->addRow(QStringLiteral("Şube Kodu"), txtSubeKodu);
    sag->addRow(QStringLiteral("Hesap No"), txtHesapNo);
    sag->addRow(QStringLiteral("İban No"), txtIbanNo);
    sag->addRow(QStringLiteral("Swift Kodu"), txtSwiftKodu);

    auto *grup = new QGroupBox(QStringLiteral("Resim Ekleme"), this);
    imgResim = new QLabel(grup);
    imgResim->setObjectName(QStringLiteral("imgResim"));
    imgResim->setFixedSize(kResimBoyu);
    imgResim->setAlignment(Qt::AlignCenter);
    imgResim->setFrameShape(QFrame::StyledPanel);
    btnResimEkle = new QPushButton(QStringLiteral("Ekle"), grup);
    btnResimEkle->setObjectName(QStringLiteral("btnResimEkle"));
    btnResimSil = new QPushButton(QStringLiteral("Sil"), grup);
    btnResimSil->setObjectName(QStringLiteral("btnResimSil"));
    // In a dialog, Enter pressed in a text box can trigger an auto-default button; with this off
    // it does not open the picture dialog or remove the logo.
    for (QPushButton *b : {btnResimEkle, btnResimSil})
        b->setAutoDefault(false);
    auto *resimDugmeleri = new QVBoxLayout;
    resimDugmeleri->addWidget(btnResimEkle);
    resimDugmeleri->addWidget(btnResimSil);
    resimDugmeleri->addStretch();
    auto *grupIc = new QHBoxLayout(grup);
    grupIc->addWidget(imgResim);
    grupIc->addLayout(resimDugmeleri);

    btnKaydet = new QPushButton(QStringLiteral("Kaydet [F3]"), this);
    btnKaydet->setObjectName(QStringLiteral("btnKaydet"));
    btnKapat = new QPushButton(QStringLiteral("Kapat [F6]"), this);
    btnKapat->setObjectName(QStringLiteral("btnKapat"));
    for (QPushButton *b : {btnKaydet, btnKapat})
        b->setAutoDefault(false);

    auto *alanlar = new QHBoxLayout;
    alanlar->addLayout(sol);
    alanlar->addLayout(sag);
    auto *alt = new QHBoxLayout;
    alt->addWidget(grup);
    alt->addStretch();
    auto *dugmeler = new QVBoxLayout;
    dugmeler->addStretch();
    dugmeler->addWidget(btnKaydet);
    dugmeler->addWidget(btnKapat);
    alt->addLayout(dugmeler);
    auto *ana = new QVBoxLayout(this);
    ana->addLayout(alanlar);
    ana->addLayout(alt);

    connect(btnKaydet, &QPushButton::clicked, this, [this] { btnKaydetClick(); });
    connect(btnKapat, &QPushButton::clicked, this, &QWidget::close);
    connect(btnResimEkle, &QPushButton::clicked, this, &TfrmSirAdresBil::btnResimEkleClick);
    connect(btnResimSil, &QPushButton::clicked, this, &TfrmSirAdresBil::resimTemizle);
    // The users window passes its New and Delete buttons in the first and third place; this form
    // edits a single record and has neither.
    tuslariBagla(nullptr, btnKaydet, nullptr, btnKapat);

    setFixedSize(760, 420);
    goster();
}

void TfrmSirAdresBil::resmiGoster()
{
    QImage img;
    // The format is recognised from the bytes. Bytes that cannot be decoded show the placeholder
    // just as an empty logo does, but they stay in m_resim and the next save writes them back
    // unchanged.
    if (!m_resim.isEmpty() && img.loadFromData(m_resim)) {
        // Fits the picture into 196 x 146, the label's 200 x 150 less 4 each way, keeping its
        // proportions: 800 x 400 becomes 196 x 98.
        imgResim->setPixmap(QPixmap::fromImage(
            img.scaled(imgResim->size() - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        return;
    }
    // The pixmap goes first, because setting one on a QLabel discards its text.
    imgResim->setPixmap(QPixmap());
    imgResim->setText(QStringLiteral("Amplem"));
}

void TfrmSirAdresBil::goster()
{
    DataQuery &q = TfrmDmDac::create()->QrySirAdresBil;
    try {
        // Closed first so that the open reads the table again instead of keeping rows loaded
        // earlier.
        q.close();
        q.open();
    } catch (const fb::Error &) {
        q.close();
    }
    // An empty table is a normal start: the boxes are blank, there is no ID and no logo, and the
    // save goes the way of a new record.
    const bool bos = q.isEmpty();
    QLineEdit *kutular[] = {txtSirketAdi, txtAdres, txtWebAdres, txtEmail, txtTelefon, txtFax, txtCep1, txtCep2,
                            txtVergiDaire, txtVergiNo, txtBankaAdi, txtSubeAdi, txtSubeKodu, txtHesapNo,
                            txtIbanNo, txtSwiftKodu};
    // 16 is the length of both arrays, and the index pairs them: at 3, txtEmail gets EMAIL, which
    // the save binds as param3. A further text column has to be added to both arrays, to the one
    // in btnKaydetClick and to both statements, where the logo's param16 then moves up.
    for (int i = 0; i < 16; ++i)
        kutular[i]->setText(bos ? QString() : q.value(0, QString::fromLatin1(kSutunlar[i])).toString().trimmed());
    if (bos)
        clearKayitId();
    else
        setKayitId(q.value(0, QStringLiteral("ID")).toLongLong());
    m_resim = bos ? QByteArray() : q.value(0, QStringLiteral("AMPLEM")).toByteArray();
    resmiGoster();
}

void TfrmSirAdresBil::btnResimEkleClick()
{
    // Calling an empty std::function would throw, so an empty one is treated like a cancelled
    // dialog.
    const QString dosya = resimSecici() ? resimSecici()(this) : QString();
    if (!dosya.isEmpty())
        resimYukle(dosya);
}

// Replaces the logo only after QImage has decoded the new file; on failure the old one stays, in
// memory and on screen.
bool TfrmSirAdresBil::resimYukle(const QString &dosya)
{
    QFile f(dosya);
    QByteArray veri;
    // A file that cannot be opened leaves veri empty and gets the same message as one that is not
    // a picture.
    if (f.open(QIODevice::ReadOnly))
        veri = f.readAll();
    QImage img;
    if (veri.isEmpty() || !img.loadFromData(veri)) {
        msg::show(QStringLiteral("Seçilen dosya resim olarak açılamadı. BMP, JPEG veya PNG bir dosya seçiniz."),
                  QStringLiteral("Resim Ekleme"), msg::Icon::Warning);
        return false;
    }
    // Keeps the bytes of the file, not the decoded image, so the logo is stored in its own format
    // and full size.
    m_resim = veri;
    resmiGoster();
    return true;
}

// Changes memory only; closing the window without saving leaves the stored logo as it was.
void TfrmSirAdresBil::resimTemizle()
{
    m_resim.clear();
    resmiGoster();
}

Sonuc TfrmSirAdresBil::btnKaydetClick()
{
    // Same order as kSutunlar, since the position in this array becomes the parameter number.
    const QLineEdit *kutular[] = {txtSirketAdi, txtAdres, txtWebAdres, txtEmail, txtTelefon, txtFax, txtCep1, txtCep2,
                                  txtVergiDaire, txtVergiNo, txtBankaAdi, txtSubeAdi, txtSubeKodu, txtHesapNo,
                                  txtIbanNo, txtSwiftKodu};
    QStringList degerler;
    for (const QLineEdit *e : kutular)
        degerler << e->text().trimmed();
    // No logo is bound as a null QVariant, Qt's usual form of SQL NULL, rather than as an empty
    // block of bytes.
    const QVariant resim = m_resim.isEmpty() ? QVariant() : QVariant(m_resim);
    const bool duzenleme = duzenlemeModu();
    const qint64 id = kayitIdSayi();

    KayitIstegi r = kayitIstegi();
    r.yaz = [&](fb::Transaction &tr) {
        // Decided here, inside the transaction: a row another PC created
        // since this window was opened on an empty table takes this input.
        qint64 hedef = duzenleme ? id : 0;
        if (!duzenleme) {
            // Takes the lowest ID. If the window opened on an empty table and another PC has since
            // saved row 1, hedef goes from 0 to 1 and the input updates that row instead of adding
            // a second one.
            fb::Query ilk(tr, QStringLiteral("select first 1 ID from TBLSIRADRESBIL order by ID"));
            ilk.open();
            if (!ilk.isEmpty())
                hedef = ilk.value(QStringLiteral("ID")).toLongLong();
        }
        fb::Query q(tr);
        if (hedef == 0)
            q.setSql(QStringLiteral("INSERT INTO TBLSIRADRESBIL (SIRKETADI,ADRES,WEBADRES,EMAIL,TELEFON,FAX,CEP1,CEP2,"
                                    "VERGIDAIRE,VERGINO,BANKAADI1,SUBEADI1,SUBEKOD1,HESAPNO1,IBANNO1,SWIFTKODU1,AMPLEM)"
                                    " VALUES (:param0,:param1,:param2,:param3,:param4,:param5,:param6,:param7,:param8,"
                                    ":param9,:param10,:param11,:param12,:param13,:param14,:param15,:param16) RETURNING ID"));
        else
            q.setSql(QStringLiteral("UPDATE TBLSIRADRESBIL SET SIRKETADI=:param0,ADRES=:param1,WEBADRES=:param2,"
                                    "EMAIL=:param3,TELEFON=:param4,FAX=:param5,CEP1=:param6,CEP2=:param7,"
                                    "VERGIDAIRE=:param8,VERGINO=:param9,BANKAADI1=:param10,SUBEADI1=:param11,"
                                    "SUBEKOD1=:param12,HESAPNO1=:param13,IBANNO1=:param14,SWIFTKODU1=:param15,"
                                    "AMPLEM=:param16 WHERE ID=:SID"));
        // Both statements use the same numbers for the same columns, so one loop serves either:
        // the 16 texts fill param0 to param15 and the logo takes param16.
        for (int i = 0; i < degerler.size(); ++i)
            q.bind(QStringLiteral("param%1").arg(i), degerler.at(i));
        q.bind(QStringLiteral("param16"), resim);
        if (hedef == 0) {
            q.exec();
        } else {
            // Only the update has :SID, so it is bound in this branch alone.
            q.bind(QStringLiteral("SID"), hedef);
            sayili(q);
        }
    };
    // Reports read QrySirAdresBil: re-read it so they print the new record.
    // After a failure the boxes keep what was typed, so nothing is lost.
    r.kaydedildi = [this] { goster(); };
    return kaydet(r);
}

} // namespace kv
