/*
 * Finds, reads and looks up an INI-style settings file held in memory. Every way of loading ends
 * in parse, which fills an ordered list of sections with their key and value pairs; the lookups
 * then scan that list from the front. Nothing here writes back to disk.
 */
#include "settingsfile.h"

#include <QDir>
#include <QFile>

namespace Velstrom {

QString SettingsFile::fileName()
{
    return QStringLiteral("Velstrom.Ini");
}

QString SettingsFile::fileIn(const QString& directory)
{
    const QDir dir(directory);
    if (directory.isEmpty() || !dir.exists())
        return {};
    for (const QString& entry : dir.entryList(QDir::Files | QDir::Hidden))
        if (entry.compare(fileName(), Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return {};
}

SettingsFile::SettingsFile(const QString& filePath) : m_filePath(filePath)
{
    QFile file(filePath);
    // On failure m_filePath still names the file that was asked for, while exists() stays false.
    if (filePath.isEmpty() || !file.open(QIODevice::ReadOnly))
        return;
    *this = fromBytes(file.readAll());
    // The assignment above replaced the whole object, path included, so the path is set again.
    m_filePath = filePath;
}

SettingsFile SettingsFile::fromBytes(const QByteArray& bytes)
{
    return fromText(QString::fromUtf8(bytes));
}

SettingsFile SettingsFile::fromText(const QString& text)
{
    SettingsFile settings;
    settings.m_exists = true;
    settings.parse(text);
    return settings;
}

void SettingsFile::parse(const QString& text)
{
    Section* current = nullptr;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        line = line.trimmed();
        // A byte order mark is not white space, so trimmed() leaves it. Left in place before
        // "[Default]", it would hide that header and the keys below it would be dropped.
        if (line.startsWith(QChar(0xFEFF)))
            line.remove(0, 1);
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            const qsizetype close = line.indexOf(QLatin1Char(']'));
            if (close < 0)
                continue;
            // "[ Rota ]" has its bracket at 7, so six characters are taken and trimmed to "Rota".
            const QString name = line.mid(1, close - 1).trimmed();
            // A section that appears twice is continued, not started anew. The pointer leads into
            // m_sections, which append may move, so a new section's address is taken after the
            // append.
            current = const_cast<Section*>(section(name));
            if (!current) {
                m_sections.append({name, {}});
                current = &m_sections.last();
            }
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Skips keys before the first section, lines without "=" (-1) and lines with an empty key
        // (0). Later equals signs belong to the value: "A=B=C" gives "B=C".
        if (!current || equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1).trimmed();
        bool replaced = false;
        // For a repeated key the last value wins, but the first spelling and position stay.
        for (auto& entry : current->entries) {
            if (entry.first.compare(key, Qt::CaseInsensitive) == 0) {
                entry.second = value;
                replaced = true;
                break;
            }
        }
        if (!replaced)
            current->entries.append({key, value});
    }
}

const SettingsFile::Section* SettingsFile::section(const QString& name) const
{
    for (const Section& s : m_sections)
        if (s.name.compare(name, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

QString SettingsFile::value(const QString& sectionName, const QString& key,
                            const QString& defaultValue) const
{
    if (const Section* s = section(sectionName))
        for (const auto& entry : s->entries)
            if (entry.first.compare(key, Qt::CaseInsensitive) == 0)
                return entry.second;
    // The default is for a missing section or key; "Key=" returns an empty string instead.
    return defaultValue;
}

bool SettingsFile::hasSection(const QString& sectionName) const
{
    return section(sectionName) != nullptr;
}

QStringList SettingsFile::sections() const
{
    QStringList names;
    for (const Section& s : m_sections)
        names.append(s.name);
    return names;
}

QStringList SettingsFile::keys(const QString& sectionName) const
{
    QStringList result;
    if (const Section* s = section(sectionName))
        for (const auto& entry : s->entries)
            result.append(entry.first);
    return result;
}

} // namespace Velstrom
