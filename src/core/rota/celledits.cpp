#include "celledits.h"

#include "data/schema.h"

namespace Velstrom {

namespace {

QString fieldOf(int column)
{
    switch (column) {
    case RotaColumn::kName:
        return QStringLiteral("PeopleName");
    case RotaColumn::kAssignment:
        return QStringLiteral("ShiftName");
    case RotaColumn::kComment:
        return QStringLiteral("BriefNote");
    case RotaColumn::kNormalHours:
        return QStringLiteral("TotalActualHours");
    case RotaColumn::kOvertimeHours:
        return QStringLiteral("TotalOvertime");
    case RotaColumn::kOtherHours:
        return QStringLiteral("TotalOtherHours");
    default:
        return {};
    }
}

bool isHours(int column)
{
    return column >= RotaColumn::kNormalHours && column <= RotaColumn::kOtherHours;
}

} // namespace

CellTexts cellTextsFor(const Record& row, int column)
{
    CellTexts texts;
    if (RotaColumn::isDay(column)) {
        const int position = RotaColumn::position(column);
        texts.first = row.text(dayField(position, QStringLiteral("AM")));
        texts.second = row.text(dayField(position, QStringLiteral("PM")));
        texts.width = 8;
        texts.twoBoxes = true;
        return texts;
    }
    texts.first = row.text(fieldOf(column));
    texts.width = column == RotaColumn::kAssignment ? 40 : 30;
    return texts;
}

bool editCellTexts(RotaWeek& week, const CellSelection& selection, const QString& first,
                   const QString& second)
{
    const int column = selection.column;
    if (!RotaColumn::isDay(column) && fieldOf(column).isEmpty())
        return false;
    return week.runCommand([&] {
        auto row = week.row(selection.personRef);
        if (!row)
            return;
        if (RotaColumn::isDay(column)) {
            for (int c : selection.rangeOrCurrent()) {
                if (!RotaColumn::isDay(c))
                    continue;
                const int position = RotaColumn::position(c);
                row->setText(dayField(position, QStringLiteral("AM")), first);
                row->setText(dayField(position, QStringLiteral("PM")), second);
            }
        } else if (isHours(column)) {
            bool number = false;
            first.trimmed().toDouble(&number);
            if (!number || !row->setText(fieldOf(column), first.trimmed()))
                row->setText(fieldOf(column), QStringLiteral("0"));
        } else {
            row->setText(fieldOf(column), first);
        }
        week.saveRow(*row);
    });
}

} // namespace Velstrom
