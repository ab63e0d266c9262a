/*
 * Reads the version stored in the open database, brings an older one up to date and warns when it
 * is newer than the program. checkDatabaseVersion drives this and may call upgrade201 or
 * rebuildFromTemplate, which differ only in the fill function they hand to replaceDatabase. That
 * method builds a new folder, runs the fill in one transaction and swaps folders by renaming. It
 * closes the application's database on the way, so its callers must run reopen before the database
 * is used again. m_failure carries the reason of a failed swap to the message shown, and
 * m_backupDirectory the name of the kept folder.
 */
#include "databaseupgrade.h"

#include "appcontext.h"
#include "progresssink.h"
#include "startup.h"
#include "upgraderows.h"
#include "data/databasefiles.h"
#include "data/databaselocation.h"
#include "data/refcounter.h"
#include "data/schemamigrations.h"
#include "data/textdata.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

namespace Velstrom {

namespace {

// The tables whose rows are carried from the old database, in carrying order.
const QStringList kCarriedTables = {
    QStringLiteral("REF.DAT"),          QStringLiteral("DEPARTMENT.DAT"),
    QStringLiteral("ROTAS.DAT"),        QStringLiteral("SHIFTS.DAT"),
    QStringLiteral("YEARCHART.DAT"),    QStringLiteral("MEMBERS.DAT"),
    QStringLiteral("PEOPLE.DAT"),       QStringLiteral("ROTANOTES.DAT"),
    QStringLiteral("SHIFTHISTORY.DAT"), QStringLiteral("STANDARDDAYS.DAT"),
    QStringLiteral("DUTIES.DAT")};
// Kept out of the carried tables because its rows are merged into the template's own by
// mergeOptions, not copied over an emptied table.
const QString kOptionsTable = QStringLiteral("Velstrom.DAT");

// Gives an absolute path with no trailing separator. freeBackupName and replaceDatabase append
// text straight to it, so "/x/DATA/" has to become "/x/DATA": otherwise "1.OLD" would land inside
// the folder that is to be renamed.
QString cleanDirectory(const QString& directory)
{
    return QDir::cleanPath(QDir(directory).absolutePath());
}

} // namespace

QString DatabaseUpgrade::programVersion()
{
    return QStringLiteral("2.13");
}

// Parses with the C locale, so the decimal point is read the same whatever the user's regional
// settings. The result is a plain decimal: "2.10" gives 2.1, and 2.9 ranks above 2.13.
std::optional<double> DatabaseUpgrade::versionNumber(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return 0.0;
    bool ok = false;
    const double number = QLocale::c().toDouble(trimmed, &ok);
    if (!ok)
        return std::nullopt;
    return number;
}

DatabaseUpgrade::Arguments DatabaseUpgrade::Arguments::from(const QStringList& arguments)
{
    Arguments result;
    // Only the position counts and the match is case-sensitive: "/UPGRADE" anywhere but first is
    // ignored.
    result.rebuild = !arguments.isEmpty() && arguments.first() == QLatin1String("/UPGRADE");
    // This can be true without rebuild, but checkDatabaseVersion looks at it only when rebuild is
    // set. With three arguments it stays false, and the rebuild then carries the rows.
    result.emptyOnly = arguments.size() == 2 && arguments.at(1) == QLatin1String("/EMPTY");
    return result;
}

DatabaseUpgrade::DatabaseUpgrade(AppContext& app, const QString& defaultDirectory,
                                 ProgressSink* progress)
    : m_app(app), m_progress(progress), m_defaultDirectory(cleanDirectory(defaultDirectory))
{
}

// The answer maps to what upgrade201 does: Yes carries the rows, No starts from the template, and
// anything else ends the program without a change.
QString DatabaseUpgrade::upgrade201Question()
{
    return Prompter::lines(
        {tr("Velstrom has detected that you have an older database format already"),
         tr("in use. This version of Velstrom uses a newer database format. "), QString(),
         tr("You can either:"), QString(),
         tr("1. Upgrade your existing database to the new format and"),
         tr("keep all data you have entered."), QString(),
         tr("2. Replace your existing database with a new database."),
         tr("NOTE: Any data you have already entered into the database"),
         tr("will NOT be available, you will have a NEW database ready to"), tr("start again."),
         QString(), tr("Do you want to upgrade your existing database?"), QString(),
         tr("Click YES to upgrade your existing database and keep your data."),
         tr("Click NO to start a new database.")});
}

QString DatabaseUpgrade::notInDefaultDirectoryText(const QString& databaseDirectory,
                                                   const QString& defaultDirectory)
{
    // Upper case is for display only; the comparison that leads to this message is made in
    // upgrade201 and ignores case.
    const QString database = QDir::toNativeSeparators(databaseDirectory).toUpper();
    const QString expected = QDir::toNativeSeparators(defaultDirectory).toUpper();
    return Prompter::lines(
        {tr("Warning: Upgrade has detected that your database is not located"),
         tr("in the default directory: %1").arg(expected), QString(),
         tr("Please move your database (copy the files) to the default directory"),
         tr("before completing upgrade."), QString(),
         tr("Copy files from: %1 to %2").arg(database, expected), QString(),
         tr("You will also need to modify the entry in VELSTROM.INI file to:"), QString(),
         tr("DatabaseLocation=.\\DATA"), QString(),
         tr("Moving the data back to the default directory is only a temporary"),
         tr("measure to complete the upgrade, afterward you can put"),
         tr("everything back to its original settings.")});
}

// backupName is the bare folder name, such as "DATA1.OLD", not a path. The paragraph about created
// Duties appears only when rows were converted, as a new database has none made from old
// Assignments.
QString DatabaseUpgrade::upgradedText(const QString& backupName, bool keptData)
{
    QStringList text = {
        tr("Upgrade completed sucessfully."),
        QString(),
        tr("Your original untouched database is in folder \"%1\" for backup.").arg(backupName),
        QString(),
        tr("The main improvement with this upgrade is the introduction of daily \"Duties\"."),
        tr("Assignment days are now constructed from individual Duties."),
        QString()};
    if (keptData)
        text += {tr("This upgrade has processed your existing Assignments and created new"),
                 tr("Duties based on each days working hours. Please view the Department"),
                 tr("configuration to confirm whether the names Velstrom has chosen for the"),
                 tr("new Duties are appropriate. You can change the names to suit."), QString()};
    text += {tr("The immediate benefit of adding Duties is the increased variety of Rota Views"),
             tr("and Formats that can be displayed. See Help files for more information.")};
    return Prompter::lines(text);
}

QString DatabaseUpgrade::newerVersionText(double version)
{
    // The number is formatted afresh, not quoted as stored, so a stored "2.20" is shown as 2.2.
    return Prompter::lines(
        {tr("Your Velstrom DATABASE is reporting version %1").arg(QLocale::c().toString(version)),
         QString(), tr("However, this version of the Velstrom PROGRAM is %1").arg(programVersion()),
         QString(),
         tr("Newer versions of the database may contain features that are incompatible with "
            "older versions of the Velstrom program. Please upgrade your program to the latest "
            "version.")});
}

QString DatabaseUpgrade::rebuildQuestion()
{
    return tr("This will perform a database upgrade using the data contained in SAMPLEDATA as a "
              "template. Do you want to continue?");
}

// Works up through the versions in order, each step writing to the database that the step before
// left open. For example, a stored "1.15" is first marked 1.21, then converted by upgrade201
// (which writes "2.01"), then marked "2.10". The local version is not read again after the
// conversion and stays at 1.21, which is why the 2.10 step still applies.
bool DatabaseUpgrade::checkDatabaseVersion(const Arguments& arguments)
{
    // A database of a newer release is open read-only: nothing is written to it.
    const bool writable = SchemaMigrations::layoutVersion(m_app.database) <= Schema::kLayoutVersion;
    const QString stored = databaseVersion(m_app.database);
    // Null means there is no row to read, whereas a row with empty text goes on, counts as 0 and
    // leads into the conversion.
    if (stored.isNull())
        return true; // no counter row: the version cannot be read
    const std::optional<double> read = versionNumber(stored);
    if (!read)
        return true;
    double version = *read;
    if (writable && version < 1.21) {
        setDatabaseVersion(m_app.database, QStringLiteral("1.21"));
        version = 1.21;
    }
    if (writable && version < 2) {
        // Ended is the only outcome that makes the program stop. Failed lets it run on with the
        // old database and skips the remaining steps, including a rebuild asked for on the command
        // line.
        switch (upgrade201()) {
        case Outcome::Ended:
            return false;
        case Outcome::Failed:
            // The old rows were not converted: no later version may claim they were.
            return true;
        case Outcome::Upgraded:
        case Outcome::NewDatabase:
            break;
        }
    }
    if (writable && version < 2.1)
        setDatabaseVersion(m_app.database, QStringLiteral("2.10"));
    // The result is not needed here: rebuildFromTemplate has already told the user of a failure,
    // and the program continues either way.
    if (writable && arguments.rebuild)
        rebuildFromTemplate(QStringLiteral("2.01"), arguments.emptyOnly);
    if (writable && version > 2 && version < 2.08)
        setDatabaseVersion(m_app.database, QStringLiteral("2.08"));
    // The program's version goes through the same parser as the stored one, so "2.13" on both
    // sides compares equal and gives no message. The message is a notice only; the program still
    // starts.
    if (version > versionNumber(programVersion()).value_or(0))
        m_app.prompter.inform(newerVersionText(version));
    return true;
}

// Both upgrade201 and rebuildFromTemplate call this before asking anything, so the user is not
// asked to agree to something that cannot be done. A refusal also sets m_failed, so failed()
// reports it.
bool DatabaseUpgrade::refusedOnServer()
{
    // The conversion and the rebuild make a new database folder beside the old one and swap the
    // folders; a server has no folder to swap.
    if (!DatabaseLocation::isServer(m_app.state.databaseDirectory))
        return false;
    m_failed = true;
    m_app.prompter.inform(Prompter::lines(
        {tr("A database on a server cannot be upgraded or rebuilt in place."), QString(),
         tr("Copy it into a database folder with velstrom-cli copy-database, "
            "upgrade the copy there, and copy it back.")}));
    return true;
}

// Tries numbers 1 to 100 beside the database folder: with "DATA1.OLD" and "DATA2.OLD" present,
// "DATA" gets "DATA3.OLD". Earlier backups are never reused, and when all hundred names are taken
// the empty result makes replaceDatabase stop before it creates anything.
QString DatabaseUpgrade::freeBackupName() const
{
    const QString directory = cleanDirectory(m_app.state.databaseDirectory);
    for (int n = 1; n <= 100; ++n) {
        const QString candidate = directory + QString::number(n) + QStringLiteral(".OLD");
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
    return {};
}

// The two parts are independent: an empty line moves only the bar, and the default position of -1
// adds only the text. Without a sink the call does nothing, so callers need no check of their own.
void DatabaseUpgrade::progressLine(const QString& line, int position)
{
    if (!m_progress)
        return;
    if (!line.isEmpty())
        m_progress->addDetail(line);
    if (position >= 0)
        m_progress->setPosition(position);
}

// Gives the sink its buttons back after upgrade201 hid them. It must run on each way out once the
// sink is shown, and before a message is put to the user.
void DatabaseUpgrade::endProgress()
{
    if (!m_progress)
        return;
    m_progress->hide();
    m_progress->setMode(ProgressSink::Mode::ShowButtons);
}

// fill receives the new database with a transaction already begun and must neither commit nor roll
// back; its return value decides that. before is called with 0 ahead of the creation and with 1
// once the new file exists.
DatabaseUpgrade::Swap DatabaseUpgrade::replaceDatabase(const Fill& fill,
                                                       const std::function<void(int)>& before)
{
    m_failure.clear();
    m_failed = true; // until the swap is done
    const QString directory = cleanDirectory(m_app.state.databaseDirectory);
    // Looked up while the folder still has its own name; the file is opened by this path further
    // down.
    const QString oldFile = Database::fileIn(directory);
    m_backupDirectory = freeBackupName();
    if (m_backupDirectory.isEmpty())
        return Swap::NoBackupName;
    if (before)
        before(0);
    QString fresh = directory + QStringLiteral(".new");
    // A folder left by an interrupted run is not touched: if "DATA.new" exists, "DATA.new2" is
    // tried, then "DATA.new3". It is a sibling of the database folder, so the swap needs only
    // renames.
    for (int n = 2; QFileInfo::exists(fresh); ++n)
        fresh = directory + QStringLiteral(".new%1").arg(n);
    auto discardFresh = [&fresh] { QDir(fresh).removeRecursively(); };
    // Declared at function level because a template built in it must still exist when
    // createFromTemplate copies from it; the directory is removed on return.
    QTemporaryDir scratch;
    QString templateFile = Database::fileIn(m_app.paths.templateDirectory);
    bool made = QDir().mkpath(fresh);
    if (made && templateFile.isEmpty()) {
        // No template beside the program: the one built from the program's own text sources.
        templateFile = scratch.filePath(Database::fileName());
        made = TextData::buildTemplate(templateFile, &m_failure);
    }
    const QString newFile = QDir(fresh).filePath(Database::fileName());
    // The failure text is passed on only while m_failure is empty, so a reason already given by
    // buildTemplate is not overwritten.
    if (!made || !DatabaseFiles::createFromTemplate(templateFile, newFile,
                                                    m_failure.isEmpty() ? &m_failure : nullptr)) {
        discardFresh();
        return Swap::NotCreated;
    }
    if (before)
        before(1);
    // The program's own connection has to go first, since the old file is opened again below with
    // an exclusive lock and its folder is then renamed. From here on m_app.database stays closed,
    // on failure as well as on success, until the caller runs reopen.
    m_app.database.close();
    bool filled = false;
    {
        Database old;
        Database target;
        // The lock on the old database is taken before the new one is opened, so no other copy of
        // the program can change rows while they are carried. If another copy is using the
        // database the attempt ends here with the busy text.
        if (!old.open(oldFile)) {
            m_failure = old.failureText();
        } else if (!old.lockExclusively()) {
            m_failure = Database::busyText();
        } else if (!target.open(newFile) || !target.begin()) {
            m_failure = target.failureText();
        } else {
            filled = fill(target, old);
            // A failed commit counts as not filled, just like a fill that returned false. The
            // comma expression rolls back and then yields false.
            filled = filled ? target.commit() : (target.rollback(), false);
            // A fill function reports only true or false, so the reason is taken from the target
            // database, and before it is closed.
            if (!filled && m_failure.isEmpty())
                m_failure = target.failureText();
        }
        // Both connections are finished within this block, since an open file can keep its folder
        // from being renamed on some platforms.
        target.close();
        if (old.isOpen())
            old.unlockExclusively();
    }
    if (!filled) {
        discardFresh();
        return Swap::NotFilled;
    }
    // The first of two renames: the old folder steps aside under its backup name. If this fails,
    // the old folder still has its name and only the new one is discarded.
    if (!QDir().rename(directory, m_backupDirectory)) {
        discardFresh();
        return Swap::NotSwapped;
    }
    if (!QDir().rename(fresh, directory)) {
        // The old folder has already been moved at this point, so it is given its name back before
        // the new one is discarded.
        QDir().rename(m_backupDirectory, directory);
        discardFresh();
        return Swap::NotSwapped;
    }
    m_failed = false;
    return Swap::Done;
}

// Opens whatever now stands in the database folder: the new database after a swap, the old one
// after a failure. It reports a failed open itself, so callers only need to choose their result.
bool DatabaseUpgrade::reopen()
{
    OpenOptions options;
    options.fullSync = m_app.state.forceFlushBuffers == QLatin1String("1");
    if (!m_app.database.open(Database::fileIn(m_app.state.databaseDirectory), options)) {
        m_app.prompter.error(
            Prompter::lines({tr("The Velstrom database in %1 could not be opened.")
                                 .arg(QDir::toNativeSeparators(m_app.state.databaseDirectory)),
                             QString(), m_app.database.failureText()}));
        return false;
    }
    // Done only after a successful open, because the terms and the name template may differ in the
    // database that was swapped in.
    loadTerms(m_app);
    m_app.lookups.clearNameTemplate();
    return true;
}

// Each refusal comes before replaceDatabase, so until then the application's database is still
// open and unchanged. After that call every path runs reopen.
DatabaseUpgrade::Outcome DatabaseUpgrade::upgrade201()
{
    if (refusedOnServer())
        return Outcome::Failed;
    const Prompter::Answer answer =
        m_app.prompter.ask(upgrade201Question(), Prompter::Buttons::YesNoCancel);
    // Cancel lands here: the old format cannot be used further, so the program ends instead of
    // going on unconverted.
    if (answer != Prompter::Answer::Yes && answer != Prompter::Answer::No)
        return Outcome::Ended;
    const QString directory = cleanDirectory(m_app.state.databaseDirectory);
    // The folder is renamed and made again: never the program's own folder.
    if (directory.compare(m_defaultDirectory, Qt::CaseInsensitive) != 0 ||
        directory.compare(cleanDirectory(m_app.paths.programDirectory), Qt::CaseInsensitive) == 0) {
        m_app.prompter.inform(notInDefaultDirectoryText(directory, m_app.paths.dataDirectory()));
        return Outcome::Ended;
    }
    const bool keepData = answer == Prompter::Answer::Yes;
    if (m_progress) {
        m_progress->clearDetails();
        m_progress->setMode(ProgressSink::Mode::HideButtons);
        m_progress->setRange(0, 100);
        m_progress->setPosition(0);
        m_progress->show();
    }
    progressLine(tr("Starting Upgrade..."));
    progressLine(tr("Backup Old Database..."), 5);
    QStringList shownValues;
    const Swap swap = replaceDatabase(
        [&](Database& target, Database& old) {
            // For a new database the template's content stands as it is, and only the version is
            // written; the old database is opened and locked but not read.
            if (!keepData)
                return setDatabaseVersion(target, QStringLiteral("2.01"));
            progressLine(tr("Transfering Data To New Database..."));
            // The template brings sample rows with it, so they are cleared before the old rows
            // come in. The options table is spared because mergeOptions needs the template's
            // options at the end.
            if (!UpgradeRows::emptyTablesExcept(target, kOptionsTable))
                return false;
            progressLine(QString(), 40);
            // The bar stands at 40 when copying starts, moves to 60 after YEARCHART.DAT, the fifth
            // of eleven tables, and to 70 after the last.
            for (const QString& table : kCarriedTables) {
                if (!UpgradeRows::copyTableRows(target, old, table))
                    return false;
                if (table == QLatin1String("YEARCHART.DAT"))
                    progressLine(QString(), 60);
            }
            progressLine(QString(), 70);
            progressLine(tr("Upgrading Data Files To Version 2..."));
            // Needs the carried rows in place, and reads the old database again for the days from
            // which the duties are made.
            if (!UpgradeRows::buildDutiesFromOldDays(target, old))
                return false;
            progressLine(QString(), 90);
            if (!UpgradeRows::fillEmptyFields(target))
                return false;
            progressLine(QString(), 95);
            // Values gathered here are shown to the user only after the swap and the reopening, so
            // nobody is told of values from an attempt that was rolled back.
            if (!UpgradeRows::mergeOptions(target, old, &shownValues))
                return false;
            progressLine(QString(), 100);
            // The version goes in last and in the same transaction, so a database marked 2.01
            // always has its rows converted.
            return setDatabaseVersion(target, QStringLiteral("2.01"));
        },
        [this](int stage) {
            if (stage == 0)
                progressLine(tr("Create New Database..."), 8);
            else
                progressLine(QString(), 10);
        });
    switch (swap) {
    case Swap::Done:
        break;
    case Swap::NoBackupName:
    case Swap::NotSwapped:
        progressLine(tr("Error Backing Up Old Database...Upgrade Cancelled"));
        endProgress();
        reopen();
        return Outcome::Failed;
    case Swap::NotCreated:
        endProgress();
        m_app.prompter.inform(tr("Error Creating New Database"));
        reopen();
        return Outcome::Failed;
    case Swap::NotFilled:
        endProgress();
        m_app.prompter.inform(
            Prompter::lines({tr("Upgrade Failed."), QString(), m_failure, QString(),
                             tr("Your database was left as it was.")}));
        reopen();
        return Outcome::Failed;
    }
    progressLine(tr("Upgrade Complete. No Errors"), 100);
    endProgress();
    m_app.state.newDatabaseCreated = true;
    // The swap itself has succeeded here, but without an open database the program cannot
    // continue, so this counts as Ended and not as Failed.
    if (!reopen())
        return Outcome::Ended;
    m_app.writeLog(QStringLiteral("Upgrade: the database from before 2.01 is kept in %1")
                       .arg(QDir::toNativeSeparators(m_backupDirectory)));
    for (const QString& value : std::as_const(shownValues))
        m_app.prompter.inform(value);
    m_app.prompter.inform(upgradedText(QFileInfo(m_backupDirectory).fileName(), keepData));
    return keepData ? Outcome::Upgraded : Outcome::NewDatabase;
}

// Unlike upgrade201 it carries the rows without building duties and shows no progress. An empty
// version writes none. Declining the question leaves m_failed alone, so failed() does not report
// it.
bool DatabaseUpgrade::rebuildFromTemplate(const QString& version, bool emptyOnly)
{
    if (refusedOnServer())
        return false;
    if (m_app.prompter.ask(rebuildQuestion()) != Prompter::Answer::Yes)
        return false;
    QStringList shownValues;
    const Swap swap = replaceDatabase([&](Database& target, Database& old) {
        // Emptied and left so, the new database keeps the template's counter row: without it
        // the next key would start a row with no version, which the next start would take
        // for a database from before 1.21.
        const QString templateVersion = databaseVersion(target);
        if (!UpgradeRows::emptyTablesExcept(target, kOptionsTable))
            return false;
        if (emptyOnly)
            return templateVersion.isNull() ||
                   (!newRef(target).isEmpty() && setDatabaseVersion(target, templateVersion));
        for (const QString& table : kCarriedTables)
            if (!UpgradeRows::copyTableRows(target, old, table))
                return false;
        if (!UpgradeRows::mergeOptions(target, old, &shownValues))
            return false;
        return version.isEmpty() || setDatabaseVersion(target, version);
    });
    switch (swap) {
    case Swap::Done:
        break;
    case Swap::NoBackupName:
    case Swap::NotSwapped:
        reopen();
        return false;
    case Swap::NotCreated:
        m_app.prompter.inform(tr("Error Creating New Database"));
        reopen();
        return false;
    case Swap::NotFilled:
        m_app.prompter.inform(
            Prompter::lines({tr("Upgrade Failed."), QString(), m_failure, QString(),
                             tr("Your database was left as it was.")}));
        reopen();
        return false;
    }
    m_app.state.newDatabaseCreated = true;
    if (!reopen())
        return false;
    m_app.writeLog(QStringLiteral("Upgrade: the database before the rebuild is kept in %1")
                       .arg(QDir::toNativeSeparators(m_backupDirectory)));
    // The stop comes after the swap: the database now in use is the emptied one, and the rows
    // remain in the backup folder.
    if (emptyOnly) {
        m_app.prompter.inform(tr("Upgrade Stopped After Emptying Tables."));
        return true;
    }
    for (const QString& value : std::as_const(shownValues))
        m_app.prompter.inform(value);
    m_app.prompter.inform(tr("Upgrade completed sucessfully."));
    return true;
}

} // namespace Velstrom
