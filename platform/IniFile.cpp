/*
 * Keeps an INI file in memory as sections of lines, each with its raw text, so that comments,
 * blank lines and order survive a rewrite. reload fills the sections, reads and writes work on
 * them, and changes reach the disk only through save, which writes the raw text and not key and
 * value. Section and key names are compared without regard to case.
 */
#include "platform/IniFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QTextStream>

namespace kv {

namespace {
// A line that is not UTF-8 text, or holds control characters, is junk: it is
// dropped when the file is read, so a rewrite never carries it along.
bool readableLine(const QByteArray &bytes, QString *out)
{
    // Stateless makes a character cut off at the end of the line an error, instead of holding it
    // back for a further call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return false;
    for (const QChar c : text)
        if (c != QLatin1Char('\t') && (c.category() == QChar::Other_Control || c.isNonCharacter()))
            return false;
    *out = text;
    return true;
}
} // namespace

IniFile::IniFile(const QString &path) : m_path(path) { reload(); }

bool IniFile::exists() const { return QFileInfo::exists(m_path); }

void IniFile::reload()
{
    m_sections.clear();
    // This nameless section takes the lines ahead of the first header. It must stand at index 0
    // even when there is no file: last() below and the loop in eraseSection count on it.
    m_sections.append(Section{});
    m_unreadable = false;
    QFile f(m_path);
    if (!f.open(QIODevice::ReadOnly)) {
        // A file that is there but cannot be read must not be replaced by the
        // few keys written since: save() refuses.
        m_unreadable = f.exists();
        return;
    }
    QByteArray data = f.readAll();
    // Left in place, the mark would stick to the first line, and a header there would no longer
    // begin with "[". save does not write it back.
    if (data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3);
    const QList<QByteArray> lines = data.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        QByteArray bytes = lines[i];
        if (bytes.endsWith('\r'))
            bytes.chop(1);
        // A file that ends in a line break splits into one empty piece too many; kept, it would
        // add a blank line at every save.
        if (i == lines.size() - 1 && bytes.isEmpty())
            break;
        QString raw;
        if (!readableLine(bytes, &raw))
            continue;
        const QString t = raw.trimmed();
        if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'))) {
            Section s;
            s.name = t.mid(1, t.size() - 2).trimmed();
            if (s.name.isEmpty())
                continue; // "[]" names no section: its keys stay where they are
            // A repeated name makes a second section. It is written back by save, but lookups see
            // only the first, since findSection stops there.
            m_sections.append(s);
            continue;
        }
        Line l;
        l.raw = raw;
        const bool comment = t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('#'));
        const int eq = raw.indexOf(QLatin1Char('='));
        if (!comment && !t.isEmpty()) {
            if (eq <= 0 || raw.left(eq).trimmed().isEmpty())
                continue; // neither a key, a section nor a comment
            // Only the first "=" divides: "a = b=c" gives the key "a" and the value "b=c", while
            // raw keeps the spacing.
            l.key = raw.left(eq).trimmed();
            l.value = raw.mid(eq + 1).trimmed();
        }
        m_sections.last().lines.append(l);
    }
}

IniFile::Section *IniFile::findSection(const QString &name)
{
    // The nameless section is passed over, so keys ahead of the first header stay in the file but
    // are not found by name.
    for (Section &s : m_sections)
        if (!s.name.isEmpty() && s.name.compare(name, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

const IniFile::Section *IniFile::findSection(const QString &name) const
{
    return const_cast<IniFile *>(this)->findSection(name);
}

QString IniFile::readString(const QString &section, const QString &key, const QString &def) const
{
    // A key that is present with no value returns the empty text, not def. readInt and readBool do
    // fall back to def in that case.
    if (const Section *s = findSection(section))
        for (const Line &l : s->lines)
            if (!l.key.isEmpty() && l.key.compare(key, Qt::CaseInsensitive) == 0)
                return l.value;
    return def;
}

int IniFile::readInt(const QString &section, const QString &key, int def) const
{
    bool ok = false;
    // Text that is not wholly a number, such as "12x", or one beyond the range of int gives def.
    const int v = readString(section, key).toInt(&ok);
    return ok ? v : def;
}

bool IniFile::readBool(const QString &section, const QString &key, bool def) const
{
    const QString v = readString(section, key).trimmed();
    if (v.isEmpty())
        return def;
    // Any text other than "1" or "true" is false, even when def is true.
    return v == QLatin1String("1") || v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

bool IniFile::hasKey(const QString &section, const QString &key) const
{
    if (const Section *s = findSection(section))
        for (const Line &l : s->lines)
            if (!l.key.isEmpty() && l.key.compare(key, Qt::CaseInsensitive) == 0)
                return true;
    return false;
}

bool IniFile::hasSection(const QString &section) const { return findSection(section) != nullptr; }

QStringList IniFile::sections() const
{
    QStringList out;
    for (const Section &s : m_sections)
        if (!s.name.isEmpty())
            out << s.name;
    return out;
}

QStringList IniFile::keys(const QString &section) const
{
    QStringList out;
    if (const Section *s = findSection(section))
        for (const Line &l : s->lines)
            if (!l.key.isEmpty())
                out << l.key;
    return out;
}

namespace {
// A line break in a name or value would start a line of its own in the file
// (another key, another section): it is dropped.
QString oneLine(const QString &text)
{
    QString out = text;
    out.remove(QLatin1Char('\r'));
    out.remove(QLatin1Char('\n'));
    return out;
}
} // namespace

void IniFile::writeString(const QString &sectionName, const QString &keyName,
                          const QString &valueText)
{
    // Names are cleaned before the search and trimmed as reload trims them, so a key written now
    // is found under the same name after the next load.
    const QString section = oneLine(sectionName).trimmed();
    const QString key = oneLine(keyName).trimmed();
    const QString value = oneLine(valueText).trimmed();
    Section *s = findSection(section);
    if (!s) {
        Section ns;
        ns.name = section;
        m_sections.append(ns);
        // Taken after the append, which may move the sections to new memory.
        s = &m_sections.last();
    }
    for (Line &l : s->lines) {
        if (!l.key.isEmpty() && l.key.compare(key, Qt::CaseInsensitive) == 0) {
            l.value = value;
            // raw has to follow the value, or save would write the old line. The key keeps the
            // spelling it has in the file.
            l.raw = l.key + QLatin1Char('=') + value;
            return;
        }
    }
    Line l;
    l.key = key;
    l.value = value;
    l.raw = key + QLatin1Char('=') + value;
    // keep trailing blank lines of the section after the new key
    int at = s->lines.size();
    // With the lines "a=1" and a blank one, the new key goes in at 1, and the blank still parts
    // this section from the next.
    while (at > 0 && s->lines[at - 1].key.isEmpty() && s->lines[at - 1].raw.trimmed().isEmpty())
        --at;
    s->lines.insert(at, l);
}

void IniFile::writeInt(const QString &section, const QString &key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString &section, const QString &key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::eraseSection(const QString &section)
{
    // Counting down, a removal does not shift the entries still to be looked at. Stopping at 1
    // spares the nameless section, and repeated sections of the name all go.
    for (int i = m_sections.size() - 1; i >= 1; --i)
        if (m_sections[i].name.compare(section, Qt::CaseInsensitive) == 0)
            m_sections.remove(i);
}

void IniFile::deleteKey(const QString &section, const QString &key)
{
    // Every line with the key is removed, not just the first; otherwise a repeated one further
    // down would become the value that is read.
    if (Section *s = findSection(section))
        for (int i = s->lines.size() - 1; i >= 0; --i)
            if (!s->lines[i].key.isEmpty() && s->lines[i].key.compare(key, Qt::CaseInsensitive) == 0)
                s->lines.remove(i);
}

bool IniFile::save(int permissions)
{
    if (m_unreadable)
        return false;
    // QSaveFile writes to a temporary file and replaces the target at commit, so a failed save
    // leaves the old file as it was.
    QSaveFile f(m_path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // The bits are those of a Unix mode: 0640 gives the owner read and write and the group read.
    // Execute bits are ignored, and 0 sets nothing.
    if (permissions) {
        QFileDevice::Permissions p;
        if (permissions & 0400) p |= QFileDevice::ReadOwner;
        if (permissions & 0200) p |= QFileDevice::WriteOwner;
        if (permissions & 0040) p |= QFileDevice::ReadGroup;
        if (permissions & 0020) p |= QFileDevice::WriteGroup;
        if (permissions & 0004) p |= QFileDevice::ReadOther;
        if (permissions & 0002) p |= QFileDevice::WriteOther;
        f.setPermissions(p);
    }
    QByteArray out;
    for (const Section &s : m_sections) {
        if (!s.name.isEmpty())
            out += '[' + s.name.toUtf8() + "]\r\n";
        for (const Line &l : s.lines)
            out += l.raw.toUtf8() + "\r\n";
    }
    f.write(out);
    // commit also returns false when the write before it failed, so that one result covers both.
    return f.commit();
}

} // namespace kv
