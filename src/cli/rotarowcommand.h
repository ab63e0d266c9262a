#pragma once

#include "invocation.h"

#include <QSet>
#include <QString>

namespace Velstrom {
class RotaWeek;
} // namespace Velstrom

namespace Velstrom::Cli {

// rota row: one person's row of the week as its property page edits it.
int rotaRowCommand(Invocation& call, RotaWeek& week);
// The options rota row takes, value options and switches.
QSet<QString> rotaRowOptions();
QSet<QString> rotaRowFlags();

} // namespace Velstrom::Cli
