/*
 * Prints a range of rota weeks by stepping one week model through it. For each week with rows, the
 * loop has the requested grids read, dressed with headings, notes and footer, and handed to the
 * printer in order. A failed read leaves its reason in a member, which lets the loop tell it from
 * a refusal by the printer.
 */
#include "rotaprintjob.h"

#include "pagedprinter.h"
#include "rotaprintgrid.h"

#include "app/appcontext.h"
#include "rota/rotaheadings.h"
#include "rota/rotaprintoptions.h"
#include "rota/rotaweek.h"
#include "rota/weeklynotes.h"

namespace Velstrom {

namespace {

// Splits notes into lines and drops one final line break, so "a\r\nb\r\n" gives a and b. Empty
// notes need their own case because splitting an empty string would still give one empty line.
QStringList noteLines(const QString& text)
{
    QString notes = text;
    notes.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (notes.endsWith(QLatin1Char('\n')))
        notes.chop(1);
    return notes.isEmpty() ? QStringList() : notes.split(QLatin1Char('\n'));
}

} // namespace

RotaPrintJob::RotaPrintJob(AppContext& app, const QString& departmentName)
    : m_app(app), m_week(std::make_unique<RotaWeek>(app, departmentName))
{
}

// Defined here because destroying the owned week needs its complete type, which the header only
// declares.
RotaPrintJob::~RotaPrintJob() = default;

bool RotaPrintJob::isValid() const
{
    return m_week->isValid();
}

// Equal dates pass, and so does a range with an invalid date, so the caller has to check the start
// date itself.
QString RotaPrintJob::rangeError(const QDate& from, const QDate& to)
{
    return to.isValid() && from.isValid() && to < from ? tr("To date must be after From date.")
                                                       : QString();
}

bool RotaPrintJob::printWeek(PagedPrinter& printer, const RotaPrintRequest& request)
{
    RotaWeek& week = *m_week;
    RotaPrintTexts texts;
    const RotaHeadings headings = RotaHeadings::of(m_app, week);
    texts.heading = headings.first;
    texts.subheading = headings.second;
    texts.notes =
        noteLines(WeeklyNotes(m_app, week.departmentRef(), week.week(), week.year()).text());
    // The window's grid stands in only for the week it belongs to, and below only for the same
    // kind of view; everything else is read anew.
    const bool shownWeek = request.shownGrid && request.shownWeek.isValid() &&
                           request.shownWeek >= week.firstDay() &&
                           request.shownWeek <= week.lastDay();
    for (const WeekGridOptions& gridOptions : request.grids) {
        const bool isCover = gridOptions.view == RotaView::DutyCover;
        const WeekGrid grid = shownWeek && request.shownGrid->isCover() == isCover
                                  ? *request.shownGrid
                                  : readWeekGrid(week, gridOptions);
        if (!grid.readFailure.isEmpty()) {
            m_readFailure = grid.readFailure;
            return false;
        }
        // A grid without rows takes no page and is not a failure; the week's remaining grids still
        // print.
        if (grid.rows.isEmpty())
            continue;
        const RotaPrintOptions options = RotaPrintOptions::read(m_app.options);
        texts.footer = options.footer && !options.footerTemplate.isEmpty()
                           ? expandForWeek(m_app, week, options.footerTemplate)
                           : QString();
        if (!printer.printGrid(printedWeekGrid(grid, options, texts, m_app.state.colorStyle)))
            return false;
    }
    return true;
}

RotaPrintOutcome RotaPrintJob::print(PagedPrinter& printer, const RotaPrintRequest& request,
                                     const std::function<bool()>& keepGoing)
{
    RotaPrintOutcome outcome;
    const QDate to = request.to.isValid() ? request.to : request.from;
    outcome.error = rangeError(request.from, to);
    if (!outcome.error.isEmpty() || !request.from.isValid())
        return outcome;
    RotaWeek& week = *m_week;
    week.showWeek(request.from);
    // Compares the week's first day with the end date, so a week that is only partly in range
    // prints whole. With weeks starting on the 1st and 8th and an end on the 8th, both print.
    while (week.firstDay() <= to) {
        if (week.hasRows()) {
            // Cleared for each week, since an empty reason afterwards means the printer failed and
            // not the read.
            m_readFailure.clear();
            if (!printWeek(printer, request)) {
                outcome.error = m_readFailure.isEmpty() ? tr("Exception occured while printing.")
                                                        : m_readFailure;
                return outcome;
            }
            ++outcome.weeksPrinted;
        } else {
            outcome.skipped.append(tr("Week %1, %2").arg(week.week()).arg(week.year()));
        }
        // Asked after skipped weeks too. Cancelling still ends with ok set, because the weeks
        // already sent stand.
        if (keepGoing && !keepGoing()) {
            outcome.cancelled = true;
            break;
        }
        week.showWeek(week.firstDay().addDays(7));
    }
    outcome.ok = true;
    return outcome;
}

} // namespace Velstrom
