#pragma once
// Small pieces the client windows share: the definition pickers, a grid row
// by its ID, the grid's wheel rule and the reopening of the data module's
// lookups after a write.

#include "platform/LookupCombo.h"
#include "platform/fb/Fb.h"

#include <QPointer>
#include <QSignalBlocker>
#include <QVariantMap>

namespace kv {

class DataQuery;
class Grid;

/// A picker of a definition list (client types, book types, working statuses):
/// the texts of one column of a data module query, in the query's order. The
/// stored text of a client is kept even when no row of the list has it any
/// more (renamed or deleted), so that saving the card again does not lose it.
class TanimSecici : public FixedListCombo
{
    Q_OBJECT
public:
    TanimSecici(DataQuery *query, const QString &field, QWidget *parent = nullptr);
    /// The chosen text; empty when nothing is chosen.
    QString deger() const;
    /// Chooses the text (an empty text clears the choice).
    void setDeger(const QString &text);
    /// Re-reads the list from the query, keeping the choice.
    void listeyiYenile();

private:
    QPointer<DataQuery> m_query;
    QString m_field;
    QString m_secim; // kept across refreshes, even when no row has it any more
};

/// The shown row of grid whose "ID" is id; -1 when no shown row has it.
int idSatiri(const Grid *grid, qint64 id);

/// A turn of the mouse wheel over the grid moves the focused row one up or
/// down instead of scrolling.
void tekerlekSatirGezer(Grid *grid);

/// Runs the query again when it is open, opens it otherwise; a failure leaves
/// it closed (the pickers show an empty list).
void sorguyuYenile(const QString &queryName);
/// Reopens the client lookup behind every client picker.
void cariLookupYenile();

/// COUNT(*) of a statement with its parameters.
qint64 say(fb::Transaction &tr, const QString &sql, const QVariantMap &params = {});

} // namespace kv
