#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace Velstrom {

// A configuration transfer file in the initialisation-file layout: "[Section]" lines open
// sections, "key=value" lines follow, names compare without regard to case, lines end in CR LF
// and the text is UTF-8. Values are taken exactly as they stand after the first "=".
//
// The layout has no escape, so a value that holds a line break cannot be written as it is. A
// file whose values hold none is written exactly in the layout. When some value holds one, the
// file begins with the section [Transfer] holding Escaped=T, and every value of that file is
// written with "\n" for a line feed, "\r" for a carriage return and "\\" for a backslash; the
// reader undoes this for files that carry the section, so every value reads back unchanged.
class TransferFile
{
public:
    struct Entry
    {
        QString key;
        QString value;
    };

    class Section
    {
    public:
        QString name;
        // Keys in file order; a key written twice keeps both lines, the first counts, and the
        // file reports it as a problem.
        QList<Entry> entries;

        bool isEmpty() const { return entries.isEmpty(); }
        bool contains(const QString& key) const;
        QString value(const QString& key) const;
        void set(const QString& key, const QString& value);

    private:
        QHash<QString, int> m_index; // lower-case key -> first entry
        friend class TransferFile;
    };

    enum class ReadStatus
    {
        Ok,
        Missing,
        TooLarge,
        Unreadable
    };

    // Transfer files hold one department's configuration; anything near this size is not one,
    // and is refused before it is read into memory.
    static constexpr qint64 kMaxFileSize = 64 * 1024 * 1024;
    static const QString kEscapeSection; // "Transfer"
    static const QString kEscapeKey;     // "Escaped"

    static TransferFile parse(const QByteArray& bytes);
    ReadStatus read(const QString& path);

    // Sections in the order they were first written; a later "[Name]" of a section already seen
    // is ignored with its keys.
    const QList<Section>& sections() const { return m_sections; }
    // What makes the file unfit to import, each naming its line: text that is not UTF-8, a NUL
    // character, a section or a key written twice. Reading goes on past them, so the rest of
    // the file is still there to look at.
    const QStringList& problems() const { return m_problems; }
    const Section* section(const QString& name) const;
    QString value(const QString& section, const QString& key) const;

    // Writing: the section is made on first use, a key already there gets the new value.
    void setValue(const QString& section, const QString& key, const QString& value);
    QByteArray toBytes() const;
    // Replaces the file only once the whole text is on disk.
    bool write(const QString& path, QString* error = nullptr) const;

private:
    Section& sectionForWriting(const QString& name);

    QList<Section> m_sections;
    QHash<QString, int> m_index; // lower-case section name -> position
    QStringList m_problems;
};

} // namespace Velstrom
