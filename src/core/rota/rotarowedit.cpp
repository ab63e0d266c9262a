/*
 * Reads one rota row, changes its day cells in memory and writes typed values back in one
 * transaction. The caller gets a record from open, may change it with applyStandardDay, and hands
 * it to save, which works on copies until the write is through. A day's colour has two sources,
 * its own Color field and the colour of its StandardDay, and the methods here decide which one
 * counts.
 */
#include "rotarowedit.h"

#include "app/appcontext.h"
#include "data/formats.h"
#include "data/recordwriter.h"
#include "rota/hoursworked.h"
#include "rota/rotaweek.h"

namespace Velstrom {

namespace {

const QString kStandardDay = QStringLiteral("StandardDay");
const QString kColor = QStringLiteral("Color");

bool isDayColour(const QString& field)
{
    for (int p = 1; p <= 7; ++p)
        if (field.compare(dayField(p, kColor), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Gives 0 for a colour that belongs to no day; save asks isDayColour first, so it works only with
// 1 to 7.
int positionOfColour(const QString& field)
{
    for (int p = 1; p <= 7; ++p)
        if (field.compare(dayField(p, kColor), Qt::CaseInsensitive) == 0)
            return p;
    return 0;
}

} // namespace

RotaRowEdit::RotaRowEdit(RotaWeek& week) : m_week(week) {}

std::optional<Record> RotaRowEdit::open(const QString& rowRef, bool writeNow)
{
    Table rotas(m_week.app().database, Schema::rotas());
    auto row = rotas.findByRef(rowRef);
    if (!row || row->text(QStringLiteral("DepartmentRef")) != m_week.departmentRef())
        return std::nullopt;
    QStringList flags = {QStringLiteral("NameBold"), QStringLiteral("ShiftBold"),
                         QStringLiteral("BriefNoteBold")};
    for (int p = 1; p <= 7; ++p)
        flags += {dayField(p, QStringLiteral("Available")), dayField(p, QStringLiteral("Bold"))};
    bool filled = false;
    for (const QString& flag : std::as_const(flags))
        if (row->isEmpty(flag)) {
            row->setFlag(flag, false);
            filled = true;
        }
    // The record is marked unchanged only after the commit. If the write fails, the row is still
    // returned with its filled flags as pending changes.
    if (filled && writeNow) {
        TransactionGuard guard(m_week.app().database);
        if (guard.isActive() && rotas.update(*row) && guard.commit())
            row->markUnchanged();
    }
    return row;
}

int RotaRowEdit::dayColour(const Record& row, int position)
{
    const QString standardDay = row.text(dayField(position, kStandardDay));
    if (!standardDay.isEmpty())
        return m_week.app().lookups.standardDayColor(row.integer(dayField(position, kStandardDay)));
    return row.integer(dayField(position, kColor));
}

void RotaRowEdit::applyStandardDay(Record& row, int position, qint64 standardDay)
{
    Lookups& lookups = m_week.app().lookups;
    const QString am = lookups.standardDayAbbrAM(standardDay);
    const QString pm = lookups.standardDayAbbrPM(standardDay);
    // A standard day without an abbreviation for a half leaves that half's text as it was.
    if (!am.isEmpty())
        row.setText(dayField(position, QStringLiteral("AM")), am);
    if (!pm.isEmpty())
        row.setText(dayField(position, QStringLiteral("PM")), pm);
    if (!m_week.coloursFlag())
        return;
    // Zero stands for no standard day: the link is cleared, while the day's own colour and texts
    // stay.
    if (standardDay == 0) {
        row.clear(dayField(position, kStandardDay));
        return;
    }
    row.setInteger(dayField(position, kStandardDay), standardDay);
    // A standard day with colour 0 has none to give, so the day keeps the colour it had.
    if (const int colour = lookups.standardDayColor(standardDay); colour != 0)
        row.setInteger(dayField(position, kColor), colour);
}

SaveResult RotaRowEdit::save(Record& row, const TypedValues& typed)
{
    AppContext& app = m_week.app();
    TypedValues texts;
    TypedValues colours;
    // Colours are split off because they need the comparison with the standard day below; the
    // other values go in as typed.
    for (const TypedValue& value : typed)
        (value.field.endsWith(kColor, Qt::CaseInsensitive) ? colours : texts).append(value);
    Record edited = row;
    // Every text is checked, the colours too, before anything changes.
    Record scratch = row;
    if (SaveResult checked = EditFields::apply(scratch, EditFields::rotaRow(), typed, app.terms);
        !checked)
        return checked;
    // The result needs no check, as the same texts have just passed on the scratch copy.
    EditFields::apply(edited, EditFields::rotaRow(), texts, app.terms);
    for (const TypedValue& colour : std::as_const(colours)) {
        if (colour.text == edited.text(colour.field))
            continue;
        if (!isDayColour(colour.field)) {
            edited.setText(colour.field, colour.text);
            continue;
        }
        const int position = positionOfColour(colour.field);
        const QString standardDay = edited.text(dayField(position, kStandardDay));
        const int standardColour =
            standardDay.isEmpty()
                ? 0
                : app.lookups.standardDayColor(edited.integer(dayField(position, kStandardDay)));
        // The button shows the standard day's colour, so getting that value back is no change.
        // With own colour 5 and standard colour 9, a typed 9 leaves the day alone, while 7 becomes
        // its own colour and drops the standard day.
        if (colour.text == QString::number(standardColour))
            continue;
        edited.setText(colour.field, colour.text);
        edited.clear(dayField(position, kStandardDay));
    }
    totalHoursIfDaysChanged(app.options, edited);
    Table rotas(app.database, Schema::rotas());
    TransactionGuard guard(app.database);
    if (!guard.isActive() || !rotas.update(edited) || !guard.commit())
        return storageFailure(app.database);
    // The caller's record is replaced only after the commit, so a failed save leaves it as it was.
    edited.markUnchanged();
    row = edited;
    return SaveResult::ok();
}

} // namespace Velstrom
