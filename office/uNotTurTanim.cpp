/*
 * Supplies the description from which the shared definition list builds the note type window:
 * table, column, query, captions and the message for an empty name. The one piece of behaviour
 * added is the callback that reports the query as in use while a note window is open.
 */
#include "office/uNotTurTanim.h"
#include "data/PencereAdlari.h"

#include "office/uNotTanim.h"

namespace kv {

namespace {
TanimListesi::Tanim tanimBilgisi()
{
    TanimListesi::Tanim t;
    t.formAdi = pencere::TfrmNotTurTanim;
    t.baslik = QStringLiteral("NOT TÜRÜ TANIMLAMA");
    t.tablo = QStringLiteral("TBLNOTTURU");
    t.kolon = QStringLiteral("TURADI");
    t.sorgu = QStringLiteral("QryNotTurTanim");
    t.alanAdi = QStringLiteral("txtNotTurAdi");
    t.etiket = QStringLiteral("Not Tür Adı");
    t.sutunBasligi = QStringLiteral("Not Tür Adı");
    t.bosMesaj = QStringLiteral("YENİ Butonuna Basarak TÜR ADI Bilgisini Yazıniz.");
    // the note window's type field reads the same query
    t.sorguKullaniliyor = [] { return TfrmNotTanim::acikPencereSayisi() > 0; };
    return t;
}
} // namespace

TfrmNotTurTanim::TfrmNotTurTanim(QWidget *parent) : TanimListesi(tanimBilgisi(), parent) {}

} // namespace kv
