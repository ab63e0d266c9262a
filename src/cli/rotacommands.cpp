// Commands on one department's rota week: velstrom-cli rota SUBCOMMAND --department NAME
// --week DATE. They drive the same week model as the rota window.
#include "invocation.h"
#include "rotaexportcommand.h"
#include "rotarowcommand.h"

#include "app/appcontext.h"
#include "data/formats.h"
#include "data/namelinks.h"
#include "data/readfailure.h"
#include "data/table.h"
#include "app/progresssink.h"
#include "rota/autoallocator.h"
#include "rota/cellcommands.h"
#include "rota/celltext.h"
#include "rota/daycells.h"
#include "rota/dutycover.h"
#include "rota/hoursworked.h"
#include "rota/rotaannotations.h"
#include "rota/rotaweek.h"
#include "rota/rowcommands.h"
#include "rota/weekcheck.h"
#include "rota/weekgrid.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <memory>

namespace Velstrom::Cli {

namespace {

// An open week of a department, or the reason there is none.
struct OpenWeek
{
    // Members are destroyed in reverse order, so week goes before the AppContext it was built on.
    // Swapping the two lines would turn that round.
    std::unique_ptr<AppContext> app;
    std::unique_ptr<RotaWeek> week;
};

// Checks the options, opens the database and shows the week that holds the --week date. After
// false the caller must stop, since open may be half filled: app can be set while week is still
// null. The date is parsed first, so a mistyped one is refused before a database is opened.
bool openWeek(Invocation& call, OpenWeek& open)
{
    const QString department = call.line.value(QStringLiteral("department"));
    if (department.isEmpty() || !call.line.has(QStringLiteral("week"))) {
        usageError(call.err,
                   QStringLiteral("rota commands need --department NAME and --week DATE"));
        return false;
    }
    const auto date =
        dateArgument(call, call.line.value(QStringLiteral("week")), QStringLiteral("--week"));
    if (!date)
        return false;
    open.app = std::make_unique<AppContext>(call.paths, call.prompter, call.clock);
    if (!openDatabase(call, *open.app))
        return false;
    open.week = std::make_unique<RotaWeek>(*open.app, department);
    // A constructor returns nothing, so an unknown department shows up only through this question.
    if (!open.week->isValid()) {
        failure(call.err, QStringLiteral("There is no department named %1").arg(department));
        return false;
    }
    // Asked before showWeek(), because the week of a date in the last year can still end in the
    // next one: seven days beginning on 29 December run into January.
    if (!open.week->canShowWeekOf(*date)) {
        usageError(call.err, QStringLiteral("--week %1: the week runs past %2-12-31")
                                 .arg(Formats::isoDate(*date))
                                 .arg(Formats::kLastYear));
        return false;
    }
    open.week->showWeek(*date);
    return true;
}

// "N" or "N-M", positions of the week from 1 to 7.
std::optional<std::pair<int, int>> dayRange(Invocation& call, const QString& option)
{
    // Static, so the pattern is built once. Both numbers are single digits from 1 to 7 and the
    // second may be left out, so "0", "8", "2-" and an empty value are refused here, and callers
    // can use the result as positions without checking it.
    static const QRegularExpression pattern(QStringLiteral("^([1-7])(?:-([1-7]))?$"));
    const auto match = pattern.match(call.line.value(option));
    if (!match.hasMatch()) {
        usageError(
            call.err,
            QStringLiteral("--%1 is a day of the week 1..7 or a range such as 2-4").arg(option));
        return std::nullopt;
    }
    const int from = match.captured(1).toInt();
    // A single day gives a range of one, "3" becoming 3 to 3. A range written backwards is turned
    // round in the next step: "5-2" becomes 2 to 5, so first is never above second.
    const int to = match.captured(2).isEmpty() ? from : match.captured(2).toInt();
    return std::make_pair(qMin(from, to), qMax(from, to));
}

// Finds the person an option names, within this department, and makes sure they have a row in the
// shown week. An empty result means the error has been printed; callers only test for it and stop.
QString personRefByFullName(Invocation& call, RotaWeek& week, const QString& option)
{
    const QString name = call.line.value(option).simplified();
    if (name.isEmpty()) {
        usageError(call.err, QStringLiteral("--%1 \"FIRST LAST\" names the person").arg(option));
        return {};
    }
    const QStringList found =
        NameLinks::peopleNamed(week.app().database, week.departmentRef(), name);
    // The result goes to commands that change or delete rota data, so a name shared by two people
    // is refused instead of one of them being picked.
    if (found.size() != 1) {
        failure(call.err,
                found.isEmpty()
                    ? QStringLiteral("Nobody in %1 is named %2").arg(week.departmentName(), name)
                    : QStringLiteral("More than one person in %1 is named %2")
                          .arg(week.departmentName(), name));
        return {};
    }
    // Somebody can belong to the department and still have no row in this week. The commands work
    // on that row, so they stop here without one.
    if (!week.row(found.first())) {
        failure(call.err,
                QStringLiteral("%1 is not on the rota of week %2").arg(name).arg(week.week()));
        return {};
    }
    return found.first();
}

using NameResolver = QString (*)(Database&, const QString&, const QString&);

// Looks up the ref of a shift, duty or standard day by the name given in --option. The three
// lookups in NameLinks share one signature, so the caller passes the one to use as resolve, while
// what is only a word for the message. An empty result means that message has been printed.
QString refByName(Invocation& call, RotaWeek& week, NameResolver resolve, const QString& option,
                  const QString& what)
{
    const QString name = call.line.value(option);
    const QString ref = resolve(week.app().database, week.departmentRef(), name);
    if (ref.isEmpty())
        failure(call.err,
                QStringLiteral("%1 has no %2 named %3").arg(week.departmentName(), what, name));
    return ref;
}

// Each field goes out as its text, numbers included, so the JSON values are all strings.
// QJsonObject keeps its keys sorted, so the output does not follow the order of the table's
// fields.
QJsonObject recordObject(const Record& row)
{
    QJsonObject object;
    for (const FieldDef& field : row.table()->fields)
        object.insert(field.name, row.text(field.name));
    return object;
}

void printJson(Invocation& call, const QJsonArray& array)
{
    // toJson() gives UTF-8 bytes while call.out takes text, hence the conversion. The indented
    // form ends with its own line break.
    call.out << QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Indented));
}

// A week read whole is printed; one whose read failed is not printed in part.
int printGrid(Invocation& call, const WeekGrid& grid)
{
    if (!grid.readFailure.isEmpty())
        return failure(call.err, grid.readFailure);
    call.out << weekGridAsText(grid);
    return kDone;
}

// Prints the week in the chosen view. In JSON the cover view is built from duties and has a shape
// of its own, while the other views give the row records. Without --json each view goes through
// readWeekGrid and printGrid.
int showCommand(Invocation& call, RotaWeek& week)
{
    const auto shownView = viewArgument(call);
    if (!shownView)
        return kUsage;
    const RotaView view = *shownView;
    const bool json = call.line.flag(QStringLiteral("json"));
    if (view == RotaView::DutyCover) {
        const QList<DutyCoverRow> cover = buildDutyCover(week);
        if (json) {
            QJsonArray array;
            // REF is only the line number in this output, counted from 1. Numbers are written as
            // strings and the last-day mark as T or empty, so the values have the same form as
            // those from recordObject.
            int line = 0;
            for (const DutyCoverRow& row : cover) {
                QJsonObject object;
                object.insert(QStringLiteral("REF"), QString::number(++line));
                object.insert(QStringLiteral("DepartmentRef"), week.departmentRef());
                object.insert(QStringLiteral("ShiftRef"), row.dutyRef);
                object.insert(QStringLiteral("ShiftName"), row.dutyName);
                object.insert(QStringLiteral("_RecordID"), QString::number(row.recordId));
                object.insert(QStringLiteral("StartTime"), row.startTime);
                object.insert(QStringLiteral("StopTime"), row.stopTime);
                // p is a position in the week, counted from 1, while people is indexed from 0:
                // position 1 takes people[0] and position 7 takes people[6].
                for (int p = 1; p <= 7; ++p)
                    object.insert(dayField(p, QStringLiteral("People")), row.people[p - 1]);
                object.insert(QStringLiteral("Color"), QString::number(row.colour));
                object.insert(QStringLiteral("LastDay"),
                              row.lastDay ? QStringLiteral("T") : QString());
                array.append(object);
            }
            printJson(call, array);
            return kDone;
        }
        return printGrid(call, readWeekGrid(week, {view, {}, {}}));
    }
    if (json) {
        // The watch has to exist before rows() is called, because the list alone does not tell an
        // empty week from a failed read. On a failure no JSON is printed, so a script cannot take
        // part of a week for the whole.
        const ReadFailureWatch watch(week.app().database);
        const QList<Record> rows = week.rows();
        if (const QString why = watch.failure(); !why.isEmpty())
            return failure(call.err, why);
        QJsonArray array;
        for (const Record& row : rows)
            array.append(recordObject(row));
        printJson(call, array);
        return kDone;
    }
    return printGrid(call, readWeekGrid(week, {view, {}, {}}));
}

// Reads the history of the shown week straight from its table. The year is needed beside the week
// number, which comes round again each year. Sorting by person and then day keeps each person's
// lines together.
int historyCommand(Invocation& call, RotaWeek& week)
{
    const QList<Record> rows =
        Table(week.app().database, Schema::shiftHistory())
            .select(Selection()
                        .where(QStringLiteral("DepartmentRef"), week.departmentRef())
                        .where(QStringLiteral("YEAR"), week.yearText())
                        .where(QStringLiteral("WEEKREF"), week.week())
                        .orderBy({QStringLiteral("PeopleRef"), QStringLiteral("Day")}));
    if (call.line.flag(QStringLiteral("json"))) {
        QJsonArray array;
        for (const Record& row : rows)
            array.append(recordObject(row));
        printJson(call, array);
        return kDone;
    }
    call.out << "Person\tDay\tShift or duty\n";
    for (const Record& row : rows) {
        const int day = row.integer(QStringLiteral("Day"));
        const QString ref = row.text(QStringLiteral("SHIFTREF"));
        // Day 0 marks the row for the person's shift, so its SHIFTREF is looked up among the
        // assignments. On other days the same field holds a duty: a row with Day 3 is named by
        // dutyName().
        const QString name =
            day == 0 ? week.app().lookups.assignmentName(ref) : week.app().lookups.dutyName(ref);
        call.out << week.app().lookups.personDisplayName(row.text(QStringLiteral("PeopleRef")))
                 << '\t' << day << '\t' << name << '\n';
    }
    return kDone;
}

// Runs the allocator over one or more weeks, moving on as the rota window's Next Week does.
int autoAllocateCommand(Invocation& call, RotaWeek& week)
{
    // Without --weeks only the shown week is done. A value that is not a number becomes 0 through
    // the fallback and is refused by the same range check as 0 or 521.
    int weeks = 1;
    if (call.line.has(QStringLiteral("weeks"))) {
        weeks = Formats::integerOr(call.line.value(QStringLiteral("weeks")), 0);
        if (weeks < 1 || weeks > 520)
            return usageError(call.err,
                              QStringLiteral("--weeks is a number of weeks from 1 to 520"));
    }
    const QString onProblem = call.line.has(QStringLiteral("on-problem"))
                                  ? call.line.value(QStringLiteral("on-problem"))
                                  : QStringLiteral("continue");
    if (onProblem != QLatin1String("continue") && onProblem != QLatin1String("cancel"))
        return usageError(call.err, QStringLiteral("--on-problem is continue or cancel"));
    // A command-line run has nobody to ask when a problem comes up, so the answer is settled
    // beforehand. Without --on-problem it is to continue.
    HeadlessProgress progress(onProblem == QLatin1String("cancel") ? ProgressSink::Answer::Cancel
                                                                   : ProgressSink::Answer::Continue,
                              &call.out);
    // Each week is committed as it is done; a run that stops says which weeks it finished.
    QStringList done;
    // Gives kFailed, so that the loop can return its result directly. done is captured by
    // reference and so holds the weeks finished up to the moment of the call: when the third of
    // three weeks fails, the first two are named.
    auto stop = [&](const QString& why) {
        call.out << why << Qt::endl;
        call.out
            << (done.isEmpty()
                    ? QStringLiteral("No week was completed.")
                    : QStringLiteral("Weeks completed: %1.").arg(done.join(QStringLiteral(", "))))
            << Qt::endl;
        return kFailed;
    };
    for (int i = 0; i < weeks; ++i) {
        // The first pass works on the week openWeek has shown, and later passes move on first. The
        // message relies on week() and year() still naming the finished week when nextWeek()
        // fails.
        if (i > 0 && !week.nextWeek())
            return stop(QStringLiteral("There is no week after week %1, %2.")
                            .arg(week.week())
                            .arg(week.year()));
        call.out << "Week " << week.week() << ", " << week.year() << " ("
                 << Formats::isoDate(week.firstDay()) << ")" << Qt::endl;
        // Staff are added only to a week without rows; one that has some is allocated with the
        // rows it has.
        if (!week.hasRows() && call.line.flag(QStringLiteral("add-staff"))) {
            Database& db = week.app().database;
            // addStaff() can give false without a database failure, and that is no reason to stop.
            // The count taken before the call tells the two apart: the run ends only if it has
            // moved.
            const int failuresBefore = db.failureCount();
            if (!week.addStaff() && db.failureCount() != failuresBefore)
                return stop(QStringLiteral("Stopped at week %1, %2: %3")
                                .arg(week.week())
                                .arg(week.year())
                                .arg(db.lastError()));
        }
        AutoAllocator allocator(week, progress);
        const AutoAllocator::Outcome outcome = allocator.run();
        if (outcome == AutoAllocator::Outcome::NothingToAllocate)
            return kFailed;
        if (outcome == AutoAllocator::Outcome::Cancelled)
            return stop(QStringLiteral("Cancelled; allocations made so far stay."));
        if (outcome == AutoAllocator::Outcome::Failed)
            return stop(QStringLiteral("Stopped at week %1, %2: %3")
                            .arg(week.week())
                            .arg(week.year())
                            .arg(allocator.failure()));
        // Reached only when the allocator got through the week, so done holds no week that was
        // stopped halfway. The text is made now because the next pass changes week() and year().
        done.append(QStringLiteral("week %1, %2").arg(week.week()).arg(week.year()));
    }
    // Even with every week done, a failure noted by the prompter makes the exit code kFailed.
    return call.prompter.failed() ? kFailed : kDone;
}

// Lists what the working-time rules find in one or more weeks; exit 3 when there is anything.
int checkCommand(Invocation& call, RotaWeek& week)
{
    int weeks = 1;
    if (call.line.has(QStringLiteral("weeks"))) {
        weeks = Formats::integerOr(call.line.value(QStringLiteral("weeks")), 0);
        if (weeks < 1 || weeks > 520)
            return usageError(call.err,
                              QStringLiteral("--weeks is a number of weeks from 1 to 520"));
    }
    const bool json = call.line.flag(QStringLiteral("json"));
    // In JSON the weeks are collected and printed once after the loop, because one array for each
    // week would not make a single JSON document. Text goes out week by week.
    QJsonArray array;
    bool anything = false;
    for (int i = 0; i < weeks; ++i) {
        // Running out of weeks only ends the list here, unlike in autoAllocateCommand, where it is
        // a failure. The weeks checked so far are still reported.
        if (i > 0 && !week.nextWeek())
            break;
        const WeekCheck check = WeekCheck::run(week);
        // Once true it stays true, so a clear last week does not hide what an earlier one had.
        anything = anything || !check.isClear();
        Lookups& lookups = week.app().lookups;
        if (json) {
            // dateOf() is asked only for a position above 0, and other findings get an empty date.
            // A finding at position 2 gets the date of the week's second day.
            QJsonArray findings;
            for (const WeekCheck::Finding& finding : check.findings)
                findings.append(QJsonObject{
                    {QStringLiteral("kind"), WeekCheck::kindKey(finding.kind)},
                    {QStringLiteral("person"), lookups.personFullName(finding.personRef)},
                    {QStringLiteral("date"), finding.position > 0
                                                 ? Formats::isoDate(week.dateOf(finding.position))
                                                 : QString()},
                    {QStringLiteral("text"), finding.text}});
            QJsonArray cover;
            for (const WeekCheck::Cover& entry : check.cover)
                cover.append(QJsonObject{
                    {QStringLiteral("date"), Formats::isoDate(week.dateOf(entry.position))},
                    {QStringLiteral("duty"), entry.dutyName},
                    {QStringLiteral("people"), entry.people}});
            array.append(
                QJsonObject{{QStringLiteral("week"), week.week()},
                            {QStringLiteral("year"), week.year()},
                            {QStringLiteral("firstDay"), Formats::isoDate(week.firstDay())},
                            {QStringLiteral("findings"), findings},
                            {QStringLiteral("cover"), cover}});
            continue;
        }
        call.out << "Week " << week.week() << ", " << week.year() << " ("
                 << Formats::isoDate(week.firstDay()) << ")" << Qt::endl;
        if (check.findings.isEmpty())
            call.out << "  Nothing to report." << Qt::endl;
        for (const WeekCheck::Finding& finding : check.findings)
            call.out << "  " << WeekCheck::kindKey(finding.kind) << '\t' << finding.text
                     << Qt::endl;
        // The cover is listed even when the week has no findings.
        call.out << "  Cover:" << Qt::endl;
        for (const WeekCheck::Cover& entry : check.cover)
            call.out << "    " << week.dayCaption(entry.position) << '\t' << entry.dutyName << '\t'
                     << entry.people << Qt::endl;
    }
    if (json)
        printJson(call, array);
    // A code of its own lets a script tell weeks with something to report from weeks without.
    return anything ? kReported : kDone;
}

int rotaWeekCommand(Invocation& call, const QString& sub, OpenWeek& open);

// Opens the week and runs the subcommand on it inside withJournal, under a title such as "rota
// allocate". Subcommands that only print go the same way, so the checks of --department and --week
// are made in one place.
int rotaCommand(Invocation& call)
{
    const QString sub = call.line.positional(1);
    // Two words at most, rota and the subcommand. A third is refused, which also catches a name
    // typed without its quotes: --person FIRST LAST leaves LAST over as a word.
    if (sub.isEmpty() || call.line.positional().size() > 2)
        return usageError(
            call.err,
            QStringLiteral("rota needs one subcommand: show, history, add-staff, allocate, ..."));
    OpenWeek open;
    if (!openWeek(call, open))
        return call.line.isValid() && call.line.has(QStringLiteral("department")) ? kFailed
                                                                                  : kUsage;
    // The lambda holds open and sub by reference. Both are locals of this function and so outlive
    // the call.
    return withJournal(call, *open.app, QStringLiteral("rota %1").arg(sub),
                       [&] { return rotaWeekCommand(call, sub, open); });
}

// Runs one subcommand on the open week and gives its exit code. Names and day ranges are resolved
// before a change is made, so a wrong one leaves the week as it was. Changes that return a bool
// pass it through done(), whose condition is the whole of "ok or declined".
int rotaWeekCommand(Invocation& call, const QString& sub, OpenWeek& open)
{
    // A command that did nothing because the user said No has done what was asked.
    auto done = [&call](bool ok) { return ok || call.prompter.declined() ? kDone : kFailed; };
    RotaWeek& week = *open.week;
    AppContext& app = *open.app;
    CellCommands cellCommands(week);
    RowCommands rowCommands(week);
    // The week can ask for its allocation page through this callback, and with no window here a
    // hint is printed instead. The lambda keeps a reference to call, which outlives the week.
    week.showAllocation = [&call](const QString&, const QString&) {
        call.out << "The allocation page would open here; use allocate or unallocate to change "
                    "single days."
                 << Qt::endl;
    };

    if (sub == QLatin1String("show"))
        return showCommand(call, week);
    if (sub == QLatin1String("history"))
        return historyCommand(call, week);
    if (sub == QLatin1String("print"))
        return rotaPrintCommand(call, week);
    if (sub == QLatin1String("add-staff")) {
        // Rows another copy adds meanwhile are not this command's.
        int inserted = 0;
        // The count comes back through the pointer. Adding nobody prints "Added 0" and is still
        // kDone, so the outcome is judged by the prompter.
        week.addStaff(&inserted);
        if (call.prompter.failed())
            return kFailed;
        call.out << "Added " << inserted << " to week " << week.week() << ", " << week.year()
                 << Qt::endl;
        return kDone;
    }
    if (sub == QLatin1String("fill-default"))
        return done(rowCommands.fillWithDefault());
    if (sub == QLatin1String("hours"))
        return done(calculateHoursWorked(week));
    if (sub == QLatin1String("delete-staff")) {
        // --all is looked at first, so a --person beside it is not read.
        if (call.line.flag(QStringLiteral("all")))
            return done(rowCommands.deleteAllStaff());
        const QString person = personRefByFullName(call, week, QStringLiteral("person"));
        return person.isEmpty() ? kFailed : done(rowCommands.deletePersonFromWeek(person, true));
    }
    if (sub == QLatin1String("clear-week")) {
        const QString person = personRefByFullName(call, week, QStringLiteral("person"));
        return person.isEmpty() ? kFailed : done(rowCommands.clearPersonWeek(person));
    }
    if (sub == QLatin1String("allocate")) {
        const QString person = personRefByFullName(call, week, QStringLiteral("person"));
        if (person.isEmpty())
            return kFailed;
        // --shift goes before --duty when both are given. It takes no --days: the selection is day
        // 1 of the person, and the pick kind says that an assignment is meant.
        if (call.line.has(QStringLiteral("shift"))) {
            // The word for the message comes from app.terms and need not be "shift", while the
            // option keeps its name.
            const QString shift = refByName(call, week, &NameLinks::assignmentRef,
                                            QStringLiteral("shift"), app.terms.shift.toLower());
            return shift.isEmpty()
                       ? kFailed
                       : done(cellCommands.allocateManually(CellSelection::day(person, 1),
                                                            CellCommands::PickKind::Assignment,
                                                            shift));
        }
        if (!call.line.has(QStringLiteral("duty")) || !call.line.has(QStringLiteral("days")))
            return usageError(
                call.err,
                QStringLiteral("allocate needs --shift NAME, or --duty NAME with --days N[-M]"));
        const auto days = dayRange(call, QStringLiteral("days"));
        if (!days)
            return kUsage;
        const QString duty = refByName(call, week, &NameLinks::dutyRef, QStringLiteral("duty"),
                                       app.terms.duty.toLower());
        return duty.isEmpty() ? kFailed
                              : done(cellCommands.allocateManually(
                                    CellSelection::days(person, days->first, days->second),
                                    CellCommands::PickKind::Duty, duty));
    }
    if (sub == QLatin1String("unallocate")) {
        const QString person = personRefByFullName(call, week, QStringLiteral("person"));
        if (person.isEmpty())
            return kFailed;
        if (call.line.flag(QStringLiteral("shifts"))) {
            CellSelection selection = CellSelection::day(person, 1);
            // day() is given position 1, as when a shift is allocated. Setting the column is what
            // points the selection at the assignment.
            selection.column = RotaColumn::kAssignment;
            return done(cellCommands.unallocateAssignments(selection));
        }
        if (!call.line.has(QStringLiteral("days")))
            return usageError(call.err,
                              QStringLiteral("unallocate needs --shifts or --days N[-M]"));
        const auto days = dayRange(call, QStringLiteral("days"));
        return days ? done(cellCommands.unallocateDuties(
                          CellSelection::days(person, days->first, days->second)))
                    : kUsage;
    }
    if (sub == QLatin1String("standard-day")) {
        const QString person = personRefByFullName(call, week, QStringLiteral("person"));
        if (person.isEmpty())
            return kFailed;
        const auto days = dayRange(call, QStringLiteral("days"));
        if (!days)
            return kUsage;
        const QString standardDay =
            refByName(call, week, &NameLinks::standardDayRef, QStringLiteral("name"),
                      QStringLiteral("standard day"));
        return standardDay.isEmpty() ? kFailed
                                     : done(RotaAnnotations(week).applyStandardDay(
                                           CellSelection::days(person, days->first, days->second),
                                           standardDay.toLongLong()));
    }
    if (sub == QLatin1String("footnote")) {
        const QString person = personRefByFullName(call, week, QStringLiteral("person"));
        if (person.isEmpty())
            return kFailed;
        // dayRange also takes a range here, but only its first day is used: "2-4" puts the
        // footnote on day 2.
        const auto day = dayRange(call, QStringLiteral("day"));
        if (!day)
            return kUsage;
        return done(RotaAnnotations(week).setFootnote(CellSelection::day(person, day->first),
                                                      call.line.value(QStringLiteral("text"))));
    }
    if (sub == QLatin1String("copy-cells")) {
        // The second person is looked up only when the first was found, so one wrong command gives
        // one message. An empty to stands for either failure.
        const QString from = personRefByFullName(call, week, QStringLiteral("from-person"));
        const QString to = from.isEmpty()
                               ? QString()
                               : personRefByFullName(call, week, QStringLiteral("to-person"));
        if (to.isEmpty())
            return kFailed;
        const auto days = dayRange(call, QStringLiteral("days"));
        // A wrong --days leaves --to-day unread and target empty, so once target is set, days can
        // be dereferenced too. Only the first day of --to-day counts.
        const auto target = days ? dayRange(call, QStringLiteral("to-day")) : std::nullopt;
        if (!target)
            return kUsage;
        // The copy has to come first and on the same cellCommands object, because pasteCells() is
        // told only the target. With --days 2-4 and --to-day 5, positions 2 to 4 are copied and
        // the paste is aimed at position 5.
        cellCommands.copyCells(CellSelection::days(from, days->first, days->second));
        return done(cellCommands.pasteCells(CellSelection::day(to, target->first)));
    }
    if (sub == QLatin1String("auto-allocate"))
        return autoAllocateCommand(call, week);
    if (sub == QLatin1String("check"))
        return checkCommand(call, week);
    if (sub == QLatin1String("row"))
        return rotaRowCommand(call, week);
    if (sub == QLatin1String("export"))
        return rotaExportCommand(call, app, week);
    // Each match above returns, so only an unknown word gets this far, and by then the week has
    // been opened.
    return usageError(call.err, QStringLiteral("unknown rota command \"%1\"").arg(sub));
}

} // namespace

// Subcommands have no entries of their own: they are words compared in rotaWeekCommand, so a new
// one needs a test there and its lines in this help text. The names for the row subcommand come
// from rotaRowOptions() and rotaRowFlags(); joining sets keeps a name found in both once.
// add-staff is listed as the flag of auto-allocate, while the subcommand of that name is a plain
// word and does not depend on it.
QList<Command> rotaCommands()
{
    return {
        {QStringLiteral("rota"),
         QStringLiteral(
             "  rota SUBCOMMAND --department NAME --week DATE   work on the week that holds DATE:\n"
             "    show [--view hours|names|cover] [--json]   the week as the rota window shows it\n"
             "    history [--json]                           the week's shift history\n"
             "    add-staff                                  add the department's staff to the "
             "week\n"
             "    allocate --person \"FIRST LAST\" (--shift NAME | --duty NAME --days N[-M])\n"
             "    unallocate --person \"FIRST LAST\" (--shifts | --days N[-M])\n"
             "    fill-default | hours                       default fill; calculate hours worked\n"
             "    clear-week --person \"FIRST LAST\"\n"
             "    delete-staff (--person \"FIRST LAST\" | --all)\n"
             "    standard-day --person \"FIRST LAST\" --days N[-M] --name NAME\n"
             "    footnote --person \"FIRST LAST\" --day N --text TEXT   (empty text removes it)\n"
             "    copy-cells --from-person \"FIRST LAST\" --days N[-M] --to-person \"FIRST LAST\" "
             "--to-day N\n"
             "    auto-allocate [--weeks N] [--on-problem continue|cancel] [--add-staff]\n"
             "    check [--weeks N] [--json]                 rest, days in a row and in the week,\n"
             "                                               contracted hours, cover; exit 3 when\n"
             "                                               there is something to report\n"
             "    row --person \"FIRST LAST\" [--name T] [--name-bold yes|no] [--name-color N]\n"
             "        [--shift-text T] [--shift-bold yes|no] [--shift-color N] [--comment T]\n"
             "        [--comment-bold yes|no] [--comment-color N] [--notes T]\n"
             "        [--start D=T,...] [--finish D=T,...] [--day-color D=N,...]\n"
             "        [--day-bold D=yes|no,...] [--available D=yes|no,...]\n"
             "        [--standard-day D=NAME,...] [--normal D=N,...] [--overtime D=N,...]\n"
             "        [--other D=N,...] [--total-normal N] [--total-overtime N]\n"
             "        [--total-other N] [--totals]   edit the person's row as its page does\n"
             "    print [--to DATE] [--view hours|names|cover] --pdf FILE\n"
             "                                               the weeks from --week to --to as "
             "printed, into one PDF\n"
             "    export --format html|csv|txt|ics [--to DATE] [--view hours|names|cover]\n"
             "           [--folder DIR] [--file-name TEMPLATE] [--no-index]   write the weeks "
             "to files\n"
             "    Every rota command takes --journal FILE: what it changed goes into FILE, for\n"
             "    undo FILE to take back.\n"),
         QSet<QString>{QStringLiteral("department"),  QStringLiteral("week"),
                       QStringLiteral("view"),        QStringLiteral("person"),
                       QStringLiteral("shift"),       QStringLiteral("duty"),
                       QStringLiteral("days"),        QStringLiteral("name"),
                       QStringLiteral("day"),         QStringLiteral("text"),
                       QStringLiteral("from-person"), QStringLiteral("to-person"),
                       QStringLiteral("to-day"),      QStringLiteral("weeks"),
                       QStringLiteral("on-problem"),  QStringLiteral("to"),
                       QStringLiteral("pdf"),         QStringLiteral("format"),
                       QStringLiteral("folder"),      QStringLiteral("file-name"),
                       QStringLiteral("journal")} +
             rotaRowOptions(),
         QSet<QString>{QStringLiteral("json"), QStringLiteral("shifts"), QStringLiteral("all"),
                       QStringLiteral("add-staff"), QStringLiteral("no-index")} +
             rotaRowFlags(),
         rotaCommand},
    };
}

} // namespace Velstrom::Cli
