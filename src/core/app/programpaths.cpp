/*
 * Works out where the program keeps its data, settings and template, and turns configured paths
 * into usable ones. A writable executable directory holds everything; otherwise the user's own
 * standard locations are used. Names are matched without regard to case, so folders copied from a
 * system that ignores case are still found.
 */
#include "programpaths.h"

#include "settingsfile.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace Velstrom {

QString normalisedPath(const QString& path)
{
    QString result = path;
    result.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return result;
}

// When nothing matches, the path with the name as given is returned, so a caller always has a path
// to create or test.
QString entryIgnoringCase(const QString& directory, const QString& name)
{
    const QDir dir(directory);
    if (dir.exists()) {
        const QStringList entries =
            dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        for (const QString& entry : entries)
            if (entry.compare(name, Qt::CaseInsensitive) == 0)
                return dir.filePath(entry);
    }
    return dir.filePath(name);
}

ProgramPaths ProgramPaths::forDirectory(const QString& directory)
{
    const QString dir = QDir::cleanPath(QDir(directory).absolutePath());
    // The program and settings directories are the same here, and the template is expected right
    // beside them.
    return {dir, dir, entryIgnoringCase(dir, QStringLiteral("SAMPLEDATA"))};
}

ProgramPaths ProgramPaths::forExecutable(const QString& executableDirectory)
{
    const QString dir = QDir::cleanPath(executableDirectory);
    // An installed copy usually sits in a directory the user cannot write to, so only the template
    // is still looked for relative to it: "/opt/v/bin" leads to
    // "/opt/v/share/velstrom/SAMPLEDATA".
    if (QFileInfo(dir).isWritable())
        return forDirectory(dir);
    ProgramPaths paths;
    paths.programDirectory = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    paths.settingsDirectory = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    paths.templateDirectory =
        QDir::cleanPath(dir + QStringLiteral("/../share/velstrom/SAMPLEDATA"));
    QDir().mkpath(paths.programDirectory);
    return paths;
}

QString ProgramPaths::dataDirectory() const
{
    return entryIgnoringCase(programDirectory, QStringLiteral("DATA"));
}

QString ProgramPaths::settingsFilePath() const
{
    // An existing file wins, whatever path fileIn finds it under; otherwise this is the path a new
    // one would get.
    const QString existing = SettingsFile::fileIn(settingsDirectory);
    return existing.isEmpty() ? QDir(settingsDirectory).filePath(SettingsFile::fileName())
                              : existing;
}

QString ProgramPaths::resolve(const QString& path) const
{
    QString result = normalisedPath(path);
    // Only the dot is replaced: ".\DATA" becomes "./DATA" and then the program directory followed
    // by "/DATA". Paths that do not start with a dot only have their separators changed.
    if (result.startsWith(QLatin1Char('.')))
        result = programDirectory + result.mid(1);
    return result;
}

} // namespace Velstrom
