/*
 * Wires up the shared context; members initialise in declaration order, so database and options
 * must precede log and lookups.
 */
#include "appcontext.h"

namespace Velstrom {

AppContext::AppContext(const ProgramPaths& paths, Prompter& prompter, const Clock& clock)
    : paths(paths), options(database, paths.programDirectory), log(&options, clock),
      lookups(database, options), prompter(prompter), clock(clock)
{
}

} // namespace Velstrom
