/*
 * Decides at start whether the database can be opened as it is, and brings an older one up to the
 * current table layout once the user agrees. check() compares the file's layout version with the
 * one the program knows and turns the outcome into a Result. bringForward() then handles one file
 * at a time, first the database and after it the template. The migration itself is left to
 * SchemaMigrations, whose reported lines drive the progress display.
 */
#include "storageformat.h"

#include "appcontext.h"
#include "progresssink.h"
#include "data/schemamigrations.h"

#include <QDir>
#include <QFileInfo>

namespace Velstrom {

QString StorageFormat::upgradeQuestion()
{
    return Prompter::lines(
        {tr("Velstrom has detected that you have an older database format already"),
         tr("in use. This version of Velstrom uses a newer database format. "), QString(),
         tr("Do you want to upgrade your existing database?"), QString(),
         tr("Click YES to upgrade your existing database and continue using Velstrom."),
         tr("Click NO to exit Velstrom.")});
}

QString StorageFormat::newerLayoutWarning(int fileVersion)
{
    return Prompter::lines(
        {tr("This database was written by a newer release of Velstrom (table layout %1; this "
            "program knows layouts up to %2).")
             .arg(fileVersion)
             .arg(Schema::kLayoutVersion),
         QString(),
         tr("It is opened read-only and will not be changed: nothing you enter can be saved. "
            "Please upgrade your program to the latest version.")});
}

StorageFormat::Result StorageFormat::check(AppContext& app, ProgressSink* progress,
                                           int knownVersion)
{
    const QString file = Database::fileIn(app.state.databaseDirectory);
    // Zero and above count as a version already read, which saves opening the file again here.
    const int version =
        knownVersion >= 0 ? knownVersion : SchemaMigrations::fileLayoutVersion(file);
    // This test comes before the question, so a newer file can never reach bringForward().
    if (version > Schema::kLayoutVersion) {
        app.prompter.warn(newerLayoutWarning(version));
        return Result::Newer;
    }
    // A file that cannot be read is for the open to report.
    if (version < 0 || version == Schema::kLayoutVersion)
        return Result::Current;
    // An answer other than Yes ends the program with the file untouched.
    if (app.prompter.ask(upgradeQuestion()) != Prompter::Answer::Yes)
        return Result::End;
    if (!bringForward(app, progress, file, true))
        return Result::End;
    // The template is brought forward only with the database, as the user agreed. It ships with
    // the program and may sit in a folder the user cannot write: then it stays as it is.
    const QString templateFile = Database::fileIn(app.paths.templateDirectory);
    // A negative version means the template could not be read, and it is then skipped.
    const int templateVersion = SchemaMigrations::fileLayoutVersion(templateFile);
    if (templateVersion >= 0 && templateVersion < Schema::kLayoutVersion &&
        QFileInfo(templateFile).isWritable())
        bringForward(app, progress, templateFile, false);
    // The template's outcome does not count here: the database is already upgraded.
    return Result::Upgraded;
}

bool StorageFormat::bringForward(AppContext& app, ProgressSink* progress,
                                 const QString& databaseFile, bool tellFailure)
{
    // Read before the migration, because the failure text later compares it with the version
    // reached.
    const int from = SchemaMigrations::fileLayoutVersion(databaseFile);
    // At least 1, since the progress formula divides by it. With 2 steps, the first reported line
    // moves the bar to 5 + 95 * 1 / 2 = 52 and the second to 100.
    const int steps = qMax(1, Schema::kLayoutVersion - from);
    int done = 0;
    if (progress) {
        progress->clearDetails();
        progress->setMode(ProgressSink::Mode::HideButtons);
        progress->setRange(0, 100);
        progress->setPosition(0);
        progress->show();
        progress->addDetail(tr("Starting Upgrade..."));
        progress->addDetail(QDir::toNativeSeparators(QFileInfo(databaseFile).absolutePath()));
        progress->setPosition(5);
        progress->addDetail(tr("Upgrading Tables..."));
    }
    const SchemaMigrations::Result result =
        SchemaMigrations::migrate(databaseFile, [&](const QString& line) {
            ++done;
            if (progress) {
                progress->addDetail(line);
                progress->setPosition(5 + 95 * done / steps);
            }
        });
    if (progress) {
        if (result.ok) {
            progress->setPosition(100);
            progress->addDetail(tr("Upgrade Complete. No Errors"));
        }
        // Runs after success and failure alike, so the sink gets its buttons back before a failure
        // message appears.
        progress->hide();
        progress->setMode(ProgressSink::Mode::ShowButtons);
    }
    // The template is migrated with tellFailure false, so its failure stays silent and does not
    // alarm a user whose database is fine.
    if (!result.ok && tellFailure) {
        QStringList text = {tr("Upgrade Failed."), QString(), result.error, QString()};
        text.append(result.to == from
                        ? tr("The database was left as it was.")
                        : tr("The steps before the failed one are complete: the database is at "
                             "table layout %1.")
                              .arg(result.to));
        if (!result.backups.isEmpty())
            text.append(tr("The copy made before the last step is kept as %1.")
                            .arg(QFileInfo(result.backups.last()).fileName()));
        app.prompter.inform(Prompter::lines(text));
    }
    return result.ok;
}

} // namespace Velstrom
