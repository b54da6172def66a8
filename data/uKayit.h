#pragma once
// The one save and delete protocol every writing window follows: the guards in
// the order the command states, one transaction for the whole document, the
// notices, and the refresh of the open windows the write touched.
//
// A refused guard shows its message and ends the command with nothing written
// and nothing refreshed. A document is all or nothing: any failure rolls every
// row of it back and the form keeps what it had (the new ID and codes are
// taken into the form only after the commit). An update or delete that must
// touch a row and touches none is a failure. A document that collides with one
// saved at the same moment on another PC (a code drawn twice, a lock conflict)
// is rolled back and written again.

#include "platform/Messages.h"
#include "platform/fb/Fb.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVector>
#include <functional>
#include <stdexcept>

namespace kv {

/// The guards and checks of a command, in the order the command runs them.
enum class Koruma {
    D, ///< DonemGunSay: the active period is longer than 1500 days
    W, ///< period window: the day the form was shown lies outside the active period
    G, ///< guest test: "Misafir" may not save or delete
    Z, ///< the form's required-field checks
    K  ///< Kesinlestirme: the record date lies inside the active lock range
};

/// The guard order of a save or delete command ("TfrmKasaTahsilat.btnKaydetClick").
/// Commands not in the table run D W G Z K for a save and G K for a delete.
QVector<Koruma> korumaSirasi(const QString &komut);

// The guards themselves; each returns true when the command may go on and
// otherwise shows its message.
bool DonemGunSay();
/// txtTarihKont: the date the form was shown.
bool DonemPenceresi(const QDate &txtTarihKont);
bool MisafirKontrol();
/// Reads KontrolTarihi; re-reads the lock row into KesinBaslama/KesinBitis/KesinDurum.
bool Kesinlestirme();
/// True when the date lies inside the lock range of the row last read (bounds inclusive).
bool kilitliTarih(const QDate &d);
/// Re-reads the lock row on the given transaction.
void kesinlestirmeOku(fb::Transaction &tr);

/// Thrown inside a document when a check refuses what the document finds in
/// the database (the stored date of an edited row is locked, the box went to
/// another user, the name was taken on another PC meanwhile). It carries its
/// message: the protocol rolls the document back and shows it afterwards, so
/// that no row stays locked while the user reads it. No document shows a
/// message itself.
class KorumaRed : public std::runtime_error
{
public:
    /// A refusal without a message of its own.
    KorumaRed() : std::runtime_error("guard refused") {}
    /// sonra runs after the message has been shown (a form puts the focus back
    /// on the field); it must not touch the database.
    KorumaRed(const QString &metin, const QString &baslik, msg::Icon ikon = msg::Icon::Warning,
              std::function<void()> sonra = {})
        : std::runtime_error(metin.toStdString()), m_sonra(std::move(sonra))
    {
        m_mesaj.text = metin;
        m_mesaj.caption = baslik;
        m_mesaj.icon = ikon;
    }
    const msg::Message &mesaj() const { return m_mesaj; }
    const std::function<void()> &sonra() const { return m_sonra; }

private:
    msg::Message m_mesaj;
    std::function<void()> m_sonra;
};

/// Thrown inside a document when an update or delete found no row to touch.
class KayitBulunamadi : public std::runtime_error
{
public:
    explicit KayitBulunamadi(const QString &what = QString())
        : std::runtime_error(what.toStdString()) {}
};

/// Thrown inside a document when a row the form loaded was changed on another
/// PC since (its version is no longer the one loaded): the save is refused
/// with kayitDegistiMetni(), so that one PC's edit never silently overwrites
/// another's. belgeYaz ends such a document as BelgeSonucu::Degisti.
class KayitDegisti : public KorumaRed
{
public:
    KayitDegisti();
};
/// "Bu kayıt, siz açtıktan sonra başka bir bilgisayarda değiştirilmiş. ..."
QString kayitDegistiMetni();
QString kayitDegistiBasligi();

/// Inside a document: the stored date of a row is checked against the lock
/// range as well (an edit may not move a locked row out, a delete may not
/// remove one). Throws KorumaRed with the lock message.
void kilitKontrol(fb::Transaction &tr, const QDate &storedDate);
/// The lock message as a refusal (for a document that checks several dates
/// against a lock row it read once).
KorumaRed kilitReddi();

/// Runs a check of a document before the document (on the query transaction),
/// so that the user hears of a refusal before a confirmation: a refusal
/// (KorumaRed) is shown and false returned. A database error lets the command
/// go on: the document runs the check again and reports the error.
bool onceKontrol(const std::function<void(fb::Transaction &)> &kontrol);

/// Inside a document, before it writes: an amount beyond kMaxAmount (the
/// stored sums would no longer be exact) is refused: throws KorumaRed with
/// its message, shown after the rollback.
void tutarKontrol(double tutar);

/// Runs an UPDATE or DELETE that must touch at least one row; throws
/// KayitBulunamadi when it touched none.
qint64 sayili(fb::Query &q);

enum class Sonuc { Reddedildi, Kaydedildi, Kaydedilmedi, Vazgecildi };

struct KayitIstegi
{
    /// Names the guard order (korumaSirasi); ignored when korumalar is set.
    QString komut;
    QVector<Koruma> korumalar;
    /// txtTarihKont, the day the form was shown (W).
    QDate formTarihi;
    /// The record date (K). Invalid: K is skipped.
    QDateTime kayitTarihi;
    /// First step of Z: every amount and date field holds a text that can be
    /// stored (the entry-form base fills it; shows its own message).
    std::function<bool()> alanlar;
    /// Z: the form's required-field checks (each shows its own message).
    std::function<bool()> zorunlu;
    /// The hidden ID field is not empty: the document updates.
    bool duzenleme = false;
    /// The document: every row, in one transaction. May run more than once.
    std::function<void(fb::Transaction &)> yaz;
    /// After the commit: the form takes the new ID, codes and numbers.
    std::function<void()> kaydedildi;
    /// Refreshes of the open windows, after the guards passed (success or failure).
    std::function<void()> yenile;
    /// Show the saved notice (a bulk form that reports itself may turn it off).
    bool bildirim = true;
};

struct SilmeIstegi
{
    QString komut;
    QVector<Koruma> korumalar;
    QDateTime kayitTarihi;
    QString onayMetni = QStringLiteral("KAYIT SİLİNECEKTİR. SİLİNSİN Mİ?");
    QString onayBasligi = QStringLiteral("KAYIT SİLME");
    bool onaySor = true;
    /// Z of a delete whose order has one: a check of its own (each shows its
    /// own message); empty passes.
    std::function<bool()> zorunlu;
    /// Deletes the linked rows first, then the row itself.
    std::function<void(fb::Transaction &)> sil;
    /// After the commit (the form closes).
    std::function<void()> silindi;
    std::function<void()> yenile;
};

/// How a document ended.
struct BelgeSonucu
{
    /// Degisti: a row the form loaded was changed on another PC meanwhile
    /// (KayitDegisti); a refusal, shown like Reddedildi.
    enum Durum { Yazildi, Hata, Bulunamadi, Reddedildi, Degisti };
    Durum durum = Hata;
    QString hata;   ///< the database's message for Hata
    /// Hata: the link to the database dropped and could not be made again.
    bool baglantiKoptu = false;
    /// Hata: the link dropped during the commit; the rows may have been stored.
    bool kayitBelirsiz = false;
    int deneme = 0; ///< how many times it was written (collisions retried)
    /// Reddedildi: the refusal's message (empty text: none), shown by
    /// reddiGoster after the rollback.
    msg::Message red;
    std::function<void()> redSonrasi;
};

/// Shows the refusal's message of a document that ended Reddedildi or
/// Degisti (nothing for any other end). kaydet and sil call it; a caller of belgeYaz with a
/// window does too.
void reddiGoster(const BelgeSonucu &r);

/// Runs a document in one transaction (the query transaction unless given),
/// ended with a hard commit on success and a rollback on any failure; written
/// again after a collision with another PC (a unique code drawn twice, a
/// deadlock or lock conflict) for as long as the budget (tekrarSuresi) lasts,
/// waits for locked rows included. No guard, notice, message or refresh: while
/// it runs the message layer counts as inside a document (msg::DocumentScope),
/// and the wait cursor shows (msg::BusyScope). Never throws.
BelgeSonucu belgeYaz(const std::function<void(fb::Transaction &)> &yaz, fb::Transaction *islem = nullptr);

/// Why a document failed, in one line, when the user can act on it (the
/// server out of reach, a full disk, a read-only file, a link lost during the
/// commit); empty otherwise.
QString kayitHatasiNedeni(const BelgeSonucu &r);

/// Runs a save. Never throws.
Sonuc kaydet(const KayitIstegi &istek);
/// Runs a delete. Never throws.
Sonuc sil(const SilmeIstegi &istek);

/// The transaction documents run in (the data module's query transaction);
/// tests may point it elsewhere.
fb::Transaction &belgeIslemi();
void setBelgeIslemi(fb::Transaction *tr);

/// How long a document that keeps colliding with documents of other PCs is
/// written again before it counts as failed; a wait for rows another PC holds
/// fits inside it.
constexpr int kTekrarSuresiMs = 20000;
/// The budget in force (kTekrarSuresiMs unless a test shortened it).
int tekrarSuresi();
/// Sets the budget; 0 puts kTekrarSuresiMs back.
void setTekrarSuresi(int ms);

} // namespace kv
