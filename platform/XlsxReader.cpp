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

// Column number (0-based) of a cell reference such as "AB12"; -1 when none.
int columnOfRef(QStringView ref)
{
    int col = 0;
    int i = 0;
    for (; i < ref.size(); ++i) {
        const QChar c = ref[i].toUpper();
        if (c < QLatin1Char('A') || c > QLatin1Char('Z'))
            break;
        col = col * 26 + (c.unicode() - u'A' + 1);
    }
    return i == 0 ? -1 : col - 1;
}

int rowOfRef(QStringView ref)
{
    int i = 0;
    while (i < ref.size() && ref[i].isLetter())
        ++i;
    bool ok = false;
    const int r = ref.mid(i).toInt(&ok);
    return ok ? r : -1;
}

// Reads the text runs of the current element (<si> or <is>), skipping the
// phonetic runs a Japanese workbook may carry.
QString readRuns(QXmlStreamReader &x)
{
    QString text;
    const QString end = x.name().toString();
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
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
            ++i;
        } else if (c == QLatin1Char('[')) {
            // Elapsed time ([h], [mm], [ss]) still means a time.
            const int close = code.indexOf(QLatin1Char(']'), i);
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
    qint64 secs = qint64(std::llround(frac * 86400.0));
    if (secs >= 86400)
        secs = 86399;
    return QTime(0, 0).addSecs(int(secs));
}

QDate dateOfSerial(double serial, bool date1904)
{
    const qint64 days = qint64(std::floor(serial));
    if (date1904)
        return QDate(1904, 1, 1).addDays(days);
    // The 1900 system counts a 29 February 1900 that never was (serial 60).
    if (days < 61)
        return QDate(1899, 12, 31).addDays(qMin<qint64>(days, 59));
    return QDate(1899, 12, 30).addDays(days);
}

} // namespace

XlsxReader::~XlsxReader()
{
    close();
}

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

QByteArray XlsxReader::readEntry(const QString &name, bool *ok)
{
    *ok = false;
    if (!m_zip)
        return QByteArray();
    const QByteArray n = name.toUtf8();
    const zip_int64_t idx = zip_name_locate(m_zip, n.constData(), ZIP_FL_NOCASE);
    if (idx < 0)
        return QByteArray();
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(m_zip, zip_uint64_t(idx), 0, &st) != 0)
        return QByteArray();
    zip_file_t *f = zip_fopen_index(m_zip, zip_uint64_t(idx), 0);
    if (!f)
        return QByteArray();
    QByteArray data;
    if (st.valid & ZIP_STAT_SIZE)
        data.reserve(qsizetype(qMin<zip_uint64_t>(st.size, 1u << 30)));
    char buf[65536];
    zip_int64_t got;
    bool good = true;
    while ((got = zip_fread(f, buf, sizeof buf)) > 0)
        data.append(buf, qsizetype(got));
    if (got < 0)
        good = false;
    zip_fclose(f);
    *ok = good;
    return good ? data : QByteArray();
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
    bool ok = false;
    // The workbook part is named by the package's relationships.
    QString workbook = QStringLiteral("xl/workbook.xml");
    const QByteArray rootRels = readEntry(QStringLiteral("_rels/.rels"), &ok);
    if (ok)
        for (const Rel &r : parseRels(rootRels, QString()))
            if (r.type.endsWith(QLatin1String("/officeDocument")))
                workbook = r.target;
    const QByteArray wbXml = readEntry(workbook, &ok);
    if (!ok) {
        m_error = QStringLiteral("%1: not an XLSX workbook").arg(path);
        close();
        return false;
    }
    const QString wbFolder = folderOf(workbook);
    const QString relsName = (wbFolder.isEmpty() ? QString() : wbFolder + QLatin1Char('/'))
                             + QStringLiteral("_rels/") + workbook.mid(workbook.lastIndexOf(QLatin1Char('/')) + 1)
                             + QStringLiteral(".rels");
    const QVector<Rel> rels = parseRels(readEntry(relsName, &ok), wbFolder);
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
            m_sheetNames << attribute(x, "name");
            m_sheetPaths << targetOf.value(id, QStringLiteral("%1/worksheets/sheet%2.xml")
                                                   .arg(wbFolder)
                                                   .arg(m_sheetNames.size()));
        }
    }
    if (x.hasError()) {
        m_error = QStringLiteral("%1: %2").arg(path, x.errorString());
        close();
        return false;
    }
    // A workbook without text or styles has no such parts.
    QByteArray sharedXml = readEntry(sharedPath, &ok);
    if (ok) {
        QXmlStreamReader s(sharedXml);
        while (!s.atEnd()) {
            s.readNext();
            if (s.isStartElement() && s.name() == QLatin1String("si"))
                m_shared << readRuns(s);
        }
    }
    const QByteArray stylesXml = readEntry(stylesPath, &ok);
    if (ok) {
        QHash<int, FormatKind> custom;
        QXmlStreamReader s(stylesXml);
        bool inCellXfs = false;
        while (!s.atEnd()) {
            s.readNext();
            if (s.isStartElement()) {
                if (s.name() == QLatin1String("numFmt"))
                    custom.insert(attribute(s, "numFmtId").toInt(), classifyCode(attribute(s, "formatCode")));
                else if (s.name() == QLatin1String("cellXfs"))
                    inCellXfs = true;
                else if (inCellXfs && s.name() == QLatin1String("xf")) {
                    const int id = attribute(s, "numFmtId").toInt();
                    const FormatKind k = custom.contains(id) ? custom.value(id) : classifyBuiltin(id);
                    m_styles << (k == FormatKind::Date       ? Style::Date
                                 : k == FormatKind::DateTime ? Style::DateTime
                                 : k == FormatKind::Time     ? Style::Time
                                                             : Style::Plain);
                }
            } else if (s.isEndElement() && s.name() == QLatin1String("cellXfs")) {
                inCellXfs = false;
            }
        }
    }
    return true;
}

QVector<QVariantList> XlsxReader::readSheet(const QString &name)
{
    const int i = m_sheetNames.indexOf(name);
    if (i < 0) {
        m_error = QStringLiteral("no sheet named %1").arg(name);
        return {};
    }
    return readSheet(i);
}

QVector<QVariantList> XlsxReader::readSheet(int index)
{
    if (!m_zip || index < 0 || index >= m_sheetPaths.size()) {
        m_error = QStringLiteral("no sheet %1").arg(index + 1);
        return {};
    }
    bool ok = false;
    const QByteArray xml = readEntry(m_sheetPaths[index], &ok);
    if (!ok) {
        m_error = QStringLiteral("cannot read %1").arg(m_sheetPaths[index]);
        return {};
    }
    QVector<QVariantList> rows;
    int width = 0;
    int lastValued = 0; // 1-based number of the last row holding a value
    QXmlStreamReader x(xml);
    int rowNo = 0;
    int colNo = -1;
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement())
            continue;
        if (x.name() == QLatin1String("row")) {
            const int r = attribute(x, "r").toInt();
            rowNo = r > 0 ? r : rowNo + 1;
            colNo = -1;
            continue;
        }
        if (x.name() != QLatin1String("c"))
            continue;
        const QString ref = attribute(x, "r");
        int col = ref.isEmpty() ? -1 : columnOfRef(ref);
        if (col < 0)
            col = colNo + 1;
        colNo = col;
        if (!ref.isEmpty() && rowOfRef(ref) > 0)
            rowNo = rowOfRef(ref);
        if (rowNo <= 0)
            rowNo = 1;
        const QString type = attribute(x, "t");
        const int style = attribute(x, "s").toInt();
        QString v;
        bool hasV = false;
        QString inlineText;
        bool hasInline = false;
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
        if (type == QLatin1String("s")) {
            bool good = false;
            const int i = v.toInt(&good);
            if (hasV && good && i >= 0 && i < m_shared.size())
                value = m_shared[i];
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
            const QDateTime dt = QDateTime::fromString(v.trimmed(), Qt::ISODate);
            if (dt.isValid())
                value = dt.time() == QTime(0, 0) ? QVariant(dt.date()) : QVariant(dt);
            else if (QDate::fromString(v.trimmed(), Qt::ISODate).isValid())
                value = QDate::fromString(v.trimmed(), Qt::ISODate);
        } else if (hasV && !v.trimmed().isEmpty()) {
            bool good = false;
            const double d = v.trimmed().toDouble(&good);
            if (good) {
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
        if (!value.isValid())
            continue;
        while (rows.size() < rowNo)
            rows.append(QVariantList());
        QVariantList &row = rows[rowNo - 1];
        while (row.size() <= col)
            row.append(QVariant());
        row[col] = value;
        width = qMax(width, col + 1);
        lastValued = qMax(lastValued, rowNo);
    }
    if (x.hasError()) {
        m_error = QStringLiteral("%1: %2").arg(m_sheetPaths[index], x.errorString());
        return {};
    }
    rows.resize(lastValued);
    for (QVariantList &row : rows)
        while (row.size() < width)
            row.append(QVariant());
    return rows;
}

QVector<QVariantList> XlsxReader::readFirstSheet(const QString &path, QString *error)
{
    XlsxReader r;
    QVector<QVariantList> rows;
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
        if (std::floor(d) == d && std::fabs(d) < 1e15)
            return QString::number(qlonglong(d));
    }
    return plainText(v);
}

} // namespace kv
