#pragma once

#include "data/calendarnames.h"
#include "data/templateexpander.h"
#include "rota/calendar.h"

#include <QList>
#include <QString>

namespace Velstrom {

class AppContext;

enum class ExportFormat
{
    Html = 0,
    Csv = 1,
    Text = 2,
    Calendar = 3
};

// The options that hold a format's folder and file-name template, with their defaults.
struct ExportFormatOptions
{
    QString folderOption;
    QString folderDefault;
    QString templateOption;
    QString templateDefault;
};
ExportFormatOptions exportFormatOptions(ExportFormat format);

// A folder as typed in an option or a box: "\" and "/" both separate, a leading "." is the
// program directory, and a last part that differs only in case from an existing folder finds it.
QString resolveExportFolder(const AppContext& app, const QString& typed);

// How exported files and pages name a department's weeks. File names come from the file-name
// template with the department reduced to its letters and digits; headings, link texts, footers
// and the index file name get the full name. A file name never holds a folder separator: one
// that a field brings in (a numeric date's "/") becomes "-".
class ExportNaming
{
public:
    ExportNaming(const AppContext& app, const QString& departmentName,
                 const QString& fileNameTemplate);

    static QString lettersAndDigits(const QString& text);

    Calendar::WeekIdentity weekOf(const QDate& anyDay) const;
    // The week's file, and the files of the weeks either side, across year ends; empty when the
    // template gives no name.
    QString fileName(const Calendar::WeekIdentity& week) const;
    QString priorFileName(const Calendar::WeekIdentity& week) const;
    QString nextFileName(const Calendar::WeekIdentity& week) const;
    // A person's file over a run of weeks: the template may name the person ([FIRSTNAME],
    // [LASTNAME], [TITLE]) besides the fields of the weeks.
    QString personFileName(const QString& firstName, const QString& title, const QString& lastName,
                           const Calendar::WeekIdentity& firstWeek,
                           const Calendar::WeekIdentity& lastWeek) const;
    // The index page's file name (option EXP13) for the week.
    QString indexFileName(const Calendar::WeekIdentity& week) const;
    // A template expanded with the full department name: headings, link texts, footers.
    QString expand(const QString& templ, const Calendar::WeekIdentity& week) const;

    // The weeks the index page may list: from the week before today's to today's week, or on to
    // the department's latest rota week when that lies later.
    QList<Calendar::WeekIdentity> indexWeeks(const QDate& today, int latestYear,
                                             int latestWeek) const;

private:
    static QString asFileName(const QString& expanded);

    const AppContext& m_app;
    QString m_department;
    QString m_fileNameTemplate;
    CalendarNames m_names;
    TemplateExpander m_expander;
};

} // namespace Velstrom
