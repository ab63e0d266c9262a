/*
 * Keeps one department's current week and runs the operations that read, fill and change its rows.
 * Moving to a week ends in showWeek, which sets the first day, week number and year together and
 * points the row store at them, so dates, captions and row access agree. Commands go through
 * runCommand, which wraps row saves in one transaction. The largest of them, addStaff, creates
 * missing rows and then lets takeOverYearPlanner fill their days from planner entries read by
 * plannerRowsOfWeek. Days are counted as positions 1 to 7 from the first day of the week,
 * whichever weekday that is.
 */
#include "rotaweek.h"

#include "app/appcontext.h"
#include "app/commandtransaction.h"
#include "data/bracketfields.h"
#include "data/calendarnames.h"
#include "data/formats.h"
#include "data/namelinks.h"
#include "data/refcounter.h"
#include "data/table.h"
#include "rota/calendar.h"
#include "rota/hoursworked.h"

namespace Velstrom {

namespace {

// Planner rows express "none" in two ways, as an empty text and as a zero.
bool isNoStandardDay(const QString& text)
{
    return text.isEmpty() || text == QLatin1String("0");
}

} // namespace

CellSelection CellSelection::day(const QString& personRef, int position)
{
    CellSelection selection;
    selection.personRef = personRef;
    selection.column = RotaColumn::column(position);
    return selection;
}

CellSelection CellSelection::days(const QString& personRef, int fromPosition, int toPosition)
{
    // The current cell is the day where the drag ended. A drag that ends where it began leaves the
    // range at -1, so it counts as a single cell.
    CellSelection selection = day(personRef, toPosition);
    if (fromPosition != toPosition) {
        selection.rangeFrom = RotaColumn::column(fromPosition);
        selection.rangeTo = RotaColumn::column(toPosition);
    }
    return selection;
}

QList<int> CellSelection::rangeOrCurrent() const
{
    if (!hasRange())
        return {column};
    QList<int> columns;
    // A drag may run backwards: from position 5 to 3 the range is columns 6 to 4, and the result
    // is 4, 5, 6.
    for (int c = qMin(rangeFrom, rangeTo); c <= qMax(rangeFrom, rangeTo); ++c)
        columns.append(c);
    return columns;
}

RotaWeek::RotaWeek(AppContext& app, const QString& departmentName)
    : m_app(app), m_rows(app.database), m_history(app.database, app.lookups), m_planner(app)
{
    // Without a name or a matching department the constructor stops before showWeek, so the
    // reference stays empty, isValid() is false and no week is set. Callers must test isValid()
    // before they use the week.
    if (departmentName.isEmpty())
        return;
    const auto department = NameLinks::department(app.database, departmentName);
    if (!department)
        return;
    m_departmentRef = department->ref();
    // The name is taken from the stored record, not from the text that was passed in.
    m_departmentName = department->text(QStringLiteral("DEPARTMENT"));
    showWeek(app.clock.today());
}

void RotaWeek::showWeek(const QDate& anyDay)
{
    // The year belongs to the week number and can differ from the calendar year of a day near New
    // Year, so it is taken from the same result as the week.
    const Calendar::WeekIdentity identity = Calendar::weekOf(anyDay, m_app.state.weekStartDay);
    m_firstDay = identity.firstDay;
    m_week = identity.week;
    m_year = identity.year;
    // The row store must follow each change of week, or rows() would still answer for the week
    // shown before.
    m_rows.setWeek(m_departmentRef, weekRef(), yearText());
    // The option is read once per week shown; coloursFlag() returns this value until showWeek runs
    // again.
    m_coloursFlag =
        m_app.options.getOption(QStringLiteral("ROT3"), QStringLiteral("T")) == QLatin1String("T");
}

int RotaWeek::weekdayOf(int position) const
{
    return Calendar::weekdayOfPosition(position, m_app.state.weekStartDay);
}

PersonWeek RotaWeek::personWeek(const QString& personRef) const
{
    return {m_departmentRef, yearText(), m_week, personRef};
}

// Besides answering, this tells the user why nothing happens. Callers test it first, so that the
// message appears before the date is looked at.
bool RotaWeek::refusedWhilePrinting()
{
    if (!m_printing)
        return false;
    m_app.prompter.inform(QStringLiteral("Wait until printing has finished before changing ") +
                          m_app.terms.rota + QLatin1Char('.'));
    return true;
}

bool RotaWeek::canShowWeekOf(const QDate& anyDay) const
{
    if (!Formats::isStorable(anyDay))
        return false;
    // Both ends of the week are tested, because a storable day can lie in a week whose first or
    // last day is not storable.
    const QDate first = Calendar::weekOf(anyDay, m_app.state.weekStartDay).firstDay;
    return Formats::isStorable(first) && Formats::isStorable(first.addDays(6));
}

bool RotaWeek::nextWeek()
{
    if (refusedWhilePrinting() || !canShowWeekOf(m_firstDay.addDays(7)))
        return false;
    showWeek(m_firstDay.addDays(7));
    return true;
}

bool RotaWeek::priorWeek()
{
    if (refusedWhilePrinting() || !canShowWeekOf(m_firstDay.addDays(-7)))
        return false;
    showWeek(m_firstDay.addDays(-7));
    return true;
}

bool RotaWeek::goToDate(const QDate& date)
{
    if (refusedWhilePrinting() || !canShowWeekOf(date))
        return false;
    showWeek(date);
    return true;
}

void RotaWeek::goToThisWeek()
{
    showWeek(m_app.clock.today());
}

bool RotaWeek::goToFinalWeek()
{
    // Without history in the year, or without such a week, the week stays as it is.
    const int last = m_history.lastHistoryWeek(m_departmentRef, yearText());
    if (last <= 0)
        return false;
    const QDate first = Calendar::firstDayOfWeekNumber(last, m_year, m_app.state.weekStartDay);
    if (!first.isValid())
        return false;
    showWeek(first);
    return true;
}

QString RotaWeek::whoHeldAssignment(const QString& assignmentRef, bool previousWeek)
{
    if (!previousWeek)
        return m_history.assignmentHolder(m_departmentRef, assignmentRef, yearText(), m_week);
    // The year comes back together with the week, since the week before the first one of a year
    // belongs to the year before.
    const auto [week, year] = Calendar::previousWeek(m_week, m_year, m_app.state.weekStartDay);
    return m_history.assignmentHolder(m_departmentRef, assignmentRef, QString::number(year), week);
}

QList<Record> RotaWeek::rows()
{
    return m_rows.rows();
}

std::optional<Record> RotaWeek::row(const QString& personRef)
{
    return m_rows.row(personRef);
}

bool RotaWeek::hasRows()
{
    return !m_rows.isEmpty();
}

bool RotaWeek::saveRow(const Record& row)
{
    // The hours are totalled on a copy, so the caller's record does not show the new totals; read
    // the row again to see them.
    Record totalled = row;
    totalHoursIfDaysChanged(m_app.options, totalled);
    return m_rows.save(totalled);
}

bool RotaWeek::insertRow(const Record& row)
{
    return m_rows.insert(row);
}

bool RotaWeek::removeRow(const QString& personRef)
{
    return m_rows.remove(personRef);
}

bool RotaWeek::runCommand(const std::function<void()>& command)
{
    // Nested commands share the outer command's rows. Row saves are written once per row at
    // the end of the command, inside its transaction.
    m_rows.hold();
    // A return inside the command leaves only the command itself, so endDeferral still runs and
    // writes the saves collected so far. It has to run before this lambda ends, while the
    // transaction is open.
    const bool done = runCommandTransaction(m_app, [&] {
        m_rows.deferSaves();
        command();
        m_rows.endDeferral();
    });
    m_rows.release();
    return done;
}

bool RotaWeek::addStaff(int* inserted)
{
    if (inserted)
        *inserted = 0;
    // The cover view is left before anything is checked, so the view changes even when no row is
    // added.
    if (m_view == RotaView::DutyCover)
        m_view = RotaView::DutyHours;
    const QList<Record> people =
        Table(m_app.database, Schema::people())
            .select(Selection().onOrder(QStringLiteral("DEPT_FIRST"), {m_departmentRef}));
    if (people.isEmpty()) {
        const QString none =
            QStringLiteral("There are no people in this ") + m_app.terms.department + u'.';
        if (!openConfiguration) {
            // No way to the configuration here: say what adds people instead of offering one.
            m_app.prompter.inform(Prompter::lines(
                {none, QString(),
                 QStringLiteral("People are added with the command "
                                "velstrom-cli person add --department \"%1\" \"FIRST LAST\".")
                     .arg(m_departmentName)}));
            return false;
        }
        const auto answer = m_app.prompter.ask(Prompter::lines(
            {none, QString(),
             QStringLiteral("Would you like to open Velstrom Configuration to add some?")}));
        if (answer == Prompter::Answer::Yes)
            openConfiguration();
        // The result is false even after the configuration was opened; the people added there get
        // rows with the next call.
        return false;
    }
    // The flag covers the whole command and is taken back below whether or not the command
    // succeeded.
    m_app.state.bulkOperationRunning = true;
    bool added = false;
    int count = 0;
    const bool ok = runCommand([&] {
        for (const Record& person : people) {
            // People who have a row this week are passed over, so a repeated call adds only those
            // who are missing.
            if (person.flag(QStringLiteral("DoNotRota")) || row(person.ref()))
                continue;
            const QString nameTemplate = m_app.options.getOption(
                QStringLiteral("ROT8"), QStringLiteral("[FIRSTNAME] [LASTNAME]"));
            Record fresh(Schema::rotas());
            fresh.setRef(newRef(m_app.database));
            if (fresh.ref().isEmpty())
                return; // the counter's failure stands as the command's error
            fresh.setText(QStringLiteral("PeopleRef"), person.ref());
            fresh.setText(QStringLiteral("PeopleName"),
                          formatPersonName(nameTemplate, person.text(QStringLiteral("FirstName")),
                                           person.text(QStringLiteral("Title")),
                                           person.text(QStringLiteral("LastName"))));
            fresh.setText(QStringLiteral("WeekRef"), weekRef());
            fresh.setText(QStringLiteral("Year"), yearText());
            fresh.setText(QStringLiteral("DepartmentRef"), m_departmentRef);
            fresh.setDate(QStringLiteral("WeekStartDate"), m_firstDay);
            // A failed insert ends the command at once and the planner is not taken over.
            if (!insertRow(fresh))
                return;
            added = true;
            ++count;
        }
        // This also runs when everyone had a row already, so existing rows pick up planner days
        // too.
        if (hasRows())
            takeOverYearPlanner(m_firstDay.year());
    });
    m_app.state.bulkOperationRunning = false;
    m_app.state.dataChanged = true;
    // The count is handed out only after the transaction went through; otherwise the caller keeps
    // the zero set at the start.
    if (ok && inserted)
        *inserted = count;
    return ok && added;
}

// Copies planner days into the rota rows of the week in three steps: index the planner rows by
// owner and position, work out what the department passes on, then fill each person's row. A
// person's own days are applied before the department's, and both fill only empty texts, so text
// already on the rota comes first, then the person's planner, then the department's.
void RotaWeek::takeOverYearPlanner(int plannerYear)
{
    if (m_app.options.getOption(QStringLiteral("YP2"), QStringLiteral("T")) != QLatin1String("T"))
        return;
    const bool writeThrough =
        m_app.options.getOption(QStringLiteral("ROT3"), QStringLiteral("T")) == QLatin1String("T");
    Table planner(m_app.database, Schema::yearChart());
    // True if the owner has at least one planner day anywhere in that year, not just in this week.
    auto plannerHasYear = [&](const QString& owner, int year) {
        return planner.count(Selection().onOrder(QStringLiteral("PEOREF_Y_M_D"),
                                                 {owner, QString::number(year)})) > 0;
    };
    // Every owner's planner days of the week in one read, not one read per person and day.
    QHash<QString, Record> plannerDays;
    QHash<QString, bool> ownersInYear; // owner -> has a day of the week in the planner year
    for (const auto& [position, day] : plannerRowsOfWeek()) {
        const QString owner = day.text(QStringLiteral("PeopleRef"));
        // Two rows for one day: the first written counts, as a keyed search would find it.
        const QString key = owner + QLatin1Char('/') + QString::number(position);
        if (!plannerDays.contains(key))
            plannerDays.insert(key, day);
        // Stays true once one of the owner's days falls in the planner year. In a week from 29
        // December 2025 with planner year 2025, an owner with only 2 January gets false, and the
        // year is then looked up separately.
        ownersInYear[owner] =
            ownersInYear.value(owner) || day.text(QStringLiteral("Year")).toInt() == plannerYear;
    }
    auto dayRow = [&](const QString& owner, int position) -> std::optional<Record> {
        const auto found =
            plannerDays.constFind(owner + QLatin1Char('/') + QString::number(position));
        if (found == plannerDays.constEnd())
            return std::nullopt;
        return *found;
    };

    struct DepartmentDay
    {
        bool counted = false;
        QString am, pm;
        bool available = false;
        QString standardDay;
    };
    // Indexed by position 1 to 7; element 0 is unused.
    DepartmentDay departmentDays[8];
    // A week that crosses New Year counts as planned if the department has days in either year.
    const bool departmentPlanner =
        plannerHasYear(m_departmentRef, plannerYear) ||
        (lastDay().year() == plannerYear + 1 && plannerHasYear(m_departmentRef, plannerYear + 1));
    if (departmentPlanner) {
        for (int p = 1; p <= 7; ++p) {
            const auto day = dayRow(m_departmentRef, p);
            // Only days marked Cascade and holding a standard day are passed on to the staff.
            if (!day || !day->flag(QStringLiteral("Cascade")) ||
                isNoStandardDay(day->text(QStringLiteral("StandardDay"))))
                continue;
            DepartmentDay& d = departmentDays[p];
            d.counted = true;
            const qint64 standardDay = day->text(QStringLiteral("StandardDay")).toLongLong();
            // With neither half marked, the day still counts for availability and the standard day
            // but brings no texts.
            if (day->flag(QStringLiteral("AM")) || day->flag(QStringLiteral("PM"))) {
                d.am = m_app.lookups.standardDayAbbrAM(standardDay).left(10);
                d.pm = m_app.lookups.standardDayAbbrPM(standardDay).left(10);
            }
            d.available = day->flag(QStringLiteral("Available"));
            if (writeThrough)
                d.standardDay = day->text(QStringLiteral("StandardDay"));
        }
    }

    // rows() returns a list of its own, so saving a row inside the loop does not disturb the
    // iteration.
    for (Record rotaRow : rows()) {
        const QString person = rotaRow.text(QStringLiteral("PeopleRef"));
        bool changed = false;
        // Only a person with planner days in the week can take any over; whether their planner
        // has the year at all is asked only when the week's days do not show it.
        const auto inYear = ownersInYear.constFind(person);
        if (inYear != ownersInYear.constEnd() && (*inYear || plannerHasYear(person, plannerYear))) {
            for (int p = 1; p <= 7; ++p) {
                const auto day = dayRow(person, p);
                if (!day || isNoStandardDay(day->text(QStringLiteral("StandardDay"))))
                    continue;
                const qint64 standardDay = day->text(QStringLiteral("StandardDay")).toLongLong();
                const QString am = m_app.lookups.standardDayAbbrAM(standardDay);
                const QString pm = m_app.lookups.standardDayAbbrPM(standardDay);
                const QString amField = dayField(p, QStringLiteral("AM"));
                const QString pmField = dayField(p, QStringLiteral("PM"));
                const bool wholeDay =
                    day->flag(QStringLiteral("AM")) && day->flag(QStringLiteral("PM"));
                if (wholeDay) {
                    // A whole planner day goes in only if both halves are empty. With "X" already
                    // in AM, PM stays empty here, whereas a day that is not whole fills PM on its
                    // own.
                    if (rotaRow.isEmpty(amField) && rotaRow.isEmpty(pmField)) {
                        if (!am.isEmpty())
                            rotaRow.setText(amField, am);
                        if (!pm.isEmpty())
                            rotaRow.setText(pmField, pm);
                    }
                } else {
                    if (rotaRow.isEmpty(amField) && !am.isEmpty())
                        rotaRow.setText(amField, am);
                    if (rotaRow.isEmpty(pmField) && !pm.isEmpty())
                        rotaRow.setText(pmField, pm);
                }
                // Availability is only ever switched on; a planner day without it leaves the row's
                // flag alone.
                if (day->flag(QStringLiteral("Available")))
                    rotaRow.setFlag(dayField(p, QStringLiteral("Available")), true);
                if (writeThrough)
                    rotaRow.setText(dayField(p, QStringLiteral("StandardDay")),
                                    day->text(QStringLiteral("StandardDay")));
                changed = true;
            }
        }
        for (int p = 1; p <= 7; ++p) {
            const DepartmentDay& d = departmentDays[p];
            if (!d.counted)
                continue;
            const QString amField = dayField(p, QStringLiteral("AM"));
            const QString pmField = dayField(p, QStringLiteral("PM"));
            if (rotaRow.isEmpty(amField) && !d.am.isEmpty())
                rotaRow.setText(amField, d.am);
            if (rotaRow.isEmpty(pmField) && !d.pm.isEmpty())
                rotaRow.setText(pmField, d.pm);
            if (d.available)
                rotaRow.setFlag(dayField(p, QStringLiteral("Available")), true);
            if (writeThrough)
                rotaRow.setText(dayField(p, QStringLiteral("StandardDay")),
                                isNoStandardDay(d.standardDay) ? QString() : d.standardDay);
            changed = true;
        }
        // Untouched rows are not written; the others go through saveRow, so their hours are
        // totalled again where days changed.
        if (changed)
            saveRow(rotaRow);
    }
}

QList<std::pair<int, Record>> RotaWeek::plannerRowsOfWeek(bool onlyWithNotes)
{
    QList<std::pair<int, Record>> found;
    Table planner(m_app.database, Schema::yearChart());
    // Year, month and day are separate fields, so a week is read as one day range per month. The
    // week from 29 December 2025 gives positions 1 to 3 as days 29 to 31, then positions 4 to 7 as
    // days 1 to 4 of January 2026.
    for (int p = 1; p <= 7;) {
        const QDate first = dateOf(p);
        int last = p;
        while (last < 7 && dateOf(last + 1).month() == first.month())
            ++last;
        Selection days;
        days.where(QStringLiteral("Year"), QString::number(first.year()))
            .where(QStringLiteral("Month"), first.month())
            .where(QStringLiteral("Day"), first.day(), Selection::Op::GreaterOrEqual)
            .where(QStringLiteral("Day"), dateOf(last).day(), Selection::Op::LessOrEqual);
        if (onlyWithNotes)
            days.where(QStringLiteral("NOTES"), QString(), Selection::Op::NotEqual);
        // The distance from the first day of the range gives the position: in that week 31
        // December is 1 + 31 - 29 = 3 and 2 January is 4 + 2 - 1 = 5.
        for (const Record& day : planner.select(days))
            found.append({p + day.integer(QStringLiteral("Day")) - first.day(), day});
        // The loop header has no step; the next range starts after the last day just read.
        p = last + 1;
    }
    return found;
}

QString RotaWeek::dayCaption(int position) const
{
    return dayCaption(position, CalendarNames(&m_app.options));
}

QString RotaWeek::dayCaption(int position, const CalendarNames& names) const
{
    const QDate date = dateOf(position);
    // Days are padded to two digits, giving "05 Jan", or "Jan 05" when the date order starts with
    // the month.
    const QString day = QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0'));
    const QString month = names.shortMonthName(date.month());
    const QString dateText = m_app.state.dateOrder == QLatin1Char('M')
                                 ? month + QLatin1Char(' ') + day
                                 : day + QLatin1Char(' ') + month;
    return names.shortDayName(weekdayOf(position)) + QLatin1Char(' ') + dateText;
}

// The titles must stay in the order of the RotaColumn constants, kCount of them: name, shift,
// seven days, comment and three kinds of hours.
QStringList RotaWeek::columnTitles() const
{
    QStringList titles;
    titles.append(m_app.options.getOption(QStringLiteral("ROT9"), QStringLiteral("Name")));
    titles.append(m_app.terms.shift);
    // One set of calendar names serves all seven captions instead of being built anew for each
    // day.
    const CalendarNames names(&m_app.options);
    for (int p = 1; p <= 7; ++p)
        titles.append(dayCaption(p, names));
    titles.append(QStringLiteral("Comment"));
    titles.append(m_app.terms.normal + QStringLiteral(" Hours"));
    titles.append(m_app.terms.overtime + QStringLiteral(" Hours"));
    titles.append(m_app.terms.other + QStringLiteral(" Hours"));
    return titles;
}

} // namespace Velstrom
