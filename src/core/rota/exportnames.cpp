/*
 * Turns a department, a template and a week into the names of exported files and pages, and picks
 * the options and folder they depend on. One expander, built in the constructor from the app's
 * settings, serves all the naming methods. A week's days and number fill the template, and
 * asFileName then makes the result fit to be a single part of a path. Neighbouring weeks are found
 * by moving seven days and asking weekOf again, so week numbers are not counted up or down here.
 */
#include "exportnames.h"

#include "app/appcontext.h"
#include "data/bracketfields.h"

#include <QDir>
#include <QFileInfo>

namespace Velstrom {

ExportFormatOptions exportFormatOptions(ExportFormat format)
{
    const QString folder = QStringLiteral(".\\Export");
    switch (format) {
    case ExportFormat::Csv:
        return {QStringLiteral("EXP1"), folder, QStringLiteral("EXP3"),
                QStringLiteral("Week [WEEKNO]-[YEAR].CSV")};
    case ExportFormat::Text:
        return {QStringLiteral("EXP5"), folder, QStringLiteral("EXP6"),
                QStringLiteral("Week [WEEKNO]-[YEAR].TXT")};
    case ExportFormat::Calendar:
        // Calendar files are published beside the web pages.
        return {QStringLiteral("EXP2"), folder, QStringLiteral("EXP14"),
                QStringLiteral("[FIRSTNAME] [LASTNAME].ics")};
    case ExportFormat::Html:
        // Leaves the switch for the return below it, which also answers for a value outside the
        // enum.
        break;
    }
    return {QStringLiteral("EXP2"), folder, QStringLiteral("EXP4"),
            QStringLiteral("Week [WEEKNO]-[YEAR].HTM")};
}

QString resolveExportFolder(const AppContext& app, const QString& typed)
{
    QString path = app.paths.resolve(typed.trimmed());
    // QFileInfo gives an empty file name for a path that ends in "/", so "out/web/" must become
    // "out/web" before its last part can be looked up. A lone "/" is kept.
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    // An existing folder is taken as typed; the search that ignores case runs just for a path that
    // is not a folder yet.
    if (path.isEmpty() || QFileInfo(path).isDir())
        return path;
    const QFileInfo info(path);
    return entryIgnoringCase(info.path(), info.fileName());
}

// Members are built in the order they are declared, so m_names must stay declared before
// m_expander, which receives it. The app is held by reference and must outlive this object.
ExportNaming::ExportNaming(const AppContext& app, const QString& departmentName,
                           const QString& fileNameTemplate)
    : m_app(app), m_department(departmentName), m_fileNameTemplate(fileNameTemplate),
      m_names(&app.options),
      m_expander(app.terms, m_names, app.state.dateOrder, app.state.weekStartDay, app.clock)
{
}

QString ExportNaming::lettersAndDigits(const QString& text)
{
    QString kept;
    for (const QChar c : text) {
        // Goes by Unicode, so accented letters stay: "Ward 3-B" becomes "Ward3B".
        if (c.isLetter() || c.isDigit())
            kept.append(c);
    }
    return kept;
}

Calendar::WeekIdentity ExportNaming::weekOf(const QDate& anyDay) const
{
    return Calendar::weekOf(anyDay, m_app.state.weekStartDay);
}

QString ExportNaming::asFileName(const QString& expanded)
{
    QString name = expanded.trimmed();
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    name.replace(QLatin1Char('\\'), QLatin1Char('-'));
    // "." and ".." are folders to the file system, so they count as no name, just like an empty
    // result.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return {};
    return name;
}

QString ExportNaming::fileName(const Calendar::WeekIdentity& week) const
{
    const TemplateContext context{lettersAndDigits(m_department), week.firstDay, week.lastDay,
                                  week.week};
    return asFileName(m_expander.expand(m_fileNameTemplate, context));
}

QString ExportNaming::personFileName(const QString& firstName, const QString& title,
                                     const QString& lastName,
                                     const Calendar::WeekIdentity& firstWeek,
                                     const Calendar::WeekIdentity& lastWeek) const
{
    // The run counts as one span: first day and week number come from the first week, the last day
    // from the last. Weeks 10 to 13 give number 10.
    const TemplateContext context{lettersAndDigits(m_department), firstWeek.firstDay,
                                  lastWeek.lastDay, firstWeek.week};
    const QString expanded = expandBracketFields(m_fileNameTemplate, [&](const QString& field) {
        if (field.compare(QLatin1String("FIRSTNAME"), Qt::CaseInsensitive) == 0)
            return firstName;
        if (field.compare(QLatin1String("LASTNAME"), Qt::CaseInsensitive) == 0)
            return lastName;
        if (field.compare(QLatin1String("TITLE"), Qt::CaseInsensitive) == 0)
            return title;
        // A field that does not name the person goes back into its brackets and to the expander
        // alone, WEEKNO as "[WEEKNO]".
        return m_expander.expand(QLatin1Char('[') + field + QLatin1Char(']'), context);
    });
    return asFileName(expanded);
}

QString ExportNaming::priorFileName(const Calendar::WeekIdentity& week) const
{
    return fileName(weekOf(week.firstDay.addDays(-7)));
}

QString ExportNaming::nextFileName(const Calendar::WeekIdentity& week) const
{
    return fileName(weekOf(week.firstDay.addDays(7)));
}

QString ExportNaming::indexFileName(const Calendar::WeekIdentity& week) const
{
    const QString templ =
        m_app.options.getOption(QStringLiteral("EXP13"), QStringLiteral("index.htm"));
    const QString name = asFileName(expand(templ, week));
    // The default is needed a second time here, because an option that is set can still expand to
    // no usable name.
    return name.isEmpty() ? QStringLiteral("index.htm") : name;
}

QString ExportNaming::expand(const QString& templ, const Calendar::WeekIdentity& week) const
{
    return m_expander.expand(templ, {m_department, week.firstDay, week.lastDay, week.week});
}

QList<Calendar::WeekIdentity> ExportNaming::indexWeeks(const QDate& today, int latestYear,
                                                       int latestWeek) const
{
    const Calendar::WeekIdentity thisWeek = weekOf(today);
    QDate last = thisWeek.firstDay;
    const QDate latest =
        Calendar::firstDayOfWeekNumber(latestWeek, latestYear, m_app.state.weekStartDay);
    // An invalid date, or a latest week before today's, leaves the list ending at today's week.
    // With a latest week two weeks ahead the loop gives four weeks: last week, this week and the
    // two after it.
    if (latest.isValid() && latest > last)
        last = latest;
    QList<Calendar::WeekIdentity> weeks;
    for (QDate day = thisWeek.firstDay.addDays(-7); day <= last; day = day.addDays(7))
        weeks.append(weekOf(day));
    return weeks;
}

} // namespace Velstrom
