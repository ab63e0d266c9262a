// Printing from the command line: the same pages as on paper, into a PDF file that is written
// whole or not at all.
#include "invocation.h"

#include "pagedprinter.h"
#include "pdffile.h"
#include "plannerprintjob.h"
#include "rotaprintjob.h"

#include "app/appcontext.h"
#include "data/formats.h"
#include "planner/yearplanner.h"
#include "rota/rotaweek.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

namespace Velstrom::Cli {

namespace {

// Prints into the file of --pdf. `print` paints the pages and says what went wrong, if
// anything; the file is kept only when it did not fail and made a page.
int writePdf(Invocation& call, const QString& title,
             const std::function<QString(PagedPrinter&)>& print)
{
    // The cast gives null for a plain QCoreApplication as well as for none; painting text needs
    // the graphical one.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return failure(call.err, QStringLiteral("printing needs a graphical application"));
    const QString path = call.line.value(QStringLiteral("pdf"));
    const QFileInfo target(path);
    // Tested ahead of open() so that the message can name the missing folder.
    if (!target.absoluteDir().exists())
        return failure(call.err, QStringLiteral("Cannot write %1: the folder %2 does not exist")
                                     .arg(path, QDir::toNativeSeparators(target.absolutePath())));
    PdfFile file(path, title);
    if (!file.open())
        return failure(call.err,
                       QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
    PagedPrinter printer(file.writer());
    const QString error = print(printer);
    // finish() is called even when print reported an error, but that error is returned first, as
    // it is the more exact reason. Returning before commit() is what keeps a failed print from
    // leaving a file.
    const bool finished = printer.finish();
    if (!error.isEmpty())
        return failure(call.err, error);
    // The order matters: commit() is not called when finish() returned false.
    if (!finished || !file.commit())
        return failure(call.err,
                       QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
    call.out << QStringLiteral("Printed %1 page(s) to %2").arg(printer.pageCount()).arg(path)
             << Qt::endl;
    return kDone;
}

} // namespace

// The caller must have made sure that --week holds a valid ISO date, because its parsed value is
// dereferenced here without a test. Without --to, request.to keeps its default and goes into the
// range check like that.
int rotaPrintCommand(Invocation& call, RotaWeek& week)
{
    if (!call.line.has(QStringLiteral("pdf")) || call.line.value(QStringLiteral("pdf")).isEmpty())
        return usageError(call.err, QStringLiteral("rota print needs --pdf FILE"));
    const auto view = viewArgument(call);
    if (!view)
        return kUsage;
    RotaPrintRequest request;
    request.from = week.firstDay();
    if (call.line.has(QStringLiteral("to"))) {
        const auto to =
            dateArgument(call, call.line.value(QStringLiteral("to")), QStringLiteral("--to"));
        if (!to)
            return kUsage;
        request.to = *to;
    }
    // --week names any day of its week; the range starts on the week's first day.
    const QString rangeError = RotaPrintJob::rangeError(
        *Formats::parseIsoDate(call.line.value(QStringLiteral("week"))), request.to);
    if (!rangeError.isEmpty())
        return usageError(call.err, rangeError);
    WeekGridOptions grid;
    grid.view = *view;
    request.grids = {grid};

    RotaPrintJob job(week.app(), week.departmentName());
    // Declared outside the lambda because the skipped names are read after writePdf has returned.
    RotaPrintOutcome outcome;
    const int code = writePdf(call, week.departmentName(), [&](PagedPrinter& printer) {
        outcome = job.print(printer, request);
        if (!outcome.ok)
            return outcome.error;
        // No printed week is handed back as an error text, so writePdf drops the file and the
        // command ends with kFailed.
        if (outcome.weeksPrinted == 0)
            return QStringLiteral("Nothing to print: nobody is on the rota of %1 in those weeks")
                .arg(week.departmentName());
        return QString();
    });
    // Runs whatever the code is, so left-out entries are listed after a failure too; if writePdf
    // stopped before painting, the list is still empty. as_const keeps the loop from detaching the
    // Qt container.
    for (const QString& skipped : std::as_const(outcome.skipped))
        call.out << QStringLiteral("%1: nobody is on the rota, left out").arg(skipped) << Qt::endl;
    return code;
}

// The planner must already be on the wanted year and owner, since pageOf() gets nothing but the
// planner; plannerCommand sets both beforehand.
int plannerPrintCommand(Invocation& call, YearPlanner& planner)
{
    if (!call.line.has(QStringLiteral("pdf")) || call.line.value(QStringLiteral("pdf")).isEmpty())
        return usageError(call.err, QStringLiteral("planner print needs --pdf FILE"));
    const PlannerPrintPage page = PlannerPrintJob::pageOf(planner);
    const YearChartStyle style = PlannerPrintJob::defaultStyle(planner.app());
    // Turns the job's true or false into what writePdf expects, where an empty text means success.
    return writePdf(call, PlannerPrintJob::jobTitle(planner), [&](PagedPrinter& printer) {
        return PlannerPrintJob::print(printer, page, style) ? QString()
                                                            : QStringLiteral("Printer Error");
    });
}

} // namespace Velstrom::Cli
