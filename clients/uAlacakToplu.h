#pragma once
// The bulk credit: one client credited against several of its open debits at
// once. "Borç Dekontları" lists the client's debit vouchers in "TL" that are
// not yet answered in full, "Kayıtları Al" takes the ticked ones into the
// table as credits of what is still open, and "Kaydet" writes one credit
// ("AD") per row, booked to the debt's month, in one transaction, then
// closes. While the table holds rows the client cannot be changed.

#include "data/uGirisFormu.h"

#include <QPointer>

class QLabel;
class QPushButton;

namespace kv {

class Grid;
class LookupCombo;
class RowModel;
class TfrmCariBorcDList;

class TfrmAlacakToplu : public GirisFormu
{
    Q_OBJECT
public:
    explicit TfrmAlacakToplu(QWidget *parent = nullptr);

    QLabel *lblCariSec;
    LookupCombo *txtUnvanSirket;
    RowModel *memTopluAlacak;
    Grid *grTopluAlacak;
    QPushButton *btnBorcDekontlari; ///< "Borç Dekontları"
    QPushButton *btnKaydet;
    QPushButton *btnKapat;

    /// Empties the table and shows the client's open debits; null without a client.
    TfrmCariBorcDList *btnBorcDekontlariClick();
    /// The debit list's delivery: one credit row per debit row given (fields
    /// of the list: ISLEMAYI, ISLEMADI, ACIKLAMA, KALAN, DOVIZ).
    void borclariAl(const QVector<QVariantMap> &borclar);
    /// Writes the credits, then closes (not after a refusal).
    Sonuc btnKaydetClick();

    qint64 cariId() const;

private:
    void tabloDegisti();
    QPointer<TfrmCariBorcDList> m_liste;
};

} // namespace kv
