/*
 * Turns the export options into one ExportRequest and hands it to RotaExport. Checks of format,
 * view and end date come first and return before the exporter is built, so a usage mistake exports
 * nothing. What the run reports is then split: written paths go to out, skipped ones and the error
 * to err.
 */
#include "rotaexportcommand.h"

#include "app/appcontext.h"
#include "rota/rotaexport.h"
#include "rota/rotaweek.h"

namespace Velstrom::Cli {

int rotaExportCommand(Invocation& call, AppContext& app, RotaWeek& week)
{
    // The order matters: a word's index is cast to ExportFormat below, so "csv" becomes value 1.
    // Keep this list in step with the enum.
    const QStringList formats = {QStringLiteral("html"), QStringLiteral("csv"),
                                 QStringLiteral("txt"), QStringLiteral("ics")};
    const QString format = call.line.value(QStringLiteral("format"));
    if (!formats.contains(format))
        return usageError(call.err, QStringLiteral("export needs --format html, csv, txt or ics"));
    // Also cast by index, to RotaView: "cover" becomes value 2.
    const QStringList views = {QStringLiteral("hours"), QStringLiteral("names"),
                               QStringLiteral("cover")};
    const QString view = call.line.has(QStringLiteral("view"))
                             ? call.line.value(QStringLiteral("view"))
                             : QStringLiteral("hours");
    if (!views.contains(view))
        return usageError(call.err, QStringLiteral("--view is hours, names or cover"));

    ExportRequest request;
    request.format = ExportFormat(formats.indexOf(format));
    request.from = week.firstDay();
    // Without --to, request.to keeps the default ExportRequest gives it.
    if (call.line.has(QStringLiteral("to"))) {
        const auto to =
            dateArgument(call, call.line.value(QStringLiteral("to")), QStringLiteral("--to"));
        if (!to)
            return kUsage;
        request.to = *to;
    }
    // An empty folder or template is the option's, as the export dialog starts with.
    request.folder = call.line.value(QStringLiteral("folder"));
    request.fileNameTemplate = call.line.value(QStringLiteral("file-name"));
    if (call.line.flag(QStringLiteral("no-index")))
        request.writeIndex = false;
    request.grid.view = RotaView(views.indexOf(view));

    RotaExport exporter(app, week.departmentName());
    const ExportOutcome outcome = exporter.run(request);
    // Printed before outcome.ok is tested, so a failed run still lists the files it reports as
    // written.
    for (const QString& path : outcome.written)
        call.out << path << Qt::endl;
    for (const QString& skipped : outcome.skipped)
        call.err << QStringLiteral("%1: nobody is on the rota; nothing written").arg(skipped)
                 << Qt::endl;
    if (!outcome.ok)
        return failure(call.err, outcome.error);
    return kDone;
}

} // namespace Velstrom::Cli
