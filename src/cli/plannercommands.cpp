// Commands on a department's year planner: velstrom-cli planner SUBCOMMAND --department NAME
// [--person "FIRST LAST"]. They go through the same planner engine as the planner window; each
// is one transaction, and a refused command changes nothing.
#include "invocation.h"

#include "app/appcontext.h"
#include "app/commandtransaction.h"
#include "data/namelinks.h"
#include "data/table.h"
#include "planner/yearplanner.h"
#include "rota/calendar.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <memory>

namespace Velstrom::Cli {

namespace {

// Shows, changes and prints the year planner of one department or of one of its people.
// plannerCommand checks the words, has openPlanner build the context and the planner, then hands
// them to one subcommand; those that can change data run inside withJournal. The planner works on
// one year at a time, and that year is shared state: it has to be set before days are read or
// written, which overYears does again for each year of a range. Dates and years are parsed by
// small helpers that write the usage error themselves, so their callers just return kUsage.
struct OpenPlanner
{
    // Members are destroyed in reverse order, so the planner goes before the context it was built
    // on; keep app declared first.
    std::unique_ptr<AppContext> app;
    std::unique_ptr<YearPlanner> planner;
};

// The planner of --department, on the person of --person when given. Usage errors come first,
// so that a wrong command line never opens the database.
int openPlanner(Invocation& call, OpenPlanner& open)
{
    const QString department = call.line.value(QStringLiteral("department"));
    if (department.isEmpty())
        return usageError(call.err, QStringLiteral("planner commands need --department NAME"));
    open.app = std::make_unique<AppContext>(call.paths, call.prompter, call.clock);
    if (!openDatabase(call, *open.app))
        return kFailed;
    open.planner = std::make_unique<YearPlanner>(*open.app, department);
    // An unknown department shows up only here, after construction, so nothing else may be asked
    // of the planner before this test.
    if (!open.planner->isValid())
        return failure(call.err, QStringLiteral("There is no department named %1").arg(department));
    // Without --person the owner is left as the constructor set it.
    if (!call.line.has(QStringLiteral("person")))
        return kDone;
    // simplified() trims the ends and reduces inner runs of white space to one blank, so "  Ann
    // Lee " is looked up as "Ann Lee".
    const QString name = call.line.value(QStringLiteral("person")).simplified();
    const QStringList found =
        NameLinks::peopleNamed(open.app->database, open.planner->departmentRef(), name);
    // Only a single match may become the owner. No match and several matches get different
    // messages, and in both cases the command stops before it could touch the wrong person's days.
    if (found.size() != 1)
        return failure(call.err, found.isEmpty()
                                     ? QStringLiteral("Nobody in %1 is named %2")
                                           .arg(open.planner->departmentName(), name)
                                     : QStringLiteral("More than one person in %1 is named %2")
                                           .arg(open.planner->departmentName(), name));
    open.planner->setOwner(found.first());
    return kDone;
}

// Puts the dashes back in front of the option name so that the error names the option as it was
// typed: from becomes --from.
std::optional<QDate> dateOption(Invocation& call, const QString& option)
{
    return dateArgument(call, call.line.value(option), QStringLiteral("--") + option);
}

// --from and the optional --to: the days of the range, in date order.
std::optional<QList<QDate>> dateRange(Invocation& call)
{
    if (!call.line.has(QStringLiteral("from"))) {
        usageError(call.err, QStringLiteral("--from DATE names the first day"));
        return std::nullopt;
    }
    const auto from = dateOption(call, QStringLiteral("from"));
    if (!from)
        return std::nullopt;
    // Without --to the range is the single day of --from.
    QDate to = *from;
    if (call.line.has(QStringLiteral("to"))) {
        const auto given = dateOption(call, QStringLiteral("to"));
        if (!given)
            return std::nullopt;
        to = *given;
    }
    if (to < *from) {
        usageError(call.err, QStringLiteral("--to %1 is before --from %2")
                                 .arg(to.toString(Qt::ISODate), from->toString(Qt::ISODate)));
        return std::nullopt;
    }
    // daysTo counts steps, not days, so a distance of 3660 still passes and gives 3661 days. Ten
    // calendar years come to 3652 or 3653 days at most, so they fit. The limit also bounds the
    // list built below.
    if (from->daysTo(to) > 3660) {
        usageError(call.err, QStringLiteral("a range of days is at most ten years"));
        return std::nullopt;
    }
    QList<QDate> days;
    // Both ends belong to the range: 2024-02-28 to 2024-03-01 gives three days, the leap day among
    // them.
    for (QDate day = *from; day <= to; day = day.addDays(1))
        days.append(day);
    return days;
}

// Runs a planner command over days that may lie in several years, one chart year after the
// other, all in one transaction.
PlannerChange overYears(YearPlanner& planner, const QList<QDate>& dates,
                        const std::function<PlannerChange(const QList<ChartDay>&)>& command)
{
    PlannerChange total;
    // ok is the outcome of the one transaction around all the years, while the two counts are
    // added up inside it, year by year.
    total.ok = runCommandTransaction(planner.app(), [&] {
        // The header has no step because the inner loop moves i on, by at least one, since a date
        // always matches its own year. Grouping relies on dates in order, as dateRange gives them:
        // 2024-12-30 to 2025-01-02 becomes one call with two days of 2024 and one with two days of
        // 2025.
        for (qsizetype i = 0; i < dates.size();) {
            const int year = dates.at(i).year();
            QList<ChartDay> days;
            for (; i < dates.size() && dates.at(i).year() == year; ++i)
                days.append(ChartDay::of(dates.at(i)));
            // Must come before the command: the chart days passed to it are a month and a day, so
            // the year they fall in is the one set on the planner.
            planner.setYear(year);
            const PlannerChange change = command(days);
            total.changed += change.changed;
            total.keptProtected += change.keptProtected;
        }
    });
    return total;
}

// The common end of set and protect. A failed change becomes kFailed without a line of its own
// here; kept days are mentioned only when there are some, as in "5 day(s) changed, 2 protected
// day(s) kept".
int reportChange(Invocation& call, YearPlanner& planner, const PlannerChange& change)
{
    if (!change.ok)
        return kFailed;
    call.out
        << QStringLiteral("%1: %2 day(s) changed").arg(planner.ownerCaption()).arg(change.changed);
    if (change.keptProtected > 0)
        call.out << QStringLiteral(", %1 protected day(s) kept").arg(change.keptProtected);
    call.out << Qt::endl;
    return kDone;
}

// Tabs separate the cells and line breaks the rows of the text output, so neither may appear
// inside a value. The backslash is replaced first; done later, it would double the backslashes the
// other steps add. A real tab becomes \t, while a typed backslash and t become \\t, so a reader
// can tell them apart.
QString fieldText(const Record& row, const QString& field)
{
    return row.text(field)
        .replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('\n'), QStringLiteral("\\n"))
        .replace(QLatin1Char('\r'), QStringLiteral("\\r"))
        .replace(QLatin1Char('\t'), QStringLiteral("\\t"));
}

// Missing or non-numeric text leaves number false and is refused like a year out of range. The
// message spells the bounds out, so it has to be changed together with kFirstYear and kLastYear.
std::optional<int> yearArgument(Invocation& call)
{
    bool number = false;
    const int year = call.line.value(QStringLiteral("year")).toInt(&number);
    if (!number || year < YearPlanner::kFirstYear || year > YearPlanner::kLastYear) {
        usageError(call.err, QStringLiteral("--year is a year from 1000 to 3000"));
        return std::nullopt;
    }
    return year;
}

// Joins two sources for the same year: the rows stored for the owner, and the chart from
// loadChart(), which gives the colour shown on each day. A day without a stored row is not listed.
// The year is set first because loadChart() takes none.
int showCommand(Invocation& call, YearPlanner& planner)
{
    const auto chosen = yearArgument(call);
    if (!chosen)
        return kUsage;
    const int year = *chosen;
    planner.setYear(year);
    AppContext& app = planner.app();
    const YearChartDays shown = planner.loadChart();
    const bool json = call.line.flag(QStringLiteral("json"));
    QJsonArray days;
    for (const Record& row : planner.days().yearRows(planner.ownerRef(), year)) {
        const ChartDay day{row.integer(QStringLiteral("Month")),
                           row.integer(QStringLiteral("Day"))};
        const QDate date(year, day.month, day.day);
        const QString effective = QString::number(shown.at(day).colour);
        const QString standardDayName =
            app.lookups.standardDayName(row.text(QStringLiteral("StandardDay")).toLongLong());
        if (json) {
            QJsonObject object{{QStringLiteral("Date"), date.toString(Qt::ISODate)}};
            // The fields come from the table's own definition, so a new column appears in both
            // output forms without a change here. Their values go into the JSON as strings,
            // numbers included.
            for (const FieldDef& field : row.table()->fields)
                object.insert(field.name, row.text(field.name));
            object.insert(QStringLiteral("Effective"), effective);
            object.insert(QStringLiteral("StandardDayName"), standardDayName);
            days.append(object);
            continue;
        }
        // Text form: one line per day, made of Name=value cells with the date first.
        QStringList cells{QStringLiteral("Date=") + date.toString(Qt::ISODate)};
        for (const FieldDef& field : row.table()->fields)
            cells.append(field.name + QLatin1Char('=') + fieldText(row, field.name));
        cells.append(QStringLiteral("Effective=") + effective);
        cells.append(QStringLiteral("StandardDayName=") + standardDayName);
        call.out << cells.join(QLatin1Char('\t')) << '\n';
    }
    // Written once after the loop, so a year without rows still gives a valid, empty array.
    if (json)
        call.out << QString::fromUtf8(QJsonDocument(days).toJson(QJsonDocument::Indented));
    call.out.flush();
    return kDone;
}

int setCommand(Invocation& call, YearPlanner& planner)
{
    const bool byName = call.line.has(QStringLiteral("standard-day"));
    const bool byColour = call.line.has(QStringLiteral("color"));
    const bool clear = call.line.flag(QStringLiteral("clear"));
    // Exactly one way of setting must be chosen: none adds up to 0, and --color with --clear to 2,
    // and both are refused.
    if (int(byName) + int(byColour) + int(clear) != 1)
        return usageError(
            call.err, QStringLiteral("set takes one of --standard-day NAME, --color N, --clear"));
    const bool cascade = call.line.flag(QStringLiteral("cascade"));
    if (cascade && call.line.has(QStringLiteral("person")))
        return usageError(call.err,
                          QStringLiteral("--cascade marks days of the department planner only"));
    // Together with the check above, this leaves --cascade only for a standard day or a colour on
    // the department planner, which is why the --clear branch passes no cascade.
    if (cascade && clear)
        return usageError(call.err, QStringLiteral("--cascade marks days that have a colour"));
    const auto dates = dateRange(call);
    if (!dates)
        return kUsage;

    if (byName) {
        const QString name = call.line.value(QStringLiteral("standard-day"));
        qint64 standardDay = 0;
        // 0 means not found, so this relies on no standard day having 0 as its ref. Case is
        // ignored, so "holiday" finds "Holiday".
        for (const PlannerStandardDay& day : planner.standardDays())
            if (day.name.compare(name, Qt::CaseInsensitive) == 0)
                standardDay = day.ref;
        if (standardDay == 0)
            return failure(call.err, QStringLiteral("%1 has no standard day named %2")
                                         .arg(planner.departmentName(), name));
        return reportChange(call, planner,
                            overYears(planner, *dates, [&](const QList<ChartDay>& days) {
                                return planner.applyStandardDay(days, standardDay, cascade);
                            }));
    }
    // The number test tells text such as "abc" from a real 0, since toInt returns 0 for both. By
    // the formula in the message, 255 is pure red and 16711680 (65536 x 255) pure blue.
    if (byColour) {
        bool number = false;
        const int colour = call.line.value(QStringLiteral("color")).toInt(&number);
        if (!number || colour < 0 || colour > 0xFFFFFF)
            return usageError(call.err,
                              QStringLiteral("--color is a colour number from 0 to 16777215 "
                                             "(red + 256 x green + 65536 x blue)"));
        return reportChange(call, planner,
                            overYears(planner, *dates, [&](const QList<ChartDay>& days) {
                                return planner.applyColour(days, colour, cascade);
                            }));
    }
    // Only --clear is left here, as exactly one of the three was given.
    return reportChange(call, planner, overYears(planner, *dates, [&](const QList<ChartDay>& days) {
                            return planner.deleteDays(days);
                        }));
}

int footnoteCommand(Invocation& call, YearPlanner& planner)
{
    // Asks whether --text was given, not whether it has content, because an empty text is how a
    // footnote is removed.
    if (!call.line.has(QStringLiteral("date")) || !call.line.has(QStringLiteral("text")))
        return usageError(call.err, QStringLiteral("footnote needs --date DATE and --text TEXT"));
    const auto date = dateOption(call, QStringLiteral("date"));
    if (!date)
        return kUsage;
    planner.setYear(date->year());
    if (!planner.setFootnote({ChartDay::of(*date)}, call.line.value(QStringLiteral("text"))))
        return kFailed;
    // The message is chosen by reading the footnote back from the planner, not from the argument.
    call.out << QStringLiteral("%1, %2: %3")
                    .arg(planner.ownerCaption(), date->toString(Qt::ISODate),
                         planner.footnote(ChartDay::of(*date)).isEmpty()
                             ? QStringLiteral("no footnote")
                             : QStringLiteral("footnote set"))
             << Qt::endl;
    return kDone;
}

int protectCommand(Invocation& call, YearPlanner& planner)
{
    const auto dates = dateRange(call);
    if (!dates)
        return kUsage;
    // Only protect is filled in; the other fields of the edit keep their defaults. --off sends the
    // same edit with false, which lifts the protection.
    PlannerDayEdit edit;
    edit.protect = !call.line.flag(QStringLiteral("off"));
    // Only days with a standard day or a colour can be protected, as on the properties page.
    return reportChange(call, planner, overYears(planner, *dates, [&](const QList<ChartDay>& days) {
                            return planner.editDays(days, edit);
                        }));
}

int notesCommand(Invocation& call, YearPlanner& planner)
{
    if (call.line.has(QStringLiteral("person")))
        return usageError(call.err, QStringLiteral("weekly notes belong to the department"));
    if (!call.line.has(QStringLiteral("week")))
        return usageError(call.err, QStringLiteral("notes needs --week DATE"));
    const auto date = dateOption(call, QStringLiteral("week"));
    if (!date)
        return kUsage;
    // The planner keys a week's notes by its number and the year of the chart the day is on.
    planner.setYear(date->year());
    // The number depends on the weekday the program's weeks start on, so the same date may fall in
    // a different week under another setting.
    const int week = Calendar::weekNumber(*date, planner.app().state.weekStartDay);
    WeeklyNotes notes = planner.weeklyNotes(week);
    // The presence of --text decides between writing and reading, so an empty --text is still a
    // write.
    if (call.line.has(QStringLiteral("text"))) {
        if (!notes.setText(call.line.value(QStringLiteral("text"))))
            return kFailed;
        call.out << QStringLiteral("Notes of week %1 (%2) set").arg(week).arg(date->year())
                 << Qt::endl;
        return kDone;
    }
    call.out << notes.text();
    // The line end is added only after real text; a week without notes prints nothing at all.
    if (!notes.text().isEmpty())
        call.out << '\n';
    call.out.flush();
    return kDone;
}

int plannerCommand(Invocation& call)
{
    const QString sub = call.line.positional(1);
    static const QStringList kSubcommands = {QStringLiteral("show"),     QStringLiteral("set"),
                                             QStringLiteral("footnote"), QStringLiteral("protect"),
                                             QStringLiteral("notes"),    QStringLiteral("print")};
    // The word planner is positional 0 and the subcommand positional 1, so anything beyond two is
    // refused.
    if (!kSubcommands.contains(sub) || call.line.positional().size() > 2)
        return usageError(call.err, QStringLiteral("planner needs one subcommand: show, set, "
                                                   "footnote, protect, notes, print"));
    // Only the presence of --year is tested before the database is opened; yearArgument checks its
    // value afterwards.
    if ((sub == QLatin1String("show") || sub == QLatin1String("print")) &&
        !call.line.has(QStringLiteral("year")))
        return usageError(call.err, QStringLiteral("planner %1 needs --year YYYY").arg(sub));
    if (sub == QLatin1String("print") && call.line.value(QStringLiteral("pdf")).isEmpty())
        return usageError(call.err, QStringLiteral("planner print needs --pdf FILE"));
    OpenPlanner open;
    if (const int opened = openPlanner(call, open); opened != kDone)
        return opened;
    YearPlanner& planner = *open.planner;
    if (sub == QLatin1String("show"))
        return showCommand(call, planner);
    // print and show change nothing, so they run outside withJournal and write no journal.
    if (sub == QLatin1String("print")) {
        const auto year = yearArgument(call);
        if (!year)
            return kUsage;
        planner.setYear(*year);
        return plannerPrintCommand(call, planner);
    }
    // The caption is stored in the journal and printed by undo, as in "Undone: planner set (3
    // rows)". Reading notes passes through here as well; its journal then holds no changes.
    return withJournal(call, *open.app, QStringLiteral("planner %1").arg(sub), [&] {
        if (sub == QLatin1String("set"))
            return setCommand(call, planner);
        if (sub == QLatin1String("footnote"))
            return footnoteCommand(call, planner);
        if (sub == QLatin1String("protect"))
            return protectCommand(call, planner);
        // Reached only for notes, because kSubcommands has ruled out other words. A subcommand
        // added to that list needs its own branch above, or it would end up here.
        return notesCommand(call, planner);
    });
}

} // namespace

QList<Command> plannerCommands()
{
    // Options are declared for planner as a whole, not per subcommand, so each subcommand has to
    // check for the ones it needs itself.
    return {
        {QStringLiteral("planner"),
         QStringLiteral(
             "  planner SUBCOMMAND --department NAME [--person \"FIRST LAST\"]   the year planner "
             "of the\n"
             "      department, or of one of its people:\n"
             "    show --year YYYY [--json]        every stored day of the year, with the colour "
             "shown\n"
             "    set --from DATE [--to DATE] (--standard-day NAME | --color N | --clear) "
             "[--cascade]\n"
             "    footnote --date DATE --text TEXT (an empty text removes it)\n"
             "    protect --from DATE [--to DATE] [--off]\n"
             "    notes --week DATE [--text TEXT]  the department's notes of that week\n"
             "    print --year YYYY --pdf FILE     the year chart on one landscape page, as "
             "printed\n"
             "    set, footnote, protect and notes take --journal FILE: what they changed goes "
             "into\n"
             "    FILE, for undo FILE to take back.\n"),
         {QStringLiteral("department"), QStringLiteral("person"), QStringLiteral("year"),
          QStringLiteral("from"), QStringLiteral("to"), QStringLiteral("standard-day"),
          QStringLiteral("color"), QStringLiteral("date"), QStringLiteral("text"),
          QStringLiteral("week"), QStringLiteral("pdf"), QStringLiteral("journal")},
         {QStringLiteral("json"), QStringLiteral("clear"), QStringLiteral("cascade"),
          QStringLiteral("off")},
         plannerCommand},
    };
}

} // namespace Velstrom::Cli
