#pragma once
// The bulk statement sender ("WhatsApp Toplu Ekstre Gönder"): the active
// clients with check marks and a find panel; a run sends the chosen statement
// of every marked client the grid lists, in the order shown, through the
// program's WhatsApp sender, and ends with a summary per client: sent, not
// sent with the reason, or skipped (no mobile number, not active). It reads
// the statement window's currency, range, month and note.

#include "clients/uCariEkstreYazdir.h"

#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QStringList>

class QLabel;
class QPushButton;

namespace kv {

class Grid;
class RowModel;
class TfrmCariHarList;
struct WhatsAppSonucu;

class TfrmTopluEktreGonder : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmTopluEktreGonder(TfrmCariHarList *ekstre, QWidget *parent = nullptr);
    ~TfrmTopluEktreGonder() override;

    Grid *grdCariler;
    QPushButton *btnTumunuIsaretle;
    QPushButton *btnTumIsaretiKaldir;
    QPushButton *btnCariEkstreA4;
    QPushButton *btnCariEkstreA5;
    QPushButton *btnAylikEkstre;
    QPushButton *btnKapat;
    QLabel *lblDurum;

    /// Re-reads the active clients.
    void listele();
    /// Marks every listed client that has a mobile number, unmarks the others.
    void tumunuIsaretle();
    void tumIsaretiKaldir();
    /// Starts a run of the print's statement (A4, A5 or monthly). False when
    /// it did not start (a check refused it, or nothing to do).
    bool gonder(EkstreBaskisi tur);
    /// A run is going on (its sends not all reported yet).
    bool calisiyor() const { return m_calisiyor; }

protected:
    void closeEvent(QCloseEvent *e) override;
    void reject() override;

private:
    struct Satir
    {
        qint64 id = 0;
        QString unvan;
    };
    void isaretlerDegisti();
    void siradaki();
    void sonucGeldi(const WhatsAppSonucu &s);
    void bitir();
    void dugmeler();

    QPointer<TfrmCariHarList> m_ekstre;
    RowModel *m_model;
    bool m_calisiyor = false;
    EkstreBaskisi m_tur = EkstreBaskisi::A4;
    EkstreSecimi m_secim;
    QList<Satir> m_sira;         ///< marked clients still to hand over
    QHash<int, QString> m_bekleyen; ///< handed over, not yet reported: number -> title
    QStringList m_gonderilen, m_gonderilemeyen, m_atlanan;
};

} // namespace kv
