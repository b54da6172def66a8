/*
 * Describes the client type list in a TanimListesi::Tanim, giving its table, columns, query and
 * texts, and hands it to the base class. The window adds no behaviour here, so a change in how the
 * list works belongs in TanimListesi.
 */
#include "clients/uCariTipi.h"
#include "data/PencereAdlari.h"

namespace kv {

namespace {
TanimListesi::Tanim tanimBilgisi()
{
    TanimListesi::Tanim t;
    t.formAdi = pencere::TfrmCariTipi;
    t.baslik = QStringLiteral("CARİ TİP TANIMLAMA FORMU");
    t.tablo = QStringLiteral("TBLCARITIPI");
    t.kolon = QStringLiteral("CARITPI");
    t.cariKolonu = QStringLiteral("CARITIPI");
    t.sorgu = QStringLiteral("QryCariTipi");
    t.alanAdi = QStringLiteral("txtCariTipi");
    t.etiket = QStringLiteral("Cari Tipi");
    t.sutunBasligi = QStringLiteral("Cari Tip Tanımları");
    t.bosMesaj = QStringLiteral("YENİ Butonuna Basarak CARİ TİP Bilgisini Yazıniz.");
    t.enterTab = false;
    return t;
}
} // namespace

TfrmCariTipi::TfrmCariTipi(QWidget *parent) : TanimListesi(tanimBilgisi(), parent) {}

} // namespace kv
