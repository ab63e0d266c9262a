// Commands on a department's configuration: departments, deletion, defaults and transfer files.
#include "invocation.h"

namespace Velstrom::Cli {

QList<Command> departmentCommands()
{
    return {};
}

} // namespace Velstrom::Cli
