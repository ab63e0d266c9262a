#pragma once

#include <QDate>
#include <QString>

namespace Velstrom::Bench {

// A database as a busy site has it after years of use: one department of 200 staff, six duties
// and 40 assignments (five every member always does, the rest taken in turns by priority, twelve
// members each), holidays in every person's year planner, and history written by the allocator
// itself — rota rows, day cells and shift history rows — for every week of the years before
// 2026. The allocator writes the latest year; older years are copies of it moved back in time,
// which is what years of the same pattern leave behind.
struct SiteShape
{
    int staff = 200;
    int assignments = 40;
    int membersEach = 12;
    int yearsOfHistory = 1; // 0: staff and assignments only
    int holidaysPerYear = 25;
    int departments = 1; // alike, named siteDepartment(0), siteDepartment(1), ...
};

inline constexpr int kFirstYearWithoutHistory = 2026;
QString siteDepartment(int index = 0); // "Big", then "Big 2", "Big 3", ...

// Builds the site in programDirectory/DATA (the layout the programs look in). Slow: the history
// is written by the allocator. With VELSTROM_BENCH_CACHE set, a site once built is kept in that
// folder and copied from there next time.
bool buildSite(const QString& programDirectory, const SiteShape& shape, QString* error);

// A folder on a memory-backed file system when there is one (no disk flush), else the
// temporary folder.
QString scratchFolder();

} // namespace Velstrom::Bench
