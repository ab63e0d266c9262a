/*
 * Sends a planner window's year chart to the printer, the preview or a PDF file. All three ways
 * hand the print service a callback to paint(), which builds the page from the window's planner,
 * selected week and chart style at the time it is called. The callback's result is an error text,
 * empty when the page was printed.
 */
#include "plannerprinting.h"

#include "yearchart.h"
#include "yearplannerwindow.h"

#include "app/actionnotice.h"
#include "app/printservice.h"
#include "pagedprinter.h"
#include "plannerprintjob.h"

#include <optional>

namespace Velstrom {

PlannerPrinting::PlannerPrinting(YearPlannerWindow& window, PrintService& service,
                                 ActionNotice* notice)
    : m_window(window), m_service(service), m_notice(notice)
{
}

QString PlannerPrinting::jobTitle() const
{
    return PlannerPrintJob::jobTitle(m_window.planner(), m_window.selectedWeek());
}

QString PlannerPrinting::paint(PagedPrinter& printer)
{
    // Filled only when there is a notice to show. Being local to the function, the scope lasts
    // until paint() returns, whether it succeeded or not.
    std::optional<ActionNoticeScope> notice;
    if (m_notice)
        notice.emplace(*m_notice, tr("Printing..."));
    const PlannerPrintPage page =
        PlannerPrintJob::pageOf(m_window.planner(), m_window.selectedWeek());
    if (!PlannerPrintJob::print(printer, page, m_window.chart()->style()))
        return tr("Printer Error");
    return {};
}

void PlannerPrinting::print()
{
    m_service.printCopies(&m_window, jobTitle(),
                          [this](PagedPrinter& printer) { return paint(printer); });
}

void PlannerPrinting::preview()
{
    m_service.preview(&m_window, jobTitle(),
                      [this](PagedPrinter& printer) { return paint(printer); });
}

void PlannerPrinting::exportPdf()
{
    YearPlanner& planner = m_window.planner();
    // The three texts are put in by one arg() call, so a "%2" inside a department's or owner's
    // name is not taken for a placeholder.
    QString name = tr("%1 %2 %3")
                       .arg(planner.headingCaption(m_window.selectedWeek()), planner.ownerCaption(),
                            QString::number(planner.year()));
    // An owner or department name may hold characters no file name takes.
    name.replace(QLatin1Char('/'), QLatin1Char('-'))
        .replace(QLatin1Char('\\'), QLatin1Char('-'))
        .replace(QLatin1Char('*'), QString());
    // simplified() closes the gaps that a removed asterisk leaves: "A * 2024" becomes "A  2024"
    // with two spaces, then "A 2024".
    m_service.exportPdf(&m_window, jobTitle(), name.simplified() + QStringLiteral(".pdf"),
                        [this](PagedPrinter& printer) { return paint(printer); });
}

} // namespace Velstrom
