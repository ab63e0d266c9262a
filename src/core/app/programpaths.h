#pragma once

#include <QString>

namespace Velstrom {

// Where the program keeps its files. Run from a build or a private folder, everything sits beside
// the program; installed system-wide (a program folder that is not writable) the settings file
// lives in the user's config folder and DATA and the log in the user's data folder.
struct ProgramPaths
{
    QString programDirectory;  // base of DATA and of every "."-relative path
    QString settingsDirectory; // holds Velstrom.Ini
    QString templateDirectory; // SAMPLEDATA, the template database

    static ProgramPaths forDirectory(const QString& directory);
    static ProgramPaths forExecutable(const QString& executableDirectory);

    QString dataDirectory() const; // programDirectory + "/DATA"
    QString settingsFilePath() const;

    // A path read from settings or options: "\" and "/" both separate, and a leading "." stands
    // for the program directory.
    QString resolve(const QString& path) const;
};

// Paths from settings and options may use "\" as the separator.
QString normalisedPath(const QString& path);
// The entry of a directory with that name, matched without regard to case, or the plain join
// when none exists.
QString entryIgnoringCase(const QString& directory, const QString& name);

} // namespace Velstrom
