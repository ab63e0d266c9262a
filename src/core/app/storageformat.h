#pragma once

#include <QCoreApplication>
#include <QString>

namespace Velstrom {

class AppContext;
class ProgressSink;

// The start's check of the layout of our own tables, before the database is opened: an older
// layout is brought forward after the user agrees (each step backed up and run whole, see
// SchemaMigrations), and a file from a newer release is opened read-only and never changed.
class StorageFormat
{
    Q_DECLARE_TR_FUNCTIONS(StorageFormat)

public:
    enum class Result
    {
        Current,
        Upgraded,
        Newer, // to be opened read-only; the user has been warned
        End    // the user declined, or a step failed (and the user has been told): the program ends
    };
    // The database directory's file, then the template's when the user agreed to upgrade. The
    // steps are reported to the progress sink when one is given. A layout version the start's
    // check has just read is taken as it is; otherwise (-1) the file is opened to read it.
    static Result check(AppContext& app, ProgressSink* progress, int knownVersion = -1);

    static QString upgradeQuestion();
    static QString newerLayoutWarning(int fileVersion);

private:
    static bool bringForward(AppContext& app, ProgressSink* progress, const QString& databaseFile,
                             bool tellFailure);
};

} // namespace Velstrom
