#pragma once

#include <QStringList>
#include <QTextStream>

namespace Velstrom {
class Clock;
struct ProgramPaths;
} // namespace Velstrom

namespace Velstrom::Cli {

// Runs one velstrom-cli command (the arguments without the program name) and returns the exit
// code: 0 done, 1 failed, 2 the command line was wrong.
int run(const QStringList& arguments, QTextStream& out, QTextStream& err, const ProgramPaths& paths,
        const Clock& clock);

QString usage();

// Whether the command paints pages (printing), which needs a graphical application.
bool paintsPages(const QStringList& arguments);

} // namespace Velstrom::Cli
