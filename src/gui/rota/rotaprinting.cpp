/*
 * Turns a print, preview or export command into a request and paints it. shownWeek describes the
 * week as the window has it, and chooseWeeks widens that to a range when the options dialog asks
 * for one. Each public method hands the print service a title and a callback; the service supplies
 * the printer, and the callback runs paint on it. The grid that paint prepares is kept in a
 * member, because the request given to the print job refers to it by pointer.
 */
#include "rotaprinting.h"

#include "dutycovermodel.h"
#include "rotaoptionsdialog.h"
#include "rotaweekmodel.h"
#include "rotawindow.h"

#include "app/actionnotice.h"
#include "app/appcontext.h"
#include "app/printservice.h"
#include "data/calendarnames.h"
#include "rota/calendar.h"
#include "rota/rotaheadings.h"

#include <QCoreApplication>

namespace Velstrom {

RotaPrinting::RotaPrinting(RotaWindow& window, PrintService& service, ActionNotice* notice)
    : m_window(window), m_service(service), m_notice(notice)
{
    // A caller may replace this function after construction; the default runs the dialog modally
    // and takes Ok as yes.
    askWeeks = [](RotaOptionsDialog& dialog) { return dialog.exec() == QDialog::Accepted; };
}

// Leaves the end date unset, which fileName reads as a single week.
RotaPrintRequest RotaPrinting::shownWeek() const
{
    RotaWeek& week = m_window.week();
    WeekGridOptions options;
    options.view = week.view();
    // Relies on the optional columns standing side by side, from the comment to the other hours.
    for (int column = RotaColumn::kComment; column <= RotaColumn::kOtherHours; ++column) {
        if (m_window.isColumnShown(column))
            options.shownOptionalColumns.insert(column);
    }
    RotaPrintRequest request;
    request.from = week.firstDay();
    request.grids = {options};
    request.shownWeek = week.firstDay();
    return request;
}

std::optional<RotaPrintRequest> RotaPrinting::chooseWeeks()
{
    AppContext& app = m_window.week().app();
    // Declared before the dialog, which holds a reference to it, and so destroyed after it.
    const CalendarNames names(&app.options);
    RotaOptionsDialog dialog(names, app.state.weekStartDay, app.clock.today(), &m_window);
    if (!askWeeks(dialog))
        return std::nullopt;
    RotaPrintRequest request = shownWeek();
    if (dialog.currentWeek())
        return request;
    const QDate weekStart = m_window.week().firstDay();
    // A date left empty falls back to the shown week: with just an end date picked, the range runs
    // from the shown week to that date.
    request.from = dialog.fromOr(weekStart);
    request.to = dialog.toOr(weekStart);
    // A range the job refuses ends like a cancelled dialog, once the user has been told why.
    const QString error = RotaPrintJob::rangeError(request.from, request.to);
    if (!error.isEmpty()) {
        app.prompter.inform(error);
        return std::nullopt;
    }
    return request;
}

QString RotaPrinting::paint(PagedPrinter& printer, const RotaPrintRequest& request)
{
    RotaWeek& week = m_window.week();
    RotaPrintRequest print = request;
    // The shown week prints as the window has it: its line order and its columns.
    const bool cover = week.view() == RotaView::DutyCover;
    // Taken as a copy, so hiding columns for the page does not touch the model's grid.
    m_shownGrid = cover ? m_window.coverModel()->grid() : m_window.model()->grid();
    // The duty cover has no optional columns to match, so the loop does not run for it.
    for (int column = RotaColumn::kComment; !cover && column <= RotaColumn::kOtherHours; ++column)
        m_shownGrid.columns[column].shown = m_window.isColumnShown(column);
    print.shownGrid = &m_shownGrid;

    // The optional lets the notice be left out when there is none to show; otherwise it lasts
    // until the method returns.
    std::optional<ActionNoticeScope> notice;
    if (m_notice)
        notice.emplace(*m_notice, tr("Printing..."));
    // Must be set before the job starts, because the callback below handles pending events and the
    // user can act on the window meanwhile. No return stands between this and the call that clears
    // it.
    week.setPrinting(true);
    RotaPrintJob job(week.app(), week.departmentName());
    const RotaPrintOutcome outcome = job.print(printer, print, [] {
        QCoreApplication::processEvents();
        return true;
    });
    week.setPrinting(false);
    if (!outcome.ok)
        return outcome.error;
    // A job can succeed and still find nothing to print; that is reported as a message too, since
    // an empty answer means pages were made.
    if (outcome.weeksPrinted == 0)
        return tr("Grid contains no rows to print.");
    return {};
}

// A range from week 12 to week 14 of 2027 gives "Weeks 12-2027 to 14-2027" after the department.
// Two dates inside week 12 give just "Week 12-2027".
QString RotaPrinting::fileName(const RotaPrintRequest& request) const
{
    const RotaWeek& week = m_window.week();
    const auto weekOf = [&week](const QDate& day) {
        return Calendar::weekOf(day, week.app().state.weekStartDay);
    };
    const auto first = weekOf(request.from);
    QString name = tr("%1 Week %2-%3").arg(week.departmentName()).arg(first.week).arg(first.year);
    if (request.to.isValid()) {
        const auto last = weekOf(request.to);
        // The year is compared too, since week 1 of one year and week 1 of the next share a
        // number.
        if (last.week != first.week || last.year != first.year)
            name = tr("%1 Weeks %2-%3 to %4-%5")
                       .arg(week.departmentName())
                       .arg(first.week)
                       .arg(first.year)
                       .arg(last.week)
                       .arg(last.year);
    }
    // A department name may hold characters no file name takes.
    name.replace(QLatin1Char('/'), QLatin1Char('-')).replace(QLatin1Char('\\'), QLatin1Char('-'));
    return name + QStringLiteral(".pdf");
}

QString RotaPrinting::jobTitle() const
{
    const RotaHeadings headings = RotaHeadings::of(m_window.week().app(), m_window.week());
    return tr("%1 %2").arg(headings.first, headings.second);
}

void RotaPrinting::printShownWeek()
{
    const RotaPrintRequest request = shownWeek();
    // The callback refers to the local request, so the service has to finish with it before print
    // returns. The same holds for the other three calls.
    m_service.print(&m_window, jobTitle(),
                    [this, &request](PagedPrinter& printer) { return paint(printer, request); });
}

void RotaPrinting::printWeeks()
{
    const auto request = chooseWeeks();
    if (!request)
        return;
    m_service.print(&m_window, jobTitle(),
                    [this, &request](PagedPrinter& printer) { return paint(printer, *request); });
}

void RotaPrinting::preview()
{
    const RotaPrintRequest request = shownWeek();
    m_service.preview(&m_window, jobTitle(),
                      [this, &request](PagedPrinter& printer) { return paint(printer, request); });
}

void RotaPrinting::exportPdf()
{
    const auto request = chooseWeeks();
    if (!request)
        return;
    m_service.exportPdf(
        &m_window, jobTitle(), fileName(*request),
        [this, &request](PagedPrinter& printer) { return paint(printer, *request); });
}

} // namespace Velstrom
