// The client balance list, the operation totals, the all-clients movement list
// and the opening card, on a real company database: the figures they show
// against the rows stored, their filters for users who are not "Yönetici",
// and the windows they open.

#include "SignedIn.h"
#include "TestMain.h"

#include "clients/FormParts.h"
#include "clients/uCariAcilis.h"
#include "clients/uCariBakiyeList.h"
#include "clients/uCariHarList.h"
#include "clients/uCariIslemAdiList.h"
#include "clients/uSiraliCariHarList.h"
#include "data/KodDegerleri.h"
#include "data/uDmDac.h"
#include "data/uGlobals.h"
#include "platform/Edits.h"
#include "platform/EntryFields.h"
#include "platform/grid/Grid.h"
#include "platform/LookupCombo.h"
#include "platform/Messages.h"
#include "platform/RadioGroup.h"
#include "platform/Registrations.h"
#include "platform/WindowRegistry.h"

#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

using namespace kv;

namespace {

void bekleyenleriSil() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

/// The rows a grid shows, one text per row of the named columns.
QStringList satirlar(const Grid *g, const QStringList &kolonlar)
{
    QStringList l;
    for (int r = 0; r < g->rowCount(); ++r) {
        QStringList h;
        for (const QString &k : kolonlar)
            h << g->displayText(r, k).trimmed();
        l << h.join(QLatin1Char('|'));
    }
    return l;
}

} // namespace

class TestBalance : public QObject
{
    Q_OBJECT
    std::unique_ptr<kvtest::SignedIn> m_db;
    int m_sayac = 0;
    qint64 m_alfa = 0, m_beta = 0, m_gama = 0, m_bos = 0, m_pasif = 0;
    struct Acilan
    {
        QString ad;
        Preset preset;
        QPointer<QWidget> pencere;
    };
    QList<Acilan> m_acilanlar;

    qint64 cari(const QString &unvan, const QString &dosyaNo, const QString &durum = QStringLiteral("Aktif"))
    {
        m_db->execute(QStringLiteral("INSERT INTO TBLCARIKAYIT (CARIKOD, DOSYANO, UNVANSIRKET, KAYITDURUMU, DOVIZ)"
                                     " VALUES ('C%1', '%2', '%3', '%4', 'TL')")
                          .arg(++m_sayac)
                          .arg(dosyaNo, unvan, durum));
        return m_db->scalar(QStringLiteral("SELECT MAX(ID) FROM TBLCARIKAYIT")).toLongLong();
    }
    qint64 hareket(qint64 cariId, const QDate &tarih, double borc, double alacak, const QString &ad = QString(),
                   const QString &doviz = QStringLiteral("TL"), const QString &tip = QStringLiteral("BD"))
    {
        auto tutar = [](double v) { return v == 0 ? QStringLiteral("NULL") : QString::number(v, 'f', 3); };
        m_db->execute(QStringLiteral("INSERT INTO TBLCARIHAR (CARIID, HRKKOD, TARIH, ISLEMAYI, BORC, ALACAK, DOVIZ,"
                                     " ISLEMTIPI, GCKOD, ISLEMADI) VALUES (%1, 'H%2', '%3', '%4', %5, %6, '%7', '%8',"
                                     " '%9', %10)")
                          .arg(cariId)
                          .arg(++m_sayac)
                          .arg(tarih.toString(Qt::ISODate), ayAdi(tarih.month()), tutar(borc), tutar(alacak), doviz,
                               tip, borc != 0 ? QStringLiteral("C") : QStringLiteral("G"),
                               ad.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("'%1'").arg(ad)));
        return m_db->scalar(QStringLiteral("SELECT MAX(ID) FROM TBLCARIHAR")).toLongLong();
    }
    QDate gun(int ay, int g) const { return QDate(QDate::currentDate().year(), ay, g); }

    template <class T>
    T *ac(QLatin1StringView ad)
    {
        auto *w = qobject_cast<T *>(Windows::open(ad));
        if (w && !w->isVisible())
            w->show();
        return w;
    }
    const Acilan *son(const QString &ad) const
    {
        for (int i = m_acilanlar.size() - 1; i >= 0; --i)
            if (m_acilanlar[i].ad == ad)
                return &m_acilanlar[i];
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<kvtest::SignedIn>();
        registerAllWindows();
        Windows::setOpenHook([this](const QString &ad, const Preset &p, QWidget *w) { m_acilanlar << Acilan{ad, p, w}; });
        Windows::setModalRunner([](QWidget *w) { w->close(); });
        // ALFA: TL and DOLAR; BETA: debits and credits equal; GAMA: 12.349
        // (TL) in March; BOS: no movement; PASIF: passive
        m_alfa = cari(QStringLiteral("ALFA İNŞAAT"), QStringLiteral("D-3"));
        m_beta = cari(QStringLiteral("BETA GIDA"), QStringLiteral("D-1"));
        m_gama = cari(QStringLiteral("ÇAĞRI TEKSTİL"), QStringLiteral("D-2"));
        m_bos = cari(QStringLiteral("BOŞ LTD"), QStringLiteral("D-4"));
        m_pasif = cari(QStringLiteral("ESKİ FİRMA"), QStringLiteral("D-5"), QStringLiteral("Pasif"));
        hareket(m_alfa, gun(3, 5), 1000, 0, QStringLiteral("MUHASEBE ÜCRETİ"));
        hareket(m_alfa, gun(3, 20), 0, 250.5, QStringLiteral("TAHSİLAT"), QStringLiteral("TL"), QStringLiteral("KT"));
        hareket(m_alfa, gun(1, 10), 40, 0, QStringLiteral("GELİR1"), QStringLiteral("DOLAR"));
        hareket(m_beta, gun(2, 10), 300, 0, QStringLiteral("EV MASRAF"));
        hareket(m_beta, gun(3, 12), 0, 300, QStringLiteral("TAHSİLAT"), QStringLiteral("TL"), QStringLiteral("KT"));
        hareket(m_gama, gun(3, 15), 0, 12.349, QStringLiteral("TAHSİLAT"), QStringLiteral("TL"), QStringLiteral("KT"));
        hareket(m_pasif, gun(1, 3), 75, 0, QStringLiteral("MUHASEBE ÜCRETİ"));
        m_db->execute(QStringLiteral("INSERT INTO TBLISLEMADITNM (ISLEMADI, TURU) VALUES ('MUHASEBE ÜCRETİ', 'MÜKELLEF')"));
        m_db->execute(QStringLiteral("INSERT INTO TBLISLEMADITNM (ISLEMADI, TURU) VALUES ('TAHSİLAT', 'DİĞER')"));
        cariLookupYenile();
    }
    void cleanupTestCase()
    {
        Windows::closeAll();
        Windows::setOpenHook({});
        Windows::setModalRunner({});
        m_db.reset();
    }
    void init()
    {
        Windows::closeAll();
        bekleyenleriSil();
        m_acilanlar.clear();
        m_db->setUserType(kullaniciTuru::yonetici());
    }

    // ---- the balance list -----------------------------------------------------

    // One row per active client and currency that has movements; the state by
    // the balance truncated to 2 places, the same in every statement; the
    // footer adds currencies, the totals grid keeps them apart.
    void balanceRowsAndTotals()
    {
        auto *w = ac<TfrmCariBakiyeList>(pencere::TfrmCariBakiyeList);
        QVERIFY(w);
        const QStringList kol = {"UNVANSIRKET", "DOVIZ", "TOPLAMBORC", "TOPLAMALACAK", "BAKIYE", "DURUM"};
        QStringList beklenen = {"ALFA İNŞAAT|DOLAR|40,00||40,00|Borç", "ALFA İNŞAAT|TL|1.000,00|250,50|749,50|Borç",
                                "BETA GIDA|TL|300,00|300,00||", "ÇAĞRI TEKSTİL|TL||12,35|-12,34|Alacak"};
        QStringList gercek = satirlar(w->grCariBakiye, kol);
        gercek.sort();
        QCOMPARE(gercek, beklenen);
        QCOMPARE(w->grCariBakiye->summaryText(QStringLiteral("BAKIYE")), QStringLiteral("777,16"));
        QCOMPARE(satirlar(w->grGenelTop, {"DOVIZ", "TOPLAMBORC", "TOPLAMALACAK", "BAKIYE", "DURUM"}),
                 (QStringList{"DOLAR|40,00||40,00|Borç", "TL|1.300,00|562,85|737,15|Borç"}));

        // the range list truncates the balance like the list: -12.349 is -12,34 there too
        w->barIslemAdlariClick();
        w->txtBaslamaTarihi->setValue(gun(3, 1));
        QCOMPARE(w->txtBitisTarihi->value(), gun(3, 31));
        w->listele();
        QVERIFY(satirlar(w->grCariBakiye, kol).contains(QStringLiteral("ÇAĞRI TEKSTİL|TL||12,35|-12,34|Alacak")));
    }

    // The side panel: this month with every name unchecked; a date range and
    // checked names limit the sums; a start date brings the end of its month;
    // hiding the panel lists every client by file number; a refresh keeps the
    // statement the window chose and the focused row.
    void sidePanelRangeAndNames()
    {
        auto *w = ac<TfrmCariBakiyeList>(pencere::TfrmCariBakiyeList);
        w->barIslemAdlariClick();
        const QDate bugun = QDate::currentDate();
        QVERIFY(w->pnlIslemAdlari->isVisible());
        QCOMPARE(w->txtBaslamaTarihi->value(), QDate(bugun.year(), bugun.month(), 1));
        QCOMPARE(w->txtBitisTarihi->value(), QDate(bugun.year(), bugun.month(), bugun.daysInMonth()));
        QCOMPARE(w->lstIslemAdlari->count(), 2);
        QVERIFY(w->seciliAdlar().isEmpty());

        // 1 to 31 March, "MUHASEBE ÜCRETİ" only: the clients who paid in March only are gone
        w->txtBaslamaTarihi->setValue(gun(3, 1));
        w->txtBitisTarihi->setValue(gun(3, 31));
        w->lstIslemAdlari->findItems(QStringLiteral("MUHASEBE ÜCRETİ"), Qt::MatchExactly).first()->setCheckState(Qt::Checked);
        w->listele();
        QCOMPARE(satirlar(w->grCariBakiye, {"UNVANSIRKET", "BAKIYE"}), QStringList{"ALFA İNŞAAT|1.000,00"});

        // the user's start date: 10 February to the end of February, listed at once
        w->txtBaslamaTarihi->setFocus();
        w->txtBaslamaTarihi->setText(QStringLiteral("10.02.%1").arg(bugun.year()));
        QMetaObject::invokeMethod(w->txtBaslamaTarihi, "editingFinished");
        QCOMPARE(w->txtBitisTarihi->value(), QDate(bugun.year(), 3, 1).addDays(-1));
        w->lstIslemAdlari->item(0)->setCheckState(Qt::Unchecked); // lists too
        QCOMPARE(satirlar(w->grCariBakiye, {"UNVANSIRKET", "TOPLAMBORC"}), QStringList{"BETA GIDA|300,00"});

        // a voucher saved meanwhile: the refresh keeps the range
        hareket(m_beta, gun(2, 20), 50, 0);
        Windows::refresh(pencere::TfrmCariBakiyeList);
        QCOMPARE(satirlar(w->grCariBakiye, {"UNVANSIRKET", "TOPLAMBORC"}), QStringList{"BETA GIDA|350,00"});

        // the panel hidden: every client again, by file number
        w->barIslemAdlariClick();
        QVERIFY(!w->pnlIslemAdlari->isVisible());
        QCOMPARE(satirlar(w->grCariBakiye, {"DOSYANO"}).first(), QStringLiteral("D-1"));
        QCOMPARE(satirlar(w->grCariBakiye, {"DOSYANO"}).last(), QStringLiteral("D-3"));
        // the focused client and currency stay focused over a refresh
        QVERIFY(w->grCariBakiye->setCurrentByKey(QStringLiteral("ID"), m_alfa));
        while (w->grCariBakiye->currentValue(QStringLiteral("DOVIZ")).toString() != QLatin1String("TL"))
            w->grCariBakiye->setCurrentRow(w->grCariBakiye->currentRow() + 1);
        w->grCariBakiye->sortBy(QStringLiteral("BAKIYE"));
        w->barYenileClick();
        QVERIFY(w->grCariBakiye->sortColumn().isEmpty());
        QCOMPARE(w->cariId(), m_alfa);
        QCOMPARE(w->grCariBakiye->currentValue(QStringLiteral("DOVIZ")).toString(), QStringLiteral("TL"));
        m_db->execute(QStringLiteral("DELETE FROM TBLCARIHAR WHERE TARIH = '%1'").arg(gun(2, 20).toString(Qt::ISODate)));
    }

    // The client transaction menu opens its windows for the focused client;
    // the statement switches to that client; the print lists by title; the
    // fee list is the administrator's only.
    void opensWindowsForTheFocusedClient()
    {
        VarsayilanKasaID = m_db->kasaId();
        auto *w = ac<TfrmCariBakiyeList>(pencere::TfrmCariBakiyeList);
        QVERIFY(w->barMuhUcreti->isVisible());
        QVERIFY(w->grCariBakiye->setCurrentByKey(QStringLiteral("ID"), m_gama));
        QMetaObject::invokeMethod(w->menuCariIslem, "aboutToShow");
        struct Satir
        {
            QAction *eylem;
            QString pencere;
            QSize boyut;
        };
        for (const Satir &s : {Satir{w->barAcilisKarti, pencere::TfrmCariAcilis, QSize(560, 400)},
                               Satir{w->barBorcDekont, pencere::TfrmCariBorc, QSize(560, 400)},
                               Satir{w->barTahsilat, pencere::TfrmKasaTahsilat, QSize(560, 450)}}) {
            QVERIFY2(s.eylem->isEnabled(), qPrintable(s.pencere));
            s.eylem->trigger();
            const Acilan *a = son(s.pencere);
            QVERIFY2(a && a->pencere, qPrintable(s.pencere));
            QCOMPARE(a->preset.value(QStringLiteral("txtUnvanSirket")).toLongLong(), m_gama);
            QCOMPARE(a->preset.value(QStringLiteral("txtParaAdi")).toString(), QStringLiteral("TL"));
            QCOMPARE(a->preset.value(QStringLiteral("txtTarih")).toDate(), QDate::currentDate());
            QCOMPARE(a->preset.size, s.boyut);
            QCOMPARE(a->pencere->findChild<LookupCombo *>(QStringLiteral("txtUnvanSirket"))->keyValue().toLongLong(), m_gama);
            delete a->pencere.data();
        }
        QCOMPARE(son(pencere::TfrmKasaTahsilat)->preset.value(QStringLiteral("txtKasaBilgisi")).toLongLong(), m_db->kasaId());

        w->barEkstreAcClick();
        auto *ekstre = qobject_cast<TfrmCariHarList *>(Windows::instance(pencere::TfrmCariHarList));
        QVERIFY(ekstre);
        QCOMPARE(ekstre->cariId(), m_gama);
        QVERIFY(w->grCariBakiye->setCurrentByKey(QStringLiteral("ID"), m_beta));
        w->barEkstreAcClick();
        QCOMPARE(ekstre->cariId(), m_beta); // the open statement switches

        // the print statement: every active client by title, as the grid shows it afterwards
        w->barYazdirClick();
        QCOMPARE(satirlar(w->grCariBakiye, {"UNVANSIRKET"}).first(), QStringLiteral("ALFA İNŞAAT"));
        w->close();
        bekleyenleriSil();

        m_db->setUserType(kullaniciTuru::kullanici());
        w = ac<TfrmCariBakiyeList>(pencere::TfrmCariBakiyeList);
        QVERIFY(!w->barMuhUcreti->isVisible());
        w->barMuhUcretiClick();
        QVERIFY(!son(pencere::TfrmMuhasebeUcreti));
    }

    // The layout file keeps the columns; the find text of the last run does
    // not filter the next one.
    void layoutKeptFindTextDropped()
    {
        auto *w = ac<TfrmCariBakiyeList>(pencere::TfrmCariBakiyeList);
        w->grCariBakiye->setColumnVisible(QStringLiteral("CARIKOD"), true);
        w->grCariBakiye->setFindText(QStringLiteral("BETA"));
        QCOMPARE(w->grCariBakiye->rowCount(), 1);
        w->close();
        bekleyenleriSil();
        QVERIFY(QFileInfo::exists(TfrmCariBakiyeList::ayarDosyasi()));
        w = ac<TfrmCariBakiyeList>(pencere::TfrmCariBakiyeList);
        QVERIFY(w->grCariBakiye->isColumnVisible(QStringLiteral("CARIKOD")));
        QCOMPARE(w->grCariBakiye->findText(), QString());
        QCOMPARE(w->grCariBakiye->rowCount(), 4);
    }

    // ---- operation totals and the movement list ---------------------------------

    // Per title, name, month and currency, passive clients included; a user
    // who is not "Yönetici" loses the seven names, not "EV MASRAF"; the
    // statement is built again for the user of the next opening.
    void operationTotalsByUser()
    {
        hareket(m_alfa, gun(3, 5).addYears(-1), 500, 0, QStringLiteral("MUHASEBE ÜCRETİ")); // March of last year
        auto *w = ac<TfrmCariIslemAdiList>(pencere::TfrmCariIslemAdiList);
        const QStringList kol = {"UNVANSIRKET", "ISLEMADI", "ISLEMAYI", "BAKIYE", "DOVIZ"};
        const QStringList hepsi = satirlar(w->grIslemler, kol);
        QVERIFY(hepsi.contains(QStringLiteral("ALFA İNŞAAT|MUHASEBE ÜCRETİ|Mart|1.500,00|TL"))); // two years, one row
        QVERIFY(hepsi.contains(QStringLiteral("ALFA İNŞAAT|GELİR1|Ocak|40,00|DOLAR")));
        QVERIFY(hepsi.contains(QStringLiteral("ESKİ FİRMA|MUHASEBE ÜCRETİ|Ocak|75,00|TL")));
        QVERIFY(hepsi.contains(QStringLiteral("BETA GIDA|EV MASRAF|Şubat|300,00|TL")));
        w->close();
        bekleyenleriSil();

        m_db->setUserType(kullaniciTuru::kullanici());
        w = ac<TfrmCariIslemAdiList>(pencere::TfrmCariIslemAdiList);
        const QStringList kullanici = satirlar(w->grIslemler, kol);
        for (const QString &s : kullanici)
            QVERIFY2(!s.contains(QStringLiteral("GELİR1")) && !s.contains(QStringLiteral("MUHASEBE")), qPrintable(s));
        QVERIFY(kullanici.contains(QStringLiteral("BETA GIDA|EV MASRAF|Şubat|300,00|TL")));
        m_db->execute(QStringLiteral("DELETE FROM TBLCARIHAR WHERE TARIH < '%1'").arg(gun(1, 1).toString(Qt::ISODate)));
    }

    // Newest first; a start date brings the end of its month and lists the
    // range; an end date alone lists everything; a refresh empties the dates;
    // "GELİR1" is the administrator's.
    void movementListRangeAndUser()
    {
        auto *w = ac<TfrmSiraliCariHarList>(pencere::TfrmSiraliCariHarList);
        const int hepsi = m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM TBLCARIHAR")).toInt();
        QCOMPARE(w->grHareketler->rowCount(), hepsi);
        QVERIFY(w->grHareketler->value(0, QStringLiteral("ID")).toLongLong()
                > w->grHareketler->value(1, QStringLiteral("ID")).toLongLong());
        QCOMPARE(w->grHareketler->summaryText(QStringLiteral("BORC")), QStringLiteral("1.415,00"));

        w->txtBaslamaTarihi->setFocus();
        w->txtBaslamaTarihi->setText(gun(3, 15).toString(QStringLiteral("dd.MM.yyyy")));
        QMetaObject::invokeMethod(w->txtBaslamaTarihi, "editingFinished");
        QCOMPARE(w->txtBitisTarihi->value(), gun(3, 31));
        QCOMPARE(satirlar(w->grHareketler, {"UNVANSIRKET", "ISLEMTIPI"}),
                 (QStringList{"ÇAĞRI TEKSTİL|Tahsilat", "ALFA İNŞAAT|Tahsilat"}));

        // the start date emptied, then the end date changed: no range without both
        w->txtBaslamaTarihi->clear();
        QMetaObject::invokeMethod(w->txtBaslamaTarihi, "editingFinished");
        QCOMPARE(w->grHareketler->rowCount(), 2);
        w->txtBitisTarihi->setValue(gun(3, 30));
        QCOMPARE(w->grHareketler->rowCount(), hepsi);

        // the focused row's date into the start date, then the refresh
        w->txtBitisTarihi->setValue(gun(3, 31));
        w->grHareketler->setCurrentRow(w->grHareketler->rowCount() - 1);
        w->barBaslamaTarihi->trigger();
        QCOMPARE(w->grHareketler->rowCount(), 2 + 1 + 1); // 5 to 31 March
        Windows::refresh(pencere::TfrmSiraliCariHarList);
        QVERIFY(!w->txtBaslamaTarihi->value().isValid() && !w->txtBitisTarihi->value().isValid());
        QCOMPARE(w->grHareketler->rowCount(), hepsi);
        w->close();
        bekleyenleriSil();

        m_db->setUserType(kullaniciTuru::kullanici());
        w = ac<TfrmSiraliCariHarList>(pencere::TfrmSiraliCariHarList);
        QCOMPARE(w->grHareketler->rowCount(), hepsi - 4); // two "MUHASEBE ÜCRETİ", "GELİR1" and "EV MASRAF"
    }

    // ---- the opening card ---------------------------------------------------------

    // A total debit or credit in its column with its direction and name; the
    // description as typed, "CARİ AÇILIŞ KARTI" when empty; the three lists
    // refreshed; a loaded row changes column with the radio.
    void openingCardSavesAndEdits()
    {
        auto *liste = ac<TfrmCariBakiyeList>(pencere::TfrmCariBakiyeList);
        msg::Recorder rec;
        Preset p;
        p.values = {{QStringLiteral("txtUnvanSirket"), m_bos},
                    {QStringLiteral("txtTarih"), gun(1, 1)},
                    {QStringLiteral("txtParaAdi"), QStringLiteral("TL")}};
        auto *f = qobject_cast<TfrmCariAcilis *>(Windows::open(pencere::TfrmCariAcilis, p));
        QVERIFY(f);
        QCOMPARE(f->windowTitle(), QStringLiteral("CARİ AÇILIŞ KARTI"));
        QCOMPARE(f->rbBorcAlacak->itemIndex(), 0);
        f->txtToplamTutar->setValue(2500);
        f->rbBorcAlacak->setItemIndex(1);
        QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
        const qint64 id = f->kayitIdSayi();
        auto satir = [&] {
            return m_db->scalar(QStringLiteral("SELECT IIF(BORC IS NULL, '-', CAST(BORC AS NUMERIC(18,2))) || '|' ||"
                                               " IIF(ALACAK IS NULL, '-', CAST(ALACAK AS NUMERIC(18,2))) || '|' || GCKOD"
                                               " || '|' || ISLEMADI || '|' || ISLEMTIPI || '|' || ACIKLAMA || '|' ||"
                                               " ISLEMAYI FROM TBLCARIHAR WHERE ID = %1")
                                    .arg(id))
                .toString();
        };
        QCOMPARE(satir(), QStringLiteral("-|2500.00|G|Toplam Giriş|CA|CARİ AÇILIŞ KARTI|Ocak"));
        // the balance list shows the new client at once
        QVERIFY(liste->grCariBakiye->setCurrentByKey(QStringLiteral("ID"), m_bos));
        QCOMPARE(liste->grCariBakiye->currentValue(QStringLiteral("DURUM")).toString(), QStringLiteral("Alacak"));

        // the same card again: an update; the other side empties, blanks are kept
        f->rbBorcAlacak->setItemIndex(0);
        f->txtAciklama->setText(QStringLiteral("   "));
        QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
        QCOMPARE(satir(), QStringLiteral("2500.00|-|C|Toplam Çıkış|CA|   |Ocak"));
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM TBLCARIHAR WHERE CARIID = %1").arg(m_bos)).toInt(), 1);
        f->close();
        m_db->execute(QStringLiteral("DELETE FROM TBLCARIHAR WHERE ID = %1").arg(id));
    }

    // Opening rows other writers stored open in the card from the statement:
    // a row with both amounts keeps both when only its date changes; a row of
    // neither direction opens as a debit of 0; delete mode deletes.
    void openingRowsFromTheStatement_data()
    {
        QTest::addColumn<QString>("gc");
        QTest::addColumn<QString>("borc");
        QTest::addColumn<QString>("alacak");
        QTest::addColumn<int>("yon");
        QTest::addColumn<double>("tutar");
        QTest::addColumn<QString>("sonra");
        QTest::newRow("import, both amounts") << "'G'" << "10" << "4.5" << 1 << 4.5 << "10.00|4.50|G|Toplam Giriş";
        QTest::newRow("new period, debit") << "'C'" << "600" << "NULL" << 0 << 600.0 << "600.00|-|C|Toplam Çıkış";
        QTest::newRow("no direction") << "NULL" << "NULL" << "NULL" << 0 << 0.0 << "0.00|-|C|Toplam Çıkış";
    }
    void openingRowsFromTheStatement()
    {
        QFETCH(QString, gc);
        QFETCH(QString, borc);
        QFETCH(QString, alacak);
        QFETCH(int, yon);
        QFETCH(double, tutar);
        QFETCH(QString, sonra);
        m_db->execute(QStringLiteral("INSERT INTO TBLCARIHAR (CARIID, HRKKOD, TARIH, ISLEMAYI, BORC, ALACAK, DOVIZ,"
                                     " ISLEMTIPI, GCKOD, ISLEMADI, ACIKLAMA) VALUES (%1, 'CA1', '%2', 'Ocak', %3, %4,"
                                     " 'TL', 'CA', %5, 'DEVİR', 'Önceki Yıldan Devreden Bakiye')")
                          .arg(m_bos)
                          .arg(gun(1, 1).toString(Qt::ISODate), borc, alacak, gc));
        const qint64 id = m_db->scalar(QStringLiteral("SELECT MAX(ID) FROM TBLCARIHAR")).toLongLong();
        Preset p;
        p.values.insert(QStringLiteral("txtUnvanSirket"), m_bos);
        auto *ekstre = qobject_cast<TfrmCariHarList *>(Windows::open(pencere::TfrmCariHarList, p));
        QVERIFY(ekstre);
        ekstre->cariAc(m_bos);
        QVERIFY(ekstre->cxGrid1->setCurrentByKey(QStringLiteral("ID"), id));
        ekstre->barDuzenleClick();
        auto *f = qobject_cast<TfrmCariAcilis *>(Windows::instance(pencere::TfrmCariAcilis));
        QVERIFY(f);
        QCOMPARE(f->parentWidget(), ekstre);
        QCOMPARE(f->kayitIdSayi(), id);
        QCOMPARE(f->rbBorcAlacak->itemIndex(), yon);
        QCOMPARE(f->txtToplamTutar->value(), tutar);
        QCOMPARE(f->txtAciklama->text(), QStringLiteral("Önceki Yıldan Devreden Bakiye"));
        QVERIFY(!f->btnSil->isEnabled());
        msg::Recorder rec;
        f->txtTarih->setValue(gun(1, 2));
        QCOMPARE(f->btnKaydetClick(), Sonuc::Kaydedildi);
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT IIF(BORC IS NULL, '-', CAST(BORC AS NUMERIC(18,2))) || '|' ||"
                                             " IIF(ALACAK IS NULL, '-', CAST(ALACAK AS NUMERIC(18,2))) || '|' || GCKOD"
                                             " || '|' || ISLEMADI FROM TBLCARIHAR WHERE ID = %1")
                              .arg(id))
                     .toString(),
                 sonra);
        f->close();
        bekleyenleriSil();

        // delete mode from the statement's "Sil"
        ekstre->barYenileClick();
        QVERIFY(ekstre->cxGrid1->setCurrentByKey(QStringLiteral("ID"), id));
        ekstre->barSilClick();
        f = qobject_cast<TfrmCariAcilis *>(Windows::instance(pencere::TfrmCariAcilis));
        QVERIFY(f && f->btnSil->isEnabled() && !f->btnKaydet->isEnabled());
        rec.answers = {msg::Answer::Yes};
        QCOMPARE(f->btnSilClick(), Sonuc::Kaydedildi);
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM TBLCARIHAR WHERE ID = %1").arg(id)).toInt(), 0);
    }
};

KV_TEST_MAIN(TestBalance)
#include "tst_balance.moc"
