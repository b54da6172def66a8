/*
 * Reads an XLSX workbook, a zip archive of XML parts, into sparse sheets of typed values. open()
 * follows the package's relationships to the workbook part, then collects sheet names and paths,
 * shared texts and the date or time meaning of each cell style. readSheet() relies on those tables
 * to turn raw cell content into text, numbers, booleans, dates and times, so open() has to succeed
 * first. Parts are unpacked by readEntry() under the size limit, and damage or an exceeded limit
 * gives up the whole result with a message instead of returning a partial one.
 */
#include "platform/XlsxReader.h"

#include "platform/DisplayFormat.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QXmlStreamReader>

#include <zip.h>

#include <cmath>

namespace kv {

namespace {

const QString kRelNs = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");

QString attribute(const QXmlStreamReader &x, const char *name)
{
    return x.attributes().value(QLatin1String(name)).toString();
}

// The r:id attribute, whatever prefix the writer gave the namespace.
QString relationId(const QXmlStreamReader &x)
{
    for (const QXmlStreamAttribute &a : x.attributes())
        if (a.name() == QLatin1String("id")
            && (a.namespaceUri() == kRelNs || a.qualifiedName().endsWith(QLatin1String(":id"))))
            return a.value().toString();
    return QString();
}

QString folderOf(const QString &path)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : path.left(slash);
}

// Archive entries are named from the root without a leading slash, so a target is brought to that
// form: "worksheets/sheet1.xml" in "xl" becomes "xl/worksheets/sheet1.xml", and "/xl/styles.xml"
// becomes "xl/styles.xml". cleanPath also resolves "../" steps.
QString resolveTarget(const QString &baseFolder, const QString &target)
{
    if (target.startsWith(QLatin1Char('/')))
        return QDir::cleanPath(target.mid(1));
    return QDir::cleanPath(baseFolder.isEmpty() ? target : baseFolder + QLatin1Char('/') + target);
}

struct Rel
{
    QString id, type, target;
};

// Targets come back already resolved against baseFolder. Empty input, which readEntry leaves for
// an absent part, yields an empty list, and the callers then keep their default paths.
QVector<Rel> parseRels(const QByteArray &xml, const QString &baseFolder)
{
    QVector<Rel> out;
    QXmlStreamReader x(xml);
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("Relationship"))
            out.append({attribute(x, "Id"), attribute(x, "Type"),
                        resolveTarget(baseFolder, attribute(x, "Target"))});
    }
    return out;
}

// Column number (0-based) of a cell reference such as "AB12"; -1 when it has
// no letters, -2 when its letters go past maxColumns.
int columnOfRef(QStringView ref, int maxColumns)
{
    qint64 col = 0;
    int i = 0;
    for (; i < ref.size(); ++i) {
        const QChar c = ref[i].toUpper();
        if (c < QLatin1Char('A') || c > QLatin1Char('Z'))
            break;
        // Letters are digits 1 to 26 in base 26. For "AB12", A gives 1, then B gives 1 * 26 + 2 =
        // 28, returned as 27 counting from 0. Testing the limit inside the loop stops a long run
        // of letters before it can overflow.
        col = col * 26 + (c.unicode() - u'A' + 1);
        if (col > maxColumns)
            return -2;
    }
    return i == 0 ? -1 : int(col - 1);
}

// Row number (1-based) of a cell reference; -1 when it has none, -2 when it
// is past maxRows.
int rowOfRef(QStringView ref, int maxRows)
{
    // Skips the letters and takes the rest as the number: "AB12" gives 12. Trailing characters
    // that are not digits make the conversion fail, which counts as having no row.
    int i = 0;
    while (i < ref.size() && ref[i].isLetter())
        ++i;
    bool ok = false;
    const qint64 r = ref.mid(i).toLongLong(&ok);
    if (!ok || r <= 0)
        return -1;
    return r > maxRows ? -2 : int(r);
}

// Reads the text runs of the current element (<si> or <is>), skipping the
// phonetic runs a Japanese workbook may carry.
QString readRuns(QXmlStreamReader &x)
{
    QString text;
    // The name is kept because x.name() changes as the reader moves on. Runs are joined without a
    // separator, so formatted pieces "Ab" and "c" give "Abc". The reader is left on the closing
    // tag, where the caller's own loop carries on.
    const QString end = x.name().toString();
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            // A phonetic run has its own text elements, which would otherwise be added to the
            // visible text.
            if (x.name() == QLatin1String("rPh")) {
                x.skipCurrentElement();
            } else if (x.name() == QLatin1String("t")) {
                text += x.readElementText();
            }
        } else if (x.isEndElement() && x.name() == end) {
            break;
        }
    }
    return text;
}

enum class FormatKind { Plain, Date, DateTime, Time };

// Built-in number formats are known by their number and need no format code in the styles part, so
// the date and time ones are listed here. An id outside these ranges is read as a plain number.
FormatKind classifyBuiltin(int id)
{
    if ((id >= 14 && id <= 17) || (id >= 27 && id <= 36) || (id >= 50 && id <= 58))
        return FormatKind::Date;
    if ((id >= 18 && id <= 21) || (id >= 45 && id <= 47))
        return FormatKind::Time;
    if (id == 22)
        return FormatKind::DateTime;
    return FormatKind::Plain;
}

FormatKind classifyCode(const QString &code)
{
    // Only the first section decides; quoted text, [colours]/[$locale] and
    // escaped characters are not format letters.
    QString plain;
    bool quoted = false;
    for (int i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (quoted) {
            if (c == QLatin1Char('"'))
                quoted = false;
            continue;
        }
        if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char('\\') || c == QLatin1Char('_') || c == QLatin1Char('*')) {
            // These signs take the next character as a literal or as a width or fill character, so
            // it is skipped too: the d in "0\d" does not make a date.
            ++i;
        } else if (c == QLatin1Char('[')) {
            // Elapsed time ([h], [mm], [ss]) still means a time.
            const int close = code.indexOf(QLatin1Char(']'), i);
            // "[h]:mm" keeps its h and ends as a time, whereas "[Red]0" is dropped whole, so the d
            // of "red" is not taken for a day. With no closing bracket, the rest of the code is
            // consumed and the loop ends.
            const QString inner = code.mid(i + 1, close < 0 ? -1 : close - i - 1).toLower();
            if (!inner.isEmpty() && (inner[0] == QLatin1Char('h') || inner[0] == QLatin1Char('m')
                                     || inner[0] == QLatin1Char('s'))
                && inner.count(inner[0]) == inner.size())
                plain += inner;
            i = close < 0 ? code.size() : close;
        } else if (c == QLatin1Char(';')) {
            break;
        } else {
            plain += c.toLower();
        }
    }
    if (plain.contains(QLatin1String("general")))
        return FormatKind::Plain;
    // The letter m is ambiguous, month or minute, so y, d, h and s are tested first. "mm:ss" is a
    // time through its s; "mmm" alone is a date; "0 m" has a digit placeholder and stays a plain
    // number.
    const bool date = plain.contains(QLatin1Char('y')) || plain.contains(QLatin1Char('d'));
    const bool time = plain.contains(QLatin1Char('h')) || plain.contains(QLatin1Char('s'));
    if (date && time)
        return FormatKind::DateTime;
    if (date || (plain.contains(QLatin1Char('m')) && !time && !plain.contains(QLatin1Char('0'))
                 && !plain.contains(QLatin1Char('#'))))
        return FormatKind::Date;
    if (time)
        return FormatKind::Time;
    return FormatKind::Plain;
}

QTime timeOfFraction(double serial)
{
    const double frac = serial - std::floor(serial);
    // The fraction of a day is rounded to whole seconds: 0.75 gives 64800, which is 18:00. A
    // fraction just under 1 can round up to 86400, which addSecs would wrap to 00:00, so it is
    // held at 23:59:59.
    qint64 secs = qint64(std::llround(frac * 86400.0));
    if (secs >= 86400)
        secs = 86399;
    return QTime(0, 0).addSecs(int(secs));
}

QDate dateOfSerial(double serial, bool date1904)
{
    // Only the whole part counts as days. In the 1900 system, serial 1 is 1 January 1900, 59 and
    // 60 both give 28 February, and 61 gives 1 March, from where the later base date is right. In
    // the 1904 system, serial 0 is 1 January 1904.
    const qint64 days = qint64(std::floor(serial));
    if (date1904)
        return QDate(1904, 1, 1).addDays(days);
    // The 1900 system counts a 29 February 1900 that never was (serial 60).
    if (days < 61)
        return QDate(1899, 12, 31).addDays(qMin<qint64>(days, 59));
    return QDate(1899, 12, 30).addDays(days);
}

} // namespace

// An absent row or cell gives an invalid QVariant, not an error.
QVariant XlsxSheet::value(int row, int column) const
{
    const auto r = m_rows.constFind(row);
    return r == m_rows.cend() ? QVariant() : r->value(column);
}

QVariantList XlsxSheet::row(int r) const
{
    QVariantList out;
    if (r < 0 || r >= m_rowCount)
        return out;
    // The list is as wide as the widest row, with invalid values in the gaps, so callers can index
    // it by column. A row without values inside the sheet gives a full-width list, while a row
    // number outside gives an empty one.
    out.resize(m_columnCount);
    const auto it = m_rows.constFind(r);
    if (it != m_rows.cend())
        for (auto c = it->cbegin(); c != it->cend(); ++c)
            out[c.key()] = c.value();
    return out;
}

void XlsxSheet::set(int row, int column, const QVariant &v)
{
    m_rows[row].insert(column, v);
    // The counts only grow and follow the furthest cell set: setting row 4, column 2 of an empty
    // sheet makes it 5 rows by 3 columns.
    m_rowCount = qMax(m_rowCount, row + 1);
    m_columnCount = qMax(m_columnCount, column + 1);
}

XlsxReader::~XlsxReader()
{
    close();
}

// Returns the reader to its unopened state, and may be called when nothing is open. m_error is
// left alone, which lets open() report a failure after closing. zip_discard releases the archive
// without writing to it.
void XlsxReader::close()
{
    if (m_zip)
        zip_discard(m_zip);
    m_zip = nullptr;
    m_sheetNames.clear();
    m_sheetPaths.clear();
    m_shared.clear();
    m_styles.clear();
    m_date1904 = false;
}

// Missing and Damaged are kept apart because some parts are optional. Missing leaves m_error
// untouched, so the caller decides whether it matters; Damaged sets the message. In both cases
// data ends up empty.
XlsxReader::Part XlsxReader::readEntry(const QString &name, QByteArray *data)
{
    data->clear();
    if (!m_zip)
        return Part::Missing;
    const QByteArray n = name.toUtf8();
    const zip_int64_t idx = zip_name_locate(m_zip, n.constData(), ZIP_FL_NOCASE);
    if (idx < 0)
        return Part::Missing;
    const qint64 cap = m_limits.maxPartBytes;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(m_zip, zip_uint64_t(idx), 0, &st) != 0) {
        m_error = QStringLiteral("%1 okunamadı (bozuk)").arg(name);
        return Part::Damaged;
    }
    // A declared size over the limit is refused before unpacking starts. This also bounds the
    // reserve below.
    if ((st.valid & ZIP_STAT_SIZE) && st.size > zip_uint64_t(cap)) {
        m_error = QStringLiteral("%1 çok büyük (%2 bayt, en çok %3)").arg(name).arg(st.size).arg(cap);
        return Part::Damaged;
    }
    zip_file_t *f = zip_fopen_index(m_zip, zip_uint64_t(idx), 0);
    if (!f) {
        m_error = QStringLiteral("%1 açılamadı: %2").arg(name, QString::fromUtf8(zip_strerror(m_zip)));
        return Part::Damaged;
    }
    if (st.valid & ZIP_STAT_SIZE)
        data->reserve(qsizetype(st.size));
    char buf[65536];
    zip_int64_t got;
    // the stored size may lie: the unpacked bytes are counted as they come
    while ((got = zip_fread(f, buf, sizeof buf)) > 0) {
        // Tested before appending, so data does not grow past the limit. With a limit of 100000
        // bytes, a second full chunk would make 131072 and is refused.
        if (data->size() + got > cap) {
            zip_fclose(f);
            data->clear();
            m_error = QStringLiteral("%1 açıldığında %2 bayttan büyük").arg(name).arg(cap);
            return Part::Damaged;
        }
        data->append(buf, qsizetype(got));
    }
    if (got < 0) {
        // The message is read before zip_fclose, because it belongs to the file handle being
        // released.
        m_error = QStringLiteral("%1 bozuk: %2").arg(name, QString::fromUtf8(zip_file_strerror(f)));
        zip_fclose(f);
        data->clear();
        return Part::Damaged;
    }
    zip_fclose(f);
    return Part::Read;
}

bool XlsxReader::open(const QString &path)
{
    close();
    m_error.clear();
    int code = 0;
    m_zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    if (!m_zip) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, code);
        m_error = QStringLiteral("%1: %2").arg(path, QString::fromUtf8(zip_error_strerror(&ze)));
        zip_error_fini(&ze);
        return false;
    }
    // The callers often pass m_error itself as why. The new text is built in full before it is
    // assigned, so the old message survives inside it.
    auto fail = [&](const QString &why) {
        m_error = QStringLiteral("%1: %2").arg(path, why);
        close();
        return false;
    };
    QByteArray data;
    // The workbook part is named by the package's relationships.
    QString workbook = QStringLiteral("xl/workbook.xml");
    Part part = readEntry(QStringLiteral("_rels/.rels"), &data);
    if (part == Part::Damaged)
        return fail(m_error);
    if (part == Part::Read)
        for (const Rel &r : parseRels(data, QString()))
            if (r.type.endsWith(QLatin1String("/officeDocument")))
                workbook = r.target;
    QByteArray wbXml;
    part = readEntry(workbook, &wbXml);
    if (part == Part::Damaged)
        return fail(m_error);
    if (part == Part::Missing)
        return fail(QStringLiteral("not an XLSX workbook"));
    const QString wbFolder = folderOf(workbook);
    // The relationships of a part lie in a "_rels" folder beside it: "xl/workbook.xml" has
    // "xl/_rels/workbook.xml.rels". If that part is absent, the default paths below apply.
    const QString relsName = (wbFolder.isEmpty() ? QString() : wbFolder + QLatin1Char('/'))
                             + QStringLiteral("_rels/") + workbook.mid(workbook.lastIndexOf(QLatin1Char('/')) + 1)
                             + QStringLiteral(".rels");
    if (readEntry(relsName, &data) == Part::Damaged)
        return fail(m_error);
    const QVector<Rel> rels = parseRels(data, wbFolder);
    QHash<QString, QString> targetOf;
    QString sharedPath = wbFolder + QStringLiteral("/sharedStrings.xml");
    QString stylesPath = wbFolder + QStringLiteral("/styles.xml");
    for (const Rel &r : rels) {
        targetOf.insert(r.id, r.target);
        if (r.type.endsWith(QLatin1String("/sharedStrings")))
            sharedPath = r.target;
        else if (r.type.endsWith(QLatin1String("/styles")))
            stylesPath = r.target;
    }
    QXmlStreamReader x(wbXml);
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement())
            continue;
        if (x.name() == QLatin1String("workbookPr")) {
            const QString v = attribute(x, "date1904");
            m_date1904 = v == QLatin1String("1") || v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
        } else if (x.name() == QLatin1String("sheet")) {
            const QString id = relationId(x);
            // Names and paths are appended together, so one index serves both lists. The name goes
            // first, which makes size() count from 1 in the fallback: a second sheet with an
            // unknown relation is sought at "xl/worksheets/sheet2.xml" when the workbook lies in
            // "xl".
            m_sheetNames << attribute(x, "name");
            m_sheetPaths << targetOf.value(id, QStringLiteral("%1/worksheets/sheet%2.xml")
                                                   .arg(wbFolder)
                                                   .arg(m_sheetNames.size()));
        }
    }
    if (x.hasError())
        return fail(x.errorString());
    // A workbook without text or styles has no such parts; one that has them
    // damaged is refused, not read with its texts or dates missing.
    part = readEntry(sharedPath, &data);
    if (part == Part::Damaged)
        return fail(m_error);
    if (part == Part::Read) {
        QXmlStreamReader sx(data);
        while (!sx.atEnd()) {
            sx.readNext();
            if (sx.isStartElement() && sx.name() == QLatin1String("si")) {
                if (m_shared.size() >= m_limits.maxValues)
                    return fail(QStringLiteral("%1: en çok %2 metin okunur").arg(sharedPath).arg(m_limits.maxValues));
                // Cells refer to texts by position, so an item without text is stored too; leaving
                // it out would shift the later ones.
                m_shared << readRuns(sx);
            }
        }
        if (sx.hasError())
            return fail(QStringLiteral("%1 bozuk: %2").arg(sharedPath, sx.errorString()));
    }
    part = readEntry(stylesPath, &data);
    if (part == Part::Damaged)
        return fail(m_error);
    if (part == Part::Read) {
        // The styles are read in one pass, which works because number formats precede the cell
        // formats in this part. A format code given by the workbook takes precedence over the
        // built-in meaning of the same id.
        QHash<int, FormatKind> custom;
        QXmlStreamReader sx(data);
        // Elements named xf also occur in other lists of the styles part. A cell's style number
        // counts only those inside cellXfs, so the others must not enter m_styles.
        bool inCellXfs = false;
        while (!sx.atEnd()) {
            sx.readNext();
            if (sx.isStartElement()) {
                if (sx.name() == QLatin1String("numFmt"))
                    custom.insert(attribute(sx, "numFmtId").toInt(), classifyCode(attribute(sx, "formatCode")));
                else if (sx.name() == QLatin1String("cellXfs"))
                    inCellXfs = true;
                else if (inCellXfs && sx.name() == QLatin1String("xf")) {
                    if (m_styles.size() >= m_limits.maxValues)
                        return fail(QStringLiteral("%1: çok fazla biçim").arg(stylesPath));
                    const int id = attribute(sx, "numFmtId").toInt();
                    const FormatKind k = custom.contains(id) ? custom.value(id) : classifyBuiltin(id);
                    m_styles << (k == FormatKind::Date       ? Style::Date
                                 : k == FormatKind::DateTime ? Style::DateTime
                                 : k == FormatKind::Time     ? Style::Time
                                                             : Style::Plain);
                }
            } else if (sx.isEndElement() && sx.name() == QLatin1String("cellXfs")) {
                inCellXfs = false;
            }
        }
        if (sx.hasError())
            return fail(QStringLiteral("%1 bozuk: %2").arg(stylesPath, sx.errorString()));
    }
    return true;
}

XlsxSheet XlsxReader::readSheet(const QString &name)
{
    // Among sheets with the same name, the first is taken. The search is case-sensitive.
    const int i = m_sheetNames.indexOf(name);
    if (i < 0) {
        m_error = QStringLiteral("no sheet named %1").arg(name);
        return {};
    }
    return readSheet(i);
}

XlsxSheet XlsxReader::readSheet(int index)
{
    if (!m_zip || index < 0 || index >= m_sheetPaths.size()) {
        m_error = QStringLiteral("no sheet %1").arg(index + 1);
        return {};
    }
    const QString part = m_sheetPaths[index];
    QByteArray xml;
    const Part got = readEntry(part, &xml);
    if (got != Part::Read) {
        // readEntry has already set the message for a damaged part; only a missing one needs its
        // own here.
        if (got == Part::Missing)
            m_error = QStringLiteral("cannot read %1").arg(part);
        return {};
    }
    XlsxSheet sheet;
    qint64 values = 0;
    auto damaged = [&](const QString &why) {
        m_error = QStringLiteral("%1: %2").arg(part, why);
        return XlsxSheet();
    };
    QXmlStreamReader x(xml);
    // rowNo is the current row counted from 1, with 0 meaning none yet. colNo is the last column
    // read counted from 0, with -1 meaning none in this row. Both let rows and cells without a
    // reference continue from their predecessor.
    int rowNo = 0;
    int colNo = -1;
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement())
            continue;
        if (x.name() == QLatin1String("row")) {
            const QString r = attribute(x, "r");
            // The row number is optional: an unnumbered row after row 7 is row 8. That path skips
            // the range check in the other branch, so the limit is tested again below.
            if (r.isEmpty()) {
                ++rowNo;
            } else {
                bool ok = false;
                const qint64 n = r.toLongLong(&ok);
                if (!ok || n <= 0 || n > m_limits.maxRows)
                    return damaged(QStringLiteral("satır numarası geçersiz: %1").arg(r.left(20)));
                rowNo = int(n);
            }
            if (rowNo > m_limits.maxRows)
                return damaged(QStringLiteral("en çok %1 satır okunur").arg(m_limits.maxRows));
            colNo = -1;
            continue;
        }
        if (x.name() != QLatin1String("c"))
            continue;
        const QString ref = attribute(x, "r");
        int col = ref.isEmpty() ? -1 : columnOfRef(ref, m_limits.maxColumns);
        if (!ref.isEmpty()) {
            const int r = rowOfRef(ref, m_limits.maxRows);
            if (col == -2 || r == -2)
                return damaged(QStringLiteral("hücre %1 sayfanın sınırları dışında").arg(ref.left(20)));
            // The cell's own reference outweighs the number of the enclosing row.
            if (r > 0)
                rowNo = r;
        }
        if (col < 0)
            col = colNo + 1;
        if (col >= m_limits.maxColumns)
            return damaged(QStringLiteral("en çok %1 sütun okunur").arg(m_limits.maxColumns));
        colNo = col;
        if (rowNo <= 0)
            rowNo = 1;
        const QString type = attribute(x, "t");
        // A cell without a style attribute reads as 0, the first cell format.
        const int style = attribute(x, "s").toInt();
        QString v;
        bool hasV = false;
        QString inlineText;
        bool hasInline = false;
        // Consumes the cell up to its closing tag. Children other than the value and the inline
        // text, such as a formula, are skipped whole, so a formula cell contributes its stored
        // result.
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement()) {
                if (x.name() == QLatin1String("v")) {
                    v = x.readElementText();
                    hasV = true;
                } else if (x.name() == QLatin1String("is")) {
                    inlineText = readRuns(x);
                    hasInline = true;
                } else {
                    x.skipCurrentElement();
                }
            } else if (x.isEndElement() && x.name() == QLatin1String("c")) {
                break;
            }
        }
        QVariant value;
        // Here the value is an index into the shared texts. A cell of this type with no value
        // element stays empty.
        if (type == QLatin1String("s")) {
            if (hasV) {
                bool good = false;
                const int i = v.trimmed().toInt(&good);
                // a text the cell points at but the workbook lacks: damage, not an empty cell
                if (!good || i < 0 || i >= m_shared.size())
                    return damaged(QStringLiteral("hücre %1 olmayan bir metne başvuruyor (%2; %3 metin var)")
                                       .arg(ref.isEmpty() ? QString::number(rowNo) : ref, v.left(20))
                                       .arg(m_shared.size()));
                value = m_shared[i];
            }
        } else if (type == QLatin1String("inlineStr")) {
            if (hasInline)
                value = inlineText;
            else if (hasV)
                value = v;
        } else if (type == QLatin1String("str") || type == QLatin1String("e")) {
            if (hasV)
                value = v;
        } else if (type == QLatin1String("b")) {
            if (hasV)
                value = v.trimmed() == QLatin1String("1")
                        || v.trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
        } else if (type == QLatin1String("d")) {
            // A date written in ISO form. Midnight is taken as a date without a time, so
            // "2026-04-10T00:00:00" gives a QDate, while a text with another time gives a
            // QDateTime.
            const QDateTime dt = QDateTime::fromString(v.trimmed(), Qt::ISODate);
            if (dt.isValid())
                value = dt.time() == QTime(0, 0) ? QVariant(dt.date()) : QVariant(dt);
            else if (QDate::fromString(v.trimmed(), Qt::ISODate).isValid())
                value = QDate::fromString(v.trimmed(), Qt::ISODate);
        } else if (hasV && !v.trimmed().isEmpty()) {
            bool good = false;
            const double d = v.trimmed().toDouble(&good);
            if (good) {
                // Dates are stored as plain numbers, and the style alone tells them apart: 46122.5
                // is 10.04.2026 12:00 under a date-time style in the 1900 system, and just 46122.5
                // under a plain one. A style number outside the table counts as plain.
                const Style st = m_styles.value(style, Style::Plain);
                switch (st) {
                case Style::Date: value = dateOfSerial(d, m_date1904); break;
                case Style::DateTime:
                    value = QDateTime(dateOfSerial(d, m_date1904), timeOfFraction(d));
                    break;
                case Style::Time: value = timeOfFraction(d); break;
                case Style::Plain: value = d; break;
                }
            } else {
                value = v;
            }
        }
        // Formatted but empty cells end here, so they neither use up the value limit nor enlarge
        // the sheet.
        if (!value.isValid())
            continue;
        if (++values > m_limits.maxValues)
            return damaged(QStringLiteral("en çok %1 değer okunur").arg(m_limits.maxValues));
        // Rows are counted from 1 in the file and from 0 in XlsxSheet; col already counts from 0.
        sheet.set(rowNo - 1, col, value);
    }
    if (x.hasError())
        return damaged(x.errorString());
    return sheet;
}

XlsxSheet XlsxReader::readFirstSheet(const QString &path, QString *error, const XlsxLimits &limits)
{
    XlsxReader r;
    // The limits must be set before open(), which already applies them to the parts, shared texts
    // and styles it loads.
    r.setLimits(limits);
    XlsxSheet rows;
    if (r.open(path)) {
        if (r.sheetCount() == 0)
            r.m_error = QStringLiteral("%1: the workbook has no sheet").arg(path);
        else
            rows = r.readSheet(0);
    }
    if (error)
        *error = r.errorString();
    return rows;
}

QString XlsxReader::cellText(const QVariant &v)
{
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        // Whole numbers are written without decimals or exponent: 12.0 gives "12". Below 1e15 the
        // conversion to an integer is exact and in range; infinities and NaN fail the test and go
        // to plainText with the rest.
        if (std::floor(d) == d && std::fabs(d) < 1e15)
            return QString::number(qlonglong(d));
    }
    return plainText(v);
}

} // namespace kv
