#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace Velstrom {

class AppContext;
class Database;
class ProgressSink;

// The database version held in the counter table ("1.21", "2.01", "2.10"), and what is done
// when a database of an older release is first opened: the conversion of a database from before
// 2.01, and the rebuild from the template asked for by "/UPGRADE".
//
// Both make a new database from the template beside the old one, carry the old rows into it in
// one transaction, and only then swap the folders: the old folder keeps its name with a number
// and ".OLD" ("DATA1.OLD") and is never deleted; when anything fails before the swap, the old
// database is where and as it was.
class DatabaseUpgrade
{
    Q_DECLARE_TR_FUNCTIONS(DatabaseUpgrade)

public:
    static QString programVersion(); // "2.13"
    // A stored version as a number: empty text counts as 0; text that is not a decimal number
    // gives nothing, and such a database is left alone (the program only ever stores numbers).
    static std::optional<double> versionNumber(const QString& text);

    // "/UPGRADE" as the first argument asks for the rebuild; "/EMPTY" as the second (of exactly
    // two) stops it once the tables are empty.
    struct Arguments
    {
        bool rebuild = false;
        bool emptyOnly = false;
        static Arguments from(const QStringList& arguments); // without the program's own name
    };

    // defaultDirectory is where the conversion expects the database (the program's DATA); the
    // conversion reports to the progress sink when one is given.
    DatabaseUpgrade(AppContext& app, const QString& defaultDirectory,
                    ProgressSink* progress = nullptr);

    // The check made when the frame window is first shown. False when the program must end.
    bool checkDatabaseVersion(const Arguments& arguments);

    enum class Outcome
    {
        Upgraded,    // the old rows are in the new database
        NewDatabase, // the user chose a new database; the old one is kept in the backup
        Failed,      // nothing changed; the user has been told
        Ended        // cancelled or refused: the program ends
    };
    Outcome upgrade201();
    // False when it did not run to the end (declined, or a failure the user was told of).
    bool rebuildFromTemplate(const QString& version, bool emptyOnly);

    // The folder the last conversion or rebuild kept the old database in.
    QString backupDirectory() const { return m_backupDirectory; }
    // Whether a conversion or rebuild that was agreed to did not run to the end.
    bool failed() const { return m_failed; }

    static QString upgrade201Question();
    static QString notInDefaultDirectoryText(const QString& databaseDirectory,
                                             const QString& defaultDirectory);
    static QString upgradedText(const QString& backupName, bool keptData);
    static QString newerVersionText(double version);
    static QString rebuildQuestion();

private:
    using Fill = std::function<bool(Database& target, Database& old)>;
    enum class Swap
    {
        Done,
        NoBackupName,
        NotCreated,
        NotFilled,
        NotSwapped
    };
    // Makes the new database beside the old one, fills it in one transaction, and swaps the
    // folders. Anything but Done leaves the old database as it was.
    Swap replaceDatabase(const Fill& fill, const std::function<void(int)>& before = {});
    bool reopen();
    // True, with the user told why, when the database is on a server.
    bool refusedOnServer();
    QString freeBackupName() const;
    void progressLine(const QString& line, int position = -1);
    void endProgress();

    AppContext& m_app;
    ProgressSink* m_progress;
    QString m_defaultDirectory;
    QString m_backupDirectory;
    QString m_failure;
    bool m_failed = false;
};

} // namespace Velstrom
