// The change journal on the command line: --journal FILE keeps what a command changed, and
// undo FILE (redo FILE) takes it back (does it again), refusing when someone else has changed
// the same rows since.
#include "invocation.h"

#include "app/appcontext.h"
#include "app/wholefile.h"
#include "data/changejournal.h"

#include <QFile>

namespace Velstrom::Cli {

// Lets a command that changes data leave a JSON record of what it changed, and applies that record
// in either direction later. withJournal runs the command under a capture on the context's
// database and writes the result to the --journal path. applyJournal reads such a file, applies it
// to a database it opens itself, and rewrites the file with its undone mark set to match. That
// mark is the state carried from one run to the next: undo wants it false, redo wants it true.
int withJournal(Invocation& call, AppContext& app, const QString& caption,
                const std::function<int()>& command)
{
    const QString path = call.line.value(QStringLiteral("journal"));
    if (!call.line.has(QStringLiteral("journal")))
        return command();
    // The capture has to exist before the command runs, and the command has to write through this
    // same app.database.
    JournalCapture capture(app.database);
    const int code = command();
    // A usage error leaves the journal file untouched; after kDone or kFailed the file is written,
    // even if nothing was captured.
    if (code == kUsage)
        return code;
    ChangeJournal journal = capture.take();
    journal.caption = caption;
    QString error;
    // kFailed from here does not mean that nothing changed: the command has already run and is not
    // rolled back.
    if (!writeWholeFile(path, journal.toJson(), &error))
        return failure(call.err,
                       QStringLiteral("The journal %1 could not be written: %2").arg(path, error));
    return code;
}

namespace {

int applyJournal(Invocation& call, ChangeJournal::Direction direction)
{
    const bool undo = direction == ChangeJournal::Direction::Undo;
    const QString word = call.line.positional(0);
    const QString path = call.line.positional(1);
    // The command word counts as a positional too, so "undo FILE" has two and a third is refused.
    if (path.isEmpty() || call.line.positional().size() > 2)
        return usageError(call.err, QStringLiteral("%1 needs one journal file").arg(word));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failure(call.err,
                       QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
    QString error;
    std::optional<ChangeJournal> journal = ChangeJournal::fromJson(file.readAll(), &error);
    file.close();
    if (!journal)
        return failure(call.err, QStringLiteral("%1: %2").arg(path, error));
    // One comparison covers both refusals: undo on a marked file (true == true) and redo on an
    // unmarked one (false == false).
    if (journal->undone == undo)
        return failure(call.err, undo ? QStringLiteral("%1 has been undone already.").arg(path)
                                      : QStringLiteral("%1 has not been undone; there is nothing "
                                                       "to redo.")
                                            .arg(path));
    if (journal->isEmpty()) {
        call.out << "Nothing to " << word << ": the command changed nothing." << Qt::endl;
        return kDone;
    }
    AppContext app(call.paths, call.prompter, call.clock);
    if (!openDatabase(call, app))
        return kFailed;
    QString problem;
    if (!journal->apply(app.database, direction, &problem))
        return failure(call.err, problem);
    call.out << (undo ? "Undone: " : "Redone: ") << journal->caption << " ("
             << journal->changes.size() << (journal->changes.size() == 1 ? " row)" : " rows)")
             << Qt::endl;
    // The file says what was done with it, so that it is never applied twice the same way.
    journal->undone = undo;
    // Marked only after the rows have changed, so a failure here is a warning and the result stays
    // kDone.
    if (!writeWholeFile(path, journal->toJson(), &error))
        call.err << QStringLiteral("The change was %1, but %2 could not be marked so: %3")
                        .arg(undo ? QStringLiteral("undone") : QStringLiteral("redone"), path,
                             error)
                 << Qt::endl;
    return kDone;
}

} // namespace

QList<Command> journalCommands()
{
    return {
        {QStringLiteral("undo"),
         QStringLiteral("  undo FILE   takes back what the command that wrote the journal FILE "
                        "(--journal FILE) changed,\n"
                        "              refused when someone has changed the same rows since\n"),
         {},
         {},
         [](Invocation& call) { return applyJournal(call, ChangeJournal::Direction::Undo); }},
        {QStringLiteral("redo"),
         QStringLiteral("  redo FILE   does again what undo FILE took back, with the same "
                        "refusal\n"),
         {},
         {},
         [](Invocation& call) { return applyJournal(call, ChangeJournal::Direction::Redo); }},
    };
}

} // namespace Velstrom::Cli
