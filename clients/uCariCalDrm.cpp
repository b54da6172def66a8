/*
 * Sets up the shared definition list for the client working states by describing its table,
 * column, query and texts; the base class TanimListesi does the rest.
 */
#include "clients/uCariCalDrm.h"
#include "data/PencereAdlari.h"

namespace kv {

namespace {
TanimListesi::Tanim tanimBilgisi()
{
    TanimListesi::Tanim t;
    t.formAdi = pencere::TfrmCariCalDrm;
    t.baslik = QStringLiteral("CARİ ÇALIŞMA DURUMU");
    t.tablo = QStringLiteral("TBLCARICALDRM");
    t.kolon = QStringLiteral("CALISMADRM");
    t.cariKolonu = QStringLiteral("CALISMADRM");
    t.sorgu = QStringLiteral("QryCariCalDrm");
    t.alanAdi = QStringLiteral("txtCalismaDurumu");
    t.etiket = QStringLiteral("Çalışma Durumu");
    t.sutunBasligi = QStringLiteral("Cari Çalışma Durumları");
    t.bosMesaj = QStringLiteral("YENİ Butonuna Basarak ÇALIŞMA DURUMU Bilgisini Yazıniz.");
    t.enterTab = true;
    return t;
}
} // namespace

// tanimBilgisi is a free function, so it can run before the base class is constructed.
TfrmCariCalDrm::TfrmCariCalDrm(QWidget *parent) : TanimListesi(tanimBilgisi(), parent) {}

} // namespace kv
