#pragma once

#include "rota/exportnames.h"
#include "rota/webpage.h"
#include "rota/weekgrid.h"

#include <QCoreApplication>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QTimeZone>

#include <memory>
#include <optional>

namespace Velstrom {

class AppContext;
class ProgressSink;
class RotaWeek;

// What to export: which weeks, as what, where, and the view of the week that is written.
struct ExportRequest
{
    ExportFormat format = ExportFormat::Html;
    QString folder;           // as typed; empty takes the format's folder option
    QString fileNameTemplate; // empty takes the format's file-name option
    QDate from;               // any day of the first week
    QDate to;                 // any day of the last week; null for the week of `from` alone
    // The week the index page is written for (the week the window shows); `from` when null.
    QDate shownWeek;
    std::optional<bool> writeIndex; // web pages; option EXP7 when not given
    WeekGridOptions grid;
    WebPageLook look;
    // The grid of the shown week as the window has it (its line order); read afresh otherwise.
    const WeekGrid* shownGrid = nullptr;
    QTimeZone zone = QTimeZone::systemTimeZone(); // calendar files
};

struct ExportOutcome
{
    bool ok = false;
    bool cancelled = false;
    QString error;
    QStringList written; // paths of the files written, in the order written
    QStringList skipped; // weeks left out, as "Week N, YYYY", because nobody is on them
};

// Exports a department's weeks: a web page, comma-separated or tab-delimited file per week (and
// the index page), or a calendar file per person. Every file is written whole or not at all; a
// folder that does not exist writes nothing. The week model it reads with is its own, so the
// window's week is never moved.
class RotaExport
{
    Q_DECLARE_TR_FUNCTIONS(RotaExport)

public:
    RotaExport(AppContext& app, const QString& departmentName);
    ~RotaExport();

    bool isValid() const;
    ExportOutcome run(const ExportRequest& request, ProgressSink* progress = nullptr);

private:
    struct Run;
    bool writeWeek(Run& run, const Calendar::WeekIdentity& week);
    bool writeIndex(Run& run);
    bool writeCalendars(Run& run, const QList<Calendar::WeekIdentity>& weeks);
    bool writeFile(Run& run, const QString& fileName, const QByteArray& bytes);

    AppContext& m_app;
    std::unique_ptr<RotaWeek> m_week;
};

} // namespace Velstrom
