/*
 * Keeps the notes row of one department, week and year, and makes it only when it is first needed.
 * text just reads, and gives an empty string when there is no row; setText makes a missing row
 * through enter before it writes. No row is kept between calls: each looks it up anew.
 */
#include "weeklynotes.h"

#include "app/appcontext.h"
#include "app/commandtransaction.h"
#include "data/refcounter.h"
#include "data/table.h"

namespace Velstrom {

WeeklyNotes::WeeklyNotes(AppContext& app, const QString& departmentRef, int week, int year)
    : m_app(app), m_departmentRef(departmentRef), m_week(QString::number(week)),
      m_year(QString::number(year))
{
}

std::optional<Record> WeeklyNotes::row()
{
    // The values go by place, so they must follow the fields of the DEPT_WEEK order: department,
    // week, year.
    return Table(m_app.database, Schema::rotaNotes())
        .first(Selection().onOrder(QStringLiteral("DEPT_WEEK"), {m_departmentRef, m_week, m_year}));
}

QString WeeklyNotes::text()
{
    const auto found = row();
    return found ? found->text(QStringLiteral("Notes")) : QString();
}

bool WeeklyNotes::enter()
{
    // A row already there needs no transaction.
    if (row())
        return true;
    return runCommandTransaction(m_app, [&] {
        // Looked for again under the write lock: another copy may have made it meanwhile.
        if (row())
            return;
        Table notes(m_app.database, Schema::rotaNotes());
        Record fresh = notes.newRecord();
        fresh.setRef(newRef(m_app.database));
        if (fresh.ref().isEmpty())
            return; // the counter's failure stands as the command's error
        fresh.setText(QStringLiteral("WeekRef"), m_week);
        fresh.setText(QStringLiteral("Year"), m_year);
        fresh.setText(QStringLiteral("DepartmentRef"), m_departmentRef);
        notes.insert(fresh);
    });
}

bool WeeklyNotes::setText(const QString& text)
{
    return runCommandTransaction(m_app, [&] {
        auto found = row();
        if (!found) {
            if (!enter())
                return;
            // Read again, since enter reports success but does not hand over the row it made.
            found = row();
        }
        // Still no row, as when no REF could be had: there is nothing to update.
        if (!found)
            return;
        found->setText(QStringLiteral("Notes"), text);
        Table(m_app.database, Schema::rotaNotes()).update(*found);
    });
}

} // namespace Velstrom
