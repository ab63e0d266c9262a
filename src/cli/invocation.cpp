/*
 * Holds the steps the commands share: reporting errors, finding or opening the database, and
 * reading arguments. usageError and failure return the exit code that fits their message, so a
 * caller can report and return in one statement. The argument helpers report bad input themselves
 * and hand back no value, which leaves the caller only the code to return.
 */
#include "invocation.h"

#include "app/appcontext.h"
#include "app/startup.h"
#include "data/formats.h"
#include "rota/rotaweek.h"

namespace Velstrom::Cli {

int usageError(QTextStream& err, const QString& message)
{
    err << "error: " << message << Qt::endl
        << "Run velstrom-cli --help for the commands." << Qt::endl;
    return kUsage;
}

int failure(QTextStream& err, const QString& message)
{
    err << "error: " << message << Qt::endl;
    return kFailed;
}

// Opens the database of --database, or the one the desktop program would find.
bool openDatabase(Invocation& call, AppContext& app)
{
    // Stays empty without --database, which leaves the search to startDatabase.
    QString directory;
    if (call.line.has(QStringLiteral("database"))) {
        directory = call.line.value(QStringLiteral("database"));
        if (Database::fileIn(directory).isEmpty()) {
            failure(call.err, QStringLiteral("There is no Velstrom database in %1").arg(directory));
            return false;
        }
    }
    return startDatabase(app, directory);
}

QString databaseFileToInspect(Invocation& call, AppContext& app)
{
    readSettingsFile(app);
    QString directory = call.line.value(QStringLiteral("database"));
    if (directory.isEmpty()) {
        // Leaves its answer in app.state, which is why the directory is read from there.
        locateDatabase(app);
        directory = app.state.databaseDirectory;
    }
    const QString file = Database::fileIn(directory);
    if (file.isEmpty())
        failure(call.err, QStringLiteral("Can Not Locate Velstrom Database!"));
    return file;
}

std::optional<QDate> dateArgument(Invocation& call, const QString& text, const QString& what)
{
    const auto date = Formats::parseIsoDate(text);
    if (!date)
        usageError(call.err,
                   QStringLiteral("%1 \"%2\" is not a date (YYYY-MM-DD)").arg(what, text));
    return date;
}

std::optional<RotaView> viewArgument(Invocation& call)
{
    const QString name = call.line.has(QStringLiteral("view"))
                             ? call.line.value(QStringLiteral("view"))
                             : QStringLiteral("hours");
    const QStringList views = {QStringLiteral("hours"), QStringLiteral("names"),
                               QStringLiteral("cover")};
    if (!views.contains(name)) {
        usageError(call.err, QStringLiteral("--view is hours, names or cover"));
        return std::nullopt;
    }
    // The position in the list is cast to the enum, so the order of views must follow RotaView:
    // "names" is 1.
    return RotaView(views.indexOf(name));
}

} // namespace Velstrom::Cli
