/*
 * Edits whole rows of one week: fills blank days from the department's default assignment, empties
 * a person's week, and takes one person or everybody off it. The public commands test their
 * preconditions and put their questions first, then do the writing inside the week's runCommand.
 * The Steps methods open no command of their own, so a caller can use them within one that is
 * already running. Both the week's rows and the shift history hold what a person works, so the
 * commands here change the two together.
 */
#include "rowcommands.h"

#include "app/appcontext.h"
#include "data/table.h"
#include "rota/daycells.h"
#include "rota/rotaweek.h"
#include "rota/shifthistory.h"

#include <algorithm>

namespace Velstrom {

RowCommands::RowCommands(RotaWeek& week) : m_week(week) {}

bool RowCommands::fillWithDefault()
{
    AppContext& app = m_week.app();
    const QString assignmentRef = app.lookups.defaultAssignment(m_week.departmentRef());
    if (assignmentRef.isEmpty()) {
        app.prompter.inform(
            QStringLiteral("No default ") + app.terms.shift +
            QStringLiteral(" has been defined. Use File - Configure... to create a default ") +
            app.terms.shift + QStringLiteral(".\n\nThe default ") + app.terms.shift +
            QStringLiteral(" can then be used to automatically fill in any blanks in the ") +
            app.terms.rota + QLatin1Char('.'));
        return false;
    }
    const auto assignment = Table(app.database, Schema::shifts()).findByRef(assignmentRef);
    if (!assignment)
        return false;
    return m_week.runCommand([&] {
        for (Record row : m_week.rows()) {
            const QString person = row.text(QStringLiteral("PeopleRef"));
            for (int p = 1; p <= 7; ++p) {
                const QString dutyRef = assignment->text(dayField(p, "Shift"));
                if (dutyRef.isEmpty())
                    continue;
                // A duty without attributes or without hours is passed over before anything is
                // set, so no day ends up half filled.
                const auto duty = app.lookups.dutyAttributes(dutyRef);
                const auto hours = app.lookups.dutyHours(dutyRef);
                if (!duty || !hours)
                    continue;
                // A day is blank only when it is not flagged available and all four texts are
                // empty. A day with nothing but a start time in AM is therefore left as it stands.
                if (!row.flag(dayField(p, "Available")) &&
                    row.isEmpty(dayField(p, "StandardDay")) && row.isEmpty(dayField(p, "Shift")) &&
                    row.isEmpty(dayField(p, "AM")) && row.isEmpty(dayField(p, "PM"))) {
                    row.setText(dayField(p, "AM"), duty->startTime);
                    row.setText(dayField(p, "PM"), duty->stopTime);
                    row.setText(dayField(p, "Shift"), dutyRef);
                    row.setText(dayField(p, "ShiftName"), duty->name);
                    row.setInteger(dayField(p, "Color"), duty->color);
                    row.setText(dayField(p, "Bold"), duty->bold);
                    row.setText(dayField(p, "Available"), duty->available);
                }
                // Tested after the fill, so it holds for a day just filled and for one that
                // already had this duty: both get the duty's hours and a history row. A day with
                // another duty is not touched. Running the command again adds no second history
                // row, as recordDayDuty checks for one.
                if (row.text(dayField(p, "Shift")) == dutyRef) {
                    row.setText(dayField(p, "ActualHours"), hours->normal);
                    row.setText(dayField(p, "Overtime"), hours->overtime);
                    row.setText(dayField(p, "OtherHours"), hours->other);
                    m_week.history().recordDayDuty(m_week.personWeek(person), p, dutyRef);
                }
            }
            m_week.saveRow(row);
        }
    });
}

void RowCommands::clearPersonWeekSteps(const QString& personRef)
{
    DayCells cells(m_week);
    // The history goes first because the row is then brought in line with it; synced earlier, the
    // cells would follow rows that are about to go.
    m_week.history().erasePersonWeek(m_week.personWeek(personRef));
    cells.clearRowAllocations(personRef);
    cells.syncRowWithHistory(personRef);
}

bool RowCommands::clearPersonWeek(const QString& personRef)
{
    if (!m_week.row(personRef))
        return false;
    return m_week.runCommand([&] { clearPersonWeekSteps(personRef); });
}

void RowCommands::deletePersonSteps(const QString& personRef)
{
    // Without a row in the week nothing is done, and the history is left alone too.
    if (!m_week.row(personRef))
        return;
    m_week.history().erasePersonWeek(m_week.personWeek(personRef));
    m_week.removeRow(personRef);
}

bool RowCommands::hasAllocations(const QString& personRef)
{
    if (!m_week.row(personRef))
        return false;
    ShiftHistory& history = m_week.history();
    const PersonWeek who = m_week.personWeek(personRef);
    // A person can have day duties without holding an assignment, so a count of 0 here does not
    // settle the answer and the days are looked at next.
    if (history.countAssignments(who) > 0)
        return true;
    const QList<QStringList> duties = history.weekDuties(who);
    return std::any_of(duties.begin(), duties.end(),
                       [](const QStringList& day) { return !day.isEmpty(); });
}

bool RowCommands::deletePersonFromWeek(const QString& personRef, bool ask)
{
    AppContext& app = m_week.app();
    if (!m_week.hasRows() || !m_week.row(personRef))
        return false;
    // With ask unset the question is never put, as the first operand already decides the
    // condition.
    if (ask && app.prompter.ask(QStringLiteral("Delete Selected Person From ") + app.terms.rota +
                                QLatin1Char('?')) != Prompter::Answer::Yes)
        return false;
    return m_week.runCommand([&] { deletePersonSteps(personRef); });
}

bool RowCommands::deleteAllStaff()
{
    AppContext& app = m_week.app();
    if (!m_week.hasRows())
        return false;
    // Everybody's week goes: a plain Enter keeps it.
    Prompter::Question question;
    question.text = QStringLiteral("Delete all ") + app.terms.staff + QStringLiteral(" and ") +
                    app.terms.shifts + QStringLiteral(" from this weeks ") + app.terms.rota +
                    QLatin1Char('?');
    question.preferred = Prompter::Answer::No;
    if (app.prompter.ask(question) != Prompter::Answer::Yes)
        return false;
    return m_week.runCommand([&] {
        // The list is taken once, before anything is removed, so the loop walks a fixed set of
        // people while deletePersonSteps shrinks the week's own rows. With three rows, i runs 2,
        // 1, 0.
        const QList<Record> rows = m_week.rows();
        for (qsizetype i = rows.size() - 1; i >= 0; --i)
            deletePersonSteps(rows.at(i).text(QStringLiteral("PeopleRef")));
    });
}

} // namespace Velstrom
