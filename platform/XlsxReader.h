#pragma once
// Reads the cell values of an XLSX workbook (the zip container and its XML
// parts), without a spreadsheet program.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

struct zip;

namespace kv {

class XlsxReader
{
public:
    XlsxReader() = default;
    explicit XlsxReader(const QString &path) { open(path); }
    ~XlsxReader();
    XlsxReader(const XlsxReader &) = delete;
    XlsxReader &operator=(const XlsxReader &) = delete;

    /// Opens a workbook and reads its sheet list, shared strings and styles.
    /// False (see errorString()) when the file is missing or not a workbook.
    bool open(const QString &path);
    void close();
    bool isOpen() const { return m_zip != nullptr; }
    QString errorString() const { return m_error; }

    QStringList sheetNames() const { return m_sheetNames; }
    int sheetCount() const { return m_sheetNames.size(); }

    /// The cells of a sheet: row i is the sheet's row i + 1 and every row is
    /// as wide as the widest, so a value sits at [row - 1][column - 1]; rows
    /// after the last one holding a value are left out. Values: QString for
    /// text, double for numbers, bool, QDate / QDateTime / QTime for numbers
    /// styled as dates or times, an invalid QVariant for an empty cell.
    /// An unreadable sheet gives no rows and sets errorString().
    QVector<QVariantList> readSheet(int index);
    QVector<QVariantList> readSheet(const QString &name);

    /// The first sheet of a workbook; no rows and *error set on failure.
    static QVector<QVariantList> readFirstSheet(const QString &path, QString *error = nullptr);
    /// A cell as text: numbers without a needless fraction ("5321234567",
    /// "150,5"), dates dd.MM.yyyy, empty cells as empty text.
    static QString cellText(const QVariant &v);

private:
    QByteArray readEntry(const QString &name, bool *ok);
    bool readStyles();
    bool readSharedStrings();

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
