#include "plannerdays.h"

#include "app/appcontext.h"
#include "data/refcounter.h"
#include "data/table.h"

namespace Velstrom {

namespace {

const QString kNotes = QStringLiteral("NOTES");
const QString kColor = QStringLiteral("Color");
const QString kStandardDay = QStringLiteral("StandardDay");

bool isNone(const QString& standardDayRef)
{
    return standardDayRef.isEmpty() || standardDayRef == QLatin1String("0");
}

} // namespace

PlannerDays::PlannerDays(AppContext& app) : m_app(app) {}

std::optional<Record> PlannerDays::dayRow(const QString& ownerRef, const QDate& date)
{
    return Table(m_app.database, Schema::yearChart())
        .first(Selection().onOrder(
            QStringLiteral("PEOREF_Y_M_D"),
            {ownerRef, QString::number(date.year()), date.month(), date.day()}));
}

Record PlannerDays::newDayRow(const QString& ownerRef, const QDate& date)
{
    Record row(Schema::yearChart());
    row.setText(QStringLiteral("PeopleRef"), ownerRef);
    row.setText(QStringLiteral("Year"), QString::number(date.year()));
    row.setInteger(QStringLiteral("Month"), date.month());
    row.setInteger(QStringLiteral("Day"), date.day());
    row.setInteger(kColor, 0);
    row.setFlag(QStringLiteral("AM"), true);
    row.setFlag(QStringLiteral("PM"), true);
    row.setFlag(QStringLiteral("Protected"), false);
    row.setFlag(QStringLiteral("Available"), false);
    row.setFlag(QStringLiteral("Cascade"), false);
    return row;
}

bool PlannerDays::setPlannerDayFromRota(const QString& personRef, const QDate& weekFirstDay,
                                        int position, const QString& standardDayRef)
{
    if (m_app.options.getOption(QStringLiteral("ROT2"), QStringLiteral("T")) != QLatin1String("T"))
        return true;
    if (position < 0 || position > 6)
        return true;
    const QDate date = weekFirstDay.addDays(position);
    Table planner(m_app.database, Schema::yearChart());
    auto row = dayRow(personRef, date);
    const bool none = isNone(standardDayRef);
    if (row) {
        if (m_app.options.getOption(QStringLiteral("ROT5"), QStringLiteral("T")) !=
            QLatin1String("T"))
            return true;
        if (row->text(kStandardDay) == standardDayRef)
            return true;
        if (!none) {
            row->setInteger(kColor, m_app.lookups.standardDayColor(standardDayRef.toLongLong()));
            row->setText(kStandardDay, standardDayRef);
            row->setFlag(QStringLiteral("AM"), true);
            row->setFlag(QStringLiteral("PM"), true);
            row->setFlag(QStringLiteral("Protected"), false);
            row->setFlag(QStringLiteral("Available"), false);
            row->setFlag(QStringLiteral("Cascade"), false);
            return planner.update(*row);
        }
        if (!row->text(kNotes).isEmpty()) {
            row->setInteger(kColor, 0);
            row->clear(kStandardDay);
            return planner.update(*row);
        }
        return planner.remove(row->ref());
    }
    if (none)
        return true;
    Record fresh = newDayRow(personRef, date);
    fresh.setRef(newRef(m_app.database, &m_app.prompter));
    if (fresh.ref().isEmpty())
        return false;
    fresh.setInteger(kColor, m_app.lookups.standardDayColor(standardDayRef.toLongLong()));
    fresh.setText(kStandardDay, standardDayRef);
    return planner.insert(fresh);
}

bool PlannerDays::setPlannerFootnote(const QString& ownerRef, int year, int month, int day,
                                     const QString& text)
{
    const QDate date(year, month, day);
    if (!date.isValid())
        return false;
    Table planner(m_app.database, Schema::yearChart());
    if (auto row = dayRow(ownerRef, date)) {
        if (text.isEmpty() && row->integer(kColor) == 0)
            return planner.remove(row->ref());
        row->setText(kNotes, text);
        return planner.update(*row);
    }
    // A new row for an empty footnote would be deleted again at once: write none.
    if (text.isEmpty())
        return true;
    Record fresh = newDayRow(ownerRef, date);
    fresh.setRef(newRef(m_app.database, &m_app.prompter));
    if (fresh.ref().isEmpty())
        return false;
    fresh.setText(kNotes, text);
    return planner.insert(fresh);
}

QString PlannerDays::footnote(const QString& ownerRef, const QDate& date)
{
    const auto row = dayRow(ownerRef, date);
    return row ? row->text(kNotes) : QString();
}

} // namespace Velstrom
