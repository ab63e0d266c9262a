#pragma once

#include "copyplan.h"
#include "pagearea.h"
#include "planner/yearchartdays.h"
#include "plannerpagegeometry.h"
#include "yearchartstyle.h"

#include <QCoreApplication>
#include <QFont>
#include <QList>
#include <QMarginsF>
#include <QString>

class QPainter;
class QPaintDevice;

namespace Velstrom {

class AppContext;
class PagedPrinter;
class YearPlanner;

// Everything one printed year chart shows: the owner's days of the year, the title and footer
// (empty when not printed), the legend and the margins.
struct PlannerPrintPage
{
    int year = 0;
    YearChartDays days;
    QString title;
    QString footer;
    bool legendShown = true;
    QList<LegendEntry> legend; // at most 15 are printed
    QMarginsF marginsCm{1, 1, 1, 1};
    QFont titleFont;
    QFont footerFont;
    QFont legendFont;
};

// The year planner on paper: one landscape page with the title, the chart of the shown owner and
// year, the legend of the department's standard days and the footer, set up from the print
// options each time it prints. The window and the command line print through it.
class PlannerPrintJob
{
    Q_DECLARE_TR_FUNCTIONS(PlannerPrintJob)

public:
    static constexpr int kLegendEntries = 15;

    // The page of the planner's owner and year as the options now say; `selectedWeek` is the
    // week last clicked in the window (0 for none), which the footer template may name.
    static PlannerPrintPage pageOf(YearPlanner& planner, int selectedWeek = 0);
    // The print job's name: the heading's caption and the owner.
    static QString jobTitle(YearPlanner& planner, int selectedWeek = 0);
    // The chart's look when no window gives one: its own colours, with the names in the
    // language option YP3 chooses.
    static YearChartStyle defaultStyle(const AppContext& app);

    // Where the parts of the page go on the device.
    static PlannerPageGeometry geometryOf(QPaintDevice* device, const PageArea& area,
                                          const PlannerPrintPage& page,
                                          const YearChartStyle& style);
    // Paints the page on a painter of `device` within `area`.
    static void paint(QPainter& painter, QPaintDevice* device, const PageArea& area,
                      const PlannerPrintPage& page, const YearChartStyle& style);
    // The page, landscape, on the printer; false when the device refused it.
    static bool print(PagedPrinter& printer, const PlannerPrintPage& page,
                      const YearChartStyle& style);
};

} // namespace Velstrom
