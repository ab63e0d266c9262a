#pragma once

namespace Velstrom {

class RotaWeek;

// Totals each row's normal, overtime and other hours over its seven days. The totals are kept
// only by this command: they show the last calculation until it runs again.
bool calculateHoursWorked(RotaWeek& week);

} // namespace Velstrom
