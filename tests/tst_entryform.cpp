// The entry-form base: one opening for every entry window (defaults, mode,
// field presets by control name in their stated order, buttons), as the
// window registry applies it, and the shared note and amount fields.

#include "TestMain.h"

#include "data/KodDegerleri.h"
#include "data/uGirisFormu.h"
#include "platform/EntryFields.h"
#include "platform/LookupCombo.h"
#include "platform/WindowRegistry.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

using namespace kv;

namespace {

// The controls of a voucher under their conventional names; the date
// chooses the month unless the marker says to keep it.
class Fis : public GirisFormu
{
public:
    // The names set here are the keys that presets and checks use to find a control, so a renamed
    // widget would no longer receive its value.
    Fis() : GirisFormu(pencere::TfrmCariBorc)
    {
        auto *l = new QVBoxLayout(this);
        txtTarih = tarihAlani(QStringLiteral("txtTarih"));
        txtSaat = new TimeEdit(this);
        txtSaat->setObjectName(QStringLiteral("txtSaat"));
        txtIslemAyi = new QComboBox(this);
        txtIslemAyi->setObjectName(QStringLiteral("txtIslemAyi"));
        // An editable combo can hold a text outside its list, which the row with "2026 Q1" needs.
        txtIslemAyi->setEditable(true);
        // The names have to come in calendar order, since tarihUygulandi selects index month - 1:
        // March is item 2.
        txtIslemAyi->addItems(AyAdlari());
        txtParaAdi = new FixedListCombo(this);
        txtParaAdi->setObjectName(QStringLiteral("txtParaAdi"));
        txtParaAdi->addItems({doviz::tl(), doviz::dolar()});
        txtToplamTutar = new AmountField(this);
        txtToplamTutar->setObjectName(QStringLiteral("txtToplamTutar"));
        // The width of 10 is what the trimming row counts on: "uzun bir not metni" is cut to "uzun
        // bir n", spaces included.
        txtAciklama = new MemoEdit(10, this);
        txtAciklama->setObjectName(QStringLiteral("txtAciklama"));
        txtEvrakNo = new QLineEdit(this);
        txtEvrakNo->setObjectName(QStringLiteral("txtEvrakNo"));
        EditDonemDegistir = gizliAlan(QStringLiteral("EditDonemDegistir"));
        for (const char *ad : {"btnYeni", "btnKaydet", "btnSil"}) {
            auto *b = new QPushButton(this);
            b->setObjectName(QLatin1String(ad));
            l->addWidget(b);
        }
        // The list type is spelled out because the pointers have different classes and no common
        // type would be deduced from them.
        for (QWidget *w : std::initializer_list<QWidget *>{txtTarih, txtSaat, txtIslemAyi, txtParaAdi, txtToplamTutar,
                                                           txtAciklama, txtEvrakNo})
            l->addWidget(w);
    }
    DateEdit *txtTarih;
    TimeEdit *txtSaat;
    QComboBox *txtIslemAyi;
    FixedListCombo *txtParaAdi;
    AmountEdit *txtToplamTutar;
    MemoEdit *txtAciklama;
    QLineEdit *txtEvrakNo;
    QLineEdit *EditDonemDegistir;
    // Counts the runs of varsayilanlar, so that a second opening of the same form would show as 2.
    int varsayilan = 0;

protected:
    // The defaults are fixed, not taken from today, so rows that leave date and month alone can
    // expect "Şubat" and "TL".
    void varsayilanlar() override
    {
        ++varsayilan;
        txtTarih->setValue(QDate(2026, 2, 1));
        tarihUygulandi(txtTarih->value());
        txtParaAdi->setItemText(doviz::tl());
    }
    void tarihUygulandi(const QDate &d) override
    {
        // The marker is read at the moment a date is applied; setting it afterwards does not undo
        // the month already chosen.
        if (EditDonemDegistir->text() != QLatin1String("1"))
            txtIslemAyi->setCurrentIndex(d.month() - 1);
    }
    // ID 7 stands for a record that loads and any other for one that is gone, without a database.
    bool kayitYukle(qint64 id) override { return id == 7; }
};

// The name has to be one the constructor gave to a button, because the search result is used
// directly.
QString buton(QWidget *f, const char *ad)
{
    auto *b = f->findChild<QPushButton *>(QLatin1String(ad));
    return b->isEnabled() ? QStringLiteral("on") : QStringLiteral("off");
}

} // namespace

class TestEntryForm : public QObject
{
    Q_OBJECT

private slots:
    // values by control name (or movement column) -> what the form shows
    void presetsInTheirOrder_data()
    {
        QTest::addColumn<QVariantMap>("degerler");
        QTest::addColumn<QString>("ay");
        QTest::addColumn<QString>("doviz");
        QTest::addColumn<QString>("diger"); // "field=text" to check besides
        const QDate mart(2026, 3, 5);
        QTest::newRow("defaults") << QVariantMap{} << "Şubat" << "TL" << "";
        QTest::newRow("date chooses the month") << QVariantMap{{"txtTarih", mart}} << "Mart" << "TL" << "";
        // QVariantMap sorts its keys, so txtIslemAyi comes before txtTarih. Applied in map order,
        // the date would turn "Ocak" into "Mart" again; the form has to follow its own order.
        QTest::newRow("preset month over the date's")
            << QVariantMap{{"txtTarih", mart}, {"txtIslemAyi", "Ocak"}} << "Ocak" << "TL" << "";
        // In map order the marker would come first and hold the month at "Şubat". "Mart" shows
        // that the date was applied while the marker was still empty.
        QTest::newRow("the marker comes after the date")
            << QVariantMap{{"EditDonemDegistir", "1"}, {"txtTarih", mart}} << "Mart" << "TL" << "";
        QTest::newRow("a month of the user's own") << QVariantMap{{"txtIslemAyi", " 2026 Q1 "}} << "2026 Q1" << "TL"
                                                   << "";
        // The column names TARIH, DOVIZ and SAAT reach the same controls as the txt names, and the
        // time is shown without its seconds.
        QTest::newRow("movement columns") << QVariantMap{{"TARIH", mart}, {"DOVIZ", "DOLAR"}, {"SAAT", QTime(10, 15, 40)}}
                                          << "Mart" << "DOLAR" << "txtSaat=10:15";
        // An unlisted currency must leave nothing selected, not fall back to the default "TL".
        QTest::newRow("a currency not listed") << QVariantMap{{"txtParaAdi", "YEN"}} << "Şubat" << "" << "";
        QTest::newRow("texts trimmed, the note cut to its column")
            << QVariantMap{{"txtEvrakNo", "  E-9 "}, {"txtAciklama", "  uzun bir not metni "}} << "Şubat" << "TL"
            << "txtAciklama=uzun bir n;txtEvrakNo=E-9";
        QTest::newRow("an amount") << QVariantMap{{"txtToplamTutar", 1234.5}} << "Şubat" << "TL"
                                   << "txtToplamTutar=1.234,50";
    }
    void presetsInTheirOrder()
    {
        QFETCH(QVariantMap, degerler);
        QFETCH(QString, ay);
        QFETCH(QString, doviz);
        QFETCH(QString, diger);
        Fis f;
        Preset p;
        p.values = degerler;
        f.acilisUygula(p);
        QCOMPARE(f.txtIslemAyi->currentText(), ay);
        // An index below 0 means no selection and is compared as an empty text, whatever the combo
        // would display.
        QCOMPARE(f.txtParaAdi->currentIndex() < 0 ? QString() : f.txtParaAdi->currentText(), doviz);
        // A text such as "txtSaat=10:15" is cut at its first equals sign; an empty one gives no
        // round of the loop.
        for (const QString &c : diger.split(u';', Qt::SkipEmptyParts)) {
            const QString ad = c.section(u'=', 0, 0), beklenen = c.section(u'=', 1);
            QWidget *w = f.findChild<QWidget *>(ad);
            QString t;
            if (auto *m = qobject_cast<MemoEdit *>(w))
                t = m->text();
            else if (auto *s = qobject_cast<TimeEdit *>(w))
                t = s->timeText();
            else
                t = qobject_cast<QLineEdit *>(w)->text();
            QCOMPARE(t, beklenen);
        }
    }

    // The registry opens every entry window the same way, once, with the
    // buttons of its mode; a row that cannot be loaded leaves no ID.
    void registryOpensEntryFormsOnce()
    {
        Windows::clearRegistrations();
        QPointer<Fis> acilan;
        // The factory ignores the preset, so what the checks find was applied by the registry
        // after creation. It captures a local by reference and must not outlive this test, hence
        // the clearing at the end.
        Windows::registerWindow(pencere::TfrmCariBorc, WindowKind::Entry, [&](const Preset &) -> QWidget * {
            acilan = new Fis;
            return acilan.data();
        });
        Preset p;
        p.mode = Preset::Edit;
        p.id = 7;
        p.values = {{"txtTarih", QDate(2026, 3, 5)}};
        QVERIFY(Windows::open(pencere::TfrmCariBorc, p));
        QCOMPARE(acilan->varsayilan, 1);
        QCOMPARE(acilan->kayitId(), QStringLiteral("7"));
        QCOMPARE(acilan->txtIslemAyi->currentText(), QStringLiteral("Mart"));
        // The three states are joined in the order new, save, delete: "offonoff" means that only
        // saving is possible.
        QCOMPARE(buton(acilan, "btnYeni") + buton(acilan, "btnKaydet") + buton(acilan, "btnSil"),
                 QStringLiteral("offonoff"));
        acilan->applyPreset(Preset()); // already open: nothing happens again
        QCOMPARE(acilan->varsayilan, 1);
        QVERIFY(acilan->windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(!(acilan->windowFlags() & Qt::WindowMaximizeButtonHint));
        delete acilan.data();

        // kayitYukle refuses 8, so the ID stays empty, yet the window opens and the buttons still
        // follow the Delete mode.
        p.mode = Preset::Delete;
        p.id = 8; // gone
        QVERIFY(Windows::open(pencere::TfrmCariBorc, p));
        QVERIFY(acilan->kayitId().isEmpty());
        QCOMPARE(buton(acilan, "btnYeni") + buton(acilan, "btnKaydet") + buton(acilan, "btnSil"),
                 QStringLiteral("offoffon"));
        delete acilan.data();
        Windows::clearRegistrations();
    }

    // A zero makes room for typing; an empty field is 0 again; a text the
    // field could not read is not a zero. The note holds its width and one
    // paragraph, also when pasted.
    void amountAndNoteFields()
    {
        QWidget w;
        auto *l = new QVBoxLayout(&w);
        auto *a = new AmountField(&w);
        auto *diger = new QLineEdit(&w);
        auto *m = new MemoEdit(8, &w);
        l->addWidget(a);
        l->addWidget(diger);
        l->addWidget(m);
        w.show();
        w.activateWindow();
        // Focus events reach widgets only in an active window, and the field changes its text on
        // those events.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        diger->setFocus();
        a->setValue(0);
        a->setFocus();
        QCOMPARE(a->text(), QString());
        diger->setFocus();
        QCOMPARE(a->text(), QStringLiteral("0,00"));
        a->setValue(12.5);
        a->setFocus();
        QCOMPARE(a->text(), QStringLiteral("12,50"));
        diger->setFocus();

        // Each line break, the two-character one too, becomes one space: "a b c d e f g", of which
        // the first 8 characters are "a b c d " with the space at the end.
        QApplication::clipboard()->setText(QStringLiteral("a\r\nb\nc d e f g"));
        m->setFocus();
        QTest::keyClick(m, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(m->text(), QStringLiteral("a b c d "));
        // Return adds no paragraph and moves the focus on instead.
        QTest::keyClick(m, Qt::Key_Return);
        QCOMPARE(m->text(), QStringLiteral("a b c d "));
        QVERIFY(!m->hasFocus());
    }
};

KV_TEST_MAIN(TestEntryForm)
#include "tst_entryform.moc"
