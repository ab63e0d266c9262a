/*
 * Parses a transfer file into sections and entries kept in lists, and writes the same structure
 * back as bytes. Each list has a hash from lower-case name to position, so lookups ignore case
 * while file order is kept; whatever appends to a list must enter the position in its hash.
 * Parsing cuts the bytes into lines, collects problems without stopping, and undoes the escapes in
 * a last pass over all values. Writing goes the other way: setValue fills the lists, toBytes
 * decides whether the text needs escapes, and write hands the result to writeWholeFile.
 */
#include "transferfile.h"

#include "app/wholefile.h"

#include <QFile>
#include <QStringDecoder>

namespace Velstrom {

const QString TransferFile::kEscapeSection = QStringLiteral("Transfer");
const QString TransferFile::kEscapeKey = QStringLiteral("Escaped");

namespace {

const QLatin1String kLineEnd("\r\n");

bool hasLineBreak(const QString& text)
{
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

// The backslash is doubled as well, or a value such as C:\new would come back with a line feed in
// place of "\n".
QString escaped(const QString& value)
{
    QString out;
    out.reserve(value.size());
    for (const QChar c : value) {
        if (c == QLatin1Char('\\'))
            out += QLatin1String("\\\\");
        else if (c == QLatin1Char('\n'))
            out += QLatin1String("\\n");
        else if (c == QLatin1Char('\r'))
            out += QLatin1String("\\r");
        else
            out += c;
    }
    return out;
}

// Goes from left to right and takes each pair as a unit: two backslashes followed by n give one
// backslash and the letter n, not a line feed. Replacing the sequences one kind after another
// would get this wrong.
QString unescaped(const QString& value)
{
    if (!value.contains(QLatin1Char('\\')))
        return value;
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        // A backslash at the very end has no partner and is kept.
        if (c != QLatin1Char('\\') || i + 1 == value.size()) {
            out += c;
            continue;
        }
        const QChar next = value.at(i + 1);
        if (next == QLatin1Char('n'))
            out += QLatin1Char('\n');
        else if (next == QLatin1Char('r'))
            out += QLatin1Char('\r');
        else if (next == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        else {
            // Not one of ours: the backslash stands for itself.
            out += c;
            // Only the backslash is used up here; the character after it is looked at in the next
            // round.
            continue;
        }
        ++i;
    }
    return out;
}

} // namespace

bool TransferFile::Section::contains(const QString& key) const
{
    return m_index.contains(key.toLower());
}

QString TransferFile::Section::value(const QString& key) const
{
    const int index = m_index.value(key.toLower(), -1);
    return index < 0 ? QString() : entries.at(index).value;
}

// An existing key is changed in place, so its position in the file and the positions held in
// m_index stay right.
void TransferFile::Section::set(const QString& key, const QString& value)
{
    const QString lower = key.toLower();
    const int index = m_index.value(lower, -1);
    if (index >= 0) {
        entries[index].value = value;
        return;
    }
    m_index.insert(lower, int(entries.size()));
    entries.append({key, value});
}

TransferFile TransferFile::parse(const QByteArray& bytes)
{
    TransferFile file;
    QByteArrayView all(bytes);
    if (all.startsWith("\xef\xbb\xbf"))
        all = all.sliced(3);
    // Points into m_sections and is set anew after each append, since growing the list may move
    // its elements. It is null before the first section and after a repeated one, which drops the
    // keys that follow.
    Section* current = nullptr;
    qsizetype pos = 0;
    int lineNumber = 0;
    while (pos < all.size()) {
        qsizetype end = all.indexOf('\n', pos);
        if (end < 0)
            end = all.size();
        const QByteArrayView raw = all.sliced(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        // Decoding line by line lets a problem name its line, and a fresh decoder keeps an error
        // from carrying over to the next. Cutting at the line feed byte first is sound because
        // UTF-8 never uses that byte inside a longer character.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString text = decoder(raw);
        if (decoder.hasError())
            file.m_problems.append(QStringLiteral("line %1 is not UTF-8 text").arg(lineNumber));
        if (raw.contains('\0'))
            file.m_problems.append(QStringLiteral("line %1 holds a NUL character").arg(lineNumber));
        QStringView line(text);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // The trimmed view only tells what kind of line this is. Values are cut from the untrimmed
        // line, so "Key= a " gives " a " with both spaces.
        const QStringView trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';')))
            continue;
        if (trimmed.startsWith(QLatin1Char('['))) {
            const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
            if (close < 0)
                continue;
            const QString name = trimmed.mid(1, close - 1).trimmed().toString();
            const QString lower = name.toLower();
            if (file.m_index.contains(lower)) {
                file.m_problems.append(
                    QStringLiteral("line %1 opens the section [%2] a second time")
                        .arg(lineNumber)
                        .arg(name));
                current = nullptr;
                continue;
            }
            file.m_index.insert(lower, int(file.m_sections.size()));
            file.m_sections.append(Section());
            current = &file.m_sections.last();
            current->name = name;
            continue;
        }
        // Only the first "=" divides the line: "a=b=c" is key a with the value "b=c".
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0 || !current)
            continue;
        const QString key = line.left(equals).trimmed().toString();
        if (key.isEmpty())
            continue;
        const QString lower = key.toLower();
        // The index goes on pointing at the first entry, while the repeated line is still appended
        // below.
        if (current->m_index.contains(lower))
            file.m_problems.append(QStringLiteral("line %1 gives %2 of [%3] a second time")
                                       .arg(lineNumber)
                                       .arg(key, current->name));
        else
            current->m_index.insert(lower, int(current->entries.size()));
        current->entries.append({key, line.mid(equals + 1).toString()});
    }
    // Done once all lines are read, so the marker section counts wherever it stands in the file.
    if (file.value(kEscapeSection, kEscapeKey) == QLatin1String("T"))
        for (Section& section : file.m_sections)
            for (Entry& entry : section.entries)
                entry.value = unescaped(entry.value);
    return file;
}

// The object is replaced only when the result is Ok; after any other status it still holds its
// earlier content.
TransferFile::ReadStatus TransferFile::read(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        return ReadStatus::Missing;
    if (!file.open(QIODevice::ReadOnly))
        return ReadStatus::Unreadable;
    // Read one byte past the limit rather than trust the size: a device or a pipe has none.
    const QByteArray bytes = file.read(kMaxFileSize + 1);
    if (bytes.size() > kMaxFileSize)
        return ReadStatus::TooLarge;
    if (file.error() != QFileDevice::NoError)
        return ReadStatus::Unreadable;
    *this = parse(bytes);
    return ReadStatus::Ok;
}

// The pointer leads into m_sections and must not be kept across a call that may add a section or
// read another file.
const TransferFile::Section* TransferFile::section(const QString& name) const
{
    const int index = m_index.value(name.toLower(), -1);
    return index < 0 ? nullptr : &m_sections.at(index);
}

QString TransferFile::value(const QString& section, const QString& key) const
{
    const Section* found = this->section(section);
    return found ? found->value(key) : QString();
}

// Use the returned reference at once: adding another section can move the list's elements.
TransferFile::Section& TransferFile::sectionForWriting(const QString& name)
{
    const QString lower = name.toLower();
    const int index = m_index.value(lower, -1);
    if (index >= 0)
        return m_sections[index];
    m_index.insert(lower, int(m_sections.size()));
    m_sections.append(Section());
    m_sections.last().name = name;
    return m_sections.last();
}

void TransferFile::setValue(const QString& section, const QString& key, const QString& value)
{
    sectionForWriting(section).set(key, value);
}

// A single line break switches the whole file to escapes, because the reader undoes them in every
// value or in none. A backslash alone does not: without the marker it is written and read as it
// stands.
QByteArray TransferFile::toBytes() const
{
    bool escape = false;
    for (const Section& section : m_sections)
        for (const Entry& entry : section.entries)
            escape = escape || hasLineBreak(entry.value);
    QString text;
    if (escape)
        text += QLatin1Char('[') + kEscapeSection + QLatin1Char(']') + kLineEnd + kEscapeKey +
                QLatin1String("=T") + kLineEnd;
    for (const Section& section : m_sections) {
        text += QLatin1Char('[') + section.name + QLatin1Char(']') + kLineEnd;
        for (const Entry& entry : section.entries)
            text += entry.key + QLatin1Char('=') + (escape ? escaped(entry.value) : entry.value) +
                    kLineEnd;
    }
    return text.toUtf8();
}

bool TransferFile::write(const QString& path, QString* error) const
{
    return writeWholeFile(path, toBytes(), error);
}

} // namespace Velstrom
