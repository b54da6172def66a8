#pragma once
// What the client record card and the card duplication window share: every
// field of a client row, its pickers, its typing rules and the insert of a
// new client with its code. The record card adds editing and deleting; the
// duplication window only inserts a copy.

#include "data/uGirisFormu.h"
#include "platform/EntryFields.h"

#include <QVariantMap>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace kv {

class AmountEdit;
class DateEdit;
class FixedListCombo;
class TanimSecici;
class UpperLineEdit;

class CariKartFormu : public GirisFormu
{
    Q_OBJECT
public:
    ~CariKartFormu() override;

    QLineEdit *txtCariKod;
    UpperLineEdit *txtUnvanSirket;
    UpperLineEdit *txtAdiSoyadi;
    TanimSecici *txtCariTipi;
    TanimSecici *txtCariCalDrm;
    TanimSecici *txtDefterTipi;
    /// "Aktif", "Pasif"
    FixedListCombo *txtKayitDurumu;
    QLabel *lblMuhasebeUcret;
    AmountEdit *txtMuhasebeUcret;
    DateEdit *txtBaslamaTarihi;
    UpperLineEdit *txtDosyaNumarasi;
    FixedListCombo *txtParaAdi;
    QTabWidget *pcBilgiler;
    QLineEdit *txtIkmAdres, *txtIsAdres, *txtWebAdres, *txtEMail;
    QLineEdit *txtIsTelefon, *txtFaxTelefon, *txtCepTelefon1, *txtCepTelefon2;
    QLineEdit *txtIli, *txtIlcesi, *txtVergiDairesi, *txtVergiNo;
    QLineEdit *txtBankaAdi1, *txtSubeAdi1, *txtSubeKod1, *txtHesapNo1, *txtIbanNo1, *txtSwiftKod1;
    QLineEdit *txtBankaAdi2, *txtSubeAdi2, *txtSubeKod2, *txtHesapNo2, *txtIbanNo2, *txtSwiftKod2;
    MemoEdit *txtIlgiliNot;
    QToolButton *btnCariTipiEkle;
    QToolButton *btnCariCalDrmEkle; ///< record card only
    QToolButton *btnCariGrubuEkle;  ///< beside the book type
    QPushButton *btnKaydet;
    QPushButton *BtnKapat;

    /// Fills every field from a TBLCARIKAYIT row (field name -> value).
    void alanlariDoldur(const QVariantMap &row);
    /// Reads the row with that ID through QryCariKayitBul; empty when there is none.
    static QVariantMap cariOku(qint64 id);

    /// Opens a definition window ("TfrmCariTipi", ...) and refreshes the pickers after it.
    void tanimAc(const QString &pencere);

protected:
    /// cogaltma: the duplication window's variant of the fields.
    CariKartFormu(QLatin1StringView formAdi, bool cogaltma, QWidget *parent);
    void gosterildi() override;
    void closeEvent(QCloseEvent *e) override;

    /// The values written, by column, as the save takes them from the fields.
    QVariantMap kolonDegerleri() const;
    /// The required fields and, for a new client, the unique title. Each
    /// refusal shows its message and focuses its field.
    bool zorunluKontrol(bool yeniKayit);
    /// Refuses (KorumaRed) a title another client already has.
    void unvanKontrol(fb::Transaction &tr, const QString &unvan);
    /// Inserts a new client with the next client code; returns its ID and code.
    qint64 ekle(fb::Transaction &tr, const QVariantMap &degerler, QString *kod);
    void guncelle(fb::Transaction &tr, const QVariantMap &degerler, qint64 id);
    /// Empties the fields for a new client.
    void alanlariTemizle();
    /// The client list and every client picker after a write.
    static void cariPencereleriniYenile();

private:
    bool m_cogaltma;
};

} // namespace kv
