/*
 * Turns the first sheet of a binary workbook into an XlsxSheet through one FreeXL handle. The
 * steps depend on each other: the file is opened, encryption and sheet count are checked, sheet 0
 * is selected, its dimensions are compared with the limits, and then the cells are fetched row by
 * row. Every outcome leaves through the bitir lambda, while Tutamak closes the handle on return.
 */
#include "platform/XlsReader.h"

#include <freexl.h>

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QTime>

namespace kv {

namespace {

QString freexlHatasi(int rc)
{
    switch (rc) {
    case FREEXL_FILE_NOT_FOUND: return QStringLiteral("dosya bulunamadı");
    case FREEXL_INSUFFICIENT_MEMORY: return QStringLiteral("bellek yetmedi");
    case FREEXL_INVALID_CFBF_HEADER:
    case FREEXL_CFBF_INVALID_SIGNATURE:
    case FREEXL_CFBF_INVALID_SECTOR_SIZE: return QStringLiteral("bir Excel çalışma kitabı değil");
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND: return QStringLiteral("içinde çalışma kitabı yok");
    case FREEXL_UNSUPPORTED_CHARSET:
    case FREEXL_INVALID_CHARACTER: return QStringLiteral("karakter kümesi okunamadı");
    case FREEXL_CRAFTED_FILE: return QStringLiteral("dosya bozuk veya kasten değiştirilmiş");
    default: return QStringLiteral("dosya bozuk (FreeXL hata kodu %1)").arg(rc);
    }
}

/// Closes the handle however the read ends.
struct Tutamak
{
    const void *h = nullptr;
    ~Tutamak()
    {
        if (h)
            freexl_close(h);
    }
};

} // namespace

XlsxSheet XlsReader::readFirstSheet(const QString &path, QString *error, bool *sifreli, const XlsxLimits &limits)
{
    XlsxSheet sayfa;
    QString hata;
    if (sifreli)
        *sifreli = false;
    // The single way out: a non-empty message is stored with the path in front and an empty sheet
    // is returned, so cells gathered before a failure are dropped. An empty message clears *error
    // and returns the sheet.
    auto bitir = [&](const QString &h) {
        if (error)
            *error = h.isEmpty() ? QString() : QStringLiteral("%1: %2").arg(path, h);
        return h.isEmpty() ? sayfa : XlsxSheet();
    };
    if (!QFile::exists(path))
        return bitir(freexlHatasi(FREEXL_FILE_NOT_FOUND));
    Tutamak t;
    const QByteArray yol = QFile::encodeName(path);
    int rc = freexl_open(yol.constData(), &t.h);
    if (rc != FREEXL_OK) {
        // A failed open leaves nothing for Tutamak to close.
        t.h = nullptr;
        return bitir(freexlHatasi(rc));
    }
    unsigned int bilgi = 0;
    if (freexl_get_info(t.h, FREEXL_BIFF_PASSWORD, &bilgi) == FREEXL_OK && bilgi == FREEXL_BIFF_OBFUSCATED) {
        if (sifreli)
            *sifreli = true;
        return bitir(QStringLiteral("çalışma kitabı şifreli"));
    }
    unsigned int sayfaSayisi = 0;
    if (freexl_get_info(t.h, FREEXL_BIFF_SHEET_COUNT, &sayfaSayisi) != FREEXL_OK || sayfaSayisi == 0)
        return bitir(QStringLiteral("çalışma kitabında sayfa yok"));
    if ((rc = freexl_select_active_worksheet(t.h, 0)) != FREEXL_OK)
        return bitir(freexlHatasi(rc));
    unsigned int satirlar = 0;
    unsigned short kolonlar = 0;
    if ((rc = freexl_worksheet_dimensions(t.h, &satirlar, &kolonlar)) != FREEXL_OK)
        return bitir(freexlHatasi(rc));
    // Checked before the first cell is fetched, so an oversized sheet costs no cell loop.
    if (satirlar > unsigned(limits.maxRows) || kolonlar > limits.maxColumns)
        return bitir(QStringLiteral("sayfa çok büyük (%1 satır, %2 sütun)").arg(satirlar).arg(kolonlar));
    qint64 degerler = 0;
    for (unsigned int r = 0; r < satirlar; ++r) {
        for (unsigned short c = 0; c < kolonlar; ++c) {
            FreeXL_CellValue v;
            if ((rc = freexl_get_cell_value(t.h, r, c, &v)) != FREEXL_OK)
                return bitir(freexlHatasi(rc));
            QVariant deger;
            switch (v.type) {
            // Integers are widened so that callers meet one numeric type: a stored 5 arrives as
            // 5.0.
            case FREEXL_CELL_INT: deger = double(v.value.int_value); break;
            case FREEXL_CELL_DOUBLE: deger = v.value.double_value; break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT: deger = QString::fromUtf8(v.value.text_value); break;
            // FreeXL hands dates and times over as text, e.g. "2026-04-10", which is parsed back
            // into Qt types here and in the two cases below.
            case FREEXL_CELL_DATE: deger = QDate::fromString(QString::fromLatin1(v.value.text_value), Qt::ISODate); break;
            case FREEXL_CELL_DATETIME:
                deger = QDateTime::fromString(QString::fromLatin1(v.value.text_value), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
                break;
            case FREEXL_CELL_TIME: deger = QTime::fromString(QString::fromLatin1(v.value.text_value), Qt::ISODate); break;
            default: break;
            }
            // A cell of a type not listed above leaves deger unset. It is neither stored nor
            // counted, so it does not widen the sheet.
            if (!deger.isValid())
                continue;
            // With a limit of 100 values, the 100th is stored and the 101st ends the read.
            if (++degerler > limits.maxValues)
                return bitir(QStringLiteral("sayfada çok fazla değer var"));
            sayfa.set(int(r), int(c), deger);
        }
    }
    return bitir(QString());
}

} // namespace kv
