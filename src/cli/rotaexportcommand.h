#pragma once

#include "invocation.h"

namespace Velstrom {
class AppContext;
class RotaWeek;
} // namespace Velstrom

namespace Velstrom::Cli {

// rota export: the weeks from the shown one to --to as web pages, text files or calendar files;
// prints the files it wrote.
int rotaExportCommand(Invocation& call, AppContext& app, RotaWeek& week);

} // namespace Velstrom::Cli
