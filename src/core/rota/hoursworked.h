#pragma once

namespace Velstrom {

class OptionsStore;
class Record;
class RotaWeek;

// Totals each row's normal, overtime and other hours over its seven days.
bool calculateHoursWorked(RotaWeek& week);

// Sets the row's three weekly totals to the sums of its seven days (an empty day counts 0).
void totalHours(Record& row);

// Whether every change to a row's day hours totals them again (option ROT18). A database made
// before the option has no row for it and keeps the totals of the last calculation, as it
// always did.
bool totalsFollowChanges(const OptionsStore& options);

// Totals the row when the option is on and a day's hours changed since it was read; a total
// typed by hand stays until a day changes.
void totalHoursIfDaysChanged(const OptionsStore& options, Record& row);

} // namespace Velstrom
