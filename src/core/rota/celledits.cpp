/*
 * Reads and writes the texts behind one grid cell for a dialog. A column maps to a single field of
 * the row, except a day column, which has an AM and a PM field for its day. One function supplies
 * the dialog's starting texts, the other checks what comes back and writes it in one command. The
 * time range check stands apart: it judges a text and changes nothing.
 */
#include "celledits.h"

#include "app/appcontext.h"
#include "data/formats.h"
#include "data/schema.h"

#include <QCoreApplication>
#include <QTime>

#include <cmath>

namespace Velstrom {

namespace {

// An empty result means the column has no single field of its own; editCellTexts refuses such a
// column unless it is a day.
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

// "7:15", "07:15", "7:15:00"; "24:00" ends a day.
bool isClockTime(const QString& text)
{
    // QTime ends just before midnight, so "24:00" would fail each format below and has to be
    // accepted by itself.
    if (text == QLatin1String("24:00"))
        return true;
    for (const char* format : {"H:mm", "HH:mm", "H:mm:ss", "HH:mm:ss"}) {
        if (QTime::fromString(text, QLatin1String(format)).isValid())
            return true;
    }
    return false;
}

// A side that starts like a clock time: a digit and a colon.
bool looksLikeTime(const QString& text)
{
    return !text.isEmpty() && text.at(0).isDigit() && text.contains(QLatin1Char(':'));
}

// Relies on the hours columns standing side by side in RotaColumn, from normal to other.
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
    const QString hours = first.trimmed();
    // An empty text skips the check, so a total can be cleared. Text that parses but gives an
    // infinity or a NaN is refused like text that does not parse.
    if (isHours(column) && !hours.isEmpty()) {
        const std::optional<double> number = Formats::parseNumber(hours);
        if (!number || !std::isfinite(*number)) {
            // Told before the command starts; the total keeps what it had.
            week.app().prompter.inform(
                QCoreApplication::translate("CellEdits",
                                            "\"%1\" is not a number of hours. Type the hours "
                                            "with a point before any fraction, such as 7.5.")
                    .arg(hours));
            return false;
        }
    }
    return week.runCommand([&] {
        auto row = week.row(selection.personRef);
        if (!row)
            return;
        if (RotaColumn::isDay(column)) {
            // A dragged range may take in columns that are not days; those are passed over and the
            // days still get both texts.
            for (int c : selection.rangeOrCurrent()) {
                if (!RotaColumn::isDay(c))
                    continue;
                const int position = RotaColumn::position(c);
                row->setText(dayField(position, QStringLiteral("AM")), first);
                row->setText(dayField(position, QStringLiteral("PM")), second);
            }
        } else if (isHours(column)) {
            row->setText(fieldOf(column), hours);
        } else {
            row->setText(fieldOf(column), first);
        }
        week.saveRow(*row);
    });
}

bool isBrokenTimeRange(const QString& text)
{
    const QStringList sides = text.split(QLatin1Char('-'));
    // "09:00" gives one side and "2-3-4" gives three, so neither counts as a range.
    if (sides.size() != 2)
        return false;
    const QString from = sides.at(0).trimmed();
    const QString to = sides.at(1).trimmed();
    // "Hol - x" has no side that starts like a time and passes as plain text. "09:00 - ab" goes on
    // to the last test, where "ab" makes it broken.
    if (!looksLikeTime(from) && !looksLikeTime(to))
        return false;
    return !isClockTime(from) || !isClockTime(to);
}

} // namespace Velstrom
