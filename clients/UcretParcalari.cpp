/*
 * Holds the steps the fee windows have in common, from building their tables and buttons to saving
 * the rows. A window creates its model with bellekTablosu, dresses the grid with tabloGorunumu,
 * turns each row into a batch row with tablodanSatir and passes the filled document to
 * topluKaydet. KayitIlerlemesi keeps a total between callbacks so that it can tell a new run from
 * a continuing one.
 */
#include "clients/UcretParcalari.h"

#include "clients/ClientVoucher.h"
#include "clients/FormParts.h"
#include "data/KodDegerleri.h"
#include "data/uGlobals.h"
#include "platform/FormKit.h"
#include "platform/LookupCombo.h"
#include "platform/Messages.h"
#include "platform/RowModel.h"
#include "platform/grid/Grid.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QComboBox>
#include <QTableView>
#include <QProgressBar>
#include <QPushButton>

namespace kv {

void tarihtenAySec(QComboBox *ay, const QDate &d)
{
    // Leaving early keeps the three globals at the last valid date; going on would set them to 0,
    // which is what an invalid QDate returns for its parts.
    if (!d.isValid()) {
        ay->setCurrentIndex(-1);
        return;
    }
    TarihYil = static_cast<unsigned short>(d.year());
    TarihAy = static_cast<unsigned short>(d.month());
    TarihGun = static_cast<unsigned short>(d.day());
    // The combo must list the months in calendar order from index 0: a date in March gives TarihAy
    // 3 and index 2.
    ay->setCurrentIndex(TarihAy - 1);
}

RowModel *bellekTablosu(const QString &ad, const QStringList &alanlar, QObject *parent)
{
    auto *m = new RowModel(alanlar, parent);
    m->setObjectName(ad);
    return m;
}

void tabloGorunumu(Grid *g, int satirYuksekligi)
{
    g->setRowHeight(satirYuksekligi);
    g->setFilterButtonsVisible(false);
    g->setSortingEnabled(false);
    g->setFooterVisible(true);
    // Enter posts the cell and stays on it; Up and Down post and move a row
    tekerlekSatirGezer(g);
}

void escHucreyiBirakir(QWidget *form, FunctionKeys *keys, const QList<Grid *> &tablolar)
{
    // The focus is looked up at each key press, not when the key is bound, since cell editors come
    // and go while the form is open.
    keys->bind(Qt::Key_Escape, [form, tablolar] {
        QWidget *odak = QApplication::focusWidget();
        for (Grid *g : tablolar) {
            QWidget *alan = g->view()->viewport();
            if (!odak || !alan->isAncestorOf(odak))
                continue;
            // the cell's editor is the child of the viewport that holds the focus
            QWidget *editor = odak;
            // The focus may sit deeper than the editor itself, as in the line edit of an editable
            // combo. Climbing to the viewport's direct child finds the widget that closeEditor has
            // to be given.
            while (editor->parentWidget() && editor->parentWidget() != alan)
                editor = editor->parentWidget();
            // Nothing is committed before the editor closes, so the typed text is dropped and the
            // model keeps its value.
            emit g->view()->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
            // With the focus back on the view no viewport holds it, so a second Esc reaches
            // form->close().
            g->view()->setFocus();
            return;
        }
        form->close();
    });
}

qint64 seciliCari(const LookupCombo *secici)
{
    // A negative key counts as no client too: -1 gives 0, 42 stays 42, and text that is not a
    // number converts to 0.
    const QVariant id = secici->keyValue();
    return id.isValid() && !id.isNull() ? qMax<qint64>(0, id.toLongLong()) : 0;
}

CariTopluSatir tablodanSatir(const RowModel *m, int r, qint64 cariId, const QString &tutarAlani)
{
    auto v = [&](const char *f) { return m->value(r, QString::fromLatin1(f)); };
    // An empty cell becomes its type's default, such as an invalid date, empty text or amount 0.
    // Nothing is refused here, so the caller has to check tutar itself.
    CariTopluSatir s;
    s.cariId = cariId;
    s.tarih = v("TARIH").toDate();
    s.saat = v("SAAT").toTime();
    s.ay = v("ISLEMAYI").toString();
    s.islemAdi = v("ISLEMADI").toString();
    s.aciklama = v("ACIKLAMA").toString();
    s.tutar = m->value(r, tutarAlani).toDouble();
    s.doviz = v("DOVIZ").toString();
    s.evrakNo = v("EVRAKNO").toString();
    s.vade = v("VADESI").toDate();
    return s;
}

TabloDugmeleri tabloDugmeleri(QWidget *form)
{
    TabloDugmeleri d;
    d.ekle = formButton(QStringLiteral("Ekle [F2]"), QStringLiteral("btnEkle"), form);
    d.ekle->setToolTip(QStringLiteral("İşlemleri Tabloya Ekle"));
    d.kaydet = formButton(QStringLiteral("Kaydet [F3]"), QStringLiteral("btnKaydet"), form);
    d.kaydet->setToolTip(QStringLiteral("Cari Ekstreye Kaydet"));
    d.kaydet->setEnabled(false);
    d.temizle = formButton(QStringLiteral("Temizle [F5]"), QStringLiteral("btnTemizle"), form);
    d.temizle->setToolTip(QStringLiteral("Tabloyu Sıfırla"));
    d.kapat = formButton(QStringLiteral("Kapat [F6]"), QStringLiteral("btnKapat"), form);
    return d;
}

Sonuc topluKaydet(KayitIstegi &r, const CariTopluBelgesi &belge)
{
    // The document is captured by reference, so a caller may still fill it in r.zorunlu after this
    // line. It must stay alive for as long as r.yaz can be called.
    r.yaz = [&belge](fb::Transaction &tr) { cariTopluYaz(tr, belge); };
    r.yenile = [] { Windows::refresh(CariDekont::yenilenecekler()); };
    return kaydet(r);
}

void yazilacakYok()
{
    msg::show(QStringLiteral("Tutarı SIFIRDAN farklı kayıt yok: hiçbir hareket kaydedilmedi."), QStringLiteral("Uyarı"),
              msg::Icon::Warning);
}

KayitIlerlemesi::KayitIlerlemesi(QWidget *owner) : m_progress(owner) {}

void KayitIlerlemesi::kapat()
{
    // Only hides the window; m_toplam is kept, so a rewrite with the same total is recognised by
    // its first row.
    if (TfrmMsjProgress *w = m_progress.window())
        w->hide();
}

std::function<void(int, int)> KayitIlerlemesi::geriBildirim()
{
    // The callback holds this object's address and must not be called once it is gone. As m_toplam
    // begins at -1, the first call starts the bar whatever row it reports.
    return [this](int yazilan, int toplam) {
        TfrmMsjProgress *w = m_progress.window();
        if (!w)
            return;
        // a document written again after a collision starts the bar again
        if (yazilan == 1 || toplam != m_toplam) {
            m_toplam = toplam;
            w->ProgressBar1->setFormat(QStringLiteral("%v / %m"));
            w->ProgressBar1->setTextVisible(true);
            m_progress.start(toplam);
        }
        // With 250 rows the step is 250 / 100 = 2, so every second row is painted. With 40 rows
        // the division gives 0, which qMax raises to 1 to avoid a modulo by zero. repaint() draws
        // at once, without waiting for the event loop.
        w->ProgressBar1->setValue(yazilan);
        // painted about a hundred times over the run, and at its end
        if (yazilan == toplam || yazilan % qMax(1, toplam / 100) == 0)
            w->ProgressBar1->repaint();
    };
}

} // namespace kv
