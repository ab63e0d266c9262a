/*
 * Reads and writes the footnotes, standard days and notes of a week, holding nothing but a
 * reference to that week. Footnotes go to the planner by calendar date, standard days go through
 * DayCells, and notes through a WeeklyNotes object. The methods that take a selection check it
 * first and then write all its days inside one runCommand, so a refused call starts no command.
 */
#include "rotaannotations.h"

#include "app/appcontext.h"
#include "data/table.h"
#include "rota/daycells.h"
#include "rota/weeklynotes.h"

namespace Velstrom {

RotaAnnotations::RotaAnnotations(RotaWeek& week) : m_week(week) {}

QString RotaAnnotations::footnote(const QString& personRef, int position)
{
    return m_week.planner().footnote(personRef, m_week.dateOf(position));
}

bool RotaAnnotations::setFootnote(const CellSelection& selection, const QString& text)
{
    if (!RotaColumn::isDay(selection.column)) {
        m_week.app().prompter.inform(
            QStringLiteral("Please select days of the week to apply footnote information."));
        return false;
    }
    // A person without a row in this week is refused without a message.
    if (!m_week.row(selection.personRef))
        return false;
    return m_week.runCommand([&] {
        for (int column : selection.rangeOrCurrent()) {
            // Each day gets its own date, as a week can span two months or years: 31 December and
            // 1 January go to different planner years.
            const QDate date = m_week.dateOf(RotaColumn::position(column));
            m_week.planner().setPlannerFootnote(selection.personRef, date.year(), date.month(),
                                                date.day(), text);
        }
    });
}

bool RotaAnnotations::applyStandardDay(const CellSelection& selection, qint64 standardDay)
{
    if (!RotaColumn::isDay(selection.column)) {
        m_week.app().prompter.inform(QStringLiteral(
            "Please select a day of the week to apply \"Standard Day\" information."));
        return false;
    }
    if (!m_week.row(selection.personRef) || standardDay == 0)
        return false;
    return m_week.runCommand([&] {
        DayCells cells(m_week);
        for (int column : selection.rangeOrCurrent())
            cells.applyStandardDayToCell(selection.personRef, standardDay,
                                         RotaColumn::position(column));
    });
}

WeeklyNotes RotaAnnotations::notes()
{
    // Made anew for each call from the week's present department, number and year, so the notes
    // follow when the week model moves.
    return WeeklyNotes(m_week.app(), m_week.departmentRef(), m_week.week(), m_week.year());
}

QString RotaAnnotations::weeklyNotes()
{
    return notes().text();
}

bool RotaAnnotations::enterWeeklyNotes()
{
    return notes().enter();
}

bool RotaAnnotations::setWeeklyNotes(const QString& text)
{
    return notes().setText(text);
}

} // namespace Velstrom
