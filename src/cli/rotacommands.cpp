// Commands on one department's rota week.
#include "invocation.h"

namespace Velstrom::Cli {

QList<Command> rotaCommands()
{
    return {};
}

} // namespace Velstrom::Cli
