#pragma once
// The freelance receipt as the database keeps it: the computation of its
// amounts from the gross fee and the two rates, and the document that writes
// and removes one receipt row. No window is needed: the receipt form and the
// tests hand a value to these functions on a transaction.
//
// Every amount is rounded to the kuruş by the money rule (Money::rounded) and
// stored as computed, so that the list, the form and both prints show one
// figure for each amount; the total and the net are sums of rounded amounts.

#include "platform/Money.h"
#include "platform/fb/Fb.h"

#include <QDate>
#include <QString>
#include <QTime>

namespace kv {

/// What the receipt computes.
struct MakbuzTutarlari
{
    Money kdvTutar;    ///< VAT: gross x VAT rate / 100
    Money toplam;      ///< gross + VAT
    Money stopajTutar; ///< withholding: gross x withholding rate / 100
    Money kesinti;     ///< the deductions: the withholding alone
    Money net;         ///< total - deductions
};

/// The amounts of a receipt with this gross fee and these rates (per cent).
MakbuzTutarlari makbuzHesapla(double brut, double kdvOrani, double stopajOrani);

/// The net fee in words (TutarYaziyla of the rounded net).
QString makbuzYaziyla(const MakbuzTutarlari &t);

/// One receipt as the form holds it.
struct SerMesMakbuzu
{
    qint64 id = 0;      ///< 0: a new receipt
    QString kod;        ///< MKOD; a new receipt draws its own
    QDate tarih;        ///< invalid: stored empty
    QTime saat;         ///< invalid: stored empty
    QString islemAyi;   ///< empty: stored empty
    QString makbuzNo;   ///< stored trimmed
    double brut = 0;
    double kdvOrani = 0;
    double stopajOrani = 0;
    QString yaziyla;    ///< the net fee in words, as shown
    QString adiSoyadi;
    QString adres;
    QString vergiDairesi;
    QString vergiNo;
    QString ilgiliNot;
};

struct MakbuzKayitSonucu
{
    qint64 id = 0;
    QString kod;
    MakbuzTutarlari tutarlar;
};

/// Inserts the receipt (a new code, SAVEUSER/SAVEDATE) or updates the row of
/// its ID (its code kept as given, EDITUSER/EDITDATE), with the amounts
/// computed from its gross fee and rates, in the active period. Throws
/// fb::Error, or KayitBulunamadi when the row to update is gone.
MakbuzKayitSonucu makbuzYaz(fb::Transaction &tr, const SerMesMakbuzu &m);

/// Deletes the receipt row; throws KayitBulunamadi when it is gone.
void makbuzSil(fb::Transaction &tr, qint64 id);

} // namespace kv
