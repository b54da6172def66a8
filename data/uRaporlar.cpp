/*
 * Keeps the catalogue of printouts and takes each one from a request to a preview, a PDF or the
 * designer. raporYukle looks up the component, loads its XML layout into a report object kept for
 * the whole process, binds the datasets and installs a hook for master rows; hazirla then prepares
 * the pages that the preview window or the PDF writer takes. The layout has to be loaded before
 * bagla runs, because the dataset names come partly from it. Each component has one shared
 * RaporNesnesi, so a new load works on the same object as the previous one.
 */
#include "data/uRaporlar.h"

#include "data/KodDegerleri.h"
#include "data/uDmDac.h"
#include "data/uGlobals.h"
#include "platform/Messages.h"
#include "platform/report/Designer.h"
#include "platform/report/PreviewWindow.h"

#include <QAbstractTableModel>
#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>

#include <memory>

namespace kv {

namespace {

const QString kBaslik = QStringLiteral("Rapor");

// The values follow the field order of RaporBaglantisi. Swapping the first two would still compile
// but bind the wrong name, since some links differ in them, such as dbHesapEksre and
// dbHesapEkstre.
RaporBaglantisi link(const char *bilesen, const char *ad, const char *sorgu, bool tek = false)
{
    return {QLatin1String(bilesen), QString::fromUtf8(ad), QLatin1String(sorgu), tek};
}

QStringList names(std::initializer_list<const char *> l)
{
    QStringList out;
    for (const char *s : l)
        out << QString::fromUtf8(s);
    return out;
}

// Without a group and caption the report gets no item in the designer window, as with
// rpCariEkstreBorc. Captions are decoded as UTF-8 because they hold Turkish letters; component and
// file names are plain ASCII, so Latin-1 is enough.
RaporTanimi rp(const char *bilesen, const char *dosya, std::initializer_list<const char *> links,
               std::initializer_list<const char *> texts, const char *grup = "", const char *baslik = "")
{
    return {QLatin1String(bilesen), QLatin1String(dosya), names(links), names(texts), QString::fromUtf8(grup),
            QString::fromUtf8(baslik)};
}

/// One row of another model: the link gives a layout only the query's current row.
class TekSatirModeli : public QAbstractTableModel
{
public:
    // The row is fixed here, so moving the query's current row later does not move this view. The
    // source is not owned; `parent` owns the view.
    TekSatirModeli(QAbstractItemModel *source, int row, QObject *parent)
        : QAbstractTableModel(parent), m_source(source), m_row(row)
    {
    }
    int rowCount(const QModelIndex &p = QModelIndex()) const override
    {
        if (p.isValid() || !m_source)
            return 0;
        // Checked on every call: row 0 of an empty source gives 0 rows, and so does a source that
        // has shrunk to m_row rows or fewer.
        return m_row >= 0 && m_row < m_source->rowCount() ? 1 : 0;
    }
    int columnCount(const QModelIndex &p = QModelIndex()) const override
    {
        return p.isValid() || !m_source ? 0 : m_source->columnCount();
    }
    QVariant data(const QModelIndex &i, int role) const override
    {
        if (!m_source || !i.isValid())
            return QVariant();
        // Only the column comes from the index, as the view has a single row. With m_row 4, view
        // cell (0, 2) reads source cell (4, 2).
        return m_source->index(m_row, i.column()).data(role);
    }
    QVariant headerData(int s, Qt::Orientation o, int role) const override
    {
        return m_source ? m_source->headerData(s, o, role) : QVariant();
    }

private:
    // Becomes null when the source is deleted, after which the methods above answer as an empty
    // model instead of reading freed memory.
    QPointer<QAbstractItemModel> m_source;
    int m_row;
};

/// The report objects with what the last load gave them.
struct RaporNesnesi
{
    report::Report rapor;
    std::unique_ptr<QObject> tekSatirlar; ///< owns the one-row views of the last load
    QString kancaHatasi;                  ///< a failed refill during the last preparation
};

// Holds the report objects by catalogue component name. The values are shared pointers, so a
// RaporNesnesi keeps its address when the table grows; the hook set in raporYukle stores such
// addresses.
QHash<QString, std::shared_ptr<RaporNesnesi>> &nesneler()
{
    static QHash<QString, std::shared_ptr<RaporNesnesi>> h;
    static bool temizlik = false;
    // A call made before the application object exists leaves the flag unset, so that a later call
    // can still connect the cleanup.
    if (!temizlik && QCoreApplication::instance()) {
        temizlik = true;
        // The reports go before the application object: their previews are widgets.
        QObject::connect(QCoreApplication::instance(), &QObject::destroyed, [] { nesneler().clear(); });
    }
    return h;
}

RaporNesnesi *nesne(const QString &bilesen)
{
    const RaporTanimi *t = raporTanimi(bilesen);
    if (!t)
        return nullptr;
    auto &h = nesneler();
    // The key is the catalogue's spelling and not the caller's, so "RPCARILISTE" and "rpCariListe"
    // reach the same object. A new key starts with a null pointer, which is filled below.
    std::shared_ptr<RaporNesnesi> &n = h[t->bilesen];
    if (!n)
        n = std::make_shared<RaporNesnesi>();
    return n.get();
}

// Finds a column by field name, ignoring case, or gives -1. The header's UserRole value comes
// first; the displayed caption counts only when that role has no value.
int alanSutunu(const QAbstractItemModel *m, const QString &alan)
{
    for (int c = 0; c < m->columnCount(); ++c) {
        QVariant h = m->headerData(c, Qt::Horizontal, Qt::UserRole);
        if (!h.isValid())
            h = m->headerData(c, Qt::Horizontal, Qt::DisplayRole);
        if (h.toString().compare(alan, Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}

// With `hata` given no box appears and the caller handles the text; otherwise the user sees it at
// once.
void bildir(const QString &m, QWidget *parent, QString *hata)
{
    if (hata)
        *hata = m;
    else
        msg::error(m, kBaslik, parent);
}

/// Prepares the loaded report; a failed statement refill fails it too.
bool hazirla(RaporNesnesi &n, QWidget *parent, QString *hata)
{
    // The string lives in the shared object, so an error kept from an earlier preparation would
    // make this one fail too.
    n.kancaHatasi.clear();
    const report::Result r = n.rapor.prepare();
    // Tested before prepare's own result: the hook returns nothing, so prepare can succeed
    // although a client's detail was not refilled.
    if (!n.kancaHatasi.isEmpty()) {
        bildir(QStringLiteral("Rapor hazırlanamadı: %1").arg(n.kancaHatasi), parent, hata);
        return false;
    }
    if (!r) {
        bildir(r.message, parent, hata);
        return false;
    }
    return true;
}

} // namespace

const QList<RaporBaglantisi> &raporBaglantilari()
{
    // Several links may read one query: dbCariEkstre, dbCariListeDetay and dbCariHareketA5 all
    // default to QryCariListeDetay, so refilling it changes what each of them shows. The list is
    // static, which keeps the pointers handed out by raporBaglantisi valid.
    static const QList<RaporBaglantisi> l = {
        link("dbSirAdresBil", "dbSirAdresBil", "QrySirAdresBil", true),
        link("dbCariBakiyeList", "dbCariBakiyeList", "QryCariBakiye"),
        link("dbCariGenelTop", "dbCariGenelTop", "QryCariGenelTop"),
        link("dbCariEkstre", "dbCariEkstre", "QryCariListeDetay"),
        link("dbCariBAB", "dbCariBAB", "QryCariBAB"),
        link("dbCariHarYaz", "dbCariKayitYaz", "QryCariHarBul", true),
        link("dbSiraliCariHar", "dbSiraliCariHar", "QryCariHareket"),
        link("dbCariListe", "dbCariListe", "QryCariListe"),
        link("dbCariListeMaster", "dbCariListeMaster", "QryCariListeMaster"),
        link("dbCariListeDetay", "dbCariListeDetay", "QryCariListeDetay"),
        link("dbCariListeDToplam", "dbCariListeDToplam", "QryCariListeDToplam"),
        link("dbCariEkstreA5", "dbCariEkstreA5", "QryCariListeMaster"),
        link("dbCariHareketA5", "dbCariHareketA5", "QryCariListeDetay"),
        link("dbCariEkstreAyTop", "dbCariEkstreAyTop", "QryCariEkstreAyTop"),
        link("dbCariEkstreT", "dbCariEkstreT", "QryCariEkstreT"),
        link("dbCariIslemListesi", "dbCariIslemListesi", "QryCariIslemListesi"),
        link("dbCariTekBakiye", "dbCariTekBakiye", "QryCariTekBakiye"),
        link("dbAylikPivotTablo", "dbAylikPivotTablo", "QryAylikPivotTablo"),
        link("dbAylikBorcDrm", "dbAylikBorcDrm", "QryAylikBorcDrm"),
        link("dbKasaBakiyeList", "dbKasaBakiyeList", "QryKasaListe"),
        link("dbKasaEkstre", "dbKasaEkstre", "QryKasaEkstre"),
        link("dbKasaBAB", "dbKasaHarTop", "QryKasaBAB"),
        link("dbKasaHarYaz", "dbKasaKayitYaz", "QryKasaHarBul", true),
        link("dbSiraliKasaHar", "dbSiraliKasaHar", "QryKasaHareket"),
        link("dbKasaHspHrkt", "dbKasaHspHrkt", "QryKasaHesapHrkt"),
        link("dbHesapBakiyeList", "dbHesapBakiyeList", "QryHesapListe"),
        link("dbHesapEksre", "dbHesapEkstre", "QryHesapEkstre"),
        link("dbHesapBAB", "dbHesapBAB", "QryHesapBAB"),
        link("dbHesapHarYaz", "dbHesapKayitYaz", "QryHesapHarBul", true),
        link("dbSiraliHesapHar", "dbSiraliHesapHar", "QryHesapHareket"),
        link("dbMakbuzYaz", "dbMakbuzYaz", "QrySerMesMakbuzBul", true),
        link("dbMakbuzListe", "dbMakbuzListe", "QrySerMesMakbuz"),
    };
    return l;
}

const RaporBaglantisi *raporBaglantisi(const QString &ad)
{
    const QString a = ad.trimmed();
    for (const RaporBaglantisi &b : raporBaglantilari())
        if (b.ad.compare(a, Qt::CaseInsensitive) == 0)
            return &b;
    // Component names are tried only after every layout name has failed, so a layout name wins.
    // "dbKasaHarTop" is found in the first pass, while "dbKasaBAB" is found here and leads to the
    // same link.
    for (const RaporBaglantisi &b : raporBaglantilari())
        if (b.bilesen.compare(a, Qt::CaseInsensitive) == 0)
            return &b;
    return nullptr;
}

const QList<RaporTanimi> &raporTanimlari()
{
    // File names often differ from component names: rpSiraliCariHar loads rpCariSiraliHar. The
    // links are given by layout name, thus dbCariKayitYaz and not dbCariHarYaz. A new entry needs
    // its link names in raporBaglantilari too, or they get no default query.
    static const QList<RaporTanimi> l = {
        rp("rpCariListe", "rpCariList", {"dbCariListe"}, {}, "Cari", "Cari Liste"),
        rp("rpCariBakiyeList", "rpCariBakiyeList", {"dbCariBakiyeList", "dbCariGenelTop"}, {}, "Cari",
           "Cari Bakiye"),
        rp("rpCariIslemListesi", "rpCariIslemListesi", {"dbCariIslemListesi"}, {}, "Cari", "Cari İşlem Adı"),
        rp("rpSiraliCariHar", "rpCariSiraliHar", {"dbSiraliCariHar"}, {}, "Cari", "Cari Harketler"),
        rp("rpCariHarYaz", "rpCariKayitYaz", {"dbSirAdresBil", "dbCariKayitYaz"}, {"UnvanSirket"}, "Cari",
           "Cari Hareket Kayıt"),
        rp("rpCariEkstre", "rpCariEkstre", {"dbSirAdresBil", "dbCariListeMaster", "dbCariListeDetay", "dbCariBAB"},
           {"MmParaAdi", "CariNot"}, "Cari", "Cari Ekstre A4"),
        rp("rpCariEkstreA5", "rpCariEkstreA5", {"dbSirAdresBil", "dbCariEkstreA5", "dbCariHareketA5", "dbCariBAB"},
           {"MmParaAdi", "CariNot"}, "Cari", "Cari Ekstre A5"),
        rp("rpCariEkstreBorc", "rpCariEkstreBorc",
           {"dbSirAdresBil", "dbCariListeMaster", "dbCariListeDetay", "dbCariBAB"}, {"MmParaAdi", "CariNot"}),
        rp("rpCariEkstreT", "rpCariEkstreT", {"dbSirAdresBil", "dbCariListeMaster", "dbCariEkstreT", "dbCariBAB"},
           {"MmParaAdi", "CariNot"}),
        rp("rpCariEkstreAy", "rpCariEkstreAy",
           {"dbSirAdresBil", "dbCariListeMaster", "dbCariEkstreAyTop", "dbCariListeDetay"}, {"MmParaAdi", "IslemAyi"},
           "Cari", "Cari Ekstre Aylık"),
        rp("rpCariEkstreAyTum", "rpCariEkstreAyTum", {"dbCariListeMaster", "dbCariListeDetay", "dbCariListeDToplam"},
           {"MmParaAdi", "IslemAyi"}, "Cari", "Cari Aylik Ekstre Tümü"),
        rp("rpCariEkstreTum", "rpCariEkstreTum", {"dbCariListeMaster", "dbCariListeDetay"}, {"MmParaAdi", "CariNot"},
           "Cari", "Cari Ekstre Tümü"),
        rp("rpAylikPivotTablo", "rpAylikPivotTablo", {"dbAylikPivotTablo"}, {"mmAyAdi"}),
        rp("rpAylikBorcDrm", "rpAylikBorcDrm", {"dbAylikBorcDrm"}, {"mmAyAdi"}),
        rp("rpKasaBakiyeList", "rpKasaBakiyeList", {"dbKasaBakiyeList"}, {}, "Kasa", "Kasa Bakiye"),
        rp("rpKasaEkstre", "rpKasaEkstre", {"dbKasaEkstre", "dbKasaHarTop"}, {"KasaKodAd", "MmParaAdi"}, "Kasa",
           "Kasa Ekstre"),
        rp("rpKasaHarYaz", "rpKasaKayitYaz", {"dbSirAdresBil", "dbKasaKayitYaz"}, {"KasaBilgisi"}, "Kasa",
           "Kasa Hareket Kayıt"),
        rp("rpSiraliKasaHar", "rpKasaSiraliHar", {"dbSiraliKasaHar"}, {}, "Kasa", "Kasa Hareketler"),
        rp("rpKasaHspHrkt", "rpKasaHspHrkt", {"dbKasaHspHrkt"}, {}, "Ortak Listeler", "Kasa /Hesap Hareket"),
        rp("rpTahsilatMakbuzu", "rpTahsilatMakbuzu", {"dbSirAdresBil", "dbKasaKayitYaz", "dbCariTekBakiye"}, {}),
        rp("rpHesapBakiyeList", "rpHesapBakiyeList", {"dbHesapBakiyeList"}, {}, "Hesap", "Hesap Kayıt"),
        rp("rpHesapEkstre", "rpHesapEkstre", {"dbHesapEkstre", "dbHesapBAB"}, {"BankaAdiIban", "MmParaAdi"}, "Hesap",
           "Hesap Ekstre"),
        rp("rpHesapHarYaz", "rpHesapKayitYaz", {"dbSirAdresBil", "dbHesapKayitYaz"}, {"HesapBilgisi"}, "Hesap",
           "Hesap Hareket Kayıt"),
        rp("rpSiraliHesapHar", "rpHesapSiraliHar", {"dbSiraliHesapHar"}, {}, "Hesap", "Hesap Hareketleri"),
        rp("rpMakbuzYaz", "rpMakbuzYaz", {"dbSirAdresBil", "dbMakbuzYaz"}, {}, "Makbuz", "Makbuz"),
        rp("rpMakbuzYazResmi", "rpMakbuzYazResmi", {"dbMakbuzYaz"}, {}, "Makbuz", "Makbuz Resmi"),
        rp("rpMakbuzListe", "rpMakbuzListe", {"dbMakbuzListe"}, {}, "Makbuz", "Makbuz Liste"),
    };
    return l;
}

const RaporTanimi *raporTanimi(const QString &bilesen)
{
    // Spaces around the name and its case do not matter. The pointer refers to the static list, so
    // callers may keep it but must not delete it.
    for (const RaporTanimi &t : raporTanimlari())
        if (t.bilesen.compare(bilesen.trimmed(), Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

QString raporDosyaYolu(const QString &bilesen)
{
    const RaporTanimi *t = raporTanimi(bilesen);
    // For "rpCariListe" this gives ProgramYolu followed by "RAPORLAR/rpCariList.xml". No separator
    // is added after ProgramYolu, so it has to end with one itself.
    return t ? ProgramYolu + QStringLiteral("RAPORLAR/") + t->dosya + QStringLiteral(".xml") : QString();
}

report::Report *rapor(const QString &bilesen)
{
    // The object is created on first request and stays owned by the table. This call loads no
    // layout.
    RaporNesnesi *n = nesne(bilesen);
    return n ? &n->rapor : nullptr;
}

EkstreBaskiAyari EkstreBaskiAyari::oturum()
{
    // Both dates stay invalid, so aralikVar() is false and the statement has no range. The user
    // type is copied now; a later sign-in does not change this value.
    EkstreBaskiAyari a;
    a.kullaniciTuru = AktifKullaniciTuru;
    return a;
}

namespace {

/// Every dataset name the loaded layout declares, with the catalogue's links.
QStringList okunanVeriler(const RaporTanimi &t, const report::Layout &l)
{
    // The catalogue's links come first, then any dataset an edited layout has added. Names that
    // differ only in case count as one, so no dataset is bound twice.
    QStringList out = t.baglantilar;
    for (const QString &d : l.datasets)
        if (!out.contains(d, Qt::CaseInsensitive))
            out << d;
    return out;
}

// Chooses the model for one dataset: first what the request names, then the link's default query.
// For a catalogue link either name works as key, so "dbCariHarYaz" also serves "dbCariKayitYaz";
// give just one of them, as the hash has no fixed order. An entry holding a null model is returned
// as it is, without falling back to the default.
QAbstractItemModel *istenenVeri(const RaporIstegi &istek, const QString &ad)
{
    const RaporBaglantisi *b = raporBaglantisi(ad);
    for (auto it = istek.veriler.cbegin(); it != istek.veriler.cend(); ++it) {
        if (it.key().compare(ad, Qt::CaseInsensitive) == 0)
            return it.value();
        if (b && (it.key().compare(b->bilesen, Qt::CaseInsensitive) == 0
                  || it.key().compare(b->ad, Qt::CaseInsensitive) == 0))
            return it.value();
    }
    // A name outside the catalogue has no default query, and without a data module there is none
    // to ask; both cases end in nullptr.
    if (b && frmDmDac)
        return frmDmDac->query(b->varsayilanSorgu);
    return nullptr;
}

void bagla(RaporNesnesi &n, const RaporTanimi &t, const RaporIstegi &istek)
{
    report::Report &r = n.rapor;
    // Replacing the owner deletes the one-row views of the previous load, so they do not pile up
    // in the shared object.
    n.tekSatirlar = std::make_unique<QObject>();
    for (const QString &ad : okunanVeriler(t, r.layout())) {
        QAbstractItemModel *m = istenenVeri(istek, ad);
        const RaporBaglantisi *b = raporBaglantisi(ad);
        if (m && b && b->tekKayit) {
            auto *q = qobject_cast<DataQuery *>(m);
            // A query without a current row, or a model that is not a DataQuery, starts at row 0.
            // If the source is empty, the view then has no rows.
            const int row = q ? std::max(q->currentRow(), 0) : 0;
            m = new TekSatirModeli(m, row, n.tekSatirlar.get());
        }
        // the layout reads the link by its layout name
        r.setDataset(b ? b->ad : ad, m);
    }
}

} // namespace

bool raporYukle(const QString &bilesen, const RaporIstegi &istek, QWidget *parent, QString *hata)
{
    const RaporTanimi *t = raporTanimi(bilesen);
    RaporNesnesi *n = nesne(bilesen);
    // An unknown component leaves both pointers null, since nesne looks in the same catalogue. The
    // message shows the name as the caller wrote it.
    if (!t || !n) {
        bildir(QStringLiteral("Tanımsız rapor: %1").arg(bilesen), parent, hata);
        return false;
    }
    report::Report &r = n->rapor;
    r.clear();
    // On failure the function returns before any dataset, text or hook of this request is set.
    const report::Result res = r.load(raporDosyaYolu(bilesen));
    if (!res) {
        bildir(res.message, parent, hata);
        return false;
    }
    bagla(*n, *t, istek);
    for (auto it = istek.degiskenler.cbegin(); it != istek.degiskenler.cend(); ++it)
        r.setVariable(it.key(), it.value());
    for (auto it = istek.metinler.cbegin(); it != istek.metinler.cend(); ++it)
        r.setText(it.key(), it.value());

    // The hook runs during preparation, after this function has returned, and `istek` may be a
    // temporary by then. Its settings are therefore copied into the lambda instead of being
    // captured by reference.
    const std::optional<EkstreBaskiAyari> ekstre = istek.ekstre;
    const report::Report::MasterRowHook diger = istek.ustSatir;
    QPointer<report::Report> hedef(&r);
    QString *kancaHatasi = &n->kancaHatasi;
    // Runs for a master band's row. The caller's own refill goes first and for any dataset; the
    // statement refill follows only when `ekstre` was given and the dataset is one of the two
    // client masters.
    r.setMasterRowHook([ekstre, diger, hedef, kancaHatasi](const QString &ds, int row) {
        if (diger)
            diger(ds, row);
        if (!ekstre || !hedef)
            return;
        if (ds.compare(QLatin1String("dbCariListeMaster"), Qt::CaseInsensitive) != 0
            && ds.compare(QLatin1String("dbCariEkstreA5"), Qt::CaseInsensitive) != 0)
            return;
        // The client is read from the dataset bound to the report, so a model supplied by the
        // request works as well as the default query. Without an ID column the detail is left as
        // it is.
        const QAbstractItemModel *m = hedef->dataset(ds);
        const int c = m ? alanSutunu(m, QStringLiteral("ID")) : -1;
        if (c < 0)
            return;
        try {
            ekstreDetayiniKur(*ekstre, m->index(row, c).data(Qt::EditRole).toLongLong());
        } catch (const fb::Error &e) {
            // The exception must not pass through the report engine, so it is kept as text for
            // hazirla. Only the first message is stored, because later rows often fail for the
            // same reason.
            if (kancaHatasi->isEmpty())
                *kancaHatasi = e.message();
        }
    });
    return true;
}

bool raporOnizle(const QString &bilesen, const RaporIstegi &istek, QWidget *parent, bool modal)
{
    if (!raporYukle(bilesen, istek, parent))
        return false;
    // Cannot be null here, since raporYukle has just succeeded for the same component.
    RaporNesnesi &n = *nesne(bilesen);
    if (!hazirla(n, parent, nullptr))
        return false;
    auto *w = new report::PreviewWindow(&n.rapor, parent);
    // A modal preview blocks in exec and is deleted right after it. The other kind outlives this
    // call and deletes itself when closed. Either way true means that the preview was opened, not
    // that something was printed.
    if (modal) {
        w->exec();
        delete w;
    } else {
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
    }
    return true;
}

namespace {

/// Loads and prepares the report and hands its pages to `yaz`.
bool pdfOlarak(const QString &bilesen, const RaporIstegi &istek, QWidget *parent, QString *hata,
               const std::function<report::Result(const std::vector<report::PreparedPage> &, const QString &)> &yaz)
{
    if (!raporYukle(bilesen, istek, parent, hata))
        return false;
    RaporNesnesi &n = *nesne(bilesen);
    if (!hazirla(n, parent, hata))
        return false;
    // The writer is reached only after loading and preparing have succeeded, so a report that
    // fails earlier does not touch an existing target file. The layout's name becomes the document
    // title.
    const report::Result r = yaz(n.rapor.pages(), n.rapor.layout().name);
    if (!r) {
        bildir(r.message, parent, hata);
        return false;
    }
    return true;
}

} // namespace

bool raporPdf(const QString &bilesen, const QString &path, const RaporIstegi &istek, QWidget *parent,
              QString *hata)
{
    // Capturing `path` by reference is enough, because pdfOlarak calls the lambda before it
    // returns.
    return pdfOlarak(bilesen, istek, parent, hata, [&path](const auto &pages, const QString &title) {
        return report::writePdf(pages, path, title);
    });
}

bool raporPdfVeri(const QString &bilesen, QByteArray *pdf, const RaporIstegi &istek, QWidget *parent,
                  QString *hata)
{
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    // The pages go to a buffer in memory. `pdf` must not be null; it is assigned only after
    // success, so on failure it keeps its former content.
    if (!pdfOlarak(bilesen, istek, parent, hata, [&buf](const auto &pages, const QString &title) {
            return report::writePdf(pages, &buf, title);
        }))
        return false;
    *pdf = buf.data();
    return true;
}

bool raporTasarla(const QString &bilesen, QWidget *parent)
{
    const RaporTanimi *t = raporTanimi(bilesen);
    RaporNesnesi *n = nesne(bilesen);
    if (!t || !n) {
        msg::error(QStringLiteral("Tanımsız rapor: %1").arg(bilesen), kBaslik, parent);
        return false;
    }
    report::Report &r = n->rapor;
    r.clear();
    const QString path = raporDosyaYolu(bilesen);
    const report::Result res = r.load(path);
    if (!res) {
        // The file's presence separates the two failures. An existing file that cannot be loaded
        // stops here, so that saving an empty design cannot overwrite it; a missing one continues
        // with an empty layout.
        if (QFileInfo::exists(path)) {
            msg::error(res.message, kBaslik, parent);
            return false;
        }
        msg::warning(res.message + QStringLiteral("\nBoş bir rapor açılıyor; kaydedilince bu dosyaya yazılır."),
                     kBaslik, parent);
        // The load failed, so the path is set by hand to make the designer save under the name
        // that raporYukle will look for.
        r.setFileName(path);
    }
    // An empty request puts the links on their default queries. Datasets without a link get no
    // model.
    bagla(*n, *t, RaporIstegi());
    // The report object is shared with printing, so an empty hook is set to keep a client refill
    // from an earlier print from running during design.
    r.setMasterRowHook({});
    return report::design(r, parent);
}

} // namespace kv
