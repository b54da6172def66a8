// kv::Grid::exportXlsx: the grid as the user sees it, written with libxlsxwriter.

#include "platform/DisplayFormat.h"
#include "platform/grid/Grid.h"
#include "platform/grid/GridModel.h"
#include "platform/grid/GridParts.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QTableView>

#include <xlsxwriter.h>

#include <cstdio>

namespace kv {

namespace {

// Copies only the valid parts and leaves the others at zero, so a date alone carries midnight.
// Milliseconds go into the fraction of the seconds: 5 s and 250 ms become 5.25.
lxw_datetime toLxw(const QDate &d, const QTime &t)
{
    lxw_datetime x{};
    if (d.isValid()) {
        x.year = d.year();
        x.month = d.month();
        x.day = d.day();
    }
    if (t.isValid()) {
        x.hour = t.hour();
        x.min = t.minute();
        x.sec = t.second() + t.msec() / 1000.0;
    }
    return x;
}

// Picks out values that are numeric by type, so a text column holding an int is still written as a
// number. Text that merely looks like a number is not included.
bool isNumberType(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

} // namespace

// Writes a caption row and then the shown rows in view order, with typed cells where possible so
// the spreadsheet can calculate with them. On failure it returns false and fills error when one is
// given.
bool Grid::exportXlsx(const QString &path, QString *error) const
{
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    const auto &cols = columns();
    QVector<int> out; // logical columns, left to right
    // v runs over the positions on screen and logicalIndex() turns each into an index into cols,
    // so columns the user has dragged come out in their new order. Below, sheet columns are
    // positions in out, while the model is asked by the logical index stored there.
    for (int v = 0; v < cols.size(); ++v) {
        const int logical = m_header->logicalIndex(v);
        const GridColumn &c = cols[logical];
        if (!m_view->isColumnHidden(logical) && c.kind != GridColumn::Kind::Filler
            && c.kind != GridColumn::Kind::Button)
            out << logical;
    }
    const int rows = rowCount();
    // The caption takes one row of the sheet, so with a limit of 1,048,576 rows the grid may hold
    // at most 1,048,575.
    if (rows + 1 > LXW_ROW_MAX)
        return fail(QStringLiteral("too many rows for one worksheet (%1)").arg(rows));

    const QFileInfo target(path);
    if (!QDir().mkpath(target.absolutePath()))
        return fail(QStringLiteral("cannot create folder %1").arg(target.absolutePath()));
    // Written beside the target and renamed over it at the end, so a failed
    // export never leaves a broken or half-written file under the user's name.
    const QString temp = target.absolutePath() + QStringLiteral("/.") + target.fileName()
                         + QStringLiteral(".part");
    QFile::remove(temp);
    const QByteArray tempName = QFile::encodeName(temp);

    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE; // rows go out one by one: any size in little memory
    options.use_zip64 = LXW_TRUE;
    lxw_workbook *wb = workbook_new_opt(tempName.constData(), &options);
    if (!wb)
        return fail(QStringLiteral("cannot create %1").arg(temp));
    lxw_worksheet *ws = workbook_add_worksheet(wb, nullptr);

    lxw_format *bold = workbook_add_format(wb);
    format_set_bold(bold);
    lxw_format *dateFmt = workbook_add_format(wb);
    format_set_num_format(dateFmt, "dd.mm.yyyy");
    lxw_format *timeFmt = workbook_add_format(wb);
    format_set_num_format(timeFmt, "hh:mm");
    lxw_format *dateTimeFmt = workbook_add_format(wb);
    format_set_num_format(dateTimeFmt, "dd.mm.yyyy hh:mm:ss");

    QVector<lxw_format *> numberFmt(out.size(), nullptr);
    for (int i = 0; i < out.size(); ++i) {
        const GridColumn &c = cols[out[i]];
        // Lookup and displayText columns are written as text and need no number format. For the
        // others blankZero is passed into the format, so a zero stays a real number in the file.
        if (c.kind == GridColumn::Kind::Number && !c.lookup && !c.displayText) {
            numberFmt[i] = workbook_add_format(wb);
            format_set_num_format(numberFmt[i],
                                  excelNumberFormat(c.format, c.blankZero).toUtf8().constData());
        }
        // Takes about 7 pixels for one character: a 100 pixel column becomes 14.3 characters wide,
        // and anything under 28 pixels is raised to 4.
        const double chars = qMax(4.0, m_view->columnWidth(out[i]) / 7.0);
        worksheet_set_column(ws, lxw_col_t(i), lxw_col_t(i), chars, nullptr);
    }

    lxw_error err = LXW_NO_ERROR;
    // Keeps the first error, so a later one cannot hide the cause. The row loop ends once err is
    // set, after the row in hand.
    auto check = [&err](lxw_error e) {
        if (e != LXW_NO_ERROR && err == LXW_NO_ERROR)
            err = e;
    };
    for (int i = 0; i < out.size(); ++i)
        check(worksheet_write_string(ws, 0, lxw_col_t(i), cols[out[i]].caption.toUtf8().constData(),
                                     bold));

    // With constant_memory a finished row cannot be written to again, so the cells must go out
    // from the top row down.
    for (int r = 0; r < rows && err == LXW_NO_ERROR; ++r) {
        const int src = m_model->sourceRow(r);
        const lxw_row_t xr = lxw_row_t(r + 1);
        for (int i = 0; i < out.size(); ++i) {
            const int col = out[i];
            const GridColumn &c = cols[col];
            const lxw_col_t xc = lxw_col_t(i);
            const QVariant v = m_model->cellValue(src, col);
            // The raw value here may be a key or a code, so the text the user sees goes out
            // instead. It is cut to 32,767 characters, the most a worksheet cell can hold.
            if (c.lookup || c.displayText) {
                const QString t = m_model->cellText(src, col);
                if (!t.isEmpty())
                    check(worksheet_write_string(ws, xr, xc, t.left(32767).toUtf8().constData(), nullptr));
                continue;
            }
            if (!v.isValid() || v.isNull())
                continue;
            switch (v.typeId()) {
            case QMetaType::QDate: {
                lxw_datetime dt = toLxw(v.toDate(), QTime());
                check(worksheet_write_datetime(ws, xr, xc, &dt, dateFmt));
                continue;
            }
            case QMetaType::QDateTime: {
                const QDateTime d = v.toDateTime();
                lxw_datetime dt = toLxw(d.date(), d.time());
                check(worksheet_write_datetime(ws, xr, xc, &dt,
                                               c.kind == GridColumn::Kind::Date ? dateFmt : dateTimeFmt));
                continue;
            }
            case QMetaType::QTime:
                // A time of day is the fraction of a day in a spreadsheet.
                check(worksheet_write_number(ws, xr, xc,
                                             v.toTime().msecsSinceStartOfDay() / 86400000.0, timeFmt));
                continue;
            default:
                break;
            }
            // Comes before the number test because a flag may be stored as 0 or 1, which would
            // otherwise be written as a plain number.
            if (c.kind == GridColumn::Kind::Check) {
                check(worksheet_write_boolean(ws, xr, xc, GridModel::isTrue(v), nullptr));
            } else if (c.kind == GridColumn::Kind::Number || isNumberType(v)) {
                bool ok = false;
                const double d = v.toDouble(&ok);
                if (ok)
                    check(worksheet_write_number(ws, xr, xc, d, numberFmt[i]));
                else
                    check(worksheet_write_string(ws, xr, xc, v.toString().left(32767).toUtf8().constData(),
                                                 nullptr));
            } else {
                const QString t = m_model->cellText(src, col);
                if (!t.isEmpty())
                    check(worksheet_write_string(ws, xr, xc, t.left(32767).toUtf8().constData(), nullptr));
            }
        }
    }
    // Closing also frees the workbook, so it runs even after a failed write, and it has to finish
    // before the temporary file is renamed or removed.
    const lxw_error closeErr = workbook_close(wb);
    if (err == LXW_NO_ERROR)
        err = closeErr;
    if (err != LXW_NO_ERROR) {
        QFile::remove(temp);
        return fail(QString::fromUtf8(lxw_strerror(err)));
    }
    if (std::rename(tempName.constData(), QFile::encodeName(target.absoluteFilePath()).constData())
        != 0) {
        QFile::remove(temp);
        return fail(QStringLiteral("cannot replace %1").arg(path));
    }
    return true;
}

} // namespace kv
