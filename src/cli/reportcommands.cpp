// The summary reports from the command line: velstrom-cli report availability|standard-days|
// national-holidays --department NAME. Each prints what its page shows, one line a row with
// the cells tab-separated; national-holidays also adds and removes days, one transaction each.
#include "invocation.h"

#include "app/appcontext.h"
#include "data/namelinks.h"
#include "planner/summaryreports.h"

#include <memory>

namespace Velstrom::Cli {

namespace {

// Compared with daysTo(), which counts the steps between two dates: 1 to 3 January gives 2, and a
// single day gives 0.
constexpr int kLongestRange = 3660; // days: ten years

// A department opened for one report. It has to live as long as the SummaryReports built on *app,
// so each report keeps it as a local declared before that.
struct OpenReports
{
    std::unique_ptr<AppContext> app;
    QString departmentRef;
    QString departmentName;
};

// Opens the database and looks up the department, giving kDone or the exit code the report must
// return at once, in which case open may be half filled. Reports check their dates before calling
// it, so a mistyped date is refused before a database is opened.
int openReports(Invocation& call, OpenReports& open)
{
    const QString department = call.line.value(QStringLiteral("department"));
    if (department.isEmpty())
        return usageError(call.err, QStringLiteral("report commands need --department NAME"));
    open.app = std::make_unique<AppContext>(call.paths, call.prompter, call.clock);
    if (!openDatabase(call, *open.app))
        return kFailed;
    open.departmentRef = NameLinks::departmentRef(open.app->database, department);
    if (open.departmentRef.isEmpty())
        return failure(call.err, QStringLiteral("There is no department named %1").arg(department));
    open.departmentName = department;
    return kDone;
}

// Gives the date of an option that must be there. On nullopt the callers return kUsage and print
// nothing themselves. has() is asked first so that a left-out option gets its own message.
std::optional<QDate> requiredDate(Invocation& call, const QString& option)
{
    if (!call.line.has(option)) {
        usageError(call.err, QStringLiteral("this report needs --%1 DATE").arg(option));
        return std::nullopt;
    }
    return dateArgument(call, call.line.value(option), QStringLiteral("--") + option);
}

// Cells of one line: tabs and line breaks inside a cell written as \t and \n.
void printLine(QTextStream& out, const QStringList& cells)
{
    // The backslash is doubled first; doing it last would also double the backslashes the other
    // replacements put in. So a\b becomes a\\b while a tab becomes \t, and a cell cannot add a
    // column or a line. Each cell is taken by value because replace() changes the string in place.
    QStringList escaped;
    for (QString cell : cells)
        escaped.append(cell.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
                           .replace(QLatin1Char('\t'), QStringLiteral("\\t"))
                           .replace(QLatin1Char('\n'), QStringLiteral("\\n"))
                           .replace(QLatin1Char('\r'), QStringLiteral("\\r")));
    out << escaped.join(QLatin1Char('\t')) << '\n';
}

// Prints a line for each day, then one for each person away on it. The person lines begin with an
// empty cell, so a reader can tell them by the leading tab.
int availabilityReport(Invocation& call)
{
    const auto from = requiredDate(call, QStringLiteral("from"));
    if (!from)
        return kUsage;
    // Without --to the report covers the one day of --from.
    QDate to = *from;
    if (call.line.has(QStringLiteral("to"))) {
        const auto given = requiredDate(call, QStringLiteral("to"));
        if (!given)
            return kUsage;
        to = *given;
    }
    if (to < *from)
        return usageError(call.err,
                          QStringLiteral("--to %1 is before --from %2")
                              .arg(to.toString(Qt::ISODate), from->toString(Qt::ISODate)));
    if (from->daysTo(to) > kLongestRange)
        return usageError(call.err, QStringLiteral("a range of days is at most ten years"));
    OpenReports open;
    if (const int opened = openReports(call, open); opened != kDone)
        return opened;
    SummaryReports reports(*open.app, open.departmentRef);
    // The page reports on the days selected in one year's chart: a range over the turn of a
    // year is one report per year, one after the other.
    for (int year = from->year(); year <= to.year(); ++year) {
        // The loop bounds cut the range to this year: 30 December 2024 to 2 January 2025 gives two
        // days in the pass for 2024 and two in the pass for 2025.
        QList<ChartDay> days;
        for (QDate day = std::max(*from, QDate(year, 1, 1));
             day <= std::min(to, QDate(year, 12, 31)); day = day.addDays(1))
            days.append(ChartDay::of(day));
        for (const AvailabilityDay& day : reports.availability(year, days)) {
            printLine(call.out, {day.caption, day.weekday});
            for (const QString& person : day.awayPeople)
                printLine(call.out, {QString(), person});
        }
    }
    call.out.flush();
    return kDone;
}

// Lists the days one person has of one standard day, then the total. The department is resolved
// first, because the person and the standard day are both looked up within it.
int standardDaysReport(Invocation& call)
{
    if (!call.line.has(QStringLiteral("person")) || !call.line.has(QStringLiteral("standard-day")))
        return usageError(call.err, QStringLiteral("report standard-days needs --person "
                                                   "\"FIRST LAST\" and --standard-day NAME"));
    const auto from = requiredDate(call, QStringLiteral("from"));
    if (!from)
        return kUsage;
    // Unlike in availabilityReport, --to must be given. The same date twice makes a range of one
    // day.
    const auto to = requiredDate(call, QStringLiteral("to"));
    if (!to)
        return kUsage;
    if (*to < *from)
        return usageError(call.err,
                          QStringLiteral("--to %1 is before --from %2")
                              .arg(to->toString(Qt::ISODate), from->toString(Qt::ISODate)));
    OpenReports open;
    if (const int opened = openReports(call, open); opened != kDone)
        return opened;
    // simplified() trims the ends and reduces runs of spaces to one, so "FIRST   LAST" is looked
    // up as "FIRST LAST".
    const QString name = call.line.value(QStringLiteral("person")).simplified();
    const QStringList found = NameLinks::peopleNamed(open.app->database, open.departmentRef, name);
    // The total is for one person, so a name shared by two is refused just as an unknown one is.
    // The use of found.first() further down relies on this check.
    if (found.size() != 1)
        return failure(
            call.err,
            found.isEmpty()
                ? QStringLiteral("Nobody in %1 is named %2").arg(open.departmentName, name)
                : QStringLiteral("More than one person in %1 is named %2")
                      .arg(open.departmentName, name));
    const QString dayName = call.line.value(QStringLiteral("standard-day"));
    const QString standardDay =
        NameLinks::standardDayRef(open.app->database, open.departmentRef, dayName);
    if (standardDay.isEmpty())
        return failure(
            call.err,
            QStringLiteral("%1 has no standard day named %2").arg(open.departmentName, dayName));
    const StandardDaySummary summary =
        SummaryReports(*open.app, open.departmentRef)
            .standardDaySummary(found.first(), standardDay.toLongLong(), *from, *to);
    for (const StandardDaySummaryLine& line : summary.lines)
        printLine(call.out, {line.dateText, line.text});
    call.out << summary.totalText() << '\n';
    call.out.flush();
    return kDone;
}

// Lists the year's holidays, after adding or removing one when asked. A change that fails returns
// before the list, so a printed list means the change went through.
int nationalHolidaysReport(Invocation& call)
{
    // toInt() clears number when the text is not a whole number, which covers an empty year too.
    bool number = false;
    const int year = call.line.value(QStringLiteral("year")).toInt(&number);
    if (!number || year < 1000 || year > 3000)
        return usageError(call.err, QStringLiteral("report national-holidays needs --year YYYY "
                                                   "(1000 to 3000)"));
    const bool adding = call.line.has(QStringLiteral("add"));
    const bool removing = call.line.has(QStringLiteral("remove"));
    if (adding && removing)
        return usageError(call.err, QStringLiteral("--add and --remove exclude each other"));
    // The two must agree: this refuses --add without --standard-day, and also --standard-day
    // without --add, for example beside --remove.
    if (adding != call.line.has(QStringLiteral("standard-day")))
        return usageError(call.err, QStringLiteral("--add DATE goes with --standard-day NAME"));
    std::optional<QDate> date;
    if (adding || removing) {
        date = requiredDate(call, adding ? QStringLiteral("add") : QStringLiteral("remove"));
        if (!date)
            return kUsage;
        // The list shown afterwards is the year's: a day of another year would not be in it.
        if (date->year() != year)
            return usageError(call.err, QStringLiteral("%1 is not in --year %2")
                                            .arg(date->toString(Qt::ISODate))
                                            .arg(year));
    }
    OpenReports open;
    if (const int opened = openReports(call, open); opened != kDone)
        return opened;
    SummaryReports reports(*open.app, open.departmentRef);

    if (adding) {
        const QString dayName = call.line.value(QStringLiteral("standard-day"));
        const QString standardDay =
            NameLinks::standardDayRef(open.app->database, open.departmentRef, dayName);
        if (standardDay.isEmpty())
            return failure(call.err, QStringLiteral("%1 has no standard day named %2")
                                         .arg(open.departmentName, dayName));
        switch (reports.addNationalHoliday(*date, standardDay.toLongLong())) {
        case HolidayAdded::Added:
            break;
        case HolidayAdded::NoColour:
            return failure(call.err,
                           QStringLiteral("%1 has no colour; nothing was written").arg(dayName));
        case HolidayAdded::Failed:
            return kFailed;
        }
    }
    if (removing) {
        // The command line gives a date but removeNationalHoliday() takes a ref, so the year's
        // list is searched for it. ref stays empty when no entry matches; if two have the date,
        // the later one in the list is taken.
        QString ref;
        for (const NationalHoliday& holiday : reports.nationalHolidays(year))
            if (holiday.date == *date)
                ref = holiday.ref;
        if (ref.isEmpty())
            return failure(call.err, QStringLiteral("%1 has no day cascaded to everyone on %2")
                                         .arg(open.departmentName, date->toString(Qt::ISODate)));
        if (!reports.removeNationalHoliday(ref, year))
            return kFailed;
    }
    // Read again after the change, so that the output shows the list as it now stands.
    for (const NationalHoliday& holiday : reports.nationalHolidays(year))
        printLine(call.out, {holiday.dateText, holiday.name});
    call.out.flush();
    return kDone;
}

// Picks the report by the word after "report". Exactly two words are allowed, so a stray third one
// is refused rather than ignored. Each report checks its own options, and its result becomes the
// exit code.
int reportCommand(Invocation& call)
{
    const QString which = call.line.positional(1);
    if (call.line.positional().size() != 2)
        return usageError(call.err, QStringLiteral("report needs one of availability, "
                                                   "standard-days, national-holidays"));
    if (which == QLatin1String("availability"))
        return availabilityReport(call);
    if (which == QLatin1String("standard-days"))
        return standardDaysReport(call);
    if (which == QLatin1String("national-holidays"))
        return nationalHolidaysReport(call);
    return usageError(call.err, QStringLiteral("report needs one of availability, standard-days, "
                                               "national-holidays"));
}

} // namespace

// One entry serves all three reports. Its option names are those the reports read between them, so
// a new option has to be named here as well as read in its function. The empty set is the one for
// flags without a value.
QList<Command> reportCommands()
{
    return {
        {QStringLiteral("report"),
         QStringLiteral(
             "  report availability --department NAME --from DATE [--to DATE]\n"
             "      each day and who is away on it, with the standard day of their planner\n"
             "  report standard-days --department NAME --person \"FIRST LAST\" --standard-day "
             "NAME\n"
             "      --from DATE --to DATE   the person's days of that standard day, then "
             "Total Days:N\n"
             "  report national-holidays --department NAME --year YYYY [--add DATE "
             "--standard-day NAME\n"
             "      | --remove DATE]   the department's days cascaded to everyone; --add makes "
             "one, --remove\n"
             "      takes one away\n"),
         {QStringLiteral("department"), QStringLiteral("person"), QStringLiteral("standard-day"),
          QStringLiteral("from"), QStringLiteral("to"), QStringLiteral("year"),
          QStringLiteral("add"), QStringLiteral("remove")},
         {},
         reportCommand},
    };
}

} // namespace Velstrom::Cli
