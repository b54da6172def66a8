#pragma once
// An ini file in the manner of Windows ini files: section and key names match
// without regard to case, a missing file or key reads as an empty text, and a
// write keeps every other section, key and comment as it was. Lines that are
// none of these (junk, text that is not UTF-8, control characters) are
// dropped on reading, so a rewrite never carries them along.

#include <QString>
#include <QStringList>
#include <QVector>

namespace kv {

class IniFile
{
public:
    explicit IniFile(const QString &path);

    /// Re-reads the file (a missing file gives an empty ini).
    void reload();
    QString path() const { return m_path; }
    bool exists() const;

    QString readString(const QString &section, const QString &key,
                       const QString &defaultValue = QString()) const;
    int readInt(const QString &section, const QString &key, int defaultValue = 0) const;
    bool readBool(const QString &section, const QString &key, bool defaultValue = false) const;
    bool hasKey(const QString &section, const QString &key) const;
    bool hasSection(const QString &section) const;
    QStringList sections() const;
    QStringList keys(const QString &section) const;

    /// Changes the value in memory; save() writes it. Line breaks in the names
    /// and the value are dropped (they would make lines of their own).
    void writeString(const QString &section, const QString &key, const QString &value);
    void writeInt(const QString &section, const QString &key, int value);
    void writeBool(const QString &section, const QString &key, bool value);
    void eraseSection(const QString &section);
    void deleteKey(const QString &section, const QString &key);

    /// Writes the whole file through a temporary file (atomic replace).
    /// permissions: e.g. 0600 for a file of secrets; 0 keeps the default.
    /// Returns false when the write fails, and without writing when the file
    /// exists but could not be read (its other keys would be lost).
    bool save(int permissions = 0);

private:
    struct Line
    {
        QString raw;     // as read (comments, blank lines)
        QString key;     // empty for non key lines
        QString value;
    };
    struct Section
    {
        QString name;    // empty for lines before the first section
        QVector<Line> lines;
    };
    Section *findSection(const QString &name);
    const Section *findSection(const QString &name) const;

    QString m_path;
    QVector<Section> m_sections;
    bool m_unreadable = false;
};

} // namespace kv
