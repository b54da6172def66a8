#pragma once
// The fee list ("Muhasebe Ücret Listesi"): every client, active and passive,
// by file number, with its monthly accounting fee and the fees' sum. A modal
// window of the client list, for administrators; it reads the clients through
// a query of its own, so opening and closing it leaves the client list's rows,
// order and state selection as they were. For any other user type the fee is
// neither read nor shown.

#include <QDialog>

class QPushButton;

namespace kv {

class DataQuery;
class Grid;

class TfrmMuhasebeUcreti : public QDialog
{
    Q_OBJECT
public:
    /// parent: the client list that owns it. Selects the clients at once.
    explicit TfrmMuhasebeUcreti(QWidget *parent = nullptr);
    ~TfrmMuhasebeUcreti() override;

    Grid *grMuhasebeUcreti;
    QPushButton *btnExcel;
    QPushButton *btnKapat;

    /// Every client by file number (the fee only for an administrator).
    void listele();
    /// XLSX export of the grid; false when cancelled or not written.
    bool btnExcelClick();
    /// The card of the row's client for editing, owned by this window;
    /// nothing when the client cannot be read.
    void kartAc(int row);

    DataQuery *sorgu() const { return m_sorgu; }

private:
    DataQuery *m_sorgu;
    bool m_ucretGorunur;
};

} // namespace kv
