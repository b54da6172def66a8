#pragma once
// The debit list of the bulk credit ("Cari Borç Dekont Listesi"): the
// client's debit vouchers in "TL" still open, with what is left of each; the
// ticked ones go into the bulk credit's table ("Kayıtları Al"). It belongs to
// the bulk credit window that opened it and closes with it.

#include <QPointer>
#include <QWidget>

class QPushButton;

namespace kv {

class FunctionKeys;
class Grid;
class RowModel;
class TfrmAlacakToplu;

class TfrmCariBorcDList : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmCariBorcDList(TfrmAlacakToplu *alacakToplu);
    ~TfrmCariBorcDList() override;

    Grid *grBorclar;
    RowModel *QryCariBorcDList;
    QPushButton *btnKayitlariAl;
    QPushButton *btnKapat;

    /// Reads the open debits of the bulk credit's client.
    void listele();
    /// Hands the ticked rows, in the list's order, to the bulk credit; then closes.
    void btnKayitlariAlClick();

private:
    QPointer<TfrmAlacakToplu> m_alacakToplu;
    FunctionKeys *m_keys;
};

} // namespace kv
