#pragma once

#include "data/editfields.h"
#include "data/record.h"
#include "data/saveresult.h"

#include <QCoreApplication>
#include <QString>

#include <optional>

namespace Velstrom {

class RotaWeek;

// One person's row of a rota week as its property page and `rota row` on the command line edit
// it: the name, shift and comment texts with their colours and boldness, the notes, and per day
// the display texts, colour, boldness, availability and hours.
class RotaRowEdit
{
    Q_DECLARE_TR_FUNCTIONS(RotaRowEdit)

public:
    explicit RotaRowEdit(RotaWeek& week);

    // The row of the week's department with that key, its empty bold and availability flags
    // made "F". The page writes them at once, as it has always done; without writeNow they are
    // written with the row's next save. Nothing for a key of no row of the department.
    std::optional<Record> open(const QString& rowRef, bool writeNow = true);
    // The colour a day's button shows: the day's standard day's colour over its own.
    int dayColour(const Record& row, int position);
    // A standard day chosen from a day's menu: its texts go into the day; with standard-day
    // colours on the rota (option ROT3) the day takes the standard day and its colour too. Only
    // the record changes; saving writes it.
    void applyStandardDay(Record& row, int position, qint64 standardDay);
    // Puts the typed texts into the row and writes it in one transaction. A day's colour that
    // differs from both its own and its standard day's replaces the standard day with a plain
    // colour; the name, shift and comment colours are taken when they differ.
    SaveResult save(Record& row, const TypedValues& typed);

private:
    RotaWeek& m_week;
};

} // namespace Velstrom
