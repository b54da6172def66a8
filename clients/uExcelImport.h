#pragma once
// The import of a client list from a spreadsheet ("EXCELDEN YÜKLE"): writes
// the template workbook, loads a filled workbook (.xlsx or .xls) into a grid
// for review, where rows can be removed, and saves every row as a client
// with its opening movement in one document.
//
// A modal window (kv::Windows name "TfrmExcelImport"), freed when it closes.
// The rows live only in the window until they are saved.

#include "clients/ExcelAktarim.h"
#include "data/uKayit.h"

#include <QDialog>

#include <functional>

class QAction;
class QToolBar;

namespace kv {

class FunctionKeys;
class Grid;
class RowModel;

class TfrmExcelImport : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmExcelImport(QWidget *parent = nullptr);
    ~TfrmExcelImport() override;

    QToolBar *UstKomut;
    QAction *barSablon, *barYukle, *barKaydet, *barKapat;
    Grid *grCariler;
    /// The in-memory table behind the grid (UNVANSIRKET, DEFTERTIPI,
    /// ISTELEFON, CEPTEL1, BORCTUTAR, ALACAKTUTAR).
    RowModel *dxMemCari;

    /// "Şablon": the grid as an XLSX workbook (the header alone when it is empty).
    bool barSablonClick();
    /// "Yükle": empties the grid, asks for a workbook and reads it into the
    /// grid; a workbook that cannot be read is reported and leaves the grid
    /// empty. False when nothing was loaded.
    bool barYukleClick();
    /// Loads the workbook at path as "Yükle" does after the file dialog.
    bool yukle(const QString &path);
    /// "Kaydet": the rows as clients with their opening movements, after the
    /// confirmation; a list once saved is not saved again.
    Sonuc barKaydetClick();

    /// The rows of the grid as the save takes them.
    QVector<AktarimSatiri> satirlar() const;

    /// The open dialog (parent) -> the chosen path, empty when cancelled.
    /// Tests set one; nullptr restores the dialog.
    using DosyaSecici = std::function<QString(QWidget *parent)>;
    static void setDosyaSecici(DosyaSecici secici);

private:
    FunctionKeys *m_keys;
    bool m_aktarildi = false; ///< the rows shown were saved
};

} // namespace kv
