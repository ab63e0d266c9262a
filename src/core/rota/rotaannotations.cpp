#include "rotaannotations.h"

#include "app/appcontext.h"
#include "data/refcounter.h"
#include "data/table.h"
#include "rota/daycells.h"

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
    if (!m_week.row(selection.personRef))
        return false;
    return m_week.runCommand([&] {
        for (int column : selection.rangeOrCurrent()) {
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

std::optional<Record> RotaAnnotations::notesRow()
{
    return Table(m_week.app().database, Schema::rotaNotes())
        .first(Selection().onOrder(QStringLiteral("DEPT_WEEK"),
                                   {m_week.departmentRef(), m_week.weekRef(), m_week.yearText()}));
}

QString RotaAnnotations::weeklyNotes()
{
    const auto row = notesRow();
    return row ? row->text(QStringLiteral("Notes")) : QString();
}

bool RotaAnnotations::enterWeeklyNotes()
{
    if (notesRow())
        return true;
    return m_week.runCommand([&] {
        Table notes(m_week.app().database, Schema::rotaNotes());
        Record row = notes.newRecord();
        row.setRef(newRef(m_week.app().database));
        row.setText(QStringLiteral("WeekRef"), m_week.weekRef());
        row.setText(QStringLiteral("Year"), m_week.yearText());
        row.setText(QStringLiteral("DepartmentRef"), m_week.departmentRef());
        notes.insert(row);
    });
}

bool RotaAnnotations::setWeeklyNotes(const QString& text)
{
    if (!enterWeeklyNotes())
        return false;
    return m_week.runCommand([&] {
        auto row = notesRow();
        row->setText(QStringLiteral("Notes"), text);
        Table(m_week.app().database, Schema::rotaNotes()).update(*row);
    });
}

} // namespace Velstrom
