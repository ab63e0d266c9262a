#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace Velstrom {

// The settings file Velstrom.Ini: sections in brackets and key=value lines. Section and key names
// are matched without regard to case; keys keep their file order. Lines that are neither are
// skipped, so a damaged file still gives what it can.
class SettingsFile
{
public:
    static QString fileName(); // "Velstrom.Ini"
    // The settings file of a directory, matched without regard to case; empty when none.
    static QString fileIn(const QString& directory);

    SettingsFile() = default;
    // Reads the file; a missing or unreadable file leaves the settings empty.
    explicit SettingsFile(const QString& filePath);
    static SettingsFile fromText(const QString& text);
    // The bytes of a file as the program reads them: UTF-8, any line ends.
    static SettingsFile fromBytes(const QByteArray& bytes);

    bool exists() const { return m_exists; }
    QString filePath() const { return m_filePath; }

    QString value(const QString& section, const QString& key,
                  const QString& defaultValue = QString()) const;
    bool hasSection(const QString& section) const;
    // Section names in file order (the first spelling of each).
    QStringList sections() const;
    // Keys of a section in file order (the first spelling of each key).
    QStringList keys(const QString& section) const;

private:
    struct Section
    {
        QString name;
        QList<QPair<QString, QString>> entries;
    };
    void parse(const QString& text);
    const Section* section(const QString& name) const;

    QString m_filePath;
    bool m_exists = false;
    QList<Section> m_sections;
};

} // namespace Velstrom
