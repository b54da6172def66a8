#pragma once
// Reads the cell values of an XLSX workbook (the zip container and its XML
// parts), without a spreadsheet program.

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

struct zip;

namespace kv {

/// What a workbook from outside may hold before it counts as damaged or
/// hostile: the unpacked size of one part, the sheet's extent (Excel's own
/// limits) and the number of values.
struct XlsxLimits
{
    qint64 maxPartBytes = 128ll << 20;
    int maxRows = 1048576;
    int maxColumns = 16384;
    qint64 maxValues = 2000000;
};

/// The values of one sheet, kept sparse: only cells holding a value take
/// memory, however far apart they lie. Rows and columns count from 0; a row
/// reads as wide as the widest, empty cells as invalid QVariants.
class XlsxSheet
{
public:
    /// Rows up to the last one holding a value.
    int size() const { return m_rowCount; }
    int rowCount() const { return m_rowCount; }
    bool isEmpty() const { return m_rowCount == 0; }
    /// Columns up to the last one holding a value in any row.
    int columnCount() const { return m_columnCount; }
    QVariant value(int row, int column) const;
    /// Row `row` as columnCount() values.
    QVariantList row(int row) const;
    QVariantList operator[](int r) const { return row(r); }
    /// The rows holding at least one value, in order.
    QList<int> rowsWithValues() const { return m_rows.keys(); }

private:
    friend class XlsxReader;
    friend class XlsReader;
    void set(int row, int column, const QVariant &v);
    QMap<int, QMap<int, QVariant>> m_rows;
    int m_rowCount = 0;
    int m_columnCount = 0;
};

class XlsxReader
{
public:
    XlsxReader() = default;
    explicit XlsxReader(const QString &path, const XlsxLimits &limits = {}) : m_limits(limits) { open(path); }
    ~XlsxReader();
    XlsxReader(const XlsxReader &) = delete;
    XlsxReader &operator=(const XlsxReader &) = delete;

    void setLimits(const XlsxLimits &limits) { m_limits = limits; }
    /// Opens a workbook and reads its sheet list, shared strings and styles.
    /// False (see errorString()) when the file is missing, not a workbook, or
    /// one of those parts is damaged or larger than the limits.
    bool open(const QString &path);
    void close();
    bool isOpen() const { return m_zip != nullptr; }
    QString errorString() const { return m_error; }

    QStringList sheetNames() const { return m_sheetNames; }
    int sheetCount() const { return m_sheetNames.size(); }

    /// The cells of a sheet. Values: QString for text, double for numbers,
    /// bool, QDate / QDateTime / QTime for numbers styled as dates or times.
    /// A damaged or too large sheet (unreadable XML, a cell past the limits,
    /// a shared text that is not there, too many values) gives no rows and
    /// sets errorString(): nothing of a sheet is half read.
    XlsxSheet readSheet(int index);
    XlsxSheet readSheet(const QString &name);

    /// The first sheet of a workbook; no rows and *error set on failure.
    static XlsxSheet readFirstSheet(const QString &path, QString *error = nullptr, const XlsxLimits &limits = {});
    /// A cell as text: numbers without a needless fraction ("5321234567",
    /// "150,5"), dates dd.MM.yyyy, empty cells as empty text.
    static QString cellText(const QVariant &v);

private:
    enum class Part { Read, Missing, Damaged };
    Part readEntry(const QString &name, QByteArray *data);

    XlsxLimits m_limits;
    struct zip *m_zip = nullptr;
    QString m_error;
    QStringList m_sheetNames;
    QStringList m_sheetPaths;
    QStringList m_shared;
    enum class Style { Plain, Date, DateTime, Time };
    QVector<Style> m_styles; // by the cell's s index
    bool m_date1904 = false;
};

} // namespace kv
