#pragma once

#include "rota/weekgrid.h"

#include <QCoreApplication>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace Velstrom {

class AppContext;
class PagedPrinter;
class RotaWeek;

// Which weeks of a rota are printed, and what of each.
struct RotaPrintRequest
{
    QDate from; // any day of the first week
    QDate to;   // any day of the last week; null for the week of `from` alone
    // The grids printed of every week, in this order, each from a new page.
    QList<WeekGridOptions> grids;
    // The grid the window shows, in its own line order, printed for its week in place of a
    // fresh read of that week.
    const WeekGrid* shownGrid = nullptr;
    QDate shownWeek; // any day of the week of shownGrid
};

struct RotaPrintOutcome
{
    bool ok = false;
    bool cancelled = false;
    QString error; // what to tell the user when not ok
    int weeksPrinted = 0;
    QStringList skipped; // weeks left out because nobody is on them, as "Week 9, 2027"
};

// Prints a department's weeks, one after another into one print job or PDF: every week from a
// new page, weeks nobody is on left out. The print options are read afresh for every grid. The
// job steps through the weeks with a week model of its own, so the window's week never moves.
class RotaPrintJob
{
    Q_DECLARE_TR_FUNCTIONS(RotaPrintJob)

public:
    RotaPrintJob(AppContext& app, const QString& departmentName);
    ~RotaPrintJob();

    bool isValid() const;
    // The message for a range that ends before it starts; empty when the range is good.
    static QString rangeError(const QDate& from, const QDate& to);

    // `keepGoing` is asked after every week; false stops the printing there (cancelled).
    RotaPrintOutcome print(PagedPrinter& printer, const RotaPrintRequest& request,
                           const std::function<bool()>& keepGoing = {});

private:
    bool printWeek(PagedPrinter& printer, const RotaPrintRequest& request);
    QString m_readFailure; // why printWeek stopped, when a read of the week failed

    AppContext& m_app;
    std::unique_ptr<RotaWeek> m_week;
};

} // namespace Velstrom
