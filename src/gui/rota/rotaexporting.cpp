/*
 * Takes an export from the question to the report: the dialog's answers and the window's present
 * look are packed into an ExportRequest, RotaExport runs it, and the user is told the outcome.
 * exportWeeks goes through this in order and leaves the result in m_outcome, from which
 * showOutcome reads. A dialog that is not accepted, or a range that runs backwards, returns before
 * m_outcome is touched, so lastOutcome then still describes the export before.
 */
#include "rotaexporting.h"

#include "dutycovermodel.h"
#include "exportoutputgroup.h"
#include "rotagridview.h"
#include "rotaoptionsdialog.h"
#include "rotaweekmodel.h"
#include "rotawindow.h"

#include "app/actionnotice.h"
#include "app/appcontext.h"
#include "data/calendarnames.h"

#include <optional>

namespace Velstrom {

RotaExporting::RotaExporting(RotaWindow& window, ProgressSink* progress, ActionNotice* notice)
    : m_window(window), m_progress(progress), m_notice(notice)
{
    // Called without a test for being set, so whatever replaces this must be callable: an empty
    // std::function throws.
    askWeeks = [](RotaOptionsDialog& dialog, ExportOutputGroup&) {
        return dialog.exec() == QDialog::Accepted;
    };
}

void RotaExporting::exportWeeks()
{
    RotaWeek& week = m_window.week();
    AppContext& app = week.app();
    const CalendarNames names(&app.options);
    RotaOptionsDialog dialog(names, app.state.weekStartDay, app.clock.today(), &m_window);
    auto* output = new ExportOutputGroup(app, &dialog);
    dialog.addGroup(output);
    if (!askWeeks(dialog, *output))
        return;

    ExportRequest request;
    request.format = output->format();
    request.folder = output->folder();
    request.fileNameTemplate = output->fileNameTemplate();
    request.from = week.firstDay();
    request.shownWeek = week.firstDay();
    if (!dialog.currentWeek()) {
        request.from = dialog.fromOr(week.firstDay());
        request.to = dialog.toOr(week.firstDay());
        // Weeks are compared, not days. With weeks that start on Monday, from Thursday to Tuesday
        // of the same week passes, as both fall back to one Monday; a To date in the week before
        // is refused.
        if (Calendar::firstDayOfWeek(request.to, app.state.weekStartDay) <
            Calendar::firstDayOfWeek(request.from, app.state.weekStartDay)) {
            app.prompter.inform(tr("To date must be after From date."));
            return;
        }
    }

    // The week as the window shows it: its view, its columns with their widths, its font.
    const bool cover = week.view() == RotaView::DutyCover;
    const RotaGridView* shownView = cover ? m_window.coverGrid() : m_window.grid();
    WeekGrid shown = cover ? m_window.coverModel()->grid() : m_window.model()->grid();
    request.grid.view = week.view();
    for (int column = 0; column < shown.columns.size(); ++column) {
        const bool visible = !shownView->isColumnHidden(column);
        shown.columns[column].shown = visible;
        shown.columns[column].width = shownView->columnWidth(column);
        request.grid.columnWidths.insert(column, shownView->columnWidth(column));
        if (!cover && visible && column >= RotaColumn::kComment)
            request.grid.shownOptionalColumns.insert(column);
    }
    // The request holds a pointer to this local grid, so the pointer is good only until this
    // method returns.
    if (week.hasRows())
        request.shownGrid = &shown;
    request.look.fontFamily = shownView->font().family();
    request.look.fontPointSize = shownView->font().pointSize();
    if (shownView->isVisible())
        request.look.gridWidth = shownView->width();

    {
        // The inner block destroys the notice scope before showOutcome can open a message.
        std::optional<ActionNoticeScope> notice;
        if (m_notice)
            notice.emplace(*m_notice, tr("Exporting..."));
        RotaExport exporter(app, week.departmentName());
        m_outcome = exporter.run(request, m_progress);
    }
    showOutcome(request);
}

void RotaExporting::showOutcome(const ExportRequest& request)
{
    AppContext& app = m_window.week().app();
    // A cancelled export is no error: it goes on to report the files written before it stopped.
    if (!m_outcome.ok && !m_outcome.cancelled) {
        app.prompter.error(m_outcome.error);
        return;
    }
    if (!m_outcome.skipped.isEmpty())
        app.prompter.inform(tr("No file was written for %n week(s) with nobody on the %1: %2.",
                               nullptr, int(m_outcome.skipped.size()))
                                .arg(app.terms.rota, m_outcome.skipped.join(QStringLiteral("; "))));
    QString message = tr("Exported %n file(s) to %1", nullptr, int(m_outcome.written.size()))
                          .arg(resolveExportFolder(app, request.folder));
    if (m_outcome.cancelled)
        message = tr("Export cancelled: %1").arg(message);
    m_window.showStatus(message);
}

} // namespace Velstrom
