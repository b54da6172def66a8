/*
 * Sets up the shared definition list for ledger types: it supplies the table, column, query and
 * texts, and TanimListesi provides the behaviour.
 */
#include "clients/uCariDefterTipi.h"
#include "data/PencereAdlari.h"

namespace kv {

namespace {
TanimListesi::Tanim tanimBilgisi()
{
    TanimListesi::Tanim t;
    t.formAdi = pencere::TfrmCariDefterTipi;
    t.baslik = QStringLiteral("DEFTER TİPİ TANIMLAMA");
    t.tablo = QStringLiteral("TBLDEFTERTIPI");
    t.kolon = QStringLiteral("DEFTERTIPI");
    t.cariKolonu = QStringLiteral("DEFTERTIPI");
    t.sorgu = QStringLiteral("QryCariDefterTipi");
    // The same name as the header's accessor txtDefterTipi, which returns the base class's txtAdi.
    t.alanAdi = QStringLiteral("txtDefterTipi");
    t.etiket = QStringLiteral("Defter Tip Adı");
    t.sutunBasligi = QStringLiteral("Defter Tip Tanımları");
    t.bosMesaj = QStringLiteral("YENİ Butonuna Basarak DEFTER TİPİ Bilgisini Yazıniz.");
    t.enterTab = false;
    return t;
}
} // namespace

TfrmCariDefterTipi::TfrmCariDefterTipi(QWidget *parent) : TanimListesi(tanimBilgisi(), parent) {}

} // namespace kv
