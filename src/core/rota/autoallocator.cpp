/*
 * Fills a week's assignments with people in passes over one sorted list: members who always do an
 * assignment, then those who follow on from a previous one, then turn-taking with and without a
 * priority. run() owns the transaction around the passes and must keep their order, because
 * earlier passes set the flags that tell later ones whether they are needed. Each allocation goes
 * through giveAssignment(), and each problem put to the user goes through reportProblem(), which
 * commits before it waits. A failure or a Cancel is recorded in m_stop, which the passes check
 * through stopped() so that nothing more is written afterwards.
 */
#include "autoallocator.h"

#include "app/appcontext.h"
#include "app/progresssink.h"
#include "app/prompter.h"
#include "data/formats.h"
#include "data/table.h"
#include "rota/daycells.h"
#include "rota/rotaweek.h"

namespace Velstrom {

namespace {

const QString kMethod = QStringLiteral("AllocateMethod");
const QString kUnavailable = QStringLiteral("PatternMemberUnavailable");

bool isDisabled(const Record& assignment)
{
    return assignment.flag(QStringLiteral("ShiftDisabled"));
}

// Empty, "0" and "1" ask the user about a member who cannot take the assignment.
bool reportsProblems(const Record& assignment)
{
    const QString value = assignment.text(kUnavailable);
    return value.isEmpty() || value == QLatin1String("0") || value == QLatin1String("1");
}

QString shiftNameOrNone(const Record& assignment)
{
    const QString text = assignment.text(QStringLiteral("ShiftName"));
    return text.isEmpty() ? QStringLiteral("(no name)") : text;
}

// An empty or unreadable IfOption counts as 0, which puts it among the options below 8 that the
// pattern stage handles and the turns stages leave alone unless the method is "0".
int ifOption(const Record& assignment)
{
    return Formats::integerOr(assignment.text(QStringLiteral("IfOption")), 0);
}

} // namespace

AutoAllocator::AutoAllocator(RotaWeek& week, ProgressSink& progress)
    : m_week(week), m_progress(progress), m_tests(week)
{
}

void AutoAllocator::log(const QString& line)
{
    m_week.app().writeLog(line);
}

void AutoAllocator::logPerson(const QString& text, const QString& personRef)
{
    // The line is handed over as a function, so the name is looked up only if the log calls it.
    m_week.app().log.writeBuilt([&] { return text + name(personRef); });
}

// Names are kept for the life of the allocator, since the same people are logged again and again.
// An empty ref gives an empty name without a lookup; the searches log one when a rank runs out or
// no pattern person exists.
QString AutoAllocator::name(const QString& personRef)
{
    if (personRef.isEmpty())
        return {};
    auto found = m_names.constFind(personRef);
    if (found == m_names.constEnd())
        found = m_names.insert(personRef, m_week.app().lookups.personFullName(personRef));
    return *found;
}

QString AutoAllocator::quotedName(const Record& assignment)
{
    return QLatin1Char('"') + shiftNameOrNone(assignment) + QLatin1Char('"');
}

void AutoAllocator::showAssignment(int index)
{
    // The index starts at 0 and the range ends at the number of assignments, so the last of five
    // (index 4) shows 5. Each pass starts the bar again.
    m_progress.setPosition(index + 1);
}

AutoAllocator::Outcome AutoAllocator::run()
{
    AppContext& app = m_week.app();
    // Every test of every candidate reads the week's rows: they are read once for the run.
    const RotaWeek::RowHold rows(m_week);
    m_rules = WorkingTimeRules::fromOptions(app.options);
    // Working time is loaded only when a limit or the sharing of turns by hours needs it.
    // Otherwise m_workingTime stays null, which is why its users test it first.
    if (m_rules.limitsAnything() || m_rules.shareTurnsByHours) {
        m_workingTime = std::make_unique<WorkingTime>(m_week, m_rules);
        m_workingTime->load(m_rules.shareTurnsByHours ? WorkingTime::Extent::ShareKeys
                                                      : WorkingTime::Extent::Duties);
    }
    log(QString());
    log(QStringLiteral("Start Auto-Allocate"));
    // Cleared again near the end of run(). There is no return between the two, and one added there
    // would leave the flag set.
    app.state.bulkOperationRunning = true;
    m_assignments =
        Table(app.database, Schema::shifts())
            .select(Selection().where(QStringLiteral("DepartmentRef"), m_week.departmentRef()));
    // Lower priorities first, compared as numbers; assignments without a priority before all
    // others; equal priorities by name.
    std::stable_sort(
        m_assignments.begin(), m_assignments.end(), [](const Record& a, const Record& b) {
            // Priorities 10, 2 and none come out as none, 2, 10. Two assignments without a
            // priority fall through to the comparison by name, and equal names keep the order they
            // were read in.
            const bool aNone = a.isEmpty(QStringLiteral("Priority"));
            const bool bNone = b.isEmpty(QStringLiteral("Priority"));
            if (aNone != bNone)
                return aNone;
            if (!aNone &&
                a.integer(QStringLiteral("Priority")) != b.integer(QStringLiteral("Priority")))
                return a.integer(QStringLiteral("Priority")) <
                       b.integer(QStringLiteral("Priority"));
            return a.text(QStringLiteral("ShiftName"))
                       .compare(b.text(QStringLiteral("ShiftName")), Qt::CaseInsensitive) < 0;
        });

    Outcome outcome = Outcome::Finished;
    if (m_assignments.isEmpty()) {
        app.prompter.inform(QStringLiteral("There are no ") + app.terms.shifts +
                            QStringLiteral(" to allocate."));
        outcome = Outcome::NothingToAllocate;
    } else {
        m_progress.setMode(ProgressSink::Mode::Working);
        m_progress.setRange(0, int(m_assignments.size()));
        m_progress.setPosition(0);
        m_progress.clearDetails();
        m_progress.show();
        m_progress.addDetail(QStringLiteral("Starting Auto Allocate..."));
        // If the transaction cannot be opened no stage runs, and the failure takes the same way
        // out as a later one.
        if (!app.database.begin()) {
            fail(app.database.lastError());
        } else {
            // Duties, shifts and standard days are read once while the run holds the week.
            app.lookups.holdRows(true);
            // Must run first: it also notes whether stagePattern() has anything to do, just as
            // stageTurns(true) does for stageTurns(false).
            stageAlways();
            if (!stopped())
                stagePattern();
            if (!stopped())
                stageTurns(true);
            if (!stopped())
                stageTurns(false);
            // What a Cancel leaves was committed before its pause; a failure leaves the week as
            // it was at the last commit.
            if (m_stop == Outcome::Finished && !app.database.commit())
                fail(app.database.lastError());
            else if (m_stop != Outcome::Finished && app.database.inTransaction())
                app.database.rollback();
            app.lookups.holdRows(false);
        }
        // Asked again after the commit, because a commit that failed has just changed m_stop, and
        // the run must not then be logged as finished.
        if (m_stop == Outcome::Finished) {
            m_progress.addDetail(QStringLiteral("Finished Auto Allocate"));
            log(QStringLiteral("Finish Auto-Allocate"));
            m_progress.finish();
        }
        outcome = m_stop;
    }
    m_progress.hide();
    app.state.bulkOperationRunning = false;
    app.state.dataChanged = true;
    // The message waits until the transaction is over and the progress display is hidden, so no
    // lock is held while the user reads it.
    if (outcome == Outcome::Failed)
        app.prompter.error(
            Prompter::lines({QStringLiteral("Auto allocation stopped: the %1 could not be saved.")
                                 .arg(app.terms.rota),
                             QString(), m_failure}));
    return outcome;
}

void AutoAllocator::fail(const QString& cause)
{
    // The first cause is the one kept and shown; later failures are usually just its consequences.
    if (m_stop == Outcome::Failed)
        return;
    m_stop = Outcome::Failed;
    m_failure = cause;
    log(QStringLiteral("Auto-Allocate stopped: ") + cause);
}

void AutoAllocator::reportProblem(const QString& line)
{
    Database& db = m_week.app().database;
    // Nobody waits on this copy while a person reads the problem, and what another copy changes
    // meanwhile is read afresh.
    m_week.app().lookups.holdRows(false);
    // Everything allocated so far becomes permanent here, so a Cancel at the third problem keeps
    // what was given before it. If the commit fails, the user is not asked, since the run cannot
    // go on.
    if (!db.commit()) {
        fail(db.lastError());
        return;
    }
    const ProgressSink::Answer answer = m_progress.pauseOnProblem(line);
    // Returns with no transaction open, so run() finds nothing to roll back after a Cancel.
    if (answer == ProgressSink::Answer::Cancel) {
        m_stop = Outcome::Cancelled;
        return;
    }
    // The stages go on writing after the answer, so they need a new transaction. The lookup rows
    // are held again only once it is open.
    if (!db.begin())
        fail(db.lastError());
    else
        m_week.app().lookups.holdRows(true);
}

void AutoAllocator::giveAssignment(const Record& assignment, const QString& personRef)
{
    // The history rows and the cells go together or not at all; the first that cannot be
    // written ends the run; the run tells why once it has let go of the week.
    const bool written = m_week.runCommand([&] {
        m_week.history().recordAssignment(m_week.personWeek(personRef), assignment.ref(), true);
        DayCells(m_week).applyAssignment(personRef, assignment.ref(), true);
    });
    if (written) {
        ++m_allocations;
        // Adds the new duties to the person's loaded hours, so later limit checks and share keys
        // in this run count them. Without this, someone could be given several assignments that
        // each fit alone but together pass a limit.
        if (m_workingTime)
            m_workingTime->add(personRef, m_workingTime->assignmentDuties(assignment));
        return;
    }
    fail(m_week.app().database.lastError());
}

QStringList AutoAllocator::workingTimeRefusals(const Record& assignment, const QString& personRef)
{
    // Working time may be loaded just for sharing turns. Then there are no limits to break, and
    // the empty list means that nothing stands in the way.
    if (!m_workingTime || !m_rules.limitsAnything())
        return {};
    QStringList reasons;
    for (const WorkingTimeFinding& finding :
         m_workingTime->refusals(personRef, m_workingTime->assignmentDuties(assignment))) {
        log(finding.text);
        reasons.append(finding.text);
    }
    return reasons;
}

void AutoAllocator::problemWithReasons(const QStringList& reasons, const QString& line)
{
    // The reasons go into the details before the pause, so they are already there when the user
    // has to answer. With no reasons, only the problem line appears.
    for (const QString& reason : reasons)
        m_progress.addDetail(reason);
    reportProblem(line);
}

void AutoAllocator::stageAlways()
{
    AppContext& app = m_week.app();
    m_progress.addDetail(QStringLiteral("Allocating Always ") + app.terms.shifts);
    log(QStringLiteral("Checking for shifts that people ALWAYS do."));
    for (int i = 0; i < m_assignments.size() && !stopped(); ++i) {
        const Record& assignment = m_assignments.at(i);
        showAssignment(i);
        const QString method = assignment.text(kMethod);
        // Noted before the checks below, because those skip assignments of method "2" and
        // stagePattern() returns at once if the flag was not set.
        if (method.startsWith(QLatin1Char('2')) && assignment.flag(QStringLiteral("RuleEnabled")))
            m_patternStageNeeded = true;
        if (isDisabled(assignment)) {
            log(QStringLiteral("Shift Disabled - going to next shift"));
            continue;
        }
        const QStringList members = m_tests.members(assignment);
        if (!method.startsWith(QLatin1Char('1')) || members.isEmpty())
            continue;
        const QString mask = AllocationTests::workingDayMask(assignment);
        // Every member is tried, not just the first who fits: an assignment of this kind can be
        // held by several people in the same week.
        for (const QString& member : members) {
            // Looks for this member rather than for any holder, so a second run over the week
            // skips those who have it and still serves the others.
            if (m_week.history().personHoldsAssignment(m_week.departmentRef(), assignment.ref(),
                                                       member, m_week.yearText(), m_week.week())) {
                logPerson(QStringLiteral("ALWAYS MEMBER already allocated "), member);
                continue;
            }
            auto availability = m_tests.isAvailable(member, mask);
            const QStringList reasons =
                availability.available ? workingTimeRefusals(assignment, member) : QStringList();
            // A refusal on working time clears available but leaves onRota set, so the member is
            // reported as unavailable below and not as missing from the rota.
            availability.available = availability.available && reasons.isEmpty();
            if (availability.available) {
                logPerson(QStringLiteral("Allocating Always Shift to - "), member);
                giveAssignment(assignment, member);
            } else if (availability.onRota) {
                logPerson(QStringLiteral("ALWAYS Member Unavailable - "), member);
                if (reportsProblems(assignment))
                    problemWithReasons(
                        reasons, QStringLiteral("PROBLEM:Unable to allocate normal ") +
                                     app.terms.shift + QLatin1Char(' ') + quotedName(assignment) +
                                     QStringLiteral(" to ") + name(member));
            } else {
                // A member without a row in this week is only logged; the user is not asked.
                logPerson(QStringLiteral("ALWAYS Member not on rota - "), member);
            }
            // Both giving an assignment and reporting a problem can end the run, so the remaining
            // members are left alone.
            if (stopped())
                return;
        }
    }
}

void AutoAllocator::stagePattern()
{
    AppContext& app = m_week.app();
    m_progress.addDetail(QStringLiteral("Allocating Sequence ") + app.terms.shifts);
    log(QStringLiteral("Checking for shift pattern that ties up with a previous shift."));
    if (!m_patternStageNeeded)
        return;
    for (int i = 0; i < m_assignments.size() && !stopped(); ++i) {
        const Record& assignment = m_assignments.at(i);
        showAssignment(i);
        if (isDisabled(assignment)) {
            log(QStringLiteral("Shift Disabled - going to next shift"));
            continue;
        }
        // Options from 8 up are left for the turns stages, which take a method other than "0" only
        // from there on.
        if (!assignment.text(kMethod).startsWith(QLatin1Char('2')) ||
            !assignment.flag(QStringLiteral("RuleEnabled")) || ifOption(assignment) >= 8)
            continue;
        const QString mask = AllocationTests::workingDayMask(assignment);
        // Only option 0 names a person, the holder of the previous assignment in the week before.
        // For options 1 to 7 the person stays empty and the fallback below decides.
        const bool followsLastWeek =
            Formats::parseInteger(assignment.text(QStringLiteral("IfOption"))) == 0;
        const QString patternPerson =
            followsLastWeek ? m_week.whoHeldAssignment(
                                  assignment.text(QStringLiteral("AutoAllocatePrevShift")), true)
                            : QString();
        m_week.app().log.writeBuilt([&] {
            return QStringLiteral("WHO DID SHIFT LAST CHECK:") +
                   app.lookups.assignmentName(assignment.ref());
        });
        // An assignment that already has a holder this week is left alone, so running again does
        // not give it to a second person.
        if (!m_week.history()
                 .assignmentHolder(m_week.departmentRef(), assignment.ref(), m_week.yearText(),
                                   m_week.week())
                 .isEmpty())
            continue;
        // The pattern person is the very person the pattern rule names, so no rule test stands
        // between them and the assignment: a manager who ties Early to last week's Late expects
        // last week's Late to get it whenever they are free.
        const QStringList reasons =
            !patternPerson.isEmpty() && m_tests.isAvailable(patternPerson, mask).available
                ? workingTimeRefusals(assignment, patternPerson)
                : QStringList{QString()};
        // An empty list means that there is a pattern person, that they are free and that no limit
        // refuses them. If there is nobody or they are not free, the list holds one empty string,
        // which keeps it from looking like a yes.
        if (reasons.isEmpty()) {
            logPerson(QStringLiteral("Allocating LAST SHIFT Shift to - "), patternPerson);
            giveAssignment(assignment, patternPerson);
            continue;
        }
        logPerson(QStringLiteral("LAST SHIFT Member Unavailable - "), patternPerson);
        const QString ifUnable = assignment.text(kUnavailable);
        const QString problem = QStringLiteral("PROBLEM:Unable to allocate next ") +
                                app.terms.shift + QStringLiteral(" pattern ") +
                                quotedName(assignment) + QStringLiteral(" to ") +
                                name(patternPerson);
        QStringList why = reasons;
        // Takes out that empty marker, so that only real working time reasons reach the user.
        why.removeAll(QString());
        // Blank, "0", "1" and "4" look for someone else by turns; of these, "4" stays silent if
        // nobody is found. "2" reports the problem without a search, and "3" does so only when
        // there was a pattern person. Any other value leaves the assignment open with just the log
        // line.
        if (reportsProblems(assignment) || ifUnable == QLatin1String("4"))
            searchByTurns(assignment, mask);
        else if (ifUnable == QLatin1String("2"))
            problemWithReasons(why, problem);
        else if (ifUnable == QLatin1String("3") && !patternPerson.isEmpty())
            problemWithReasons(why, problem);
        if (stopped())
            return;
    }
}

void AutoAllocator::stageTurns(bool withPriority)
{
    AppContext& app = m_week.app();
    if (withPriority) {
        m_progress.addDetail(QStringLiteral("Allocating Shared ") + app.terms.shifts);
        log(QStringLiteral("Checking for shifts that people take in turns."));
    } else {
        log(QStringLiteral("Checking for shifts with no priority"));
        // The flag is set during the pass with priorities, so that pass has to come first.
        if (!m_noPriorityStageNeeded)
            return;
    }
    for (int i = 0; i < m_assignments.size() && !stopped(); ++i) {
        const Record& assignment = m_assignments.at(i);
        showAssignment(i);
        if (isDisabled(assignment)) {
            log(QStringLiteral("Shift Disabled - going to next shift"));
            continue;
        }
        const bool noPriority = assignment.isEmpty(QStringLiteral("Priority"));
        const bool isDefault = assignment.flag(QStringLiteral("DefaultShift"));
        // Default assignments are left out of both passes, whether they have a priority or not.
        if (withPriority && (noPriority || isDefault)) {
            if (noPriority && assignment.text(kMethod) == QLatin1String("0"))
                m_noPriorityStageNeeded = true;
            continue;
        }
        if (!withPriority && (!noPriority || isDefault))
            continue;
        m_week.app().log.writeBuilt([&] {
            return QStringLiteral("Allocating Shift - ") +
                   assignment.text(QStringLiteral("ShiftName"));
        });
        // These passes give an assignment to one person, so any holder this week settles it,
        // including one from an earlier pass.
        if (!m_week.history()
                 .assignmentHolder(m_week.departmentRef(), assignment.ref(), m_week.yearText(),
                                   m_week.week())
                 .isEmpty() ||
            m_tests.members(assignment).isEmpty()) {
            m_week.app().log.writeBuilt([&] {
                return QStringLiteral("Shift Already Allocated or No Members - ") +
                       assignment.text(QStringLiteral("ShiftName"));
            });
            continue;
        }
        // Method "0" always goes on to the search, other methods only with an option above 7.
        // Method "2" with option 9 is searched here, while with option 3 it belonged to
        // stagePattern().
        if (assignment.text(kMethod) != QLatin1String("0") && ifOption(assignment) <= 7)
            continue;
        searchByTurns(assignment, AllocationTests::workingDayMask(assignment));
        if (stopped())
            return;
        log(withPriority ? QStringLiteral("Finished Allocating Shifts By Priority")
                         : QStringLiteral("Finished Allocating Shifts"));
    }
}

void AutoAllocator::searchByTurns(const Record& assignment, const QString& mask)
{
    AppContext& app = m_week.app();
    QList<AllocationTests::TurnEntry> list = m_tests.rankMembers(assignment);
    const int m = int(list.size());
    // Members whose turns tie go by their recent hours against their contract; the stable sort
    // keeps member order among equals.
    if (m_workingTime && m_rules.shareTurnsByHours) {
        // The keys are worked out once per person before sorting, so the comparisons only look
        // them up.
        QHash<QString, double> keys;
        for (const auto& entry : list)
            keys.insert(entry.personRef, m_workingTime->shareKey(entry.personRef));
        // This reorders the whole list, but the search below still picks by rank first, so hours
        // only settle ties. If A has key 1.1 and B 0.8 at the same rank, B is tried first.
        std::stable_sort(list.begin(), list.end(), [&](const auto& a, const auto& b) {
            return keys.value(a.personRef) < keys.value(b.personRef);
        });
    }
    QStringList reasons;
    log(QStringLiteral("Trying to find someone to allocate to."));
    // Runs from the longest wait to the latest holder. With three members it starts at 7, those
    // absent from the latest rows, and ends at 0. Ranks that nobody has end at their first lookup.
    for (int rank = 2 * m + 1; rank >= 0; --rank) {
        for (int n = 1;; ++n) {
            const QString candidate = AllocationTests::nextCandidate(list, rank, n);
            logPerson(QStringLiteral("Ideal Member - "), candidate);
            if (candidate.isEmpty())
                break;
            // The rule is tested only for someone who is free, so the cells it compares are not
            // read for the others.
            bool fits = m_tests.isAvailable(candidate, mask).available &&
                        m_tests.passesRule(candidate, assignment);
            if (fits) {
                const QStringList refused = workingTimeRefusals(assignment, candidate);
                // Refusals are collected over all candidates, so that a failed search can show why
                // each of them was turned down on working time.
                reasons += refused;
                fits = refused.isEmpty();
            }
            if (fits) {
                logPerson(QStringLiteral("Allocating Shift to - "), candidate);
                giveAssignment(assignment, candidate);
                // The first who fits ends the search. Saving may have failed, so callers check
                // stopped() after this method.
                return;
            }
            logPerson(QStringLiteral("Ideal Member Unavailable - "), candidate);
        }
    }
    log(QStringLiteral("No One Available for Shift"));
    // Reached with no members too: the ranks are then all empty, and the assignment is reported as
    // having no one available.
    if (reportsProblems(assignment))
        problemWithReasons(reasons, QStringLiteral("PROBLEM:No one available for ") +
                                        app.terms.shift + QLatin1Char(':') +
                                        shiftNameOrNone(assignment));
}

} // namespace Velstrom
